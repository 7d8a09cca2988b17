// The card properties pane in a real outline window: its notebook, the Tags page and the Links page, driven
// through their controls' events with the card opened as the canvas opens it, and undo and redo through the
// document's command processor.
#include "outline/editor/editorfixtures.h"

#include "toolhost/editorpanes.h"
#include "outline/cards/cardlinkspanel.h"
#include "outline/cards/cardstatistics.h"
#include "outline/cards/playerstab.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/cardtagproperties.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/sheetidentification.h"
#include "outline/cards/sheetpropertiesdialog.h"
#include "outline/cards/tageditordialog.h"
#include "outline/cards/taglistboxes.h"
#include "outline/cards/tagsearchpane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/cardlinks.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/objectselectordialog.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>

namespace
{
// Keeps the given order and any repeats. The tests compare whole arrays, so they check the order
// of tags as well as their presence.
wxArrayString CardPropertiesNames(std::initializer_list<const char*> names)
{
    wxArrayString result;
    for (const char* name : names)
        result.Add(name);
    return result;
}

// The world the pane tests share. SetUp makes a document whose first track holds three cards and
// defines the tags Love, War and Peace, in that order. A test that needs tags or links on a card
// from the start sets them before it calls Open, which shows the document and loads the panes. The
// pointers from view to links are null until then.
class CardProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        sheet = document->GetSheets().GetSheet(0);
        BuildEditorTestSheet(sheet, {3}, 1);
        level = sheet->GetLevel(0);
        const char* const summaries[] = {"Love at dusk", "A lovely morning", "The war"};
        for (int c = 0; c < 3; ++c)
        {
            cards[c] = level->GetTrack(0)->GetCards()[c];
            cards[c]->SetSummary(summaries[c]);
        }
        for (const char* name : {"Love", "War", "Peace"})
        {
            auto* tag = new qmCardTag;
            tag->SetName(name);
            document->GetCardTags().AddTag(tag);
        }
        document->RecalcAllLevels();
    }

    // Opens the document and the card in the docked panes, as a click on the canvas does.
    void Open(qmPlotweaveCard* card)
    {
        view = main.Open(document);
        // These assertions leave Open but not the test that called it, so after a failure the
        // members further down are still unset.
        ASSERT_NE(view, nullptr);
        canvas = view->GetCurrentEditorWindow();
        ASSERT_NE(canvas, nullptr);
        panes = main.Windows().GetEditWindows();
        ASSERT_NE(panes, nullptr);
        tab = panes->GetPropertiesTab();
        ASSERT_NE(tab, nullptr);
        // Loading the card comes before the pages are fetched and before the modified mark is
        // cleared.
        ASSERT_TRUE(canvas->EditCard(card, false));
        ASSERT_EQ(panes->GetCard(), card);
        tags = tab->GetTagsPage();
        links = tab->GetLinksPage();
        // Drops any mark that opening left, so a later IsModified tells of the test's own actions.
        document->Modify(false);
    }

    // A click in a tag's check box: the list flips the check and tells the page.
    void ToggleTag(const wxString& name) const
    {
        qmPlotweaveTagHtmlListBox* list = tags->GetTagListCtrl();
        const bool check = !list->IsChecked(name);
        list->SetChecked(name, check);
        // Sent after the check has been flipped, so the page finds the new state in the list. The
        // event also carries that state as its int and the tag's index in the document's list as
        // its extra long.
        wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(check ? 1 : 0);
        event.SetExtraLong(document->GetCardTags().IndexOf(name));
        list->GetEventHandler()->ProcessEvent(event);
    }
    void SelectTag(const wxString& name) const
    {
        // The index in the document's list is used as the row, so the control has to show the tags
        // in that same order.
        tags->GetTagListCtrl()->SetSelection(document->GetCardTags().IndexOf(name));
    }
    void Click(wxWindow* page, int id) const
    {
        wxWindow* control = page->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        // The event starts at the button and rises to the page, as command events do. The button's
        // enabled state is not looked at, so a test that cares about it asks Enabled as well.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }
    bool Enabled(wxWindow* page, int id) const
    {
        // Update handlers set the state of buttons, normally in idle time. Without running them
        // here the answer could date from before the last change. The id has to exist on the page,
        // since the result of FindWindow is used unchecked.
        page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return page->FindWindow(id)->IsEnabled();
    }
    wxCommandProcessor* Processor() const { return document->GetCommandProcessor(); }
    wxString LastCommandName() const
    {
        // There is no current command before the first one is made or after all have been undone;
        // that reads as an empty name.
        wxCommand* command = Processor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }
    wxArrayString ListRows() const { return links->GetLinkList()->GetStrings(); }
    qmTagSearchPanel* SearchPane() const { return wxDynamicCast(main.Windows().GetTagSearchPane(), qmTagSearchPanel); }

    // Members are built in this order and destroyed in reverse: the folder exists before the
    // variable points to it, and the variable is set before the settings and the main window are
    // made.
    qmTempDir data;
    qmScopedEnv dataHome{wxT("XDG_DATA_HOME"), data.Path()};
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveSheet* sheet = nullptr;
    qmPlotweaveLevel* level = nullptr;
    qmPlotweaveCard* cards[3] = {};
    qmPlotweaveView* view = nullptr;
    qmPlotweaveEditorWindow* canvas = nullptr;
    qmPlotweaveEditWindows* panes = nullptr;
    qmCardPropertiesTab* tab = nullptr;
    qmCardTagProperties* tags = nullptr;
    qmCardLinksPanel* links = nullptr;
};

// The tree item of the object selector that stands for the card, else the level, else the sheet.
wxTreeItemId CardPropertiesSelectorItem(wxTreeCtrl* tree, const wxTreeItemId& item, qmPlotweaveCard* card,
                                        qmPlotweaveLevel* level, qmPlotweaveSheet* sheet)
{
    // An item without data cannot match, but its children are still searched.
    if (auto* data = static_cast<qmObjectSelectorData*>(tree->GetItemData(item)))
    {
        // An item may carry its parents as well, so a level matches just where no card is set, and
        // a sheet where neither level nor card is. Without these tests a card inside the level
        // could be taken for the level itself.
        const bool match = card ? data->m_card == card
                                : level ? data->m_level == level && !data->m_card
                                        : data->m_sheet == sheet && !data->m_level && !data->m_card;
        if (match)
            return item;
    }
    wxTreeItemIdValue cookie;
    // Depth first: a child's whole subtree is searched before its next sibling. An invalid id
    // means "not in this branch" and lets the loop go on.
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
    {
        const wxTreeItemId found = CardPropertiesSelectorItem(tree, child, card, level, sheet);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

// Chooses the item in the object selector as a click would, then OK.
std::function<int(wxDialog*)> CardPropertiesChoose(qmPlotweaveCard* card, qmPlotweaveLevel* level,
                                                   qmPlotweaveSheet* sheet)
{
    // Captured by value, because the answer runs after this function has returned.
    return [=](wxDialog* dialog) {
        auto* selector = wxDynamicCast(dialog, qmObjectSelectorDialog);
        if (!selector)
            return int(wxID_CANCEL);
        wxTreeCtrl* tree = selector->GetTree();
        const wxTreeItemId item = CardPropertiesSelectorItem(tree, tree->GetRootItem(), card, level, sheet);
        // An object missing from the tree is answered with Cancel, so no link is made and the
        // caller's checks fail.
        if (!item.IsOk())
            return int(wxID_CANCEL);
        // This event carries the choice; the tree's own selection is not changed here.
        wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
        return int(wxID_OK);
    };
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Notebook

TEST_F(CardProperties, NotebookHoldsTheFourPagesInOrderAndKeepsThem)
{
    Open(cards[0]);
    qmCardPropertiesNotebook* notebook = tab->GetNotebook();
    ASSERT_EQ(4u, notebook->GetPageCount());
    const char* const labels[] = {"Tags", "Links", "Players", "Statistics"};
    for (int page = 0; page < 4; ++page)
    {
        EXPECT_EQ(labels[page], notebook->GetPageText(page));
        EXPECT_EQ(tab->GetPageWindow(page), notebook->GetPage(page));
        EXPECT_TRUE(notebook->GetPageBitmap(page).IsOk()) << page;
        // The accepted ids stand in page order, so the entry at an index belongs to the page at
        // that index.
        EXPECT_EQ(notebook->GetPage(page)->GetId(), notebook->GetAcceptedIds()[page]);
    }
    EXPECT_EQ(0, notebook->GetSelection());
    // Tags and Links sit inside containers that carry a settings name, whereas Players and
    // Statistics are pages of the notebook directly.
    EXPECT_EQ(wxS("Tags"), tab->GetTagsContainer()->GetSettingsName());
    EXPECT_EQ(tab->GetTagsPage(), tab->GetTagsContainer()->GetEditorWindow());
    EXPECT_EQ(1600, tab->GetTagsPage()->GetId());
    EXPECT_EQ(wxS("Links"), tab->GetLinksContainer()->GetSettingsName());
    EXPECT_EQ(tab->GetLinksPage(), tab->GetLinksContainer()->GetEditorWindow());
    EXPECT_EQ(8400, tab->GetLinksPage()->GetId());
    EXPECT_EQ(static_cast<wxWindow*>(tab->GetPlayersPage()), notebook->GetPage(2));
    EXPECT_EQ(static_cast<wxWindow*>(tab->GetStatisticsPage()), notebook->GetPage(3));
    EXPECT_EQ(notebook, tab->GetEditorWindow());
    EXPECT_EQ(tab, main.Windows().GetPropertiesPane());

    // No close button and no way out of the notebook; a close asked for anyway is vetoed.
    const long style = notebook->GetWindowStyleFlag();
    EXPECT_EQ(0, style & (wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_CLOSE_ON_ALL_TABS |
                          wxAUI_NB_MIDDLE_CLICK_CLOSE | wxAUI_NB_TAB_EXTERNAL_MOVE));
    // A notebook event starts out allowed, so IsAllowed turning false shows that a handler vetoed
    // it.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    close.SetEventObject(notebook);
    close.SetSelection(1);
    notebook->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(close.IsAllowed());
    EXPECT_EQ(4u, notebook->GetPageCount());

    // A page of another notebook may not come in.
    auto* foreign = new wxAuiNotebook(main.frame);
    foreign->AddPage(new wxPanel(foreign), "one");
    foreign->AddPage(new wxPanel(foreign), "two");
    wxAuiNotebookEvent drop(wxEVT_AUINOTEBOOK_ALLOW_DND, notebook->GetId());
    // The event goes to this notebook but names the foreign one as its object, which is how a
    // handler can tell where the dragged page, index 0, comes from.
    drop.SetEventObject(foreign);
    drop.SetOldSelection(0);
    notebook->GetEventHandler()->ProcessEvent(drop);
    EXPECT_FALSE(drop.IsAllowed());
    foreign->Destroy();
}

TEST_F(CardProperties, NoCardDisablesAndEmptiesThePages)
{
    // The card gets a tag and a link before it is opened, so that the pages have something to
    // lose.
    cards[0]->GetTags().Add("Love");
    auto* link = new qmCardLink;
    link->SetKind(qmCARD_LINK_SHEET);
    link->SetSheetName(sheet->GetName());
    // A new card has no links yet; passing true asks for a list that can be added to.
    cards[0]->GetLinks(true)->AddLink(link);
    Open(cards[0]);
    EXPECT_TRUE(tab->IsEnabled());
    // The rows are the three tags that the document defines, not the single tag on the card.
    EXPECT_EQ(3u, tags->GetTagListCtrl()->GetItemCount());
    EXPECT_EQ(1u, links->GetLinkList()->GetCount());

    panes->SetCard(nullptr, nullptr);
    // IsThisEnabled gives a window's own state. IsEnabled would be false for the pages as soon as
    // their parent is disabled, and so would not show that each page was disabled itself.
    EXPECT_FALSE(tab->IsThisEnabled());
    EXPECT_FALSE(tags->IsThisEnabled());
    EXPECT_FALSE(links->IsThisEnabled());
    EXPECT_FALSE(tab->GetPageWindow(qmCardPropertiesTab::PAGE_PLAYERS)->IsThisEnabled());
    EXPECT_FALSE(tab->GetPageWindow(qmCardPropertiesTab::PAGE_STATISTICS)->IsThisEnabled());
    EXPECT_EQ(0u, tags->GetTagListCtrl()->GetItemCount());
    EXPECT_EQ(nullptr, tags->GetTagListCtrl()->GetTagList());
    EXPECT_EQ(0u, links->GetLinkList()->GetCount());
    EXPECT_EQ("", links->GetDescriptionCtrl()->GetValue());
    // Emptying the pages must not count as an edit.
    EXPECT_FALSE(document->IsModified());

    // A toggle without a card changes no card and makes no command.
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, qmCardTagProperties::ID_CARD_TAG_LIST);
    toggled.SetInt(1);
    tags->GetEventHandler()->ProcessEvent(toggled);
    EXPECT_EQ(nullptr, Processor()->GetCurrentCommand());
    EXPECT_EQ(CardPropertiesNames({"Love"}), cards[0]->GetTags());

    // The pages have to come back to life with the next card. Its link list is empty because this
    // card has no links.
    panes->SetCard(cards[1], document);
    EXPECT_TRUE(tab->IsThisEnabled());
    EXPECT_TRUE(tags->IsThisEnabled());
    EXPECT_EQ(0u, links->GetLinkList()->GetCount());
}

// ---------------------------------------------------------------------------------------------------
// Tags page

TEST(CardTagToggle, OnlyTheToggledNameChanges)
{
    // The checks before and after are compared, and just the difference is carried over to the
    // card's names. In the first row War is new, so it is appended, and Gone, which was not among
    // the checks, stays: Gone, Love becomes Gone, Love, War. In the third row Love has left the
    // checks, so both copies go and X remains. In the last row the unchecked name is "Love", so
    // the card's "love" is left alone.
    struct Case
    {
        const char* what;
        wxArrayString card, before, after, expected;
    } cases[] = {
        {"check keeps unknown names", CardPropertiesNames({"Gone", "Love"}), CardPropertiesNames({"Love"}),
         CardPropertiesNames({"Love", "War"}), CardPropertiesNames({"Gone", "Love", "War"})},
        {"uncheck keeps order of the rest", CardPropertiesNames({"War", "Gone", "Love", "Old"}),
         CardPropertiesNames({"War", "Love"}), CardPropertiesNames({"War"}), CardPropertiesNames({"War", "Gone", "Old"})},
        {"uncheck removes every copy", CardPropertiesNames({"Love", "X", "Love"}), CardPropertiesNames({"Love"}),
         CardPropertiesNames({}), CardPropertiesNames({"X"})},
        {"check of a name already carried adds none", CardPropertiesNames({"Love"}), CardPropertiesNames({}),
         CardPropertiesNames({"Love"}), CardPropertiesNames({"Love"})},
        {"letter case counts", CardPropertiesNames({"love"}), CardPropertiesNames({"Love"}), CardPropertiesNames({}),
         CardPropertiesNames({"love"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, qmApplyTagToggle(c.card, c.before, c.after)) << c.what;
}

// Gone is not a tag of the document, so the page has no row for it, yet a toggle must leave it on
// the card and in its place. Each row runs through toggle, undo and redo in the same open
// document.
TEST_F(CardProperties, TagTogglesAreUndoableCardChangesThatKeepUndefinedNames)
{
    struct Case
    {
        const char* what;
        wxArrayString start;
        const char* tag;
        const char* command;
        wxArrayString after;
    } cases[] = {
        {"add", CardPropertiesNames({"Gone", "Love"}), "War", "Add Tag", CardPropertiesNames({"Gone", "Love", "War"})},
        {"remove", CardPropertiesNames({"Love", "Gone", "War"}), "Love", "Remove Tag",
         CardPropertiesNames({"Gone", "War"})},
        {"add to none", CardPropertiesNames({}), "Peace", "Add Tag", CardPropertiesNames({"Peace"})},
    };
    Open(cards[0]);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A card loaded with these names, as from a file whose tags the document no longer defines.
        canvas->CloseCardEditors();
        // The tags are set while the editors are closed, so that the page takes its checks from
        // them when the card is opened again.
        cards[0]->SetTags(c.start);
        ASSERT_TRUE(canvas->EditCard(cards[0], false));
        document->Modify(false);

        ToggleTag(c.tag);
        EXPECT_EQ(c.after, cards[0]->GetTags());
        EXPECT_EQ(c.command, LastCommandName());
        EXPECT_TRUE(document->IsModified());

        ASSERT_TRUE(Processor()->Undo());
        // SetTags made no command, so this undo goes back to the row's starting tags and no
        // further.
        EXPECT_EQ(c.start, cards[0]->GetTags());
        // The page follows at once, so the next toggle starts from the card as it is.
        EXPECT_EQ(cards[0]->HasTag(c.tag), tags->GetTagListCtrl()->IsChecked(c.tag));

        ASSERT_TRUE(Processor()->Redo());
        EXPECT_EQ(c.after, cards[0]->GetTags());
        EXPECT_EQ(cards[0]->HasTag(c.tag), tags->GetTagListCtrl()->IsChecked(c.tag));
    }
}

// The two toggles cancel out on the card but are not merged: each is a command of its own. Undoing
// the removal brings War back at the end, undoing the addition takes it off again, and then
// nothing is left to undo.
TEST_F(CardProperties, ToggleOnAndOffMakesTwoCommandsAndUndoingBothRestores)
{
    cards[0]->SetTags(CardPropertiesNames({"Old", "Love"}));
    Open(cards[0]);
    ToggleTag("War");
    ToggleTag("War");
    EXPECT_EQ(CardPropertiesNames({"Old", "Love"}), cards[0]->GetTags());
    EXPECT_EQ("Remove Tag", LastCommandName());
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_EQ(CardPropertiesNames({"Old", "Love", "War"}), cards[0]->GetTags());
    // After an undo the current command is the one before it, here the addition.
    EXPECT_EQ("Add Tag", LastCommandName());
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_EQ(CardPropertiesNames({"Old", "Love"}), cards[0]->GetTags());
    EXPECT_FALSE(Processor()->CanUndo());
}

// New, Edit and Remove change the document's tag definitions and not the names on cards. Each step
// is followed through four places that have to agree: the document's list, the page's rows, the
// search pane's copy and the document's active tags.
TEST_F(CardProperties, NewEditAndRemoveTagWorkOnTheDocumentsListWithoutUndo)
{
    cards[0]->SetTags(CardPropertiesNames({"Love"}));
    document->SetActiveTags(CardPropertiesNames({"Love", "War"}));
    Open(cards[0]);
    qmTagSearchPanel* search = SearchPane();
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(view, search->GetView());
    // No row is selected yet, so Edit is off, while New needs no selection and is on.
    EXPECT_FALSE(Enabled(tags, qmCardTagProperties::ID_CARD_TAG_EDIT));
    EXPECT_TRUE(Enabled(tags, qmCardTagProperties::ID_CARD_TAG_NEW));

    {
        qmDialogAnswerer answerer;
        // One answer for each click on New. The cancelled one must leave the three tags and the
        // clean modified state; the second adds Hope as the fourth tag.
        answerer.Answer(wxID_CANCEL).Answer(NameTheTagInTheEditor("Hope"));
        Click(tags, qmCardTagProperties::ID_CARD_TAG_NEW);
        EXPECT_EQ(3, document->GetCardTags().GetCount());
        EXPECT_FALSE(document->IsModified());
        Click(tags, qmCardTagProperties::ID_CARD_TAG_NEW);
        ASSERT_EQ(2u, answerer.GetShownCount());
        EXPECT_EQ("Tag Editor", answerer.GetShown()[1].title);
    }
    EXPECT_EQ(4, document->GetCardTags().GetCount());
    EXPECT_EQ(4u, tags->GetTagListCtrl()->GetItemCount());
    EXPECT_EQ(4, search->GetTagListCopy().GetCount());
    // Defining a tag does not put it on the card being edited.
    EXPECT_FALSE(tags->GetTagListCtrl()->IsChecked("Hope"));
    EXPECT_TRUE(document->IsModified());

    // Renaming a checked tag: the card keeps the name it carries, the search's checked tags follow.
    SelectTag("Love");
    EXPECT_TRUE(Enabled(tags, qmCardTagProperties::ID_CARD_TAG_EDIT));
    {
        qmDialogAnswerer answerer;
        answerer.Answer(NameTheTagInTheEditor("Romance"));
        Click(tags, qmCardTagProperties::ID_CARD_TAG_EDIT);
    }
    ASSERT_NE(nullptr, document->GetCardTags().FindTag("Romance"));
    EXPECT_EQ(nullptr, document->GetCardTags().FindTag("Love"));
    EXPECT_EQ(CardPropertiesNames({"Love"}), cards[0]->GetTags());
    // The card still carries Love, which the document no longer defines, so the renamed row has no
    // check.
    EXPECT_FALSE(tags->GetTagListCtrl()->IsChecked("Romance"));
    // The active name is replaced in place: Romance stands where Love stood.
    EXPECT_EQ(CardPropertiesNames({"Romance", "War"}), document->GetActiveTags());
    EXPECT_TRUE(search->GetTagListCtrl()->IsChecked("Romance"));

    // Removing: No keeps it, Yes deletes it from the list and from the checked tags, never from cards.
    cards[1]->SetTags(CardPropertiesNames({"War"}));
    SelectTag("War");
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO).Answer(wxID_YES);
        Click(tags, qmCardTagProperties::ID_CARD_TAG_REMOVE);
        // Looked at between the two clicks, so that No is seen to have kept the tag.
        EXPECT_NE(nullptr, document->GetCardTags().FindTag("War"));
        Click(tags, qmCardTagProperties::ID_CARD_TAG_REMOVE);
        ASSERT_EQ(2u, answerer.GetShownCount());
        EXPECT_EQ("Delete tag War?", answerer.GetShown()[0].message);
        EXPECT_EQ("Delete Tag", answerer.GetShown()[0].title);
    }
    EXPECT_EQ(nullptr, document->GetCardTags().FindTag("War"));
    EXPECT_EQ(CardPropertiesNames({"War"}), cards[1]->GetTags());
    EXPECT_EQ(CardPropertiesNames({"Romance"}), document->GetActiveTags());
    EXPECT_EQ(wxNOT_FOUND, search->GetTagListCopy().IndexOf("War"));
    // The selected tag is gone and no other row has taken over the selection, so Remove is off.
    EXPECT_FALSE(Enabled(tags, qmCardTagProperties::ID_CARD_TAG_REMOVE));
    // None of this is a command.
    EXPECT_EQ(nullptr, Processor()->GetCurrentCommand());
}

TEST_F(CardProperties, NewTagWorksWithoutACardAndTheSearchPaneRefreshesThePage)
{
    Open(cards[0]);
    panes->SetCard(nullptr, nullptr);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(NameTheTagInTheEditor("Hope"));
        // The page is disabled without a card, but an event sent by hand still reaches its
        // handler.
        Click(tags, qmCardTagProperties::ID_CARD_TAG_NEW);
    }
    EXPECT_NE(nullptr, document->GetCardTags().FindTag("Hope"));
    // The page lists tags just while it has a card. The new tag shows below as the fourth row,
    // once a card is set again.
    EXPECT_EQ(0u, tags->GetTagListCtrl()->GetItemCount());

    // A tag made in the search pane shows in the page of the card being edited.
    panes->SetCard(cards[0], document);
    ASSERT_EQ(4u, tags->GetTagListCtrl()->GetItemCount());
    {
        qmDialogAnswerer answerer;
        answerer.Answer(NameTheTagInTheEditor("Fear"));
        Click(SearchPane(), qmTagSearchPanel::ID_TAG_SEARCH_NEW_TAG);
    }
    // Four rows plus the new one: the page was refreshed without the card being opened again.
    EXPECT_EQ(5u, tags->GetTagListCtrl()->GetItemCount());
}

// ---------------------------------------------------------------------------------------------------
// Links page

TEST_F(CardProperties, LinksListSelectsTheFirstAndDescribesTheSelected)
{
    auto* other = new qmPlotweaveSheet(wxS("Subplot"));
    document->GetSheets().AddSheet(other);
    auto addLink = [this](int kind, const wxString& sheetName, int cardId, const wxString& description) {
        auto* link = new qmCardLink;
        link->SetKind(kind);
        link->SetSheetName(sheetName);
        // An id of -1 goes with a link to a whole sheet, which names no card.
        link->SetCardId(cardId);
        link->SetDescription(description);
        cards[0]->GetLinks(true)->AddLink(link);
    };
    addLink(qmCARD_LINK_SHEET, wxS("Subplot"), -1, wxString());
    addLink(qmCARD_LINK_CARD, sheet->GetName(), cards[2]->GetId(), wxS("Why"));
    // An id this high stands for a card that is no longer in the small test document.
    addLink(qmCARD_LINK_CARD, sheet->GetName(), 999999, wxString());
    Open(cards[0]);

    ASSERT_EQ(3u, links->GetLinkList()->GetCount());
    EXPECT_EQ(0, links->GetLinkList()->GetSelection());
    EXPECT_EQ("Sheet: Subplot\n", links->GetDescriptionCtrl()->GetValue());
    // A card link is listed as the sheet's name, a slash and the card's summary.
    EXPECT_EQ(sheet->GetName() + "/The war", links->GetLinkList()->GetString(1));

    // The writer's own description comes first with a blank line after it, then the sheet and, for
    // a card link, the card's summary. Without a description the text starts at the sheet.
    struct Case
    {
        int row;
        wxString description;
    } cases[] = {
        {1, "Why\n\nSheet: " + sheet->GetName() + "\nCard: The war\n"},
        // A card that no longer exists leaves "Card: " with nothing after it.
        {2, "Sheet: " + sheet->GetName() + "\nCard: "},
        {0, "Sheet: Subplot\n"},
    };
    for (const Case& c : cases)
    {
        // SetSelection sends no event, so the selection event is made by hand afterwards and given
        // straight to the page.
        links->GetLinkList()->SetSelection(c.row);
        wxCommandEvent select(wxEVT_LISTBOX, qmCardLinksPanel::ID_CARD_LINKS_LIST);
        select.SetInt(c.row);
        links->GetEventHandler()->ProcessEvent(select);
        EXPECT_EQ(c.description, links->GetDescriptionCtrl()->GetValue()) << c.row;
        EXPECT_EQ(c.row, links->GetLinkList()->GetSelection());
    }

    // A card without links: empty list and description, Delete and Go To disabled.
    canvas->EditCard(cards[1], false);
    EXPECT_EQ(0u, links->GetLinkList()->GetCount());
    EXPECT_EQ("", links->GetDescriptionCtrl()->GetValue());
    // The buttons need a selected link, and an empty list has none.
    EXPECT_FALSE(Enabled(links, qmCardLinksPanel::ID_CARD_LINKS_DELETE));
    EXPECT_FALSE(Enabled(links, qmCardLinksPanel::ID_CARD_LINKS_GO_TO));
}

// A row is at most eighty characters, and within the list's width: a long sheet name gives way, with an
// ellipsis, to the linked card, whose summary is cut with one too.
TEST_F(CardProperties, LinkRowsFitTheListAndKeepTheLinkedCardInSight)
{
    // A name of 70 letters and a summary of 200 are far over the limit of 80 together, so both
    // parts have to be cut.
    const wxString longName(wxT('S'), 70);
    sheet->SetName(longName);
    cards[2]->SetSummary(wxString(wxT('w'), 200));
    auto* link = new qmCardLink;
    link->SetKind(qmCARD_LINK_CARD);
    // Links refer to a sheet by name, so this one has to carry the name set above.
    link->SetSheetName(longName);
    link->SetCardId(cards[2]->GetId());
    cards[0]->GetLinks(true)->AddLink(link);
    Open(cards[0]);
    ASSERT_EQ(1u, links->GetLinkList()->GetCount());
    wxListBox* list = links->GetLinkList();
    const wxString row = list->GetString(0);
    EXPECT_LE(row.length(), 80u);
    EXPECT_TRUE(row.StartsWith("S")) << row;
    // The pattern is the end of a cut sheet name, the separator and the first letter of the
    // summary, which consists of that letter alone. The check below it covers the cut in the
    // summary.
    EXPECT_NE(wxNOT_FOUND, row.Find(".../w")) << "the linked card is not in sight: " << row;
    EXPECT_TRUE(row.EndsWith("...")) << row;
    // Measured in the list's own font, because a row within 80 characters can still be too wide in
    // pixels.
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    EXPECT_LE(dc.GetTextExtent(row).x, list->GetClientSize().x) << row;
}

// Runs through the three things that can be chosen in the selector. A card gives a card link with
// the card's id; a level gives a plain link to the sheet that holds it; a sheet gives a link to
// that sheet. The last two have -1 as the card id.
TEST_F(CardProperties, CreateLinkTableWithUndoAndRedo)
{
    auto* other = new qmPlotweaveSheet(wxS("Subplot"));
    document->GetSheets().AddSheet(other);
    Open(cards[0]);
    struct Case
    {
        const char* what;
        std::function<int(wxDialog*)> answer;
        int kind;
        wxString sheetName;
        int cardId;
    } cases[] = {
        {"card", CardPropertiesChoose(cards[1], nullptr, nullptr), qmCARD_LINK_CARD, sheet->GetName(),
         cards[1]->GetId()},
        {"level", CardPropertiesChoose(nullptr, level, nullptr), qmCARD_LINK_SHEET, sheet->GetName(), -1},
        {"sheet", CardPropertiesChoose(nullptr, nullptr, other), qmCARD_LINK_SHEET, wxS("Subplot"), -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            qmDialogAnswerer answerer;
            answerer.Answer(c.answer);
            Click(links, qmCardLinksPanel::ID_CARD_LINKS_CREATE);
            ASSERT_EQ(1u, answerer.GetShownCount());
            EXPECT_EQ("Object Selection", answerer.GetShown()[0].title);
        }
        ASSERT_TRUE(cards[0]->HasLinks());
        ASSERT_EQ(1, cards[0]->GetLinks()->GetCount());
        // The link is looked up afresh in each row, and the pointer is not used after the undo
        // below.
        const qmCardLink* link = cards[0]->GetLinks()->GetLink(0);
        EXPECT_EQ(c.kind, link->GetKind());
        EXPECT_EQ(c.sheetName, link->GetSheetName());
        EXPECT_EQ(c.cardId, link->GetCardId());
        EXPECT_EQ("Add Link", LastCommandName());
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(1u, links->GetLinkList()->GetCount());
        EXPECT_EQ(0, links->GetLinkList()->GetSelection());

        ASSERT_TRUE(Processor()->Undo());
        // With its one link undone the card counts as having no links at all, just as before the
        // first click.
        EXPECT_FALSE(cards[0]->HasLinks());
        EXPECT_EQ(0u, links->GetLinkList()->GetCount());
        ASSERT_TRUE(Processor()->Redo());
        EXPECT_EQ(1, cards[0]->GetLinks()->GetCount());
        EXPECT_EQ(1u, links->GetLinkList()->GetCount());
        // Undone once more, because the next row again expects to find exactly one link.
        ASSERT_TRUE(Processor()->Undo());
    }
}

TEST_F(CardProperties, CreateLinkRefusesTheSameCardAndIgnoresCancel)
{
    Open(cards[0]);
    qmDialogAnswerer answerer;
    // Three answers for two clicks: the first click uses the selector's choice and the OK for the
    // refusal, the second the Cancel.
    answerer.Answer(CardPropertiesChoose(cards[0], nullptr, nullptr)).Answer(wxID_OK).Answer(wxID_CANCEL);
    Click(links, qmCardLinksPanel::ID_CARD_LINKS_CREATE);
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("Sorry, you cannot link to the same card.", answerer.GetShown()[1].message);
    EXPECT_EQ("Card Link", answerer.GetShown()[1].title);
    Click(links, qmCardLinksPanel::ID_CARD_LINKS_CREATE);
    EXPECT_FALSE(cards[0]->HasLinks());
    EXPECT_EQ(nullptr, Processor()->GetCurrentCommand());
    EXPECT_FALSE(document->IsModified());
    // No dialog came up beyond the three that were answered.
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

// The two results follow different rules: the sheet is added for good, while the link is a
// command. Undo therefore takes the link away and leaves the document with one sheet more than at
// the start.
TEST_F(CardProperties, LinkToNewSheetAddsTheSheetWithoutUndoAndTheLinkWithIt)
{
    Open(cards[0]);
    const int sheets = document->GetSheets().GetCount();
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_CANCEL);
        Click(links, qmCardLinksPanel::ID_CARD_LINKS_NEW_SHEET);
        EXPECT_EQ(1u, answerer.GetShownCount());
    }
    // Cancelling must leave no half-made sheet behind, and no command or link either.
    EXPECT_EQ(sheets, document->GetSheets().GetCount());
    EXPECT_EQ(nullptr, Processor()->GetCurrentCommand());
    EXPECT_FALSE(cards[0]->HasLinks());

    {
        qmDialogAnswerer answerer;
        answerer.Answer([](wxDialog* dialog) {
            auto* properties = dynamic_cast<qmSheetPropertiesDialog*>(dialog);
            if (!properties)
                return int(wxID_CANCEL);
            properties->GetIdentificationPage()->GetNameCtrl()->SetValue("Flashbacks");
            // Set to 0 first, so that any other value after the click comes from the dialog's own
            // OK handling. If the code is still 0, the dialog did not accept, and the answer
            // becomes Cancel.
            dialog->SetReturnCode(0);
            qmClickButton(dialog, qmSheetPropertiesDialog::ID_SHEET_OK);
            return dialog->GetReturnCode() ? dialog->GetReturnCode() : int(wxID_CANCEL);
        });
        Click(links, qmCardLinksPanel::ID_CARD_LINKS_NEW_SHEET);
        EXPECT_EQ(0, answerer.GetUnexpectedCount());
    }
    ASSERT_EQ(sheets + 1, document->GetSheets().GetCount());
    qmPlotweaveSheet* added = document->GetSheets().FindSheetByName("Flashbacks");
    ASSERT_NE(nullptr, added);
    // The new sheet has to come with at least one level.
    EXPECT_NE(nullptr, added->GetLastLevel());
    ASSERT_TRUE(cards[0]->HasLinks());
    EXPECT_EQ(qmCARD_LINK_SHEET, cards[0]->GetLinks()->GetLink(0)->GetKind());
    EXPECT_EQ("Flashbacks", cards[0]->GetLinks()->GetLink(0)->GetSheetName());
    EXPECT_EQ("Add Link", LastCommandName());
    EXPECT_TRUE(document->IsModified());

    ASSERT_TRUE(Processor()->Undo());
    EXPECT_FALSE(cards[0]->HasLinks());
    EXPECT_EQ(sheets + 1, document->GetSheets().GetCount());
}

TEST_F(CardProperties, DeleteLinkAsksAndIsUndoable)
{
    // No sheets of these names are added to the document; the rows and the question take their
    // text from the link itself.
    for (const char* name : {"First", "Second"})
    {
        auto* link = new qmCardLink;
        link->SetKind(qmCARD_LINK_SHEET);
        link->SetSheetName(name);
        cards[0]->GetLinks(true)->AddLink(link);
    }
    Open(cards[0]);
    // The second row is chosen, so a handler that always took the first would be noticed.
    links->GetLinkList()->SetSelection(1);
    EXPECT_TRUE(Enabled(links, qmCardLinksPanel::ID_CARD_LINKS_DELETE));
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO).Answer(wxID_YES);
        Click(links, qmCardLinksPanel::ID_CARD_LINKS_DELETE);
        // After No both links are still there and no command has been made. The same click with
        // Yes then deletes.
        EXPECT_EQ(2, cards[0]->GetLinks()->GetCount());
        EXPECT_EQ(nullptr, Processor()->GetCurrentCommand());
        Click(links, qmCardLinksPanel::ID_CARD_LINKS_DELETE);
        ASSERT_EQ(2u, answerer.GetShownCount());
        EXPECT_EQ("Delete link Second?", answerer.GetShown()[0].message);
        EXPECT_EQ("Delete Link", answerer.GetShown()[0].title);
    }
    ASSERT_EQ(1, cards[0]->GetLinks()->GetCount());
    EXPECT_EQ("First", cards[0]->GetLinks()->GetLink(0)->GetSheetName());
    EXPECT_EQ("Delete Link", LastCommandName());
    EXPECT_EQ(CardPropertiesNames({"First"}), ListRows());

    ASSERT_TRUE(Processor()->Undo());
    // The rows are read from the page and not from the card, so this shows that the page follows
    // undo and redo.
    EXPECT_EQ(CardPropertiesNames({"First", "Second"}), ListRows());
    ASSERT_TRUE(Processor()->Redo());
    EXPECT_EQ(CardPropertiesNames({"First"}), ListRows());
}

TEST_F(CardProperties, GoToLinkShowsTheLinkedSheet)
{
    auto* other = new qmPlotweaveSheet(wxS("Subplot"));
    document->GetSheets().AddSheet(other);
    // The order matters: the new sheet takes over the first sheet's structure, makes its levels
    // from it, and then has those levels recalculated.
    other->GetStructureDefinition().Copy(sheet->GetStructureDefinition());
    other->SyncLevelsWithStructure(true);
    other->RecalcLevels(document);
    auto* link = new qmCardLink;
    link->SetKind(qmCARD_LINK_SHEET);
    link->SetSheetName(wxS("Subplot"));
    cards[0]->GetLinks(true)->AddLink(link);
    Open(cards[0]);
    ASSERT_EQ(sheet, view->GetCurrentSheet());
    // Opening the card selects its first link, so Go To has a target although no row is chosen
    // here.
    Click(links, qmCardLinksPanel::ID_CARD_LINKS_GO_TO);
    EXPECT_EQ(other, view->GetCurrentSheet());
}

TEST_F(CardProperties, SelectingTheStatisticsPageBringsStaleFiguresUpToDate)
{
    Open(cards[0]);
    qmCardPropertiesNotebook* notebook = tab->GetNotebook();
    qmCardStatisticsPropertiesPanel* statistics = tab->GetStatisticsPage();
    ASSERT_NE(nullptr, statistics);
    // Sends the page-changed event without turning the page. The source is a parameter, so the
    // event can also be made to look as if it came from another notebook.
    auto changePage = [notebook](wxObject* source, int page) {
        wxAuiNotebookEvent changed(wxEVT_AUINOTEBOOK_PAGE_CHANGED, notebook->GetId());
        changed.SetEventObject(source);
        changed.SetSelection(page);
        notebook->GetEventHandler()->ProcessEvent(changed);
    };
    // Makes the figures stale on purpose, so that being up to date later can be traced to the page
    // change.
    statistics->Invalidate();
    ASSERT_FALSE(statistics->IsUpToDate());
    // Another page, or the page index 3 of some other notebook, leaves the figures alone.
    changePage(notebook, qmCardPropertiesTab::PAGE_LINKS);
    EXPECT_FALSE(statistics->IsUpToDate());
    auto* foreign = new wxAuiNotebook(main.frame);
    changePage(foreign, qmCardPropertiesTab::PAGE_STATISTICS);
    EXPECT_FALSE(statistics->IsUpToDate());
    foreign->Destroy();

    // Both conditions hold now: the event comes from this notebook and names the statistics page.
    changePage(notebook, qmCardPropertiesTab::PAGE_STATISTICS);
    EXPECT_TRUE(statistics->IsUpToDate());
    EXPECT_EQ(cards[0], statistics->GetCard());
}

// Pictures of the Tags and Links pages in the program's window, for a person to look at
// (QM_CARD_PROPERTIES_SCREENSHOT names the folder).
TEST_F(CardProperties, DISABLED_WriteScreenshots)
{
    // Google Test skips a test whose name starts with DISABLED_ unless such tests are asked for.
    // Run without the folder variable, it fails at once and writes nothing.
    wxString folder;
    ASSERT_TRUE(wxGetEnv("QM_CARD_PROPERTIES_SCREENSHOT", &folder));
    cards[0]->SetTags(CardPropertiesNames({"Love", "Peace"}));
    auto* link = new qmCardLink;
    link->SetKind(qmCARD_LINK_CARD);
    link->SetSheetName(sheet->GetName());
    link->SetCardId(cards[2]->GetId());
    link->SetDescription("The quarrel that starts the war");
    cards[0]->GetLinks(true)->AddLink(link);
    Open(cards[0]);
    main.frame->SetSize(1280, 900);
    // The Properties pane has to be in front before one of its notebook pages can be seen in the
    // picture.
    main.Windows().SelectPage("Properties");
    auto shoot = [&](int page, const wxString& name) {
        tab->GetNotebook()->SetSelection(page);
        // The picture is taken of the whole main window, after the page has been selected.
        ASSERT_TRUE(WriteWindowPicture(main.frame, folder + "/" + name));
    };
    // The screen of the virtual display keeps the first picture taken; one page a run.
    wxString page;
    // Any value other than "Links", or no variable at all, gives the picture of the Tags page.
    if (wxGetEnv("QM_CARD_PROPERTIES_PAGE", &page) && page == "Links")
        shoot(qmCardPropertiesTab::PAGE_LINKS, "card-properties-links.png");
    else
        shoot(qmCardPropertiesTab::PAGE_TAGS, "card-properties-tags.png");
}

TEST_F(CardProperties, UndoReloadsTheFloatingEditorsPagesWhileItIsOpen)
{
    cards[0]->SetTags(CardPropertiesNames({"Gone"}));
    Open(cards[0]);
    view->ShowFloatingCardEditor();
    // GetEditWindows now returns the floating set, while the fixture's panes pointer still means
    // the docked one.
    qmPlotweaveEditWindows* floating = main.Windows().GetEditWindows();
    ASSERT_NE(floating, panes);
    ASSERT_EQ(cards[0], floating->GetCard());
    ASSERT_NE(nullptr, floating->GetPropertiesTab());
    EXPECT_EQ(0u, tags->GetTagListCtrl()->GetItemCount()); // the docked page was emptied
    // ToggleTag works on the page this member points to, so it is moved to the floating editor's
    // page.
    tags = floating->GetPropertiesTab()->GetTagsPage();
    // Love, War and Peace have rows; Gone is not defined in the document and has none, though the
    // card carries it.
    ASSERT_EQ(3u, tags->GetTagListCtrl()->GetItemCount());

    ToggleTag("War");
    EXPECT_EQ(CardPropertiesNames({"Gone", "War"}), cards[0]->GetTags());
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_EQ(CardPropertiesNames({"Gone"}), cards[0]->GetTags());
    EXPECT_FALSE(tags->GetTagListCtrl()->IsChecked("War"));
    // A second toggle starts from the undone state, not from the page's stale one.
    ToggleTag("Love");
    EXPECT_EQ(CardPropertiesNames({"Gone", "Love"}), cards[0]->GetTags());
    // Closes the floating window before the fixture takes down the main window; passing true means
    // that the close cannot be vetoed.
    if (wxFrame* frame = main.Windows().GetFloatingEditor())
        frame->Close(true);
}
