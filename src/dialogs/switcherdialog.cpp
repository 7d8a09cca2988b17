/*
 * Lets the user pick one entry from a multi-column list in a modal popup, by keyboard or mouse,
 * with a description below the list. The list control lays out its entries, and its key handler
 * moves the selection, steps over group headers and sends an event that makes the dialog rewrite
 * the description. The selection kept in the list's items is the shared state: the control ends
 * the choice by sending the dialog a close event, and the dialog answers wxID_OK for a selection
 * and wxID_CANCEL for -1.
 */
#include "dialogs/switcherdialog.h"

#include "controls/uitheme.h"
#include "foundation/text/fontcolour.h"
#include "foundation/text/textescapes.h"
#include "foundation/ui/displayscale.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

wxIMPLEMENT_CLASS(wxMultiColumnListCtrl, wxControl);

wxBEGIN_EVENT_TABLE(wxMultiColumnListCtrl, wxControl)
    EVT_PAINT(wxMultiColumnListCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(wxMultiColumnListCtrl::OnEraseBackground)
    EVT_MOUSE_EVENTS(wxMultiColumnListCtrl::OnMouseEvent)
    EVT_CHAR(wxMultiColumnListCtrl::OnChar)
    EVT_KEY_DOWN(wxMultiColumnListCtrl::OnKeyEvent)
    EVT_KEY_UP(wxMultiColumnListCtrl::OnKeyEvent)
wxEND_EVENT_TABLE()

bool wxMultiColumnListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    // The paint handler covers every pixel through a buffer.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, "control"))
        return false;
    SetInitialSize(size);
    return true;
}

// ArrangeColumns computes this size, so it is only as current as the last layout.
wxSize wxMultiColumnListCtrl::DoGetBestSize() const
{
    return m_overallSize;
}

void wxMultiColumnListCtrl::ArrangeColumns()
{
    wxClientDC dc(this);
    ArrangeColumns(dc);
}

// Fills the columns from top to bottom with cells of one size, and stores in each entry the
// rectangle, column and row that MoveToNeighbourColumn later compares. With a margin of 4, a
// spacing of 2 and cells 20 high, the rows start at 4, 26 and 48.
void wxMultiColumnListCtrl::ArrangeColumns(wxDC& dc)
{
    if (m_items.GetSelection() == -1 && m_items.GetItemCount() > 0)
        m_items.SetSelection(0);

    const wxSize itemSize = m_items.MeasureEntries(dc, this);
    const int xMargin = wxScaleForDPI(4, this);
    const int yMargin = wxScaleForDPI(4, this);
    const int rowSpacing = wxScaleForDPI(2, this);
    // The smallest size the list asks for; entries can only enlarge it.
    wxSize overall = wxScaleSizeForDPI(wxSize(350, 200), this);

    int column = 1;
    int row = 0;
    int x = xMargin;
    int y = yMargin;
    // Set while an entry that was taken back to head the next column is laid out again.
    bool moving = false;
    int i = 0;
    while (i < m_items.GetItemCount())
    {
        wxSwitcherItem& item = m_items.GetItem(i);
        const wxSize oldOverall = overall;
        const wxRect rect(x, y, itemSize.x, itemSize.y);
        item.SetRect(rect);
        item.SetColPos(column - 1);
        item.SetRowPos(row);
        if (rect.GetBottom() > overall.y)
            overall.y = rect.GetBottom() + yMargin;
        if (rect.GetRight() > overall.x)
            overall.x = rect.GetRight() + xMargin;

        const bool firstOfColumn = row == 0;
        y += itemSize.y + rowSpacing;
        ++row;
        const bool wasMoving = moving;
        const bool breakHere = item.GetBreakColumn() && !moving && !firstOfColumn;
        // Here row is already the number of entries placed in this column. With a row count of 3,
        // an entry at row 3 raises it to 4 and ends the column: an ordinary entry stays there, but
        // a group header is taken back, so that it heads the next column instead of being cut off
        // from its entries.
        if (row > m_items.GetRowCount() || breakHere)
        {
            ++column;
            x += itemSize.x + xMargin;
            y = yMargin;
            row = 0;
            // The first-of-column test keeps a header from being taken back for ever when the
            // row limit is below one.
            if ((item.GetIsGroup() && !firstOfColumn) || breakHere)
            {
                // The entry's first rectangle no longer counts, so the size it added is undone.
                // Since i is not advanced, the same entry is placed again at row 0 of the new
                // column.
                overall = oldOverall;
                moving = item.GetBreakColumn();
                continue;
            }
        }
        if (wasMoving)
            moving = false;
        ++i;
    }

    // At least 1 even for an empty list, because OnPaint takes 0 to mean that no layout has been
    // made yet.
    m_items.SetColumnCount(wxMax(1, column));
    m_overallSize = overall;
    InvalidateBestSize();
}

// Moves the selection off a group header in the given direction, wrapping at both ends: in a list
// of 5, going back from 0 gives (0 - 1 + 5) % 5 = 4. If all entries are headers, the walk returns
// to its start and stops there.
void wxMultiColumnListCtrl::SkipGroupHeaders(int direction)
{
    const int count = m_items.GetItemCount();
    if (count < 2)
        return;
    if (m_items.GetSelection() == -1)
        m_items.SetSelection(0);
    const int start = m_items.GetSelection();
    int index = start;
    while (m_items.GetItem(index).GetIsGroup())
    {
        index = (index + direction + count) % count;
        if (index == start)
            break;
    }
    m_items.SetSelection(index);
}

// A command event climbs from the control to its parents, which is how it reaches the dialog's
// OnListSelection.
void wxMultiColumnListCtrl::NotifySelection()
{
    wxCommandEvent event(wxEVT_LISTBOX, GetId());
    event.SetInt(m_items.GetSelection());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

// The close handler runs before this returns and reads the selection, so the selection has to be
// final before the call.
void wxMultiColumnListCtrl::CloseTopLevelParent()
{
    wxWindow* parent = GetParent();
    while (parent && !parent->IsTopLevel())
        parent = parent->GetParent();
    if (!parent)
        return;
    wxCloseEvent event(wxEVT_CLOSE_WINDOW, parent->GetId());
    event.SetEventObject(parent);
    event.SetLoggingOff(false);
    event.SetCanVeto(false);
    parent->GetEventHandler()->ProcessEvent(event);
}

void wxMultiColumnListCtrl::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxBufferedPaintDC dc(this);
    if (m_items.GetColumnCount() == 0)
        ArrangeColumns(dc);
    m_items.DrawEntries(dc, this);
}

void wxMultiColumnListCtrl::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

void wxMultiColumnListCtrl::OnMouseEvent(wxMouseEvent& event)
{
    if (!event.LeftDown())
        return;
    SetFocus();
    const int index = m_items.HitTest(event.GetPosition());
    if (index == -1)
        return;
    m_items.SetSelection(index);
    CloseTopLevelParent();
}

// Characters from key presses that OnKeyEvent skipped end here.
void wxMultiColumnListCtrl::OnChar(wxKeyEvent& WXUNUSED(event))
{
}

void wxMultiColumnListCtrl::OnKeyEvent(wxKeyEvent& event)
{
    if (event.GetEventType() == wxEVT_KEY_UP)
    {
        // Letting go of the hold key accepts the current selection, so the user can keep it down,
        // step with Tab and release it to choose.
        if (event.GetKeyCode() == m_holdKey)
            CloseTopLevelParent();
        event.Skip();
        return;
    }

    const int keyCode = event.GetKeyCode();
    if (keyCode == WXK_ESCAPE)
    {
        // Clearing the selection is what makes the dialog's close handler answer wxID_CANCEL.
        m_items.SetSelection(-1);
        CloseTopLevelParent();
        return;
    }
    if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER)
    {
        CloseTopLevelParent();
        return;
    }

    int direction = 1;
    if (!MoveSelectionForKey(keyCode, event.ShiftDown(), direction))
    {
        event.Skip();
        return;
    }
    // The key may have landed on a header. The search goes on in the key's own direction: forward
    // from the first entry after Home, backward from the last after End.
    SkipGroupHeaders(direction);
    NotifySelection();
    Refresh();
}

// Answers whether the key is a movement key, even when the list is empty and nothing moves. Down
// and Up wrap: with 5 entries, Down from 4 gives 0 and Up from 0 gives 4.
bool wxMultiColumnListCtrl::MoveSelectionForKey(int keyCode, bool shiftDown, int& direction)
{
    const bool isTab = keyCode == WXK_TAB || (m_alternativeTabKey != 0 && keyCode == m_alternativeTabKey);
    if (isTab)
        keyCode = shiftDown ? WXK_UP : WXK_DOWN;

    const int count = m_items.GetItemCount();
    const int selection = m_items.GetSelection();
    switch (keyCode)
    {
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        direction = 1;
        if (count > 0)
            m_items.SetSelection(selection + 1 >= count ? 0 : selection + 1);
        return true;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        direction = -1;
        if (count > 0)
            m_items.SetSelection(selection - 1 < 0 ? count - 1 : selection - 1);
        return true;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        direction = 1;
        if (count > 0)
            m_items.SetSelection(0);
        return true;
    case WXK_END:
    case WXK_NUMPAD_END:
        direction = -1;
        if (count > 0)
            m_items.SetSelection(count - 1);
        return true;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        direction = 1;
        MoveToNeighbourColumn(1);
        return true;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        direction = -1;
        MoveToNeighbourColumn(-1);
        return true;
    default:
        return false;
    }
}

// The entry of the target column with the greatest index whose row is not below the current
// one's: the same row where that column is long enough, else its last entry.
void wxMultiColumnListCtrl::MoveToNeighbourColumn(int step)
{
    const int selection = m_items.GetSelection();
    if (selection < 0 || selection >= m_items.GetItemCount())
        return;
    const int columns = wxMax(1, m_items.GetColumnCount());
    const wxSwitcherItem& current = m_items.GetItem(selection);
    // Adding the column count keeps the value from going negative: Left from column 0 of 3 gives
    // (0 - 1 + 3) % 3 = 2. If the current row is 3 and the target column has only rows 0 and 1,
    // the search below stops at row 1.
    const int target = (current.GetColPos() + step + columns) % columns;
    for (int i = m_items.GetItemCount() - 1; i >= 0; --i)
    {
        const wxSwitcherItem& item = m_items.GetItem(i);
        if (item.GetColPos() == target && item.GetRowPos() <= current.GetRowPos())
        {
            m_items.SetSelection(i);
            return;
        }
    }
}

// ----------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxSwitcherDialog, wxDialog)
    EVT_CLOSE(wxSwitcherDialog::OnClose)
    EVT_ACTIVATE(wxSwitcherDialog::OnActivate)
    EVT_LISTBOX(wxID_ANY, wxSwitcherDialog::OnListSelection)
    EVT_PAINT(wxSwitcherDialog::OnPaint)
wxEND_EVENT_TABLE()

void wxSwitcherDialog::Init()
{
    m_listCtrl = nullptr;
    m_descriptionCtrl = nullptr;
    m_closing = false;
    m_borderStyle = 0;
    m_borderColour = wxUITheme::AreVisualThemesActive() ? wxColour(49, 106, 197) : *wxBLACK;
    // For both keys -1 means not set, and Create then leaves the list control's own value alone.
    m_alternativeTabKey = -1;
    m_holdKey = -1;
}

bool wxSwitcherDialog::Create(const wxSwitcherItems& items, wxWindow* parent, wxWindowID id, const wxString& title,
                              const wxPoint& pos, const wxSize& size, long style)
{
    // The window itself is created with wxBORDER_NONE, so a request for no border is remembered as
    // a simple one, which OnPaint draws. A style without border bits stays 0 and gets no drawn
    // frame.
    m_borderStyle = style & wxBORDER_MASK;
    if (m_borderStyle == wxBORDER_NONE)
        m_borderStyle = wxBORDER_SIMPLE;
    // Only the border bits (without the "none" bit) and no border: no caption and no frame.
    const long dialogStyle = (style & (wxBORDER_MASK & ~wxBORDER_NONE)) | wxBORDER_NONE;
    if (!wxDialog::Create(parent, id, title, pos, size, dialogStyle, "dialog"))
        return false;

    m_listCtrl = new wxMultiColumnListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxWANTS_CHARS | wxNO_BORDER);
    m_listCtrl->SetItems(items);
    // Has to come before SetSizeHints below, which sizes the dialog from the list's best size.
    m_listCtrl->ArrangeColumns();
    if (m_alternativeTabKey != -1)
        m_listCtrl->SetAlternativeTabKey(m_alternativeTabKey);
    if (m_holdKey != -1)
        m_listCtrl->SetHoldKey(m_holdKey);

    m_descriptionCtrl = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 100), wxBORDER_NONE,
                                         "htmlWindow");
    m_descriptionCtrl->SetHTMLBackgroundColour(GetBackgroundColour());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_listCtrl, 1, wxALL | wxEXPAND, 10);
    sizer->Add(m_descriptionCtrl, 0, wxALL | wxEXPAND, 10);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    m_listCtrl->SetFocus();
    Centre(wxBOTH);

    wxSwitcherItems& listItems = m_listCtrl->GetItems();
    if (listItems.GetItemCount() > 0)
    {
        if (listItems.GetSelection() == -1)
            listItems.SetSelection(0);
        // No list event is sent for this first selection, so the description is filled in directly
        // once a leading header has been passed.
        m_listCtrl->SkipGroupHeaders(1);
        ShowDescription(listItems.GetSelection());
    }
    return true;
}

int wxSwitcherDialog::GetSelection() const
{
    return m_listCtrl ? m_listCtrl->GetItems().GetSelection() : -1;
}

// Works before and after Create: the key is kept for Create to pass on, and an existing list gets
// it at once.
void wxSwitcherDialog::SetAlternativeTabKey(int keyCode)
{
    m_alternativeTabKey = keyCode;
    if (m_listCtrl)
        m_listCtrl->SetAlternativeTabKey(keyCode);
}

void wxSwitcherDialog::SetHoldKey(int keyCode)
{
    m_holdKey = keyCode;
    if (m_listCtrl)
        m_listCtrl->SetHoldKey(keyCode);
}

void wxSwitcherDialog::ShowDescription(int index)
{
    if (!m_listCtrl || !m_descriptionCtrl)
        return;
    const wxSwitcherItems& items = m_listCtrl->GetItems();
    // An index outside the list, such as -1, leaves the former description in place.
    if (index < 0 || index >= items.GetItemCount())
        return;
    const wxColour background =
        items.GetBackgroundColour().IsOk() ? items.GetBackgroundColour() : GetBackgroundColour();
    m_descriptionCtrl->SetPage(MakeDescriptionPage(items.GetItem(index), background));
}

wxString wxSwitcherDialog::MakeDescriptionPage(const wxSwitcherItem& item, const wxColour& background)
{
    // Titles are document names: escaped, so that "<" or "&" in one shows as typed.
    wxString html = wxString::Format("<body bgcolor=\"#%s\"><b>", wxColourToHexString(background));
    html << EscapedXmlText(item.GetTitle()) << "</b>";
    if (!item.GetDescription().empty())
        html << "<p>" << EscapedXmlText(item.GetDescription());
    html << "</body>";
    return html;
}

void wxSwitcherDialog::EndSwitcher(int code)
{
    // Set before EndModal, because hiding the dialog can deactivate it, and OnActivate would
    // otherwise end it a second time.
    m_closing = true;
    EndModal(code);
}

// Ends the modal loop without destroying the dialog, so GetSelection can still be read after
// ShowModal returns.
void wxSwitcherDialog::OnClose(wxCloseEvent& WXUNUSED(event))
{
    if (m_closing || !IsModal())
        return;
    EndSwitcher(GetSelection() >= 0 ? wxID_OK : wxID_CANCEL);
}

// Switching to another window cancels. The list keeps its selection in this case, so the return
// code, not GetSelection, tells whether an entry was chosen.
void wxSwitcherDialog::OnActivate(wxActivateEvent& event)
{
    if (!event.GetActive() && !m_closing && IsModal())
        EndSwitcher(wxID_CANCEL);
}

void wxSwitcherDialog::OnListSelection(wxCommandEvent& event)
{
    if (m_listCtrl && event.GetEventObject() == m_listCtrl)
        ShowDescription(event.GetInt());
    else
        event.Skip();
}

void wxSwitcherDialog::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    if (m_borderStyle != wxBORDER_SIMPLE)
        return;
    dc.SetPen(wxPen(m_borderColour));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(GetClientSize()));
    // One pixel outside the list on each side, since the list's own window would cover a line
    // drawn within its area.
    if (m_listCtrl)
        dc.DrawRectangle(m_listCtrl->GetRect().Inflate(1, 1));
}
