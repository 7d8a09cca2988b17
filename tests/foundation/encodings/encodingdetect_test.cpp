/*
 * Pins down what the encoding helpers answer for fixture files, for small files written on the
 * spot and for plain strings. Three questions are kept apart: which encoding a file declares,
 * which one its whole content suggests, and whether it is UTF-8. The answers can differ for the
 * same file. Files that are missing or declare nothing give an empty string or false. The later
 * tests cover the list of encoding names, its sorting, rich text XML and the repair of wrongly
 * decoded text.
 */
#include <gtest/gtest.h>

#include "foundation/encodings/encodingdetect.h"
#include "support/tempdir.h"

namespace {
wxString Fixture(const char* name)
{
    return qmTestDataDir() + "/encodings/" + name;
}
} // namespace

TEST(EncodingDetect, DeclaredEncodingOfFixtures)
{
    EXPECT_EQ(wxDetectFileEncoding(Fixture("declared-utf8.xml")), "UTF-8");
    EXPECT_EQ(wxDetectFileEncoding(Fixture("declared-latin1.htm")), "ISO-8859-1");
    // Only the UTF-16 reading finds the declaration; big-endian is not read.
    EXPECT_EQ(wxDetectFileEncoding(Fixture("declared-utf16le.xml")), "UTF-16");
    EXPECT_EQ(wxDetectFileEncoding(Fixture("declared-utf16be.xml")), "");

    EXPECT_EQ(wxGetDoctypeDeclaration(Fixture("declared-utf8.xml")), "<!DOCTYPE note SYSTEM \"note.dtd\">");
    EXPECT_EQ(wxGetDoctypeDeclaration(Fixture("declared-utf16le.xml")), "<!DOCTYPE book>");
    EXPECT_EQ(wxGetDoctypeDeclaration(Fixture("declared-latin1.htm")), "");

    EXPECT_EQ(GetHtmlFileCharset(Fixture("declared-latin1.htm")), "ISO-8859-1");
}

TEST(EncodingDetect, WholeFileEncodingOfFixtures)
{
    EXPECT_EQ(wxDetectTextFileEncoding(Fixture("declared-utf8.xml")), "UTF-8");
    // The same file declares ISO-8859-1 in the test above, so this answer is not the declared
    // name, and the two functions cannot stand in for each other.
    EXPECT_EQ(wxDetectTextFileEncoding(Fixture("declared-latin1.htm")), "ISO8859-2");
    EXPECT_EQ(wxDetectTextFileEncoding(Fixture("declared-utf16le.xml")), "UTF-16");
    EXPECT_TRUE(wxIsUtf8TextFile(Fixture("declared-utf8.xml")));
    EXPECT_FALSE(wxIsUtf8TextFile(Fixture("declared-latin1.htm")));
    EXPECT_FALSE(wxHasUtf8Bom(Fixture("declared-utf8.xml")));
}

TEST(EncodingDetect, DeclarationEdgeCases)
{
    qmTempDir dir;
    // The rules behind the rows: an encoding= later in the text wins over a charset= before it; a
    // value that begins with a semicolon is empty; a charset value runs on to the quote, so the >
    // stays in "koi8-r>"; and the keyword is matched in lower case.
    const struct
    {
        const char* content;
        const char* encoding;
    } cases[] = {
        {"<meta charset=latin2><?xml encoding='win-1250'?>", "win-1250"},
        {"<?xml version=\"1.0\" encoding= ;x?>", ""},
        {"<meta content=\"text/html; charset=koi8-r>\">", "koi8-r>"},
        {"<?xml ENCODING=\"UTF-8\"?>", ""},
        {"", ""},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const wxString path = dir.Write(wxString::Format("f%d.xml", n++), c.content);
        EXPECT_EQ(wxDetectFileEncoding(path), c.encoding) << c.content;
    }
    // A declaration after the first 1000 bytes is not seen.
    const wxString late = dir.Write("late.xml", std::string(1000, ' ') + "encoding=\"UTF-8\"");
    EXPECT_EQ(wxDetectFileEncoding(late), "");

    const wxString missing = dir.File("missing.xml");
    EXPECT_EQ(wxDetectFileEncoding(missing), "");
    EXPECT_EQ(wxGetDoctypeDeclaration(missing), "");
    EXPECT_FALSE(wxHasUtf8Bom(missing));
    EXPECT_EQ(GetHtmlFileCharset(missing), "");

    const wxString bom = dir.Write("bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_TRUE(wxHasUtf8Bom(bom));
    EXPECT_TRUE(wxIsUtf8TextFile(bom));
    // A quote directly after charset= yields no name here, unlike the unquoted value in the
    // fixture.
    EXPECT_EQ(GetHtmlFileCharset(dir.Write("q.htm", "charset=\"utf-8\"")), "");
    // A declaration cut off by the end of the file gets its closing > added.
    EXPECT_EQ(wxGetDoctypeDeclaration(dir.Write("open.htm", "<!DOCTYPE html")), "<!DOCTYPE html>");
}

TEST(EncodingDetect, EncodingChoicesAreWritable)
{
    wxArrayString choices;
    choices.Add("existing");
    EXPECT_TRUE(GetEncodingChoices(choices));
    ASSERT_GT(choices.size(), 30u);
    EXPECT_EQ(choices[0], "existing");
    EXPECT_EQ(choices[1], "utf-8");
    EXPECT_EQ(choices.Index("koi8-r-u"), wxNOT_FOUND);
    EXPECT_NE(choices.Index("koi8-r"), wxNOT_FOUND);
    EXPECT_NE(choices.Index("windows-1252"), wxNOT_FOUND);
    EXPECT_EQ(choices.Index("iso-8859-12"), wxNOT_FOUND);
}

TEST(EncodingDetect, SortAndRemoveDuplicates)
{
    wxArrayString list;
    // Comparison is by case: "A" and "a" both stay, capital first, and just the second "b" goes,
    // so four items become three. The second call finds nothing left to change and returns false.
    list.Add("b");
    list.Add("a");
    list.Add("b");
    list.Add("A");
    EXPECT_TRUE(SortAndRemoveDuplicates(list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "A");
    EXPECT_EQ(list[1], "a");
    EXPECT_EQ(list[2], "b");
    EXPECT_FALSE(SortAndRemoveDuplicates(list));
    wxArrayString empty;
    EXPECT_FALSE(SortAndRemoveDuplicates(empty));
}

TEST(EncodingDetect, RichTextXml)
{
    EXPECT_FALSE(IsXmlString(""));
    // The declaration must be the very first character; a space or a byte order mark before it is
    // enough to fail.
    EXPECT_FALSE(IsXmlString(" <?xml"));
    EXPECT_FALSE(IsXmlString(wxString(wxUniChar(0xFEFF)) + "<?xml"));
    EXPECT_TRUE(IsXmlString("<?xml version=\"1.0\"?>"));

    EXPECT_EQ(RichTextXmlToPlainText("plain words"), "plain words");
    // Text that starts like XML but does not parse gives an empty string, not its raw markup.
    EXPECT_EQ(RichTextXmlToPlainText("<?xml version=\"1.0\"?><broken"), "");
    const wxString xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
        "  <paragraphlayout textcolor=\"#000000\">\n"
        "    <paragraph><text>First line</text></paragraph>\n"
        "    <paragraph><text>Second</text></paragraph>\n"
        "  </paragraphlayout>\n"
        "</richtext>\n";
    // Paragraphs are joined by one line break with none at the end, and the indentation between
    // the elements is left out.
    EXPECT_EQ(RichTextXmlToPlainText(xml), "First line\nSecond");
}

TEST(EncodingDetect, RedecodeAsUtf8)
{
    // From8BitData turns each byte into one character, so the two bytes of é stand as two
    // characters. Redecoding takes these five characters back to four.
    const wxString mangled = wxString::From8BitData("caf\xC3\xA9");
    EXPECT_EQ(wxRedecodeAsUtf8(mangled), wxString::FromUTF8("café"));
    // Not UTF-8 bytes, or already wide: unchanged.
    EXPECT_EQ(wxRedecodeAsUtf8(wxString::From8BitData("caf\xE9")), wxString::From8BitData("caf\xE9"));
    EXPECT_EQ(wxRedecodeAsUtf8(wxString::FromUTF8("Жук")), wxString::FromUTF8("Жук"));
    EXPECT_EQ(wxRedecodeAsUtf8(""), "");
}
