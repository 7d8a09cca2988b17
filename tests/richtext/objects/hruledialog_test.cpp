/*
 * Checks the rule dialog without showing it. Values travel from the rule record to the controls
 * and back only through the two transfer calls, which the tests make themselves because no modal
 * loop does it for them. Each colour has a check box that decides whether it is stored. The last
 * test goes through the rule kind's Edit, with an answerer standing in for the user, and looks at
 * the URL that ends up in the control.
 */
#include "richtext/objects/hruledialog.h"
#include "richtext/objects/specialobject.h"

#include "controls/colourswatch.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

namespace {

// Returns null when the id is missing or belongs to another control class, so a test that uses
// several controls checks the pointers before reading them.
template <typename Control>
Control* RuleDialogTestControl(wxDialog& dialog, int id)
{
    return wxDynamicCast(dialog.FindWindow(id), Control);
}

} // namespace

TEST(HRuleDialog, OpensWithTheRuleAndStoresColoursByTheirBoxes)
{
    wxRichTextHRuleDialog dialog(nullptr);
    EXPECT_EQ(wxS("dialog"), dialog.GetName());
    ASSERT_TRUE(dialog.TransferDataToWindow());
    auto* style = RuleDialogTestControl<wxChoice>(dialog, wxRichTextHRuleDialog::ID_STYLE);
    auto* alignment = RuleDialogTestControl<wxChoice>(dialog, wxRichTextHRuleDialog::ID_ALIGNMENT);
    auto* width = RuleDialogTestControl<wxTextCtrl>(dialog, wxRichTextHRuleDialog::ID_WIDTH);
    auto* colourCheck = RuleDialogTestControl<wxCheckBox>(dialog, wxRichTextHRuleDialog::ID_COLOUR_CHECK);
    auto* colour = RuleDialogTestControl<wxColourSwatch>(dialog, wxRichTextHRuleDialog::ID_COLOUR);
    auto* backgroundCheck = RuleDialogTestControl<wxCheckBox>(dialog, wxRichTextHRuleDialog::ID_BACKGROUND_CHECK);
    auto* background = RuleDialogTestControl<wxColourSwatch>(dialog, wxRichTextHRuleDialog::ID_BACKGROUND);
    ASSERT_TRUE(style && alignment && width && colourCheck && colour && backgroundCheck && background);
    EXPECT_EQ(11u, style->GetCount());
    // The fresh record has style 2, which is also the index of "Default" in the list. The choice
    // positions therefore have to keep the order of the style numbers, just as 5 must stay
    // "Dashed".
    EXPECT_EQ(wxS("Default"), style->GetStringSelection());
    EXPECT_EQ(wxS("Left"), alignment->GetStringSelection());
    EXPECT_EQ(wxS("100%"), width->GetValue());
    EXPECT_FALSE(colourCheck->GetValue());
    EXPECT_FALSE(backgroundCheck->GetValue());

    wxRichTextHRuleInfo red;
    red.m_colour = wxS("#ff0000");
    red.m_backgroundColour = wxS("#00FF00");
    red.m_style = 5;
    dialog.SetRule(red);
    // The controls still show the old rule until the new one is transferred. A colour in the
    // record ticks its box, and lower-case hex digits are accepted.
    ASSERT_TRUE(dialog.TransferDataToWindow());
    EXPECT_TRUE(colourCheck->GetValue());
    EXPECT_EQ(*wxRED, colour->GetColour());
    EXPECT_EQ(wxS("Dashed"), style->GetStringSelection());
    // Unticking stores no colour even though the swatch still shows one.
    backgroundCheck->SetValue(false);
    alignment->SetSelection(2);
    // Only this call changes the record. The colour comes back in upper case, "#FF0000", although
    // it was set as "#ff0000", and the list position 2 is stored as the alignment.
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(wxS("#FF0000"), dialog.GetRule().m_colour);
    EXPECT_TRUE(dialog.GetRule().m_backgroundColour.empty());
    EXPECT_EQ(2, dialog.GetRule().m_alignment);
    EXPECT_EQ(5, dialog.GetRule().m_style);
}

TEST(HRuleDialog, ChoosingAColourTicksItsBoxAndHelpStaysOff)
{
    wxRichTextHRuleDialog dialog(nullptr);
    dialog.TransferDataToWindow();
    auto* backgroundCheck = RuleDialogTestControl<wxCheckBox>(dialog, wxRichTextHRuleDialog::ID_BACKGROUND_CHECK);
    auto* background = RuleDialogTestControl<wxColourSwatch>(dialog, wxRichTextHRuleDialog::ID_BACKGROUND);
    background->SetColour(wxColour(0x12, 0x34, 0x56));
    // Built by hand in place of a user's choice in the swatch. The id and the event object say
    // which swatch it was, and only that swatch's box may become ticked.
    wxColourSwatchEvent chosen(wxEVT_COLOUR_SWATCH_CLICKED, wxRichTextHRuleDialog::ID_BACKGROUND);
    chosen.SetEventObject(background);
    background->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(backgroundCheck->GetValue());
    EXPECT_FALSE(RuleDialogTestControl<wxCheckBox>(dialog, wxRichTextHRuleDialog::ID_COLOUR_CHECK)->GetValue());
    dialog.TransferDataFromWindow();
    // The three colour components are written as two hex digits each, so 0x12, 0x34 and 0x56 give
    // "#123456".
    EXPECT_EQ(wxS("#123456"), dialog.GetRule().m_backgroundColour);

    // Update handlers normally run in idle time, which never comes in this test, so they are run
    // now for the dialog and its children.
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(dialog.FindWindow(wxID_HELP)->IsEnabled());
    EXPECT_EQ(-1, wxRichTextHRuleDialog::GetHelpTopic());
}

TEST(HRuleDialog, TheRuleKindEditsThroughTheDialog)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("rule"));
    auto* ctrl = new wxRichTextCtrl(frame, wxID_ANY);
    ctrl->SetValue(wxS("abc"));
    wxRichTextAttr attr;
    attr.SetURL(wxS("object:Width='50%';Style='2';type='hrule'"));
    // Puts the rule's URL on the "b", the one character in the range from 1 to 2. Edit is later
    // given the same range and an object with the same URL.
    ctrl->SetStyle(1, 2, attr);

    wxRichTextHRuleObjectTemplate kind;
    wxRichTextSpecialObject obj(wxS("object:Width='50%';Style='2';type='hrule'"));
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_CANCEL);
        EXPECT_FALSE(kind.Edit(ctrl, obj, wxRichTextRange(1, 2), nullptr));
        // The dialog did come up, so the false result above stems from the cancel and not from an
        // earlier refusal.
        EXPECT_EQ(1u, answerer.GetShownCount());
    }
    {
        qmDialogAnswerer answerer;
        // Plays the user: checks that the right dialog opened with the stored width, types a new
        // one and accepts.
        answerer.Answer([](wxDialog* dialog) {
            auto* rule = wxDynamicCast(dialog, wxRichTextHRuleDialog);
            EXPECT_NE(nullptr, rule);
            EXPECT_EQ(10000, dialog->GetId());
            dialog->TransferDataToWindow();  // what showing it would do
            EXPECT_EQ(wxS("50%"), RuleDialogTestControl<wxTextCtrl>(*dialog, wxRichTextHRuleDialog::ID_WIDTH)->GetValue());
            RuleDialogTestControl<wxTextCtrl>(*dialog, wxRichTextHRuleDialog::ID_WIDTH)->SetValue(wxS("80%"));
            // Returning wxID_OK does not run the OK button's handler, which would normally copy
            // the controls into the record, so it is done here.
            dialog->TransferDataFromWindow();
            return wxID_OK;
        });
        EXPECT_TRUE(kind.Edit(ctrl, obj, wxRichTextRange(1, 2), nullptr));
    }
    wxRichTextAttr now;
    ASSERT_TRUE(ctrl->GetStyle(1, now));
    // Width, Style and type keep their places from the old URL, and the properties it lacked are
    // added behind them in the record's order.
    EXPECT_EQ(wxS("object:Width='80%';Style='2';type='hrule';Height='';BoxHeight='';Alignment='0';Colour='';"
                  "BackgroundColour='';CustomCSS='';Class=''"),
              now.GetURL());
    // The change has to go through the control's undo history like any other edit.
    EXPECT_TRUE(ctrl->CanUndo());

    // This URL gives no usable object, so Edit must give up before any dialog is shown, which the
    // count of 0 confirms.
    wxRichTextSpecialObject invalid(wxS("object:=x"));
    qmDialogAnswerer none;
    EXPECT_FALSE(kind.Edit(ctrl, invalid, wxRichTextRange(1, 2), nullptr));
    EXPECT_EQ(0u, none.GetShownCount());
    frame->Destroy();
}
