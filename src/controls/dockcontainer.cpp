/*
 * Moves one tool window between a placeholder panel and a top-level frame by changing its parent,
 * so the same window object survives each trip. Undock builds a new frame, links it to the
 * container and hands the tool over; Dock takes the tool back and destroys that frame. The flags
 * m_docked and m_fullScreen, together with m_frame, decide which requests apply and whether the
 * panel paints its notice. A click on the panel, closing the frame and leaving full screen all end
 * in Dock.
 */
#include "controls/dockcontainer.h"
#include "foundation/ui/focuscontainer.h"
#include "foundation/kindcast.h"
#include "platform/toplevelshow.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_CLASS(wxDockContainerWindow, wxWindow);
wxIMPLEMENT_CLASS(wxDockContainerFrame, wxFrame);

wxBEGIN_EVENT_TABLE(wxDockContainerWindow, wxWindow)
    EVT_PAINT(wxDockContainerWindow::OnPaint)
    EVT_SIZE(wxDockContainerWindow::OnSize)
    EVT_LEFT_DOWN(wxDockContainerWindow::OnLeftDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxDockContainerFrame, wxFrame)
    EVT_CLOSE(wxDockContainerFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

void wxDockContainerWindow::Init()
{
    // These must be set before Create, because creating the window can already send size events,
    // and OnSize reads m_toolWindow and m_docked.
    m_toolWindow = nullptr;
    m_docked = true;
    m_fullScreen = false;
    m_frame = nullptr;
}

bool wxDockContainerWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    // The notice is centred on the whole client area, so a resize must repaint all of it or pieces
    // of the old text would remain.
    if (!wxWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, "panel"))
        return false;
    qmFocusPassesToChildren(this);
    return true;
}

wxDockContainerWindow::~wxDockContainerWindow()
{
    // The tool must be a child of this window again before the base destructor runs, which deletes
    // the children. The qualified call runs this class's Dock; a derived part is already destroyed
    // here.
    if (!m_docked)
        wxDockContainerWindow::Dock();
}

wxString wxDockContainerWindow::GetFrameTitle()
{
    return wxTheApp->GetAppName() + " " + _("Tool");
}

wxDockContainerFrame* wxDockContainerWindow::CreateFrame(wxWindow* parent)
{
    auto* frame = new wxDockContainerFrame(parent, wxID_ANY, GetFrameTitle(), wxDefaultPosition, wxSize(500, 400),
                                           wxDEFAULT_FRAME_STYLE);
    if (auto* mainFrame = qmDynamicCast<wxFrame>(wxTheApp->GetTopWindow()))
    {
        const wxIconBundle& icons = mainFrame->GetIcons();
        wxIcon icon = icons.GetIcon(wxDefaultSize);
        // A bundle holding only smaller pictures still has an icon to give.
        if (!icon.IsOk() && !icons.IsEmpty())
            icon = icons.GetIconByIndex(0);
        if (icon.IsOk())
            frame->SetIcon(icon);
    }
    return frame;
}

bool wxDockContainerWindow::Undock(bool fullScreen)
{
    if (!m_docked)
        return false;
    m_frame = CreateFrame(wxTheApp->GetTopWindow());
    // Without this link, OnCloseWindow would let the frame be destroyed with the tool inside it,
    // leaving m_toolWindow dangling here.
    m_frame->SetContainer(this);
    m_frame->SetToolWindow(m_toolWindow);
    if (m_toolWindow)
        m_toolWindow->Reparent(m_frame);
    if (fullScreen)
    {
        m_fullScreen = true;
        m_frame->ShowFullScreen(true, wxFULLSCREEN_ALL);
    }
    // A new frame at every undocking: laid out at its size before it is shown, or the toolkit lays the
    // tool out at a placeholder size while the window manager reports its frame.
    qmSizeBeforeFirstShow(m_frame);
    m_frame->Show();
    m_docked = false;
    if (m_toolWindow)
        m_toolWindow->SetFocus();
    Refresh();
    return true;
}

bool wxDockContainerWindow::Dock()
{
    if (m_docked)
        return false;
    if (m_frame)
    {
        // A frame's Destroy is deferred, so a close event could still arrive; with no container it
        // no longer leads back here.
        m_frame->SetContainer(nullptr);
        if (m_toolWindow)
        {
            m_toolWindow->Reparent(this);
            // OnSize leaves the tool alone while it is away, so the panel may have changed size
            // since. The tool must also leave the frame before Destroy, which takes the frame's
            // children with it.
            m_toolWindow->SetSize(GetClientRect(), wxSIZE_AUTO);
        }
        m_frame->Destroy();
        m_frame = nullptr;
    }
    m_docked = true;
    m_fullScreen = false;
    Refresh();
    return true;
}

bool wxDockContainerWindow::ShowFullScreen()
{
    if (m_fullScreen)
        return false;
    if (m_docked)
        return Undock(true);
    if (!m_frame)
        return false;
    m_fullScreen = true;
    m_frame->ShowFullScreen(true, wxFULLSCREEN_ALL);
    m_frame->SendSizeEvent();
    return true;
}

bool wxDockContainerWindow::ToggleFullScreen()
{
    // A tool toggled from an ordinary frame to full screen goes back to the panel on the next
    // toggle, not to that frame.
    if (m_fullScreen)
        Dock();
    else
        ShowFullScreen();
    return true;
}

void wxDockContainerWindow::OnSize(wxSizeEvent& WXUNUSED(event))
{
    if (m_toolWindow && m_docked)
        m_toolWindow->SetSize(GetClientRect(), wxSIZE_AUTO);
}

void wxDockContainerWindow::OnLeftDown(wxMouseEvent& event)
{
    if (!m_docked)
        Dock();
    event.Skip();
}

void wxDockContainerWindow::DrawUndockedNotice(wxDC& dc)
{
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    const wxString notice = _("This tool is currently undocked. Click to dock the window.");
    const wxSize text = dc.GetTextExtent(notice);
    const wxSize client = GetClientSize();
    // With text 400 wide, a client width of 600 gives x 100, while 300 would give -50 and is
    // raised to 5.
    const int x = std::max(5, (client.x - text.x) / 2);
    const int y = (client.y - text.y) / 2;
    dc.DrawText(notice, x, y);
}

void wxDockContainerWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // A paint handler must create its wxPaintDC even when nothing is drawn, or some platforms keep
    // sending paint events.
    wxPaintDC dc(this);
    if (!m_docked)
        DrawUndockedNotice(dc);
}

bool wxDockContainerFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    return wxFrame::Create(parent, id, title, pos, size, style, "frame");
}

void wxDockContainerFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (m_container)
        m_container->Dock();
    else
        event.Skip();
}
