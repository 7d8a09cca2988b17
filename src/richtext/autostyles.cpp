/*
 * Turns loose text attributes into styles of a style sheet, reusing an equal style where one is
 * found. The attributes are first reduced to a key without the parts that must not tell styles
 * apart, then compared with the sheet's candidate definitions. If none matches, a name is built
 * from the attributes, numbered until it is free, and a new definition goes to the sheet. The
 * find-or-add calls report an addition through `created` but send no event, so the caller follows
 * up with NotifyStyleSheetChanged. All helpers share one registered reader for the zoom offset,
 * which affects the point size written into names.
 */
#include "richtext/autostyles.h"

#include "richtext/faststylesheet.h"
#include "richtext/styledefinitions.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

// Shared by all helpers. While it is null, GetFontSizeOffset answers 0 and names show the stored
// point size.
wxAutomaticStylesHelper::FontSizeOffsetReader g_autoStylesFontSizeOffsetReader = nullptr;

// A paragraph key: no paragraph style name, no bullet number, no continuation bit.
wxRichTextAttr AutoStylesParagraphKey(const wxRichTextAttr& attr)
{
    wxRichTextAttr key(attr);
    // The test matters because SetBulletStyle also switches the bullet-style flag on: without it,
    // a paragraph with no bullet would gain a bullet attribute in its key.
    if (key.HasBulletStyle())
        key.SetBulletStyle(key.GetBulletStyle() & ~wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
    key.SetParagraphStyleName(wxEmptyString);
    key.SetBulletNumber(0);
    // Must follow the two setters above, since each of them turns its own flag on.
    key.SetFlags(key.GetFlags() & ~(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_BULLET_NUMBER));
    return key;
}

// A character key in the form content stores: the font attributes pass through a font, as a run holds them;
// no character style name.
wxRichTextAttr AutoStylesCharacterKey(const wxRichTextAttr& attr)
{
    wxRichTextAttr key(attr);
    // Remembers which font attributes were present. A key with just a weight passes only that flag
    // to SetFont, so the face and size of the font built below do not become attributes of the
    // key.
    const long fontFlags = key.GetFlags() & (wxTEXT_ATTR_FONT & ~wxTEXT_ATTR_FONT_PIXEL_SIZE);
    if (fontFlags)
    {
        const wxFont font = key.GetFont();
        // If no valid font can be built, the key keeps its font attributes as they were given.
        if (font.IsOk())
            key.SetFont(font, static_cast<int>(fontFlags));
    }
    key.SetCharacterStyleName(wxEmptyString);
    // Comes after the setter, which would otherwise leave the flag on and make the empty name
    // count as an attribute.
    key.SetFlags(key.GetFlags() & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME);
    return key;
}

// Whether a definition's style equals a paragraph key, without copying the style: the key takes the style's
// own name and bullet number for the comparison. The key's other fields are left as they were.
bool AutoStylesParagraphStyleMatches(const wxRichTextAttr& style, wxRichTextAttr& key)
{
    const long keyFlags = key.GetFlags();
    const long ignored = wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_BULLET_NUMBER;
    // The key must come from AutoStylesParagraphKey: with both ignored flags already cleared, its
    // flags can be compared directly with the style's masked ones. A stored style with the
    // continuation bit cannot match, as the key has lost that bit.
    if ((style.GetFlags() & ~ignored) != keyFlags ||
        (style.HasBulletStyle() && (style.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_CONTINUATION)))
        return false;
    key.SetParagraphStyleName(style.GetParagraphStyleName());
    key.SetBulletNumber(style.GetBulletNumber());
    // Sets the flags to exactly those of the style. The two setters have just turned on both the
    // name and number flags, even where the style has no bullet number.
    key.SetFlags(keyFlags | (style.GetFlags() & ignored));
    // The field-by-field check is much cheaper than wxWidgets' full comparison and rules out nearly every
    // other style first.
    const bool equal = AttributesEqualPartial(style, key, false) && key == style;
    // Makes the key ready for the next definition. The name and number left in it do no harm,
    // because they are overwritten before the next full comparison.
    key.SetFlags(keyFlags);
    return equal;
}

// A given name is matched as a prefix, so its numbered variants qualify too: "P" admits "P 1". An
// empty given name is a prefix of any name and admits all definitions.
bool AutoStylesIsCandidate(const wxRichTextStyleDefinition* def, const wxString& name, bool useGivenName)
{
    return wxAutomaticStylesHelper::IsAutomaticStyleName(def->GetName()) ||
           (useGivenName && def->GetName().StartsWith(name));
}

// The sign of the scale picks the rule: negative wants a style without the property, zero accepts
// either, and a positive value wants a property that is exactly equal, with no tolerance.
bool AutoStylesFontScaleMatches(const wxRichTextStyleDefinition* def, double fontScale)
{
    if (fontScale < 0)
        return !HasDefinitionProperty(def, wxS("font-scale"));
    if (fontScale == 0)
        return true;
    return HasDefinitionProperty(def, wxS("font-scale")) &&
           GetDefinitionPropertyDouble(def, wxS("font-scale")) == fontScale;
}

wxString AutoStylesColourWord(const wxColour& colour)
{
    // FindName gives an empty string for a colour without a database name, which then falls back
    // to the translated general word. Pure red becomes "Red", an unlisted shade "Coloured" in
    // English.
    wxString word = wxTheColourDatabase ? wxTheColourDatabase->FindName(colour).Lower() : wxString();
    if (word.empty())
        word = _("coloured");
    // A translation may be empty, and an empty string has no first character to change.
    if (!word.empty())
        word[0] = wxToupper(word[0]);
    return word;
}

// Each phrase brings its own leading " + ", so the caller adds none: capitals with shadow give " +
// Capitals + Shadow". Phrases follow the table order. When no listed bit is set, for instance with
// effects 0, the general word stands in.
wxString AutoStylesEffectPhrases(int effects)
{
    static const struct
    {
        int bit;
        const char* phrase;
    } kEffects[] = {{wxTEXT_ATTR_EFFECT_CAPITALS, "Capitals"},
                    {wxTEXT_ATTR_EFFECT_SMALL_CAPITALS, "Small Capitals"},
                    {wxTEXT_ATTR_EFFECT_STRIKETHROUGH, "Strikethrough"},
                    {wxTEXT_ATTR_EFFECT_DOUBLE_STRIKETHROUGH, "Double Strikethrough"},
                    {wxTEXT_ATTR_EFFECT_SHADOW, "Shadow"},
                    {wxTEXT_ATTR_EFFECT_EMBOSS, "Emboss"},
                    {wxTEXT_ATTR_EFFECT_OUTLINE, "Outline"},
                    {wxTEXT_ATTR_EFFECT_ENGRAVE, "Engrave"},
                    {wxTEXT_ATTR_EFFECT_SUPERSCRIPT, "Superscript"},
                    {wxTEXT_ATTR_EFFECT_SUBSCRIPT, "Subscript"}};
    wxString phrases;
    for (const auto& effect : kEffects)
        if (effects & effect.bit)
            phrases << wxS(" + ") << effect.phrase;
    return phrases.empty() ? wxString(wxS(" + Effects")) : phrases;
}

wxString AutoStylesAlignmentPhrase(int alignment)
{
    switch (alignment)
    {
    case wxTEXT_ALIGNMENT_LEFT: return wxS("Left Alignment");
    case wxTEXT_ALIGNMENT_CENTRE: return wxS("Centre Alignment");
    case wxTEXT_ALIGNMENT_RIGHT: return wxS("Right Alignment");
    case wxTEXT_ALIGNMENT_JUSTIFIED: return wxS("Justification");
    // The default alignment ends here with an empty phrase. MakeAutomaticStyleName still writes
    // the plus sign before it, so the name contains "+" and counts as automatic.
    default: return wxString();
    }
}

// The attribute kinds named by one fixed word (the same in names and in kind lists), in order after alignment.
const struct
{
    long flag;
    const char* phrase;
} kAutoStylesFixedPhrases[] = {
    {wxTEXT_ATTR_LEFT_INDENT, "Left Indent"},
    {wxTEXT_ATTR_RIGHT_INDENT, "Right Indent"},
    {wxTEXT_ATTR_PARA_SPACING_AFTER, "Spacing After"},
    {wxTEXT_ATTR_PARA_SPACING_BEFORE, "Spacing Before"},
    {wxTEXT_ATTR_LINE_SPACING, "Line Spacing"},
    {wxTEXT_ATTR_BULLET_STYLE, "Bullet Style"},
    {wxTEXT_ATTR_BULLET_NUMBER, "Bullet Number"},
    {wxTEXT_ATTR_BULLET_TEXT, "Bullet Text"},
    {wxTEXT_ATTR_BULLET_NAME, "Bullet Name"},
    {wxTEXT_ATTR_TABS, "Tabs"},
    {wxTEXT_ATTR_PAGE_BREAK, "Page Break"},
    {wxTEXT_ATTR_OUTLINE_LEVEL, "Outline Level"},
    {wxTEXT_ATTR_LIST_STYLE_NAME, "List Style"},
};

// Hands a new definition to the sheet, whose add operation also names the style in its own attributes.
void AutoStylesAddToSheet(wxRichTextStyleSheet* sheet, wxRichTextParagraphStyleDefinition* def)
{
    sheet->AddParagraphStyle(def);
}

// The overloads let the template below use one call for both kinds; the type of the definition
// chooses the list of the sheet it joins.
void AutoStylesAddToSheet(wxRichTextStyleSheet* sheet, wxRichTextCharacterStyleDefinition* def)
{
    sheet->AddCharacterStyle(def);
}

template <typename Definition>
Definition* AutoStylesNewDefinition(wxRichTextStyleSheet* sheet, const wxString& name, const wxRichTextAttr& style,
                                    const wxString& baseName)
{
    auto* def = new Definition(name);
    // The style has to be set before the definition is added, because adding writes the name into
    // these attributes and a later SetStyle would replace them.
    def->SetStyle(style);
    def->SetBaseStyle(baseName);
    // From here the sheet owns the definition. The returned pointer is for use, not for deletion.
    AutoStylesAddToSheet(sheet, def);
    return def;
}

// The attributes with only the flags of the mask.
wxRichTextAttr AutoStylesMasked(const wxRichTextAttr& attr, long mask)
{
    wxRichTextAttr masked(attr);
    // Only the flags change. Values whose flag is gone stay in the copy but no longer count as
    // present.
    masked.SetFlags(attr.GetFlags() & mask);
    return masked;
}

} // namespace

wxAutomaticStylesHelper::wxAutomaticStylesHelper(wxRichTextCtrl* ctrl) : m_ctrl(ctrl)
{
    // With a null control all members stay null, so GetStyleSheet answers null and the operations
    // on the helper's own sheet add nothing.
    if (!ctrl)
        return;
    m_buffer = &ctrl->GetBuffer();
    m_container = m_buffer;
    // The editor container window is a class of the editor widgets above this library: found by name.
    const wxClassInfo* containerClass = wxClassInfo::FindClass(wxS("wxRichTextEditorContainerWindow"));
    // The walk begins at the parent, so the control itself is not tested, and stops at the nearest
    // match. If the class is not registered the loop does not run, and the offset stays 0.
    for (wxWindow* w = ctrl->GetParent(); w && containerClass; w = w->GetParent())
        if (w->IsKindOf(containerClass))
        {
            m_containerWindow = w;
            break;
        }
}

wxAutomaticStylesHelper::wxAutomaticStylesHelper(wxRichTextParagraphLayoutBox* buffer)
    : m_ctrl(buffer ? buffer->GetRichTextCtrl() : nullptr), m_buffer(buffer), m_container(buffer)
{
}

// The control stays null even when the object's buffer belongs to one, so notices from such a
// helper carry the id -1 and no event object.
wxAutomaticStylesHelper::wxAutomaticStylesHelper(wxRichTextObject* obj)
    : m_buffer(obj ? obj->GetBuffer() : nullptr), m_container(obj)
{
}

wxRichTextObject* wxAutomaticStylesHelper::GetContainer() const
{
    return m_container ? m_container : m_buffer;
}

wxRichTextStyleSheet* wxAutomaticStylesHelper::GetStyleSheet() const
{
    return m_buffer ? m_buffer->GetStyleSheet() : nullptr;
}

int wxAutomaticStylesHelper::GetFontSizeOffset() const
{
    return m_containerWindow && g_autoStylesFontSizeOffsetReader ? g_autoStylesFontSizeOffsetReader(m_containerWindow)
                                                                 : 0;
}

// Replaces the reader for existing helpers as well as new ones. Passing null brings the offset
// back to 0.
void wxAutomaticStylesHelper::SetFontSizeOffsetReader(FontSizeOffsetReader reader)
{
    g_autoStylesFontSizeOffsetReader = reader;
}

bool wxAutomaticStylesHelper::ParagraphStyleExists(wxRichTextStyleSheet* sheet, const wxString& name)
{
    return FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, name) != nullptr;
}

bool wxAutomaticStylesHelper::CharacterStyleExists(wxRichTextStyleSheet* sheet, const wxString& name)
{
    return FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, name) != nullptr;
}

bool wxAutomaticStylesHelper::ReservedHook(void*, void*)
{
    return false;
}

// Adds the lowest free number to a taken stem: "Normal + Bold" becomes "Normal + Bold (1)", a
// given "P" becomes "P 1". Paragraph and character names are checked separately, so one name can
// serve both kinds. The existence checks are virtual, and an override must answer false at some
// point or the loop does not end.
wxString wxAutomaticStylesHelper::NumberedName(wxRichTextStyleSheet* sheet, const wxString& stem, bool useGivenName,
                                               bool paragraph)
{
    auto exists = [&](const wxString& name) {
        return paragraph ? ParagraphStyleExists(sheet, name) : CharacterStyleExists(sheet, name);
    };
    wxString name = stem;
    for (int n = 1; exists(name); ++n)
        name = useGivenName ? wxString::Format(wxS("%s %d"), stem, n) : wxString::Format(wxS("%s (%d)"), stem, n);
    return name;
}

wxRichTextParagraphStyleDefinition* wxAutomaticStylesHelper::FindOrAddAutomaticParagraphStyle(
    wxRichTextStyleSheet* sheet, const wxRichTextAttr& attr, const wxString& baseName, bool& created,
    const wxString& name, bool useGivenName, double fontScale)
{
    created = false;
    if (!sheet)
        return nullptr;
    wxRichTextAttr key = AutoStylesParagraphKey(attr);
    // A working copy for the matching, which writes names and numbers into it. The key itself
    // stays unaltered, since it may become the new style's attributes.
    wxRichTextAttr probe(key);
    wxRichTextParagraphStyleDefinition* found = nullptr;
    wxForEachStyleDefinition<wxRichTextParagraphStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, [&](wxRichTextParagraphStyleDefinition* def) {
            // The base must be the same by name: bold on "Normal" and bold on another base are
            // separate styles. The name and base tests come first and spare most of the costlier
            // attribute comparisons.
            if (AutoStylesIsCandidate(def, name, useGivenName) && def->GetBaseStyle() == baseName &&
                AutoStylesParagraphStyleMatches(def->GetStyle(), probe) && AutoStylesFontScaleMatches(def, fontScale))
                found = def;
            return found == nullptr;
        });
    if (found)
        return found;
    // The name is built from the key rather than from attr, so a bullet number does not appear in
    // it.
    const wxString stem = useGivenName ? (name.empty() ? wxString(wxS("P")) : name)
                                       : MakeAutomaticStyleName(key, baseName, name);
    auto* def = AutoStylesNewDefinition<wxRichTextParagraphStyleDefinition>(
        sheet, NumberedName(sheet, stem, useGivenName, true), key, baseName);
    // A scale of 0 or less stores no property, so a later search with a negative scale can find
    // this style. The scale is not part of the name: the same attributes with a second scale get
    // the same stem and a number.
    if (fontScale > 0)
        SetDefinitionPropertyDouble(def, wxS("font-scale"), fontScale);
    created = true;
    return def;
}

wxRichTextCharacterStyleDefinition* wxAutomaticStylesHelper::FindOrAddAutomaticCharacterStyle(
    wxRichTextStyleSheet* sheet, const wxRichTextAttr& attr, const wxString& baseName, bool& created,
    const wxString& name, bool useGivenName)
{
    created = false;
    if (!sheet)
        return nullptr;
    // Serves the search alone: a new style stores attr as given. Stored styles pass through the
    // same conversion below, so both sides hold their font values in the same form.
    const wxRichTextAttr key = AutoStylesCharacterKey(attr);
    wxRichTextCharacterStyleDefinition* found = nullptr;
    wxForEachStyleDefinition<wxRichTextCharacterStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, [&](wxRichTextCharacterStyleDefinition* def) {
            if (AutoStylesIsCandidate(def, name, useGivenName) && def->GetBaseStyle() == baseName &&
                (def->GetStyle().GetFlags() & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME) == key.GetFlags() &&
                AutoStylesCharacterKey(def->GetStyle()) == key)
                found = def;
            return found == nullptr;
        });
    if (found)
        return found;
    const wxString stem = useGivenName ? (name.empty() ? wxString(wxS("C")) : name)
                                       : MakeAutomaticStyleName(attr, baseName, name);
    created = true;
    return AutoStylesNewDefinition<wxRichTextCharacterStyleDefinition>(
        sheet, NumberedName(sheet, stem, useGivenName, false), attr, baseName);
}

wxRichTextParagraphStyleDefinition* wxAutomaticStylesHelper::FindOrAddAutomaticParagraphStyle(
    const wxRichTextAttr& attr, const wxString& baseName, bool& created, const wxString& name, bool useGivenName,
    double fontScale)
{
    // Cleared before the sheet is looked up, so the caller gets a defined answer even without one.
    created = false;
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    return sheet ? FindOrAddAutomaticParagraphStyle(sheet, attr, baseName, created, name, useGivenName, fontScale)
                 : nullptr;
}

wxRichTextCharacterStyleDefinition* wxAutomaticStylesHelper::FindOrAddAutomaticCharacterStyle(
    const wxRichTextAttr& attr, const wxString& baseName, bool& created, const wxString& name, bool useGivenName)
{
    created = false;
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    return sheet ? FindOrAddAutomaticCharacterStyle(sheet, attr, baseName, created, name, useGivenName) : nullptr;
}

// Phrases are added in a fixed order, so equal attributes on one base give equal names. The name
// is a label: the search compares attributes, and two styles with the same stem differ by their
// number.
wxString wxAutomaticStylesHelper::MakeAutomaticStyleName(const wxRichTextAttr& attr, const wxString& baseName,
                                                         const wxString& suggestedName)
{
    wxString text = !suggestedName.empty() ? suggestedName : !baseName.empty() ? baseName : wxString(wxS("Current"));
    const wxString plus = wxS(" + ");
    if (attr.HasTextColour())
        text << plus << AutoStylesColourWord(attr.GetTextColour()) << wxS(" Text");
    if (attr.HasBackgroundColour())
        text << plus << AutoStylesColourWord(attr.GetBackgroundColour()) << wxS(" Background");
    if (attr.HasFontFaceName())
        text << plus << (attr.GetFontFaceName().empty() ? _("Face") : attr.GetFontFaceName());
    // Shows the size without the zoom: a stored 16 with an offset of 2 reads "14pt".
    if (attr.HasFontPointSize())
        text << plus << (attr.GetFontSize() - GetFontSizeOffset()) << wxS("pt");
    if (attr.HasFontWeight())
    {
        // From 600 up is bold, up to 350 is light: 700 gives "Bold", 300 "Light", 400 "No Bold".
        // The last is spelled out because a normal weight set here can override a bold base.
        const int weight = attr.GetFontWeight();
        text << plus << (weight >= 600 ? wxS("Bold") : weight <= 350 ? wxS("Light") : wxS("No Bold"));
    }
    if (attr.HasFontItalic())
    {
        const int style = attr.GetFontStyle();
        text << plus
             << (style == wxFONTSTYLE_ITALIC ? wxS("Italic") : style == wxFONTSTYLE_SLANT ? wxS("Slant") : wxS("No Italic"));
    }
    if (attr.HasFontUnderlined())
        text << plus << (attr.GetFontUnderlined() ? wxS("Underline") : wxS("No Underline"));
    if (attr.HasTextEffects())
        text << AutoStylesEffectPhrases(attr.GetTextEffects());
    // The flag decides, not HasAlignment, which passes over the default alignment.
    if (attr.GetFlags() & wxTEXT_ATTR_ALIGNMENT)
        text << plus << AutoStylesAlignmentPhrase(attr.GetAlignment());
    for (const auto& fixed : kAutoStylesFixedPhrases)
        if (attr.GetFlags() & fixed.flag)
            text << plus << fixed.phrase;
    if (attr.HasURL())
        text << plus << wxS("URL");
    return text;
}

// Makes no search, so repeating a call adds another definition with the next number. The extra
// phrase is used for built names and ignored with a given one.
wxRichTextParagraphStyleDefinition* wxAutomaticStylesHelper::AddAutomaticParagraphStyle(
    wxRichTextStyleSheet* sheet, const wxRichTextAttr& attr, const wxString& baseName, const wxString& name,
    const wxString& extraPhrase, bool useGivenName)
{
    if (!sheet)
        return nullptr;
    const wxRichTextAttr key = AutoStylesParagraphKey(attr);
    wxString stem;
    if (useGivenName)
        stem = name.empty() ? wxString(wxS("P")) : name;
    else
    {
        stem = MakeAutomaticStyleName(key, baseName, name);
        if (!extraPhrase.empty())
            stem << wxS(" + ") << extraPhrase;
    }
    return AutoStylesNewDefinition<wxRichTextParagraphStyleDefinition>(
        sheet, NumberedName(sheet, stem, useGivenName, true), key, baseName);
}

wxRichTextCharacterStyleDefinition* wxAutomaticStylesHelper::FindOrAddNamedCharacterStyle(
    wxRichTextStyleSheet* sheet, const wxRichTextAttr& attr, const wxString& baseName, bool& created,
    const wxString& name, bool useGivenName)
{
    created = false;
    if (!sheet)
        return nullptr;
    // Unlike the automatic search, this one leaves the font attributes as they are, and the
    // stripped key is also what a new style stores.
    wxRichTextAttr key(attr);
    key.SetCharacterStyleName(wxEmptyString);
    key.SetFlags(key.GetFlags() & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME);
    wxRichTextCharacterStyleDefinition* found = nullptr;
    wxForEachStyleDefinition<wxRichTextCharacterStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, [&](wxRichTextCharacterStyleDefinition* def) {
            if (IsAutomaticStyleName(def->GetName()) || def->GetBaseStyle() != baseName)
                return true;
            // The name is removed from a copy because the sheet writes each style's own name into
            // its attributes, which would keep it from equalling the key.
            wxRichTextAttr stored(def->GetStyle());
            stored.SetCharacterStyleName(wxEmptyString);
            stored.SetFlags(stored.GetFlags() & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME);
            if (stored == key)
                found = def;
            return found == nullptr;
        });
    if (found)
        return found;
    // The given-name switch matters here only when the name is empty. Numbering below uses the
    // plain form either way, as in "Char 1".
    const wxString stem = !name.empty() ? name : useGivenName ? wxString(wxS("C")) : wxString(wxS("Char"));
    created = true;
    return AutoStylesNewDefinition<wxRichTextCharacterStyleDefinition>(sheet, NumberedName(sheet, stem, true, false),
                                                                       key, baseName);
}

wxRichTextParagraphStyleDefinition* wxAutomaticStylesHelper::GetAutomaticParagraphStyleFor(
    wxRichTextStyleSheet* sheet, const wxRichTextAttr& attr, const wxString& paragraphStyleName, bool& created)
{
    created = false;
    if (!sheet)
        return nullptr;
    wxRichTextParagraphStyleDefinition* base = sheet->FindParagraphStyle(paragraphStyleName, true);
    // Steps back from an automatic style to its base, so "Normal + Bold" is measured against
    // "Normal" and automatic styles do not pile up. The attributes passed in must therefore be the
    // complete formatting, including what the automatic style supplied.
    if (base && IsAutomaticStyleName(paragraphStyleName))
        base = sheet->FindParagraphStyle(base->GetBaseStyle(), true);
    // Without a base nothing can be left out: the attributes go on whole, so no formatting is dropped.
    if (!base)
        return FindOrAddAutomaticParagraphStyle(sheet, attr, wxEmptyString, created);
    // Includes inherited attributes, so a value the base gets from its own base also counts as
    // already covered.
    const wxRichTextAttr merged = base->GetStyleMergedWithBase(sheet);
    wxRichTextAttr rest(AutoStylesParagraphKey(attr));
    // Tests one attribute bit at a time and drops those the base already gives. With a base of
    // 12pt and left alignment, the attributes 12pt, left and bold leave just bold. An attribute
    // the base lacks stays, whatever its value. The zero test ends the walk where long has 32
    // bits.
    for (long flag = 1; flag != 0 && flag <= 0x40000000; flag <<= 1)
        if ((rest.GetFlags() & flag) && (merged.GetFlags() & flag) && AttributesEqualForFlags(merged, rest, flag))
            rest.SetFlags(rest.GetFlags() & ~flag);
    // The result may thus be an ordinary named style, with `created` still false.
    if (rest.GetFlags() == 0)
        return base;
    return FindOrAddAutomaticParagraphStyle(sheet, rest, base->GetName(), created);
}

// Names kinds and not values, so bold and normal weight both read "Weight": 14pt bold gives
// "Current + Text Size + Weight".
wxString wxAutomaticStylesHelper::DescribeAttributeKinds(const wxRichTextAttr& attr)
{
    static const struct
    {
        long flag;
        const char* kind;
    } kLeadingKinds[] = {{wxTEXT_ATTR_TEXT_COLOUR, "Text Colour"},
                         {wxTEXT_ATTR_BACKGROUND_COLOUR, "Background Colour"},
                         {wxTEXT_ATTR_FONT_FACE, "Font Face"},
                         {wxTEXT_ATTR_FONT_POINT_SIZE, "Text Size"},
                         {wxTEXT_ATTR_FONT_WEIGHT, "Weight"},
                         {wxTEXT_ATTR_FONT_ITALIC, "Italic"},
                         {wxTEXT_ATTR_FONT_UNDERLINE, "Underline"},
                         {wxTEXT_ATTR_EFFECTS, "Effects"},
                         {wxTEXT_ATTR_ALIGNMENT, "Alignment"}};
    wxString text = wxS("Current");
    for (const auto& entry : kLeadingKinds)
        if (attr.GetFlags() & entry.flag)
            text << wxS(" + ") << entry.kind;
    for (const auto& fixed : kAutoStylesFixedPhrases)
        if (attr.GetFlags() & fixed.flag)
            text << wxS(" + ") << fixed.phrase;
    if (attr.HasURL())
        text << wxS(" + URL");
    return text;
}

// Masking keeps attributes outside the flags from affecting the result, and comparing in both
// directions makes it independent of the order of the arguments.
bool wxAutomaticStylesHelper::AttributesEqualForFlags(const wxRichTextAttr& a, const wxRichTextAttr& b, long flags)
{
    const wxRichTextAttr maskedA = AutoStylesMasked(a, flags);
    const wxRichTextAttr maskedB = AutoStylesMasked(b, flags);
    return AttributesEqualPartial(maskedA, maskedB, false) && AttributesEqualPartial(maskedB, maskedA, false);
}

void wxAutomaticStylesHelper::NotifyStyleSheetChanged(wxRichTextStyleSheet* sheet)
{
    // The helper may stand on a box inside a document, while the event has to go out through the
    // buffer that holds it. Without one, nothing is sent.
    wxRichTextBuffer* buffer = m_buffer ? m_buffer->GetBuffer() : nullptr;
    if (!buffer)
        return;
    wxRichTextEvent event(wxEVT_RICHTEXT_STYLESHEET_REPLACED, m_ctrl ? m_ctrl->GetId() : -1);
    event.SetEventObject(m_ctrl);
    // Old and new are the same sheet, because its contents changed and not the sheet itself.
    // Handlers cannot detect the change by comparing the two.
    event.SetOldStyleSheet(sheet);
    event.SetNewStyleSheet(sheet);
    buffer->SendEvent(event, true);
}
