// On a small screen (a netbook's, 700 x 340) the dialogs too tall for it scroll: each opening of each of
// them lies wholly inside the work area with its buttons on screen, and it takes the writer's keys at
// once, Tab moving the focus through its controls and Escape closing it, without a click into it first.
// These scenarios need such a screen; on a larger one they say so and are skipped (the test run gives
// them one, see tests/program/CMakeLists.txt).
#include "inprocess/programsession.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>

#include <string>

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
