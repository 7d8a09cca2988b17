// The built program started as a child process, with its program folder and every per-user
// folder inside a temporary folder.
#include "toolhost/accessors.h"
#include "app/handover.h"
#include "app/startup.h"
#include "platform/instancesocket.h"
#include "support/programhome.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/snglinst.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
using ProgramRun = qmProgramRun;

// A private home for one run of the built program.
class ProgramHome : public qmProgramHome
{
public:
    ProgramHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR) {}
};

// Records the paths a handed-over start asks the running instance to open.
class ProgramTestDocManager : public wxDocManager
{
public:
    ProgramTestDocManager() : wxDocManager(0, false) {}
    wxDocument* CreateDocument(const wxString& path, long) override
    {
        m_created.Add(path);
        return nullptr;
    }
    wxArrayString m_created;
};

// Whether any file of that name lies below the folder.
bool ProgramAnyFileNamed(const wxString& folder, const wxString& name)
{
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, name);
    return !found.empty();
}
}

TEST(Program, UsageVersionAndErrorsEndWithoutAStoreOrWindow)
{
    const struct
    {
        std::vector<std::string> args;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"-h"}, 0, "local-settings", ""},
        {{"--help"}, 0, "input file", ""},
        {{"-v"}, 0, "built", ""},
        {{"--version"}, 0, "2.43", ""},
        {{"--no-such-switch"}, 1, "", "local-settings"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args[0]);
        ProgramHome home;
        const ProgramRun run = home.Run(c.args);
        EXPECT_EQ(c.status, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.out.find(c.out)) << run.out;
        EXPECT_NE(std::string::npos, run.err.find(c.err)) << run.err;
        EXPECT_FALSE(ProgramAnyFileNamed(home.Dir().Path(), "settings.cnf"));
        EXPECT_FALSE(ProgramAnyFileNamed(home.Dir().Path(), "commands.dat"));
    }
    ProgramHome home;
    // The log may belong to an instance that is running: the version's start adds to it.
    home.Dir().Write("state/quillmere/quillmere.log", "A running instance's line\n");
    const ProgramRun version = home.Run({"-v"});
    const std::string date = qmPROGRAM_BUILD_DATE.ToStdString();
    EXPECT_NE(std::string::npos, version.out.find("built " + date)) << version.out;
    const std::string log = qmReadFileBytes(home.Log());
    EXPECT_EQ(0u, log.find("A running instance's line\n")) << log;
    EXPECT_NE(std::string::npos, log.find(date)) << log;
}

TEST(Program, StartsShowsItsMainWindowAndEndsCleanly)
{
    ProgramHome home;
    home.Dir().Write("state/quillmere/quillmere.log", "An ended run's line\n");
    const ProgramRun run = home.Run({}, true);
    EXPECT_EQ(0, run.status) << run.err;
    // The instance that runs owns the log: what the ended run left is gone.
    const std::string log = qmReadFileBytes(home.Log());
    EXPECT_NE(std::string::npos, log.find("Main window 4501 shown")) << log;
    EXPECT_EQ(std::string::npos, log.find("An ended run's line")) << log;

    const std::string settings = qmReadFileBytes(home.Config());
    EXPECT_NE(std::string::npos, settings.find("LanguageName=English (U.K.)")) << settings;
    EXPECT_NE(std::string::npos, settings.find("PreviousLanguage=")) << settings;
    EXPECT_NE(std::string::npos, settings.find("WrapFind=1")) << settings;
    // The settings were loaded at the start and saved at a normal end: the run is marked as ended.
    EXPECT_NE(std::string::npos, settings.find("RunningProgram=0")) << settings;
    EXPECT_NE(std::string::npos, settings.find("[Highlighting/Scene")) << settings;
    EXPECT_TRUE(wxDirExists(home.Dir().File("Quillmere Documents")) ||
                wxDirExists(home.Dir().File("Documents/Quillmere Documents")));

    // The script keywords and the standard structure definitions are written on a first start.
    EXPECT_TRUE(wxFileExists(home.Dir().File("data/quillmere/Keywords.txt")));
    EXPECT_TRUE(wxFileExists(home.Dir().File("data/quillmere/StandardLevelDefinitions.levels")));
    // The editor commands are written at the end of the run, and the address book that had no file.
    EXPECT_TRUE(wxFileExists(home.Dir().File("data/quillmere/commands.dat")));
    EXPECT_TRUE(wxFileExists(home.Dir().File("data/quillmere/Addresses.dat")));
    // The running instance's socket goes with it.
    EXPECT_FALSE(wxFileExists(home.Dir().File("quillmere/Plotweave")));
}

TEST(Program, LocalSettingsLiveInTheProgramFolder)
{
    ProgramHome home;
    const ProgramRun run = home.Run({"-l"}, true);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(wxFileExists(home.Program() + "/settings.cnf"));
    EXPECT_FALSE(wxFileExists(home.Config()));
}

TEST(Program, ASecondStartHandsItsFileToTheRunningInstanceAndEnds)
{
    // This test process is the running instance: it holds the checker and serves the socket.
    ProgramHome home;
    qmScopedEnv runtime("XDG_RUNTIME_DIR", home.Dir().Path());
    wxSingleInstanceChecker running;
    ASSERT_TRUE(running.Create(wxString("Quillmere 2-") + wxGetUserId(), home.Dir().Path()));
    qmServer server;
    ASSERT_TRUE(server.Create(qmInstanceSocketPath(qmHAND_OVER_SERVICE, home.Dir().File("cache/quillmere"))));
    ProgramTestDocManager documents;
    wxFrame* main = new wxFrame(nullptr, wxID_ANY, "running");
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(main);
    qmRegisterMainFrame(reinterpret_cast<qmMainFrame*>(main), main);

    home.Dir().Write("state/quillmere/quillmere.log", "The running instance's line\n");

    wxEventLoop loop;
    int status = -1;
    {
        wxEventLoopActivator active(&loop);
        const pid_t pid = home.Start({ "story.pvk" });
        ASSERT_GT(pid, 0);
        // The conversation needs this process's events; each round waits for them at most 100 ms.
        int waitStatus = 0;
        for (int round = 0; round < 600; ++round)
        {
            if (waitpid(pid, &waitStatus, WNOHANG) == pid)
            {
                status = qmProgramHome::Status(waitStatus);
                break;
            }
            loop.DispatchTimeout(100);
        }
        for (int i = 0; i < 20 && loop.Pending(); ++i)
            loop.Dispatch();
    }
    qmUnregisterMainFrame(reinterpret_cast<qmMainFrame*>(main));
    wxTheApp->SetTopWindow(previousTop);
    main->Destroy();
    wxTheApp->ProcessIdle();

    EXPECT_EQ(0, status);
    ASSERT_EQ(1u, documents.m_created.size());
    EXPECT_EQ(wxGetCwd() + "/story.pvk", documents.m_created[0]);
    // The second start ended before it had a store, a window or anything to save.
    EXPECT_FALSE(ProgramAnyFileNamed(home.Dir().Path(), "settings.cnf"));
    EXPECT_FALSE(ProgramAnyFileNamed(home.Dir().Path(), "commands.dat"));
    // The running instance's log is kept whole.
    EXPECT_EQ(0u, qmReadFileBytes(home.Log()).find("The running instance's line\n"));
}
