/*
 * Checks the parts of the program that meet the desktop: pasting on a double copy, the page
 * margins dialog, the about box and the task bar icon with its menu. Small subclasses replace what
 * a test cannot wait for or reach, such as the clock, the modal state and the toolkit's protected
 * menu call. Commands and clipboard changes are sent straight to the objects, and their effect is
 * read from the fixture's log through Recorded(). The dialogs are tested on their own, with
 * prepared answers in place of clicks.
 */
#include "app/aboutdialog.h"
#include "app/autopaste.h"
#include "app/pagemarginsdialog.h"
#include "app/startup.h"
#include "app/taskbaricon.h"
#include "platform/display.h"
#include "support/dialoganswerer.h"
#include "toolcommandsfixture.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>

namespace
{
// A viewer whose clock the test sets: the time since the previous change, and the paste time.
class AutoPasteTestViewer : public qmClipboardViewer
{
public:
    // Clears the armed state, so that the first change seen by a new viewer counts as a first copy
    // whatever an earlier viewer left behind.
    AutoPasteTestViewer() { sm_armed = false; }
    long m_elapsed = 0;
    int m_restarts = 0;

protected:
    long ElapsedSinceLastChange() override { return m_elapsed; }
    void RestartStopWatch() override { ++m_restarts; }
    // A fixed time lets a test work out the name of the auto-paste folder beforehand.
    wxDateTime Now() const override { return wxDateTime(14, wxDateTime::Dec, 2026, 9, 30, 0); }
};

// The menu the icon gives the toolkit.
class TaskBarTestIcon : public qmTaskBarIcon
{
public:
    wxMenu* Menu() { return GetPopupMenu(); }
};

// Claims to be modal without being shown, because a real ShowModal would hold up the test until
// the dialog closed.
class TaskBarTestModalDialog : public wxDialog
{
public:
    explicit TaskBarTestModalDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Busy") {}
    bool IsModal() const override { return true; }
};

// Writes a menu as one line, "id label" for an item and "-" for a separator, with "|" between
// them. Labels keep their "&", so the access keys are checked too.
wxString TaskBarMenuItems(const wxMenu& menu)
{
    wxString items;
    for (const wxMenuItem* item : menu.GetMenuItems())
        items += (items.empty() ? "" : "|") +
                 (item->IsSeparator() ? wxString("-") : wxString::Format("%d %s", item->GetId(), item->GetItemLabel()));
    return items;
}
}

TEST_F(ToolCommandsFixture, DoubleCopiesPasteOnlyBetweenOneCopyAndTheInterval)
{
    m_manager.WriteBool("General/UseAutoPaste", true);
    AutoPasteTestViewer viewer;
    // Each change comes the given time after the one before; the first only arms.
    const struct
    {
        long elapsed;
        bool pastes;
    } changes[] = {
        { 0, false },   { 50, false },  { 200, true }, { 5, false }, // a third copy right after re-arms
        { 400, false }, { 299, true },  { 0, false },  { 300, false },
        { 101, true },
    };
    // A paste uses up the armed state, which is why the 5 after the 200 does not paste. A change
    // that comes too soon (50) or too late (400, 300) does not paste either, but it leaves the
    // viewer armed, so the next one in range does. The upper end is open: 299 pastes and 300 does
    // not.
    for (const auto& change : changes)
    {
        m_log.clear();
        viewer.m_elapsed = change.elapsed;
        viewer.OnClipboardChange();
        EXPECT_EQ(change.pastes ? "paste" : "", Recorded()) << change.elapsed;
    }

    // Off, an interval of 0, or no scrapbook to paste into: never.
    AutoPasteTestViewer off;
    // Makes a double copy that would paste under the settings used above: the first change arms,
    // and the second comes 200 later, inside the interval.
    const auto doubleCopy = [&](AutoPasteTestViewer& viewer) {
        m_log.clear();
        viewer.m_elapsed = 0;
        viewer.OnClipboardChange();
        viewer.m_elapsed = 200;
        viewer.OnClipboardChange();
        return Recorded();
    };
    // The viewer already exists when the setting changes, so the setting has to be read at each
    // clipboard change and not once at the start.
    m_manager.WriteBool("General/UseAutoPaste", false);
    EXPECT_EQ("", doubleCopy(off));
    m_manager.WriteBool("General/UseAutoPaste", true);
    m_manager.WriteLong("General/DoubleCopyInterval", 0);
    AutoPasteTestViewer never;
    EXPECT_EQ("", doubleCopy(never));
    // The interval goes back to 300 so that the missing scrapbook is the one thing left to prevent
    // the paste.
    m_manager.WriteLong("General/DoubleCopyInterval", 300);
    m_manager.m_hasScrapbook = false;
    AutoPasteTestViewer nowhere;
    EXPECT_EQ("", doubleCopy(nowhere));
}

TEST_F(ToolCommandsFixture, GroupedAutoPastesGoIntoTheFolderOfThePasteTime)
{
    m_manager.WriteBool("General/UseAutoPaste", true);
    m_manager.WriteBool("General/GroupAutoPaste", true);
    AppRunning running(*m_app);
    AutoPasteTestViewer viewer;
    // The text of the date depends on the locale, so it is formatted here in the same way and not
    // written out.
    const wxString folder = "folder:Auto-paste " + wxDateTime(14, wxDateTime::Dec, 2026, 9, 30, 0).Format();
    for (int paste = 0; paste < 2; ++paste)
    {
        m_log.clear();
        viewer.m_elapsed = 0;
        viewer.OnClipboardChange();
        viewer.m_elapsed = 150;
        viewer.OnClipboardChange();
        // The folder must be logged before the paste that goes into it. Both rounds have the same
        // paste time and so name the same folder.
        EXPECT_EQ(folder + ";paste", Recorded());
    }
}

TEST(PageMarginsDialog, RefusesWhatIsNotAWholeNumberOfAtLeastTheMinimum)
{
    wxPageSetupDialogData data;
    // In a margin point x is the left or right margin and y the top or bottom one. The left margin
    // of 5 is set below its minimum of 10 on purpose.
    data.SetMarginTopLeft(wxPoint(5, 20));
    data.SetMarginBottomRight(wxPoint(15, 25));
    data.SetMinMarginTopLeft(wxPoint(10, 0));
    data.SetMinMarginBottomRight(wxPoint(0, 0));
    qmPageMarginsDialog dialog(nullptr);
    // Without page setup data there is nothing to fill the boxes from or write to, so both
    // transfers fail.
    EXPECT_FALSE(dialog.TransferDataToWindow());
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    dialog.SetPageSetupData(&data);
    ASSERT_TRUE(dialog.TransferDataToWindow());
    const auto box = [&](int id) { return wxStaticCast(dialog.FindWindow(id), wxTextCtrl); };
    // The left margin is below the printer's minimum: the box shows the minimum.
    EXPECT_EQ("10", box(qmPageMarginsDialog::ID_LEFT_MARGIN)->GetValue());
    EXPECT_EQ("15", box(qmPageMarginsDialog::ID_RIGHT_MARGIN)->GetValue());
    EXPECT_EQ("20", box(qmPageMarginsDialog::ID_TOP_MARGIN)->GetValue());
    EXPECT_EQ("25", box(qmPageMarginsDialog::ID_BOTTOM_MARGIN)->GetValue());

    const struct
    {
        const char* left;
        const char* top;
        const char* message;
        const char* leftAfter;
    } cases[] = {
        { "12mm", "x", "Sorry, \"12mm\" is not a valid numerical value for the left margin", "12mm" },
        { "", "x", "Sorry, \"\" is not a valid numerical value for the left margin", "" },
        { "3", "x", "Sorry, \"x\" is not a valid numerical value for the top margin", "3" },
        // Minimums not taken from the data are 0.
        { "-4", "x", "Sorry, \"-4\" is not a valid value for the left margin, which must be >= 0", "0" },
    };
    // The left margin is checked before the top, and the first error ends the check: the rows with
    // a bad left margin give one message although "x" is wrong as well. Text that is no number
    // stays as typed, while a number that is too small is replaced by the minimum.
    for (const auto& row : cases)
    {
        box(qmPageMarginsDialog::ID_LEFT_MARGIN)->ChangeValue(row.left);
        box(qmPageMarginsDialog::ID_TOP_MARGIN)->ChangeValue(row.top);
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(dialog.TransferDataFromWindow()) << row.left;
        ASSERT_EQ(1u, answerer.GetShownCount()) << row.left;
        EXPECT_EQ(row.message, answerer.GetShown()[0].message);
        EXPECT_EQ("Page Margin Error", answerer.GetShown()[0].title);
        EXPECT_EQ(row.leftAfter, box(qmPageMarginsDialog::ID_LEFT_MARGIN)->GetValue());
        // Nothing is written unless every margin passes, so the data still holds 5 even though the
        // box was filled with 10.
        EXPECT_EQ(wxPoint(5, 20), data.GetMarginTopLeft());
    }

    // With the printer's minimums, 9 is too small on the left; the box gets 10.
    dialog.TakeMinimumMarginsFromData();
    box(qmPageMarginsDialog::ID_LEFT_MARGIN)->ChangeValue("9");
    box(qmPageMarginsDialog::ID_TOP_MARGIN)->ChangeValue("21");
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(dialog.TransferDataFromWindow());
        EXPECT_EQ("10", box(qmPageMarginsDialog::ID_LEFT_MARGIN)->GetValue());
    }
    // The refused attempt has put 10 in the box, so the same call now succeeds without further
    // typing.
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(wxPoint(10, 21), data.GetMarginTopLeft());
    EXPECT_EQ(wxPoint(15, 25), data.GetMarginBottomRight());
}

TEST(PageMarginsDialog, CancelLeavesTheDataAlone)
{
    wxPageSetupDialogData data;
    data.SetMarginTopLeft(wxPoint(7, 8));
    qmPageMarginsDialog dialog(nullptr);
    dialog.SetPageSetupData(&data);
    qmDialogAnswerer answerer;
    // The box is changed before cancelling, so that a dialog which wrote its boxes back on any
    // close would fail the check below.
    answerer.Answer([](wxDialog* shown) {
        wxStaticCast(shown->FindWindow(qmPageMarginsDialog::ID_LEFT_MARGIN), wxTextCtrl)->ChangeValue("30");
        return qmPageMarginsDialog::ID_CANCEL_BUTTON;
    });
    EXPECT_EQ(qmPageMarginsDialog::ID_CANCEL_BUTTON, dialog.ShowModal());
    EXPECT_EQ(wxPoint(7, 8), data.GetMarginTopLeft());
}

TEST(AboutDialog, FillsEveryPlaceholderAndScalesThePageArea)
{
    // Each placeholder appears twice to show that every occurrence is replaced. The archive name
    // gets its full address inside an image source but stays as it is in plain text, as
    // "quillmere.bin#zip:c" shows.
    const wxString page = "<body bgcolor=\"$BGCOLOR$\" text=\"$TEXTCOLOR$\">$VERSION$ $VERSION$ $DATE$ $DATE$ "
                          "<img src=\"quillmere.bin#zip:Resources/a.png\"><img src=\"quillmere.bin#zip:b.png\"> "
                          "quillmere.bin#zip:c $COPYRIGHTYEAR$-$COPYRIGHTYEAR$ $BGCOLOR$ $TEXTCOLOR$</body>";
    const wxString date = qmPROGRAM_BUILD_DATE;
    EXPECT_EQ("<body bgcolor=\"#FFFFFF\" text=\"#000000\">2.43.2 (Unicode) 2.43.2 (Unicode) " + date + " " + date + " "
              "<img src=\"file:///p/quillmere.bin#zip:Resources/a.png\"><img src=\"file:///p/quillmere.bin#zip:b.png\"> "
              "quillmere.bin#zip:c 2026-2026 #FFFFFF #000000</body>",
              qmFillAboutPage(page, "file:///p/quillmere.bin", 2026, "#FFFFFF", "#000000"));
    EXPECT_EQ(wxSize(420, 290), qmAboutPageArea(1.0));
    // The area grows by less than the scale: 420 * 1.25 would be 525, but the width is 498.
    EXPECT_EQ(wxSize(498, 344), qmAboutPageArea(1.25));
}

TEST(AboutDialog, WithoutItsPageTellsWhereItLookedAndClosesWithCancel)
{
    // The override fixes the scale, so the expected width does not depend on the screen the test
    // runs on.
    qmSetScreenDPIOverride(96);
    qmAboutDialog* dialog = new qmAboutDialog(nullptr, wxID_ANY, "About Quillmere");
    auto* html = wxDynamicCast(dialog->FindWindow(qmAboutDialog::ID_HTML_WINDOW), wxHtmlWindow);
    ASSERT_TRUE(html);
    const wxString text = html->ToText();
    EXPECT_TRUE(text.Contains("Sorry, could not find resource for About dialog.")) << text;
    EXPECT_TRUE(text.Contains("2.43.2 (Unicode)")) << text;
    const wxHtmlContainerCell* cell = html->GetInternalRepresentation();
    // The page area is 420 pixels wide at 96 dots per inch; the window fits the laid-out page.
    EXPECT_EQ(wxSize(430, cell->GetHeight() + 15), html->GetMinSize());
    auto* close = wxDynamicCast(dialog->FindWindow(wxID_CANCEL), wxButton);
    ASSERT_TRUE(close);
    EXPECT_EQ("&Close", close->GetLabel());
    // The button is the default and also has the cancel id, so both Enter and Escape close the
    // box.
    EXPECT_EQ(close, dialog->GetDefaultItem());
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, dialog->ShowModal());
    dialog->Destroy();
    // The override holds for the whole program and would otherwise reach later tests.
    qmSetScreenDPIOverride(0);
}

TEST_F(ToolCommandsFixture, TaskBarMenuOffersItsItemsAndDisablesThemUnderAModalDialog)
{
    AppRunning running(*m_app);
    TaskBarTestIcon icon;
    wxMenu* menu = icon.Menu();
    EXPECT_EQ("1550 &Show Quillmere|-|1552 Paste from &Clipboard|-|1554 &Writing Prompt|-|3401 &Tools|-|1553 "
              "E&xit Quillmere",
              TaskBarMenuItems(*menu));
    EXPECT_EQ("3500 Home|3501 Plotweave|3502 Scrapbook|3503 Journal|3504 Notebook|3510 Pinboard|3507 Web|3000 "
              "Word count",
              TaskBarMenuItems(*menu->FindItem(qmTaskBarIcon::ID_TOOLS_MENU)->GetSubMenu()));
    // Each request builds the menu afresh.
    EXPECT_NE(nullptr, icon.Menu());

    const int ids[] = { 1550, 1552, 1553, 1554, 3000, 3500, 3507 };
    const auto states = [&]() {
        wxMenu* shown = icon.Menu();
        // The menu is never popped up here, so the update that the toolkit would do on opening is
        // asked for by hand, with the icon as the handler that decides.
        shown->UpdateUI(&icon);
        wxString enabled;
        for (int id : ids)
            enabled += shown->IsEnabled(id) ? "1" : "0";
        return enabled;
    };
    EXPECT_EQ("1111111", states());
    m_manager.m_canPaste = false;
    // The digits follow the order of ids: the second is 1552, the paste command. With a modal
    // dialog open only the first, 1550, stays enabled.
    EXPECT_EQ("1011111", states());
    m_manager.m_canPaste = true;

    // A dialog that reports itself modal stands for one the writer has open.
    {
        // The block ends the dialog's life, after which the commands must be enabled again.
        TaskBarTestModalDialog modal(m_main);
        EXPECT_EQ("1000000", states());
    }
    EXPECT_EQ("1111111", states());
}

TEST_F(ToolCommandsFixture, TaskBarClicksBringTheWindowBackAndDoubleClicksRepeatTheLastChoice)
{
    AppRunning running(*m_app);
    qmTaskBarIcon icon;
    wxCommandEvent paste(wxEVT_MENU, qmTaskBarIcon::ID_PASTE);
    icon.ProcessEvent(paste);
    EXPECT_EQ("paste", Recorded());
    EXPECT_EQ(qmTaskBarIcon::ID_PASTE, icon.GetLastCommand());

    // A single click shows the window but leaves the choice a double click repeats.
    m_log.clear();
    wxTaskBarIconEvent down(wxEVT_TASKBAR_LEFT_DOWN, &icon);
    icon.ProcessEvent(down);
    EXPECT_EQ(qmTaskBarIcon::ID_PASTE, icon.GetLastCommand());
    EXPECT_EQ("", Recorded());
    wxTaskBarIconEvent doubleClick(wxEVT_TASKBAR_LEFT_DCLICK, &icon);
    icon.ProcessEvent(doubleClick);
    EXPECT_EQ("paste", Recorded());

    m_log.clear();
    wxCommandEvent prompt(wxEVT_MENU, qmTaskBarIcon::ID_WRITING_PROMPT);
    icon.ProcessEvent(prompt);
    icon.ProcessEvent(doubleClick);
    // The first entry comes from the menu choice and the second from the double click that repeats
    // it.
    EXPECT_EQ("prompt;prompt", Recorded());

    m_log.clear();
    wxCommandEvent journal(wxEVT_MENU, qmTaskBarIcon::ID_JOURNAL);
    icon.ProcessEvent(journal);
    wxCommandEvent show(wxEVT_MENU, qmTaskBarIcon::ID_SHOW);
    icon.ProcessEvent(show);
    icon.ProcessEvent(doubleClick);
    // Showing the window logs nothing but does become the last choice. The double click therefore
    // repeats the show command, and the journal page appears once.
    EXPECT_EQ("page:Journal", Recorded());
    EXPECT_EQ(qmTaskBarIcon::ID_SHOW, icon.GetLastCommand());
}

TEST_F(ToolCommandsFixture, OneTaskBarIconAtMost)
{
    m_app->ShowTaskBarIcon(false);
    EXPECT_EQ(nullptr, m_app->GetTaskBarIcon());
    // Hiding an icon that was never shown is checked on every display; the rest needs a
    // notification area.
    if (!wxTaskBarIcon::IsAvailable())
        GTEST_SKIP() << "no notification area on this display";
    m_app->ShowTaskBarIcon(true);
    qmTaskBarIcon* icon = m_app->GetTaskBarIcon();
    ASSERT_NE(nullptr, icon);
    m_app->ShowTaskBarIcon(true);
    // The same pointer shows that a second request keeps the existing icon and does not replace
    // it.
    EXPECT_EQ(icon, m_app->GetTaskBarIcon());
    m_app->ShowTaskBarIcon(false);
    EXPECT_EQ(nullptr, m_app->GetTaskBarIcon());
}
