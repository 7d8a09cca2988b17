/*
 * Plugs the desktop into the main program through a set of tool window hooks and owns the tools
 * database behind it. A hook call that carries a home window is narrowed to the home window class,
 * and from there to its desktop control or organizer; when that yields nothing, the call goes to
 * the base hooks instead. The database is made and loaded at the first request after installation,
 * and the menu, the home page and the running of tools share it. Installation has to come first,
 * since until then requests are answered with whatever database is registered globally.
 * Uninstalling saves and destroys the database, so pointers to it must not be kept beyond that.
 */
#include "desktop/desktopinstall.h"

#include "desktop/desktopctrl.h"
#include "desktop/desktopwindow.h"
#include "desktop/home/bookshelfinstall.h"
#include "desktop/home/explorer.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "desktop/home/webbrowser.h"
#include "desktop/tool.h"
#include "desktop/toolsdb.h"
#include "desktop/toolsettings.h"
#include "desktop/toolsmenu.h"
#include "foundation/kindcast.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolwindows.h"

#include <wx/frame.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
qmHomeWindow* DesktopInstallHomeOf(wxWindow* window)
{
    return qmDynamicCast<qmHomeWindow>(window);
}

// Null passes straight through: a window that is no home window gives no desktop, and the hooks
// below take that as the sign to call their base version.
qmDesktopCtrl* DesktopInstallDesktopOf(wxWindow* homeWindow)
{
    qmHomeWindow* home = DesktopInstallHomeOf(homeWindow);
    return home ? home->GetDesktopCtrl() : nullptr;
}

// Decides whether qmDesktopToolsDB may make a database of its own or only hands back the
// registered one.
bool g_desktopInstalled = false;
// Stays null until the first qmDesktopToolsDB call after installation, so testing it directly
// tells whether a database exists without making one.
std::unique_ptr<qmToolsDB> g_desktopToolsDB;

class DesktopToolWindowHooks : public qmToolWindowHooks
{
public:
    void AppendToolsMenu(qmMainFrame* /*frame*/, wxMenu* toolsMenu) override
    {
        // Without a database the menu is still built, from an empty list of tools.
        if (qmToolsDB* db = qmDesktopToolsDB())
            db->AppendToolsMenu(toolsMenu);
        else
            qmAppendToolsMenuEntries(toolsMenu, std::vector<const qmTool*>());
    }

    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        // Any id but the home window's leaves this null and falls to the base hook. For the home
        // window, the call also makes sure the database is loaded before the window is
        // constructed.
        qmToolsDB* db = toolId == qmID_HOME_WINDOW ? qmDesktopToolsDB() : nullptr;
        if (!db)
            return qmToolWindowHooks::CreateToolPage(frame, toolId, book);
        auto* home = new qmHomeWindow(book, qmID_HOME_WINDOW, wxDefaultPosition, wxSize(1000, 200), 0);
        // The main window keeps the desktop window from here on; UpdateToolBars gets it back
        // through the same interface.
        if (qmMainFrameInterface* main = qmMainFrameAccess(frame))
            main->SetDesktopWindow(home->GetDesktopWindow());
        return home;
    }

    wxExternalControllerBook* GetDesktopBook(wxWindow* homeWindow) override
    {
        qmDesktopCtrl* desktop = DesktopInstallDesktopOf(homeWindow);
        // A desktop whose book has not been created answers null here; the base hook is asked only
        // when there is no desktop at all.
        return desktop ? desktop->GetBook() : qmToolWindowHooks::GetDesktopBook(homeWindow);
    }

    void ShowDesktopBoard(wxWindow* homeWindow) override
    {
        if (qmDesktopCtrl* desktop = DesktopInstallDesktopOf(homeWindow))
            desktop->HideBook();
        else
            qmToolWindowHooks::ShowDesktopBoard(homeWindow);
    }

    bool ShowDesktopPage(wxWindow* homeWindow, int index) override
    {
        qmDesktopCtrl* desktop = DesktopInstallDesktopOf(homeWindow);
        if (!desktop)
            return qmToolWindowHooks::ShowDesktopPage(homeWindow, index);
        // ShowBookPage answers 0 when there is no book, which becomes false here.
        return desktop->ShowBookPage(index) != 0;
    }

    void CreateDesktopBook(wxWindow* homeWindow) override
    {
        if (qmDesktopCtrl* desktop = DesktopInstallDesktopOf(homeWindow))
            desktop->CreateBook();
        else
            qmToolWindowHooks::CreateDesktopBook(homeWindow);
    }

    void DestroyDesktopBook(wxWindow* homeWindow) override
    {
        if (qmDesktopCtrl* desktop = DesktopInstallDesktopOf(homeWindow))
            desktop->DestroyBook();
        else
            qmToolWindowHooks::DestroyDesktopBook(homeWindow);
    }

    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild) override
    {
        qmMainFrameInterface* main = qmMainFrameAccess(frame);
        auto* desktopWindow = main ? qmDynamicCast<qmRichTextDesktopWindow>(main->GetDesktopWindow()) : nullptr;
        if (windows == qmTOOLBAR_WINDOWS_DESKTOP_EDITOR && desktopWindow)
        {
            if (rebuild)
                desktopWindow->RefreshToolBar();
            else
                desktopWindow->ApplyToolBarCustomisation();
        }
        // Runs in every case, also after the desktop's own toolbar has been dealt with above.
        qmToolWindowHooks::UpdateToolBars(frame, windows, descriptionName, rebuild);
    }

    bool IsOrganizerShown(wxWindow* homeWindow) override
    {
        qmHomeWindow* home = DesktopInstallHomeOf(homeWindow);
        return home ? home->IsOrganizerShown() : qmToolWindowHooks::IsOrganizerShown(homeWindow);
    }

    void ToggleOrganizer(wxWindow* homeWindow) override
    {
        if (qmHomeWindow* home = DesktopInstallHomeOf(homeWindow))
            home->ToggleOrganizer();
        else
            qmToolWindowHooks::ToggleOrganizer(homeWindow);
    }

    int GetOrganizerWidth(wxWindow* homeWindow) override
    {
        qmHomeWindow* home = DesktopInstallHomeOf(homeWindow);
        return home ? home->GetOrganizerWidth() : qmToolWindowHooks::GetOrganizerWidth(homeWindow);
    }

    bool OpenHomeDocument(wxWindow* homeWindow) override
    {
        qmHomeWindow* home = DesktopInstallHomeOf(homeWindow);
        return home ? home->OpenDocument() : qmToolWindowHooks::OpenHomeDocument(homeWindow);
    }

    wxString GetHomeFileFilter(wxWindow* homeWindow) override
    {
        qmHomeWindow* home = DesktopInstallHomeOf(homeWindow);
        return home ? home->GetFileFilter() : qmToolWindowHooks::GetHomeFileFilter(homeWindow);
    }

    // What the main window offers: the tools' documents as they open and save, added only while the
    // writer wants every such file among the favourites.
    bool AddToFavourites(wxWindow* homeWindow, const wxString& path) override
    {
        qmHomeWindow* home = DesktopInstallHomeOf(homeWindow);
        if (!home)
            return qmToolWindowHooks::AddToFavourites(homeWindow, path);
        // Added for the writer, not by the writer: a file of no kind the Home page lists (a text file the
        // outliner imported) is left out without a word; the explorer's own Open still says why.
        const int kind = qmDocumentOrganizer::GetFileKind(path);
        // Valid kinds run from 0 to CATEGORY_COUNT - 1; a negative kind or CATEGORY_COUNT itself
        // is turned away.
        if (kind < 0 || kind >= qmDocumentOrganizer::CATEGORY_COUNT)
            return false;
        home->GetOrganizer()->AddFavouriteIfWanted(path, true);
        // True means the path was of a listed kind and was handed to the organizer, not that it
        // was added: that depends on the writer's preference.
        return true;
    }

    // The recent-file lists of the home window are the explorer's remembered folders.
    void ClearHomeRecentFiles(wxWindow* homeWindow) override
    {
        auto* home = qmDynamicCast<qmHomeWindow>(homeWindow);
        // A missing home window and an explorer of another class both end as null here, so either
        // one leads to the base hook.
        if (auto* explorer = home ? qmDynamicCast<qmDocumentExplorer>(home->GetExplorer()) : nullptr)
            explorer->ClearRecentFolders();
        else
            qmToolWindowHooks::ClearHomeRecentFiles(homeWindow);
    }

    void ClearFavourites(wxWindow* homeWindow) override
    {
        if (qmHomeWindow* home = DesktopInstallHomeOf(homeWindow))
            home->GetOrganizer()->ClearFavourites();
        else
            qmToolWindowHooks::ClearFavourites(homeWindow);
    }

    // Takes no home window, so a path can be handed over before one exists.
    void AddPendingFavourite(const wxString& path) override
    {
        qmDocumentOrganizer::AddPendingFile(path);
    }

    void ForgetRecentFile(wxWindow* homeWindow, const wxString& path) override
    {
        if (qmHomeWindow* home = DesktopInstallHomeOf(homeWindow))
            home->GetOrganizer()->ForgetRecentFile(path);
        else
            qmToolWindowHooks::ForgetRecentFile(homeWindow, path);
    }

    void LoadHomeState(wxWindow* homeWindow, wxConfigBase& config) override
    {
        if (qmHomeWindow* home = DesktopInstallHomeOf(homeWindow))
            home->LoadState(config);
        else
            qmToolWindowHooks::LoadHomeState(homeWindow, config);
    }

    void SaveHomeState(wxWindow* homeWindow, wxConfigBase& config) override
    {
        if (qmHomeWindow* home = DesktopInstallHomeOf(homeWindow))
            home->SaveState(config);
        else
            qmToolWindowHooks::SaveHomeState(homeWindow, config);
    }

    void SaveDesktopIfDue(long now) override
    {
        // Only a desktop this run has loaded; the pinboard's auto-save interval, the desktop being a board.
        if (g_desktopToolsDB)
        {
            const qmSettings* settings = qmGetSettingsHost().GetSettings();
            // Negative settings count as 0, and 5 minutes apply when there are no settings. The
            // next line turns minutes into seconds: 10 gives 600, the default gives 300.
            const long minutes = settings ? std::max(0, settings->m_pinboardAutoSaveDuration) : 5;
            g_desktopToolsDB->SaveIfDue(now, 60L * minutes);
        }
        qmToolWindowHooks::SaveDesktopIfDue(now);
    }

    bool RunDesktopTool(qmMainFrame* frame, int toolId) override
    {
        qmToolsDB* db = qmDesktopToolsDB();
        qmTool* tool = db ? db->FindToolById(toolId) : nullptr;
        if (!tool)
            return qmToolWindowHooks::RunDesktopTool(frame, toolId);
        tool->RunAndReport(qmMainFrameWindow(frame));
        // True says the tool was found and started from here, whatever came of running it.
        return true;
    }
};

// One object for the whole run, because installing and removing must pass the same address.
DesktopToolWindowHooks g_desktopToolWindowHooks;
} // namespace

qmToolsDB* qmDesktopToolsDB()
{
    if (!g_desktopInstalled)
        return qmGetToolsDB();
    if (!g_desktopToolsDB)
    {
        // Made on first use, once the program is up: the user data folder and the settings it reads
        // come with the application.
        g_desktopToolsDB = std::make_unique<qmToolsDB>();
        // Both the owner and the global registration are set before loading, so code that asks for
        // the database while it loads gets this one instead of starting a second.
        qmSetToolsDB(g_desktopToolsDB.get());
        g_desktopToolsDB->Load();
    }
    return g_desktopToolsDB.get();
}

void qmInstallDesktop(bool install)
{
    if (install)
    {
        g_desktopInstalled = true;
        qmAddToolWindowHooks(&g_desktopToolWindowHooks);
        qmRegisterPreferencesPage(wxT("Desktop"), &qmMakeToolSettingsPage);
        qmInstallBookshelf(true);
        qmInstallWebTool(true);
        return;
    }
    // Taken down in the reverse order of installation, with the database last, once the hooks that
    // use it are gone.
    qmInstallWebTool(false);
    qmInstallBookshelf(false);
    qmRegisterPreferencesPage(wxT("Desktop"), nullptr);
    qmRemoveToolWindowHooks(&g_desktopToolWindowHooks);
    if (g_desktopToolsDB)
    {
        g_desktopToolsDB->SaveIfModified();
        // Another database may have been registered since, and that one is left in place. Ours has
        // to be unregistered before the reset below, or the global pointer would outlive the
        // object.
        if (qmGetToolsDB() == g_desktopToolsDB.get())
            qmSetToolsDB(nullptr);
        g_desktopToolsDB.reset();
    }
    g_desktopInstalled = false;
}
