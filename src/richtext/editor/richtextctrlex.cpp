#include "richtext/editor/richtextctrlex.h"
#include "foundation/kindcast.h"
#include "foundation/ui/menus.h"

#include "richtext/attributematching.h"
#include "richtext/autostyles.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objects/autoreplace.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/xmltext.h"

#include <wx/accel.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(wxRichTextCtrlEx, wxRichTextCtrl);

int wxRichTextCtrlEx::sm_pastedPictureType = wxBITMAP_TYPE_ANY;
wxRichTextCtrlEx::TypedCharacterProcessor wxRichTextCtrlEx::sm_typedCharacterProcessor = nullptr;

namespace
{
void RichTextCtrlExAutoReplaceTyped(wxRichTextCtrl* ctrl, long position, wxChar character)
{
    if (wxRichTextAutoReplaceDatabase* database = wxRichTextAutoReplaceDatabase::GetGlobalDatabase())
        database->ProcessTypedCharacter(ctrl, position, character);
}
} // namespace

wxRichTextCtrlEx::TypedCharacterProcessor wxRichTextCtrlEx::FindTypedCharacterProcessor()
{
    if (sm_typedCharacterProcessor)
        return sm_typedCharacterProcessor;
    return wxRichTextAutoReplaceDatabase::GetGlobalDatabase() ? &RichTextCtrlExAutoReplaceTyped : nullptr;
}

wxBEGIN_EVENT_TABLE(wxRichTextCtrlEx, wxRichTextCtrl)
    EVT_MENU(wxID_CUT, wxRichTextCtrlEx::OnCut)
    EVT_MENU(wxID_PASTE, wxRichTextCtrlEx::OnPaste)
    EVT_UPDATE_UI(wxID_PASTE, wxRichTextCtrlEx::OnUpdatePaste)
    EVT_CONTEXT_MENU(wxRichTextCtrlEx::OnContextMenu)
    EVT_MENU_RANGE(wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST, wxID_RICHTEXT_PARAGRAPH_STYLE_LAST,
                   wxRichTextCtrlEx::OnParagraphStyleMenu)
    EVT_MENU_RANGE(wxID_RICHTEXT_CHARACTER_STYLE_FIRST, wxID_RICHTEXT_CHARACTER_STYLE_LAST,
                   wxRichTextCtrlEx::OnCharacterStyleMenu)
    EVT_RICHTEXT_BUFFER_RESET(wxID_ANY, wxRichTextCtrlEx::OnBufferReset)
    EVT_RICHTEXT_CHARACTER(wxID_ANY, wxRichTextCtrlEx::OnCharacter)
    EVT_MENU(wxID_RICHTEXT_PASTE_UNFORMATTED, wxRichTextCtrlEx::OnPasteUnformatted)
    EVT_UPDATE_UI(wxID_RICHTEXT_PASTE_UNFORMATTED, wxRichTextCtrlEx::OnUpdatePasteUnformatted)
    EVT_MENU(wxID_CLEAR, wxRichTextCtrlEx::OnClear)
    EVT_UPDATE_UI(wxID_CLEAR, wxRichTextCtrlEx::OnUpdateClear)
    EVT_RICHTEXT_RETURN(wxID_ANY, wxRichTextCtrlEx::OnReturn)
    EVT_KEY_DOWN(wxRichTextCtrlEx::OnShortcutKeyDown)
    EVT_CHAR(wxRichTextCtrlEx::OnShortcutChar)
    EVT_PAINT(wxRichTextCtrlEx::OnPaintWithPageMargin)
wxEND_EVENT_TABLE()

namespace
{
// Text-effect bits the queries ask for.
constexpr int RichTextCtrlExEffectCapitals = 0x0001;
constexpr int RichTextCtrlExEffectSmallCapitals = 0x0002;
constexpr int RichTextCtrlExEffectStrikethrough = 0x0004;
constexpr int RichTextCtrlExEffectSuperscript = 0x0100;
constexpr int RichTextCtrlExEffectSubscript = 0x0200;

// Reset flags of clear formatting: with undo plus reset, for characters only, for both, for paragraphs only.
constexpr int RichTextCtrlExResetCharacters = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY |
                                              wxRICHTEXT_SETSTYLE_RESET;
constexpr int RichTextCtrlExResetAll = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RESET;
constexpr int RichTextCtrlExResetParagraphs = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY |
                                              wxRICHTEXT_SETSTYLE_RESET;

// The XML handler set up as every load of stored rich text wants it: face names converted.
bool RichTextCtrlExLoadXml(wxRichTextBuffer& buffer, const wxString& text)
{
    wxRichTextXMLHandler handler(wxS("xml"), wxS("XML"), wxRICHTEXT_TYPE_XML);
    handler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
    wxStringInputStream stream(text);
    // Text that fails to load is shown as it stands; the parser's complaint would only confuse.
    wxLogNull quiet;
    return wxLoadRichTextXmlChecked(handler, buffer, stream);
}
} // namespace

wxRichTextCtrlEx::wxRichTextCtrlEx()
{
    InitMembers();
}

wxRichTextCtrlEx::wxRichTextCtrlEx(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                   const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxRichTextCtrl(parent, id, value, pos, size, style, validator, name)
{
    InitMembers();
    wxAcceleratorEntry entries[8];
    entries[0].Set(wxACCEL_CTRL, int('C'), wxID_COPY);
    entries[1].Set(wxACCEL_CTRL, int('X'), wxID_CUT);
    entries[2].Set(wxACCEL_CTRL, int('V'), wxID_PASTE);
    entries[3].Set(wxACCEL_CTRL, int('A'), wxID_SELECTALL);
    entries[4].Set(wxACCEL_CTRL, int('Z'), wxID_UNDO);
    entries[5].Set(wxACCEL_CTRL, int('Y'), wxID_REDO);
    entries[6].Set(wxACCEL_CTRL, WXK_INSERT, wxID_COPY);
    entries[7].Set(wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE);
    SetAcceleratorTable(wxAcceleratorTable(8, entries));
    // Layout after a resize is never deferred, however long the text.
    SetDelayedLayoutThreshold(9999999);
}

wxRichTextCtrlEx::~wxRichTextCtrlEx()
{
    delete m_contextMenu;
}

void wxRichTextCtrlEx::InitMembers()
{
    m_defaultParagraphStyleName.clear();
    m_contextMenu = nullptr;
    m_contextObject = nullptr;
    m_contextObjectPosition = -1;
    m_programmaticUpdate = false;
    m_paragraphStyleNames.clear();
    m_characterStyleNames.clear();
}

wxRichTextImage* wxRichTextCtrlEx::GetContextPicture() const
{
    return dynamic_cast<wxRichTextImage*>(m_contextObject);
}

void wxRichTextCtrlEx::Copy()
{
    CopyToClipboard();
}

void wxRichTextCtrlEx::Cut()
{
    if (!CanCut())
        return;
    if (HasSelection())
    {
        const wxRichTextRange range = GetInternalSelectionRange();
        if (!CopyRange(range))
            return;
        DeleteSelectedContent();
    }
    else if (GetContextPicture())
    {
        if (!CopyToClipboard())
            return;
        DeleteContextPicture();
        return;
    }
    else
        return;
    LayoutContent();
    Refresh(false);
}

void wxRichTextCtrlEx::Paste()
{
    if (!CanPaste())
        return;
    BeginBatchUndo(_("Paste"));
    long position = GetCaretPosition();
    DeleteSelectedContent(&position);
    PasteFromClipboard(position);
    EndBatchUndo();
}

bool wxRichTextCtrlEx::CanCopy() const
{
    return GetContextPicture() != nullptr || HasSelection();
}

bool wxRichTextCtrlEx::CanCut() const
{
    return GetContextPicture() != nullptr || wxRichTextCtrl::CanCut();
}

bool wxRichTextCtrlEx::CanPaste() const
{
    return IsEditable() && const_cast<wxRichTextCtrlEx*>(this)->CanPasteFromClipboard();
}

bool wxRichTextCtrlEx::SetStyleEx(const wxRichTextRange& range, const wxRichTextAttr& style, int flags)
{
    wxAutomaticStylesHelper helper(this);
    return helper.SetStyle(range, style, flags);
}

bool wxRichTextCtrlEx::SetDefaultStyle(const wxTextAttr& style)
{
    return SetDefaultStyle(wxRichTextAttr(style));
}

bool wxRichTextCtrlEx::SetDefaultStyle(const wxRichTextAttr& style)
{
    // Typing next to a footnote, picture or other special object must never extend the object's link.
    if (style.HasURL() && style.GetURL().StartsWith(wxS("object:")))
    {
        wxRichTextAttr withoutLink(style);
        withoutLink.SetURL(wxEmptyString);
        withoutLink.SetFlags(withoutLink.GetFlags() & ~wxTEXT_ATTR_URL);
        return wxRichTextCtrl::SetDefaultStyle(withoutLink);
    }
    if (style.HasURL() && !style.GetURL().empty())
        return wxRichTextCtrl::SetDefaultStyle(TypingStyleBesideLink(style));
    return wxRichTextCtrl::SetDefaultStyle(style);
}

// The caret takes the style of the character beside it, so with the caret just after (or before) a link
// everything typed would become part of the link, blue and underlined, and every paragraph begun from
// there too. Only with the link on both sides of the caret does typing extend it; otherwise the typing
// style is that of the text around the link, keeping only what the request adds to the link's own look.
wxRichTextAttr wxRichTextCtrlEx::TypingStyleBesideLink(const wxRichTextAttr& style)
{
    wxRichTextParagraphLayoutBox* box = GetFocusObject();
    const long caret = GetCaretPosition();
    const long linkPosition = GetAdjustedCaretPosition(caret);
    wxRichTextParagraph* paragraph = box ? box->GetParagraphAtPosition(linkPosition) : nullptr;
    if (!paragraph)
        return style;
    const long first = paragraph->GetRange().GetStart();
    const long last = paragraph->GetRange().GetEnd() - 1; // the paragraph's end is no character
    const wxString& url = style.GetURL();
    auto characterStyle = [this, box, first, last](long position, wxRichTextAttr& attr) {
        attr = wxRichTextAttr();
        attr.SetFlags(wxTEXT_ATTR_CHARACTER);
        return position >= first && position <= last && GetUncombinedStyle(position, attr, box);
    };
    auto hasLink = [&characterStyle, &url](long position) {
        wxRichTextAttr attr;
        return characterStyle(position, attr) && attr.HasURL() && attr.GetURL() == url;
    };

    wxRichTextAttr link;
    // Only a style taken from a link beside the caret is judged; anything else is the caller's own.
    if (!characterStyle(linkPosition, link) || !link.HasURL() || link.GetURL() != url)
        return style;
    if (linkPosition == caret && hasLink(caret + 1))
        return style;

    // The text before the link, else the text after the caret, else the paragraph's own style.
    long before = linkPosition;
    while (hasLink(before))
        --before;
    wxRichTextAttr result;
    wxRichTextAttr outside;
    if (characterStyle(before, outside) && !(outside.HasURL() && !outside.GetURL().empty()))
        result = outside;
    else if (characterStyle(caret + 1, outside) && !(outside.HasURL() && !outside.GetURL().empty()))
        result = outside;
    result.SetURL(wxEmptyString);
    result.SetFlags(result.GetFlags() & ~wxTEXT_ATTR_URL);

    wxRichTextAttr requested(style);
    requested.SetFlags(requested.GetFlags() & ~wxTEXT_ATTR_URL);
    result.Apply(requested, &link);
    return result;
}

bool wxRichTextCtrlEx::SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* def, int flags,
                                    int /*startFrom*/, int /*specifiedLevel*/)
{
    wxAutomaticStylesHelper helper(this);
    return helper.SetListStyle(range, def, flags | wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
}

bool wxRichTextCtrlEx::SetListStyle(const wxRichTextRange& range, const wxString& defName, int flags,
                                    int /*startFrom*/, int /*specifiedLevel*/)
{
    wxAutomaticStylesHelper helper(this);
    return helper.SetListStyle(range, defName, flags | wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
}

bool wxRichTextCtrlEx::PromoteList(int promoteBy, const wxRichTextRange& range, wxRichTextListStyleDefinition* def,
                                   int flags, int specifiedLevel)
{
    wxAutomaticStylesHelper helper(this);
    return helper.PromoteList(promoteBy, range.ToInternal(), def, flags, specifiedLevel);
}

bool wxRichTextCtrlEx::PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& defName, int flags,
                                   int specifiedLevel)
{
    wxAutomaticStylesHelper helper(this);
    return helper.PromoteList(promoteBy, range.ToInternal(), defName, flags, specifiedLevel);
}

void wxRichTextCtrlEx::SetPageMargin(int margin)
{
    m_pageMargin = margin;
    if (ApplyPageMargin())
    {
        LayoutContent();
        Refresh();
    }
}

bool wxRichTextCtrlEx::ApplyPageMargin()
{
    if (m_pageMargin < 0)
        return false;
    // Room kept for the words: at least half the window each way, and never less than a line of the
    // control's font high and a few words wide.
    const wxSize client = GetClientSize();
    const int lineRoom = GetCharHeight() + 4;
    const int wordsRoom = 8 * GetCharWidth();
    const int vertical = std::max(0, std::min({m_pageMargin, (client.y - lineRoom) / 2, client.y / 4}));
    const int horizontal = std::max(0, std::min({m_pageMargin, (client.x - wordsRoom) / 2, client.x / 4}));
    wxRichTextBuffer& buffer = GetBuffer();
    const wxTextAttrDimensions& margins = buffer.GetAttributes().GetTextBoxAttr().GetMargins();
    auto holds = [](const wxTextAttrDimension& dimension, int value) {
        return dimension.IsValid() && dimension.GetUnits() == wxTEXT_ATTR_UNITS_PIXELS && dimension.GetValue() == value;
    };
    if (holds(margins.GetLeft(), horizontal) && holds(margins.GetRight(), horizontal) &&
        holds(margins.GetTop(), vertical) && holds(margins.GetBottom(), vertical))
        return false;
    buffer.SetMargins(horizontal, horizontal, vertical, vertical);
    // The lines keep their old places until laid out again; painted with the new margin and the old
    // places, the page would show nothing but the caret.
    buffer.Invalidate(wxRICHTEXT_ALL);
    return true;
}

bool wxRichTextCtrlEx::LayoutContent(bool onlyVisibleRect)
{
    ApplyPageMargin();
    return wxRichTextCtrl::LayoutContent(onlyVisibleRect);
}

void wxRichTextCtrlEx::OnPaintWithPageMargin(wxPaintEvent& event)
{
    // The base's painting lays out a buffer whose layout was dropped.
    ApplyPageMargin();
    event.Skip();
}

void wxRichTextCtrlEx::PaintBackground(wxDC& dc)
{
    wxRichTextCtrl::PaintBackground(dc);
    PaintPageBreaks(dc);
}

void wxRichTextCtrlEx::PaintPageBreaks(wxDC& dc)
{
    const wxSize clientSize = GetClientSize();
    if (GetBuffer().IsDirty())
    {
        LayoutContent();
        SetupScrollbars();
    }
    const int bandTop = GetLogicalPoint(wxPoint(0, 0)).y;
    const int bandBottom = bandTop + clientSize.y;

    wxPen pen(wxColour(192, 192, 192), 1, wxPENSTYLE_DOT);
    bool penSet = false;
    // Paragraphs are laid out top to bottom, so the walk starts at the paragraph under the band's top
    // instead of at the first one.
    wxRichTextObjectList& children = GetBuffer().GetChildren();
    wxRichTextObjectList::compatibility_iterator node = children.GetFirst();
    if (wxRichTextParagraph* first = GetBuffer().GetParagraphAtPosition(
            std::max<long>(0, GetFirstVisiblePosition()), false))
    {
        if (wxRichTextObjectList::compatibility_iterator found = children.Find(first))
            node = found;
    }
    for (; node; node = node->GetNext())
    {
        wxRichTextParagraph* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!paragraph)
            continue;
        const wxRect rect = paragraph->GetRect();
        if (rect.y > bandBottom)
            break;
        if (rect.GetBottom() < bandTop || !paragraph->GetAttributes().HasPageBreak())
            continue;
        if (!penSet)
        {
            dc.SetPen(pen);
            dc.SetLogicalFunction(wxCOPY);
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            penSet = true;
        }
        const int y = rect.y - 2;
        dc.DrawLine(0, y, clientSize.x - 1, y);
    }
}

void wxRichTextCtrlEx::DeleteContextPicture()
{
    wxRichTextImage* picture = GetContextPicture();
    if (!picture)
        return;
    const wxRichTextRange range = picture->GetRange();
    m_contextObject = nullptr;
    Delete(wxRichTextRange(range.GetStart(), range.GetEnd() + 1));
    LayoutContent();
    Refresh(false);
}

void wxRichTextCtrlEx::DeleteSelectionOrPicture()
{
    if (!CanDeleteSelectionOrPicture())
        return;
    if (HasSelection())
        DeleteSelection();
    else
        DeleteContextPicture();
}

bool wxRichTextCtrlEx::CanDeleteSelectionOrPicture() const
{
    return GetContextPicture() != nullptr || CanDeleteSelection();
}

void wxRichTextCtrlEx::ClearContent()
{
    Clear();
}

wxRichTextEditorContainerWindow* wxRichTextCtrlEx::GetContainerWindow() const
{
    for (wxWindow* window = GetParent(); window && !window->IsTopLevel(); window = window->GetParent())
    {
        if (auto* container = dynamic_cast<wxRichTextEditorContainerWindow*>(window))
            return container;
    }
    return nullptr;
}

void wxRichTextCtrlEx::ClearFormatting(bool charactersOnly)
{
    if (!IsEditable())
        return;
    const long position = GetAdjustedCaretPosition(GetCaretPosition());
    wxRichTextParagraph* paragraph = GetBuffer().GetParagraphAtPosition(position);
    if (!paragraph)
        return;

    wxRichTextAttr caretStyle;
    GetStyle(position, caretStyle);
    caretStyle.SetFlags(caretStyle.GetFlags() & (wxTEXT_ATTR_FONT | wxTEXT_ATTR_TEXT_COLOUR |
                                                  wxTEXT_ATTR_BACKGROUND_COLOUR | wxTEXT_ATTR_CHARACTER_STYLE_NAME |
                                                  wxTEXT_ATTR_URL | wxTEXT_ATTR_EFFECTS));
    const bool inCharacterStyle = caretStyle.HasCharacterStyleName() && !caretStyle.GetCharacterStyleName().empty();

    wxAutomaticStylesHelper helper(this);
    const wxRichTextAttr noAttributes;
    const wxRichTextRange paragraphRange = paragraph->GetRange();
    if (HasSelection())
    {
        wxRichTextRange range = GetSelectionRange();
        if (range.GetEnd() == paragraphRange.GetEnd())
            range.SetEnd(range.GetEnd() + 1);
        const bool withinParagraph =
            range.GetStart() >= paragraphRange.GetStart() && range.GetEnd() <= paragraphRange.GetEnd() + 1;
        const int flags = withinParagraph || charactersOnly ? RichTextCtrlExResetCharacters : RichTextCtrlExResetAll;
        helper.SetStyle(range, noAttributes, flags);
    }
    else if (inCharacterStyle)
        helper.SetStyle(GetRangeWithSameStyle(this, position, caretStyle), noAttributes,
                        RichTextCtrlExResetCharacters);
    else
        helper.SetStyle(paragraphRange, noAttributes, RichTextCtrlExResetParagraphs);
    SetFocus();
}

wxRichTextImage* wxRichTextCtrlEx::WriteImageAndGetObject(const wxRichTextImageBlock& imageBlock)
{
    WriteImage(imageBlock);
    return dynamic_cast<wxRichTextImage*>(GetFocusObject()->GetLeafObjectAtPosition(GetInsertionPoint() - 1));
}

void wxRichTextCtrlEx::SetDefaultParagraphStyleName(const wxString& name)
{
    m_defaultParagraphStyleName = name;
    if (name.empty())
        return;
    wxRichTextAttr attr;
    attr.SetParagraphStyleName(name);
    SetDefaultStyle(attr);
}

bool wxRichTextCtrlEx::LoadXmlValue(const wxString& text)
{
    GetBuffer().Clear();
    if (!RichTextCtrlExLoadXml(GetBuffer(), text))
        return false;
    LayoutContent();
    Refresh(false);
    return true;
}

bool wxRichTextCtrlEx::SetRichValue(const wxString& text)
{
    Freeze();
    if (!text.StartsWith(wxS("<?xml")) || !LoadXmlValue(text))
        ChangeValue(text);
    Thaw();
    return true;
}

void wxRichTextCtrlEx::SetXmlOrPlainValue(const wxString& text)
{
    m_programmaticUpdate = true;
    Freeze();
    if (!IsXmlText(text) || !LoadXmlValue(text))
        ChangeValue(text);
    Thaw();
    m_programmaticUpdate = false;
}

bool wxRichTextCtrlEx::IsSelectionTextEffect(int effects)
{
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_EFFECTS);
    attr.SetTextEffects(effects);
    attr.SetTextEffectFlags(effects);
    if (HasSelection())
        return HasCharacterAttributes(GetSelectionRange(), attr);

    wxRichTextAttr style;
    if (!GetStyle(GetAdjustedCaretPosition(GetCaretPosition()), style))
        return false;
    if (IsDefaultStyleShowing())
        wxRichTextApplyStyle(style, GetDefaultStyleEx());
    return (style.GetTextEffects() & effects) != 0;
}

bool wxRichTextCtrlEx::IsSelectionSuperscript()
{
    return IsSelectionTextEffect(RichTextCtrlExEffectSuperscript);
}

bool wxRichTextCtrlEx::IsSelectionSubscript()
{
    return IsSelectionTextEffect(RichTextCtrlExEffectSubscript);
}

bool wxRichTextCtrlEx::IsSelectionCapitals()
{
    return IsSelectionTextEffect(RichTextCtrlExEffectCapitals);
}

bool wxRichTextCtrlEx::IsSelectionSmallCapitals()
{
    return IsSelectionTextEffect(RichTextCtrlExEffectSmallCapitals);
}

bool wxRichTextCtrlEx::IsSelectionStrikethrough()
{
    return IsSelectionTextEffect(RichTextCtrlExEffectStrikethrough);
}

void wxRichTextCtrlEx::OnCut(wxCommandEvent& WXUNUSED(event))
{
    if (CanCut() && IsEditable())
    {
        Cut();
        SendTextUpdatedEvent();
    }
}

void wxRichTextCtrlEx::OnPaste(wxCommandEvent& WXUNUSED(event))
{
    if (CanPaste())
    {
        Paste();
        SendTextUpdatedEvent();
    }
}

void wxRichTextCtrlEx::OnPasteUnformatted(wxCommandEvent& WXUNUSED(event))
{
    if (CanPasteUnformatted())
        PasteUnformatted();
}

void wxRichTextCtrlEx::OnClear(wxCommandEvent& WXUNUSED(event))
{
    DeleteSelectionOrPicture();
}

void wxRichTextCtrlEx::OnUpdateClear(wxUpdateUIEvent& event)
{
    event.Enable(CanDeleteSelectionOrPicture());
}

void wxRichTextCtrlEx::OnBufferReset(wxRichTextEvent& event)
{
    if (event.GetEventObject() == this && !m_defaultParagraphStyleName.empty())
        SetDefaultParagraphStyleName(m_defaultParagraphStyleName);
    else
        event.Skip();
}

void wxRichTextCtrlEx::OnCharacter(wxRichTextEvent& event)
{
    if (event.GetId() != GetId())
    {
        event.Skip();
        return;
    }
    if (m_programmaticUpdate)
        return;
    TypedCharacterProcessor processor = FindTypedCharacterProcessor();
    if (!processor)
    {
        event.Skip();
        return;
    }
    processor(this, event.GetPosition(), event.GetCharacter());
}

void wxRichTextCtrlEx::OnReturn(wxRichTextEvent& event)
{
    if (event.GetId() != GetId())
    {
        event.Skip();
        return;
    }
    if (m_programmaticUpdate)
        return;
    if (TypedCharacterProcessor processor = FindTypedCharacterProcessor())
        processor(this, event.GetPosition(), wxChar(10));
}

bool wxRichTextCtrlEx::Newline()
{
    return GetFocusObject()->InsertNewlineWithUndo(
        &GetBuffer(), GetInsertionPoint(), this,
        wxRICHTEXT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE | wxRICHTEXT_INSERT_INTERACTIVE);
}

void wxRichTextCtrlEx::OnShortcutKeyDown(wxKeyEvent& event)
{
    // Function keys, keys held with Alt, Control with the page keys and the Control letters that would
    // reach the base as Backspace, Tab or Return are the menus' (Control and Shift with the other keys select
    // text as the cursor moves; Alt with the arrows, Home, End and Return would otherwise move the caret or
    // type a line break; Ctrl+H would delete a word and Ctrl+M start a paragraph).
    const int keyCode = event.GetKeyCode();
    const bool pageKey = keyCode == WXK_PAGEUP || keyCode == WXK_PAGEDOWN;
    const bool shortcut = (keyCode >= WXK_F1 && keyCode <= WXK_F24) || event.AltDown() ||
                          (event.ControlDown() && pageKey) || qmIsEditingControlLetter(event);
    if (!shortcut || !wxRunMenuShortcut(this, event))
        event.Skip();
}

void wxRichTextCtrlEx::OnShortcutChar(wxKeyEvent& event)
{
    // With Ctrl held, a letter key arrives as the control character of that letter (Ctrl+Alt+T as
    // U+0014), which the base control would type into the text: such a character is a shortcut that no
    // menu took, never text. Return, Tab, Backspace and Escape come from keys of their own.
    const wxChar character = event.GetUnicodeKey();
    const bool fromLetterKey = event.GetRawKeyCode() < 0xff00; // the X key symbols of Return and kin lie above
    if (event.ControlDown() && character != WXK_NONE && character < 0x20 && fromLetterKey)
    {
        // Ctrl alone is left unhandled for the menu's accelerators; Ctrl+Alt would be typed by the base.
        if (!event.AltDown())
            event.Skip();
        return;
    }
    event.Skip();
}
