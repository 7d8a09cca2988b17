/*
 * Shows the styles of a sheet as a sorted list of small HTML pages and applies the chosen one to a
 * rich-text control. UpdateStyles turns the sheet into item texts of name, separator and kind
 * letter; GetStyle takes such a text apart again and looks the definition up by name, and the
 * drawing, base size and applying code go through it. Before applying, a definition is swapped for
 * its namesake in the control's own sheet. When the parent is a style list control, rebuilding,
 * name decoration, double clicks and typed characters are routed through it.
 */
#include "richtext/editor/stylelistbox.h"
#include "foundation/kindcast.h"

#include "foundation/text/textescapes.h"
#include "foundation/ui/displayscale.h"
#include "richtext/bullettext.h"
#include "richtext/editor/stylelistctrl.h"
#include "richtext/textutilities.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/settings.h>
#include <wx/srchctrl.h>

#include <map>

wxIMPLEMENT_CLASS(wxRichTextStyleListBoxEnh, wxHtmlListBox);

// These entries are found before those of the base class, so the handlers below call the
// wxVListBox methods themselves where the normal mouse behaviour is still wanted.
wxBEGIN_EVENT_TABLE(wxRichTextStyleListBoxEnh, wxHtmlListBox)
    EVT_LEFT_DOWN(wxRichTextStyleListBoxEnh::OnLeftDown)
    EVT_LEFT_DCLICK(wxRichTextStyleListBoxEnh::OnLeftDClick)
    EVT_CHAR(wxRichTextStyleListBoxEnh::OnChar)
    EVT_IDLE(wxRichTextStyleListBoxEnh::OnIdle)
wxEND_EVENT_TABLE()

namespace
{
// Stands between name and kind letter in an item text. Its code is below that of a space, so in
// the ordinal sort "Heading" comes before "Heading 1".
const wxChar StyleListItemSeparator = wxChar(8);

// An HTML attribute: a space, the name, "=" and the value in double quotes.
wxString StyleListHtmlAttribute(const wxString& name, const wxString& value)
{
    return wxS(" ") + name + wxS("=\"") + value + wxS("\"");
}

wxString StyleListHtmlColour(const wxColour& colour)
{
    return wxString::Format(wxS("#%02X%02X%02X"), colour.Red(), colour.Green(), colour.Blue());
}

// Whether the lower-cased name names the sheet's ordinary paragraph style.
bool StyleListNamesNormalStyle(const wxString& lowerName)
{
    // The words are tried both untranslated and in the user's language, since the sheet's names
    // may be in either. The match is on a part of the name, so "normal indent" counts too.
    const wxString words[] = {wxS("normal"), wxString(_("normal")).Lower(), wxS("default"),
                              wxString(_("default")).Lower()};
    // An empty translation has to be skipped: each string contains the empty string, so every
    // style would pass as the normal one.
    for (const wxString& word : words)
        if (!word.empty() && lowerName.Contains(word))
            return true;
    return false;
}
} // namespace

wxRichTextStyleListBoxEnh::wxRichTextStyleListBoxEnh(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : m_selectedTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))
{
    wxHtmlListBox::Create(parent, id, pos, size, style, wxS("htmlListBox"));
    // The colour scheme is read once, here. GetSelectedTextBgColour and OnDrawBackground both use
    // this member, which keeps the fill behind the item and the colour behind its text the same.
    m_selectionBackground = wxIsDarkColourScheme() ? wxColour(40, 40, 40) : wxColour(230, 230, 230);
}

void wxRichTextStyleListBoxEnh::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    // Being selected decides the fill and being current decides the outline, independently of each
    // other. An item that is neither gets no rectangle at all.
    dc.SetBrush(IsSelected(n) ? wxBrush(m_selectionBackground) : *wxTRANSPARENT_BRUSH);
    dc.SetPen(IsCurrent(n) ? wxPen(wxColour(200, 200, 200)) : *wxTRANSPARENT_PEN);
    if (IsSelected(n) || IsCurrent(n))
        dc.DrawRectangle(rect);
}

wxString wxRichTextStyleListBoxEnh::OnGetItem(size_t n) const
{
    // The lookup is by name at drawing time, so an item whose style has since left the sheet gives
    // an empty page.
    wxRichTextStyleDefinition* def = GetStyle(n);
    return def ? MakeItemHtml(def) : wxString();
}

wxColour wxRichTextStyleListBoxEnh::GetSelectedTextColour(const wxColour&) const
{
    return m_selectedTextColour;
}

wxColour wxRichTextStyleListBoxEnh::GetSelectedTextBgColour(const wxColour&) const
{
    return m_selectionBackground;
}

wxRichTextStyleListCtrlEnh* wxRichTextStyleListBoxEnh::GetOwningListCtrl() const
{
    // Looks at the direct parent and no further up. Null means the list is used on its own, and
    // the callers then fall back to their own behaviour.
    return qmDynamicCast<wxRichTextStyleListCtrlEnh>(GetParent());
}

wxString wxRichTextStyleListBoxEnh::DecorateItemName(const wxString& name, wxRichTextStyleDefinition* def) const
{
    wxRichTextStyleListCtrlEnh* owner = GetOwningListCtrl();
    return owner ? owner->DecorateItemName(name, def) : name;
}

void wxRichTextStyleListBoxEnh::SetStyleType(int type)
{
    m_styleType = type;
    // The owner's UpdateStyles calls the one of this list, so the items are rebuilt once on either
    // path.
    if (wxRichTextStyleListCtrlEnh* owner = GetOwningListCtrl())
        owner->UpdateStyles();
    else
        UpdateStyles();
}

void wxRichTextStyleListBoxEnh::UpdateStyles()
{
    if (!m_styleSheet)
    {
        // The base size goes back to -1 along with the items, so that a size computed from the
        // former sheet is not used again.
        m_items.Clear();
        SetSelection(wxNOT_FOUND);
        SetItemCount(0);
        m_baseFontSize = -1;
        Refresh();
        return;
    }
    // The selection is remembered as a row number, not as a style. It is cleared before the items
    // are replaced, and after a rebuild the same row may hold another style.
    const int previous = GetSelection();
    SetSelection(wxNOT_FOUND);
    m_items.Clear();
    const bool all = m_styleType == wxRICHTEXT_STYLE_LIST_ALL;
    if (all || m_styleType == wxRICHTEXT_STYLE_LIST_PARAGRAPH)
        for (size_t i = 0; i < m_styleSheet->GetParagraphStyleCount(); ++i)
            m_items.Add(m_styleSheet->GetParagraphStyle(i)->GetName() + StyleListItemSeparator + wxS("P"));
    if (all || m_styleType == wxRICHTEXT_STYLE_LIST_CHARACTER)
        for (size_t i = 0; i < m_styleSheet->GetCharacterStyleCount(); ++i)
            m_items.Add(m_styleSheet->GetCharacterStyle(i)->GetName() + StyleListItemSeparator + wxS("C"));
    if (all || m_styleType == wxRICHTEXT_STYLE_LIST_LIST)
        for (size_t i = 0; i < m_styleSheet->GetListStyleCount(); ++i)
            m_items.Add(m_styleSheet->GetListStyle(i)->GetName() + StyleListItemSeparator + wxS("L"));
    // Ordinal comparison of the whole text: the name decides, then the kind letter ("C" < "L" < "P").
    m_items.Sort();
    // The size is computed from m_items through GetStyle, so this has to follow the filling of the
    // array. It comes before SetItemCount and Refresh because the item pages depend on it.
    m_baseFontSize = ComputeBaseFontSize();
    SetItemCount(m_items.GetCount());
    Refresh();
    // With row 7 selected before and five items now, row 0 is selected; with row 3 selected
    // before, row 3 stays. An empty list ends without a selection.
    if (previous != wxNOT_FOUND && previous < int(m_items.GetCount()))
    {
        SetSelection(previous);
        Refresh();
    }
    else if (!m_items.IsEmpty())
        SetSelection(0);
}

wxRichTextStyleDefinition* wxRichTextStyleListBoxEnh::GetStyle(size_t index) const
{
    if (!m_styleSheet || index >= m_items.GetCount())
        return nullptr;
    const wxString& item = m_items[index];
    // Both calls split at the last separator, so a style name that itself holds that character is
    // still recovered whole.
    const wxString kind = item.AfterLast(StyleListItemSeparator);
    const wxString name = item.BeforeLast(StyleListItemSeparator);
    if (kind == wxS("P"))
        return m_styleSheet->FindParagraphStyle(name);
    if (kind == wxS("C"))
        return m_styleSheet->FindCharacterStyle(name);
    if (kind == wxS("L"))
        return m_styleSheet->FindListStyle(name);
    return m_styleSheet->FindStyle(name);
}

int wxRichTextStyleListBoxEnh::GetIndexForStyle(const wxString& name) const
{
    // The order serves two purposes: a type minus one is the index of its letter (type 3, lists,
    // gives "L"), and the loop below tries the letters in this order. In a list of all kinds, a
    // name shared by a paragraph and a character style therefore finds the paragraph style.
    static const wxString kindLetters[] = {wxS("P"), wxS("C"), wxS("L"), wxS("B")};
    if (m_styleType >= wxRICHTEXT_STYLE_LIST_PARAGRAPH && m_styleType <= wxRICHTEXT_STYLE_LIST_BOX)
        return m_items.Index(name + StyleListItemSeparator + kindLetters[m_styleType - 1]);
    for (const wxString& kind : kindLetters)
    {
        const int index = m_items.Index(name + StyleListItemSeparator + kind);
        if (index != wxNOT_FOUND)
            return index;
    }
    return m_items.Index(name);
}

int wxRichTextStyleListBoxEnh::SetStyleSelection(const wxString& name)
{
    const int index = GetIndexForStyle(name);
    if (index == wxNOT_FOUND)
        return wxNOT_FOUND;
    SetSelection(index);
    // Scrolling is limited to rows out of view, so the list does not jump when the style is
    // already visible.
    if (!IsRowVisible(size_t(index)))
        ScrollToRow(size_t(index));
    return index;
}

wxRichTextStyleDefinition* wxRichTextStyleListBoxEnh::FindInControlSheet(wxRichTextStyleDefinition* def) const
{
    // The list may show another sheet than the one the control's buffer uses, so the definition is
    // looked up again by name and kind.
    wxRichTextStyleSheet* controlSheet = m_richTextCtrl ? m_richTextCtrl->GetBuffer().GetStyleSheet() : nullptr;
    if (!def || !controlSheet)
        return def;
    // A list style definition is also a paragraph style definition. Testing for the paragraph kind
    // first would look for list styles among the paragraph styles.
    if (qmDynamicCast<wxRichTextListStyleDefinition>(def))
        return controlSheet->FindListStyle(def->GetName());
    if (qmDynamicCast<wxRichTextParagraphStyleDefinition>(def))
        return controlSheet->FindParagraphStyle(def->GetName());
    if (qmDynamicCast<wxRichTextCharacterStyleDefinition>(def))
        return controlSheet->FindCharacterStyle(def->GetName());
    return def;
}

wxRichTextStyleDefinition* wxRichTextStyleListBoxEnh::GetStyleForApply(size_t index) const
{
    return FindInControlSheet(GetStyle(index));
}

void wxRichTextStyleListBoxEnh::ApplyStyle(int index)
{
    if (index == wxNOT_FOUND)
        return;
    ApplyStyleDefinition(GetStyle(size_t(index)));
}

void wxRichTextStyleListBoxEnh::ApplyStyleDefinition(wxRichTextStyleDefinition* def)
{
    ApplyUnmappedStyleDefinition(FindInControlSheet(def));
}

void wxRichTextStyleListBoxEnh::ApplyUnmappedStyleDefinition(wxRichTextStyleDefinition* def)
{
    // The null test also covers a style that FindInControlSheet did not find in the control's
    // sheet: nothing is applied and the focus stays where it is.
    if (!def || !m_richTextCtrl)
        return;
    m_richTextCtrl->ApplyStyle(def);
    // The focus goes back to the text so that the user can go on typing in the new style.
    m_richTextCtrl->SetFocus();
}

wxRichTextAttr wxRichTextStyleListAttributesAtCaret(wxRichTextCtrl* ctrl, bool withTypingStyle)
{
    wxRichTextAttr attr;
    if (!ctrl)
        return attr;
    // Asking for a character attribute gives the leaf's attributes laid over its paragraph's, so the result
    // holds the paragraph, character and list style names together.
    attr.SetFlags(wxTEXT_ATTR_CHARACTER_STYLE_NAME);
    wxGetRichTextStyleAt(ctrl, ctrl->GetAdjustedCaretPosition(ctrl->GetCaretPosition()), attr, true);
    // A style chosen at the caret without a selection is kept in the control's default style until
    // text is typed, so the buffer alone does not show it yet.
    if (withTypingStyle && ctrl->IsDefaultStyleShowing())
        wxRichTextApplyStyle(attr, ctrl->GetDefaultStyleEx());
    return attr;
}

wxString wxRichTextStyleListBoxEnh::GetStyleNameAtCaret(wxRichTextCtrl* ctrl, int styleType)
{
    if (!ctrl)
        return wxString();
    // Includes the typing style, so a style just chosen for the next typed text is reported before
    // there is text that carries it.
    const wxRichTextAttr attr = wxRichTextStyleListAttributesAtCaret(ctrl, true);
    const bool all = styleType == wxRICHTEXT_STYLE_LIST_ALL;
    if ((all || styleType == wxRICHTEXT_STYLE_LIST_CHARACTER) && !attr.GetCharacterStyleName().empty())
        return attr.GetCharacterStyleName();
    if ((all || styleType == wxRICHTEXT_STYLE_LIST_PARAGRAPH) && !attr.GetParagraphStyleName().empty())
        return attr.GetParagraphStyleName();
    if ((all || styleType == wxRICHTEXT_STYLE_LIST_LIST) && !attr.GetListStyleName().empty())
        return attr.GetListStyleName();
    return wxString();
}

int wxRichTextStyleListBoxEnh::ConvertTenthsMMToPixels(wxDC& dc, int tenthsMM)
{
    // At 96 pixels per inch, 100 tenths of a millimetre give 9600 / 254.1 = 37.78, cut to 37.
    return int(double(dc.GetPPI().x) * tenthsMM / 254.1);
}

int wxRichTextStyleListBoxEnh::GetBaseFontSize() const
{
    // Until UpdateStyles has stored a size, each call computes it afresh and, being const, does
    // not keep it.
    return m_baseFontSize > 0 ? m_baseFontSize : ComputeBaseFontSize();
}

int wxRichTextStyleListBoxEnh::ComputeBaseFontSize() const
{
    // Three sources are tried in turn: the size of a style named like the normal one, the most
    // frequent size among the listed items, and 12.
    if (!m_styleSheet)
        return 12;
    for (size_t i = 0; i < m_styleSheet->GetParagraphStyleCount(); ++i)
    {
        wxRichTextParagraphStyleDefinition* def = m_styleSheet->GetParagraphStyle(i);
        if (!StyleListNamesNormalStyle(def->GetName().Lower()))
            continue;
        // The size may be inherited from a base style, so the merged attributes are asked. A
        // normal style without a size does not end the search; the next matching name is tried.
        const wxRichTextAttr merged = def->GetStyleMergedWithBase(m_styleSheet);
        if (merged.HasFontPointSize())
            return merged.GetFontSize();
    }
    // The most frequent size wins; the map's order makes the smaller size win a tie.
    std::map<int, int> counts;
    // Counts the listed items, so the result can depend on the kinds of style shown. Sizes a style
    // merely inherits are left out here, unlike above.
    for (size_t i = 0; i < m_items.GetCount(); ++i)
    {
        wxRichTextStyleDefinition* def = GetStyle(i);
        if (def && def->GetStyle().HasFontPointSize())
        {
            const int size = def->GetStyle().GetFontSize();
            // With own sizes 10, 10, 12, 12 and 24, the 24 is outside the range and not counted,
            // 10 and 12 tie at two each, and the result is 10.
            if (size >= 1 && size <= 20)
                ++counts[size];
        }
    }
    int best = 12;
    int bestCount = 0;
    for (const auto& entry : counts)
        if (entry.second > bestCount)
        {
            best = entry.first;
            bestCount = entry.second;
        }
    return best;
}

wxString wxRichTextStyleListBoxEnh::MakeIndentCell(int leftIndent) const
{
    if (leftIndent <= 0)
        return wxString();
    wxClientDC dc(const_cast<wxRichTextStyleListBoxEnh*>(this));
    // Half the true indent, and at most 50 pixels, so that deep indents leave room for the name.
    // At 96 pixels per inch an indent of 100 gives 37 / 2 = 18; one of 300 gives 113 / 2 = 56, cut
    // to 50.
    const int width = wxMin(ConvertTenthsMMToPixels(dc, leftIndent) / 2, 50);
    return wxString::Format(wxS("<td width=%d></td>"), width);
}

// The page: body and table in the style's background (light schemes only), an indent cell, then one cell with
// the name in a font element (size 1, 2 or 3 against the base size, face, colour), bold, italic and underline.
wxString wxRichTextStyleListBoxEnh::MakeItemHtml(wxRichTextStyleDefinition* def) const
{
    if (!def)
        return wxString();
    // Merging with the base styles makes the item show inherited attributes as well as the style's
    // own.
    const wxRichTextAttr attr = def->GetStyleMergedWithBase(m_styleSheet);
    const bool centred = attr.HasAlignment() && attr.GetAlignment() == wxTEXT_ALIGNMENT_CENTRE;
    const bool dark = wxIsDarkColourScheme();

    wxString background;
    if (!dark && attr.GetBackgroundColour().IsOk())
        background = StyleListHtmlAttribute(wxS("bgcolor"), StyleListHtmlColour(attr.GetBackgroundColour()));

    wxString html = wxS("<html><head></head><body") + background + wxS(">");
    if (centred)
        html += wxS("<center>");
    html += wxS("<table") + background + wxS("><tr>");
    if (attr.HasLeftIndent())
        html += MakeIndentCell(attr.GetLeftIndent());
    html += centred ? wxS("<td nowrap align=\"center\">") : wxS("<td nowrap>");

    const int baseSize = GetBaseFontSize();
    const int size = attr.HasFontPointSize() ? attr.GetFontSize() : baseSize;
    html += wxS("<font size=");
    // The page uses three steps instead of real sizes, which keeps rows of similar height. Against
    // a base of 12, a size of 10 gives 1, 12 gives 2 and 18 gives 3.
    html += size < baseSize ? wxS("1") : size == baseSize ? wxS("2") : wxS("3");
    if (attr.HasFontFaceName() && !attr.GetFontFaceName().empty())
        html += StyleListHtmlAttribute(wxS("face"), EscapeHtmlText(attr.GetFontFaceName()));

    const wxColour& text = attr.GetTextColour();
    const wxColour& back = attr.GetBackgroundColour();
    // In a dark scheme the style's own colours are left out and every name gets the system's text
    // colour, since dark text would vanish on the dark list.
    if (dark)
        html += StyleListHtmlAttribute(wxS("color"),
                                       StyleListHtmlColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    else if (text.IsOk() && attr.HasTextColour())
    {
        const bool hasBackground = back.IsOk() && attr.HasBackgroundColour();
        // Text in its own background colour, or white text without a background, could not be read
        // in a light list. No colour is written then and the default text colour applies.
        const bool invisible = text == back || (!hasBackground && text == *wxWHITE);
        if (!invisible)
            html += StyleListHtmlAttribute(wxS("color"), StyleListHtmlColour(text));
    }
    if (!dark && back.IsOk() && attr.HasBackgroundColour())
        html += StyleListHtmlAttribute(wxS("bgcolor"), StyleListHtmlColour(back));
    html += wxS(">");

    const bool bold = attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
    const bool italic = attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC;
    const bool underlined = attr.HasFontUnderlined() && attr.GetFontUnderlined();
    if (bold)
        html += wxS("<b>");
    if (italic)
        html += wxS("<i>");
    if (underlined)
        html += wxS("<u>");

    wxString name = def->GetName();
    // The page has no small capitals, so both effects are shown as capitals. This comes before the
    // decoration, so text added by the owner keeps its case.
    if (attr.HasTextEffects() &&
        (attr.GetTextEffects() & (wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_SMALL_CAPITALS)))
        name.MakeUpper();
    name = DecorateItemName(name, def);
    // Escaping has to come last: upper-casing an escaped name would turn "&amp;" into "&AMP;", and
    // the decoration may add characters that need escaping too.
    wxEscapeXmlText(name);
    html += name;

    // The tags are closed in the reverse of the order they were opened in, so that they nest
    // properly.
    if (underlined)
        html += wxS("</u>");
    if (italic)
        html += wxS("</i>");
    if (bold)
        html += wxS("</b>");
    html += wxS("</font></td></tr></table>");
    if (centred)
        html += wxS("</center>");
    html += wxS("</body></html>");
    return html;
}

void wxRichTextStyleListBoxEnh::OnLeftDown(wxMouseEvent& event)
{
    // The base class handles the click first, so the selection is already up to date when the
    // style is applied.
    wxVListBox::OnLeftDown(event);
    // Below the last item the hit test gives wxNOT_FOUND, and a click there applies nothing even
    // though a style may be selected.
    const int item = VirtualHitTest(event.GetPosition().y);
    if (item != wxNOT_FOUND && m_applyOnSelection)
        ApplyStyle(item);
}

void wxRichTextStyleListBoxEnh::OnLeftDClick(wxMouseEvent& event)
{
    wxVListBox::OnLeftDClick(event);
    m_lastMouseEvent = event;
    wxRichTextStyleListCtrlEnh* owner = GetOwningListCtrl();
    // The owner is asked first and may take the double click for itself; the style is then not
    // applied here.
    if (owner && owner->HandleItemDoubleClick())
        return;
    const int item = VirtualHitTest(event.GetPosition().y);
    // When single clicks apply, the first click of the pair has already done so, and applying
    // again would add a second change to the text.
    if (item != wxNOT_FOUND && !m_applyOnSelection)
        ApplyStyle(item);
}

void wxRichTextStyleListBoxEnh::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER)
    {
        // Without a selection this passes wxNOT_FOUND, which ApplyStyle ignores.
        ApplyStyle(GetSelection());
        return;
    }
    wxRichTextStyleListCtrlEnh* owner = GetOwningListCtrl();
    // Codes above 127, among them the arrow and page keys, and control codes below the space go on
    // to the list's normal key handling. So does everything when there is no search field to type
    // into.
    if (code > 127 || code == WXK_TAB || code < WXK_SPACE || !owner || !owner->GetSearchCtrl())
    {
        event.Skip();
        return;
    }
    wxSearchCtrl* search = owner->GetSearchCtrl();
    search->SetFocus();
    // Replaces what was in the field with the typed character. The resulting text event reaches
    // the owner, which starts a search.
    search->SetValue(wxString(wxChar(event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : code)));
    // Without this the next typed character could land in front of the first one.
    search->SetInsertionPointEnd();
}

// Takes the idle event and does not skip it, so it goes no further along the handler chain.
void wxRichTextStyleListBoxEnh::OnIdle(wxIdleEvent&)
{
}
