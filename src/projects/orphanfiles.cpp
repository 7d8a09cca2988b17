// A project's maintenance command for payload files that no document uses any more: they are listed,
// and the writer deletes them or recovers them into a "Recovered Files" folder as documents again.
#include "projects/project.h"

#include "projects/module.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"

#include <wx/choicdlg.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <set>

namespace
{
// Files the project itself writes beside its payloads when the data folder is the project's folder: the
// project file, its backup, its temporary files (also those a crash left behind) and any other project
// file. Offering them for deletion would offer the writer's projects.
bool OrphanFilesIsProjectFile(const wxString& name, const wxString& projectName, const wxString& projectExtension)
{
    if (!projectName.empty() &&
        (name == projectName || name == projectName + ".bak" || name == projectName + ".tmp" ||
         name.StartsWith("." + projectName + ".tmp-")))
        return true;
    return !projectExtension.empty() && wxFileName(name).GetExt() == projectExtension;
}

wxString OrphanFilesCaption()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return (manager ? manager->GetAppName() : wxString()) + " " + _("Maintenance");
}

// A new document for a recovered file of that extension: the kind whose default extension it is, else the
// first kind that takes files of that extension (the picture kind takes png, jpg and the like, though
// its own payloads carry another default extension). The template that made it, or null.
pmDocument* OrphanFilesDocumentFor(pmProjectManager& manager, const wxString& extension,
                                   pmDocumentTemplate*& maker)
{
    maker = nullptr;
    if (extension.empty())
        return nullptr;
    maker = manager.FindTemplateByExtension(extension);
    if (pmDocument* document = maker ? maker->CreateForExtension(extension) : nullptr)
        return document;
    for (wxObject* object : manager.GetTemplates())
    {
        maker = static_cast<pmDocumentTemplate*>(object);
        if (pmDocument* document = maker->CreateForExtension(extension))
            return document;
    }
    maker = nullptr;
    return nullptr;
}

int OrphanFilesMessage(const wxString& message, long style, wxWindow* parent)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
        return manager->MessageBox(message, OrphanFilesCaption(), style, parent);
    return wxMessageBox(message, OrphanFilesCaption(), style, parent);
}
} // namespace

wxArrayString pmProject::FindOrphanFiles(const wxArrayString& ignoredExtensions)
{
    wxArrayString orphans;
    const wxString folder = GetDataFolder();
    wxDir dir;
    if (folder.empty() || !wxDirExists(folder) || !dir.Open(folder))
        return orphans;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString projectName = wxFileName(m_fileName).GetFullName();
    const wxString projectExtension = manager ? manager->GetProjectExtension() : wxString();
    wxArrayString names;
    wxString name;
    for (bool found = dir.GetFirst(&name, "*.*", wxDIR_FILES); found; found = dir.GetNext(&name))
        names.Add(name);
    // The order the folder is read in is the file system's; the list is shown sorted.
    names.Sort();
    for (const wxString& candidate : names)
    {
        const wxString extension = wxFileName(candidate).GetExt().Lower();
        if (FindDocumentKeepingFile(candidate) || IsFileReserved(candidate) || candidate.Contains(".prv.jpg") ||
            ignoredExtensions.Index(extension, true) != wxNOT_FOUND ||
            OrphanFilesIsProjectFile(candidate, projectName, projectExtension))
            continue;
        orphans.Add(candidate);
    }
    return orphans;
}

bool pmProject::CleanUpOrphanFiles(const wxArrayString& ignoredExtensions, wxWindow* parent)
{
    const wxArrayString orphans = FindOrphanFiles(ignoredExtensions);
    const wxString title = GetDisplayTitle();
    if (orphans.empty())
    {
        OrphanFilesMessage(wxString::Format(_("There were no files to clean up in %s."), title),
                           wxOK | wxICON_INFORMATION, parent);
        return true;
    }
    wxString names;
    for (const wxString& orphan : orphans)
        names << orphan << " ";
    const wxString question =
        wxString::Format(_("Orphan files were found in project %s:"), title) + "\n\n" + names + "\n\n" +
        _("Delete these files (Yes), add to project (No), or do nothing (Cancel)?\nYou will be prompted for "
          "which files to delete or add, with a chance to cancel.");
    const int answer = OrphanFilesMessage(question, wxYES_NO | wxCANCEL | wxICON_QUESTION, parent);
    if (answer != wxYES && answer != wxNO)
        return true;
    const bool remove = answer == wxYES;
    wxMultiChoiceDialog dialog(parent,
                               remove ? _("Which files do you wish to remove?") : _("Which files do you wish to recover?"),
                               _("Project Cleanup"), orphans);
    wxArrayInt selections;
    if (!remove)
    {
        for (size_t i = 0; i < orphans.size(); ++i)
            selections.Add(static_cast<int>(i));
        dialog.SetSelections(selections);
    }
    if (dialog.ShowModal() != wxID_OK)
        return true;
    selections = dialog.GetSelections();
    if (selections.empty())
        return true;
    wxArrayString chosen;
    for (int index : selections)
        if (index >= 0 && static_cast<size_t>(index) < orphans.size())
            chosen.Add(orphans[index]);
    wxBusyCursor busy;
    if (remove)
    {
        for (const wxString& name : chosen)
            wxRemoveFile(wxFileName(GetDataFolder(), name).GetFullPath());
        RemoveOrphanedPreviews(chosen);
        return true;
    }
    if (RecoverFiles(chosen))
        OrphanFilesMessage(_("See the folder 'Recovered Files' for the recovered files."), wxOK | wxICON_INFORMATION,
                           parent);
    return true;
}

void pmProject::RemoveOrphanedPreviews(const wxArrayString& removed)
{
    // A picture's preview is never offered itself; it goes with the last file of its base name, else
    // it would stay in the data folder for good. The folder is listed once, whatever was removed.
    const wxString folder = GetDataFolder();
    std::set<wxString> remainingBases;
    std::set<wxString> previews;
    wxDir dir;
    wxString name;
    if (!dir.Open(folder))
        return;
    for (bool found = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); found; found = dir.GetNext(&name))
    {
        if (name.EndsWith(".prv.jpg"))
            previews.insert(name);
        else
            remainingBases.insert(wxFileName(name).GetName());
    }
    for (const wxString& gone : removed)
    {
        const wxString base = wxFileName(gone).GetName();
        const wxString preview = base + ".prv.jpg";
        if (!base.empty() && previews.count(preview) && !remainingBases.count(base) &&
            !FindDocumentByFilename(preview))
            wxRemoveFile(wxFileName(folder, preview).GetFullPath());
    }
}

bool pmProject::RecoverFiles(const wxArrayString& names)
{
    m_modified = true;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString folderTitle = _("Recovered Files");
    pmDocument* folder = nullptr;
    if (m_rootNode->GetTitle().IsSameAs(folderTitle, false))
        folder = m_rootNode;
    for (pmDocument* child : m_rootNode->GetChildren())
        if (!folder && child->GetTitle().IsSameAs(folderTitle, false))
            folder = child;
    if (!folder)
    {
        pmDocumentTemplate* folderTemplate = manager ? manager->FindTextFolderTemplate() : nullptr;
        folder = folderTemplate ? folderTemplate->CreateDocument() : nullptr;
        if (folder)
        {
            folder->SetTitle(folderTitle);
            m_rootNode->AddChild(folder);
            folder->SetProject(this);
            folder->InitNew();
            manager->AddDocumentItems(manager->GetTreeCtrl(), folder, m_rootNode->GetTreeItem());
        }
        else
            folder = m_rootNode;
    }
    const bool added = AddRecoveredFiles(folder, names);
    m_modified = true;
    if (manager && manager->GetTreeCtrl() && folder->GetTreeItem().IsOk())
        manager->GetTreeCtrl()->Expand(folder->GetTreeItem());
    // A page that lists the children, shown while the files came back, lists them too.
    for (pmDocument* changed : {static_cast<pmDocument*>(m_rootNode), folder})
        if (changed->GetView())
            changed->GetView()->RefreshView();
    return added;
}

bool pmProject::AddRecoveredFiles(pmDocument* folder, const wxArrayString& names)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || !folder)
        return true;
    for (const wxString& name : names)
    {
        const wxString extension = wxFileName(name).GetExt();
        pmDocumentTemplate* found = nullptr;
        pmDocument* document = OrphanFilesDocumentFor(*manager, extension, found);
        if (!document)
            continue;
        if (document->GetTypeName().empty())
            document->SetTypeName(found->GetTypeName());
        if (document->GetTitle().empty())
            document->SetTitle(_("Untitled"));
        if (document->GetFilename() != name)
            document->SetFilename(name);
        folder->AddChild(document);
        document->SetProject(this);
        document->SetCreated(wxDateTime::Now());
        manager->AddDocumentItems(manager->GetTreeCtrl(), document, folder->GetTreeItem());
    }
    return true;
}
