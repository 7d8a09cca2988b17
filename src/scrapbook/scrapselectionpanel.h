// The check tree that chooses which scraps of one scrapbook a print job or an export takes: the whole
// document tree, all checked at first. Checking an item checks everything below and above it;
// unchecking clears everything below it. After the owner's dialog is accepted, GetSelection lists the
// per-project numbers (pmProject::NumberDocuments) of the checked documents, never the root node's.
#pragma once

#include "controls/checktreectrl.h"

#include <wx/dynarray.h>
#include <wx/panel.h>

class pmDocument;
class pmProject;

class qmScrapbookSelectionTreeItemData : public wxCheckTreeItemData
{
public:
    explicit qmScrapbookSelectionTreeItemData(pmDocument* document = nullptr) : m_document(document) {}
    pmDocument* GetDocument() const { return m_document; }

private:
    pmDocument* m_document;
};

class qmScrapSelectionPanel : public wxPanel
{
public:
    enum
    {
        ID_SCRAP_TREE = 24809
    };

    qmScrapSelectionPanel() = default;
    qmScrapSelectionPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    void SetProject(pmProject* project) { m_project = project; }
    pmProject* GetProject() const { return m_project; }
    // Numbers the project's documents and fills the tree, every item checked.
    void LoadScraps();
    bool TransferDataFromWindow() override;

    const wxArrayInt& GetSelection() const { return m_selection; }
    wxCheckTreeCtrl* GetTree() const { return m_tree; }

private:
    void AddScrapItems(pmDocument* document, const wxTreeItemId& parent);
    void CollectCheckedIds(const wxTreeItemId& item);
    void OnItemChecked(wxCheckTreeEvent& event);

    wxCheckTreeCtrl* m_tree = nullptr;
    pmProject* m_project = nullptr;
    wxArrayInt m_selection;

    wxDECLARE_DYNAMIC_CLASS(qmScrapSelectionPanel);
    wxDECLARE_EVENT_TABLE();
};
