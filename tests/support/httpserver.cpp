/*
 * Answers HTTP requests with canned replies from one background thread, which the constructor
 * starts once a loopback port is listening. The thread accepts a connection, reads the request,
 * looks the path up among the replies and sends the body at the pace the reply asks for, so a held
 * or slow reply keeps later connections waiting. One mutex guards the replies, the recorded paths
 * and the gate, which the test's thread and the server's thread share. The destructor raises the
 * stop flag before it opens the gate, then joins.
 */
#include "support/httpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{
int HttpServerBindLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool HttpServerSendAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        // A client that has hung up makes send fail here; without MSG_NOSIGNAL the SIGPIPE would
        // end the whole test program. send may also take only part of the data, hence the loop.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

const char* HttpServerStatusText(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 404: return "Not Found";
    default: return "Status";
    }
}
} // namespace

qmTestHttpServer::qmTestHttpServer()
{
    m_listener = HttpServerBindLoopback(m_port);
    if (m_listener >= 0 && ::listen(m_listener, 8) != 0)
    {
        ::close(m_listener);
        m_listener = -1;
    }
    // Started last, when the listener and port are final. Without a listener there is no thread,
    // and IsOk is false.
    if (m_listener >= 0)
        m_thread = std::thread([this] { Run(); });
}

qmTestHttpServer::~qmTestHttpServer()
{
    m_stop = true;
    // Wakes a reply waiting at the gate or between two slow bytes. As m_stop is already set, the
    // woken thread leaves instead of sending the rest.
    OpenGate();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

wxString qmTestHttpServer::GetBase() const
{
    return wxString::Format(wxT("http://127.0.0.1:%d"), m_port);
}

wxString qmTestHttpServer::GetUrl(const wxString& path) const
{
    return GetBase() + wxT("/") + path;
}

void qmTestHttpServer::Serve(const wxString& path, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Keyed without a leading "/", as Answer looks it up. A second call for the same path replaces
    // the reply.
    m_replies[std::string(path.utf8_str())] = reply;
}

void qmTestHttpServer::Serve(const wxString& path, const std::string& body)
{
    Reply reply;
    reply.body = body;
    Serve(path, reply);
}

void qmTestHttpServer::OpenGate()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_gateOpen = true;
    }
    m_gateChanged.notify_all();
}

std::vector<std::string> qmTestHttpServer::GetRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void qmTestHttpServer::Run()
{
    // Bounded: a minute without a connection ends the server even if the test forgot it.
    auto idleSince = std::chrono::steady_clock::now();
    while (!m_stop && std::chrono::steady_clock::now() - idleSince < std::chrono::seconds(60))
    {
        pollfd waiting = {m_listener, POLLIN, 0};
        // The short timeout lets the loop look at m_stop about every 50 ms.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Answer(connection);
        ::close(connection);
        idleSince = std::chrono::steady_clock::now();
    }
}

void qmTestHttpServer::Answer(int connection)
{
    std::string request;
    char buffer[1024];
    // Reads until the blank line that ends the headers, which may arrive in pieces: at most 64
    // reads of up to 1024 bytes, each waited for up to 5 seconds.
    for (int reads = 0; reads < 64 && request.find("\r\n\r\n") == std::string::npos; ++reads)
    {
        pollfd readable = {connection, POLLIN, 0};
        if (::poll(&readable, 1, 5000) <= 0)
            return;
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, size_t(got));
    }
    // "GET /path HTTP/1.x"
    const size_t pathStart = request.find(' ');
    const size_t pathEnd = pathStart == std::string::npos ? pathStart : request.find(' ', pathStart + 1);
    if (pathEnd == std::string::npos)
        return;
    // For "GET /a/b HTTP/1.0" the spaces are at 3 and 8, so this takes 4 characters from 4,
    // "/a/b", which becomes "a/b".
    std::string path = request.substr(pathStart + 1, pathEnd - pathStart - 1);
    if (!path.empty() && path[0] == '/')
        path.erase(0, 1);

    Reply reply;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(path);
        auto found = m_replies.find(path);
        if (found != m_replies.end())
            reply = found->second;
        else
            reply.status = 404;
    }
    std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " " + HttpServerStatusText(reply.status) + "\r\n";
    // Replaced before the header is built, so that Content-Length matches the body.
    if (reply.status != 200)
        reply.body = "not here";
    if (reply.sendLength)
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!HttpServerSendAll(connection, head.data(), head.size()))
        return;
    // Content-Length above still gives the full size, so a smaller closeAfter looks like a broken
    // download. The default npos becomes the body's size in each of these limits. With 10 bytes,
    // holdAt 4 and trickleAt 6, 4 bytes go at once, 2 after the gate opens and the last 4 singly.
    const size_t end = std::min(reply.closeAfter, reply.body.size());
    const size_t trickle = std::min(reply.trickleAt, end);
    const size_t held = std::min(reply.holdAt, end);
    const size_t first = std::min(held, trickle);
    if (!HttpServerSendAll(connection, reply.body.data(), first))
        return;
    if (held < end)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The gate stays open once opened, so later replies pass straight through. After 30
        // seconds the rest is sent anyway.
        m_gateChanged.wait_for(lock, std::chrono::seconds(30), [this] { return m_gateOpen; });
        if (m_stop)
            return;
    }
    if (!HttpServerSendAll(connection, reply.body.data() + first, std::max(first, trickle) - first))
        return;
    for (size_t at = trickle; at < end; ++at)
    {
        // The pace of a slow server; a server that is going stops at once.
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_gateChanged.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop.load(); }))
            return;
        // Sending without the lock keeps a slow client from blocking Serve and GetRequests.
        lock.unlock();
        if (!HttpServerSendAll(connection, reply.body.data() + at, 1))
            return;
    }
}

// Gives 0 when no port could be bound.
int qmUnusedLoopbackPort()
{
    int port = 0;
    const int fd = HttpServerBindLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}
