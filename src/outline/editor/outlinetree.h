// The outline tree in the "Outline" pane: items for the sheet, its columns and its cards. Clicking an item
// shows its level and card on the canvas; right-clicking offers the canvas's card menu; dragging a card
// item moves the card, dragging a column item (or a card with Shift) moves the whole column.
//
// The view fills and updates the items (qmPlotweaveView::RebuildOutlineTree and the hint updates); the
// tree keeps the flags the view sets: whether cards of the last level hang directly under the columns of
// the level above (flatten), and whether its own selection, expand and collapse handling runs (switched
// off while the view or the card editor change the tree themselves).
#pragma once

#include <wx/treectrl.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxImageList;
class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_CORE wxColour;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveSheet;
class qmPlotweaveView;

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
    friend class qmPlotweaveTreeViewWindow;

    qmPlotweaveCard* m_card = nullptr;
    int m_column = -1;
    int m_level = -1;
    // The label the tree has not yet handed to the control (see qmPlotweaveTreeViewWindow).
    wxString m_pendingLabel;
    bool m_labelPending = false;
};

// The image indexes of the items; card pictures per track start at qmOUTLINE_TREE_FIRST_TRACK_IMAGE.
enum
{
    qmOUTLINE_TREE_COLUMN_IMAGE = 0,
    qmOUTLINE_TREE_CARD_IMAGE = 1,
    qmOUTLINE_TREE_ROOT_IMAGE = 2,
    qmOUTLINE_TREE_FIRST_TRACK_IMAGE = 3
};

// The control measures an item's label when it is handed the label, and lays every item out from those
// measures: an outline of tens of thousands of cards would be measured in full before it could be shown.
// The items added with a qmPlotweaveTreeData therefore keep their labels in that data until the label
// is needed: the rows in sight get theirs before each paint, click or hit test, an item whose place is
// asked (GetBoundingRect) gets its own. GetItemText answers the label either way. The control's width
// for scrolling sideways grows as wider labels come into sight.
class qmPlotweaveTreeViewWindow : public wxTreeCtrl
{
public:
    qmPlotweaveTreeViewWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize,
                              long style = wxTR_HAS_BUTTONS | wxBORDER_SUNKEN);
    ~qmPlotweaveTreeViewWindow() override;

    // (Re)makes the image list: the built-in column, card and sheet pictures, then, when the card
    // template picture loads, one card picture per track of the first level of the view's current sheet.
    void BuildImageList();
    // The picture of a card on that track: track + 3 with per-track pictures, else the plain card.
    int GetCardImageIndex(int track) const;
    bool HasCardPictures() const { return m_cardPictures; }
    // The template with its pure red (255, 0, 0) pixels in the colour; white is the result's mask colour.
    static void TintCardTemplate(const wxImage& templateImage, wxImage& result, const wxColour& colour);

    // The outline document of the main window holding the tree, or null.
    qmPlotweaveDocument* GetDocument() const;

    // A card item dropped on a column or card item; false when refused (nothing changed).
    bool DropCardOnItem(qmPlotweaveTreeData* source, qmPlotweaveTreeData* target);
    // A column moved to before the target column of its level, as one command; false when refused.
    bool MoveColumn(qmPlotweaveTreeData* source, qmPlotweaveTreeData* target, qmPlotweaveCard* card);

    bool GetEventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool enabled) { m_eventsEnabled = enabled; }
    bool GetFlatten() const { return m_flatten; }
    void SetFlatten(bool flatten) { m_flatten = flatten; }
    const wxString& GetSheetName() const { return m_sheetName; }
    void SetSheetName(const wxString& name) { m_sheetName = name; }
    wxString GetItemText(const wxTreeItemId& item) const override;
    void SetItemText(const wxTreeItemId& item, const wxString& text) override;
    void SetItemData(const wxTreeItemId& item, wxTreeItemData* data) override;
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly = false) const override;
    // Every change of which items show, and in which order, drops the list of rows in sight.
    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selImage = -1,
                         wxTreeItemData* data = nullptr) override;
    void Delete(const wxTreeItemId& item) override;
    // An item the toolkit selects by itself is not the writer's choice (see the source).
    void OnInternalIdle() override;
    void DeleteChildren(const wxTreeItemId& item) override;
    void DeleteAllItems() override;
    void Expand(const wxTreeItemId& item) override;
    void Collapse(const wxTreeItemId& item) override;
    void CollapseAndReset(const wxTreeItemId& item) override;
    void Toggle(const wxTreeItemId& item) override;
    void SortChildren(const wxTreeItemId& item) override;

    // Forgets the drag in progress.
    void ResetSelectionState()
    {
        m_dragState = 0;
        m_dragData = nullptr;
    }

protected:
    // Thawing leaves the measuring and placing of changed items to the next idle time (or to the first
    // call that needs their places): a rebuild of thousands of items, often asked twice while an outline
    // opens, then measures each label once, after the canvas is on screen.
    void DoThaw() override;
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text, int image,
                              int selectedImage, wxTreeItemData* data) override;
    wxTreeItemId DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous, const wxString& text,
                               int image = -1, int selectedImage = -1, wxTreeItemData* data = nullptr) override;
    wxTreeItemId DoTreeHitTest(const wxPoint& point, int& flags) const override;

private:
    friend class qmPlotweaveTreeViewTestAccess;

    // Lays the items out, when a change has left that to idle time, before the control reads the event.
    void OnMouseLaysOutFirst(wxMouseEvent& event);
    void OnPaintLabelsFirst(wxPaintEvent& event);
    // The data keeps the label when the item is one of ours; the text the control gets.
    wxString HoldLabel(const wxString& text, wxTreeItemData* data);
    // The label of an item that still holds it goes to the control (and is measured there).
    void GiveLabel(const wxTreeItemId& item);
    // Lays out what changed, then gives the rows in sight their labels.
    void PrepareShownRows();
    void ListRows();
    void ForgetRows() { m_rowsListed = false; }
    void OnExpandOrCollapse(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    // The drop of the dragged item's data on the target's, in column mode when asked (Shift held).
    void DropItem(qmPlotweaveTreeData* source, qmPlotweaveTreeData* target, bool shiftDown);
    // The item's data when the point is on the item itself (button, picture, indent or label).
    qmPlotweaveTreeData* HitItemData(const wxPoint& point, wxTreeItemId& item);
    qmPlotweaveView* GetView() const;
    void SelectTreeItem(long item);
    // The built-in pictures and, when the template loads, one card picture per track of the sheet's first level.
    void FillImageList(qmPlotweaveSheet* sheet);

    wxImageList* m_imageList = nullptr;
    bool m_cardPictures = false;
    int m_dragState = 0;
    qmPlotweaveTreeData* m_dragData = nullptr;
    bool m_eventsEnabled = true;
    bool m_flatten = true;
    wxString m_sheetName;
    // The items shown, top to bottom, while m_rowsListed.
    std::vector<wxTreeItemId> m_rows;
    bool m_rowsListed = false;
    // Items added since the last time every row in sight had its label.
    bool m_labelsPending = false;
    bool m_sizeAdjustAsked = false;

    wxDECLARE_EVENT_TABLE();
};

// An item id as the model keeps it in cards and columns (a whole pointer in a long), and back.
long qmTreeItemToLong(const wxTreeItemId& item);
wxTreeItemId qmTreeItemFromLong(long value);
