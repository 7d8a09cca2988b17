/*
 * Drives the integrity problem dialog and the new note dialog without a user. Tests set controls
 * and click buttons through shared helpers, either on a dialog that is never shown or from inside
 * its modal loop, then read return codes, texts and the clipboard. A qmDialogAnswerer has to be in
 * place before an action that may open another dialog, and its count tells whether one appeared.
 * The function that shows integrity problems is shared state, so the test that installs it also
 * puts the previous one back.
 */
#include "outline/model/services.h"
#include "outline/structure/integrityproblemdialog.h"
#include "outline/structure/newnotedialog.h"

#include "structuredialogs_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
// Answers a marker text when the control is missing or of another class, so that such a failure
// differs from an empty report.
wxString IntegrityDetailsText(wxWindow* dialog)
{
    auto* box = wxDynamicCast(dialog->FindWindow(qmIntegrityProblemDialog::ID_DETAILS), wxTextCtrl);
    return box ? box->GetValue() : wxString("<no box>");
}

wxString ReadClipboardText()
{
    // Opens the clipboard and closes it again on every return path. The two marker texts tell a
    // clipboard that would not open from one that holds no text.
    wxClipboardLocker locker;
    if (!locker)
        return "<not opened>";
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return "<no text>";
    return data.GetText();
}

// Removes the installed dialog again when a test ends.
struct IntegrityShowerRestorer
{
    ~IntegrityShowerRestorer() { qmSetIntegrityProblemDialogShower(previous); }
    // Constructing the object already takes the current function out and keeps it, so the test
    // starts with none installed. The destructor puts it back even when an assertion ends the test
    // early.
    qmIntegrityProblemDialogShower previous = qmSetIntegrityProblemDialogShower(nullptr);
};
} // namespace

TEST(IntegrityProblemDialog, ShowsTheReportWithTheTextsAndIds)
{
    std::unique_ptr<qmIntegrityProblemDialog> dialog(
        new qmIntegrityProblemDialog("Column 3 has no parent\n", nullptr));
    EXPECT_EQ("dialog", dialog->GetName());
    EXPECT_EQ("Column 3 has no parent\n", IntegrityDetailsText(dialog.get()));
    EXPECT_EQ("Column 3 has no parent\n", dialog->GetDetails());
    // Several controls share wxID_STATIC, so the label is what picks the right one.
    EXPECT_NE(nullptr, FindStructureControl(dialog.get(), wxID_STATIC, "Internal integrity problem"));
    EXPECT_NE(nullptr, FindStructureControl(dialog.get(), wxID_STATIC, "&Debug details:"));
    EXPECT_NE(nullptr, FindStructureControl(dialog.get(), qmIntegrityProblemDialog::ID_COPY_INFO,
                                            "&Copy Info to Clipboard"));
    EXPECT_NE(nullptr, FindStructureControl(dialog.get(), wxID_CANCEL, "&Ignore"));
    wxWindow* fix = FindStructureControl(dialog.get(), wxID_OK, "&Fix");
    ASSERT_NE(nullptr, fix);
    EXPECT_EQ(fix, dialog->GetDefaultItem());
    // Both phrases must stand in the same label; finding them in two different texts would not
    // count.
    bool explained = false;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            explained |= text->GetLabel().Contains("support@veltrane.example") &&
                         text->GetLabel().Contains("Sorry, the last operation caused a problem");
    EXPECT_TRUE(explained);
    EXPECT_EQ(wxString("support@veltrane.example"), qmGetSupportEmailAddress());
}

TEST(IntegrityProblemDialog, FixIgnoreAndTheCloseBoxAnswer)
{
    struct Case
    {
        const char* how;
        int expected;
    };
    const Case cases[] = {{"fix", wxID_OK}, {"ignore", wxID_CANCEL}, {"close", wxID_CANCEL}};
    for (const Case& c : cases)
    {
        std::unique_ptr<qmIntegrityProblemDialog> dialog(new qmIntegrityProblemDialog("report", nullptr));
        // The action is stored in a std::function, which needs a copyable callable, so it captures
        // a plain pointer instead of the unique_ptr.
        wxDialog* shown = dialog.get();
        // As a wxString the comparisons below look at the text; on the const char* they would
        // compare addresses.
        const wxString how = c.how;
        const int answer = RunStructureDialogModal(shown, [shown, how] {
            if (how == "fix")
                qmClickButton(shown, wxID_OK);
            else if (how == "ignore")
                qmClickButton(shown, wxID_CANCEL);
            else
                shown->Close();
        });
        EXPECT_EQ(c.expected, answer) << c.how;
    }
}

TEST(IntegrityProblemDialog, CopiesTheBoxAsItStandsNow)
{
    std::unique_ptr<qmIntegrityProblemDialog> dialog(new qmIntegrityProblemDialog("Level 0\n\nCol 0: (0, 1)\n", nullptr));
    auto* box = wxDynamicCast(dialog->FindWindow(qmIntegrityProblemDialog::ID_DETAILS), wxTextCtrl);
    ASSERT_NE(nullptr, box);
    // Stands for a user adding notes to the report, so that the box and the stored details differ
    // before the copy.
    box->AppendText("I had just deleted a column.");
    qmDialogAnswerer answerer;
    EXPECT_TRUE(qmClickButton(dialog.get(), qmIntegrityProblemDialog::ID_COPY_INFO));
    // A successful copy must open no message box.
    EXPECT_EQ(0u, answerer.GetShownCount());
    EXPECT_EQ("Level 0\n\nCol 0: (0, 1)\nI had just deleted a column.", ReadClipboardText());
    // The report itself is not changed by what was typed.
    EXPECT_EQ("Level 0\n\nCol 0: (0, 1)\n", dialog->GetDetails());
}

TEST(IntegrityProblemDialog, TheModelsServicesShowItOnceInstalled)
{
    // Has to come before the install call, because constructing it clears whatever function is
    // set.
    IntegrityShowerRestorer restorer;
    qmInstallIntegrityProblemDialog();
    qmDialogAnswerer answerer;
    wxString shownReport;
    // The answers are used in the order they are added: the first showing reads the box and
    // returns OK, the second returns Cancel. Both codes must come back through the services call
    // unchanged.
    answerer.Answer([&shownReport](wxDialog* dialog) {
        shownReport = IntegrityDetailsText(dialog);
        return wxID_OK;
    });
    answerer.Answer(wxID_CANCEL);
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    EXPECT_EQ(wxID_OK, services.ShowIntegrityProblemDialog("broken", nullptr, "Internal Integrity Problem",
                                                           wxSize(400, 300), wxDEFAULT_DIALOG_STYLE));
    EXPECT_EQ(wxID_CANCEL, services.ShowIntegrityProblemDialog("broken", nullptr, "Internal Integrity Problem",
                                                               wxSize(400, 300), wxDEFAULT_DIALOG_STYLE));
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("qmIntegrityProblemDialog", answerer.GetShown()[0].className);
    EXPECT_EQ("Internal Integrity Problem", answerer.GetShown()[0].title);
    EXPECT_EQ("broken", shownReport);
}

TEST(NewNoteDialog, RefusesOnlyAnEmptyTitle)
{
    struct Case
    {
        const char* title;
        bool imageNote;
        int code;    // after OK
        int kind;    // after OK
        size_t boxes; // message boxes shown
    };
    // Only a title of length zero is refused; three spaces pass. The refused image row still
    // expects kind 2, so the chosen kind is read even when the title is not accepted.
    const Case cases[] = {
        {"", false, -1, 1, 1},
        {"", true, -1, 2, 1},
        {"   ", false, wxID_OK, 1, 0},
        {"Map of the town", true, wxID_OK, 2, 0},
        {"Ideas", false, wxID_OK, 1, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<qmNewNoteDialog> dialog(new qmNewNoteDialog(nullptr));
        EXPECT_EQ(qmNewNoteDialog::ID_NEW_NOTE_DIALOG, dialog->GetId());
        // The dialog is never shown here, so its controls are filled by hand, and before the test
        // types into them, or the typed title could be overwritten.
        dialog->InitDialog();
        EXPECT_TRUE(StructureCheckValue(dialog.get(), qmNewNoteDialog::ID_TEXT_NOTE));
        EXPECT_FALSE(StructureCheckValue(dialog.get(), qmNewNoteDialog::ID_IMAGE_NOTE));
        SetStructureText(dialog.get(), qmNewNoteDialog::ID_NOTE_TITLE, c.title);
        if (c.imageNote)
            SetStructureCheck(dialog.get(), qmNewNoteDialog::ID_IMAGE_NOTE, true);
        // No button gives this code, so finding -1 after the click means that OK was refused and
        // the dialog did not end.
        dialog->SetReturnCode(-1);
        qmDialogAnswerer answerer;
        // Closes the message box that an empty title brings up, which would otherwise wait for a
        // user.
        answerer.Answer(wxID_OK);
        EXPECT_TRUE(qmClickButton(dialog.get(), wxID_OK));
        EXPECT_EQ(c.code, dialog->GetReturnCode()) << c.title;
        EXPECT_EQ(c.kind, dialog->GetNoteKind()) << c.title;
        EXPECT_EQ(c.title, dialog->GetNoteTitle());
        ASSERT_EQ(c.boxes, answerer.GetShownCount()) << c.title;
        if (c.boxes)
        {
            EXPECT_EQ("Please enter a note title.", answerer.GetShown()[0].message);
            EXPECT_EQ("New Note", answerer.GetShown()[0].title);
        }
    }
}

TEST(NewNoteDialog, CancelHelpAndTheKindShownAgain)
{
    RecordingStructureHelp help;
    std::unique_ptr<qmNewNoteDialog> dialog(new qmNewNoteDialog(nullptr));
    SetStructureText(dialog.get(), qmNewNoteDialog::ID_NOTE_TITLE, "Typed");
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_HELP));
    // Comparing the whole list also proves that Help asked for its topic just once.
    EXPECT_EQ(std::vector<int>{1082}, help.m_topics);
    wxDialog* shown = dialog.get();
    EXPECT_EQ(wxID_CANCEL, RunStructureDialogModal(shown, [shown] { qmClickButton(shown, wxID_CANCEL); }));
    // The typed title is still there after Cancel, so a caller has to tell the outcome by the
    // return code and not by an empty title.
    EXPECT_EQ("Typed", dialog->GetNoteTitle());

    // A chosen image note is shown again as such; the default dialog starts as a text note.
    SetStructureCheck(dialog.get(), qmNewNoteDialog::ID_IMAGE_NOTE, true);
    dialog->TransferDataFromWindow();
    // Changes the control only, after the image kind was stored. The next transfer must bring the
    // image choice back, which shows that it comes from the stored kind.
    SetStructureCheck(dialog.get(), qmNewNoteDialog::ID_TEXT_NOTE, true);
    dialog->TransferDataToWindow();
    EXPECT_TRUE(StructureCheckValue(dialog.get(), qmNewNoteDialog::ID_IMAGE_NOTE));
    EXPECT_FALSE(StructureCheckValue(dialog.get(), qmNewNoteDialog::ID_TEXT_NOTE));
    EXPECT_EQ(1, qmNewNoteDialog().GetNoteKind());
}
