// The report pane and the navigator inside a main window with a small outline open.
#include "editorfixtures.h"

#include "outline/cards/navigator.h"
#include "outline/cards/reportpane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/reports/reportwindow.h"
#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/log.h>
#include <wx/time.h>

#include <cstdio>

namespace
{
// "Plot" (2 acts over 4 scenes, 2 tracks) and "Sub:plot" (3 columns), with two report templates listed.
class ReportPaneTest : public ::testing::Test
{
protected:
    // Templates go in first and the document is complete, with both sheets built and their levels
    // recalculated, before Open puts a view on it. A failed assertion here makes GoogleTest skip
    // the test body, so the tests can use m_view without checking it.
    void SetUp() override
    {
        // The template list is static and outlives a test; clearing it here and in TearDown keeps
        // the counts below at exactly the two added.
        qmPlotweaveReport::DeleteTemplates();
        for (const wxChar* name : { wxS("Default"), wxS("Other") })
        {
            auto* report = new qmPlotweaveReport(name);
            report->CreateDefaultParagraphStyles();
            report->CreateDefaultElementStyles();
            qmPlotweaveReport::AddTemplate(report);
        }
        m_document = new qmPlotweaveDocument;
        m_document->InitNewContents(0);
        m_document->SetProjectName("Harbour");
        m_plot = m_document->GetSheets().GetSheet(0);
        m_plot->SetName("Plot");
        BuildEditorTestSheet(m_plot, { 2, 4 }, 2);
        m_subplot = new qmPlotweaveSheet("Sub:plot");
        BuildEditorTestSheet(m_subplot, { 3 }, 1);
        m_document->GetSheets().AddSheet(m_subplot);
        m_document->RecalcAllLevels();
        m_view = m_main.Open(m_document);
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override { qmPlotweaveReport::DeleteTemplates(); }

    qmPlotweaveReportWindow* Report() { return dynamic_cast<qmPlotweaveReportWindow*>(m_main.Windows().GetReportWindow()); }
    qmPlotweaveTreeViewWindow* Tree() { return m_main.Windows().GetOutlineTree(); }
    // Hands the link to the window's handler directly, with no mouse involved; Report() has to be
    // non-null.
    void Click(const wxString& target) { Report()->OnLinkClicked(wxHtmlLinkInfo(target)); }
    wxTreeItemId Selected() { return Tree()->GetSelection(); }

    // Members are built in this order and destroyed in reverse, so the settings are in place
    // before the main window exists and stay until it is gone.
    EditorTestSettings m_settings;
    EditorTestMainWindow m_main;
    qmPlotweaveDocument* m_document = nullptr;
    qmPlotweaveSheet* m_plot = nullptr;
    qmPlotweaveSheet* m_subplot = nullptr;
    qmPlotweaveView* m_view = nullptr;
};
} // namespace

TEST_F(ReportPaneTest, ThePaneHasItsControlsAndTheTemplateChoice)
{
    auto* panel = dynamic_cast<qmPlotweaveReportPanel*>(m_main.Windows().GetReportPane());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Report(), nullptr);
    EXPECT_EQ(Report()->GetId(), qmID_REPORT_WINDOW);
    EXPECT_EQ(panel->GetScopeChoice()->GetCount(), 3u);
    EXPECT_EQ(panel->GetScopeChoice()->GetString(2), wxS("Current Level"));
    // The choice is filled from the template list in the order of adding, so index 0 is "Default",
    // the name the context menu label carries below.
    m_main.Windows().FillReportTemplateChoice();
    EXPECT_EQ(panel->GetTemplateChoice()->GetCount(), 2u);
    EXPECT_EQ(panel->GetTemplateChoice()->GetSelection(), 0);
    EXPECT_EQ(panel->GetContainer()->GetEditorWindow(), Report());
    wxMenu* menu = panel->GetContainer()->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->FindItem(qmID_REPORT_EDIT_ELEMENTS)->GetItemLabel(), wxS("Edit &Elements for Template Default"));
}

TEST_F(ReportPaneTest, CardAndColumnLinksSelectInTheTreeOnlyForTheCurrentSheet)
{
    qmPlotweaveLevel* scenes = m_plot->GetLastLevel();
    qmPlotweaveCard* card = scenes->GetTrack(0)->GetCards()[2];
    // A tree item is kept on the card as a number, with 0 for none; without this guard the
    // comparison below could match an empty selection.
    ASSERT_NE(card->GetTreeItem(), 0);
    Click(wxString::Format(wxS("card:%d"), card->GetId()));
    EXPECT_EQ(Selected(), qmTreeItemFromLong(card->GetTreeItem()));

    // Unknown ids, and a non-numeric value looking up id 0, change nothing.
    for (const wxChar* target : { wxS("card:99999"), wxS("card:x") })
    {
        Click(target);
        EXPECT_EQ(Selected(), qmTreeItemFromLong(card->GetTreeItem())) << target;
    }

    // A column of the acts level: the level becomes current.
    Click(wxS("column:Plot:0:1"));
    EXPECT_EQ(m_view->GetCurrentLevel(), m_plot->GetFirstLevel());
    const qmPlotweaveColumn* act = m_plot->GetFirstLevel()->GetColumns().GetColumn(1);
    // An act without a tree item still makes its level current, so the selection is compared only
    // when there is one.
    if (act->GetTreeItem())
        EXPECT_EQ(Selected(), qmTreeItemFromLong(act->GetTreeItem()));
    const wxTreeItemId before = Selected();
    // Missing pieces, indexes out of range and another sheet do nothing.
    for (const wxChar* target : { wxS("column:Plot:1"), wxS("column:Plot:1:9"), wxS("column:Plot:5:0"),
                                  wxS("column:Sub|plot:0:1"), wxS("column:Nowhere:0:0") })
    {
        Click(target);
        EXPECT_EQ(Selected(), before) << target;
        EXPECT_EQ(m_view->GetCurrentLevel(), m_plot->GetFirstLevel()) << target;
    }
    // The sheet name's "|" stands for ":": once that sheet is current its columns are found.
    ASSERT_TRUE(m_view->SetCurrentLevel(m_subplot->GetFirstLevel(), false, true));
    // A colon separates the parts of a link, so a name such as "Sub:plot" has to be written
    // without one.
    Click(wxS("column:Sub|plot:0:2"));
    EXPECT_EQ(m_view->GetCurrentLevel(), m_subplot->GetFirstLevel());
}

TEST_F(ReportPaneTest, WebLinksLeaveWholeAndOtherKindsLoadInTheWindow)
{
    // While this recorder exists, the requests to open a link are collected in it and can be
    // compared.
    qmRecordingDesktopLauncher launcher;
    const struct
    {
        const wxChar* target;
        const wxChar* opened;
    } cases[] = {
        { wxS("http://host:8080/x?a=1"), wxS("http://host:8080/x?a=1") },
        { wxS("externalhttp://host:8080/x"), wxS("http://host:8080/x") },
        { wxS("https://secure.example:8443/path"), wxS("https://secure.example:8443/path") },
    };
    // A web address keeps its port, path and query although card and column links split at colons;
    // a leading "external" is cut off, so "externalhttp" is opened as "http".
    for (const auto& c : cases)
    {
        launcher.Clear();
        Click(c.target);
        ASSERT_EQ(launcher.GetRequests().size(), 1u) << c.target;
        EXPECT_EQ(launcher.GetRequests()[0].args[0], c.opened);
    }
    // Kinds compare with their case: "Card" is not a card link and goes to the window.
    launcher.Clear();
    const wxTreeItemId before = Selected();
    {
        // The window tries to load "Card:1" as a page; the log is muted for this block alone,
        // since the destructor turns it on again.
        wxLogNull quiet;
        Click(wxS("Card:1"));
    }
    EXPECT_TRUE(launcher.GetRequests().empty());
    EXPECT_EQ(Selected(), before);
}

TEST_F(ReportPaneTest, ChoosingTheSameTemplateRefreshesNothing)
{
    auto* panel = dynamic_cast<qmPlotweaveReportPanel*>(m_main.Windows().GetReportPane());
    ASSERT_NE(panel, nullptr);
    m_main.Windows().FillReportTemplateChoice();
    wxChoice* choice = panel->GetTemplateChoice();
    // A template added later shows only when the choice is refilled by a refresh.
    auto* third = new qmPlotweaveReport(wxS("Third"));
    qmPlotweaveReport::AddTemplate(third);
    // SetSelection sends no event in wxWidgets, so the one a user's choice would cause is built
    // and sent by hand.
    const auto choose = [&](int index) {
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, qmID_REPORT_TEMPLATE_CHOICE);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    };
    // Index 0 is already the current template, so no refresh happens and the count stays at 2.
    // Index 1 is a change: the refill picks up "Third" and the count becomes 3.
    choose(0);
    EXPECT_EQ(choice->GetCount(), 2u);
    choose(1);
    EXPECT_EQ(qmGetReportServices().GetCurrentReportTemplateName(), wxS("Other"));
    EXPECT_EQ(choice->GetCount(), 3u);
    // The current template name lives in a shared service, not in the fixture, and would carry
    // over into the tests that follow.
    qmGetReportServices().SetCurrentReportTemplateName(wxS("Default"));
}

TEST_F(ReportPaneTest, NavigatorClicksAndDragsDriveTheCanvas)
{
    qmPlotweaveContainerWindow* page = m_main.Windows().GetMainSheetContainer();
    auto* navigator = dynamic_cast<qmPlotweaveNavigatorWindow*>(page->GetNavigatorWindow());
    ASSERT_NE(navigator, nullptr);
    // Showing, sizing and laying out come first, because the card rectangles and column centres
    // used below come from the resulting geometry.
    page->ShowNavigator(true);
    navigator->SetSize(400, 80);
    navigator->UpdateLayout();
    qmPlotweaveLevel* level = navigator->GetLevel();
    ASSERT_EQ(level, m_plot->GetLastLevel());
    qmPlotweaveCard* card = level->GetTrack(0)->GetCards()[3];

    // Painting the level, and a strip with no outline behind it, ends without a crash.
    wxBitmap bitmap(400, 80);
    {
        wxMemoryDC dc(bitmap);
        navigator->PaintStrip(dc);
        qmPlotweaveNavigatorWindow lone(nullptr, page, wxID_ANY);
        lone.PaintStrip(dc);
        EXPECT_EQ(lone.HitTestCard(wxPoint(10, 20)), nullptr);
    }

    const wxRect rect = navigator->GetGeometry().CardRect(card->GetColumn(), card->GetRow());
    // One pixel in from the corner keeps the point inside the card's rectangle.
    EXPECT_EQ(navigator->HitTestCard(rect.GetPosition() + wxPoint(1, 1)), card);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(rect.GetPosition() + wxPoint(1, 1));
    // A hand-made mouse event has no button state of its own, so it is set to match the press.
    press.m_leftDown = true;
    navigator->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(level->GetFocusCard(), card);

    int column = -1;
    EXPECT_TRUE(navigator->HitTestColumn(wxPoint(navigator->GetGeometry().ColumnCentreX(2), 5), column));
    EXPECT_EQ(column, 2);

    // Hovering a card shows its summary; leaving hides it.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(rect.GetPosition() + wxPoint(1, 1));
    navigator->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(navigator->GetToolTipCard(), card);
    ASSERT_NE(navigator->GetToolTipWindow(), nullptr);
    EXPECT_TRUE(navigator->GetToolTipWindow()->IsShown());
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    navigator->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(navigator->GetToolTipCard(), nullptr);
    EXPECT_FALSE(navigator->GetToolTipWindow()->IsShown());
}

// Painting a level of 1,000 cards (run with --gtest_also_run_disabled_tests).
TEST(NavigatorBenchmark, DISABLED_PaintALevelOfAThousandCards)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    BuildEditorTestSheet(sheet, { 250 }, 4);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    // The builder puts cards on track 0 only: 250 there, and 3 further tracks of 250 added here,
    // make the 1,000 asserted below.
    for (int t = 1; t < 4; ++t)
        for (int c = 0; c < 250; ++c)
        {
            auto* card = new qmPlotweaveCard;
            card->SetColumn(c);
            card->SetRow(t);
            level->GetTrack(t)->AddCard(card);
        }
    document->RecalcAllLevels();
    ASSERT_NE(main.Open(document), nullptr);
    qmPlotweaveContainerWindow* page = main.Windows().GetMainSheetContainer();
    auto* navigator = dynamic_cast<qmPlotweaveNavigatorWindow*>(page->GetNavigatorWindow());
    ASSERT_NE(navigator, nullptr);
    page->ShowNavigator(true);
    navigator->SetSize(1200, 80);
    ASSERT_EQ(level->CountCards(), 1000);
    wxBitmap bitmap(1200, 80);
    wxMemoryDC dc(bitmap);
    const int runs = 50;
    const wxLongLong start = wxGetLocalTimeMillis();
    for (int i = 0; i < runs; ++i)
        navigator->PaintStrip(dc);
    // The clock counts whole milliseconds, so spreading the total over 50 runs gives steps of 0.02
    // ms. The figure is printed and not checked against a limit.
    const wxLongLong elapsed = wxGetLocalTimeMillis() - start;
    std::printf("navigator paint, 1000 cards: %.2f ms per paint\n", elapsed.ToDouble() / runs);
}

