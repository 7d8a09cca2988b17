/*
 * Lays out the home page under one wxAuiManager: a notebook with the organizer's pages docked on
 * the left and the desktop launcher in the centre. The constructor works in a fixed order, because
 * the panes need both windows and the colours need the controls inside the pages. Afterwards the
 * window mostly passes things on: configuration to the favourites and the explorer, a chosen file
 * to the favourites and then to its tool, and commands sent without propagation to the launcher.
 * The organizer's width moves between the live pane and the settings object, so that it outlasts
 * hiding and showing.
 */
#include "desktop/home/homewindow.h"
#include "foundation/ui/focuscontainer.h"

#include "controls/uitheme.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopwindow.h"
#include "desktop/home/explorer.h"
#include "desktop/home/organizer.h"
#include "desktop/home/workspaces.h"
#include "foundation/files/paths.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/tooldocuments.h"
#include "toolhost/windowhelpers.h"

#include <wx/aui/framemanager.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/panel.h>

wxIMPLEMENT_CLASS(qmHomeWindowNotebook, wxAuiNotebook);
wxIMPLEMENT_CLASS(qmHomeWindow, wxWindow);

namespace
{
// The theme of the project manager when it is switched on, else null.
wxUITheme* HomeWindowActiveTheme()
{
    // A theme that exists but is switched off counts as none, so callers leave the toolkit's own
    // art and colours in place.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxUITheme* theme = manager ? manager->GetTheme() : nullptr;
    return theme && theme->IsEnabled() ? theme : nullptr;
}

// May be null; callers then fall back to a width of 230 and leave the organizer shown and its
// colours untouched.
qmSettings* HomeWindowSettings()
{
    return qmGetSettingsHost().GetSettings();
}

// The explorer page, which the window makes as such.
qmDocumentExplorer* HomeWindowExplorer(wxWindow* page)
{
    // The cast is unchecked. It holds because CreateOrganizerPages stores a qmDocumentExplorer in
    // m_explorer, which is declared as a plain wxWindow; another kind of page there would break
    // each caller.
    return static_cast<qmDocumentExplorer*>(page);
}

// Panes are looked up by these names when they are hidden, toggled or closed, so AddPanes and the
// lookups must use the same constants.
const wxChar* const kHomeOrganizerPane = wxT("Organizer");
const wxChar* const kHomeLauncherPane = wxT("Launcher");
} // namespace

// ---------------------------------------------------------------------------------------------------
// The organizer's notebook

wxBEGIN_EVENT_TABLE(qmHomeWindowNotebook, wxAuiNotebook)
    EVT_CHILD_FOCUS(qmHomeWindowNotebook::OnChildFocusNotebook)
    EVT_CONTEXT_MENU(qmHomeWindowNotebook::OnContextMenu)
wxEND_EVENT_TABLE()

qmHomeWindowNotebook::qmHomeWindowNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
    : wxAuiNotebook(parent, id, pos, size, style)
{
    // m_mgr is the notebook's own inner manager, apart from the window's. It gets the same flags
    // so that dragging a tab looks and behaves like dragging a pane.
    m_mgr.SetFlags(qmHomeWindow::kAuiFlags);
    if (wxUITheme* theme = HomeWindowActiveTheme())
        SetArtProvider(theme->CreateAuiTabArt());
}

void qmHomeWindowNotebook::OnChildFocusNotebook(wxChildFocusEvent& WXUNUSED(event))
{
    // Swallowed: the base notebook would select the page holding the focused window, which switches
    // pages under the writer when a page moves the focus itself.
}

// An empty handler that does not skip consumes the event, so a request not handled by a page ends
// here and is not passed on to the parent windows.
void qmHomeWindowNotebook::OnContextMenu(wxContextMenuEvent& WXUNUSED(event))
{
}

// ---------------------------------------------------------------------------------------------------
// The home window

wxBEGIN_EVENT_TABLE(qmHomeWindow, wxWindow)
    EVT_MENU(wxID_OPEN, qmHomeWindow::OnOpen)
    EVT_UPDATE_UI(wxID_OPEN, qmHomeWindow::OnUpdateOpen)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, qmHomeWindow::OnNotebookPageChanged)
    EVT_AUI_PANE_CLOSE(qmHomeWindow::OnPaneClose)
wxEND_EVENT_TABLE()

qmHomeWindow::qmHomeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, wxT("panel"))
{
    qmFocusPassesToChildren(this);
    m_auiManager = new wxAuiManager(nullptr, kAuiFlags);
    m_auiManager->SetManagedWindow(this);
    if (wxUITheme* theme = HomeWindowActiveTheme())
    {
        // The dock manager takes ownership of the art object and deletes it.
        m_auiManager->SetArtProvider(theme->CreateAuiDockArt());
        ApplyThemePanelColour(this);
    }
    // A docked pane may take the whole width or height.
    m_auiManager->SetDockSizeConstraint(1.0, 1.0);

    // The launcher and the notebook must both exist before AddPanes, and the pages must be in the
    // notebook by then because their best sizes set the pane's least width. The colours come last,
    // as they reach into the pages' controls.
    CreateLauncher();
    m_notebook = new qmHomeWindowNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(1000, 200),
                                          wxBORDER_NONE | wxAUI_NB_MIDDLE_CLICK_CLOSE | wxAUI_NB_SCROLL_BUTTONS |
                                              wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TOP);
    CreateOrganizerPages();
    AddPanes();
    ApplyOutlineColours();
}

qmHomeWindow::~qmHomeWindow()
{
    // UnInit takes the manager's event handler off this window. It has to run while the window is
    // still whole, before the manager is deleted and the base destructor destroys the children.
    m_auiManager->UnInit();
    delete m_auiManager;
}

void qmHomeWindow::CreateLauncher()
{
    m_desktopWindow = new qmRichTextDesktopWindow(this, wxID_ANY, wxDefaultPosition, wxSize(200, 200), 0);
    m_desktopCtrl = m_desktopWindow->GetDesktopCtrl();
}

void qmHomeWindow::CreateOrganizerPages()
{
    // The pages are added in the order of the PAGE_ constants, which OnNotebookPageChanged
    // compares with the selection. The organizer is made first because the explorer is handed a
    // pointer to it.
    m_organizer = new qmDocumentOrganizer(m_notebook, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                          wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_notebook->AddPage(m_organizer, _("Favourites"), true);
    m_explorer = new qmDocumentExplorer(m_organizer, m_notebook, wxID_ANY,
                                        wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL);
    m_notebook->AddPage(m_explorer, _("Explorer"), false);
    m_workspaces =
        new qmWorkspacesPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL);
    m_notebook->AddPage(m_workspaces, _("Workspaces"), false);
}

int qmHomeWindow::GetOrganizerMinWidth() const
{
    // With best widths of 180, 230 and 210 the widest is 230 and the answer 234.
    int widest = 0;
    for (wxWindow* page : {static_cast<wxWindow*>(m_organizer), m_explorer, m_workspaces})
        if (page)
            widest = wxMax(widest, page->GetBestSize().x);
    return widest + 4;
}

void qmHomeWindow::AddPanes()
{
    const qmSettings* settings = HomeWindowSettings();
    const int minWidth = GetOrganizerMinWidth();
    // The kept width is only a wish: with 180 kept and a least width of 234 the pane starts at
    // 234, through the wxMax below.
    const int keptWidth = settings ? settings->m_organizerWidth : 230;
    m_auiManager->AddPane(m_notebook, wxAuiPaneInfo()
                                          .Name(kHomeOrganizerPane)
                                          .Caption(_("Organizer"))
                                          .Left()
                                          .Dockable(true)
                                          .PaneBorder(true)
                                          .CaptionVisible(true)
                                          .BestSize(wxMax(keptWidth, minWidth), -1)
                                          .MinSize(minWidth, -1)
                                          .FloatingSize(400, 600));
    // The centre pane takes the space the organizer leaves. Without a caption it has no close
    // button and no bar to drag it by.
    m_auiManager->AddPane(m_desktopWindow,
                          wxAuiPaneInfo().Name(kHomeLauncherPane).Center().CaptionVisible(false).PaneBorder(false)
                              .MinSize(100, -1));
    if (settings && !settings->m_showOrganizer)
        m_auiManager->GetPane(kHomeOrganizerPane).Hide();
    m_auiManager->Update();
    m_auiManager->Update();
}

void qmHomeWindow::ApplyOutlineColours()
{
    const qmSettings* settings = HomeWindowSettings();
    if (!settings)
        return;
    // The explorer's folder tree and the favourites list take the outline's colours.
    const wxColour background = settings->GetOutlineBackgroundColour();
    const wxColour text = settings->GetOutlineTextColour();
    // Needs the explorer's tree and the favourites list to be built already, which is why the
    // constructor calls this after making the pages.
    wxWindow* folderTree = HomeWindowExplorer(m_explorer)->GetDirCtrl()->GetTreeCtrl();
    for (wxWindow* list : {folderTree, static_cast<wxWindow*>(m_organizer->GetListCtrl())})
    {
        // Each colour is tested by itself: one that is not set leaves the control's own colour,
        // while the other is still applied.
        if (background.IsOk())
            list->SetBackgroundColour(background);
        if (text.IsOk())
            list->SetForegroundColour(text);
    }
}

bool qmHomeWindow::LoadState(wxConfigBase& config)
{
    // The pages' own results are not passed on; the answer is true whatever they return. SaveState
    // does the same.
    m_organizer->LoadFavourites(config);
    HomeWindowExplorer(m_explorer)->LoadSettings(config);
    return true;
}

bool qmHomeWindow::SaveState(wxConfigBase& config)
{
    m_organizer->SaveFavourites(config);
    HomeWindowExplorer(m_explorer)->SaveSettings(config);
    return true;
}

bool qmHomeWindow::IsOrganizerShown() const
{
    // IsShown tells only the notebook's own state, so this stays true while the whole home page is
    // hidden behind something else.
    return m_notebook && m_notebook->IsShown();
}

int qmHomeWindow::GetOrganizerWidth() const
{
    // The live size counts only while the pane is shown; when it is hidden the width kept in the
    // settings is the one that will be used again.
    if (IsOrganizerShown())
        return m_notebook->GetSize().x;
    const qmSettings* settings = HomeWindowSettings();
    return settings ? settings->m_organizerWidth : 230;
}

void qmHomeWindow::StoreOrganizerWidth(int width)
{
    // Changes the settings object in memory only; nothing is written to the configuration here.
    if (qmSettings* settings = HomeWindowSettings())
        settings->m_organizerWidth = width;
}

void qmHomeWindow::ToggleOrganizer()
{
    // For an unknown name the manager answers with an empty pane whose IsOk is false, not with an
    // error.
    wxAuiPaneInfo& pane = m_auiManager->GetPane(kHomeOrganizerPane);
    if (!pane.IsOk())
        return;
    if (IsOrganizerShown())
    {
        // Hide only sets a flag. The window keeps its size until Update below, so the width can
        // still be read on the next line; reading it after Update would be too late.
        pane.Hide();
        StoreOrganizerWidth(pane.window->GetSize().x);
    }
    else
    {
        const qmSettings* settings = HomeWindowSettings();
        pane.Show().BestSize(settings ? settings->m_organizerWidth : 230, -1);
    }
    m_auiManager->Update();
}

wxString qmHomeWindow::GetFileFilter() const
{
    return m_organizer->GetCurrentFileFilter();
}

bool qmHomeWindow::OpenDocument()
{
    const qmSettings* settings = HomeWindowSettings();
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Open"),
                        qmChooserStartFolder(settings ? settings->m_documentDir : wxString()),
                        wxEmptyString, GetFileFilter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                        wxDefaultSize, wxT("filedlg"));
    // False means cancelled and nothing else: a file that was refused or could not be opened still
    // answers true, after its message.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString path = dialog.GetPath();
    // A file of no tool goes to the program's way for such files (the text import for text), which names it.
    qmApplicationServices* services = qmFindApplicationServices();
    // A file taken over here does not become a favourite. If nobody takes it, AddFavourite below
    // tells the writer that it does not belong to the program.
    if (qmDocumentOrganizer::GetFileKind(path) == qmDOCUMENT_KIND_NONE && services && services->OpenFileOfNoTool(path))
        return true;
    m_organizer->AddFavourite(path, true);
    // A file of no tool has had its message from the favourites.
    if (qmDocumentOrganizer::GetFileKind(path) == qmDOCUMENT_KIND_NONE)
        return true;
    // The favourite was added before opening, so it stays in the list even when the tool cannot
    // open the file.
    qmApplicationServices* app = qmFindApplicationServices();
    if (!app || !app->OpenOwnDocument(path))
        wxLogError(_("Sorry, %s cannot be opened here."), path);
    return true;
}

// ProcessEventLocally tries the launcher's own handlers without climbing to its parent, which is
// this window, so a command handed down cannot come straight back and loop.
bool qmHomeWindow::ProcessEvent(wxEvent& event)
{
    // A command passing up from a child has been offered to the desktop window already when it came
    // from there; only the main window's own (sent without propagation) are handed down.
    if (event.IsCommandEvent() && !event.ShouldPropagate() && m_desktopWindow &&
        m_desktopWindow->GetEventHandler()->ProcessEventLocally(event))
        return true;
    // Takes the rest: events that are not commands, commands climbing from a child, and those the
    // launcher left unhandled.
    return wxWindow::ProcessEvent(event);
}

void qmHomeWindow::OnOpen(wxCommandEvent& WXUNUSED(event))
{
    OpenDocument();
}

void qmHomeWindow::OnUpdateOpen(wxUpdateUIEvent& event)
{
    // Opening starts from a file dialog and needs no selection, so the command is available at all
    // times.
    event.Enable(true);
}

void qmHomeWindow::OnNotebookPageChanged(wxAuiNotebookEvent& event)
{
    // The event table listens for any id, so page changes of notebooks nested deeper arrive here
    // too. They are skipped so that they travel on to whoever wants them.
    if (event.GetEventObject() != m_notebook)
    {
        event.Skip();
        return;
    }
    // The explorer goes back to its current folder whenever it comes to the front.
    if (event.GetSelection() == PAGE_EXPLORER)
        HomeWindowExplorer(m_explorer)->ShowCurrentFolder();
}

void qmHomeWindow::OnPaneClose(wxAuiManagerEvent& event)
{
    // Covers the pane's close button; ToggleOrganizer stores the width itself. The event comes
    // before the manager hides the pane, so the size is still the one the writer saw.
    wxAuiPaneInfo* pane = event.GetPane();
    if (pane && pane->name == kHomeOrganizerPane && pane->window)
        StoreOrganizerWidth(pane->window->GetSize().x);
    event.Skip();
}
