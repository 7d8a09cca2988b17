/*
 * Turns an attribute set into translated lines of text for a reader. The two public functions
 * remember how long the caller's array is, let the helpers append their lines in a fixed order,
 * and then insert the requested style name lines at the remembered place. The helpers ask for an
 * attribute's presence before its value. Bit sets are put into words through static tables whose
 * strings are translated when a line is built.
 */
#include "richtext/styledescriptions.h"

#include "foundation/text/stringlists.h"

#include <wx/intl.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

void DescribeFontLines(const wxRichTextAttr& attr, wxArrayString& lines)
{
    if (attr.HasFontFaceName())
        lines.Add(_("Font:") + wxS(" ") + attr.GetFontFaceName());
    if (attr.HasFontSize())
        lines.Add(wxString::Format(_("%dpt"), attr.GetFontSize()));
    // A font style explicitly set to normal still gets a line, because it is a stated choice that
    // can override an italic base; only an absent flag is silent.
    if (attr.HasFontItalic())
    {
        if (attr.GetFontStyle() == wxFONTSTYLE_SLANT)
            lines.Add(_("Slant"));
        else if (attr.GetFontStyle() == wxFONTSTYLE_ITALIC)
            lines.Add(_("Italic"));
        else
            lines.Add(_("Normal style"));
    }
    if (attr.HasFontWeight())
    {
        // Numeric weights between the named ones read as their nearest word, as elsewhere in the
        // rich-text code: up to 350 light, from 600 bold.
        const int weight = attr.GetFontWeight();
        // Both limits are inclusive: 350 reads as light and 600 as bold, while 351 to 599, such as
        // 400 or 500, read as normal weight.
        if (weight <= 350)
            lines.Add(_("Light"));
        else if (weight >= 600)
            lines.Add(_("Bold"));
        else
            lines.Add(_("Normal weight"));
    }
    if (attr.HasFontUnderlined())
        lines.Add(_("Underlined"));
}

void DescribeColourLines(const wxRichTextAttr& attr, wxArrayString& lines)
{
    // A colour flag can be set with an invalid colour, which has no useful text form, so both
    // tests are needed. Opaque red reads as "#FF0000".
    if (attr.HasTextColour() && attr.GetTextColour().IsOk())
        lines.Add(_("Text colour:") + wxS(" ") + attr.GetTextColour().GetAsString(wxC2S_HTML_SYNTAX));
    if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
        lines.Add(_("Background colour:") + wxS(" ") +
                  attr.GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX));
}

void DescribeEffectLines(const wxRichTextAttr& attr, wxArrayString& lines)
{
    if (!attr.HasTextEffects())
        return;
    // wxTRANSLATE only marks the texts for the catalogue; wxGetTranslation looks them up at each
    // call. A static table filled with _() would keep the language in force when it was first
    // built.
    static const struct
    {
        int bit;
        const char* text;
    } kEffects[] = {
        {wxTEXT_ATTR_EFFECT_CAPITALS, wxTRANSLATE("Capitals")},
        {wxTEXT_ATTR_EFFECT_SMALL_CAPITALS, wxTRANSLATE("Small capitals")},
        {wxTEXT_ATTR_EFFECT_STRIKETHROUGH, wxTRANSLATE("Strikethrough")},
        {wxTEXT_ATTR_EFFECT_DOUBLE_STRIKETHROUGH, wxTRANSLATE("Double strikethrough")},
        {wxTEXT_ATTR_EFFECT_SHADOW, wxTRANSLATE("Shadow")},
        {wxTEXT_ATTR_EFFECT_EMBOSS, wxTRANSLATE("Emboss")},
        {wxTEXT_ATTR_EFFECT_OUTLINE, wxTRANSLATE("Outline")},
        {wxTEXT_ATTR_EFFECT_ENGRAVE, wxTRANSLATE("Engrave")},
        {wxTEXT_ATTR_EFFECT_SUPERSCRIPT, wxTRANSLATE("Superscript")},
        {wxTEXT_ATTR_EFFECT_SUBSCRIPT, wxTRANSLATE("Subscript")},
    };
    // The effect bits are tested, not the flags that say which effects the set decides, so an
    // effect explicitly turned off gives no line.
    for (const auto& effect : kEffects)
        if (attr.GetTextEffects() & effect.bit)
            lines.Add(wxGetTranslation(effect.text));
}

wxString DescribeAlignment(wxTextAttrAlignment alignment)
{
    switch (alignment)
    {
    case wxTEXT_ALIGNMENT_LEFT:
        return _("Left alignment");
    case wxTEXT_ALIGNMENT_CENTRE:
        return _("Centred");
    case wxTEXT_ALIGNMENT_RIGHT:
        return _("Right alignment");
    case wxTEXT_ALIGNMENT_JUSTIFIED:
        return _("Justified");
    // Other values give an empty string, which tells the caller to add no line.
    default:
        return wxString();
    }
}

wxString DescribeLineSpacing(int spacing)
{
    switch (spacing)
    {
    case wxTEXT_ATTR_LINE_SPACING_NORMAL:
        return _("Normal");
    case wxTEXT_ATTR_LINE_SPACING_HALF:
        return _("Half");
    case wxTEXT_ATTR_LINE_SPACING_TWICE:
        return _("Twice");
    default:
        // Spacing is kept in tenths of a line, so the factor 10 makes a percentage: 12 reads as
        // "120%". The named values 10, 15 and 20 are caught above.
        return wxString::Format(wxS("%d%%"), spacing * 10);
    }
}

wxString DescribeTabs(const wxArrayInt& tabs)
{
    wxArrayString positions;
    for (int tab : tabs)
        positions.Add(wxString::Format(wxS("%d"), tab));
    return wxJoinStrings(positions, wxS(", "));
}

wxString DescribeBulletStyle(int style)
{
    // The style mixes the kind of number with its decoration and alignment as bits, so one value
    // can match several rows. Arabic with parentheses reads as "Arabic/Brackets", in table order.
    static const struct
    {
        int bit;
        const char* name;
    } kBulletBits[] = {
        {wxTEXT_ATTR_BULLET_STYLE_ARABIC, wxTRANSLATE("Arabic")},
        {wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER, wxTRANSLATE("Lower case")},
        {wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER, wxTRANSLATE("Upper case")},
        {wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER, wxTRANSLATE("Upper Roman")},
        {wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER, wxTRANSLATE("Lower Roman")},
        {wxTEXT_ATTR_BULLET_STYLE_SYMBOL, wxTRANSLATE("Symbol")},
        {wxTEXT_ATTR_BULLET_STYLE_BITMAP, wxTRANSLATE("Bitmap")},
        {wxTEXT_ATTR_BULLET_STYLE_STANDARD, wxTRANSLATE("Standard bullet")},
        {wxTEXT_ATTR_BULLET_STYLE_PARENTHESES, wxTRANSLATE("Brackets")},
        {wxTEXT_ATTR_BULLET_STYLE_RIGHT_PARENTHESIS, wxTRANSLATE("Right bracket")},
        {wxTEXT_ATTR_BULLET_STYLE_PERIOD, wxTRANSLATE("Period")},
        {wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT, wxTRANSLATE("Align right")},
        {wxTEXT_ATTR_BULLET_STYLE_ALIGN_CENTRE, wxTRANSLATE("Align centre")},
        {wxTEXT_ATTR_BULLET_STYLE_OUTLINE, wxTRANSLATE("Outline")},
        {wxTEXT_ATTR_BULLET_STYLE_CONTINUATION, wxTRANSLATE("Continuation")},
    };
    wxArrayString names;
    for (const auto& bit : kBulletBits)
        if (style & bit.bit)
            names.Add(wxGetTranslation(bit.name));
    return wxJoinStrings(names, wxS("/"));
}

void DescribeIndentAndSpacingLines(const wxRichTextAttr& attr, wxArrayString& lines)
{
    if (attr.HasAlignment() && attr.GetAlignment() != wxTEXT_ALIGNMENT_DEFAULT)
    {
        const wxString alignment = DescribeAlignment(attr.GetAlignment());
        if (!alignment.empty())
            lines.Add(alignment);
    }
    // One flag stands for both left values, so they share a line. The format uses %ld because the
    // indent getters return long, while the paragraph spacing getters return int.
    if (attr.HasLeftIndent())
        lines.Add(wxString::Format(wxS("%s %ld, %s %ld"), _("Left indent:"), attr.GetLeftIndent(),
                                   _("Left subindent:"), attr.GetLeftSubIndent()));
    if (attr.HasRightIndent())
        lines.Add(wxString::Format(wxS("%s %ld"), _("Right indent:"), attr.GetRightIndent()));
    if (attr.HasParagraphSpacingBefore())
        lines.Add(wxString::Format(wxS("%s %d"), _("Space before:"), attr.GetParagraphSpacingBefore()));
    if (attr.HasParagraphSpacingAfter())
        lines.Add(wxString::Format(wxS("%s %d"), _("Space after:"), attr.GetParagraphSpacingAfter()));
    if (attr.HasLineSpacing())
        lines.Add(_("Line spacing:") + wxS(" ") + DescribeLineSpacing(attr.GetLineSpacing()));
    if (attr.HasPageBreak())
        lines.Add(_("Page break"));
    // Outline levels count from 0 in the attributes and from 1 for the reader: 0 gives "Level 1".
    if (attr.HasOutlineLevel())
        lines.Add(wxString::Format(wxS("%s %d"), _("Level"), attr.GetOutlineLevel() + 1));
    if (attr.HasTabs())
        lines.Add(_("Tabs:") + wxS(" ") + DescribeTabs(attr.GetTabs()));
}

void DescribeBulletLines(const wxRichTextAttr& attr, wxArrayString& lines)
{
    if (attr.HasBulletName())
        lines.Add(_("Bullet name:") + wxS(" ") + attr.GetBulletName());
    if (attr.HasBulletNumber())
        lines.Add(wxString::Format(wxS("%s %d"), _("Bullet number:"), attr.GetBulletNumber()));
    if (attr.HasBulletText())
        lines.Add(_("Bullet text:") + wxS(" ") + attr.GetBulletText());
    if (attr.HasBulletStyle())
        lines.Add(_("Bullet style:") + wxS(" ") + DescribeBulletStyle(attr.GetBulletStyle()));
}

} // namespace

void DescribeCharacterAttributes(const wxRichTextAttr& attr, wxArrayString& lines, bool includeStyleName)
{
    const size_t first = lines.GetCount();
    DescribeFontLines(attr, lines);
    DescribeColourLines(attr, lines);
    DescribeEffectLines(attr, lines);
    // first is the length on entry, so the name goes before this call's lines but after what the
    // caller already had in the array.
    if (includeStyleName && !attr.GetCharacterStyleName().empty())
        lines.Insert(_("Character style") + wxS(": ") + attr.GetCharacterStyleName(), first);
}

void DescribeParagraphAttributes(const wxRichTextAttr& attr, wxArrayString& lines, bool includeStyleName,
                                 bool includeListStyleName)
{
    const size_t first = lines.GetCount();
    DescribeIndentAndSpacingLines(attr, lines);
    DescribeBulletLines(attr, lines);
    if (includeStyleName && !attr.GetParagraphStyleName().empty())
        lines.Insert(_("Paragraph style") + wxS(": ") + attr.GetParagraphStyleName(), first);
    // Both names are inserted at the same place, so the later insertion ends up in front. With 2
    // lines on entry the paragraph style goes to index 2, and the list style then takes index 2
    // and pushes it to 3; swapping the two statements would swap the lines.
    if (includeListStyleName && (attr.HasListStyleName() || !attr.GetListStyleName().empty()))
        lines.Insert(_("List style") + wxS(": ") + attr.GetListStyleName(), first);
}
