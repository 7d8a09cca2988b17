/*
 * Fills, places and hides the popup tip, and passes dropped files on to the board control. SetHtml
 * has to come before Position, which works from the size the page gave the window. The control
 * keeps a pointer to the tip, so both closing and destroying it make the control forget that
 * pointer.
 */
#include "pinboard/pinboardtooltip.h"

#include "pinboard/pinboardctrl.h"

#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>

wxPinboardToolTip::wxPinboardToolTip(wxPinboardCtrl* ctrl, wxWindow* parent)
    : wxPopupWindow(parent ? parent : static_cast<wxWindow*>(ctrl), wxBORDER_SIMPLE), m_ctrl(ctrl), m_timer(this)
{
    m_htmlWindow = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHW_SCROLLBAR_NEVER | wxBORDER_NONE, wxT("htmlWindow"));
    m_htmlWindow->SetBorders(4);
    Bind(wxEVT_TIMER, &wxPinboardToolTip::OnTimer, this);
    Bind(wxEVT_CLOSE_WINDOW, &wxPinboardToolTip::OnCloseWindow, this);
}

wxPinboardToolTip::~wxPinboardToolTip()
{
    m_timer.Stop();
    // The control may hold another tip by now, and that one must not be forgotten.
    if (m_ctrl && m_ctrl->GetToolTipWindow() == this)
        m_ctrl->ForgetToolTipWindow();
}

void wxPinboardToolTip::SetHtml(const wxString& html)
{
    m_htmlWindow->SetPage(html);
    m_htmlWindow->SetSize(m_maxWidth, 100);
    const int pageWidth = m_htmlWindow->GetInternalRepresentation()
                              ? m_htmlWindow->GetInternalRepresentation()->GetWidth()
                              : m_maxWidth;
    const int pageHeight =
        m_htmlWindow->GetInternalRepresentation() ? m_htmlWindow->GetInternalRepresentation()->GetHeight() : 0;
    // m_maxWidth is the width for the layout and also the least width of the tip: a page 90 wide
    // gets 150, and one that cannot wrap below 220 gets 220.
    const int width = pageWidth <= m_maxWidth ? m_maxWidth : pageWidth;
    m_htmlWindow->SetSize(width, pageHeight + 5);
    SetClientSize(m_htmlWindow->GetSize());
}

void wxPinboardToolTip::Position(const wxRect& noteRect)
{
    const wxSize size = GetSize();
    const wxRect ctrlRect = m_ctrl ? m_ctrl->GetScreenRect() : wxRect(noteRect.GetPosition(), wxSize(10000, 10000));
    int x = noteRect.GetRight() + 1 + m_gap - 1;
    // Without room on the right the tip goes to the left of the note; the last check pulls it back
    // if it still passes the right edge.
    if (x + size.x > ctrlRect.GetRight() + 1)
        x = noteRect.x - m_gap - size.x;
    int y = noteRect.y;
    if (y + size.y > ctrlRect.GetBottom())
        y = ctrlRect.GetBottom() - size.y;
    if (x + size.x > ctrlRect.GetRight())
        x = ctrlRect.GetRight() - size.x;
    Move(x, y);
}

void wxPinboardToolTip::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (IsShown())
        Hide();
}

void wxPinboardToolTip::OnCloseWindow(wxCloseEvent& WXUNUSED(event))
{
    if (m_ctrl && m_ctrl->GetToolTipWindow() == this)
        m_ctrl->ForgetToolTipWindow();
    Destroy();
}

bool wxPinboardFileDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames)
{
    return m_ctrl->OnDropFiles(x, y, filenames);
}
