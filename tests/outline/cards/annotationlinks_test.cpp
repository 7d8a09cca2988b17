/*
 * Drives annotation links in a card's content from two sides: tables check the functions that make
 * titles and read link URLs, and real events sent to the content pane and its text control run the
 * insert, delete and click handlers. The event tests fill the first card, match the structure to
 * the sheet, open the card and queue the dialog answers before they send the command, because the
 * dialogs are answered while the command is being processed. Results are read back from the card's
 * notes, from the URL styles in the text and from two separate undo stacks, the document's and the
 * text control's.
 */
#include "cardfixtures.h"

#include "toolhost/noteeditordialog.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/model/notes.h"
#include "outline/model/structuredefinition.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/xmltext.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/textctrl.h>

#include <string>

namespace
{
// The sheet's structure definition names as many levels as the sheet has, so that the integrity check after
// each command finds nothing to report.
inline void LinksMatchStructure(qmPlotweaveSheet* sheet)
{
    qmStructureDefinition& definition = sheet->GetStructureDefinition();
    // Clearing first keeps the count exact: names already in the definition would otherwise stay
    // and outnumber the sheet's levels.
    definition.ClearLevels();
    for (int level = 0; level < sheet->GetLevelCount(); ++level)
        definition.AddLevel(new qmLevelDefinition(level, wxString::Format("Level %d", level), 0));
}

// Answers the note editor: the title box and the text as the writer leaves them, then OK.
std::function<int(wxDialog*)> LinksEditNote(const wxString& title, const wxString& text)
{
    // Title and text are captured by value, since the answer runs later, when the dialog is shown,
    // and the caller's strings are temporaries that are gone by then.
    return [title, text](wxDialog* dialog) {
        // A dialog of another class makes the cast null; answering Cancel keeps the lines below
        // from using it.
        auto* editor = wxDynamicCast(dialog, qmRichTextEditorDialog);
        if (!editor)
            return int(wxID_CANCEL);
        // What showing the dialog does first: the title box gets the title.
        editor->TransferDataToWindow();
        // An empty title or text leaves that part as the dialog has it. A test passes "" to accept
        // the suggested title; it cannot blank a field this way.
        if (!title.empty())
            wxDynamicCast(editor->FindWindow(ID_QM_RICHTEXT_EDITOR_DIALOG_TITLE), wxTextCtrl)->SetValue(title);
        if (!text.empty())
        {
            // WriteText inserts at the caret, so without Clear the new text would be joined to
            // what the note already holds.
            editor->GetRichTextCtrl()->Clear();
            editor->GetRichTextCtrl()->WriteText(text);
        }
        // The answer returns wxID_OK without pressing a button, so the transfer that wxWidgets
        // makes on OK has to be made here by hand.
        editor->TransferDataFromWindow();
        return int(wxID_OK);
    };
}

wxString LinksNotePlainText(const qmNote* note)
{
    wxRichTextBuffer buffer;
    return note && LoadBufferFromXMLString(buffer, note->GetText()) ? buffer.GetText() : wxString("<none>");
}

// Sends the menu command straight to the pane's event handler. ProcessEvent is synchronous, so the
// handler is done when this returns and the caller can check results at once.
void LinksCommand(qmCardEditorContentWindow* pane, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    pane->GetEventHandler()->ProcessEvent(event);
}

// The URL of the character at the position, or "".
wxString LinksUrlAt(wxRichTextCtrl* ctrl, long position)
{
    wxRichTextAttr attr;
    // Positions count from 0 and a picture takes one position, as a letter does.
    return ctrl->GetStyle(position, attr) && attr.HasURL() ? attr.GetURL() : wxString();
}
} // namespace

TEST(AnnotationLinks, TitlesFromSelectedText)
{
    // At 150 letters this is over the maximum of 100 passed below. The length of the whole text
    // decides about the ellipsis, not that of the first line: "short", a break and 150 letters end
    // as "Short...", while the row of two short lines gets none. The ellipsis comes on top of the
    // maximum, so the plain long row ends with 103 characters.
    const wxString longLine(wxChar('a'), 150);
    const struct
    {
        wxString text;
        wxString title;
    } cases[] = {
        {"  the harbour  ", "The harbour"},
        {"\tfirst line\nsecond line", "First line"},
        {"short\n" + longLine, "Short..."},
        // Cut at the maximum; "..." only when the title does not begin with a full stop.
        {"." + longLine, "." + longLine.Left(99)},
        {longLine, "A" + longLine.Left(99) + "..."},
        {"tab\there", "Tab here"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.ToStdString());
        EXPECT_EQ(MakeAnnotationTitle(c.text, 100).ToStdString(), c.title.ToStdString());
    }
}

// The prefix alone makes a link, and its letter case counts: "#notes" is one, "#NOTE3" is not. The
// id is read from the digits that follow, so "#note7x" gives 7, and 0 is the result both for a
// link without a number and for a URL that is no link.
TEST(AnnotationLinks, LinkTargetsAndIds)
{
    const struct
    {
        const char* url;
        bool link;
        int id;
    } cases[] = {{"#note12", true, 12}, {"#note", true, 0}, {"#note7x", true, 7}, {"#notes", true, 0},
                 {"#NOTE3", false, 0},  {"http://example.org/#note1", false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(qmIsAnnotationLink(c.url), c.link);
        EXPECT_EQ(qmGetAnnotationLinkId(c.url), c.id);
    }
    const wxRichTextAttr style = qmCardEditorContentWindow::GetAnnotationLinkStyle();
    EXPECT_EQ(style.GetTextColour(), wxColour(0, 0, 255));
    EXPECT_TRUE(style.GetFontUnderlined());
    // With no font size in the style, linked text can keep the size it had.
    EXPECT_FALSE(style.HasFontSize());
}

TEST(AnnotationLinks, InsertingLinksTheSelectionToANewAnnotation)
{
    CardPaneFixture fixture;
    LinksMatchStructure(fixture.sheet);
    fixture.first->SetContent("The harbour at dawn");
    fixture.OpenCard(fixture.first);
    qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
    // The end is exclusive: 4 to 11 covers the seven letters of "harbour", which stand at 4 to 10.
    // The picture then lands at 11.
    ctrl->SetSelection(4, 11);
    {
        qmDialogAnswerer answers;
        // No title is typed, so the note keeps the suggested one, the selected word with a
        // capital.
        answers.Answer(LinksEditNote("", "Boats and gulls"));
        LinksCommand(fixture.content, qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK);
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
    qmNotes& notes = fixture.first->GetNotes();
    ASSERT_EQ(notes.GetCount(), 1);
    EXPECT_EQ(notes.GetNoteTitle(0), "Harbour");
    EXPECT_EQ(LinksNotePlainText(notes.GetNote(0)), "Boats and gulls");
    // The URL carries the note's id, not its place in the list, so the expected value has to be
    // read from the note just made.
    const wxString url = wxString::Format("#note%d", notes.GetNote(0)->GetId());
    // The selection and the note picture after it form the link.
    EXPECT_EQ(LinksUrlAt(ctrl, 3), "");
    EXPECT_EQ(LinksUrlAt(ctrl, 4), url);
    EXPECT_EQ(LinksUrlAt(ctrl, 11), url);
    EXPECT_EQ(LinksUrlAt(ctrl, 12), "");
    // The sentence has 19 characters and the picture adds one position.
    EXPECT_EQ(ctrl->GetLastPosition(), 20);

    // The document's undo takes the annotation back; the content's undo the link, in one step.
    wxCommandProcessor* processor = fixture.document->GetCommandProcessor();
    ASSERT_TRUE(processor && processor->GetCurrentCommand());
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Add Annotation");
    ASSERT_TRUE(processor->Undo());
    EXPECT_EQ(fixture.first->GetNotes().GetCount(), 0);
    ASSERT_TRUE(ctrl->GetCommandProcessor()->Undo());
    EXPECT_EQ(LinksUrlAt(ctrl, 4), "");
    EXPECT_EQ(ctrl->GetValue(), "The harbour at dawn");
}

// Selecting "goal" would suggest "Goal", but a note has that title, and "Annotation #1" is taken
// too, so the editor opens with "Annotation #2". The answer then types "Goal" after all; a message
// box reports the clash and the note goes back to "Annotation #2".
TEST(AnnotationLinks, InsertWithoutASelectionOrWithATakenTitleNumbersTheAnnotation)
{
    CardPaneFixture fixture;
    LinksMatchStructure(fixture.sheet);
    fixture.first->SetContent("goal and more");
    fixture.first->GetNotes().AddTextNote("Goal", "x");
    fixture.first->GetNotes().AddTextNote("Annotation #1", "y");
    fixture.OpenCard(fixture.first);
    qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
    ctrl->SetSelection(0, 4);
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            // The suggestion is checked before the helper types over it.
            EXPECT_EQ(wxDynamicCast(dialog, qmRichTextEditorDialog)->GetTitle(), "Annotation #2");
            return LinksEditNote("Goal", "")(dialog);
        });
        // This answers the message box about the taken title, which follows the editor.
        answers.Answer(wxID_OK);
        LinksCommand(fixture.content, qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK);
        ASSERT_EQ(answers.GetShownCount(), 2u);
        EXPECT_EQ(answers.GetShown()[1].message, "Reverting title since a note of that title already exists");
    }
    // The two notes added by hand hold indexes 0 and 1.
    EXPECT_EQ(fixture.first->GetNotes().GetNoteTitle(2), "Annotation #2");

    // No selection: only the picture is the link.
    ctrl->SelectNone();
    ctrl->SetInsertionPoint(ctrl->GetLastPosition());
    // Kept from before the insertion: the picture lands at this position and moves the last
    // position on by one.
    const long end = ctrl->GetLastPosition();
    {
        qmDialogAnswerer answers;
        answers.Answer(LinksEditNote("", ""));
        LinksCommand(fixture.content, qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK);
    }
    EXPECT_EQ(fixture.first->GetNotes().GetNoteTitle(3), "Annotation #3");
    EXPECT_EQ(ctrl->GetLastPosition(), end + 1);
    EXPECT_TRUE(qmIsAnnotationLink(LinksUrlAt(ctrl, end)));
    // The character before the picture stays plain, so the link does not spread to text that was
    // not selected.
    EXPECT_EQ(LinksUrlAt(ctrl, end - 1), "");
}

// Cancel keeps both note and link, No removes the link but keeps the note, and Yes removes both.
TEST(AnnotationLinks, DeletingALinkWithOrWithoutItsAnnotation)
{
    const struct
    {
        const char* label;
        int answer;
        int notesAfter;
        bool linkAfter;
    } cases[] = {{"cancel", wxID_CANCEL, 1, true}, {"no", wxID_NO, 1, false}, {"yes", wxID_YES, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A fixture for each row, so what one row deletes cannot affect the next.
        CardPaneFixture fixture;
        LinksMatchStructure(fixture.sheet);
        fixture.first->SetContent("The harbour at dawn");
        fixture.OpenCard(fixture.first);
        qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
        ctrl->SetSelection(4, 11);
        {
            qmDialogAnswerer answers;
            answers.Answer(LinksEditNote("", "Boats"));
            LinksCommand(fixture.content, qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK);
        }
        ctrl->SelectNone();
        // Position 6 lies inside the link and nothing is selected, so the command has to find the
        // link's whole extent from the caret.
        ctrl->SetInsertionPoint(6);
        // Update handlers normally run in idle time; running them here lets the pane take in the
        // new caret before the command comes.
        fixture.content->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        {
            qmDialogAnswerer answers;
            answers.Answer(c.answer);
            LinksCommand(fixture.content, qmID_CARD_CONTENT_DELETE_ANNOTATION_LINK);
            ASSERT_EQ(answers.GetShownCount(), 1u);
            EXPECT_EQ(answers.GetShown()[0].message, "Delete annotation 'Harbour' as well as the link to it?");
            EXPECT_EQ(answers.GetShown()[0].title, "Delete Annotation");
        }
        EXPECT_EQ(fixture.first->GetNotes().GetCount(), c.notesAfter);
        EXPECT_EQ(qmIsAnnotationLink(LinksUrlAt(ctrl, 6)), c.linkAfter);
        // The note picture goes with the link.
        EXPECT_EQ(ctrl->GetLastPosition(), c.linkAfter ? 20 : 19);
        // In the cancel row the picture is still at position 11, yet the value reads as the plain
        // sentence. Behind a picture, positions in the control are therefore one ahead of indexes
        // into this string.
        EXPECT_EQ(ctrl->GetValue().Left(19), "The harbour at dawn");
    }
}

TEST(AnnotationLinks, ClickingALinkEditsItsAnnotation)
{
    CardPaneFixture fixture;
    LinksMatchStructure(fixture.sheet);
    fixture.first->SetContent("The harbour at dawn");
    // This note comes first, so the click has to find its note by the id in the URL and cannot
    // just take the first. It also holds the title that is refused below.
    fixture.first->GetNotes().AddTextNote("Other", "z");
    fixture.OpenCard(fixture.first);
    qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
    ctrl->SetSelection(4, 11);
    {
        qmDialogAnswerer answers;
        answers.Answer(LinksEditNote("", "Boats"));
        LinksCommand(fixture.content, qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK);
    }
    qmNote* note = fixture.first->GetNotes().GetNote(1);
    ASSERT_NE(note, nullptr);
    // Clears the mark left by the insertion, so the last check shows that the edit by click marks
    // the document itself.
    fixture.document->Modify(false);
    {
        qmDialogAnswerer answers;
        answers.Answer(LinksEditNote("Other", "Boats and nets"));
        answers.Answer(wxID_OK);
        // Built as the control sends it for a click on a link: a left-button release, the range 5
        // to 6 and the URL as the string.
        wxTextUrlEvent click(ctrl->GetId(), wxMouseEvent(wxEVT_LEFT_UP), 5, 6);
        click.SetString(LinksUrlAt(ctrl, 5));
        click.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(click);
        ASSERT_EQ(answers.GetShownCount(), 2u);
        // The wording differs from the message on insertion, which says "a note" instead of "an
        // annotation".
        EXPECT_EQ(answers.GetShown()[1].message, "Reverting title since an annotation of that title already exists");
    }
    // Refusing the title does not cost the writer the text: the old title stays and the new words
    // are kept.
    EXPECT_EQ(note->GetTitle(), "Harbour");
    EXPECT_EQ(LinksNotePlainText(note), "Boats and nets");
    EXPECT_TRUE(fixture.document->IsModified());
}
