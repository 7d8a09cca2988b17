// The desktop's part of the running program: the Tools menu opens the tool pages.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

TEST_F(WriterFirstHour, TheToolsMenuListsTheToolPagesAndOpensThem)
{
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    ASSERT_NE(nullptr, menus);
    const int at = menus->FindMenu(_("&Tools"));
    ASSERT_NE(wxNOT_FOUND, at);
    wxMenu* tools = menus->GetMenu(at);
    ASSERT_GE(tools->GetMenuItemCount(), 7u);
    const int pageIds[] = {3500, 3501, 3502, 3503, 3504, 3510, 3507};
    const char* labels[] = {"Home", "Plotweave", "Scrapbook", "Journal", "Notebook", "Pinboard", "Web"};
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(labels[i]);
        wxMenuItem* item = tools->FindItemByPosition(i);
        EXPECT_EQ(pageIds[i], item->GetId());
        EXPECT_EQ(labels[i], item->GetItemLabelText());
    }
    EXPECT_EQ(wxNOT_FOUND, tools->FindItem(_("No tools are installed")));

    // The journal's entry brings its page forward, as the tool bar's button does.
    qmProgramMainFrame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(tools->FindItem(3503)->IsEnabled());
    EXPECT_TRUE(qmProgramCommand(3503));
    EXPECT_TRUE(qmProgramCommand(3501));
}
