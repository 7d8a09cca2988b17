/*
 * Checks small helpers for time, strings and wxWidgets controls. The first tests work on plain
 * values; the window tests build real controls inside a TestFrame, change them through the helpers
 * and then ask the controls themselves for their state. In several of these tests the steps build
 * on one another, so their order matters: selections add up, the splitter keeps its last layout,
 * and undo suppression is counted.
 */
#include "foundation/files/appfunctions.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/time.h>

namespace {
// A frame for window tests, destroyed at the end of the test.
struct TestFrame
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(600, 400));
    // A top-level window is closed with Destroy() rather than delete, so that pending events can
    // still reach it. It takes its child controls with it, which is why the tests never delete the
    // ones they create.
    ~TestFrame() { frame->Destroy(); }
};
} // namespace

TEST(AppFunctions, SplitsMilliseconds)
{
    struct Case
    {
        long ms;
        int h, m, s;
    };
    // 3723000 is 3600000 + 2 * 60000 + 3 * 1000, so 1:02:03. Leftover milliseconds are cut off,
    // not rounded: 59999 stays at 59 seconds.
    const Case cases[] = {{3723000, 1, 2, 3}, {59999, 0, 0, 59}, {0, 0, 0, 0}, {36000000 + 61999, 10, 1, 1}};
    for (const Case& c : cases)
    {
        // Starting at -1 makes the zero results count, since the function has to write them.
        int h = -1, m = -1, s = -1;
        EXPECT_TRUE(SplitMilliseconds(c.ms, h, m, s));
        EXPECT_EQ(h, c.h) << c.ms;
        EXPECT_EQ(m, c.m) << c.ms;
        EXPECT_EQ(s, c.s) << c.ms;
    }
}

TEST(AppFunctions, StringToArrayFollowsTheTokenizerRules)
{
    struct Case
    {
        const char* text;
        const char* delimiters;
        std::vector<const char*> parts;
    };
    // With delimiters such as a comma, an empty part in the middle is kept and one at the end is
    // dropped. With delimiters that are all white space, a run of them counts as one.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {"a  b\tc", " \t", {"a", "b", "c"}},
        {"", ",", {}},
        {"one;two,three", ",;", {"one", "two", "three"}},
    };
    for (const Case& c : cases)
    {
        wxArrayString array;
        // The array must be emptied first; a leftover "old" would make each size one too large.
        array.Add("old");
        wxArrayString& result = StringToArray(array, c.text, c.delimiters);
        EXPECT_EQ(&result, &array);
        ASSERT_EQ(array.size(), c.parts.size()) << c.text;
        for (size_t i = 0; i < array.size(); ++i)
            EXPECT_EQ(array[i], c.parts[i]) << c.text;
    }
}

TEST(AppFunctions, StringToArrayReturnsANewArray)
{
    const wxArrayString parts = StringToArray("a|b||c|", "|");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2], "");
    EXPECT_EQ(parts[3], "c");
}

TEST(AppFunctions, ElapsedTimeMark)
{
    // wxGetLocalTime counts local seconds, not UTC, so a value from time() would be off by the
    // zone's offset.
    const time_t now = wxGetLocalTime();
    EXPECT_TRUE(ElapsedTimeMark(now - 5 * 60 - 2).HasElapsed(5));
    EXPECT_FALSE(ElapsedTimeMark(now - 4 * 60).HasElapsed(5));
    // A mark of zero counts as not started. Taken as a real time it would lie decades back, and
    // every limit would have passed.
    EXPECT_FALSE(ElapsedTimeMark(0).HasElapsed(0));
    EXPECT_FALSE(ElapsedTimeMark(0).HasElapsed(-3));
    ElapsedTimeMark mark;
    mark.Start();
    EXPECT_GE(mark.seconds, now);
    EXPECT_FALSE(mark.HasElapsed(1));
}

TEST(AppFunctions, ListSelectionAndColumns)
{
    TestFrame f;
    wxListCtrl* list = new wxListCtrl(f.frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200), wxLC_REPORT);
    list->InsertColumn(0, "a", wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(1, "b", wxLIST_FORMAT_LEFT, 70);
    for (int i = 0; i < 5; ++i)
        list->InsertItem(i, wxString::Format("item %d", i));

    EXPECT_EQ(GetFirstSelectedListItem(list), -1);
    SelectListItem(list, 3, false);
    // Without the last flag the selection grows. The first selected item is the one with the
    // lowest index, 1, though item 3 was selected before it.
    SelectListItem(list, 1, false);
    EXPECT_EQ(GetFirstSelectedListItem(list), 1);
    EXPECT_EQ(list->GetSelectedItemCount(), 2);
    SelectListItem(list, 4, true);
    EXPECT_EQ(GetFirstSelectedListItem(list), 4);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);

    // The widths are read back from the control, so the borders follow what it really uses. A
    // border belongs to the column on its left: with widths 50 and 70, x = 50 is column 0, 51 to
    // 120 is column 1, and 121 lies past the end. That last case also gives 0, so a caller cannot
    // tell it from the first column.
    const int w0 = list->GetColumnWidth(0), w1 = list->GetColumnWidth(1);
    EXPECT_EQ(GetListColumnAtPosition(list, 2, 1), 0);
    EXPECT_EQ(GetListColumnAtPosition(list, 2, w0), 0);
    EXPECT_EQ(GetListColumnAtPosition(list, 2, w0 + 1), 1);
    EXPECT_EQ(GetListColumnAtPosition(list, 2, w0 + w1), 1);
    EXPECT_EQ(GetListColumnAtPosition(list, 2, w0 + w1 + 1), 0);
}

TEST(AppFunctions, ShowSplitterWindows)
{
    TestFrame f;
    wxSplitterWindow* splitter = new wxSplitterWindow(f.frame, wxID_ANY, wxDefaultPosition, wxSize(500, 300));
    wxPanel* first = new wxPanel(splitter);
    wxPanel* second = new wxPanel(splitter);
    int sash = 120;

    // The flag after the splitter chooses the split: true puts the windows side by side, false one
    // above the other.
    ShowSplitterWindows(splitter, true, first, second, true, true, sash);
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetWindow1(), first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(second->IsShown());

    sash = 140;
    ShowSplitterWindows(splitter, true, first, second, true, false, sash);
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetWindow1(), first);
    EXPECT_FALSE(second->IsShown());
    // Hiding one window leaves the caller's sash position as it was, ready for the next split.
    EXPECT_EQ(sash, 140);

    ShowSplitterWindows(splitter, false, first, second, true, true, sash);
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);

    // Both flags off: the first window goes out of the splitter and both are hidden.
    ShowSplitterWindows(splitter, true, first, second, false, false, sash);
    EXPECT_FALSE(splitter->IsSplit());
    // The splitter still holds the second window, though hidden.
    EXPECT_EQ(splitter->GetWindow1(), second);
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
}

TEST(AppFunctions, WindowHelpers)
{
    TestFrame f;
    wxPanel* panel = new wxPanel(f.frame);
    wxTextCtrl* text = new wxTextCtrl(panel, wxID_ANY);
    wxRichTextCtrl* rich = new wxRichTextCtrl(panel, wxID_ANY);

    wxComboBox* combo = new wxComboBox(panel, wxID_ANY);
    EXPECT_EQ(AsTextCtrl(text), static_cast<wxTextEntryBase*>(text));
    EXPECT_EQ(AsTextCtrl(rich), static_cast<wxTextEntryBase*>(rich));
    AsTextCtrl(text)->SetValue("typed");
    EXPECT_EQ(text->GetValue(), "typed");
    // A combo box has a text field too, but it is neither of the two text control classes, so the
    // answer is null.
    EXPECT_EQ(AsTextCtrl(combo), nullptr);
    EXPECT_EQ(AsTextCtrl(panel), nullptr);
    EXPECT_EQ(AsTextCtrl(nullptr), nullptr);
    // Callers keep the type they hold: the plain window, or the control's own class.
    wxWindow* window = text;
    EXPECT_EQ(AsTextCtrl(window), window);
    wxTextCtrl* asText = AsTextCtrl(window);
    EXPECT_EQ(asText, text);
    wxRichTextCtrl* asRich = AsTextCtrl(rich);
    EXPECT_EQ(asRich, rich);
    // The rich text control is not a wxTextCtrl, so asking for that type gives null although the
    // control exists. Callers must check the pointer they receive.
    wxTextCtrl* richAsPlain = AsTextCtrl(rich);
    EXPECT_EQ(richAsPlain, nullptr);
    // The result must also compile in comparisons with NULL on either side and as a condition.
    EXPECT_TRUE(AsTextCtrl(panel) == NULL);
    EXPECT_EQ(NULL, AsTextCtrl(panel));
    EXPECT_FALSE(AsTextCtrl(combo));

    EXPECT_EQ(GetTopLevelParentWindow(text), f.frame);
    EXPECT_EQ(GetTopLevelParentWindow(f.frame), f.frame);
    EXPECT_EQ(GetTopLevelParentWindow(nullptr), nullptr);

    EXPECT_FALSE(SuppressRichTextUndo(nullptr, true));
    EXPECT_TRUE(SuppressRichTextUndo(rich, true));
    // Both functions raise the same count in the buffer, so these two starts need two ends before
    // undo works again.
    EXPECT_TRUE(SuspendUndo(rich, true));
    EXPECT_TRUE(rich->GetBuffer().SuppressingUndo());
    EXPECT_TRUE(SuppressRichTextUndo(rich, false));
    EXPECT_TRUE(rich->GetBuffer().SuppressingUndo()); // one start is still open
    EXPECT_TRUE(SuppressRichTextUndo(rich, false));
    EXPECT_FALSE(rich->GetBuffer().SuppressingUndo());

    EXPECT_TRUE(AreVisualThemesAvailable());
}

TEST(AppFunctions, AppendMenuItem)
{
    wxMenu menu;
    AppendMenuItem(&menu, 501, "&Bold", "Makes text bold", true);
    AppendMenuItem(&menu, 502, "&Open", "Opens", false);
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    wxMenuItem* bold = menu.FindItem(501);
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->IsCheckable());
    EXPECT_EQ(bold->GetItemLabel(), "&Bold");
    EXPECT_EQ(bold->GetHelp(), "Makes text bold");
    EXPECT_FALSE(menu.FindItem(502)->IsCheckable());
    // The last argument may also be an item kind. If it were converted to bool, this would become
    // a check item instead of a radio item.
    AppendMenuItem(&menu, 503, "&Left", "", wxITEM_RADIO);
    EXPECT_TRUE(menu.FindItem(503)->IsRadio());
}
