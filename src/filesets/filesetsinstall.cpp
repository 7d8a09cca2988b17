/*
 * Holds the program's file sets and workspaces in one object that exists only between install and
 * uninstall, and connects it to the main window through hooks. The object's pointer doubles as the
 * installed flag: the hooks, the startup opener and the public getters test it before use. Asking
 * for either list loads both, and saving writes only the lists that differ from their last saved
 * copy. Workspaces chosen from the menu or opened at start go through qmOpenProgramWorkspace to
 * the application services.
 */
#include "filesets/filesetsinstall.h"

#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "filesets/filemanagement.h"
#include "filesets/projectexportwizard.h"
#include "filesets/projectprintselections.h"
#include "filesets/workspaces.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/servicehooks.h"
#include "toolhost/toolhooks.h"
#include "toolhost/workspacefiles.h"
#include "foundation/files/fileops.h"
#include "foundation/ui/writermessage.h"

#include <wx/log.h>
#include <wx/menu.h>

#include <memory>

namespace
{
// The lists the program keeps, read once the user data folder is known. A damaged file is reported
// once and left as it is on disk until the writer changes the list.
class FileSetsProgramLists
{
public:
    qmFileSets& Sets()
    {
        LoadOnce();
        return m_sets;
    }
    qmFileConfigurations& Workspaces()
    {
        LoadOnce();
        return m_workspaces;
    }
    // Returns true when nothing needed writing or all writes succeeded. Lists that were never
    // loaded cannot have changed, so they are not loaded just to be saved. A failure in the first
    // list does not stop the second from being tried.
    bool Save()
    {
        if (!m_loaded)
            return true;
        bool ok = true;
        if (m_sets != m_savedSets)
        {
            // The "&&" order protects the damaged file: if it cannot be kept aside, SaveFile is
            // not reached. The saved copy then stays old, so the next Save finds the difference
            // and tries again.
            ok = qmKeepDamagedFileBeforeSave(m_damagedSetsPath, m_setsPath) && m_sets.SaveFile(m_setsPath) && ok;
            if (ok)
                m_savedSets = m_sets;
        }
        if (m_workspaces != m_savedWorkspaces)
        {
            const bool saved = qmKeepDamagedFileBeforeSave(m_damagedWorkspacesPath, m_workspacesPath) &&
                               m_workspaces.SaveFile(m_workspacesPath);
            if (saved)
                m_savedWorkspaces = m_workspaces;
            ok = saved && ok;
        }
        return ok;
    }
private:
    void LoadOnce()
    {
        if (m_loaded)
            return;
        // Set before the loading starts, so a load that fails is not repeated, and a call that
        // comes back here meanwhile does not start a second one.
        m_loaded = true;
        // Kept for the save at uninstall, when the application that knows the folder has gone.
        m_setsPath = qmFileSets::GetDefaultPath();
        m_workspacesPath = qmFileConfigurations::GetDefaultPath();
        // The writer's sets and workspaces would be missing from every list without a word: both
        // lists that could not be read are named in one box.
        qmWriterMessageBatch unreadable;
        wxString message;
        // A list that could not be read is not written over by the next save: it is kept aside first.
        const wxString keptNote = wxT("\n") + _("The file is not written over: it is kept beside the new one with \".damaged\" added to its name.");
        // A load that fails without a message is not reported, and the damaged path stays empty.
        if (!m_sets.LoadFile(m_setsPath, &message) && !message.empty())
        {
            m_damagedSetsPath = m_setsPath;
            qmTellWriterError(message + keptNote);
        }
        // Cleared so that text left by the first list is not taken for a failure of the second.
        message.clear();
        if (!m_workspaces.LoadFile(m_workspacesPath, &message) && !message.empty())
        {
            m_damagedWorkspacesPath = m_workspacesPath;
            qmTellWriterError(message + keptNote);
        }
        // Taken after the load even if it failed, so a damaged list that nobody changes compares
        // equal and is not written.
        m_savedSets = m_sets;
        m_savedWorkspaces = m_workspaces;
    }

    bool m_loaded = false;
    wxString m_setsPath, m_workspacesPath;
    // Lists found damaged at the load, kept aside before they are saved over.
    wxString m_damagedSetsPath, m_damagedWorkspacesPath;
    // Each list is paired with its state at the last load or successful save; Save compares the
    // two.
    qmFileSets m_sets, m_savedSets;
    qmFileConfigurations m_workspaces, m_savedWorkspaces;
};

// Null while not installed. Pointers given out by the getters lead into this object and end with
// it.
std::unique_ptr<FileSetsProgramLists> g_fileSetsLists;
}

bool qmOpenProgramWorkspace(const qmFileConfiguration& configuration)
{
    qmApplicationServices* app = qmFindApplicationServices();
    // Without application services nothing is opened and the caller gets false.
    if (!app)
        return false;
    qmWorkspaceFiles files;
    files.name = configuration.m_name;
    files.scrapbook = configuration.m_scrapbook;
    files.outline = configuration.m_story;
    files.journal = configuration.m_journal;
    files.notebook = configuration.m_notebook;
    files.pinboard = configuration.m_pinboard;
    return app->OpenWorkspace(files);
}

namespace
{
bool FileSetsOpenDefaultWorkspace()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxString name;
    // The setting is read before the lists are touched, so a start without a default workspace
    // does not load them. "<None>" is a stored choice of no workspace and counts like an empty
    // name.
    if (!g_fileSetsLists || !manager || !manager->ReadString(wxT("General/DefaultConfiguration"), &name) ||
        name.empty() || name == wxT("<None>"))
        return false;
    const qmFileConfiguration* configuration = g_fileSetsLists->Workspaces().FindConfiguration(name);
    return configuration && qmOpenProgramWorkspace(*configuration);
}

class FileSetsWindowHooks : public qmToolWindowHooks
{
public:
    void AppendWorkspaceMenuItems(qmMainFrame* frame, wxMenu* workspacesMenu) override
    {
        if (g_fileSetsLists)
            g_fileSetsLists->Workspaces().AppendWorkspaceMenuItems(workspacesMenu);
        // The base class adds its own items after the workspaces.
        qmToolWindowHooks::AppendWorkspaceMenuItems(frame, workspacesMenu);
    }

    bool OpenWorkspace(qmMainFrame* frame, const wxString& name) override
    {
        const qmFileConfiguration* configuration =
            g_fileSetsLists ? g_fileSetsLists->Workspaces().FindConfiguration(name) : nullptr;
        // A workspace of this list takes precedence over the base class, and its result is final:
        // if opening it fails, the base class is not asked. Only an unknown name is passed on.
        if (configuration)
            return qmOpenProgramWorkspace(*configuration);
        return qmToolWindowHooks::OpenWorkspace(frame, name);
    }
};

FileSetsWindowHooks g_fileSetsWindowHooks;

// The main window's Backup Manager command: the dialog over the program's list.
class FileSetsServiceHooks : public qmMainWindowServiceHooks
{
public:
    // Tests the pointer only, so asking whether the command is available does not load the lists.
    bool HasBackupManager() override { return g_fileSetsLists != nullptr; }
    wxWindow* CreateBackupManager(wxWindow* parent, int id, const wxString& title, const wxSize& size,
                                  long style) override
    {
        qmFileSets* sets = qmGetProgramFileSets();
        if (!sets)
            return nullptr;
        // The dialog receives the program's own list and not a copy made here.
        return new qmFileManagementDialog(sets, parent, id, title, wxDefaultPosition, size, style);
    }
};

FileSetsServiceHooks g_fileSetsServiceHooks;
}

void qmInstallFileSets(bool install)
{
    qmInstallProjectPrintSelections(install);
    qmInstallProjectExportWizard(install);
    if (install)
    {
        // A second install returns here, which keeps the loaded lists and avoids adding the hooks
        // twice.
        if (g_fileSetsLists)
            return;
        g_fileSetsLists = std::make_unique<FileSetsProgramLists>();
        qmAddToolWindowHooks(&g_fileSetsWindowHooks);
        qmAddMainWindowServiceHooks(&g_fileSetsServiceHooks);
        qmSetStartupWorkspaceOpener(&FileSetsOpenDefaultWorkspace);
        return;
    }
    if (!g_fileSetsLists)
        return;
    // Has to come before the reset below, which discards the lists; a failed save is logged and
    // the uninstall goes on.
    if (!g_fileSetsLists->Save())
        wxLogError(_("Sorry, the file sets and workspaces could not be saved."));
    // Cleared only while it is still this opener, so one set by other code stays in place.
    if (qmGetStartupWorkspaceOpener() == &FileSetsOpenDefaultWorkspace)
        qmSetStartupWorkspaceOpener(nullptr);
    qmRemoveToolWindowHooks(&g_fileSetsWindowHooks);
    qmRemoveMainWindowServiceHooks(&g_fileSetsServiceHooks);
    g_fileSetsLists.reset();
    qmDiscardArchiveViewFolder();
}

qmFileSets* qmGetProgramFileSets()
{
    return g_fileSetsLists ? &g_fileSetsLists->Sets() : nullptr;
}

qmFileConfigurations* qmGetProgramWorkspaces()
{
    return g_fileSetsLists ? &g_fileSetsLists->Workspaces() : nullptr;
}

bool qmSaveFileSetLists()
{
    // False while not installed, unlike Save, which reports true when nothing has been loaded.
    if (!g_fileSetsLists)
        return false;
    const bool ok = g_fileSetsLists->Save();
    if (!ok)
        wxLogError(_("Sorry, the file sets and workspaces could not be saved."));
    return ok;
}
