/*
 * Joins a style list, a description window, a kind selector and a search row in one panel and
 * keeps them in step with a rich-text control. OnIdle watches a key made of focus, caret,
 * selections and edit history; when it changes, UpdateFromCaret selects the style at the caret and
 * UpdateDescription renews the description. Searching runs through m_searchResults, whose helper
 * gets row numbers as text from FindMatches and selects a row in SelectMatch. m_suppressEvents is
 * raised while the code itself changes the selector or search field, so that their handlers do not
 * take this for user input.
 */
#include "richtext/editor/stylelistctrl.h"

#include "controls/fixedsearchctrl.h"
#include "controls/uitheme.h"
#include "dialogs/smallarrowbitmap.h"
#include "foundation/kindcast.h"
#include "richtext/editor/styledescriptionwindow.h"
#include "richtext/editor/stylelistbox.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cshelp.h>
#include <wx/html/htmlcell.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(wxRichTextStyleListCtrlEnh, wxPanel);

// The choice entry accepts any id because the selector is created with wxID_ANY; OnChooseType
// sorts out foreign choices by comparing the event's object.
wxBEGIN_EVENT_TABLE(wxRichTextStyleListCtrlEnh, wxPanel)
    EVT_CHOICE(wxID_ANY, wxRichTextStyleListCtrlEnh::OnChooseType)
    EVT_SIZE(wxRichTextStyleListCtrlEnh::OnSize)
    EVT_CONTEXT_MENU(wxRichTextStyleListCtrlEnh::OnContextMenu)
    EVT_IDLE(wxRichTextStyleListCtrlEnh::OnIdle)
    EVT_TEXT(ID_RICHTEXTSTYLELIST_SEARCH, wxRichTextStyleListCtrlEnh::OnSearchText)
    EVT_TEXT_ENTER(ID_RICHTEXTSTYLELIST_SEARCH, wxRichTextStyleListCtrlEnh::OnSearchEnter)
    // wxGTK's search control turns Enter into a search event and keeps the text-enter event to itself.
    EVT_SEARCH(ID_RICHTEXTSTYLELIST_SEARCH, wxRichTextStyleListCtrlEnh::OnSearchEnter)
    EVT_BUTTON(ID_RICHTEXTSTYLELIST_PREVIOUS, wxRichTextStyleListCtrlEnh::OnPrevious)
    EVT_UPDATE_UI(ID_RICHTEXTSTYLELIST_PREVIOUS, wxRichTextStyleListCtrlEnh::OnUpdatePrevious)
    EVT_BUTTON(ID_RICHTEXTSTYLELIST_NEXT, wxRichTextStyleListCtrlEnh::OnNext)
    EVT_UPDATE_UI(ID_RICHTEXTSTYLELIST_NEXT, wxRichTextStyleListCtrlEnh::OnUpdateNext)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxRichTextStyleListCtrlEnhSearchCtrlEventHandler, wxEvtHandler)
    EVT_KEY_DOWN(wxRichTextStyleListCtrlEnhSearchCtrlEventHandler::OnKeyDown)
wxEND_EVENT_TABLE()

namespace
{
// Sets the help text, and the tool tip as well when the panel wants tool tips.
void StyleListSetHelp(wxWindow* window, const wxString& help, bool toolTips)
{
    window->SetHelpText(help);
    if (toolTips)
        window->SetToolTip(help);
}

wxRichTextStyleListBoxEnh* StyleListBoxOf(wxWindow* list)
{
    // Null for a window of another class as well as for a control whose list has not been created
    // yet.
    auto* owner = qmDynamicCast<wxRichTextStyleListCtrlEnh>(list);
    return owner ? owner->GetStyleListBox() : nullptr;
}
} // namespace

void wxRichTextStyleListCtrlSearchHelper::DoSearch(wxWindow* list, const wxString& text)
{
    // The matches are row numbers and not styles, so they fit the list as it is now and lose their
    // meaning when it is rebuilt.
    if (auto* owner = qmDynamicCast<wxRichTextStyleListCtrlEnh>(list))
        SetMatches(owner->FindMatches(text), true);
}

void wxRichTextStyleListCtrlSearchHelper::SelectMatch(wxWindow* list, const wxString& item)
{
    wxRichTextStyleListBoxEnh* listBox = StyleListBoxOf(list);
    if (!listBox)
        return;
    long index = 0;
    // Text that is not a number, or a negative number, falls back to the first row.
    if (!item.ToLong(&index) || index < 0)
        index = 0;
    // A match found before a rebuild can point past the end of a list that has become shorter;
    // such a match is ignored.
    if (size_t(index) >= listBox->GetItemCount())
        return;
    listBox->SetSelection(int(index));
    if (!listBox->IsRowVisible(size_t(index)))
        listBox->ScrollToRow(size_t(index));
}

void wxRichTextStyleListCtrlEnh::Init()
{
    // Null pointers are the state the other methods test for. The list and description stay null
    // until Create, and the selector and search members stay null for good when the selectors are
    // hidden.
    m_suppressEvents = false;
    m_styleListBox = nullptr;
    m_descriptionWindow = nullptr;
    m_styleChoice = nullptr;
    m_lastWidth = 0;
    m_lastHeight = 0;
    m_searchCtrl = nullptr;
    m_previousButton = nullptr;
    m_nextButton = nullptr;
    m_suspendIdle = false;
    m_searchResults.Init();
    m_searchKeyHandler = nullptr;
}

bool wxRichTextStyleListCtrlEnh::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                        long style)
{
    // The themed border is a default: a border style passed by the caller is kept.
    if ((style & wxBORDER_MASK) == 0)
        style |= wxGetDefaultThemedBorder();
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    SetHelpText(_("Shows the available styles."));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // An explicit size also becomes the minimum, so a surrounding sizer does not shrink the panel
    // below it.
    if (size != wxDefaultSize)
    {
        SetInitialSize(size);
        SetMinSize(size);
    }

    // With the selectors hidden the list fills the panel without a border of its own and has a
    // margin on all four sides. Otherwise it has no bottom margin, because the rows below bring
    // their own top margin.
    const bool hideSelectors = (style & wxRICHTEXTSTYLELIST_HIDE_SELECTORS) != 0;
    m_styleListBox = new wxRichTextStyleListBoxEnh(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                   hideSelectors ? long(wxBORDER_NONE)
                                                                 : long(wxGetDefaultThemedBorder()));
    m_descriptionWindow = new wxRichTextStyleDescriptionWindow(this, wxID_ANY, wxDefaultPosition, wxSize(20, 150),
                                                               wxHW_DEFAULT_STYLE | wxGetDefaultThemedBorder());
    // The description starts hidden and takes no room in the sizer until ShowDescription turns it
    // on.
    m_descriptionWindow->Hide();
    m_descriptionWindow->SetFontSizes(0);

    // Three dialog units, converted to pixels, so the margins follow the panel's font.
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_styleListBox, 1, hideSelectors ? (wxEXPAND | wxALL) : (wxEXPAND | wxLEFT | wxRIGHT | wxTOP), border);
    sizer->Add(m_descriptionWindow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
    // The rows are added last and so stand below the list and the description.
    if (!hideSelectors)
        CreateSelectorRows(sizer, border, (style & wxRICHTEXTSTYLELIST_MORE_BUTTON) != 0);
    SetSizer(sizer);
    Layout();

    if (m_styleChoice)
    {
        m_suppressEvents = true;
        // The list starts with paragraph styles, type 1, so the selector opens on "Paragraph
        // styles" instead of its first entry.
        m_styleChoice->SetSelection(StyleTypeToIndex(m_styleListBox->GetStyleType()));
        m_suppressEvents = false;
    }
    // Has to follow CreateSelectorRows, which creates the search control; with hidden selectors
    // the helper is given null.
    m_searchResults.SetList(this);
    m_searchResults.SetSearchCtrl(m_searchCtrl);
    return true;
}

// Builds the kind selector row and the search row. It is not called when the selectors are hidden,
// which is why the other methods test m_styleChoice and m_searchCtrl before using them.
void wxRichTextStyleListCtrlEnh::CreateSelectorRows(wxSizer* sizer, int border, bool moreButton)
{
    const bool toolTips = ShowToolTips();

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(typeRow, 0, wxEXPAND);
    // The last entry repeats the first: choice index 4 maps to all kinds of style as well.
    const wxString choices[] = {_("All styles"), _("Paragraph styles"), _("Character styles"), _("List styles"),
                                _("All styles")};
    m_styleChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, WXSIZEOF(choices), choices, 0,
                                 wxDefaultValidator, wxS("choice"));
    typeRow->Add(m_styleChoice, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, border);
    if (moreButton)
    {
        auto* more = new wxButton(this, wxID_ANY, _("More"));
        typeRow->Add(more, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP, border);
    }

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(searchRow, 0, wxEXPAND);
    // wxTE_PROCESS_ENTER is needed for the field to send the text-enter event that OnSearchEnter
    // handles.
    m_searchCtrl = new wxFixedSearchCtrl(this, ID_RICHTEXTSTYLELIST_SEARCH, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator, wxS("searchCtrl"));
    StyleListSetHelp(m_searchCtrl, _("Searches for an object."), toolTips);
    searchRow->Add(m_searchCtrl, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);

    m_previousButton = new wxBitmapButton(this, ID_RICHTEXTSTYLELIST_PREVIOUS, wxGetSmallArrowBitmap(true, this),
                                          wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                          wxS("button"));
    StyleListSetHelp(m_previousButton, _("Shows the previous search result."), toolTips);
    searchRow->Add(m_previousButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    m_nextButton = new wxBitmapButton(this, ID_RICHTEXTSTYLELIST_NEXT, wxGetSmallArrowBitmap(false, this),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                      wxS("button"));
    StyleListSetHelp(m_nextButton, _("Shows the next search result."), toolTips);
    searchRow->Add(m_nextButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);

    // GTK's search control is one native entry with no inner text control: the keys arrive at the control
    // itself then.
    wxWindow* keyTarget = FindToolBarControlOfClass(m_searchCtrl);
    if (!keyTarget)
        keyTarget = m_searchCtrl;
    // The pushed handler sees key presses before the field does, so Up, Down and Shift+Enter can
    // act on the list while the focus stays in the field. The window does not own it; the
    // destructor removes and deletes it.
    m_searchKeyHandler = new wxRichTextStyleListCtrlEnhSearchCtrlEventHandler(this);
    keyTarget->PushEventHandler(m_searchKeyHandler);
}

wxRichTextStyleListCtrlEnh::~wxRichTextStyleListCtrlEnh()
{
    // The child windows are destroyed after this body, by the base class. The handler must be off
    // the search field by then, because wxWidgets expects a window to have no pushed handlers left
    // when it is destroyed.
    if (m_searchKeyHandler && m_searchCtrl)
    {
        // The same lookup as in CreateSelectorRows, so the handler is taken off the window it was
        // pushed onto.
        wxWindow* keyTarget = FindToolBarControlOfClass(m_searchCtrl);
        (keyTarget ? keyTarget : static_cast<wxWindow*>(m_searchCtrl))->RemoveEventHandler(m_searchKeyHandler);
        // RemoveEventHandler only unlinks the handler, so it is deleted here.
        delete m_searchKeyHandler;
        m_searchKeyHandler = nullptr;
    }
}

wxSearchCtrl* wxRichTextStyleListCtrlEnh::GetSearchCtrl() const
{
    return m_searchCtrl;
}

void wxRichTextStyleListCtrlEnh::UpdateStyles()
{
    if (m_styleListBox)
        m_styleListBox->UpdateStyles();
}

wxString wxRichTextStyleListCtrlEnh::DecorateItemName(const wxString& name, wxRichTextStyleDefinition* def) const
{
    // The kind is marked only where kinds are mixed: a character style "Quote" reads "Quote [C]"
    // in the list of all styles and plain "Quote" in the list of character styles.
    if (!m_styleListBox || m_styleListBox->GetStyleType() != wxRICHTEXT_STYLE_LIST_ALL || !def)
        return name;
    if (qmDynamicCast<wxRichTextCharacterStyleDefinition>(def))
        return name + wxS(" [C]");
    // A list style is also a paragraph style: ask for the narrower kind first.
    if (qmDynamicCast<wxRichTextListStyleDefinition>(def))
        return name + wxS(" [L]");
    if (qmDynamicCast<wxRichTextParagraphStyleDefinition>(def))
        return name + wxS(" [P]");
    return name;
}

bool wxRichTextStyleListCtrlEnh::ShowContextMenu(bool, const wxPoint&, wxWindow*)
{
    // False means that no menu was shown, and OnContextMenu then passes the event on.
    return false;
}

void wxRichTextStyleListCtrlEnh::ShowDescription(bool show)
{
    if (!m_descriptionWindow)
        return;
    // Going through the sizer makes the list give up or regain the room of the description at the
    // following Layout.
    if (GetSizer())
        GetSizer()->Show(m_descriptionWindow, show);
    else
        m_descriptionWindow->Show(show);
    Layout();
}

bool wxRichTextStyleListCtrlEnh::IsDescriptionShown() const
{
    return m_descriptionWindow && m_descriptionWindow->IsShown();
}

void wxRichTextStyleListCtrlEnh::ShowDescriptionFor(wxRichTextStyleDefinition* def)
{
    if (!m_descriptionWindow)
        return;
    // The page is set before anything is measured, since the height wanted below is that of the
    // laid-out content.
    m_descriptionWindow->SetPage(MakeDescriptionPage(def));

    wxHtmlContainerCell* content = m_descriptionWindow->GetInternalRepresentation();
    const int wanted = (content ? content->GetHeight() : 0) + 4;
    // In a panel 300 high, content of 96 wants 100 and gets it; content of 300 wants 304 and is
    // held to 150; content of 20 wants 24 and is raised to 50. The lower bound is applied last, so
    // it wins in a panel less than 100 high.
    const int height = wxMax(wxMin(wanted, GetSize().y / 2), 50);
    const wxRect rect = m_descriptionWindow->GetRect();
    m_descriptionWindow->SetSize(rect.x, rect.y, rect.width, height);
    // The sizer gives the description no share of spare room, so this minimum is what keeps the
    // new height through the Layout below.
    m_descriptionWindow->SetMinSize(wxSize(20, height));

    const long style = m_descriptionWindow->GetWindowStyleFlag();
    // Scroll bars are turned off when the window got exactly the height it wanted. A height raised
    // to 50 or cut to half the panel selects the automatic setting.
    const long scrollBars = height == wanted ? wxHW_SCROLLBAR_NEVER : wxHW_SCROLLBAR_AUTO;
    // Clears both scroll bar flags before setting one, so that the two never stand together.
    const long newStyle = (style & ~long(wxHW_SCROLLBAR_NEVER | wxHW_SCROLLBAR_AUTO)) | scrollBars;
    if (newStyle != style)
    {
        m_descriptionWindow->SetWindowStyleFlag(newStyle);
        m_descriptionWindow->ShowScrollbars(wxSHOW_SB_NEVER,
                                            scrollBars == wxHW_SCROLLBAR_NEVER ? wxSHOW_SB_NEVER : wxSHOW_SB_DEFAULT);
        // The content was laid out under the former scroll bar setting, which can change the width
        // left for text, so the page is set once more.
        m_descriptionWindow->SetPage(MakeDescriptionPage(def));
    }

    // OnSize compares against these values to tell whether the panel has shrunk since the
    // description was last fitted.
    m_lastWidth = GetSize().x;
    m_lastHeight = GetSize().y;
    Layout();
}

void wxRichTextStyleListCtrlEnh::SetStyleSheet(wxRichTextStyleSheet* sheet)
{
    // Stores the sheet without listing its styles; UpdateStyles has to be called for the items to
    // change.
    if (m_styleListBox)
        m_styleListBox->SetStyleSheet(sheet);
}

wxRichTextStyleSheet* wxRichTextStyleListCtrlEnh::GetStyleSheet() const
{
    return m_styleListBox ? m_styleListBox->GetStyleSheet() : nullptr;
}

void wxRichTextStyleListCtrlEnh::SetRichTextCtrl(wxRichTextCtrl* ctrl)
{
    if (m_styleListBox)
        m_styleListBox->SetRichTextCtrl(ctrl);
}

wxRichTextCtrl* wxRichTextStyleListCtrlEnh::GetRichTextCtrl() const
{
    return m_styleListBox ? m_styleListBox->GetRichTextCtrl() : nullptr;
}

void wxRichTextStyleListCtrlEnh::SetStyleType(int type)
{
    if (!m_styleListBox)
        return;
    // The list calls back to UpdateStyles of this control, so the items are rebuilt before the
    // selector is brought into line.
    m_styleListBox->SetStyleType(type);
    if (m_styleChoice)
    {
        m_suppressEvents = true;
        m_styleChoice->SetSelection(StyleTypeToIndex(m_styleListBox->GetStyleType()));
        m_suppressEvents = false;
    }
}

int wxRichTextStyleListCtrlEnh::GetStyleType() const
{
    return m_styleListBox ? m_styleListBox->GetStyleType() : 0;
}

int wxRichTextStyleListCtrlEnh::StyleTypeToIndex(int type)
{
    // Kinds without an entry of their own, such as box styles (4), show as "All styles".
    return type >= 0 && type <= 3 ? type : 0;
}

int wxRichTextStyleListCtrlEnh::IndexToStyleType(int index)
{
    // Index 4, the repeated last entry, and -1 for no selection both give all kinds.
    return index >= 1 && index <= 3 ? index : wxRICHTEXT_STYLE_LIST_ALL;
}

void wxRichTextStyleListCtrlEnh::ClearDescription()
{
    // m_lastDescriptionKey stays as it was, so the window remains empty until the described state
    // changes or an update is forced.
    if (m_descriptionWindow)
        m_descriptionWindow->SetPage(wxEmptyString);
}

void wxRichTextStyleListCtrlEnh::DoSearch()
{
    m_searchResults.Search();
}

wxArrayString wxRichTextStyleListCtrlEnh::FindMatches(const wxString& text) const
{
    wxArrayString matches;
    if (!m_styleListBox)
        return matches;
    // Both sides are lower-cased, so case does not matter. An empty text is contained in every
    // name and therefore matches each row that has a style.
    const wxString lowerText = text.Lower();
    for (size_t i = 0; i < m_styleListBox->GetItemCount(); ++i)
    {
        wxRichTextStyleDefinition* def = m_styleListBox->GetStyle(i);
        // Tests the plain style name, so a mark such as " [P]" cannot be searched for. With
        // "Heading 1" in row 3, the text "head" yields the match "3", the form SelectMatch reads
        // back.
        if (def && def->GetName().Lower().Contains(lowerText))
            matches.Add(wxString::Format(wxS("%d"), int(i)));
    }
    return matches;
}

bool wxRichTextStyleListCtrlEnh::IsOwnInputWindow(wxWindow* window) const
{
    if (!window)
        return false;
    // On platforms where the search control has an inner text control, that one holds the focus;
    // elsewhere it is the search control itself.
    wxWindow* searchText = m_searchCtrl ? FindToolBarControlOfClass(m_searchCtrl) : nullptr;
    if (!searchText)
        searchText = m_searchCtrl;
    // The kind selector is not among these windows. UpdateFromCaret covers it by its parent, while
    // UpdateDescription treats it like a window outside the panel.
    return window == m_styleListBox || (searchText && window == searchText) ||
           (m_previousButton && window == m_previousButton) || (m_nextButton && window == m_nextButton);
}

void wxRichTextStyleListCtrlEnh::UpdateFromCaret()
{
    wxRichTextCtrl* ctrl = GetRichTextCtrl();
    if (m_styleListBox && ctrl)
    {
        wxWindow* focus = wxWindow::FindFocus();
        // Without a focused window there is no telling whether the list or the text is being used,
        // so everything is left as it is.
        if (!focus)
            return;
        // While the user works in this panel the list keeps their selection. It follows the caret
        // when the focus is elsewhere, normally in the text.
        if (!IsOwnInputWindow(focus) && focus->GetParent() != this)
        {
            const wxString name = wxRichTextStyleListBoxEnh::GetStyleNameAtCaret(ctrl, m_styleListBox->GetStyleType());
            // A caret without a style name of the shown kind, or with a style that is not listed,
            // clears the selection below.
            const int index = name.empty() ? wxNOT_FOUND : m_styleListBox->GetIndexForStyle(name);
            if (index != wxNOT_FOUND)
            {
                // Selecting the same row again would scroll it back into view each time, against a
                // user who has scrolled away.
                if (index != m_styleListBox->GetSelection())
                    m_styleListBox->SetStyleSelection(name);
            }
            else if (m_styleListBox->GetSelection() != wxNOT_FOUND)
                m_styleListBox->SetSelection(wxNOT_FOUND);
        }
    }
    // Runs for both focus cases, since the description also follows a selection made in the list.
    if (IsShown() && IsDescriptionShown() && m_styleListBox && ctrl)
        UpdateDescription(false);
}

void wxRichTextStyleListCtrlEnh::UpdateDescription(bool force)
{
    wxRichTextCtrl* ctrl = GetRichTextCtrl();
    if (!IsShown() || !IsDescriptionShown() || !m_styleListBox || !ctrl)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return;
    wxString key;
    wxRichTextStyleDefinition* def = nullptr;
    // With the focus in the panel the selected style is described. Otherwise the styles at the
    // caret are, and def stays null to say so.
    if (IsOwnInputWindow(focus))
    {
        const int selection = m_styleListBox->GetSelection();
        def = selection == wxNOT_FOUND ? nullptr : m_styleListBox->GetStyle(size_t(selection));
        if (def)
            key = def->GetName();
    }
    else
    {
        // Leaves the typing style out, unlike the list selection: the key is built from what the
        // text at the caret holds.
        const wxRichTextAttr attr = wxRichTextStyleListAttributesAtCaret(ctrl, false);
        // The link address and outline level are part of the key, so moving between two links in
        // the same style still renews the page.
        key = attr.GetParagraphStyleName() + wxS("|") + attr.GetCharacterStyleName() + wxS("|") +
              attr.GetListStyleName() + wxS("|") + attr.GetURL() + wxS("|") +
              wxString::Format(wxS("%d"), attr.GetOutlineLevel());
    }
    // Setting a page lays it out and may resize the window, so it is done only for a changed key
    // or on demand, as when the panel shrinks.
    if (key != m_lastDescriptionKey || force)
        ShowDescriptionFor(def);
    m_lastDescriptionKey = key;
}

void wxRichTextStyleListCtrlEnh::SetFocusToList()
{
    wxRichTextCtrl* ctrl = GetRichTextCtrl();
    // The focus is not taken away from the rich-text control while the user is typing there.
    if (m_styleListBox && !(ctrl && wxWindow::FindFocus() == ctrl))
        m_styleListBox->SetFocus();
    // Lets OnIdle work again, whether or not the focus was moved.
    m_suspendIdle = false;
}

void wxRichTextStyleListCtrlEnh::OnChooseType(wxCommandEvent& event)
{
    // The table entry accepts every choice, so events of others are skipped for their own
    // handlers.
    if (!m_styleChoice || event.GetEventObject() != m_styleChoice)
    {
        event.Skip();
        return;
    }
    if (m_suppressEvents || !m_styleListBox)
        return;
    const int type = IndexToStyleType(event.GetSelection());
    // With the selection cleared first, UpdateStyles finds no previous row and selects the first
    // item. Otherwise the old row number would carry over to an unrelated style of the new kind.
    m_styleListBox->SetSelection(wxNOT_FOUND);
    m_styleListBox->SetStyleType(type);
}

void wxRichTextStyleListCtrlEnh::OnSize(wxSizeEvent&)
{
    // The event is not skipped, so the layout the base class would do is done here.
    Layout();
    if (!m_descriptionWindow || !m_descriptionWindow->IsShown())
        return;
    const wxSize size = GetSize();
    // A narrower panel wraps the description into more lines and a lower one reduces its height
    // limit, so it is fitted again even though its key has not changed. ShowDescriptionFor then
    // records the new size.
    if (size.x < m_lastWidth || size.y < m_lastHeight)
        UpdateDescription(true);
}

void wxRichTextStyleListCtrlEnh::OnContextMenu(wxContextMenuEvent& event)
{
    // The event is consumed when a menu was shown and otherwise goes on to the parent windows.
    if (!ShowContextMenu(true, event.GetPosition(), this))
        event.Skip();
}

wxString wxRichTextStyleListCtrlEnh::MakeIdleStateKey() const
{
    // The control and the list must both exist; OnIdle tests for them before calling.
    wxRichTextCtrl* ctrl = GetRichTextCtrl();
    const wxRichTextRange selection = ctrl->GetSelectionRange();
    // The current command changes whenever the text or its styles are edited, also without a caret move.
    wxCommandProcessor* history = ctrl->GetCommandProcessor();
    // The address is compared and never followed. The command count goes with it because a new
    // command may be allocated where a deleted one was.
    const void* command = history ? history->GetCurrentCommand() : nullptr;
    const size_t commandCount = history ? history->GetCommands().GetCount() : 0;
    return wxString::Format(wxS("%p|%ld|%ld|%ld|%d|%p|%zu|%d"), static_cast<void*>(wxWindow::FindFocus()),
                            ctrl->GetCaretPosition(), selection.GetStart(), selection.GetEnd(),
                            m_styleListBox->GetSelection(), command, commandCount, int(IsDescriptionShown()));
}

void wxRichTextStyleListCtrlEnh::OnIdle(wxIdleEvent& event)
{
    // Skipped before the early returns, so other idle handlers run in every case.
    event.Skip();
    if (!IsShown() || !m_styleListBox || !GetRichTextCtrl() || m_suspendIdle)
        return;
    // Idle events come in great numbers; comparing one string keeps an unchanged state from
    // costing attribute lookups and page layouts.
    if (MakeIdleStateKey() == m_lastIdleState)
        return;
    UpdateFromCaret();
    // The key is built again because UpdateFromCaret may have moved the list's selection, which is
    // part of it. Storing the earlier key would cause another update at the next idle event.
    m_lastIdleState = MakeIdleStateKey();
}

void wxRichTextStyleListCtrlEnh::OnSearchText(wxCommandEvent&)
{
    // Text that SelectItemFromSearchKey puts into the field is not searched for.
    if (!m_suppressEvents)
        DoSearch();
}

void wxRichTextStyleListCtrlEnh::OnSearchEnter(wxCommandEvent&)
{
    // Among several matches Enter steps to the next one, wrapping around; with one match or none
    // it applies the selected style.
    if (m_searchResults.GetMatchCount() > 1)
        m_searchResults.NextWrapped();
    else if (m_styleListBox)
        m_styleListBox->ApplyStyle(m_styleListBox->GetSelection());
}

void wxRichTextStyleListCtrlEnh::OnPrevious(wxCommandEvent&)
{
    m_searchResults.Previous();
}

void wxRichTextStyleListCtrlEnh::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    m_searchResults.OnUpdatePrevious(event);
}

void wxRichTextStyleListCtrlEnh::OnNext(wxCommandEvent&)
{
    m_searchResults.Next();
}

void wxRichTextStyleListCtrlEnh::OnUpdateNext(wxUpdateUIEvent& event)
{
    m_searchResults.OnUpdateNext(event);
}

void wxRichTextStyleListCtrlEnh::SelectItemFromSearchKey(int index)
{
    // The index must be a valid row and the list must exist; HandleSearchKey checks both before
    // calling.
    m_styleListBox->SetSelection(index);
    if (!m_styleListBox->IsRowVisible(size_t(index)))
        m_styleListBox->ScrollToRow(size_t(index));
    wxRichTextStyleDefinition* def = m_styleListBox->GetStyle(size_t(index));
    if (!def || !m_searchCtrl)
        return;
    // SetValue sends a text event. Without the flag OnSearchText would search for the full name
    // and replace the current matches.
    m_suppressEvents = true;
    m_searchCtrl->SetValue(def->GetName());
    m_suppressEvents = false;
    // Typing then continues the name instead of starting in front of it.
    m_searchCtrl->SetInsertionPointEnd();
}

bool wxRichTextStyleListCtrlEnh::HandleSearchKey(wxKeyEvent& event)
{
    // True tells OnKeyDown that the key has been used up; false lets it through to the field.
    if (!m_styleListBox)
        return false;
    const int selection = m_styleListBox->GetSelection();
    switch (event.GetKeyCode())
    {
    case WXK_UP:
        // In the first row, or without a selection, nothing moves, yet the key still counts as
        // handled and does not reach the field.
        if (selection > 0)
        {
            SelectItemFromSearchKey(selection - 1);
            if (m_styleListBox->GetStyle(size_t(selection - 1)))
            {
                wxArrayString single;
                single.Add(wxString::Format(wxS("%d"), selection - 1));
                // The row moved to becomes the sole match: going up from row 5 leaves the list
                // "4". A following Enter then applies that style instead of stepping on.
                m_searchResults.SetMatches(single, false);
            }
        }
        return true;
    case WXK_DOWN:
        // From no selection (-1) this goes to row 0. With five items row 4 stays put because 4 < 4
        // fails, and in an empty list -1 < -1 fails as well.
        if (selection < int(m_styleListBox->GetItemCount()) - 1)
            SelectItemFromSearchKey(selection + 1);
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Plain Enter goes on to the field and comes back as OnSearchEnter. Shift+Enter applies
        // the selected style at once, even while several matches are left to step through.
        if (!event.ShiftDown())
            return false;
        m_styleListBox->ApplyStyle(selection);
        return true;
    default:
        return false;
    }
}

void wxRichTextStyleListCtrlEnhSearchCtrlEventHandler::OnKeyDown(wxKeyEvent& event)
{
    // Skipping the keys that were not handled is what lets ordinary typing reach the search field.
    if (!m_owner || !m_owner->HandleSearchKey(event))
        event.Skip();
}
