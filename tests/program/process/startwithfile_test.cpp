// A file given to the program from outside, as a file manager gives it on a double click: the built
// program started with the file as its one argument, or a second start handing it to the program that
// runs. Whatever the tools open beside it, the file's own tool is in front once it is open, and the main
// window's title names it. Questions are answered through QUILLMERE_TEST_ANSWERS, menu commands sent
// through QUILLMERE_TEST_COMMANDS ("title" writes the main window's title, "title:watch" writes it each
// time it changes); every wait polls with a bound.
#include "support/programhome.h"
#include "support/tempdir.h"
#include "smallproject.h"

#include <gtest/gtest.h>

#include <functional>
#include <wx/defs.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <csignal>
#include <string>

namespace
{
const int kStartWithFileShowHome = 3500;
const int kStartWithFileShowOutliner = 3501;
const int kStartWithFileShowScrapbook = 3502;
const int kStartWithFileShowJournal = 3503;
const int kStartWithFileShowNotebook = 3504;
const int kStartWithFileShowPinboard = 3510;
// A start and an end take a few seconds on a loaded machine; a run that takes this long has hung.
const int kStartWithFileBound = 120000;

class StartWithFileHome : public qmProgramHome
{
public:
    StartWithFileHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR)
    {
        wxFileName::Mkdir(Document(wxEmptyString), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    // The folder where the tools make their default documents, and the writer keeps the projects.
    wxString Document(const wxString& name) const { return Dir().File("Documents/Quillmere Documents/" + name); }
};

std::string StartWithFileTitle(const char* name)
{
    return std::string("Test title: Quillmere - [") + name + "]";
}
// What a hand-over showed: the running instance got ready, the second start ended, the handed file came to
// the front; and both runs' ends.
struct StartWithFileHandOverSeen
{
    bool ready = false;
    bool forward = false;
    qmProgramRun first;
    qmProgramRun second;
};

// A first start with the tool of the command in front; once it is ready, a second start hands it the file that
// handOver gives (made then), and the first is watched until its title names the file, then ended.
StartWithFileHandOverSeen StartWithFileHandOver(StartWithFileHome& home, int showTool,
                                                const std::function<wxString()>& handOver, const std::string& name)
{
    StartWithFileHandOverSeen seen;
    home.SetEnv("QUILLMERE_TEST_COMMANDS", "title:watch," + std::to_string(showTool) + ",title");
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "");
    const pid_t running = home.Start({});
    if (running <= 0)
        return seen;
    const wxString runningErr = home.ErrorOutput();
    const auto shown = [&runningErr](const std::string& text) {
        return qmReadFileBytes(runningErr).find(text) != std::string::npos;
    };
    seen.ready = qmPollFor(kStartWithFileBound, [&] { return shown("Test title: "); });
    const wxString file = handOver();
    home.SetOutputFiles("second-stdout.txt", "second-stderr.txt");
    seen.second = home.RunToTheEnd({file.ToStdString()}, kStartWithFileBound);
    seen.forward = qmPollFor(kStartWithFileBound, [&] { return shown("Test title now: Quillmere - [" + name + "]"); });
    kill(running, SIGKILL);
    home.SetOutputFiles("stdout.txt", "stderr.txt");
    seen.first = home.Finish(running);
    return seen;
}
} // namespace

// A first start without a file, left through File > Exit, makes the tools' default documents; every later
// start with a project as its one argument shows that project's outline, not the pinboard or the journal
// the start opened after it. A start with a notebook shows the notebook.
TEST(StartWithFile, TheFileOfTheCommandLineIsInFrontAtEveryStart)
{
    StartWithFileHome home;
    home.SetEnv("QUILLMERE_TEST_COMMANDS", "title," + std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no,no,no");
    const qmProgramRun first = home.RunToTheEnd({}, kStartWithFileBound);
    ASSERT_EQ(0, first.status) << first.err;
    for (const char* made : {"Journal.qmj", "Notebook.qmn", "Pinboard.qmp", "Scraps.qms"})
        ASSERT_TRUE(wxFileExists(home.Document(made))) << made;
    ASSERT_TRUE(qmWriteSmallProject(home.Document("Harbour.pvk"), {"Quay"}));
    ASSERT_TRUE(qmWriteSmallProject(home.Document("Lighthouse.pvk"), {"Lamp"}));

    const char* const files[] = {"Harbour.pvk", "Lighthouse.pvk", "Harbour.pvk", "Notebook.qmn"};
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        const qmProgramRun run = home.RunToTheEnd({home.Document(file).ToStdString()}, kStartWithFileBound);
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(StartWithFileTitle(file))) << run.err;
    }
}

// The program runs with one tool or another in front; a second start hands it a project and ends. The
// running program shows the project's outline, whichever tool was in front, and its title names it.
TEST(StartWithFile, ASecondStartBringsItsProjectForwardOverEveryTool)
{
    const struct
    {
        int showTool;
        const char* tool;
    } rows[] = {{kStartWithFileShowHome, "Home"},
                {kStartWithFileShowScrapbook, "Scrapbook"},
                {kStartWithFileShowJournal, "Journal"},
                {kStartWithFileShowNotebook, "Notebook"},
                {kStartWithFileShowPinboard, "Pinboard"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tool);
        StartWithFileHome home;
        const wxString project = home.Document("Harbour.pvk");
        ASSERT_TRUE(qmWriteSmallProject(project, {"Quay"}));
        const StartWithFileHandOverSeen seen =
            StartWithFileHandOver(home, row.showTool, [&] { return project; }, "Harbour.pvk");
        EXPECT_TRUE(seen.ready) << seen.first.err;
        EXPECT_EQ(0, seen.second.status) << seen.second.err;
        EXPECT_TRUE(seen.forward) << seen.first.err;
    }
}

// The pinboard's own road: a second start with a pinboard file while another tool is in front shows that
// board on the pinboard page, and the title names it.
TEST(StartWithFile, ASecondStartBringsItsPinboardForwardOverOtherTools)
{
    const struct
    {
        int showTool;
        const char* tool;
    } rows[] = {{kStartWithFileShowHome, "Home"},
                {kStartWithFileShowOutliner, "Outliner"},
                {kStartWithFileShowJournal, "Journal"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tool);
        StartWithFileHome home;
        // A board of the writer's other than the one the start opened.
        bool copied = false;
        const StartWithFileHandOverSeen seen = StartWithFileHandOver(home, row.showTool, [&] {
            const wxString board = home.Document("Corkboard.qmp");
            copied = wxCopyFile(home.Document("Pinboard.qmp"), board);
            return board;
        }, "Corkboard.qmp");
        EXPECT_TRUE(seen.ready) << seen.first.err;
        EXPECT_TRUE(copied);
        EXPECT_EQ(0, seen.second.status) << seen.second.err;
        EXPECT_TRUE(seen.forward) << seen.first.err;
    }
}
