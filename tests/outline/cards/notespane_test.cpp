/*
 * Drives the notes panes through their own controls and checks what reaches the note lists, the
 * document and the undo history. Tool and list events are built by hand and processed at once,
 * text is typed character by character, and a qmDialogAnswerer has to be in place before a command
 * that opens a dialog. The fixture puts three panes and a view on one document, and the view
 * passes requests to commit or reload back to the panes. Lists are compared as flattened strings,
 * so a failure shows the whole content. A list given to a pane must outlive the pane's last
 * commit, which decides the order of declarations and teardown.
 */
#include "cardfixtures.h"

#include "toolhost/accessors.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/notespane.h"
#include "outline/cards/projectnotespane.h"
#include "outline/model/commands.h"
#include "outline/model/notes.h"
#include "outline/model/structuredefinition.h"
#include "outline/structure/newnotedialog.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/xmltext.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace
{
// The text of a note as the writer reads it: rich-text XML turned back into plain text.
wxString NotesTestPlainText(const qmNote* note)
{
    // The bracketed markers make a missing, image or unreadable note show up as an ordinary string
    // mismatch instead of ending the test run.
    if (!note)
        return "<none>";
    if (note->GetKind() == qmNOTE_KIND_IMAGE)
        return "[image]";
    const wxString text = note->GetText();
    // A note holds either bare text or rich-text XML, and an edit turns the first into the second.
    // Bare text is returned as it is, so "alpha" and an XML note reading "alpha" compare equal
    // here; tests that care about the stored form read GetNoteText instead.
    if (!text.StartsWith("<?xml"))
        return text;
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, text))
        return "<bad xml>";
    return buffer.GetText();
}

// "title:text" of every note, joined by "|".
wxString NotesTestContents(const qmNotes& notes)
{
    wxString contents;
    for (int index = 0; index < notes.GetCount(); ++index)
    {
        // The separator goes before each note but the first: One and Two with texts 1 and 2 give
        // "One:1|Two:2", and an empty list gives "". Nothing is escaped, so test titles and texts
        // should not contain ":" or "|".
        if (index > 0)
            contents += "|";
        contents += notes.GetNoteTitle(index) + ":" + NotesTestPlainText(notes.GetNote(index));
    }
    return contents;
}

// Answers the new-note dialog with the title and kind, as the writer fills it in.
std::function<int(wxDialog*)> NotesTestNewNote(const wxString& title, bool image)
{
    // Title and kind are captured by value because the lambda runs when the dialog is shown, after
    // this function has returned.
    return [title, image](wxDialog* dialog) {
        auto* newNote = wxDynamicCast(dialog, qmNewNoteDialog);
        // An answer that meets some other dialog cancels it, so the note is not added and the
        // expected contents no longer match.
        if (!newNote)
            return int(wxID_CANCEL);
        wxDynamicCast(newNote->FindWindow(qmNewNoteDialog::ID_NOTE_TITLE), wxTextCtrl)->SetValue(title);
        wxDynamicCast(newNote->FindWindow(image ? qmNewNoteDialog::ID_IMAGE_NOTE : qmNewNoteDialog::ID_TEXT_NOTE),
                      wxRadioButton)
            ->SetValue(true);
        // wxWidgets does this transfer while handling the OK button. No button is pressed here, so
        // the values are moved into the dialog before wxID_OK is returned.
        newNote->TransferDataFromWindow();
        return int(wxID_OK);
    };
}

// Typing goes in at the caret, which the caller places. A freshly shown note without a stored
// caret position starts at 0, which is why tests that set no insertion point find their text in
// front: "so " typed into "win" gives "so win".
void NotesTestType(wxRichTextCtrl* ctrl, const wxString& text)
{
    for (wxChar character : text)
        CardTestTypeChar(ctrl, character);
}

// A notes pane that records its hook calls, consecutive repeats once.
class RecordingNotesPane : public qmNotesContainerWindow
{
public:
    explicit RecordingNotesPane(wxWindow* parent) : qmNotesContainerWindow("Notes Text Editor", parent) {}

    // Only recorded, without calling the base class, whereas OnNotesChanged goes on to the base so
    // that the document is still marked as modified.
    void OnNotesChanging(const wxString& action) override { Record("changing:" + action); }
    void OnNotesChanged(const wxString& action) override
    {
        Record("changed:" + action);
        qmNotesContainerWindow::OnNotesChanged(action);
    }
    void Record(const wxString& call)
    {
        // Only the last entry is compared, so a run of equal calls from typing several characters
        // becomes one, while the same call after a different one is kept again. The empty test
        // comes first because Last() needs an element.
        if (m_calls.empty() || m_calls.Last() != call)
            m_calls.Add(call);
    }
    // Calls in the order they came. NotesTestRun adds its "message:" entries to the same list.
    wxArrayString m_calls;
};

// The card panes' view, answering what the notes panes ask of the outline view.
class NotesTestView : public CardTestView
{
public:
    // Counts the requests as well as serving them, so a test can check that a card command asked
    // for pending typing, and how often.
    void CommitCardEdits() override
    {
        m_commits++;
        if (m_tab)
            m_tab->CommitCurrentNote();
    }
    bool CommitProjectNotes() override
    {
        if (m_projectPane)
            m_projectPane->CommitCurrentNote();
        return true;
    }
    // Emptying the pane and handing it the same list again rebuilds the combo box, the text and
    // the current index from what the list holds now. Tests also call this directly to open the
    // project notes for the first time.
    bool UpdateProjectNotesPane() override
    {
        if (m_projectPane)
        {
            m_projectPane->ClearNotes();
            m_projectPane->SetProjectNotes(m_document, &m_document->GetProjectNotes());
        }
        return true;
    }
    void RefreshCardEditorPanes(qmPlotweaveCard* card) override
    {
        // A refresh for a card the tab does not show is ignored, so the note on display is not
        // reloaded without need.
        if (m_tab && m_tab->GetCard() == card)
            m_tab->ReloadNotes();
    }

    // The view owns neither pane. Both pointers stay null until the fixture has created the
    // windows, hence the null checks in the methods above.
    qmCardEditorAnnotationTab* m_tab = nullptr;
    qmProjectNotesContainerWindow* m_projectPane = nullptr;
    // Must be set before m_projectPane, since UpdateProjectNotesPane uses it without a check once
    // there is a pane.
    qmPlotweaveDocument* m_document = nullptr;
    int m_commits = 0;
};

// The document finder is a plain function with no captured state, so the document reaches it
// through this global. Only one fixture can be alive at a time: a second would replace the value,
// and the first to go would reset it.
qmPlotweaveDocument* g_notesTestDocument = nullptr;
qmPlotweaveDocument* NotesTestFindDocument(qmMainFrame*)
{
    return g_notesTestDocument;
}

// A main window with an outline document of one card, its view, an annotation tab, a project notes pane and
// a recording pane.
class NotesPaneFixture
{
public:
    NotesPaneFixture()
    {
        document = new qmPlotweaveDocument;
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        // GetLastLevel below needs a level, so one is added if the new document's first sheet has
        // none.
        if (sheet->GetLevelCount() == 0)
            sheet->AddLevel(new qmPlotweaveLevel(sheet, 0));
        qmPlotweaveLevel* level = sheet->GetLastLevel();
        // Two columns, one for each of the cards placed at columns 0 and 1 below.
        level->GetColumns().SetCount(2);
        auto* track = new qmPlotweaveTrack;
        track->SetName("Main");
        level->AddTrack(track);
        card = new qmPlotweaveCard;
        card->SetColumn(0);
        track->AddCard(card);
        other = new qmPlotweaveCard;
        other->SetColumn(1);
        track->AddCard(other);
        document->RecalcLevel(level);
        // As many level definitions as levels: the integrity check after each command has nothing to say.
        sheet->GetStructureDefinition().ClearLevels();
        sheet->GetStructureDefinition().AddLevel(new qmLevelDefinition(0, "Scene", 0));

        frame = new wxFrame(nullptr, wxID_ANY, "notes", wxDefaultPosition, wxSize(700, 500));
        // The frame is a plain wxFrame and serves only as a key under the main frame's type. The
        // cast pointer must not be used as a real qmMainFrame, and NotesTestFindDocument
        // accordingly ignores its argument.
        qmRegisterMainFrame(reinterpret_cast<qmMainFrame*>(frame), frame);
        g_notesTestDocument = document;
        qmSetPlotweaveDocumentFinder(&NotesTestFindDocument);

        view = new NotesTestView;
        view->m_sheet = sheet;
        view->m_level = level;
        view->m_document = document;
        view->SetDocument(document);

        // The three panes are children of the frame, which destroys them with itself, so the
        // destructor clears them but does not delete them.
        pane = new RecordingNotesPane(frame);
        pane->SetSize(0, 0, 400, 300);
        tab = new qmCardEditorAnnotationTab(frame, wxID_ANY, wxPoint(0, 300), wxSize(400, 200));
        projectPane = new qmProjectNotesContainerWindow(frame, wxID_ANY, wxPoint(400, 0), wxSize(300, 300));
        view->m_tab = tab;
        view->m_projectPane = projectPane;
        frame->Show();
    }
    ~NotesPaneFixture()
    {
        // The order matters. The document lookup ends first, then the panes are emptied while the
        // document, its cards and the view still exist, because emptying a pane commits its text
        // into its list. Only then do the view and the frame go.
        qmSetPlotweaveDocumentFinder(nullptr);
        g_notesTestDocument = nullptr;
        qmUnregisterMainFrame(reinterpret_cast<qmMainFrame*>(frame));
        pane->ClearNotes();
        tab->SetCard(nullptr, nullptr);
        projectPane->ClearNotes();
        // Most tests leave the document modified, so the flag is taken off before the view is
        // deleted.
        document->Modify(false);
        delete view;
        // Destroy rather than delete, as wxWidgets asks for top-level windows: it puts the
        // deletion off until pending events can no longer reach the frame.
        frame->Destroy();
    }
    // A copy would unregister the frame and delete the view a second time.
    NotesPaneFixture(const NotesPaneFixture&) = delete;
    NotesPaneFixture& operator=(const NotesPaneFixture&) = delete;

    // Passing null closes the tab, with a null document to match. The view is told first, so that
    // it and the tab agree on the card when the tab starts loading.
    void OpenCard(qmPlotweaveCard* shown)
    {
        view->m_card = shown;
        tab->SetCard(shown, shown ? document : nullptr);
    }

    // The tool command as the note bar sends it.
    static void Tool(qmNotesContainerWindow* target, int id)
    {
        // The event goes straight to the bar's handler and does not look at whether the tool is
        // enabled. That lets a test send Previous on the first note, or Add without a list, and
        // check that the command itself does nothing. It is handled before the call returns,
        // dialogs included.
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(target->GetNoteBar());
        target->GetNoteBar()->GetEventHandler()->ProcessEvent(event);
    }
    // Choosing in the note list, through the list's own handler chain.
    static void Choose(qmNotesContainerWindow* target, int index)
    {
        wxComboBox* list = target->GetNoteList();
        // SetSelection sends no event in wxWidgets, so the one a user's choice would cause is
        // built below with the same index.
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, qmID_NOTES_LIST);
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    // The enabled note-bar items by name, in bar order.
    static wxString EnabledTools(qmNotesContainerWindow* target)
    {
        // Tool states come from update-UI handlers that normally run in idle time. Forcing them
        // here, children included, keeps the result from depending on an event loop.
        target->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        // The order of this table is the order of the names in the result, and the expected
        // strings rely on it.
        const struct
        {
            int id;
            const char* name;
        } kTools[] = {{qmID_NOTES_ADD, "Add"},
                      {qmID_NOTES_DELETE, "Delete"},
                      {qmID_NOTES_PREVIOUS, "Previous"},
                      {qmID_NOTES_NEXT, "Next"}};
        wxString enabled;
        for (const auto& tool : kTools)
        {
            if (target->GetNoteBar()->GetToolEnabled(tool.id))
                enabled += wxString(enabled.empty() ? "" : " ") + tool.name;
        }
        // The list is a control in the bar, not a tool, so it is asked through its own enabled
        // state and its name comes last.
        if (target->GetNoteList()->IsEnabled())
            enabled += wxString(enabled.empty() ? "" : " ") + "List";
        return enabled;
    }

    wxFrame* frame = nullptr;
    qmPlotweaveDocument* document = nullptr;
    NotesTestView* view = nullptr;
    qmPlotweaveCard* card = nullptr;
    // A second card in the same track, for switching the tab from one card to another.
    qmPlotweaveCard* other = nullptr;
    RecordingNotesPane* pane = nullptr;
    qmCardEditorAnnotationTab* tab = nullptr;
    qmProjectNotesContainerWindow* projectPane = nullptr;
};

struct NotesTestAction
{
    enum Kind
    {
        Add,
        AddImage,
        DeleteYes,
        DeleteNo,
        Previous,
        Next,
        Choose,
        Type
    } kind;
    // The title for Add and AddImage, a zero-based index in decimal for Choose, the text for Type.
    // The other kinds ignore it and the tables pass "".
    const char* argument;
};

// Runs one action on the pane, answering its dialogs; the messages it showed are recorded after its hook calls,
// as "message:...".
void NotesTestRun(RecordingNotesPane* pane, const NotesTestAction& action)
{
    // One answerer for each action, so the messages read at the end belong to this action alone.
    qmDialogAnswerer answers;
    // Closes message boxes that have no prepared answer, such as the one refusing a title that is
    // already taken.
    answers.SetFallback(wxID_OK);
    switch (action.kind)
    {
    case NotesTestAction::Add:
    case NotesTestAction::AddImage:
        answers.Answer(NotesTestNewNote(action.argument, action.kind == NotesTestAction::AddImage));
        NotesPaneFixture::Tool(pane, qmID_NOTES_ADD);
        break;
    case NotesTestAction::DeleteYes:
    case NotesTestAction::DeleteNo:
        answers.Answer(action.kind == NotesTestAction::DeleteYes ? wxID_YES : wxID_NO);
        NotesPaneFixture::Tool(pane, qmID_NOTES_DELETE);
        break;
    case NotesTestAction::Previous: NotesPaneFixture::Tool(pane, qmID_NOTES_PREVIOUS); break;
    case NotesTestAction::Next: NotesPaneFixture::Tool(pane, qmID_NOTES_NEXT); break;
    case NotesTestAction::Choose: NotesPaneFixture::Choose(pane, std::stoi(action.argument)); break;
    case NotesTestAction::Type:
        // Typing starts at the front whatever caret the note had, so "ab" typed into "1" gives
        // "ab1".
        pane->GetTextCtrl()->SetInsertionPoint(0);
        NotesTestType(pane->GetTextCtrl(), action.argument);
        break;
    }
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
    {
        // Dialogs without a message text leave no entry, which is why an accepted new note shows
        // up in the calls by its two hooks only.
        if (!shown.message.empty())
            pane->Record("message:" + shown.message + " (" + shown.title + ")");
    }
}
} // namespace

TEST(NotesPane, NoteBarActionsOverANotesList)
{
    struct Case
    {
        const char* label;
        std::vector<std::pair<const char*, const char*>> notes;
        std::vector<NotesTestAction> actions;
        // Expected:
        int current;
        // In the form EnabledTools returns, while stored has the form of NotesTestContents and
        // calls is the recorded list joined by "|". A current index of -1 means that no note is
        // shown.
        const char* tools;
        const char* stored;
        const char* calls;
    };
    using A = NotesTestAction;
    // Each case starts with the first note shown, or none for an empty list. Next twice and
    // previous once moves 0 to 1 to 2 and back to 1. After a deletion the index stays if a note
    // has moved into its place: deleting Two at index 1 of three leaves Three at index 1. Deleting
    // the only note gives -1. In the deletion cases the question stands after the hooks because
    // messages are recorded last, not because it was asked last.
    const Case cases[] = {
        {"an empty list", {}, {}, -1, "Add", "", ""},
        {"three notes shown", {{"One", "1"}, {"Two", "2"}, {"Three", "3"}}, {}, 0, "Add Delete Next List",
         "One:1|Two:2|Three:3", ""},
        {"next twice, previous once",
         {{"One", "1"}, {"Two", "2"}, {"Three", "3"}},
         {{A::Next, ""}, {A::Next, ""}, {A::Previous, ""}},
         1,
         "Add Delete Previous Next List",
         "One:1|Two:2|Three:3",
         ""},
        {"previous on the first and next on the last do nothing",
         {{"One", "1"}, {"Two", "2"}},
         {{A::Previous, ""}, {A::Choose, "1"}, {A::Next, ""}},
         1,
         "Add Delete Previous List",
         "One:1|Two:2",
         ""},
        {"titles differing in case are different notes",
         {{"scene", "s"}},
         {{A::Add, "Scene"}},
         1,
         "Add Delete Previous List",
         "scene:s|Scene:",
         "changing:Add Note|changed:Add Note"},
        {"a taken title is refused",
         {{"scene", "s"}},
         {{A::Add, "Scene"}, {A::Add, "Scene"}},
         1,
         "Add Delete Previous List",
         "scene:s|Scene:",
         "changing:Add Note|changed:Add Note|message:Sorry, this title is already taken. (New Note)"},
        {"an image note", {}, {{A::AddImage, "Map"}}, 0, "Add Delete List", "Map:[image]", "changing:Add Note|changed:Add Note"},
        {"deleting the second of three shows the last",
         {{"One", "1"}, {"Two", "2"}, {"Three", "3"}},
         {{A::Choose, "1"}, {A::DeleteYes, ""}},
         1,
         "Add Delete Previous List",
         "One:1|Three:3",
         "changing:Delete Note|changed:Delete Note|message:Delete Two? (Delete Note)"},
        {"deleting the only note", {{"One", "1"}}, {{A::DeleteYes, ""}}, -1, "Add", "",
         "changing:Delete Note|changed:Delete Note|message:Delete One? (Delete Note)"},
        {"a refused deletion", {{"One", "1"}}, {{A::DeleteNo, ""}}, 0, "Add Delete List", "One:1",
         "message:Delete One? (Delete Note)"},
        {"typing reaches the note when another is shown",
         {{"One", "1"}, {"Two", "2"}},
         {{A::Type, "ab"}, {A::Next, ""}},
         1,
         "Add Delete Previous List",
         "One:ab1|Two:2",
         "changed:Change Note Text"},
        {"typing reaches the note before a new note is added",
         {{"One", "1"}},
         {{A::Type, "x"}, {A::Add, "Two"}},
         1,
         "Add Delete Previous List",
         "One:x1|Two:",
         "changed:Change Note Text|changing:Add Note|changed:Add Note"},
        {"typing into a note that is then deleted",
         {{"One", "1"}, {"Two", "2"}},
         {{A::Type, "x"}, {A::DeleteYes, ""}},
         0,
         "Add Delete List",
         "Two:2",
         "changed:Change Note Text|changing:Delete Note|changed:Delete Note|message:Delete One? (Delete Note)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Made before the fixture: closing the pane commits into the list, which must still be there.
        qmNotes notes;
        NotesPaneFixture fixture;
        // The notes are added to the list directly and before the pane has it, so they cause no
        // hook calls and the pane finds them complete when it fills its combo box.
        for (const auto& note : c.notes)
            notes.AddTextNote(note.first, note.second);
        fixture.pane->SetNotes(&notes);
        for (const NotesTestAction& action : c.actions)
            NotesTestRun(fixture.pane, action);
        // Text from a last Type action is still only in the control, so it is committed before the
        // list is compared. This is also why the modified flag must be off at the end.
        fixture.pane->CommitCurrentNote();

        EXPECT_EQ(fixture.pane->GetCurrentIndex(), c.current);
        EXPECT_EQ(NotesPaneFixture::EnabledTools(fixture.pane).ToStdString(), c.tools);
        EXPECT_EQ(NotesTestContents(notes).ToStdString(), c.stored);
        // The escape character 0 switches off wxJoin's escaping, so the calls are joined exactly
        // as recorded.
        EXPECT_EQ(wxJoin(fixture.pane->m_calls, '|', 0).ToStdString(), c.calls);
        EXPECT_EQ(fixture.pane->GetNoteList()->GetCount(), unsigned(notes.GetCount()));
        // The combo box keeps the order of the list, so its selection equals the current index,
        // with -1 on both sides when there is no note.
        EXPECT_EQ(fixture.pane->GetNoteList()->GetSelection(), c.current);
        // The text control takes typing exactly while a text note is shown.
        const bool textShown = c.current != -1 && notes.IsTextNote(c.current);
        EXPECT_EQ(fixture.pane->GetTextCtrl()->IsEnabled() && fixture.pane->GetTextCtrl()->IsShown(), textShown);
        // With no note shown the mode is text, not a third state; only an image note changes it.
        EXPECT_EQ(fixture.pane->GetEditMode(), c.current != -1 && notes.IsImageNote(c.current) ? qmNOTES_EDIT_IMAGE
                                                                                              : qmNOTES_EDIT_TEXT);
        if (textShown)
        {
            EXPECT_EQ(fixture.pane->GetTextCtrl()->GetValue(), NotesTestPlainText(notes.GetNote(c.current)));
        }
        EXPECT_FALSE(fixture.pane->IsTextModified());
    }
}

TEST(NotesPane, ShowingAndCommittingTextNotes)
{
    qmNotes notes;
    NotesPaneFixture fixture;
    notes.AddTextNote("Plain", "alpha");
    notes.AddTextNote("Rich", CardTestRichTextXml({{"PW Normal", "beta"}}));
    // Set so that the end of the test can tell whether emptying the text also drops the styles
    // kept beside it.
    wxArrayString styles;
    styles.Add("PW Normal+1");
    notes.GetNote(1)->SetAutoParagraphStyles(styles);
    notes.GetNote(1)->SetCursorPosition(2);

    fixture.pane->SetNotes(&notes);
    wxRichTextCtrl* ctrl = fixture.pane->GetTextCtrl();
    // Showing loads no change: nothing is modified and nothing is written back.
    EXPECT_EQ(ctrl->GetValue(), "alpha");
    EXPECT_TRUE(fixture.pane->m_calls.IsEmpty());
    fixture.pane->CommitCurrentNote();
    // Still the bare word: a commit that wrote without a change would have left XML here.
    EXPECT_EQ(notes.GetNoteText(0), "alpha");

    // A plain note becomes rich-text XML after one edit; the caret position is stored with it.
    ctrl->SetInsertionPoint(5);
    NotesTestType(ctrl, "!");
    fixture.pane->CommitCurrentNote();
    EXPECT_TRUE(notes.GetNoteText(0).StartsWith("<?xml"));
    EXPECT_EQ(NotesTestPlainText(notes.GetNote(0)), "alpha!");
    // The caret was put at 5, the end of "alpha", and the typed character moved it to 6.
    EXPECT_EQ(notes.GetNote(0)->GetCursorPosition(), 6);

    // A rich note is shown through its XML, with the caret where it was left.
    NotesPaneFixture::Tool(fixture.pane, qmID_NOTES_NEXT);
    EXPECT_EQ(ctrl->GetValue(), "beta");
    EXPECT_EQ(ctrl->GetInsertionPoint(), 2);

    // Emptying the control stores an empty text and keeps the note's style lists.
    ctrl->SelectAll();
    ctrl->DeleteSelection();
    // Text removed by a call rather than a key must count as a change too, otherwise the commit
    // below would write nothing and "beta" would stay.
    ASSERT_TRUE(fixture.pane->IsTextModified());
    fixture.pane->CommitCurrentNote();
    EXPECT_EQ(notes.GetNoteText(1), "");
    EXPECT_EQ(notes.GetNote(1)->GetAutoParagraphStyles(), styles);
    EXPECT_FALSE(fixture.pane->IsTextModified());
}

TEST(NotesPane, CommittingTakesThePaneZoomOffTheStoredSizes)
{
    qmNotes notes;
    NotesPaneFixture fixture;
    notes.AddTextNote("Sized", "Sized text");
    fixture.pane->SetNotes(&notes);
    wxRichTextCtrl* ctrl = fixture.pane->GetTextCtrl();
    wxRichTextAttr size;
    size.SetFontSize(12);
    ctrl->SetStyleEx(wxRichTextRange(0, ctrl->GetLastPosition()), size, wxRICHTEXT_SETSTYLE_NONE);
    // The pane shows the text two points larger than it is stored.
    fixture.pane->SetFontSizeOffset(2);
    // Raises the buffer to match the offset just set, 12 + 2 = 14. The commit takes the offset off
    // what it stores, 14 - 2 = 12, and must leave the control at 14, so both sizes are checked.
    AdjustBufferFontSizes(ctrl->GetBuffer(), 2);
    // The sizes were changed in the buffer and not by typing, so the flag is set by hand to make
    // the commit write.
    fixture.pane->SetTextModified(true);
    fixture.pane->CommitCurrentNote();

    wxRichTextBuffer stored;
    ASSERT_TRUE(LoadBufferFromXMLString(stored, notes.GetNoteText(0)));
    wxRichTextAttr attr;
    ASSERT_TRUE(stored.GetStyle(1, attr));
    EXPECT_EQ(attr.GetFontSize(), 12);
    wxRichTextAttr shown;
    ASSERT_TRUE(ctrl->GetStyle(1, shown));
    EXPECT_EQ(shown.GetFontSize(), 14);
}

TEST(NotesPane, ClearingCommitsAndEmptiesThePane)
{
    qmNotes notes;
    NotesPaneFixture fixture;
    notes.AddTextNote("One", "1");
    fixture.pane->SetNotes(&notes);
    // Cleared after the list is shown, so that only the typing below can account for the modified
    // flag.
    fixture.document->Modify(false);
    NotesTestType(fixture.pane->GetTextCtrl(), "x");
    // Typing marks the outline document modified through the after-change hook.
    EXPECT_TRUE(fixture.document->IsModified());
    EXPECT_TRUE(fixture.document->IsRefreshPending());

    fixture.pane->ClearNotes();
    EXPECT_EQ(NotesTestPlainText(notes.GetNote(0)), "x1");
    EXPECT_EQ(fixture.pane->GetNotes(), nullptr);
    EXPECT_EQ(fixture.pane->GetCurrentIndex(), -1);
    EXPECT_EQ(fixture.pane->GetTextCtrl()->GetValue(), "");
    // Not even Add is enabled, unlike a pane holding an empty list, where Add stays available.
    EXPECT_EQ(NotesPaneFixture::EnabledTools(fixture.pane), "");
    // Without a list the commands do nothing.
    qmDialogAnswerer answers;
    NotesPaneFixture::Tool(fixture.pane, qmID_NOTES_ADD);
    NotesPaneFixture::Tool(fixture.pane, qmID_NOTES_DELETE);
    // No dialog at all means that both commands stopped before asking for a title or a
    // confirmation.
    EXPECT_EQ(answers.GetShownCount(), 0u);
}

TEST(NotesPane, LoadingFontsAndStyleSheetsNeverCountAsTyping)
{
    qmNotes notes;
    NotesPaneFixture fixture;
    notes.AddTextNote("One", CardTestRichTextXml({{"PW Normal", "styled"}}));
    fixture.pane->SetNotes(&notes);
    wxRichTextStyleSheet sheet;
    // The style sheet takes ownership of the definition once it is added and deletes it with
    // itself.
    auto* normal = new wxRichTextParagraphStyleDefinition("PW Normal");
    wxRichTextAttr attr;
    attr.SetFontSize(11);
    normal->SetStyle(attr);
    sheet.AddParagraphStyle(normal);
    // Cleared before the three calls below, each of which touches how the text is shown without
    // the writer typing. The pane's flag, the hooks and the document must all stay quiet.
    fixture.document->Modify(false);

    EXPECT_TRUE(fixture.pane->ApplyStyleSheet(&sheet));
    fixture.pane->SetNotesFont(wxFont(wxFontInfo(13)), true);
    fixture.pane->ShowNote(0, true, true, false);

    EXPECT_FALSE(fixture.pane->IsTextModified());
    EXPECT_TRUE(fixture.pane->m_calls.IsEmpty());
    EXPECT_FALSE(fixture.document->IsModified());
}

TEST(NotesPane, OverallFontStepsChangeTheDocumentsAnnotationFont)
{
    NotesPaneFixture fixture;
    fixture.document->GetVisualProperties().m_annotationWindowFont = wxFont(wxFontInfo(10));
    fixture.document->Modify(false);
    // The size goes from 10 to 11 to 12 and back to 11. The view applies the fonts once for each
    // step, which gives the count of 3.
    for (int step : {1, 1, -1})
        fixture.pane->ChangeOverallFont(step);
    EXPECT_EQ(fixture.document->GetVisualProperties().m_annotationWindowFont.GetPointSize(), 11);
    EXPECT_TRUE(fixture.document->IsModified());
    EXPECT_EQ(fixture.view->m_fontsApplied, 3);

    // The font dialog cancelled: nothing changes.
    fixture.document->Modify(false);
    qmDialogAnswerer answers;
    answers.Answer(wxID_CANCEL);
    // A step of 0 asks for the font through the dialog instead of changing the size by points.
    fixture.pane->ChangeOverallFont(0);
    EXPECT_FALSE(fixture.document->IsModified());
}

TEST(NotesPane, TheNoteListFillsTheBarOnResizing)
{
    NotesPaneFixture fixture;
    for (int width : {400, 650})
    {
        fixture.pane->SetSize(width, 300);
        // The size event is sent by hand so that the layout is done before measuring, without
        // waiting for the toolkit to deliver its own.
        wxSizeEvent size(fixture.pane->GetSize(), fixture.pane->GetId());
        fixture.pane->GetEventHandler()->ProcessEvent(size);
        // The list takes the bar's room but 2 pixels: what the bar's tools and list need is 2 pixels short
        // of its width (the toolkit pads its items, and takes off the bar an item that does not fit).
        wxToolBar* bar = fixture.pane->GetNoteBar();
        // Drops the cached best size, so the bar is measured with the list's new width.
        bar->InvalidateBestSize();
        EXPECT_EQ(bar->GetBestSize().x, bar->GetSize().x - 2) << width;
        EXPECT_GT(fixture.pane->GetNoteList()->GetSize().x, width / 2) << width;
    }
}

TEST(CardAnnotationTab, AddingAnAnnotationIsOneCardChangeThatUndoes)
{
    NotesPaneFixture fixture;
    fixture.card->GetNotes().AddTextNote("Goal", "win");
    fixture.OpenCard(fixture.card);
    EXPECT_TRUE(fixture.tab->IsEnabled());
    EXPECT_EQ(fixture.tab->GetNotes(), &fixture.card->GetNotes());

    // Typed text before the addition belongs to the state the command keeps.
    NotesTestType(fixture.tab->GetTextCtrl(), "so ");
    {
        qmDialogAnswerer answers;
        answers.Answer(NotesTestNewNote("Motive", false));
        NotesPaneFixture::Tool(fixture.tab, qmID_NOTES_ADD);
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
    EXPECT_EQ(NotesTestContents(fixture.card->GetNotes()), "Goal:so win|Motive:");
    // One request to the view, made for the addition. Without it the text "so " would not be in
    // the state that undo returns to.
    EXPECT_EQ(fixture.view->m_commits, 1);
    wxCommandProcessor* processor = fixture.document->GetCommandProcessor();
    ASSERT_TRUE(processor);
    ASSERT_TRUE(processor->CanUndo());
    ASSERT_TRUE(processor->GetCurrentCommand());
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Add Note");
    EXPECT_TRUE(fixture.document->IsModified());

    // Undo takes away Motive but not the typing, which was committed before the command kept the
    // notes.
    ASSERT_TRUE(processor->Undo());
    EXPECT_EQ(NotesTestContents(fixture.card->GetNotes()), "Goal:so win");
    // The tab shows the restored notes.
    EXPECT_EQ(fixture.tab->GetNoteList()->GetCount(), 1u);
    EXPECT_EQ(fixture.tab->GetTextCtrl()->GetValue(), "so win");

    ASSERT_TRUE(processor->Redo());
    EXPECT_EQ(NotesTestContents(fixture.card->GetNotes()), "Goal:so win|Motive:");
}

// When the card editors close, the tab's bar shows no tool live: Delete and Next stood drawn live on the
// disabled tab, and a click on them did nothing.
TEST(CardAnnotationTab, ClosingTheCardLeavesNoToolOfTheBarLive)
{
    NotesPaneFixture fixture;
    fixture.card->GetNotes().AddTextNote("Goal", "win");
    // With two notes and the first one shown, both Delete and Next have something to act on and
    // are live before the card is closed.
    fixture.card->GetNotes().AddTextNote("Motive", "fear");
    fixture.OpenCard(fixture.card);
    wxToolBar* bar = fixture.tab->GetNoteBar();
    fixture.tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(bar->GetToolEnabled(qmID_NOTES_DELETE));
    ASSERT_TRUE(bar->GetToolEnabled(qmID_NOTES_NEXT));

    fixture.tab->SetCard(nullptr, nullptr);
    EXPECT_FALSE(fixture.tab->IsEnabled());
    // No UI update is forced between closing and this check: SetCard itself has to leave the tools
    // disabled.
    for (int id : {qmID_NOTES_ADD, qmID_NOTES_DELETE, qmID_NOTES_NEXT, qmID_NOTES_PREVIOUS})
        EXPECT_FALSE(bar->GetToolEnabled(id)) << id;
}

// Deleting the only note leaves the list showing no title: it still read the deleted note's.
TEST(CardAnnotationTab, DeletingTheOnlyNoteLeavesNoTitleInTheList)
{
    NotesPaneFixture fixture;
    fixture.card->GetNotes().AddTextNote("Father", "a sailor");
    fixture.OpenCard(fixture.card);
    ASSERT_EQ("Father", fixture.tab->GetNoteList()->GetValue());
    qmDialogAnswerer answers;
    answers.Answer(wxID_YES);
    NotesPaneFixture::Tool(fixture.tab, qmID_NOTES_DELETE);
    EXPECT_EQ(0, fixture.card->GetNotes().GetCount());
    // The value is the text in the box, which is separate from its entries and selection, so an
    // emptied list does not by itself prove that the title is gone.
    EXPECT_EQ("", fixture.tab->GetNoteList()->GetValue());
}

TEST(CardAnnotationTab, SwitchingCardsCommitsIntoThePreviousCard)
{
    NotesPaneFixture fixture;
    fixture.card->GetNotes().AddTextNote("Goal", "win");
    // Both notes have the same title, so only their texts show whether the typing went to the
    // right card.
    fixture.other->GetNotes().AddTextNote("Goal", "lose");
    fixture.OpenCard(fixture.card);
    NotesTestType(fixture.tab->GetTextCtrl(), "x");

    // The tab must commit while it still holds the first card's list. After the switch "x" is in
    // that card's note and the second card's text is untouched.
    fixture.OpenCard(fixture.other);
    EXPECT_EQ(NotesTestPlainText(fixture.card->GetNotes().GetNote(0)), "xwin");
    EXPECT_EQ(fixture.other->GetNotes().GetNoteText(0), "lose");
    EXPECT_EQ(fixture.tab->GetTextCtrl()->GetValue(), "lose");

    fixture.OpenCard(nullptr);
    EXPECT_FALSE(fixture.tab->IsEnabled());
    EXPECT_EQ(fixture.tab->GetNotes(), nullptr);
    EXPECT_EQ(fixture.other->GetNotes().GetNoteText(0), "lose");
}

TEST(CardAnnotationTab, ThePaneSetLoadsAndFocusesTheTab)
{
    NotesPaneFixture fixture;
    fixture.card->GetNotes().AddTextNote("Goal", "win");
    qmPlotweaveEditWindows panes(qmPlotweaveEditWindows::PlacementFloating);
    panes.SetOwner(fixture.frame);
    panes.SetAnnotationTab(fixture.tab);
    panes.SetCard(fixture.card, fixture.document);
    EXPECT_EQ(fixture.tab->GetCard(), fixture.card);
    EXPECT_EQ(fixture.tab->GetTextCtrl()->GetValue(), "win");

    // The focus event is made by hand, since real focus depends on the desktop the test runs on.
    wxFocusEvent focus(wxEVT_SET_FOCUS, fixture.tab->GetTextCtrl()->GetId());
    focus.SetEventObject(fixture.tab->GetTextCtrl());
    panes.OnChildSetFocus(focus);
    // Filled in by GetFocusedTextCtrl with the pane that the focused control belongs to.
    int pane = 0;
    EXPECT_EQ(panes.GetFocusedTextCtrl(pane), fixture.tab->GetTextCtrl());
    EXPECT_EQ(pane, qmPlotweaveEditWindows::PaneAnnotations);

    panes.SetCard(nullptr, nullptr);
    EXPECT_EQ(fixture.tab->GetCard(), nullptr);
    // Closing the card must also forget the remembered control, though no event took the focus
    // away.
    EXPECT_EQ(panes.GetFocusedTextCtrl(pane), nullptr);
}

TEST(ProjectNotesPane, UndoingAnAddedNoteKeepsWhatWasTyped)
{
    NotesPaneFixture fixture;
    fixture.document->GetProjectNotes().AddTextNote("Ideas", "one");
    fixture.view->UpdateProjectNotesPane();
    NotesTestType(fixture.projectPane->GetTextCtrl(), "two ");
    {
        qmDialogAnswerer answers;
        answers.Answer(NotesTestNewNote("Research", false));
        NotesPaneFixture::Tool(fixture.projectPane, qmID_NOTES_ADD);
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
    qmNotes& notes = fixture.document->GetProjectNotes();
    EXPECT_EQ(NotesTestContents(notes), "Ideas:two one|Research:");
    wxCommandProcessor* processor = fixture.document->GetCommandProcessor();
    ASSERT_TRUE(processor);
    ASSERT_TRUE(processor->GetCurrentCommand());
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Add Note");
    auto* command = dynamic_cast<qmPlotweaveCommand*>(processor->GetCurrentCommand());
    ASSERT_TRUE(command);
    // The whole change is kept as a single state holding the project's notes, with no card state
    // beside it.
    ASSERT_EQ(command->GetStates().size(), 1u);
    EXPECT_EQ(command->GetStates()[0]->GetKind(), qmRECORD_PROJECT_NOTES);

    ASSERT_TRUE(processor->Undo());
    EXPECT_EQ(NotesTestContents(notes), "Ideas:two one");
    EXPECT_EQ(fixture.projectPane->GetNoteList()->GetCount(), 1u);
    EXPECT_EQ(fixture.projectPane->GetTextCtrl()->GetValue(), "two one");

    ASSERT_TRUE(processor->Redo());
    EXPECT_EQ(NotesTestContents(notes), "Ideas:two one|Research:");
    // Redo reloads the pane, which then shows the first note and not the one that was added again.
    EXPECT_EQ(fixture.projectPane->GetCurrentIndex(), 0);

    // Another change clears the redo step; the typing is still there.
    ASSERT_TRUE(processor->Undo());
    {
        qmDialogAnswerer answers;
        answers.Answer(NotesTestNewNote("Names", false));
        NotesPaneFixture::Tool(fixture.projectPane, qmID_NOTES_ADD);
    }
    // The new command takes the place of the undone one, so Research is gone for good and Names
    // follows Ideas.
    EXPECT_EQ(NotesTestContents(notes), "Ideas:two one|Names:");
}

TEST(ProjectNotesPane, UndoingADeletionBringsTheNoteBackWithItsTyping)
{
    NotesPaneFixture fixture;
    fixture.document->GetProjectNotes().AddTextNote("Ideas", "one");
    fixture.document->GetProjectNotes().AddTextNote("Names", "Ann");
    fixture.view->UpdateProjectNotesPane();
    // Typed into Ideas, the note deleted next. The "x" has to be committed before the command
    // keeps the notes, or undo would bring back "one" and not "xone".
    NotesTestType(fixture.projectPane->GetTextCtrl(), "x");
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        NotesPaneFixture::Tool(fixture.projectPane, qmID_NOTES_DELETE);
    }
    qmNotes& notes = fixture.document->GetProjectNotes();
    EXPECT_EQ(NotesTestContents(notes), "Names:Ann");
    wxCommandProcessor* processor = fixture.document->GetCommandProcessor();
    ASSERT_TRUE(processor->GetCurrentCommand());
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Delete Note");
    ASSERT_TRUE(processor->Undo());
    EXPECT_EQ(NotesTestContents(notes), "Ideas:xone|Names:Ann");

    // Clearing the pane forgets the document: later changes build no command.
    fixture.projectPane->ClearNotes();
    EXPECT_EQ(fixture.projectPane->GetDocument(), nullptr);
}
