// The card editor as the writer types into it: the menu shortcuts of the floating card editor and of the
// main window work while the keys are in a pane (the panes' text controls take Alt with the arrows and
// Return for themselves), every field follows its card through a command, its undo and its redo, a new
// card takes the keys that follow, a clicked card leaves the keys on the canvas for the card clipboard (a cut
// card pasted again at every Ctrl+V, on the level it was cut from) and the arrows, a screenplay element
// started at the end of a line leaves that line's style alone, a new tag can take one of the card icons the
// program brings, and while a card is edited in place the panes show no other card. Every step goes through
// real keys and clicks of the running program.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/cardtagproperties.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/navigator.h"
#include "outline/cards/summarypane.h"
#include "outline/cards/tageditordialog.h"
#include "outline/cards/taglistboxes.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/sheetcommands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/cardtags.h"
#include "outline/model/clipboard.h"
#include "outline/model/notes.h"
#include "outline/model/services.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "toolhost/mergedundo.h"
#include "toolhost/noteeditordialog.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <vector>

namespace
{
const int kCardKeysFloatingEditor = 4830;
const int kCardKeysNewCard = 4650;
const int kCardKeysSummaryPane = 4803;
const int kCardKeysContentPane = 4804;
const int kCardKeysNewSheet = 6105;
const int kCardKeysEditInPlace = 4611;

qmPlotweaveView* CardKeysView(qmPlotweaveDocument* document)
{
    return document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
}

// The pane set that edits the card now: the floating editor's while it is open, else the docked one.
qmPlotweaveEditWindows* CardKeysPanes(qmPlotweaveDocument* document)
{
    qmPlotweaveView* view = CardKeysView(document);
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    return windows ? windows->GetEditWindows() : nullptr;
}

// A new project with the cards, each given its summary, the first open in the docked panes.
std::vector<qmPlotweaveCard*> CardKeysCards(qmPlotweaveDocument* document, const std::vector<wxString>& summaries)
{
    qmProgramNewCards(int(summaries.size()));
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    if (cards.size() != summaries.size())
        return {};
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i]->SetSummary(summaries[i]);
    qmPlotweaveEditorWindow* canvas = CardKeysView(document)->GetCurrentEditorWindow();
    canvas->CloseCardEditors();
    canvas->SetCurrentCard(cards[0], false, true, true);
    canvas->EditCard(cards[0], false);
    qmSettleWindows();
    return cards;
}

// The writer's click on the card in the canvas.
void CardKeysClickCard(qmPlotweaveDocument* document, qmPlotweaveCard* card, int modifiers = 0)
{
    qmPlotweaveEditorWindow* canvas = CardKeysView(document)->GetCurrentEditorWindow();
    const wxRect rect = card->GetRect(document, document->GetCurrentLevel(), false);
    qmClickWindow(canvas, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2) - canvas->GetViewStartInPixels(),
                  modifiers);
}

// A project whose one card reads "Photographs", shown in the Summary page: its document, card and page.
struct CardKeysPhotographs
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveCard* card = nullptr;
    qmCardEditorMainTab* tab = nullptr;
};

void CardKeysShowPhotographs(CardKeysPhotographs& made)
{
    made.document = qmProgramShowOutline();
    ASSERT_TRUE(made.document);
    const std::vector<qmPlotweaveCard*> cards = CardKeysCards(made.document, {wxT("Photographs")});
    ASSERT_EQ(1u, cards.size());
    made.card = cards[0];
    qmProgramCommand(kCardKeysSummaryPane);
    made.tab = CardKeysPanes(made.document)->GetMainTab();
    ASSERT_TRUE(made.tab);
}

// A new project of one card with that summary, its Content page in front: the page, or null.
qmCardEditorContentWindow* CardKeysOneCardContent(qmPlotweaveDocument* document, const wxString& summary)
{
    if (CardKeysCards(document, {summary}).size() != 1u)
        return nullptr;
    qmProgramCommand(kCardKeysContentPane);
    return CardKeysPanes(document)->GetContentWindow();
}

void CardKeysCloseProject()
{
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

// The paragraphs of a rich-text control: each one's words and paragraph style name.
std::vector<std::pair<wxString, wxString>> CardKeysParagraphs(wxRichTextCtrl* ctrl)
{
    std::vector<std::pair<wxString, wxString>> paragraphs;
    for (wxRichTextObject* child : ctrl->GetBuffer().GetChildren())
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
        {
            const wxRichTextRange range = paragraph->GetRange();
            paragraphs.emplace_back(paragraph->GetTextForRange(wxRichTextRange(range.GetStart(), range.GetEnd() - 1)),
                                    paragraph->GetAttributes().GetParagraphStyleName());
        }
    return paragraphs;
}
} // namespace

TEST_F(WriterFirstHour, TheCardEditorsMenuShortcutsWorkWhileTheKeysAreInAPane)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveView* view = CardKeysView(document);
    const std::vector<qmPlotweaveCard*> cards =
        CardKeysCards(document, {wxT("The ferry"), wxT("The harbour master"), wxT("Fog over Bergen")});
    ASSERT_EQ(3u, cards.size());
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    qmPlotweaveCard* first = document->GetFirstCardOfLevel(level);
    qmPlotweaveCard* second = document->FindNextCardInSequence(level, first, false);
    qmPlotweaveCard* last = document->GetLastCardOfLevel(level);
    ASSERT_TRUE(first && second && last && second != first && last != second);

    // The docked Summary pane and its Tags field: Alt+Enter is the main window's View > Properties, not a
    // line break or the field's Enter.
    view->GetCurrentEditorWindow()->EditCard(first, false);
    qmProgramCommand(kCardKeysSummaryPane);
    qmCardEditorMainTab* tab = CardKeysPanes(document)->GetMainTab();
    for (wxWindow* field : {static_cast<wxWindow*>(tab->GetSummaryCtrl()), static_cast<wxWindow*>(tab->GetTagsText())})
    {
        SCOPED_TRACE(field == tab->GetTagsText() ? "Tags" : "Summary");
        qmClickWindow(field);
        qmDialogAnswerer asked;
        asked.SetFallback(wxID_CANCEL);
        qmPressKey(WXK_RETURN, wxMOD_ALT);
        EXPECT_EQ(1u, asked.GetShownCount()) << "Alt+Enter in the docked pane showed no window";
        EXPECT_EQ(wxT("The ferry"), tab->GetSummaryCtrl()->GetValue());
        EXPECT_EQ(wxT("The ferry"), first->GetSummary());
        EXPECT_TRUE(static_cast<const qmPlotweaveCard*>(first)->GetTags().empty());
    }

    // The floating editor (F8), its Summary and Content panes each with the keys.
    qmProgramCommand(kCardKeysFloatingEditor);
    qmSettleWindows();
    auto* frame = wxDynamicCast(view->GetWindows()->GetFloatingEditor(), qmContentEditorFrame);
    ASSERT_TRUE(frame);
    for (const int pane : {kCardKeysSummaryPane, kCardKeysContentPane})
    {
        SCOPED_TRACE(pane == kCardKeysSummaryPane ? "Summary" : "Content");
        qmPlotweaveEditWindows* panes = CardKeysPanes(document);
        ASSERT_EQ(&frame->GetEditWindows(), panes);
        view->GetCurrentEditorWindow()->SetCurrentCard(first, false, true, true);
        view->GetCurrentEditorWindow()->EditCard(first, false);
        wxRichTextCtrl* text = pane == kCardKeysSummaryPane ? panes->GetSummaryCtrl() : panes->GetContentCtrl();
        frame->Raise();
        qmProgramSettleUntil([frame] { return frame->IsActive(); });
        qmClickWindow(text);
        ASSERT_EQ(text, wxWindow::FindFocus());

        const struct
        {
            int key;
            qmPlotweaveCard* opened;
        } moves[] = {{WXK_RIGHT, second}, {WXK_LEFT, first}, {WXK_END, last}, {WXK_HOME, first}};
        for (const auto& move : moves)
        {
            qmPressKey(move.key, wxMOD_ALT);
            EXPECT_EQ(move.opened, view->GetEditedCard()) << "Alt with key " << move.key << " opened another card";
        }

        qmDialogAnswerer asked;
        qmPressKey(WXK_RETURN, wxMOD_ALT);
        ASSERT_EQ(1u, asked.GetShownCount()) << "Alt+Enter showed no Project Summary";
        EXPECT_EQ(wxT("Project Summary"), asked.GetShown()[0].title);
        EXPECT_EQ(wxT("The ferry"), first->GetSummary()) << "Alt+Enter typed into the summary";
        EXPECT_EQ(wxT("The ferry"), panes->GetSummaryCtrl()->GetValue());
    }
    wxWeakRef<wxWindow> floating(frame);
    qmProgramCommand(kCardKeysFloatingEditor);
    qmProgramSettleUntil([&floating] { return !floating; });
    qmProgramMainFrame().Raise();
    qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); });
    CardKeysCloseProject();
}

TEST_F(WriterFirstHour, TheSummaryPagesFieldsFollowTheirCardThroughUndoAndRedo)
{
    CardKeysPhotographs made;
    ASSERT_NO_FATAL_FAILURE(CardKeysShowPhotographs(made));
    qmPlotweaveDocument* document = made.document;
    qmPlotweaveCard* card = made.card;
    qmCardEditorMainTab* tab = made.tab;

    // Tags typed into the field and Enter ("Edit Card Tags"), then a place chosen after the command.
    qmClickWindow(tab->GetTagsText());
    qmTypeText(wxT("photo, Bergen"));
    qmPressKey(WXK_RETURN);
    ASSERT_TRUE(qmProgramSettleUntil([card] { return static_cast<const qmPlotweaveCard*>(card)->GetTags().size() == 2; }));
    EXPECT_EQ(wxT("photo,Bergen"), tab->GetTagsText()->GetValue());

    // The writer clicks the card and undoes and redoes with the keys: the command swaps the whole card, and
    // every field shows what the card holds after each step.
    CardKeysClickCard(document, card);
    const struct
    {
        int key;
        const char* tags;
    } steps[] = {{'Z', ""}, {'Y', "photo,Bergen"}, {'Z', ""}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.key == 'Z' ? "Undo" : "Redo");
        qmPressKey(step.key, wxMOD_CONTROL);
        EXPECT_EQ(wxString(step.tags), wxJoin(static_cast<const qmPlotweaveCard*>(card)->GetTags(), ',', 0));
        EXPECT_EQ(wxString(step.tags), tab->GetTagsText()->GetValue()) << "the Tags field went stale";
    }

    // A place set after a command stays through its undo, and the field shows it as written.
    qmPressKey('Y', wxMOD_CONTROL);
    card->SetLocation(wxT("EXT."));
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(wxT("EXT."), card->GetLocation());
    EXPECT_EQ(card->GetLocation(), tab->GetPlaceCombo()->GetValue());
    EXPECT_EQ(wxT("Photographs"), tab->GetSummaryCtrl()->GetValue());
    CardKeysCloseProject();
}

TEST_F(WriterFirstHour, WordsTypedAfterAWholeCardCommandSurviveItsUndoAndRedo)
{
    CardKeysPhotographs made;
    ASSERT_NO_FATAL_FAILURE(CardKeysShowPhotographs(made));
    qmPlotweaveDocument* document = made.document;
    qmPlotweaveCard* card = made.card;
    qmCardEditorMainTab* tab = made.tab;
    const qmPlotweaveCard* shown = card;

    // "Edit Card Tags" copies the whole card; the writer then types on in the summary.
    qmClickWindow(tab->GetTagsText());
    qmTypeText(wxT("photo"));
    qmPressKey(WXK_RETURN);
    ASSERT_TRUE(qmProgramSettleUntil([shown] { return shown->GetTags().size() == 1; }));
    qmClickWindow(tab->GetSummaryCtrl());
    qmPressKey(WXK_END, wxMOD_CONTROL);
    qmTypeText(wxT(" at dusk"));
    ASSERT_EQ(wxT("Photographs at dusk"), shown->GetSummary());

    // The keys go to the canvas with a click on its empty part (a click on the card leaves them in the
    // summary, whose own undo would answer); Undo and Redo there take the tags away and back, and leave the
    // typed words where they are.
    qmPlotweaveEditorWindow* canvas = CardKeysView(document)->GetCurrentEditorWindow();
    const wxRect rect = card->GetRect(document, document->GetCurrentLevel(), false);
    qmClickWindow(canvas, wxPoint(rect.GetRight() + 150, rect.y + rect.height / 2) - canvas->GetViewStartInPixels());
    ASSERT_TRUE(qmProgramSettleUntil([canvas] { return wxWindow::FindFocus() == canvas; }));
    const struct
    {
        int key;
        const char* tags;
    } steps[] = {{'Z', ""}, {'Y', "photo"}, {'Z', ""}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.key == 'Z' ? "Undo" : "Redo");
        qmPressKey(step.key, wxMOD_CONTROL);
        EXPECT_EQ(wxString(step.tags), wxJoin(shown->GetTags(), ',', 0));
        EXPECT_EQ(wxT("Photographs at dusk"), shown->GetSummary());
    }
    CardKeysClickCard(document, card);
    EXPECT_EQ(wxT("Photographs at dusk"), tab->GetSummaryCtrl()->GetValue());

    // A command that changes the summary itself still takes its own words back.
    qmPlotweaveCard* previous = new qmPlotweaveCard(*card);
    card->SetSummary(wxT("Letters"));
    document->SubmitCardChange(document->GetCurrentLevel(), card, previous, wxT("Retitle"), true);
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(wxT("Photographs at dusk"), shown->GetSummary());
    qmPressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(wxT("Letters"), shown->GetSummary());
    CardKeysCloseProject();
}

// Words typed into a card's content, a new card, a click back on the first card: Undo from its content takes
// the new card away and leaves the pane showing its card, live; the next Undo takes back the typed words. The
// pane once went blank at the first Undo, and the words' undo steps were gone with the click on the new card.
TEST_F(WriterFirstHour, UndoFromTheContentTakesTheNewCardBackThenTheWordsTypedBeforeIt)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    ASSERT_TRUE(CardKeysOneCardContent(document, wxT("Harbour")));
    qmPlotweaveView* view = CardKeysView(document);
    qmPlotweaveCard* card = view->GetEditedCard();
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_TRUE(card && level);
    wxRichTextCtrl* text = CardKeysPanes(document)->GetContentCtrl();
    qmClickWindow(text);
    qmTypeText(wxT("Nils"));
    ASSERT_EQ(wxT("Nils"), text->GetValue());
    // Commands are stamped to the second at an idle pass; the card's making is dated two minutes back and the
    // typing one, as after the writer's pauses, so the order of the two histories does not hang on the clock.
    qmSettleWindows();
    const auto dateBack = [](wxCommandProcessor* processor, int minutes) {
        for (wxList::compatibility_iterator node = processor->GetCommands().GetFirst(); node; node = node->GetNext())
            if (auto* stamp = dynamic_cast<qmTimeCommand*>(static_cast<wxCommand*>(node->GetData())->GetRefData()))
                stamp->SetTime(stamp->GetTime() - wxTimeSpan::Minutes(minutes));
    };
    dateBack(document->GetCommandProcessor(), 2);
    dateBack(text->GetCommandProcessor(), 1);

    qmProgramCommand(kCardKeysNewCard);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return qmProgramLevelCards(level).size() == 2; }));
    CardKeysClickCard(document, card);
    ASSERT_EQ(card, view->GetEditedCard());
    qmClickWindow(text);
    ASSERT_EQ(wxT("Nils"), text->GetValue());
    EXPECT_TRUE(text->CanUndo()) << "the card's typing lost its undo steps when another card was edited";

    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(1u, qmProgramLevelCards(level).size()) << "the first Undo did not take the new card back";
    EXPECT_EQ(card, view->GetEditedCard());
    EXPECT_TRUE(text->IsEnabled()) << "the pane was left disabled";
    EXPECT_EQ(wxT("Nils"), text->GetValue()) << "the pane lost its card's words";

    qmClickWindow(text);
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(1u, qmProgramLevelCards(level).size());
    EXPECT_EQ(wxT("Nil"), text->GetValue()) << "the second Undo did not take back the typing";
    // Redo takes the later of the two: the new card comes back before the letter.
    qmPressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(2u, qmProgramLevelCards(level).size());
    CardKeysCloseProject();
}

TEST_F(WriterFirstHour, ANewCardTakesTheKeysThatFollow)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveView* view = CardKeysView(document);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    ASSERT_TRUE(level && canvas);
    enum Road
    {
        Command,
        Keys,
        DoubleClick,
        NewSheet
    };
    // The page in front beside the canvas: one of the card's texts, or one that holds none of them.
    qmPlotweaveWindows* windows = view->GetWindows();
    wxWindow* const summaryPage = CardKeysPanes(document)->GetMainTab();
    wxWindow* const reportPage = windows->GetReportWindow();
    wxWindow* const propertiesPage = CardKeysPanes(document)->GetPropertiesTab();
    const struct
    {
        Road road;
        const char* name;
        const wchar_t* typed;
        wxWindow* inFront;
    } roads[] = {{Command, "Plotweave > New Card (the toolbar's Card)", L"The ferry leaves", summaryPage},
                 {Keys, "Shift+Ctrl+C", L"Rain at Vardo", summaryPage},
                 {Keys, "Shift+Ctrl+C with the Report page in front", L"Snow on the pass", reportPage},
                 {Command, "New Card with the card's Properties in front", L"The inn", propertiesPage},
                 {DoubleClick, "a double click on an empty cell", L"A letter", summaryPage},
                 {NewSheet, "Plotweave > New Sheet (its first card)", L"Act two opens", summaryPage}};
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(road.inFront);
        qmProgramBringToFront(road.inFront);
        // The keys are on the canvas, as after the writer's last click there.
        qmClickWindow(canvas, wxPoint(2, 2));
        const size_t before = qmProgramLevelCards(level).size();
        switch (road.road)
        {
        case Command: qmProgramCommand(kCardKeysNewCard); break;
        case Keys: qmPressKey('C', wxMOD_SHIFT | wxMOD_CONTROL); break;
        case NewSheet:
        {
            qmDialogAnswerer answers;
            qmProgramAnswerSheetProperties(answers, wxT("Harbour"), wxT("Act Two"));
            qmProgramCommand(kCardKeysNewSheet);
            break;
        }
        case DoubleClick:
        {
            const wxPoint cell = qmProgramEmptyCell(canvas, document, level);
            ASSERT_NE(wxDefaultPosition, cell);
            qmDoubleClickWindow(canvas, cell);
            break;
        }
        }
        // A new sheet comes with its first card, on the level the view shows now (the last road).
        if (road.road == NewSheet)
        {
            ASSERT_TRUE(qmProgramSettleUntil([&] { return view->GetCurrentLevel() != level; }));
            // A new sheet is laid out as chapters of scenes, the application's own second definition.
            ASSERT_TRUE(view->GetCurrentSheet());
            const qmStructureDefinition& structure = view->GetCurrentSheet()->GetStructureDefinition();
            EXPECT_EQ("Chapter/Scene", structure.GetName());
            ASSERT_EQ(2, structure.GetLevelCount());
            EXPECT_EQ("Chapter", structure.GetLevel(0)->GetSectionName());
            EXPECT_EQ("Scene", structure.GetLevel(1)->GetSectionName());
        }
        else
            ASSERT_TRUE(qmProgramSettleUntil([&] { return qmProgramLevelCards(level).size() == before + 1; }));
        qmPlotweaveCard* made = view->GetEditedCard();
        ASSERT_TRUE(made);
        ASSERT_TRUE(view->GetCurrentLevel()->ContainsCard(made));
        qmTypeText(road.typed);
        EXPECT_EQ(wxString(road.typed), made->GetSummary()) << "the words typed after the new card went elsewhere";
    }
    CardKeysCloseProject();
}

TEST_F(WriterFirstHour, AScriptElementStartedAtTheEndOfADialogueLineLeavesThatLineAlone)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    document->SetAutoFormatScript(true);
    qmCardEditorContentWindow* pane = CardKeysOneCardContent(document, wxT("The quarrel"));
    ASSERT_TRUE(pane);
    wxRichTextCtrl* content = pane->GetContentCtrl();
    // The sheet the program gives a card names Cue as the style after Dialogue: a new paragraph made the
    // plain way from a dialogue line is a cue.
    wxRichTextStyleSheet* sheet = content->GetBuffer().GetStyleSheet();
    ASSERT_TRUE(sheet);
    wxRichTextParagraphStyleDefinition* dialogue = sheet->FindParagraphStyle(wxT("PW Dialogue"));
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(wxT("PW Cue"), dialogue->GetNextStyle());

    const struct
    {
        int command;
        const char* name;
        std::vector<std::pair<wxString, wxString>> after;
    } elements[] = {
        {qmID_SCRIPT_PARENTHETICAL,
         "Parenthetical",
         {{wxT("(aside)"), wxT("PW Parenthetical")},
          {wxT("words spoken"), wxT("PW Dialogue")},
          {wxT("()"), wxT("PW Parenthetical")}}},
        {qmID_SCRIPT_CUE,
         "Cue",
         {{wxT("(aside)"), wxT("PW Parenthetical")},
          {wxT("words spoken"), wxT("PW Dialogue")},
          {wxT(""), wxT("PW Cue")}}},
    };
    for (const auto& element : elements)
    {
        SCOPED_TRACE(element.name);
        qmClickWindow(content);
        qmPressKey('A', wxMOD_CONTROL);
        qmPressKey(WXK_DELETE);
        qmTypeText(wxT("(aside)"));
        qmPressKey(WXK_RETURN);
        qmTypeText(wxT("words spoken"));
        const std::vector<std::pair<wxString, wxString>> typed = CardKeysParagraphs(content);
        ASSERT_EQ(2u, typed.size());
        ASSERT_EQ(wxT("PW Parenthetical"), typed[0].second);
        ASSERT_EQ(wxT("PW Dialogue"), typed[1].second);
        ASSERT_EQ(content->GetLastPosition(), content->GetInsertionPoint());

        // Insert script element > the element, as its menu sends it to the pane.
        wxCommandEvent chosen(wxEVT_MENU, element.command);
        chosen.SetEventObject(pane);
        pane->GetEventHandler()->ProcessEvent(chosen);
        qmSettleWindows();
        std::vector<std::pair<wxString, wxString>> after = CardKeysParagraphs(content);
        // The two typed lines as they were, then the element's own paragraph.
        ASSERT_GE(after.size(), element.after.size());
        for (size_t i = 0; i < element.after.size(); ++i)
            EXPECT_EQ(element.after[i], after[i]) << "paragraph " << i;

        // One Undo brings the two typed lines back as they were.
        qmPressKey('Z', wxMOD_CONTROL);
        EXPECT_EQ(typed, CardKeysParagraphs(content));
    }
    CardKeysCloseProject();
}

TEST_F(WriterFirstHour, AClickedCardLeavesTheKeysOnTheCanvasForTheCardClipboardAndTheArrows)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveView* view = CardKeysView(document);
    const std::vector<qmPlotweaveCard*> cards =
        CardKeysCards(document, {wxT("The ferry"), wxT("The harbour master"), wxT("Fog over Bergen")});
    ASSERT_EQ(3u, cards.size());
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    const auto count = [level](const wxString& summary) {
        int found = 0;
        for (qmPlotweaveCard* card : qmProgramLevelCards(level))
            found += card->GetSummary() == summary;
        return found;
    };
    const auto keysOnCanvas = [canvas] { return wxWindow::FindFocus() == static_cast<wxWindow*>(canvas); };

    // A click opens the card in the panes and leaves the keys on the canvas; a Ctrl+click selects the card.
    // Ctrl+C copies it to the card clipboard, and after a click on an empty cell Ctrl+V pastes a copy there.
    CardKeysClickCard(document, cards[0]);
    EXPECT_EQ(cards[0], view->GetEditedCard());
    EXPECT_TRUE(keysOnCanvas()) << "a click on a card took the keys off the canvas";
    CardKeysClickCard(document, cards[1], wxMOD_CONTROL);
    EXPECT_TRUE(keysOnCanvas()) << "a Ctrl+click on a card took the keys off the canvas";
    ASSERT_EQ(1u, level->GetSelectedCards().GetCount());
    EXPECT_EQ(cards[1], level->GetSelectedCards().GetFirst()->GetData());
    qmPressKey('C', wxMOD_CONTROL);
    const wxPoint empty = qmProgramEmptyCell(canvas, document, level);
    ASSERT_NE(wxDefaultPosition, empty);
    qmClickWindow(canvas, empty);
    qmPressKey('V', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return count(wxT("The harbour master")) == 2; }))
        << "Ctrl+V pasted no copy of the card copied with Ctrl+C";

    // The arrows go from card to card, opening each, and the keys stay on the canvas.
    CardKeysClickCard(document, cards[0]);
    ASSERT_EQ(cards[0], level->GetFocusCard());
    qmPlotweaveCard* right = document->FindAdjacentCard(level, cards[0], 3, true);
    ASSERT_TRUE(right && right != cards[0]);
    qmPressKey(WXK_RIGHT);
    EXPECT_EQ(right, level->GetFocusCard()) << "Right did not move the current card";
    EXPECT_EQ(right, view->GetEditedCard());
    EXPECT_TRUE(keysOnCanvas());
    qmPressKey(WXK_LEFT);
    EXPECT_EQ(cards[0], level->GetFocusCard()) << "Left did not move the current card";

    // Ctrl+X takes a Ctrl+clicked card away to the card clipboard.
    CardKeysClickCard(document, cards[2], wxMOD_CONTROL);
    qmPressKey('X', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return count(wxT("Fog over Bergen")) == 0; })) << "Ctrl+X cut nothing";
    qmPlotweaveCardList held;
    qmGetPlotweaveServices().GetCardClipboard().GetAllCards(held);
    ASSERT_EQ(1u, held.GetCount());
    EXPECT_EQ(wxT("Fog over Bergen"), held.GetFirst()->GetData()->GetSummary());

    // The card clipboard can be pasted any number of times: each Ctrl+V that follows pastes one more copy, on
    // the level shown (the cut must not move the canvas to the level of the item the outline tree picks).
    for (int pasted = 1; pasted <= 3; ++pasted)
    {
        qmPressKey('V', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return count(wxT("Fog over Bergen")) == pasted; }))
            << "Ctrl+V number " << pasted << " left " << count(wxT("Fog over Bergen")) << " copies";
        EXPECT_EQ(level, document->GetCurrentLevel());
    }

    CardKeysCloseProject();
}

TEST_F(WriterFirstHour, ANewTagTakesOneOfTheIconsTheProgramBringsByClicks)
{
    CardKeysPhotographs made;
    ASSERT_NO_FATAL_FAILURE(CardKeysShowPhotographs(made));
    qmCardPropertiesTab* properties = CardKeysPanes(made.document)->GetPropertiesTab();
    qmCardTagProperties* tags = properties ? properties->GetTagsPage() : nullptr;
    ASSERT_TRUE(tags);
    qmProgramBringToFront(tags);
    qmSettleWindows();

    // The start gave the icon folder the icons that come with the program, so a first tag has some to show.
    ASSERT_GT(qmGetIconManager().GetCount(), 0) << "no card icons came with the program";
    const wxString firstIcon = qmGetIconManager().GetIcon(0)->GetName();

    // New Tag, the name typed, "Tag icon:" ticked and the first icon clicked, OK: all with the mouse and keys.
    qmDialogAnswerer answers;
    int iconsShown = 0;
    qmAnswerWithRealEvents(answers, [&iconsShown](wxDialog& dialog) {
        auto* icons = wxDynamicCast(dialog.FindWindow(qmTagEditorDialog::ID_TAG_EDITOR_ICONS), qmIconHtmlListBox);
        iconsShown = icons ? int(icons->GetItemCount()) : 0;
        qmClickWindow(dialog.FindWindow(qmTagEditorDialog::ID_TAG_EDITOR_NAME));
        qmTypeText(wxT("Evidence"));
        qmClickWindow(dialog.FindWindow(qmTagEditorDialog::ID_TAG_EDITOR_USE_ICON), wxPoint(8, 8));
        if (icons && iconsShown > 0)
            qmClickWindow(icons, wxPoint(icons->GetClientSize().x / 2, 10));
        qmClickWindow(dialog.FindWindow(wxID_OK));
    });
    qmClickWindow(tags->FindWindow(qmCardTagProperties::ID_CARD_TAG_NEW));
    qmSettleWindows();
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(qmGetIconManager().GetCount(), iconsShown) << "the tag editor lists every icon";

    const qmCardTag* tag = made.document->GetCardTags().FindTag(wxT("Evidence"));
    ASSERT_TRUE(tag) << "the tag editor did not end with OK";
    EXPECT_EQ(firstIcon, tag->GetIconName());
    EXPECT_TRUE(tag->GetStyle() & 1) << "the icon is shown";
    CardKeysCloseProject();
}

TEST_F(WriterFirstHour, ThePanesShowNoOtherCardWhileOneIsEditedInPlace)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const std::vector<qmPlotweaveCard*> cards = CardKeysCards(document, {wxT("Ledger"), wxT("Night train")});
    ASSERT_EQ(2u, cards.size());
    qmProgramCommand(kCardKeysSummaryPane);
    qmCardEditorMainTab* tab = CardKeysPanes(document)->GetMainTab();
    ASSERT_TRUE(tab);
    // The setting outlives the scenario: whatever fails below, the next scenario finds editing in the panes.
    struct EditInPlaceOff
    {
        ~EditInPlaceOff()
        {
            if (qmSettings* settings = qmGetSettingsHost().GetSettings())
                settings->m_editInPlace = false;
        }
    } restore;

    // The second card open in the panes, then Plotweave > Edit In Place: that card opens on the canvas and
    // the panes let it go.
    CardKeysClickCard(document, cards[1]);
    ASSERT_EQ(wxT("Night train"), tab->GetSummaryCtrl()->GetValue());
    qmProgramCommand(kCardKeysEditInPlace);
    qmSettleWindows();
    qmPlotweaveEditorWindow* canvas = CardKeysView(document)->GetCurrentEditorWindow();
    EXPECT_TRUE(canvas->HasInPlaceEditor());
    EXPECT_EQ(wxString(), tab->GetSummaryCtrl()->GetValue()) << "the panes still show the card edited in place";

    // A click on the first card and words typed on the canvas: the panes show neither card's words nor tags.
    CardKeysClickCard(document, cards[0]);
    qmTypeText(wxT(" again"));
    qmSettleWindows();
    EXPECT_EQ(wxT("Ledger again"), cards[0]->GetSummary());
    EXPECT_EQ(wxString(), tab->GetSummaryCtrl()->GetValue()) << "the panes show another card than the one edited";

    // Edit In Place off again: the card edited on the canvas opens in the panes.
    qmProgramCommand(kCardKeysEditInPlace);
    qmSettleWindows();
    EXPECT_FALSE(canvas->HasInPlaceEditor());
    EXPECT_EQ(wxT("Ledger again"), tab->GetSummaryCtrl()->GetValue());
    CardKeysCloseProject();
}

// Insert Linked Annotation (Ctrl+Alt+A in a card's content) opens "Edit Note" with the main window's Edit
// and Format shortcuts, which act on the note's text (they came to the dialog and stopped there); Ctrl+Return
// answers it with OK as its button does, and the words typed are the new annotation's (the shortcuts given
// to the dialog had taken Ctrl+Return's place).
TEST_F(WriterFirstHour, CtrlReturnInTheEditNoteDialogKeepsTheNoteTyped)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmCardEditorContentWindow* pane = CardKeysOneCardContent(document, wxT("The lighthouse"));
    ASSERT_TRUE(pane);
    qmPlotweaveCard* card = pane->GetCard();
    ASSERT_TRUE(card);
    wxRichTextCtrl* content = pane->GetContentCtrl();
    ASSERT_TRUE(content && content->IsShownOnScreen());
    qmClickWindow(content);
    qmTypeText(wxT("The keeper waits"));

    bool shown = false;
    bool bold = false;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&shown, &bold](wxDialog& dialog) {
        auto* note = wxDynamicCast(&dialog, qmRichTextEditorDialog);
        if (!note || !note->GetRichTextCtrl())
            return;
        shown = true;
        qmClickWindow(note->GetRichTextCtrl());
        qmTypeText(wxT("Check the tide tables"));
        // Format > Bold by its shortcut, on the words typed.
        qmPressKey('A', wxMOD_CONTROL);
        qmPressKey('B', wxMOD_CONTROL);
        qmSettleWindows();
        bold = note->GetRichTextCtrl()->IsSelectionBold();
        qmPressKey(WXK_RETURN, wxMOD_CONTROL);
    });
    qmPressKey('A', wxMOD_CONTROL | wxMOD_ALT);
    qmSettleWindows();
    ASSERT_TRUE(shown) << "Ctrl+Alt+A did not open Edit Note";
    EXPECT_TRUE(bold) << "Ctrl+B did not reach the note's text";
    qmNotes& notes = card->GetNotes();
    ASSERT_EQ(1, notes.GetCount()) << "Ctrl+Return did not answer OK";
    EXPECT_NE(wxNOT_FOUND, notes.GetNote(0)->GetText().Find(wxT("Check the tide tables")));
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    // The Annotations tab lists the new note at once: its own older list would be written back over the
    // card's notes at the next keystroke there.
    qmCardEditorAnnotationTab* tab = CardKeysView(document)->GetWindows()->GetEditWindows()->GetAnnotationTab();
    ASSERT_TRUE(tab);
    ASSERT_TRUE(tab->GetNoteList());
    EXPECT_EQ(1u, tab->GetNoteList()->GetCount()) << "the Annotations tab does not list the linked annotation";
    EXPECT_EQ(notes.GetNote(0), tab->GetCurrentNote());
}

// A linked annotation at the end of a line, the caret clicked back after it, words typed and a new
// paragraph begun: the words are the writer's text, not more of the link (no address, not blue and
// underlined), and clicking them opens no annotation.
TEST_F(WriterFirstHour, WordsTypedAfterALinkedAnnotationAreNotPartOfTheLink)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmCardEditorContentWindow* pane = CardKeysOneCardContent(document, wxT("The storm"));
    ASSERT_TRUE(pane);
    wxRichTextCtrl* content = pane->GetContentCtrl();
    ASSERT_TRUE(content && content->IsShownOnScreen());
    qmClickWindow(content);
    const wxString line = wxT("The storm came.");
    qmTypeText(line);
    qmProgramSettleUntil([&] { return content->GetValue() == line; });
    ASSERT_EQ(line, content->GetValue());

    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& dialog) {
        if (wxDynamicCast(&dialog, qmRichTextEditorDialog))
            qmPressKey(WXK_RETURN, wxMOD_CONTROL);
    });
    qmPressKey('A', wxMOD_CONTROL | wxMOD_ALT);
    qmSettleWindows();
    ASSERT_EQ(1, pane->GetCard()->GetNotes().GetCount()) << "no linked annotation was made";
    const long linkEnd = content->GetLastPosition();
    wxRichTextAttr picture;
    ASSERT_TRUE(content->GetStyle(linkEnd - 1, picture));
    ASSERT_TRUE(picture.GetURL().StartsWith(wxT("#note"))) << "the note picture is the link";

    // Below the words: the caret goes to the end of the line, right after the link.
    qmClickWindow(content);
    qmTypeText(wxT(" More words"));
    qmPressKey(WXK_RETURN);
    qmTypeText(wxT("Next line"));
    qmProgramSettleUntil([&] { return content->GetValue().EndsWith(wxT("Next line")); });
    ASSERT_TRUE(content->GetValue().StartsWith(line));
    ASSERT_TRUE(content->GetValue().EndsWith(wxT(" More words\nNext line"))) << content->GetValue();
    for (long position = linkEnd; position < content->GetLastPosition(); ++position)
    {
        wxRichTextAttr attr;
        ASSERT_TRUE(content->GetStyle(position, attr));
        SCOPED_TRACE(wxString::Format(wxT("character %ld"), position));
        EXPECT_TRUE(!attr.HasURL() || attr.GetURL().empty()) << attr.GetURL();
        EXPECT_FALSE(attr.HasTextColour() && attr.GetTextColour() == *wxBLUE);
        EXPECT_FALSE(attr.HasFontUnderlined() && attr.GetFontUnderlined());
    }
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// A card clicked in the navigator strip opens with the keys in its summary: what the writer types next
// goes into that card.
TEST_F(WriterFirstHour, ACardClickedInTheNavigatorTakesTheTypingThatFollows)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const std::vector<qmPlotweaveCard*> cards =
        CardKeysCards(document, {wxT("The body is found at the docks."), wxT("The inspector arrives.")});
    ASSERT_EQ(2u, cards.size());
    qmPlotweaveView* view = CardKeysView(document);
    // The sheet page holding the canvas holds its navigator.
    qmPlotweaveContainerWindow* sheet = nullptr;
    for (wxWindow* up = view->GetCurrentEditorWindow(); up && !sheet; up = up->GetParent())
        sheet = wxDynamicCast(up, qmPlotweaveContainerWindow);
    ASSERT_TRUE(sheet);
    const bool wasShown = sheet->IsNavigatorShown();
    if (!wasShown)
        ASSERT_TRUE(qmProgramCommand(qmID_PLOTWEAVE_NAVIGATOR)) << "View > Navigator";
    qmSettleWindows();
    auto* navigator = wxDynamicCast(sheet->GetNavigatorWindow(), qmPlotweaveNavigatorWindow);
    ASSERT_TRUE(navigator && navigator->IsShownOnScreen());
    navigator->UpdateLayout();
    qmSettleWindows();

    const wxRect rect = navigator->GetGeometry().CardRect(cards[1]->GetColumn(), cards[1]->GetRow());
    qmClickWindow(navigator, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    qmSettleWindows();
    ASSERT_EQ(cards[1], view->GetEditedCard()) << "the click opened no card";
    qmPressKey(WXK_END, wxMOD_CONTROL);
    qmTypeText(wxT(" At night."));
    // The keys go to the pane last chosen in the card editor: the summary or the content.
    const auto holds = [](qmPlotweaveCard* card) {
        return card->GetSummary().Find(wxT("At night.")) != wxNOT_FOUND ||
               card->GetContent().Find(wxT("At night.")) != wxNOT_FOUND;
    };
    view->CommitCardEdits(false);
    EXPECT_TRUE(qmProgramSettleUntil([&] {
        view->CommitCardEdits(false);
        return holds(cards[1]);
    })) << "the typing after the click went nowhere: " << cards[1]->GetSummary();
    EXPECT_FALSE(holds(cards[0]));
    if (!wasShown)
        EXPECT_TRUE(qmProgramCommand(qmID_PLOTWEAVE_NAVIGATOR));
}
