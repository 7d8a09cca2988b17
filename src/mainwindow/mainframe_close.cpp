// Closing a main window: the layout is recorded, every tool's document is closed (the writer may refuse
// and keep the window), the primary window closes the other windows and the projects first, and no
// writer's words are lost when the desktop ends the session and the close cannot be refused.
#include "mainwindow/mainframe.h"
#include "foundation/files/fileops.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "dialogs/htmlhelptips.h"
#include "toolhost/toolhooks.h"
#include "projects/projectmanager.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
wxString PaneNamesOfCaptions(const wxArrayString& captions)
{
    wxString names;
    for (const wxString& caption : captions)
    {
        if (!names.empty())
            names << wxT(",");
        names << qmPaneNameForCaption(caption);
    }
    return names;
}

// A free name in the user data folder for a copy of a document that could not be saved where it belongs.
wxString CloseRecoveryPath(const wxString& title)
{
    wxString base = qmShownFileName(title);
    if (base.empty())
        base = wxT("Untitled");
    const wxString folder = GetUserDataDir();
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString stamp = wxDateTime::Now().Format(wxT("%Y%m%d-%H%M%S"));
    wxString path = wxFileName(folder, base + wxT(" (recovered ") + stamp + wxT(").pvk")).GetFullPath();
    for (int number = 2; wxFileExists(path); ++number)
        path = wxFileName(folder, wxString::Format(wxT("%s (recovered %s-%d).pvk"), base, stamp, number)).GetFullPath();
    return path;
}
} // namespace

bool qmMainFrame::CloseOutlineDocument(bool canVeto)
{
    wxView* view = GetOutlineView();
    wxDocument* document = view ? view->GetDocument() : nullptr;
    if (!document)
        return true;
    if (canVeto)
    {
        if (!document->Close())
            return false;
    }
    else if (document->IsModified())
    {
        // The session is ending: nothing may ask, and nothing may be thrown away unsaved.
        // Save() of a document never saved would ask for a name.
        const bool saved =
            !document->GetFilename().empty() && document->GetDocumentSaved() && document->Save();
        if (!saved)
        {
            const wxString recovery = CloseRecoveryPath(document->GetUserReadableName());
            if (document->OnSaveDocument(recovery))
                wxLogWarning(_("Your unsaved outline was written to '%s'."), recovery);
            else
            {
                wxLogError(_("Your unsaved outline could not be written to '%s'."), recovery);
                return true;
            }
        }
    }
    document->Modify(false);
    document->DeleteAllViews();
    return true;
}

void qmMainFrame::RecordWindowLayout()
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (!settings)
        return;
    settings->m_frameStatus = IsMaximized() ? 3 : IsIconized() ? 2 : 1;
    wxString perspective;
    wxArrayString projectArea, editorsArea, plotweaveArea;
    if (!qmGetToolWindowHooks().GetOutlinerLayout(this, perspective, projectArea, editorsArea, plotweaveArea))
        return;
    settings->m_perspective = perspective;
    settings->m_projectAreaTabs = PaneNamesOfCaptions(projectArea);
    settings->m_editorsAreaTabs = PaneNamesOfCaptions(editorsArea);
    settings->m_plotweaveAreaTabs = PaneNamesOfCaptions(plotweaveArea);
}

void qmMainFrame::OnCloseWindow(wxCloseEvent& event)
{
    const bool canVeto = event.CanVeto();
    // A refusal keeps the window when the close may be refused; a forced close goes on.
    const auto refused = [&event, canVeto]() {
        if (!canVeto)
            return false;
        event.Veto();
        return true;
    };
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();

    // Full-screen geometry is not the window's normal place.
    if (manager && !IsIconized() && !IsMaximized() && !IsFullScreen())
        manager->SetMainWindowRect(GetRect());

    if (m_primaryFrame && settings)
    {
        if (m_homeWindow)
        {
            if (wxConfigBase* store = manager ? manager->GetConfig() : nullptr)
                hooks.SaveHomeState(m_homeWindow, *store);
            settings->m_showOrganizer = hooks.IsOrganizerShown(m_homeWindow);
            if (settings->m_showOrganizer)
                settings->m_organizerWidth = hooks.GetOrganizerWidth(m_homeWindow);
        }
        if (m_bookshelfWindow && m_bookshelfWindow->IsShown())
            settings->m_helpWindowWidth = m_bookshelfWindow->GetSize().x;
    }

    if (m_primaryFrame)
    {
        std::vector<qmMainFrame*> others;
        for (wxObject* object : sm_mainFrames)
            if (object != this)
                others.push_back(static_cast<qmMainFrame*>(object));
        for (qmMainFrame* other : others)
            if (sm_mainFrames.Find(other) && !other->IsBeingDeleted() && !other->Close(false) && refused())
                return;
        // The scrapbooks open now are the ones the next start reopens.
        if (manager)
            manager->RememberOpenProjects();
        if (manager && !manager->CloseAllProjects() && refused())
            return;
    }
    Update();

    if (m_primaryFrame)
        for (wxWindow* tool : {m_pinboardContainer, m_journalContainer, m_notebookContainer})
            if (tool && !hooks.CloseToolDocuments(tool, !canVeto) && refused())
                return;
    if (!CloseOutlineDocument(canVeto) && refused())
        return;

    CloseFindReplaceDialog();
    // Its place and size reach the settings only when it is closed: the next start opens it there.
    CloseGlobalSearch();
    if (m_primaryFrame)
    {
        for (wxWindow* book : {m_journalContainer, m_notebookContainer})
            if (wxDocManager* books = book ? hooks.GetToolDocManager(book) : nullptr)
                books->Clear(true);
        wxDismissCurrentHelpTip();
    }
    if (IsFullScreen())
        ShowFullScreen(false, wxFULLSCREEN_ALL);
    Hide();

    wxConfigBase* config = manager ? manager->GetConfig() : nullptr;
    if (m_primaryFrame && settings && settings->m_saveFileHistories && config)
    {
        config->SetPath(wxT("FileHistory/"));
        m_fileHistory.Save(*config);
        config->SetPath(wxT("/"));
    }
    RecordWindowLayout();
    if (m_primaryFrame)
    {
        // The framework's close records the open projects again, when they are closed already: the list
        // taken above is the one the next start reopens.
        const wxArrayString openProjects = manager ? manager->GetRememberedProjects() : wxArrayString();
        m_frameEventHandler.CloseFrame();
        if (manager)
            manager->SetRememberedProjects(openProjects);
        m_wakeUpTimer.Stop();
    }
    Destroy();
    // The program ends with its primary window, whoever closed it: with the task-bar icon on, the hidden
    // window that carries the icon's menu would otherwise keep it running, icon and all.
    if (m_primaryFrame && wxTheApp)
        wxTheApp->ExitMainLoop();
}
