#include "pinboard/pinboardctrl.h"

#include "pinboard/boarddata.h"
#include "pinboard/shape.h"
#include "projects/frameworkutils.h"

#include <wx/dc.h>

wxIMPLEMENT_CLASS(wxPinboardCtrl, wxScrolledWindow);
wxIMPLEMENT_CLASS(wxPinboardCaptionTextCtrl, wxTextCtrl);

wxPinboardCaptionTextCtrl::wxPinboardCaptionTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, wxT("text"))
{
    Bind(wxEVT_CHAR, &wxPinboardCaptionTextCtrl::OnChar, this);
    Bind(wxEVT_KILL_FOCUS, &wxPinboardCaptionTextCtrl::OnKillFocus, this);
}

void wxPinboardCaptionTextCtrl::OnChar(wxKeyEvent& event)
{
    wxPinboardCtrl* ctrl = m_board ? m_board->GetCtrl() : nullptr;
    if (!ctrl)
    {
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN)
        ctrl->EndCaptionEdit(false);
    else if (event.GetKeyCode() == WXK_CANCEL)
        ctrl->EndCaptionEdit(true);
    else
        event.Skip();
}

void wxPinboardCaptionTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    wxPinboardCtrl* ctrl = m_board ? m_board->GetCtrl() : nullptr;
    if (m_shape && ctrl)
        ctrl->EndCaptionEdit(false);
}

wxPinboardCtrl::wxPinboardCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, wxT("panel"))
{
}

wxPinboardCtrl::~wxPinboardCtrl()
{
    DeleteShapeContextMenu();
    if (m_board && m_board->GetCtrl() == this)
        m_board->SetCtrl(nullptr);
}

void wxPinboardCtrl::EndEdits()
{
    EndCaptionEdit(false);
    EndTextEdit(false);
}

bool wxPinboardCtrl::BeginCaptionEdit(wxPinboardShape* shape)
{
    if (!shape || !m_board)
        return false;
    EndEdits();
    m_editingCaption = shape->BeginEditCaption(this, m_board);
    return m_editingCaption;
}

bool wxPinboardCtrl::EndCaptionEdit(bool cancel)
{
    if (!m_editingCaption || !m_captionEditor)
        return false;
    m_editingCaption = false;
    wxPinboardShape* shape = m_captionEditor->GetShape();
    wxPinboardData* board = m_captionEditor->GetBoardData();
    return shape && shape->EndEditCaption(this, board, cancel);
}

bool wxPinboardCtrl::EndTextEdit(bool cancel)
{
    wxPinboardShape* shape = m_textEditShape;
    if (!shape)
        return false;
    m_textEditShape = nullptr;
    return shape->EndEdit(this, m_board, cancel);
}

void wxPinboardCtrl::AdjustScrollbars(int pixelsPerUnit)
{
    if (!m_board)
    {
        SetScrollbars(0, 0, 0, 0);
        return;
    }
    wxRect extent;
    for (wxPinboardShape* shape : m_board->GetShapes())
        extent.Union(shape->GetRect(m_board));
    const int width = extent.GetRight() + 4;
    const int height = extent.GetBottom() + 4;
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    SetScrollbars(pixelsPerUnit, pixelsPerUnit, (width + pixelsPerUnit - 1) / pixelsPerUnit,
                  (height + pixelsPerUnit - 1) / pixelsPerUnit, x, y);
}

void wxPinboardCtrl::DrawBackground(wxDC& dc, bool WXUNUSED(prepared))
{
    if (!m_board)
        return;
    wxPinboardVisualProperties& look = m_board->GetVisualProperties();
    const wxSize client = GetClientSize();
    const wxRect area(GetViewStartInPixels(), client);
    if (look.m_backgroundStyle == wxT("Bitmap") && look.m_backgroundBitmap.IsOk())
        pmTileBitmap(area, dc, look.m_backgroundBitmap);
    else
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(look.m_backgroundColour));
        dc.DrawRectangle(area);
    }
}

wxPoint wxPinboardCtrl::GetViewStartInPixels() const
{
    int x = 0, y = 0, unitX = 0, unitY = 0;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    return wxPoint(x * unitX, y * unitY);
}
