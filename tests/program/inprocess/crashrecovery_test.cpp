// What the scrapbook's auto-save keeps for a crash, in the running program: the words typed into the
// scrap on screen and the shapes of a collage not yet left reach their files at the auto-save interval,
// the writer's editing goes on undisturbed, and a save of the scrapbook retires its auto-save copy.
#include "inprocess/programsession.h"

#include "collage/collagecanvas.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collagepanel.h"
#include "collage/collagesymbols.h"
#include "collage/collageview.h"
#include "mainwindow/mainframe.h"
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

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <chrono>

namespace
{
wxString CrashRecoverySetting(const wxString& key)
{
    return pmProjectManager::GetProjectManager()->GetStringSetting(key, wxEmptyString);
}

void CrashRecoveryClickCanvas(wxWindow* canvas, const wxPoint& point)
{
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(point);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        canvas->GetEventHandler()->ProcessEvent(event);
    }
}
} // namespace

TEST_F(WriterFirstHour, TheScrapbooksAutoSaveKeepsTheScrapInEditAndTheCollageNotYetLeft)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(manager->CloseAllProjects());
    }
    auto now = std::chrono::steady_clock::now();
    qmScrapbookModuleTestAccess::SetClock(*module, [&now] { return now; });
    const auto nextInterval = [&now, module] { now += std::chrono::minutes(module->GetAutoSaveInterval()) + std::chrono::seconds(1); };
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    const wxString path = qmProgramHomeDir().File(wxT("Kept.qms"));
    const wxString copy = qmProgramHomeDir().File(wxT("Kept-autosave.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();

    // A new text scrap, typed into and not left.
    ASSERT_TRUE(qmProgramCommand(1223));
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view && view->GetEditor());
    qmSettleWindows();
    qmClickWindow(view->GetEditor());
    qmTypeText(wxT("RECOVER ME typed after the last save."));
    ASSERT_TRUE(qmProgramSettleUntil([view] { return view->GetEditor()->GetValue().Contains(wxT("last save.")); }));
    EXPECT_EQ(std::string::npos, qmReadFileBytes(scrap->GetFullPath()).find("RECOVER ME"));

    // One interval on: the scrap's file holds the words, the copy names the scrap, and the writer types on
    // in the same editor.
    nextInterval();
    module->AutoSaveIfDue();
    ASSERT_TRUE(wxFileExists(copy));
    EXPECT_EQ(copy, CrashRecoverySetting(wxT("Files/AutoSaveFileScrapbook")));
    EXPECT_NE(std::string::npos, qmReadFileBytes(scrap->GetFullPath()).find("RECOVER ME typed after the last save."));
    EXPECT_NE(std::string::npos, qmReadFileBytes(copy).find(wxFileName(scrap->GetFullPath()).GetFullName().ToStdString()));
    EXPECT_EQ(scrap, manager->GetSelectedDocument());
    qmTypeText(wxT(" And more."));
    ASSERT_TRUE(qmProgramSettleUntil([view] { return view->GetEditor()->GetValue().EndsWith(wxT("And more.")); }));
    EXPECT_EQ(wxT("RECOVER ME typed after the last save. And more."), view->GetEditor()->GetValue());
    nextInterval();
    module->AutoSaveIfDue();
    EXPECT_NE(std::string::npos, qmReadFileBytes(scrap->GetFullPath()).find("save. And more."));

    // A collage with a shape drawn on it and not left: its file holds the shape after the next interval.
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1229));
    auto* collage = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, collage);
    auto* collageView = wxDynamicCast(collage->GetView(), qmCollageView);
    ASSERT_TRUE(collageView && collageView->GetCollagePanel());
    qmSettleWindows();
    collageView->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    CrashRecoveryClickCanvas(collageView->GetCollagePanel()->GetCanvas(), wxPoint(100, 80));
    ASSERT_EQ(1, collage->GetDiagram()->GetCount());
    ASSERT_TRUE(collage->IsModified());
    const std::string emptyCollage = qmReadFileBytes(collage->GetFullPath());
    nextInterval();
    module->AutoSaveIfDue();
    EXPECT_FALSE(collage->IsModified());
    EXPECT_NE(emptyCollage, qmReadFileBytes(collage->GetFullPath()));
    EXPECT_EQ(collage, manager->GetSelectedDocument());
    {
        qmCollageDocument reread;
        reread.SetFilename(collage->GetFilename());
        reread.SetProject(project);
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(1, reread.GetDiagram()->GetCount());
        reread.SetProject(nullptr);
    }

    // The writer saves: the copy of what was saved goes with its record.
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_FALSE(project->IsModified());
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_EQ(wxT(""), CrashRecoverySetting(wxT("Files/AutoSaveFileScrapbook")));
    ASSERT_TRUE(manager->CloseAllProjects());
    qmScrapbookModuleTestAccess::SetClock(*module, [] { return std::chrono::steady_clock::now(); });
    qmProgramCommand(3501);
}
