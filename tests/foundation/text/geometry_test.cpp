/*
 * Pins the whole-number results of the rectangle helpers and of the conversions between RGB and
 * HSL, where hue is in degrees and saturation and lightness are in percent. Cut-off fractions are
 * part of the expected values, so a change in rounding shows up here.
 */
#include <gtest/gtest.h>

#include "foundation/text/hslcolour.h"
#include "foundation/text/rects.h"

TEST(Rects, InclusiveEdges)
{
    // Covers 10 to 10 + 5 - 1 = 14 on both axes, so 14 is inside and 15 is not.
    const wxRect r(10, 10, 5, 5);
    EXPECT_TRUE(wxRectContainsPoint(r, wxPoint(14, 14)));
    EXPECT_TRUE(RectContainsPoint(r, wxPoint(10, 10)));
    EXPECT_FALSE(wxRectContainsPoint(r, wxPoint(15, 10)));
    EXPECT_FALSE(wxRectContainsPoint(r, wxPoint(9, 12)));

    EXPECT_TRUE(wxRectContainsRect(r, r));
    EXPECT_FALSE(wxRectContainsRect(r, wxRect(10, 10, 6, 5)));

    // The union spans the gap as well: the right edge is 20 + 10 = 30 and the bottom 5 + 10 = 15.
    EXPECT_EQ(wxRectUnion(wxRect(0, 0, 10, 10), wxRect(20, 5, 10, 10)), wxRect(0, 0, 30, 15));
    EXPECT_TRUE(wxIsHeapValid());
}

TEST(Rects, FitSize)
{
    // The tighter side sets the scale, nothing is enlarged and fractions are cut: 50 * 100 / 300
    // gives 16. For 400x100 in 300x50 the width alone would allow 300x75, which is too high, so
    // the height decides and halves both.
    const struct
    {
        wxSize size, max, fit;
    } cases[] = {
        {wxSize(400, 300), wxSize(100, 100), wxSize(100, 75)},
        {wxSize(300, 400), wxSize(100, 100), wxSize(75, 100)},
        {wxSize(50, 50), wxSize(100, 100), wxSize(50, 50)},
        {wxSize(300, 50), wxSize(100, 100), wxSize(100, 16)},
        // A maximum that is not square: the result fits it.
        {wxSize(100, 90), wxSize(50, 200), wxSize(50, 45)},
        {wxSize(400, 100), wxSize(300, 50), wxSize(200, 50)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxFitSize(c.size, c.max), c.fit) << c.size.x << "x" << c.size.y;
}

TEST(HSLColour, Conversions)
{
    unsigned h, s, l;
    wxHSLColour::RGBToHSL(wxMakeRGB(255, 0, 0), h, s, l);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(s, 100u);
    EXPECT_EQ(l, 50u);
    EXPECT_EQ(wxHSLColour::HSLToRGB(h, s, l), wxMakeRGB(255, 0, 0));

    wxHSLColour::RGBToHSL(wxMakeRGB(128, 128, 128), h, s, l);
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(l, 50u);
    // The round trip loses a step: 128 / 255 is stored as 50 percent, and half of 255 is cut to
    // 127.
    EXPECT_EQ(wxHSLColour::HSLToRGB(h, s, l), wxMakeRGB(127, 127, 127));

    wxHSLColour::RGBToHSL(wxMakeRGB(0, 0, 255), h, s, l);
    EXPECT_EQ(h, 240u);
    wxHSLColour::RGBToHSL(wxMakeRGB(0, 255, 0), h, s, l);
    EXPECT_EQ(h, 120u);
    // Magenta: red is the maximum with a negative hue, which wraps.
    wxHSLColour::RGBToHSL(wxMakeRGB(255, 0, 128), h, s, l);
    // The hue is about 60 * (0 - 128) / 255 = -30, which wraps to about 330.
    EXPECT_GT(h, 300u);
    EXPECT_LT(h, 360u);

    EXPECT_EQ(wxGetRGBRed(0x123456), 0x12);
    EXPECT_EQ(wxGetRGBGreen(0x123456), 0x34);
    EXPECT_EQ(wxGetRGBBlue(0x123456), 0x56);
}

TEST(HSLColour, LightnessOperations)
{
    wxHSLColour c;
    c.SetHSL(200, 50, 80);
    // 80 + 30 passes the limit and is held at 100, which is white whatever the hue.
    c.Lighten(30);
    EXPECT_EQ(c.GetLightness(), 100u);
    EXPECT_EQ(c.Red(), 255);
    c.SetHSL(200, 50, 20);
    c.Darken(30);
    EXPECT_EQ(c.GetLightness(), 0u);
    EXPECT_EQ(c.Blue(), 0);
    c.SetHSL(200, 50, 40);
    // The argument is the share of the distance to white that remains: 100 - 60 * 50 / 100 = 70.
    // Tint(0) therefore gives white, not an unchanged colour.
    c.Tint(50);
    EXPECT_EQ(c.GetLightness(), 70u);
    c.SetHSL(200, 50, 40);
    c.Shade(50);
    EXPECT_EQ(c.GetLightness(), 20u);
    c.SetHSL(200, 50, 40);
    c.Tint(0);
    EXPECT_EQ(c.GetLightness(), 100u);
    // A negative lightness counts as above the limit.
    c.SetHSL(200, 50, 40);
    c.Lighten(-60);
    EXPECT_EQ(c.GetLightness(), 100u);

    EXPECT_EQ(wxGetRGBRed(wxHSLColour::LightenRGB(wxMakeRGB(255, 0, 0), 50)), 255);
    // Pure red has lightness 50, so darkening by 60 stops at 0, black.
    EXPECT_EQ(wxHSLColour::DarkenRGB(wxMakeRGB(255, 0, 0), 60), wxMakeRGB(0, 0, 0));

    wxHSLColour invalid;
    invalid.SetHSL(10, 20, 30);
    wxHSLColour bad;
    EXPECT_FALSE(bad.UpdateHSL());
    unsigned h, s, l;
    invalid.GetHSL(h, s, l);
    EXPECT_EQ(l, 30u);

    wxHSLColour fromColour(wxColour(255, 0, 0));
    EXPECT_EQ(fromColour.GetSaturation(), 100u);
}
