// The main window's own commands: its event table, the commands that belong to the window itself
// (tools, files, exit), the forwarders of the tools' id ranges, and the rule that greys every tool
// command no tool in front has claimed. Commands reach this table last (see the routing in
// mainframe.cpp); a command whose tool or dialog is absent does nothing, without a message.
#include "mainwindow/mainframe.h"
#include "dialogs/contexthelpmode.h"

#include "toolhost/windowhelpers.h"
#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/countdowntimer.h"
#include "foundation/kindcast.h"
#include "mainwindow/basicframe.h"
#include "mainwindow/newfiledialog.h"
#include "toolhost/servicehooks.h"
#include "toolhost/userfolders.h"
#include "richtext/objects/autoreplace.h"
#include "richtext/objects/autoreplacedialog.h"
#include "outline/structure/standardstructuresdialog.h"
#include "toolhost/fileopening.h"
#include "toolhost/toolhooks.h"
#include "mainwindow/writingaids.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "projects/frame.h"
#include "projects/projectmanager.h"
#include "recorddb/tableview.h"
#include "foundation/files/fileops.h"

#include <wx/aui/auibook.h>
#include <wx/cshelp.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/srchctrl.h>

#include <algorithm>

namespace
{
// The tool commands that stay greyed unless the tool in front claims them.
const int kUnclaimedToolCommandIds[] = {
    // File
    5001, 5003, 5004, 5010, 5011, 5013, 14007, 14008, 4612, 4613, 4811,
    // Edit
    5007, 5008, 5031, 5032, 5033, 5034, 5035, 5037, 4801, 4815, 4900, 4908, 4914, 4915, 4275, 4276,
    // Outliner
    4549, 4604, 4611, 4617, 4619, 4650, 4651, 4652, 4653, 4654, 4660, 4661, 4662, 4663, 4664, 4665, 4666, 4667,
    4675, 4676, 4694, 4816, 4819, 4830, 6105, 6106, 6107, 14000, 14001, 14002, 14006,
    // Scrapbook
    701, 702, 703, 704, 705, 706, 753, 754, 1223, 1224, 1225, 1226, 1227, 1229, 1230, 1232, 1255, 1256, 1257,
    1258,
    // Web browser
    3700, 3701, 3702, 3703, 3704, 3705, 3706, 3707, 3710, 3711,
    // Rich-text formatting
    7001, 7002, 7003, 7005, 7006, 7007, 7008, 7010, 7011, 7012, 7013, 7014, 7015, 7016, 7017, 7018, 7019, 7033,
    7034, 7036, 7037, 7038, 7039, 7040, 7041, 7042, 7043, 7047,
    // Pinboard
    13100, 13101, 13102, 13105, 13106, 13107, 13108, 13109, 13110, 13117, 13201};

// A plain scan of the table above, so the order and grouping of its ids make no difference. An id
// must also lie inside the range given to the update rule in the event table, or this test is
// never reached for it.
bool IsUnclaimedToolCommand(int id)
{
    return std::find(std::begin(kUnclaimedToolCommandIds), std::end(kUnclaimedToolCommandIds), id) !=
           std::end(kUnclaimedToolCommandIds);
}

// The tool pages of the tool commands, by command id; the captions are translated when used.
struct ToolPageCommand
{
    // Command id as the menus and shortcuts send it; OnToolPage and OnPlotweavePane compare it
    // with the event's id.
    int id;
    // Untranslated UTF-8 text. It stays in English here because the tables are built before a
    // language can be chosen.
    const char* caption;
};

// wxTRANSLATE only marks the text for the message catalogue and leaves the literal unchanged. A
// new row also needs its entries in the event table and a case in GetToolPageOfCommand; without
// the case the tool is reported as not available.
const ToolPageCommand kToolPageCommands[] = {{3500, wxTRANSLATE("Home")},      {3501, wxTRANSLATE("Plotweave")},
                                             {3502, wxTRANSLATE("Scrapbook")}, {3503, wxTRANSLATE("Journal")},
                                             {3504, wxTRANSLATE("Notebook")},  {3507, wxTRANSLATE("Web")},
                                             {3510, wxTRANSLATE("Pinboard")}};

// The outliner's pane pages; the first three also give their docked pane the focus.
const ToolPageCommand kPlotweavePaneCommands[] = {{4803, "Summary"},    {4804, "Content"}, {4806, "Annotations"},
                                                  {4818, "Properties"}, {4807, "Report"}};

// The basic frame (the program's small frame without tools) is known by its class name.
bool IsBasicFrameWindow(wxWindow* window)
{
    // The lookup goes by the registered class name and gives null when no such class is
    // registered; the answer is then false for any window. The window itself must not be null.
    const wxClassInfo* basicFrame = wxClassInfo::FindClass(wxT("qmBasicFrame"));
    return basicFrame && window->GetClassInfo()->IsKindOf(basicFrame);
}

// The result can be null, so callers test it first and choose their own behaviour for that case.
const qmSettings* CommandSettings()
{
    return qmGetSettingsHost().GetSettings();
}

enum
{
    // These two bounds must enclose every id in kUnclaimedToolCommandIds. 701 is the lowest id
    // listed there and 14008 the highest, so the range is wider than the list, and ids between
    // them that are not listed are passed on by the handler.
    kFirstUnclaimedToolCommand = 701,
    kLastUnclaimedToolCommand = 15605,
    kNotebookPageLimit = 10000
};

enum
{
    // The command ids from here to 14019 are shared by the event table and the handlers. The last
    // three values are window ids for dialogs, not commands.
    kCommandSlideshow = 1530,
    kCommandBackupManager = 1259,
    kCommandWorkspaceBackupManager = 2601,
    kCommandMobilePreferences = 14004,
    kCommandCheckForUpdates = 14005,
    kCommandAutoReplacePreferences = 14019,
    kBackupManagerDialogId = 24000,
    kMobilePreferencesDialogId = 20300,
    kAutoReplaceDialogId = 10000
};

// The application's top window, or the frame itself.
wxWindow* CommandsTopWindow(wxWindow* frame)
{
    // Both the application object and its top window can be missing, and the frame that was passed
    // in is then the answer. The result is null only if the caller passes null.
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top ? top : frame;
}

} // namespace

// Entries are tried from top to bottom, and the first handler that does not call Skip ends the
// search. The position of an entry therefore matters wherever an id is covered twice, as with the
// update rules near the end: those placed above the wide range rule win over it, those below it
// get only what it skips.
wxBEGIN_EVENT_TABLE(qmMainFrame, wxDocParentFrame)
    EVT_MENU(wxID_NEW, qmMainFrame::OnNewProject)
    EVT_MENU(wxID_OPEN, qmMainFrame::OnOpen)
    EVT_UPDATE_UI(wxID_OPEN, qmMainFrame::OnUpdateAlwaysEnabled)
    EVT_MENU(wxID_EXIT, qmMainFrame::OnExit)
    EVT_MENU(4681, qmMainFrame::OnExit)
    EVT_UPDATE_UI(wxID_EXIT, qmMainFrame::OnUpdateAlwaysEnabled)
    EVT_MENU_RANGE(qmID_FILE_HISTORY_BASE, qmID_FILE_HISTORY_BASE + 8, qmMainFrame::OnPlotweaveHistoryFile)
    EVT_MENU_RANGE(5051, 5059, qmMainFrame::OnScrapbookHistoryFile)
    EVT_MENU_RANGE(2602, 2650, qmMainFrame::OnOpenWorkspace)
    EVT_MENU_RANGE(3000, 3400, qmMainFrame::OnDesktopTool)
    EVT_MENU_RANGE(4300, 4350, qmMainFrame::OnJournalCommand)
    EVT_MENU_RANGE(4100, 4150, qmMainFrame::OnNotebookCommand)
    EVT_MENU_RANGE(13003, 13011, qmMainFrame::OnPinboardCommand)
    EVT_MENU(3500, qmMainFrame::OnToolPage)
    EVT_MENU(3501, qmMainFrame::OnToolPage)
    EVT_MENU(3502, qmMainFrame::OnToolPage)
    EVT_MENU(3503, qmMainFrame::OnToolPage)
    EVT_MENU(3504, qmMainFrame::OnToolPage)
    EVT_MENU(3507, qmMainFrame::OnToolPage)
    EVT_MENU(3510, qmMainFrame::OnToolPage)
    EVT_UPDATE_UI(3500, qmMainFrame::OnUpdateToolPage)
    EVT_UPDATE_UI(3501, qmMainFrame::OnUpdateToolPage)
    EVT_UPDATE_UI(3502, qmMainFrame::OnUpdateToolPage)
    EVT_UPDATE_UI(3503, qmMainFrame::OnUpdateToolPage)
    EVT_UPDATE_UI(3504, qmMainFrame::OnUpdateToolPage)
    EVT_UPDATE_UI(3507, qmMainFrame::OnUpdateToolPage)
    EVT_UPDATE_UI(3510, qmMainFrame::OnUpdateToolPage)
    EVT_UPDATE_UI(wxID_HELP, qmMainFrame::OnUpdateNeedsHelpBooks)
    EVT_UPDATE_UI(4615, qmMainFrame::OnUpdateNeedsHelpBooks)
    EVT_UPDATE_UI(4616, qmMainFrame::OnUpdateNeedsHelpBooks)
    EVT_UPDATE_UI(4812, qmMainFrame::OnUpdateNeedsHelpBooks)
    EVT_UPDATE_UI(4404, qmMainFrame::OnUpdateTips)
    EVT_UPDATE_UI(4655, qmMainFrame::OnUpdatePreferences)
    EVT_UPDATE_UI(15605, qmMainFrame::OnUpdatePreferences)
    EVT_UPDATE_UI(1538, qmMainFrame::OnUpdateTimer)
    EVT_MENU(1540, qmMainFrame::OnFileOrganizer)
    EVT_UPDATE_UI(1540, qmMainFrame::OnUpdateFileOrganizer)
    EVT_MENU(1526, qmMainFrame::OnGoToToday)
    EVT_MENU(1539, qmMainFrame::OnGoToNotebookPage)
    EVT_UPDATE_UI(1530, qmMainFrame::OnUpdateSlideshow)
    EVT_UPDATE_UI(1532, qmMainFrame::OnUpdateWritingPrompt)
    EVT_MENU(4803, qmMainFrame::OnPlotweavePane)
    EVT_MENU(4804, qmMainFrame::OnPlotweavePane)
    EVT_MENU(4806, qmMainFrame::OnPlotweavePane)
    EVT_MENU(4818, qmMainFrame::OnPlotweavePane)
    EVT_MENU(4807, qmMainFrame::OnPlotweavePane)
    EVT_UPDATE_UI(4626, qmMainFrame::OnUpdateNeedsOutlineView)
    EVT_MENU(4403, qmMainFrame::OnWrap)
    EVT_UPDATE_UI(4403, qmMainFrame::OnUpdateWrap)
    EVT_MENU(qmID_TOGGLE_CARD_CONTENT_TOOLBAR, qmMainFrame::OnToggleCardContentToolBar)
    EVT_UPDATE_UI(qmID_TOGGLE_CARD_CONTENT_TOOLBAR, qmMainFrame::OnUpdateToolBarToggle)
    EVT_UPDATE_UI(qmID_TOGGLE_MAIN_TOOLBAR, qmMainFrame::OnUpdateToolBarToggle)
    EVT_UPDATE_UI(4614, qmMainFrame::OnUpdateOutlinerWindows)
    EVT_UPDATE_UI(4628, qmMainFrame::OnUpdateOutlinerWindows)
    EVT_UPDATE_UI(4629, qmMainFrame::OnUpdateOutlinerWindows)
    EVT_UPDATE_UI(4817, qmMainFrame::OnUpdateOutlinerWindows)
    EVT_UPDATE_UI(1531, qmMainFrame::OnUpdateStatusBar)
    EVT_UPDATE_UI(13200, qmMainFrame::OnUpdateFullScreen)
    EVT_UPDATE_UI(4602, qmMainFrame::OnUpdatePreferences)
    EVT_MENU(4277, qmMainFrame::OnSetupWizard)
    EVT_MENU(14009, qmMainFrame::OnConsumeCommand)
    EVT_MENU(4659, qmMainFrame::OnDescribeWindow)
    EVT_MENU(15604, qmMainFrame::OnSendHelpEvent)
    EVT_MENU(4404, qmMainFrame::OnTips)
    EVT_MENU(15707, qmMainFrame::OnGuideToolCommand)
    EVT_MENU(4812, qmMainFrame::OnGuideToolCommand)
    EVT_MENU(4615, qmMainFrame::OnHelpTopic)
    EVT_MENU(4616, qmMainFrame::OnHelpTopic)
    EVT_MENU(4609, qmMainFrame::OnHomePage)
    EVT_MENU(4832, qmMainFrame::OnGlobalSearch)
    // Enter in the toolbar's search box: a search on GTK's search entry, Enter on a plain one.
    EVT_TEXT_ENTER(qmID_MAIN_TOOLBAR_SEARCH, qmMainFrame::OnGlobalSearchText)
    EVT_SEARCH(qmID_MAIN_TOOLBAR_SEARCH, qmMainFrame::OnGlobalSearchText)
    EVT_MENU(4626, qmMainFrame::OnProjectProperties)
    EVT_MENU(4685, qmMainFrame::OnStructureDefinitions)
    EVT_MENU(kCommandSlideshow, qmMainFrame::OnSlideshow)
    EVT_MENU(kCommandAutoReplacePreferences, qmMainFrame::OnAutoReplacePreferences)
    EVT_MENU(kCommandBackupManager, qmMainFrame::OnBackupManager)
    EVT_MENU(kCommandWorkspaceBackupManager, qmMainFrame::OnBackupManager)
    EVT_MENU(kCommandMobilePreferences, qmMainFrame::OnMobilePreferences)
    EVT_MENU(kCommandCheckForUpdates, qmMainFrame::OnCheckForUpdates)
    EVT_UPDATE_UI(kCommandBackupManager, qmMainFrame::OnUpdateServiceCommand)
    EVT_UPDATE_UI(kCommandWorkspaceBackupManager, qmMainFrame::OnUpdateServiceCommand)
    EVT_UPDATE_UI(kCommandMobilePreferences, qmMainFrame::OnUpdateServiceCommand)
    EVT_UPDATE_UI(kCommandCheckForUpdates, qmMainFrame::OnUpdateServiceCommand)
    // The window's own commands (mainframe_window.cpp).
    EVT_MENU(1531, qmMainFrame::OnToggleStatusBar)
    EVT_MENU(qmID_TOGGLE_MAIN_TOOLBAR, qmMainFrame::OnToggleMainToolBar)
    EVT_MENU(13200, qmMainFrame::OnToggleFullScreen)
    EVT_MENU(qmID_SWITCH_WINDOW, qmMainFrame::OnSwitchWindow)
    EVT_MENU(wxID_HELP, qmMainFrame::OnHelpContents)
    EVT_MENU(1536, qmMainFrame::OnToggleBookshelf)
    EVT_MENU(wxID_ABOUT, qmMainFrame::OnAbout)
    EVT_MENU(4602, qmMainFrame::OnPreferences)
    EVT_MENU(15605, qmMainFrame::OnAppearancePreferences)
    EVT_MENU(4655, qmMainFrame::OnReportPreferences)
    EVT_MENU(4831, qmMainFrame::OnCustomiseToolBars)
    EVT_MENU(815, qmMainFrame::OnCustomiseToolBars)
    EVT_MENU(1538, qmMainFrame::OnTimerDialog)
    EVT_MENU(1532, qmMainFrame::OnWritingPrompt)
    EVT_MENU(1527, qmMainFrame::OnAdjacentEntry)
    EVT_MENU(1528, qmMainFrame::OnAdjacentEntry)
    EVT_MENU(15602, qmMainFrame::OnBrowseSamples)
    EVT_MENU(4658, qmMainFrame::OnToggleMasterTrack)
    EVT_MENU(4614, qmMainFrame::OnToggleOutlineView)
    EVT_MENU(4628, qmMainFrame::OnToggleLabelWindow)
    EVT_MENU(4629, qmMainFrame::OnToggleEditOrTrackWindow)
    EVT_MENU(4817, qmMainFrame::OnToggleEditOrTrackWindow)
    EVT_MENU(4682, qmMainFrame::OnRestoreDefaultLayout)
    // Before the window's other update rules: a tool command that reaches the frame is not claimed.
    EVT_UPDATE_UI_RANGE(kFirstUnclaimedToolCommand, kLastUnclaimedToolCommand,
                        qmMainFrame::OnUpdateUnclaimedToolCommand)
    EVT_UPDATE_UI(4658, qmMainFrame::OnUpdateMasterTrack)
    // 4830 never gets here: the rule above greys it first.
    EVT_UPDATE_UI(4830, qmMainFrame::OnUpdateNeedsOutlineDocument)
    EVT_UPDATE_UI(4803, qmMainFrame::OnUpdateNeedsOutlineDocument)
    EVT_UPDATE_UI(4804, qmMainFrame::OnUpdateNeedsOutlineDocument)
    EVT_UPDATE_UI(4818, qmMainFrame::OnUpdateNeedsOutlineDocument)
    EVT_UPDATE_UI(4806, qmMainFrame::OnUpdateNeedsOutlineDocument)
    EVT_UPDATE_UI(4807, qmMainFrame::OnUpdateNeedsOutlineDocument)
    EVT_UPDATE_UI(4814, qmMainFrame::OnUpdateNeedsOutlineDocument)
    EVT_SIZE(qmMainFrame::OnSize)
    EVT_ACTIVATE(qmMainFrame::OnActivate)
    EVT_IDLE(qmMainFrame::OnIdle)
    EVT_AUINOTEBOOK_ALLOW_DND(wxID_ANY, qmMainFrame::OnAllowTabDrag)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, qmMainFrame::OnToolTabClose)
    EVT_AUI_PANE_CLOSE(qmMainFrame::OnPaneClose)
    EVT_WB_VIEW_HEADER_HTML(wxID_ANY, qmMainFrame::OnRecordViewEvent)
    EVT_COUNTDOWN_FINISHED(wxID_ANY, qmMainFrame::OnCountdownFinished)
    EVT_CHAR_HOOK(qmMainFrame::OnSwitchWindowKey)
wxEND_EVENT_TABLE()

bool qmMainFrame::IsOwnFileCommand(const wxEvent& event)
{
    // The New command counts both when it is chosen and when its state is asked for, the recent
    // scrapbooks only when chosen. Id 5055 gives true for a menu event and false for an update
    // event.
    const int id = event.GetId();
    if (id == wxID_NEW)
        return event.GetEventType() == wxEVT_MENU || event.GetEventType() == wxEVT_UPDATE_UI;
    // The recent scrapbooks (the project manager's history, 5051 to 5059), not the document manager's.
    return event.GetEventType() == wxEVT_MENU && id >= 5051 && id <= 5059;
}

// Handlers added with Bind are searched before the static table, so the table's own entry for
// wxID_EXIT could not win against the base class's binding. Call this after the base class has
// made its bindings, or theirs would come first again.
void qmMainFrame::BindOwnCommands()
{
    // The document frame binds Exit to closing this window alone, and its close handler closes every
    // document without the window's own steps; handlers bound later come first.
    Bind(wxEVT_MENU, &qmMainFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_CLOSE_WINDOW, &qmMainFrame::OnCloseWindow, this);
}

// ---------------------------------------------------------------------------------------------------
// Tools and files

void qmMainFrame::ShowToolPage(const char* caption)
{
    // The caption comes in untranslated, and the application is given the translated text. Callers
    // must pass the same literal that was marked with wxTRANSLATE, or the catalogue finds no
    // match. Without the application object nothing happens.
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowTool(wxGetTranslation(wxString::FromUTF8(caption)));
}

void qmMainFrame::OnToolPage(wxCommandEvent& event)
{
    for (const ToolPageCommand& command : kToolPageCommands)
    {
        // Ids are unique in the table, so at most one row gets past this test and the loop needs
        // no break after its work.
        if (command.id != event.GetId())
            continue;
        // A shortcut reaches the command even while it is greyed: an absent tool is named in the status
        // bar instead of showing its empty page.
        if (!GetToolPageOfCommand(command.id))
        {
            // The text goes to the first status bar field, and the command ends here without
            // raising a window or changing a page.
            SetStatusText(wxString::Format(_("%s is not available in this version."),
                                           wxGetTranslation(wxString::FromUTF8(command.caption))),
                          0);
            return;
        }
        // The page may belong to another window. That window is raised first and then shows the
        // page itself, through the call at the end of the loop body.
        qmMainFrame* frame = GetToolPageFrame(command.id);
        if (frame != this)
            frame->Raise();
        else if (!m_toolBook)
        {
            // A window that holds its outliner alone shows it already: the key brings this window
            // forward, not the outliner of another window.
            Raise();
            // The focus goes to the tool as well, so that typing reaches the outliner after the
            // shortcut; with no current tool window, raising the frame is all that happens.
            if (wxWindow* outliner = GetCurrentToolWindow())
                outliner->SetFocus();
            return;
        }
        // The row's caption is passed untranslated because ShowToolPage does the translating.
        frame->ShowToolPage(command.caption);
    }
}

qmMainFrame* qmMainFrame::GetToolPageFrame(int commandId)
{
    // Home, and in a window opened for one project every tool but its outliner, live in the primary
    // window.
    const bool elsewhere =
        commandId == qmID_HOME_WINDOW || (m_plotweaveOnly && commandId != qmID_PLOTWEAVE_WINDOW);
    // Only a window that is not the primary one looks elsewhere. In a window opened for one
    // project, the Scrapbook command yields the primary window, while the Plotweave command yields
    // this window. If no primary window exists, this one is the fallback, so the result is never
    // null.
    qmMainFrame* primary = elsewhere && !m_primaryFrame ? GetMainFrame() : nullptr;
    return primary ? primary : this;
}

wxWindow* qmMainFrame::GetToolPageOfCommand(int commandId)
{
    // The page is looked up in the window that GetToolPageFrame picks, so a window opened for one
    // project reports the primary window's journal or notebook, not its own.
    qmMainFrame* frame = GetToolPageFrame(commandId);
    switch (commandId)
    {
    // Null from any case means that the tool has not been built, and an id outside the list gives
    // null too. OnToolPage turns that into its status bar message, and OnUpdateToolPage into a
    // greyed command.
    case qmID_HOME_WINDOW:
        return frame->m_homeWindow;
    case qmID_PLOTWEAVE_WINDOW:
        return frame->m_plotweaveWindow;
    case qmID_SCRAPBOOK_WINDOW:
        return frame->m_scrapbookWindow;
    case qmID_JOURNAL_WINDOW:
        return frame->m_journalContainer;
    case qmID_NOTEBOOK_WINDOW:
        return frame->m_notebookContainer;
    case qmID_WEB_BROWSER_WINDOW:
        return frame->m_webBrowserWindow;
    case qmID_PINBOARD_COMMAND:
        return frame->m_pinboardContainer;
    default:
        return nullptr;
    }
}

void qmMainFrame::OnNewProject(wxCommandEvent&)
{
    ShowNewFileDialog();
}

// Runs the dialog, then brings the chosen tool's page forward and asks that tool for a new
// document. The dialog's result is the id of the chosen kind; any other result, such as a
// cancelled dialog, falls through to the default case and makes nothing.
void qmMainFrame::ShowNewFileDialog()
{
    qmNewFileDialog dialog(GetDialogParent(this), wxID_ANY, _("New Project"), wxDefaultPosition, wxSize(400, 300),
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    // A kind whose tool is not built yet is greyed: choosing it would make nothing.
    dialog.EnableKind(qmNewFileDialog::ID_SCRAPBOOK, m_scrapbookWindow != nullptr);
    dialog.EnableKind(qmNewFileDialog::ID_NOTEBOOK, m_notebookContainer != nullptr);
    dialog.EnableKind(qmNewFileDialog::ID_JOURNAL, m_journalContainer != nullptr);
    dialog.EnableKind(qmNewFileDialog::ID_PINBOARD, GetPinboardWindow() != nullptr);
    switch (dialog.ShowModal())
    {
    case qmNewFileDialog::ID_PLOTWEAVE:
        ShowToolPage(wxTRANSLATE("Plotweave"));
        // With wxDOC_NEW and an empty path the document manager makes a fresh document instead of
        // asking for a file to open.
        if (wxDocManager* manager = GetDocumentManager())
            manager->CreateDocument(wxEmptyString, wxDOC_NEW);
        break;
    case qmNewFileDialog::ID_SCRAPBOOK:
        ShowToolPage(wxTRANSLATE("Scrapbook"));
        hooks.NewScrapbook();
        break;
    case qmNewFileDialog::ID_NOTEBOOK:
        // The container is tested again although its kind was greyed without it, because its
        // pointer is handed on to the hook. The journal and pinboard cases do the same.
        if (m_notebookContainer)
        {
            ShowToolPage(wxTRANSLATE("Notebook"));
            hooks.NewBook(m_notebookContainer, GetDialogParent(this));
        }
        break;
    case qmNewFileDialog::ID_JOURNAL:
        if (m_journalContainer)
        {
            ShowToolPage(wxTRANSLATE("Journal"));
            hooks.NewBook(m_journalContainer, GetDialogParent(this));
        }
        break;
    case qmNewFileDialog::ID_PINBOARD:
        if (wxWindow* pinboard = GetPinboardWindow())
        {
            ShowToolPage(wxTRANSLATE("Pinboard"));
            hooks.NewPinboardDocument(pinboard);
        }
        break;
    default:
        break;
    }
}

void qmMainFrame::OnOpen(wxCommandEvent&)
{
    // Opening is left wholly to the home window's hook; a frame without a home window ignores the
    // command.
    if (m_homeWindow)
        qmGetToolWindowHooks().OpenHomeDocument(m_homeWindow);
}

void qmMainFrame::OnPlotweaveHistoryFile(wxCommandEvent& event)
{
    // The event table passes nine ids, from the base to the base plus 8, which become list
    // positions 0 to 8. An empty path means there is nothing to open.
    const wxString path = qmTakeRecentFile(m_fileHistory, size_t(event.GetId() - qmID_FILE_HISTORY_BASE));
    if (path.empty())
        return;
    // Opened as every other chosen story is, so that it comes forward where it is shown.
    if (qmQuillmereApp* app = qmFindQuillmereApp())
    {
        app->OpenPlotweaveProject(path, true);
        return;
    }
    // Reached only without the application object. The document manager then opens the path
    // without asking the user, and this window shows the page itself.
    if (wxDocManager* manager = GetDocumentManager())
        manager->CreateDocument(path, wxDOC_SILENT);
    ShowToolPage(wxTRANSLATE("Plotweave"));
}

void qmMainFrame::OnScrapbookHistoryFile(wxCommandEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // The manager takes the whole command id, not a position in the list. The page comes forward
    // only when the project was really opened, so a failure leaves the user where they were.
    if (manager && manager->OpenHistoryProject(event.GetId(), false))
        ShowToolPage(wxTRANSLATE("Scrapbook"));
}

void qmMainFrame::OnOpenWorkspace(wxCommandEvent& event)
{
    // The command id says only which menu item was chosen; the workspace is known by the item's
    // text. GetItemLabelText drops the mnemonic mark and the shortcut, so an item written "&Draft"
    // gives the name "Draft". Changing these labels changes what is opened.
    wxMenuItem* item = m_workspacesMenu ? m_workspacesMenu->FindItem(event.GetId()) : nullptr;
    const wxString name = item ? item->GetItemLabelText() : wxString();
    if (!name.empty())
        qmGetToolWindowHooks().OpenWorkspace(this, name);
}

void qmMainFrame::OnDesktopTool(wxCommandEvent& event)
{
    qmGetToolWindowHooks().RunDesktopTool(this, event.GetId());
}

// ---------------------------------------------------------------------------------------------------
// Forwarders of the tools' id ranges

bool qmMainFrame::ForwardToolCommand(wxWindow* target, wxCommandEvent& event)
{
    // A command event that a tool leaves unhandled climbs through its parents and can arrive at
    // this frame again, where the same forwarder would send it down once more without end. Suppose
    // 4110 goes to the notebook's window and climbs back: its id and type are still marked, so the
    // second call stops here and returns false. A null target is refused in the same place, so
    // callers need not test for it.
    if (!target || pmFrameEventHandler::IsRouting(event.GetId(), event.GetEventType()))
        return false;
    // The mark covers the id together with the event type, so a menu event and an update event
    // with the same id do not block each other.
    pmFrameEventHandler::MarkRouting(event.GetId(), event.GetEventType());
    const bool handled = target->GetEventHandler()->ProcessEvent(event);
    // The mark must come off as soon as the event has been processed; left in place, it would make
    // every later command with this id and type be refused at the top.
    pmFrameEventHandler::UnmarkRouting(event.GetId(), event.GetEventType());
    return handled;
}

void qmMainFrame::OnJournalCommand(wxCommandEvent& event)
{
    // Only the container is tested here. A container whose book window is null is dealt with by
    // ForwardToolCommand.
    if (m_journalContainer)
        ForwardToolCommand(qmGetToolWindowHooks().GetBookWindow(m_journalContainer), event);
}

void qmMainFrame::OnNotebookCommand(wxCommandEvent& event)
{
    if (m_notebookContainer)
        ForwardToolCommand(qmGetToolWindowHooks().GetBookWindow(m_notebookContainer), event);
}

void qmMainFrame::OnPinboardCommand(wxCommandEvent& event)
{
    // The window is fetched afresh for each command, and a missing pinboard is turned away by
    // ForwardToolCommand.
    ForwardToolCommand(GetPinboardWindow(), event);
}

// ---------------------------------------------------------------------------------------------------
// Exit

void qmMainFrame::OnExit(wxCommandEvent&)
{
    Exit();
}

// Closes the windows first and ends the main loop only when none has refused. Each refusal returns
// early, which leaves the program running.
void qmMainFrame::Exit()
{
    const qmSettings* settings = CommandSettings();
    // Missing settings count as the single-window case.
    if (!settings || !settings->m_useMultipleWindows)
    {
        // Close(false) lets the close handler veto, for example when the user cancels. The result
        // must be respected, or the main loop would end under a window that asked to stay.
        if (!Close(false))
            return;
    }
    else
    {
        // Closing the primary window closes the others: a window already going is not asked again.
        std::vector<qmMainFrame*> frames;
        // The list can change while windows close, so the loop below walks a copy of it.
        for (wxObject* object : sm_mainFrames)
            frames.push_back(static_cast<qmMainFrame*>(object));
        for (qmMainFrame* frame : frames)
        {
            // The pointer is first looked up in the live list, and only if it is still there is
            // the frame itself asked anything. The order of the two tests matters, since a frame
            // already gone must not be dereferenced.
            if (sm_mainFrames.Find(frame) == nullptr || frame->IsBeingDeleted())
                continue;
            // The first refusal abandons the exit. Windows closed earlier in the loop stay closed.
            if (!frame->Close(false))
                return;
        }
    }
    // Asked for only now, because closing the frames can change which window is the top one. A
    // basic frame still standing there is closed too, and its answer does not hold up the exit.
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top && !top->IsBeingDeleted() && IsBasicFrameWindow(top))
        top->Close(false);
    if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

// ---------------------------------------------------------------------------------------------------
// Journal, notebook and outliner commands

void qmMainFrame::OnGoToToday(wxCommandEvent&)
{
    // Without a journal tool there is neither a date to go to nor a page to show.
    if (!m_journalContainer)
        return;
    // Without an open journal the journal page still comes forward: its menu button offers New and Open.
    qmGetToolWindowHooks().GoToJournalDate(m_journalContainer, wxDateTime::Today());
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowToolWindow(m_journalContainer);
}

void qmMainFrame::OnGoToNotebookPage(wxCommandEvent&)
{
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    if (!m_notebookContainer)
        return;
    qmQuillmereApp* app = qmFindQuillmereApp();
    // The page is shown before the question is asked, so the user sees the notebook whose page
    // number they are typing.
    if (app)
        app->ShowToolWindow(m_notebookContainer);
    // Without an open notebook its page still comes forward: its menu button offers New and Open.
    if (!hooks.HasNotebookView(m_notebookContainer))
        return;
    // The prompt starts at 1 and accepts 1 to 10000, so the later conversion to int loses nothing.
    // It returns -1 when cancelled, a value outside that range and so never mistaken for a page.
    const long page = wxGetNumberFromUser(_("Please enter a notebook page number to navigate to."), _("Page:"),
                                          _("Go to notebook page"), 1, 1, kNotebookPageLimit, GetDialogParent(this));
    if (page != -1)
        hooks.GoToNotebookPage(m_notebookContainer, int(page));
}

void qmMainFrame::OnPlotweavePane(wxCommandEvent& event)
{
    // The last argument says whether the docked pane takes the focus: true for 4803, 4804 and
    // 4806, false for 4818 and 4807. It is worked out from the ids, not from the row's place in
    // the table, so a new row gets the focus unless its id is added to the test. The captions go
    // to the hook untranslated.
    for (const ToolPageCommand& pane : kPlotweavePaneCommands)
        if (pane.id == event.GetId())
            qmGetToolWindowHooks().SelectPlotweavePage(this, wxString::FromUTF8(pane.caption),
                                                       event.GetId() != 4818 && event.GetId() != 4807);
}

void qmMainFrame::OnWrap(wxCommandEvent&)
{
    wxView* view = GetOutlineView();
    auto* document = view ? dynamic_cast<qmPlotweaveDocument*>(view->GetDocument()) : nullptr;
    wxWindow* canvas = m_plotweaveWindow ? qmGetToolWindowHooks().GetPlotweaveInnerWindow(m_plotweaveWindow) : nullptr;
    // Both the document and the canvas must be there before anything is changed, since the new
    // layout is worked out against the canvas.
    if (!document || !canvas)
        return;
    qmPlotweaveVisualProperties& properties = document->GetVisualProperties();
    // Mode 1 becomes 0 and every other mode becomes 1, so 0 gives 1 and the next call gives 0
    // again.
    properties.SetLayoutMode(properties.GetLayoutMode() == 1 ? 0 : 1);
    // Wrapping is kept in the document's own properties, so changing it counts as an edit and the
    // document must be marked as having unsaved changes.
    document->Modify(true);
    // The columns are laid out again at once for the level in view. With no current level the new
    // mode is still stored in the document.
    if (qmPlotweaveLevel* level = document->GetCurrentLevel())
        level->LayoutColumns(document, canvas, true);
}

void qmMainFrame::OnFileOrganizer(wxCommandEvent&)
{
    if (m_homeWindow)
        qmGetToolWindowHooks().ToggleOrganizer(m_homeWindow);
}

void qmMainFrame::OnSetupWizard(wxCommandEvent&)
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->RunSetupWizard(this);
}

void qmMainFrame::OnDescribeWindow(wxCommandEvent&)
{
    qmBeginContextHelp(GetDialogParent(this));
}

void qmMainFrame::OnSendHelpEvent(wxCommandEvent&)
{
    // Builds a help request as if it came from the keyboard, placed at the mouse pointer, and
    // sends it through the window's handler chain so that handlers pushed onto the window see it
    // first.
    wxHelpEvent help(wxEVT_HELP, GetId(), wxGetMousePosition(), wxHelpEvent::Origin_Keyboard);
    help.SetEventObject(this);
    GetEventHandler()->ProcessEvent(help);
}

void qmMainFrame::OnTips(wxCommandEvent&)
{
    ShowStartupTips(false);
}

// An empty handler that does not call Skip still counts as handling the command, so 14009 ends
// here and is not offered to the base class.
void qmMainFrame::OnConsumeCommand(wxCommandEvent&) {}

void qmMainFrame::OnGuideToolCommand(wxCommandEvent& event)
{
    // The event table sends two ids here: 4812 runs the first tool, and 15707 takes the other
    // branch.
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->RunToolCommandAndReport(event.GetId() == 4812 ? wxT("tool:novelcraft") : wxT("tool:gettingstarted"), this);
}

void qmMainFrame::OnHelpTopic(wxCommandEvent& event)
{
    // Keyboard shortcuts (4615), and the topic 4616 asks for.
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpTopic(event.GetId() == 4615 ? 1001 : 1131, this);
}

void qmMainFrame::OnHomePage(wxCommandEvent&)
{
    ViewHtmlFile(qmGetProductHomePage(), this);
}

void qmMainFrame::OnGlobalSearch(wxCommandEvent&)
{
    ShowGlobalSearch(true, wxEmptyString);
}

void qmMainFrame::OnGlobalSearchText(wxCommandEvent& event)
{
    wxString text = event.GetString();
    // Not every event that arrives here carries the typed text, so an empty string is looked up
    // again in the search box itself. The cast gives null for any other kind of sender, and the
    // text then stays empty.
    if (text.empty())
        if (auto* box = qmDynamicCast<wxSearchCtrl>(event.GetEventObject()))
            text = box->GetValue();
    // An empty box starts no search, whereas the menu command opens the search with empty text.
    if (!text.empty())
        ShowGlobalSearch(true, text);
}

void qmMainFrame::OnStructureDefinitions(wxCommandEvent&)
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    if (!app)
        return;
    // The dialog is given the address of the application's own list of templates, not a copy made
    // here, which is why the command needs the application object.
    qmStandardLevelStructureDialog dialog(&app->GetStructureTemplates(), GetDialogParent(this), 8720,
                                          _("Standard Structure Definitions"), wxDefaultPosition, wxSize(400, 300),
                                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ShowModal();
}

// ---------------------------------------------------------------------------------------------------
// Slideshow, auto-replace, backups, mobile preferences and updates

bool qmMainFrame::ShowSlideshow(bool show)
{
    // Hiding may be called while an outer call of this method is still waiting inside
    // RunSlideshow.
    if (!show)
    {
        if (wxWindow* browser = m_slideshowBrowser)
        {
            // The member is cleared before the window is destroyed. The outer call compares it
            // with its own pointer, sees that they differ, and so does not destroy the browser a
            // second time.
            m_slideshowBrowser = nullptr;
            browser->Destroy();
        }
        return true;
    }
    // Only one browser exists at a time; a second request brings the first one forward and returns
    // without starting another loop.
    if (m_slideshowBrowser)
    {
        m_slideshowBrowser->Raise();
        return true;
    }
    qmMainWindowServiceHooks& hooks = qmGetMainWindowServiceHooks();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!hooks.HasSlideshow() || !manager)
        return true;
    // The place and size come from the stored settings, with 10, 10 and 500 by 400 when nothing is
    // stored. The settings belong to the project manager, so without it no slideshow is made.
    const wxPoint pos(int(manager->GetLongSetting(wxT("Windows/SlideshowX"), 10)),
                      int(manager->GetLongSetting(wxT("Windows/SlideshowY"), 10)));
    const wxSize size(int(manager->GetLongSetting(wxT("Windows/SlideshowWidth"), 500)),
                      int(manager->GetLongSetting(wxT("Windows/SlideshowHeight"), 400)));
    // Taken before the browser is created, since a new window can draw the focus to itself; it is
    // given back when the slideshow ends.
    wxWindow* focus = wxWindow::FindFocus();
    long style = wxDEFAULT_FRAME_STYLE;
    // The browser floats above its parent only while this frame is not in full-screen mode.
    if (!IsFullScreen())
        style |= wxFRAME_FLOAT_ON_PARENT;
    wxWindow* browser = hooks.CreateSlideshow(CommandsTopWindow(this), _("Slide Show"), pos, size, style);
    if (!browser)
        return true;
    // Stored before the loop starts, so that calls made during the slideshow can find the browser
    // to raise or close it.
    m_slideshowBrowser = browser;
    hooks.RunSlideshow(browser);
    // The browser may have been closed for good from inside its loop (ShowSlideshow(false)).
    if (m_slideshowBrowser == browser)
    {
        m_slideshowBrowser = nullptr;
        browser->Destroy();
    }
    if (focus)
        focus->SetFocus();
    return true;
}

void qmMainFrame::OnSlideshow(wxCommandEvent&)
{
    ShowSlideshow(true);
}

void qmMainFrame::ShowAutoReplacePreferences(wxWindow* parent)
{
    wxRichTextAutoReplaceDatabase* database = wxRichTextAutoReplaceDatabase::GetGlobalDatabase();
    if (!database)
        return;
    {
        // The inner block destroys the dialog before the list is written to disk. The result of
        // ShowModal is not consulted, so the list is saved however the dialog was closed.
        wxRichTextAutoReplaceEditorDialog dialog(database, parent, kAutoReplaceDialogId, _("Auto-Replace Preferences"),
                                                 wxDefaultPosition, wxSize(267, 185),
                                                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog.ShowModal();
    }
    const wxString path = GetUserDataDir() + wxT("/autoreplace.db");
    // A failed save does not undo anything: the edited list stays in memory and in use, which is
    // what the message tells the user.
    if (!database->SaveFile(path))
        qmMessageBox(wxString::Format(_("Sorry, could not save the auto-replace list to %s.\nYour changes to it are "
                                        "kept only until Quillmere ends."),
                                      path),
                     _("Auto-Replace Preferences"), wxOK | wxICON_WARNING, parent);
}

void qmMainFrame::OnAutoReplacePreferences(wxCommandEvent&)
{
    ShowAutoReplacePreferences(GetDialogParent(this));
}

void qmMainFrame::ShowBackupManager(bool show, wxWindow* parent)
{
    if (!show)
    {
        if (wxWindow* dialog = m_backupManagerDialog)
        {
            // Cleared before Destroy, so that the destroy handler bound below finds no match and
            // leaves the member alone.
            m_backupManagerDialog = nullptr;
            dialog->Hide();
            dialog->Destroy();
        }
        return;
    }
    // The dialog is modeless and may still be open from an earlier command. It is then reused, not
    // made twice.
    if (auto* dialog = qmDynamicCast<wxTopLevelWindow>(m_backupManagerDialog))
    {
        // A minimised dialog has to be restored first, because raising alone does not bring it
        // back from its icon.
        if (dialog->IsIconized())
            dialog->Iconize(false);
        dialog->Raise();
        return;
    }
    wxWindow* dialog = qmGetMainWindowServiceHooks().CreateBackupManager(
        parent, kBackupManagerDialogId, _("Backup Manager"), wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The hook may make no dialog; the member then stays null and the next command tries again.
    if (!dialog)
        return;
    m_backupManagerDialog = dialog;
    // The writer may close the dialog itself: the frame then forgets it.
    dialog->Bind(wxEVT_DESTROY, [this, dialog](wxWindowDestroyEvent& event) {
        // Destroy events climb from child windows to their parent, so this handler also hears of
        // the dialog's own buttons and fields; the first test lets only the dialog itself through.
        // The second keeps a late event from clearing a member that has been emptied or already
        // points to a newer dialog.
        if (event.GetEventObject() == dialog && m_backupManagerDialog == dialog)
            m_backupManagerDialog = nullptr;
        // Skip leaves the event to the other handlers that wait for the window's destruction.
        event.Skip();
    });
    // Show returns at once, unlike ShowModal, so the dialog outlives this call and the member
    // above is the way to find it again.
    dialog->Show();
}

void qmMainFrame::OnBackupManager(wxCommandEvent&)
{
    ShowBackupManager(true, GetDialogParent(this));
}

void qmMainFrame::OnMobilePreferences(wxCommandEvent&)
{
    qmGetMainWindowServiceHooks().ShowMobilePreferences(GetDialogParent(this), kMobilePreferencesDialogId,
                                                        _("Mobile Preferences"), wxSize(400, 300),
                                                        wxDEFAULT_DIALOG_STYLE);
}

void qmMainFrame::OnCheckForUpdates(wxCommandEvent&)
{
    qmMainWindowServiceHooks& hooks = qmGetMainWindowServiceHooks();
    wxWindow* parent = GetDialogParent(this);
    wxString installer;
    // The tests run from left to right: nothing is downloaded unless the check says yes, and an
    // empty installer path stops the command even after a download that reports success.
    if (!hooks.CheckForUpdate(parent) || !hooks.DownloadUpdate(parent, installer) || installer.empty())
        return;
    // The installer starts when the program has ended, never from here.
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->SetDownloadedInstallerPath(installer);
    // The path is handed over before the window closes, so that it is known by the time the
    // program ends. The close can still be refused; the program then goes on running with the path
    // set.
    CommandsTopWindow(this)->Close(false);
}

void qmMainFrame::OnUpdateServiceCommand(wxUpdateUIEvent& event)
{
    qmMainWindowServiceHooks& hooks = qmGetMainWindowServiceHooks();
    switch (event.GetId())
    {
    case kCommandMobilePreferences:
        event.Enable(hooks.HasMobilePreferences());
        break;
    case kCommandCheckForUpdates:
        event.Enable(hooks.HasUpdateCheck());
        break;
    // Both backup commands, 1259 and 2601, come here and share one answer.
    default:
        event.Enable(hooks.HasBackupManager());
        break;
    }
}

void qmMainFrame::OnProjectProperties(wxCommandEvent&)
{
    if (wxView* view = GetOutlineView())
        qmGetToolWindowHooks().ShowProjectProperties(view, GetDialogParent(this));
}

// ---------------------------------------------------------------------------------------------------
// Update rules

void qmMainFrame::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    // Answering without Skip settles the state here, so no later rule in the search can grey the
    // command again.
    event.Enable(true);
}

void qmMainFrame::OnUpdateFileOrganizer(wxUpdateUIEvent& event)
{
    event.Enable(m_homeWindow != nullptr);
    // The tick follows what the hook reports at this moment, not a flag kept in the frame, so it
    // stays right when the organizer is shown or hidden in another way.
    event.Check(m_homeWindow && qmGetToolWindowHooks().IsOrganizerShown(m_homeWindow));
}

void qmMainFrame::OnUpdateSlideshow(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Three things are needed: the project manager, a current project and a slideshow service.
    // ShowSlideshow tests only the first and the last itself, so the need for an open project is
    // kept by this rule.
    event.Enable(manager && manager->GetCurrentProject() && qmGetMainWindowServiceHooks().HasSlideshow());
}

void qmMainFrame::OnUpdateWritingPrompt(wxUpdateUIEvent& event)
{
    auto* primary = qmDynamicCast<qmMainFrame>(GetMainFrame());
    // Greyed only when the primary window exists and was opened for one project alone. With no
    // primary window the command stays enabled.
    event.Enable(!primary || !primary->IsPlotweaveOnly());
}

void qmMainFrame::OnUpdateNeedsOutlineView(wxUpdateUIEvent& event)
{
    event.Enable(GetOutlineView() != nullptr);
}

void qmMainFrame::OnUpdateWrap(wxUpdateUIEvent& event)
{
    wxView* view = GetOutlineView();
    auto* document = view ? dynamic_cast<qmPlotweaveDocument*>(view->GetDocument()) : nullptr;
    event.Enable(document != nullptr);
    // An odd layout mode shows as ticked and an even one as unticked, which fits the values 1 and
    // 0 that OnWrap stores.
    event.Check(document && document->GetVisualProperties().GetLayoutMode() % 2 == 1);
}

void qmMainFrame::OnUpdateOutlinerWindows(wxUpdateUIEvent& event)
{
    const qmSettings* settings = CommandSettings();
    // Without settings there is nothing to read a tick from, so the commands are just enabled and
    // their ticks are not touched.
    if (!settings)
    {
        event.Enable(true);
        return;
    }
    switch (event.GetId())
    {
    case 4614:
        event.Enable(true);
        event.Check(settings->m_showOutlineView);
        break;
    case 4628:
        event.Enable(true);
        event.Check(settings->m_showLabelWindow);
        break;
    case 4629:
        // The edit and track windows are never both hidden.
        event.Enable(settings->m_showRozudividWindow);
        event.Check(settings->m_showEditWindow);
        break;
    // Of the four ids the event table sends here, 4817 is the one left for this case.
    default:
        event.Enable(settings->m_showEditWindow);
        event.Check(settings->m_showRozudividWindow);
        break;
    }
}

void qmMainFrame::OnUpdateStatusBar(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(true);
    // Shown is the default: the command is ticked when the setting is absent and also when there
    // is no project manager to ask.
    event.Check(!manager || manager->GetBoolSetting(wxT("General/ShowStatusBar"), true));
}

void qmMainFrame::OnUpdateFullScreen(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(IsFullScreen());
}

void qmMainFrame::OnUpdateToolPage(wxUpdateUIEvent& event)
{
    // Without a page of its own the web tool opens the writer's browser.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const bool externalWeb = event.GetId() == qmID_WEB_BROWSER_WINDOW && manager &&
                             !manager->GetBoolSetting(wxT("Browser/UseInternalBrowser"), true);
    // Uses the same lookup as OnToolPage. In a window opened for one project, a tool is therefore
    // enabled when the primary window has its page.
    event.Enable(externalWeb || GetToolPageOfCommand(event.GetId()) != nullptr);
}

void qmMainFrame::OnUpdateNeedsHelpBooks(wxUpdateUIEvent& event)
{
    event.Enable(HasHelpBooks());
}

void qmMainFrame::OnUpdateTips(wxUpdateUIEvent& event)
{
    qmWritingAidHooks& hooks = qmGetWritingAidHooks();
    // One tip file out of the three is enough to enable the command.
    event.Enable(hooks.HasTipFile(1) || hooks.HasTipFile(2) || hooks.HasTipFile(3));
}

void qmMainFrame::OnUpdatePreferences(wxUpdateUIEvent& event)
{
    event.Enable(CommandSettings() && qmHasPreferencesDialog());
}

void qmMainFrame::OnUpdateTimer(wxUpdateUIEvent& event)
{
    qmWritingAidHooks& hooks = qmGetWritingAidHooks();
    // Both parts are needed: a dialog that can be shown and a timer for it to control.
    event.Enable(hooks.HasTimerDialog() && hooks.GetCountdownTimer() != nullptr);
}

void qmMainFrame::OnUpdateUnclaimedToolCommand(wxUpdateUIEvent& event)
{
    // A listed id is greyed and the search ends here. For an unlisted one Skip lets the table go
    // on, which is how the later entries are reached: 4658 is not in the list, so
    // OnUpdateMasterTrack still decides it. Without the Skip those rules would never run.
    if (IsUnclaimedToolCommand(event.GetId()))
        event.Enable(false);
    else
        event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// Window events

void qmMainFrame::OnSize(wxSizeEvent& event)
{
    // Full-screen geometry is not the window's normal place.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Only the primary window's geometry is remembered. Every path through this handler ends in
    // Skip, because the base class needs the size event to lay out the window's contents.
    if (!m_primaryFrame || !manager || IsIconized() || IsFullScreen())
    {
        event.Skip();
        return;
    }
    if (IsMaximized())
    {
        // Maximised before it was ever visible at a normal size means the window has no normal
        // size of its own to return to, so the remembered one is noted as still owed. Once the
        // window has been shown at a normal size, maximising it leaves the flag as it was.
        m_normalSizeToRestore = m_normalSizeToRestore || !m_shownAtNormalSize;
        event.Skip();
        return;
    }
    const wxSize remembered = manager->GetMainWindowRect().GetSize();
    // Reached when the window is neither maximised, minimised nor full screen. An empty remembered
    // size is ignored, and an equal one needs no change.
    if (m_normalSizeToRestore && remembered.x > 0 && remembered.y > 0 && GetSize() != remembered)
    {
        // The flag must be cleared before SetSize, which itself causes another size event. Say
        // 1000 by 700 is remembered and the window comes out of its maximised state at 800 by 600:
        // this call sets 1000 by 700, and the event that follows finds the flag down and stores
        // the rectangle below.
        m_normalSizeToRestore = false;
        SetSize(remembered);
        event.Skip();
        return;
    }
    m_normalSizeToRestore = false;
    // Size events that arrive before the window is visible do not count as having been shown.
    m_shownAtNormalSize = m_shownAtNormalSize || IsShown();
    // Position and size are stored together, and only from here, so a maximised or full-screen
    // rectangle never replaces the normal one.
    manager->SetMainWindowRect(GetRect());
    event.Skip();
}

void qmMainFrame::OnActivate(wxActivateEvent& event)
{
    // Only gaining activation matters. It makes this window's outline view the current one for the
    // document manager, so that document commands apply to the window in front.
    if (event.GetActive())
        if (wxView* view = GetOutlineView())
            view->Activate(true);
    event.Skip();
}

void qmMainFrame::OnAllowTabDrag(wxAuiNotebookEvent& event)
{
    auto* source = qmDynamicCast<wxAuiNotebook>(event.GetEventObject());
    // The sender can be the tab strip instead of the notebook; the notebook is then looked for as
    // its parent.
    if (!source)
        if (auto* tabs = qmDynamicCast<wxAuiTabCtrl>(event.GetEventObject()))
            source = qmDynamicCast<wxAuiNotebook>(tabs->GetParent());
    // Dragging is allowed only when at least one page would remain. In every other case the event
    // keeps the answer it came with.
    if (source && source->GetPageCount() > 1)
        event.Allow();
}

void qmMainFrame::OnToolTabClose(wxAuiNotebookEvent& event)
{
    // Vetoing keeps the page in place, so a tool's tab cannot be closed from the tab bar.
    event.Veto();
}

void qmMainFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    wxAuiPaneInfo* pane = event.GetPane();
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    // The event comes before the pane is hidden, so the window still has its real width at this
    // point. Nothing is vetoed, and the close goes ahead.
    if (pane && pane->name == wxT("Bookshelf") && m_bookshelfWindow && settings)
        settings->m_helpWindowWidth = m_bookshelfWindow->GetSize().x;
}

void qmMainFrame::OnRecordViewEvent(wbViewEvent& event)
{
    wxView* view = GetOutlineView();
    // The document fills in the header through the event itself. Without an outline view, or with
    // a document of another kind, the event goes unanswered.
    if (auto* document = view ? dynamic_cast<qmPlotweaveDocument*>(view->GetDocument()) : nullptr)
        document->MakeRecordHeaderHtml(event);
}

// The finished countdown is taken here and has no further effect in this window; as Skip is not
// called, the event is not passed on.
void qmMainFrame::OnCountdownFinished(wxCountdownEvent&) {}
