// The program's only worker thread: it fetches one URL and copies what arrives into an output stream
// in blocks of 2048 bytes, and reports through download events posted to its owner's pending-event
// queue, which the owner handles on the user-interface thread. The owner steers it through one int,
// the control value (wxDOWNLOAD_RUN, wxDOWNLOAD_PAUSE, wxDOWNLOAD_CANCEL), written only by the owner
// with wxSetDownloadControl and read atomically by the thread once per pass.
//
// Events: a single Error when the URL does not open, or Started, then Progress (one per block) and
// Paused, then exactly one of Completed, Cancelled or Error; nothing after it. Completed means the
// whole resource arrived: when the server gave its length, exactly that many bytes; a dropped
// connection, a time-out or a short body is an Error. The output stream stays open for its owner,
// who must not touch it, nor go away, before the final event has been handled.
//
// A downloaded file is only ever data: nothing here runs what it fetches.
#pragma once

#include <wx/event.h>
#include <wx/thread.h>
#include <wx/datetime.h>

class wxOutputStream;

enum
{
    wxDOWNLOAD_RUN = 0,
    wxDOWNLOAD_PAUSE = 1,
    wxDOWNLOAD_CANCEL = 2
};

// The total an event carries when the server did not say how long the resource is.
const wxLongLong wxDOWNLOAD_UNKNOWN_SIZE = wxLongLong(0, 0xFFFFFFFFul);

// Stores the control value so that the worker sees it whole and in order.
void wxSetDownloadControl(int& control, int value);

class wxDownloadEvent : public wxCommandEvent
{
public:
    wxDownloadEvent(wxEventType type = wxEVT_NULL, int id = 0, wxLongLong startTime = -1,
                    const wxString& url = wxEmptyString, wxLongLong bytesDone = 0, wxLongLong totalBytes = 0);
    wxDownloadEvent(const wxDownloadEvent& event) = default;
    wxEvent* Clone() const override { return new wxDownloadEvent(*this); }

    wxString GetURL() const { return GetString(); }
    wxLongLong GetBytesDone() const { return m_bytesDone; }
    wxLongLong GetTotalBytes() const { return m_totalBytes; }
    // Unknown: the server gave no length.
    bool IsTotalKnown() const { return m_totalBytes != wxDOWNLOAD_UNKNOWN_SIZE; }
    wxLongLong GetStartTime() const { return m_startTime; }
    wxLongLong GetNow() const { return m_now; }
    // Milliseconds since the transfer started.
    wxLongLong GetElapsed() const;
    // Whole seconds of the elapsed time divide the bytes done; 0 in the first second.
    wxLongLong GetBytesPerSecond() const;
    // "Not available", or the rate such as "1.5 MB/s".
    wxString GetSpeedText() const;
    // The time the whole transfer takes at the present rate; zero when there is no rate yet.
    wxTimeSpan GetEstimatedTime() const;
    wxTimeSpan GetRemainingTime() const;
    // Bytes done over the total; 0 when either is 0 or the total is unknown.
    double GetFraction() const;

    wxLongLong m_bytesDone;
    wxLongLong m_totalBytes;
    wxLongLong m_now;
    wxLongLong m_startTime;

private:
    wxDECLARE_ABSTRACT_CLASS(wxDownloadEvent);
};

wxDECLARE_EVENT(wxEVT_DOWNLOAD_STARTED, wxDownloadEvent);
wxDECLARE_EVENT(wxEVT_DOWNLOAD_PROGRESS, wxDownloadEvent);
wxDECLARE_EVENT(wxEVT_DOWNLOAD_ERROR, wxDownloadEvent);
wxDECLARE_EVENT(wxEVT_DOWNLOAD_CANCELLED, wxDownloadEvent);
wxDECLARE_EVENT(wxEVT_DOWNLOAD_PAUSED, wxDownloadEvent);
wxDECLARE_EVENT(wxEVT_DOWNLOAD_COMPLETED, wxDownloadEvent);

typedef void (wxEvtHandler::*wxDownloadEventFunction)(wxDownloadEvent&);
#define wxDownloadEventHandler(func) wxEVENT_HANDLER_CAST(wxDownloadEventFunction, func)
#define EVT_DOWNLOAD_STARTED(func) wx__DECLARE_EVT0(wxEVT_DOWNLOAD_STARTED, wxDownloadEventHandler(func))
#define EVT_DOWNLOAD_PROGRESS(func) wx__DECLARE_EVT0(wxEVT_DOWNLOAD_PROGRESS, wxDownloadEventHandler(func))
#define EVT_DOWNLOAD_ERROR(func) wx__DECLARE_EVT0(wxEVT_DOWNLOAD_ERROR, wxDownloadEventHandler(func))
#define EVT_DOWNLOAD_CANCELLED(func) wx__DECLARE_EVT0(wxEVT_DOWNLOAD_CANCELLED, wxDownloadEventHandler(func))
#define EVT_DOWNLOAD_PAUSED(func) wx__DECLARE_EVT0(wxEVT_DOWNLOAD_PAUSED, wxDownloadEventHandler(func))
#define EVT_DOWNLOAD_COMPLETED(func) wx__DECLARE_EVT0(wxEVT_DOWNLOAD_COMPLETED, wxDownloadEventHandler(func))

class wxDownloadThread : public wxThread
{
public:
    // With a URL the transfer starts at once; a start that fails then posts a single Error. Owners that
    // must know at once whether it started pass an empty URL and call Start themselves: a failed Start
    // leaves the object to them (delete it), a successful one belongs to the running thread.
    wxDownloadThread(wxEvtHandler* handler, int id, const int* control, const wxString& url,
                     wxOutputStream* output);
    ~wxDownloadThread() override;

    // Keeps the URL ("http://" addresses; the socket gets a 30-second time-out) and runs the thread. Without a stream a temporary
    // file ("download" prefix, made with mkstemp) is written and kept. wxTHREAD_NO_RESOURCE when the
    // stream is missing or not usable.
    wxThreadError Start(const wxString& url, wxOutputStream* output);
    ExitCode Entry() override;

    int GetControlValue() const;
    void PostDownloadEvent(wxEventType type);

    virtual void OnDownloadStarted() { PostDownloadEvent(wxEVT_DOWNLOAD_STARTED); }
    virtual void OnDownloadProgress() { PostDownloadEvent(wxEVT_DOWNLOAD_PROGRESS); }
    virtual void OnDownloadPaused() { PostDownloadEvent(wxEVT_DOWNLOAD_PAUSED); }
    virtual void OnDownloadError() { PostDownloadEvent(wxEVT_DOWNLOAD_ERROR); }
    virtual void OnDownloadCancelled() { PostDownloadEvent(wxEVT_DOWNLOAD_CANCELLED); }
    virtual void OnDownloadCompleted() { PostDownloadEvent(wxEVT_DOWNLOAD_COMPLETED); }

    // The temporary file written when no stream was given.
    wxString GetTemporaryFile() const { return m_temporaryFile; }

protected:
    wxString m_url;
    wxOutputStream* m_output;
    wxEvtHandler* m_handler;
    int m_id;
    const int* m_control;
    wxLongLong m_startTime;
    wxLongLong m_bytesDone;
    wxLongLong m_totalBytes;

private:
    wxOutputStream* m_ownedOutput = nullptr;
    wxString m_temporaryFile;
};
