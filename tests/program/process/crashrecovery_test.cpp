// A writer's work around an abnormal end, in every tool: the built program killed with SIGKILL while the
// writer types, then started again. What was typed is on disk under the document's own name or in its
// recovery copy, the restart names what was open and its File menu lists hold it, and a copy older than
// the file it stands for is never offered over it. Menu commands and typing go through
// QUILLMERE_TEST_COMMANDS, questions are answered through QUILLMERE_TEST_ANSWERS; every wait polls with
// a bound (the scrapbook's shortest auto-save interval is a minute).
#include "support/programhome.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <csignal>
#include <string>
#include <sys/time.h>
#include <vector>

namespace
{
const int kCrashRecoveryShowScrapbook = 3502;
const int kCrashRecoveryShowJournal = 3503;
const int kCrashRecoveryShowNotebook = 3504;
const int kCrashRecoveryShowPinboard = 3510;
const int kCrashRecoveryAddTextScrap = 1223;
const int kCrashRecoveryNewPinboardNote = 13100;
// A start, a minute's auto-save interval and the saves after it, on a loaded machine.
const int kCrashRecoveryBound = 180000;

class CrashRecoveryHome : public qmProgramHome
{
public:
    CrashRecoveryHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR)
    {
        wxFileName::Mkdir(Dir().File("Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    // Where the tools make their default documents.
    wxString Document(const wxString& name) const { return Dir().File("Documents/Quillmere Documents/" + name); }
};

std::string CrashRecoveryCommands(const std::vector<std::string>& steps)
{
    std::string list;
    for (const std::string& step : steps)
        list += (list.empty() ? "" : ",") + step;
    return list;
}

// The file of the folder (and its subfolders, hidden ones left out) whose bytes hold the text; empty
// when none does.
wxString CrashRecoveryFileHolding(const wxString& folder, const std::string& text)
{
    if (!wxDirExists(folder))
        return wxString();
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
    for (const wxString& file : files)
        if (qmReadFileBytes(file).find(text) != std::string::npos)
            return file;
    return wxString();
}

bool CrashRecoveryHolds(const wxString& file, const std::string& text)
{
    return wxFileExists(file) && qmReadFileBytes(file).find(text) != std::string::npos;
}

// The entries of one group of the settings file as it is on disk ("[Files/Journal]" ... up to the next).
std::string CrashRecoveryGroup(const CrashRecoveryHome& home, const std::string& group)
{
    const std::string settings = qmReadFileBytes(home.Config());
    const size_t start = settings.find("[" + group + "]\n");
    if (start == std::string::npos)
        return std::string();
    const size_t end = settings.find("\n[", start + 1);
    return settings.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void CrashRecoveryAge(const wxString& path, long seconds)
{
    const timeval past[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(0, utimes(path.fn_str(), past));
}

// The settings record of an auto-saved copy of the scrapbook, as a run that was killed leaves it behind.
void CrashRecoveryRecordScrapbookCopy(CrashRecoveryHome& home, const wxString& copy, const wxString& scrapbook)
{
    std::string settings = qmReadFileBytes(home.Config());
    const std::string record = "AutoSaveFileScrapbook=" + std::string(copy.utf8_str()) + "\nAutoSaveFileForScrapbook=" +
                               std::string(scrapbook.utf8_str()) + "\n";
    const size_t files = settings.find("[Files]\n");
    settings.insert(files == std::string::npos ? settings.size() : files + 8,
                    files == std::string::npos ? "[Files]\n" + record : record);
    home.Dir().Write("config/quillmere/settings.cnf", settings);
}

// A first start with no questions answered, until it has made its default scrapbook, listed it among the
// recent scrapbooks and written the settings group named; ready tells whether it got so far in time.
pid_t CrashRecoveryStartUntilMade(CrashRecoveryHome& home, const char* group, bool& ready)
{
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "");
    const pid_t started = home.Start({});
    const wxString scrapbook = home.Document("Scraps.qms");
    ready = started > 0 && qmPollFor(kCrashRecoveryBound, [&] {
                return wxFileExists(scrapbook) && !CrashRecoveryGroup(home, "ScrapbookFileHistory").empty() &&
                       !CrashRecoveryGroup(home, group).empty();
            });
    return started;
}

// A first start sent the signal once it has made what CrashRecoveryStartUntilMade waits for (not collected);
// 0 when it did not start. Whether it got so far goes to ready.
pid_t CrashRecoverySignalOnceMade(CrashRecoveryHome& home, const char* group, int signal, bool& ready)
{
    const pid_t started = CrashRecoveryStartUntilMade(home, group, ready);
    if (started > 0)
        kill(started, signal);
    return started;
}

// A first start killed once it has made what CrashRecoveryStartUntilMade waits for, and collected.
void CrashRecoveryKillOnceMade(CrashRecoveryHome& home, const char* group)
{
    bool ready = false;
    const pid_t started = CrashRecoverySignalOnceMade(home, group, SIGKILL, ready);
    ASSERT_GT(started, 0);
    const qmProgramRun killed = home.Finish(started);
    ASSERT_TRUE(ready) << qmReadFileBytes(home.Config()) << "\n" << killed.err;
}
} // namespace

// A fresh home: the writer types into a new text scrap, a journal page, a notebook page and a new
// pinboard note, leaves every one of them in edit, and is killed once the tools' auto-saves have run.
// Every word is on disk, the restart offers the recovery copies, names every document it did not open,
// and the File menu lists it sends the writer to hold them.
TEST(CrashRecovery, AfterAKillEveryToolGivesBackWhatWasTyped)
{
    CrashRecoveryHome home;
    home.Dir().Write("config/quillmere/settings.cnf",
                     "[General]\nAutoSave=1\nAutoSaveInterval=1\n[Pinboard]\nAutoSave=1\nAutoSaveDuration=0\n");
    // The first start makes the default documents; the untouched pinboard exists under its own name and
    // has no recovery copy.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no");
    const qmProgramRun first = home.RunToTheEnd({}, kCrashRecoveryBound);
    ASSERT_EQ(0, first.status) << first.err;
    EXPECT_TRUE(wxFileExists(home.Document("Pinboard.qmp")));
    EXPECT_FALSE(wxFileExists(home.Document("Pinboard-autosave.qmp")));

    home.SetEnv("QUILLMERE_TEST_COMMANDS",
                CrashRecoveryCommands({std::to_string(kCrashRecoveryShowScrapbook),
                                       std::to_string(kCrashRecoveryAddTextScrap), "type:RECOVER ME typed in a scrap",
                                       std::to_string(kCrashRecoveryShowJournal), "type:JOURNAL page typed on",
                                       std::to_string(kCrashRecoveryShowNotebook), "type:NOTEBOOK page typed on",
                                       std::to_string(kCrashRecoveryShowPinboard),
                                       std::to_string(kCrashRecoveryNewPinboardNote), "type:PINBOARD note typed in"}));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "");
    const pid_t working = home.Start({});
    ASSERT_GT(working, 0);
    const wxString scrapbookCopy = home.Document("Scraps-autosave.qms");
    const wxString pinboardCopy = home.Document("Pinboard-autosave.qmp");
    const auto allOnDisk = [&] {
        return wxFileExists(scrapbookCopy) &&
               !CrashRecoveryFileHolding(home.Document("Scraps.dat"), "RECOVER ME typed in a scrap").empty() &&
               !CrashRecoveryFileHolding(home.Document("Journal.dat"), "JOURNAL page typed on").empty() &&
               !CrashRecoveryFileHolding(home.Document("Notebook.dat"), "NOTEBOOK page typed on").empty() &&
               CrashRecoveryHolds(pinboardCopy, "PINBOARD note typed in");
    };
    const bool onDisk = qmPollFor(kCrashRecoveryBound, allOnDisk);
    kill(working, SIGKILL);
    const qmProgramRun killed = home.Finish(working);
    ASSERT_EQ(SIGKILL, killed.signal);
    ASSERT_TRUE(onDisk) << "scrapbook copy " << wxFileExists(scrapbookCopy) << ", scrap "
                        << CrashRecoveryFileHolding(home.Document("Scraps.dat"), "RECOVER ME") << ", journal "
                        << CrashRecoveryFileHolding(home.Document("Journal.dat"), "JOURNAL") << ", notebook "
                        << CrashRecoveryFileHolding(home.Document("Notebook.dat"), "NOTEBOOK") << ", pinboard copy "
                        << CrashRecoveryHolds(pinboardCopy, "PINBOARD") << "\n"
                        << killed.err;
    // The recent-file lists were on disk before the kill, each naming its tool's document.
    const struct
    {
        const char* group;
        const char* name;
    } lists[] = {{"Files/Journal", "Journal.qmj"},
                 {"Files/Notebook", "Notebook.qmn"},
                 {"Files/Pinboard", "Pinboard.qmp"},
                 {"ScrapbookFileHistory", "Scraps.qms"}};
    for (const auto& list : lists)
        EXPECT_NE(std::string::npos, CrashRecoveryGroup(home, list.group).find(std::string("/Quillmere Documents/") + list.name))
            << list.group << "\n" << qmReadFileBytes(home.Config());
    const wxString scrapFile = CrashRecoveryFileHolding(home.Document("Scraps.dat"), "RECOVER ME typed in a scrap");
    // The copy of the scrapbook names the scrap whose file holds the words.
    EXPECT_NE(std::string::npos, qmReadFileBytes(scrapbookCopy).find(wxFileName(scrapFile).GetFullName().ToStdString()));

    // The restart: the pinboard's copy and the scrapbook's are offered (Yes to both); the notice names the
    // journal and the notebook with the lists that now hold them; File > Exit, not saving.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", CrashRecoveryCommands({"title", std::to_string(wxID_EXIT)}));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "yes,yes,ok,no,no,no,no");
    const qmProgramRun second = home.RunToTheEnd({}, kCrashRecoveryBound);
    EXPECT_EQ(0, second.status) << second.err;
    EXPECT_NE(std::string::npos, second.err.find("Pinboard-autosave.qmp")) << second.err;
    EXPECT_NE(std::string::npos, second.err.find("auto-save Scrapbook file")) << second.err;
    const size_t notice = second.err.find("these documents were not opened automatically");
    ASSERT_NE(std::string::npos, notice) << second.err;
    EXPECT_NE(std::string::npos, second.err.find("Journal.qmj (File > Recent Journals)", notice)) << second.err;
    EXPECT_NE(std::string::npos, second.err.find("Notebook.qmn (File > Recent Notebooks)", notice)) << second.err;
    const std::string settings = qmReadFileBytes(home.Config());
    EXPECT_EQ(std::string::npos, settings.find("-autosave.")) << settings;
}

// Killed once the first start has made its documents; a save after the last auto-save has left the
// scrapbook's copy older than its file. The restart neither offers the copy nor writes over the newer file,
// the copy is gone, and the notice names the scrapbook that was open with the list that holds it.
TEST(CrashRecovery, ACopyOlderThanItsFileIsNeverOfferedAndTheOpenScrapbookIsNamed)
{
    CrashRecoveryHome home;
    ASSERT_NO_FATAL_FAILURE(CrashRecoveryKillOnceMade(home, "Files/Notebook"));
    const wxString scrapbook = home.Document("Scraps.qms");

    const wxString copy = home.Document("Scraps-autosave.qms");
    ASSERT_TRUE(wxCopyFile(scrapbook, copy));
    CrashRecoveryAge(copy, 600);
    CrashRecoveryRecordScrapbookCopy(home, copy, scrapbook);
    const std::string before = qmReadFileBytes(scrapbook);

    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok,no,no,no");
    const qmProgramRun restart = home.RunToTheEnd({}, kCrashRecoveryBound);
    EXPECT_EQ(0, restart.status) << restart.err;
    EXPECT_EQ(std::string::npos, restart.err.find("Quillmere File Recovery")) << restart.err;
    EXPECT_NE(std::string::npos, restart.err.find("Scraps.qms (File > Recent Scrapbooks)")) << restart.err;
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_EQ(before, qmReadFileBytes(scrapbook));
}

// A start right after a kill, before anything has collected the killed process (it is still in the process
// table, though it runs no more), starts: the old lock is taken over, not answered with "too busy".
TEST(CrashRecovery, AStartRightAfterAKillOfAnUncollectedInstanceStarts)
{
    CrashRecoveryHome home;
    bool ready = false;
    const pid_t started = CrashRecoverySignalOnceMade(home, "ScrapbookFileHistory", SIGKILL, ready);
    ASSERT_GT(started, 0);
    // The killed process is this test's child and is not waited for yet: it stays a zombie meanwhile.
    qmPollFor(kCrashRecoveryBound, [&] {
        const std::string stat = qmReadFileBytes(wxString::Format("/proc/%d/stat", int(started)));
        const size_t close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
    });

    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok,no,no,no");
    const qmProgramRun restart = home.RunToTheEnd({}, kCrashRecoveryBound);
    const qmProgramRun killed = home.Finish(started);
    ASSERT_TRUE(ready) << qmReadFileBytes(home.Config()) << "\n" << killed.err;
    EXPECT_EQ(0, restart.status) << restart.err;
    EXPECT_EQ(std::string::npos, restart.err.find("too busy")) << restart.err;
    EXPECT_NE(std::string::npos, restart.err.find("Scraps.qms (File > Recent Scrapbooks)")) << restart.err;
}

// A damaged scrapbook copy found after a kill cannot be opened at its offer and is kept. After File > Exit
// (a clean end) the next start offers it again, as a copy kept from an earlier session: not with the news
// of an abnormal end that did not happen. No then removes it, as the question says.
TEST(CrashRecovery, AKeptCopyIsOfferedAfterACleanExitAsKeptNotAsACrash)
{
    CrashRecoveryHome home;
    ASSERT_NO_FATAL_FAILURE(CrashRecoveryKillOnceMade(home, "ScrapbookFileHistory"));
    const wxString scrapbook = home.Document("Scraps.qms");

    // The killed run's copy, damaged, newer than its scrapbook, named by the record.
    const wxString copy = home.Document("Scraps-autosave.qms");
    home.Dir().Write("Documents/Quillmere Documents/Scraps-autosave.qms", "not a scrapbook at all");
    CrashRecoveryAge(scrapbook, 600);
    CrashRecoveryRecordScrapbookCopy(home, copy, scrapbook);

    // The start after the kill: Yes to the offer, which cannot open the copy and keeps it; File > Exit.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "yes,ok,ok,no,no,no");
    const qmProgramRun afterKill = home.RunToTheEnd({}, kCrashRecoveryBound);
    ASSERT_EQ(0, afterKill.status) << afterKill.err;
    ASSERT_NE(std::string::npos, afterKill.err.find("didn't terminate properly")) << afterKill.err;
    ASSERT_NE(std::string::npos, afterKill.err.find("could not be opened")) << afterKill.err;
    ASSERT_TRUE(wxFileExists(copy));

    // The start after the clean exit: the kept copy is offered in words that fit it.
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no,no,no,no");
    const qmProgramRun afterExit = home.RunToTheEnd({}, kCrashRecoveryBound);
    EXPECT_EQ(0, afterExit.status) << afterExit.err;
    EXPECT_EQ(std::string::npos, afterExit.err.find("didn't terminate properly")) << afterExit.err;
    EXPECT_NE(std::string::npos, afterExit.err.find("kept an auto-saved file from an earlier session")) << afterExit.err;
    EXPECT_NE(std::string::npos, afterExit.err.find(std::string(copy.utf8_str()))) << afterExit.err;
    EXPECT_FALSE(wxFileExists(copy)) << "No removes the kept copy";
}

// A run that ends in a fatal signal leaves a crash report in the state folder, holding its log; the next
// start offers it, and No removes it. (A report that needs the damaged process to read its own modules was
// sometimes never written; the plain one is written first.)
TEST(CrashRecovery, AFatalSignalLeavesACrashReportThatTheNextStartOffers)
{
    CrashRecoveryHome home;
    bool ready = false;
    const pid_t started = CrashRecoverySignalOnceMade(home, "ScrapbookFileHistory", SIGSEGV, ready);
    ASSERT_GT(started, 0);
    const qmProgramRun crashed = home.Finish(started);
    ASSERT_TRUE(ready) << crashed.err;
    EXPECT_NE(0, crashed.signal + crashed.status) << "the program did not end by the signal";
    const wxString report = home.Dir().File("state/quillmere/crash-report.zip");
    ASSERT_TRUE(wxFileExists(report)) << crashed.err;
    EXPECT_NE(std::string::npos, qmReadFileBytes(report).find("quillmere.log")) << "the report lacks the log";
    EXPECT_FALSE(wxFileExists(home.Dir().File("state/quillmere/crash-report-full.zip")));

    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no,no,no,no,no,no");
    const qmProgramRun restart = home.RunToTheEnd({}, kCrashRecoveryBound);
    EXPECT_EQ(0, restart.status) << restart.err;
    EXPECT_NE(std::string::npos, restart.err.find("Test answer no to \"Debug report")) << "the report was not offered\n" << restart.err;
    EXPECT_FALSE(wxFileExists(report)) << "No kept the report";
}
