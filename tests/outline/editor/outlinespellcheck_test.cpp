// The outline's spelling check through its dialog as the user answers it: the walk from the edited card to
// the end of the level, corrections reaching the cards, stopping, and the message without a dictionary;
// and the style commands of the outline's text panes.
#include "editorfixtures.h"

#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/structure/outlinespelling.h"
#include "outline/structure/outlinespellingdialog.h"
#include "outline/editor/richtextcontainer.h"
#include "richtext/editor/richtextctrlex.h"
#include "spelling/spellingfixtures.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// Four cards on one level, each with one misspelt word, in an open document, with a tiny
// dictionary loaded as the application's spelling engine. A test queues its dialog answers, runs
// CheckSpelling on the view, and compares the words it was asked about and the card texts
// afterwards.
class OutlineSpellCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing in the fixture deletes the document; TearDown closes it through the main window
        // it was opened in.
        m_document = new qmPlotweaveDocument;
        m_document->InitNewContents(0);
        qmPlotweaveSheet* sheet = m_document->GetSheets().GetSheet(0);
        BuildEditorTestSheet(sheet, {4}, 1);
        m_document->RecalcAllLevels();
        m_view = m_main.Open(m_document);
        ASSERT_TRUE(m_view);
        qmPlotweaveLevel* level = m_view->GetCurrentLevel();
        ASSERT_TRUE(level);
        m_cards = EditorTestLevelCards(m_document, level);
        ASSERT_EQ(m_cards.size(), 4u);
        // Each card has a different wrong word ("cta", "teh", "wrold", "dgo"), so the list of
        // words asked about also tells which cards were visited and in which order.
        const char* summaries[] = {"the cta", "teh mat", "a wrold", "hello dgo"};
        for (size_t i = 0; i < m_cards.size(); i++)
            m_cards[i]->SetSummary(summaries[i]);
        // Only summaries are checked by default. A test that wants another field switches this one
        // off, or the summaries' words would use up its queued answers.
        m_settings.bools["Spelling/CheckDescription"] = true;
        m_settings.bools["Spelling/CheckContent"] = false;
        m_settings.bools["Spelling/CheckAnnotation"] = false;
        qmLoadDictionary(m_engine, qmWriteTinyDictionary(m_dictionaries));
        ASSERT_TRUE(m_engine.IsInitialized());
        // The engine is published only once its dictionary is loaded. The application gets the
        // address of a member, which is why TearDown has to take it back.
        qmSetApplicationSpellingEngine(&m_engine);
    }
    void TearDown() override
    {
        // Withdrawn before the members are destroyed, so the application is not left with a
        // pointer to an engine that no longer exists.
        qmSetApplicationSpellingEngine(nullptr);
        m_main.Close(m_document);
    }

    // Answers the spelling dialog as a user would: types the replacement and presses the button.
    static std::function<int(wxDialog*)> Press(int button, const wxString& replacement = wxString(),
                                               std::vector<wxString>* words = nullptr)
    {
        // The handler runs after Press has returned, so it keeps its own copies of the button and
        // the replacement. The words pointer is copied too, but not the vector behind it, which
        // must live until the check is over.
        return [=](wxDialog* dialog) {
            // A dialog of another class, such as the closing message arriving too early, is
            // cancelled without recording a word. The mix-up then shows as a wrong word list or
            // text instead of a crash on a null pointer.
            auto* spelling = dynamic_cast<qmPlotweaveSpellingCheckDialog*>(dialog);
            if (!spelling)
                return wxID_CANCEL;
            // Read before the click, while the dialog still stands at the word it asks about.
            if (words)
                words->push_back(spelling->GetMisspelledWord());
            // An empty replacement leaves the box as the dialog filled it, which suits Ignore and
            // Cancel.
            if (!replacement.empty())
                if (auto* box = wxDynamicCast(
                        spelling->FindWindow(pvSpellingCheckDialog::ID_SPELLING_REPLACEMENT), wxTextCtrl))
                    box->SetValue(replacement);
            qmClickButton(spelling, button);
            // The same code is returned for every button, Cancel included, so the user's choice is
            // carried by the click alone.
            return wxID_OK;
        };
    }

    // Members are destroyed from the last to the first: the engine goes before the directory with
    // its dictionary, and the main window before the settings.
    EditorTestSettings m_settings;
    EditorTestMainWindow m_main;
    qmTempDir m_dictionaries;
    qmMySpellInterface m_engine;
    qmPlotweaveDocument* m_document = nullptr;
    qmPlotweaveView* m_view = nullptr;
    std::vector<qmPlotweaveCard*> m_cards;
};

TEST_F(OutlineSpellCheckTest, WalksFromTheEditedCardToTheEndAndCorrectionsReachTheCards)
{
    // The walk starts at the second card, so "teh" has to be the first word asked about and "cta"
    // must survive.
    m_view->SetEditedCard(m_cards[1]);
    std::vector<wxString> words;
    qmDialogAnswerer answerer;
    // One answer for each dialog in order: "teh" in card 1 is replaced, "wrold" in card 2 is
    // ignored, "dgo" in card 3 is replaced, and the last OK closes the closing message. That makes
    // the four dialogs counted below.
    answerer.Answer(Press(pvSpellingCheckDialog::ID_SPELLING_REPLACE, "the", &words))
        .Answer(Press(pvSpellingCheckDialog::ID_SPELLING_IGNORE, wxString(), &words))
        .Answer(Press(pvSpellingCheckDialog::ID_SPELLING_REPLACE, "dog", &words))
        .Answer(wxID_OK);
    m_view->CheckSpelling(m_main.Outline());
    // Stores what the edit panes still hold, so the summaries below are read with no edit
    // outstanding.
    m_view->CommitCardEdits(false);

    // The first card lies before the start and is not checked.
    EXPECT_EQ(words, (std::vector<wxString>{"teh", "wrold", "dgo"}));
    EXPECT_EQ(m_cards[0]->GetSummary(), "the cta");
    EXPECT_EQ(m_cards[1]->GetSummary(), "the mat");
    EXPECT_EQ(m_cards[2]->GetSummary(), "a wrold");
    EXPECT_EQ(m_cards[3]->GetSummary(), "hello dog");
    ASSERT_EQ(answerer.GetShownCount(), 4u);
    EXPECT_EQ(answerer.GetShown()[3].message, "Spelling check completed.");
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

// With annotations checked, a word in a card's second note is shown in that note and corrected there: the
// Annotations pane stayed on the card's first note (a picture), and the correction went nowhere.
TEST_F(OutlineSpellCheckTest, AWordInASecondNoteIsCorrectedInThatNote)
{
    // With summaries still checked, "teh" in this same card would be asked about as well and take
    // the answer meant for "wrold".
    m_settings.bools["Spelling/CheckDescription"] = false;
    m_settings.bools["Spelling/CheckAnnotation"] = true;
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 200, 40, 40);
    // The picture goes in first, so the note with the text is not the one the pane starts on. The
    // index returned for the text note is kept to read that very note afterwards.
    m_cards[1]->GetAnnotations().AddImageNoteFromImage(wxS("Pic"), picture);
    const int second = m_cards[1]->GetAnnotations().AddTextNote(wxS("Note2"), wxS("the wrold"));
    m_view->SetEditedCard(m_cards[1]);
    qmSettleWindows();
    std::vector<wxString> words;
    qmDialogAnswerer answerer;
    answerer.Answer(Press(pvSpellingCheckDialog::ID_SPELLING_REPLACE, "world", &words)).Answer(wxID_OK);
    m_view->CheckSpelling(m_main.Outline());
    m_view->CommitCardEdits(false);
    // Exactly one word: the summaries are left out, and the test gives no other card a note.
    EXPECT_EQ(words, (std::vector<wxString>{"wrold"}));
    EXPECT_EQ(m_cards[1]->GetAnnotations().GetNoteText(second), wxS("the world"));
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

TEST_F(OutlineSpellCheckTest, TheCorrectionsOfOneCheckAreOneUndoStep)
{
    // No card is set as edited here, and the walk begins at the first card, so all four words are
    // asked about.
    qmDialogAnswerer answerer;
    answerer.Answer(Press(pvSpellingCheckDialog::ID_SPELLING_REPLACE, "cat"))
        .Answer(Press(pvSpellingCheckDialog::ID_SPELLING_REPLACE, "the"))
        .Answer(Press(pvSpellingCheckDialog::ID_SPELLING_IGNORE))
        .Answer(Press(pvSpellingCheckDialog::ID_SPELLING_REPLACE, "dog"))
        .Answer(wxID_OK);
    m_view->CheckSpelling(m_main.Outline());
    // Reads the cards afresh at each call, so the same comparison serves after the check, after
    // Undo and after Redo.
    auto summaries = [this]() {
        std::vector<wxString> texts;
        for (qmPlotweaveCard* card : m_cards)
            texts.push_back(card->GetSummary());
        return texts;
    };
    const std::vector<wxString> corrected{"the cat", "the mat", "a wrold", "hello dog"};
    EXPECT_EQ(corrected, summaries());

    wxCommandProcessor* commands = m_document->GetCommandProcessor();
    ASSERT_TRUE(commands && commands->CanUndo());
    EXPECT_EQ("Check Spelling", commands->GetCurrentCommand()->GetName());
    // Three cards were corrected. With one command for each, this single Undo would bring back
    // only one of them and CanUndo would still be true afterwards.
    ASSERT_TRUE(commands->Undo());
    EXPECT_EQ((std::vector<wxString>{"the cta", "teh mat", "a wrold", "hello dgo"}), summaries());
    EXPECT_FALSE(commands->CanUndo());
    ASSERT_TRUE(commands->Redo());
    EXPECT_EQ(corrected, summaries());
}

TEST_F(OutlineSpellCheckTest, StoppingEndsTheWalkAndStillReportsCompletion)
{
    std::vector<wxString> words;
    qmDialogAnswerer answerer;
    // Cancel at the first word leaves only the closing message to answer, so two dialogs are shown
    // in all and the three later cards are never asked about.
    answerer.Answer(Press(wxID_CANCEL, wxString(), &words)).Answer(wxID_OK);
    m_view->CheckSpelling(m_main.Outline());
    EXPECT_EQ(words, (std::vector<wxString>{"cta"}));
    EXPECT_EQ(m_cards[0]->GetSummary(), "the cta");
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[1].message, "Spelling check completed.");
}

TEST_F(OutlineSpellCheckTest, NothingToCheckOrNoDictionary)
{
    // Every field switched off: every card is visited, nothing asked, and the end is reported.
    m_settings.bools["Spelling/CheckDescription"] = false;
    {
        // This answerer lives only inside the block, so the second half starts with a count of
        // zero.
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        m_view->CheckSpelling(m_main.Outline());
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].message, "Spelling check completed.");
    }
    // A null engine stands for having no dictionary. Every field is still switched off, so the
    // message has to come even though there would be nothing to check.
    qmSetApplicationSpellingEngine(nullptr);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    m_view->CheckSpelling(m_main.Outline());
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message,
              "Please select a dictionary in the Spelling preferences before trying to check spelling.");
    EXPECT_EQ(answerer.GetShown()[0].title, "Spell Check");
}
} // namespace

// The style commands of the outline's text panes, on the document the main window shows.
namespace
{
// Puts a text pane of its own, with a rich text control inside, into the main window's frame next
// to an open document. The tests send menu, update and style sheet events to the pane and then
// look at the document's own style sheet and its modified flag.
class OutlinePaneStylesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_document = new qmPlotweaveDocument;
        m_document->InitNewContents(0);
        ASSERT_TRUE(m_main.Open(m_document));
        // Clears any mark left by creating and opening the document, since the tests read
        // IsModified to see what the style commands did.
        m_document->Modify(false);
        // The control needs the container as its parent, so the container is created first with no
        // control and told about it afterwards.
        m_pane = new pwRichTextEditorContainerWindow(wxT("Test Text Editor"), nullptr, m_main.frame);
        m_ctrl = new wxRichTextCtrlEx(m_pane, wxID_ANY);
        m_pane->SetRichTextCtrl(m_ctrl);
    }
    void TearDown() override
    {
        // Destroying the container takes its child control along. It goes while the document is
        // still open.
        m_pane->Destroy();
        m_main.Close(m_document);
    }
    bool EditStylesEnabled()
    {
        // An update event reports disabled until a handler enables it, so a true result means that
        // the pane answered the query.
        wxUpdateUIEvent update(wxID_RICHTEXT_EDIT_STYLES);
        update.SetEventObject(m_pane);
        m_pane->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    }
    void EditStyles()
    {
        wxCommandEvent command(wxEVT_MENU, wxID_RICHTEXT_EDIT_STYLES);
        // ProcessEvent is synchronous: it returns only after the dialogs opened by the command
        // have been answered, so the results can be checked at once.
        m_pane->GetEventHandler()->ProcessEvent(command);
    }

    EditorTestSettings m_settings;
    EditorTestMainWindow m_main;
    qmPlotweaveDocument* m_document = nullptr;
    pwRichTextEditorContainerWindow* m_pane = nullptr;
    wxRichTextCtrlEx* m_ctrl = nullptr;
};

TEST_F(OutlinePaneStylesTest, DocumentStylesChangedInTheOrganiserMarkTheDocumentModifiedOnlyWhenChanged)
{
    EXPECT_TRUE(EditStylesEnabled());
    // Answering No to the "Edit Styles" question chooses the document's styles. The conversion to
    // int gives the lambda the return type the answerer expects.
    const auto answerDocumentStyles = [](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Edit Styles");
        return int(wxID_NO);
    };
    {
        qmDialogAnswerer answerer;
        // First round: the organiser is closed with OK and nothing changed. The document has a
        // style sheet of its own afterwards but must not count as modified.
        answerer.Answer(answerDocumentStyles).Answer(wxID_OK);
        EditStyles();
        ASSERT_EQ(answerer.GetShownCount(), 2u);
        EXPECT_EQ(answerer.GetShown()[1].title, "Style Manager");
        ASSERT_TRUE(m_document->GetOwnStyleSheet());
        EXPECT_FALSE(m_document->IsModified());
    }
    qmDialogAnswerer answerer;
    // Second round: a style is added to the sheet the organiser works on, as a user would do in
    // it. The sheet takes ownership of the definition.
    answerer.Answer(answerDocumentStyles).Answer([](wxDialog* dialog) {
        auto* organiser = dynamic_cast<wxRichTextStyleOrganiserDialog*>(dialog);
        if (organiser)
            organiser->GetStyleSheet()->AddCharacterStyle(new wxRichTextCharacterStyleDefinition("Whisper"));
        return int(wxID_OK);
    });
    EditStyles();
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_NE(m_document->GetOwnStyleSheet()->FindCharacterStyle("Whisper"), nullptr);

    // Cancel in the question opens nothing.
    m_document->Modify(false);
    qmDialogAnswerer cancelling;
    cancelling.Answer(wxID_CANCEL);
    EditStyles();
    EXPECT_EQ(cancelling.GetShownCount(), 1u);
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(OutlinePaneStylesTest, AutomaticStylesOfThePaneReachTheDocumentsOwnSheet)
{
    // The sheet holds two styles, and only "Normal+Bold" may arrive in the document. "Named" is
    // there to show that the sheet is not copied whole.
    auto* paneSheet = new wxRichTextStyleSheet;
    auto* automatic = new wxRichTextCharacterStyleDefinition("Normal+Bold");
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    automatic->SetStyle(bold);
    paneSheet->AddCharacterStyle(automatic);
    paneSheet->AddCharacterStyle(new wxRichTextCharacterStyleDefinition("Named"));
    m_ctrl->SetStyleSheet(paneSheet);

    // From another control: passed on, nothing merged.
    wxRichTextEvent other(wxEVT_RICHTEXT_STYLESHEET_REPLACED, m_ctrl->GetId() + 1);
    m_pane->GetEventHandler()->ProcessEvent(other);
    // The document may not have a sheet of its own yet, which also means that nothing was merged;
    // testing for that first keeps the lookup off a null pointer.
    EXPECT_TRUE(!m_document->GetOwnStyleSheet() ||
                !m_document->GetOwnStyleSheet()->FindCharacterStyle("Normal+Bold"));

    // The same event again, now with the control's own id and with the control as its source, so
    // the pane has to act on it.
    wxRichTextEvent replaced(wxEVT_RICHTEXT_STYLESHEET_REPLACED, m_ctrl->GetId());
    replaced.SetEventObject(m_ctrl);
    m_pane->GetEventHandler()->ProcessEvent(replaced);
    ASSERT_TRUE(m_document->GetOwnStyleSheet());
    EXPECT_NE(m_document->GetOwnStyleSheet()->FindCharacterStyle("Normal+Bold"), nullptr);
    EXPECT_EQ(m_document->GetOwnStyleSheet()->FindCharacterStyle("Named"), nullptr);
    // The control does not own its style sheet. It is detached before the delete, because the
    // control lives on until TearDown and would otherwise keep a dangling pointer.
    m_ctrl->SetStyleSheet(nullptr);
    delete paneSheet;
}
} // namespace
