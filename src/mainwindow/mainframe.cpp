#include "mainwindow/mainframe.h"

#include "app/accessors.h"
#include "app/appmanagers.h"
#include "app/quillmereapp.h"
#include "controls/countdowntimer.h"
#include "controls/externalcontrollerbook.h"
#include "foundation/ui/windowlookup.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/maintoolhost.h"
#include "mainwindow/statusbar.h"
#include "mainwindow/toolbook.h"
#include "mainwindow/toolhooks.h"
#include "projects/document.h"
#include "projects/projectmanager.h"

#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/cshelp.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

wxIMPLEMENT_CLASS(qmMainFrame, wxDocParentFrame);
wxIMPLEMENT_CLASS(qmAuiManager, wxAuiManager);

wxBEGIN_EVENT_TABLE(qmAuiManager, wxAuiManager)
    EVT_AUI_PANE_BUTTON(qmAuiManager::OnPaneButton)
wxEND_EVENT_TABLE()

wxList qmMainFrame::sm_mainFrames;

namespace
{
qmToolWindowHooks g_mainFrameDefaultHooks;
qmToolWindowHooks* g_mainFrameHooks = nullptr;

wxCountdownTimer* MainFrameCountdownTimer()
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    return app ? app->GetCountdownTimer() : nullptr;
}

// The sizes of the window icon in the resource archive.
const int kMainFrameIconSizes[] = {16, 24, 32, 48, 64, 128};
} // namespace

void qmSetToolWindowHooks(qmToolWindowHooks* hooks)
{
    g_mainFrameHooks = hooks;
}

qmToolWindowHooks& qmGetToolWindowHooks()
{
    return g_mainFrameHooks ? *g_mainFrameHooks : g_mainFrameDefaultHooks;
}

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
    m_primaryFrame = primary;
    if (wxCountdownTimer* timer = MainFrameCountdownTimer())
        timer->AddListener(this);
    m_plotweaveOnly = plotweaveOnly;
    sm_mainFrames.Append(this);
    qmRegisterMainFrame(this, this);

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
    qmMainWindowHistories::Add(&m_fileHistory);

    CreateToolWindows();
    if (!manager || manager->GetBoolSetting(wxT("General/ShowStatusBar"), true))
    {
        CreateMainStatusBar();
        ShowWelcomeInStatusBar();
    }
    qmGetToolWindowHooks().AttachOutlinerPanes(this);
    UpdateTitle();
    qmGetToolWindowHooks().FillReportTemplateChoice(this);
}

qmMainFrame::~qmMainFrame()
{
    CloseFindReplaceDialog();
    // Closing the window (not its destruction) saves the search window's options and geometry.
    if (m_globalSearchDialog)
        m_globalSearchDialog->Destroy();
    if (wxCountdownTimer* timer = MainFrameCountdownTimer())
        timer->RemoveListener(this);
    if (qmQuillmereApp* app = m_toolHost ? qmFindQuillmereApp() : nullptr)
        app->SetToolHost(nullptr);
    m_auiManager.UnInit();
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

void qmMainFrame::CreateToolWindows()
{
    m_auiManager.SetManagedWindow(this);
    qmGetToolWindowHooks().CreateToolWindows(this);
    BuildMainToolBar();
    if (m_plotweaveOnly && !m_toolBook && !m_plotweaveWindow)
    {
        if (wxWindow* outliner = qmGetToolWindowHooks().CreatePlotweaveWindow(this, this))
            m_auiManager.AddPane(outliner, wxAuiPaneInfo().Name(wxT("Plotweave")).CenterPane().MinSize(300, 100));
    }
    if (m_toolBook || m_plotweaveOnly)
    {
        m_auiManager.Update();
        return;
    }
    // Until the tools bring their own windows the book shows their pages empty.
    auto* notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(800, 600),
                                       wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                           wxAUI_NB_WINDOWLIST_BUTTON | wxBORDER_NONE);
    SetToolBook(new qmTopLevelToolBook(notebook, nullptr));
    const struct
    {
        int id;
        const char* caption;
    } pages[] = {{qmID_HOME_WINDOW, "Home"},         {qmID_PLOTWEAVE_WINDOW, "Plotweave"},
                 {qmID_SCRAPBOOK_WINDOW, "Scrapbook"}, {qmID_JOURNAL_WINDOW, "Journal"},
                 {qmID_NOTEBOOK_WINDOW, "Notebook"},   {wxID_ANY, "Pinboard"}};
    for (const auto& page : pages)
    {
        m_toolCaptions.Add(wxGetTranslation(page.caption));
        wxWindow* window = nullptr;
        if (page.id == qmID_PLOTWEAVE_WINDOW)
            window = qmGetToolWindowHooks().CreatePlotweaveWindow(this, notebook);
        if (!window)
            window = new wxPanel(notebook, page.id);
        m_toolBook->AddPage(window, m_toolCaptions.Last(), false, nullptr);
    }
    m_toolBook->SetSelection(0);
    m_auiManager.AddPane(notebook, wxAuiPaneInfo().Name(wxT("Quillmere")).CenterPane().MinSize(300, 100));
    m_auiManager.Update();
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

bool qmMainFrame::ProcessEvent(wxEvent& event)
{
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
    return handled;
}

bool qmMainFrame::ProcessWithDocManager(wxEvent& event)
{
    const bool askedDocManager = m_askDocManager;
    m_askDocManager = true;
    // The qualified call skips this window's ProcessEvent override: no second routing.
    const bool handled = wxDocParentFrame::ProcessEvent(event);
    m_askDocManager = askedDocManager;
    return handled;
}

bool qmMainFrame::TryBefore(wxEvent& event)
{
    if (m_askDocManager && !IsOwnFileCommand(event))
        return wxDocParentFrame::TryBefore(event);
    return wxFrame::TryBefore(event);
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
        return selection->GetDisplayTitle() + (selection->IsModified() ? wxT("*") : wxT(""));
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

wxWindow* qmMainFrame::GetPinboardWindow() const
{
    return m_pinboardContainer ? qmGetToolWindowHooks().GetPinboardWindow(m_pinboardContainer) : nullptr;
}

void qmMainFrame::OnIdle(wxIdleEvent& event)
{
    UpdateTitle();
    if (m_focusToRestore)
    {
        m_focusToRestore->SetFocus();
        m_focusToRestore = nullptr;
    }
    if (!m_plotweaveOnly)
        SelectPageOfFocus();
    event.Skip();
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
