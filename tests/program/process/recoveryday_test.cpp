// The day after a crash: the built program killed while the writer works, then started again. What the
// next start asks and says, which document is on screen, and where saving the recovered work puts it.
// Questions are answered through QUILLMERE_TEST_ANSWERS, menu commands sent through
// QUILLMERE_TEST_COMMANDS ("title" prints the window's title); every wait polls with a bound.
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
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <csignal>
#include <string>
#include <sys/wait.h>

namespace
{
const int kRecoveryDayShowOutliner = 3501;
const int kRecoveryDayNewCard = 4650;
const int kRecoveryDayBound = 120000;

class RecoveryDayHome : public qmProgramHome
{
public:
    RecoveryDayHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR) {}
};

// A project with one track and one card, under a name that is not plain ASCII.
wxString RecoveryDayWriteProject(const qmTempDir& home)
{
    wxFileName::Mkdir(home.File("Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = home.File(wxString::FromUTF8("Documents/Zo\xC3\xAB story.pvk"));
    EXPECT_TRUE(qmWriteSmallProject(path));
    return path;
}

size_t RecoveryDayCount(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

qmProgramRun RecoveryDayToTheEnd(const qmProgramHome& home, const std::vector<std::string>& args)
{
    return home.RunToTheEnd(args, kRecoveryDayBound);
}

// The writer adds a card to the project named on the command line; the program is killed once its
// autosave is on disk with its record.
void RecoveryDayWorkAndKill(RecoveryDayHome& home, const wxString& project, const wxString& copy)
{
    home.SetEnv("QUILLMERE_TEST_COMMANDS",
                std::to_string(kRecoveryDayShowOutliner) + "," + std::to_string(kRecoveryDayNewCard));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "cancel");
    const pid_t first = home.Start({std::string(project.utf8_str())});
    ASSERT_GT(first, 0);
    const std::string record = "AutoSaveFilePlotweave=" + std::string(copy.utf8_str());
    const bool autosaved = qmPollFor(kRecoveryDayBound, [&] {
        return wxFileExists(copy) && qmReadFileBytes(home.Config()).find(record) != std::string::npos;
    });
    kill(first, SIGKILL);
    const qmProgramRun killed = home.Finish(first);
    ASSERT_TRUE(autosaved) << "no autosave with its record on disk\n" << killed.err;
    ASSERT_EQ(SIGKILL, killed.signal);
}
} // namespace

// Yes to the recovery: the project is on screen and named as the writer's own file, nothing is asked about
// a pinboard nobody touched, the notice lists only what really stayed closed, and the recent files name
// the writer's file, never the copy. (Saving it is the in-process scenario's part: the save dialog needs
// a path typed into it.)
TEST(RecoveryDay, TheRecoveredProjectIsTheWritersOwnFileOnScreen)
{
    RecoveryDayHome home;
    const wxString project = RecoveryDayWriteProject(home.Dir());
    // Autosaves as early as they may come, for the outline and for the (untouched) default pinboard.
    home.Dir().Write("config/quillmere/settings.cnf",
                     "[Misc]\nAutoSave=1\nAutoSaveDuration=0\n[Pinboard]\nAutoSave=1\nAutoSaveDuration=0\n");
    wxFileName copyName(project);
    copyName.SetName(copyName.GetName() + "-autosave");
    const wxString copy = copyName.GetFullPath();
    RecoveryDayWorkAndKill(home, project, copy);

    // Yes to the recovery, OK to the notice, No to saving at File > Exit.
    home.SetEnv("QUILLMERE_TEST_COMMANDS", "title," + std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "yes,ok,no");
    const qmProgramRun second = RecoveryDayToTheEnd(home, {});
    EXPECT_EQ(0, second.signal) << second.err;
    EXPECT_EQ(0, second.status) << second.err;
    EXPECT_EQ(1u, RecoveryDayCount(second.err, "\"Quillmere File Recovery\"")) << second.err;
    EXPECT_EQ(std::string::npos, second.err.find("Pinboard-autosave")) << second.err;
    // The recovered project was loaded: the notice does not send the writer looking for it.
    const size_t notice = second.err.find("these documents were not opened automatically");
    ASSERT_NE(std::string::npos, notice) << second.err;
    EXPECT_EQ(std::string::npos, second.err.find("Recent Plotweave")) << second.err;
    EXPECT_NE(std::string::npos, second.err.find("Journal.qmj (File > Recent Journals)", notice)) << second.err;
    const std::string name = std::string(wxFileName(project).GetFullName().utf8_str());
    EXPECT_NE(std::string::npos, second.err.find("Test title: Quillmere - [" + name + "*]")) << second.err;
    EXPECT_NE(std::string::npos, second.err.find("Do you want to save changes to " + name)) << second.err;

    const std::string settings = qmReadFileBytes(home.Config());
    EXPECT_EQ(std::string::npos, settings.find("-autosave")) << settings;
    EXPECT_NE(std::string::npos, settings.find("file1=" + std::string(project.utf8_str()))) << settings;
}

// A normal restart reloads the last project and shows it: the title names it, not only the program.
TEST(RecoveryDay, ARestartShowsTheLastProject)
{
    RecoveryDayHome home;
    const wxString project = RecoveryDayWriteProject(home.Dir());
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no");
    const qmProgramRun first = RecoveryDayToTheEnd(home, {std::string(project.utf8_str())});
    ASSERT_EQ(0, first.status) << first.err;

    home.SetEnv("QUILLMERE_TEST_COMMANDS", "title," + std::to_string(wxID_EXIT));
    const qmProgramRun second = RecoveryDayToTheEnd(home, {});
    EXPECT_EQ(0, second.status) << second.err;
    const std::string name = std::string(wxFileName(project).GetFullName().utf8_str());
    EXPECT_NE(std::string::npos, second.err.find("Test title: Quillmere - [" + name)) << second.err;
}

namespace
{
// What a run killed with a new project never saved leaves: the project's auto-saved copy beside the name
// the project was given ("unnamed.pvk", never written), the record naming both and the open-documents
// record naming the unsaved project. The run itself was started and killed; the files are its own.
// The abnormal-end notice as the run answered it, up to the next answer; empty when none was shown.
std::string RecoveryDayNotice(const std::string& err)
{
    const size_t notice = err.find("these documents were not opened automatically");
    if (notice == std::string::npos)
        return std::string();
    return err.substr(notice, err.find("Test answer", notice) - notice);
}

void RecoveryDayKillWithUnsavedProject(RecoveryDayHome& home, const wxString& path, const wxString& copy)
{
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "cancel");
    const pid_t first = home.Start({});
    ASSERT_GT(first, 0);
    const bool running = qmPollFor(kRecoveryDayBound, [&] {
        return qmReadFileBytes(home.Config()).find("RunningProgram=1") != std::string::npos;
    });
    kill(first, SIGKILL);
    home.Finish(first);
    ASSERT_TRUE(running);
    ASSERT_TRUE(wxRenameFile(RecoveryDayWriteProject(home.Dir()), copy));
    wxFileConfig config(wxEmptyString, wxEmptyString, home.Config(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.Write(wxT("Files/AutoSaveFilePlotweave"), copy);
    config.Write(wxT("Files/AutoSaveForPlotweave"), path);
    config.Write(wxT("Files/OpenPlotweave/FileCount"), 1L);
    config.Write(wxT("Files/OpenPlotweave/0"), path);
    ASSERT_TRUE(config.Flush());
}
} // namespace

// Yes to the copy of a project never saved: neither that start's notice nor the next one's after another
// kill sends the writer to the recent files for the copy (it is open, as the project it stands for), and
// the recent files never name it.
TEST(RecoveryDay, TheNoticeNeverNamesTheRecoveredCopyOfAProjectNeverSaved)
{
    RecoveryDayHome home;
    home.Dir().Write("config/quillmere/settings.cnf", "[Misc]\nAutoSave=1\nAutoSaveDuration=0\n");
    const wxString path = home.Dir().File(wxT("Documents/unnamed.pvk"));
    const wxString copy = home.Dir().File(wxT("Documents/unnamed-autosave.pvk"));
    RecoveryDayKillWithUnsavedProject(home, path, copy);

    // Yes to the recovery, OK to the notice; the writer works on and the program is killed again.
    home.SetEnv("QUILLMERE_TEST_COMMANDS",
                std::to_string(kRecoveryDayShowOutliner) + "," + std::to_string(kRecoveryDayNewCard));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "yes,ok,cancel");
    const time_t copied = wxFileModificationTime(copy);
    const pid_t second = home.Start({});
    ASSERT_GT(second, 0);
    const std::string record = "AutoSaveFilePlotweave=" + std::string(copy.utf8_str());
    // The copy is written again (a second later at least) once the recovered project has a new card.
    const bool autosaved = qmPollFor(kRecoveryDayBound, [&] {
        return wxFileModificationTime(copy) > copied &&
               qmReadFileBytes(home.Config()).find(record) != std::string::npos;
    });
    kill(second, SIGKILL);
    const qmProgramRun killed = home.Finish(second);
    EXPECT_TRUE(autosaved) << killed.err;
    EXPECT_EQ(1u, RecoveryDayCount(killed.err, "\"Quillmere File Recovery\"")) << killed.err;
    EXPECT_EQ(std::string::npos, RecoveryDayNotice(killed.err).find("unnamed")) << killed.err;

    // The next start: Yes to the copy again, OK to the notice, File > Exit without saving (the copy goes).
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "yes,ok,no");
    const qmProgramRun third = RecoveryDayToTheEnd(home, {});
    EXPECT_EQ(0, third.status) << third.err;
    EXPECT_EQ(1u, RecoveryDayCount(third.err, "\"Quillmere File Recovery\"")) << third.err;
    EXPECT_EQ(std::string::npos, RecoveryDayNotice(third.err).find("unnamed")) << third.err;
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_EQ(std::string::npos, qmReadFileBytes(home.Config()).find("unnamed-autosave")) << qmReadFileBytes(home.Config());
}

// Cancel at the start's question for the data drive ends that start on purpose: the next start says
// nothing of an abnormal end and reopens the project of the last real run.
TEST(RecoveryDay, CancellingTheDriveQuestionIsNoAbnormalEnd)
{
    RecoveryDayHome home;
    const wxString project = RecoveryDayWriteProject(home.Dir());
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no");
    const qmProgramRun first = RecoveryDayToTheEnd(home, {std::string(project.utf8_str())});
    ASSERT_EQ(0, first.status) << first.err;

    auto useExternalDrive = [&](bool use) {
        wxFileConfig config(wxEmptyString, wxEmptyString, home.Config(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        config.Write(wxT("Misc/UseExternalDriveForData"), use);
        ASSERT_TRUE(config.Flush());
    };
    useExternalDrive(true);
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "cancel");
    const qmProgramRun cancelled = RecoveryDayToTheEnd(home, {});
    EXPECT_EQ(0, cancelled.signal) << cancelled.err;
    ASSERT_NE(std::string::npos, cancelled.err.find("Test answer cancel to \"Drive Selection\"")) << cancelled.err;
    const std::string settings = qmReadFileBytes(home.Config());
    EXPECT_NE(std::string::npos, settings.find("RunningProgram=0")) << settings << cancelled.err;

    useExternalDrive(false);
    home.SetEnv("QUILLMERE_TEST_COMMANDS", "title," + std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no");
    const qmProgramRun next = RecoveryDayToTheEnd(home, {});
    EXPECT_EQ(0, next.status) << next.err;
    EXPECT_EQ(std::string(), RecoveryDayNotice(next.err)) << next.err;
    const std::string name = std::string(wxFileName(project).GetFullName().utf8_str());
    EXPECT_NE(std::string::npos, next.err.find("Test title: Quillmere - [" + name)) << next.err;
}
