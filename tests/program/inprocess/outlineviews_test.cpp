// Every view of the outline shows what the cards hold after a command, its undo and its redo: the outline
// tree's labels follow Replace All back and forth as the canvas does, and a duplicated sheet's tree lists
// its cards. Each step goes through the running program's menus and dialogs.
#include "inprocess/programsession.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/sheetcommands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/fdrepdlg.h>
#include <wx/textdlg.h>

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
