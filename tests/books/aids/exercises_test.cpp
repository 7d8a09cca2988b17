/*
 * Checks the writing prompts: the table builder that produces markup and plain text side by side,
 * the page made for an exercise, and the dialog that composes prompts and stores its options. A
 * derived dialog cuts each word list to one entry and hands out names from queues, which makes
 * random picks predictable enough to compare whole strings. Composition is tested by calling it
 * directly, and the New Prompt and ending buttons by clicking them. The last test also needs a
 * settings object that exists before the dialog does.
 */
#include "books/aids/aidrandom.h"
#include "books/aids/exercises.h"
#include "aidtestsupport.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <set>

namespace
{
// The prompt dialog with one-entry word lists and names it is handed in turn ("" for a missing one).
class ExerciseTestDialog : public qmExerciseDialog
{
public:
    // The lists are filled after the base class constructor, so whatever it loaded is cleared
    // away.
    ExerciseTestDialog() : qmExerciseDialog(nullptr) { FillLists(); }
    // With a single entry in each list a random pick can give only that entry. The topic carries a
    // tag and an ampersand to show whether it gets escaped.
    void FillLists()
    {
        GetTopics().Clear();
        GetTopics().Add("A <i>door</i> & a key");
        GetGoals().Clear();
        GetGoals().Add("to get home");
        GetObstacles().Clear();
        GetObstacles().Add("a storm");
        GetSettings().Clear();
        GetSettings().Add("a lighthouse");
    }
    wxString PickForename() override { return Next(forenames); }
    wxString PickSurname() override { return Next(surnames); }

    std::vector<wxString> forenames;
    std::vector<wxString> surnames;

private:
    // Takes the front of the queue and removes it; once the queue is empty each call gives "Ann".
    // The queue {"Ada", "Ben"} yields Ada, Ben, Ann, Ann. An empty string in the queue is handed
    // out as it is and means a missing name.
    static wxString Next(std::vector<wxString>& names)
    {
        if (names.empty())
            return "Ann";
        const wxString name = names.front();
        names.erase(names.begin());
        return name;
    }
};

// Builds the exact markup expected for one table row, so a change in the builder's row format has
// to be made here too.
wxString ExerciseRow(const wxString& label, const wxString& value)
{
    return "<tr><td align=right valign=top>" + label + "</td><td valign=top><b>" + value + "</b></td></tr>\n";
}
} // namespace

TEST(ExerciseTable, RowsAndPlainText)
{
    qmExerciseTableBuilder table;
    table.BeginCentre();
    table.BeginTable(0);
    table.AddRow("Goal:", "to win");
    table.EndTable();
    table.EndCentre();
    EXPECT_EQ("<center><table border=0 width=\"100%\">" + ExerciseRow("Goal:", "to win") + "</table></center>",
              table.GetHtml());
    EXPECT_EQ("Goal: to win\n", table.GetText());
    // From here on rows reach only the markup; text gathered earlier stays, as the last check
    // shows.
    table.SetPlainText(false);
    table.AddRow("Setting:", "");
    EXPECT_EQ("Goal: to win\n", table.GetText());
}

// A blank line becomes <P> with either kind of line ending, a single line break becomes <BR>, and
// the characters special to HTML are replaced.
TEST(Exercise, HtmlPageEscapesAndKeepsParagraphs)
{
    const qmExercise entry("Tom & <Jerry>\r\n\r\nnext\n\nthird\nline");
    EXPECT_EQ("<HTML><BODY>\n<center>\n<font size=-1>\nTom &amp; &lt;Jerry&gt;<P>next<P>third<BR>\nline</font>\n"
              "</center>\n</BODY></HTML>\n",
              entry.GetHtmlPage());
}

// The numbers 3 to 8 are passed as the prompt type. The expected texts fix which rows each type
// has and in what order: type 8, for one, puts the goal between the two characters.
TEST(ExerciseDialog, EveryPromptType)
{
    ExerciseTestDialog dialog;
    const struct
    {
        int type;
        const char* text;
    } cases[] = {
        {3, "Character: Ann Ann\nObstacle: a storm\n"},
        {4, "Character: Ann Ann\nGoal: to get home\n"},
        {5, "Character: Ann Ann\nGoal: to get home\nObstacle: a storm\n"},
        {6, "Character: Ann Ann\nSetting: a lighthouse\n"},
        {7, "Character 1: Ann Ann\nCharacter 2: Ann Ann\nSetting: a lighthouse\nGoal: to get home\nObstacle: a storm\n"},
        {8, "Character 1: Ann Ann\nGoal: to get home\nCharacter 2: Ann Ann\n"},
    };
    for (const auto& entry : cases)
    {
        wxString html, text;
        // Both strings are outputs of one call, so the markup and the plain text describe the same
        // draw.
        dialog.ComposePrompt(entry.type, html, text);
        EXPECT_EQ(entry.text, text) << entry.type;
        EXPECT_TRUE(html.StartsWith("<center>")) << entry.type;
        EXPECT_TRUE(html.Contains("<table border=0 width=\"100%\">")) << entry.type;
        EXPECT_TRUE(html.EndsWith("</table></center>")) << entry.type;
    }

    wxString html, text;
    dialog.ComposePrompt(qmExerciseDialog::PROMPT_GOAL, html, text);
    EXPECT_EQ("<center>Write about a character who wants to achieve the following goal.<p><table border=0 "
              "width=\"100%\">" +
                  ExerciseRow("Character:", "Ann Ann") + ExerciseRow("Goal:", "to get home") + "</table></center>",
              html);

    // A topic goes in as markup, unescaped.
    dialog.ComposePrompt(qmExerciseDialog::PROMPT_SIMPLE_TOPIC, html, text);
    // The strings still hold the previous prompt at the call, so an exact match also shows that
    // they are replaced and not added to.
    EXPECT_EQ("<center>\nWrite about the following.<p><b>A <i>door</i> & a key</b></center>\n", html);
    EXPECT_EQ("A <i>door</i> & a key", text);

    // One queued name each is enough, as a sketch draws a single character.
    dialog.forenames = {"Ada"};
    dialog.surnames = {"Quill"};
    dialog.ComposePrompt(qmExerciseDialog::PROMPT_CHARACTER_SKETCH, html, text);
    EXPECT_EQ("<center>Write about the following character.<p>\n<b>Ada Quill</b></center>", html);
    EXPECT_EQ("Ada Quill", text);
}

TEST(ExerciseDialog, MissingNamesLeaveOutTheirRows)
{
    ExerciseTestDialog dialog;
    wxString html, text;
    // Characters and Setting draws character 1 then character 2: the first without a surname.
    dialog.forenames = {"Ada", "Ben"};
    // Character 1 takes "Ada" and the empty surname, character 2 takes "Ben" and "Carver". The
    // surname is used up even though it is missing, and the second row keeps its number when the
    // first is left out.
    dialog.surnames = {"", "Carver"};
    dialog.ComposePrompt(qmExerciseDialog::PROMPT_CHARACTERS_AND_SETTING, html, text);
    EXPECT_EQ("Character 2: Ben Carver\nSetting: a lighthouse\nGoal: to get home\nObstacle: a storm\n", text);

    dialog.forenames = {""};
    dialog.surnames = {""};
    dialog.ComposePrompt(qmExerciseDialog::PROMPT_CHARACTER_SKETCH, html, text);
    // A sketch has nothing to show without its name, so the markup turns into an apology and the
    // text is emptied.
    EXPECT_EQ("Sorry, there was a problem loading the name database.", html);
    EXPECT_EQ("", text);

    // Empty lists give empty values, the rows stay.
    dialog.GetGoals().Clear();
    dialog.ComposePrompt(qmExerciseDialog::PROMPT_GOAL, html, text);
    // The queues are used up by now, so the name is back to "Ann Ann". The label keeps its
    // trailing space before the missing goal.
    EXPECT_EQ("Character: Ann Ann\nGoal: \n", text);
}

TEST(ExerciseDialog, RandomPromptsCoverEveryTypeAndKeepTheChoice)
{
    ExerciseTestDialog dialog;
    // The seed makes the 200 draws the same each time, enough for eight kinds of prompt to turn
    // up.
    qmSeedWritingAidRandom(99);
    std::set<wxString> introductions;
    for (int i = 0; i < 200; i++)
    {
        dialog.GeneratePrompt();
        const wxString html = dialog.GetPromptHtml();
        // The text before the first "<p>" is the introduction, which differs between types, so
        // counting distinct introductions counts the types drawn.
        introductions.insert(html.Mid(0, size_t(html.Find("<p>"))));
    }
    EXPECT_EQ(8u, introductions.size());
    auto* type = wxDynamicCast(dialog.FindWindow(qmExerciseDialog::ID_PROMPT_TYPE), wxChoice);
    // Entry 0 stays selected after all the draws: a random prompt must not move the choice to the
    // type it drew. The nine entries are this one and the eight types.
    EXPECT_EQ(0, type->GetSelection());
    EXPECT_EQ(9u, type->GetCount());

    // A new choice waits for New Prompt.
    const wxString shown = dialog.GetPromptText();
    // Setting the selection from code sends no event, and the shown prompt must stay as it was
    // until the button is clicked.
    type->SetSelection(qmExerciseDialog::PROMPT_GOAL);
    EXPECT_EQ(shown, dialog.GetPromptText());
    ASSERT_TRUE(qmClickButton(&dialog, qmExerciseDialog::ID_NEW_PROMPT));
    EXPECT_EQ("Character: Ann Ann\nGoal: to get home\n", dialog.GetPromptText());
}

TEST(ExerciseDialog, EndingButtonsStoreTheMinutesAndTheWriteForBox)
{
    qmAidTestSettings settings;
    // Stored before the dialog exists and unlike the later 40, so both the reading and the writing
    // of the value can be seen.
    settings.Config().Write("General/TimerMinutes", 15L);
    ExerciseTestDialog dialog;
    dialog.SetTimedWriting(true);
    dialog.TransferDataToWindow();
    auto* minutes = wxDynamicCast(dialog.FindWindow(qmExerciseDialog::ID_MINUTES), wxSpinCtrl);
    EXPECT_EQ(15, minutes->GetValue());
    EXPECT_TRUE(wxDynamicCast(dialog.FindWindow(qmExerciseDialog::ID_WRITE_FOR), wxCheckBox)->GetValue());
    // Without an open journal or notebook neither Insert button can be used.
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(dialog.FindWindow(qmExerciseDialog::ID_INSERT_JOURNAL)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(qmExerciseDialog::ID_INSERT_NOTEBOOK)->IsEnabled());
    EXPECT_TRUE(minutes->IsEnabled());

    minutes->SetValue(40);
    wxDynamicCast(dialog.FindWindow(qmExerciseDialog::ID_WRITE_FOR), wxCheckBox)->SetValue(false);
    // Cancel also keeps the values: the minutes go to the settings and the cleared box to the
    // dialog's timed writing state.
    ASSERT_TRUE(qmClickButton(&dialog, wxID_CANCEL));
    EXPECT_EQ(wxID_CANCEL, dialog.GetReturnCode());
    EXPECT_EQ(40, settings.Config().ReadLong("General/TimerMinutes", 0));
    EXPECT_FALSE(dialog.IsTimedWriting());
}
