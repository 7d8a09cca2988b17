#include "cardfixtures.h"

#include "outline/cards/cardtextctrl.h"
#include "outline/cards/inplaceeditor.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace
{
// The in-place editor over the fixture's canvas, with the card's summary put in as the canvas does.
qmCardEditorCtrl* OpenInPlaceEditor(CardPaneFixture& fixture, qmPlotweaveCard* card)
{
    fixture.view->m_card = card;
    fixture.view->m_inPlaceEditor = true;
    auto* editor = new qmCardEditorCtrl(fixture.canvas, qmID_CARD_SUMMARY_TEXT);
    editor->LoadSummary(card->GetSummary());
    return editor;
}

// Typed one character at a time at the caret, as keystrokes arrive.
void TypeIntoEditor(qmCardEditorCtrl* editor, const wxString& text)
{
    for (wxChar character : text)
        editor->WriteText(wxString(character));
}
// A text of the length in lines of 79 characters, which the toolkit lays out quickly.
wxString InPlaceLongText(size_t length, wxChar fill)
{
    wxString line(fill, 79);
    line += '\n';
    wxString text;
    while (text.length() + line.length() <= length)
        text += line;
    text += wxString(fill, length - text.length());
    return text;
}
} // namespace

TEST(CardInPlaceEditor, OpeningAndClosingWithoutTypingChangesNothing)
{
    CardPaneFixture fixture;
    qmCardEditorCtrl* editor = OpenInPlaceEditor(fixture, fixture.first);
    EXPECT_EQ("First summary", editor->GetValue());
    EXPECT_EQ(editor->GetLastPosition(), editor->GetInsertionPoint());
    wxFocusEvent lost(wxEVT_KILL_FOCUS, editor->GetId());
    lost.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(1, fixture.view->m_inPlaceRemovals);
    EXPECT_FALSE(fixture.document->IsModified());
    EXPECT_EQ("First summary", fixture.first->GetSummary());
    editor->Destroy();
}

TEST(CardInPlaceEditor, EveryKeystrokeReachesTheSummaryAndTypingUndoesAsOneStep)
{
    CardPaneFixture fixture;
    qmCardEditorCtrl* editor = OpenInPlaceEditor(fixture, fixture.first);
    editor->WriteText(" a");
    EXPECT_EQ("First summary a", fixture.first->GetSummary());
    EXPECT_EQ(fixture.first, fixture.view->m_treeItemCard);
    EXPECT_TRUE(fixture.document->IsModified());
    TypeIntoEditor(editor, "bcd");
    EXPECT_EQ("First summary abcd", fixture.first->GetSummary());

    wxUpdateUIEvent undoUpdate(wxID_UNDO);
    editor->GetEventHandler()->ProcessEvent(undoUpdate);
    EXPECT_EQ("&Undo Text Edit\tCtrl+Z", undoUpdate.GetText());
    EXPECT_TRUE(undoUpdate.GetEnabled());
    editor->Undo();
    EXPECT_EQ("First summary a", editor->GetValue());
    EXPECT_EQ("First summary a", fixture.first->GetSummary());
    editor->Undo();
    EXPECT_EQ("First summary", fixture.first->GetSummary());
    EXPECT_FALSE(editor->CanUndo());
    wxUpdateUIEvent redoUpdate(wxID_REDO);
    editor->GetEventHandler()->ProcessEvent(redoUpdate);
    EXPECT_EQ("&Redo Text Edit\tCtrl+Y", redoUpdate.GetText());
    EXPECT_TRUE(redoUpdate.GetEnabled());
    editor->Redo();
    editor->Redo();
    EXPECT_EQ("First summary abcd", fixture.first->GetSummary());
    editor->Destroy();
}

TEST(CardInPlaceEditor, TheLengthLimitRefusesGrowthButKeepsALongerStoredSummary)
{
    CardPaneFixture fixture;
    const wxString full = InPlaceLongText(qmCardEditorCtrl::MaxLength - 1, 'x');
    fixture.first->SetSummary(full);
    qmCardEditorCtrl* editor = OpenInPlaceEditor(fixture, fixture.first);
    editor->WriteText("y");
    EXPECT_EQ(size_t(qmCardEditorCtrl::MaxLength), fixture.first->GetSummary().length());
    // A typed key at the limit is refused before it reaches the text.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'z';
    key.m_uniChar = 'z';
    key.SetEventObject(editor);
    EXPECT_TRUE(editor->GetEventHandler()->ProcessEvent(key));
    // Text that arrives another way is taken back.
    editor->WriteText("zz");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(size_t(qmCardEditorCtrl::MaxLength), editor->GetValue().length());
    EXPECT_EQ(size_t(qmCardEditorCtrl::MaxLength), fixture.first->GetSummary().length());
    editor->SetSelection(0, 1);
    EXPECT_FALSE(editor->GetEventHandler()->ProcessEvent(key));
    editor->Destroy();

    CardPaneFixture longer;
    const wxString stored = InPlaceLongText(qmCardEditorCtrl::MaxLength + 10, 'w');
    longer.first->SetSummary(stored);
    qmCardEditorCtrl* second = OpenInPlaceEditor(longer, longer.first);
    EXPECT_EQ(stored, second->GetValue());
    second->WriteText("v");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(stored, second->GetValue());
    EXPECT_EQ(stored, longer.first->GetSummary());
    EXPECT_FALSE(longer.document->IsModified());
    second->Remove(0, 20);
    EXPECT_EQ(stored.length() - 20, longer.first->GetSummary().length());
    second->Destroy();
}

TEST(CardInPlaceEditor, EscapeEndsCardEditing)
{
    CardPaneFixture fixture;
    qmCardEditorCtrl* editor = OpenInPlaceEditor(fixture, fixture.first);
    wxKeyEvent escape(wxEVT_CHAR);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(1, fixture.canvas->m_closedEditors);
    editor->Destroy();
}
