// A writer sets the pinboard's preferences from the pinboard itself: the dialog opens on the "Pinboards"
// page, a drag setting and the open pinboard's note size are changed, OK makes the board on screen follow
// at once, and both are still there after the pinboard is saved, closed and opened again.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardpreferences.h"
#include "pinboard/tool/pinboardwindow.h"
#include "preferences/preferencesdialog.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

TEST_F(WriterFirstHour, SetsThePinboardsPreferencesAndTheOpenBoardFollows)
{
    auto* window = wxDynamicCast(qmProgramMainFrame().GetPinboardWindow(), qmPinboardWindow);
    ASSERT_TRUE(window) << "the pinboard tool page is there";
    ASSERT_TRUE(qmProgramCommand(3510));
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(window->CloseCurrentDocument());
    }
    const wxString path = qmProgramHomeDir().File(wxT("Settings board.qmp"));
    qmPinboardDocument* document = window->OpenPinboardFile(path, true);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->OnSaveDocument(path));
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(manager);
    ASSERT_FALSE(window->GetPinboardCtrl()->GetDragToScroll());
    const int width = document->GetBoard().GetVisualProperties().m_shapeSize.x == 321 ? 322 : 321;

    wxString openedOn;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&openedOn, width](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
            ASSERT_TRUE(dialog);
            wxBookCtrlBase* book = dialog->GetBookCtrl();
            openedOn = book->GetPageText(book->GetSelection());
            auto* page = wxDynamicCast(book->GetCurrentPage(), qmPinboardSettingsPage);
            ASSERT_TRUE(page);
            wxWindow* general = page->GetGeneralPage();
            auto* drag = wxDynamicCast(general->FindWindow(qmPinboardGeneralSettingsPage::ID_DRAG_TO_SCROLL), wxCheckBox);
            ASSERT_TRUE(drag);
            drag->SetValue(true);
            page->GetNotebook()->SetSelection(1);
            qmSettleWindows();
            auto* spin = wxDynamicCast(
                page->GetAppearancePage()->FindWindow(qmPinboardAppearanceSettingsPage::ID_NOTE_WIDTH), wxSpinCtrl);
            ASSERT_TRUE(spin);
            spin->SetValue(width);
            qmClickWindow(dialog->FindWindow(wxID_OK));
            qmSettleWindows();
        });
        // The pinboard's own "Pinboard Preferences..." command.
        wxCommandEvent preferences(wxEVT_MENU, qmID_PINBOARD_PREFERENCES);
        window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(preferences);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ("Pinboards", openedOn);
    EXPECT_TRUE(window->GetPinboardCtrl()->GetDragToScroll()) << "the board on screen drags at once";
    EXPECT_TRUE(manager->GetBoolSetting(wxT("Pinboard/DragToScroll"), false));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(width, document->GetBoard().GetVisualProperties().m_shapeSize.x);

    ASSERT_TRUE(document->OnSaveDocument(path));
    ASSERT_TRUE(window->CloseCurrentDocument());
    document = window->OpenPinboardFile(path, false);
    ASSERT_TRUE(document);
    EXPECT_EQ(width, document->GetBoard().GetVisualProperties().m_shapeSize.x) << "the look is kept in the file";
    EXPECT_TRUE(window->CloseCurrentDocument());

    // The next scenarios find plain drags selecting again.
    manager->WriteBool(wxT("Pinboard/DragToScroll"), false);
    window->GetPinboardCtrl()->SetDragToScroll(false);
}
