// Every dialog the main window's menus open, opened as the writer opens it and closed again, writes no
// complaint of the toolkit to stderr: the outliner's, the books', import and export, search, spelling,
// preferences and the main window's own.
#include "inprocess/programsession.h"
#include "inprocess/menudialogs.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// With a project of one card in front, then with the journal and the notebook in front.
TEST_F(WriterFirstHour, EveryDialogOfTheMenusOpensWithoutToolkitComplaints)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmProgramNewCards(1);
    qmSettleWindows();
    std::vector<wxString> complained;
    size_t opened = 0;
    for (int tool : {3501, 3503, 3504})
    {
        qmProgramCommand(tool);
        qmSettleWindows();
        for (const EveryDialogItem& item : EveryDialogCommands())
        {
            std::string first;
            std::vector<wxString> shown;
            const int count = EveryDialogComplaintsOf(item, first, shown);
            opened += shown.size();
            if (count > 0)
                complained.push_back(wxString::Format(wxT("%s (%d): %s"), item.path, count, first));
        }
    }
    EXPECT_GT(opened, 20u) << "the sweep opened the dialogs";
    // The project closes as the writer closes it: nothing the sweep opened is left holding it.
    qmProgramCommand(3501);
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
    }
    EXPECT_EQ(nullptr, qmProgramOutline()) << "the project stays open after the sweep";
    wxString list;
    for (const wxString& each : complained)
        list += each + wxT("\n");
    EXPECT_TRUE(complained.empty()) << list;
}
