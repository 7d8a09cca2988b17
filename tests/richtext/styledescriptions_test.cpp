/*
 * Checks how rich-text attributes are turned into lines of readable text: which attributes give a
 * line, how its value is worded and in what order the lines appear. Each table entry sets some
 * attributes on a fresh object; two small wrappers run the describing function and join its lines
 * into one string, so a single comparison covers wording, number and order. Style names are tested
 * apart from the tables, because they appear only when the caller asks for them.
 */
#include "richtext/styledescriptions.h"

#include "foundation/text/stringlists.h"

#include <wx/richtext/richtextbuffer.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One table entry: the callback fills a fresh attribute object and expected holds the joined
// result, empty where no line may appear.
struct DescriptionCase
{
    const char* what;
    std::function<void(wxRichTextAttr&)> set;
    const char* expected; // lines joined with " | "
};

// Joining the lines makes a missing, extra or misplaced line show up in one string comparison.
wxString CharacterLines(const wxRichTextAttr& attr, bool withName)
{
    wxArrayString lines;
    DescribeCharacterAttributes(attr, lines, withName);
    return wxJoinStrings(lines, " | ");
}

// The two switches are passed on separately because the paragraph style line and the list style
// line can be asked for independently.
wxString ParagraphLines(const wxRichTextAttr& attr, bool withName, bool withList)
{
    wxArrayString lines;
    DescribeParagraphAttributes(attr, lines, withName, withList);
    return wxJoinStrings(lines, " | ");
}

TEST(StyleDescriptions, CharacterLinesInOrder)
{
    // The output order is fixed and does not follow the order of the setters: the first case sets
    // the weight before the size, yet 12pt comes before Bold.
    const DescriptionCase cases[] = {
        {"size and bold", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_BOLD); a.SetFontSize(12); },
         "12pt | Bold"},
        {"face, style and underline flag alone",
         [](wxRichTextAttr& a) {
             a.SetFontFaceName("Liberation Serif");
             a.SetFontStyle(wxFONTSTYLE_SLANT);
             // Setting the value to false still makes the attribute present, and the line depends
             // on that presence.
             a.SetFontUnderlined(false);
         },
         "Font: Liberation Serif | Slant | Underlined"},
        {"upright and light", [](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_NORMAL); a.SetFontWeight(wxFONTWEIGHT_LIGHT); },
         "Normal style | Light"},
        {"colours in HTML notation",
         [](wxRichTextAttr& a) { a.SetTextColour(wxColour(255, 0, 16)); a.SetBackgroundColour(*wxWHITE); },
         "Text colour: #FF0010 | Background colour: #FFFFFF"},
        {"invalid colour", [](wxRichTextAttr& a) { a.SetTextColour(wxNullColour); }, ""},
        {"effects in order",
         [](wxRichTextAttr& a) {
             a.SetTextEffects(wxTEXT_ATTR_EFFECT_SUBSCRIPT | wxTEXT_ATTR_EFFECT_CAPITALS);
             // Effects need both calls: the first gives the values, this one the mask of the
             // effects that are specified at all. Subscript is named first in both, but Capitals
             // is printed first.
             a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUBSCRIPT | wxTEXT_ATTR_EFFECT_CAPITALS);
             a.SetFlags(a.GetFlags() | wxTEXT_ATTR_EFFECTS);
         },
         "Capitals | Subscript"},
        {"no flags", [](wxRichTextAttr&) {}, ""},
    };
    for (const auto& c : cases)
    {
        wxRichTextAttr attr;
        c.set(attr);
        EXPECT_EQ(CharacterLines(attr, false), c.expected) << c.what;
    }

    wxRichTextAttr named;
    named.SetFontSize(10);
    // The name gives a line only when asked for, and then it stands in front of the size although
    // it was set after it.
    named.SetCharacterStyleName("Emphasis");
    EXPECT_EQ(CharacterLines(named, true), "Character style: Emphasis | 10pt");
    EXPECT_EQ(CharacterLines(named, false), "10pt");
}

TEST(StyleDescriptions, ParagraphLinesInOrder)
{
    // Line spacing is counted in tenths of a line, so 12 prints as 120%, while 10, 15 and 20 have
    // words of their own. Outline levels count from zero and print one higher, so 0 becomes Level
    // 1. A default alignment prints nothing.
    const DescriptionCase cases[] = {
        {"default alignment", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_DEFAULT); }, ""},
        {"centred", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); }, "Centred"},
        {"indents and spacing",
         [](wxRichTextAttr& a) {
             // Both left values share one line, whereas the right indent and each spacing get
             // their own.
             a.SetLeftIndent(100, 50);
             a.SetRightIndent(20);
             a.SetParagraphSpacingBefore(30);
             a.SetParagraphSpacingAfter(40);
         },
         "Left indent: 100, Left subindent: 50 | Right indent: 20 | Space before: 30 | Space after: 40"},
        {"line spacing 12", [](wxRichTextAttr& a) { a.SetLineSpacing(12); }, "Line spacing: 120%"},
        {"line spacing 10", [](wxRichTextAttr& a) { a.SetLineSpacing(10); }, "Line spacing: Normal"},
        {"line spacing 15", [](wxRichTextAttr& a) { a.SetLineSpacing(15); }, "Line spacing: Half"},
        {"line spacing 20", [](wxRichTextAttr& a) { a.SetLineSpacing(20); }, "Line spacing: Twice"},
        {"level and page break", [](wxRichTextAttr& a) { a.SetOutlineLevel(0); a.SetPageBreak(); },
         "Page break | Level 1"},
        {"tabs", [](wxRichTextAttr& a) { wxArrayInt t; t.Add(100); t.Add(250); a.SetTabs(t); },
         "Tabs: 100, 250"},
        {"bullets",
         [](wxRichTextAttr& a) {
             // The three bits become one line, with their names joined by slashes. The lines come
             // out as name, number, text and style, although the setters run the other way round.
             a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD |
                              wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT);
             a.SetBulletNumber(3);
             a.SetBulletText("*");
             a.SetBulletName("standard/circle");
         },
         "Bullet name: standard/circle | Bullet number: 3 | Bullet text: * | "
         "Bullet style: Arabic/Period/Align right"},
    };
    for (const auto& c : cases)
    {
        wxRichTextAttr attr;
        c.set(attr);
        EXPECT_EQ(ParagraphLines(attr, false, false), c.expected) << c.what;
    }
}

TEST(StyleDescriptions, NameLinesGoInFront)
{
    wxRichTextAttr attr;
    attr.SetParagraphStyleName("Body");
    attr.SetListStyleName("Numbers");
    attr.SetOutlineLevel(2);
    // The list style comes before the paragraph style, and both before the attribute lines; the
    // level 2 set above prints as Level 3.
    EXPECT_EQ(ParagraphLines(attr, true, true), "List style: Numbers | Paragraph style: Body | Level 3");
    // Switching off the list name drops that line alone.
    EXPECT_EQ(ParagraphLines(attr, true, false), "Paragraph style: Body | Level 3");

    wxRichTextAttr emptyList;
    // The flag is set but no name is given. The line is still written with an empty name, so it is
    // the flag that decides.
    emptyList.SetFlags(wxTEXT_ATTR_LIST_STYLE_NAME);
    EXPECT_EQ(ParagraphLines(emptyList, true, true), "List style: ");
    EXPECT_EQ(ParagraphLines(wxRichTextAttr(), true, true), "");

    wxArrayString lines;
    lines.Add("earlier");
    // New lines go behind those already in the array. The name line is in front of the lines added
    // by this call, not in front of the caller's own entry.
    wxDescribeParagraphAttributes(attr, lines, true, false);
    ASSERT_EQ(lines.GetCount(), 3u);
    EXPECT_EQ(lines[0], "earlier");
    EXPECT_EQ(lines[1], "Paragraph style: Body");
}

} // namespace
