/*
 * These tests check the dialog that asks what to print and with which template, first by itself
 * and then through the hook that the print command calls. Settings live in a project manager with
 * a configuration held in memory, so the user's own are not touched. A template can be named
 * before the dialog is created or chosen in its combo box, and both ways should end at the
 * selection panel. The hook test answers the dialog from a callback and then checks what reached
 * the caller's variables and the settings.
 */
#include "exportwizardfixture.h"

#include "outline/editor/outlineexports.h"
#include "outline/importexport/componentselectionpanel.h"
#include "outline/importexport/printselectionsdialog.h"
#include "outline/reports/report.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/memconf.h>
#include <wx/stattext.h>

namespace
{
// The dialog as the print command makes it: the template name first, then Create.
struct PrintDialogTest
{
    // The name has to be set before Create, which builds the controls and chooses the template
    // from it. The manager is declared before the dialog, so it also outlives it.
    PrintDialogTest(bool preview, const wxString& templateName, WizardFixture& f)
    {
        manager.SetConfig(new wxMemoryConfig, true);
        manager.GetConfig()->Write(wxS("General/ShowPrintSelectionsDialog"), true);
        dialog.SetTemplateName(templateName);
        qmPlotweaveComponentSelection all;
        all.SetAllSelected(true);
        dialog.Create(preview, &f.document, all, nullptr, wxID_ANY, wxS("Print Storm"));
    }
    pmProjectManager manager;
    qmPrintSelectionsDialog dialog;
};
} // namespace

TEST(PrintSelectionsDialog, TemplateTitleAndTree)
{
    WizardFixture f;
    {
        PrintDialogTest test(false, wxS("Second"), f);
        EXPECT_EQ(test.dialog.GetTitleText()->GetLabel(), "Print Project");
        EXPECT_EQ(test.dialog.GetTemplateCombo()->GetSelection(), 1);
        EXPECT_EQ(test.dialog.GetTemplateName(), "Second");
        // The panel must hold the very template that the lookup finds, hence the comparison of
        // pointers.
        EXPECT_EQ(test.dialog.GetSelectionPanel()->GetTemplate(), qmPlotweaveReport::FindTemplate(wxS("Second")));
        EXPECT_GT(test.dialog.GetSelectionPanel()->GetTree()->GetCount(), 4u);
    }
    {
        // A name no template has: the first entry, and no template for the tree.
        PrintDialogTest test(true, wxS("Gone"), f);
        EXPECT_EQ(test.dialog.GetTitleText()->GetLabel(), "Preview Project");
        EXPECT_EQ(test.dialog.GetTemplateCombo()->GetSelection(), 0);
        // The combo box falls back to its first entry and the name follows it, but the panel's
        // template stays null until the user really chooses one.
        EXPECT_EQ(test.dialog.GetTemplateName(), "Plain");
        EXPECT_EQ(test.dialog.GetSelectionPanel()->GetTemplate(), nullptr);
        // Mended: choosing takes the template at the index, whatever the combo box shows.
        test.dialog.GetTemplateCombo()->SetString(1, wxS("Zweite"));
        // Neither this call nor the changed label sends an event, so the choice is announced by
        // hand below. Entry 1 now reads "Zweite", and a lookup by the shown text would not find
        // "Second".
        test.dialog.GetTemplateCombo()->SetSelection(1);
        wxCommandEvent chosen(wxEVT_COMBOBOX, qmPrintSelectionsDialog::ID_TEMPLATE);
        chosen.SetEventObject(test.dialog.GetTemplateCombo());
        chosen.SetInt(1);
        test.dialog.GetTemplateCombo()->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(test.dialog.GetSelectionPanel()->GetTemplate(), qmPlotweaveReport::FindTemplate(wxS("Second")));
    }
}

// The print command's hook shows the dialog: OK stores the ticks, the template and the check box; Cancel
// leaves the store as it was.
TEST(PrintSelectionsDialog, TheHookAsksAndOkStoresTheChoices)
{
    WizardFixture f;
    pmProjectManager manager;
    manager.SetConfig(new wxMemoryConfig, true);
    manager.GetConfig()->Write(wxS("General/ShowPrintSelectionsDialog"), true);
    // Cancel has to come first: OK clears the stored setting, and the next dialog would then open
    // with its box unticked and fail the check in the callback.
    for (int answer : { wxID_CANCEL, wxID_OK })
    {
        SCOPED_TRACE(answer);
        qmDialogAnswerer answers;
        answers.Answer([answer](wxDialog* shown) {
            auto* dialog = wxDynamicCast(shown, qmPrintSelectionsDialog);
            // The cast to int is needed because the callback's other return gives an int, and a
            // lambda with a deduced return type must return the same type everywhere.
            if (!dialog)
                return int(wxID_CANCEL);
            // Called by hand so that the controls hold the stored values before they are checked
            // and changed.
            dialog->TransferDataToWindow();
            auto* box = wxDynamicCast(dialog->FindWindow(qmPrintSelectionsDialog::ID_SHOW_NEXT_TIME), wxCheckBox);
            EXPECT_TRUE(box && box->GetValue());
            if (box)
                box->SetValue(false);
            dialog->GetTemplateCombo()->SetSelection(1);
            // Only OK moves the controls' values back. The changes made above must be lost on
            // Cancel.
            if (answer == wxID_OK)
                dialog->TransferDataFromWindow();
            return answer;
        });
        qmPlotweaveComponentSelection selection;
        selection.SetAllSelected(true);
        wxString templateName = wxS("Plain");
        // The selection and the template name go in as the starting choice and come back changed
        // only after OK.
        const int result = qmGetOutlineExportHooks().ShowPrintSelectionsDialog(false, &f.document, selection,
                                                                               templateName, nullptr, wxS("Print Storm"));
        EXPECT_EQ(result, answer);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].title, "Print Storm");
        // The fallback value is true, so a false result after OK proves that the setting was
        // really written.
        const bool stored = manager.GetConfig()->ReadBool(wxS("General/ShowPrintSelectionsDialog"), true);
        if (answer == wxID_OK)
        {
            EXPECT_FALSE(stored);
            EXPECT_EQ(templateName, "Second");
            EXPECT_FALSE(selection.GetComponents().empty());
            // While everything counts as selected, any sheet would pass the next check. Switching
            // that off leaves only the ticks that the dialog stored.
            selection.SetAllSelected(false);
            EXPECT_TRUE(selection.IsSheetSelected(wxS("Main")));
        }
        else
        {
            EXPECT_TRUE(stored);
            EXPECT_EQ(templateName, "Plain");
        }
    }
}
