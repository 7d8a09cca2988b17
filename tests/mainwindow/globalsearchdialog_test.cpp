/*
 * Drives the search dialog through its events and reads back the result rows, status text, button
 * states and area tree. The fixture puts two handlers with fixed entries into a dialog before
 * creating it; a search fills the list from them, and the navigation buttons make them record the
 * hits they are asked to show. The last two tests work through the main window instead: one checks
 * what is kept in the config when the dialog is closed and opened again, the other which outline
 * document the main window reports.
 */
#include "mainwindow/globalsearchdialog.h"

#include "controls/checktreectrl.h"
#include "mainwindow/globalsearch.h"
#include "mainwindow/mainframe.h"
#include "toolhost/toolhooks.h"
#include "outline/model/document.h"
#include "projects/projectmanager.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/sstream.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace
{
// A handler over a fixed list of (category, subcategory, text) entries; every entry holding the search
// text is a hit. Records the hits it is asked to show.
class SearchDialogTestHandler : public wxGlobalSearchHandler
{
public:
    // The pointers are not owned, so they have to refer to string literals. An empty subcategory
    // means the entry has none.
    struct Entry
    {
        const char* category;
        const char* subcategory;
        const char* text;
    };

    // The vector behind shown belongs to the caller and must outlive the handler, because GoToItem
    // writes to it.
    SearchDialogTestHandler(const wxString& name, std::vector<Entry> entries, std::vector<std::string>* shown)
        : wxGlobalSearchHandler(name), m_entries(std::move(entries)), m_shown(shown)
    {
    }

    // Built on GetCategories so that the two cannot disagree. Index compares case-sensitively.
    bool HasCategory(const wxString& category) const override
    {
        wxArrayString names;
        GetCategories(names);
        return names.Index(category) != wxNOT_FOUND;
    }
    // Names come in order of first appearance and without repeats: three "Fruit" entries give one
    // category.
    bool GetCategories(wxArrayString& names) const override
    {
        for (const Entry& entry : m_entries)
            if (names.Index(entry.category) == wxNOT_FOUND)
                names.Add(entry.category);
        return true;
    }
    // Blank subcategories are left out, so a category such as "animals" yields no names and the
    // result is false.
    bool GetSubcategories(const wxString& category, wxArrayString& names) const override
    {
        for (const Entry& entry : m_entries)
            if (category == entry.category && *entry.subcategory && names.Index(entry.subcategory) == wxNOT_FOUND)
                names.Add(entry.subcategory);
        return !names.IsEmpty();
    }
    bool BeginSearch() override
    {
        m_next = 0;
        return true;
    }
    // Resumes where the last call stopped and returns at the first match. It looks at the
    // category's flag but not at the subcategory's, and ignores tags and search options; the match
    // is a case-sensitive substring test.
    bool FindNext(const wxString& text, const wxArrayString&, int, wxGlobalSearchItem& item) override
    {
        while (m_next < m_entries.size())
        {
            // The position moves on before the entry is tested, so neither a rejected entry nor a
            // hit is seen again on the next call.
            const Entry& entry = m_entries[m_next++];
            if (!IsCategoryEnabled(entry.category) || !wxString(entry.text).Contains(text))
                continue;
            item.SetCategory(entry.category);
            // Set even when empty, so that no subcategory can linger from the hit before.
            item.SetSubcategory(entry.subcategory);
            item.SetContext(entry.text);
            item.SetLocation(entry.text);
            return true;
        }
        return false;
    }
    bool GoToItem(const wxGlobalSearchItem& item) override
    {
        // The location is the entry's text, so the recorded list reads as the texts in the order
        // they were shown.
        m_shown->push_back(item.GetLocation().ToStdString());
        return true;
    }

private:
    std::vector<Entry> m_entries;
    std::vector<std::string>* m_shown;
    size_t m_next = 0;
};

struct SearchDialogFixture
{
    // The handlers go in between construction and Create, so they are there when the dialog builds
    // its controls. The shown member is already constructed when the body runs, so its address can
    // be handed out.
    SearchDialogFixture()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "search");
        dialog = new wxGlobalSearchDialog;
        dialog->AddHandler(new SearchDialogTestHandler(
            wxT("Garden"),
            {{"Fruit", "Red", "red apple"}, {"Fruit", "Green", "green apple"}, {"Fruit", "Red", "cherry"}}, &shown));
        dialog->AddHandler(new SearchDialogTestHandler(wxT("Zoo"), {{"animals", "", "apple-eating ape"}}, &shown));
        dialog->Create(frame, 30000, "Search", wxDefaultPosition, wxSize(267, 185),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog->Show();
    }
    // Destroy only queues a top-level window; ProcessIdle then deletes it. Doing this here clears
    // the windows before the next test, and before the shown vector that the handlers point to is
    // gone.
    ~SearchDialogFixture()
    {
        dialog->Destroy();
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Gives null when the id is not found or the control has another type.
    template <typename T> T* Find(int id) const { return wxDynamicCast(dialog->FindWindow(id), T); }
    wxListCtrl* List() const { return Find<wxListCtrl>(wxGlobalSearchDialog::ID_RESULTS); }
    wxCheckTreeCtrl* Tree() const { return Find<wxCheckTreeCtrl>(wxGlobalSearchDialog::ID_AREAS); }

    // Sends the event straight to the button's handler, so it arrives even when the button is
    // disabled. The stepping test relies on this at both ends of the list.
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
    // Asks the dialog's update handler for the state instead of reading the control, so there is
    // no need to wait for idle time. If no handler sets a state, the control counts as enabled.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->GetEventHandler()->ProcessEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }
    void Search(const wxString& text)
    {
        // ChangeValue sends no text event, so the Enter event below is what starts the search.
        Find<wxSearchCtrl>(wxGlobalSearchDialog::ID_SEARCH_TEXT)->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, wxGlobalSearchDialog::ID_SEARCH_TEXT);
        dialog->GetEventHandler()->ProcessEvent(enter);
    }
    // The rows' context texts in list order.
    std::string Rows() const
    {
        std::string rows;
        for (int row = 0; row < List()->GetItemCount(); row++)
            rows += (row ? ", " : "") + List()->GetItemText(row, 1).ToStdString();
        return rows;
    }
    // The status label is recognised by the word "found" among the dialog's direct children. The
    // result is empty when no label has it.
    std::string StatusText() const
    {
        for (wxWindowList::compatibility_iterator node = dialog->GetChildren().GetFirst(); node; node = node->GetNext())
        {
            wxStaticText* text = wxDynamicCast(node->GetData(), wxStaticText);
            const wxString label = text ? text->GetLabel() : wxString();
            if (label.Contains("found"))
                return label.ToStdString();
        }
        return "";
    }
    // Clears the old selection first, so that afterwards exactly the given rows are selected. An
    // empty list leaves none.
    void SelectRows(std::initializer_list<int> rows)
    {
        for (int row = 0; row < List()->GetItemCount(); row++)
            List()->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (int row : rows)
            List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // Toggles a tree item as the writer does: Space on the selected item.
    void Toggle(const wxTreeItemId& item)
    {
        Tree()->SelectItem(item);
        // The key event goes directly to the tree, so the test does not depend on keyboard focus.
        wxKeyEvent space(wxEVT_CHAR);
        space.m_keyCode = WXK_SPACE;
        Tree()->GetEventHandler()->ProcessEvent(space);
    }
    // Looks at direct children only and returns an invalid id when no text matches.
    wxTreeItemId Child(const wxTreeItemId& parent, const wxString& text) const
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = Tree()->GetFirstChild(parent, cookie); child.IsOk();
             child = Tree()->GetNextChild(parent, cookie))
            if (Tree()->GetItemText(child) == text)
                return child;
        return wxTreeItemId();
    }
    // The item must be valid and carry check data, since the pointer is used without a test.
    bool Checked(const wxTreeItemId& item) const { return Tree()->GetCheckItemData(item)->IsChecked(); }

    wxFrame* frame = nullptr;
    wxGlobalSearchDialog* dialog = nullptr;
    std::vector<std::string> shown;
};
} // namespace

TEST(GlobalSearchDialog, SearchesFillTheNumberedListAndTheStatus)
{
    SearchDialogFixture f;
    // With no text and no results there is nothing to search for or step through.
    EXPECT_FALSE(f.Enabled(wxGlobalSearchDialog::ID_SEARCH));
    EXPECT_FALSE(f.Enabled(wxGlobalSearchDialog::ID_FIRST));
    f.Search("apple");
    // Hits follow the order in which the handlers were added, Garden before Zoo, and the numbering
    // runs across both: the ape is number 3.
    EXPECT_EQ("red apple, green apple, apple-eating ape", f.Rows());
    EXPECT_EQ("3", f.List()->GetItemText(2, 0));
    EXPECT_EQ("3 results found.", f.StatusText());
    EXPECT_TRUE(f.Enabled(wxGlobalSearchDialog::ID_SEARCH));

    f.Search("cherry");
    // A new search replaces the rows; it does not add to them.
    EXPECT_EQ("cherry", f.Rows());
    EXPECT_EQ("1 result found.", f.StatusText());
    f.Search("banana");
    EXPECT_EQ("", f.Rows());
    EXPECT_EQ("No results found.", f.StatusText());

    // Enter in an empty field searches nothing: the results stay.
    f.Search("apple");
    f.Search("");
    EXPECT_EQ(3, f.List()->GetItemCount());
    EXPECT_FALSE(f.Enabled(wxGlobalSearchDialog::ID_SEARCH));
}

// The writer's keys, through the X server: Enter in the search field searches, Escape closes the window.
TEST(GlobalSearchDialog, EnterSearchesAndEscapeClosesFromTheKeyboard)
{
    SearchDialogFixture f;
    f.dialog->Raise();
    qmSettleWindows();
    auto* field = f.Find<wxSearchCtrl>(wxGlobalSearchDialog::ID_SEARCH_TEXT);
    qmClickWindow(field);
    field->SetFocus();
    qmSettleWindows();
    qmTypeText("apple");
    qmPressKey(WXK_RETURN);
    // Enter must start the search without also closing the dialog, which the next check confirms.
    EXPECT_EQ("red apple, green apple, apple-eating ape", f.Rows());
    EXPECT_TRUE(f.dialog->IsShown());

    qmPressKey(WXK_ESCAPE);
    EXPECT_FALSE(f.dialog->IsShown());
}

TEST(GlobalSearchDialog, SortingByACategoryIgnoresCaseAndHoldsForTheNextSearch)
{
    SearchDialogFixture f;
    // "ap" matches both apples and the ape but not "cherry", which gives two rows of one category
    // and one of another.
    f.Search("ap");
    wxListEvent click(wxEVT_LIST_COL_CLICK, wxGlobalSearchDialog::ID_RESULTS);
    // Column 2 is the category. Plain character order would put "Fruit" before "animals", so the
    // ape comes first only if case is ignored. The two Fruit rows keep the order they were found
    // in.
    click.m_col = 2;
    f.dialog->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(2, f.dialog->GetSortColumn());
    EXPECT_EQ("apple-eating ape, red apple, green apple", f.Rows());
    // The chosen sort column stays in force, so the new results come out sorted without another
    // click.
    f.Search("apple");
    EXPECT_EQ("apple-eating ape, red apple, green apple", f.Rows());
    // Sorting by the number column brings back the order of finding.
    click.m_col = 0;
    f.dialog->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ("red apple, green apple, apple-eating ape", f.Rows());
}

TEST(GlobalSearchDialog, StepsThroughTheResultsFromTheFirstSelectedRow)
{
    SearchDialogFixture f;
    f.Search("apple");
    // Selects row 0 and shows its hit; each button that moves the selection also shows the row it
    // lands on.
    f.Click(wxGlobalSearchDialog::ID_FIRST);
    f.Click(wxGlobalSearchDialog::ID_PREVIOUS); // row 0: nothing
    EXPECT_FALSE(f.Enabled(wxGlobalSearchDialog::ID_PREVIOUS));
    f.Click(wxGlobalSearchDialog::ID_NEXT);
    f.Click(wxGlobalSearchDialog::ID_LAST);
    f.Click(wxGlobalSearchDialog::ID_NEXT); // last row: nothing
    EXPECT_FALSE(f.Enabled(wxGlobalSearchDialog::ID_NEXT));
    // Five clicks give three entries, since the two at the ends of the list do nothing.
    EXPECT_EQ((std::vector<std::string>{"red apple", "green apple", "apple-eating ape"}), f.shown);

    // Several rows selected: both directions start from the first one.
    f.shown.clear();
    // Previous goes from row 1 to row 0 and shows "red apple". With rows 0 and 2 selected, Next
    // goes from row 0 to row 1, and Go then shows row 1 once more, hence "green apple" twice.
    f.SelectRows({1, 2});
    f.Click(wxGlobalSearchDialog::ID_PREVIOUS);
    f.SelectRows({0, 2});
    f.Click(wxGlobalSearchDialog::ID_NEXT);
    f.Click(wxGlobalSearchDialog::ID_GO);
    EXPECT_EQ((std::vector<std::string>{"red apple", "green apple", "green apple"}), f.shown);
    f.SelectRows({});
    EXPECT_FALSE(f.Enabled(wxGlobalSearchDialog::ID_GO));
}

TEST(GlobalSearchDialog, CategoriesAndSubcategoriesCheckEachOther)
{
    SearchDialogFixture f;
    const wxTreeItemId root = f.Tree()->GetRootItem();
    const wxTreeItemId fruit = f.Child(root, "Fruit");
    ASSERT_TRUE(fruit.IsOk());
    const wxTreeItemId red = f.Child(fruit, "Red");
    const wxTreeItemId green = f.Child(fruit, "Green");
    // The tree starts with everything under Fruit checked, so the first toggle is an unchecking.
    ASSERT_TRUE(f.Checked(fruit) && f.Checked(red) && f.Checked(green));

    f.Toggle(fruit);
    EXPECT_FALSE(f.Checked(fruit));
    EXPECT_FALSE(f.Checked(red));
    EXPECT_FALSE(f.Checked(green));
    EXPECT_TRUE(f.dialog->GetOptionsChanged());
    f.Search("apple");
    // The unchecked category has reached the handler's flag, which FindNext tests, so the Garden
    // hits are gone.
    EXPECT_EQ("apple-eating ape", f.Rows());

    // Checking a subcategory checks its category too, as it would have no effect under a disabled
    // one, but leaves its sibling alone.
    f.Toggle(green);
    EXPECT_TRUE(f.Checked(fruit));
    EXPECT_TRUE(f.Checked(green));
    EXPECT_FALSE(f.Checked(red));
    // Unchecking the last checked subcategory leaves its category checked.
    f.Toggle(green);
    EXPECT_TRUE(f.Checked(fruit));
    // The same state must hold in the handler and not just in the tree: the category is on while
    // its subcategory is off.
    wxGlobalSearchHandler* garden = f.dialog->GetManager()->FindHandler(wxT("Garden"));
    EXPECT_TRUE(garden->IsCategoryEnabled(wxT("Fruit")));
    EXPECT_FALSE(garden->IsSubcategoryEnabled(wxT("Fruit"), wxT("Green")));
}

TEST(GlobalSearchDialog, ClosingHidesAndKeepsResultsOptionsAndTree)
{
    SearchDialogFixture f;
    wxCheckBox* matchCase = f.Find<wxCheckBox>(wxGlobalSearchDialog::ID_MATCH_CASE);
    // SetValue sends no event, so the manager's options must have picked up the tick by the time
    // the search is done.
    matchCase->SetValue(true);
    f.Toggle(f.Child(f.Tree()->GetRootItem(), "animals"));
    f.Search("apple");
    EXPECT_EQ(wxGLOBAL_SEARCH_MATCH_CASE, f.dialog->GetManager()->GetOptions());
    f.dialog->SetSize(40, 50, 900, 640);
    // Cancel hides the dialog without destroying it, so the pointer stays good for the checks and
    // the second Show.
    f.Click(wxID_CANCEL);
    EXPECT_FALSE(f.dialog->IsShown());
    EXPECT_EQ(900, f.dialog->GetRememberedRect().width);

    f.dialog->Show();
    // No search runs after reopening, so these are the rows kept from before. The ape is missing
    // because "animals" was unchecked.
    EXPECT_EQ("red apple, green apple", f.Rows());
    EXPECT_TRUE(matchCase->GetValue());
    EXPECT_FALSE(f.Checked(f.Child(f.Tree()->GetRootItem(), "animals")));
}

TEST(GlobalSearchDialog, TheMainWindowKeepsOptionsAndGeometryAcrossCloseAndReopen)
{
    pmProjectManager manager;
    // A config read from an empty stream starts without entries and is not tied to a file, so the
    // values checked later were written during this test.
    wxStringInputStream empty(wxString{});
    wxFileConfig* config = new wxFileConfig(empty);
    manager.SetConfig(config);
    auto* frame = new qmMainFrame(true, true, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxPoint(0, 0),
                                  wxSize(600, 400), wxDEFAULT_FRAME_STYLE);
    ASSERT_TRUE(frame->ShowGlobalSearch(true, wxString()));
    wxGlobalSearchDialog* dialog = frame->m_globalSearchDialog;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(30000, dialog->GetId());
    EXPECT_EQ("Search", dialog->GetTitle());
    EXPECT_EQ(4u, dialog->GetManager()->GetHandlers().GetCount());
    EXPECT_TRUE(dialog->GetManager()->FindHandler(wxT("Scraps")));

    wxCheckBox* wholeWord = wxDynamicCast(dialog->FindWindow(wxGlobalSearchDialog::ID_WHOLE_WORD), wxCheckBox);
    wholeWord->SetValue(true);
    // Setting the box in code sends no event, so the test sends the one a click would cause before
    // it transfers the controls' values.
    wxCommandEvent ticked(wxEVT_CHECKBOX, wxGlobalSearchDialog::ID_WHOLE_WORD);
    dialog->GetEventHandler()->ProcessEvent(ticked);
    dialog->TransferDataFromWindow();
    dialog->SetSize(30, 40, 920, 630);
    // Unlike Cancel, this drops the dialog and clears the frame's pointer. The local dialog
    // pointer must not be used again until it is fetched anew below.
    EXPECT_TRUE(frame->CloseGlobalSearch());
    EXPECT_EQ(nullptr, frame->m_globalSearchDialog);
    EXPECT_EQ(920, config->ReadLong("GlobalSearch/WindowW", 0));
    EXPECT_EQ(630, config->ReadLong("GlobalSearch/WindowH", 0));
    EXPECT_TRUE(config->ReadBool("GlobalSearchOptions/MatchWholeWord", false));

    ASSERT_TRUE(frame->ShowGlobalSearch(true, wxString()));
    dialog = frame->m_globalSearchDialog;
    // This is a new dialog, so its size and the ticked box must come from the config written on
    // closing.
    EXPECT_EQ(920, dialog->GetSize().x);
    EXPECT_EQ(630, dialog->GetSize().y);
    EXPECT_TRUE(wxDynamicCast(dialog->FindWindow(wxGlobalSearchDialog::ID_WHOLE_WORD), wxCheckBox)->GetValue());
    // Hiding through the main window keeps the dialog alive, so it can still be asked whether it
    // is shown.
    EXPECT_TRUE(frame->ShowGlobalSearch(false, wxString()));
    EXPECT_FALSE(dialog->IsShown());
    frame->CloseGlobalSearch();
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

namespace
{
// OnDraw is pure virtual in wxView; the empty override is what allows an instance to be made.
class SearchDialogOutlineView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

// Registers itself for as long as it lives and resets the global pointer to null at the end, so it
// must outlast the calls that use it. Two at once would replace each other.
class SearchDialogOutlineHooks : public qmToolWindowHooks
{
public:
    SearchDialogOutlineHooks() { qmSetToolWindowHooks(this); }
    ~SearchDialogOutlineHooks() override { qmSetToolWindowHooks(nullptr); }
    // Gives the same view whatever window it is asked about; null stands for an outliner without a
    // view.
    wxView* GetOutlineView(wxWindow*) override { return view; }
    wxView* view = nullptr;
};
} // namespace

TEST(GlobalSearchDialog, TheMainWindowsOutlineIsTheOneItsOutlinerShows)
{
    pmProjectManager manager;
    SearchDialogOutlineHooks hooks;
    auto* frame = new qmMainFrame(true, true, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxPoint(0, 0),
                                  wxSize(600, 400), wxDEFAULT_FRAME_STYLE);
    // There is no outliner window yet, so there is no document to report.
    EXPECT_EQ(nullptr, frame->GetPlotweaveDocument());
    frame->m_plotweaveWindow = new wxWindow(frame, wxID_ANY);
    auto* document = new qmPlotweaveDocument;
    auto* view = new SearchDialogOutlineView;
    // Links the two both ways: the view is added to the document's list, and the main window can
    // reach the document from the view.
    view->SetDocument(document);
    hooks.view = view;
    EXPECT_EQ(document, frame->GetPlotweaveDocument());
    // Cleared before the view is deleted, so that the hook does not hand out a dangling pointer
    // while the frame shuts down.
    hooks.view = nullptr;
    // A modified document would ask about saving when its last view goes, which would block the
    // test.
    document->Modify(false);
    // The document goes with its last view.
    delete view;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
