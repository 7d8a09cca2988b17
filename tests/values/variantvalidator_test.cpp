/*
 * Checks that a generic variant validator carries a value from a variant into a control and back.
 * The controls sit on a frame that is not shown, and the transfers are called on the validators
 * directly, so no dialog is run. Later steps cover variants that are unsupported, null or absent.
 */
#include "values/variantvalidator.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

TEST(GenericVariantValidator, MovesValuesBetweenVariantAndControl)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "validator");

    wxVariant flag(false, "flag");
    wxCheckBox* box = new wxCheckBox(frame, wxID_ANY, "flag", wxDefaultPosition, wxDefaultSize, 0,
                                     wxGenericVariantValidator(&flag));
    wxVariant text(wxString("hello"), "text");
    wxTextCtrl* edit = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                      wxGenericVariantValidator(&text));

    // Transfers go through GetValidator because each control keeps a clone of the temporary
    // validator it was given; the clone still points at the same variant.
    ASSERT_TRUE(box->GetValidator()->TransferToWindow());
    ASSERT_TRUE(edit->GetValidator()->TransferToWindow());
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ("hello", edit->GetValue());

    box->SetValue(true);
    edit->ChangeValue("changed");
    ASSERT_TRUE(box->GetValidator()->TransferFromWindow());
    ASSERT_TRUE(edit->GetValidator()->TransferFromWindow());
    EXPECT_TRUE(flag.GetBool());
    EXPECT_EQ("changed", text.GetString());
    // A transfer replaces the value and leaves the variant's name alone.
    EXPECT_EQ("text", text.GetName());

    // Unsupported or missing values: no target, and transfers refuse.
    wxVariant ratio(0.5);
    wxGenericVariantValidator doubles(&ratio);
    EXPECT_FALSE(doubles.SetUpTarget());
    EXPECT_FALSE(doubles.TransferToWindow());
    wxVariant null;
    wxGenericVariantValidator nothing(&null);
    EXPECT_FALSE(nothing.SetUpTarget());
    wxGenericVariantValidator absent(nullptr);
    EXPECT_FALSE(absent.SetUpTarget());
    // With no variant there is nothing to check, so validation passes although no target can be
    // set up.
    EXPECT_TRUE(absent.Validate(frame));

    // Clones point at their own buffers.
    wxVariant number(5L);
    wxTextCtrl* numberEdit = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                            wxGenericVariantValidator(&number));
    ASSERT_TRUE(numberEdit->GetValidator()->TransferToWindow());
    EXPECT_EQ("5", numberEdit->GetValue());
    numberEdit->ChangeValue("12");
    ASSERT_TRUE(numberEdit->GetValidator()->TransferFromWindow());
    EXPECT_EQ(12, number.GetLong());
    frame->Destroy();
}
