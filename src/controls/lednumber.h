// A control that shows a short text of decimal digits as seven-segment LED digits, light lines on a dark
// background, sized from the control's height. Characters other than the digits and "-" take a column but
// light nothing.
//
// Colours are the window's own background (black) and foreground (green) colours. Each paint draws the
// whole area off-screen and copies it in one block, so the control never flickers or erases.
#pragma once

#include <wx/control.h>
#include <wx/string.h>

// Alignments of the digits.
enum
{
    wxLED_ALIGN_LEFT = 1,
    wxLED_ALIGN_RIGHT = 2,
    wxLED_ALIGN_CENTER = 4,
    wxLED_ALIGN_MASK = 7
};
// Creation style bit: unlit segments stay faintly visible. (Of the alignment bits, only centre is
// looked at by Create.)
#define wxLED_DRAW_FADED 8

// Segment bits of a character's pattern.
enum
{
    wxLED_SEGMENT_TOP = 1,
    wxLED_SEGMENT_UPPER_RIGHT = 2,
    wxLED_SEGMENT_LOWER_RIGHT = 4,
    wxLED_SEGMENT_BOTTOM = 8,
    wxLED_SEGMENT_LOWER_LEFT = 16,
    wxLED_SEGMENT_UPPER_LEFT = 32,
    wxLED_SEGMENT_MIDDLE = 64,
    wxLED_SEGMENT_ALL = 127
};

// The segments lit for a character: "0"-"9" and "-"; 0 for every other character.
int wxLEDSegmentPattern(wxUniChar character);

class wxLEDNumberCtrl : public wxControl
{
public:
    wxLEDNumberCtrl() = default;
    wxLEDNumberCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxLED_ALIGN_LEFT)
    {
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLED_ALIGN_LEFT);

    // Nothing happens when the text is the one shown already.
    void SetDigitText(const wxString& text, bool redraw = true);
    const wxString& GetDigitText() const { return m_value; }
    // wxLED_ALIGN_LEFT, wxLED_ALIGN_RIGHT or wxLED_ALIGN_CENTER.
    void SetDigitAlignment(int alignment, bool redraw = true);
    int GetDigitAlignment() const { return m_alignment; }
    bool IsDrawingFaded() const { return m_drawFaded; }

    // The sizes follow the client height only; all are -1 before the first layout.
    void RecalculateLayout();
    int GetSegmentMargin() const { return m_segmentMargin; }
    int GetSegmentLength() const { return m_segmentLength; }
    int GetLineWidth() const { return m_lineWidth; }
    int GetDigitSpacing() const { return m_digitSpacing; }
    // The x of the first column; negative when right or centre aligned digits are wider than the control.
    int GetStartPosition() const { return m_startPosition; }

protected:
    // Draws the whole area: background, then each column's segments.
    void DrawDigits(wxDC& dc, const wxSize& area);
    // Draws the segments of the pattern in the column, dimmed when faded (the faint unlit segments).
    void DrawSegments(wxDC& dc, int pattern, int column, bool faded = false);

    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

private:
    wxString m_value;
    int m_alignment = wxLED_ALIGN_LEFT;
    int m_segmentMargin = -1;
    int m_digitSpacing = -1;
    int m_segmentLength = -1;
    int m_lineWidth = -1;
    bool m_drawFaded = false;
    int m_startPosition = -1;

    wxDECLARE_NO_COPY_CLASS(wxLEDNumberCtrl);
    wxDECLARE_EVENT_TABLE();
};
