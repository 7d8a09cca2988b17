#include "mainwindow/mainframe.h"
#include "platform/windowfocus.h"

#include "toolhost/accessors.h"
#include "app/appmanagers.h"
#include "app/quillmereapp.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/countdowntimer.h"
#include "controls/externalcontrollerbook.h"
#include "controls/uitheme.h"
#include "foundation/ui/windowlookup.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/maintoolhost.h"
#include "mainwindow/statusbar.h"
#include "mainwindow/toolbook.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "toolhost/toolhooks.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "platform/toplevelshow.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/cshelp.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

wxIMPLEMENT_CLASS(qmMainFrame, wxDocParentFrame);
wxIMPLEMENT_CLASS(qmAuiManager, wxAuiManager);

wxBEGIN_EVENT_TABLE(qmAuiManager, wxAuiManager)
    EVT_AUI_PANE_BUTTON(qmAuiManager::OnPaneButton)
wxEND_EVENT_TABLE()

wxList qmMainFrame::sm_mainFrames;

namespace
{

wxCountdownTimer* MainFrameCountdownTimer()
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    return app ? app->GetCountdownTimer() : nullptr;
}

// The sizes of the window icon in the resource archive.
const int kMainFrameIconSizes[] = {16, 24, 32, 48, 64, 128};
} // namespace

void qmWakeUpIdleTimer::Notify()
{
    wxWakeUpIdle();
}

void qmAuiManager::OnPaneButton(wxAuiManagerEvent& event)
{
    wxAuiPaneInfo* pane = event.GetPane();
    if (event.GetButton() == wxAUI_BUTTON_PIN && pane && pane->IsMaximized())
        RestorePane(*pane);
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// Construction

qmMainFrame::qmMainFrame(bool primary, bool plotweaveOnly, wxDocManager* docManager, wxFrame* parent, wxWindowID id,
                         const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDocParentFrame(docManager, parent, id, title, pos, size, style, wxT("frame"))
{
    m_frameEventHandler.Clear();
    m_liveDocManager = docManager;
    m_hadDocManager = docManager != nullptr;
    m_primaryFrame = primary;
    if (wxCountdownTimer* timer = MainFrameCountdownTimer())
        timer->AddListener(this);
    m_plotweaveOnly = plotweaveOnly;
    sm_mainFrames.Append(this);
    qmRegisterMainFrame(this, this);
    qmSetFormatMenuMaker(&qmMainFrame::CreateFormatMenu);
    qmSetPlotweaveFrameMaker(&qmMainFrame::FindOrCreatePlotweaveFrame);

    m_fileHistory.SetBaseId(qmID_FILE_HISTORY_BASE);
    m_frameEventHandler.SetFrame(this);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (primary && manager)
        manager->SetFrame(this);
    if (qmQuillmereApp* app = primary ? qmFindQuillmereApp() : nullptr)
    {
        m_toolHost.reset(new qmMainFrameToolHost(*this));
        app->SetToolHost(m_toolHost.get());
    }

    m_wakeUpTimer.Start(2000);
    BindOwnCommands();
    SetMainAcceleratorTable();
    SetWindowIcon();

    BuildMenuBar();
    // wxWidgets shows a recent file in the folder of the latest by its bare name: every entry shows its path.
    m_fileHistory.SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
    qmMainWindowHistories::Add(&m_fileHistory);

    CreateToolWindows();
    if (!manager || manager->GetBoolSetting(wxT("General/ShowStatusBar"), true))
    {
        CreateMainStatusBar();
        ShowWelcomeInStatusBar();
    }
    LoadHelpBooks();
    qmGetToolWindowHooks().AttachOutlinerPanes(this);
    UpdateTitle();
    qmGetToolWindowHooks().FillReportTemplateChoice(this);
}

qmMainFrame::~qmMainFrame()
{
    // Child windows destroyed from here on send their events up to this window; none may reach a tool,
    // a view or the document manager, which the application may already have deleted.
    m_destroying = true;
    m_docManager = nullptr;
    CloseFindReplaceDialog();
    // Closing the window (not its destruction) saves the search window's options and geometry.
    if (m_globalSearchDialog)
        m_globalSearchDialog->Destroy();
    if (wxCountdownTimer* timer = MainFrameCountdownTimer())
        timer->RemoveListener(this);
    if (qmQuillmereApp* app = m_toolHost ? qmFindQuillmereApp() : nullptr)
        app->SetToolHost(nullptr);
    m_auiManager.UnInit();
    // The bookshelf window uses its controller to the end, and the controller goes with the members,
    // before the child windows.
    if (m_bookshelfController && m_bookshelfController->GetHelpWindow())
        delete m_bookshelfController->GetHelpWindow();
    m_bookshelfWindow = nullptr;
    m_bookshelfController = nullptr;
    m_ownBookshelfController.reset();
    m_wakeUpTimer.Stop();
    sm_mainFrames.DeleteObject(this);
    qmUnregisterMainFrame(this);
    qmMainWindowHistories::Remove(&m_fileHistory);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetFrame() == this)
        manager->SetFrame(nullptr);
}

void qmMainFrame::SetWindowIcon()
{
    auto* app = dynamic_cast<VeltraneApp*>(wxTheApp);
    if (!app)
        return;
    wxIconBundle icons;
    for (int size : kMainFrameIconSizes)
    {
        wxBitmap bitmap;
        if (app->LoadResourceBitmap(bitmap, wxString::Format(wxT("Resources/quillmere_%d.png"), size),
                                    wxBITMAP_TYPE_PNG))
        {
            wxIcon icon;
            icon.CopyFromBitmap(bitmap);
            icons.AddIcon(icon);
        }
    }
    if (!icons.IsEmpty())
        SetIcons(icons);
}

void qmMainFrame::CreateMainStatusBar()
{
    auto* bar = new cnStatusBar(this, true);
    SetStatusBar(bar);
    // Places the timer display in its field.
    wxSizeEvent size(bar->GetSize(), bar->GetId());
    size.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(size);
}

void qmMainFrame::ShowWelcomeInStatusBar()
{
    SetStatusText(_("Welcome to Quillmere!"), 0);
    if (wxHelpProvider* help = wxHelpProvider::Get())
        help->AddHelp(GetStatusBar(), _("The status bar shows help on menus and tools."));
}

void qmMainFrame::CreateBookshelf()
{
    // Toolbar, contents, index, search, bookmarks, open files and print, inside this window.
    const int helpStyle = 0x7F;
    wxHtmlHelpWindow* bookshelf =
        qmGetToolWindowHooks().CreateBookshelfWindow(this, qmID_BOOKSHELF_WINDOW, wxTAB_TRAVERSAL, helpStyle);
    if (bookshelf)
        m_bookshelfController = bookshelf->GetController();
    else
    {
        m_ownBookshelfController.reset(new wxHtmlHelpController(wxHF_EMBEDDED | helpStyle, this));
        m_bookshelfController = m_ownBookshelfController.get();
        bookshelf = new wxHtmlHelpWindow;
        m_bookshelfController->SetHelpWindow(bookshelf);
        bookshelf->SetController(m_bookshelfController);
        bookshelf->Create(this, qmID_BOOKSHELF_WINDOW, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                          helpStyle);
    }
    m_bookshelfWindow = bookshelf;
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    m_auiManager.AddPane(bookshelf, wxAuiPaneInfo()
                                        .Name(wxT("Bookshelf"))
                                        .Caption(_("Bookshelf"))
                                        .Right()
                                        .Dockable(true)
                                        .Floatable(true)
                                        .Movable(true)
                                        .Resizable(true)
                                        .PaneBorder(true)
                                        .CaptionVisible(true)
                                        .CloseButton(true)
                                        .MaximizeButton(true)
                                        .MinimizeButton(true)
                                        .PinButton(true)
                                        .MinSize(200, 100)
                                        .FloatingSize(500, 600)
                                        .BestSize(settings ? settings->m_helpWindowWidth : 500, 100)
                                        .Hide());
}

void qmMainFrame::AddToolCaption(const wxString& caption, const wxBitmap& bitmap)
{
    m_toolCaptions.Add(caption);
    m_toolBitmaps.emplace_back(new wxBitmap(bitmap));
}

void qmMainFrame::FillToolCaptions()
{
    // The pinboard shares the notebook's picture; "Support" has no page of its own.
    const struct
    {
        const char* caption;
        wxArtID picture;
    } kTools[] = {{wxTRANSLATE("Home"), wxART_GO_HOME},         {wxTRANSLATE("Plotweave"), wxART_LIST_VIEW},
                  {wxTRANSLATE("Scrapbook"), wxART_FOLDER},     {wxTRANSLATE("Journal"), wxART_NORMAL_FILE},
                  {wxTRANSLATE("Notebook"), wxART_REPORT_VIEW}, {wxTRANSLATE("Cookies"), wxART_TIP},
                  {wxTRANSLATE("Web"), wxART_GO_FORWARD},       {wxTRANSLATE("Names"), wxART_INFORMATION},
                  {wxTRANSLATE("Support"), wxART_HELP},         {wxTRANSLATE("Bookshelf"), wxART_HELP_BOOK},
                  {wxTRANSLATE("Pinboard"), wxART_REPORT_VIEW}};
    for (const auto& tool : kTools)
    {
        wxBitmap picture = wxArtProvider::GetBitmap(tool.picture, wxART_TOOLBAR, wxSize(24, 24));
        if (!picture.IsOk() || picture.GetSize() != wxSize(24, 24))
            picture = wxBitmap(wxImage(24, 24));
        AddToolCaption(wxGetTranslation(tool.caption), picture);
    }
}

wxWindow* qmMainFrame::AddToolPage(int toolId, int windowId, const char* caption, bool select, bool onlyWhenPresent)
{
    wxWindow* book = m_toolBook->GetBookWindow();
    wxWindow* page = qmGetToolWindowHooks().CreateToolPage(this, toolId, book);
    if (!page && onlyWhenPresent)
        return nullptr;
    const wxString text = wxGetTranslation(caption);
    // Until the tool comes its page stands with the tool's id and says so (its commands are greyed).
    if (!page)
        page = MakeAbsentToolPage(book, windowId, text);
    else
        RememberToolPage(toolId, page);
    const int index = m_toolCaptions.Index(text);
    m_toolBook->AddPage(page, text, select, index == wxNOT_FOUND ? nullptr : m_toolBitmaps[size_t(index)].get());
    return page;
}

void qmMainFrame::RememberToolPage(int toolId, wxWindow* page)
{
    // A tool's own page is the container the frame forwards that tool's commands to.
    if (toolId == qmID_HOME_WINDOW)
        m_homeWindow = page;
    else if (toolId == qmID_JOURNAL_WINDOW)
        m_journalContainer = page;
    else if (toolId == qmID_NOTEBOOK_WINDOW)
        m_notebookContainer = page;
    else if (toolId == qmID_PINBOARD_COMMAND)
        m_pinboardContainer = page;
    // The quotations and the name generator are the frame's own pages of those tools.
    else if (toolId == qmID_COOKIES_WINDOW)
        m_cookiesWindow = page;
    else if (toolId == qmID_NAME_GENERATOR_WINDOW)
        m_nameGeneratorWindow = page;
    else if (toolId == qmID_WEB_BROWSER_WINDOW)
        m_webBrowserWindow = page;
}

void qmMainFrame::AddDesktopToolPages(wxExternalControllerBook* desktop)
{
    static const struct
    {
        int toolId;
        const char* caption;
    } kDesktopPages[] = {{qmID_JOURNAL_WINDOW, wxTRANSLATE("Journal")},
                         {qmID_NOTEBOOK_WINDOW, wxTRANSLATE("Notebook")},
                         {qmID_COOKIES_WINDOW, wxTRANSLATE("Cookies")},
                         {qmID_NAME_GENERATOR_WINDOW, wxTRANSLATE("Names")}};
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    for (const auto& entry : kDesktopPages)
    {
        // The book holds only the pages whose tools answer.
        wxWindow* page = hooks.CreateToolPage(this, entry.toolId, desktop);
        if (!page)
            continue;
        RememberToolPage(entry.toolId, page);
        desktop->AddPage(page, wxGetTranslation(entry.caption), false);
        hooks.SetDesktopPage(page, true);
    }
}

wxWindow* qmMainFrame::MakeAbsentToolPage(wxWindow* book, int windowId, const wxString& caption)
{
    auto* page = new wxPanel(book, windowId);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(new wxStaticText(page, wxID_ANY, wxString::Format(_("%s is not available in this version."), caption)),
               0, wxALIGN_CENTER | wxALL, 10);
    sizer->AddStretchSpacer();
    page->SetSizer(sizer);
    return page;
}

void qmMainFrame::CreateToolWindows()
{
    pmProjectManager* projects = pmProjectManager::GetProjectManager();
    wxUITheme* theme = projects ? projects->GetTheme() : nullptr;
    if (theme && theme->IsEnabled())
        m_auiManager.SetArtProvider(theme->CreateAuiDockArt());
    m_auiManager.SetManagedWindow(this);
    m_auiManager.SetDockSizeConstraint(1.0, 1.0);
    qmGetToolWindowHooks().CreateToolWindows(this);
    BuildMainToolBar();

    const wxAuiPaneInfo bookPane =
        wxAuiPaneInfo().Name(wxT("Quillmere")).CenterPane().CaptionVisible(false).PaneBorder(false);
    if (m_plotweaveOnly)
    {
        if (!m_toolBook && !m_plotweaveWindow)
            if (wxWindow* outliner = qmGetToolWindowHooks().CreatePlotweaveWindow(this, this))
                m_auiManager.AddPane(outliner, wxAuiPaneInfo(bookPane).MinSize(100, 100));
    }
    else if (!m_toolBook)
        CreateToolBook(bookPane);
    CreateBookshelf();
    m_auiManager.Update();
}

void qmMainFrame::CreateToolBook(const wxAuiPaneInfo& bookPane)
{
    FillToolCaptions();
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    // Without loaded settings (a program without the application) every tool is a tab.
    const bool tabs = !settings || settings->m_useToolTabs;
    wxWindow* bookWindow = nullptr;
    if (tabs)
    {
        auto* notebook = new qmAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(800, 600),
                                           qmAuiNotebook::GetToolBookStyle());
        SetToolBook(new qmTopLevelToolBook(notebook, nullptr));
        bookWindow = notebook;
    }
    else
    {
        auto* book = new wxExternalControllerBook(this, wxID_ANY, wxDefaultPosition, wxSize(800, 600), wxBORDER_NONE,
                                                  wxEmptyString);
        SetToolBook(new qmTopLevelToolBook(nullptr, book));
        book->SetTopGap(IsMainToolBarWindowShown());
        bookWindow = book;
    }
    m_toolBook->SetFrame(this);
    m_auiManager.AddPane(bookWindow, wxAuiPaneInfo(bookPane).MinSize(300, 100));

    wxWindow* home = AddToolPage(qmID_HOME_WINDOW, qmID_HOME_WINDOW, wxTRANSLATE("Home"), true);
    // The journal and the notebook live on the home window's desktop in desktop mode; while no home tool
    // gives a desktop they keep pages of their own, so that the writer can reach them.
    wxExternalControllerBook* desktop = tabs ? nullptr : qmGetToolWindowHooks().GetDesktopBook(home);
    const bool booksOnDesktop = desktop != nullptr;
    if (desktop)
        AddDesktopToolPages(desktop);
    wxWindow* outliner = qmGetToolWindowHooks().CreatePlotweaveWindow(this, bookWindow);
    if (!outliner)
        outliner = new wxPanel(bookWindow, qmID_PLOTWEAVE_WINDOW);
    const int plotweaveIndex = m_toolCaptions.Index(_("Plotweave"));
    m_toolBook->AddPage(outliner, _("Plotweave"), false,
                        plotweaveIndex == wxNOT_FOUND ? nullptr : m_toolBitmaps[size_t(plotweaveIndex)].get());
    AddToolPage(qmID_SCRAPBOOK_WINDOW, qmID_SCRAPBOOK_WINDOW, wxTRANSLATE("Scrapbook"), false);
    if (!booksOnDesktop)
    {
        AddToolPage(qmID_JOURNAL_WINDOW, qmID_JOURNAL_WINDOW, wxTRANSLATE("Journal"), false, !tabs);
        AddToolPage(qmID_NOTEBOOK_WINDOW, qmID_NOTEBOOK_WINDOW, wxTRANSLATE("Notebook"), false, !tabs);
    }
    AddToolPage(qmID_PINBOARD_COMMAND, wxID_ANY, wxTRANSLATE("Pinboard"), false);
    if (tabs)
    {
        AddToolPage(qmID_COOKIES_WINDOW, qmID_COOKIES_WINDOW, wxTRANSLATE("Cookies"), false);
        AddToolPage(qmID_NAME_GENERATOR_WINDOW, qmID_NAME_GENERATOR_WINDOW, wxTRANSLATE("Names"), false);
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || manager->GetBoolSetting(wxT("Browser/UseInternalBrowser"), true))
        AddToolPage(qmID_WEB_BROWSER_WINDOW, qmID_WEB_BROWSER_WINDOW, wxTRANSLATE("Web"), false);
    ShowToolTabIcons(settings && settings->m_showTabIcons);
}

void qmMainFrame::SetWakeUpInterval(int milliseconds)
{
    if (milliseconds == 0)
        m_wakeUpTimer.Stop();
    else
        m_wakeUpTimer.Start(milliseconds);
}

void qmMainFrame::SetToolBook(qmTopLevelToolBook* book)
{
    m_toolBook.reset(book);
}

wxFrame* qmMakeMainFrame(bool primary, bool plotweaveOnly, wxDocManager* docManager, wxFrame* parent, int id,
                         const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    return new qmMainFrame(primary, plotweaveOnly, docManager, parent, id, title, pos, size, style);
}

// ---------------------------------------------------------------------------------------------------
// Further windows

qmMainFrame* qmMainFrame::FindOrCreatePlotweaveFrame(bool plotweaveOnly)
{
    for (wxObject* object : sm_mainFrames)
    {
        auto* frame = static_cast<qmMainFrame*>(object);
        if (!frame->GetOutlineView())
            return frame;
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxRect rect = manager ? manager->GetMainWindowRect() : wxRect(wxDefaultPosition, wxDefaultSize);
    auto* frame = new qmMainFrame(false, plotweaveOnly, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME,
                                  wxTheApp->GetAppName(), rect.GetPosition(), rect.GetSize(),
                                  wxDEFAULT_FRAME_STYLE);
    // Placed and laid out at its size before it is first shown, as the first main window is.
    qmPlaceBeforeFirstShow(frame, rect);
    frame->Show();
    frame->Update();
    return frame;
}

// ---------------------------------------------------------------------------------------------------
// Routing

wxView* qmMainFrame::GetOutlineView() const
{
    // While the window goes, its tool windows may already be gone.
    if (!m_plotweaveWindow || IsBeingDeleted())
        return nullptr;
    return qmGetToolWindowHooks().GetOutlineView(m_plotweaveWindow);
}

bool qmMainFrame::IsRoutingEvents()
{
    if (!m_liveDocManager)
        m_docManager = nullptr;
    return !m_destroying && (m_docManager || !m_hadDocManager);
}

bool qmMainFrame::ProcessEvent(wxEvent& event)
{
    if (!IsRoutingEvents())
        return wxFrame::ProcessEvent(event);
    if (wxView* view = GetOutlineView())
    {
        view->Activate(true);
        // A save or an export must not miss the card's last typing.
        const wxEventType type = event.GetEventType();
        if (event.IsCommandEvent() && type != wxEVT_UPDATE_UI && type != wxEVT_CHILD_FOCUS &&
            !pmFrameEventHandler::IsRouting(event.GetId(), type))
            qmGetToolWindowHooks().CommitCardEdits(view);
    }
    // An event that arrives while the document manager is being asked is routed from the start.
    const bool askedDocManager = m_askDocManager;
    m_askDocManager = false;
    const bool handled = m_frameEventHandler.RouteEvent(event);
    m_askDocManager = askedDocManager;
    // A page that answers Undo or Redo without naming the step would leave the item as the last page named
    // it ("Undo Change Properties" from a pinboard over the desktop's own undo): it reads plainly instead.
    if (event.GetEventType() == wxEVT_UPDATE_UI && (event.GetId() == wxID_UNDO || event.GetId() == wxID_REDO))
    {
        auto& update = static_cast<wxUpdateUIEvent&>(event);
        if (!update.GetSetText())
            update.SetText(event.GetId() == wxID_UNDO ? wxGetTranslation("&Undo\tCtrl+Z")
                                                      : wxGetTranslation("&Redo\tCtrl+Y"));
    }
    return handled;
}

bool qmMainFrame::ProcessWithDocManager(wxEvent& event)
{
    if (!IsRoutingEvents())
        return wxFrame::ProcessEvent(event);
    const bool askedDocManager = m_askDocManager;
    m_askDocManager = true;
    // The qualified call skips this window's ProcessEvent override: no second routing.
    const bool handled = wxDocParentFrame::ProcessEvent(event);
    m_askDocManager = askedDocManager;
    return handled;
}

bool qmMainFrame::TryBefore(wxEvent& event)
{
    if (m_askDocManager && IsRoutingEvents() && !IsOwnFileCommand(event) && !IsAnotherWindowsDocumentCurrent())
        return wxDocParentFrame::TryBefore(event);
    return wxFrame::TryBefore(event);
}

bool qmMainFrame::IsAnotherWindowsDocumentCurrent()
{
    // The document manager answers for the project whose view was made current last. A window whose own
    // project is closed would hand the writer's Undo or Save to a project that another window shows.
    wxDocument* current = m_docManager ? m_docManager->GetCurrentDocument() : nullptr;
    if (!current)
        return false;
    for (qmMainFrame* frame : qmGetMainFrames())
        if (frame != this && frame->GetPlotweaveDocument() == current)
            return true;
    return false;
}

int qmMainFrame::GetCurrentToolId()
{
    if (m_plotweaveOnly)
        return qmTOOL_PLOTWEAVE;
    wxWindow* page = m_toolBook ? m_toolBook->GetCurrentPage() : nullptr;
    if (!page)
        return qmTOOL_HOME;
    if (page == m_plotweaveWindow || page == m_plotweaveDockContainer)
        return qmTOOL_PLOTWEAVE;
    const std::pair<wxWindow*, int> pages[] = {
        {m_bookshelfWindow, qmTOOL_BOOKSHELF}, {m_cookiesWindow, qmTOOL_COOKIES},
        {m_journalContainer, qmTOOL_JOURNAL},   {m_notebookContainer, qmTOOL_NOTEBOOK},
        {m_nameGeneratorWindow, qmTOOL_NAME_GENERATOR}, {m_pinboardContainer, qmTOOL_PINBOARD},
        {m_scrapbookWindow, qmTOOL_SCRAPBOOK},  {m_webBrowserWindow, qmTOOL_WEB}};
    for (const auto& entry : pages)
        if (entry.first && page == entry.first)
            return entry.second;
    if (page != m_homeWindow)
        return qmTOOL_HOME;
    wxExternalControllerBook* desktop = qmGetToolWindowHooks().GetDesktopBook(page);
    wxWindow* desktopPage = desktop && desktop->IsShown() ? desktop->GetCurrentPageWindow() : nullptr;
    if (!desktopPage)
        return qmTOOL_HOME;
    const std::pair<wxWindow*, int> desktopPages[] = {{m_cookiesWindow, qmTOOL_COOKIES},
                                                      {m_journalContainer, qmTOOL_JOURNAL},
                                                      {m_notebookContainer, qmTOOL_NOTEBOOK},
                                                      {m_nameGeneratorWindow, qmTOOL_NAME_GENERATOR}};
    for (const auto& entry : desktopPages)
        if (entry.first && desktopPage == entry.first)
            return entry.second;
    return qmTOOL_HOME;
}

// ---------------------------------------------------------------------------------------------------
// Title and idle time

void qmMainFrame::UpdateTitle()
{
    wxString title = _("Quillmere");
    const wxString documentTitle = GetDocumentTitleForWindow(GetActiveToolWindow());
    if (!documentTitle.empty())
        title << wxT(" - [") << documentTitle << wxT("]");
    if (GetTitle() != title)
        SetTitle(title);
}

wxWindow* qmMainFrame::GetCurrentToolWindow()
{
    if (!m_toolBook)
        return m_plotweaveWindow;
    wxWindow* page = m_toolBook->GetCurrentPage();
    if (page && page == m_plotweaveDockContainer && m_plotweaveWindow)
    {
        wxWindow* inner = qmGetToolWindowHooks().GetPlotweaveInnerWindow(m_plotweaveWindow);
        return inner ? inner : m_plotweaveWindow;
    }
    return page;
}

wxWindow* qmMainFrame::GetActiveToolWindow()
{
    wxWindow* window = GetCurrentToolWindow();
    if (m_toolBook && window && window == m_homeWindow)
    {
        wxExternalControllerBook* desktop = qmGetToolWindowHooks().GetDesktopBook(window);
        if (desktop && desktop->IsShown() && desktop->GetCurrentPageWindow())
            return desktop->GetCurrentPageWindow();
    }
    return window;
}

wxString qmMainFrame::GetDocumentTitleForWindow(wxWindow* window)
{
    if (!window)
        return wxString();
    if (window == m_scrapbookWindow)
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        pmDocument* selection = manager ? manager->GetSelectedDocument() : nullptr;
        if (!selection || !selection->GetParent())
            return wxString();
        return selection->GetDisplayTitle() + (pmShowsUnsavedMark(selection) ? wxT("*") : wxT(""));
    }
    // The outliner's inner windows stand for the outliner.
    if (m_plotweaveWindow && wxIsAncestorOf(m_plotweaveWindow, window))
        window = m_plotweaveWindow;
    if (window == m_plotweaveWindow || window == m_journalContainer || window == m_notebookContainer ||
        window == m_pinboardContainer)
        return qmGetToolWindowHooks().GetToolDocumentTitle(window);
    return wxString();
}

wxString qmMainFrame::GetToolTitleForWindow(wxWindow* window)
{
    const std::pair<wxWindow*, wxString> tools[] = {
        {m_journalContainer, _("The Journal")},       {m_notebookContainer, _("The Notebook")},
        {m_scrapbookWindow, wxT("The Scrapbook")},    {m_plotweaveWindow, wxT("Plotweave")},
        {m_cookiesWindow, wxT("The Writing Cookies")}, {m_bookshelfWindow, wxT("The Bookshelf")},
        {m_homeWindow, wxT("The Quill Menu")},        {m_webBrowserWindow, wxT("The Web Browser")}};
    for (const auto& tool : tools)
        if (tool.first && wxIsAncestorOf(tool.first, window))
            return tool.second;
    return wxString();
}

qmMainFrame* FindActiveMainFrame()
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
    {
        auto* frame = static_cast<qmMainFrame*>(object);
        if (frame->IsActive())
            return frame;
    }
    return nullptr;
}

void qmMainFrame::SetScrapbookWindows(wxWindow* page, pmMultiDocumentContainerWindow* container)
{
    m_scrapbookWindow = page;
    m_scrapbookContainer = container;
    m_frameEventHandler.SetDocumentContainer(container);
}

wxWindow* qmMainFrame::GetPinboardWindow() const
{
    return m_pinboardContainer ? qmGetToolWindowHooks().GetPinboardWindow(m_pinboardContainer) : nullptr;
}

void qmMainFrame::OnIdle(wxIdleEvent& event)
{
    UpdateTitle();
    if (wxWindow* refocus = m_focusToRestore)
    {
        m_focusToRestore = nullptr;
        refocus->SetFocus();
    }
    if (!m_plotweaveOnly)
        SelectPageOfFocus();
    KeepKeysOnShownWindow();
    UpdateToolStatusField();
    event.Skip();
}

void qmMainFrame::KeepKeysOnShownWindow()
{
    if (!IsActive() || !IsShown())
        return;
    wxWindow* focus = wxWindow::FindFocus();
    // The key holder keeps the keys only while the tool in front has nothing that takes them: once it has
    // (a book opened again), the keys go there.
    if (focus && focus == m_keyHolder)
    {
        wxWindow* tool = ToolTakingKeys();
        if (tool && HasShownKeyTaker(tool))
        {
            tool->SetFocus();
            // The page could not take them after all: the holder keeps them.
            if (!qmTopLevelTakesKeys(this) || wxWindow::FindFocus() == tool)
                m_keyHolder->SetFocus();
        }
        return;
    }
    if (focus && wxGetTopLevelParent(focus) != this)
        return;
    if (focus && focus->IsShownOnScreen() && qmTopLevelTakesKeys(this))
        return;
    // GTK drops the focus of a window that is hidden and gives it to no other, so key presses would reach
    // no handler (and no accelerator) of the program; the window last asked to take them may be one that
    // could not.
    GiveKeysToToolInFront();
}

bool qmMainFrame::HasShownKeyTaker(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if ((child->AcceptsFocus() && child->IsEnabled()) || HasShownKeyTaker(child))
            return true;
    }
    return false;
}

wxWindow* qmMainFrame::ToolTakingKeys()
{
    wxWindow* tool = GetActiveToolWindow();
    if (!tool || !tool->IsShownOnScreen())
        tool = m_toolBook ? m_toolBook->GetCurrentPage() : nullptr;
    return tool && tool->IsShownOnScreen() ? tool : nullptr;
}

void qmMainFrame::GiveKeysToToolInFront()
{
    if (wxWindow* tool = ToolTakingKeys())
        tool->SetFocus();
    else
        SetFocus();
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && wxGetTopLevelParent(focus) == this && focus->IsShownOnScreen() && qmTopLevelTakesKeys(this))
        return;
    // Nothing on the page takes keys (a journal or notebook page after Ctrl+W closed its book): a window of
    // the frame's own, out of sight, takes them, so that Alt+1 to Alt+6 and the menus still hear them.
    if (!m_keyHolder)
    {
        m_keyHolder = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(1, 1), wxWANTS_CHARS | wxBORDER_NONE);
        m_keyHolder->SetCanFocus(true);
    }
    m_keyHolder->SetFocus();
}

void qmMainFrame::UpdateToolStatusField()
{
    // The second field tells about the tool in front: the outliner's card counts are no news about the
    // scrapbook or the pinboard. So another page clears it, and the outliner puts its counts back when
    // it comes to front again.
    const wxWindow* page = m_toolBook ? m_toolBook->GetCurrentPage() : nullptr;
    if (page == m_statusFieldPage)
        return;
    m_statusFieldPage = page;
    wxStatusBar* bar = GetStatusBar();
    if (!bar || bar->GetFieldsCount() < 2)
        return;
    bar->SetStatusText(wxEmptyString, 1);
    qmPlotweaveDocument* outline = GetCurrentToolId() == qmTOOL_PLOTWEAVE ? GetPlotweaveDocument() : nullptr;
    if (qmPlotweaveViewLink* view = outline ? outline->GetViewLink() : nullptr)
        view->UpdateStatusText();
}

void qmMainFrame::SelectPageOfFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!m_toolBook || !focus)
        return;
    const int selected = m_toolBook->GetSelection();
    for (int index = 0; index < static_cast<int>(m_toolBook->GetPageCount()); ++index)
    {
        if (index == selected || !wxIsAncestorOf(m_toolBook->GetPage(index), focus))
            continue;
        m_toolBook->SetSelection(index);
        if (wxWindow::FindFocus() != focus)
            focus->SetFocus();
        return;
    }
}
