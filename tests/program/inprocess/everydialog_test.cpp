// Every dialog the main window's menus open, opened as the writer opens it and closed again, writes no
// complaint of the toolkit to stderr: the outliner's, the books', import and export, search, spelling,
// preferences and the main window's own.
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct EveryDialogItem
{
    int id;
    wxString path;
};

void EveryDialogCollect(wxMenu* menu, const wxString& path, std::vector<EveryDialogItem>& items)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString label = wxMenuItem::GetLabelText(item->GetItemLabel());
        if (wxMenu* sub = item->GetSubMenu())
            EveryDialogCollect(sub, path + wxT(" > ") + label, items);
        else
            items.push_back({item->GetId(), path + wxT(" > ") + label});
    }
}
} // namespace

namespace
{
// Commands whose window is the desktop's or the toolkit's own (printing, page setup, mail, the web browser),
// or which leave the program: not this sweep's.
bool EveryDialogLeftOut(int id)
{
    static const int kLeftOut[] = {
        5010,  // Print...
        5011,  // Page Setup...
        14007, // Print This...
        4811,  // Mail This Project...
        3704,  // Open URL...
        3707,  // Browser search
        15602, // Browse Samples...
    };
    for (int each : kLeftOut)
        if (each == id)
            return true;
    return false;
}

bool EveryDialogIsNative(wxDialog* dialog)
{
    return dynamic_cast<wxMessageDialogBase*>(dialog) || wxDynamicCast(dialog, wxFileDialog) ||
           wxDynamicCast(dialog, wxDirDialog);
}

// The menu commands ending in "..." that are enabled now, with the path of menus that leads to each.
std::vector<EveryDialogItem> EveryDialogCommands()
{
    std::vector<EveryDialogItem> all, enabled;
    wxMenuBar* bar = qmProgramMainFrame().GetMenuBar();
    if (!bar)
        return enabled;
    for (size_t i = 0; i < bar->GetMenuCount(); i++)
    {
        bar->GetMenu(i)->UpdateUI(qmProgramMainFrame().GetEventHandler());
        EveryDialogCollect(bar->GetMenu(i), wxMenuItem::GetLabelText(bar->GetMenuLabel(i)), all);
    }
    // Commands that open a dialog or a window though their names do not end in "...".
    static const int kWindows[] = {
        6105, // New Sheet
        4685, // Edit Standard Structure Definitions
        4694, // Manage Tables and Schemas
        4819, // Extract Characters from Script
        4832, // Search
        3001, // Backup
        3003, // Tips
        3011, // Names
        3015, // Dictionary
        5009, // Contents (the Bookshelf)
    };
    for (const EveryDialogItem& item : all)
    {
        const bool window = std::find(std::begin(kWindows), std::end(kWindows), item.id) != std::end(kWindows);
        if ((!item.path.EndsWith(wxT("...")) && !window) || EveryDialogLeftOut(item.id))
            continue;
        wxMenuItem* menuItem = bar->FindItem(item.id);
        if (menuItem && menuItem->IsEnabled())
            enabled.push_back(item);
    }
    return enabled;
}

// Runs the command with every dialog it opens shown on screen and closed again (the toolkit's own boxes
// and choosers answered Cancel unseen), and closes any window it left open; the toolkit's criticals and
// warnings meanwhile, with the first of them.
int EveryDialogComplaintsOf(const EveryDialogItem& item, std::string& first, std::vector<wxString>& shown)
{
    std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    wxAuiPaneInfo& bookshelf = qmProgramMainFrame().GetAuiManager().GetPane(wxT("Bookshelf"));
    const bool bookshelfBefore = bookshelf.IsOk() && bookshelf.IsShown();
    qmToolkitComplaints complaints;
    {
        qmDialogAnswerer answers;
        for (int i = 0; i < 12; i++)
            answers.Answer([&shown](wxDialog* dialog) {
                shown.push_back(dialog->GetTitle());
                if (EveryDialogIsNative(dialog))
                    return int(wxID_CANCEL);
                dialog->CallAfter([dialog] {
                    qmSettleWindows();
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                });
                return qmDialogAnswerer::SHOW_DIALOG;
            });
        qmProgramCommand(item.id);
        qmSettleWindows();
    }
    // Windows left open (the find box, the timer, a wizard shown modeless) close as the writer closes them.
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
        if (std::find(before.begin(), before.end(), window) == before.end() && window->IsShown())
        {
            shown.push_back(window->GetLabel());
            window->Close(true);
        }
    // The Bookshelf pane the command showed closes as the writer closes it, from its own command.
    if (bookshelf.IsOk() && bookshelf.IsShown() && !bookshelfBefore)
    {
        shown.push_back(wxT("Bookshelf"));
        qmProgramCommand(item.id);
    }
    qmSettleWindows();
    first = complaints.GetFirst();
    return complaints.GetCount();
}
} // namespace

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
