/*
 * Checks how rich text is stored in an object's properties as XML spelled out in hexadecimal
 * digits. One path fills an info object from a buffer, writes it to properties, passes it through
 * a URL and reads it back. The other feeds digits encoded by hand to SetContentFromXml and reads
 * the text through a fresh buffer. The content version decides how the digits are grouped, so it
 * is set before the digits are handed over.
 */
#include "richtext/objects/bufferobjectinfo.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>

namespace {

// The buffer is gone when this returns, so the tests rely on the info object holding content of
// its own.
void ContentTestFill(wxRichTextBufferObjectInfo& info, const wxString& text)
{
    wxRichTextBuffer buffer;
    buffer.AddParagraph(text);
    info.SetContentCopy(&buffer);
}

wxString ContentTestText(const wxRichTextBufferObjectInfo& info)
{
    wxRichTextBuffer buffer;
    info.GetContentCopy(&buffer);
    return buffer.GetText();
}

// The encoded form of a text: two digits per character (version 0) or four per UTF-16 unit (version 1).
wxString ContentTestEncode(const wxString& xml, int version)
{
    wxString hex;
    if (version < 1)
    {
        // The format gives at least two digits, not at most two, so this branch suits only
        // characters up to 0xFF. A "<" becomes "3c".
        for (wxUniChar c : xml)
            hex << wxString::Format(wxS("%02x"), static_cast<unsigned>(c.GetValue()));
        return hex;
    }
    // Big-endian order puts the high byte first, so the digits read as the unit's value: "<" is 00
    // 3C and gives "003C". The buffer's stored length is used because the zero bytes would end a C
    // string early.
    const wxCharBuffer units = xml.mb_str(wxMBConvUTF16BE());
    for (size_t i = 0; i < units.length(); ++i)
        hex << wxString::Format(wxS("%02X"), static_cast<unsigned char>(units[i]));
    return hex;
}

} // namespace

TEST(BufferObjectContent, RoundTripKeepsCharactersAboveTheBasicPlane)
{
    const wxString text = wxString::FromUTF8("Note \xF0\x9F\x93\x9D with \xC3\xA9");
    wxRichTextBufferObjectInfo info;
    ContentTestFill(info, text);

    wxRichTextSpecialObject obj;
    info.WriteContentProperties(obj);
    // Writing stores version 1 without raising the version held by info itself, which is why the
    // comparison further down needs SetContentVersion(1) to succeed.
    EXPECT_EQ(wxS("1"), obj.GetPropertyString(wxS("Version")));
    const wxString encoded = obj.GetPropertyString(wxS("Content"));
    EXPECT_TRUE(encoded.StartsWith(wxS("003C003F0078006D006C")));  // "<?xml"
    // A character above the basic plane takes two units and so eight digits, which still keeps the
    // length a multiple of four.
    EXPECT_EQ(0u, encoded.length() % 4);

    // Through the URL and back.
    wxRichTextSpecialObject reread(obj.MakeURL());
    wxRichTextBufferObjectInfo copy(reread);
    EXPECT_EQ(1, copy.GetContentVersion());
    EXPECT_EQ(text, ContentTestText(copy));
    EXPECT_FALSE(copy.IsSameAs(info));  // the versions differ
    info.SetContentVersion(1);
    EXPECT_TRUE(copy.IsSameAs(info));
}

TEST(BufferObjectContent, SurrogatePairsInStoredContentAreJoined)
{
    // The XML handler here writes characters outside ASCII as references; content stored elsewhere holds
    // them as they are, in UTF-16 units.
    const wxString xml = wxString::FromUTF8(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"
        "<paragraphlayout><paragraph><text>A\xF0\x9F\x93\x9D\xC3\xA9</text></paragraph></paragraphlayout>"
        "</richtext>");
    const wxString encoded = ContentTestEncode(xml, 1);
    // Checks the test's own input: D83D DCDD is the surrogate pair of U+1F4DD and 00E9 is the
    // accented letter, so the raw characters are present and not references.
    ASSERT_NE(wxNOT_FOUND, encoded.Find(wxS("D83DDCDD00E9")));
    wxRichTextBufferObjectInfo info;
    info.SetContentVersion(1);
    EXPECT_TRUE(info.SetContentFromXml(encoded));
    EXPECT_EQ(wxString::FromUTF8("A\xF0\x9F\x93\x9D\xC3\xA9"), ContentTestText(info));
}

TEST(BufferObjectContent, DecodesByVersionInEitherCaseIgnoringLeftoverDigits)
{
    wxRichTextBufferObjectInfo source;
    ContentTestFill(source, wxS("Plain note"));
    wxRichTextBuffer buffer;
    source.GetContentCopy(&buffer);
    const wxString xml = wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"
                             "<paragraphlayout><paragraph><text>Old form</text></paragraph></paragraphlayout>"
                             "</richtext>");

    wxRichTextBufferObjectInfo info;
    info.SetContentVersion(0);
    // The extra "3" is half of a two-digit character and is dropped without failing the call. The
    // digits here are lower case already.
    EXPECT_TRUE(info.SetContentFromXml(ContentTestEncode(xml, 0) + wxS("3")));
    EXPECT_EQ(wxS("Old form"), ContentTestText(info));

    wxRichTextBufferObjectInfo quads;
    quads.SetContentVersion(1);
    // Three leftover digits are one short of a unit and are dropped too. Lower() is needed because
    // the version 1 encoder writes capitals.
    EXPECT_TRUE(quads.SetContentFromXml(ContentTestEncode(xml, 1).Lower() + wxS("003")));
    EXPECT_EQ(wxS("Old form"), ContentTestText(quads));
}

TEST(BufferObjectContent, HostileContentIsRefusedWithoutChangingTheText)
{
    wxRichTextBufferObjectInfo info;
    ContentTestFill(info, wxS("Kept"));
    info.SetContentVersion(1);

    // Empty input, a letter past F, a space between groups and a digit outside ASCII each make the
    // whole value fail, even when valid digits come first.
    EXPECT_FALSE(info.SetContentFromXml(wxString()));
    EXPECT_FALSE(info.SetContentFromXml(wxS("003C003G")));
    EXPECT_FALSE(info.SetContentFromXml(wxS("003C 003F")));
    EXPECT_FALSE(info.SetContentFromXml(wxString::FromUTF8("003C\xEF\xBC\x91")));  // a full-width digit
    EXPECT_EQ(wxS("Kept"), ContentTestText(info));

    // Hexadecimal that is no loadable XML (here a lone surrogate and then plain text) leaves it too.
    EXPECT_TRUE(info.SetContentFromXml(wxS("D800")));
    // True means only that the digits were accepted, not that the XML loaded, so a caller can't
    // take it as proof that the text was replaced.
    EXPECT_TRUE(info.SetContentFromXml(ContentTestEncode(wxS("<?xml"), 1) + wxS("DDDD003E")));
    EXPECT_TRUE(info.SetContentFromXml(ContentTestEncode(wxS("not xml"), 1)));
    EXPECT_EQ(wxS("Kept"), ContentTestText(info));

    // Read from properties, a refused value leaves the content empty.
    wxRichTextSpecialObject obj(wxS("object:Content='zz';Version='1';type='footnote'"));
    // Unlike the direct calls above, reading from properties doesn't fall back on the earlier
    // text: "Kept" is lost.
    info.ReadContentProperties(obj);
    EXPECT_EQ(wxString(), ContentTestText(info));
}
