/*
 * Checks how the sheet properties dialog moves edits between its pages and a document, and which
 * edits reach the undo history. The fixture builds a small document and clears its modified flag;
 * each test opens a dialog on the sheet, changes page controls or the working level, and presses a
 * button without running the dialog modally. The outcome is read from three places: the dialog's
 * return code, the sheet itself, and the states of the command processor's current command. The
 * pages hold working copies, so the sheet must stay as it was until an OK is accepted.
 */
#include "outline/cards/sheetpropertiesdialog.h"

#include "outline/cards/sheetannotations.h"
#include "outline/cards/sheetidentification.h"
#include "outline/editor/trackspanel.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace
{
// An outline whose sheet "Plot" has the structure "Scene", two tracks and one card, and a sheet "Other".
class SheetPropertiesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_document.InitNewContents(wxDOC_NEW);
        // InitNewContents has to run first, since it provides the sheet that is fetched here and
        // renamed.
        m_sheet = m_document.GetSheets().GetSheet(0);
        m_sheet->SetName(wxS("Plot"));
        m_sheet->SetDescription(wxS("Old words"));
        m_sheet->GetStructureDefinition().SetName(wxS("Scene"));
        m_sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, wxS("Scene"), 0x101));
        for (const wxChar* name : { wxS("Main"), wxS("Romance") })
        {
            auto* track = new qmPlotweaveTrack;
            track->AssignNewId();
            track->SetName(name);
            m_sheet->GetFirstLevel()->AddTrack(track);
        }
        m_document.SyncFirstSheet(true);
        m_document.RecalcAllLevels();
        m_document.GetSheets().AddSheet(new qmPlotweaveSheet(wxS("Other")));
        // Comes last because the steps above may mark the document modified, and a later test
        // needs a clean start to show that an unchanged OK leaves it so.
        m_document.Modify(false);
    }

    wxTextCtrl* Field(qmSheetPropertiesDialog& dialog, bool description)
    {
        qmBasicSheetProperties* page = dialog.GetIdentificationPage();
        return description ? page->GetDescriptionCtrl() : page->GetNameCtrl();
    }
    // Presses a button of a dialog that is not running modally and tells how it ended. The code is
    // set to 0 first, which is neither wxID_OK nor wxID_CANCEL, so a result of 0 means the press
    // was refused and the dialog stayed open.
    int Press(qmSheetPropertiesDialog& dialog, int id)
    {
        dialog.SetReturnCode(0);
        qmClickButton(&dialog, id);
        return dialog.GetReturnCode();
    }
    // Lists the record kinds of the latest command in their stored order. With an empty history
    // the current command is null, the cast gives null too, and the list comes back empty.
    std::vector<int> LastCommandKinds()
    {
        std::vector<int> kinds;
        if (auto* command = dynamic_cast<qmPlotweaveCommand*>(m_document.GetCommandProcessor()->GetCurrentCommand()))
            for (const qmPlotweaveCommandState* state : command->GetStates())
                kinds.push_back(state->GetKind());
        return kinds;
    }

    qmPlotweaveDocument m_document;
    qmPlotweaveSheet* m_sheet = nullptr;
};
} // namespace

TEST_F(SheetPropertiesDialogTest, PagesTitlesAndHelpTopics)
{
    // The caller's title is replaced by the dialog's own, and page -1 opens the first page.
    qmSheetPropertiesDialog dialog(-1, false, &m_document, m_sheet, nullptr, wxID_ANY, wxS("ignored"));
    EXPECT_EQ(dialog.GetTitle(), wxS("Sheet Properties"));
    wxBookCtrlBase* book = dialog.GetBookCtrl();
    ASSERT_EQ(book->GetPageCount(), 4u);
    const wxChar* titles[] = { wxS("Identification"), wxS("Plotweave"), wxS("Structure"), wxS("Annotations") };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(book->GetPageText(i), titles[i]);
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(dialog.GetIdentificationPage()->GetId(), qmSheetPropertiesDialog::ID_IDENTIFICATION_PAGE);
    EXPECT_EQ(dialog.GetAnnotationsPage()->GetId(), qmSheetPropertiesDialog::ID_ANNOTATIONS_PAGE);
    EXPECT_EQ(Field(dialog, false)->GetValue(), wxS("Plot"));
    EXPECT_EQ(Field(dialog, true)->GetValue(), wxS("Old words"));
    EXPECT_EQ(dialog.GetTracksPage()->GetWorkingLevel()->GetTrackCount(), 2);
    // Runs one step past both ends. Pages 0 to 3 give topics 1073 to 1076, while -1 and 4 fall
    // back to 1072.
    for (int page = -1; page <= 4; ++page)
        EXPECT_EQ(qmSheetPropertiesDialog::GetHelpTopicForPage(page), page >= 0 && page < 4 ? 1073 + page : 1072);

    qmSheetPropertiesDialog fresh(2, true, &m_document, m_sheet, nullptr);
    EXPECT_EQ(fresh.GetTitle(), wxS("New Sheet Properties"));
    EXPECT_EQ(fresh.GetBookCtrl()->GetSelection(), 2);
}

TEST_F(SheetPropertiesDialogTest, OkCarriesTrackEditsAsACommandAndRefusalsKeepTheDialogOpen)
{
    // One dialog serves both refusals and the final OK, which shows that a refused press leaves it
    // usable.
    qmSheetPropertiesDialog dialog(-1, false, &m_document, m_sheet, nullptr);
    {
        Field(dialog, false)->SetValue(wxS(""));
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_EQ(Press(dialog, qmSheetPropertiesDialog::ID_SHEET_OK), 0);
        EXPECT_EQ(answerer.GetShown().at(0).message, wxS("Please enter a name for this sheet."));
    }
    {
        // The name is put back first, or the empty name would be refused again and the check on
        // tracks would not be reached.
        Field(dialog, false)->SetValue(wxS("Plot"));
        // Empties the page's working level. The sheet's own level keeps its two tracks, as checked
        // below.
        dialog.GetTracksPage()->GetWorkingLevel()->ClearTracks();
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_EQ(Press(dialog, qmSheetPropertiesDialog::ID_SHEET_OK), 0);
        // The dialog was opened on its first page, so this shows that the refusal itself turned to
        // the tracks page.
        EXPECT_EQ(dialog.GetBookCtrl()->GetSelection(), qmSheetPropertiesDialog::PAGE_TRACKS);
    }
    EXPECT_EQ(m_sheet->GetFirstLevel()->GetTrackCount(), 2);
    EXPECT_EQ(m_sheet->GetDescription(), wxS("Old words")); // a refused OK writes nothing

    auto* track = new qmPlotweaveTrack;
    track->AssignNewId();
    track->SetName(wxS("Only"));
    // The working level was emptied above, so this track is the single one left, and the check on
    // tracks now passes.
    dialog.GetTracksPage()->GetWorkingLevel()->AddTrack(track);
    Field(dialog, true)->SetValue(wxS("New words"));
    EXPECT_EQ(Press(dialog, qmSheetPropertiesDialog::ID_SHEET_OK), wxID_OK);
    // Two tracks went and one came, yet a single record covers the whole replacement. The
    // description was changed in the same OK and adds no record.
    EXPECT_EQ(LastCommandKinds(), std::vector<int>{ qmRECORD_TRACKS_REPLACED });
    ASSERT_EQ(m_sheet->GetFirstLevel()->GetTrackCount(), 1);
    EXPECT_EQ(m_sheet->GetFirstLevel()->GetTrack(0)->GetName(), wxS("Only"));
    EXPECT_EQ(m_sheet->GetDescription(), wxS("New words"));
}

TEST_F(SheetPropertiesDialogTest, CancelAndUnchangedOkLeaveTheSheetAndHistoryAlone)
{
    {
        qmSheetPropertiesDialog dialog(-1, false, &m_document, m_sheet, nullptr);
        Field(dialog, true)->SetValue(wxS("Discarded"));
        dialog.GetTracksPage()->GetWorkingLevel()->ClearTracks();
        EXPECT_EQ(Press(dialog, qmSheetPropertiesDialog::ID_SHEET_CANCEL), wxID_CANCEL);
    }
    EXPECT_EQ(m_sheet->GetDescription(), wxS("Old words"));
    EXPECT_EQ(m_sheet->GetFirstLevel()->GetTrackCount(), 2);
    {
        qmSheetPropertiesDialog dialog(-1, false, &m_document, m_sheet, nullptr);
        EXPECT_EQ(Press(dialog, qmSheetPropertiesDialog::ID_SHEET_OK), wxID_OK);
    }
    // Covers both dialogs so far: neither the cancelled one nor the unchanged OK left anything to
    // undo.
    EXPECT_FALSE(m_document.GetCommandProcessor()->CanUndo());
    EXPECT_FALSE(m_document.IsModified());
    {
        // A description-only change is no command but marks the document modified.
        qmSheetPropertiesDialog dialog(-1, false, &m_document, m_sheet, nullptr);
        Field(dialog, true)->SetValue(wxS("Fresh words"));
        EXPECT_EQ(Press(dialog, qmSheetPropertiesDialog::ID_SHEET_OK), wxID_OK);
    }
    EXPECT_EQ(m_sheet->GetDescription(), wxS("Fresh words"));
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_FALSE(m_document.GetCommandProcessor()->CanUndo());
}

TEST_F(SheetPropertiesDialogTest, ANewDefaultAnnotationBecomesItsOwnCommand)
{
    // Page 3 is Annotations, counted from 0.
    qmSheetPropertiesDialog dialog(3, false, &m_document, m_sheet, nullptr);
    // Appended straight to the list box, which skips the title box; OK takes its titles from this
    // list.
    dialog.GetAnnotationsPage()->GetTitleList()->Append(wxS("Research"));
    EXPECT_EQ(Press(dialog, qmSheetPropertiesDialog::ID_SHEET_OK), wxID_OK);
    const std::vector<int> kinds = LastCommandKinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), qmRECORD_DEFAULT_ANNOTATIONS);
    // One record for the defaults comes first, then as many further ones as the sheet has cards.
    // With one card that makes 2.
    EXPECT_EQ(kinds.size(), 1u + size_t(m_sheet->CountCards()));
    // The expected array is built from a temporary vector, which lives until the end of this
    // statement, long enough for the string to be copied out.
    EXPECT_EQ(m_sheet->GetDefaultAnnotations(), wxArrayString(1, std::vector<wxString>{ "Research" }.data()));
}
