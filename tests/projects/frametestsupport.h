// Small stand-ins shared by the frame, new-document and printing tests: documents whose kind the test
// chooses, a manager that answers from a little tree, and the project services for its title.
#pragma once
#include "projects/containers.h"
#include "projects/document.h"
#include "projects/module.h"
#include "projects/projectmanager.h"

#include <wx/txtstrm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The kind decides the answers of the document's predicates: Folder is a folder only, Root is a
// root document only, ProjectRoot is both, and Note is neither.
enum class FrameTestKind
{
    Note,
    Folder,
    ProjectRoot,
    Root
};

class FrameTestDocument : public pmDocument
{
public:
    // Both arguments have defaults because the dynamic class macros need a constructor that can be
    // called without arguments.
    explicit FrameTestDocument(const wxString& title = "Note", FrameTestKind kind = FrameTestKind::Note)
        : pmDocument(title), m_kind(kind)
    {
    }
    bool WriteHtmlBody(wxTextOutputStream& stream, int) override
    {
        // Fails before anything is written, so the stream stays untouched.
        if (m_failWriting)
            return false;
        stream << "[" << GetTitle() << "]";
        return true;
    }
    bool IsFolder() override { return m_kind == FrameTestKind::Folder || m_kind == FrameTestKind::ProjectRoot; }
    // A project root node counts as a root document as well, which makes the manager refuse to
    // cut, copy or delete it.
    bool IsRootDocument() const override { return m_kind == FrameTestKind::Root || m_kind == FrameTestKind::ProjectRoot; }
    bool IsProjectRootNode() const override { return m_kind == FrameTestKind::ProjectRoot; }

    FrameTestKind m_kind;
    bool m_failWriting = false;
    wxDECLARE_DYNAMIC_CLASS(FrameTestDocument);
};

// Root -> project root node "Project" -> { folder "Folder" -> { "Inner" }, "Loose" }.
struct FrameTestTree
{
    FrameTestTree();
    ~FrameTestTree();
    // The tree keeps ownership in owned, and the returned pointer is valid as long as the tree
    // lives. With a null parent the document is left unattached.
    FrameTestDocument* Add(const wxString& title, FrameTestKind kind, pmDocument* parent);

    FrameTestDocument* root = nullptr;
    FrameTestDocument* project = nullptr;
    FrameTestDocument* folder = nullptr;
    FrameTestDocument* inner = nullptr;
    FrameTestDocument* loose = nullptr;
    // The order matters: a parent stands before its children, and the destructor relies on that
    // when it pops from the back. The named pointers above only borrow from here.
    std::vector<std::unique_ptr<FrameTestDocument>> owned;
};

pmProject* FrameTestProject();

// Registers itself as the project services for as long as it lives. The destructor sets null
// instead of restoring an earlier registration, so two instances should not overlap: destroying
// one would unregister the other.
class FrameTestServices : public pmProjectServices
{
public:
    explicit FrameTestServices(pmDocument* rootNode = nullptr) : m_rootNode(rootNode) { pmSetProjectServices(this); }
    ~FrameTestServices() override { pmSetProjectServices(nullptr); }
    // Hands the name back unchanged, so a test that wants a real file has to use a full path.
    wxString GetFullPath(pmProject*, const wxString& name) override { return name; }
    wxString GetDataFolder(pmProject*) override { return wxString(); }
    wxString GetTitle(pmProject*) override { return m_title; }
    void Modify(pmProject*) override {}
    void ScheduleFileDeletion(pmProject*, const wxString&) override {}
    void UnscheduleFileDeletion(pmProject*, const wxString&) override {}
    pmDocument* GetRootNode(pmProject*) override { return m_rootNode; }
    void SetHtmlOutputPath(pmProject*, const wxString& path) override { m_htmlOutputPath = path; }

    wxString m_title = "Stories";
    pmDocument* m_rootNode;
    wxString m_htmlOutputPath;
};

// A manager whose selection, projects and clipboard the test sets; its document operations follow the
// framework's rules on the test tree and record what was asked of them.
class FrameTestManager : public pmProjectManager
{
public:
    FrameTestManager();
    pmDocument* GetSelectedDocument(int) override { return m_selection; }
    pmProject* GetCurrentProject() override { return m_hasCurrentProject ? FrameTestProject() : nullptr; }
    // A lock blocks cutting, and through CanDelete also deleting, but copying a locked document is
    // still allowed.
    bool CanCut(pmDocument* document) override { return document && !document->IsRootDocument() && !document->IsLocked(); }
    bool CanDelete(pmDocument* document) override { return CanCut(document); }
    bool CanCopy(pmDocument* document) override { return document && !document->IsRootDocument(); }
    bool CanPaste(pmDocument* parent, pmDocument* sibling) override;
    bool CanPasteIntoSelection() override { return CanPaste(m_selection, nullptr); }
    // Pasting after the selection means pasting into its parent, so the parent has to pass the
    // check. With Inner selected, Folder is tested and can accept; with Project selected, the
    // parent is the tree's root, which is not a folder, so the answer is false.
    bool CanPasteAfterSelection() override
    {
        return m_selection && m_selection->GetParent() && CanPaste(m_selection->GetParent(), m_selection->GetNextSibling());
    }
    // Needs an entry from OpenProject and a selection that has a parent, so the tree's root gives
    // false. m_hasCurrentProject has no influence here.
    bool CanCreateDocument() override { return !GetProjects().IsEmpty() && m_selection && m_selection->GetParent(); }
    // Cut, copy and delete only leave a record: the tree and m_clipboardDocument stay as they
    // were. The title is read without a check, so the document must not be null.
    bool CutDocument(pmDocument* document) override { return Record("cut " + document->GetTitle()); }
    bool CopyDocument(pmDocument* document) override { return Record("copy " + document->GetTitle()); }
    bool DeleteDocument(pmDocument* document) override { return Record("delete " + document->GetTitle()); }
    bool DeleteSelection() override { return Record("delete selection"); }
    bool PasteIntoSelection() override { return Record("paste into"); }
    bool PasteAfterSelection() override { return Record("paste after"); }
    bool RememberOpenProjects() override { return Record("remember"); }
    // Record stands first and returns true, so the call is noted even when m_projectsClose turns
    // the answer into false.
    bool CloseAllProjects() override { return Record("close projects") && m_projectsClose; }
    bool CloseAllViews() override { return Record("close views"); }
    bool DockDocument(pmDocument* document) override { return Record("dock " + document->GetTitle()); }
    bool CloseView(pmDocument* document, pmMultiDocumentContainerWindow*, bool, bool, int) override
    {
        return Record("close view " + document->GetTitle());
    }
    pmDocument* GetNextDocument(pmDocument* document, pmDocument* limit) override;
    pmDocument* GetPreviousDocument(pmDocument* document) override;
    bool GoToNextDocument(pmMultiDocumentContainerWindow*) override;
    bool ShowDocument(pmDocument* document, pmMultiDocumentContainerWindow*, bool, pmDocument*) override;
    pmDocument* CreateDocumentOfClass(const wxString& title, wxClassInfo* docClass, pmDocument* parent,
                                      pmMultiDocumentContainerWindow*, long extra) override;
    void SetClipboard(pmDocument* document) { m_clipboardDocument = document; }
    // Appends a plain wxObject, enough to make the project list non-empty but not to be used as a
    // project. It does not change what GetCurrentProject returns.
    void OpenProject() { m_projects.Append(&m_projectStandIn); }
    // Returns true so that an override can note the call and report success in one expression.
    bool Record(const wxString& call)
    {
        m_calls.push_back(call.ToStdString());
        return true;
    }
    // Printing with the printer replaced: the written page is kept, the flag during the job noted.
    pmPrintOutcome SendHtmlFileToPrinter(const wxString& path, bool print) override;

    // Borrowed, not owned: the selected document has to outlive its use by the manager.
    pmDocument* m_selection = nullptr;
    bool m_hasCurrentProject = false;
    bool m_projectsClose = true;
    pmPrintOutcome m_printOutcome = pmPrintOutcome::Done;
    std::string m_printedPage;
    // Stays at -1 until SendHtmlFileToPrinter has been called, so a test can tell that no job ran.
    int m_flagWhilePrinting = -1;
    std::vector<std::string> m_calls;
    std::unique_ptr<pmDocument> m_created;
    wxObject m_projectStandIn;
};

// A view whose answer to commands the test sets; it records that it was asked.
class FrameTestView : public pmView
{
public:
    // The log belongs to the caller and must be non-null and outlive the view, since ProcessEvent
    // writes to it directly.
    explicit FrameTestView(std::vector<std::string>* log) : pmView("view"), m_log(log) {}
    bool Activate() override { return true; }
    bool Deactivate(bool) override { return true; }
    bool CreateWindows(wxWindow*) override { return true; }
    bool DestroyWindows() override { return true; }
    bool FocusEditor() override { return true; }
    bool ProcessEvent(wxEvent& event) override;
    std::vector<std::string>* m_log;
    bool m_accepts = false;
};

// Takes the same kind of log as the view. Giving both the same vector shows in which order they
// were asked.
class FrameTestModule : public pmModule
{
public:
    explicit FrameTestModule(std::vector<std::string>* log) : m_log(log) {}
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    bool CanExit() override { return m_canExit; }
    bool ProcessEvent(wxEvent& event) override;
    std::vector<std::string>* m_log;
    bool m_accepts = false;
    bool m_canExit = true;
    // May stay empty, as ProcessEvent tests it before calling. It lets a test act in the middle of
    // a dispatch.
    std::function<void(wxEvent&)> m_whileAsked;
};
