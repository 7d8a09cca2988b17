// The outline's deferred work, done by the card canvas in idle time: report refresh, script re-analysis,
// the blinking current card, the redraw of the edited card after typing, autosave, the auto-scroll step
// and the time stamp of the last command.
//
// Idle events come only while events arrive, so a one-shot timer wakes idle processing when the next
// piece of pending work falls due; with nothing pending the timer stays off and the canvas costs nothing.
#include "outline/editor/cardcanvas.h"

#include "toolhost/mergedundo.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/report.h"

#include <wx/html/htmlwin.h>
#include <wx/app.h>
#include <wx/utils.h>

namespace
{
wxLongLong CanvasIdleLocalClock()
{
    return wxGetLocalTimeMillis();
}

qmCardCanvasClock g_canvasIdleClock = CanvasIdleLocalClock;
qmSpellingInterfaceCheck g_canvasIdleSpellingCheck = nullptr;

const long CanvasIdleBlinkInterval = 600;
// The current card stops blinking this long after the writer last did something to the outline, as the
// desktop's text caret does, so that a large outline left open costs no processor time at all.
const long CanvasIdleBlinkTimeout = 10000;
const long CanvasIdleAutoScrollInterval = 25;
const int CanvasIdleAutoScrollStep = 40;
// After a failed autosave the next attempt waits this long instead of retrying at every idle pass.
const long CanvasIdleAutoSaveRetry = 60000;
// Pending work that is already due but waits for something else (a pressed card) is looked at again
// after this long, never in a tight loop.
const long CanvasIdleShortestWake = 20;

long CanvasIdleSeconds(wxLongLong milliseconds)
{
    return long((milliseconds / 1000).GetValue());
}
} // namespace

long qmPlotweaveEditorWindow::sm_cardUpdateInterval = -1;

qmCardCanvasClock qmSetCardCanvasClock(qmCardCanvasClock clock)
{
    qmCardCanvasClock previous = g_canvasIdleClock;
    g_canvasIdleClock = clock ? clock : CanvasIdleLocalClock;
    return previous == CanvasIdleLocalClock ? nullptr : previous;
}

wxLongLong qmCardCanvasNow()
{
    return g_canvasIdleClock();
}

qmSpellingInterfaceCheck qmSetSpellingInterfaceCheck(qmSpellingInterfaceCheck check)
{
    qmSpellingInterfaceCheck previous = g_canvasIdleSpellingCheck;
    g_canvasIdleSpellingCheck = check;
    return previous;
}

long qmPlotweaveEditorWindow::GetCardUpdateInterval()
{
    if (sm_cardUpdateInterval < 0)
        sm_cardUpdateInterval = qmGetPlotweaveServices().ReadSettingLong(wxT("Card update interval"), 100);
    return sm_cardUpdateInterval < 0 ? 100 : sm_cardUpdateInterval;
}

bool qmPlotweaveEditorWindow::ShowsFirstSheet(qmPlotweaveDocument* document) const
{
    return document && m_sheet && document->GetSheets().GetSheet(0) == m_sheet;
}

namespace
{
// Whether the report refresh may run now, time aside.
bool CanvasIdleReportMayRefresh(qmPlotweaveView* view, qmPlotweaveDocument* document, bool cardPressed)
{
    if (!qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/AutoGenerateReport"), false) ||
        !document->IsRefreshPending() || cardPressed)
        return false;
    qmPlotweaveWindows* windows = view->GetWindows();
    wxHtmlWindow* report = windows ? windows->GetReportWindow() : nullptr;
    if (!report || !report->IsShownOnScreen())
        return false;
    // A run already under way (an export or print waiting in a question) shares the template objects.
    if (qmIsReportBusy())
        return false;
    return !(g_canvasIdleSpellingCheck && g_canvasIdleSpellingCheck());
}

bool CanvasIdleBlinks(qmPlotweaveLevel* level)
{
    return level && level->GetFocusCard() &&
           qmGetPlotweaveServices().ReadSettingLong(wxT("Misc/FocusDisplayMethod"), 0) == 0;
}

bool CanvasIdleAutoSaves(qmPlotweaveDocument* document)
{
    return qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/AutoSave"), true) && document->IsModified() &&
           !document->GetFilename().empty();
}

wxLongLong CanvasIdleAutoSaveDue(qmPlotweaveDocument* document)
{
    const long minutes = qmGetPlotweaveServices().ReadSettingLong(wxT("Misc/AutoSaveDuration"), 10);
    // "More than" the duration in whole seconds: due one second after it has passed.
    return wxLongLong(document->GetAutoSaveTime() + minutes * 60 + 1) * 1000;
}
} // namespace

void qmPlotweaveEditorWindow::IdleRefreshReport(qmPlotweaveView* view, qmPlotweaveDocument* document, wxLongLong now)
{
    if (!CanvasIdleReportMayRefresh(view, document, m_pressedCard != nullptr))
        return;
    if (CanvasIdleSeconds(now) - document->GetRefreshRequestTime() <= 2)
        return;
    view->CommitAllEdits();
    view->UpdateReportPane();
}

void qmPlotweaveEditorWindow::IdleAnalyseScript(qmPlotweaveView* view, wxLongLong now)
{
    if (view->IsScriptDirty() && CanvasIdleSeconds(now) - view->GetLastContentEditTime() > 1)
        view->UpdateScriptFromContent();
}

void qmPlotweaveEditorWindow::RestartBlinking()
{
    m_blinkSince = qmCardCanvasNow();
}

bool qmPlotweaveEditorWindow::IsBlinkingTimedOut(wxLongLong now) const
{
    return now - m_blinkSince >= CanvasIdleBlinkTimeout;
}

bool qmPlotweaveEditorWindow::IdleBlink(qmPlotweaveDocument* document, wxLongLong now)
{
    if (!CanvasIdleBlinks(m_level))
        return false;
    qmPlotweaveCard* current = m_level->GetFocusCard();
    // Another current card, or typing into the current one, counts as the writer being at work.
    qmPlotweaveView* view = GetView();
    const wxLongLong typed = view ? view->GetLastCardTextChange() : wxLongLong(0);
    if (current != m_blinkCard || typed != m_blinkTyped)
    {
        m_blinkCard = current;
        m_blinkTyped = typed;
        m_blinkSince = now;
    }
    if (IsBlinkingTimedOut(now))
    {
        // The card is left in its steady, highlighted state.
        if (document->GetFocusBlink() && m_level->ContainsCard(current))
        {
            document->SetFocusBlink(false);
            if (!m_pressedCard && IsShownOnScreen())
                RefreshCard(current);
        }
        return false;
    }
    if (now - m_lastBlinkTime < CanvasIdleBlinkInterval)
        return false;
    if (!m_level->ContainsCard(current) || !IsShownOnScreen())
        return false;
    m_lastBlinkTime = now;
    document->SetFocusBlink(!document->GetFocusBlink());
    if (m_pressedCard)
        return false;
    RefreshCard(current);
    return true;
}

void qmPlotweaveEditorWindow::IdleRedrawEditedCard(qmPlotweaveView* view, qmPlotweaveDocument* document,
                                                   wxLongLong now, bool blinked)
{
    qmPlotweaveCard* edited = view->GetEditedCard();
    if (!view->IsCardDisplayStale() || !edited || view->GetCurrentEditorWindow() != this)
        return;
    if (now - view->GetLastCardTextChange() < GetCardUpdateInterval() || !m_level || !m_level->ContainsCard(edited))
        return;
    const bool showsContent = document->GetVisualProperties().GetCardDisplayPolicy() == qmCARD_DISPLAY_CONTENT;
    if (showsContent)
        edited->PrepareContentBuffer(document, this);
    // The blink has just repainted the current card, unless its content must be shown anew.
    if (!(blinked && edited == m_level->GetFocusCard() && !showsContent))
        RefreshCard(edited);
    view->SetCardDisplayStale(false, 0);
}

void qmPlotweaveEditorWindow::IdleAutoSave(qmPlotweaveView* view, qmPlotweaveDocument* document, wxLongLong now)
{
    // Measured from the last autosave (which a save also resets), so one autosave does not bring on the
    // next at every idle pass.
    if (!CanvasIdleAutoSaves(document) || now < CanvasIdleAutoSaveDue(document) || now < m_autoSaveRetryTime)
        return;
    // The recovery copy holds what is still typed into the panes.
    view->CommitAllEdits();
    if (!document->AutoSave(true))
        m_autoSaveRetryTime = now + CanvasIdleAutoSaveRetry;
}

void qmPlotweaveEditorWindow::AutoScrollStep(int direction)
{
    if (direction < 1 || direction > 4)
        return;
    const wxLongLong now = qmCardCanvasNow();
    if (now - m_lastAutoScrollTime < CanvasIdleAutoScrollInterval)
        return;
    m_lastAutoScrollTime = now;
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = GetScrollOrigin();
    const wxSize room = CalcVirtualSize() - GetClientSize();
    wxPoint target = start;
    switch (direction)
    {
    case 1:
        target.x = std::max(0, std::min(room.GetWidth(), start.x - CanvasIdleAutoScrollStep));
        break;
    case 2:
        target.x = std::max(0, std::min(room.GetWidth(), start.x + CanvasIdleAutoScrollStep));
        break;
    case 3:
        target.y = std::max(0, std::min(room.GetHeight(), start.y - CanvasIdleAutoScrollStep));
        break;
    default:
        target.y = std::max(0, std::min(room.GetHeight(), start.y + CanvasIdleAutoScrollStep));
        break;
    }
    // An axis without a scroll unit keeps its place.
    const int x = unitX > 0 ? target.x / unitX : -1;
    const int y = unitY > 0 ? target.y / unitY : -1;
    const wxPoint units = GetViewStart();
    if ((x < 0 || x == units.x) && (y < 0 || y == units.y))
        return;
    Scroll(x, y);
    // Nothing drawn over the content (the drag image) may move with it: the whole client area is
    // painted again, and at once, so the image keeps up with the pointer.
    Refresh(false);
    Update();
}

long qmPlotweaveEditorWindow::CalcNextIdleWork(qmPlotweaveView* view, qmPlotweaveDocument* document,
                                               wxLongLong now) const
{
    wxLongLong next = -1;
    auto consider = [&next](wxLongLong due) {
        if (next < 0 || due < next)
            next = due;
    };
    if (ShowsFirstSheet(document))
    {
        if (CanvasIdleReportMayRefresh(view, document, m_pressedCard != nullptr))
            consider(wxLongLong(document->GetRefreshRequestTime() + 3) * 1000);
        if (view->IsScriptDirty())
            consider(wxLongLong(view->GetLastContentEditTime() + 2) * 1000);
        if (CanvasIdleAutoSaves(document))
            consider(std::max(CanvasIdleAutoSaveDue(document), m_autoSaveRetryTime));
    }
    if (CanvasIdleBlinks(m_level) && IsShownOnScreen())
    {
        if (!IsBlinkingTimedOut(now))
            consider(std::min(m_lastBlinkTime + CanvasIdleBlinkInterval, m_blinkSince + CanvasIdleBlinkTimeout));
        else if (document->GetFocusBlink())
            consider(now);
    }
    if (view->IsCardDisplayStale() && view->GetEditedCard() && view->GetCurrentEditorWindow() == this)
        consider(view->GetLastCardTextChange() + GetCardUpdateInterval());
    if (m_autoScrollDirection != 0)
        consider(m_lastAutoScrollTime + CanvasIdleAutoScrollInterval);
    if (next < 0)
        return -1;
    const wxLongLong wait = next - now;
    if (wait < CanvasIdleShortestWake)
        return CanvasIdleShortestWake;
    // wxTimer takes an int; an hour is far enough ahead to look again.
    return wait > 3600000 ? 3600000L : long(wait.GetValue());
}

void qmPlotweaveEditorWindow::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    qmPlotweaveView* view = GetView();
    qmPlotweaveDocument* document = GetDocument();
    if (!view || !document)
    {
        m_wakeTimer.Stop();
        return;
    }
    wxLongLong now = qmCardCanvasNow();
    if (ShowsFirstSheet(document))
    {
        IdleRefreshReport(view, document, now);
        IdleAnalyseScript(view, now);
    }
    const bool blinked = IdleBlink(document, now);
    IdleRedrawEditedCard(view, document, now, blinked);
    if (ShowsFirstSheet(document))
        IdleAutoSave(view, document, now);
    AutoScrollStep(m_autoScrollDirection);
    StampLatestCommand(document->GetCommandProcessor());
    if (IdlePrepareSearch(document))
        event.RequestMore();

    now = qmCardCanvasNow();
    const long wait = CalcNextIdleWork(view, document, now);
    if (wait < 0)
        m_wakeTimer.Stop();
    else
        m_wakeTimer.StartOnce(int(wait));
}

bool qmPlotweaveEditorWindow::IdlePrepareSearch(qmPlotweaveDocument* document)
{
    // A slice small enough that the window stays responsive (a few hundredths of a second).
    const size_t slice = 1000;
    const qmPlotweaveSheets& sheets = document->GetSheets();
    for (int s = 0; s < sheets.GetCount(); ++s)
    {
        const qmPlotweaveSheet* sheet = sheets.GetSheet(s);
        for (int l = 0; sheet && l < sheet->GetLevelCount(); ++l)
            if (const qmPlotweaveLevel* level = sheet->GetLevel(l))
                if (!level->GetSearchIndex().MakeTextInSteps(slice))
                    return true;
    }
    return false;
}

void qmPlotweaveEditorWindow::OnWakeTimer(wxTimerEvent& WXUNUSED(event))
{
    wxWakeUpIdle();
}
