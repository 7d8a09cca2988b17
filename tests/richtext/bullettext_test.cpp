/*
 * Checks how bullet numbers become text, how outline labels and flag names are formed, and how a
 * style or background colour is found for a place in the tree. The text tests compare plain
 * strings for given style bits. The last test puts a bold run in a paragraph in a buffer and gives
 * each level its own attributes, so a result shows which level it came from.
 */
#include "treehelpers.h"

#include "richtext/bullettext.h"

#include <gtest/gtest.h>

namespace {

TEST(BulletText, NumberTable)
{
    struct BulletCase
    {
        int number;
        int style;
        const char* expected;
    };
    // A standard bullet ignores the number and gives "*". Continuation has no text of its own but
    // still takes the decoration, hence ".". Letters end at 26, so 27 gives an empty string.
    const BulletCase cases[] = {
        {3, wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES, "(c)"},
        {4, wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_PERIOD, "IV."},
        {27, wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER, ""},
        {0, wxTEXT_ATTR_BULLET_STYLE_ARABIC, "0"},
        {2, wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER | wxTEXT_ATTR_BULLET_STYLE_RIGHT_PARENTHESIS, "B)"},
        {9, wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER, "ix"},
        {12, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD, "12."},
        {5, wxTEXT_ATTR_BULLET_STYLE_STANDARD, "*"},
        {5, wxTEXT_ATTR_BULLET_STYLE_CONTINUATION | wxTEXT_ATTR_BULLET_STYLE_PERIOD, "."},
        {5, 0, ""},
    };
    for (const BulletCase& c : cases)
        EXPECT_EQ(FormatBulletNumber(c.number, c.style), c.expected) << c.number << " " << c.style;
    EXPECT_EQ(wxGetNumberAsBulletText(1, wxTEXT_ATTR_BULLET_STYLE_ARABIC), "1");

    wxRichTextAttr symbolOnly;
    symbolOnly.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_SYMBOL | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES);
    EXPECT_EQ(GetBulletText(symbolOnly), "(*)");
}

TEST(BulletText, OutlineLabels)
{
    auto label = [](int number, int style, const wxString& prefix) {
        wxRichTextAttr attr;
        attr.SetBulletStyle(style);
        attr.SetBulletNumber(number);
        return GetOutlineNumberLabel(attr, prefix, "-");
    };
    // Without a prefix the letter format is kept but in upper case; with one, 4 is written as a
    // digit although the style says Roman. A standard bullet uses the passed "-" and drops the
    // prefix.
    EXPECT_EQ(label(3, wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER, ""), "C. ");
    EXPECT_EQ(label(4, wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER, "Chapter"), "Chapter 4. ");
    EXPECT_EQ(label(4, wxTEXT_ATTR_BULLET_STYLE_STANDARD, "Chapter"), "-. ");
    EXPECT_EQ(label(4, wxTEXT_ATTR_BULLET_STYLE_CONTINUATION, ""), "");
}

TEST(BulletText, FlagNames)
{
    EXPECT_EQ(GetAttributeFlagNames(0x205),
              "wxTEXT_ATTR_TEXT_COLOUR, wxTEXT_ATTR_FONT_FACE, wxTEXT_ATTR_RIGHT_INDENT");
    EXPECT_EQ(GetAttributeFlagNames(0), "");
    // Four bits go in and two names come out: this form leaves out 0x8 and 0x20.
    EXPECT_EQ(GetAttributeFlagExpression(0x8 | 0x20 | 0x10 | 0x1000000),
              "wxTEXT_ATTR_FONT_WEIGHT|wxTEXT_ATTR_OUTLINE_LEVEL");
}

TEST(BulletText, StyleAtPositionAndBackground)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    wxRichTextParagraph* para = qmAddParagraph(buffer);
    wxRichTextAttr paraAttr;
    paraAttr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    paraAttr.SetTextColour(*wxRED);
    para->SetAttributes(paraAttr);
    wxRichTextPlainText* run = qmAddRun(para, "abc");
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    run->SetAttributes(bold);
    wxRichTextAttr boxAttr;
    boxAttr.SetLineSpacing(20);
    buffer.SetAttributes(boxAttr);
    buffer.UpdateRanges();

    wxRichTextAttr wanted;
    wanted.SetFlags(wxTEXT_ATTR_ALIGNMENT);
    // The flags passed in choose the level to read: alignment selects the paragraph, font weight
    // the run. The call fills the same object, so the flags are set anew before the next one. With
    // true, values from the levels above are merged in, such as the buffer's line spacing of 20.
    ASSERT_TRUE(GetStyleAtPosition(&buffer, 1, wanted, false));
    EXPECT_EQ(wanted.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_FALSE(wanted.HasLineSpacing());
    wanted.SetFlags(wxTEXT_ATTR_ALIGNMENT);
    ASSERT_TRUE(GetStyleAtPosition(&buffer, 1, wanted, true));
    EXPECT_EQ(wanted.GetLineSpacing(), 20);

    wxRichTextAttr leaf;
    leaf.SetFlags(wxTEXT_ATTR_FONT_WEIGHT);
    ASSERT_TRUE(GetStyleAtPosition(&buffer, 1, leaf, false));
    EXPECT_EQ(leaf.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_FALSE(leaf.HasTextColour());
    leaf.SetFlags(wxTEXT_ATTR_FONT_WEIGHT);
    ASSERT_TRUE(GetStyleAtPosition(&buffer, 1, leaf, true));
    EXPECT_EQ(leaf.GetTextColour(), *wxRED);
    EXPECT_EQ(leaf.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_FALSE(GetStyleAtPosition(&buffer, 100, leaf, false));

    // The nearest level with a background wins: at first none has one and white is the default,
    // then comes the buffer's green, then the paragraph's blue.
    EXPECT_EQ(GetEffectiveBackgroundColour(run), *wxWHITE);
    boxAttr.SetBackgroundColour(*wxGREEN);
    buffer.SetAttributes(boxAttr);
    EXPECT_EQ(GetEffectiveBackgroundColour(run), *wxGREEN);
    paraAttr.SetBackgroundColour(*wxBLUE);
    para->SetAttributes(paraAttr);
    EXPECT_EQ(wxGetParentBackgroundColour(run), *wxBLUE);
}

} // namespace
