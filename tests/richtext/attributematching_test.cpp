/*
 * Checks how two sets of rich text attributes are compared and reduced, how far a run of one style
 * reaches in a control, and how style names become CSS class names and are matched against
 * selectors. The attribute tests work on plain values, while the range test needs a real control
 * in a frame and a subclass that notes which positions are read. The tests share no state, so they
 * can run in any order.
 */
#include "richtext/attributematching.h"
#include "richtext/cssclassnames.h"

#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(AttributeMatching, FlagsAndValues)
{
    wxRichTextAttr style;
    style.SetFontWeight(wxFONTWEIGHT_BOLD);
    style.SetTextColour(*wxRED);

    // The two sides have different types on purpose: the comparison has to accept a wxTextAttrEx
    // as well as a wxRichTextAttr.
    wxTextAttrEx same;
    same.SetFontWeight(wxFONTWEIGHT_BOLD);
    same.SetTextColour(*wxRED);
    EXPECT_TRUE(AttributesMatch(same, style));

    // The flags are equal here and just the colour value differs, so comparing flags alone would
    // pass wrongly.
    wxTextAttrEx otherColour(same);
    otherColour.SetTextColour(*wxBLUE);
    EXPECT_FALSE(AttributesMatch(otherColour, style));

    // Equal values, but one set specifies more.
    wxTextAttrEx more(same);
    more.SetFontSize(12);
    EXPECT_FALSE(AttributesMatch(more, style));
    // Limited to the style's flags, the extra attribute no longer counts; a missing one still does.
    EXPECT_TRUE(AttributesMatchStyle(more, style));
    wxRichTextAttr lacking;
    lacking.SetFontWeight(wxFONTWEIGHT_BOLD);
    EXPECT_FALSE(AttributesMatchStyle(lacking, style));

    // Tabs are held as an array, so both sides carry the same flag and the contents must be
    // compared: 10 against 20 differs, 10 against 10 matches.
    wxRichTextAttr tabs1, tabs2;
    wxArrayInt a, b;
    a.Add(10);
    b.Add(20);
    tabs1.SetTabs(a);
    tabs2.SetTabs(b);
    EXPECT_FALSE(AttributesMatch(tabs1, tabs2));
    tabs2.SetTabs(a);
    EXPECT_TRUE(AttributesMatch(tabs1, tabs2));
}

TEST(AttributeMatching, RemoveEqualCharacterAttributes)
{
    wxRichTextAttr attr, base;
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    attr.SetFontSize(14);
    attr.SetTextColour(*wxRED);
    attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    base.SetFontWeight(wxFONTWEIGHT_BOLD);
    base.SetFontSize(12);
    base.SetTextColour(*wxRED);
    base.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);

    EXPECT_TRUE(RemoveEqualCharacterAttributes(attr, base));
    EXPECT_FALSE(attr.HasFontWeight());
    EXPECT_FALSE(attr.HasTextColour());
    // The size stays because 14 differs from the 12 in the base; equal weight and colour were
    // dropped.
    EXPECT_TRUE(attr.HasFontSize());
    EXPECT_TRUE(attr.HasAlignment()); // paragraph attributes are not touched
    // The result tells whether something was removed. A second pass finds just the differing size
    // and the alignment, so it returns false.
    EXPECT_FALSE(RemoveEqualCharacterAttributes(attr, base));
}

// Records every position whose style is asked for.
class RecordingRichTextCtrl : public wxRichTextCtrl
{
public:
    using wxRichTextCtrl::wxRichTextCtrl;
    bool GetStyle(long position, wxRichTextAttr& style) override
    {
        lowest = std::min(lowest, position);
        highest = std::max(highest, position);
        return wxRichTextCtrl::GetStyle(position, style);
    }
    // The start values lie far outside the text on the wrong side, so the first position asked for
    // replaces both.
    long lowest = 1000000;
    long highest = -1000000;
};

TEST(AttributeMatching, RangeWithSameStyleStaysInsideTheText)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "range");
    auto* ctrl = new RecordingRichTextCtrl(frame, wxID_ANY);
    // The text is laid out by position: "ab" at 0 and 1, "c" at 2, bold "de" at 3 and 4, "f" at 5,
    // "gh" at 6 and 7. The link covers 2 to 5, and the search below starts at 3, inside the bold
    // part, so it must cross a formatting change in both directions.
    ctrl->WriteText("ab");
    ctrl->BeginURL("http://example.org/");
    ctrl->WriteText("c");
    ctrl->BeginBold();
    ctrl->WriteText("de");
    ctrl->EndBold();
    ctrl->WriteText("f");
    ctrl->EndURL();
    ctrl->WriteText("gh");

    wxRichTextAttr link;
    link.SetURL("http://example.org/");
    // The link is found whole, whatever the formatting inside it.
    EXPECT_EQ(GetRangeWithSameStyle(ctrl, 3, link), wxRichTextRange(2, 5));

    wxRichTextAttr plain;
    plain.SetFontWeight(wxFONTWEIGHT_NORMAL);
    // The link search has already moved both marks, so they are reset before the edges are tested.
    ctrl->lowest = 1000000;
    ctrl->highest = -1000000;
    // Starting at 0 leaves nothing to the left, so a search that steps back before checking would
    // ask for -1.
    GetRangeWithSameStyle(ctrl, 0, plain);
    EXPECT_GE(ctrl->lowest, 0);
    // The highest mark is left as it is, so the last check covers the searches from both ends.
    ctrl->lowest = 1000000;
    GetRangeWithSameStyle(ctrl, ctrl->GetLastPosition(), plain);
    EXPECT_GE(ctrl->lowest, 0);
    EXPECT_LE(ctrl->highest, ctrl->GetLastPosition());
    // The frame owns the control, so destroying it takes the control along.
    frame->Destroy();
}

TEST(CSSClassNames, NamesAndSelectors)
{
    const struct
    {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Normal + Bold", "Normal__And__Bold"},
        {"Heading 1", "Heading_1"},
        {"Caf\xC3\xA9", "Cafe"},
        {"a.b,c;d:e#(f)[g]{h}", "a_STOP_b_COMMA_c_SEMICOLON_d_COLON_e_HASH__OPENPAR_f_CLOSEPAR__OPENSQ_g_CLOSESQ_"
                                "_OPENCURLY_h_CLOSECURLY_"},
        {"|%*$&\"'/\\@~<>?!", "_PIPE__PERCENT__STAR__DOLLAR__AMPERSAND__DOUBLEQUOTE__SINGLEQUOTE__SLASH__BACKSLASH_"
                              "_AT__TILDE__LT__GT__QUERY__EXCLAMATION_"},
        // Characters outside the table may not end the selector early.
        {"a=b^c`d\te", "a_b_c_d_e"},
        {"x-y_z9", "x-y_z9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeCSSClassName(wxString::FromUTF8(c.name)), c.expected) << c.name;

    // The matched selector comes back through this argument, with the leading "p" removed where
    // there was one.
    wxString classSelector;
    EXPECT_TRUE(MatchCSSSelector("Normal + Bold", ".P_Normal__And__Bold", "P_", classSelector));
    EXPECT_EQ(classSelector, ".P_Normal__And__Bold");
    EXPECT_TRUE(MatchCSSSelector("Normal + Bold", "p.P_Normal__And__Bold", "P_", classSelector));
    // The prefix is part of the match: the right class name without "P_" is refused.
    EXPECT_FALSE(MatchCSSSelector("Normal + Bold", ".Normal__And__Bold", "P_", classSelector));
    // The element form "p." is accepted for the paragraph prefix but not for the character prefix,
    // which matches the bare class alone.
    EXPECT_FALSE(MatchCSSSelector("Emphasis", "p.C_Emphasis", "C_", classSelector));
    EXPECT_TRUE(MatchCSSSelector("Emphasis", ".C_Emphasis", "C_", classSelector));

    // A marker value shows that an at-rule is let through without the argument being written.
    classSelector = "unchanged";
    EXPECT_TRUE(MatchCSSSelector("Anything", "@media", "P_", classSelector));
    EXPECT_EQ(classSelector, "unchanged");
}

} // namespace
