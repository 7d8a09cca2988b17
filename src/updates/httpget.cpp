/*
 * Performs one HTTP/1.0 GET over a plain socket and hands out the body in pieces. qmHttpGet owns
 * the socket: Open connects, sends the request and gives qmHttpReply a function that receives from
 * it. qmHttpReply parses the head, counts the body and tracks silence, and reaches the network
 * through that function alone. Open has to succeed before Read; after that the caller reads until
 * the end or a failure shows, since a read of 0 bytes may just mean a quiet moment.
 */
#include "updates/httpget.h"

#include <wx/uri.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace
{
// Checked before each receive of up to 4096 bytes, so the text collected may pass this limit by
// one such piece.
const size_t kHttpGetMaxHeadBytes = 64 * 1024;
// How long one read of the body waits for its first byte before it lets its caller look around.
const int kHttpGetReadWaitMilliseconds = 250;

// Connects within the time-out; -1 when no address of the host answers.
int HttpGetConnect(const std::string& host, const std::string& port, int timeoutSeconds)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next)
    {
        // Non-blocking, so that connect returns at once and poll can limit the wait. SOCK_CLOEXEC
        // keeps programs started meanwhile from inheriting the socket.
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        int result = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS)
        {
            pollfd writable = {fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof(error);
            // Writable means that the attempt is over, not that it worked; SO_ERROR tells which.
            // The wait applies per address: two silent ones at 30 seconds take 60.
            result = ::poll(&writable, 1, timeoutSeconds * 1000) == 1 &&
                             ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0
                         ? 0
                         : -1;
        }
        if (result != 0)
        {
            ::close(fd);
            // Back to -1 so that the loop goes on to the next address.
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0)
        return -1;
    // From here on blocking, with the time-out on every send; receives wait through poll.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    timeval limit = {timeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    return fd;
}

bool HttpGetSendAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        // send may take just part of the text, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that could end the program.
        const ssize_t sent = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += size_t(sent);
    }
    return true;
}

// One receive from the socket, waiting at most waitMilliseconds for something to arrive.
long HttpGetReceive(int fd, char* buffer, size_t size, int waitMilliseconds)
{
    for (;;)
    {
        pollfd readable = {fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, waitMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return qmHttpReply::kFailed;
        if (ready == 0)
            return qmHttpReply::kNothingYet;
        // The socket is blocking again by now, and poll can report data that recv then does not
        // find; MSG_DONTWAIT turns that case into EAGAIN and another poll.
        const ssize_t got = ::recv(fd, buffer, size, MSG_DONTWAIT);
        if (got > 0)
            return long(got);
        if (got == 0)
            return qmHttpReply::kClosed;
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
            continue;
        return qmHttpReply::kFailed;
    }
}

// A header value that must be one plain decimal number: digits alone, no sign, no overflow.
bool HttpGetPlainNumber(const std::string& text, long long& value)
{
    // Trailing blanks are ignored, so "123 " gives 123; a value of blanks alone is refused.
    size_t end = text.find_last_not_of(" \t");
    if (text.empty() || end == std::string::npos)
        return false;
    value = 0;
    for (size_t i = 0; i <= end; ++i)
    {
        const char c = text[i];
        // Tested before multiplying, so value cannot overflow: after 922337203685477580 a 7 is
        // accepted and gives LLONG_MAX, while an 8 is refused.
        if (c < '0' || c > '9' || value > (LLONG_MAX - (c - '0')) / 10)
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Changes ASCII letters alone, whatever the locale; header names compare without regard to case.
std::string HttpGetLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

// ---- qmHttpReply ----

qmHttpReply::qmHttpReply(Receiver receive, long timeoutMilliseconds)
    : m_receive(std::move(receive)), m_timeoutMilliseconds(timeoutMilliseconds)
{
}

long qmHttpReply::Receive(char* buffer, size_t size, int waitMilliseconds)
{
    if (m_end || m_failed)
        return kFailed;
    // The wait is cut to what is left of the time-out: with 30,000 ms allowed and 29,900 ms
    // silent, a wait of 250 becomes 100.
    const long wait = std::max(0L, std::min<long>(waitMilliseconds, m_timeoutMilliseconds - m_silentMilliseconds));
    const long got = m_receive(buffer, size, int(wait));
    if (got > 0)
    {
        // The time-out measures unbroken silence, not the whole transfer, so a slow but steady
        // server is not cut off.
        m_silentMilliseconds = 0;
        return got;
    }
    if (got == kNothingYet)
    {
        // Adds the wait that was asked for: 120 quiet waits of 250 ms reach 30,000 and fail the
        // reply. A wait of 0 adds nothing.
        m_silentMilliseconds += wait;
        if (m_silentMilliseconds < m_timeoutMilliseconds)
            return kNothingYet;
        m_timedOut = true;
        m_failed = true;
        return kFailed;
    }
    if (got == kClosed)
        m_end = true;
    else
        m_failed = true;
    return got == kClosed ? kClosed : kFailed;
}

bool qmHttpReply::ReadHead()
{
    std::string head;
    size_t headEnd = std::string::npos;
    char buffer[4096];
    while ((headEnd = head.find("\r\n\r\n")) == std::string::npos)
    {
        if (head.size() > kHttpGetMaxHeadBytes)
            return false;
        const long got = Receive(buffer, sizeof(buffer), int(std::min<long>(m_timeoutMilliseconds, INT_MAX)));
        if (got == kNothingYet)
            continue;
        // A connection closed before the blank line gives no usable head.
        if (got <= 0)
            return false;
        head.append(buffer, size_t(got));
    }
    // The last receive may already hold body bytes, which Read must hand out first. If 4096 bytes
    // arrive and the blank line starts at 300, the 3792 bytes from 304 on are kept.
    m_pending = head.substr(headEnd + 4);
    head.resize(headEnd);
    return ParseHead(head);
}

bool qmHttpReply::ParseHead(const std::string& head)
{
    // "HTTP/1.x 200 OK", then "Name: value" lines.
    if (head.compare(0, 5, "HTTP/") != 0)
        return false;
    const size_t space = head.find(' ');
    // Three digits have to fit after the space: "HTTP/1.0 200" has it at 8, and 8 + 4 equals the
    // length of 12.
    if (space == std::string::npos || space + 4 > head.size())
        return false;
    m_status = 0;
    for (size_t i = space + 1; i < space + 4; ++i)
    {
        if (head[i] < '0' || head[i] > '9')
            return false;
        m_status = m_status * 10 + (head[i] - '0');
    }
    // Refuses a longer number such as "2000".
    if (space + 4 < head.size() && head[space + 4] != ' ' && head[space + 4] != '\r')
        return false;
    size_t lineStart = head.find("\r\n");
    while (lineStart != std::string::npos)
    {
        lineStart += 2;
        const size_t lineEnd = head.find("\r\n", lineStart);
        const std::string line = head.substr(lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            const std::string name = HttpGetLower(line.substr(0, colon));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            if (name == "content-length")
            {
                long long length = 0;
                // A repeated length is accepted if it agrees with the first; a malformed or
                // different one fails the whole head, as the end of the body would be in doubt.
                if (!HttpGetPlainNumber(value, length) || (m_length >= 0 && m_length != length))
                    return false;
                m_length = length;
            }
            else if (name == "transfer-encoding" && HttpGetLower(value).find("chunked") != std::string::npos)
                return false; // not sent in reply to an HTTP/1.0 request
        }
        lineStart = lineEnd;
    }
    return true;
}

size_t qmHttpReply::Read(char* buffer, size_t size)
{
    if (m_length >= 0)
        size = size_t(std::min<long long>(static_cast<long long>(size), m_length - m_bodyRead));
    size_t done = std::min(size, m_pending.size());
    if (done > 0)
    {
        std::memcpy(buffer, m_pending.data(), done);
        m_pending.erase(0, done);
    }
    // Wait a moment for the first byte; after that take only what is already there.
    for (int wait = done > 0 ? 0 : kHttpGetReadWaitMilliseconds; done < size && !m_end && !m_failed; wait = 0)
    {
        const long got = Receive(buffer + done, size - done, wait);
        // Bytes gathered before a close or failure are still returned; the flags set by Receive
        // tell the caller about it.
        if (got <= 0)
            break;
        done += size_t(got);
    }
    m_bodyRead += static_cast<long long>(done);
    // The declared length ends the body without waiting for the server to close; a length of 0
    // ends it on the first call.
    if (m_length >= 0 && m_bodyRead >= m_length)
        m_end = true;
    return done;
}

// ---- qmHttpGet ----

qmHttpGet::~qmHttpGet()
{
    Close();
}

void qmHttpGet::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second Close harmless. The reply is kept, so its state can still be asked for
    // afterwards.
    m_fd = -1;
}

bool qmHttpGet::Open(const wxString& url, int timeoutSeconds)
{
    const wxURI uri(url);
    if (uri.GetScheme().Lower() != wxT("http") || !uri.HasServer())
        return false;
    const std::string host(uri.GetServer().utf8_str());
    const std::string port = uri.HasPort() ? std::string(uri.GetPort().utf8_str()) : std::string("80");
    std::string path = uri.HasPath() ? std::string(uri.GetPath().utf8_str()) : std::string("/");
    if (uri.HasQuery())
        path += "?" + std::string(uri.GetQuery().utf8_str());
    m_fd = HttpGetConnect(host, port, timeoutSeconds);
    if (m_fd < 0)
        return false;
    const std::string hostHeader = uri.HasPort() ? host + ":" + port : host;
    // HTTP/1.0 with "Connection: close" lets a body without a length end when the server closes.
    if (!HttpGetSendAll(m_fd, "GET " + path + " HTTP/1.0\r\nHost: " + hostHeader +
                                  "\r\nUser-Agent: Quillmere\r\nAccept: */*\r\nConnection: close\r\n\r\n"))
        return false;
    // The function holds a copy of the descriptor number, which the system may reuse after Close;
    // Read therefore tests m_fd first.
    const int fd = m_fd;
    m_reply = std::make_unique<qmHttpReply>(
        [fd](char* buffer, size_t size, int waitMilliseconds) {
            return HttpGetReceive(fd, buffer, size, waitMilliseconds);
        },
        timeoutSeconds * 1000L);
    if (!m_reply->ReadHead())
        return false;
    // Redirects are not followed: a 301 makes Open return false, as a 404 does.
    return GetStatus() >= 200 && GetStatus() <= 299;
}

size_t qmHttpGet::Read(char* buffer, size_t size)
{
    if (!m_reply || m_fd < 0)
        return 0;
    return m_reply->Read(buffer, size);
}
