// Workspace paths made relative, absolute and resolved, and the File > Workspaces menu.
#include "filesets/workspaces.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

TEST(WorkspacePaths, RelativeAbsoluteAndResolvedForms)
{
    struct ResolveCase
    {
        const char* path;
        const char* base;
        const char* expected;
    };
    // An empty path stays empty instead of turning into the base, a "/" at the end of the base is
    // not doubled, and an absolute path ignores the base.
    const ResolveCase resolves[] = {
        {"", "/media/e", ""},
        {"Novels/a.qms", "/media/e", "/media/e/Novels/a.qms"},
        {"Novels/a.qms", "/media/e/", "/media/e/Novels/a.qms"},
        {"Novels\\a.qms", "/media/e", "/media/e/Novels/a.qms"},
        {"Novels/a.qms", "", "Novels/a.qms"},
        {"/Novels/a.qms", "/media/e", "/Novels/a.qms"},
        {"$HOME/a.qms", "/media/e", "/media/e/$HOME/a.qms"}, // nothing expanded
    };
    for (const ResolveCase& c : resolves)
        EXPECT_EQ(c.expected, ResolveWorkspacePath(c.path, c.base)) << c.path << " on " << c.base;

    struct RelativeCase
    {
        const char* path;
        const char* base;
        bool ok;
        const char* expected;
    };
    // From "/media/e/Books" the way leads one step up and then into "Novels". "/media/E" shares
    // only "/media" with the base, hence "../E". Without a base the call fails and leaves the path
    // as it was.
    const RelativeCase relatives[] = {
        {"/media/e/Novels/a.qms", "/media/e", true, "Novels/a.qms"},
        {"/media/e/Novels/a.qms", "/media/e/", true, "Novels/a.qms"},
        {"/media/e/Novels/a.qms", "/media/e/Books", true, "../Novels/a.qms"},
        {"/media/E/Novels/a.qms", "/media/e", true, "../E/Novels/a.qms"}, // case matters
        {"/media/e/Novels/a.qms", "", false, "/media/e/Novels/a.qms"},
    };
    qmFileConfiguration workspace("w");
    for (const RelativeCase& c : relatives)
    {
        wxString path = c.path;
        EXPECT_EQ(c.ok, workspace.MakePathRelative(path, c.base)) << c.path;
        EXPECT_EQ(c.expected, path) << c.path << " to " << c.base;
    }

    wxString path = "Novels/a.qms";
    EXPECT_FALSE(workspace.MakePathAbsolute("", path));
    EXPECT_EQ("Novels/a.qms", path);
    EXPECT_TRUE(workspace.MakePathAbsolute("/media/f", path));
    EXPECT_EQ("/media/f/Novels/a.qms", path);
    // The path is absolute by now, so another base changes nothing, yet the call still reports
    // success.
    EXPECT_TRUE(workspace.MakePathAbsolute("/media/g", path));
    EXPECT_EQ("/media/f/Novels/a.qms", path);
}

TEST(WorkspacePaths, WholeWorkspacesConvertMemberByMember)
{
    qmFileConfiguration workspace("w");
    workspace.m_scrapbook = "/media/e/a.qms";
    workspace.m_story = "/media/e/Plots/a.pvk";
    // An unset member has to stay empty both ways; joined to a base it would come back as the bare
    // folder.
    workspace.m_pinboard = "";
    ASSERT_TRUE(workspace.MakeRelative("/media/e"));
    EXPECT_EQ("a.qms", workspace.m_scrapbook);
    EXPECT_EQ("Plots/a.pvk", workspace.m_story);
    EXPECT_EQ("", workspace.m_pinboard);
    // Conversion without a base is refused and changes no member, as the results of the next
    // MakeAbsolute show.
    EXPECT_FALSE(workspace.MakeRelative(""));
    EXPECT_FALSE(workspace.MakeAbsolute(""));
    ASSERT_TRUE(workspace.MakeAbsolute("/media/f"));
    EXPECT_EQ("/media/f/a.qms", workspace.m_scrapbook);
    EXPECT_EQ("/media/f/Plots/a.pvk", workspace.m_story);
    EXPECT_EQ("", workspace.m_pinboard);
}

TEST(WorkspaceMenu, ListsWorkspacesFromItsFirstIdUpToTheLastRoutedOne)
{
    // Three workspaces fit; sixty exceed the ids 2602 to 2650, which leave room for 2650 - 2602 +
    // 1 = 49 items.
    for (int count : {3, 60})
    {
        qmFileConfigurations list;
        for (int i = 0; i < count; ++i)
            list.Append(new qmFileConfiguration(wxString::Format("Space %d", i + 1)));
        // In a menu label a single "&" marks the access key and would vanish from the text, so the
        // name must be escaped on its way into the menu.
        if (count == 3)
            list.Item(2)->m_name = "Tom & Jerry";
        wxMenu menu;
        // An item from an earlier filling, which the call has to remove before it adds its own.
        menu.Append(1, "stale");
        list.AppendWorkspaceMenuItems(&menu);
        const size_t expected = count == 3 ? 3 : 49;
        ASSERT_EQ(expected, menu.GetMenuItemCount());
        EXPECT_EQ(nullptr, menu.FindItem(1));
        for (size_t i = 0; i < expected; ++i)
        {
            wxMenuItem* item = menu.FindItemByPosition(i);
            EXPECT_EQ(2602 + int(i), item->GetId());
            EXPECT_EQ(list.Item(i)->m_name, item->GetItemLabelText());
            EXPECT_EQ("Opens workspace " + list.Item(i)->m_name, item->GetHelp());
            EXPECT_FALSE(item->IsCheckable());
        }
        // With three items the last id is 2604, and 2604 + 46 = 2650; with 49 it is 2602 + 48 =
        // 2650.
        EXPECT_EQ(2650, menu.FindItemByPosition(expected - 1)->GetId() + (count == 3 ? 46 : 0));
    }
}
