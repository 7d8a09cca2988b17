/*
 * Checks the element styles of a report: which class belongs to which name, which options each
 * class defines, how copies behave and how a block of records is read and written. Most tests get
 * their element from MakeNamedElement, since the name must be set before the options are defined.
 * Values then pass through the option list, which the typed getters and setters also use. The
 * stream tests build a block in memory with ElementBlockBytes and feed it to ReadValues, with a
 * version that decides between the binary and the typed record form.
 */
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"

#include "values/binarystream.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/paper.h>

#include <memory>

namespace
{
// Creates the class that belongs to the name, which the factory uses for the choice but does not
// store, and hands ownership to the caller. Clearing is needed because DefineOptions keeps options
// that are already there: one defined under the empty name would stay next to the right one.
std::unique_ptr<qmElementStyle> MakeNamedElement(const wxString& name)
{
    std::unique_ptr<qmElementStyle> style(qmPlotweaveReport::CreateElementStyleForName(name));
    style->m_name = name;
    // The header element names its option after its name, so define them again now that it has one.
    style->m_options.Clear();
    style->DefineOptions();
    return style;
}

// Lists the option names in their order, each followed by a bar, so the text ends in a bar too. An
// element without options gives an empty string.
wxString OptionNames(const qmElementStyle& style)
{
    wxString names;
    for (const wxString& name : style.GetOptions().GetPropertyNames())
        names += name + wxS("|");
    return names;
}
} // namespace

// Every option of every class: name, order, type, editor kind, exclusive group and default.
TEST(ElementStyleOptionsTest, EveryClassDefinesItsOptionsInOrderWithTheirDefaults)
{
    // One expected option. The type is the variant type name, the group ties options together that
    // exclude each other, and the default is given as text, so a boolean appears as 1 or 0.
    struct Row
    {
        const wxChar* element;
        const wxChar* option;
        const wxChar* type;
        const wxChar* editor;
        const wxChar* group;
        const wxChar* defaultText;
    };
    // Asked for at run time because the last row needs it. That row holds a pointer into this
    // string, so the string has to outlive the table and stay unchanged.
    const wxString a4 = qmGetDefaultReportPaperName();
    // The rows of one element must stay together and in the order in which its options are
    // defined. A new row goes at the place of the new option, not at the end of the table.
    const Row rows[] = {
        { wxS("Specify Card Layout"), wxS("Chronological"), wxS("bool"), wxS(""), wxS("card-ordering"), wxS("1") },
        { wxS("Specify Card Layout"), wxS("By rozudivid"), wxS("bool"), wxS(""), wxS("card-ordering"), wxS("0") },
        { wxS("Show Card Content"), wxS("Show comments"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Show Card Content"), wxS("Blank line after cue"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Show Card Content"), wxS("Number scene headings"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Content"), wxS("Scene numbering start"), wxS("long"), wxS(""), wxS(""), wxS("1") },
        { wxS("Show Card Content"), wxS("Number scene headings uniquely"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Content"), wxS("Number cues"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Content"), wxS("Show location/time in scene headings"), wxS("bool"), wxS(""), wxS(""),
          wxS("0") },
        { wxS("Show Card Content"), wxS("Show duration in scene headings"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Content"), wxS("Show rozudivid in scene headings"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Content"), wxS("Add players after scene headings"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Content"), wxS("Add parentheses"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Scene Heading Style"), wxS("Show column name"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Scene Heading Style"), wxS("Show column number"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Scene Heading Style"), wxS("Show rozudivid"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Scene Heading Style"), wxS("Show time"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Scene Heading Style"), wxS("Show interior/exterior"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Scene Heading Style"), wxS("Show location name"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Scene Heading Style"), wxS("Show duration"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Scene Heading Style"), wxS("Auto heading"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Use Header"), wxS("Page header"), wxS("string"), wxS("multiline"), wxS(""), wxS("") },
        { wxS("Use Footer"), wxS("Page footer"), wxS("string"), wxS("multiline"), wxS(""), wxS("") },
        { wxS("Use Page Margins"), wxS("Left margin"), wxS("long"), wxS(""), wxS(""), wxS("0") },
        { wxS("Use Page Margins"), wxS("Right margin"), wxS("long"), wxS(""), wxS(""), wxS("0") },
        { wxS("Use Page Margins"), wxS("Top margin"), wxS("long"), wxS(""), wxS(""), wxS("0") },
        { wxS("Use Page Margins"), wxS("Bottom margin"), wxS("long"), wxS(""), wxS(""), wxS("0") },
        { wxS("Section Heading Style"), wxS("Section name"), wxS("string"), wxS(""), wxS(""), wxS("Section") },
        { wxS("Section Heading Style"), wxS("Show section number"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show in Tabular Format"), wxS("Display content in separate column"), wxS("bool"), wxS(""), wxS(""),
          wxS("0") },
        { wxS("Show in Tabular Format"), wxS("Show column number"), wxS("bool"), wxS(""), wxS("column-numbering"),
          wxS("1") },
        { wxS("Show in Tabular Format"), wxS("Show column label"), wxS("bool"), wxS(""), wxS("column-numbering"),
          wxS("0") },
        { wxS("Show in Tabular Format"), wxS("Show no column label"), wxS("bool"), wxS(""), wxS("column-numbering"),
          wxS("0") },
        { wxS("Show in Tabular Format"), wxS("Show default column label"), wxS("bool"), wxS(""),
          wxS("column-numbering"), wxS("0") },
        { wxS("Show Card Annotations"), wxS("Show images"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Show Card Annotations"), wxS("Show text"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Show Card Annotations"), wxS("Collate"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Annotations"), wxS("Colour background"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Show Card Tags"), wxS("Show names"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Show Card Tags"), wxS("Show icons"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Show Card Tags"), wxS("Colour summary"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Formatting Options"), wxS("Character width"), wxS("double"), wxS(""), wxS(""), wxS("2.6") },
        { wxS("Formatting Options"), wxS("Wrap paragraphs"), wxS("bool"), wxS(""), wxS(""), wxS("1") },
        { wxS("Formatting Options"), wxS("Characters per line"), wxS("long"), wxS(""), wxS(""), wxS("80") },
        { wxS("Formatting Options"), wxS("Force blank lines"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Formatting Options"), wxS("Optimize for Final Draft"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Formatting Options"), wxS("Omit formatting"), wxS("bool"), wxS(""), wxS(""), wxS("0") },
        { wxS("Formatting Options"), wxS("Paper size"), wxS("string"), wxS("choice"), wxS(""), a4.wc_str() },
    };
    // The element's options, in the order of the table.
    wxString element;
    std::unique_ptr<qmElementStyle> style;
    int position = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(wxString(row.element) + wxS(" / ") + row.option);
        // A change of name starts a fresh element and counts its options from zero again. If an
        // element's rows were split into two groups, the second group would be compared with the
        // first options.
        if (element != row.element)
        {
            element = row.element;
            style = MakeNamedElement(element);
            position = 0;
        }
        // The position, not the name, picks the option, which is how the order gets checked. For
        // Use Page Margins the four rows read options 0 to 3.
        const wbProperty* option = style->GetOptions().GetNthProperty(position++);
        // Past the last option there is nothing to return, so an element with too few options
        // stops here before the pointer is used.
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->GetName(), row.option);
        EXPECT_EQ(option->GetValue().GetType(), row.type);
        EXPECT_EQ(option->GetEditorKind(), row.editor);
        EXPECT_EQ(option->GetExclusiveGroup(), row.group);
        EXPECT_EQ(option->GetValueString(), row.defaultText);
        EXPECT_FALSE(option->GetHelp().empty());
        // The label is the translation of the option name; without a matching catalogue entry the
        // two are the same text.
        EXPECT_EQ(option->GetLabel(), wxGetTranslation(row.option));
    }
}

TEST(ElementStyleOptionsTest, PaperSizeChoicesAreThePaperDatabaseInOrder)
{
    auto style = MakeNamedElement(wxS("Formatting Options"));
    const wbProperty* paper = style->GetOptions().FindProperty(wxS("Paper size"));
    ASSERT_NE(paper, nullptr);
    // The paper database is a global object of wxWidgets and is used directly below, so its
    // absence has to stop the test.
    ASSERT_NE(wxThePrintPaperDatabase, nullptr);
    // Makes sure the list is filled before its first entry is read.
    ASSERT_GT(paper->GetChoices().GetCount(), 10u);
    EXPECT_EQ(paper->GetChoices()[0], wxThePrintPaperDatabase->Item(0)->GetName());
    EXPECT_NE(paper->GetChoices().Index(wxS("A4 sheet, 210 x 297 mm")), wxNOT_FOUND);
    EXPECT_EQ(qmGetDefaultReportPaperName(), wxS("A4 sheet, 210 x 297 mm"));
    auto* format = wxDynamicCast(style.get(), qmFormatSpecificElementStyle);
    ASSERT_NE(format, nullptr);
    // The typed getters must agree with the defaults that the option table lists for this element.
    EXPECT_DOUBLE_EQ(format->GetCharacterWidth(), 2.6);
    EXPECT_EQ(format->GetCharactersPerLine(), 80);
    EXPECT_TRUE(format->GetWrapParagraphs());
    EXPECT_EQ(format->GetPaperSize(), wxS("A4 sheet, 210 x 297 mm"));
}

TEST(ElementStyleTest, ClassesByNameAndRunTimeClassInformation)
{
    // Names and the exact class expected for each. Both header and footer share a class, as do
    // both kinds of notes. Names without a class of their own get the base class, and so does show
    // card tags, because the match respects capitals.
    const struct
    {
        const wxChar* name;
        wxClassInfo* info;
    } cases[] = {
        { wxS("Specify Card Layout"), wxCLASSINFO(qmCardOrderingElementStyle) },
        { wxS("Show Card Content"), wxCLASSINFO(qmDisplayContentElementStyle) },
        { wxS("Use Page Margins"), wxCLASSINFO(qmPageMarginsElementStyle) },
        { wxS("Use Header"), wxCLASSINFO(qmHeaderFooterElementStyle) },
        { wxS("Use Footer"), wxCLASSINFO(qmHeaderFooterElementStyle) },
        { wxS("Section Heading Style"), wxCLASSINFO(qmSectionElementStyle) },
        { wxS("Scene Heading Style"), wxCLASSINFO(qmCardHeadingElementStyle) },
        { wxS("Show Project Notes"), wxCLASSINFO(qmAnnotationsElementStyle) },
        { wxS("Show Card Annotations"), wxCLASSINFO(qmAnnotationsElementStyle) },
        { wxS("Show in Tabular Format"), wxCLASSINFO(qmTabularFormatElementStyle) },
        { wxS("Show Card Tags"), wxCLASSINFO(qmTagsElementStyle) },
        { wxS("Show Rozudivid Name"), wxCLASSINFO(qmRozudividNameElementStyle) },
        { wxS("Formatting Options"), wxCLASSINFO(qmFormatSpecificElementStyle) },
        { wxS("Show Title Page"), wxCLASSINFO(qmElementStyle) },
        { wxS("show card tags"), wxCLASSINFO(qmElementStyle) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<qmElementStyle> style(qmPlotweaveReport::CreateElementStyleForName(c.name));
        EXPECT_EQ(style->GetClassInfo(), c.info);
        // The factory leaves the name empty; setting it is up to the caller, as MakeNamedElement
        // does.
        EXPECT_TRUE(style->m_name.empty());
        // Clone is called through a base pointer and must still produce the derived class,
        // otherwise a copy would lose the behaviour of its own type.
        std::unique_ptr<qmElementStyle> clone(style->Clone());
        EXPECT_EQ(clone->GetClassInfo(), c.info);
    }
    qmTagsElementStyle tags;
    // The class information has to know the chain of base classes, because wxDynamicCast relies on
    // it in these tests.
    EXPECT_TRUE(tags.IsKindOf(wxCLASSINFO(qmParagraphElementStyle)));
    EXPECT_TRUE(tags.IsKindOf(wxCLASSINFO(qmElementStyle)));
    EXPECT_FALSE(tags.IsKindOf(wxCLASSINFO(qmCardHeadingElementStyle)));
    // None of the classes can be made by name.
    EXPECT_EQ(wxCreateDynamicObject(wxS("qmElementStyle")), nullptr);
}

TEST(ElementStyleTest, HeaderRuleIsCaseSensitiveAndTextKeepsVariables)
{
    // The option is called Page header when the name contains Header with that capital, wherever
    // it stands; other names give Page footer. That is why use header in small letters ends up
    // with the footer option.
    const struct
    {
        const wxChar* name;
        const wxChar* option;
    } cases[] = {
        { wxS("Use Header"), wxS("Page header") },
        { wxS("Use Footer"), wxS("Page footer") },
        { wxS("My Header Text"), wxS("Page header") },
        { wxS("use header"), wxS("Page footer") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        qmHeaderFooterElementStyle style;
        style.m_name = c.name;
        // Has to follow the assignment of the name, which decides what the option is called.
        style.DefineOptions();
        EXPECT_EQ(OptionNames(style), wxString(c.option) + wxS("|"));
        EXPECT_TRUE(style.GetText().empty());
        // SetText finds the right option by itself, whichever of the two names it has. The
        // variables between dollar signs are stored as typed and not replaced here.
        style.SetText(wxS("$PROJECT$ page $PAGENUM$"));
        EXPECT_EQ(style.GetOptions().GetPropertyString(c.option), wxS("$PROJECT$ page $PAGENUM$"));
        EXPECT_EQ(style.GetText(), wxS("$PROJECT$ page $PAGENUM$"));
    }
}

TEST(ElementStyleTest, ParagraphStyleNamesBecomeOptionsAndGettersFallBack)
{
    // Arguments are heading, body, subheading.
    qmParagraphElementStyle headingAndBody(wxS("PW Heading 1"), wxS("PW Centre"));
    headingAndBody.DefineOptions();
    EXPECT_EQ(OptionNames(headingAndBody), wxS("Heading style|Body style|"));
    EXPECT_EQ(headingAndBody.GetHeadingStyle(), wxS("PW Heading 1"));
    // No subheading was given, so there is no such option and the getter returns its fallback.
    // Heading and body come from the options.
    EXPECT_EQ(headingAndBody.GetSubheadingStyle(), wxS("PW Heading 4"));
    EXPECT_EQ(headingAndBody.GetBodyStyle(), wxS("PW Centre"));

    // The constructor takes heading, body, subheading, but the options appear as heading,
    // subheading, body. The letters H, B and S would reveal a mix-up.
    qmParagraphElementStyle all(wxS("H"), wxS("B"), wxS("S"));
    all.DefineOptions();
    EXPECT_EQ(OptionNames(all), wxS("Heading style|Subheading style|Body style|"));

    qmParagraphElementStyle none;
    none.DefineOptions();
    // Empty style names create no options at all, and the getters then work from their fallbacks
    // alone.
    EXPECT_EQ(none.GetOptions().GetCount(), 0u);
    EXPECT_EQ(none.GetHeadingStyle(), wxS("PW Heading 2"));
    EXPECT_EQ(none.GetBodyStyle(), wxS("PW Normal"));
    // An option emptied by the user also falls back.
    all.GetOptions().SetPropertyString(wxS("Body style"), wxEmptyString);
    EXPECT_EQ(all.GetBodyStyle(), wxS("PW Normal"));

    qmCardHeadingElementStyle heading;
    heading.SetStyleNames(wxS("PW Scene Heading"), wxEmptyString, wxEmptyString);
    heading.DefineOptions();
    // The options of the paragraph class come first, followed by those the heading class adds
    // itself.
    EXPECT_TRUE(OptionNames(heading).StartsWith(wxS("Heading style|Show column name|")));

    qmRozudividNameElementStyle track;
    // The style names have to be set before DefineOptions, which turns the ones that are not empty
    // into options.
    track.SetStyleNames(wxS("PW Heading 3"), wxEmptyString, wxEmptyString);
    track.DefineOptions();
    EXPECT_EQ(OptionNames(track), wxS("Heading style|"));
}

TEST(ElementStyleTest, DefiningAgainKeepsValuesAndOrder)
{
    auto content = MakeNamedElement(wxS("Show Card Content"));
    const wxString before = OptionNames(*content);
    // Both values differ from their defaults of 0 and 1, so a second definition that reset them
    // would be noticed.
    content->GetOptions().SetPropertyBool(wxS("Number cues"), true);
    content->GetOptions().SetPropertyLong(wxS("Scene numbering start"), 7);
    content->DefineOptions();
    // The same text as before means that nothing was added twice, dropped or moved.
    EXPECT_EQ(OptionNames(*content), before);
    auto* display = wxDynamicCast(content.get(), qmDisplayContentElementStyle);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->GetNumberCues());
    EXPECT_EQ(display->GetSceneNumberingStart(), 7);
}

TEST(ElementStyleTest, CopiesAreIndependentAndParagraphCopiesLoseTheirStyleNames)
{
    qmAnnotationsElementStyle source;
    // Gives the source style names, so that the check for empty names in the copy means something.
    // The body stays empty and therefore yields no option.
    source.SetStyleNames(wxS("PW Heading 2"), wxEmptyString, wxS("PW Heading 4"));
    source.m_name = wxS("Show Card Annotations");
    source.m_description = wxS("desc");
    source.m_category = wxS("Cards");
    // Both flags are set to false, so a copy that merely kept its initial values would not pass.
    source.m_enabled = false;
    source.m_canChangeState = false;
    source.DefineOptions();

    std::unique_ptr<qmElementStyle> clone(source.Clone());
    auto* copy = wxDynamicCast(clone.get(), qmAnnotationsElementStyle);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_name, source.m_name);
    EXPECT_EQ(copy->m_description, wxS("desc"));
    EXPECT_EQ(copy->m_category, wxS("Cards"));
    EXPECT_FALSE(copy->m_enabled);
    EXPECT_FALSE(copy->m_canChangeState);
    // The chosen styles are carried by the copied options. The three name members, which feed
    // DefineOptions, stay empty in the copy.
    EXPECT_TRUE(copy->GetOptions().ValuesEqual(source.GetOptions()));
    EXPECT_EQ(OptionNames(*copy), OptionNames(source));
    EXPECT_TRUE(copy->m_headingStyle.empty() && copy->m_subheadingStyle.empty() && copy->m_bodyStyle.empty());

    // Changes the copy alone; the source must keep its default of false, which shows that the two
    // do not share their option values.
    copy->GetOptions().SetPropertyBool(wxS("Collate"), true);
    EXPECT_FALSE(source.GetOptions().GetPropertyBool(wxS("Collate")));

    // Copying into a plain base element still takes over all the options, although that class
    // would not define them itself.
    qmElementStyle assigned;
    assigned.Copy(source);
    EXPECT_EQ(assigned.GetOptions().GetCount(), source.GetOptions().GetCount());
    EXPECT_EQ(assigned.m_name, source.m_name);
}

TEST(ElementStyleTest, CardOrderingKeepsItsPairOpposite)
{
    auto ordering = MakeNamedElement(wxS("Specify Card Layout"));
    auto* cards = wxDynamicCast(ordering.get(), qmCardOrderingElementStyle);
    ASSERT_NE(cards, nullptr);
    // Chronological order is the starting state, matching the defaults of 1 and 0 in the option
    // table.
    EXPECT_FALSE(cards->IsByTrack());
    // One call must write both options. Setting just one would leave both on or both off, and the
    // stored pair would contradict itself.
    cards->SetByTrack(true);
    EXPECT_TRUE(cards->GetOptions().GetPropertyBool(wxS("By rozudivid")));
    EXPECT_FALSE(cards->GetOptions().GetPropertyBool(wxS("Chronological")));
    cards->SetByTrack(false);
    EXPECT_TRUE(cards->GetOptions().GetPropertyBool(wxS("Chronological")));
}

TEST(ElementStyleTest, DisplayDescriptionShowsOnlyADifferentTranslation)
{
    qmElementStyle style;
    style.m_name = wxS("An element no catalogue knows");
    style.m_description = wxS("What it does.");
    // With no translation the display text is the plain description, without the same words
    // repeated behind it.
    EXPECT_EQ(style.GetDisplayDescription(), wxS("What it does."));
    EXPECT_EQ(style.GetDescription(), wxS("What it does."));
}

TEST(ElementStyleTest, NeutralValuesForMissingOptions)
{
    qmCardHeadingElementStyle heading; // options not defined
    // Without DefineOptions there is no option to read, so the getter answers false although the
    // defined default is 1. The same holds for the character width below: 0.0 and not 2.6.
    EXPECT_FALSE(heading.GetShowTime());
    qmPageMarginsElementStyle margins;
    EXPECT_EQ(margins.GetLeftMargin(), 0);
    margins.SetLeftMargin(12); // setters create the option
    EXPECT_EQ(margins.GetLeftMargin(), 12);
    qmFormatSpecificElementStyle format;
    EXPECT_DOUBLE_EQ(format.GetCharacterWidth(), 0.0);
    EXPECT_TRUE(format.GetPaperSize().empty());
}

namespace
{
// Block records, typed or binary, each closed by the form's end record.
struct ElementBlockBytes
{
    wxMemoryOutputStream out;
    // Writes into the stream declared above. Members are initialised in the order of declaration,
    // so out has to stay in front of data.
    wxDataOutputStream data{out, wxConvUTF8};
    bool typed;

    explicit ElementBlockBytes(bool typedRecords) : typed(typedRecords) {}
    // Appends one record in the chosen form; the name of the variant is the name of the record.
    void Add(const wxVariant& value)
    {
        if (typed)
            wxWriteTypedVariant(value, out, data);
        else
            wxWriteVariantBinary(value, data);
    }
    // Writes the mark that ends a block. A test that wants a broken block simply leaves this call
    // out.
    void End()
    {
        if (typed)
            wxWriteVariantEnd(out, data);
        else
            wxWriteVariantBinaryEnd(data);
    }
    // Reads the block from its start into the style. The version has to suit the form chosen in
    // the constructor: below 2.03 for binary records, from 2.03 on for typed ones.
    bool ReadInto(qmElementStyle& style, double version)
    {
        wxMemoryInputStream in(out);
        wxDataInputStream dataIn(in, wxConvUTF8);
        return style.ReadValues(in, dataIn, true, version);
    }
};
} // namespace

TEST(ElementStyleTest, BlocksAreBinaryBelow203AndTypedFrom203)
{
    // The values stand just below, exactly at and well above the change of form, so a comparison
    // that leaves out 2.03 itself would be caught.
    for (const double version : {2.02, 2.03, 2.5})
    {
        SCOPED_TRACE(version);
        ElementBlockBytes block(version >= 2.03);
        block.Add(wxVariant(false, wxS("element-style-enable")));
        block.Add(wxVariant(120L, wxS("Characters per line")));
        block.Add(wxVariant(wxString(wxS("wide")), wxS("Wrap paragraphs"))); // wrong type: dropped
        block.Add(wxVariant(wxString(wxS("x")), wxS("No such option")));
        // This record is read but has no effect: the flag is still expected to be true afterwards.
        block.Add(wxVariant(false, wxS("element-style-can-change-state")));
        block.End();
        auto format = MakeNamedElement(wxS("Formatting Options"));
        ASSERT_TRUE(block.ReadInto(*format, version));
        auto* options = wxDynamicCast(format.get(), qmFormatSpecificElementStyle);
        // This record stands before the unusable ones and the width does too; the loop repeats the
        // same expectations for both forms.
        EXPECT_FALSE(options->m_enabled);
        EXPECT_EQ(options->GetCharactersPerLine(), 120);
        // The text record for this boolean was dropped, so the default of true remains.
        EXPECT_TRUE(options->GetWrapParagraphs());
        EXPECT_TRUE(options->m_canChangeState);
        // An unknown name is skipped and must not create an option.
        EXPECT_EQ(options->GetOptions().FindProperty(wxS("No such option")), nullptr);
    }
}

TEST(ElementStyleTest, LegacyRecordsSetTheirOptions)
{
    // One old record, the element that reads it, and the option it has to end up in, with the
    // expected value as text.
    struct Case
    {
        const wxChar* element;
        wxVariant record;
        const wxChar* option;
        const wxChar* expected;
    };
    // The ordering record appears twice because it sets two options: true turns By rozudivid on
    // and Chronological off. The other records each correspond to one option.
    const Case cases[] = {
        { wxS("Specify Card Layout"), wxVariant(true, wxS("element-style-ordering")), wxS("Chronological"), wxS("0") },
        { wxS("Specify Card Layout"), wxVariant(true, wxS("element-style-ordering")), wxS("By rozudivid"), wxS("1") },
        { wxS("Use Footer"), wxVariant(wxString(wxS("p. $PAGENUM$")), wxS("element-style-headerfooter-text")),
          wxS("Page footer"), wxS("p. $PAGENUM$") },
        { wxS("Use Page Margins"), wxVariant(25L, wxS("element-style-left-margin")), wxS("Left margin"), wxS("25") },
        { wxS("Use Page Margins"), wxVariant(5L, wxS("element-style-bottom-margin")), wxS("Bottom margin"), wxS("5") },
        { wxS("Section Heading Style"), wxVariant(wxString(wxS("Act")), wxS("element-style-section-style")),
          wxS("Section name"), wxS("Act") },
        { wxS("Section Heading Style"), wxVariant(true, wxS("element-style-section-show-number")),
          wxS("Show section number"), wxS("1") },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record.GetName());
        ElementBlockBytes block(false);
        block.Add(c.record);
        // Follows the record under test, so finding the description afterwards shows that reading
        // went on past the old record.
        block.Add(wxVariant(wxString(wxS("Old words")), wxS("element-style-description")));
        block.Add(wxVariant(3L, wxS("element-style-content-display")));
        block.End();
        auto style = MakeNamedElement(c.element);
        // Version 1.0 lies below 2.03, which matches the binary block built above.
        ASSERT_TRUE(block.ReadInto(*style, 1.0));
        // Reads the option as text whatever its type, so the number 25 is compared as 25 and true
        // as 1.
        EXPECT_EQ(style->GetOptions().GetPropertyString(c.option), c.expected);
        EXPECT_EQ(style->m_description, wxS("Old words"));
    }
}

TEST(ElementStyleTest, ABlockThatBreaksOffIsReportedAndKeepsWhatWasRead)
{
    ElementBlockBytes block(true);
    block.Add(wxVariant(false, wxS("element-style-enable")));
    block.Add(wxVariant(9L, wxS("Top margin")));
    // No end record.
    auto margins = MakeNamedElement(wxS("Use Page Margins"));
    // The missing end makes the result false, but records read before that point are not rolled
    // back, so a caller may hold a partly changed element.
    EXPECT_FALSE(block.ReadInto(*margins, 2.03));
    EXPECT_FALSE(margins->m_enabled);
    EXPECT_EQ(wxDynamicCast(margins.get(), qmPageMarginsElementStyle)->GetTopMargin(), 9);
}

TEST(ElementStyleTest, WrittenBlockReadsBackEqual)
{
    auto source = MakeNamedElement(wxS("Show Card Tags"));
    // Both changes differ from the defaults, so the target can only match if the values really
    // travelled through the stream.
    source->m_enabled = false;
    source->GetOptions().SetPropertyBool(wxS("Colour summary"), true);
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    ASSERT_TRUE(source->Write(out, data));
    // A fresh element with the same name, so that the same options exist to receive the values;
    // records without a matching option would be skipped.
    auto target = MakeNamedElement(wxS("Show Card Tags"));
    wxMemoryInputStream in(out);
    wxDataInputStream dataIn(in, wxConvUTF8);
    // Write produces the current form, so the block must be read with the current template
    // version.
    ASSERT_TRUE(target->ReadValues(in, dataIn, true, qmREPORT_TEMPLATE_VERSION));
    EXPECT_FALSE(target->m_enabled);
    EXPECT_TRUE(target->GetOptions().ValuesEqual(source->GetOptions()));
    // Nothing may be left over: either the stream has reported its end or the position equals the
    // length. Bytes left behind would be taken for the start of whatever follows the block.
    EXPECT_TRUE(in.Eof() || in.GetLength() == in.TellI());
}
