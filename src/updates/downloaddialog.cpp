/*
 * Downloads one address into an output stream on a worker thread, either with a progress dialog or
 * without a window. The caller's thread starts the worker and then runs an event loop, in which
 * the worker's progress and final events reach the handlers. Control goes the other way through
 * m_control, an int whose address the worker holds, which the dialog sets to pause, resume or
 * cancel. The owner and the stream must therefore outlive the worker, so both classes wait for its
 * final event. The two functions at the end wrap this for downloads into a file.
 */
#include "updates/downloaddialog.h"

#include "foundation/ui/displayscale.h"
#include "updates/downloadthread.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDownloadDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(wxDownloadQuietly, wxEvtHandler);

wxBEGIN_EVENT_TABLE(wxDownloadDialog, wxDialog)
    EVT_DOWNLOAD_PROGRESS(wxDownloadDialog::OnProgressEvent)
    EVT_DOWNLOAD_COMPLETED(wxDownloadDialog::OnCompletedEvent)
    EVT_DOWNLOAD_ERROR(wxDownloadDialog::OnErrorEvent)
    EVT_DOWNLOAD_CANCELLED(wxDownloadDialog::OnCancelledEvent)
    EVT_BUTTON(wxID_CANCEL, wxDownloadDialog::OnCancel)
    EVT_IDLE(wxDownloadDialog::OnIdle)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxDownloadQuietly, wxEvtHandler)
    EVT_DOWNLOAD_PROGRESS(wxDownloadQuietly::OnProgressEvent)
    EVT_DOWNLOAD_COMPLETED(wxDownloadQuietly::OnCompletedEvent)
    EVT_DOWNLOAD_ERROR(wxDownloadQuietly::OnErrorEvent)
    EVT_DOWNLOAD_CANCELLED(wxDownloadQuietly::OnCancelledEvent)
    EVT_IDLE(wxDownloadQuietly::OnIdle)
wxEND_EVENT_TABLE()

namespace
{
// Limits repainting to fewer than five times a second, however fast progress events arrive.
const long kDownloadRefreshMilliseconds = 200;

// Shared by every download dialog, as one display refresh rhythm.
wxLongLong& DownloadLastRefresh()
{
    // A negative time means that none is remembered yet; DownloadRefreshDue relies on it.
    static wxLongLong s_last = -1;
    return s_last;
}
wxLongLong& DownloadLastPulse()
{
    static wxLongLong s_last = -1;
    return s_last;
}

// True when more than the refresh interval has passed since the remembered time (which starts now).
bool DownloadRefreshDue(wxLongLong& last, wxLongLong now)
{
    // The first call only starts the clock. With last at -1 and now at 1000 it stores 1000 and
    // answers false; 1200 is still too early and 1201 is due. Later calls leave last alone, so the
    // caller must store the new time once it has refreshed.
    if (last < 0)
    {
        last = now;
        return false;
    }
    return now - last > kDownloadRefreshMilliseconds;
}

// Runs the event loop in place until the handler of the final event calls Exit on it; the slot lets
// that handler find the loop. Waiting this way neither blocks the windows nor spins.
void DownloadWaitForFinalEvent(wxEventLoopBase*& slot, const bool& waiting)
{
    // If the final event has already been handled, nobody would end the loop, so it must not
    // start. The flag is tested once, here; afterwards only Exit ends the wait.
    if (!waiting)
        return;
    wxGUIEventLoop loop;
    slot = &loop;
    loop.Run();
    // The loop lives on this stack frame, so the slot is cleared before the pointer would dangle.
    slot = nullptr;
}

// Does nothing when no wait is under way, so final-event handlers can call it without knowing
// whether anybody is waiting.
void DownloadStopWaiting(wxEventLoopBase* slot)
{
    if (slot && slot->IsRunning())
        slot->Exit();
}

// Starts a thread for the owner; false when it did not start.
bool DownloadStartThread(wxEvtHandler* owner, const int* control, const wxString& url, wxOutputStream* output)
{
    if (url.empty())
        return false;
    // The worker gets the address of control, not its value, which is how later changes reach it.
    // The int has to stay valid as long as the thread runs.
    wxDownloadThread* thread = new wxDownloadThread(owner, -1, control, wxEmptyString, nullptr);
    if (thread->Start(url, output) != wxTHREAD_NO_ERROR)
    {
        // A thread that did not start is still owned here. After a successful start no pointer is
        // kept, and the owner learns of the thread through its events alone.
        delete thread;
        return false;
    }
    return true;
}

wxString DownloadSizeText(wxLongLong size, bool known)
{
    // Zero counts as unavailable too, so the bytes done read "Not available" until some data has
    // come. The test also keeps a negative size from turning into a huge unsigned one below.
    if (!known || size <= 0)
        return _("Not available");
    return wxFileName::GetHumanReadableSize(wxULongLong(size.GetValue()), _("Not available"), 1);
}

// Adds a label and value pair and returns the value's control for later updates. The fixed widths
// line the values up when several rows are shown.
wxStaticText* DownloadAddTimeRow(wxWindow* parent, wxSizer* sizer, const wxString& label)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, wxScaleForDPI(5, parent));
    row->Add(new wxStaticText(parent, wxID_STATIC, label, wxDefaultPosition, wxSize(wxScaleForDPI(150, parent), -1)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, wxScaleForDPI(5, parent));
    wxStaticText* value = new wxStaticText(parent, wxID_STATIC, _("Not available"), wxDefaultPosition,
                                           wxSize(wxScaleForDPI(100, parent), -1), wxALIGN_CENTRE_HORIZONTAL);
    row->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxALL, wxScaleForDPI(5, parent));
    return value;
}
} // namespace

// ---- wxDownloadDialog ----

bool wxDownloadDialog::Create(const wxString& url, wxOutputStream* output, const wxString& title,
                              const wxString& message, wxWindow* parent, long style)
{
    if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                          style | wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxT("dialog")))
        return false;
    CreateControls(message);
    m_urlCtrl->SetValue(url);
    Centre(wxBOTH);

    // The state has to be complete before the thread starts, because the worker looks at m_control
    // from then on.
    m_control = wxDOWNLOAD_RUN;
    m_asking = false;
    m_finishDeferred = false;
    m_waitingForProgress = true;
    m_running = true;
    if (!DownloadStartThread(this, &m_control, url, output))
    {
        // With no thread there will be no final event, and a flag left true would make
        // FinishDownload wait forever.
        m_running = false;
        m_result = wxDOWNLOAD_FAILED;
        return false;
    }
    return true;
}

void wxDownloadDialog::CreateControls(const wxString& message)
{
    // The style bits choose the optional rows and the button. Controls that are not made are not
    // assigned here, so RefreshValues tests each time text before using it.
    const long style = GetWindowStyleFlag();
    const int border = wxScaleForDPI(5, this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    if (!message.empty())
        sizer->Add(new wxStaticText(this, wxID_STATIC, wxControl::EscapeMnemonics(message)), 0, wxALL, border);

    wxBoxSizer* urlRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(urlRow, 0, wxEXPAND | wxALL, border);
    urlRow->Add(new wxStaticText(this, wxID_STATIC, _("URL:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The text is a placeholder that Create replaces with the address.
    m_urlCtrl = new wxTextCtrl(this, wxID_ANY, wxT("URL"), wxDefaultPosition, wxSize(400, -1),
                               wxTE_READONLY | wxBORDER_NONE);
    m_urlCtrl->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_urlCtrl->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    urlRow->Add(m_urlCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    sizer->AddSpacer(border);

    wxBoxSizer* speedRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(speedRow, 0, wxEXPAND | wxLEFT | wxRIGHT, border);
    speedRow->Add(new wxStaticText(this, wxID_STATIC, _("Speed:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_speedText = new wxStaticText(this, wxID_STATIC, _("Not available"));
    speedRow->Add(m_speedText, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    speedRow->Add(new wxStaticText(this, wxID_STATIC, _("Size:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_sizeText = new wxStaticText(this, wxID_STATIC, _("Not available"));
    speedRow->Add(m_sizeText, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    sizer->AddSpacer(border);

    if (style & wxDOWNLOAD_ELAPSED_TIME)
        m_elapsedText = DownloadAddTimeRow(this, sizer, _("Elapsed time:"));
    if (style & wxDOWNLOAD_ESTIMATED_TIME)
        m_estimatedText = DownloadAddTimeRow(this, sizer, _("Estimated time:"));
    if (style & wxDOWNLOAD_REMAINING_TIME)
        m_remainingText = DownloadAddTimeRow(this, sizer, _("Remaining time:"));

    // RefreshValues sets 0 to 100, so a complete download stands at 100 of 101.
    m_gauge = new wxGauge(this, wxID_ANY, 101, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    sizer->Add(m_gauge, 0, wxEXPAND | wxALL, border);
    sizer->AddSpacer(border);
    if (style & wxDOWNLOAD_CAN_ABORT)
        sizer->Add(new wxButton(this, wxID_CANCEL, _("Abort")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    // Comes last because the smallest window size is worked out from the controls added so far.
    sizer->SetSizeHints(this);
}

void wxDownloadDialog::RefreshValues(const wxDownloadEvent& event)
{
    // A fraction of 0.5 puts the gauge at 50. Pulsing is for a known total of which nothing has
    // arrived yet.
    const double fraction = event.GetFraction();
    // A server that gave no length leaves the gauge at 0 once data arrives, rather than pulsing.
    if (fraction > 0.0)
        m_gauge->SetValue(int(fraction * 100));
    else if (event.IsTotalKnown())
        m_gauge->Pulse();
    if (m_elapsedText)
        m_elapsedText->SetLabel(wxTimeSpan::Milliseconds(event.GetElapsed()).Format(wxT("%H:%M:%S")));
    if (m_remainingText)
        m_remainingText->SetLabel(event.GetRemainingTime().Format(wxT("%H:%M:%S")));
    if (m_estimatedText)
        m_estimatedText->SetLabel(event.GetEstimatedTime().Format(wxT("%H:%M:%S")));
    // The done half is passed as known because it is counted here, while the total depends on the
    // server: it can read "1.5 MB / Not available".
    m_sizeText->SetLabel(DownloadSizeText(event.GetBytesDone(), true) + wxT(" / ") +
                         DownloadSizeText(event.GetTotalBytes(), event.IsTotalKnown()));
    m_speedText->SetLabel(event.GetSpeedText());
}

void wxDownloadDialog::OnProgressEvent(wxDownloadEvent& event)
{
    // Cleared even when the refresh below is skipped, since the first progress event is what ends
    // the pulsing in OnIdle.
    m_waitingForProgress = false;
    if (m_asking)
        return;
    const wxLongLong now = wxGetUTCTimeMillis();
    if (!DownloadRefreshDue(DownloadLastRefresh(), now))
        return;
    RefreshValues(event);
    // Stored only after a real refresh; storing it for skipped events would keep pushing the next
    // refresh away under a steady stream of them.
    DownloadLastRefresh() = now;
}

void wxDownloadDialog::OnIdle(wxIdleEvent& event)
{
    // Skipping lets the other idle handling of the window go on.
    event.Skip();
    // The gauge pulses only until the first progress event, and stands still while the abort
    // question is up. The pointer test covers idle events before the controls exist.
    if (m_asking || !m_waitingForProgress || !m_gauge)
        return;
    const wxLongLong now = wxGetUTCTimeMillis();
    if (!DownloadRefreshDue(DownloadLastPulse(), now))
        return;
    m_gauge->Pulse();
    DownloadLastPulse() = now;
}

void wxDownloadDialog::OnCompletedEvent(wxDownloadEvent& WXUNUSED(event))
{
    EndWithFinalEvent(wxDOWNLOAD_SUCCEEDED);
}

void wxDownloadDialog::OnErrorEvent(wxDownloadEvent& WXUNUSED(event))
{
    EndWithFinalEvent(wxDOWNLOAD_FAILED);
}

void wxDownloadDialog::EndWithFinalEvent(int outcome)
{
    // While the abort question is up the outcome waits for its answer.
    m_result = outcome;
    // Must be cleared before FinishDownload, which would otherwise wait for an event that has
    // already come.
    m_running = false;
    if (m_asking)
        m_finishDeferred = true;
    else
        FinishDownload(outcome);
}

void wxDownloadDialog::OnCancelledEvent(wxDownloadEvent& WXUNUSED(event))
{
    // The outcome was set when the writer confirmed the abort, so this only ends the wait in
    // FinishDownload.
    m_running = false;
    DownloadStopWaiting(m_finalEventLoop);
}

void wxDownloadDialog::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    // Keeps a second press from opening another question.
    if (m_asking)
        return;
    // Pausing comes before the question so that the transfer can rest while the writer decides.
    // The message box handles events meanwhile, so a final event may still arrive and is then put
    // off by m_asking.
    wxSetDownloadControl(m_control, wxDOWNLOAD_PAUSE);
    m_asking = true;
    const int answer = wxMessageBox(wxT("Are you sure you want to cancel the download?"), wxT("Question"),
                                    wxYES_NO | wxICON_QUESTION, nullptr);
    if (answer == wxYES)
    {
        // The worker is told first, then FinishDownload waits for it to report. m_asking stays
        // true, so progress events during that wait no longer touch the controls.
        wxSetDownloadControl(m_control, wxDOWNLOAD_CANCEL);
        FinishDownload(wxDOWNLOAD_CANCELLED);
        return;
    }
    // Suppose the download completed during the question: m_result is then wxDOWNLOAD_SUCCEEDED
    // and m_finishDeferred is true, so answering No closes the dialog with success. Otherwise the
    // worker resumes and m_asking is cleared to let progress through again.
    wxSetDownloadControl(m_control, wxDOWNLOAD_RUN);
    if (m_finishDeferred)
        FinishDownload(m_result);
    else
        m_asking = false;
}

void wxDownloadDialog::FinishDownload(int outcome)
{
    // EndModal is valid only while the dialog is modal; otherwise the outcome is just stored.
    // ShowModal does not return until this handler has, so the wait below also holds back its
    // caller.
    if (IsModal())
        EndModal(outcome);
    else
        SetReturnCode(outcome);
    // The thread posts to this dialog until its final event: the dialog must outlive it.
    DownloadWaitForFinalEvent(m_finalEventLoop, m_running);
}

// ---- wxDownloadQuietly ----

void wxDownloadQuietly::Init()
{
    // The worker reads m_control as soon as it starts and StartDownload does not set it, so this
    // must have run before.
    m_control = wxDOWNLOAD_RUN;
    m_result = wxDOWNLOAD_SUCCEEDED;
    m_running = false;
    m_waitingForProgress = true;
    m_waiting = false;
}

bool wxDownloadQuietly::StartDownload(const wxString& url, wxOutputStream* output, const wxString& WXUNUSED(title),
                                      const wxString& WXUNUSED(message), wxWindow* WXUNUSED(parent),
                                      long WXUNUSED(style))
{
    // Set before the start and taken back on failure, so that a later WaitForDownload returns the
    // failure at once.
    m_running = true;
    if (!DownloadStartThread(this, &m_control, url, output))
    {
        m_running = false;
        m_result = wxDOWNLOAD_FAILED;
        return false;
    }
    return true;
}

int wxDownloadQuietly::WaitForDownload()
{
    // Copies the running state so that a download whose final event was already handled does not
    // wait. Events are still handled during the wait, so windows can repaint.
    m_waiting = m_running;
    DownloadWaitForFinalEvent(m_waitLoop, m_waiting);
    return m_result;
}

void wxDownloadQuietly::FinishDownload(int outcome)
{
    // The result is stored before the loop is told to exit, because WaitForDownload returns it
    // right after.
    m_result = outcome;
    m_waiting = false;
    DownloadStopWaiting(m_waitLoop);
}

void wxDownloadQuietly::OnProgressEvent(wxDownloadEvent& WXUNUSED(event))
{
    m_waitingForProgress = false;
}

void wxDownloadQuietly::OnCompletedEvent(wxDownloadEvent& WXUNUSED(event))
{
    // The three final handlers differ only in their outcome; each ends the wait, so whichever
    // event comes last from the worker releases the caller.
    m_running = false;
    FinishDownload(wxDOWNLOAD_SUCCEEDED);
}

void wxDownloadQuietly::OnErrorEvent(wxDownloadEvent& WXUNUSED(event))
{
    m_running = false;
    FinishDownload(wxDOWNLOAD_FAILED);
}

void wxDownloadQuietly::OnCancelledEvent(wxDownloadEvent& WXUNUSED(event))
{
    m_running = false;
    FinishDownload(wxDOWNLOAD_CANCELLED);
}

void wxDownloadQuietly::OnIdle(wxIdleEvent& event)
{
    event.Skip();
}

// ---- wrappers ----

bool wxDownloadFileWithDialog(const wxString& url, const wxString& filePath, wxWindow* parent,
                              const wxString& title)
{
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    // Opened before the dialog, so a path that cannot be written fails without showing a window.
    // Declared first, it is also destroyed last, after the dialog that waits for the worker.
    wxFileOutputStream output(filePath);
    if (!output.IsOk())
        return false;
    wxDownloadDialog dialog;
    const bool started = dialog.Create(url, &output, title, wxEmptyString, parent,
                                       wxDOWNLOAD_ELAPSED_TIME | wxDOWNLOAD_ESTIMATED_TIME |
                                           wxDOWNLOAD_REMAINING_TIME | wxDOWNLOAD_CAN_ABORT);
    // A dialog whose thread did not start must not be shown, as no final event would close it.
    const int outcome = started ? dialog.ShowModal() : wxDOWNLOAD_FAILED;
    // Close is part of the result: data that could not be written out at the end makes the
    // download fail. After a failure or an abort the partial file stays, and removing it is up to
    // the caller.
    return started && outcome == wxDOWNLOAD_SUCCEEDED && output.Close();
}

bool wxDownloadQuietlyToFile(const wxString& url, const wxString& filePath, wxWindow* WXUNUSED(parent),
                             const wxString& title)
{
    wxFileOutputStream output(filePath);
    if (!output.IsOk())
        return false;
    wxDownloadQuietly quiet;
    // Title, message and style are accepted to match the dialog's call, but StartDownload ignores
    // them.
    if (!quiet.StartDownload(url, &output, title, wxEmptyString, nullptr,
                             wxDOWNLOAD_ELAPSED_TIME | wxDOWNLOAD_ESTIMATED_TIME | wxDOWNLOAD_REMAINING_TIME |
                                 wxDOWNLOAD_CAN_ABORT))
        return false;
    // Blocks the caller until the final event while events go on being handled, so code reached
    // from other handlers can run before this returns.
    const int outcome = quiet.WaitForDownload();
    return outcome == wxDOWNLOAD_SUCCEEDED && output.Close();
}
