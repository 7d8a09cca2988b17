/*
 * Puts a modal or modeless panel over a timer it borrows and never deletes. Create stores the
 * timer, registers the dialog as a listener and has CreateControls build the window and register
 * the LED display as a second listener; the destructor takes both off again. The button handlers
 * call the timer and then ShowStatusMessage, while the end of a countdown comes back as an event.
 * No copy of the timer's state is kept: the update-UI handlers ask the timer afresh and enable,
 * disable or relabel the controls to match.
 */
#include "books/aids/timerdialog.h"

#include "books/aids/aidwindows.h"
#include "controls/countdowntimer.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "projects/configvalidator.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// Set by Create and cleared by the destructor. It points to the dialog created last, including one
// that is only hidden.
qmTimerDialog* qmTimerDialog::sm_timerDialog = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(qmTimerDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmTimerDialog, wxDialog)
    EVT_BUTTON(qmTimerDialog::ID_START, qmTimerDialog::OnStart)
    EVT_BUTTON(qmTimerDialog::ID_STOP, qmTimerDialog::OnStop)
    EVT_BUTTON(qmTimerDialog::ID_PAUSE, qmTimerDialog::OnPauseResume)
    EVT_RADIOBUTTON(qmTimerDialog::ID_COUNT_UP, qmTimerDialog::OnCountUp)
    EVT_RADIOBUTTON(qmTimerDialog::ID_COUNT_DOWN, qmTimerDialog::OnCountDown)
    EVT_BUTTON(wxID_CANCEL, qmTimerDialog::OnClose)
    EVT_BUTTON(wxID_HELP, qmTimerDialog::OnHelp)
    EVT_COUNTDOWN_FINISHED(wxID_ANY, qmTimerDialog::OnCountdownFinished)
    EVT_UPDATE_UI(qmTimerDialog::ID_STOP, qmTimerDialog::OnUpdateStop)
    EVT_UPDATE_UI(qmTimerDialog::ID_PAUSE, qmTimerDialog::OnUpdatePauseResume)
    EVT_UPDATE_UI(qmTimerDialog::ID_START, qmTimerDialog::OnUpdateStart)
    EVT_UPDATE_UI(qmTimerDialog::ID_COUNT_UP, qmTimerDialog::OnUpdateMode)
    EVT_UPDATE_UI(qmTimerDialog::ID_COUNT_DOWN, qmTimerDialog::OnUpdateMode)
    EVT_UPDATE_UI(qmTimerDialog::ID_MINUTES, qmTimerDialog::OnUpdateMinutes)
    EVT_UPDATE_UI(wxID_STATIC, qmTimerDialog::OnUpdateMinutes)
wxEND_EVENT_TABLE()

namespace
{
const int kTimerDialogHelpTopic = 1106;

wxString TimerDialogTimeLeftLabel()
{
    return _("Time left in minutes and seconds");
}

wxString TimerDialogTimeElapsedLabel()
{
    return _("Time elapsed in minutes and seconds");
}

wxString TimerDialogIntroduction()
{
    return _("The timer can be used for purposes such as timed writing exercises.");
}

// "<P>The task is: <task>" (or "was"), nothing without a task.
wxString TimerDialogTaskParagraph(const wxCountdownTimer& timer, bool past)
{
    // The paragraph opens with its own <P>, so callers can append it straight to a sentence, and
    // an empty result adds nothing.
    if (timer.GetName().empty())
        return wxString();
    return wxT("<P>") + (past ? _("The task was:") : _("The task is:")) + wxT(" ") + timer.GetName();
}
} // namespace

qmTimerDialog::qmTimerDialog(wxCountdownTimer* timer, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
{
    Create(timer, parent, id, caption, pos, size, style);
}

qmTimerDialog::~qmTimerDialog()
{
    // If a later dialog has taken the slot, it has to stay, so only the dialog's own entry is
    // cleared.
    if (sm_timerDialog == this)
        sm_timerDialog = nullptr;
    if (m_timer)
    {
        // The timer lives on after the dialog, so both listeners must go, or it would go on
        // notifying destroyed windows. The child windows still exist while this body runs, which
        // is why FindWindow can still find the display.
        m_timer->RemoveListener(this);
        if (wxWindow* display = FindWindow(ID_DISPLAY))
            m_timer->RemoveListener(display);
    }
}

// The timer has to be stored before the callback is handed over, because CreateControls reads
// m_timer to choose the mode and to register the display. A null timer is accepted: the controls
// are then built with their defaults.
bool qmTimerDialog::Create(wxCountdownTimer* timer, wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    sm_timerDialog = this;
    m_timer = timer;
    if (m_timer)
        m_timer->AddListener(this);
    qmWritingAidCreateDialog(this, parent, id, caption, pos, size, style, false, [this]() { CreateControls(); });
    return true;
}

void qmTimerDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_statusView = new wxHtmlWindow(this, ID_STATUS_VIEW, wxDefaultPosition, wxSize(300, 120),
                                    wxHW_SCROLLBAR_AUTO | GetThemedBorderStyle(), wxT("htmlWindow"));
    qmWritingAidSetHelp(m_statusView, _("Describes the current timer status"));
    top->Add(m_statusView, 1, wxGROW | wxALL, 5);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    top->Add(middle, 0, wxGROW | wxALL, 5);

    m_displayFrame = new wxStaticBox(this, wxID_ANY, TimerDialogTimeLeftLabel());
    auto* displaySizer = new wxStaticBoxSizer(m_displayFrame, wxHORIZONTAL);
    // Room for the longer of the two labels the box takes, with the frame's own margins around the text:
    // measured on the text alone, GTK cuts the label at both ends.
    const int labelWidth = std::max(m_displayFrame->GetTextExtent(TimerDialogTimeLeftLabel()).x,
                                    m_displayFrame->GetTextExtent(TimerDialogTimeElapsedLabel()).x);
    // With labels of 200 and 230 pixels and a character width of 8, the minimum is 230 + 4 * 8 =
    // 262 pixels. The -1 leaves the height to the content.
    displaySizer->SetMinSize(wxSize(labelWidth + 4 * m_displayFrame->GetCharWidth(), -1));
    middle->Add(displaySizer, 0, wxALIGN_TOP | wxALL, 5);
    auto* display = new wxTimerCtrl(this, ID_DISPLAY, wxDefaultPosition, wxSize(120, 35),
                                    wxLED_ALIGN_CENTER | GetThemedBorderStyle());
    qmWritingAidSetHelp(display, _("The time remaining"));
    displaySizer->Add(display, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* stopPause = new wxBoxSizer(wxVERTICAL);
    displaySizer->Add(stopPause, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* stop = new wxButton(this, ID_STOP, _("&Stop"), wxDefaultPosition, wxSize(50, -1));
    qmWritingAidSetHelp(stop, _("Click to stop the timer"));
    stopPause->Add(stop, 0, wxGROW | wxALL, 5);
    auto* pause = new wxButton(this, ID_PAUSE, _("&Pause"), wxDefaultPosition, wxSize(50, -1));
    qmWritingAidSetHelp(pause, _("Click to pause the timer"));
    stopPause->Add(pause, 0, wxGROW | wxALL, 5);

    auto* timerSizer = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Timer")), wxVERTICAL);
    middle->Add(timerSizer, 1, wxGROW | wxALL, 5);
    auto* start = new wxButton(this, ID_START, _("S&tart"), wxDefaultPosition, wxSize(50, -1));
    qmWritingAidSetHelp(start, _("Click to start the timer"));
    timerSizer->Add(start, 0, wxALIGN_LEFT | wxALL, 5);
    // wxRB_GROUP opens a new radio group, and the count-down button, created later without the
    // flag, joins it. Swapping the order of creation would split the pair, and both could then be
    // on.
    m_countUp = new wxRadioButton(this, ID_COUNT_UP, _("Count &up"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_countUp->SetValue(false);
    timerSizer->Add(m_countUp, 0, wxALIGN_LEFT | wxALL, 5);
    auto* downRow = new wxBoxSizer(wxHORIZONTAL);
    timerSizer->Add(downRow, 0, wxALIGN_LEFT | wxALL, 5);
    m_countDown = new wxRadioButton(this, ID_COUNT_DOWN, _("Count &down from"));
    m_countDown->SetValue(true);
    downRow->Add(m_countDown, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_minutes = qmWritingAidMakeMinutesSpin(this, ID_MINUTES, 999);
    qmWritingAidSetHelp(m_minutes, _("Specify a number of minutes"));
    // The validator ties the spin control to the stored setting. It runs only when data is
    // transferred, which OnClose does, and OnStart in card-timing mode. Without a configuration
    // the control simply has no validator.
    if (wxConfigBase* config = qmWritingAidConfig())
        m_minutes->SetValidator(wxConfigValidator(wxT("General/TimerMinutes"), wxCONFIG_VALIDATOR_INTEGER, config));
    downRow->Add(m_minutes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The label keeps the id wxID_STATIC because the event table routes that id to
    // OnUpdateMinutes, which greys it together with the spin control.
    m_minutesLabel = new wxStaticText(this, wxID_STATIC, _("mins"));
    downRow->Add(m_minutesLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottom, 0, wxGROW | wxALL, 5);
    bottom->AddStretchSpacer();
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
    // As the default button, Close is what Enter presses. Its id wxID_CANCEL also brings Escape
    // and the title bar's close box to OnClose.
    close->SetDefault();
    qmWritingAidSetHelp(close, _("Click to close this dialog"));
    bottom->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmWritingAidSetHelp(help, _("Click to get help on this dialog"));
    bottom->Add(help, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The controls follow the timer as it stands.
    if (!m_timer)
        return;
    const bool countdown = m_timer->IsCountdown();
    // SetValue sends no radio button event, so OnCountUp and OnCountDown do not run here and the
    // frame's label has to be set by hand below.
    m_countUp->SetValue(!countdown);
    m_countDown->SetValue(countdown);
    m_displayFrame->SetLabel(countdown ? TimerDialogTimeLeftLabel() : TimerDialogTimeElapsedLabel());
    m_timer->AddListener(display);
    // A running or paused timer shows its current time at once instead of waiting for its next
    // notification. An idle count-up still shows the time it reached; an idle countdown leaves the
    // display as it was created.
    if (IsTimerActive())
        display->SetTime(countdown ? m_timer->GetRemainingSeconds() : m_timer->GetElapsedSeconds(), 3);
    else if (!countdown)
        display->SetTime(m_timer->GetElapsedSeconds(), 3);
}

bool qmTimerDialog::IsTimerActive() const
{
    // Paused counts as active, so the mode and the minutes stay locked during a pause. A null
    // timer is never active, which lets callers use this as their null test too.
    return m_timer && (m_timer->IsRunning() || m_timer->IsPaused());
}

// Works from its arguments alone, so a page can be made without a dialog. States in which the task
// goes on word it in the present, stopped and finished in the past.
wxString qmTimerDialog::FormatStatusMessage(int status, const wxCountdownTimer& timer)
{
    switch (status)
    {
    case STATUS_PAUSED:
        return _("The timer has been paused. Click on <b>Resume</b> to restart from where you left off, or "
                 "<b>Stop</b> to cancel the timer. You can close this dialog while the timer is paused, and "
                 "come back to it later.") +
               TimerDialogTaskParagraph(timer, false);
    case STATUS_FINISHED:
        // The first text available wins: the finishing message, then the task, then the stock
        // phrase. A timer named "Chapter 3" without a message gives "<P>The task was: Chapter 3".
        if (!timer.GetMessage().empty())
            return timer.GetMessage();
        if (!timer.GetName().empty())
            return TimerDialogTaskParagraph(timer, true);
        return _("Time's up!");
    case STATUS_STOPPED:
        return _("The timer has been stopped.") + TimerDialogTaskParagraph(timer, true);
    case STATUS_RESUMED:
        return _("The timer has been resumed.") + TimerDialogTaskParagraph(timer, false);
    case STATUS_STARTED:
        return _("The timer has been started.") + TimerDialogTaskParagraph(timer, false);
    case STATUS_RUNNING:
        return _("The timer is running.") + TimerDialogTaskParagraph(timer, false);
    case STATUS_CARD_TIMING:
        return _("Click Start to start timing this card, then press the stopwatch icon again to insert the new "
                 "duration.") +
               TimerDialogTaskParagraph(timer, false);
    default:
        return TimerDialogIntroduction();
    }
}

void qmTimerDialog::ShowStatusMessage(int status)
{
    // Without a timer there is no task or message to format, so any status gives the introduction.
    m_statusMessage = m_timer ? FormatStatusMessage(status, *m_timer) : TimerDialogIntroduction();
    // The view is null until CreateControls has run. The text is stored regardless, so
    // GetStatusMessage returns it even then.
    if (m_statusView)
        m_statusView->SetPage(m_statusMessage);
}

void qmTimerDialog::FinishModal(int code)
{
    // EndModal is valid only inside a modal loop. A modeless dialog is hidden, not destroyed, so
    // it stays registered as the timer's listener and GetTimerDialog still returns it.
    if (IsModal())
        EndModal(code);
    else
    {
        SetReturnCode(code);
        Hide();
    }
}

// Reads the mode and the minutes at the moment of the click; the radio handlers store nothing. The
// timer counts in seconds, so 25 minutes become 25 * 60 = 1500.
void qmTimerDialog::OnStart(wxCommandEvent& WXUNUSED(event))
{
    if (!m_timer)
        return;
    // A run still in progress, paused ones included, is ended first, so the new start does not
    // pile up on the old one.
    if (IsTimerActive())
        m_timer->Stop();
    // Starting here always clears the task and message a previous start gave the timer.
    if (m_countDown->GetValue())
        m_timer->StartCountdown(m_minutes->GetValue() * 60, -1, wxString(), wxString());
    else
        m_timer->StartCountUp(-1, wxString(), wxString());
    ShowStatusMessage(STATUS_STARTED);
    if (m_cardTimingMode)
    {
        // The minutes are transferred here because FinishModal does not do it, and in this mode
        // the dialog closes without passing through OnClose.
        TransferDataFromWindow();
        FinishModal(ID_START);
    }
}

void qmTimerDialog::OnStop(wxCommandEvent& WXUNUSED(event))
{
    // A click can arrive before the update handler has disabled the button. The test also rules
    // out a null timer before the call below.
    if (!IsTimerActive())
        return;
    m_timer->Stop();
    ShowStatusMessage(STATUS_STOPPED);
}

void qmTimerDialog::OnPauseResume(wxCommandEvent& WXUNUSED(event))
{
    if (!m_timer)
        return;
    // One button serves both directions, so the timer's state decides. A timer that is neither
    // running nor paused is left alone, and the status page does not change.
    if (m_timer->IsRunning() && !m_timer->IsPaused())
    {
        m_timer->Pause();
        ShowStatusMessage(STATUS_PAUSED);
    }
    else if (m_timer->IsPaused())
    {
        m_timer->Resume();
        ShowStatusMessage(STATUS_RESUMED);
    }
}

void qmTimerDialog::OnCountUp(wxCommandEvent& WXUNUSED(event))
{
    // Only the caption changes here. The choice itself takes effect when OnStart reads the radio
    // buttons.
    ShowDisplayLabel(TimerDialogTimeElapsedLabel());
}

void qmTimerDialog::OnCountDown(wxCommandEvent& WXUNUSED(event))
{
    ShowDisplayLabel(TimerDialogTimeLeftLabel());
}

void qmTimerDialog::ShowDisplayLabel(const wxString& label)
{
    // The longer label would be cut at both ends inside the box measured for the shorter one: the dialog
    // grows as far as its content now needs, and never shrinks under the writer's own size.
    m_displayFrame->SetLabel(label);
    // Drops the cached best size, so that the sizer below measures the frame with its new label.
    m_displayFrame->InvalidateBestSize();
    if (wxSizer* sizer = GetSizer())
    {
        // The sizer gives a client size while GetSize includes the window's borders and caption,
        // so it is converted before the two are compared. If 420 x 310 is needed and the dialog is
        // 400 x 340, it becomes 420 x 340.
        const wxSize needed = ClientToWindowSize(sizer->GetMinSize());
        const wxSize now = GetSize();
        if (needed.x > now.x || needed.y > now.y)
            SetSize(wxSize(std::max(needed.x, now.x), std::max(needed.y, now.y)));
        // Needed even when the dialog keeps its size, because the frame inside it may want a
        // different share of the space.
        Layout();
    }
}

void qmTimerDialog::OnClose(wxCommandEvent& WXUNUSED(event))
{
    // Stores the minutes for the next time. The timer is not touched, so a run goes on after the
    // dialog closes.
    TransferDataFromWindow();
    FinishModal(wxID_CANCEL);
}

void qmTimerDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmWritingAidShowHelpTopic(kTimerDialogHelpTopic, this);
}

void qmTimerDialog::OnCountdownFinished(wxCountdownEvent& WXUNUSED(event))
{
    // Arrives because Create added the dialog as a listener. The timer still has its name and
    // message for the page to use.
    ShowStatusMessage(STATUS_FINISHED);
}

void qmTimerDialog::OnUpdateStop(wxUpdateUIEvent& event)
{
    event.Enable(IsTimerActive());
}

void qmTimerDialog::OnUpdatePauseResume(wxUpdateUIEvent& event)
{
    event.Enable(IsTimerActive());
    const bool paused = m_timer && m_timer->IsPaused();
    auto* button = qmDynamicCast<wxButton>(FindWindow(ID_PAUSE));
    if (!button)
        return;
    // Both spellings, with and without the ampersand, count as already right, so new text is sent
    // only when the state has really changed and not on each update pass.
    const wxString label = button->GetLabel();
    if (paused && label != _("&Resume") && label != _("Resume"))
        event.SetText(_("&Resume"));
    else if (!paused && label != _("&Pause") && label != _("Pause"))
        event.SetText(_("&Pause"));
}

void qmTimerDialog::OnUpdateStart(wxUpdateUIEvent& event)
{
    // Asks IsRunning alone, unlike the handlers for Stop and Pause, so whether Start is available
    // during a pause depends on what the timer answers there.
    event.Enable(!m_timer || !m_timer->IsRunning());
}

void qmTimerDialog::OnUpdateMode(wxUpdateUIEvent& event)
{
    // The mode is read only at the start, so changing it during a run would leave the buttons and
    // the caption at odds with the timer.
    event.Enable(!IsTimerActive());
}

void qmTimerDialog::OnUpdateMinutes(wxUpdateUIEvent& event)
{
    // Serves both the spin control and its "mins" label. The null test covers update events that
    // come before the radio button exists.
    event.Enable(!IsTimerActive() && m_countDown && m_countDown->GetValue());
}
