/*
 * Creates the rich-text editor dialog in its different set-ups and checks size, editor pane, help
 * and content. What the dialog is built from must be supplied before Create: a source container
 * may offer a pane, a factory may make one, and otherwise the dialog makes its own. The remembered
 * rectangle, the help object and the help topic are static and shared by all dialogs, so the tests
 * put them back. Where a dialog's end matters, an inner scope forces its destruction before the
 * check.
 */
#include "foundation/ui/displayscale.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/editor/richtexteditordialog.h"
#include "richtext/objects/dialoghelp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/stattext.h>

namespace
{
// Forgets the remembered rectangle, so each test starts as the first dialog of a run.
void ForgetEditorDialogRect()
{
    // A rectangle of -1 values counts as nothing remembered.
    wxRichTextEditorDialog::SetRememberedRect(wxPoint(-1, -1), wxSize(-1, -1));
}

// Asks the dialog through an update event, as idle processing would, and returns the state its
// handler stored. An unanswered event also reads as disabled.
bool IsHelpEnabled(wxRichTextEditorDialog& dialog)
{
    wxUpdateUIEvent update(wxID_HELP);
    update.SetEventObject(dialog.FindWindow(wxID_HELP));
    dialog.GetEventHandler()->ProcessEvent(update);
    return update.GetEnabled();
}

// Records the topic it is asked for instead of showing it, and turns tooltips off, the opposite of
// the answer without a help object.
class EditorDialogHelp : public wxRichTextObjectDialogHelp
{
public:
    void ShowHelp(int topic, wxWindow*) override { shownTopic = topic; }
    bool ShowToolTips() override { return false; }
    // Differs from 42 and from the -1 used for "no topic", so an untouched value can be
    // recognised.
    int shownTopic = -2;
};

// A pane that hands the dialog a container of its own and keeps a footnote editor open meanwhile.
class SourcePane : public wxRichTextEditorContainerWindow
{
public:
    SourcePane(wxWindow* parent, bool offersContainer)
        : wxRichTextEditorContainerWindow(nullptr, parent), m_offers(offersContainer)
    {
    }
    wxRichTextEditorContainerWindow* CreateDialogContainer(wxDialog* dialog) override
    {
        // Null makes the dialog fall back to a pane of its own.
        if (!m_offers)
            return nullptr;
        auto* container = new wxRichTextEditorContainerWindow(nullptr, dialog);
        auto* ctrl = new wxRichTextCtrlEx(container);
        container->SetRichTextCtrl(ctrl);
        // This link leads the dialog back to the source pane, whose footnote flag it has to clear
        // when destroyed.
        container->SetSourceContainer(this);
        SetFootnoteWindowOpen(1);
        return container;
    }

private:
    bool m_offers;
};

// Counts its destructions in an int owned by the test, which must therefore outlive the dialog
// holding the factory.
class CountingFactory : public wxRichTextEditorDialogFactory
{
public:
    explicit CountingFactory(int* deleted) : m_deleted(deleted) {}
    ~CountingFactory() override { ++*m_deleted; }
    wxRichTextEditorContainerWindow* CreateEditorWindow(wxRichTextEditorDialog* dialog, wxWindow* parent) override
    {
        auto* container = new wxRichTextEditorContainerWindow(nullptr, parent);
        // Asks the dialog for the control instead of creating it here; the dialog passes the
        // request on to CreateEditorCtrl below, which is how the control gets the name
        // "factoryText".
        container->SetRichTextCtrl(dialog->CreateEditorCtrl(container));
        return container;
    }
    wxRichTextCtrlEx* CreateEditorCtrl(wxRichTextEditorDialog*, wxRichTextEditorContainerWindow* container) override
    {
        return new wxRichTextCtrlEx(container, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxRE_MULTILINE, wxDefaultValidator, wxS("factoryText"));
    }

private:
    int* m_deleted;
};

class RichTextEditorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets before the test as well as after it, because the rectangle is static and another
        // test may have opened dialogs.
        ForgetEditorDialogRect();
        frame = new wxFrame(nullptr, wxID_ANY, wxS("owner"));
        frame->Show();
    }
    void TearDown() override
    {
        ForgetEditorDialogRect();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    wxFrame* frame = nullptr;
};
} // namespace

// With nothing remembered, a dialog opens at 600 by 500 scaled for the display and stores that
// size. A remembered size is used as it stands, without scaling again, and a size given by the
// caller beats both.
TEST_F(RichTextEditorDialogTest, FirstDialogIsScaledThenTheRememberedSize)
{
    {
        wxRichTextEditorDialog dialog(frame);
        EXPECT_EQ(dialog.GetSize(), wxScaleSizeForDPI(wxSize(600, 500), frame));
        EXPECT_EQ(wxRichTextEditorDialog::GetRememberedRect().GetSize(), wxScaleSizeForDPI(wxSize(600, 500), frame));
        EXPECT_EQ(dialog.GetName(), wxS("dialog"));
        // This style keeps command events from propagating out of the dialog to its owner.
        EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    }
    wxRichTextEditorDialog::SetRememberedRect(wxPoint(10, 10), wxSize(450, 350));
    wxRichTextEditorDialog later(frame);
    EXPECT_EQ(later.GetSize(), wxSize(450, 350));
    wxRichTextEditorDialog sized(frame, wxID_ANY, wxS("Sized"), wxDefaultPosition, wxSize(500, 420));
    EXPECT_EQ(sized.GetSize(), wxSize(500, 420)) << "an explicit size wins";
}

TEST_F(RichTextEditorDialogTest, OwnEditorStartsWithNormalAndAnEmptySheet)
{
    // Help texts are kept by the help provider the program installs.
    wxSimpleHelpProvider provider;
    // Has to happen before the dialog is created, since texts set without a provider would be
    // lost. The old provider returns at the end, because this one lives on the stack.
    wxHelpProvider* previous = wxHelpProvider::Set(&provider);
    wxRichTextEditorDialog dialog(frame);
    wxRichTextEditorContainerWindow* container = dialog.GetContainerWindow();
    ASSERT_NE(container, nullptr);
    wxRichTextCtrlEx* ctrl = dialog.GetRichTextCtrl();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetName(), wxS("text"));
    EXPECT_EQ(ctrl->GetDefaultParagraphStyleName(), wxS("Normal"));
    ASSERT_NE(ctrl->GetBuffer().GetStyleSheet(), nullptr);
    // The sheet exists but is empty: the control names "Normal" as its default although no such
    // definition is there yet.
    EXPECT_EQ(ctrl->GetBuffer().GetStyleSheet()->GetParagraphStyleCount(), 0u);
    EXPECT_TRUE(ctrl->HasFlag(wxRE_MULTILINE));
    EXPECT_TRUE(ctrl->HasFlag(wxVSCROLL));
    EXPECT_TRUE(container->GetNeverCentre());
    EXPECT_EQ(container->GetContainerFlags() & wxEDITOR_CONTAINER_SEPARATOR, 0);
    EXPECT_EQ(container->GetToolBar(), nullptr);
    EXPECT_EQ(container->GetEditorWindow(), ctrl);

    EXPECT_EQ(dialog.GetLabelCtrl()->GetLabel(), wxS("Text:"));
    EXPECT_EQ(dialog.GetLabelCtrl()->GetName(), wxS("staticText"));
    ASSERT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetHelpText(), wxS("Cancels your changes."));
    wxHelpProvider::Set(previous);
}

// The text is 30 times 5 = 150 characters, too wide for one line of 400 pixels. Wrapping inserts
// line breaks into the label itself, which is why the test searches for one.
TEST_F(RichTextEditorDialogTest, LongLabelWrapsWithin400Pixels)
{
    wxRichTextEditorDialog dialog;
    wxString label;
    for (int i = 0; i < 30; ++i)
        label += wxS("word ");
    dialog.SetLabelText(label);
    dialog.Create(frame);
    EXPECT_NE(dialog.GetLabelCtrl()->GetLabel().Find(wxS('\n')), wxNOT_FOUND);
    EXPECT_LE(dialog.GetLabelCtrl()->GetBestSize().x, 400);
}

// The Help button needs both a help object and a topic. With just the object it stays disabled;
// adding topic 42 enables it without creating the dialog again.
TEST_F(RichTextEditorDialogTest, HelpStaysDisabledWithoutHelpObjectAndTopic)
{
    wxRichTextEditorDialog dialog(frame);
    EXPECT_TRUE(wxRichTextEditorDialog::ShouldShowToolTips());
    EXPECT_FALSE(IsHelpEnabled(dialog));
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetToolTipText(), wxS("Confirms your changes."));

    EditorDialogHelp help;
    wxRichTextEditorDialog::SetHelpInfo(&help);
    EXPECT_FALSE(IsHelpEnabled(dialog)) << "no topic yet";
    wxRichTextEditorDialog::SetHelpId(42);
    EXPECT_TRUE(IsHelpEnabled(dialog));
    {
        wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
        click.SetEventObject(dialog.FindWindow(wxID_HELP));
        dialog.FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_EQ(help.shownTopic, 42);
    EXPECT_FALSE(wxRichTextEditorDialog::ShouldShowToolTips());
    // The static pointer refers to a local object, so it must be cleared before this test returns.
    wxRichTextEditorDialog::SetHelpInfo(nullptr);
    wxRichTextEditorDialog::SetHelpId(-1);
}

TEST_F(RichTextEditorDialogTest, OkClosesEvenWithEmptyText)
{
    wxRichTextEditorDialog dialog(frame);
    // ShowModal blocks, so the click is queued first and runs inside the modal loop.
    dialog.CallAfter([&] {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(dialog.GetRichTextCtrl()->IsEmpty());
}

// A pane offered by the source container is used instead of the dialog's own, and the source's
// footnote flag stays at 1 until the dialog is destroyed.
TEST_F(RichTextEditorDialogTest, SourceContainerSuppliesThePaneAndIsReleased)
{
    auto* source = new SourcePane(frame, true);
    {
        wxRichTextEditorDialog dialog;
        // Must come before Create, which is where the pane is chosen.
        dialog.SetSourceContainer(source);
        dialog.Create(frame);
        ASSERT_NE(dialog.GetContainerWindow(), nullptr);
        EXPECT_EQ(dialog.GetContainerWindow()->GetSourceContainer(), source);
        EXPECT_EQ(source->GetFootnoteWindowOpen(), 1);
        EXPECT_NE(dialog.GetRichTextCtrl()->GetDefaultParagraphStyleName(), wxS("Normal")) << "not the own pane";
    }
    EXPECT_EQ(source->GetFootnoteWindowOpen(), 0) << "the destructor clears the flag";

    auto* silent = new SourcePane(frame, false);
    wxRichTextEditorDialog fallback;
    fallback.SetSourceContainer(silent);
    fallback.Create(frame);
    ASSERT_NE(fallback.GetRichTextCtrl(), nullptr) << "no pane offered: the dialog makes its own";
    EXPECT_EQ(fallback.GetRichTextCtrl()->GetDefaultParagraphStyleName(), wxS("Normal"));
}

// The dialog owns its factory. Setting a second one deletes the first, giving 1, and destroying
// the dialog deletes the second, giving 2.
TEST_F(RichTextEditorDialogTest, FactoryMakesTheEditorAndIsOwned)
{
    int deleted = 0;
    {
        wxRichTextEditorDialog dialog;
        dialog.SetEditorFactory(new CountingFactory(&deleted));
        dialog.SetEditorFactory(new CountingFactory(&deleted));
        EXPECT_EQ(deleted, 1) << "the previous factory goes";
        dialog.Create(frame);
        ASSERT_NE(dialog.GetRichTextCtrl(), nullptr);
        EXPECT_EQ(dialog.GetRichTextCtrl()->GetName(), wxS("factoryText"));
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(RichTextEditorDialogTest, ContentRoundTrip)
{
    wxRichTextEditorDialog dialog(frame);
    wxRichTextBuffer in;
    in.AddParagraph(wxS("Edited note"));
    // Locals are destroyed in reverse order, so this sheet goes before the dialog. The control
    // must therefore work with a sheet of its own and not keep this pointer.
    wxRichTextStyleSheet sheet;
    auto* normal = new wxRichTextParagraphStyleDefinition(wxS("Normal"));
    normal->GetStyle().SetFontPointSize(11);
    sheet.AddParagraphStyle(normal);
    EXPECT_TRUE(dialog.SetContent(in, &sheet));
    EXPECT_NE(dialog.GetRichTextCtrl()->GetBuffer().GetStyleSheet(), &sheet) << "the caller's sheet stays theirs";
    wxRichTextBuffer out;
    EXPECT_TRUE(dialog.GetContent(out));
    EXPECT_EQ(out.GetText(), wxS("Edited note"));
}
