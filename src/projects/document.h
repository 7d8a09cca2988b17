// The documents of a project tree and the views that show them.
//
// A pmDocument is one node of a project's tree (folder, text note, picture, link, the project's own root
// node ...); each kind is a subclass made by its document template (projects/module.h). A document has a
// title, a type name that finds its template, an optional payload file in the project's data folder, an
// icon name, a few flags, and at most one view.
//
// Contract:
// - AddChild and RemoveChild keep both sides in step: a document is in its parent's child list exactly
//   when its parent member points there. The child list does not own the children: Delete removes a
//   whole subtree explicitly, children first.
// - WriteAttributes appends named values the project file stores; ReadAttributes applies one and answers
//   false for names it does not know, so subclasses and callers can test theirs.
// - Operations that need the project object (payload paths, the deletion schedule, marking the project
//   modified) do nothing while the document belongs to no project.
//
// A pmView shows one document inside a container window; every view is entered in one global list while
// it exists.
#pragma once
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/treebase.h>

class wxFrame;
class wxMenu;
class wxOutputStream;
class wxTextOutputStream;
class wxVariant;
class wxWindow;
class pmContainerWindow;
class pmFrame;
class pmMultiDocumentContainerWindow;
class pmProject;
class pmView;

class pmDocument;
WX_DECLARE_LIST(pmDocument, pmDocumentList);

// What documents need of their project object. The project class answers it (pmDefaultProjectServices);
// a test may install a stand-in with pmSetProjectServices.
class pmProjectServices
{
public:
    virtual ~pmProjectServices() = default;
    // The full path of a payload name in the project's data folder (an absolute name unchanged).
    virtual wxString GetFullPath(pmProject* project, const wxString& fileName) = 0;
    virtual wxString GetDataFolder(pmProject* project) = 0;
    // Makes the data folder when it is missing; false when it is still missing afterwards.
    virtual bool MakeDataFolder(pmProject* project);
    virtual wxString GetTitle(pmProject* project) = 0;
    virtual void Modify(pmProject* project) = 0;
    virtual void ScheduleFileDeletion(pmProject* project, const wxString& path) = 0;
    virtual void UnscheduleFileDeletion(pmProject* project, const wxString& path) = 0;
    // A payload name free in the data folder: prefix, the project's name counter written with at least
    // four digits, "." and the extension. Empty when the project cannot name files (no counter).
    virtual wxString MakeUniqueFileName(pmProject* project, const wxString& prefix, const wxString& extension)
    {
        return wxString();
    }
    // Records a payload file made since the project was last saved (discarding the project deletes it).
    virtual void AddNewFile(pmProject* project, const wxString& path) {}
    // Whether a document of the project (or the document clipboard, or the deletion schedule) holds
    // the payload name; such a name may not be taken by another document.
    virtual bool IsFileNameInUse(pmProject* /*project*/, const wxString& /*fileName*/) { return false; }
    // Steps of the frame commands and printing; without a project class they do nothing.
    virtual bool CloseProject(pmProject* /*project*/) { return false; }
    virtual bool CleanUpOrphanFiles(pmProject* /*project*/, wxWindow* /*parent*/) { return false; }
    // The project's root node (the parent of its top documents), or null.
    virtual pmDocument* GetRootNode(pmProject* /*project*/) { return nullptr; }
    // Records the file a print job writes as the project's current HTML output.
    virtual void SetHtmlOutputPath(pmProject* /*project*/, const wxString& /*path*/) {}
};
// The installed services; the caller keeps ownership. Without installed ones documents use the
// project objects' own (pmDefaultProjectServices, projects/project.h); tests install stand-ins.
void pmSetProjectServices(pmProjectServices* services);
pmProjectServices* pmGetProjectServices();
pmProjectServices* pmDefaultProjectServices();

// Before a payload file is written or copied to path: when path lies in the project's data folder and
// that folder is missing, it is made, so the writer's scraps are saved although the folder was never
// made or was removed meanwhile. False when the folder is still missing; the write that follows then
// fails and is reported as any failed save is. A path elsewhere (a linked file) is left alone.
bool pmMakePayloadFolder(pmDocument& document, const wxString& path);

// Ids of the document context menu (shared with the frames' menus).
enum
{
    pmID_PROPERTIES = 625,
    pmID_NEW_DOCUMENT = 700,
    pmID_PASTE_BEFORE = 800,
    pmID_PASTE_AFTER = 801,
    pmID_PASTE_AS_CHILD = 802,
    pmID_CUT_DOCUMENT = 805,
    pmID_COPY_DOCUMENT = 806,
    pmID_DELETE_DOCUMENT = 807,
    pmID_RENAME_DOCUMENT = 808,
    pmID_SORT_DOCUMENTS = 816
};

// Flags of Delete: bit 0 is passed on by the clipboard, bit 1 deletes the payload files too.
enum
{
    pmDELETE_FROM_CLIPBOARD = 1,
    pmDELETE_PAYLOAD = 2
};

// Title mode bit: the title cannot be edited in place in the document header.
enum
{
    pmTITLE_NOT_EDITABLE = 1
};

class pmDocument : public wxObject
{
public:
    explicit pmDocument(const wxString& title = wxEmptyString);
    ~pmDocument() override;

    // ---- Virtual operations, in slot order ----
    virtual bool InitNew();
    virtual bool DeleteFile();
    virtual bool Delete(int flags);
    virtual bool Save();
    virtual bool CopyPayloadFrom(const wxString& oldFolder);
    virtual bool Load();
    virtual pmDocument* Clone();
    virtual pmDocument* CloneTree();
    virtual bool WriteAttributes(wxList& attributes);
    virtual bool ReadAttributes(wxVariant& value);
    virtual bool ExportHtml(const wxString& path);
    virtual long FindText(const wxString& text, int flags);
    virtual wxMenu* CreateContextMenu();
    virtual bool CanCut();
    virtual bool CanCopy();
    virtual bool CanDelete();
    virtual bool CanPasteInto(pmDocument* parent, pmDocument* sibling);
    virtual int GetDropMode(pmDocument* dragged);
    virtual bool Cut();
    virtual bool Copy();
    virtual bool DeleteFromProject();
    virtual bool Paste(pmDocument* parent, pmDocument* sibling);
    virtual bool HasHtmlThumbnail();
    virtual wxString GetHtmlThumbnail(const wxString& linkTarget);
    virtual bool AttachTo(pmDocument* parent, pmDocument* sibling);
    virtual bool Detach();
    virtual bool RemoveFromProject();
    virtual bool PrepareForTransfer();
    virtual bool InsertIntoProject(pmDocument* parent, pmDocument* sibling, pmProject* project, int flag);
    virtual bool AttachToProject(pmProject* project, int flag);
    virtual bool ImportSourceFile();
    virtual void AddChild(pmDocument* document, pmDocument* sibling = nullptr);
    virtual void RemoveChild(pmDocument* document);
    // True when document is this one or one of its ancestors.
    virtual bool IsSameOrDescendantOf(pmDocument* document);
    virtual pmDocument* GetViewableDocument();
    virtual pmDocument* GetViewableAncestor();
    virtual void DeleteChildren(int flags);
    virtual pmView* CreateView();
    virtual bool WriteHtmlHeader(wxTextOutputStream& stream);
    virtual bool WriteHtmlFooter(wxTextOutputStream& stream);
    virtual bool WriteHtmlHeading(wxTextOutputStream& stream);
    virtual bool WriteHtmlBody(wxTextOutputStream& stream, int flags) = 0;
    virtual bool SortChildren();
    virtual bool HasView() { return m_view != nullptr; }
    virtual bool IsFolder() { return false; }
    virtual bool IsTransient() { return m_transient; }
    virtual void SetTransient(bool transient) { m_transient = transient; }
    virtual void SetOwnView(bool ownView) { m_ownView = ownView; }
    virtual bool HasOwnView() { return m_ownView; }
    virtual void SetTitleMode(int mode) { m_titleMode = mode; }
    virtual int GetTitleMode() { return m_titleMode; }
    virtual wxString GetIconName() { return m_iconName; }
    virtual wxString GetHtmlIconFileName();
    // The kind the save-problem question names ("Text Scrap"); empty lets the manager choose.
    virtual wxString GetSaveProblemKind() const { return wxString(); }
    // The files the document keeps beside its payload (a picture drawn from it, a preview), as full
    // paths, whether they exist yet or not. They are the document's as its payload is: no other document
    // may take their names, and the clean-up of unused files never offers them.
    virtual wxArrayString GetSideFiles() const { return wxArrayString(); }
    // The ancestors' titles joined with "/", the document's own title left out.
    virtual wxString GetParentPath();
    virtual void SetTitleFollowsFilename(bool follows);
    virtual bool TitleFollowsFilename();

    // ---- Plain operations ----
    void Modify(bool modified);
    bool IsModified() const { return m_modified; }
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    // Without force, a title that follows a non-empty file name becomes the file name's last part.
    void SetTitle(const wxString& title, bool force = false);
    // SetTitle only when the title differs.
    void ChangeTitle(const wxString& title, bool force = false);
    const wxString& GetTitle() const { return m_title; }
    void SetFilename(const wxString& name);
    void ChangeFilename(const wxString& name);
    const wxString& GetFilename() const { return m_fileName; }
    // The payload's full path: an absolute name unchanged, else the name inside the project's data
    // folder; the bare name while the document has no project.
    wxString GetFullPath() const;
    wxString GetDisplayTitle() const;
    void CopyFrom(const pmDocument& other);
    wxString GetArtImageFileName(const wxString& artName) const;
    void DeletePayloadFiles(pmProject* project);
    void SetProjectRecursive(pmProject* project);
    pmDocument* GetPreviousSibling() const;
    pmDocument* GetNextSibling() const;
    int FindInSearchResults() const;
    // Tells the shown view of the parent that a child changed (came, went, moved or took another title or
    // picture): a page that lists the children shows them as they are now.
    void TellParentChildChanged();

    const wxString& GetTypeName() const { return m_typeName; }
    void SetTypeName(const wxString& name) { m_typeName = name; }
    void SetIconName(const wxString& name) { m_iconName = name; }
    const wxString& GetSourcePath() const { return m_sourcePath; }
    void SetSourcePath(const wxString& path) { m_sourcePath = path; }
    pmView* GetView() const { return m_view; }
    void SetView(pmView* view) { m_view = view; }
    const wxTreeItemId& GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(const wxTreeItemId& item) { m_treeItem = item; }
    pmDocumentList& GetChildren() { return m_children; }
    const pmDocumentList& GetChildren() const { return m_children; }
    pmDocument* GetParent() const { return m_parent; }
    pmProject* GetProject() const { return m_project; }
    void SetProject(pmProject* project) { m_project = project; }
    const wxDateTime& GetCreated() const { return m_created; }
    void SetCreated(const wxDateTime& created) { m_created = created; }
    long GetFileId() const { return m_fileId; }
    void SetFileId(long id) { m_fileId = id; }
    long GetFileParentId() const { return m_fileParentId; }
    void SetFileParentId(long id) { m_fileParentId = id; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool OwnsFile() const { return m_ownsFile; }
    void SetOwnsFile(bool owns) { m_ownsFile = owns; }

    // True for the manager's root document and for a project's root node; the framework's tree kinds
    // override it (they are made by the project issue).
    virtual bool IsRootDocument() const { return false; }
    virtual bool IsProjectRootNode() const { return false; }
    // The title shown for a project root node: the project's title (its subclass answers).
    virtual wxString GetProjectTitle() const { return m_title; }

    // Old names of these operations, used by callers written against them.
    bool OnNewDocument() { return InitNew(); }
    bool IsDescendantOf(pmDocument* document) { return IsSameOrDescendantOf(document); }
    bool CanInsertUnder(pmDocument* parent, pmDocument* sibling) { return CanPasteInto(parent, sibling); }

private:
    bool m_modified = false;
    bool m_loaded = false;
    wxString m_title;
    wxString m_typeName;
    wxString m_iconName;
    wxString m_fileName;
    wxString m_sourcePath;
    pmView* m_view = nullptr;
    wxTreeItemId m_treeItem;
    pmDocumentList m_children;
    pmDocument* m_parent = nullptr;
    pmProject* m_project = nullptr;
    wxDateTime m_created;
    int m_titleMode = 0;
    long m_fileId = 0;
    long m_fileParentId = 0;
    bool m_locked = false;
    bool m_transient = false;
    bool m_ownsFile = true;
    bool m_ownView = true;

    wxDECLARE_ABSTRACT_CLASS(pmDocument);
};

// Compares two named wxVariant values by name, ignoring case (for sorting attribute lists).
int pmCompareNamedValues(const wxVariant& first, const wxVariant& second);

class pmView;
WX_DECLARE_LIST(pmView, pmViewList);

class pmView : public wxEvtHandler
{
public:
    explicit pmView(const wxString& name = wxEmptyString);
    ~pmView() override;

    // ---- Virtual operations, in slot order ----
    virtual bool Activate() = 0;
    virtual bool Deactivate(bool hidePanel) = 0;
    virtual bool CanClose(pmDocument* document);
    virtual void SelectDocument(pmDocument* document);
    virtual bool TransferToDocument(pmDocument* document);
    virtual bool TransferFromDocument(pmDocument* document);
    // Marks the shown document changed when the view's fields differ from what they showed when last
    // filled or kept, whatever road changed them; a save then writes what the writer sees. Views that
    // track their changes otherwise leave it as it is.
    virtual void MarkDocumentIfChanged() {}
    virtual bool CreateWindows(wxWindow* parent) = 0;
    virtual bool DestroyWindows() = 0;
    virtual bool FocusEditor() = 0;
    // Renames the document (and its payload file when its title follows the file name). Refusals show
    // "Sorry, this filename already exists." or "Sorry, could not rename file." and keep the old title.
    virtual bool Rename(const wxString& title);
    virtual void UpdateFrameTitle();
    virtual void RefreshTitleDisplays();
    virtual void RefreshView();
    // The document's children changed (one came, went, moved, or took another title or picture). Views that
    // show the children bring their page up to date; the others have nothing to do.
    virtual void ChildrenChanged() {}
    virtual void BeginHeaderTitleEdit();
    virtual void EndHeaderTitleEdit();
    virtual bool CanImport();
    virtual bool Import(bool flag);
    virtual bool ShowProperties();
    virtual bool HasProperties();

    static pmViewList& GetViews();

    wxFrame* GetFrame() const;
    pmMultiDocumentContainerWindow* GetMultiDocumentContainer() const;
    const wxString& GetName() const { return m_name; }
    pmDocument* GetDocument() const { return m_document; }
    void SetDocument(pmDocument* document) { m_document = document; }
    wxWindow* GetPanel() const { return m_panel; }
    void SetPanel(wxWindow* panel) { m_panel = panel; }
    wxWindow* GetToolBar() const { return m_toolBar; }
    void SetToolBar(wxWindow* toolBar) { m_toolBar = toolBar; }
    pmContainerWindow* GetContainer() const { return m_container; }
    void SetContainer(pmContainerWindow* container) { m_container = container; }
    bool IsInMainFrame() const { return m_inMainFrame; }
    void SetInMainFrame(bool inMainFrame) { m_inMainFrame = inMainFrame; }
    void SetOwnFrame(wxFrame* frame) { m_frame = frame; }

    // Old names of these operations.
    bool UpdateDocument(pmDocument* document) { return TransferToDocument(document); }
    bool UpdateView(pmDocument* document) { return TransferFromDocument(document); }
    void UpdateTitle() { UpdateFrameTitle(); }
    void UpdateHeaderTitle() { RefreshTitleDisplays(); }
    void OnShowDocument(pmDocument* document) { SelectDocument(document); }
    bool SetFocusToWindow() { return FocusEditor(); }

protected:
    // Shows a rename refusal; the caption is "Rename document".
    virtual void ShowRenameProblem(const wxString& message);

private:
    wxString m_name;
    pmDocument* m_document = nullptr;
    wxWindow* m_panel = nullptr;
    wxWindow* m_toolBar = nullptr;
    pmContainerWindow* m_container = nullptr;
    bool m_inMainFrame = true;
    wxFrame* m_frame = nullptr;

    wxDECLARE_ABSTRACT_CLASS(pmView);
};
