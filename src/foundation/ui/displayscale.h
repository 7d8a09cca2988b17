#pragma once
#include <wx/string.h>
#include <wx/gdicmn.h>
#include <wx/colour.h>
#include <wx/dynarray.h>

class wxWindow;

// Display scaling: every fixed pixel value of a layout (margins, column widths, first dialog
// sizes) passes through wxScaleForDPI or wxScaleSizeForDPI. 96 dots per inch is the identity.
// GTK already scales logical pixels by the desktop's device scale; only the resolution beyond
// that is applied here, so nothing is scaled twice.

// The toolkit is always aware of the display's resolution on GTK: true.
bool EnableProcessDPIAwareness();
// Stores whether the process is aware of the display resolution (asking the toolkit when true).
void wxSetDPIAware(bool aware);
bool wxIsDPIAware();
bool wxIsDPIScalingEnabled();
int wxGetBaseDPI();

// The screen's resolution divided by 96 (1.0 when scaling is off). The window is not needed.
double wxGetDPIScaleFactor(const wxWindow* window = nullptr);
inline double wxGetDisplayScaleFactor(const wxWindow* window = nullptr) { return wxGetDPIScaleFactor(window); }
// The value times the scale factor, rounded half away from zero.
int wxScaleForDPI(int value, const wxWindow* window = nullptr);
inline int wxScaleValueForDPI(int value, const wxWindow* window = nullptr) { return wxScaleForDPI(value, window); }
// Both components scaled; a component of -1 (the default marker) stays -1.
wxSize wxScaleSizeForDPI(const wxSize& size, const wxWindow* window = nullptr);

// Whether toolbars load artwork in several pixel sizes (nothing turns it on yet).
void wxSetUseMultiSizeBitmaps(bool use);
bool wxGetUseMultiSizeBitmaps();
inline void wxSetScalableArtwork(bool use) { wxSetUseMultiSizeBitmaps(use); }

// The size-selection rule: mode 0 uses requested sizes as they are, 1 always snaps to a
// neighbouring available size, 2 snaps to the nearer neighbour even beyond the tolerance, any
// other value snaps only within the tolerance (percent). Initially mode 1, tolerance 25, larger
// sizes preferred.
int wxGetSizeSelectionMode();
void wxSetSizeSelectionMode(int mode);
int wxGetSizeSelectionTolerance();
void wxSetSizeSelectionTolerance(int percent);
bool wxGetPreferSmallerSize();
void wxSetPreferSmallerSize(bool preferSmaller);

// The nearest sizes at or below and at or above the target, with their distance in percent of
// the target; -1 where there is none. False when neither exists (or the target is not positive).
bool wxFindNearestSizes(const wxArrayInt& sizes, int target, int* below, int* belowPercent, int* above,
                        int* abovePercent);
// The size chosen by the rule for the requested width, as a square; the requested size itself
// when the rule chooses none.
wxSize wxChooseBestSize(const wxSize& requested, const wxArrayInt& sizes);
// wxChooseBestSize over the icon sizes 16, 24, 32, 48, 64 and 128. Pass a scaled design size.
wxSize wxGetBestIconSize(const wxSize& requested);

// The same searches over any list of widths, giving indices (-1 for none).
bool wxFindNearestWidthIndices(const wxArrayInt& widths, int target, int* belowIndex, int* belowPercent,
                               int* aboveIndex, int* abovePercent);
int wxChooseBestWidthIndex(const wxArrayInt& widths, int requestedWidth);

// Appearance.
// True when the window text colour is light: red + green + blue of at least 303.
bool wxIsDarkColourScheme();
bool wxIsDarkColourScheme(const wxColour& windowText);
wxColour wxGetThemedBorderColour();
// The window and window-text colours as "#RRGGBB".
wxString wxGetWindowColourHtml();
wxString wxGetWindowTextColourHtml();
inline wxString GetWindowColourHtml() { return wxGetWindowColourHtml(); }
inline wxString GetWindowTextColourHtml() { return wxGetWindowTextColourHtml(); }

wxColour wxGetDarkGreyColour();
wxColour wxGetMidGreyColour();
wxColour wxGetDarkRedColour();
wxColour wxGetPaleGreyColour();
wxColour wxGetNearBlackColour();
wxColour wxGetLightGreyColour();

// The standard palette of 70 named colours (outline tracks cycle through it in this order).
struct wxStandardColourEntry
{
    const wchar_t* name;
    int red;
    int green;
    int blue;
};
int wxGetStandardColourCount();
inline int GetTrackColourCount() { return wxGetStandardColourCount(); }
// The entry at index, which must lie in 0 to 69.
const wxStandardColourEntry* wxGetStandardColourEntry(int index);

// Keeping windows on the displays' work areas. The point or rectangle is left alone when it
// holds the default position (or size), or when there is no display.
bool wxFitPointToDisplay(wxPoint& pt);
bool wxFitRectToDisplay(wxRect& rect);
// Whether the rectangle lies wholly in the work area of the display that holds its corner.
bool wxIsRectOnDisplay(const wxRect& rect);

// Asks for a colour with the full colour dialog; an invalid colour when the user cancels.
wxColour wxChooseColour(wxWindow* parent, const wxColour& initial, const wxString& caption);
