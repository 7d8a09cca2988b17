/*
 * Fills a style sheet with a fixed set of paragraph and list styles. Paragraph styles come from a
 * table, one row each, and all but "Normal" are based on "Normal", so what a row leaves unset is
 * taken from there. List styles share one template function that sets the indents, while a lambda
 * for each list chooses the bullet of every level. The new definitions are handed to the sheet,
 * which owns them from then on.
 */
#include "richtext/defaultstylesheet.h"

#include <wx/intl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

// One paragraph style of the standard set; 0 in a number field means "not set".
struct DefaultSheetParagraphStyle
{
    const char* name;
    // The style of the paragraph that follows; null leaves it unset. "Comment" names itself, so
    // comment text goes on in the same style.
    const char* nextStyle;
    const char* description;
    wxTextAttrAlignment alignment;
    // Not used for "Normal", whose size comes from the caller.
    int fontSize;
    bool bold;
    int outlineLevel;
    bool spacingAfter;
};

void DefaultSheetAddParagraphStyle(wxRichTextStyleSheet* sheet, const DefaultSheetParagraphStyle& style,
                                   int baseSize)
{
    auto* def = new wxRichTextParagraphStyleDefinition(wxString::FromUTF8(style.name));
    const bool isNormal = wxString::FromUTF8(style.name) == wxS("Normal");
    // "Normal" is the root of the set; based on itself it would form a loop.
    if (!isNormal)
        def->SetBaseStyle(wxS("Normal"));
    if (style.nextStyle)
        def->SetNextStyle(wxString::FromUTF8(style.nextStyle));
    // Translated when the sheet is filled, so the text stays in the language of that moment. The
    // names are not translated, since base and next styles refer to them.
    def->SetDescription(wxGetTranslation(wxString::FromUTF8(style.description)));

    wxRichTextAttr attr;
    // Only attributes set here are marked as present in attr. Setting a default value explicitly
    // would override "Normal" instead of inheriting from it.
    if (style.alignment != wxTEXT_ALIGNMENT_DEFAULT)
        attr.SetAlignment(style.alignment);
    const int size = isNormal ? baseSize : style.fontSize;
    if (size > 0)
        attr.SetFontPointSize(size);
    if (style.bold)
        attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    // "Heading 1" to "Heading 3" have outline levels 2 to 4; "Title" has 0 and so gets none.
    if (style.outlineLevel > 0)
        attr.SetOutlineLevel(style.outlineLevel);
    // wxWidgets measures this in tenths of a millimetre, so 40 is 4 mm.
    if (style.spacingAfter)
        attr.SetParagraphSpacingAfter(40);
    def->SetStyle(attr);
    sheet->AddParagraphStyle(def);
}

// Levels 0 to 9 with indents growing by step per level; bulletStyle and symbol give each level's bullet.
template <typename LevelBullet>
void DefaultSheetAddListStyle(wxRichTextStyleSheet* sheet, const wxString& name, int step, LevelBullet bullet)
{
    auto* def = new wxRichTextListStyleDefinition(name);
    // Ten is the number of levels a wxRichTextListStyleDefinition holds.
    for (int level = 0; level < 10; ++level)
    {
        // Reset for each level, so a lambda that leaves the symbol alone, as the numbered and
        // outline lists do, gives an empty one.
        int bulletStyle = 0;
        wxString symbol;
        bullet(level, bulletStyle, symbol);
        // With step 60, level 0 is indented by 60 and level 9 by 600, in tenths of a millimetre;
        // the sub-indent stays at one step.
        def->SetAttributes(level, step * (level + 1), step, bulletStyle, symbol);
    }
    sheet->AddListStyle(def);
}

// Translation catalogues find the descriptions through these marks.
const DefaultSheetParagraphStyle kDefaultSheetParagraphStyles[] = {
    {"Normal", nullptr, wxTRANSLATE("Style for normal text."), wxTEXT_ALIGNMENT_DEFAULT, 0, false, 0, true},
    {"Title", nullptr, wxTRANSLATE("Style for titles."), wxTEXT_ALIGNMENT_CENTRE, 16, true, 0, true},
    {"Heading 1", nullptr, wxTRANSLATE("Style for arbitrary document headings, level 1."), wxTEXT_ALIGNMENT_DEFAULT,
     16, true, 2, true},
    {"Heading 2", nullptr, wxTRANSLATE("Style for arbitrary document headings, level 2."), wxTEXT_ALIGNMENT_DEFAULT,
     14, true, 3, true},
    {"Heading 3", nullptr, wxTRANSLATE("Style for arbitrary document headings, level 3."), wxTEXT_ALIGNMENT_DEFAULT,
     12, true, 4, true},
    {"Comment", "Comment", wxTRANSLATE("Style for comment text."), wxTEXT_ALIGNMENT_DEFAULT, 0, false, 0, true},
    {"Headers", nullptr, wxTRANSLATE("Style for headers."), wxTEXT_ALIGNMENT_CENTRE, 0, false, 0, false},
    {"Footers", nullptr, wxTRANSLATE("Style for footers."), wxTEXT_ALIGNMENT_RIGHT, 0, false, 0, false},
    {"Centre", nullptr, wxTRANSLATE("Style for centring text."), wxTEXT_ALIGNMENT_CENTRE, 0, false, 0, true},
    {"Right", nullptr, wxTRANSLATE("Style for right-justifying text."), wxTEXT_ALIGNMENT_RIGHT, 0, false, 0, true},
};

} // namespace

void CreateDefaultStyleSheet(wxRichTextStyleSheet* sheet, int baseSize)
{
    if (!sheet)
        return;
    // -1 becomes 0, the "not set" value, so "Normal" then gets no size.
    for (const DefaultSheetParagraphStyle& style : kDefaultSheetParagraphStyles)
        DefaultSheetAddParagraphStyle(sheet, style, baseSize == -1 ? 0 : baseSize);

    DefaultSheetAddListStyle(sheet, wxS("Bullet List 1"), 60, [](int level, int& bulletStyle, wxString& symbol) {
        bulletStyle = wxTEXT_ATTR_BULLET_STYLE_STANDARD;
        // Levels count from 0, so squares mark the second and fourth levels and circles the rest.
        symbol = (level == 1 || level == 3) ? wxS("standard/square") : wxS("standard/circle");
    });
    DefaultSheetAddListStyle(sheet, wxS("Numbered List 1"), 60, [](int level, int& bulletStyle, wxString&) {
        static const int kNumberedStyles[4] = {
            wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD,
            wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
            wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
            wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES};
        // The first four levels show as "1.", "(a)", "(i)" and "(I)"; levels 4 to 9 return to
        // "1.", which also keeps the index inside the array.
        bulletStyle = level < 4 ? kNumberedStyles[level]
                                : wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
        bulletStyle |= wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT;
    });
    DefaultSheetAddListStyle(sheet, wxS("Outline List 1"), 120, [](int level, int& bulletStyle, wxString&) {
        // Levels 0 to 3 use outline numbering and deeper ones plain numbers, all with a period.
        // The step of 120 indents each level twice as far as in the other two lists.
        bulletStyle = (level < 4 ? wxTEXT_ATTR_BULLET_STYLE_OUTLINE : wxTEXT_ATTR_BULLET_STYLE_ARABIC) |
                      wxTEXT_ATTR_BULLET_STYLE_PERIOD;
    });
}
