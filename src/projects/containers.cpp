/*
 * Lays out, switches and disposes of the nested windows in which documents are shown, and turns
 * mouse gestures on the tab strip into document switches and drags. Size events run from the outer
 * window inwards, each level fitting the one below it to its client area. A tab click goes through
 * the navigation bar to ShowContainer, which swaps the visible page, and then to the project tree.
 * The list of per-document windows and the row of tabs are matched by index alone, so an insertion
 * or removal in one has to be mirrored in the other.
 */
#include "projects/containers.h"
#include "foundation/ui/focuscontainer.h"

#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "projects/headerwindow.h"
#include "projects/projectmanager.h"
#include "projects/projecttree.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(pmContainerWindow, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(pmViewContainerWindow, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(pmDocumentTabCtrl, pmTabCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(pmMultiDocumentContainerWindow, wxPanel);
// This class has no event table: its constructor binds the handlers, so a default-constructed bar
// reacts to none of these events and has no tab control.
wxIMPLEMENT_DYNAMIC_CLASS(pmDocumentNavigationBar, wxWindow);

// The erase handler is empty and does not skip, so the default background painting is left out.
// The current view's panel covers the client area, and erasing beneath it would only add flicker.
wxBEGIN_EVENT_TABLE(pmContainerWindow, wxWindow)
    EVT_SIZE(pmContainerWindow::OnSize)
    EVT_ERASE_BACKGROUND(pmContainerWindow::OnEraseBackground)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(pmViewContainerWindow, wxPanel)
    EVT_SIZE(pmViewContainerWindow::OnSize)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(pmDocumentTabCtrl, pmTabCtrl)
    EVT_RIGHT_DOWN(pmDocumentTabCtrl::OnRightDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(pmMultiDocumentContainerWindow, wxPanel)
    EVT_SIZE(pmMultiDocumentContainerWindow::OnSize)
wxEND_EVENT_TABLE()

namespace
{
// The theme's panel colour when a theme is on, else fallback.
wxColour ContainersBackgroundColour(const wxColour& fallback)
{
    // The manager and its theme may both be null, so each is tested before the enabled flag is
    // read.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetTheme() && manager->GetTheme()->IsEnabled())
        return manager->GetTheme()->GetColour(15);
    return fallback;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// pmContainerWindow

pmContainerWindow::pmContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxWindow(parent, id, pos, size, style, "panel")
{
    qmFocusPassesToChildren(this);
}

pmContainerWindow::~pmContainerWindow()
{
    // The hosted views' windows go with this window, so the views go too; a document or the manager
    // still pointing at one would reach a view without windows.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Everything that refers to a view is cut loose before the view is deleted: first the manager,
    // then its document.
    for (pmView* view : m_views)
    {
        if (manager)
            manager->ForgetView(view);
        // The document's pointer is cleared just when it names this very view; a document that has
        // since been given another view keeps that one.
        if (view->GetDocument() && view->GetDocument()->GetView() == view)
            view->GetDocument()->SetView(nullptr);
        delete view;
    }
    // The list still holds the addresses of the deleted views, so it is emptied at once.
    m_views.Clear();
}

// Keeps at most one hosted view per class. With a text view already hosted, a second text view is
// not stored and the first is returned, so the caller has to compare the answer with what it
// passed in.
pmView* pmContainerWindow::AddView(pmView* view)
{
    for (pmView* hosted : m_views)
        if (hosted != view && hosted->GetClassInfo() == view->GetClassInfo())
            return hosted;
    // Adding the same view twice is harmless: the loop above passes over the view itself and this
    // test keeps it from being listed again.
    if (!m_views.Find(view))
        m_views.Append(view);
    return view;
}

// Fits the current view's panel to the whole client area. Panels of other hosted views keep their
// old size, and without a current view nothing is resized.
void pmContainerWindow::OnSize(wxSizeEvent& event)
{
    if (m_currentView && m_currentView->GetPanel())
    {
        const wxSize client = GetClientSize();
        m_currentView->GetPanel()->SetSize(0, 0, client.x, client.y);
    }
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// pmViewContainerWindow

pmViewContainerWindow::pmViewContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Without an enabled theme no colour is set at all, which leaves the panel its inherited
    // background.
    if (manager && manager->GetTheme() && manager->GetTheme()->IsEnabled())
        SetBackgroundColour(manager->GetTheme()->GetColour(15));
}

void pmViewContainerWindow::SetHeaderText(const wxString& title)
{
    if (!m_header)
        m_header = new pmHeaderWindow(this, pmID_DOCUMENT_HEADER);
    // Space is given to the header here when it was hidden. A new title on a visible header needs
    // a repaint but no new layout.
    if (!m_header->IsShown())
    {
        m_header->Show();
        LayoutPanel();
    }
    m_header->SetTitle(title);
    m_header->Refresh();
}

void pmViewContainerWindow::HideHeader()
{
    if (m_header)
    {
        m_header->Hide();
        // Laid out again at once, so that the main window moves up into the space the header
        // leaves.
        LayoutPanel();
    }
}

int pmViewContainerWindow::GetHeaderLayoutHeight() const
{
    // IsShown is the header's own flag, not its visibility on screen, so a panel inside a hidden
    // container still reserves the header's space.
    if (!m_header || !m_header->IsShown())
        return 0;
    int textWidth = 0, textHeight = 0;
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // An empty title is measured as "X", which gives the header a full line's height in that case
    // too. A text 16 pixels high makes a header of 32.
    m_header->GetTextExtent(m_header->GetTitle().empty() ? wxString("X") : m_header->GetTitle(), &textWidth,
                            &textHeight, nullptr, nullptr, &font);
    return 2 * textHeight;
}

// Works from the top down, with y as the first free row. In a client area of 800 by 600, a tool
// bar 28 high and a header 32 high put the main window at y 60 with a height of 540; a text
// control gets position 5, 65 and size 790 by 530.
void pmViewContainerWindow::LayoutPanel()
{
    const wxSize client = GetClientSize();
    int y = 0;
    // The view may not be set yet when an early size event arrives; the panel is then laid out as
    // if it had no tool bar.
    wxWindow* toolBar = m_view ? m_view->GetToolBar() : nullptr;
    if (toolBar && toolBar->IsShown())
    {
        const int height = toolBar->GetSize().y;
        toolBar->SetSize(0, y, client.x, height);
        y += height;
    }
    // A height of 0 stands for a missing header as well as a hidden one, so m_header can be used
    // inside this branch.
    if (const int headerHeight = GetHeaderLayoutHeight())
    {
        m_header->SetSize(0, y, client.x, headerHeight);
        y += headerHeight;
    }
    if (m_mainWindow && m_mainWindow->IsShown())
    {
        // When the strips above need more room than the panel has, the remaining height counts as
        // 0 instead of going negative.
        const int height = std::max(0, client.y - y);
        // A text window is inset so its text does not touch the panel's edges.
        if (qmDynamicCast<wxTextCtrl>(m_mainWindow))
            m_mainWindow->SetSize(5, y + 5, client.x - 10, height - 10);
        else
            m_mainWindow->SetSize(0, y, client.x, height);
    }
}

void pmViewContainerWindow::OnSize(wxSizeEvent& event)
{
    LayoutPanel();
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// pmDocumentTabCtrl

pmDocumentTabCtrl::~pmDocumentTabCtrl()
{
    // A popup menu does not belong to the window that shows it, so the control deletes its own.
    // The pointer is null if no tab was ever right-clicked.
    delete m_contextMenu;
}

void pmDocumentTabCtrl::OnRightDown(wxMouseEvent& event)
{
    // A right click beside the tabs gives a negative index: no selection changes and no menu
    // opens.
    const int index = HitTest(event.GetPosition());
    if (index < 0)
        return;
    // Selected as a click selects it, so that its document comes to the front: the menu's commands act
    // on the document in front, which must be the one whose tab was clicked.
    SelectWithEvents(index);
    // Built on the first right click and kept for later ones.
    if (!m_contextMenu)
    {
        m_contextMenu = new wxMenu;
        m_contextMenu->Append(pmID_CLOSE_DOCUMENT, _("&Close Document"));
    }
    // The chosen command is sent to this control and, as a command event, travels up the parent
    // windows until something handles it.
    PopupMenu(m_contextMenu, event.GetPosition());
}

// ---------------------------------------------------------------------------------------------------
// pmMultiDocumentContainerWindow

pmMultiDocumentContainerWindow::pmMultiDocumentContainerWindow(bool tabbed, wxWindow* parent, wxWindowID id,
                                                               const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel"), m_tabbed(tabbed)
{
    // The order matters from here on: the bar has to exist, with its visibility set, before
    // GetContentRect can tell how much room the single container gets.
    SetBackgroundColour(ContainersBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
    m_navigationBar = new pmDocumentNavigationBar(this, wxID_ANY);
    m_navigationBar->Show(tabbed);
    const wxRect content = GetContentRect();
    m_singleContainer = new pmContainerWindow(this, wxID_ANY, content.GetPosition(), content.GetSize());
}

// With a client area 600 high and a visible bar of 30 the rectangle is 570 high; with the bar
// hidden or in single mode it is the full 600. The bar pointer is tested because a
// default-constructed window has none.
wxRect pmMultiDocumentContainerWindow::GetContentRect() const
{
    wxRect rect(GetClientSize());
    if (m_tabbed && m_navigationBar && m_navigationBar->IsShown())
        rect.height -= m_navigationBar->GetSize().y;
    return rect;
}

void pmMultiDocumentContainerWindow::LayoutContents()
{
    // Until a container has been shown there is nothing to place, which also covers size events
    // that arrive during construction.
    if (!m_currentContainer)
        return;
    const wxRect content = GetContentRect();
    // The bar starts where the content ends, at y 570 in a 600-high window with a bar of 30, and
    // keeps its own height.
    if (m_tabbed && m_navigationBar->IsShown())
        m_navigationBar->SetSize(0, content.height, GetClientSize().x, m_navigationBar->GetSize().y);
    // Hidden containers are not resized here; ShowContainer sizes each one when it comes to the
    // front.
    m_currentContainer->SetSize(content);
}

void pmMultiDocumentContainerWindow::OnSize(wxSizeEvent& event)
{
    LayoutContents();
    event.Skip();
}

// The position found here doubles as the tab's index. The single container is not in the list and
// gives -1.
int pmMultiDocumentContainerWindow::IndexOf(pmContainerWindow* window) const
{
    auto found = std::find(m_containers.begin(), m_containers.end(), window);
    return found == m_containers.end() ? -1 : static_cast<int>(found - m_containers.begin());
}

void pmMultiDocumentContainerWindow::UpdateFrameTitleFor(pmContainerWindow* window)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmView* view = window->GetCurrentView();
    if (!manager || !view || !view->GetDocument() || !manager->GetUpdateFrameTitles())
        return;
    if (wxWindow* frame = wxGetTopLevelParent(window))
        frame->SetLabel(manager->GetFrameTitle(view->GetDocument()));
}

// Brings one container to the front and hides the previous one. Calling it for the container
// already in front is a successful no-op unless force is set. Callers reacting to a tab click pass
// selectTab as false, because the tab is already selected.
bool pmMultiDocumentContainerWindow::ShowContainer(pmContainerWindow* window, bool selectTab, bool force)
{
    if (!window)
        return false;
    if (window == m_currentContainer && !force)
        return true;
    if (m_currentContainer && m_currentContainer != window)
        m_currentContainer->Hide();
    // Sized before it is shown, since the pane may have changed size while this container was
    // hidden.
    window->SetSize(GetContentRect());
    window->Show();
    UpdateFrameTitleFor(window);
    // Has to be set before LayoutContents, which works on the current container.
    m_currentContainer = window;
    if (m_tabbed && selectTab && window != m_singleContainer)
        m_navigationBar->SelectTab(IndexOf(window));
    // A page without a tab (a folder's) in front leaves no tab selected: a tab still marked would take
    // its click, and its menu's Close Document, for the document already shown.
    if (m_tabbed && IndexOf(window) < 0)
        m_navigationBar->GetTabCtrl()->ClearSelection();
    LayoutContents();
    return true;
}

// In tabbed mode the new window is only created and listed. It is not made current and gets no tab
// here, so the caller still has to insert the tab at the window's index and show it.
pmContainerWindow* pmMultiDocumentContainerWindow::GetContainerForNewDocument(bool tabbed)
{
    if (tabbed)
    {
        const wxRect content = GetContentRect();
        auto* window = new pmContainerWindow(this, wxID_ANY, content.GetPosition(), content.GetSize());
        // Appended at the end, so its tab belongs at the last index: entry i of this list and tab
        // i must stand for the same document.
        m_containers.push_back(window);
        return window;
    }
    // Forced, because the single container may already be current, and its title and layout are to
    // be brought up to date all the same.
    ShowContainer(m_singleContainer, false, true);
    return m_singleContainer;
}

// Takes a container out of the pane and picks what is shown next. The single container is kept for
// reuse: it merely stops being current, while a per-document window is destroyed together with its
// tab.
pmContainerWindow* pmMultiDocumentContainerWindow::RemoveContainer(pmContainerWindow* window)
{
    const bool single = window == m_singleContainer;
    // Looked up before the erase below, as DeleteTab still needs the old position afterwards.
    const int index = IndexOf(window);
    if (!single)
    {
        window->Hide();
        if (index >= 0)
            m_containers.erase(m_containers.begin() + index);
    }
    const bool wasCurrent = window == m_currentContainer;
    // Cleared before Destroy, so that no layout or query in between reaches a window that is going
    // away.
    if (wasCurrent)
        m_currentContainer = nullptr;
    if (!single)
    {
        // A child window is deleted by this call, and its destructor deletes the views it hosts.
        // The window must not be used after this.
        window->Destroy();
        if (m_tabbed && index >= 0)
            m_navigationBar->DeleteTab(index);
    }
    // A container removed from the background leaves the visible page as it is.
    if (!wasCurrent)
        return m_currentContainer;
    // With no tab left, a page still shown in the single window (a folder's) comes back rather than an
    // empty pane.
    if (m_containers.empty())
    {
        if (window == m_singleContainer || !m_singleContainer->GetCurrentView())
            return nullptr;
        ShowContainer(m_singleContainer, false);
        return m_singleContainer;
    }
    // The first container takes over, not the neighbour: closing B in front of A, B and C shows A.
    pmContainerWindow* first = m_containers.front();
    ShowContainer(first, first != m_singleContainer);
    return first;
}

// Changes mode by closing the views of the old mode and reopening the current document in the new
// one. Calling it with the mode already in force just repeats the layout.
void pmMultiDocumentContainerWindow::SetTabbed(bool tabbed)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const bool changed = tabbed != m_tabbed;
    // Remembered before any view is closed, because closing can destroy the container and view
    // through which it is found.
    pmDocument* current = m_currentContainer && m_currentContainer->GetCurrentView()
                              ? m_currentContainer->GetCurrentView()->GetDocument()
                              : nullptr;
    if (changed && tabbed)
    {
        pmDocument* single = m_singleContainer->GetCurrentView() ? m_singleContainer->GetCurrentView()->GetDocument()
                                                                 : nullptr;
        if (single && manager)
            manager->CloseView(single, this, false, true, 0);
        m_navigationBar->Show();
    }
    else if (changed)
    {
        // Each close removes its window from the list.
        std::vector<pmContainerWindow*> windows = m_containers;
        for (pmContainerWindow* window : windows)
        {
            pmView* view = window->GetCurrentView();
            if (view && view->GetDocument() && manager)
                manager->CloseView(view->GetDocument(), this, false, true, 0);
        }
        m_navigationBar->Hide();
    }
    // Switched after the closes: RemoveContainer deletes a window's tab only while this flag is
    // still true.
    m_tabbed = tabbed;
    LayoutContents();
    if (changed && current && manager)
        manager->ShowDocument(current, this, true, nullptr);
}

// ---------------------------------------------------------------------------------------------------
// pmDocumentNavigationBar

pmDocumentNavigationBar::pmDocumentNavigationBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, "panel")
{
    qmFocusPassesToChildren(this);
    // The tab control is 4 pixels wider than the bar and starts at -2, so on a bar of 100 it runs
    // from -2 to 102 and its side edges fall outside.
    m_tabCtrl = new pmDocumentTabCtrl(this, pmID_DOCUMENT_TABS, wxPoint(-2, 0), wxSize(size.x + 4, size.y),
                                      pmTAB_BOTTOM | wxBORDER_NONE | wxCLIP_CHILDREN, "tabCtrl");
    // Stays hidden until InsertTab adds the first tab.
    m_tabCtrl->Hide();
    Bind(wxEVT_SIZE, &pmDocumentNavigationBar::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &pmDocumentNavigationBar::OnLeftDown, this);
    Bind(wxEVT_MOTION, &pmDocumentNavigationBar::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &pmDocumentNavigationBar::OnLeftUp, this);
    // The tab control covers the whole bar whenever there is a document to drag, and a mouse event it
    // skips goes no further than itself: its presses, moves and releases are the bar's gesture too.
    m_tabCtrl->Bind(wxEVT_LEFT_DOWN, &pmDocumentNavigationBar::OnTabsMouse, this);
    m_tabCtrl->Bind(wxEVT_MOTION, &pmDocumentNavigationBar::OnTabsMouse, this);
    m_tabCtrl->Bind(wxEVT_LEFT_UP, &pmDocumentNavigationBar::OnTabsMouse, this);
    m_tabCtrl->Bind(pmEVT_TAB_SEL_CHANGED, &pmDocumentNavigationBar::OnTabChanged, this);
}

void pmDocumentNavigationBar::OnTabsMouse(wxMouseEvent& event)
{
    // The tab control goes on with its own handling (a press selects the tab under it); the document
    // dragged is the one in front at the release, so the tab pressed is the one that leaves.
    event.Skip();
    // A click on the tab already selected sends no selection event, yet it is a click on a document's
    // tab all the same: its document is shown and the tree follows.
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
    {
        const int index = m_tabCtrl->HitTest(event.GetPosition());
        if (index >= 0 && index == m_tabCtrl->GetSelection())
            ShowTabDocument(index);
    }
    // The event's position is relative to the tab control and is moved into the bar's coordinates
    // on a copy: with the control at -2, a press at x 50 becomes 48. The original event goes on
    // unchanged.
    wxMouseEvent onBar(event);
    onBar.SetPosition(event.GetPosition() + m_tabCtrl->GetPosition());
    onBar.SetEventObject(this);
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        OnLeftDown(onBar);
    else if (event.GetEventType() == wxEVT_MOTION)
        OnMotion(onBar);
    else
        OnLeftUp(onBar);
}

pmView* pmDocumentNavigationBar::GetCurrentView() const
{
    pmMultiDocumentContainerWindow* multi = GetMultiContainer();
    pmContainerWindow* current = multi ? multi->GetCurrentContainer() : nullptr;
    return current ? current->GetCurrentView() : nullptr;
}

void pmDocumentNavigationBar::OnLeftDown(wxMouseEvent& event)
{
    pmMultiDocumentContainerWindow* multi = GetMultiContainer();
    if (!multi || !multi->GetCurrentContainer())
        return;
    m_drag.Press(event.GetPosition(), pmDocumentDragRect(GetCurrentView(), GetParent()));
    // Capture keeps moves and the release coming when the pointer leaves the bar. A window not on
    // screen is not given the capture, and one that has it does not take it twice.
    if (!HasCapture() && IsShownOnScreen())
        CaptureMouse();
}

void pmDocumentNavigationBar::OnMotion(wxMouseEvent& event)
{
    // Any movement after the press starts the drag here.
    m_drag.Move(event.GetPosition(), -1, this);
}

void pmDocumentNavigationBar::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    // The press point, the dropped rectangle and the threshold test are read before Release ends
    // the gesture.
    const wxPoint position = event.GetPosition();
    const wxPoint press = m_drag.GetPressPosition();
    const wxRect dropped = m_drag.DroppedRect(position);
    const bool moved = m_drag.MovedBeyondThreshold(position);
    // Release stands first in the condition so that it runs for a plain click too; otherwise the
    // gesture would stay open.
    if (m_drag.Release(this) == 0 || !moved)
        return;
    // The first offset is the distance dragged: pressed at 40, 10 and released at 300, -200, it is
    // 260, -210.
    pmDropDraggedDocument(GetCurrentView(), position - press, dropped, ClientToScreen(position));
}

pmMultiDocumentContainerWindow* pmDocumentNavigationBar::GetMultiContainer() const
{
    return qmDynamicCast<pmMultiDocumentContainerWindow>(GetParent());
}

wxString pmDocumentNavigationBar::TitleAt(int index) const
{
    pmMultiDocumentContainerWindow* multi = GetMultiContainer();
    // An index outside the list of containers gives an empty title, as does a container that has
    // no view or document yet.
    if (!multi || index < 0 || index >= static_cast<int>(multi->GetContainerCount()))
        return wxString();
    pmView* view = multi->GetContainer(index)->GetCurrentView();
    return view && view->GetDocument() ? view->GetDocument()->GetDisplayTitle() : wxString();
}

void pmDocumentNavigationBar::DeleteTab(int index)
{
    m_tabCtrl->DeleteItem(index);
    if (m_tabCtrl->GetItemCount() == 0)
        m_tabCtrl->Hide();
}

void pmDocumentNavigationBar::InsertTab(int index)
{
    // The title is read from the container at the same index, so the container must be listed and
    // have its view before its tab is inserted.
    m_tabCtrl->InsertItem(index, TitleAt(index));
    m_tabCtrl->SetSelection(index);
    m_tabCtrl->Show();
}

void pmDocumentNavigationBar::SetTabTitle(int index)
{
    // A container is listed before its tab exists, so a title update may come too early; it is
    // ignored, and InsertTab reads the title itself later.
    if (index < m_tabCtrl->GetItemCount())
        m_tabCtrl->SetItemText(index, TitleAt(index));
}

void pmDocumentNavigationBar::SelectTab(int index)
{
    m_tabCtrl->SetSelection(index);
}

void pmDocumentNavigationBar::OnSize(wxSizeEvent& event)
{
    m_tabCtrl->SetSize(-2, 0, GetClientSize().x + 4, m_tabCtrl->GetSize().y);
    event.Skip();
}

void pmDocumentNavigationBar::OnTabChanged(pmTabCtrlEvent& WXUNUSED(event))
{
    ShowTabDocument(m_tabCtrl->GetSelection());
}

void pmDocumentNavigationBar::ShowTabDocument(int index)
{
    pmMultiDocumentContainerWindow* multi = GetMultiContainer();
    // ShowContainer and the tree selection can lead back to a tab change. The flag makes such a
    // nested call return at once.
    if (m_selecting || !multi)
        return;
    m_selecting = true;
    if (index >= 0 && index < static_cast<int>(multi->GetContainerCount()))
    {
        pmContainerWindow* container = multi->GetContainer(index);
        // The tab is already selected, so the container is shown without selecting it again.
        multi->ShowContainer(container, false);
        // The tree follows the tab, so the writer's next tree command acts on the document in front.
        pmView* view = container ? container->GetCurrentView() : nullptr;
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        if (view && manager && manager->GetTreeCtrl())
            manager->GetTreeCtrl()->SelectDocumentQuietly(view->GetDocument());
    }
    m_selecting = false;
}
