// A writer's own file that happens to carry the name an auto-saved copy would get ("Notes.autosave.pvk" beside
// "Notes", or "Story-autosave.pvk", a copy kept by hand after a crash and worked on since): the project's
// auto-save goes beside it under another name, and the writer's save retires that copy only. The writer's
// file is neither written over nor removed, in the outliner and in the scrapbook.
#include "inprocess/programsession.h"

#include "app/appmanagers.h"
#include "app/quillmereapp.h"
#include "foundation/files/fileops.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/scrapbooktestsupport.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "smallproject.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <chrono>

namespace
{
const int kAutosaveNamesNewCard = 4650;

// The clock is a plain function that captures nothing, so the time it reports is kept here, where
// the test can move it forward.
wxLongLong g_autosaveNamesNow = 0;
wxLongLong AutosaveNamesClock()
{
    return g_autosaveNamesNow;
}
} // namespace

TEST_F(WriterFirstHour, AnOutlineAutosaveNeverWritesOverOrRemovesAWritersFileNamedLikeItsCopy)
{
    const wxString folder = qmProgramHomeDir().File(wxT("Named like copies"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Both ways of naming a copy. "Notes" has no extension and gets ".autosave.pvk" appended;
    // "Story.pvk" gets "-autosave" before its extension. When that name is taken, "-2" goes before
    // the extension, giving "Story-autosave-2.pvk".
    const struct
    {
        const char* project;
        const char* writersFile; // the name the project's copy would get
        const char* copy;        // where the copy goes instead
    } cases[] = {
        {"Notes", "Notes.autosave.pvk", "Notes.autosave-2.pvk"},
        {"Story.pvk", "Story-autosave.pvk", "Story-autosave-2.pvk"},
    };

    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    const bool autoSave = settings->m_autoSave;
    settings->m_autoSave = true;
    // Set before the clock is installed, so the canvas starts from the present time and never
    // reads the initial 0.
    g_autosaveNamesNow = wxGetLocalTimeMillis();
    // The setting and the clock belong to the running program that other tests share, so the old
    // values are kept and put back at the end.
    const qmCardCanvasClock previousClock = qmSetCardCanvasClock(&AutosaveNamesClock);
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.project);
        const wxString path = folder + wxT("/") + entry.project;
        const wxString writersFile = folder + wxT("/") + entry.writersFile;
        const wxString copy = folder + wxT("/") + entry.copy;
        ASSERT_TRUE(qmWriteSmallProject(path, {wxT("Fog over the harbour")}));
        ASSERT_TRUE(qmWriteSmallProject(writersFile, {wxT("Kept by hand"), wxT("Worked on since")}));
        // Bytes are compared because a count of cards would not do: this file has two cards, and
        // so will the project once a card is added.
        const std::string writersBytes = qmReadFileBytes(writersFile);

        ASSERT_TRUE(qmProgramApp().GetDocManager()->CreateDocument(path, wxDOC_SILENT));
        qmSettleWindows();
        qmPlotweaveDocument* document = qmProgramOutline();
        ASSERT_TRUE(document);
        // Makes sure the outline is this case's project and not one left open by the case before.
        ASSERT_EQ(path, document->GetFilename());
        // Gives the project an unsaved change and takes it from one card to two.
        ASSERT_TRUE(qmProgramCommand(kAutosaveNamesNewCard));
        qmSettleWindows();
        ASSERT_TRUE(document->IsModified());

        // The autosave interval passes.
        g_autosaveNamesNow += wxLongLong(24 * 3600) * 1000;
        // The clock has just jumped a day, 24 * 3600 * 1000 = 86,400,000 ms, but nothing here
        // calls the autosave. The program has to run until it notices by itself, hence the wait
        // for the copy to appear.
        EXPECT_TRUE(qmProgramSettleUntil([&copy] { return wxFileExists(copy); }, 500))
            << "no copy was written beside the writer's file";
        // One card from the file and one added since, so the copy holds the unsaved change.
        EXPECT_EQ(2, qmSmallProjectCards(copy));
        // Compared inside EXPECT_TRUE so that a failure does not print the whole contents of both
        // files.
        EXPECT_TRUE(writersBytes == qmReadFileBytes(writersFile)) << "the autosave wrote over the writer's file";

        // The writer saves: the copy goes, the writer's file stays as it was.
        ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
        EXPECT_FALSE(document->IsModified());
        EXPECT_FALSE(wxFileExists(copy));
        ASSERT_TRUE(wxFileExists(writersFile)) << "the save removed the writer's file";
        EXPECT_TRUE(writersBytes == qmReadFileBytes(writersFile));
        EXPECT_EQ(2, qmSmallProjectCards(path));
        // Closed so that the next case finds its own project as the program's outline.
        qmProgramCommand(wxID_CLOSE);
        qmSettleWindows();
    }
    qmSetCardCanvasClock(previousClock);
    settings->m_autoSave = autoSave;
}

TEST_F(WriterFirstHour, AScrapbookAutosaveNeverWritesOverOrRemovesAWritersFileNamedLikeItsCopy)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    {
        qmDialogAnswerer answers;
        // Questions asked while the scrapbooks close are answered with No.
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(manager->CloseAllProjects());
    }
    // This run holds no copy of its own.
    module->ClearAutoSave(wxT("Scrapbook"));
    auto now = std::chrono::steady_clock::now();
    // The lambda refers to the local variable, so moving "now" moves the module's clock. The clock
    // must therefore be replaced before this test returns.
    qmScrapbookModuleTestAccess::SetClock(*module, [&now] { return now; });
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();

    // The writer's own scrapbook, saved under the name the other's copy would get.
    const wxString writersFile = qmProgramHomeDir().File(wxT("Ideas-autosave.qms"));
    pmProject* writers = module->CreateNewScrapbook(writersFile, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, writers);
    ASSERT_TRUE(writers->Save());
    // Closed again, so that the writer's scrapbook is only a file on disk when the other one is
    // auto-saved.
    ASSERT_TRUE(manager->CloseAllProjects());
    const std::string writersBytes = qmReadFileBytes(writersFile);
    // Two failed reads would compare as equal, so the bytes must not be empty.
    ASSERT_FALSE(writersBytes.empty());

    const wxString path = qmProgramHomeDir().File(wxT("Ideas.qms"));
    const wxString copy = qmProgramHomeDir().File(wxT("Ideas-autosave-2.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    // The root is selected before the command so that the new scrap goes under it, where it is
    // then picked up as the last child.
    manager->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1223));
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view && view->GetEditor());
    qmSettleWindows();
    qmClickWindow(view->GetEditor());
    qmTypeText(wxT("A lighthouse with no keeper."));
    // The typing arrives as real key events, so the test waits for the last word before going on
    // to the autosave.
    ASSERT_TRUE(qmProgramSettleUntil([view] { return view->GetEditor()->GetValue().EndsWith(wxT("keeper.")); }));

    // One second past the interval: with an interval of 5 minutes the clock moves on by 301
    // seconds.
    now += std::chrono::minutes(module->GetAutoSaveInterval()) + std::chrono::seconds(1);
    // Called directly, so no waiting for the program to get round to it, unlike in the outline
    // test.
    module->AutoSaveIfDue();
    EXPECT_TRUE(wxFileExists(copy)) << "no copy was written beside the writer's scrapbook";
    EXPECT_TRUE(writersBytes == qmReadFileBytes(writersFile)) << "the autosave wrote over the writer's scrapbook";

    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_FALSE(project->IsModified());
    EXPECT_FALSE(wxFileExists(copy));
    ASSERT_TRUE(wxFileExists(writersFile)) << "the save removed the writer's scrapbook";
    EXPECT_TRUE(writersBytes == qmReadFileBytes(writersFile));
    ASSERT_TRUE(manager->CloseAllProjects());
    // Replaces the clock that refers to the local "now" before that variable goes out of scope.
    qmScrapbookModuleTestAccess::SetClock(*module, [] { return std::chrono::steady_clock::now(); });
    qmProgramCommand(3501);
}
