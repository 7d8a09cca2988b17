// A writer's day with saving: Ctrl+S while a pinboard note's caption is being typed, and Yes to the
// scrapbook's question before an export or a print.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/shape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

// The caption's words typed so far are saved by Ctrl+S, and the board is then unchanged: before, the
// board did not count as changed until the caption was left, so Ctrl+S did nothing at all.
TEST_F(WriterFirstHour, CtrlSWhileTypingACaptionSavesTheBoard)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Captions.qmp"));
    qmPinboardDocument* document = qmProgramNewPinboard(window, path);
    ASSERT_TRUE(document);
    qmProgramMainFrame().Raise();
    wxCommandEvent newNote(wxEVT_MENU, qmID_PINBOARD_NEW_NOTE);
    window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(newNote);
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 1u);
    wxPinboardShape* note = document->GetBoard().GetShapes().Item(0);
    window->GetPinboardCtrl()->EndEdits();
    ASSERT_TRUE(document->OnSaveDocument(path));
    ASSERT_FALSE(document->IsModified());
    const std::string before = qmReadFileBytes(path);

    // What a double click on the caption bar starts.
    ASSERT_TRUE(window->GetPinboardCtrl()->BeginCaptionEdit(note));
    wxWindow* editor = window->GetPinboardCtrl()->GetCaptionEditor();
    ASSERT_TRUE(editor && editor->IsShown());
    qmClickWindow(editor);
    qmTypeText(wxT("Harbour"));
    EXPECT_TRUE(document->IsModified()) << "typing a caption changes the board";
    qmPressKey('S', wxMOD_CONTROL);
    qmProgramSettleUntil([&] { return qmReadFileBytes(path) != before; });
    EXPECT_NE(qmReadFileBytes(path), before) << "Ctrl+S saved the board";
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(wxT("Harbour"), note->GetCaption());

    // Read back, the caption is there.
    ASSERT_TRUE(window->CloseCurrentDocument());
    qmPinboardDocument* reopened = window->OpenPinboardFile(path, false);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->GetBoard().GetShapes().GetCount(), 1u);
    EXPECT_EQ(wxT("Harbour"), reopened->GetBoard().GetShapes().Item(0)->GetCaption());
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// Export and print offer to save a changed scrapbook first. Yes used to write the scrapbook's file only:
// the scrap typed in stayed unsaved (its file empty, its title still marked changed), and the export
// read the old words.
TEST_F(WriterFirstHour, YesToSavingBeforeAnExportSavesTheScrapTypedIn)
{
    qmModule* module = qmModule::Get();
    ASSERT_TRUE(module && qmProgramCommand(3502));
    qmSettleWindows();
    pmProject* project =
        module->CreateNewScrapbook(qmProgramHomeDir().File(wxT("Asked.qms")), wxEmptyString, wxEmptyString);
    ASSERT_TRUE(project && project->Save());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    manager->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1223));
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmRichTextScrap);
    ASSERT_TRUE(scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view && view->GetEditor());
    qmSettleWindows();
    qmClickWindow(view->GetEditor());
    qmTypeText(wxT("tide tables"));
    qmProgramSettleUntil([&] { return view->GetEditor()->GetValue() == wxT("tide tables"); });
    ASSERT_TRUE(scrap->IsModified());
    ASSERT_TRUE(project->IsModified());

    // What the export and the print commands do before they start.
    qmDialogAnswerer answers;
    answers.Answer(wxID_YES);
    project->CommitEdits();
    EXPECT_TRUE(project->SaveIfModified(true));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_FALSE(scrap->IsModified()) << "the scrap was saved";
    EXPECT_FALSE(project->IsModified());
    EXPECT_NE(std::string::npos, qmReadFileBytes(scrap->GetFullPath()).find("tide tables"));
    ASSERT_TRUE(manager->CloseAllProjects());
    qmProgramCommand(3501);
}
