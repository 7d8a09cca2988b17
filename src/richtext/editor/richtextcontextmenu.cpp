// The right-click menu of the enhanced control: clipboard and undo commands, the formatting dialogs, the
// insert commands (handled by the container) and the style submenus (handled here).

#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/faststylesheet.h"
#include "richtext/sheetlists.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// Each list has its own id range; longer lists would run into the next range and apply the wrong kind of
// style, so they stop at the range's end.
constexpr size_t ContextMenuMaxParagraphStyles =
    wxID_RICHTEXT_PARAGRAPH_STYLE_LAST - wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST + 1;
// Both ends of a range are usable ids, hence the + 1: ids 100 to 109 would make room for ten
// styles.
constexpr size_t ContextMenuMaxCharacterStyles =
    wxID_RICHTEXT_CHARACTER_STYLE_LAST - wxID_RICHTEXT_CHARACTER_STYLE_FIRST + 1;

// Plain character-code order, whatever the locale.
int ContextMenuCompareNames(const wxString& first, const wxString& second)
{
    return first.compare(second);
}

// Builds one submenu and fills names in step with it: the item with id firstId + i stands for
// names[i]. The caller keeps the array, since it is what turns a chosen id back into a style name.
wxMenu* ContextMenuStyleList(wxArrayString& names, wxRichTextStyleSheet* sheet, int kind, size_t maxCount,
                             int firstId, bool editable)
{
    for (size_t i = 0; i < GetStyleCountByKind(sheet, kind); ++i)
        names.Add(GetStyleByKind(sheet, kind, i)->GetName());
    // Sorting has to come before the ids are handed out, or id and index would disagree. Because
    // the cut follows the sort, an overlong list loses the names that sort last.
    names.Sort(ContextMenuCompareNames);
    if (names.size() > maxCount)
        names.resize(maxCount);
    auto* submenu = new wxMenu;
    for (size_t i = 0; i < names.size(); ++i)
    {
        // The label is escaped, so a style named "Q&A" shows its ampersand, while names keeps the
        // raw text needed for the later lookup.
        submenu->Append(firstId + int(i), wxControl::EscapeMnemonics(names[i])); // a name, not a mnemonic
        submenu->Enable(firstId + int(i), editable);
    }
    return submenu;
}
} // namespace

// Returns a caret position, which is the index of the character in front of the caret. A hit
// before character 5 gives 4, and one before character 0 gives -1, the valid place ahead of all
// text. That is why a miss needs a value of its own, -2.
long wxRichTextCtrlEx::HitTestCaretPosition(const wxPoint& clientPoint)
{
    wxClientDC dc(this);
    PrepareDC(dc);
    dc.SetFont(GetFont());
    long position = 0;
    wxRichTextObject* hitObject = nullptr;
    wxRichTextObject* contextObject = nullptr;
    wxRichTextDrawingContext context(&GetBuffer());
    const int hit = GetBuffer().HitTest(dc, context, GetUnscaledPoint(GetLogicalPoint(clientPoint)), position,
                                        &hitObject, &contextObject);
    if (hit == wxRICHTEXT_HITTEST_NONE)
        return -2;
    if (hit & wxRICHTEXT_HITTEST_BEFORE)
        --position;
    return position;
}

void wxRichTextCtrlEx::OnContextMenu(wxContextMenuEvent& event)
{
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    // A menu opened from the keyboard carries wxDefaultPosition. It then has no click point, so
    // the caret stays put, no context object is looked up and PopupMenu chooses the place itself.
    const wxPoint screenPoint = event.GetPosition();
    const bool fromMouse = screenPoint != wxDefaultPosition;
    const wxPoint clientPoint = fromMouse ? ScreenToClient(screenPoint) : wxPoint(0, 0);
    // An existing selection is left alone, so that the clipboard commands in the menu still act on
    // it.
    if (fromMouse && !HasSelection())
    {
        const long caret = HitTestCaretPosition(clientPoint);
        if (caret >= -1)
        {
            MoveCaret(caret, false);
            // The typing style has to follow the caret, so this comes after the move.
            SetDefaultStyleToCursorStyle();
        }
    }

    // Cleared first, so that a keyboard menu or a click that hits nothing does not inherit an
    // earlier object. GetContextPicture reads this field, and through it CanCopy, CanCut and the
    // delete commands.
    m_contextObject = nullptr;
    m_contextObjectPosition = -1;
    if (fromMouse)
    {
        wxClientDC dc(this);
        PrepareDC(dc);
        dc.SetFont(GetFont());
        long position = 0;
        wxRichTextObject* hitObject = nullptr;
        wxRichTextObject* contextObject = nullptr;
        wxRichTextDrawingContext context(&GetBuffer());
        const int hit = GetBuffer().HitTest(dc, context, GetUnscaledPoint(GetLogicalPoint(clientPoint)), position,
                                            &hitObject, &contextObject);
        // Here position is used as the hit test gave it, without the step back made for the caret:
        // what counts is the object under the pointer, not the character in front of the caret.
        if (hit & (wxRICHTEXT_HITTEST_BEFORE | wxRICHTEXT_HITTEST_AFTER | wxRICHTEXT_HITTEST_ON))
        {
            m_contextObject = GetBuffer().GetLeafObjectAtPosition(position);
            m_contextObjectPosition = m_contextObject ? position : -1;
        }
    }

    CreateContextMenu();
    if (m_contextMenu)
        PopupMenu(m_contextMenu, fromMouse ? clientPoint : wxDefaultPosition);
    // The buffer owns the object and a later edit may delete it, so the pointer is dropped once
    // the menu is done. It must stay set during PopupMenu, because the picture commands depend on
    // it.
    m_contextObject = nullptr;
    m_contextObjectPosition = -1;
}

wxMenu* wxRichTextCtrlEx::NewContextMenuWithEditingItems()
{
    // The control owns its menu between popups: the previous one is freed here, the last one in
    // the destructor. The returned pointer is for adding items, not for deleting.
    delete m_contextMenu;
    m_contextMenu = new wxMenu;
    wxMenu* menu = m_contextMenu;
    menu->Append(wxID_UNDO, _("&Undo"));
    menu->Append(wxID_REDO, _("&Redo"));
    menu->AppendSeparator();
    menu->Append(wxID_CUT, _("Cu&t"));
    menu->Append(wxID_COPY, _("&Copy"));
    menu->Append(wxID_PASTE, _("&Paste"));
    menu->Append(wxID_CLEAR, _("&Delete"));
    menu->AppendSeparator();
    menu->Append(wxID_SELECTALL, _("Select &All"));
    menu->AppendSeparator();
    return menu;
}

void wxRichTextCtrlEx::CreateContextMenu()
{
    wxMenu* menu = NewContextMenuWithEditingItems();
    AddFormattingMenuItems(menu);
    menu->AppendSeparator();
    menu->Append(wxID_RICHTEXT_INSERT_PICTURE, _("Insert &Picture..."), _("Inserts a picture"));
    menu->Append(wxID_RICHTEXT_INSERT_SYMBOL, _("Insert Symb&ol..."), _("Inserts a symbol"));
    menu->Append(wxID_RICHTEXT_INSERT_URL, _("Insert &URL..."), _("Inserts a web location"));
    if (wxRichTextStyleSheet* sheet = GetBuffer().GetStyleSheet())
        AddStyleSubmenus(menu, sheet);
    AddCustomContextMenuItems(menu);
}

void wxRichTextCtrlEx::AddStyleSubmenus(wxMenu* menu, wxRichTextStyleSheet* sheet)
{
    // ContextMenuStyleList appends to the arrays, so names left from the previous menu would shift
    // every index and make an item apply another style.
    m_paragraphStyleNames.clear();
    m_characterStyleNames.clear();
    menu->AppendSeparator();
    auto* styles = new wxMenu;
    // Once attached, the submenu belongs to its parent and is freed along with m_contextMenu.
    menu->AppendSubMenu(styles, _("&Styles"));
    styles->AppendSubMenu(ContextMenuStyleList(m_paragraphStyleNames, sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH,
                                               ContextMenuMaxParagraphStyles, wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST,
                                               IsEditable()),
                          _("&Paragraph Styles"));
    if (sheet->GetCharacterStyleCount() > 0)
        styles->AppendSubMenu(ContextMenuStyleList(m_characterStyleNames, sheet, wxRICHTEXT_STYLE_KIND_CHARACTER,
                                                   ContextMenuMaxCharacterStyles,
                                                   wxID_RICHTEXT_CHARACTER_STYLE_FIRST, IsEditable()),
                              _("&Character Styles"));
}

void wxRichTextCtrlEx::AddCustomContextMenuItems(wxMenu* WXUNUSED(menu))
{
}

void wxRichTextCtrlEx::AddFormattingMenuItems(wxMenu* menu)
{
    menu->Append(wxID_RICHTEXT_FONT_DIALOG, _("&Font..."));
    menu->Append(wxID_RICHTEXT_PARAGRAPH_DIALOG, _("&Paragraph..."));
    menu->Append(wxID_RICHTEXT_EDIT_STYLES, _("Edit St&yles..."));
}

// Turns a menu id into a style name: firstId + 2 gives names[2]. On success it sets name and
// returns the current sheet; otherwise it returns null and leaves name untouched. In a read-only
// control the command is swallowed, while an id outside the range is skipped on to other handlers.
wxRichTextStyleSheet* wxRichTextCtrlEx::FindChosenStyle(wxCommandEvent& event, int firstId, int lastId,
                                                        const wxArrayString& names, wxString& name)
{
    if (!IsEditable())
        return nullptr;
    const int id = event.GetId();
    if (id < firstId || id > lastId)
    {
        event.Skip();
        return nullptr;
    }
    wxRichTextStyleSheet* sheet = GetBuffer().GetStyleSheet();
    const size_t index = size_t(id - firstId);
    if (!sheet || index >= names.size())
        return nullptr;
    name = names[index];
    return sheet;
}

void wxRichTextCtrlEx::OnParagraphStyleMenu(wxCommandEvent& event)
{
    wxString name;
    wxRichTextStyleSheet* sheet = FindChosenStyle(event, wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST,
                                                  wxID_RICHTEXT_PARAGRAPH_STYLE_LAST, m_paragraphStyleNames, name);
    // The name dates from when the menu was built, so the style is looked up again before it is
    // applied.
    if (!sheet || !FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, name))
        return;
    wxRichTextAttr attr;
    // Just the name is set here, not the style's attributes, unlike the character handler, which
    // passes the merged look as well.
    attr.SetParagraphStyleName(name);
    wxAutomaticStylesHelper(this).ApplyToSelectionOrParagraph(attr, wxRICHTEXT_SETSTYLE_WITH_UNDO |
                                                                        wxRICHTEXT_SETSTYLE_RESET);
}

// Reports whether a run touched by the selection carries any attribute flag, stopping at the first
// one found. A character style name is such a flag too, so a run that already has a style counts
// as formatted.
bool wxRichTextCtrlEx::SelectionHasOwnCharacterFormatting() const
{
    const wxRichTextRange range = GetSelectionRange();
    for (wxRichTextObjectList::compatibility_iterator node = GetBuffer().GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!paragraph || paragraph->GetRange().IsOutside(range))
            continue;
        for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
             child = child->GetNext())
        {
            wxRichTextObject* run = child->GetData();
            if (!run->GetRange().IsOutside(range) && run->GetAttributes().GetFlags() != 0)
                return true;
        }
    }
    return false;
}

void wxRichTextCtrlEx::OnCharacterStyleMenu(wxCommandEvent& event)
{
    wxString name;
    wxRichTextStyleSheet* sheet = FindChosenStyle(event, wxID_RICHTEXT_CHARACTER_STYLE_FIRST,
                                                  wxID_RICHTEXT_CHARACTER_STYLE_LAST, m_characterStyleNames, name);
    if (!sheet)
        return;
    wxRichTextStyleDefinition* definition = FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, name);
    if (!definition)
        return;
    // Merging brings in what the style inherits from its base styles, which its own definition
    // does not hold.
    wxRichTextAttr attr = definition->GetStyleMergedWithBase(sheet);
    attr.SetCharacterStyleName(name);
    // Runs with formatting of their own get the style's look but not its name.
    if (HasSelection() && SelectionHasOwnCharacterFormatting())
    {
        attr.SetCharacterStyleName(wxEmptyString);
        // Emptying the name is not enough: while the flag is set, the attribute still counts as
        // present and the empty name would be applied.
        attr.SetFlags(attr.GetFlags() & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME);
    }
    // Without the reset flag used for paragraph styles, formatting that the chosen style does not
    // mention stays on the text.
    wxAutomaticStylesHelper(this).ApplyToSelectionOrParagraph(attr, wxRICHTEXT_SETSTYLE_WITH_UNDO);
}
