/*
 * Moves a book page between its stored properties and a rich-text editor, draws the sheet around
 * that editor, and turns clicks, keys and idle time into calls on the book view.
 * TransferDataToWindow fills the editor and TransferDataFromWindow writes it back; page properties
 * hold sizes without the container's zoom, which is added for display and taken off for storing.
 * Typing reaches OnTextChanged, which marks the entry and the document modified and notes the
 * time; idle events then let CommitIdleEdits save through the view. The program's own changes to
 * the text run under qmPageEditorQuiet, so that they do not count as edits.
 */
#include "books/bookwindow.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookview.h"
#include "foundation/kindcast.h"
#include "foundation/ui/idlewake.h"
#include "foundation/ui/menus.h"
#include "foundation/ui/windowlookup.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/xmltext.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/renderer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/settings.h>
#include <wx/sstream.h>
#include <wx/utils.h>

// ---- The page editor ----

wxBEGIN_EVENT_TABLE(qmRichTextPageEditorCtrl, wxRichTextCtrlEx)
    EVT_LEFT_DOWN(qmRichTextPageEditorCtrl::OnLeftDown)
    EVT_KEY_DOWN(qmRichTextPageEditorCtrl::OnKeyDown)
    EVT_UPDATE_UI(wxID_UNDO, qmRichTextPageEditorCtrl::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, qmRichTextPageEditorCtrl::OnUpdateRedo)
    EVT_TEXT(wxID_ANY, qmRichTextPageEditorCtrl::OnTextChanged)
wxEND_EVENT_TABLE()

qmRichTextPageEditorCtrl::qmRichTextPageEditorCtrl(wxWindow* parent, wxWindowID id, const wxString& text,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : wxRichTextCtrlEx(parent, id, text, pos, size, style, wxDefaultValidator, wxT("text"))
{
    // The buffer does not own its style sheet, so the destructor has to delete it.
    GetBuffer().SetStyleSheet(new wxRichTextStyleSheet);
    SetDefaultParagraphStyleName(wxT("Normal"));
}

qmRichTextPageEditorCtrl::~qmRichTextPageEditorCtrl()
{
    // Deletes whichever sheet the buffer holds at this moment, which therefore must have no other
    // owner. It is detached first, so the base class teardown that follows finds no pointer to
    // freed memory.
    wxRichTextStyleSheet* sheet = GetBuffer().GetStyleSheet();
    GetBuffer().SetStyleSheet(nullptr);
    delete sheet;
}

void qmRichTextPageEditorCtrl::AddCustomContextMenuItems(wxMenu* menu)
{
    wxRichTextCtrlEx::AddCustomContextMenuItems(menu);
    menu->AppendSeparator();
    auto* fontMenu = new wxMenu;
    fontMenu->Append(qmID_BOOK_FONT_LARGER, _("&Larger"));
    fontMenu->Append(qmID_BOOK_FONT_SMALLER, _("&Smaller"));
    fontMenu->Append(qmID_BOOK_FONT_MORE, _("&More..."));
    // The context menu takes ownership of the submenu, so fontMenu is not deleted here.
    menu->AppendSubMenu(fontMenu, _("O&verall Font"));
    menu->AppendSeparator();
    menu->Append(qmID_BOOK_WINDOW_APPEARANCE, _("Window &Appearance..."));
}

void qmRichTextPageEditorCtrl::OnLeftDown(wxMouseEvent& event)
{
    ShowWindowInParentNotebooks(this);
    SetFocus();
    // Skipped so that the base control still places the caret and can start a selection.
    event.Skip();
}

void qmRichTextPageEditorCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The keypad's paging keys have key codes of their own, so both pairs are tested.
    const bool pageKey = key == WXK_PAGEUP || key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEUP ||
                         key == WXK_NUMPAD_PAGEDOWN;
    auto* window = qmDynamicCast<qmBookWindow>(GetParent());
    qmBookView* view = window ? window->GetView() : nullptr;
    // The modifiers must be exactly Ctrl: Ctrl+Shift+PgDn stays with the text control. So does
    // every key while no view is attached or the direct parent is not a book window.
    if (!pageKey || event.GetModifiers() != wxMOD_CONTROL || !view)
    {
        event.Skip();
        return;
    }
    if (key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP)
        view->GoToPreviousPage();
    else
        view->GoToNextPage();
}

void qmRichTextPageEditorCtrl::OnUpdateUndo(wxUpdateUIEvent& event)
{
    // Also reached through qmBookWindow::OnUpdateUndoRedo when this editor is the container's
    // current control.
    SetUpdateUIText(event, wxID_UNDO, _("&Undo\tCtrl+Z"));
    event.Enable(CanUndo());
}

void qmRichTextPageEditorCtrl::OnUpdateRedo(wxUpdateUIEvent& event)
{
    SetUpdateUIText(event, wxID_REDO, _("&Redo\tCtrl+Y"));
    event.Enable(CanRedo());
}

void qmRichTextPageEditorCtrl::OnTextChanged(wxCommandEvent& event)
{
    // Text events travel up from child windows, so one from a control inside the editor can arrive
    // here. It is passed on and does not mark the page.
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    // Loading, clearing and zooming change the text under qmPageEditorQuiet and must leave the
    // entry unmodified, or opening a page would already lead to an idle save.
    if (m_programmaticUpdate)
        return;
    auto* window = qmDynamicCast<qmBookWindow>(GetParent());
    qmBookView* view = window ? window->GetView() : nullptr;
    if (!view || !view->GetCurrentEntry())
        return;
    // CommitIdleEdits looks at the entry's flag; the document's flag is what the document
    // framework checks when the book is saved or closed.
    view->GetCurrentEntry()->SetModified(true);
    if (wxDocument* document = view->GetDocument())
        document->Modify(true);
    // OnIdle compares this time with wxGetLocalTime too; both must use the same clock.
    window->SetLastEditTime(wxGetLocalTime());
}

qmPageEditorQuiet::qmPageEditorQuiet(wxRichTextCtrlEx* editor) : m_editor(editor), m_previous(false)
{
    if (m_editor)
    {
        // The earlier value is kept so that scopes can nest: an inner one finds true and puts true
        // back, and only the outermost returns the flag to false. A null editor makes the object
        // do nothing.
        m_previous = m_editor->m_programmaticUpdate;
        m_editor->m_programmaticUpdate = true;
    }
}

qmPageEditorQuiet::~qmPageEditorQuiet()
{
    if (m_editor)
        m_editor->m_programmaticUpdate = m_previous;
}

// ---- The book window ----

wxBEGIN_EVENT_TABLE(qmBookWindow, wxWindow)
    EVT_PAINT(qmBookWindow::OnPaint)
    EVT_MOUSE_EVENTS(qmBookWindow::OnMouseEvent)
    EVT_SIZE(qmBookWindow::OnSize)
    EVT_ERASE_BACKGROUND(qmBookWindow::OnEraseBackground)
    EVT_CHAR(qmBookWindow::OnChar)
    EVT_IDLE(qmBookWindow::OnIdle)
    EVT_MENU(wxID_NEW, qmBookWindow::OnNewBook)
    EVT_MENU(qmID_BOOK_INDEX, qmBookWindow::OnIndex)
    EVT_MENU(wxID_UNDO, qmBookWindow::OnUndoRedo)
    EVT_MENU(wxID_REDO, qmBookWindow::OnUndoRedo)
    EVT_UPDATE_UI(wxID_UNDO, qmBookWindow::OnUpdateUndoRedo)
    EVT_UPDATE_UI(wxID_REDO, qmBookWindow::OnUpdateUndoRedo)
wxEND_EVENT_TABLE()

qmBookWindow::qmBookWindow(qmBookView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : m_view(view)
{
    // The sheet is centred in the client area, so a new size can move all of it; repainting only
    // the uncovered strip would leave pieces of the old sheet behind.
    Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, wxT("panel"));
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ApplyEditorBackgroundColour(this);
    m_editor = new qmRichTextPageEditorCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            wxVSCROLL | wxBORDER_NONE);
    // Stays hidden until ShowPageEditor is called. As a child window it is destroyed by wxWidgets
    // along with this window.
    m_editor->Hide();
}

qmBookWindow::~qmBookWindow()
{
    // The view is detached only while it still points here; it may have been given another window
    // since, and that link must stay.
    if (m_view && m_view->GetBookWindow() == this)
        m_view->SetBookWindow(nullptr);
    delete m_popupMenu;
}

qmBookDocument* qmBookWindow::GetBookDocument() const
{
    return m_view ? qmDynamicCast<qmBookDocument>(m_view->GetDocument()) : nullptr;
}

wxRichTextCtrl* qmBookWindow::GetRichTextEditor() const
{
    return m_editor;
}

qmRichTextEditorContainerWindow* qmBookWindow::GetContainerWindow() const
{
    // The search climbs from the parent and ends at the first top-level window, which is itself
    // still tested. A container beyond a dialog or frame boundary is therefore never found.
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
    {
        if (auto* container = qmDynamicCast<qmRichTextEditorContainerWindow>(window))
            return container;
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

int qmBookWindow::GetZoomOffset() const
{
    const qmRichTextEditorContainerWindow* container = GetContainerWindow();
    return container ? container->GetFontSizeDifference() : 0;
}

void qmBookWindow::FollowZoomChange(int zoomBefore)
{
    // Call this after the container has taken the new zoom, since the current value is read from
    // it. Going from 2 to 5 gives a delta of 3, added to the sizes now in the editor.
    const int delta = GetZoomOffset() - zoomBefore;
    if (!m_editor || delta == 0)
        return;
    {
        qmPageEditorQuiet quiet(m_editor);
        AdjustControlFontSizes(*m_editor, delta);
        // Runs in a style of the sheet were shifted with the rest; the sheet, already at the new zoom, puts
        // them back to its own sizes.
        if (qmBookDocument* document = GetBookDocument())
            if (document->GetStyleSheet())
                ApplyDocumentStyleSheet(document->GetStyleSheet());
    }
    // Line breaks and heights computed for the old sizes are void, so the whole buffer is marked
    // for layout before the caret's position can be scrolled into view.
    m_editor->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    const wxSize room = m_editor->GetClientSize();
    if (room.x > 0 && room.y > 0)
    {
        m_editor->LayoutContent();
        m_editor->Refresh();
        m_editor->ShowPosition(m_editor->GetInsertionPoint());
    }
}

void qmBookWindow::ApplyDocumentStyleSheet(wxRichTextStyleSheet* sheet)
{
    // Without a container above the window the sheet is not applied at all.
    if (qmRichTextEditorContainerWindow* container = GetContainerWindow())
        container->ApplyStyleSheet(sheet);
}

void qmBookWindow::ClearEditor()
{
    if (!m_editor)
        return;
    qmPageEditorQuiet quiet(m_editor);
    m_editor->Clear();
}

void qmBookWindow::ShowPageEditor(bool show)
{
    if (!m_editor)
        return;
    m_editor->Show(show);
    if (show)
        LayoutEditor();
}

// ---- Geometry ----

wxRect qmBookWindow::GetPageRect() const
{
    // With a largest size of 500 by 10000 and a client area of 800 by 600, the width is min(500,
    // 792) = 500 and the height min(10000, 592) = 592, centred at (150, 4). In full-window mode
    // the sheet is the client area, without margin or limit.
    const wxSize client = GetClientSize();
    if (m_fullWindow)
        return wxRect(wxPoint(0, 0), client);
    wxSize largest(500, 10000);
    int margin = 4;
    if (const qmApplicationServices* app = qmFindApplicationServices())
        largest = app->GetMaxEditorSize();
    const int width = std::max(0, std::min(largest.x, client.x - 2 * margin));
    const int height = std::max(0, std::min(largest.y, client.y - 2 * margin));
    return wxRect((client.x - width) / 2, (client.y - height) / 2, width, height);
}

wxRect qmBookWindow::GetHeaderRect() const
{
    // For a sheet at (150, 4) that is 500 wide, the default margins give a header at (185, 14),
    // 450 wide and 22 high.
    const wxRect page = GetPageRect();
    return wxRect(page.x + m_leftMargin, page.y + m_topMargin, std::max(0, page.width - m_rightMargin - m_leftMargin),
                  m_headerHeight);
}

wxRect qmBookWindow::GetMenuButtonRect() const
{
    const wxRect page = GetPageRect();
    // Without a picture the rectangle is empty and contains no point, so HitTest cannot report a
    // button that is not drawn. Otherwise it ends 3 pixels above the header's bottom.
    const wxSize picture = m_menuBitmap.IsOk() ? m_menuBitmap.GetSize() : wxSize(0, 0);
    return wxRect(page.x + m_leftMargin, page.y + m_topMargin + m_headerHeight - picture.y - 3, picture.x, picture.y);
}

wxRect qmBookWindow::GetNavigationButtonsRect() const
{
    // Aligned to the right, 1 pixel inside the header's edge; HitTest splits this same rectangle
    // into its three buttons.
    const wxRect page = GetPageRect();
    const wxSize picture = m_navigationBitmap.IsOk() ? m_navigationBitmap.GetSize() : wxSize(0, 0);
    return wxRect(page.x + page.width - picture.x - m_rightMargin - 1,
                  page.y + m_topMargin + m_headerHeight - picture.y - 3, picture.x, picture.y);
}

void qmBookWindow::LayoutEditor()
{
    // A size event can arrive while the constructor is still in Create, before the editor exists.
    if (!m_editor)
        return;
    // With the default margins the editor starts 42 pixels below the sheet's top (2 * 10 + 22) and
    // is 57 shorter than the sheet, which leaves the bottom margin of 15 free.
    const wxRect page = GetPageRect();
    // A window smaller than its margins gets an empty editor, never a negative size.
    m_editor->SetSize(page.x + m_leftMargin, page.y + 2 * m_topMargin + m_headerHeight,
                      std::max(0, page.width - m_rightMargin - m_leftMargin),
                      std::max(0, page.height - m_bottomMargin - 2 * m_topMargin - m_headerHeight), wxSIZE_AUTO);
}

// ---- Hits ----

int qmBookWindow::HitTest(const wxPoint& point)
{
    // Both pictures lie inside the header strip, so they are tested before it; the other way round
    // each click on them would count as a header hit. A navigation picture 48 wide splits into
    // index for 0 to 15, previous for 16 to 31 and next for 32 to 47.
    const wxRect navigation = GetNavigationButtonsRect();
    if (navigation.Contains(point))
    {
        if (point.x < navigation.x + navigation.width / 3)
            return qmBOOK_HIT_INDEX;
        if (point.x < navigation.x + 2 * navigation.width / 3)
            return qmBOOK_HIT_PREVIOUS;
        return qmBOOK_HIT_NEXT;
    }
    if (GetMenuButtonRect().Contains(point))
        return qmBOOK_HIT_MENU;
    if (GetHeaderRect().Contains(point))
        return qmBOOK_HIT_HEADER;
    return qmBOOK_HIT_NOWHERE;
}

wxMenu* qmBookWindow::BuildPopupMenu()
{
    // The caller owns the returned menu, whether the view made it or it is the short one built
    // below.
    if (m_view)
        if (wxMenu* menu = m_view->CreateMenu())
            return menu;
    auto* menu = new wxMenu;
    if (IsNotebookWindow())
    {
        menu->Append(wxID_NEW, _("New Notebook..."));
        menu->Append(wxID_OPEN, _("Open Notebook..."));
    }
    else
    {
        menu->Append(wxID_NEW, _("New Journal..."));
        menu->Append(wxID_OPEN, _("Open Journal..."));
    }
    return menu;
}

bool qmBookWindow::DoHitAction(int code, const wxPoint& point)
{
    switch (code)
    {
    case qmBOOK_HIT_PREVIOUS:
        if (m_view)
            m_view->GoToPreviousPage();
        return true;
    case qmBOOK_HIT_NEXT:
        if (m_view)
            m_view->GoToNextPage();
        return true;
    case qmBOOK_HIT_MENU:
        // The menu is kept after PopupMenu returns, for GetPopupMenu; it is deleted on the next
        // click of the button or by the destructor.
        delete m_popupMenu;
        m_popupMenu = BuildPopupMenu();
        PopupMenu(m_popupMenu, point.x, point.y + 5);
        return true;
    case qmBOOK_HIT_INDEX:
        if (m_view)
            m_view->ShowIndex(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        return true;
    default:
        return false;
    }
}

// ---- Painting ----

void qmBookWindow::PaintPage(wxDC& dc)
{
    const wxSize client = GetClientSize();
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    // The tiles go down first, from the client area's corner, and the sheet is drawn over them. In
    // full-window mode the sheet would hide them all, so they are left out.
    if (!m_fullWindow && settings && settings->m_editorBackgroundStyle == wxT("Bitmap") &&
        settings->m_editorBackgroundBitmap.IsOk())
    {
        const wxBitmap& tile = settings->m_editorBackgroundBitmap;
        for (int y = 0; y < client.y; y += tile.GetHeight())
            for (int x = 0; x < client.x; x += tile.GetWidth())
                dc.DrawBitmap(tile, x, y, false);
    }
    const wxRect page = GetPageRect();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(page);
    if (m_holeBitmap.IsOk())
    {
        const int h = m_holeBitmap.GetHeight();
        // For a hole picture 20 high and a sheet at y = 4 with height 592, holes are drawn from y
        // = 24 in steps of 40 while y is below 556, the last one at 544. The test h > 0 keeps the
        // step from being zero, which would never end.
        for (int y = page.y + h; h > 0 && y < page.y + page.height - 2 * h; y += 2 * h)
            dc.DrawBitmap(m_holeBitmap, page.x + 8, y, true);
    }
    const wxRect header = GetHeaderRect();
    if (header.width <= 0)
        return;
    // The brush chosen for the sheet is still selected, so the strip is filled in the sheet's
    // colour, without a border.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(header);
    if (m_menuBitmap.IsOk())
        dc.DrawBitmap(m_menuBitmap, GetMenuButtonRect().GetPosition(), true);
    if (m_navigationBitmap.IsOk())
        dc.DrawBitmap(m_navigationBitmap, GetNavigationButtonsRect().GetPosition(), true);

    const wxString caption = m_view ? m_view->GetPageCaption() : wxString();
    if (!caption.empty())
    {
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetTextExtent(caption, &width, &height);
        // Keeps a long caption from running out of the header into the sheet's margin.
        wxDCClipper clip(dc, header);
        const int menuWidth = m_menuBitmap.IsOk() ? m_menuBitmap.GetWidth() : 0;
        // The text sits at the bottom of the strip: 15 high in a header of 22 it starts 5 pixels
        // below the top. The max stops text taller than the strip from moving further up.
        dc.DrawText(caption, header.x + menuWidth + 4, std::max(header.y + m_headerHeight - height, header.y) - 2);
    }
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_SOLID));
    // Row 21 is the last one of the default header height of 22; the number does not follow
    // m_headerHeight.
    dc.DrawLine(header.x, header.y + 21, header.x + header.width - 1, header.y + 21);
}

void qmBookWindow::OnPaint(wxPaintEvent&)
{
    // A paint handler must create this object even when nothing is drawn: on Windows the area
    // otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    PaintPage(dc);
}

void qmBookWindow::OnEraseBackground(wxEraseEvent& event)
{
    // Returning without Skip leaves the background unerased, which is enough here because the
    // sheet covers the whole client area.
    if (m_fullWindow)
        return;
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    // A tiled picture covers the whole area in the paint handler; erasing first would only flicker.
    if (settings && settings->m_editorBackgroundStyle != wxT("Colour") && settings->m_editorBackgroundBitmap.IsOk())
        return;
    event.Skip();
}

void qmBookWindow::OnSize(wxSizeEvent& event)
{
    LayoutEditor();
    event.Skip();
}

void qmBookWindow::OnChar(wxKeyEvent&)
{
    // Characters that reach the book window itself (not its editor) are swallowed.
}

void qmBookWindow::OnMouseEvent(wxMouseEvent& event)
{
    // Any button brings the window forward in its notebooks, but only the left one triggers an
    // action.
    if (event.ButtonDown())
        ShowWindowInParentNotebooks(this);
    if (event.LeftDown())
        DoHitAction(HitTest(event.GetPosition()), event.GetPosition());
}

// ---- Page ↔ editor ----

bool qmBookWindow::TransferDataToWindow()
{
    if (!m_editor)
        return true;
    qmBookEntry* entry = m_view ? m_view->GetCurrentEntry() : nullptr;
    // Lives until the function returns, so clearing, loading, zooming and styling all pass without
    // being taken for edits.
    qmPageEditorQuiet quiet(m_editor);
    if (!entry)
    {
        m_editor->Clear();
        return true;
    }
    long position = 0;
    // Only the first page of an entry is shown, and TransferDataFromWindow writes to the same one.
    if (const qmBookPage* page = entry->GetPages().GetPage(0))
    {
        wxString value = page->GetProperties().GetPropertyString(wxT("page-value"));
        const wxString positionText = page->GetProperties().GetPropertyString(wxT("page-position"));
        // An unreadable position counts as the start of the text.
        if (!positionText.empty() && !positionText.ToLong(&position))
            position = 0;
        if (value.empty())
            m_editor->Clear();
        else if (!IsXmlText(value))
        {
            // Older pages kept an empty line between lines of plain text; shown as one line break.
            value.Replace(wxT("\n\n"), wxT("\n"));
            m_editor->SetXmlOrPlainValue(value);
        }
        else
        {
            m_editor->Clear();
            wxRichTextXMLHandler handler(wxT("xml"), wxT("XML"), wxRICHTEXT_TYPE_XML);
            handler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
            // The memory stream reads these bytes in place and does not copy them, so the buffer
            // must outlive it.
            const wxScopedCharBuffer bytes = value.utf8_str();
            wxMemoryInputStream input(bytes.data(), bytes.length());
            bool loaded = false;
            {
                // A parse error is not shown to the user, as the failed load is dealt with below
                // by handing the raw value to SetXmlOrPlainValue.
                wxLogNull quietLog;
                loaded = wxLoadRichTextXmlChecked(handler, m_editor->GetBuffer(), input);
            }
            if (!loaded)
                m_editor->SetXmlOrPlainValue(value);
            // The XML holds sizes without zoom: with a zoom of 3, a stored 10-point run is shown
            // at 13. TransferDataFromWindow subtracts the same amount.
            if (const int zoom = GetZoomOffset())
                AdjustBufferFontSizes(m_editor->GetBuffer(), zoom);
        }
    }
    else
        m_editor->Clear();
    if (qmBookDocument* document = GetBookDocument())
        if (document->GetStyleSheet())
            ApplyDocumentStyleSheet(document->GetStyleSheet());
    // Has to follow all changes made above. With their commands left in the history, Undo could
    // step back through the loading of the page.
    m_editor->DiscardEdits();
    m_editor->GetCommandProcessor()->ClearCommands();
    // The stored position may no longer fit the text: 500 in a text ending at 120 becomes 120, and
    // a negative one becomes 0.
    position = std::max(0L, std::min(position, m_editor->GetLastPosition()));
    // An editor with no room yet (its window not laid out) is laid out when it gets its size.
    const wxSize room = m_editor->GetClientSize();
    if (room.x > 0 && room.y > 0)
    {
        m_editor->LayoutContent();
        m_editor->Refresh();
        m_editor->Update();
        m_editor->ShowPosition(position);
    }
    // The caret position of a rich-text control is that of the character before the insertion
    // point, so insertion point 0 goes with caret position -1.
    m_editor->SetCaretPosition(position - 1);
    m_editor->SetInsertionPoint(position);
    return true;
}

bool qmBookWindow::TransferDataFromWindow()
{
    qmBookEntry* entry = m_view ? m_view->GetCurrentEntry() : nullptr;
    qmBookPage* page = entry ? entry->GetPages().GetPage(0) : nullptr;
    // No editor or no page means there is nothing to store, which counts as success.
    if (!m_editor || !page)
        return true;
    const wxString position = wxString::Format(wxT("%ld"), m_editor->GetInsertionPoint());
    const int zoom = GetZoomOffset();
    // The zoom is taken out of the live buffer for the time of saving and put back below. A return
    // added in between would leave the editor showing the wrong sizes.
    if (zoom)
        AdjustBufferFontSizes(m_editor->GetBuffer(), -zoom);
    wxString text;
    {
        wxRichTextXMLHandler handler(wxT("xml"), wxT("XML"), wxRICHTEXT_TYPE_XML);
        wxMemoryOutputStream output;
        wxLogNull quietLog;
        if (handler.SaveFile(&m_editor->GetBuffer(), output))
        {
            const size_t length = output.GetSize();
            std::string bytes(length, '\0');
            // An empty stream is not copied; the text then stays empty and the fallback below
            // applies.
            if (length)
                output.CopyTo(&bytes[0], length);
            text = wxString::FromUTF8(bytes.data(), bytes.size());
        }
        // If the XML could not be written or decoded, the plain text is stored instead: the
        // formatting is lost but the words are kept.
        if (text.empty())
            text = m_editor->GetValue();
    }
    if (zoom)
        AdjustBufferFontSizes(m_editor->GetBuffer(), zoom);
    pvProperties& properties = page->GetProperties();
    // This changes only the page in memory; the modified flags are left as they are, and writing
    // the book is a separate step.
    properties.SetPropertyString(wxT("page-value"), text);
    properties.SetPropertyString(wxT("page-position"), position);
    properties.SetPropertyString(wxT("page-exists"), m_editor->GetLastPosition() > 0 ? wxT("yes") : wxT("no"));
    return true;
}

// ---- Closing and idle ----

bool qmBookWindow::CloseBook(bool force)
{
    // Without force, a failed save returns before anything has been changed, so the book stays
    // open as it was.
    qmBookDocument* document = GetBookDocument();
    if (!m_view || !document)
        return true;
    if (!document->Save())
    {
        if (!force)
            return false;
        // Cleared so that closing the views below does not ask about the unsaved changes again.
        document->Modify(false);
    }
    if (qmBookView* view = document->GetFirstBookView())
        view->ShowEntryPage(nullptr, -1, this);
    // A forced close drops what could not be saved: the entries must not be asked about again.
    if (force)
        for (qmBookEntry* entry : document->GetEntries())
            entry->SetModified(false);
    // The style box lists the book's styles, which go with the book: it must not read them afterwards.
    if (auto* container = qmDynamicCast<wxRichTextEditorContainerWindow>(GetParent()))
        container->SetStyleSheet(nullptr);
    // Deleting the last view also deletes the document, so this comes last and the pointer must
    // not be used afterwards.
    document->DeleteAllViews();
    return true;
}

void qmBookWindow::SetLastEditTime(long seconds)
{
    m_lastEditTime = seconds;
    // Zero means that no unsaved edit is noted. Later edits move m_lastEditTime but not this time,
    // which is how unbroken typing still becomes due. The 61 seconds of the wake-up match the
    // strict comparison in CommitIdleEdits: an edit at 1000 is due at 1061, not at 1060.
    if (m_firstUnsavedEditTime == 0)
        m_firstUnsavedEditTime = seconds;
    // A writer who stops typing makes no event after the pause; the page is kept all the same.
    qmWakeIdleAfter(61 * 1000);
}

bool qmBookWindow::CommitIdleEdits(long now)
{
    if (m_committing || !m_view || m_lastEditTime == 0)
        return false;
    qmBookEntry* entry = m_view->GetCurrentEntry();
    // The entry may have been saved by another route; the old time is dropped so that the next
    // edit starts a new minute.
    if (entry && !entry->IsModified())
        m_firstUnsavedEditTime = 0;
    // With typing from 1000 to 1060 without a pause, the first test fails at 1061 (1060 + 60 is
    // not below it), but the second holds (1000 + 60 is).
    const bool due = m_lastEditTime + 60 < now || (m_firstUnsavedEditTime != 0 && m_firstUnsavedEditTime + 60 < now);
    if (!entry || !entry->IsModified() || !due)
        return false;
    // The times are reset before the save: a failing save shows its dialog, whose modal loop sends idle
    // events; they must not open a second dialog.
    m_lastEditTime = now;
    m_firstUnsavedEditTime = 0;
    // Idle events sent by a dialog inside SaveCurrentEntry come back to this method and stop at
    // its first test. An entry still modified after the save is tried again when another 60
    // seconds have passed.
    m_committing = true;
    m_view->SaveCurrentEntry();
    m_committing = false;
    return true;
}

void qmBookWindow::OnIdle(wxIdleEvent& event)
{
    CommitIdleEdits(wxGetLocalTime());
    // Passed on so that the idle work of wxWidgets and of other handlers still takes place.
    event.Skip();
}

// ---- Commands ----

void qmBookWindow::OnNewBook(wxCommandEvent&)
{
    NewBook(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

void qmBookWindow::OnIndex(wxCommandEvent&)
{
    if (m_view)
        m_view->ShowIndex(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

void qmBookWindow::OnUndoRedo(wxCommandEvent& event)
{
    // The command goes to the container's current control, which need not be this window's page
    // editor. Without one it is skipped, so that another handler can take it.
    qmRichTextEditorContainerWindow* container = GetContainerWindow();
    wxRichTextCtrl* control = container ? container->GetRichTextCtrl() : nullptr;
    if (!control)
    {
        event.Skip();
        return;
    }
    if (event.GetId() == wxID_UNDO)
        control->Undo();
    else
        control->Redo();
}

void qmBookWindow::OnUpdateUndoRedo(wxUpdateUIEvent& event)
{
    qmRichTextEditorContainerWindow* container = GetContainerWindow();
    wxRichTextCtrlEx* control = container ? container->GetRichTextCtrl() : nullptr;
    if (!control)
    {
        event.Skip();
        return;
    }
    // Only the control's own handlers are asked. Ordinary processing would send an unhandled event
    // up through the parent windows, back to this method, and so round without end.
    control->GetEventHandler()->ProcessEventLocally(event);
}

bool qmBookWindow::TryBefore(wxEvent& event)
{
    // Whatever the window handles goes with its book: the view becomes the active one first.
    if (m_view && (event.IsCommandEvent()))
        m_view->Activate(true);
    // Activating the view does not consume the event; the normal search for a handler goes on.
    return wxNavigationEnabled<wxWindow>::TryBefore(event);
}

bool qmBookWindow::TryAfter(wxEvent& event)
{
    // The document manager is asked after the window's own table and before the parents, which the
    // base call reaches. Child focus events are command events too, but they serve the focus
    // tracking of wxWidgets and are kept from the manager.
    if (m_docManager && event.IsCommandEvent() && event.GetEventType() != wxEVT_CHILD_FOCUS &&
        m_docManager->ProcessEventLocally(event))
        return true;
    return wxNavigationEnabled<wxWindow>::TryAfter(event);
}
