// On a small screen (a netbook's, 700 x 340) the dialogs too tall for it scroll: each opening of each of
// them lies wholly inside the work area with its buttons on screen, and it takes the writer's keys at
// once, Tab moving the focus through its controls and Escape closing it, without a click into it first.
// These scenarios need such a screen; on a larger one they say so and are skipped (the test run gives
// them one, see tests/program/CMakeLists.txt).
#include "inprocess/programsession.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
const int kSmallScreenPreferences = 4602;
const int kSmallScreenMobilePreferences = 14004;
const int kSmallScreenTips = 4404;

wxRect SmallScreenWorkArea()
{
    return wxDisplay(0u).GetClientArea();
}

// What one opening of a dialog showed and how it took the keys.
struct SmallScreenOpening
{
    bool opened = false;
    bool fits = false;
    bool buttonsShown = false;
    bool tabMoved = false;
    bool escapeClosed = false;
    std::string where;
};

SmallScreenOpening SmallScreenOpen(int command)
{
    SmallScreenOpening seen;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&seen](wxDialog& dialog) {
        seen.opened = true;
        const wxRect area = SmallScreenWorkArea();
        const wxRect whole = dialog.GetScreenRect();
        seen.fits = area.Contains(whole);
        seen.where = std::to_string(whole.x) + "," + std::to_string(whole.y) + " " + std::to_string(whole.width) +
                     "x" + std::to_string(whole.height);
        // The button row is inside the part of the dialog that is on the screen.
        seen.buttonsShown = true;
        for (int id : {int(wxID_OK), int(wxID_CANCEL)})
            if (wxWindow* button = dialog.FindWindow(id))
                seen.buttonsShown = seen.buttonsShown && button->IsShownOnScreen() &&
                                    area.Contains(button->GetScreenRect());
        wxWindow* before = wxWindow::FindFocus();
        qmPressKey(WXK_TAB);
        qmSettleWindows();
        seen.tabMoved = wxWindow::FindFocus() != before && wxWindow::FindFocus() != nullptr;
        qmPressKey(WXK_ESCAPE);
        qmSettleWindows();
        seen.escapeClosed = !dialog.IsModal();
    });
    qmProgramCommand(command);
    qmSettleWindows();
    return seen;
}
} // namespace

// Preferences, then Mobile Preferences twice, Preferences again and a tip: every opening, not only the
// first of each.
TEST_F(WriterFirstHour, OnASmallScreenEveryOpeningOfAScrollingDialogFitsAndTakesTheKeys)
{
    if (SmallScreenWorkArea().height > 400)
        GTEST_SKIP() << "needs a screen at most 400 pixels high";
    for (int command : {kSmallScreenPreferences, kSmallScreenMobilePreferences, kSmallScreenMobilePreferences,
                        kSmallScreenPreferences, kSmallScreenTips})
    {
        SCOPED_TRACE(command);
        const SmallScreenOpening seen = SmallScreenOpen(command);
        ASSERT_TRUE(seen.opened) << "no dialog opened";
        EXPECT_TRUE(seen.fits) << "the dialog lies at " << seen.where;
        EXPECT_TRUE(seen.buttonsShown) << "OK or Cancel is off the screen";
        EXPECT_TRUE(seen.tabMoved) << "Tab did not move the focus";
        EXPECT_TRUE(seen.escapeClosed) << "Escape did not close the dialog";
    }
}

namespace
{
// Whether the window lies whole inside the shown part of every page, book and scrolled window holding it,
// and of its dialog (or fills that part, when it is larger).
bool SmallScreenWholeInSight(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    wxRect area = rect;
    bool first = true;
    for (wxWindow* holder = window->GetParent(); holder; holder = holder->GetParent())
    {
        const bool clips = holder->IsTopLevel() || wxDynamicCast(holder, wxScrolledWindow) ||
                           wxDynamicCast(holder, wxBookCtrlBase) || wxDynamicCast(holder->GetParent(), wxBookCtrlBase);
        if (clips)
        {
            const wxRect shown(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize());
            area = first ? shown : area.Intersect(shown);
            first = false;
        }
        if (holder->IsTopLevel())
            break;
    }
    // A control larger than the part the writer sees is in sight when it fills that part, but for the
    // border it is laid out with and one step of the scroll bar.
    const int slack = 10;
    const wxRect seen = rect.Intersect(area);
    return (rect.width <= area.width ? seen.width == rect.width : seen.width >= area.width - slack) &&
           (rect.height <= area.height ? seen.height == rect.height : seen.height >= area.height - slack);
}

std::string SmallScreenName(wxWindow* window)
{
    const wxString label = window->GetLabel();
    return (label.empty() ? wxString(window->GetClassInfo()->GetClassName()) : label).ToStdString();
}

// The controls of the page that take the keys, in the order the page holds them.
void SmallScreenFocusable(wxWindow* window, std::vector<wxWindow*>& controls)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        if (child->AcceptsFocus() && !wxDynamicCast(child, wxBookCtrlBase))
            controls.push_back(child);
        SmallScreenFocusable(child, controls);
    }
}

// The shown pages: each page of the book, and each tab of a book inside it.
void SmallScreenEachPage(wxBookCtrlBase* book, const wxString& path,
                         const std::function<void(wxWindow*, const wxString&)>& visit)
{
    for (size_t i = 0; i < book->GetPageCount(); ++i)
    {
        book->SetSelection(i);
        qmSettleWindows();
        wxWindow* page = book->GetPage(i);
        const wxString name = path + book->GetPageText(i);
        wxBookCtrlBase* inner = nullptr;
        for (wxWindowList::compatibility_iterator node = page->GetChildren().GetFirst(); node && !inner;
             node = node->GetNext())
            inner = wxDynamicCast(node->GetData(), wxBookCtrlBase);
        if (inner)
            SmallScreenEachPage(inner, name + wxT(" > "), visit);
        else
            visit(page, name);
    }
}
} // namespace

// Every page of Preferences on a small screen: Tab walks through each control of the page down to its last
// one, and each control the keys reach is scrolled into sight (before, the outliner's General tab showed
// its first rows only, and neither Tab nor the wheel brought the rest into view).
TEST_F(WriterFirstHour, OnASmallScreenEveryPreferencesPageScrollsToTheControlTheKeysReach)
{
    if (SmallScreenWorkArea().height > 400)
        GTEST_SKIP() << "needs a screen at most 400 pixels high";
    std::vector<std::string> faults;
    int pages = 0;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&faults, &pages](wxDialog& dialog) {
        auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&dialog);
        ASSERT_TRUE(sheet);
        SmallScreenEachPage(sheet->GetBookCtrl(), wxString(), [&faults, &pages](wxWindow* page, const wxString& name) {
            ++pages;
            std::vector<wxWindow*> controls;
            SmallScreenFocusable(page, controls);
            if (controls.empty())
                return;
            // The last control down the page that Tab must reach (one radio button of a group stands for all;
            // GTK gives the focus of a choice to a part of it that the toolkit reports as no window).
            wxWindow* last = nullptr;
            for (wxWindow* control : controls)
                if (!wxDynamicCast(control, wxRadioButton) && !wxDynamicCast(control, wxChoice) &&
                    (!last || control->GetScreenPosition().y >= last->GetScreenPosition().y))
                    last = control;
            controls.front()->SetFocus();
            qmSettleWindows();
            bool reachedLast = false;
            for (size_t press = 0; press < 2 * controls.size() + 4 && !reachedLast; ++press)
            {
                qmPressKey(WXK_TAB);
                qmSettleWindows();
                wxWindow* focus = wxWindow::FindFocus();
                if (!focus || !page->IsDescendant(focus))
                    continue;
                reachedLast = focus == last || (last && last->IsDescendant(focus));
                if (!SmallScreenWholeInSight(focus))
                {
                    const wxRect r = focus->GetScreenRect();
                    faults.push_back(name.ToStdString() + ": " + SmallScreenName(focus) + " is out of sight at " +
                                     std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
                                     "x" + std::to_string(r.height));
                }
                // A control that keeps Tab for itself (a property grid moves between its rows) ends the walk.
                if (focus->HasFlag(wxWANTS_CHARS))
                    break;
            }
            if (!reachedLast && last && !(wxWindow::FindFocus() && wxWindow::FindFocus()->HasFlag(wxWANTS_CHARS)))
                faults.push_back(name.ToStdString() + ": Tab never reached " + SmallScreenName(last));
        });
        qmPressKey(WXK_ESCAPE);
        qmSettleWindows();
    });
    qmProgramCommand(kSmallScreenPreferences);
    qmSettleWindows();
    EXPECT_GT(pages, 10);
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << all;
}

// A dialog opened from another on a small screen takes Escape at once, as on a large screen: the Command
// Editor that Preferences > Helpers > Configure Viewers opens scrolled, and Escape did nothing until a Tab.
TEST_F(WriterFirstHour, OnASmallScreenADialogOpenedFromPreferencesClosesOnEscapeAtOnce)
{
    if (SmallScreenWorkArea().height > 400)
        GTEST_SKIP() << "needs a screen at most 400 pixels high";
    const int kConfigureViewers = 21005;
    const qmProgramEscapeSeen seen = qmProgramEscapeInDialogFromPreferences(wxT("Helpers"), kConfigureViewers);
    ASSERT_TRUE(seen.buttonFound) << "Helpers > Configure Viewers is not there to click";
    ASSERT_TRUE(seen.opened) << "the Command Editor did not open";
    EXPECT_TRUE(seen.closed) << "Escape did not close the Command Editor";
}
