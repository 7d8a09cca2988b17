/*
 * Turns text into bit patterns of lit segments and paints them as lines placed from the client
 * size. RecalculateLayout has to run after a change of size, text or alignment, because
 * DrawSegments takes its coordinates from the fields stored there. A paint runs from OnPaint
 * through DrawDigits to DrawSegments, which gets one pattern per character.
 */
#include "controls/lednumber.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

int wxLEDSegmentPattern(wxUniChar character)
{
    // Each entry is a sum of segment bits, indexed by the digit's value: entry 7 is 1 + 2 + 4, the
    // top and both right segments.
    static const int digits[] = {63, 6, 91, 79, 102, 109, 125, 7, 127, 103};
    const wxUint32 code = character.GetValue();
    if (code >= '0' && code <= '9')
        return digits[code - '0'];
    if (code == '-')
        return wxLED_SEGMENT_MIDDLE;
    return 0;
}

wxBEGIN_EVENT_TABLE(wxLEDNumberCtrl, wxControl)
    EVT_ERASE_BACKGROUND(wxLEDNumberCtrl::OnEraseBackground)
    EVT_PAINT(wxLEDNumberCtrl::OnPaint)
    EVT_SIZE(wxLEDNumberCtrl::OnSize)
wxEND_EVENT_TABLE()

bool wxLEDNumberCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, wxS("control")))
        return false;
    if ((style & wxLED_DRAW_FADED) && !m_drawFaded)
    {
        m_drawFaded = true;
        Refresh(false);
    }
    if ((style & wxLED_ALIGN_CENTER) && m_alignment != wxLED_ALIGN_CENTER)
    {
        m_alignment = wxLED_ALIGN_CENTER;
        RecalculateLayout();
        Refresh(false);
    }
    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(0, 255, 0));
    return true;
}

void wxLEDNumberCtrl::SetDigitText(const wxString& text, bool redraw)
{
    if (text == m_value)
        return;
    m_value = text;
    // The text length decides where right and centre aligned digits start, so the layout is
    // renewed even when no redraw is asked for.
    RecalculateLayout();
    if (redraw)
        Refresh(false);
}

void wxLEDNumberCtrl::SetDigitAlignment(int alignment, bool redraw)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    RecalculateLayout();
    if (redraw)
        Refresh(false);
}

void wxLEDNumberCtrl::RecalculateLayout()
{
    const wxSize client = GetClientSize();
    // Truncation toward zero, with 1 as the least, as the sizes were always measured.
    const double margin = client.y * 0.07;
    const double length = client.y * 0.35;
    // At a height of 50 the margin is 3 (from 3.5) and the length 17 (from 17.5), so the spacing
    // is 12 and one column takes 29 pixels.
    m_segmentMargin = margin < 1 ? 1 : static_cast<int>(margin);
    m_segmentLength = length < 1 ? 1 : static_cast<int>(length);
    m_lineWidth = m_segmentMargin;
    m_digitSpacing = 4 * m_segmentMargin;
    const int valueWidth = (m_segmentLength + m_digitSpacing) * static_cast<int>(m_value.length());
    // Three such columns take 87 pixels: in a client 200 wide they start at 113 when right aligned
    // and at 56 when centred. Another alignment value leaves the start as it was.
    switch (m_alignment)
    {
        case wxLED_ALIGN_LEFT: m_startPosition = 0; break;
        case wxLED_ALIGN_RIGHT: m_startPosition = client.x - valueWidth; break;
        case wxLED_ALIGN_CENTER: m_startPosition = (client.x - valueWidth) / 2; break;
        default: break;
    }
}

void wxLEDNumberCtrl::DrawSegments(wxDC& dc, int pattern, int column, bool faded)
{
    // With a margin of 3 and a length of 17, the horizontal lines lie at heights 3, 26 and 46, and
    // the upright ones at 3 and 20 from the column's x.
    const int m = m_segmentMargin;
    const int l = m_segmentLength;
    const int x = m_startPosition + column * (l + m_digitSpacing);
    wxColour colour = GetForegroundColour();
    if (faded)
        colour = wxColour(colour.Red() / 3, colour.Green() / 3, colour.Blue() / 3, wxALPHA_OPAQUE);
    dc.SetPen(wxPen(colour, m_lineWidth, wxPENSTYLE_SOLID));
    if (pattern & wxLED_SEGMENT_TOP)
        dc.DrawLine(x + 2 * m, m, x + l, m);
    if (pattern & wxLED_SEGMENT_UPPER_RIGHT)
        dc.DrawLine(x + l + m, 2 * m, x + l + m, l + 2 * m);
    if (pattern & wxLED_SEGMENT_LOWER_RIGHT)
        dc.DrawLine(x + l + m, l + 4 * m, x + l + m, 2 * l + 3 * m);
    if (pattern & wxLED_SEGMENT_BOTTOM)
        dc.DrawLine(x + 2 * m, 2 * l + 4 * m, x + l, 2 * l + 4 * m);
    if (pattern & wxLED_SEGMENT_LOWER_LEFT)
        dc.DrawLine(x + m, l + 4 * m, x + m, 2 * l + 3 * m);
    if (pattern & wxLED_SEGMENT_UPPER_LEFT)
        dc.DrawLine(x + m, 2 * m, x + m, l + 2 * m);
    if (pattern & wxLED_SEGMENT_MIDDLE)
        dc.DrawLine(x + 2 * m, l + 3 * m, x + l, l + 3 * m);
    dc.SetPen(wxNullPen);
}

void wxLEDNumberCtrl::DrawDigits(wxDC& dc, const wxSize& area)
{
    // The margin is negative only until the first layout, which stores at least 1.
    if (m_segmentMargin < 0)
        RecalculateLayout();
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(GetBackgroundColour(), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, area.x, area.y);
    dc.SetBrush(wxNullBrush);
    for (size_t i = 0; i < m_value.length(); ++i)
    {
        const int column = static_cast<int>(i);
        // The dim segments go first so that the lit ones cover them.
        if (m_drawFaded)
            DrawSegments(dc, wxLED_SEGMENT_ALL, column, true);
        DrawSegments(dc, wxLEDSegmentPattern(m_value[i]), column);
    }
}

void wxLEDNumberCtrl::OnEraseBackground(wxEraseEvent& WXUNUSED(event)) {}

void wxLEDNumberCtrl::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // A paint handler must create its wxPaintDC even when it then draws nothing.
    wxPaintDC dc(this);
    const wxSize area = GetClientSize();
    if (area.x <= 0 || area.y <= 0)
        return;
    wxBitmap canvas(area);
    wxMemoryDC memory(canvas);
    DrawDigits(memory, area);
    dc.Blit(0, 0, area.x, area.y, &memory, 0, 0);
}

void wxLEDNumberCtrl::OnSize(wxSizeEvent& event)
{
    // The layout follows the new height, and Skip passes the event on to further handlers.
    RecalculateLayout();
    event.Skip();
}
