/*
 * Tests the outline tree on a real document opened in the test main window: card pictures,
 * selection, right clicks, layout after a rebuild, and dragging cards and columns. Tests that need
 * a project build a TreeFixture, find an item through the handle stored in its card or column, and
 * drive the tree by events or direct calls. They then read the document, the view or the undo
 * history. A rebuild creates new items, so a handle is fetched again after each
 * RebuildOutlineTree. The last test works on the column segments alone, without a window.
 */
#include "editorfixtures.h"
#include "support/tempdir.h"

#include "foundation/text/appresources.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/columnsegment.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/commands.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cshelp.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>

#include <functional>
#include <vector>
#include <memory>

// Reaches the tree's drop step with a chosen Shift state.
class qmPlotweaveTreeViewTestAccess
{
public:
    static void Drop(qmPlotweaveTreeViewWindow* tree, qmPlotweaveTreeData* source, qmPlotweaveTreeData* target,
                     bool shift)
    {
        tree->DropItem(source, target, shift);
    }
};

namespace
{
// An opened project whose sheet "Plot" has acts over scenes (act columns given, scene columns given) with
// two tracks and one card per column on track 0 ("<level>.<column>").
class TreeFixture
{
public:
    // The sheet is filled and its levels recalculated before the document is opened, and the tree
    // can be fetched only after that. Level 0 holds the acts and level 1 the scenes. Tracks above
    // 0 start empty, which leaves room for the cards that tests add.
    TreeFixture(int actColumns, int sceneColumns, int tracks = 2)
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        plot = document->GetSheets().GetSheet(0);
        plot->SetName("Plot");
        BuildEditorTestSheet(plot, {actColumns, sceneColumns}, tracks);
        document->RecalcAllLevels();
        view = main.Open(document);
        tree = main.Windows().GetOutlineTree();
        acts = plot->GetFirstLevel();
        scenes = plot->GetLastLevel();
    }

    qmPlotweaveCard* Card(qmPlotweaveLevel* level, int track, int column)
    {
        return document->GetCardAt(level, track, column, false);
    }
    qmPlotweaveCard* AddCard(qmPlotweaveLevel* level, int track, int column, const wxString& summary)
    {
        // A card added to the model has no tree item yet; the rebuild gives it one.
        qmPlotweaveCard* card = AddEditorTestCard(document, level, track, column, summary);
        view->RebuildOutlineTree();
        return card;
    }
    wxCommandProcessor& Commands() { return *document->GetCommandProcessor(); }
    wxString LastName()
    {
        wxCommand* command = Commands().GetCurrentCommand();
        return command ? command->GetName() : wxString("<none>");
    }
    // Scene summaries column by column, "|" between columns, subcolumn order inside.
    wxString SceneColumns()
    {
        // A column with two cards reads "1.3,x". An empty column leaves nothing between its bars,
        // so "|1.1|1.0" begins with an empty first column.
        wxString text;
        for (int c = 0; c < scenes->GetColumns().GetCount(); c++)
        {
            qmPlotweaveCardList cards;
            document->GetReadingOrderCards(scenes, c, cards);
            if (c)
                text += "|";
            wxString column;
            for (qmPlotweaveCard* card : cards)
                column += (column.empty() ? "" : ",") + card->GetSummary();
            text += column;
        }
        return text;
    }
    wxString ActRanges()
    {
        // Lists the scene columns under each act, both ends included: two acts over four scenes
        // give "(0,1) (2,3)".
        wxString text;
        for (int i = 0; i < acts->GetColumns().GetCount(); i++)
        {
            const qmColumnRange range = acts->GetColumns().GetColumnRange(i);
            text += wxString::Format("%s(%d,%d)", text.empty() ? "" : " ", range.GetLow(), range.GetHigh());
        }
        return text;
    }
    bool Whole()
    {
        // Reports a broken sheet itself, with the messages the sheet supplies, so callers may
        // ignore the result.
        wxString messages;
        const bool whole = plot->CheckIntegrity(messages);
        EXPECT_TRUE(whole) << messages;
        return whole;
    }
    wxPoint ItemCentre(const wxTreeItemId& item)
    {
        // The pane is small: the item is scrolled into sight first.
        tree->EnsureVisible(item);
        // Idle time is when a rebuilt tree places its items, so the rectangle is asked for only
        // afterwards. It covers the label alone and is relative to the window, so its centre can
        // be used as a click position.
        wxTheApp->ProcessIdle();
        tree->Update();
        wxRect rect;
        EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }

    // The settings come before the main window, so they are there when it opens the document and
    // are destroyed after it.
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveTreeViewWindow* tree = nullptr;
    qmPlotweaveSheet* plot = nullptr;
    qmPlotweaveLevel* acts = nullptr;
    qmPlotweaveLevel* scenes = nullptr;
};

std::string CardTemplatePng()
{
    // A white frame two pixels wide around a red square: the two colours that the tinting treats
    // specially.
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 255, 255, 255);
    image.SetRGB(wxRect(2, 2, 12, 12), 255, 0, 0);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    // The string gets its full length first, because CopyTo writes into memory that must already
    // be there.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}
} // namespace

TEST(OutlineTree, TintingTurnsPureRedIntoTheColourAndMasksWhite)
{
    // One pixel for each case: pure red is replaced by the colour, white stays and becomes the
    // mask colour, and black stays. Red 254 is one short of pure red and must stay too, so the
    // match is exact and not a tolerance.
    wxImage source(4, 1);
    source.SetRGB(0, 0, 255, 0, 0);
    source.SetRGB(1, 0, 255, 255, 255);
    source.SetRGB(2, 0, 254, 0, 0);
    source.SetRGB(3, 0, 0, 0, 0);
    wxImage result;
    qmPlotweaveTreeViewWindow::TintCardTemplate(source, result, wxColour(10, 20, 30));
    ASSERT_TRUE(result.IsOk());
    EXPECT_EQ(wxColour(result.GetRed(0, 0), result.GetGreen(0, 0), result.GetBlue(0, 0)), wxColour(10, 20, 30));
    EXPECT_EQ(wxColour(result.GetRed(1, 0), result.GetGreen(1, 0), result.GetBlue(1, 0)), *wxWHITE);
    EXPECT_EQ(result.GetRed(2, 0), 254);
    EXPECT_EQ(result.GetRed(3, 0), 0);
    ASSERT_TRUE(result.HasMask());
    EXPECT_EQ(result.GetMaskRed(), 255);
    EXPECT_EQ(result.GetMaskGreen(), 255);
    EXPECT_EQ(result.GetMaskBlue(), 255);
    // The template itself is left as it was.
    EXPECT_EQ(source.GetRed(0, 0), 255);
    EXPECT_FALSE(source.HasMask());
}

TEST(OutlineTree, OneCardPicturePerTrackWhenTheTemplateLoads)
{
    qmTempDir folder;
    folder.Write("Resources/card_template.png", CardTemplatePng());
    wxAppResources resources;
    // No file called missing.bin is written, so the template has to come from the folder.
    resources.Init(folder.Path(), "missing.bin");
    // The global pointer now refers to a local object. The previous one is kept and put back at
    // the end, before that object goes.
    wxAppResources* previous = wxAppResources::Set(&resources);
    {
        TreeFixture f(1, 2, 3);
        ASSERT_NE(f.view, nullptr);
        f.tree->BuildImageList();
        EXPECT_TRUE(f.tree->HasCardPictures());
        // Three pictures are there in any case, and the three tracks add one each, which makes 6.
        // The card pictures follow the fixed ones: track 1 has index 3 + 1 = 4, and a card on
        // track 0 has index 3.
        EXPECT_EQ(f.tree->GetImageList()->GetImageCount(), 6);
        EXPECT_EQ(f.tree->GetCardImageIndex(1), 4);
        EXPECT_EQ(f.tree->GetItemImage(qmTreeItemFromLong(f.Card(f.scenes, 0, 1)->GetTreeItem())), 3);

        // Without resources the template cannot be loaded. The list shrinks to the three fixed
        // pictures, and a card on track 1 falls back to picture 1.
        wxAppResources::Set(nullptr);
        f.tree->BuildImageList();
        EXPECT_FALSE(f.tree->HasCardPictures());
        EXPECT_EQ(f.tree->GetImageList()->GetImageCount(), 3);
        EXPECT_EQ(f.tree->GetCardImageIndex(1), 1);
    }
    wxAppResources::Set(previous);
}

TEST(OutlineTree, SelectingAnItemShowsItsLevelAndOnlyAShownCard)
{
    TreeFixture f(2, 4);
    ASSERT_NE(f.view, nullptr);
    ASSERT_EQ(f.view->GetCurrentLevel(), f.scenes);

    // A card of the acts: its level becomes current, the card current and open.
    qmPlotweaveCard* act = f.Card(f.acts, 0, 1);
    // Selecting from code sends the same selection event as a click, so the tree's own handler is
    // what changes the level and opens the card.
    f.tree->SelectItem(qmTreeItemFromLong(act->GetTreeItem()));
    EXPECT_EQ(f.view->GetCurrentLevel(), f.acts);
    EXPECT_EQ(f.acts->GetFocusCard(), act);
    EXPECT_EQ(f.view->GetEditedCard(), act);

    // A scene card filtered out: only the level changes.
    qmPlotweaveCard* hidden = f.Card(f.scenes, 0, 2);
    f.document->SetTagSearchMode(qmTAG_SEARCH_TEXT);
    f.document->SetTagSearchOptions(qmCARD_TEXT_SUMMARY);
    f.document->SetTagSearchText("1.1");
    // The filter takes effect with the recalculation. Only summaries containing "1.1" match, so
    // the scene card "1.2" in column 2 is hidden, which the assertion confirms before the tree is
    // used.
    f.document->RecalcAllLevels();
    ASSERT_FALSE(hidden->IsShown(f.scenes));
    f.tree->SelectItem(qmTreeItemFromLong(hidden->GetTreeItem()));
    // The acts were current until now, so the change to the scenes shows that the selection was
    // handled although the card was not opened.
    EXPECT_EQ(f.view->GetCurrentLevel(), f.scenes);
    EXPECT_NE(f.scenes->GetFocusCard(), hidden);
    EXPECT_NE(f.view->GetEditedCard(), hidden);

    // With its handling switched off the tree only selects.
    f.tree->SetEventsEnabled(false);
    // Handled as usual, this would make the acts current again, as it did at the start of the
    // test.
    f.tree->SelectItem(qmTreeItemFromLong(act->GetTreeItem()));
    EXPECT_EQ(f.view->GetCurrentLevel(), f.scenes);
    f.tree->SetEventsEnabled(true);
}

namespace
{
// The canvas's context menus the tree popped up.
std::vector<wxMenu*> g_treeTestPopups;
bool TreeTestRecordPopup(wxWindow* WXUNUSED(window), wxMenu* menu, const wxPoint& WXUNUSED(position))
{
    // The menus are only counted and compared by address, never opened or changed.
    g_treeTestPopups.push_back(menu);
    return true;
}

// Records the canvas's context menus instead of showing them, for the lifetime of the object.
struct TreeTestPopupScope
{
    TreeTestPopupScope()
    {
        // The list is global and may hold menus from an earlier test, so it is emptied before
        // recording starts.
        g_treeTestPopups.clear();
        previous = qmSetCardCanvasMenuPopup(TreeTestRecordPopup);
    }
    // Puts back the function that was set before. Tests declare this object ahead of the fixture,
    // so recording lasts until the fixture's windows are gone.
    ~TreeTestPopupScope() { qmSetCardCanvasMenuPopup(previous); }
    qmCardCanvasMenuPopup previous;
};

// Gives the tree only a position, so the tree has to find the item there by itself, as with a real
// click. The event is handled before this returns, and the context can be read straight away.
void TreeTestRightClick(qmPlotweaveTreeViewWindow* tree, const wxPoint& point)
{
    wxMouseEvent event(wxEVT_RIGHT_DOWN);
    event.SetPosition(point);
    event.m_x = point.x;
    event.m_y = point.y;
    event.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST(OutlineTree, RightClickSetsTheContextForCardsAndColumnsButNotTheRoot)
{
    TreeTestPopupScope popups;
    TreeFixture f(2, 4);
    ASSERT_NE(f.view, nullptr);
    // The test needs items for the scene columns as well as for the cards, so flattening is
    // switched off. The tree built by the fixture already exists, hence the rebuild.
    f.settings.bools["Misc/OutlineFlattenScenes"] = false;
    f.view->RebuildOutlineTree();
    f.tree->ExpandAll();
    f.main.frame->SendSizeEvent();
    wxTheApp->ProcessIdle();
    f.plot->SetSelectedTrack(1);
    auto rightClick = [&](const wxTreeItemId& item) { TreeTestRightClick(f.tree, f.ItemCentre(item)); };

    // Cleared to values that no item gives, so a click that sets nothing can be told from one that
    // does.
    f.document->SetContextCard(nullptr);
    f.document->SetContextColumn(-1);
    f.document->SetContextLevel(-1);
    rightClick(f.tree->GetRootItem());
    // The root is still selected by the click; only the context stays untouched.
    EXPECT_EQ(f.tree->GetSelection(), f.tree->GetRootItem());
    EXPECT_EQ(f.document->GetContextColumn(), -1);

    qmPlotweaveCard* card = f.Card(f.scenes, 0, 3);
    rightClick(qmTreeItemFromLong(card->GetTreeItem()));
    EXPECT_EQ(f.document->GetContextCard(), card);
    // The card was taken from column 3 of the scenes, and the scenes are level 1.
    EXPECT_EQ(f.document->GetContextColumn(), 3);
    EXPECT_EQ(f.document->GetContextLevel(), 1);

    rightClick(qmTreeItemFromLong(f.scenes->GetColumns().GetColumn(2)->GetTreeItem()));
    // The card from the click before must be cleared, or a command for the column would still find
    // it.
    EXPECT_EQ(f.document->GetContextCard(), nullptr);
    EXPECT_EQ(f.document->GetContextColumn(), 2);
    // The card and the column got the canvas's own menu; the root none.
    qmPlotweaveEditorWindow* canvas = f.view->GetCurrentEditorWindow();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(g_treeTestPopups.size(), 2u);
    EXPECT_EQ(g_treeTestPopups[0], canvas->GetContextMenu());
    EXPECT_EQ(g_treeTestPopups[1], canvas->GetContextMenu());
}

TEST(OutlineTree, ARebuildIsLaidOutAtIdleTimeOrBeforeTheNextClick)
{
    TreeTestPopupScope popups;
    TreeFixture f(2, 6);
    f.settings.bools["Misc/OutlineFlattenScenes"] = false;
    f.view->RebuildOutlineTree();
    f.tree->ExpandAll();
    f.main.frame->SendSizeEvent();
    wxTheApp->ProcessIdle();
    qmPlotweaveCard* card = f.Card(f.scenes, 0, 1);
    // Measured while the tree is fully laid out. The outline itself does not change, so the card
    // has to be at this point again after each rebuild.
    const wxPoint point = f.ItemCentre(qmTreeItemFromLong(card->GetTreeItem()));

    // New items, not yet placed: a right click at once still reaches the card shown there.
    f.view->RebuildOutlineTree();
    // ItemCentre is not used here, because it would run the idle processing that the click has to
    // do without. The context card is cleared first, so the result can only come from this click.
    f.document->SetContextCard(nullptr);
    TreeTestRightClick(f.tree, point);
    EXPECT_EQ(card, f.document->GetContextCard());

    // Idle time lays the items out as the thaw used to.
    f.view->RebuildOutlineTree();
    wxTheApp->ProcessIdle();
    wxRect before;
    wxRect after;
    // Asks the tree directly, right after idle time. A label with a width, and the next scene's
    // label below it, show that the rows were really placed and not left on top of each other.
    ASSERT_TRUE(f.tree->GetBoundingRect(qmTreeItemFromLong(f.Card(f.scenes, 0, 1)->GetTreeItem()), before, true));
    ASSERT_TRUE(f.tree->GetBoundingRect(qmTreeItemFromLong(f.Card(f.scenes, 0, 2)->GetTreeItem()), after, true));
    EXPECT_GT(before.width, 0);
    EXPECT_GT(after.y, before.y);
    EXPECT_EQ(point, f.ItemCentre(qmTreeItemFromLong(card->GetTreeItem())));
}

TEST(OutlineTree, ALongOutlineGetsItsLabelsRowByRowAsTheyComeIntoSight)
{
    TreeTestPopupScope popups;
    // One act over 300 scenes, far more rows than the small pane can show at once.
    TreeFixture f(1, 300);
    f.main.frame->SendSizeEvent();
    f.view->RebuildOutlineTree();
    std::vector<qmPlotweaveCard*> cards;
    for (int column = 0; column < 300; ++column)
        cards.push_back(f.Card(f.scenes, 0, column));
    // Every label reads as it was given, whether or not its row was ever shown.
    for (qmPlotweaveCard* card : cards)
        EXPECT_TRUE(f.tree->GetItemText(qmTreeItemFromLong(card->GetTreeItem())).EndsWith(card->GetSummary()))
            << card->GetSummary();
    // A label changed before its row was shown reads changed.
    cards[150]->SetSummary("The lighthouse keeper's letter");
    // Updates this one item without a rebuild, while its row is still far out of sight.
    f.view->UpdateCardTreeItem(cards[150]);
    EXPECT_TRUE(f.tree->GetItemText(qmTreeItemFromLong(cards[150]->GetTreeItem())).EndsWith("keeper's letter"));

    // A click on the label of a row just scrolled into sight, whose place nothing asked for, reaches it.
    const wxPoint last = f.ItemCentre(qmTreeItemFromLong(cards.back()->GetTreeItem()));
    wxRect row;
    ASSERT_TRUE(f.tree->GetBoundingRect(qmTreeItemFromLong(cards.back()->GetTreeItem()), row, true));
    f.document->SetContextCard(nullptr);
    // ItemCentre scrolled to the last card, number 299, and asked for that row's place only. One
    // row height further up lies card 298, whose place was not asked for.
    TreeTestRightClick(f.tree, last - wxPoint(0, row.height));
    EXPECT_EQ(cards[298], f.document->GetContextCard());

    // A label wider than the pane, shown only now, widens what scrolls sideways.
    cards[297]->SetSummary(wxString('w', 200));
    f.view->RebuildOutlineTree();
    // The wide label belongs to card 297, two rows above the last one, so scrolling to the last
    // card brings it into sight too.
    f.tree->EnsureVisible(qmTreeItemFromLong(cards.back()->GetTreeItem()));
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(f.tree);
    // The test sends only a mouse movement and runs the events still pending; these must be enough
    // for the new label to be measured.
    f.tree->GetEventHandler()->ProcessEvent(motion);
    wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(f.tree->GetBoundingRect(qmTreeItemFromLong(cards[297]->GetTreeItem()), row, true));
    EXPECT_GT(row.width, f.tree->GetClientSize().x);
    // The rectangle is relative to the scrolled window, while the virtual size covers the whole
    // scrolled area. The right edge is converted before the two are compared.
    EXPECT_GE(f.tree->GetVirtualSize().x, f.tree->CalcUnscrolledPosition(row.GetTopRight()).x);
}

TEST(OutlineTree, DragsStartOnlyFromCardsAndColumns)
{
    TreeFixture f(2, 4);
    ASSERT_NE(f.view, nullptr);
    auto beginDrag = [&](const wxTreeItemId& item) {
        // A tree event starts out allowed, so the refusal for the root has to come from a veto in
        // the tree's handler.
        wxTreeEvent event(wxEVT_TREE_BEGIN_DRAG, f.tree, item);
        f.tree->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    };
    EXPECT_FALSE(beginDrag(f.tree->GetRootItem()));
    EXPECT_TRUE(beginDrag(qmTreeItemFromLong(f.Card(f.scenes, 0, 1)->GetTreeItem())));
    EXPECT_TRUE(beginDrag(qmTreeItemFromLong(f.acts->GetColumns().GetColumn(1)->GetTreeItem())));
    // No drop follows the drags begun above, so what they left in the tree is reset.
    f.tree->ResetSelectionState();
}

TEST(OutlineTree, TheTreeIsNamedAndExplainsItself)
{
    // Windows keep their help texts with the help provider; the program installs its own.
    std::unique_ptr<wxHelpProvider> previous(wxHelpProvider::Set(new wxSimpleHelpProvider));
    // Created after the help provider is in place, because the tree hands its help text to the
    // provider current at that moment.
    TreeFixture f(1, 2);
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.tree->GetName(), "treeCtrl");
    // Copied out now, since the provider holding the text is deleted on the next line.
    const wxString help = f.tree->GetHelpText();
    // Set returns the provider it replaces, here the test's own, which is deleted. release gives
    // the previous provider back to wxWidgets instead of letting the unique_ptr delete it.
    delete wxHelpProvider::Set(previous.release());
    EXPECT_TRUE(help.Contains("Plotweave Outline")) << help;
    EXPECT_TRUE(help.Contains("bird's-eye view of your story")) << help;
    EXPECT_TRUE(help.Contains("1011")) << help;
}

TEST(OutlineTree, DropRulesOnCardsAndColumns)
{
    // Each drop names its dragged card and its target by where they are: (level, track, column) of a card,
    // or (level, -1, column) of a column item.
    struct Place
    {
        int level, track, column;
    };
    // Dropping on a column item is refused when the cell is taken, while dropping on a card makes
    // room with a new column. Card 1.0 dropped on 1.2 gives "|1.1|1.0|1.2|1.3": its old column
    // stays behind empty, and there are now five. With Shift the whole column moves, so
    // "1.1|1.0|1.2|1.3" has no gap. In the last case scene 0 is its act's only child, and the card
    // moves alone.
    const struct
    {
        const char* what;
        int acts, sceneColumns;
        bool extraCard; // a card "x" at track 1 of scene 0 first
        Place source, target;
        bool shift;
        bool accepted;
        const char* name;
        const char* scenesAfter;
    } cases[] = {
        {"onto a column whose cell of the card's track is taken", 2, 4, false, {1, 0, 0}, {1, -1, 2}, false, false,
         "<none>", "1.0|1.1|1.2|1.3"},
        {"onto a column with room", 2, 4, true, {1, 1, 0}, {1, -1, 3}, false, true, "Move Card",
         "1.0|1.1|1.2|1.3,x"},
        {"onto a card of another column whose cell is taken: a column first", 2, 4, false, {1, 0, 0}, {1, 0, 2},
         false, true, "Move Card", "|1.1|1.0|1.2|1.3"},
        {"onto a card of the other level", 2, 4, false, {0, 0, 1}, {1, 0, 3}, false, true, "Move Card",
         "1.0|1.1|1.2|0.1|1.3"},
        {"onto itself", 2, 4, false, {1, 0, 1}, {1, 0, 1}, false, false, "<none>", "1.0|1.1|1.2|1.3"},
        {"with Shift, the only card of its column moves the column", 2, 4, false, {1, 0, 0}, {1, 0, 2}, true, true,
         "Move Column", "1.1|1.0|1.2|1.3"},
        {"with Shift, the single child column of an act falls back to a card move", 2, 3, false, {1, 0, 0},
         {1, 0, 2}, true, true, "Move Card", "|1.1|1.0|1.2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new project for each case, so that neither cards nor undo history carry over from the
        // one before.
        TreeFixture f(c.acts, c.sceneColumns);
        ASSERT_NE(f.view, nullptr);
        if (c.extraCard)
            f.AddCard(f.scenes, 1, 0, "x");
        // A negative track selects the constructor for a column item. Otherwise the item is built
        // from the card at that place, which has to exist already, so the extra card is added
        // first.
        auto data = [&](const Place& place) {
            qmPlotweaveLevel* level = f.plot->GetLevel(place.level);
            if (place.track < 0)
                return qmPlotweaveTreeData(place.level, place.column);
            return qmPlotweaveTreeData(place.level, f.Card(level, place.track, place.column));
        };
        qmPlotweaveTreeData source = data(c.source);
        qmPlotweaveTreeData target = data(c.target);
        const wxString before = f.SceneColumns();
        const wxString rangesBefore = f.ActRanges();
        // Drop returns nothing, so for the Shift cases acceptance shows only in the command name
        // and the columns. The others call the card drop directly and check its answer as well.
        if (c.shift)
            qmPlotweaveTreeViewTestAccess::Drop(f.tree, &source, &target, true);
        else
            EXPECT_EQ(f.tree->DropCardOnItem(&source, &target), c.accepted) << c.what;
        EXPECT_EQ(f.LastName(), c.name) << c.what;
        EXPECT_EQ(f.SceneColumns(), c.scenesAfter) << c.what;
        f.Whole();
        if (c.accepted)
        {
            SCOPED_TRACE("undo");
            // A single Undo must bring back both the scene columns and the acts' ranges, so a
            // column inserted to make room belongs to the same command as the card's move.
            f.Commands().Undo();
            EXPECT_EQ(f.ActRanges(), rangesBefore) << c.what;
            EXPECT_EQ(f.SceneColumns(), before) << c.what;
        }
    }
}

TEST(OutlineTree, ACardDroppedOnACardOfItsColumnGoesBeforeItAsOneStep)
{
    TreeFixture f(1, 2, 3);
    ASSERT_NE(f.view, nullptr);
    qmPlotweaveCard* first = f.Card(f.scenes, 0, 0);
    qmPlotweaveCard* second = f.AddCard(f.scenes, 1, 0, "b");
    qmPlotweaveCard* third = f.AddCard(f.scenes, 2, 0, "c");
    // Cards of one column are read in track order: "1.0" on track 0, "b" on track 1 and "c" on
    // track 2.
    ASSERT_EQ(f.SceneColumns(), "1.0,b,c|1.1");

    qmPlotweaveTreeData source(1, third);
    qmPlotweaveTreeData target(1, second);
    // "c" is dropped on "b" and lands just before it, giving 1.0, c, b in the same column.
    EXPECT_TRUE(f.tree->DropCardOnItem(&source, &target));
    EXPECT_EQ(f.LastName(), "Change Card Position");
    EXPECT_EQ(f.SceneColumns(), "1.0,c,b|1.1");
    // The first card kept its place: one record for each of the two that moved.
    const auto* command = dynamic_cast<const qmPlotweaveCommand*>(f.Commands().GetCurrentCommand());
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->GetStates().size(), 2u);
    for (const qmPlotweaveCommandState* state : command->GetStates())
    {
        EXPECT_EQ(state->GetKind(), qmRECORD_CARD_CONTENTS);
        EXPECT_NE(state->GetLiveCard(), first);
    }
    f.Commands().Undo();
    EXPECT_EQ(f.SceneColumns(), "1.0,b,c|1.1");
}

TEST(OutlineTree, ColumnItemsMoveColumnsWithinTheirLevelOnly)
{
    TreeFixture f(2, 4);
    ASSERT_NE(f.view, nullptr);
    // Tree data made from two numbers means a column item: the level first, then the column.
    qmPlotweaveTreeData act1(0, 1);
    qmPlotweaveTreeData act0(0, 0);
    qmPlotweaveTreeData scene2(1, 2);
    // Refused: another level, the same column, no column.
    EXPECT_FALSE(f.tree->MoveColumn(&act1, &scene2, nullptr));
    EXPECT_FALSE(f.tree->MoveColumn(&act1, &act1, nullptr));
    // A level and column of -1 stand for an item that is no column, as the root is.
    qmPlotweaveTreeData root(-1, -1);
    EXPECT_FALSE(f.tree->MoveColumn(&act1, &root, nullptr));
    EXPECT_EQ(f.LastName(), "<none>");

    // The second act before the first takes its scenes along.
    EXPECT_TRUE(f.tree->MoveColumn(&act1, &act0, nullptr));
    EXPECT_EQ(f.LastName(), "Move Column");
    // Each act has two scenes, so moving act 1 to the front puts 1.2 and 1.3 ahead of 1.0 and 1.1.
    // The ranges read "(0,1) (2,3)" before and after, so it is the scene order and the act's card
    // that show the move.
    EXPECT_EQ(f.SceneColumns(), "1.2|1.3|1.0|1.1");
    EXPECT_EQ(f.Card(f.acts, 0, 0)->GetSummary(), "0.1");
    EXPECT_EQ(f.ActRanges(), "(0,1) (2,3)");
    f.Whole();
    f.Commands().Undo();
    EXPECT_EQ(f.SceneColumns(), "1.0|1.1|1.2|1.3");
    EXPECT_EQ(f.Card(f.acts, 0, 0)->GetSummary(), "0.0");
}

TEST(OutlineColumnSegments, SeveralColumnsKeepTheirOrderAndAppendPastTheEnd)
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    // No main window takes this document over, so the test deletes it itself.
    std::unique_ptr<qmPlotweaveDocument> owner(document);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    BuildEditorTestSheet(sheet, {2, 6}, 1);
    document->RecalcAllLevels();
    // Moving segments leaves the cards' own column numbers alone, so these numbers tell where each
    // segment came from. A segment without cards would show as -1.
    auto order = [](qmPlotweaveSegment& root) {
        std::vector<qmPlotweaveSegment*> segments;
        root.CollectLevel(segments, 1);
        wxString text;
        // Each scene column holds one card, still at its old column: the segments' old columns in order.
        for (qmPlotweaveSegment* segment : segments)
            text += wxString::Format("%s%d", text.empty() ? "" : ",",
                                     segment->GetCards().empty() ? -1 : segment->GetCards()[0]->GetCard()->GetColumn());
        return text;
    };

    qmPlotweaveSegment root;
    root.Build(sheet);
    EXPECT_EQ(order(root), "0,1,2,3,4,5");
    // 4 and 1 before 2: they keep the list's order.
    EXPECT_TRUE(root.MoveColumnsTo(2, 1, std::vector<int>{4, 1}, 2));
    // Without 4 and 1 the row is 0,2,3,5. Both are put in front of 2 in the order given, 4 before
    // 1, and not sorted.
    EXPECT_EQ(order(root), "0,4,1,2,3,5");
    // Past the last column: appended after it, under its parent.
    qmPlotweaveSegment again;
    again.Build(sheet);
    // The columns run from 0 to 5, so target 6 is one past the end and means append.
    EXPECT_TRUE(again.MoveColumnsTo(2, 1, std::vector<int>{0}, 6));
    EXPECT_EQ(order(again), "1,2,3,4,5,0");
    qmPlotweaveColumns columns;
    // The segments are numbered by their new places before the ranges are read from them. The
    // first act started with scenes 0 to 2 and lost one, which leaves (0,1). The second took it
    // over and now spans four, (2,5).
    again.Renumber(2);
    again.BuildLevelColumns(columns, 0);
    EXPECT_EQ(columns.GetColumnRange(0), qmColumnRange(0, 1));
    EXPECT_EQ(columns.GetColumnRange(1), qmColumnRange(2, 5));
    // Refusals: a source equal to the target, a column that does not exist.
    qmPlotweaveSegment third;
    third.Build(sheet);
    EXPECT_FALSE(third.MoveColumn(2, 1, 3, 3));
    EXPECT_FALSE(third.MoveColumn(2, 1, 9, 0));
    // A copy is deep.
    qmPlotweaveSegment copy(root);
    EXPECT_EQ(order(copy), order(root));
}
