// The text note: its stored text always what it shows (clones, plain text, undo), the card a note may carry
// in the stream, the board's font scaling over style sheets and texts, and in-place editing driven through
// events under Xvfb.
#include "outline/model/outlinemodel.h"
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/richtextshape.h"
#include "pinboard/scalingeditor.h"
#include "values/typedstream.h"

#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include <memory>
#include <string>

namespace
{
// Serialises the board into memory and hands back the raw bytes, which tests can search and alter.
// A failed write only records a test failure, so the bytes that were written up to then still come
// back.
std::string RichNoteBoardBytes(wxPinboardData& board)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(board.Write(out, data));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Passes on the reader's verdict instead of checking it, because callers use it for intact boards
// as well as for damaged ones. The memory stream reads straight from the string's buffer, so the
// string must outlive it.
bool RichNoteReadBoard(wxPinboardData& board, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    return board.Read(in, data);
}

// Encodes a single named text record with the same writer the notes use. A test can then find that
// exact record in a board's bytes and swap it for another without knowing how records are laid
// out.
std::string RichNoteStringRecord(const wxString& name, const wxString& value)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    WriteVariantRecord(value, name, out, data);
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The texts of the board's text notes after a write and a read into a fresh board.
std::vector<wxString> RichNoteTextsAfterReload(wxPinboardData& board)
{
    // Reading into a new board means the texts can come only from the stream. They are returned in
    // the order of the board's shapes, which the callers rely on when they index the result.
    wxPinboardData reread;
    EXPECT_TRUE(RichNoteReadBoard(reread, RichNoteBoardBytes(board)));
    std::vector<wxString> texts;
    for (wxPinboardShape* shape : reread.GetShapes())
        texts.push_back(shape->GetText());
    return texts;
}

// A text note that carries a card in the stream, as the pinboard tool's notes do.
class qmTestCardCarryingNote : public wxRichTextPinboardShape
{
public:
    // Writes the note's own records first, then the record named "shape-card", then the card
    // itself. The chain stops at the first failure, so no card follows a note that could not be
    // written.
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override
    {
        if (!wxRichTextPinboardShape::Write(stream, dataStream) ||
            !WriteVariantRecord(wxString(), wxT("shape-card"), stream, dataStream))
            return false;
        qmPlotweaveCard card;
        card.SetTitle(wxT("Scene card"));
        card.SetSummary(wxT("carried along"));
        return card.WriteToStream(nullptr, stream, dataStream);
    }
    // The class needs wxWidgets' run-time type information because its class name goes into the
    // stream, where the round-trip test looks for it.
    wxDECLARE_DYNAMIC_CLASS(qmTestCardCarryingNote);
};
wxIMPLEMENT_DYNAMIC_CLASS(qmTestCardCarryingNote, wxRichTextPinboardShape);

// Looks only at the character at position 0, so it speaks for the whole text just where the text
// has one uniform size.
int FirstFontSize(wxRichTextParagraphLayoutBox& buffer)
{
    wxRichTextAttr attr;
    buffer.GetStyle(0, attr);
    return attr.GetFontSize();
}

// Builds a sheet with two paragraph styles, "Normal" at 12 points and "Heading" at 18. The sizes
// expected in the tests below are these plus the board's font difference. The caller owns the
// sheet, and the sheet owns its definitions.
wxRichTextStyleSheet* MakeDocumentSheet()
{
    auto* sheet = new wxRichTextStyleSheet;
    auto* normal = new wxRichTextParagraphStyleDefinition(wxT("Normal"));
    wxRichTextAttr attr;
    attr.SetFontSize(12);
    normal->SetStyle(attr);
    sheet->AddParagraphStyle(normal);
    auto* heading = new wxRichTextParagraphStyleDefinition(wxT("Heading"));
    // The attribute object can be reused because SetStyle stored a copy: "Normal" stays at 12
    // points.
    attr.SetFontSize(18);
    heading->SetStyle(attr);
    sheet->AddParagraphStyle(heading);
    return sheet;
}

// The style must exist in the sheet, since a failed lookup gives a null pointer that is
// dereferenced here.
int SheetSize(wxRichTextStyleSheet* sheet, const wxString& name)
{
    return sheet->FindParagraphStyle(name)->GetStyle().GetFontSize();
}
} // namespace

// Fills three notes in three ways (plain text, clone, copy), writes the board and compares what is
// read back. It then checks that undo and redo of an edit change the written text too, not just
// what is on screen.
TEST(RichTextNoteTest, WhatIsWrittenIsAlwaysTheCurrentText)
{
    wxPinboardData board;
    auto* typed = new wxRichTextPinboardShape;
    typed->SetPlainText(wxT("typed words"));
    board.AddShape(typed);
    // A clone of a note whose content string was never brought up to date.
    auto* original = new wxRichTextPinboardShape;
    original->GetBuffer().Clear();
    original->GetBuffer().AddParagraph(wxT("cloned words"));
    wxPinboardShape* clone = original->Clone();
    // The original goes before the board is written, so the clone has to hold its text by itself.
    delete original;
    board.AddShape(clone);
    // CopyFrom from another note.
    auto* copied = new wxRichTextPinboardShape;
    wxRichTextPinboardShape source;
    source.SetPlainText(wxT("copied words"));
    copied->CopyFrom(source);
    board.AddShape(copied);
    EXPECT_EQ(typed->GetText(), wxT("typed words"));
    EXPECT_EQ(RichNoteTextsAfterReload(board),
              (std::vector<wxString>{wxT("typed words"), wxT("cloned words"), wxT("copied words")}));

    // An edit recorded as "Edit Note" and undone: the old words are saved again.
    wxRichTextPinboardShape* old = static_cast<wxRichTextPinboardShape*>(typed->Clone());
    // The clone above must be taken before this change, as it is the only holder of the old words.
    // The command is submitted after the note already shows the new ones, and undo and redo then
    // switch between the two states.
    typed->SetPlainText(wxT("newer words"));
    wxPinboardSubmit(&board, new wxPinboardCommand(wxT("Edit Note"), &board,
                                                   new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE_CONTENT, old, typed),
                                                   true));
    EXPECT_EQ(RichNoteTextsAfterReload(board)[0], wxT("newer words"));
    wxPinboardUndo(&board);
    EXPECT_EQ(RichNoteTextsAfterReload(board)[0], wxT("typed words"));
    wxPinboardRedo(&board);
    EXPECT_EQ(RichNoteTextsAfterReload(board)[0], wxT("newer words"));
}

// Writes a card-carrying note followed by a bold one and reads both back as plain text notes. The
// second note shows whether the reader consumed the card completely: leftover bytes would be taken
// for the start of the next note.
TEST(RichTextNoteTest, StreamRoundTripKeepsFormattingAndSkipsACarriedCard)
{
    wxPinboardData board;
    auto* carrying = new qmTestCardCarryingNote;
    carrying->SetPlainText(wxT("with a card"));
    carrying->SetPosition(wxPoint(5, 6));
    board.AddShape(carrying);
    auto* bold = new wxRichTextPinboardShape;
    bold->GetBuffer().Clear();
    bold->GetBuffer().BeginBold();
    bold->GetBuffer().AddParagraph(wxT("bold words"));
    bold->GetBuffer().EndBold();
    bold->SetCaption(wxT("after"));
    board.AddShape(bold);

    // Read back as the plain text note, which must consume the card and drop it.
    std::string bytes = RichNoteBoardBytes(board);
    // Swapping the whole class record makes the reader create the base class while the card's
    // bytes stay in place. The two names differ in length, so later offsets shift; the searches
    // below are therefore made on the changed bytes.
    const std::string testClass = RichNoteStringRecord(wxT("shape-class"), wxT("qmTestCardCarryingNote"));
    const size_t classAt = bytes.find(testClass);
    ASSERT_NE(classAt, std::string::npos);
    bytes.replace(classAt, testClass.size(), RichNoteStringRecord(wxT("shape-class"), wxT("wxRichTextPinboardShape")));
    wxPinboardData reread;
    ASSERT_TRUE(RichNoteReadBoard(reread, bytes));
    ASSERT_EQ(reread.GetShapes().GetCount(), 2u);
    EXPECT_EQ(reread.GetShapes().Item(0)->GetClassInfo(), wxCLASSINFO(wxRichTextPinboardShape));
    EXPECT_EQ(reread.GetShapes().Item(0)->GetText(), wxT("with a card"));
    EXPECT_EQ(reread.GetShapes().Item(0)->GetPosition(), wxPoint(5, 6));
    auto* boldAgain = wxDynamicCast(reread.GetShapes().Item(1), wxRichTextPinboardShape);
    ASSERT_NE(boldAgain, nullptr);
    EXPECT_EQ(boldAgain->GetCaption(), wxT("after"));
    wxRichTextAttr attr;
    // Position 1 lies inside "bold words", so this reads the formatting of the text itself.
    ASSERT_TRUE(boldAgain->GetBuffer().GetStyle(1, attr));
    EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);

    // A card that breaks off, and a text that is no rich-text XML, are damage.
    wxPinboardData cut;
    const size_t cardAt = bytes.find("Scene card");
    ASSERT_NE(cardAt, std::string::npos);
    // Cuts the stream three characters into the card's title, after "Sce", so the note is whole
    // and only its card is incomplete.
    EXPECT_FALSE(RichNoteReadBoard(cut, bytes.substr(0, cardAt + 3)));
    std::string garbled = bytes;
    const size_t xmlAt = garbled.find("<?xml");
    ASSERT_NE(xmlAt, std::string::npos);
    // The replacement is also five bytes long, so nothing in the stream moves and only the XML
    // text itself is spoilt.
    garbled.replace(xmlAt, 5, "<!!!!");
    wxPinboardData broken;
    EXPECT_FALSE(RichNoteReadBoard(broken, garbled));
}

// Follows one board from a 14-point note font to a 10-point one. The display sheet and the notes'
// texts move with the font, while the document sheet must keep its 12 and 18 points throughout.
TEST(RichTextNoteTest, FontScalingOfSheetsAndTexts)
{
    std::unique_ptr<wxRichTextStyleSheet> documentSheet(MakeDocumentSheet());
    std::unique_ptr<wxRichTextStyleSheet> displaySheet(new wxRichTextStyleSheet);
    wxPinboardData board;
    board.GetVisualProperties().m_shapeFont = wxFont(wxFontInfo(14));
    // The difference is the board's note font less the given base size: 14 - 12 = 2. Without a
    // board it is 0.
    EXPECT_EQ(GetPinboardFontSizeDelta(&board, 12), 2);
    EXPECT_EQ(GetPinboardFontSizeDelta(nullptr, 12), 0);

    // A 14-point board: the display sheet is the document sheet 2 points up.
    ASSERT_TRUE(SyncStyleSheetFontSize(documentSheet.get(), displaySheet.get(), 0, 2, true));
    EXPECT_EQ(SheetSize(displaySheet.get(), wxT("Normal")), 14);
    EXPECT_EQ(SheetSize(displaySheet.get(), wxT("Heading")), 20);
    // Records the difference the sheet now has, so that the later font change is worked out from 2
    // and not from zero.
    board.SetFontScaling(2);

    struct SyncCase
    {
        bool source, target;
        int oldDifference, newDifference;
        bool copyFirst, result;
        int normalAfter;
    };
    const SyncCase cases[] = {
        {true, true, 2, 2, false, true, 14},  // equal differences, no copy: nothing changes
        {true, false, 0, 2, true, false, 14}, // a missing sheet
        {false, true, 0, 2, true, false, 14},
        {true, true, 2, 2, true, true, 12},   // copied, not shifted
    };
    for (const SyncCase& c : cases)
    {
        std::unique_ptr<wxRichTextStyleSheet> target(new wxRichTextStyleSheet);
        // Each case starts from its own copy of the display sheet, with "Normal" at 14, so no case
        // sees the result of another. The last case ends at 12 because the copy brings in the
        // document's size and equal differences add no shift.
        target->Copy(*displaySheet);
        EXPECT_EQ(SyncStyleSheetFontSize(c.source ? documentSheet.get() : nullptr, c.target ? target.get() : nullptr,
                                         c.oldDifference, c.newDifference, c.copyFirst),
                  c.result);
        EXPECT_EQ(SheetSize(target.get(), wxT("Normal")), c.normalAfter);
    }

    // Notes styled at 14 points; the board's note font goes from 14 to 10.
    auto* note = new wxRichTextPinboardShape;
    wxRichTextAttr fourteen;
    fourteen.SetFontSize(14);
    note->GetBuffer().Clear();
    note->GetBuffer().SetDefaultStyle(fourteen);
    note->GetBuffer().AddParagraph(wxT("scaled"));
    wxRichTextAttr paragraphSize;
    paragraphSize.SetFontSize(14);
    // Sets the size explicitly over the note's whole range, so the text itself carries 14 points
    // and has something to shift.
    note->GetBuffer().SetStyle(note->GetBuffer().GetOwnRange(), paragraphSize);
    board.AddShape(note);
    ASSERT_EQ(FirstFontSize(note->GetBuffer()), 14);
    board.GetVisualProperties().m_shapeFont = wxFont(wxFontInfo(10));
    // The new difference is 10 - 12 = -2 and the old one was 2, so texts move by -4, from 14 to
    // 10. The display sheet ends at the document's sizes less 2: 10 and 16.
    ApplyBoardLookChange(&board, nullptr, documentSheet.get(), displaySheet.get(), true, false);
    EXPECT_EQ(board.GetFontScaling(), -2);
    EXPECT_EQ(FirstFontSize(note->GetBuffer()), 10);
    EXPECT_EQ(SheetSize(displaySheet.get(), wxT("Normal")), 10);
    EXPECT_EQ(SheetSize(displaySheet.get(), wxT("Heading")), 16);
    EXPECT_EQ(SheetSize(documentSheet.get(), wxT("Normal")), 12);
    EXPECT_EQ(SheetSize(documentSheet.get(), wxT("Heading")), 18);
    // The stored text followed the shift.
    wxPinboardData reread;
    ASSERT_TRUE(RichNoteReadBoard(reread, RichNoteBoardBytes(board)));
    EXPECT_EQ(FirstFontSize(static_cast<wxRichTextPinboardShape*>(reread.GetShapes().Item(0))->GetBuffer()), 10);

    // Background only: no scaling change, nothing shifted.
    ApplyBoardLookChange(&board, nullptr, documentSheet.get(), displaySheet.get(), false, true);
    EXPECT_EQ(board.GetFontScaling(), -2);
    EXPECT_EQ(FirstFontSize(note->GetBuffer()), 10);
}

namespace
{
// The owner's part of the note editor, as the pinboard tool and the desktop give it.
class qmTestScalingEditor : public qmScalingPinboardRichTextContainerWindow
{
public:
    explicit qmTestScalingEditor(wxWindow* parent)
        : qmScalingPinboardRichTextContainerWindow(wxT("Pinboard Text Editor"), nullptr, parent), m_document(MakeDocumentSheet())
    {
        // The display sheet begins as an exact copy, which matches a font difference of zero. Both
        // sheets belong to this editor, and the accessors lend out plain pointers to them.
        m_display.Copy(*m_document);
        Hide();
    }
    wxRichTextStyleSheet* GetDocumentStyleSheet() override { return m_document.get(); }
    wxRichTextStyleSheet* GetDisplayStyleSheet() override { return &m_display; }
    void SetDocumentModified(bool modified) override { m_modified = modified; }

    std::unique_ptr<wxRichTextStyleSheet> m_document;
    wxRichTextStyleSheet m_display;
    bool m_modified = false;
};

// Sets up a shown frame with a board control, a board and the reusable note editor. The board is a
// member of the fixture and so outlives the windows that TearDown destroys.
class RichTextNoteEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "board");
        ctrl = new wxPinboardCtrl(frame);
        frame->SetClientSize(600, 400);
        frame->Show();
        ctrl->SetBoard(&board);
        board.SetCtrl(ctrl);
        editor = new qmTestScalingEditor(ctrl);
        ctrl->SetEditedShape(nullptr, editor);
        qmSettleWindows();
    }
    void TearDown() override
    {
        // An open edit has to end while board and control still know each other. The links are cut
        // before Destroy because a top-level window is deleted only later, during idle processing,
        // and the control must not reach the board by then.
        ctrl->EndEdits();
        board.SetCtrl(nullptr);
        ctrl->SetBoard(nullptr);
        frame->Destroy();
        qmSettleWindows();
    }
    wxRichTextPinboardShape* Note(const wxString& text, const wxPoint& at)
    {
        auto* note = new wxRichTextPinboardShape;
        note->SetPlainText(text);
        note->SetPosition(at);
        note->SetSize(wxSize(150, 100));
        board.AddShape(note);
        return note;
    }
    // Hands the event straight to the control's handler, so the edit has been opened or switched
    // by the time this returns. The position is in the control's coordinates.
    void DoubleClick(const wxPoint& at)
    {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetPosition(at);
        event.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(event);
    }
    // Fetched anew on each call, and null when the editor has no text control of this class.
    wxPinboardTextCtrl* Text() const { return wxDynamicCast(editor->GetRichTextCtrl(), wxPinboardTextCtrl); }
    // The key press, and its character when nothing took the press, as the toolkit sends them.
    void Type(int code)
    {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = code;
        press.m_uniChar = code;
        press.SetEventObject(Text());
        // ProcessEvent returns false when a handler skips the press, and only then does the
        // character follow. Escape never sends a character, whatever became of its press.
        if (Text()->GetEventHandler()->ProcessEvent(press) || code == WXK_ESCAPE)
            return;
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = code;
        key.SetEventObject(Text());
        Text()->GetEventHandler()->ProcessEvent(key);
    }
    // An empty name means there is no current command to undo.
    wxString UndoName() const
    {
        wxCommand* command = board.GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }

    wxFrame* frame = nullptr;
    wxPinboardCtrl* ctrl = nullptr;
    qmTestScalingEditor* editor = nullptr;
    wxPinboardData board;
};
} // namespace

TEST_F(RichTextNoteEditingTest, TypingThenEscapeIsOneUndoableEditNote)
{
    wxRichTextPinboardShape* note = Note(wxT("old"), wxPoint(20, 30));
    // The note covers 150 by 100 pixels from (20, 30), so this point falls inside it.
    DoubleClick(wxPoint(60, 60));
    ASSERT_EQ(ctrl->GetEditedShape(), note);
    ASSERT_NE(Text(), nullptr);
    EXPECT_EQ(Text()->GetName(), "text");
    EXPECT_TRUE(editor->IsShown());
    EXPECT_TRUE(ctrl->IsEditingNote());
    EXPECT_EQ(Text()->GetValue(), wxT("old"));
    EXPECT_EQ(Text()->GetInsertionPoint(), 0);
    // Over the content rectangle less 2 on every side.
    const wxRect content = note->GetContentRect(&board);
    EXPECT_EQ(editor->GetRect(), wxRect(content.x + 2, content.y + 2, content.width - 4, content.height - 4));
    EXPECT_FALSE(board.GetCommandProcessor()->CanUndo());

    // Clears whatever adding the note may have set, so the flag checked below can come only from
    // the typing.
    board.SetModified(false);
    Type('N');
    Type('e');
    Type('w');
    EXPECT_EQ(Text()->GetValue(), wxT("Newold"));
    EXPECT_TRUE(board.IsModified());
    // While the edit is open the new text lives only in the control; the note gets it when the
    // edit ends.
    EXPECT_EQ(note->GetText(), wxT("old"));
    Type(WXK_ESCAPE);
    EXPECT_EQ(ctrl->GetEditedShape(), nullptr);
    EXPECT_FALSE(editor->IsShown());
    EXPECT_EQ(note->GetText(), wxT("Newold"));
    EXPECT_EQ(UndoName(), "Edit Note");
    wxRichTextPinboardShape fromContent;
    wxRichTextXMLHandler handler;
    // Loads the stored XML into a separate note, which proves the content string itself was
    // updated and not just the note's buffer.
    wxStringInputStream stored(note->GetContent());
    ASSERT_TRUE(handler.LoadFile(&fromContent.GetBuffer(), stored));
    EXPECT_EQ(fromContent.GetText(), wxT("Newold"));
    wxPinboardUndo(&board);
    EXPECT_EQ(note->GetText(), wxT("old"));
    // One undo empties the history, so the three key presses were recorded as a single command.
    EXPECT_FALSE(board.GetCommandProcessor()->CanUndo());
    wxPinboardRedo(&board);
    EXPECT_EQ(note->GetText(), wxT("Newold"));

    // Escape without typing records nothing; the editor window and its control are reused.
    board.GetCommandProcessor()->ClearCommands();
    wxPinboardTextCtrl* first = Text();
    DoubleClick(wxPoint(60, 60));
    ASSERT_EQ(ctrl->GetEditedShape(), note);
    EXPECT_EQ(Text(), first);
    EXPECT_EQ(ctrl->GetTextEditor(), editor);
    Type(WXK_ESCAPE);
    EXPECT_FALSE(board.GetCommandProcessor()->CanUndo());
    EXPECT_EQ(note->GetText(), wxT("Newold"));
}

TEST_F(RichTextNoteEditingTest, ActivatingAnotherNoteEndsTheOpenEditFirst)
{
    wxRichTextPinboardShape* first = Note(wxT("one"), wxPoint(10, 10));
    wxRichTextPinboardShape* second = Note(wxT("two"), wxPoint(300, 10));
    DoubleClick(wxPoint(50, 50));
    ASSERT_EQ(ctrl->GetEditedShape(), first);
    Type('X');
    // The second note spans x from 300 to 450, so this click leaves the first note without an
    // Escape. The first edit must be committed before the second note's text is loaded into the
    // shared control.
    DoubleClick(wxPoint(350, 50));
    EXPECT_EQ(first->GetText(), wxT("Xone"));
    EXPECT_EQ(UndoName(), "Edit Note");
    ASSERT_EQ(ctrl->GetEditedShape(), second);
    EXPECT_EQ(Text()->GetValue(), wxT("two"));
    // A cancelled edit keeps the note and the history.
    Type('Y');
    ctrl->EndTextEdit(true);
    EXPECT_EQ(second->GetText(), wxT("two"));
    // The one command is the first note's edit; the cancelled one added nothing.
    EXPECT_EQ(board.GetCommandProcessor()->GetCommands().GetCount(), 1u);
}

// Changes the text size while a note is being edited and checks that the board font, the display
// sheet, the control's own sheet and finally the note agree. Starting at 12 points, two steps up
// give 14 and a difference of 2; one step down gives 13 and 1.
TEST_F(RichTextNoteEditingTest, TextSizeCommandsRescaleTheBoard)
{
    board.GetVisualProperties().m_shapeFont = wxFont(wxFontInfo(12));
    wxRichTextPinboardShape* note = Note(wxT("size"), wxPoint(10, 10));
    wxRichTextAttr twelve;
    twelve.SetFontSize(12);
    note->GetBuffer().SetStyle(note->GetBuffer().GetOwnRange(), twelve);
    DoubleClick(wxPoint(50, 50));
    ASSERT_EQ(ctrl->GetEditedShape(), note);
    editor->ChangeTextSize(+1);
    editor->ChangeTextSize(+1);
    EXPECT_EQ(board.GetVisualProperties().m_shapeFont.GetPointSize(), 14);
    EXPECT_EQ(board.GetFontScaling(), 2);
    EXPECT_EQ(editor->GetFontSizeDifference(), 2);
    EXPECT_TRUE(editor->m_modified);
    EXPECT_EQ(SheetSize(&editor->m_display, wxT("Normal")), 14);
    EXPECT_EQ(SheetSize(editor->m_document.get(), wxT("Normal")), 12);
    EXPECT_EQ(SheetSize(Text()->GetBuffer().GetStyleSheet(), wxT("Normal")), 14);
    editor->ChangeTextSize(-1);
    EXPECT_EQ(board.GetFontScaling(), 1);
    EXPECT_EQ(SheetSize(&editor->m_display, wxT("Normal")), 13);
    ctrl->EndEdits();
    // Nothing was typed, yet the note's text has followed the net change of one point: 12 + 1 =
    // 13.
    EXPECT_EQ(FirstFontSize(note->GetBuffer()), 13);
}
