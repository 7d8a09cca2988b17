/*
 * Checks how a set of board display properties loads, resets, copies and repairs its pictures.
 * Each test builds its own object and works on small files in its own temporary folder. A load
 * follows the style text unless it is forced. A load that fails keeps the picture already held,
 * while the style text may change to fall back on a plain colour.
 */
#include "toolhost/pinboardvisualproperties.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace
{
// Writes a real 4 by 3 PNG and returns its full path. The image handlers must be registered first,
// because saving as PNG goes through one of them.
wxString WritePinboardTestPicture(const qmTempDir& dir, const wxString& name)
{
    wxInitAllImageHandlers();
    wxImage image(4, 3);
    image.SetRGB(wxRect(0, 0, 4, 3), 10, 20, 30);
    const wxString path = dir.File(name);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}
} // namespace

TEST(PinboardVisualPropertiesTest, FreshInstanceHoldsTheDefaults)
{
    wxPinboardVisualProperties props;
    EXPECT_EQ(props.m_backgroundStyle, wxT("Bitmap"));
    EXPECT_EQ(props.m_shapeBackgroundStyle, wxT("Colour"));
    EXPECT_EQ(props.m_backgroundColour, wxColour(90, 144, 218));
    EXPECT_EQ(props.m_shapeBackgroundColour, *wxWHITE);
    EXPECT_EQ(props.m_textColour, *wxBLACK);
    EXPECT_EQ(props.m_shapeSize, wxSize(200, 200));
    EXPECT_EQ(props.m_shapeFont.GetPointSize(), 10);
    EXPECT_EQ(props.m_captionFont.GetPointSize(), 8);
    EXPECT_TRUE(props.m_backgroundFilename.empty());
}

TEST(PinboardVisualPropertiesTest, LoadingFollowsTheStyleAndPicturesAreNotCompared)
{
    qmTempDir dir;
    const wxString picture = WritePinboardTestPicture(dir, "board.png");
    wxPinboardVisualProperties loaded, fresh;
    // Both objects name the same file but only one loads it, so the comparison below can differ
    // only in the loaded picture.
    loaded.m_backgroundFilename = picture;
    fresh.m_backgroundFilename = picture;
    ASSERT_TRUE(loaded.LoadBackgroundBitmap(false));
    EXPECT_TRUE(loaded.GetBackgroundBitmap().IsOk());
    EXPECT_TRUE(loaded.IsSameAs(fresh));

    // A colour style is left alone unless forced.
    loaded.m_backgroundStyle = wxT("Colour");
    loaded.m_backgroundFilename = dir.File("missing.png");
    // The file does not exist, yet the result is true: with the colour style and no force, no load
    // is attempted. The forced call on the next line does try, and fails.
    EXPECT_TRUE(loaded.LoadBackgroundBitmap(false));
    EXPECT_FALSE(loaded.LoadBackgroundBitmap(true));
    EXPECT_EQ(loaded.m_backgroundStyle, wxT("Colour"));
    EXPECT_TRUE(loaded.GetBackgroundBitmap().IsOk()); // the old picture stays

    wxPinboardVisualProperties missing;
    missing.m_backgroundFilename = dir.File("missing.png");
    // A fresh object starts with the bitmap style, so the file is tried without force. The failure
    // also turns the style to a colour.
    EXPECT_FALSE(missing.LoadBackgroundBitmap(false));
    EXPECT_EQ(missing.m_backgroundStyle, wxT("Colour"));
}

TEST(PinboardVisualPropertiesTest, ResetKeepsPicturesAndCopyOwnsItsBlocks)
{
    qmTempDir dir;
    wxPinboardVisualProperties props;
    props.m_backgroundFilename = WritePinboardTestPicture(dir, "board.png");
    ASSERT_TRUE(props.LoadBackgroundBitmap(true));
    // Both styles are swapped away from their defaults, so the reset has something to undo.
    props.m_backgroundStyle = wxT("Colour");
    props.m_shapeBackgroundStyle = wxT("Bitmap");
    props.m_logoFilename = wxT("logo.png");
    props.ResetToDefaults();
    EXPECT_EQ(props.m_backgroundStyle, wxT("Bitmap"));
    EXPECT_EQ(props.m_shapeBackgroundStyle, wxT("Colour"));
    EXPECT_TRUE(props.GetBackgroundBitmap().IsOk());
    EXPECT_EQ(props.m_logoFilename, wxT("logo.png"));

    wxPinboardVisualProperties copy(props);
    ASSERT_TRUE(copy.GetBackgroundImageBlock().Ok());
    // Only the copy gets a one-byte block. If the two objects shared storage, the size read from
    // the first one would become 1 as well.
    copy.GetBackgroundImageBlock().SetData(new unsigned char[1]{7}, 1);
    EXPECT_NE(props.GetBackgroundImageBlock().GetDataSize(), 1u);

    wxFont big(20, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    props.m_shapeFont = big;
    // An invalid font is what EnsureFonts replaces, here with the 8 point default, while the valid
    // 20 point font must survive.
    props.m_captionFont = wxNullFont;
    props.EnsureFonts();
    EXPECT_EQ(props.m_shapeFont, big);
    EXPECT_EQ(props.m_captionFont.GetPointSize(), 8);
}

TEST(PinboardVisualPropertiesTest, MissingPictureFilesFallBackToTheInstalledPictures)
{
    qmTempDir dir;
    const wxString present = WritePinboardTestPicture(dir, "present.png");
    wxPinboardVisualProperties props;
    props.m_backgroundFilename = dir.File("gone.jpg");
    props.m_shapeBackgroundFilename = dir.File("gone-too.jpg");
    props.ReplaceMissingPictureFiles("/data/Backgrounds");
    EXPECT_EQ(props.m_backgroundFilename, wxT("/data/Backgrounds/blue_paint.jpg"));
    EXPECT_EQ(props.m_shapeBackgroundFilename, wxT("/data/Backgrounds/170x104.jpg"));

    props.m_backgroundFilename = present;
    // An empty name means no picture was chosen, so it must stay empty and not gain the installed
    // one.
    props.m_shapeBackgroundFilename.clear();
    props.ReplaceMissingPictureFiles("/data/Backgrounds");
    EXPECT_EQ(props.m_backgroundFilename, present);
    EXPECT_TRUE(props.m_shapeBackgroundFilename.empty());
}

TEST(PinboardVisualPropertiesTest, AFileThatIsNoPictureLeavesTheBlockAsItWas)
{
    qmTempDir dir;
    const wxString picture = WritePinboardTestPicture(dir, "board.png");
    wxPinboardVisualProperties props;
    props.m_backgroundFilename = picture;
    ASSERT_TRUE(props.LoadBackgroundBitmap(true));
    const wxImageBlock before = props.m_backgroundImageBlock;

    // A stored name may point at any file: its bytes must not enter the board.
    const wxString secret = dir.Write("secret.png", "password=hunter2 and more private words");
    props.m_backgroundFilename = secret;
    EXPECT_FALSE(props.LoadBackgroundBitmap(true));
    // The block is compared with a copy taken after the good load, so a partly replaced block
    // would show up here.
    EXPECT_TRUE(props.m_backgroundImageBlock == before);
    EXPECT_EQ(props.m_backgroundStyle, wxT("Colour"));
}
