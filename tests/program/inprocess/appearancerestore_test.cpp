// Preferences > Appearance > "Restore Original Settings": what it shows reaches the windows only at OK,
// at once and with a background picture the program ships; Cancel leaves every window as it was.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "controls/editorcontainer.h"
#include "mainwindow/mainframe.h"
#include "preferences/appearancepage.h"
#include "preferences/preferencesdialog.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/spinctrl.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
const int kAppearancePreferencesCommand = 4602;

void AppearanceCollectContainers(wxWindow* window, std::vector<wxEditorContainerWindow*>& found)
{
    if (auto* container = wxDynamicCast(window, wxEditorContainerWindow))
        found.push_back(container);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            AppearanceCollectContainers(child, found);
}

// The width every editor pane of the main window is limited to now.
std::vector<int> AppearancePaneWidths()
{
    std::vector<wxEditorContainerWindow*> containers;
    AppearanceCollectContainers(&qmProgramMainFrame(), containers);
    std::vector<int> widths;
    for (wxEditorContainerWindow* container : containers)
        widths.push_back(container->GetMaxPageWidth());
    return widths;
}

// In the preferences opened from the View menu, on the Appearance page: the other windows' limit typed as
// the writer types it, "Restore Original Settings" clicked, then the dialog left with the button.
void AppearanceTypeRestoreAndLeave(qmDialogAnswerer& answers, const wxString& typedWidth, int button,
                                   int* shownAfterRestore)
{
    qmAnswerWithRealEvents(answers, [typedWidth, button, shownAfterRestore](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("Appearance")));
        qmSettleWindows();
        auto* spin = wxDynamicCast(dialog->FindWindow(qmGlobalAppearanceSettingsPage::ID_MAX_EDITOR_WIDTH), wxSpinCtrl);
        ASSERT_TRUE(spin);
        if (!typedWidth.empty())
        {
            // Into the digits, clear of the field's padding and of the spin's buttons; the point is worked out
            // on screen, as the pointer goes there.
            qmProgramWaitUntil([spin] { return spin->IsShownOnScreen(); });
            const wxRect onScreen = spin->GetScreenRect();
            qmClickWindow(spin, spin->ScreenToClient(wxPoint(onScreen.x + 24, onScreen.y + onScreen.height / 2)));
            ASSERT_EQ(spin, wxWindow::FindFocus());
            qmPressKey('A', wxMOD_CONTROL);
            qmTypeText(typedWidth);
            qmSettleWindows();
            EXPECT_EQ(typedWidth, spin->GetTextValue());
        }
        qmClickWindow(dialog->FindWindow(qmGlobalAppearanceSettingsPage::ID_RESTORE_ORIGINAL_SETTINGS));
        qmSettleWindows();
        if (shownAfterRestore)
            *shownAfterRestore = spin->GetValue();
        qmClickWindow(dialog->FindWindow(button));
        qmSettleWindows();
    });
}
} // namespace

TEST_F(WriterFirstHour, RestoreThenCancelLeavesTheWindowsAsTheyWere)
{
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->m_restrictEditorWidth);
    const int width = settings->m_maxEditorWidth;
    const std::vector<int> widths = AppearancePaneWidths();
    ASSERT_FALSE(widths.empty());
    wxConfigBase* store = pmProjectManager::GetProjectManager()->GetConfig();
    const wxString journalFont = store->Read(wxT("Aesthetics/JournalFont"), wxT("none"));

    int shown = 0;
    {
        qmDialogAnswerer answers;
        AppearanceTypeRestoreAndLeave(answers, wxT("300"), wxID_CANCEL, &shown);
        EXPECT_TRUE(qmProgramCommand(kAppearancePreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(500, shown) << "the restore shows the built-in width";
    EXPECT_EQ(width, settings->m_maxEditorWidth);
    EXPECT_EQ(widths, AppearancePaneWidths()) << "the panes took a width the writer cancelled";
    EXPECT_EQ(journalFont, store->Read(wxT("Aesthetics/JournalFont"), wxT("none")));
}

TEST_F(WriterFirstHour, RestoreThenOkShowsTheShippedBackgroundAtOnce)
{
    qmQuillmereApp& app = qmProgramApp();
    qmSettings* settings = app.GetSettings();
    ASSERT_TRUE(settings);
    qmSettings before;
    before = *settings;
    // The writer's own picture, a small red one, on screen behind every editor pane.
    wxImage red(8, 8);
    red.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
    const wxString own = qmProgramHomeDir().File(wxT("OwnBackground.png"));
    ASSERT_TRUE(red.SaveFile(own, wxBITMAP_TYPE_PNG));
    settings->m_editorBackgroundStyle = wxT("Bitmap");
    settings->m_editorBackgroundBitmapFile = own;
    settings->m_editorBackgroundBitmap = wxBitmap(red);
    qmProgramMainFrame().ApplyEditorSettings();
    ASSERT_EQ(wxSize(8, 8), app.GetEditorBackgroundBitmap().GetSize());

    {
        qmDialogAnswerer answers;
        AppearanceTypeRestoreAndLeave(answers, wxString(), wxID_OK, nullptr);
        EXPECT_TRUE(qmProgramCommand(kAppearancePreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_TRUE(wxFileExists(settings->m_editorBackgroundBitmapFile))
        << settings->m_editorBackgroundBitmapFile << " is not a picture the program ships";
    EXPECT_EQ(settings->GetBackgroundsDir(), wxPathOnly(settings->m_editorBackgroundBitmapFile));
    const wxBitmap& onScreen = app.GetEditorBackgroundBitmap();
    ASSERT_TRUE(onScreen.IsOk()) << "no picture behind the panes after the restore";
    EXPECT_EQ(wxImage(settings->m_editorBackgroundBitmapFile).GetSize(), onScreen.GetSize())
        << "the writer's old picture stayed on screen";

    *settings = before;
    qmProgramMainFrame().ApplyEditorSettings();
}
