/*
 * Drives the outline view's menu commands through wxWidgets events and checks what they leave in
 * the document, the undo list and the clipboards. A fixture opens a two-sheet project, a test sets
 * the context card, column and track (or the current card), and a numeric command id is sent to
 * the view. Results are then read back from the levels and from the change records of the last
 * command, and many tests undo the command and compare again. Commands that open a dialog need
 * their answers queued beforehand. The card clipboard and the settings host live outside the
 * fixture, so tests that use them clear or restore them.
 */
#include "editorfixtures.h"
#include "support/dialoganswerer.h"

#include "toolhost/settings.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/viewcommands.h"
#include "outline/model/cardlinks.h"
#include "outline/model/clipboard.h"
#include "outline/model/commands.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>

#include <functional>
#include <memory>

namespace
{
// A project whose sheet "Plot" has acts (2 columns) over scenes (4 columns: acts span 0-1 and 2-3) with
// two tracks and one card per column on track 0 ("<level>.<column>"), and a sheet "Flat" of one level
// with `flatColumns` columns and two tracks.
qmPlotweaveDocument* MakeCommandsProject(int flatColumns = 6)
{
    // InitNewContents supplies the first sheet, which is why only "Flat" is created here. The
    // levels are recalculated once, after both sheets are filled and attached.
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    plot->SetName("Plot");
    BuildEditorTestSheet(plot, {2, 4}, 2);
    auto* flat = new qmPlotweaveSheet("Flat");
    BuildEditorTestSheet(flat, {flatColumns}, 2);
    document->GetSheets().AddSheet(flat);
    document->RecalcAllLevels();
    return document;
}

// An opened project with the view showing the scenes of "Plot", and helpers to drive the view's commands
// as the menus do.
class CommandsFixture
{
public:
    // Opening may yield a null view, and a constructor cannot use gtest's ASSERT macros because
    // they return from the function, so tests check f.view themselves before going on. The context
    // is cleared last so that a test starts with no context card, column or track.
    explicit CommandsFixture(int flatColumns = 6)
    {
        document = MakeCommandsProject(flatColumns);
        view = main.Open(document);
        plot = document->GetSheets().GetSheet(0);
        flat = document->GetSheets().GetSheet(1);
        scenes = plot->GetLastLevel();
        acts = plot->GetFirstLevel();
        ClearContext();
    }

    // The first false means no forcing: asking for the level already shown does nothing. A level
    // of the other sheet brings that sheet's page forward first.
    void ShowLevel(qmPlotweaveLevel* level) { view->SetCurrentLevel(level, false, false); }
    void ClearContext()
    {
        // No context is expressed as a null card and -1 for both indexes, since 0 is a valid
        // column and a valid track.
        document->SetContextCard(nullptr);
        document->SetContextColumn(-1);
        document->SetContextLevel(-1);
    }
    // The order here is column, then track, the reverse of Card() and AddCard(). The document
    // keeps the track index under SetContextLevel, so the value passed there is a row within the
    // level and not one of the sheet's levels.
    void SetContext(qmPlotweaveCard* card, int column, int track)
    {
        document->SetContextCard(card);
        document->SetContextColumn(column);
        document->SetContextLevel(track);
    }
    // The event is handled before ProcessEvent returns, so callers can check the outcome at once.
    // Its result is dropped: an id without a handler shows up only as an unchanged document.
    void Run(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    // (enabled, checked) as the update pass sees them; (true, false) when no handler answers.
    std::pair<bool, bool> Update(int id)
    {
        // wxUpdateUIEvent records separately whether a handler set a state and what it set, so the
        // values are read only when they were set. A result of (true, false) can therefore mean
        // either an enabled, unchecked item or one that nobody answered for.
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return {event.GetSetEnabled() ? event.GetEnabled() : true, event.GetSetChecked() && event.GetChecked()};
    }
    // Gives null for an empty cell, which the tests use to show that a card has gone.
    qmPlotweaveCard* Card(qmPlotweaveLevel* level, int track, int column)
    {
        return document->GetCardAt(level, track, column, false);
    }
    qmPlotweaveCard* AddCard(qmPlotweaveLevel* level, int track, int column, const wxString& summary)
    {
        return AddEditorTestCard(document, level, track, column, summary);
    }
    wxCommandProcessor& Commands() { return *document->GetCommandProcessor(); }
    // Null when there is no current command, or when it is of another command class, so tests
    // check it before reading the name.
    const qmPlotweaveCommand* LastCommand()
    {
        return dynamic_cast<const qmPlotweaveCommand*>(Commands().GetCurrentCommand());
    }
    // Keeps the order in which the command stored its records. The list is empty when there is no
    // command, so front() and back() need at least one record.
    std::vector<int> LastKinds()
    {
        std::vector<int> kinds;
        if (const qmPlotweaveCommand* command = LastCommand())
            for (const qmPlotweaveCommandState* state : command->GetStates())
                kinds.push_back(state->GetKind());
        return kinds;
    }
    // Writes the span each column covers on the level below as "(low,high)", both ends included.
    // The untouched acts give "(0,1) (2,3)": act 0 covers scenes 0 and 1, act 1 covers scenes 2
    // and 3.
    wxString Ranges(qmPlotweaveLevel* level)
    {
        wxString text;
        for (int i = 0; i < level->GetColumns().GetCount(); i++)
        {
            const qmColumnRange range = level->GetColumns().GetColumnRange(i);
            text += wxString::Format("%s(%d,%d)", text.empty() ? "" : " ", range.GetLow(), range.GetHigh());
        }
        return text;
    }
    int CountCards(qmPlotweaveLevel* level)
    {
        int count = 0;
        for (qmPlotweaveTrack* track : level->GetTracks())
            count += track->GetCardCount();
        return count;
    }
    // Checks the "Plot" sheet only. A failure is reported here with the integrity messages, so
    // callers can ignore the result, and the test carries on.
    bool Whole()
    {
        wxString messages;
        const bool whole = plot->CheckIntegrity(messages);
        EXPECT_TRUE(whole) << messages;
        return whole;
    }

    // The order of these two members matters: settings is built before the main window and
    // destroyed after it, so the test settings are in place for the window's whole life.
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveSheet* plot = nullptr;
    qmPlotweaveSheet* flat = nullptr;
    qmPlotweaveLevel* acts = nullptr;
    qmPlotweaveLevel* scenes = nullptr;
};

wxString SelectedSummaries(qmPlotweaveLevel* level)
{
    wxArrayString names;
    for (qmPlotweaveTrack* track : level->GetTracks())
        for (qmPlotweaveCard* card : track->GetCards())
            if (card->IsSelected())
                names.Add(card->GetSummary());
    // Sorting makes the result independent of the order of tracks and cards, so expected strings
    // are written in text order, with "t1" after "0.5".
    names.Sort();
    return wxJoin(names, ',');
}

// The system clipboard's text, or "<none>" when it holds none (or cannot be read here).
wxString ClipboardText()
{
    // A clipboard that cannot be opened gives "<closed>", which keeps that case apart from an open
    // clipboard without text.
    if (!wxTheClipboard->Open())
        return "<closed>";
    wxTextDataObject text;
    const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text);
    // Every successful Open needs its Close, or the next attempt to open the clipboard fails,
    // including the one made by the command under test.
    wxTheClipboard->Close();
    return got ? text.GetText() : wxString("<none>");
}

void PutOnClipboard(const wxString& text)
{
    if (wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so it must not be deleted here. If the
        // clipboard cannot be opened, nothing is stored and no failure is reported.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}
} // namespace

TEST(OutlineViewCommands, EnableRulesFollowTheDocumentLevelContextSelectionAndCardOrder)
{
    CommandsFixture f;
    ASSERT_NE(f.view, nullptr);
    ASSERT_EQ(f.view->GetCurrentLevel(), f.scenes);
    qmPlotweaveCard* first = f.Card(f.scenes, 0, 0);
    // A second card in scene 1 sits below the first: subcolumn 1 of the 2 the master row shows.
    f.settings.bools["Misc/ShowMasterTrack"] = true;
    qmPlotweaveCard* below = f.AddCard(f.scenes, 1, 0, "below");
    // The Promote cases rest on this layout. If both cards had subcolumn 0, the lower card could
    // not be told from the upper one.
    ASSERT_EQ(below->GetSubcolumn(), 1);
    ASSERT_EQ(f.scenes->GetColumns().GetSubcolumnCount(0), 2);
    // This clipboard is reached through global services and not through the fixture, so its
    // contents outlast a case. It is emptied here, before every case and at the end.
    qmPlotweaveClipboard& clipboard = qmGetPlotweaveServices().GetCardClipboard();
    clipboard.Clear();

    // Scenes have columns 0 to 3, and sections begin at 0 and 2. Column 4 is one past the end:
    // Append Column and Delete Columns are off there, while Add section is still on; at 5
    // inserting a section is off as well. A break needs a column inside a section, such as 1,
    // whereas deleting a section needs its first column, such as 2.
    const struct
    {
        const char* what;
        int id;
        std::function<void(CommandsFixture&)> setUp;
        bool enabled;
        bool checked;
    } cases[] = {
        {"This without a context card", 4630, [](CommandsFixture&) {}, false, false},
        {"This on a selected card", 4630,
         [&](CommandsFixture& f) {
             f.SetContext(first, 0, 0);
             f.document->SetCardSelected(f.scenes, first, true);
         },
         true, true},
        {"Copy Card on a card", 4631, [&](CommandsFixture& f) { f.SetContext(first, 0, 0); }, true, false},
        {"Cut Card without a card", 4633, [](CommandsFixture&) {}, false, false},
        {"Paste Here with an empty card clipboard", 4634, [](CommandsFixture&) {}, false, false},
        {"Paste Here after a copy", 4634,
         [&](CommandsFixture& f) { f.document->CopyCards(f.scenes, first); }, true, false},
        {"New Card without a context column", 4636, [](CommandsFixture&) {}, false, false},
        {"New Card in a column", 4636, [](CommandsFixture& f) { f.SetContext(nullptr, 1, 0); }, true, false},
        {"Row without a context track", 4638, [](CommandsFixture& f) { f.SetContext(nullptr, 1, -1); }, false, false},
        {"Cards to Left on a track", 4639, [](CommandsFixture& f) { f.SetContext(nullptr, -1, 1); }, true, false},
        {"Select All on a level with tracks", 5037, [](CommandsFixture&) {}, true, false},
        {"Insert Column without a column", 4640, [](CommandsFixture&) {}, false, false},
        {"Append Column past the columns", 4671, [](CommandsFixture& f) { f.SetContext(nullptr, 4, 0); }, false,
         false},
        {"Delete Column on the last column", 4668, [](CommandsFixture& f) { f.SetContext(nullptr, 3, 0); }, true,
         false},
        {"Delete Columns past the columns", 4641, [](CommandsFixture& f) { f.SetContext(nullptr, 4, 0); }, false,
         false},
        {"Add section just past the columns", 4643, [](CommandsFixture& f) { f.SetContext(nullptr, 4, 0); }, true,
         false},
        {"Insert section beyond the columns", 4673, [](CommandsFixture& f) { f.SetContext(nullptr, 5, 0); }, false,
         false},
        {"Add section on the first level", 4643,
         [](CommandsFixture& f) {
             // The acts have no level above them whose columns could group them into sections. The
             // loop switches back to the scenes before the next case.
             f.ShowLevel(f.acts);
             f.SetContext(nullptr, 0, 0);
         },
         false, false},
        {"Section break inside a section", 4672, [](CommandsFixture& f) { f.SetContext(nullptr, 1, 0); }, true,
         false},
        {"Section break at a section's start", 4672, [](CommandsFixture& f) { f.SetContext(nullptr, 2, 0); }, false,
         false},
        {"Delete section at its start", 4644, [](CommandsFixture& f) { f.SetContext(nullptr, 2, 0); }, true, false},
        {"Delete section inside it", 4644, [](CommandsFixture& f) { f.SetContext(nullptr, 3, 0); }, false, false},
        {"Promote the lower card", 4646, [&](CommandsFixture& f) { f.SetContext(below, 0, 1); }, true, false},
        {"Promote the card in the first subcolumn", 4646, [&](CommandsFixture& f) { f.SetContext(first, 0, 0); },
         false, false},
        {"Promote under another card order", 4646,
         [&](CommandsFixture& f) {
             // The same card and context are enabled in the case for the lower card, so the
             // changed card order alone turns the command off here.
             f.SetContext(below, 0, 1);
             f.document->GetVisualProperties().SetCardOrderPolicy(1);
         },
         false, false},
        {"Delete Card without a current card", 4667, [](CommandsFixture& f) { f.scenes->SetFocusCard(nullptr); },
         false, false},
        {"Delete Card with a current card", 4667, [&](CommandsFixture& f) { f.scenes->SetFocusCard(first); }, true,
         false},
        {"Edit In Place checked by its setting", 4611,
         [](CommandsFixture& f) { f.settings.bools["Misc/EditInPlace"] = true; }, true, true},
        {"Floating editor unchecked without its frame", 4830, [](CommandsFixture&) {}, true, false},
        {"Generate Report stays enabled", 4651, [](CommandsFixture&) {}, true, false},
        {"Navigation always", 4676, [](CommandsFixture&) {}, true, false},
    };
    for (const auto& c : cases)
    {
        // All cases share one fixture, so what an earlier case changed is put back before setUp
        // runs. A new case that alters something else must add its reset here; the current card is
        // not reset, and the Delete Card cases set it themselves.
        f.ShowLevel(f.scenes);
        f.ClearContext();
        f.document->SetCardSelected(f.scenes, first, false);
        f.document->GetVisualProperties().SetCardOrderPolicy(0);
        f.settings.bools.erase("Misc/EditInPlace");
        clipboard.Clear();
        c.setUp(f);
        const std::pair<bool, bool> state = f.Update(c.id);
        EXPECT_EQ(state.first, c.enabled) << c.what;
        EXPECT_EQ(state.second, c.checked) << c.what;
    }
    clipboard.Clear();
}

TEST(OutlineViewCommands, NewCardFindsAFreeCellOrInsertsAColumnAndUndoes)
{
    // With every track-0 cell filled, a card asked for at track 0, column 0 finds column 1 taken
    // too, so a column is inserted at 1 and the first act grows from (0,1) to (0,2). With the card
    // of scene 2 removed, a request at column 1 still inserts a column, because the free cell
    // belongs to the next act. Column 7 does not exist, so the card goes into a new column 4 and
    // the last act becomes (2,4).
    const struct
    {
        const char* what;
        int removeColumn; // the track-0 card of this scene is removed first (-1: none)
        int track, column;
        int columns; // scene columns afterwards
        int cardTrack, cardColumn;
        const char* actRanges;
    } cases[] = {
        {"a free cell on the track asked for", -1, 1, 0, 4, 1, 0, "(0,1) (2,3)"},
        {"the column asked for is full: a new column after it", -1, 0, 0, 5, 0, 1, "(0,2) (3,4)"},
        {"the next column is free and the section goes on", 1, 0, 0, 4, 0, 1, "(0,1) (2,3)"},
        {"free only across the section's end: a new column", 2, 0, 1, 5, 0, 2, "(0,2) (3,4)"},
        {"beyond the last column: a new last column", -1, 0, 7, 5, 0, 4, "(0,1) (2,4)"},
        {"nothing asked for: the first free cell", -1, -1, -1, 4, 1, 0, "(0,1) (2,3)"},
    };
    for (const auto& c : cases)
    {
        // Each case needs its own project, because inserted columns and removed cards would shift
        // the cells the next case names.
        CommandsFixture f;
        ASSERT_NE(f.view, nullptr);
        if (c.removeColumn >= 0)
        {
            // This card is taken straight off its track and not by a command, so the undo below
            // does not bring it back. The levels have to be recalculated by hand, and the card
            // count is taken only afterwards.
            qmPlotweaveCard* removed = f.Card(f.scenes, 0, c.removeColumn);
            f.scenes->GetTrack(0)->DeleteCard(removed);
            f.document->RecalcAllLevels();
        }
        const int before = f.CountCards(f.scenes);
        const size_t undoDepth = f.Commands().GetCommands().GetCount();
        EXPECT_TRUE(f.view->NewCard(c.track, c.column)) << c.what;
        EXPECT_EQ(f.scenes->GetColumns().GetCount(), c.columns) << c.what;
        EXPECT_EQ(f.CountCards(f.scenes), before + 1) << c.what;
        EXPECT_EQ(f.Ranges(f.acts), c.actRanges) << c.what;
        ASSERT_NE(f.LastCommand(), nullptr);
        EXPECT_EQ(f.LastCommand()->GetName(), "New Card");
        const std::vector<int> kinds = f.LastKinds();
        // Guards the index below: with fewer than two records, size() - 2 would wrap around, as
        // the size is unsigned.
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_EQ(kinds[kinds.size() - 2], qmRECORD_CARD_INSERTED) << c.what;
        EXPECT_EQ(kinds.back(), qmRECORD_NOTE) << c.what;
        // Compares two conditions: a column record comes first exactly when the scenes grew from 4
        // to 5 columns. The card record and then the note record close the list either way.
        EXPECT_EQ(kinds.front() == qmRECORD_COLUMNS_INSERTED, c.columns == 5) << c.what;
        // The new card is current and open in the panes.
        qmPlotweaveCard* card = f.scenes->GetFocusCard();
        ASSERT_NE(card, nullptr) << c.what;
        EXPECT_EQ(card->GetRow(), c.cardTrack) << c.what;
        EXPECT_EQ(card->GetColumn(), c.cardColumn) << c.what;
        EXPECT_EQ(f.view->GetEditedCard(), card) << c.what;
        f.Whole();

        f.Commands().Undo();
        EXPECT_EQ(f.scenes->GetColumns().GetCount(), 4) << c.what;
        EXPECT_EQ(f.CountCards(f.scenes), before) << c.what;
        EXPECT_EQ(f.Ranges(f.acts), "(0,1) (2,3)") << c.what;
        // Undo steps back but leaves the command in the processor's list for a redo, so the list
        // stays one longer than before.
        EXPECT_EQ(f.Commands().GetCommands().GetCount(), undoDepth + 1);
    }
}

TEST(OutlineViewCommands, NewCardCommandsTakeTheContextCellOrTheCurrentCardAndTheNoteSelection)
{
    CommandsFixture f;
    ASSERT_NE(f.view, nullptr);

    // 4636: the context track is capped at the last track.
    f.SetContext(nullptr, 2, 9);
    // The sheet has two tracks, so track 9 becomes track 1, and the card lands at track 1, column
    // 2, which was empty.
    f.Run(4636);
    qmPlotweaveCard* made = f.Card(f.scenes, 1, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetSummary().empty());

    // 4650 at the current card's cell with text selected in the project note: that text is the summary.
    qmPlotweaveWindows& windows = f.main.Windows();
    ASSERT_NE(windows.GetNotesPane(), nullptr);
    auto* note = new wxRichTextCtrl(windows.GetNotesPane(), wxID_ANY, "an idea worth a card");
    // The range 3 to 7 covers the four characters after "an ", which is "idea".
    note->SetSelection(3, 7);
    // This is the last card on track 0, in column 3. No cell follows it, so the new card needs a
    // column 4.
    f.scenes->SetFocusCard(f.Card(f.scenes, 0, 3));
    f.Run(4650);
    // The current card's track is full from its column on: the card comes in a new column after it.
    qmPlotweaveCard* fromNote = f.Card(f.scenes, 0, 4);
    ASSERT_NE(fromNote, nullptr);
    EXPECT_EQ(f.scenes->GetFocusCard(), fromNote);
    EXPECT_EQ(fromNote->GetSummary(), "idea");
    EXPECT_NE(fromNote->GetCardId(), made->GetCardId());
    // A wxWidgets window is removed with Destroy, which also takes it out of its parent pane.
    note->Destroy();
}

TEST(OutlineViewCommands, DeletingTheOnlyColumnIsRefusedWithAMessage)
{
    // One column in "Flat" is the smallest level possible, so deleting a single column would
    // already empty it.
    CommandsFixture f(1);
    ASSERT_NE(f.view, nullptr);
    f.ShowLevel(f.flat->GetFirstLevel());
    qmDialogAnswerer answerer;
    // The answer has to be queued before the command runs, because the message is modal and the
    // call does not return until it is dismissed.
    answerer.Answer(wxID_OK);
    const size_t undoDepth = f.Commands().GetCommands().GetCount();
    EXPECT_FALSE(f.view->DeleteColumns(0, 1));
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "Sorry, you must have at least one column.");
    EXPECT_EQ(answerer.GetShown()[0].title, "Delete Column");
    EXPECT_EQ(f.flat->GetFirstLevel()->GetColumns().GetCount(), 1);
    // A refused deletion must not add a command, or the user would get an undo step that does
    // nothing.
    EXPECT_EQ(f.Commands().GetCommands().GetCount(), undoDepth);
}

TEST(OutlineViewCommands, DeleteColumnsIsCappedAtTheEndAndKeptInsideItsSection)
{
    // Five from the second-to-last of six columns deletes two.
    {
        CommandsFixture f;
        ASSERT_NE(f.view, nullptr);
        // "Flat" has a single level and so no sections, which leaves the end of the level as the
        // only limit: from column 4 of 0 to 5, a request for five removes columns 4 and 5.
        qmPlotweaveLevel* level = f.flat->GetFirstLevel();
        f.ShowLevel(level);
        f.SetContext(nullptr, 4, 0);
        qmDialogAnswerer answerer;
        // The callback runs while the dialog is open. It looks for the spin control among the
        // direct children, so a control nested in a panel would not be found and the count would
        // stay at its initial value.
        answerer.Answer([](wxDialog* dialog) {
            for (wxWindow* child : dialog->GetChildren())
                if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
                    spin->SetValue(5);
            return wxID_OK;
        });
        f.Run(4641);
        EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
        EXPECT_EQ(level->GetColumns().GetCount(), 4);
        ASSERT_NE(f.LastCommand(), nullptr);
        EXPECT_EQ(f.LastCommand()->GetName(), "Delete Columns");
        f.Commands().Undo();
        EXPECT_EQ(level->GetColumns().GetCount(), 6);
    }
    // Section limits on the scenes: across a section's end, or a whole section.
    const struct
    {
        int column, count;
        const char* message;
    } refusals[] = {
        {1, 2, "Sorry, this would delete columns across section boundaries."},
        {2, 2, "Sorry, you cannot delete all the columns in a section."},
    };
    for (const auto& r : refusals)
    {
        CommandsFixture f;
        ASSERT_NE(f.view, nullptr);
        f.SetContext(nullptr, r.column, 0);
        qmDialogAnswerer answerer;
        const int count = r.count;
        answerer.Answer([count](wxDialog* dialog) {
            for (wxWindow* child : dialog->GetChildren())
                if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
                    spin->SetValue(count);
            return wxID_OK;
        });
        // The second answer dismisses the refusal message, which follows the dialog asking for the
        // count. That is why two dialogs are expected and the message is read at index 1.
        answerer.Answer(wxID_OK);
        f.Run(4641);
        ASSERT_EQ(answerer.GetShownCount(), 2u) << r.message;
        EXPECT_EQ(answerer.GetShown()[1].message, r.message);
        EXPECT_EQ(f.scenes->GetColumns().GetCount(), 4);
    }
}

TEST(OutlineViewCommands, ColumnAndSectionCommandsKeepTheStructureWholeAndUndo)
{
    // Inserting at scene 2 widens the second act to (2,4), while appending after scene 1 widens
    // the first to (0,2), although both put the new column at index 2. Adding a section makes an
    // act with one new scene, (2,2). A break adds no scene and only splits (0,1) into (0,0) and
    // (1,1). Deleting the second section keeps its scenes, which pass to the first act as (0,3).
    const struct
    {
        const char* what;
        int id;
        int contextColumn;
        int actColumns, sceneColumns;
        const char* actRanges;
        const char* name;
    } cases[] = {
        {"Insert Column joins the section that follows", 4640, 2, 2, 5, "(0,1) (2,4)", "Insert Column"},
        {"Append Column stays in its section", 4671, 1, 2, 5, "(0,2) (3,4)", "Insert Column"},
        {"Add a section after the context's", 4643, 0, 3, 5, "(0,1) (2,2) (3,4)", "Insert Column"},
        {"Insert a section before the context's", 4673, 2, 3, 5, "(0,1) (2,2) (3,4)", "Insert Column"},
        {"A section break splits a section", 4672, 1, 3, 4, "(0,0) (1,1) (2,3)", "Insert Section"},
        {"Delete a section starting at the column", 4644, 2, 1, 4, "(0,3)", "Delete Column"},
        {"Delete Column", 4668, 3, 2, 3, "(0,1) (2,2)", "Delete Column"},
    };
    for (const auto& c : cases)
    {
        CommandsFixture f;
        ASSERT_NE(f.view, nullptr);
        f.SetContext(nullptr, c.contextColumn, 0);
        f.Run(c.id);
        EXPECT_EQ(f.acts->GetColumns().GetCount(), c.actColumns) << c.what;
        EXPECT_EQ(f.scenes->GetColumns().GetCount(), c.sceneColumns) << c.what;
        EXPECT_EQ(f.Ranges(f.acts), c.actRanges) << c.what;
        ASSERT_NE(f.LastCommand(), nullptr) << c.what;
        EXPECT_EQ(f.LastCommand()->GetName(), c.name) << c.what;
        // Run before the undo, so that the links between acts and scenes are checked in the
        // changed state and not just in the restored one.
        f.Whole();
        f.Commands().Undo();
        EXPECT_EQ(f.acts->GetColumns().GetCount(), 2) << c.what;
        EXPECT_EQ(f.scenes->GetColumns().GetCount(), 4) << c.what;
        EXPECT_EQ(f.Ranges(f.acts), "(0,1) (2,3)") << c.what;
    }
}

TEST(OutlineViewCommands, CardCommandsCopyCutDeletePromoteAndUndo)
{
    CommandsFixture f;
    ASSERT_NE(f.view, nullptr);
    qmPlotweaveClipboard& clipboard = qmGetPlotweaveServices().GetCardClipboard();

    // Cut of a card with an empty summary: the card clipboard gets it, the system clipboard keeps its text.
    qmPlotweaveCard* blank = f.AddCard(f.scenes, 1, 1, "");
    PutOnClipboard("kept");
    // The text is read back and not assumed to be "kept", so the comparison after the cut also
    // holds where the system clipboard cannot be used.
    const wxString before = ClipboardText();
    f.SetContext(blank, 1, 1);
    f.Run(4633);
    EXPECT_EQ(clipboard.CountCards(), 1);
    EXPECT_EQ(f.Card(f.scenes, 1, 1), nullptr);
    EXPECT_EQ(ClipboardText(), before);
    ASSERT_NE(f.LastCommand(), nullptr);
    EXPECT_EQ(f.LastCommand()->GetName(), "Cut Card");
    f.Commands().Undo();
    // The undo returns the very same card object and not a copy, so pointers to a cut card are
    // usable again afterwards. The Delete Card and Promote steps rely on this too.
    EXPECT_EQ(f.Card(f.scenes, 1, 1), blank);

    // Copy of a card with a summary puts the summary there as text.
    f.SetContext(f.Card(f.scenes, 0, 2), 2, 0);
    f.Run(4631);
    if (before != "<none>")
    {
        EXPECT_EQ(ClipboardText(), "1.2");
    }

    // With the clipboard held open the copy says so and the card clipboard still gets the card.
    clipboard.Clear();
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        // A clipboard that is already open cannot be opened again, which makes the command's own
        // attempt fail.
        ASSERT_TRUE(wxTheClipboard->Open());
        f.Run(4631);
        // Closed before the assertion that follows, because a failing ASSERT leaves the function
        // and would keep the clipboard open for later tests.
        wxTheClipboard->Close();
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].message, "Sorry, could not open clipboard.");
        EXPECT_EQ(answerer.GetShown()[0].title, "Card Copy Problem");
        EXPECT_EQ(clipboard.CountCards(), 1);
    }

    // Paste Here at the context cell.
    f.SetContext(nullptr, 3, 1);
    // The card pasted is the one copied while the system clipboard was held, so this also shows
    // that the copy was complete.
    f.Run(4634);
    ASSERT_NE(f.Card(f.scenes, 1, 3), nullptr);
    EXPECT_EQ(f.Card(f.scenes, 1, 3)->GetSummary(), "1.2");
    f.Commands().Undo();

    // Delete Card removes the current card with its change records.
    qmPlotweaveCard* current = f.Card(f.scenes, 0, 0);
    f.scenes->SetFocusCard(current);
    f.Run(4667);
    EXPECT_EQ(f.Card(f.scenes, 0, 0), nullptr);
    EXPECT_EQ(f.LastCommand()->GetName(), "Delete Card");
    EXPECT_EQ(f.LastKinds().front(), qmRECORD_CARD_REMOVED);
    f.Commands().Undo();
    EXPECT_EQ(f.Card(f.scenes, 0, 0), current);

    // Promote in Column swaps the card with the one above it in the master row.
    f.settings.bools["Misc/ShowMasterTrack"] = true;
    qmPlotweaveCard* below = f.AddCard(f.scenes, 1, 0, "below");
    ASSERT_EQ(below->GetSubcolumn(), 1);
    f.SetContext(below, 0, 1);
    f.Run(4646);
    EXPECT_EQ(below->GetSubcolumn(), 0);
    EXPECT_EQ(current->GetSubcolumn(), 1);
    EXPECT_EQ(f.LastCommand()->GetName(), "Promote Card");
    // A promotion is stored as a single record for the swap, not as a removal and an insertion.
    EXPECT_EQ(f.LastKinds(), std::vector<int>{qmRECORD_CARD_PROMOTED});
    f.Commands().Undo();
    EXPECT_EQ(below->GetSubcolumn(), 1);
    clipboard.Clear();
}

TEST(OutlineViewCommands, SelectionCommandsMarkTheTrackOrTheLevel)
{
    // The context is column 3 on track 0 of six columns. The row command takes all six cards, the
    // left one columns 0 to 3 and the next 3 to 5, so the context column itself belongs to both
    // sides. Select All also takes "t1" from the other track.
    const struct
    {
        int id;
        const char* selected;
    } cases[] = {
        {4638, "0.0,0.1,0.2,0.3,0.4,0.5"},
        {4639, "0.0,0.1,0.2,0.3"},
        {4647, "0.3,0.4,0.5"},
        {5037, "0.0,0.1,0.2,0.3,0.4,0.5,t1"},
    };
    for (const auto& c : cases)
    {
        CommandsFixture f;
        ASSERT_NE(f.view, nullptr);
        qmPlotweaveLevel* level = f.flat->GetFirstLevel();
        f.ShowLevel(level);
        // A card of the other track selected beforehand is unselected by the track commands.
        qmPlotweaveCard* other = f.AddCard(level, 1, 1, "t1");
        f.document->SetCardSelected(level, other, true);
        f.SetContext(nullptr, 3, 0);
        f.Run(c.id);
        EXPECT_EQ(SelectedSummaries(level), c.selected) << c.id;
    }
    // This toggles the context card.
    CommandsFixture f;
    qmPlotweaveCard* card = f.Card(f.scenes, 0, 1);
    f.SetContext(card, 1, 0);
    f.Run(4630);
    EXPECT_TRUE(card->IsSelected());
    f.Run(4630);
    EXPECT_FALSE(card->IsSelected());
}

TEST(OutlineViewCommands, NavigationLinksAndTogglesMoveTheCurrentCard)
{
    CommandsFixture f;
    ASSERT_NE(f.view, nullptr);
    qmPlotweaveCard* start = f.Card(f.scenes, 0, 1);
    f.scenes->SetFocusCard(start);
    f.Run(4661);
    EXPECT_EQ(f.scenes->GetFocusCard(), f.Card(f.scenes, 0, 2));
    EXPECT_EQ(f.view->GetEditedCard(), f.Card(f.scenes, 0, 2));
    // Two steps back from column 2 reach column 0, one to the left of where the test began.
    f.Run(4660);
    f.Run(4660);
    EXPECT_EQ(f.scenes->GetFocusCard(), f.Card(f.scenes, 0, 0));

    // Links: the item of the hundredth link (7199) does nothing; 7100 follows the first.
    qmPlotweaveCard* edited = f.view->GetEditedCard();
    ASSERT_NE(edited, nullptr);
    // The links are identical on purpose: had 7199 been followed, the current card would have
    // moved to column 3 just as it does for 7100.
    for (int i = 0; i < 100; i++)
    {
        auto* link = new qmCardLink;
        link->SetKind(qmCARD_LINK_CARD);
        link->SetSheetName("Plot");
        link->SetCardId(f.Card(f.scenes, 0, 3)->GetCardId());
        edited->GetLinks(true)->AddLink(link);
    }
    f.Run(7199);
    EXPECT_EQ(f.scenes->GetFocusCard(), edited);
    f.Run(7100);
    EXPECT_EQ(f.scenes->GetFocusCard(), f.Card(f.scenes, 0, 3));

    // Edit In Place flips its setting in the application's settings.
    qmSettings appSettings;
    struct SettingsHost : qmSettingsHost
    {
        qmSettings* settings = nullptr;
        qmSettings* GetSettings() const override { return settings; }
    } host;
    host.settings = &appSettings;
    // The previous host is kept because the new one and its settings are local variables. Only
    // EXPECT checks may stand before the restoring call below: an ASSERT could return early and
    // leave the program pointing at a destroyed host.
    qmSettingsHost* previous = qmSetSettingsHost(&host);
    f.Run(4611);
    EXPECT_TRUE(appSettings.m_editInPlace);
    EXPECT_TRUE(f.Update(4611).second);
    f.Run(4611);
    EXPECT_FALSE(appSettings.m_editInPlace);
    qmSetSettingsHost(previous);
}

TEST(OutlineViewCommands, TheMainWindowPassesTheCommandsAndTheirStatesToTheView)
{
    CommandsFixture f;
    ASSERT_NE(f.view, nullptr);
    // Generate Report has no rule of its own but stays enabled: the main window greys only what nobody claims.
    wxUpdateUIEvent update(4651);
    update.SetEventObject(f.main.frame);
    f.main.frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetSetEnabled());
    EXPECT_TRUE(update.GetEnabled());

    // New Card from the menu makes a card at the current card's track, in a new column after it.
    f.scenes->SetFocusCard(f.Card(f.scenes, 0, 3));
    wxCommandEvent command(wxEVT_MENU, 4650);
    command.SetEventObject(f.main.frame);
    f.main.frame->ProcessWindowEvent(command);
    // The current card is in the last column, 3, and its cell is taken, so the new card can be
    // found only in an added column 4.
    EXPECT_NE(f.Card(f.scenes, 0, 4), nullptr);
    ASSERT_NE(f.LastCommand(), nullptr);
    EXPECT_EQ(f.LastCommand()->GetName(), "New Card");
}
