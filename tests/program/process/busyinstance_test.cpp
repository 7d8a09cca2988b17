// A second start while the running program is busy in a modal dialog (its save question at File > Exit):
// the second start says so and ends by itself, and the running program, ended afterwards, leaves no process
// behind (no window, loop or conversation of the refused start keeps it alive). A lock that a killed program
// left, naming a process that is no running program of ours, keeps no start out.
#include "support/programhome.h"
#include "support/tempdir.h"
#include "smallproject.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/filename.h>

#include <wx/ffile.h>
#include <wx/utils.h>

#include <csignal>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The single-instance lock in the home's runtime folder, as a killed program leaves it: its process id,
    // in a file only its user may read and write.
    bool WriteLock(pid_t holder) const
    {
        const wxString path = Dir().File("Quillmere 2-" + wxGetUserId());
        wxFFile lock(path, "w");
        return lock.IsOpened() && lock.Write(wxString::Format("%ld\n", long(holder))) && lock.Close() &&
               chmod(path.fn_str(), S_IRUSR | S_IWUSR) == 0;
    }
};

// Another program that runs until its input is closed: it has the id the lock names.
class BusyInstanceOtherProgram
{
public:
    BusyInstanceOtherProgram()
    {
        int input[2];
        if (pipe(input) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            dup2(input[0], 0);
            close(input[0]);
            close(input[1]);
            execlp("cat", "cat", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        m_input = input[1];
    }
    ~BusyInstanceOtherProgram() { End(); }
    pid_t Pid() const { return m_pid; }
    // Its input closed, it ends, and its end is collected: its id is free.
    void End()
    {
        if (m_input >= 0)
            close(m_input);
        m_input = -1;
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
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

// The program was killed long ago and its lock names its process id; that id now belongs to another program
// (or to nobody). The next start takes the lock over and runs; it never calls the other program busy.
TEST(BusyInstance, ALockNamingAProcessThatIsNoRunningQuillmereKeepsNoStartOut)
{
    const struct
    {
        const char* holder;
        bool ended;
    } rows[] = {{"another program, running", false}, {"a process that has ended", true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.holder);
        BusyInstanceHome home;
        BusyInstanceOtherProgram other;
        ASSERT_GT(other.Pid(), 0);
        const pid_t holder = other.Pid();
        if (row.ended)
            other.End();
        ASSERT_TRUE(home.WriteLock(holder));
        // A question the start asks (none is expected) is answered, so that it cannot keep the start waiting.
        home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok,ok,ok");
        const qmProgramRun run = home.RunToTheEnd({}, kBusyInstanceBound, true);
        EXPECT_EQ(std::string::npos, run.err.find(kBusyInstanceMessage)) << run.err;
        EXPECT_NE(std::string::npos, run.out.find("ready")) << "the program never got ready\n" << run.err;
        EXPECT_EQ(0, run.status) << run.err;
    }
}
