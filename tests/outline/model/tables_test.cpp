/*
 * Covers the record side of the document: default schemas, built-in and custom tables, the project
 * fields kept in the story record, characters, word counts and the HTML header shown above a
 * record form. Tables hold property records and refer to a schema by name, and the document looks
 * both up when it lists tables or builds a header. Character names come from the characters table
 * and from the players on cards, and are matched against typed text. The header cases run through
 * an in-memory database back end and real windows, so they need a running wx application.
 */
#include "modelfixtures.h"
#include "outline/model/defaultschemas.h"
#include "outline/model/objectstables.h"
#include "recorddb/support/memorydatabase.h"
#include "recorddb/tableview.h"
#include "values/picturevariant.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <memory>

namespace
{
// Builds a record whose properties are all strings. The caller owns it until it is added to a
// table; records that stay outside a table are kept in smart pointers below.
qmObjectWithProperties* TablesTestRecord(std::initializer_list<std::pair<const char*, const char*>> values)
{
    qmObjectWithProperties* record = new qmObjectWithProperties;
    for (const auto& value : values)
        record->SetProperty(value.first, wxVariant(value.second));
    return record;
}

// Lists the names in the schema's own order, so tests can check a column's place as well as its
// presence.
wxArrayString TablesTestColumnNames(const wbSchema& schema)
{
    wxArrayString names;
    for (size_t i = 0; i < schema.GetColumns().GetCount(); i++)
        names.Add(schema.GetColumns().GetColumn(i)->GetName());
    return names;
}
} // namespace

TEST(OutlineTables, DefaultSchemasHaveTheirColumnsFacetsAndIcons)
{
    qmPlotweaveDocument document;
    document.CreateDefaultSchemas();
    const wbSchemas& schemas = document.GetSchemas();
    ASSERT_EQ(schemas.GetCount(), 3u);

    // Story has no record term, which the null stands for; the loop uses it to work out both the
    // facet count and the place of the icon.
    const struct
    {
        const char* name;
        const char* key;
        size_t columns;
        const char* term;
        const char* description;
    } expected[] = {{"Characters", "character-name", 17, "character", "Describes your characters."},
                    {"Locations", "location-name", 5, "location", "Describes locations in your story."},
                    {"Story", "story-name", 16, nullptr, "Describes your story."}};
    for (size_t i = 0; i < 3; i++)
    {
        SCOPED_TRACE(expected[i].name);
        const wbSchema* schema = schemas.GetSchema(i);
        EXPECT_EQ(schema->GetName(), expected[i].name);
        EXPECT_EQ(schema->GetKeyColumn(), expected[i].key);
        EXPECT_EQ(schema->GetDescription(), expected[i].description);
        ASSERT_EQ(schema->GetColumns().GetCount(), expected[i].columns);
        // The icon comes right after the record term (or first, for Story).
        const wbFacets& facets = schema->GetFacets();
        // Characters and Locations hold two facets with the icon at index 1, Story holds one with
        // the icon at 0. The count is asserted before the facet is fetched, so a missing icon
        // stops the test instead of being read through a bad pointer.
        const size_t iconAt = expected[i].term ? 1 : 0;
        ASSERT_EQ(facets.GetCount(), iconAt + 1);
        if (expected[i].term)
        {
            EXPECT_EQ(facets.GetFacetString("record-term-singular"), expected[i].term);
        }
        const wxVariant* icon = facets.GetFacetAt(iconAt);
        EXPECT_EQ(icon->GetName(), "schema-icon-16x16");
        // The kind of variant must be confirmed first, since the next line reads picture data out
        // of it.
        ASSERT_TRUE(wxIsPictureVariant(*icon));
        const wxImageBlock& block = wxGetPictureVariantData(*icon)->GetImageBlock();
        EXPECT_EQ(block.GetImageType(), 15);
        wxImage image;
        ASSERT_TRUE(block.Load(image));
        EXPECT_EQ(image.GetSize(), wxSize(16, 16));
        EXPECT_TRUE(image.HasAlpha());
        for (size_t c = 0; c < schema->GetColumns().GetCount(); c++)
        {
            const wbColumnDefinition* column = schema->GetColumns().GetColumn(c);
            EXPECT_EQ(column->GetType(), wbCOLUMN_TYPE_TEXT);
            EXPECT_TRUE(column->IsProtected());
            EXPECT_EQ(column->GetControlWidth(), -1);
            EXPECT_EQ(column->GetControlHeight(), -1);
            // The story's key column is the one column that is hidden; all others must be visible.
            EXPECT_EQ(column->IsVisible(), column->GetName() != "story-name") << column->GetName();
            EXPECT_FALSE(column->GetHelp().empty());
        }
    }

    // Index 16 is the last of the 17 character columns, so the two spot checks cover a column near
    // the start and the very end.
    const wxArrayString characterColumns = TablesTestColumnNames(*schemas.GetSchema(0));
    EXPECT_EQ(characterColumns[2], "character-gender");
    EXPECT_EQ(characterColumns[16], "character-notes");
    const wbColumnDefinition* gender = schemas.GetSchema(0)->GetColumns().FindColumn("character-gender");
    EXPECT_EQ(gender->GetConstraint(), wbCONSTRAINT_EDITABLE_CHOICE);
    // The default is read as stored in the definition, separately from the list of choices, which
    // has three entries here.
    EXPECT_EQ(gender->GetStoredDefaultValue().GetString(), "Male");
    EXPECT_EQ(gender->GetChoices().size(), 3u);
    EXPECT_EQ(gender->GetDisplayName(), "Gender");
    EXPECT_EQ(schemas.GetSchema(0)->GetColumns().FindColumn("character-goal")->GetHelp(),
              "Your character's main goal within the story.\n\nFor example, to survive prison, to marry Elizabeth, "
              "to find personal peace.");
    const wbColumnDefinition* genre = schemas.GetSchema(2)->GetColumns().FindColumn("property-genre");
    EXPECT_EQ(genre->GetChoices().size(), 18u);
    EXPECT_EQ(genre->GetChoices().Last(), "Other");
    EXPECT_EQ(schemas.GetSchema(2)->GetColumns().FindColumn("project-author-address")->GetConstraint(),
              wbCONSTRAINT_MULTILINE);
    EXPECT_EQ(schemas.GetSchema(1)->GetColumns().FindColumn("location-type")->GetStoredDefaultValue().GetString(),
              "Family home");
}

TEST(OutlineTables, NewDocumentHasItsTablesAndStoryRecord)
{
    qmPlotweaveDocument document;
    EXPECT_EQ(document.GetCharactersTable().GetName(), "Characters");
    EXPECT_EQ(document.GetLocationsTable().GetName(), "Locations");
    EXPECT_EQ(document.GetStoryTable().GetName(), "Story");
    // A new document already owns one story record, so project fields can be set without adding a
    // record first.
    ASSERT_EQ(document.GetStoryTable().GetRecordCount(), 1u);
    EXPECT_EQ(qmPlotweaveDocument::GetStoryName(document.GetStoryRecord()), "story");

    qmObjectsTable* custom = new qmObjectsTable;
    custom->SetName("Props");
    // This table borrows the schema of a built-in one, so a search by schema has to return both
    // "Locations" and "Props".
    custom->SetSchemaName("Locations");
    document.GetCustomTables().AddTable(custom);
    qmObjectsTable* other = new qmObjectsTable;
    other->SetName("Vehicles");
    // No schema called "Vehicles" was added to the document, and the table is still listed and
    // found: lookup by name does not depend on the schema.
    other->SetSchemaName("Vehicles");
    document.GetCustomTables().AddTable(other);

    wxArrayString names;
    document.GetTableNames(names, "Locations");
    EXPECT_EQ(names, wxArrayString(wxSplit("Locations,Props", ',')));
    // Names are appended to the array, so it is emptied before the second query. An empty schema
    // name lifts the filter: built-in tables come first, then custom ones in the order they were
    // added.
    names.clear();
    document.GetTableNames(names, wxEmptyString);
    EXPECT_EQ(names, wxArrayString(wxSplit("Characters,Locations,Story,Props,Vehicles", ',')));

    EXPECT_EQ(document.GetTable("Story"), &document.GetStoryTable());
    EXPECT_EQ(document.GetTable("Vehicles"), other);
    // Table names are compared with case, here and in the built-in check below.
    EXPECT_EQ(document.GetTable("story"), nullptr);
    EXPECT_TRUE(qmPlotweaveDocument::IsBuiltInTableName("Characters"));
    EXPECT_FALSE(qmPlotweaveDocument::IsBuiltInTableName("characters"));
    // The check is static and knows only the fixed names, so a custom table is not built in even
    // though this document contains it.
    EXPECT_FALSE(qmPlotweaveDocument::IsBuiltInTableName("Props"));
}

TEST(OutlineTables, ProjectPropertiesLiveInTheStoryRecord)
{
    qmPlotweaveDocument document;
    EXPECT_EQ(document.GetProjectName(), "");
    document.SetProjectName("Tale");
    document.SetProjectDescription("A story");
    document.SetProjectCopyright("(c) me");
    document.SetProjectAuthor("Ann");
    document.SetProjectAuthorAddress("Road 1");
    // Reading the raw properties shows under which key each setter stores its value, which matters
    // because the Story schema refers to the same keys.
    const pvProperties& story = document.GetStoryRecord()->GetProperties();
    EXPECT_EQ(story.GetPropertyString("project-name"), "Tale");
    EXPECT_EQ(story.GetPropertyString("project-description"), "A story");
    EXPECT_EQ(story.GetPropertyString("project-copyright"), "(c) me");
    EXPECT_EQ(story.GetPropertyString("project-author"), "Ann");
    EXPECT_EQ(story.GetPropertyString("project-author-address"), "Road 1");
    EXPECT_EQ(document.GetProjectAuthor(), "Ann");
    // Five project fields plus the story name the record had from the start.
    EXPECT_EQ(story.GetCount(), 6u);
}

TEST(OutlineTables, CharacterNamesAndAddingByName)
{
    // Each record lacks a different part of the name. The full name joins the parts with one space
    // when both are there, so a lone first or last name gets no stray blank.
    std::unique_ptr<qmObjectWithProperties> ann(TablesTestRecord({{"character-name", "Ann"}}));
    std::unique_ptr<qmObjectWithProperties> lee(TablesTestRecord({{"character-name-last", "Lee"}}));
    std::unique_ptr<qmObjectWithProperties> both(
        TablesTestRecord({{"character-name", "Ann"}, {"character-name-last", "Lee"}}));
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterFullName(ann.get()), "Ann");
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterFullName(lee.get()), "Lee");
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterFullName(both.get()), "Ann Lee");
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterFullName(nullptr), "");

    qmPlotweaveDocument document;
    // The text is split at the first space, giving "Ann" and "Marie Lee". "Ann Smith" is refused
    // because a character with the first name "Ann" exists already, whatever the last name. "Bob"
    // has no second part, so the last-name property is left out altogether and not stored empty.
    EXPECT_TRUE(document.AddCharacterByName("Ann Marie Lee"));
    EXPECT_FALSE(document.AddCharacterByName("Ann Smith"));
    EXPECT_TRUE(document.AddCharacterByName("Bob"));
    const qmObjectsTable& characters = document.GetCharactersTable();
    ASSERT_EQ(characters.GetRecordCount(), 2u);
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterName(characters.GetRecord(0)), "Ann");
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterLastName(characters.GetRecord(0)), "Marie Lee");
    EXPECT_EQ(characters.GetRecord(1)->GetProperties().FindProperty("character-name-last"), nullptr);

    // Players who are characters (by first, last or full name) are not added again.
    qmPlotweaveTrack* track = new qmPlotweaveTrack;
    document.GetSheets().GetSheet(0)->GetFirstLevel()->AddTrack(track);
    qmPlotweaveCard* card = AddTestCard(track, 0);
    // "Ann Marie Lee" and "Bob" match existing characters, and "Zed" appears twice but is to be
    // listed once, after the characters from the table.
    card->SetPlayers(wxSplit("Ann Marie Lee|Zed|Bob|Zed", '|'));
    wxArrayString names, lastNames, fullNames;
    // An old entry is planted to show that the call empties the arrays before filling them.
    names.Add("stale");
    document.GetCharacterNames(names, lastNames, fullNames);
    EXPECT_EQ(names, wxArrayString(wxSplit("Ann,Bob,Zed", ',')));
    // The three arrays run in parallel, so an index means the same person in each. Bob and Zed
    // have no last name and need empty entries to keep them aligned.
    EXPECT_EQ(lastNames, wxArrayString(wxSplit("Marie Lee,,", ',')));
    EXPECT_EQ(fullNames, wxArrayString(wxSplit("Ann Marie Lee,Bob,Zed", ',')));
}

TEST(OutlineTables, MatchingCharacterNamesAndTransitions)
{
    qmPlotweaveDocument document;
    // The matching character is deliberately not the first record, so the search has to go on past
    // one that does not fit.
    document.GetCharactersTable().AddRecord(TablesTestRecord({{"character-name", "Zoe"}}));
    document.GetCharactersTable().AddRecord(
        TablesTestRecord({{"character-name", "MacBeth"}, {"character-name-last", "Glamis"}}));

    // Case is ignored. A whole match hands back the text as typed, while a partial match hands
    // back the stored name in lower case, so "MA" gives "macbeth". Partial text may sit anywhere
    // in the full name: "th gl" spans the space in "macbeth glamis". Empty text matches nothing,
    // although it is part of every string.
    const struct
    {
        const char* text;
        bool partial;
        bool matches;
        const char* handedBack;
    } cases[] = {{"MACBETH", false, true, "MACBETH"},   {"glamis", false, true, "glamis"},
                 {"Macbeth Glamis", false, true, "Macbeth Glamis"}, {"MA", false, false, ""},
                 {"MA", true, true, "macbeth"},           {"th gl", true, true, "macbeth glamis"},
                 {"", true, false, ""},                   {"Nobody", true, false, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starts empty for each case, so a failed match can be seen to leave nothing behind.
        wxString matched;
        EXPECT_EQ(document.MatchCharacterName(c.text, c.partial, &matched), c.matches);
        EXPECT_EQ(matched, c.handedBack);
        EXPECT_EQ(document.IsCharacterCue(c.text, c.partial), c.matches);
    }

    struct Keywords : qmPlotweaveKeywordLists
    {
        wxArrayString GetTransitionInList() const override { return wxSplit("FADE IN:|CUT TO:", '|'); }
        wxArrayString GetTransitionOutList() const override { return wxSplit("FADE OUT.", '|'); }
    } keywords;
    // Until keyword lists are installed no transition matches, not even one that fits exactly.
    EXPECT_FALSE(MatchTransitionIn("fade in:", false));
    // The setter returns the lists used before. They must be put back at the end, because the
    // object installed here is a local and would leave a dangling pointer behind.
    qmPlotweaveKeywordLists* previous = qmSetPlotweaveKeywordLists(&keywords);
    wxString matched;
    EXPECT_TRUE(MatchTransitionIn("fade in:", false, &matched));
    EXPECT_EQ(matched, "fade in:");
    // A partial hit returns the whole keyword in its stored case, unlike character names, which
    // come back in lower case.
    EXPECT_TRUE(MatchTransitionIn("cut", true, &matched));
    EXPECT_EQ(matched, "CUT TO:");
    EXPECT_FALSE(IsTransitionIn("cut", false));
    EXPECT_TRUE(MatchTransitionOut("Fade Out.", false));
    EXPECT_FALSE(MatchTransitionOut("", true));
    qmSetPlotweaveKeywordLists(previous);
}

TEST(OutlineTables, CountWordsBySeparatorsAndIdeographs)
{
    // Blanks, hyphens, dashes and both ASCII and full-width punctuation separate words, but an
    // apostrophe does not, so "it's" is one. Each ideograph counts as a word by itself: three in a
    // row give 3. Letters running straight into ideographs add nothing to the total, so "word"
    // followed by two of them gives 2.
    const struct
    {
        const wchar_t* text;
        int words;
    } cases[] = {{L"", 0},
                 {L"one, two", 2},
                 {L"a-b", 2},
                 {L"\u4E00\u4E01\u4E02", 3},
                 {L"word\u4E00\u4E01", 2},
                 {L"end.\u3002 \u2014dash\uFF1Aok", 3},
                 {L"  \t\r\n", 0},
                 {L"it's fine!?", 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.text));
        // Starting at 5 and 1 shows that the counts are added to what the caller passes in. Totals
        // over many cards can thus be gathered in one variable, but a fresh count must begin at 0.
        int words = 5;
        int characters = 1;
        CountWords(c.text, words, &characters);
        EXPECT_EQ(words, 5 + c.words);
        // Characters are the full length of the text, with blanks and punctuation included.
        EXPECT_EQ(characters, 1 + static_cast<int>(wxString(c.text).length()));
        int wordsOnly = 0;
        // The character count is optional, and a null pointer leaves it out.
        CountWords(c.text, wordsOnly, nullptr);
        EXPECT_EQ(wordsOnly, c.words);
    }
}

TEST(OutlineTables, StatisticsAndRunningTotalsUseCachedCounts)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 2);
    // The summaries hold 2, 1 and 0 words, which makes the 3 expected below.
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(0), 0, "two words");
    a->SetContent("one two three");
    a->SetDuration(10);
    qmPlotweaveCard* b = AddTestCard(level->GetTrack(1), 1, "x");
    b->SetContent("ignored");
    // The cached figures purposely disagree with the one-word content, so the totals reveal that a
    // stored count is used in place of counting the text again.
    b->SetCachedWordCount(7);
    b->SetCachedCharacterCount(40);
    b->SetDuration(5);
    qmPlotweaveCard* c = AddTestCard(level->GetTrack(0), 2, "");
    c->SetContent("four");
    // Cards in the pockets belong to the document but to no sheet, and must leave the statistics
    // unchanged.
    qmPlotweaveTrack* pocket = new qmPlotweaveTrack;
    document.GetPockets().AddTrack(pocket);
    AddTestCard(pocket, 0, "pockets are not counted")->SetContent("nor their content");

    qmPlotweaveStatistics statistics;
    statistics.Compute(&document);
    EXPECT_EQ(statistics.GetSummaryWords(), 3);
    // Card a is counted from its text (3), b comes from its cache (7) and c is counted again (1),
    // which makes 11; with the 3 summary words the total is 14.
    EXPECT_EQ(statistics.GetContentWords(), 3 + 7 + 1);
    EXPECT_EQ(statistics.GetContentCharacters(), 13 + 40 + 4);
    EXPECT_EQ(statistics.GetTotalWords(), 14);
    // Computing also writes the counts back into cards that had none, so later totals need not
    // read the text again.
    EXPECT_EQ(a->GetCachedWordCount(), 3);
    EXPECT_EQ(a->GetCachedCharacterCount(), 13);

    int levelWords, trackWords, levelDuration, trackDuration;
    // Sums run up to and including the column of b. The level adds a and b, 3 + 7 words and 10 + 5
    // in duration, while c lies one column further on and is left out. On track 0 only a falls
    // within that span, giving 3 and 10.
    document.GetRunningTotals(level, b, 0, levelWords, trackWords, levelDuration, trackDuration);
    EXPECT_EQ(levelWords, 10);
    EXPECT_EQ(trackWords, 3);
    EXPECT_EQ(levelDuration, 15);
    EXPECT_EQ(trackDuration, 10);
}

TEST(OutlineTables, RecordHeaderNamesTheRecordByTable)
{
    // A real window is needed because the header takes its background from it; the colour chosen
    // has letters and digits that reappear as #12ABEF in the HTML.
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "Form");
    window->SetBackgroundColour(wxColour(0x12, 0xAB, 0xEF));

    qmPlotweaveDocument document;
    document.CreateDefaultSchemas();
    // For a custom table the title comes from the schema's key column, here "gadget-name".
    wbSchema* custom = new wbSchema("Gadgets", "gadget-name");
    document.GetSchemas().AddSchema(custom);
    qmObjectsTable* gadgets = new qmObjectsTable;
    gadgets->SetName("Gadgets");
    gadgets->SetSchemaName("Gadgets");
    document.GetCustomTables().AddTable(gadgets);
    qmObjectsTable* orphan = new qmObjectsTable;
    // This table names a schema that the document does not have, so its key column cannot be
    // looked up.
    orphan->SetName("Orphans");
    orphan->SetSchemaName("Missing");
    document.GetCustomTables().AddTable(orphan);

    wbDatabase database;
    qmMemoryDBInterface* backEnd = new qmMemoryDBInterface;
    database.SetInterface(backEnd);
    // The back end knows every schema; the document does not know "Missing".
    backEnd->GetSchemas().Copy(document.GetSchemas());
    wbSchema* missing = new wbSchema("Missing", "name");
    missing->AddStringColumn("name", "Name");
    backEnd->GetSchemas().AddSchema(missing);
    backEnd->AddTable("Characters", "Characters");
    backEnd->AddTextRecord("Characters", {{"character-name", "Ann & Co"}, {"character-name-last", "<Lee>"}});
    backEnd->AddTable("Locations", "Locations");
    backEnd->AddTextRecord("Locations", {{"location-name", "Pub"}});
    backEnd->AddTable("Gadgets", "Gadgets");
    // Its key value is empty, so there is nothing to use as a title and no header is made.
    backEnd->AddTextRecord("Gadgets", {{"gadget-name", ""}});
    backEnd->AddTextRecord("Gadgets", {{"gadget-name", "Lamp"}});
    backEnd->AddTable("Orphans", "Missing");
    backEnd->AddTextRecord("Orphans", {{"name", "x"}});

    // Starting from a marker text tells "left alone" apart from "set to something empty". The
    // checks inside do not abort, since gtest's fatal assertions cannot be used in a function that
    // returns a value.
    const auto header = [&](const char* table, int position) {
        wbRecordSet recordSet(&database, wbQuery(table, wbQUERY_TYPE_ALL_IN_TABLE));
        EXPECT_TRUE(recordSet.Open());
        EXPECT_TRUE(recordSet.MoveTo(position));
        wxString html = "unchanged";
        document.MakeRecordHeaderHtml(html, table, &recordSet, window);
        return html;
    };
    // First and last name are joined and the result is then escaped, so that "&" and "<" from user
    // data appear as text and do not act as markup.
    EXPECT_EQ(header("Characters", 0), "<HTML><BODY BGCOLOR=\"#12ABEF\"><FONT SIZE=+2><B>Ann &amp; Co &lt;Lee&gt;"
                                       "</B><HR></FONT></BODY></HTML>");
    EXPECT_EQ(header("Locations", 0),
              "<HTML><BODY BGCOLOR=\"#12ABEF\"><FONT SIZE=+2><B>Pub</B><HR></FONT></BODY></HTML>");
    EXPECT_EQ(header("Gadgets", 1),
              "<HTML><BODY BGCOLOR=\"#12ABEF\"><FONT SIZE=+2><B>Lamp</B><HR></FONT></BODY></HTML>");
    EXPECT_EQ(header("Gadgets", 0), "unchanged");
    EXPECT_EQ(header("Orphans", 0), "unchanged");
    // The story title is a fixed text, so no record set is needed and null is accepted.
    wxString story;
    document.MakeRecordHeaderHtml(story, "Story", nullptr, window);
    EXPECT_EQ(story, "<HTML><BODY BGCOLOR=\"#12ABEF\"><FONT SIZE=+2><B>Story details</B><HR></FONT></BODY></HTML>");

    // The form's request carries its header window, which sits on the form window.
    wbRecordSet locations(&database, wbQuery("Locations", wbQUERY_TYPE_ALL_IN_TABLE));
    ASSERT_TRUE(locations.Open());
    // The HTML window is painted red while its parent keeps the earlier colour. The expected
    // #12ABEF shows that the handler takes the form's colour and not that of the header window.
    wbViewEvent event(wbEVT_VIEW_HEADER_HTML, window->GetId());
    event.m_htmlWindow = new wxHtmlWindow(window, wxID_ANY);
    event.m_htmlWindow->SetBackgroundColour(*wxRED);
    // The event holds plain pointers, so the record set has to outlive the handler; the finished
    // HTML comes back in the event itself.
    event.m_recordSet = &locations;
    event.m_tableName = "Locations";
    document.OnRecordViewEvent(event);
    EXPECT_EQ(event.m_html, "<HTML><BODY BGCOLOR=\"#12ABEF\"><FONT SIZE=+2><B>Pub</B><HR></FONT></BODY></HTML>");
    // The frame is released through wx and not with delete, and it takes its child HTML window
    // along.
    window->Destroy();
}

TEST(OutlineTables, TablesCopyAndCardTypesCompare)
{
    qmObjectsTable table;
    table.SetName("Props");
    table.SetSchemaName("Things");
    table.AddRecord(TablesTestRecord({{"name", "Lamp"}}));
    table.AddRecord(TablesTestRecord({{"name", "Desk"}}));
    // The copy must own records of its own: equal content at different addresses, so that changing
    // or deleting one table leaves the other intact.
    qmObjectsTable copy(table);
    EXPECT_EQ(copy.GetName(), "Props");
    EXPECT_EQ(copy.GetSchemaName(), "Things");
    ASSERT_EQ(copy.GetRecordCount(), 2u);
    EXPECT_NE(copy.GetRecord(0), table.GetRecord(0));
    EXPECT_EQ(copy.FindRecordByProperty("name", "Desk"), copy.GetRecord(1));
    // Property values are compared with case, so "desk" does not find "Desk".
    EXPECT_EQ(copy.FindRecordByProperty("name", "desk"), nullptr);

    // A long and a string of the same text are equal values.
    qmObjectWithProperties number;
    // The long is turned into text when it is stored, as the type check below shows, and so 12 and
    // "12" compare equal. An absent property reads as an empty string.
    number.SetProperty("n", wxVariant(12L));
    qmObjectWithProperties text;
    text.SetProperty("n", wxVariant("12"));
    EXPECT_TRUE(number.GetProperties().IsEqual(text.GetProperties()));
    EXPECT_EQ(number.GetProperty("n").GetType(), "string");
    EXPECT_EQ(number.GetProperty("absent").GetString(), "");

    qmCardType type("Scene");
    EXPECT_EQ(type.GetBackgroundColourText(), "default");
    type.SetBackgroundColourText("FF0000");
    // Filling in defaults must not overwrite a colour that was set before.
    type.SetDefaultProperties();
    EXPECT_EQ(type.GetBackgroundColourText(), "FF0000");
    qmCardTypes types, others;
    types.AddCardType(new qmCardType(type));
    // If the lists shared their types, the colour change below would alter both and they would
    // still be equal; the mismatch proves that real copies were made.
    others.AppendCopies(types);
    EXPECT_TRUE(types.IsEqual(others));
    static_cast<qmCardType*>(others.GetTypes().GetFirst()->GetData())->SetBackgroundColourText("default");
    EXPECT_FALSE(types.IsEqual(others));
    EXPECT_EQ(types.FindCardType("scene"), nullptr);
}
