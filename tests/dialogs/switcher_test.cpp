/*
 * Tests the switcher from its item collection up to its dialog: storing and finding entries,
 * measuring and painting, arranging columns, moving the selection, and closing. The list sits in a
 * plain frame that counts the close requests and selection events it sends, and input is handed to
 * it as built events, so those tests need no real focus. The dialog tests add the rules that turn
 * a close request or a lost activation into a modal result. Selections are item indices in which
 * headers count too, and -1 stands for none.
 */
#include "dialogs/switcherdialog.h"

#include "foundation/ui/displayscale.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace {

// Ids equal indices, and names run from "e0"; the column tests rely on the index alone.
wxSwitcherItems SwitcherPlainEntries(int count)
{
    wxSwitcherItems items;
    for (int i = 0; i < count; ++i)
        items.AppendEntry(wxString::Format("Entry %d", i), wxString::Format("e%d", i), i);
    return items;
}

// The list inside a frame, so that key and mouse handling can reach a top-level parent; counts the
// close requests and selection events that the control sends.
struct SwitcherListFixture
{
    // The handlers are bound after the columns are arranged, so the counters cover what happens
    // from the test's own input onwards.
    explicit SwitcherListFixture(const wxSwitcherItems& items)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(600, 400));
        list = new wxMultiColumnListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
        list->SetItems(items);
        list->ArrangeColumns();
        // The event is neither skipped nor answered by destroying the frame. The fixture therefore
        // survives a close request and can count several in a row.
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closes;
            closeCouldVeto = event.CanVeto();
        });
        // Command events travel up to the parent, which is how the frame hears of the list's
        // selection; the event's integer is the selected index.
        frame->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { notified.push_back(event.GetInt()); });
    }
    ~SwitcherListFixture() { frame->Destroy(); }

    // Builds the event by hand and gives it straight to the list, so the outcome does not depend
    // on which window has the focus.
    void Key(int keyCode, bool shift = false, wxEventType type = wxEVT_KEY_DOWN)
    {
        wxKeyEvent event(type);
        event.m_keyCode = keyCode;
        event.m_shiftDown = shift;
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    int Selection() const { return list->GetItems().GetSelection(); }

    wxFrame* frame;
    wxMultiColumnListCtrl* list;
    int closes = 0;
    bool closeCouldVeto = true;
    std::vector<int> notified;
};

std::vector<int> SwitcherColumnLengths(const wxSwitcherItems& items)
{
    std::vector<int> lengths(items.GetColumnCount(), 0);
    // Headers count as rows of their column. The checked access throws if an entry has a column
    // number outside the reported count.
    for (int i = 0; i < items.GetItemCount(); ++i)
        ++lengths.at(items.GetItem(i).GetColPos());
    return lengths;
}

} // namespace

TEST(SwitcherItems, StoresCopiesAndFindsEntries)
{
    wxSwitcherItems items;
    items.AppendGroup("Tools", "tools");
    wxSwitcherItem original;
    original.SetTitle("Outline").SetName("outline");
    original.SetId(7);
    wxSwitcherItem& stored = items.AppendEntry(original);
    // Changing the source after the append shows that the collection holds its own copy.
    original.SetTitle("changed");
    EXPECT_EQ(stored.GetTitle(), "Outline");
    items.AddItem("Journal", "journal", 9);

    EXPECT_TRUE(items.GetItem(0).GetIsGroup());
    EXPECT_FALSE(items.GetItem(2).GetIsGroup());
    EXPECT_EQ(items.FindByName("journal"), 2);
    // The capitalised text is this entry's title, not its name, so a search by name has to miss
    // it.
    EXPECT_EQ(items.FindByName("Journal"), -1);
    EXPECT_EQ(items.FindById(7), 1);
    EXPECT_EQ(items.FindById(8), -1);

    EXPECT_EQ(items.SetSelection(wxString("outline")), 1);
    // An unknown name reports -1 but leaves the earlier selection standing, as the next check
    // shows.
    EXPECT_EQ(items.SetSelection(wxString("missing")), -1);
    EXPECT_EQ(items.GetSelection(), 1);

    wxSwitcherItems copy;
    copy = items;
    EXPECT_TRUE(copy == items);
    // Editing the copy must break the equality without touching the source, so the two may not
    // share their items.
    copy.GetItem(1).SetDescription("different");
    EXPECT_FALSE(copy == items);
    EXPECT_EQ(items.GetItem(1).GetDescription(), "");

    // The bitmap is not part of an entry's equality.
    wxSwitcherItem a = items.GetItem(1);
    a.SetBitmap(wxBitmap(4, 4));
    EXPECT_TRUE(a == items.GetItem(1));
}

TEST(SwitcherItems, FindsTheEntryOfTheFocusedWindowOrItsAncestor)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
    auto* panel = new wxWindow(frame, wxID_ANY);
    auto* field = new wxTextCtrl(panel, wxID_ANY);
    frame->Show();
    field->SetFocus();
    wxYield();
    // Focus depends on the environment; where the field cannot get it, the test is skipped and not
    // failed.
    if (wxWindow::FindFocus() != field)
    {
        frame->Destroy();
        GTEST_SKIP() << "no keyboard focus without a window manager";
    }
    wxSwitcherItems items;
    items.AppendEntry("Other", "other").SetWindow(frame);
    items.AppendEntry("Panel", "panel").SetWindow(panel);
    // The frame is an ancestor of the field as well. With its entry cleared, the panel is the one
    // ancestor left that has an entry.
    items.GetItem(0).SetWindow(nullptr);
    // The field has no entry of its own, so the match comes from its parent.
    EXPECT_EQ(items.FindFocusedEntry(), 1);
    items.GetItem(1).SetWindow(nullptr);
    EXPECT_EQ(items.FindFocusedEntry(), -1);
    frame->Destroy();
}

TEST(SwitcherItems, MeasuresOneSizeForEveryEntryWithinTheLimits)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // At 100 % scale this is 16, and the widths below add half of it: 150 + 8 = 158 for short
    // titles and 300 + 8 = 308 for long ones.
    const int margins = 2 * 2 * wxScaleForDPI(4);

    wxSwitcherItems shortTitles;
    shortTitles.AppendEntry("A", "a");
    shortTitles.AppendGroup("B", "b");
    const wxSize small = shortTitles.MeasureEntries(dc, nullptr);
    EXPECT_EQ(small.x, wxScaleForDPI(150) + margins / 2);
    EXPECT_GE(small.y, wxScaleForDPI(16) + 2 * wxScaleForDPI(2));
    // Headers are given the same size as entries, so that rows line up.
    EXPECT_EQ(shortTitles.GetItem(1).GetRect().GetSize(), small);

    wxSwitcherItems longTitle;
    longTitle.AppendEntry(wxString('W', 200), "long");
    // Two hundred wide letters would need far more than the upper limit, so the result shows the
    // cap and not the text's width.
    const wxSize wide = longTitle.MeasureEntries(dc, nullptr);
    EXPECT_EQ(wide.x, wxScaleForDPI(300) + margins / 2);
}

TEST(SwitcherItems, PaintingShrinksAWideIconToTheIconArea)
{
    wxSwitcherItems items;
    items.AppendEntry("Big icon", "big", 0, wxBitmap(40, 30));
    items.AppendGroup("Header icon", "header", 0, wxBitmap(40, 30));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(400, 300));
    wxBitmap canvas(400, 300);
    wxMemoryDC dc(canvas);
    items.MeasureEntries(dc, frame);
    items.DrawEntries(dc, frame);
    // Painting replaces the stored bitmap with the scaled one, so the change can be read back from
    // the item.
    EXPECT_EQ(items.GetItem(0).GetBitmap().GetSize(), wxScaleSizeForDPI(wxSize(16, 16)));
    // Headers show no icon, so theirs is left alone.
    EXPECT_EQ(items.GetItem(1).GetBitmap().GetSize(), wxSize(40, 30));
    frame->Destroy();
}

TEST(SwitcherList, ArrangesColumnsByTheRowLimitHeadersAndBreaks)
{
    {
        SwitcherListFixture fixture(SwitcherPlainEntries(15));
        const wxSwitcherItems& items = fixture.list->GetItems();
        EXPECT_EQ(items.GetColumnCount(), 2);
        // A column takes 11 rows at most, so indices 0 to 10 fill the first one and 11 to 14 go to
        // the second.
        EXPECT_EQ(SwitcherColumnLengths(items), (std::vector<int>{11, 4}));
        EXPECT_EQ(items.GetItem(10).GetRowPos(), 10);
        EXPECT_EQ(items.GetItem(11).GetRowPos(), 0);
        // A new column starts again at the top margin and not below the entry before it.
        EXPECT_EQ(items.GetItem(11).GetRect().y, wxScaleForDPI(4));
        EXPECT_GT(items.GetItem(11).GetRect().x, items.GetItem(10).GetRect().GetRight());
        // The selection starts on the first entry, and the best size covers both columns.
        EXPECT_EQ(items.GetSelection(), 0);
        EXPECT_GE(fixture.list->GetBestSize().x, items.GetItem(14).GetRect().GetRight());
        EXPECT_GE(fixture.list->GetBestSize().y, wxScaleForDPI(200));
    }
    {
        wxSwitcherItems entries = SwitcherPlainEntries(10);
        entries.AppendGroup("Header", "header");
        entries.AppendEntry("After", "after");
        SwitcherListFixture fixture(entries);
        const wxSwitcherItems& items = fixture.list->GetItems();
        // Ten entries and the header would just fit into 11 rows, but the header would then be
        // last and cut off from its entries. It moves on instead, giving 10 and 2.
        EXPECT_EQ(SwitcherColumnLengths(items), (std::vector<int>{10, 2}));
        EXPECT_EQ(items.GetItem(10).GetColPos(), 1);
        EXPECT_EQ(items.GetItem(10).GetRowPos(), 0);
    }
    {
        wxSwitcherItems entries = SwitcherPlainEntries(3);
        entries.AppendEntry("Break", "break").SetBreakColumn(true);
        entries.AppendEntry("Next", "next");
        entries.AppendEntry("Break at top", "top").SetBreakColumn(true);
        SwitcherListFixture fixture(entries);
        const wxSwitcherItems& items = fixture.list->GetItems();
        // A break starts a new column before its own entry: indices 0 to 2, then 3 and 4, then 5
        // alone.
        EXPECT_EQ(SwitcherColumnLengths(items), (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(items.GetItem(3).GetRowPos(), 0);
        EXPECT_EQ(items.GetItem(5).GetColPos(), 2);
    }
    {
        SwitcherListFixture fixture(wxSwitcherItems{});
        // An empty list still has one column, but nothing that could be selected.
        EXPECT_EQ(fixture.list->GetItems().GetColumnCount(), 1);
        EXPECT_EQ(fixture.list->GetItems().GetSelection(), -1);
    }
}

TEST(SwitcherList, KeysMoveTheSelectionSkippingHeaders)
{
    // Headers stand at indices 0 and 3, so the keys can stop at 1, 2 and 4.
    wxSwitcherItems entries;
    entries.AppendGroup("Tools", "tools");
    entries.AppendEntry("A", "a");
    entries.AppendEntry("B", "b");
    entries.AppendGroup("Panes", "panes");
    entries.AppendEntry("C", "c");

    struct Step
    {
        int key;
        bool shift;
        int expected;
    };
    struct Row
    {
        const char* name;
        // The steps of a row build on each other: each begins where the one before it ended, and
        // only the first begins here.
        int start;
        std::vector<Step> steps;
    };
    // Down from 1 goes to 2, passes the header at 3 to reach 4, then wraps past the header at 0
    // back to 1.
    const Row rows[] = {
        {"down wraps past the headers", 1, {{WXK_DOWN, false, 2}, {WXK_DOWN, false, 4}, {WXK_DOWN, false, 1}}},
        {"up wraps to the last entry", 1, {{WXK_UP, false, 4}, {WXK_UP, false, 2}, {WXK_NUMPAD_UP, false, 1}}},
        {"tab and shift-tab", 2, {{WXK_TAB, false, 4}, {WXK_TAB, true, 2}, {WXK_TAB, true, 1}}},
        {"alternative tab", 1, {{'J', false, 2}, {'J', true, 1}}},
        {"home skips forward, end backward", 2, {{WXK_HOME, false, 1}, {WXK_END, false, 4}, {WXK_NUMPAD_HOME, false, 1}}},
        {"other keys change nothing", 2, {{'Q', false, 2}, {WXK_F2, false, 2}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SwitcherListFixture fixture(entries);
        fixture.list->SetAlternativeTabKey('J');
        fixture.list->GetItems().SetSelection(row.start);
        std::vector<int> expectedEvents;
        for (const Step& step : row.steps)
        {
            fixture.Key(step.key, step.shift);
            EXPECT_EQ(fixture.Selection(), step.expected) << "key " << step.key;
            // Each key that moves the selection must send one event with the new index; the two
            // unrelated keys must send none.
            if (step.key != 'Q' && step.key != WXK_F2)
                expectedEvents.push_back(step.expected);
        }
        EXPECT_EQ(fixture.notified, expectedEvents);
        EXPECT_EQ(fixture.closes, 0);
    }
}

TEST(SwitcherList, LeftAndRightMoveByColumnKeepingTheRowWherePossible)
{
    wxSwitcherItems entries = SwitcherPlainEntries(15);
    SwitcherListFixture fixture(entries);
    fixture.list->GetItems().SetSelection(3); // column 0, row 3
    fixture.Key(WXK_RIGHT);
    // The second column starts at index 11, so its row 3 is 11 + 3 = 14.
    EXPECT_EQ(fixture.Selection(), 14); // column 1 has rows 0 to 3: index 14 is row 3
    fixture.Key(WXK_RIGHT);
    EXPECT_EQ(fixture.Selection(), 3); // wraps to the first column
    fixture.list->GetItems().SetSelection(8); // row 8: the second column is shorter
    fixture.Key(WXK_LEFT);
    // Left from the first column wraps to the last. Row 8 does not exist there, so the selection
    // falls on that column's final entry.
    EXPECT_EQ(fixture.Selection(), 14);
    fixture.Key(WXK_NUMPAD_LEFT);
    // The move goes by the row now selected, 3, and not by row 8, where the selection stood before
    // it was cut short.
    EXPECT_EQ(fixture.Selection(), 3);
}

TEST(SwitcherList, ClosingKeysAndClicks)
{
    wxSwitcherItems entries;
    entries.AppendGroup("Tools", "tools");
    entries.AppendEntry("A", "a");
    entries.AppendEntry("B", "b");
    {
        SwitcherListFixture fixture(entries);
        fixture.list->GetItems().SetSelection(1);
        fixture.Key(WXK_ESCAPE);
        // Escape clears the selection before it asks for the close; the dialog later reads the
        // missing selection as a cancel.
        EXPECT_EQ(fixture.Selection(), -1);
        EXPECT_EQ(fixture.closes, 1);
        EXPECT_FALSE(fixture.closeCouldVeto);
    }
    {
        SwitcherListFixture fixture(entries);
        fixture.list->GetItems().SetSelection(2);
        fixture.Key(WXK_RETURN);
        EXPECT_EQ(fixture.Selection(), 2);
        EXPECT_EQ(fixture.closes, 1);
    }
    {
        SwitcherListFixture fixture(entries);
        fixture.Key(WXK_SHIFT, false, wxEVT_KEY_UP);
        // Releasing a key other than the hold key does nothing; Control is the hold key until
        // another is set.
        EXPECT_EQ(fixture.closes, 0);
        fixture.Key(WXK_CONTROL, false, wxEVT_KEY_UP);
        EXPECT_EQ(fixture.closes, 1);
        fixture.list->SetHoldKey(WXK_ALT);
        fixture.Key(WXK_ALT, false, wxEVT_KEY_UP);
        EXPECT_EQ(fixture.closes, 2);
    }
    {
        SwitcherListFixture fixture(entries);
        fixture.list->GetItems().SetSelection(2);
        const wxRect header = fixture.list->GetItems().GetItem(0).GetRect();
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(header.GetPosition() + wxPoint(2, 2));
        fixture.list->GetEventHandler()->ProcessEvent(press);
        // Unlike the keys, a click can select a header. It also asks for the close at once and
        // sends no selection event.
        EXPECT_EQ(fixture.Selection(), 0);
        EXPECT_EQ(fixture.closes, 1);
        EXPECT_TRUE(fixture.notified.empty());

        wxMouseEvent nowhere(wxEVT_LEFT_DOWN);
        // Neither a press outside the entries nor a right click on one may change the selection or
        // ask for another close.
        nowhere.SetPosition(wxPoint(-50, -50));
        fixture.list->GetEventHandler()->ProcessEvent(nowhere);
        wxMouseEvent right(wxEVT_RIGHT_DOWN);
        right.SetPosition(fixture.list->GetItems().GetItem(1).GetRect().GetPosition());
        fixture.list->GetEventHandler()->ProcessEvent(right);
        EXPECT_EQ(fixture.Selection(), 0);
        EXPECT_EQ(fixture.closes, 1);
    }
}

namespace {

wxSwitcherItems SwitcherDialogEntries()
{
    wxSwitcherItems items;
    items.AppendGroup("Tools", "tools");
    // The markup characters are there to show whether the text is escaped on its way into the HTML
    // window.
    items.AppendEntry("Chapter <1> & more", "a").SetDescription("Ends <here>");
    items.AppendEntry("B", "b");
    return items;
}

struct SwitcherDialogDeleter
{
    // Windows are ended through Destroy and not plain delete, since a top-level window may still
    // have events waiting.
    void operator()(wxSwitcherDialog* dialog) const { dialog->Destroy(); }
};
using SwitcherDialogPtr = std::unique_ptr<wxSwitcherDialog, SwitcherDialogDeleter>;

SwitcherDialogPtr MakeSwitcherDialog(const wxSwitcherItems& items, long style = wxBORDER_NONE)
{
    return SwitcherDialogPtr(new wxSwitcherDialog(items, nullptr, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                                  style));
}

void SendSwitcherClose(wxSwitcherDialog* dialog)
{
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
    close.SetEventObject(dialog);
    // Calls the handler directly, so the tests see the dialog's own close rule and no default
    // handling after it.
    dialog->OnClose(close);
}

} // namespace

TEST(SwitcherDialog, StartsOnTheFirstEntryAndDescribesTheHighlight)
{
    auto dialog = MakeSwitcherDialog(SwitcherDialogEntries());
    // The header at index 0 is passed over.
    EXPECT_EQ(dialog->GetSelection(), 1);
    EXPECT_EQ(dialog->GetDescriptionCtrl()->GetName(), "htmlWindow");
    EXPECT_EQ(dialog->GetListCtrl()->GetName(), "control");
    // Markup in titles and descriptions shows as typed.
    EXPECT_EQ(dialog->GetDescriptionCtrl()->ToText(), "Chapter <1> & more\nEnds <here>");

    const wxSwitcherItems& items = dialog->GetListCtrl()->GetItems();
    // The colour's 1 must come out as two digits, "01". An entry without a description gets no
    // paragraph after its title.
    EXPECT_EQ(wxSwitcherDialog::MakeDescriptionPage(items.GetItem(2), wxColour(1, 0xA2, 0xFF)),
              "<body bgcolor=\"#01A2FF\"><b>B</b></body>");
    EXPECT_EQ(wxSwitcherDialog::MakeDescriptionPage(items.GetItem(1), *wxWHITE),
              "<body bgcolor=\"#FFFFFF\"><b>Chapter &lt;1&gt; &amp; more</b><p>Ends &lt;here&gt;</body>");

    // The description follows the highlight.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    dialog->GetListCtrl()->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(dialog->GetSelection(), 2);
    EXPECT_EQ(dialog->GetDescriptionCtrl()->ToText(), "B");
}

TEST(SwitcherDialog, TakesOnlyTheBorderOfItsStyle)
{
    auto none = MakeSwitcherDialog(SwitcherDialogEntries(), wxBORDER_NONE | wxCAPTION | wxRESIZE_BORDER);
    // Asking for no border still gives the simple one; the caption and resize flags are dropped.
    EXPECT_EQ(none->GetBorderStyle(), wxBORDER_SIMPLE);
    EXPECT_EQ(none->GetBorderColour(), wxColour(49, 106, 197));
    EXPECT_FALSE(none->HasFlag(wxCAPTION));
    EXPECT_FALSE(none->HasFlag(wxRESIZE_BORDER));

    auto raised = MakeSwitcherDialog(SwitcherDialogEntries(), wxBORDER_RAISED);
    EXPECT_EQ(raised->GetBorderStyle(), wxBORDER_RAISED);
}

TEST(SwitcherDialog, PassesKeysSetBeforeAndAfterCreation)
{
    wxSwitcherDialog dialog;
    // No list exists yet, so the dialog has to remember both keys and hand them over in Create.
    dialog.SetAlternativeTabKey('J');
    dialog.SetHoldKey(WXK_ALT);
    ASSERT_TRUE(dialog.Create(SwitcherDialogEntries(), nullptr));
    EXPECT_EQ(dialog.GetListCtrl()->GetAlternativeTabKey(), 'J');
    EXPECT_EQ(dialog.GetListCtrl()->GetHoldKey(), WXK_ALT);
    // From here on the list exists, and a new key must reach it immediately.
    dialog.SetHoldKey(WXK_SHIFT);
    EXPECT_EQ(dialog.GetListCtrl()->GetHoldKey(), WXK_SHIFT);

    auto defaults = MakeSwitcherDialog(SwitcherDialogEntries());
    EXPECT_EQ(defaults->GetListCtrl()->GetHoldKey(), WXK_CONTROL);
    EXPECT_EQ(defaults->GetListCtrl()->GetAlternativeTabKey(), 0);
}

TEST(SwitcherDialog, EndsItsModalLoopOnceByTheCloseAndActivateRules)
{
    {
        // A close with a selection confirms; a later deactivation changes nothing.
        auto dialog = MakeSwitcherDialog(SwitcherDialogEntries());
        wxSwitcherDialog* shown = dialog.get();
        // ShowModal blocks, so the input is queued beforehand and runs once the modal loop handles
        // pending calls.
        dialog->CallAfter([shown] {
            SendSwitcherClose(shown);
            wxActivateEvent deactivate(wxEVT_ACTIVATE, false, shown->GetId());
            shown->OnActivate(deactivate);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_OK);
        EXPECT_EQ(dialog->GetSelection(), 1);
    }
    {
        // Escape clears the selection and closes: Cancel.
        auto dialog = MakeSwitcherDialog(SwitcherDialogEntries());
        wxSwitcherDialog* shown = dialog.get();
        dialog->CallAfter([shown] {
            wxKeyEvent escape(wxEVT_KEY_DOWN);
            escape.m_keyCode = WXK_ESCAPE;
            shown->GetListCtrl()->GetEventHandler()->ProcessEvent(escape);
            // The escape key has already led the list to ask for a close; a second request must
            // not alter the result.
            SendSwitcherClose(shown);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
        EXPECT_EQ(dialog->GetSelection(), -1);
    }
    {
        // Losing activation (a click in another application) cancels with the selection kept.
        auto dialog = MakeSwitcherDialog(SwitcherDialogEntries());
        wxSwitcherDialog* shown = dialog.get();
        dialog->CallAfter([shown] {
            wxActivateEvent activate(wxEVT_ACTIVATE, true, shown->GetId());
            shown->OnActivate(activate);
            wxActivateEvent deactivate(wxEVT_ACTIVATE, false, shown->GetId());
            shown->OnActivate(deactivate);
            // With a selection still present, this close would confirm if it came first. The
            // cancel from the lost activation has to stand.
            SendSwitcherClose(shown);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
        EXPECT_EQ(dialog->GetSelection(), 1);
    }
    {
        // Releasing the hold key confirms the highlighted entry.
        auto dialog = MakeSwitcherDialog(SwitcherDialogEntries());
        wxSwitcherDialog* shown = dialog.get();
        dialog->CallAfter([shown] {
            // Tab moves the highlight from 1 to 2, so the result shows that the current entry is
            // confirmed and not the initial one.
            wxKeyEvent tab(wxEVT_KEY_DOWN);
            tab.m_keyCode = WXK_TAB;
            shown->GetListCtrl()->GetEventHandler()->ProcessEvent(tab);
            wxKeyEvent release(wxEVT_KEY_UP);
            release.m_keyCode = WXK_CONTROL;
            // No close is sent by hand here: the list's own request on the key release has to end
            // the loop.
            shown->GetListCtrl()->GetEventHandler()->ProcessEvent(release);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_OK);
        EXPECT_EQ(dialog->GetSelection(), 2);
    }
    {
        // A dialog that is not modal is not closed by a close request.
        auto dialog = MakeSwitcherDialog(SwitcherDialogEntries());
        dialog->Show();
        // There is no modal loop to end, so neither this nor the deactivation below may hide the
        // dialog.
        SendSwitcherClose(dialog.get());
        wxActivateEvent deactivate(wxEVT_ACTIVATE, false, dialog->GetId());
        dialog->OnActivate(deactivate);
        EXPECT_TRUE(dialog->IsShown());
    }
}
