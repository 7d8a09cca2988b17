/*
 * Checks picture sets that hold one image in several sizes: how entries are listed, chosen,
 * loaded, scaled and copied. A set first records only sizes and sources; asking for a bitmap picks
 * an entry and loads it from the art provider, from PNG bytes in memory or from the resource
 * archive. Whether a missing size snaps to an existing entry or is scaled and added depends on a
 * selection mode shared by the whole program. That mode and the screen resolution are changed
 * through scope guards, so a test that ends early does not affect the next one. Colours serve as
 * markers: the green value of the middle pixel tells which picture a result came from.
 */
#include "foundation/ui/multisizebitmap.h"
#include "foundation/ui/displayscale.h"
#include "foundation/text/appresources.h"
#include "platform/display.h"
#include "../text/testarchive.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/log.h>

namespace {
// Sets the selection mode for one scope: 0 makes missing sizes, 1 snaps to an entry already there.
// The destructor goes back to 1, the initial mode, and not to the mode found before, so these
// guards cannot be nested.
struct ScopedMode
{
    explicit ScopedMode(int mode) { wxSetSizeSelectionMode(mode); }
    ~ScopedMode() { wxSetSizeSelectionMode(1); }
};

// Overrides the screen resolution for one scope. The end sets 0 and does not bring back an earlier
// override, so these cannot be nested either.
struct ScopedDPI
{
    explicit ScopedDPI(int dpi) { qmSetScreenDPIOverride(dpi); }
    ~ScopedDPI() { qmSetScreenDPIOverride(0); }
};

wxBitmap Square(int size, const wxColour& colour)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// A set of two given pictures: 16 (red) and 24 (green).
wxMultiSizeBitmap RedGreen()
{
    wxMultiSizeBitmap set;
    set.AddBitmap(Square(16, *wxRED));
    set.AddBitmap(Square(24, *wxGREEN));
    return set;
}

// Reads the middle pixel, away from edges that scaling may blend. It gives 255 for the green test
// pictures and 0 for the red ones.
unsigned char GreenAt(const wxBitmap& bitmap)
{
    return bitmap.ConvertToImage().GetGreen(bitmap.GetWidth() / 2, bitmap.GetHeight() / 2);
}
} // namespace

TEST(MultiSizeBitmap, BuildsEntriesWithoutLoadingThem)
{
    // Sizes of zero or below are skipped, so six arguments leave two entries.
    wxMultiSizeBitmap set("wxART_PLUS", wxMSB_SOURCE_ART, 16, 24, 0, 0, -5, 0);
    EXPECT_EQ(set.GetName(), "wxART_PLUS");
    ASSERT_EQ(set.GetCount(), 2u);
    EXPECT_EQ(set.GetEntries()[0].m_size, wxSize(16, 16));
    EXPECT_EQ(set.GetEntries()[1].m_size, wxSize(24, 24));
    EXPECT_EQ(set.GetEntries()[1].m_name, "wxART_PLUS");
    EXPECT_EQ(set.GetEntries()[1].m_identifier, wxMSB_SOURCE_ART);
    EXPECT_FALSE(set.GetEntries()[0].m_bitmap.IsOk());
    EXPECT_EQ(set.GetEntries()[0].m_data, nullptr);
    EXPECT_EQ(set.GetEntries()[0].m_dataLength, 0u);

    // The set and its entries can have different names; the entry's name is the one stored for
    // loading. wxDefaultSize counts as no size and is skipped.
    wxMultiSizeBitmap named("set", "entry", wxMSB_SOURCE_ART, wxSize(9, 10), wxDefaultSize, wxSize(32, 32));
    ASSERT_EQ(named.GetCount(), 2u);
    EXPECT_EQ(named.GetEntries()[0].m_size, wxSize(9, 10));
    EXPECT_EQ(named.GetEntries()[0].m_name, "entry");
    EXPECT_EQ(named.GetName(), "set");

    // The default source is the named resource picture.
    EXPECT_EQ(wxMultiSizeBitmap("star").GetCount(), 0u);
    // A plain 3 and the named constant must stay the same source kind.
    EXPECT_EQ(wxMultiSizeBitmap("star", wxMSB_SOURCE_RESOURCE, 16).GetEntries()[0].m_identifier,
              wxMultiSizeBitmap("star", 3, 16).GetEntries()[0].m_identifier);
    // Replaces the earlier entries instead of adding to them: one entry is left of the two, now
    // with the default source.
    named.InitFromSizes("again", wxSize(48, 48));
    ASSERT_EQ(named.GetCount(), 1u);
    EXPECT_EQ(named.GetEntries()[0].m_identifier, wxMSB_SOURCE_RESOURCE);
}

TEST(MultiSizeBitmap, PicksTheEntryByTheSelectionRule)
{
    wxMultiSizeBitmap set = RedGreen();
    // 20 snaps to the 24 entry with the initial rule, without making a new size.
    const wxBitmap chosen = set.GetBitmap(wxSize(20, 20));
    EXPECT_EQ(chosen.GetWidth(), 24);
    EXPECT_EQ(set.GetCount(), 2u);
    // 20 is equally far from 16 and 24, and the larger entry is taken.
    EXPECT_EQ(set.FindBestSizeIndex(wxSize(20, 20)), 1);
    EXPECT_EQ(set.ChooseBestEntry(wxSize(8, 8)), 0);

    // A width match wins even when the height differs.
    EXPECT_EQ(set.FindOrCreateSize(wxSize(16, 99)), 0);
    EXPECT_EQ(set.FindEntryByWidth(wxSize(24, 1)), 1);
    EXPECT_EQ(set.FindEntryByWidth(wxSize(25, 25)), -1);
    EXPECT_EQ(set.FindWidestEntry(), 1);
}

TEST(MultiSizeBitmap, RescalesAndKeepsAMissingSizeWhenNotSnapping)
{
    ScopedMode noSnapping(0);
    wxMultiSizeBitmap set;
    set.AddBitmap(Square(16, *wxRED));
    wxImage tall(24, 36);
    tall.SetRGB(wxRect(0, 0, 24, 36), 0, 255, 0);
    set.AddBitmap(wxBitmap(tall));

    // No entry is 20 wide, so one is scaled from the widest, 24 x 36. The requested width sets the
    // scale, 36 * 20 / 24 = 30, and the new 20 x 30 picture is appended at index 2.
    const int index = set.FindOrCreateSize(wxSize(20, 20));
    ASSERT_EQ(index, 2);
    EXPECT_EQ(set.GetCount(), 3u);
    const wxBitmap& made = set.GetBitmapAt(2);
    EXPECT_EQ(made.GetSize(), wxSize(20, 30)); // aspect kept
    EXPECT_EQ(GreenAt(made), 255);             // scaled from the widest picture
    // The second request finds the stored picture by its width, although its height is 30 and not
    // 20, so the set does not grow again.
    EXPECT_EQ(set.FindOrCreateSize(wxSize(20, 20)), 2);
    EXPECT_EQ(set.GetCount(), 3u);

    // A size that is not positive is refused even in the mode that makes new sizes.
    EXPECT_EQ(set.FindOrCreateSize(wxSize(0, 0)), -1);
    EXPECT_FALSE(set.GetBitmap(wxDefaultSize).IsOk());
}

TEST(MultiSizeBitmap, EmptyAndUnloadableSets)
{
    wxMultiSizeBitmap empty;
    EXPECT_EQ(empty.FindOrCreateSize(wxSize(16, 16)), -1);
    EXPECT_FALSE(empty.GetBitmap(wxSize(16, 16)).IsOk());
    EXPECT_FALSE(empty.GetIcon(wxSize(16, 16)).IsOk());
    EXPECT_EQ(empty.GetDefaultBitmap(), nullptr);

    // These entries exist but their art id is unknown, so loading them gives an invalid icon or
    // bitmap and not a crash.
    wxMultiSizeBitmap unknown("qm-no-such-art-id", wxMSB_SOURCE_ART, 16, 24);
    EXPECT_FALSE(unknown.GetIconForWindow(wxSize(16, 16), nullptr).IsOk());
    EXPECT_FALSE(unknown.GetBitmap(wxSize(16, 16)).IsOk());
    {
        // Nothing to scale from: no size is made.
        ScopedMode noSnapping(0);
        // The request fails with -1 and no half-made entry stays behind; the count is still 2.
        EXPECT_EQ(unknown.FindOrCreateSize(wxSize(20, 20)), -1);
        EXPECT_EQ(unknown.GetCount(), 2u);
    }
    // 9 is not one of the source kinds, so loading the entry fails.
    wxMultiSizeBitmap unknownKind("x", 9, 16);
    EXPECT_FALSE(unknownKind.RealiseEntry(0));
}

TEST(MultiSizeBitmap, PngDataHeldInMemory)
{
    const std::string png = qmTestPng(32, 32, *wxGREEN);
    wxMultiSizeBitmap set;
    wxMultiSizeBitmapEntry entry("", wxMSB_SOURCE_PNG_DATA, wxSize(32, 32));
    // The string holding the bytes outlives the loads made in this test, and so does the junk one
    // below.
    entry.SetData(png.data(), png.size());
    set.GetEntries().Add(entry);
    const std::string junk = "not a png";
    wxMultiSizeBitmapEntry bad("", wxMSB_SOURCE_PNG_DATA, wxSize(48, 48));
    bad.SetData(junk.data(), junk.size());
    set.GetEntries().Add(bad);

    const wxBitmap bitmap = set.GetBitmap(wxSize(32, 32));
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(GreenAt(bitmap), 255);
    // Set only now, so that the good picture above loads with logging on; it silences the image
    // loader's complaint about the junk bytes.
    wxLogNull quiet;
    EXPECT_FALSE(set.RealiseEntry(1));
}

TEST(MultiSizeBitmap, ArtProviderEntriesTakeTheirRealSize)
{
    wxMultiSizeBitmap set("wxART_FILE_OPEN", wxMSB_SOURCE_ART, 16, 24, 32, 48, 64, 128);
    const wxBitmap bitmap = set.GetBitmap(wxSize(16, 16));
    // Icons depend on the desktop the test runs on, so having none skips the test instead of
    // failing it.
    if (!bitmap.IsOk())
        GTEST_SKIP() << "this desktop has no icon theme";
    // A theme may deliver another size than asked for; after loading, the entry carries the size
    // of the actual picture.
    EXPECT_EQ(set.GetEntries()[0].m_size, bitmap.GetSize());
}

TEST(MultiSizeBitmap, CopiesSortsAndScalesForTheWindow)
{
    wxMultiSizeBitmap set;
    set.SetName("pair");
    set.AddBitmap(Square(24, *wxGREEN));
    set.AddBitmap(Square(16, *wxRED));
    wxMultiSizeBitmap copy(set);
    EXPECT_EQ(copy.GetName(), "pair");
    // Sorts from small to large, and only in the copy, since the entries are not shared with the
    // original.
    copy.SortBySize();
    EXPECT_EQ(copy.GetEntries()[0].m_size.x, 16);
    EXPECT_EQ(set.GetEntries()[0].m_size.x, 24); // the original keeps its order
    EXPECT_EQ(wxMultiSizeBitmap::CompareEntries(&copy.GetEntries()[0], &copy.GetEntries()[1]), -1);
    EXPECT_EQ(wxMultiSizeBitmap::CompareEntries(&copy.GetEntries()[1], &copy.GetEntries()[0]), 1);

    ScopedDPI dpi(144);
    // 144 dots per inch is 1.5 times the usual 96, so a request for 16 becomes 24 and finds the
    // stored entry.
    EXPECT_EQ(copy.GetBitmapForWindow(wxSize(16, 16), nullptr).GetWidth(), 24);
    EXPECT_EQ(copy.GetIconForWindow(wxSize(16, 16), nullptr).GetWidth(), 24);
    EXPECT_EQ(copy.GetDefaultBitmap()->GetWidth(), 16);
}

TEST(MultiSizeBitmap, NamedResourcePicturesComeFromTheArchive)
{
    qmTempDir dir;
    // The two pictures differ in colour to show which one was used: the one with _16 in its name
    // is red, the general one green.
    ASSERT_TRUE(qmWriteTestArchive(dir.File("quillmere.bin"), {
                                                                  {"Resources/qmstar_16.png", qmTestPng(16, 16, *wxRED)},
                                                                  {"Resources/qmstar.png", qmTestPng(64, 64, *wxGREEN)},
                                                              }));
    wxAppResources res;
    res.Init(dir.Path(), "quillmere.bin");
    wxAppResources* previous = wxAppResources::Set(&res);

    wxMultiSizeBitmap set("qmstar", wxMSB_SOURCE_RESOURCE, 16, 24);
    const wxBitmap drawn = set.GetBitmap(wxSize(16, 16));
    ASSERT_TRUE(drawn.IsOk());
    EXPECT_EQ(GreenAt(drawn), 0); // the picture drawn for 16 pixels
    // The archive has no picture made for 24 pixels, so the general 64-pixel one is scaled down,
    // which the green value confirms.
    const wxBitmap scaled = set.GetBitmap(wxSize(24, 24));
    ASSERT_TRUE(scaled.IsOk());
    EXPECT_EQ(scaled.GetSize(), wxSize(24, 24));
    EXPECT_EQ(GreenAt(scaled), 255);

    wxMultiSizeBitmap missing("qm-not-in-archive", wxMSB_SOURCE_RESOURCE, 16);
    EXPECT_FALSE(missing.GetBitmap(wxSize(16, 16)).IsOk());

    wxAppResources::Set(previous);
}
