/*
 * Checks horizontal rules from their stored properties to their output as HTML and as pictures. A
 * rule is described by a special object whose properties a plain record reads and writes, and the
 * rule kind turns that object into markup, output flags, bookmarks or a bitmap. Most cases are
 * tables of property text with the expected result, laid over the kind's defaults by one helper.
 * The last test inserts a rule into a live control and reads the URL it leaves there.
 */
#include "richtext/objects/hrule.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

namespace {

// Starts from the kind's defaults and lets the given pairs replace or extend them, so
// "Height='3px'" still has a width of 100%.
wxRichTextSpecialObject RuleTestDescription(const wxString& pairs)
{
    wxRichTextHRuleObjectTemplate kind;
    wxRichTextSpecialObject obj(&kind);
    // The kind is a local that ends with this function, so the returned object must not keep a
    // pointer to it.
    obj.SetTemplate(nullptr);
    if (!pairs.empty())
        obj.ParseURL(wxS("object:") + pairs);
    return obj;
}

// Gives the pixel size of a decoded picture. Anything that is no picture or does not load yields
// wxDefaultSize, which matches no expected size, so the comparison fails without a crash.
wxSize RuleTestPictureSize(wxRichTextObject* obj)
{
    auto* picture = wxDynamicCast(obj, wxRichTextImage);
    wxImage image;
    if (!picture || !picture->GetImageBlock().Load(image))
        return wxDefaultSize;
    return image.GetSize();
}

} // namespace

TEST(HRuleRecord, ReadingAndWriting)
{
    wxRichTextHRuleInfo defaults;
    EXPECT_EQ(wxS("100%"), defaults.m_width);
    EXPECT_EQ(2, defaults.m_style);
    EXPECT_EQ(0, defaults.m_alignment);

    wxRichTextHRuleInfo bare{wxRichTextSpecialObject(wxS("object:Width='50%';type='hrule'"))};
    EXPECT_EQ(0, bare.m_style);  // an absent style reads solid
    EXPECT_EQ(0, bare.m_alignment);

    wxRichTextHRuleInfo info;
    info.m_height = wxS("2px");
    info.m_alignment = 1;
    info.m_style = 6;
    info.m_colour = wxS("336699");
    info.m_customCSS = wxString::FromUTF8("border:1px \"dashed\"; content:\"\xE2\x80\x94\"");
    info.m_class = wxS("rule");
    wxRichTextSpecialObject obj;
    // Set beforehand to show that writing replaces a value where it stands: "Class" stays first in
    // the list, and the other properties follow in the record's order.
    obj.SetPropertyString(wxS("Class"), wxS("old"));
    info.WriteToSpecialObject(obj);
    EXPECT_EQ(wxS("Class,Width,Height,BoxHeight,Alignment,Style,Colour,BackgroundColour,CustomCSS"),
              wxJoin(obj.GetProperties().GetPropertyNames(), ','));
    // Custom CSS is stored as the hexadecimal codes of its bytes, so its quotes and semicolons
    // cannot be mixed up with those of the object's own syntax.
    const wxString css = obj.GetPropertyString(wxS("CustomCSS"));
    EXPECT_TRUE(css.StartsWith(wxS("626F72646572")));  // "border"
    EXPECT_NE(wxNOT_FOUND, css.Find(wxS("5C3230313420")));  // the dash as the CSS escape "\2014 "

    wxRichTextHRuleInfo reread(obj);
    EXPECT_EQ(wxS("border:1px \"dashed\"; content:\"\\2014 \""), reread.m_customCSS);
    // Reading keeps the dash as its CSS escape and does not restore the character. The original
    // text is therefore put back before the two records are compared as a whole.
    reread.m_customCSS = info.m_customCSS;
    EXPECT_TRUE(reread.IsSameAs(info));
    reread.m_class = wxS("other");
    EXPECT_FALSE(reread.IsSameAs(info));

    // A "CustomCSS" that is no hexadecimal text reads as none.
    EXPECT_TRUE(wxRichTextDecodeCustomCSS(wxS("41G2")).empty());
    // An odd last digit is dropped: 41 and 62 give "Ab" and the 3 is ignored.
    EXPECT_EQ(wxS("Ab"), wxRichTextDecodeCustomCSS(wxS("41623")));
}

// With flag 1 the rule is written with CSS, without it with the older align, noshade and width
// attributes. Flags 5, which add 4, leave out the id made from the bookmark.
TEST(HRuleKind, HtmlOfTheTable)
{
    // A centred percentage width becomes a left margin of half the rest, (100 - 50) / 2 = 25%. A
    // width of 5cm allows no such sum and uses text-align instead. Custom CSS replaces the whole
    // generated style, alignment included. The attribute form writes percentage widths but drops
    // 5cm.
    const struct
    {
        const wchar_t* pairs;
        int flags;
        const wchar_t* html;
    } cases[] = {
        {L"", 1, L"<hr style=\"text-align:left;margin-left:0; width:100%;\"/>\n"},
        {L"Width='50%';Alignment='1'", 1, L"<hr style=\"margin-left:25%; width:50%;\"/>\n"},
        {L"Width='5cm';Alignment='1'", 1, L"<hr style=\"text-align:center; width:5cm;\"/>\n"},
        {L"Alignment='2';Width='';Height='4px';Style='3'", 1, L"<hr style=\"text-align:right;margin-right:0; border-width:0;\"/>\n"},
        {L"Height='3px'", 1, L"<hr style=\"text-align:left;margin-left:0; width:100%; border-width:3px 0 0 0;\"/>\n"},
        {L"Height='3px';BoxHeight='9px';Style='4';Colour='abc123';BackgroundColour='#000000';Class='r'", 1,
         L"<hr class=\"r\" style=\"text-align:left;margin-left:0; width:100%; height:9px; border-color:#abc123;"
         L" background-color:#000000; border-width:3px; border-style:dotted;\"/>\n"},
        {L"URL='doc.html;bookmark:end'", 1, L"<hr id=\"end\" style=\"text-align:left;margin-left:0; width:100%;\"/>\n"},
        {L"URL='doc.html;bookmark:end'", 5, L"<hr style=\"text-align:left;margin-left:0; width:100%;\"/>\n"},
        {L"Alignment='1';CustomCSS='20636F6C6F723A7265643B20'", 1, L"<hr style=\"color:red;\"/>\n"},
        // Document texts cannot leave their attribute.
        {L"Class='a\" onclick=\"x';CustomCSS='22'", 1, L"<hr class=\"a&quot; onclick=&quot;x\" style=\"&quot;\"/>\n"},
        {L"", 0, L"<hr align=left noshade=\"noshade\" width=100%>\n"},
        {L"Alignment='1';Width='5cm';Style='1'", 0, L"<hr align=center>\n"},
        {L"Alignment='2';Style='3';Width='40%'", 0, L"<hr align=right width=40%>\n"},
    };
    wxRichTextHRuleObjectTemplate kind;
    for (const auto& c : cases)
    {
        wxRichTextSpecialObject obj = RuleTestDescription(c.pairs);
        EXPECT_EQ(wxString(c.html), kind.GetHTMLStart(obj, nullptr, c.flags, nullptr, nullptr)) << wxString(c.pairs);
        // A rule has no content, so the start text is the complete element and the end text stays
        // empty.
        EXPECT_EQ(wxString(), kind.GetHTMLEnd(obj, nullptr, c.flags));
    }
}

TEST(HRuleKind, DefaultsFlagsAndBookmarks)
{
    wxRichTextHRuleObjectTemplate kind;
    EXPECT_EQ(wxS("hrule"), kind.GetName());
    EXPECT_EQ(wxS("Horizontal rule"), kind.GetCaption());
    EXPECT_EQ(wxS("Width,Height,Alignment,Style,BoxHeight,Colour,BackgroundColour,CustomCSS"),
              wxJoin(kind.GetDefaultProperties().GetPropertyNames(), ','));
    EXPECT_EQ(wxSize(400, 16), kind.GetIcon().GetSize());

    wxRichTextParagraph para;
    auto* rule = new wxRichTextImage(wxImage(2, 2), &para);
    para.AppendChild(rule);
    // An empty run behind the rule, which does not prevent the value 25 + 128 in the two checks
    // below.
    para.AppendChild(new wxRichTextPlainText(wxString(), &para));
    wxRichTextSpecialObject obj = RuleTestDescription(wxS("URL='bookmark:top'"));
    EXPECT_EQ(9 + 512, kind.GetOutputFlags(obj, nullptr, 0));
    EXPECT_EQ(25 + 128, kind.GetOutputFlags(obj, rule, 1));
    EXPECT_EQ(25 + 128, kind.GetOutputFlags(obj, rule, 4));
    // With real text behind the rule and 2 as the last argument, the result is the same as without
    // any object: 16 and 128 are gone and 512 is back.
    para.AppendChild(new wxRichTextPlainText(wxS("after"), &para));
    EXPECT_EQ(9 + 512, kind.GetOutputFlags(obj, rule, 2));

    wxArrayString bookmarks;
    EXPECT_TRUE(kind.GetBookmarks(obj, bookmarks));
    EXPECT_EQ(wxS("top"), wxJoin(bookmarks, ','));
    wxRichTextSpecialObject plain = RuleTestDescription(wxS("URL='doc.html'"));
    EXPECT_FALSE(kind.GetBookmarks(plain, bookmarks));
}

TEST(HRuleKind, RulePictures)
{
    // Sizes follow from 50 pixels to the centimetre, so 2cm is 100 and 1mm is 5. Percentages refer
    // to 600 pixels, so 50% is 300. Inches are not converted here and fall back to 400 by 2. In
    // the last row 1000cm would be 50000 pixels and is cut to 4000 by 400.
    const struct
    {
        const wchar_t* pairs;
        wxSize size;
    } cases[] = {
        {L"Width='200px';Height='4px'", wxSize(200, 4)}, {L"Width='2cm';Height='1mm'", wxSize(100, 5)},
        {L"Width='10mm';Height='1cm'", wxSize(50, 50)},  {L"Width='50%'", wxSize(300, 2)},
        {L"Width='3in';Height='1in'", wxSize(400, 2)},
        // A document cannot ask for a huge bitmap.
        {L"Width='1000cm';Height='1000cm'", wxSize(4000, 400)},
    };
    wxRichTextHRuleObjectTemplate kind;
    for (const auto& c : cases)
    {
        wxRichTextParagraph para;
        auto* rule = new wxRichTextImage(wxImage(2, 2), &para);
        para.AppendChild(rule);
        wxRichTextSpecialObject obj = RuleTestDescription(c.pairs);
        // With 1 as the last argument no picture is made, and the count of two children below
        // shows that this call added nothing either.
        EXPECT_FALSE(kind.MakeRulePicture(obj, rule, 1));
        ASSERT_TRUE(kind.MakeRulePicture(obj, rule, 4));
        ASSERT_EQ(2u, para.GetChildCount()) << wxString(c.pairs);
        EXPECT_EQ(c.size, RuleTestPictureSize(para.GetChild(0))) << wxString(c.pairs);
        // The drawn picture goes in front of the rule, and the rule object itself stays in the
        // paragraph.
        EXPECT_EQ(rule, para.GetChild(1));
    }

    // Other content in the paragraph: a line break comes first; the colour fills the picture.
    wxRichTextParagraph para;
    para.AppendChild(new wxRichTextPlainText(wxS("text"), &para));
    auto* rule = new wxRichTextImage(wxImage(2, 2), &para);
    para.AppendChild(rule);
    wxRichTextSpecialObject obj = RuleTestDescription(wxS("Colour='FF0000';Width='10px'"));
    ASSERT_TRUE(kind.MakeRulePicture(obj, rule, 4));
    // Text, line break, drawn picture and the rule itself. Character 29 is the one wxRichTextCtrl
    // uses for a line break inside a paragraph.
    ASSERT_EQ(4u, para.GetChildCount());
    EXPECT_EQ(wxString(wxChar(29)), wxDynamicCast(para.GetChild(1), wxRichTextPlainText)->GetText());
    wxImage image;
    ASSERT_TRUE(wxDynamicCast(para.GetChild(2), wxRichTextImage)->GetImageBlock().Load(image));
    // The picture is 10 by 2 pixels, so this point lies in the middle of its lower row.
    EXPECT_EQ(255, image.GetRed(5, 1));
    EXPECT_EQ(0, image.GetGreen(5, 1));
}

TEST(HRuleKind, InsertingARuleAtTheCaret)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("rule"));
    auto* ctrl = new wxRichTextCtrl(frame, wxID_ANY);
    ctrl->SetValue(wxS("ab"));
    ctrl->SetInsertionPoint(1);
    wxRichTextHRuleInfo info;
    info.m_width = wxS("50%");
    // Without a registry the rule kind cannot be looked up, and the insertion reports failure.
    EXPECT_FALSE(wxRichTextHRuleObjectTemplate::InsertRule(nullptr, ctrl, info));

    wxRichTextSpecialObjectTemplates registry;
    registry.AddTemplate(new wxRichTextHRuleObjectTemplate);
    EXPECT_TRUE(wxRichTextHRuleObjectTemplate::InsertRule(&registry, ctrl, info));
    wxRichTextObject* rule = ctrl->GetBuffer().GetLeafObjectAtPosition(1);
    ASSERT_TRUE(IsSpecialObjectOfType(rule, wxS("hrule")));
    // The order shows how the object is made: first the kind's defaults in their own order, filled
    // with the record's values, then "Class", which the defaults lack, and the type at the end.
    EXPECT_EQ(wxS("object:Width='50%';Height='';Alignment='0';Style='2';BoxHeight='';Colour='';BackgroundColour='';"
                  "CustomCSS='';Class='';type='hrule'"),
              rule->GetAttributes().GetURL());
    frame->Destroy();
}
