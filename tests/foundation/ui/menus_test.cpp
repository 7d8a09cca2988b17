// Menu copies and accelerator tables from the shortcuts written in item labels.
#include "foundation/ui/menus.h"

#include "strings.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace {

// Builds the menu the tests share, and the caller owns it. Positions matter to the tests: undo is
// 0, the separator 1, the check item 2, the radio item 3 and the submenu 4. Undo is disabled at
// the end so that a copy can be seen not to take over that state.
wxMenu* EditMenu()
{
    wxMenu* menu = new wxMenu;
    menu->Append(wxID_UNDO, "&Undo\tCtrl+Z", "Undo the last edit");
    menu->AppendSeparator();
    menu->AppendCheckItem(101, "Word wrap", "Wrap long lines");
    menu->AppendRadioItem(102, "Left\tCtrl+Shift+L");
    wxMenu* sub = new wxMenu;
    sub->Append(201, "Upper case\tAlt+U");
    sub->Append(202, "Lower case");
    menu->AppendSubMenu(sub, "Change case", "Case help");
    menu->Check(101, true);
    menu->Enable(wxID_UNDO, false);
    return menu;
}

} // namespace

TEST(Menus, CopyKeepsIdsLabelsHelpAndKindsButNotStates)
{
    std::unique_ptr<wxMenu> source(EditMenu());
    // The submenu item was appended without an id of its own choosing, so the generated one has to
    // be read back by position.
    const int subId = source->FindItemByPosition(4)->GetId();
    wxArrayInt leaveOut;
    for (int id : {101, subId, 201})
        leaveOut.Add(id);
    std::unique_ptr<wxMenu> copy(CopyMenu(source.get(), leaveOut));

    // The source has five items and the check item 101 is left out, so four remain and later
    // positions move up by one.
    ASSERT_EQ(4u, copy->GetMenuItemCount());
    wxMenuItem* undo = copy->FindItemByPosition(0);
    EXPECT_EQ(wxID_UNDO, undo->GetId());
    EXPECT_EQ("&Undo\tCtrl+Z", undo->GetItemLabel());
    EXPECT_EQ("Undo the last edit", undo->GetHelp());
    // Undo is disabled in the source but enabled in the copy: states are not carried over.
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_TRUE(copy->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(wxITEM_RADIO, copy->FindItemByPosition(2)->GetKind());

    // The submenu item stays although its id is listed; the listed item inside it goes.
    wxMenuItem* subItem = copy->FindItemByPosition(3);
    EXPECT_EQ(subId, subItem->GetId());
    // The source item has the help text "Case help". Help is copied for ordinary items, as for
    // undo above, but not for one that opens a submenu.
    EXPECT_EQ("", subItem->GetHelp());
    ASSERT_NE(nullptr, subItem->GetSubMenu());
    // The submenu must be a copy too, because a menu deletes its submenus and both menus are
    // deleted when this test ends.
    EXPECT_NE(source->FindItemByPosition(4)->GetSubMenu(), subItem->GetSubMenu());
    ASSERT_EQ(1u, subItem->GetSubMenu()->GetMenuItemCount());
    EXPECT_EQ(202, subItem->GetSubMenu()->FindItemByPosition(0)->GetId());

    EXPECT_EQ(nullptr, wxCopyMenu(nullptr));
}

TEST(Menus, AcceleratorsComeFromLabelsInMenuOrderDuplicatesKept)
{
    std::unique_ptr<wxMenu> menu(EditMenu());
    // Repeats the shortcut of undo under another id, to show that both entries are collected.
    menu->Append(301, "Also undo\tCtrl+Z");
    std::vector<wxAcceleratorEntry> entries;
    wxCollectMenuAccelerators(entries, menu.get());
    // A submenu's shortcuts come at the place of its item, so 201 stands between 102 and 301.
    // Items without a shortcut add nothing, while undo counts although it is disabled.
    ASSERT_EQ(4u, entries.size());
    const struct { int flags, key, command; } expected[] = {
        {wxACCEL_CTRL, 'Z', wxID_UNDO},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'L', 102},
        {wxACCEL_ALT, 'U', 201},
        {wxACCEL_CTRL, 'Z', 301},
    };
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(expected[i].flags, entries[i].GetFlags()) << i;
        EXPECT_EQ(expected[i].key, entries[i].GetKeyCode()) << i;
        EXPECT_EQ(expected[i].command, entries[i].GetCommand()) << i;
    }
    EXPECT_TRUE(wxMakeAcceleratorTableFromMenu(menu.get()).IsOk());

    wxMenu plain;
    plain.Append(1, "Nothing");
    plain.AppendSeparator();
    // No label here has a shortcut, so there are no entries and the table is not valid.
    EXPECT_FALSE(wxMakeAcceleratorTableFromMenu(&plain).IsOk());
}

TEST(Menus, MenuBarLookupsByTitle)
{
    wxMenuBar bar;
    // The menu bar takes ownership of the menus appended to it, so they are not deleted here.
    bar.Append(EditMenu(), "&Edit");
    wxMenu* view = new wxMenu;
    view->Append(401, "Zoom\tCtrl+Shift+Z");
    bar.Append(view, "View");

    EXPECT_TRUE(MakeAcceleratorTableFromMenus(&bar, Strings({"View"})).IsOk());
    EXPECT_FALSE(MakeAcceleratorTableFromMenus(&bar, Strings({"Missing"})).IsOk());

    wxMenu extra;
    extra.Append(501, "Extra item");
    // "View" is copied from the bar, and "Missing" is skipped because the bar has no such menu.
    // "Tools" isn't in the bar either, but it is the title given for the extra menu, so it is
    // filled from that one. Two items result.
    std::unique_ptr<wxMenu> made(wxMakeMenuFromMenuBar(&bar, Strings({"View", "Missing", "Tools"}), "Tools", &extra));
    ASSERT_EQ(2u, made->GetMenuItemCount());
    EXPECT_EQ("View", made->FindItemByPosition(0)->GetItemLabel());
    EXPECT_EQ(401, made->FindItemByPosition(0)->GetSubMenu()->FindItemByPosition(0)->GetId());
    EXPECT_EQ("Tools", made->FindItemByPosition(1)->GetItemLabel());
    EXPECT_EQ(501, made->FindItemByPosition(1)->GetSubMenu()->FindItemByPosition(0)->GetId());
    // The extra menu lives on the stack, so the made menu must hold a copy; it would otherwise
    // delete a menu it doesn't own.
    EXPECT_NE(&extra, made->FindItemByPosition(1)->GetSubMenu());

    // Fonts cannot be set on GTK menu items; the call must still walk the bar safely.
    wxSetMenuBarItemsFont(&bar, *wxNORMAL_FONT);
    wxSetMenuBarItemsFont(nullptr, *wxNORMAL_FONT);
}

TEST(Menus, AcceleratorTextAndUpdateUIText)
{
    // An empty shortcut leaves the label as it was, without a trailing tab.
    EXPECT_EQ("Save", AppendAcceleratorText("Save", ""));
    EXPECT_EQ("Save\tCtrl+S", AppendAcceleratorText("Save", "Ctrl+S"));

    wxUpdateUIEvent event(wxID_UNDO);
    // The number passed differs from the event's own id, and the text is set on the event all the
    // same.
    SetUpdateUIText(event, 12345, "Undo typing");
    EXPECT_TRUE(event.GetSetText());
    EXPECT_EQ("Undo typing", event.GetText());
}
