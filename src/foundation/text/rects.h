// Integer geometry with inclusive edges: a rectangle covers the columns x to x + width - 1 and
// the rows y to y + height - 1.
#pragma once

#include <wx/gdicmn.h>

bool wxRectContainsPoint(const wxRect& rect, const wxPoint& point);
inline bool RectContainsPoint(const wxRect& rect, const wxPoint& point)
{
    return wxRectContainsPoint(rect, point);
}

// True when all four corners of the inner rectangle lie inside the outer one.
bool wxRectContainsRect(const wxRect& outer, const wxRect& inner);
inline bool RectContainsRect(const wxRect& outer, const wxRect& inner)
{
    return wxRectContainsRect(outer, inner);
}

// The smallest rectangle covering both.
wxRect wxRectUnion(const wxRect& a, const wxRect& b);
inline wxRect RectUnion(const wxRect& a, const wxRect& b) { return wxRectUnion(a, b); }

// The size scaled down to fit the maximum, keeping its proportions; a size that already fits is
// returned unchanged.
wxSize wxFitSize(const wxSize& size, const wxSize& maxSize);

// False when the C library's heap check finds damage.
bool wxIsHeapValid();
inline bool IsHeapValid() { return wxIsHeapValid(); }
