// The desktop's part of the running program: the Tools menu opens the tool pages and runs the desktop's
// tools, which "Desktop.db" keeps from one start to the next.
#include "inprocess/programsession.h"

#include "books/aids/cookies.h"
#include "books/booktoolwindows.h"
#include "controls/editorcontainer.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopinstall.h"
#include "desktop/desktopshapes.h"
#include "desktop/desktopwindow.h"
#include "mainwindow/toolbook.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "desktop/home/webbrowser.h"
#include "toolhost/toolwindows.h"
#include "desktop/tool.h"
#include "desktop/toolsdb.h"
#include "mainwindow/mainframe.h"
#include "platform/clipboardstate.h"
#include "platform/launcher.h"
#include "pinboard/boarddata.h"
#include "pinboard/imageshape.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The writer turns the tool tabs off: the journal and the other page tools move onto the desktop. The
// tabs come back when the scope ends.
class DesktopScenarioTabsOff
{
public:
    DesktopScenarioTabsOff() : m_frame(qmProgramMainFrame()), m_settings(qmGetSettingsHost().GetSettings())
    {
        if (!m_settings)
            return;
        m_settings->m_useToolTabs = false;
        m_off = m_frame.ShowToolTabs(false);
    }
    ~DesktopScenarioTabsOff()
    {
        if (!m_settings)
            return;
        m_settings->m_useToolTabs = true;
        m_frame.ShowToolTabs(true);
    }
    bool IsOff() const { return m_off; }

private:
    qmMainFrame& m_frame;
    qmSettings* m_settings;
    bool m_off = false;
};
// A held click on a spot of the desktop where no icon lies; false when the desktop has none.
bool DesktopClickEmptySpot(qmDesktopCtrl* desktop)
{
    wxPoint empty(-1, -1);
    const wxSize client = desktop->GetClientSize();
    for (int y = client.y / 3; y < client.y - 20 && empty.x < 0; y += 10)
        for (int x = client.x / 3; x < client.x - 20 && empty.x < 0; x += 10)
            if (!desktop->HitTest(wxPoint(x, y) + desktop->GetViewStartInPixels()))
                empty = wxPoint(x, y);
    if (empty.x < 0)
        return false;
    qmClickWindow(desktop, empty);
    return true;
}
} // namespace

TEST_F(WriterFirstHour, TheToolsMenuListsTheToolPagesAndOpensThem)
{
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    ASSERT_NE(nullptr, menus);
    const int at = menus->FindMenu(_("&Tools"));
    ASSERT_NE(wxNOT_FOUND, at);
    wxMenu* tools = menus->GetMenu(at);
    ASSERT_GE(tools->GetMenuItemCount(), 7u);
    const int pageIds[] = {3500, 3501, 3502, 3503, 3504, 3510, 3507};
    const char* labels[] = {"Home", "Plotweave", "Scrapbook", "Journal", "Notebook", "Pinboard", "Web"};
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(labels[i]);
        wxMenuItem* item = tools->FindItemByPosition(i);
        EXPECT_EQ(pageIds[i], item->GetId());
        EXPECT_EQ(labels[i], item->GetItemLabelText());
    }
    EXPECT_EQ(wxNOT_FOUND, tools->FindItem(_("No tools are installed")));

    // The journal's entry brings its page forward, as the tool bar's button does.
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    ASSERT_TRUE(tools->FindItem(3503)->IsEnabled());
    EXPECT_TRUE(qmProgramCommand(3503));
    EXPECT_TRUE(qmProgramCommand(3501));
}

TEST_F(WriterFirstHour, TheDesktopToolsAreSavedListedRunAndKeptForTheNextStart)
{
    qmToolsDB* db = qmDesktopToolsDB();
    ASSERT_NE(nullptr, db);
    // The first start made the default tools and saved them.
    EXPECT_TRUE(wxFileExists(db->GetFilename()));
    ASSERT_NE(nullptr, db->FindToolByTitle(wxT("Backup")));
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    wxMenu* tools = menus->GetMenu(menus->FindMenu(_("&Tools")));
    wxMenuItem* backup = tools->FindItem(db->FindToolByTitle(wxT("Backup"))->m_commandId);
    ASSERT_NE(nullptr, backup);
    EXPECT_EQ(wxT("Backup"), backup->GetItemLabelText());
    // The page tools stand in the fixed entries only.
    EXPECT_EQ(nullptr, tools->FindItem(db->FindToolByTitle(wxT("Journal"))->m_commandId));

    // The writer adds a shortcut to a document of theirs and runs it: the desktop's opener gets the
    // file, never a shell command.
    const wxString document = qmProgramHomeDir().Write(wxT("Research/river notes.txt"), "the river rises");
    auto* shortcut = new qmTool;
    shortcut->m_title = wxT("River notes");
    shortcut->m_location = document;
    shortcut->AssignNewId();
    const int id = shortcut->m_commandId;
    db->AddTool(shortcut);
    db->GetBoard().SetModified(true);
    ASSERT_TRUE(db->SaveIfModified());
    {
        qmRecordingDesktopLauncher launcher;
        EXPECT_TRUE(qmProgramCommand(id));
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Document, launcher.GetRequests()[0].kind);
        EXPECT_EQ(document, launcher.GetRequests()[0].args[0]);
    }

    // What the next start reads.
    qmToolsDB next;
    ASSERT_TRUE(next.LoadFile(db->GetFilename()));
    ASSERT_NE(nullptr, next.FindToolByTitle(wxT("River notes")));
    EXPECT_EQ(document, next.FindToolByTitle(wxT("River notes"))->m_location);
    EXPECT_EQ(db->GetToolCount(), next.GetToolCount());
    EXPECT_NE(nullptr, next.FindClockShape());

    db->DeleteTool(db->FindToolByTitle(wxT("River notes")));
    db->GetBoard().SetModified(true);
    EXPECT_TRUE(db->SaveIfModified());
}

TEST_F(WriterFirstHour, TheHomePageShowsTheDesktopWhereADroppedFileBecomesAShortcut)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    ASSERT_NE(nullptr, desktop);
    qmToolsDB* db = desktop->GetToolsDB();
    ASSERT_EQ(qmDesktopToolsDB(), db);
    ASSERT_NE(nullptr, desktop->GetStartButton());

    const wxString document = qmProgramHomeDir().Write(wxT("Drafts/opening scene.txt"), "It was raining.");
    wxArrayString files;
    files.Add(document);
    EXPECT_TRUE(desktop->OnDropFiles(120, 120, files));
    qmTool* shortcut = db->FindToolByTitle(wxT("opening scene.txt"));
    ASSERT_NE(nullptr, shortcut);
    // The new shortcut is in the Tools menu at once.
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    wxMenu* tools = menus->GetMenu(menus->FindMenu(_("&Tools")));
    EXPECT_NE(nullptr, tools->FindItem(shortcut->m_commandId));
    {
        qmRecordingDesktopLauncher launcher;
        EXPECT_TRUE(qmProgramCommand(shortcut->m_commandId));
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_EQ(document, launcher.GetRequests()[0].args[0]);
    }
    // Kept for the next start.
    ASSERT_TRUE(db->SaveIfModified());
    qmToolsDB next;
    ASSERT_TRUE(next.LoadFile(db->GetFilename()));
    EXPECT_NE(nullptr, next.FindToolByTitle(wxT("opening scene.txt")));

    // Undo takes it away again, from the desktop and the menu.
    wxPinboardUndo(&db->GetBoard());
    EXPECT_EQ(nullptr, db->FindToolByTitle(wxT("opening scene.txt")));
    EXPECT_TRUE(db->SaveIfModified());
}

TEST_F(WriterFirstHour, HomeShowsTheOrganizerBesideTheLauncherAndHidesItOnCommand)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmSettleWindows();
    ASSERT_TRUE(home->IsOrganizerShown());
    wxWindow* organizer = home->GetNotebook();
    wxWindow* launcher = home->GetDesktopWindow();
    EXPECT_EQ(launcher, frame.GetDesktopWindow());
    EXPECT_TRUE(launcher->IsShownOnScreen());
    EXPECT_LT(organizer->GetScreenRect().GetRight(), launcher->GetScreenRect().GetLeft());
    const int width = organizer->GetSize().x;

    // "File Organizer" hides the pane, its check mark follows, and showing it again keeps the width.
    EXPECT_TRUE(qmProgramCommand(1540));
    qmSettleWindows();
    EXPECT_FALSE(home->IsOrganizerShown());
    qmProgramUpdateWindowUI(&frame);
    wxMenuItem* item = frame.GetMenuBar()->FindItem(1540);
    ASSERT_NE(nullptr, item);
    EXPECT_FALSE(item->IsChecked());
    EXPECT_TRUE(qmProgramCommand(1540));
    qmSettleWindows();
    EXPECT_TRUE(home->IsOrganizerShown());
    EXPECT_EQ(width, organizer->GetSize().x);
    qmProgramUpdateWindowUI(&frame);
    EXPECT_TRUE(item->IsChecked());
}

TEST_F(WriterFirstHour, TheJournalOpensFromTheDesktopAsABookPageAndAClickOnTheDesktopHidesIt)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    // The writer turns the tool tabs off: the journal and the other page tools move onto the desktop.
    DesktopScenarioTabsOff tabsOff;
    ASSERT_TRUE(tabsOff.IsOff());
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    EXPECT_TRUE(qmProgramCommand(3500));
    qmDesktopBook* book = desktop->GetBook();
    ASSERT_NE(nullptr, book);
    // The pages of the tools on the desktop, in their order.
    ASSERT_EQ(4u, book->GetPageCount());
    const char* captions[] = {"Journal", "Notebook", "Cookies", "Names"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(wxString(captions[i]), book->GetPageText(i));
    EXPECT_EQ(frame.m_journalContainer, book->GetPage(0));
    // On the desktop the journal's and notebook's pages go by their desktop names, the names page takes
    // the whole width.
    EXPECT_EQ(wxT("Journal Window"), book->GetPage(0)->GetName());
    EXPECT_EQ(wxT("Notebook Window"), book->GetPage(1)->GetName());
    auto* namesPage = wxDynamicCast(book->GetPage(3), wxEditorContainerWindow);
    ASSERT_NE(nullptr, namesPage);
    EXPECT_TRUE(namesPage->GetNeverCentre());
    qmSettleWindows();
    EXPECT_FALSE(book->IsShown());

    // A journal is open: its page is the text the desktop's toolbar serves while it is shown.
    auto* journalWindow =
        wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(frame.m_journalContainer), qmBookToolWindow);
    ASSERT_NE(nullptr, journalWindow);
    ASSERT_TRUE(journalWindow->OpenBook(qmProgramHomeDir().File(wxT("Desktop diary.qmj")), true));
    desktop->HideBook();
    qmSettleWindows();
    ASSERT_FALSE(book->IsShown());

    // The writer runs the desktop's Journal tool.
    qmTool* journal = desktop->GetToolsDB()->FindToolByTitle(wxT("Journal"));
    ASSERT_NE(nullptr, journal);
    EXPECT_TRUE(qmProgramCommand(journal->m_commandId));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return book->IsShown(); }));
    EXPECT_EQ(0, book->GetSelection());
    EXPECT_EQ(home, frame.GetToolBook()->GetCurrentPage());
    const wxRect place = book->GetRect();
    // Clear of the start button, within the desktop.
    const wxRect start = desktop->GetStartButton()->GetRect(desktop->GetBoard());
    EXPECT_GT(place.x, start.GetRight());
    EXPECT_LE(place.GetRight(), desktop->GetClientSize().x - 10);
    // The journal's page edits with the desktop's toolbar, which is shown.
    EXPECT_TRUE(home->GetDesktopWindow()->GetToolBar()->IsShown());

    // A click on the empty desktop beside the book puts the desktop back.
    // The first free spot beside the book, clear of every note.
    wxPoint empty(-1, -1);
    const wxSize client = desktop->GetClientSize();
    for (int y = place.y + 10; y < place.GetBottom() && empty.x < 0; y += 10)
        for (int x = place.GetRight() + 30; x < client.x - 5 && empty.x < 0; x += 10)
            if (!desktop->HitTest(wxPoint(x, y) + desktop->GetViewStartInPixels()))
                empty = wxPoint(x, y);
    ASSERT_GE(empty.x, 0) << "the desktop has room beside the book";
    qmClickWindow(desktop, empty);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return !book->IsShown(); }));
    EXPECT_FALSE(home->GetDesktopWindow()->GetToolBar()->IsShown());
    EXPECT_EQ(home, frame.GetToolBook()->GetCurrentPage());

    // Tabs again while the journal is shown on the desktop: its page takes back its own toolbar.
    ASSERT_EQ(1, desktop->ShowBookPage(0));
    auto* journalContainer = wxDynamicCast(frame.m_journalContainer, wxRichTextEditorContainerWindow);
    ASSERT_NE(nullptr, journalContainer);
    wxToolBar* desktopToolBar = home->GetDesktopWindow()->GetToolBar();
    EXPECT_EQ(desktopToolBar, journalContainer->GetToolBar());
    settings->m_useToolTabs = true;
    ASSERT_TRUE(frame.ShowToolTabs(true));
    EXPECT_EQ(nullptr, desktop->GetBook());
    EXPECT_NE(desktopToolBar, journalContainer->GetToolBar());
    EXPECT_EQ(home->GetDesktopWindow(), desktopToolBar->GetParent());
    EXPECT_FALSE(journalContainer->HasBar(desktopToolBar));
    EXPECT_TRUE(home->GetDesktopWindow()->HasBar(desktopToolBar));
    EXPECT_NE(wxNOT_FOUND, frame.GetToolBook()->FindPage(journalContainer));
    EXPECT_NE(wxT("Journal Window"), journalContainer->GetName());
    EXPECT_FALSE(wxDynamicCast(frame.m_nameGeneratorWindow, wxEditorContainerWindow)->GetNeverCentre());
    EXPECT_TRUE(journalWindow->CloseBook(false));
}

// The desktop's "Getting Started Guide" run from the Tools menu with the guide not installed: the writer
// is told which file is missing, as the Help menu says it, not asked to browse for a program.
TEST_F(WriterFirstHour, TheDesktopsGuideToolNamesTheMissingGuide)
{
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmTool* guide = home->GetDesktopCtrl()->GetToolsDB()->FindToolByTitle(wxT("Getting Started Guide"));
    ASSERT_NE(nullptr, guide);
    wxString found;
    if (qmFindApplicationServices()->FindDataFile(wxT("gettingstarted.pdf"), found, false))
        GTEST_SKIP() << "the guide is installed here: " << found;
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    EXPECT_TRUE(qmProgramCommand(guide->m_commandId));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(wxT("gettingstarted.pdf could not be found")))
        << answers.GetShown()[0].message;
    EXPECT_EQ(wxNOT_FOUND, answers.GetShown()[0].message.Find(wxT("Edit the properties of this tool")));
}

// The Cookies tool on the desktop: the framed page is as high as the quotation's card, and stays so as
// Space draws quotations of other lengths (a long one is not cut off, a short one does not float in an
// empty frame).
TEST_F(WriterFirstHour, TheDesktopsQuotationsPageFollowsTheLengthOfEachNewQuotation)
{
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    DesktopScenarioTabsOff tabsOff;
    ASSERT_TRUE(tabsOff.IsOff());
    EXPECT_TRUE(qmProgramCommand(3500));
    qmTool* tool = desktop->GetToolsDB()->FindToolByTitle(wxT("Cookies"));
    ASSERT_NE(nullptr, tool);
    EXPECT_TRUE(qmProgramCommand(tool->m_commandId));
    qmDesktopBook* book = desktop->GetBook();
    ASSERT_NE(nullptr, book);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return book->IsShown(); }));
    auto* cookies = wxDynamicCast(book->GetCurrentPageWindow(), qmCookieContainerWindow);
    ASSERT_NE(nullptr, cookies);
    cookies->SetFocus();
    qmSettleWindows();

    // Whether the framed page holds exactly the card: the whole quotation and its padding, and no more
    // than a margin of the page around it.
    const auto fits = [&] {
        const int card = cookies->GetHtmlWindow()->GetSize().y;
        const int page = cookies->GetClientSize().y;
        return card >= cookies->GetContentHeight() && page - card <= 16;
    };
    EXPECT_TRUE(fits()) << "first quotation: page " << cookies->GetClientSize().y << ", card "
                        << cookies->GetHtmlWindow()->GetSize().y << ", content " << cookies->GetContentHeight();
    std::vector<int> heights{cookies->GetContentHeight()};
    for (int press = 0; press < 12; ++press)
    {
        const wxString before = cookies->GetHtmlWindow()->ToText();
        qmPressKey(WXK_SPACE);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return cookies->GetHtmlWindow()->ToText() != before; }))
            << "Space drew no new quotation";
        qmSettleWindows();
        EXPECT_TRUE(fits()) << "after Space " << press + 1 << ": page " << cookies->GetClientSize().y << ", card "
                            << cookies->GetHtmlWindow()->GetSize().y << ", content " << cookies->GetContentHeight();
        heights.push_back(cookies->GetContentHeight());
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_NE(heights.front(), heights.back()) << "every quotation drawn was as high as the first";
    desktop->HideBook();
}

// A desktop tool for a web page shows it on the program's Web page when the internal browser is on.
TEST_F(WriterFirstHour, ADesktopWebToolOpensOnTheWebPage)
{
    auto* web = wxDynamicCast(wxWindow::FindWindowById(qmID_WEB_BROWSER_WINDOW, &qmProgramMainFrame()),
                              qmWebBrowserWindow);
    if (!qmWebEngineAvailable() || !web)
        GTEST_SKIP() << "no web engine in this session: the Web page stays absent";
    const wxString page = qmProgramHomeDir().Write(wxT("harbour.htm"), "<html><body>tides</body></html>");
    // The tool's location as an address and as the bare path the tool's properties give a chosen file:
    // the engine is handed a file address either way.
    for (const wxString& location : {wxString(wxT("file://") + page), page})
    {
        SCOPED_TRACE(location);
        qmTool tool;
        tool.m_title = wxT("Harbour");
        tool.m_location = location;
        qmRecordingDesktopLauncher launcher;
        EXPECT_EQ(2, tool.Run(nullptr));
        EXPECT_TRUE(launcher.GetRequests().empty()) << "nothing goes to the desktop's browser";
        EXPECT_EQ(wxT("file://") + page, web->GetAddressCtrl()->GetValue());
    }
}

// A desktop icon's caption renamed in place renames its tool, and the Tools menu lists the new name at once.
TEST_F(WriterFirstHour, AToolRenamedOnTheDesktopIsListedByItsNewNameInTheToolsMenu)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    qmSettleWindows();
    wxIconPinboardShape* icon = nullptr;
    for (wxPinboardShape* shape : desktop->GetBoard()->GetShapes())
        if (auto* tool = wxDynamicCast(shape, wxIconPinboardShape))
            if (tool->GetTool().m_title == wxT("Support"))
                icon = tool;
    if (!icon)
        GTEST_SKIP() << "no Support tool on this desktop";
    const auto listed = [](const wxString& name) {
        wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
        wxMenu* tools = menus->GetMenu(menus->FindMenu(_("&Tools")));
        for (wxMenuItem* item : tools->GetMenuItems())
            if (item->GetItemLabelText() == name)
                return true;
        return false;
    };
    ASSERT_TRUE(listed(wxT("Support")));

    ASSERT_TRUE(desktop->BeginCaptionEdit(icon));
    qmSettleWindows();
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(wxT("Help Site"));
    qmPressKey(WXK_RETURN);
    qmSettleWindows();
    ASSERT_EQ(wxT("Help Site"), icon->GetTool().m_title);
    EXPECT_TRUE(listed(wxT("Help Site"))) << "the Tools menu does not list the new name";
    EXPECT_FALSE(listed(wxT("Support"))) << "the Tools menu still lists the old name";

    // Renamed back the same way.
    ASSERT_TRUE(desktop->BeginCaptionEdit(icon));
    qmSettleWindows();
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(wxT("Support"));
    qmPressKey(WXK_RETURN);
    qmSettleWindows();
    EXPECT_TRUE(listed(wxT("Support")));
}

TEST_F(WriterFirstHour, TheDesktopsMenusOfferUndoAndRedoWhenTheDesktopCan)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    qmSettleWindows();
    wxPinboardData* board = desktop->GetBoard();
    wxPinboardShape* icon = nullptr;
    for (wxPinboardShape* shape : board->GetShapes())
        if (!wxDynamicCast(shape, qmStartButtonPinboardShape))
            icon = shape;
    ASSERT_NE(nullptr, icon);
    // What an earlier scenario did on the desktop (a tool renamed) is not this one's to undo.
    board->GetCommandProcessor()->ClearCommands();
    // The writer cuts an icon with Ctrl+X: the desktop can undo that.
    board->SelectShape(icon, true);
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    cut.SetEventObject(desktop);
    desktop->GetEventHandler()->ProcessEvent(cut);
    ASSERT_TRUE(board->GetCommandProcessor()->CanUndo());

    // The menu bar's Edit > Undo over the desktop names no step another tool left there.
    wxMenuBar* bar = frame.GetMenuBar();
    ASSERT_TRUE(bar && bar->FindItem(wxID_UNDO));
    bar->SetLabel(wxID_UNDO, wxT("&Undo Change Properties\tCtrl+Z"));
    desktop->SetFocus();
    qmSettleWindows();
    bar->UpdateMenus();
    EXPECT_EQ(wxT("Undo"), wxStripMenuCodes(bar->GetLabel(wxID_UNDO), wxStrip_Mnemonics | wxStrip_Accel));
    EXPECT_TRUE(bar->IsEnabled(wxID_UNDO));

    // Both context menus, as the toolkit opens them over the desktop: Undo is offered, Redo is not;
    // after the undo, the other way round.
    for (bool undone : {false, true})
    {
        for (wxMenu* menu : {desktop->GetBackgroundMenu(), desktop->GetShapeMenu()})
        {
            SCOPED_TRACE(menu == desktop->GetBackgroundMenu() ? "background menu" : "note menu");
            menu->Enable(wxID_UNDO, undone);
            menu->Enable(wxID_REDO, !undone);
            menu->SetInvokingWindow(desktop);
            menu->UpdateUI();
            wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
            wxMenu::ProcessMenuEvent(menu, open, desktop);
            EXPECT_EQ(!undone, menu->IsEnabled(wxID_UNDO));
            EXPECT_EQ(undone, menu->IsEnabled(wxID_REDO));
            menu->SetInvokingWindow(nullptr);
        }
        if (!undone)
            ASSERT_TRUE(wxPinboardUndo(board));
    }
    EXPECT_TRUE(board->GetShapes().Contains(icon));
}

// The look commands of the desktop's own menus, the clock's and a text note's, are the desktop's: they can
// be chosen although no pinboard, whose menu bar commands share their ids, is in front.
TEST_F(WriterFirstHour, TheClockAndNoteMenusOfferTheDesktopsFontAndColour)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    ASSERT_NE(nullptr, desktop);
    qmSettleWindows();
    wxClockShape* clock = desktop->FindClockShape();
    ASSERT_NE(nullptr, clock);
    std::unique_ptr<wxMenu> clockMenu(clock->CreateContextMenu());
    ASSERT_NE(nullptr, clockMenu);
    const struct
    {
        const char* name;
        wxMenu* menu;
        std::vector<int> ids;
    } menus[] = {
        {"clock menu", clockMenu.get(), {qmID_DESKTOP_FONT}},
        {"text note menu", desktop->GetShapeMenu(), {qmID_DESKTOP_FONT, 13107}},
    };
    for (const auto& m : menus)
    {
        SCOPED_TRACE(m.name);
        ASSERT_NE(nullptr, m.menu);
        // As the toolkit opens it over the desktop.
        m.menu->SetInvokingWindow(desktop);
        m.menu->UpdateUI();
        for (int id : m.ids)
        {
            ASSERT_NE(nullptr, m.menu->FindItem(id)) << id;
            EXPECT_TRUE(m.menu->IsEnabled(id)) << id;
        }
        m.menu->SetInvokingWindow(nullptr);
    }
}

// The writer steps onto an icon with Tab, whose tip shows beside it, and deletes it with Delete: the icon
// below moves up into its place, and the tip goes with the deleted icon instead of standing beside the one
// that took the place (which looked deleted too). The same when Ctrl+Z brings the icon back and the
// arrangement moves the icon the tip was shown for, and when the keys leave the desktop.
TEST_F(WriterFirstHour, AnIconsTipGoesWhenTheIconIsDeletedMovedOrLeft)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    ASSERT_NE(nullptr, desktop);
    wxPinboardData* board = desktop->GetBoard();
    ASSERT_NE(nullptr, board);
    bool tipsWere = false;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Read(wxT("General/ShowDesktopTooltips"), &tipsWere, false);
    desktop->EnableToolTips(true);
    qmSettleWindows();

    // A click on the empty desktop: no icon is current.
    ASSERT_TRUE(DesktopClickEmptySpot(desktop)) << "the desktop has no empty spot";
    ASSERT_TRUE(qmProgramSettleUntil([&] { return wxWindow::FindFocus() == desktop; }));
    const auto tabToNextIcon = [&] {
        qmPressKey(WXK_TAB);
        return qmProgramSettleUntil([&] { return desktop->GetToolTipShape() && desktop->GetCurrentShape() == desktop->GetToolTipShape(); });
    };

    // The keys leave the desktop for the organizer beside it: the tip of the icon they were on goes.
    ASSERT_TRUE(tabToNextIcon()) << "Tab showed no tip";
    qmClickWindow(home->GetOrganizer());
    ASSERT_TRUE(qmProgramSettleUntil([&] { return wxWindow::FindFocus() != desktop; }));
    EXPECT_FALSE(desktop->IsToolTipShown()) << "the tip stayed after the keys left the desktop";

    // Back on the empty desktop, Tab to the first icon and Delete.
    ASSERT_TRUE(DesktopClickEmptySpot(desktop));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return wxWindow::FindFocus() == desktop && !desktop->GetCurrentShape(); }));
    ASSERT_TRUE(tabToNextIcon());
    wxPinboardShape* deleted = desktop->GetCurrentShape();
    const wxRect deletedPlace = deleted->GetRect(board);
    qmPressKey(WXK_DELETE);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return !board->GetShapes().Contains(deleted); }));
    wxPinboardShape* successor = desktop->HitTest(deletedPlace.GetPosition() + wxPoint(deletedPlace.width / 2, 5));
    EXPECT_NE(nullptr, successor) << "no icon took the deleted one's place";
    EXPECT_FALSE(desktop->IsToolTipShown()) << "the deleted icon's tip stayed beside the icon in its place";

    // Tab onto the icon that took the place; Ctrl+Z brings the deleted one back and moves it away again.
    ASSERT_TRUE(tabToNextIcon());
    wxPinboardShape* moved = desktop->GetCurrentShape();
    const wxPoint placeBefore = moved->GetPosition();
    qmPressKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return board->GetShapes().Contains(deleted); })) << "Ctrl+Z did not undo";
    EXPECT_NE(placeBefore, moved->GetPosition());
    EXPECT_FALSE(desktop->IsToolTipShown()) << "the tip stayed where its icon was";

    desktop->EnableToolTips(tipsWere);
    EXPECT_TRUE(desktop->GetToolsDB()->SaveIfModified());
}

// The Start menu's items for the main window's own commands show the keys that work in the main window: the
// key of the same command in its menus (Quit showed Ctrl+Q, which nothing answers; Exit is Alt+F4).
TEST_F(WriterFirstHour, TheStartMenuShowsTheMainWindowsKeysForItsCommands)
{
    wxMenuBar* bar = qmProgramMainFrame().GetMenuBar();
    ASSERT_TRUE(bar);
    wxMenu menu;
    qmBuildStartMenu(&menu, qmGetToolsDB(), bar);
    const struct
    {
        int id;
        const char* key;
    } items[] = {{wxID_EXIT, "Alt+F4"}, {wxID_HELP, "Ctrl+H"}, {wxID_OPEN, "Ctrl+O"}, {wxID_NEW, "Ctrl+N"}};
    for (const auto& item : items)
    {
        SCOPED_TRACE(item.id);
        wxMenuItem* shown = menu.FindItem(item.id);
        wxMenuItem* main = bar->FindItem(item.id);
        ASSERT_TRUE(shown && main);
        std::unique_ptr<wxAcceleratorEntry> shownKey(shown->GetAccel());
        std::unique_ptr<wxAcceleratorEntry> mainKey(main->GetAccel());
        ASSERT_TRUE(shownKey) << "no key of its own: the toolkit shows its stock key";
        ASSERT_TRUE(mainKey);
        EXPECT_EQ(wxString(item.key), mainKey->ToString());
        EXPECT_EQ(mainKey->ToString(), shownKey->ToString());
    }
}

namespace
{
// The icons of the board that stand for a tool of that title, and the board's plain pictures.
size_t DesktopCutIconsTitled(wxPinboardData* board, const wxString& title)
{
    size_t count = 0;
    for (wxPinboardShape* shape : board->GetShapes())
        if (auto* icon = wxDynamicCast(shape, wxIconPinboardShape))
            count += icon->GetTool().m_title == title ? 1 : 0;
    return count;
}

size_t DesktopCutPictureNotes(wxPinboardData* board)
{
    size_t count = 0;
    for (wxPinboardShape* shape : board->GetShapes())
        if (shape->GetClassInfo() == wxCLASSINFO(wxImagePinboardShape))
            ++count;
    return count;
}
} // namespace

// The writer steps onto an icon with Tab, cuts it with Ctrl+X and pastes it with Ctrl+V: the icon comes
// back, the same tool under the same title, and no picture note of its picture is made. The clipboard
// holds no picture of it for the time between.
TEST_F(WriterFirstHour, AnIconCutFromTheDesktopComesBackAsTheIconOnPaste)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    ASSERT_NE(nullptr, desktop);
    wxPinboardData* board = desktop->GetBoard();
    ASSERT_NE(nullptr, board);
    qmSettleWindows();

    ASSERT_TRUE(DesktopClickEmptySpot(desktop)) << "the desktop has no empty spot";
    ASSERT_TRUE(qmProgramSettleUntil([&] { return wxWindow::FindFocus() == desktop && !desktop->GetCurrentShape(); }));
    qmPressKey(WXK_TAB);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return wxDynamicCast(desktop->GetCurrentShape(), wxIconPinboardShape); }))
        << "Tab reached no icon";
    auto* cut = wxDynamicCast(desktop->GetCurrentShape(), wxIconPinboardShape);
    const wxString title = cut->GetTool().m_title;
    const wxString location = cut->GetTool().m_location;
    const size_t icons = DesktopCutIconsTitled(board, title);
    const size_t pictures = DesktopCutPictureNotes(board);
    ASSERT_GE(icons, 1u);

    qmPressKey('X', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return DesktopCutIconsTitled(board, title) == icons - 1; }))
        << "Ctrl+X did not take the icon away";
    qmRefreshClipboardState();
    ASSERT_TRUE(qmProgramSettleUntil([] { return qmIsClipboardStateCurrent(); }));
    EXPECT_FALSE(qmClipboardOffersBitmap()) << "the cut put the icon's picture on the clipboard";
    EXPECT_TRUE(desktop->CanPasteBitmap()) << "Paste is not offered after the cut";

    qmPressKey('V', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return DesktopCutIconsTitled(board, title) == icons; }))
        << "Ctrl+V did not give the icon back";
    EXPECT_EQ(pictures, DesktopCutPictureNotes(board)) << "Ctrl+V made a picture note of the icon";
    for (wxPinboardShape* shape : board->GetShapes())
        if (auto* icon = wxDynamicCast(shape, wxIconPinboardShape))
            if (icon->GetTool().m_title == title)
                EXPECT_EQ(location, icon->GetTool().m_location);
    EXPECT_TRUE(desktop->GetToolsDB()->SaveIfModified());
}
