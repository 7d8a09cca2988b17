// The main window's menu commands that open a dialog or a window, as the sweeps over every dialog find
// them: the enabled commands ending in "..." and a few more, less those whose window is not the program's.
#pragma once

#include "inprocess/programsession.h"

#include "inprocess/toolkitcomplaints.h"
#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <wx/aui/framemanager.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

struct EveryDialogItem
{
    int id;
    wxString path;
};

inline void EveryDialogCollect(wxMenu* menu, const wxString& path, std::vector<EveryDialogItem>& items)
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
// Commands whose window is the desktop's or the toolkit's own (printing, page setup, mail, the web browser),
// or which leave the program: not this sweep's.
inline bool EveryDialogLeftOut(int id)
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

inline bool EveryDialogIsNative(wxDialog* dialog)
{
    return dynamic_cast<wxMessageDialogBase*>(dialog) || wxDynamicCast(dialog, wxFileDialog) ||
           wxDynamicCast(dialog, wxDirDialog);
}

// The menu commands ending in "..." that are enabled now, with the path of menus that leads to each.
inline std::vector<EveryDialogItem> EveryDialogCommands()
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

// The windows open before a command: what it leaves open is closed after it as the writer closes it.
struct EveryDialogOpenBefore
{
    std::vector<wxWindow*> windows;
    bool bookshelf = false;
};

inline wxAuiPaneInfo& EveryDialogBookshelf()
{
    return qmProgramMainFrame().GetAuiManager().GetPane(wxT("Bookshelf"));
}

inline EveryDialogOpenBefore EveryDialogNoteOpenWindows()
{
    EveryDialogOpenBefore before;
    before.windows.assign(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    before.bookshelf = EveryDialogBookshelf().IsOk() && EveryDialogBookshelf().IsShown();
    return before;
}

// Windows the command left open (the find box, the timer, a wizard shown modeless) closed, and the
// Bookshelf pane it showed closed from its own command; each one's label noted when shown is given.
inline void EveryDialogCloseWhatTheCommandLeft(const EveryDialogItem& item, const EveryDialogOpenBefore& before,
                                               std::vector<wxString>* shown = nullptr)
{
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
        if (std::find(before.windows.begin(), before.windows.end(), window) == before.windows.end() &&
            window->IsShown())
        {
            if (shown)
                shown->push_back(window->GetLabel());
            window->Close(true);
        }
    wxAuiPaneInfo& bookshelf = EveryDialogBookshelf();
    if (bookshelf.IsOk() && bookshelf.IsShown() && !before.bookshelf)
    {
        if (shown)
            shown->push_back(wxT("Bookshelf"));
        qmProgramCommand(item.id);
    }
    qmSettleWindows();
}

// Runs the command with every dialog it opens shown on screen and closed again (the toolkit's own boxes
// and choosers answered Cancel unseen), and closes any window it left open; the toolkit's criticals and
// warnings meanwhile, with the first of them. Look, when given, sees each of the program's own dialogs as
// it is about to show, laid out as it will open.
inline int EveryDialogComplaintsOf(const EveryDialogItem& item, std::string& first, std::vector<wxString>& shown,
                                   const std::function<void(wxDialog&)>& look = {})
{
    const EveryDialogOpenBefore before = EveryDialogNoteOpenWindows();
    qmToolkitComplaints complaints;
    {
        qmDialogAnswerer answers;
        for (int i = 0; i < 12; i++)
            answers.Answer([&shown, &look](wxDialog* dialog) {
                shown.push_back(dialog->GetTitle());
                if (EveryDialogIsNative(dialog))
                    return int(wxID_CANCEL);
                if (look)
                    look(*dialog);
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
    EveryDialogCloseWhatTheCommandLeft(item, before, &shown);
    first = complaints.GetFirst();
    return complaints.GetCount();
}
