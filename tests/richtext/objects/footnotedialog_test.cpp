/*
 * Exercises the footnote dialog against a live editor, both as a plain object and through the Edit
 * method of the footnote kind. Notes are pictures whose URL carries all their data, so the tests
 * insert such pictures, let the dialog change them and parse the URLs again to see what was saved.
 * Modal runs are scripted by a queued function that works the dialog while Edit is waiting. The
 * fixture builds the frame, pane and editor afresh for each test, and the pane tracks whether a
 * note window is open.
 */
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/footnotedialog.h"
#include "richtext/objects/footnotekind.h"
#include "richtext/objects/specialobject.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

namespace {

class FootnoteDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The kind is registered before any note is written, because EditNote finds it in this set
        // under the name "footnote".
        kinds.AddTemplate(new wxRichTextFootnoteObjectTemplate);
        kinds.RebuildIndex();
        kinds.MakeCurrent();
        frame = new wxFrame(nullptr, wxID_ANY, wxS("notes"));
        pane = new wxRichTextEditorContainerWindow(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        ctrl = new wxRichTextCtrlEx(pane, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
        // Being a child window of the pane isn't enough; the pane is also told which control it
        // holds. Edit turns down a control outside a pane, as the last test shows.
        pane->SetRichTextCtrl(ctrl);
        frame->Show();
    }
    void TearDown() override
    {
        // Destroying a frame only schedules its deletion. Processing the pending events carries it
        // out now, so the windows are gone before the fixture's kinds member is destroyed.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // "Text " and a note picture per entry: its text and location.
    void AddNotes(std::initializer_list<std::pair<const wchar_t*, int>> notes)
    {
        for (const auto& entry : notes)
        {
            wxRichTextFootnote note;
            note.SetLocation(entry.second);
            wxRichTextBuffer text;
            text.AddParagraph(entry.first);
            note.SetContentCopy(&text);
            wxRichTextSpecialObject obj(wxS("object:type='footnote'"));
            note.WriteToSpecialObject(obj);
            wxRichTextAttr attr;
            attr.SetURL(obj.MakeURL());
            // The words before each picture also put plain text at position 0, which
            // ControlsAndIndexes uses as an object that isn't a note.
            ctrl->WriteText(wxS("Text "));
            ctrl->WriteImage(wxImage(4, 4), wxBITMAP_TYPE_PNG, attr);
        }
        // Forgets the undo steps made by the setup, so CanUndo and Undo in the tests see only what
        // the dialog did.
        ctrl->GetCommandProcessor()->ClearCommands();
    }

    wxRichTextObject* NoteObject(int index)
    {
        // The dialog is never created as a window here; with a source control set, it can already
        // list the notes. An index out of range gives null.
        wxRichTextEditorFootnoteDialog lister;
        lister.SetSourceCtrl(ctrl);
        return lister.GetFootnoteObject(index);
    }
    wxRichTextFootnote NoteAt(int index)
    {
        // Parses the picture's URL anew on each call, so it shows the effect of a save or an undo.
        // The index must exist, because the object isn't checked for null.
        return wxRichTextFootnote(wxRichTextSpecialObject(NoteObject(index)->GetAttributes().GetURL()));
    }
    static wxString NoteText(const wxRichTextFootnote& note)
    {
        wxRichTextBuffer buffer;
        note.GetContentCopy(&buffer);
        return buffer.GetText();
    }
    bool EditNote(int index)
    {
        wxRichTextObject* object = NoteObject(index);
        wxRichTextSpecialObject obj(kinds.FindTemplate(wxS("footnote")), object);
        // The object holds its range in internal form, with the last position included, and
        // FromInternal converts it to the public form passed to Edit. The result tells whether
        // Edit reported success.
        return kinds.FindTemplate(wxS("footnote"))->Edit(ctrl, obj, object->GetRange().FromInternal(), object);
    }
    static bool Enabled(wxDialog* dialog, int id)
    {
        // Update events normally wait for idle time, so they are forced here to bring the enabled
        // states up to date. A control that doesn't exist counts as disabled.
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxWindow* window = dialog->FindWindow(id);
        return window && window->IsEnabled();
    }

    wxRichTextSpecialObjectTemplates kinds;
    // The frame owns the pane and the pane owns the control, so TearDown destroys only the frame.
    wxFrame* frame = nullptr;
    wxRichTextEditorContainerWindow* pane = nullptr;
    wxRichTextCtrlEx* ctrl = nullptr;
};

} // namespace

TEST_F(FootnoteDialogTest, ControlsAndIndexes)
{
    AddNotes({{L"one", 0}, {L"two", 2}});
    wxRichTextEditorFootnoteDialog dialog(frame);
    dialog.SetSourceCtrl(ctrl);
    EXPECT_EQ(wxS("&Footnote:"), dialog.GetLabelText());
    ASSERT_TRUE(dialog.FindWindow(wxID_BACKWARD) && dialog.FindWindow(wxID_FORWARD));
    EXPECT_EQ(wxS("Previous footnote."), dialog.FindWindow(wxID_BACKWARD)->GetToolTipText());
    ASSERT_TRUE(dialog.GetLocationCtrl());
    EXPECT_EQ(3u, dialog.GetLocationCtrl()->GetCount());
    EXPECT_EQ(wxS("(auto)"), dialog.GetLocationCtrl()->GetString(0));
    EXPECT_EQ(wxS("Endnote"), dialog.GetLocationCtrl()->GetString(2));

    EXPECT_EQ(2, dialog.GetFootnoteCount());
    // With two notes the valid indexes are 0 and 1; one step outside at either end gives null.
    EXPECT_EQ(nullptr, dialog.GetFootnoteObject(-1));
    EXPECT_EQ(nullptr, dialog.GetFootnoteObject(2));
    EXPECT_EQ(1, dialog.GetFootnoteIndex(dialog.GetFootnoteObject(1)));
    EXPECT_EQ(-1, dialog.GetFootnoteIndex(ctrl->GetBuffer().GetLeafObjectAtPosition(0)));
    // No note is loaded yet, so there is no neighbour on either side even though the document has
    // two.
    EXPECT_EQ(-1, dialog.GetPreviousIndex());
    EXPECT_EQ(-1, dialog.GetNextIndex());

    dialog.LoadFootnote(1, true);
    EXPECT_EQ(2, dialog.GetLocationCtrl()->GetSelection());
    EXPECT_EQ(wxS("two"), dialog.GetRichTextCtrl()->GetValue());
    // Note 1 is the last of two, so the previous index is 0 and there is no next one.
    EXPECT_EQ(0, dialog.GetPreviousIndex());
    EXPECT_EQ(-1, dialog.GetNextIndex());
    // Loading must leave the text unmodified, or merely looking at a note would count as an edit.
    EXPECT_FALSE(dialog.GetRichTextCtrl()->IsModified());
    // Nothing changed: nothing is saved.
    EXPECT_FALSE(dialog.SaveCurrentFootnote());

    wxRichTextEditorFootnoteDialog single;
    // Navigation is switched off before Create, which is the call that builds the controls. The
    // location choice is still there without the arrows.
    single.SetShowNavigation(false);
    single.Create(frame);
    EXPECT_FALSE(single.FindWindow(wxID_BACKWARD));
    EXPECT_TRUE(single.GetLocationCtrl());
}

TEST_F(FootnoteDialogTest, OneNoteDisablesBothArrows)
{
    AddNotes({{L"only", 1}});
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(wxS("Edit Footnote"), dialog->GetTitle());
        EXPECT_FALSE(Enabled(dialog, wxID_BACKWARD));
        EXPECT_FALSE(Enabled(dialog, wxID_FORWARD));
        auto* notes = wxDynamicCast(dialog, wxRichTextEditorFootnoteDialog);
        EXPECT_TRUE(notes && notes->GetRichTextCtrl()->GetValue() == wxS("only"));
        EXPECT_TRUE(notes && notes->GetLocationCtrl()->GetSelection() == 1);
        return static_cast<int>(wxID_OK);
    });
    // OK counts as success even though there was nothing to write.
    EXPECT_TRUE(EditNote(0));
    EXPECT_EQ(1u, answerer.GetShownCount());
    EXPECT_FALSE(ctrl->CanUndo());  // nothing changed, nothing written
    // The pane's record of open note windows is back to 0 after the dialog closes; left at 1, it
    // would block the next edit.
    EXPECT_EQ(0, pane->GetFootnoteWindowOpen());
}

TEST_F(FootnoteDialogTest, BrowsingSavesEachNoteItLeaves)
{
    // A source with a style sheet saves through automatic styles (the others save plainly).
    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition(wxS("Normal")));
    ctrl->GetBuffer().SetStyleSheet(&sheet);
    AddNotes({{L"first", 0}, {L"second", 2}, {L"third", 1}});
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* notes = wxDynamicCast(dialog, wxRichTextEditorFootnoteDialog);
        EXPECT_FALSE(Enabled(dialog, wxID_BACKWARD));
        EXPECT_TRUE(Enabled(dialog, wxID_FORWARD));
        notes->GetRichTextCtrl()->SetValue(wxS("changed"));
        // Marks the text as changed, whatever state SetValue left the flag in, so that moving on
        // has an edit to save.
        notes->GetRichTextCtrl()->MarkDirty();
        EXPECT_TRUE(qmClickButton(dialog, wxID_FORWARD));
        EXPECT_EQ(wxS("second"), notes->GetRichTextCtrl()->GetValue());
        EXPECT_EQ(2, notes->GetLocationCtrl()->GetSelection());
        EXPECT_TRUE(Enabled(dialog, wxID_BACKWARD));
        EXPECT_TRUE(Enabled(dialog, wxID_FORWARD));
        // Only the location changes here, without touching the text. The OK that follows still has
        // to save it, which the check on note 1 confirms.
        notes->GetLocationCtrl()->SetSelection(1);
        return static_cast<int>(wxID_OK);
    });
    EXPECT_TRUE(EditNote(0));
    EXPECT_EQ(wxS("changed"), NoteText(NoteAt(0)));
    EXPECT_EQ(0, NoteAt(0).GetLocation());
    EXPECT_EQ(1, NoteAt(1).GetLocation());
    EXPECT_EQ(wxS("second"), NoteText(NoteAt(1)));
    EXPECT_EQ(wxS("third"), NoteText(NoteAt(2)));
    // Each saved note is an undoable step of its own.
    ctrl->Undo();
    // Undo goes backwards: the first call restores the location of note 1, saved by OK, and the
    // second restores the text of note 0, saved by the forward move.
    EXPECT_EQ(2, NoteAt(1).GetLocation());
    EXPECT_EQ(wxS("changed"), NoteText(NoteAt(0)));
    ctrl->Undo();
    EXPECT_EQ(wxS("first"), NoteText(NoteAt(0)));

    // Cancel keeps what earlier moves saved.
    answerer.Answer([](wxDialog* dialog) {
        auto* notes = wxDynamicCast(dialog, wxRichTextEditorFootnoteDialog);
        // After the two undos the locations are 0, 2 and 1 again. This run starts on note 2 and
        // sets it to 2, which the backward move saves; the change to note 1 is then dropped by the
        // cancel.
        notes->GetLocationCtrl()->SetSelection(2);
        qmClickButton(dialog, wxID_BACKWARD);
        EXPECT_EQ(wxS("second"), notes->GetRichTextCtrl()->GetValue());
        notes->GetLocationCtrl()->SetSelection(1);
        return static_cast<int>(wxID_CANCEL);
    });
    // False reports the cancel and not an unchanged document, since note 2 was already saved while
    // browsing.
    EXPECT_FALSE(EditNote(2));
    EXPECT_EQ(2, NoteAt(2).GetLocation());
    EXPECT_EQ(2, NoteAt(1).GetLocation());
    // The buffer holds only a pointer to the sheet, which is a local variable, while the control
    // lives on until TearDown. It has to be detached before the sheet goes.
    ctrl->GetBuffer().SetStyleSheet(nullptr);
}

TEST_F(FootnoteDialogTest, ReadOnlyPaneSavesNothing)
{
    AddNotes({{L"fixed", 0}, {L"other", 0}});
    // Making the pane read-only carries over to the dialog's text. The location can still be set
    // from code, so the test shows that neither the forward move nor OK writes it.
    pane->SetEditable(false);
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* notes = wxDynamicCast(dialog, wxRichTextEditorFootnoteDialog);
        EXPECT_FALSE(notes->GetRichTextCtrl()->IsEditable());
        notes->GetLocationCtrl()->SetSelection(2);
        qmClickButton(dialog, wxID_FORWARD);
        return static_cast<int>(wxID_OK);
    });
    // False even though the dialog ended with OK, unlike the editable case, where OK with nothing
    // changed gives true.
    EXPECT_FALSE(EditNote(0));
    EXPECT_EQ(0, NoteAt(0).GetLocation());
    EXPECT_FALSE(ctrl->CanUndo());
}

TEST_F(FootnoteDialogTest, RefusedWhileAnotherNoteWindowIsOpenOrOutsideAPane)
{
    AddNotes({{L"busy", 0}});
    // Stands in for another open note window without creating one.
    pane->SetFootnoteWindowOpen(1);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(EditNote(0));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ(wxS("Edit Footnote"), answerer.GetShown()[0].title);
    EXPECT_EQ(wxS("Please close any other window that is displaying a footnote from this window."),
              answerer.GetShown()[0].message);
    // Cleared so that the second refusal can only come from the control lying outside a pane, and
    // not from this count.
    pane->SetFootnoteWindowOpen(0);

    auto* loose = new wxRichTextCtrl(frame, wxID_ANY);
    wxRichTextSpecialObject obj(kinds.FindTemplate(wxS("footnote")));
    EXPECT_FALSE(kinds.FindTemplate(wxS("footnote"))->Edit(loose, obj, wxRichTextRange(0, 0), nullptr));
    // The count is still 1, so this refusal is silent, while the one above shows a message.
    EXPECT_EQ(1u, answerer.GetShownCount());
}
