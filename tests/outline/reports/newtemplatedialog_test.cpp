/*
 * Drives the dialog for a new report template through its controls and checks which names it takes
 * and which templates it lists. One test queues answers, runs the dialog modally and reads back
 * its result and the messages shown; the other inspects a dialog that is not shown and then edits
 * the template list. That list is static, so both tests hold a guard object that fills it before
 * the dialog is built and empties it at the end.
 */
#include "outline/reports/newtemplatedialog.h"
#include "outline/reports/report.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace
{
// Two listed templates, "Alpha" and "Beta", for one test.
struct NewTemplateDialogList
{
    // Clearing first keeps templates from earlier tests out, so index 0 is "Alpha" and index 1 is
    // "Beta".
    NewTemplateDialogList()
    {
        qmPlotweaveReport::DeleteTemplates();
        qmPlotweaveReport::AddTemplate(new qmPlotweaveReport(wxS("Alpha")));
        qmPlotweaveReport::AddTemplate(new qmPlotweaveReport(wxS("Beta")));
    }
    ~NewTemplateDialogList() { qmPlotweaveReport::DeleteTemplates(); }
};

// Types the name and picks the base as a user would, then presses OK.
int NewTemplateDialogAnswer(wxDialog* dialog, const wxString& name, int base)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(qmNewReportStyleDialog::ID_NEW_REPORT_STYLE_NAME));
    auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(qmNewReportStyleDialog::ID_NEW_REPORT_STYLE_BASE));
    // ASSERT macros do not compile in a function that returns a value, so the failure is recorded
    // here and the return below avoids the null pointers.
    EXPECT_TRUE(field && choice);
    if (!field || !choice)
        return wxID_CANCEL;
    // ChangeValue sets the text without sending a text event.
    field->ChangeValue(name);
    choice->SetSelection(base);
    // Reset so that wxID_OK read below must come from the click.
    dialog->SetReturnCode(0);
    qmClickButton(dialog, qmNewReportStyleDialog::ID_NEW_REPORT_STYLE_OK);
    // A refused name leaves the dialog open, which the answer reports as Cancel.
    return dialog->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}
} // namespace

TEST(NewReportStyleDialogTest, NamesThatAreTakenOrNoFileNameAreRefused)
{
    NewTemplateDialogList list;
    const struct
    {
        wxString name;
        bool accepted;
        // Null means that the message text is not compared; the count of dialogs shown still is.
        const wxChar* refusal;
    } cases[] = {
        { wxS("Fresh"), true, nullptr },
        { wxS("Alpha"), false, wxS("Please choose a unique report template name.") },
        { wxS("../escape"), false, nullptr },
        { wxS("a/b"), false, nullptr },
        { wxS("Semi;colon"), false, nullptr },
    };
    for (const auto& c : cases)
    {
        qmDialogAnswerer answerer;
        answerer.Answer([&](wxDialog* dialog) { return NewTemplateDialogAnswer(dialog, c.name, 1); });
        // A refused name brings up a message as a second dialog, which needs its own answer; hence
        // the count of 2 below.
        if (!c.accepted)
            answerer.Answer(wxID_OK);
        qmNewReportStyleDialog dialog(nullptr, wxS("New Report Template"));
        ASSERT_EQ(dialog.ShowModal(), c.accepted ? wxID_OK : wxID_CANCEL) << c.name;
        EXPECT_EQ(answerer.GetShownCount(), c.accepted ? 1u : 2u) << c.name;
        if (c.refusal)
            EXPECT_EQ(answerer.GetShown().back().message, c.refusal);
        if (c.accepted)
        {
            EXPECT_EQ(dialog.GetTemplateName(), c.name);
            EXPECT_EQ(dialog.GetBaseTemplateName(), wxS("Beta"));
        }
    }
}

TEST(NewReportStyleDialogTest, BaseChoiceListsTheTemplatesAndRemovingOneKeepsIt)
{
    NewTemplateDialogList list;
    qmNewReportStyleDialog dialog(nullptr, wxS("New Report Template"));
    auto* choice = dynamic_cast<wxChoice*>(dialog.FindWindow(qmNewReportStyleDialog::ID_NEW_REPORT_STYLE_BASE));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), wxS("Alpha"));
    EXPECT_EQ(choice->GetSelection(), 0);
    EXPECT_TRUE(qmNewReportStyleDialog::IsAcceptableName(wxS("My report 2")));
    for (const wxChar* c = qmNewReportStyleDialog::GetExcludedCharacters(); *c; c++)
        EXPECT_FALSE(qmNewReportStyleDialog::IsAcceptableName(wxString(wxS("a")) + *c)) << wxString(*c);

    // Fetched before removal, since the list no longer finds it afterwards and the test must
    // delete it itself.
    qmPlotweaveReport* alpha = qmPlotweaveReport::FindTemplate(wxS("Alpha"));
    qmPlotweaveReport::RemoveTemplate(alpha);
    EXPECT_EQ(qmPlotweaveReport::FindTemplate(wxS("Alpha")), nullptr);
    EXPECT_EQ(qmPlotweaveReport::GetTemplateCount(), 1u);
    EXPECT_EQ(alpha->GetName(), wxS("Alpha")) << "removed, not deleted";
    delete alpha;
}
