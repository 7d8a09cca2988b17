// A plain HTTP GET for the download thread, on a blocking socket of the calling thread alone: the
// socket never registers with the user-interface thread's event loop (which the toolkit's socket classes
// do, and which races with a worker that closes the socket). Every wait is bounded by the time-out.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// The reply to a GET as it arrives, whatever delivers its bytes (the socket of qmHttpGet; memory for the
// tests and the fuzzer): the head ("HTTP/1.x NNN reason", header lines, a blank line), then a body that
// ends at its Content-Length or, without one, when the server closes. The bytes are the server's, so
// nothing in them is trusted: a head longer than 64 KB or without its blank line, a status that is not
// three digits, a Content-Length that is not one plain number (or two that disagree) and a chunked body
// (never sent in reply to the HTTP/1.0 request made here) are refused.
class qmHttpReply
{
public:
    // What a receive gave besides bytes.
    enum
    {
        kClosed = 0,       // the server closed the connection
        kFailed = -1,      // a read error
        kNothingYet = -2,  // nothing arrived within the wait
    };
    // One receive of up to size bytes, waiting at most waitMilliseconds for the first: the count of bytes
    // put into the buffer, or one of the values above.
    using Receiver = std::function<long(char* buffer, size_t size, int waitMilliseconds)>;

    // timeoutMilliseconds: the longest silence of the server before the reply counts as failed.
    qmHttpReply(Receiver receive, long timeoutMilliseconds);

    // Reads and checks the head; false when it is refused or the connection fails first.
    bool ReadHead();
    int GetStatus() const { return m_status; }
    // The Content-Length, or -1 when the reply gave none.
    long long GetLength() const { return m_length; }

    // Reads up to size bytes of the body: what has arrived, waiting a moment (a quarter of a second) for
    // the first byte, so a caller that trickles in is never held for a whole block and can look at its
    // own controls after every call. 0 when nothing came in that moment, at the end or on failure
    // (IsEnd and HasFailed tell which; neither means "call again").
    size_t Read(char* buffer, size_t size);
    bool IsEnd() const { return m_end; }
    // A read error or a time-out.
    bool HasFailed() const { return m_failed; }
    bool HasTimedOut() const { return m_timedOut; }

private:
    // One receive, waiting at most waitMilliseconds; counts silence against the time-out.
    long Receive(char* buffer, size_t size, int waitMilliseconds);
    bool ParseHead(const std::string& head);

    Receiver m_receive;
    long m_timeoutMilliseconds;
    long m_silentMilliseconds = 0;
    int m_status = 0;
    long long m_length = -1;
    long long m_bodyRead = 0;
    std::string m_pending; // body bytes that came with the head
    bool m_end = false;
    bool m_failed = false;
    bool m_timedOut = false;
};

class qmHttpGet
{
public:
    qmHttpGet() = default;
    ~qmHttpGet();
    qmHttpGet(const qmHttpGet&) = delete;
    qmHttpGet& operator=(const qmHttpGet&) = delete;

    // Connects, sends the request and reads the reply's head. False when the address is not a plain
    // "http://" one, the server cannot be reached, the head is damaged or the status is not 2xx.
    bool Open(const wxString& url, int timeoutSeconds);
    int GetStatus() const { return m_reply ? m_reply->GetStatus() : 0; }
    // The Content-Length, or -1 when the reply gave none.
    long long GetLength() const { return m_reply ? m_reply->GetLength() : -1; }

    // As qmHttpReply::Read: up to size bytes of what has arrived.
    size_t Read(char* buffer, size_t size);
    // The server closed the connection, or the announced length was reached.
    bool IsEnd() const { return !m_reply || m_reply->IsEnd(); }
    bool HasFailed() const { return m_reply && m_reply->HasFailed(); }
    bool HasTimedOut() const { return m_reply && m_reply->HasTimedOut(); }
    void Close();

private:
    int m_fd = -1;
    std::unique_ptr<qmHttpReply> m_reply;
};
