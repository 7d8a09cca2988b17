// The check tree of an outline project's parts that an export or a printout is to contain: sheets with
// their levels, tracks and content down to single cards, the data tables and the project notes. Built from
// a component selection and, when a report template is given, limited by the template's element options;
// its ticks go back into that selection when data is transferred from the window.
//
// Calling order: set the template member (null for none), SetSelection, BuildTree; later
// TransferDataFromWindow and read GetSelection. The tree is rebuilt from scratch by every BuildTree, so
// ticks made since the last build are lost then.
#pragma once

#include "controls/checktreectrl.h"
#include "outline/model/componentselection.h"

#include <wx/panel.h>

class qmPlotweaveDocument;
class qmPlotweaveReport;
class qmPlotweaveSheet;
class qmPlotweaveLevel;

// A tree item's part of the project; every item of the panel's tree carries one.
class qmTemplateOptionsTreeItemData : public wxCheckTreeItemData
{
public:
    explicit qmTemplateOptionsTreeItemData(int kind);

    qmPlotweaveDocumentComponent& GetComponent() { return m_component; }
    const qmPlotweaveDocumentComponent& GetComponent() const { return m_component; }

private:
    qmPlotweaveDocumentComponent m_component;
};

class qmExportComponentSelectionPanel : public wxPanel
{
public:
    enum
    {
        ID_EXPORT_COMPONENT_TREE = 24507
    };

    qmExportComponentSelectionPanel() { Init(); }
    qmExportComponentSelectionPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~qmExportComponentSelectionPanel() override = default;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    // A copy of the selection becomes the one the tree is built from.
    void SetSelection(const qmPlotweaveComponentSelection& selection);
    qmPlotweaveComponentSelection& GetSelection() { return m_selection; }
    const qmPlotweaveComponentSelection& GetSelection() const { return m_selection; }
    // The template whose element options limit the tree; not owned.
    void SetTemplate(qmPlotweaveReport* report) { m_template = report; }
    qmPlotweaveReport* GetTemplate() const { return m_template; }

    // Rebuilds the tree; without a document only the top items are shown. True.
    bool BuildTree(qmPlotweaveDocument* document);
    // Empties the selection and refills it from the ticked items (its all-parts flag stays). True.
    bool TransferDataFromWindow() override;

    wxCheckTreeCtrl* GetTree() const { return m_tree; }
    static bool ShowToolTips();

    void OnItemChecked(wxCheckTreeEvent& event);

private:
    void AddColumnItems(const wxTreeItemId& parent, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                        int levelIndex, int column);
    void CollectCheckedItems(qmPlotweaveComponentSelection& selection, const wxTreeItemId& item);

    wxCheckTreeCtrl* m_tree;
    qmPlotweaveComponentSelection m_selection;
    qmPlotweaveReport* m_template;

    wxDECLARE_DYNAMIC_CLASS(qmExportComponentSelectionPanel);
    wxDECLARE_EVENT_TABLE();
};
