// Web favourites taken into the scrapbook: a folder of Internet shortcut files (".url") and freedesktop
// link files (".desktop" of the type "Link"), sub-folders becoming folder scraps.
#include "scrapbook/scrapbookmodule.h"

#include "foundation/files/configfile.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "platform/desktoplink.h"
#include "projects/document.h"
#include "projects/folderdocument.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/urldocument.h"
#include "scrapbook/scrapprogress.h"
#include "foundation/ui/writermessage.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// The names in the folder that match, sorted so that the order does not depend on the file system.
wxArrayString ScrapbookFolderEntries(const wxString& folder, int flags)
{
    wxArrayString names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, flags); more; more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    return names;
}

// A web link scrap under the parent, saved at once.
pmDocument* ScrapbookAddWebLink(pmDocument* parent, const wxString& title, const wxString& address)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    auto* link = manager ? qmDynamicCast<pmURLDocument>(manager->CreateDocumentOfClass(title, wxCLASSINFO(pmURLDocument), parent,
                                                                        nullptr, 0))
                         : nullptr;
    if (!link)
        return nullptr;
    link->SetAddress(address);
    link->SetLoaded(true);
    link->Modify(true);
    link->Save();
    return link;
}
} // namespace

pmDocument* qmModule::ImportUrlFile(pmDocument* parent, const wxString& path)
{
    const wxFileName name(path);
    wxString address;
    if (name.GetExt().Lower() == wxT("desktop"))
    {
        qmDesktopLink link;
        if (!qmReadDesktopLink(path, link) || link.type != wxT("Link"))
            return nullptr;
        address = link.url;
    }
    else
    {
        wxString message;
        std::unique_ptr<wxFileConfig> config = qmReadConfigFile(path, &message);
        if (!config)
        {
            qmTellWriterWarning(wxString::Format(_("The shortcut %s could not be read: %s"), path, message));
            return nullptr;
        }
        config->SetExpandEnvVars(false);
        // The whole address, however long.
        address = config->Read(wxT("InternetShortcut/URL"), wxT("***"));
        if (address == wxT("***"))
            address.clear();
    }
    if (address.empty())
        return nullptr;
    return ScrapbookAddWebLink(parent, name.GetName(), address);
}

namespace
{
// Every document below the document (folders and their scraps), counted in one walk.
size_t ScrapbookCountBelow(pmDocument* document)
{
    size_t count = 0;
    for (pmDocument* child : document->GetChildren())
        count += 1 + ScrapbookCountBelow(child);
    return count;
}
} // namespace

void qmModule::ImportFavouritesFolder(const wxString& folder, pmDocument* parent)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || !parent)
        return;
    qmScrapProgress* progress = qmScrapProgress::GetCurrent();
    for (const wxString& sub : ScrapbookFolderEntries(folder, wxDIR_DIRS))
    {
        if (progress && progress->WasCancelled())
            return;
        const wxFileName path(folder, sub);
        // A link to a folder is left out: a loop of links would never end.
        if (wxFileName::Exists(path.GetFullPath(), wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW))
            continue;
        pmDocument* scrap = manager->CreateDocumentOfClass(sub, wxCLASSINFO(pmHTMLFolderDocument),
                                                           parent, nullptr, 0);
        if (scrap)
            ImportFavouritesFolder(path.GetFullPath(wxPATH_UNIX), scrap);
    }
    for (const wxString& file : ScrapbookFolderEntries(folder, wxDIR_FILES))
    {
        const wxString extension = wxFileName(file).GetExt().Lower();
        if (extension != wxT("url") && extension != wxT("desktop"))
            continue;
        if (progress && !progress->Step(file))
            return;
        ImportUrlFile(parent, wxFileName(folder, file).GetFullPath(wxPATH_UNIX));
    }
}

bool qmModule::ImportFavourites(wxWindow* parent)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
    if (!project)
    {
        wxMessageBox(_("No scrapbook selected."), _("Import Favourites"), wxOK, parent);
        return false;
    }
    const int answer = wxMessageBox(_("Import favourites under the selected note (Yes) or at the top level (No)?"),
                                    _("Import Favourites"), wxYES_NO | wxCANCEL, parent);
    if (answer == wxCANCEL)
        return false;
    pmDocument* target = project->GetRootNode();
    if (answer == wxYES)
    {
        // The top item above the scrapbooks is no note of this one: the favourites go to its top.
        target = manager->GetSelectedDocument();
        if (target && target->GetProject() != project)
            target = project->GetRootNode();
        if (!target)
        {
            wxMessageBox(_("No scrapbook selected."), _("Import Favourites"), wxOK, parent);
            return false;
        }
    }
    wxDirDialog dialog(parent, _("Choose a folder of web favourites"), qmChooserStartFolder(wxGetHomeDir()));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (dialog.GetPath().empty() || !wxDirExists(dialog.GetPath()))
    {
        wxMessageBox(_("Sorry, could not find your Favorites folder."), _("Import Favourites"), wxOK, parent);
        return false;
    }
    {
        // Shortcuts that could not be read are named in one box once the import has stopped.
        qmWriterMessageBatch unreadable;
        wxBusyCursor busy;
        const size_t before = ScrapbookCountBelow(target);
        bool cancelled = false;
        {
            qmScrapProgress progress(_("Importing Favourites"), 0, parent);
            ImportFavouritesFolder(dialog.GetPath(), target);
            cancelled = progress.WasCancelled();
        }
        // Told once the progress box has gone: a box shown while it stood would open under it.
        if (cancelled)
            qmReportCancelledImport(int(ScrapbookCountBelow(target) - before), _("Import Favourites"), parent);
    }
    manager->RefreshTreeBranch(target, target->GetParent());
    return true;
}

void qmModule::OnImportFavourites(wxCommandEvent&)
{
    ImportFavourites(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

void qmModule::OnUpdateImportFavourites(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->GetCurrentProject());
}
