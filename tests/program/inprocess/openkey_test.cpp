// Ctrl+O pressed as the writer presses it (a real key through the X server) with each tool's page in front
// and the focus where the writer leaves it: in the page's text, its board, its tree, the Home page's
// organizer. Every time an Open dialog comes up, on the tools' own tabs and on the Home desktop.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/projectmanager.h"
#include "projects/projecttree.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>

#include <functional>

namespace
{
// Six rows each bring a page to the front and hand back the window that should have the focus, and
// the test runs them all twice, with tool tabs and without. For each row it clicks and focuses the
// window, presses the key and waits for a dialog, which is cancelled. The functions that show a
// page return null when a step on the way fails, and the test reports that under the row's name.
// The tabs setting belongs to the running program, so it is switched on again at the end.
void OpenKeySetTabs(bool tabs)
{
    // The stored setting and the frame's display are changed together, so that code reading either
    // one finds the same answer.
    qmGetSettingsHost().GetSettings()->m_useToolTabs = tabs;
    qmProgramMainFrame().ShowToolTabs(tabs);
    qmSettleWindows();
}

wxWindow* OpenKeyBookText(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    auto* book = container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow)
                           : nullptr;
    if (!book)
        return nullptr;
    // An editor that exists but is not on the screen counts as missing too, so the second round
    // can come through here again with the same path.
    if (!book->GetRichTextEditor() || !book->GetRichTextEditor()->IsShownOnScreen())
        book->OpenBook(qmProgramHomeDir().File(journal ? wxT("OpenKey.qmj") : wxT("OpenKey.qmn")), true);
    qmProgramCommand(journal ? 3503 : 3504);
    qmSettleWindows();
    // The editor is asked for again, because the check above may have found none before the book
    // was opened.
    return book->GetRichTextEditor();
}

wxWindow* OpenKeyPinboard()
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    if (!window || !qmProgramCommand(3510))
        return nullptr;
    qmSettleWindows();
    return window->GetPinboardCtrl();
}

wxWindow* OpenKeyScrapbookTree()
{
    if (!qmProgramCommand(3502))
        return nullptr;
    qmSettleWindows();
    // The tree comes from the project manager, not from a search of the frame's windows, so the
    // command above has to bring its page forward first.
    return pmProjectManager::GetProjectManager()->GetTreeCtrl();
}

wxWindow* OpenKeyOrganizer()
{
    qmHomeWindow* home = qmProgramShowHomePage(0);
    qmDocumentOrganizer* organizer = home ? qmFindHomeOrganizer(home) : nullptr;
    return organizer ? organizer->GetListCtrl() : nullptr;
}

wxWindow* OpenKeyOutline()
{
    qmPlotweaveDocument* outline = qmProgramShowOutline();
    auto* view = outline ? wxDynamicCast(outline->GetFirstView(), qmPlotweaveView) : nullptr;
    return view ? view->GetCurrentEditorWindow() : nullptr;
}

struct OpenKeyRow
{
    const char* name;
    // Called only when the loop reaches the row, after the tabs are set. The lambda also fixes the
    // journal or notebook choice, so every row is called without arguments.
    std::function<wxWindow*()> show;
};
} // namespace

TEST_F(WriterFirstHour, CtrlOOpensAnOpenDialogWithEveryToolInFront)
{
    const OpenKeyRow rows[] = {
        {"journal, caret in the page", [] { return OpenKeyBookText(true); }},
        {"notebook, caret in the page", [] { return OpenKeyBookText(false); }},
        {"pinboard, focus on the board", [] { return OpenKeyPinboard(); }},
        {"scrapbook, focus in the tree", [] { return OpenKeyScrapbookTree(); }},
        {"home, focus in the organizer", [] { return OpenKeyOrganizer(); }},
        {"plotweave, focus on the cards", [] { return OpenKeyOutline(); }},
    };
    for (bool tabs : {true, false})
    {
        SCOPED_TRACE(tabs ? "tools on their tabs" : "tools on the Home desktop");
        OpenKeySetTabs(tabs);
        for (const OpenKeyRow& row : rows)
        {
            SCOPED_TRACE(row.name);
            wxWindow* focus = row.show();
            ASSERT_TRUE(focus && focus->IsShownOnScreen()) << "the page did not show";
            // Halfway across and 8 pixels above the bottom edge: in a client area of 600 by 400
            // that is (300, 392), below the content when a page or list is short.
            qmClickWindow(focus, wxPoint(focus->GetClientSize().x / 2, focus->GetClientSize().y - 8));
            // The click may not leave the focus on this very window, so it is set outright before
            // the key is sent.
            focus->SetFocus();
            qmSettleWindows();
            // Made after the click, so only dialogs that follow from the key are counted, and
            // before the key, so an answer is ready when the modal dialog opens. Cancel keeps any
            // file from being opened between rows.
            qmDialogAnswerer answers;
            answers.Answer(wxID_CANCEL);
            qmPressKey('O', wxMOD_CONTROL);
            // The key arrives as an event some time after it is sent, so the count is polled, and
            // the wait ends as soon as a dialog has been shown.
            qmProgramSettleUntil([&answers] { return answers.GetShownCount() > 0; }, 50);
            ASSERT_EQ(1u, answers.GetShownCount()) << "no Open dialog came up";
            EXPECT_EQ(wxT("wxFileDialog"), answers.GetShown()[0].className);
        }
    }
    OpenKeySetTabs(true);
}
