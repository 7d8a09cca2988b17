#include "platform/launcher.h"

#include <gtest/gtest.h>

TEST(DesktopLauncher, RecordingStandInReplacesAndRestoresTheLauncher)
{
    qmDesktopLauncher* before = &qmGetDesktopLauncher();
    {
        qmRecordingDesktopLauncher rec;
        EXPECT_EQ(&qmGetDesktopLauncher(), &rec);
        EXPECT_TRUE(qmGetDesktopLauncher().OpenDocument("/tmp/a b.txt"));
        EXPECT_TRUE(qmGetDesktopLauncher().OpenUrl("https://example.org/"));
        wxArrayString argv;
        argv.Add("/usr/bin/prog");
        argv.Add("--flag");
        EXPECT_NE(qmGetDesktopLauncher().RunProgram(argv), 0);
        rec.SetSucceeds(false);
        EXPECT_FALSE(qmGetDesktopLauncher().OpenDocument("/x"));
        EXPECT_EQ(qmGetDesktopLauncher().RunProgram(argv), 0);

        ASSERT_EQ(rec.GetRequests().size(), 5u);
        EXPECT_EQ(rec.GetRequests()[0].kind, qmRecordingDesktopLauncher::Kind::Document);
        EXPECT_EQ(rec.GetRequests()[0].args[0], "/tmp/a b.txt");
        EXPECT_EQ(rec.GetRequests()[1].kind, qmRecordingDesktopLauncher::Kind::Url);
        EXPECT_EQ(rec.GetRequests()[2].kind, qmRecordingDesktopLauncher::Kind::Program);
        EXPECT_EQ(rec.GetRequests()[2].args, argv);
    }
    EXPECT_EQ(&qmGetDesktopLauncher(), before);
}

TEST(DesktopLauncher, RealLauncherRefusesEmptyRequests)
{
    // Nothing is started for these, so the real launcher can be asked directly.
    qmDesktopLauncher launcher;
    EXPECT_FALSE(launcher.OpenDocument(wxString()));
    EXPECT_FALSE(launcher.OpenUrl(wxString()));
    EXPECT_EQ(launcher.RunProgram(wxArrayString()), 0);
}

#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <wx/evtloop.h>

namespace {
// The real launcher, which also notes when the opener it started has ended and its answer was read.
class LauncherNotingOpenerEnd : public qmDesktopLauncher
{
public:
    long RunProgramThen(const wxArrayString& argv, const std::function<void(int status)>& ended) override
    {
        return qmDesktopLauncher::RunProgramThen(argv, [this, ended](int status) {
            ended(status);
            m_openerEnded = true;
        });
    }
    // Dispatches events until the opener's end has been handled; each round waits for an event (the
    // child's end is one), never for a fixed time.
    void DispatchUntilOpenerEnded()
    {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        for (int round = 0; round < 100 && !m_openerEnded; ++round)
            loop.DispatchTimeout(1000);
    }
    bool m_openerEnded = false;
};
} // namespace

TEST(DesktopLauncher, AnOpenerThatFindsNoProgramIsReportedWithTheNameGivenAndOthersAreNot)
{
    struct Case
    {
        int status;
        bool isAddress;
        bool reported;
        const char* words;
    } cases[] = {
        {3, false, true, "no program on this computer opens"},
        {2, false, true, "it does not exist"},
        {4, true, true, "no web browser on this computer opens"},
        {0, false, false, ""},
        {1, false, false, ""}, // the opened program's own status, not the opener's verdict
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        // A stand-in for the desktop's opener, first on PATH, answering as xdg-open does.
        qmTempDir bin;
        const wxString opener = bin.Write("xdg-open", "#!/bin/sh\nexit " + std::to_string(c.status) + "\n");
        ASSERT_EQ(0, wxExecute(wxString::Format("chmod +x \"%s\"", opener), wxEXEC_SYNC));
        wxString path;
        wxGetEnv("PATH", &path);
        qmScopedEnv onPath("PATH", bin.Path() + ":" + path);

        bool reported = false;
        wxString message;
        qmSetDesktopOpenFailureReporter([&](const wxString& m) {
            reported = true;
            message = m;
        });
        LauncherNotingOpenerEnd launcher;
        const wxString name = c.isAddress ? "https://example.org/a&b" : "-notes & plans.txt";
        EXPECT_TRUE(c.isAddress ? launcher.OpenUrl(name) : launcher.OpenDocument(name));
        launcher.DispatchUntilOpenerEnded();
        EXPECT_TRUE(launcher.m_openerEnded);
        EXPECT_EQ(reported, c.reported);
        if (c.reported)
        {
            EXPECT_NE(message.Find(c.words), wxNOT_FOUND) << message;
            EXPECT_NE(message.Find(name), wxNOT_FOUND) << message;
        }
        qmSetDesktopOpenFailureReporter({});
    }
}

// A program that is not on this computer is not passed off as started: the fork would succeed all the same,
// and only the child's log would say the start failed. The writer is told, with the program's name; a
// program that is there, by path or along PATH, starts.
TEST(DesktopLauncher, AProgramThatIsNotThereIsReportedInsteadOfLookingStarted)
{
    qmTempDir bin;
    const wxString tool = bin.Write("harbour-viewer", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(0, wxExecute(wxString::Format("chmod +x \"%s\"", tool), wxEXEC_SYNC));
    const wxString notExecutable = bin.Write("plain-notes", "words\n");
    wxString path;
    wxGetEnv("PATH", &path);
    qmScopedEnv onPath("PATH", bin.Path() + ":" + path);
    const struct
    {
        const char* program;
        bool starts;
    } cases[] = {
        {"/usr/bin/quillmere-no-such-viewer", false},
        {"quillmere-no-such-viewer", false},
        {"plain-notes", false},
        {"harbour-viewer", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.program);
        wxString message;
        qmSetDesktopOpenFailureReporter([&](const wxString& m) { message = m; });
        LauncherNotingOpenerEnd launcher;
        wxArrayString argv;
        argv.Add(c.program);
        argv.Add("https://example.org/");
        const long pid = launcher.RunProgramThen(argv, [](int) {});
        EXPECT_EQ(c.starts, pid != 0);
        if (c.starts)
        {
            EXPECT_TRUE(message.empty()) << message;
            launcher.DispatchUntilOpenerEnded();
        }
        else
        {
            EXPECT_NE(wxNOT_FOUND, message.Find(c.program)) << message;
            EXPECT_EQ(0, launcher.RunProgram(argv));
        }
        qmSetDesktopOpenFailureReporter({});
    }
}
