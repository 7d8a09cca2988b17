// The keys of the journal and the notebook as the writer presses them: the tool keys Alt+1 to Alt+6 show
// their tool whenever pressed, also after a click on the desktop put the book away, and Ctrl+PgUp /
// Ctrl+PgDn in a book's page editor go to the previous and next entry (page), on the desktop and on the
// books' own tool tabs. Real key presses go through the X server to the window under the pointer.
#include "inprocess/programsession.h"

#include "books/bookdocument.h"
#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopwindow.h"
#include "desktop/home/homewindow.h"
#include "mainwindow/mainframe.h"
#include "pinboard/shape.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

namespace
{
qmBookToolWindow* BookKeysWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// The books on the Home desktop (tool tabs off) for the scenario's length, or on their own tabs.
class BookKeysLayout
{
public:
    explicit BookKeysLayout(bool onDesktop) : m_onDesktop(onDesktop)
    {
        if (m_onDesktop)
            SetTabs(false);
    }
    ~BookKeysLayout()
    {
        if (m_onDesktop)
            SetTabs(true);
    }

private:
    static void SetTabs(bool tabs)
    {
        qmGetSettingsHost().GetSettings()->m_useToolTabs = tabs;
        qmProgramMainFrame().ShowToolTabs(tabs);
        qmSettleWindows();
    }
    bool m_onDesktop;
};

qmDesktopCtrl* BookKeysDesktop()
{
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    return home ? home->GetDesktopCtrl() : nullptr;
}

// A real Alt+digit with the pointer over the main window.
void BookKeysPressToolKey(char digit)
{
    qmPressKey(digit, wxMOD_ALT);
    qmProgramSettleUntil([] { return false; }, 20);
}
} // namespace

TEST_F(WriterFirstHour, TheToolKeysShowTheirToolAfterAClickOnTheDesktopPutTheBookAway)
{
    qmBookToolWindow* journal = BookKeysWindow(true);
    qmBookToolWindow* notebook = BookKeysWindow(false);
    ASSERT_TRUE(journal && notebook);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Keys.qmj")), true));
    ASSERT_TRUE(notebook->OpenBook(qmProgramHomeDir().File(wxT("Keys.qmn")), true));
    BookKeysLayout layout(true);
    qmDesktopCtrl* desktop = BookKeysDesktop();
    ASSERT_TRUE(desktop && desktop->GetBook());
    qmMainFrame& frame = qmProgramMainFrame();

    struct ToolKey
    {
        char digit;
        int tool;
        qmBookToolWindow* book;
    };
    const ToolKey keys[] = {{'4', qmTOOL_JOURNAL, journal}, {'5', qmTOOL_NOTEBOOK, notebook},
                            {'2', qmTOOL_PLOTWEAVE, nullptr}, {'4', qmTOOL_JOURNAL, journal},
                            {'3', qmTOOL_SCRAPBOOK, nullptr}, {'5', qmTOOL_NOTEBOOK, notebook},
                            {'1', qmTOOL_HOME, nullptr}};
    int round = 0;
    for (const ToolKey& key : keys)
    {
        // Each click somewhere else: two clicks on one spot in quick succession make a double click.
        const wxPoint bare(desktop->GetClientSize().x - 8 - 40 * (round % 4), desktop->GetClientSize().y - 8 - 40 * (round / 4));
        ++round;
        SCOPED_TRACE(std::string("Alt+") + key.digit);
        // Home in front with the journal shown over the desktop, then a click on the bare desktop.
        ASSERT_TRUE(qmProgramCommand(3503));
        qmSettleWindows();
        ASSERT_TRUE(desktop->GetBook()->IsShown());
        // The pointer over the bare desktop, pressed there: what the writer's click sends.
        wxUIActionSimulator().MouseMove(desktop->ClientToScreen(bare));
        qmSettleWindows();
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(desktop);
        press.SetPosition(bare);
        desktop->GetEventHandler()->ProcessEvent(press);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetEventObject(desktop);
        release.SetPosition(bare);
        desktop->GetEventHandler()->ProcessEvent(release);
        ASSERT_TRUE(qmProgramSettleUntil([desktop] { return !desktop->GetBook()->IsShown(); }))
            << "the click put the book away";

        BookKeysPressToolKey(key.digit);
        EXPECT_EQ(key.tool, frame.GetCurrentToolId());
        if (key.book)
        {
            EXPECT_TRUE(desktop->GetBook()->IsShown());
            EXPECT_TRUE(key.book->IsShownOnScreen()) << "the book is not in front";
        }
    }
    EXPECT_TRUE(journal->CloseBook(true));
    EXPECT_TRUE(notebook->CloseBook(true));
}

TEST_F(WriterFirstHour, CtrlPageUpAndDownInABooksPageGoToThePreviousAndNextEntry)
{
    const wxDateTime day(14, wxDateTime::Mar, 2024);
    for (const bool onDesktop : {false, true})
    {
        for (const bool isJournal : {true, false})
        {
            SCOPED_TRACE(std::string(isJournal ? "journal" : "notebook") + (onDesktop ? " on the desktop" : " on its tab"));
            BookKeysLayout layout(onDesktop);
            qmBookToolWindow* window = BookKeysWindow(isJournal);
            ASSERT_TRUE(window);
            ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(isJournal ? wxT("Pages.qmj") : wxT("Pages.qmn")), true));
            ASSERT_TRUE(qmProgramCommand(isJournal ? 3503 : 3504));
            qmSettleWindows();
            auto* journal = wxDynamicCast(window->GetView(), qmJournalView);
            auto* notebook = wxDynamicCast(window->GetView(), qmNotebookView);
            ASSERT_TRUE(isJournal ? journal != nullptr : notebook != nullptr);
            ASSERT_TRUE(isJournal ? journal->GoToDate(day) : notebook->GoToPage(2));
            const wxString start = window->GetView()->GetCurrentEntryName();
            wxRichTextCtrl* editor = window->GetRichTextEditor();
            ASSERT_TRUE(editor && editor->IsShownOnScreen());
            qmClickWindow(editor);
            editor->SetFocus();
            editor->WriteText(wxT("Rain all day."));
            qmSettleWindows();

            qmPressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
            qmSettleWindows();
            const wxString next = window->GetView()->GetCurrentEntryName();
            EXPECT_NE(start, next) << "Ctrl+PgDn stayed on the entry";
            qmPressKey(WXK_PAGEUP, wxMOD_CONTROL);
            qmSettleWindows();
            EXPECT_EQ(start, window->GetView()->GetCurrentEntryName()) << "Ctrl+PgUp did not come back";
            EXPECT_NE(wxNOT_FOUND, editor->GetValue().Find(wxT("Rain all day."))) << "the entry lost its words";
            qmPressKey(WXK_PAGEUP, wxMOD_CONTROL);
            qmSettleWindows();
            EXPECT_NE(start, window->GetView()->GetCurrentEntryName()) << "Ctrl+PgUp stayed on the entry";
            EXPECT_NE(next, window->GetView()->GetCurrentEntryName());
            EXPECT_TRUE(window->CloseBook(true));
        }
    }
}

namespace
{
// The Home desktop's icon of the caption, double-clicked as the writer does.
void BookKeysDoubleClickIcon(const wxString& caption)
{
    qmDesktopCtrl* desktop = BookKeysDesktop();
    ASSERT_NE(nullptr, desktop);
    wxPinboardShape* icon = nullptr;
    for (wxPinboardShape* shape : desktop->GetBoard()->GetShapes())
        if (shape->GetCaption() == caption)
            icon = shape;
    ASSERT_NE(nullptr, icon) << caption;
    qmDoubleClickWindow(desktop, icon->GetRect(desktop->GetBoard()).GetPosition() + wxPoint(8, 8));
    qmProgramSettleUntil([] { return false; }, 20);
}
} // namespace

// After an abnormal end the start opens no book, which leaves the journal's and notebook's pages as a
// closed book leaves them: a frame that takes neither typing nor clicks. The tool key and the Home icon
// bring the page with its book, ready for typing; with no book to open they say how to open one.
TEST_F(WriterFirstHour, TheToolKeyAndTheHomeIconOpenTheBookThatStartLeftClosed)
{
    BookKeysLayout layout(true);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    for (const bool isJournal : {true, false})
    {
        for (const bool byKey : {true, false})
        {
            SCOPED_TRACE(std::string(isJournal ? "journal" : "notebook") + (byKey ? " by its key" : " by its icon"));
            qmBookToolWindow* window = BookKeysWindow(isJournal);
            ASSERT_TRUE(window);
            const wxString path = qmProgramHomeDir().File(isJournal ? wxT("Kept.qmj") : wxT("Kept.qmn"));
            ASSERT_TRUE(window->OpenBook(path, true));
            ASSERT_TRUE(window->CloseBook(true));
            ASSERT_EQ(nullptr, window->GetBookDocument());
            ASSERT_TRUE(qmProgramCommand(3500));
            qmSettleWindows();

            if (byKey)
                BookKeysPressToolKey(isJournal ? '4' : '5');
            else
                BookKeysDoubleClickIcon(isJournal ? wxT("Journal") : wxT("Notebook"));
            ASSERT_NE(nullptr, window->GetBookDocument()) << "the page came without its book";
            EXPECT_EQ(path, window->GetBookDocument()->GetFilename());
            wxRichTextCtrl* editor = window->GetRichTextEditor();
            ASSERT_TRUE(editor && editor->IsShownOnScreen());
            qmClickWindow(editor);
            qmTypeText(wxT("Typed at once"));
            qmSettleWindows();
            EXPECT_NE(wxNOT_FOUND, editor->GetValue().Find(wxT("Typed at once")));
            EXPECT_TRUE(window->CloseBook(true));
        }

        // The book last used is gone and no other is named: the page says how to open one.
        qmBookToolWindow* window = BookKeysWindow(isJournal);
        const wxString group = isJournal ? wxT("Journal") : wxT("Notebook");
        const wxString kept = manager->GetStringSetting(group + wxT("/LastFile"), wxEmptyString);
        manager->WriteString(group + wxT("/LastFile"), qmProgramHomeDir().File(wxT("gone/") + group + wxT(".book")));
        {
            qmDialogAnswerer answers;
            answers.SetFallback(wxID_OK);
            ASSERT_TRUE(qmProgramCommand(3500));
            qmSettleWindows();
            BookKeysPressToolKey(isJournal ? '4' : '5');
            EXPECT_EQ(nullptr, window->GetBookDocument());
            bool told = false;
            for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
                told = told || shown.message.StartsWith(isJournal ? wxT("No journal is open.") : wxT("No notebook is open."));
            EXPECT_TRUE(told) << "nothing said how to open a book";
        }
        manager->WriteString(group + wxT("/LastFile"), kept);
    }
}

// Go To Page... from the notebook's menu: a number given in its prompt, OK, and the next keys are written on
// the page gone to (they went nowhere once the prompt had closed).
TEST_F(WriterFirstHour, TheNotebooksGoToPageLeavesTheKeysOnThePageGoneTo)
{
    qmBookToolWindow* window = BookKeysWindow(false);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Numbered.qmn")), true));
    ASSERT_TRUE(qmProgramCommand(3504));
    qmSettleWindows();
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    ASSERT_TRUE(editor && editor->IsShownOnScreen());
    qmClickWindow(editor);

    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& dialog) {
        wxSpinCtrl* number = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            number = number ? number : wxDynamicCast(child, wxSpinCtrl);
        if (number)
            number->SetValue(12);
        qmClickButton(&dialog, wxID_OK);
    });
    ASSERT_TRUE(qmProgramCommand(1539));
    qmSettleWindows();
    ASSERT_EQ(wxT("012"), window->GetView()->GetCurrentEntryName());
    qmTypeText(wxT("Idea on page twelve"));
    qmSettleWindows();
    EXPECT_NE(wxNOT_FOUND, editor->GetValue().Find(wxT("Idea on page twelve"))) << "the keys went elsewhere";
    EXPECT_TRUE(window->CloseBook(true));
}

// Ctrl+W on a book's own tab closes the book and leaves its page empty; the tool keys go on showing their
// tools from there, at once and after a click into the empty page.
TEST_F(WriterFirstHour, TheToolKeysWorkAfterCtrlWClosedTheBookOnItsTab)
{
    BookKeysLayout layout(false);
    qmMainFrame& frame = qmProgramMainFrame();
    const struct
    {
        bool journal;
        bool clickFirst;
        char digit;
        int tool;
    } cases[] = {{true, false, '2', qmTOOL_PLOTWEAVE},
                 {true, true, '3', qmTOOL_SCRAPBOOK},
                 {false, false, '3', qmTOOL_SCRAPBOOK},
                 {false, true, '2', qmTOOL_PLOTWEAVE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.journal ? "journal" : "notebook") + (c.clickFirst ? ", page clicked" : "") +
                     ", Alt+" + c.digit);
        qmBookToolWindow* window = BookKeysWindow(c.journal);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(c.journal ? wxT("Shut.qmj") : wxT("Shut.qmn")), true));
        ASSERT_TRUE(qmProgramCommand(c.journal ? 3503 : 3504));
        qmSettleWindows();
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_TRUE(editor && editor->IsShownOnScreen());
        qmClickWindow(editor);

        qmPressKey('W', wxMOD_CONTROL);
        ASSERT_TRUE(qmProgramSettleUntil([window] { return window->GetBookDocument() == nullptr; }))
            << "Ctrl+W left the book open";
        ASSERT_EQ(c.journal ? qmTOOL_JOURNAL : qmTOOL_NOTEBOOK, frame.GetCurrentToolId());
        if (c.clickFirst)
        {
            ASSERT_TRUE(window->IsShownOnScreen());
            qmClickWindow(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
            ASSERT_EQ(nullptr, window->GetBookDocument());
        }
        BookKeysPressToolKey(c.digit);
        EXPECT_EQ(c.tool, frame.GetCurrentToolId()) << "the tool key did nothing";
    }
}
