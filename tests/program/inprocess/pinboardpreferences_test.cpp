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
#include "toolhost/pinboardvisualproperties.h"
#include "toolhost/plotweavevisualproperties.h"
#include "toolhost/settings.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/image.h>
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

// Every picture a default look names (the pinboard's background and note pictures, the outliner's sheet
// and card pictures, and the pictures that stand in for missing ones) is shipped in the program's
// Backgrounds folder and reads as a picture: a board set to its default picture shows it.
TEST_F(WriterFirstHour, EveryPictureADefaultLookNamesIsShipped)
{
    qmSettings settings;
    settings.Init();
    const wxString backgrounds = settings.GetBackgroundsDir();
    wxPinboardVisualProperties board;
    board.m_backgroundFilename = backgrounds + wxT("/missing board picture.jpg");
    board.m_shapeBackgroundFilename = backgrounds + wxT("/missing note picture.jpg");
    board.ReplaceMissingPictureFiles(backgrounds);
    qmPlotweaveVisualProperties outline;
    outline.SetDefaults();
    const wxString named[] = {
        settings.GetPinboardVisualProperties().m_backgroundFilename,
        settings.GetPinboardVisualProperties().m_shapeBackgroundFilename,
        settings.GetPinboardVisualProperties().m_logoFilename,
        settings.GetDefaultEditorBackgroundFile(),
        board.m_backgroundFilename,
        board.m_shapeBackgroundFilename,
        outline.m_backgroundFilename,
        outline.m_cardBackgroundFilename,
        qmPlotweaveVisualProperties::GetDefaultBackgroundFile(),
        qmPlotweaveVisualProperties::GetDefaultCardBackgroundFile(),
    };
    int checked = 0;
    for (const wxString& path : named)
    {
        if (path.empty())
            continue;
        ++checked;
        EXPECT_TRUE(path.StartsWith(backgrounds + wxT("/"))) << path << " lies outside the Backgrounds folder";
        const wxString shipped = wxString(QM_STAGE_DIR) + wxT("/Backgrounds/") + wxFileName(path).GetFullName();
        ASSERT_TRUE(wxFileExists(shipped)) << path << " names a picture the program does not ship";
        wxImage image;
        wxLogNull quiet;
        EXPECT_TRUE(image.LoadFile(shipped)) << shipped << " is no picture";
    }
    EXPECT_GE(checked, 4);
}

namespace
{
// Preferences opened from the pinboard's own command, Appearance, style "Bitmap" chosen in the choice as
// a pick does, OK; the messages shown on the way are in answers, each answered with OK.
void PinboardPreferencesChooseBitmapStyle(qmPinboardWindow* window, qmDialogAnswerer& answers)
{
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        auto* page = wxDynamicCast(dialog->GetBookCtrl()->GetCurrentPage(), qmPinboardSettingsPage);
        ASSERT_TRUE(page);
        page->GetNotebook()->SetSelection(1);
        qmSettleWindows();
        auto* style = wxDynamicCast(
            page->GetAppearancePage()->FindWindow(qmPinboardAppearanceSettingsPage::ID_BACKGROUND_STYLE), wxChoice);
        ASSERT_TRUE(style);
        style->SetSelection(1);
        wxCommandEvent picked(wxEVT_CHOICE, style->GetId());
        picked.SetEventObject(style);
        picked.SetInt(1);
        picked.SetString(style->GetString(1));
        style->GetEventHandler()->ProcessEvent(picked);
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
    answers.Answer(wxID_OK); // a message the OK may bring
    wxCommandEvent preferences(wxEVT_MENU, qmID_PINBOARD_PREFERENCES);
    window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(preferences);
    qmSettleWindows();
}
} // namespace

// Preferences > Pinboards > Appearance, style Bitmap, OK on a board of the default look: the board shows
// the default picture. The same on a board whose picture file is gone: the writer is told which picture
// could not be read, and the board shows its colour.
TEST_F(WriterFirstHour, ABitmapBackgroundChosenInPreferencesShowsItsPictureOrSaysWhyNot)
{
    auto* window = wxDynamicCast(qmProgramMainFrame().GetPinboardWindow(), qmPinboardWindow);
    ASSERT_TRUE(window);
    ASSERT_TRUE(qmProgramCommand(3510));
    struct Case
    {
        const char* name;
        bool pictureGone;
    };
    for (const Case c : {Case{"default look", false}, Case{"picture gone", true}})
    {
        SCOPED_TRACE(c.name);
        {
            qmDialogAnswerer answers;
            answers.SetFallback(wxID_NO);
            ASSERT_TRUE(window->CloseCurrentDocument());
        }
        const wxString path = qmProgramHomeDir().File(wxString::FromUTF8(c.name) + wxT(".qmp"));
        qmPinboardDocument* document = window->OpenPinboardFile(path, true);
        ASSERT_TRUE(document);
        wxPinboardVisualProperties& look = document->GetBoard().GetVisualProperties();
        look.m_backgroundStyle = wxT("Colour");
        if (c.pictureGone)
            look.m_backgroundFilename = qmProgramHomeDir().File(wxT("Backgrounds gone/canvas.jpg"));
        else
            ASSERT_TRUE(wxFileExists(look.m_backgroundFilename)) << look.m_backgroundFilename;
        const wxString picture = look.m_backgroundFilename;

        qmDialogAnswerer answers;
        PinboardPreferencesChooseBitmapStyle(window, answers);
        const wxPinboardVisualProperties& shown = document->GetBoard().GetVisualProperties();
        if (c.pictureGone)
        {
            ASSERT_EQ(2u, answers.GetShownCount()) << "no word about the picture that could not be read";
            EXPECT_TRUE(answers.GetShown()[1].message.Contains(picture)) << answers.GetShown()[1].message;
            EXPECT_EQ(wxT("Colour"), shown.m_backgroundStyle);
        }
        else
        {
            EXPECT_EQ(1u, answers.GetShownCount());
            EXPECT_EQ(wxT("Bitmap"), shown.m_backgroundStyle);
            EXPECT_TRUE(shown.m_backgroundBitmap.IsOk()) << "the board shows no picture";
        }
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(window->CloseCurrentDocument());
    }
}
