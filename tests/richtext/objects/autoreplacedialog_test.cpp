/*
 * Drives the auto-replace editor dialog through its own events and checks that its controls and
 * the database passed to it agree. The helpers look up a control by id, send a button click or
 * type into a field, and ask the dialog whether a control should be enabled. Most edits show in
 * the database straight away, while the enable check box is kept only on one way of leaving. Where
 * a modal window would block, an answer is queued before it opens.
 */
#include "richtext/objects/autoreplace.h"
#include "richtext/objects/autoreplacedialog.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace {

template <typename Control>
Control* AutoReplaceDialogTestControl(wxWindow* dialog, int id)
{
    // The result is null both when no window has the id and when the window is of another class,
    // so one assertion on the pointer covers both.
    return wxDynamicCast(dialog->FindWindow(id), Control);
}

void AutoReplaceDialogTestClick(wxWindow* dialog, int id)
{
    // ProcessEvent runs the handler before it returns, so a test can read the result on the next
    // line without an event loop.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
}

void AutoReplaceDialogTestType(wxTextCtrl* field, const wxString& text)
{
    field->SetValue(text); // sends the text-updated event, as typing does
}

bool AutoReplaceDialogTestEnabled(wxWindow* dialog, int id)
{
    // Asks the update handler directly instead of reading the control's state. If no handler sets
    // the enabled flag, GetSetEnabled is false and the control counts as enabled.
    wxUpdateUIEvent update(id);
    update.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
}

} // namespace

TEST(AutoReplaceEditorDialog, EditsReachTheDatabaseAtOnce)
{
    wxRichTextAutoReplaceDatabase db;
    db.AddItem(wxRichTextAutoReplaceItem(wxS("(c)"), wxS("C")));
    // Starting with an empty quote gives the button an empty label, so the reset at the end has a
    // visible change to make.
    db.GetProperties().SetSingleQuoteStartString(wxString());
    wxRichTextAutoReplaceEditorDialog dialog(&db, nullptr);
    EXPECT_EQ(wxS("dialog"), dialog.GetName());
    auto* notebook = AutoReplaceDialogTestControl<wxNotebook>(&dialog, wxRichTextAutoReplaceEditorDialog::ID_NOTEBOOK);
    auto* list = AutoReplaceDialogTestControl<wxCheckListBox>(&dialog, wxRichTextAutoReplaceEditorDialog::ID_ITEM_LIST);
    auto* replace = AutoReplaceDialogTestControl<wxTextCtrl>(&dialog, wxRichTextAutoReplaceEditorDialog::ID_REPLACE);
    auto* with = AutoReplaceDialogTestControl<wxTextCtrl>(&dialog, wxRichTextAutoReplaceEditorDialog::ID_WITH);
    auto* singleStart = AutoReplaceDialogTestControl<wxButton>(&dialog, wxRichTextAutoReplaceEditorDialog::ID_SINGLE_START);
    ASSERT_TRUE(notebook && list && replace && with && singleStart);
    ASSERT_EQ(2u, notebook->GetPageCount());
    EXPECT_EQ(wxS("Custom Quotes"), notebook->GetPageText(1));
    ASSERT_EQ(1u, list->GetCount());
    EXPECT_EQ(wxS("(c) becomes C"), list->GetString(0));
    EXPECT_EQ(0, list->GetSelection());
    EXPECT_EQ(wxS("(c)"), replace->GetValue());
    EXPECT_TRUE(singleStart->GetLabel().empty());
    EXPECT_FALSE(AutoReplaceDialogTestEnabled(&dialog, wxID_HELP));

    // Adding also moves the selection to the new row 1. The typing below therefore edits item 1
    // and leaves "(c)" in item 0 alone, which the delete step relies on.
    AutoReplaceDialogTestClick(&dialog, wxRichTextAutoReplaceEditorDialog::ID_ADD);
    ASSERT_EQ(2u, db.GetCount());
    EXPECT_EQ(1, list->GetSelection());
    AutoReplaceDialogTestType(replace, wxS("teh"));
    AutoReplaceDialogTestType(with, wxS("the"));
    EXPECT_EQ(wxS("teh"), db.GetItem(1)->GetTarget());
    EXPECT_EQ(wxS("the"), db.GetItem(1)->GetReplacement());
    EXPECT_EQ(wxS("teh becomes the"), list->GetString(1));
    EXPECT_TRUE(list->IsChecked(1));

    // Deleting the last row selects the new last row; deleting the only one clears the fields.
    AutoReplaceDialogTestClick(&dialog, wxRichTextAutoReplaceEditorDialog::ID_DELETE);
    ASSERT_EQ(1u, db.GetCount());
    EXPECT_EQ(0, list->GetSelection());
    EXPECT_EQ(wxS("(c)"), replace->GetValue());
    AutoReplaceDialogTestClick(&dialog, wxRichTextAutoReplaceEditorDialog::ID_DELETE);
    EXPECT_EQ(0u, db.GetCount());
    EXPECT_EQ(wxNOT_FOUND, list->GetSelection());
    EXPECT_TRUE(replace->GetValue().empty());
    EXPECT_FALSE(AutoReplaceDialogTestEnabled(&dialog, wxRichTextAutoReplaceEditorDialog::ID_DELETE));
    EXPECT_FALSE(AutoReplaceDialogTestEnabled(&dialog, wxRichTextAutoReplaceEditorDialog::ID_SYMBOL));

    // The reset has to reach both places: the button's label and the property in the database.
    AutoReplaceDialogTestClick(&dialog, wxRichTextAutoReplaceEditorDialog::ID_SINGLE_RESET);
    EXPECT_EQ(wxString(wxChar(0x2018)), singleStart->GetLabel());
    EXPECT_EQ(wxString(wxChar(0x2018)), db.GetProperties().GetSingleQuoteStartString());
}

TEST(AutoReplaceEditorDialog, OnlyCloseKeepsTheCheckBoxes)
{
    for (const bool byCloseButton : {true, false})
    {
        SCOPED_TRACE(byCloseButton);
        wxRichTextAutoReplaceDatabase db;
        db.AddDefaults();
        qmDialogAnswerer answerer;
        answerer.Answer([byCloseButton](wxDialog* shown) {
            // The controls are loaded before the box is read and unticked, so the change is made
            // on top of the loaded state.
            shown->TransferDataToWindow();
            auto* enable = AutoReplaceDialogTestControl<wxCheckBox>(shown, wxRichTextAutoReplaceEditorDialog::ID_ENABLE);
            EXPECT_TRUE(enable->GetValue());
            enable->SetValue(false);
            if (byCloseButton)
            {
                AutoReplaceDialogTestClick(shown, wxID_OK);
                return wxID_OK;
            }
            shown->Close();
            return wxID_CANCEL;
        });
        {
            // The inner block destroys the dialog before the database is checked, so the result
            // includes anything done on the way out.
            wxRichTextAutoReplaceEditorDialog dialog(&db, nullptr);
            dialog.ShowModal();
        }
        EXPECT_EQ(0, answerer.GetUnexpectedCount());
        // Unticked and left through wxID_OK, the setting reads false; unticked and left through
        // Close(), it is still true as in the defaults.
        EXPECT_EQ(!byCloseButton, db.GetProperties().GetAutoReplaceEnabled());
    }
}

TEST(AutoReplaceEditorDialog, CancelledSymbolPickerChangesNothing)
{
    wxRichTextAutoReplaceDatabase db;
    db.AddDefaults();
    wxRichTextAutoReplaceEditorDialog dialog(&db, nullptr);
    qmDialogAnswerer answerer;
    // Queued before the click, because the click opens the symbol picker modally and returns only
    // once that is answered.
    answerer.Answer(wxID_CANCEL);
    AutoReplaceDialogTestClick(&dialog, wxRichTextAutoReplaceEditorDialog::ID_DOUBLE_START);
    EXPECT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ(wxS("Symbols"), answerer.GetShown()[0].title);
    EXPECT_EQ(wxString(wxChar(0x201C)), db.GetProperties().GetDoubleQuoteStartString());
}
