/*
 * Checks how a link target string is split into address, bookmark, epub type, link style and
 * character style, and how it is put together again. A table runs each target through Parse, the
 * getters and MakeTarget; further tests cover reuse of one info object, the bookmark helpers and
 * writing a target to text objects. Parts are separated by semicolons, and keyed ones have the
 * form key:value. A target may sit directly in an object's URL attribute or inside the URL
 * property of an object description, and the helpers handle both.
 */
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

// One target with the result of Parse, the parts expected from it and the string composed from
// those parts, which can differ from the target.
struct LinkCase
{
    const wchar_t* target;
    bool result;
    const wchar_t* address;
    const wchar_t* bookmark;
    const wchar_t* epubType;
    const wchar_t* linkStyle;
    const wchar_t* charStyle;
    const wchar_t* remade;
};

// Parse returns true when an address or a bookmark was found. In the row starting with
// "charstyle:Em", the unkeyed pieces a and b are joined again as the address "a;b", and composing
// then gives address, bookmark, epub type, link style and character style in that order.
const LinkCase LinkTestCases[] = {
    {L"", false, L"", L"", L"", L"", L"", L""},
    {L"http://example.com/a", true, L"http://example.com/a", L"", L"", L"", L"", L"http://example.com/a"},
    {L"bookmark:scene4", true, L"", L"scene4", L"", L"", L"", L"bookmark:scene4"},
    {L"chapter2.html;bookmark:scene4;linkstyle:Aside", true, L"chapter2.html", L"scene4", L"", L"Aside", L"",
     L"chapter2.html;bookmark:scene4;linkstyle:Aside"},
    // Keyed parts come out in the fixed order; empty pieces are dropped.
    {L"charstyle:Em;;a;b;;epubtype:noteref;bookmark:x;", true, L"a;b", L"x", L"noteref", L"", L"Em",
     L"a;b;bookmark:x;epubtype:noteref;charstyle:Em"},
    // Only keyed parts without a bookmark: filled, but false.
    {L"epubtype:footnote;linkstyle:L;charstyle:C", false, L"", L"", L"footnote", L"L", L"C",
     L"epubtype:footnote;linkstyle:L;charstyle:C"},
    // A key inside a piece makes it that key's part; the value starts after the piece's first colon.
    {L"http://x/bookmark:y", true, L"", L"//x/bookmark:y", L"", L"", L"", L"bookmark://x/bookmark:y"},
    // A later part of the same key wins.
    {L"bookmark:a;bookmark:b", true, L"", L"b", L"", L"", L"", L"bookmark:b"},
};

} // namespace

TEST(LinkTargets, ParseAndComposeTheTable)
{
    for (const LinkCase& c : LinkTestCases)
    {
        SCOPED_TRACE(wxString(c.target).utf8_string());
        wxRichTextLinkInfo info;
        EXPECT_EQ(c.result, info.Parse(c.target));
        // GetTarget returns the text as it was given, including empty pieces and the original
        // order; MakeTarget builds from the parts.
        EXPECT_EQ(wxString(c.target), info.GetTarget());
        EXPECT_EQ(wxString(c.address), info.GetAddress());
        EXPECT_EQ(wxString(c.bookmark), info.GetBookmark());
        EXPECT_EQ(wxString(c.epubType), info.GetEpubType());
        EXPECT_EQ(wxString(c.linkStyle), info.GetLinkStyle());
        EXPECT_EQ(wxString(c.charStyle), info.GetCharStyle());
        EXPECT_EQ(wxString(c.remade), info.MakeTarget());
        EXPECT_EQ(info.MakeTarget(), info.MakeLinkText());
    }
}

TEST(LinkTargets, ParsingStartsAfresh)
{
    wxRichTextLinkInfo info(wxS("a;bookmark:b;charstyle:c"));
    // Parts of the earlier target must not survive a second Parse, even when that one returns
    // false. The epub type is still taken over, as the composed string below shows.
    EXPECT_FALSE(info.Parse(wxS("epubtype:e")));
    EXPECT_FALSE(info.HasAddress());
    EXPECT_FALSE(info.HasBookmark());
    EXPECT_FALSE(info.HasCharStyle());
    info.SetAddress(wxS("x.html"));
    info.SetCharStyle(wxS("Link"));
    EXPECT_EQ(wxS("x.html;epubtype:e;charstyle:Link"), info.MakeTarget());
    // Made before Clear, so the copy must hold its own values.
    wxRichTextLinkInfo copy(info);
    info.Clear();
    EXPECT_EQ(wxString(), info.MakeTarget());
    EXPECT_EQ(wxS("x.html"), copy.GetAddress());
}

TEST(LinkTargets, Bookmarks)
{
    // Unlike Parse, this helper does not stop at the next semicolon: what follows "bookmark:" is
    // returned whole. Text without the key comes back unchanged.
    EXPECT_EQ(wxS("scene4;linkstyle:A"), wxRichTextLinkInfo::GetBookmarkFromTarget(wxS("x;bookmark:scene4;linkstyle:A")));
    EXPECT_EQ(wxS("plain"), wxRichTextLinkInfo::GetBookmarkFromTarget(wxS("plain")));
    wxRichTextLinkInfo info;
    // SetBookmark accepts a whole target and keeps the part after the key, so
    // "doc.html;bookmark:b1" stores "b1".
    info.SetBookmark(wxS("doc.html;bookmark:b1"));
    EXPECT_EQ(wxS("b1"), info.GetBookmark());

    EXPECT_TRUE(IsBookmarkLink(wxS("bookmark:x")));
    EXPECT_TRUE(IsBookmarkLink(wxS("a.html;bookmark:x")));
    EXPECT_FALSE(IsBookmarkLink(wxS("a.html")));

    wxRichTextParagraph para;
    // The paragraph owns the run once it is appended and deletes it with itself.
    auto* run = new wxRichTextPlainText(wxS("link"), &para);
    para.AppendChild(run);
    EXPECT_FALSE(HasBookmarkLink(run));
    EXPECT_EQ(wxString(), GetObjectBookmark(run));
    wxRichTextAttr attr;
    // The link is nested in an object description here, so the helpers must take out the URL
    // property before they look for the bookmark.
    attr.SetURL(wxS("object:URL='a.html;bookmark:b2';type='hrule'"));
    run->SetAttributes(attr);
    EXPECT_TRUE(HasBookmarkLink(run));
    EXPECT_EQ(wxS("b2"), GetObjectBookmark(run));
    EXPECT_EQ(wxS("b2"), wxRichTextLinkInfo::GetLinkBookmark(run));
}

TEST(LinkTargets, ApplyingToObjectsKeepsEmbeddedProperties)
{
    wxRichTextParagraph para;
    auto* plain = new wxRichTextPlainText(wxS("a"), &para);
    auto* object = new wxRichTextPlainText(wxS("b"), &para);
    para.AppendChild(plain);
    para.AppendChild(object);
    wxRichTextAttr attr;
    // The URL property sits between two others, to show that replacing it leaves its neighbours
    // and their order as they are. The plain run has no description, so its whole URL attribute
    // becomes the target.
    attr.SetURL(wxS("object:Width='5';URL='old';type='hrule'"));
    object->SetAttributes(attr);

    wxRichTextLinkInfo info(wxS("new.html;bookmark:b"));
    EXPECT_TRUE(info.ApplyToObject(plain));
    EXPECT_TRUE(info.ApplyToObject(object));
    EXPECT_EQ(wxS("new.html;bookmark:b"), plain->GetAttributes().GetURL());
    EXPECT_TRUE(plain->GetAttributes().HasURL());
    EXPECT_EQ(wxS("object:Width='5';URL='new.html;bookmark:b';type='hrule'"), object->GetAttributes().GetURL());
}
