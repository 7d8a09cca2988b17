// The card canvas keeps its keys after an edit on it has ended: a card's text edited in place or a column's
// label, each started with a real click and ended with a real Escape, leave Return, the arrows and Delete
// acting on the cards, then and after the writer has switched Edit In Place off again. A closed editor stays
// a hidden child of the canvas, and the toolkit marked the canvas unable to take the focus while it had one,
// so every key after the first edit went nowhere until the program was started again.
#include "inprocess/programsession.h"

#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace
{
const int kCanvasKeysSummaryPane = 4803;
const int kCanvasKeysEditInPlace = 4611;

// A new project of four cards on one track, none open in the editors, the first current.
struct CanvasKeysProject
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveEditorWindow* canvas = nullptr;
    qmPlotweaveLevel* level = nullptr;
    std::vector<qmPlotweaveCard*> cards;
};

void CanvasKeysMakeProject(CanvasKeysProject& made)
{
    made.document = qmProgramShowOutline();
    ASSERT_TRUE(made.document);
    made.view = wxDynamicCast(made.document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(made.view);
    qmProgramNewCards(4);
    made.level = made.document->GetCurrentLevel();
    made.canvas = made.view->GetCurrentEditorWindow();
    ASSERT_TRUE(made.level && made.canvas);
    made.cards = qmProgramLevelCards(made.level);
    ASSERT_EQ(4u, made.cards.size());
    const wchar_t* const summaries[] = {L"The quay", L"The lamps", L"The stranger", L"The crossing"};
    for (size_t i = 0; i < made.cards.size(); ++i)
        made.cards[i]->SetSummary(summaries[i]);
    made.canvas->CloseCardEditors();
    made.canvas->SetCurrentCard(made.cards[0], false, true, true);
    made.canvas->Refresh();
    qmSettleWindows();
}

void CanvasKeysClickCard(const CanvasKeysProject& made, qmPlotweaveCard* card)
{
    const wxRect rect = card->GetRect(made.document, made.level, false);
    qmClickWindow(made.canvas,
                  wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2) - made.canvas->GetViewStartInPixels());
}

// The label box of the card's column, right of its number box.
void CanvasKeysClickColumnLabel(const CanvasKeysProject& made, qmPlotweaveCard* card)
{
    const qmPlotweaveColumn* column = made.level->GetColumns().GetColumn(card->GetColumn());
    ASSERT_TRUE(column);
    const bool wrap = (made.document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP) != 0;
    const int top = wrap ? column->GetYOffset() : 0;
    const int width = made.document->GetVisualProperties().GetCardWidth();
    qmClickWindow(made.canvas,
                  wxPoint(column->GetX() + 40 + (width - 40) / 2, top + 40) - made.canvas->GetViewStartInPixels());
}

bool CanvasKeysHolds(const CanvasKeysProject& made, qmPlotweaveCard* card)
{
    const std::vector<qmPlotweaveCard*> now = qmProgramLevelCards(made.level);
    return std::find(now.begin(), now.end(), card) != now.end();
}

// Return opens the current card, Right makes the next card current, Delete removes a selected card: each
// checked on what the canvas did, not on where the toolkit says the focus is.
void CanvasKeysExpectTheCanvasActs(const CanvasKeysProject& made)
{
    qmPlotweaveCard* current = made.level->GetFocusCard();
    ASSERT_TRUE(current);
    if (!made.view->GetEditedCard())
    {
        qmPressKey(WXK_RETURN);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return made.view->GetEditedCard() == current; }))
            << "Return opened no card";
        // The card opened in place, or in the Summary pane, takes the keys; Escape there closes it and gives
        // them back to the canvas.
        qmPressKey(WXK_ESCAPE);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return !made.view->GetEditedCard() && !made.canvas->HasInPlaceEditor(); }))
            << "Escape closed no card";
    }

    qmPlotweaveCard* right = made.document->FindAdjacentCard(made.level, current, 3, true);
    ASSERT_TRUE(right && right != current);
    qmPressKey(WXK_RIGHT);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return made.level->GetFocusCard() == right; }))
        << "Right did not move the current card";

    qmPlotweaveCard* doomed = made.cards.back();
    ASSERT_TRUE(CanvasKeysHolds(made, doomed));
    made.document->SetCardSelected(made.level, doomed, true);
    qmPressKey(WXK_DELETE);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return !CanvasKeysHolds(made, doomed); }))
        << "Delete did not remove the selected card";
}

void CanvasKeysCloseProject()
{
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

// Plotweave > Edit In Place, as the menu sends it.
void CanvasKeysToggleEditInPlace()
{
    qmProgramCommand(kCanvasKeysEditInPlace);
    qmSettleWindows();
}

// The setting outlives a scenario: whatever fails, the next scenario finds editing in the panes.
struct CanvasKeysEditInPlaceOff
{
    ~CanvasKeysEditInPlaceOff()
    {
        if (qmSettings* settings = qmGetSettingsHost().GetSettings())
            settings->m_editInPlace = false;
    }
};
} // namespace

TEST_F(WriterFirstHour, TheCanvasKeepsItsKeysAfterACardEditedInPlaceEndsWithEscape)
{
    CanvasKeysProject made;
    ASSERT_NO_FATAL_FAILURE(CanvasKeysMakeProject(made));
    CanvasKeysEditInPlaceOff restore;
    ASSERT_FALSE(qmGetSettingsHost().GetSettings()->m_editInPlace);
    CanvasKeysToggleEditInPlace();
    ASSERT_TRUE(qmGetSettingsHost().GetSettings()->m_editInPlace);

    // A click on the second card opens its text on the canvas; the writer types, then presses Escape.
    CanvasKeysClickCard(made, made.cards[1]);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return made.canvas->HasInPlaceEditor(); })) << "the click edited nothing";
    qmTypeText(wxT(" at night"));
    EXPECT_EQ(wxT("The lamps at night"), made.cards[1]->GetSummary());
    qmPressKey(WXK_ESCAPE);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return !made.canvas->HasInPlaceEditor(); })) << "Escape ended no edit";
    EXPECT_EQ(nullptr, made.view->GetEditedCard());
    {
        SCOPED_TRACE("keys straight after Escape");
        CanvasKeysExpectTheCanvasActs(made);
    }

    // Edit In Place switched off: a click opens a card in the panes and leaves the keys on the canvas.
    CanvasKeysToggleEditInPlace();
    ASSERT_FALSE(qmGetSettingsHost().GetSettings()->m_editInPlace);
    CanvasKeysClickCard(made, made.cards[0]);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return made.level->GetFocusCard() == made.cards[0]; }));
    qmPlotweaveCard* right = made.document->FindAdjacentCard(made.level, made.cards[0], 3, true);
    ASSERT_TRUE(right && right != made.cards[0]);
    qmPressKey(WXK_RIGHT);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return made.level->GetFocusCard() == right; }))
        << "with Edit In Place off, Right after a click did not move the current card";
    CanvasKeysCloseProject();
}

TEST_F(WriterFirstHour, TheCanvasKeepsItsKeysAfterAColumnLabelEditEndsWithEscapeOrReturn)
{
    CanvasKeysProject made;
    ASSERT_NO_FATAL_FAILURE(CanvasKeysMakeProject(made));
    // Return opens the card in the Summary pane.
    qmProgramCommand(kCanvasKeysSummaryPane);
    const struct
    {
        int key;
        const char* name;
        const wchar_t* label;
    } endings[] = {{WXK_ESCAPE, "Escape", L"Arrival"}, {WXK_RETURN, "Return", L"Departure"}};
    for (const auto& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        made.canvas->CloseCardEditors();
        made.canvas->SetCurrentCard(made.cards[0], false, true, true);
        made.cards = qmProgramLevelCards(made.level);
        ASSERT_GE(made.cards.size(), 3u);
        CanvasKeysClickColumnLabel(made, made.cards[0]);
        wxTextCtrl* editor = made.canvas->GetColumnLabelEditor();
        ASSERT_TRUE(editor && editor->IsShown()) << "the click opened no label editor";
        qmTypeText(ending.label);
        qmPressKey(ending.key);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return !made.canvas->GetColumnLabelEditor(); }))
            << "the key did not end the label edit";
        EXPECT_TRUE(made.level->GetColumns().GetColumnLabel(made.cards[0]->GetColumn()).EndsWith(ending.label));
        CanvasKeysExpectTheCanvasActs(made);
    }
    CanvasKeysCloseProject();
}
