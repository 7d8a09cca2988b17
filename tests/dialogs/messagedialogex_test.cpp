/*
 * Exercises the message box through its two entrances: wxMessageBoxEx, which answers with a style
 * flag, and wxMessageDialogEx, whose ShowModal answers with a button id. Tests of labels, icons
 * and text build the dialog and read its child windows without showing it. Tests that need an
 * answer set up a callback before the modal call, since that call blocks until something inside it
 * ends the dialog. Escape goes through real key events, so focus and key routing take part.
 */
#include "dialogs/messagedialogex.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <vector>

namespace {

wxCheckBox* MessageBoxCheck(wxWindow* dialog)
{
    // The search is limited to the dialog's own descendants. Without a check box the lookup gives
    // null, the cast passes null on, and callers test for it.
    return wxDynamicCast(wxWindow::FindWindowByName("check", dialog), wxCheckBox);
}

std::vector<wxString> MessageBoxButtonLabels(wxWindow* dialog)
{
    std::vector<wxString> labels;
    // Walks direct children in their creation order, so the result shows the order in which the
    // buttons were made. A button inside a nested panel would not be listed.
    for (wxWindow* child : dialog->GetChildren())
        if (wxDynamicCast(child, wxButton))
            labels.push_back(child->GetLabel());
    return labels;
}

const long kMessageBoxAllButtons = wxYES | wxYES_TO_ALL | wxNO | wxNO_TO_ALL | wxOK | wxCANCEL;

} // namespace

TEST(MessageBoxEx, AnswersTheStyleFlagOfTheButtonPressed)
{
    struct Row
    {
        long style;
        int press; // a button id, or wxID_CLOSE for the close box
        int expected;
    };
    // The "to all" answers are compared with plain numbers, so a change in the returned value
    // shows even if a named constant changed along with it. The last two rows have no Cancel
    // button, yet the close box still answers wxCANCEL.
    const Row rows[] = {
        {kMessageBoxAllButtons, wxID_YES, wxYES},
        {kMessageBoxAllButtons, wxID_YESTOALL, 0x100000},
        {kMessageBoxAllButtons, wxID_NO, wxNO},
        {kMessageBoxAllButtons, wxID_NOTOALL, 0x200000},
        {kMessageBoxAllButtons, wxID_OK, wxOK},
        {kMessageBoxAllButtons, wxID_CANCEL, wxCANCEL},
        {wxYES | wxNO, wxID_CLOSE, wxCANCEL},
        {wxOK, wxID_CLOSE, wxCANCEL},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.press);
        qmDialogAnswerer answerer;
        // Runs while wxMessageBoxEx below is blocked in its modal loop, so it must be registered
        // first. Capturing row by reference is fine, as the answerer ends with this pass of the
        // loop.
        answerer.Answer([&](wxDialog* shown) {
            EXPECT_NE(dynamic_cast<wxMessageDialogEx*>(shown), nullptr);
            EXPECT_EQ(shown->GetTitle(), "Question");
            // wxID_CLOSE stands for no button here, so that case closes the window instead of
            // looking for something to click.
            if (row.press == wxID_CLOSE)
                shown->Close();
            else
                EXPECT_TRUE(qmClickButton(shown, row.press));
            // Read after the press, when the dialog's own handler has already set the code.
            return shown->GetReturnCode();
        });
        // The icon flag travels in the same style word as the buttons and must not turn up in the
        // answer.
        EXPECT_EQ(wxMessageBoxEx("Replace the file?", "Question", row.style | wxICON_QUESTION), row.expected);
        EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    }
}

TEST(MessageDialogEx, ButtonsComeInTheirOrderWithTheirLabels)
{
    wxMessageDialogEx dialog(nullptr, "Message", "Caption", kMessageBoxAllButtons);
    EXPECT_EQ(MessageBoxButtonLabels(&dialog), (std::vector<wxString>{"&Yes", "Yes to &All", "&No", "No &to All", "&OK",
                                                             "&Cancel"}));
    EXPECT_EQ(dialog.GetTitle(), "Caption");
    // With this extra style, command events stop at the dialog instead of travelling up to a
    // parent window's handlers.
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    EXPECT_EQ(MessageBoxCheck(&dialog), nullptr);

    // Flags left out drop their buttons without disturbing the order of the others.
    wxMessageDialogEx fewer(nullptr, "Message", "Caption", wxNO | wxOK);
    EXPECT_EQ(MessageBoxButtonLabels(&fewer), (std::vector<wxString>{"&No", "&OK"}));
}

TEST(MessageDialogEx, DisplayNextTimeSitsLeftTickedAndFollowsTheAnswer)
{
    const long style = wxYES | wxNO | wxDISPLAY_NEXT_TIME | wxICON_INFORMATION;
    for (int press : {int(wxID_NO), int(wxID_CANCEL)})
    {
        SCOPED_TRACE(press);
        // The Cancel button is added only in the round that presses it. The No round runs with
        // just Yes and No.
        wxMessageDialogEx dialog(nullptr, "Back up now?", "Backup", style | (press == wxID_CANCEL ? wxCANCEL : 0));
        qmDialogAnswerer answerer;
        answerer.Answer([&](wxDialog* shown) {
            shown->InitDialog();
            wxCheckBox* check = MessageBoxCheck(shown);
            EXPECT_NE(check, nullptr);
            // ASSERT_NE cannot be used here, because it returns without a value from a lambda that
            // must return an int. The cast gives both returns one type, which the deduced return
            // type needs.
            if (!check)
                return int(wxID_CANCEL);
            EXPECT_EQ(check->GetLabel(), "&Display next time");
            EXPECT_TRUE(check->GetValue());
            // Positions are relative to the parent and grow to the right, so these two comparisons
            // fix the order check box, Yes, No.
            EXPECT_LT(check->GetPosition().x, shown->FindWindow(wxID_YES)->GetPosition().x);
            EXPECT_LT(shown->FindWindow(wxID_YES)->GetPosition().x, shown->FindWindow(wxID_NO)->GetPosition().x);
            EXPECT_EQ(shown->GetDefaultItem(), shown->FindWindow(wxID_YES));
            // The box starts ticked, so unticking it makes the two rounds differ: No leaves
            // m_displayNextTime false, Cancel leaves it true.
            check->SetValue(false);
            EXPECT_TRUE(qmClickButton(shown, press));
            return shown->GetReturnCode();
        });
        EXPECT_EQ(dialog.ShowModal(), press);
        // After No the flag is the box's state; after Cancel it keeps its value.
        EXPECT_EQ(dialog.m_displayNextTime, press == wxID_CANCEL);
    }
}

// Escape pressed for real, with the focus on the check box: the box closes whatever its buttons, as its
// Cancel, else its No, else its OK, and the check box's state is not taken.
TEST(MessageDialogEx, EscapeClosesEveryBoxAsCancelElseNoElseOk)
{
    const struct
    {
        long style;
        int answer;
        int boxAnswer; // what wxMessageBoxEx makes of it
    } rows[] = {
        {wxYES | wxNO, wxID_NO, wxNO},
        {wxYES | wxYES_TO_ALL | wxNO | wxNO_TO_ALL, wxID_NO, wxNO},
        {wxYES | wxNO | wxCANCEL, wxID_CANCEL, wxCANCEL},
        {wxOK, wxID_OK, wxOK},
        {wxOK | wxCANCEL, wxID_CANCEL, wxCANCEL},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.style);
        wxMessageDialogEx dialog(nullptr, "There are no file sets yet. Define a standard one?", "Default File Set",
                                 row.style | wxICON_INFORMATION | wxDISPLAY_NEXT_TIME);
        bool focusOnCheck = false;
        const int result = qmRunModalWithRealEvents(dialog, [&](wxDialog& shown) {
            wxCheckBox* check = MessageBoxCheck(&shown);
            ASSERT_NE(check, nullptr);
            check->SetValue(false); // unticked, not taken
            // The key goes to whichever control has the focus, so the focus has to arrive before
            // Escape is pressed; settling the windows in between gives it time to.
            check->SetFocus();
            qmSettleWindows();
            focusOnCheck = wxWindow::FindFocus() == check;
            qmPressKey(WXK_ESCAPE);
        });
        // Without the focus on the check box, the result below would not show that Escape gets
        // from that control to the dialog.
        EXPECT_TRUE(focusOnCheck);
        EXPECT_EQ(result, row.answer);
        EXPECT_TRUE(dialog.m_displayNextTime) << "Escape keeps the value from before";
    }
    // wxMessageBoxEx answers Escape as the style flag of the button it stood for.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.style);
        qmDialogAnswerer answerer;
        // wxMessageBoxEx makes its dialog itself, so the key press is attached through the
        // answerer. For a box with only Yes and No, Escape gives wxNO, while the close box in the
        // first test gives wxCANCEL.
        qmAnswerWithRealEvents(answerer, [](wxDialog&) { qmPressKey(WXK_ESCAPE); });
        EXPECT_EQ(wxMessageBoxEx("Continue?", "Archive Extraction", row.style | wxICON_INFORMATION), row.boxAnswer);
    }
}

TEST(MessageDialogEx, OwnLabelsAndDefaultButtonAreTakenBeforeCreate)
{
    // The default constructor leaves the window unbuilt, so labels, default button and check state
    // can be set first. Create then builds the controls from them; the labels would come too late
    // afterwards.
    wxMessageDialogEx dialog;
    dialog.m_yesLabel = "Keep";
    dialog.m_noLabel = "Discard";
    dialog.m_defaultButtonId = wxID_NO;
    dialog.m_displayNextTime = false;
    dialog.Create(nullptr, "Keep the changes?", "Changes", wxYES | wxNO | wxCANCEL | wxDISPLAY_NEXT_TIME);
    dialog.InitDialog();
    EXPECT_EQ(dialog.FindWindow(wxID_YES)->GetLabel(), "Keep");
    EXPECT_EQ(dialog.FindWindow(wxID_NO)->GetLabel(), "Discard");
    // A default button chosen by the caller wins over the usual rule, which would pick Yes for
    // this style.
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_NO));
    EXPECT_FALSE(MessageBoxCheck(&dialog)->GetValue());
}

TEST(MessageDialogEx, DefaultButtonIsOkThenYesThenYesToAll)
{
    // OK wins even though Yes stands before it in the row of buttons. Yes to All is the default
    // only when neither OK nor Yes is there.
    const std::pair<long, int> rows[] = {
        {wxYES | wxNO | wxOK, wxID_OK},
        {wxYES_TO_ALL | wxYES | wxNO, wxID_YES},
        {wxYES_TO_ALL | wxNO_TO_ALL, wxID_YESTOALL},
    };
    for (const auto& row : rows)
    {
        wxMessageDialogEx dialog(nullptr, "Message", "Caption", row.first);
        dialog.InitDialog();
        // The member was not set by the caller, so it now holds the id the dialog chose by itself.
        EXPECT_EQ(dialog.m_defaultButtonId, row.second);
        EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(row.second));
    }
}

TEST(MessageDialogEx, IconFollowsTheStyleAndFallsBackToBuiltInPictures)
{
    // Question wins when both flags are given, the hand shares the exclamation picture, and no
    // icon flag at all gives the info picture.
    const std::pair<long, wxString> rows[] = {
        {wxICON_QUESTION | wxICON_EXCLAMATION, "question.xpm"},
        {wxICON_EXCLAMATION, "exclamation.xpm"},
        {wxICON_HAND, "exclamation.xpm"},
        {0, "info.xpm"},
    };
    for (const auto& row : rows)
    {
        wxMessageDialogEx dialog(nullptr, "Message", "Caption", wxOK | wxCANCEL | row.first);
        auto* icon = wxDynamicCast(wxWindow::FindWindowByName("staticBitmap", &dialog), wxStaticBitmap);
        ASSERT_NE(icon, nullptr);
        const wxBitmap expected = dialog.GetBitmapResource(row.second);
        ASSERT_TRUE(expected.IsOk()) << row.second;
        EXPECT_EQ(expected.GetSize(), wxSize(32, 32));
        EXPECT_EQ(icon->GetBitmap().GetSize(), wxSize(32, 32));
        // The same picture: compare a few pixels of the two.
        const wxImage a = icon->GetBitmap().ConvertToImage();
        // The samples lie on the diagonal at 4, 13, 22 and 31, the last being the corner pixel of
        // a 32 x 32 picture. Only red is compared.
        const wxImage b = expected.ConvertToImage();
        for (int i = 4; i < 32; i += 9)
            EXPECT_EQ(a.GetRed(i, i), b.GetRed(i, i)) << row.second;
    }
    wxMessageDialogEx dialog(nullptr, "Message", "Caption", wxOK);
    // Names are matched exactly, including case: "info.xpm" is found above, "Info.xpm" is not. An
    // unknown name gives an invalid bitmap.
    EXPECT_FALSE(dialog.GetBitmapResource("other.xpm").IsOk());
    EXPECT_FALSE(dialog.GetBitmapResource("Info.xpm").IsOk());
}

TEST(MessageDialogEx, LongMessageIsWrappedAt460Pixels)
{
    // Forty sentences of 33 characters make 1320 characters without a line break of their own, far
    // more than one line holds.
    wxString message;
    for (int i = 0; i < 40; ++i)
        message += "A writer's message that goes on. ";
    wxMessageDialogEx dialog(nullptr, message, "Caption", wxOK);
    auto* text = wxDynamicCast(wxWindow::FindWindowByName("staticText", &dialog), wxStaticText);
    ASSERT_NE(text, nullptr);
    EXPECT_LE(text->GetSize().x, 460);
    // The lower bound catches text wrapped much too narrowly, which the upper bound alone would
    // accept.
    EXPECT_GT(text->GetSize().x, 300);
    EXPECT_TRUE(text->GetLabel().Contains("\n"));
}

TEST(MessageDialogEx, AnAmpersandInANameIsShownAsItStands)
{
    // Messages name files and folders; "&" there is no mnemonic, also where the message is wrapped.
    const wxString name = wxString::FromUTF8("V\xC3\xA6r\xC3\xB8y & \xE5\x8C\x97\xE4\xBA\xAC");
    // The first message is short, the second long enough to be wrapped, so both ways of setting
    // the label meet the ampersand.
    for (const wxString& message :
         {wxString::Format("Sorry, could not open %s.", name),
          wxString::Format("Sorry, could not open %s, which a writer keeps in a folder whose name is long enough "
                           "for the message to be wrapped over more than one line of the box.",
                           name)})
    {
        wxMessageDialogEx dialog(nullptr, message, "Caption", wxOK);
        auto* text = wxDynamicCast(wxWindow::FindWindowByName("staticText", &dialog), wxStaticText);
        ASSERT_NE(text, nullptr);
        // GetLabelText removes mnemonic markers. An ampersand put into the label unescaped would
        // be lost here and the comparison would fail.
        wxString shown = text->GetLabelText();
        // Wrapping turns a space into a line break, so turning breaks back into spaces restores
        // the message.
        shown.Replace("\n", " ");
        EXPECT_EQ(message, shown);
    }
}
