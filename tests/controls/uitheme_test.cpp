/*
 * Checks the colour theme through its public calls, then the free helpers for borders, notebook
 * pages, list controls and the system version. The theme tests each build their own theme, change
 * it with SetColour and SetEnabled and read it back, so they share no theme state. The tests with
 * windows create real controls in a frame that is never shown, so they need an initialised
 * wxWidgets application. Expected system colours and version numbers are asked of wxWidgets at run
 * time, because they differ between machines.
 */
#include "controls/uitheme.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <memory>

namespace {
// A frame is released with Destroy(), which lets wxWidgets delay the deletion until pending events
// are handled. Its children go with it, so the tests never delete the controls they create.
struct ThemeFrameCloser
{
    void operator()(wxFrame* f) const { f->Destroy(); }
};
using FramePtr = std::unique_ptr<wxFrame, ThemeFrameCloser>;

FramePtr NewFrame()
{
    return FramePtr(new wxFrame(nullptr, wxID_ANY, "theme test"));
}
} // namespace

TEST(UITheme, ColoursComeFromTheThemeOnlyWhileEnabled)
{
    const wxColour custom(10, 120, 30), base(200, 190, 180);
    const wxColour system = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // If the desktop used this very colour, the checks below could not tell a themed answer from a
    // system one.
    ASSERT_NE(custom, system);

    wxUITheme theme;
    EXPECT_TRUE(theme.IsEnabled());
    // Nothing defined: system colours below 33, nothing above.
    EXPECT_EQ(theme.GetColour(wxSYS_COLOUR_BTNFACE), system);
    EXPECT_FALSE(theme.GetColour(wxUI_THEME_COLOUR_AUI_BASE).IsOk());

    theme.SetColour(wxSYS_COLOUR_BTNFACE, custom);
    theme.SetColour(wxUI_THEME_COLOUR_AUI_BASE, base);
    EXPECT_EQ(theme.GetColour(wxSYS_COLOUR_BTNFACE), custom);
    EXPECT_EQ(theme.GetColour(wxUI_THEME_COLOUR_AUI_BASE), base);
    EXPECT_EQ(theme.GetColour(wxSYS_COLOUR_WINDOW), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));

    // Both colours are still defined, but a disabled theme must answer as if it were empty.
    theme.SetEnabled(false);
    EXPECT_EQ(theme.GetColour(wxSYS_COLOUR_BTNFACE), system);
    EXPECT_FALSE(theme.GetColour(wxUI_THEME_COLOUR_AUI_BASE).IsOk());
}

TEST(UITheme, SettingAnIdAgainReplacesItsColourAndCopiesAreDeep)
{
    wxUITheme theme;
    theme.SetColour(15, *wxRED);
    theme.SetColour(40, *wxBLUE);
    theme.SetColour(15, *wxGREEN);
    // Three calls but two ids: the second colour for 15 replaces the first and adds no entry.
    ASSERT_EQ(theme.GetColourIds().size(), 2u);
    EXPECT_EQ(theme.GetColourIds()[0], 15);
    EXPECT_EQ(theme.GetColour(15), *wxGREEN);

    wxUITheme copy(theme);
    // With shared storage, these two changes would show up in the source theme checked next.
    copy.SetColour(15, *wxBLACK);
    copy.SetEnabled(false);
    EXPECT_EQ(theme.GetColour(15), *wxGREEN);
    EXPECT_TRUE(theme.IsEnabled());

    wxUITheme assigned;
    assigned = copy;
    EXPECT_FALSE(assigned.IsEnabled());
    // The disabled state was assigned too, so the theme must be enabled before its own colours can
    // be read.
    assigned.SetEnabled(true);
    EXPECT_EQ(assigned.GetColour(15), *wxBLACK);
    EXPECT_EQ(assigned.GetColour(40), *wxBLUE);
}

TEST(UITheme, BackgroundColourAppliedOnlyWhenDefined)
{
    FramePtr frame = NewFrame();
    auto* panel = new wxPanel(frame.get());
    const wxColour before = panel->GetBackgroundColour();

    wxUITheme theme;
    // The AUI base colour does not count here; only the button face colour set further down makes
    // the call succeed.
    theme.SetColour(wxUI_THEME_COLOUR_AUI_BASE, *wxRED);
    EXPECT_FALSE(theme.ApplyBackgroundColour(panel));
    EXPECT_EQ(panel->GetBackgroundColour(), before);

    const wxColour face(90, 91, 92);
    theme.SetColour(wxSYS_COLOUR_BTNFACE, face);
    theme.SetEnabled(false);
    EXPECT_FALSE(theme.ApplyBackgroundColour(panel));
    EXPECT_EQ(panel->GetBackgroundColour(), before);

    // The colour is not set again, so this also shows that disabling keeps it.
    theme.SetEnabled(true);
    EXPECT_TRUE(theme.ApplyBackgroundColour(panel));
    EXPECT_EQ(panel->GetBackgroundColour(), face);
}

TEST(UITheme, VisualThemesAreActiveOnGtkSoBordersAreThemed)
{
    EXPECT_TRUE(wxUITheme::AreVisualThemesActive());
    EXPECT_TRUE(wxUITheme::CanUseTheme());
    EXPECT_EQ(wxGetDefaultThemedBorder(), wxBORDER_THEME);
    EXPECT_EQ(wxGetDefaultBorderStyle(), wxBORDER_THEME);
    EXPECT_EQ(GetThemedBorderStyle(), wxBORDER_THEME);
}

TEST(UITheme, NotebookPageIndexOfAWindow)
{
    FramePtr frame = NewFrame();
    auto* book = new wxAuiNotebook(frame.get());
    wxWindow* pages[3];
    for (int i = 0; i < 3; ++i)
    {
        pages[i] = new wxPanel(book);
        book->AddPage(pages[i], wxString::Format("page %d", i));
    }
    // A valid window, but a child of the frame and not a page, so the search must give -1 as it
    // does for null.
    auto* stranger = new wxPanel(frame.get());
    EXPECT_EQ(wxFindAuiNotebookPageIndex(book, pages[0]), 0);
    EXPECT_EQ(wxFindAuiNotebookPageIndex(book, pages[2]), 2);
    EXPECT_EQ(FindNotebookPageIndex(book, pages[1]), 1);
    EXPECT_EQ(wxFindAuiNotebookPageIndex(book, stranger), -1);
    EXPECT_EQ(wxFindAuiNotebookPageIndex(book, nullptr), -1);
}

TEST(UITheme, ListSelectionAndColumnHelpers)
{
    FramePtr frame = NewFrame();
    auto* list = new wxListCtrl(frame.get(), wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxLC_REPORT);
    list->AppendColumn("a", wxLIST_FORMAT_LEFT, 50);
    list->AppendColumn("b", wxLIST_FORMAT_LEFT, 80);
    list->AppendColumn("c", wxLIST_FORMAT_LEFT, 30);
    for (int i = 0; i < 5; ++i)
        list->InsertItem(i, wxString::Format("item %d", i));

    EXPECT_EQ(wxGetFirstSelectedListItem(list), -1);
    wxSelectListItem(list, 3, false);
    wxSelectListItem(list, 1, false);
    // The first selected item goes by position and not by the order of selecting: 3 was chosen
    // before 1. Passing false keeps earlier selections, while true below leaves item 4 alone.
    EXPECT_EQ(wxGetFirstSelectedListItem(list), 1);
    EXPECT_EQ(list->GetSelectedItemCount(), 2);
    wxSelectListItem(list, 4, true);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(wxGetFirstSelectedListItem(list), 4);

    // Widths 50, 80 and 30 put the right edges at 50, 130 and 160. An edge belongs to the column
    // on its left, so 50 gives 0 and 51 gives 1. Past the last edge the result is 0, the same as
    // for the first column.
    const struct
    {
        int x, column;
    } columns[] = {{0, 0}, {50, 0}, {51, 1}, {130, 1}, {131, 2}, {160, 2}, {161, 0}};
    for (const auto& c : columns)
        EXPECT_EQ(wxFindListColumnAt(list, 3, c.x), c.column) << "x " << c.x;
    // Only the columns counted take part.
    EXPECT_EQ(wxFindListColumnAt(list, 2, 140), 0);
}

TEST(UITheme, OsVersionAskedOnceAndKept)
{
    // Starts at -2 so that outputs left unwritten would not match the real version.
    int major = -2, minor = -2;
    const wxOperatingSystemId id = wxGetOsVersionCached(&major, &minor);
    int wantMajor = 0, wantMinor = 0;
    EXPECT_EQ(id, wxGetOsVersion(&wantMajor, &wantMinor));
    EXPECT_EQ(major, wantMajor);
    EXPECT_EQ(minor, wantMinor);
    EXPECT_EQ(wxGetOsVersionCached(nullptr, nullptr), id);
}
