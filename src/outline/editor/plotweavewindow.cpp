/*
 * Builds the windows of the outline tool and decides what happens when the writer changes, drags
 * or closes a tab. A sheet page holds a canvas with track labels and an optional navigator strip,
 * and lays them out by hand whenever its size changes. The tool's own window listens to its
 * notebooks: a change to a sheet page saves the old level's position, closes the old canvas's card
 * editors and then moves the current canvas and level on, while a change to the report page
 * rebuilds a report marked as pending. The window set held by the tool window is the state these
 * classes share, and page changes reach the document through the bound view.
 */
#include "outline/editor/plotweavewindow.h"
#include "foundation/ui/focuscontainer.h"

#include "projects/projectmanager.h"
#include "outline/editor/sheetcommands.h"

#include "toolhost/accessors.h"
#include "outline/cards/navigator.h"
#include "toolhost/applicationservices.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/ui/windowlookup.h"
#include "toolhost/mainframeinterface.h"

#include <wx/log.h>
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "outline/model/services.h"

#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveNotebook

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveNotebook, wxAuiNotebookEnh);

wxBEGIN_EVENT_TABLE(qmPlotweaveNotebook, wxAuiNotebookEnh)
    EVT_AUINOTEBOOK_ALLOW_DND(wxID_ANY, qmPlotweaveNotebook::OnAllowDragAndDrop)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, qmPlotweaveNotebook::OnPageClose)
wxEND_EVENT_TABLE()

qmPlotweaveNotebook::qmPlotweaveNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name)
    : wxAuiNotebookEnh(parent, id, pos, size, style)
{
    // The base constructor is not given the name, so it is set here. DoSetSize recognises the
    // editors notebook by this name, so renaming that notebook turns its width correction off.
    SetName(name);
    // The outliner's notebooks wear the writer's theme like the program's other notebooks.
    pmApplyThemeTabArt(this);
}

// A null page passes the sheet test as an ordinary pane, so only the missing notebooks and the
// single-page rule can refuse it. For example, a sheet page dragged from a sheets notebook with
// two pages to the editors notebook is refused, but a table pane from the same notebook is
// accepted.
bool qmPlotweaveNotebook::AllowsDrop(const wxAuiNotebook* source, const wxWindow* page, const wxAuiNotebook* target)
{
    if (!source || !target)
        return false;
    if (source->GetPageCount() == 1)
        return false;
    const bool sheetPage = page && qmDynamicCast<qmPlotweaveContainerWindow>(page);
    return !(sheetPage && target->GetId() != qmID_PLOTWEAVE_SHEETS_NOTEBOOK);
}

void qmPlotweaveNotebook::OnAllowDragAndDrop(wxAuiNotebookEvent& event)
{
    // wxAuiNotebook sends the event from the source notebook to the target's handler.
    wxAuiNotebook* source = event.GetDragSource();
    // Without a drag source in the event, the notebook that sent it stands in, so the page can
    // still be looked up.
    if (!source)
        source = qmDynamicCast<wxAuiNotebook>(event.GetEventObject());
    wxWindow* page = nullptr;
    // The sign is tested before the cast because -1 as size_t would be a huge index. An index out
    // of range leaves the page null.
    if (source && event.GetSelection() >= 0 && size_t(event.GetSelection()) < source->GetPageCount())
        page = source->GetPage(event.GetSelection());
    if (AllowsDrop(source, page, this))
        event.Allow();
    else
        event.Veto();
}

void qmPlotweaveNotebook::OnPageClose(wxAuiNotebookEvent& event)
{
    // The window set keeps pointers to its panes; a closed page would leave one dangling.
    event.Veto();
}

void qmPlotweaveNotebook::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // With a parent 800 wide inside, x 300 and width 499 end at 799, which is 800 - 1, so the
    // width becomes 500. Any other gap is left alone, and so is a width of zero or less, which
    // covers the -1 that wxWidgets uses for an unspecified size.
    if (GetName() == wxT("EditorsNotebook") && GetParent() && width > 0 &&
        x + width == GetParent()->GetClientSize().GetWidth() - 1)
        ++width;
    wxAuiNotebook::DoSetSize(x, y, width, height, sizeFlags);
}

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveContainerWindow

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveContainerWindow, wxWindow);

wxBEGIN_EVENT_TABLE(qmPlotweaveContainerWindow, wxWindow)
    EVT_SIZE(qmPlotweaveContainerWindow::OnSize)
wxEND_EVENT_TABLE()

namespace
{
// The outline window that a sheet page belongs to: the nearest qmPlotweaveWindow above it.
qmPlotweaveWindow* ContainerOwningOutlineWindow(wxWindow* window)
{
    // The search starts at the window passed in, so an outline window given directly is its own
    // answer. The result is null when the chain of parents ends without one.
    for (; window; window = window->GetParent())
    {
        if (auto* outline = qmDynamicCast<qmPlotweaveWindow>(window))
            return outline;
    }
    return nullptr;
}
} // namespace

qmPlotweaveContainerWindow::qmPlotweaveContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style)
{
    qmFocusPassesToChildren(this);
    qmPlotweaveWindow* outline = ContainerOwningOutlineWindow(parent);
    m_editorAndLabelWindow = new qmPlotweaveEditorAndLabelWindow(outline, this, wxID_ANY);
    m_navigatorWindow = new qmPlotweaveNavigatorWindow(outline, this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                                       wxSUNKEN_BORDER | wxFULL_REPAINT_ON_RESIZE);
    // Hidden before the first layout, so that the canvas gets the whole page until ShowNavigator
    // is called.
    m_navigatorWindow->Hide();
    LayoutChildren();
}

qmPlotweaveEditorWindow* qmPlotweaveContainerWindow::GetEditorWindow() const
{
    return m_editorAndLabelWindow ? m_editorAndLabelWindow->GetEditorWindow() : nullptr;
}

qmPlotweaveTracksLabelWindow* qmPlotweaveContainerWindow::GetLabelWindow() const
{
    return m_editorAndLabelWindow ? m_editorAndLabelWindow->GetLabelWindow() : nullptr;
}

bool qmPlotweaveContainerWindow::IsNavigatorShown() const
{
    // IsShown reads the strip's own flag, not whether it can be seen, so the answer also holds
    // while the page lies behind another tab.
    return m_navigatorWindow && m_navigatorWindow->IsShown();
}

void qmPlotweaveContainerWindow::ShowNavigator(bool show)
{
    if (!m_navigatorWindow || IsNavigatorShown() == show)
        return;
    m_navigatorWindow->Show(show);
    LayoutChildren();
    if (show)
        Refresh();
}

void qmPlotweaveContainerWindow::LayoutChildren()
{
    // A page made by the default constructor has no children, and a size event may come before
    // both exist.
    if (!m_editorAndLabelWindow || !m_navigatorWindow)
        return;
    const wxSize client = GetClientSize();
    if (m_navigatorWindow->IsShown())
    {
        // The strip is pinned to the bottom edge and never taller than the page, which keeps the
        // canvas height from going negative. With a best height of 100, a page 600 high puts the
        // strip at y 500 and leaves the canvas 500; a page 60 high gives the strip all 60 and the
        // canvas 0.
        const int height = std::min(m_navigatorWindow->GetBestSize().GetHeight(), client.GetHeight());
        m_navigatorWindow->SetSize(0, client.GetHeight() - height, client.GetWidth(), height);
        m_editorAndLabelWindow->SetSize(0, 0, client.GetWidth(), client.GetHeight() - height);
    }
    else
        m_editorAndLabelWindow->SetSize(0, 0, client.GetWidth(), client.GetHeight());
}

void qmPlotweaveContainerWindow::OnSize(wxSizeEvent& WXUNUSED(event))
{
    LayoutChildren();
}

// ---------------------------------------------------------------------------------------------------
// qmProjectOutlineWindow

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectOutlineWindow, wxPanel);

qmProjectOutlineWindow::qmProjectOutlineWindow(qmPlotweaveWindow* owner, wxWindow* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_tree = new qmPlotweaveTreeViewWindow(this, qmID_PLOTWEAVE_OUTLINE_TREE);
    sizer->Add(m_tree, 1, wxEXPAND);
    SetSizer(sizer);
    // Without an owner the tree still works inside this panel, but lookups through the window set
    // will not find it.
    if (owner)
        owner->GetWindows().SetOutlineTree(m_tree);
}

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveDockContainerWindow

void qmPlotweaveDockContainerWindow::CloseMainWindowDialogs()
{
    qmMainFrameInterface* main = qmMainFrameAccess(FindMainFrame(this));
    if (!main)
        return;
    main->CloseFindReplaceDialog();
    main->CloseGlobalSearch();
}

bool qmPlotweaveDockContainerWindow::Dock()
{
    // An already docked container is left alone before any dialog is closed, so a needless call
    // has no side effect.
    if (IsDocked())
        return false;
    CloseMainWindowDialogs();
    return wxDockContainerWindow::Dock();
}

bool qmPlotweaveDockContainerWindow::Undock(bool fullScreen)
{
    // There is no state check here as in Dock, so the dialogs close whatever the base class then
    // answers.
    CloseMainWindowDialogs();
    return wxDockContainerWindow::Undock(fullScreen);
}

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveWindow

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveWindow, wxWindow);

// Page changes are command events and travel up from the child notebooks. With wxID_ANY the
// handler also receives those of notebooks nested inside a pane, so it has to sort out its own.
wxBEGIN_EVENT_TABLE(qmPlotweaveWindow, wxWindow)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, qmPlotweaveWindow::OnNotebookPageChanged)
    EVT_MENU(qmID_PLOTWEAVE_PREFERENCES, qmPlotweaveWindow::OnPreferences)
    EVT_MENU(qmID_PLOTWEAVE_APPEARANCE, qmPlotweaveWindow::OnPreferences)
    EVT_MENU(qmID_PLOTWEAVE_REPORT_PREFERENCES, qmPlotweaveWindow::OnPreferences)
    EVT_MENU(qmID_PLOTWEAVE_IMPORT, qmPlotweaveWindow::OnImport)
    EVT_UPDATE_UI(qmID_PLOTWEAVE_IMPORT, qmPlotweaveWindow::OnUpdateAlwaysEnabled)
wxEND_EVENT_TABLE()

qmPlotweaveWindow::qmPlotweaveWindow(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(800, 600), 0, wxT("panel")), m_windows(this)
{
    qmFocusPassesToChildren(this);
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->GetTheme().ApplyBackgroundColour(this);
}

qmPlotweaveWindow::~qmPlotweaveWindow()
{
    // The window owns the last tags menu, which is popped up by callers and not attached to a menu
    // bar that would delete it.
    delete m_tagsMenu;
    m_tagsMenu = nullptr;
}

bool qmPlotweaveWindow::SelectSheetPage(qmPlotweaveSheet* sheet)
{
    if (!sheet || !sheet->GetPageWindow())
        return false;
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    if (!m_windows.FindPage(sheet->GetPageWindow(), notebook, index))
        return false;
    // SetSelection sends the page-changed event, unlike ChangeSelection, so selecting another
    // sheet from code runs the same canvas and level switch as a click on its tab.
    notebook->SetSelection(index);
    return true;
}

wxMenu* qmPlotweaveWindow::CreateTagsMenu(qmPlotweaveDocument* document)
{
    // Each call destroys the menu from the call before, so callers must not keep the returned
    // pointer across calls or delete it themselves.
    delete m_tagsMenu;
    m_tagsMenu = m_windows.BuildTagMenu(document);
    return m_tagsMenu;
}

void qmPlotweaveWindow::OnNotebookPageChanged(wxAuiNotebookEvent& event)
{
    auto* notebook = qmDynamicCast<wxAuiNotebook>(event.GetEventObject());
    bool ours = false;
    for (int area = 0; area < m_windows.GetNotebookCount(); ++area)
        ours = ours || (notebook && notebook == m_windows.GetNotebook(area));
    if (!ours)
    {
        // Another notebook's event is passed on untouched for whoever handles it.
        event.Skip();
        return;
    }
    wxShowWindowInNotebooks(this);
    // Without a project there is no level or report to update. The helpers below use the view
    // unchecked and rely on this test.
    if (!m_view)
        return;
    const int selection = event.GetSelection();
    wxWindow* newPage = selection >= 0 && size_t(selection) < notebook->GetPageCount() ? notebook->GetPage(selection)
                                                                                        : nullptr;
    // A sheet change ends here without Skip, so handlers further along do not see it; other page
    // changes are passed on.
    if (HandleSheetPageChange(notebook, event.GetOldSelection(), newPage))
        return;
    RefreshReportIfPending(newPage);
    event.Skip();
}

// Order matters: the old canvas is wound up before the new one becomes current, and the level
// control is refilled for the new sheet before its level is set. The return value says whether the
// new page is a sheet page, even if that page has no sheet yet.
bool qmPlotweaveWindow::HandleSheetPageChange(wxAuiNotebook* notebook, int oldSelection, wxWindow* newPage)
{
    auto* container = qmDynamicCast<qmPlotweaveContainerWindow>(newPage);
    if (!container)
        return false;
    // The old index may be -1 when nothing was selected, or lie past the end if pages have gone
    // since, so it is checked before use.
    if (oldSelection >= 0 && size_t(oldSelection) < notebook->GetPageCount())
    {
        if (auto* oldContainer = qmDynamicCast<qmPlotweaveContainerWindow>(notebook->GetPage(oldSelection)))
        {
            qmPlotweaveEditorWindow* oldCanvas = oldContainer->GetEditorWindow();
            qmPlotweaveCard* card = m_view->GetEditedCard();
            // The edited card's cell is stored on the level before the card editors close, because
            // the canvas is what clears the edited card.
            if (oldCanvas && oldCanvas->GetLevel() && card)
            {
                oldCanvas->GetLevel()->SetLastEditedColumn(card->GetColumn());
                oldCanvas->GetLevel()->SetLastEditedRow(card->GetRow());
            }
            if (oldCanvas)
                oldCanvas->CloseCardEditors();
            m_windows.SetCurrentEditorWindow(nullptr);
        }
    }
    qmPlotweaveEditorWindow* canvas = container->GetEditorWindow();
    m_windows.SetCurrentEditorWindow(canvas);
    if (!canvas || !canvas->GetSheet())
        return true;
    m_windows.UpdateLevelChoice(canvas->GetSheet());
    qmPlotweaveDocument* document = m_view->GetPlotweaveDocument();
    // Scopes 1 and 2 cover the current sheet or level, so a new sheet makes the report out of
    // date. Scope 0 covers the whole project and does not depend on the page. The report is only
    // marked here; RefreshReportIfPending rebuilds it when its page is next shown, which keeps
    // sheet changes quick.
    if (document && qmGetPlotweaveServices().ReadSettingLong(wxT("Misc/ReportScope"), 0) > 0)
        document->SetPendingRefresh(true);
    m_view->SetCurrentLevel(canvas->GetLevel(), false, true);
    return true;
}

void qmPlotweaveWindow::RefreshReportIfPending(wxWindow* newPage)
{
    // The null test is needed because the report pane may be null as well, and two null pointers
    // would compare equal.
    if (!newPage || newPage != m_windows.GetReportPane())
        return;
    qmPlotweaveDocument* document = m_view->GetPlotweaveDocument();
    if (!document || !document->IsRefreshPending())
        return;
    wxBusyCursor busy;
    if (auto* view = qmDynamicCast<qmPlotweaveView>(document->GetFirstView()))
        view->UpdateReportPane();
}

void qmPlotweaveWindow::OnPreferences(wxCommandEvent& event)
{
    // The main window opens the preferences at the outliner's page (greyed while no preferences dialog
    // is installed); the outliner only passes the command on.
    event.Skip();
}

void qmPlotweaveWindow::OnImport(wxCommandEvent& event)
{
    // With a project open the view's import command handles it; without one a text file can still
    // become a new project.
    if (m_view)
        m_view->ProcessEvent(event);
    else if (qmGetPlotweaveViewCommandHooks().importTextFile)
        qmGetPlotweaveViewCommandHooks().importTextFile(nullptr, this);
}

void qmPlotweaveWindow::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    // Import stays enabled with no project open, since OnImport can then start a project from a
    // text file.
    event.Enable(true);
}
