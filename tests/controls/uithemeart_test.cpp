/*
 * Checks the themed tab and dock arts in three ways: probe subclasses read protected members, the
 * arts are asked for colours and metrics, and drawings into a bitmap are compared pixel by pixel.
 * Expected values mostly come from the standard wxWidgets arts or from the base colour handed to
 * the constructor. Tests whose result depends on a light desktop skip themselves, or leave out the
 * colour check, under a dark scheme. The last test writes button pictures to a temporary folder
 * and makes them the program's current resources before it builds the arts.
 */
#include "controls/uitheme.h"
#include "controls/uithemeart.h"
#include "foundation/text/appresources.h"
#include "foundation/ui/displayscale.h"
#include "images/bitmaphelpers.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/mstream.h>

#include <algorithm>
#include <memory>

namespace {

// Opens the protected state of the tab arts for inspection.
template <class Art>
class TabProbe : public Art
{
public:
    using Art::Art;
    // The base class depends on the template parameter, so its members are found only when reached
    // through this->.
    const wxColour& Base() const { return this->m_baseColour; }
    const wxPen& BorderPen() const { return this->m_borderPen; }
    const wxPen& BasePen() const { return this->m_baseColourPen; }
    const wxBrush& BaseBrush() const { return this->m_baseColourBrush; }
    wxSize CloseSize() const { return this->m_activeCloseBmp.GetDefaultSize(); }
    // Asking for a fixed 16 x 16 lets the tests read known coordinates whatever the picture's
    // default size is.
    wxBitmap ActiveClose() const { return this->m_activeCloseBmp.GetBitmap(wxSize(16, 16)); }
    wxBitmap DisabledClose() const { return this->m_disabledCloseBmp.GetBitmap(wxSize(16, 16)); }
    const wxFont& NormalFont() const { return this->m_normalFont; }
    // Sets the height directly, with no notebook to work it out. DrawDarkTab takes the tab's
    // height from it.
    void SetTabCtrlHeight(int height) { this->m_tabCtrlHeight = height; }
    // The same of an art that is not a probe (a clone): read through member pointers, since casting it to
    // a probe would name an object that is not one.
    static const wxColour& BaseOf(const Art& art) { return art.*(&TabProbe::m_baseColour); }
    // Protected access requires naming the member through the probe. The resulting pointer still
    // has the type of the class that declares the member, so it can be applied to a plain Art.
    static const wxFont& NormalFontOf(const Art& art) { return art.*(&TabProbe::m_normalFont); }
};

// Makes DrawDarkTab callable from outside, so the dark drawing can be tested while the desktop
// itself is light.
class DarkTabProbe : public TabProbe<wxUIThemeAuiTabArt>
{
public:
    using TabProbe<wxUIThemeAuiTabArt>::TabProbe;
    using wxUIThemeAuiTabArt::DrawDarkTab;
};

class DockProbe : public wxUIThemeAuiDockArt
{
public:
    using wxUIThemeAuiDockArt::wxUIThemeAuiDockArt;
    // Replaces every button picture, so that drawing shows which one was taken.
    void SetButtons(const wxBitmap& close, const wxBitmap& restore, const wxBitmap& maximise, const wxBitmap& pin)
    {
        // Active and inactive get the same picture, so the picture drawn depends on the button and
        // the maximised flag, not on whether the pane is active.
        m_activeCloseBitmap = m_inactiveCloseBitmap = wxBitmapBundle(close);
        m_activeRestoreBitmap = m_inactiveRestoreBitmap = wxBitmapBundle(restore);
        m_activeMaximizeBitmap = m_inactiveMaximizeBitmap = wxBitmapBundle(maximise);
        m_activePinBitmap = m_inactivePinBitmap = wxBitmapBundle(pin);
    }
    int CloseWidth() const { return GetCloseBitmapWidth(); }
    wxBitmap InactiveClose() const { return m_inactiveCloseBitmap.GetBitmap(wxSize(16, 16)); }
    wxBitmap ActiveClose() const { return m_activeCloseBitmap.GetBitmap(wxSize(16, 16)); }
};

wxBitmap Solid(int side, const wxColour& colour)
{
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// A picture that draws nothing: all of it is masked out.
wxBitmap Invisible(int side)
{
    wxBitmap bitmap = Solid(side, wxColour(255, 0, 255));
    // The mask colour must equal the fill in Solid's picture, or the picture would show. The
    // bitmap takes ownership of the mask.
    bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
    return bitmap;
}

// Takes an image that is already converted, so reading several pixels costs one conversion. Pixel,
// further down, converts the bitmap at each call.
wxColour ArtPixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Draws one pane button on a white 60 x 60 canvas and returns the pixels. The button rectangle
// starts at (10, 10) and is 14 wide and 20 high, so a 16 pixel picture reaches past its right
// edge, up to x = 25.
wxImage DrawButton(DockProbe& art, int button, int state, wxAuiPaneInfo& pane)
{
    wxBitmap canvas(60, 60, 24);
    {
        // The inner block ends the DC before the canvas is converted. Until then the bitmap is
        // still selected into it, and drawing may not have reached the bitmap.
        wxMemoryDC dc(canvas);
        // Antialiasing would blend edges with the white background and break exact colour
        // comparisons. A DC without a graphics context returns null here and is used as it is.
        if (wxGraphicsContext* gc = dc.GetGraphicsContext())
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        art.DrawPaneButton(dc, nullptr, button, state, wxRect(10, 10, 14, 20), pane);
    }
    return canvas.ConvertToImage();
}

} // namespace

TEST(UIThemeArt, TabArtTakesTheBaseColour)
{
    if (wxIsDarkColourScheme())
        GTEST_SKIP() << "the desktop uses a dark colour scheme";
    const wxColour base(150, 170, 210);
    TabProbe<wxUIThemeAuiTabArt> themed(base);
    EXPECT_EQ(themed.Base(), base);
    // ChangeLightness leaves a colour alone at 100 and mixes in black below that. At 75, the base
    // (150, 170, 210) becomes (112, 127, 157).
    EXPECT_EQ(themed.BorderPen().GetColour(), base.ChangeLightness(75));
    EXPECT_EQ(themed.BasePen().GetColour(), base);
    EXPECT_EQ(themed.BaseBrush().GetColour(), base);
    EXPECT_EQ(themed.BaseBrush().GetStyle(), wxBRUSHSTYLE_SOLID);

    // Without a colour the standard look stays, and with no program pictures, the standard buttons.
    TabProbe<wxUIThemeAuiTabArt> plain{wxColour()};
    TabProbe<wxAuiDefaultTabArt> standard;
    EXPECT_EQ(plain.Base(), standard.Base());
    EXPECT_EQ(plain.BorderPen().GetColour(), standard.BorderPen().GetColour());
    EXPECT_EQ(plain.BaseBrush().GetColour(), standard.BaseBrush().GetColour());
    EXPECT_EQ(plain.CloseSize(), standard.CloseSize());

    // A clone is themed alike and keeps the fonts.
    wxFont font(wxFontInfo(17).Family(wxFONTFAMILY_SWISS));
    // The font is set after construction, so a clone made from the base colour alone would not
    // have it.
    themed.SetNormalFont(font);
    std::unique_ptr<wxAuiTabArt> clone(themed.Clone());
    // Clone() returns the general art type, so the cast shows whether the themed class was kept.
    // The smart pointer still owns the object and themedClone only borrows it.
    auto* themedClone = dynamic_cast<wxUIThemeAuiTabArt*>(clone.get());
    ASSERT_NE(themedClone, nullptr);
    EXPECT_EQ(TabProbe<wxUIThemeAuiTabArt>::BaseOf(*themedClone), base);
    EXPECT_EQ(TabProbe<wxUIThemeAuiTabArt>::NormalFontOf(*themedClone).GetPointSize(), 17);
}

TEST(UIThemeArt, DarkSchemeTabsAreFlatInTheBaseColour)
{
    if (wxIsDarkColourScheme())
        GTEST_SKIP() << "the art takes the system colour in a dark scheme";
    const wxColour base(90, 60, 30);
    DarkTabProbe art(base);
    art.SetTabCtrlHeight(30);
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(new wxFrame(nullptr, wxID_ANY, "tabs"),
                                                       [](wxFrame* f) { f->Destroy(); });
    for (bool active : {false, true})
    {
        SCOPED_TRACE(active ? "active tab" : "inactive tab");
        // The page has no caption and no picture, so neither can cover the points sampled below.
        wxAuiNotebookPage page;
        page.active = active;
        wxBitmap canvas(300, 40, 24);
        wxRect tabRect, buttonRect;
        int extent = 0;
        {
            wxMemoryDC dc(canvas);
            if (wxGraphicsContext* gc = dc.GetGraphicsContext())
                gc->SetAntialiasMode(wxANTIALIAS_NONE);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            // The close button is hidden, so no button picture is drawn. The tab may be smaller
            // than the 200 x 30 rectangle passed in; its real place comes back in tabRect. The
            // active and inactive passes must meet the same expectations.
            art.DrawDarkTab(dc, frame.get(), page, wxRect(10, 0, 200, 30), wxAUI_BUTTON_STATE_HIDDEN, &tabRect,
                            &buttonRect, &extent);
        }
        const wxImage image = canvas.ConvertToImage();
        // The tab is 27 high (the control's height less 3) and sits at the bottom of the rectangle.
        EXPECT_EQ(tabRect.x, 10);
        // The tab ends at the bottom of a rectangle 30 high, so its top is at 30 - 27 = 3.
        EXPECT_EQ(tabRect.y, 3);
        EXPECT_EQ(tabRect.height, 27);
        EXPECT_GT(tabRect.width, 0);
        // Flat base colour in the upper and lower halves: no white highlight, no lighter band.
        EXPECT_EQ(ArtPixelAt(image, 20, 8), base);
        // The tab's middle is near y = 16, so y = 8 and y = 20 lie on either side of it. Shading
        // that treats the halves differently would fail one of the two checks.
        EXPECT_EQ(ArtPixelAt(image, 20, 20), base);
        // The outline in the border pen.
        EXPECT_EQ(ArtPixelAt(image, 10, 12), base.ChangeLightness(75));
    }
}

TEST(UIThemeArt, DockArtColoursFromTheBaseColour)
{
    if (wxIsDarkColourScheme())
        GTEST_SKIP() << "the desktop uses a dark colour scheme";
    const wxColour base(150, 170, 210);
    wxAuiDefaultDockArt standard;
    wxUIThemeAuiDockArt art(base);
    // Read from the standard art because the themed art replaces its own border colour with a
    // darker base, yet still builds the active caption from the standard one.
    const wxColour border = standard.GetColour(wxAUI_DOCKART_BORDER_COLOUR);
    // All three channels must be below 128. A border of (100, 100, 130) counts as light, so its
    // gradient colour is made with 120 instead of 160.
    const bool darkBorder = border.Red() < 128 && border.Green() < 128 && border.Blue() < 128;
    // With this base, the inactive caption starts at 85 percent, (127, 144, 178), and its gradient
    // ends close to the base itself. The active caption's text takes the standard gripper colour,
    // as the themed gripper is now the base.
    const struct
    {
        int id;
        wxColour expected;
    } colours[] = {
        {wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, border},
        {wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, border.ChangeLightness(darkBorder ? 160 : 120)},
        {wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, standard.GetColour(wxAUI_DOCKART_GRIPPER_COLOUR)},
        {wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, base.ChangeLightness(85)},
        {wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, base.ChangeLightness(97)},
        {wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, *wxBLACK},
        {wxAUI_DOCKART_SASH_COLOUR, base},
        {wxAUI_DOCKART_BACKGROUND_COLOUR, base},
        {wxAUI_DOCKART_GRIPPER_COLOUR, base},
        {wxAUI_DOCKART_BORDER_COLOUR, base.ChangeLightness(75)},
    };
    for (const auto& c : colours)
        EXPECT_EQ(art.GetColour(c.id), c.expected) << "colour id " << c.id;

    // Without a colour the standard colours stay.
    wxUIThemeAuiDockArt plain{wxColour()};
    // A valid base colour changes each of these three ids, so equality with the standard art shows
    // that an invalid colour counts as none.
    for (int id : {wxAUI_DOCKART_BACKGROUND_COLOUR, wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, wxAUI_DOCKART_BORDER_COLOUR})
        EXPECT_EQ(plain.GetColour(id), standard.GetColour(id)) << "colour id " << id;
}

TEST(UIThemeArt, DockArtSizesFollowTheCloseButton)
{
    wxAuiDefaultDockArt standard;
    DockProbe art(wxColour(150, 170, 210));
    // Sizes are compared with the standard art's metrics after scaling, not with fixed numbers, so
    // the test also holds on displays with another scale.
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_SASH_SIZE), wxScaleForDPI(standard.GetMetric(wxAUI_DOCKART_SASH_SIZE)));
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_GRIPPER_SIZE),
              wxScaleForDPI(standard.GetMetric(wxAUI_DOCKART_GRIPPER_SIZE)));
    const int closeWidth = art.CloseWidth();
    // The sizes below are derived from this width. Zero would give a button size of -2.
    ASSERT_GT(closeWidth, 0);
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE), closeWidth - 2);
    // The caption is at least one pixel taller than the close picture's width: with a picture 16
    // wide it cannot be less than 17, and it is more if the scaled standard caption is larger.
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_CAPTION_SIZE),
              std::max(wxScaleForDPI(standard.GetMetric(wxAUI_DOCKART_CAPTION_SIZE)), closeWidth + 1));
}

TEST(UIThemeArt, PaneButtonPicturesAndHoverSquare)
{
    DockProbe art(wxColour(150, 170, 210));
    const wxColour closeColour(200, 0, 0), restoreColour(0, 200, 0), maximiseColour(0, 0, 200), pinColour(200, 200, 0);
    art.SetButtons(Solid(16, closeColour), Solid(16, restoreColour), Solid(16, maximiseColour), Solid(16, pinColour));

    wxAuiPaneInfo pane;
    // The picture is centred on the rectangle's height: y = 10 + 10 - 8.
    const struct
    {
        int button;
        bool maximised;
        wxColour expected;
    } pictures[] = {
        {wxAUI_BUTTON_CLOSE, false, closeColour},
        {wxAUI_BUTTON_MAXIMIZE_RESTORE, false, maximiseColour},
        {wxAUI_BUTTON_MAXIMIZE_RESTORE, true, restoreColour},
        {wxAUI_BUTTON_PIN, false, pinColour},
    };
    for (const auto& p : pictures)
    {
        // The pane's flag, not the button id, chooses between two pictures: the same
        // maximise/restore button shows maximise on a normal pane and restore on a maximised one.
        pane.SetFlag(wxAuiPaneInfo::optionMaximized, p.maximised);
        const wxImage image = DrawButton(art, p.button, wxAUI_BUTTON_STATE_NORMAL, pane);
        // The picture covers x from 10 to 25 and y from 12 to 27. Its opposite corners must carry
        // its colour, while the row above it, y = 11, stays white.
        EXPECT_EQ(ArtPixelAt(image, 10, 12), p.expected) << "button " << p.button;
        EXPECT_EQ(ArtPixelAt(image, 25, 27), p.expected) << "button " << p.button;
        EXPECT_EQ(ArtPixelAt(image, 10, 11), *wxWHITE) << "button " << p.button;
    }
    pane.SetFlag(wxAuiPaneInfo::optionMaximized, false);

    // Hovering draws a square one pixel smaller than the close picture behind it.
    art.SetButtons(Invisible(16), Invisible(16), Invisible(16), Invisible(16));
    // The pane is not active yet, so the hover square takes its colours from the inactive caption.
    const wxColour inactiveCaption = art.GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR);
    wxImage image = DrawButton(art, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_HOVER, pane);
    // The square runs from (10, 12) to (24, 26), 15 pixels a side. Its outline is the caption
    // colour darkened to 70 and its inside the same colour lightened to 120. Column 25 and row 27,
    // which the picture itself would reach, stay white.
    EXPECT_EQ(ArtPixelAt(image, 10, 12), inactiveCaption.ChangeLightness(70));
    EXPECT_EQ(ArtPixelAt(image, 24, 26), inactiveCaption.ChangeLightness(70));
    EXPECT_EQ(ArtPixelAt(image, 17, 19), inactiveCaption.ChangeLightness(120));
    EXPECT_EQ(ArtPixelAt(image, 25, 19), *wxWHITE);
    EXPECT_EQ(ArtPixelAt(image, 17, 27), *wxWHITE);

    // Pressed: the same one pixel further right and down, in the active caption's colours.
    pane.state |= wxAuiPaneInfo::optionActive;
    const wxColour activeCaption = art.GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR);
    image = DrawButton(art, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_PRESSED, pane);
    // The square now runs from (11, 13) to (25, 27), so the corner it had when hovering is white
    // again.
    EXPECT_EQ(ArtPixelAt(image, 10, 12), *wxWHITE);
    EXPECT_EQ(ArtPixelAt(image, 11, 13), activeCaption.ChangeLightness(70));
    EXPECT_EQ(ArtPixelAt(image, 25, 27), activeCaption.ChangeLightness(70));

    // A plain button state draws no square.
    image = DrawButton(art, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, pane);
    // The pictures are still invisible, so a square is the only thing that could colour this
    // pixel.
    EXPECT_EQ(ArtPixelAt(image, 10, 12), *wxWHITE);
}

TEST(UIThemeArt, ThemeHandsOutThemedArtOnlyWhenEnabled)
{
    wxUITheme theme;
    theme.SetColour(wxUI_THEME_COLOUR_AUI_BASE, wxColour(150, 170, 210));
    // The caller owns what both Create calls return, hence the smart pointers.
    std::unique_ptr<wxAuiTabArt> tab(theme.CreateAuiTabArt());
    std::unique_ptr<wxAuiDockArt> dock(theme.CreateAuiDockArt());
    EXPECT_NE(dynamic_cast<wxUIThemeAuiTabArt*>(tab.get()), nullptr);
    EXPECT_NE(dynamic_cast<wxUIThemeAuiDockArt*>(dock.get()), nullptr);
    // Only the colour depends on the scheme. The class checks above hold in light and dark alike.
    if (!wxIsDarkColourScheme())
    {
        EXPECT_EQ(dock->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR), wxColour(150, 170, 210));
    }

    theme.SetEnabled(false);
    tab.reset(theme.CreateAuiTabArt());
    dock.reset(theme.CreateAuiDockArt());
    EXPECT_EQ(dynamic_cast<wxUIThemeAuiTabArt*>(tab.get()), nullptr);
    EXPECT_EQ(dynamic_cast<wxUIThemeAuiDockArt*>(dock.get()), nullptr);
    // This cast would also succeed for a class derived from the default art, so it is the null
    // checks above that rule out the themed arts.
    EXPECT_NE(dynamic_cast<wxAuiDefaultTabArt*>(tab.get()), nullptr);
    EXPECT_NE(dynamic_cast<wxAuiDefaultDockArt*>(dock.get()), nullptr);

    // A derived theme's dock art is handed out whichever form of the operation it overrides.
    struct MarkedArt : wxAuiDefaultDockArt
    {
    };
    // wxUITheme declares the operation twice, const and non-const. This struct overrides only the
    // const form and the next one only the non-const form.
    struct ConstForm : wxUITheme
    {
        wxAuiDockArt* CreateAuiDockArt() const override { return new MarkedArt; }
    };
    struct PlainForm : wxUITheme
    {
        wxAuiDockArt* CreateAuiDockArt() override { return new MarkedArt; }
    };
    ConstForm constForm;
    PlainForm plainForm;
    // A call through a non-const wxUITheme pointer picks the non-const form. For ConstForm, it
    // reaches the override only if the base class passes the call on to the const form. The casts
    // give the list one element type, which the loop needs to deduce it.
    for (wxUITheme* derived : {static_cast<wxUITheme*>(&constForm), static_cast<wxUITheme*>(&plainForm)})
    {
        dock.reset(derived->CreateAuiDockArt());
        EXPECT_NE(dynamic_cast<MarkedArt*>(dock.get()), nullptr);
    }
}

namespace {
// The program's pictures for a test: loose PNG files beside a missing archive.
class ProgramPictures
{
public:
    ProgramPictures()
    {
        m_resources.Init(m_folder.Path(), "quillmere.bin");
        // Set() returns the resources that were current before, and they are kept for the
        // destructor to put back.
        m_previous = wxAppResources::Set(&m_resources);
    }
    // Runs before the members are destroyed, so the program's current resources never point at a
    // dead m_resources, and later tests find what was there before.
    ~ProgramPictures() { wxAppResources::Set(m_previous); }
    // Encodes a plain square as PNG in memory and stores it under the picture's name in Resources.
    // Saving works only if the PNG image handler is registered. A failed ASSERT leaves just this
    // method, so the calling test runs on with the failure recorded.
    void Add(const wxString& name, int side, const wxColour& colour)
    {
        wxImage image(side, side);
        image.SetRGB(wxRect(0, 0, side, side), colour.Red(), colour.Green(), colour.Blue());
        wxMemoryOutputStream out;
        ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
        // The string gets its full length first, since PNG data contains zero bytes and cannot be
        // handled as a C string.
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(&bytes[0], bytes.size());
        m_folder.Write("Resources/" + name + ".png", bytes);
    }

private:
    // Declared before m_resources and so destroyed after it: the folder object outlives the
    // resources that were given its path.
    qmTempDir m_folder;
    wxAppResources m_resources;
    wxAppResources* m_previous = nullptr;
};

wxColour Pixel(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
} // namespace

TEST(UIThemeArt, ProgramButtonPicturesReplaceTheStandardOnes)
{
    ProgramPictures pictures;
    const wxColour red(220, 20, 20);
    pictures.Add("wxART_AUI_CLOSE_INACTIVE", 16, red);
    pictures.Add("wxART_TAB_AUI_CLOSE_ACTIVE", 32, red); // taken at 16 x 16 for the display

    DockProbe dock(wxColour(150, 170, 210));
    ASSERT_EQ(dock.CloseWidth(), 16);
    EXPECT_EQ(Pixel(dock.InactiveClose(), 8, 8), red);
    // The only dock picture supplied has an inactive name, yet the active close button is expected
    // to be red as well.
    EXPECT_EQ(Pixel(dock.ActiveClose(), 8, 8), red);
    // Follows from the width of 16 asserted above: 16 - 2 = 14 for the button, and at least 16 + 1
    // = 17 for the caption.
    EXPECT_EQ(dock.GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE), 14);
    EXPECT_GE(dock.GetMetric(wxAUI_DOCKART_CAPTION_SIZE), 17);

    TabProbe<wxUIThemeAuiTabArt> tab(wxColour(150, 170, 210));
    EXPECT_EQ(tab.ActiveClose().GetSize(), wxSize(16, 16));
    EXPECT_EQ(Pixel(tab.ActiveClose(), 8, 8), red);
    // The disabled picture is the greyed form of the active one.
    EXPECT_NE(Pixel(tab.DisabledClose(), 8, 8), red);
    // Comparing with wxMakeDisabledBitmap keeps the test free of the greying formula. The check
    // before it makes sure that greying changes this pixel at all.
    EXPECT_EQ(Pixel(tab.DisabledClose(), 8, 8), Pixel(wxMakeDisabledBitmap(tab.ActiveClose()), 8, 8));
}
