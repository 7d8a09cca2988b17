/*
 * Exercises the rich-text editing pane and the helpers around it: picture drops, text size
 * commands, the formatting toolbar and the editor settings. The fixture puts a recording pane and
 * a real control in a frame and installs its own settings host, which the toolbar tests reach
 * through its manager. Commands and update events go straight to the window's event handler, so
 * results can be read as soon as the call returns. The tests at the end need no fixture and build
 * what they use themselves.
 */
#include "toolhost/editorpanes.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/toolbarcustomisation.h"
#include "richtext/editor/richtextctrlex.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toolbar.h>

#include <vector>

namespace
{
// Records the pictures a pane is asked to insert.
class RecordingPane : public qmRichTextEditorContainerWindow
{
public:
    using qmRichTextEditorContainerWindow::qmRichTextEditorContainerWindow;
    // Keeps the path and reports success without opening the file, so the drop tests can use paths
    // that do not exist.
    bool InsertPictureFile(const wxString& path) override
    {
        inserted.push_back(path);
        return true;
    }
    // Stores the step in place of changing any text, which lets a test compare the whole sequence
    // of commands.
    void ChangeTextSize(int step) override { steps.push_back(step); }
    std::vector<wxString> inserted;
    std::vector<int> steps;
};

// A settings host with a toolbar customisation manager of its own.
class PaneTestHost : public qmSettingsHost
{
public:
    // Hands out the member itself, so a description a test adds to the manager is the one the pane
    // finds by name.
    wxToolBarCustomisationManager* GetToolBarCustomisationManager() override { return &manager; }
    wxToolBarCustomisationManager manager;
};

// Owns the host by value and the windows through the frame. The host must outlive the windows,
// which is why the order in TearDown matters.
class RichTextPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The earlier host is kept because the new one is a member of this fixture and would be
        // left dangling in the global setting once the test ends.
        previousHost = qmSetSettingsHost(&host);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("rich-text panes"));
        pane = new RecordingPane(wxS("Notes Text Editor"), nullptr, frame, wxID_ANY, wxDefaultPosition,
                                 wxSize(300, 200));
        ctrl = new wxRichTextCtrlEx(pane, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 200));
        // The control is a child of the pane, but the pane only works with it after this call. The
        // test with the bare pane shows what happens without it.
        pane->SetRichTextCtrl(ctrl);
        frame->Show();
    }
    void TearDown() override
    {
        // Destroying a top-level window only schedules its deletion. Processing the pending events
        // carries it out, so the pane and control are gone before the host is put back.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        qmSetSettingsHost(previousHost);
    }
    // Asks a window whether a command is enabled by sending it the update event directly, without
    // waiting for idle time.
    bool IsEnabled(wxWindow* window, int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    }
    void SendMenu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // The event names the pane as its source and is handled before this function returns, so
        // the recorded steps keep the order of the calls.
        event.SetEventObject(pane);
        pane->GetEventHandler()->ProcessEvent(event);
    }

    PaneTestHost host;
    qmSettingsHost* previousHost = nullptr;
    wxFrame* frame = nullptr;
    RecordingPane* pane = nullptr;
    wxRichTextCtrlEx* ctrl = nullptr;
};
} // namespace

TEST_F(RichTextPanes, DropTargetTakesPicturesInOrder)
{
    pane->SetUpDropTarget();
    auto* target = dynamic_cast<qmRichTextDropTarget*>(ctrl->GetDropTarget());
    ASSERT_NE(target, nullptr);
    // A second call must not replace the target. The pointer obtained above stays valid for the
    // drops that follow.
    pane->SetUpDropTarget();
    EXPECT_EQ(ctrl->GetDropTarget(), target) << "an existing target stays";

    struct Case
    {
        const char* label;
        std::vector<const char*> files;
        bool accepted;
        std::vector<const char*> inserted;
    };
    // Whether a drop is accepted depends on the list not being empty, not on its holding a
    // picture: two text files give true with nothing inserted. The mixed row also shows that the
    // extension is matched without regard to case, as one.PNG is taken, and that notes.txt is
    // skipped without ending the drop.
    const Case cases[] = {
        {"empty list", {}, false, {}},
        {"text files only", {"/tmp/a.txt", "/tmp/b.odt"}, true, {}},
        {"mixed, in order", {"/tmp/one.PNG", "/tmp/notes.txt", "/tmp/two.jpeg", "/tmp/three.tiff"}, true,
         {"/tmp/one.PNG", "/tmp/two.jpeg", "/tmp/three.tiff"}},
    };
    for (const Case& c : cases)
    {
        // The pane is shared by all rows, so paths from the row before must go first.
        pane->inserted.clear();
        wxArrayString files;
        for (const char* file : c.files)
            files.Add(file);
        EXPECT_EQ(target->OnDropFiles(0, 0, files), c.accepted) << c.label;
        // Stops the test on a different count, since the loop below indexes the recorded paths by
        // the expected count.
        ASSERT_EQ(pane->inserted.size(), c.inserted.size()) << c.label;
        for (size_t i = 0; i < c.inserted.size(); ++i)
            EXPECT_EQ(pane->inserted[i], wxString(c.inserted[i])) << c.label;
    }
}

TEST_F(RichTextPanes, NoControlMeansNoDropTargetAndDisabledSizeItems)
{
    // This pane never gets a control, so setting up the drop target must cope with having none.
    // The frame is its parent and deletes it.
    auto* bare = new RecordingPane(wxS("Bare"), nullptr, frame);
    bare->SetUpDropTarget();
    for (int id : {ID_QM_TEXT_SIZE_TOOL, ID_QM_TEXT_SIZE_LARGER, ID_QM_TEXT_SIZE_SMALLER, ID_QM_TEXT_SIZE_MORE})
    {
        EXPECT_FALSE(IsEnabled(bare, id)) << id;
        EXPECT_TRUE(IsEnabled(pane, id)) << id;
    }
    // Having a control is not enough: the size items also go off while that control is disabled.
    ctrl->Disable();
    EXPECT_FALSE(IsEnabled(pane, ID_QM_TEXT_SIZE_LARGER)) << "a disabled control";
    ctrl->Enable();
}

TEST_F(RichTextPanes, TextSizeCommandsAndMenus)
{
    SendMenu(ID_QM_TEXT_SIZE_LARGER);
    SendMenu(ID_QM_TEXT_SIZE_SMALLER);
    SendMenu(ID_QM_TEXT_SIZE_MORE);
    // Larger is a step of 1 and smaller a step of -1. The third command passes 0, so a handler
    // must read 0 as its own case and not as a change of size.
    EXPECT_EQ(pane->steps, (std::vector<int>{1, -1, 0}));

    wxMenu* sizes = pane->GetTextSizeMenu();
    // The count includes the separator: two size commands, the line, then the last item.
    ASSERT_EQ(sizes->GetMenuItemCount(), 4u);
    EXPECT_EQ(sizes->FindItemByPosition(0)->GetItemLabel(), wxS("&Larger"));
    EXPECT_EQ(sizes->FindItemByPosition(1)->GetId(), ID_QM_TEXT_SIZE_SMALLER);
    EXPECT_TRUE(sizes->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(sizes->FindItemByPosition(3)->GetItemLabel(), wxS("&More..."));
    EXPECT_EQ(pane->GetAppearanceMenu()->FindItemByPosition(0)->GetId(), ID_QM_WINDOW_APPEARANCE);
    EXPECT_NE(pane->GetContainerFlags() & wxEDITOR_CONTAINER_SEPARATOR, 0) << "Create adds flag 4";
}

TEST_F(RichTextPanes, ToolbarDescriptionIsLookedUpByTheSettingsName)
{
    // The manager is still empty here, so both calls below must do nothing and leave the pane
    // without a toolbar.
    EXPECT_EQ(pane->UpdateToolBarVisibility(), nullptr) << "no description for the name";
    pane->ApplyToolBarCustomisation(0);
    EXPECT_EQ(pane->GetToolBar(), nullptr) << "toolbar unchanged";

    auto* info = new wxToolBarCustomisationInfo(wxS("Notes Text Editor"));
    AppendRichTextFormattingTools(*info);
    host.manager.AddInfo(info);
    pane->ApplyToolBarCustomisation(wxTB_HORIZONTAL | wxTB_FLAT);
    ASSERT_NE(pane->GetToolBar(), nullptr);
    // Hiding is set on the description, not on the toolbar. The update then carries it over to the
    // window and returns the same description it looked up.
    info->SetShown(false);
    EXPECT_EQ(pane->UpdateToolBarVisibility(), info);
    EXPECT_FALSE(pane->GetToolBar()->IsShown());
}

TEST(RichTextFormattingTools, TheStandardItemsInOrder)
{
    wxToolBarCustomisationInfo info(wxS("Tools"));
    EXPECT_TRUE(AppendRichTextFormattingTools(info));
    struct Expected
    {
        int type;
        int id;
        const char* name;
        int kind;
    };
    const int tool = wxTOOLBAR_CUSTOMISATION_TOOL;
    const int sep = wxTOOLBAR_CUSTOMISATION_SEPARATOR;
    const int control = wxTOOLBAR_CUSTOMISATION_CONTROL;
    // The order is part of the check, as item i is compared with row i. The rows hold 19 tools, 7
    // separators and 3 controls, 29 in all.
    const Expected expected[] = {
        {tool, 5031, "Cut", wxITEM_NORMAL},
        {tool, 5032, "Copy", wxITEM_NORMAL},
        {tool, 5033, "Paste", wxITEM_NORMAL},
        {sep, -2, "", 0},
        {tool, 5007, "Undo", wxITEM_NORMAL},
        {tool, 5008, "Redo", wxITEM_NORMAL},
        {sep, -2, "", 0},
        {tool, 7012, "Bold", wxITEM_CHECK},
        {tool, 7013, "Italic", wxITEM_CHECK},
        {tool, 7014, "Underline", wxITEM_CHECK},
        {tool, 7008, "Font", wxITEM_NORMAL},
        {sep, -2, "", 0},
        {tool, 7001, "Left justify text", wxITEM_CHECK},
        {tool, 7002, "Centre", wxITEM_CHECK},
        {tool, 7003, "Right justify text", wxITEM_CHECK},
        {sep, -2, "", 0},
        {tool, 7038, "Single line spacing", wxITEM_CHECK},
        {tool, 7039, "One and a half line spacing", wxITEM_CHECK},
        {tool, 7040, "Double line spacing", wxITEM_CHECK},
        {sep, -2, "", 0},
        {tool, 7037, "Indent less", wxITEM_NORMAL},
        {tool, 7036, "Indent more", wxITEM_NORMAL},
        {sep, -2, "", 0},
        {tool, 7016, "Bulleted list", wxITEM_CHECK},
        {tool, 7015, "Numbered list", wxITEM_CHECK},
        {sep, -2, "", 0},
        {control, 7009, "Style", 0},
        {control, 7006, "Text size", 0},
        {control, 7005, "Font", 0},
    };
    ASSERT_EQ(info.GetItemCount(), int(WXSIZEOF(expected)));
    for (int i = 0; i < info.GetItemCount(); ++i)
    {
        wxToolBarCustomisationInfoItem* item = info.GetItem(i);
        EXPECT_EQ(item->GetType(), expected[i].type) << i;
        // A separator is checked by its type alone. Controls are also compared by id and name, and
        // only tools by kind.
        if (expected[i].type == sep)
            continue;
        EXPECT_EQ(item->GetId(), expected[i].id) << i;
        EXPECT_EQ(item->GetName(), wxString(expected[i].name)) << i;
        if (expected[i].type == tool)
        {
            EXPECT_EQ(item->GetKind(), expected[i].kind) << i;
        }
    }
}

TEST(RichTextFormattingTools, ArtworkComesFromTheInstalledFinder)
{
    // Static storage lets the lambda write to the list without a capture. The list is cleared
    // first because it would otherwise keep its entries if the test ran again in the same process.
    static std::vector<wxString> asked;
    asked.clear();
    qmArtworkBitmapFinder previous = qmSetArtworkBitmapFinder([](const wxString& id) {
        asked.push_back(id);
        return wxBitmap(wxImage(16, 16));
    });
    wxToolBarCustomisationInfo info(wxS("Tools"));
    AppendRichTextFormattingTools(info);
    // The earlier finder goes back before the checks, so a failed assertion cannot leave this one
    // installed.
    qmSetArtworkBitmapFinder(previous);
    // One request for each of the 19 tools and none for separators or controls. Italic is the
    // seventh tool, hence index 6.
    ASSERT_EQ(asked.size(), 19u);
    EXPECT_EQ(asked[0], wxS("qmART_CUT_SMALL"));
    EXPECT_EQ(asked[6], wxS("qmART_RICHTEXT_ITALIC"));
    EXPECT_EQ(asked[18], wxS("qmART_RICHTEXT_NUMBERED_LIST"));
    EXPECT_TRUE(info.GetItem(0)->HasBitmap());
}

TEST(RichTextEditorSettings, ColoursMarginAndCaret)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("settings"));
    // The control starts without the centred caret style, so finding that flag later proves that
    // the settings added it.
    auto* ctrl = new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxRE_MULTILINE | wxVSCROLL);
    qmSettings settings;
    settings.m_customEditorForegroundColour = *wxRED;
    settings.m_customEditorBackgroundColour = *wxBLUE;
    // The custom colours are set but switched off, so the system colours must win over red and
    // blue.
    settings.m_useCustomEditorForegroundColour = false;
    settings.m_useCustomEditorBackgroundColour = false;
    settings.m_editorMargin = 9;
    settings.m_editorCentreCaret = true;
    ApplyRichTextEditorSettings(ctrl, settings);
    EXPECT_EQ(ctrl->GetBasicStyle().GetTextColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(ctrl->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(ctrl->GetBuffer().GetAttributes().GetTextBoxAttr().GetMargins().GetLeft().GetValue(), 9);
    EXPECT_TRUE(ctrl->HasFlag(wxRE_CENTRE_CARET));
    EXPECT_TRUE(ctrl->HasFlag(wxVSCROLL)) << "other bits stay";

    settings.m_useCustomEditorForegroundColour = true;
    settings.m_useCustomEditorBackgroundColour = true;
    // Applying the settings again must also take the flag away, not just add it.
    settings.m_editorCentreCaret = false;
    ApplyRichTextEditorSettings(ctrl, settings);
    EXPECT_EQ(ctrl->GetBasicStyle().GetTextColour(), *wxRED);
    EXPECT_EQ(ctrl->GetBackgroundColour(), *wxBLUE);
    EXPECT_FALSE(ctrl->HasFlag(wxRE_CENTRE_CARET));
    // With no control there is nothing to apply to, and both forms of the call must simply return.
    ApplyRichTextEditorSettings(nullptr, settings);
    ApplyRichTextEditorSettings(nullptr);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
