// The program's main window with the outliner only, as a writer first meets it: every command whose tool,
// book or dialog is not installed yet is greyed or says so, and comes alive when it is installed.
#include "outlinermainwindow.h"
#include "outline/editor/editorfixtures.h"

#include "toolhost/settings.h"
#include "controls/countdowntimer.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowtesthost.h"
#include "mainwindow/newfiledialog.h"
#include "mainwindow/toolbook.h"
#include "mainwindow/writingaids.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <vector>

namespace
{
// The field enabled has a meaning only when set is true, which is when some handler called Enable
// on the event.
struct AbsentToolsUpdate
{
    bool set;
    bool enabled;
};

// ProcessEvent runs the handlers before it returns, so the answer can be read from the event at
// once, with no wait for idle time or for a menu to open.
AbsentToolsUpdate AbsentToolsUpdateThroughFrame(qmMainFrame* frame, int id)
{
    wxUpdateUIEvent update(id);
    update.SetEventObject(frame);
    frame->ProcessEvent(update);
    return {update.GetSetEnabled(), update.GetEnabled()};
}

// The outliner's page of the tool book (its dock container).
wxWindow* AbsentToolsOutlinerPage(qmMainFrame* frame)
{
    // FindPage and GetCurrentPage deal in the windows that are the book's own pages, so the
    // container goes first and the bare outliner window serves only when there is no container.
    return frame->m_plotweaveDockContainer ? frame->m_plotweaveDockContainer : frame->m_plotweaveWindow;
}

// Greyed takes an explicit Enable(false). An event that no handler answered, {false, false}, does
// not count as greyed.
bool AbsentToolsIsGreyed(qmMainFrame* frame, int id)
{
    const AbsentToolsUpdate state = AbsentToolsUpdateThroughFrame(frame, id);
    return state.set && !state.enabled;
}

// The exact opposite of AbsentToolsIsGreyed: a command without any answer counts as offered,
// because wxWidgets leaves such an item as it is.
bool AbsentToolsIsOffered(qmMainFrame* frame, int id)
{
    const AbsentToolsUpdate state = AbsentToolsUpdateThroughFrame(frame, id);
    return !state.set || state.enabled;
}

// The event goes straight to the frame and skips the menu item, so even a greyed command reaches
// its handler.
void AbsentToolsSendCommand(qmMainFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessEvent(command);
}

// The tip books and the timer dialog, as the journal tools will install them.
class AbsentToolsWritingAids : public qmWritingAidHooks
{
public:
    // The hooks that were installed before are kept and put back by the destructor, so objects of
    // this class must end in the reverse order of their creation.
    AbsentToolsWritingAids() { m_previous = qmSetWritingAidHooks(this); }
    ~AbsentToolsWritingAids() override { qmSetWritingAidHooks(m_previous); }
    bool HasTipFile(int number) override { return number == 2; }
    bool HasTimerDialog() override { return true; }
    // The timer is a member, so the pointer is good only as long as this object lives.
    wxCountdownTimer* GetCountdownTimer() override { return &timer; }
    // Counting in place of a modal dialog lets the command return at once.
    void RunTimerDialog(wxCountdownTimer&, wxWindow*, int, const wxString&, const wxSize&, long, int) override
    {
        ++timerDialogs;
    }

    wxCountdownTimer timer;
    int timerDialogs = 0;

private:
    qmWritingAidHooks* m_previous = nullptr;
};

// The preferences runner is a plain function without an object of its own, so it leaves its record
// here; a test clears the list before use.
std::vector<wxString> g_absentToolsPreferencePages;

void AbsentToolsPreferencesRunner(qmSettings&, const wxString& page, const wxString&, wxObject*, wxWindow*)
{
    g_absentToolsPreferencePages.push_back(page);
}

// A help book of one page, in the project form the help controller reads.
wxString WriteAbsentToolsHelpBook(const wxString& folder)
{
    // The project file names the contents file and the page, so the three names must agree. Each
    // temporary wxFFile closes at the end of its statement, which puts the text on disk before the
    // path is returned.
    const wxString project = folder + "/guide.hhp";
    wxFFile(project, "w").Write("[OPTIONS]\nContents file=guide.hhc\nTitle=Guide\nDefault topic=page.htm\n"
                                "[FILES]\npage.htm\n");
    wxFFile(folder + "/guide.hhc", "w")
        .Write("<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Page\">"
               "<param name=\"Local\" value=\"page.htm\"></object></ul></body></html>");
    wxFFile(folder + "/page.htm", "w").Write("<html><body>Help</body></html>");
    return project;
}

// Members are built in order and destroyed in reverse, so the host is there before the main window
// and outlives it.
class AbsentToolsTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the frame
    // without checking for the outliner again.
    void SetUp() override { ASSERT_TRUE(m_main.Outline()); }

    qmMainWindowTestHost m_host;
    MainWindowWithOutliner m_main;
};
} // namespace

TEST_F(AbsentToolsTest, ToolPagesAreGreyedUntilTheirToolIsThereAndTheirShortcutsSaySo)
{
    qmMainFrame* frame = m_main.frame;
    EXPECT_TRUE(AbsentToolsIsOffered(frame, qmID_PLOTWEAVE_WINDOW));
    for (int id : {qmID_HOME_WINDOW, qmID_SCRAPBOOK_WINDOW, qmID_JOURNAL_WINDOW, qmID_NOTEBOOK_WINDOW,
                   qmID_PINBOARD_COMMAND})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(AbsentToolsIsGreyed(frame, id));
    }

    // Alt+1 reaches the command even while the toolbar's Home is greyed: the outliner stays in front.
    qmTopLevelToolBook* book = frame->GetToolBook();
    ASSERT_TRUE(book);
    // The outliner is put in front first, so that finding it there after the command shows that
    // the command did not switch pages.
    ASSERT_TRUE(book->SetSelection(book->FindPage(AbsentToolsOutlinerPage(frame))));
    AbsentToolsSendCommand(frame, qmID_HOME_WINDOW);
    EXPECT_EQ(AbsentToolsOutlinerPage(frame), book->GetCurrentPage());
    EXPECT_EQ("Home is not available in this version.", m_main.StatusText(0));

    // The empty page of an absent tool says what it is.
    wxWindow* scrapbookPage = frame->FindWindow(qmID_SCRAPBOOK_WINDOW);
    ASSERT_TRUE(scrapbookPage);
    bool told = false;
    // Only direct children of the page are searched, and one matching label among them is enough.
    for (wxWindow* child : scrapbookPage->GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            told = told || text->GetLabel() == "Scrapbook is not available in this version.";
    EXPECT_TRUE(told);

    // The tool's creation sets the frame's member: the command comes alive.
    frame->m_homeWindow = frame->FindWindow(qmID_HOME_WINDOW);
    // The update rule looks at the member when the event arrives, so setting the pointer is enough
    // and nothing has to be refreshed.
    EXPECT_TRUE(AbsentToolsIsOffered(frame, qmID_HOME_WINDOW));
    frame->m_homeWindow = nullptr;
}

TEST_F(AbsentToolsTest, TheToolsMenuSaysNoToolsAreInstalled)
{
    wxMenuBar* bar = m_main.frame->GetMenuBar();
    ASSERT_TRUE(bar);
    // FindMenu ignores the ampersand of the mnemonic when it compares titles.
    const int index = bar->FindMenu("&Tools");
    ASSERT_NE(wxNOT_FOUND, index);
    wxMenu* tools = bar->GetMenu(index);
    ASSERT_EQ(1u, tools->GetMenuItemCount());
    wxMenuItem* item = tools->FindItemByPosition(0);
    EXPECT_EQ("No tools are installed", item->GetItemLabelText());
    EXPECT_FALSE(item->IsEnabled());
}

TEST_F(AbsentToolsTest, NewProjectOffersOnlyTheKindsWhoseToolIsThere)
{
    std::vector<bool> offered;
    qmDialogAnswerer answerer;
    answerer.Answer([&offered](wxDialog* dialog) {
        // The loop relies on the dialog's radio button ids being consecutive. A missing button is
        // recorded as not offered.
        for (int id = qmNewFileDialog::ID_PLOTWEAVE; id <= qmNewFileDialog::ID_PINBOARD; ++id)
        {
            auto* radio = wxDynamicCast(dialog->FindWindow(id), wxRadioButton);
            offered.push_back(radio && radio->IsEnabled());
        }
        return int(wxID_CANCEL);
    });
    // The dialog is answered inside this call, so the list is filled when it returns; the cancel
    // answer ends the command without a new project.
    AbsentToolsSendCommand(m_main.frame, wxID_NEW);
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false}), offered);
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST_F(AbsentToolsTest, HelpCommandsNeedAHelpBook)
{
    qmMainFrame* frame = m_main.frame;
    for (int id : {int(wxID_HELP), 4615, 4616, 4812})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(AbsentToolsIsGreyed(frame, id));
    }
    // The folder is declared outside the loops so that the book's files last until the end of the
    // test.
    qmTempDir folder;
    ASSERT_TRUE(frame->GetHelpController());
    ASSERT_TRUE(frame->GetHelpController()->AddBook(wxFileName(WriteAbsentToolsHelpBook(folder.Path())), false));
    for (int id : {int(wxID_HELP), 4615, 4616, 4812})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(AbsentToolsIsOffered(frame, id));
    }
}

TEST_F(AbsentToolsTest, TipsTimerAndPreferencesComeAliveWhenInstalled)
{
    qmMainFrame* frame = m_main.frame;
    EXPECT_TRUE(AbsentToolsIsGreyed(frame, 4404));
    EXPECT_TRUE(AbsentToolsIsGreyed(frame, 1538));
    EXPECT_TRUE(AbsentToolsIsGreyed(frame, 4602));
    {
        // The inner block limits the hooks' life: both commands are offered only while this object
        // exists.
        AbsentToolsWritingAids aids;
        EXPECT_TRUE(AbsentToolsIsOffered(frame, 4404));
        EXPECT_TRUE(AbsentToolsIsOffered(frame, 1538));
        AbsentToolsSendCommand(frame, 1538);
        EXPECT_EQ(1, aids.timerDialogs);
    }

    g_absentToolsPreferencePages.clear();
    const qmPreferencesDialogRunner previous = qmSetPreferencesDialogRunner(&AbsentToolsPreferencesRunner);
    EXPECT_TRUE(AbsentToolsIsOffered(frame, 4602));
    qmTopLevelToolBook* book = frame->GetToolBook();
    // The runner is expected to get the page of the tool in front, so the outliner is selected
    // before Preferences is sent.
    ASSERT_TRUE(book->SetSelection(book->FindPage(AbsentToolsOutlinerPage(frame))));
    AbsentToolsSendCommand(frame, 4602);
    // The old runner goes back before the last check, which expects the command to be greyed
    // again.
    qmSetPreferencesDialogRunner(previous);
    EXPECT_EQ((std::vector<wxString>{"Plotweave"}), g_absentToolsPreferencePages);
    EXPECT_TRUE(AbsentToolsIsGreyed(frame, 4602));
}
