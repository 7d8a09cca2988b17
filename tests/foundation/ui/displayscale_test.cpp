/*
 * Checks how lengths, sizes and colours are adapted to the screen, and how windows are fitted onto
 * a display. Scaling depends on a resolution that tests can override, and size choice depends on a
 * mode, a tolerance and a preference for smaller sizes. Both are settings that persist between
 * calls, so small scope objects change them and set them back. The fitting tests compute their
 * rectangles from the real work area of the first display, so they do not assume a screen size.
 */
#include "foundation/ui/displayscale.h"
#include "platform/display.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/settings.h>

namespace {
// Pretends the screen has a resolution for one test.
struct ScopedDPI
{
    explicit ScopedDPI(int dpi) { qmSetScreenDPIOverride(dpi); }
    // Zero lifts the override. The test of the measured resolution relies on none being in force.
    ~ScopedDPI() { qmSetScreenDPIOverride(0); }
};

// Changes the size-selection rule for one test and puts the initial one back.
struct ScopedSelection
{
    ScopedSelection(int mode, int tolerance, bool preferSmaller)
    {
        wxSetSizeSelectionMode(mode);
        wxSetSizeSelectionTolerance(tolerance);
        wxSetPreferSmallerSize(preferSmaller);
    }
    ~ScopedSelection()
    {
        // These values are written out, not saved beforehand, so they must match the starting rule
        // that the test of the initial rule depends on.
        wxSetSizeSelectionMode(1);
        wxSetSizeSelectionTolerance(25);
        wxSetPreferSmallerSize(false);
    }
};

wxArrayInt Sizes(std::initializer_list<int> values)
{
    wxArrayInt sizes;
    for (int v : values)
        sizes.Add(v);
    return sizes;
}
} // namespace

TEST(DisplayScale, ValuesRoundHalfAwayFromZero)
{
    struct Case
    {
        int dpi, value, scaled;
    };
    // At 120 dpi the factor is 120 / 96 = 1.25, so 2 becomes 2.5 and rounds to 3, while -2 becomes
    // -2.5 and rounds to -3. At 144 dpi the factor is 1.5, and -1 turns into -2.
    const Case cases[] = {
        {96, 2, 2},   {96, -7, -7}, {96, 0, 0},   {120, 2, 3},   {120, -2, -3}, {120, 10, 13},
        {120, 1, 1},  {144, 5, 8},  {144, -5, -8}, {192, 7, 14}, {144, -1, -2},
    };
    for (const Case& c : cases)
    {
        ScopedDPI dpi(c.dpi);
        EXPECT_EQ(wxScaleForDPI(c.value), c.scaled) << c.dpi << " dpi, " << c.value;
        EXPECT_EQ(wxScaleValueForDPI(c.value, nullptr), c.scaled);
    }
    ScopedDPI dpi(144);
    EXPECT_DOUBLE_EQ(wxGetDPIScaleFactor(), 1.5);
    EXPECT_DOUBLE_EQ(wxGetDisplayScaleFactor(), 1.5);
}

TEST(DisplayScale, SizesKeepTheDefaultMarker)
{
    ScopedDPI dpi(144);
    EXPECT_EQ(wxScaleSizeForDPI(wxDefaultSize), wxDefaultSize);
    // A coordinate of -1 means "default" and is kept, each coordinate on its own. Plain scaling
    // would make it -2 and lose the meaning. Other negative values, such as the -2 below, are
    // scaled as usual.
    EXPECT_EQ(wxScaleSizeForDPI(wxSize(-1, 200)), wxSize(-1, 300));
    EXPECT_EQ(wxScaleSizeForDPI(wxSize(300, -1)), wxSize(450, -1));
    EXPECT_EQ(wxScaleSizeForDPI(wxSize(10, 3)), wxSize(15, 5));
    EXPECT_EQ(wxScaleSizeForDPI(wxSize(-2, 0)), wxSize(-3, 0));
}

TEST(DisplayScale, MeasuredResolutionIsNotScaledTwice)
{
    // Under the test display GDK's device scale is 1; whatever it is, the factor is the
    // resolution beyond it, which for a plain display is the identity.
    EXPECT_EQ(qmGetScreenDPI(), 96);
    EXPECT_EQ(wxScaleForDPI(17), 17);
    EXPECT_TRUE(wxIsDPIScalingEnabled());
    EXPECT_EQ(wxGetBaseDPI(), 96);
}

TEST(DisplayScale, NearestSizes)
{
    int below, belowPct, above, abovePct;
    // Distances are percentages of the requested size: 16 and 24 both lie 4 away from 20, and 4 /
    // 20 is 20 percent.
    EXPECT_TRUE(wxFindNearestSizes(Sizes({16, 24, 32}), 20, &below, &belowPct, &above, &abovePct));
    EXPECT_EQ(below, 16);
    EXPECT_EQ(belowPct, 20);
    EXPECT_EQ(above, 24);
    EXPECT_EQ(abovePct, 20);

    // The list need not be sorted or free of duplicates. An exact match is reported on both sides
    // with distance 0.
    EXPECT_TRUE(wxFindNearestSizes(Sizes({48, 16, 32, 32}), 32, &below, &belowPct, &above, &abovePct));
    EXPECT_EQ(below, 32);
    EXPECT_EQ(above, 32);
    EXPECT_EQ(belowPct, 0);

    // 3 of 8 is 37.5 percent, rounded up.
    EXPECT_TRUE(wxFindNearestSizes(Sizes({11}), 8, &below, &belowPct, &above, &abovePct));
    // With no size on one side, that side is -1.
    EXPECT_EQ(below, -1);
    EXPECT_EQ(above, 11);
    EXPECT_EQ(abovePct, 38);

    // Equal distances keep the earlier size.
    int belowIndex, aboveIndex;
    EXPECT_TRUE(wxFindNearestWidthIndices(Sizes({24, 24}), 20, &belowIndex, &belowPct, &aboveIndex, &abovePct));
    EXPECT_EQ(aboveIndex, 0);

    // A requested size of zero is refused, since the percentages are taken relative to it.
    EXPECT_FALSE(wxFindNearestSizes(Sizes({16}), 0, &below, &belowPct, &above, &abovePct));
    EXPECT_FALSE(wxFindNearestSizes(Sizes({}), 16, &below, &belowPct, &above, &abovePct));
    EXPECT_EQ(below, -1);
    // This variable held 11 before the two failing calls, so a failure still writes -1 to it.
    EXPECT_EQ(above, -1);
}

TEST(DisplayScale, BestIconSizeWithTheInitialRule)
{
    struct Case
    {
        int requested, chosen;
    };
    // Takes the next larger size where there is one: 17 gives 24 and 33 gives 48. Above the
    // largest it falls back to that, so 200 gives 128. The height of 7 plays no part, and the
    // result is square.
    const Case cases[] = {{16, 16}, {17, 24}, {100, 128}, {200, 128}, {10, 16}, {33, 48}, {128, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(wxGetBestIconSize(wxSize(c.requested, 7)), wxSize(c.chosen, c.chosen)) << c.requested;
    // Without a usable width the request comes back as it was.
    EXPECT_EQ(wxGetBestIconSize(wxSize(0, 9)), wxSize(0, 9));
}

TEST(DisplayScale, BestSizeInEachMode)
{
    const wxArrayInt sizes = Sizes({16, 24, 32});
    struct Case
    {
        int mode, tolerance;
        bool preferSmaller;
        int requested;
        wxSize chosen;
    };
    // The requested height is always 5, so a square result shows snapping and a 5 shows none. For
    // 22, the size 24 is about 9 percent away and 16 about 27: a tolerance of 10 lets mode 3 take
    // 24, a tolerance of 5 does not. For 40, the size 32 is 20 percent away, which a tolerance of
    // 25 accepts.
    const Case cases[] = {
        {0, 25, false, 20, wxSize(20, 5)},   // no snapping
        {0, 25, false, 24, wxSize(24, 5)},   // not even to an exact match
        {1, 25, false, 20, wxSize(24, 24)},  // always snaps, larger preferred
        {1, 25, true, 20, wxSize(16, 16)},
        {1, 25, true, 22, wxSize(16, 16)},   // mode 1 ignores the distances
        {2, 10, false, 22, wxSize(24, 24)},  // the nearer one beyond the tolerance
        {2, 10, false, 40, wxSize(40, 5)},   // only the lower one exists, 20 % off: too far
        {3, 10, false, 22, wxSize(24, 24)},  // within the tolerance
        {3, 5, false, 22, wxSize(22, 5)},    // beyond it: unchanged
        {3, 20, false, 20, wxSize(24, 24)},  // equal distances within the tolerance
        {3, 10, true, 20, wxSize(20, 5)},    // equal distances beyond it
        {3, 25, false, 40, wxSize(32, 32)},
        {3, 25, false, 8, wxSize(8, 5)},     // 100 % below the smallest
        {2, 25, false, 24, wxSize(24, 24)},  // an exact match in every mode but 0
        {3, 0, false, 32, wxSize(32, 32)},
    };
    for (const Case& c : cases)
    {
        // Built inside the loop, so the rule is reset before the next case sets its own.
        ScopedSelection rule(c.mode, c.tolerance, c.preferSmaller);
        EXPECT_EQ(wxChooseBestSize(wxSize(c.requested, 5), sizes), c.chosen)
            << "mode " << c.mode << " tolerance " << c.tolerance << " requested " << c.requested;
    }
}

TEST(DisplayScale, DarkSchemeThreshold)
{
    // The colour passed in is that of the text, so light text means a dark scheme. The limit lies
    // between channel sums of 302 and 303, which is why white gives true and black false.
    EXPECT_FALSE(wxIsDarkColourScheme(wxColour(101, 101, 100)));
    EXPECT_TRUE(wxIsDarkColourScheme(wxColour(101, 101, 101)));
    EXPECT_FALSE(wxIsDarkColourScheme(*wxBLACK));
    EXPECT_TRUE(wxIsDarkColourScheme(*wxWHITE));
    EXPECT_EQ(wxIsDarkColourScheme(),
              wxIsDarkColourScheme(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
}

TEST(DisplayScale, ColoursAndPalette)
{
    EXPECT_EQ(wxGetStandardColourCount(), 70);
    EXPECT_EQ(GetTrackColourCount(), 70);
    const wxStandardColourEntry* first = wxGetStandardColourEntry(0);
    EXPECT_STREQ(first->name, L"AQUAMARINE");
    EXPECT_EQ(wxColour(first->red, first->green, first->blue), wxColour(112, 219, 147));
    const wxStandardColourEntry* coral = wxGetStandardColourEntry(6);
    EXPECT_STREQ(coral->name, L"CORAL");
    EXPECT_EQ(wxColour(coral->red, coral->green, coral->blue), wxColour(255, 127, 0));
    // Indexes start at 0, so the last of the 70 entries is 69.
    const wxStandardColourEntry* last = wxGetStandardColourEntry(69);
    EXPECT_STREQ(last->name, L"YELLOW GREEN");
    EXPECT_EQ(wxColour(last->red, last->green, last->blue), wxColour(153, 204, 50));

    EXPECT_EQ(wxGetDarkRedColour(), wxColour(0xC0, 0, 0));
    EXPECT_EQ(wxGetDarkGreyColour(), wxColour(96, 96, 96));
    EXPECT_EQ(wxGetThemedBorderColour(), wxColour(49, 106, 197));

    const wxString html = wxGetWindowTextColourHtml();
    ASSERT_EQ(html.length(), 7u);
    EXPECT_EQ(html[0], '#');
    // Parsing the "#RRGGBB" text back must give the system colour, which also proves the order of
    // the channels.
    EXPECT_EQ(wxColour(html), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(wxColour(GetWindowColourHtml()), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
}

TEST(DisplayScale, FittingToTheDisplay)
{
    ASSERT_GE(wxDisplay::GetCount(), 1u);
    const wxRect area = wxDisplay(0u).GetClientArea();

    // A window wider than the work area, corner on the display: moved left and narrowed.
    wxRect wide(area.x + 10, area.y + 10, area.width + 50, 100);
    EXPECT_TRUE(wxFitRectToDisplay(wide));
    EXPECT_EQ(wide, wxRect(area.x, area.y + 10, area.width, 100));

    // Hanging over the right and bottom edges: moved back inside, size kept.
    wxRect over(area.GetRight() - 50, area.GetBottom() - 20, 200, 100);
    EXPECT_FALSE(wxIsRectOnDisplay(over));
    EXPECT_TRUE(wxFitRectToDisplay(over));
    // GetRight() is the last column inside the area, not the one after it, so a width of 200
    // starts at that column minus 199. The same holds for the bottom edge and 99.
    EXPECT_EQ(over, wxRect(area.GetRight() - 199, area.GetBottom() - 99, 200, 100));
    EXPECT_TRUE(wxIsRectOnDisplay(over));

    // Off every display: to the first display's corner, cut to its size.
    wxRect off(area.GetRight() + 5000, 10, area.width + 1, 50);
    EXPECT_FALSE(wxIsRectOnDisplay(off));
    EXPECT_TRUE(wxFitRectToDisplay(off));
    EXPECT_EQ(off, wxRect(area.x, area.y, area.width, 50));

    // The default position is a marker for "let the system choose", not a point near the corner.
    // It must survive the fitting and counts as being on a display.
    wxRect defaults(wxDefaultPosition, wxSize(10, 10));
    EXPECT_TRUE(wxFitRectToDisplay(defaults));
    EXPECT_EQ(defaults, wxRect(wxDefaultPosition, wxSize(10, 10)));
    EXPECT_TRUE(wxIsRectOnDisplay(defaults));

    wxPoint inside(area.x + 3, area.y + 4), outside(area.GetRight() + 5000, 5), defaultPos = wxDefaultPosition;
    wxFitPointToDisplay(inside);
    wxFitPointToDisplay(outside);
    wxFitPointToDisplay(defaultPos);
    EXPECT_EQ(inside, wxPoint(area.x + 3, area.y + 4));
    // A point off the displays moves to the first display's corner, not to the nearest edge.
    EXPECT_EQ(outside, area.GetTopLeft());
    EXPECT_EQ(defaultPos, wxDefaultPosition);
}

TEST(DisplayScale, ChooseColourAnswersOnlyForOK)
{
    qmDialogAnswerer answers;
    // The answers are used up in order: OK for the first dialog, Cancel for the second.
    answers.Answer(wxID_OK).Answer(wxID_CANCEL);
    EXPECT_EQ(wxChooseColour(nullptr, wxColour(10, 20, 30), "Pick"), wxColour(10, 20, 30));
    // Cancelling returns an invalid colour rather than the initial one, so callers have to test
    // IsOk() before using the result.
    EXPECT_FALSE(wxChooseColour(nullptr, wxColour(10, 20, 30), "").IsOk());
    ASSERT_EQ(answers.GetShownCount(), 2u);
    EXPECT_EQ(answers.GetShown()[0].title, "Pick");
}
