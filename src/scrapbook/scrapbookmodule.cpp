/*
 * Carries the scrapbook through the framework's life cycle: it registers the scrap kinds, restores
 * and stores the list of remembered projects, attaches module data to projects and makes new
 * scrapbooks and folders. OnInit registers the templates and keeps the three folder ones in
 * members, which ApplyEditorLook and NewFolderScrap use later. InitProject must have run for a
 * project before GetProjectClientData can find its data, and OnProjectOpened and GetImportParent
 * refuse to work without it. NewScrapbook and CreateScrapbookFile both end in CreateNewScrapbook.
 * The project manager is fetched anew at each use and may be null.
 */
#include "scrapbook/scrapbookmodule.h"
#include "foundation/files/fileops.h"

#include "collage/collagedoc.h"
#include "collage/collageview.h"
#include "foundation/kindcast.h"

#include "foundation/text/appresources.h"
#include "projects/document.h"
#include "projects/folderdocument.h"
#include "projects/imagenote.h"
#include "projects/imageview.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/textnote.h"
#include "projects/urldocument.h"
#include "scrapbook/newscrapbookdialog.h"
#include "scrapbook/imagescrapview.h"
#include "scrapbook/shortcutscrap.h"
#include "scrapbook/urlscrapview.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/mainframeinterface.h"

#include <wx/frame.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

// Gives the class the run-time information that Get() searches by and that also serves as the key
// of the client data.
wxIMPLEMENT_DYNAMIC_CLASS(qmModule, pmModule);
pmREGISTER_MODULE(qmModule);

namespace
{
pmProjectManager* ScrapbookManager()
{
    return pmProjectManager::GetProjectManager();
}

// The home window's favourites take the file, unless it is an auto-save copy.
void ScrapbookAddToFavourites(const wxString& path)
{
    // Find is case-sensitive: "Ideas-autosave.qms" is left out, "Ideas.qms" goes on to the
    // favourites.
    if (path.Find(wxT("autosave")) != wxNOT_FOUND)
        return;
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
        frame->AddToFavourites(path);
}

// A class of a later scrap kind, found by name so that the module does not need its library.
bool ScrapbookViewIsOf(pmView* view, const wxChar* className)
{
    // FindClass gives null for a class that is not registered, and the answer is then simply
    // false.
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    return info && view->IsKindOf(info);
}
} // namespace

qmModule::qmModule() : m_clock([] { return std::chrono::steady_clock::now(); })
{
    SetPriority(50);
    // The first auto-save interval counts from the module's making. Without this the time point
    // would stay at the clock's epoch and a save could fall due at once.
    m_lastAutoSave = m_clock();
}

qmModule::~qmModule()
{
    // Does nothing after OnExit, where wxDELETE has set the pointer to null; it matters when the
    // module goes without that call.
    delete m_addScrapMenu;
}

qmModule* qmModule::Get()
{
    // The cast is unchecked and relies on the lookup by qmModule's own class information.
    return static_cast<qmModule*>(pmModule::FindModule(wxCLASSINFO(qmModule)));
}

bool qmModule::OnInit()
{
    RegisterDocumentTemplates();
    ReadAutoSaveSettings();
    return true;
}

bool qmModule::OnExit()
{
    // Only the copy this run wrote: an early end of a second start must not take another run's copy.
    if (m_recordedAutoSave)
        ClearAutoSave(wxT("Scrapbook"));
    wxDELETE(m_addScrapMenu);
    return true;
}

// ---- Templates ----

void qmModule::RegisterDocumentTemplates()
{
    // Without a manager the three folder template members stay null, which is why their later
    // users test them.
    pmProjectManager* manager = ScrapbookManager();
    if (!manager)
        return;
    // The order is fixed: the new-scrap dialog lists the offered kinds in it.
    manager->AddTemplate(new pmDocumentTemplate(wxCLASSINFO(pmDataDocument), nullptr, wxT("Data document"),
                                                wxT("data-document"), wxEmptyString, false));
    manager->AddTemplate(new pmURLNoteTemplate(wxCLASSINFO(pmURLDocument), wxCLASSINFO(qmURLView),
                                               _("Web link scrap"), wxT("url-document"), wxT("url")));
    manager->AddTemplate(new qmRichTextScrapTemplate(wxCLASSINFO(qmRichTextScrap), wxCLASSINFO(qmRichTextScrapView),
                                                     _("Text scrap"), wxT("text-document"), wxT("txt")));
    manager->AddTemplate(new pmImageNoteTemplate(wxCLASSINFO(pmImageNoteDocument), wxCLASSINFO(qmImageScrapView),
                                                 _("Image scrap"), wxT("image-document"), wxT("dim")));
    manager->AddTemplate(new qmShortcutTemplate(wxCLASSINFO(qmShortcutDocument), wxCLASSINFO(qmShortcutView),
                                                _("Shortcut scrap"), wxT("shortcut-document"), wxT("txt")));
    manager->AddTemplate(new qmCollageTemplate(wxCLASSINFO(qmCollageDocument), wxCLASSINFO(qmCollageView),
                                               _("Collage scrap"), wxT("collage-document"), wxT("clg")));
    // These three are kept in members as well as given to the manager, because the page texts, the
    // editors' look and new folders need them again.
    m_rootTemplate = new pmHTMLFolderTemplate(wxCLASSINFO(pmRootDocument), wxCLASSINFO(pmRootView), _("Root node"),
                                              wxT("root-document"), wxEmptyString, 0);
    m_projectRootTemplate = new pmHTMLFolderTemplate(wxCLASSINFO(pmProjectRootNode), wxCLASSINFO(pmRootView),
                                                     _("Project Root node"), wxT("project-root-document"),
                                                     wxEmptyString, 0);
    m_folderTemplate = new pmHTMLFolderTemplate(wxCLASSINFO(pmHTMLFolderDocument), wxCLASSINFO(pmHTMLFolderView),
                                                _("Folder scrap"), wxT("html-folder-document"), wxEmptyString, 1);
    manager->AddTemplate(m_rootTemplate);
    manager->AddTemplate(m_projectRootTemplate);
    manager->AddTemplate(m_folderTemplate);

    LoadPageTemplate(m_rootTemplate, wxT("Resources/quillroot.htm"));
    LoadPageTemplate(m_projectRootTemplate, wxT("Resources/quillproject.htm"));
    LoadPageTemplate(m_folderTemplate, wxT("Resources/quillfolder.htm"));
}

// Each early return leaves the template's page as it was, so a missing resource does not stop the
// start-up.
void qmModule::LoadPageTemplate(pmHTMLFolderTemplate* folderTemplate, const wxString& resource)
{
    wxAppResources* resources = wxAppResources::Get();
    if (!resources || !folderTemplate)
        return;
    wxString page;
    if (!resources->LoadText(page, resource))
        return;
    // The references are rewritten once, here, so the template holds text with the archive's URL
    // already in it.
    folderTemplate->SetHtmlPageTemplate(qmRewriteArchiveReferences(page, resources->GetArchiveURL()));
}

void qmModule::ApplyEditorLook()
{
    qmEditorLook look;
    qmApplicationServices* app = qmFindApplicationServices();
    // Without application services or a look to read, the templates and the window style keep what
    // they have.
    if (!app || !app->GetEditorLook(look))
        return;
    for (pmHTMLFolderTemplate* folderTemplate : {m_folderTemplate, m_projectRootTemplate, m_rootTemplate})
    {
        if (!folderTemplate)
            continue;
        folderTemplate->SetBackgroundColour(look.backgroundColour);
        folderTemplate->SetBackgroundBitmap(look.backgroundBitmap);
        // Any style other than "Bitmap" turns the bitmap off, although the bitmap itself has been
        // set on the line before.
        folderTemplate->SetUseBackgroundBitmap(look.backgroundStyle == wxT("Bitmap"));
        folderTemplate->SetMaxPageSize(look.maxPageSize);
        folderTemplate->SetBorder(look.margin);
        folderTemplate->SetBaseFolder(look.appFolder);
    }
    // A static setting that belongs to no single template, so it stands outside the loop.
    pmHtmlContainerWindow::SetHtmlWindowStyle(wxBORDER_SIMPLE);
}

void qmModule::OnEditorLookChanged()
{
    // The templates must have the new look before the views are refreshed, or the views would be
    // drawn again from the old one.
    ApplyEditorLook();
    if (pmProjectManager* manager = ScrapbookManager())
        manager->RefreshAllViews();
}

// ---- Settings: the scrapbooks open at the last exit ----

bool qmModule::LoadSettings(wxConfigBase& config)
{
    config.SetPath(wxT("/ProjectFileHistory"));
    wxArrayString paths;
    // A missing count reads as 0, and the empty list still replaces the manager's. With a count of
    // 3 the keys read are project0, project1 and project2; a missing one gives an empty entry.
    const long count = config.ReadLong(wxT("noProjects"), 0);
    for (long index = 0; index < count; ++index)
        paths.Add(config.Read(wxString::Format(wxT("project%ld"), index), wxEmptyString));
    // The path is a state of the shared config object, so it goes back to the root for whoever
    // reads next with a relative key.
    config.SetPath(wxT("/"));
    config.Flush();
    if (pmProjectManager* manager = ScrapbookManager())
        manager->SetRememberedProjects(paths);
    ReadAutoSaveSettings();
    return true;
}

bool qmModule::SaveSettings(wxConfigBase& config)
{
    pmProjectManager* manager = ScrapbookManager();
    const wxArrayString paths = manager ? manager->GetRememberedProjects() : wxArrayString();
    config.SetPath(wxT("/ProjectFileHistory"));
    // The count limits what LoadSettings reads. If three paths were stored before and one is now,
    // project1 and project2 stay in the config but are not read, because noProjects is 1.
    config.Write(wxT("noProjects"), long(paths.GetCount()));
    for (size_t index = 0; index < paths.GetCount(); ++index)
        config.Write(wxString::Format(wxT("project%zu"), index), paths[index]);
    config.SetPath(wxT("/"));
    return true;
}

// ---- Projects ----

bool qmModule::InitProject(pmProject* project)
{
    // Stored under the class information that GetProjectClientData looks up; both places must use
    // the same key.
    if (project)
        project->GetClientDataStore().SetClientData(wxCLASSINFO(qmModule), new qmModuleClientData);
    return true;
}

bool qmModule::OnProjectLoaded(pmProject* project, const wxString& path)
{
    ScrapbookAddToFavourites(path);
    return true;
}

bool qmModule::OnProjectOpened(pmProject* project, const wxString& path)
{
    // The null test must come first: GetProjectClientData takes null to mean the selected
    // document's project and could answer with another scrapbook's data.
    qmModuleClientData* data = project ? GetProjectClientData(project) : nullptr;
    if (!data)
        return false;
    // Imported images go to the scrapbook's top until another default is set.
    data->SetDefaultImageParent(project->GetRootNode());
    return true;
}

bool qmModule::OnProjectSaving(pmProject* project, const wxString& path)
{
    wxFileName folderName(path);
    // Only the last extension goes: "Ideas.qms" gives the folder "Ideas.dat", and "Harbour.v1.qms"
    // gives "Harbour.v1.dat".
    folderName.ClearExt();
    const wxString folder = folderName.GetFullPath(wxPATH_UNIX) + wxT(".dat");
    bool ready = false;
    {
        // Silences wxWidgets' own message for a failed mkdir, since one is shown below. The braces
        // end the silence before that point; otherwise the wxLogError used without a manager would
        // be lost too.
        wxLogNull quiet;
        // A folder left by an earlier save is enough; mkdir runs only when there is none, and it
        // makes just the last level of the path.
        ready = wxDirExists(folder) || wxMkdir(folder, 0777);
    }
    if (ready)
        return true;
    const wxString message = wxString::Format(_("Sorry, could not create data folder %s."), folder);
    if (pmProjectManager* manager = ScrapbookManager())
        manager->MessageBox(message, _("Project Save Problem"), wxOK | wxICON_EXCLAMATION);
    else
        wxLogError(message);
    return false;
}

bool qmModule::OnProjectSaved(pmProject* project, const wxString& path)
{
    RetireAutoSaveOf(project, path);
    ScrapbookAddToFavourites(path);
    return true;
}

qmModuleClientData* qmModule::GetProjectClientData(pmProject* project)
{
    // Null stands for the project of the selected document, so a caller that means one certain
    // project must check its pointer first.
    if (!project)
    {
        pmProjectManager* manager = ScrapbookManager();
        pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
        project = selected ? selected->GetProject() : nullptr;
    }
    if (!project)
        return nullptr;
    // Null when InitProject has stored nothing for this project.
    return qmDynamicCast<qmModuleClientData>(project->GetClientDataStore().GetClientData(wxCLASSINFO(qmModule)));
}

pmDocument* qmModule::GetImportParent(pmProject* project)
{
    // With no project given, this goes by the selected document's project, so nothing selected
    // means no import parent.
    if (!GetProjectClientData(project))
        return nullptr;
    pmProjectManager* manager = ScrapbookManager();
    if (!manager)
        return nullptr;
    pmProject* current = project ? project : manager->GetCurrentProject();
    // Only a selection inside that scrapbook places the new scraps: the top item above the scrapbooks,
    // or a scrap of another open scrapbook, leaves them at the scrapbook's top.
    pmDocument* selected = manager->GetSelectedDocument();
    if (selected && current && selected->GetProject() == current)
    {
        if (selected->IsFolder())
            return selected;
        // A text scrap selected inside a folder sends the import to that folder, beside the scrap.
        if (selected->GetParent() && selected->GetParent()->IsFolder())
            return selected->GetParent();
    }
    return current ? static_cast<pmDocument*>(current->GetRootNode()) : nullptr;
}

pmDocument* qmModule::NewFolderScrap(const wxString& title, pmDocument* parent)
{
    pmProjectManager* manager = ScrapbookManager();
    // The folder template is null when the templates were registered without a manager.
    if (!manager || !parent || !m_folderTemplate)
        return nullptr;
    return manager->CreateDocument(title, m_folderTemplate, parent, manager->GetActiveContainerWindow(), 0);
}

pmDocument* qmModule::SelectOrCreateTopLevelFolder(const wxString& title)
{
    pmProjectManager* manager = ScrapbookManager();
    pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
    pmDocument* root = project ? static_cast<pmDocument*>(project->GetRootNode()) : nullptr;
    if (!root)
        return nullptr;
    pmDocument* folder = FindChildByTitle(title, root);
    if (!folder)
        return NewFolderScrap(title, root);
    // A scrap already chosen inside the folder stays chosen: pastes then go beside it, still in the folder.
    pmDocument* selected = manager->GetSelectedDocument(2);
    // Only a direct child of the folder counts as chosen inside it. With a scrap two levels down
    // its parent is the sub-folder, not this folder, so the folder itself is brought up.
    if (selected != folder && (!selected || selected->GetParent() != folder))
        manager->ShowDocumentInFrame(folder, true, nullptr);
    return folder;
}

pmDocument* qmModule::FindChildByTitle(const wxString& title, pmDocument* parent)
{
    if (!parent)
        return nullptr;
    // Looks at direct children only and compares case-sensitively; of several with the same title
    // the first one wins.
    for (pmDocument* child : parent->GetChildren())
        if (child->GetTitle() == title)
            return child;
    return nullptr;
}

wxString qmModule::GetScrapTypeName(pmView* view)
{
    // No view and a view of an unknown kind get the same general name. IsKindOf also accepts
    // derived classes, so a test for a base class must stand below the tests for classes derived
    // from it.
    if (!view)
        return _("Scrap types");
    if (ScrapbookViewIsOf(view, wxT("qmCollageView")))
        return _("Collage scrap");
    if (view->IsKindOf(wxCLASSINFO(pmImageNoteView)))
        return _("Image scrap");
    if (ScrapbookViewIsOf(view, wxT("qmShortcutView")))
        return _("Shortcut scrap");
    if (view->IsKindOf(wxCLASSINFO(pmURLView)))
        return _("Web link scrap");
    if (view->IsKindOf(wxCLASSINFO(pmRootView)))
        return _("The Scrapbook");
    if (view->IsKindOf(wxCLASSINFO(pmHTMLFolderView)))
        return _("Folder scrap");
    if (view->IsKindOf(wxCLASSINFO(qmRichTextScrapView)))
        return _("Text scrap");
    return _("Scrap types");
}

pmProject* qmModule::CreateNewScrapbook(const wxString& path, const wxString& description, const wxString& userName)
{
    pmProjectManager* manager = ScrapbookManager();
    if (!manager)
        return nullptr;
    if (!manager->GetBoolSetting(wxT("General/ViewMultipleProjects"), false))
    {
        // In single-scrapbook mode the open ones are saved before they are closed. When the save
        // answers false, nothing is closed and no new scrapbook is begun.
        if (!manager->SaveAllProjects(true))
            return nullptr;
        manager->CloseAllProjects();
    }
    pmProject* project = manager->CreateProjectObject();
    if (!project)
        return nullptr;
    project->SetAuthor(description);
    // Lets the modules attach their data before the file is made; this module's InitProject
    // creates the client data that is filled in below.
    pmModule::NotifyModules([project](pmModule* module) { module->InitProject(project); });
    // "Harbour.v1" is a name, not a kind: it becomes "Harbour.v1.qms", never the "Harbour.qms" of another.
    const wxFileName name(qmWithKindExtension(path, manager->GetProjectExtension()));
    if (!project->CreateNewProject(name.GetFullPath(wxPATH_UNIX)))
    {
        // Clears the modified flag so that Close finds no changes to save in a project that could
        // not be made.
        project->SetModified(false);
        // A true answer from Close is taken to mean that the project is gone, so it is deleted
        // here only after a false one.
        if (!project->Close())
            delete project;
        return nullptr;
    }
    if (qmModuleClientData* data = GetProjectClientData(project))
    {
        data->SetUserName(userName);
        data->SetCopyright(description);
    }
    return project;
}

pmProject* qmModule::NewScrapbook()
{
    pmProjectManager* manager = ScrapbookManager();
    // The dialog also opens without a manager, then with no parent window; CreateNewScrapbook
    // answers null afterwards in that case.
    qmNewScrapbookProjectDialog dialog(manager ? manager->GetActiveFrame() : nullptr, wxID_ANY, _("New Scrapbook"),
                                       wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    return CreateNewScrapbook(dialog.GetFilename(), dialog.GetDescription(), dialog.GetAuthor());
}

pmProject* qmModule::CreateScrapbookFile(const wxString& path, const wxString& title, const wxString& description)
{
    pmProject* project = CreateNewScrapbook(path, description, wxEmptyString);
    // An empty title leaves the project with the one it already has.
    if (project && !title.empty())
        project->SetTitle(title);
    return project;
}
