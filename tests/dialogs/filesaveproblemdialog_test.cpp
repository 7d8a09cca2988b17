/*
 * Drives the dialog that asks what to do after a failed save, and checks the answer and location
 * it reports. Most tests set the radio buttons and send button events straight to the controls,
 * with a dialog answerer standing in for the user while ShowModal runs. The last two use real
 * mouse and keyboard input, because focus, enabling on idle and clicks on disabled controls do not
 * show up with direct events. Controls are looked up by numeric id, so those ids are part of what
 * the tests hold fixed.
 */
#include "dialogs/filesaveproblemdialog.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>

namespace {

using Dlg = wxFileSaveProblemDialog;

const wxString kPath = "/home/writer/novels/draft.pvk";

// Gives null both when no window has the id and when the window found is of another class, so a
// null check covers either case.
template <class T>
T* Find(wxWindow* parent, int id)
{
    return wxDynamicCast(parent->FindWindow(id), T);
}

// Sends the event directly to the button's handler, so it works on a dialog that is not shown and
// pays no attention to whether the button is enabled. The handler has finished by the time this
// returns. A failed ASSERT leaves only this helper, not the calling test.
void Click(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// SetValue sends no radio button event, so the dialog must notice the new choice by reading the
// buttons or through its update handlers.
void Select(wxWindow* dialog, int id)
{
    auto* radio = Find<wxRadioButton>(dialog, id);
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
}

// Runs the dialog modally; the handler plays the user and returns how the dialog ended.
int RunDialog(Dlg& dialog, std::function<int(Dlg&)> user, qmDialogAnswerer* answerer = nullptr)
{
    // Made only when the caller passes no answerer, and kept at function scope so that it outlives
    // ShowModal. A test that expects further dialogs on top of this one passes its own, so that
    // all the answers sit in one queue.
    std::optional<qmDialogAnswerer> local;
    if (!answerer)
        answerer = &local.emplace();
    answerer->Answer([&](wxDialog* shown) {
        EXPECT_EQ(shown, &dialog);
        return user(dialog);
    });
    return dialog.ShowModal();
}

// Presses OK the way the user does; the dialog's return code tells whether it accepted.
int PressOK(Dlg& d)
{
    // Clearing the code first keeps an earlier result from passing for acceptance. If OK is
    // refused, the code is still 0 and this returns wxID_NONE; if it is accepted, the code is
    // wxID_OK.
    d.SetReturnCode(0);
    Click(&d, wxID_OK);
    return d.GetReturnCode() == wxID_OK ? wxID_OK : wxID_NONE;
}

} // namespace

TEST(FileSaveProblemDialog, ShowsFileHeadingAndChoicesWithTryAgainSelected)
{
    Dlg d("Outline", "Outline files (*.pvk)|*.pvk", kPath, nullptr);
    EXPECT_EQ(d.GetId(), 25800);
    EXPECT_EQ(d.GetTitle(), "File Saving Problem");

    auto* file = Find<wxTextCtrl>(&d, 25801);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetValue(), kPath);
    EXPECT_FALSE(file->IsEditable());

    auto* heading = Find<wxStaticText>(&d, wxID_STATIC);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetLabel(), "Outline");
    EXPECT_EQ(heading->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

    const struct
    {
        int id;
        const char* label;
    } choices[] = {{25802, "Try again"},
                   {25803, "Continue anyway"},
                   {25804, "Cancel"},
                   {25805, "Save to a different location"}};
    for (const auto& c : choices)
    {
        auto* radio = Find<wxRadioButton>(&d, c.id);
        ASSERT_NE(radio, nullptr) << c.label;
        EXPECT_EQ(radio->GetLabel(), c.label);
        // The state is checked before this button is selected. In the first round 25802 must be on
        // from the start; in the second, 25803 must be off because 25802 still holds the
        // selection.
        EXPECT_EQ(radio->GetValue(), c.id == 25802) << c.label;
        radio->SetValue(true);
        EXPECT_EQ(d.GetChoice(), c.id);
    }
    ASSERT_NE(Find<wxTextCtrl>(&d, 25806), nullptr);
    ASSERT_NE(Find<wxButton>(&d, 25807), nullptr);
    EXPECT_EQ(Find<wxButton>(&d, 25807)->GetLabel(), "...");
    ASSERT_NE(Find<wxButton>(&d, wxID_OK), nullptr);
    EXPECT_EQ(d.FindWindow(wxID_CANCEL), nullptr);

    // Creatable by name, for code that builds dialogs from their class names.
    wxObject* byName = wxCreateDynamicObject("wxFileSaveProblemDialog");
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->IsKindOf(wxCLASSINFO(wxScrollingDialog)));
    // Only the default constructor has run here, so there is no selection to report and the choice
    // is 0, which is none of the four ids.
    EXPECT_EQ(static_cast<Dlg*>(byName)->GetChoice(), 0);
    delete byName;
}

TEST(FileSaveProblemDialog, OKKeepsTheChosenAnswer)
{
    // The fourth choice, 25805, is left out because OK accepts it only together with a location.
    for (int id : {25802, 25803, 25804})
    {
        Dlg d("Scrap", "", kPath, nullptr);
        EXPECT_EQ(RunDialog(d, [id](Dlg& dlg) {
                      Select(&dlg, id);
                      return PressOK(dlg);
                  }),
                  wxID_OK);
        EXPECT_EQ(d.GetChoice(), id);
    }
}

TEST(FileSaveProblemDialog, ClosingWithoutOKMeansCancel)
{
    const struct
    {
        const char* how;
        std::function<int(Dlg&)> close;
    } ways[] = {
        {"close box",
         [](Dlg& d) {
             d.Close();
             return d.GetReturnCode();
         }},
        {"Escape key",
         [](Dlg& d) {
             // The dialog has no Cancel button, and wxDialog by default then lets Escape act as
             // the affirmative button. This case makes sure that Escape still cancels instead of
             // accepting the selected choice.
             wxKeyEvent key(wxEVT_CHAR_HOOK);
             key.m_keyCode = WXK_ESCAPE;
             key.SetEventObject(&d);
             d.GetEventHandler()->ProcessEvent(key);
             return d.GetReturnCode();
         }},
        {"dialog dismissed by the system", [](Dlg&) { return wxID_CANCEL; }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        // Whatever was selected before, with "Try again" (the start) in particular.
        for (int before : {25802, 25803})
        {
            Dlg d("Journal", "", kPath, nullptr);
            const int result = RunDialog(d, [&](Dlg& dlg) {
                Select(&dlg, before);
                // With the code cleared, what the close handlers read back can only come from the
                // closing itself.
                dlg.SetReturnCode(0);
                return way.close(dlg);
            });
            EXPECT_EQ(result, wxID_CANCEL);
            // The choice must change along with the result: a caller that looks only at GetChoice
            // would otherwise see 25802 and try the save again.
            EXPECT_EQ(d.GetChoice(), 25804);
        }
    }
}

// The handler runs inside ShowModal and presses OK twice. The first press must bring up the
// message box answered by the queued wxID_OK and leave the dialog open; the second, with a
// location filled in, must end it.
TEST(FileSaveProblemDialog, SaveElsewhereNeedsALocation)
{
    Dlg d("Pinboard", "Pinboards (*.pin)|*.pin", kPath, nullptr);
    qmDialogAnswerer answerer;
    const int result = RunDialog(
        d,
        [&](Dlg& dlg) {
            Select(&dlg, 25805);
            // Empty field: a message, and the dialog stays open.
            answerer.Answer(wxID_OK);
            EXPECT_EQ(PressOK(dlg), wxID_NONE);
            // The count includes the problem dialog itself, so 2 means one message box on top of
            // it. It is still 2 at the end, which shows that the second OK raised no further
            // message.
            EXPECT_EQ(answerer.GetShownCount(), 2u);
            Find<wxTextCtrl>(&dlg, 25806)->ChangeValue("/media/usb/draft.pvk");
            return PressOK(dlg);
        },
        &answerer);
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[1].message, "Please specify an alternative location.");
    EXPECT_EQ(answerer.GetShown()[1].title, "File Saving Problem");
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    EXPECT_EQ(d.GetChoice(), 25805);
    EXPECT_EQ(d.GetNewLocation(), "/media/usb/draft.pvk");
}

TEST(FileSaveProblemDialog, LocationControlsFollowTheChoice)
{
    Dlg d("Collage", "", kPath, nullptr);
    wxWindow* field = d.FindWindow(25806);
    wxWindow* chooser = d.FindWindow(25807);
    // No event loop is running, so the update handlers that enable the location controls have to
    // be called by hand after each change of choice.
    d.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(field->IsEnabled());
    EXPECT_FALSE(chooser->IsEnabled());

    Select(&d, 25805);
    d.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(field->IsEnabled());
    EXPECT_TRUE(chooser->IsEnabled());

    Select(&d, 25803);
    d.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(field->IsEnabled());

    Dlg disabled("Collage", "", kPath, nullptr);
    disabled.DisableSaveElsewhere();
    EXPECT_FALSE(disabled.FindWindow(25805)->IsEnabled());
    // An update round must not bring the location controls back once saving elsewhere is disabled.
    disabled.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(disabled.FindWindow(25806)->IsEnabled());
    EXPECT_FALSE(disabled.FindWindow(25807)->IsEnabled());
}

TEST(FileSaveProblemDialog, LocationChooserStartsAtTheFailedFileOrTheTypedOne)
{
    // Choosers start only in folders that exist (else in the writer's documents folder).
    qmTempDir home;
    const wxString novels = home.File("novels"), usb = home.File("usb");
    ASSERT_TRUE(wxMkdir(novels) && wxMkdir(usb));
    Dlg d("Outline", "Outline files (*.pvk)|*.pvk", novels + "/draft.pvk", nullptr);
    qmDialogAnswerer answerer;
    struct Seen
    {
        wxString message, folder, name, wildcard;
        long style = 0;
    };
    std::vector<Seen> seen;
    // Copies the chooser's settings while it is open, since it may be gone once the click returns.
    // Answering with cancel means that no path is picked, so the field keeps the text the test put
    // there.
    const auto look = [&](wxDialog* shown) {
        auto* chooser = wxDynamicCast(shown, wxFileDialog);
        EXPECT_NE(chooser, nullptr);
        if (chooser)
            seen.push_back({chooser->GetMessage(), chooser->GetDirectory(), chooser->GetFilename(),
                            chooser->GetWildcard(), chooser->GetWindowStyle()});
        return wxID_CANCEL;
    };
    // Two answers are queued, one for each of the two clicks on the chooser button below.
    answerer.Answer(look).Answer(look);
    Select(&d, 25805);
    Click(&d, 25807);
    // A typed location is where the chooser starts next time.
    Find<wxTextCtrl>(&d, 25806)->ChangeValue(usb + "/copy.pvk");
    Click(&d, 25807);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, "New Location");
    // The failed path is split for the chooser: the folder is everything before "/draft.pvk" and
    // the name is "draft.pvk". The second round splits the typed path in the same way.
    EXPECT_EQ(seen[0].folder, novels);
    EXPECT_EQ(seen[0].name, "draft.pvk");
    EXPECT_EQ(seen[0].wildcard, "Outline files (*.pvk)|*.pvk");
    EXPECT_TRUE(seen[0].style & wxFD_SAVE);
    EXPECT_TRUE(seen[0].style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(seen[1].folder, usb);
    EXPECT_EQ(seen[1].name, "copy.pvk");
    // Cancelling the chooser leaves the field alone.
    EXPECT_EQ(Find<wxTextCtrl>(&d, 25806)->GetValue(), usb + "/copy.pvk");
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

// Through the keyboard and the mouse, as a person meets the dialog.
TEST(FileSaveProblemDialog, KeyboardStartsOnTheChoicesAndEnterInTheLocationConfirms)
{
    Dlg d("Outline", "", kPath, nullptr);
    wxWindow* firstFocus = nullptr;
    const int result = qmRunModalWithRealEvents(d, [&](wxDialog&) {
        // Read before any click, since clicking moves the focus.
        firstFocus = wxWindow::FindFocus();
        qmClickWindow(d.FindWindow(Dlg::ID_SAVE_ELSEWHERE));
        qmSettleWindows(); // the location field is enabled on the next idle round
        qmClickWindow(d.FindWindow(Dlg::ID_NEW_LOCATION));
        qmTypeText("/media/usb/draft.pvk");
        // Enter goes to the location field, which has the focus after the click and the typing. It
        // must confirm the dialog just as the OK button would.
        qmPressKey(WXK_RETURN);
    });
    EXPECT_EQ(firstFocus, d.FindWindow(Dlg::ID_TRY_AGAIN));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(d.GetChoice(), Dlg::ID_SAVE_ELSEWHERE);
    EXPECT_EQ(d.GetNewLocation(), "/media/usb/draft.pvk");
}

TEST(FileSaveProblemDialog, WithoutSaveElsewhereNothingInvitesChoosingALocation)
{
    Dlg d("Outline", "", kPath, nullptr);
    d.DisableSaveElsewhere();
    wxWindow* text = nullptr;
    // The hint is found by its exact wording, so changing that label means changing this text as
    // well.
    for (wxWindow* child : d.GetChildren())
        if (auto* label = wxDynamicCast(child, wxStaticText))
            if (label->GetLabel() == "Choose a new location by clicking '...' below.")
                text = label;
    ASSERT_NE(text, nullptr);
    const int result = qmRunModalWithRealEvents(d, [&](wxDialog&) {
        EXPECT_FALSE(d.FindWindow(Dlg::ID_NEW_LOCATION)->IsShownOnScreen());
        EXPECT_FALSE(d.FindWindow(Dlg::ID_CHOOSE_LOCATION)->IsShownOnScreen());
        // IsThisEnabled looks at the label's own state and not at its parents', so a disabled
        // dialog could not make this pass.
        EXPECT_FALSE(text->IsThisEnabled());
        // A click on the disabled choice changes nothing.
        qmClickWindow(d.FindWindow(Dlg::ID_SAVE_ELSEWHERE));
        qmClickWindow(d.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(d.GetChoice(), Dlg::ID_TRY_AGAIN);
}
