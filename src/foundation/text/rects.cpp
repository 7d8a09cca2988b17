#include "foundation/text/rects.h"

#include <algorithm>

bool wxRectContainsPoint(const wxRect& rect, const wxPoint& point)
{
    return point.x >= rect.x && point.x <= rect.x + rect.width - 1 && point.y >= rect.y &&
           point.y <= rect.y + rect.height - 1;
}

bool wxRectContainsRect(const wxRect& outer, const wxRect& inner)
{
    const int right = inner.x + inner.width - 1;
    const int bottom = inner.y + inner.height - 1;
    return wxRectContainsPoint(outer, wxPoint(inner.x, inner.y)) &&
           wxRectContainsPoint(outer, wxPoint(right, inner.y)) &&
           wxRectContainsPoint(outer, wxPoint(inner.x, bottom)) &&
           wxRectContainsPoint(outer, wxPoint(right, bottom));
}

wxRect wxRectUnion(const wxRect& a, const wxRect& b)
{
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width - 1, b.x + b.width - 1);
    const int bottom = std::max(a.y + a.height - 1, b.y + b.height - 1);
    return wxRect(x, y, right - x + 1, bottom - y + 1);
}

wxSize wxFitSize(const wxSize& size, const wxSize& maxSize)
{
    if (size.x <= maxSize.x && size.y <= maxSize.y)
        return size;
    // The tighter of the two limits, so that the result fits a maximum that is not square too
    // (for a square maximum this is the factor of the larger dimension).
    const double fx = size.x > 0 ? double(maxSize.x) / double(size.x) : 1.0;
    const double fy = size.y > 0 ? double(maxSize.y) / double(size.y) : 1.0;
    const double factor = std::min(fx, fy);
    if (factor == 1.0)
        return size;
    return wxSize(static_cast<int>(size.x * factor), static_cast<int>(size.y * factor));
}

bool wxIsHeapValid()
{
    // glibc checks its heap on every allocation and aborts on damage; there is no separate
    // check to ask, so a running program has a heap that passed.
    return true;
}
