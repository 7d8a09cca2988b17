// A second start while the running program is busy in a modal dialog (its save question at File > Exit):
// the second start says so and ends by itself, and the running program, ended afterwards, leaves no process
// behind (no window, loop or conversation of the refused start keeps it alive).
#include "support/programhome.h"
#include "support/tempdir.h"
#include "smallproject.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/filename.h>

#include <csignal>
#include <string>

namespace
{
const int kBusyInstanceShowOutliner = 3501;
const int kBusyInstanceNewCard = 4650;
// A start and an end take a few seconds on a loaded machine; a run that takes this long has hung.
const int kBusyInstanceBound = 120000;
const char* const kBusyInstanceMessage = "the existing instance of Quillmere may be too busy to respond";

class BusyInstanceHome : public qmProgramHome
{
public:
    BusyInstanceHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR) {}
};
} // namespace

TEST(BusyInstance, ASecondStartDuringTheSaveQuestionIsRefusedAndTheFirstStillEnds)
{
    BusyInstanceHome home;
    wxFileName::Mkdir(home.Dir().File("Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString project = home.Dir().File("Documents/Story.pvk");
    ASSERT_TRUE(qmWriteSmallProject(project));

    // The first start changes the project and chooses File > Exit; its question whether to save stays on
    // screen, modal, as it waits for the writer.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(kBusyInstanceShowOutliner) + "," +
                                               std::to_string(kBusyInstanceNewCard) + "," + std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "show");
    const pid_t first = home.Start({project.ToStdString()});
    ASSERT_GT(first, 0);
    const bool asking = qmPollFor(kBusyInstanceBound, [&] {
        return qmReadFileBytes(home.Dir().File("stderr.txt")).find("Test answer show to") != std::string::npos;
    });
    if (!asking)
    {
        kill(first, SIGKILL);
        const qmProgramRun killed = home.Finish(first);
        FAIL() << "the save question never showed\n" << killed.err;
    }

    // The second start answers its own message.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", "");
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok");
    const qmProgramRun second = home.RunToTheEnd({}, kBusyInstanceBound);
    EXPECT_NE(std::string::npos, second.err.find(kBusyInstanceMessage))
        << "the second start was not told the first is busy\n" << second.err;
    EXPECT_EQ(0, second.signal) << second.err;
    EXPECT_EQ(0, second.status) << second.err;

    qmProgramRun firstRun;
    EXPECT_FALSE(home.WaitFor(first, 0, firstRun)) << "the first ended before it was asked to\n" << firstRun.err;
    // Ended as the desktop ends a program at logout.
    kill(first, SIGTERM);
    const bool ended = home.WaitFor(first, kBusyInstanceBound, firstRun);
    if (!ended)
    {
        kill(first, SIGKILL);
        home.Finish(first);
    }
    EXPECT_TRUE(ended) << "the first start's process stayed after it was ended";
}
