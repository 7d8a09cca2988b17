/*
 * Supplies a desktop board's text note, picture note, clock and calendar. The text note ties its
 * editing to the desktop: the book is hidden before an edit starts, and the formatting toolbar is
 * attached once the edit runs and released before it ends. The clock runs on its own timer, which
 * compares the current text with the text last drawn and asks for a repaint only when they differ.
 * Draw records that text, so timer and painting work through this shared state. The calendar draws
 * just its background and is marked as not saved.
 */
#include "desktop/desktopshapes.h"

#include "desktop/desktopctrl.h"
#include "desktop/desktopwindow.h"
#include "foundation/kindcast.h"

#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"
#include "values/typedstream.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextDesktopShape, wxRichTextPinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmImageDesktopShape, wxImagePinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxClockShape, wxImagePinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmCalendarShape, wxPinboardShape);

namespace
{
// The clock's timer has an id of its own so that the picture note's slideshow handler never sees it.
const int kClockTimerId = 25112;
// The clock shows minutes only, so a two-second tick puts a new minute on screen about two seconds
// late at worst, and most ticks end without drawing.
const int kClockIntervalMs = 2000;
wxDateTime g_clockTimeForTesting;
} // namespace

// ---------------------------------------------------------------------------------------------
// Text note

wxPinboardShape* wxRichTextDesktopShape::Clone() const
{
    return new wxRichTextDesktopShape(*this);
}

// Reuses the window passed in, if there is one, and otherwise creates the desktop's own editor
// container. Returns the window that the edit is to use.
qmScalingPinboardRichTextContainerWindow* wxRichTextDesktopShape::CreateEditorWindow(
    wxPinboardCtrl* ctrl, qmScalingPinboardRichTextContainerWindow* window)
{
    // On the desktop window the note's editor works with that window's formatting toolbar; elsewhere
    // the note edits as any text note does.
    auto* desktopWindow = ctrl ? qmDynamicCast<qmRichTextDesktopWindow>(ctrl->GetParent()) : nullptr;
    // A null control ends up here too, because the cast is skipped and desktopWindow stays null.
    if (!desktopWindow)
        return wxRichTextPinboardShape::CreateEditorWindow(ctrl, window);
    if (!window)
        window = new qmDesktopRichTextEditorContainerWindow(desktopWindow, ctrl, wxID_ANY, wxDefaultPosition,
                                                            wxDefaultSize, wxBORDER_NONE);
    // Set on a reused window as well as on a new one, so the editor behaves the same whichever way
    // it was obtained.
    window->SetNeverCentre(true);
    return window;
}

bool wxRichTextDesktopShape::BeginEdit(wxPinboardCtrl* ctrl, wxPinboardData* board)
{
    auto* desktop = qmDynamicCast<qmDesktopCtrl>(ctrl);
    // The note's editor and the book never share the desktop.
    if (desktop)
        desktop->HideBook();
    // The toolbar is attached only after the base has accepted the edit; a refused edit must not
    // leave the toolbar tied to an editor that never started.
    if (!wxRichTextPinboardShape::BeginEdit(ctrl, board))
        return false;
    if (desktop)
        desktop->AttachEditorToToolbar(true, true);
    return true;
}

bool wxRichTextDesktopShape::EndEdit(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel)
{
    // The toolbar lets the editor go while it is still shown, then hides.
    if (auto* desktop = qmDynamicCast<qmDesktopCtrl>(ctrl))
        desktop->AttachEditorToToolbar(false, true);
    return wxRichTextPinboardShape::EndEdit(ctrl, board, cancel);
}

// ---------------------------------------------------------------------------------------------
// Picture note

wxPinboardShape* qmImageDesktopShape::Clone() const
{
    return new qmImageDesktopShape(*this);
}

// Builds a new menu on each call and keeps no pointer to it, so the caller has to dispose of it.
// The two check items are added unticked; their state has to be set elsewhere.
wxMenu* qmImageDesktopShape::CreateContextMenu()
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(13105, _("Capt&ion"));
    menu->AppendSeparator();
    menu->Append(wxID_CUT, _("Cu&t"));
    menu->Append(wxID_COPY, _("&Copy"));
    menu->Append(wxID_PASTE, _("&Paste"));
    menu->AppendSeparator();
    menu->Append(wxID_UNDO, _("&Undo\tCtrl+Z"));
    menu->Append(wxID_REDO, _("&Redo\tCtrl+Y"));
    menu->AppendSeparator();
    menu->AppendCheckItem(13116, _("S&lideshow"));
    menu->AppendSeparator();
    qmAppendDesktopAlignMenu(menu);
    menu->AppendSeparator();
    menu->Append(wxID_PROPERTIES, _("Pr&operties"));
    return menu;
}

// ---------------------------------------------------------------------------------------------
// Clock

wxBEGIN_EVENT_TABLE(wxClockShape, wxImagePinboardShape)
    EVT_TIMER(kClockTimerId, wxClockShape::OnClockTimer)
wxEND_EVENT_TABLE()

wxClockShape::wxClockShape() : qmDesktopIconSizes(64), m_clockTimer(this, kClockTimerId)
{
    InitClock();
}

// The base is default-constructed and the timer is built afresh, because a timer is bound to its
// owner and cannot be shared with the copied clock. InitClock runs first so that CopyFrom can then
// replace the default size and font with whatever the picture note part copies.
wxClockShape::wxClockShape(const wxClockShape& other)
    : wxImagePinboardShape(), qmDesktopIconSizes(64), m_clockTimer(this, kClockTimerId)
{
    InitClock();
    CopyFrom(other);
}

wxClockShape::~wxClockShape()
{
    // Stopped before the members go, so that no tick can reach a half-destroyed clock.
    m_clockTimer.Stop();
}

// Shared by both constructors. The size is only a placeholder until UpdateLayout measures the
// text.
void wxClockShape::InitClock()
{
    m_month = int(Now().GetMonth());
    SetSize(wxSize(10, 10));
    SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    // The timer already runs before the clock is on a board; OnClockTimer returns early as long as
    // there is no board or control.
    m_clockTimer.Start(kClockIntervalMs, wxTIMER_CONTINUOUS);
}

wxPinboardShape* wxClockShape::Clone() const
{
    return new wxClockShape(*this);
}

void wxClockShape::CopyFrom(const wxPinboardShape& other)
{
    // A clock takes the picture note part only; its own fields keep their defaults.
    wxImagePinboardShape::CopyFrom(other);
}

// Affects every clock, since the time is kept in one file-wide variable. Passing an invalid
// wxDateTime brings back the real time.
void wxClockShape::SetTimeForTesting(const wxDateTime& time)
{
    g_clockTimeForTesting = time;
}

wxDateTime wxClockShape::Now()
{
    return g_clockTimeForTesting.IsValid() ? g_clockTimeForTesting : wxDateTime::Now();
}

// Hours and minutes are padded but the day is not: five past nine on 3 March gives "09:05 Mar 3"
// with English month names.
wxString wxClockShape::FormatClockText(const wxDateTime& time)
{
    return wxString::Format(wxT("%s %s %d"), time.Format(wxT("%H:%M")),
                            wxDateTime::GetMonthName(time.GetMonth(), wxDateTime::Name_Abbr), int(time.GetDay()));
}

wxString wxClockShape::GetClockText() const
{
    return FormatClockText(Now());
}

// Sizes the clock for the widest text of the current month rather than for the present text, so
// that it does not change width from minute to minute.
void wxClockShape::SizeToText(wxPinboardData* board)
{
    // X stands in for each digit and there is an extra space, so in March the measured sample is
    // "XX:XX  Mar XX".
    const wxString sample = wxString::Format(
        wxT("XX:XX  %s XX"), wxDateTime::GetMonthName(Now().GetMonth(), wxDateTime::Name_Abbr));
    wxCoord w = 0;
    wxCoord h = 0;
    wxPinboardCtrl* ctrl = board ? board->GetCtrl() : nullptr;
    if (ctrl)
    {
        wxClientDC dc(ctrl);
        dc.SetFont(GetFont());
        dc.GetTextExtent(sample, &w, &h);
    }
    else
    {
        // Without a control there is no window to measure on. A memory context needs a bitmap
        // selected before it can measure text, and one pixel is enough for that.
        wxBitmap scratch(1, 1);
        wxMemoryDC dc(scratch);
        dc.SetFont(GetFont());
        dc.GetTextExtent(sample, &w, &h);
    }
    // Draw takes one margin off each side, so the third margin is slack: with a margin of 5, text
    // 90 wide asks for a content width of 105.
    SetSizeForContent(wxSize(w + 3 * m_marginX, h + 3 * m_marginY));
}

bool wxClockShape::DrawBackground(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!IsShown())
        return true;
    // A given position overrides the shape's own, which lets the clock be painted somewhere other
    // than where it stands.
    const wxPoint origin = pos ? *pos : GetPosition();
    const bool marked = (drawFlags & (wxPINBOARD_DRAW_CURRENT | wxPINBOARD_DRAW_SELECTED)) != 0;
    dc.SetPen(wxPen(marked ? GetSelectionColour(board) : wxColour(100, 100, 100), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(wxRect(origin, GetSize()), 8);
    return true;
}

// Lets the picture note part paint first, with its grip suppressed, and then writes the time on
// top.
bool wxClockShape::Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!IsShown())
        return true;
    wxImagePinboardShape::Draw(dc, board, drawFlags | wxPINBOARD_DRAW_NO_GRIP, pos);
    const wxRect content = GetContentRect(board, pos);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetTextColour().IsOk() ? GetTextColour() : *wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Remembered for OnClockTimer, which skips the repaint while this still equals the current
    // text.
    m_lastText = GetClockText();
    m_month = int(Now().GetMonth());
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(m_lastText, &w, &h);
    // Centres the text between the margins: with a content width of 100, a margin of 5 and text 60
    // wide, the offset is 5 + (100 - 10 - 60) / 2 = 20.
    dc.DrawText(m_lastText, content.x + m_marginX + (content.width - 2 * m_marginX - w) / 2,
                content.y + m_marginY + (content.height - 2 * m_marginY - h) / 2);
    return true;
}

// Keeps the timer running only while the clock is on a board. The IsRunning tests prevent a
// restart of a timer that the constructor has already started.
void wxClockShape::SetOnBoard(bool onBoard, wxPinboardCtrl* WXUNUSED(ctrl))
{
    if (onBoard)
    {
        if (!m_clockTimer.IsRunning())
            m_clockTimer.Start(kClockIntervalMs, wxTIMER_CONTINUOUS);
    }
    else if (m_clockTimer.IsRunning())
        m_clockTimer.Stop();
}

void wxClockShape::OnClockTimer(wxTimerEvent& WXUNUSED(event))
{
    wxPinboardData* board = GetBoardData();
    wxPinboardCtrl* ctrl = board ? board->GetCtrl() : nullptr;
    if (!IsShown() || !ctrl || !ctrl->IsShownOnScreen())
        return;
    // Nothing is drawn while the text stands still; the size follows only the month's name.
    if (GetClockText() == m_lastText)
        return;
    // Must come before the refresh, so that the repaint already uses the width of the new month's
    // name.
    if (int(Now().GetMonth()) != m_month)
        SizeToText(board);
    Refresh(board);
}

wxMenu* wxClockShape::CreateContextMenu()
{
    auto* menu = new wxMenu;
    menu->Append(wxID_DELETE, _("&Delete"));
    menu->AppendSeparator();
    menu->Append(wxID_UNDO, _("&Undo\tCtrl+Z"));
    menu->Append(wxID_REDO, _("&Redo\tCtrl+Y"));
    menu->AppendSeparator();
    qmAppendDesktopAlignMenu(menu);
    menu->AppendSeparator();
    menu->Append(qmID_DESKTOP_FONT, _("&Font..."));
    return menu;
}

bool wxClockShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    return wxImagePinboardShape::Write(stream, dataStream) && WriteIconSizeRecords(stream, dataStream);
}

// Size records are tried first; a record with another name is left to the picture note part.
bool wxClockShape::ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                              bool utf8)
{
    if (ReadIconSizeRecord(record, dataStream))
        return true;
    return wxImagePinboardShape::ReadRecord(record, stream, dataStream, utf8);
}

// Falls back to the clock's own board when no control is given. The caption is measured before the
// size is set, and SizeToText accepts a null board.
void wxClockShape::UpdateLayout(wxPinboardCtrl* ctrl)
{
    wxPinboardData* board = ctrl ? ctrl->GetBoard() : GetBoardData();
    if (board)
        CalculateCaptionHeight(board);
    SizeToText(board);
}

// ---------------------------------------------------------------------------------------------
// Calendar

qmCalendarShape::qmCalendarShape() : m_date(wxDateTime::Now())
{
    // Month and year are taken from the same date value, so they agree even if the calendar is
    // made at midnight on a month's end.
    m_month = int(m_date.GetMonth());
    m_year = m_date.GetYear();
    SetSaveable(false);
    SetSize(wxSize(102, 102));
}

// Delegates to the default constructor, so a copy starts at today's date and is not saveable;
// CopyFrom then adds only the base shape's part.
qmCalendarShape::qmCalendarShape(const qmCalendarShape& other) : qmCalendarShape()
{
    CopyFrom(other);
}

wxPinboardShape* qmCalendarShape::Clone() const
{
    return new qmCalendarShape(*this);
}

void qmCalendarShape::CopyFrom(const wxPinboardShape& other)
{
    CopyBaseFrom(other);
}

bool qmCalendarShape::Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    return DrawBackground(dc, board, drawFlags, pos);
}

// Reports success whatever the base returns, so a caller cannot learn of a failed write from this
// result.
bool qmCalendarShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    wxPinboardShape::Write(stream, dataStream);
    return true;
}
