/*
 * Checks the writer that turns an image into XPM source text. It first gathers the distinct
 * colours in order of appearance, gives each a symbol, and then writes the header, the colour
 * table and the rows of pixels. The tests compare exact text for tiny images, test the colour
 * counts where symbols grow longer, and cover alpha, array names and a save that fails.
 */
#include "projects/xpmwriter.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <sys/stat.h>

namespace
{
// Returns the text for one image under the given array name. WriteToString can change the image it
// is given, as the alpha test shows, so it works here on this function's own wxImage object.
wxString XpmTestText(wxImage image, const wxString& name)
{
    wxXPMWriter writer;
    wxString text;
    EXPECT_TRUE(writer.WriteToString(image, name, text));
    return text;
}
} // namespace

TEST(PmXpmWriter, OneBlackPixelByteForByte)
{
    wxImage image(1, 1);
    image.SetRGB(0, 0, 0, 0, 0);
    // The first colour gets the space as its symbol, so the single pixel is a quoted space. Pure
    // black is written by name, other colours in hexadecimal.
    EXPECT_EQ(wxString("/* XPM */\n"
                       "static const char *dot_xpm[] = {\n"
                       "/* columns rows colors chars-per-pixel */\n"
                       "\"1 1 1 1\",\n"
                       "\"  c Black\",\n"
                       "/* pixels */\n"
                       "\" \"\n"
                       "};\n"),
              XpmTestText(image, "dot"));
}

TEST(PmXpmWriter, SymbolsInOrderOfFirstAppearanceAndRowsWithCommas)
{
    wxImage image(2, 2);
    image.SetRGB(0, 0, 0x12, 0xAB, 0xEF);
    image.SetRGB(1, 0, 0, 0, 0);
    image.SetRGB(0, 1, 0x12, 0xAB, 0xEF);
    image.SetRGB(1, 1, 255, 255, 255);
    const wxString text = XpmTestText(image, "grid");
    EXPECT_NE(wxNOT_FOUND, text.Find("\"2 2 3 1\",\n"));
    EXPECT_NE(wxNOT_FOUND, text.Find("\"  c #12ABEF\",\n"));
    EXPECT_NE(wxNOT_FOUND, text.Find("\". c Black\",\n"));
    EXPECT_NE(wxNOT_FOUND, text.Find("\"X c #FFFFFF\",\n"));
    // Row 0 uses the first and second symbols, row 1 the first and third. A comma follows each row
    // except the last.
    EXPECT_TRUE(text.EndsWith("/* pixels */\n\" .\",\n\" X\"\n};\n")) << text;
}

TEST(PmXpmWriter, AlphaBecomesMaskAndNoneColour)
{
    wxImage image(2, 1);
    image.SetRGB(0, 0, 10, 20, 30);
    image.SetRGB(1, 0, 200, 100, 50);
    image.InitAlpha();
    // The two values lie on either side of the limit: 127 becomes transparent and 128 stays
    // opaque.
    image.SetAlpha(0, 0, 127);
    image.SetAlpha(1, 0, 128);
    wxXPMWriter writer;
    wxString text;
    ASSERT_TRUE(writer.WriteToString(image, "a", text));
    // The caller's image itself is changed: its alpha channel is replaced by a mask. The opaque
    // pixel keeps its colour, 200, 100, 50, which is C86432.
    EXPECT_TRUE(image.HasMask());
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_NE(wxNOT_FOUND, text.Find(" c None\",\n")) << text;
    EXPECT_NE(wxNOT_FOUND, text.Find(" c #C86432\",\n")) << text;
}

TEST(PmXpmWriter, NinetyThreeColoursUseTwoCharacters)
{
    wxImage image(93, 1);
    // Red runs from 0 to 92, so all 93 colours differ. There are 92 symbols, one too few, so each
    // pixel needs two characters. The last colour has red 92, which is 5C.
    for (int i = 0; i < 93; ++i)
        image.SetRGB(i, 0, i, 1, 0);
    const wxString text = XpmTestText(image, "many");
    EXPECT_NE(wxNOT_FOUND, text.Find("\"93 1 93 2\",\n"));
    // Index 92 is "0" then "." in base 92, least significant first.
    EXPECT_NE(wxNOT_FOUND, text.Find("\" . c #5C0100\",\n")) << text;
    // With 92 colours one character is still enough.
    wxImage few(92, 1);
    for (int i = 0; i < 92; ++i)
        few.SetRGB(i, 0, i, 1, 0);
    EXPECT_NE(wxNOT_FOUND, XpmTestText(few, "few").Find("\"92 1 92 1\",\n"));
}

TEST(PmXpmWriter, ArrayNamesTable)
{
    // "_xpm" is added unless the name already ends in it, and the case must match: "Logo_XPM" gets
    // the ending as well.
    const struct
    {
        const char* given;
        const char* arrayLine;
    } cases[] = {
        {"logo_xpm", "static const char *logo_xpm[] = {"},
        {"logo", "static const char *logo_xpm[] = {"},
        {"2nd", "static const char *2nd_xpm[] = {"},
        {"Logo_XPM", "static const char *Logo_XPM_xpm[] = {"},
    };
    for (const auto& c : cases)
    {
        wxImage image(1, 1);
        EXPECT_NE(wxNOT_FOUND, XpmTestText(image, c.given).Find(c.arrayLine)) << c.given;
    }
    // The folder and the extension are dropped, and spaces and hyphens become underscores.
    EXPECT_EQ("My_Icon_2", wxXPMWriter::MakeArrayName("/some/folder/My Icon-2.xpm"));
    EXPECT_EQ("3d_arrow", wxXPMWriter::MakeArrayName("3d arrow.xpm"));
    EXPECT_EQ("plain", wxXPMWriter::MakeArrayName("plain"));
}

TEST(PmXpmWriter, SaveFileNamesArrayFromPathAndKeepsOldFileOnFailure)
{
    qmTempDir dir;
    const wxString path = dir.File("My Icon-2.xpm");
    wxImage image(1, 1);
    wxXPMWriter writer;
    ASSERT_TRUE(writer.SaveFile(image, path));
    const std::string bytes = qmReadFileBytes(path);
    EXPECT_NE(std::string::npos, bytes.find("static const char *My_Icon_2_xpm[] = {"));

    // A read-only target is not written and keeps its old content.
    ASSERT_EQ(0, chmod(path.fn_str(), 0444));
    qmDialogAnswerer answerer;
    // The answer is queued before the save, because the failure shows a message box that would
    // otherwise wait for the user.
    answerer.Answer(wxID_OK);
    // The image differs from the saved one, so a write that got through would change the bytes
    // compared at the end.
    wxImage other(2, 2);
    EXPECT_FALSE(writer.SaveFile(other, path));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ(wxString::Format("Sorry, could not open file %s.", path), answerer.GetShown()[0].message);
    EXPECT_EQ("XPM Write Problem", answerer.GetShown()[0].title);
    EXPECT_EQ(bytes, qmReadFileBytes(path));
}

TEST(PmXpmWriter, CountColoursAndFindColour)
{
    wxImage image(3, 1);
    image.SetRGB(0, 0, 5, 6, 7);
    image.SetRGB(1, 0, 5, 6, 7);
    image.SetRGB(2, 0, 1, 2, 3);
    wxXPMWriter writer;
    EXPECT_EQ(2, writer.CountColours(image));
    // The result is the colour's place in order of first appearance in the image counted last, or
    // -1 if it is absent. The repeated 5, 6, 7 takes one place, so 1, 2, 3 is at index 1.
    EXPECT_EQ(0, writer.FindColour(5, 6, 7));
    EXPECT_EQ(1, writer.FindColour(1, 2, 3));
    EXPECT_EQ(-1, writer.FindColour(9, 9, 9));

    wxImage rich(257, 1);
    for (int i = 0; i < 257; ++i)
        rich.SetRGB(i, 0, i & 0xFF, i >> 8, 0);
    // Pixel 256 has red 0 and green 1, so it differs from pixel 0 and the count passes 256.
    EXPECT_EQ(257, writer.CountColours(rich));
    wxImage full(256, 2);
    for (int i = 0; i < 256; ++i)
        full.SetRGB(i, 0, i, 0, 0), full.SetRGB(i, 1, i, 0, 0);
    // The second row repeats the first, so 512 pixels give 256 colours. Each count also starts
    // afresh: colours kept from the earlier image would make it larger.
    EXPECT_EQ(256, writer.CountColours(full));
}
