// The built program started as a person starts it, each run in a fresh home of its own, and ended
// through its main window, or killed. Questions are answered through the program's test-only answers
// (QUILLMERE_TEST_ANSWERS), menu commands sent through QUILLMERE_TEST_COMMANDS; nothing sleeps: every
// wait polls with a bound.
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "support/programhome.h"
#include "support/tempdir.h"
#include "smallproject.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>

namespace
{
const int kProgramRunsShowOutliner = 3501;
const int kProgramRunsNewCard = 4650;
// A start and an end take a few seconds on a loaded machine; a run that takes this long has hung.
const int kProgramRunsBound = 120000;

class ProgramRunsHome : public qmProgramHome
{
public:
    ProgramRunsHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR) {}
};

std::string ProgramRunsCommands(std::initializer_list<int> ids)
{
    std::string list;
    for (int id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

// A project with one track and one card on its one level, saved in the home's documents folder.
wxString ProgramRunsWriteProject(const qmTempDir& home)
{
    wxFileName::Mkdir(home.File("Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = home.File("Documents/Story.pvk");
    EXPECT_TRUE(qmWriteSmallProject(path));
    return path;
}

// Runs the program to its end; a run that does not end within the bound is killed and fails.
qmProgramRun ProgramRunsToTheEnd(const qmProgramHome& home, const std::vector<std::string>& args)
{
    return home.RunToTheEnd(args, kProgramRunsBound);
}
} // namespace

// File > Exit right after the start, and File > Exit with a changed project answered "No" to saving:
// each ends normally, never by a signal (the crash handler's abort included), ten times over.
TEST(ProgramRuns, TenExitsThroughTheMainWindowEndWithoutASignal)
{
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        ProgramRunsHome home;
        std::vector<std::string> args;
        if (i % 2 == 0)
        {
            home.SetEnv("QUILLMERE_TEST_COMMANDS", ProgramRunsCommands({wxID_EXIT}));
            home.SetEnv("QUILLMERE_TEST_ANSWERS", "no");
        }
        else
        {
            args.push_back(ProgramRunsWriteProject(home.Dir()).ToStdString());
            home.SetEnv("QUILLMERE_TEST_COMMANDS",
                        ProgramRunsCommands({kProgramRunsShowOutliner, kProgramRunsNewCard, wxID_EXIT}));
            home.SetEnv("QUILLMERE_TEST_ANSWERS", "no");
        }
        const qmProgramRun run = ProgramRunsToTheEnd(home, args);
        EXPECT_EQ(0, run.signal) << run.err;
        EXPECT_EQ(0, run.status) << run.err;
        if (i % 2 == 1)
            EXPECT_NE(std::string::npos, run.err.find("Test answer no to")) << "no question about the changes\n"
                                                                              << run.err;
    }
}

// An autosave, then the program killed: the next start offers the autosaved copy, opens it in place of
// the project when the writer says yes, and the record is gone once the recovery succeeded.
TEST(ProgramRuns, AfterAKillTheNextStartOffersTheAutosavedCopy)
{
    ProgramRunsHome home;
    const wxString project = ProgramRunsWriteProject(home.Dir());
    home.Dir().Write("config/quillmere/settings.cnf", "[Misc]\nAutoSave=1\nAutoSaveDuration=0\n");
    wxFileName copyName(project);
    copyName.SetName(copyName.GetName() + "-autosave");
    const wxString copy = copyName.GetFullPath();

    home.SetEnv("QUILLMERE_TEST_COMMANDS", ProgramRunsCommands({kProgramRunsShowOutliner, kProgramRunsNewCard}));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "cancel");
    const pid_t first = home.Start({project.ToStdString()});
    ASSERT_GT(first, 0);
    // The record must be on disk the moment the copy is: nothing else is written before the kill.
    const bool autosaved = qmPollFor(kProgramRunsBound, [&] {
        return wxFileExists(copy) &&
               qmReadFileBytes(home.Config()).find("AutoSaveFilePlotweave=" + copy.ToStdString()) != std::string::npos;
    });
    // The program starts itself a second time (for its heap); it keeps its name in the process list.
    std::string name = qmReadFileBytes(wxString::Format("/proc/%d/comm", int(first)));
    EXPECT_EQ("quillmere\n", name);
    kill(first, SIGKILL);
    const qmProgramRun killed = home.Finish(first);
    ASSERT_TRUE(autosaved) << "no autosave with its record on disk\n" << killed.err;
    EXPECT_EQ(SIGKILL, killed.signal);

    // Yes to the recovery, OK to the notice about the abnormal end, No to saving at File > Exit.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", ProgramRunsCommands({wxID_EXIT}));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "yes,ok,no");
    const qmProgramRun second = ProgramRunsToTheEnd(home, {});
    EXPECT_EQ(0, second.signal) << second.err;
    EXPECT_EQ(0, second.status) << second.err;
    const size_t offer = second.err.find("Test answer yes to \"Quillmere File Recovery\"");
    ASSERT_NE(std::string::npos, offer) << second.err;
    EXPECT_NE(std::string::npos, second.err.find(copy.ToStdString(), offer)) << second.err;
    EXPECT_NE(std::string::npos, second.err.find("will be loaded again")) << second.err;
    // The recovered project was open and changed: leaving asked about saving it.
    EXPECT_NE(std::string::npos, second.err.find("Test answer no to")) << second.err;
    const std::string settings = qmReadFileBytes(home.Config());
    EXPECT_EQ(std::string::npos, settings.find("AutoSaveFilePlotweave=" + copy.ToStdString())) << settings;
    // The writer's choice to load the last documents survives the abnormal end.
    EXPECT_EQ(std::string::npos, settings.find("LoadLastDocument=0")) << settings;
}

// File > Exit with a changed project asks about saving it: Cancel keeps the program running with the
// change (the next Exit asks again), Yes saves the new card and ends.
TEST(ProgramRuns, ExitWithAChangedProjectEndsOnlyOnceTheSaveQuestionIsAnswered)
{
    const struct
    {
        const char* answers;
        int exits;
        int questions;
        int newCards; // in the file afterwards
    } cases[] = {{"cancel,no", 2, 2, 0}, {"yes", 1, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answers);
        ProgramRunsHome home;
        const wxString project = ProgramRunsWriteProject(home.Dir());
        const int cardsBefore = qmSmallProjectCards(project);
        ASSERT_GE(cardsBefore, 0);
        std::string commands = ProgramRunsCommands({kProgramRunsShowOutliner, kProgramRunsNewCard});
        for (int i = 0; i < c.exits; ++i)
            commands += "," + std::to_string(wxID_EXIT);
        home.SetEnv("QUILLMERE_TEST_COMMANDS", commands);
        home.SetEnv("QUILLMERE_TEST_ANSWERS", c.answers);
        const qmProgramRun run = ProgramRunsToTheEnd(home, {project.ToStdString()});
        EXPECT_EQ(0, run.signal) << run.err;
        EXPECT_EQ(0, run.status) << run.err;
        int questions = 0;
        for (size_t at = run.err.find("Do you want to save changes to Story.pvk?"); at != std::string::npos;
             at = run.err.find("Do you want to save changes to Story.pvk?", at + 1))
            ++questions;
        EXPECT_EQ(c.questions, questions) << run.err;
        EXPECT_EQ(cardsBefore + c.newCards, qmSmallProjectCards(project));
    }
}

// A settings file that cannot be read is put aside, and the writer, whose preferences are back at their
// defaults, is told where it was kept, on screen and not only in the log.
TEST(ProgramRuns, ADamagedSettingsFileIsNamedOnScreenAndKept)
{
    ProgramRunsHome home;
    // A group that comes back after one of its own subgroups, as a hand edit leaves it.
    const std::string damaged = "[Files]\nLastFile=x\n[Files/Journal]\nFileCount=0\n[Files]\nAutoSaveFilePlotweave=y\n";
    const wxString settings = home.Dir().Write("config/quillmere/settings.cnf", damaged);
    home.SetEnv("QUILLMERE_TEST_COMMANDS", ProgramRunsCommands({wxID_EXIT}));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok,no,no,no,no");
    const qmProgramRun run = ProgramRunsToTheEnd(home, {});
    EXPECT_EQ(0, run.status) << run.err;
    const size_t told = run.err.find("Test answer ok to");
    ASSERT_NE(std::string::npos, told) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("The damaged settings were kept as", told)) << run.err;
    EXPECT_EQ(damaged, qmReadFileBytes(settings + ".damaged"));
}

// The notice after an abnormal end names the projects open when the program ended: a project open at a
// kill is named at the next start; a start that did not open it again, killed in its turn, leaves the
// notice after it without that project.
TEST(ProgramRuns, TheNoticeAfterAKillNamesOnlyTheProjectsOpenAtTheKill)
{
    ProgramRunsHome home;
    const wxString project = ProgramRunsWriteProject(home.Dir());
    const std::string named = "Story.pvk (File > Recent Plotweave)";
    const auto recordHolds = [&home](const std::string& text) {
        return qmReadFileBytes(home.Config()).find(text) != std::string::npos;
    };
    const auto killWhen = [&home](pid_t pid, const std::function<bool()>& ready) {
        const bool reached = qmPollFor(kProgramRunsBound, ready);
        kill(pid, SIGKILL);
        const qmProgramRun killed = home.Finish(pid);
        EXPECT_TRUE(reached) << qmReadFileBytes(home.Config()) << "\n" << killed.err;
        return killed;
    };

    // The project opened from the command line is in the record once it is open.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", ProgramRunsCommands({kProgramRunsShowOutliner}));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok,ok,ok");
    killWhen(home.Start({project.ToStdString()}),
             [&] { return recordHolds("[Files/OpenPlotweave]\nFileCount=1\n0=" + project.ToStdString()); });

    // The next start names it and does not open it; its own record starts empty.
    const pid_t second = home.Start({});
    ASSERT_GT(second, 0);
    const qmProgramRun secondRun = killWhen(second, [&] {
        return recordHolds("[Files/OpenPlotweave]\nFileCount=0\n") &&
               qmReadFileBytes(home.Dir().File("stderr.txt")).find(named) != std::string::npos;
    });

    // The start after that names it no more.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", ProgramRunsCommands({wxID_EXIT}));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok,ok,no,no,no");
    const qmProgramRun third = ProgramRunsToTheEnd(home, {});
    EXPECT_EQ(0, third.status) << third.err;
    EXPECT_EQ(std::string::npos, third.err.find(named)) << third.err;
}
