/*
 * Lays out, paints and hit-tests a row of tags with a button behind them. Changing the tags only
 * marks the layout as stale; the next paint or size query measures the labels and stores their
 * left edges in m_positions. Drawing and hit testing both read those edges, so a click lands on
 * what was painted. A left press becomes an index through HitTest and goes out as a list box
 * event.
 */
#include "controls/tagstrip.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

// The tag button: a white label pointed on its right, with a black outline, above a black triangle
// pointing down.
const char* const TagStripButtonXpm[] = {
    "16 16 3 1",
    "  c None",
    "# c #000000",
    ". c #FFFFFF",
    "                ",
    " ##########     ",
    " #.........#    ",
    " #..........#   ",
    " #...........#  ",
    " #..........#   ",
    " #.........#    ",
    " ##########     ",
    "                ",
    "                ",
    "   #########    ",
    "    #######     ",
    "     #####      ",
    "      ###       ",
    "       #        ",
    "                ",
};

// The lighter copy of the tag's colour in which the name's shadow is drawn.
wxColour TagStripShadowColour(const wxColour& colour)
{
    // The sum is an int and is capped before narrowing: 100 gives 180, while 200 gives 255 instead
    // of wrapping round to 24.
    const auto lighter = [](unsigned char part) { return static_cast<unsigned char>(std::min(255, part + 80)); };
    return wxColour(lighter(colour.Red()), lighter(colour.Green()), lighter(colour.Blue()));
}

} // namespace

wxIMPLEMENT_CLASS(wxTagStrip, wxPanel);

wxBEGIN_EVENT_TABLE(wxTagStrip, wxPanel)
    EVT_ERASE_BACKGROUND(wxTagStrip::OnEraseBackground)
    EVT_PAINT(wxTagStrip::OnPaint)
    EVT_LEFT_DOWN(wxTagStrip::OnLeftDown)
wxEND_EVENT_TABLE()

void wxTagStrip::Init()
{
    // Both constructors reach this before any window exists, so the members hold values by the
    // time events can arrive.
    m_margin = 1;
    m_horizontalPadding = 4;
    m_verticalPadding = 2;
    m_gap = 2;
    m_layoutNeeded = true;
    m_showButton = true;
    m_stripWidth = 0;
    m_stripHeight = 0;
}

bool wxTagStrip::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Tags are centred on the client height, so a resize has to repaint the whole strip and not
    // just the newly exposed part.
    if (!wxPanel::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, wxS("panel")))
        return false;
    m_buttonBitmap = wxBitmap(TagStripButtonXpm);
    return true;
}

void wxTagStrip::SetTags(const wxArrayString& names, const wxTagColourArray& colours)
{
    m_names = names;
    m_colours = colours;
    // Measuring needs a device context, so it waits for the next paint or GetStripSize.
    m_layoutNeeded = true;
}

void wxTagStrip::SetTags(const wxArrayString& names)
{
    m_names = names;
    // With no colours stored, DrawTag falls back to white for every index.
    m_colours.Clear();
    m_layoutNeeded = true;
}

void wxTagStrip::Clear()
{
    m_names.Clear();
    m_colours.Clear();
    // With names and positions both empty, HitTest answers -1 until the strip is laid out again.
    m_positions.Clear();
    m_layoutNeeded = true;
}

wxSize wxTagStrip::GetStripSize()
{
    if (m_layoutNeeded)
    {
        wxClientDC dc(this);
        LayoutTags(dc);
    }
    return wxSize(m_stripWidth, m_stripHeight);
}

wxSize wxTagStrip::MeasureTag(size_t index, wxDC& dc, int* textHeight)
{
    if (textHeight)
        *textHeight = 0;
    if (index >= m_names.size())
        return wxSize(0, 0);
    dc.SetFont(GetFont());
    wxCoord height = 0;
    // The height comes from a fixed letter and not from the name, so all tags are equally high.
    dc.GetTextExtent(wxS("X"), nullptr, &height);
    wxCoord width = 0;
    dc.GetTextExtent(m_names[index], &width, nullptr);
    if (textHeight)
        *textHeight = height;
    // A name 30 wide in a font 15 high gives a tag of 38 by 19.
    return wxSize(width + 2 * m_horizontalPadding, height + 2 * m_verticalPadding);
}

void wxTagStrip::LayoutTags(wxDC& dc)
{
    m_positions.Clear();
    int x = m_margin;
    int tallest = 0;
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        const wxSize size = MeasureTag(i, dc);
        m_positions.Add(x);
        x += size.x;
        // Gaps go between tags only; the button adds its own. Tags 38 and 20 wide start at 1 and
        // 41, the 16 pixel button at 63, and the strip is 80 wide.
        if (i + 1 < m_names.size())
            x += m_gap;
        tallest = std::max(tallest, size.y);
    }
    if (m_showButton && m_buttonBitmap.IsOk())
    {
        x += m_gap;
        // The button's edge is stored behind those of the tags, which makes its index equal to the
        // number of tags.
        m_positions.Add(x);
        x += m_buttonBitmap.GetWidth();
        tallest = std::max(tallest, m_buttonBitmap.GetHeight() + 2 * m_verticalPadding + 2);
    }
    m_stripWidth = x + m_margin;
    m_stripHeight = tallest + 2 * m_margin;
    m_layoutNeeded = false;
}

void wxTagStrip::DrawTag(size_t index, wxDC& dc)
{
    if (index >= m_names.size() || index >= m_positions.size())
        return;
    const wxColour colour = index < m_colours.size() ? m_colours[index] : *wxWHITE;
    int textHeight = 0;
    const wxSize size = MeasureTag(index, dc, &textHeight);
    const int x = m_positions[index];
    const int y = (GetClientSize().y - size.y) / 2;
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID));
    dc.DrawRoundedRectangle(x, y, size.x, size.y, 3);

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int textX = x + m_horizontalPadding;
    const int textY = y + (size.y - textHeight) / 2;
    dc.SetTextForeground(TagStripShadowColour(colour));
    // The shadow goes one pixel lower and is drawn first, so that the black name lies on top of
    // it.
    dc.DrawText(m_names[index], textX, textY + 1);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(m_names[index], textX, textY);
}

void wxTagStrip::DrawTags(wxDC& dc)
{
    if (m_layoutNeeded)
        LayoutTags(dc);
    for (size_t i = 0; i < m_names.size(); ++i)
        DrawTag(i, dc);
    // After a layout, a position beyond the names can only be the button's, so the last entry is
    // its left edge.
    if (m_showButton && m_buttonBitmap.IsOk() && m_positions.size() > m_names.size())
        dc.DrawBitmap(m_buttonBitmap, m_positions.back(), (GetClientSize().y - m_buttonBitmap.GetHeight()) / 2, true);
}

int wxTagStrip::HitTest(const wxPoint& point)
{
    if (m_positions.size() < m_names.size())
        return -1;
    for (size_t i = 0; i < m_positions.size(); ++i)
    {
        // A span runs to the next left edge, and the last one to the right margin. Neighbours
        // share that edge and the earlier one wins: with edges 1 and 41, x = 41 is still tag 0.
        const int end = i + 1 < m_positions.size() ? m_positions[i + 1] : GetClientSize().x - m_margin;
        if (point.x >= m_positions[i] && point.x <= end)
            return static_cast<int>(i);
    }
    return -1;
}

void wxTagStrip::PaintStrip(wxDC& dc)
{
    if (m_layoutNeeded)
        LayoutTags(dc);
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    // The erase handler does nothing, so the whole client area must be filled here.
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    DrawTags(dc);
}

// Left empty so that the background is not cleared separately before each paint, which would
// flicker.
void wxTagStrip::OnEraseBackground(wxEraseEvent& WXUNUSED(event)) {}

void wxTagStrip::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // A paint handler must create this object, or some platforms keep sending paint events.
    wxPaintDC dc(this);
    PaintStrip(dc);
}

void wxTagStrip::OnLeftDown(wxMouseEvent& event)
{
    const int index = HitTest(event.GetPosition());
    if (index < 0)
        return;
    wxCommandEvent selected(wxEVT_LISTBOX, GetId());
    selected.SetInt(index);
    selected.SetEventObject(this);
    // ProcessEvent runs the handlers at once, so the owner may already have changed the tags when
    // it returns.
    GetEventHandler()->ProcessEvent(selected);
}
