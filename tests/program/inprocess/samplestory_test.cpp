// The small story the program ships as its sample: the writer's first start lists it among the Home
// page's favourites, later starts do not add it again (nor bring it back once the writer removed it),
// and the command that opens the sample opens it in the outliner as a whole project.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "toolhost/documentkinds.h"
#include "toolhost/settingsstore.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolhost.h"
#include "toolhost/userfolders.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/listctrl.h>

namespace
{
// How often the favourites of the file's kind name it.
int SampleStoryTimesListed(qmDocumentOrganizer* organizer, const wxString& path)
{
    wxFileHistory& history = organizer->GetFileHistory(qmDocumentKindOfFile(path));
    int times = 0;
    for (size_t i = 0; i < history.GetCount(); ++i)
        if (history.GetHistoryFile(i) == path)
            ++times;
    return times;
}

// File > Exit as far as the favourites and the settings go, then the next start: its queueing of the
// sample, and the Home page's lists read from the settings file alone.
void SampleStoryRestart(wxWindow* home, qmDocumentOrganizer* organizer)
{
    auto* store = dynamic_cast<qmSettingsStore*>(pmProjectManager::GetProjectManager()->GetConfig());
    ASSERT_NE(nullptr, store);
    qmGetToolWindowHooks().SaveHomeState(home, *store);
    qmProgramRestartPreferences();
    qmProgramApp().QueueSampleProjectForFavourites();
    wxFileConfig reread(wxEmptyString, wxEmptyString, store->GetFilePath(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    organizer->ClearFavourites();
    qmProgramApp().GetToolHost().LoadHomeLists(reread);
}
} // namespace

TEST_F(WriterFirstHour, TheSampleStoryIsAFavouriteFromTheFirstStartAndOnlyOnce)
{
    // The start copied the program's sample into the writer's own Samples folder; that copy is the sample.
    const wxString sample = qmProgramApp().GetSampleProjectPath();
    EXPECT_EQ(GetUserDataDir() + wxT("/Samples/Vidoruda.pvk"), sample);
    ASSERT_TRUE(wxFileExists(sample));
    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_FAVOURITES);
    ASSERT_NE(nullptr, home) << "View > Home";
    qmDocumentOrganizer* organizer = qmFindHomeOrganizer(home);
    ASSERT_NE(nullptr, organizer);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();

    // The session's own first start listed it, but the favourites the scenarios before this one added may
    // have pushed it off the list since: a first start again, with the sample neither listed nor added.
    if (SampleStoryTimesListed(organizer, sample) > 0)
        organizer->RemoveFavourite(sample);
    manager->WriteBool(wxT("General/AddedSampleFile"), false);
    SampleStoryRestart(home, organizer);
    EXPECT_EQ(1, SampleStoryTimesListed(organizer, sample)) << "the first start did not list the sample once";
    EXPECT_NE(-1, organizer->GetListCtrl()->FindItem(-1, wxT("Vidoruda.pvk"))) << "not shown on the page";
    EXPECT_TRUE(manager->GetBoolSetting(wxT("General/AddedSampleFile"), false));

    SampleStoryRestart(home, organizer);
    EXPECT_EQ(1, SampleStoryTimesListed(organizer, sample)) << "the next start listed it again";
    EXPECT_TRUE(manager->GetBoolSetting(wxT("General/AddedSampleFile"), false)) << "the start forgot it added it";

    // Removed by the writer, it stays away.
    organizer->RemoveFavourite(sample);
    SampleStoryRestart(home, organizer);
    EXPECT_EQ(0, SampleStoryTimesListed(organizer, sample)) << "the removed sample came back";

    organizer->AddFavourite(sample, true);
}

TEST_F(WriterFirstHour, TheSampleCommandOpensTheSampleStoryInTheOutliner)
{
    const wxString sample = qmProgramApp().GetSampleProjectPath();
    ASSERT_TRUE(wxFileExists(sample));
    qmDialogAnswerer answers;
    EXPECT_EQ(2, qmProgramApp().RunToolCommandAndReport(wxT("tool:opensampleplotweave")));
    EXPECT_EQ(0u, answers.GetShownCount()) << "asked: " << answers.GetShown()[0].message;
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_NE(nullptr, document) << "nothing opened";
    EXPECT_EQ(sample, document->GetFilename());
    EXPECT_FALSE(document->IsModified());
    wxWindow* page = qmProgramMainFrame().GetToolBook()->GetCurrentPage();
    wxWindow* outliner = qmProgramMainFrame().GetPlotweaveWindow();
    EXPECT_TRUE(page && outliner && (page == outliner || page->IsDescendant(outliner))) << "the outliner is not in front";
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(2, sheet->GetLevelCount());
    EXPECT_GT(qmProgramLevelCards(sheet->GetLevel(1)).size(), 2u);
    // Opened unchanged, it closes without a question.
    qmProgramCommand(wxID_CLOSE);
    EXPECT_EQ(0u, answers.GetShownCount());
    EXPECT_EQ(nullptr, qmProgramOutline());
}
