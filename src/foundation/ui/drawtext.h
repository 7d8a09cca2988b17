// Text broken into lines that fit a rectangle, drawn with alignment and clipped, or only measured.
#pragma once
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

// Alignment bits of wxDrawTextInRect.
enum
{
    wxDRAWTEXT_LEFT = 1,      // also when neither right nor centre is set
    wxDRAWTEXT_RIGHT = 2,
    wxDRAWTEXT_CENTRE = 4,    // only when right is not set
    wxDRAWTEXT_TOP = 8,       // also when neither bottom nor middle is set
    wxDRAWTEXT_BOTTOM = 16,
    wxDRAWTEXT_MIDDLE = 32    // only when bottom is not set
};

// Words are separated by spaces; line feeds, carriage returns and "%n" break lines; any other
// "%x" pair stays as it is. A word too wide for the rectangle is broken wherever the width is
// reached. The device context's font decides all measurements. When heightUsed is given it receives
// the distance from the rectangle's top to the bottom of the last line. Always true.
bool wxDrawTextInRect(wxDC& dc, const wxString& text, const wxRect& rect, int alignment, bool measureOnly = false,
                      int* heightUsed = nullptr);

inline bool DrawTextInRect(wxDC& dc, const wxString& text, const wxRect& rect, int alignment, bool measureOnly = false,
                           int* heightUsed = nullptr)
{
    return wxDrawTextInRect(dc, text, rect, alignment, measureOnly, heightUsed);
}

// The lines wxDrawTextInRect would draw for the text in a rectangle of that width.
wxArrayString wxBreakTextIntoLines(wxDC& dc, const wxString& text, int width);
