// A writer sets the desktop's preferences: confirmed without a change they leave the desktop as it is;
// from the desktop's own "Desktop Preferences" the dialog opens on the "Desktop" page, a new background
// colour, a wider desktop and the close-button option are confirmed, the desktop on screen follows at
// once and "Desktop.db" keeps the look for the next start.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "controls/colourswatch.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopinstall.h"
#include "desktop/desktopshapes.h"
#include "desktop/toolsdb.h"
#include "desktop/toolsettings.h"
#include "mainwindow/mainframe.h"
#include "preferences/preferencesdialog.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>

namespace
{
// The tool list's chosen entry is among its rows on screen, as the description below it is that tool's.
void ExpectChosenToolInSight(wxDialog& dialog)
{
    // A failed ASSERT here leaves only this helper, not the handler that called it, so the handler
    // still goes on to click OK and the modal dialog can end.
    auto* settings = wxDynamicCast(&dialog, qmSettingsDialog);
    ASSERT_TRUE(settings);
    auto* page = wxDynamicCast(settings->GetBookCtrl()->GetCurrentPage(), qmToolSettings);
    ASSERT_TRUE(page);
    wxListBox* list = page->GetToolList();
    ASSERT_GT(list->GetCount(), 0u);
    const int chosen = list->GetSelection();
    ASSERT_NE(wxNOT_FOUND, chosen) << "an entry is chosen, whose description shows";
    // The rows in sight run from the top row for one page: with top row 4 and 10 rows a page,
    // entries 4 to 13 pass and 14 fails.
    EXPECT_GE(chosen, list->GetTopItem()) << "the chosen entry is not above the list's top row";
    EXPECT_LT(chosen, list->GetTopItem() + list->GetCountPerPage());
}
} // namespace

TEST_F(WriterFirstHour, SetsTheDesktopPreferencesAndTheDesktopKeepsThem)
{
    ASSERT_TRUE(qmProgramCommand(3500));
    qmDesktopCtrl* desktop = qmGetDesktopCtrl();
    ASSERT_NE(nullptr, desktop) << "the home page shows the desktop";
    qmToolsDB* db = qmDesktopToolsDB();
    // The test changes and saves through this database but measures the control on screen, so both
    // must work on the same one.
    ASSERT_EQ(db, desktop->GetToolsDB());
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(manager);
    // A reference into the live board, so the later checks read what the dialog wrote; the old
    // colour beside it is a copy, kept for the restore.
    wxPinboardVisualProperties& look = db->GetBoard().GetVisualProperties();
    const wxColour oldColour = look.m_backgroundColour;
    const int oldWidth = settings->m_minDesktopWidth;
    // The new values must differ from the present ones or the second round would prove nothing: a
    // desktop already at (40, 90, 60) gets (41, 90, 60), and a width of 1400 becomes 1410.
    const wxColour colour(oldColour == wxColour(40, 90, 60) ? wxColour(41, 90, 60) : wxColour(40, 90, 60));
    const int width = oldWidth == 1400 ? 1410 : 1400;
    const bool closeShown = manager->GetBoolSetting(wxT("General/ShowDesktopCloseButton"), false);
    // Pending changes are written first and the flag is then cleared, so a set flag after the
    // first round can only come from confirming the dialog.
    ASSERT_TRUE(db->SaveIfModified());
    db->GetBoard().SetModified(false);

    // Confirmed without a change, the page leaves the desktop as it is.
    {
        qmDialogAnswerer answers;
        // The handler is in place before the command runs, because the command returns only once
        // the modal dialog has been closed from inside it.
        qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(dialog->SelectPage(_("Desktop")));
            // The list's top row and page size mean something only after the newly selected page
            // has been laid out.
            qmSettleWindows();
            ExpectChosenToolInSight(shown);
            qmClickWindow(dialog->FindWindow(wxID_OK));
            qmSettleWindows();
        });
        EXPECT_TRUE(qmProgramCommand(4602));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    // Comparing colours alone would miss a page that writes equal values back; the flag shows that
    // too.
    EXPECT_FALSE(db->GetBoard().IsModified());
    EXPECT_EQ(oldColour, look.m_backgroundColour);

    wxString openedOn;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&openedOn, colour, width, closeShown](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
            ASSERT_TRUE(dialog);
            wxBookCtrlBase* book = dialog->GetBookCtrl();
            // Read before anything selects a page, so it records where the command itself opened
            // the dialog. It stays empty if the handler never runs, and the check after the dialog
            // then fails.
            openedOn = book->GetPageText(book->GetSelection());
            auto* page = wxDynamicCast(book->GetCurrentPage(), qmToolSettings);
            ASSERT_TRUE(page);
            EXPECT_GT(page->GetToolList()->GetCount(), 0u) << "the desktop's tools are listed";
            ExpectChosenToolInSight(shown);
            auto* swatch = wxDynamicCast(page->FindWindow(qmToolSettings::ID_BACKGROUND_SWATCH), wxColourSwatch);
            ASSERT_TRUE(swatch);
            swatch->SetColour(colour);
            auto* minimum = wxDynamicCast(page->FindWindow(qmToolSettings::ID_MIN_WIDTH), wxSpinCtrl);
            ASSERT_TRUE(minimum);
            minimum->SetValue(width);
            auto* closeButton = wxDynamicCast(page->FindWindow(qmToolSettings::ID_SHOW_CLOSE_BUTTON), wxCheckBox);
            ASSERT_TRUE(closeButton);
            EXPECT_EQ(closeShown, closeButton->GetValue());
            // wxCheckBox::SetValue sends no event, so the new state counts only if the page reads
            // the box itself. Inverting the stored value makes a change from either start.
            closeButton->SetValue(!closeShown);
            qmClickWindow(dialog->FindWindow(wxID_OK));
            qmSettleWindows();
        });
        // The desktop's own "Desktop Preferences" command.
        wxCommandEvent preferences(wxEVT_MENU, qmID_DESKTOP_PREFERENCES);
        desktop->GetEventHandler()->ProcessEvent(preferences);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ("Desktop", openedOn);
    EXPECT_EQ(colour, look.m_backgroundColour) << "the desktop on screen takes the colour at once";
    EXPECT_EQ(width, settings->m_minDesktopWidth);
    // wxWindow reports the larger of its virtual and client sizes, so this equality also needs a
    // desktop window no wider than the chosen width.
    EXPECT_EQ(width, desktop->GetVirtualSize().x);
    EXPECT_EQ(!closeShown, manager->GetBoolSetting(wxT("General/ShowDesktopCloseButton"), false));
    EXPECT_TRUE(db->GetBoard().IsModified());

    // Saved as the program saves the desktop, and read as the next start reads it.
    ASSERT_TRUE(db->SaveIfModified());
    {
        // A second database knows only what the file holds, whereas the live one would show the
        // new colour even if nothing had been written.
        qmToolsDB next;
        ASSERT_TRUE(next.LoadFile(db->GetFilename()));
        EXPECT_EQ(colour, next.GetBoard().GetVisualProperties().m_backgroundColour);
        EXPECT_EQ(db->GetToolCount(), next.GetToolCount());
    }

    // The next scenarios find the desktop as it was.
    look.m_backgroundColour = oldColour;
    settings->m_minDesktopWidth = oldWidth;
    // Putting the old number back in the settings does not resize the control; this call applies
    // it.
    desktop->SetVirtualSizeFromSettings();
    manager->WriteBool(wxT("General/ShowDesktopCloseButton"), closeShown);
    // The colour was put back through the reference, past the board's flag, so the flag is set by
    // hand for the save to write the old look over the new one.
    db->GetBoard().SetModified(true);
    EXPECT_TRUE(db->SaveIfModified());
}

TEST_F(WriterFirstHour, AResetOfTheDesktopHoldsThroughACancelOfThePreferences)
{
    ASSERT_TRUE(qmProgramCommand(3500));
    ASSERT_NE(nullptr, qmGetDesktopCtrl());
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    // All three differ from what the reset must give (600, 280 and a shown clock), so a reset that
    // does nothing, or that Cancel undoes, fails below.
    settings->m_minDesktopWidth = 900;
    settings->m_minDesktopHeight = 400;
    settings->m_showDesktopClock = false;

    // Desktop Preferences > "Reset Desktop to Original Settings" > Yes, then Cancel.
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("Desktop")));
        qmSettleWindows();
        qmClickWindow(dialog->FindWindow(qmToolSettings::ID_RESET_DESKTOP));
        qmSettleWindows();
        qmClickWindow(dialog->FindWindow(wxID_CANCEL));
        qmSettleWindows();
    });
    // Answers are used in the order the dialogs appear: the handler above takes Preferences, and
    // this one takes the question its reset button raises.
    answers.Answer(wxID_YES); // "Reset the desktop?"
    EXPECT_TRUE(qmProgramCommand(4602));
    // An ASSERT, because the next line reads the second entry, which exists only if the question
    // was shown.
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ(_("Reset Desktop"), answers.GetShown()[1].title);
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    EXPECT_EQ(600, settings->m_minDesktopWidth);
    EXPECT_EQ(280, settings->m_minDesktopHeight);
    EXPECT_TRUE(settings->m_showDesktopClock);
    // The setting alone is not enough: the clock must also be back on the board as a shape.
    EXPECT_NE(nullptr, qmDesktopToolsDB()->FindClockShape());
}

TEST_F(WriterFirstHour, AToolThatCannotRunSaysSoFromTheToolsMenu)
{
    ASSERT_TRUE(qmProgramCommand(3500));
    qmToolsDB* db = qmDesktopToolsDB();
    ASSERT_NE(nullptr, db);
    auto* ghost = new qmTool;
    ghost->m_title = wxT("Ghost");
    // Nothing is written at this path, so the tool has a location but no file to run.
    ghost->m_location = qmProgramHomeDir().File(wxT("nothing here.xyz"));
    ghost->AssignNewId();
    // Read after AssignNewId, since this number is both the menu item's id and the command sent
    // below.
    const int id = ghost->m_commandId;
    db->AddTool(ghost);
    db->RebuildToolsMenu();

    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    wxMenu* tools = menus->GetMenu(menus->FindMenu(_("&Tools")));
    ASSERT_NE(nullptr, tools->FindItem(id)) << "Tools lists the writer's tool";
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        // The command counts as handled even though the tool cannot run; the failure is told only
        // by the message box.
        EXPECT_TRUE(qmProgramCommand(id));
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ(_("Tool Problem"), answers.GetShown()[0].title);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    db->DeleteTool(db->FindToolByTitle(wxT("Ghost")));
    // The menu is built from the database on request, so without this second rebuild it would
    // still list the deleted tool.
    db->RebuildToolsMenu();
}
