// Ctrl held and Tab pressed after a click in a page: the Pane Switcher opens with the entry of the window
// that holds the keys highlighted, the innermost one listed (a book over the Home desktop, not Home; the
// outliner's Notes tab, not the outliner).
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "dialogs/switcherdialog.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/notespane.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

#include <functional>
#include <string>

namespace
{
// The entries of the items whose window holds the window (or is it), the innermost: the one the others
// all hold. -1 when none holds it.
int SwitcherFocusInnermost(const wxSwitcherItems& items, wxWindow* window)
{
    int innermost = -1;
    for (int index = 0; index < items.GetItemCount(); ++index)
    {
        wxWindow* entry = items.GetItem(index).GetWindow();
        if (!entry || !(entry == window || entry->IsDescendant(window)))
            continue;
        if (innermost < 0 || items.GetItem(innermost).GetWindow()->IsDescendant(entry))
            innermost = index;
    }
    return innermost;
}

// Ctrl held, Tab pressed, Ctrl let go, as the writer does; the switcher is looked at as it opens and closed
// with Cancel. The title of the entry it highlighted and the one expected for the window, or a note of
// what was missing.
struct SwitcherFocusSeen
{
    std::string highlighted;
    std::string expected;
    std::string keys;
};
SwitcherFocusSeen SwitcherFocusShownFor(wxWindow* clicked)
{
    auto describe = [](wxWindow* window) {
        std::string text;
        for (int depth = 0; window && depth < 4; ++depth, window = window->GetParent())
            text += wxString(window->GetClassInfo()->GetClassName()).ToStdString() + " < ";
        return text.empty() ? std::string("nothing") : text;
    };
    std::string keys = describe(wxWindow::FindFocus()) + "; tool in front: " +
                       describe(qmProgramMainFrame().GetActiveToolWindow());
    std::string highlighted = "(no switcher)";
    std::string expected = "(no entry holds the window)";
    qmDialogAnswerer answers;
    answers.Answer([&](wxDialog* shown) {
        auto* dialog = dynamic_cast<wxSwitcherDialog*>(shown);
        if (!dialog || !dialog->GetListCtrl())
            return int(wxID_CANCEL);
        const wxSwitcherItems& items = dialog->GetListCtrl()->GetItems();
        const int selection = dialog->GetSelection();
        highlighted = selection >= 0 && selection < items.GetItemCount()
                          ? items.GetItem(selection).GetTitle().ToStdString()
                          : std::string("(nothing highlighted)");
        const int innermost = SwitcherFocusInnermost(items, clicked);
        if (innermost >= 0)
            expected = items.GetItem(innermost).GetTitle().ToStdString();
        return int(wxID_CANCEL);
    });
    qmPressKey(WXK_TAB, wxMOD_CONTROL);
    qmProgramWaitUntil([&answers] { return answers.GetShownCount() > 0; }, 5000);
    qmSettleWindows();
    return {highlighted, expected, keys};
}

// A held click in the window, the keys then where the click left them.
void SwitcherFocusClickIn(wxWindow* window)
{
    qmClickWindow(window);
    qmSettleWindows();
}

qmBookToolWindow* SwitcherFocusJournal()
{
    wxWindow* container = qmProgramMainFrame().GetJournalContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

void SwitcherFocusSetTabs(bool tabs)
{
    qmGetSettingsHost().GetSettings()->m_useToolTabs = tabs;
    qmProgramMainFrame().ShowToolTabs(tabs);
    qmSettleWindows();
}
} // namespace

TEST_F(WriterFirstHour, ThePaneSwitcherHighlightsTheWindowThatHoldsTheKeys)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmBookToolWindow* journal = SwitcherFocusJournal();
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Switcher.qmj")), true));

    // Each road: what brings the page in front, and the window clicked in it (null: the road is not on
    // this display).
    const struct
    {
        const char* road;
        std::function<wxWindow*()> show;
    } roads[] = {
        {"the outliner's Notes tab",
         [view] {
             qmProgramCommand(3501);
             qmNotesContainerWindow* notes = view->GetProjectNotesPane();
             qmProgramBringToFront(notes);
             qmSettleWindows();
             return static_cast<wxWindow*>(notes);
         }},
        {"the journal over the Home desktop",
         [journal] {
             SwitcherFocusSetTabs(false);
             qmProgramCommand(3503);
             qmSettleWindows();
             return static_cast<wxWindow*>(journal->GetRichTextEditor());
         }},
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.road);
        wxWindow* clicked = road.show();
        if (!clicked)
            continue;
        ASSERT_TRUE(clicked->IsShownOnScreen());
        SwitcherFocusClickIn(clicked);
        const SwitcherFocusSeen seen = SwitcherFocusShownFor(clicked);
        EXPECT_EQ(seen.expected, seen.highlighted) << "the keys were in a " << seen.keys;
        EXPECT_NE("Home", seen.highlighted);
    }
    SwitcherFocusSetTabs(true);
    EXPECT_TRUE(journal->CloseBook(true));
    // The outliner in front again, where the next scenario closes what this one left open.
    qmProgramCommand(3501);
    qmSettleWindows();
}
