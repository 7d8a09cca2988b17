// The outline tree in the "Outline" pane: items for the sheet, its columns and its cards.
//
// The view fills and updates the items (qmPlotweaveView::RebuildOutlineTree and the hint updates); the
// tree keeps the flags the view sets: whether cards of the last level hang directly under the columns of
// the level above (flatten), and whether its own selection, expand and collapse handling runs (switched
// off while the view or the card editor change the tree themselves).
#pragma once

#include <wx/treectrl.h>

class WXDLLIMPEXP_FWD_CORE wxImageList;
class qmPlotweaveCard;

// Data of every item: the root (-1, -1), a column (level, column) or a card (level, card).
class qmPlotweaveTreeData : public wxTreeItemData
{
public:
    qmPlotweaveTreeData(int level, qmPlotweaveCard* card) : m_card(card), m_level(level) {}
    qmPlotweaveTreeData(int level, int column) : m_column(column), m_level(level) {}

    qmPlotweaveCard* GetCard() const { return m_card; }
    int GetColumn() const { return m_column; }
    int GetLevel() const { return m_level; }

private:
    qmPlotweaveCard* m_card = nullptr;
    int m_column = -1;
    int m_level = -1;
};

// The image indexes of the items; card pictures per track start at qmOUTLINE_TREE_FIRST_TRACK_IMAGE.
enum
{
    qmOUTLINE_TREE_COLUMN_IMAGE = 0,
    qmOUTLINE_TREE_CARD_IMAGE = 1,
    qmOUTLINE_TREE_ROOT_IMAGE = 2,
    qmOUTLINE_TREE_FIRST_TRACK_IMAGE = 3
};

class qmPlotweaveTreeViewWindow : public wxTreeCtrl
{
public:
    qmPlotweaveTreeViewWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize,
                              long style = wxTR_HAS_BUTTONS | wxBORDER_SUNKEN);
    ~qmPlotweaveTreeViewWindow() override;

    // (Re)makes the image list: the built-in column, card and sheet pictures.
    void BuildImageList();
    // The picture of a card on that track: track + 3 with per-track pictures, else the plain card.
    int GetCardImageIndex(int track) const;
    bool HasCardPictures() const { return m_cardPictures; }

    bool GetEventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool enabled) { m_eventsEnabled = enabled; }
    bool GetFlatten() const { return m_flatten; }
    void SetFlatten(bool flatten) { m_flatten = flatten; }
    const wxString& GetSheetName() const { return m_sheetName; }
    void SetSheetName(const wxString& name) { m_sheetName = name; }
    // Forgets the selection state kept between events (a drag in progress).
    void ResetSelectionState() { m_dragState = 0; }

private:
    void OnExpandOrCollapse(wxTreeEvent& event);

    wxImageList* m_imageList = nullptr;
    bool m_cardPictures = false;
    int m_dragState = 0;
    bool m_eventsEnabled = true;
    bool m_flatten = true;
    wxString m_sheetName;

    wxDECLARE_EVENT_TABLE();
};

// An item id as the model keeps it in cards and columns (a whole pointer in a long), and back.
long qmTreeItemToLong(const wxTreeItemId& item);
wxTreeItemId qmTreeItemFromLong(long value);
