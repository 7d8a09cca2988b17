// styles.xml and the style elements content.xml reuses for its automatic styles.
#include "richtext/odt/odtwriter.h"

#include "richtext/faststylesheet.h"
#include "richtext/odt/odtparts.h"
#include "richtext/sheetlists.h"

#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <unordered_set>

namespace {
// Each piece begins with a blank, so the joined text can directly follow the name of the root
// element. A prefix used in the markup below has to be declared here.
const wxChar* const kOdtStylesNamespaces =
    wxS(" xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"")
    wxS(" xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"")
    wxS(" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"")
    wxS(" xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"")
    wxS(" xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"")
    wxS(" xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"")
    wxS(" xmlns:xlink=\"http://www.w3.org/1999/xlink\"")
    wxS(" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"")
    wxS(" xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"")
    wxS(" xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\"")
    wxS(" xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\"")
    wxS(" xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\"")
    wxS(" xmlns:dr3d=\"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0\"")
    wxS(" xmlns:math=\"http://www.w3.org/1998/Math/MathML\"")
    wxS(" xmlns:form=\"urn:oasis:names:tc:opendocument:xmlns:form:1.0\"")
    wxS(" xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\"")
    wxS(" xmlns:ooo=\"http://openoffice.org/2004/office\"")
    wxS(" xmlns:ooow=\"http://openoffice.org/2004/writer\"")
    wxS(" xmlns:oooc=\"http://openoffice.org/2004/calc\"")
    wxS(" xmlns:dom=\"http://www.w3.org/2001/xml-events\"");

// The paragraph attributes a default style does not carry.
const long kOdtStylesParagraphFlags =
    wxTEXT_ATTR_ALIGNMENT | wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_RIGHT_INDENT | wxTEXT_ATTR_TABS |
    wxTEXT_ATTR_PARA_SPACING_AFTER | wxTEXT_ATTR_PARA_SPACING_BEFORE | wxTEXT_ATTR_LINE_SPACING |
    wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_LIST_STYLE_NAME | wxTEXT_ATTR_BULLET_STYLE |
    wxTEXT_ATTR_BULLET_NUMBER | wxTEXT_ATTR_BULLET_TEXT | wxTEXT_ATTR_BULLET_NAME | wxTEXT_ATTR_PAGE_BREAK |
    wxTEXT_ATTR_OUTLINE_LEVEL;

// The name and display-name attributes of a style element; the display name only where it differs.
wxString OdtStylesNameAttributes(const wxString& name)
{
    // The encoded name is what other elements refer to, while the display name is what a user
    // sees. The fixed styles in WriteStylesXml show the pattern: "Bullet_20_Symbols" is displayed
    // as "Bullet Symbols".
    const wxString encoded = wxMakeODTStyleName(name);
    const wxString display = wxMakeODTDisplayName(name);
    wxString attributes = wxODTAttribute(wxS("style:name"), encoded);
    if (display != encoded)
        attributes += wxODTAttribute(wxS("style:display-name"), display);
    return attributes;
}

// The flags say which effects the style specifies and the effects hold their values, so both bits
// must be set. An effect that is specified as switched off counts as not on and writes nothing.
bool OdtStylesEffectOn(const wxRichTextAttr& attr, int effect)
{
    return attr.HasTextEffects() && (attr.GetTextEffectFlags() & effect) && (attr.GetTextEffects() & effect);
}

// The bullet character of a list level that is not numbered.
wxString OdtStylesBulletChar(const wxRichTextAttr& level, const wxBulletInfo& bullets)
{
    // A symbol style uses the first character of the level's bullet text, a standard style looks
    // its name up in the bullet table, and other styles get an asterisk. WriteListStyle calls this
    // for levels that are not numbered.
    const int style = level.GetBulletStyle();
    wxString symbol;
    if (style & wxTEXT_ATTR_BULLET_STYLE_SYMBOL)
        symbol = level.GetBulletText().Left(1);
    else if (style & wxTEXT_ATTR_BULLET_STYLE_STANDARD)
    {
        // An unknown bullet name falls back to the standard circle; if the table lacks that too,
        // the check below supplies a bullet.
        symbol = bullets.GetSymbol(level.GetBulletName());
        if (symbol.empty())
            symbol = bullets.GetSymbol(wxS("standard/circle"));
        symbol = symbol.Left(1);
    }
    else
        return wxS("*");
    // Control characters are mostly forbidden in XML and make no visible bullet, so they and an
    // empty symbol are replaced by U+2022.
    if (symbol.empty() || symbol[0].GetValue() < 0x20)
        symbol = wxString(wxUniChar(0x2022));
    return symbol;
}

void OdtStylesAddFace(const wxRichTextAttr& attr, std::vector<wxString>& faces,
                      std::unordered_set<wxString, wxStringHash, wxStringEqual>& seen)
{
    // The insert reports true only for a face that was not yet in the set, so the list holds each
    // name once and in the order in which it was met.
    if (attr.HasFontFaceName() && !attr.GetFontFaceName().empty() && seen.insert(attr.GetFontFaceName()).second)
        faces.push_back(attr.GetFontFaceName());
}

// The language and country of a language text such as "en_gb" or "en-GB".
void OdtStylesSplitLanguage(const wxString& text, wxString& language, wxString& country)
{
    // Splits at the first and the last hyphen after unifying the separators: "en_GB" gives "en"
    // and "GB", and a middle part is dropped, so "zh-Hant-TW" gives "zh" and "TW". Without a
    // separator the country is empty. Letter case is kept.
    wxString code(text);
    code.Replace(wxS("_"), wxS("-"));
    language = code.BeforeFirst('-');
    country = code.Find(wxS('-')) != wxNOT_FOUND ? code.AfterLast('-') : wxString();
}

wxString OdtStylesHeaderFooterText(const wxString& text)
{
    // Escaping must come before the replacements, or the angle brackets of the inserted elements
    // would be escaped too.
    wxString escaped = wxEscapeODTText(text, true);
    // The question mark is only the field's initial text; a program that opens the document puts
    // the real number in its place.
    escaped.Replace(wxS("$PAGENUM$"), wxS("<text:page-number text:select-page=\"current\">?</text:page-number>"));
    escaped.Replace(wxS("$PAGECOUNT$"), wxS("<text:page-count>?</text:page-count>"));
    // The line-break character is no XML character: a line break inside a header is its element.
    escaped.Replace(wxString(wxUniChar(0x1D)), wxS("<text:line-break/>"));
    return escaped;
}
} // namespace

bool wxRichTextODTHandler::WriteParagraphStyle(wxTextOutputStream& stream, wxRichTextParagraphStyleDefinition* def,
                                               wxRichTextStyleSheet* sheet, bool isDefault)
{
    // Writes either the default style, which has no name, parent, next style or list, or a named
    // style with those references. The paragraph properties come first and the text properties
    // second, as the format expects, and both are closed inside the same style element.
    const wxRichTextAttr& attr = def->GetStyle();
    if (isDefault)
        stream << wxS("<style:default-style style:family=\"paragraph\">\n");
    else
    {
        wxString tag = wxS("<style:style") + OdtStylesNameAttributes(def->GetName()) +
                       wxODTAttribute(wxS("style:family"), wxS("paragraph"));
        if (!def->GetNextStyle().empty())
            tag += wxODTAttribute(wxS("style:next-style-name"), wxMakeODTStyleName(def->GetNextStyle()));
        if (!def->GetBaseStyle().empty())
            tag += wxODTAttribute(wxS("style:parent-style-name"), wxMakeODTStyleName(def->GetBaseStyle()));
        // Either the flag or a non-empty name is enough here. The indent test below uses the same
        // two conditions in reverse, so change them together.
        if (attr.HasListStyleName() || !attr.GetListStyleName().empty())
            tag += wxODTAttribute(wxS("style:list-style-name"), wxMakeODTStyleName(attr.GetListStyleName()));
        stream << tag << wxS(">\n");
    }

    wxString props = wxS("<style:paragraph-properties");
    // A negative count means the setting is not given; zero is written.
    if (m_widows >= 0)
        props += wxODTAttribute(wxS("fo:widows"), wxString::Format(wxS("%d"), m_widows));
    if (m_orphans >= 0)
        props += wxODTAttribute(wxS("fo:orphans"), wxString::Format(wxS("%d"), m_orphans));
    // A paragraph with a list style takes its indents from the list levels, so its own left indent
    // is left out.
    if (attr.HasLeftIndent() && !attr.HasListStyleName() && attr.GetListStyleName().empty())
    {
        // The left indent of wxWidgets applies to the first line and the sub-indent is added for
        // the following lines, whereas here the margin applies to the following lines and the text
        // indent shifts the first. An indent of 100 with a sub-indent of 50, in tenths of a
        // millimetre, becomes a margin of 150 and a text indent of -50.
        props += wxODTAttribute(wxS("fo:margin-left"), wxODTTenthsMmToMm(attr.GetLeftIndent() + attr.GetLeftSubIndent()));
        props += attr.GetLeftSubIndent() == 0 ? wxString(wxS(" fo:text-indent=\"0mm\""))
                                              : wxODTAttribute(wxS("fo:text-indent"),
                                                               wxODTTenthsMmToMm(-attr.GetLeftSubIndent()));
    }
    if (attr.HasRightIndent())
        props += wxODTAttribute(wxS("fo:margin-right"), wxODTTenthsMmToMm(attr.GetRightIndent()));
    if (attr.HasParagraphSpacingBefore())
        props += wxODTAttribute(wxS("fo:margin-top"), wxODTTenthsMmToMm(attr.GetParagraphSpacingBefore()));
    if (attr.HasParagraphSpacingAfter())
        props += wxODTAttribute(wxS("fo:margin-bottom"), wxODTTenthsMmToMm(attr.GetParagraphSpacingAfter()));
    // Line spacing is stored in tenths of a line, so 10 is 100% and 15 becomes 150%. Bit 0x2000 of
    // the attribute mask must be set as well, or the value is left out.
    if (attr.HasLineSpacing() && (m_attributeMask & 0x2000))
        props += wxODTAttribute(wxS("fo:line-height"), attr.GetLineSpacing() == 10
                                                           ? wxString(wxS("100%"))
                                                           : wxString::Format(wxS("%d%%"), attr.GetLineSpacing() * 10));
    if (attr.HasPageBreak())
        props += wxODTAttribute(wxS("fo:break-before"), wxS("page"));
    if (attr.HasAlignment() && attr.GetAlignment() != wxTEXT_ALIGNMENT_DEFAULT)
    {
        // The table is indexed by the wxWidgets alignment value, from default at 0 to justified at
        // 4, so its order must match that enumeration.
        static const wxChar* const alignments[] = {wxS(""), wxS("start"), wxS("center"), wxS("end"), wxS("justify")};
        const int alignment = attr.GetAlignment();
        // Values outside the table write no attribute instead of reading past its end.
        if (alignment > 0 && alignment <= 4)
            props += wxODTAttribute(wxS("fo:text-align"), alignments[alignment]);
    }
    // Both line numbering attributes depend on numbering being enabled and on the style's own
    // name, not on its attributes.
    if (m_lineNumbering.m_enabled && m_lineNumbering.IsStyleExcluded(def->GetName()))
        props += wxODTAttribute(wxS("text:number-lines"), wxS("false"));
    if (m_lineNumbering.m_enabled && m_lineNumbering.IsRestartStyle(def->GetName()))
        props += wxODTAttribute(wxS("text:line-number"), wxS("1"));
    // The element is left open because tab stops may follow as its children.
    stream << props << wxS(">\n");

    if (attr.HasTabs())
    {
        stream << wxS("<style:tab-stops>\n");
        // Tab positions are tenths of a millimetre, and the stops go out as left-aligned ones.
        for (int position : attr.GetTabs())
            stream << wxS("  <style:tab-stop") << wxODTAttribute(wxS("style:position"), wxODTTenthsMmToMm(position))
                   << wxS(" style:type=\"left\"/>\n");
        stream << wxS("</style:tab-stops>\n");
    }
    stream << wxS("</style:paragraph-properties>\n");
    // The default flag is passed on: it switches the language on and the hyphenation off in the
    // text properties.
    WriteTextProperties(stream, def, sheet, isDefault);
    stream << (isDefault ? wxS("</style:default-style>\n") : wxS("</style:style>\n"));
    return true;
}

// Writes a named style of the text family: its references, then the text properties. It has no
// default form, so the properties are written with the default flag off.
bool wxRichTextODTHandler::WriteCharacterStyle(wxTextOutputStream& stream, wxRichTextCharacterStyleDefinition* def,
                                               wxRichTextStyleSheet* sheet)
{
    wxString tag = wxS("<style:style") + OdtStylesNameAttributes(def->GetName()) +
                   wxODTAttribute(wxS("style:family"), wxS("text"));
    if (!def->GetBaseStyle().empty())
        tag += wxODTAttribute(wxS("style:parent-style-name"), wxMakeODTStyleName(def->GetBaseStyle()));
    stream << tag << wxS(">\n");
    WriteTextProperties(stream, def, sheet, false);
    stream << wxS("</style:style>\n");
    return true;
}

// Writes the ten levels of a list, each as a number or a bullet element with its prefix, suffix
// and optional indents. The levels refer to the two symbol styles that WriteStylesXml writes under
// fixed names.
bool wxRichTextODTHandler::WriteListStyle(wxTextOutputStream& stream, wxRichTextListStyleDefinition* def,
                                          wxRichTextStyleSheet* WXUNUSED(sheet))
{
    wxString tag = wxS("<text:list-style") + wxODTAttribute(wxS("style:name"), wxMakeODTStyleName(def->GetName()));
    const wxString display = wxMakeODTDisplayName(def->GetName());
    if (display != wxMakeODTStyleName(def->GetName()))
        tag += wxODTAttribute(wxS("style:display-name"), display);
    stream << tag << wxS(">\n");

    for (int index = 0; index < 10; ++index)
    {
        // A level the definition lacks is replaced by empty attributes, so it becomes an asterisk
        // bullet without indents and the list still has ten levels.
        const wxRichTextAttr* level = def->GetLevelAttributes(index);
        const wxRichTextAttr attr = level ? *level : wxRichTextAttr();
        const int bulletStyle = attr.GetBulletStyle();
        // If one of the low five bits is set, the level is numbered; the higher bits alone, such
        // as parentheses or a period, do not make it so.
        const bool numbered = (bulletStyle & 0x1F) != 0;
        const wxString element = numbered ? wxS("text:list-level-style-number") : wxS("text:list-level-style-bullet");
        // The blanks around the number or bullet are part of the prefix and suffix. Parentheses
        // give " (" and ") ", and a period gives " " and ". ".
        wxString prefix = wxS(" ");
        if (bulletStyle & wxTEXT_ATTR_BULLET_STYLE_PARENTHESES)
            prefix += wxS("(");
        wxString suffix;
        if (bulletStyle & wxTEXT_ATTR_BULLET_STYLE_PERIOD)
            suffix += wxS(".");
        // A right parenthesis alone closes without an opening one; the combined test makes sure
        // that just one closing parenthesis is added if both bits are set.
        if (bulletStyle & (wxTEXT_ATTR_BULLET_STYLE_RIGHT_PARENTHESIS | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES))
            suffix += wxS(")");
        suffix += wxS(" ");

        // The format counts levels from 1, while the index here starts at 0.
        wxString start = wxS("<") + element + wxODTAttribute(wxS("text:level"), wxString::Format(wxS("%d"), index + 1));
        if (numbered)
        {
            wxString format = wxGetODTNumberFormat(bulletStyle);
            // A number style without a known format falls back to arabic numbers, as an empty
            // format would show no number.
            if (format.empty())
                format = wxS("1");
            stream << start << wxODTAttribute(wxS("text:style-name"), wxS("Numbering_20_Symbols"))
                   << wxODTAttribute(wxS("style:num-prefix"), prefix) << wxODTAttribute(wxS("style:num-suffix"), suffix)
                   << wxODTAttribute(wxS("style:num-format"), format) << wxS(">\n");
        }
        else
        {
            // The level's own bullet font wins; the font of the handler's bullet table is the
            // default.
            const wxString font = attr.GetBulletFont().empty() ? m_bulletInfo.GetBulletFont() : attr.GetBulletFont();
            stream << start << wxODTAttribute(wxS("text:style-name"), wxS("Bullet_20_Symbols"))
                   << wxODTAttribute(wxS("style:num-prefix"), prefix) << wxODTAttribute(wxS("style:num-suffix"), suffix)
                   << wxODTAttribute(wxS("text:bullet-char"), wxEscapeODTText(OdtStylesBulletChar(attr, m_bulletInfo)))
                   << wxS(">\n");
            stream << wxS("  <style:text-properties") << wxODTAttribute(wxS("style:font-name"), wxEscapeODTText(font))
                   << wxS("/>\n");
        }
        // The left indent becomes the space before the label and the sub-indent the least width of
        // the label, so the text starts after their sum. A sub-indent of zero or less is left out.
        if (attr.HasLeftIndent())
        {
            stream << wxS("<style:list-level-properties")
                   << wxODTAttribute(wxS("text:space-before"), wxODTListLengthMm(attr.GetLeftIndent()));
            if (attr.GetLeftSubIndent() > 0)
                stream << wxODTAttribute(wxS("text:min-label-width"), wxODTListLengthMm(attr.GetLeftSubIndent()));
            stream << wxS("/>\n");
        }
        stream << wxS("</") << element << wxS(">\n");
    }
    stream << wxS("</text:list-style>\n");
    return true;
}

// Writes one self-closing element with the character attributes of a style; it is written even if
// it carries no attribute. Paragraph and character styles both go through here.
bool wxRichTextODTHandler::WriteTextProperties(wxTextOutputStream& stream, wxRichTextStyleDefinition* def,
                                               wxRichTextStyleSheet* WXUNUSED(sheet), bool isDefault)
{
    const wxRichTextAttr& attr = def->GetStyle();
    wxString props = wxS("<style:text-properties");
    // Capitals take precedence over small capitals, so at most one of the two is written.
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_CAPITALS))
        props += wxS(" fo:text-transform=\"uppercase\"");
    else if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_SMALL_CAPITALS))
        props += wxS(" fo:font-variant=\"small-caps\"");
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_SHADOW))
        props += wxS(" fo:text-shadow=\"1pt 1pt\"");
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_OUTLINE))
        props += wxS(" style:text-outline=\"true\"");
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_SUPERSCRIPT))
        props += wxS(" style:text-position=\"super\"");
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_SUBSCRIPT))
        props += wxS(" style:text-position=\"sub\"");
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_EMBOSS))
        props += wxS(" style:font-relief=\"embossed\"");
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_ENGRAVE))
        props += wxS(" style:font-relief=\"engraved\"");
    // A single line takes precedence over a double one, as both use the same attribute and an
    // attribute may appear only once in an element.
    if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_STRIKETHROUGH))
        props += wxS(" style:text-line-through-style=\"solid\"");
    else if (OdtStylesEffectOn(attr, wxTEXT_ATTR_EFFECT_DOUBLE_STRIKETHROUGH))
        props += wxS(" style:text-line-through-style=\"double\"");
    // The attribute has three states: unspecified writes nothing and inherits, while "specified
    // but not italic" writes "normal" to override an italic parent style. Weight and underline
    // work the same way.
    if (attr.HasFontItalic())
        props += attr.GetFontStyle() == wxFONTSTYLE_ITALIC ? wxS(" fo:font-style=\"italic\"")
                                                           : wxS(" fo:font-style=\"normal\"");
    // The weight is reduced to two values: bold and heavier become "bold", lighter weights become
    // "normal".
    if (attr.HasFontWeight())
        props += attr.GetFontWeight() >= wxFONTWEIGHT_BOLD ? wxS(" fo:font-weight=\"bold\"")
                                                           : wxS(" fo:font-weight=\"normal\"");
    if (attr.HasFontUnderlined())
        props += attr.GetFontUnderlined() ? wxS(" style:text-underline-style=\"solid\" style:text-underline-width=\"auto\""
                                                " style:text-underline-color=\"font-color\"")
                                          : wxS(" style:text-underline-style=\"none\"");
    // A face that is specified but empty is skipped, so the style inherits its font instead of
    // naming none.
    if (attr.HasFontFaceName())
    {
        const wxString face = wxEscapeODTText(attr.GetFontFaceName(), true);
        if (!face.empty())
            props += wxODTAttribute(wxS("style:font-name"), face);
    }
    // The size goes through AdjustedFontSize, so the written value can differ from the one in the
    // style.
    if (attr.HasFontPointSize())
        props += wxODTAttribute(wxS("fo:font-size"), wxString::Format(wxS("%dpt"), AdjustedFontSize(attr.GetFontSize())));
    // A colour must be valid, specified by the style and let through by its bit of the attribute
    // mask. The background colour below follows the same rule with its own bit.
    if (attr.GetTextColour().IsOk() && attr.HasTextColour() && (m_attributeMask & 0x1))
        props += wxODTAttribute(wxS("fo:color"), wxODTColour(attr.GetTextColour()));
    if (attr.GetBackgroundColour().IsOk() && attr.HasBackgroundColour() && (m_attributeMask & 0x2))
        props += wxODTAttribute(wxS("fo:background-color"), wxODTColour(attr.GetBackgroundColour()));
    // Hyphenation is on for named styles, character styles included, unless the style is listed as
    // an exception; the default style says nothing about it.
    if (!isDefault && !IsNoHyphenationStyle(def->GetName()))
        props += wxS(" fo:hyphenate=\"true\" fo:hyphenation-remain-char-count=\"2\" fo:hyphenation-push-char-count=\"2\"");
    // The language is set once, on the default style, and the other styles inherit it. A country
    // is added only if the setting names one.
    if (isDefault && !m_documentProperties.m_language.empty())
    {
        wxString language, country;
        OdtStylesSplitLanguage(m_documentProperties.m_language, language, country);
        if (!language.empty())
            props += wxODTAttribute(wxS("fo:language"), wxEscapeODTText(language));
        if (!country.empty())
            props += wxODTAttribute(wxS("fo:country"), wxEscapeODTText(country));
    }
    stream << props << wxS("/>\n");
    return true;
}

// Gathers the font faces of paragraph, list and character styles and declares each once. The text
// properties refer to a font by the name declared here, so both places must escape and spell it
// alike.
bool wxRichTextODTHandler::WriteFontFaceDecls(wxTextOutputStream& stream, wxRichTextStyleSheet* sheet)
{
    std::vector<wxString> faces;
    std::unordered_set<wxString, wxStringHash, wxStringEqual> seen;
    wxForEachStyleDefinition<wxRichTextParagraphStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, [&](wxRichTextParagraphStyleDefinition* def) {
            OdtStylesAddFace(def->GetStyle(), faces, seen);
            return true;
        });
    wxForEachStyleDefinition<wxRichTextListStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_LIST, [&](wxRichTextListStyleDefinition* def) {
            // Levels may be missing, hence the null check; a list can name a different face on
            // each level.
            for (int level = 0; level < 10; ++level)
                if (const wxRichTextAttr* attr = def->GetLevelAttributes(level))
                    OdtStylesAddFace(*attr, faces, seen);
            return true;
        });
    wxForEachStyleDefinition<wxRichTextCharacterStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, [&](wxRichTextCharacterStyleDefinition* def) {
            OdtStylesAddFace(def->GetStyle(), faces, seen);
            return true;
        });

    // The bullet font comes first and is marked as a symbol font, which the other faces are not.
    const wxString bulletFont = wxEscapeODTText(m_bulletInfo.GetBulletFont());
    stream << wxS(" <office:font-face-decls>\n");
    stream << wxS("  <style:font-face") << wxODTAttribute(wxS("style:name"), bulletFont)
           << wxODTAttribute(wxS("svg:font-family"), bulletFont) << wxS(" style:font-charset=\"x-symbol\"/>\n");
    for (const wxString& face : faces)
    {
        const wxString escaped = wxEscapeODTText(face);
        // Compared in escaped form, because bulletFont is already escaped; a second declaration
        // would clash with the symbol one.
        if (escaped == bulletFont)
            continue;
        // The family is put in quotes for names with blanks. The quote entities are added after
        // escaping, or their ampersands would be escaped again.
        const wxString family = wxS("&apos;") + escaped + wxS("&apos;");
        stream << wxS("  <style:font-face") << wxODTAttribute(wxS("style:name"), escaped)
               << wxODTAttribute(wxS("fo:font-family"), family) << wxODTAttribute(wxS("svg:font-family"), family)
               << wxS("/>\n");
    }
    stream << wxS(" </office:font-face-decls>\n");
    return true;
}

// Builds the whole part in memory first, so the target path is not touched if writing the XML
// fails.
bool wxRichTextODTHandler::WriteStylesXml(const wxString& path, wxRichTextStyleSheet* sheet,
                                          const wxRichTextDocumentSettings& properties, bool omitAutomaticStyles)
{
    wxODTPartText part;
    return WriteStylesXml(part.Bytes(), sheet, properties, omitAutomaticStyles) && part.SaveTo(path);
}

// The XML is produced as UTF-8 bytes and turned back into text here, since the target stream does
// its own encoding.
bool wxRichTextODTHandler::WriteStylesXml(wxTextOutputStream& stream, wxRichTextStyleSheet* sheet,
                                          const wxRichTextDocumentSettings& properties, bool omitAutomaticStyles)
{
    wxMemoryOutputStream memory;
    if (!WriteStylesXml(memory, sheet, properties, omitAutomaticStyles))
        return false;
    const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
    // The buffer is not zero-terminated, so the length has to be passed along.
    stream << wxString::FromUTF8(static_cast<const char*>(buffer->GetBufferStart()), memory.GetLength());
    return true;
}

// Does the real work for the other two overloads. The order is fixed by the format: font faces,
// common styles, automatic styles with the page layout, then the master page that refers to that
// layout. Returns the state of the output stream.
bool wxRichTextODTHandler::WriteStylesXml(wxOutputStream& output, wxRichTextStyleSheet* sheet,
                                          const wxRichTextDocumentSettings& properties, bool omitAutomaticStyles)
{
    // Must run before styles are filtered: a used style names its base style as parent, and
    // without this step that parent could be skipped as unused.
    if (wxIsODTStyleTrackingEnabled())
        wxAddODTUsedBaseStyles(sheet);
    wxTextOutputStream stream(output, wxEOL_NATIVE, wxConvUTF8);

    stream << wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    stream << wxS("<office:document-styles") << kOdtStylesNamespaces << wxS(" office:version=\"1.0\">\n");
    WriteFontFaceDecls(stream, sheet);
    stream << wxS(" <office:styles>\n");

    // The lookup is limited to paragraph styles, which is what makes the cast valid. It gives null
    // if there is no sheet.
    auto* found = static_cast<wxRichTextParagraphStyleDefinition*>(
        sheet ? FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, properties.m_defaultStyle) : nullptr);
    wxRichTextParagraphStyleDefinition defaultStyle(wxS("Default"));
    if (found)
    {
        // Works on a copy, so clearing the flags does not change the style in the sheet.
        defaultStyle = *found;
        // Clearing a flag makes the matching Has test fail, so WriteParagraphStyle skips that
        // attribute; font and colour attributes stay. If no style was found, the empty "Default"
        // definition is written instead.
        defaultStyle.GetStyle().SetFlags(defaultStyle.GetStyle().GetFlags() & ~kOdtStylesParagraphFlags);
    }
    WriteParagraphStyle(stream, &defaultStyle, sheet, true);

    // The master page and documents rely on a style of this name, so a plain one is added if the
    // sheets have none. The test prevents a second definition of the same name.
    if (!sheet || !FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxS("Standard")))
        stream << wxS("<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>\n");

    const bool tracking = wxIsODTStyleTrackingEnabled();
    // A style is left out for one of two reasons: the caller asked to omit automatic styles and it
    // is one, or tracking is on and the style was not used. With tracking off, unused styles are
    // written.
    auto skipped = [&](const wxString& name) {
        return (omitAutomaticStyles && wxIsODTAutomaticStyle(name)) || (tracking && !wxIsODTStyleUsed(name));
    };
    wxForEachStyleDefinition<wxRichTextParagraphStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, [&](wxRichTextParagraphStyleDefinition* def) {
            if (!skipped(def->GetName()))
                WriteParagraphStyle(stream, def, sheet, false);
            return true;
        });
    wxForEachStyleDefinition<wxRichTextCharacterStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, [&](wxRichTextCharacterStyleDefinition* def) {
            if (!skipped(def->GetName()))
                WriteCharacterStyle(stream, def, sheet);
            return true;
        });

    // WriteListStyle refers to this style and to the numbering one by these exact names, so a
    // change here has to be made there too.
    stream << wxS("<style:style style:name=\"Bullet_20_Symbols\" style:display-name=\"Bullet Symbols\" "
                  "style:family=\"text\">\n");
    stream << wxS("<style:text-properties")
           << wxODTAttribute(wxS("style:font-name"), wxEscapeODTText(m_bulletInfo.GetBulletFont())) << wxS("/>\n");
    stream << wxS("</style:style>\n");
    stream << wxS("<style:style style:name=\"Numbering_20_Symbols\" style:display-name=\"Numbering Symbols\" "
                  "style:family=\"text\"/>\n");
    stream << wxS("<style:style style:name=\"Graphics\" style:family=\"graphic\">\n");
    stream << wxS("  <style:graphic-properties text:anchor-type=\"as-char\" svg:x=\"0cm\" svg:y=\"0cm\" "
                  "style:wrap=\"none\" style:vertical-pos=\"middle\" style:vertical-rel=\"paragraph\" "
                  "style:horizontal-pos=\"center\" style:horizontal-rel=\"paragraph\"/>\n");
    stream << wxS("</style:style>\n");

    // Without line numbering the element is omitted entirely, in line with WriteParagraphStyle,
    // which then writes no line numbering attributes either.
    if (m_lineNumbering.m_enabled)
    {
        const wxRichTextLineNumberingSettings& numbering = m_lineNumbering;
        wxString element = wxS("<text:linenumbering-configuration");
        // "(none)" is a stored choice meaning no style, so it must not be written as a style name.
        if (!numbering.m_characterStyle.empty() && numbering.m_characterStyle != wxS("(none)"))
            element += wxODTAttribute(wxS("text:style-name"), wxMakeODTStyleName(numbering.m_characterStyle));
        wxString format = wxGetODTNumberFormat(numbering.m_numberingStyle);
        element += wxODTAttribute(wxS("style:num-format"), format.empty() ? wxString(wxS("1")) : format);
        element += wxODTAttribute(wxS("text:offset"), wxFixODTDecimalPoint(wxEscapeODTText(numbering.m_spacing)));
        static const wxChar* const positions[] = {wxS("left"), wxS("right"), wxS("inside"), wxS("outside")};
        // Positions 1 to 3 are used as they are; anything else becomes 0, which is "left" and
        // keeps the index inside the table.
        const int position = numbering.m_position >= 1 && numbering.m_position <= 3 ? numbering.m_position : 0;
        element += wxODTAttribute(wxS("text:number-position"), positions[position]);
        element += wxODTAttribute(wxS("text:increment"), wxString::Format(wxS("%d"), numbering.m_interval));
        element += wxODTAttribute(wxS("text:count-in-boxes"), numbering.m_countLinesInTextFrames ? wxS("true") : wxS("false"));
        element += wxODTAttribute(wxS("text:restart-on-page"), numbering.m_restartEveryPage ? wxS("true") : wxS("false"));
        // The separator is a child element, so the configuration is closed at once only if there
        // is none. Its text goes through the header and footer conversion, which escapes it and
        // also resolves the page fields.
        if (numbering.m_separator.empty())
            element += wxS("/>");
        else
            element += wxS("> <text:linenumbering-separator") +
                       wxODTAttribute(wxS("text:increment"), wxString::Format(wxS("%d"), numbering.m_separatorInterval)) +
                       wxS(">") + OdtStylesHeaderFooterText(numbering.m_separator) +
                       wxS("</text:linenumbering-separator></text:linenumbering-configuration>");
        stream << element << wxS("\n");
    }
    stream << wxS(" </office:styles>\n");

    stream << wxS(" <office:automatic-styles>\n");
    // The name "pm1" is the link to the master page below and must be the same in both places.
    stream << wxS("  <style:page-layout style:name=\"pm1\"")
           << (properties.m_mirroredPages ? wxS(" style:page-usage=\"mirrored\"") : wxS("")) << wxS(">\n");
    float width = 0, height = 0;
    properties.GetPageSizeCm(width, height);
    // Custom margins are whole millimetres; without them the four sides get 2 cm whatever values
    // are stored.
    auto margin = [&](int millimetres) {
        return properties.m_customMargins ? wxString::Format(wxS("%dmm"), millimetres) : wxString(wxS("2cm"));
    };
    // The orientation follows from the size itself, so a square page counts as portrait.
    stream << wxS("   <style:page-layout-properties") << wxODTAttribute(wxS("fo:page-width"), wxODTFormatCm(width) + wxS("cm"))
           << wxODTAttribute(wxS("fo:page-height"), wxODTFormatCm(height) + wxS("cm"))
           << wxS(" style:num-format=\"1\"")
           << wxODTAttribute(wxS("style:print-orientation"), width > height ? wxS("landscape") : wxS("portrait"))
           << wxODTAttribute(wxS("fo:margin-top"), margin(properties.m_topMargin))
           << wxODTAttribute(wxS("fo:margin-bottom"), margin(properties.m_bottomMargin))
           << wxODTAttribute(wxS("fo:margin-left"), margin(properties.m_leftMargin))
           << wxODTAttribute(wxS("fo:margin-right"), margin(properties.m_rightMargin))
           << wxS(" style:footnote-max-height=\"0cm\">\n");
    stream << wxS("    <style:footnote-sep style:width=\"0.018cm\" style:distance-before-sep=\"0.101cm\" "
                  "style:distance-after-sep=\"0.101cm\" style:adjustment=\"left\" style:rel-width=\"25%\" "
                  "style:color=\"#000000\"/>\n");
    stream << wxS("   </style:page-layout-properties>\n");
    // The header and footer styles depend on the same switches as their texts in the master page
    // below, so layout and content stay in step.
    if (properties.m_header)
        stream << wxS("   <style:header-style>\n")
               << wxS("    <style:header-footer-properties fo:min-height=\"0cm\" fo:margin-bottom=\"0.499cm\"/>\n")
               << wxS("   </style:header-style>\n");
    if (properties.m_footer)
        stream << wxS("   <style:footer-style>\n")
               << wxS("    <style:header-footer-properties fo:min-height=\"0cm\" fo:margin-top=\"0.499cm\"/>\n")
               << wxS("   </style:footer-style>\n");
    stream << wxS("  </style:page-layout>\n");
    stream << wxS(" </office:automatic-styles>\n");
    stream << wxS(" <office:master-styles>\n");
    stream << wxS("  <style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">\n");
    // The text is one paragraph; line breaks and page numbers within it become elements in
    // OdtStylesHeaderFooterText. The footer is built in the same way.
    if (properties.m_header)
        stream << wxS("   <style:header>\n") << wxS("    <text:p")
               << wxODTAttribute(wxS("text:style-name"), wxMakeODTStyleName(properties.m_headerStyle)) << wxS(">")
               << OdtStylesHeaderFooterText(properties.m_headerText) << wxS("</text:p>\n")
               << wxS("   </style:header>\n");
    if (properties.m_footer)
        stream << wxS("   <style:footer>\n") << wxS("    <text:p")
               << wxODTAttribute(wxS("text:style-name"), wxMakeODTStyleName(properties.m_footerStyle)) << wxS(">")
               << OdtStylesHeaderFooterText(properties.m_footerText) << wxS("</text:p>\n")
               << wxS("   </style:footer>\n");
    stream << wxS("  </style:master-page>\n");
    stream << wxS(" </office:master-styles>\n");
    stream << wxS("</office:document-styles>\n");
    // Flushed before the state is read, so an error while writing out the last bytes still shows
    // in the result.
    stream.Flush();
    return output.IsOk();
}
