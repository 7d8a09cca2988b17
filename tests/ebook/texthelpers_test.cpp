/*
 * Exercises the ebook writer's helpers for text, semantic types, paths and files. Pure text
 * functions run through tables of input and expected output, and the file helpers work on real
 * files in a temporary folder. The semantic type tables are global state that has to be built
 * before a type is looked up or converted. Symbolic links make the file tests depend on a POSIX
 * system.
 */
#include "ebook/model/filelocations.h"
#include "ebook/writer/texthelpers.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <unistd.h>

#include <functional>

namespace
{
TEST(TextHelpersTest, TextCases)
{
    // The common signature lets one loop run every helper that takes a string and returns a new
    // one; what names the failing row.
    struct Case
    {
        const char* what;
        std::function<wxString(const wxString&)> apply;
        const char* input;
        const char* expected;
    };
    // Escaping does not recognise entities, so a second pass turns "&lt;" into "&amp;lt;".
    // Stripping tags also escapes the remaining text and drops everything after an unclosed "<".
    // In a link only the part after the first "#" changes: " & " gives three underscores, the
    // entity "&amp;" just one, and "a_" goes in front of an id that is empty or starts with a
    // digit.
    const Case cases[] = {
        {"escape", ebEscapedXml, "a<b", "a&lt;b"},
        {"escape entity again", ebEscapedXml, "&lt;already", "&amp;lt;already"},
        {"escape amp", ebEscapedXml, "x &amp; y", "x &amp;amp; y"},
        {"escape mixed", ebEscapedXml, "&lt; and <", "&amp;lt; and &lt;"},
        {"escape quotes", ebEscapedXml, "\"it's\" > x", "&quot;it's&quot; &gt; x"},
        {"strip tags", ebStripTags, "<b>Tom</b> & Jerry", "Tom &amp; Jerry"},
        {"strip unclosed tag", ebStripTags, "a > b <i", "a &gt; b "},
        {"remove white space", ebRemoveWhitespace, " a\tb\r\nc ", "abc"},
        {"file-as", ebMakeFileAsName, "  Jane Ann Doe ", "Doe, Jane Ann"},
        {"file-as single", ebMakeFileAsName, "Plato", ""},
        {"fragment", ebMakeLinkFragmentId, "chapter1.xhtml#1 Intro & more", "chapter1.xhtml#a_1_Intro___more"},
        {"fragment amp entity", ebMakeLinkFragmentId, "c.xhtml#A&amp;B's \"x\"", "c.xhtml#A_B_s__x_"},
        {"fragment empty", ebMakeLinkFragmentId, "c.xhtml#", "c.xhtml#a_"},
        {"no fragment", ebMakeLinkFragmentId, "c.xhtml", "c.xhtml"},
        {"fragment punctuation", ebMakeLinkFragmentId, "c.xhtml#sec.2:b#c", "c.xhtml#sec_2_b_c"},
        {"copy", ebCopyString, "same", "same"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxString::FromUTF8(c.expected), c.apply(wxString::FromUTF8(c.input))) << c.what;

    // This variant changes its argument instead of returning a copy, so it cannot join the table.
    wxString inPlace = wxS("1 < 2");
    ebEscapeXml(inPlace);
    EXPECT_EQ(wxS("1 &lt; 2"), inPlace);
    EXPECT_EQ(wxS("h3"), ebHeadingTag(3));
    // Level 2 times width 2 gives four spaces; a negative level gives none.
    EXPECT_EQ(wxS("    navPoint"), ebIndent(wxS("navPoint"), 2, 2));
    EXPECT_EQ(wxS("navPoint"), ebIndent(wxS("navPoint"), -1, 2));
    // 3725.5 seconds are 3600 + 120 + 5.5, hence 1:02:05.500. Hours have no leading zero and the
    // milliseconds always have three digits.
    EXPECT_EQ(wxS("1:02:05.500"), ebFormatClockValue(3725.5));
    EXPECT_EQ(wxS("0:00:59.250"), ebFormatClockValue(59.25));
    EXPECT_EQ(wxS("2:00:00.000"), ebFormatClockValue(7200.0));
    EXPECT_EQ(4, ebFindNoCase(wxS("The Chapter"), wxS("chap")));
    EXPECT_EQ(-1, ebFindNoCase(wxS("The Chapter"), wxS("verse")));
    EXPECT_EQ(-1, ebFindNoCase(wxString(), wxString()));
    wxArrayString items;
    items.push_back(wxS(" a b "));
    items.push_back(wxS("c\nd"));
    // White space inside an item goes, and one space separates the items: "ab" and "cd".
    EXPECT_EQ(wxS("ab cd"), ebJoinWithoutWhitespace(items));
}

TEST(TextHelpersTest, SemanticTypes)
{
    // Clearing first makes the counts independent of other tests; building twice must not double
    // the entries.
    ebClearSemanticTypeTables();
    ebBuildSemanticTypeTables();
    ebBuildSemanticTypeTables();
    ASSERT_EQ(23u, ebGuideTypes.size());
    EXPECT_EQ(wxS("acknowledgements"), ebGuideTypes.front());
    EXPECT_EQ(wxS("toc"), ebGuideTypes.back());
    ASSERT_EQ(43u, ebEpubTypes.size());
    EXPECT_EQ(wxS("cover"), ebEpubTypes.front());
    EXPECT_EQ(wxS("rearnotes"), ebEpubTypes.back());
    ASSERT_EQ(3u, ebSemanticTypeEquivalents.guideTypes.size());
    ASSERT_EQ(3u, ebSemanticTypeEquivalents.epubTypes.size());
    EXPECT_EQ(wxS("other.intro"), ebSemanticTypeEquivalents.guideTypes.front());
    EXPECT_EQ(wxS("titlepage"), ebSemanticTypeEquivalents.epubTypes.back());

    struct Case
    {
        const char* type;
        int version;
        const char* expected;
    };
    // Version 2 asks for the guide name and 3 for the epub name. A name already valid there comes
    // back unchanged, one without a counterpart gives an empty string, and case matters.
    for (const Case& c : {Case{"introduction", 2, "other.intro"}, Case{"other.intro", 3, "introduction"},
                          Case{"toc", 2, "toc"}, Case{"toc", 3, "toc"}, Case{"title-page", 3, "titlepage"},
                          Case{"chapter", 2, ""}, Case{"unlisted", 3, ""}, Case{"", 2, ""}, Case{"Toc", 2, ""}})
        EXPECT_EQ(wxString(c.expected), ebConvertSemanticType(c.type, c.version)) << c.type << c.version;
}

TEST(TextHelpersTest, RelativePathsAndFileLookups)
{
    // Backslashes become slashes, a trailing slash on the folder makes no difference, and a path
    // outside the folder shrinks to its file name.
    EXPECT_EQ(wxS("Text/ch1.xhtml"), ebMakeRelativePath(wxS("C:\\Book\\Text\\ch1.xhtml"), wxS("C:\\Book")));
    EXPECT_EQ(wxS("Text/ch1.xhtml"), ebMakeRelativePath(wxS("Text\\ch1.xhtml"), wxS("/book")));
    EXPECT_EQ(wxS("Text/ch1.xhtml"), ebMakeRelativePath(wxS("/book/Text/ch1.xhtml"), wxS("/book/")));
    EXPECT_EQ(wxS("ch2.xhtml"), ebMakeRelativePath(wxS("/other/ch2.xhtml"), wxS("/book")));

    ebFileLocations locations;
    locations.SetProjectFolder(wxS("/book"));
    ebHtmlFile cover(wxS("cover.xhtml"));
    cover.SetGuideType(wxS("cover"));
    locations.GetFiles().Add(ebHtmlFile(wxS("/book/Text/ch1.xhtml")));
    locations.GetFiles().Add(cover);
    locations.GetFiles().Add(cover);
    // Two files share the type and the first wins. Comparing addresses proves that the list's own
    // element is returned, not a copy.
    EXPECT_EQ(&locations.GetFiles()[1], locations.FindFileByGuideType(wxS("cover")));
    EXPECT_EQ(nullptr, locations.FindFileByGuideType(wxS("Cover")));
    EXPECT_EQ(wxS("Text/ch1.xhtml"), locations.GetFiles()[0].GetRelativePath(locations));
    EXPECT_TRUE(ebHtmlFile(wxS("page.XPGT")).IsXpgtFile());
    EXPECT_FALSE(ebHtmlFile(wxS("page.xhtml")).IsXpgtFile());
}

TEST(TextHelpersTest, CopiesNeverTruncateTheirSource)
{
    qmTempDir temp;
    const wxString source = temp.Write(wxS("a.jpg"), "picture");
    EXPECT_TRUE(ebCopyFileIfDifferent(source, source));
    EXPECT_TRUE(ebCopyFileIfDifferent(source, temp.Path() + wxS("\\a.jpg")));
    // Another name of the same file: nothing is copied over it.
    const wxString link = temp.File(wxS("link.jpg"));
    // Opening the link for writing would empty the very file being read, so comparing path strings
    // is not enough.
    ASSERT_EQ(0, symlink(source.fn_str(), link.fn_str()));
    EXPECT_TRUE(ebCopyFileIfDifferent(link, source));
    EXPECT_EQ("picture", qmReadFileBytes(source));

    const wxString target = temp.File(wxS("deep/er/b.jpg"));
    EXPECT_TRUE(ebCopyFileIfDifferent(source, target));
    EXPECT_EQ("picture", qmReadFileBytes(target));
}

TEST(TextHelpersTest, FindFiles)
{
    qmTempDir temp;
    temp.Write(wxS("b.JPG"), "x");
    temp.Write(wxS("a.png"), "x");
    temp.Write(wxS("notes.txt"), "x");
    temp.Write(wxS("noext"), "x");
    temp.Write(wxS("Pics/c.jpg"), "x");
    temp.Write(wxS("Skip/d.jpg"), "x");
    // A link back up must not make the search go round for ever.
    ASSERT_EQ(0, symlink(temp.Path().fn_str(), temp.File(wxS("Pics/loop")).fn_str()));

    wxArrayString flat;
    // Extensions match whatever their case, and the result is sorted: a.png comes first although
    // b.JPG was written first.
    EXPECT_TRUE(ebFindFilesInFolder(flat, temp.Path(), wxString(), wxS(";jpg;png;"), false));
    EXPECT_EQ(temp.File(wxS("a.png")) + wxS(",") + temp.File(wxS("b.JPG")), wxJoin(flat, ','));

    wxArrayString deep;
    // The third argument names a folder to leave out, so d.jpg is missing while c.jpg is found.
    EXPECT_TRUE(ebFindFilesInFolder(deep, temp.Path(), wxS("Skip"), wxS(";jpg;"), true));
    EXPECT_EQ(temp.File(wxS("b.JPG")) + wxS(",") + temp.File(wxS("Pics/c.jpg")), wxJoin(deep, ','));
}
} // namespace
