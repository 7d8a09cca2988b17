/*
 * Builds a tabbed notebook with up to two pages, picked by bits in flags. The constructor sets the
 * docking behaviour and tab art first, then adds the projects page before the search page. Each
 * page builder creates its controls on a panel, passes the tree or the result list to the manager
 * and adds the panel as a tab.
 */
#include "projects/workspace.h"

#include "controls/uitheme.h"
#include "projects/frameworkutils.h"
#include "projects/projectmanager.h"
#include "projects/projecttree.h"
#include "projects/searchpanel.h"

#include <wx/cshelp.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(pmWorkspace, wxAuiNotebook);

pmWorkspace::pmWorkspace(wxWindow* parent, pmProjectManager* manager, wxWindowID id, int flags)
    : wxAuiNotebook(parent, id, wxDefaultPosition, wxDefaultSize,
                    wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
                        wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_MIDDLE_CLICK_CLOSE | wxNO_BORDER)
{
    m_mgr.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_HINT_FADE |
                   wxAUI_MGR_NO_VENETIAN_BLINDS_FADE | wxAUI_MGR_LIVE_RESIZE);
    wxUITheme* theme = manager ? manager->GetTheme() : nullptr;
    if (theme && theme->IsEnabled())
        SetArtProvider(theme->CreateAuiTabArt());
    // Without a manager no page is built, so m_projectsSizer stays null.
    if (!manager)
        return;
    // The flags combine as bits: 3 gives both pages, with projects as the first tab, and 0 leaves
    // the notebook empty.
    if (flags & pmWORKSPACE_PROJECTS_PAGE)
        AddProjectsPage(manager);
    if (flags & pmWORKSPACE_SEARCH_PAGE)
        AddSearchPage(manager);
}

void pmWorkspace::AddProjectsPage(pmProjectManager* manager)
{
    auto* panel = new pmWrapperPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN);
    // The panel owns this sizer once SetSizer has run; the member only borrows it and must not be
    // used after the page is gone.
    m_projectsSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(m_projectsSizer);
    auto* tree = new pmTreeCtrl(panel, 503, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxCLIP_CHILDREN | wxBORDER_SUNKEN);
    m_projectsSizer->Add(tree, 1, wxEXPAND, 0);
    manager->SetTreeCtrl(tree);
    wxString label = manager->GetTerm(pmTERM_PROJECTS);
    // An empty string has no first character to index, so only a non-empty term is capitalised:
    // projects becomes Projects.
    if (!label.empty())
        label[0] = wxToupper(label[0]);
    AddPage(panel, label, true);
}

void pmWorkspace::AddSearchPage(pmProjectManager* manager)
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, wxT("panel"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* list = new pmSearchReportCtrl(panel, 615, wxDefaultPosition, wxDefaultSize,
                                        wxLC_REPORT | wxBORDER_SUNKEN);
    // wx ignores (and asserts on) alignment beside wxEXPAND in a box sizer, so only the effective flags are given.
    column->Add(list, 1, wxEXPAND, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxTE_PROCESS_ENTER is needed for the field to receive Enter as a text event.
    auto* field = new pmSearchTextCtrl(panel, 610, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                                       wxTE_PROCESS_ENTER);
    field->SetHelpText(_("Type your search text and then press Enter for a One-Off Search."));
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL, 5);
    column->Add(row, 0, wxEXPAND, 5);
    panel->SetSizer(column);
    manager->SetSearchReportCtrl(list);
    AddPage(panel, _("Search"), false);
}
