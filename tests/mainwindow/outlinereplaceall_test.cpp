// Replace All over the outline shown in the program's main window, as the first thing a writer does in a
// session: every card of the level is reached whichever pane has the focus, rich content keeps its
// formatting, and the whole replacement is one undo step that the card editor panes follow.
#include "outlinermainwindow.h"
#include "outline/editor/editorfixtures.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/notes.h"
#include "richtext/xmltext.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

#include <vector>

namespace
{
// Rich content whose second word is bold, as the content pane stores it.
wxString ReplaceAllTestRichContent()
{
    // Three runs in one paragraph make "Then Victor left.", with Victor in a bold run of its own,
    // so a replacement that flattened the text would lose the bold run.
    wxRichTextBuffer buffer;
    buffer.AddParagraph("Then ");
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    wxRichTextParagraph* paragraph = buffer.GetParagraphAtPosition(0);
    paragraph->AppendChild(new wxRichTextPlainText("Victor", paragraph, &bold));
    paragraph->AppendChild(new wxRichTextPlainText(" left.", paragraph));
    // The runs were appended directly to the paragraph, so the buffer has to work out their
    // positions before it is saved.
    buffer.UpdateRanges();
    wxString xml;
    SaveBufferToXMLString(buffer, xml);
    return xml;
}

// Opens an outline of four cards in a main window for each test and replaces text through the
// window's own Replace dialog. The texts are set directly on the cards and not through commands,
// so the undo list starts out empty.
class ReplaceAllTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_document = new qmPlotweaveDocument;
        m_document->InitNewContents(0);
        BuildEditorTestSheet(m_document->GetSheets().GetSheet(0), {4}, 1);
        m_document->RecalcAllLevels();
        m_view = m_main.Open(m_document);
        ASSERT_TRUE(m_view);
        qmPlotweaveLevel* level = m_view->GetCurrentLevel();
        ASSERT_TRUE(level);
        m_cards = EditorTestLevelCards(m_document, level);
        ASSERT_EQ(4u, m_cards.size());
        // Chosen to tell the search flags apart: one without a match, one with another
        // capitalisation, and "victory", which matches only when whole words are not asked for.
        const char* summaries[] = {"Anna waits", "Victor meets Anna", "victory for Victor", "VICTOR"};
        for (size_t i = 0; i < m_cards.size(); ++i)
            m_cards[i]->SetSummary(summaries[i]);
        m_cards[0]->SetContent(ReplaceAllTestRichContent());
        m_cards[3]->GetAnnotations().AddTextNote("Note", "Ask Victor");
        // Clears the mark left by the setup, so that a modified document later can only come from
        // the replacement.
        m_document->Modify(false);
    }
    void TearDown() override { m_main.Close(m_document); }

    // The Replace dialog of the main window over its outline, and Replace All pressed in it.
    // The message it shows is the expected one.
    void ReplaceAll(const wxString& find, const wxString& replacement, int flags, const wxString& expectedMessage)
    {
        m_main.frame->ShowFindReplaceDialog(m_main.frame, true, qmFindReplaceDialog::TargetOutline, nullptr);
        qmFindReplaceDialog* dialog = m_main.frame->m_findReplaceDialog;
        ASSERT_TRUE(dialog);
        // Has to exist before the event is sent, since the closing message is shown, and must be
        // answered, while the event is being handled.
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        // Sent as the dialog's own event with the texts and flags inside it, so nothing needs to
        // be typed into its fields.
        wxFindDialogEvent event(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
        event.SetEventObject(dialog);
        event.SetFindString(find);
        event.SetReplaceString(replacement);
        event.SetFlags(flags);
        dialog->GetEventHandler()->ProcessEvent(event);
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(expectedMessage, answerer.GetShown()[0].message);
    }
    std::vector<wxString> Summaries() const
    {
        // Read from the cards and not from the editor panes, so the result doesn't depend on what
        // is on display.
        std::vector<wxString> texts;
        for (qmPlotweaveCard* card : m_cards)
            texts.push_back(card->GetSummary());
        return texts;
    }
    wxRichTextCtrl* SummaryPane() const
    {
        qmPlotweaveWindows& windows = m_main.Windows();
        return windows.GetSummaryTextCtrl(windows.GetEditWindows());
    }

    // Declared before the main window, so it is there first and goes last.
    EditorTestSettings m_settings;
    MainWindowWithOutliner m_main;
    qmPlotweaveDocument* m_document = nullptr;
    qmPlotweaveView* m_view = nullptr;
    // Fetched once in SetUp. The tests read undone and redone texts through the same pointers, so
    // commands must change these cards and not replace them.
    std::vector<qmPlotweaveCard*> m_cards;
};
} // namespace

TEST_F(ReplaceAllTest, TheFirstReplaceAllOfTheSessionReachesEveryCardAndIsOneUndoStep)
{
    const std::vector<wxString> before = Summaries();
    const wxString contentBefore = m_cards[0]->GetContent();
    // Five replacements: three in the summaries of cards two to four, one in the content of the
    // first card and one in the note of the last. Case is ignored, so VICTOR counts; whole words
    // are asked for, so victory doesn't.
    ReplaceAll("Victor", "Viktor", wxFR_DOWN | wxFR_WHOLEWORD, "Completed Replace All.\n\n5 replacements in 4 cards.");

    EXPECT_EQ((std::vector<wxString>{"Anna waits", "Viktor meets Anna", "victory for Viktor", "Viktor"}), Summaries());
    EXPECT_EQ("Then Viktor left.", GetPlainTextFromXML(m_cards[0]->GetContent()).Trim());
    EXPECT_NE(wxNOT_FOUND, m_cards[0]->GetContent().Find("<text fontweight=\"700\">Viktor</text>"))
        << "the replaced word keeps its formatting: " << m_cards[0]->GetContent();
    EXPECT_EQ("Ask Viktor", GetPlainTextFromXML(m_cards[3]->GetAnnotations().GetNoteText(0)));
    EXPECT_TRUE(m_document->IsModified());

    wxCommandProcessor* commands = m_document->GetCommandProcessor();
    ASSERT_TRUE(commands);
    ASSERT_TRUE(commands->CanUndo());
    EXPECT_EQ("Replace All", commands->GetCurrentCommand()->GetName());
    ASSERT_TRUE(commands->Undo());
    EXPECT_EQ(before, Summaries());
    // Compares the whole stored XML, so undo must bring the formatting back as well as the words.
    EXPECT_EQ(contentBefore, m_cards[0]->GetContent());
    EXPECT_EQ("Ask Victor", GetPlainTextFromXML(m_cards[3]->GetAnnotations().GetNoteText(0)));
    EXPECT_FALSE(commands->CanUndo()) << "the replacement was one step";

    ASSERT_TRUE(commands->Redo());
    EXPECT_EQ((std::vector<wxString>{"Anna waits", "Viktor meets Anna", "victory for Viktor", "Viktor"}), Summaries());
}

TEST_F(ReplaceAllTest, TheCardOpenInThePanesShowsTheReplacementAndItsUndo)
{
    // The writer has the second card open, typing in its content: the summary pane is not in front.
    qmPlotweaveEditorWindow* canvas = m_main.Windows().GetCurrentEditorWindow();
    ASSERT_TRUE(canvas);
    canvas->EditCard(m_cards[1], true);
    m_main.Windows().SelectPage("Content");
    ASSERT_TRUE(SummaryPane());
    EXPECT_EQ("Victor meets Anna", SummaryPane()->GetValue());

    // Without whole words "victory" counts too, which makes six. The replacement goes in exactly
    // as given, so it becomes "Viktory" with a capital.
    ReplaceAll("victor", "Viktor", wxFR_DOWN, "Completed Replace All.\n\n6 replacements in 4 cards.");
    EXPECT_EQ((std::vector<wxString>{"Anna waits", "Viktor meets Anna", "Viktory for Viktor", "Viktor"}), Summaries());
    EXPECT_EQ(m_cards[1], m_view->GetEditedCard());
    EXPECT_EQ("Viktor meets Anna", SummaryPane()->GetValue());

    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_EQ("Victor meets Anna", SummaryPane()->GetValue());
    // The panes do not write the replaced words back over the undo.
    m_view->CommitCardEdits(false);
    EXPECT_EQ("Victor meets Anna", m_cards[1]->GetSummary());
}

TEST_F(ReplaceAllTest, NothingToReplaceLeavesNoUndoStep)
{
    ReplaceAll("Zoe", "Zoë", wxFR_DOWN, "Completed Replace All.\n\nNothing was replaced.");
    wxCommandProcessor* commands = m_document->GetCommandProcessor();
    // The document may have no command processor or one without commands; both mean that there is
    // nothing to undo.
    EXPECT_TRUE(!commands || !commands->CanUndo());
    EXPECT_FALSE(m_document->IsModified());
}
