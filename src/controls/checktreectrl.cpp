/*
 * Keeps the pictures of a check tree in step with the flags held in the items' data. A change
 * writes the data first and then has UpdateItemImage choose one of four pictures, drawn here pixel
 * by pixel, by a name built from the flags. Mouse and keyboard input meet in ToggleByUser, the one
 * sender of the toggle event, while changes by the program end at the picture. Create has to run
 * before items are added, as it makes both the window and the pictures.
 */
#include "controls/checktreectrl.h"
#include "foundation/text/textclean.h"

#include "controls/uitheme.h"

#include <wx/image.h>
#include <wx/imaglist.h>

wxDEFINE_EVENT(wxEVT_CHECKTREE_ITEM_TOGGLED, wxCheckTreeEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxCheckTreeEvent, wxNotifyEvent);
wxIMPLEMENT_CLASS(wxCheckTreeCtrl, wxTreeCtrl);

wxBEGIN_EVENT_TABLE(wxCheckTreeCtrl, wxTreeCtrl)
    EVT_MOUSE_EVENTS(wxCheckTreeCtrl::OnMouseEvent)
    EVT_CHAR(wxCheckTreeCtrl::OnChar)
wxEND_EVENT_TABLE()

namespace {

// Enabled and disabled boxes differ only in these colours; the drawing is the same for both.
struct CheckTreeBoxColours
{
    wxColour outline, inside, tickDark, tickLight;
};

void CheckTreeSetPixel(wxImage& image, int x, int y, const wxColour& colour)
{
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    image.SetAlpha(x, y, wxALPHA_OPAQUE);
}

// A 16 x 16 picture: a 13 x 13 box in rows 2 to 14 and columns 1 to 13 (from 0) with a
// one-pixel outline, the rest transparent; with a tick two pixels thick, dark above light.
wxBitmap CheckTreeDrawBox(const CheckTreeBoxColours& colours, bool ticked)
{
    wxImage image(16, 16);
    // SetAlpha needs an alpha channel, which a new image lacks. InitAlpha makes the pixels opaque,
    // so the loop then clears them.
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.SetAlpha(x, y, wxALPHA_TRANSPARENT);
    const int left = 1, top = 2, right = 13, bottom = 14;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            const bool edge = x == left || x == right || y == top || y == bottom;
            CheckTreeSetPixel(image, x, y, edge ? colours.outline : colours.inside);
        }
    if (ticked)
    {
        // Down from (4, 7) to (6, 9), then up to (10, 5).
        static const int tickTop[] = {7, 8, 9, 8, 7, 6, 5};
        // At i = 2 the column is 6 and the top row 9: rows 9 and 10 become dark, row 11 light.
        // This is the tick's lowest point, still inside the outline at row 14.
        for (int i = 0; i < 7; ++i)
        {
            CheckTreeSetPixel(image, 4 + i, tickTop[i], colours.tickDark);
            CheckTreeSetPixel(image, 4 + i, tickTop[i] + 1, colours.tickDark);
            CheckTreeSetPixel(image, 4 + i, tickTop[i] + 2, colours.tickLight);
        }
    }
    return wxBitmap(image);
}

} // namespace

wxCheckTreeCtrl::wxCheckTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    Create(parent, id, pos, size, style);
}

bool wxCheckTreeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // An explicit wxBORDER_NONE has a bit of its own in the mask, so a caller who wants no border
    // keeps that choice.
    if ((style & wxBORDER_MASK) == 0)
        style |= wxGetDefaultThemedBorder();
    if (!wxTreeCtrl::Create(parent, id, pos, size, style, wxDefaultValidator, "treeCtrl"))
        return false;
    // The list is attached to the tree's window, so this waits until the base class has created
    // it.
    CreateImageList();
    return true;
}

wxCheckTreeCtrl::~wxCheckTreeCtrl()
{
    // SetImageList does not pass ownership, and m_images is destroyed before the base class.
    // Detaching first keeps the tree from holding a pointer to a list that is gone.
    if (m_images.GetImageList())
        SetImageList(nullptr);
    m_images.Clear();
}

void wxCheckTreeCtrl::CreateImageList()
{
    m_images.Create(wxSize(16, 16));
    SetImageList(m_images.GetImageList());
    const CheckTreeBoxColours enabled{wxColour(115, 115, 115), *wxWHITE, wxColour(33, 33, 33), wxColour(90, 90, 90)};
    const CheckTreeBoxColours disabled{wxColour(189, 189, 189), wxColour(231, 231, 231), wxColour(160, 160, 160),
                                       wxColour(200, 200, 200)};
    // The four names are the keys that UpdateItemImage puts together; a name changed here must
    // change there too.
    m_images.AddBitmap("checked", CheckTreeDrawBox(enabled, true));
    m_images.AddBitmap("checked_disabled", CheckTreeDrawBox(disabled, true));
    m_images.AddBitmap("unchecked", CheckTreeDrawBox(enabled, false));
    m_images.AddBitmap("unchecked_disabled", CheckTreeDrawBox(disabled, false));
}

// The adding methods all end here. An invalid parent means that the item becomes the root.
wxTreeItemId wxCheckTreeCtrl::AddCheckItem(const wxTreeItemId& parent, const wxString& label,
                                           const wxString& extraText, bool checked, wxCheckTreeItemData* data)
{
    if (!data)
        data = new wxCheckTreeItemData;
    // Data supplied by the caller has its check state and both texts overwritten, but keeps its
    // enabled flag and value.
    data->SetChecked(checked);
    data->SetLabel(label);
    data->SetExtraText(extraText.empty() ? label : extraText);
    // The row shows the label on one line: the tree makes every row as high as its highest label.
    const wxString shown = qmSingleLineText(label);
    const wxTreeItemId item = parent.IsOk() ? AppendItem(parent, shown, -1, -1, data) : AddRoot(shown, -1, -1, data);
    // The item was added with image -1. Its picture can be chosen now that the data is attached,
    // so data disabled beforehand shows the disabled box at once.
    UpdateItemImage(item);
    return item;
}

wxTreeItemId wxCheckTreeCtrl::AddCheckRoot(const wxString& label, const wxString& extraText, bool checked,
                                           wxCheckTreeItemData* data)
{
    return AddCheckItem(wxTreeItemId(), label, extraText, checked, data);
}

wxTreeItemId wxCheckTreeCtrl::AddCheckRoot(const wxString& label, bool checked, wxCheckTreeItemData* data)
{
    return AddCheckItem(wxTreeItemId(), label, wxEmptyString, checked, data);
}

wxTreeItemId wxCheckTreeCtrl::AppendCheckItem(const wxTreeItemId& parent, const wxString& label,
                                              const wxString& extraText, bool checked, wxCheckTreeItemData* data)
{
    // Passed on, an invalid parent would be taken as a request for a root.
    if (!parent.IsOk())
        return wxTreeItemId();
    return AddCheckItem(parent, label, extraText, checked, data);
}

wxTreeItemId wxCheckTreeCtrl::AppendCheckItem(const wxTreeItemId& parent, const wxString& label, bool checked,
                                              wxCheckTreeItemData* data)
{
    return AppendCheckItem(parent, label, wxEmptyString, checked, data);
}

wxCheckTreeItemData* wxCheckTreeCtrl::GetCheckItemData(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    // The cast gives null for missing data and for data of another class, while classes derived
    // from wxCheckTreeItemData pass.
    return dynamic_cast<wxCheckTreeItemData*>(GetItemData(item));
}

bool wxCheckTreeCtrl::UpdateItemImage(const wxTreeItemId& item)
{
    const wxCheckTreeItemData* data = GetCheckItemData(item);
    if (!data)
        return false;
    // An unchecked, disabled item gives "unchecked_disabled".
    wxString name = data->IsChecked() ? "checked" : "unchecked";
    if (!data->IsEnabled())
        name += "_disabled";
    SetItemImage(item, m_images.GetImageIndex(name));
    return true;
}

bool wxCheckTreeCtrl::SetChecked(const wxTreeItemId& item, bool checked)
{
    // Disabled items change here as well: the enabled flag holds back only the user's toggle.
    if (wxCheckTreeItemData* data = GetCheckItemData(item))
        data->SetChecked(checked);
    UpdateItemImage(item);
    return true;
}

bool wxCheckTreeCtrl::SetItemEnabled(const wxTreeItemId& item, bool enabled)
{
    if (wxCheckTreeItemData* data = GetCheckItemData(item))
        data->SetEnabled(enabled);
    UpdateItemImage(item);
    return true;
}

bool wxCheckTreeCtrl::ApplyChecked(const wxTreeItemId& item, bool checked)
{
    wxCheckTreeItemData* data = GetCheckItemData(item);
    // An item already in the wanted state is left alone, so spreading a state over a large branch
    // resets only the pictures that differ.
    if (!data || data->IsChecked() == checked)
        return false;
    data->SetChecked(checked);
    UpdateItemImage(item);
    return true;
}

void wxCheckTreeCtrl::CheckAncestors(const wxTreeItemId& item, bool checked)
{
    if (!item.IsOk())
        return;
    // The climb starts at the parent and ends when the root's parent comes back invalid. An
    // ancestor without check data is passed over and does not stop it.
    for (wxTreeItemId parent = GetItemParent(item); parent.IsOk(); parent = GetItemParent(parent))
        ApplyChecked(parent, checked);
}

void wxCheckTreeCtrl::CheckDescendants(const wxTreeItemId& item, bool checked)
{
    if (!item.IsOk())
        return;
    // Each level of the recursion has its own cookie, so walking a child's branch does not disturb
    // the walk over its siblings.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
    {
        ApplyChecked(child, checked);
        // Runs even when the child itself did not change, because items below it may still differ.
        CheckDescendants(child, checked);
    }
}

void wxCheckTreeCtrl::ToggleByUser(const wxTreeItemId& item)
{
    wxCheckTreeItemData* data = GetCheckItemData(item);
    if (!data || !data->IsEnabled())
        return;
    data->SetChecked(!data->IsChecked());
    UpdateItemImage(item);

    // Sent after the data and the picture have changed, so a handler sees the new state in the
    // event and in the tree alike. It may call CheckDescendants or CheckAncestors to spread the
    // state without causing further events.
    wxCheckTreeEvent toggled(wxEVT_CHECKTREE_ITEM_TOGGLED, GetId());
    toggled.SetEventObject(this);
    toggled.SetChecked(data->IsChecked());
    toggled.SetItem(item);
    toggled.SetItemData(data);
    GetEventHandler()->ProcessEvent(toggled);
}

void wxCheckTreeCtrl::OnMouseEvent(wxMouseEvent& event)
{
    if (event.LeftDown())
    {
        int flags = 0;
        const wxTreeItemId item = HitTest(event.GetPosition(), flags);
        // The flags are a bit mask. A press on the label or the expand button lacks the icon bit
        // and toggles nothing.
        if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMICON))
            ToggleByUser(item);
    }
    // The table routes all mouse events here, so skipping them is what lets the tree go on
    // selecting, expanding and dragging, also after a toggle.
    event.Skip();
}

void wxCheckTreeCtrl::OnChar(wxKeyEvent& event)
{
    // Other keys go on to the tree for its keyboard navigation; Space is consumed here, even when
    // no item is toggled.
    if (event.GetKeyCode() != WXK_SPACE)
    {
        event.Skip();
        return;
    }
    // GetSelection is not meant for trees with multiple selection, so there the focused item is
    // the one toggled.
    const wxTreeItemId selected = HasFlag(wxTR_MULTIPLE) ? GetFocusedItem() : GetSelection();
    if (selected.IsOk())
        ToggleByUser(selected);
}
