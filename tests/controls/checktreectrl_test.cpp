/*
 * Drives a real check tree inside a shown frame to check its pictures, its item data and the ways
 * an item gets toggled. The fixture builds a small tree and records each toggle event; the helpers
 * find a point on an item's icon or label and send mouse and key events straight to the tree's
 * handler, so the results can be read as soon as they return. User input has to give one event per
 * toggle, while changes made through the setters have to give none.
 */
#include "controls/checktreectrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <vector>

namespace {

// Each test starts from Root with the children Child and Other, and Grandchild below Child; Child
// alone is checked.
class CheckTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(400, 400));
        tree = new wxCheckTreeCtrl(frame, 77, wxDefaultPosition, wxSize(400, 400), wxTR_HAS_BUTTONS);
        root = tree->AddCheckRoot("Root", "root-key", false);
        child = tree->AppendCheckItem(root, "Child", true);
        grandchild = tree->AppendCheckItem(child, "Grandchild", false);
        other = tree->AppendCheckItem(root, "Other", false);
        // Rows under a collapsed parent have no place on screen, and the point helpers need one
        // for the item they are given.
        tree->ExpandAll();
        frame->Show();
        tree->Bind(wxEVT_CHECKTREE_ITEM_TOGGLED, [this](wxCheckTreeEvent& event) {
            toggles.push_back(event);
            EXPECT_EQ(event.GetEventObject(), tree);
            EXPECT_EQ(event.GetId(), 77);
        });
    }
    void TearDown() override { frame->Destroy(); }

    // The point inside the item's icon, found with the tree's own hit test along the item's row.
    wxPoint IconPoint(const wxTreeItemId& item)
    {
        wxRect row;
        EXPECT_TRUE(tree->GetBoundingRect(item, row));
        // Indent and button width differ with depth and platform, so the icon is searched for a
        // pixel at a time from the left, at half the row's height.
        for (int x = 0; x < tree->GetClientSize().x; ++x)
        {
            int flags = 0;
            const wxPoint point(x, row.y + row.height / 2);
            if (tree->HitTest(point, flags) == item && (flags & wxTREE_HITTEST_ONITEMICON))
                return point;
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the caller goes on with a default point.
        ADD_FAILURE() << "no icon found";
        return wxPoint();
    }
    wxPoint LabelPoint(const wxTreeItemId& item)
    {
        wxRect text;
        // The last argument limits the rectangle to the label, which keeps its centre off the
        // icon.
        EXPECT_TRUE(tree->GetBoundingRect(item, text, true));
        return wxPoint(text.x + text.width / 2, text.y + text.height / 2);
    }
    void Press(const wxPoint& point)
    {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(point);
        press.SetLeftDown(true);
        press.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(press);
        // The release follows because a click is a pair of events, and the pair together may
        // toggle only once.
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetPosition(point);
        release.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(release);
    }
    void PressSpace()
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_SPACE;
        key.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(key);
    }
    bool Checked(const wxTreeItemId& item) { return tree->GetCheckItemData(item)->IsChecked(); }
    int ImageOf(const char* name) { return tree->GetNamedImageList().GetImageIndex(name); }

    wxFrame* frame = nullptr;
    wxCheckTreeCtrl* tree = nullptr;
    wxTreeItemId root, child, grandchild, other;
    std::vector<wxCheckTreeEvent> toggles;
};

} // namespace

TEST_F(CheckTreeTest, BuildsItsPicturesAndItemData)
{
    EXPECT_EQ(tree->GetName(), "treeCtrl");
    // The fixture asks for wxTR_HAS_BUTTONS alone, so the border bits come from the control.
    EXPECT_NE(tree->GetWindowStyleFlag() & wxBORDER_MASK, 0);
    for (const char* name : {"checked", "checked_disabled", "unchecked", "unchecked_disabled"})
    {
        const wxBitmap picture = tree->GetNamedImageList().GetBitmap(name);
        ASSERT_TRUE(picture.IsOk()) << name;
        EXPECT_EQ(picture.GetSize(), wxSize(16, 16));
        const wxImage image = picture.ConvertToImage();
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), wxALPHA_TRANSPARENT) << name;
        EXPECT_EQ(image.GetAlpha(1, 2), wxALPHA_OPAQUE) << name << ": the box's corner";
        // Column 14 and row 15 are already clear, so the box stops short of the right and bottom
        // edges of the 16 by 16 picture.
        EXPECT_EQ(image.GetAlpha(14, 2), wxALPHA_TRANSPARENT) << name;
        EXPECT_EQ(image.GetAlpha(1, 15), wxALPHA_TRANSPARENT) << name;
    }
    const wxImage unchecked = tree->GetNamedImageList().GetBitmap("unchecked").ConvertToImage();
    EXPECT_EQ(wxColour(unchecked.GetRed(1, 2), unchecked.GetGreen(1, 2), unchecked.GetBlue(1, 2)), wxColour(115, 115, 115));
    EXPECT_EQ(wxColour(unchecked.GetRed(7, 8), unchecked.GetGreen(7, 8), unchecked.GetBlue(7, 8)), *wxWHITE);
    const wxImage disabled = tree->GetNamedImageList().GetBitmap("unchecked_disabled").ConvertToImage();
    EXPECT_EQ(wxColour(disabled.GetRed(1, 2), disabled.GetGreen(1, 2), disabled.GetBlue(1, 2)), wxColour(189, 189, 189));
    EXPECT_EQ(wxColour(disabled.GetRed(7, 8), disabled.GetGreen(7, 8), disabled.GetBlue(7, 8)), wxColour(231, 231, 231));

    const wxCheckTreeItemData* data = tree->GetCheckItemData(root);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsChecked());
    EXPECT_TRUE(data->IsEnabled());
    EXPECT_EQ(data->GetLabel(), "Root");
    EXPECT_EQ(data->GetExtraText(), "root-key");
    EXPECT_EQ(tree->GetCheckItemData(child)->GetExtraText(), "Child") << "the label when no extra text is given";
    EXPECT_TRUE(Checked(child));
    EXPECT_EQ(tree->GetItemImage(child), ImageOf("checked"));
    EXPECT_EQ(tree->GetItemImage(root), ImageOf("unchecked"));

    // Data passed in keeps its own enabled flag and takes the checked state from the call, which
    // together choose checked_disabled; the tree then owns the object.
    auto* own = new wxCheckTreeItemData;
    own->SetEnabled(false);
    const wxTreeItemId withData = tree->AppendCheckItem(root, "Own", "key", true, own);
    EXPECT_EQ(tree->GetCheckItemData(withData), own);
    EXPECT_EQ(tree->GetItemImage(withData), ImageOf("checked_disabled"));
    EXPECT_EQ(tree->GetCheckItemData(wxTreeItemId()), nullptr);
}

TEST_F(CheckTreeTest, IconPressAndSpaceToggleOnceWhileSelectionStillWorks)
{
    Press(IconPoint(other));
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_TRUE(toggles[0].GetChecked());
    EXPECT_EQ(toggles[0].GetItem(), other);
    EXPECT_EQ(toggles[0].GetItemData(), tree->GetCheckItemData(other));
    EXPECT_TRUE(Checked(other));
    EXPECT_EQ(tree->GetItemImage(other), ImageOf("checked"));
    EXPECT_EQ(tree->GetSelection(), other) << "the press still selects";

    Press(LabelPoint(grandchild));
    EXPECT_EQ(toggles.size(), 1u) << "a press on the label does not toggle";
    EXPECT_EQ(tree->GetSelection(), grandchild);
    EXPECT_FALSE(Checked(grandchild));

    // Space acts on the selected item, which the label press has just made grandchild.
    PressSpace();
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[1].GetItem(), grandchild);
    EXPECT_TRUE(Checked(grandchild));

    // Disabling keeps the checked state and changes the picture; the item can still be selected,
    // but neither the icon nor space toggles it.
    tree->SetItemEnabled(other, false);
    EXPECT_EQ(tree->GetItemImage(other), ImageOf("checked_disabled"));
    Press(IconPoint(other));
    EXPECT_EQ(toggles.size(), 2u) << "a disabled item does not toggle";
    EXPECT_TRUE(Checked(other));
    EXPECT_EQ(tree->GetSelection(), other);
    PressSpace();
    EXPECT_EQ(toggles.size(), 2u);

    // Other keys reach the tree as before.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'x';
    key.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(toggles.size(), 2u);
}

TEST_F(CheckTreeTest, ProgramChangesSendNothing)
{
    tree->SetChecked(root, true);
    tree->SetItemChecked(other, true);
    EXPECT_TRUE(Checked(root));
    EXPECT_TRUE(Checked(other));
    EXPECT_EQ(tree->GetItemImage(root), ImageOf("checked"));

    // Root is cleared first so that CheckAncestors has something to change: child is still checked
    // from SetUp.
    tree->SetChecked(root, false);
    tree->CheckAncestors(grandchild, true);
    EXPECT_FALSE(Checked(grandchild)) << "the item itself stays";
    EXPECT_TRUE(Checked(child));
    EXPECT_TRUE(Checked(root));

    // The item passed in is left out: root stays checked while child and other, both checked until
    // now, are cleared.
    tree->CheckDescendants(root, false);
    EXPECT_TRUE(Checked(root));
    EXPECT_FALSE(Checked(child));
    EXPECT_FALSE(Checked(grandchild));
    EXPECT_FALSE(Checked(other));
    // Grandchild lies two levels down, so its change shows that the walk goes past direct
    // children.
    tree->CheckDescendants(root, true);
    EXPECT_TRUE(Checked(grandchild));
    EXPECT_EQ(tree->GetItemImage(grandchild), ImageOf("checked"));
    EXPECT_TRUE(toggles.empty());
}
