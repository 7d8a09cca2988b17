/*
 * Checks the keywords editor, which keeps edits to itself until it is closed with OK. The fixture
 * fills the keyword lists, builds the dialog on them and installs a handler that records the
 * change notice. Tests add, rename and delete through the buttons with queued answers, then
 * compare the dialog's list with the lists in keywords. OK sorts, hands back and saves the lists
 * and calls the handler; Cancel does none of this.
 */
#include "outline/structure/scriptkeywordsdialog.h"

#include "support/scopedenv.h"
#include "support/tempdir.h"

#include "structuredialogs_support.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <memory>
#include <vector>

namespace
{
// Copying the entries to a vector lets one comparison cover their number, text and order.
std::vector<wxString> ScriptKeywordsItems(wxListBox* list)
{
    std::vector<wxString> items;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i));
    return items;
}

std::vector<wxString> ScriptKeywordsVector(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// The handler is a free function without access to the fixture, so it reports through this
// variable. Null means it hasn't been called.
const qmPlotweaveKeywords* g_scriptKeywordsChangedSeen = nullptr;
void ScriptKeywordsRecordChange(const qmPlotweaveKeywords& keywords)
{
    g_scriptKeywordsChangedSeen = &keywords;
}

// Keyword lists of the application as the dialog finds them, a data folder of the test's own, and the
// dialog on top of them.
class ScriptKeywordsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN).Add("FADE IN");
        keywords.GetKeywords(qmKEYWORDS_LOCATIONS).Add("INT");
        // "Night" goes in before "Day" on purpose of order: the list starts unsorted, so sorting
        // on OK can be told from leaving it alone.
        keywords.GetKeywords(qmKEYWORDS_TIMES).Add("Night");
        keywords.GetKeywords(qmKEYWORDS_TIMES).Add("Day");
        // The lists are filled before this point because the dialog is expected to show them as
        // soon as it is built.
        dialog.reset(new qmScriptKeywordsDialog(&keywords, nullptr));
        g_scriptKeywordsChangedSeen = nullptr;
        // The handler is shared by the whole process, so the previous one is kept and put back in
        // TearDown().
        previousHandler = qmSetScriptKeywordsChangedHandler(ScriptKeywordsRecordChange);
    }
    void TearDown() override { qmSetScriptKeywordsChangedHandler(previousHandler); }

    // The category constant doubles as the position in the category box, so the two orders must
    // agree.
    void ShowTimes() { SelectStructureEntry(dialog->GetCategoryBox(), qmKEYWORDS_TIMES); }
    std::vector<wxString> Items() const { return ScriptKeywordsItems(dialog->GetKeywordList()); }
    int Selection() const { return dialog->GetKeywordList()->GetSelection(); }

    // The order of these members matters. The folder must exist before env takes its path, and
    // destruction runs backwards, so the dialog goes before the keywords it points to and the
    // folder goes last.
    qmTempDir folder;
    // XDG_DATA_HOME points the user data folder at the temporary one, so saving doesn't touch the
    // real keyword file.
    qmScopedEnv env{"XDG_DATA_HOME", folder.Path()};
    qmPlotweaveKeywords keywords;
    std::unique_ptr<qmScriptKeywordsDialog> dialog;
    qmScriptKeywordsChangedHandler previousHandler = nullptr;
};
} // namespace

TEST_F(ScriptKeywordsDialogTest, ShowsTheCategoriesAndTheFirstCategorysKeywords)
{
    EXPECT_EQ(dialog->GetId(), 20200);
    EXPECT_EQ(dialog->GetTitle(), "Keywords Editor");
    wxComboBox* categories = dialog->GetCategoryBox();
    ASSERT_EQ(categories->GetCount(), 4u);
    EXPECT_EQ(categories->GetString(3), "Times");
    EXPECT_EQ(categories->GetSelection(), 0);
    EXPECT_EQ(Items(), std::vector<wxString>{"FADE IN"});
    for (int id : std::vector<int>{20201, 20202, 20203, 20204, 20209, wxID_OK, wxID_CANCEL, wxID_HELP})
        EXPECT_NE(dialog->FindWindow(id), nullptr) << id;

    RecordingStructureHelp help;
    qmClickButton(dialog.get(), wxID_HELP);
    EXPECT_EQ(help.m_topics, std::vector<int>{1042});
}

TEST_F(ScriptKeywordsDialogTest, AddAppendsAndRefusesAKeywordPresentInAnyCase)
{
    ShowTimes();
    qmDialogAnswerer answerer;
    // The first click uses two answers, the prompt and the message refusing "day" because of
    // "Day". The second click takes "Dusk" and the third is cancelled.
    answerer.Answer(StructurePromptAnswer("day")).Answer(wxID_OK).Answer(StructurePromptAnswer("Dusk"));
    answerer.Answer(wxID_CANCEL);

    qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_ADD_KEYWORD);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[1].message, "Sorry, this keyword already exists.");
    EXPECT_EQ(answerer.GetShown()[1].title, "New Keyword");

    qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_ADD_KEYWORD);
    // The new keyword stands at the end, at index 2, and is selected. While editing, the list
    // isn't sorted.
    EXPECT_EQ(Items(), (std::vector<wxString>{"Night", "Day", "Dusk"}));
    EXPECT_EQ(Selection(), 2);

    // A cancelled prompt adds nothing.
    qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_ADD_KEYWORD);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

TEST_F(ScriptKeywordsDialogTest, EditRenamesTheSelectedKeywordWhereItStands)
{
    ShowTimes();
    SelectStructureEntry(dialog->GetKeywordList(), 0);
    qmDialogAnswerer answerer;
    // The selected keyword itself counts as present, so changing "Night" to "night" is refused
    // like any other duplicate.
    answerer.Answer(StructurePromptAnswer("night")).Answer(wxID_OK).Answer(StructurePromptAnswer("Evening"));

    qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_EDIT_KEYWORD);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[0].title, "Edit Keyword");
    EXPECT_EQ(answerer.GetShown()[1].message, "Sorry, this keyword already exists.");
    EXPECT_EQ(Items(), (std::vector<wxString>{"Night", "Day"}));

    qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_EDIT_KEYWORD);
    // The new text takes over index 0 instead of being appended, and the selection stays on it.
    EXPECT_EQ(Items(), (std::vector<wxString>{"Evening", "Day"}));
    EXPECT_EQ(Selection(), 0);
}

TEST_F(ScriptKeywordsDialogTest, DeleteAsksAndTheLastDeletionDisablesEditAndDelete)
{
    // The category shown on opening holds one keyword, so a single confirmed deletion empties the
    // list.
    SelectStructureEntry(dialog->GetKeywordList(), 0);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO).Answer(wxID_YES);

    qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_DELETE_KEYWORD);
    EXPECT_EQ(answerer.GetShown()[0].message, "Delete keyword FADE IN?");
    EXPECT_EQ(answerer.GetShown()[0].title, "Delete Keyword");
    EXPECT_EQ(Items(), std::vector<wxString>{"FADE IN"});

    EXPECT_TRUE(StructureControlEnabled(dialog.get(), qmScriptKeywordsDialog::ID_DELETE_KEYWORD));
    qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_DELETE_KEYWORD);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Selection(), wxNOT_FOUND);
    EXPECT_FALSE(StructureControlEnabled(dialog.get(), qmScriptKeywordsDialog::ID_DELETE_KEYWORD));
    EXPECT_FALSE(StructureControlEnabled(dialog.get(), qmScriptKeywordsDialog::ID_EDIT_KEYWORD));
}

TEST_F(ScriptKeywordsDialogTest, OkHandsBackEveryCategorysEditsSortedAndSaved)
{
    {
        qmDialogAnswerer answerer;
        answerer.Answer(StructurePromptAnswer("CUT IN")).Answer(StructurePromptAnswer("Afternoon"));
        qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_ADD_KEYWORD);
        ShowTimes();
        qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_ADD_KEYWORD);
    }
    // Going back to the first category shows that its edit survived the switch to the times and
    // the addition made there.
    SelectStructureEntry(dialog->GetCategoryBox(), qmKEYWORDS_TRANSITIONS_IN);
    EXPECT_EQ(Items(), (std::vector<wxString>{"FADE IN", "CUT IN"}));
    // The dialog now holds three times, but keywords still has the original two, because nothing
    // is handed back before OK.
    EXPECT_EQ(keywords.GetKeywords(qmKEYWORDS_TIMES).size(), 2u);

    const int answer = RunStructureDialogModal(dialog.get(), [this] { qmClickButton(dialog.get(), wxID_OK); });

    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(ScriptKeywordsVector(keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN)),
              (std::vector<wxString>{"CUT IN", "FADE IN"}));
    // Night, Day and the appended Afternoon come back in alphabetical order, although this
    // category wasn't on display when OK was clicked.
    EXPECT_EQ(ScriptKeywordsVector(keywords.GetKeywords(qmKEYWORDS_TIMES)),
              (std::vector<wxString>{"Afternoon", "Day", "Night"}));
    // The handler must receive the caller's own object, not a copy, hence the comparison of
    // addresses.
    EXPECT_EQ(g_scriptKeywordsChangedSeen, &keywords);

    // A fresh object has none of the edits in memory, so finding them after Load() proves that
    // they were written to disk.
    qmPlotweaveKeywords reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(ScriptKeywordsVector(reloaded.GetKeywords(qmKEYWORDS_TIMES)),
              (std::vector<wxString>{"Afternoon", "Day", "Night"}));

    // The next opening shows the sorted lists.
    qmScriptKeywordsDialog again(&keywords, nullptr);
    EXPECT_EQ(ScriptKeywordsItems(again.GetKeywordList()), (std::vector<wxString>{"CUT IN", "FADE IN"}));
}

TEST_F(ScriptKeywordsDialogTest, CancelHandsNothingBack)
{
    {
        qmDialogAnswerer answerer;
        answerer.Answer(StructurePromptAnswer("CUT IN")).Answer(StructurePromptAnswer("Afternoon"));
        qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_ADD_KEYWORD);
        ShowTimes();
        qmClickButton(dialog.get(), qmScriptKeywordsDialog::ID_ADD_KEYWORD);
    }

    const int answer = RunStructureDialogModal(dialog.get(), [this] { qmClickButton(dialog.get(), wxID_CANCEL); });

    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(ScriptKeywordsVector(keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN)), std::vector<wxString>{"FADE IN"});
    EXPECT_EQ(ScriptKeywordsVector(keywords.GetKeywords(qmKEYWORDS_TIMES)), (std::vector<wxString>{"Night", "Day"}));
    EXPECT_EQ(g_scriptKeywordsChangedSeen, nullptr);
    // The data folder belongs to this test alone, so a file here could only have come from this
    // dialog.
    EXPECT_FALSE(wxFileName::FileExists(qmPlotweaveKeywords::GetFilePath()));
}
