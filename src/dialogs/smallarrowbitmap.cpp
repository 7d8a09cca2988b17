#include "dialogs/smallarrowbitmap.h"

#include "foundation/ui/displayscale.h"
#include "foundation/ui/multisizebitmap.h"

#include <wx/image.h>
#include <wx/utils.h>

namespace
{
// A plain triangle for when the art providers have no arrow at this size.
wxBitmap SmallArrowDrawnTriangle(const wxSize& size, bool pointsLeft)
{
    wxImage image(size.x, size.y);
    image.InitAlpha();
    for (int y = 0; y < size.y; ++y)
    {
        const int half = wxMin(y, size.y - 1 - y); // distance from the nearer end of the tip's edge
        for (int x = 0; x < size.x; ++x)
        {
            const int fromTip = pointsLeft ? x : size.x - 1 - x;
            const bool inside = 2 * fromTip >= size.x - 1 - 2 * half;
            image.SetRGB(x, y, 0, 0, 0);
            image.SetAlpha(x, y, inside ? 255 : 0);
        }
    }
    return wxBitmap(image);
}
} // namespace

wxBitmap wxGetSmallArrowBitmap(bool pointsLeft, wxWindow* window)
{
    const wxSize size(9, 10);
    wxMultiSizeBitmap arrow(pointsLeft ? wxS("wxART_LEFT_ARROW") : wxS("wxART_RIGHT_ARROW"), wxMSB_SOURCE_ART, size);
    wxBitmap bitmap = arrow.GetBitmapForWindow(size, window);
    if (!bitmap.IsOk())
        bitmap = SmallArrowDrawnTriangle(wxScaleSizeForDPI(size, window), pointsLeft);
    return bitmap;
}
