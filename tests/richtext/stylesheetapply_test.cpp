/*
 * Exercises how wxRichText content and style sheets are kept in step: applying a sheet, turning
 * loose formatting into automatic styles, counting and renaming what a buffer uses, and merging
 * one sheet into another. The tests build small sheets and buffers from the shared qm helpers and
 * the few builders below, run one operation, then read the attributes, names and counts back.
 * Styles are tied together only by name, so many checks look for a name changed in one place and
 * still old in another: a base style, a run, or the text inside a footnote mark. Where a test
 * attaches a sheet to a buffer, it detaches it again before the two go out of scope.
 */
#include "stylehelpers.h"

#include "richtext/autostyles.h"
#include "richtext/faststylesheet.h"
#include "richtext/fonttable.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/specialobject.h"
#include "richtext/stylemerging.h"
#include "richtext/styleusage.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// Sets the font size and nothing else, so two styles built from different sizes are sure to
// conflict while their other attributes stay unset.
wxRichTextAttr ApplyTestSize(int size)
{
    wxRichTextAttr attr;
    attr.SetFontSize(size);
    return attr;
}

// Sets only the weight. A style built from this says nothing about size, which makes it differ
// from one built by ApplyTestSize under the same name.
wxRichTextAttr ApplyTestBold()
{
    wxRichTextAttr attr;
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    return attr;
}



// Writes the style name without looking it up, so a test may name a style that no sheet defines.
// An empty name leaves the attribute unset. The run "text" becomes child 0, and whatever a test
// adds later starts at child 1.
wxRichTextParagraph* ApplyTestParagraph(wxRichTextParagraphLayoutBox& box, const wxString& styleName)
{
    wxRichTextParagraph* para = qmAddParagraph(box);
    if (!styleName.empty())
        para->GetAttributes().SetParagraphStyleName(styleName);
    qmAddRun(para, "text");
    return para;
}

// A footnote mark holding a note whose one run names the character style.
void ApplyTestAddFootnote(wxRichTextParagraph* para, const wxString& characterStyle)
{
    // The note is composed in a temporary buffer that ends with this function; later reads go
    // through the mark alone.
    wxRichTextBuffer text;
    qmAddRun(qmAddParagraph(text), "note")->GetAttributes().SetCharacterStyleName(characterStyle);
    qmAddFootnoteMark(para, text);
}

// The character style names the footnote's text uses.
wxString ApplyTestFootnoteStyle(wxRichTextObject* mark)
{
    // Rebuilds the footnote from what the mark stores, then reads paragraph 0, run 0. A rename is
    // therefore seen here only if it was written back into the mark.
    wxRichTextSpecialObject description;
    description.ReadFromObject(mark);
    wxRichTextFootnote note(description);
    wxRichTextObject* run = qmChild(qmChild(&note.GetContent(), 0), 0);
    // A visible marker tells a missing run apart from a run with an empty style name.
    return run ? run->GetAttributes().GetCharacterStyleName() : wxString("<none>");
}

// Fonts are compared by their reference data, so the checks ask whether it is the same shared font
// object and not merely one that looks alike.
TEST(RichTextFontTable, OneFontPerSpecificationSharedByCopies)
{
    wxRichTextFontTable table;
    wxRichTextAttr red = ApplyTestBold();
    red.SetFontSize(12);
    red.SetFontFaceName("Liberation Serif");
    red.SetTextColour(*wxRED);
    wxRichTextAttr blue(red);
    blue.SetTextColour(*wxBLUE);
    wxRichTextAttr underlined(red);
    underlined.SetFontUnderlined(true);

    // Holding this font keeps its data alive to the end of the test. Its address cannot be reused
    // for a new font, which the last inequality below depends on.
    const wxFont first = table.FindFont(red);
    // Colour is not part of a font, so red and blue text share one; underlining is, so it needs
    // another.
    EXPECT_EQ(first.GetRefData(), table.FindFont(blue).GetRefData());
    EXPECT_NE(first.GetRefData(), table.FindFont(underlined).GetRefData());
    wxRichTextFontTable copy(table);
    EXPECT_EQ(first.GetRefData(), copy.FindFont(red).GetRefData());
    // Copies of the table share their contents: clearing the copy empties the original too, and
    // the next lookup in the original has to create a new font.
    copy.Clear();
    EXPECT_NE(first.GetRefData(), table.FindFont(red).GetRefData());

    const wxTextAttrEx stored = wxRichTextAttrToTextAttrEx(red, table);
    // Equal flags mean the conversion neither drops an attribute nor adds one that was unset.
    EXPECT_EQ(red.GetFlags(), stored.GetFlags());
    EXPECT_EQ("Liberation Serif", stored.GetFontFaceName());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, stored.GetFontWeight());
    EXPECT_EQ(*wxRED, stored.GetTextColour());

    wxRichTextAttr noFont;
    // With no font attribute set, the converted attributes must not pick up a default font from
    // the table. The second indent value, 10, is the sub-indent checked below.
    noFont.SetLeftIndent(30, 10);
    noFont.SetURL("x.html");
    const wxTextAttrEx plain = wxRichTextAttrToTextAttrEx(noFont, table);
    EXPECT_EQ(noFont.GetFlags(), plain.GetFlags());
    EXPECT_FALSE(plain.HasFont());
    EXPECT_EQ(10, plain.GetLeftSubIndent());
    EXPECT_EQ("x.html", plain.GetURL());
}

// Gives each test a sheet with a two-step paragraph chain, one list style and one character style,
// already attached to an empty-handed buffer. The fixture owns both as members, and the sheet is
// declared first so that it outlives the buffer.
class ApplyStyleSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qmAddParagraphStyle(m_sheet, "Normal", "", ApplyTestSize(12));
        wxRichTextAttr body = ApplyTestSize(11);
        // This indent is there to be added to the list's: 100 + 50 at level 0 and 1000 + 50 at
        // level 9.
        body.SetLeftIndent(50);
        qmAddParagraphStyle(m_sheet, "Body", "Normal", body);
        // The sheet takes ownership of the definition, so nothing here deletes it.
        auto* list = new wxRichTextListStyleDefinition("Numbers");
        list->SetAttributes(0, 100, 50, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
        // Only the first and last levels are filled in; the last serves paragraphs whose level
        // lies beyond the list's range.
        list->SetAttributes(9, 1000, 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
        m_sheet.AddListStyle(list);
        wxRichTextAttr emphasis;
        emphasis.SetFontStyle(wxFONTSTYLE_ITALIC);
        qmAddCharacterStyle(m_sheet, "Emphasis", "", emphasis);
        m_buffer.SetStyleSheet(&m_sheet);
    }
    // Detaches the sheet while both objects still exist, so the buffer is not left pointing at it
    // during destruction.
    void TearDown() override { m_buffer.SetStyleSheet(nullptr); }

    // Builds a paragraph whose bullet settings differ from those of the "Numbers" list. After a
    // sheet is applied, each value shows whether it came from the list or was kept from the
    // paragraph.
    wxRichTextParagraph* ListParagraph(const wxString& paraStyle, const wxString& listStyle, int level)
    {
        wxRichTextParagraph* para = ApplyTestParagraph(m_buffer, paraStyle);
        wxRichTextAttr& attr = para->GetAttributes();
        attr.SetListStyleName(listStyle);
        attr.SetOutlineLevel(level);
        attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_SYMBOL | wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
        attr.SetBulletNumber(3);
        attr.SetBulletText("*");
        return para;
    }

    wxRichTextStyleSheet m_sheet;
    wxRichTextBuffer m_buffer;
};

// One pass over four paragraphs covers both styles found, the paragraph style missing, the list
// style missing, and a level beyond the list's last.
TEST_F(ApplyStyleSheetTest, ListParagraphsKeepTheirNumbersAndLevels)
{
    m_buffer.Clear();
    wxRichTextParagraph* both = ListParagraph("Body", "Numbers", 0);
    wxRichTextParagraph* noPara = ListParagraph("Missing", "Numbers", 0);
    wxRichTextParagraph* noList = ListParagraph("Body", "Gone", 1);
    wxRichTextParagraph* deep = ListParagraph("Body", "Numbers", 12);

    wxAutomaticStylesHelper helper(&m_buffer);
    EXPECT_TRUE(helper.ApplyStyleSheet(&m_sheet));

    const wxRichTextAttr& a = both->GetAttributes();
    // The indents add up: 100 from list level 0 plus 50 from Body. The sub-indent of 50 comes from
    // the list alone.
    EXPECT_EQ(150, a.GetLeftIndent());
    EXPECT_EQ(50, a.GetLeftSubIndent());
    // The list decides the kind of bullet, but the number and the continuation flag belong to the
    // paragraph. Losing them would restart or renumber the list.
    EXPECT_EQ(3, a.GetBulletNumber());
    EXPECT_TRUE(a.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
    EXPECT_TRUE(a.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_ARABIC);
    EXPECT_EQ(11, a.GetFontSize());
    EXPECT_EQ(0, a.GetOutlineLevel());
    EXPECT_EQ("Body", a.GetParagraphStyleName());

    const wxRichTextAttr& b = noPara->GetAttributes();
    // An undefined paragraph style keeps its name and adds no indent, so the list's 100 stands
    // alone.
    EXPECT_EQ("Missing", b.GetParagraphStyleName());
    EXPECT_EQ(100, b.GetLeftIndent());
    EXPECT_EQ(3, b.GetBulletNumber());

    const wxRichTextAttr& c = noList->GetAttributes();
    // Without its list style the paragraph gets only Body's indent of 50, and its own symbol, text
    // and level stay as they were.
    EXPECT_EQ(50, c.GetLeftIndent());
    EXPECT_TRUE(c.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
    EXPECT_EQ("*", c.GetBulletText());
    EXPECT_EQ(1, c.GetOutlineLevel());

    // Lists define levels 0 to 9: a deeper paragraph is laid out as level 9 and keeps its own level.
    const wxRichTextAttr& d = deep->GetAttributes();
    // Level 12 is laid out with level 9's indent: 1000 + 50 from Body. Writing 9 back as the
    // outline level would lose the paragraph's real depth.
    EXPECT_EQ(1050, d.GetLeftIndent());
    EXPECT_EQ(12, d.GetOutlineLevel());
}

// The return value does not report changes to runs: it is false below even though a run has just
// become italic.
TEST_F(ApplyStyleSheetTest, RunsAloneDoNotCountAndKeepTheirLinks)
{
    m_buffer.Clear();
    wxRichTextParagraph* para = qmAddParagraph(m_buffer);
    wxRichTextPlainText* run = qmAddRun(para, "linked");
    run->GetAttributes().SetCharacterStyleName("Emphasis");
    run->GetAttributes().SetURL("x.html");
    wxRichTextPlainText* missing = qmAddRun(para, "missing");
    missing->GetAttributes().SetCharacterStyleName("Nowhere");
    // Direct formatting on a run whose style is undefined; it must survive, as there is no
    // definition to replace it with.
    missing->GetAttributes().SetFontSize(30);

    wxAutomaticStylesHelper helper(&m_buffer);
    EXPECT_FALSE(helper.ApplyStyleSheet(&m_sheet));
    EXPECT_EQ(wxFONTSTYLE_ITALIC, run->GetAttributes().GetFontStyle());
    // The link lives on the run and not in the style, so taking on the style's attributes must not
    // wipe it.
    EXPECT_EQ("x.html", run->GetAttributes().GetURL());
    EXPECT_EQ(30, missing->GetAttributes().GetFontSize());

    // A basic style naming a defined style counts.
    wxRichTextAttr basic;
    basic.SetParagraphStyleName("Body");
    m_buffer.SetBasicStyle(basic);
    EXPECT_TRUE(helper.ApplyStyleSheet(&m_sheet));
    EXPECT_EQ(11, m_buffer.GetBasicStyle().GetFontSize());
    EXPECT_FALSE(helper.ApplyStyleSheet(nullptr));
}

// Covers bold text, a plain link and a bold link. The two bold runs must end up sharing one style,
// and the link targets must stay out of it.
TEST_F(ApplyStyleSheetTest, LooseFormattingBecomesAutomaticStylesOnce)
{
    m_buffer.Clear();
    wxRichTextParagraph* para = qmAddParagraph(m_buffer);
    // Starts from empty attributes so that the formatting set below is the only loose formatting
    // to convert.
    para->SetAttributes(wxRichTextAttr());
    wxRichTextPlainText* bold = qmAddRun(para, "bold");
    bold->SetAttributes(ApplyTestBold());
    wxRichTextPlainText* link = qmAddRun(para, "link");
    link->SetAttributes(wxRichTextAttr());
    link->GetAttributes().SetURL("y.html");
    wxRichTextPlainText* boldLink = qmAddRun(para, "bold link");
    boldLink->SetAttributes(ApplyTestBold());
    boldLink->GetAttributes().SetURL("z.html");

    int notices = 0;
    wxEvtHandler listener;
    // Counts the notices that the sheet was replaced, to show that a conversion with nothing left
    // to do stays silent.
    listener.Bind(wxEVT_RICHTEXT_STYLESHEET_REPLACED, [&](wxRichTextEvent&) { ++notices; });
    m_buffer.AddEventHandler(&listener);
    wxAutomaticStylesHelper helper(&m_buffer);
    EXPECT_TRUE(helper.ConvertContentToAutomaticStyles());
    EXPECT_EQ(1, notices);
    EXPECT_EQ("Current + Bold", bold->GetAttributes().GetCharacterStyleName());
    wxRichTextCharacterStyleDefinition* def = m_sheet.FindCharacterStyle("Current + Bold");
    ASSERT_TRUE(def);
    // A URL stored in the style would stop links with different targets from sharing it, or give
    // them all one target.
    EXPECT_FALSE(def->GetStyle().HasURL());
    // A URL on its own is not formatting, so it does not lead to an automatic style.
    EXPECT_FALSE(link->GetAttributes().HasCharacterStyleName());
    EXPECT_EQ("Current + Bold", boldLink->GetAttributes().GetCharacterStyleName());
    EXPECT_EQ("z.html", boldLink->GetAttributes().GetURL());

    const size_t styles = m_sheet.GetCharacterStyleCount();
    // The second conversion still returns true, but it finds its names already in place: no new
    // style and no second notice.
    EXPECT_TRUE(helper.ConvertToAutomaticStyles());
    EXPECT_EQ(1, notices);
    EXPECT_EQ(styles, m_sheet.GetCharacterStyleCount());
    // The listener is local while the buffer belongs to the fixture, so it must be unhooked before
    // this function ends.
    m_buffer.RemoveEventHandler(&listener);
}

// In each case source and target hold different styles, bold against size 20, under one name, so
// the incoming one must be renamed and the buffer must follow. A number in brackets at the end is
// dropped before a free name is sought: "Normal + Bold (2)" arrives as plain "Normal + Bold",
// which the target does not have. The "(Web)" in the middle is part of the name and stays.
TEST_F(ApplyStyleSheetTest, ConflictingAutomaticStylesArriveRenamed)
{
    const struct
    {
        const char* sourceName;
        const char* targetHas;
        const char* arrivesAs;
    } cases[] = {
        {"Normal + Bold", "Normal + Bold", "Normal + Bold (1)"},
        {"Normal + Bold (2)", "Normal + Bold (2)", "Normal + Bold"},
        {"Normal (Web) + Bold", "Normal (Web) + Bold", "Normal (Web) + Bold (1)"},
    };
    for (const auto& c : cases)
    {
        wxRichTextStyleSheet source, target;
        qmAddParagraphStyle(source, c.sourceName, "Normal", ApplyTestBold());
        qmAddParagraphStyle(target, c.targetHas, "Normal", ApplyTestSize(20));
        wxRichTextBuffer buffer;
        buffer.SetStyleSheet(&source);
        wxRichTextParagraph* first = ApplyTestParagraph(buffer, c.sourceName);
        // A second user of the same style must follow the one rename, not cause another copy
        // numbered (2).
        wxRichTextParagraph* second = ApplyTestParagraph(buffer, c.sourceName);
        wxAutomaticStylesHelper helper(&buffer);
        EXPECT_TRUE(helper.CopyAutomaticStylesToSheet(&target));
        EXPECT_EQ(c.arrivesAs, first->GetAttributes().GetParagraphStyleName()) << c.sourceName;
        EXPECT_EQ(c.arrivesAs, second->GetAttributes().GetParagraphStyleName()) << c.sourceName;
        wxRichTextParagraphStyleDefinition* arrived = target.FindParagraphStyle(c.arrivesAs);
        ASSERT_TRUE(arrived) << c.sourceName;
        EXPECT_EQ(wxFONTWEIGHT_BOLD, arrived->GetStyle().GetFontWeight());
        // The name is held twice, by the definition and by its own attributes, and both must
        // change together.
        EXPECT_EQ(c.arrivesAs, arrived->GetStyle().GetParagraphStyleName());
        // The base keeps its name even though this target defines no "Normal".
        EXPECT_EQ("Normal", arrived->GetBaseStyle());
        buffer.SetStyleSheet(nullptr);
    }

    // A style the target lacks is copied under its own name.
    wxRichTextStyleSheet source, target;
    qmAddParagraphStyle(source, "Normal + Bold", "Normal", ApplyTestBold());
    wxRichTextBuffer buffer;
    buffer.SetStyleSheet(&source);
    wxRichTextParagraph* para = ApplyTestParagraph(buffer, "Normal + Bold");
    wxAutomaticStylesHelper helper(&buffer);
    EXPECT_TRUE(helper.CopyAutomaticStylesToSheet(&target));
    EXPECT_EQ("Normal + Bold", para->GetAttributes().GetParagraphStyleName());
    EXPECT_TRUE(target.FindParagraphStyle("Normal + Bold"));
    EXPECT_FALSE(helper.CopyAutomaticStylesToSheet(nullptr));
    buffer.SetStyleSheet(nullptr);
}

// Collecting picks up only names of the automatic kind, each once, so "Normal" is skipped and the
// repeated "Normal + Bold" is listed a single time.
TEST(AutomaticStyleNames, CollectAndMerge)
{
    wxRichTextBuffer buffer;
    ApplyTestParagraph(buffer, "Normal");
    wxRichTextParagraph* para = ApplyTestParagraph(buffer, "Normal + Bold");
    qmAddRun(para, "x")->GetAttributes().SetCharacterStyleName("Current + Italic");
    ApplyTestParagraph(buffer, "Normal + Bold");
    ApplyTestAddFootnote(para, "Note + Bold");

    wxAutomaticStyleNames names;
    names.Collect(&buffer);
    EXPECT_EQ(wxArrayString(1, "Normal + Bold"), names.m_paragraphStyleNames);
    // The footnote's "Note + Bold" is absent: this collection stops at the mark, unlike the
    // CollectUsed functions tested further down.
    EXPECT_EQ(wxArrayString(1, "Current + Italic"), names.m_characterStyleNames);
    // Adding returns the name's index: 1 for the newly appended one, 0 for the one that was
    // already first.
    EXPECT_EQ(1, names.AddParagraphStyleName("Title + Red Text"));
    EXPECT_EQ(0, names.AddParagraphStyleName("Normal + Bold"));

    wxAutomaticStyleNames other;
    other.AddParagraphStyleName("Z + Bold");
    other.AddParagraphStyleName("Normal + Bold");
    other.AddCharacterStyleName("C + Bold");
    names.Merge(other);
    // Merging appends unknown names in order and skips known ones: two names plus "Z + Bold" makes
    // three, with the newcomer at index 2.
    EXPECT_EQ(3u, names.m_paragraphStyleNames.size());
    EXPECT_EQ("Z + Bold", names.m_paragraphStyleNames[2]);
    EXPECT_EQ("C + Bold", names.m_characterStyleNames[1]);
    names.Clear();
    EXPECT_TRUE(names.m_paragraphStyleNames.empty());
}

// A style counts as used when a paragraph names it or when a used style is based on it, so removal
// cannot take away a base that is still needed.
TEST(StyleUsage, CountsFollowBaseChainsAndFootnotes)
{
    wxRichTextStyleSheet sheet;
    qmAddParagraphStyle(sheet, "Normal", "", ApplyTestSize(12));
    qmAddParagraphStyle(sheet, "Quote", "Normal", ApplyTestSize(11));
    // A and B are based on each other. Following the chain has to stop at a name already visited,
    // or the count would never end.
    qmAddParagraphStyle(sheet, "A", "B", ApplyTestSize(9));
    qmAddParagraphStyle(sheet, "B", "A", ApplyTestSize(8));
    qmAddParagraphStyle(sheet, "Unused", "", ApplyTestSize(8));
    qmAddCharacterStyle(sheet, "Strong", "", ApplyTestBold());
    qmAddCharacterStyle(sheet, "Lonely", "", ApplyTestBold());
    sheet.AddListStyle(new wxRichTextListStyleDefinition("Bullets"));

    wxRichTextBuffer buffer;
    ApplyTestParagraph(buffer, "Quote");
    wxRichTextParagraph* cycle = ApplyTestParagraph(buffer, "A");
    ApplyTestAddFootnote(cycle, "Strong");

    wxRichTextFastStyleSheet lookup(&sheet);
    wxArrayString paragraphNames, characterNames;
    wxArrayInt paragraphCounts, characterCounts;
    CountStyleUsage(&buffer, lookup, paragraphNames, paragraphCounts, characterNames, characterCounts);
    // Two paragraphs give four names: Quote brings in Normal, and A brings in B. Each is counted
    // once, the cycle included.
    ASSERT_EQ(4u, paragraphNames.size());
    for (const char* name : {"Quote", "Normal", "A", "B"})
    {
        const int index = paragraphNames.Index(name);
        ASSERT_NE(wxNOT_FOUND, index) << name;
        EXPECT_EQ(1, paragraphCounts[index]) << name;
    }
    ASSERT_EQ(1u, characterNames.size());
    // Strong appears only inside the footnote's text, so finding it proves the count looks into
    // notes.
    EXPECT_EQ("Strong", characterNames[0]);

    EXPECT_TRUE(RemoveStylesUnusedInBuffer(&buffer, &sheet));
    EXPECT_TRUE(sheet.FindParagraphStyle("Normal"));
    EXPECT_FALSE(sheet.FindParagraphStyle("Unused"));
    EXPECT_TRUE(sheet.FindCharacterStyle("Strong"));
    EXPECT_FALSE(sheet.FindCharacterStyle("Lonely"));
    // List styles are left alone, even when no paragraph uses them.
    EXPECT_TRUE(sheet.FindListStyle("Bullets"));
}

// Runs through collecting, removing and renaming on one buffer, with a character style that
// appears only in a footnote so that each step has to reach into the note.
TEST(StyleUsage, UsedNamesRemovalAndRenamingReachFootnotes)
{
    wxRichTextStyleSheet sheet, second;
    // Both sheets get the same styles, so a removal can be checked in each of them.
    for (wxRichTextStyleSheet* s : {&sheet, &second})
    {
        qmAddParagraphStyle(*s, "Normal", "", ApplyTestSize(12));
        qmAddParagraphStyle(*s, "Spare", "", ApplyTestSize(12));
        qmAddParagraphStyle(*s, "Spare + Bold", "Spare", ApplyTestBold());
        qmAddParagraphStyle(*s, "Normal + Bold", "Normal", ApplyTestBold());
        s->AddListStyle(new wxRichTextListStyleDefinition("Unused List"));
    }
    wxRichTextBuffer buffer;
    ApplyTestParagraph(buffer, "Normal");
    wxRichTextParagraph* bold = ApplyTestParagraph(buffer, "Normal + Bold");
    // No sheet here defines "Numbers" or the footnote's "X"; names are collected from the buffer,
    // not from a sheet.
    bold->GetAttributes().SetListStyleName("Numbers");
    ApplyTestAddFootnote(bold, "X");
    // Child 0 is the run "text", so the mark is child 1.
    wxRichTextObject* mark = qmChild(bold, 1);

    wxArrayString paragraphNames, characterNames, unused, listNames;
    CollectUsedStyleNames(&buffer, paragraphNames, characterNames, unused, listNames, 0);
    EXPECT_EQ(2u, paragraphNames.size());
    EXPECT_EQ(wxArrayString(1, "X"), characterNames);
    EXPECT_EQ(wxArrayString(1, "Numbers"), listNames);
    paragraphNames.clear();
    CollectUsedAutomaticStyleNames(&buffer, paragraphNames, characterNames, unused);
    EXPECT_EQ(wxArrayString(1, "Normal + Bold"), paragraphNames);

    // Automatic only: the unused ordinary style stays, the unused automatic one goes, from both sheets.
    EXPECT_EQ(1, RemoveUnusedStyles(&sheet, &second, &buffer, true));
    EXPECT_TRUE(sheet.FindParagraphStyle("Spare"));
    EXPECT_FALSE(sheet.FindParagraphStyle("Spare + Bold"));
    EXPECT_FALSE(second.FindParagraphStyle("Spare + Bold"));
    // The result was 1 above although two sheets each lost the style, so it counts styles, not
    // sheets. Now ordinary styles may go as well: Spare is removed, the second sheet may be null,
    // and list styles still stay.
    EXPECT_EQ(1, RemoveUnusedStyles(&sheet, nullptr, &buffer, false));
    EXPECT_FALSE(sheet.FindParagraphStyle("Spare"));
    EXPECT_TRUE(sheet.FindListStyle("Unused List"));

    const wxArrayString none;
    wxArrayString other(1, "Normal");
    // Old and new names are parallel lists, paired by position. Mapping "Normal" to itself in the
    // third pair returns true and leaves "Normal + Bold" untouched, since names are matched whole
    // and not by their beginning.
    EXPECT_TRUE(RenameStylesInBuffer(&buffer, none, none, none, none, other, other, none, none));
    EXPECT_EQ("Normal + Bold", bold->GetAttributes().GetParagraphStyleName());
    EXPECT_TRUE(RenameStylesInBuffer(&buffer, wxArrayString(1, "Normal + Bold"), wxArrayString(1, "Strong Para"),
                                     wxArrayString(1, "X"), wxArrayString(1, "Y"), none, none,
                                     wxArrayString(1, "Numbers"), wxArrayString(1, "Digits")));
    EXPECT_EQ("Strong Para", bold->GetAttributes().GetParagraphStyleName());
    EXPECT_EQ("Digits", bold->GetAttributes().GetListStyleName());
    // Read back through the mark, which shows that the changed note was stored in it again.
    EXPECT_EQ("Y", ApplyTestFootnoteStyle(mark));
}

// Checks the order in which names and definitions come back and that renaming a base touches only
// the chosen kind of style.
TEST(StyleUsage, SheetNameListsAndBaseReferences)
{
    wxRichTextStyleSheet sheet;
    qmAddParagraphStyle(sheet, "Quote", "Normal", ApplyTestSize(12));
    qmAddParagraphStyle(sheet, "Body", "Normal", ApplyTestSize(12));
    qmAddCharacterStyle(sheet, "Strong", "Normal", ApplyTestBold());
    sheet.AddListStyle(new wxRichTextListStyleDefinition("Bullets"));

    wxArrayString names;
    // Names already in the array are kept, and the whole array is sorted with the new ones, hence
    // Alpha first and Zeta last.
    names.Add("Zeta");
    names.Add("Alpha");
    EXPECT_TRUE(GetParagraphStyleNames(&sheet, names));
    EXPECT_EQ("Alpha Body Quote Zeta", wxJoin(names, ' '));
    wxArrayString lists;
    EXPECT_TRUE(GetListStyleNames(&sheet, lists));
    wxArrayString characters;
    EXPECT_TRUE(GetCharacterStyleNames(&sheet, characters));

    wxList all;
    GetAllStyleDefinitions(&sheet, all);
    // Paragraph styles come first, in the order they were added, then list styles, then character
    // styles. The list holds untyped pointers, so the casts below rely on its entries being style
    // definitions.
    ASSERT_EQ(4u, all.GetCount());
    EXPECT_EQ("Quote", static_cast<wxRichTextStyleDefinition*>(all.Item(0)->GetData())->GetName());
    EXPECT_EQ("Bullets", static_cast<wxRichTextStyleDefinition*>(all.Item(2)->GetData())->GetName());
    EXPECT_EQ("Strong", static_cast<wxRichTextStyleDefinition*>(all.Item(3)->GetData())->GetName());

    // Kind 1 reaches the two paragraph styles. The character style keeps "Normal" as its base
    // after both calls.
    EXPECT_EQ(2, RenameBaseStyleReferences(&sheet, 1, "Normal", "Standard"));
    EXPECT_EQ("Standard", sheet.FindParagraphStyle("Body")->GetBaseStyle());
    EXPECT_EQ(0, RenameBaseStyleReferences(&sheet, 4, "Normal", "Standard"));
    EXPECT_EQ("Normal", sheet.FindCharacterStyle("Strong")->GetBaseStyle());
}

// Each row imports one 16-point serif style and checks the name it ends up with. On a clash, a
// trailing underscore and number is dropped and the first free number is taken: Quote_3 becomes
// Quote_1, and Heading becomes Heading_2 when Heading_1 is taken. Underscores elsewhere, as in
// "_x" or "Block_Quote", belong to the name, so "_1" is added after them.
TEST(StyleMerging, ImportWithRenamingTable)
{
    wxRichTextAttr heading = ApplyTestSize(16);
    heading.SetFontFaceName("Liberation Serif");
    wxRichTextAttr otherFace(heading);
    otherFace.SetFontFaceName("Liberation Sans");
    const struct
    {
        const char* what;
        const char* sourceName;
        // Each target style is a name and a size. Size 0 stands for a style equal to the source
        // except for its face, which is still close enough to be reused under the same name.
        std::vector<std::pair<const char*, int>> target;
        bool reuseNumbered;
        // Empty when no rename should be recorded, because the target's own style is used.
        const char* recordedAs;
        size_t targetCount;
    } cases[] = {
        {"equal but for the face: reused", "Heading", {{"Heading", 0}}, false, "", 1},
        {"clash: next free number", "Heading", {{"Heading", 20}, {"Heading_1", 22}}, false, "Heading_2", 3},
        {"numbered equal style reused", "Heading", {{"Heading", 20}, {"Heading_1", 16}}, true, "Heading_1", 2},
        {"numbered source", "Quote_3", {{"Quote_3", 20}}, false, "Quote_1", 2},
        {"leading underscore", "_x", {{"_x", 20}}, false, "_x_1", 2},
        {"underscore inside the name", "Block_Quote", {{"Block_Quote", 20}}, false, "Block_Quote_1", 2},
    };
    for (const auto& c : cases)
    {
        wxRichTextStyleSheet source, target;
        qmAddParagraphStyle(source, c.sourceName, "", heading);
        for (const auto& t : c.target)
            qmAddParagraphStyle(target, t.first, "", t.second ? ApplyTestSize(t.second) : otherFace);
        // The numbered style equal to the source must also match its face.
        if (c.reuseNumbered)
            target.FindParagraphStyle("Heading_1")->SetStyle(heading);
        wxArrayString oldPara, newPara, oldChar, newChar, oldOther, newOther, oldList, newList;
        EXPECT_TRUE(ImportStylesWithRenaming(&target, &source, oldPara, newPara, oldChar, newChar, oldOther, newOther,
                                             oldList, newList, false, c.reuseNumbered));
        if (*c.recordedAs)
        {
            ASSERT_EQ(1u, oldPara.size()) << c.what;
            EXPECT_EQ(c.sourceName, oldPara[0]) << c.what;
            EXPECT_EQ(c.recordedAs, newPara[0]) << c.what;
        }
        else
            EXPECT_TRUE(oldPara.empty()) << c.what;
        // The count tells reuse from copying: a reused style leaves the target's size as it was,
        // and a renamed one adds exactly one.
        EXPECT_EQ(c.targetCount, target.GetParagraphStyleCount()) << c.what;
    }
}

// The two Body styles differ in size, 11 against 14, so the source's arrives as Body_1 and the
// buffer's paragraph must follow it, while Quote is free and keeps its name.
TEST(StyleMerging, NewStylesFollowRenamedBasesAndBuffersFollowRenames)
{
    wxRichTextStyleSheet source, target;
    qmAddParagraphStyle(source, "Body", "", ApplyTestSize(11));
    qmAddParagraphStyle(source, "Quote", "Body", ApplyTestSize(10));
    qmAddParagraphStyle(source, "Body + Bold", "Body", ApplyTestBold());
    qmAddParagraphStyle(target, "Body", "", ApplyTestSize(14));

    wxRichTextBuffer buffer;
    wxRichTextParagraph* body = ApplyTestParagraph(buffer, "Body");
    wxRichTextParagraph* quote = ApplyTestParagraph(buffer, "Quote");
    EXPECT_TRUE(ImportStylesIntoBuffer(&buffer, &target, &source, false, false));
    EXPECT_EQ("Body_1", body->GetAttributes().GetParagraphStyleName());
    EXPECT_EQ("Quote", quote->GetAttributes().GetParagraphStyleName());
    ASSERT_TRUE(target.FindParagraphStyle("Quote"));
    // Had the base stayed "Body", Quote would now inherit from the target's 14-point style instead
    // of the one it was made for.
    EXPECT_EQ("Body_1", target.FindParagraphStyle("Quote")->GetBaseStyle());
    // Automatic styles came along only when asked for.
    EXPECT_FALSE(target.FindParagraphStyle("Body + Bold"));
}

// Covers merging with and without replacing, full copying, and merging just the styles a buffer
// uses, including a chain of bases that loops.
TEST(StyleMerging, MergingCopyingAndUsedStyles)
{
    wxRichTextStyleSheet source, target;
    qmAddParagraphStyle(source, "Normal", "", ApplyTestSize(12));
    qmAddParagraphStyle(source, "Normal + Bold", "Normal", ApplyTestBold());
    qmAddParagraphStyle(target, "Normal", "", ApplyTestSize(9));
    qmAddParagraphStyle(target, "Own", "", ApplyTestSize(9));

    // With the third argument false, a style the target already has wins, so Normal stays at 9;
    // styles it lacks are still added, here an automatic one.
    EXPECT_TRUE(MergeStyleSheet(&source, &target, false, true, false));
    EXPECT_EQ(9, target.FindParagraphStyle("Normal")->GetStyle().GetFontSize());
    EXPECT_TRUE(target.FindParagraphStyle("Normal + Bold"));
    // With the third argument true the source wins, and Normal becomes 12.
    EXPECT_TRUE(MergeStyleSheet(&source, &target, true, false, false));
    EXPECT_EQ(12, target.FindParagraphStyle("Normal")->GetStyle().GetFontSize());
    EXPECT_TRUE(CopyStyleSheet(&source, &target));
    // Copying replaces the target's content, so a style found only there disappears.
    EXPECT_FALSE(target.FindParagraphStyle("Own"));
    wxRichTextStyleSheet empty;
    // With the last argument true, styles missing from the source are removed, so an empty source
    // empties the target.
    EXPECT_TRUE(MergeStyleSheet(&empty, &target, true, false, true));
    EXPECT_EQ(0u, target.GetParagraphStyleCount());
    EXPECT_TRUE(CopySelectedStyles(&source, &target, false, false, true));
    EXPECT_EQ(1u, target.GetParagraphStyleCount());
    EXPECT_FALSE(MergeStyleSheet(nullptr, &target, true, false, false));

    // A chain A -> B -> A ends at the repeated name.
    wxRichTextStyleSheet a, b;
    qmAddParagraphStyle(a, "A", "B", ApplyTestSize(9));
    qmAddParagraphStyle(a, "B", "A", ApplyTestSize(8));
    qmAddParagraphStyle(b, "B", "", ApplyTestSize(20));
    wxRichTextBuffer buffer;
    ApplyTestParagraph(buffer, "A");
    ApplyTestParagraph(buffer, "A");
    // Two paragraphs name only A, yet the result is 2: A counts once and brings in its base B. The
    // target's B changes from 20 to 8.
    EXPECT_EQ(2, MergeUsedStyles(&buffer, &a, &b, false));
    EXPECT_EQ(9, b.FindParagraphStyle("A")->GetStyle().GetFontSize());
    EXPECT_EQ(8, b.FindParagraphStyle("B")->GetStyle().GetFontSize());
    wxRichTextStyleSheet c;
    qmAddParagraphStyle(c, "B", "", ApplyTestSize(20));
    // With the last argument true the target's definition wins, and B travels the other way: the
    // source's B goes from 8 to 20.
    EXPECT_EQ(2, MergeUsedStyles(&buffer, &a, &c, true));
    EXPECT_EQ(20, a.FindParagraphStyle("B")->GetStyle().GetFontSize());
}

// One map of old and new names is parsed from text and then applied to base references in a sheet
// and to style names in a buffer.
TEST(StyleMerging, NameMap)
{
    wxRichTextStyleNameMap map;
    EXPECT_FALSE(map.RenameBaseParagraphStyles(nullptr));
    EXPECT_FALSE(map.ParseRenames(""));
    // Pairs may be separated by ";" or "|", blanks around names are trimmed, and "Bad:" is dropped
    // because it has no new name.
    EXPECT_TRUE(map.ParseRenames("Body:Text; Title : Heading |Bad:"));
    EXPECT_EQ("Body Title", wxJoin(map.m_oldNames, ' '));
    EXPECT_EQ("Text Heading", wxJoin(map.m_newNames, ' '));

    wxRichTextStyleSheet sheet;
    qmAddParagraphStyle(sheet, "Quote", "Body", ApplyTestSize(10));
    qmAddCharacterStyle(sheet, "Strong", "Title", ApplyTestBold());
    EXPECT_TRUE(map.RenameBaseParagraphStyles(&sheet));
    EXPECT_TRUE(map.RenameBaseCharacterStyles(&sheet));
    EXPECT_EQ("Text", sheet.FindParagraphStyle("Quote")->GetBaseStyle());
    EXPECT_EQ("Heading", sheet.FindCharacterStyle("Strong")->GetBaseStyle());

    wxRichTextBuffer buffer;
    wxRichTextParagraph* para = ApplyTestParagraph(buffer, "Title");
    // The same map serves paragraph and character names, so "Body" is renamed here as a character
    // style.
    qmAddRun(para, "x")->GetAttributes().SetCharacterStyleName("Body");
    EXPECT_TRUE(map.RenameParagraphStyleReferences(&buffer));
    EXPECT_TRUE(map.RenameCharacterStyleReferences(&buffer));
    EXPECT_EQ("Heading", para->GetAttributes().GetParagraphStyleName());
    EXPECT_EQ("Text", qmChild(para, 1)->GetAttributes().GetCharacterStyleName());
}

// Converting replaces an automatic paragraph style by its base and moves character formatting to
// the runs. Formatting that only a paragraph can carry, such as alignment, has to stay on the
// paragraph.
TEST(StyleMerging, AutomaticParagraphStyleBecomesItsBasePlusDirectFormatting)
{
    wxRichTextStyleSheet sheet;
    qmAddParagraphStyle(sheet, "Normal", "", ApplyTestSize(12));
    wxRichTextAttr boldCentred = ApplyTestBold();
    // Holds only bold at this point; the alignment is added afterwards for the second style.
    qmAddParagraphStyle(sheet, "Normal + Bold", "Normal", boldCentred);
    boldCentred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    qmAddParagraphStyle(sheet, "Normal + Bold + Centre Alignment", "Normal", boldCentred);
    wxRichTextBuffer buffer;
    buffer.Clear();
    buffer.SetStyleSheet(&sheet);
    wxRichTextParagraph* bold = ApplyTestParagraph(buffer, "Normal + Bold");
    wxRichTextPlainText* italic = qmAddRun(bold, " own");
    italic->GetAttributes().SetFontStyle(wxFONTSTYLE_ITALIC);
    wxRichTextParagraph* centred = ApplyTestParagraph(buffer, "Normal + Bold + Centre Alignment");
    wxRichTextParagraph* named = ApplyTestParagraph(buffer, "Normal");

    wxRichTextFastStyleSheet lookup(&sheet);
    EXPECT_TRUE(ConvertAutomaticParagraphStyle(bold, lookup, &buffer, &buffer));
    EXPECT_EQ("Normal", bold->GetAttributes().GetParagraphStyleName());
    EXPECT_FALSE(bold->GetAttributes().HasFontWeight());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, qmChild(bold, 0)->GetAttributes().GetFontWeight());
    // Takes the last child instead of a fixed index, so the check does not depend on how many runs
    // come before it.
    wxRichTextObject* ownRun = qmChild(bold, qmChildCount(bold) - 1);
    EXPECT_EQ(wxFONTSTYLE_ITALIC, ownRun->GetAttributes().GetFontStyle());
    // The bold from the style joins the run's own italic instead of replacing it.
    EXPECT_EQ(wxFONTWEIGHT_BOLD, ownRun->GetAttributes().GetFontWeight());

    EXPECT_TRUE(ConvertAutomaticParagraphStyle(centred, lookup, &buffer, &buffer));
    // Centring remains at paragraph level, so the paragraph may still carry an automatic style.
    // Its name is read back, not assumed; what matters is that the sheet defines it on top of
    // Normal, without the bold that went to the runs.
    const wxString centredName = centred->GetAttributes().GetParagraphStyleName();
    ASSERT_TRUE(sheet.FindParagraphStyle(centredName)) << centredName;
    EXPECT_EQ("Normal", sheet.FindParagraphStyle(centredName)->GetBaseStyle());
    EXPECT_EQ(wxTEXT_ALIGNMENT_CENTRE, centred->GetAttributes().GetAlignment());
    EXPECT_FALSE(sheet.FindParagraphStyle(centredName)->GetStyle().HasFontWeight());

    // An ordinary named style is not automatic, so there is nothing to convert and the result is
    // false.
    EXPECT_FALSE(ConvertAutomaticParagraphStyle(named, lookup, &buffer, &buffer));
    buffer.SetStyleSheet(nullptr);
}

// Measures applying a sheet to a large buffer. The time is printed and not checked, so a slow
// machine does not fail the test.
TEST(ApplyStyleSheetBenchmark, TenThousandParagraphsFiftyStyles)
{
    wxRichTextStyleSheet sheet;
    qmAddParagraphStyle(sheet, "Normal", "", ApplyTestSize(12));
    // These 49 styles and Normal make fifty. Sizes run from 8 to 27 and the face alternates,
    // giving the paragraphs a mix of fonts to resolve.
    for (int i = 0; i < 49; ++i)
    {
        wxRichTextAttr attr = ApplyTestSize(8 + i % 20);
        attr.SetFontFaceName(i % 2 ? "Liberation Serif" : "Liberation Sans");
        qmAddParagraphStyle(sheet, wxString::Format("Style %d", i), "Normal", attr);
    }
    wxRichTextBuffer buffer;
    buffer.Clear();
    for (int i = 0; i < 10000; ++i)
        ApplyTestParagraph(buffer, i % 50 ? wxString::Format("Style %d", i % 49) : wxString("Normal"));
    buffer.SetStyleSheet(&sheet);
    wxAutomaticStylesHelper helper(&buffer);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(helper.ApplyStyleSheet(&sheet));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("ApplyStyleSheet over 10,000 paragraphs, 50 styles: %lld ms\n", static_cast<long long>(ms.count()));
    // Paragraph 1 uses "Style 1", whose size is 8 + 1 = 9, overriding the 12 of its base and
    // proving that the timed pass did its work.
    EXPECT_EQ(9, qmChild(&buffer, 1)->GetAttributes().GetFontSize());
    buffer.SetStyleSheet(nullptr);
}

} // namespace
