#include "controls/customisabletoolbar.h"
#include "platform/toolbarlayout.h"

#include <wx/control.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

const int kCustomisableToolBarCommandId = 30501;

wxMenu* CustomisableToolBarMakeMenu(int commandId)
{
    auto* menu = new wxMenu;
    menu->Append(commandId, _("Customise..."));
    return menu;
}

// The request travels like any command: from the toolbar up through its parents.
void CustomisableToolBarSendCustomise(wxWindow* toolBar, const wxString& name)
{
    wxCommandEvent request(wxEVT_MENU, wxID_CUSTOMISE_TOOLBARS);
    request.SetEventObject(toolBar);
    request.SetString(name);
    toolBar->GetEventHandler()->ProcessEvent(request);
}

void CustomisableToolBarForgetInvoker(wxMenu* menu, wxWindow* toolBar)
{
    if (menu && menu->GetInvokingWindow() == toolBar)
        menu->SetInvokingWindow(nullptr);
}

} // namespace

// ---- wxCustomisableToolBar ----

int wxCustomisableToolBar::sm_customiseCommandId = -1;
wxMenu* wxCustomisableToolBar::sm_contextMenu = nullptr;

wxIMPLEMENT_CLASS(wxCustomisableToolBar, wxToolBar);

wxBEGIN_EVENT_TABLE(wxCustomisableToolBar, wxToolBar)
    EVT_RIGHT_DOWN(wxCustomisableToolBar::OnRightDown)
    EVT_CONTEXT_MENU(wxCustomisableToolBar::OnContextMenu)
wxEND_EVENT_TABLE()

wxCustomisableToolBar::wxCustomisableToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

void wxCustomisableToolBar::Init()
{
    m_stretchToParentWidth = false;
    if (sm_customiseCommandId == -1)
        sm_customiseCommandId = kCustomisableToolBarCommandId;
    Bind(wxEVT_MENU, &wxCustomisableToolBar::OnCustomise, this, sm_customiseCommandId);
}

bool wxCustomisableToolBar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    if (!wxToolBar::Create(parent, id, pos, size, style, "toolbar"))
        return false;
    // GTK lets no right press on the bar (on a tool, a disabled tool or its empty end) reach the toolbar
    // window as a mouse event, so it is caught on the way in. The menu opens while the press is still the
    // event being handled: so the menu knows the button is held, and its release (a hand holds a click about
    // 100 ms) leaves the menu open. Opened later, the menu would take that release for a click beside it
    // and close.
    qmCatchToolBarRightPresses(this, [this](int x, int y) { ShowContextMenuAt(wxPoint(x, y)); });
    return true;
}

wxCustomisableToolBar::~wxCustomisableToolBar()
{
    CustomisableToolBarForgetInvoker(sm_contextMenu, this);
    Unbind(wxEVT_MENU, &wxCustomisableToolBar::OnCustomise, this, sm_customiseCommandId);
}

void wxCustomisableToolBar::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    if (m_stretchToParentWidth && width != -1 && GetParent())
        width = GetParent()->GetClientSize().x;
    wxToolBar::DoSetSize(x, y, width, height, sizeFlags);
}

bool wxCustomisableToolBar::Realize()
{
    wxToolBar::Realize();
    // Tools changed: sizers must ask for the best size again.
    InvalidateBestSize();
    return true;
}

wxSize wxCustomisableToolBar::EstimateFullSize()
{
    int width = 4;
    const int bitmapWidth = GetToolBitmapSize().x;
    for (size_t i = 0; i < GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = GetToolByPos(int(i));
        if (tool->IsButton())
            width += bitmapWidth + 7;
        else if (tool->IsSeparator())
            width += 8;
        else if (tool->IsControl() && tool->GetControl())
            width += tool->GetControl()->GetSize().x + 2;
    }
    return wxSize(width, GetSize().y);
}

wxMenu* wxCustomisableToolBar::GetContextMenu()
{
    if (!sm_contextMenu)
        sm_contextMenu = CustomisableToolBarMakeMenu(sm_customiseCommandId);
    return sm_contextMenu;
}

void wxCustomisableToolBar::DeleteContextMenu()
{
    delete sm_contextMenu;
    sm_contextMenu = nullptr;
}

void wxCustomisableToolBar::ShowContextMenuAt(const wxPoint& screenPoint)
{
    if (m_customisationName.empty())
        return;
    PopupMenu(GetContextMenu(), ScreenToClient(screenPoint));
}

void wxCustomisableToolBar::OnRightDown(wxMouseEvent& WXUNUSED(event))
{
    ShowContextMenuAt(wxGetMousePosition());
}

// Where the toolkit hands the toolbar its own mouse press or a context-menu request (the keyboard's menu
// key), the same menu opens.
void wxCustomisableToolBar::OnContextMenu(wxContextMenuEvent& event)
{
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    const wxPoint where = event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
    ShowContextMenuAt(where);
}

void wxCustomisableToolBar::OnCustomise(wxCommandEvent& WXUNUSED(event))
{
    CustomisableToolBarSendCustomise(this, m_customisationName);
}

// ---- wxCustomisableAuiToolBar ----

int wxCustomisableAuiToolBar::sm_customiseCommandId = -1;
wxMenu* wxCustomisableAuiToolBar::sm_contextMenu = nullptr;

wxIMPLEMENT_CLASS(wxCustomisableAuiToolBar, wxAuiToolBar);

wxBEGIN_EVENT_TABLE(wxCustomisableAuiToolBar, wxAuiToolBar)
    EVT_AUITOOLBAR_RIGHT_CLICK(wxID_ANY, wxCustomisableAuiToolBar::OnRightClick)
wxEND_EVENT_TABLE()

wxCustomisableAuiToolBar::wxCustomisableAuiToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

void wxCustomisableAuiToolBar::Init()
{
    if (sm_customiseCommandId == -1)
        sm_customiseCommandId = kCustomisableToolBarCommandId;
    Bind(wxEVT_MENU, &wxCustomisableAuiToolBar::OnCustomise, this, sm_customiseCommandId);
}

bool wxCustomisableAuiToolBar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style)
{
    return wxAuiToolBar::Create(parent, id, pos, size, style);
}

wxCustomisableAuiToolBar::~wxCustomisableAuiToolBar()
{
    CustomisableToolBarForgetInvoker(sm_contextMenu, this);
    Unbind(wxEVT_MENU, &wxCustomisableAuiToolBar::OnCustomise, this, sm_customiseCommandId);
}

wxSize wxCustomisableAuiToolBar::EstimateFullSize()
{
    return GetMinSize();
}

wxMenu* wxCustomisableAuiToolBar::GetContextMenu()
{
    if (!sm_contextMenu)
        sm_contextMenu = CustomisableToolBarMakeMenu(sm_customiseCommandId);
    return sm_contextMenu;
}

void wxCustomisableAuiToolBar::DeleteContextMenu()
{
    delete sm_contextMenu;
    sm_contextMenu = nullptr;
}

void wxCustomisableAuiToolBar::OnRightClick(wxAuiToolBarEvent& WXUNUSED(event))
{
    if (m_customisationName.empty())
        return;
    PopupMenu(GetContextMenu(), ScreenToClient(wxGetMousePosition()));
}

void wxCustomisableAuiToolBar::OnCustomise(wxCommandEvent& WXUNUSED(event))
{
    CustomisableToolBarSendCustomise(this, m_customisationName);
}

// ---- wxCustomisableToolBarModule ----

wxIMPLEMENT_DYNAMIC_CLASS(wxCustomisableToolBarModule, wxModule);

void wxCustomisableToolBarModule::OnExit()
{
    wxCustomisableToolBar::DeleteContextMenu();
    wxCustomisableAuiToolBar::DeleteContextMenu();
}
