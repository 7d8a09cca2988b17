/*
 * Drives the project tree, its context menu, the search strip, the result list and the workspace
 * notebook with real wx windows. Most tree tests use a fixture that mirrors a small document tree
 * into a pmTreeCtrl, linking items and documents both ways, and then drop, select or send events
 * directly to the control. A test manager records what the controls ask of it and can refuse or
 * reorder, so a test can see which decisions are the manager's. Managers are created before the
 * windows that use them, and each frame is deleted while its manager still exists.
 */
#include "frametestsupport.h"
#include "projects/project.h"
#include "projects/projecttree.h"
#include "projects/searchpanel.h"
#include "projects/workspace.h"
#include "controls/uitheme.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace
{
// A manager speaking in the application's words, whose tree selection requests the test can refuse.
class ProjectTreeTestManager : public FrameTestManager
{
public:
    // Every kind except the two plurals gives "scrap", so a label built from the wrong kind shows
    // up as a wrong word. Without m_scrapTerms the base class supplies its own terms.
    wxString GetTerm(int kind, bool capitalise) override
    {
        if (!m_scrapTerms)
            return pmProjectManager::GetTerm(kind, capitalise);
        wxString term = kind == pmTERM_PROJECTS ? "scrapbooks" : kind == pmTERM_DOCUMENTS ? "scraps" : "scrap";
        if (capitalise)
            term[0] = wxToupper(term[0]);
        return term;
    }
    bool ShowDocument(pmDocument* document, pmMultiDocumentContainerWindow* container, bool select,
                      pmDocument* scrollTo) override
    {
        // The request is recorded before it can be refused, so m_shown counts attempts and not
        // successes. A null document is noted as "-".
        m_shown.push_back(document ? document->GetTitle() : wxString("-"));
        m_scrolledTo = scrollTo;
        // When m_showWorks is false the base class is not called at all, so a refusal has none of
        // its effects.
        return m_showWorks && FrameTestManager::ShowDocument(document, container, select, scrollTo);
    }
    void OnCurrentProjectChanged(pmProject*) override { ++m_projectChanges; }
    int CompareDocuments(pmDocument* first, pmDocument* second, int column) override
    {
        // Reverse title order, so a test can tell the manager's order from the fallback.
        return column == 0 ? second->GetTitle().Cmp(first->GetTitle()) : 0;
    }

    bool m_scrapTerms = false;
    bool m_showWorks = true;
    std::vector<wxString> m_shown;
    pmDocument* m_scrolledTo = nullptr;
    int m_projectChanges = 0;
};

// Members are destroyed in reverse order, so project, declared first, outlives the documents that
// point to it. The tree has to come before services, whose constructor takes tree.project.
struct ProjectTreeFixture
{
    ProjectTreeFixture() : services(tree.project)
    {
        sub = tree.Add("Sub", FrameTestKind::Folder, tree.folder);
        // The documents need a common project because a drop is accepted only within one. The root
        // is left out of this.
        for (auto& document : tree.owned)
            if (document.get() != tree.root)
                document->SetProject(&project);
        frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400));
        ctrl = new pmTreeCtrl(frame, 503, wxDefaultPosition, wxSize(300, 400));
        manager.SetTreeCtrl(ctrl);
        // Items are added once all documents, Sub included, are in place, since AddItems copies
        // the children as they stand at that moment.
        AddItems(tree.root, wxTreeItemId());
        // Collapsed children have no bounding rectangle, and Middle depends on one to find a drop
        // point.
        ctrl->ExpandAll();
        frame->Show();
    }
    // Destroyed at once, while the manager whose image list the tree draws from is still alive: a frame left
    // for the next idle time would paint with the freed list during a later test.
    ~ProjectTreeFixture() { delete frame; }
    // A client point inside the document's item label.
    wxPoint Middle(pmDocument* document)
    {
        wxRect rect;
        // The last argument asks for the label alone, without the rest of the row, so the point 2
        // pixels in from its left edge hits the text.
        EXPECT_TRUE(ctrl->GetBoundingRect(document->GetTreeItem(), rect, true));
        return rect.GetPosition() + wxPoint(2, rect.height / 2);
    }
    // Walks the documents parent first, because a child needs its parent's item to be appended to.
    // An invalid parent makes the document the root. Each item carries a pmTreeData leading to its
    // document, and SetTreeItem records the way back; the control needs the first to resolve a
    // drop, the tests the second. The tree control owns the pmTreeData objects and deletes them
    // with their items.
    void AddItems(pmDocument* document, const wxTreeItemId& parent)
    {
        const wxTreeItemId item = parent.IsOk() ? ctrl->AppendItem(parent, document->GetTitle(), -1, -1,
                                                                   new pmTreeData(document))
                                                : ctrl->AddRoot(document->GetTitle(), -1, -1, new pmTreeData(document));
        document->SetTreeItem(item);
        for (pmDocument* child : document->GetChildren())
            AddItems(child, item);
    }
    // Reads the order from the documents, whereas ItemTitles reads it from the control. Checking
    // both after a move shows that the two have not drifted apart.
    wxString Titles(pmDocument* parent)
    {
        wxString out;
        for (pmDocument* child : parent->GetChildren())
            out << child->GetTitle() << ";";
        return out;
    }
    wxString ItemTitles(pmDocument* parent)
    {
        wxString out;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = ctrl->GetFirstChild(parent->GetTreeItem(), cookie); item.IsOk();
             item = ctrl->GetNextChild(parent->GetTreeItem(), cookie))
            out << ctrl->GetItemText(item) << ";";
        return out;
    }

    pmProject project{false};
    FrameTestTree tree;
    ProjectTreeTestManager manager;
    FrameTestServices services;
    FrameTestDocument* sub;
    wxFrame* frame;
    pmTreeCtrl* ctrl;
};
} // namespace

TEST(ProjectTreeDrop, DecisionFollowsModifiersWhatIsAllowedAndTheDropMode)
{
    using P = pmTreeDropPlacement;
    struct Case
    {
        bool control, shift, into, beside;
        int mode;
        P expected;
    };
    const Case cases[] = {
        // No modifier: both allowed, the drop mode chooses (2 into, other than 3 beside).
        {false, false, true, true, 2, P::Into},
        {false, false, true, true, 0, P::Beside},
        {false, false, true, true, 1, P::Beside},
        // Mode 3, or only one allowed: into first, then beside.
        {false, false, true, true, 3, P::Into},
        {false, false, true, false, 0, P::Into},
        {false, false, false, true, 2, P::Beside},
        {false, false, false, false, 2, P::None},
        // Control: beside or nothing, never into.
        {true, false, true, true, 2, P::Beside},
        {true, false, true, false, 2, P::None},
        {true, true, true, true, 2, P::Beside},
        // Shift: into when allowed, else beside.
        {false, true, true, true, 0, P::Into},
        {false, true, false, true, 2, P::Beside},
        {false, true, false, false, 0, P::None},
    };
    // A failing row is named by its flags and mode: the first case would print "0011 mode 2".
    for (const Case& c : cases)
        EXPECT_EQ(pmDecideTreeDrop(c.control, c.shift, c.into, c.beside, c.mode), c.expected)
            << c.control << c.shift << c.into << c.beside << " mode " << c.mode;
}

TEST(ProjectTreeDrop, DroppingMovesWithinTheProjectAndLeavesAnEarlierCutOnTheClipboard)
{
    ProjectTreeFixture f;
    // Lets pending window events run first, so that the item rectangles used as drop points are
    // settled.
    wxYield();
    // This document is outside the tree and stands for an earlier cut. A drop carried out as cut
    // and paste would replace it on the clipboard.
    FrameTestDocument waiting("Waiting");
    f.manager.SetClipboard(&waiting);

    // No modifier over a folder (drop mode 2): into it, as its last child.
    ASSERT_TRUE(f.ctrl->DropDocument(f.tree.loose, f.Middle(f.tree.folder), false, false));
    EXPECT_EQ(f.Titles(f.tree.folder), "Inner;Sub;Loose;");
    EXPECT_EQ(f.ItemTitles(f.tree.folder), "Inner;Sub;Loose;");
    EXPECT_EQ(f.manager.GetClipboardDocument(), &waiting);
    EXPECT_TRUE(f.manager.m_calls.empty()) << "no cut or paste through the clipboard";
    EXPECT_FALSE(f.manager.IsMovingDocuments());
    // The item is looked up through the document after the move, as the one it had before may no
    // longer be valid.
    EXPECT_EQ(f.ctrl->GetSelection(), f.tree.loose->GetTreeItem());

    // Control over a folder: before it, never into it.
    ASSERT_TRUE(f.ctrl->DropDocument(f.tree.loose, f.Middle(f.sub), true, false));
    // Loose was the last child after Sub. Dropped on Sub with Control it becomes its sibling just
    // before it, and Sub stays empty.
    EXPECT_EQ(f.Titles(f.tree.folder), "Inner;Loose;Sub;");
    EXPECT_EQ(f.ItemTitles(f.tree.folder), "Inner;Loose;Sub;");
    EXPECT_TRUE(f.Titles(f.sub).empty());

    // Onto itself, or outside every item: nothing moves.
    EXPECT_FALSE(f.ctrl->DropDocument(f.tree.inner, f.Middle(f.tree.inner), false, false));
    // The few items sit at the top of the control, so a point this far down is below the last of
    // them.
    EXPECT_FALSE(f.ctrl->DropDocument(f.tree.inner, wxPoint(5, 390), false, false));
    EXPECT_EQ(f.Titles(f.tree.folder), "Inner;Loose;Sub;");
}

TEST(ProjectTreeDrop, ADocumentOfAnotherProjectIsNoTarget)
{
    ProjectTreeFixture f;
    wxYield();
    pmProject other(false);
    // Only the dragged document changes project; the target folder keeps its own, so the mismatch
    // alone has to stop the drop.
    f.tree.inner->SetProject(&other);
    EXPECT_FALSE(f.ctrl->DropDocument(f.tree.inner, f.Middle(f.tree.folder), false, false));
    EXPECT_EQ(f.Titles(f.tree.folder), "Inner;Sub;");
    // The local project is destroyed before the fixture, so Inner must not be left pointing to it.
    f.tree.inner->SetProject(&f.project);
}

TEST(ProjectTreeSelection, ShowsTheViewableDocumentSkipsClosingProjectsAndRestoresARefusal)
{
    ProjectTreeFixture f;
    pmProject& project = f.project;

    // SelectItem sends the selection events before it returns, so the manager's record can be
    // checked on the next line.
    f.ctrl->SelectItem(f.tree.loose->GetTreeItem());
    ASSERT_EQ(f.manager.m_shown, std::vector<wxString>{"Loose"});
    EXPECT_EQ(f.manager.m_scrolledTo, nullptr);

    f.manager.m_showWorks = false;
    // The refused request still adds one to the record, making 2. Putting the selection back on
    // Loose is itself a selection change, and a third entry would mean that it had asked the
    // manager again.
    f.ctrl->SelectItem(f.tree.inner->GetTreeItem());
    EXPECT_EQ(f.manager.m_shown.size(), 2u);
    EXPECT_EQ(f.ctrl->GetSelection(), f.tree.loose->GetTreeItem()) << "refused show restores the selection";
    EXPECT_EQ(f.manager.m_shown.size(), 2u) << "restoring asks nothing";

    f.manager.m_showWorks = true;
    project.SetClosing(true);
    f.ctrl->SelectItem(f.tree.folder->GetTreeItem());
    EXPECT_EQ(f.manager.m_shown.size(), 2u) << "a closing project's document is not shown";

    f.ctrl->SetSelecting(true);
    f.ctrl->SelectItem(f.tree.loose->GetTreeItem());
    EXPECT_EQ(f.manager.m_shown.size(), 2u);
    f.ctrl->SetSelecting(false);
}

TEST(ProjectTreeKeys, DeleteSendsTheDeleteCommandAndOtherKeysDoNot)
{
    ProjectTreeFixture f;
    std::vector<int> commands;
    f.ctrl->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    // 127 is the Delete key and Backspace is 8, so the two must not be confused. One command from
    // three keys is expected, and 807 is also the id of the Delete item in the context menu.
    for (int code : {127, int('a'), int(WXK_BACK)})
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        // The tree reports keys through its own event type, which wraps the plain key event; the
        // handler has to take the code from inside it.
        wxTreeEvent event(wxEVT_TREE_KEY_DOWN, f.ctrl, wxTreeItemId());
        event.SetKeyEvent(key);
        f.ctrl->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(commands, std::vector<int>{807});
}

TEST(ProjectTreeMenu, ARightClickOnEmptySpaceShowsNothingAndKeepsTheSelection)
{
    ProjectTreeFixture f;
    wxYield();
    f.ctrl->SelectItem(f.tree.loose->GetTreeItem());
    // Context menu events carry screen coordinates, hence the conversion. The point is again below
    // the last item; a menu that did open would hold up the test until it was dismissed.
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, f.ctrl->GetId(), f.ctrl->ClientToScreen(wxPoint(5, 390)));
    event.SetEventObject(f.ctrl);
    f.ctrl->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(f.ctrl->GetSelection(), f.tree.loose->GetTreeItem());
}

TEST(ProjectTreeMenu, DocumentMenuUsesTheManagersSingularTermAndTheRoutedIds)
{
    ProjectTreeFixture f;
    // Each row holds one command's label twice, under the manager's default terms and under the
    // test's own. Labels that name no document are the same in both columns.
    struct Expect
    {
        int id;
        const char* framework;
        const char* application;
    };
    const Expect items[] = {
        {700, "&New Document...", "&New Scrap..."},
        {800, "Paste &Before This Document", "Paste &Before This Scrap"},
        {801, "Paste &After This Document", "Paste &After This Scrap"},
        {802, "Paste As &Child of This Document", "Paste As &Child of This Scrap"},
        {806, "C&opy", "C&opy"},
        {805, "Cu&t", "Cu&t"},
        {807, "&Delete", "&Delete"},
        {816, "&Sort", "&Sort"},
        {808, "&Rename...", "&Rename..."},
        {625, "&Properties...", "&Properties..."},
    };
    for (bool scraps : {false, true})
    {
        f.manager.m_scrapTerms = scraps;
        // The caller owns the menu that CreateContextMenu returns, so it is freed at the end of
        // each round.
        std::unique_ptr<wxMenu> menu(f.tree.loose->CreateContextMenu());
        wxString layout;
        for (wxMenuItem* item : menu->GetMenuItems())
            layout << (item->IsSeparator() ? wxString("-") : wxString::Format("%d", item->GetId())) << " ";
        // Comparing the whole layout as one string fixes the order and the separators as well as
        // the set of ids.
        EXPECT_EQ(layout, "700 - 800 801 802 - 806 805 807 - 816 - 808 - 625 ");
        for (const Expect& e : items)
            EXPECT_EQ(menu->GetLabel(e.id), scraps ? e.application : e.framework) << e.id;
    }
    f.manager.m_scrapTerms = true;
    // This control is a child of the frame but lives on the stack. It is destroyed, and so leaves
    // its parent, before the fixture deletes the frame, which would otherwise delete it a second
    // time.
    pmTreeCtrl tip(f.frame, wxID_ANY);
    EXPECT_EQ(tip.GetToolTipText(), "Manage your scrapbooks and scraps here.");
    EXPECT_EQ(tip.GetName(), "treeCtrl");
}

TEST(SearchStrip, LaysOutFromTheRightForEverySize)
{
    FrameTestManager manager;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "strip");
    auto* strip = new pmSearchContainerWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 40));
    // The second size is applied to the same strip, so positions left over from the first would be
    // noticed.
    for (wxSize size : {wxSize(400, 40), wxSize(640, 32)})
    {
        strip->SetSize(size);
        strip->LayoutControls();
        const wxSize client = strip->GetClientSize();
        // The controls keep 4 pixels free above and below, which takes 8 off the height.
        const int w = client.x, h = client.y - 8;
        const struct
        {
            // Buttons are 30 wide with gaps of 2, placed from the right edge. For a client width
            // of 400 the text field runs from 4 to 200, the first button starts at 202 and the
            // last at 362, ending 8 short of the edge. Only the field grows with the strip.
            int id, x, width;
        } expected[] = {{610, 4, w - 204}, {616, w - 198, 30}, {617, w - 166, 30}, {619, w - 134, 30},
                        {620, w - 102, 30}, {618, w - 70, 30}, {621, w - 38, 30}};
        for (const auto& e : expected)
        {
            wxWindow* control = strip->FindWindow(e.id);
            ASSERT_NE(control, nullptr) << e.id;
            EXPECT_EQ(control->GetRect(), wxRect(e.x, 4, e.width, h)) << e.id << " at width " << w;
        }
    }
    EXPECT_EQ(strip->FindWindow(618)->GetToolTipText(), "Go to the last document that Quillmere found");
    EXPECT_EQ(strip->FindWindow(616)->GetLabel(), "Go");
    delete frame;
}

TEST(SearchStrip, EnterInTheFieldSearchesOnceAndTheSettingsClickIsConsumed)
{
    // Overriding Search keeps a real search from running and records each call. The strip is given
    // no manager as an argument, yet the text has to arrive at this one.
    struct CountingManager : FrameTestManager
    {
        bool Search(const wxString& text) override
        {
            m_searches.push_back(text);
            return true;
        }
        std::vector<wxString> m_searches;
    } manager;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "strip");
    auto* strip = new pmSearchContainerWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 40));
    // ChangeValue sets the text without sending an event, so the Enter below is the only thing
    // that can start a search.
    strip->GetTextCtrl()->ChangeValue("dragon");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 610);
    enter.SetEventObject(strip->GetTextCtrl());
    strip->GetTextCtrl()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(manager.m_searches, std::vector<wxString>{"dragon"});

    bool reachedFrame = false;
    // Button events travel up to the parent window unless a handler consumes them, so a click the
    // strip let through would set this flag.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { reachedFrame = true; }, 621);
    wxCommandEvent click(wxEVT_BUTTON, 621);
    click.SetEventObject(strip->FindWindow(621));
    strip->FindWindow(621)->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(reachedFrame);
    delete frame;
}

TEST(SearchResults, SortsDocumentsThroughTheManagerAndOtherRowsByTitleIgnoringCase)
{
    ProjectTreeTestManager manager;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "results");
    auto* list = new pmSearchReportCtrl(frame, 615, wxDefaultPosition, wxSize(400, 300));
    EXPECT_EQ(list->GetName(), "listCtrl");
    EXPECT_EQ(list->GetColumnCount(), 3);
    FrameTestDocument apple("apple"), pear("Pear"), fig("fig");
    auto fill = [&](std::vector<pmSearchData>& rows) {
        list->DeleteAllItems();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            list->InsertItem(static_cast<long>(i), rows[i].m_title);
            // The list keeps the address of each row, not a copy, and sorting reads through it.
            // The vector therefore has to stay alive and unchanged in size while its rows are
            // shown, which is why fill takes a reference to the caller's.
            list->SetItemPtrData(static_cast<long>(i), reinterpret_cast<wxUIntPtr>(&rows[i]));
        }
    };
    auto order = [&] {
        wxString out;
        for (long i = 0; i < list->GetItemCount(); ++i)
            out << list->GetItemText(i) << ";";
        return out;
    };
    // By character code "Pear" comes before "apple", since capitals precede small letters. The
    // manager's reversed order is thus fig, apple, Pear, which sorting by title without case would
    // not give.
    std::vector<pmSearchData> documents = {{"apple", "", "", "", &apple}, {"Pear", "", "", "", &pear},
                                           {"fig", "", "", "", &fig}};
    fill(documents);
    list->SortByColumn(0);
    EXPECT_EQ(order(), "fig;apple;Pear;") << "the manager's (reversed, case-sensitive) order";

    // These rows have no document to hand to the manager, so their titles decide. Ignoring case
    // puts Apple before banana in plain ascending order.
    std::vector<pmSearchData> others = {{"banana"}, {"Apple"}, {"cherry"}};
    fill(others);
    list->SortByColumn(0);
    EXPECT_EQ(order(), "Apple;banana;cherry;");

    list->SelectRow(0);
    // Selecting a second row has to drop the first, leaving a single selection.
    list->SelectRow(2);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 2);

    manager.SetSearchReportCtrl(list);
    list->DeleteAllItems();
    // Deleting the list must also clear the manager's pointer to it, or the manager would go on
    // using a destroyed window.
    delete list;
    EXPECT_EQ(manager.GetSearchReportCtrl(), nullptr);
    delete frame;
}

TEST(Workspace, PageFlagsChooseThePagesAndHandTheControlsToTheManager)
{
    ProjectTreeTestManager manager;
    manager.m_scrapTerms = true;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "workspace");
    struct Case
    {
        int flags;
        const char* labels;
        bool tree, list;
    };
    // Bit 1 asks for the tree page and bit 2 for the search page, so 3 gives both with the tree
    // first. The first label comes from the manager's term, while "Search" is fixed.
    for (const Case& c : {Case{0, "", false, false}, Case{1, "Scrapbooks;", true, false},
                          Case{2, "Search;", false, true}, Case{3, "Scrapbooks;Search;", true, true}})
    {
        // Clearing both pointers first means that a control found afterwards was registered by
        // this round's workspace.
        manager.SetTreeCtrl(nullptr);
        manager.SetSearchReportCtrl(nullptr);
        auto* workspace = new pmWorkspace(frame, &manager, wxID_ANY, c.flags);
        wxString labels;
        for (size_t i = 0; i < workspace->GetPageCount(); ++i)
            labels << workspace->GetPageText(i) << ";";
        EXPECT_EQ(labels, c.labels) << c.flags;
        EXPECT_EQ(manager.GetTreeCtrl() != nullptr, c.tree) << c.flags;
        EXPECT_EQ(manager.GetSearchReportCtrl() != nullptr, c.list) << c.flags;
        // Only the bits in the mask are compared, so the window may carry further style bits.
        EXPECT_EQ(workspace->GetWindowStyleFlag() & 0x00202171, 0x00202171) << c.flags;
        EXPECT_EQ(workspace->GetAuiManager().GetFlags(), 457u) << c.flags;
        if (c.flags & 1)
        {
            EXPECT_EQ(workspace->GetSelection(), 0);
            EXPECT_EQ(manager.GetTreeCtrl()->GetId(), 503);
        }
        if (c.flags & 2)
            EXPECT_EQ(manager.GetSearchReportCtrl()->GetId(), 615);
        // The workspace goes before the next round builds another in the same frame.
        workspace->Destroy();
    }
    delete frame;
}
