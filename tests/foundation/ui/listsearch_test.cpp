/*
 * Tests a list search helper that steps through matches, a table of names and their displayed
 * choices, and small helpers for text, list controls and paired lists. The search tests use a
 * subclass that replaces the two ends of the helper: DoSearch filters a fixed set of names and
 * passes the result to SetMatches, and the helper then calls SelectMatch, which records the item.
 * Selections can therefore be checked without a real list. The helper needs a window set with
 * SetList before it searches or steps, so the order of the setup calls matters.
 */
#include <gtest/gtest.h>

#include "foundation/ui/listsearch.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace {
// Records what the helper asked to select; searching finds the names that contain the text.
class RecordingSearch : public wxListSearchHelper
{
public:
    wxArrayString names;
    wxArrayString selected;

    void DoSearch(wxWindow* WXUNUSED(list), const wxString& text) override
    {
        wxArrayString found;
        for (const wxString& name : names)
            if (name.Contains(text))
                found.Add(name);
        // Passing true asks for the first match to be selected at once, so a successful search
        // ends in a call to SelectMatch.
        SetMatches(found, true);
    }
    void SelectMatch(wxWindow* WXUNUSED(list), const wxString& item) override { selected.Add(item); }
};

wxArrayString Three()
{
    wxArrayString a;
    a.Add("one");
    a.Add("two");
    a.Add("three");
    return a;
}
} // namespace

TEST(ListSearchHelper, SteppingThroughMatches)
{
    wxFrame frame(NULL, wxID_ANY, "list");
    RecordingSearch search;

    // An empty set of matches has no position, which is shown as -1.
    search.SetMatches(wxArrayString(), true);
    EXPECT_EQ(search.GetCurrent(), -1);
    search.SetList(&frame);
    EXPECT_FALSE(search.HasNext());
    EXPECT_FALSE(search.HasPrevious());
    // With a list but no matches, stepping must neither move the position nor select anything, and
    // the wrapped step must not wrap to 0.
    search.Next();
    search.Previous();
    search.NextWrapped();
    EXPECT_EQ(search.GetCurrent(), -1);
    EXPECT_TRUE(search.selected.empty());

    search.SetMatches(Three(), true);
    EXPECT_EQ(search.GetCurrent(), 0);
    search.Next();
    search.Next();
    EXPECT_EQ(search.GetCurrent(), 2);
    // Already at the last match, so this step does nothing. The count of 3 below is one selection
    // from SetMatches and two from the earlier steps; a repeated selection of "three" would make
    // it 4.
    search.Next();
    EXPECT_EQ(search.GetCurrent(), 2);
    EXPECT_TRUE(search.IsAtLast());
    EXPECT_EQ(search.selected.size(), 3u);
    EXPECT_EQ(search.selected.Last(), "three");

    // Unlike Next, the wrapped step goes from the last match, index 2, back to index 0 and selects
    // it.
    search.NextWrapped();
    EXPECT_EQ(search.GetCurrent(), 0);
    EXPECT_EQ(search.selected.Last(), "one");
    search.Previous();
    EXPECT_EQ(search.GetCurrent(), 0);
    search.Next();
    search.Previous();
    EXPECT_EQ(search.selected.Last(), "one");

    // At index 0 of three matches there is nothing before and something after, so the update
    // handlers disable the first event and enable the second.
    wxUpdateUIEvent prev, next;
    search.OnUpdatePrevious(prev);
    search.OnUpdateNext(next);
    EXPECT_FALSE(prev.GetEnabled());
    EXPECT_TRUE(next.GetEnabled());

    // Without a list nothing steps.
    search.SetList(NULL);
    // The matches and the position survive the loss of the list, but no step is taken and HasNext
    // answers false although two matches follow.
    search.Next();
    EXPECT_EQ(search.GetCurrent(), 0);
    EXPECT_FALSE(search.HasNext());

    // Matches stored without selecting the first.
    search.selected.clear();
    // Storing with false leaves the selection to the caller, who makes it later with First.
    search.SetMatches(Three(), false);
    EXPECT_TRUE(search.selected.empty());
    search.SetList(&frame);
    search.First();
    EXPECT_EQ(search.selected.Last(), "one");
}

TEST(ListSearchHelper, SearchUsesTheSearchControl)
{
    wxFrame frame(NULL, wxID_ANY, "list");
    wxTextCtrl* text = new wxTextCtrl(&frame, wxID_ANY, "t");
    RecordingSearch search;
    search.names = Three();
    // Neither a list nor a search control is set yet, so the search selects nothing.
    search.Search();
    EXPECT_TRUE(search.selected.empty());

    search.SetList(&frame);
    search.SetSearchCtrl(text);
    wxCommandEvent event;
    // The control holds "t", which is in "two" and "three" but not in "one". Matches keep the
    // order of the names, so "two" is selected first.
    search.OnSearch(event);
    ASSERT_EQ(search.GetMatchCount(), 2);
    EXPECT_EQ(search.selected.Last(), "two");
}

TEST(TranslatedChoices, Lookups)
{
    wxTranslatedChoices choices;
    choices.Add("Prose");
    // The true flag hides an entry: it is left out of the choices, and lookups treat its name and
    // its label as unknown.
    choices.Add("Hidden", true);
    choices.Add("Script");

    wxArrayString expected;
    expected.Add("Prose");
    expected.Add("Script");
    EXPECT_EQ(choices.GetChoices(), expected);
    EXPECT_EQ(choices.GetNameForChoice("Script"), "Script");
    EXPECT_EQ(choices.GetNameForChoice("Hidden"), "");
    // Indexes count the visible entries, so "Script" is at 1 although it was added third. An index
    // outside that range gives an empty name.
    EXPECT_EQ(choices.GetNameAt(1), "Script");
    EXPECT_EQ(choices.GetNameAt(2), "");
    EXPECT_EQ(choices.GetNameAt(-1), "");
    // With no default name set, a name that is hidden falls back to the first visible choice,
    // "Prose" at index 0.
    EXPECT_EQ(choices.GetChoiceForName("Hidden"), "Prose");
    EXPECT_EQ(choices.GetIndexForName("Hidden"), 0);
    EXPECT_EQ(choices.GetIndexForName("Script"), 1);

    // Once a default name is set, an unknown name resolves to that entry instead of the first one.
    choices.SetDefaultName("Script");
    EXPECT_EQ(choices.GetChoiceForName("Unknown"), "Script");
    EXPECT_EQ(choices.GetIndexForName("Unknown"), 1);

    wxTranslatedChoices copy;
    copy.Assign(choices);
    EXPECT_EQ(copy.GetChoices(), expected);
    EXPECT_EQ(copy.GetDefaultName(), "Script");

    wxTranslatedChoices empty;
    EXPECT_EQ(empty.GetChoiceForName("x"), "");
    // An empty table still answers 0, so an index from here doesn't prove that there is an entry
    // to select.
    EXPECT_EQ(empty.GetIndexForName("x"), 0);
}

TEST(ListHelpers, TrimReplaceAndListCells)
{
    // The middle argument picks the ends: 1 is the start, 2 the end and 3 both. The last one
    // limits trimming to line breaks, so the space and the tab stay here and go in the next call.
    EXPECT_EQ(TrimWhiteSpace("\r\n x\t", 3, true), " x\t");
    EXPECT_EQ(TrimWhiteSpace("\r\n x\t", 3, false), "x");
    EXPECT_EQ(TrimWhiteSpace("  x  ", 1), "x  ");
    EXPECT_EQ(TrimText("  x  ", 2), "  x");
    EXPECT_EQ(TrimWhiteSpace(" \t ", 3), "");

    wxString s = "a-b-c";
    ReplaceCharacter(s, '-', '+');
    EXPECT_EQ(s, "a+b+c");

    wxFrame frame(NULL, wxID_ANY, "list");
    wxListCtrl* list = new wxListCtrl(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("A");
    list->AppendColumn("B");
    const long item = list->InsertItem(0, "first");
    list->SetItem(item, 1, "second");
    EXPECT_EQ(GetListItemText(list, item, 1), "second");
    EXPECT_EQ(wxGetListItemText(list, item, 0), "first");
    // Row 5 doesn't exist, and the answer is an empty text.
    EXPECT_EQ(wxGetListItemText(list, 5, 0), "");
}

TEST(ListHelpers, ParallelLists)
{
    wxObject a1, a2, b1, b2, stranger;
    wxList listA, listB;
    AppendPair(listA, listB, &a1, &b1);
    AppendPair(listA, listB, &a2, &b2);
    // The first object is appended a second time, at index 2 beside the stranger. Lookups take the
    // first position that matches, so it is still paired with the object at index 0.
    listA.Append(&a1);
    listB.Append(&stranger);
    EXPECT_EQ(FindPairedObject(listA, listB, &a1), &b1);
    EXPECT_EQ(FindPairedObject(listA, listB, &a2), &b2);
    // The stranger is in the second list alone, so a search from the first list finds nothing. The
    // reverse search below fails for the same reason.
    EXPECT_EQ(FindPairedObject(listA, listB, &stranger), nullptr);
    EXPECT_EQ(FindPairedObjectReverse(listA, listB, &b2), &a2);
    EXPECT_EQ(FindPairedObjectReverse(listA, listB, &a1), nullptr);

    wxList target;
    target.Append(&stranger);
    // Items are added after what the target already holds, duplicates included: the stranger stays
    // at 0 and the three from the first list take 1 to 3.
    AppendListItems(listA, target);
    ASSERT_EQ(target.GetCount(), 4u);
    EXPECT_EQ(target.Item(1)->GetData(), &a1);
    EXPECT_EQ(target.Item(3)->GetData(), &a1);
}
