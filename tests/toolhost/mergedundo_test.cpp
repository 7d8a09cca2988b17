/*
 * Checks how undo and redo are shared between a document's command history and that of a text
 * control. Commands carry a time stamp as their reference data, and the history whose candidate
 * command has the later stamp is chosen. The first tests work on bare command processors with
 * fixed stamps; the fixture then sends menu, update and idle events to a real control that has
 * been given a document. The last test covers setting a text's history aside and bringing it back.
 */
#include "toolhost/mergedundo.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <memory>

namespace
{
// A command that only counts how often it was done and undone.
class CountingCommand : public wxCommand
{
public:
    // The counter is borrowed, not copied, and must outlive the history that holds the command.
    // Passing true to wxCommand marks it as undoable.
    explicit CountingCommand(const wxString& name, int* state = nullptr) : wxCommand(true, name), m_state(state) {}
    bool Do() override
    {
        if (m_state)
            ++*m_state;
        // A false result would make the processor delete the command instead of storing it.
        return true;
    }
    bool Undo() override
    {
        if (m_state)
            --*m_state;
        return true;
    }

private:
    int* m_state;
};

// Submits a command and stamps it with the given second of a fixed day (0: left unstamped).
void SubmitStamped(wxCommandProcessor& processor, int second, int* state = nullptr)
{
    // The processor takes ownership of the command and runs Do at once, so a given counter is
    // already raised by 1 here.
    processor.Submit(new CountingCommand(wxString::Format(wxS("Edit %d"), second), state));
    if (second > 0)
        processor.GetCurrentCommand()->SetRefData(
            new qmTimeCommand(wxDateTime(1, wxDateTime::Jan, 2026, 10, 0, second)));
}

wxDateTime StampAt(int second)
{
    return wxDateTime(1, wxDateTime::Jan, 2026, 10, 0, second);
}
} // namespace

TEST(MergedUndo, ChooserPicksTheLaterStampedHistory)
{
    enum Pick
    {
        None,
        Document,
        Text
    };
    struct Case
    {
        const char* label;
        int documentSecond; // -1: no command; 0: an unstamped command
        int textSecond;
        Pick expected;
    };
    const Case cases[] = {
        {"both histories empty", -1, -1, None},
        {"neither command stamped", 0, 0, None},
        {"only the document has a stamped command", 5, -1, Document},
        {"only the text has a stamped command", -1, 5, Text},
        {"an unstamped command loses", 0, 5, Text},
        {"document later", 9, 5, Document},
        {"text later", 5, 9, Text},
        {"equal stamps go to the text", 7, 7, Text},
    };
    for (const Case& c : cases)
    {
        wxCommandProcessor document;
        wxCommandProcessor text;
        if (c.documentSecond >= 0)
            SubmitStamped(document, c.documentSecond);
        if (c.textSecond >= 0)
            SubmitStamped(text, c.textSecond);
        // The last argument picks the side: true compares the commands that would be undone next,
        // false those that would be redone next.
        wxCommandProcessor* chosen = ChooseUndoProcessor(&document, &text, true);
        wxCommandProcessor* expected = c.expected == None ? nullptr : c.expected == Document ? &document : &text;
        EXPECT_EQ(chosen, expected) << c.label;
        // An unstamped command (0) and a missing one (-1) both count as having no stamp.
        EXPECT_EQ(HasTimeStampedCommand(&document, true), c.documentSecond > 0) << c.label;
    }
    EXPECT_EQ(ChooseUndoProcessor(nullptr, nullptr, true), nullptr);
}

TEST(MergedUndo, RedoSideLooksAtTheNextCommand)
{
    wxCommandProcessor document;
    wxCommandProcessor text;
    SubmitStamped(document, 3);
    SubmitStamped(text, 8);
    // A submitted command is the current one and the last in the list, so none follows it.
    EXPECT_EQ(GetUndoRedoCommand(&text, false), nullptr) << "nothing to redo";
    EXPECT_FALSE(GetCommandTimeStamp(&text, false).IsValid());

    document.Undo();
    text.Undo();
    // Undone down to nothing: the first command is the one to redo.
    EXPECT_EQ(GetUndoRedoCommand(&text, false), text.GetCommands().GetFirst()->GetData());
    EXPECT_EQ(GetCommandTimeStamp(&text, false), StampAt(8));
    EXPECT_EQ(ChooseUndoProcessor(&document, &text, false), &text) << "the later change is redone first";

    // Submitting while everything is undone discards the command stamped 3. The history then holds
    // 20 and 21, and the undo below makes 20 current and 21 the one to redo.
    SubmitStamped(document, 20);
    SubmitStamped(document, 21);
    document.Undo();
    EXPECT_EQ(GetCommandTimeStamp(&document, false), StampAt(21)) << "the command after the current one";
    EXPECT_EQ(GetCommandTimeStamp(&document, true), StampAt(20));
}

TEST(MergedUndo, StampingKeepsTheFirstStamp)
{
    wxCommandProcessor processor;
    // An empty history and a null processor are both accepted and left alone.
    StampLatestCommand(&processor);
    StampLatestCommand(nullptr);
    processor.Submit(new CountingCommand(wxS("A")));
    processor.GetCurrentCommand()->SetRefData(new qmTimeCommand(StampAt(1)));
    // The command already carries second 1, so the current time must not replace it.
    StampLatestCommand(&processor);
    EXPECT_EQ(GetCommandTimeStamp(&processor, true), StampAt(1));

    processor.Submit(new CountingCommand(wxS("B")));
    EXPECT_FALSE(HasTimeStampedCommand(&processor, true));
    StampLatestCommand(&processor);
    const wxDateTime stamp = GetCommandTimeStamp(&processor, true);
    ASSERT_TRUE(stamp.IsValid());
    // Stamps are cut to whole seconds, so two changes within one second compare as equal, and
    // equal stamps go to the text.
    EXPECT_EQ(stamp.GetMillisecond(), 0);
    // Redo makes the same command object current again, and the stamp travels with it.
    processor.Undo();
    processor.Redo();
    StampLatestCommand(&processor);
    EXPECT_EQ(GetCommandTimeStamp(&processor, true), stamp) << "undo and redo keep the stamp";
}

namespace
{
class MergedUndoCtrlUnderTest : public qmRichTextCtrlWithMergedUndo
{
public:
    // Null until a test sets the pointer, which stands for a control without a document.
    wxDocument* GetUndoDocument() override { return document; }
    wxDocument* document = nullptr;
};

class MergedUndoCtrl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("merged undo"));
        ctrl = new MergedUndoCtrlUnderTest;
        ASSERT_TRUE(ctrl->Create(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, 100)));
        document = std::make_unique<wxDocument>();
        // The document owns the processor and deletes it in its destructor.
        document->SetCommandProcessor(new wxCommandProcessor);
    }
    void TearDown() override
    {
        // The control goes here, before the fixture's members, so its bare pointer to the document
        // never outlives the document.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    void SendMenu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(event);
    }
    // Returns the event after the handlers have run, so the caller can read the enabled state and
    // label they set.
    wxUpdateUIEvent SendUpdate(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(event);
        return event;
    }
    // A text edit stamped at the second.
    void TypeStamped(const wxString& text, int second)
    {
        ctrl->WriteText(text);
        // Replaces any stamp on the edit just made with a fixed one, so the order doesn't depend
        // on the clock.
        ctrl->GetCommandProcessor()->GetCurrentCommand()->SetRefData(new qmTimeCommand(StampAt(second)));
    }

    wxFrame* frame = nullptr;
    MergedUndoCtrlUnderTest* ctrl = nullptr;
    std::unique_ptr<wxDocument> document;
};
} // namespace

TEST_F(MergedUndoCtrl, UndoGoesToTheMoreRecentChange)
{
    // With the text at second 5 and the outline at 9, the first undo takes the outline from 1 to 0
    // and the second removes abc. Both commands then wait for redo, and 9 wins again, so the text
    // stays empty.
    ctrl->document = document.get();
    int outline = 0;
    TypeStamped(wxS("abc"), 5);
    SubmitStamped(*document->GetCommandProcessor(), 9, &outline);
    EXPECT_EQ(outline, 1);

    const wxUpdateUIEvent update = SendUpdate(wxID_UNDO);
    EXPECT_TRUE(update.GetEnabled());
    // The label comes from the history that would be undone, here the document's.
    EXPECT_EQ(update.GetText(), document->GetCommandProcessor()->GetUndoMenuLabel());

    SendMenu(wxID_UNDO);
    EXPECT_EQ(outline, 0) << "the outline change came later";
    EXPECT_EQ(ctrl->GetValue(), wxS("abc"));
    SendMenu(wxID_UNDO);
    EXPECT_EQ(ctrl->GetValue(), wxString());

    SendMenu(wxID_REDO);
    EXPECT_EQ(outline, 1) << "redo takes the later stamp first";
    EXPECT_EQ(ctrl->GetValue(), wxString());
}

TEST_F(MergedUndoCtrl, WithoutDocumentOrStampsTheControlDecides)
{
    ctrl->WriteText(wxS("typed"));
    SendMenu(wxID_UNDO);
    EXPECT_EQ(ctrl->GetValue(), wxString()) << "no document: the control's own undo";

    ctrl->document = document.get();
    ctrl->WriteText(wxS("again"));
    int outline = 0;
    // Submitted directly, so it has no stamp; nor does the text edit, and with nothing to compare
    // the document's history is left alone.
    document->GetCommandProcessor()->Submit(new CountingCommand(wxS("Outline"), &outline));
    SendMenu(wxID_UNDO);
    EXPECT_EQ(outline, 1) << "unstamped on both sides: the control's own undo";
    EXPECT_EQ(ctrl->GetValue(), wxString());

    wxIdleEvent idle;
    // The undo above left the text history without a current command, so the idle handler has
    // nothing to mark.
    ctrl->GetEventHandler()->ProcessEvent(idle);
    EXPECT_FALSE(HasTimeStampedCommand(ctrl->GetCommandProcessor(), true)) << "nothing current to stamp";
    ctrl->WriteText(wxS("x"));
    ctrl->GetEventHandler()->ProcessEvent(idle);
    EXPECT_TRUE(HasTimeStampedCommand(ctrl->GetCommandProcessor(), true)) << "idle stamps the new text edit";
    EXPECT_EQ(ctrl->GetName(), wxS("text"));
}

// A text's undo steps kept while the control shows another owner's text come back with that text, stamps
// and all, and only when the text is shown exactly as it was left.
TEST_F(MergedUndoCtrl, KeptHistoryComesBackOnlyWithTheSameText)
{
    ctrl->document = document.get();
    // The owners are told apart by address alone; the values 1 and 2 play no part.
    const int first = 1, second = 2;
    TypeStamped(wxS("Nils"), 5);
    TypeStamped(wxS(" waits"), 6);
    SendMenu(wxID_UNDO);
    ASSERT_EQ(ctrl->GetValue(), wxS("Nils"));
    // Setting the history aside leaves the control with nothing to undo, so the next owner's text
    // starts afresh.
    ctrl->KeepTextHistory(&first);
    EXPECT_FALSE(ctrl->CanUndo());
    ctrl->SetValue(wxS("Harbour"));
    TypeStamped(wxS("!"), 7);
    ctrl->KeepTextHistory(&second);

    // The same word the first owner's text was left with, which is the condition for getting its
    // history back. The step that added the second word had been undone, so it is dropped and the
    // edit stamped 5 is current.
    ctrl->SetValue(wxS("Nils"));
    ASSERT_TRUE(ctrl->RestoreTextHistory(&first));
    EXPECT_TRUE(ctrl->CanUndo());
    EXPECT_FALSE(ctrl->CanRedo()) << "the undone step belongs to words the writer went on from";
    EXPECT_EQ(GetCommandTimeStamp(ctrl->GetCommandProcessor(), true), StampAt(5));
    SendMenu(wxID_UNDO);
    EXPECT_EQ(ctrl->GetValue(), wxString());
    EXPECT_FALSE(ctrl->RestoreTextHistory(&first)) << "a history comes back once";

    // The second owner's text changed while it was away: its steps would act on other words.
    ctrl->SetValue(wxS("Harbour at dusk!"));
    // This history was kept with Harbour! on show, so the longer text is refused and the control
    // stays without undo steps.
    EXPECT_FALSE(ctrl->RestoreTextHistory(&second));
    EXPECT_FALSE(ctrl->CanUndo());
}
