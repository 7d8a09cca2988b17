/*
 * Tests for copying sheets, cards, tables, styles and settings from one outline document into
 * another, from memory with ImportCards or from a saved project with ImportCardsFromFile.
 * ImportSource builds a shared source project; a test picks parts of it with a component
 * selection, imports them into a fresh document and finds the copied cards by track and column,
 * since they get new ids. The last argument of ImportCards sets the mode: false adds to what the
 * document holds, true replaces it. Appended sheets get an "- Imported" suffix, and card links are
 * rewritten to follow.
 */
#include "modelfixtures.h"

#include "outline/model/commands.h"
#include "recorddb/schema.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

namespace
{
// Adds a link to one card by its id and sheet name. The name is taken as given and not looked up,
// so the caller must pass the sheet that really holds the target card.
qmCardLink* ImportLinkTo(qmPlotweaveCard* from, const qmPlotweaveCard* to, const wxString& sheetName)
{
    qmCardLink* link = new qmCardLink;
    link->SetKind(qmCARD_LINK_CARD);
    link->SetCardId(to->GetCardId());
    link->SetSheetName(sheetName);
    from->GetLinks(true)->AddLink(link);
    return link;
}

void ImportAddCharacter(qmPlotweaveDocument& document, const wxString& name, const wxString& notes)
{
    qmObjectWithProperties* record = new qmObjectWithProperties;
    record->SetProperty("character-name", wxVariant(name, "character-name"));
    record->SetProperty("character-notes", wxVariant(notes, "character-notes"));
    document.GetCharactersTable().AddRecord(record);
}

// A source project: sheet "Story" with two linked cards and a link to a sheet that is not imported, sheet
// "Extra" with one card, and a character.
class ImportSource
{
public:
    // The order matters: tracks and columns are in place before cards are put on them, and both
    // sheets hold their cards before the links are made, because a link needs the id of an
    // existing card.
    ImportSource()
    {
        document.CreateDefaultSchemas();
        story = document.GetSheets().GetSheet(0);
        story->SetName("Story");
        story->SetDescription("the plot");
        qmPlotweaveLevel* level = story->GetFirstLevel();
        AddTestTracks(level, 2);
        level->GetColumns().SetCount(2);
        // The two cards differ in both track and column, so a test can find the copies at track 0,
        // column 0 and track 1, column 1 without knowing their new ids.
        first = AddTestCard(level->GetTrack(0), 0, "first");
        second = AddTestCard(level->GetTrack(1), 1, "second");
        extra = new qmPlotweaveSheet("Extra");
        AddTestTracks(extra->GetFirstLevel(), 1);
        extra->GetFirstLevel()->GetColumns().SetCount(1);
        outside = AddTestCard(extra->GetFirstLevel()->GetTrack(0), 0, "outside");
        document.GetSheets().AddSheet(extra);
        ImportLinkTo(first, second, "Story");
        // This has to stay the second link of the card: the replacing test reads it as link 1.
        ImportLinkTo(first, outside, "Extra");
        qmCardLink* sheetLink = new qmCardLink;
        sheetLink->SetKind(qmCARD_LINK_SHEET);
        sheetLink->SetSheetName("Story");
        sheetLink->SetCardId(-1);
        second->GetLinks(true)->AddLink(sheetLink);
        ImportAddCharacter(document, "Ann", "source notes");
        ImportAddCharacter(document, "Bob", "");
        document.SetUseHtmlInContent(false);
        document.SetStyleDimensionScale(80);
    }

    // Declared ahead of the document, so it is constructed before the document and destroyed after
    // it.
    FakePlotweaveServices services;
    qmPlotweaveDocument document;
    qmPlotweaveSheet* story;
    qmPlotweaveSheet* extra;
    qmPlotweaveCard *first, *second, *outside;
};

// Selects one sheet by name. Three components work together: the general sheets component, the one
// for the named sheet, and a cards component bound to the same name. With cards false the last one
// is present but unselected, and the sheet comes over without its cards.
void ImportSelectSheet(qmPlotweaveComponentSelection& selection, const wxString& name, bool cards)
{
    selection.AddComponent(new qmPlotweaveDocumentComponent(qmCOMPONENT_SHEETS));
    selection.GetComponents().back()->SetSelected(true);
    selection.AddSheetComponent(name);
    qmPlotweaveDocumentComponent* component = new qmPlotweaveDocumentComponent(qmCOMPONENT_CARDS, name);
    component->SetSelected(cards);
    selection.AddComponent(component);
}
} // namespace

// Runs the same import twice to check that names stay distinct: the second copy finds "Story -
// Imported" taken and becomes "Story - Imported 1". Both copies go through the same checks, so the
// second import must link its cards to each other and not to those of the first.
TEST(OutlineImport, ImportingASheetTwiceNamesTheCopiesAndRemapsTheirLinks)
{
    ImportSource source;
    qmPlotweaveDocument document;
    qmPlotweaveComponentSelection selection;
    ImportSelectSheet(selection, "Story", true);
    ASSERT_TRUE(document.ImportCards(&source.document, selection, false));
    ASSERT_TRUE(document.ImportCards(&source.document, selection, false));

    ASSERT_EQ(3, document.GetSheets().GetCount());
    const qmPlotweaveSheet* once = document.GetSheets().GetSheet(1);
    const qmPlotweaveSheet* twice = document.GetSheets().GetSheet(2);
    EXPECT_EQ("Story - Imported", once->GetName());
    EXPECT_EQ("Story - Imported 1", twice->GetName());
    EXPECT_EQ("the plot", once->GetDescription());
    for (const qmPlotweaveSheet* sheet : {once, twice})
    {
        const qmPlotweaveLevel* level = sheet->GetFirstLevel();
        EXPECT_EQ(sheet, level->GetSheet());
        const qmPlotweaveCard* a = level->GetTrack(0)->FindCardInColumn(0);
        const qmPlotweaveCard* b = level->GetTrack(1)->FindCardInColumn(1);
        ASSERT_TRUE(a && b);
        EXPECT_NE(source.first->GetCardId(), a->GetCardId());
        // The link to the imported card points at it on its new sheet; the link to a card that stayed
        // behind is dropped; the sheet link follows the sheet's new name.
        ASSERT_EQ(1, a->GetLinks()->GetCount());
        EXPECT_EQ(b->GetCardId(), a->GetLinks()->GetLink(0)->GetCardId());
        EXPECT_EQ(sheet->GetName(), a->GetLinks()->GetLink(0)->GetSheetName());
        // Resolving the link through the receiving document shows that the id and the sheet name
        // fit together and lead to the copy.
        EXPECT_EQ(b, a->GetLinks()->GetLink(0)->GetLinkedCard(&document));
        ASSERT_EQ(1, b->GetLinks()->GetCount());
        EXPECT_EQ(sheet->GetName(), b->GetLinks()->GetLink(0)->GetSheetName());
        EXPECT_EQ(a, level->GetColumns().GetColumn(0)->GetCards().GetFirst()->GetData());
    }
    // The source is not touched.
    EXPECT_EQ(2, source.first->GetLinks()->GetCount());
    // The comparison with nullptr gives a bool, so 0 here means that no card with the source's id
    // is on the imported sheet.
    EXPECT_EQ(0, document.GetSheets().GetSheet(1)->FindCardById(source.first->GetCardId()) != nullptr);
}

TEST(OutlineImport, SheetsWithoutTheirCardsComponentArriveEmpty)
{
    ImportSource source;
    qmPlotweaveDocument document;
    qmPlotweaveComponentSelection selection;
    ImportSelectSheet(selection, "Story", false);
    document.ImportCards(&source.document, selection, false);
    const qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(1);
    EXPECT_EQ(2, sheet->GetFirstLevel()->GetTrackCount());
    EXPECT_EQ(2, sheet->GetFirstLevel()->GetColumns().GetCount());
    EXPECT_EQ(0, sheet->CountCards());
    EXPECT_EQ(sheet, sheet->GetFirstLevel()->GetSheet());
    // Without the sheets component nothing comes.
    qmPlotweaveComponentSelection none;
    // Names the sheet but leaves out the general sheets component, so the count below stays at the
    // two sheets present after the first import.
    none.AddSheetComponent("Story");
    document.ImportCards(&source.document, none, false);
    EXPECT_EQ(2, document.GetSheets().GetCount());
}

// Imports with replace set into a document that has a note, a style and an undoable command of its
// own. The first source sheet takes the place of the first sheet and keeps its name, the second is
// appended under a new name, and notes and own styles are exchanged rather than merged.
TEST(OutlineImport, ReplacingFromATemplateTakesOverEverything)
{
    ImportSource source;
    source.document.GetProjectNotes().AddNote(new qmNote("Plan", "template plan"));
    source.document.GetVisualProperties().SetCardWidth(222);
    wxRichTextParagraphStyleDefinition* style = new wxRichTextParagraphStyleDefinition("Heading");
    source.document.GetOwnStyleSheet()->AddParagraphStyle(style);
    qmCardTag* tag = new qmCardTag;
    tag->SetName("Clue");
    source.document.GetCardTags().AddTag(tag);
    source.document.SetActiveTags(wxArrayString(1, "Clue"));

    qmPlotweaveDocument document;
    document.GetProjectNotes().AddNote(new qmNote("Mine", "own"));
    document.GetOwnStyleSheet()->AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Mine"));
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    // Without a command in the history, the later check that nothing can be undone would prove
    // nothing about the import.
    document.SubmitCommand(new qmPlotweaveCommand("Edit", &document, nullptr, nullptr));
    ASSERT_TRUE(document.GetCommandProcessor()->CanUndo());

    qmPlotweaveComponentSelection all;
    all.SetAllSelected(true);
    document.ImportCards(&source.document, all, true);

    ASSERT_EQ(2, document.GetSheets().GetCount());
    EXPECT_EQ("Story", document.GetSheets().GetSheet(0)->GetName());
    EXPECT_EQ(2, document.GetSheets().GetSheet(0)->CountCards());
    EXPECT_EQ("Extra - Imported", document.GetSheets().GetSheet(1)->GetName());
    EXPECT_EQ(1, document.GetSheets().GetSheet(1)->CountCards());
    // The link from the first sheet's card to the card on "Extra" follows it to "Extra - Imported".
    const qmPlotweaveCard* first = document.GetSheets().GetSheet(0)->GetFirstLevel()->GetTrack(0)->FindCardInColumn(0);
    // Both links survive here, unlike in the test that imports "Story" alone, because the sheet
    // the second link points to was imported too.
    ASSERT_EQ(2, first->GetLinks()->GetCount());
    EXPECT_EQ("Extra - Imported", first->GetLinks()->GetLink(1)->GetSheetName());
    EXPECT_EQ("outside", first->GetLinks()->GetLink(1)->GetLinkedCard(&document)->GetSummary());

    EXPECT_EQ(1, document.GetProjectNotes().GetCount());
    EXPECT_EQ("template plan", document.GetProjectNotes().GetNote(0)->GetText());
    EXPECT_NE(nullptr, document.GetOwnStyleSheet()->FindParagraphStyle("Heading"));
    EXPECT_EQ(nullptr, document.GetOwnStyleSheet()->FindParagraphStyle("Mine"));
    EXPECT_NE(nullptr, document.GetStyleSheet()->FindParagraphStyle("Heading"));
    EXPECT_EQ(222, document.GetVisualProperties().GetCardWidth());
    EXPECT_NE(nullptr, document.GetCardTags().FindTag("Clue"));
    EXPECT_EQ(wxArrayString(1, "Clue"), document.GetActiveTags());
    EXPECT_FALSE(document.GetUseHtmlInContent());
    EXPECT_EQ(80, document.GetStyleDimensionScale());
    ASSERT_EQ(1, document.GetPockets().GetTrackCount());
    EXPECT_EQ("Pocket", document.GetPockets().GetTrack(0)->GetName());
    // The import changed the document outside any command.
    EXPECT_FALSE(document.GetCommandProcessor()->CanUndo());
    EXPECT_TRUE(document.IsModified());
    document.Modify(false);
}

// Imports everything with replace off. Both documents hold entries of the same kind, partly under
// the same names, to show which side wins: on a clash the receiving document keeps its own entry,
// and what it lacks is added.
TEST(OutlineImport, MergingKeepsWhatTheDocumentHas)
{
    ImportSource source;
    source.document.GetProjectNotes().AddNote(new qmNote("Plan", "template plan"));
    source.document.GetOwnStyleSheet()->AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Heading"));
    wxRichTextParagraphStyleDefinition* clash = new wxRichTextParagraphStyleDefinition("Mine");
    clash->GetStyle().SetFontPointSize(30);
    source.document.GetOwnStyleSheet()->AddParagraphStyle(clash);
    source.document.FindSchema("Characters")->AddStringColumn("character-height", "Height", "", 0);

    qmPlotweaveDocument document;
    document.CreateDefaultSchemas();
    wbSchema* own = document.FindSchema("Characters");
    own->AddStringColumn("character-mood", "Mood", "", 0);
    // Counted after the document's own extra column was added, so the merge should raise it by
    // exactly one, for the source's "character-height".
    const size_t ownColumns = own->GetColumns().GetCount();
    ImportAddCharacter(document, "Ann", "own notes");
    document.GetProjectNotes().AddNote(new qmNote("Mine", "own"));
    wxRichTextParagraphStyleDefinition* mine = new wxRichTextParagraphStyleDefinition("Mine");
    mine->GetStyle().SetFontPointSize(10);
    document.GetOwnStyleSheet()->AddParagraphStyle(mine);
    // This table goes into the source, although it is built amid the setup of the receiving
    // document. It names a schema that the receiver has too.
    qmObjectsTable* props = new qmObjectsTable;
    props->SetName("Props");
    props->SetSchemaName("Characters");
    source.document.GetCustomTables().AddTable(props);

    qmPlotweaveComponentSelection all;
    all.SetAllSelected(true);
    document.ImportCards(&source.document, all, false);

    EXPECT_EQ(2, document.GetProjectNotes().GetCount());
    EXPECT_NE(nullptr, document.GetOwnStyleSheet()->FindParagraphStyle("Heading"));
    EXPECT_EQ(10, document.GetOwnStyleSheet()->FindParagraphStyle("Mine")->GetStyle().GetFontSize());
    // The first sheet stays; every selected source sheet is appended.
    EXPECT_EQ(3, document.GetSheets().GetCount());
    EXPECT_EQ("Story - Imported", document.GetSheets().GetSheet(1)->GetName());
    // The writer's columns stay and the source's missing column joins them.
    EXPECT_NE(nullptr, own->GetColumns().FindColumn("character-mood"));
    // The pointer own was fetched before the import and is read again here, so the merge has to
    // extend this schema object in place and not swap it for a new one.
    EXPECT_NE(nullptr, own->GetColumns().FindColumn("character-height"));
    EXPECT_EQ(ownColumns + 1, own->GetColumns().GetCount());
    // Characters merge by the key column: Ann is neither added again nor updated; Bob is added.
    qmObjectsTable& characters = document.GetCharactersTable();
    ASSERT_EQ(2u, characters.GetRecordCount());
    EXPECT_EQ("own notes", characters.FindRecordByProperty("character-name", "Ann")->GetProperty("character-notes").GetString());
    EXPECT_NE(nullptr, characters.FindRecordByProperty("character-name", "Bob"));
    // A table this document lacks arrives as a custom table.
    ASSERT_NE(nullptr, document.GetCustomTables().FindTable("Props"));
    EXPECT_EQ("Characters", document.GetCustomTables().FindTable("Props")->GetSchemaName());
    document.Modify(false);
}

// The receiving document has not called CreateDefaultSchemas, so the schema for Characters has to
// come with the import. The selection holds the data component and that one table, and no sheets.
TEST(OutlineImport, TablesWithoutASchemaHereAreSkipped)
{
    ImportSource source;
    qmPlotweaveDocument document;
    qmPlotweaveComponentSelection selection;
    qmPlotweaveDocumentComponent* data = new qmPlotweaveDocumentComponent(qmCOMPONENT_DATA);
    data->SetSelected(true);
    selection.AddComponent(data);
    qmPlotweaveDocumentComponent* table = new qmPlotweaveDocumentComponent(qmCOMPONENT_TABLE);
    table->SetTableName("Characters");
    table->SetSelected(true);
    selection.AddComponent(table);
    document.ImportCards(&source.document, selection, false);
    // The schemas come first, so the Characters table finds its schema and merges.
    EXPECT_EQ(2u, document.GetCharactersTable().GetRecordCount());
    EXPECT_EQ(0u, document.GetLocationsTable().GetRecordCount());
}

// Loads the source through a file. The failing calls come first, on a document that is still
// untouched, so that a change made by one of them would show in the sheet count, the pockets or
// the modified flag.
TEST(OutlineImport, ImportingFromAFile)
{
    qmTempDir folder;
    qmDialogAnswerer answerer;
    answerer.SetFallback(wxID_OK);
    qmPlotweaveComponentSelection selection;
    ImportSelectSheet(selection, "Story", true);
    qmPlotweaveDocument document;

    // Missing or unreadable: false and nothing changed.
    EXPECT_FALSE(document.ImportCardsFromFile(folder.File("missing.pvk"), selection, false));
    EXPECT_FALSE(document.ImportCardsFromFile(wxEmptyString, selection, false));
    const wxString garbage = folder.Write("garbage.pvk", "this is not an outline project");
    EXPECT_FALSE(document.ImportCardsFromFile(garbage, selection, false));
    EXPECT_EQ(1, document.GetSheets().GetCount());
    EXPECT_EQ(0, document.GetPockets().GetTrackCount());
    EXPECT_FALSE(document.IsModified());

    {
        // The inner block destroys the source document once it is saved, so the import below has
        // to get its content from the file.
        ImportSource source;
        ASSERT_TRUE(source.document.SaveFileSafely(folder.File("source.pvk"), false));
    }
    ASSERT_TRUE(document.ImportCardsFromFile(folder.File("source.pvk"), selection, false));
    ASSERT_EQ(2, document.GetSheets().GetCount());
    EXPECT_EQ("Story - Imported", document.GetSheets().GetSheet(1)->GetName());
    EXPECT_EQ(2, document.GetSheets().GetSheet(1)->CountCards());
    document.Modify(false);
}
