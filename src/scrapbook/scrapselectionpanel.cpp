/*
 * Fills a check tree from a project's documents and turns the checks back into a list of file ids.
 * SetProject has to come before LoadScraps, and TransferDataFromWindow then builds the selection
 * anew from the tree. The items hold plain document pointers, so the documents must outlive them.
 */
#include "scrapbook/scrapselectionpanel.h"

#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "toolhost/windowhelpers.h"

#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmScrapSelectionPanel, wxPanel);

wxBEGIN_EVENT_TABLE(qmScrapSelectionPanel, wxPanel)
    EVT_CHECKTREE_ITEM_TOGGLED(wxID_ANY, qmScrapSelectionPanel::OnItemChecked)
wxEND_EVENT_TABLE()

qmScrapSelectionPanel::qmScrapSelectionPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
    CreateControls();
    SetInitialSize(size);
    Layout();
}

void qmScrapSelectionPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_tree = new wxCheckTreeCtrl(this, ID_SCRAP_TREE, wxDefaultPosition, wxSize(100, 200), 0);
    column->Add(m_tree, 1, wxEXPAND | wxALL, 5);
    const wxString help = _("Check the scraps you wish to include.");
    SetWindowHelpAndTip(this, ID_SCRAP_TREE, help, help);
}

void qmScrapSelectionPanel::LoadScraps()
{
    if (!m_tree)
        return;
    // Emptied before the project is tested, so that without a project the tree is left empty
    // instead of showing the former one's scraps.
    m_tree->DeleteAllItems();
    if (!m_project || !m_project->GetRootNode())
        return;
    // The items do not store these numbers: CollectCheckedIds reads them from the documents, so
    // numbering again in between would change what it lists.
    m_project->NumberDocuments();
    AddScrapItems(m_project->GetRootNode(), wxTreeItemId());
    m_tree->ExpandAll();
    const wxTreeItemId root = m_tree->GetRootItem();
    if (root.IsOk())
    {
        m_tree->SelectItem(root);
        m_tree->EnsureVisible(root);
    }
}

void qmScrapSelectionPanel::AddScrapItems(pmDocument* document, const wxTreeItemId& parent)
{
    auto* data = new qmScrapbookSelectionTreeItemData(document);
    // The scrapbook's top is shown under the scrapbook's name, as in the scrapbook tree; its own title
    // is the tree's word for all scrapbooks.
    const wxString title = document->IsProjectRootNode() ? document->GetProjectTitle() : document->GetTitle();
    // Only the first call comes with an invalid parent, and its item becomes the root. The tree
    // control owns the data and deletes it with the item.
    const wxTreeItemId item = parent.IsOk() ? m_tree->AppendCheckItem(parent, title, title, true, data)
                                            : m_tree->AddCheckRoot(title, title, true, data);
    for (pmDocument* child : document->GetChildren())
        AddScrapItems(child, item);
}

void qmScrapSelectionPanel::OnItemChecked(wxCheckTreeEvent& event)
{
    if (!m_tree || !event.GetItem().IsOk())
        return;
    m_tree->CheckDescendants(event.GetItem(), event.GetChecked());
    // Unchecking leaves the items above as they are: a folder that loses one of its three scraps
    // stays checked for the other two.
    if (event.GetChecked())
        m_tree->CheckAncestors(event.GetItem(), true);
}

bool qmScrapSelectionPanel::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    m_selection.Clear();
    if (m_tree && m_tree->GetRootItem().IsOk())
        CollectCheckedIds(m_tree->GetRootItem());
    return true;
}

void qmScrapSelectionPanel::CollectCheckedIds(const wxTreeItemId& item)
{
    if (item != m_tree->GetRootItem())
    {
        auto* data = dynamic_cast<qmScrapbookSelectionTreeItemData*>(m_tree->GetItemData(item));
        if (data && data->IsChecked() && data->GetDocument())
            m_selection.Add(int(data->GetDocument()->GetFileId()));
    }
    // The walk goes on below an unchecked item too, so a checked scrap under it is still listed.
    // Ids come out in tree order, a parent before its children.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie))
        CollectCheckedIds(child);
}
