/*
 * Drives qmSheetPropertiesEdit against a real document, mostly through one fixture. A test fills
 * the edit's public fields as the dialog pages would, calls Prepare with a callback that can
 * answer a level question, and then calls Submit. Prepare only decides: it answers a refusal or
 * ACCEPTED, and the sheet changes at Submit. Results are read back from the sheet and from the
 * document's command history, whose length and record kinds show what can be undone. The remaining
 * tests cover track ids, dialog geometry and a new project's first card without the fixture.
 */
#include "outline/structure/sheetpropertiesedit.h"

#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include "outline/structure/levelchangedialog.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

#include <vector>

namespace
{
// Gives the track an id of its own before handing it out as a raw pointer. The callers pass it
// straight to AddTrack and never delete it.
qmPlotweaveTrack* SheetEditTrack(const wxString& name)
{
    qmPlotweaveTrack* track = new qmPlotweaveTrack;
    track->AssignNewId();
    track->SetName(name);
    return track;
}

// An outline whose sheet "Plot" has the one-level structure "Scene", two tracks and one card, and a
// second sheet "Other"; the edit starts from the sheet's own values, as the dialog's pages would.
class SheetPropertiesEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document.InitNewContents(wxDOC_NEW);
        sheet = document.GetSheets().GetSheet(0);
        sheet->SetName(wxT("Plot"));
        sheet->SetDescription(wxT("Old words"));
        sheet->GetStructureDefinition().SetName(wxT("Scene"));
        sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, wxT("Scene"), 0x101));
        sheet->GetFirstLevel()->AddTrack(SheetEditTrack(wxT("Main")));
        sheet->GetFirstLevel()->AddTrack(SheetEditTrack(wxT("Romance")));
        // No line here adds a card by hand. The one card that later tests expect on the first
        // track is there once the document's own calls have run.
        document.SyncFirstSheet(true);
        document.RecalcAllLevels();
        document.GetSheets().AddSheet(new qmPlotweaveSheet(wxT("Other")));
        // Clears the modified flag after all the setup changes, so a later IsModified() can only
        // come from the edit under test.
        document.Modify(false);

        // The copy is taken after the sheet is complete, so it starts with the same two tracks.
        // Tests add tracks to this copy, and the real sheet keeps its two until Submit.
        working.reset(new qmPlotweaveSheet(*sheet));
        // The last argument is false for an existing sheet; the new-sheet tests pass true.
        edit.reset(new qmSheetPropertiesEdit(&document, sheet, false));
        edit->m_name = sheet->GetName();
        edit->m_description = sheet->GetDescription();
        edit->m_tracksSheet = working.get();
        edit->m_definition.Copy(sheet->GetStructureDefinition());
        edit->m_annotations = sheet->GetDefaultAnnotations();
    }

    wxCommandProcessor* Processor() { return document.GetCommandProcessor(); }
    // The kinds of the records of the last command in the history.
    std::vector<int> LastCommandKinds()
    {
        std::vector<int> kinds;
        // The cast gives null for an empty history as well as for another command class, so both
        // cases end in an empty list rather than a crash. After an Undo the current command is the
        // one before the undone one.
        auto* command = dynamic_cast<qmPlotweaveCommand*>(Processor()->GetCurrentCommand());
        if (command)
            for (const qmPlotweaveCommandState* state : command->GetStates())
                kinds.push_back(state->GetKind());
        return kinds;
    }
    // Submits a throw-away command so that the history is not empty.
    void FillHistory()
    {
        qmPlotweaveCommand* command = new qmPlotweaveCommand(wxT("Earlier"), &document, sheet, sheet->GetFirstLevel());
        // The record sets the name the sheet already has, so the history grows by one command
        // while the sheet still reads "Plot". The processor owns the command once it is submitted.
        command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_NAME, wxString(wxT("Plot")), 0));
        Processor()->Submit(command);
    }
    // Passed where the level count stays the same: being called at all fails the test. The 0 it
    // returns is the answer that cancels a level change.
    static int NoLevelChange(int, int)
    {
        ADD_FAILURE() << "no level change expected";
        return 0;
    }

    // Members are destroyed in reverse order, so the edit goes before the working copy and the
    // document it was given pointers to. The sheet is a plain pointer into the document and must
    // not be deleted here.
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = nullptr;
    std::unique_ptr<qmPlotweaveSheet> working;
    std::unique_ptr<qmSheetPropertiesEdit> edit;
};
} // namespace

// The description stays outside the undo history: Submit writes it straight to the sheet and marks
// the document modified, without adding a command.
TEST_F(SheetPropertiesEdit, NothingChangedSubmitsNothingButTheDescriptionStays)
{
    edit->m_description = wxT("New words");
    ASSERT_EQ(qmSheetPropertiesEdit::ACCEPTED, edit->Prepare(&NoLevelChange));
    EXPECT_EQ(wxT("Old words"), sheet->GetDescription()) << "not written before the OK is accepted";
    edit->Submit();
    EXPECT_TRUE(Processor()->GetCommands().empty());
    EXPECT_EQ(wxT("New words"), sheet->GetDescription());
    EXPECT_TRUE(document.IsModified()) << "a description-only edit asks to be saved";
}

TEST_F(SheetPropertiesEdit, RefusalsInOrderWithTheirMessagesAndPages)
{
    qmPlotweaveSheet noTracks(wxT("x"));
    // Each row removes one fault from the row before, so the refusal reported shows which check
    // comes first: empty name, taken name, missing structure, missing tracks. The first row has an
    // empty name, no structure and no tracks, yet must answer EMPTY_NAME. "Plot" in the later rows
    // is the sheet's own name and does not count as taken.
    const struct
    {
        const char* name;
        bool emptyDefinition;
        bool emptyTracks;
        qmSheetPropertiesEdit::Refusal refusal;
        const char* message;
        int page;
    } cases[] = {
        {"", true, true, qmSheetPropertiesEdit::EMPTY_NAME, "Please enter a name for this sheet.", -1},
        {"Other", true, true, qmSheetPropertiesEdit::NAME_TAKEN,
         "Sorry, this sheet name is already taken - please choose another.", -1},
        {"Plot", true, true, qmSheetPropertiesEdit::NO_STRUCTURE, "Please choose a structure definition.", 2},
        {"Plot", false, true, qmSheetPropertiesEdit::NO_TRACKS,
         "Please add at least one plotweave on the Plotweave tab, or press Cancel to cancel creation.", 1},
    };
    for (const auto& c : cases)
    {
        edit->m_name = c.name;
        // The same edit serves all rows, so the definition has to be set afresh each time;
        // otherwise the last row would still have the empty one and stop at NO_STRUCTURE.
        if (c.emptyDefinition)
            edit->m_definition = qmStructureDefinition();
        else
            edit->m_definition.Copy(sheet->GetStructureDefinition());
        edit->m_tracksSheet = c.emptyTracks ? &noTracks : working.get();
        const qmSheetPropertiesEdit::Refusal refusal = edit->Prepare(&NoLevelChange);
        EXPECT_EQ(c.refusal, refusal) << c.message;
        EXPECT_EQ(wxString(c.message), qmSheetPropertiesEdit::GetRefusalMessage(refusal));
        EXPECT_EQ(c.page, qmSheetPropertiesEdit::GetRefusalPage(refusal));
        edit->Submit(); // a refused edit submits nothing
    }
    EXPECT_TRUE(Processor()->GetCommands().empty());
    EXPECT_EQ(wxT("Plot"), sheet->GetName());
}

TEST_F(SheetPropertiesEdit, RenameStructureAndTracksGoInOneCommandInOrderAndUndo)
{
    FillHistory();
    edit->m_name = wxT("plot"); // letter case alone is a rename
    // Only names change in the definition. It still has one level like the sheet, so Prepare must
    // not ask where a level goes.
    edit->m_definition.GetLevel(0)->SetSectionName(wxT("Beat"));
    edit->m_definition.SetName(wxT("Beats"));
    working->GetFirstLevel()->AddTrack(SheetEditTrack(wxT("Mystery")));
    ASSERT_EQ(qmSheetPropertiesEdit::ACCEPTED, edit->Prepare(&NoLevelChange));
    edit->Submit();

    // The order of the records is part of the expectation: structure, then name, then tracks.
    // Unchanged annotations add no record. The extra parentheses keep the commas of the braced
    // list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<int>{qmRECORD_STRUCTURE_DEFINITION, qmRECORD_SHEET_NAME, qmRECORD_TRACKS_REPLACED}),
              LastCommandKinds());
    EXPECT_EQ(2u, Processor()->GetCommands().size()) << "the same level count keeps the history";
    EXPECT_EQ(wxT("plot"), sheet->GetName());
    EXPECT_EQ(wxT("Beats"), sheet->GetStructureDefinition().GetName());
    ASSERT_EQ(3, sheet->GetFirstLevel()->GetTrackCount());
    EXPECT_EQ(1, sheet->GetFirstLevel()->GetTrack(0)->GetCardCount()) << "the card stays on its track";

    // One Undo must bring back the name, the structure and the track count together, since all
    // three records sit in one command.
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_EQ(wxT("Plot"), sheet->GetName());
    EXPECT_EQ(wxT("Scene"), sheet->GetStructureDefinition().GetName());
    EXPECT_EQ(2, sheet->GetFirstLevel()->GetTrackCount());
    ASSERT_TRUE(Processor()->Redo());
    EXPECT_EQ(wxT("plot"), sheet->GetName());
    EXPECT_EQ(3, sheet->GetFirstLevel()->GetTrackCount());
}

TEST_F(SheetPropertiesEdit, ANewLevelCountAsksForTheLevelAndClearsTheHistory)
{
    FillHistory();
    // The definition now has two levels against the sheet's one, so the callback is told a
    // difference of 2 - 1 = 1.
    edit->m_definition.InsertLevel(new qmLevelDefinition(0, wxT("Chapter"), 0x101));
    std::vector<std::pair<int, int>> asked;
    // Answering 0 makes Prepare return LEVEL_CHANGE_CANCELLED. The same edit can then be prepared
    // again, and it asks again, which is why two pairs are collected below.
    EXPECT_EQ(qmSheetPropertiesEdit::LEVEL_CHANGE_CANCELLED, edit->Prepare([&](int difference, int count) {
        asked.emplace_back(difference, count);
        return 0;
    }));
    EXPECT_EQ(1u, Processor()->GetCommands().size()) << "cancelled: history untouched";
    EXPECT_EQ(1, sheet->GetLevelCount());

    working->GetFirstLevel()->AddTrack(SheetEditTrack(wxT("Mystery")));
    ASSERT_EQ(qmSheetPropertiesEdit::ACCEPTED, edit->Prepare([&](int difference, int count) {
        asked.emplace_back(difference, count);
        return 1;
    }));
    edit->Submit();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}), asked);
    // With a new level count a single sheet contents record stands where the structure record
    // would be, followed by the tracks. The name is unchanged and has no record.
    EXPECT_EQ((std::vector<int>{qmRECORD_SHEET_CONTENTS, qmRECORD_TRACKS_REPLACED}), LastCommandKinds());
    // FillHistory left one command and Submit added one, so a count of 1 rather than 2 shows that
    // the earlier one was dropped.
    EXPECT_EQ(1u, Processor()->GetCommands().size()) << "only the new command can be undone";
    ASSERT_EQ(2, sheet->GetLevelCount());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(3, sheet->GetLevel(i)->GetTrackCount()) << "every level of the restructured sheet gets the tracks";
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_EQ(1, sheet->GetLevelCount());
}

// The name and the default annotations both change, yet the history stays empty. The same
// annotation added through an edit of an existing sheet gives a command, as the next test shows.
TEST_F(SheetPropertiesEdit, NewSheetModeLeavesNothingToUndo)
{
    qmSheetPropertiesEdit creating(&document, sheet, true);
    creating.m_name = wxT("Act One");
    creating.m_tracksSheet = working.get();
    creating.m_definition.Copy(sheet->GetStructureDefinition());
    creating.m_annotations.Add(wxT("Research"));
    ASSERT_EQ(qmSheetPropertiesEdit::ACCEPTED, creating.Prepare(&NoLevelChange));
    creating.Submit();
    EXPECT_EQ(wxT("Act One"), sheet->GetName());
    EXPECT_EQ(wxArrayString(1, wxT("Research")), sheet->GetDefaultAnnotations());
    EXPECT_TRUE(Processor()->GetCommands().empty());
}

TEST_F(SheetPropertiesEdit, NewAnnotationTitleGivesOneCardRecordPerCard)
{
    edit->m_annotations.Add(wxT("Research"));
    ASSERT_EQ(qmSheetPropertiesEdit::ACCEPTED, edit->Prepare(&NoLevelChange));
    edit->Submit();
    ASSERT_EQ(1u, Processor()->GetCommands().size()) << "no sheet command, one annotations command";
    EXPECT_EQ(wxT("Edit Annotations"), Processor()->GetCurrentCommand()->GetName());
    // The fixture has one card, so the list is one record for the sheet's default titles and one
    // for that card.
    EXPECT_EQ((std::vector<int>{qmRECORD_DEFAULT_ANNOTATIONS, qmRECORD_CARD_CONTENTS}), LastCommandKinds());
    EXPECT_EQ(wxArrayString(1, wxT("Research")), sheet->GetDefaultAnnotations());
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_TRUE(sheet->GetDefaultAnnotations().empty());
}

TEST(SheetPropertiesTrackIds, LevelsTakeTheFirstLevelsIdsWhereTheyHaveTracks)
{
    qmPlotweaveSheet sheet(wxT("Plot"));
    sheet.AddLevel(new qmPlotweaveLevel(&sheet, 1));
    for (const char* name : {"A", "B"})
        sheet.GetLevel(0)->AddTrack(SheetEditTrack(name));
    // Every track made here gets its own id, so the two levels start with different ids and can
    // only agree after AlignTrackIds has run.
    sheet.GetLevel(1)->AddTrack(SheetEditTrack(wxT("a")));
    qmSheetPropertiesEdit::AlignTrackIds(&sheet);
    EXPECT_EQ(sheet.GetLevel(0)->GetTrack(0)->GetTrackId(), sheet.GetLevel(1)->GetTrack(0)->GetTrackId());
    EXPECT_EQ(1, sheet.GetLevel(1)->GetTrackCount()) << "a shorter level is left with what it has";
    // A null sheet must be accepted; the call only has to return.
    qmSheetPropertiesEdit::AlignTrackIds(nullptr);
}

TEST(SheetPropertiesGeometry, RememberedPlaceAlwaysAndSizeOnlyWhenLarger)
{
    // A remembered x or y of -1 keeps the laid-out one, while 0 is a real position. Width and
    // height each take the larger value. For (-1, 30, 499, 401) x stays 100, y becomes 30, width
    // stays 500 because 499 is smaller, and height becomes 401.
    const wxRect laidOut(100, 80, 500, 400);
    const struct
    {
        wxRect remembered;
        wxRect expected;
    } cases[] = {
        {wxRect(-1, -1, -1, -1), laidOut},
        {wxRect(0, 0, 300, 300), wxRect(0, 0, 500, 400)},
        {wxRect(20, -1, 600, 350), wxRect(20, 80, 600, 400)},
        {wxRect(-1, 30, 499, 401), wxRect(100, 30, 500, 401)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qmApplySheetPropertiesGeometry(laidOut, c.remembered));
}

TEST_F(SheetPropertiesEdit, LevelsAddedAfterTheLastLevelThroughTheLevelChangeDialog)
{
    edit->m_definition.AddLevel(new qmLevelDefinition(1, wxT("Beat"), 0x101));
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("sheet"));
    // Must exist before Prepare runs, because the level question opens its dialog from inside that
    // call.
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmLevelChangeDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        // "After the last level" answers the level after the last one.
        dialog->TransferDataToWindow();
        // The radio button is set between the two transfers: filling the controls afterwards could
        // overwrite the choice, and without the second transfer the dialog would not have read it.
        wxDynamicCast(dialog->FindWindow(qmLevelChangeDialog::ID_SECOND_CHOICE), wxRadioButton)->SetValue(true);
        dialog->TransferDataFromWindow();
        return int(wxID_OK);
    });
    const qmSheetPropertiesEdit::Refusal refusal = edit->Prepare(
        [frame](int difference, int count) { return qmSheetPropertiesEdit::AskLevelChange(frame, difference, count); });
    // An assertion, so that the test stops before indexing an empty list of shown dialogs.
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ(wxT("Level Structure Change"), answerer.GetShown()[0].title);
    ASSERT_EQ(qmSheetPropertiesEdit::ACCEPTED, refusal);
    edit->Submit();
    ASSERT_EQ(2, sheet->GetLevelCount());
    EXPECT_EQ(1, sheet->GetLevel(0)->GetTrack(0)->GetCardCount()) << "the old level stays first, with its card";
    // Destroy() on a top-level window defers the deletion to idle time; a direct delete frees the
    // frame before the test ends.
    delete frame;
}

// A new project's sheet has no track and no column yet; the writer adds a track and picks a two-level
// structure in the same dialog, then makes the first card on the lower level. The upper level's section
// must span that card's column from the start, or the outline tree has no place for the card.
TEST(SheetPropertiesNewProject, TheFirstCardOfATwoLevelStructureKeepsTheSheetWhole)
{
    // Both answers to the level question must lead to the same sound two-level sheet. Each pass
    // builds its own document.
    for (int chosenLevel : {1, 2})
    {
        SCOPED_TRACE(chosenLevel);
        // An integrity problem after a command would show its dialog; none may come.
        qmDialogAnswerer answerer;
        qmPlotweaveDocument document;
        document.InitNewContents(wxDOC_NEW);
        qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
        ASSERT_TRUE(sheet->GetFirstLevel());
        ASSERT_EQ(0, sheet->GetFirstLevel()->GetColumns().GetCount()) << "a new sheet's level has no column yet";
        sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, wxT("Scene"), 0x101));

        // Copied while the sheet has no track, so the track added next exists only in the copy
        // until Submit carries it over.
        qmPlotweaveSheet working(*sheet);
        working.GetFirstLevel()->AddTrack(SheetEditTrack(wxT("Main")));
        qmSheetPropertiesEdit edit(&document, sheet, true);
        edit.m_name = sheet->GetName();
        edit.m_tracksSheet = &working;
        edit.m_definition.InsertLevel(new qmLevelDefinition(0, wxT("Chapter"), 0x101));
        edit.m_definition.AddLevel(new qmLevelDefinition(1, wxT("Scene"), 0x101));
        ASSERT_EQ(qmSheetPropertiesEdit::ACCEPTED, edit.Prepare([chosenLevel](int, int) { return chosenLevel; }));
        edit.Submit();
        document.RecalcAllLevels();
        ASSERT_EQ(2, sheet->GetLevelCount());
        wxString messages;
        // Checked once before any card exists and again after the first one, so a failure shows
        // which of the two steps broke the sheet.
        EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;

        // The first card, as the canvas's "New Card" makes it in the first empty cell.
        qmPlotweaveLevel* scenes = sheet->GetLevel(1);
        auto* command = new qmPlotweaveCommand(wxT("New Card"), &document, sheet, scenes);
        auto* card = new qmPlotweaveCard;
        card->SetColumn(0);
        card->SetRow(0);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_INSERTED, card, nullptr));
        ASSERT_TRUE(document.SubmitCommand(command));
        messages.clear();
        EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
        // Looks for the very object created above, so the record has to place this card itself in
        // the level and not a copy.
        EXPECT_TRUE(scenes->ContainsCard(card));
        const qmColumnRange chapter = sheet->GetLevel(0)->GetColumns().GetColumnRange(0);
        EXPECT_EQ(0, chapter.GetLow());
        // The range includes both ends, so with n columns on the lower level the chapter must run
        // from 0 to n - 1.
        EXPECT_EQ(scenes->GetColumns().GetCount() - 1, chapter.GetHigh());
        EXPECT_EQ(0u, answerer.GetShownCount());
    }
}
