/*
 * Checks what a freshly made report template contains. The first test fills the paragraph and list
 * styles of a report and reads them back from its style sheet; the second fills the element styles
 * and inspects their classes, switches and options; the third looks the standard template up by
 * name. The first two work on a local report and call just the create method for the part they
 * inspect. The third goes through the template list held by the class, so it has to end with
 * DeleteTemplates.
 */
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"

#include <gtest/gtest.h>

#include <wx/richtext/richtextstyles.h>

TEST(DefaultReportTemplateTest, StylesOfANewTemplate)
{
    qmPlotweaveReport report(wxS("New"));
    report.CreateDefaultParagraphStyles();
    wxRichTextStyleSheet* sheet = report.GetStyleSheet();
    // The totals notice an added or dropped style that the spot checks below would miss: the table
    // covers nine of the 22 paragraph styles.
    EXPECT_EQ(sheet->GetParagraphStyleCount(), 22u);
    EXPECT_EQ(sheet->GetListStyleCount(), 3u);
    EXPECT_EQ(sheet->GetCharacterStyleCount(), 0u);

    // One row for each checked style. Indents and spacing are in tenths of a millimetre, so the
    // 500 of PW Cue is 5 cm. The next column is the style for the following paragraph: PW Cue and
    // PW Dialogue name each other, so typing alternates between speaker and speech, while an empty
    // string means that no following style is set.
    const struct
    {
        const wxChar* name;
        int size;
        bool bold;
        bool capitals;
        int leftIndent; // -1: none
        int spaceAfter;
        const wxChar* next;
    } cases[] = {
        { wxS("PW Normal"), 12, false, false, -1, 40, wxS("") },
        { wxS("PW Title"), 20, true, false, -1, 40, wxS("") },
        { wxS("PW Scene Heading"), 12, true, true, -1, 40, wxS("") },
        { wxS("PW Property Label"), 12, true, false, -1, 0, wxS("") },
        { wxS("PW Cue"), 12, false, true, 500, 0, wxS("PW Dialogue") },
        { wxS("PW Dialogue"), 12, false, false, 250, 40, wxS("PW Cue") },
        { wxS("PW Action"), 12, false, false, -1, 40, wxS("PW Action") },
        { wxS("PW Transition Out"), 12, false, true, 0, 40, wxS("PW Cue") },
        { wxS("PW Comment"), 12, false, false, -1, 40, wxS("PW Comment") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxRichTextParagraphStyleDefinition* def = report.FindParagraphStyle(c.name);
        // A missing style ends the test here, because the lines below dereference the definition.
        ASSERT_NE(def, nullptr);
        const wxRichTextAttr& attr = def->GetStyle();
        EXPECT_EQ(attr.GetFontFaceName(), wxS("Courier New"));
        EXPECT_EQ(attr.GetFontSize(), c.size);
        // The Has call comes first because an attribute object returns some weight even when none
        // was set. False in the table therefore covers both an absent weight and one other than
        // bold.
        EXPECT_EQ(attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD, c.bold);
        EXPECT_EQ(attr.HasTextEffects() && (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS) != 0, c.capitals);
        // An unset indent is mapped to -1 to keep it apart from an explicit zero: PW Transition
        // Out sets its indent to 0, PW Normal sets none.
        EXPECT_EQ(attr.HasLeftIndent() ? attr.GetLeftIndent() : -1, c.leftIndent);
        if (attr.HasLeftIndent())
        {
            EXPECT_EQ(attr.GetLeftSubIndent(), 0);
        }
        // Here unset and zero count as the same, unlike for the indent, so a row with 0 does not
        // tell which of the two the style has.
        EXPECT_EQ(attr.HasParagraphSpacingAfter() ? attr.GetParagraphSpacingAfter() : 0, c.spaceAfter);
        EXPECT_EQ(def->GetNextStyle(), c.next);
        EXPECT_TRUE(def->GetBaseStyle().empty());
        EXPECT_FALSE(def->GetDescription().empty());
    }
    EXPECT_EQ(report.FindParagraphStyle(wxS("PW Heading 4"))->GetStyle().GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(report.FindParagraphStyle(wxS("PW Footer"))->GetStyle().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);

    const wxRichTextListStyleDefinition* outline = sheet->FindListStyle(wxS("Outline List 1"));
    ASSERT_NE(outline, nullptr);
    // Levels count from zero, so level 3 is the fourth. Its 480 is 4 times 120, and the 600 of
    // level 4 is 5 times 120.
    EXPECT_EQ(outline->GetLevelAttributes(3)->GetLeftIndent(), 480);
    // Bullet styles are combinations of flag bits; comparing the whole number also catches an
    // extra flag, which a test of single bits would let through.
    EXPECT_EQ(outline->GetLevelAttributes(3)->GetBulletStyle(), 0x900);
    EXPECT_EQ(outline->GetLevelAttributes(4)->GetLeftIndent(), 600);
    EXPECT_EQ(outline->GetLevelAttributes(4)->GetBulletStyle(), 0x101);
    EXPECT_EQ(outline->GetStyle().GetFontSize(), 12);
    const wxRichTextListStyleDefinition* numbered = sheet->FindListStyle(wxS("Numbered List 1"));
    // Indexed by level from zero. The fifth entry repeats the first, so the numbering looks the
    // same again at level 4.
    const int numberedStyles[] = { 0x1101, 0x1084, 0x1090, 0x1088, 0x1101 };
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(numbered->GetLevelAttributes(level)->GetBulletStyle(), numberedStyles[level]) << level;
    const wxRichTextListStyleDefinition* bullets = sheet->FindListStyle(wxS("Bullet List 1"));
    EXPECT_EQ(bullets->GetLevelAttributes(1)->GetBulletName(), wxS("standard/square"));
    EXPECT_EQ(bullets->GetLevelAttributes(2)->GetBulletName(), wxS("standard/circle"));
    // Level 9 is the tenth and last level of a wxWidgets list style.
    EXPECT_EQ(bullets->GetLevelAttributes(9)->GetLeftIndent(), 600);
    EXPECT_EQ(bullets->GetLevelAttributes(9)->GetLeftSubIndent(), 60);
}

TEST(DefaultReportTemplateTest, ElementsOfANewTemplate)
{
    qmPlotweaveReport report(wxS("New"));
    report.CreateDefaultElementStyles();
    const auto& elements = report.GetElementStyles();
    // This has to stop the test on a mismatch, since front and back on an empty list would be
    // undefined.
    ASSERT_EQ(elements.size(), 29u);
    EXPECT_EQ(elements.front()->m_name, wxS("Show Title Page"));
    EXPECT_EQ(elements.back()->m_name, wxS("Show Locations Table"));

    // Gathers the names of the elements that start switched off, so that one comparison covers
    // both directions: an element wrongly off and one wrongly on.
    wxArrayString disabled;
    for (const qmElementStyle* element : elements)
    {
        if (!element->m_enabled)
            disabled.Add(element->m_name);
        EXPECT_FALSE(element->m_description.empty()) << element->m_name;
        EXPECT_FALSE(element->m_category.empty()) << element->m_name;
        // Two elements are expected to refuse switching on or off; for any other name the flag has
        // to be true.
        EXPECT_EQ(element->m_canChangeState, element->m_name != wxS("Formatting Options") &&
                                                 element->m_name != wxS("Specify Card Layout"))
            << element->m_name;
    }
    // The names were gathered in template order. Both lists go through the same sort, so the
    // comparison depends on the set of names and not on where an element stands or how capitals
    // are ordered.
    disabled.Sort();
    const wxString expected[] = { wxS("Show Card Heading"), wxS("Show Character Profiles"), wxS("Show Custom Tables"),
                                  wxS("Show Level by Level"), wxS("Show Location Profiles"), wxS("Show Locations"),
                                  wxS("Show Locations Table"), wxS("Show Players"), wxS("Show Players Table"),
                                  wxS("Show Story Details"), wxS("Show in Tabular Format") };
    wxArrayString expectedList;
    for (const wxString& name : expected)
        expectedList.Add(name);
    expectedList.Sort();
    EXPECT_EQ(disabled, expectedList);

    // Comparing class information demands exactly this class; a cast would also accept a derived
    // one.
    EXPECT_EQ(report.FindElementStyle(wxS("Use Header"))->GetClassInfo(), wxCLASSINFO(qmHeaderFooterElementStyle));
    EXPECT_EQ(report.FindElementStyle(wxS("Use Header"))->GetOptions().GetNthProperty(0)->GetName(),
              wxS("Page header"));
    EXPECT_EQ(report.FindElementStyle(wxS("Use Footer"))->GetOptions().GetNthProperty(0)->GetName(),
              wxS("Page footer"));
    auto* players = wxDynamicCast(report.FindElementStyle(wxS("Show Players Table")), qmParagraphElementStyle);
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->GetHeadingStyle(), wxS("PW Heading 2"));
    // This differs from the PW Heading 4 that the getter falls back to, so the name must come from
    // the template itself.
    EXPECT_EQ(players->GetSubheadingStyle(), wxS("PW Scene Heading"));
    // The element has no body style, and that shows as a missing option, not as an empty one.
    EXPECT_EQ(players->GetOptions().FindProperty(wxS("Body style")), nullptr);
    auto* heading = wxDynamicCast(report.FindElementStyle(wxS("Show Card Heading")), qmCardHeadingElementStyle);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetHeadingStyle(), wxS("PW Scene Heading"));
    auto* tracks = wxDynamicCast(report.FindElementStyle(wxS("Show Rozudivid Descriptions")), qmParagraphElementStyle);
    EXPECT_EQ(tracks->GetSubheadingStyle(), wxS("PW Normal"));
    auto* ordering = wxDynamicCast(report.FindElementStyle(wxS("Specify Card Layout")), qmCardOrderingElementStyle);
    // One choice is stored as two options, so both sides are checked: not by track, and
    // Chronological on.
    EXPECT_FALSE(ordering->IsByTrack());
    EXPECT_TRUE(ordering->GetOptions().GetPropertyBool(wxS("Chronological")));
    EXPECT_EQ(report.FindElementStyle(wxS("Show Rozudivid Name"))->GetClassInfo(),
              wxCLASSINFO(qmRozudividNameElementStyle));
}

TEST(DefaultReportTemplateTest, StandardTemplateIsListedButNotSaved)
{
    qmPlotweaveReport* standard = qmPlotweaveReport::CreateStandardTemplate();
    // Compares pointers: the list must hand back the very object that was created, not an equal
    // copy.
    EXPECT_EQ(qmPlotweaveReport::FindTemplate(wxS("Default")), standard);
    EXPECT_EQ(standard->GetDescription(), wxS("The standard report style."));
    EXPECT_EQ(standard->GetElementStyles().size(), 29u);
    // The list outlives this test, so it is emptied here to keep later tests from finding the
    // entry.
    qmPlotweaveReport::DeleteTemplates();
}
