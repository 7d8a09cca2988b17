/*
 * Scales layout pixels by the screen's resolution, chooses the best of several available picture
 * sizes, hands out theme and palette colours, and keeps windows inside the displays' work areas.
 * Size choice runs in layers: wxFindNearestWidthIndices measures the neighbours,
 * wxChooseBestWidthIndex applies the stored mode, tolerance and preference, and wxChooseBestSize
 * and wxGetBestIconSize turn its index into a size. Those settings are shared by the whole
 * program, so set them before sizes are chosen. The window functions read the displays afresh on
 * each call and go by the display that holds the top left corner.
 */
#include "foundation/ui/displayscale.h"
#include "platform/display.h"

#include <wx/colordlg.h>
#include <wx/display.h>
#include <wx/settings.h>

#include <cmath>

namespace {
const bool kScalingEnabled = true;
const int kBaseDPI = 96;
const double kScaleMultiplier = 1.0;

// Only recorded and reported: wxGetDPIScaleFactor does not consult it, so changing it rescales
// nothing.
bool g_dpiAware = false;
bool g_multiSizeBitmaps = false;
int g_selectionMode = 1;
int g_selectionTolerance = 25;
bool g_preferSmaller = false;

int RoundHalfAway(double v)
{
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

// The target must not be zero. The result is rounded before it meets the tolerance: a distance of
// 1 from 24 is 4.17 and counts as 4.
int Percent(int distance, int target)
{
    return RoundHalfAway(distance * 100.0 / target);
}

// An entry's position is the index callers pass to wxGetStandardColourEntry, so inserting or
// reordering entries changes the colour behind existing indices. LIGHT MAGENTA and MAGENTA hold
// the same values, so a colour does not always lead back to one name.
const wxStandardColourEntry kPalette[] = {
    {L"AQUAMARINE", 112, 219, 147}, {L"BLACK", 0, 0, 0}, {L"BLUE", 0, 0, 255},
    {L"BLUE VIOLET", 159, 95, 159}, {L"BROWN", 165, 42, 42}, {L"CADET BLUE", 95, 159, 159},
    {L"CORAL", 255, 127, 0}, {L"CORNFLOWER BLUE", 66, 66, 111}, {L"CYAN", 0, 255, 255},
    {L"DARK GREY", 47, 47, 47}, {L"DARK GREEN", 47, 79, 47}, {L"DARK OLIVE GREEN", 79, 79, 47},
    {L"DARK ORCHID", 153, 50, 204}, {L"DARK SLATE BLUE", 107, 35, 142}, {L"DARK SLATE GREY", 47, 79, 79},
    {L"DARK TURQUOISE", 112, 147, 219}, {L"DIM GREY", 84, 84, 84}, {L"FIREBRICK", 142, 35, 35},
    {L"FOREST GREEN", 35, 142, 35}, {L"GOLD", 204, 127, 50}, {L"GOLDENROD", 219, 219, 112},
    {L"GREY", 128, 128, 128}, {L"GREEN", 0, 255, 0}, {L"GREEN YELLOW", 147, 219, 112},
    {L"INDIAN RED", 79, 47, 47}, {L"KHAKI", 159, 159, 95}, {L"LIGHT BLUE", 191, 216, 216},
    {L"LIGHT GREY", 192, 192, 192}, {L"LIGHT STEEL BLUE", 143, 143, 188}, {L"LIME GREEN", 50, 204, 50},
    {L"LIGHT MAGENTA", 255, 0, 255}, {L"MAGENTA", 255, 0, 255}, {L"MAROON", 142, 35, 107},
    {L"MEDIUM AQUAMARINE", 50, 204, 153}, {L"MEDIUM GREY", 100, 100, 100}, {L"MEDIUM BLUE", 50, 50, 204},
    {L"MEDIUM FOREST GREEN", 107, 142, 35}, {L"MEDIUM GOLDENROD", 234, 234, 173},
    {L"MEDIUM ORCHID", 147, 112, 219}, {L"MEDIUM SEA GREEN", 66, 111, 66},
    {L"MEDIUM SLATE BLUE", 127, 0, 255}, {L"MEDIUM SPRING GREEN", 127, 255, 0},
    {L"MEDIUM TURQUOISE", 112, 219, 219}, {L"MEDIUM VIOLET RED", 219, 112, 147},
    {L"MIDNIGHT BLUE", 47, 47, 79}, {L"NAVY", 35, 35, 142}, {L"ORANGE", 204, 50, 50},
    {L"ORANGE RED", 255, 0, 127}, {L"ORCHID", 219, 112, 219}, {L"PALE GREEN", 143, 188, 143},
    {L"PINK", 188, 143, 234}, {L"PLUM", 234, 173, 234}, {L"PURPLE", 176, 0, 255}, {L"RED", 255, 0, 0},
    {L"SALMON", 111, 66, 66}, {L"SEA GREEN", 35, 142, 107}, {L"SIENNA", 142, 107, 35},
    {L"SKY BLUE", 50, 153, 204}, {L"SLATE BLUE", 0, 127, 255}, {L"SPRING GREEN", 0, 255, 127},
    {L"STEEL BLUE", 35, 107, 142}, {L"TAN", 219, 147, 112}, {L"THISTLE", 216, 191, 216},
    {L"TURQUOISE", 173, 234, 234}, {L"VIOLET", 79, 47, 79}, {L"VIOLET RED", 204, 50, 153},
    {L"WHEAT", 216, 216, 191}, {L"WHITE", 255, 255, 255}, {L"YELLOW", 255, 255, 0},
    {L"YELLOW GREEN", 153, 204, 50},
};
// Stops the build when an entry is added or dropped, since the header promises callers indices 0
// to 69.
static_assert(sizeof(kPalette) / sizeof(kPalette[0]) == 70, "the palette holds 70 colours");

std::vector<wxRect> DisplayAreas()
{
    std::vector<wxRect> areas;
    const unsigned count = wxDisplay::GetCount();
    for (unsigned i = 0; i < count; ++i)
        areas.push_back(wxDisplay(i).GetClientArea());
    return areas;
}

// The result points into the vector passed in, so that vector must outlive it. Null when the point
// lies on no work area, as under a panel or beyond the screens.
const wxRect* AreaHolding(const std::vector<wxRect>& areas, const wxPoint& pt)
{
    for (const wxRect& a : areas)
        if (a.Contains(pt))
            return &a;
    return nullptr;
}

// Either default is enough, but each needs both its components to be -1: a rectangle at x -1, y 40
// with a real size is an ordinary one.
bool IsDefaultRect(const wxRect& rect)
{
    return rect.GetPosition() == wxDefaultPosition || rect.GetSize() == wxDefaultSize;
}

// Moves [pos, pos + length) inside [areaPos, areaPos + areaLength), narrowing it when wider.
void FitSpan(int& pos, int& length, int areaPos, int areaLength)
{
    // Only the far end is tested, so the caller must already have pos inside the area. Both ends
    // are the last pixel covered, so a span that just touches the edge stays put.
    if (pos + length - 1 <= areaPos + areaLength - 1)
        return;
    // In an area of 0 to 1919, a span of 300 at 1800 ends at 2099 and moves back to 1620; a span
    // of 2500 becomes 1920 at 0.
    if (length <= areaLength)
        pos = areaPos + areaLength - length;
    else
    {
        pos = areaPos;
        length = areaLength;
    }
}
} // namespace

bool EnableProcessDPIAwareness()
{
    return true;
}

void wxSetDPIAware(bool aware)
{
    g_dpiAware = aware ? EnableProcessDPIAwareness() : false;
}

bool wxIsDPIAware()
{
    return g_dpiAware;
}

bool wxIsDPIScalingEnabled()
{
    return kScalingEnabled;
}

int wxGetBaseDPI()
{
    return kBaseDPI;
}

double wxGetDPIScaleFactor(const wxWindow* /*window*/)
{
    if (!kScalingEnabled)
        return 1.0;
    // The multiplier is a double, which keeps the fraction: 120 dots per inch gives 1.25.
    return qmGetScreenDPI() * kScaleMultiplier / kBaseDPI;
}

int wxScaleForDPI(int value, const wxWindow* window)
{
    // A value of -1 has no special meaning here and becomes -2 at a factor of 2; sizes that may
    // hold the default marker go through wxScaleSizeForDPI.
    return RoundHalfAway(wxGetDPIScaleFactor(window) * value);
}

wxSize wxScaleSizeForDPI(const wxSize& size, const wxWindow* window)
{
    if (size == wxDefaultSize)
        return size;
    const double factor = wxGetDPIScaleFactor(window);
    // Each component is tested alone, so 200 by -1 at a factor of 1.5 becomes 300 by -1.
    auto scale = [factor](int v) { return v == -1 ? -1 : RoundHalfAway(factor * v); };
    return wxSize(scale(size.x), scale(size.y));
}

void wxSetUseMultiSizeBitmaps(bool use)
{
    g_multiSizeBitmaps = use;
}

bool wxGetUseMultiSizeBitmaps()
{
    return g_multiSizeBitmaps;
}

int wxGetSizeSelectionMode() { return g_selectionMode; }
void wxSetSizeSelectionMode(int mode) { g_selectionMode = mode; }
int wxGetSizeSelectionTolerance() { return g_selectionTolerance; }
void wxSetSizeSelectionTolerance(int percent) { g_selectionTolerance = percent; }
bool wxGetPreferSmallerSize() { return g_preferSmaller; }
void wxSetPreferSmallerSize(bool preferSmaller) { g_preferSmaller = preferSmaller; }

// One pass finds both neighbours, so the widths may come in any order. The strict comparisons keep
// the first of equal widths, and an exact match is reported on both sides at 0 percent. Any output
// pointer may be null.
bool wxFindNearestWidthIndices(const wxArrayInt& widths, int target, int* belowIndex, int* belowPercent,
                               int* aboveIndex, int* abovePercent)
{
    int below = -1, above = -1, belowPct = 0, abovePct = 0;
    // Percent divides by the target, so zero must not get past here.
    if (target > 0)
    {
        for (size_t i = 0; i < widths.size(); ++i)
        {
            const int s = widths[i];
            // For widths 16, 24 and 32 and a target of 20, below ends at 16 and above at 24, each
            // 20 percent away.
            if (s <= target && (below == -1 || target - s < target - widths[below]))
            {
                below = int(i);
                belowPct = Percent(target - s, target);
            }
            if (s >= target && (above == -1 || s - target < widths[above] - target))
            {
                above = int(i);
                abovePct = Percent(s - target, target);
            }
        }
    }
    if (belowIndex) *belowIndex = below;
    if (belowPercent) *belowPercent = belowPct;
    if (aboveIndex) *aboveIndex = above;
    if (abovePercent) *abovePercent = abovePct;
    return below != -1 || above != -1;
}

bool wxFindNearestSizes(const wxArrayInt& sizes, int target, int* below, int* belowPercent, int* above,
                        int* abovePercent)
{
    int bi = -1, ai = -1;
    // The indices go to locals because the caller may leave out below or above, yet both are
    // needed to look up the sizes.
    const bool found = wxFindNearestWidthIndices(sizes, target, &bi, belowPercent, &ai, abovePercent);
    if (below) *below = bi == -1 ? -1 : sizes[bi];
    if (above) *above = ai == -1 ? -1 : sizes[ai];
    return found;
}

int wxChooseBestWidthIndex(const wxArrayInt& widths, int requestedWidth)
{
    const int mode = g_selectionMode;
    const int tolerance = g_selectionTolerance;
    const bool preferSmaller = g_preferSmaller;
    if (mode == 0)
        return -1;
    int below, belowPct, above, abovePct;
    if (!wxFindNearestWidthIndices(widths, requestedWidth, &below, &belowPct, &above, &abovePct))
        return -1;
    // A missing side still reports 0 percent, which would pass for a perfect match, so the
    // one-sided cases must be settled before the percentages are compared.
    if (below == -1)
        return (abovePct <= tolerance || mode == 1) ? above : -1;
    if (above == -1)
        return (belowPct <= tolerance || mode == 1) ? below : -1;
    // An exact match arrives here too, with both indices the same. For 20 between 16 and 24 both
    // sides are 20 percent, and the preference decides: 24 with the initial settings.
    if (belowPct == abovePct)
    {
        if (belowPct <= tolerance || mode == 1)
            return preferSmaller ? below : above;
        return -1;
    }
    // Distance plays no part in mode 1: 17 between 16 and 32 gives 32 unless smaller sizes are
    // preferred.
    if (mode == 1)
        return preferSmaller ? below : above;
    // For 26 between 16 and 48 the distances are 38 and 85 percent: mode 2 takes 16, while a mode
    // such as 3 with a tolerance of 25 takes neither.
    const int nearer = belowPct < abovePct ? below : above;
    const int nearerPct = std::min(belowPct, abovePct);
    return (nearerPct <= tolerance || mode == 2) ? nearer : -1;
}

wxSize wxChooseBestSize(const wxSize& requested, const wxArrayInt& sizes)
{
    const int index = wxChooseBestWidthIndex(sizes, requested.x);
    if (index == -1)
        return requested;
    // Only the requested width was matched; the requested height is dropped for a square.
    return wxSize(sizes[index], sizes[index]);
}

wxSize wxGetBestIconSize(const wxSize& requested)
{
    static const int standard[] = {16, 24, 32, 48, 64, 128};
    wxArrayInt sizes;
    for (int s : standard)
        sizes.Add(s);
    return wxChooseBestSize(requested, sizes);
}

bool wxIsDarkColourScheme(const wxColour& windowText)
{
    const int sum = windowText.Red() + windowText.Green() + windowText.Blue();
    // Light text implies a dark background. Whole-number division drops the remainder, so a sum of
    // 302 gives 100 and does not count as dark.
    return sum / 3 > 100;
}

bool wxIsDarkColourScheme()
{
    return wxIsDarkColourScheme(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

wxColour wxGetThemedBorderColour()
{
    if (qmAreVisualThemesActive())
        return wxColour(49, 106, 197);
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}

wxString wxGetWindowColourHtml()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW).GetAsString(wxC2S_HTML_SYNTAX);
}

wxString wxGetWindowTextColourHtml()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT).GetAsString(wxC2S_HTML_SYNTAX);
}

wxColour wxGetDarkGreyColour() { return wxColour(96, 96, 96); }
wxColour wxGetMidGreyColour() { return wxColour(160, 160, 160); }
wxColour wxGetDarkRedColour() { return wxColour("#C00000"); }
wxColour wxGetPaleGreyColour() { return wxColour(230, 230, 230); }
wxColour wxGetNearBlackColour() { return wxColour(40, 40, 40); }
wxColour wxGetLightGreyColour() { return wxColour(200, 200, 200); }

int wxGetStandardColourCount()
{
    return int(sizeof(kPalette) / sizeof(kPalette[0]));
}

const wxStandardColourEntry* wxGetStandardColourEntry(int index)
{
    // Points into the static table, so it stays valid for the whole run and is not the caller's to
    // free.
    return &kPalette[index];
}

bool wxFitPointToDisplay(wxPoint& pt)
{
    if (pt == wxDefaultPosition)
        return true;
    const std::vector<wxRect> areas = DisplayAreas();
    if (areas.empty() || AreaHolding(areas, pt))
        return true;
    // On no display at all, the point goes to the work area's corner of the first one.
    pt = areas.front().GetTopLeft();
    return true;
}

bool wxFitRectToDisplay(wxRect& rect)
{
    if (IsDefaultRect(rect))
        return true;
    const std::vector<wxRect> areas = DisplayAreas();
    if (areas.empty())
        return true;
    // The display holding the corner wins even when most of the rectangle lies on another, and
    // each axis is then fitted on its own.
    if (const wxRect* area = AreaHolding(areas, rect.GetTopLeft()))
    {
        FitSpan(rect.x, rect.width, area->x, area->width);
        FitSpan(rect.y, rect.height, area->y, area->height);
        return true;
    }
    const wxRect& first = areas.front();
    rect.SetPosition(first.GetTopLeft());
    // A rectangle smaller than the first work area keeps its size; only the excess is cut.
    rect.width = std::min(rect.width, first.width);
    rect.height = std::min(rect.height, first.height);
    return true;
}

bool wxIsRectOnDisplay(const wxRect& rect)
{
    if (IsDefaultRect(rect))
        return true;
    const std::vector<wxRect> areas = DisplayAreas();
    const wxRect* area = AreaHolding(areas, rect.GetTopLeft());
    if (!area)
        return false;
    // GetRight and GetBottom name the last pixel inside, hence the -1: 800 wide at 1120 ends at
    // 1919 and still fits a 1920 area starting at 0.
    return rect.x + rect.width - 1 <= area->GetRight() && rect.y + rect.height - 1 <= area->GetBottom();
}

wxColour wxChooseColour(wxWindow* parent, const wxColour& initial, const wxString& caption)
{
    wxColourData data;
    data.SetChooseFull(true);
    if (initial.IsOk())
        data.SetColour(initial);
    // The data must be filled in before this, as the dialog takes its starting colour from it
    // here.
    wxColourDialog dialog(parent, &data);
    if (!caption.empty())
        dialog.SetTitle(caption);
    if (dialog.ShowModal() != wxID_OK)
        return wxColour();
    // The choice is in the dialog's own data; the local one still holds the initial colour.
    return dialog.GetColourData().GetColour();
}
