/*
 * Draws notebook tabs and pane buttons in a base colour with the program's own pictures, on top of
 * the standard AUI art. The constructors fix colours and pictures once: a dark scheme wins over
 * the colour passed in, a valid colour comes next, and otherwise the base class's colours stay.
 * Tabs then go either to the standard drawing or to a dark version that retraces it step by step,
 * while the dock art replaces only the pane buttons. The theme's factories at the end choose
 * between this art and the plain standard art.
 */
#include "controls/uithemeart.h"

#include "controls/uitheme.h"
#include "foundation/ui/displayscale.h"
#include "foundation/ui/multisizebitmap.h"
#include "images/bitmaphelpers.h"

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/dc.h>
#include <wx/log.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace {

// A program picture at 16 x 16 for the display, from its several sizes; invalid when missing.
wxBitmap LoadButtonBitmap(const wxString& name)
{
    wxMultiSizeBitmap bitmaps(name, wxMSB_SOURCE_RESOURCE, 16, 24, 32, 48, 64, 128);
    return bitmaps.GetBitmapForWindow(wxSize(16, 16), nullptr);
}

// Sets the active and the disabled picture of a tab button when the program has one.
void LoadTabButton(const wxString& name, wxBitmapBundle& active, wxBitmapBundle& disabled)
{
    const wxBitmap bitmap = LoadButtonBitmap(name);
    // Without a picture both bundles keep what the base class's constructor put there, so the
    // button can still be drawn.
    if (!bitmap.IsOk())
        return;
    active = wxBitmapBundle(bitmap);
    disabled = wxBitmapBundle(wxMakeDisabledBitmap(bitmap));
}

// The one picture serves both states, so an active pane's button differs only by what is drawn
// around it. A missing picture leaves both bundles as they were.
void LoadPaneButton(const wxString& name, wxBitmapBundle& inactive, wxBitmapBundle& active)
{
    const wxBitmap bitmap = LoadButtonBitmap(name);
    if (!bitmap.IsOk())
        return;
    inactive = wxBitmapBundle(bitmap);
    active = wxBitmapBundle(bitmap);
}

// The lighter colour AUI pairs with a caption colour: dark colours are lightened more.
wxColour LightContrastColour(const wxColour& colour)
{
    // All three channels must be below 128 to count as dark: (127, 127, 127) is lightened to 160,
    // but pure blue (0, 0, 255) only to 120.
    const bool dark = colour.Red() < 128 && colour.Green() < 128 && colour.Blue() < 128;
    return colour.ChangeLightness(dark ? 160 : 120);
}

// The caption shortened with an ellipsis until it fits the width.
wxString ChopText(wxDC& dc, const wxString& text, int maxWidth)
{
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    if (width <= maxWidth)
        return text;
    // Binary search over the kept length keeps this logarithmic in the caption's length.
    size_t low = 0, high = text.length();
    // low is a length known to fit, or 0, and high the longest still possible. Rounding mid up
    // guarantees progress: with low 3 and high 4 it tries 4, where rounding down would try 3
    // forever. If 4 of 10 characters fit, it tries 5, 2, 3 and 4. When nothing fits the result is
    // the bare ellipsis, even if that is wider than maxWidth. Widths depend on the font selected
    // in the dc, so the caller must set it first.
    while (low < high)
    {
        const size_t mid = (low + high + 1) / 2;
        dc.GetTextExtent(text.Left(mid) + "...", &width, &height);
        if (width <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    return text.Left(low) + "...";
}

wxBitmap BundleBitmap(const wxBitmapBundle& bundle, wxWindow* window)
{
    // A window selects the size suited to its display scale; without one only the bundle's default
    // size can be used.
    return window ? bundle.GetBitmapFor(window) : bundle.GetBitmap(bundle.GetDefaultSize());
}

} // namespace

// Tab art

wxUIThemeAuiTabArt::wxUIThemeAuiTabArt(const wxColour& baseColour)
{
    if (wxIsDarkColourScheme())
    {
        // The colour passed in is ignored in a dark scheme; the system's button face takes its
        // place.
        m_baseColour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        m_borderPen = wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID);
        m_baseColourPen = wxPen(m_baseColour);
        m_baseColourBrush = wxBrush(m_baseColour, wxBRUSHSTYLE_SOLID);
    }
    else if (baseColour.IsOk())
    {
        m_baseColour = baseColour;
        m_borderPen = wxPen(baseColour.ChangeLightness(75));
        m_baseColourPen = wxPen(baseColour);
        m_baseColourBrush = wxBrush(baseColour, wxBRUSHSTYLE_SOLID);
    }

    // Silences log messages until the constructor ends, because a missing picture is an accepted
    // case.
    wxLogNull quiet;
    LoadTabButton("wxART_TAB_AUI_CLOSE_ACTIVE", m_activeCloseBmp, m_disabledCloseBmp);
    LoadTabButton("wxART_TAB_AUI_LEFTARROW_ACTIVE", m_activeLeftBmp, m_disabledLeftBmp);
    LoadTabButton("wxART_TAB_AUI_RIGHTARROW_ACTIVE", m_activeRightBmp, m_disabledRightBmp);
    LoadTabButton("wxART_TAB_AUI_WINDOWLIST_ACTIVE", m_activeWindowListBmp, m_disabledWindowListBmp);
}

wxUIThemeAuiTabArt::~wxUIThemeAuiTabArt() = default;

wxAuiTabArt* wxUIThemeAuiTabArt::Clone()
{
    // Going through the constructor chooses the colours again for the scheme in force now and
    // reloads the pictures. The fonts are not constructor arguments, so they are carried over one
    // by one.
    auto* art = new wxUIThemeAuiTabArt(m_baseColour);
    art->SetNormalFont(m_normalFont);
    art->SetSelectedFont(m_selectedFont);
    art->SetMeasuringFont(m_measuringFont);
    return art;
}

void wxUIThemeAuiTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    // The scheme is asked at every draw, whereas the base colour, pens and brushes were settled in
    // the constructor.
    if (!wxIsDarkColourScheme())
    {
        wxAuiDefaultTabArt::DrawTab(dc, wnd, page, inRect, closeButtonState, outTabRect, outButtonRect, xExtent);
        return;
    }
    DrawDarkTab(dc, wnd, page, inRect, closeButtonState, outTabRect, outButtonRect, xExtent);
}

void wxUIThemeAuiTabArt::DrawDarkTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                                     int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect,
                                     int* xExtent)
{
    // Text heights of the two fonts, measured with a sample when the caption is empty.
    const wxString caption = page.caption.empty() ? wxString("Xj") : page.caption;
    wxCoord normalWidth = 0, normalHeight = 0, selectedWidth = 0, selectedHeight = 0;
    dc.SetFont(m_selectedFont);
    dc.GetTextExtent(caption, &selectedWidth, &selectedHeight);
    dc.SetFont(m_normalFont);
    dc.GetTextExtent(caption, &normalWidth, &normalHeight);

    // Takes the real caption, not the sample, so an empty caption adds no sample width. It also
    // fills xExtent for the caller.
    const wxSize tabSize = GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    const int tabHeight = m_tabCtrlHeight - 3;
    const int tabWidth = tabSize.x;
    const int tabX = inRect.x;
    const int tabY = inRect.y + inRect.height - tabHeight;

    // The font is selected again after the measuring above, because ChopText and DrawText below
    // work with whatever font the dc holds.
    int textHeight;
    if (page.active)
    {
        dc.SetFont(m_selectedFont);
        textHeight = selectedHeight;
    }
    else
    {
        dc.SetFont(m_normalFont);
        textHeight = normalHeight;
    }

    // Cuts off a tab that runs past the given rectangle: a tab 120 wide in a rectangle 100 wide is
    // clipped to 100. The extra pixel in the region keeps the right border, drawn at tabX +
    // tabWidth, visible.
    int clipWidth = tabWidth;
    if (tabX + clipWidth > inRect.x + inRect.width)
        clipWidth = inRect.x + inRect.width - tabX;
    dc.SetClippingRegion(tabX, tabY, clipWidth + 1, tabHeight - 3);

    // Points 0 and 5 lie on the side that touches the page; points 1 to 4 form the far side, its
    // corners cut by two pixels.
    wxPoint outline[6];
    if (bottom)
    {
        outline[0] = wxPoint(tabX, tabY);
        outline[1] = wxPoint(tabX, tabY + tabHeight - 6);
        outline[2] = wxPoint(tabX + 2, tabY + tabHeight - 4);
        outline[3] = wxPoint(tabX + tabWidth - 2, tabY + tabHeight - 4);
        outline[4] = wxPoint(tabX + tabWidth, tabY + tabHeight - 6);
        outline[5] = wxPoint(tabX + tabWidth, tabY);
    }
    else
    {
        outline[0] = wxPoint(tabX, tabY + tabHeight - 4);
        outline[1] = wxPoint(tabX, tabY + 2);
        outline[2] = wxPoint(tabX + 2, tabY);
        outline[3] = wxPoint(tabX + tabWidth - 2, tabY);
        outline[4] = wxPoint(tabX + tabWidth, tabY + 2);
        outline[5] = wxPoint(tabX + tabWidth, tabY + tabHeight - 4);
    }
    // For tabs at the bottom the height is negative, yet drawnTop + drawnHeight / 2 still finds
    // the middle. With tabY 3 and tabHeight 27, a top tab gives 5 + 10 = 15 and a bottom tab 24 -
    // 10 = 14.
    const int drawnTop = outline[1].y;
    const int drawnHeight = outline[0].y - outline[1].y;

    if (page.active)
    {
        // Base colour only: no white highlight, a gradient from the base colour to itself.
        wxRect r(tabX, tabY, tabWidth, tabHeight);
        dc.SetPen(wxPen(m_baseColour));
        dc.SetBrush(wxBrush(m_baseColour));
        dc.DrawRectangle(r.x + 1, r.y + 1, r.width - 1, r.height - 4);
        dc.DrawPoint(r.x + 2, r.y + 1);
        dc.DrawPoint(r.x + r.width - 2, r.y + 1);
        r.SetHeight(r.GetHeight() / 2);
        r.x += 2;
        r.width -= 3;
        r.y += r.height;
        r.y -= 2;
        dc.GradientFillLinear(r, m_baseColour, m_baseColour, wxNORTH);
    }
    else
    {
        // Flat base colour over the whole tab, no lighter band.
        wxRect r(tabX, tabY + 1, tabWidth, tabHeight - 3);
        r.x += 3;
        r.y++;
        r.width -= 4;
        r.height /= 2;
        r.height--;
        dc.GradientFillLinear(r, m_baseColour, m_baseColour, wxNORTH);
        // The second fill starts one row before the first one ends, so no gap shows between the
        // halves. With tabY 3 and tabHeight 27 they cover rows 5 to 15 and 15 to 25.
        r.y += r.height;
        r.y--;
        dc.GradientFillLinear(r, m_baseColour, m_baseColour, wxSOUTH);
    }

    dc.SetPen(m_borderPen);
    // A transparent brush keeps the polygon from painting over the fill. The polygon closes itself
    // from point 5 back to point 0, which also draws a line along the page side.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawPolygon(WXSIZEOF(outline), outline);

    // The active tab joins the page below it: cover the border line under it.
    if (page.active)
    {
        dc.SetPen(bottom ? wxPen(m_baseColour.ChangeLightness(170)) : m_baseColourPen);
        // Starts one pixel in, and DrawLine leaves out its end point, so the side borders stay
        // whole at both ends.
        dc.DrawLine(outline[0].x + 1, outline[0].y, outline[5].x, outline[5].y);
    }

    int textOffset;
    int bitmapOffset = 0;
    if (page.bitmap.IsOk())
    {
        const wxBitmap bitmap = BundleBitmap(page.bitmap, wnd);
        // Without a window the distances stay unscaled: a picture 16 wide in a tab at x = 0 starts
        // at 8 and the text at 8 + 16 + 3 = 27.
        bitmapOffset = tabX + (wnd ? wnd->FromDIP(8) : 8);
        dc.DrawBitmap(bitmap, bitmapOffset, drawnTop + drawnHeight / 2 - bitmap.GetScaledHeight() / 2, true);
        textOffset = bitmapOffset + bitmap.GetScaledWidth() + (wnd ? wnd->FromDIP(3) : 3);
    }
    else
        textOffset = tabX + (wnd ? wnd->FromDIP(8) : 8);

    // Measured on the active picture whichever one is drawn later, so hovering over the button
    // does not change where the caption is cut.
    int closeButtonWidth = 0;
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
        closeButtonWidth = BundleBitmap(m_activeCloseBmp, wnd).GetScaledWidth();

    // The room left for text: a tab 120 wide with text starting 27 in and a close picture 16 wide
    // leaves 77.
    const wxString text = ChopText(dc, page.caption, tabWidth - (textOffset - tabX) - closeButtonWidth);
    const int textY = drawnTop + drawnHeight / 2 - textHeight / 2 - 1;
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.DrawText(text, textOffset, textY);

    if (page.active && wnd && wxWindow::FindFocus() == wnd)
    {
        // The focus frame starts at the picture if there is one, else at the text, and reaches one
        // pixel beyond the content on either side.
        const int left = page.bitmap.IsOk() ? bitmapOffset : textOffset;
        wxCoord textWidth = 0, unused = 0;
        dc.GetTextExtent(text, &textWidth, &unused);
        wxRect focus(left - 1, drawnTop + 1, textOffset + textWidth - left + 2, drawnHeight - 2);
        wxRendererNative::Get().DrawFocusRect(wnd, dc, focus, 0);
    }

    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
    {
        // At rest the button shows the greyed picture; the active one appears only under the
        // pointer or while pressed.
        const bool lit = closeButtonState == wxAUI_BUTTON_STATE_HOVER || closeButtonState == wxAUI_BUTTON_STATE_PRESSED;
        const wxBitmap bitmap = BundleBitmap(lit ? m_activeCloseBmp : m_disabledCloseBmp, wnd);
        const int offsetY = bottom ? 1 : tabY - 1;
        wxRect button(tabX + tabWidth - bitmap.GetScaledWidth() - (wnd ? wnd->FromDIP(1) : 1),
                      offsetY + tabHeight / 2 - bitmap.GetScaledHeight() / 2, bitmap.GetScaledWidth(), tabHeight);
        // The shift happens before the rectangle is handed out, so the caller gets the moved
        // position. With a hidden button outButtonRect is left untouched.
        if (closeButtonState == wxAUI_BUTTON_STATE_PRESSED)
            button.Offset(1, 1);
        dc.DrawBitmap(bitmap, button.x, button.y, true);
        if (outButtonRect)
            *outButtonRect = button;
    }

    // Reports the full tab width, even where the drawing was clipped.
    if (outTabRect)
        *outTabRect = wxRect(tabX, tabY, tabWidth, tabHeight);
    dc.DestroyClippingRegion();
}

// Dock art

wxUIThemeAuiDockArt::wxUIThemeAuiDockArt(const wxColour& baseColour)
{
    // What the standard art chose, before it is changed below.
    const wxColour standardBorder = GetColour(wxAUI_DOCKART_BORDER_COLOUR);
    const wxColour standardGripper = GetColour(wxAUI_DOCKART_GRIPPER_COLOUR);

    if (wxIsDarkColourScheme())
    {
        m_baseColour = *wxBLACK;
        m_activeCaptionColour = standardBorder;
        // Equal start and end colours make the caption flat, unlike the light scheme's gradient.
        m_activeCaptionGradientColour = standardBorder;
        m_activeCaptionTextColour = standardGripper;
        m_inactiveCaptionColour = *wxBLACK;
        m_inactiveCaptionGradientColour = *wxBLACK;
        m_inactiveCaptionTextColour = *wxWHITE;
        m_sashBrush = wxBrush(m_baseColour, wxBRUSHSTYLE_SOLID);
        m_backgroundBrush = wxBrush(m_baseColour, wxBRUSHSTYLE_SOLID);
        m_gripperBrush = wxBrush(m_baseColour, wxBRUSHSTYLE_SOLID);
        m_borderPen = wxPen(m_baseColour, 1, wxPENSTYLE_SOLID);
        // The first two gripper pens vanish into the black background, leaving the white third pen
        // to show the grip.
        m_gripperPen1 = wxPen(m_baseColour, 1, wxPENSTYLE_SOLID);
        m_gripperPen2 = wxPen(m_baseColour, 1, wxPENSTYLE_SOLID);
        m_gripperPen3 = *wxWHITE_PEN;
    }
    else if (baseColour.IsOk())
    {
        m_baseColour = baseColour;
        m_activeCaptionColour = standardBorder;
        m_activeCaptionGradientColour = LightContrastColour(standardBorder);
        m_activeCaptionTextColour = standardGripper;
        m_inactiveCaptionColour = baseColour.ChangeLightness(85);
        m_inactiveCaptionGradientColour = baseColour.ChangeLightness(97);
        m_inactiveCaptionTextColour = *wxBLACK;
        m_sashBrush = wxBrush(baseColour, wxBRUSHSTYLE_SOLID);
        m_backgroundBrush = wxBrush(baseColour, wxBRUSHSTYLE_SOLID);
        m_gripperBrush = wxBrush(baseColour, wxBRUSHSTYLE_SOLID);
        m_borderPen = wxPen(baseColour.ChangeLightness(75));
        m_gripperPen1 = wxPen(baseColour.ChangeLightness(40));
        m_gripperPen2 = wxPen(baseColour.ChangeLightness(60));
        m_gripperPen3 = *wxWHITE_PEN;
    }

    {
        // The block limits the silence to the picture loading; messages are logged again
        // afterwards.
        wxLogNull quiet;
        LoadPaneButton("wxART_AUI_CLOSE_INACTIVE", m_inactiveCloseBitmap, m_activeCloseBitmap);
        LoadPaneButton("wxART_AUI_RESTORE_INACTIVE", m_inactiveRestoreBitmap, m_activeRestoreBitmap);
        LoadPaneButton("wxART_AUI_MAXIMISE_INACTIVE", m_inactiveMaximizeBitmap, m_activeMaximizeBitmap);
        LoadPaneButton("wxART_AUI_PIN_INACTIVE", m_inactivePinBitmap, m_activePinBitmap);
    }

    m_sashSize = wxScaleForDPI(m_sashSize);
    m_gripperSize = wxScaleForDPI(m_gripperSize);
    // Must follow the loading above, since the width is read from the picture that ended up in the
    // bundle. A width of 16 gives buttons of 14 and a caption of at least 17, more if the scaled
    // standard caption is taller.
    const int closeWidth = GetCloseBitmapWidth();
    m_buttonSize = closeWidth - 2;
    m_captionSize = wxMax(wxScaleForDPI(m_captionSize), closeWidth + 1);
}

wxUIThemeAuiDockArt::~wxUIThemeAuiDockArt() = default;

int wxUIThemeAuiDockArt::GetCloseBitmapWidth() const
{
    return m_activeCloseBitmap.GetBitmap(m_activeCloseBitmap.GetDefaultSize()).GetWidth();
}

void wxUIThemeAuiDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState,
                                         const wxRect& rect, wxAuiPaneInfo& pane)
{
    // Activity is a bit in the pane's state, and it selects both the picture and the caption
    // colour behind it.
    const bool active = pane.state & wxAuiPaneInfo::optionActive;
    const wxBitmapBundle* bundle;
    switch (button)
    {
    case wxAUI_BUTTON_MAXIMIZE_RESTORE:
        // A maximised pane offers the way back, so it shows the restore picture.
        if (pane.IsMaximized())
            bundle = active ? &m_activeRestoreBitmap : &m_inactiveRestoreBitmap;
        else
            bundle = active ? &m_activeMaximizeBitmap : &m_inactiveMaximizeBitmap;
        break;
    case wxAUI_BUTTON_PIN:
        bundle = active ? &m_activePinBitmap : &m_inactivePinBitmap;
        break;
    // Every other button id, closing included, gets the close picture, so bundle is set on all
    // paths.
    default:
        bundle = active ? &m_activeCloseBitmap : &m_inactiveCloseBitmap;
        break;
    }
    const wxBitmap bitmap = bundle->GetBitmap(bundle->GetDefaultSize());

    int x = rect.x;
    // Centres the picture vertically: one 16 high in a rectangle 20 high starts 2 below its top.
    // Horizontally it sits at the left edge.
    int y = rect.y + rect.height / 2 - bitmap.GetHeight() / 2;
    if (buttonState == wxAUI_BUTTON_STATE_PRESSED)
    {
        // Moves the highlight and the picture together, so a pressed button appears to sink as one
        // piece.
        ++x;
        ++y;
    }
    if (buttonState == wxAUI_BUTTON_STATE_PRESSED || buttonState == wxAUI_BUTTON_STATE_HOVER)
    {
        const wxColour caption = active ? m_activeCaptionColour : m_inactiveCaptionColour;
        dc.SetBrush(wxBrush(caption.ChangeLightness(120)));
        dc.SetPen(wxPen(caption.ChangeLightness(70)));
        // The close picture sizes the highlight for every kind of button, which keeps the squares
        // equal: 16 gives a side of 15.
        const int side = GetCloseBitmapWidth() - 1;
        dc.DrawRectangle(x, y, side, side);
    }
    // Drawn after the highlight, which would otherwise cover it.
    dc.DrawBitmap(bitmap, x, y, true);
}

// The theme's art factories live here, beside the art they make.

wxAuiTabArt* wxUITheme::CreateAuiTabArt() const
{
    // An enabled theme without this id passes an invalid colour, because 36 is beyond the system
    // ids. The art then keeps the standard colours outside a dark scheme but still uses the
    // program's pictures.
    if (IsEnabled())
        return new wxUIThemeAuiTabArt(GetColour(wxUI_THEME_COLOUR_AUI_BASE));
    return new wxAuiDefaultTabArt;
}

wxAuiDockArt* wxUITheme::CreateAuiDockArt() const
{
    // Reads the same colour id as the tab art, so tabs and docks match in a light scheme; in a
    // dark one the dock art is black whatever the theme holds.
    if (IsEnabled())
        return new wxUIThemeAuiDockArt(GetColour(wxUI_THEME_COLOUR_AUI_BASE));
    return new wxAuiDefaultDockArt;
}
