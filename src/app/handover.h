// One running instance per user: a second start hands its file (or nothing) to the running instance
// and ends; the running instance raises the file's outline window, opens the file, or only raises its
// main window.
//
// The conversation runs over the toolkit's IPC classes on a Unix-domain socket in the user's private
// runtime folder (platform/instancesocket.h): the service "Plotweave" names the socket, the topic is
// "Plotweave", and the file's full path is sent as the text of one execute request.
//
// The running instance refuses a conversation while any dialog is shown modally, and an execute
// request before its main window is the application's top window; the second instance then tells the
// writer the running instance is busy (qmHandOverBusyMessage).
#pragma once

#include <wx/ipc.h>

extern const wxChar* const qmHAND_OVER_SERVICE; // "Plotweave"
extern const wxChar* const qmHAND_OVER_TOPIC;   // "Plotweave"

class qmConnection : public wxConnection
{
public:
    bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override;
    const void* OnRequest(const wxString& topic, const wxString& item, size_t* size, wxIPCFormat format) override;
    bool OnPoke(const wxString& topic, const wxString& item, const void* data, size_t size,
                wxIPCFormat format) override;
    bool OnStartAdvise(const wxString& topic, const wxString& item) override;
    bool OnStopAdvise(const wxString& topic, const wxString& item) override;
    bool OnAdvise(const wxString& topic, const wxString& item, const void* data, size_t size,
                  wxIPCFormat format) override;
};

class qmServer : public wxServer
{
public:
    qmServer();
    ~qmServer() override;

    // A new conversation for the topic "plotweave" (any letter case) while no dialog is modal; else none.
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
};

class qmClient : public wxClient
{
public:
    wxConnectionBase* OnMakeConnection() override;
};

// What the running instance does with a handed-over path: false unless the top window is the main
// window; an empty path raises the main window; the first open outline document whose file name equals
// the path exactly (with case) has its window raised; otherwise the document manager opens the path
// silently. A file of another tool (journal, notebook, pinboard, scrapbook) opens in that tool and the
// main window is raised. True once the main window was there.
bool qmReceiveHandedOverPath(const wxString& path);

// The second start: sends the path to the instance listening on the socket and disconnects. False
// when no conversation could be made (no instance listening, or it refused the conversation); the
// running instance's answer to the request itself does not travel back.
bool qmHandOverToRunningInstance(const wxString& socketPath, const wxString& path);
// "Sorry, the existing instance of Quillmere may be too busy to respond. ..."
wxString qmHandOverBusyMessage();
