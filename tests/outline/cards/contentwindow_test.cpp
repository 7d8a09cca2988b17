/*
 * Checks how a card's content pane passes edits between its rich-text control, the card, the
 * document and the view. A test fills cards, opens one through the fixture, then sends typed
 * characters, menu commands or key events and reads the resulting state. Typing in the content
 * only sets marks on the view and drops cached values; the text reaches the card later, when the
 * pane saves or another card is opened, whereas summary typing is written at once. The view's
 * marks and counters last as long as their fixture, so every test, and every row of the table
 * test, builds its own.
 */
#include "richtext/xmltext.h"
#include "cardfixtures.h"

#include "toolhost/editorpanes.h"

#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "richtext/editor/richtextctrlex.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/spinctrl.h>

namespace
{
// A command of the document that does nothing but exist in its history.
class ContentTestCommand : public wxCommand
{
public:
    // The true makes the command undoable; otherwise a processor holding it would answer false to
    // CanUndo even before an undo.
    ContentTestCommand() : wxCommand(true, "Document Step") {}
    // Submit keeps a command in the history only when Do succeeds, so this has to return true.
    bool Do() override { return true; }
    bool Undo() override { return true; }
};

// Answers a number dialog with the value, through its spin control, and OK.
std::function<int(wxDialog*)> AnswerNumber(int value)
{
    // The value is captured by copy because the answer runs after this function has returned.
    return [value](wxDialog* dialog) {
        // Looks at direct children only. A dialog with no spin control among them would still be
        // closed with OK, its value untouched.
        for (wxWindow* child : dialog->GetChildren())
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
                spin->SetValue(value);
        return int(wxID_OK);
    };
}

// The labels of the menu's items, submenus by their own label, separators as "-".
wxString MenuLabels(wxMenu* menu)
{
    wxString labels;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        // The bar goes before each item except the first, so an empty menu gives an empty string
        // and nothing trails at the end.
        if (!labels.empty())
            labels += "|";
        // GetItemLabel keeps the mnemonic ampersands, so expected strings have to spell them, as
        // in "O&verall Font".
        labels += item->IsSeparator() ? wxString("-") : item->GetItemLabel();
    }
    return labels;
}
} // namespace

TEST(CardContentPane, TextChangesReachTheCardOrTheViewMarks)
{
    struct Case
    {
        const char* label;
        int ctrlId;
        // With 3 the cards show content, so typing there makes the display stale; with 0 the same
        // typing leaves it current.
        int displayPolicy;
        bool inPlaceEditor;
        bool suppressed;
        bool cardOpen;
        // Expected:
        bool modified;
        const char* summary;
        bool contentChanged;
        bool displayStale;
        bool bufferValid;
    };
    // Rows two and three differ only in the open in-place editor: the display mark goes from true
    // to false, while the content buffer is invalid in both. The two marks are therefore decided
    // separately.
    const Case cases[] = {
        {"content typing marks the view only", qmID_CARD_CONTENT_TEXT, 0, false, false, true, true, "First summary",
         true, false, true},
        {"content typing with cards showing content", qmID_CARD_CONTENT_TEXT, 3, false, false, true, true,
         "First summary", true, true, false},
        {"content typing while an in-place editor is open", qmID_CARD_CONTENT_TEXT, 3, true, false, true, true,
         "First summary", true, false, false},
        {"summary typing writes the summary", qmID_CARD_SUMMARY_TEXT, 0, false, false, true, true, "xFirst summary",
         false, true, true},
        {"a suppressed change is nothing", qmID_CARD_CONTENT_TEXT, 3, false, true, true, false, "First summary", false,
         false, true},
        {"no card open", qmID_CARD_SUMMARY_TEXT, 0, false, false, false, false, "First summary", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CardPaneFixture fixture;
        fixture.document->GetVisualProperties().SetCardDisplayPolicy(c.displayPolicy);
        fixture.first->SetContent("Old content");
        // The caches get recognisable values so that a drop can be seen: the HTML becomes empty
        // and the word count goes from 2 to -1.
        fixture.first->SetCachedContentHtml("<p>Old content</p>");
        fixture.first->SetCachedWordCount(2);
        fixture.first->SetContentBufferValid(true);
        fixture.OpenCard(fixture.first);
        // Cleared only after opening, so the pane is set up as usual and the missing card is the
        // one difference when the character arrives.
        if (!c.cardOpen)
            fixture.view->m_card = nullptr;
        fixture.view->m_inPlaceEditor = c.inPlaceEditor;

        qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
        qmCardEditorRichTextCtrl* summary = nullptr;
        if (c.ctrlId == qmID_CARD_SUMMARY_TEXT)
        {
            // The summary control is made here for its id, as a child of the frame, and destroyed
            // at the end of the row.
            summary = new qmCardEditorRichTextCtrl(fixture.frame, qmID_CARD_SUMMARY_TEXT, wxEmptyString,
                                                   wxPoint(400, 0), wxSize(150, 80));
            summary->SetXmlOrPlainValue(fixture.first->GetSummary());
            ctrl = summary;
        }
        ctrl->SetInsertionPoint(0);
        // Drops a refresh left by the setup, so the check below sees only what the typed character
        // asked for.
        fixture.document->SetPendingRefresh(false);
        ctrl->m_programmaticUpdate = c.suppressed;
        CardTestTypeChar(ctrl, 'x');

        EXPECT_EQ(c.modified, fixture.document->IsModified());
        EXPECT_EQ(c.modified, fixture.document->IsRefreshPending());
        EXPECT_EQ(c.summary, fixture.first->GetSummary());
        // Holds in every row: even when the content counts as changed, typing alone does not write
        // it to the card.
        EXPECT_EQ("Old content", fixture.first->GetContent());
        EXPECT_EQ(c.contentChanged, fixture.view->m_contentChanged);
        EXPECT_EQ(c.contentChanged, fixture.view->m_scriptDirty);
        EXPECT_EQ(c.contentChanged, fixture.view->m_contentEditTime > 0);
        EXPECT_EQ(c.contentChanged ? wxString() : wxString("<p>Old content</p>"), fixture.first->GetCachedContentHtml());
        EXPECT_EQ(c.contentChanged ? -1 : 2, fixture.first->GetCachedWordCount());
        EXPECT_EQ(c.displayStale, fixture.view->m_displayStale);
        EXPECT_EQ(c.bufferValid, fixture.first->IsContentBufferValid());
        // Only summary typing that reached a card names that card here; content typing and the row
        // without a card leave it null.
        EXPECT_EQ(c.ctrlId == qmID_CARD_SUMMARY_TEXT && c.modified ? fixture.first : nullptr,
                  fixture.view->m_treeItemCard);
        if (summary)
            summary->Destroy();
    }
}

// The text is stored at 12 points and shown at 14 with an offset of 2. Saving has to write 14 - 2
// = 12 and leave the control at 14.
TEST(CardContentPane, SavingTakesTheZoomOffTheStoredSizes)
{
    CardPaneFixture fixture;
    fixture.first->SetContent(CardTestRichTextXml({{"PW Action", "Sized text"}}));
    fixture.OpenCard(fixture.first);
    qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
    wxRichTextAttr size;
    size.SetFontSize(12);
    ctrl->SetStyleEx(wxRichTextRange(0, ctrl->GetLastPosition()), size, wxRICHTEXT_SETSTYLE_NONE);
    // The pane shows the text two points larger than it is stored.
    fixture.content->SetFontSizeOffset(2);
    // Setting the offset does not resize the text, so the buffer is enlarged by the same 2.
    // Without this step the save would take 2 off an unzoomed 12.
    AdjustBufferFontSizes(ctrl->GetBuffer(), 2);
    ctrl->SetInsertionPoint(5);

    // Restyling from code is not relied on to set the mark, and the save writes nothing without
    // it.
    fixture.view->m_contentChanged = true;
    EXPECT_TRUE(fixture.content->SaveContentToCard());

    ASSERT_TRUE(fixture.first->GetContent().StartsWith("<?xml"));
    // What the card holds (a pane that shows it again zooms it by its own offset).
    wxRichTextBuffer stored;
    ASSERT_TRUE(LoadBufferFromXMLString(stored, fixture.first->GetContent()));
    wxRichTextAttr attr;
    ASSERT_TRUE(stored.GetStyle(1, attr));
    EXPECT_EQ(12, attr.GetFontSize());
    wxRichTextAttr shown;
    ASSERT_TRUE(ctrl->GetStyle(1, shown));
    EXPECT_EQ(14, shown.GetFontSize());
    EXPECT_EQ(5, fixture.first->GetContentCursorPosition());
    EXPECT_FALSE(fixture.view->m_contentChanged);
}

// A save with nothing to do still reports success, and it leaves the stored cursor position alone
// as well as the text.
TEST(CardContentPane, SavingWithoutTheChangedMarkLeavesTheCardAlone)
{
    CardPaneFixture fixture;
    fixture.first->SetContent("Stored text");
    fixture.first->SetContentCursorPosition(3);
    fixture.OpenCard(fixture.first);
    fixture.content->GetContentCtrl()->SetInsertionPoint(8);
    fixture.content->GetContentCtrl()->WriteText("new ");
    // Cleared after the write, so that whatever mark the write set is gone before the save.
    fixture.view->m_contentChanged = false;
    EXPECT_TRUE(fixture.content->SaveContentToCard());
    EXPECT_EQ("Stored text", fixture.first->GetContent());
    EXPECT_EQ(3, fixture.first->GetContentCursorPosition());
}

TEST(CardContentPane, SwitchingCardsCommitsTheContentOnlyWhenItChanged)
{
    CardPaneFixture fixture;
    fixture.first->SetContent("Unchanged");
    fixture.second->SetContent("Second content");
    fixture.OpenCard(fixture.first);
    // A modified document must not be enough to commit the content. A commit would show, because
    // it turns plain text into XML, as the second card does below.
    fixture.document->Modify(true);
    fixture.OpenCard(fixture.second);
    EXPECT_EQ("Unchanged", fixture.first->GetContent());

    // Typed text in the second card reaches it when the first card is opened again.
    fixture.content->GetContentCtrl()->SetInsertionPoint(0);
    CardTestTypeChar(fixture.content->GetContentCtrl(), 'Q');
    ASSERT_TRUE(fixture.view->m_contentChanged);
    fixture.OpenCard(fixture.first);
    EXPECT_TRUE(fixture.second->GetContent().StartsWith("<?xml"));
    EXPECT_EQ("Unchanged", fixture.content->GetContentCtrl()->GetValue());
    EXPECT_FALSE(fixture.view->m_contentChanged);
    // The stored form is now XML, so the typed text is compared by loading the card into the
    // control again.
    fixture.OpenCard(fixture.second);
    EXPECT_EQ("QSecond content", fixture.content->GetContentCtrl()->GetValue());
}

TEST(CardContentPane, LoadingFontsAndStyleSheetsNeverCountAsTyping)
{
    CardPaneFixture fixture;
    fixture.first->SetContent(CardTestRichTextXml({{"PW Action", "He walks in."}, {"PW Cue", "BOB"}}));
    auto* own = new wxRichTextStyleSheet;
    auto* action = new wxRichTextParagraphStyleDefinition("PW Action");
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    action->SetStyle(bold);
    // The sheet owns the definition from here on and deletes it with itself.
    own->AddParagraphStyle(action);
    fixture.document->SetOwnStyleSheet(own);

    fixture.OpenCard(fixture.first);
    EXPECT_EQ("He walks in.\nBOB", fixture.content->GetContentCtrl()->GetValue());
    // Opening a card costs exactly one script invalidation and one update, however many paragraphs
    // and styles it loads.
    EXPECT_EQ(1, fixture.view->m_scriptInvalidations);
    EXPECT_EQ(1, fixture.view->m_scriptUpdates);
    fixture.panes->SetFonts(wxFont(wxFontInfo(11)), wxFont(wxFontInfo(13)), wxFont(wxFontInfo(9)), true);
    fixture.panes->SetStyleSheet(fixture.document->GetStyleSheet());
    // The three sizes differ, so 13 proves that the content control took the second font and not a
    // neighbour's.
    EXPECT_EQ(13, fixture.content->GetContentCtrl()->GetFont().GetPointSize());
    EXPECT_FALSE(fixture.document->IsModified());
    EXPECT_FALSE(fixture.view->m_contentChanged);
    // The control's sheet is a copy of the document's, never the document's own.
    EXPECT_NE(fixture.document->GetStyleSheet(), fixture.content->GetContentCtrl()->GetBuffer().GetStyleSheet());
    EXPECT_TRUE(fixture.content->GetContentCtrl()->GetBuffer().GetStyleSheet()->FindParagraphStyle("PW Action"));
}

TEST(CardContentPane, TheCardEditorMenuAppearsOnlyWhileACardIsEdited)
{
    CardPaneFixture fixture;
    fixture.OpenCard(fixture.first);
    wxMenu editing;
    fixture.content->GetContentCtrl()->AddContextMenuItems(&editing);
    EXPECT_EQ("-|Script|-|O&verall Font|-|Window &Appearance...|-|Insert Linked Annotation...|"
              "Delete Linked Annotation...",
              MenuLabels(&editing));
    // Positions count from zero and include separators: "-" is 0, Script 1, "-" 2 and the font
    // submenu 3.
    wxMenuItem* font = editing.FindItemByPosition(3);
    ASSERT_TRUE(font->GetSubMenu());
    EXPECT_EQ("&Larger|&Smaller|&More...|-|Se&t Dimension Scale...", MenuLabels(font->GetSubMenu()));
    EXPECT_TRUE(font->GetSubMenu()->FindItem(4273));

    fixture.view->m_card = nullptr;
    wxMenu idle;
    fixture.content->GetContentCtrl()->AddContextMenuItems(&idle);
    // Zero items means that the leading separator is left out too.
    EXPECT_EQ(0u, idle.GetMenuItemCount());
}

TEST(CardContentPane, PromptsChangeTheDocumentOnlyWhenAnswered)
{
    CardPaneFixture fixture;
    fixture.OpenCard(fixture.first);
    fixture.document->SetStyleDimensionScale(100);
    fixture.document->GetVisualProperties().m_contentWindowFont = wxFont(wxFontInfo(10));
    {
        qmDialogAnswerer answers;
        // Answers are used in the order the dialogs appear: the scale, the font size, then the
        // font chooser that ChangeTextSize opens for 0.
        answers.Answer(wxID_CANCEL).Answer(wxID_CANCEL).Answer(wxID_CANCEL);
        wxCommandEvent scale(wxEVT_MENU, qmID_CARD_CONTENT_DIMENSION_SCALE);
        fixture.content->GetEventHandler()->ProcessEvent(scale);
        wxCommandEvent size(wxEVT_MENU, qmID_CARD_CONTENT_OVERALL_FONT_SIZE);
        fixture.content->GetEventHandler()->ProcessEvent(size);
        fixture.content->ChangeTextSize(0);
        // Has to stop the test on failure, since the next lines index the first three dialogs.
        ASSERT_EQ(3u, answers.GetShownCount());
        EXPECT_EQ("Content Scale Factor", answers.GetShown()[0].title);
        EXPECT_EQ("Editor Font", answers.GetShown()[1].title);
        EXPECT_EQ("Choose an overall font", answers.GetShown()[2].title);
    }
    EXPECT_EQ(100, fixture.document->GetStyleDimensionScale());
    EXPECT_EQ(10, fixture.document->GetVisualProperties().m_contentWindowFont.GetPointSize());
    EXPECT_FALSE(fixture.document->IsModified());
    EXPECT_EQ(0, fixture.view->m_fontsApplied);

    {
        qmDialogAnswerer answers;
        // The 150 goes to the scale dialog and the 14 to the font size dialog, matching the order
        // of the two events below.
        answers.Answer(AnswerNumber(150)).Answer(AnswerNumber(14));
        wxCommandEvent scale(wxEVT_MENU, qmID_CARD_CONTENT_DIMENSION_SCALE);
        fixture.content->GetEventHandler()->ProcessEvent(scale);
        wxCommandEvent size(wxEVT_MENU, qmID_CARD_CONTENT_OVERALL_FONT_SIZE);
        fixture.content->GetEventHandler()->ProcessEvent(size);
    }
    EXPECT_EQ(150, fixture.document->GetStyleDimensionScale());
    // Each answer has its own effect: the scale applies the template sheet once, the size applies
    // the fonts once.
    EXPECT_EQ(1, fixture.view->m_templateSheetApplied);
    EXPECT_EQ(14, fixture.document->GetVisualProperties().m_contentWindowFont.GetPointSize());
    EXPECT_EQ(1, fixture.view->m_fontsApplied);
    EXPECT_TRUE(fixture.document->IsModified());
}

TEST(CardContentPane, LargerTwiceAndSmallerOnceIsOnePointMore)
{
    CardPaneFixture fixture;
    fixture.OpenCard(fixture.first);
    fixture.document->GetVisualProperties().m_contentWindowFont = wxFont(wxFontInfo(10));
    for (int id : {ID_QM_TEXT_SIZE_LARGER, ID_QM_TEXT_SIZE_LARGER, ID_QM_TEXT_SIZE_SMALLER})
    {
        wxCommandEvent event(wxEVT_MENU, id);
        fixture.content->GetEventHandler()->ProcessEvent(event);
    }
    // The size runs 10, 11, 12, 11, and the fonts are applied at each of the three steps, not just
    // for the final size.
    EXPECT_EQ(11, fixture.document->GetVisualProperties().m_contentWindowFont.GetPointSize());
    EXPECT_TRUE(fixture.document->IsModified());
    EXPECT_EQ(3, fixture.view->m_fontsApplied);
}

TEST(CardContentPane, EscapeInTheSummaryEndsCardEditing)
{
    CardPaneFixture fixture;
    fixture.OpenCard(fixture.first);
    auto* summary = new qmCardEditorRichTextCtrl(fixture.frame, qmID_CARD_SUMMARY_TEXT);
    // The key press: the rich-text control sends no character for Escape (the writer's real key is
    // pressed in the program's scenario).
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(summary);
    summary->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(1, fixture.canvas->m_closedEditors);
    // In the content, Esc is an ordinary key.
    fixture.content->GetContentCtrl()->GetEventHandler()->ProcessEvent(escape);
    // The same key event went to the content control, so the count has to stay at 1 instead of
    // reaching 2.
    EXPECT_EQ(1, fixture.canvas->m_closedEditors);
    summary->Destroy();
}

TEST(CardContentPane, UndoTakesBackTheLaterOfATextEditAndADocumentCommand)
{
    CardPaneFixture fixture;
    fixture.first->SetContent("text");
    fixture.OpenCard(fixture.first);
    qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
    ctrl->SetInsertionPoint(4);
    CardTestTypeChar(ctrl, '!');
    // The times are set by hand because both commands are made within moments of each other. The
    // text edit gets 10:00:01 and the document command 10:00:02, which makes the order certain.
    ctrl->GetCommandProcessor()->GetCurrentCommand()->SetRefData(
        new qmTimeCommand(wxDateTime(1, wxDateTime::Jan, 2026, 10, 0, 1)));
    auto* documentCommands = new wxCommandProcessor;
    fixture.document->SetCommandProcessor(documentCommands);
    // Submit runs the command and makes it the current one, so it has to come before the time is
    // attached.
    documentCommands->Submit(new ContentTestCommand);
    documentCommands->GetCurrentCommand()->SetRefData(
        new qmTimeCommand(wxDateTime(1, wxDateTime::Jan, 2026, 10, 0, 2)));

    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    undo.SetEventObject(ctrl);
    ctrl->GetEventHandler()->ProcessEvent(undo);
    // The first undo takes the document command, one second later than the typing, so the text
    // still reads "text!". With that history used up, the second undo reaches the typed character.
    EXPECT_FALSE(documentCommands->CanUndo());
    EXPECT_EQ("text!", ctrl->GetValue());
    ctrl->GetEventHandler()->ProcessEvent(undo);
    EXPECT_EQ("text", ctrl->GetValue());

    // Without a card open the control's own history decides.
    fixture.view->m_card = nullptr;
    EXPECT_EQ(nullptr, ctrl->GetUndoDocument());
}
