/*
 * Checks the customising support of two toolbar classes: a context menu shared by all bars of a
 * class, the command that choosing its entry sends to the parent, the estimate of a bar's full
 * size, and the stretching to the parent's width. User actions are imitated by handing events
 * straight to a bar's event handler, which deals with them before the call returns. The menu is
 * static and so outlives a single bar and a single test; tests that depend on its absence or on a
 * new one delete it first.
 */
#include "controls/customisabletoolbar.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

wxBitmap CustomBarTestPicture()
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 10, 120, 10);
    return wxBitmap(image);
}

// Destroying the frame takes the panel and the toolbars on it along, so the tests create bars with
// new and do not free them.
class CustomBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "toolbars", wxDefaultPosition, wxSize(400, 200));
        panel = new wxPanel(frame);
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

} // namespace

TEST_F(CustomBarTest, CommandIdAndSharedMenu)
{
    auto* first = new wxCustomisableToolBar(panel, wxID_ANY);
    auto* second = new wxCustomisableToolBar(panel, wxID_ANY);
    EXPECT_EQ(wxCustomisableToolBar::GetCustomiseCommandId(), 30501);
    EXPECT_EQ(first->GetName(), "toolbar");
    EXPECT_TRUE(first->GetCustomisationName().empty());
    EXPECT_FALSE(first->GetStretchToParentWidth());

    // An earlier test may have left a menu behind. Deleting it makes GetContextMenu() build a new
    // one, whose content is then checked.
    wxCustomisableToolBar::DeleteContextMenu();
    wxMenu* menu = wxCustomisableToolBar::GetContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    const wxMenuItem* item = menu->FindItemByPosition(0);
    EXPECT_EQ(item->GetId(), 30501);
    EXPECT_EQ(item->GetItemLabel(), "Customise...");
    EXPECT_TRUE(item->GetHelp().empty());
    EXPECT_EQ(wxCustomisableToolBar::GetContextMenu(), menu) << "one menu for every toolbar";

    // Closing one toolbar leaves the menu to the other.
    first->Destroy();
    EXPECT_TRUE(wxCustomisableToolBar::HasContextMenu());
    EXPECT_EQ(second->GetCustomisationName(), "");

    wxCustomisableToolBarModule module;
    // Creates the second class's menu as well, so that the check after OnExit() proves the module
    // frees both and not just the first.
    wxCustomisableAuiToolBar::GetContextMenu();
    module.OnExit();
    EXPECT_FALSE(wxCustomisableToolBar::HasContextMenu());
    EXPECT_FALSE(wxCustomisableAuiToolBar::HasContextMenu());
}

TEST_F(CustomBarTest, RightClickWithoutANameShowsNoMenu)
{
    auto* toolBar = new wxCustomisableToolBar(panel, wxID_ANY);
    // With no menu at the start, one that exists at the end must have been made by the two events
    // below. The bar has no customisation name, so neither the right press nor the menu request
    // may create one.
    wxCustomisableToolBar::DeleteContextMenu();
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetEventObject(toolBar);
    toolBar->GetEventHandler()->ProcessEvent(press);
    wxContextMenuEvent request(wxEVT_CONTEXT_MENU, toolBar->GetId(), wxPoint(5, 5));
    request.SetEventObject(toolBar);
    toolBar->GetEventHandler()->ProcessEvent(request);
    EXPECT_FALSE(wxCustomisableToolBar::HasContextMenu());
}

TEST_F(CustomBarTest, ChoosingCustomiseSendsCommand815ToTheParent)
{
    auto* toolBar = new wxCustomisableToolBar(panel, wxID_ANY);
    toolBar->SetCustomisationName("Main Toolbar");
    int received = 0;
    wxString name;
    wxObject* origin = nullptr;
    // Bound for the customise command's id alone, so the menu entry's own event, which has a
    // different id, is not counted. The bar must translate it into a new command that carries its
    // customisation name as the string and itself as the event object.
    panel->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event) {
            ++received;
            name = event.GetString();
            origin = event.GetEventObject();
        },
        wxID_CUSTOMISE_TOOLBARS);

    wxCommandEvent chosen(wxEVT_MENU, wxCustomisableToolBar::GetCustomiseCommandId());
    chosen.SetEventObject(toolBar);
    toolBar->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(name, "Main Toolbar");
    EXPECT_EQ(origin, toolBar);

    auto* aui = new wxCustomisableAuiToolBar(panel, wxID_ANY);
    aui->SetCustomisationName("Side");
    EXPECT_EQ(aui->GetName(), "control");
    wxCommandEvent auiChosen(wxEVT_MENU, wxCustomisableAuiToolBar::GetCustomiseCommandId());
    // This event has no event object set, yet the right name arrives: it comes from the bar that
    // handles the event. The count goes on from the first bar, hence 2.
    aui->GetEventHandler()->ProcessEvent(auiChosen);
    EXPECT_EQ(received, 2);
    EXPECT_EQ(name, "Side");
    EXPECT_EQ(wxCustomisableAuiToolBar::GetCustomiseCommandId(), 30501);
}

TEST_F(CustomBarTest, EstimateFullSizeAddsUpTheTools)
{
    auto* toolBar = new wxCustomisableToolBar(panel, wxID_ANY);
    toolBar->SetToolBitmapSize(wxSize(16, 16));
    toolBar->AddTool(1, "One", CustomBarTestPicture());
    toolBar->AddTool(2, "Two", CustomBarTestPicture());
    toolBar->AddSeparator();
    auto* field = new wxTextCtrl(toolBar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    toolBar->AddControl(field);
    toolBar->Realize();
    // The estimate below relies on this width, so the test stops here if the toolbar has resized
    // the field.
    ASSERT_EQ(field->GetSize().x, 100);
    const wxSize estimate = toolBar->EstimateFullSize();
    // In order: 4 for the bar itself, 23 for each tool with its 16-pixel picture, 8 for the
    // separator, and the 100-pixel field plus 2. The total is 160.
    EXPECT_EQ(estimate.x, 4 + 23 + 23 + 8 + 102);
    EXPECT_EQ(estimate.y, toolBar->GetSize().y);
}

TEST_F(CustomBarTest, StretchFlagFollowsTheParentWidth)
{
    panel->SetSize(0, 0, 300, 100);
    auto* toolBar = new wxCustomisableToolBar(panel, wxID_ANY);
    toolBar->SetSize(0, 0, 50, 30);
    EXPECT_EQ(toolBar->GetSize().x, 50);

    // Setting the flag does not resize the bar by itself; it takes effect in a later SetSize()
    // with a real width. A width of -1 keeps the present 50, while a request for 120 is replaced
    // by the parent's 300.
    toolBar->SetStretchToParentWidth(true);
    toolBar->SetSize(0, 0, -1, 30, wxSIZE_USE_EXISTING);
    EXPECT_EQ(toolBar->GetSize().x, 50) << "-1 passes through unchanged";
    toolBar->SetSize(0, 0, 120, 30);
    EXPECT_EQ(toolBar->GetSize().x, panel->GetClientSize().x);
    EXPECT_EQ(toolBar->GetSize().x, 300);
}
