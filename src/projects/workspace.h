// The tabbed notebook of the project frame's side pane: a projects page with the project tree and a
// search page with the result list and a one-off search field, chosen by page flags (1 projects,
// 2 search). While it builds the pages it hands the tree and the result list to the given manager.
#pragma once
#include <wx/aui/auibook.h>

class wxBoxSizer;
class pmProjectManager;

enum
{
    pmWORKSPACE_PROJECTS_PAGE = 1,
    pmWORKSPACE_SEARCH_PAGE = 2
};

class pmWorkspace : public wxAuiNotebook
{
public:
    pmWorkspace() = default;
    pmWorkspace(wxWindow* parent, pmProjectManager* manager, wxWindowID id, int flags);

    wxBoxSizer* GetProjectsSizer() const { return m_projectsSizer; }

private:
    void AddProjectsPage(pmProjectManager* manager);
    void AddSearchPage(pmProjectManager* manager);

    wxBoxSizer* m_projectsSizer = nullptr;

    wxDECLARE_CLASS(pmWorkspace);
};
