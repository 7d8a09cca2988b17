#pragma once
#include <wx/string.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server for tests, on 127.0.0.1 only and a free port, serving canned replies to GET
// requests, so that download code is tested without any outside address. Each connection gets one
// reply and is closed. Every wait is bounded, and the server stops when the object goes (or by itself
// after a minute without requests).
class qmTestHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;
        bool sendLength = true;          // a Content-Length header with the body's size
        size_t closeAfter = std::string::npos; // close the connection after this many body bytes
        size_t holdAt = std::string::npos;     // send this many body bytes, then wait for OpenGate
        size_t trickleAt = std::string::npos;  // from this many body bytes on, one byte every 100 ms
    };

    qmTestHttpServer();
    ~qmTestHttpServer();
    qmTestHttpServer(const qmTestHttpServer&) = delete;
    qmTestHttpServer& operator=(const qmTestHttpServer&) = delete;

    bool IsOk() const { return m_listener >= 0; }
    int GetPort() const { return m_port; }
    // "http://127.0.0.1:<port>" and that base followed by "/" and the path.
    wxString GetBase() const;
    wxString GetUrl(const wxString& path) const;

    // Serves the reply at "/" + path (a path without a reply gets 404).
    void Serve(const wxString& path, const Reply& reply);
    void Serve(const wxString& path, const std::string& body);
    // Lets held replies send the rest of their bodies.
    void OpenGate();
    // The paths asked for so far (without the leading "/"), in order.
    std::vector<std::string> GetRequests() const;

private:
    void Run();
    void Answer(int connection);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = false;
    std::map<std::string, Reply> m_replies;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// A loopback port where nothing listens (bound for a moment, then closed).
int qmUnusedLoopbackPort();
