// Formatting commands on a control: the selection or the caret's paragraph, and the typing style.
#include "richtext/autostyles.h"
#include "richtext/faststylesheet.h"
#include "richtext/formattingwalk.h"
#include "richtext/objects/specialobject.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

constexpr long kTypingCharacterMask = wxRICHTEXT_FORMATTING_CHARACTER_MASK;

// Leaving out the style name makes the coverage checks compare formatting only, not which named
// style it comes from.
long TypingCharacterFlagsWithoutName(const wxRichTextAttr& attr)
{
    return attr.GetFlags() & kTypingCharacterMask & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME;
}

// Effects switched off by the request: the effects attribute with effect flags but no effect on.
bool TypingSwitchesEffectsOff(const wxRichTextAttr& attr)
{
    return attr.HasTextEffects() && attr.GetTextEffectFlags() != 0 && attr.GetTextEffects() == 0;
}

// Clears the values together with the flags that declare them. The attribute bit is cleared last
// because SetTextEffects sets it again.
void TypingRemoveEffects(wxRichTextAttr& attr, int effects)
{
    attr.SetTextEffects(attr.GetTextEffects() & ~effects);
    attr.SetTextEffectFlags(attr.GetTextEffectFlags() & ~effects);
    if (attr.GetTextEffectFlags() == 0)
        attr.SetFlags(attr.GetFlags() & ~wxTEXT_ATTR_EFFECTS);
}

// Setting an empty URL would still mark the attribute as present, so an empty link leaves attr
// alone.
void TypingAddLink(wxRichTextAttr& attr, const wxString& link)
{
    if (!link.empty())
        attr.SetURL(link);
}

} // namespace

bool wxAutomaticStylesHelper::ApplyStyle(const wxRichTextAttr& attr, int flags)
{
    if (!m_buffer || !m_buffer->GetRichTextCtrl())
        return false;
    // Kept in the member because the range and typing-style methods below read the control from
    // there.
    if (!m_ctrl)
        m_ctrl = m_buffer->GetRichTextCtrl();
    // With no selection there is no text to change, so a characters-only request becomes the style
    // of the next typed text.
    if ((flags & wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY) && !m_ctrl->HasSelection())
    {
        SetDefaultCharacterStyle(attr);
        return true;
    }
    return SetStyle(GetSelectionOrParagraphRange(), attr, flags);
}

wxRichTextRange wxAutomaticStylesHelper::GetSelectionOrParagraphRange()
{
    if (m_ctrl && m_ctrl->HasSelection())
        return m_ctrl->GetSelectionRange();
    auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(GetContainer());
    const long caret = m_ctrl ? m_ctrl->GetCaretPosition() : -1;
    // The caret position names the character before the caret, so caret + 1 is the one after it.
    wxRichTextParagraph* para = box ? box->GetParagraphAtPosition(caret + 1) : nullptr;
    if (!para)
        return wxRichTextRange(0, 0);
    // The control's selection ranges end one past the last character, and this matches them: a
    // paragraph at 10 to 20 gives (10, 21).
    return wxRichTextRange(para->GetRange().GetStart(), para->GetRange().GetEnd() + 1);
}

// Works out the style for text typed at the caret. It gathers the formatting in force there, takes
// away or adds what the request changes, and expresses the result as a base character style, an
// automatic style on top of it, or no style at all. A selection makes it answer false.
bool wxAutomaticStylesHelper::SetDefaultCharacterStyle(const wxRichTextAttr& attr)
{
    if (!m_ctrl || m_ctrl->HasSelection())
        return false;
    wxRichTextAttr requested = attr;
    wxRichTextAttr typing = m_ctrl->GetDefaultStyleEx();
    const long position = m_ctrl->GetAdjustedCaretPosition(m_ctrl->GetCaretPosition());
    wxRichTextAttr here;
    here.SetFlags(kTypingCharacterMask);
    if (!m_ctrl->GetStyle(position, here))
        return false;

    wxRichTextAttr effective;
    effective.SetFlags(kTypingCharacterMask);
    // If the run's own formatting plus the current typing style already gives the request, nothing
    // needs to change.
    if (m_ctrl->GetUncombinedStyle(position, effective))
    {
        effective.Apply(typing);
        if (AttributesCoveredBy(effective, requested, TypingCharacterFlagsWithoutName(requested)))
            return true;
    }

    // What the paragraph already gives, and effects switched off, are not kept in the typing style.
    wxRichTextAttr dropped;
    int droppedEffects = 0;
    wxRichTextAttr paraOwn;
    // The paragraph flags make the query below answer for the paragraph, while the character mask
    // above asked about the run.
    paraOwn.SetFlags(wxRICHTEXT_FORMATTING_PARAGRAPH_MASK);
    if (m_ctrl->GetUncombinedStyle(position, paraOwn))
    {
        if (AttributesCoveredBy(paraOwn, requested, TypingCharacterFlagsWithoutName(requested)))
            dropped = requested;
        if (TypingSwitchesEffectsOff(requested))
        {
            droppedEffects = requested.GetTextEffectFlags();
            requested.SetTextEffects(0);
            requested.SetTextEffectFlags(0);
            // The whole effects attribute is dropped only when the typing style declares no effect
            // besides those switched off.
            if (!(typing.GetTextEffectFlags() & ~droppedEffects))
                dropped.SetFlags(dropped.GetFlags() | wxTEXT_ATTR_EFFECTS);
        }
        if (dropped.GetFlags() != 0 || droppedEffects != 0)
        {
            RemoveAttributes(typing, dropped);
            requested = wxRichTextAttr();
        }
    }

    wxRichTextAttr next;
    // Passing here leaves out typing attributes that the text at the caret already has.
    next.Apply(typing, &here);
    next.Apply(requested);
    // The link is set aside because it is cut from start below; it goes back onto the finished
    // typing style and never enters an automatic style.
    const wxString link = IsSpecialObjectURL(here.GetURL()) ? wxString() : here.GetURL();
    here.SetFlags(here.GetFlags() & ~dropped.GetFlags());
    if (droppedEffects)
        TypingRemoveEffects(here, droppedEffects);

    wxRichTextStyleSheet* sheet = GetStyleSheet();
    wxRichTextAttr start = here;
    start.Apply(next);
    wxString baseName;
    if (here.HasCharacterStyleName() && !here.GetCharacterStyleName().empty())
    {
        auto* current = dynamic_cast<wxRichTextCharacterStyleDefinition*>(
            FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, here.GetCharacterStyleName()));
        // An automatic style is not used as a base itself. Its own base takes that place, and
        // start keeps the full formatting at the caret so that nothing from the automatic style is
        // lost.
        if (current && IsAutomaticStyleName(current->GetName()))
            baseName = current->GetBaseStyle();
        else if (current)
        {
            // A named style supplies the formatting at the caret itself, so only the changes on
            // top of it are needed.
            start = next;
            baseName = current->GetName();
        }
    }
    start.SetURL(wxEmptyString);
    // SetURL marks the attribute as present even for an empty string, so the flag has to be
    // cleared after it.
    start.SetFlags(start.GetFlags() & ~wxTEXT_ATTR_URL);

    wxRichTextAttr newTyping;
    auto* baseDef = baseName.empty() ? nullptr
                                     : dynamic_cast<wxRichTextCharacterStyleDefinition*>(FindStyleOfKindInChain(
                                           sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, baseName));
    wxRichTextAttr baseMerged = baseDef ? baseDef->GetStyleMergedWithBase(sheet) : wxRichTextAttr();
    wxRichTextAttr difference;
    // Keeps just what the base does not already give.
    if (baseDef)
        difference.Apply(start, &baseMerged);
    if ((start.GetFlags() & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME) == 0)
        TypingAddLink(newTyping, link);
    else if (baseDef && AttributesCoveredBy(baseMerged, difference, TypingCharacterFlagsWithoutName(difference)))
    {
        // The base alone is enough, so it is used by name and no automatic style is added.
        newTyping = baseMerged;
        newTyping.SetCharacterStyleName(baseName);
        TypingAddLink(newTyping, link);
    }
    else
    {
        bool created = false;
        wxRichTextCharacterStyleDefinition* def =
            FindOrAddAutomaticCharacterStyle(baseDef ? difference : start, baseName, created);
        if (def)
            newTyping = def->GetStyleMergedWithBase(sheet);
        TypingAddLink(newTyping, link);
        // Only a newly added style changes the sheet; a reused one needs no notice.
        if (created)
            NotifyStyleSheetChanged(sheet);
    }
    m_ctrl->SetDefaultStyle(newTyping);
    // Ties the typing style to this caret position, so the control shows it until the caret moves.
    m_ctrl->SetCaretPositionForDefaultStyle(m_ctrl->GetCaretPosition());
    return true;
}
