/*
 * Decides who gets a main-window event, in two overridden stages that ask in turn until someone
 * reports it handled. RouteToViewAndModules offers the event to the window on view, and
 * ProcessOwnThenFrame offers commands to document managers. Both pick their target afresh from the
 * tool book on every call, so no routing state is kept here that could go stale when the writer
 * changes tools. Where the frame is not a qmMainFrame, both stages hand over to
 * pmFrameEventHandler. The menu handlers at the end serve Delete and Exit.
 */
#include "mainwindow/framehandler.h"

#include "controls/dockcontainer.h"
#include "controls/editorcontainer.h"
#include "controls/externalcontrollerbook.h"
#include "foundation/kindcast.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "projects/document.h"
#include "projects/projectmanager.h"

#include <wx/docview.h>

// Searched before the framework's table: the main window's delete asks first, and its Exit ends the
// program where the framework's would only close the window.
wxBEGIN_EVENT_TABLE(qmFrameEventHandler, pmFrameEventHandler)
    EVT_MENU(pmID_DELETE_DOCUMENT, qmFrameEventHandler::OnDeleteDocument)
    EVT_UPDATE_UI(pmID_DELETE_DOCUMENT, qmFrameEventHandler::OnUpdateDeleteDocument)
    EVT_MENU(wxID_EXIT, qmFrameEventHandler::OnExit)
wxEND_EVENT_TABLE()

namespace
{
// Processes the event in the window with propagation switched off for the call, so it cannot bubble
// from the page back up to the main window.
bool FrameHandlerProcessWithoutPropagation(wxWindow* window, wxEvent& event)
{
    // StopPropagation returns the level it switched off, and that same level has to go back
    // afterwards: a declined event travels on to other handlers and must still be able to climb as
    // before.
    const int level = event.StopPropagation();
    const bool handled = window->GetEventHandler()->ProcessEvent(event);
    event.ResumePropagation(level);
    return handled;
}
} // namespace

qmMainFrame* qmFrameEventHandler::GetOwningMainFrame() const
{
    return qmDynamicCast<qmMainFrame>(GetFrame());
}

wxWindow* qmFrameEventHandler::GetToolTarget(qmMainFrame* frame) const
{
    wxWindow* page = frame->GetToolBook()->GetCurrentPage();
    if (page && page == frame->m_homeWindow)
    {
        // The home page gives way only to a desktop book that is shown and has a current page;
        // otherwise the home page itself stays the target.
        wxExternalControllerBook* desktop = qmGetToolWindowHooks().GetDesktopBook(page);
        if (desktop && desktop->IsShown() && desktop->GetCurrentPageWindow())
            page = desktop->GetCurrentPageWindow();
    }
    // Unwrapping comes after the home page swap, so a desktop page that is itself a container is
    // opened up too. A container with nothing inside receives the event itself.
    if (auto* editorContainer = qmDynamicCast<wxEditorContainerWindow>(page))
        if (editorContainer->GetEditorWindow())
            return editorContainer->GetEditorWindow();
    if (auto* dockContainer = qmDynamicCast<wxDockContainerWindow>(page))
        if (dockContainer->GetToolWindow())
            return dockContainer->GetToolWindow();
    return page;
}

bool qmFrameEventHandler::RouteToViewAndModules(wxEvent& event)
{
    qmMainFrame* frame = GetOwningMainFrame();
    if (!frame)
        return pmFrameEventHandler::RouteToViewAndModules(event);
    if (frame->GetToolBook() && frame->GetToolBook()->GetSelection() >= 0)
    {
        wxWindow* target = GetToolTarget(frame);
        if (target && FrameHandlerProcessWithoutPropagation(target, event))
            return true;
        // The target declined. For tools other than the scrapbook the answer is false, so the
        // framework's view stage does not run while another tool is in front.
        return frame->GetCurrentToolId() == qmTOOL_SCRAPBOOK && pmFrameEventHandler::RouteToViewAndModules(event);
    }
    if (frame->m_plotweaveWindow)
    {
        // The document manager is asked only when the window has declined; if both decline, the
        // framework's stage below still gets its turn.
        if (FrameHandlerProcessWithoutPropagation(frame->m_plotweaveWindow, event) ||
            frame->ProcessWithDocManager(event))
            return true;
    }
    return pmFrameEventHandler::RouteToViewAndModules(event);
}

bool qmFrameEventHandler::ProcessOwnThenFrame(wxEvent& event)
{
    qmMainFrame* frame = GetOwningMainFrame();
    // Only commands are rerouted. wxChildFocusEvent derives from wxCommandEvent, so IsCommandEvent
    // alone would let focus changes through to the document managers.
    if (!frame || !event.IsCommandEvent() || event.GetEventType() == wxEVT_CHILD_FOCUS)
        return pmFrameEventHandler::ProcessOwnThenFrame(event);
    if (frame->IsPlotweaveOnly())
        return frame->ProcessWithDocManager(event);
    if (!frame->GetToolBook() || frame->GetToolBook()->GetSelection() < 0)
        return pmFrameEventHandler::ProcessOwnThenFrame(event);
    const int tool = frame->GetCurrentToolId();
    if (tool == qmTOOL_SCRAPBOOK)
        return pmFrameEventHandler::ProcessOwnThenFrame(event);
    if (tool == qmTOOL_PLOTWEAVE)
        return frame->ProcessWithDocManager(event);
    wxWindow* toolWindow = nullptr;
    if (tool == qmTOOL_NOTEBOOK)
        toolWindow = frame->m_notebookContainer;
    else if (tool == qmTOOL_JOURNAL)
        toolWindow = frame->m_journalContainer;
    else if (tool == qmTOOL_PINBOARD)
        toolWindow = frame->m_pinboardContainer;
    // A tool without a container or manager, or one whose manager declines, falls through to the
    // main window, so general commands keep working in the notebook, journal and pinboard.
    if (toolWindow)
        if (wxDocManager* toolManager = qmGetToolWindowHooks().GetToolDocManager(toolWindow))
            if (toolManager->ProcessEvent(event))
                return true;
    return frame->ProcessWithDocManager(event);
}

void qmFrameEventHandler::OnExit(wxCommandEvent& event)
{
    // Without a main frame the event is skipped, which leaves Exit to the next handler in the
    // chain.
    if (qmMainFrame* frame = GetOwningMainFrame())
        frame->Exit();
    else
        event.Skip();
}

void qmFrameEventHandler::OnDeleteDocument(wxCommandEvent& event)
{
    DeleteActiveDocumentAfterQuestion();
}

void qmFrameEventHandler::OnUpdateDeleteDocument(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* document = GetActiveDocument();
    event.Enable(manager && document && manager->CanDelete(document));
}
