// Every view of the outline shows what the cards hold after a command, its undo and its redo: the outline
// tree's labels follow Replace All back and forth as the canvas does, a duplicated sheet's tree lists
// its cards, and through Undo and Redo of a column move the canvas stays on the writer's level and the
// tree keeps its items in the order a rebuild gives (a chapter's own card before its scenes). Each step
// goes through the running program's menus, dialogs, keys and drags. The navigator strip follows columns
// inserted and undone at once.
#include "inprocess/programsession.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/sheetcommands.h"
#include "outline/cards/navigator.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
const int kOutlineViewsReplace = 4801;

qmPlotweaveTreeViewWindow* OutlineViewsTree(qmPlotweaveDocument* document)
{
    auto* view = document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    return windows ? windows->GetOutlineTree() : nullptr;
}

// The tree item of each card ends with the card's summary (after the level's "Scene 2: " label), and a
// card without an item in the tree fails.
void OutlineViewsExpectTreeShowsCards(qmPlotweaveTreeViewWindow* tree, const std::vector<qmPlotweaveCard*>& cards)
{
    for (qmPlotweaveCard* card : cards)
    {
        SCOPED_TRACE(card->GetSummary());
        ASSERT_NE(0, card->GetTreeItem()) << "the card has no item in the outline tree";
        const wxString label = tree->GetItemText(qmTreeItemFromLong(card->GetTreeItem()));
        EXPECT_TRUE(label.EndsWith(card->GetSummary())) << "the tree shows \"" << label << "\"";
    }
}

size_t OutlineViewsCountCardItems(qmPlotweaveTreeViewWindow* tree, const wxTreeItemId& parent)
{
    size_t count = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
    {
        auto* data = static_cast<qmPlotweaveTreeData*>(tree->GetItemData(item));
        count += (data && data->GetCard() ? 1 : 0) + OutlineViewsCountCardItems(tree, item);
    }
    return count;
}

// The tree's items in order, each as its depth, level and card or column: what a rebuild of the tree would
// list, in the order it would list it, when the tree follows the outline.
std::vector<std::string> OutlineViewsTreeShape(qmPlotweaveTreeViewWindow* tree, const wxTreeItemId& parent, int depth = 0)
{
    std::vector<std::string> shape;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
    {
        auto* data = static_cast<qmPlotweaveTreeData*>(tree->GetItemData(item));
        std::string entry = std::to_string(depth) + " level " + std::to_string(data ? data->GetLevel() : -9);
        if (data && data->GetCard())
            entry += " card " + std::to_string(data->GetCard()->GetId());
        else if (data)
            entry += " column " + std::to_string(data->GetColumn());
        shape.push_back(entry);
        const std::vector<std::string> below = OutlineViewsTreeShape(tree, item, depth + 1);
        shape.insert(shape.end(), below.begin(), below.end());
    }
    return shape;
}

// The middle of the card as the canvas shows it, in the canvas's client coordinates.
wxPoint OutlineViewsCardPoint(qmPlotweaveEditorWindow* canvas, qmPlotweaveDocument* document,
                              qmPlotweaveLevel* level, qmPlotweaveCard* card)
{
    const wxRect rect = card->GetRect(document, level, false);
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2) - canvas->GetViewStartInPixels();
}
} // namespace

TEST_F(WriterFirstHour, TheOutlineTreeFollowsReplaceAllThroughUndoAndRedo)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_TRUE(level);
    qmProgramNewCards(3);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(level);
    ASSERT_EQ(3u, cards.size());
    const wxString typed[] = {wxT("The ferry leaves Vard\u00f8 at dawn"), wxT("Rain over Vard\u00f8 harbour"),
                              wxT("A letter posted in Vard\u00f8")};
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i]->SetSummary(typed[i]);
    document->GetViewLink()->RebuildOutlineTree();
    level->SetFocusCard(cards[1]);
    qmPlotweaveTreeViewWindow* tree = OutlineViewsTree(document);
    ASSERT_TRUE(tree);
    OutlineViewsExpectTreeShowsCards(tree, cards);

    qmProgramCommand(kOutlineViewsReplace);
    qmFindReplaceDialog* dialog = qmProgramMainFrame().m_findReplaceDialog;
    ASSERT_TRUE(dialog);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        wxFindDialogEvent replaceAll(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
        replaceAll.SetEventObject(dialog);
        replaceAll.SetFindString(wxT("Vard\u00f8"));
        replaceAll.SetReplaceString(wxT("Bergen"));
        replaceAll.SetFlags(wxFR_DOWN);
        dialog->GetEventHandler()->ProcessEvent(replaceAll);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Completed Replace All.\n\n3 replacements in 3 cards.", answers.GetShown()[0].message);
    }
    qmProgramMainFrame().CloseFindReplaceDialog();
    qmSettleWindows();
    EXPECT_EQ(wxT("Rain over Bergen harbour"), cards[1]->GetSummary());
    OutlineViewsExpectTreeShowsCards(tree, cards);

    // Edit > Undo and Edit > Redo, twice over: the tree says what the cards say each time.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "first undo" : "second undo");
        ASSERT_TRUE(qmProgramCommand(wxID_UNDO));
        qmSettleWindows();
        EXPECT_EQ(typed[1], cards[1]->GetSummary());
        OutlineViewsExpectTreeShowsCards(tree, cards);
        ASSERT_TRUE(qmProgramCommand(wxID_REDO));
        qmSettleWindows();
        EXPECT_EQ(wxT("Rain over Bergen harbour"), cards[1]->GetSummary());
        OutlineViewsExpectTreeShowsCards(tree, cards);
    }
}

TEST_F(WriterFirstHour, ADuplicatedSheetListsItsCardsInTheOutlineTree)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmProgramNewCards(3);
    qmPlotweaveSheet* original = document->GetCurrentSheet();
    ASSERT_TRUE(original);
    qmPlotweaveTreeViewWindow* tree = OutlineViewsTree(document);
    ASSERT_TRUE(tree);
    const size_t shown = OutlineViewsCountCardItems(tree, tree->GetRootItem());
    ASSERT_GE(shown, 3u);

    // Plotweave > Duplicate Sheet, named "Second draft".
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* asked) {
            auto* entry = wxDynamicCast(asked, wxTextEntryDialog);
            if (!entry)
                return int(wxID_CANCEL);
            entry->SetValue(wxT("Second draft"));
            return int(wxID_OK);
        });
        qmProgramCommand(qmID_PLOTWEAVE_DUPLICATE_SHEET);
        qmSettleWindows();
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    qmPlotweaveSheet* copy = document->GetCurrentSheet();
    ASSERT_TRUE(copy);
    ASSERT_NE(original, copy);
    EXPECT_EQ(wxT("Second draft"), copy->GetName());
    EXPECT_EQ(shown, OutlineViewsCountCardItems(tree, tree->GetRootItem()));
    OutlineViewsExpectTreeShowsCards(tree, qmProgramLevelCards(copy->GetLastLevel()));
}

TEST_F(WriterFirstHour, TheCanvasStaysOnTheWritersLevelThroughUndoAndRedoOfAColumnMove)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveSheet* sheet = document->GetCurrentSheet();
    qmPlotweaveLevel* scenes = document->GetCurrentLevel();
    ASSERT_TRUE(sheet && scenes);
    ASSERT_NE(sheet->GetFirstLevel(), scenes) << "the new project shows its scenes";
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    // A chapter card heads the scenes' section in the tree.
    view->SetCurrentLevel(sheet->GetFirstLevel(), false, true);
    qmProgramNewCards(1);
    ASSERT_EQ(1u, qmProgramLevelCards(sheet->GetFirstLevel()).size());
    view->SetCurrentLevel(scenes, false, true);
    qmProgramNewCards(3);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(scenes);
    ASSERT_EQ(3u, cards.size());
    ASSERT_EQ(2, cards[2]->GetColumn());
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    qmPlotweaveTreeViewWindow* tree = OutlineViewsTree(document);
    ASSERT_TRUE(canvas && tree);

    // The third scene's column moved to the front with Shift held: dragged onto the first scene on the
    // canvas, and its item dragged onto the first scene's item in the outline tree.
    const struct
    {
        const char* where;
        const char* command;
        std::function<void()> drag;
    } kMoves[] = {
        {"canvas", "Move Columns",
         [&] {
             qmProgramBringToFront(canvas);
             qmSettleWindows();
             qmDragInWindow(canvas, OutlineViewsCardPoint(canvas, document, scenes, cards[2]),
                            OutlineViewsCardPoint(canvas, document, scenes, cards[0]), wxMOD_SHIFT);
         }},
        {"outline tree", "Move Column",
         [&] {
             qmProgramBringToFront(tree);
             qmSettleWindows();
             wxRect from;
             wxRect to;
             ASSERT_TRUE(tree->GetBoundingRect(qmTreeItemFromLong(cards[2]->GetTreeItem()), from, true));
             ASSERT_TRUE(tree->GetBoundingRect(qmTreeItemFromLong(cards[0]->GetTreeItem()), to, true));
             qmDragInWindow(tree, from.GetPosition() + wxPoint(4, from.height / 2),
                            to.GetPosition() + wxPoint(4, to.height / 2), wxMOD_SHIFT);
         }},
    };
    for (const auto& move : kMoves)
    {
        SCOPED_TRACE(move.where);
        cards = qmProgramLevelCards(scenes);
        std::sort(cards.begin(), cards.end(),
                  [](qmPlotweaveCard* a, qmPlotweaveCard* b) { return a->GetColumn() < b->GetColumn(); });
        qmPlotweaveCard* moved = cards[2];
        // As just saved or opened: the move is a change to keep, and the project says so.
        document->Modify(false);
        move.drag();
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        ASSERT_TRUE(command);
        EXPECT_EQ(move.command, command->GetName());
        EXPECT_TRUE(document->IsModified()) << "the move left the project marked unchanged";
        ASSERT_EQ(0, moved->GetColumn());
        ASSERT_EQ(scenes, view->GetCurrentLevel());

        // Ctrl+Z and Ctrl+Y where the drag left the keys, twice over; what the outline tree does after each
        // (at idle time included) leaves the canvas on the scenes.
        const struct
        {
            const char* step;
            int key;
            int column;
        } kSteps[] = {{"undo", 'Z', 2}, {"redo", 'Y', 0}, {"undo again", 'Z', 2}};
        for (const auto& step : kSteps)
        {
            SCOPED_TRACE(step.step);
            qmPressKey(step.key, wxMOD_CONTROL);
            qmSettleWindows(40);
            EXPECT_EQ(step.column, moved->GetColumn());
            EXPECT_EQ(scenes, view->GetCurrentLevel());
            EXPECT_EQ(scenes, view->GetCurrentEditorWindow()->GetLevel());
            const std::vector<std::string> shown = OutlineViewsTreeShape(tree, tree->GetRootItem());
            view->RebuildOutlineTree();
            EXPECT_EQ(OutlineViewsTreeShape(tree, tree->GetRootItem()), shown) << "the tree lists its items out of order";
        }
    }
}

// Ctrl+Alt+M turns the master plotweave on and off. A column holding cards on two tracks then takes one
// subcolumn per card, and the columns after it move right at once: no card is drawn over another column's
// cards, with the master plotweave on and after it is turned off again.
TEST_F(WriterFirstHour, TheMasterPlotweaveKeyPlacesTheColumnsAgainAtOnce)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_TRUE(level);
    qmProgramNewCards(4);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(level);
    ASSERT_EQ(4u, cards.size());
    std::sort(cards.begin(), cards.end(),
              [](qmPlotweaveCard* a, qmPlotweaveCard* b) { return a->GetColumn() < b->GetColumn(); });

    // A second track, and the last card moved onto it in the second card's column, which the third card's
    // column follows.
    auto* second = new qmPlotweaveTrack;
    second->SetName(wxT("Second"));
    level->AddTrack(second);
    level->RenumberTracks();
    document->RecalcLevel(level);
    qmPlotweaveCardList moved;
    moved.Append(cards[3]);
    ASSERT_TRUE(document->MoveCards(level, cards[3], moved, second->GetRow(), cards[1]->GetColumn(), 0, false, 0));
    qmSettleWindows();
    ASSERT_EQ(cards[1]->GetColumn(), cards[3]->GetColumn());
    ASSERT_EQ(cards[1]->GetColumn() + 1, cards[2]->GetColumn());

    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    qmPlotweaveEditorWindow* canvas = view ? view->GetCurrentEditorWindow() : nullptr;
    ASSERT_TRUE(canvas);
    qmProgramBringToFront(canvas);
    const wxPoint empty = qmProgramEmptyCell(canvas, document, level);
    ASSERT_NE(wxDefaultPosition, empty);
    qmClickWindow(canvas, empty);

    // Every card, in its track's row and in the master row when that is shown, lies wholly left of every
    // card of a later column.
    const auto expectColumnsApart = [&](const char* when) {
        SCOPED_TRACE(when);
        const bool master = qmPlotweaveDocument::ShowMasterTrack();
        const auto cardSpan = [&](qmPlotweaveCard* card) {
            wxRect span = card->GetRect(document, level, false);
            if (master)
                span.Union(card->GetRect(document, level, true));
            return span;
        };
        for (qmPlotweaveCard* left : cards)
            for (qmPlotweaveCard* right : cards)
                if (left->GetColumn() < right->GetColumn())
                    EXPECT_LT(cardSpan(left).GetRight(), cardSpan(right).GetLeft())
                        << "a card of column " << left->GetColumn() << " reaches into column " << right->GetColumn();
    };
    const bool masterBefore = qmPlotweaveDocument::ShowMasterTrack();
    const wxRect nextBefore = cards[2]->GetRect(document, level, false);
    qmPressKey('M', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_NE(masterBefore, qmPlotweaveDocument::ShowMasterTrack()) << "Ctrl+Alt+M did not toggle the master plotweave";
    expectColumnsApart(masterBefore ? "master plotweave turned off" : "master plotweave turned on");
    if (!masterBefore)
        EXPECT_GT(cards[2]->GetRect(document, level, false).x, nextBefore.x) << "the next column did not move right";
    qmPressKey('M', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_EQ(masterBefore, qmPlotweaveDocument::ShowMasterTrack());
    expectColumnsApart(masterBefore ? "master plotweave turned on again" : "master plotweave turned off again");
    EXPECT_EQ(nextBefore, cards[2]->GetRect(document, level, false));
}

// The navigator strip shown under the canvas follows the columns inserted with Alt+Insert and taken away
// again with Ctrl+Z at once, without being hidden and shown again.
TEST_F(WriterFirstHour, TheNavigatorStripFollowsColumnsInsertedAndUndone)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmProgramNewCards(2);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    qmPlotweaveEditorWindow* canvas = view ? view->GetCurrentEditorWindow() : nullptr;
    qmPlotweaveContainerWindow* page = canvas ? canvas->GetContainerWindow() : nullptr;
    ASSERT_TRUE(page);
    const bool wasShown = page->GetNavigatorWindow() && page->GetNavigatorWindow()->IsShown();
    if (!wasShown)
        qmProgramCommand(qmID_PLOTWEAVE_NAVIGATOR);
    auto* navigator = dynamic_cast<qmPlotweaveNavigatorWindow*>(page->GetNavigatorWindow());
    ASSERT_TRUE(navigator && navigator->IsShown());
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_TRUE(level);
    // What the strip draws is laid out for the columns it saw at its last paint.
    const auto drawsAllColumns = [&] {
        qmNavigatorGeometry expected;
        expected.Update(level->GetTrackCount(), level->GetColumns().GetCount(), navigator->GetClientSize().x);
        return expected.columnWidth == navigator->GetGeometry().columnWidth;
    };
    ASSERT_TRUE(qmProgramSettleUntil(drawsAllColumns));

    qmPlotweaveCard* card = qmProgramLevelCards(level).front();
    const wxRect rect = card->GetRect(document, level, false);
    qmClickWindow(canvas, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2) - canvas->GetViewStartInPixels());
    ASSERT_EQ(card, level->GetFocusCard());
    const int columns = level->GetColumns().GetCount();
    for (int i = 0; i < 14; ++i)
        qmPressKey(WXK_INSERT, wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return level->GetColumns().GetCount() == columns + 14; }))
        << "Alt+Insert made " << level->GetColumns().GetCount() - columns << " columns";
    EXPECT_TRUE(qmProgramSettleUntil(drawsAllColumns)) << "the strip still draws the columns from before the insert";
    qmPressKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return level->GetColumns().GetCount() == columns + 13; }));
    EXPECT_TRUE(qmProgramSettleUntil(drawsAllColumns)) << "the strip still draws the column taken away";

    if (!wasShown)
        qmProgramCommand(qmID_PLOTWEAVE_NAVIGATOR);
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
