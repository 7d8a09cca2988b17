// A modal dialog shown over a window of the program: the window behind it takes no clicks, also after a
// progress box (or anything else that disables every window for a while) ran inside the dialog's loop, and
// the window does not close while the dialog lives inside it.
#include "platform/modalguard.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <functional>

namespace
{
class ModalGuardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qmInstallModalGuard(true);
        m_frame = new wxFrame(nullptr, wxID_ANY, "behind", wxPoint(20, 20), wxSize(500, 400));
        m_button = new wxButton(m_frame, wxID_ANY, "Close the window", wxPoint(10, 10), wxSize(200, 60));
        m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++m_clicks; });
        m_frame->Show();
        qmSettleWindows();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
        qmInstallModalGuard(false);
    }

    // A dialog made on the stack with the frame as parent, run modally; the script runs inside its loop.
    int RunDialogOverFrame(const std::function<void(wxDialog&)>& script)
    {
        wxDialog dialog(m_frame, wxID_ANY, "over it", wxPoint(300, 250), wxSize(260, 160));
        return qmRunModalWithRealEvents(dialog, [&](wxDialog& shown) {
            script(shown);
            shown.EndModal(wxID_OK);
        });
    }

    wxWeakRef<wxFrame> m_frame;
    wxButton* m_button = nullptr;
    int m_clicks = 0;
};
} // namespace

TEST_F(ModalGuardFixture, TheWindowBehindTakesNoClicksAfterEveryWindowWasDisabledForAWhile)
{
    struct Case
    {
        const char* name;
        std::function<void(wxDialog&)> disableForAWhile;
    };
    const Case cases[] = {
        {"nothing ran", [](wxDialog&) {}},
        {"a disabler", [](wxDialog&) { wxWindowDisabler disabled; }},
        {"a progress box over the dialog",
         [](wxDialog& dialog) {
             wxProgressDialog progress("Working", "Working...", 2, &dialog, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
             progress.Update(1);
             qmSettleWindows();
         }},
        {"a progress box of the application",
         [](wxDialog&) {
             wxProgressDialog progress("Working", "Working...", 2, nullptr, wxPD_APP_MODAL | wxPD_CAN_ABORT);
             progress.Update(1);
             qmSettleWindows();
         }},
    };
    for (const Case& c : cases)
    {
        m_clicks = 0;
        RunDialogOverFrame([&](wxDialog& dialog) {
            EXPECT_TRUE(qmDialogHoldsInput(&dialog)) << c.name;
            c.disableForAWhile(dialog);
            qmSettleWindows();
            EXPECT_TRUE(qmDialogHoldsInput(&dialog)) << c.name;
            qmClickWindow(m_button);
        });
        EXPECT_EQ(0, m_clicks) << c.name;
        // Once the dialog has gone, the same click reaches the button.
        qmClickWindow(m_button);
        EXPECT_EQ(1, m_clicks) << c.name;
    }
}

TEST_F(ModalGuardFixture, AWindowWithAnOpenDialogInsideDoesNotCloseUnderIt)
{
    RunDialogOverFrame([&](wxDialog& dialog) {
        EXPECT_TRUE(qmHasOpenModalDialogWithin(m_frame));
        EXPECT_FALSE(qmHasOpenModalDialogWithin(&dialog)) << "the dialog is not inside itself";
        EXPECT_FALSE(m_frame->Close()) << "a close that may be refused is refused";
        qmSettleWindows();
        ASSERT_TRUE(m_frame);
        EXPECT_FALSE(m_frame->IsBeingDeleted());
        EXPECT_TRUE(dialog.IsModal());

        // A forced close waits for the dialog, then happens.
        m_frame->Close(true);
        qmSettleWindows();
        ASSERT_TRUE(m_frame);
        EXPECT_FALSE(m_frame->IsBeingDeleted());
        EXPECT_TRUE(dialog.IsModal());
    });
    for (int round = 0; round < 20 && m_frame; ++round)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    EXPECT_FALSE(m_frame) << "the forced close is made once the dialog has ended";
    EXPECT_FALSE(qmHasOpenModalDialogWithin(nullptr));
}

// A dialog made insensitive remembers the control that had the keys and gives them back when it is enabled
// again; the control it remembered is let go in every case, also when the dialog ends while still
// disabled (a dialog closed under a progress box), instead of being kept alive for the program's life.
TEST_F(ModalGuardFixture, TheControlThatHadTheKeysIsGivenBackAndNeverKeptPastItsDialog)
{
    const struct
    {
        const char* name;
        bool enabledAgain;
    } cases[] = {{"enabled again, then closed", true}, {"closed while disabled", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* dialog = new wxDialog(m_frame, wxID_ANY, "short-lived", wxPoint(300, 250), wxSize(260, 160));
        new wxButton(dialog, wxID_OK, "OK", wxPoint(10, 10));
        auto* field = new wxTextCtrl(dialog, wxID_ANY, "", wxPoint(10, 60), wxSize(200, -1));
        dialog->Show();
        qmSettleWindows();
        field->SetFocus();
        qmSettleWindows();
        GtkWidget* window = dialog->GetHandle();
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
        ASSERT_TRUE(focus);
        ASSERT_TRUE(gtk_widget_is_ancestor(focus, field->GetHandle()) || focus == field->GetHandle());
        // The test's own reference keeps the control's object readable after the dialog has gone.
        g_object_ref(focus);

        dialog->Disable();
        qmSettleWindows();
        EXPECT_FALSE(gtk_widget_has_focus(focus) && gtk_window_get_focus(GTK_WINDOW(window)) == focus)
            << "the toolkit keeps the focus of an insensitive window";
        if (c.enabledAgain)
        {
            dialog->Enable();
            qmSettleWindows();
            EXPECT_EQ(focus, gtk_window_get_focus(GTK_WINDOW(window))) << "the keys did not come back";
        }
        wxWeakRef<wxDialog> closing(dialog);
        dialog->Destroy();
        for (int round = 0; round < 20 && closing; ++round)
        {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
        qmSettleWindows();
        ASSERT_FALSE(closing);
        EXPECT_EQ(1u, G_OBJECT(focus)->ref_count) << "the remembered control outlived its dialog";
        g_object_unref(focus);
    }
}
