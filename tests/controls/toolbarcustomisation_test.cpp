/*
 * Checks toolbar descriptions: how items are added and found, how a description fills a real
 * toolbar, and how its state is saved and loaded. A fill runs in a fixed order, StartFilling with
 * the target and then NextItem until it answers false, with the add calls in between; one helper
 * runs this loop for the table of item codes. The settings tests put descriptions into a manager
 * and compare the keys it writes to a configuration in a temporary directory, or write single keys
 * and see what a load changes.
 */
#include "controls/toolbarcustomisation.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <memory>
#include <set>
#include <vector>

namespace {

wxMultiSizeBitmap ToolDescTestPictures(int width)
{
    wxImage image(width, width);
    image.SetRGB(wxRect(0, 0, width, width), 30, 90, 200);
    return wxMultiSizeBitmap(wxBitmap(image));
}

// Every key of the configuration below the path, as full paths without the leading slash.
void ToolDescTestCollectKeys(wxConfigBase& config, const wxString& path, std::set<wxString>& keys)
{
    const wxString old = config.GetPath();
    config.SetPath(path);
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
        keys.insert((config.GetPath() + "/" + name).Mid(1));
    // The groups are gathered before the descent, because the recursive calls move the path that
    // the enumeration works on.
    wxArrayString groups;
    for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
        groups.Add(name);
    for (const wxString& group : groups)
        ToolDescTestCollectKeys(config, group, keys);
    // Group names are relative to the current path, so a call that did not put the path back would
    // make its caller look for the next group inside the one just visited.
    config.SetPath(old);
}

class ToolDescTestConfig
{
public:
    ToolDescTestConfig()
        : m_config(wxEmptyString, wxEmptyString, m_dir.File("settings.cnf"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE)
    {
    }
    wxFileConfig& Get() { return m_config; }
    std::set<wxString> Keys()
    {
        std::set<wxString> keys;
        ToolDescTestCollectKeys(m_config, "/", keys);
        return keys;
    }

private:
    // Must stay before m_config: the constructor takes the file name from it, and members are
    // destroyed in reverse order, so the configuration writes its file while the directory still
    // exists.
    qmTempDir m_dir;
    wxFileConfig m_config;
};

// What a fill left on a toolbar: tool ids, "|" for a separator.
std::vector<wxString> ToolDescTestToolBarContents(wxToolBar* toolBar)
{
    std::vector<wxString> contents;
    for (size_t i = 0; i < toolBar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(int(i));
        contents.push_back(tool->IsSeparator() ? wxString("|") : wxString::Format("%d", tool->GetId()));
    }
    return contents;
}

// Runs the fill protocol as an owner window does; counts the add calls that answered false.
int ToolDescTestFill(wxToolBarCustomisationInfo& info, wxToolBar* toolBar)
{
    int failures = 0;
    info.StartFilling(toolBar);
    while (info.NextItem())
    {
        // A tool that was added fails the first test and falls through to the control test, which
        // it fails too. Separators have no branch, because the description puts them on the
        // toolbar itself. The control is created as a child of the toolbar and takes its id from
        // the item.
        if (info.IsCurrentTool() && !info.AddCurrentToolToToolBar())
            ++failures;
        else if (info.IsCurrentControl())
            info.AddControlToToolBar(new wxTextCtrl(toolBar, info.GetCurrentItem()->GetId()));
    }
    return failures;
}

class ToolDescTestFrame : public ::testing::Test
{
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "toolbars"); }
    void TearDown() override { frame->Destroy(); }
    wxToolBar* NewToolBar()
    {
        auto* toolBar = new wxToolBar(frame, wxID_ANY);
        toolBar->SetToolBitmapSize(wxSize(16, 16));
        return toolBar;
    }
    wxFrame* frame = nullptr;
};

} // namespace

TEST(ToolBarDescription, AddersGiveTypesKindsAndDefaultHelp)
{
    wxToolBarCustomisationInfo info("Main Toolbar");
    EXPECT_TRUE(info.IsShown());
    EXPECT_FALSE(info.GetLabelsAllowed());
    EXPECT_FALSE(info.GetUsingLabels());

    struct Row
    {
        wxToolBarCustomisationInfoItem* item;
        int type, kind, id;
    };
    // Values in braces are evaluated in order, so the adders run from top to bottom and the rows
    // match the item indexes 0 to 4. Types are 1 for a tool, 2 for a separator and 3 for a
    // control; a check or radio tool differs by its kind, not its type.
    const Row rows[] = {
        {info.AddToolItem(1, "Cut", "Cut", ToolDescTestPictures(16)), 1, wxITEM_NORMAL, 1},
        {info.AddCheckToolItem(2, "Bold", "B", ToolDescTestPictures(16), "Make bold"), 1, wxITEM_CHECK, 2},
        {info.AddRadioToolItem(3, "Left", "L", ToolDescTestPictures(16)), 1, wxITEM_RADIO, 3},
        {info.AddControlItem(4, "Search"), 3, wxITEM_NORMAL, 4},
        {info.AddSeparatorItem(), 2, wxITEM_NORMAL, -2},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.item->GetType(), row.type) << row.item->GetName();
        EXPECT_EQ(row.item->GetKind(), row.kind) << row.item->GetName();
        EXPECT_EQ(row.item->GetId(), row.id);
        EXPECT_TRUE(row.item->IsEnabled());
        EXPECT_FALSE(row.item->GetDisabledBitmap().IsOk());
    }
    EXPECT_EQ(rows[0].item->GetShortHelp(), "Cut") << "an empty short help becomes the (translated) name";
    EXPECT_EQ(rows[1].item->GetShortHelp(), "Make bold");
    EXPECT_TRUE(rows[0].item->HasBitmap());
    EXPECT_FALSE(rows[3].item->HasBitmap());
    EXPECT_TRUE(rows[3].item->GetLabel().empty());
    EXPECT_TRUE(rows[4].item->GetName().empty());

    EXPECT_EQ(info.GetItemCount(), 5);
    EXPECT_EQ(info.FindItemByName("Bold"), rows[1].item);
    EXPECT_EQ(info.FindItemByName("bold"), nullptr);
    EXPECT_EQ(info.FindItemById(3), rows[2].item);
    EXPECT_EQ(info.FindItemIndexById(4), 3);
    EXPECT_EQ(info.FindItemIndexById(99), -1);
    rows[2].item->SetEnabled(false);
    EXPECT_EQ(info.GetEnabledCount(), 4) << "separators count";
}

TEST(ToolBarDescription, InsertionPositionKeepsSuccessiveAddsInOrder)
{
    wxToolBarCustomisationInfo info("Order");
    for (int id : {1, 2, 3})
        info.AddToolItem(id, wxString::Format("T%d", id), wxEmptyString, ToolDescTestPictures(16));
    // The position names the item to insert after, and an add moves it on. From 1 2 3 with
    // position 0, tool 10 goes behind 1 and the position becomes 1, then 11 goes behind 10 and it
    // becomes 2, which gives 1 10 11 2 3.
    info.SetInsertionPosition(0);
    info.AddToolItem(10, "A", wxEmptyString, ToolDescTestPictures(16));
    info.AddToolItem(11, "B", wxEmptyString, ToolDescTestPictures(16));
    EXPECT_EQ(info.GetInsertionPosition(), 2);
    info.SetInsertionPosition(4); // the last item: appended after it
    info.AddSeparatorItem();
    std::vector<int> ids;
    for (int i = 0; i < info.GetItemCount(); ++i)
        ids.push_back(info.GetItem(i)->GetId());
    EXPECT_EQ(ids, (std::vector<int>{1, 10, 11, 2, 3, -2}));
}

TEST_F(ToolDescTestFrame, CopyTakesItemsAndFlagsButNotTheFillState)
{
    wxToolBarCustomisationInfo source("Source");
    source.AddToolItem(1, "One", "1", ToolDescTestPictures(16))->SetEnabled(false);
    source.SetShown(false);
    source.SetLabelsAllowed(true);
    source.SetUsingLabels(true);

    wxToolBar* toolBar = NewToolBar();
    wxToolBarCustomisationInfo target("Target");
    target.AddSeparatorItem();
    // The target is in the middle of a fill when it is overwritten. Its separator, name and flags
    // give way to those of the source, but it keeps its toolbar, because that belongs to the
    // running fill and not to the description.
    target.StartFilling(toolBar);
    target.Copy(source);
    EXPECT_EQ(target.GetName(), "Source");
    EXPECT_FALSE(target.IsShown());
    EXPECT_TRUE(target.GetLabelsAllowed());
    EXPECT_TRUE(target.GetUsingLabels());
    ASSERT_EQ(target.GetItemCount(), 1);
    EXPECT_NE(target.GetItem(0), source.GetItem(0)) << "items are copied, not shared";
    EXPECT_FALSE(target.GetItem(0)->IsEnabled());
    EXPECT_EQ(target.GetTargetToolBar(), toolBar);

    wxToolBarCustomisationInfo constructed(source);
    EXPECT_EQ(constructed.GetTargetToolBar(), nullptr);
    EXPECT_EQ(constructed.GetItemCount(), 1);
}

TEST_F(ToolDescTestFrame, FillFollowsTheSeparatorRule)
{
    // Items are written as "S" separator, "A".."C" tools, "-" prefix hidden, "!" a tool whose
    // picture cannot be found, "K" a control.
    struct Case
    {
        const char* name;
        std::vector<const char*> items;
        std::vector<wxString> expected;
        int failures;
    };
    // In the first case the leading and trailing separators vanish, and the three between A and C,
    // with a hidden tool among them, become one. A hidden tool counts as absent, but a visible one
    // whose picture is missing still parts its neighbours: A S ! S C keeps both separators and
    // reports one failure.
    const Case cases[] = {
        {"collapse and trim", {"S", "A", "S", "S", "-B", "S", "C", "S"}, {"1", "|", "3"}, 0},
        {"all hidden", {"-A", "S", "-B"}, {}, 0},
        {"only separators", {"S", "S"}, {}, 0},
        {"missing picture still counts", {"A", "S", "!", "S", "C"}, {"1", "|", "|", "3"}, 1},
        {"control between tools", {"A", "S", "K", "C"}, {"1", "|", "7", "3"}, 0},
        {"hidden between separators", {"A", "S", "-B", "S", "C"}, {"1", "|", "3"}, 0},
    };
    for (const Case& c : cases)
    {
        wxToolBarCustomisationInfo info(c.name);
        for (wxString code : c.items)
        {
            // StartsWith stores the rest in code when the prefix is there, so "-B" turns into "B"
            // and the branches below need not know about hiding. Without the prefix code is
            // unchanged. Letters give ids by their distance from A, so C is 3.
            const bool hidden = code.StartsWith("-", &code);
            wxToolBarCustomisationInfoItem* item = nullptr;
            if (code == "S")
                item = info.AddSeparatorItem();
            else if (code == "!")
                item = info.AddToolItem(9, "Broken", wxEmptyString, wxMultiSizeBitmap());
            else if (code == "K")
                item = info.AddControlItem(7, "Field");
            else
                item = info.AddToolItem(code[0] - 'A' + 1, code, code, ToolDescTestPictures(16));
            item->SetEnabled(!hidden);
        }
        wxToolBar* toolBar = NewToolBar();
        EXPECT_EQ(ToolDescTestFill(info, toolBar), c.failures) << c.name;
        toolBar->Realize();
        EXPECT_EQ(ToolDescTestToolBarContents(toolBar), c.expected) << c.name;
        toolBar->Destroy();
    }
}

TEST_F(ToolDescTestFrame, FillRescalesToTheToolSizeAndForgetsTargetsAtTheEnd)
{
    wxToolBarCustomisationInfo info("Sizes");
    info.AddToolItem(1, "Big", "Big", ToolDescTestPictures(32));
    wxToolBar* toolBar = NewToolBar();
    auto* aui = new wxAuiToolBar(frame, wxID_ANY);
    info.StartFilling(aui);
    // The second start adds the plain toolbar and leaves the AUI one in place, so both targets are
    // set at once.
    info.StartFilling(toolBar);
    ASSERT_TRUE(info.NextItem());
    EXPECT_TRUE(info.IsCurrentTool());
    EXPECT_TRUE(info.IsCurrentEnabled());
    EXPECT_FALSE(info.IsCurrentSeparator());
    EXPECT_TRUE(info.AddCurrentToolToToolBar());
    EXPECT_EQ(toolBar->GetToolsCount(), 1u) << "with both targets the plain toolbar is used";
    EXPECT_EQ(aui->GetToolCount(), 0);
    EXPECT_EQ(toolBar->GetToolByPos(0)->GetNormalBitmap().GetWidth(), 16);

    // The call that finds no further item also clears both targets, which is what makes a late add
    // fail instead of writing to a toolbar.
    EXPECT_FALSE(info.NextItem());
    EXPECT_EQ(info.GetTargetToolBar(), nullptr);
    EXPECT_EQ(info.GetTargetAuiToolBar(), nullptr);
    EXPECT_FALSE(info.AddCurrentToolToToolBar()) << "nothing is written into a toolbar the owner may have destroyed";

    // An AUI target on its own.
    info.StartFilling(aui);
    while (info.NextItem())
        EXPECT_TRUE(info.AddCurrentToolToToolBar());
    EXPECT_EQ(aui->GetToolCount(), 1);
}

TEST(ToolBarDescription, BestToolBitmapSize)
{
    wxToolBarCustomisationInfo info("Sizes");
    EXPECT_EQ(info.GetBestToolBitmapSize(wxSize(20, 20)), wxSize(24, 24)) << "no items: the best icon size";
    wxMultiSizeBitmap pictures = ToolDescTestPictures(16);
    pictures.AddBitmap(ToolDescTestPictures(24).GetBitmapAt(0));
    info.AddToolItem(1, "Two sizes", wxEmptyString, pictures);
    EXPECT_EQ(info.GetBestToolBitmapSize(wxSize(24, 24)), wxSize(24, 24));
    EXPECT_EQ(info.GetToolBitmapSize(wxSize(16, 16)), wxSize(16, 16));
}

TEST(ToolBarDescription, SavesExactlyTheDesignedKeys)
{
    wxToolBarCustomisationManager manager;
    auto* info = new wxToolBarCustomisationInfo("Main Toolbar");
    info->AddToolItem(1, "Cut", "Cut", ToolDescTestPictures(16));
    info->AddSeparatorItem();
    manager.AddInfo(info);

    ToolDescTestConfig config;
    EXPECT_TRUE(manager.SaveAll("Toolbars", config.Get()));
    // The toolbar's own Enabled key holds whether it is shown; a tool has its name followed by
    // Enabled. The separator leaves no key. An empty path, tested below, just drops the first
    // part.
    EXPECT_EQ(config.Keys(), (std::set<wxString>{"Toolbars/Main Toolbar/Enabled", "Toolbars/Main Toolbar/UsingLabels",
                                                 "Toolbars/Main Toolbar/Cut Enabled"}));

    ToolDescTestConfig bare;
    manager.SaveSettings("", bare.Get());
    EXPECT_EQ(bare.Keys(), (std::set<wxString>{"Main Toolbar/Enabled", "Main Toolbar/UsingLabels",
                                               "Main Toolbar/Cut Enabled"}));
}

TEST(ToolBarDescription, LoadChangesOnlyWhatIsStored)
{
    wxToolBarCustomisationManager manager;
    auto* main = new wxToolBarCustomisationInfo("Main Toolbar");
    main->AddToolItem(1, "Cut", "Cut", ToolDescTestPictures(16));
    main->AddToolItem(2, "Paste", "Paste", ToolDescTestPictures(16))->SetEnabled(false);
    manager.AddInfo(main);
    auto* card = new wxToolBarCustomisationInfo("Card Content");
    card->AddToolItem(3, "Bold", "Bold", ToolDescTestPictures(16));
    manager.AddInfo(card);

    ToolDescTestConfig config;
    // Nothing is stored yet, and that counts as success: what was registered stays, including the
    // disabled Paste.
    EXPECT_TRUE(manager.LoadAll("Toolbars", config.Get()));
    EXPECT_TRUE(main->IsShown());
    EXPECT_FALSE(main->GetUsingLabels());
    EXPECT_TRUE(main->GetItem(0)->IsEnabled());
    EXPECT_FALSE(main->GetItem(1)->IsEnabled()) << "the registered value is the default";

    config.Get().Write("Toolbars/Main Toolbar/UsingLabels", true);
    config.Get().Write("Toolbars/Main Toolbar/Cut Enabled", false);
    config.Get().Write("Toolbars/Card Content/Enabled", false);
    // Neither the Main Toolbar itself nor Paste has an Enabled key, so the toolbar stays shown and
    // Paste stays disabled.
    manager.LoadSettings("Toolbars", config.Get());
    EXPECT_TRUE(main->GetUsingLabels()) << "set even though labels are not allowed";
    EXPECT_TRUE(main->IsShown());
    EXPECT_FALSE(main->GetItem(0)->IsEnabled());
    EXPECT_FALSE(main->GetItem(1)->IsEnabled());
    EXPECT_FALSE(card->IsShown());
    EXPECT_TRUE(card->GetItem(0)->IsEnabled());

    // A round trip through a second manager.
    wxToolBarCustomisationManager other;
    auto* otherMain = new wxToolBarCustomisationInfo(*main);
    // The copy already carries the loaded state, so Cut is switched on again first; the final
    // false then proves that the load took it from the configuration. The copy has the same name
    // and so reads the same keys.
    otherMain->GetItem(0)->SetEnabled(true);
    other.AddInfo(otherMain);
    other.LoadAll("Toolbars", config.Get());
    EXPECT_FALSE(otherMain->GetItem(0)->IsEnabled());

    EXPECT_EQ(manager.FindInfo("Card Content"), card);
    EXPECT_EQ(manager.FindInfoIndex("Card Content"), 1);
    EXPECT_EQ(manager.FindInfo("card content"), nullptr);
    EXPECT_EQ(manager.FindInfoIndex("Nothing"), -1);
    EXPECT_EQ(manager.GetInfo(0), main);
    manager.ClearInfos();
    EXPECT_EQ(manager.GetCount(), 0);
}
