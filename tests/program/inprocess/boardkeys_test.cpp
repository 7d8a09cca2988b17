// Keys pressed where the writer's click left them: a board takes the keys on a click, even after a note
// was edited on it, keeps Delete for its notes and passes every other key on to the menus; so does every
// other place of the tools that has keys of its own (the desktop, the scrapbook's tree, a web link's
// description, a collage, the organizer's lists).
#include "inprocess/programsession.h"

#include "collage/collageview.h"
#include "desktop/desktopctrl.h"
#include "desktop/home/explorer.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "mainwindow/mainframe.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/urldocument.h"
#include "shapes/shapecanvas.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/dirctrl.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <functional>

namespace
{
const int kBoardKeysShowHome = 3500;
const int kBoardKeysShowScrapbook = 3502;
const int kBoardKeysAddWebLinkScrap = 1225;
const int kBoardKeysAddCollageScrap = 1229;

// A point of the board's window on which no note lies, away from the corner where new notes begin.
wxPoint BoardKeysEmptySpot(wxPinboardCtrl* board)
{
    const wxSize client = board->GetClientSize();
    for (int y = client.y - 20; y > 0; y -= 10)
        for (int x = client.x - 20; x > 0; x -= 10)
            if (!board->HitTest(wxPoint(x, y) + board->GetViewStartInPixels()))
                return wxPoint(x, y);
    return wxPoint(-1, -1);
}

// The last scrap of the scrapbook, shown on its page.
pmDocument* BoardKeysLastScrap(pmProject* project)
{
    return project->GetRootNode()->GetChildren().IsEmpty() ? nullptr
                                                           : project->GetRootNode()->GetChildren().GetLast()->GetData();
}

// Two menu shortcuts pressed where the keys are: Ctrl+T (Tools > Preferences, whose dialog is cancelled)
// and Ctrl+M (File > Manage Backups, put away again; its offer of a first file set declined), which
// reaches a control as the code of Return. Whether each reached its menu command.
void BoardKeysExpectMenuShortcutsWork()
{
    qmMainFrame& frame = qmProgramMainFrame();
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        EXPECT_EQ(wxT("Quillmere Preferences"), dialog->GetTitle());
        return int(wxID_CANCEL);
    });
    answers.SetFallback(wxID_NO);
    qmPressKey('T', wxMOD_CONTROL);
    EXPECT_EQ(0u, answers.GetPendingCount()) << "Ctrl+T did not open the preferences";

    qmPressKey('M', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return frame.m_backupManagerDialog != nullptr; }, 50))
        << "Ctrl+M did not open Manage Backups";
    frame.ShowBackupManager(false, nullptr);
    qmSettleWindows();
    frame.Raise();
    qmProgramSettleUntil([&] { return frame.IsActive(); });
}
} // namespace

// Shift+Ctrl+T with the empty board clicked makes a note; after typing in it a click on the empty board
// takes the keys back, so that the band drawn over the note and Delete remove it; Ctrl+Z brings it back and
// Ctrl+S saves the board.
TEST_F(WriterFirstHour, TheBoardTakesTheKeysOnAClickAndPassesTheMenusTheirShortcuts)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Keys on the board.qmp"));
    qmPinboardDocument* document = qmProgramNewPinboard(window, path);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->OnSaveDocument(path));
    const std::string before = qmReadFileBytes(path);
    qmProgramMainFrame().Raise();
    qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); });
    qmPinboardCtrl* board = window->GetPinboardCtrl();
    wxPinboardShapes& notes = document->GetBoard().GetShapes();

    const wxPoint empty = BoardKeysEmptySpot(board);
    ASSERT_GE(empty.x, 0);
    qmClickWindow(board, empty);
    EXPECT_EQ(board, wxWindow::FindFocus());
    qmPressKey('T', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return notes.GetCount() == 1 && board->IsEditingNote(); }))
        << "New Note's shortcut made no note";
    qmTypeText(wxT("Gull"));
    qmClickWindow(board, BoardKeysEmptySpot(board));
    ASSERT_FALSE(board->IsEditingNote());
    EXPECT_EQ(wxT("Gull"), notes.Item(0)->GetText());
    EXPECT_EQ(board, wxWindow::FindFocus()) << "the board did not take the keys back after the edit";

    const wxRect note = notes.Item(0)->GetRect(&document->GetBoard());
    const wxPoint corner = note.GetPosition() - board->GetViewStartInPixels();
    qmDragInWindow(board, corner - wxPoint(20, 20), corner + wxPoint(note.width + 20, note.height + 20));
    ASSERT_EQ(1u, document->GetBoard().GetSelection().GetCount()) << "the band did not take the note";
    qmPressKey(WXK_DELETE);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return notes.IsEmpty(); })) << "Delete left the note";
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return notes.GetCount() == 1; })) << "Ctrl+Z did not undo";
    qmPressKey('S', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return !document->IsModified(); })) << "Ctrl+S did not save";
    EXPECT_NE(before, qmReadFileBytes(path));
    EXPECT_EQ(board, wxWindow::FindFocus());
    BoardKeysExpectMenuShortcutsWork();
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// The menus' shortcuts work whichever of the tools' controls with keys of their own was clicked last.
TEST_F(WriterFirstHour, AMenuShortcutWorksWhereverTheWritersClickLeftTheKeys)
{
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    pmProject* project = qmProgramNewScrapbook(wxT("Keys.qms"));
    ASSERT_NE(nullptr, project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();

    // Each place: the page brought forward and the window the writer clicks, with the point of the click.
    const struct Place
    {
        const char* name;
        std::function<wxWindow*(wxPoint&)> reach;
    } places[] = {
        {"desktop",
         [&](wxPoint& at) -> wxWindow* {
             qmProgramCommand(kBoardKeysShowHome);
             qmSettleWindows();
             at = BoardKeysEmptySpot(home->GetDesktopCtrl());
             return home->GetDesktopCtrl();
         }},
        {"favourites list",
         [&](wxPoint&) -> wxWindow* {
             qmProgramCommand(kBoardKeysShowHome);
             home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_FAVOURITES);
             return home->GetOrganizer()->GetListCtrl();
         }},
        {"explorer's folders",
         [&](wxPoint&) -> wxWindow* {
             qmProgramCommand(kBoardKeysShowHome);
             home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_EXPLORER);
             return static_cast<qmDocumentExplorer*>(home->GetExplorer())->GetDirCtrl()->GetTreeCtrl();
         }},
        {"scrapbook tree",
         [&](wxPoint&) -> wxWindow* {
             qmProgramCommand(kBoardKeysShowScrapbook);
             return manager->GetTreeCtrl();
         }},
        {"web link description",
         [&](wxPoint&) -> wxWindow* {
             qmProgramCommand(kBoardKeysShowScrapbook);
             qmProgramCommand(kBoardKeysAddWebLinkScrap);
             pmDocument* scrap = BoardKeysLastScrap(project);
             auto* view = scrap ? wxDynamicCast(scrap->GetView(), pmURLView) : nullptr;
             return view && view->GetURLPanel() ? view->GetURLPanel()->GetDescriptionCtrl() : nullptr;
         }},
        {"collage",
         [&](wxPoint&) -> wxWindow* {
             qmProgramCommand(kBoardKeysShowScrapbook);
             qmProgramCommand(kBoardKeysAddCollageScrap);
             pmDocument* scrap = BoardKeysLastScrap(project);
             auto* view = scrap ? wxDynamicCast(scrap->GetView(), qmCollageView) : nullptr;
             return view ? view->GetCanvas() : nullptr;
         }},
    };
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.name);
        wxPoint at = wxDefaultPosition;
        wxWindow* target = place.reach(at);
        ASSERT_NE(nullptr, target);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return target->IsShownOnScreen(); }));
        qmClickWindow(target, at);
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(focus && (focus == target || target->IsDescendant(focus))) << "the click left the keys elsewhere";
        BoardKeysExpectMenuShortcutsWork();
    }
    qmProgramSaveAndCloseAll();
}

