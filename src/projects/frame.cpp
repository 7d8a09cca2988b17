/*
 * Command events reaching a frame are offered first to the focused control, then to the active
 * view and the modules, and last to the handler's own table and the frame's. The handler turns
 * menu commands into project manager calls and answers the matching UI updates from the manager's
 * state. Main and floating frames share this code and differ in how they close, lay out and dock.
 * Floating frames note in move events that they hover over the main document area and dock at the
 * next idle event. Text search goes from document to document by posting the find event again.
 */
#include "projects/frame.h"
#include "foundation/kindcast.h"

#include "projects/containers.h"
#include "projects/document.h"
#include "projects/module.h"
#include "projects/projectmanager.h"
#include "projects/projecttree.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/fdrepdlg.h>
#include <wx/srchctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(pmFrameEventHandler, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(pmFrame, wxFrame);

// Holds the id and type pairs whose routing is in progress. Being static, the one list serves the
// handlers of different frames, so a pair marked by one frame also stops a nested routing that
// arrives at another.
std::vector<std::pair<int, wxEventType>> pmFrameEventHandler::sm_routingEvents;

// The first matching entry wins: the trailing disabling rules only reach ids that no specific entry
// above (nor an earlier receiver of the routing) answered.
wxBEGIN_EVENT_TABLE(pmFrameEventHandler, wxEvtHandler)
    EVT_MENU(wxID_OPEN, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(wxID_OPEN, pmFrameEventHandler::OnAlwaysEnabledUpdate)
    EVT_MENU(pmID_OPEN_FURTHER_PROJECT, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(pmID_OPEN_FURTHER_PROJECT, pmFrameEventHandler::OnAlwaysEnabledUpdate)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, pmFrameEventHandler::OnFileHistory)
    EVT_MENU(wxID_NEW, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(wxID_NEW, pmFrameEventHandler::OnAlwaysEnabledUpdate)
    EVT_MENU(wxID_SAVE, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(wxID_SAVE, pmFrameEventHandler::OnProjectsOpenUpdate)
    EVT_MENU(wxID_SAVEAS, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(wxID_SAVEAS, pmFrameEventHandler::OnProjectsOpenUpdate)
    EVT_MENU(wxID_CLOSE, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(wxID_CLOSE, pmFrameEventHandler::OnProjectsOpenUpdate)
    EVT_MENU(pmID_CLOSE_ALL_PROJECTS, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(pmID_CLOSE_ALL_PROJECTS, pmFrameEventHandler::OnProjectsOpenUpdate)
    EVT_MENU(wxID_EXIT, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(wxID_EXIT, pmFrameEventHandler::OnAlwaysEnabledUpdate)
    EVT_MENU(pmID_CLOSE_FRAME, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(pmID_CLOSE_FRAME, pmFrameEventHandler::OnAlwaysEnabledUpdate)
    EVT_MENU(wxID_PRINT, pmFrameEventHandler::OnPrintCommand)
    EVT_UPDATE_UI(wxID_PRINT, pmFrameEventHandler::OnPrintUpdate)
    EVT_MENU(wxID_PREVIEW, pmFrameEventHandler::OnPrintCommand)
    EVT_UPDATE_UI(wxID_PREVIEW, pmFrameEventHandler::OnPrintUpdate)
    EVT_MENU(wxID_PRINT_SETUP, pmFrameEventHandler::OnPrintCommand)
    EVT_UPDATE_UI(wxID_PRINT_SETUP, pmFrameEventHandler::OnAlwaysEnabledUpdate)
    EVT_MENU(pmID_EXPLORE_PROJECT, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(pmID_EXPLORE_PROJECT, pmFrameEventHandler::OnCurrentProjectUpdate)
    EVT_MENU(pmID_PROJECT_PROPERTIES, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(pmID_PROJECT_PROPERTIES, pmFrameEventHandler::OnCurrentProjectUpdate)
    EVT_MENU(pmID_CLEAN_UP_ORPHAN_FILES, pmFrameEventHandler::OnProjectCommand)
    EVT_UPDATE_UI(pmID_CLEAN_UP_ORPHAN_FILES, pmFrameEventHandler::OnCurrentProjectUpdate)
    EVT_MENU(pmID_NEW_DOCUMENT, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_NEW_DOCUMENT, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_NEW_FROM_CLIPBOARD, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_NEW_FROM_CLIPBOARD, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_PREVIOUS_DOCUMENT, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_PREVIOUS_DOCUMENT, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_NEXT_DOCUMENT, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_NEXT_DOCUMENT, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_DELETE_ACTIVE_DOCUMENT, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_DELETE_ACTIVE_DOCUMENT, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_EDIT_DOCUMENT_TITLE, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_EDIT_DOCUMENT_TITLE, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_FLOAT_DOCUMENT, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_FLOAT_DOCUMENT, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_IMPORT_INTO_DOCUMENT, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_IMPORT_INTO_DOCUMENT, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_CLOSE_DOCUMENT, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_CLOSE_DOCUMENT, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(pmID_MULTI_DOCUMENT_MODE, pmFrameEventHandler::OnDocumentCommand)
    EVT_UPDATE_UI(pmID_MULTI_DOCUMENT_MODE, pmFrameEventHandler::OnDocumentUpdate)
    EVT_MENU(wxID_CUT, pmFrameEventHandler::OnClipboardCommand)
    EVT_UPDATE_UI(wxID_CUT, pmFrameEventHandler::OnClipboardUpdate)
    EVT_MENU(wxID_COPY, pmFrameEventHandler::OnClipboardCommand)
    EVT_UPDATE_UI(wxID_COPY, pmFrameEventHandler::OnClipboardUpdate)
    EVT_MENU(wxID_PASTE, pmFrameEventHandler::OnClipboardCommand)
    EVT_UPDATE_UI(wxID_PASTE, pmFrameEventHandler::OnClipboardUpdate)
    EVT_MENU_RANGE(pmID_PASTE_BEFORE, pmID_RENAME_DOCUMENT, pmFrameEventHandler::OnSelectionCommand)
    EVT_UPDATE_UI_RANGE(pmID_PASTE_BEFORE, pmID_RENAME_DOCUMENT, pmFrameEventHandler::OnSelectionUpdate)
    EVT_MENU(pmID_SORT_DOCUMENTS, pmFrameEventHandler::OnSelectionCommand)
    EVT_UPDATE_UI(pmID_SORT_DOCUMENTS, pmFrameEventHandler::OnSelectionUpdate)
    EVT_MENU(pmID_PROPERTIES, pmFrameEventHandler::OnSelectionCommand)
    EVT_UPDATE_UI(pmID_PROPERTIES, pmFrameEventHandler::OnSelectionUpdate)
    EVT_MENU_RANGE(pmID_SEARCH, pmID_NEXT_SEARCH_RESULT, pmFrameEventHandler::OnSearchCommand)
    EVT_UPDATE_UI_RANGE(pmID_SEARCH, pmID_NEXT_SEARCH_RESULT, pmFrameEventHandler::OnSearchUpdate)
    EVT_UPDATE_UI(wxID_UNDO, pmFrameEventHandler::OnDisabledUpdate)
    EVT_UPDATE_UI(wxID_REDO, pmFrameEventHandler::OnDisabledUpdate)
    EVT_UPDATE_UI(wxID_FIND, pmFrameEventHandler::OnDisabledUpdate)
    EVT_UPDATE_UI(pmID_UNUSED_812, pmFrameEventHandler::OnDisabledUpdate)
    EVT_AUINOTEBOOK_ALLOW_DND(wxID_ANY, pmFrameEventHandler::OnNotebookAllowDrag)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, pmFrameEventHandler::OnNotebookPageClose)
    EVT_UPDATE_UI(wxID_UNDO, pmFrameEventHandler::OnDisabledUpdate)
    EVT_UPDATE_UI(wxID_REDO, pmFrameEventHandler::OnDisabledUpdate)
    EVT_UPDATE_UI_RANGE(wxID_CUT, wxID_PASTE, pmFrameEventHandler::OnDisabledUpdate)
    EVT_UPDATE_UI(wxID_FIND, pmFrameEventHandler::OnDisabledUpdate)
    EVT_UPDATE_UI(pmID_UNUSED_812, pmFrameEventHandler::OnDisabledUpdate)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(pmFrame, wxFrame)
    EVT_ACTIVATE(pmFrame::OnActivate)
    EVT_SIZE(pmFrame::OnSize)
    EVT_IDLE(pmFrame::OnIdle)
    EVT_MOVE(pmFrame::OnMove)
    EVT_CLOSE(pmFrame::OnCloseWindow)
    EVT_FIND_CLOSE(wxID_ANY, pmFrame::OnFindClose)
    EVT_FIND(wxID_ANY, pmFrame::OnFind)
    EVT_FIND_NEXT(wxID_ANY, pmFrame::OnFind)
    EVT_FIND_REPLACE(wxID_ANY, pmFrame::OnFind)
    EVT_FIND_REPLACE_ALL(wxID_ANY, pmFrame::OnFind)
wxEND_EVENT_TABLE()

namespace
{
// Looked up anew on each use instead of being cached. Callers test the result for null before
// using it, which is why most handlers below begin with that test.
pmProjectManager* FrameManager()
{
    return pmProjectManager::GetProjectManager();
}

// False without a manager as well as with an empty project list, so commands that need a project
// can rely on this one test.
bool FrameHasOpenProjects()
{
    pmProjectManager* manager = FrameManager();
    return manager && !manager->GetProjects().IsEmpty();
}

bool FrameHasCurrentProject()
{
    pmProjectManager* manager = FrameManager();
    return manager && manager->GetCurrentProject();
}

// Null is accepted and gives false, so a caller may pass the parent of a window that has none.
bool FrameIsSearchField(wxWindow* window)
{
    return window && qmDynamicCast<wxSearchCtrl>(window);
}

// The key under which the find walk remembers the first document it moved to. It is only compared
// with live documents, never followed, so a document deleted meanwhile cannot be reached through it.
long FrameFindKeyOf(pmDocument* document)
{
    return static_cast<long>(reinterpret_cast<wxIntPtr>(document));
}

// Depth-first search of the document and its descendants for the one whose address gives this key.
// A null document resolves nothing, and the key itself is never turned back into a pointer.
bool FrameFindKeyResolves(pmDocument* document, long key)
{
    if (!document)
        return false;
    if (FrameFindKeyOf(document) == key)
        return true;
    for (pmDocument* child : document->GetChildren())
        if (FrameFindKeyResolves(child, key))
            return true;
    return false;
}

// Clears the flag when the scope ends, whatever way it ends.
struct FrameFindReentryGuard
{
    // Sets the flag without looking at its earlier value, so the caller has to test the flag
    // before constructing the guard. A second guard on the same flag would clear it while the
    // first is still in scope.
    explicit FrameFindReentryGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FrameFindReentryGuard() { m_flag = false; }
    bool& m_flag;
};
} // namespace

// Tests one probe point of the frame, the middle of its width and 5 pixels below its top, against
// the container; both rectangles must use the same coordinates. A frame at (100, 50) that is 400
// wide probes (300, 55), which lies inside a container at (200, 40) of size 300 x 200, since 200 <
// 300 < 500 and 40 < 55 < 240. The comparisons are strict, so a point on an edge is outside and an
// empty container never matches.
bool pmIsOverDockingArea(const wxRect& frameRect, const wxRect& containerRect)
{
    const int x = frameRect.x + frameRect.width / 2;
    const int y = frameRect.y + 5;
    return containerRect.x < x && x < containerRect.x + containerRect.width && containerRect.y < y &&
           y < containerRect.y + containerRect.height;
}

// ---------------------------------------------------------------------------------------------------
// pmFrameEventHandler: routing

pmFrameEventHandler::pmFrameEventHandler(wxFrame* frame) : m_frame(frame) {}

// Detaches the handler from its frame and container. The methods below test both pointers, so
// later events then go no further than the handler's own table, and there is no active view or
// document.
void pmFrameEventHandler::Clear()
{
    m_frame = nullptr;
    m_container = nullptr;
    m_isMainFrame = false;
}

// Either the explicit flag or being the application's top window makes a frame the main one. The
// flag keeps the answer true even when the top window is another one or there is no application
// object.
bool pmFrameEventHandler::IsMainFrame() const
{
    return m_isMainFrame || (m_frame && wxTheApp && wxTheApp->GetTopWindow() == m_frame);
}

bool pmFrameEventHandler::IsRouting(int id, wxEventType type)
{
    return std::find(sm_routingEvents.begin(), sm_routingEvents.end(), std::make_pair(id, type)) !=
           sm_routingEvents.end();
}

// Does not look for duplicates: RouteEvent calls it only after IsRouting has returned false, so a
// pair is in the list at most once.
void pmFrameEventHandler::MarkRouting(int id, wxEventType type)
{
    sm_routingEvents.emplace_back(id, type);
}

// Removes the pair by value and not from the end of the list, because other ids may have been
// marked and unmarked in between. A pair that is not listed is ignored.
void pmFrameEventHandler::UnmarkRouting(int id, wxEventType type)
{
    auto found = std::find(sm_routingEvents.begin(), sm_routingEvents.end(), std::make_pair(id, type));
    if (found != sm_routingEvents.end())
        sm_routingEvents.erase(found);
}

// Returns the focused window only if it is the frame or has it among its ancestors. Focus in a
// search field gives null, so a command such as Copy or Paste then skips the focused control and
// goes on to the view.
wxWindow* pmFrameEventHandler::FindRoutableFocus() const
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || !m_frame)
        return nullptr;
    bool insideFrame = false;
    // The parent chain is followed until the frame is met or the parents run out; the focused
    // window itself is tested first, so focus on the frame counts as inside.
    for (wxWindow* window = focus; window && !insideFrame; window = window->GetParent())
        insideFrame = window == m_frame;
    // A native search control takes the focus itself on GTK; a generic one gives it to its text field.
    if (!insideFrame || FrameIsSearchField(focus) || FrameIsSearchField(focus->GetParent()))
        return nullptr;
    return focus;
}

// Entry point for the events of a frame. Command events take the long route through focus, view
// and modules; other events go straight to the handler's table and the frame. Child focus events
// are command events in wxWidgets but merely report a focus change, so they are kept off the long
// route.
bool pmFrameEventHandler::RouteEvent(wxEvent& event)
{
    if (event.IsCommandEvent() && event.GetEventType() != wxEVT_CHILD_FOCUS)
    {
        // Id and type are copied before dispatch, so that the pair unmarked at the end is the one
        // that was marked, even if a receiver alters the event.
        const int id = event.GetId();
        const wxEventType type = event.GetEventType();
        // A command event that the focused control leaves unhandled climbs through its parents and
        // arrives at the frame again. Returning false here ends that inner round, and the outer
        // call goes on to the view and the modules. Without it the same event would be sent to the
        // focus again without end.
        if (IsRouting(id, type))
            return false;
        MarkRouting(id, type);
        bool handled = false;
        if (wxWindow* focus = FindRoutableFocus())
            handled = focus->GetEventHandler()->ProcessEvent(event);
        if (!handled)
            handled = RouteToViewAndModules(event);
        // The mark is removed before the handler's own table is tried, so a command handler that
        // sends the same id and type again gets a complete new routing.
        UnmarkRouting(id, type);
        if (handled)
            return true;
    }
    return ProcessOwnThenFrame(event);
}

// The view comes before the modules and the first receiver that handles the event ends the search.
// A receiver that calls Skip() counts as not having handled it, so the next one is asked.
bool pmFrameEventHandler::RouteToViewAndModules(wxEvent& event)
{
    if (pmView* view = GetActiveView())
        if (view->ProcessEvent(event))
            return true;
    for (pmModule* module : pmModule::GetModules())
        if (module->ProcessEvent(event))
            return true;
    return false;
}

// ProcessEventLocally looks only at this handler's own tables and does not pass the event on to a
// next handler or the application. That leaves the frame's own table as the explicit second step.
bool pmFrameEventHandler::ProcessOwnThenFrame(wxEvent& event)
{
    if (ProcessEventLocally(event))
        return true;
    // The qualified call skips the frame's own ProcessEvent override, which would route again.
    return m_frame && m_frame->wxEvtHandler::ProcessEvent(event);
}

// In tabbed mode this is the container of the current tab; if no tab is current, or the mode is
// not tabbed, it is the single container. The result is null without a document container, and
// callers also allow for a null single container.
pmContainerWindow* pmFrameEventHandler::GetActiveViewContainer()
{
    if (!m_container)
        return nullptr;
    if (m_container->IsTabbed() && m_container->GetCurrentContainer())
        return m_container->GetCurrentContainer();
    return m_container->GetSingleContainer();
}

// GetActiveViewContainer can fall back to the single container even in tabbed mode, so the mode
// alone does not prove there is a tab. The index lookup does: a container that is not a page gives
// a negative index.
bool pmFrameEventHandler::HasActiveTab()
{
    return m_container && m_container->IsTabbed() && m_container->IndexOf(GetActiveViewContainer()) >= 0;
}

pmMultiDocumentContainerWindow* pmFrameEventHandler::GetDocumentContainer()
{
    return m_container;
}

pmView* pmFrameEventHandler::GetActiveView()
{
    pmContainerWindow* container = GetActiveViewContainer();
    return container ? container->GetCurrentView() : nullptr;
}

// The document belongs to the view shown in this frame, which need not be the manager's selected
// document; CloseFloatingFrame and the find walk depend on the difference. Null if there is no
// container, no view or no document in the view.
pmDocument* pmFrameEventHandler::GetActiveDocument()
{
    pmView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// pmFrameEventHandler: closing

bool pmFrameEventHandler::CloseFrame()
{
    return IsMainFrame() ? CloseMainFrame() : CloseFloatingFrame();
}

// Returns true in each case, so a floating frame never refuses to close. The manager's selected
// document is docked back and so stays on display, while any other document just has its view
// closed. With no manager or no document there is nothing to settle first.
bool pmFrameEventHandler::CloseFloatingFrame()
{
    pmProjectManager* manager = FrameManager();
    pmDocument* document = GetActiveDocument();
    if (!manager || !document)
        return true;
    if (document == manager->GetSelectedDocument())
        manager->DockDocument(document);
    else
        manager->CloseView(document, m_container, false, true, 1);
    return true;
}

// Returns false as soon as a module or the closing of the projects refuses, and up to that point
// the frame is still shown and its docking manager still works. The steps that cannot be taken
// back come after the last possible refusal.
bool pmFrameEventHandler::CloseMainFrame()
{
    pmProjectManager* manager = FrameManager();
    if (!manager || !m_frame)
        return true;
    // Has to come before CloseAllProjects, after which there would be no open projects left to
    // remember.
    manager->RememberOpenProjects();
    if (!pmModule::AllModulesAgree([](pmModule* module) { return module->CanExit(); }))
        return false;
    if (!manager->CloseAllProjects())
        return false;
    // The docking manager hooks itself into the window it manages, so it is released while that
    // window still exists.
    manager->GetAuiManager().UnInit();
    // Window state is read before Hide(), because the IsShown() test below would fail on a hidden
    // frame and the rectangle would not be stored.
    const bool maximised = m_frame->IsMaximized();
    const bool iconised = m_frame->IsIconized();
    // Only the rectangle of a normal, visible window is stored. For a maximised or iconised one
    // the rectangle recorded earlier by OnSize stays, so the normal size is not lost.
    if (!maximised && !iconised && m_frame->IsShown())
        manager->SetMainWindowRect(m_frame->GetRect());
    m_frame->Hide();
    // Views are closed after the frame is hidden, so the user does not see them disappear one by
    // one.
    manager->CloseAllViews();
    // Status 1 is maximised, 2 iconised and 0 normal. Maximised is tested first, so a window
    // reporting both is stored as 1.
    manager->SetMainWindowStatus(maximised ? 1 : iconised ? 2 : 0);
    return true;
}

// Uses the manager and the document without testing them, so callers must have checked both. Only
// an explicit Yes gives true; dismissing the question in another way counts as a refusal.
bool pmFrameEventHandler::ConfirmDocumentRemoval(pmDocument* document)
{
    pmProjectManager* manager = FrameManager();
    const wxString question = wxString::Format(_("Are you sure you wish to delete %s?"), document->GetTitle());
    return manager->MessageBox(question, _("Delete Document"), wxYES_NO | wxICON_EXCLAMATION,
                               wxTheApp ? wxTheApp->GetTopWindow() : nullptr) == wxYES;
}

// The permission is tested before the question, so the user is not asked about a document that
// could not be deleted anyway.
void pmFrameEventHandler::DeleteActiveDocumentAfterQuestion()
{
    pmProjectManager* manager = FrameManager();
    pmDocument* active = GetActiveDocument();
    if (manager && active && manager->CanDelete(active) && ConfirmDocumentRemoval(active))
        manager->DeleteDocument(active);
}

// ---------------------------------------------------------------------------------------------------
// pmFrameEventHandler: the command table

void pmFrameEventHandler::OnAlwaysEnabledUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void pmFrameEventHandler::OnProjectsOpenUpdate(wxUpdateUIEvent& event)
{
    event.Enable(FrameHasOpenProjects());
}

void pmFrameEventHandler::OnCurrentProjectUpdate(wxUpdateUIEvent& event)
{
    event.Enable(FrameHasCurrentProject());
}

// Answering with Enable(false) without Skip() also ends the search for a handler, so the item is
// greyed instead of keeping whatever state it had.
void pmFrameEventHandler::OnDisabledUpdate(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

// Serves the project and frame entries of the event table, told apart by id. An id without a case
// is skipped so that the frame can still handle it, whereas a missing manager makes the command do
// nothing and count as handled.
void pmFrameEventHandler::OnProjectCommand(wxCommandEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
        return;
    switch (event.GetId())
    {
    // The flag is the only difference between the two open commands: true here, false for opening
    // a further project beside those already open.
    case wxID_OPEN:
        manager->OpenProjectWithDialog(true);
        break;
    case pmID_OPEN_FURTHER_PROJECT:
        manager->OpenProjectWithDialog(false);
        break;
    case wxID_NEW:
        manager->NewProjectWithDialog();
        break;
    case wxID_SAVE:
        // Tested again although the menu item is updated by the same condition, since a command
        // can arrive without the item having been refreshed.
        if (FrameHasOpenProjects())
            manager->SaveAllProjects(true);
        break;
    case wxID_SAVEAS:
        if (FrameHasOpenProjects())
            manager->SaveProjectAs();
        break;
    case wxID_CLOSE:
        // In the main frame this closes the current project. In a floating frame it closes the
        // project that owns the document shown there, which may be a different one, and does
        // nothing if there is no such document or project.
        if (IsMainFrame())
            manager->CloseCurrentProject();
        else if (pmDocument* document = GetActiveDocument())
            if (pmGetProjectServices() && document->GetProject())
                pmGetProjectServices()->CloseProject(document->GetProject());
        break;
    case pmID_CLOSE_ALL_PROJECTS:
        manager->CloseAllProjects();
        break;
    case wxID_EXIT:
        // Exit closes the top window and not necessarily the frame that received the command, so
        // choosing it in a floating frame still goes through the main frame's closing steps.
        if (wxTheApp && wxTheApp->GetTopWindow())
            wxTheApp->GetTopWindow()->Close(true);
        break;
    case pmID_CLOSE_FRAME:
        if (m_frame)
            m_frame->Close(true);
        break;
    case pmID_EXPLORE_PROJECT:
        manager->ExploreProjectFolder();
        break;
    case pmID_PROJECT_PROPERTIES:
        manager->ShowProjectProperties(m_frame);
        break;
    case pmID_CLEAN_UP_ORPHAN_FILES:
        if (pmGetProjectServices() && manager->GetCurrentProject())
            pmGetProjectServices()->CleanUpOrphanFiles(manager->GetCurrentProject(), m_frame);
        break;
    default:
        event.Skip();
    }
}

// The event id is passed on unchanged, so the manager has to work out the history entry from an id
// between wxID_FILE1 and wxID_FILE9.
void pmFrameEventHandler::OnFileHistory(wxCommandEvent& event)
{
    if (pmProjectManager* manager = FrameManager())
        manager->OpenHistoryProject(event.GetId(), true);
}

// The event table sends only three ids here, so the last branch stands for wxID_PRINT_SETUP.
// Another id added to the table for this method would open the page setup too.
void pmFrameEventHandler::OnPrintCommand(wxCommandEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
        return;
    if (event.GetId() == wxID_PRINT)
        manager->PrintDocument();
    else if (event.GetId() == wxID_PREVIEW)
        manager->PreviewDocument();
    else
        manager->PageSetup();
}

void pmFrameEventHandler::OnPrintUpdate(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = FrameManager();
    event.Enable(manager && manager->CanPrintDocument());
}

// Commands on the document of this frame. Active document and view are read once before the switch
// and either may be null, so the cases that use them test them first. Navigation and creation get
// the container, so that the result appears in this frame.
void pmFrameEventHandler::OnDocumentCommand(wxCommandEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
        return;
    pmDocument* active = GetActiveDocument();
    pmView* view = GetActiveView();
    switch (event.GetId())
    {
    case pmID_NEW_DOCUMENT:
        if (manager->CanCreateDocument())
            manager->NewDocumentWithDialog(m_frame, m_container);
        break;
    case pmID_NEW_FROM_CLIPBOARD:
        // The enabling rule for this item only asks whether the clipboard may hold something
        // usable. The exact test is made here, and a failure is reported to the user instead of
        // being passed over.
        if (manager->CanCreateFromClipboard())
            manager->CreateFromClipboard(m_container);
        else
            manager->ShowNothingToPaste();
        break;
    case pmID_PREVIOUS_DOCUMENT:
        manager->GoToPreviousDocument(m_container);
        break;
    case pmID_NEXT_DOCUMENT:
        manager->GoToNextDocument(m_container);
        break;
    case pmID_DELETE_ACTIVE_DOCUMENT:
        DeleteActiveDocumentAfterQuestion();
        break;
    case pmID_EDIT_DOCUMENT_TITLE:
        manager->EditTitleOf(m_container);
        break;
    case pmID_FLOAT_DOCUMENT:
        if (view && active && manager->CanUndock(view))
        {
            // One command works both ways: a document shown in the main frame is moved out to a
            // frame of its own, and one already floating is docked again.
            if (view->IsInMainFrame())
                manager->UndockDocument(active, nullptr);
            else
                manager->DockDocument(active);
        }
        break;
    case pmID_IMPORT_INTO_DOCUMENT:
        if (manager->CanImportIntoDocument())
            manager->ImportIntoDocument(m_frame);
        break;
    case pmID_CLOSE_DOCUMENT:
        // Only a document on a tab closes: a page without one (a folder's) would leave an empty pane.
        if (active && HasActiveTab() && manager->CloseView(active, m_container, false, true, 1))
        {
            // The tree follows the document now in front, as it follows a tab click, so that its next
            // command does not act on the document just closed.
            pmDocument* shown = GetActiveDocument();
            // By now the closed view is gone, so the active document was fetched afresh. It is
            // null when the last tab was closed, and the tree selection is then left alone.
            if (shown && manager->GetTreeCtrl())
                manager->GetTreeCtrl()->SelectDocumentQuietly(shown);
        }
        break;
    case pmID_MULTI_DOCUMENT_MODE:
        manager->SetMultiDocumentMode(!manager->GetMultiDocumentMode());
        break;
    default:
        event.Skip();
    }
}

// Counterpart of OnDocumentCommand: a new id needs a case in both switches and an entry for each
// in the event table. Without a manager the items are disabled outright.
void pmFrameEventHandler::OnDocumentUpdate(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
    {
        event.Enable(false);
        return;
    }
    pmDocument* active = GetActiveDocument();
    pmView* view = GetActiveView();
    switch (event.GetId())
    {
    case pmID_NEW_DOCUMENT:
        event.Enable(manager->CanCreateDocument());
        break;
    case pmID_NEW_FROM_CLIPBOARD:
        event.Enable(manager->ClipboardMayCreateDocument());
        break;
    case pmID_PREVIOUS_DOCUMENT:
        event.Enable(active && manager->GetPreviousDocument(active));
        break;
    case pmID_NEXT_DOCUMENT:
        event.Enable(active && manager->GetNextDocument(active, nullptr));
        break;
    case pmID_DELETE_ACTIVE_DOCUMENT:
        event.Enable(active && manager->CanCut(active));
        break;
    case pmID_EDIT_DOCUMENT_TITLE:
        // Three things block editing the title: being the root document, being locked, or having
        // the not-editable bit set in the title mode. The bit is masked out because the mode can
        // carry other flags as well.
        event.Enable(active && !active->IsRootDocument() && !active->IsLocked() &&
                     !(active->GetTitleMode() & pmTITLE_NOT_EDITABLE));
        break;
    case pmID_FLOAT_DOCUMENT:
        event.Enable(view && manager->CanUndock(view));
        break;
    case pmID_IMPORT_INTO_DOCUMENT:
        event.Enable(manager->CanImportIntoDocument());
        break;
    case pmID_CLOSE_DOCUMENT:
        // The root document keeps its tab, and a page that shows no document cannot be closed by
        // this command.
        event.Enable(active && HasActiveTab() && !active->IsRootDocument());
        break;
    case pmID_MULTI_DOCUMENT_MODE:
        event.Enable(true);
        // The item is a toggle, so besides being enabled it has to show the present mode as its
        // check mark.
        event.Check(manager->GetMultiDocumentMode());
        break;
    default:
        event.Skip();
    }
}

void pmFrameEventHandler::OnClipboardCommand(wxCommandEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
        return;
    pmDocument* active = GetActiveDocument();
    if (event.GetId() == wxID_CUT)
    {
        // The order matters: the question appears only when there is a document that may be cut,
        // and nothing is changed until it is answered with Yes.
        if (active && manager->CanCut(active) && ConfirmDocumentRemoval(active))
            manager->CutDocument(active);
    }
    else if (event.GetId() == wxID_COPY)
    {
        if (active && manager->CanCopy(active))
            manager->CopyDocument(active);
    }
    else
        PasteIntoOrNextToSelection();
}

// A null manager yields a null selection, so the test of the selection also protects the manager
// calls to its right.
void pmFrameEventHandler::OnClipboardUpdate(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = FrameManager();
    pmDocument* selection = manager ? manager->GetSelectedDocument() : nullptr;
    if (event.GetId() == wxID_CUT)
        event.Enable(selection && manager->CanCut(selection));
    else if (event.GetId() == wxID_COPY)
        event.Enable(selection && manager->CanCopy(selection));
    else
        event.Enable(CanPasteNextToSelection());
}

// Needs both a selected document and a document on the clipboard; after that either position,
// inside or after the selection, is enough.
bool pmFrameEventHandler::CanPasteNextToSelection()
{
    pmProjectManager* manager = FrameManager();
    if (!manager || !manager->GetSelectedDocument() || !manager->GetClipboardDocument())
        return false;
    return manager->CanPasteIntoSelection() || manager->CanPasteAfterSelection();
}

// Pasting as a child is preferred, and pasting after the selection is the fallback.
// CanPasteNextToSelection has already established that one of the two is allowed and that the
// manager exists, so neither needs another test here.
void pmFrameEventHandler::PasteIntoOrNextToSelection()
{
    pmProjectManager* manager = FrameManager();
    if (!CanPasteNextToSelection())
        return;
    if (manager->CanPasteIntoSelection())
        manager->PasteIntoSelection();
    else
        manager->PasteAfterSelection();
}

// These commands act on the manager's selection, unlike OnDocumentCommand, which works on the
// document shown in this frame. Most cases pass straight on without a test here; the matching
// conditions are those in OnSelectionUpdate.
void pmFrameEventHandler::OnSelectionCommand(wxCommandEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
        return;
    switch (event.GetId())
    {
    case pmID_PASTE_BEFORE:
        manager->PasteBeforeSelection();
        break;
    case pmID_PASTE_AFTER:
        manager->PasteAfterSelection();
        break;
    case pmID_PASTE_AS_CHILD:
        manager->PasteIntoSelection();
        break;
    case pmID_RESERVED_TREE_COMMAND_1:
        manager->ReservedTreeCommand1();
        break;
    case pmID_RESERVED_TREE_COMMAND_2:
        manager->ReservedTreeCommand2();
        break;
    case pmID_CUT_DOCUMENT:
        manager->CutSelection();
        break;
    case pmID_COPY_DOCUMENT:
        manager->CopySelection();
        break;
    case pmID_DELETE_DOCUMENT:
        manager->DeleteSelection();
        break;
    case pmID_RENAME_DOCUMENT:
        manager->RenameSelection();
        break;
    case pmID_SORT_DOCUMENTS:
        manager->SortFolder();
        break;
    case pmID_PROPERTIES:
        // Properties belong to the view, so a selected document that has no view, or whose view
        // offers none, is left without a reaction. OnSelectionUpdate disables the item under the
        // same three conditions.
        if (pmDocument* selection = manager->GetSelectedDocument())
            if (selection->GetView() && selection->GetView()->HasProperties())
                selection->GetView()->ShowProperties();
        break;
    default:
        event.Skip();
    }
}

void pmFrameEventHandler::OnSelectionUpdate(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
    {
        event.Enable(false);
        return;
    }
    switch (event.GetId())
    {
    case pmID_PASTE_BEFORE:
        event.Enable(manager->CanPasteBeforeSelection());
        break;
    case pmID_PASTE_AFTER:
        event.Enable(manager->CanPasteAfterSelection());
        break;
    case pmID_PASTE_AS_CHILD:
        event.Enable(manager->CanPasteIntoSelection());
        break;
    case pmID_RESERVED_TREE_COMMAND_1:
        event.Enable(manager->CanReservedTreeCommand1());
        break;
    case pmID_RESERVED_TREE_COMMAND_2:
        event.Enable(manager->CanReservedTreeCommand2());
        break;
    case pmID_CUT_DOCUMENT:
        event.Enable(manager->CanCutSelection());
        break;
    case pmID_COPY_DOCUMENT:
        event.Enable(manager->CanCopySelection());
        break;
    case pmID_DELETE_DOCUMENT:
        event.Enable(manager->CanDeleteSelection());
        break;
    case pmID_RENAME_DOCUMENT:
        event.Enable(manager->CanRenameSelection());
        break;
    case pmID_SORT_DOCUMENTS:
        event.Enable(manager->CanSortFolder());
        break;
    case pmID_PROPERTIES:
    {
        pmDocument* selection = manager->GetSelectedDocument();
        event.Enable(selection && selection->GetView() && selection->GetView()->HasProperties());
        break;
    }
    // The event table maps a whole range of ids to this method. An id in the range without a case
    // is skipped, so that its state can still be decided further along.
    default:
        event.Skip();
    }
}

// The event table sends a range of ids here. Unlike the other command methods this one does not
// skip ids it has no case for, so the event ends here.
void pmFrameEventHandler::OnSearchCommand(wxCommandEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
        return;
    switch (event.GetId())
    {
    case pmID_FIRST_SEARCH_RESULT:
        manager->FirstSearchResult();
        break;
    case pmID_LAST_SEARCH_RESULT:
        manager->LastSearchResult();
        break;
    case pmID_PREVIOUS_SEARCH_RESULT:
        manager->PreviousSearchResult();
        break;
    case pmID_NEXT_SEARCH_RESULT:
        manager->NextSearchResult();
        break;
    default:
        // The search panel handles its own search button.
        break;
    }
}

void pmFrameEventHandler::OnSearchUpdate(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
    {
        event.Enable(false);
        return;
    }
    switch (event.GetId())
    {
    case pmID_SEARCH:
        event.Enable(manager->GetCurrentProject() != nullptr);
        break;
    // First and last are available as soon as there are results, while previous and next also
    // depend on the position within them.
    case pmID_FIRST_SEARCH_RESULT:
    case pmID_LAST_SEARCH_RESULT:
        event.Enable(manager->HasSearchResults());
        break;
    case pmID_PREVIOUS_SEARCH_RESULT:
        event.Enable(manager->HasPreviousSearchResult());
        break;
    case pmID_NEXT_SEARCH_RESULT:
        event.Enable(manager->HasNextSearchResult());
        break;
    default:
        event.Skip();
    }
}

void pmFrameEventHandler::OnNotebookAllowDrag(wxAuiNotebookEvent& event)
{
    event.Allow();
}

// Stops the notebook from removing the page by itself, which would bypass the manager. Tabs are
// closed through pmID_CLOSE_DOCUMENT, where CloseView does the work and the tree selection is
// brought into line.
void pmFrameEventHandler::OnNotebookPageClose(wxAuiNotebookEvent& event)
{
    event.Veto();
}

// ---------------------------------------------------------------------------------------------------
// pmFrame

pmFrame::pmFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name)
{
}

// The pointer is reset as soon as the dialog has been told to destroy itself, so nothing reached
// later in the destruction can use it.
pmFrame::~pmFrame()
{
    if (m_findDialog)
    {
        m_findDialog->Destroy();
        m_findDialog = nullptr;
    }
}

// Sends what arrives at the frame through the handler first. The handler gets back to the frame's
// own event table with a qualified base class call, and replacing that by a plain call would lead
// straight back here.
bool pmFrame::ProcessEvent(wxEvent& event)
{
    return m_handler.RouteEvent(event);
}

// Stretches the manager's client window over the whole client area, starting at its top left
// corner. Does nothing while there is no manager or no client window yet.
void pmFrame::LayoutClientWindow()
{
    pmProjectManager* manager = FrameManager();
    wxWindow* client = manager ? manager->GetClientWindow() : nullptr;
    if (!client)
        return;
    const wxSize size = GetClientSize();
    client->SetSize(0, 0, size.x, size.y);
}

// At most one find or replace dialog exists per frame, so an earlier one is destroyed first. The
// dialog keeps a pointer to the manager's find data and does not copy it, so the data must outlive
// the dialog, and the last search text is there again in the next one.
void pmFrame::ReplaceFindDialog(const wxString& title, int style)
{
    pmProjectManager* manager = FrameManager();
    if (!manager)
        return;
    if (m_findDialog)
        m_findDialog->Destroy();
    m_findDialog = new wxFindReplaceDialog(this, &manager->GetFindReplaceData(), title, style);
    m_findDialog->Show();
}

// The replace bit is cleared here and set in ShowReplaceDialog, so the caller's flags cannot turn
// one kind of dialog into the other.
void pmFrame::ShowFindDialog(int flags)
{
    ReplaceFindDialog(_("Find"), flags & ~wxFR_REPLACEDIALOG);
}

void pmFrame::ShowReplaceDialog(int flags)
{
    ReplaceFindDialog(_("Replace"), flags | wxFR_REPLACEDIALOG);
}

// When the frame becomes active the keyboard focus goes to the editor of its current view,
// provided the container is visible. Deactivation changes nothing, and the event is skipped in
// both cases so that the default handling still runs.
void pmFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
    {
        pmContainerWindow* container = GetActiveViewContainer();
        if (container && container->IsShown() && container->GetCurrentView())
            container->GetCurrentView()->FocusEditor();
    }
    event.Skip();
}

// The main frame does not skip the event, because its client window is laid out by
// LayoutClientWindow and not by the standard layout.
void pmFrame::OnSize(wxSizeEvent& event)
{
    if (!IsMainFrame())
    {
        // The standard top-level layout: the sizer, or the single child filling the client area.
        event.Skip();
        return;
    }
    pmProjectManager* manager = FrameManager();
    // Keeps the last normal rectangle up to date, so that CloseMainFrame still has a usable one
    // when the window is closed maximised or iconised.
    if (manager && !IsMaximized() && !IsIconized())
        manager->SetMainWindowRect(GetRect());
    LayoutClientWindow();
}

// Looks up the main frame's document container, directly if the top window is a pmFrame and
// otherwise through the manager. Without a container, or without a parent to convert its position,
// the answer is false.
bool pmFrame::IsOverMainDocumentContainer()
{
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    pmMultiDocumentContainerWindow* container = nullptr;
    if (pmFrame* mainFrame = qmDynamicCast<pmFrame>(top))
        container = mainFrame->GetDocumentContainer();
    else if (top && FrameManager())
        container = FrameManager()->GetContainerWindow(top);
    if (!container || !container->GetParent())
        return false;
    // The container's position is relative to its parent, while GetRect() of a top-level frame is
    // in screen coordinates. The parent converts the position, so that both rectangles can be
    // compared.
    const wxRect area(container->GetParent()->ClientToScreen(container->GetPosition()), container->GetSize());
    return pmIsOverDockingArea(GetRect(), area);
}

// Only records whether the frame is over the docking area; OnIdle does the docking, so the frame
// is not taken apart in the middle of a move. Moving away before the next idle event clears the
// mark again. Moves made while the frame is being created are ignored, as they are not the user's.
void pmFrame::OnMove(wxMoveEvent& event)
{
    event.Skip();
    pmView* view = m_handler.GetActiveView();
    if (IsMainFrame() || m_justCreated || !view || !view->GetDocument() || view->IsInMainFrame())
        return;
    m_overMainContainer = IsOverMainDocumentContainer();
}

void pmFrame::OnIdle(wxIdleEvent& event)
{
    // The first idle event marks the end of creation; from then on OnMove takes moves into
    // account.
    m_justCreated = false;
    if (m_raisePending)
    {
        // Reset before raising, so that one request raises the frame once and not again at each
        // idle event.
        m_raisePending = false;
        // GTK may refuse to move the focus to another window; the attention request then shows the
        // user where the document went.
        Raise();
        RequestUserAttention();
    }
    pmDocument* document = m_handler.GetActiveDocument();
    if (!IsMainFrame() && m_overMainContainer && document)
    {
        // Cleared before docking, since docking can bring further events and a second idle event
        // must not dock the same document again.
        m_overMainContainer = false;
        if (pmProjectManager* manager = FrameManager())
            manager->DockDocument(document);
    }
    event.Skip();
}

// The main frame is destroyed here once CloseFrame agrees. For a floating frame the document has
// been docked or its view closed by then, and this method does not destroy the frame itself. The
// event is not skipped, so the default handler does not destroy it either.
void pmFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (CloseFrame())
    {
        if (IsMainFrame())
            Destroy();
        return;
    }
    // wxWidgets does not accept a veto on a forced close, so the event is asked first.
    if (event.CanVeto())
        event.Veto();
}

// The dialog does not destroy itself when the user closes it, so the frame does that and forgets
// the pointer; ReplaceFindDialog would otherwise destroy it a second time.
void pmFrame::OnFindClose(wxFindDialogEvent& event)
{
    if (m_findDialog)
    {
        m_findDialog->Destroy();
        m_findDialog = nullptr;
    }
}

// Reached only when neither the focused control nor the active view nor a module has handled the
// find event, so the present document has no further match. Each call moves one document on and
// posts the event again, which gives the new document's view its turn through the normal routing.
// The event's extra long carries the key of the first document moved to, and 0 means that the walk
// is just starting.
void pmFrame::OnFind(wxFindDialogEvent& event)
{
    static bool finding = false;
    pmProjectManager* manager = FrameManager();
    // The message box at the end runs its own event loop, in which another find event can arrive;
    // the static flag makes such an event return at once.
    if (finding || !manager || !IsMainFrame())
        return;
    FrameFindReentryGuard guard(finding);
    pmMultiDocumentContainerWindow* container = GetDocumentContainer();
    const long firstKey = event.GetExtraLong();
    if (manager->GoToNextDocument(container))
    {
        const long key = FrameFindKeyOf(manager->GetSelectedDocument());
        // The walk ends on coming back to the first document it moved to. With A as root followed
        // by B and C, a search starting in B moves to C and stores C. C is the last, so A is
        // shown, then B, and the next step reaches C again, which ends in the message.
        if (firstKey == 0 || key != firstKey)
        {
            // A copy is changed, not the event being handled. Once set, the first key is passed on
            // unaltered from step to step.
            wxFindDialogEvent again(event);
            again.SetExtraLong(firstKey == 0 ? key : firstKey);
            AddPendingEvent(again);
            return;
        }
    }
    else
    {
        // Wrapping round through the root only makes sense while the first document still exists:
        // the walk could never come back to a deleted one.
        pmDocument* root = manager->GetSelectedDocument();
        while (root && root->GetParent())
            root = root->GetParent();
        const bool firstStillThere = firstKey == 0 || FrameFindKeyResolves(root, firstKey);
        // If the root is already the selected document there is nothing to wrap round to, as in a
        // project with a single document, and the search ends with the message.
        if (root && root != manager->GetSelectedDocument() && firstStillThere)
        {
            manager->ShowDocument(root, container, true, nullptr);
            // The event is posted with its key unchanged, so the steps after the wrap still know
            // where the walk began.
            AddPendingEvent(event);
            return;
        }
    }
    manager->MessageBox(wxString::Format(_("No more matches for \"%s\" found."), event.GetFindString()),
                        _("Find Text"), wxOK | wxICON_EXCLAMATION, this);
}
