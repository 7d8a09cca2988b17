// A toolbar's tip shown under the pointer goes when a modal dialog or message box opens: the dialog takes
// the pointer's events, so the toolkit alone would leave the tip drawn over the page while it is up.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"

#include "controls/customisabletoolbar.h"
#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <functional>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

namespace
{
// Whether the toolkit shows a tool tip anywhere on the display now.
bool ModalTipsShown()
{
    const GType tipWindowKind = g_type_from_name("GtkTooltipWindow");
    if (!tipWindowKind)
        return false;
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* entry = windows; entry; entry = entry->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(entry->data, tipWindowKind) && gtk_widget_get_mapped(GTK_WIDGET(entry->data)))
            shown = true;
    g_list_free(windows);
    return shown;
}

// The pointer rests on the tool of the main toolbar until its tip shows; false when it never did.
bool ModalTipsHoverTool(wxToolBar* bar, int id)
{
    const wxRect rect = qmToolBarToolRect(bar, id);
    if (rect.width < 2 || rect.height < 2)
        return false;
    wxUIActionSimulator pointer;
    const wxPoint centre = bar->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    // Moved in from beside the tool, as a hand comes to it: the toolkit starts a tip on motion inside. A
    // tip the toolkit held back (the pointer came back too soon after a tip was hidden) shows when the hand
    // leaves and comes again, as a writer's does.
    for (int approach = 0; approach < 2; ++approach)
    {
        pointer.MouseMove(centre + wxPoint(-rect.width, rect.height * 3));
        qmSettleWindows();
        pointer.MouseMove(centre + wxPoint(-2, 0));
        qmSettleWindows();
        pointer.MouseMove(centre);
        if (qmProgramWaitUntil(ModalTipsShown, 7500))
            return true;
    }
    return false;
}
} // namespace

TEST_F(WriterFirstHour, AToolTipGoesWhenAModalDialogOrMessageBoxOpens)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmMainFrame& frame = qmProgramMainFrame();
    auto* bar = static_cast<wxToolBar*>(frame.m_mainToolBar);
    ASSERT_TRUE(bar);
    frame.Raise();
    qmSettleWindows();

    // The file chooser of File > Open (Ctrl+O), and a message box.
    const struct
    {
        const char* what;
        std::function<void()> open;
    } roads[] = {
        {"the Open chooser", [] { qmPressKey('O', wxMOD_CONTROL); }},
        {"a message box", [&frame] {
             frame.CallAfter([&frame] {
                 wxMessageBox(wxT("A passing note."), wxT("Note"), wxOK | wxICON_INFORMATION, &frame);
             });
         }},
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.what);
        ASSERT_TRUE(ModalTipsHoverTool(bar, wxID_NEW)) << "the New tool's tip never showed";
        bool tipWhileOpen = true;
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&tipWhileOpen](wxDialog&) {
            qmSettleWindows();
            tipWhileOpen = ModalTipsShown();
            qmPressKey(WXK_ESCAPE);
        });
        road.open();
        EXPECT_TRUE(qmProgramSettleUntil([&answers] { return answers.GetShownCount() >= 1; }));
        qmSettleWindows();
        EXPECT_FALSE(tipWhileOpen) << "the toolbar's tip stayed over the page while the dialog was up";
        // Away from the toolbar again, for the next road.
        wxUIActionSimulator pointer;
        pointer.MouseMove(frame.GetScreenRect().GetPosition() + wxPoint(frame.GetSize().x / 2, frame.GetSize().y / 2));
        qmProgramWaitUntil([] { return !ModalTipsShown(); }, 5000);
    }
}
