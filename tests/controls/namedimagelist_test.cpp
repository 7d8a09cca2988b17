/*
 * Checks three ways of keeping pictures by name: one image list with names, a manager of several
 * such lists told apart by width, and a list of bitmaps that each hold several sizes. Small
 * generated pictures are added, and indices, counts and sizes are compared after each step. Much
 * of it concerns what happens when a size or name is absent: a plain lookup reports failure, while
 * the providing calls rescale an existing picture and file the result. The percent distances
 * behind the choice of the best size are checked for a screen scale of 1.
 */
#include "controls/namedimagelist.h"

#include "foundation/ui/displayscale.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace {

// A new wxImage is black, so painting the upper half red leaves the lower half black. Masking out
// black then makes exactly that half transparent, which the rescaling test looks for.
wxBitmap NamedListTestPicture(int width, int height, bool withMask = false)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height / 2), 200, 40, 40);
    wxBitmap bitmap(image);
    if (withMask)
        bitmap.SetMask(new wxMask(bitmap, *wxBLACK)); // the lower half is transparent
    return bitmap;
}

} // namespace

TEST(NamedImageList, NamesAreAddedOnceAndForgottenTogether)
{
    wxNamedImageList list;
    EXPECT_EQ(list.GetImageSize(), wxDefaultSize);
    EXPECT_FALSE(list.AddBitmap("a", NamedListTestPicture(16, 16))) << "no image list yet";

    ASSERT_TRUE(list.Create(wxSize(16, 16)));
    EXPECT_TRUE(list.GetOwnsImageList());
    EXPECT_TRUE(list.AddBitmap("a", NamedListTestPicture(16, 16)));
    wxIcon icon;
    icon.CopyFromBitmap(NamedListTestPicture(16, 16));
    EXPECT_TRUE(list.AddImage("b", icon));
    // Names are shared between the different ways of adding: "b" came in as an image and is
    // refused as an icon. The count stays at 2.
    EXPECT_FALSE(list.AddBitmap("a", NamedListTestPicture(16, 16)));
    EXPECT_FALSE(list.AddIcon("b", icon));
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.GetImageIndex("a"), 0);
    EXPECT_EQ(list.GetImageIndex("b"), 1);
    EXPECT_EQ(list.GetImageIndex("c"), -1);
    EXPECT_TRUE(list.GetBitmap("a").IsOk());
    EXPECT_TRUE(list.GetIcon("b").IsOk());
    EXPECT_FALSE(list.GetBitmap("c").IsOk());

    // Init forgets the list without deleting it: the names stay but cannot be looked up.
    wxImageList* kept = list.GetImageList();
    // The pointer saved before this call is the one remaining hold on the image list, which would
    // otherwise be lost undeleted.
    list.Init();
    EXPECT_EQ(list.GetImageIndex("a"), -1);
    EXPECT_FALSE(list.GetBitmap("a").IsOk());
    EXPECT_EQ(list.GetImageCount(), 0);
    // Passing true makes the list the owner again.
    list.SetImageList(kept, true);
    EXPECT_EQ(list.GetImageIndex("a"), -1) << "a new list starts without names";
    // The two pictures are still in the image list; what is gone is the names that led to them.
    EXPECT_EQ(list.GetImageCount(), 2);

    EXPECT_TRUE(list.AddBitmap("a", NamedListTestPicture(16, 16)));
    // RemoveAll empties the image list but keeps it for further use, whereas Clear below gives up
    // the list itself.
    list.RemoveAll();
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.GetImageIndex("a"), -1);
    EXPECT_NE(list.GetImageList(), nullptr);
    list.Clear();
    EXPECT_EQ(list.GetImageList(), nullptr);
    EXPECT_FALSE(list.GetOwnsImageList());
}

TEST(ImageListManager, MatchesListsByWidthOnly)
{
    wxImageListManager manager;
    // A width of -1 accepts whichever list is there, and with no lists the result is null.
    EXPECT_EQ(manager.FindImageList(wxSize(-1, -1)), nullptr);

    wxNamedImageList* sixteen = manager.AddImageList(wxSize(16, 16));
    wxNamedImageList* twentyFour = manager.FindOrCreateImageList(wxSize(24, 24));
    EXPECT_NE(sixteen, twentyFour);
    // A list 16 wide exists, so the height of 20 is ignored and no third list is made.
    EXPECT_EQ(manager.FindOrCreateImageList(wxSize(16, 20)), sixteen) << "a height never tells lists apart";
    EXPECT_EQ(manager.GetCount(), 2u);
    // Two lists would do for the width -1; the one added earlier is returned.
    EXPECT_EQ(manager.FindImageList(wxSize(-1, 5)), sixteen);
    EXPECT_EQ(manager.FindImageList(wxSize(24, 99)), twentyFour);
    EXPECT_EQ(manager.FindImageList(wxSize(32, 32)), nullptr);
    EXPECT_EQ(manager.GetImageList(wxSize(24, 24)), twentyFour->GetImageList());
    wxImageList* made = manager.GetOrCreateImageList(wxSize(48, 48));
    ASSERT_NE(manager.FindImageList(wxSize(48, 48)), nullptr);
    EXPECT_EQ(made, manager.FindImageList(wxSize(48, 48))->GetImageList());

    // No size is passed: the picture's own width of 24 chooses the list it goes into.
    EXPECT_TRUE(manager.AddBitmap("x", NamedListTestPicture(24, 24)));
    EXPECT_FALSE(manager.AddBitmap("x", NamedListTestPicture(24, 24)));
    EXPECT_EQ(manager.GetImageIndex("x", wxSize(24, 24)), 0);
    // Width 16 has a list without this name and width 20 has no list at all. Both give -1, as this
    // lookup never rescales.
    EXPECT_EQ(manager.GetImageIndex("x", wxSize(16, 16)), -1);
    EXPECT_EQ(manager.GetImageIndex("x", wxSize(20, 20)), -1);
    manager.Clear();
    EXPECT_EQ(manager.GetCount(), 0u);
}

TEST(ImageListManager, ProvidesAMissingSizeByRescalingTheWidest)
{
    wxImageListManager manager;
    ASSERT_TRUE(manager.AddBitmap("page", NamedListTestPicture(24, 24)));
    ASSERT_TRUE(manager.AddBitmap("page", NamedListTestPicture(32, 32, true)));
    wxNamedImageList* holder = nullptr;
    EXPECT_EQ(manager.FindImage("page", &holder), 0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetImageSize().x, 32) << "the widest list holding the name";
    // The holder still points to a list from the call before, so a failed search has to reset it
    // to null.
    EXPECT_EQ(manager.FindImage("nothing", &holder), -1);
    EXPECT_EQ(holder, nullptr);

    // The source is the 32 pixel picture, the one with a mask. The 24 pixel picture has none, so
    // transparency in the result also proves which of the two was used.
    const wxBitmap made = manager.ProvideBitmap("page", wxSize(16, 16));
    ASSERT_TRUE(made.IsOk());
    EXPECT_EQ(made.GetSize(), wxSize(16, 16));
    const wxImage madeImage = made.ConvertToImage();
    ASSERT_TRUE(madeImage.HasAlpha()) << "the mask became an alpha channel";
    // In the 16 rows of the result the red half covers rows 0 to 7. Row 2 is therefore opaque and
    // row 13 transparent, both well away from the blended border between the halves.
    EXPECT_GT(madeImage.GetAlpha(8, 2), 128);
    EXPECT_LT(madeImage.GetAlpha(8, 13), 128);
    // The lists for 24 and 32 and the one just made for 16.
    EXPECT_EQ(manager.GetCount(), 3u);
    // The second request finds it directly.
    EXPECT_EQ(manager.GetImageIndex("page", wxSize(16, 16)), 0);
    // The rescaled picture was filed under its name, so asking again must not add a second copy to
    // the list.
    EXPECT_EQ(manager.ProvideImageIndex("page", wxSize(16, 16)), 0);
    EXPECT_EQ(manager.FindImageList(wxSize(16, 16))->GetImageCount(), 1);
    EXPECT_TRUE(manager.ProvideIcon("page", wxSize(16, 16)).IsOk());

    EXPECT_FALSE(manager.ProvideBitmap("unknown", wxSize(16, 16)).IsOk());
    EXPECT_EQ(manager.ProvideImageIndex("unknown", wxSize(48, 48)), -1);
}

TEST(ImageListManager, BestImageSizeChoosesTheNearerFilledList)
{
    ASSERT_DOUBLE_EQ(wxGetDPIScaleFactor(), 1.0) << "the cases are written for 96 dpi";
    wxImageListManager manager;
    EXPECT_EQ(manager.GetBestImageSize(wxSize(20, 20)), wxSize(20, 20)) << "no filled list: the request";
    manager.AddBitmap("a", NamedListTestPicture(16, 16));
    manager.AddBitmap("a", NamedListTestPicture(24, 24));
    manager.AddImageList(wxSize(20, 20)); // empty lists do not count

    struct Case
    {
        int requested;
        int expected;
    };
    const Case cases[] = {
        {20, 24}, // 20 percent each way: the larger wins the tie
        {16, 16}, {24, 24},
        {18, 16}, // 11 percent below, 33 above
        {22, 24}, {40, 24}, {8, 16},
    };
    // Distances are percentages of the requested width. For 22 the list of 16 is 6 / 22 = 27
    // percent away and that of 24 only 2 / 22 = 9, so 24 wins. 40 has no larger list and 8 no
    // smaller one, so the list on the other side is taken.
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetBestImageSize(wxSize(c.requested, c.requested)).x, c.expected) << c.requested;

    wxNamedImageList *smaller = nullptr, *larger = nullptr;
    int smallerDistance = 0, largerDistance = 0;
    // For width 20 both neighbours are 4 pixels away, and 4 / 20 gives 20 percent on either side.
    ASSERT_TRUE(manager.FindNearestImageLists(20, &smaller, &smallerDistance, &larger, &largerDistance));
    EXPECT_EQ(smaller->GetImageSize().x, 16);
    EXPECT_EQ(larger->GetImageSize().x, 24);
    EXPECT_EQ(smallerDistance, 20);
    EXPECT_EQ(largerDistance, 20);
    // Nothing is wider than 30, so the larger list is null. The nearest below is 24, and 6 / 30 is
    // again 20 percent.
    ASSERT_TRUE(manager.FindNearestImageLists(30, &smaller, &smallerDistance, &larger, &largerDistance));
    EXPECT_EQ(larger, nullptr);
    EXPECT_EQ(smallerDistance, 20);
}

TEST(MultiSizeBitmapList, AddIndexesTheFirstNameAssignTheLast)
{
    wxMultiSizeBitmap first(NamedListTestPicture(16, 16));
    first.SetName("same");
    wxMultiSizeBitmap second(NamedListTestPicture(24, 24));
    second.SetName("same");

    wxMultiSizeBitmapList list;
    list.Add(first);
    list.Add(second);
    // Both bitmaps are stored, but a name that is already indexed keeps its first position.
    EXPECT_EQ(list.GetIndex("same"), 0);

    wxMultiSizeBitmapList copy;
    copy.Assign(list);
    // Copying indexes the names anew and lets a later entry replace an earlier one, so the same
    // two bitmaps now answer with position 1.
    EXPECT_EQ(copy.GetIndex("same"), 1);
    EXPECT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.Find("other"), nullptr);
    EXPECT_FALSE(copy.GetBitmap("other", wxSize(16, 16)).IsOk());
    EXPECT_FALSE(copy.GetIcon("other", wxSize(16, 16)).IsOk());
}

TEST(MultiSizeBitmapList, FillsANamedListOfTheChosenSize)
{
    wxMultiSizeBitmapList bitmaps;
    EXPECT_TRUE(bitmaps.AddBitmap("one", NamedListTestPicture(16, 16)));
    wxMultiSizeBitmap two(NamedListTestPicture(16, 16));
    // This entry holds the sizes 16 and 32, while "one" has 16 alone and must be rescaled to fill
    // a list of 32.
    two.AddBitmap(NamedListTestPicture(32, 32));
    two.SetName("two");
    bitmaps.Add(two);
    bitmaps.Add(wxMultiSizeBitmap(NamedListTestPicture(16, 16))); // no name: never filed

    EXPECT_EQ(bitmaps.GetBitmap("two", wxSize(32, 32)).GetWidth(), 32);
    EXPECT_TRUE(bitmaps.GetIcon("one", wxSize(16, 16)).IsOk());
    EXPECT_EQ(bitmaps.GetImageListSize(wxSize(16, 16)), wxSize(16, 16));

    wxNamedImageList named;
    ASSERT_TRUE(bitmaps.FillImageList(named, wxSize(32, 32)));
    EXPECT_EQ(named.GetImageSize(), wxSize(32, 32));
    // Three bitmaps went in, but the one without a name is skipped.
    EXPECT_EQ(named.GetImageCount(), 2);
    EXPECT_EQ(named.GetBitmap("one").GetSize(), wxSize(32, 32));
    // The pictures are filed in the order of the bitmap list, so "one" has index 0 and "two" index
    // 1.
    EXPECT_EQ(named.GetImageIndex("two"), 1);
    // A second fill adds nothing already there.
    bitmaps.FillImageList(named, wxSize(32, 32));
    EXPECT_EQ(named.GetImageCount(), 2);
}
