/*
 * Drives a tab strip control with mouse, size and spin events and compares its selection, tab
 * rectangles and sent events with what is expected. The fixture owns a frame with one control and
 * appends the control's CHANGING and CHANGED events to a list, and a flag makes it veto the
 * change. Events are passed straight to the event handlers, so their effects can be checked as
 * soon as the call returns. Clicks and spin movements report a change, while selecting, inserting
 * and deleting from code stay silent, so several tests expect an empty list.
 */
#include "projects/tabctrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <vector>

namespace
{
// A frame holding one tab control that records the selection events it sends.
class TabCtrlTestFrame
{
public:
    // The handlers capture this, so the fixture must not be copied or moved. The default width of
    // 600 leaves room for six tabs without a spin button.
    explicit TabCtrlTestFrame(long style = pmTAB_BOTTOM, int width = 600)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "tabs");
        m_ctrl = new pmTabCtrl(m_frame, 675, wxPoint(0, 0), wxSize(width, 40), style);
        m_ctrl->Bind(pmEVT_TAB_SEL_CHANGING, [this](pmTabCtrlEvent& event) {
            m_events.push_back({"CHANGING", event.GetSelection(), event.GetOldSelection()});
            // The event is recorded before the veto, so a refused change still leaves its CHANGING
            // entry in the list.
            if (m_veto)
                event.Veto();
        });
        m_ctrl->Bind(pmEVT_TAB_SEL_CHANGED, [this](pmTabCtrlEvent& event) {
            m_events.push_back({"CHANGED", event.GetSelection(), event.GetOldSelection()});
        });
    }
    // The tab control is a child of the frame and goes with it.
    ~TabCtrlTestFrame() { m_frame->Destroy(); }

    struct Sent
    {
        std::string type;
        int selection;
        int oldSelection;
        // Lets EXPECT_EQ compare whole vectors, which checks the number and order of the events as
        // well as their contents.
        bool operator==(const Sent& o) const
        {
            return type == o.type && selection == o.selection && oldSelection == o.oldSelection;
        }
    };

    // Appends by inserting at the current count. The numbering restarts with each call, so a
    // second call repeats "Document 0". A failed ASSERT_TRUE leaves this helper but not the test
    // that called it.
    void AddTabs(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(m_ctrl->InsertItem(m_ctrl->GetItemCount(), wxString::Format("Document %d", i)));
    }
    // Aims at the centre of the tab's rectangle, which is in the control's client coordinates like
    // the mouse position. The index must name a visible tab.
    void Click(int index)
    {
        wxRect rect;
        m_ctrl->GetItemRect(index, rect);
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        event.SetEventObject(m_ctrl);
        m_ctrl->GetEventHandler()->ProcessEvent(event);
    }
    // The size event is also sent by hand, so the layout has followed the new width on return,
    // whatever the platform sends by itself.
    void Resize(int width)
    {
        m_ctrl->SetSize(width, 40);
        wxSizeEvent event(m_ctrl->GetSize(), m_ctrl->GetId());
        event.SetEventObject(m_ctrl);
        m_ctrl->GetEventHandler()->ProcessEvent(event);
    }
    // Finds the child by the default window name of wxSpinButton and gives null when the control
    // has none.
    wxWindow* Spin() const { return m_ctrl->FindWindow("wxSpinButton"); }
    bool SpinShown() const { return Spin() && Spin()->IsShown(); }

    wxFrame* m_frame;
    pmTabCtrl* m_ctrl;
    std::vector<Sent> m_events;
    bool m_veto = false;
};
} // namespace

TEST(PmTabCtrl, FirstTabSelectedSilentlyThenClickSendsChangingAndChanged)
{
    TabCtrlTestFrame t;
    EXPECT_EQ(-1, t.m_ctrl->GetSelection());
    // The first tab inserted into an empty control becomes the selection, and the later ones leave
    // it there.
    t.AddTabs(3);
    EXPECT_EQ(0, t.m_ctrl->GetSelection());
    EXPECT_TRUE(t.m_events.empty());

    t.Click(2);
    const std::vector<TabCtrlTestFrame::Sent> expected = {{"CHANGING", 2, 0}, {"CHANGED", 2, 0}};
    EXPECT_EQ(expected, t.m_events);
    EXPECT_EQ(2, t.m_ctrl->GetSelection());

    t.m_events.clear();
    // Clicking the tab that is already selected is no change, so not even CHANGING is sent.
    t.Click(2);
    EXPECT_TRUE(t.m_events.empty());

    t.m_veto = true;
    t.Click(1);
    // The veto stops the sequence after CHANGING: no CHANGED follows and tab 2 stays selected.
    ASSERT_EQ(1u, t.m_events.size());
    EXPECT_EQ("CHANGING", t.m_events[0].type);
    EXPECT_EQ(2, t.m_ctrl->GetSelection());

    // A click beside the tabs, away from the strip, hits nothing.
    EXPECT_EQ(-1, t.m_ctrl->HitTest(wxPoint(5, 0)));
    EXPECT_EQ(-1, t.m_ctrl->HitTest(wxPoint(599, 39)));
}

TEST(PmTabCtrl, AnswersForIndicesOutsideTheTabs)
{
    TabCtrlTestFrame t;
    t.AddTabs(2);
    // SetSelection() returns the previous selection, or -1 for an index it refuses. With tab 0
    // selected, the calls for 0 and then 1 both return 0.
    EXPECT_EQ(-1, t.m_ctrl->SetSelection(2));
    EXPECT_EQ(-1, t.m_ctrl->SetSelection(-1));
    EXPECT_EQ(0, t.m_ctrl->SetSelection(0));
    EXPECT_EQ(0, t.m_ctrl->SetSelection(1));
    EXPECT_FALSE(t.m_ctrl->SetItemText(2, "x"));
    EXPECT_EQ("", t.m_ctrl->GetItemText(5));
    EXPECT_EQ(-1, t.m_ctrl->GetItemImage(-1));
    // The count itself, here 2, is a valid place to insert and means appending. 3 would leave a
    // gap.
    EXPECT_FALSE(t.m_ctrl->InsertItem(3, "x"));
    EXPECT_FALSE(t.m_ctrl->DeleteItem(2));
    // Starts non-empty to show that an unknown index clears the rectangle, even though the call
    // still returns true.
    wxRect rect(1, 2, 3, 4);
    EXPECT_TRUE(t.m_ctrl->GetItemRect(7, rect));
    EXPECT_TRUE(rect.IsEmpty());
    EXPECT_EQ(1, t.m_ctrl->GetRowCount());
    EXPECT_TRUE(t.m_events.empty());
}

TEST(PmTabCtrl, NextSelectionWraps)
{
    TabCtrlTestFrame t;
    // Without tabs there is no next one. With tabs 0 to 2 and tab 0 selected, going back wraps to
    // 2, and going forward from 2 wraps to 0.
    EXPECT_EQ(-1, t.m_ctrl->GetNextSelection(true));
    t.AddTabs(3);
    EXPECT_EQ(1, t.m_ctrl->GetNextSelection(true));
    EXPECT_EQ(2, t.m_ctrl->GetNextSelection(false));
    t.m_ctrl->SetSelection(2);
    EXPECT_EQ(0, t.m_ctrl->GetNextSelection(true));
}

TEST(PmTabCtrl, DeletingTabsMovesTheSelectionTable)
{
    const struct
    {
        int selected;
        int deleted;
        int expected;
    } cases[] = {
        {2, 2, 1}, // the selected last tab: the new last one
        {0, 0, 0}, // the selected first tab: the one that took its place
        {2, 0, 1}, // a tab before the selection
        {0, 2, 0}, // a tab after the selection
    };
    for (const auto& c : cases)
    {
        TabCtrlTestFrame t;
        t.AddTabs(3);
        t.m_ctrl->SetSelection(c.selected);
        // When the selected tab itself is deleted no text can survive. Index -1 then yields an
        // empty string, which skips the check below. For {2, 0} the text "Document 2" must be
        // found again at index 1.
        const wxString survivor = t.m_ctrl->GetItemText(c.selected == c.deleted ? -1 : c.selected);
        ASSERT_TRUE(t.m_ctrl->DeleteItem(c.deleted));
        EXPECT_EQ(c.expected, t.m_ctrl->GetSelection()) << c.selected << " " << c.deleted;
        if (!survivor.empty())
        {
            EXPECT_EQ(survivor, t.m_ctrl->GetItemText(t.m_ctrl->GetSelection()));
        }
        EXPECT_TRUE(t.m_events.empty());
    }
    TabCtrlTestFrame t;
    t.AddTabs(1);
    // Deleting the last remaining tab resets the selection to -1, so the next tab added is
    // selected just as in a new control.
    t.m_ctrl->DeleteItem(0);
    EXPECT_EQ(-1, t.m_ctrl->GetSelection());
    t.AddTabs(2);
    EXPECT_EQ(0, t.m_ctrl->GetSelection());
    EXPECT_TRUE(t.m_ctrl->DeleteAllItems());
    EXPECT_EQ(-1, t.m_ctrl->GetSelection());
    EXPECT_EQ(0, t.m_ctrl->GetItemCount());
}

TEST(PmTabCtrl, InsertingBeforeTheSelectionKeepsTheSelectedTab)
{
    TabCtrlTestFrame t;
    t.AddTabs(3);
    t.m_ctrl->SetSelection(1);
    ASSERT_TRUE(t.m_ctrl->InsertItem(0, "New"));
    // The selection is an index, so it has to move from 1 to 2 to stay on the same tab.
    EXPECT_EQ(2, t.m_ctrl->GetSelection());
    EXPECT_EQ("Document 1", t.m_ctrl->GetItemText(2));
}

TEST(PmTabCtrl, NarrowingShowsTheSpinButtonAndWideningHidesIt)
{
    TabCtrlTestFrame t;
    t.AddTabs(6);
    EXPECT_FALSE(t.SpinShown());

    t.Resize(300);
    ASSERT_TRUE(t.SpinShown());
    auto* spin = static_cast<wxSpinButton*>(t.Spin());
    EXPECT_EQ(0, spin->GetMin());
    // The spin button's range is the tab indices, so six tabs give 0 to 5.
    EXPECT_EQ(5, spin->GetMax());

    // Selecting a tab beyond the visible ones scrolls it into view as the last whole tab.
    t.m_ctrl->SetSelection(5);
    wxRect rect;
    t.m_ctrl->GetItemRect(5, rect);
    // The visible area ends where the spin button begins, so the tab must not reach underneath it.
    EXPECT_LE(rect.GetRight(), t.m_ctrl->GetClientSize().x - spin->GetSize().x);
    EXPECT_GE(rect.x, 0);
    t.m_ctrl->GetItemRect(0, rect);
    EXPECT_LT(rect.x, 0);

    // The spin button's movement selects with events.
    wxSpinEvent spinEvent(wxEVT_SCROLL_THUMBTRACK, spin->GetId());
    spinEvent.SetPosition(4);
    spinEvent.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(spinEvent);
    const std::vector<TabCtrlTestFrame::Sent> expected = {{"CHANGING", 4, 5}, {"CHANGED", 4, 5}};
    EXPECT_EQ(expected, t.m_events);

    t.Resize(2000);
    EXPECT_FALSE(t.SpinShown());
    t.m_ctrl->GetItemRect(0, rect);
    // Once everything fits, the scroll offset is dropped and the first tab is back at its normal
    // left edge.
    EXPECT_EQ(2, rect.x);
}

TEST(PmTabCtrl, ImagesWidenTabsAndAreCheckedAgainstTheList)
{
    TabCtrlTestFrame t;
    ASSERT_TRUE(t.m_ctrl->InsertItem(0, "Plain"));
    EXPECT_FALSE(t.m_ctrl->SetItemImage(0, 0)); // no image list

    auto* images = new wxImageList(16, 16, true, 1);
    images->Add(wxBitmap(16, 16));
    t.m_ctrl->AssignImageList(images);
    // One image makes 0 the single valid index.
    EXPECT_FALSE(t.m_ctrl->SetItemImage(0, 1)); // equal to the count
    EXPECT_TRUE(t.m_ctrl->SetItemImage(0, 0));
    EXPECT_TRUE(t.m_ctrl->SetItemImage(0, 0));

    ASSERT_TRUE(t.m_ctrl->InsertItem(1, "Plain", 0));
    ASSERT_TRUE(t.m_ctrl->InsertItem(2, "Plain"));
    int textWidth = 0, textHeight = 0;
    t.m_ctrl->GetTextExtent("Plain", &textWidth, &textHeight);
    const wxSize padding = t.m_ctrl->GetDefaultPadding();
    wxRect withImage, without;
    t.m_ctrl->GetItemRect(1, withImage);
    t.m_ctrl->GetItemRect(2, without);
    // A text 30 wide with a padding of 6 gives a tab of 42. The 16 pixel image and 5 more pixels
    // beside it make that 63.
    EXPECT_EQ(textWidth + 2 * padding.x, without.width);
    EXPECT_EQ(textWidth + 16 + 5 + 2 * padding.x, withImage.width);
    // GetRight() is the last pixel inside the rectangle, so adding 1 means that the tabs touch
    // without a gap.
    EXPECT_EQ(withImage.GetRight() + 1, without.x);

    // Drawing the strip with images, the selected tab last, completes.
    t.m_frame->Show();
    t.m_ctrl->Refresh();
    t.m_ctrl->Update();
}

TEST(PmTabCtrl, GeometryOfTheStrip)
{
    // Next to pmTAB_BOTTOM, pmTAB_LEFT does not turn the strip: the direction stays wxBOTTOM and
    // the tabs get one common width. Alone, as further down, it puts a vertical strip on the left.
    TabCtrlTestFrame bottom(pmTAB_BOTTOM | pmTAB_LEFT);
    bottom.AddTabs(2);
    EXPECT_EQ(wxBOTTOM, bottom.m_ctrl->GetDirection());
    EXPECT_FALSE(bottom.m_ctrl->IsVertical());
    const wxSize strip = bottom.m_ctrl->GetStripSize();
    EXPECT_EQ(0, strip.x);
    wxRect first, second;
    bottom.m_ctrl->GetItemRect(0, first);
    bottom.m_ctrl->GetItemRect(1, second);
    // Fixed-size tabs along the bottom edge, the tabs rectangle moved in by the inflation.
    EXPECT_EQ(first.width, second.width);
    // With a client height of 40 and a strip height of 24, the tabs would start at y = 16 and be
    // 22 high.
    EXPECT_EQ(bottom.m_ctrl->GetClientSize().y - strip.y, first.y);
    EXPECT_EQ(2, first.x);
    EXPECT_EQ(strip.y - 2, first.height);

    TabCtrlTestFrame left(pmTAB_LEFT);
    EXPECT_TRUE(left.m_ctrl->IsVertical());
    EXPECT_EQ(wxLEFT, left.m_ctrl->GetDirection());
    // Neither edge flag is set, so the strip is at the top, and the 2 pixel inset now shows in y.
    TabCtrlTestFrame top(0);
    EXPECT_EQ(wxTOP, top.m_ctrl->GetDirection());
    top.AddTabs(1);
    top.m_ctrl->GetItemRect(0, first);
    EXPECT_EQ(2, first.y);
}
