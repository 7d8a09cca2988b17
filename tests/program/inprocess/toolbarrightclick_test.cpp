// A writer right-clicks a customisable toolbar (the main toolbar, the outline's, the pinboard's) on a tool,
// on a disabled tool and on the empty end of the bar, holding the button as a hand does: each time the menu
// with "Customise..." shows and stays once the button is up, and choosing it (real keys in the open menu)
// opens the customisation dialog with that toolbar chosen.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"

#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisationdialog.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/plotweavewindow.h"
#include "pinboard/tool/pinboardwindow.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <functional>
#include <vector>

namespace
{
// Where on the bar the writer clicks.
enum class ToolBarRightClickPlace
{
    Tool,
    DisabledTool,
    EmptyEnd
};

const char* ToolBarRightClickPlaceName(ToolBarRightClickPlace place)
{
    return place == ToolBarRightClickPlace::Tool ? "a tool" : place == ToolBarRightClickPlace::DisabledTool ? "a disabled tool" : "the empty end";
}

// The point of the bar (client coordinates) for the place, or wxDefaultPosition when the bar shows none.
wxPoint ToolBarRightClickPoint(wxToolBar* bar, ToolBarRightClickPlace place)
{
    int right = 0;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = bar->GetToolByPos(int(i));
        const wxRect rect = qmToolBarToolRect(bar, tool->GetId());
        if (rect.width < 2 || rect.height < 2)
            continue;
        right = std::max(right, rect.GetRight());
        const bool wanted = place == ToolBarRightClickPlace::Tool ? tool->IsButton() && tool->IsEnabled()
                                                                  : tool->IsButton() && !tool->IsEnabled();
        if (place != ToolBarRightClickPlace::EmptyEnd && wanted)
            return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }
    if (place == ToolBarRightClickPlace::EmptyEnd && bar->GetClientSize().x - right > 12)
        return wxPoint((right + bar->GetClientSize().x) / 2, bar->GetClientSize().y / 2);
    return wxDefaultPosition;
}

struct ToolBarRightClickSeen
{
    wxArrayString menuItems;   // the labels of the menu shown
    wxString dialogToolBar;    // the toolbar chosen in the customisation dialog it led to
    int dialogs = 0;
};

// A real right click at the point, the button held as a hand holds it; in the menu that stays once it is up,
// Down and Return choose its first item, and the customisation dialog that follows is looked at and closed.
ToolBarRightClickSeen ToolBarRightClick(wxToolBar* bar, const wxPoint& at)
{
    ToolBarRightClickSeen seen;
    qmDialogAnswerer answers;
    answers.Answer([&seen](wxDialog* shown) {
        if (auto* dialog = wxDynamicCast(shown, wxToolBarCustomisationDialog))
        {
            ++seen.dialogs;
            if (auto* list = wxDynamicCast(dialog->FindWindow(wxToolBarCustomisationDialog::ID_TOOLBAR_CHOICE), wxChoice))
                seen.dialogToolBar = list->GetStringSelection();
        }
        return wxID_CANCEL;
    });
    seen.menuItems = qmRightClickMenu(bar, at, {WXK_DOWN, WXK_RETURN});
    qmSettleWindows();
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    return seen;
}
} // namespace

TEST_F(WriterFirstHour, RightClickOnEveryCustomisableToolBarOffersCustomise)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmPinboardWindow* pinboard = qmProgramPinboardWindow();
    ASSERT_TRUE(pinboard);
    qmTempDir dir;
    ASSERT_TRUE(qmProgramNewPinboard(pinboard, dir.File(wxT("board.qmp"))));

    const struct
    {
        const char* name;
        std::function<wxToolBar*()> bar;
    } rows[] = {
        {"Main Toolbar", [] { return static_cast<wxToolBar*>(qmProgramMainFrame().m_mainToolBar); }},
        {"Plotweave",
         [] {
             auto* window = wxDynamicCast(qmProgramMainFrame().GetPlotweaveWindow(), qmPlotweaveWindow);
             return window ? static_cast<wxToolBar*>(window->GetWindows().GetToolBar()) : nullptr;
         }},
        {"Pinboard", [pinboard] { return pinboard->GetPinboardToolBar(); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        wxToolBar* bar = row.bar();
        ASSERT_TRUE(bar);
        qmProgramBringToFront(bar);
        qmSettleWindows();
        ASSERT_TRUE(bar->IsShownOnScreen());
        for (ToolBarRightClickPlace place :
             {ToolBarRightClickPlace::Tool, ToolBarRightClickPlace::DisabledTool, ToolBarRightClickPlace::EmptyEnd})
        {
            SCOPED_TRACE(ToolBarRightClickPlaceName(place));
            wxPoint at = ToolBarRightClickPoint(bar, place);
            int disabled = wxID_NONE;
            if (at == wxDefaultPosition && place == ToolBarRightClickPlace::DisabledTool)
            {
                // No tool of the bar is disabled just now: one is, as the program disables tools.
                for (size_t i = 0; i < bar->GetToolsCount() && disabled == wxID_NONE; ++i)
                    if (bar->GetToolByPos(int(i))->IsButton())
                        disabled = bar->GetToolByPos(int(i))->GetId();
                ASSERT_NE(wxID_NONE, disabled);
                bar->EnableTool(disabled, false);
                at = ToolBarRightClickPoint(bar, place);
            }
            ASSERT_NE(wxDefaultPosition, at) << "the bar shows the place";
            const ToolBarRightClickSeen seen = ToolBarRightClick(bar, at);
            if (disabled != wxID_NONE)
                bar->EnableTool(disabled, true);
            EXPECT_NE(wxNOT_FOUND, seen.menuItems.Index(wxT("Customise..."))) << "the menu stayed after the release";
            EXPECT_EQ(1, seen.dialogs) << "Customise... led to the dialog";
            EXPECT_EQ(wxString(row.name), seen.dialogToolBar);
        }
    }
    // The outliner in front again, where the next scenario begins.
    qmProgramBringToFront(qmProgramMainFrame().GetPlotweaveWindow());
    qmSettleWindows();
}
