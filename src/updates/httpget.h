// A plain HTTP GET for the download thread, on a blocking socket of the calling thread alone: the
// socket never registers with the user-interface thread's event loop (which the toolkit's socket classes
// do, and which races with a worker that closes the socket). Every wait is bounded by the time-out.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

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
    int GetStatus() const { return m_status; }
    // The Content-Length, or -1 when the reply gave none.
    long long GetLength() const { return m_length; }

    // Reads up to size bytes of the body, waiting until that many arrived or the body ended; 0 at the
    // end or on failure (then IsEnd or HasFailed tells which).
    size_t Read(char* buffer, size_t size);
    // The server closed the connection, or the announced length was reached.
    bool IsEnd() const { return m_end; }
    // A read error or a time-out.
    bool HasFailed() const { return m_failed; }
    bool HasTimedOut() const { return m_timedOut; }
    void Close();

private:
    // One receive into the buffer; false at the end or on failure.
    size_t ReceiveSome(char* buffer, size_t size);

    int m_fd = -1;
    int m_status = 0;
    long long m_length = -1;
    long long m_bodyRead = 0;
    std::string m_pending; // body bytes that came with the head
    bool m_end = false;
    bool m_failed = false;
    bool m_timedOut = false;
};
