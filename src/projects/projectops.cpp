// The project manager's project commands: the current project, opening, creating, saving and closing
// projects, the remembered projects and the file history, the project folder and properties, and the
// question after a failed save.
#include "projects/projectmanager.h"
#include "foundation/files/fileops.h"

#include "foundation/files/paths.h"
#include "projects/containers.h"
#include "projects/document.h"
#include "projects/module.h"
#include "projects/project.h"
#include "projects/projectroots.h"

#include "foundation/files/shell.h"
#include "foundation/files/fileops.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <vector>

namespace
{
wxWindow* ProjectOpsTopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// One file reached by different spellings ("./a/../b.qms", a symbolic link) gives one answer: an absolute,
// normalised path with the links of its existing part resolved. File names keep their case.
wxString ProjectOpsCanonicalPath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    const wxString absolute = name.GetFullPath();
    if (char* resolved = realpath(absolute.fn_str(), nullptr))
    {
        const wxString answer = wxString(resolved, *wxConvFileName);
        free(resolved);
        return answer;
    }
    // A file that does not exist yet: its folder may still be reached through a link.
    if (char* folder = realpath(name.GetPath().fn_str(), nullptr))
    {
        const wxString answer = wxFileName(wxString(folder, *wxConvFileName), name.GetFullName()).GetFullPath();
        free(folder);
        return answer;
    }
    return absolute;
}

void ProjectOpsShowInUse(pmProjectManager& manager)
{
    manager.MessageBox(_("Sorry, this project is already in use.\nPlease choose another project."),
                       manager.GetAppName(), wxOK | wxICON_EXCLAMATION, ProjectOpsTopWindow());
}

// A project that could not be opened or created goes away; a project a module keeps from closing is
// still deleted, since nothing of it was shown.
void ProjectOpsDiscard(pmProject* project)
{
    project->SetModified(false);
    if (!project->Close())
        delete project;
}

// The project object of an open or a new command; with closeOthers the open projects are saved without
// a question and closed first (none when saving failed or was cancelled).
pmProject* ProjectOpsMakeProject(pmProjectManager& manager, bool closeOthers)
{
    if (closeOthers)
    {
        if (!manager.SaveAllProjectsNow())
            return nullptr;
        manager.CloseAllProjects();
    }
    return manager.CreateProjectObject();
}
} // namespace

bool pmProjectManager::OpenHistoryProject(int commandId, bool closeOthers)
{
    const int index = commandId - m_fileHistory.GetBaseId();
    if (index < 0 || static_cast<size_t>(index) >= m_fileHistory.GetCount())
        return false;
    // A scrapbook gone since is named before anything open is closed for it.
    const wxString path = qmTakeRecentFile(m_fileHistory, static_cast<size_t>(index));
    if (path.empty())
    {
        KeepFileHistory();
        return false;
    }
    OpenProject(path, closeOthers);
    return true;
}

pmProject* pmProjectManager::GetCurrentProject()
{
    pmDocument* selected = GetSelectedDocument(2);
    if (selected && selected->GetProject())
        return selected->GetProject();
    // The top item stands above every open project: with one project open, that one is meant.
    if (m_projects.GetCount() == 1)
        return static_cast<pmProject*>(m_projects.GetFirst()->GetData());
    return nullptr;
}

bool pmProjectManager::IsProjectOpen(const wxString& path)
{
    const wxString wanted = ProjectOpsCanonicalPath(path);
    for (wxObject* object : m_projects)
    {
        auto* project = static_cast<pmProject*>(object);
        if (ProjectOpsCanonicalPath(project->GetFilename()) == wanted)
            return true;
    }
    return false;
}

pmProject* pmProjectManager::CreateProjectObject()
{
    return new pmProject;
}

bool pmProjectManager::CanExploreProject() { return GetCurrentProject() != nullptr; }
bool pmProjectManager::CanShowProjectProperties() { return GetCurrentProject() != nullptr; }
bool pmProjectManager::CanExportProject() { return GetCurrentProject() != nullptr; }

pmProject* pmProjectManager::OpenProjectWithDialog(bool closeOthers)
{
    const wxString extension = GetProjectExtension();
    const wxString term = GetTerm(pmTERM_PROJECT, true);
    const wxString wildcard = wxString::Format(_("%s files (*.%s)|*.%s"), term, extension, extension);
    wxFileDialog dialog(ProjectOpsTopWindow(), wxString::Format(_("Open %s File"), term), qmChooserStartFolder(),
                        wxEmptyString, wildcard, wxFD_OPEN, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const wxString path = dialog.GetPath();
    if (OpenChosenFileElsewhere(path))
        return nullptr;
    if (IsProjectOpen(path))
    {
        ProjectOpsShowInUse(*this);
        return nullptr;
    }
    return OpenProject(path, closeOthers);
}

pmProject* pmProjectManager::OpenProject(const wxString& path, bool closeOthers)
{
    wxBusyCursor busy;
    if (IsProjectOpen(path))
    {
        ProjectOpsShowInUse(*this);
        return nullptr;
    }
    // The projects open now stay until the file is known good: a file refused (another program's, damaged,
    // an outline project chosen by mistake) leaves the writer's open projects as they were, and is not
    // made recent.
    std::vector<pmProject*> others;
    if (closeOthers)
        for (wxObject* object : m_projects)
            others.push_back(static_cast<pmProject*>(object));
    pmProject* project = CreateProjectObject();
    if (!project)
        return nullptr;
    project->SetFilename(path);
    if (!project->Open(path))
    {
        ProjectOpsDiscard(project);
        return nullptr;
    }
    if (!others.empty())
    {
        // As before an open: the others are saved without a question, then closed; a save that fails or is
        // cancelled keeps them, and the new project goes again.
        bool saved = true;
        for (pmProject* other : others)
            saved = saved && other->SaveModifiedDocuments(false) && other->SaveIfModified(false);
        if (!saved)
        {
            ProjectOpsDiscard(project);
            return nullptr;
        }
        for (pmProject* other : others)
            if (!other->Close())
                break;
        ClearClipboard();
    }
    AddToFileHistory(path);
    return project;
}

void pmProjectManager::AddToFileHistory(const wxString& path)
{
    m_fileHistory.AddFileToHistory(path);
    KeepFileHistory();
}

void pmProjectManager::KeepFileHistory()
{
    if (!m_config || m_keptFileHistoryGroup.empty() || !GetBoolSetting(wxT("Misc/SaveFileHistories"), true))
        return;
    const wxString path = m_config->GetPath();
    m_config->SetPath(m_keptFileHistoryGroup);
    m_fileHistory.Save(*m_config);
    m_config->SetPath(path);
    m_config->Flush();
}

pmProject* pmProjectManager::NewProjectWithDialog()
{
    const wxString extension = GetProjectExtension();
    const wxString path = wxFileSelector(_("Please enter a new project filename"), qmChooserStartFolder(),
                                         wxEmptyString,
                                         extension, wxT("*.") + extension, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                                         ProjectOpsTopWindow());
    if (path.empty())
        return nullptr;
    return NewProject(path, true);
}

pmProject* pmProjectManager::NewProject(const wxString& path, bool closeOthers)
{
    pmProject* project = ProjectOpsMakeProject(*this, closeOthers);
    if (!project)
        return nullptr;
    pmModule::NotifyModules([project](pmModule* module) { module->InitProject(project); });
    // "Harbour.v1" is a name, not a kind: it becomes "Harbour.v1.qms", never the "Harbour.qms" of another.
    if (!project->CreateNewProject(qmWithKindExtension(path, GetProjectExtension())))
    {
        ProjectOpsDiscard(project);
        return nullptr;
    }
    return project;
}

bool pmProjectManager::SaveAllProjects(bool noQuestions)
{
    wxBusyCursor busy;
    // Saving may not change the list, but a module hook could: walk a copy.
    std::vector<pmProject*> projects;
    for (wxObject* object : m_projects)
        projects.push_back(static_cast<pmProject*>(object));
    for (pmProject* project : projects)
    {
        if (!project->SaveModifiedDocuments(false) || !project->SaveIfModified(!noQuestions))
            return false;
    }
    return true;
}

bool pmProjectManager::SaveAllProjectsNow() { return SaveAllProjects(true); }

bool pmProjectManager::SaveProjectAs()
{
    pmProject* project = GetCurrentProject();
    return project && project->SaveAs();
}

bool pmProjectManager::CloseCurrentProject()
{
    pmProject* project = GetCurrentProject();
    if (!project)
        return false;
    wxBusyCursor busy;
    return project->Close();
}

bool pmProjectManager::CloseAllProjects()
{
    // Each close takes its project out of the list.
    std::vector<pmProject*> projects;
    for (wxObject* object : m_projects)
        projects.push_back(static_cast<pmProject*>(object));
    for (pmProject* project : projects)
    {
        if (!project->Close())
            return false;
    }
    ClearClipboard();
    return true;
}

bool pmProjectManager::DeleteAllProjectDocuments()
{
    for (wxObject* object : m_projects)
        static_cast<pmProject*>(object)->DeleteProjectDocuments();
    return true;
}

bool pmProjectManager::RememberOpenProjects()
{
    m_rememberedProjects.Clear();
    for (wxObject* object : m_projects)
        m_rememberedProjects.Add(static_cast<pmProject*>(object)->GetFilename());
    return true;
}

bool pmProjectManager::ReopenProjects()
{
    const wxArrayString remembered = m_rememberedProjects;
    for (const wxString& path : remembered)
    {
        if (wxFileExists(path))
            OpenProject(path, false);
    }
    return !remembered.empty();
}

bool pmProjectManager::ClearFileHistory()
{
    while (m_fileHistory.GetCount() > 0)
        m_fileHistory.RemoveFileFromHistory(0);
    KeepFileHistory();
    return true;
}

bool pmProjectManager::OpenMostRecentProject()
{
    if (m_fileHistory.GetCount() == 0)
        return false;
    const wxString path = m_fileHistory.GetHistoryFile(0);
    return wxFileExists(path) && OpenProject(path, true) != nullptr;
}

bool pmProjectManager::ExploreProjectFolder()
{
    pmProject* project = GetCurrentProject();
    if (!project)
        return false;
    const wxString fileName = project->GetFilename();
    // The folder goes to the desktop's opener as a path, never as part of a command line.
    if (!fileName.empty())
        wxShowFolderInExplorer(wxFileName(fileName).GetPath());
    return true;
}

bool pmProjectManager::ShowProjectProperties(wxWindow* parent)
{
    pmProject* project = GetCurrentProject();
    if (!project)
        return false;
    const wxString text =
        _("Project name: ") + project->GetDisplayTitle() + wxT("\n") + _("Filename: ") + project->GetFilename();
    MessageBox(text, _("Project Properties"), wxOK | wxICON_INFORMATION, parent);
    return true;
}

namespace
{
// The frame that holds the document's view, else the manager's frame.
wxWindow* ProjectOpsSavingParent(pmProjectManager& manager, pmDocument* document)
{
    if (document && document->GetView() && document->GetView()->GetContainer())
        if (wxWindow* frame = wxGetTopLevelParent(document->GetView()->GetContainer()))
            return frame;
    return manager.GetFrame();
}

int ProjectOpsAskSavingProblem(pmProjectManager& manager, wxWindow* parent, const wxString& fileName)
{
    const wxString message = wxString::Format(
        _("Could not save %s.\nReturn (Yes), continue anyway (No), or cancel this operation (Cancel)?"), fileName);
    const int answer = manager.MessageBox(message, _("Saving Problem"), wxYES_NO | wxCANCEL | wxICON_QUESTION, parent);
    if (answer == wxYES)
        return 1;
    if (answer == wxNO)
        return 3;
    return 2;
}
} // namespace

int pmProjectManager::AskDocumentSavingProblem(pmDocument* document, const wxString& fileName)
{
    return ProjectOpsAskSavingProblem(*this, ProjectOpsSavingParent(*this, document), fileName);
}

int pmProjectManager::AskProjectSavingProblem(pmProject*, const wxString& fileName)
{
    return ProjectOpsAskSavingProblem(*this, GetFrame(), fileName);
}

bool pmProjectManager::ExportProject()
{
    pmProject* project = GetCurrentProject();
    return project && project->ExportToHtml();
}
