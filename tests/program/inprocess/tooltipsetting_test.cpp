// A writer clears "Show tooltips" on the General page of the preferences: from OK on, no toolbar tool
// and no control shows its tip when hovered, and after a restart neither; ticked again, they all do.
#include "inprocess/toolbarclicks.h"

#include "app/quillmereapp.h"
#include "controls/customisabletoolbar.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/plotweavewindow.h"
#include "preferences/generalpage.h"
#include "preferences/preferencesdialog.h"
#include "support/dialoganswerer.h"
#include "toolhost/settings.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <functional>

namespace
{
const int kToolTipSettingPreferences = 4602;

// How many widgets inside the window would bring up a tip if the pointer rested on them now: GTK asks
// each widget that has one, as it does on a hover, and shows the tip when the answer is yes.
void ToolTipSettingCountOffers(GtkWidget* widget, gpointer data)
{
    if (gtk_widget_get_has_tooltip(widget))
    {
        GtkTooltip* tooltip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
        gboolean shown = FALSE;
        g_signal_emit_by_name(widget, "query-tooltip", 1, 1, FALSE, tooltip, &shown);
        g_object_unref(tooltip);
        if (shown)
            ++*static_cast<int*>(data);
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), ToolTipSettingCountOffers, data);
}

int ToolTipSettingOffers(wxWindow* window)
{
    int offers = 0;
    if (window && window->GetHandle())
        ToolTipSettingCountOffers(window->GetHandle(), &offers);
    return offers;
}

// Options > General, a real click on "Show tooltips", then OK.
void ToolTipSettingToggle()
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("General")));
        qmSettleWindows();
        wxWindow* box = dialog->FindWindow(qmGeneralSettingsPage::ID_SHOW_TOOL_TIPS);
        ASSERT_TRUE(box && box->IsShownOnScreen());
        qmClickWindow(box);
        qmSettleWindows();
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(kToolTipSettingPreferences));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}
} // namespace

TEST_F(WriterFirstHour, ClearingShowTooltipsSilencesEveryTipAtOnceAndAfterARestart)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->m_showToolTips);

    // The main toolbar, the outliner's toolbar (its tools and its level box) and the outline's whole window.
    const struct
    {
        const char* name;
        std::function<wxWindow*()> window;
    } rows[] = {
        {"main toolbar", [] { return static_cast<wxWindow*>(qmProgramMainFrame().m_mainToolBar); }},
        {"outliner toolbar",
         [] {
             auto* window = wxDynamicCast(qmProgramMainFrame().GetPlotweaveWindow(), qmPlotweaveWindow);
             return window ? static_cast<wxWindow*>(window->GetWindows().GetToolBar()) : nullptr;
         }},
        {"outliner", [] { return qmProgramMainFrame().GetPlotweaveWindow(); }},
    };
    const auto expectOffers = [&rows](bool offered, const char* when) {
        for (const auto& row : rows)
        {
            wxWindow* window = row.window();
            ASSERT_TRUE(window) << row.name;
            if (offered)
                EXPECT_GT(ToolTipSettingOffers(window), 0) << row.name << " " << when;
            else
                EXPECT_EQ(0, ToolTipSettingOffers(window)) << row.name << " " << when;
        }
    };
    expectOffers(true, "before any change");

    ToolTipSettingToggle();
    EXPECT_FALSE(settings->m_showToolTips);
    expectOffers(false, "after OK with the box cleared");

    qmProgramRestartPreferences();
    EXPECT_FALSE(qmProgramApp().GetSettings()->m_showToolTips);
    expectOffers(false, "after a restart");

    ToolTipSettingToggle();
    EXPECT_TRUE(qmProgramApp().GetSettings()->m_showToolTips);
    expectOffers(true, "after OK with the box ticked again");
}
