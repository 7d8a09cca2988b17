// The project manager's frames, panes and views: building frames and their panes, choosing the pane a
// document is shown in, opening and closing views, undocking a document into a frame of its own and
// docking it again, and the titles of frames.
#include "projects/projectmanager.h"
#include "foundation/kindcast.h"
#include "platform/toplevelshow.h"

#include "projects/containers.h"
#include "projects/document.h"
#include "projects/frame.h"
#include "projects/module.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/searchpanel.h"
#include "projects/toolbar.h"
#include "projects/workspace.h"
#include "platform/multilinetext.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

// Links documents to the views, panes and frames that display them. ShowDocument builds the links
// between document, view, pane and frame, and CloseView takes them apart; activating, undocking
// and docking are built on these two. Containers are found through a pmFrame's event router, so
// SetUpFrame or CreateUndockedFrame must have stored one there before a document can be shown in
// that frame. The manager keeps project views in m_views and the root document's view in
// m_rootView, and closing has to deal with both.
wxIMPLEMENT_DYNAMIC_CLASS(pmToolBar, wxToolBar);

namespace
{
// One flag for the whole process, not one for each manager. While it is set, a further
// ShowDocument call returns true without doing anything.
bool g_showingDocument = false;

// Sets the guard for one ShowDocument call and clears it however the call ends.
struct FrameViewsShowGuard
{
    FrameViewsShowGuard() { g_showingDocument = true; }
    ~FrameViewsShowGuard() { g_showingDocument = false; }
};

wxWindow* FrameViewsTopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The frame around a window (the window itself when it is one).
wxFrame* FrameViewsFrameOf(wxWindow* window)
{
    // The result is null for a window inside a dialog, because the top-level parent is then not a
    // wxFrame.
    return window ? qmDynamicCast<wxFrame>(wxGetTopLevelParent(window)) : nullptr;
}
} // namespace

// A toolbar given an explicit width spans its parent instead: asked for 300 in a parent whose
// client area is 800 wide, it becomes 800. A width of -1 is passed on unchanged, so wxToolBar
// still applies its own meaning of the default.
void pmToolBar::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    if (width != -1 && GetParent())
        width = GetParent()->GetClientSize().x;
    wxToolBar::DoSetSize(x, y, width, height, sizeFlags);
}

bool pmProjectManager::IsShowingDocument()
{
    return g_showingDocument;
}

pmViewList& pmProjectManager::GetAllViews()
{
    // This is pmView's own static list, not m_views, which holds what AddView put there and leaves
    // out the root view.
    return pmView::GetViews();
}

// ---------------------------------------------------------------------------------------------------
// Frames and containers

pmMultiDocumentContainerWindow* pmProjectManager::GetContainerWindow(wxWindow* window)
{
    // Callers give a null result a meaning: ShowDocument then falls back to the main frame's
    // container, and CloseView works out one for itself.
    auto* frame = qmDynamicCast<pmFrame>(window);
    return frame ? frame->GetDocumentContainer() : nullptr;
}

wxFrame* pmProjectManager::GetActiveFrame()
{
    // The walk goes up from the focused window and stops at the nearest frame, so a floating frame
    // that has the focus wins over the main one. It passes through dialogs, so focus in a dialog
    // owned by a frame yields that frame.
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent())
        if (auto* frame = qmDynamicCast<wxFrame>(window))
            return frame;
    return GetFrame();
}

pmMultiDocumentContainerWindow* pmProjectManager::GetActiveContainerWindow()
{
    return GetContainerWindow(GetActiveFrame());
}

pmContainerWindow* pmProjectManager::GetActivePane()
{
    pmMultiDocumentContainerWindow* container = GetActiveContainerWindow();
    return container ? container->GetCurrentContainer() : nullptr;
}

wxFrame* pmProjectManager::CreateFrame(wxWindowID id, const wxString& title, const wxIcon& icon, long style)
{
    auto* frame = new pmFrame(nullptr, id, title, wxPoint(m_mainWindowX, m_mainWindowY),
                              wxSize(m_mainWindowWidth, m_mainWindowHeight), style);
    frame->SetIcon(icon);
    // The normal position and size went to the constructor first, so a maximised or iconised frame
    // has a geometry to return to.
    if (m_mainWindowStatus == 1)
        frame->Maximize();
    else if (m_mainWindowStatus == 2)
        frame->Iconize();
    return frame;
}

// Works for a plain wxFrame too, but then the steps that store the main flag, the notebook and the
// container are skipped, and GetContainerWindow finds nothing for that frame. The windows are
// created first and handed to the AUI manager as panes, which become visible in their places with
// the one Update at the end.
bool pmProjectManager::SetUpFrame(wxFrame* frame, long styleFlags)
{
    auto* projectFrame = qmDynamicCast<pmFrame>(frame);
    if (!frame)
        return false;
    m_auiManager.SetFlags(457);
    // The AUI manager needs its managed window before panes are added to it.
    m_auiManager.SetManagedWindow(frame);
    if (projectFrame)
        projectFrame->GetEventRouter().SetMainFrame(true);
    // The bit can switch notebook mode on but not off: without it, m_notebookDocuments keeps the
    // value it had. With styleFlags 0xC0, both this bit and 0x80 are set, so the frame gets a
    // notebook and an output pane.
    if (styleFlags & 0x40)
        m_notebookDocuments = true;
    CreateMenuBar(frame, false);
    CreateToolBar(frame, false);
    if (styleFlags & 0x80)
    {
        m_outputWindow = CreateOutputWindow(frame);
        m_auiManager.AddPane(m_outputWindow, wxAuiPaneInfo()
                                                 .Name(wxT("Output"))
                                                 .Bottom()
                                                 .MinSize(100, 100)
                                                 .CaptionVisible(false)
                                                 .PaneBorder(false));
    }
    m_workspace = new pmWorkspace(frame, this, wxID_ANY, static_cast<int>(styleFlags));
    m_auiManager.AddPane(m_workspace, wxAuiPaneInfo()
                                          .Name(wxT("Workspace"))
                                          .Left()
                                          .BestSize(250, 100)
                                          .MinSize(100, 100)
                                          .CaptionVisible(false)
                                          .PaneBorder(false));
    wxAuiNotebook* notebook = nullptr;
    if (m_notebookDocuments)
    {
        notebook = new wxAuiNotebook(frame, pmID_FRAME_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                                         wxAUI_NB_TAB_EXTERNAL_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                         wxAUI_NB_MIDDLE_CLICK_CLOSE | wxNO_BORDER);
        pmApplyThemeTabArt(notebook);
        if (projectFrame)
            projectFrame->SetNotebook(notebook);
    }
    // The container's parent must be the notebook when there is one, since it becomes a page of
    // that notebook below; otherwise it sits directly in the frame.
    auto* container = new pmMultiDocumentContainerWindow(
        m_multiDocumentMode, notebook ? static_cast<wxWindow*>(notebook) : frame, wxID_ANY, wxDefaultPosition,
        wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN);
    if (projectFrame)
        projectFrame->GetEventRouter().SetDocumentContainer(container);
    // Just the outermost window goes to the AUI manager. Inside a notebook, the container is sized
    // by the notebook, and managing it as a pane as well would have two owners fighting over its
    // layout.
    wxWindow* clientArea = notebook ? static_cast<wxWindow*>(notebook) : container;
    m_auiManager.AddPane(clientArea, wxAuiPaneInfo().Name(wxT("Client Area")).CenterPane().PaneBorder(false));
    if (notebook)
        notebook->AddPage(container, GetTerm(pmTERM_DOCUMENTS, true), true);
    // AddPane merely records the panes; nothing is laid out until this call.
    m_auiManager.Update();
    return true;
}

bool pmProjectManager::CreateMenuBar(wxFrame* frame, bool undocked)
{
    if (!frame)
        return false;
    auto* menuBar = new wxMenuBar;
    // Tells the modules which kind of frame they are filling: 1 for an undocked frame, 0 for the
    // main one. CreateToolBar uses the same values.
    const int flag = undocked ? 1 : 0;
    pmModule::NotifyModules([menuBar, flag](pmModule* module) { module->CreateMenus(menuBar, flag); });
    // The frame takes ownership of the menu bar, so it is not deleted here.
    frame->SetMenuBar(menuBar);
    return true;
}

bool pmProjectManager::CreateToolBar(wxFrame* frame, bool undocked)
{
    if (!frame)
        return false;
    wxToolBar* toolBar =
        frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER | wxCLIP_CHILDREN, wxID_ANY, wxT("toolbar"));
    if (!toolBar)
        return false;
    const int flag = undocked ? 1 : 0;
    pmModule::NotifyModules([toolBar, flag](pmModule* module) { module->CreateTools(toolBar, flag); });
    // Must come after the modules have added their tools, because wxToolBar lays out and shows
    // added tools when it is realized.
    toolBar->Realize();
    return true;
}

wxTextCtrl* pmProjectManager::CreateOutputWindow(wxWindow* parent)
{
    return new qmMultiLineTextCtrl(parent, 505, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_RICH, wxDefaultValidator, wxT("text"));
}

// Builds a frame for one document. It has no parent window, so it is independent of the main
// frame, and its container is untabbed even when m_multiDocumentMode is on. A null rect leaves
// position and size to the platform. The frame is returned hidden; UndockDocument fills it before
// showing it.
wxFrame* pmProjectManager::CreateUndockedFrame(const wxRect* rect)
{
    const wxPoint position = rect ? rect->GetPosition() : wxDefaultPosition;
    const wxSize size = rect ? rect->GetSize() : wxDefaultSize;
    auto* frame = new pmFrame(nullptr, wxID_ANY, _("Undocked Frame"), position, size,
                              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN);
    // At the frame's size from the start: the document's windows are made inside it before the frame is
    // first laid out, and controls made at a placeholder size get scroll bars squeezed below their minimum.
    auto* container = new pmMultiDocumentContainerWindow(false, frame, wxID_ANY, wxPoint(0, 0),
                                                         frame->GetClientSize(), wxCLIP_CHILDREN);
    frame->GetEventRouter().SetDocumentContainer(container);
    if (auto* top = qmDynamicCast<wxFrame>(FrameViewsTopWindow()))
        frame->SetIcon(top->GetIcon());
    frame->GetEventRouter().SetMainFrame(false);
    CreateMenuBar(frame, true);
    CreateToolBar(frame, true);
    return frame;
}

void pmProjectManager::SetMultiDocumentMode(bool on)
{
    // Stored even when there is no main frame yet, since SetUpFrame passes it to the container it
    // creates and CanUndock reads it.
    m_multiDocumentMode = on;
    if (pmMultiDocumentContainerWindow* container = m_frame ? GetContainerWindow(m_frame) : nullptr)
        container->SetTabbed(on);
}

// ---------------------------------------------------------------------------------------------------
// Views

bool pmProjectManager::AddView(pmView* view)
{
    // Refusing a view already in the list keeps the entries unique, so a single RemoveView is
    // enough to drop it.
    if (!view || m_views.Find(view))
        return false;
    m_views.Append(view);
    return true;
}

bool pmProjectManager::RemoveView(pmView* view)
{
    // This takes the entry out of the list and must leave the view itself alive, because CloseView
    // goes on working with the view afterwards.
    return view && m_views.DeleteObject(view);
}

// Clears both places where the manager may hold the view. It does not close the view or cut its
// links to document and pane; that is CloseView's work.
void pmProjectManager::ForgetView(pmView* view)
{
    RemoveView(view);
    if (m_rootView == view)
        m_rootView = nullptr;
}

namespace
{
// The result row of the document becomes the only selected row.
void FrameViewsSelectSearchRow(pmProjectManager& manager, pmDocument* document)
{
    pmSearchReportCtrl* list = manager.GetSearchReportCtrl();
    if (!list)
        return;
    // The first matching row wins, and without a match the selection stays as it was. Rows whose
    // item data is null are passed over.
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        auto* result = reinterpret_cast<pmSearchData*>(list->GetItemData(row));
        if (result && result->m_document == document)
        {
            list->SelectRow(row);
            return;
        }
    }
}
} // namespace

// A document that already has a view is brought forward where it is, whatever container was
// passed. Otherwise a view is made in a pane of the container, by default the main frame's.
// toSelect names the document to bring into sight within that view and defaults to document
// itself. The result is false without a document, container or pane, or when the view now in the
// pane does not close.
bool pmProjectManager::ShowDocument(pmDocument* document, pmMultiDocumentContainerWindow* container,
                                    bool selectInTree, pmDocument* toSelect)
{
    // This test must stay ahead of the guard: a nested guard would clear the flag on leaving while
    // the outer call is still at work. As a nested call reports true with nothing done, true does
    // not prove that the document has a view, which is why UndockDocument and DockDocument check
    // GetView afterwards.
    if (g_showingDocument)
        return true;
    if (!document)
        return false;
    FrameViewsShowGuard guard;
    pmDocument* selectTarget = toSelect ? toSelect : document;
    if (pmView* existing = document->GetView())
    {
        if (selectInTree && m_treeCtrl)
            m_treeCtrl->SelectDocumentQuietly(selectTarget);
        // A view in a floating frame stays there; its frame is shown rather than the document
        // being moved to the main window.
        if (!existing->IsInMainFrame())
            if (wxFrame* frame = existing->GetFrame())
                frame->Show();
        if (pmContainerWindow* pane = existing->GetContainer())
            if (auto* multi = qmDynamicCast<pmMultiDocumentContainerWindow>(pane->GetParent()))
                multi->ShowContainer(pane, true);
        existing->SelectDocument(selectTarget);
        return true;
    }
    if (!container)
        container = GetContainerWindow(GetFrame());
    if (!container)
        return false;

    // A pane of its own is requested just for a document that is not transient, has its own view
    // and goes into a tabbed container. The others pass false.
    pmContainerWindow* pane = document->IsTransient() || !document->HasOwnView()
                                  ? container->GetContainerForNewDocument(false)
                                  : container->GetContainerForNewDocument(container->IsTabbed());
    if (!pane)
        return false;
    pmView* current = pane->GetCurrentView();
    if (current && current->GetDocument() == document)
        return true;

    bool madeView = false;
    if (pmView* made = document->CreateView())
    {
        // The pane may answer with a view it already holds, such as one left behind by CloseView
        // with keepView set. The new view is then surplus and is deleted, and the windows of the
        // reused one are not created a second time below.
        pmView* view = pane->AddView(made);
        const bool reused = view != made;
        if (reused)
            delete made;
        if (current && current->GetDocument())
        {
            pmDocument* old = current->GetDocument();
            // Becomes 1 when the incoming view is of another class than the current one, and 0
            // when both are of the same class. CloseView hands it on to Deactivate.
            const int replacing = current->GetClassInfo() != view->GetClassInfo() ? 1 : 0;
            // CanClose is asked first, so a refusal leaves the old document and its view linked as
            // they were. The old view is closed with keepView true and so stays alive for reuse by
            // the pane.
            if (!current->CanClose(old) || !CloseView(old, container, true, false, replacing))
            {
                // A pane made for this document alone goes again.
                if (pane != container->GetSingleContainer() && !pane->GetCurrentView())
                    container->RemoveContainer(pane);
                return false;
            }
        }
        // The root document belongs to no project, and its view is kept apart from m_views;
        // CloseAllViews therefore closes it in a separate step.
        if (!document->GetProject() && document == m_rootDocument)
            m_rootView = view;
        else
            AddView(view);
        // Document, pane and frame are all set before CreateWindows and Activate, so the view can
        // reach them while it builds its windows.
        view->SetDocument(document);
        document->SetView(view);
        view->SetContainer(pane);
        pane->SetCurrentView(view);
        wxFrame* paneFrame = FrameViewsFrameOf(pane);
        // A pane without a surrounding frame counts as being in the main frame. The own frame is
        // set for floating views alone and is null otherwise.
        const bool inMainFrame = !paneFrame || paneFrame == GetFrame();
        view->SetInMainFrame(inMainFrame);
        view->SetOwnFrame(inMainFrame ? nullptr : paneFrame);
        if (!reused)
            view->CreateWindows(pane);
        view->Activate();
        if (m_updateFrameTitles)
        {
            wxWindow* titled = inMainFrame ? FrameViewsTopWindow() : paneFrame;
            if (titled)
                titled->SetLabel(GetFrameTitle(document));
        }
        const int index = container->IndexOf(pane);
        if (!document->IsTransient() && container->IsTabbed() && index >= 0)
        {
            // A pane made for this document has no tab yet: its tab comes with its first view.
            pmDocumentNavigationBar* bar = container->GetNavigationBar();
            // With two tabs, a pane at index 2 has none yet (2 >= 2), so a tab is inserted there;
            // a pane at index 1 has one, which is merely selected.
            if (index >= bar->GetTabCtrl()->GetItemCount())
                bar->InsertTab(index);
            bar->SelectTab(index);
        }
        container->ShowContainer(pane, true, true);
        madeView = true;
    }
    // A pane made for a document that brought no view goes again.
    if (!madeView && pane != container->GetSingleContainer() && !pane->GetCurrentView())
        container->RemoveContainer(pane);
    if (selectInTree)
    {
        if (m_treeCtrl)
            m_treeCtrl->SelectDocumentQuietly(selectTarget);
        FrameViewsSelectSearchRow(*this, document);
    }
    if (madeView)
    {
        // The pane's size has not necessarily changed, so no size event need come by itself.
        // Sending one with the present size makes the pane lay out the new view's windows at once,
        // before SelectDocument runs.
        wxSizeEvent size(pane->GetSize(), pane->GetId());
        size.SetEventObject(pane);
        pane->GetEventHandler()->ProcessEvent(size);
    }
    // Every road that shows a document ends here (a click or the keys in the tree, a search hit, a new
    // document, the project's top): the view brings the document into sight, a web link its page.
    if (pmView* shown = document->GetView())
        shown->SelectDocument(selectTarget);
    return true;
}

// The main frame's container is only the place for a new view: a document already shown in a
// floating frame is brought forward there.
bool pmProjectManager::ShowDocumentInFrame(pmDocument* document, bool selectInTree, pmDocument* toSelect)
{
    wxFrame* frame = GetFrame();
    if (!frame)
        return false;
    return ShowDocument(document, GetContainerWindow(frame), selectInTree, toSelect);
}

// Cuts the links that ShowDocument made. With keepView the view object and its windows survive
// without a document; otherwise they are destroyed. destroyFrame matters just for a view in a
// floating frame. The result is false, with nothing changed, when the document has no view or the
// view has no pane.
bool pmProjectManager::CloseView(pmDocument* document, pmMultiDocumentContainerWindow* container, bool keepView,
                                 bool destroyFrame, int replacing)
{
    pmView* view = document ? document->GetView() : nullptr;
    if (!view || !view->GetContainer())
        return false;
    view->EndHeaderTitleEdit();
    // The frame is looked up while the view is still linked, because it is needed for Destroy at
    // the very end, when the view may be deleted.
    const bool separate = !view->IsInMainFrame();
    wxFrame* ownFrame = separate ? view->GetFrame() : nullptr;
    if (!container)
        container = separate ? GetContainerWindow(ownFrame) : GetActiveContainerWindow();
    if (separate && m_updateFrameTitles)
        if (wxFrame* frame = GetFrame())
            frame->SetTitle(GetFrameTitle(nullptr));
    if (document->GetProject())
        RemoveView(view);
    else if (m_rootView == view)
        m_rootView = nullptr;
    pmContainerWindow* pane = view->GetContainer();
    // Runs before the links are cut, so the view can still reach its document and pane while it is
    // deactivated.
    view->Deactivate(replacing != 0);
    view->SetDocument(nullptr);
    // From here on the document counts as not shown. UndockDocument and DockDocument depend on
    // this: the ShowDocument call that follows finds no view and builds one in the other frame.
    document->SetView(nullptr);
    view->SetContainer(nullptr);
    if (pane->GetCurrentView() == view)
        pane->SetCurrentView(nullptr);
    if (!keepView)
    {
        view->DestroyWindows();
        if (pmProject* project = document->GetProject())
        {
            // The link was cut above and is restored for this one call, so that the project sees
            // the view together with its document.
            view->SetDocument(document);
            project->RemoveView(view);
            view->SetDocument(nullptr);
        }
        // The view must leave the pane's list before it is deleted, or the pane would keep a
        // dangling pointer that a later AddView or layout could reach.
        const_cast<pmViewList&>(pane->GetViews()).DeleteObject(view);
        delete view;
    }
    // A tab's pane goes with its document, while the single container stays to take the next one.
    if (container && container->IsTabbed() && pane != container->GetSingleContainer() &&
        container->IndexOf(pane) >= 0)
        container->RemoveContainer(pane);
    // wxWidgets defers the deletion of a top-level window, so code still running inside the frame
    // can finish first.
    if (separate && destroyFrame && ownFrame)
        ownFrame->Destroy();
    return true;
}

bool pmProjectManager::CloseAllViews()
{
    for (auto node = m_views.GetFirst(); node;)
    {
        // The next node is fetched first because CloseView, and DeleteObject below, remove the
        // current one from the list.
        auto next = node->GetNext();
        auto* view = static_cast<pmView*>(node->GetData());
        if (pmDocument* document = view->GetDocument())
        {
            // Looked up for each view, since some may sit in floating frames with containers of
            // their own.
            wxFrame* frame = view->GetContainer() ? FrameViewsFrameOf(view->GetContainer()) : nullptr;
            CloseView(document, GetContainerWindow(frame), false, true, 1);
        }
        // A view that could not close is not the manager's any more either.
        m_views.DeleteObject(view);
        node = next;
    }
    // The root view is not in m_views, so the loop above has not touched it. Its pointer is
    // cleared whatever CloseView answers.
    if (m_rootDocument && m_rootView)
    {
        wxFrame* frame = m_rootView->GetContainer() ? FrameViewsFrameOf(m_rootView->GetContainer()) : nullptr;
        CloseView(m_rootDocument, GetContainerWindow(frame), false, true, 1);
        m_rootView = nullptr;
    }
    return true;
}

// Brings a document to the user wherever it is shown. One without a view of its own is replaced by
// its viewable document and becomes the target to select inside that view; if there is no viewable
// document the result is false. A caller that passes toSelect skips this replacement.
bool pmProjectManager::ActivateDocument(pmDocument* document, bool selectInTree, pmDocument* toSelect)
{
    if (!document)
        return false;
    pmDocument* shown = document;
    if (!toSelect && !document->HasOwnView())
    {
        toSelect = document;
        shown = document->GetViewableDocument();
        if (!shown)
            return false;
    }
    wxFrame* frame = GetFrame();
    if (!frame)
        return false;
    pmView* view = shown->GetView();
    if (!view || view->IsInMainFrame())
    {
        // Showing tells the view which document to bring into sight.
        return ShowDocument(shown, GetContainerWindow(frame), selectInTree, toSelect);
    }
    if (wxFrame* own = view->GetFrame())
    {
        own->Iconize(false);
        // The frame is marked for raising here and not raised directly.
        if (auto* projectFrame = qmDynamicCast<pmFrame>(own))
            projectFrame->SetRaisePending(true);
    }
    // This road does not pass through ShowDocument, so the view must be told here which document
    // to bring into sight.
    view->SelectDocument(toSelect ? toSelect : shown);
    return true;
}

bool pmProjectManager::CanUndock(pmView* view)
{
    // UndockDocument does not repeat this test, so a caller that must respect it has to ask first.
    return view && m_multiDocumentMode && !qmDynamicCast<pmRootView>(view);
}

bool pmProjectManager::UndockDocument(pmDocument* document, const wxRect* rect)
{
    if (!document)
        return false;
    pmView* view = document->GetView();
    // Already floating counts as success, and rect is then ignored: the frame is not moved.
    if (view && !view->IsInMainFrame())
        return true;
    // The old view stays behind in its pane without a document, as keepView is true. The document
    // itself is now free to get another view in the new frame.
    if (view)
        CloseView(document, GetContainerWindow(view->GetFrame()), true, true, 1);
    wxFrame* frame = CreateUndockedFrame(rect);
    if (!frame)
    {
        wxLogError(wxT("CreateUndockedFrame returned NULL"));
        return false;
    }
    // The new frame's container has to be passed explicitly, as a null one would send the document
    // back to the main frame.
    ShowDocument(document, GetContainerWindow(frame), true, nullptr);
    if (pmView* shown = document->GetView())
    {
        shown->SetOwnFrame(frame);
        shown->SetInMainFrame(false);
    }
    if (m_updateFrameTitles)
        frame->SetTitle(GetFrameTitle(document));
    // A new frame at every undocking, put where the document was dropped before it is first shown.
    if (rect)
        qmPlaceBeforeFirstShow(frame, *rect);
    else
        qmSizeBeforeFirstShow(frame);
    frame->Show();
    return true;
}

// The reverse of UndockDocument. Closing the view also destroys the floating frame, because
// destroyFrame is true and the view is not in the main frame; the document then gets a view in the
// main frame's container.
bool pmProjectManager::DockDocument(pmDocument* document)
{
    if (!document)
        return false;
    pmView* view = document->GetView();
    if (view && view->IsInMainFrame())
        return true;
    if (view)
        CloseView(document, GetContainerWindow(view->GetFrame()), true, true, 1);
    wxFrame* frame = GetFrame();
    if (!frame)
        return false;
    ShowDocument(document, GetContainerWindow(frame), true, nullptr);
    if (pmView* shown = document->GetView())
    {
        shown->SetOwnFrame(nullptr);
        shown->SetInMainFrame(true);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Titles, refreshing and the views' tool bars

wxString pmProjectManager::GetFrameTitle(pmDocument* document)
{
    wxString title = GetAppName();
    // A document without a parent gets the plain application name. With the name "App", an unsaved
    // document titled "Notes" gives "App - [Notes*]".
    if (!document || !document->GetParent())
        return title;
    title << wxT(" - [") << document->GetDisplayTitle();
    if (pmShowsUnsavedMark(document))
        title << wxT("*");
    title << wxT("]");
    return title;
}

bool pmProjectManager::UpdateAllTitles()
{
    for (pmView* view : pmView::GetViews())
        view->UpdateFrameTitle();
    pmDocument* selection = GetSelectedDocument(2);
    // The top window falls back to the plain application name when the selected document is
    // missing, has no view or has no parent.
    if ((!selection || !selection->GetView() || !selection->GetParent()) && m_updateFrameTitles)
        if (wxWindow* top = FrameViewsTopWindow())
            top->SetLabel(GetFrameTitle(nullptr));
    return true;
}

bool pmProjectManager::RefreshAllViews()
{
    for (pmView* view : pmView::GetViews())
        view->RefreshView();
    return true;
}

bool pmProjectManager::ApplyShowDocToolBar()
{
    bool show = true;
    ReadBool(wxT("ShowDocToolBar"), &show);
    for (pmView* view : pmView::GetViews())
    {
        pmContainerWindow* pane = view->GetContainer();
        // A view kept without a document has no pane, so there is nothing to lay out for it.
        if (!pane)
            continue;
        if (wxWindow* toolBar = view->GetToolBar())
            if (toolBar->IsShown() != show)
                toolBar->Show(show);
        // Showing or hiding the toolbar changes the room left for the view but not the pane's
        // size, so the pane is sent a size event to arrange its contents again.
        wxSizeEvent size(pane->GetSize(), pane->GetId());
        size.SetEventObject(pane);
        pane->GetEventHandler()->ProcessEvent(size);
    }
    return true;
}

bool pmProjectManager::EditTitleOf(pmMultiDocumentContainerWindow* container)
{
    // With a null container this passes a null pane, and EditTitle then turns to the selected
    // document.
    return EditTitle(container ? container->GetCurrentContainer() : nullptr);
}

bool pmProjectManager::EditTitle(pmContainerWindow* pane)
{
    pmView* view = nullptr;
    // The selection is consulted just when no pane is given. A pane that holds no view yields
    // false rather than the title of some other document.
    if (pane)
        view = pane->GetCurrentView();
    else if (pmDocument* selection = GetSelectedDocument(2))
        view = selection->GetView();
    if (!view)
        return false;
    view->BeginHeaderTitleEdit();
    return true;
}

bool pmProjectManager::CanImportIntoDocument()
{
    pmDocument* selection = GetSelectedDocument(2);
    return selection && selection->GetView() && selection->GetView()->CanImport();
}

bool pmProjectManager::ImportIntoDocument(wxWindow*)
{
    // Repeating the check here makes sure that both the selection and its view exist before the
    // chained call below uses them.
    if (!CanImportIntoDocument())
        return false;
    return GetSelectedDocument(2)->GetView()->Import(true);
}
