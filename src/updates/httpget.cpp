#include "updates/httpget.h"

#include <wx/uri.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace
{
const size_t kHttpGetMaxHeadBytes = 64 * 1024;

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
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        int result = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS)
        {
            pollfd writable = {fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof(error);
            result = ::poll(&writable, 1, timeoutSeconds * 1000) == 1 &&
                             ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0
                         ? 0
                         : -1;
        }
        if (result != 0)
        {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0)
        return -1;
    // From here on blocking, with the time-out on every send and receive.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    timeval limit = {timeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    return fd;
}

bool HttpGetSendAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t sent = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += size_t(sent);
    }
    return true;
}

std::string HttpGetLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

qmHttpGet::~qmHttpGet()
{
    Close();
}

void qmHttpGet::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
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
    if (!HttpGetSendAll(m_fd, "GET " + path + " HTTP/1.0\r\nHost: " + hostHeader +
                                  "\r\nUser-Agent: Quillmere\r\nAccept: */*\r\nConnection: close\r\n\r\n"))
        return false;

    std::string head;
    size_t headEnd = std::string::npos;
    char buffer[4096];
    while ((headEnd = head.find("\r\n\r\n")) == std::string::npos)
    {
        if (head.size() > kHttpGetMaxHeadBytes)
            return false;
        const size_t got = ReceiveSome(buffer, sizeof(buffer));
        if (got == 0)
            return false;
        head.append(buffer, got);
    }
    m_pending = head.substr(headEnd + 4);
    head.resize(headEnd);

    // "HTTP/1.x 200 OK", then "Name: value" lines.
    if (head.compare(0, 5, "HTTP/") != 0)
        return false;
    const size_t space = head.find(' ');
    if (space == std::string::npos)
        return false;
    m_status = std::atoi(head.c_str() + space + 1);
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
                char* end = nullptr;
                const long long length = std::strtoll(value.c_str(), &end, 10);
                if (end == value.c_str() || length < 0)
                    return false;
                m_length = length;
            }
            else if (name == "transfer-encoding" && HttpGetLower(value).find("chunked") != std::string::npos)
                return false; // not sent in reply to an HTTP/1.0 request
        }
        lineStart = lineEnd;
    }
    return m_status >= 200 && m_status <= 299;
}

size_t qmHttpGet::ReceiveSome(char* buffer, size_t size)
{
    if (m_fd < 0)
        return 0;
    for (;;)
    {
        const ssize_t got = ::recv(m_fd, buffer, size, 0);
        if (got > 0)
            return size_t(got);
        if (got == 0)
        {
            m_end = true;
            return 0;
        }
        if (errno == EINTR)
            continue;
        m_failed = true;
        m_timedOut = errno == EAGAIN || errno == EWOULDBLOCK;
        return 0;
    }
}

size_t qmHttpGet::Read(char* buffer, size_t size)
{
    if (m_length >= 0)
        size = size_t(std::min<long long>(static_cast<long long>(size), m_length - m_bodyRead));
    size_t done = 0;
    const size_t fromPending = std::min(size, m_pending.size());
    if (fromPending > 0)
    {
        std::memcpy(buffer, m_pending.data(), fromPending);
        m_pending.erase(0, fromPending);
        done = fromPending;
    }
    while (done < size && !m_end && !m_failed)
        done += ReceiveSome(buffer + done, size - done);
    m_bodyRead += static_cast<long long>(done);
    if (m_length >= 0 && m_bodyRead >= m_length)
        m_end = true;
    return done;
}
