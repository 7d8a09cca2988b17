/*
 * Builds component selections by hand and from a whole document, then checks what the queries
 * answer. SelectionComponent makes heap components, AddComponent puts them into the selection's
 * ordered list, and the queries match on kind plus sheet, level, column, card or name. The order
 * of adding matters, because the first match decides. Changes made after a query, through flags,
 * additions, removals or RestrictToSheet, have to show in the next query. The last case times the
 * same path on ten thousand cards and runs only on request.
 */
#include "modelfixtures.h"

#include "outline/model/componentselection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace
{
// Allocates the component on the heap and returns a raw pointer, which the tests hand on to
// AddComponent. Level, column and card id default to -1, the value a default component also
// reports for them.
qmPlotweaveDocumentComponent* SelectionComponent(int kind, const wxString& sheet, bool selected, int level = -1,
                                                 int column = -1, int cardId = -1)
{
    qmPlotweaveDocumentComponent* component = new qmPlotweaveDocumentComponent(kind, sheet, level, column, cardId);
    component->SetSelected(selected);
    return component;
}

// Takes the kinds in list order, so two selections can be compared as plain vectors even though
// their component pointers differ.
std::vector<int> SelectionKinds(const qmPlotweaveComponentSelection& selection)
{
    std::vector<int> kinds;
    for (const qmPlotweaveDocumentComponent* component : selection.GetComponents())
        kinds.push_back(component->GetKind());
    return kinds;
}
} // namespace

TEST(OutlineComponentSelection, ComponentsCopyAndReset)
{
    qmPlotweaveDocumentComponent component;
    EXPECT_EQ(-1, component.GetKind());
    EXPECT_EQ(-1, component.GetLevel());
    EXPECT_EQ(-1, component.GetColumn());
    EXPECT_EQ(-1, component.GetCardId());
    EXPECT_FALSE(component.IsSelected());
    // The fields get values other than their defaults first, so one that copying or Reset misses
    // would show up below.
    component = qmPlotweaveDocumentComponent(qmCOMPONENT_CARD, "S", 1, 2, 3);
    component.SetTrackName("T");
    component.SetTableName("Characters");
    component.SetSelected(true);
    qmPlotweaveDocumentComponent copy(component);
    EXPECT_EQ("T", copy.GetTrackName());
    EXPECT_EQ(3, copy.GetCardId());
    EXPECT_TRUE(copy.IsSelected());
    // Reset puts the kind, card id and selected flag back to their defaults but leaves the sheet
    // and table names, so a component used again keeps its old names until they are set.
    copy.Reset();
    EXPECT_EQ(-1, copy.GetKind());
    EXPECT_EQ(-1, copy.GetCardId());
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_EQ("S", copy.GetSheetName());
    EXPECT_EQ("Characters", copy.GetTableName());
}

TEST(OutlineComponentSelection, TestsAskTheFirstMatchingComponent)
{
    qmPlotweaveComponentSelection selection;
    EXPECT_FALSE(selection.IsSheetsSelected());
    selection.SetAllSelected(true);
    // Everything is selected, even with no component at all.
    EXPECT_TRUE(selection.IsSheetsSelected());
    EXPECT_TRUE(selection.IsCardSelected("X", 9, 9, 9));
    EXPECT_TRUE(selection.IsTableSelected("Nothing"));
    // Switched off again, since the flag would make the queries below answer true whatever the
    // components say.
    selection.SetAllSelected(false);

    // Two entries for the same sheet with opposite flags. The unselected one comes first and
    // decides, so the selected duplicate behind it does not make IsSheetSelected true.
    selection.AddComponent(SelectionComponent(qmCOMPONENT_SHEET, "Plot", false));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_SHEET, "Plot", true));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_SHEETS, "", true));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_LEVEL, "Plot", true, 1));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_COLUMN, "Plot", true, 1, 4));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_CARD, "Plot", true, 1, 4, 77));
    qmPlotweaveDocumentComponent* cards = SelectionComponent(qmCOMPONENT_CARDS, "Plot", true);
    cards->SetTrackName("Second");
    selection.AddComponent(cards);
    qmPlotweaveDocumentComponent* track = SelectionComponent(qmCOMPONENT_TRACK, "Plot", true);
    track->SetTrackName("Hero");
    selection.AddComponent(track);
    qmPlotweaveDocumentComponent* table = SelectionComponent(qmCOMPONENT_TABLE, "", true);
    table->SetTableName("Characters");
    selection.AddComponent(table);
    selection.AddComponent(SelectionComponent(qmCOMPONENT_STYLESHEET, "", true));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_CONTENT, "Plot", true));

    EXPECT_FALSE(selection.IsSheetSelected("Plot"));
    EXPECT_FALSE(selection.IsSheetSelected("plot"));
    EXPECT_TRUE(selection.IsSheetsSelected());
    EXPECT_TRUE(selection.IsLevelSelected("Plot", 1));
    // A near miss in one number is enough for false: level 0 instead of 1 here, then column 5
    // instead of 4 and card 78 instead of 77.
    EXPECT_FALSE(selection.IsLevelSelected("Plot", 0));
    EXPECT_TRUE(selection.IsColumnSelected("Plot", 1, 4));
    EXPECT_FALSE(selection.IsColumnSelected("Plot", 1, 5));
    EXPECT_TRUE(selection.IsCardSelected("Plot", 1, 4, 77));
    EXPECT_FALSE(selection.IsCardSelected("Plot", 1, 4, 78));
    // An empty track name accepts the sheet's cards component whatever track it names, here
    // Second. A given track name has to match, and the sheet has to match in both cases.
    EXPECT_TRUE(selection.IsSheetCardsSelected("Plot", ""));
    EXPECT_TRUE(selection.IsSheetCardsSelected("Plot", "Second"));
    EXPECT_FALSE(selection.IsSheetCardsSelected("Plot", "Third"));
    EXPECT_FALSE(selection.IsSheetCardsSelected("Other", ""));
    EXPECT_TRUE(selection.IsTrackSelected("Plot", "Hero"));
    EXPECT_TRUE(selection.IsTableSelected("Characters"));
    EXPECT_FALSE(selection.IsTableSelected("Locations"));
    EXPECT_TRUE(selection.IsStyleSheetSelected());
    EXPECT_TRUE(selection.AreSheetsSelected());
    EXPECT_FALSE(selection.IsDataSelected());
    EXPECT_FALSE(selection.IsProjectNotesSelected());
    EXPECT_FALSE(selection.IsAppearanceSelected());
    EXPECT_TRUE(selection.IsSheetContentSelected("Plot"));
    EXPECT_EQ(2, selection.CountSheetComponents());

    // Flags change after the index was built; components added afterwards are found.
    selection.FindComponentOfKind(qmCOMPONENT_SHEET)->SetSelected(true);
    EXPECT_TRUE(selection.IsSheetSelected("Plot"));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_PROJECT_NOTES, "", true));
    EXPECT_TRUE(selection.IsProjectNotesSelected());

    // The result tells whether something was removed, so the same id gives false the second time.
    // The query that follows checks that the card is gone from the lookup too.
    EXPECT_TRUE(selection.RemoveCardComponent(77));
    EXPECT_FALSE(selection.RemoveCardComponent(77));
    EXPECT_FALSE(selection.IsCardSelected("Plot", 1, 4, 77));
    EXPECT_TRUE(selection.RemoveColumnComponent("Plot", 1, 4));
    EXPECT_FALSE(selection.IsColumnSelected("Plot", 1, 4));
    EXPECT_FALSE(selection.RemoveColumnComponent("Plot", 1, 4));
}

TEST(OutlineComponentSelection, RestrictCopyAndClear)
{
    qmPlotweaveComponentSelection selection;
    selection.AddSheetComponent("Plot");
    selection.AddSheetComponent("Other");
    selection.AddComponent(SelectionComponent(qmCOMPONENT_LEVEL, "Plot", true, 0));
    selection.AddComponent(SelectionComponent(qmCOMPONENT_LEVEL, "Plot", true, 1));
    qmPlotweaveDocumentComponent* table = SelectionComponent(qmCOMPONENT_TABLE, "", true);
    table->SetTableName("Story");
    selection.AddComponent(table);
    selection.AddComponent(SelectionComponent(qmCOMPONENT_PROJECT_NOTES, "", true));
    selection.GetTexts().Add("kept");

    // Narrows the selection to level 1 of Plot. The sheet Other and level 0 of Plot stop counting
    // as selected, while the sheet component of Plot itself, which has no level, stays.
    selection.RestrictToSheet("Plot", 1);
    EXPECT_TRUE(selection.IsSheetSelected("Plot"));
    EXPECT_FALSE(selection.IsSheetSelected("Other"));
    EXPECT_FALSE(selection.IsLevelSelected("Plot", 0));
    EXPECT_TRUE(selection.IsLevelSelected("Plot", 1));
    // Components without a sheet name stay selected.
    EXPECT_TRUE(selection.IsTableSelected("Story"));
    EXPECT_TRUE(selection.IsProjectNotesSelected());

    qmPlotweaveComponentSelection copy;
    // Set beforehand so that Copy has to overwrite it with the source's false. Left at true, it
    // would make every query on the copy answer true.
    copy.SetAllSelected(true);
    copy.Copy(selection);
    EXPECT_FALSE(copy.GetAllSelected());
    EXPECT_EQ(SelectionKinds(selection), SelectionKinds(copy));
    EXPECT_EQ(wxArrayString(1, "kept"), copy.GetTexts());
    // Different addresses show that the components were duplicated. With shared ones, a flag
    // changed in one selection would change the other as well.
    EXPECT_NE(selection.GetComponents()[0], copy.GetComponents()[0]);
    EXPECT_FALSE(copy.IsSheetSelected("Other"));
    copy.SetAllSelected(true);
    copy.Clear();
    EXPECT_TRUE(copy.GetComponents().empty());
    EXPECT_TRUE(copy.GetTexts().IsEmpty());
    EXPECT_FALSE(copy.GetAllSelected());
    EXPECT_FALSE(copy.IsSheetSelected("Plot"));

    // Plot was added first, so it is entry 0. Passing false leaves the component alive after its
    // removal, and the test then has to delete it.
    qmPlotweaveDocumentComponent* kept = selection.GetComponents()[0];
    EXPECT_TRUE(selection.RemoveComponent(kept, false));
    EXPECT_FALSE(selection.IsSheetSelected("Plot"));
    delete kept;
}

TEST(OutlineComponentSelection, AllComponentsOfADocumentInOrder)
{
    FakePlotweaveServices services;
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    sheet->SetName("Plot");
    sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, "Act", 0x101));
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    AddTestTracks(level, 2);
    level->GetColumns().SetCount(2);
    qmPlotweaveCard* second = AddTestCard(level->GetTrack(0), 1, "second");
    qmPlotweaveCard* first = AddTestCard(level->GetTrack(1), 1, "first");
    // The card of the second track gets subcolumn 0 and the card of the first track subcolumn 1,
    // so the expected reading order is the reverse of the track order. The subcolumns and the
    // order policy are set before FillCardLists puts the cards into their columns.
    first->SetSubcolumn(0);
    second->SetSubcolumn(1);
    document.GetVisualProperties().SetCardOrderPolicy(qmCARD_ORDER_CUSTOM);
    level->GetColumns().FillCardLists(level);
    document.CreateDefaultSchemas();
    qmObjectsTable* custom = new qmObjectsTable;
    custom->SetName("Props");
    custom->SetSchemaName("Characters");
    document.GetCustomTables().AddTable(custom);

    qmPlotweaveComponentSelection selection;
    selection.AddAllComponents(&document);
    // Fifteen entries in all. Entries 9 and 10, of kind 15, are the cards, and entries 11 to 14,
    // of kind 9, are the tables, with Characters first and the added Props last. The checks below
    // depend on these positions.
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 6, 6, 13, 14, 14, 15, 15, 9, 9, 9, 9}), SelectionKinds(selection));
    const auto& components = selection.GetComponents();
    EXPECT_EQ("T1", components[5]->GetTrackName());
    // Cards in reading order (by subcolumn).
    EXPECT_EQ(first->GetCardId(), components[9]->GetCardId());
    EXPECT_EQ(1, components[9]->GetColumn());
    EXPECT_EQ(second->GetCardId(), components[10]->GetCardId());
    EXPECT_EQ("Characters", components[11]->GetTableName());
    EXPECT_EQ("Props", components[14]->GetTableName());
    for (const qmPlotweaveDocumentComponent* component : components)
        EXPECT_TRUE(component->IsSelected());
    EXPECT_TRUE(selection.IsCardSelected("Plot", 0, 1, first->GetCardId()));
    // Both calls have to give the same object, or a selection changed through one call would be
    // lost to the next.
    EXPECT_EQ(&document.GetComponentSelection(), &document.GetComponentSelection());
}

// Hand-run figure, not a timed test:
//   qm_outline_model_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
TEST(OutlineComponentSelectionBenchmark, DISABLED_AllComponentsThenEveryCardOfTenThousand)
{
    FakePlotweaveServices services;
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 10);
    level->GetColumns().SetCount(1000);
    for (int t = 0; t < 10; t++)
        for (int c = 0; c < 1000; c++)
            AddTestCard(level->GetTrack(t), c, "card");
    document.RecalcLevel(level);
    const wxString name = document.GetSheets().GetSheet(0)->GetName();

    // The clock starts after the document is built, so the figure covers only filling and querying
    // the selection. A steady clock does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    qmPlotweaveComponentSelection selection;
    selection.AddAllComponents(&document);
    int selected = 0;
    // One lookup per card. Searching the list from the front would pass about 5,000 entries on
    // average, some 50 million steps for 10,000 cards. Each true adds 1, so the sum also proves
    // that no card was missed.
    for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
        for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c; c = c->GetNext())
            selected += selection.IsCardSelected(name, 0, c->GetData()->GetColumn(), c->GetData()->GetCardId());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(10000, selected);
    std::printf("10,000 cards: AddAllComponents and one IsCardSelected per card %.1f ms\n", ms);
}
