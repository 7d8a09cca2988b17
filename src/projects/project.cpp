/*
 * Keeps one project alive from creation to closing: its two document trees, its data folder and
 * the payload files in it. Documents reach their project through a services object whose calls
 * land on the project's own methods. Searches, numbering, saving and copying are recursive walks,
 * parent before children, that mostly start at the root node. Payload files to be deleted are
 * first only listed, so a deletion can be taken back until the list is carried out. Closing asks
 * the modules and saves before it tears anything down, and ends by deleting the project object
 * itself.
 */
#include "projects/project.h"
#include "foundation/files/fileops.h"

#include "projects/projecttree.h"

#include "projects/module.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/xmlconfig.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <algorithm>

// Registers run-time class information without a creator function, so a project cannot be made
// from its class name alone.
wxIMPLEMENT_ABSTRACT_CLASS(pmProject, wxObject);

namespace
{
// What documents ask of their project, answered by the project object itself.
class ProjectDocumentServices : public pmProjectServices
{
public:
    wxString GetFullPath(pmProject* project, const wxString& fileName) override
    {
        return project->GetDocumentPath(fileName);
    }
    wxString GetDataFolder(pmProject* project) override { return project->GetDataFolder(); }
    bool MakeDataFolder(pmProject* project) override { return project->MakeDataFolder(); }
    wxString GetTitle(pmProject* project) override { return project->GetDisplayTitle(); }
    void Modify(pmProject* project) override { project->SetModified(true); }
    void ScheduleFileDeletion(pmProject* project, const wxString& path) override { project->AddRemovedFile(path); }
    void UnscheduleFileDeletion(pmProject* project, const wxString& path) override { project->UnremoveFile(path); }
    wxString MakeUniqueFileName(pmProject* project, const wxString& prefix, const wxString& extension) override
    {
        return project->MakeUniqueFileName(prefix, extension);
    }
    void AddNewFile(pmProject* project, const wxString& path) override { project->AddNewFile(path); }
    // A name counts as taken while a document holds it as payload or side file, and also while it
    // waits for deletion or belongs to the document on the clipboard, since an undone deletion or
    // a paste would need that file again.
    bool IsFileNameInUse(pmProject* project, const wxString& fileName) override
    {
        return project->FindDocumentKeepingFile(fileName) || project->IsFileReserved(fileName);
    }
    // When this answers true the project has deleted itself, so the caller's pointer must not be
    // used again.
    bool CloseProject(pmProject* project) override { return project->Close(); }
    bool CleanUpOrphanFiles(pmProject* project, wxWindow* parent) override
    {
        return project->CleanUpOrphanFiles(parent);
    }
    pmDocument* GetRootNode(pmProject* project) override { return project->GetRootNode(); }
    // A print job's temporary page is only the current output: the export folder stored in the project
    // file ("html_path") stays as the writer last chose it.
    void SetHtmlOutputPath(pmProject* project, const wxString& path) override { project->SetLastHtmlPage(path); }
};

// The counter written with at least four digits.
wxString ProjectPaddedNumber(long number)
{
    // 7 becomes "0007", while 12345 stays as it is. The length test also keeps the unsigned
    // subtraction below from wrapping round for longer numbers.
    wxString digits = wxString::Format("%ld", number);
    if (digits.length() < 4)
        digits.Pad(4 - digits.length(), '0', false);
    return digits;
}

// Paths that no longer exist are skipped, and the list is emptied whatever became of the files, so
// a second call has nothing left to do.
void ProjectDeleteListedFiles(wxArrayString& files)
{
    for (const wxString& path : files)
    {
        if (wxFileExists(path))
            wxRemoveFile(path);
    }
    files.Clear();
}
} // namespace

// One object without state serves all projects, which is why each of its methods takes the project
// as an argument. It is built on the first call and lives until the program ends, so callers must
// not delete it.
pmProjectServices* pmDefaultProjectServices()
{
    static ProjectDocumentServices services;
    return &services;
}

// ---------------------------------------------------------------------------------------------------
// pmProjectClientDataStore

void pmProjectClientDataStore::SetClientData(wxClassInfo* key, wxObject* object)
{
    // There is one entry for each key: a known key gets its object exchanged, and only an unknown
    // key reaches the push_back below.
    for (pmProjectClientData* entry : m_entries)
    {
        if (entry->GetKey() != key)
            continue;
        // Storing the same object again must change nothing: without this test it would be deleted
        // and the entry left pointing at freed memory. A different object replaces the old one,
        // which the store deletes.
        if (entry->GetObject() != object)
        {
            delete entry->GetObject();
            entry->SetObject(object);
        }
        return;
    }
    m_entries.push_back(new pmProjectClientData(key, object));
}

// The object still belongs to the store and is valid until its key is set to another object,
// removed or cleared. Null stands for an unknown key as well as for a key stored with a null
// object.
wxObject* pmProjectClientDataStore::GetClientData(wxClassInfo* key) const
{
    for (pmProjectClientData* entry : m_entries)
    {
        if (entry->GetKey() == key)
            return entry->GetObject();
    }
    return nullptr;
}

bool pmProjectClientDataStore::RemoveClientData(wxClassInfo* key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if ((*it)->GetKey() == key)
        {
            delete *it;
            m_entries.erase(it);
            // Erasing invalidates the iterator, so the loop must end here; as keys are unique, no
            // second match is missed.
            return true;
        }
    }
    return false;
}

void pmProjectClientDataStore::Clear()
{
    for (pmProjectClientData* entry : m_entries)
        delete entry;
    m_entries.clear();
}

// ---------------------------------------------------------------------------------------------------
// pmProject: life

pmProject::pmProject(bool registerWithManager)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
    {
        // This is only a provisional name for showing the project; it gives the project no place
        // on disk, and MakeDataFolder refuses to work until m_hasFile is set.
        m_fileName = manager->GetNewProjectName();
        m_fileFormat = manager->GetNewProjectFileKind() == 1 ? pmPROJECT_FILE_XML : pmPROJECT_FILE_BINARY;
    }
    // Both trees exist and know their project before AddProject runs, so the manager never
    // receives a project without a root node.
    m_rootNode = CreateRootNode();
    m_rootNode->SetProject(this);
    m_dataDocument = CreateDataDocument();
    m_dataDocument->SetProject(this);
    if (registerWithManager && manager)
        m_registered = manager->AddProject(this);
}

pmProject::~pmProject()
{
    // Modules are told first, while documents and views can still be looked at. Views then go
    // before the documents they show, and the client data goes last.
    pmModule::NotifyModules([this](pmModule* module) { module->OnProjectDeleting(this); });
    m_closing = true;
    CloseViews();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
    {
        // After Close the manager has already been asked to drop this project; the call here
        // matters for a project deleted directly. The clipboard also remembers which project its
        // document came from, and that pointer would dangle.
        manager->RemoveProject(this);
        manager->ForgetClipboardOf(this);
    }
    // Close leaves both pointers null because it has disposed of the trees itself, so these two
    // blocks only do work when the project is deleted without it.
    if (m_rootNode)
    {
        m_rootNode->DeleteChildren(pmDELETE_FROM_CLIPBOARD);
        delete m_rootNode;
    }
    if (m_dataDocument)
    {
        m_dataDocument->DeleteChildren(pmDELETE_FROM_CLIPBOARD);
        delete m_dataDocument;
    }
    m_clientData.Clear();
}

bool pmProject::AddView(pmView* view)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager && manager->AddView(view);
}

bool pmProject::RemoveView(pmView* view)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager && manager->RemoveView(view);
}

bool pmProject::CloseViews()
{
    // The old value is put back at the end rather than false, because the destructor calls this
    // with the flag already set and needs it to stay set.
    const bool wasClosing = m_closing;
    m_closing = true;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Closing a view changes the list: take the views first.
    std::vector<pmView*> views;
    for (pmView* view : pmView::GetViews())
    {
        pmDocument* document = view->GetDocument();
        if (document && (document->GetProject() == this || document == m_rootNode))
            views.push_back(view);
    }
    for (pmView* view : views)
    {
        if (manager)
            manager->CloseView(view->GetDocument(), nullptr, false, true, 0);
    }
    m_closing = wasClosing;
    return true;
}

// Empties the tree but keeps the root node itself, which Close and the destructor dispose of
// separately. The closing flag is raised only for the duration and then restored.
bool pmProject::DeleteProjectDocuments()
{
    const bool wasClosing = m_closing;
    m_closing = true;
    if (m_rootNode)
        m_rootNode->DeleteChildren(pmDELETE_FROM_CLIPBOARD);
    m_closing = wasClosing;
    return true;
}

bool pmProject::DeleteDataDocuments()
{
    if (m_dataDocument)
        m_dataDocument->DeleteChildren(pmDELETE_FROM_CLIPBOARD);
    return true;
}

// Works in two phases. Modules may object and saving may fail, and either returns false with
// views, tree and documents still in place. From CloseViews on there is no way back, and the call
// ends in true with the object gone.
bool pmProject::Close()
{
    if (!pmModule::AllModulesAgree([this](pmModule* module) { return module->CanCloseProject(this); }))
        return false;
    if (!SaveModifiedDocuments(false) || !SaveIfModified(true))
        return false;
    CloseViews();
    RemoveFromTree();
    DeleteProjectDocuments();
    DeleteDataDocuments();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
        manager->RemoveProject(this);
    if (m_rootNode)
        m_rootNode->Delete(pmDELETE_FROM_CLIPBOARD);
    if (m_dataDocument)
        m_dataDocument->Delete(pmDELETE_FROM_CLIPBOARD);
    // The nodes have just been deleted; the destructor, reached through the delete below, tests
    // these pointers and would otherwise delete them a second time.
    m_rootNode = nullptr;
    m_dataDocument = nullptr;
    m_hasFile = false;
    // The hook is a notice: the documents are gone, so the project goes too whatever it answers.
    pmModule::NotifyModules([this](pmModule* module) { module->OnProjectClosed(this); });
    // The project must live on the heap, and after this line neither the method nor its caller may
    // touch a member.
    delete this;
    return true;
}

void pmProject::RemoveFromTree()
{
    // The items hold pointers to the documents, which go next: a left-over item would hand a deleted
    // document to whatever reads the tree's selection.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmTreeCtrl* tree = manager ? manager->GetTreeCtrl() : nullptr;
    if (!tree || !m_rootNode || !m_rootNode->GetTreeItem().IsOk())
        return;
    // The id is copied first because ForgetTreeItems clears it from the document, and the tree
    // still needs it to delete the branch.
    const wxTreeItemId item = m_rootNode->GetTreeItem();
    manager->ForgetTreeItems(m_rootNode);
    tree->Delete(item);
}

bool pmProject::CreateNewProject(const wxString& path)
{
    // Path and flag come before MakeDataFolder, which derives the folder from the one and gives up
    // without the other. A file already at the path is removed below, so the question of
    // overwriting must be settled before this call.
    m_fileName = path;
    m_hasFile = true;
    if (wxFileExists(path))
        wxRemoveFile(path);
    MakeDataFolder();
    m_modified = true;
    if (!pmModule::AllModulesAgree([&](pmModule* module) { return module->OnNewProjectCreating(this, path); }))
        return false;
    OnNewProject();
    CheckNewProject();
    ShowInTree();
    // False can therefore mean two things: a module refused before the project was filled, or one
    // objected after it was already filled and shown.
    return pmModule::AllModulesAgree([&](pmModule* module) { return module->OnNewProjectCreated(this, path); });
}

bool pmProject::ShowInTree()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // A project that is not registered with the manager has no place in the tree, which counts as
    // success and not as a failure.
    if (!manager || !m_rootNode || !manager->HasProject(this))
        return true;
    pmRootDocument* root = manager->GetRootDocument();
    manager->AddDocumentToTree(m_rootNode, root ? root->GetTreeItem() : wxTreeItemId());
    wxFrame* frame = manager->GetFrame();
    if (frame)
    {
        if (pmMultiDocumentContainerWindow* container = manager->GetContainerWindow(frame))
            manager->ShowDocument(m_rootNode, container, true, nullptr);
    }
    if (!m_rootNode->GetChildren().empty())
        manager->ExpandTree(manager->GetTreeCtrl(), m_rootNode, 1);
    return true;
}

void pmProject::RefreshTitleDisplays()
{
    if (!m_rootNode)
        return;
    if (m_rootNode->GetView())
        m_rootNode->GetView()->RefreshView();
    // The tree names the project whatever view shows it (a page view refreshes only its page): after a
    // recovery or a Save As it kept the name of the file the project was read from.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmTreeCtrl* tree = manager ? manager->GetTreeCtrl() : nullptr;
    if (tree && m_rootNode->GetTreeItem().IsOk())
        tree->SetItemText(m_rootNode->GetTreeItem(), m_rootNode->GetDisplayTitle());
}

// Takes what is typed in the open views over into their documents; it saves nothing itself. The
// root node is compared by pointer as well, so its view is included whatever project it reports.
void pmProject::CommitEdits()
{
    for (pmView* view : pmView::GetViews())
    {
        pmDocument* document = view->GetDocument();
        if (document && (document->GetProject() == this || document == m_rootNode))
            view->TransferToDocument(document);
    }
}

// ---------------------------------------------------------------------------------------------------
// pmProject: documents

bool pmProject::SaveModifiedDocuments(pmDocument* document, bool force)
{
    if (!document)
        return true;
    // Remembered before saving, because only a document that was modified has its flag cleared
    // afterwards; one saved merely by force is left as Save leaves it. The first failure stops the
    // walk, and documents saved up to then stay saved.
    const bool modified = document->IsModified();
    if (modified || force)
    {
        if (!document->Save())
            return false;
        if (modified && document->IsModified())
            document->Modify(false);
    }
    for (pmDocument* child : document->GetChildren())
    {
        if (!SaveModifiedDocuments(child, force))
            return false;
    }
    return true;
}

bool pmProject::SaveModifiedDocuments(bool force)
{
    // The walk below goes by IsModified alone, so open views must first mark documents whose edits
    // have not been noted yet.
    for (pmView* view : pmView::GetViews())
    {
        pmDocument* document = view->GetDocument();
        if (document && document->GetProject() == this)
            view->MarkDocumentIfChanged();
    }
    return SaveModifiedDocuments(m_rootNode, force);
}

// Each document copies its own payload, parents before children. The first failure ends the walk,
// and files copied so far remain in the new folder.
bool pmProject::CopyDocumentFiles(pmDocument* document, const wxString& oldFolder, const wxString& newFolder)
{
    if (!document)
        return true;
    if (!document->CopyPayloadFrom(oldFolder))
        return false;
    for (pmDocument* child : document->GetChildren())
    {
        if (!CopyDocumentFiles(child, oldFolder, newFolder))
            return false;
    }
    return true;
}

pmDocument* pmProject::FindDocumentByFilename(pmDocument* document, const wxString& name)
{
    if (!document)
        return nullptr;
    // File names are compared case-sensitively on this system.
    if (document->GetFilename() == name)
        return document;
    for (pmDocument* child : document->GetChildren())
    {
        if (pmDocument* found = FindDocumentByFilename(child, name))
            return found;
    }
    return nullptr;
}

pmDocument* pmProject::FindDocumentByFilename(const wxString& name)
{
    // Without the test for an empty name, the first document that has no payload would match.
    return name.empty() ? nullptr : FindDocumentByFilename(m_rootNode, name);
}

pmDocument* pmProject::FindDocumentKeepingFile(const wxString& name)
{
    if (name.empty())
        return nullptr;
    if (pmDocument* found = FindDocumentByFilename(name))
        return found;
    // Side files are named by full path; only those in the data folder can be the file asked about.
    const wxFileName path(GetDocumentPath(name));
    // The visitor answers false as soon as a keeper is found, to end the walk. The bare names are
    // compared first, so the full path comparison is made only for likely candidates.
    pmDocument* keeper = nullptr;
    pmVisitDocuments(m_rootNode, [&](pmDocument* document) {
        for (const wxString& side : document->GetSideFiles())
            if (wxFileName(side).GetFullName() == name && wxFileName(side).SameAs(path))
                keeper = document;
        return keeper == nullptr;
    });
    return keeper;
}

pmDocument* pmProject::FindDocumentByTitle(int depth, pmDocument* document, const wxString& title, bool recursive)
{
    if (!document)
        return nullptr;
    if (document->GetTitle().IsSameAs(title, false))
        return document;
    // The title is compared before this depth test, so a search that is not recursive covers the
    // start document at depth 0 and its direct children at depth 1, but no grandchildren. Case is
    // ignored.
    if (!recursive && depth >= 1)
        return nullptr;
    for (pmDocument* child : document->GetChildren())
    {
        if (pmDocument* found = FindDocumentByTitle(depth + 1, child, title, recursive))
            return found;
    }
    return nullptr;
}

pmDocument* pmProject::FindDocumentByTitle(const wxString& title, bool recursive)
{
    return FindDocumentByTitle(0, m_rootNode, title, recursive);
}

int pmProject::CountDocuments(pmDocument* document, int counter)
{
    if (!document)
        return counter;
    ++counter;
    for (pmDocument* child : document->GetChildren())
        counter = CountDocuments(child, counter);
    return counter;
}

int pmProject::CountDocuments()
{
    // The inner call runs first and its result is the outer one's starting value. Both top nodes
    // count too: a data document without children gives 1, and a root node with two children
    // brings the total to 4.
    return CountDocuments(m_rootNode, CountDocuments(m_dataDocument, 0));
}

// Gives a document its number before its children and returns the next free one. The root gets 0,
// its first child 1, that child's first child 2. Ids change whenever the order does, so a list of
// ids, such as a print filter, fits only the numbering it was made from.
int pmProject::NumberDocuments(pmDocument* document, int counter)
{
    if (!document)
        return counter;
    document->SetFileId(counter++);
    for (pmDocument* child : document->GetChildren())
        counter = NumberDocuments(child, counter);
    return counter;
}

int pmProject::NumberDocuments()
{
    return NumberDocuments(m_rootNode, 0);
}

bool pmProject::SortChildren(pmDocument* document, bool includeFolders)
{
    if (!document || document->GetChildren().empty())
        return false;
    // The children are gathered in a list of their own, because removing them while walking
    // GetChildren would change the list under the loop.
    std::vector<pmDocument*> taken;
    for (pmDocument* child : document->GetChildren())
    {
        if (includeFolders || !child->IsFolder())
            taken.push_back(child);
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmTreeCtrl* tree = manager ? manager->GetTreeCtrl() : nullptr;
    // Each taken child's item goes from the tree with its whole branch, and every document of the branch
    // forgets its item: an item left behind would show the child twice once it is added again, and a
    // grandchild still holding a deleted item would never be added under its new parent item.
    std::vector<pmDocument*> expanded;
    for (pmDocument* child : taken)
    {
        document->RemoveChild(child);
        if (tree && child->GetTreeItem().IsOk())
        {
            // Open branches are noted by document and not by item, since the items are deleted
            // next and new ones are made later.
            pmVisitDocuments(child, [&](pmDocument* walk) {
                if (walk->GetTreeItem().IsOk() && tree->IsExpanded(walk->GetTreeItem()))
                    expanded.push_back(walk);
                return true;
            });
            tree->Delete(child->GetTreeItem());
        }
        if (manager)
            manager->ForgetTreeItems(child);
        else
            child->SetTreeItem(wxTreeItemId());
    }
    // An insertion sort into what is left. With folders excluded they keep their order and serve
    // as fixed points: if folder M stays and Z and A were taken, Z goes to the end and A before M,
    // giving A, M, Z.
    for (pmDocument* child : taken)
    {
        pmDocument* before = nullptr;
        for (pmDocument* present : document->GetChildren())
        {
            // Cmp minds case, so "Zebra" comes before "apple". Only a strictly greater title stops
            // the search, so children with equal titles keep their former order.
            if (present->GetTitle().Cmp(child->GetTitle()) > 0)
            {
                before = present;
                break;
            }
        }
        // With no greater title found, before is still null and the child goes to the end.
        document->AddChild(child, before);
    }
    if (manager)
        manager->AddDocumentToTree(document, document->GetParent() ? document->GetParent()->GetTreeItem()
                                                                   : wxTreeItemId());
    // The branches open before the sort stay open.
    for (pmDocument* walk : expanded)
        if (tree && walk->GetTreeItem().IsOk() && tree->ItemHasChildren(walk->GetTreeItem()))
            tree->Expand(walk->GetTreeItem());
    // A page that lists the children (a folder's, the scrapbook's top) shows them in their new order.
    if (pmView* view = document->GetView())
        view->RefreshView();
    if (!taken.empty())
        m_modified = true;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// pmProject: payload files

void pmProject::AddNewFile(const wxString& path)
{
    if (!path.empty() && m_addedFiles.Index(path) == wxNOT_FOUND)
        m_addedFiles.Add(path);
}

void pmProject::AddRemovedFile(const wxString& path)
{
    // Only payloads inside the data folder are the project's to delete; links point at the user's files.
    if (path.empty() || m_removedFiles.Index(path) != wxNOT_FOUND)
        return;
    // DirName makes the path end in a separator, so for the folder /p/notes.dat a file in
    // /p/notes.dat2 does not pass as one of its own.
    const wxString folder = wxFileName::DirName(GetDataFolder()).GetFullPath();
    if (!path.StartsWith(folder))
        return;
    m_removedFiles.Add(path);
}

void pmProject::UnremoveFile(const wxString& path)
{
    // Every paste unschedules its payload, also one that was never scheduled.
    const int index = m_removedFiles.Index(path);
    if (index != wxNOT_FOUND)
        m_removedFiles.RemoveAt(index);
}

// The Clear calls only forget the paths and leave the files on disk, while the Delete calls remove
// the files and then forget them.
void pmProject::ClearNewFiles() { m_addedFiles.Clear(); }
void pmProject::ClearRemovedFiles() { m_removedFiles.Clear(); }
void pmProject::DeleteNewFiles() { ProjectDeleteListedFiles(m_addedFiles); }
void pmProject::DeleteRemovedFiles() { ProjectDeleteListedFiles(m_removedFiles); }

// Covers files that no document in the tree holds but that may still be wanted: those listed for
// deletion and the clipboard document's payload. The orphan search relies on this to leave them
// out. Only bare names are compared, so a full path never matches.
bool pmProject::IsFileReserved(const wxString& name)
{
    for (const wxString& path : m_removedFiles)
    {
        if (wxFileName(path).GetFullName() == name)
            return true;
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* clipboard = manager ? manager->GetClipboardDocument() : nullptr;
    return clipboard && manager->GetClipboardProject() == this && clipboard->GetFilename() == name;
}

// ---------------------------------------------------------------------------------------------------
// pmProject: names and folders

wxString pmProject::GetDisplayTitle() const
{
    // A title of the project's own wins; otherwise the title comes from the file name and so
    // changes with it.
    if (!m_title.empty())
        return m_title;
    wxString name = m_fileName;
    // Files made on Windows may carry backslashes.
    name.Replace("\\", "/");
    return qmShownFileName(name);
}

// The project owns the node returned here, as it does the data document made below: the
// constructor stores both, and Close or the destructor deletes them.
pmProjectRootNode* pmProject::CreateRootNode()
{
    return new pmProjectRootNode;
}

pmDataDocument* pmProject::CreateDataDocument()
{
    return new pmDataDocument(wxEmptyString);
}

wxString pmProject::GetDataFolder() const
{
    return GetDataFolderFor(m_fileName);
}

wxString pmProject::GetDataFolderFor(const wxString& projectFile) const
{
    wxFileName file(projectFile);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetPerProjectDataFolder())
    {
        // With a folder for each project, /p/notes.ext gives /p/notes.dat; otherwise the data
        // folder is /p, shared with the project file. Only the last extension is dropped, so
        // my.book.ext gives my.book.dat.
        file.ClearExt();
        return file.GetFullPath() + ".dat";
    }
    return file.GetPath();
}

bool pmProject::MakeDataFolder()
{
    // A project that was neither opened nor created has only a made-up name, no place on disk.
    const wxString folder = m_hasFile && !m_fileName.empty() ? GetDataFolder() : wxString();
    if (folder.empty())
        return false;
    // An existing folder is a success, so callers can ask for it before each write without
    // checking.
    if (wxDirExists(folder))
        return true;
    bool made = false;
    {
        // Silences the toolkit's own message so that the writer sees just the one below. The inner
        // block matters: if this object still lived at wxLogError, that message would be swallowed
        // too.
        wxLogNull quiet;
        made = wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    if (!made)
        wxLogError(_("Sorry, could not create data folder %s."), folder);
    return made;
}

// An empty result means the name was refused, so callers must be ready for it. With the data
// folder /p/notes.dat, a0001.jpg becomes /p/notes.dat/a0001.jpg, while sub\a.jpg turns into
// sub/a.jpg and is refused.
wxString pmProject::GetDocumentPath(const wxString& fileName) const
{
    wxString name = fileName;
    // A name written on Windows separates with backslashes.
    name.Replace("\\", "/");
    if (name.empty())
        return wxString();
    // This test has to come before the one for separators, since linked files carry absolute
    // paths, which contain them.
    wxFileName file(name);
    if (file.IsAbsolute())
        return name;
    // Payloads are plain names inside the data folder: anything else could reach files elsewhere.
    if (name.Contains("/") || name == "." || name == "..")
        return wxString();
    return wxFileName(GetDataFolder(), name).GetFullPath();
}

wxString pmProject::NextNameCounter()
{
    return ProjectPaddedNumber(++m_nameCounter);
}

wxString pmProject::MakeUniqueFileName(const wxString& prefix, const wxString& extension)
{
    const wxString folder = GetDataFolder();
    wxString name;
    // The counter moves on with each try, so two names asked for in a row differ even if no file
    // has been written yet. With prefix p, extension jpg, the counter at 4 and p0005.jpg on disk,
    // the result is p0006.jpg.
    do
        name = prefix + NextNameCounter() + "." + extension;
    while (wxFileExists(wxFileName(folder, name).GetFullPath()));
    return name;
}

wxString pmProject::NextHtmlPageNumber()
{
    return ProjectPaddedNumber(++m_htmlPageCounter);
}

// Uses a counter separate from the payload names and, unlike MakeUniqueFileName, does not look
// whether such a file exists.
wxString pmProject::MakeHtmlPageName(const wxString& prefix, const wxString& extension)
{
    return prefix + NextHtmlPageNumber() + "." + extension;
}

// Each call makes a new object, which passes to the caller.
pmXMLConfig* pmProject::CreateConfig(const wxString& path)
{
    return new pmXMLConfig(wxEmptyString, wxEmptyString, path);
}

bool pmShowsUnsavedMark(const pmDocument* document)
{
    if (!document)
        return false;
    const pmProject* project = document->GetProject();
    // A change to the project marks each of its documents, also those not modified themselves; a
    // document without a project goes by its own flag.
    return document->IsModified() || (project && project->IsModified());
}
