/*
 * Checks how automatic styles are found, created, named and applied to text. Direct formatting on
 * top of a base style is looked up in a style sheet; a definition that matches is returned,
 * otherwise one is added under a name built from the base and the attributes. The tests keep one
 * sheet through many calls, so the order of the steps matters: later ones rely on styles that
 * earlier ones added. The last two tests cover the change notice sent through a buffer and the
 * cost of a lookup in a large sheet.
 */
#include "treehelpers.h"

#include "richtext/autostyles.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/styledefinitions.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// The attribute set holds nothing but the weight, so the generated names gain just the word
// "Bold".
wxRichTextAttr Bold()
{
    wxRichTextAttr attr;
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    return attr;
}

TEST(AutomaticStyles, FindOrAddParagraphTable)
{
    struct Step
    {
        const char* what;
        // A function builds the attributes, so each row gets a fresh set and the bullet rows can
        // pass arguments.
        std::function<wxRichTextAttr()> attr;
        const char* base;
        // As the rows show, 0 accepts the first style whose attributes match, -1 wants one without
        // a font scale, and a positive value wants that same scale stored on the style.
        double fontScale;
        const char* expectedName;
        bool expectedCreated;
    };
    // Two bullets that differ in number and continuation, such as (3, false) and (9, true), must
    // share one style; otherwise a numbered list would add a style per item.
    auto boldBullet = [](int number, bool continuation) {
        wxRichTextAttr attr = Bold();
        attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC |
                            (continuation ? wxTEXT_ATTR_BULLET_STYLE_CONTINUATION : 0));
        attr.SetBulletNumber(number);
        // A style name already on the text must not take part in the match, nor survive in the new
        // definition.
        attr.SetParagraphStyleName("ignored");
        return attr;
    };
    auto redText = [] {
        wxRichTextAttr attr;
        // The three parts form a colour without a name in the colour database, so the style name
        // falls back to "Coloured Text".
        attr.SetTextColour(wxColour(1, 2, 3));
        return attr;
    };
    // One sheet through all steps: each step sees the styles the earlier ones added.
    const Step steps[] = {
        {"new style", Bold, "Normal", 0, "Normal + Bold", true},
        {"reuse", Bold, "Normal", 0, "Normal + Bold", false},
        {"another base", Bold, "Title", 0, "Title + Bold", true},
        {"bullet number and continuation ignored", [&] { return boldBullet(3, false); }, "Normal", 0,
         "Normal + Bold + Bullet Style", true},
        {"bullet number and continuation ignored again", [&] { return boldBullet(9, true); }, "Normal", 0,
         "Normal + Bold + Bullet Style", false},
        {"font scale -1 matches a style without one", Bold, "Normal", -1, "Normal + Bold", false},
        {"font scale 1.5 needs its own style", Bold, "Normal", 1.5, "Normal + Bold (1)", true},
        {"font scale 1.5 reused", Bold, "Normal", 1.5, "Normal + Bold (1)", false},
        {"font scale 0 takes the first", Bold, "Normal", 0, "Normal + Bold", false},
        {"uncoloured colour", redText, "", 0, "Current + Coloured Text", true},
        {"a user's name with a plus counts as automatic", [] {
             wxRichTextAttr attr;
             attr.SetLineSpacing(15);
             return attr;
         },
         "Notes", 0, "Notes+Ideas", false},
    };
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    // A user's own style with a plus in its name, added before the loop so that the last row can
    // find it. The sheet takes ownership of the definition.
    auto* notes = new wxRichTextParagraphStyleDefinition("Notes+Ideas");
    wxRichTextAttr spacing;
    spacing.SetLineSpacing(15);
    notes->SetStyle(spacing);
    // The base has to match as well as the attributes: bold on "Title" does not reuse bold on
    // "Normal".
    notes->SetBaseStyle("Notes");
    sheet.AddParagraphStyle(notes);

    // A null object is enough here, since the sheet is passed with each call.
    wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(nullptr));
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        // Starts as the opposite of the expected value, so a call that forgets to write it fails
        // the check.
        bool created = !s.expectedCreated;
        wxRichTextParagraphStyleDefinition* def =
            helper.FindOrAddAutomaticParagraphStyle(&sheet, s.attr(), s.base, created, "", false, s.fontScale);
        ASSERT_TRUE(def);
        EXPECT_EQ(def->GetName(), s.expectedName);
        EXPECT_EQ(created, s.expectedCreated);
        EXPECT_EQ(def->GetBaseStyle(), s.base);
        // The stored attributes carry the definition's own name, so text that is given them points
        // back to this style.
        EXPECT_EQ(def->GetStyle().GetParagraphStyleName(), def->GetName());
        // The number belongs to the single paragraph and is left out of the shared style.
        EXPECT_FALSE(def->GetStyle().HasBulletNumber());
    }
    // The bold style without a scale already had the plain name, so the scaled one was numbered.
    const auto* scaled = sheet.FindParagraphStyle("Normal + Bold (1)");
    EXPECT_EQ(GetDefinitionPropertyDouble(scaled, "font-scale"), 1.5);
    EXPECT_FALSE(HasDefinitionProperty(sheet.FindParagraphStyle("Normal + Bold"), "font-scale"));
    // Set to true beforehand, so the check below proves that a missing sheet still clears it.
    bool created = true;
    EXPECT_EQ(helper.FindOrAddAutomaticParagraphStyle(nullptr, Bold(), "Normal", created), nullptr);
    EXPECT_FALSE(created);
}

TEST(AutomaticStyles, GivenNamesAndCharacterStyles)
{
    wxRichTextStyleSheet sheet;
    wxAutomaticStylesHelper helper(static_cast<wxRichTextObject*>(nullptr));
    bool created = false;
    wxRichTextAttr size;
    // The loop adds one before each call, so the sizes are 10, 11 and 12, for "P", "P 1" and "P
    // 2".
    size.SetFontPointSize(9);
    const char* expectedParagraphs[] = {"P", "P 1", "P 2"};
    for (const char* expected : expectedParagraphs)
    {
        // Each differs, so each is new.
        size.SetFontPointSize(size.GetFontSize() + 1);
        EXPECT_EQ(helper.FindOrAddAutomaticParagraphStyle(&sheet, size, "", created, "", true)->GetName(), expected);
        EXPECT_TRUE(created);
    }
    // The size is still 12, so the third style is found again instead of a "P 3" being added.
    EXPECT_EQ(helper.FindOrAddAutomaticParagraphStyle(&sheet, size, "", created, "", true)->GetName(), "P 2");
    EXPECT_FALSE(created);

    wxRichTextAttr italic;
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    // Character styles are numbered apart from paragraph styles: the first is "C" although three
    // "P" names exist.
    EXPECT_EQ(helper.FindOrAddAutomaticCharacterStyle(&sheet, italic, "", created, "", true)->GetName(), "C");
    EXPECT_EQ(helper.FindOrAddAutomaticCharacterStyle(&sheet, Bold(), "", created, "", true)->GetName(), "C 1");
    // Italic on no base exists as "C", but the base differs, so a new style is made. "Emphasis"
    // itself is not in this sheet; the base is used by name.
    wxRichTextCharacterStyleDefinition* emphasis =
        helper.FindOrAddAutomaticCharacterStyle(&sheet, italic, "Emphasis", created);
    EXPECT_EQ(emphasis->GetName(), "Emphasis + Italic");
    EXPECT_TRUE(created);
    EXPECT_EQ(emphasis->GetStyle().GetCharacterStyleName(), "Emphasis + Italic");
    wxRichTextAttr named(italic);
    // A character style name on the text is ignored in the match, just as a paragraph style name
    // is above.
    named.SetCharacterStyleName("whatever");
    EXPECT_EQ(helper.FindOrAddAutomaticCharacterStyle(&sheet, named, "Emphasis", created), emphasis);
    EXPECT_FALSE(created);

    // Named styles are found among the names without "+": "C 1" holds bold already.
    EXPECT_EQ(helper.FindOrAddNamedCharacterStyle(&sheet, Bold(), "", created)->GetName(), "C 1");
    EXPECT_FALSE(created);
    // In an empty sheet nothing can be found, so the named search has to add styles, starting with
    // "Char" and then "Char 1".
    wxRichTextStyleSheet plainSheet;
    EXPECT_EQ(helper.FindOrAddNamedCharacterStyle(&plainSheet, Bold(), "", created)->GetName(), "Char");
    EXPECT_TRUE(created);
    EXPECT_EQ(helper.FindOrAddNamedCharacterStyle(&plainSheet, Bold(), "", created)->GetName(), "Char");
    EXPECT_FALSE(created);
    EXPECT_EQ(helper.FindOrAddNamedCharacterStyle(&plainSheet, italic, "", created)->GetName(), "Char 1");
    // With the last argument true the short names are used again, and "C" is still free in this
    // sheet.
    EXPECT_EQ(helper.FindOrAddNamedCharacterStyle(&plainSheet, size, "", created, "", true)->GetName(), "C");

    // This call adds without searching, so repeating it gives a second style with the same
    // attributes and a number after its name.
    wxRichTextParagraphStyleDefinition* added =
        helper.AddAutomaticParagraphStyle(&sheet, Bold(), "Normal", "", "Pasted", false);
    EXPECT_EQ(added->GetName(), "Normal + Bold + Pasted");
    EXPECT_EQ(helper.AddAutomaticParagraphStyle(&sheet, Bold(), "Normal", "", "Pasted", false)->GetName(),
              "Normal + Bold + Pasted (1)");
}

// Each row sets attributes on an empty set and names the expected result. An empty base becomes
// "Current", and a suggested name takes the place of the base.
TEST(AutomaticStyles, NamingTable)
{
    struct NameCase
    {
        std::function<void(wxRichTextAttr&)> set;
        const char* base;
        const char* suggested;
        const char* expected;
    };
    const NameCase cases[] = {
        {[](wxRichTextAttr& a) {
             // Bold is set first but the size comes first in the name: the order of the parts is
             // fixed and does not follow the order of the calls.
             a.SetFontWeight(wxFONTWEIGHT_BOLD);
             a.SetFontPointSize(14);
         },
         "Normal", "", "Normal + 14pt + Bold"},
        {[](wxRichTextAttr& a) { a.SetTextColour(*wxRED); }, "", "", "Current + Red Text"},
        {[](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_NORMAL); }, "Quote", "", "Quote + No Italic"},
        {[](wxRichTextAttr&) {}, "", "", "Current"},
        {[](wxRichTextAttr& a) { a.SetBackgroundColour(wxTheColourDatabase->Find("MEDIUM SEA GREEN")); }, "Normal",
         "Mine", "Mine + Medium sea green Background"},
        {[](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_LIGHT); }, "N", "", "N + Light"},
        {[](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_MEDIUM); }, "N", "", "N + No Bold"},
        {[](wxRichTextAttr& a) {
             // The effect flags mention just superscript, yet both effects appear in the name, so
             // the name follows the effect bits and not their mask.
             a.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_CAPITALS);
             a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
         },
         "N", "", "N + Capitals + Superscript"},
        {[](wxRichTextAttr& a) { a.SetTextEffects(0); }, "N", "", "N + Effects"},
        {[](wxRichTextAttr& a) {
             // The empty face name still counts, because setting it raises its flag; the value
             // plays no part in the word "Face".
             a.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
             a.SetLeftIndent(10);
             a.SetURL("x");
             a.SetFontFaceName("");
         },
         "N", "", "N + Face + Justification + Left Indent + URL"},
        {[](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_DEFAULT); }, "N", "", "N + "},
    };
    wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(nullptr));
    for (const NameCase& c : cases)
    {
        wxRichTextAttr attr;
        c.set(attr);
        EXPECT_EQ(helper.MakeAutomaticStyleName(attr, c.base, c.suggested), c.expected);
    }
    // A plus without spaces is enough, which is why the user's "Notes+Ideas" is reused in the
    // first test.
    EXPECT_TRUE(IsAutomaticStyleName("Notes+Ideas"));
    EXPECT_FALSE(IsAutomaticStyleName("Heading 1"));
    EXPECT_FALSE(helper.ReservedHook(nullptr, nullptr));

    // This description names the kind of attribute and not its value: red gives "Text Colour"
    // here, where the style name would say "Red Text".
    wxRichTextAttr kinds;
    kinds.SetTextColour(*wxRED);
    // An empty tab array still raises the tabs flag, so "Tabs" is listed.
    kinds.SetTabs(wxArrayInt());
    kinds.SetListStyleName("L");
    kinds.SetURL("u");
    EXPECT_EQ(helper.DescribeAttributeKinds(kinds), "Current + Text Colour + Tabs + List Style + URL");
}

TEST(AutomaticStyles, BaseResolutionAndFlagEquality)
{
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(nullptr));
    bool created = false;
    // These values are already what "Title" gives, so nothing is left over and the base itself is
    // returned instead of an automatic style.
    wxRichTextAttr same;
    same.SetParagraphSpacingAfter(40);
    same.SetFontPointSize(16);
    EXPECT_EQ(helper.GetAutomaticParagraphStyleFor(&sheet, same, "Title", created), sheet.FindParagraphStyle("Title"));
    EXPECT_FALSE(created);

    wxRichTextAttr more(same);
    // The line spacing is now the one difference from "Title", so the new style holds that alone;
    // the size is left to the base, as the check for a missing size shows.
    more.SetLineSpacing(20);
    wxRichTextParagraphStyleDefinition* def = helper.GetAutomaticParagraphStyleFor(&sheet, more, "Title", created);
    EXPECT_TRUE(created);
    EXPECT_EQ(def->GetName(), "Title + Line Spacing");
    EXPECT_FALSE(def->GetStyle().HasFontPointSize());
    // With the automatic style as the base, nothing differs again, so the same definition comes
    // back.
    EXPECT_EQ(helper.GetAutomaticParagraphStyleFor(&sheet, more, "Title + Line Spacing", created), def);

    // A base that cannot be found keeps every attribute, on no base.
    def = helper.GetAutomaticParagraphStyleFor(&sheet, more, "Missing", created);
    // With no base to supply the size, dropping it would change the look of the text, so it has to
    // stay in the style.
    EXPECT_EQ(def->GetBaseStyle(), "");
    EXPECT_TRUE(def->GetStyle().HasFontPointSize());

    wxRichTextAttr a = Bold();
    wxRichTextAttr b = Bold();
    // The colour is on one side only. It does not count while the mask asks for the weight, and
    // makes the sets differ once the mask includes it.
    b.SetTextColour(*wxRED);
    EXPECT_TRUE(wxAutomaticStylesHelper::AttributesEqualForFlags(a, b, wxTEXT_ATTR_FONT_WEIGHT));
    EXPECT_FALSE(wxAutomaticStylesHelper::AttributesEqualForFlags(a, b, wxTEXT_ATTR_FONT_WEIGHT | wxTEXT_ATTR_TEXT_COLOUR));
}

TEST(AutomaticStyles, ChangeNoticeOncePerOperationThatAddedAStyle)
{
    wxRichTextBuffer buffer;
    // The sheet and the listener are destroyed before the buffer, which is why both are detached
    // from it at the end.
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    auto* emphasis = new wxRichTextCharacterStyleDefinition("Emphasis");
    wxRichTextAttr italic;
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    // The base has a size of its own, so the calls below can show which size wins.
    italic.SetFontPointSize(10);
    emphasis->SetStyle(italic);
    sheet.AddCharacterStyle(emphasis);
    buffer.SetStyleSheet(&sheet);

    int notices = 0;
    wxRichTextStyleSheet* noticed = nullptr;
    wxEvtHandler listener;
    listener.Bind(wxEVT_RICHTEXT_STYLESHEET_REPLACED, [&](wxRichTextEvent& event) {
        ++notices;
        noticed = event.GetNewStyleSheet();
        EXPECT_EQ(event.GetOldStyleSheet(), &sheet);
        EXPECT_EQ(event.GetId(), -1);
    });
    // The paragraph made below belongs to this buffer, and the notice arrives through the buffer's
    // handlers.
    buffer.AddEventHandler(&listener);

    wxRichTextParagraph* para = qmAddParagraph(buffer);
    wxRichTextAttr attr;
    attr.SetFontPointSize(14);
    // The text's own 14 wins over the 10 of "Emphasis", and the italic it did not set is filled in
    // from the base. The style is new, so one notice is sent.
    ASSERT_TRUE(ApplyCharacterStyleAsAutomatic(para, &sheet, attr, "Emphasis"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(noticed, &sheet);
    EXPECT_EQ(attr.GetFontSize(), 14);
    EXPECT_EQ(attr.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(attr.GetCharacterStyleName(), "Emphasis + 14pt + Italic");

    wxRichTextAttr again;
    again.SetFontPointSize(14);
    // The same formatting finds the style made above; as the sheet does not change, no second
    // notice is sent.
    ASSERT_TRUE(ApplyCharacterStyleAsAutomatic(para, &sheet, again, "Emphasis"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(again.GetCharacterStyleName(), "Emphasis + 14pt + Italic");

    // With nothing set, the base supplies the whole look, so the size is 10 and no style is added.
    wxRichTextAttr empty;
    ASSERT_TRUE(ApplyCharacterStyleAsAutomatic(para, &sheet, empty, "Emphasis"));
    EXPECT_EQ(empty.GetFontSize(), 10);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(ApplyCharacterStyleAsAutomatic(para, nullptr, empty, "Emphasis"));

    buffer.RemoveEventHandler(&listener);
    buffer.SetStyleSheet(nullptr);
}

TEST(AutomaticStyles, FindOrAddOnAThousandStyles)
{
    wxRichTextStyleSheet sheet;
    wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(nullptr));
    bool created = false;
    for (int i = 0; i < 1000; ++i)
    {
        wxRichTextAttr attr;
        // A different indent per round, 0 to 999, keeps the styles from matching one another, so
        // each call must add one.
        attr.SetLeftIndent(i);
        helper.FindOrAddAutomaticParagraphStyle(&sheet, attr, "Normal", created);
        ASSERT_TRUE(created);
    }
    wxRichTextAttr last;
    // Asks for the style added last, which a search from the front of the sheet reaches after the
    // other 999.
    last.SetLeftIndent(999);
    const auto start = std::chrono::steady_clock::now();
    const int rounds = 100;
    for (int i = 0; i < rounds; ++i)
        helper.FindOrAddAutomaticParagraphStyle(&sheet, last, "Normal", created);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(created);
    // The time is printed and not checked, so a slow machine does not fail the test.
    printf("find-or-add of the last of 1,000 automatic styles: %.3f ms each\n",
           std::chrono::duration<double, std::milli>(elapsed).count() / rounds);
}

} // namespace
