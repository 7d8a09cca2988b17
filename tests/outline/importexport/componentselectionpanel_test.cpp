/*
 * Tests the tree in which the writer picks what to export: which items it shows and ticks for a
 * given document, report template and starting selection, and which components come back from the
 * ticks. One fixture builds a small document; another puts the panel in a frame and finds, reads
 * and toggles items by their label path. The first test runs a table of cases, giving the panel
 * its template and selection before building the tree and running the case's check. The second
 * unticks one track and reads the transferred selection back.
 */
#include "outline/importexport/componentselectionpanel.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <memory>

namespace
{
// A document of one sheet "Main" (Act over Scene), tracks "Plot" and "Hidden" (not in reports), two act
// columns spanning the three scene columns, cards with and without a summary.
struct PanelTestProject
{
    // Only one level is added here, yet levels 0 and 1 are both used, so this relies on a new
    // sheet already having its level 0. Tracks and columns come before the cards placed on them.
    PanelTestProject()
    {
        document.GetSheets().DeleteAll();
        document.CreateDefaultSchemas();
        auto* sheet = new qmPlotweaveSheet(wxS("Main"));
        sheet->AddLevel(new qmPlotweaveLevel(sheet, 1));
        // With numbering that never restarts, scenes count on through the acts: the scene under
        // the second act is found as "3", not "1".
        const int format = qmLEVEL_FORMAT_ARABIC | qmLEVEL_FORMAT_NEVER_RESTART;
        auto* acts = new qmLevelDefinition(0, wxS("Act"), format);
        acts->SetLabelFlags(qmLEVEL_LABEL_COLUMN_NUMBER | qmLEVEL_LABEL_CARD_NUMBER);
        sheet->GetStructureDefinition().AddLevel(acts);
        auto* scenes = new qmLevelDefinition(1, wxS("Scene"), format);
        scenes->SetLabelFlags(qmLEVEL_LABEL_COLUMN_NUMBER | qmLEVEL_LABEL_CARD_NUMBER);
        sheet->GetStructureDefinition().AddLevel(scenes);
        for (int l = 0; l < 2; l++)
        {
            for (const char* name : { "Plot", "Hidden" })
            {
                auto* track = new qmPlotweaveTrack;
                track->SetName(name);
                // True for "Plot" and false for "Hidden", on both levels.
                track->SetShowInReport(wxString(name) == wxS("Plot"));
                sheet->GetLevel(l)->AddTrack(track);
            }
            sheet->GetLevel(l)->RenumberTracks();
        }
        sheet->GetLevel(0)->GetColumns().SetCount(2);
        // Ranges are zero-based and include both ends: act 0 spans scene columns 0 and 1, act 1
        // spans column 2 alone. The tree's labels count from one, so these show as act "1" over
        // "1" and "2", and act "2" over "3".
        sheet->GetLevel(0)->GetColumns().SetColumnRange(0, qmColumnRange(0, 1));
        sheet->GetLevel(0)->GetColumns().SetColumnRange(1, qmColumnRange(2, 2));
        sheet->GetLevel(1)->GetColumns().SetCount(3);
        AddCard(sheet->GetLevel(0), 0, wxS("Act one"));
        card = AddCard(sheet->GetLevel(1), 1, wxS("A storm breaks"));
        AddCard(sheet->GetLevel(1), 2, wxEmptyString);
        document.GetSheets().AddSheet(sheet);
        // Comes last, when the columns, tracks and cards it works from are all in place.
        sheet->FillColumnCardLists();
    }
    // Track 0 is "Plot", the first one added, so no card ever sits on the hidden track.
    qmPlotweaveCard* AddCard(qmPlotweaveLevel* level, int column, const wxString& summary)
    {
        auto* added = new qmPlotweaveCard;
        added->SetColumn(column);
        added->SetRow(0);
        added->SetSummary(summary);
        level->GetTrack(0)->AddCard(added);
        return added;
    }

    qmPlotweaveDocument document;
    // Points to the "A storm breaks" card on the scene level, kept so that a test can ask for it
    // by its id.
    qmPlotweaveCard* card = nullptr;
};

struct PanelTestWindow
{
    PanelTestWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("panel"));
        panel = new qmExportComponentSelectionPanel(frame, wxID_ANY);
        frame->Show();
    }
    // A frame is ended with Destroy, not delete, so that wxWidgets can finish its pending events;
    // the panel goes with it as its child.
    ~PanelTestWindow() { frame->Destroy(); }

    wxCheckTreeCtrl* Tree() const { return panel->GetTree(); }
    // The item reached through the labels, from the root's children on; invalid when missing.
    wxTreeItemId Find(std::initializer_list<const char*> path) const
    {
        // The root's own label is not part of a path, so an empty path gives the root itself.
        wxTreeItemId item = Tree()->GetRootItem();
        for (const char* label : path)
        {
            wxTreeItemIdValue cookie;
            wxTreeItemId child = Tree()->GetFirstChild(item, cookie);
            // Validity is tested first because the text of an invalid item must not be asked for.
            // Among siblings with equal labels the first one wins.
            while (child.IsOk() && Tree()->GetItemText(child) != wxString::FromUTF8(label))
                child = Tree()->GetNextChild(item, cookie);
            if (!child.IsOk())
                return child;
            item = child;
        }
        return item;
    }
    // A path that leads nowhere fails the test as well as returning false, so an expectation of
    // "not ticked" cannot pass through a misspelt label.
    bool Ticked(std::initializer_list<const char*> path) const
    {
        const wxTreeItemId item = Find(path);
        EXPECT_TRUE(item.IsOk());
        return item.IsOk() && Tree()->GetCheckItemData(item)->IsChecked();
    }
    // The space bar on the item, as the writer toggles it.
    void Toggle(std::initializer_list<const char*> path)
    {
        const wxTreeItemId item = Find(path);
        ASSERT_TRUE(item.IsOk());
        // The key event names no item, so the item has to be the selected one before the key is
        // sent.
        Tree()->SelectItem(item);
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_SPACE;
        key.SetEventObject(Tree());
        // ProcessEvent runs the handlers before it returns, so the new ticks can be read straight
        // after.
        Tree()->GetEventHandler()->ProcessEvent(key);
    }

    wxFrame* frame;
    qmExportComponentSelectionPanel* panel;
};

// Starts from the default styles; a style that is not found is passed over. The caller owns the
// report and must keep it while a panel uses it.
std::unique_ptr<qmPlotweaveReport> PanelTestTemplate(bool characters, bool projectNotes)
{
    std::unique_ptr<qmPlotweaveReport> report(new qmPlotweaveReport(wxS("T")));
    report->CreateDefaultElementStyles();
    for (const char* name : { "Show Story Details", "Show Location Profiles", "Show Custom Tables" })
        if (qmElementStyle* style = report->FindElementStyle(name))
            style->Enable(true);
    if (qmElementStyle* style = report->FindElementStyle(wxS("Show Character Profiles")))
        style->Enable(characters);
    if (qmElementStyle* style = report->FindElementStyle(wxS("Show Project Notes")))
        style->Enable(projectNotes);
    return report;
}
} // namespace

TEST(ExportComponentSelectionPanel, TheTreeFollowsDocumentTemplateAndSelection)
{
    PanelTestProject project;
    qmPlotweaveComponentSelection all;
    all.AddAllComponents(&project.document);
    // Holds a single ticked table and nothing of the sheets, which lets a case tell ticks taken
    // from the selection from ticks set by other rules.
    qmPlotweaveComponentSelection charactersOnly;
    auto* characters = new qmPlotweaveDocumentComponent(qmCOMPONENT_TABLE);
    characters->SetTableName(wxS("Characters"));
    characters->SetSelected(true);
    charactersOnly.AddComponent(characters);
    // The cases below hold plain pointers to these two reports, so both must live until the loop
    // is done.
    std::unique_ptr<qmPlotweaveReport> noCharacters = PanelTestTemplate(false, false);
    std::unique_ptr<qmPlotweaveReport> everything = PanelTestTemplate(true, true);

    struct Case
    {
        const char* name;
        bool withDocument;
        qmPlotweaveReport* report;
        const qmPlotweaveComponentSelection* selection;
        std::function<void(PanelTestWindow&)> check;
    };
    const Case cases[] = {
        { "no document", false, nullptr, &all,
          [](PanelTestWindow& w) {
              // The root counts too: All, Sheets, Data and Project Notes make four.
              EXPECT_EQ(w.Tree()->GetCount(), 4u);
              EXPECT_TRUE(w.Ticked({ "Sheets" }));
              EXPECT_TRUE(w.Ticked({ "Data" }));
              EXPECT_TRUE(w.Ticked({ "Project Notes" }));
          } },
        { "no template: every table ticked whatever the selection", true, nullptr, &charactersOnly,
          [](PanelTestWindow& w) {
              EXPECT_TRUE(w.Ticked({ "Data" }));
              EXPECT_TRUE(w.Ticked({ "Data", "Story" }));
              EXPECT_TRUE(w.Ticked({ "Data", "Locations" }));
              // The sheets do follow the selection, even where the tables do not.
              EXPECT_FALSE(w.Ticked({ "Sheets", "Main" }));
          } },
        { "a disabled element and no project notes element", true, noCharacters.get(), &all,
          [](PanelTestWindow& w) {
              // The selection holds every component, so a missing tick here comes from the
              // template.
              EXPECT_FALSE(w.Ticked({ "Data", "Characters" }));
              EXPECT_TRUE(w.Ticked({ "Data", "Locations" }));
              EXPECT_FALSE(w.Ticked({ "Project Notes" }));
          } },
        { "a template that shows everything", true, everything.get(), &charactersOnly,
          [](PanelTestWindow& w) {
              EXPECT_TRUE(w.Ticked({ "Data", "Characters" }));
              // Once the template allows a table, the selection decides: it has Characters but not
              // Locations.
              EXPECT_FALSE(w.Ticked({ "Data", "Locations" }));
              // Ticked although the selection lacks it: the notes go by the template alone, as in
              // the case before.
              EXPECT_TRUE(w.Ticked({ "Project Notes" }));
          } },
        { "a track hidden from reports", true, nullptr, &all,
          [](PanelTestWindow& w) {
              EXPECT_TRUE(w.Ticked({ "Sheets", "Main", "Tracks", "Plot" }));
              EXPECT_FALSE(w.Ticked({ "Sheets", "Main", "Tracks", "Hidden" }));
              EXPECT_TRUE(w.Ticked({ "Sheets", "Main", "Levels", "Scene" }));
          } },
        { "columns hold their cards, then the columns below; an empty summary", true, nullptr, &all,
          [](PanelTestWindow& w) {
              const wxTreeItemId act = w.Find({ "Sheets", "Main", "Content", "1" });
              ASSERT_TRUE(act.IsOk());
              wxTreeItemIdValue cookie;
              const wxTreeItemId firstChild = w.Tree()->GetFirstChild(act, cookie);
              // The act's own card comes first, ahead of the scene columns under it.
              EXPECT_EQ(w.Tree()->GetItemText(firstChild), "1: Act one");
              EXPECT_TRUE(w.Find({ "Sheets", "Main", "Content", "1", "2", "2: A storm breaks" }).IsOk());
              // An empty summary still leaves the number, colon and space as the label.
              EXPECT_TRUE(w.Find({ "Sheets", "Main", "Content", "2", "3", "3: " }).IsOk());
              EXPECT_FALSE(w.Tree()->IsExpanded(w.Find({ "Sheets", "Main", "Content" })));
              EXPECT_TRUE(w.Tree()->IsExpanded(w.Find({ "Sheets", "Main", "Levels" })));
              EXPECT_EQ(w.Tree()->GetSelection(), w.Tree()->GetRootItem());
          } },
        { "ticking a card ticks everything above it; unticking leaves them", true, nullptr, &charactersOnly,
          [](PanelTestWindow& w) {
              // Clears the root's tick first, so that finding it ticked below proves that the
              // card's toggle reached the top.
              w.Tree()->SetChecked(w.Tree()->GetRootItem(), false);
              w.Toggle({ "Sheets", "Main", "Content", "1", "2", "2: A storm breaks" });
              for (auto path : { std::initializer_list<const char*>{ "Sheets", "Main", "Content", "1", "2" },
                                 std::initializer_list<const char*>{ "Sheets", "Main", "Content", "1" },
                                 std::initializer_list<const char*>{ "Sheets", "Main", "Content" },
                                 std::initializer_list<const char*>{ "Sheets", "Main" },
                                 std::initializer_list<const char*>{ "Sheets" } })
                  EXPECT_TRUE(w.Ticked(path));
              EXPECT_TRUE(w.Tree()->GetCheckItemData(w.Tree()->GetRootItem())->IsChecked());
              // Only the line of parents is ticked; a sibling branch such as Levels stays as it
              // was.
              EXPECT_FALSE(w.Ticked({ "Sheets", "Main", "Levels" }));
              w.Toggle({ "Sheets", "Main", "Content", "1", "2", "2: A storm breaks" });
              EXPECT_TRUE(w.Ticked({ "Sheets", "Main", "Content", "1", "2" }));
          } },
        { "unticking All empties the selection", true, nullptr, &all,
          [](PanelTestWindow& w) {
              w.Tree()->SelectItem(w.Tree()->GetRootItem());
              wxKeyEvent key(wxEVT_CHAR);
              key.m_keyCode = WXK_SPACE;
              w.Tree()->GetEventHandler()->ProcessEvent(key);
              EXPECT_FALSE(w.Ticked({ "Sheets", "Main", "Content", "1", "2", "2: A storm breaks" }));
              EXPECT_FALSE(w.Ticked({ "Data", "Story" }));
              // The ticks reach GetSelection only through this call.
              EXPECT_TRUE(w.panel->TransferDataFromWindow());
              EXPECT_TRUE(w.panel->GetSelection().GetComponents().empty());
          } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps ticks and expanded items from carrying over; the
        // project is shared, as the checks change only the tree.
        PanelTestWindow window;
        window.panel->SetTemplate(c.report);
        window.panel->SetSelection(*c.selection);
        ASSERT_TRUE(window.panel->BuildTree(c.withDocument ? &project.document : nullptr));
        c.check(window);
    }
}

// The ticks go back as components, parent before children, grouping items included; the all-parts flag
// stays as it was.
TEST(ExportComponentSelectionPanel, TransferCollectsTheTickedItemsInTreeOrder)
{
    PanelTestProject project;
    PanelTestWindow window;
    qmPlotweaveComponentSelection start;
    // No components are added: the flag alone makes every item start ticked, so the toggle below
    // unticks "Plot".
    start.SetAllSelected(true);
    window.panel->SetSelection(start);
    window.panel->BuildTree(&project.document);
    window.Toggle({ "Sheets", "Main", "Tracks", "Plot" });
    ASSERT_FALSE(window.Ticked({ "Sheets", "Main", "Tracks", "Plot" }));
    ASSERT_TRUE(window.panel->TransferDataFromWindow());
    const qmPlotweaveComponentSelection& selection = window.panel->GetSelection();
    EXPECT_TRUE(selection.GetAllSelected());
    // Stops the test here if there are too few components, as the next lines index up to 3.
    ASSERT_GE(selection.GetComponents().size(), 4u);
    EXPECT_EQ(selection.GetComponents()[0]->GetKind(), qmCOMPONENT_ALL);
    EXPECT_EQ(selection.GetComponents()[1]->GetKind(), qmCOMPONENT_SHEETS);
    EXPECT_EQ(selection.GetComponents()[2]->GetKind(), qmCOMPONENT_SHEET);
    EXPECT_EQ(selection.GetComponents()[3]->GetKind(), qmCOMPONENT_LEVELS);
    // The copy drops the flag so that the answers below rest on the collected components alone.
    qmPlotweaveComponentSelection withoutFlag(selection);
    withoutFlag.SetAllSelected(false);
    EXPECT_FALSE(withoutFlag.IsTrackSelected(wxS("Main"), wxS("Plot")));
    // Level 1 and column 1, counted from zero. The card stays selected though its track "Plot" is
    // not, since unticking a track leaves its cards alone.
    EXPECT_TRUE(withoutFlag.IsCardSelected(wxS("Main"), 1, 1, project.card->GetId()));
    EXPECT_TRUE(withoutFlag.IsTableSelected(wxS("Characters")));
    EXPECT_TRUE(withoutFlag.IsProjectNotesSelected());
}
