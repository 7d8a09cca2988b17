/*
 * Fetches one URL on a detached thread and reports its course through events that carry their own
 * figures. Start prepares the output and runs the thread; Entry opens the connection, then loops:
 * look at the control value, read a block, write it, post progress. The control int is shared with
 * the owner through atomic operations. The owner reads the figures from the copies inside
 * wxDownloadEvent, whose getters work out speed, times and fraction.
 */
#include "updates/downloadthread.h"

#include "foundation/files/safesave.h"
#include "updates/httpget.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stream.h>
#include <wx/time.h>
#include <wx/wfstream.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxDownloadEvent, wxCommandEvent);

// Registered in this order, as the owners expect.
wxDEFINE_EVENT(wxEVT_DOWNLOAD_STARTED, wxDownloadEvent);
wxDEFINE_EVENT(wxEVT_DOWNLOAD_PROGRESS, wxDownloadEvent);
wxDEFINE_EVENT(wxEVT_DOWNLOAD_ERROR, wxDownloadEvent);
wxDEFINE_EVENT(wxEVT_DOWNLOAD_CANCELLED, wxDownloadEvent);
wxDEFINE_EVENT(wxEVT_DOWNLOAD_PAUSED, wxDownloadEvent);
wxDEFINE_EVENT(wxEVT_DOWNLOAD_COMPLETED, wxDownloadEvent);

namespace
{
const size_t kDownloadBlockSize = 2048;
const long kDownloadSocketTimeoutSeconds = 30;
const unsigned long kDownloadPausePollMilliseconds = 100;

} // namespace

// The release store pairs with the acquire load in GetControlValue, so the int needs no lock.
void wxSetDownloadControl(int& control, int value)
{
    __atomic_store_n(&control, value, __ATOMIC_RELEASE);
}

// ---- wxDownloadEvent ----

wxDownloadEvent::wxDownloadEvent(wxEventType type, int id, wxLongLong startTime, const wxString& url,
                                 wxLongLong bytesDone, wxLongLong totalBytes)
    : wxCommandEvent(type, id), m_bytesDone(bytesDone), m_totalBytes(totalBytes),
      // One millisecond clock for the start and every event, so spans are never negative or shifted
      // by the time zone.
      m_now(wxGetUTCTimeMillis()), m_startTime(startTime)
{
    SetString(url);
}

wxLongLong wxDownloadEvent::GetElapsed() const
{
    return m_now - m_startTime;
}

wxLongLong wxDownloadEvent::GetBytesPerSecond() const
{
    // The start time stays -1 until the connection is open, so a Started event or an early Error
    // has no rate.
    if (m_startTime < 0)
        return 0;
    // Whole seconds count: 3,000,000 bytes after 2,900 ms are divided by 2 and give 1,500,000
    // bytes per second.
    const wxLongLong seconds = GetElapsed() / 1000;
    if (seconds <= 0)
        return 0;
    return wxLongLong(static_cast<wxLongLong_t>(m_bytesDone.ToDouble() / seconds.ToDouble()));
}

wxString wxDownloadEvent::GetSpeedText() const
{
    const wxLongLong rate = GetBytesPerSecond();
    if (rate == 0)
        return _("Not available");
    return wxFileName::GetHumanReadableSize(wxULongLong(rate.GetValue()), _("Not available"), 1) + wxT("/s");
}

wxTimeSpan wxDownloadEvent::GetEstimatedTime() const
{
    const wxLongLong rate = GetBytesPerSecond();
    if (rate == 0 || !IsTotalKnown())
        return wxTimeSpan();
    return wxTimeSpan::Seconds(static_cast<wxLongLong_t>(m_totalBytes.ToDouble() / rate.ToDouble()));
}

wxTimeSpan wxDownloadEvent::GetRemainingTime() const
{
    // With 10,000,000 bytes in total at 1,000,000 per second the estimate is 10 seconds; after
    // 4,200 ms, 5,800 ms remain.
    return wxTimeSpan::Milliseconds(GetEstimatedTime().GetMilliseconds() - GetElapsed());
}

double wxDownloadEvent::GetFraction() const
{
    // The test for a total of 0 keeps an empty resource from causing a division by zero.
    if (m_bytesDone == 0 || m_totalBytes == 0 || !IsTotalKnown())
        return 0.0;
    return m_bytesDone.ToDouble() / m_totalBytes.ToDouble();
}

// ---- wxDownloadThread ----

wxDownloadThread::wxDownloadThread(wxEvtHandler* handler, int id, const int* control, const wxString& url,
                                   wxOutputStream* output)
    : wxThread(wxTHREAD_DETACHED), m_output(nullptr), m_handler(handler), m_id(id), m_control(control),
      m_startTime(-1), m_bytesDone(0), m_totalBytes(0)
{
    if (!url.empty() && Start(url, output) != wxTHREAD_NO_ERROR)
        PostDownloadEvent(wxEVT_DOWNLOAD_ERROR);
}

wxDownloadThread::~wxDownloadThread()
{
    // Null when the caller supplied the stream, which is not deleted here.
    delete m_ownedOutput;
}

wxThreadError wxDownloadThread::Start(const wxString& url, wxOutputStream* output)
{
    m_url = url;
    m_output = output;
    if (!m_output)
    {
        m_temporaryFile = wxMakeTempFileName(wxT("download"));
        if (!m_temporaryFile.empty())
        {
            m_ownedOutput = new wxFileOutputStream(m_temporaryFile);
            m_output = m_ownedOutput;
        }
    }
    // Tested before Create, so an unusable stream does not lead to a running thread.
    if (!m_output || !m_output->IsOk())
        return wxTHREAD_NO_RESOURCE;
    // This stack has to hold the block in Entry and the 4096-byte buffer used while the reply's
    // head is read.
    const wxThreadError created = Create(64 * 1024);
    if (created != wxTHREAD_NO_ERROR)
        return created;
    return Run();
}

int wxDownloadThread::GetControlValue() const
{
    // Without a control pointer the value reads as wxDOWNLOAD_RUN.
    return m_control ? __atomic_load_n(m_control, __ATOMIC_ACQUIRE) : 0;
}

void wxDownloadThread::PostDownloadEvent(wxEventType type)
{
    if (!m_handler)
        return;
    wxDownloadEvent event(type, m_id, m_startTime, m_url, m_bytesDone, m_totalBytes);
    m_handler->AddPendingEvent(event);
}

wxThread::ExitCode wxDownloadThread::Entry()
{
    qmHttpGet input;
    if (!input.Open(m_url, kDownloadSocketTimeoutSeconds))
    {
        OnDownloadError();
        return 0;
    }
    OnDownloadStarted();
    m_startTime = wxGetUTCTimeMillis();
    // A reply without a length gets 4,294,967,295, which every reader of the events takes as "unknown"
    // (on 64-bit systems that number no longer arises by itself).
    m_totalBytes = input.GetLength() < 0 ? wxDOWNLOAD_UNKNOWN_SIZE : wxLongLong(input.GetLength());

    bool pauseAnnounced = false;
    char block[kDownloadBlockSize];
    for (;;)
    {
        if (TestDestroy())
        {
            // Stopped before the end: not a finished download.
            OnDownloadError();
            return 0;
        }
        // Read once per pass, so the cancel and pause tests below judge the same value.
        const int control = GetControlValue();
        if (control == wxDOWNLOAD_CANCEL)
        {
            input.Close();
            OnDownloadCancelled();
            return 0;
        }
        if (control == wxDOWNLOAD_PAUSE)
        {
            if (!pauseAnnounced)
            {
                // Paused is posted once per pause, not at each 100 ms poll; the flag is cleared
                // when reading resumes.
                pauseAnnounced = true;
                OnDownloadPaused();
            }
            // Nothing is read while paused, so the pause does not add to the silence that the
            // time-out measures.
            wxMilliSleep(kDownloadPausePollMilliseconds);
            continue;
        }
        pauseAnnounced = false;
        // May return 0 after a short quiet wait with the transfer still alive; the loop then comes
        // round and sees a new control value.
        const size_t got = input.Read(block, sizeof(block));
        if (got > 0)
        {
            m_output->Write(block, got);
            // A short write, as on a full disk, ends the transfer, since going on would leave a
            // gap in the output.
            if (m_output->LastWrite() != got)
            {
                input.Close();
                OnDownloadError();
                return 0;
            }
            m_bytesDone += wxLongLong(static_cast<wxLongLong_t>(got));
            OnDownloadProgress();
        }
        // A full block does not end the loop: a body of 4096 bytes that arrives as two full blocks
        // finishes on the third pass, when Read returns 0.
        if (got < sizeof(block) && (input.IsEnd() || input.HasFailed()))
        {
            // Completed only on the true end of the data: with a length, exactly that many bytes;
            // without one, the server closing the connection. A time-out or read error is a failure.
            input.Close();
            const bool complete = !input.HasFailed() &&
                                  (m_totalBytes == wxDOWNLOAD_UNKNOWN_SIZE || m_bytesDone == m_totalBytes);
            if (complete)
                OnDownloadCompleted();
            else
                OnDownloadError();
            return 0;
        }
    }
}
