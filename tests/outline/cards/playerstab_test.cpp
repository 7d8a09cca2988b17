/*
 * Exercises the card editor's players tab through its own controls and checks three things after
 * each action: the card's players, the tab's list and the document's command history.
 * PlayersFixture builds the document, card and tab; a test puts players on a card, calls Open to
 * show it, then types, selects and clicks through the fixture's helpers. Answers for dialogs are
 * queued on a qmDialogAnswerer before the click that shows them. Open also clears the modified
 * flag, so setup belongs before it and the action under test after it.
 */
#include "cardfixtures.h"

#include "outline/cards/playerstab.h"
#include "outline/model/structuredefinition.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <functional>

namespace
{
// A players tab in the card pane fixture's window, showing the fixture's first card, which is also the view's
// open card; the Characters table holds Anna and Ben.
struct PlayersFixture
{
    PlayersFixture()
    {
        // The document's commands check the sheet against its structure definition.
        qmStructureDefinition& definition = fixture.sheet->GetStructureDefinition();
        definition.ClearLevels();
        definition.AddLevel(new qmLevelDefinition(0, "Level 0", 0));
        // The tab offers this record as "Anna", without the surname, which is why the combo box is
        // expected to read "Anna,Ben".
        fixture.document->AddCharacterByName("Anna Lind");
        fixture.document->AddCharacterByName("Ben");
        tab = new qmCardEditorPlayersTab(fixture.frame, wxID_ANY, wxPoint(400, 0), wxSize(200, 300));
        Open(fixture.first);
    }
    // Points the view and the tab at the same card, so a command that works on the view's open
    // card and the list on show agree. A null card goes with a null document and gives the tab's
    // empty state.
    void Open(qmPlotweaveCard* card)
    {
        fixture.view->m_card = card;
        tab->SetCard(card, card ? fixture.document : nullptr);
        // Comes last so that IsModified afterwards tells only of what the test does next, not of
        // the records and players added during setup.
        fixture.document->Modify(false);
    }
    // Hands a button event straight to the button's handler, from which a command event travels up
    // to the tab. The work is finished when this returns. The enabled state plays no part, so
    // Remove and Edit can be clicked with nothing selected and their handlers still run. The id
    // must belong to a child of the tab, as the result of FindWindow is used unchecked.
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(tab->FindWindow(id));
        tab->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
    void Add(const wxString& name)
    {
        // ChangeValue, unlike SetValue, sends no text event, so the tab sees the new name only
        // when it reads the combo box.
        tab->GetPlayerToAddCombo()->ChangeValue(name);
        Click(qmCardEditorPlayersTab::ID_ADD);
    }
    // Takes a zero-based index; in "Anna,Ben,Cara" index 1 is Ben. Selecting from code sends no
    // list box event.
    void Select(int index) { tab->GetPlayersList()->SetSelection(index); }
    wxArrayString Listed() const { return tab->GetPlayersList()->GetStrings(); }
    // Reads the fixture's first card whichever card is open, so it matches ListedText only while
    // that card is shown.
    wxString CardPlayers() const { return wxJoin(fixture.first->GetPlayers(), ','); }
    wxString ListedText() const { return wxJoin(Listed(), ','); }
    wxCommandProcessor* Commands() { return fixture.document->GetCommandProcessor(); }
    // Whether the control is enabled after an update-UI pass asked about it.
    bool EnabledByUpdate(int id)
    {
        // The answer is read from the event and not from the button, whose own state isn't
        // consulted. When no handler has called Enable on the event, GetSetEnabled is false and
        // the control counts as enabled.
        wxUpdateUIEvent event(id);
        event.SetEventObject(tab->FindWindow(id));
        tab->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    CardPaneFixture fixture;
    // A child window of the fixture's frame, which destroys it along with its other children; it
    // must not be deleted here.
    qmCardEditorPlayersTab* tab = nullptr;
};

// Answers the text-entry dialog with the text, recording its prompt and default.
std::function<int(wxDialog*)> AnswerName(const wxString& text, wxString* prompt = nullptr,
                                         wxString* shownDefault = nullptr)
{
    // Captures by copy: the text is kept with the answer, but prompt and shownDefault are copied
    // as pointers, so the strings behind them must live until the dialog has been answered.
    return [=](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        // A dialog of another kind is cancelled, so an unexpected message box can't be taken for
        // the name prompt.
        if (!entry)
            return static_cast<int>(wxID_CANCEL);
        // The prompt is collected from the dialog's static texts. Labels are appended, so the
        // caller's string has to start empty.
        if (prompt)
            for (wxWindow* child : entry->GetChildren())
                if (auto* label = wxDynamicCast(child, wxStaticText))
                    *prompt += label->GetLabel();
        // Must be read before SetValue below replaces it with the answer.
        if (shownDefault)
            *shownDefault = entry->GetValue();
        entry->SetValue(text);
        return static_cast<int>(wxID_OK);
    };
}
} // namespace

TEST(CardPlayersTab, ListsTheCharactersAndTheCardsPlayersAndIsDisabledWithoutACard)
{
    PlayersFixture players;
    players.fixture.second->GetPlayers().Add("Ben");
    // Cara has no record in the Characters table. She still shows in the list, which follows the
    // card, but not in the combo box, which follows the table.
    players.fixture.second->GetPlayers().Add("Cara");
    // Typed before Open so that the check below shows the text surviving when the choices are
    // filled again.
    players.tab->GetPlayerToAddCombo()->ChangeValue("typed");
    players.Open(players.fixture.second);

    EXPECT_EQ(players.tab->GetSettingsName(), "Players");
    EXPECT_EQ(wxJoin(players.tab->GetPlayerToAddCombo()->GetStrings(), ','), "Anna,Ben");
    EXPECT_EQ(players.tab->GetPlayerToAddCombo()->GetValue(), "typed");
    EXPECT_EQ(players.ListedText(), "Ben,Cara");
    EXPECT_TRUE(players.tab->IsEnabled());
    EXPECT_FALSE(players.fixture.document->IsModified());

    // The outline window refreshes the choices when the table changes.
    players.fixture.document->AddCharacterByName("Dora");
    players.tab->RefreshCharacters(players.fixture.document);
    EXPECT_EQ(wxJoin(players.tab->GetPlayerToAddCombo()->GetStrings(), ','), "Anna,Ben,Dora");

    players.Open(nullptr);
    EXPECT_TRUE(players.Listed().empty());
    EXPECT_FALSE(players.tab->IsEnabled());
}

// Runs each action on a fresh fixture, then undoes and redoes it. One Undo must bring back the
// starting players and leave nothing more to undo, which proves that the action made a single
// command.
TEST(CardPlayersTab, EachChangeIsOneUndoableCardChange)
{
    struct Case
    {
        const char* name;
        std::function<void(PlayersFixture&, qmDialogAnswerer&)> act;
        // Players before and after the action as comma-separated names in card order; an added
        // name goes to the end and a renamed one keeps its place.
        const char* before;
        const char* after;
        const char* command;
    };
    const Case cases[] = {
        {"add a character", [](PlayersFixture& p, qmDialogAnswerer&) { p.Add("Ben"); }, "Anna,Cara", "Anna,Cara,Ben",
         "Add Player"},
        // A name outside the Characters table becomes a player without becoming a character.
        {"add a typed name", [](PlayersFixture& p, qmDialogAnswerer&) { p.Add("Zed"); }, "Anna", "Anna,Zed",
         "Add Player"},
        {"remove the middle one",
         [](PlayersFixture& p, qmDialogAnswerer&) {
             p.Select(1);
             p.Click(qmCardEditorPlayersTab::ID_REMOVE);
         },
         "Anna,Ben,Cara", "Anna,Cara", "Remove Player"},
        {"rename",
         [](PlayersFixture& p, qmDialogAnswerer& answers) {
             // Queued before the click because the dialog is modal: Click doesn't return until it
             // has been answered.
             answers.Answer(AnswerName("Bea"));
             p.Select(1);
             p.Click(qmCardEditorPlayersTab::ID_EDIT);
         },
         "Anna,Ben,Cara", "Anna,Bea,Cara", "Edit Player"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayersFixture players;
        // Sets the players directly and not by a command, so the history holds only what act adds.
        // Open follows to load them into the list.
        players.fixture.first->SetPlayers(wxSplit(c.before, ','));
        players.Open(players.fixture.first);
        qmDialogAnswerer answers;

        c.act(players, answers);
        EXPECT_EQ(players.CardPlayers(), c.after);
        EXPECT_EQ(players.ListedText(), c.after);
        EXPECT_TRUE(players.fixture.document->IsModified());
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
        ASSERT_TRUE(players.Commands()->GetCurrentCommand());
        EXPECT_EQ(players.Commands()->GetCurrentCommand()->GetName(), c.command);

        ASSERT_TRUE(players.Commands()->Undo());
        EXPECT_EQ(players.CardPlayers(), c.before);
        // The card's list is shown again when the notebook reloads the page after the undo.
        players.tab->Refresh();
        EXPECT_EQ(players.ListedText(), c.before);
        EXPECT_FALSE(players.Commands()->CanUndo());

        ASSERT_TRUE(players.Commands()->Redo());
        EXPECT_EQ(players.CardPlayers(), c.after);
        // Still only Anna Lind and Ben: adding or renaming to a name such as Zed or Bea creates no
        // record.
        EXPECT_EQ(players.fixture.document->GetTable("Characters")->GetRecordCount(), 2u);
    }
}

// Covers input that must change nothing. Names are compared without regard to case, so "bEN"
// counts as Ben. Renaming to exactly the old name is silent, while the same name in other letters
// is refused with a message.
TEST(CardPlayersTab, RefusedChangesLeaveTheCardAndTheHistoryAlone)
{
    struct Case
    {
        const char* name;
        std::function<void(PlayersFixture&, qmDialogAnswerer&)> act;
        const char* message; // the refusal shown, or null for a silent one
    };
    const Case cases[] = {
        {"add the same name in other letter case", [](PlayersFixture& p, qmDialogAnswerer&) { p.Add("bEN"); },
         nullptr},
        {"add nothing", [](PlayersFixture& p, qmDialogAnswerer&) { p.Add(""); }, nullptr},
        {"remove without a selection",
         [](PlayersFixture& p, qmDialogAnswerer&) { p.Click(qmCardEditorPlayersTab::ID_REMOVE); }, nullptr},
        {"edit without a selection",
         [](PlayersFixture& p, qmDialogAnswerer&) { p.Click(qmCardEditorPlayersTab::ID_EDIT); }, nullptr},
        {"rename to the same name",
         [](PlayersFixture& p, qmDialogAnswerer& answers) {
             answers.Answer(AnswerName("Ben"));
             p.Select(1);
             p.Click(qmCardEditorPlayersTab::ID_EDIT);
         },
         nullptr},
        {"rename to nothing",
         [](PlayersFixture& p, qmDialogAnswerer& answers) {
             answers.Answer(AnswerName(""));
             p.Select(1);
             p.Click(qmCardEditorPlayersTab::ID_EDIT);
         },
         nullptr},
        {"rename cancelled",
         [](PlayersFixture& p, qmDialogAnswerer& answers) {
             answers.Answer(wxID_CANCEL);
             p.Select(1);
             p.Click(qmCardEditorPlayersTab::ID_EDIT);
         },
         nullptr},
        // The list's search ignores case, so the player's own name in other letters is a duplicate too.
        {"rename to itself in other letter case",
         [](PlayersFixture& p, qmDialogAnswerer& answers) {
             // Two answers are queued: the first fills in the name dialog, the second closes the
             // message box that refuses the name.
             answers.Answer(AnswerName("BEN")).Answer(wxID_OK);
             p.Select(1);
             p.Click(qmCardEditorPlayersTab::ID_EDIT);
         },
         "Sorry, this name has already been added."},
        {"rename to another player",
         [](PlayersFixture& p, qmDialogAnswerer& answers) {
             answers.Answer(AnswerName("anna")).Answer(wxID_OK);
             p.Select(1);
             p.Click(qmCardEditorPlayersTab::ID_EDIT);
         },
         "Sorry, this name has already been added."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayersFixture players;
        players.fixture.first->SetPlayers(wxSplit("Anna,Ben", ','));
        players.Open(players.fixture.first);
        qmDialogAnswerer answers;

        c.act(players, answers);
        EXPECT_EQ(players.CardPlayers(), "Anna,Ben");
        EXPECT_EQ(players.ListedText(), "Anna,Ben");
        EXPECT_FALSE(players.fixture.document->IsModified());
        // The processor is tested first, so a document without one also passes as having nothing
        // to undo.
        EXPECT_FALSE(players.Commands() && players.Commands()->CanUndo());
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
        // Nothing may be left over, so a row that queued two answers fails if the refusal message
        // never appeared.
        EXPECT_EQ(answers.GetPendingCount(), 0u);
        if (c.message)
        {
            // The name dialog is entry 0 and the refusal entry 1; the count is asserted first
            // because the entries are indexed next.
            ASSERT_EQ(answers.GetShownCount(), 2u);
            EXPECT_EQ(answers.GetShown()[1].message, c.message);
            EXPECT_EQ(answers.GetShown()[1].title, "Edit Player");
        }
    }
}

TEST(CardPlayersTab, TheRenameDialogAsksForTheNewNameStartingFromTheOldOne)
{
    PlayersFixture players;
    players.fixture.first->SetPlayers(wxSplit("Anna,Ben", ','));
    players.Open(players.fixture.first);
    qmDialogAnswerer answers;
    wxString prompt, shownDefault;
    // Both strings are filled while Click runs, so they can be checked only after it.
    answers.Answer(AnswerName("Bert", &prompt, &shownDefault));
    players.Select(1);
    players.Click(qmCardEditorPlayersTab::ID_EDIT);

    ASSERT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(answers.GetShown()[0].title, "Edit Player");
    EXPECT_EQ(prompt, "New name:");
    EXPECT_EQ(shownDefault, "Ben");
    EXPECT_EQ(players.CardPlayers(), "Anna,Bert");
}

// Add depends on the text in the combo box, Remove and Edit on a selection in the list. Each is
// asked in both states, with nothing but that input changed in between.
TEST(CardPlayersTab, ButtonsAreEnabledOnlyWhenTheyCanAct)
{
    PlayersFixture players;
    players.fixture.first->SetPlayers(wxSplit("Anna", ','));
    players.Open(players.fixture.first);
    qmDialogAnswerer answers;

    players.tab->GetPlayerToAddCombo()->ChangeValue("");
    EXPECT_FALSE(players.EnabledByUpdate(qmCardEditorPlayersTab::ID_ADD));
    players.tab->GetPlayerToAddCombo()->ChangeValue("Ben");
    EXPECT_TRUE(players.EnabledByUpdate(qmCardEditorPlayersTab::ID_ADD));

    EXPECT_FALSE(players.EnabledByUpdate(qmCardEditorPlayersTab::ID_REMOVE));
    EXPECT_FALSE(players.EnabledByUpdate(qmCardEditorPlayersTab::ID_EDIT));
    players.Select(0);
    EXPECT_TRUE(players.EnabledByUpdate(qmCardEditorPlayersTab::ID_REMOVE));
    EXPECT_TRUE(players.EnabledByUpdate(qmCardEditorPlayersTab::ID_EDIT));

    // Adding keeps the typed name in the combo.
    players.Click(qmCardEditorPlayersTab::ID_ADD);
    EXPECT_EQ(players.tab->GetPlayerToAddCombo()->GetValue(), "Ben");
    EXPECT_EQ(answers.GetShownCount(), 0u);
}
