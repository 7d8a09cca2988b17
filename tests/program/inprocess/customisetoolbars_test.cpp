// View > Customise Toolbars: a writer clears "Show this toolbar" for a toolbar and closes the dialog, by
// clicks; every window that shows that toolbar hides it, the card editor's panes docked and floating
// alike, and ticking it again brings each back. The content toolbar's own toggle does the same. (The
// image toolbar of the notes shows only while a picture note is edited, a text scrap's only with one open.)
#include "inprocess/programsession.h"

#include "books/bookcontainer.h"
#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisationdialog.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "pinboard/tool/pinboardwindow.h"
#include "scrapbook/scrapbookwindow.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/toolbar.h>

#include <functional>
#include <vector>

namespace
{
// Checks are driven by a table that pairs a name from the customisation dialog's list with a
// function that finds the toolbars that name governs. For each row the test notes which bars are
// shown, clicks the dialog's checkbox, expects every bar hidden, clicks again and expects the
// noted state back. The finders look windows up when they are called, so the floating card editor
// has to be open before the rows run. A window that can't be found gives a null entry instead of
// being left out, which lets the test fail on it.
const int kCustomiseToolbarsCommand = 4831;
const int kToggleContentToolbarCommand = 4402;
const int kFloatingCardEditorCommand = 4830;

// Null when the main frame's outline window is absent or of another class, since wxDynamicCast
// gives null for both. The pointer is borrowed from the window.
qmPlotweaveWindows* CustomiseToolbarsOutliner()
{
    auto* window = wxDynamicCast(qmProgramMainFrame().GetPlotweaveWindow(), qmPlotweaveWindow);
    return window ? &window->GetWindows() : nullptr;
}

// The card editor's pane sets: the docked one, and the floating one while it is open.
std::vector<qmPlotweaveEditWindows*> CustomiseToolbarsPaneSets()
{
    std::vector<qmPlotweaveEditWindows*> sets;
    if (qmPlotweaveWindows* outliner = CustomiseToolbarsOutliner())
    {
        // The docked set always comes first. The size tells the state: 0 without an outliner, 1
        // with the docked set alone, 2 with the floating editor open as well.
        sets.push_back(outliner->GetDockedEditWindows());
        if (auto* floating = wxDynamicCast(outliner->GetFloatingEditor(), qmContentEditorFrame))
            sets.push_back(&floating->GetEditWindows());
    }
    return sets;
}

// The toolbars a description stands for, by where a writer sees them.
struct CustomiseToolbarsRow
{
    const char* description;
    // A function and not a stored list, so each call sees the windows as they are at that moment.
    std::function<std::vector<wxWindow*>()> toolbars;
};

// The descriptions are looked up in the dialog's list by CustomiseToolbarsClickShown, so each must
// match an entry there.
std::vector<CustomiseToolbarsRow> CustomiseToolbarsTable()
{
    return {
        {"Main Toolbar", [] { return std::vector<wxWindow*>{qmProgramMainFrame().m_mainToolBar}; }},
        {"Plotweave",
         [] {
             qmPlotweaveWindows* outliner = CustomiseToolbarsOutliner();
             return std::vector<wxWindow*>{outliner ? outliner->GetToolBar() : nullptr};
         }},
        {"Card Content",
         [] {
             std::vector<wxWindow*> bars;
             for (qmPlotweaveEditWindows* set : CustomiseToolbarsPaneSets())
                 bars.push_back(set->GetContentWindow() ? set->GetContentWindow()->GetToolBar() : nullptr);
             return bars;
         }},
        {"Notes Text Editor",
         [] {
             // With the floating editor open this gives three entries: the docked tab's bar, the
             // floating tab's bar and the notes pane's bar.
             std::vector<wxWindow*> bars;
             for (qmPlotweaveEditWindows* set : CustomiseToolbarsPaneSets())
                 bars.push_back(set->GetAnnotationTab() ? set->GetAnnotationTab()->GetToolBar() : nullptr);
             qmPlotweaveWindows* outliner = CustomiseToolbarsOutliner();
             auto* notes = outliner ? wxDynamicCast(outliner->GetNotesPane(), qmNotesContainerWindow) : nullptr;
             bars.push_back(notes ? notes->GetToolBar() : nullptr);
             return bars;
         }},
        {"Desktop Text Editor",
         [] {
             // With the tool tabs, the journal's and the notebook's pages.
             std::vector<wxWindow*> bars;
             for (wxWindow* page : {qmProgramMainFrame().GetJournalContainer(), qmProgramMainFrame().GetNotebookContainer()})
             {
                 auto* container = wxDynamicCast(page, qmBookContainerWindow);
                 bars.push_back(container ? container->GetToolBar() : nullptr);
             }
             return bars;
         }},
        {"Pinboard Text Editor",
         [] {
             auto* window = qmProgramPinboardWindow();
             return std::vector<wxWindow*>{window ? window->GetToolBar() : nullptr};
         }},
        {"Pinboard",
         [] {
             // The same window as in the row above, but its other toolbar; the two are switched
             // separately.
             auto* window = qmProgramPinboardWindow();
             return std::vector<wxWindow*>{window ? window->GetPinboardToolBar() : nullptr};
         }},
        {"Scrapbook",
         [] {
             auto* window = wxDynamicCast(qmProgramMainFrame().GetScrapbookWindow(), qmScrapbookWindow);
             return std::vector<wxWindow*>{window ? window->GetWindows().GetToolBar() : nullptr};
         }},
    };
}

// In the dialog: the description chosen in its list, "Show this toolbar" clicked, "Close" clicked.
void CustomiseToolbarsClickShown(const wxString& description)
{
    // The answer has to be in place before the command below brings up the dialog. The lambda
    // holds the description by reference, which stays valid because the answerer ends with this
    // function.
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&description](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, wxToolBarCustomisationDialog);
        ASSERT_TRUE(dialog);
        auto* list = wxDynamicCast(dialog->FindWindow(wxToolBarCustomisationDialog::ID_TOOLBAR_CHOICE), wxChoice);
        ASSERT_TRUE(list);
        const int position = list->FindString(description);
        ASSERT_NE(wxNOT_FOUND, position) << description;
        list->SetSelection(position);
        // SetSelection sends no event in wxWidgets, so the choice event is made by hand; without
        // it the dialog would not learn which toolbar was picked.
        wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(position);
        list->ProcessWindowEvent(chosen);
        qmSettleWindows();
        // The click flips the checkbox and does not set a given state, so callers use this
        // function in pairs: the first call hides, the second shows again.
        qmClickWindow(dialog->FindWindow(wxToolBarCustomisationDialog::ID_SHOW_TOOLBAR));
        qmSettleWindows();
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(kCustomiseToolbarsCommand));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    qmSettleWindows();
}

// One flag per bar, in the same order; a null bar counts as hidden. IsShown reads the window's own
// flag, not its parents', so a bar on a page that is not in front can still count as shown.
std::vector<bool> CustomiseToolbarsShown(const std::vector<wxWindow*>& bars)
{
    std::vector<bool> shown;
    for (wxWindow* bar : bars)
        shown.push_back(bar && bar->IsShown());
    return shown;
}
} // namespace

TEST_F(WriterFirstHour, EveryToolbarFollowsShowThisToolbarDockedAndFloating)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmProgramNewCards(1);
    qmProgramCommand(kFloatingCardEditorCommand);
    qmSettleWindows();
    ASSERT_EQ(2u, CustomiseToolbarsPaneSets().size()) << "the floating card editor is open";

    for (const CustomiseToolbarsRow& row : CustomiseToolbarsTable())
    {
        SCOPED_TRACE(row.description);
        const std::vector<wxWindow*> bars = row.toolbars();
        // A null bar would read as hidden and slip through the check after the first click, so it
        // is ruled out here.
        for (wxWindow* bar : bars)
            ASSERT_TRUE(bar) << "every window of the description has its toolbar";
        const std::vector<bool> before = CustomiseToolbarsShown(bars);
        // If every bar were hidden already, the first click could not be seen to hide anything.
        ASSERT_NE(std::vector<bool>(bars.size(), false), before) << "some toolbar of the description is shown";

        CustomiseToolbarsClickShown(row.description);
        // The bars are looked up afresh, so the check reads what the windows hold after the dialog
        // has closed.
        EXPECT_EQ(std::vector<bool>(bars.size(), false), CustomiseToolbarsShown(row.toolbars()));
        CustomiseToolbarsClickShown(row.description);
        // Compared with the state before, not with all true: a row that began as {true, false}
        // must come back as {true, false}.
        EXPECT_EQ(before, CustomiseToolbarsShown(row.toolbars()));
    }

    // The content toolbar's own toggle, twice.
    std::vector<wxWindow*> content;
    for (const CustomiseToolbarsRow& row : CustomiseToolbarsTable())
        if (wxString(row.description) == wxT("Card Content"))
            content = row.toolbars();
    ASSERT_TRUE(qmProgramCommand(kToggleContentToolbarCommand));
    qmSettleWindows();
    // With the docked and floating sets open, the flags go to {false, false} here and to {true,
    // true} after the second toggle.
    EXPECT_EQ(std::vector<bool>(content.size(), false), CustomiseToolbarsShown(content));
    ASSERT_TRUE(qmProgramCommand(kToggleContentToolbarCommand));
    qmSettleWindows();
    EXPECT_EQ(std::vector<bool>(content.size(), true), CustomiseToolbarsShown(content));

    if (qmPlotweaveWindows* outliner = CustomiseToolbarsOutliner())
        if (wxWindow* floating = outliner->GetFloatingEditor())
        {
            // The command that opened the floating editor also closes it. A wxWidgets frame may be
            // destroyed only later, from the event loop, so the weak reference, which turns null
            // on destruction, shows when it is really gone.
            wxWeakRef<wxWindow> closing(floating);
            qmProgramCommand(kFloatingCardEditorCommand);
            qmProgramSettleUntil([&closing] { return !closing; });
        }
}
