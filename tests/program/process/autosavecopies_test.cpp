// The outliner's auto-saved copies around an abnormal end, on the built program killed with SIGKILL: two
// projects whose names differ keep copies of their own, and a copy that could be read only in part is never
// written over by the project recovered from it, nor is a writer's project that has a copy's name. Menu commands go through QUILLMERE_TEST_COMMANDS ("open:"
// hands a file over as a second start does, "window:last" sends the commands after it to the window shown
// last), questions are answered through QUILLMERE_TEST_ANSWERS; every wait polls with a bound.
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/programhome.h"
#include "support/tempdir.h"
#include "smallproject.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <csignal>
#include <string>
#include <sys/time.h>

namespace
{
const int kAutosaveCopiesNewCard = 4650;
// A start, the autosave after a change and the kill, on a loaded machine.
const int kAutosaveCopiesBound = 120000;

class AutosaveCopiesHome : public qmProgramHome
{
public:
    AutosaveCopiesHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR)
    {
        wxFileName::Mkdir(Dir().File("Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    wxString Document(const wxString& name) const { return Dir().File("Documents/" + name); }
};

void AutosaveCopiesAge(const wxString& path, long seconds)
{
    const timeval past[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(0, utimes(path.fn_str(), past));
}
} // namespace

// "Notes", a project saved without an extension as older versions did, and "Notes.pvk" beside it, open in
// windows of their own, each given a new card; killed once both have been auto-saved. Each project's card is
// in a copy of its own.
TEST(AutosaveCopies, ProjectsWhoseNamesDifferKeepCopiesOfTheirOwn)
{
    AutosaveCopiesHome home;
    const wxString bare = home.Document("Notes");
    const wxString named = home.Document("Notes.pvk");
    ASSERT_TRUE(qmWriteSmallProject(bare, {"Quay"}));
    ASSERT_TRUE(qmWriteSmallProject(named, {"Lamp", "Tide"}));
    home.Dir().Write("config/quillmere/settings.cnf", "[Misc]\nAutoSave=1\nAutoSaveDuration=0\nUseMultipleWindows=1\n");
    const wxString bareCopy = qmPlotweaveDocument::AutoSaveFileNameFor(bare);
    const wxString namedCopy = qmPlotweaveDocument::AutoSaveFileNameFor(named);
    ASSERT_NE(bareCopy, namedCopy);

    home.SetEnv("QUILLMERE_TEST_COMMANDS", "window:last," + std::to_string(kAutosaveCopiesNewCard) + ",open:" +
                                               named.ToStdString() + ",window:last," +
                                               std::to_string(kAutosaveCopiesNewCard));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "");
    const pid_t running = home.Start({bare.ToStdString()});
    ASSERT_GT(running, 0);
    const bool both = qmPollFor(kAutosaveCopiesBound, [&] {
        return qmSmallProjectCards(bareCopy) == 2 && qmSmallProjectCards(namedCopy) == 3;
    });
    kill(running, SIGKILL);
    const qmProgramRun killed = home.Finish(running);
    ASSERT_EQ(SIGKILL, killed.signal);
    EXPECT_TRUE(both) << "Notes' copy " << qmSmallProjectCards(bareCopy) << " cards, Notes.pvk's "
                      << qmSmallProjectCards(namedCopy) << "\n"
                      << killed.err;
}

// The recorded copy of Story.pvk is damaged part-way; the start after the abnormal end opens what can be
// read (Yes to the recovery, OK to the message about the damage), the recovered project is auto-saved, and
// the program is killed. The damaged copy is as it was, the project's autosave lies beside it, and the next
// start offers the damaged copy again.
TEST(AutosaveCopies, ACopyReadOnlyInPartIsNeverWrittenOver)
{
    AutosaveCopiesHome home;
    const wxString project = home.Document("Story.pvk");
    ASSERT_TRUE(qmWriteSmallProject(project, {"Quay"}));
    AutosaveCopiesAge(project, 3600);
    const wxString copy = qmPlotweaveDocument::AutoSaveFileNameFor(project);
    ASSERT_TRUE(qmWriteSmallProject(copy, {"Quay", "Lamp", "Tide", "Harbour wall", "The crossing"}));
    const std::string whole = qmReadFileBytes(copy);
    const std::string damaged = whole.substr(0, whole.size() * 3 / 4);
    home.Dir().Write(wxFileName(copy).GetFullName().Prepend("Documents/"), damaged);
    home.Dir().Write("config/quillmere/settings.cnf", "[Misc]\nAutoSave=1\nAutoSaveDuration=0\n[Files]\n"
                                                      "AutoSaveFilePlotweave=" + copy.ToStdString() +
                                                          "\nAutoSaveForPlotweave=" + project.ToStdString() + "\n");

    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(kAutosaveCopiesNewCard));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "yes,ok,ok,ok");
    const pid_t running = home.Start({});
    ASSERT_GT(running, 0);
    wxString written;
    const bool autosaved = qmPollFor(kAutosaveCopiesBound, [&] {
        for (const wxString& name : {wxFileName(copy).GetName() + "-2.pvk", wxFileName(copy).GetName() + ".pvk"})
        {
            const wxString path = home.Document(name);
            if (qmReadFileBytes(path) != damaged && qmSmallProjectCards(path) > 0)
            {
                written = path;
                return true;
            }
        }
        return false;
    });
    kill(running, SIGKILL);
    const qmProgramRun killed = home.Finish(running);
    ASSERT_EQ(SIGKILL, killed.signal);
    ASSERT_NE(std::string::npos, killed.err.find("is damaged: only the part before the damage could be read"))
        << killed.err;
    EXPECT_TRUE(autosaved) << killed.err;
    EXPECT_NE(copy, written) << "the recovered project was auto-saved over the copy it was read from";
    EXPECT_EQ(damaged, qmReadFileBytes(copy)) << "the damaged copy was changed";

    // The next start offers the damaged copy again (No: the writer has what was read).
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no,no,ok,no,no,no");
    const qmProgramRun next = home.RunToTheEnd({}, kAutosaveCopiesBound);
    EXPECT_EQ(0, next.status) << next.err;
    EXPECT_NE(std::string::npos, next.err.find(copy.ToStdString())) << next.err;
}

// A writer's own project saved under the name "Notes"' copy would get, "Notes.autosave.pvk" (as a copy kept by
// hand after a crash and worked on since may be): the autosave of "Notes" goes beside it, and after a kill the
// next start offers that copy, not the writer's project; No removes the copy and leaves the project as it was.
TEST(AutosaveCopies, AWritersProjectNamedLikeACopyIsKeptOverAKillAndTheNextStart)
{
    AutosaveCopiesHome home;
    const wxString notes = home.Document("Notes");
    const wxString writers = home.Document("Notes.autosave.pvk");
    const wxString copy = home.Document("Notes.autosave-2.pvk");
    ASSERT_TRUE(qmWriteSmallProject(notes, {"Quay"}));
    ASSERT_TRUE(qmWriteSmallProject(writers, {"Kept by hand", "Worked on since", "And since"}));
    const std::string writersBytes = qmReadFileBytes(writers);
    home.Dir().Write("config/quillmere/settings.cnf", "[Misc]\nAutoSave=1\nAutoSaveDuration=0\n");

    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(kAutosaveCopiesNewCard));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "");
    const pid_t running = home.Start({notes.ToStdString()});
    ASSERT_GT(running, 0);
    const bool autosaved = qmPollFor(kAutosaveCopiesBound, [&] { return qmSmallProjectCards(copy) == 2; });
    kill(running, SIGKILL);
    const qmProgramRun killed = home.Finish(running);
    ASSERT_EQ(SIGKILL, killed.signal);
    EXPECT_TRUE(autosaved) << "no copy beside the writer's project\n" << killed.err;
    EXPECT_TRUE(writersBytes == qmReadFileBytes(writers)) << "the autosave wrote over the writer's project";

    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no,ok,no,no,no,no");
    const qmProgramRun next = home.RunToTheEnd({}, kAutosaveCopiesBound);
    EXPECT_EQ(0, next.status) << next.err;
    EXPECT_NE(std::string::npos, next.err.find(copy.ToStdString())) << "the copy was not offered\n" << next.err;
    EXPECT_FALSE(wxFileExists(copy)) << "No kept the copy";
    ASSERT_TRUE(wxFileExists(writers)) << "the writer's project was removed";
    EXPECT_TRUE(writersBytes == qmReadFileBytes(writers)) << "the writer's project was changed";
}
