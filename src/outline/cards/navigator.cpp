/*
 * Draws a miniature of the outline level shown by the owner's current canvas and turns mouse input
 * on it into scrolling, card editing or a summary popup. Each paint recomputes one geometry from
 * the track count, column count and client width; drawing and hit testing both read it, so a click
 * is matched against what was last painted. Level and document are looked up again at each use,
 * and a null link on the way stops the work. The popup is a child of the main frame, not of the
 * strip, so either may go first and clears the pointer the other holds.
 */
#include "outline/cards/navigator.h"
#include "foundation/kindcast.h"

#include "toolhost/accessors.h"
#include "foundation/text/textescapes.h"
#include "foundation/ui/helppopup.h"
#include "toolhost/mainframeinterface.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "toolhost/plotweavevisualproperties.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_CLASS(qmNavigatorToolTip, wxPopupWindow);

wxBEGIN_EVENT_TABLE(qmNavigatorToolTip, wxPopupWindow)
    EVT_SIZE(qmNavigatorToolTip::OnSize)
    EVT_CLOSE(qmNavigatorToolTip::OnClose)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmPlotweaveNavigatorWindow, wxScrolledWindow)
    EVT_PAINT(qmPlotweaveNavigatorWindow::OnPaint)
    EVT_MOUSE_EVENTS(qmPlotweaveNavigatorWindow::OnMouse)
    EVT_SIZE(qmPlotweaveNavigatorWindow::OnSize)
    EVT_CHAR(qmPlotweaveNavigatorWindow::OnChar)
    EVT_CONTEXT_MENU(qmPlotweaveNavigatorWindow::OnContextMenu)
    EVT_IDLE(qmPlotweaveNavigatorWindow::OnIdle)
    EVT_MOUSE_CAPTURE_CHANGED(qmPlotweaveNavigatorWindow::OnMouseCaptureChanged)
wxEND_EVENT_TABLE()

// ---------------------------------------------------------------------------------------------------
// Geometry

bool qmNavigatorGeometry::Update(int trackCount, int columnCount, int clientWidth)
{
    // Both counts divide below; a level without tracks or columns keeps what was there.
    if (trackCount <= 0 || columnCount <= 0)
        return false;
    // From 13 tracks on (5 * 13 + 16 = 81) each row takes a fixed 5 pixels and the strip asks for
    // more height. Below that it stays 80 high and the rows share 63 pixels: 3 tracks get (63 - 6)
    // / 3 = 19 each, 12 tracks get 39 / 12 = 3.
    if (5 * trackCount + 16 >= 80)
    {
        rowGap = 1;
        rowHeight = 4;
        lineThickness = 1;
        desiredHeight = 5 * trackCount + 16;
    }
    else
    {
        rowGap = 2;
        lineThickness = 2;
        rowHeight = (63 - 2 * trackCount) / trackCount;
        desiredHeight = 80;
    }
    columnGap = 4;
    // Ten columns in 500 pixels give (500 - 44) / 10 = 45. With 100 columns the division gives 0,
    // the minimum of 2 applies, and the columns take 604 pixels, more than the client is wide.
    columnWidth = std::min((clientWidth - (4 * columnCount + 4)) / columnCount, 100);
    if (columnWidth <= 2)
        columnWidth = 2;
    return true;
}

// The 15 pixels added here and in TrackLineY keep the rows below the column numbers, so both must
// change together. With 3 tracks and 45-pixel columns, column 2 in row 1 starts at x = 4 + 2 * 49
// = 102 and y = 2 + 21 + 15 = 38.
wxRect qmNavigatorGeometry::CardRect(int column, int trackRow) const
{
    return wxRect(columnGap + column * (columnGap + columnWidth), rowGap + trackRow * (rowGap + rowHeight) + 15,
                  columnWidth, rowHeight);
}

int qmNavigatorGeometry::TrackLineY(int trackPosition) const
{
    return rowGap + trackPosition * (rowGap + rowHeight) + rowHeight / 2 + 15;
}

// The middle of the gap to the right of the column. Halving and doubling rounds an odd width down:
// 45 counts as 44, so column 0 gives 4 + 2 + 44 = 50, inside the gap from 49 to 52.
int qmNavigatorGeometry::SeparatorX(int column) const
{
    return columnGap + columnGap / 2 + column * (columnGap + columnWidth) + 2 * (columnWidth / 2);
}

int qmNavigatorGeometry::ColumnCentreX(int column) const
{
    return columnGap + column * (columnGap + columnWidth) + columnWidth / 2;
}

// With 45-pixel columns, column 0 takes x 2 to 54 and column 1 starts at 51, so 51 to 54 belong to
// both and the caller's search order decides.
bool qmNavigatorGeometry::ColumnHitContains(int column, int x) const
{
    const int left = columnGap + column * (columnGap + columnWidth) - columnGap / 2;
    return x >= left && x < left + columnWidth + 2 * columnGap;
}

// ---------------------------------------------------------------------------------------------------
// Popup

qmNavigatorToolTip::qmNavigatorToolTip(qmPlotweaveNavigatorWindow* owner)
    : m_owner(owner)
{
    // The parent deletes the popup along with its other children, at a time the strip does not
    // control. That is why the destructor has to tell the strip.
    qmMainFrame* frame = FindMainFrame(owner);
    wxWindow* parent = frame ? qmMainFrameWindow(frame) : nullptr;
    Create(parent ? parent : wxGetTopLevelParent(owner), wxBORDER_SIMPLE);
    m_htmlWindow = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHW_SCROLLBAR_NEVER | wxBORDER_NONE, wxS("htmlWindow"));
    m_htmlWindow->SetBorders(2);
}

// Only the popup the strip still points to may clear that pointer; the strip could have made
// another one since. After DetachOwner or OnClose m_owner is null and nothing is called.
qmNavigatorToolTip::~qmNavigatorToolTip()
{
    if (m_owner && m_owner->GetToolTipWindow() == this)
        m_owner->ForgetToolTipWindow();
}

// Escaping comes before the line breaks are replaced, or the inserted tags would be escaped too
// and show as text. The summary is joined on rather than passed to Format, so a percent sign in it
// stays as typed.
wxString qmNavigatorToolTip::MakeHtml(int sectionNumber, const wxString& summary)
{
    wxString text = summary;
    EscapeXmlText(text);
    text.Replace(wxS("\n"), wxS("<P>\n"));
    return wxS("<html><body><font size=-1><b>") + wxString::Format(wxS("%d."), sectionNumber) + wxS("</b> ") + text +
           wxS("</font></body></html>");
}

void qmNavigatorToolTip::OnSize(wxSizeEvent& event)
{
    // A size event can arrive while Create is still running, before the constructor has made the
    // HTML window.
    if (m_htmlWindow)
        m_htmlWindow->SetSize(GetClientSize());
    event.Skip();
}

void qmNavigatorToolTip::OnClose(wxCloseEvent& WXUNUSED(event))
{
    if (m_owner)
        m_owner->ForgetToolTipWindow();
    m_owner = nullptr;
    Destroy();
}

// ---------------------------------------------------------------------------------------------------
// Strip

qmPlotweaveNavigatorWindow::qmPlotweaveNavigatorWindow(qmPlotweaveWindow* owner, wxWindow* parent, wxWindowID id,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : m_owner(owner)
{
    Create(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, wxS("panel"));
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    SetCursor(wxCursor(wxCURSOR_HAND));
    EnsureBuffer(size);
    qmHelpPopupText help(_("Navigator"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("The navigator shows an overall view of your project, giving you a quick way to access cards "
                   "without scrolling. Move your mouse pointer over the navigator to see part of the summary for "
                   "each card, and click to edit the card."));
    help.AddHelpLink(HELP_TOPIC);
    SetHelpText(help.ToHtml());
}

// Detached before Destroy, so that the popup's destructor does not call back into a strip that is
// being torn down.
qmPlotweaveNavigatorWindow::~qmPlotweaveNavigatorWindow()
{
    if (m_toolTipWindow)
    {
        qmNavigatorToolTip* tip = m_toolTipWindow;
        m_toolTipWindow = nullptr;
        tip->DetachOwner();
        tip->Destroy();
    }
}

qmPlotweaveView* qmPlotweaveNavigatorWindow::GetView() const
{
    return m_owner ? m_owner->GetView() : nullptr;
}

qmPlotweaveEditorWindow* qmPlotweaveNavigatorWindow::GetCanvas() const
{
    return m_owner ? m_owner->GetWindows().GetCurrentEditorWindow() : nullptr;
}

qmPlotweaveSheet* qmPlotweaveNavigatorWindow::GetSheet() const
{
    qmPlotweaveEditorWindow* canvas = GetCanvas();
    return canvas ? canvas->GetSheet() : nullptr;
}

qmPlotweaveLevel* qmPlotweaveNavigatorWindow::GetLevel() const
{
    qmPlotweaveEditorWindow* canvas = GetCanvas();
    return canvas ? canvas->GetLevel() : nullptr;
}

qmPlotweaveDocument* qmPlotweaveNavigatorWindow::GetDocument() const
{
    qmPlotweaveView* view = GetView();
    return view ? view->GetPlotweaveDocument() : nullptr;
}

// Keeps the present width and asks only for a height: the geometry's plus the window's own
// borders. With 80 wanted, a window 104 high and a client of 100, that is 84.
wxSize qmPlotweaveNavigatorWindow::DoGetBestSize() const
{
    return wxSize(GetSize().GetWidth(), m_geometry.desiredHeight + GetSize().GetHeight() - GetClientSize().GetHeight());
}

void qmPlotweaveNavigatorWindow::UpdateLayout()
{
    qmPlotweaveLevel* level = GetLevel();
    if (!GetDocument() || !level)
        return;
    const wxSize client = GetClientSize();
    if (!m_geometry.Update(level->GetTrackCount(), level->GetColumns().GetCount(), client.GetWidth()))
        return;
    if (m_geometry.desiredHeight == client.GetHeight())
        return;
    InvalidateBestSize();
    // Called from painting: the page lays out after the paint rather than inside it.
    if (qmDynamicCast<qmPlotweaveContainerWindow>(GetParent()) && !m_relayoutPosted)
    {
        // Several paints may come before the queued call runs; the flag lets them share one
        // layout. It is cleared before that layout starts, so a repaint caused by it can ask for
        // another.
        m_relayoutPosted = true;
        CallAfter([this]() {
            m_relayoutPosted = false;
            if (auto* page = qmDynamicCast<qmPlotweaveContainerWindow>(GetParent()))
                page->LayoutChildren();
        });
    }
}

// Each dimension only grows: a buffer of 300 by 100 asked for 200 by 150 becomes 300 by 150.
// Growing replaces the bitmap and loses its drawing, which the next paint makes again in full.
bool qmPlotweaveNavigatorWindow::EnsureBuffer(const wxSize& size)
{
    const wxSize wanted = size == wxDefaultSize ? GetClientSize() : size;
    if (wanted.GetWidth() < 1 || wanted.GetHeight() < 1)
        return false;
    if (!m_buffer.IsOk() || m_buffer.GetWidth() < wanted.GetWidth() || m_buffer.GetHeight() < wanted.GetHeight())
        m_buffer = wxBitmap(std::max(wanted.GetWidth(), m_buffer.IsOk() ? m_buffer.GetWidth() : 0),
                            std::max(wanted.GetHeight(), m_buffer.IsOk() ? m_buffer.GetHeight() : 0));
    return m_buffer.IsOk();
}

// Paints back to front, ending with the cards, so a card covers its track's line. The background
// comes before the null checks so that a strip without a level is still cleared, and UpdateLayout
// comes before the geometry is read.
void qmPlotweaveNavigatorWindow::PaintStrip(wxDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(-1, -1, client.GetWidth() + 2, client.GetHeight() + 2);
    UpdateLayout();

    qmPlotweaveDocument* document = GetDocument();
    qmPlotweaveLevel* level = GetLevel();
    qmPlotweaveSheet* sheet = GetSheet();
    if (!document || !GetCanvas() || !level || !sheet)
        return;
    const qmNavigatorGeometry& g = m_geometry;
    const int columnCount = level->GetColumns().GetCount();

    if (qmPlotweaveCard* current = level->GetFocusCard())
    {
        // Left is one column step back from right, which is the previous column's separator: with
        // 45-pixel columns, column 1 spans 50 to 99.
        const int right = g.SeparatorX(current->GetColumn());
        const int left = right - g.columnGap - g.columnWidth;
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(left, 0, right - left, client.GetHeight());
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(left, 0, left, client.GetHeight());
        dc.DrawLine(right, 0, right, client.GetHeight());
    }

    for (int p = 0; p < level->GetTrackCount(); ++p)
    {
        dc.SetBrush(wxBrush(level->GetTrack(p)->GetColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        const int y = g.TrackLineY(p) - g.lineThickness / 2;
        dc.DrawRectangle(0, y, client.GetWidth(), g.lineThickness);
    }

    // The level before this one in the sheet is its parent: a double line marks where a parent column starts.
    qmPlotweaveLevel* parent = nullptr;
    for (int i = 1; i < sheet->GetLevelCount(); ++i)
        if (sheet->GetLevel(i) == level)
            parent = sheet->GetLevel(i - 1);
    const wxPen dotted(*wxBLACK, 1, wxPENSTYLE_DOT);
    for (int i = 0; i < columnCount; ++i)
    {
        const int x = g.SeparatorX(i);
        // Separator i lies between columns i and i + 1, so the question is whether a parent column
        // begins at i + 1. The last column has no successor and gets the dotted line.
        if (parent && i + 1 < columnCount && parent->GetColumns().FindColumnForChild(i + 1, true) >= 0)
        {
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawLine(x, 0, x, client.GetHeight());
            dc.DrawLine(x + 1, 0, x + 1, client.GetHeight());
        }
        else
        {
            dc.SetPen(dotted);
            dc.DrawLine(x, 0, x, client.GetHeight());
        }
    }

    const qmPlotweaveVisualProperties& look = document->GetVisualProperties();
    dc.SetTextForeground(look.m_columnLabelColour.IsOk() ? look.m_columnLabelColour : *wxBLACK);
    if (look.m_columnLabelFont.IsOk())
        dc.SetFont(look.m_columnLabelFont);
    dc.SetBackgroundMode(wxTRANSPARENT);
    for (int i = 0; i < columnCount; ++i)
    {
        const int number = sheet->GetSectionNumber(level, i) + 1;
        const wxString text = wxString::Format(wxS("%d"), number);
        const wxSize extent = dc.GetTextExtent(text);
        // Numbers that do not fit are dropped, except every fifth: at the minimum width of 2 the
        // limit is 0, and 5, 10, 15 remain.
        if (extent.GetWidth() <= g.columnWidth - 2 || number % 5 == 0)
            dc.DrawText(text, g.ColumnCentreX(i) - extent.GetWidth() / 2, 2);
    }

    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int p = 0; p < level->GetTrackCount(); ++p)
    {
        qmPlotweaveTrack* track = level->GetTrack(p);
        dc.SetBrush(wxBrush(track->GetColour()));
        for (qmPlotweaveCardList::compatibility_iterator node = track->GetCards().GetFirst(); node;
             node = node->GetNext())
        {
            const qmPlotweaveCard* card = node->GetData();
            dc.DrawRectangle(g.CardRect(card->GetColumn(), card->GetRow()));
        }
    }
}

void qmPlotweaveNavigatorWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    EnsureBuffer();
    wxBufferedPaintDC dc(this, m_buffer);
    PrepareDC(dc);
    PaintStrip(dc);
}

qmPlotweaveCard* qmPlotweaveNavigatorWindow::HitTestCard(const wxPoint& point) const
{
    qmPlotweaveLevel* level = GetLevel();
    if (!m_owner || !GetView() || !GetDocument() || !level)
        return nullptr;
    for (int p = 0; p < level->GetTrackCount(); ++p)
        for (qmPlotweaveCardList::compatibility_iterator node = level->GetTrack(p)->GetCards().GetFirst(); node;
             node = node->GetNext())
        {
            qmPlotweaveCard* card = node->GetData();
            if (m_geometry.CardRect(card->GetColumn(), card->GetRow()).Contains(point))
                return card;
        }
    return nullptr;
}

// Only x counts. Where two columns overlap the lower index wins: x 52 with 45-pixel columns gives
// column 0. On false the caller's column is left untouched.
bool qmPlotweaveNavigatorWindow::HitTestColumn(const wxPoint& point, int& column) const
{
    qmPlotweaveLevel* level = GetLevel();
    if (!GetDocument() || !level)
        return false;
    for (int i = 0; i < level->GetColumns().GetCount(); ++i)
        if (m_geometry.ColumnHitContains(i, point.x))
        {
            column = i;
            return true;
        }
    return false;
}

void qmPlotweaveNavigatorWindow::OnMouse(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    qmPlotweaveEditorWindow* canvas = GetCanvas();
    if (event.LeftDown())
    {
        if (qmPlotweaveCard* card = HitTestCard(point))
        {
            // The popup goes first, because once the canvas takes over the strip may get no mouse
            // event that would hide it.
            HideTip();
            if (canvas)
            {
                canvas->EnsureCardVisible(card, false);
                canvas->SetCurrentCard(card, false, true, true);
                canvas->EditCard(card, true);
            }
            return;
        }
    }
    // Reached by a press that missed the cards and by a drag with any button, so a drag keeps
    // scrolling while it passes over cards.
    if (event.LeftDown() || (event.Dragging() && event.ButtonIsDown(wxMOUSE_BTN_ANY)))
    {
        int column = 0;
        if (canvas && HitTestColumn(point, column))
            canvas->ScrollToColumn(column);
        return;
    }
    if (event.Moving())
    {
        if (qmPlotweaveCard* card = HitTestCard(point))
            ShowCardTip(card);
        else
            HideTip();
        return;
    }
    if (event.Leaving())
        HideTip();
}

// With the origin at 100, a card at 1700 and a step of 49 the popup would end at 1849 + 150 =
// 1999. On a display ending at 1920 it goes to 1800 - 49 - 150 = 1601 instead.
wxRect qmPlotweaveNavigatorWindow::TipRect(const wxPoint& origin, int cardLeft, int step, int height,
                                           int displayWidth)
{
    int left = origin.x + cardLeft + step;
    if (left + TIP_WIDTH > displayWidth)
        left = origin.x + cardLeft - step - TIP_WIDTH;
    return wxRect(left, origin.y, TIP_WIDTH, height);
}

void qmPlotweaveNavigatorWindow::ShowCardTip(qmPlotweaveCard* card)
{
    qmPlotweaveLevel* level = GetLevel();
    qmPlotweaveSheet* sheet = level ? level->GetSheet() : nullptr;
    if (!card || !sheet)
        return;
    m_toolTipCard = card;
    const int height = std::min(static_cast<int>(m_geometry.desiredHeight), static_cast<int>(TIP_MAX_HEIGHT));
    // At least 30, so that narrow columns with a step of only 6 do not put the popup under the
    // pointer.
    const int step = std::max(m_geometry.columnGap + m_geometry.columnWidth, 30);
    const int cardLeft = m_geometry.CardRect(card->GetColumn(), 0).GetLeft();
    const int display = wxDisplay::GetFromWindow(this);
    // This is the display's right edge in screen coordinates, not its width: a display from 1920
    // to 3839 gives 3840, which TipRect can compare with screen positions.
    const int displayWidth =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry().GetRight() + 1;
    const wxRect rect = TipRect(ClientToScreen(wxPoint(0, 0)), cardLeft, step, height, displayWidth);
    const wxString html = qmNavigatorToolTip::MakeHtml(sheet->GetSectionNumber(level, card->GetColumn()) + 1,
                                                       card->GetSummary());
    // Noted before the popup shows and given back if showing took it, so that hovering does not
    // take the keyboard from the window in use.
    wxWindow* focus = wxWindow::FindFocus();
    if (!m_toolTipWindow)
        m_toolTipWindow = new qmNavigatorToolTip(this);
    m_toolTipWindow->GetHtmlWindow()->SetPage(html);
    m_toolTipWindow->SetSize(rect);
    m_toolTipWindow->Show();
    if (focus && focus != wxWindow::FindFocus())
        focus->SetFocus();
}

void qmPlotweaveNavigatorWindow::HideTip()
{
    m_toolTipCard = nullptr;
    if (m_toolTipWindow)
        m_toolTipWindow->Hide();
}

void qmPlotweaveNavigatorWindow::OnSize(wxSizeEvent& event)
{
    if (!GetView())
        return;
    EnsureBuffer();
    event.Skip();
}

void qmPlotweaveNavigatorWindow::OnChar(wxKeyEvent& event)
{
    // Plain Enter does nothing here; with a modifier it is a menu shortcut (Alt+Enter) and goes on.
    if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers())
        return;
    event.Skip();
}

// A request made on the strip itself ends here instead of passing to the parent windows.
void qmPlotweaveNavigatorWindow::OnContextMenu(wxContextMenuEvent& event)
{
    if (event.GetEventObject() == this)
        return;
    event.Skip();
}

void qmPlotweaveNavigatorWindow::OnIdle(wxIdleEvent& event)
{
    event.Skip();
}

void qmPlotweaveNavigatorWindow::OnMouseCaptureChanged(wxMouseCaptureChangedEvent& WXUNUSED(event))
{
}
