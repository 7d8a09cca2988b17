/*
 * Checks a search box placed between two text fields on a panel: how it turns Tab into focus
 * navigation, how a fixed height overrides its best height, and how the helpers look for a child
 * text control. The fixture sends made-up key events through the handlers of the search box's text
 * field and records the navigation events that reach the panel. The last test creates a toolbar
 * and a borderless bitmap button and looks at their names, style and runtime class information.
 */
#include "controls/bitmapbuttonminimal.h"
#include "controls/fixedsearchctrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

// Holds copies of the values, because the event itself is gone once its handler has returned.
struct SearchTestNavigation
{
    bool forward;
    bool fromTab;
    wxWindow* focus;
};

class FixedSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "search");
        panel = new wxPanel(frame);
        before = new wxTextCtrl(panel, wxID_ANY);
        search = new wxFixedSearchCtrl(panel, wxID_ANY);
        after = new wxTextCtrl(panel, wxID_ANY);
        panel->Bind(wxEVT_NAVIGATION_KEY, [this](wxNavigationKeyEvent& event) {
            navigations.push_back({event.GetDirection(), event.IsFromTab(), event.GetCurrentFocus()});
            // Recording must not swallow the event: skipping lets the panel carry out the
            // navigation as usual.
            event.Skip();
        });
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    // A key press as the search box's text field receives it; true when something handled it.
    bool PressKey(int code, bool shift, bool control = false)
    {
        wxWindow* target = FindChildTextCtrl(search);
        // Without a direct text child the search control itself takes the key.
        if (!target)
            target = search;
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetShiftDown(shift);
        key.SetControlDown(control);
        key.SetId(target->GetId());
        key.SetEventObject(target);
        // This runs the event handlers without a real key press, so the result tells whether some
        // handler took the key without skipping it.
        return target->GetEventHandler()->ProcessEvent(key);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxTextCtrl* before = nullptr;
    wxFixedSearchCtrl* search = nullptr;
    wxTextCtrl* after = nullptr;
    std::vector<SearchTestNavigation> navigations;
};

} // namespace

TEST_F(FixedSearchTest, TabMovesTheFocusOnAndTypesNothing)
{
    search->ChangeValue("abc");
    EXPECT_TRUE(PressKey(WXK_TAB, false));
    // Shift and Ctrl are both down here, which must still count as a Tab and move backwards.
    EXPECT_TRUE(PressKey(WXK_TAB, true, true));
    ASSERT_EQ(navigations.size(), 2u);
    EXPECT_TRUE(navigations[0].forward);
    EXPECT_TRUE(navigations[0].fromTab);
    // The search control is named as the current focus and not its inner text field, so that
    // navigation starts from a sibling of the two other fields.
    EXPECT_EQ(navigations[0].focus, search);
    EXPECT_FALSE(navigations[1].forward) << "Shift chooses the direction whatever Ctrl says";
    EXPECT_EQ(search->GetValue(), "abc");

    EXPECT_FALSE(PressKey('a', false)) << "other keys go on as before";
    EXPECT_FALSE(PressKey(WXK_RETURN, false));
    EXPECT_EQ(navigations.size(), 2u);
}

TEST_F(FixedSearchTest, FixedHeightReplacesTheBestHeight)
{
    // Kept from before the override, both to show that the width is untouched and to compare with
    // once -1 has switched the fixed height off.
    const wxSize ordinary = search->GetBestSize();
    search->SetFixedHeight(30);
    EXPECT_EQ(search->GetFixedHeight(), 30);
    EXPECT_EQ(search->GetBestSize(), wxSize(ordinary.x, 30));
    search->SetFixedHeight(-1);
    EXPECT_EQ(search->GetBestSize(), ordinary);
}

TEST_F(FixedSearchTest, ChildTextLookUpIsDirectOnly)
{
    // Both fields and the search box are children of the panel; the one created first is found.
    EXPECT_EQ(FindChildTextCtrl(panel), before);
    EXPECT_EQ(FindToolBarControlOfClass(panel), before);
    auto* holder = new wxPanel(frame);
    auto* inner = new wxPanel(holder);
    // This text control is a grandchild of the holder, so a search of direct children must miss
    // it.
    new wxTextCtrl(inner, wxID_ANY);
    EXPECT_EQ(FindChildTextCtrl(holder), nullptr);
    EXPECT_EQ(FindChildTextCtrl(nullptr), nullptr);
}

TEST_F(FixedSearchTest, SmallToolbarAndBorderlessButton)
{
    auto* toolBar = new wxBestToolBar(panel, wxID_ANY);
    EXPECT_EQ(toolBar->GetName(), "toolbar");
    EXPECT_TRUE(toolBar->IsKindOf(wxCLASSINFO(wxBestToolBar)));

    wxImage image(16, 16);
    auto* button = new wxBitmapButtonMinimal(panel, wxID_ANY, wxBitmap(image));
    EXPECT_EQ(button->GetName(), "button");
    // The mask cuts the border bits out of the style, so other style flags do not disturb the
    // comparison.
    EXPECT_EQ(button->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_NONE));
    // Creation by name needs the class to be registered with a default constructor. The object has
    // no native window yet, so a plain delete is enough.
    wxObject* made = wxCreateDynamicObject("wxBitmapButtonMinimal");
    ASSERT_NE(made, nullptr);
    delete made;
}
