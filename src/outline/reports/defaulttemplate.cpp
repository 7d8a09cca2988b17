// The program's default report template: the paragraph and list styles and the element styles every new
// template starts from, and against which start-up brings older templates up to date.
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"

#include <wx/intl.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// Builds the default template from two constant tables, one row per paragraph style and one per
// element style. Helper functions turn each row into a heap object: a rich text style definition
// for the report's style sheet, or an element style whose class depends on the row's kind. The
// three list styles are computed by level instead of being tabulated. Element rows refer to
// paragraph styles by name only, so a name changed in one table must be changed in the other.
// CreateStandardTemplate ties it together: it creates the report, fills in paragraph and list
// styles, then element styles, and registers the result last.
const wxChar* const DefaultTemplateFace = wxS("Courier New");

// Single-bit flags, combined with | in the table and tested one by one in
// DefaultTemplateParagraphAttributes. Centred and right both set the same alignment attribute, so
// a row should have at most one of them; with both, right would win because it is tested later.
enum DefaultTemplateStyleBits
{
    DefaultTemplateBold = 0x01,
    DefaultTemplateItalic = 0x02,
    DefaultTemplateCentred = 0x04,
    DefaultTemplateRight = 0x08,
    DefaultTemplateCapitals = 0x10,
    DefaultTemplateSpaceAfter = 0x20 // 4 mm after the paragraph
};

// Rows are initialised by position, so the field order here must match the order of values in the
// table below.
struct DefaultTemplateParagraphStyle
{
    const wxChar* name;
    // Kept in the source language: wxTRANSLATE only marks the text for the message catalogue, and
    // wxGetTranslation looks it up when the style is built. The table can therefore be initialised
    // before any locale is set up.
    const char* description;
    int size;
    int bits;
    int leftIndent; // tenths of a millimetre, -1 for none (the sub-indent is 0 whenever one is set)
    // Name of the style for the paragraph that follows. For example, PW Cue leads to PW Dialogue
    // and PW Dialogue back to PW Cue, so the two alternate while typing.
    const wxChar* nextStyle;
};

// Row order is the order in which the styles are added to the sheet. Indents differ between the
// screenplay styles: 500 for a cue is 50 mm, 300 for a parenthetical is 30 mm and 250 for dialogue
// is 25 mm.
const DefaultTemplateParagraphStyle DefaultTemplateParagraphStyles[] = {
    { wxS("PW Normal"), wxTRANSLATE("Style for normal text."), 12, DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Title"), wxTRANSLATE("Style for the project title."), 20,
      DefaultTemplateBold | DefaultTemplateCentred | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Author"), wxTRANSLATE("Style for the project author and copyright message."), 14,
      DefaultTemplateCentred | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Address"), wxTRANSLATE("Style for the author's address."), 12,
      DefaultTemplateCentred | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Scene Heading"), wxTRANSLATE("Style for scene headings."), 12,
      DefaultTemplateBold | DefaultTemplateCapitals | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Section Heading"), wxTRANSLATE("Style for section headings."), 14,
      DefaultTemplateBold | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Property Label"), wxTRANSLATE("Style for property labels (story details and character profiles)."), 12,
      DefaultTemplateBold, -1, wxS("") },
    { wxS("PW Heading 1"), wxTRANSLATE("Style for arbitrary document headings, level 1."), 18,
      DefaultTemplateBold | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Heading 2"), wxTRANSLATE("Style for arbitrary document headings, level 2."), 16,
      DefaultTemplateBold | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Heading 3"), wxTRANSLATE("Style for arbitrary document headings, level 3."), 14,
      DefaultTemplateBold | DefaultTemplateSpaceAfter, -1, wxS("") },
    { wxS("PW Heading 4"), wxTRANSLATE("Style for arbitrary document headings, level 4."), 12, DefaultTemplateItalic, -1,
      wxS("") },
    { wxS("PW Cue"), wxTRANSLATE("Style for cues."), 12, DefaultTemplateCapitals, 500, wxS("PW Dialogue") },
    { wxS("PW Dialogue"), wxTRANSLATE("Style for dialogue text."), 12, DefaultTemplateSpaceAfter, 250, wxS("PW Cue") },
    { wxS("PW Action"), wxTRANSLATE("Style for action text."), 12, DefaultTemplateSpaceAfter, -1, wxS("PW Action") },
    { wxS("PW Parenthetical"), wxTRANSLATE("Style for parenthetical text."), 12, DefaultTemplateSpaceAfter, 300,
      wxS("PW Dialogue") },
    { wxS("PW Transition In"), wxTRANSLATE("Style for transitions in."), 12,
      DefaultTemplateCapitals | DefaultTemplateSpaceAfter, 0, wxS("PW Cue") },
    { wxS("PW Transition Out"), wxTRANSLATE("Style for transitions out."), 12,
      DefaultTemplateCapitals | DefaultTemplateSpaceAfter, 0, wxS("PW Cue") },
    { wxS("PW Comment"), wxTRANSLATE("Style for comment text."), 12, DefaultTemplateSpaceAfter, -1, wxS("PW Comment") },
    { wxS("PW Header"), wxTRANSLATE("Style for headers."), 12, DefaultTemplateCentred, -1, wxS("") },
    { wxS("PW Footer"), wxTRANSLATE("Style for footers."), 12, DefaultTemplateRight, -1, wxS("") },
    { wxS("PW Centre"), wxTRANSLATE("Style for centring text."), 12, DefaultTemplateCentred | DefaultTemplateSpaceAfter,
      -1, wxS("") },
    { wxS("PW Right"), wxTRANSLATE("Style for right-justifying text."), 12,
      DefaultTemplateRight | DefaultTemplateSpaceAfter, -1, wxS("") },
};

// Sets only what the row asks for. A wxRichTextAttr records which attributes are present, so
// anything not set here stays unspecified instead of being forced to a default. For example, PW
// Scene Heading has bits 0x01 | 0x10 | 0x20 = 0x31, giving bold, capitals and space after, with no
// alignment and no indent.
wxRichTextAttr DefaultTemplateParagraphAttributes(const DefaultTemplateParagraphStyle& style)
{
    wxRichTextAttr attr;
    attr.SetFontFaceName(DefaultTemplateFace);
    attr.SetFontPointSize(style.size);
    if (style.bits & DefaultTemplateBold)
        attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    if (style.bits & DefaultTemplateItalic)
        attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    if (style.bits & DefaultTemplateCentred)
        attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    if (style.bits & DefaultTemplateRight)
        attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    if (style.bits & DefaultTemplateCapitals)
    {
        // Two calls are needed: the first gives the values of the effect bits, the second says
        // which of those bits are meaningful. Without the second, the capitals setting would not
        // count as specified. The effect changes only how text is displayed, not the stored
        // characters.
        attr.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
        attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
    }
    // Zero counts as a real indent: the two transition styles use 0 to state explicitly that they
    // start at the left margin, while -1 leaves the indent unspecified.
    if (style.leftIndent >= 0)
        attr.SetLeftIndent(style.leftIndent, 0);
    if (style.bits & DefaultTemplateSpaceAfter)
        attr.SetParagraphSpacingAfter(40);
    return attr;
}

// The list styles' bullet styles by level (0 to 9).
int DefaultTemplateBulletStyle(const wxString& listName, int level)
{
    // The same style serves all levels here; the symbol that varies by level comes from the bullet
    // name set in DefaultTemplateListStyle.
    if (listName == wxS("Bullet List 1"))
        return wxTEXT_ATTR_BULLET_STYLE_STANDARD;
    if (listName == wxS("Numbered List 1"))
    {
        // Indexed by level, giving markers such as 1. then (a) then (i) then (I). The array length
        // must agree with the level < 4 test below.
        static const int numbered[4] = {
            wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD,
            wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
            wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
            wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
        };
        // Levels 4 to 9 go back to the first entry, so level 5 is numbered 1., 2., 3. like level
        // 0.
        const int style = level < 4 ? numbered[level] : numbered[0];
        // Right alignment is added to all numbered levels, so that markers of different width,
        // such as 9. and 10., end at the same place.
        return style | wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT;
    }
    // Reached for any name other than the two above, which is how Outline List 1 gets its style.
    // The first four levels use compound outline numbers such as 1.2.
    if (level < 4)
        return wxTEXT_ATTR_BULLET_STYLE_OUTLINE | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
    // From level 4 down, a plain number replaces the compound one, which would otherwise grow
    // longer with each level.
    return wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
}

// Returns a new definition that the caller must hand to a style sheet. The name does more than
// label the list: it is compared exactly, here and in DefaultTemplateBulletStyle, to choose the
// bullets, so renaming a list means changing those comparisons too. The step is in tenths of a
// millimetre.
wxRichTextListStyleDefinition* DefaultTemplateListStyle(const wxString& name, int indentStep)
{
    auto* def = new wxRichTextListStyleDefinition(name);
    // Face and size belong to the list as a whole; the level attributes below add only indents and
    // bullets.
    wxRichTextAttr own;
    own.SetFontFaceName(DefaultTemplateFace);
    own.SetFontPointSize(12);
    def->SetStyle(own);
    // Ten is the fixed number of levels a wxRichTextListStyleDefinition holds, so the index must
    // stay within 0 to 9.
    for (int level = 0; level < 10; ++level)
    {
        wxRichTextAttr attr;
        // The first value places the bullet, and the second is the further offset of the text.
        // With a step of 60, level 0 has its bullet at 60 and text at 120, and level 1 has its
        // bullet at 120, so each bullet lines up with the text of the level above.
        attr.SetLeftIndent(indentStep * (level + 1), indentStep);
        attr.SetBulletStyle(DefaultTemplateBulletStyle(name, level));
        // Only the standard bullet style draws its symbol by name. Levels 1 and 3 get squares and
        // the other eight get circles.
        if (name == wxS("Bullet List 1"))
            attr.SetBulletName(level == 1 || level == 3 ? wxS("standard/square") : wxS("standard/circle"));
        def->SetLevelAttributes(level, attr);
    }
    return def;
}

// Also initialised by position. The kind decides which class is built, and with it whether the
// three style names are used at all.
struct DefaultTemplateElement
{
    const char* category;
    const wxChar* name;
    int kind; // a DefaultTemplateElementKind
    bool enabled;
    // False in just two rows, Formatting Options and Specify Card Layout, and both of those are
    // enabled.
    bool canChangeState;
    // This and the next two fields hold names from the paragraph style table. They reach the
    // element only for kinds whose class derives from qmParagraphElementStyle; in other rows they
    // are ignored.
    const wxChar* heading;
    const wxChar* subheading;
    const wxChar* body;
    const char* description;
};

// Each value selects a class in the switch of DefaultTemplateMakeElement. A new kind needs a case
// there, or its rows would silently become plain elements.
enum DefaultTemplateElementKind
{
    DefaultTemplatePlain,
    DefaultTemplateParagraph,
    DefaultTemplateHeaderFooter,
    DefaultTemplateMargins,
    DefaultTemplateTabular,
    DefaultTemplateFormat,
    DefaultTemplateAnnotations,
    DefaultTemplateOrdering,
    DefaultTemplateContent,
    DefaultTemplateTrackName,
    DefaultTemplateCardHeading,
    DefaultTemplateTags
};

// Macros keep each category's text identical in all its rows, so that every row yields the same
// translation. They are undefined again after the table.
#define DT_DOCFORMAT wxTRANSLATE("Document Formatting")
#define DT_DOCELEMENTS wxTRANSLATE("Document Elements")
#define DT_CARDS wxTRANSLATE("Cards")

// Elements are added to the report in this order. Names are stored untranslated and so stay the
// same in every language, unlike the descriptions and categories.
const DefaultTemplateElement DefaultTemplateElements[] = {
    { DT_DOCFORMAT, wxS("Show Title Page"), DefaultTemplatePlain, true, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("The title page, with title, copyright and address.") },
    { DT_DOCFORMAT, wxS("Use Header"), DefaultTemplateHeaderFooter, true, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("The page header.") },
    { DT_DOCFORMAT, wxS("Use Footer"), DefaultTemplateHeaderFooter, true, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("The page footer.") },
    { DT_DOCFORMAT, wxS("Use Page Margins"), DefaultTemplateMargins, true, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("The page left, right, top and bottom margins in millimetres. Only affects text and OpenDocument "
                  "export.") },
    { DT_DOCFORMAT, wxS("Show in Tabular Format"), DefaultTemplateTabular, false, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("If checked, the rozudivids of the outline are formatted in columns, one column per rozudivid.") },
    { DT_DOCFORMAT, wxS("Show Level by Level"), DefaultTemplatePlain, false, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("If checked, shows the cards in each level separately. Otherwise, cards are interleaved naturally "
                  "according to the structure.") },
    { DT_DOCFORMAT, wxS("Formatting Options"), DefaultTemplateFormat, true, false, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("A variety of format-specific, low-level options.") },
    { DT_DOCELEMENTS, wxS("Show Project Description"), DefaultTemplateParagraph, true, true, wxS(""), wxS(""),
      wxS("PW Normal"), wxTRANSLATE("The project description.") },
    { DT_DOCELEMENTS, wxS("Show Project Notes"), DefaultTemplateAnnotations, true, true, wxS("PW Heading 2"),
      wxS("PW Heading 4"), wxS(""), wxTRANSLATE("If checked, shows the project notes.") },
    { DT_DOCELEMENTS, wxS("Show Story Details"), DefaultTemplateParagraph, false, true, wxS("PW Heading 2"), wxS(""),
      wxS("PW Normal"), wxTRANSLATE("The detailed story notes, as edited in the Story tab.") },
    { DT_DOCELEMENTS, wxS("Show Character Profiles"), DefaultTemplateParagraph, false, true, wxS("PW Heading 2"),
      wxS("PW Heading 3"), wxS("PW Normal"), wxTRANSLATE("The character profiles.") },
    { DT_DOCELEMENTS, wxS("Show Location Profiles"), DefaultTemplateParagraph, false, true, wxS("PW Heading 2"),
      wxS("PW Heading 3"), wxS("PW Normal"), wxTRANSLATE("The location profiles.") },
    { DT_DOCELEMENTS, wxS("Show Custom Tables"), DefaultTemplateParagraph, false, true, wxS("PW Heading 2"),
      wxS("PW Heading 3"), wxS("PW Normal"),
      wxTRANSLATE("Custom tables added by the user, alongside the existing Characters, Locations, and Story tables.") },
    { DT_DOCELEMENTS, wxS("Show Rozudivid Descriptions"), DefaultTemplateParagraph, true, true, wxS("PW Heading 2"),
      wxS("PW Normal"), wxS("PW Normal"), wxTRANSLATE("Show all rozudivid descriptions before start of content.") },
    { DT_DOCELEMENTS, wxS("Show Rozudivid Description By Rozudivid"), DefaultTemplateParagraph, true, true,
      wxS("PW Heading 2"), wxS("PW Normal"), wxS("PW Normal"),
      wxTRANSLATE("Show each rozudivid description when laying out by rozudivid.") },
    { DT_DOCELEMENTS, wxS("Show Sheet Headings"), DefaultTemplateParagraph, true, true, wxS("PW Section Heading"),
      wxS(""), wxS("PW Normal"), wxTRANSLATE("Show a heading before each sheet.") },
    { DT_CARDS, wxS("Specify Card Layout"), DefaultTemplateOrdering, true, false, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("Specifies layout by rozudivid or chronologically.") },
    { DT_CARDS, wxS("Show Card Content"), DefaultTemplateContent, true, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("The optional card content (for example, dialogue).") },
    { DT_CARDS, wxS("Show Rozudivid Name"), DefaultTemplateTrackName, true, true, wxS("PW Heading 3"), wxS(""), wxS(""),
      wxTRANSLATE("Show the name of the rozudivid before each card.") },
    { DT_CARDS, wxS("Show Scene Heading"), DefaultTemplatePlain, true, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("If checked, scene column headings will be shown. Scenes are columns at the bottom-most level of "
                  "the hierarchy. For example, Scene 4.") },
    { DT_CARDS, wxS("Show Section Heading"), DefaultTemplatePlain, true, true, wxS(""), wxS(""), wxS(""),
      wxTRANSLATE("If checked, section column headings will be shown. Sections are columns in levels above the "
                  "bottom-most level in the hierarchy. For example, Part II.") },
    { DT_CARDS, wxS("Show Card Heading"), DefaultTemplateCardHeading, false, true, wxS("PW Scene Heading"), wxS(""),
      wxS(""),
      wxTRANSLATE("If checked, card headings will be shown. Card headings are shown for each card (as opposed to "
                  "each column). Note that this heading is separate from PW Scene Heading paragraphs in card "
                  "content; they act as headings for all the cards in a given column. If you are formatting "
                  "screenplays that have scene headings in the content, you will probably want to switch this "
                  "option off.") },
    { DT_CARDS, wxS("Show Card Tags"), DefaultTemplateTags, true, true, wxS(""), wxS(""), wxS("PW Normal"),
      wxTRANSLATE("The card tags.") },
    { DT_CARDS, wxS("Show Card Annotations"), DefaultTemplateAnnotations, true, true, wxS("PW Heading 2"),
      wxS("PW Heading 4"), wxS(""), wxTRANSLATE("Information from the Annotations tab.") },
    { DT_CARDS, wxS("Show Card Summary"), DefaultTemplateParagraph, true, true, wxS(""), wxS(""), wxS("PW Normal"),
      wxTRANSLATE("The text from the Summary tab.") },
    { DT_CARDS, wxS("Show Players"), DefaultTemplateParagraph, false, true, wxS(""), wxS(""), wxS("PW Normal"),
      wxTRANSLATE("Lists the players (participating characters) with each card, as found in Content dialogue cues "
                  "and Players.") },
    { DT_CARDS, wxS("Show Locations"), DefaultTemplateParagraph, false, true, wxS(""), wxS(""), wxS("PW Normal"),
      wxTRANSLATE("Lists the locations with each card, as found in Content scene headings and the Summary pane.") },
    { DT_CARDS, wxS("Show Players Table"), DefaultTemplateParagraph, false, true, wxS("PW Heading 2"),
      wxS("PW Scene Heading"), wxS(""),
      wxTRANSLATE("Adds a table of players (participating characters) showing their appearance in each scene, as "
                  "found in Content dialogue cues and Players.") },
    { DT_CARDS, wxS("Show Locations Table"), DefaultTemplateParagraph, false, true, wxS("PW Heading 2"),
      wxS("PW Scene Heading"), wxS(""),
      wxTRANSLATE("Adds a table of locations showing their appearance in each scene, as found in Content scene "
                  "headings and the Summary pane.") },
};

#undef DT_DOCFORMAT
#undef DT_DOCELEMENTS
#undef DT_CARDS

// Returns a new element that the caller must take over.
qmElementStyle* DefaultTemplateMakeElement(const DefaultTemplateElement& entry)
{
    // A second, typed pointer to the same object, needed because SetStyleNames is called through
    // the paragraph class. It stays null for kinds that have no paragraph styles.
    qmParagraphElementStyle* paragraph = nullptr;
    qmElementStyle* style = nullptr;
    switch (entry.kind)
    {
    case DefaultTemplateParagraph: style = paragraph = new qmParagraphElementStyle; break;
    case DefaultTemplateAnnotations: style = paragraph = new qmAnnotationsElementStyle; break;
    case DefaultTemplateTrackName: style = paragraph = new qmRozudividNameElementStyle; break;
    case DefaultTemplateCardHeading: style = paragraph = new qmCardHeadingElementStyle; break;
    case DefaultTemplateTags: style = paragraph = new qmTagsElementStyle; break;
    case DefaultTemplateHeaderFooter: style = new qmHeaderFooterElementStyle; break;
    case DefaultTemplateMargins: style = new qmPageMarginsElementStyle; break;
    case DefaultTemplateTabular: style = new qmTabularFormatElementStyle; break;
    case DefaultTemplateFormat: style = new qmFormatSpecificElementStyle; break;
    case DefaultTemplateOrdering: style = new qmCardOrderingElementStyle; break;
    case DefaultTemplateContent: style = new qmDisplayContentElementStyle; break;
    // Covers DefaultTemplatePlain and any unlisted value, so style is never null after the switch.
    default: style = new qmElementStyle; break;
    }
    // The arguments go heading, body, subheading, which is not the field order of the row. Show
    // Character Profiles, for instance, passes PW Heading 2, PW Normal, PW Heading 3.
    if (paragraph)
        paragraph->SetStyleNames(entry.heading, entry.body, entry.subheading);
    style->m_name = entry.name;
    // Translated now, in the language active at this call; the element keeps the resulting text,
    // so a later change of language does not alter it.
    style->m_description = wxGetTranslation(entry.description);
    style->m_enabled = entry.enabled;
    style->m_canChangeState = entry.canChangeState;
    // Runs before the two type-specific setters below, so the values they give are the last ones
    // applied here.
    style->DefineOptions();
    style->m_category = wxGetTranslation(entry.category);
    // The cast gives null for other classes, so this setting and the next one touch only the
    // element types that have them.
    if (auto* tabular = dynamic_cast<qmTabularFormatElementStyle*>(style))
        tabular->SetDisplayContentInSeparateColumn(false);
    if (auto* ordering = dynamic_cast<qmCardOrderingElementStyle*>(style))
        ordering->SetByTrack(false);
    return style;
}
} // namespace

// Nothing is cleared first, so this is meant to run once on a report whose style sheet already
// exists; a second run would add a second definition under each name.
void qmPlotweaveReport::CreateDefaultParagraphStyles()
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    for (const DefaultTemplateParagraphStyle& style : DefaultTemplateParagraphStyles)
    {
        // The style sheet owns the definition once it is added, so it is not deleted here.
        auto* def = new wxRichTextParagraphStyleDefinition(style.name);
        def->SetDescription(wxGetTranslation(style.description));
        // The link is only a name, so it may point to a style not yet added: PW Cue names PW
        // Dialogue, which comes after it.
        def->SetNextStyle(style.nextStyle);
        def->SetStyle(DefaultTemplateParagraphAttributes(style));
        sheet->AddParagraphStyle(def);
    }
    // The names must match the literals tested in the list helpers. Steps of 60 and 120 are 6 mm
    // and 12 mm; the outline list's wider step leaves more room for compound numbers.
    sheet->AddListStyle(DefaultTemplateListStyle(wxS("Bullet List 1"), 60));
    sheet->AddListStyle(DefaultTemplateListStyle(wxS("Numbered List 1"), 60));
    sheet->AddListStyle(DefaultTemplateListStyle(wxS("Outline List 1"), 120));
}

// Adds to whatever elements the report already has, keeping the table's order, so it too belongs
// on a fresh report.
void qmPlotweaveReport::CreateDefaultElementStyles()
{
    for (const DefaultTemplateElement& entry : DefaultTemplateElements)
        AddElementStyle(DefaultTemplateMakeElement(entry));
}

// Each call builds and registers another report and returns that same object. Registration comes
// last, so the template is complete by the time it is added. Its name is a fixed, untranslated
// string, while its description is translated.
qmPlotweaveReport* qmPlotweaveReport::CreateStandardTemplate()
{
    auto* report = new qmPlotweaveReport(wxS("Default"), _("The standard report style."));
    report->CreateDefaultParagraphStyles();
    report->CreateDefaultElementStyles();
    AddTemplate(report);
    return report;
}
