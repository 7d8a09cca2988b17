// Formatting and list commands of the editor pane: toggles, effects, alignment, spacing, indents, lists,
// the font, formatting and colour dialogs, page breaks and the font and size boxes. Everything applies
// through ApplyStyleToSelection/ApplyStyleToRange, which turn direct formatting into automatic styles.
#include "richtext/editor/richtexteditorcontainer.h"

#include "dialogs/numberprompt.h"
#include "foundation/kindcast.h"

#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtextfontsizebox.h"
#include "richtext/editor/richtextformatdialogs.h"

#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/spinctrl.h>

namespace
{
// The optimise flag asks the control to apply a style only where it differs from what the text
// already has, so repeating a command does not pile up changes. ApplyStyleToSelection uses this
// pair; ApplyStyleToRange asks for undo alone.
constexpr int richTextCommandsUndoOptimize = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE;

// Attributes that start again from the named style rather than adding to what the text has.
bool RichTextCommandsNeedsReset(const wxRichTextAttr& attr)
{
    // A paragraph or character style counts only with a non-empty name, while the list-style
    // attribute counts by its mere presence, even with an empty name. Plain attributes such as
    // bold or an indent answer false and are added to the existing formatting.
    return (attr.HasParagraphStyleName() && !attr.GetParagraphStyleName().empty()) || attr.HasListStyleName() ||
           !attr.GetListStyleName().empty() ||
           (attr.HasCharacterStyleName() && !attr.GetCharacterStyleName().empty());
}

// The flags of one formatting step: paragraphs only when asked or when any paragraph attribute is set.
int RichTextCommandsModeFlags(const wxRichTextAttr& attr, bool remove, bool paragraphs)
{
    // Bold sets only character bits and goes to the characters; an alignment sets a paragraph bit
    // and goes to the paragraphs. A set that mixes both kinds goes to the paragraphs, so callers
    // mask the set to one kind when that matters.
    int flags = (paragraphs || (attr.GetFlags() & wxTEXT_ATTR_PARAGRAPH)) ? wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY
                                                                          : wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY;
    if (remove)
        flags |= wxRICHTEXT_SETSTYLE_REMOVE;
    return flags;
}

// The numbering operations take a range whose end is the last position, not one past it.
wxRichTextRange RichTextCommandsInclusiveRange(const wxRichTextRange& range)
{
    // The range 5 to 9 becomes 5 to 8. An empty range such as 5 to 5 is kept as it is, because
    // taking one off would put its end before its start.
    return range.GetEnd() > range.GetStart() ? wxRichTextRange(range.GetStart(), range.GetEnd() - 1) : range;
}

// A cleared list leaves the list-style attribute behind with an empty name; such a paragraph is in no list.
bool RichTextCommandsIsListParagraph(const wxRichTextAttr& attr)
{
    return !attr.GetListStyleName().empty();
}

// The text colour dialog's data lives for the run of the program, so the custom colours stay.
wxColourData& RichTextCommandsColourData()
{
    // OnTextColour holds a reference to this object and assigns the dialog's data back to it,
    // which is how colours the user mixes survive until the next call.
    static wxColourData data;
    static bool customColoursSet = false;
    if (!customColoursSet)
    {
        // The 16 custom slots start as a grey ramp in steps of 16, from 0 for the first to 240 for
        // the last. The flag keeps this to the first call; filling them again would wipe the
        // user's own colours.
        for (int i = 0; i < 16; ++i)
            data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i, 255));
        customColoursSet = true;
    }
    return data;
}

// Asks for the first number of a list; -1 on cancel or a number outside 1 to 100000.
long RichTextCommandsAskStartNumber(wxWindow* parent)
{
    return qmAskNumber(parent, _("Enter the number of the first item."), _("Start number:"), _("Renumber List"), 1,
                       1, 100000);
}

// Maps a command id to its effect bit. The default branch answers strikethrough for whatever id is
// not listed, so a new effect command needs its own case here before it is routed to OnTextEffect.
int RichTextCommandsEffectFor(int id)
{
    switch (id)
    {
    case wxID_RICHTEXT_SUPERSCRIPT: return wxTEXT_ATTR_EFFECT_SUPERSCRIPT;
    case wxID_RICHTEXT_SUBSCRIPT: return wxTEXT_ATTR_EFFECT_SUBSCRIPT;
    case wxID_RICHTEXT_CAPITALS: return wxTEXT_ATTR_EFFECT_CAPITALS;
    case wxID_RICHTEXT_SMALL_CAPITALS: return wxTEXT_ATTR_EFFECT_SMALL_CAPITALS;
    default: return wxTEXT_ATTR_EFFECT_STRIKETHROUGH;
    }
}

// Two masks work together: the effect flags say which bits the attribute speaks about, and the
// effects give their values. With on false the bit is named but zero, which states "off"
// explicitly instead of saying nothing about the effect.
wxRichTextAttr RichTextCommandsEffectAttr(int effect, bool on)
{
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_EFFECTS);
    attr.SetTextEffects(on ? effect : 0);
    attr.SetTextEffectFlags(effect);
    return attr;
}

// The left indent at the insertion point; a paragraph that names a style of the sheet takes the style's.
int RichTextCommandsIndentAtCaret(wxRichTextCtrl* ctrl)
{
    // Only the caret's paragraph is read, even when several are selected. The indent commands add
    // to this one number and apply the sum to the whole selection, so paragraphs with different
    // indents end up with the same one. A style name that the sheet does not know falls back to
    // the paragraph's own indent.
    wxRichTextAttr style;
    ctrl->GetStyle(ctrl->GetInsertionPoint(), style);
    wxRichTextStyleSheet* sheet = ctrl->GetBuffer().GetStyleSheet();
    if (sheet && !style.GetParagraphStyleName().empty())
        if (wxRichTextParagraphStyleDefinition* def = sheet->FindParagraphStyle(style.GetParagraphStyleName()))
            return def->GetStyleMergedWithBase(sheet).GetLeftIndent();
    return style.GetLeftIndent();
}

} // namespace

// The common way for direct formatting to reach the selection. With automatic styles on, the
// helper does the work with mode flags chosen from the attribute; otherwise the plain control does
// it, and the paragraphs argument has no effect. Answers false when editing is not allowed.
bool wxRichTextEditorContainerWindow::ApplyStyleToSelection(const wxRichTextAttr& attr, bool remove, bool paragraphs)
{
    if (!CanEdit())
        return false;
    ForgetSelectionAttributes();
    wxRichTextCtrlEx* ctrl = m_richTextCtrl;
    if (m_useAutomaticStyles)
    {
        int flags = richTextCommandsUndoOptimize | RichTextCommandsModeFlags(attr, remove, paragraphs);
        // An attribute set with no flags at all is treated as a request to reset, not as nothing
        // to do. Callers that mean "no change" must therefore test the flags first, as OnFont
        // does.
        if (RichTextCommandsNeedsReset(attr) || attr.GetFlags() == 0)
            flags |= wxRICHTEXT_SETSTYLE_RESET;
        return wxAutomaticStylesHelper(ctrl).ApplyStyle(attr, flags);
    }
    const long point = ctrl->GetInsertionPoint();
    // Without a selection the range is empty and sits at the insertion point.
    const wxRichTextRange range = ctrl->HasSelection() ? ctrl->GetSelectionRange() : wxRichTextRange(point, point);
    // The qualified call goes straight to the base class and past the override in
    // wxRichTextCtrlEx, so the formatting stays direct when automatic styles are switched off. A
    // plain virtual call would end up in that override.
    return ctrl->wxRichTextCtrl::SetStyleEx(range, attr,
                                           richTextCommandsUndoOptimize |
                                               (remove ? wxRICHTEXT_SETSTYLE_REMOVE : 0));
}

// Does for an explicit range what ApplyStyleToSelection does for the selection, with two
// differences: the optimise flag is not passed, and a set without flags does not turn into a
// reset.
bool wxRichTextEditorContainerWindow::ApplyStyleToRange(const wxRichTextRange& range, const wxRichTextAttr& attr,
                                                        bool remove, bool paragraphs)
{
    if (!CanEdit())
        return false;
    ForgetSelectionAttributes();
    wxRichTextCtrlEx* ctrl = m_richTextCtrl;
    if (m_useAutomaticStyles)
    {
        int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO | RichTextCommandsModeFlags(attr, remove, paragraphs);
        if (RichTextCommandsNeedsReset(attr))
            flags |= wxRICHTEXT_SETSTYLE_RESET;
        return wxAutomaticStylesHelper(ctrl).SetStyle(range, attr, flags);
    }
    return ctrl->wxRichTextCtrl::SetStyleEx(range, attr,
                                           wxRICHTEXT_SETSTYLE_WITH_UNDO | (remove ? wxRICHTEXT_SETSTYLE_REMOVE : 0));
}

// Changes the style of the text typed next, not of text already there, so it serves the commands
// when nothing is selected. It checks only that there is a control; the callers here have tested
// CanEdit already.
bool wxRichTextEditorContainerWindow::SetAndShowDefaultStyle(const wxRichTextAttr& attr)
{
    if (!m_richTextCtrl)
        return false;
    ForgetSelectionAttributes();
    if (m_useAutomaticStyles)
        return wxAutomaticStylesHelper(m_richTextCtrl).SetDefaultCharacterStyle(attr);
    m_richTextCtrl->SetDefaultStyle(attr);
    // Recording the caret position marks the default style as the one in force at the caret.
    // Without it the control's queries, such as IsSelectionBold, would look only at the
    // neighbouring text, and a second press of Bold would not find it switched on.
    m_richTextCtrl->SetCaretPositionForDefaultStyle(m_richTextCtrl->GetCaretPosition());
    return true;
}

wxRichTextRange wxRichTextEditorContainerWindow::GetSelectionOrParagraphRange()
{
    if (!m_richTextCtrl)
        return wxRichTextRange(0, 0);
    return wxAutomaticStylesHelper(m_richTextCtrl).GetSelectionOrParagraphRange();
}

// True only when at least one paragraph is touched and each touched one is in a list; a single
// paragraph outside a list makes it false. The indent commands use this to choose between changing
// the list level and changing the indent.
bool wxRichTextEditorContainerWindow::IsSelectionInList()
{
    if (!m_richTextCtrl)
        return false;
    // Paragraph ranges end on their last position, so the end must be inclusive here. If a
    // paragraph covers 0 to 9 and is selected as 0 to 10, an end of 10 would also touch the next
    // paragraph, which starts at 10; an end of 9 leaves it out.
    const wxRichTextRange range = RichTextCommandsInclusiveRange(GetSelectionOrParagraphRange());
    bool any = false;
    // The focus object is the container being edited, for instance a text box or a table cell, so
    // the paragraphs looked at are those of that container and not of the whole buffer.
    for (wxRichTextObject* child : m_richTextCtrl->GetFocusObject()->GetChildren())
    {
        auto* para = qmDynamicCast<wxRichTextParagraph>(child);
        if (!para || para->GetRange().IsOutside(range))
            continue;
        if (!RichTextCommandsIsListParagraph(para->GetAttributes()))
            return false;
        any = true;
    }
    return any;
}

bool wxRichTextEditorContainerWindow::IsSelectionBulletList()
{
    if (!m_richTextCtrl)
        return false;
    wxRichTextAttr attr;
    CollectParagraphStyle(*m_richTextCtrl->GetFocusObject(),
                          RichTextCommandsInclusiveRange(GetSelectionOrParagraphRange()), attr);
    // The collected set keeps a bullet style only if the touched paragraphs agree on it. A
    // selection that mixes symbol bullets with numbers, or with plain paragraphs, therefore has no
    // bullet style here and answers false.
    return attr.HasBulletStyle() &&
           (attr.GetBulletStyle() & (wxTEXT_ATTR_BULLET_STYLE_SYMBOL | wxTEXT_ATTR_BULLET_STYLE_BITMAP |
                                     wxTEXT_ATTR_BULLET_STYLE_STANDARD)) != 0;
}

// The counterpart of IsSelectionBulletList for number and letter formats. It tests the look of the
// bullet and not the name of the list style, so a list made with another style still counts as
// numbered.
bool wxRichTextEditorContainerWindow::IsSelectionNumberedList()
{
    if (!m_richTextCtrl)
        return false;
    wxRichTextAttr attr;
    CollectParagraphStyle(*m_richTextCtrl->GetFocusObject(),
                          RichTextCommandsInclusiveRange(GetSelectionOrParagraphRange()), attr);
    return attr.HasBulletStyle() &&
           (attr.GetBulletStyle() & (wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER |
                                     wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER |
                                     wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER)) != 0;
}

// Merges the character formatting of the runs in the range into attr, leaving what they have in
// common. Only the runs' own attributes are read, not what the paragraph or its style adds. The
// range must have an inclusive end, and attr should start empty.
bool wxRichTextEditorContainerWindow::CollectCharacterStyle(wxRichTextParagraphLayoutBox& buffer,
                                                            const wxRichTextRange& range, wxRichTextAttr& attr)
{
    // These two remember, across all runs, which attributes differed or were missing somewhere.
    // They must outlive the loops: with runs that are bold, normal and bold, the weight is dropped
    // at the second run, and a fresh pair would let the third bring it back.
    wxRichTextAttr clashing;
    wxRichTextAttr absent;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* para = qmDynamicCast<wxRichTextParagraph>(child);
        if (!para || para->GetRange().IsOutside(range))
            continue;
        for (wxRichTextObject* run : para->GetChildren())
        {
            if (run->GetRange().IsOutside(range))
                continue;
            wxRichTextAttr runAttr(run->GetAttributes());
            // Paragraph bits are masked off in a copy, so the run itself stays unchanged and the
            // result speaks of characters only.
            runAttr.SetFlags(runAttr.GetFlags() & wxTEXT_ATTR_CHARACTER);
            buffer.CollectStyle(attr, runAttr, clashing, absent);
        }
    }
    return true;
}

// Works like CollectCharacterStyle one level up: it merges the paragraphs' own attributes, masked
// to the paragraph bits, and drops whatever they do not share.
bool wxRichTextEditorContainerWindow::CollectParagraphStyle(wxRichTextParagraphLayoutBox& buffer,
                                                            const wxRichTextRange& range, wxRichTextAttr& attr)
{
    wxRichTextAttr clashing;
    wxRichTextAttr absent;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* para = qmDynamicCast<wxRichTextParagraph>(child);
        if (!para || para->GetRange().IsOutside(range))
            continue;
        wxRichTextAttr paraAttr(para->GetAttributes());
        paraAttr.SetFlags(paraAttr.GetFlags() & wxTEXT_ATTR_PARAGRAPH);
        buffer.CollectStyle(attr, paraAttr, clashing, absent);
    }
    return true;
}

// Sends the change to the selected text, or to the typing style when nothing is selected. The off
// set states the normal value rather than removing the attribute, so it also overrides a bold or
// italic that a style brings in. Callers must have tested CanEdit, since the control is used
// unchecked.
void wxRichTextEditorContainerWindow::ToggleCharacterAttribute(bool isOn, const wxRichTextAttr& on,
                                                               const wxRichTextAttr& off)
{
    const wxRichTextAttr& attr = isOn ? off : on;
    if (m_richTextCtrl->HasSelection())
        ApplyStyleToSelection(attr, false, false);
    else
        SetAndShowDefaultStyle(attr);
}

void wxRichTextEditorContainerWindow::OnBold(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    wxRichTextAttr on, off;
    on.SetFontWeight(wxFONTWEIGHT_BOLD);
    off.SetFontWeight(wxFONTWEIGHT_NORMAL);
    ToggleCharacterAttribute(m_richTextCtrl->IsSelectionBold(), on, off);
}

void wxRichTextEditorContainerWindow::OnItalic(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    wxRichTextAttr on, off;
    on.SetFontStyle(wxFONTSTYLE_ITALIC);
    off.SetFontStyle(wxFONTSTYLE_NORMAL);
    ToggleCharacterAttribute(m_richTextCtrl->IsSelectionItalics(), on, off);
}

void wxRichTextEditorContainerWindow::OnUnderline(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    wxRichTextAttr on, off;
    on.SetFontUnderlined(true);
    off.SetFontUnderlined(false);
    ToggleCharacterAttribute(m_richTextCtrl->IsSelectionUnderlined(), on, off);
}

// Effects share one attribute, so unlike bold or italic they cannot simply be replaced by an on or
// off value: setting one must neither drop the others nor leave superscript and subscript on
// together.
void wxRichTextEditorContainerWindow::OnTextEffect(wxCommandEvent& event)
{
    if (!CanEdit())
        return;
    const int effect = RichTextCommandsEffectFor(event.GetId());
    const wxRichTextAttr attr = RichTextCommandsEffectAttr(effect, true);
    const bool selection = m_richTextCtrl->HasSelection();
    if (m_richTextCtrl->IsSelectionTextEffect(effect))
    {
        // Selected text has the bit taken off by a removal that names it. The typing style has no
        // such removal, so there the bit is stated as off.
        if (selection)
            ApplyStyleToSelection(attr, true, false);
        else
            SetAndShowDefaultStyle(RichTextCommandsEffectAttr(effect, false));
        return;
    }
    if (!selection)
    {
        SetAndShowDefaultStyle(attr);
        return;
    }
    // Superscript and subscript exclude each other.
    if (effect == wxTEXT_ATTR_EFFECT_SUPERSCRIPT)
        ApplyStyleToSelection(RichTextCommandsEffectAttr(wxTEXT_ATTR_EFFECT_SUBSCRIPT, true), true, false);
    else if (effect == wxTEXT_ATTR_EFFECT_SUBSCRIPT)
        ApplyStyleToSelection(RichTextCommandsEffectAttr(wxTEXT_ATTR_EFFECT_SUPERSCRIPT, true), true, false);
    // The effects the whole selection already has stay on: the automatic style replaces the effect set.
    wxRichTextAttr current;
    // The style must be read after the opposite script has been removed, or that script would be
    // carried back in. For text that is struck through and subscript, pressing superscript first
    // removes the subscript, finds strikethrough left, and then applies superscript and
    // strikethrough together.
    m_richTextCtrl->GetStyleForRange(m_richTextCtrl->GetSelectionRange(), current);
    const int kept = current.HasTextEffects() ? (current.GetTextEffects() & current.GetTextEffectFlags()) : 0;
    ApplyStyleToSelection(RichTextCommandsEffectAttr(effect | kept, true), false, false);
}

void wxRichTextEditorContainerWindow::OnAlignment(wxCommandEvent& event)
{
    if (!CanEdit())
        return;
    wxRichTextAttr attr;
    // The arithmetic needs the alignment ids to be consecutive and in the order of
    // wxTextAttrAlignment, where left is 1: the left id gives 0 + 1 = 1, and the id after it gives
    // 2, centre. Reordering the ids would silently swap the commands.
    attr.SetAlignment(wxTextAttrAlignment(event.GetId() - wxID_RICHTEXT_ALIGN_LEFT + 1));
    ApplyStyleToSelection(attr, false, false);
}

void wxRichTextEditorContainerWindow::OnLineSpacing(wxCommandEvent& event)
{
    if (!CanEdit())
        return;
    // Line spacing is counted in tenths of a line, so 10 is single, 15 is one and a half and 20 is
    // double. An id that is neither of the first two gets double spacing.
    wxRichTextAttr attr;
    if (event.GetId() == wxID_RICHTEXT_LINE_SPACING_SINGLE)
        attr.SetLineSpacing(10);
    else if (event.GetId() == wxID_RICHTEXT_LINE_SPACING_HALF)
        attr.SetLineSpacing(15);
    else
        attr.SetLineSpacing(20);
    ApplyStyleToSelection(attr, false, false);
}

// Moves the selected list items by one level and then renumbers. A positive promoteBy moves an
// item outwards and a negative one moves it deeper, which is why OnIndentMore and OnDemoteList
// pass -1. Callers test CanEdit first.
void wxRichTextEditorContainerWindow::PromoteSelectionList(int promoteBy)
{
    const wxRichTextRange range = RichTextCommandsInclusiveRange(GetSelectionOrParagraphRange());
    ForgetSelectionAttributes();
    wxAutomaticStylesHelper helper(m_richTextCtrl);
    // The cast gives the null its type, a list definition, so that it cannot be taken for a list
    // style name. No list style is imposed by this call.
    helper.PromoteList(promoteBy, range, static_cast<wxRichTextListStyleDefinition*>(nullptr),
                       wxRICHTEXT_SETSTYLE_WITH_UNDO);
    bool hasNumber = false;
    // A level change upsets the numbers of items outside the selection too, so the list around the
    // first selected position is looked up and numbered again from 1. This is skipped when the
    // list has no numbers or no list was found.
    const wxRichTextRange run = helper.GetListRange(range.GetStart(), hasNumber);
    if (hasNumber && run.GetStart() != -1)
        helper.NumberList(run, static_cast<wxRichTextListStyleDefinition*>(nullptr),
                          wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1);
}

void wxRichTextEditorContainerWindow::OnIndentMore(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    if (IsSelectionInList())
    {
        PromoteSelectionList(-1);
        return;
    }
    const int indent = RichTextCommandsIndentAtCaret(m_richTextCtrl);
    wxRichTextAttr attr;
    // Indents are in tenths of a millimetre, so a step is one centimetre: 50 becomes 150. The
    // second argument sets the sub-indent to 0, which also takes away a hanging indent.
    attr.SetLeftIndent(indent + 100, 0);
    ApplyStyleToSelection(attr, false, false);
}

void wxRichTextEditorContainerWindow::OnIndentLess(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    if (IsSelectionInList())
    {
        PromoteSelectionList(1);
        return;
    }
    const int indent = RichTextCommandsIndentAtCaret(m_richTextCtrl);
    // At the margin there is nothing to take off, so the command ends without making a change or
    // an undo step.
    if (indent <= 0)
        return;
    wxRichTextAttr attr;
    // The indent stops at the margin: 250 becomes 150, while 60 would give -40 and becomes 0.
    attr.SetLeftIndent(std::max(0, indent - 100), 0);
    ApplyStyleToSelection(attr, false, false);
}

void wxRichTextEditorContainerWindow::OnPromoteList(wxCommandEvent& WXUNUSED(event))
{
    if (CanEdit())
        PromoteSelectionList(1);
}

void wxRichTextEditorContainerWindow::OnDemoteList(wxCommandEvent& WXUNUSED(event))
{
    if (CanEdit())
        PromoteSelectionList(-1);
}

void wxRichTextEditorContainerWindow::OnRenumberList(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    const long number = RichTextCommandsAskStartNumber(GetTopLevelDialogParent());
    // Cancelling the prompt gives -1, so this test covers both a cancel and a number out of range.
    if (number < 1)
        return;
    ForgetSelectionAttributes();
    wxAutomaticStylesHelper(m_richTextCtrl)
        .NumberList(RichTextCommandsInclusiveRange(GetSelectionOrParagraphRange()),
                    static_cast<wxRichTextListStyleDefinition*>(nullptr),
                    wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, int(number));
}

// Switches a list off when isList is true, else applies the named style and numbers from 1. A name
// missing from the sheet, or a buffer without a sheet, leaves the text as it was.
void wxRichTextEditorContainerWindow::ToggleList(bool isList, const wxString& listStyleName)
{
    const wxRichTextRange range = GetSelectionOrParagraphRange();
    ForgetSelectionAttributes();
    wxAutomaticStylesHelper helper(m_richTextCtrl);
    if (isList)
    {
        helper.ClearListStyle(range, wxRICHTEXT_SETSTYLE_WITH_UNDO);
        return;
    }
    wxRichTextStyleSheet* sheet = m_richTextCtrl->GetBuffer().GetStyleSheet();
    if (!sheet || !sheet->FindListStyle(listStyleName))
        return;
    helper.SetListStyle(range, listStyleName, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1);
}

void wxRichTextEditorContainerWindow::OnNumberedList(wxCommandEvent& WXUNUSED(event))
{
    if (CanEdit())
        ToggleList(IsSelectionNumberedList(), wxS("Numbered List 1"));
}

void wxRichTextEditorContainerWindow::OnBulletedList(wxCommandEvent& WXUNUSED(event))
{
    if (CanEdit())
        ToggleList(IsSelectionBulletList(), wxS("Bullet List 1"));
}

void wxRichTextEditorContainerWindow::OnBulletsAndNumbering(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    wxRichTextStyleSheet* sheet = m_richTextCtrl->GetBuffer().GetStyleSheet();
    wxRichTextStyleOrganiserDialog dialog(wxRICHTEXT_ORGANISER_BROWSE_NUMBERING, sheet, m_richTextCtrl,
                                          GetTopLevelDialogParent(), wxID_ANY, _("Bullets and Numbering"),
                                          wxDefaultPosition, wxSize(400, 300),
                                          wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() == wxID_OK && !dialog.GetSelectedStyle().empty())
    {
        ForgetSelectionAttributes();
        if (m_useAutomaticStyles)
        {
            // With automatic styles on, the dialog only serves to choose: its definition is
            // applied through the helper instead of by the dialog itself. A chosen style that is
            // not a list style is ignored.
            if (auto* list = qmDynamicCast<wxRichTextListStyleDefinition>(dialog.GetSelectedStyleDefinition()))
                wxAutomaticStylesHelper(m_richTextCtrl)
                    .SetListStyle(GetSelectionOrParagraphRange(), list,
                                  wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1);
        }
        else
            dialog.ApplyStyle(m_richTextCtrl);
    }
    // Focus returns to the text after a cancel as well, so the user can go on typing.
    m_richTextCtrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnFont(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit() || !m_richTextCtrl->HasSelection())
        return;
    wxRichTextAttr collected;
    // The internal selection range ends on the last selected position, as the collecting loop
    // needs. GetSelectionRange ends one past it and could draw in the following run.
    CollectCharacterStyle(*m_richTextCtrl->GetFocusObject(), m_richTextCtrl->GetInternalSelectionRange(), collected);
    wxRichTextFormattingDialog dialog(wxRICHTEXT_FORMAT_FONT, GetTopLevelDialogParent(), _("Formatting"));
    dialog.SetAttributes(collected);

    wxRichTextAttr initial(dialog.GetAttributes());
    initial.SetFlags(initial.GetFlags() & wxTEXT_ATTR_CHARACTER);
    if (initial.HasFontSize())
    {
        // Sizes in the control include the display offset, while the dialog should show the stored
        // size. With an offset of 2, text shown at 14 appears as 12 in the dialog, and a choice of
        // 12 is put back as 14 below.
        initial.SetFontSize(initial.GetFontSize() - m_fontSizeOffset);
        dialog.GetAttributes().SetFontSize(initial.GetFontSize());
    }
    if (dialog.ShowModal() == wxID_OK && CanEdit())
    {
        wxRichTextAttr chosen(dialog.GetAttributes());
        // Leaving the character style's name in would make RichTextCommandsNeedsReset answer true,
        // and the existing formatting would be reset instead of added to.
        chosen.SetFlags(chosen.GetFlags() & wxTEXT_ATTR_CHARACTER & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME);
        if (chosen.HasFontSize())
            chosen.SetFontSize(chosen.GetFontSize() + m_fontSizeOffset);
        // An empty set must not be passed on, because ApplyStyleToSelection takes it as a reset.
        // The removal further down is guarded for the same reason.
        if (chosen.GetFlags() != 0)
            ApplyStyleToSelection(chosen, false, false);

        // Whatever the dialog switched off is taken off the text as well. The character style's name is
        // none of the dialog's choices (the chosen set leaves it out): named in the removal, it would put
        // the text's own style, bold of the B tool and all, back over what the writer chose.
        const long lostFlags =
            initial.GetFlags() & ~chosen.GetFlags() & ~(wxTEXT_ATTR_EFFECTS | wxTEXT_ATTR_CHARACTER_STYLE_NAME);
        // One attribute flag stands for all effects, so comparing flags would miss a single effect
        // that was dropped. The bits are compared instead: if the text had superscript and
        // capitals and the dialog still names only capitals, superscript is what remains to be
        // removed.
        const int chosenEffects = chosen.HasTextEffects() ? chosen.GetTextEffectFlags() : 0;
        const int lostEffects = initial.HasTextEffects() ? initial.GetTextEffectFlags() & ~chosenEffects : 0;
        wxRichTextAttr removed(initial);
        removed.SetFlags(lostFlags | (lostEffects ? wxTEXT_ATTR_EFFECTS : 0));
        removed.SetTextEffectFlags(lostEffects);
        removed.SetTextEffects(initial.GetTextEffects() & lostEffects);
        if (removed.GetFlags() != 0)
            ApplyStyleToSelection(removed, true, false);
    }
    m_richTextCtrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnFormatting(wxCommandEvent& WXUNUSED(event))
{
    // The dialog opens whenever there is a control, even if the text cannot be edited at the
    // moment; CanEdit is tested after OK, before anything is applied.
    if (!m_richTextCtrl)
        return;
    const wxRichTextRange range = GetSelectionOrParagraphRange();
    wxRichTextFormattingDialogEx dialog(wxRICHTEXT_FORMAT_TABS | wxRICHTEXT_FORMAT_INDENTS_SPACING,
                                        GetTopLevelDialogParent(), _("Formatting"));
    dialog.GetStyle(m_richTextCtrl, range);
    if (dialog.ShowModal() == wxID_OK && CanEdit())
    {
        wxRichTextAttr attr(dialog.GetAttributes());
        // Only paragraph attributes go on, and without the paragraph style's name, which would
        // otherwise turn the step into a reset to that named style.
        if (m_useAutomaticStyles)
            attr.SetFlags(attr.GetFlags() & wxTEXT_ATTR_PARAGRAPH & ~wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
        ApplyStyleToSelection(attr, false, true);
    }
    m_richTextCtrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnTextColour(wxCommandEvent& WXUNUSED(event))
{
    if (!m_richTextCtrl || !m_richTextCtrl->HasSelection())
        return;
    wxColourData& data = RichTextCommandsColourData();
    wxRichTextAttr collected;
    CollectCharacterStyle(*m_richTextCtrl->GetFocusObject(), m_richTextCtrl->GetInternalSelectionRange(), collected);
    // If the selected runs have different colours, or some have none of their own, no common
    // colour is left and an invalid colour is given as the start instead of one run's colour.
    data.SetColour(collected.HasTextColour() && collected.GetTextColour().IsOk() ? collected.GetTextColour()
                                                                                 : wxColour());
    wxColourDialog dialog(GetTopLevelDialogParent(), &data);
    dialog.SetTitle(_("Choose the text colour"));
    if (dialog.ShowModal() == wxID_OK)
    {
        // The data is copied back before the chosen colour is tested, so changes to the custom
        // colours are kept for next time even when no colour is applied.
        data = dialog.GetColourData();
        if (data.GetColour().IsOk() && CanEdit())
        {
            wxRichTextAttr attr;
            attr.SetTextColour(data.GetColour());
            ForgetSelectionAttributes();
            // This goes to the helper directly, whatever m_useAutomaticStyles says, and is limited
            // to characters so that the paragraph's own attributes stay as they are.
            wxAutomaticStylesHelper(m_richTextCtrl)
                .SetStyle(m_richTextCtrl->GetSelectionRange(), attr,
                          wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
        }
    }
    m_richTextCtrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnPageBreak(wxCommandEvent& WXUNUSED(event))
{
    if (!m_richTextCtrl)
        return;
    // With a selection only the paragraph at its start is concerned, however many paragraphs are
    // selected.
    const long position = m_richTextCtrl->HasSelection() ? m_richTextCtrl->GetSelectionRange().GetStart()
                                                         : m_richTextCtrl->GetInsertionPoint();
    wxRichTextParagraph* para = m_richTextCtrl->GetFocusObject()->GetParagraphAtPosition(position);
    if (!para)
        return;
    const wxRichTextRange range(para->GetRange().GetStart(), para->GetRange().GetEnd());
    wxRichTextAttr pageBreak;
    pageBreak.SetPageBreak(true);
    const int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY;
    ForgetSelectionAttributes();
    const wxRichTextAttr& attr = para->GetAttributes();
    // A paragraph without the attribute gets the break at once. One that has it already leads to a
    // question or a message, so the command never removes a break without asking.
    if (!attr.HasPageBreak())
    {
        wxAutomaticStylesHelper(m_richTextCtrl).SetStyle(range, pageBreak, flags);
        return;
    }
    const wxString styleName = attr.GetParagraphStyleName();
    // An automatic style holds direct formatting, so the break can be taken off here. A break
    // under a named style is treated as part of that style, which other paragraphs may use too,
    // and the user is sent to edit the style.
    if (wxAutomaticStylesHelper::IsAutomaticStyleName(styleName))
    {
        if (wxMessageBox(_("Remove existing page break?"), _("Keep or Remove Page Break"),
                         wxYES_NO | wxICON_QUESTION, GetTopLevelDialogParent()) == wxYES)
            wxAutomaticStylesHelper(m_richTextCtrl).SetStyle(range, pageBreak, flags | wxRICHTEXT_SETSTYLE_REMOVE);
        return;
    }
    wxMessageBox(wxString::Format(_("Please edit style %s to remove the page break."), styleName),
                 _("Keep or Remove Page Break"), wxOK | wxICON_INFORMATION, GetTopLevelDialogParent());
}

void wxRichTextEditorContainerWindow::OnFontBoxChoice(wxCommandEvent& event)
{
    if (!CanEdit())
        return;
    const wxString face = event.GetString();
    if (face.empty())
        return;
    wxRichTextAttr attr;
    attr.SetFontFaceName(face);
    if (m_richTextCtrl->HasSelection())
        ApplyStyleToSelection(attr, false, false);
    else
        SetAndShowDefaultStyle(attr);
    // Focus goes back from the box to the text, so the next keys are typed in the new font rather
    // than into the box. An empty choice returns earlier and leaves the focus where it is.
    m_richTextCtrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnSizeBoxChoice(wxCommandEvent& event)
{
    if (!CanEdit())
        return;
    const wxString text = event.GetString();
    if (text.empty())
        return;
    int size = 0;
    int unit = wxRICHTEXT_FONT_SIZE_UNIT_NONE;
    wxRichTextFontSizeComboBox::ParseSize(text, size, unit);
    wxRichTextAttr attr;
    // The box deals in stored sizes, so the display offset is added before the size reaches the
    // text: 12 with an offset of 2 is applied as 14. Leaving it out would make the text too small
    // once the offset is taken off again.
    attr.SetFontPointSize(size + m_fontSizeOffset);
    if (m_richTextCtrl->HasSelection())
        ApplyStyleToSelection(attr, false, false);
    else
        SetAndShowDefaultStyle(attr);
    m_richTextCtrl->SetFocus();
}
