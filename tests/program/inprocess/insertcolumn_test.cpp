// Plotweave > Insert Column (Alt+Insert) is always offered, so it must always answer: a column before the
// current card; on a level without cards, a column at its start; on a level whose cards none is current,
// a word on what to do instead of nothing.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>

namespace
{
// Alt+Insert pressed with the keys on the canvas of the current level; the message boxes it showed.
std::vector<qmDialogAnswerer::Shown> InsertColumnPress(qmPlotweaveView* view)
{
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    EXPECT_TRUE(canvas);
    if (canvas)
    {
        qmProgramBringToFront(canvas);
        canvas->SetFocus();
    }
    qmSettleWindows();
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    qmPressKey(WXK_INSERT, wxMOD_ALT);
    qmSettleWindows();
    return answers.GetShown();
}
} // namespace

TEST_F(WriterFirstHour, InsertColumnAlwaysInsertsOrSaysWhyNot)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmProgramNewCards(1);
    qmPlotweaveLevel* withCards = view->GetCurrentLevel();
    ASSERT_TRUE(withCards && withCards->CountCards() == 1);
    qmPlotweaveCard* card = withCards->GetFocusCard();
    ASSERT_TRUE(card);
    qmPlotweaveLevel* empty = nullptr;
    qmPlotweaveSheet* sheet = withCards->GetSheet();
    for (int i = 0; i < sheet->GetLevelCount() && !empty; ++i)
        if (sheet->GetLevel(i)->CountCards() == 0)
            empty = sheet->GetLevel(i);
    ASSERT_TRUE(empty) << "the new project has no level without cards";

    // A level without cards: a new column at its start, nothing asked.
    const int emptyColumns = empty->GetColumns().GetCount();
    view->SetCurrentLevel(empty, true, true);
    qmSettleWindows();
    std::vector<qmDialogAnswerer::Shown> shown = InsertColumnPress(view);
    EXPECT_TRUE(shown.empty()) << shown[0].message;
    EXPECT_EQ(emptyColumns + 1, empty->GetColumns().GetCount()) << "no column was inserted";

    // A level with cards but none current: the writer is told what to do, and nothing changes.
    const int columns = withCards->GetColumns().GetCount();
    view->SetCurrentLevel(withCards, true, true);
    qmSettleWindows();
    withCards->SetFocusCard(nullptr);
    shown = InsertColumnPress(view);
    ASSERT_EQ(1u, shown.size()) << "the writer was not told why nothing was inserted";
    EXPECT_EQ("Insert Column", shown[0].title);
    EXPECT_NE(wxNOT_FOUND, shown[0].message.Find(wxT("click the card"))) << shown[0].message;
    EXPECT_EQ(columns, withCards->GetColumns().GetCount());

    // With a current card, the column goes before it.
    withCards->SetFocusCard(card);
    const int cardColumn = card->GetColumn();
    shown = InsertColumnPress(view);
    EXPECT_TRUE(shown.empty()) << shown[0].message;
    EXPECT_EQ(columns + 1, withCards->GetColumns().GetCount());
    EXPECT_EQ(cardColumn + 1, card->GetColumn());

    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
