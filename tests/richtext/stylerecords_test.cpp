/*
 * Pins down the record format of style sheets by comparing the code's output with bytes built
 * independently from lists of records, and by reading such bytes back. One group of helpers spells
 * out the complete standard sheet as records; others write a sheet to bytes or read it from them
 * in the binary or the typed form. The tests then cover round trips, the rules by which attribute
 * flags control which records are written and accepted, input that is cut off or announces false
 * counts, sheet comparison and the substitution of font faces. Nesting is marked only by
 * terminator records, so the number and place of qmEnd entries in each list matter.
 */
#include "recordbytes.h"

#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"
#include "values/stringtable.h"

#include <wx/fontenum.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion needs a function returning void. On
// failure the bytes written so far are still returned.
std::string WriteSheetBytes(wxRichTextStyleSheet& sheet, bool typed)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(WriteStyleSheetRecords(&sheet, out, data, typed));
    return qmMemoryBytes(out);
}

// Returns the reader's verdict instead of asserting it, because the damaged-input tests need a
// false result. The stream reads straight from the string's memory, which therefore has to stay
// alive during the call.
bool ReadSheetBytes(wxRichTextStyleSheet& sheet, const std::string& bytes, bool typed)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return ReadStyleSheetRecords(&sheet, in, data, true, typed, nullptr);
}

// The records of one paragraph style of the standard sheet, written out by hand from the tables.
std::vector<qmRecord> ParagraphDefinitionRecords(const wxString& name, const wxString& description,
                                                 const wxString& next, const std::vector<qmRecord>& attrs)
{
    // Every style except Normal itself is based on Normal.
    std::vector<qmRecord> r = {qmStr("style-type", "paragraph"), qmStr("style-name", name),
                               qmStr("style-description", description),
                               qmStr("style-based-on", name == "Normal" ? "" : "Normal"),
                               qmStr("style-next-style", next), qmStr("style-attributes", "")};
    qmAppend(r, attrs);
    // The first terminator closes the attribute list opened by style-attributes, the second closes
    // the definition. With only one, the next style would be read as part of this one.
    r.push_back(qmEnd());
    r.push_back(qmEnd());
    return r;
}

// A list definition holds two kinds of nested lists: its own attributes, which carry just the list
// name, and then one attribute list for each level.
std::vector<qmRecord> ListDefinitionRecords(const wxString& name, const std::vector<std::vector<qmRecord>>& levels)
{
    std::vector<qmRecord> r = {qmStr("style-type", "list"), qmStr("style-name", name),
                               qmStr("style-description", ""), qmStr("style-based-on", ""),
                               qmStr("style-next-style", ""), qmStr("style-attributes", ""),
                               qmLong("attr-flags", 0x10000), qmStr("attr-list-style-name", name), qmEnd(),
                               qmLong("style-level-count", 10)};
    // The count written above is fixed at 10, so callers must pass exactly ten levels; each one
    // ends with its own terminator.
    for (const auto& level : levels)
    {
        qmAppend(r, level);
        r.push_back(qmEnd());
    }
    r.push_back(qmEnd());
    return r;
}

// The bullet font record is written even though it is empty, while the bullet name record appears
// only when there is a name.
std::vector<qmRecord> LevelRecords(long flags, int indent, int subIndent, long bulletStyle, const wxString& bulletName)
{
    std::vector<qmRecord> r = {qmLong("attr-flags", flags), qmLong("attr-left-indent", indent),
                               qmLong("attr-left-subindent", subIndent), qmLong("attr-bullet-style", bulletStyle),
                               qmStr("attr-bullet-font", "")};
    if (!bulletName.empty())
        r.push_back(qmStr("attr-bullet-name", bulletName));
    return r;
}

// The standard sheet of size 12 as binary records, from the default-sheet and record tables.
std::vector<qmRecord> DefaultSheetGoldenRecords()
{
    // The 13 is made up of ten paragraph styles and three list styles; adding a style to the
    // standard sheet means changing it here too.
    std::vector<qmRecord> r = {qmStr("sheet-name", ""), qmStr("sheet-description", ""),
                               qmLong("sheet-style-count", 13)};
    auto psn = [](const wxString& n) { return qmStr("attr-paragraph-style-name", n); };
    auto after = qmLong("attr-para-spacing-after", 40);
    // The number 92 is the old wxWidgets value for bold, which the format keeps, not the newer
    // numeric weight.
    auto bold = qmLong("attr-font-weight", 92);
    // The flags are the sum of the bits for the records that follow: 0x8000 for the style name,
    // 0x800 for the spacing after and 0x8 for the size make 0x8808.
    qmAppend(r, ParagraphDefinitionRecords("Normal", "Style for normal text.", "",
                                           {qmLong("attr-flags", 0x8808), qmLong("attr-font-size", 12),
                                            psn("Normal"), after}));
    // Weight adds 0x10 and alignment adds 0x80 to the flags of Normal, giving 0x8898. Alignment 2
    // is centred.
    qmAppend(r, ParagraphDefinitionRecords("Title", "Style for titles.", "",
                                           {qmLong("attr-flags", 0x8898), bold, qmLong("attr-font-size", 16),
                                            psn("Title"), qmLong("attr-alignment", 2), after}));
    // For a base size of 12 the first three headings are 4, 2 and 0 points larger.
    const struct
    {
        int level;
        int size;
    } headings[] = {{1, 16}, {2, 14}, {3, 12}};
    for (const auto& h : headings)
    {
        const wxString name = wxString::Format("Heading %d", h.level);
        // The outline record holds the heading number plus one, so Heading 1 stores 2. Its bit
        // 0x1000000 joins name, spacing, weight and size to make 0x1008818.
        qmAppend(r, ParagraphDefinitionRecords(
                        name, wxString::Format("Style for arbitrary document headings, level %d.", h.level), "",
                        {qmLong("attr-flags", 0x1008818), bold, qmLong("attr-font-size", h.size), psn(name), after,
                         qmLong("attr-outline-level", h.level + 1)}));
    }
    // The only style here that names a next style, namely itself. It has no size of its own, so
    // the 0x8 bit is missing as well.
    qmAppend(r, ParagraphDefinitionRecords("Comment", "Style for comment text.", "Comment",
                                           {qmLong("attr-flags", 0x8800), psn("Comment"), after}));
    // Headers and footers have no spacing after, hence neither the record nor the 0x800 bit; they
    // differ in alignment, 2 for centred and 3 for right.
    qmAppend(r, ParagraphDefinitionRecords("Headers", "Style for headers.", "",
                                           {qmLong("attr-flags", 0x8080), psn("Headers"), qmLong("attr-alignment", 2)}));
    qmAppend(r, ParagraphDefinitionRecords("Footers", "Style for footers.", "",
                                           {qmLong("attr-flags", 0x8080), psn("Footers"), qmLong("attr-alignment", 3)}));
    qmAppend(r, ParagraphDefinitionRecords("Centre", "Style for centring text.", "",
                                           {qmLong("attr-flags", 0x8880), psn("Centre"), qmLong("attr-alignment", 2),
                                            after}));
    qmAppend(r, ParagraphDefinitionRecords("Right", "Style for right-justifying text.", "",
                                           {qmLong("attr-flags", 0x8880), psn("Right"), qmLong("attr-alignment", 3),
                                            after}));

    std::vector<std::vector<qmRecord>> bullets, numbers, outline;
    // The first four levels: Arabic with a period, then lower-case letters, lower-case Roman and
    // upper-case Roman, each in parentheses. Deeper levels return to Arabic with a period, 0x101.
    const long numbered[4] = {0x1 | 0x100, 0x4 | 0x80, 0x10 | 0x80, 0x8 | 0x80};
    // Indents grow by one step for each level: 60 to 600 for bullets and numbers, 120 to 1200 for
    // the outline list.
    for (int i = 0; i < 10; ++i)
    {
        // Levels 1 and 3, counted from zero, get squares and the rest circles. The flags include
        // 0x100000 because a bullet name is present; the two other lists have none and use
        // 0x20100.
        bullets.push_back(LevelRecords(0x120100, 60 * (i + 1), 60, 0x200,
                                       (i == 1 || i == 3) ? "standard/square" : "standard/circle"));
        numbers.push_back(LevelRecords(0x20100, 60 * (i + 1), 60, (i < 4 ? numbered[i] : 0x101) | 0x1000, ""));
        outline.push_back(LevelRecords(0x20100, 120 * (i + 1), 120, (i < 4 ? 0x800 : 0x1) | 0x100, ""));
    }
    qmAppend(r, ListDefinitionRecords("Bullet List 1", bullets));
    qmAppend(r, ListDefinitionRecords("Numbered List 1", numbers));
    qmAppend(r, ListDefinitionRecords("Outline List 1", outline));
    // Closes the sheet itself, after the terminators of the last list.
    r.push_back(qmEnd());
    return r;
}

TEST(StyleSheetRecords, DefaultSheetMatchesGoldenRecordsBothWays)
{
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    const std::string golden = qmEncodeRecords(DefaultSheetGoldenRecords(), false);

    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    ASSERT_TRUE(WriteStyleSheet(&sheet, out, data));
    // Compares complete byte strings, so a change in the order of records fails just as a changed
    // value does.
    EXPECT_EQ(qmMemoryBytes(out), golden);

    wxRichTextStyleSheet read;
    wxMemoryInputStream in(golden.data(), golden.size());
    wxDataInputStream inData(in);
    ASSERT_TRUE(ReadStyleSheet(&read, in, inData));
    EXPECT_TRUE(StyleSheetsEqual(&sheet, &read));
    // The reader must also take the sheet's own terminator and stop exactly behind it, otherwise
    // data following in the same stream would be read from the wrong place.
    EXPECT_EQ(in.TellI(), static_cast<wxFileOffset>(golden.size()));
}

// A sheet holding every kind of definition and every attribute record.
void FillRichSheet(wxRichTextStyleSheet& sheet)
{
    sheet.SetName("Mine");
    // The accented letter checks that text outside ASCII survives the trip.
    sheet.SetDescription(wxString::FromUTF8("Caf\xC3\xA9 styles"));
    auto* emphasis = new wxRichTextCharacterStyleDefinition("Emphasis");
    wxRichTextAttr charAttr;
    charAttr.SetTextColour(wxColour(0x12, 0xAB, 0xEF));
    charAttr.SetBackgroundColour(*wxWHITE);
    charAttr.SetFontStyle(wxFONTSTYLE_ITALIC);
    charAttr.SetFontUnderlined(true);
    charAttr.SetFontFaceName("Liberation Serif");
    charAttr.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    // The mask also covers subscript, whose value is off. The pair thus says superscript on and
    // subscript explicitly off, and both halves have to be kept.
    charAttr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT);
    charAttr.SetURL("http://example.invalid/a;b");
    emphasis->SetStyle(charAttr);
    emphasis->SetDescription("Stress");
    sheet.AddCharacterStyle(emphasis);

    auto* quote = new wxRichTextParagraphStyleDefinition("Quote");
    wxRichTextAttr paraAttr;
    // The negative sub-indent, like the tab stop of -7 below, shows that signed values come back
    // with their sign.
    paraAttr.SetLeftIndent(100, -50);
    paraAttr.SetRightIndent(80);
    paraAttr.SetParagraphSpacingBefore(20);
    paraAttr.SetLineSpacing(15);
    paraAttr.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
    wxArrayInt tabs;
    tabs.Add(100);
    tabs.Add(-7);
    tabs.Add(2000);
    paraAttr.SetTabs(tabs);
    paraAttr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
    paraAttr.SetBulletFont("Symbol");
    paraAttr.SetBulletText("*");
    paraAttr.SetBulletNumber(4);
    paraAttr.SetPageBreak();
    paraAttr.SetCharacterStyleName("Emphasis");
    quote->SetStyle(paraAttr);
    // Normal is added to the sheet only at the end of this function. That is fine because base and
    // next styles are stored as names, not as pointers.
    quote->SetBaseStyle("Normal");
    quote->SetNextStyle("Normal");
    sheet.AddParagraphStyle(quote);
    // Adds the standard styles to those already present instead of replacing them, which is why
    // the round trip finds Quote as well.
    CreateDefaultStyleSheet(&sheet, 10);
}

TEST(StyleSheetRecords, RoundTripsInBothForms)
{
    for (bool typed : {false, true})
    {
        SCOPED_TRACE(typed ? "typed" : "binary");
        wxRichTextStyleSheet sheet;
        FillRichSheet(sheet);
        wxRichTextStyleSheet read;
        // A sheet already holding styles is replaced, not added to.
        CreateDefaultStyleSheet(&read, 12);
        ASSERT_TRUE(ReadSheetBytes(read, WriteSheetBytes(sheet, typed), typed));
        EXPECT_TRUE(StyleSheetsEqual(&sheet, &read));
        // Quote and the ten standard paragraph styles. Styles left over from the sheet's earlier
        // content would raise the number.
        EXPECT_EQ(read.GetParagraphStyleCount(), 11u);
        EXPECT_EQ(read.FindParagraphStyle("Quote")->GetStyle().GetTabs()[1], -7);
        EXPECT_EQ(read.FindCharacterStyle("Emphasis")->GetStyle().GetTextColour(), wxColour(0x12, 0xAB, 0xEF));
    }
}

// Attributes to write and the records expected for them. An empty list means that nothing but the
// flags record may appear.
struct AttributeCase
{
    const char* what;
    std::function<void(wxRichTextAttr&)> set;
    std::vector<qmRecord> records; // after attr-flags
};

TEST(AttributeRecords, WriteConditionsAndReadBack)
{
    const std::vector<AttributeCase> cases = {
        {"invalid colour keeps only its bit", [](wxRichTextAttr& a) { a.SetFlags(wxTEXT_ATTR_TEXT_COLOUR); }, {}},
        {"colour as upper-case hex", [](wxRichTextAttr& a) { a.SetTextColour(wxColour(0xAB, 0x0C, 0xFF)); },
         {qmStr("attr-text-colour", "#AB0CFF")}},
        {"alignment 0 is not written",
         [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_DEFAULT); }, {}},
        {"list style name without its bit",
         [](wxRichTextAttr& a) {
             a.SetListStyleName("L");
             // Clears the bit but leaves the name in place, and the writer goes by the name: the
             // record appears although the flags say 0.
             a.SetFlags(0);
         },
         {qmStr("attr-list-style-name", "L")}},
        {"empty character style name is not written", [](wxRichTextAttr& a) { a.SetCharacterStyleName(""); }, {}},
        {"light weight keeps the legacy number", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_LIGHT); },
         {qmLong("attr-font-weight", 91)}},
        {"semibold counts as bold", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_SEMIBOLD); },
         {qmLong("attr-font-weight", 92)}},
        {"tab stops follow their count raw",
         [](wxRichTextAttr& a) {
             wxArrayInt tabs;
             tabs.Add(5);
             // A negative tab stop, written as a raw 32-bit value without a name or type of its
             // own.
             tabs.Add(-1);
             a.SetTabs(tabs);
         },
         {qmLong("attr-tab-count", 2), qmRawInt(5), qmRawInt(-1)}},
        {"3.2-only bits stay out of the flags",
         [](wxRichTextAttr& a) { a.SetFlags(wxTEXT_ATTR_FONT_STRIKETHROUGH | wxTEXT_ATTR_AVOID_PAGE_BREAK_AFTER); },
         {}},
    };
    for (const AttributeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextAttr attr;
        c.set(attr);
        // The mask keeps the low 25 bits, up to the outline level at 0x1000000. The two bits of
        // the last case lie above it, so its flags are written as 0.
        std::vector<qmRecord> expected = {qmLong("attr-flags", attr.GetFlags() & 0x01FFFFFF)};
        qmAppend(expected, c.records);
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        // No terminator is expected: the writer of the attributes leaves it to its caller to close
        // the list.
        ASSERT_TRUE(WriteAttributeRecordsBinary(attr, out, data));
        EXPECT_EQ(qmMemoryBytes(out), qmEncodeRecords(expected, false));
    }
}

TEST(AttributeRecords, ReadingRules)
{
    // Records to read and a check of the attributes they produce; the closing terminator is added
    // in the loop, not in the table.
    struct ReadCase
    {
        const char* what;
        std::vector<qmRecord> records;
        std::function<void(const wxRichTextAttr&)> check;
    };
    const std::vector<ReadCase> cases = {
        {"size below 2 is read as 2",
         {qmLong("attr-flags", 0x8), qmLong("attr-font-size", 1)},
         [](const wxRichTextAttr& a) { EXPECT_EQ(a.GetFontSize(), 2); }},
        {"second name of the size",
         {qmLong("attr-flags", 0x8), qmLong("attr-font-point-size", 17)},
         [](const wxRichTextAttr& a) { EXPECT_EQ(a.GetFontSize(), 17); }},
        {"a record without its bit changes nothing",
         {qmLong("attr-flags", 0x0), qmLong("attr-font-size", 17), qmStr("attr-url", "x")},
         [](const wxRichTextAttr& a) {
             // The flags record decides which later records take effect. With flags of 0 both size
             // and address are read and ignored.
             EXPECT_EQ(a.GetFlags(), 0);
             EXPECT_TRUE(a.GetURL().empty());
         }},
        {"tabs without their bit are consumed and dropped",
         {qmLong("attr-flags", 0x0), qmLong("attr-tab-count", 3), qmRawInt(1), qmRawInt(2), qmRawInt(3),
          qmLong("attr-flags", 0x200), qmLong("attr-right-indent", 9)},
         [](const wxRichTextAttr& a) {
             EXPECT_TRUE(a.GetTabs().empty());
             // The three raw values have to be read even though they are dropped. If they stayed
             // in the stream, the next record would begin in the middle of them and the right
             // indent of 9 would be lost.
             EXPECT_EQ(a.GetRightIndent(), 9);
         }},
        {"a list style name before a later flags record without its bit is dropped",
         {qmLong("attr-flags", wxTEXT_ATTR_LIST_STYLE_NAME), qmStr("attr-list-style-name", "Numbered List 1"),
          qmLong("attr-flags", 0x0)},
         [](const wxRichTextAttr& a) {
             // A second flags record replaces the first one and also drops values already accepted
             // under a bit it no longer has.
             EXPECT_EQ(a.GetFlags(), 0);
             EXPECT_TRUE(a.GetListStyleName().empty());
         }},
        {"indent and sub-indent keep each other",
         {qmLong("attr-flags", 0x100), qmLong("attr-left-subindent", -30), qmLong("attr-left-indent", 70)},
         [](const wxRichTextAttr& a) {
             // The library sets both left values in one call, so whichever record comes second
             // must pass on the value the first one stored. Here the sub-indent arrives first.
             EXPECT_EQ(a.GetLeftIndent(), 70);
             EXPECT_EQ(a.GetLeftSubIndent(), -30);
         }},
        {"legacy weights", {qmLong("attr-flags", 0x10), qmLong("attr-font-weight", 92)},
         [](const wxRichTextAttr& a) { EXPECT_EQ(a.GetFontWeight(), wxFONTWEIGHT_BOLD); }},
        {"unreadable colour changes nothing", {qmLong("attr-flags", 0x1), qmStr("attr-text-colour", "#zz")},
         [](const wxRichTextAttr& a) { EXPECT_FALSE(a.GetTextColour().IsOk()); }},
        {"unknown records are skipped", {qmLong("attr-flags", 0x40), qmStr("attr-future", "x"),
                                         qmBool("attr-font-underlined", true)},
         [](const wxRichTextAttr& a) { EXPECT_TRUE(a.GetFontUnderlined()); }},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<qmRecord> records = c.records;
        records.push_back(qmEnd());
        for (bool typed : {false, true})
        {
            const std::string bytes = qmEncodeRecords(records, typed);
            wxMemoryInputStream in(bytes.data(), bytes.size());
            wxDataInputStream data(in);
            // A new object for each form, so that results of the binary pass cannot hide a failure
            // in the typed one.
            wxRichTextAttr attr;
            ASSERT_TRUE(ReadAttributeRecords(attr, in, data, true, typed));
            c.check(attr);
        }
    }
}

TEST(StyleSheetRecords, EmptySheetAndEmptyCharacterDefinition)
{
    wxRichTextStyleSheet sheet;
    // Even an empty sheet writes its name, description and count, followed by one terminator.
    EXPECT_EQ(WriteSheetBytes(sheet, false),
              qmEncodeRecords({qmStr("sheet-name", ""), qmStr("sheet-description", ""),
                               qmLong("sheet-style-count", 0), qmEnd()},
                              false));
    wxRichTextCharacterStyleDefinition def("C");
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    ASSERT_TRUE(WriteStyleDefinitionBinary(&def, out, data));
    // A character style has no next-style record, unlike a paragraph style. Its attribute list is
    // written even when it is empty, as flags of 0 and a terminator.
    EXPECT_EQ(qmMemoryBytes(out),
              qmEncodeRecords({qmStr("style-type", "character"), qmStr("style-name", "C"),
                               qmStr("style-description", ""), qmStr("style-based-on", ""),
                               qmStr("style-attributes", ""), qmLong("attr-flags", 0), qmEnd(), qmEnd()},
                              false));
}

TEST(StyleSheetRecords, UnknownKindsAndBoxesAreConsumed)
{
    // The box has a nested list of its own, so two terminators belong to it. At the end, one
    // terminator closes the character style C and the last one the sheet.
    const std::string bytes = qmEncodeRecords(
        {qmStr("sheet-name", "S"), qmLong("sheet-style-count", 2), qmStr("style-type", "box"),
         qmStr("style-name", "B"), qmStr("box-attributes", ""), qmLong("x", 1), qmEnd(), qmEnd(),
         qmStr("style-type", "character"), qmStr("style-name", "C"), qmEnd(), qmEnd()},
        false);
    wxRichTextStyleSheet sheet;
    ASSERT_TRUE(ReadSheetBytes(sheet, bytes, false));
    EXPECT_EQ(sheet.GetName(), "S");
    // The box is dropped, but C behind it still arrives, which shows that the reader went past the
    // box's nested list and both of its terminators.
    EXPECT_EQ(sheet.GetCharacterStyleCount(), 1u);
    EXPECT_EQ(sheet.GetParagraphStyleCount(), 0u);
}

// Every entry must be refused quickly: no crash, no allocation by a count, no long loop.
TEST(StyleSheetRecords, DamagedInputFailsFast)
{
    // Cut between any two records, and inside a record, in both forms.
    const std::vector<qmRecord> records = DefaultSheetGoldenRecords();
    for (bool typed : {false, true})
    {
        const std::string whole = qmEncodeRecords(records, typed);
        const std::vector<size_t> boundaries = qmRecordBoundaries(records, typed);
        // Lengths of separately encoded records must add up to the whole; otherwise the cuts below
        // would not fall between records.
        ASSERT_EQ(boundaries.back(), whole.size());
        // The last boundary is left out because the whole input is valid there. The first one is
        // 0, so completely empty input must be refused as well.
        for (size_t i = 0; i + 1 < boundaries.size(); ++i)
            for (size_t cut : {boundaries[i], boundaries[i] + 5})
            {
                wxRichTextStyleSheet read;
                ASSERT_FALSE(ReadSheetBytes(read, whole.substr(0, cut), typed)) << "cut at " << cut;
            }
    }
    struct DamagedCase
    {
        const char* what;
        std::vector<qmRecord> records;
    };
    // 0x7FFFFFFF is the largest signed 32-bit count. Other entries promise more than they deliver:
    // three styles with only one present, or four tab stops with one value before the input ends.
    const std::vector<DamagedCase> cases = {
        {"huge style count", {qmLong("sheet-style-count", 0x7FFFFFFF), qmEnd()}},
        {"negative style count", {qmLong("sheet-style-count", -1), qmEnd()}},
        {"style count beyond the input",
         {qmLong("sheet-style-count", 3), qmStr("style-type", "character"), qmEnd(), qmEnd()}},
        {"huge level count",
         {qmLong("sheet-style-count", 1), qmStr("style-type", "list"), qmLong("style-level-count", 0x7FFFFFFF),
          qmEnd(), qmEnd()}},
        {"huge tab count",
         {qmLong("sheet-style-count", 1), qmStr("style-type", "paragraph"), qmStr("style-attributes", ""),
          qmLong("attr-flags", 0x400), qmLong("attr-tab-count", 0x7FFFFFFF), qmEnd(), qmEnd(), qmEnd()}},
        {"tab values missing",
         {qmLong("sheet-style-count", 1), qmStr("style-type", "paragraph"), qmStr("style-attributes", ""),
          qmLong("attr-flags", 0x400), qmLong("attr-tab-count", 4), qmRawInt(1)}},
    };
    for (const DamagedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The steady clock is unaffected by changes to the system time. Looping two billion times
        // over exhausted input would go past the one-second limit.
        const auto start = std::chrono::steady_clock::now();
        wxRichTextStyleSheet read;
        EXPECT_FALSE(ReadSheetBytes(read, qmEncodeRecords(c.records, false), false));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    // An unknown binary type code.
    std::string unknown = qmEncodeRecords({qmStr("sheet-name", "S")}, false);
    const std::string name = "sheet-description";
    // Builds a record by hand, since the regular writers cannot produce an unknown type: the
    // length 17, the 17 bytes of the name and then the type code 9.
    unknown += qmEncodeRecords({qmRawInt(static_cast<long>(name.size())), qmRawBytes(name), qmRawInt(9)}, false);
    unknown += qmEncodeRecords({qmEnd()}, false);
    wxRichTextStyleSheet read;
    EXPECT_FALSE(ReadSheetBytes(read, unknown, false));
    // A failed read does not undo what came before it, so the name from the first record stays in
    // the sheet.
    EXPECT_EQ(read.GetName(), "S");
}

TEST(StyleSheetRecords, SkipRecordsStopsAtTheTerminator)
{
    const std::string bytes = qmEncodeRecords({qmStr("a", "b"), qmLong("c", 1), qmEnd(), qmLong("after", 2)}, false);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    ASSERT_TRUE(SkipRecordsBinary(in, data));
    wxVariant next;
    // Reading a named record right after the skip proves where the skip stopped: behind the
    // terminator and before the next record.
    ASSERT_TRUE(wxReadVariantBinary(next, data, true));
    EXPECT_EQ(next.GetName(), "after");
    // The stream is now used up, and running out of input before a terminator counts as failure.
    EXPECT_FALSE(SkipRecordsBinary(in, data));
}

TEST(StyleSheetRecords, EqualityAndAccentedNames)
{
    wxRichTextStyleSheet a, b;
    CreateDefaultStyleSheet(&a, 12);
    CreateDefaultStyleSheet(&b, 12);
    EXPECT_TRUE(StyleSheetsEqual(&a, &b));
    EXPECT_FALSE(StyleSheetHasAccentedNames(&a));
    b.GetParagraphStyle(3)->SetDescription("changed");
    EXPECT_FALSE(StyleSheetsEqual(&a, &b));
    // Puts the description back, so that the list level changed next is the only difference left.
    b.GetParagraphStyle(3)->SetDescription(a.GetParagraphStyle(3)->GetDescription());
    // The third list and its last level, so the comparison has to go through to the end of both.
    b.GetListStyle(2)->GetLevelAttributes(9)->SetLeftIndent(1);
    EXPECT_FALSE(StyleSheetsEqual(&a, &b));
    // The sheet takes over the new definition. Its name is the only one with accents, since the
    // standard sheet was checked above to have none.
    a.AddCharacterStyle(new wxRichTextCharacterStyleDefinition(wxString::FromUTF8("R\xC3\xA9sum\xC3\xA9")));
    EXPECT_TRUE(StyleSheetHasAccentedNames(&a));
}

TEST(StyleSheetRecords, MapFontNameKeepsInstalledFacesAndSubstitutes)
{
    // Which fonts exist depends on the machine, so an installed face is taken from the system at
    // run time instead of being named in the test.
    const wxArrayString faces = wxFontEnumerator::GetFacenames();
    ASSERT_FALSE(faces.empty());
    const wxString installed = faces[0];
    wxStringTable table("Fonts");
    // This entry must be ignored: a face that is installed is kept even when the table offers a
    // substitute.
    table.SetValue(installed, "Nowhere Sans");
    // Substitutes are separated by commas and tried in turn. The first is not installed; the
    // second is, once the blanks around it are removed.
    table.SetValue("Missing Face", "Also Missing, " + installed + " , Other");
    EXPECT_EQ(MapFontName(&table, installed), installed);
    EXPECT_EQ(MapFontName(&table, "Missing Face"), installed);
    // A face that is neither installed nor listed stays as it is, and so does any face when there
    // is no table at all.
    EXPECT_EQ(MapFontName(&table, "Unlisted Face"), "Unlisted Face");
    EXPECT_EQ(MapFontName(nullptr, "Missing Face"), "Missing Face");

    // Reading applies the table to face names.
    const std::string bytes =
        qmEncodeRecords({qmLong("attr-flags", 0x4), qmStr("attr-font-facename", "Missing Face"), qmEnd()}, false);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    wxRichTextAttr attr;
    // The flags of 0x4 announce the face name; without that bit the record would be ignored and
    // the table never come into play.
    ASSERT_TRUE(ReadAttributeRecords(attr, in, data, true, false, &table));
    EXPECT_EQ(attr.GetFontFaceName(), installed);
}

} // namespace
