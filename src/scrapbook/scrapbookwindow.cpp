/*
 * Builds the inside of the scrapbook window and answers its commands. CreateWindows lays out a
 * workspace and a document container under one AUI manager and gives the workspace to the project
 * manager; CreateToolBar, which it calls on the way, puts a bar above the project tree.
 * DefineToolBar describes the tools in a customisation record, and CreateToolBar turns the record
 * found under the name Scrapbook into real buttons, while ShowToolBar only applies its visibility.
 * Export goes through a function pointer installed from outside, whereas import and dropped files
 * go to the project manager and the scrapbook module.
 */
#include "scrapbook/scrapbookwindow.h"
#include "foundation/ui/focuscontainer.h"

#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "controls/uitheme.h"
#include "foundation/files/shell.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "projects/containers.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projecttree.h"
#include "projects/workspace.h"
#include "scrapbook/scrapbookmodule.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmScrapbookWindow, wxWindow);

// Id 1230 is also the id of the "Scraps" row in DefineToolBar, so the two must change together.
// The table's other tool ids have no entry here and must be handled elsewhere.
wxBEGIN_EVENT_TABLE(qmScrapbookWindow, wxWindow)
    EVT_MENU(1230, qmScrapbookWindow::OnShowAddScrapMenu)
    EVT_MENU(qmID_SCRAPBOOK_FILE_EXPORT, qmScrapbookWindow::OnExport)
    EVT_UPDATE_UI(qmID_SCRAPBOOK_FILE_EXPORT, qmScrapbookWindow::OnUpdateExport)
    EVT_MENU(qmID_SCRAPBOOK_FILE_IMPORT, qmScrapbookWindow::OnImport)
    EVT_UPDATE_UI(qmID_SCRAPBOOK_FILE_IMPORT, qmScrapbookWindow::OnUpdateImport)
wxEND_EVENT_TABLE()

namespace
{
// Null until a runner is installed; while it is null OnUpdateExport keeps the command disabled and
// OnExport does nothing.
qmScrapbookExportRunner g_scrapbookExportRunner = nullptr;

wxMultiSizeBitmap ScrapbookArtwork(const wxChar* id)
{
    return wxMultiSizeBitmap(qmFindArtworkBitmap(id));
}

// Asks for 16 by 16 to match the tool bitmap size CreateToolBar sets.
wxMultiSizeBitmap ScrapbookBuiltInPicture(const wxArtID& id)
{
    return wxMultiSizeBitmap(wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(16, 16)));
}

// Builds the help as HTML, so title and text reach the user through the popup's own markup; each
// popup made here ends with the same help link, 1003.
wxString ScrapbookHelpPopup(const wxString& title, const wxString& text)
{
    qmHelpPopupText popup(title);
    popup.SetBody(text);
    popup.AddHelpLink(1003);
    return popup.ToHtml();
}
} // namespace

// Hands back the runner it replaces, so a caller can install its own for a while and restore the
// former one afterwards. Passing null turns export off.
qmScrapbookExportRunner qmSetScrapbookExportRunner(qmScrapbookExportRunner runner)
{
    qmScrapbookExportRunner previous = g_scrapbookExportRunner;
    g_scrapbookExportRunner = runner;
    return previous;
}

// ---------------------------------------------------------------------------------------------------
// qmScrapbookWindows

qmScrapbookWindows::~qmScrapbookWindows()
{
    // An AUI manager must be detached from its window before it goes away, but UnInit is only
    // valid once a window was set, which is not so if CreateWindows never ran.
    if (m_auiManager.GetManagedWindow())
        m_auiManager.UnInit();
}

// The order matters: the manager needs its managed window before panes are added, and the
// workspace must exist before CreateToolBar, which gives up without one. A missing project manager
// is tolerated: the tree set-up is then skipped and the panes are still made.
bool qmScrapbookWindows::CreateWindows(wxWindow* scrapbookWindow)
{
    // Kept so that ShowToolBar can lay out the whole window again later.
    m_window = scrapbookWindow;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    m_auiManager.SetFlags(457);
    m_auiManager.SetManagedWindow(scrapbookWindow);
    wxUITheme* theme = manager ? manager->GetTheme() : nullptr;
    if (theme && theme->IsEnabled())
        m_auiManager.SetArtProvider(theme->CreateAuiDockArt());

    m_workspace = new pmWorkspace(scrapbookWindow, manager, wxID_ANY, 3);
    // Done before the tree is fetched from the manager just below, so that the manager already
    // knows this workspace when asked.
    if (manager)
        manager->SetWorkspace(m_workspace);
    pmTreeCtrl* tree = manager ? manager->GetTreeCtrl() : nullptr;
    // Both colours are optional: one that is not Ok leaves the tree's own colour alone, and each
    // is tested separately, so a user may set just one.
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings(); settings && tree)
    {
        if (settings->GetOutlineBackgroundColour().IsOk())
            tree->SetBackgroundColour(settings->GetOutlineBackgroundColour());
        if (settings->GetOutlineTextColour().IsOk())
            tree->SetForegroundColour(settings->GetOutlineTextColour());
    }
    // The tree takes ownership of the drop target, as wxWidgets windows do, so it must not be
    // deleted here.
    if (tree)
        tree->SetDropTarget(new qmScrapbookTreeCtrlTarget(tree));
    CreateToolBar();
    m_auiManager.AddPane(m_workspace, wxAuiPaneInfo()
                                          .Name(wxT("Workspace"))
                                          .Left()
                                          .CaptionVisible(false)
                                          .PaneBorder(false)
                                          .MinSize(200, 10));
    // Without a project manager to ask, the container falls back to multi-document mode.
    m_container = new pmMultiDocumentContainerWindow(manager ? manager->GetMultiDocumentMode() : true, scrapbookWindow,
                                                     wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                     wxCLIP_CHILDREN | wxBORDER_NONE);
    m_auiManager.AddPane(m_container,
                         wxAuiPaneInfo().Name(wxT("ScrapbookContainer")).Centre().CaptionVisible(false).PaneBorder(false));
    // Added panes are not laid out until Update is called, so it follows the last AddPane.
    m_auiManager.Update();

    if (tree)
        tree->SetHelpText(ScrapbookHelpPopup(
            _("Scrapbook Outline"), _("This is where you can manage and navigate the scraps in your scrapbook.")));
    // The search page is the second one and may be absent, hence the count test before page 1 is
    // touched.
    if (m_workspace->GetPageCount() > 1)
        m_workspace->GetPage(1)->SetHelpText(
            ScrapbookHelpPopup(_("Scrapbook Search"), _("Type your search text into the text field and press return; "
                                                         "then click on items in the result list to view the scraps.")));
    m_container->SetHelpText(ScrapbookHelpPopup(_("Scrapbook"), _("The scrapbook is the place to store unstructured "
                                                                  "images, text notes, collages, shortcuts and web "
                                                                  "links.")));
    return true;
}

// May be called again after the customisation changes: the existing bar is emptied and refilled
// rather than made anew, so m_toolBar and its place in the sizer stay valid. If the record, the
// workspace, its first page or its sizer is missing, it returns and leaves things as they were.
void qmScrapbookWindows::CreateToolBar()
{
    wxToolBarCustomisationManager* customisation = qmGetSettingsHost().GetToolBarCustomisationManager();
    wxToolBarCustomisationInfo* info = customisation ? customisation->FindInfo(wxT("Scrapbook")) : nullptr;
    if (!info || !m_workspace || m_workspace->GetPageCount() == 0 || !m_workspace->GetProjectsSizer())
        return;
    wxWindow* page = m_workspace->GetPage(0);
    if (m_toolBar)
        m_toolBar->ClearTools();
    else
    {
        m_toolBar = new wxCustomisableToolBar(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxNO_BORDER);
        m_toolBar->SetCustomisationName(wxT("Scrapbook"));
        m_toolBar->SetHelpText(_("The toolbar gives you easy access to commonly used commands."));
        // Index 0 puts the bar above whatever the sizer already holds, and proportion 0 keeps it
        // at its own height. This runs only when the bar is created; doing it on a refill would
        // insert the same window twice.
        m_workspace->GetProjectsSizer()->Insert(0, m_toolBar, 0, wxEXPAND | wxBOTTOM, 1);
    }
    m_toolBar->SetToolBitmapSize(wxSize(16, 16));
    // The record walks its own items: StartFilling begins with this bar, NextItem moves on until
    // it returns false, and items that are not current tools are passed over.
    info->StartFilling(m_toolBar);
    while (info->NextItem())
        if (info->IsCurrentTool())
            info->AddCurrentToolToToolBar();
    // Needed after tools are added, or wxWidgets does not show them properly; it must come before
    // the layout below.
    m_toolBar->Realize();
    if (!info->IsShown())
        m_workspace->GetProjectsSizer()->Hide(m_toolBar);
    page->Layout();
}

// Applies the record's shown flag in both directions without rebuilding any tools. A non-null
// m_toolBar implies that the workspace and its page 0 exist, since CreateToolBar makes the bar
// only after checking both, which is why they are not tested again.
void qmScrapbookWindows::ShowToolBar()
{
    wxToolBarCustomisationManager* customisation = qmGetSettingsHost().GetToolBarCustomisationManager();
    wxToolBarCustomisationInfo* info = customisation ? customisation->FindInfo(wxT("Scrapbook")) : nullptr;
    if (!info || !m_toolBar || !m_workspace->GetProjectsSizer())
        return;
    m_workspace->GetProjectsSizer()->Show(m_toolBar, info->IsShown());
    m_workspace->GetPage(0)->Layout();
    if (m_window)
        m_window->Layout();
}

// ---------------------------------------------------------------------------------------------------
// qmScrapbookWindow

qmScrapbookWindow::qmScrapbookWindow(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(800, 600), 0, wxT("panel"))
{
    qmFocusPassesToChildren(this);
}

// Fills the record in the order of the rows, which is thus the default order of the buttons. The
// texts are only marked with wxTRANSLATE in the static table and looked up when this runs, so they
// follow the language in use at that time.
void qmScrapbookWindow::DefineToolBar(wxToolBarCustomisationInfo& info)
{
    // A tool row has either artwork or builtIn set and the other null. A separator has id -1 and
    // null texts, so the loop must deal with it before reading any other field.
    struct Row
    {
        int id;
        // Passed on untranslated, unlike the label, so it stays the same in every language.
        const char* name;
        const char* label;
        const char* shortHelp;
        // Must not be null in a tool row, as its first character is read; use "" for no long help.
        const char* longHelp;
        const wxChar* artwork;
        const char* builtIn;
        // Whether the tool starts enabled in the record; the rows with false are still added, so
        // they remain available to customisation.
        bool shown;
    };
    static const Row kRows[] = {
        {5002, "New project", wxTRANSLATE("New"), wxTRANSLATE("Create a new project"), "", wxT("qmART_NEW_SMALL"), nullptr, false},
        {5000, "Open project", wxTRANSLATE("Open"), wxTRANSLATE("Open a project"), "", wxT("qmART_OPEN_SMALL"), nullptr, false},
        {5003, "Save project", wxTRANSLATE("Save"), wxTRANSLATE("Save the project"), "", wxT("qmART_SAVE_SMALL"), nullptr, false},
        {-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {5007, "Undo", wxTRANSLATE("Undo"), wxTRANSLATE("Undo"), "", wxT("qmART_UNDO_SMALL"), nullptr, false},
        {5008, "Redo", wxTRANSLATE("Redo"), wxTRANSLATE("Redo"), "", wxT("qmART_REDO_SMALL"), nullptr, false},
        {-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {5032, "Copy", wxTRANSLATE("Copy"), wxTRANSLATE("Copy"), "", wxT("qmART_COPY_SMALL"), nullptr, false},
        {5031, "Cut", wxTRANSLATE("Cut"), wxTRANSLATE("Cut"), "", wxT("qmART_CUT_SMALL"), nullptr, false},
        {5033, "Paste", wxTRANSLATE("Paste"), wxTRANSLATE("Paste"), "", wxT("qmART_PASTE_SMALL"), nullptr, false},
        {-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {5010, "Print", wxTRANSLATE("Print"), wxTRANSLATE("Print"), "", wxT("qmART_PRINT_SMALL"), nullptr, false},
        {5013, "Print Preview", wxTRANSLATE("Preview"), wxTRANSLATE("Print preview"), "", wxT("qmART_PREVIEW_SMALL"), nullptr, false},
        {-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {703, "Delete", wxTRANSLATE("Delete"), wxTRANSLATE("Delete a scrap"), wxTRANSLATE("Deletes the selected scrap"), nullptr, wxART_DELETE, true},
        {-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {701, "Previous", wxTRANSLATE("Previous"), wxTRANSLATE("Previous scrap"), wxTRANSLATE("Goes to the previous scrap in the hierarchy"), nullptr, wxART_GO_BACK, true},
        {702, "Next", wxTRANSLATE("Next"), wxTRANSLATE("Next scrap"), wxTRANSLATE("Goes to the next scrap in the hierarchy"), nullptr, wxART_GO_FORWARD, true},
        {-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {1230, "Scraps", wxTRANSLATE("Scraps"), wxTRANSLATE("Add a scrap"), wxTRANSLATE("Shows a menu for new scraps to add"), nullptr, wxART_PLUS, true},
        {-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {1530, "Slideshow", wxTRANSLATE("Slideshow"), wxTRANSLATE("View a slideshow"), wxTRANSLATE("Shows a slideshow of the scraps under the selected scrap"), nullptr, wxART_REPORT_VIEW, true},
        {4602, "Preferences", wxTRANSLATE("Preferences"), wxTRANSLATE("Show preferences"), wxTRANSLATE("Shows the preferences dialog"), wxT("qmART_PREFERENCES_SMALL"), nullptr, true},
    };
    for (const Row& row : kRows)
    {
        if (row.id < 0)
        {
            info.AddSeparatorItem();
            continue;
        }
        // Artwork wins when present: row 5002 goes through ScrapbookArtwork, while row 703 has
        // null there and takes wxART_DELETE from the art provider.
        const wxMultiSizeBitmap bitmap = row.artwork ? ScrapbookArtwork(row.artwork) : ScrapbookBuiltInPicture(row.builtIn);
        const wxString longHelp = *row.longHelp ? wxGetTranslation(row.longHelp) : wxString();
        wxToolBarCustomisationInfoItem* item =
            info.AddToolItem(row.id, row.name, wxGetTranslation(row.label), bitmap, wxGetTranslation(row.shortHelp), longHelp);
        if (item)
            item->SetEnabled(row.shown);
    }
}

// Pops up the module's menu of new scraps. The menu belongs to the module, so it is not deleted
// after use.
void qmScrapbookWindow::OnShowAddScrapMenu(wxCommandEvent& event)
{
    qmModule* module = qmModule::Get();
    wxMenu* menu = module ? module->GetAddScrapMenu() : nullptr;
    if (!menu)
        return;
    // PopupMenu expects client coordinates of the window it is called on, so the screen position
    // is converted for the toolbar that sent the command.
    const wxPoint mouse = wxGetMousePosition();
    wxToolBar* own = m_windows.GetToolBar();
    auto* source = qmDynamicCast<wxToolBar>(event.GetEventObject());
    if (source && (source == own || source->GetName() == wxT("Main Toolbar") ||
                   qmDynamicCast<wxCustomisableToolBar>(source)))
    {
        source->PopupMenu(menu, source->ScreenToClient(mouse));
        return;
    }
    // The command came from something other than a known toolbar, such as a menu; with no position
    // given, wxWidgets opens the menu at the mouse.
    PopupMenu(menu);
}

void qmScrapbookWindow::OnExport(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
    if (!project || !g_scrapbookExportRunner)
        return;
    // The runner is given a file name, not the project object, so open edits are committed and
    // saving is offered before it starts.
    project->CommitEdits();
    // No prints or exports what is there and keeps the changes; only closing discards them.
    if (!project->OfferToSaveBeforeUse())
        return;
    g_scrapbookExportRunner(wxGetTopLevelParent(this), project->GetFilename(),
                            _("Export ") + wxFileName(project->GetFilename()).GetFullName());
}

// Tests the same conditions as OnExport, so the command is enabled only when the handler would get
// past its first check.
void qmScrapbookWindow::OnUpdateExport(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(g_scrapbookExportRunner && manager && manager->GetCurrentProject());
}

void qmScrapbookWindow::OnImport(wxCommandEvent&)
{
    // The project framework's own import of the shown scrap: the view asks for the file and reads it.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->CanImportIntoDocument())
        manager->ImportIntoDocument(wxGetTopLevelParent(this));
}

void qmScrapbookWindow::OnUpdateImport(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->CanImportIntoDocument());
}

// ---------------------------------------------------------------------------------------------------
// qmScrapbookTreeCtrlTarget

bool qmScrapbookTreeCtrlTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames)
{
    qmModule* module = qmModule::Get();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
    // Returning false refuses the whole drop, since there is no project to receive the files.
    if (!module || !project)
        return false;
    // The path is a copy on purpose, because a shortcut's path is replaced by its target below.
    for (wxString path : fileNames)
    {
        // Lower-cased so that "Notes.LNK" is recognised as a shortcut just like "notes.lnk".
        const wxString extension = wxFileName(path).GetExt().Lower();
        if (extension == wxT("lnk") || extension == wxT("desktop"))
        {
            const wxString target = ResolveShortcut(path);
            // A shortcut that cannot be resolved keeps its own path and is imported as the file it
            // is.
            if (!target.empty())
                path = target;
        }
        module->ImportFile(path, project);
    }
    // Says that the drop was taken, not how each single import went.
    return true;
}
