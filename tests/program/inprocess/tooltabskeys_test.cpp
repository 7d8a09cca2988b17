// The writer turns the tool tabs off and on in Preferences > General while typing in a book's page, then
// goes on with the keys alone (real keys through the X server, no click into the window first): the tool
// keys Alt+4 and Alt+5 bring the journal and the notebook, and what is typed then goes into the page.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "mainwindow/mainframe.h"
#include "preferences/generalpage.h"
#include "preferences/preferencesdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
qmBookToolWindow* ToolTabsKeysBook(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// Preferences > General, "Show tool tabs" clicked to the wanted state, then OK.
void ToolTabsKeysSetInPreferences(bool tabs)
{
    qmDialogAnswerer answers;
    bool clicked = false;
    qmAnswerWithRealEvents(answers, [tabs, &clicked](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("General")));
        qmSettleWindows();
        auto* box = wxDynamicCast(dialog->FindWindow(qmGeneralSettingsPage::ID_USE_TOOL_TABS), wxCheckBox);
        ASSERT_TRUE(box && box->IsShownOnScreen());
        if (box->GetValue() != tabs)
            qmClickWindow(box);
        clicked = box->GetValue() == tabs;
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmProgramSettleUntil([&shown] { return !shown.IsModal(); }, 50);
        if (shown.IsModal())
            shown.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(qmProgramCommand(4602));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    ASSERT_TRUE(clicked) << "the box did not take the click";
    ASSERT_EQ(tabs, qmGetSettingsHost().GetSettings()->m_useToolTabs);
    qmMainFrame& frame = qmProgramMainFrame();
    qmProgramSettleUntil([&frame] { return frame.IsActive(); });
    qmSettleWindows();
}

// Alt with the digit, then the tool's page is in front and its editor takes what is typed.
void ToolTabsKeysExpectToolKeyAndTyping(char digit, bool journal, const wxString& typed)
{
    SCOPED_TRACE(std::string("Alt+") + digit);
    qmMainFrame& frame = qmProgramMainFrame();
    qmPressKey(digit, wxMOD_ALT);
    qmProgramSettleUntil([] { return false; }, 20);
    EXPECT_EQ(journal ? qmTOOL_JOURNAL : qmTOOL_NOTEBOOK, frame.GetCurrentToolId()) << "the tool key did nothing";
    qmBookToolWindow* book = ToolTabsKeysBook(journal);
    ASSERT_TRUE(book);
    wxRichTextCtrl* editor = book->GetRichTextEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsShownOnScreen()) << "the page is not in front";
    const wxString before = editor->GetValue();
    qmTypeText(typed);
    EXPECT_EQ(before + typed, editor->GetValue()) << "the typed letters went nowhere";
}
} // namespace

TEST_F(WriterFirstHour, AfterTheToolTabsAreTurnedOffOrOnTheKeysWorkWithoutAClick)
{
    qmBookToolWindow* journal = ToolTabsKeysBook(true);
    qmBookToolWindow* notebook = ToolTabsKeysBook(false);
    ASSERT_TRUE(journal && notebook);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Switch.qmj")), true));
    ASSERT_TRUE(notebook->OpenBook(qmProgramHomeDir().File(wxT("Switch.qmn")), true));
    ASSERT_TRUE(qmGetSettingsHost().GetSettings()->m_useToolTabs) << "the scenarios start with tool tabs";

    for (const bool tabs : {false, true})
    {
        SCOPED_TRACE(tabs ? "tool tabs turned on" : "tool tabs turned off");
        // The keys in the journal's page, as the writer left them after typing there.
        ASSERT_TRUE(qmProgramCommand(3503));
        qmSettleWindows();
        wxRichTextCtrl* page = journal->GetRichTextEditor();
        ASSERT_TRUE(page && page->IsShownOnScreen());
        qmClickWindow(page);
        ASSERT_EQ(page, wxWindow::FindFocus());

        ToolTabsKeysSetInPreferences(tabs);
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(focus && focus->IsShownOnScreen() && wxGetTopLevelParent(focus) == &qmProgramMainFrame())
            << "the keys are with no window the writer can see";
        ToolTabsKeysExpectToolKeyAndTyping('4', true, wxT("QQ"));
        ToolTabsKeysExpectToolKeyAndTyping('5', false, wxT("RR"));
    }
    EXPECT_TRUE(journal->CloseBook(true));
    EXPECT_TRUE(notebook->CloseBook(true));
}

// The same when the window with the keys is put away by a key: the bookshelf, clicked into and closed again
// with Ctrl+H (Help > Contents), leaves the keys to the tool in front.
TEST_F(WriterFirstHour, ClosingTheBookshelfWithTheKeysInItLeavesThemToTheTools)
{
    qmBookToolWindow* journal = ToolTabsKeysBook(true);
    qmBookToolWindow* notebook = ToolTabsKeysBook(false);
    ASSERT_TRUE(journal && notebook);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Shelf.qmj")), true));
    ASSERT_TRUE(notebook->OpenBook(qmProgramHomeDir().File(wxT("Shelf.qmn")), true));
    qmMainFrame& frame = qmProgramMainFrame();
    wxAuiPaneInfo& shelf = frame.GetAuiManager().GetPane(wxT("Bookshelf"));
    ASSERT_TRUE(shelf.IsOk());
    if (!shelf.IsShown())
        ASSERT_TRUE(qmProgramCommand(wxID_HELP));
    qmSettleWindows();
    ASSERT_TRUE(shelf.IsShown() && shelf.window->IsShownOnScreen());
    qmClickWindow(shelf.window);
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_TRUE(focus && shelf.window->IsDescendant(focus)) << "the click left the keys outside the bookshelf";

    qmPressKey('H', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&shelf] { return !shelf.IsShown(); }, 50)) << "Ctrl+H left the bookshelf open";
    ToolTabsKeysExpectToolKeyAndTyping('5', false, wxT("SS"));
    ToolTabsKeysExpectToolKeyAndTyping('4', true, wxT("TT"));
    EXPECT_TRUE(journal->CloseBook(true));
    EXPECT_TRUE(notebook->CloseBook(true));
}

// "Show tool tabs" switched in Preferences > General, with OK: the tool the writer was in stays in front,
// whether it becomes a page over the Home desktop or its own tab again (the switch once took her Home).
TEST_F(WriterFirstHour, SwitchingTheToolTabsKeepsTheToolTheWriterWasIn)
{
    qmBookToolWindow* journal = ToolTabsKeysBook(true);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Stay.qmj")), true));
    ASSERT_TRUE(qmProgramShowOutline());
    const struct
    {
        const char* tool;
        int command;
        int id;
        bool tabs;
    } switches[] = {{"journal", 3503, qmTOOL_JOURNAL, false},
                    {"journal", 3503, qmTOOL_JOURNAL, true},
                    {"outliner", 3501, qmTOOL_PLOTWEAVE, false},
                    {"scrapbook", 3502, qmTOOL_SCRAPBOOK, true}};
    qmMainFrame& frame = qmProgramMainFrame();
    for (const auto& change : switches)
    {
        SCOPED_TRACE(std::string(change.tool) + (change.tabs ? ", tabs turned on" : ", tabs turned off"));
        ASSERT_TRUE(qmProgramCommand(change.command));
        qmSettleWindows();
        ASSERT_EQ(change.id, frame.GetCurrentToolId());
        ToolTabsKeysSetInPreferences(change.tabs);
        EXPECT_EQ(change.id, frame.GetCurrentToolId()) << "the switch left the tool";
        wxWindow* tool = frame.GetActiveToolWindow();
        EXPECT_TRUE(tool && tool->IsShownOnScreen()) << "the tool is not in sight";
    }
    if (!qmGetSettingsHost().GetSettings()->m_useToolTabs)
        ToolTabsKeysSetInPreferences(true);
    EXPECT_TRUE(journal->CloseBook(true));
    // The outliner in front again, where the next scenario closes what this one left open.
    qmProgramCommand(3501);
    qmSettleWindows();
}
