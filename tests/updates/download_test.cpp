/*
 * Runs real downloads against a small HTTP server inside the test and checks the events posted,
 * the bytes written and the results of the dialogs. In the thread tests an owner starts a transfer
 * and turns an event loop; its handler records each event, may change the control value that the
 * running thread reads, and leaves the loop at the final event. The dialog tests queue their
 * answers before a box comes up, because a modal box blocks the code that opened it. Replies that
 * hold, trickle or close early fix the moment at which a pause, a cancel or an error is seen.
 */
#include "updates/downloaddialog.h"
#include "updates/downloadthread.h"

#include "support/dialoganswerer.h"
#include "support/httpserver.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/timer.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The alphabet repeats every 26 bytes, which does not divide the 2048-byte block: 2048 % 26 is 20,
// so the second block starts with 'u' and not 'a'. A block that is lost, doubled or swapped
// therefore changes the text and not just its length.
std::string DownloadTestBody(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = char('a' + i % 26);
    return body;
}

// Turns an event type into one letter, so that a whole run compares as a short string such as
// "SPPPC". wxWidgets hands out event type numbers at run time, so they cannot be the labels of a
// switch.
char DownloadTestLetter(wxEventType type)
{
    if (type == wxEVT_DOWNLOAD_STARTED) return 'S';
    if (type == wxEVT_DOWNLOAD_PROGRESS) return 'P';
    if (type == wxEVT_DOWNLOAD_PAUSED) return 'Z';
    if (type == wxEVT_DOWNLOAD_COMPLETED) return 'C';
    if (type == wxEVT_DOWNLOAD_CANCELLED) return 'X';
    if (type == wxEVT_DOWNLOAD_ERROR) return 'E';
    return '?';
}

// An owner that collects every event of one download and can steer it from its handler.
class DownloadTestOwner : public wxEvtHandler
{
public:
    // Binds one handler to all six types, so a single vector holds the events in the order of
    // their arrival.
    DownloadTestOwner()
    {
        for (const wxEventTypeTag<wxDownloadEvent>& type :
             {wxEVT_DOWNLOAD_STARTED, wxEVT_DOWNLOAD_PROGRESS, wxEVT_DOWNLOAD_PAUSED, wxEVT_DOWNLOAD_COMPLETED,
              wxEVT_DOWNLOAD_CANCELLED, wxEVT_DOWNLOAD_ERROR})
            Bind(type, &DownloadTestOwner::OnDownload, this);
    }

    // Starts the download and runs the event loop until the final event (a guard timer ends a hung
    // transfer as a failure instead of hanging the test).
    bool Run(const wxString& url, wxOutputStream* output)
    {
        // The thread gets the address of control, which is how a change made in steer reaches a
        // transfer that is already running. The owner must therefore live until the transfer has
        // ended.
        wxDownloadThread* thread = new wxDownloadThread(this, -1, &control, wxEmptyString, nullptr);
        if (thread->Start(url, output) != wxTHREAD_NO_ERROR)
        {
            // Deleted here only because the thread did not start; after a successful start this
            // pointer is not used again.
            delete thread;
            return false;
        }
        wxGUIEventLoop loop;
        // Set before the loop runs, since OnDownload needs it to leave the loop at the final
        // event.
        m_loop = &loop;
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
        // One shot after 40 seconds. It leaves the loop with finished still false, so Run returns
        // false, just as it does when the thread does not start.
        guard.StartOnce(40000);
        // If the final event had already been handled, no later event would end the loop and only
        // the guard timer would.
        if (!finished)
            loop.Run();
        // The loop is a local object, so the pointer must not outlive this call.
        m_loop = nullptr;
        return finished;
    }

    std::string Sequence() const
    {
        std::string letters;
        for (const wxDownloadEvent& e : events)
            letters += DownloadTestLetter(e.GetEventType());
        return letters;
    }

    // Shared with the download thread. It may be set directly before Run; while the thread runs,
    // the tests change it through wxSetDownloadControl.
    int control = 0;
    bool finished = false;
    std::vector<wxDownloadEvent> events;
    // Optional. Called after an event has been recorded, and only for events that are not final,
    // so it cannot be used to react to the end.
    std::function<void(DownloadTestOwner&, const wxDownloadEvent&)> steer;

private:
    // Records the event before anything else, so events.back() is the final one when Run returns.
    // A final event sets finished and leaves the loop; the others go on to steer.
    void OnDownload(wxDownloadEvent& event)
    {
        EXPECT_FALSE(finished) << "an event after the final one";
        events.push_back(event);
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_DOWNLOAD_COMPLETED || type == wxEVT_DOWNLOAD_CANCELLED || type == wxEVT_DOWNLOAD_ERROR)
        {
            finished = true;
            // Null while no loop is running; finished alone then tells Run not to start one.
            if (m_loop)
                m_loop->Exit();
            return;
        }
        if (steer)
            steer(*this, event);
    }

    wxEventLoopBase* m_loop = nullptr;
};

// A closeAfter below size makes a broken transfer: with 5000 and 3000 the reply announces 5000
// bytes but the connection ends after 3000. With sendLength false no length is announced.
qmTestHttpServer::Reply DownloadTestReply(size_t size, bool sendLength = true, size_t closeAfter = std::string::npos)
{
    qmTestHttpServer::Reply reply;
    reply.body = DownloadTestBody(size);
    reply.sendLength = sendLength;
    reply.closeAfter = closeAfter;
    return reply;
}
} // namespace

// Each case is one complete transfer with its own owner and output. The last event must agree with
// the table, and the output must hold exactly the bytes that event reports.
TEST(DownloadThread, EventSequencesFollowTheReply)
{
    qmTestHttpServer server;
    ASSERT_TRUE(server.IsOk());
    struct Case
    {
        const char* what;
        const char* path;
        qmTestHttpServer::Reply reply;
        const char* sequence;
        long long bytesDone;
        long long total;
    };
    qmTestHttpServer::Reply notFound;
    notFound.status = 404;
    // One P stands for each block of up to 2048 bytes. 5000 bytes arrive as 2048, 4096 and 5000
    // done, so three; 3 * 2048 also gives three, with no extra event for an empty last read.
    // Without a length, 3000 bytes give two and the total is the unknown value 4294967295. Closed
    // after 3000 of 5000, the run has two and then E, as the announced length was not reached.
    const Case cases[] = {
        {"normal", "normal.bin", DownloadTestReply(5000), "SPPPC", 5000, 5000},
        {"empty", "empty.bin", DownloadTestReply(0), "SC", 0, 0},
        {"whole blocks", "blocks.bin", DownloadTestReply(3 * 2048), "SPPPC", 3 * 2048, 3 * 2048},
        {"no length", "nolength.bin", DownloadTestReply(3000, false), "SPPC", 3000, 4294967295LL},
        {"not found", "missing.bin", notFound, "E", 0, 0},
        {"closed early", "short.bin", DownloadTestReply(5000, true, 3000), "SPPE", 3000, 5000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The 404 reply is not handed to the server. Its path is simply left unknown there, and
        // the status in the table only marks the case.
        if (c.reply.status == 200)
            server.Serve(c.path, c.reply);
        wxMemoryOutputStream output;
        DownloadTestOwner owner;
        ASSERT_TRUE(owner.Run(server.GetUrl(c.path), &output));
        EXPECT_EQ(owner.Sequence(), c.sequence);
        const wxDownloadEvent& last = owner.events.back();
        EXPECT_EQ(last.GetBytesDone().GetValue(), c.bytesDone);
        // A refused request goes straight to E without a Started event, so it has no total or
        // times to compare.
        if (c.sequence[0] == 'S')
        {
            EXPECT_EQ(last.GetTotalBytes().GetValue(), c.total);
            EXPECT_EQ(owner.events.front().GetStartTime(), -1); // Started comes before the start time
            EXPECT_GE(last.GetElapsed(), 0);
        }
        EXPECT_EQ(size_t(output.GetSize()), size_t(c.bytesDone));
    }
    // The written bytes are the served ones.
    wxMemoryOutputStream output;
    // A fresh owner, because finished and events are not reset between runs.
    DownloadTestOwner owner;
    ASSERT_TRUE(owner.Run(server.GetUrl("normal.bin"), &output));
    std::string written(size_t(output.GetSize()), '\0');
    output.CopyTo(&written[0], written.size());
    EXPECT_EQ(written, DownloadTestBody(5000));
}

TEST(DownloadThread, RefusedPortAndUnusableOutputs)
{
    wxMemoryOutputStream output;
    DownloadTestOwner owner;
    // Nothing listens on this port. The thread itself still starts, so Run succeeds and the failed
    // connection shows up as a single error event without a Started one before it.
    ASSERT_TRUE(owner.Run(wxString::Format(wxT("http://127.0.0.1:%d/x"), qmUnusedLoopbackPort()), &output));
    EXPECT_EQ(owner.Sequence(), "E");

    // A stream that is not usable: the thread does not start and nothing is posted.
    qmTempDir dir;
    // Keeps wxWidgets from reporting the file that cannot be opened below.
    wxLogNull quiet;
    wxFileOutputStream bad(dir.File("no/such/folder/file"));
    DownloadTestOwner unused;
    EXPECT_FALSE(unused.Run(wxT("http://127.0.0.1:1/x"), &bad));
    EXPECT_TRUE(unused.events.empty());
}

// The expected course is Started, first pause, resume, progress at 2048, second pause, cancel. The
// server holds back the rest after 2048 bytes, so the second pause is asked for at a known point
// of the transfer.
TEST(DownloadThread, PauseResumePauseAndCancelDuringThePause)
{
    qmTestHttpServer server;
    qmTestHttpServer::Reply reply = DownloadTestReply(10 * 2048);
    reply.holdAt = 2048;
    server.Serve("held.bin", reply);

    wxMemoryOutputStream output;
    DownloadTestOwner owner;
    owner.control = wxDOWNLOAD_PAUSE; // paused from the start
    int paused = 0;
    owner.steer = [&](DownloadTestOwner& o, const wxDownloadEvent& e) {
        if (e.GetEventType() == wxEVT_DOWNLOAD_PAUSED)
        {
            // The first pause comes from the control value set before the start and is lifted; the
            // second is the one asked for at 2048 bytes and ends in a cancel.
            if (++paused == 1)
                wxSetDownloadControl(o.control, wxDOWNLOAD_RUN);
            else
                wxSetDownloadControl(o.control, wxDOWNLOAD_CANCEL);
        }
        else if (e.GetEventType() == wxEVT_DOWNLOAD_PROGRESS && e.GetBytesDone() == 2048)
        {
            // The next read waits for the held rest; the pause is seen after that block.
            wxSetDownloadControl(o.control, wxDOWNLOAD_PAUSE);
            // Opened only after the pause has been asked for. The other way round, the remaining
            // blocks could arrive before the thread had seen the request.
            server.OpenGate();
        }
    };
    ASSERT_TRUE(owner.Run(server.GetUrl("held.bin"), &output));
    // Only the beginning, the end and the number of pauses are fixed. How many progress events
    // fall between the resume and the second pause is left open.
    const std::string sequence = owner.Sequence();
    EXPECT_EQ(sequence.substr(0, 3), "SZP");
    // Nothing may come between the second pause and the cancel: a paused transfer must notice the
    // cancel without being resumed first.
    EXPECT_EQ(sequence.substr(sequence.size() - 2), "ZX");
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), 'Z'), 2);
    EXPECT_LT(owner.events.back().GetBytesDone(), 10 * 2048);
}

// A server that sends 4 KB at once and then one byte every 100 ms: each read gives what has arrived, so
// Cancel and Pause, asked for as soon as the download starts, are seen while the bytes trickle in, long
// before the server would close (a read that waited for a whole block saw them only then, as an error).
TEST(DownloadThread, CancelAndPauseAreSeenWhileDataTrickles)
{
    qmTestHttpServer server;
    // The 40 bytes after the first 4096 take about four seconds at one byte per 100 ms, which
    // leaves ample time for a request to be seen before the body is complete.
    qmTestHttpServer::Reply reply = DownloadTestReply(4096 + 40);
    reply.trickleAt = 4096;
    server.Serve("slow.bin", reply);
    for (const int asked : {wxDOWNLOAD_CANCEL, wxDOWNLOAD_PAUSE})
    {
        SCOPED_TRACE(asked);
        wxMemoryOutputStream output;
        DownloadTestOwner owner;
        // When a cancel is asked for, the run goes from Started to Cancelled. When a pause is
        // asked for, the Paused event must come first, and only then is the cancel sent, so both
        // runs end in X.
        owner.steer = [asked](DownloadTestOwner& o, const wxDownloadEvent& e) {
            if (e.GetEventType() == wxEVT_DOWNLOAD_STARTED)
                wxSetDownloadControl(o.control, asked);
            else if (e.GetEventType() == wxEVT_DOWNLOAD_PAUSED)
                wxSetDownloadControl(o.control, wxDOWNLOAD_CANCEL);
        };
        ASSERT_TRUE(owner.Run(server.GetUrl("slow.bin"), &output));
        const std::string sequence = owner.Sequence();
        EXPECT_EQ(sequence.back(), 'X') << sequence;
        // Exactly one pause when one was asked for, and none on the way to a direct cancel.
        EXPECT_EQ(std::count(sequence.begin(), sequence.end(), 'Z'), asked == wxDOWNLOAD_PAUSE ? 1 : 0) << sequence;
        // Stopped while the trickle was still on.
        EXPECT_LT(owner.events.back().GetBytesDone(), 4096 + 40);
    }
}

TEST(DownloadThread, EventValuesAndClones)
{
    // Started at 1000 ms, with 3 MB of 6 MB done. The event is built by hand and needs no
    // transfer.
    wxDownloadEvent event(wxEVT_DOWNLOAD_PROGRESS, 7, 1000, wxT("http://h/x"), 3 * 1024 * 1024, 6 * 1024 * 1024);
    event.m_now = 3000; // two seconds after the start
    // Worked through: 3000 - 1000 is 2000 ms. 3 MB in 2 seconds is 1572864 bytes per second, or
    // 1.5 MB/s. At that rate all 6 MB take 4 seconds, and 2 of them have passed, so 2000 ms
    // remain.
    EXPECT_EQ(event.GetElapsed(), 2000);
    EXPECT_EQ(event.GetBytesPerSecond(), 1572864);
    EXPECT_EQ(event.GetSpeedText(), wxT("1.5 MB/s"));
    EXPECT_EQ(event.GetEstimatedTime().GetSeconds(), 4);
    EXPECT_EQ(event.GetRemainingTime().GetMilliseconds(), 2000);
    EXPECT_DOUBLE_EQ(event.GetFraction(), 0.5);
    // wxWidgets clones an event to queue it from another thread, so what Clone leaves out would be
    // lost on the way to the owner. The caller owns the clone.
    std::unique_ptr<wxEvent> clone(event.Clone());
    const wxDownloadEvent& copy = static_cast<const wxDownloadEvent&>(*clone);
    EXPECT_EQ(copy.GetId(), 7);
    EXPECT_EQ(copy.GetURL(), wxT("http://h/x"));
    // The time of the event has to travel with it; otherwise the elapsed time and the speed would
    // change between posting and handling.
    EXPECT_EQ(copy.m_now, 3000);
    EXPECT_EQ(copy.GetStartTime(), 1000);
    EXPECT_EQ(copy.GetTotalBytes(), 6 * 1024 * 1024);

    // Within the first second there is no rate; an unknown total gives no fraction.
    event.m_now = 1900;
    // 1900 - 1000 is 900 ms, just under the second needed for a rate. The estimate falls back to
    // zero along with it.
    EXPECT_EQ(event.GetSpeedText(), wxT("Not available"));
    EXPECT_EQ(event.GetEstimatedTime().GetSeconds(), 0);
    wxDownloadEvent unknown(wxEVT_DOWNLOAD_PROGRESS, -1, 0, wxEmptyString, 10, wxDOWNLOAD_UNKNOWN_SIZE);
    EXPECT_FALSE(unknown.IsTotalKnown());
    EXPECT_EQ(unknown.GetFraction(), 0.0);
}

namespace
{
// The progress dialog with a way to let the held transfer go on while its question is up.
class DownloadTestDialog : public wxDownloadDialog
{
public:
    // Sets the control value directly, past the dialog, so the transfer can run to its end before
    // the question has been answered.
    void Resume() { wxSetDownloadControl(m_control, wxDOWNLOAD_RUN); }
    // Runs the event loop until the final event has been handled (while the question is up, that
    // only records the outcome).
    void WaitForFinalEvent()
    {
        // Handlers bound later are found first, so these two stand in front of the dialog's own.
        // They therefore call its handler themselves and leave the loop only after the outcome has
        // been recorded.
        Bind(wxEVT_DOWNLOAD_ERROR, [this](wxDownloadEvent& e) {
            OnErrorEvent(e);
            if (m_loop)
                m_loop->Exit();
        });
        Bind(wxEVT_DOWNLOAD_COMPLETED, [this](wxDownloadEvent& e) {
            OnCompletedEvent(e);
            if (m_loop)
                m_loop->Exit();
        });
        wxGUIEventLoop loop;
        m_loop = &loop;
        // If the transfer has already ended, no further final event would come to leave this loop,
        // and there is no guard timer here.
        if (m_running)
            loop.Run();
        m_loop = nullptr;
    }

private:
    wxEventLoopBase* m_loop = nullptr;
};
} // namespace

// Presses Abort in a running download and answers the question that follows. Some cases let the
// transfer end while the question is still up, to check which of the two decides the result of
// ShowModal.
TEST(DownloadDialog, AbortQuestionOutcomes)
{
    struct Case
    {
        const char* what;
        int answer;
        bool endsWhileAsking;
        bool failing;
        int outcome;
    };
    // A yes gives a cancel even if the file was completed in the meantime. After a no the
    // transfer's own end counts, be it success or failure.
    const Case cases[] = {
        {"yes cancels", wxID_YES, false, false, wxDOWNLOAD_CANCELLED},
        {"no resumes", wxID_NO, false, false, wxDOWNLOAD_SUCCEEDED},
        {"completed while asking, then no", wxID_NO, true, false, wxDOWNLOAD_SUCCEEDED},
        {"error while asking, then no", wxID_NO, true, true, wxDOWNLOAD_FAILED},
        {"completed while asking, then yes", wxID_YES, true, false, wxDOWNLOAD_CANCELLED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qmTestHttpServer server;
        // The failing case closes after 3000 of 16384 bytes, which is past the held point at 2048,
        // so the error can come only after the gate has been opened.
        qmTestHttpServer::Reply reply = DownloadTestReply(8 * 2048, true, c.failing ? 3000 : std::string::npos);
        reply.holdAt = 2048;
        server.Serve("held.bin", reply);
        wxMemoryOutputStream output;
        DownloadTestDialog dialog;
        ASSERT_TRUE(dialog.Create(server.GetUrl("held.bin"), &output, wxT("Downloading File"), wxEmptyString,
                                  nullptr, 0x0F00));
        qmDialogAnswerer answers;
        // Answers are used in the order in which boxes appear: the download dialog comes first and
        // is really shown, and the question that Abort brings up gets the function below.
        answers.Answer(qmDialogAnswerer::SHOW_DIALOG);
        answers.Answer([&](wxDialog* box) {
            // Opened in every case. After a no, the held transfer needs it to reach its end and
            // close the dialog.
            server.OpenGate();
            if (c.endsWhileAsking)
            {
                // Both calls run inside the modal question: the first lets the transfer go on, the
                // second turns a nested loop until its final event has been handled. Only then is
                // the answer given.
                dialog.Resume();
                dialog.WaitForFinalEvent();
            }
            EXPECT_EQ(box->GetTitle(), wxT("Question"));
            return c.answer;
        });
        // The Abort button, pressed once the dialog is up; the modal loop then runs until the outcome.
        dialog.CallAfter([&dialog]() { qmClickButton(&dialog, wxID_CANCEL); });
        const int outcome = dialog.ShowModal();
        EXPECT_EQ(outcome, c.outcome);
        // Stops the test if the question never came up, since its entry is read next.
        ASSERT_EQ(answers.GetShownCount(), 2u);
        EXPECT_EQ(answers.GetShown()[1].message, wxT("Are you sure you want to cancel the download?"));
        // Only a completed download must have written everything, which is 16384 bytes here.
        if (!c.failing && c.outcome == wxDOWNLOAD_SUCCEEDED)
            EXPECT_EQ(output.GetSize(), 8 * 2048);
    }
}

TEST(DownloadDialog, BuildsTheDesignedRows)
{
    qmTestHttpServer server;
    server.Serve("a.bin", DownloadTestBody(10));
    wxMemoryOutputStream output;
    wxDownloadDialog dialog;
    ASSERT_TRUE(dialog.Create(server.GetUrl("a.bin"), &output, wxT("Downloading File"), wxEmptyString, nullptr, 0x0F00));
    EXPECT_EQ(dialog.GetName(), wxT("dialog"));
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    wxWindow* abort = dialog.FindWindow(wxID_CANCEL);
    ASSERT_TRUE(abort);
    EXPECT_EQ(abort->GetLabel(), wxT("Abort"));
    for (const char* label : {"URL:", "Speed:", "Size:", "Elapsed time:", "Estimated time:", "Remaining time:"})
    {
        bool found = false;
        // The labels are looked for among the direct children by their full text, wherever they
        // stand in the layout.
        for (wxWindow* child : dialog.GetChildren())
            found = found || child->GetLabel() == label;
        EXPECT_TRUE(found) << label;
    }
    // Shown until the transfer ends.
    qmDialogAnswerer answers;
    answers.Answer(qmDialogAnswerer::SHOW_DIALOG);
    // No button is pressed: the dialog must close by itself when the 10 bytes have arrived.
    EXPECT_EQ(dialog.ShowModal(), wxDOWNLOAD_SUCCEEDED);
}

// The wrappers report only true or false, so the files they leave behind are compared as well: a
// full one, one cut off after 5000 of 7000 bytes, and one written over older content.
TEST(DownloadWrappers, ResultsAndFiles)
{
    qmTestHttpServer server;
    server.Serve("file.bin", DownloadTestBody(7000));
    qmTestHttpServer::Reply cut = DownloadTestReply(7000, true, 5000);
    server.Serve("cut.bin", cut);
    qmTempDir dir;

    EXPECT_TRUE(wxDownloadQuietlyToFile(server.GetUrl("file.bin"), dir.File("quiet.bin"), nullptr, wxT("t")));
    EXPECT_EQ(qmReadFileBytes(dir.File("quiet.bin")), DownloadTestBody(7000));
    // This name is not served, so the request itself is refused.
    EXPECT_FALSE(wxDownloadQuietlyToFile(server.GetUrl("nothing.bin"), dir.File("none.bin"), nullptr, wxT("t")));
    EXPECT_FALSE(wxDownloadQuietlyToFile(server.GetUrl("cut.bin"), dir.File("cut.bin"), nullptr, wxT("t")));
    EXPECT_EQ(qmReadFileBytes(dir.File("cut.bin")).size(), 5000u); // partial files stay for the caller

    qmDialogAnswerer answers;
    answers.Answer(qmDialogAnswerer::SHOW_DIALOG);
    // The older file must be replaced and not added to; the comparison below would find any
    // leftover text.
    dir.Write("dialog.bin", "old content that is emptied first");
    EXPECT_TRUE(wxDownloadFileWithDialog(server.GetUrl("file.bin"), dir.File("dialog.bin"), nullptr, wxT("t")));
    EXPECT_EQ(qmReadFileBytes(dir.File("dialog.bin")), DownloadTestBody(7000));
    wxLogNull quiet;
    // The target folder does not exist, so the call has to fail before it opens a dialog. The
    // count below stays at the one box of the successful download.
    EXPECT_FALSE(wxDownloadFileWithDialog(server.GetUrl("file.bin"), dir.File("no/folder/x.bin"), nullptr, wxT("t")));
    EXPECT_EQ(answers.GetShownCount(), 1u); // no dialog for a file that cannot be made
}
