/*
 * Shows the story's outline as a tree and turns selections, right clicks and drags in it into
 * canvas navigation, menus and document commands. To open large outlines quickly, labels wait in
 * the item data until their rows come into sight: painting, mouse events and hit tests run
 * PrepareShownRows, which finishes a postponed layout and hands out the visible labels. The
 * overrides that change the tree's structure first drop the cached row list this depends on. Drops
 * end in document commands that may rebuild the items, so item data must be read before a command
 * is submitted and not used after it.
 */
#include "outline/editor/outlinetree.h"

#include "toolhost/accessors.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "foundation/text/appresources.h"
#include "foundation/ui/helppopup.h"
#include "toolhost/mainframeinterface.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/columnsegment.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/viewcommands.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

// The build stops here on a platform such as 64-bit Windows, where a long has 32 bits and
// qmTreeItemToLong would cut the pointer.
static_assert(sizeof(long) >= sizeof(void*), "tree item ids are kept whole in a long");

// The first entry catches mouse events of every kind and skips them, so the search goes on to
// OnRightDown and the control's own handlers with the rows already laid out. It has to stay ahead
// of the right-click entry.
wxBEGIN_EVENT_TABLE(qmPlotweaveTreeViewWindow, wxTreeCtrl)
    EVT_MOUSE_EVENTS(qmPlotweaveTreeViewWindow::OnMouseLaysOutFirst)
    EVT_PAINT(qmPlotweaveTreeViewWindow::OnPaintLabelsFirst)
    EVT_TREE_SEL_CHANGED(wxID_ANY, qmPlotweaveTreeViewWindow::OnSelectionChanged)
    EVT_RIGHT_DOWN(qmPlotweaveTreeViewWindow::OnRightDown)
    EVT_TREE_ITEM_EXPANDING(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
    EVT_TREE_ITEM_COLLAPSING(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
    EVT_TREE_ITEM_EXPANDED(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
    EVT_TREE_ITEM_COLLAPSED(wxID_ANY, qmPlotweaveTreeViewWindow::OnExpandOrCollapse)
    EVT_TREE_BEGIN_DRAG(wxID_ANY, qmPlotweaveTreeViewWindow::OnBeginDrag)
    EVT_TREE_END_DRAG(wxID_ANY, qmPlotweaveTreeViewWindow::OnEndDrag)
wxEND_EVENT_TABLE()

namespace
{
// Idle and Dragging are the values of m_dragState; the help topic only shares the enum.
enum
{
    OutlineTreeIdle = 0,
    OutlineTreeDragging = 2,
    OutlineTreeHelpTopic = 1011
};

// The parts of a row that count as hitting the item. The empty space to the right of a label is
// not among them, so a drop or right click there is ignored.
const int kOutlineTreeOnItem =
    wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMLABEL;

wxString OutlineTreeHelpText()
{
    qmHelpPopupText help(_("Plotweave Outline"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("The outline view shows a bird's-eye view of your story. You can click on the icons in the tree "
                   "to navigate to that part of the story."));
    help.AddHelpLink(OutlineTreeHelpTopic, _("More on") + wxT(" ") + help.GetTitle());
    return help.ToHtml();
}
} // namespace

qmPlotweaveTreeViewWindow::qmPlotweaveTreeViewWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, wxT("treeCtrl"))
{
    // No document is shown yet (the main window may still be under construction): no track pictures.
    FillImageList(nullptr);
    SetHelpText(OutlineTreeHelpText());
    // Settings may be absent, and an invalid colour leaves the control's default in place.
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
    {
        const wxColour background = settings->GetOutlineBackgroundColour();
        if (background.IsOk())
            SetBackgroundColour(background);
        const wxColour text = settings->GetOutlineTextColour();
        if (text.IsOk())
            SetForegroundColour(text);
    }
}

// SetImageList does not take ownership, so the list is deleted here, after the control has let go
// of it.
qmPlotweaveTreeViewWindow::~qmPlotweaveTreeViewWindow()
{
    SetImageList(nullptr);
    delete m_imageList;
}

// A clean tree thaws as usual. A dirty one deliberately goes past wxTreeCtrl to its base class,
// which ends the freeze without starting the layout.
void qmPlotweaveTreeViewWindow::DoThaw()
{
    if (!m_dirty)
    {
        wxTreeCtrl::DoThaw();
        return;
    }
    // The generic control would lay out every expanded item here; its idle handler does it once the
    // events in hand (the rest of the opening, the canvas's first paint) are through.
    wxTreeCtrlBase::DoThaw();
    // The bypassed step would have asked for this repaint. If the paint comes before the idle
    // handler, OnPaintLabelsFirst does the layout.
    Refresh();
}

void qmPlotweaveTreeViewWindow::OnMouseLaysOutFirst(wxMouseEvent& event)
{
    // The control finds the item under the pointer from the places the layout gives and the widths of
    // the labels: a click that comes before the idle time after a rebuild must not meet the items where
    // they were not yet placed, nor a label not yet measured.
    PrepareShownRows();
    event.Skip();
}

// Runs ahead of the control's own paint handler, because the derived class's event table is
// searched first.
void qmPlotweaveTreeViewWindow::OnPaintLabelsFirst(wxPaintEvent& event)
{
    PrepareShownRows();
    // The control paints.
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// Labels given when needed

wxString qmPlotweaveTreeViewWindow::HoldLabel(const wxString& text, wxTreeItemData* data)
{
    // Null for an item without data or with data of another class; such an item has nowhere to
    // keep a label, so it gets its text at once.
    auto* ours = dynamic_cast<qmPlotweaveTreeData*>(data);
    // Rows of their own heights are laid out from their labels' heights: those are given at once.
    if (!ours || text.empty() || HasFlag(wxTR_HAS_VARIABLE_ROW_HEIGHT))
        return text;
    // The item goes into the tree with an empty text, while GetItemText answers from the held
    // label, so callers do not notice the delay.
    ours->m_pendingLabel = text;
    ours->m_labelPending = true;
    m_labelsPending = true;
    return wxString();
}

// Moves a held label into the control. It may be called for an item any number of times: without a
// pending label it returns at once.
void qmPlotweaveTreeViewWindow::GiveLabel(const wxTreeItemId& item)
{
    auto* data = dynamic_cast<qmPlotweaveTreeData*>(wxTreeCtrl::GetItemData(item));
    if (!data || !data->m_labelPending)
        return;
    wxString label;
    label.swap(data->m_pendingLabel);
    data->m_labelPending = false;
    // Calls the toolkit's version directly. The pending flag is already cleared, so the held text
    // cannot be applied twice.
    wxTreeCtrl::SetItemText(item, label);
}

// Lists the items that the expanded branches bring into the layout, top to bottom, whether
// scrolled into sight or not. For a shown root with an expanded A holding A1, and then B, the
// result is root, A, A1, B. The early returns leave m_rowsListed unset, so the next call simply
// lists again.
void qmPlotweaveTreeViewWindow::ListRows()
{
    m_rows.clear();
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    // A hidden root does not show, but its children always do.
    const bool hiddenRoot = HasFlag(wxTR_HIDE_ROOT);
    if (!hiddenRoot)
        m_rows.push_back(root);
    if (!hiddenRoot && !IsExpanded(root))
        return;
    // Depth first, in the order the control lays the items out; each level goes on by its cookie.
    std::vector<std::pair<wxTreeItemId, wxTreeItemIdValue>> open;
    // Each stack entry pairs a parent with the cookie of the walk through its children.
    // GetNextChild must get back the same cookie, so it is always passed from the entry itself.
    open.emplace_back(root, wxTreeItemIdValue());
    wxTreeItemId child = GetFirstChild(root, open.back().second);
    while (!open.empty())
    {
        if (!child.IsOk())
        {
            // An invalid child means the top parent has no more children; the walk goes back to
            // the level above and takes its next child there.
            open.pop_back();
            if (!open.empty())
                child = GetNextChild(open.back().first, open.back().second);
            continue;
        }
        m_rows.push_back(child);
        // An expanded item without children is treated as a leaf, so no empty level is pushed.
        if (IsExpanded(child) && GetChildrenCount(child, false) > 0)
        {
            open.emplace_back(child, wxTreeItemIdValue());
            child = GetFirstChild(child, open.back().second);
        }
        else
            child = GetNextChild(open.back().first, open.back().second);
    }
    m_rowsListed = true;
}

// Brings the visible rows into a state that can be painted or hit. The layout comes first, because
// the search for visible rows needs their positions. It runs on each mouse event and paint, so it
// leaves early when no labels are held. While the tree is frozen and dirty it does nothing.
void qmPlotweaveTreeViewWindow::PrepareShownRows()
{
    if (m_dirty && !IsFrozen())
        DoDirtyProcessing();
    if (!m_labelsPending || m_dirty || !GetRootItem().IsOk())
        return;
    if (!m_rowsListed)
        ListRows();
    const int height = GetClientSize().y;
    // The rows lie top to bottom: the first one in sight is found by halving.
    auto first = std::partition_point(m_rows.begin(), m_rows.end(), [this](const wxTreeItemId& item) {
        wxRect rect;
        // True for rows wholly above the window, which come first in the list, as the halving
        // requires. With rows 20 high and a scroll of 50 the bottoms are -31, -11 and 9, so the
        // third row is the first in sight. The toolkit's version is called because the override
        // would measure the label of each row probed.
        return wxTreeCtrl::GetBoundingRect(item, rect) && rect.GetBottom() < 0;
    });
    // Kept for comparison, since giving a label can raise m_lineHeight.
    const int lineHeight = m_lineHeight;
    int right = 0;
    for (auto row = first; row != m_rows.end(); ++row)
    {
        wxRect rect;
        // Rows are in order, so the first one starting at or below the window's lower edge ends
        // the loop; the labels beyond it stay held. For that reason m_labelsPending is not cleared
        // here.
        if (!wxTreeCtrl::GetBoundingRect(*row, rect, true) || rect.y >= height)
            break;
        GiveLabel(*row);
        // Asked again because the label has only now got its width. The edge is converted to
        // content coordinates to compare with the virtual size: 180 in a window scrolled by 100 is
        // 280.
        if (wxTreeCtrl::GetBoundingRect(*row, rect, true))
            right = std::max(right, CalcUnscrolledPosition(rect.GetTopRight()).x);
    }
    if (m_lineHeight != lineHeight)
    {
        // A label taller than the rows so far makes every row taller: the items are placed anew.
        m_dirty = true;
        DoDirtyProcessing();
        // The new layout has adjusted the scrollbars as well, so the width check below is not
        // needed.
        return;
    }
    // The width for scrolling sideways follows the widest label measured; it is adjusted after the
    // paint or click in hand, which must not see the scroll area change under it.
    if (right > GetVirtualSize().x && !m_sizeAdjustAsked)
    {
        // One request serves all paints until it runs. The flag is cleared inside the call, so a
        // wider label found later can ask again.
        m_sizeAdjustAsked = true;
        CallAfter([this] {
            m_sizeAdjustAsked = false;
            AdjustMyScrollbars();
        });
    }
}

// HoldLabel marks the data before the toolkit attaches it to the new item, so the item starts with
// an empty text and is not measured during a large rebuild.
wxTreeItemId qmPlotweaveTreeViewWindow::DoInsertItem(const wxTreeItemId& parent, size_t previous,
                                                     const wxString& text, int image, int selectedImage,
                                                     wxTreeItemData* data)
{
    ForgetRows();
    return wxTreeCtrl::DoInsertItem(parent, previous, HoldLabel(text, data), image, selectedImage, data);
}

// The same holding for an item placed after a given sibling; without it the labels inserted this
// way would be measured at once.
wxTreeItemId qmPlotweaveTreeViewWindow::DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous,
                                                      const wxString& text, int image, int selectedImage,
                                                      wxTreeItemData* data)
{
    ForgetRows();
    return wxTreeCtrl::DoInsertAfter(parent, previous, HoldLabel(text, data), image, selectedImage, data);
}

// Hit tests also come from code, as in HitItemData at the end of a drag, so the rows are prepared
// here too. The cast is needed because the toolkit declares the method const, while preparing
// fills in labels.
wxTreeItemId qmPlotweaveTreeViewWindow::DoTreeHitTest(const wxPoint& point, int& flags) const
{
    const_cast<qmPlotweaveTreeViewWindow*>(this)->PrepareShownRows();
    return wxTreeCtrl::DoTreeHitTest(point, flags);
}

// Answers from the held label without giving it to the control, so reading texts costs no
// measuring.
wxString qmPlotweaveTreeViewWindow::GetItemText(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? dynamic_cast<qmPlotweaveTreeData*>(wxTreeCtrl::GetItemData(item)) : nullptr;
    if (data && data->m_labelPending)
        return data->m_pendingLabel;
    return wxTreeCtrl::GetItemText(item);
}

// A held label is thrown away first; otherwise a later GiveLabel would put the old text over the
// new one.
void qmPlotweaveTreeViewWindow::SetItemText(const wxTreeItemId& item, const wxString& text)
{
    if (auto* data = item.IsOk() ? dynamic_cast<qmPlotweaveTreeData*>(wxTreeCtrl::GetItemData(item)) : nullptr)
    {
        data->m_labelPending = false;
        data->m_pendingLabel.clear();
    }
    wxTreeCtrl::SetItemText(item, text);
}

void qmPlotweaveTreeViewWindow::SetItemData(const wxTreeItemId& item, wxTreeItemData* data)
{
    // The data going away may hold the label.
    if (item.IsOk())
        GiveLabel(item);
    wxTreeCtrl::SetItemData(item, data);
}

// The rectangle depends on the layout and on the label's width, so both are settled first, but
// only for this item. Code here that must not trigger this calls wxTreeCtrl::GetBoundingRect by
// its full name.
bool qmPlotweaveTreeViewWindow::GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly) const
{
    auto* self = const_cast<qmPlotweaveTreeViewWindow*>(this);
    if (m_dirty && !IsFrozen())
        self->DoDirtyProcessing();
    if (item.IsOk())
        self->GiveLabel(item);
    return wxTreeCtrl::GetBoundingRect(item, rect, textOnly);
}

// The root's label is not held back: the text goes to the control as it is.
wxTreeItemId qmPlotweaveTreeViewWindow::AddRoot(const wxString& text, int image, int selImage, wxTreeItemData* data)
{
    ForgetRows();
    return wxTreeCtrl::AddRoot(text, image, selImage, data);
}

// The row list holds ids that point at the items, so it is dropped before any of them is
// destroyed.
void qmPlotweaveTreeViewWindow::Delete(const wxTreeItemId& item)
{
    ForgetRows();
    wxTreeCtrl::Delete(item);
}

void qmPlotweaveTreeViewWindow::OnInternalIdle()
{
    // With nothing selected (the selected card's item deleted, as a cut deletes it) the toolkit's tree
    // selects the deleted item's parent or the root at idle time and reports it as a selection. That is
    // not the writer's choice: taken as one, it moved the canvas to that item's level, where the next
    // Paste went unseen.
    if (HasFlag(wxTR_MULTIPLE) || GetSelection().IsOk())
    {
        wxTreeCtrl::OnInternalIdle();
        return;
    }
    // The earlier value is restored rather than true, so events that a caller had already switched
    // off stay off.
    const bool enabled = m_eventsEnabled;
    m_eventsEnabled = false;
    wxTreeCtrl::OnInternalIdle();
    m_eventsEnabled = enabled;
}

void qmPlotweaveTreeViewWindow::DeleteChildren(const wxTreeItemId& item)
{
    ForgetRows();
    wxTreeCtrl::DeleteChildren(item);
}

void qmPlotweaveTreeViewWindow::DeleteAllItems()
{
    ForgetRows();
    m_rows.clear();
    wxTreeCtrl::DeleteAllItems();
    // With no items left no label can be waiting; PrepareShownRows returns early until HoldLabel
    // sets this again.
    m_labelsPending = false;
}

// Opening a branch adds rows between those listed, though no item is created. Collapse,
// CollapseAndReset and Toggle drop the list for the same reason.
void qmPlotweaveTreeViewWindow::Expand(const wxTreeItemId& item)
{
    ForgetRows();
    wxTreeCtrl::Expand(item);
}

void qmPlotweaveTreeViewWindow::Collapse(const wxTreeItemId& item)
{
    ForgetRows();
    wxTreeCtrl::Collapse(item);
}

void qmPlotweaveTreeViewWindow::CollapseAndReset(const wxTreeItemId& item)
{
    ForgetRows();
    wxTreeCtrl::CollapseAndReset(item);
}

void qmPlotweaveTreeViewWindow::Toggle(const wxTreeItemId& item)
{
    ForgetRows();
    wxTreeCtrl::Toggle(item);
}

// Sorting keeps the items but changes their order, and the search in PrepareShownRows relies on
// the list running top to bottom.
void qmPlotweaveTreeViewWindow::SortChildren(const wxTreeItemId& item)
{
    ForgetRows();
    wxTreeCtrl::SortChildren(item);
}

// ---------------------------------------------------------------------------------------------------
// Pictures

void qmPlotweaveTreeViewWindow::TintCardTemplate(const wxImage& templateImage, wxImage& result, const wxColour& colour)
{
    // A deep copy: wxImage shares its pixels between plain copies, and writing through GetData
    // would otherwise recolour the template itself.
    result = templateImage.Copy();
    if (!result.IsOk())
        return;
    // The tint is the image's own data: a template with an alpha channel keeps it, and its mask colour
    // becomes white below.
    const int pixels = result.GetWidth() * result.GetHeight();
    unsigned char* data = result.GetData();
    // Only pure red, exactly 255, 0, 0, is replaced by the track's colour. A pixel of 254, 0, 0
    // stays as it is, so a template with softened red edges would keep them.
    for (int i = 0; i < pixels; i++, data += 3)
        if (data[0] == 255 && data[1] == 0 && data[2] == 0)
        {
            data[0] = colour.Red();
            data[1] = colour.Green();
            data[2] = colour.Blue();
        }
    // White areas of the template become transparent.
    result.SetMaskColour(255, 255, 255);
}

// Builds the pictures anew from the current sheet; without a view or sheet the list has no track
// pictures.
void qmPlotweaveTreeViewWindow::BuildImageList()
{
    qmPlotweaveView* view = GetView();
    FillImageList(view ? view->GetCurrentSheet() : nullptr);
}

// The order in the list is a contract with the image constants: three stock pictures at 0 to 2,
// then one tinted card for each track of the first level, so track 0 lands at 3. When the template
// cannot be loaded, the list ends after the stock pictures.
void qmPlotweaveTreeViewWindow::FillImageList(qmPlotweaveSheet* sheet)
{
    auto* images = new wxImageList(16, 16, true);
    for (const char* art : {wxART_FOLDER, wxART_NORMAL_FILE, wxART_HELP_BOOK})
        images->Add(wxArtProvider::GetBitmap(art, wxART_OTHER, wxSize(16, 16)));
    m_cardPictures = false;
    wxImage cardTemplate;
    wxAppResources* resources = wxAppResources::Get();
    if (resources && resources->LoadImage(cardTemplate, wxT("Resources/card_template.png"), wxBITMAP_TYPE_PNG) &&
        cardTemplate.IsOk())
    {
        // Set even when no sheet is given and no track picture follows; GetCardImageIndex checks
        // the list's length as well.
        m_cardPictures = true;
        if (cardTemplate.GetWidth() != 16 || cardTemplate.GetHeight() != 16)
            cardTemplate.Rescale(16, 16);
        if (qmPlotweaveLevel* first = sheet ? sheet->GetFirstLevel() : nullptr)
            for (const qmPlotweaveTrack* track : first->GetTracks())
            {
                wxImage tinted;
                TintCardTemplate(cardTemplate, tinted, track->GetColour());
                images->Add(wxBitmap(tinted));
            }
    }
    // The control gets the new list before the old one is deleted, so it never points at a freed
    // list.
    SetImageList(images);
    delete m_imageList;
    m_imageList = images;
}

// With two tracks the list holds 3 + 2 = 5 pictures, so any computed index of 5 or more falls back
// to the plain card, as does a negative track.
int qmPlotweaveTreeViewWindow::GetCardImageIndex(int track) const
{
    if (!m_cardPictures || track < 0)
        return qmOUTLINE_TREE_CARD_IMAGE;
    // A track the list has no picture for (the list is older than the track) shows the plain card.
    const int index = track + qmOUTLINE_TREE_FIRST_TRACK_IMAGE;
    return m_imageList && index < m_imageList->GetImageCount() ? index : qmOUTLINE_TREE_CARD_IMAGE;
}

// ---------------------------------------------------------------------------------------------------
// Lookups

qmPlotweaveDocument* qmPlotweaveTreeViewWindow::GetDocument() const
{
    qmMainFrame* frame = FindMainFrame(const_cast<qmPlotweaveTreeViewWindow*>(this));
    return qmMainFramePlotweaveDocument(frame);
}

// Null without a document, or when its first view is of another class; the callers here test for
// it.
qmPlotweaveView* qmPlotweaveTreeViewWindow::GetView() const
{
    qmPlotweaveDocument* document = GetDocument();
    return document ? dynamic_cast<qmPlotweaveView*>(document->GetFirstView()) : nullptr;
}

// The item is filled in even when the result is null, so callers must go by the returned data. The
// cast takes it that items in this tree carry qmPlotweaveTreeData.
qmPlotweaveTreeData* qmPlotweaveTreeViewWindow::HitItemData(const wxPoint& point, wxTreeItemId& item)
{
    int flags = 0;
    item = HitTest(point, flags);
    if (!item.IsOk() || (flags & kOutlineTreeOnItem) == 0)
        return nullptr;
    return static_cast<qmPlotweaveTreeData*>(GetItemData(item));
}

// Zero stands for "no item" and leaves the selection as it is.
void qmPlotweaveTreeViewWindow::SelectTreeItem(long item)
{
    if (item)
        SelectItem(qmTreeItemFromLong(item));
}

// ---------------------------------------------------------------------------------------------------
// Events

void qmPlotweaveTreeViewWindow::OnExpandOrCollapse(wxTreeEvent& event)
{
    // With events switched off the event is not skipped, so handlers further up do not hear of the
    // change.
    if (m_eventsEnabled)
        event.Skip();
}

// Takes the canvas to the chosen item: first its level, then, if it stands for a card, the card
// itself. Nothing happens while events are switched off, which is how OnInternalIdle keeps the
// toolkit's own selections from moving the canvas.
void qmPlotweaveTreeViewWindow::OnSelectionChanged(wxTreeEvent& event)
{
    if (!m_eventsEnabled)
        return;
    const wxTreeItemId item = event.GetItem();
    auto* data = item.IsOk() ? static_cast<qmPlotweaveTreeData*>(GetItemData(item)) : nullptr;
    qmPlotweaveView* view = GetView();
    qmPlotweaveSheet* sheet = view ? view->GetCurrentSheet() : nullptr;
    if (data && sheet)
    {
        // Read before the level changes: changing it may rebuild the items.
        qmPlotweaveCard* card = data->GetCard();
        // A negative level on an item counts as level 0.
        qmPlotweaveLevel* level = sheet->GetLevel(wxMax(0, data->GetLevel()));
        if (level && level != view->GetCurrentLevel())
            view->SetCurrentLevel(level, false, false);
        // Fetched after the level change, since that may put another editor window in place.
        qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
        // The card has to belong to the level and be shown there; otherwise the selection changes
        // the level at most.
        if (card && level && canvas && GetDocument() && level->ContainsCard(card) && card->IsShown(level))
        {
            canvas->EnsureCardVisible(card);
            canvas->SetCurrentCard(card, false, false, true);
            canvas->EditCard(card);
        }
    }
    event.Skip();
}

// Selects the item under the pointer, records in the document what the menu's commands should act
// on, and then shows the canvas's context menu here. The event is not skipped, so the control's
// own right-button handling does not run.
void qmPlotweaveTreeViewWindow::OnRightDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    int flags = 0;
    const wxTreeItemId item = HitTest(point, flags);
    if (!item.IsOk() || (flags & kOutlineTreeOnItem) == 0)
        return;
    SelectItem(item);
    // The selection may have rebuilt the items; the data is read again.
    auto* data = static_cast<qmPlotweaveTreeData*>(GetItemData(item));
    qmPlotweaveDocument* document = GetDocument();
    if (!data || !document)
        return;
    qmPlotweaveView* view = GetView();
    const int track = view && view->GetCurrentSheet() ? view->GetSelectedTrack() : 0;
    if (qmPlotweaveCard* card = data->GetCard())
    {
        document->SetContextCard(card);
        document->SetContextColumn(card->GetColumn());
    }
    else if (data->GetColumn() >= 0 && data->GetLevel() >= 0)
    {
        // Cleared so that commands chosen for a column do not act on a card left from an earlier
        // menu.
        document->SetContextCard(nullptr);
        document->SetContextColumn(data->GetColumn());
    }
    else
        return;
    // The value stored is the view's selected track, or 0 without a current sheet.
    document->SetContextLevel(track);
    document->SetContextFlag(false);
    qmPlotweaveEditorWindow* canvas = view ? view->GetCurrentEditorWindow() : nullptr;
    const qmPlotweaveCardCommandHooks& hooks = qmGetPlotweaveCardCommandHooks();
    // Shown the way the canvas shows it, so that tests record it instead of waiting for a person.
    if (wxMenu* menu = canvas && hooks.getCanvasContextMenu ? hooks.getCanvasContextMenu(canvas) : nullptr)
        qmPopupCardCanvasMenu(this, menu, point);
}

// Only cards and columns can be dragged; an item with no card and a negative column is refused.
void qmPlotweaveTreeViewWindow::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    auto* data = item.IsOk() ? static_cast<qmPlotweaveTreeData*>(GetItemData(item)) : nullptr;
    if (!data || !GetDocument() || (!data->GetCard() && data->GetColumn() < 0))
    {
        event.Veto();
        return;
    }
    // Borrowed from the item, which owns its data, so it is valid only as long as the item lives.
    // OnEndDrag clears it.
    m_dragData = data;
    m_dragState = OutlineTreeDragging;
    // wxWidgets treats a tree drag as refused unless the handler allows it.
    event.Allow();
}

void qmPlotweaveTreeViewWindow::OnEndDrag(wxTreeEvent& event)
{
    event.Skip();
    if (m_dragState != OutlineTreeDragging)
        return;
    // The drag is closed before the drop is carried out, because the drop may rebuild the items
    // that the pointer belongs to.
    m_dragState = OutlineTreeIdle;
    qmPlotweaveTreeData* source = m_dragData;
    m_dragData = nullptr;
    if (!source)
        return;
    wxTreeItemId item;
    qmPlotweaveTreeData* target = HitItemData(event.GetPoint(), item);
    if (target && target->GetLevel() >= 0)
        DropItem(source, target, wxGetKeyState(WXK_SHIFT));
}

// Decides between moving a whole column and moving one card. A source without a card can only move
// its column. A card takes its column along when Shift is down or when it is alone in the column
// and the setting asks for it; if that move is refused, the card is dropped by itself.
void qmPlotweaveTreeViewWindow::DropItem(qmPlotweaveTreeData* source, qmPlotweaveTreeData* target, bool shiftDown)
{
    qmPlotweaveCard* card = source->GetCard();
    if (!card)
    {
        if (source->GetColumn() >= 0)
            MoveColumn(source, target, nullptr);
        return;
    }
    qmPlotweaveView* view = GetView();
    qmPlotweaveSheet* sheet = view ? view->GetCurrentSheet() : nullptr;
    qmPlotweaveLevel* targetLevel = sheet ? sheet->GetLevel(target->GetLevel()) : nullptr;
    const int sourceColumn = card->GetColumn();
    const int targetColumn = target->GetCard() ? target->GetCard()->GetColumn() : target->GetColumn();
    bool columnMode = shiftDown;
    if (!columnMode && targetLevel &&
        qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/DeleteEmptyColumnsOnCardDrag"), false))
    {
        qmPlotweaveCardList cards;
        targetLevel->GetColumnCards(sourceColumn, cards);
        // On the card's own level a count of 1 means that it is alone, so moving the column leaves
        // no empty one behind.
        columnMode = cards.GetCount() == 1;
    }
    if (columnMode)
    {
        // MoveColumn reads only the level and column of its items, so two temporary ones are
        // enough, even where the real source or target stands for a card.
        qmPlotweaveTreeData columnSource(source->GetLevel(), sourceColumn);
        qmPlotweaveTreeData columnTarget(target->GetLevel(), targetColumn);
        if (MoveColumn(&columnSource, &columnTarget, card))
            return;
    }
    DropCardOnItem(source, target);
}

// ---------------------------------------------------------------------------------------------------
// Drops

bool qmPlotweaveTreeViewWindow::DropCardOnItem(qmPlotweaveTreeData* source, qmPlotweaveTreeData* target)
{
    qmPlotweaveDocument* document = GetDocument();
    qmPlotweaveView* view = GetView();
    qmPlotweaveSheet* sheet = view ? view->GetCurrentSheet() : nullptr;
    if (!document || !sheet || !source || !target || !source->GetCard())
        return false;
    qmPlotweaveCard* card = source->GetCard();
    qmPlotweaveLevel* sourceLevel = sheet->GetLevel(source->GetLevel());
    qmPlotweaveLevel* targetLevel = sheet->GetLevel(target->GetLevel());
    qmPlotweaveCard* other = target->GetCard();
    // Dropping a card on itself changes nothing.
    if (!sourceLevel || !targetLevel || other == card)
        return false;
    // The command rebuilds the items (and their data): everything needed afterwards is read first.
    const int cardId = card->GetCardId();
    const int row = card->GetRow();
    if (!other)
    {
        // On an item without a card the dragged card keeps its row and takes the item's column; if
        // that place is already occupied the drop is refused.
        const int column = target->GetColumn();
        if (column < 0 || document->GetCardAt(targetLevel, row, column, false))
            return false;
        document->MoveCard(sourceLevel, targetLevel, card, row, column, true, false);
        // Looked up again by id, since the move may have replaced the card object. The source
        // level is tried when the target level does not have it.
        qmPlotweaveCard* moved = targetLevel->FindCardById(cardId);
        if (!moved)
            moved = sourceLevel->FindCardById(cardId);
        if (moved)
            SelectTreeItem(moved->GetTreeItem());
        return true;
    }
    const int column = other->GetColumn();
    if (column != card->GetColumn() || sourceLevel != targetLevel)
    {
        // The row stays the dragged card's own: a card from row 2 dropped on one in row 0 of
        // column 5 goes to row 2, column 5. An occupied place there does not stop the move but is
        // reported to MoveCard.
        const bool taken = document->GetCardAt(targetLevel, row, column, false) != nullptr;
        document->MoveCard(sourceLevel, targetLevel, card, row, column, true, taken);
        if (qmPlotweaveCard* moved = targetLevel->FindCardById(cardId))
            SelectTreeItem(moved->GetTreeItem());
        return true;
    }

    // The same column: the card goes just before the other, and every card whose place changed gets its
    // new subcolumn, as one step.
    qmPlotweaveCardList ordered;
    document->GetReadingOrderCards(targetLevel, column, ordered);
    // Taken out before the search so that the card appears once after the insertion. For A, B, C
    // with C dropped on A the order becomes C, A, B, and all three get new subcolumns.
    ordered.DeleteObject(card);
    qmPlotweaveCardList::compatibility_iterator before = ordered.Find(other);
    if (before)
        ordered.Insert(before, card);
    else
        ordered.Append(card);
    auto* command = new qmPlotweaveCommand(_("Change Card Position"), document, sheet, targetLevel);
    int position = 0;
    for (qmPlotweaveCardList::compatibility_iterator node = ordered.GetFirst(); node; node = node->GetNext(), position++)
    {
        qmPlotweaveCard* placed = node->GetData();
        if (placed->GetSubcolumn() == position)
            continue;
        // The change is made on a copy, and the card in the document is left alone until the
        // command is submitted.
        auto* copy = new qmPlotweaveCard(*placed);
        copy->SetSubcolumn(position);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CONTENTS, copy, placed));
    }
    // Dropping A on B in A, B, C gives the same order. The command then has no states, so it is
    // deleted here instead of adding an empty step, and the drop still counts as done.
    if (command->GetStates().empty())
    {
        delete command;
        return true;
    }
    document->SubmitCommand(command);
    return true;
}

// Moves a column within one level and returns false, with nothing changed, when the move is not
// possible, so that DropItem can try the card alone. The card parameter only says what to select
// afterwards.
bool qmPlotweaveTreeViewWindow::MoveColumn(qmPlotweaveTreeData* source, qmPlotweaveTreeData* target,
                                           qmPlotweaveCard* card)
{
    qmPlotweaveDocument* document = GetDocument();
    qmPlotweaveView* view = GetView();
    qmPlotweaveSheet* sheet = view ? view->GetCurrentSheet() : nullptr;
    if (!document || !sheet || !source || !target)
        return false;
    const int levelIndex = source->GetLevel();
    const int sourceColumn = source->GetColumn();
    const int targetColumn = target->GetColumn();
    qmPlotweaveLevel* level = sheet->GetLevel(levelIndex);
    if (!level || targetColumn < 0 || levelIndex != target->GetLevel() || sourceColumn == targetColumn)
        return false;
    if (levelIndex > 0)
    {
        // A parent column must keep at least one column of this level.
        const qmPlotweaveColumns& above = sheet->GetLevel(levelIndex - 1)->GetColumns();
        const int sourceParent = above.FindColumnForChild(sourceColumn);
        if (sourceParent != above.FindColumnForChild(targetColumn))
        {
            // The range includes both ends: 4 to 4 is one column and may not leave its parent,
            // while 4 to 5 is two and one may go. A move under the same parent skips this test.
            const qmColumnRange range = above.GetColumnRange(sourceParent);
            if (range.GetHigh() - range.GetLow() + 1 < 2)
                return false;
        }
    }
    // The move is tried on a segment tree built from the sheet, so a refusal leaves the sheet as
    // it was. Only after it succeeds are the resulting states put into a command.
    qmPlotweaveSegment root;
    root.Build(sheet);
    if (!root.MoveColumn(sheet->GetLevelCount(), levelIndex, sourceColumn, targetColumn))
        return false;
    auto* command = new qmPlotweaveCommand(_("Move Column"), document, sheet, level);
    root.AddMoveStates(sheet, command);
    document->SubmitCommand(command);
    // The command's notices move cards one by one; the columns they hang under moved as a whole.
    view->RebuildOutlineTree();
    // Read after the rebuild, because the card's earlier item is gone by then.
    if (card && card->GetTreeItem())
        SelectTreeItem(card->GetTreeItem());
    else if (const qmPlotweaveColumn* column = level->GetColumns().GetColumn(wxMax(0, targetColumn - 1)))
        SelectTreeItem(column->GetTreeItem());
    return true;
}

// Keeps an item's pointer as a plain number, so that it can be stored outside the tree; an invalid
// item gives 0, which SelectTreeItem ignores.
long qmTreeItemToLong(const wxTreeItemId& item)
{
    return reinterpret_cast<long>(item.GetID());
}

// The reverse of qmTreeItemToLong. The number is not checked against the tree, so it must come
// from an item that still exists.
wxTreeItemId qmTreeItemFromLong(long value)
{
    return wxTreeItemId(reinterpret_cast<void*>(value));
}
