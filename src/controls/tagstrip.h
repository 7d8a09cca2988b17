// A row of tags drawn as coloured rounded labels, followed by a small tag button, that reports which tag
// (or the button) was clicked.
//
// Caller's contract: a left press on a tag or the button sends wxEVT_COMMAND_LISTBOX_SELECTED with the
// strip's id and the index as the event's integer; the index equal to the number of tags means the button.
// Setting tags does not repaint: the owner refreshes the strip (and may size it from GetStripSize).
#pragma once

#include "controls/tagtypes.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dynarray.h>
#include <wx/panel.h>

class wxTagStrip : public wxPanel
{
public:
    wxTagStrip() { Init(); }
    wxTagStrip(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Init();
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The names with their colours by position (a tag without one is white).
    void SetTags(const wxArrayString& names, const wxTagColourArray& colours);
    // The names, all white.
    void SetTags(const wxArrayString& names);
    void Clear();

    const wxArrayString& GetTagNames() const { return m_names; }
    // The x of each tag's left edge, then the button's; empty until laid out.
    const wxArrayInt& GetPositions() const { return m_positions; }

    // The size the tags and the button need, laid out first when needed.
    virtual wxSize GetStripSize();
    // The tag's size (zero beyond the names); textHeight receives the height of the window font's "X".
    virtual wxSize MeasureTag(size_t index, wxDC& dc, int* textHeight = nullptr);
    virtual void LayoutTags(wxDC& dc);
    virtual void DrawTag(size_t index, wxDC& dc);
    virtual void DrawTags(wxDC& dc);
    // The tag under the x of the point (the gap after a tag belongs to it, both ends of a span count),
    // the number of tags for the button, -1 for none or before the first layout. y is not looked at.
    virtual int HitTest(const wxPoint& point);

protected:
    void Init();
    // Paints the whole client area: background, tags and button.
    void PaintStrip(wxDC& dc);

    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    wxArrayString m_names;
    wxTagColourArray m_colours;
    wxArrayInt m_positions;
    int m_margin;
    int m_horizontalPadding;
    int m_verticalPadding;
    int m_gap;
    bool m_layoutNeeded;
    bool m_showButton;
    int m_stripWidth;
    int m_stripHeight;
    wxBitmap m_buttonBitmap;

    wxDECLARE_CLASS(wxTagStrip);
    wxDECLARE_NO_COPY_CLASS(wxTagStrip);
    wxDECLARE_EVENT_TABLE();
};
