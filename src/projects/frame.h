// The frames of the project framework and the routing of every command through them.
//
// A pmFrame is a frame of the framework: a floating frame that holds one undocked document, or a main
// window that chooses to be one. It owns a pmFrameEventHandler and sends every event that reaches it
// through the handler's RouteEvent, which offers a command in turn to the focused control inside the
// frame, the active document view, the tool modules, the handler's own command table (projects,
// documents, the clipboard, search navigation, printing) and finally the frame itself.
//
// Contract for callers:
// - Routing is re-entry safe: while a (command id, event type) pair is on its way through the focus,
//   view and module stages, the same pair arriving again (for example by propagating from the focused
//   control back up to the frame) answers "not handled" at once. The guard list is process-wide and
//   empty between events; the main window's handler shares it.
// - Update-UI events take the same road, so an earlier receiver can enable a command before the
//   handler's own rule is reached. The handler's rules disable undo, redo, cut, copy, paste, find and
//   812 unless an earlier receiver answered their update.
// - The application's main window may use the handler without being a pmFrame: it embeds a handler
//   (or a subclass that overrides RouteToViewAndModules and ProcessOwnThenFrame) and calls RouteEvent
//   from its own ProcessEvent.
#pragma once
#include <wx/frame.h>

#include <utility>
#include <vector>

class wxFindDialogEvent;
class wxFindReplaceDialog;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class pmContainerWindow;
class pmDocument;
class pmFrame;
class pmMultiDocumentContainerWindow;
class pmView;

// Command ids of the framework (the standard wx ids 5000-5059 serve for open, close, new, save, print and
// the file history).
enum
{
    pmID_SEARCH = 616,
    pmID_FIRST_SEARCH_RESULT = 617,
    pmID_LAST_SEARCH_RESULT = 618,
    pmID_PREVIOUS_SEARCH_RESULT = 619,
    pmID_NEXT_SEARCH_RESULT = 620,
    pmID_EXPLORE_PROJECT = 622,
    pmID_PROJECT_PROPERTIES = 623,
    pmID_CLEAN_UP_ORPHAN_FILES = 624,
    pmID_PREVIOUS_DOCUMENT = 701,
    pmID_NEXT_DOCUMENT = 702,
    pmID_DELETE_ACTIVE_DOCUMENT = 703,
    pmID_EDIT_DOCUMENT_TITLE = 704,
    pmID_NEW_FROM_CLIPBOARD = 705,
    pmID_FLOAT_DOCUMENT = 706,
    pmID_OPEN_FURTHER_PROJECT = 707,
    pmID_CLOSE_ALL_PROJECTS = 708,
    pmID_IMPORT_INTO_DOCUMENT = 750,
    pmID_MULTI_DOCUMENT_MODE = 754,
    pmID_CLOSE_FRAME = 755,
    pmID_RESERVED_TREE_COMMAND_1 = 803,
    pmID_RESERVED_TREE_COMMAND_2 = 804,
    pmID_UNUSED_812 = 812,
    pmID_FRAME_NOTEBOOK = 504
};

// Whether a floating frame at frameRect, dragged over the main window's document area at
// containerRect (both in screen coordinates), arms docking: the point (x + w/2, y + 5), w/2 rounded
// toward zero, lies strictly inside the area.
bool pmIsOverDockingArea(const wxRect& frameRect, const wxRect& containerRect);

class pmFrameEventHandler : public wxEvtHandler
{
public:
    explicit pmFrameEventHandler(wxFrame* frame = nullptr);

    // ---- Virtual operations, in slot order ----
    // The container that the frame's document area shows now: the current tabbed page when there is
    // one, else the single container; null without a document area.
    virtual pmContainerWindow* GetActiveViewContainer();
    virtual pmMultiDocumentContainerWindow* GetDocumentContainer();
    // May the frame close? The main window closes its projects and remembers its geometry first.
    virtual bool CloseFrame();
    // The frame stage: the handler's own table, then the frame's normal processing (never the frame's
    // overridden ProcessEvent, so there is no loop).
    virtual bool ProcessOwnThenFrame(wxEvent& event);
    // The active view, then every module in list order; true at the first that handles it.
    virtual bool RouteToViewAndModules(wxEvent& event);
    // The routing entry point; see the header comment.
    virtual bool RouteEvent(wxEvent& event);

    // The frame counts as the main window when the flag is set or it is the application's top window.
    bool IsMainFrame() const;
    void SetMainFrame(bool isMainFrame) { m_isMainFrame = isMainFrame; }
    void SetDocumentContainer(pmMultiDocumentContainerWindow* container) { m_container = container; }
    wxFrame* GetFrame() const { return m_frame; }
    void SetFrame(wxFrame* frame) { m_frame = frame; }
    // Forgets the frame, the container window and the main-window flag.
    void Clear();

    // The document shown in the active view container, or null.
    pmDocument* GetActiveDocument();
    pmView* GetActiveView();
    // Whether the page in front is a document's own, with its tab (tabbed mode only).
    bool HasActiveTab();

    // ---- The process-wide routing guard ----
    static bool IsRouting(int id, wxEventType type);
    static void MarkRouting(int id, wxEventType type);
    // Removes the first equal pair.
    static void UnmarkRouting(int id, wxEventType type);
    static const std::vector<std::pair<int, wxEventType>>& GetRoutingEvents() { return sm_routingEvents; }

protected:
    // The focused window when it lies inside this frame's tree and is not a search field, else null.
    wxWindow* FindRoutableFocus() const;
    // Asks before deleting or cutting the document; true on Yes.
    bool ConfirmDocumentRemoval(pmDocument* document);
    // The shown document deleted after the question, when the manager allows it (commands 703, and 807 in
    // the main window).
    void DeleteActiveDocumentAfterQuestion();

    static std::vector<std::pair<int, wxEventType>> sm_routingEvents;

private:
    bool CloseMainFrame();
    bool CloseFloatingFrame();

    // Command handlers of the table, grouped as the table groups them.
    void OnProjectCommand(wxCommandEvent& event);
    void OnProjectsOpenUpdate(wxUpdateUIEvent& event);
    void OnCurrentProjectUpdate(wxUpdateUIEvent& event);
    void OnFileHistory(wxCommandEvent& event);
    void OnAlwaysEnabledUpdate(wxUpdateUIEvent& event);
    void OnPrintCommand(wxCommandEvent& event);
    void OnPrintUpdate(wxUpdateUIEvent& event);
    void OnDocumentCommand(wxCommandEvent& event);
    void OnDocumentUpdate(wxUpdateUIEvent& event);
    void OnClipboardCommand(wxCommandEvent& event);
    void OnClipboardUpdate(wxUpdateUIEvent& event);
    void OnSelectionCommand(wxCommandEvent& event);
    void OnSelectionUpdate(wxUpdateUIEvent& event);
    void OnSearchCommand(wxCommandEvent& event);
    void OnSearchUpdate(wxUpdateUIEvent& event);
    void OnDisabledUpdate(wxUpdateUIEvent& event);
    void OnNotebookAllowDrag(wxAuiNotebookEvent& event);
    void OnNotebookPageClose(wxAuiNotebookEvent& event);

    // Paste of 5033: into the selection when allowed, else after it under its parent.
    bool CanPasteNextToSelection();
    void PasteIntoOrNextToSelection();

    pmMultiDocumentContainerWindow* m_container = nullptr;
    bool m_isMainFrame = false;
    wxFrame* m_frame = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmFrameEventHandler);
    wxDECLARE_EVENT_TABLE();
};

class pmFrame : public wxFrame
{
public:
    pmFrame() = default;
    pmFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
            const wxString& name = wxT("frame"));
    ~pmFrame() override;

    bool ProcessEvent(wxEvent& event) override;

    // ---- Virtual operations, in slot order ----
    virtual pmContainerWindow* GetActiveViewContainer() { return m_handler.GetActiveViewContainer(); }
    virtual pmMultiDocumentContainerWindow* GetDocumentContainer() { return m_handler.GetDocumentContainer(); }
    virtual bool CloseFrame() { return m_handler.CloseFrame(); }
    // Sizes the manager's client window to the client area (its second slot when set, else the first).
    virtual void LayoutClientWindow();

    bool IsMainFrame() const { return m_handler.IsMainFrame(); }
    pmFrameEventHandler& GetEventRouter() { return m_handler; }

    // Modeless find and replace dialogs over the manager's shared find data; an open one is replaced.
    void ShowFindDialog(int flags);
    void ShowReplaceDialog(int flags);
    wxFindReplaceDialog* GetFindDialog() const { return m_findDialog; }

    void SetNotebook(wxAuiNotebook* notebook) { m_notebook = notebook; }
    wxAuiNotebook* GetNotebook() const { return m_notebook; }
    void SetJustCreated(bool justCreated) { m_justCreated = justCreated; }
    bool IsJustCreated() const { return m_justCreated; }
    void SetRaisePending(bool pending) { m_raisePending = pending; }
    bool IsRaisePending() const { return m_raisePending; }
    bool IsOverMainContainer() const { return m_overMainContainer; }

private:
    void OnActivate(wxActivateEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnFindClose(wxFindDialogEvent& event);
    void OnFind(wxFindDialogEvent& event);
    void ReplaceFindDialog(const wxString& title, int style);
    // The floating frame's document area lies over the main window's: see pmIsOverDockingArea.
    bool IsOverMainDocumentContainer();

    wxAuiNotebook* m_notebook = nullptr;
    bool m_justCreated = false;
    bool m_overMainContainer = false;
    bool m_raisePending = false;
    wxFindReplaceDialog* m_findDialog = nullptr;
    pmFrameEventHandler m_handler{this};

    wxDECLARE_DYNAMIC_CLASS(pmFrame);
    wxDECLARE_EVENT_TABLE();
};
