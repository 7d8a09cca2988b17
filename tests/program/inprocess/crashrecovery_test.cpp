// What the scrapbook's auto-save keeps for a crash, in the running program: the words typed into the
// scrap on screen and the shapes of a collage not yet left reach their files at the auto-save interval,
// the writer's editing goes on undisturbed with the title's unsaved mark kept until the scrapbook's own
// file is written, and a save of the scrapbook retires its auto-save copy; a
// copy left by a killed run stays until the writer has answered for it.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "collage/collagecanvas.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collagepanel.h"
#include "collage/collagesymbols.h"
#include "collage/collageview.h"
#include "foundation/files/autosave.h"
#include "mainwindow/mainframe.h"
#include "preferences/preferencesdialog.h"
#include "preferences/scrapbookpage.h"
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
#include "toolhost/toolhost.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filehistory.h>
#include <wx/filefn.h>
#include <wx/spinctrl.h>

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
// Every scrapbook closed unsaved, and the scrapbook module's clock in the scenario's hands until the
// scope ends.
class CrashRecoveryAutoSaveClock
{
public:
    explicit CrashRecoveryAutoSaveClock(qmModule& module) : m_module(module)
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        EXPECT_TRUE(pmProjectManager::GetProjectManager()->CloseAllProjects());
        qmScrapbookModuleTestAccess::SetClock(m_module, [this] { return m_now; });
    }
    ~CrashRecoveryAutoSaveClock()
    {
        qmScrapbookModuleTestAccess::SetClock(m_module, [] { return std::chrono::steady_clock::now(); });
    }
    // One auto-save interval on.
    void NextInterval() { m_now += std::chrono::minutes(m_module.GetAutoSaveInterval()) + std::chrono::seconds(1); }
    void Advance(std::chrono::steady_clock::duration by) { m_now += by; }

private:
    qmModule& m_module;
    std::chrono::steady_clock::time_point m_now = std::chrono::steady_clock::now();
};
} // namespace

TEST_F(WriterFirstHour, TheScrapbooksAutoSaveKeepsTheScrapInEditAndTheCollageNotYetLeft)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    CrashRecoveryAutoSaveClock clock(*module);
    const auto nextInterval = [&clock] { clock.NextInterval(); };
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
    qmSettleWindows();
    EXPECT_TRUE(qmProgramMainFrame().GetTitle().EndsWith(wxT("*]"))) << qmProgramMainFrame().GetTitle();

    // One interval on: the scrap's file holds the words, the copy names the scrap, and the writer types on
    // in the same editor. The scrapbook's own file is not written, so the title keeps its unsaved mark.
    nextInterval();
    module->AutoSaveIfDue();
    qmSettleWindows();
    EXPECT_TRUE(project->IsModified());
    EXPECT_TRUE(qmProgramMainFrame().GetTitle().EndsWith(wxT("*]"))) << qmProgramMainFrame().GetTitle();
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
    qmSettleWindows();
    EXPECT_FALSE(qmProgramMainFrame().GetTitle().EndsWith(wxT("*]"))) << qmProgramMainFrame().GetTitle();
    ASSERT_TRUE(manager->CloseAllProjects());
    qmProgramCommand(3501);
}

// The copy and record a killed run left for its scrapbook, with a text scrap added after the last save.
// The start asks about it, and the scrapbook's auto-save check comes round while the question is up (the
// question's own event loop runs it): the copy is neither removed nor written over, and Yes opens it. A
// copy that cannot be opened is named on screen and kept through the due checks and the writer's save of
// the scrapbook itself, and is offered again at every start; the work of the run that goes on meanwhile
// is auto-saved beside it under another name, so a second kill loses none of it.
TEST_F(WriterFirstHour, AScrapbooksCopyLeftByAKillIsKeptUntilTheWriterHasAnsweredForIt)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    CrashRecoveryAutoSaveClock clock(*module);
    const auto nextInterval = [&clock] { clock.NextInterval(); };
    // This run holds no copy of its own.
    module->ClearAutoSave(wxT("Scrapbook"));
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    const wxString path = qmProgramHomeDir().File(wxT("Killed.qms"));
    const wxString copy = qmProgramHomeDir().File(wxT("Killed-autosave.qms"));
    const auto leaveKilledRunsRecord = [&] {
        manager->WriteString(wxT("Files/AutoSaveFileScrapbook"), copy);
        manager->WriteString(wxT("Files/AutoSaveFileForScrapbook"), path);
    };
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    ASSERT_NE(nullptr, manager->CreateDocument(wxT("Added before the kill"),
                                               manager->FindTemplateByTypeName(wxT("text-document")),
                                               project->GetRootNode(), nullptr, 0));
    ASSERT_TRUE(project->SaveProjectFile(copy, false, true));
    leaveKilledRunsRecord();
    project->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());

    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog*) {
            nextInterval();
            module->AutoSaveIfDue();
            return int(wxID_YES);
        });
        EXPECT_TRUE(qmProgramApp().GetToolHost().RecoverScrapbookAutoSave());
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_EQ(1u, manager->GetProjects().GetCount());
    pmProject* recovered = static_cast<pmProject*>(manager->GetProjects().GetFirst()->GetData());
    EXPECT_EQ(path, recovered->GetFilename());
    EXPECT_NE(nullptr, module->FindChildByTitle(wxT("Added before the kill"), recovered->GetRootNode()));
    ASSERT_TRUE(recovered->Save());
    EXPECT_FALSE(wxFileExists(copy));
    ASSERT_TRUE(manager->CloseAllProjects());

    // A copy that cannot be opened.
    const std::string damaged = "not a scrapbook at all";
    ASSERT_TRUE(qmWriteFileBytes(copy, damaged));
    leaveKilledRunsRecord();
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        answers.SetFallback(wxID_OK);
        EXPECT_FALSE(qmProgramApp().GetToolHost().RecoverScrapbookAutoSave());
        bool named = false;
        for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
            named = named || (shown.message.Contains(copy) && shown.message.Contains(wxT("It is kept")));
        EXPECT_TRUE(named) << "no message on screen names the copy that could not be opened";
    }

    // It waits, apart from the record, which is free for this run's copies.
    EXPECT_EQ(wxT(""), CrashRecoverySetting(wxT("Files/AutoSaveFileScrapbook")));
    EXPECT_TRUE(IsWaitingAutosaveCopy(manager->GetConfig(), wxT("Scrapbook"), copy));

    // The writer goes on in the scrapbook itself, opened from File > Recent Scrapbooks: a new text scrap
    // with a paragraph typed into it, and two auto-save intervals. The new work is copied beside the
    // waiting copy, which stays as it was.
    const wxFileHistory& history = manager->GetFileHistory();
    int recent = -1;
    for (size_t i = 0; i < history.GetCount(); ++i)
        if (history.GetHistoryFile(i) == path)
            recent = int(i);
    ASSERT_GE(recent, 0) << "the scrapbook is not among the recent scrapbooks";
    ASSERT_TRUE(qmProgramCommand(5051 + recent));
    ASSERT_EQ(1u, manager->GetProjects().GetCount());
    pmProject* own = static_cast<pmProject*>(manager->GetProjects().GetFirst()->GetData());
    ASSERT_EQ(path, own->GetFilename());
    manager->GetTreeCtrl()->SelectItem(own->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1223));
    auto* scrap = wxDynamicCast(own->GetRootNode()->GetChildren().GetLast()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view && view->GetEditor());
    qmSettleWindows();
    qmClickWindow(view->GetEditor());
    qmTypeText(wxT("Typed while the damaged copy waits."));
    ASSERT_TRUE(qmProgramSettleUntil([view] { return view->GetEditor()->GetValue().EndsWith(wxT("waits.")); }));
    nextInterval();
    module->AutoSaveIfDue();
    nextInterval();
    module->AutoSaveIfDue();
    const wxString beside = qmProgramHomeDir().File(wxT("Killed-autosave-2.qms"));
    ASSERT_TRUE(wxFileExists(beside)) << "the new work was not auto-saved while the damaged copy waits";
    EXPECT_EQ(beside, CrashRecoverySetting(wxT("Files/AutoSaveFileScrapbook")));
    EXPECT_EQ(path, CrashRecoverySetting(wxT("Files/AutoSaveFileForScrapbook")));
    EXPECT_EQ(damaged, qmReadFileBytes(copy));
    const std::string payload = wxFileName(scrap->GetFullPath()).GetFullName().ToStdString();
    const wxString title = scrap->GetTitle();
    EXPECT_NE(std::string::npos, qmReadFileBytes(beside).find(payload));
    EXPECT_EQ(std::string::npos, qmReadFileBytes(path).find(payload));

    // kill -9, and the next start: the new copy is offered and Yes opens the scrapbook with the new scrap;
    // the waiting copy is named and waits on.
    own->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());
    ASSERT_EQ(std::string::npos, qmReadFileBytes(path).find(payload)) << "the kill's stand-in saved the scrapbook";
    qmScrapbookModuleTestAccess::ForgetThisRunsRecord(*module);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        answers.SetFallback(wxID_OK);
        EXPECT_TRUE(qmProgramApp().GetToolHost().RecoverScrapbookAutoSave());
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_TRUE(answers.GetShown()[0].message.Contains(beside));
        EXPECT_TRUE(answers.GetShown()[1].message.Contains(copy));
    }
    ASSERT_EQ(1u, manager->GetProjects().GetCount());
    pmProject* recovered2 = static_cast<pmProject*>(manager->GetProjects().GetFirst()->GetData());
    EXPECT_EQ(path, recovered2->GetFilename());
    pmDocument* kept = module->FindChildByTitle(title, recovered2->GetRootNode());
    ASSERT_NE(nullptr, kept) << "the scrap added while the damaged copy waited is gone";
    EXPECT_EQ(0, kept->FindText(wxT("Typed while the damaged copy waits."), 0));
    EXPECT_TRUE(IsWaitingAutosaveCopy(manager->GetConfig(), wxT("Scrapbook"), copy));
    ASSERT_TRUE(recovered2->Save());
    EXPECT_FALSE(wxFileExists(beside));
    EXPECT_EQ(damaged, qmReadFileBytes(copy));
    ASSERT_TRUE(manager->CloseAllProjects());

    // The next start offers the waiting copy again; the writer declines and it goes.
    qmScrapbookModuleTestAccess::ForgetThisRunsRecord(*module);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        EXPECT_FALSE(qmProgramApp().GetToolHost().RecoverScrapbookAutoSave());
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_FALSE(IsWaitingAutosaveCopy(manager->GetConfig(), wxT("Scrapbook"), copy));
    qmProgramCommand(3501);
}

namespace
{
bool CrashRecoveryInRecentScrapbooks(const wxString& path)
{
    const wxFileHistory& history = pmProjectManager::GetProjectManager()->GetFileHistory();
    for (size_t i = 0; i < history.GetCount(); ++i)
        if (history.GetHistoryFile(i) == path)
            return true;
    return false;
}
} // namespace

// A scrapbook the writer never saved, killed with its copy on disk: whatever the answer to the start's
// question, the recent scrapbooks never offer its file, which is not there; declined, the copy goes too.
TEST_F(WriterFirstHour, ARecoveredOrDeclinedScrapbookNeverSavedStaysOutOfTheRecentScrapbooks)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    CrashRecoveryAutoSaveClock clock(*module);
    module->ClearAutoSave(wxT("Scrapbook"));
    const wxString path = qmProgramHomeDir().File(wxT("Never saved.qms"));
    const wxString copy = qmProgramHomeDir().File(wxT("Never saved-autosave.qms"));
    for (const int answer : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
        // The killed run's scrapbook: in the recent list, its copy on disk with the record, its file never written.
        pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
        ASSERT_NE(nullptr, project);
        ASSERT_TRUE(project->SaveProjectFile(copy, false, true));
        manager->AddToFileHistory(path);
        project->SetModified(false);
        ASSERT_TRUE(manager->CloseAllProjects());
        ASSERT_FALSE(wxFileExists(path));
        manager->WriteString(wxT("Files/AutoSaveFileScrapbook"), copy);
        manager->WriteString(wxT("Files/AutoSaveFileForScrapbook"), path);
        {
            qmDialogAnswerer answers;
            answers.Answer(answer);
            EXPECT_EQ(answer == wxID_YES, qmProgramApp().GetToolHost().RecoverScrapbookAutoSave());
            EXPECT_EQ(1u, answers.GetShownCount());
        }
        EXPECT_FALSE(CrashRecoveryInRecentScrapbooks(path));
        EXPECT_FALSE(CrashRecoveryInRecentScrapbooks(copy));
        EXPECT_EQ(answer == wxID_YES, wxFileExists(copy));
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(manager->CloseAllProjects());
        module->ClearAutoSave(wxT("Scrapbook"));
    }
    EXPECT_FALSE(wxFileExists(copy));
}

// The first scrapbook's copy is written, the writer closes it unsaved and goes on in another. The
// auto-save of the other does not leave the first one's copy behind, named by no record.
TEST_F(WriterFirstHour, AnAutoSaveOfAnotherScrapbookLeavesNoEarlierCopyBehind)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    CrashRecoveryAutoSaveClock clock(*module);
    module->ClearAutoSave(wxT("Scrapbook"));
    const bool wasOn = module->IsAutoSaveEnabled();
    module->SetAutoSave(true, module->GetAutoSaveInterval());
    wxArrayString copies;
    for (const wxChar* name : {wxT("First.qms"), wxT("Second.qms")})
    {
        pmProject* project = module->CreateNewScrapbook(qmProgramHomeDir().File(name), wxEmptyString, wxEmptyString);
        ASSERT_NE(nullptr, project);
        ASSERT_TRUE(project->Save());
        copies.Add(module->GetAutoSaveFileName(project));
        project->SetModified(true);
        clock.NextInterval();
        module->AutoSaveIfDue();
        EXPECT_TRUE(wxFileExists(copies.Last()));
        EXPECT_EQ(copies.Last(), CrashRecoverySetting(wxT("Files/AutoSaveFileScrapbook")));
        // Closed unsaved: the copy stays until the next due check, as the last words of the scrapbook.
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(manager->CloseAllProjects());
    }
    EXPECT_FALSE(wxFileExists(copies[0])) << "a copy no record names was left on disk";
    module->ClearAutoSave(wxT("Scrapbook"));
    module->SetAutoSave(wasOn, module->GetAutoSaveInterval());
    EXPECT_FALSE(wxFileExists(copies[1]));
}

namespace
{
// Inside the preferences dialog's modal loop: the Scrapbooks page, its auto-save box clicked when it does
// not show the wanted state, the interval set, and OK.
void CrashRecoveryScrapbookAutoSavePreferences(qmDialogAnswerer& answers, bool enabled, int minutes)
{
    qmAnswerWithRealEvents(answers, [enabled, minutes](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(wxT("Scrapbooks")));
        qmSettleWindows();
        auto* box = wxDynamicCast(dialog->FindWindow(qmScrapbookSettingsPage::ID_AUTO_SAVE), wxCheckBox);
        auto* interval = wxDynamicCast(dialog->FindWindow(qmScrapbookSettingsPage::ID_AUTO_SAVE_INTERVAL), wxSpinCtrl);
        ASSERT_TRUE(box);
        ASSERT_TRUE(interval);
        if (box->GetValue() != enabled)
            qmClickWindow(box);
        interval->SetValue(minutes);
        qmSettleWindows();
        EXPECT_EQ(enabled, box->GetValue());
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
}
} // namespace

// The writer shortens the scrapbook's auto-save interval in the preferences, and later switches auto-save
// off: each change holds from its OK, in the idle time of the same run, not from the next start.
TEST_F(WriterFirstHour, TheScrapbooksAutoSavePreferencesApplyAtOk)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    CrashRecoveryAutoSaveClock clock(*module);
    module->ClearAutoSave(wxT("Scrapbook"));
    pmProject* project =
        module->CreateNewScrapbook(qmProgramHomeDir().File(wxT("Interval.qms")), wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    const wxString copy = module->GetAutoSaveFileName(project);
    const auto copyMade = [&] { return wxFileExists(copy); };

    // Five minutes to one: two minutes on, the copy is made.
    {
        qmDialogAnswerer answers;
        CrashRecoveryScrapbookAutoSavePreferences(answers, true, 1);
        EXPECT_TRUE(qmProgramCommand(4602));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    project->SetModified(true);
    clock.Advance(std::chrono::minutes(2));
    EXPECT_TRUE(qmProgramSettleUntil(copyMade)) << "the shortened interval waited for the next start";

    // Switched off: the next changes are not copied, however long the writer works on.
    ASSERT_TRUE(project->Save());
    ASSERT_FALSE(wxFileExists(copy));
    {
        qmDialogAnswerer answers;
        CrashRecoveryScrapbookAutoSavePreferences(answers, false, 1);
        EXPECT_TRUE(qmProgramCommand(4602));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    project->SetModified(true);
    clock.Advance(std::chrono::minutes(10));
    EXPECT_FALSE(qmProgramSettleUntil(copyMade, 50)) << "auto-save ran on after it was switched off";

    manager->WriteBool(wxT("General/AutoSave"), true);
    manager->WriteInt(wxT("General/AutoSaveInterval"), 5);
    module->ClearAutoSave(wxT("Scrapbook"));
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    ASSERT_TRUE(manager->CloseAllProjects());
}
