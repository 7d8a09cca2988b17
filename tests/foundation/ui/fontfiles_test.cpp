// Font files of a face's styles and the names font files give themselves.
#include "foundation/ui/fontfiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

// DejaVu Sans comes with the fonts-dejavu-core package the project installs; its four styles are
// separate files, and its condensed cut shares the family name but must not be counted.
TEST(FontFiles, FourStylesOfAFaceInStyleOrder)
{
    wxArrayString files;
    wxArrayInt styles;
    ASSERT_TRUE(wxGetFontFilesForFace("DejaVu Sans", files, styles));
    ASSERT_EQ(4u, files.size());
    ASSERT_EQ(4u, styles.size());
    const char* names[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(i, styles[i]);
        EXPECT_EQ(names[i], wxFileName(files[i]).GetFullName());
        EXPECT_TRUE(wxFileName(files[i]).IsAbsolute());
    }
}

TEST(FontFiles, UnknownFacesAddNothingButEarlierEntriesCount)
{
    wxArrayString files;
    wxArrayInt styles;
    EXPECT_FALSE(wxGetFontFilesForFace("No Such Face Anywhere", files, styles));
    EXPECT_FALSE(wxGetFontFilesForFace("dejavu sans", files, styles)); // names match exactly
    EXPECT_FALSE(wxGetFontFilesForFace(wxString(), files, styles));
    files.Add("/earlier.ttf");
    styles.Add(0);
    EXPECT_TRUE(wxGetFontFilesForFace("No Such Face Anywhere", files, styles));
    EXPECT_EQ(1u, files.size());
}

TEST(FontFiles, ResourceNameFromTheFile)
{
    wxArrayString files;
    wxArrayInt styles;
    ASSERT_TRUE(wxGetFontFilesForFace("DejaVu Sans", files, styles));
    EXPECT_EQ("DejaVu Sans", wxGetFontResourceName(files[0]));
    EXPECT_EQ("DejaVu Sans Bold", wxGetFontResourceName(files[1]));

    qmTempDir dir;
    EXPECT_EQ("", wxGetFontResourceName(dir.Write("not-a-font.ttf", "hello")));
    EXPECT_EQ("", wxGetFontResourceName(dir.File("missing.ttf")));
}
