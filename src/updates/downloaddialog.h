// The two owners of a download (see downloadthread.h): a modal progress dialog showing speed, size,
// times and a gauge, with an Abort button that pauses the transfer while it asks; and a handler without
// a window for callers that already show a busy message. Both wait for the thread's final event before
// they end, and both report an outcome:
//   wxDOWNLOAD_SUCCEEDED  the whole resource arrived;
//   wxDOWNLOAD_CANCELLED  the writer confirmed the abort;
//   wxDOWNLOAD_FAILED     the transfer failed or never started.
// Neither removes what was written: after a failure or an abort the partial file stays for the caller.
#pragma once

#include <wx/dialog.h>

class wxDownloadEvent;
class wxEventLoopBase;
class wxGauge;
class wxOutputStream;
class wxStaticText;
class wxTextCtrl;

enum
{
    wxDOWNLOAD_SUCCEEDED = 0,
    wxDOWNLOAD_CANCELLED = 1,
    wxDOWNLOAD_FAILED = 2
};

// Rows and buttons of the progress dialog, tested in its window style.
enum
{
    wxDOWNLOAD_ELAPSED_TIME = 0x0100,
    wxDOWNLOAD_ESTIMATED_TIME = 0x0200,
    wxDOWNLOAD_REMAINING_TIME = 0x0400,
    wxDOWNLOAD_CAN_ABORT = 0x0800
};

class wxDownloadDialog : public wxDialog
{
public:
    wxDownloadDialog() = default;

    // Creates the dialog and starts the transfer; false (outcome wxDOWNLOAD_FAILED) when it did not
    // start. The caller then shows it modally; the modal result is the outcome.
    bool Create(const wxString& url, wxOutputStream* output, const wxString& title, const wxString& message,
                wxWindow* parent, long style);
    void CreateControls(const wxString& message);

    virtual void FinishDownload(int outcome);
    int GetResult() const { return m_result; }

    void OnProgressEvent(wxDownloadEvent& event);
    void OnCompletedEvent(wxDownloadEvent& event);
    void OnErrorEvent(wxDownloadEvent& event);
    void OnCancelledEvent(wxDownloadEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

protected:
    // Shows the event's values (the progress handler calls it at most every 200 ms).
    void RefreshValues(const wxDownloadEvent& event);
    // Records the outcome of Completed or Error and ends, unless the abort question is up.
    void EndWithFinalEvent(int outcome);

    int m_control = 0;
    int m_result = 0;
    bool m_running = false;
    bool m_waitingForProgress = true;
    bool m_asking = false;
    bool m_finishDeferred = false;

    wxTextCtrl* m_urlCtrl = nullptr;
    wxStaticText* m_speedText = nullptr;
    wxStaticText* m_sizeText = nullptr;
    wxGauge* m_gauge = nullptr;
    wxStaticText* m_elapsedText = nullptr;
    wxStaticText* m_estimatedText = nullptr;
    wxStaticText* m_remainingText = nullptr;

private:
    wxEventLoopBase* m_finalEventLoop = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxDownloadDialog);
    wxDECLARE_EVENT_TABLE();
};

class wxDownloadQuietly : public wxEvtHandler
{
public:
    wxDownloadQuietly() { Init(); }
    void Init();

    // Starts the transfer; title, message, parent and style are not used. False (outcome
    // wxDOWNLOAD_FAILED) when it did not start.
    bool StartDownload(const wxString& url, wxOutputStream* output, const wxString& title,
                       const wxString& message, wxWindow* parent, long style);
    // Runs the event loop in place until the final event has been handled; returns the outcome.
    virtual int WaitForDownload();
    virtual void FinishDownload(int outcome);
    int GetResult() const { return m_result; }

    void OnProgressEvent(wxDownloadEvent& event);
    void OnCompletedEvent(wxDownloadEvent& event);
    void OnErrorEvent(wxDownloadEvent& event);
    void OnCancelledEvent(wxDownloadEvent& event);
    void OnIdle(wxIdleEvent& event);

protected:
    int m_control;
    int m_result;
    bool m_running;
    bool m_waitingForProgress;
    bool m_waiting;

private:
    wxEventLoopBase* m_waitLoop = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxDownloadQuietly);
    wxDECLARE_EVENT_TABLE();
};

// Downloads the URL into the file (created or emptied) with the progress dialog over the parent (the
// application's top window when none is given). True only when the whole resource arrived; false at
// once, without a dialog, when the file cannot be created.
bool wxDownloadFileWithDialog(const wxString& url, const wxString& filePath, wxWindow* parent,
                              const wxString& title);
// The same without a window.
bool wxDownloadQuietlyToFile(const wxString& url, const wxString& filePath, wxWindow* parent,
                             const wxString& title);
