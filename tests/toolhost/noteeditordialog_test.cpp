/*
 * Checks the note editor dialog: its layout, how it is confirmed, and how content and style sheets
 * pass into it. The fixture supplies an owner frame and a helper that builds a caller's style
 * sheet. The dialog keeps a sheet of its own and copies the caller's definitions into it, so the
 * two can be deleted independently.
 */
#include "toolhost/noteeditordialog.h"
#include "toolhost/richtextpanes.h"
#include "richtext/editor/richtextctrlex.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>

namespace
{
class NoteEditorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("owner"));
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    // The caller owns the returned sheet, and the sheet owns the definition added to it.
    static wxRichTextStyleSheet* MakeCallerSheet()
    {
        auto* sheet = new wxRichTextStyleSheet;
        auto* normal = new wxRichTextParagraphStyleDefinition(wxS("PW Normal"));
        normal->GetStyle().SetFontPointSize(12);
        sheet->AddParagraphStyle(normal);
        return sheet;
    }
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(NoteEditorDialogTest, LayoutAndTitleRow)
{
    qmRichTextEditorDialog withTitle(frame, wxID_ANY, wxS("Edit Note"), wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_DIALOG_STYLE | qmRICHTEXT_EDITOR_DIALOG_SHOW_TITLE);
    EXPECT_EQ(withTitle.GetName(), wxS("dialog"));
    auto* title = wxDynamicCast(withTitle.FindWindow(ID_QM_RICHTEXT_EDITOR_DIALOG_TITLE), wxTextCtrl);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsShown());
    qmRichTextEditorContainerWindow* pane = withTitle.GetEditorPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetId(), ID_QM_RICHTEXT_EDITOR_DIALOG_PANE);
    EXPECT_EQ(pane->GetContainerFlags() & wxEDITOR_CONTAINER_SEPARATOR, 0) << "no line under the toolbars";
    wxRichTextCtrlEx* ctrl = withTitle.GetRichTextCtrl();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetDefaultParagraphStyleName(), wxS("PW Normal"));
    EXPECT_NE(ctrl->GetDropTarget(), nullptr);
    EXPECT_NE(ctrl->GetBuffer().GetStyleSheet(), nullptr);

    // Built in two steps, so the title can be set before any window exists; Create must not
    // overwrite it.
    qmRichTextEditorDialog plain;
    plain.SetTitleValue(wxS("Kept"));
    plain.Create(frame);
    // Without the title flag the row is still created, so FindWindow finds it, but it is hidden.
    EXPECT_FALSE(plain.FindWindow(ID_QM_RICHTEXT_EDITOR_DIALOG_TITLE)->IsShown());
    EXPECT_EQ(plain.GetTitle(), wxS("Kept")) << "the caller's title stays";
}

TEST_F(NoteEditorDialogTest, CtrlReturnAnswersOkThroughTheValidators)
{
    qmRichTextEditorDialog dialog(frame, wxID_ANY, wxS("Edit Note"), wxDefaultPosition, wxDefaultSize,
                                  wxDEFAULT_DIALOG_STYLE | qmRICHTEXT_EDITOR_DIALOG_SHOW_TITLE);
    // Queued now and run by the modal loop that ShowModal starts. The callback has to end that
    // loop, or the test would wait for ever.
    dialog.CallAfter([&] {
        // ChangeValue sends no text event, so the dialog can't learn of the new title that way and
        // has to fetch it from the control when it is confirmed.
        static_cast<wxTextCtrl*>(dialog.FindWindow(ID_QM_RICHTEXT_EDITOR_DIALOG_TITLE))->ChangeValue(wxS("Typed"));
        // The accelerator arrives as a menu command with the OK id, not as a button click, and
        // must still end the dialog with its title transferred.
        wxCommandEvent accelerator(wxEVT_MENU, wxID_OK);
        accelerator.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(accelerator);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetTitle(), wxS("Typed"));
}

TEST_F(NoteEditorDialogTest, ContentAndSheetsStayApart)
{
    std::unique_ptr<wxRichTextStyleSheet> callerSheet(MakeCallerSheet());
    // Kept to compare addresses while the dialog lives; the dialog deletes the sheet, so the
    // pointer is not used after the inner block.
    wxRichTextStyleSheet* ownSheet = nullptr;
    {
        qmRichTextEditorDialog dialog(frame);
        wxRichTextCtrlEx* ctrl = dialog.GetRichTextCtrl();
        ownSheet = ctrl->GetBuffer().GetStyleSheet();

        // Even with no text to show, setting the content must bring in the caller's styles,
        // without swapping the control's own sheet for the caller's.
        wxRichTextBuffer empty;
        dialog.SetContent(empty, callerSheet.get());
        EXPECT_TRUE(ctrl->IsEmpty());
        EXPECT_EQ(ctrl->GetBuffer().GetStyleSheet(), ownSheet);
        EXPECT_NE(ownSheet->FindParagraphStyle(wxS("PW Normal")), nullptr) << "the caller's definitions copied";

        wxRichTextBuffer text;
        text.AddParagraph(wxS("A note"));
        dialog.SetContent(text, callerSheet.get());
        EXPECT_EQ(ctrl->GetValue(), wxS("A note"));
        EXPECT_EQ(ctrl->GetInsertionPoint(), ctrl->GetLastPosition()) << "caret at the end";
        EXPECT_EQ(ctrl->GetBuffer().GetStyleSheet(), ownSheet);

        // A null sheet is refused with false.
        EXPECT_FALSE(dialog.ApplyStyleSheet(nullptr));
    }
    // The caller's sheet is intact after the dialog deleted its own.
    EXPECT_NE(callerSheet->FindParagraphStyle(wxS("PW Normal")), nullptr);
}

