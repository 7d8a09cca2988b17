// The built program started on an outline and ended as soon as it is ready: its end closes the outline
// by force, which deletes the document and its database while the window with the table panes bound to
// that database is still there. Each run must end normally, never by a signal.
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/programhome.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <csignal>
#include <string>
#include <sys/wait.h>

namespace
{
// A start and an end take a few seconds on a loaded machine; a run that takes this long has hung.
const int kExitCrashBound = 120000;
const int kExitCrashColumns = 10;

// An outline of tracks by columns cards on the main sheet's first level, saved in the home's documents.
wxString ExitCrashWriteOutline(const qmTempDir& home, int tracks)
{
    wxFileName::Mkdir(home.File("Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    qmPlotweaveDocument document;
    document.InitNewContents(wxDOC_NEW);
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    level->GetColumns().SetCount(kExitCrashColumns);
    for (int t = 0; t < tracks; ++t)
    {
        auto* track = new qmPlotweaveTrack;
        track->SetName(wxString::Format("Thread %d", t + 1));
        level->AddTrack(track);
        for (int c = 0; c < kExitCrashColumns; ++c)
        {
            auto* card = new qmPlotweaveCard;
            card->SetColumn(c);
            card->SetSummary(wxString::Format("Scene %d of thread %d", c + 1, t + 1));
            card->SetContent(wxString::Format("The words of scene %d in thread %d.", c + 1, t + 1));
            track->AddCard(card);
        }
    }
    level->RenumberTracks();
    document.RecalcAllLevels();
    const wxString path = home.File("Documents/Outline.pvk");
    EXPECT_TRUE(document.SaveFileSafely(path, false));
    return path;
}
} // namespace

// The program's end came with the outline's database already freed under its table panes, so about
// every other run ended by a signal; several runs make a lucky one unlikely to hide the fault.
TEST(ExitCrash, StartsOnAnOutlineAndQuitsWhenReadyWithoutASignal)
{
    qmProgramHome home(QM_PROGRAM_PATH, QM_STAGE_DIR);
    const wxString outline = ExitCrashWriteOutline(home.Dir(), 10);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const qmProgramRun run = home.RunToTheEnd({outline.ToStdString()}, kExitCrashBound, true);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(0, run.signal) << run.err.substr(0, 4000);
        EXPECT_EQ(0, run.status) << run.err.substr(0, 4000);
    }
}
