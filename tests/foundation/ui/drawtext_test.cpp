// Text broken to the width of a rectangle, aligned, clipped and measured in a memory DC.
#include "foundation/ui/drawtext.h"

#include "strings.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

struct Canvas
{
    Canvas() : bitmap(400, 300)
    {
        dc.SelectObject(bitmap);
        dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE)));
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
        wxCoord w = 0, h = 0;
        dc.GetTextExtent("X", &w, &h);
        lineHeight = h;
        charWidth = w;
    }
    ~Canvas() { dc.SelectObject(wxNullBitmap); }
    int Width(const wxString& s)
    {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(s, &w, &h);
        return w;
    }
    // Leftmost and topmost dark pixel, or (-1, -1) when nothing was drawn.
    wxPoint FirstInk()
    {
        dc.SelectObject(wxNullBitmap);
        wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        wxPoint first(-1, -1);
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) < 128)
                {
                    if (first.y < 0)
                        first.y = y;
                    if (first.x < 0 || x < first.x)
                        first.x = x;
                }
        return first;
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
    int lineHeight;
    int charWidth;
};

} // namespace

TEST(DrawTextInRect, WordsPercentPairsAndLineBreaks)
{
    Canvas c;
    const int wide = 1000;
    const struct { const char* text; wxArrayString lines; } cases[] = {
        {"", Strings({})},
        {"   three   spaced  words ", Strings({"three spaced words"})},
        {"one%ntwo", Strings({"one", "two"})},
        {"100%d done 50%", Strings({"100%d done 50%"})},
        {"a\n\nb", Strings({"a", "", "b"})},
        {"a\r\nb\rc", Strings({"a", "b", "c"})},
        {"end\n", Strings({"end"})},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.lines, wxBreakTextIntoLines(c.dc, k.text, wide)) << k.text;
}

TEST(DrawTextInRect, WrapsAtTheWidthAndBreaksLongWords)
{
    Canvas c;
    // A fixed-pitch font makes the widths predictable: room for exactly ten characters.
    const int width = c.Width("abcdefghij");
    EXPECT_EQ((Strings({"aaa bbb", "cccc dd"})), wxBreakTextIntoLines(c.dc, "aaa bbb cccc dd", width));
    EXPECT_EQ((Strings({"abcdefghij", "klmno"})), wxBreakTextIntoLines(c.dc, "abcdefghijklmno", width));
    // A long word runs on from the current line.
    EXPECT_EQ((Strings({"ab abcdefg", "hijklm"})), wxBreakTextIntoLines(c.dc, "ab abcdefghijklm", width));
    // Not even one character fits: an empty first line, then one character per line.
    EXPECT_EQ((Strings({"", "a", "b", "c"})), wxBreakTextIntoLines(c.dc, "abc", c.charWidth - 1));
}

TEST(DrawTextInRect, HeightUsedAndVerticalAlignment)
{
    Canvas c;
    const int lh = c.lineHeight;
    const wxRect rect(10, 20, c.Width("abcdefghij"), 10 * lh);
    int used = -1;
    EXPECT_TRUE(DrawTextInRect(c.dc, "", rect, 9, true, &used));
    EXPECT_EQ(0, used);
    EXPECT_EQ(wxPoint(-1, -1), c.FirstInk());

    const struct { int alignment; int height; const char* text; int used; } cases[] = {
        {9, 10 * lh, "one two three four", 2 * lh},
        {16, 10 * lh, "one two three four", 10 * lh},   // moved down to end at the bottom
        {32, 10 * lh, "one two three four", 6 * lh},    // (10 - 2) / 2 lines down, then two lines
        {32, lh, "one two three four", 2 * lh},         // too tall: starts at the top
        {16, lh, "one two three four", lh},             // too tall: starts above the top
    };
    for (const auto& k : cases)
    {
        used = -1;
        const wxRect r(rect.x, rect.y, rect.width, k.height);
        DrawTextInRect(c.dc, k.text, r, k.alignment, true, &used);
        EXPECT_EQ(k.used, used) << k.alignment << " " << k.height;
    }
}

TEST(DrawTextInRect, DrawsAlignedAndClippedToTheRectangle)
{
    const struct { int alignment; const char* text; } cases[] = {{9, "ab"}, {10, "ab"}, {12, "ab"}, {9 | 2 | 4, "ab"}};
    for (const auto& k : cases)
    {
        Canvas c;
        const wxRect rect(50, 40, c.Width("abcdefghij"), 3 * c.lineHeight);
        int used = 0;
        wxDrawTextInRect(c.dc, k.text, rect, k.alignment, false, &used);
        EXPECT_EQ(c.lineHeight, used);
        const wxPoint ink = c.FirstInk();
        const int lineWidth = c.Width(k.text);
        int expectedLeft = rect.x;
        if (k.alignment & 2)
            expectedLeft = rect.GetRight() + 1 - lineWidth;
        else if (k.alignment & 4)
            expectedLeft = rect.x + (rect.width - lineWidth) / 2;
        EXPECT_GE(ink.x, expectedLeft) << k.alignment;
        EXPECT_LT(ink.x, expectedLeft + c.charWidth) << k.alignment;
        EXPECT_GE(ink.y, rect.y);
        EXPECT_LT(ink.y, rect.y + c.lineHeight);
    }

    // Bottom alignment of a text taller than the rectangle clips its first lines: nothing is drawn
    // above the rectangle.
    Canvas c;
    const wxRect rect(50, 100, c.Width("abcdefghij"), c.lineHeight);
    wxDrawTextInRect(c.dc, "first%nsecond%nthird", rect, 16, false, nullptr);
    EXPECT_GE(c.FirstInk().y, rect.y);
    wxRect box;
    c.dc.GetClippingBox(box);
    EXPECT_EQ(wxRect(0, 0, 400, 300), box);
}

TEST(DrawTextInRect, MeasuringDrawsNothingAndKeepsTheClippingRegion)
{
    Canvas c;
    c.dc.SetClippingRegion(wxRect(5, 5, 100, 100));
    int used = 0;
    wxDrawTextInRect(c.dc, "some text here", wxRect(0, 0, 200, 200), 9, true, &used);
    EXPECT_EQ(c.lineHeight, used);
    wxRect box;
    c.dc.GetClippingBox(box);
    EXPECT_EQ(wxRect(5, 5, 100, 100), box);
    c.dc.DestroyClippingRegion();
    EXPECT_EQ(wxPoint(-1, -1), c.FirstInk());
}
