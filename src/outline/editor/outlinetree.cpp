#include "outline/editor/outlinetree.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>

static_assert(sizeof(long) >= sizeof(void*), "tree item ids are kept whole in a long");

wxBEGIN_EVENT_TABLE(qmPlotweaveTreeViewWindow, wxTreeCtrl)
    EVT_TREE_ITEM_EXPANDING(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
    EVT_TREE_ITEM_COLLAPSING(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
    EVT_TREE_ITEM_EXPANDED(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
    EVT_TREE_ITEM_COLLAPSED(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
wxEND_EVENT_TABLE()

qmPlotweaveTreeViewWindow::qmPlotweaveTreeViewWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, wxT("treeCtrl"))
{
    BuildImageList();
}

qmPlotweaveTreeViewWindow::~qmPlotweaveTreeViewWindow()
{
    SetImageList(nullptr);
    delete m_imageList;
}

void qmPlotweaveTreeViewWindow::BuildImageList()
{
    auto* images = new wxImageList(16, 16, true);
    for (const char* art : {wxART_FOLDER, wxART_NORMAL_FILE, wxART_HELP_BOOK})
        images->Add(wxArtProvider::GetBitmap(art, wxART_OTHER, wxSize(16, 16)));
    SetImageList(images);
    delete m_imageList;
    m_imageList = images;
    m_cardPictures = false;
}

int qmPlotweaveTreeViewWindow::GetCardImageIndex(int track) const
{
    return m_cardPictures ? track + qmOUTLINE_TREE_FIRST_TRACK_IMAGE : qmOUTLINE_TREE_CARD_IMAGE;
}

void qmPlotweaveTreeViewWindow::OnExpandOrCollapse(wxTreeEvent& event)
{
    if (m_eventsEnabled)
        event.Skip();
}

long qmTreeItemToLong(const wxTreeItemId& item)
{
    return reinterpret_cast<long>(item.GetID());
}

wxTreeItemId qmTreeItemFromLong(long value)
{
    return wxTreeItemId(reinterpret_cast<void*>(value));
}
