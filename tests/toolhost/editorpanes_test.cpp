/*
 * Checks which appearance dialog an editor pane asks for when its menu command arrives. The
 * fixture replaces the program's dialog runner with a function that records its arguments, so no
 * dialog opens. A test sends the command to a pane's event handler, which handles it before
 * SendMenu returns, and then looks at the recorded calls.
 */
#include "toolhost/editorpanes.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <vector>

namespace
{
struct AppearanceCall
{
    bool editorPanes;
    wxWindow* parent;
};
// Shared by the runner and the tests, as a plain function has no object to keep its calls in;
// SetUp empties it so that one test's calls don't reach the next.
std::vector<AppearanceCall> EditorPanesTestAppearanceCalls;

void RecordAppearanceDialog(bool editorPanes, wxWindow* parent)
{
    EditorPanesTestAppearanceCalls.push_back({editorPanes, parent});
}

// Installs the recording runner for one test and removes it again.
class EditorPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EditorPanesTestAppearanceCalls.clear();
        previous = qmSetWindowAppearanceDialogRunner(RecordAppearanceDialog);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("panes"));
    }
    void TearDown() override
    {
        // Put back even after a test has installed a null runner, so later tests find the runner
        // that was there before.
        qmSetWindowAppearanceDialogRunner(previous);
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    static void SendMenu(wxWindow* window, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    qmWindowAppearanceDialogRunner previous = nullptr;
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(EditorPanes, OnlyThePaneNamedReportOpensTheReportAppearance)
{
    struct Case
    {
        const char* name;
        bool editorPanes;
    };
    // The name is compared with its case: Report gives false, while report and an empty name give
    // true like other panes.
    for (const Case& c : {Case{"Report", false}, Case{"report", true}, Case{"Summary", true}, Case{"", true}})
    {
        // Emptied for each case, so a size of exactly 1 shows that this pane ran the dialog once.
        EditorPanesTestAppearanceCalls.clear();
        auto* pane = new qmEditorContainerWindow(wxString::FromUTF8(c.name), frame);
        SendMenu(pane, ID_QM_WINDOW_APPEARANCE);
        ASSERT_EQ(EditorPanesTestAppearanceCalls.size(), 1u) << c.name;
        EXPECT_EQ(EditorPanesTestAppearanceCalls[0].editorPanes, c.editorPanes) << c.name;
        EXPECT_EQ(EditorPanesTestAppearanceCalls[0].parent, frame) << "the pane's top-level window";
        pane->Destroy();
    }
}

TEST_F(EditorPanes, AppearanceMenuAndWithoutRunner)
{
    auto* pane = new qmEditorContainerWindow(wxS("Players"), frame, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                             wxTAB_TRAVERSAL, wxEDITOR_CONTAINER_SEPARATOR);
    EXPECT_EQ(pane->GetSettingsName(), wxS("Players"));
    EXPECT_EQ(pane->GetContainerFlags(), int(wxEDITOR_CONTAINER_SEPARATOR));
    ASSERT_NE(pane->GetAppearanceMenu(), nullptr);
    ASSERT_EQ(pane->GetAppearanceMenu()->GetMenuItemCount(), 1u);
    wxMenuItem* item = pane->GetAppearanceMenu()->FindItemByPosition(0);
    EXPECT_EQ(item->GetId(), ID_QM_WINDOW_APPEARANCE);
    EXPECT_EQ(item->GetItemLabel(), wxS("Window &Appearance..."));

    qmSetWindowAppearanceDialogRunner(nullptr);
    // With no runner the call reports false, and the menu command must pass without a crash or a
    // recorded call.
    EXPECT_FALSE(qmShowWindowAppearanceDialog(true, pane));
    SendMenu(pane, ID_QM_WINDOW_APPEARANCE);
    EXPECT_TRUE(EditorPanesTestAppearanceCalls.empty());
}
