/*
 * Tests how a second start passes its file to a running instance over a local socket, with both
 * ends in one process. The fixture derives the socket path from a temporary folder, serves it and
 * registers a plain frame as the main window. A client call then sends a path, and the receiving
 * side asks the document manager to create a document, which the recording manager notes without
 * opening anything. An event loop must be active while a conversation runs, and events must be
 * settled before results are read.
 */
#include "toolhost/accessors.h"
#include "app/handover.h"
#include "outline/model/document.h"
#include "platform/instancesocket.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <sys/stat.h>

namespace
{
// Records the paths the running instance asks its document manager to open.
class HandOverTestDocManager : public wxDocManager
{
public:
    // The base constructor makes this the current wxDocManager, so receiving code can reach it
    // without being handed a pointer.
    HandOverTestDocManager() : wxDocManager(0, false) {}
    wxDocument* CreateDocument(const wxString& path, long flags) override
    {
        m_created.Add(path);
        m_flags = flags;
        return nullptr;
    }
    wxArrayString m_created;
    long m_flags = 0;
};

// The running instance's side in this process: a server on a private socket, a main window as top
// window, and an event loop the conversation's waits can dispatch the server's events in.
class HandOverFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable must be redirected before the socket path is computed, because the path is
        // derived from it.
        m_runtime.reset(new qmScopedEnv("XDG_RUNTIME_DIR", m_dir.Path()));
        m_socket = qmInstanceSocketPath(qmHAND_OVER_SERVICE, m_dir.File("cache"));
        ASSERT_FALSE(m_socket.empty());
        ASSERT_TRUE(m_server.Create(m_socket));
        m_main = new wxFrame(nullptr, wxID_ANY, "main");
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(m_main);
        // A plain wxFrame stands in here, so the first argument must not be used as a real
        // qmMainFrame. TearDown unregisters with the same pointer.
        qmRegisterMainFrame(reinterpret_cast<qmMainFrame*>(m_main), m_main);
        m_activator.reset(new wxEventLoopActivator(&m_loop));
    }
    void TearDown() override
    {
        // The earlier event loop becomes active again first. The registration and the top window
        // are then undone before Destroy, so that neither still refers to the dying frame.
        m_activator.reset();
        qmUnregisterMainFrame(reinterpret_cast<qmMainFrame*>(m_main));
        wxTheApp->SetTopWindow(m_previousTop);
        m_main->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    // Lets the server take what the client sent.
    void Settle()
    {
        // The limit of 20 events keeps a source that goes on posting from hanging the test.
        for (int i = 0; i < 20 && m_loop.Pending(); ++i)
            m_loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
    }

    // Declared first and so destroyed last: the folder outlives the server whose socket lies in
    // it.
    qmTempDir m_dir;
    std::unique_ptr<qmScopedEnv> m_runtime;
    wxString m_socket;
    qmServer m_server;
    wxFrame* m_main = nullptr;
    wxWindow* m_previousTop = nullptr;
    wxEventLoop m_loop;
    std::unique_ptr<wxEventLoopActivator> m_activator;
};
}

TEST(InstanceSocketTest, TheFolderIsPrivateToTheUser)
{
    qmTempDir dir;
    {
        qmScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path());
        // Asking for the path also creates its folder, which the stat below relies on. The cache
        // folder is passed but not used while the runtime folder is set.
        EXPECT_EQ(dir.File("quillmere/Plotweave"), qmInstanceSocketPath("Plotweave", dir.File("cache")));
        struct stat info;
        ASSERT_EQ(0, stat(dir.File("quillmere").fn_str(), &info));
        EXPECT_EQ(0700u, info.st_mode & 0777);
        // A folder opened to others is narrowed again.
        chmod(dir.File("quillmere").fn_str(), 0777);
        qmInstanceSocketFolder(wxString());
        ASSERT_EQ(0, stat(dir.File("quillmere").fn_str(), &info));
        EXPECT_EQ(0700u, info.st_mode & 0777);
    }
    // Without the runtime folder the cache folder takes over, with no "quillmere" level added. If
    // that is empty too, the result is an empty path.
    qmScopedEnv noRuntime("XDG_RUNTIME_DIR");
    EXPECT_EQ(dir.File("cache/Plotweave"), qmInstanceSocketPath("Plotweave", dir.File("cache")));
    EXPECT_EQ("", qmInstanceSocketPath("Plotweave", ""));
}

TEST_F(HandOverFixture, PathsOpenOnceAndAnEmptyPathOnlyRaises)
{
    HandOverTestDocManager manager;
    qmPlotweaveDocument* open = new qmPlotweaveDocument;
    open->SetFilename("/books/Story.pvk");
    manager.AddDocument(open);

    // Each handover is settled before the next one, so the recorded order is the order of sending.
    EXPECT_TRUE(qmHandOverToRunningInstance(m_socket, "/books/other.pvk"));
    Settle();
    EXPECT_TRUE(qmHandOverToRunningInstance(m_socket, "/books/Story.pvk"));
    Settle();
    EXPECT_TRUE(qmHandOverToRunningInstance(m_socket, "/books/story.pvk"));
    Settle();
    EXPECT_TRUE(qmHandOverToRunningInstance(m_socket, ""));
    Settle();
    // The open document is only raised; a path differing in case is another file.
    ASSERT_EQ(2u, manager.m_created.size());
    EXPECT_EQ("/books/other.pvk", manager.m_created[0]);
    EXPECT_EQ("/books/story.pvk", manager.m_created[1]);
    EXPECT_EQ(wxDOC_SILENT, manager.m_flags);
    // Taken out of the manager before deletion, so that its list does not hold a dead pointer.
    manager.RemoveDocument(open);
    delete open;
}

TEST_F(HandOverFixture, NothingIsTakenBeforeTheMainWindowOrWhileADialogIsModal)
{
    HandOverTestDocManager manager;
    wxFrame* splash = new wxFrame(nullptr, wxID_ANY, "not the main window");
    wxTheApp->SetTopWindow(splash);
    // A refused path is not queued for later: the count of 1 below comes from the second call
    // alone.
    EXPECT_FALSE(qmReceiveHandedOverPath("/books/a.pvk"));
    wxTheApp->SetTopWindow(m_main);
    splash->Destroy();
    EXPECT_TRUE(qmReceiveHandedOverPath("/books/a.pvk"));
    EXPECT_EQ(1u, manager.m_created.size());

    // A wrong topic and a modal dialog both refuse the conversation.
    qmClient client;
    std::unique_ptr<wxConnectionBase> wrong(client.MakeConnection("localhost", m_socket, "Journal"));
    EXPECT_EQ(nullptr, wrong.get());
    // The topic is compared without regard to case, unlike the file paths.
    std::unique_ptr<wxConnectionBase> anyCase(client.MakeConnection("localhost", m_socket, "PLOTWEAVE"));
    EXPECT_NE(nullptr, anyCase.get());
    if (anyCase)
        anyCase->Disconnect();

    // A real modal dialog (the answerer would stand in before it becomes modal) that ends itself.
    bool handedOver = true;
    wxDialog dialog(m_main, wxID_ANY, "modal");
    // The queued call runs once the dialog's own loop is dispatching, so the handover happens
    // while the dialog is modal. EndModal is what lets ShowModal return.
    dialog.CallAfter([&] {
        handedOver = qmHandOverToRunningInstance(m_socket, "/books/b.pvk");
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_FALSE(handedOver);
    EXPECT_EQ(1u, manager.m_created.size());
}

TEST(HandOverTest, WithoutARunningInstanceNothingIsHandedOver)
{
    qmTempDir dir;
    // Nothing serves a socket at this path, so the attempt reports false, as an empty socket path
    // does.
    EXPECT_FALSE(qmHandOverToRunningInstance(dir.File("Plotweave"), "/books/a.pvk"));
    EXPECT_FALSE(qmHandOverToRunningInstance("", "/books/a.pvk"));
    EXPECT_EQ("Sorry, the existing instance of Quillmere may be too busy to respond.\nPlease close any open "
              "Quillmere dialogs and retry.",
              qmHandOverBusyMessage());
}
