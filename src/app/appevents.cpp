// What the application object does on its own events (the writing timer's end, idle time, the editor
// commands' menu), tool navigation, the setup wizard, and re-applying appearance after the
// preferences changed.
#include "app/quillmereapp.h"

#include "toolhost/accessors.h"
#include "app/appeditorcommands.h"
#include "app/appmanagers.h"
#include "toolhost/toolhost.h"
#include "toolhost/toolhooks.h"
#include "toolhost/windowhelpers.h"
#include "controls/countdowntimer.h"
#include "dialogs/commandeditordialog.h"
#include "dialogs/commandeditorpanel.h"
#include "foundation/files/fileops.h"
#include "foundation/ui/windowlookup.h"
#include "images/imagecache.h"
#include "platform/tooltipswitch.h"
#include "projects/projectmanager.h"

#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace
{
// The version the setup wizard records as run.
const long kAppEventsSetupWizardVersion = 243;
}

// EVT_MENU_RANGE includes both ends, so 4683 and 4684 both reach OnIgnoredCommand.
wxBEGIN_EVENT_TABLE(qmQuillmereApp, VeltraneApp)
    EVT_COUNTDOWN_FINISHED(wxID_ANY, qmQuillmereApp::OnCountdownTimerFinished)
    EVT_IDLE(qmQuillmereApp::OnIdle)
    EVT_MENU_RANGE(qmEDITOR_COMMAND_FIRST_MENU_ID, qmEDITOR_COMMAND_LAST_MENU_ID, qmQuillmereApp::OnEditorCommand)
    EVT_MENU_RANGE(4683, 4684, qmQuillmereApp::OnIgnoredCommand)
    EVT_HTML_LINK_CLICKED(wxID_ANY, qmQuillmereApp::HandleHelpLink)
wxEND_EVENT_TABLE()

void qmQuillmereApp::OnCountdownTimerFinished(wxCountdownEvent& event)
{
    // Only deliveries addressed to the application as a listener of its own timer are its business.
    if (!m_countdownTimer || event.GetListener() != this)
    {
        // Left unhandled, the event goes on to whichever other handler is waiting for it.
        event.Skip();
        return;
    }
    // The bell rings for each delivery that gets this far, even while the timer dialog is already
    // open; only a second dialog is held back.
    wxBell();
    qmToolHost& tools = GetToolHost();
    if (!tools.IsTimerDialogOpen())
        tools.ShowTimerFinished(GetTopWindow());
}

void qmQuillmereApp::OnIdle(wxIdleEvent& event)
{
    GetToolHost().CheckScrapbookAutoSave();
    qmGetToolWindowHooks().SaveDesktopIfDue(wxGetLocalTime());
    if (m_raiseMainWindowAtIdle)
    {
        // The flag is cleared only after a real raise. While there is no main frame window yet, it
        // stays set and the next idle event tries again.
        if (wxFrame* main = qmMainFrameWindow(GetMainFrame()))
        {
            main->Raise();
            m_raiseMainWindowAtIdle = false;
        }
    }
    // Without this the event would count as handled here, and idle handlers further along would
    // not see it.
    event.Skip();
}

void qmQuillmereApp::OnEditorCommand(wxCommandEvent& event)
{
    m_editorCommands->OnMenuCommand(event);
}

// The empty body is the point: because it does not skip the event, the command counts as handled
// and goes no further.
void qmQuillmereApp::OnIgnoredCommand(wxCommandEvent&)
{
}

void qmQuillmereApp::SetWakeUpMode(int mode)
{
    // Stored before the frame check, so a mode chosen while there is no main window is still
    // remembered, though no interval is set then.
    m_wakeUpMode = mode;
    if (!GetMainFrame())
        return;
    // Mode 1 gives an interval of 2000 and mode 2 the shorter 100. A mode outside 0 to 2 is stored
    // all the same but leaves the current interval running.
    switch (mode)
    {
    case 0: GetToolHost().SetWakeUpInterval(0); break;
    case 1: GetToolHost().SetWakeUpInterval(2000); break;
    case 2: GetToolHost().SetWakeUpInterval(100); break;
    default: break;
    }
}

// Every path returns true, so the result does not tell a caller whether the wizard ran, was
// abandoned or was missing.
bool qmQuillmereApp::RunSetupWizard(wxWindow* parent)
{
    pmProjectManager* manager = Manager();
    if (!m_setupWizardRunner || !manager)
        return true;
    if (m_setupWizardRunner(parent))
    {
        manager->WriteLong(wxT("General/SetupWizardRunLastVersion"), kAppEventsSetupWizardVersion);
        return true;
    }
    // Zero stands for a version never recorded. With 243 stored by an earlier run or an earlier
    // "No", abandoning the wizard asks nothing and changes nothing.
    if (manager->GetLongSetting(wxT("General/SetupWizardRunLastVersion"), 0) != 0)
        return true;
    const int answer = qmMessageBox(_("Do you want to run the Setup Wizard next time Quillmere starts?"),
                                    _("Quillmere Setup Wizard"), wxYES_NO | wxICON_QUESTION, parent);
    // "No" stores the same number as a completed run, so the two cannot be told apart later. After
    // "Yes" the setting stays 0, and abandoning the wizard again brings the question back.
    if (answer == wxNO)
        manager->WriteLong(wxT("General/SetupWizardRunLastVersion"), kAppEventsSetupWizardVersion);
    return true;
}

void qmQuillmereApp::ApplyToolTipSetting()
{
    const bool show = UseToolTips();
    // Every tip already given to a window or a toolbar tool, not only those of windows made from now on.
    qmShowToolTips(show);
    // These setters act on the classes, not on one window, so they work with none of the dialogs
    // open.
    wxCommandEditorDialog::SetShowToolTips(show);
    wxCommandEditorPanel::SetShowToolTips(show);
    wxCommandEditorTypeDialog::SetShowToolTips(show);
}

bool qmQuillmereApp::ApplyVisualProperties()
{
    if (!m_settings)
        return true;
    // Held by reference: the checks and loads below change the settings' own properties, not a
    // copy.
    qmPlotweaveVisualProperties& properties = m_settings->GetPlotweaveVisualProperties();
    properties.CheckBackgroundFile();
    properties.LoadBackgroundImage(true);
    properties.LoadCardBackgroundImage(true);
    properties.LoadBackgroundFromBlock(true);
    properties.LoadCardBackgroundFromBlock(true);
    return true;
}

void qmQuillmereApp::RefreshToolAppearance()
{
    GetToolHost().ApplyEditorSettings();
}

void qmQuillmereApp::ApplyJournalFonts()
{
    GetToolHost().ApplyJournalFont();
}

void qmQuillmereApp::ApplyNotebookFonts()
{
    GetToolHost().ApplyNotebookFont();
}

void qmQuillmereApp::ClearAllFileHistories()
{
    // This walks the live registry itself, so nothing called in the loop may add or remove a
    // history.
    for (wxFileHistory* history : qmMainWindowHistories::GetAll())
        wxClearFileHistory(history);
    qmToolHost& tools = GetToolHost();
    tools.ClearToolHistories();
    pmProjectManager* manager = Manager();
    // The scrapbook's manager keeps its emptied list on disk at once.
    if (manager && !tools.IsOutlinerOnly())
        manager->ClearFileHistory();
}

void qmQuillmereApp::ClearHomeRecentFiles()
{
    GetToolHost().ClearHomeRecentFiles();
}

void qmQuillmereApp::ClearFavourites()
{
    GetToolHost().ClearFavourites();
}

void qmQuillmereApp::ClearImageCache()
{
    // The cache may not exist, in which case there is nothing to empty.
    if (m_imageCache)
        m_imageCache->ClearAll();
}

bool qmQuillmereApp::IsModalDialogShown() const
{
    return wxIsModalDialogShown();
}
