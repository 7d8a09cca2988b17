/*
 * Exercises the helpers that work on wxWidgets style definitions and sheets: named values kept
 * inside a definition's description, choosing and filling in fonts, completing paragraph spacing
 * from base styles, and comparing attributes and list levels. The sheet tests build their input
 * through AddStyle, which gives each definition to the sheet and returns a pointer, so results can
 * be read back after a helper has changed the sheet in place. Attributes are set through small
 * callbacks, so an attribute is present only where a case asks for it; much of the tested
 * behaviour depends on that presence. No state is shared between tests.
 */
#include "richtext/styledefinitions.h"

#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(StyleDefinitions, PropertiesInTheDescription)
{
    wxRichTextParagraphStyleDefinition def("P");
    // Neither an empty description nor ordinary text holds properties, and reading an absent
    // number gives 0.
    EXPECT_FALSE(HasDefinitionProperty(&def, "font-scale"));
    EXPECT_EQ(GetDefinitionPropertyDouble(&def, "font-scale"), 0);
    def.SetDescription("Ordinary text");
    EXPECT_FALSE(HasDefinitionProperty(&def, "font-scale"));
    // Emptied first, so the text checked below comes wholly from the setter.
    def.SetDescription("");
    SetDefinitionPropertyDouble(&def, "font-scale", 1.5);
    EXPECT_TRUE(def.GetDescription().StartsWith("object:"));
    EXPECT_TRUE(def.GetDescription().EndsWith("type='definition'"));
    EXPECT_TRUE(HasDefinitionProperty(&def, "font-scale"));
    EXPECT_EQ(GetDefinitionPropertyDouble(&def, "font-scale"), 1.5);
    // The quote and the backslash must survive being stored in a text that itself puts values in
    // single quotes. Adding this second property must also leave font-scale at 1.5.
    SetDefinitionPropertyString(&def, "note", "it's a \\ test");
    EXPECT_EQ(GetDefinitionPropertyString(&def, "note"), "it's a \\ test");
    EXPECT_EQ(GetDefinitionPropertyDouble(&def, "font-scale"), 1.5);
    EXPECT_EQ(GetDefinitionPropertyString(&def, "missing"), "");

    // With two bars the parts overlap: the first runs up to the last bar, the second starts after
    // the first bar, and so middle appears in both.
    def.SetDescription("before|middle|after");
    EXPECT_EQ(GetDescriptionBeforeBar(&def), "before|middle");
    EXPECT_EQ(GetDescriptionAfterBar(&def), "middle|after");
    def.SetDescription("plain");
    // Without a bar the whole text counts as the part before it and the part after it is empty.
    EXPECT_EQ(GetDescriptionBeforeBar(&def), "plain");
    EXPECT_EQ(GetDescriptionAfterBar(&def), "");
}

// Builds a paragraph style and hands it to the sheet, which owns and later deletes it. The
// returned pointer is therefore good only while the sheet lives.
wxRichTextParagraphStyleDefinition* AddStyle(wxRichTextStyleSheet& sheet, const wxString& name, const wxString& base,
                                             const std::function<void(wxRichTextAttr&)>& set)
{
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    def->SetBaseStyle(base);
    wxRichTextAttr attr;
    set(attr);
    // The definition keeps a copy of the attributes, so the callback has to run before this line;
    // later changes to attr would not reach the style.
    def->SetStyle(attr);
    sheet.AddParagraphStyle(def);
    return def;
}

auto Face(const wxString& face)
{
    // Captures the name by value, because the callback is used after this function has returned
    // and its parameter reference may be gone.
    return [face](wxRichTextAttr& a) { a.SetFontFaceName(face); };
}

TEST(StyleDefinitions, FontsForASheet)
{
    wxRichTextStyleSheet faces;
    // Both faces occur twice. The tie goes to A, which is the first one met and also the first in
    // the alphabet.
    for (const char* face : {"A", "B", "B", "A"})
        AddStyle(faces, face, "", Face(face));
    EXPECT_EQ(MostCommonFontFace(&faces), "A");

    wxRichTextStyleSheet none;
    AddStyle(none, "Normal", "", [](wxRichTextAttr&) {});
    // A sheet in which no style names a face has no most common one, and the answer is empty.
    EXPECT_EQ(MostCommonFontFace(&none), "");

    wxRichTextStyleSheet sheet;
    wxRichTextParagraphStyleDefinition* normal = AddStyle(sheet, "Normal", "", [](wxRichTextAttr& a) {
        a.SetFontPointSize(11);
    });
    // Based on Normal and without attributes of its own, to show what happens to a style that can
    // inherit its font.
    wxRichTextParagraphStyleDefinition* quote = AddStyle(sheet, "Quote", "Normal", [](wxRichTextAttr&) {});
    wxRichTextParagraphStyleDefinition* code = AddStyle(sheet, "Code", "", Face("Mono"));
    // An empty face and a size of 0 leave the choice to the function. It takes Mono, the only face
    // in the sheet, and size 12. Normal lacks just the face and keeps its 11; Code lacks just the
    // size and gets 12.
    EXPECT_TRUE(EnsureFontFaceAndSize(&sheet, "", 0));
    EXPECT_EQ(normal->GetStyle().GetFontFaceName(), "Mono");
    EXPECT_EQ(normal->GetStyle().GetFontSize(), 11);
    EXPECT_EQ(code->GetStyle().GetFontSize(), 12);
    // The derived style is left without a face or size, so it goes on following Normal instead of
    // being pinned to a copy.
    EXPECT_FALSE(quote->GetStyle().HasFontFaceName());
    EXPECT_FALSE(quote->GetStyle().HasFontPointSize());

    wxRichTextStyleSheet empty;
    wxRichTextParagraphStyleDefinition* bare = AddStyle(empty, "Bare", "", [](wxRichTextAttr&) {});
    // There is no face in the sheet to pick from, so the fixed fallback is used, and a negative
    // size ends in the same 12 as a size of 0.
    EnsureFontFaceAndSize(&empty, "", -3);
    EXPECT_EQ(bare->GetStyle().GetFontFaceName(), "Times New Roman");
    EXPECT_EQ(bare->GetStyle().GetFontSize(), 12);
}

TEST(StyleDefinitions, SpacingFromBases)
{
    wxRichTextStyleSheet sheet;
    AddStyle(sheet, "Base", "", [](wxRichTextAttr& a) {
        a.SetParagraphSpacingAfter(30);
        a.SetParagraphSpacingBefore(10);
    });
    // Has no paragraph spacing of its own, so the search for a missing value must go on through it
    // to Base.
    AddStyle(sheet, "Middle", "Base", [](wxRichTextAttr& a) { a.SetLineSpacing(15); });
    wxRichTextParagraphStyleDefinition* before =
        AddStyle(sheet, "Before", "Middle", [](wxRichTextAttr& a) { a.SetParagraphSpacingBefore(5); });
    wxRichTextParagraphStyleDefinition* both = AddStyle(sheet, "Both", "Base", [](wxRichTextAttr& a) {
        a.SetParagraphSpacingAfter(1);
        a.SetParagraphSpacingBefore(2);
    });
    wxRichTextParagraphStyleDefinition* neither = AddStyle(sheet, "Neither", "Base", [](wxRichTextAttr&) {});
    // CycleA and CycleB name each other as base and neither has a spacing before. The walk along
    // the bases must still end and leave the value missing.
    wxRichTextParagraphStyleDefinition* cycleA =
        AddStyle(sheet, "CycleA", "CycleB", [](wxRichTextAttr& a) { a.SetParagraphSpacingAfter(7); });
    AddStyle(sheet, "CycleB", "CycleA", [](wxRichTextAttr& a) { a.SetParagraphSpacingAfter(8); });
    CompleteParagraphSpacingFromBase(&sheet);
    // The 30 comes from Base, two steps up, while the style's own 5 wins over the 10 found there.
    EXPECT_EQ(before->GetStyle().GetParagraphSpacingAfter(), 30);
    EXPECT_EQ(before->GetStyle().GetParagraphSpacingBefore(), 5);
    EXPECT_EQ(both->GetStyle().GetParagraphSpacingAfter(), 1);
    // A style with neither spacing set is left alone, although its base offers both: only a
    // half-specified pair is completed.
    EXPECT_FALSE(neither->GetStyle().HasParagraphSpacingAfter());
    EXPECT_FALSE(cycleA->GetStyle().HasParagraphSpacingBefore());
}

TEST(StyleDefinitions, PartialEqualityTable)
{
    // A pair of attribute sets and the answers expected for them without and with the weak flag.
    // The weak form lets b carry attributes that a lacks.
    struct EqualityCase
    {
        const char* what;
        std::function<void(wxRichTextAttr&)> a;
        std::function<void(wxRichTextAttr&)> b;
        bool strict;
        bool weak;
    };
    auto bold = [](wxRichTextAttr& x) { x.SetFontWeight(wxFONTWEIGHT_BOLD); };
    const EqualityCase cases[] = {
        {"b adds a colour", bold,
         [&](wxRichTextAttr& x) {
             bold(x);
             // Only b has a colour, which breaks strict equality but not the weak form.
             x.SetTextColour(*wxRED);
         },
         false, true},
        {"bullet text differs, font the same",
         [](wxRichTextAttr& x) {
             // The bullet text alone does not count: a star against a dash is equal in both forms
             // while the fonts agree.
             x.SetBulletText("*");
             x.SetBulletFont("Symbol");
         },
         [](wxRichTextAttr& x) {
             x.SetBulletText("-");
             x.SetBulletFont("Symbol");
         },
         true, true},
        {"bullet text and font differ",
         [](wxRichTextAttr& x) {
             x.SetBulletText("*");
             x.SetBulletFont("Symbol");
         },
         [](wxRichTextAttr& x) {
             x.SetBulletText("-");
             // The texts differ here too, but by the case above that is ignored, so it is the font
             // that makes the pair unequal.
             x.SetBulletFont("Other");
         },
         false, false},
        {"page break on one side", [](wxRichTextAttr& x) { x.SetPageBreak(); }, [](wxRichTextAttr&) {}, false, false},
        {"weights differ", bold, [](wxRichTextAttr& x) { x.SetFontWeight(wxFONTWEIGHT_NORMAL); }, false, false},
        {"default alignment counts as absent", bold,
         [&](wxRichTextAttr& x) {
             bold(x);
             // This call sets the alignment attribute's flag, which a does not have, yet even the
             // strict form treats the pair as equal.
             x.SetAlignment(wxTEXT_ALIGNMENT_DEFAULT);
         },
         true, true},
        {"effects outside a's mask",
         [](wxRichTextAttr& x) {
             x.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
             x.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
         },
         [](wxRichTextAttr& x) {
             x.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
             // The mask of b also covers the shadow effect. Within a's mask, capitals alone, the
             // two agree, so the weak form accepts them and the strict one does not.
             x.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_SHADOW);
         },
         false, true},
        {"outline levels differ", [](wxRichTextAttr& x) { x.SetOutlineLevel(1); },
         [](wxRichTextAttr& x) { x.SetOutlineLevel(2); }, false, false},
    };
    for (const EqualityCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextAttr a, b;
        c.a(a);
        c.b(b);
        // The order of the arguments matters in the weak form: extras in b are accepted, but a
        // page break found only in a is not.
        EXPECT_EQ(AttributesEqualPartial(a, b, false), c.strict);
        EXPECT_EQ(AttributesEqualPartial(a, b, true), c.weak);
    }
}

TEST(StyleDefinitions, ListLevels)
{
    wxRichTextListStyleDefinition a("L"), b("L");
    // A list style has ten levels, numbered 0 to 9; the left indents here run from 60 to 600.
    for (int i = 0; i < 10; ++i)
    {
        a.SetAttributes(i, 60 * (i + 1), 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
        b.SetAttributes(i, 60 * (i + 1), 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
    }
    EXPECT_TRUE(ListStyleLevelsEqual(&a, &b));
    // Changes the last level only, from 600 to 1, so a comparison that stopped short of level 9
    // would be caught.
    b.SetAttributes(9, 1, 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
    EXPECT_FALSE(ListStyleLevelsEqual(&a, &b));
}

} // namespace
