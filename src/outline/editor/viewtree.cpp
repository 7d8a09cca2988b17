// The outline view's side of the outline tree: building it for the current sheet and keeping it in step
// with the changes commands report.
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"

#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"

#include <wx/wupdlock.h>

namespace
{
// Kinds of change hint that UpdateOutlineTreeForHint handles one by one. Any other number falls to
// its default case and costs a full rebuild of the tree.
enum
{
    ViewTreeHintCardMoved = 100,
    ViewTreeHintCardRemoved = 101,
    ViewTreeHintCardInserted = 103,
    // Leaves the tree exactly as it is, whereas a kind not listed here would trigger a rebuild.
    ViewTreeHintNoEffect = 110,
    ViewTreeHintCardContents = 118
};

const int kViewTreeExcerptLength = 80;

// Switches the tree's own selection handling off for the lifetime of the object.
class ViewTreeEventsOff
{
public:
    explicit ViewTreeEventsOff(qmPlotweaveTreeViewWindow* tree) : m_tree(tree), m_was(tree->GetEventsEnabled())
    {
        m_tree->SetEventsEnabled(false);
    }
    ~ViewTreeEventsOff() { m_tree->SetEventsEnabled(m_was); }

private:
    qmPlotweaveTreeViewWindow* m_tree;
    bool m_was;
};

// The cast holds because the items added in this code, root, columns and cards alike, carry a
// qmPlotweaveTreeData. An invalid item gives null.
qmPlotweaveTreeData* ViewTreeItemData(qmPlotweaveTreeViewWindow* tree, const wxTreeItemId& item)
{
    return item.IsOk() ? static_cast<qmPlotweaveTreeData*>(tree->GetItemData(item)) : nullptr;
}

bool ViewTreeHasChild(qmPlotweaveTreeViewWindow* tree, const wxTreeItemId& parent, const wxTreeItemId& child)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
        if (item == child)
            return true;
    return false;
}

// Section numbers count from zero and labels from one, so section number 2 is labelled as 3. The
// card flag asks for the prefix put before a card's text instead of the column's own label, and
// that prefix may be empty.
wxString ViewTreeColumnLabel(const qmPlotweaveSheet* sheet, const qmPlotweaveLevel* level, int column, bool card)
{
    const int number = sheet->GetSectionNumber(level, column) + 1;
    return sheet->GetStructureDefinition().GetLevelLabel(level->GetLevelNumber(), number,
                                                         level->GetColumns().GetColumn(column), card);
}
} // namespace

// Null while the view has no windows, so callers test the result before using it.
qmPlotweaveTreeViewWindow* qmPlotweaveView::GetOutlineTree() const
{
    qmPlotweaveWindows* windows = GetWindows();
    return windows ? windows->GetOutlineTree() : nullptr;
}

void qmPlotweaveView::EnableTreeSelectionHandling(bool enable)
{
    if (qmPlotweaveTreeViewWindow* tree = GetOutlineTree())
        tree->SetEventsEnabled(enable);
}

// Empties the control only. The item ids stored in columns and cards still name the deleted items
// afterwards, so a caller that goes on using the document's ids must reset them, as
// RebuildOutlineTree does.
void qmPlotweaveView::ClearOutlineTree()
{
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    if (!tree)
        return;
    ViewTreeEventsOff eventsOff(tree);
    tree->UnselectAll();
    tree->DeleteAllItems();
    tree->ResetSelectionState();
    tree->SetSheetName(wxString());
}

// Builds the tree afresh from m_currentSheet: the expansion state is saved, items and ids are
// dropped, then the first level's columns are added and each brings in its own descendants. With
// no current sheet only the root remains.
void qmPlotweaveView::RebuildOutlineTree()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    if (!document || !tree)
        return;
    // Read again at each rebuild and kept in the tree, so that later single-card inserts follow
    // the shape the tree was built with even if the setting has changed since.
    tree->SetFlatten(qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/OutlineFlattenScenes"), true));
    if (m_currentSheet)
    {
        // Expansion lives in the control's items, so it is copied to the columns before those
        // items are deleted; AddColumnToOutlineTree reads it back. A column without an item keeps
        // the state it had.
        for (qmPlotweaveLevel* level : m_currentSheet->GetLevels())
        {
            qmPlotweaveColumns& columns = level->GetColumns();
            for (int index = 0; index < columns.GetCount(); ++index)
            {
                qmPlotweaveColumn* column = columns.GetColumn(index);
                if (column && column->GetTreeItem())
                    column->SetTreeExpanded(tree->IsExpanded(qmTreeItemFromLong(column->GetTreeItem())));
            }
        }
    }
    // Thousands of items are added one by one: the tree paints once, at the end.
    wxWindowUpdateLocker frozen(tree);
    ClearOutlineTree();
    // Must come after the expansion states are read, since those are looked up through these ids,
    // and before new items are added, since those store fresh ones.
    document->ClearTreeItemIds();
    // The card pictures follow the shown sheet's tracks and their colours.
    tree->BuildImageList();
    ViewTreeEventsOff eventsOff(tree);
    const wxTreeItemId root = tree->AddRoot(document->GetDisplayName(), qmOUTLINE_TREE_ROOT_IMAGE, -1,
                                            new qmPlotweaveTreeData(-1, -1));
    if (!m_currentSheet)
        return;
    tree->SetSheetName(m_currentSheet->GetName());
    if (qmPlotweaveLevel* first = m_currentSheet->GetFirstLevel())
    {
        for (int column = 0; column < first->GetColumns().GetCount(); ++column)
            AddColumnToOutlineTree(root, first, column);
    }
    tree->Expand(root);
}

// Adds one column, its cards in reading order, then the next level's columns in its range, by
// recursion. Each step goes one level down, so it ends at the last level.
void qmPlotweaveView::AddColumnToOutlineTree(const wxTreeItemId& parent, qmPlotweaveLevel* level, int column)
{
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveSheet* sheet = level->GetSheet();
    qmPlotweaveColumn* columnObject = level->GetColumns().GetColumn(column);
    if (!tree || !document || !sheet || !columnObject)
        return;
    const int levelIndex = level->GetLevelNumber();
    const bool lastLevel = level == sheet->GetLastLevel();
    const wxString cardPrefix = ViewTreeColumnLabel(sheet, level, column, true);

    wxTreeItemId columnItem;
    // When flattening, last-level columns get no item and keep a tree item id of zero; their cards
    // hang directly under the parent passed in, next to that section's own cards.
    if (!(tree->GetFlatten() && lastLevel))
    {
        columnItem = tree->AppendItem(parent, ViewTreeColumnLabel(sheet, level, column, false),
                                      qmOUTLINE_TREE_COLUMN_IMAGE, -1, new qmPlotweaveTreeData(levelIndex, column));
        columnObject->SetTreeItem(qmTreeItemToLong(columnItem));
    }
    const wxTreeItemId cardParent = columnItem.IsOk() ? columnItem : parent;
    qmPlotweaveCardList cards;
    document->GetReadingOrderCards(level, column, cards);
    for (qmPlotweaveCard* card : cards)
    {
        wxString text = MakeTextExcerpt(card->GetSummary(), kViewTreeExcerptLength);
        if (!cardPrefix.empty())
            text = cardPrefix + wxT(": ") + text;
        const wxTreeItemId item = tree->AppendItem(cardParent, text, tree->GetCardImageIndex(card->GetRow()), -1,
                                                   new qmPlotweaveTreeData(levelIndex, card));
        card->SetTreeItem(qmTreeItemToLong(item));
    }
    const qmColumnRange range = level->GetColumns().GetColumnRange(column);
    qmPlotweaveLevel* next = sheet->GetLevel(levelIndex + 1);
    if (!range.IsUnset() && !lastLevel && next)
    {
        // The range is inclusive at both ends: 2 to 4 adds columns 2, 3 and 4. A negative low end
        // is raised to 0.
        for (int child = std::max(0, range.GetLow()); child <= range.GetHigh(); ++child)
            AddColumnToOutlineTree(cardParent, next, child);
    }
    // Done last because an item needs its children before it can be shown expanded.
    if (columnItem.IsOk() && columnObject->IsTreeExpanded())
        tree->Expand(columnItem);
}

wxString qmPlotweaveView::MakeCardTreeLabel(qmPlotweaveLevel* level, qmPlotweaveCard* card) const
{
    wxString text = MakeTextExcerpt(card->GetSummary(), kViewTreeExcerptLength);
    const wxString prefix = ViewTreeColumnLabel(level->GetSheet(), level, card->GetColumn(), true);
    return prefix.empty() ? text : prefix + wxT(": ") + text;
}

void qmPlotweaveView::UpdateCardTreeItem(qmPlotweaveCard* card)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    if (!document || !tree || !card || !card->GetTreeItem())
        return;
    // The label prefix depends on the level, which is looked up from the card; a card found in no
    // level keeps its old text.
    qmPlotweaveLevel* level = document->GetSheets().FindLevelOfCard(card);
    if (!level || !level->GetSheet())
        return;
    tree->SetItemText(qmTreeItemFromLong(card->GetTreeItem()), MakeCardTreeLabel(level, card));
}

void qmPlotweaveView::SelectCardInTree(qmPlotweaveCard* card)
{
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    if (!tree || !card || !card->GetTreeItem())
        return;
    ViewTreeEventsOff eventsOff(tree);
    const wxTreeItemId item = qmTreeItemFromLong(card->GetTreeItem());
    tree->SelectItem(item);
    tree->EnsureVisible(item);
}

// Applies one reported change to the tree. Returns true only when the whole tree was rebuilt;
// false means it was updated in place, needed nothing, or could not be reached.
bool qmPlotweaveView::UpdateOutlineTreeForHint(const qmPlotweaveViewHint& hint)
{
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!tree || !document)
        return false;
    qmPlotweaveSheet* sheet = hint.GetSheet() ? hint.GetSheet() : m_currentSheet;
    qmPlotweaveLevel* level = hint.GetLevel() ? hint.GetLevel() : m_currentLevel;
    ViewTreeEventsOff eventsOff(tree);
    switch (hint.GetKind())
    {
    case ViewTreeHintCardMoved:
    {
        qmPlotweaveCard* saved = hint.GetCard();
        qmPlotweaveCard* moved = hint.GetSecondCard();
        // A card's picture follows its row, so a move to another row changes the picture even when
        // the item stays where it is.
        if (saved && moved && saved->GetRow() != moved->GetRow() && saved->GetTreeItem())
            tree->SetItemImage(qmTreeItemFromLong(saved->GetTreeItem()), tree->GetCardImageIndex(moved->GetRow()));
        // The flag carries the id of the item to delete. Zero means the card keeps its place in
        // the tree, and the picture was all there was to change.
        if (!hint.GetFlag())
            return false;
        tree->UnselectAll();
        tree->Delete(qmTreeItemFromLong(hint.GetFlag()));
        // Both card objects drop the id, as the item it named has just been deleted.
        if (saved)
            saved->SetTreeItem(0);
        if (moved)
            moved->SetTreeItem(0);
        // A move is finished as an insert of the moved card. If that finds no place for it, the
        // insert case falls through to a rebuild.
        qmPlotweaveViewHint insert(hint);
        insert.SetKind(ViewTreeHintCardInserted);
        insert.SetCard(moved);
        insert.SetSheet(sheet);
        insert.SetLevel(level);
        return UpdateOutlineTreeForHint(insert);
    }
    case ViewTreeHintCardRemoved:
        if (hint.GetCard() && hint.GetFlag())
        {
            hint.GetCard()->SetTreeItem(0);
            tree->UnselectAll();
            tree->Delete(qmTreeItemFromLong(hint.GetFlag()));
        }
        return false;
    case ViewTreeHintCardInserted:
        if (InsertCardTreeItem(hint, sheet, level))
            return false;
        break;
    case ViewTreeHintNoEffect:
        return false;
    case ViewTreeHintCardContents:
        UpdateCardTreeItem(hint.GetCard());
        return false;
    default:
        break;
    }
    RebuildOutlineTree();
    return true;
}

// Adds an item for one card without a rebuild. Returns false, with the tree untouched, when the
// card is not in the level or its parent has no item; the caller then rebuilds.
bool qmPlotweaveView::InsertCardTreeItem(const qmPlotweaveViewHint& hint, qmPlotweaveSheet* sheet,
                                         qmPlotweaveLevel* level)
{
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveCard* card = hint.GetCard();
    if (!card || !level || !sheet || !level->ContainsCard(card))
        return false;
    qmPlotweaveColumn* column = level->GetColumns().GetColumn(card->GetColumn());
    // A sheet with a single level is left out because it has no level above to supply a parent.
    // Its flattened columns have no items either, so the parent id is zero and the caller
    // rebuilds.
    const bool flattening = tree->GetFlatten() && level == sheet->GetLastLevel() && level != sheet->GetFirstLevel();
    long parentItem = column ? column->GetTreeItem() : 0;
    if (flattening)
    {
        qmPlotweaveLevel* above = sheet->GetLevel(level->GetLevelNumber() - 1);
        const int parentColumn = above ? above->GetColumns().FindColumnForChild(card->GetColumn()) : -1;
        qmPlotweaveColumn* section = above ? above->GetColumns().GetColumn(parentColumn) : nullptr;
        parentItem = section ? section->GetTreeItem() : 0;
    }
    if (!parentItem)
        return false;
    const wxTreeItemId parent = qmTreeItemFromLong(parentItem);
    const int levelIndex = level->GetLevelNumber();
    const int image = tree->GetCardImageIndex(card->GetRow());
    // The tree owns this once the item is inserted. Both branches below insert, and nothing
    // returns in between, so it is not leaked.
    auto* data = new qmPlotweaveTreeData(levelIndex, card);
    wxTreeItemId item;
    qmPlotweaveCard* previous = document->FindPreviousCardInSequence(level, card, false);
    // While a command's hints are being worked through, the previous card's item may still hang under its
    // old parent (columns moved), or be gone: it is the anchor only when the parent lists it among its
    // children (looked for by id, so a stale id is never followed).
    const wxTreeItemId anchor = previous ? qmTreeItemFromLong(previous->GetTreeItem()) : wxTreeItemId();
    if (anchor.IsOk() && ViewTreeHasChild(tree, parent, anchor) &&
        (flattening || previous->GetColumn() == card->GetColumn()))
        item = tree->InsertItem(parent, anchor, wxString(), image, -1, data);
    else
    {
        // Before the first child that carries a card of the hint's level, else at the first child of that
        // level. The cards of the parent column's own level stay first, as a rebuild lists them.
        size_t position = 0;
        // Starts at the number of direct children, which means append. In a flattened section
        // holding two cards of its own and none of the last level, a new last-level card goes in
        // at 2, after both; if last-level cards already follow, the first of them is found at 2
        // and the new one goes before it.
        size_t levelPosition = tree->GetChildrenCount(parent, false);
        bool found = false;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie), ++position)
        {
            qmPlotweaveTreeData* childData = ViewTreeItemData(tree, child);
            if (childData && childData->GetCard() && childData->GetLevel() == levelIndex)
            {
                found = true;
                break;
            }
            if (childData && childData->GetLevel() == levelIndex && levelPosition > position)
                levelPosition = position;
        }
        item = tree->InsertItem(parent, found ? position : levelPosition, wxString(), image, -1, data);
    }
    if (!tree->IsExpanded(parent))
        tree->Expand(parent);
    tree->Refresh();
    // The id has to be stored before the label is set, because UpdateCardTreeItem finds the item
    // through it. Until then the item has empty text.
    card->SetTreeItem(qmTreeItemToLong(item));
    UpdateCardTreeItem(card);
    return true;
}
