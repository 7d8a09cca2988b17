// Greyed and flattened bitmaps, cropping, bilinear resizing and SVG sizes.
#include "images/bitmaphelpers.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

TEST(BitmapBlend, ChannelsAreLimitedAndTruncated)
{
    // The first value is weighted by the factor and the second by the rest: 0 x 2.0 + 255 x -1.0 =
    // -255, which is limited to 0.
    EXPECT_EQ(0, BlendChannel(0, 255, 2.0));
    // 127.5 is cut to 127, not rounded up.
    EXPECT_EQ(127, BlendChannel(0, 255, 0.5));
    // 255 x 1.5 = 382.5, limited to 255.
    EXPECT_EQ(255, BlendChannel(255, 0, 1.5));
    EXPECT_EQ(40, BlendChannel(40, 90, 1.0));

    unsigned char r = 0, g = 255, b = 100;
    // Each channel keeps 0.4 of itself and takes 0.6 of the brightness given last: 0 becomes 255 x
    // 0.6 = 153, and 255 stays where it is. The channels are changed in place.
    BlendTowardsGrey(r, g, b, 255);
    EXPECT_EQ(153, r);
    EXPECT_EQ(255, g);
    EXPECT_EQ(193, b); // 255 - 155 x 0.4 = 193
    r = 255;
    g = 0;
    b = 10;
    // Towards brightness 0 only the 0.4 share remains: 255 becomes 102 and 10 becomes 4.
    BlendTowardsGrey(r, g, b, 0);
    EXPECT_EQ(102, r);
    EXPECT_EQ(0, g);
    EXPECT_EQ(4, b);
}

TEST(BitmapGreyed, FadesColoursButKeepsMaskAndAlpha)
{
    wxImage image(3, 1);
    image.SetRGB(0, 0, 0, 0, 0);
    image.SetRGB(1, 0, 255, 255, 255);
    image.SetRGB(2, 0, 255, 0, 255); // the mask colour
    image.SetMaskColour(255, 0, 255);
    // The result is turned back into an image because single pixels can be read only there.
    const wxImage greyed = MakeGreyedBitmap(wxBitmap(image), 255).ConvertToImage();
    ASSERT_TRUE(greyed.IsOk());
    EXPECT_EQ(153, greyed.GetRed(0, 0));
    EXPECT_EQ(255, greyed.GetRed(1, 0));
    EXPECT_TRUE(greyed.HasMask());
    // The pixel in the mask colour must still be masked after the fade; if its colour were faded
    // without the mask following, it would show up as a visible pixel.
    EXPECT_TRUE(greyed.IsTransparent(2, 0));
    EXPECT_FALSE(greyed.IsTransparent(0, 0));

    wxImage translucent(2, 1);
    translucent.SetAlpha();
    translucent.SetRGB(0, 0, 0, 0, 0);
    // A value between the extremes shows that alpha is carried over as it is, neither faded like
    // the colours nor reduced to on and off.
    translucent.SetAlpha(0, 0, 77);
    translucent.SetAlpha(1, 0, 255);
    const wxImage fadedAlpha = wxMakeDisabledBitmap(wxBitmap(translucent)).ConvertToImage();
    ASSERT_TRUE(fadedAlpha.HasAlpha());
    EXPECT_EQ(77, fadedAlpha.GetAlpha(0, 0));

    // An invalid bitmap gives an invalid one back.
    EXPECT_FALSE(MakeGreyedBitmap(wxNullBitmap, 255).IsOk());
}

TEST(BitmapFlatten, PutsTransparencyOntoTheColour)
{
    wxImage image(2, 1);
    image.SetAlpha();
    image.SetRGB(0, 0, 0, 0, 200);
    image.SetAlpha(0, 0, 0); // fully transparent: becomes the colour
    image.SetRGB(1, 0, 0, 0, 200);
    image.SetAlpha(1, 0, 255); // opaque: stays
    wxBitmap bitmap(image);
    // The bitmap is changed in place, and true says that there was transparency to remove.
    ASSERT_TRUE(FlattenBitmapOnColour(bitmap, *wxWHITE));
    const wxImage flat = bitmap.ConvertToImage();
    EXPECT_FALSE(flat.HasAlpha());
    EXPECT_EQ(wxColour(255, 255, 255), wxColour(flat.GetRed(0, 0), flat.GetGreen(0, 0), flat.GetBlue(0, 0)));
    EXPECT_EQ(wxColour(0, 0, 200), wxColour(flat.GetRed(1, 0), flat.GetGreen(1, 0), flat.GetBlue(1, 0)));

    wxImage masked(2, 1);
    masked.SetRGB(0, 0, 1, 2, 3);
    // Pixel 0 has exactly the mask colour, so it counts as transparent and takes the fill colour.
    masked.SetMaskColour(1, 2, 3);
    wxBitmap maskedBitmap(masked);
    ASSERT_TRUE(FillBitmapBackground(maskedBitmap, wxColour(10, 20, 30)));
    const wxImage filled = maskedBitmap.ConvertToImage();
    EXPECT_EQ(10, filled.GetRed(0, 0));
    EXPECT_EQ(30, filled.GetBlue(0, 0));

    // Without alpha or a mask there is nothing to flatten, and the answer is false, as it is for
    // an invalid bitmap.
    wxBitmap opaque(wxImage(2, 2));
    EXPECT_FALSE(FlattenBitmapOnColour(opaque, *wxWHITE));
    wxBitmap invalid;
    EXPECT_FALSE(FlattenBitmapOnColour(invalid, *wxWHITE));
}

TEST(ImageCrop, CutsTheWhiteBorderLeavingOnePixel)
{
    wxImage image(10, 10);
    image.SetRGB(wxRect(0, 0, 10, 10), 255, 255, 255);
    wxImage result;
    EXPECT_FALSE(CropImageToContent(image, result)); // all white
    // On failure the result is left as it was, here still invalid.
    EXPECT_FALSE(result.IsOk());

    image.SetRGB(5, 5, 0, 0, 0);
    ASSERT_TRUE(CropImageToContent(image, result));
    // The content is the single pixel at 5,5. With one pixel of border on each side the cut runs
    // from 4 to 6 in both directions, so the content lands at 1,1.
    EXPECT_EQ(wxSize(3, 3), result.GetSize());
    EXPECT_EQ(0, result.GetRed(1, 1));
    EXPECT_EQ(255, result.GetRed(0, 0));

    // Content touching two sides is kept there.
    image.SetRGB(9, 0, 1, 1, 1);
    ASSERT_TRUE(CropImageToContent(image, result));
    // The content now spans x 5 to 9 and y 0 to 5. The border fits only on the left and below,
    // giving x 4 to 9 and y 0 to 6, which is 6 x 7.
    EXPECT_EQ(wxSize(6, 7), result.GetSize());

    wxImage framed(4, 4);
    // A new wxImage is black, so the untouched outer ring is content on all four sides and nothing
    // can be cut.
    framed.SetRGB(wxRect(1, 1, 2, 2), 255, 255, 255); // black border, white inside
    // Has a size of its own, so that any write to the result of a refused crop would be noticed.
    wxImage untouched(1, 1);
    EXPECT_FALSE(CropImageToContent(framed, untouched));
    EXPECT_EQ(wxSize(1, 1), untouched.GetSize());
}

TEST(ImageResample, InterpolatesColourAndAlpha)
{
    wxImage source(2, 1);
    source.SetAlpha();
    source.SetRGB(0, 0, 0, 0, 0);
    source.SetRGB(1, 0, 200, 100, 40);
    source.SetAlpha(0, 0, 0);
    source.SetAlpha(1, 0, 255);
    const wxImage out = ResampleImageBilinear(source, 4, 2);
    ASSERT_TRUE(out.IsOk());
    ASSERT_EQ(wxSize(4, 2), out.GetSize());
    ASSERT_TRUE(out.HasAlpha());
    // Sample points x = 0, 0.5, 1, 1.5 (no half-pixel offset); the last column pairs with itself.
    const int red[4] = {0, 100, 200, 200};
    // Halfway between 0 and 255 is 127.5, cut to 127. Red is 100 at the same point, so colour is
    // interpolated without being weighted by alpha.
    const int alpha[4] = {0, 127, 255, 255};
    for (int i = 0; i < 4; ++i)
    {
        // Red is read from row 1 and alpha from row 0: the source has a single row, so both output
        // rows must be alike.
        EXPECT_EQ(red[i], out.GetRed(i, 1)) << i;
        EXPECT_EQ(alpha[i], out.GetAlpha(i, 0)) << i;
    }
    EXPECT_FALSE(ResampleImageBilinear(wxImage(), 4, 4).IsOk());
    EXPECT_FALSE(ResampleImageBilinear(source, 0, 4).IsOk());
    // Alpha appears in the result only if the source had it.
    EXPECT_FALSE(ResampleImageBilinear(wxImage(3, 3), 5, 5).HasAlpha());
}

// A picture given for a 16 x 16 place always comes out 16 x 16: larger ones shrink with their proportions
// kept and stand centred on transparency, smaller ones are centred unscaled.
TEST(ImageFitInSquare, KeepsProportionsAndCentres)
{
    struct Case
    {
        int width, height;
        wxRect expectedPicture; // where the opaque picture stands in the square
    };
    // 300 x 200 scales by 16/300, so the height is 10.67, rounded to 11, and the top is (16 - 11)
    // / 2 = 2. 1000 x 10 would be 0.16 high and is kept at 1 pixel. 8 x 4 is not enlarged and
    // starts at 4,6.
    const Case cases[] = {
        {300, 200, wxRect(0, 2, 16, 11)}, {200, 300, wxRect(2, 0, 11, 16)}, {1000, 10, wxRect(0, 7, 16, 1)},
        {8, 4, wxRect(4, 6, 8, 4)},       {32, 32, wxRect(0, 0, 16, 16)},
    };
    for (const Case& c : cases)
    {
        // Names the size in every failure below, since all the cases share the same checks.
        SCOPED_TRACE(wxString::Format("%dx%d", c.width, c.height).ToStdString());
        wxImage source(c.width, c.height);
        source.SetRGB(wxRect(0, 0, c.width, c.height), 200, 30, 30);
        const wxImage out = FitImageInSquare(source, 16);
        ASSERT_TRUE(out.IsOk());
        ASSERT_EQ(wxSize(16, 16), out.GetSize());
        // Holds even for 32 x 32, which fills the square and leaves no transparent margin.
        ASSERT_TRUE(out.HasAlpha());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool inside = c.expectedPicture.Contains(x, y);
                // ASSERT ends the test at the first wrong pixel instead of reporting up to 256 of
                // them.
                ASSERT_EQ(inside ? 255 : 0, out.GetAlpha(x, y)) << x << "," << y;
                if (inside)
                    ASSERT_EQ(200, out.GetRed(x, y)) << x << "," << y;
            }
    }

    // A 16 x 16 picture is taken as it is; a mask colour becomes transparency.
    wxImage exact(16, 16);
    exact.SetRGB(wxRect(0, 0, 16, 16), 1, 2, 3);
    EXPECT_EQ(exact.GetData()[0], FitImageInSquare(exact, 16).GetData()[0]);
    // The exact size takes a path of its own: no alpha channel is added.
    EXPECT_FALSE(FitImageInSquare(exact, 16).HasAlpha());
    wxImage masked(4, 4);
    masked.SetRGB(wxRect(0, 0, 4, 4), 9, 9, 9);
    masked.SetRGB(0, 0, 255, 0, 255);
    masked.SetMaskColour(255, 0, 255);
    const wxImage fittedMask = FitImageInSquare(masked, 16);
    // The 4 x 4 picture starts at (16 - 4) / 2 = 6, so its masked pixel 0,0 lands at 6,6 and its
    // opaque neighbour at 7,6.
    EXPECT_EQ(0, fittedMask.GetAlpha(6, 6));
    EXPECT_EQ(255, fittedMask.GetAlpha(7, 6));

    EXPECT_FALSE(FitImageInSquare(wxImage(), 16).IsOk());
    EXPECT_FALSE(FitImageInSquare(exact, 0).IsOk());
}

TEST(SvgSize, LengthsSplitIntoNumberAndUnit)
{
    const struct
    {
        const char* text;
        double value;
        const char* unit;
    } cases[] = {
        {"12.5mm", 12.5, "mm"}, {"200", 200, "px"}, {"50%", 50, "%"},    {"3,5cm", 3.5, "cm"},
        {"8.5in", 8.5, "in"},   {"10pt", 10, "pt"}, {"640px", 640, "px"}, {"2em", 2, "em"},
    };
    for (const auto& c : cases)
    {
        // Starts with a value no case expects, so a result that was never written fails the
        // comparison.
        double value = -1;
        wxString unit;
        // A number without a unit counts as px, and a comma is accepted as the decimal sign:
        // "3,5cm" gives 3.5.
        EXPECT_TRUE(ParseLengthWithUnit(c.text, value, unit));
        EXPECT_DOUBLE_EQ(c.value, value) << c.text;
        EXPECT_EQ(c.unit, unit) << c.text;
    }
}

TEST(SvgSize, ReadFromTheSvgElementOnly)
{
    qmTempDir dir;
    double w = 0, h = 0;
    wxString wu, hu;
    // The inner rect has a width of 5 without a unit, so reading the wrong element would show in
    // both the number and the unit.
    ASSERT_TRUE(GetSvgSize(dir.Write("a4.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                               "width=\"210mm\" height=\"297mm\"><rect width=\"5\"/></svg>\n"),
                           w, h, wu, hu));
    EXPECT_DOUBLE_EQ(210, w);
    EXPECT_DOUBLE_EQ(297, h);
    EXPECT_EQ("mm", wu);
    EXPECT_EQ("mm", hu);

    // Attributes that merely end in "width", comments and a document type before the element, single
    // quotes, and the order of the attributes make no difference.
    const char* tricky =
        "<!-- width=\"1\" height=\"1\" -->\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\" [ <!ENTITY e \"height='9'\"> ]>\n"
        "<svg stroke-width=\"3\" height='40' data-x=\"a>b\"\n  width=\"120\">"
        "<rect width=\"7\" height=\"8\"/></svg>";
    wxString ws, hs;
    ASSERT_TRUE(ReadSvgSizeAttributes(dir.Write("tricky.svg", tricky), ws, hs));
    // The decoys hold other numbers (1 in the comment, 3 in stroke-width, 7 in the rect), so a
    // wrong result tells where it was read. The > inside the quoted data-x must not end the tag,
    // because width comes after it.
    EXPECT_EQ("120", ws);
    EXPECT_EQ("40", hs);

    // Only inner elements or stroke-width carry sizes: the picture declares none.
    EXPECT_FALSE(ReadSvgSizeAttributes(
        dir.Write("nosize.svg", "<svg stroke-width=\"2\" viewBox=\"0 0 5 5\"><rect width=\"5\" height=\"5\"/></svg>"),
        ws, hs));
    // Both lengths are needed; a width alone is not a size.
    EXPECT_FALSE(GetSvgSize(dir.Write("noheight.svg", "<svg width=\"10cm\"></svg>"), w, h, wu, hu));
    // The sizes are there, but the element is not svg.
    EXPECT_FALSE(GetSvgSize(dir.Write("html.svg", "<html width=\"1\" height=\"2\"/>"), w, h, wu, hu));
    EXPECT_FALSE(GetSvgSize(dir.File("missing.svg"), w, h, wu, hu));
    EXPECT_FALSE(GetSvgSize(dir.Write("empty.svg", ""), w, h, wu, hu));
}
