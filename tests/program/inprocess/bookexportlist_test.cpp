// The journal's export wizard on screen as the writer sees it: the "Select Entries to Export" list opens
// at its top, its first entry selected and in sight, however many entries the journal holds.
#include "inprocess/programsession.h"

#include "books/bookselectionpanel.h"
#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "filesets/projectexportwizard.h"
#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>

// Fills a new journal with twenty dated entries, then starts the export by command and steps the
// wizard to its range page. The answering callback runs while the wizard is up and copies the
// list's state into locals, which are checked once the command has returned.
TEST_F(WriterFirstHour, TheJournalExportListOpensWithItsFirstEntryInSight)
{
    qmMainFrame& frame = qmProgramMainFrame();
    auto* window = wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(frame.GetJournalContainer()), qmBookToolWindow);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Logbook.qmj")), true));
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    // More entries than the list shows at once.
    for (int day = 1; day <= 20; ++day)
    {
        // The move comes first because the text goes into whichever entry the editor then shows;
        // day 1 gives 1 April 2024, day 20 the 20th.
        ASSERT_TRUE(view->GoToDate(wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Apr, 2024)));
        window->GetRichTextEditor()->WriteText(wxString::Format(wxT("Tide log, day %d."), day));
    }
    qmProgramCommand(3503);

    qmDialogAnswerer answers;
    // Neither -1 can pass for row 0, so a run that never reaches the list fails the checks below.
    int top = -1;
    int selected = -1;
    int shownRows = 0;
    // Set up before the command that opens the wizard, since the callback has to act while that
    // dialog is showing.
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* wizard = wxDynamicCast(&shown, qmProjectExportWizard);
        if (!wizard)
        {
            shown.EndModal(wxID_CANCEL);
            return;
        }
        auto* text = wxDynamicCast(wizard->FindWindow(qmProjectExportWizard::ID_EXPORT_TEXT), wxRadioButton);
        if (text)
        {
            text->SetValue(true);
            // SetValue changes the button without sending an event, so the choice is announced by
            // hand for the wizard's handlers to see.
            wxCommandEvent chosen(wxEVT_RADIOBUTTON, qmProjectExportWizard::ID_EXPORT_TEXT);
            chosen.SetEventObject(text);
            text->GetEventHandler()->ProcessEvent(chosen);
        }
        qmClickButton(wizard, wxID_FORWARD);
        qmSettleWindows();
        wxCheckListBox* list = wizard->GetRangePage()->GetPanel()->GetCheckList();
        // Read before Cancel, while the wizard and its list still exist.
        top = list->GetTopItem();
        selected = list->GetSelection();
        shownRows = list->GetCountPerPage();
        qmClickButton(wizard, wxID_CANCEL);
    });
    qmProgramCommand(4613);
    ASSERT_GE(answers.GetShownCount(), 1u);
    EXPECT_EQ(0, selected);
    EXPECT_EQ(0, top) << "the list opened scrolled down; it shows " << shownRows << " rows";
    EXPECT_TRUE(window->CloseBook(false));
}
