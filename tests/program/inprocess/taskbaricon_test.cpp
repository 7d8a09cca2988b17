// The program's icon in the desktop's notification area, clicked as the writer clicks it: a click brings the
// main window back, the right button opens its menu, a double click repeats the last choice of that menu;
// while a dialog is modal the menu offers nothing but Show; and the icon comes and goes with its setting at
// once.
//
// These scenarios need a notification area on the display; where there is none they say so and are skipped
// (the test run gives them one, see tests/program/CMakeLists.txt).
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "app/taskbaricon.h"
#include "mainwindow/mainframe.h"
#include "preferences/generalpage.h"
#include "preferences/preferencesdialog.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/taskbar.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const int kTaskBarAbout = wxID_ABOUT;
const int kTaskBarPreferences = 4602;

// Where the notification area shows the program's icon: the window it holds for the icon, on screen; an
// empty rectangle when no icon is on screen.
wxRect TaskBarIconOnScreen()
{
    wxRect found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node; node = node->next)
    {
        GtkWidget* widget = GTK_WIDGET(node->data);
        if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), "GtkTrayIcon") != 0 || !gtk_widget_get_mapped(widget))
            continue;
        GdkWindow* window = gtk_widget_get_window(widget);
        int x = 0;
        int y = 0;
        gdk_window_get_origin(window, &x, &y);
        const wxRect rect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
        if (rect.width > 1 && rect.height > 1)
            found = rect;
    }
    g_list_free(windows);
    return found;
}

// The icon once the notification area shows it; empty when it does not within the time.
wxRect TaskBarWaitForIcon(bool shown = true)
{
    qmProgramWaitUntil([shown] { return TaskBarIconOnScreen().IsEmpty() != shown; }, 10000);
    return TaskBarIconOnScreen();
}

// The menu the icon has open on screen, as the toolkit shows it: each item's label (its mnemonic mark
// dropped), with " (off)" after one the writer cannot choose; empty when no menu is open.
std::string TaskBarOpenMenu()
{
    std::string shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node; node = node->next)
    {
        GtkWidget* window = GTK_WIDGET(node->data);
        GtkWidget* child = GTK_IS_BIN(window) ? gtk_bin_get_child(GTK_BIN(window)) : nullptr;
        if (!child || !GTK_IS_MENU(child) || !gtk_widget_get_mapped(window) ||
            gtk_menu_get_attach_widget(GTK_MENU(child)) != nullptr)
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(child));
        for (GList* item = items; item; item = item->next)
        {
            GtkWidget* widget = GTK_WIDGET(item->data);
            if (!GTK_IS_MENU_ITEM(widget) || GTK_IS_SEPARATOR_MENU_ITEM(widget) || !gtk_widget_get_visible(widget))
                continue;
            std::string label = gtk_menu_item_get_label(GTK_MENU_ITEM(widget));
            label.erase(std::remove(label.begin(), label.end(), '_'), label.end());
            shown += (shown.empty() ? "" : "|") + label + (gtk_widget_is_sensitive(widget) ? "" : " (off)");
        }
        g_list_free(items);
    }
    g_list_free(windows);
    return shown;
}

// What the icon's menu showed once the right button was up; then the keys pressed in it, and Escape when
// it is still open after them.
std::string TaskBarMenu(const wxRect& icon, const std::vector<int>& keys)
{
    std::string shown;
    qmRightClickScreen(icon.GetPosition() + icon.GetSize() / 2, [&] {
        qmProgramWaitUntil([] { return !TaskBarOpenMenu().empty(); }, 3000);
        shown = TaskBarOpenMenu();
        if (shown.empty())
            return;
        for (int key : keys)
            qmPressKey(key);
        qmSettleWindows();
        if (!TaskBarOpenMenu().empty())
            qmPressKey(WXK_ESCAPE);
    });
    qmSettleWindows();
    return shown;
}

void TaskBarCopy(const wxString& text)
{
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

size_t TaskBarScraps(pmProject* project)
{
    return project->GetRootNode()->GetChildren().size();
}

// The fixture's check: the display has a notification area with the program's icon in it.
#define TASKBAR_NEED_ICON(icon)                                                                                  \
    if (!wxTaskBarIcon::IsAvailable())                                                                           \
        GTEST_SKIP() << "no notification area on this display";                                                  \
    const wxRect icon = TaskBarWaitForIcon();                                                                    \
    ASSERT_FALSE(icon.IsEmpty()) << "the notification area shows no icon of the program"
} // namespace

// The writer picks "Paste from Clipboard" in the icon's menu, then clicks the icon once (the main window
// comes back, nothing is pasted), then double-clicks it: the clipboard is pasted again.
TEST_F(WriterFirstHour, InTheNotificationAreaAClickShowsTheWindowAndADoubleClickRepeatsTheLastChoice)
{
    TASKBAR_NEED_ICON(icon);
    pmProject* project = qmProgramNewScrapbook(wxT("Tray.qms"));
    ASSERT_NE(nullptr, project);
    TaskBarCopy(wxT("The tide turns at six."));

    // Show, Paste: the second item.
    const std::string menu = TaskBarMenu(icon, {WXK_DOWN, WXK_DOWN, WXK_RETURN});
    EXPECT_EQ("Show Quillmere|Paste from Clipboard|Writing Prompt|Tools|Exit Quillmere", menu);
    ASSERT_TRUE(qmProgramWaitUntil([project] { return TaskBarScraps(project) == 1; }, 5000))
        << "the menu's Paste pasted nothing";

    qmMainFrame& main = qmProgramMainFrame();
    main.Hide();
    qmSettleWindows();
    qmClickScreen(icon.GetPosition() + icon.GetSize() / 2);
    EXPECT_TRUE(qmProgramWaitUntil([&main] { return main.IsShown(); }, 5000)) << "a click left the window away";
    main.Show();
    qmSettleWindows();
    EXPECT_EQ(1u, TaskBarScraps(project)) << "a single click pasted";

    qmDoubleClickScreen(icon.GetPosition() + icon.GetSize() / 2);
    EXPECT_TRUE(qmProgramWaitUntil([project] { return TaskBarScraps(project) == 2; }, 5000))
        << "the double click did not paste again";
    qmProgramSettleUntil([] { return false; }, 10);
    EXPECT_EQ(2u, TaskBarScraps(project)) << "the double click pasted more than once";
    qmProgramSaveAndCloseAll();
}

// With About open (modal), the icon's menu offers Show alone; Paste chosen by its keys pastes nothing, and a
// double click pastes nothing either.
TEST_F(WriterFirstHour, InTheNotificationAreaTheMenuOffersOnlyShowWhileADialogIsModal)
{
    TASKBAR_NEED_ICON(icon);
    pmProject* project = qmProgramNewScrapbook(wxT("Busy.qms"));
    ASSERT_NE(nullptr, project);
    TaskBarCopy(wxT("A gull on the mast."));
    // Paste once, so that a double click would repeat it.
    TaskBarMenu(icon, {WXK_DOWN, WXK_DOWN, WXK_RETURN});
    ASSERT_TRUE(qmProgramWaitUntil([project] { return TaskBarScraps(project) == 1; }, 5000));

    std::string menu;
    bool shown = false;
    bool stillModal = false;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& about) {
        shown = true;
        menu = TaskBarMenu(icon, {WXK_DOWN, WXK_DOWN, WXK_RETURN});
        qmDoubleClickScreen(icon.GetPosition() + icon.GetSize() / 2);
        qmProgramSettleUntil([] { return false; }, 10);
        stillModal = about.IsModal();
        if (stillModal)
            about.EndModal(wxID_CANCEL);
    });
    qmProgramCommand(kTaskBarAbout);
    qmSettleWindows();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(stillModal) << "the keys meant for the icon's menu closed the dialog";
    EXPECT_EQ("Show Quillmere|Paste from Clipboard (off)|Writing Prompt (off)|Tools (off)|Exit Quillmere (off)", menu);
    EXPECT_EQ(1u, TaskBarScraps(project)) << "the icon pasted while a dialog was modal";
    qmProgramSaveAndCloseAll();
}

// Preferences > General, "Show an icon in the taskbar" unticked and OK: the icon is gone at once; ticked
// and OK: it is back.
TEST_F(WriterFirstHour, InTheNotificationAreaTheIconComesAndGoesWithItsSettingAtOnce)
{
    TASKBAR_NEED_ICON(icon);
    for (const bool wanted : {false, true})
    {
        SCOPED_TRACE(wanted ? "ticked" : "unticked");
        bool clicked = false;
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [wanted, &clicked](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(dialog->SelectPage(_("General")));
            qmSettleWindows();
            auto* box = wxDynamicCast(dialog->FindWindow(qmGeneralSettingsPage::ID_SHOW_TASKBAR_ICON), wxCheckBox);
            ASSERT_TRUE(box && box->IsShownOnScreen());
            if (box->GetValue() != wanted)
                qmClickWindow(box);
            clicked = box->GetValue() == wanted;
            qmClickWindow(dialog->FindWindow(wxID_OK));
            qmProgramSettleUntil([&shown] { return !shown.IsModal(); }, 50);
            if (shown.IsModal())
                shown.EndModal(wxID_CANCEL);
        });
        ASSERT_TRUE(qmProgramCommand(kTaskBarPreferences));
        ASSERT_TRUE(clicked) << "the box did not take the click";
        EXPECT_EQ(wanted, !TaskBarWaitForIcon(wanted).IsEmpty());
        EXPECT_EQ(wanted, qmProgramApp().GetTaskBarIcon() != nullptr);
    }
}
