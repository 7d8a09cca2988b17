/*
 * Answers questions about the definitions of a style sheet and edits them in place. Properties
 * live inside a definition's description: a read parses the text into a wxRichTextSpecialObject,
 * and a write parses it, changes the property list and stores the whole text again, so nothing is
 * cached between calls. The sheet-wide functions visit the paragraph styles and resolve bases by
 * name. AttributesEqualPartial first reduces both sides to flags that carry a usable value, then
 * compares what they share. ApplyCharacterStyleAsAutomatic hands its result to
 * wxAutomaticStylesHelper.
 */
#include "richtext/styledefinitions.h"

#include "richtext/autostyles.h"
#include "richtext/sheetlists.h"
#include "richtext/objects/specialobject.h"

#include "values/wbproperty.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <vector>

namespace {

// The definition's description read as an embedded-object description; false when it is no object URL.
bool DefinitionReadProperties(const wxRichTextStyleDefinition* def, wxRichTextSpecialObject& obj)
{
    // The order of the tests matters: a null definition stops before its description is read, and
    // obj reaches ParseURL only for an object URL, so after a plain description obj still holds
    // what the caller put in it. DefinitionSetProperty relies on this.
    return def && IsSpecialObjectURL(def->GetDescription()) && obj.ParseURL(def->GetDescription());
}

template <typename SetValue>
void DefinitionSetProperty(wxRichTextStyleDefinition* def, SetValue set)
{
    if (!def)
        return;
    wxRichTextSpecialObject obj;
    // The type goes in before the description is read, so a definition with an empty or plain
    // description still ends up with an object URL of type "definition". That URL replaces the
    // plain text.
    obj.SetType(wxS("definition"));
    DefinitionReadProperties(def, obj);
    set(obj.GetProperties());
    def->SetDescription(obj.MakeURL());
}

// The first base style (by name, in the same sheet) that passes has; each name is visited once.
template <typename Has>
wxRichTextParagraphStyleDefinition* DefinitionFindInBases(wxRichTextStyleSheet* sheet,
                                                           const wxRichTextStyleDefinition* def, Has has)
{
    // The definition's own name is entered first, so a loop such as A based on B based on A ends
    // when A comes up again. has gets a base's own attributes, not merged ones, which is why the
    // walk goes on up the chain.
    wxArrayString seen;
    seen.Add(def->GetName());
    wxString name = def->GetBaseStyle();
    while (!name.empty() && seen.Index(name) == wxNOT_FOUND)
    {
        wxRichTextParagraphStyleDefinition* base = sheet->FindParagraphStyle(name, true);
        if (!base)
            return nullptr;
        if (has(base->GetStyle()))
            return base;
        seen.Add(name);
        name = base->GetBaseStyle();
    }
    return nullptr;
}

bool DefinitionHasAlignment(const wxRichTextAttr& attr)
{
    return attr.HasAlignment() && attr.GetAlignment() != wxTEXT_ALIGNMENT_DEFAULT;
}

// Presence as the partial equality counts it.
long DefinitionPresentFlags(const wxRichTextAttr& attr)
{
    // Flags are corrected in both directions: a name or colour flag without a usable value is
    // dropped, while a list style name counts even when its flag is clear. A set with the text
    // colour flag but an invalid colour thus takes no part in the colour test.
    long flags = attr.GetFlags();
    if (attr.GetCharacterStyleName().empty())
        flags &= ~wxTEXT_ATTR_CHARACTER_STYLE_NAME;
    if (attr.GetParagraphStyleName().empty())
        flags &= ~wxTEXT_ATTR_PARAGRAPH_STYLE_NAME;
    if (!attr.GetListStyleName().empty())
        flags |= wxTEXT_ATTR_LIST_STYLE_NAME;
    if (!DefinitionHasAlignment(attr))
        flags &= ~wxTEXT_ATTR_ALIGNMENT;
    if (!attr.GetTextColour().IsOk())
        flags &= ~wxTEXT_ATTR_TEXT_COLOUR;
    if (!attr.GetBackgroundColour().IsOk())
        flags &= ~wxTEXT_ATTR_BACKGROUND_COLOUR;
    return flags;
}

// The attributes that must be in a when b has them, without the weak test.
constexpr long kDefinitionRequiredFlags =
    wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_BACKGROUND_COLOUR | wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_POINT_SIZE |
    wxTEXT_ATTR_FONT_WEIGHT | wxTEXT_ATTR_FONT_ITALIC | wxTEXT_ATTR_FONT_UNDERLINE | wxTEXT_ATTR_URL |
    wxTEXT_ATTR_ALIGNMENT | wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_PARA_SPACING_AFTER |
    wxTEXT_ATTR_PARA_SPACING_BEFORE | wxTEXT_ATTR_LINE_SPACING | wxTEXT_ATTR_CHARACTER_STYLE_NAME |
    wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_LIST_STYLE_NAME | wxTEXT_ATTR_BULLET_STYLE |
    wxTEXT_ATTR_BULLET_NUMBER | wxTEXT_ATTR_BULLET_TEXT | wxTEXT_ATTR_BULLET_NAME | wxTEXT_ATTR_TABS |
    wxTEXT_ATTR_EFFECTS | wxTEXT_ATTR_OUTLINE_LEVEL;

// False when both have the attribute and their values differ.
bool DefinitionFieldsAgree(const wxRichTextAttr& a, const wxRichTextAttr& b, long both)
{
    // The caller passes the intersection of two flag sets, so an attribute missing on one side
    // never makes the answer false here. The left indent flag governs the subindent too. Text
    // effects and the outline level are left to AttributesEqualPartial.
    auto in = [both](long flag) { return (both & flag) != 0; };
    return !(in(wxTEXT_ATTR_TEXT_COLOUR) && a.GetTextColour() != b.GetTextColour()) &&
           !(in(wxTEXT_ATTR_BACKGROUND_COLOUR) && a.GetBackgroundColour() != b.GetBackgroundColour()) &&
           !(in(wxTEXT_ATTR_FONT_FACE) && a.GetFontFaceName() != b.GetFontFaceName()) &&
           !(in(wxTEXT_ATTR_FONT_POINT_SIZE) && a.GetFontSize() != b.GetFontSize()) &&
           !(in(wxTEXT_ATTR_FONT_WEIGHT) && a.GetFontWeight() != b.GetFontWeight()) &&
           !(in(wxTEXT_ATTR_FONT_ITALIC) && a.GetFontStyle() != b.GetFontStyle()) &&
           !(in(wxTEXT_ATTR_FONT_UNDERLINE) && a.GetFontUnderlined() != b.GetFontUnderlined()) &&
           !(in(wxTEXT_ATTR_URL) && a.GetURL() != b.GetURL()) &&
           !(in(wxTEXT_ATTR_ALIGNMENT) && a.GetAlignment() != b.GetAlignment()) &&
           !(in(wxTEXT_ATTR_LEFT_INDENT) &&
             (a.GetLeftIndent() != b.GetLeftIndent() || a.GetLeftSubIndent() != b.GetLeftSubIndent())) &&
           !(in(wxTEXT_ATTR_RIGHT_INDENT) && a.GetRightIndent() != b.GetRightIndent()) &&
           !(in(wxTEXT_ATTR_PARA_SPACING_AFTER) && a.GetParagraphSpacingAfter() != b.GetParagraphSpacingAfter()) &&
           !(in(wxTEXT_ATTR_PARA_SPACING_BEFORE) &&
             a.GetParagraphSpacingBefore() != b.GetParagraphSpacingBefore()) &&
           !(in(wxTEXT_ATTR_LINE_SPACING) && a.GetLineSpacing() != b.GetLineSpacing()) &&
           !(in(wxTEXT_ATTR_CHARACTER_STYLE_NAME) && a.GetCharacterStyleName() != b.GetCharacterStyleName()) &&
           !(in(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME) && a.GetParagraphStyleName() != b.GetParagraphStyleName()) &&
           !(in(wxTEXT_ATTR_LIST_STYLE_NAME) && a.GetListStyleName() != b.GetListStyleName()) &&
           !(in(wxTEXT_ATTR_BULLET_STYLE) && a.GetBulletStyle() != b.GetBulletStyle()) &&
           !(in(wxTEXT_ATTR_BULLET_NUMBER) && a.GetBulletNumber() != b.GetBulletNumber()) &&
           !(in(wxTEXT_ATTR_BULLET_TEXT) && a.GetBulletText() != b.GetBulletText() &&
             a.GetBulletFont() != b.GetBulletFont()) &&
           !(in(wxTEXT_ATTR_BULLET_NAME) && a.GetBulletName() != b.GetBulletName()) &&
           !(in(wxTEXT_ATTR_TABS) && a.GetTabs() != b.GetTabs());
}

} // namespace

bool HasDefinitionProperty(const wxRichTextStyleDefinition* def, const wxString& name)
{
    wxRichTextSpecialObject obj;
    return DefinitionReadProperties(def, obj) && obj.HasProperty(name);
}

wxString GetDefinitionPropertyString(const wxRichTextStyleDefinition* def, const wxString& name)
{
    wxRichTextSpecialObject obj;
    return DefinitionReadProperties(def, obj) ? obj.GetPropertyString(name) : wxString();
}

// A null definition or a description that is no object URL gives 0.0, which looks the same as a
// stored 0; ask HasDefinitionProperty first where the difference matters.
double GetDefinitionPropertyDouble(const wxRichTextStyleDefinition* def, const wxString& name)
{
    wxRichTextSpecialObject obj;
    return DefinitionReadProperties(def, obj) ? obj.GetProperties().GetPropertyDouble(name) : 0.0;
}

void SetDefinitionPropertyString(wxRichTextStyleDefinition* def, const wxString& name, const wxString& value)
{
    DefinitionSetProperty(def, [&](wbProperties& properties) { properties.SetPropertyString(name, value); });
}

void SetDefinitionPropertyDouble(wxRichTextStyleDefinition* def, const wxString& name, double value)
{
    DefinitionSetProperty(def, [&](wbProperties& properties) { properties.SetPropertyDouble(name, value); });
}

wxString GetDescriptionBeforeBar(const wxRichTextStyleDefinition* def)
{
    if (!def)
        return wxString();
    const wxString& description = def->GetDescription();
    return description.Find('|') == wxNOT_FOUND ? description : description.BeforeLast('|');
}

wxString GetDescriptionAfterBar(const wxRichTextStyleDefinition* def)
{
    if (!def || def->GetDescription().Find('|') == wxNOT_FOUND)
        return wxString();
    return def->GetDescription().AfterFirst('|');
}

wxString MostCommonFontFace(const wxRichTextStyleSheet* sheet)
{
    if (!sheet)
        return wxString();
    wxArrayString faces;
    std::vector<int> counts;
    wxForEachStyleDefinition<wxRichTextParagraphStyleDefinition>(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, [&](
                                                                      wxRichTextParagraphStyleDefinition* def) {
        const wxRichTextAttr& style = def->GetStyle();
        if (!style.HasFontFaceName())
            return true;
        const int index = faces.Index(style.GetFontFaceName(), true);
        if (index == wxNOT_FOUND)
        {
            faces.Add(style.GetFontFaceName());
            counts.push_back(1);
        }
        else
            ++counts[static_cast<size_t>(index)];
        return true;
    });
    // Only a strictly larger count replaces the best, which keeps the first met on a tie: faces
    // met as X, Y, Y, X give counts 2 and 2, and X stays. Without faces the test below keeps best
    // from being used as an index.
    size_t best = 0;
    for (size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    if (!faces.empty())
        return faces[best];
    const wxRichTextParagraphStyleDefinition* normal = sheet->FindParagraphStyle(wxS("Normal"), false);
    return normal && normal->GetStyle().HasFontFaceName() ? normal->GetStyle().GetFontFaceName() : wxString();
}

bool EnsureFontFaceAndSize(wxRichTextStyleSheet* sheet, const wxString& faceName, int pointSize)
{
    if (!sheet)
        return true;
    wxString face = faceName.empty() ? MostCommonFontFace(sheet) : faceName;
    if (face.empty())
        face = wxS("Times New Roman");
    const int size = pointSize < 1 ? 12 : pointSize;
    wxForEachStyleDefinition<wxRichTextParagraphStyleDefinition>(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, [&](
                                                                      wxRichTextParagraphStyleDefinition* def) {
        // The merged copy is taken when a style is visited, so the order of the visit shows in the
        // result: once a base has been given the face, a style based on it and visited later
        // inherits it and gets none of its own.
        const wxRichTextAttr merged = def->GetBaseStyle().empty() ? def->GetStyle() : def->GetStyleMergedWithBase(sheet);
        if (!merged.HasFontFaceName())
            def->GetStyle().SetFontFaceName(face);
        if (!merged.HasFontPointSize())
            def->GetStyle().SetFontPointSize(size);
        return true;
    });
    return true;
}

void CompleteParagraphSpacingFromBase(wxRichTextStyleSheet* sheet)
{
    if (!sheet)
        return;
    wxForEachStyleDefinition<wxRichTextParagraphStyleDefinition>(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, [&](
                                                                      wxRichTextParagraphStyleDefinition* def) {
        wxRichTextAttr& style = def->GetStyle();
        // Equal answers mean both spacings are set or neither is, and both cases are left alone.
        // What remains sets exactly one: with 10 after and nothing before, a base that has 5
        // before gives this style 5 before.
        if (def->GetBaseStyle().empty() || style.HasParagraphSpacingAfter() == style.HasParagraphSpacingBefore())
            return true;
        if (!style.HasParagraphSpacingAfter())
        {
            if (auto* base = DefinitionFindInBases(sheet, def, [](const wxRichTextAttr& a) {
                    return a.HasParagraphSpacingAfter();
                }))
                style.SetParagraphSpacingAfter(base->GetStyle().GetParagraphSpacingAfter());
        }
        else if (auto* base = DefinitionFindInBases(sheet, def, [](const wxRichTextAttr& a) {
                     return a.HasParagraphSpacingBefore();
                 }))
            style.SetParagraphSpacingBefore(base->GetStyle().GetParagraphSpacingBefore());
        return true;
    });
}

bool AttributesEqualPartial(const wxRichTextAttr& a, const wxRichTextAttr& b, bool weakTest)
{
    const long aHas = DefinitionPresentFlags(a);
    const long bHas = DefinitionPresentFlags(b);
    // In the strict test b may not ask for something a lacks: if b sets a font weight and a does
    // not, the answer is false, while the weak test passes over it.
    if (!weakTest && (bHas & ~aHas & kDefinitionRequiredFlags))
        return false;
    if (!DefinitionFieldsAgree(a, b, aHas & bHas))
        return false;
    if (a.HasPageBreak() != b.HasPageBreak())
        return false;
    if (a.HasTextEffects() && b.HasTextEffects())
    {
        if (!weakTest && (b.GetTextEffectFlags() & ~a.GetTextEffectFlags()))
            return false;
        // An effect's flag says whether the set decides it, and the effect bit says whether it is
        // on. If a decides capitals and shadow and b only capitals, the capitals bits must match
        // and shadow is ignored.
        const int common = a.GetTextEffectFlags() & b.GetTextEffectFlags();
        if ((a.GetTextEffects() & common) != (b.GetTextEffects() & common))
            return false;
    }
    return !(a.HasOutlineLevel() && b.HasOutlineLevel() && a.GetOutlineLevel() != b.GetOutlineLevel());
}

bool ListStyleLevelsEqual(const wxRichTextListStyleDefinition* a, const wxRichTextListStyleDefinition* b)
{
    if (!a || !b)
        return a == b;
    // A list definition has ten levels, numbered 0 to 9; beyond these GetLevelAttributes has no
    // attributes to point to.
    for (int level = 0; level < 10; ++level)
        if (!(*a->GetLevelAttributes(level) == *b->GetLevelAttributes(level)))
            return false;
    return true;
}

bool ApplyCharacterStyleAsAutomatic(wxRichTextObject* container, wxRichTextStyleSheet* sheet, wxRichTextAttr& attr,
                                    const wxString& characterStyleName)
{
    if (!sheet)
        return false;
    // Must be read before the style is applied, since Apply sets flags in attr. It decides whether
    // the result is the plain named style or a mixture that needs an automatic style.
    const bool wasEmpty = attr.GetFlags() == 0;
    wxRichTextCharacterStyleDefinition* style =
        characterStyleName.empty() ? nullptr : sheet->FindCharacterStyle(characterStyleName, true);
    if (style)
    {
        wxRichTextAttr merged = style->GetStyleMergedWithBase(sheet);
        // Clearing the size flags in the merged copy makes Apply leave attr's size as it is: attr
        // at 14 points and a style at 10 give 14.
        if (attr.HasFontPointSize())
            merged.SetFlags(merged.GetFlags() & ~wxTEXT_ATTR_FONT_SIZE);
        attr.Apply(merged);
    }
    if (wasEmpty || attr.GetFlags() == 0)
        return true;
    wxAutomaticStylesHelper helper(container);
    bool created = false;
    if (wxRichTextCharacterStyleDefinition* automatic =
            helper.FindOrAddAutomaticCharacterStyle(sheet, attr, characterStyleName, created))
    {
        // attr is replaced as a whole by what the automatic style resolves to, so it matches the
        // sheet. Without a definition from the helper, attr keeps the combined values and the call
        // still returns true.
        attr = automatic->GetStyleMergedWithBase(sheet);
        if (created)
            helper.NotifyStyleSheetChanged(sheet);
    }
    return true;
}

void NotifyStyleSheetReplaced(wxRichTextCtrl* ctrl)
{
    if (!ctrl)
        return;
    wxRichTextEvent event(wxEVT_RICHTEXT_STYLESHEET_REPLACED, ctrl->GetId());
    event.SetEventObject(ctrl);
    // The event carries the buffer's present sheet as both old and new, so a new sheet must be in
    // the buffer before the call, and a handler cannot learn the former one from the event.
    event.SetOldStyleSheet(ctrl->GetBuffer().GetStyleSheet());
    event.SetNewStyleSheet(ctrl->GetBuffer().GetStyleSheet());
    ctrl->GetBuffer().SendEvent(event, true);
}
