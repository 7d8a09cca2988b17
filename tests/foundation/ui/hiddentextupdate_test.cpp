#include "foundation/ui/dialogenter.h"

#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

// A multi-line field on a notebook page not shown, whose interface update switches it off: the update
// waits until the page is shown, and then applies; a one-line field on the same page is updated at once.
TEST(ProgramEventFilter, AMultiLineFieldOffScreenIsUpdatedOnlyOnceShown)
{
    qmInstallEnterPressesDefault(true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Guard"));
    auto* book = new wxNotebook(frame, wxID_ANY);
    auto* front = new wxPanel(book);
    auto* back = new wxPanel(book);
    book->AddPage(front, wxT("Front"), true);
    book->AddPage(back, wxT("Back"), false);
    auto* multi = new wxTextCtrl(back, wxID_ANY, wxT("notes"), wxPoint(0, 0), wxSize(200, 80), wxTE_MULTILINE);
    auto* single = new wxTextCtrl(back, wxID_ANY, wxT("name"), wxPoint(0, 90), wxSize(200, -1));
    for (wxTextCtrl* field : {multi, single})
        field->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); });
    frame->Show();
    qmSettleWindows();

    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(multi->IsEnabled()) << "the hidden multi-line field was updated";
    EXPECT_FALSE(single->IsEnabled()) << "a one-line field waits for nothing";

    book->SetSelection(1);
    qmSettleWindows();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(multi->IsEnabled()) << "the shown field did not take its update";

    frame->Destroy();
    qmSettleWindows();
    qmInstallEnterPressesDefault(false);
}
