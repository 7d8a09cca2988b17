/*
 * Feeds texts held in memory to the outline's text import and checks what comes out of it. The
 * lower tests hand lines straight to the free-form parser and the script notes reader; the others
 * run ImportTextToOutline against a real document and then look at its sheets, levels, tracks,
 * cards, notes, names and undo commands. Small helpers build a neutral free-form preset and a
 * fresh document, so a test changes just the settings it is about. Where an import must be refused
 * or cancelled, the modified flag is cleared first and checked afterwards, which shows that the
 * outline was not touched.
 */
#include "outline/importexport/textimport.h"

#include "outline/importexport/importpresets.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/objectstables.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "richtextreading.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/memtext.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "richtext/xmltext.h"

namespace
{
// One row of the free-form table. setUp alters a preset that starts from TextImportFreePreset(0).
// An empty cards list also means that ParseFreeFormText must return false.
struct FreeFormCase
{
    const char* name;
    std::vector<wxString> lines;
    std::function<void(qmPlotweaveImportPreset&)> setUp;
    // (summary, content paragraphs) of each card.
    std::vector<std::pair<wxString, std::vector<wxString>>> cards;
};

// Gives the baseline the free-form tests share: blank lines split paragraphs, delimiting is off,
// and delimiter and match text are empty. A test that needs another rule sets it on the returned
// copy.
qmPlotweaveImportPreset TextImportFreePreset(int interpretation)
{
    qmPlotweaveImportPreset preset("Free");
    preset.SetImportMethod(qmIMPORT_METHOD_FREE_FORM);
    preset.SetSummaryContentInterpretation(interpretation);
    preset.SetBlankLineSeparatesParagraph(true);
    preset.SetUseCardDelimiter(false);
    preset.SetCardDelimiter("");
    preset.SetSummaryMatchText("");
    return preset;
}

// The document starts with a sheet at index 0 that has one level and no tracks. Tests of refused
// imports compare against exactly that state, so a change to the initial contents shows up there.
std::unique_ptr<qmPlotweaveDocument> TextImportFreshDocument()
{
    std::unique_ptr<qmPlotweaveDocument> document(new qmPlotweaveDocument);
    document->InitNewContents(wxDOC_NEW);
    return document;
}

// Runs one import from strings. The streams read the caller's bytes in place, so text and notes
// must live until the call returns. The default source name matters to the results: tests expect
// the project name "novel" and a file in /texts from it.
bool TextImportFromString(const std::string& text, qmPlotweaveDocument& document, const qmPlotweaveImportPreset& preset,
                          bool intoExisting, wxString* message = nullptr, const std::string* notes = nullptr,
                          const qmImportProgress& progress = qmImportProgress(),
                          const wxString& sourceName = "/texts/novel.txt")
{
    wxMemoryInputStream in(text.data(), text.size());
    // Without notes the pointer stays null, and the import receives a null notes stream instead of
    // an empty one.
    std::unique_ptr<wxMemoryInputStream> notesIn(notes ? new wxMemoryInputStream(notes->data(), notes->size())
                                                       : nullptr);
    return ImportTextToOutline(in, sourceName, notesIn.get(), intoExisting, false, &document, preset, message,
                               progress);
}

// Copies the card pointers in the track's order so that tests can index them. The vector owns
// nothing; the pointers hold as long as the cards themselves do.
std::vector<qmPlotweaveCard*> TextImportCardsOf(qmPlotweaveTrack* track)
{
    std::vector<qmPlotweaveCard*> cards;
    for (qmPlotweaveCard* card : track->GetCards())
        cards.push_back(card);
    return cards;
}

// A sheet with the usual two levels and a rozudivid that already holds a card.
void TextImportAddFullSheet(qmPlotweaveDocument& document, const wxString& name)
{
    auto* sheet = new qmPlotweaveSheet(name);
    auto* track = new qmPlotweaveTrack;
    track->SetName("Main");
    track->AssignNewId();
    // The track goes in while the sheet still has its single level. The structure is applied
    // afterwards, and the card is then added through the last level's track 0, not through this
    // pointer.
    sheet->GetFirstLevel()->AddTrack(track);
    qmStructureDefinition definition("Two", "");
    definition.AddLevel(new qmLevelDefinition(0, "Act", 1));
    definition.AddLevel(new qmLevelDefinition(1, "Scene", 1));
    sheet->ApplyStructureDefinition(0, definition, &document);
    auto* card = new qmPlotweaveCard;
    card->SetSummary("Already here");
    sheet->GetLastLevel()->GetTrack(0)->AddCard(card);
    // One column for the one card, so that the sheet is a consistent, filled outline before an
    // import is tried on it.
    sheet->GetLastLevel()->GetColumns().SetCount(1);
    document.GetSheets().AddSheet(sheet);
}
} // namespace

// Each row gets its own preset, lines and parser, so no setting leaks from one row to the next.
// Paragraphs are joined from their lines with single blanks: "First para" and "goes on." become
// "First para goes on."
TEST(FreeFormTextParser, InterpretationsDelimitersAndSummaryLinesMakeTheirCards)
{
    using Cards = std::vector<std::pair<wxString, std::vector<wxString>>>;
    // Makes a setUp function for rows that change nothing but the interpretation. The inner lambda
    // captures value by copy because it is called long after this one has returned.
    const auto interpretation = [](int value) {
        return [value](qmPlotweaveImportPreset& preset) { preset.SetSummaryContentInterpretation(value); };
    };
    // The rows pin down the interpretation numbers. With 0 a paragraph becomes a summary; with 1
    // it becomes content under an empty summary; with 2 its first line is the summary and the
    // whole paragraph is the content; with 3 summary and content alternate; with 4 a paragraph
    // beginning with the match text opens a card. For 3, an odd count such as S1, C1, S2, C2, S3
    // leaves the last card without content.
    const std::vector<FreeFormCase> cases = {
        {"one paragraph per card",
         {"First para", "goes on.", "", "Second.", "", "", "Third."},
         interpretation(0),
         Cards{{"First para goes on.", {}}, {"Second.", {}}, {"Third.", {}}}},
        {"summary then content, four paragraphs",
         {"S1", "", "C1", "", "S2", "", "C2"},
         interpretation(3),
         Cards{{"S1", {"C1"}}, {"S2", {"C2"}}}},
        {"summary then content, five paragraphs: the last has no content",
         {"S1", "", "C1", "", "S2", "", "C2", "", "S3"},
         interpretation(3),
         Cards{{"S1", {"C1"}}, {"S2", {"C2"}}, {"S3", {}}}},
        {"an empty delimiter with delimiting on makes one card",
         {"A", "", "B", "", "C"},
         [](qmPlotweaveImportPreset& preset) {
             // Delimiting is on but the delimiter is still empty from the baseline. An empty
             // delimiter must not match the blank lines, so A, B and C stay together as three
             // content paragraphs of one card.
             preset.SetSummaryContentInterpretation(1);
             preset.SetUseCardDelimiter(true);
         },
         Cards{{"", {"A", "B", "C"}}}},
        {"a delimiter right under a line ends the card; blank lines before it change nothing",
         {"S1", "text one", "---", "S2", "", "", "---", "S3", "", "C3"},
         [](qmPlotweaveImportPreset& preset) {
             // The first "---" closes both the paragraph "S1 text one" and its card, so S2 becomes
             // a summary and not the content of S1. The two blank lines after S2 add no empty
             // content before the next delimiter, and S3 then takes C3 as usual.
             preset.SetSummaryContentInterpretation(3);
             preset.SetUseCardDelimiter(true);
             preset.SetCardDelimiter("---");
         },
         Cards{{"S1 text one", {}}, {"S2", {}}, {"S3", {"C3"}}}},
        {"summary lines: earlier lines dropped, the bare match text starts nothing",
         {"preface", "", "SUMMARY one", "", "body one", "", "SUMMARY", "", "more body", "SUMMARY two", "", "body two"},
         [](qmPlotweaveImportPreset& preset) {
             // "preface" comes before any summary and is dropped. "SUMMARY" alone equals the match
             // text, so it is kept as content. "SUMMARY two" has no blank line above it and is
             // joined to "more body"; the paragraph no longer begins with the match text and opens
             // no card.
             preset.SetSummaryContentInterpretation(4);
             preset.SetSummaryMatchText("SUMMARY");
         },
         Cards{{"SUMMARY one", {"body one", "SUMMARY", "more body SUMMARY two", "body two"}}}},
        {"summary lines that stand alone start cards",
         {"SUMMARY one", "", "body one", "", "", "SUMMARY two", "body two"},
         [](qmPlotweaveImportPreset& preset) {
             // With the blank-line rule off, lines are not joined. "SUMMARY two" therefore opens a
             // card, and "body two" directly below it becomes that card's content.
             preset.SetSummaryContentInterpretation(4);
             preset.SetSummaryMatchText("SUMMARY");
             preset.SetBlankLineSeparatesParagraph(false);
         },
         Cards{{"SUMMARY one", {"body one"}}, {"SUMMARY two", {"body two"}}}},
        {"summary from the first line",
         {"Line one", "line two", "", "Other"},
         interpretation(2),
         Cards{{"Line one", {"Line one line two"}}, {"Other", {"Other"}}}},
        {"trailing empty lines make nothing",
         {"Only.", "", "", "   ", ""},
         interpretation(1),
         Cards{{"", {"Only."}}}},
        {"lines of blanks separate paragraphs and digit lines are text",
         {"One", "   ", "1984", "\t", "Two"},
         interpretation(0),
         Cards{{"One", {}}, {"1984", {}}, {"Two", {}}}},
        {"line by line without the blank-line rule",
         {"a", "b", "", "c"},
         [](qmPlotweaveImportPreset& preset) {
             // Here a and b give two cards although no blank line parts them, and the empty line
             // before c gives none.
             preset.SetSummaryContentInterpretation(0);
             preset.SetBlankLineSeparatesParagraph(false);
         },
         Cards{{"a", {}}, {"b", {}}, {"c", {}}}},
        {"an unknown interpretation makes no card and ends",
         {"a", "", "b", "---", "c"},
         [](qmPlotweaveImportPreset& preset) {
             // A value outside the known ones must still let the parser reach the end of the
             // lines, even with delimiters in the text. The result is no cards and a return value
             // of false.
             preset.SetSummaryContentInterpretation(7);
             preset.SetUseCardDelimiter(true);
             preset.SetCardDelimiter("---");
         },
         Cards{}},
        {"a negative interpretation too", {"a", "", "b"}, interpretation(-3), Cards{}},
    };
    for (const FreeFormCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        qmPlotweaveImportPreset preset = TextImportFreePreset(0);
        test.setUp(preset);
        wxMemoryText lines;
        for (const wxString& line : test.lines)
            lines.AddLine(line);
        qmFreeFormTextParser parser(lines, preset);
        // The return value tells whether any card was made, so it is compared with the expected
        // list being non-empty.
        EXPECT_EQ(parser.ParseFreeFormText(), !test.cards.empty());
        // The test takes over the cards the parser hands out as raw pointers. This comes before
        // the first ASSERT, which leaves the test on failure, so the cards are freed in that case
        // too.
        std::vector<std::unique_ptr<qmPlotweaveCard>> owned;
        for (qmPlotweaveCard* card : parser.GetCards())
            owned.emplace_back(card);
        ASSERT_EQ(owned.size(), test.cards.size());
        for (size_t i = 0; i < owned.size(); i++)
        {
            SCOPED_TRACE(i);
            // Columns are numbered from 0 without gaps, in the order the cards were read.
            EXPECT_EQ(owned[i]->GetColumn(), int(i));
            EXPECT_EQ(owned[i]->GetSummary(), test.cards[i].first);
            EXPECT_EQ(ImportTestReadTexts(owned[i]->GetContent()), test.cards[i].second);
        }
        ASSERT_EQ(parser.GetSections().size(), 1u);
        // Free-form text gives a single section whose range holds the first and last card index,
        // both included. Three cards give (0, 2); no cards give (0, -1), so the section exists
        // even when the list is empty.
        EXPECT_EQ(parser.GetSections()[0], std::make_pair(0, int(test.cards.size()) - 1));
        EXPECT_EQ(parser.GetSectionNames()[0], "Cards");
    }
}

TEST(ScriptNotes, KeysGiveSceneNumbersAndBlocksLoseTheirNoteNumbers)
{
    // A key counts when it begins with "Scene" in this case and has a number followed by a colon;
    // otherwise the result is -1. Extra blanks are accepted, and "Scenes 3:" still gives 3. The
    // number must fit an int: 2147483647 is returned as it is, while 2147483648 gives -1 and does
    // not wrap round.
    const std::vector<std::pair<wxString, int>> keys = {
        {"Scene 12: INT. HOUSE", 12}, {"Scene: anything", -1},   {"Scene 12 INT. HOUSE", -1},
        {"scene 12: lower case", -1}, {"Scene  7:", 7},          {"Scene X: no digits", -1},
        {"Scene 2147483647:", 2147483647}, {"Scene 2147483648:", -1}, {"Scene 99999999999999999999: long", -1},
        {"Scenes 3: close", 3},
    };
    for (const auto& key : keys)
        EXPECT_EQ(ParseSceneNoteKey(key.first), key.second) << key.first;

    wxMemoryText lines;
    // "Notes header" stands before the first scene key and belongs to no scene. The keys split the
    // rest into three blocks, whether or not a blank line comes before them: "Scene 2: B" and
    // "Scene 3: C" follow directly on other lines.
    for (const char* line : {"Notes header", "", "Scene 1: A", "", "1 - First note.", "", "12 - Twelve.", "x - y",
                             "Scene 2: B", "   ", "Plain line.", "Scene 3: C"})
        lines.AddLine(line);
    qmPlotweaveImportPreset preset("Script");
    qmScriptNotesReader reader(lines, preset);
    ASSERT_TRUE(reader.Read());
    ASSERT_EQ(reader.GetKeys().GetCount(), 3u);
    EXPECT_EQ(reader.GetKeys()[0], "Scene 1: A");
    // A single character before " - " is cut off, so "1 - First note." becomes "First note." and
    // "x - y" becomes "y", while "12 - Twelve." keeps its number. Blank lines vanish and the
    // remaining lines are joined with line feeds.
    EXPECT_EQ(reader.GetTexts()[0], "First note.\n12 - Twelve.\ny");
    EXPECT_EQ(reader.GetTexts()[1], "Plain line.");
    // A scene with no lines below it still gets an empty text, which keeps keys and texts matched
    // by index.
    EXPECT_EQ(reader.GetTexts()[2], "");

    wxMemoryText none;
    none.AddLine("no scenes here");
    qmScriptNotesReader empty(none, preset);
    // Read reports false when the lines hold no scene key at all.
    EXPECT_FALSE(empty.Read());
}

// Follows a manuscript through the whole import into an untouched document: the structure that is
// created, the cards in their track, the chapter over them, and the names the project receives.
TEST(TextImport, FreeFormIntoANewProjectMakesChapterAndSceneLevels)
{
    std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
    const std::string text = qmReadFileBytes(qmTestDataDir() + "/import/manuscript.txt");
    // Stops here if the test data could not be read, so that a missing file is not taken for an
    // import failure.
    ASSERT_FALSE(text.empty());
    wxString message;
    ASSERT_TRUE(TextImportFromString(text, *document, TextImportFreePreset(0), false, &message));
    EXPECT_TRUE(message.empty());

    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_EQ(sheet->GetLevelCount(), 2);
    EXPECT_EQ(sheet->GetStructureDefinition().GetName(), "Screenplay");
    EXPECT_EQ(sheet->GetStructureDefinition().GetLevel(0)->GetSectionName(), "Chapter");
    qmPlotweaveLevel* scenes = sheet->GetLevel(1);
    ASSERT_EQ(scenes->GetTrackCount(), 1);
    qmPlotweaveTrack* track = scenes->GetTrack(0);
    EXPECT_EQ(track->GetName(), "Story");
    const std::vector<qmPlotweaveCard*> cards = TextImportCardsOf(track);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0]->GetSummary(), "Chapter one begins by the sea. The water was cold.");
    // A paragraph made of digits alone is kept as a card of its own.
    EXPECT_EQ(cards[2]->GetSummary(), "1984");
    EXPECT_EQ(cards[3]->GetSummary(), "Last words.");
    EXPECT_EQ(scenes->GetColumns().GetCount(), 4);
    qmPlotweaveColumns& chapters = sheet->GetLevel(0)->GetColumns();
    ASSERT_EQ(chapters.GetCount(), 1);
    EXPECT_EQ(chapters.GetColumnLabel(0), "Cards");
    // The chapter level has one column, labelled with the parser's section name. Its range covers
    // scene columns 0 to 3, both ends included, which matches the four cards.
    EXPECT_EQ(chapters.GetColumnRange(0), qmColumnRange(0, 3));

    // The text has no title to offer, so the name comes from the source: "/texts/novel.txt" gives
    // the project "novel" and the file "/texts/novel.pvk" in the same folder.
    EXPECT_EQ(document->GetProjectName(), "novel");
    EXPECT_EQ(document->GetFilename(), "/texts/novel.pvk");
    EXPECT_TRUE(document->IsModified());
    // Free-form text leaves highlighting off; the screenplay test below expects it on.
    EXPECT_FALSE(document->GetUseHighlighting());
}

// Imports a script together with its notes. The first scene's number is not 1, so notes keyed by
// scene number have to be matched through the start number and not by the card's plain index.
TEST(TextImport, ScreenplayStartingAtSceneFivePutsNotesOnTheirScenes)
{
    std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
    const std::string text = qmReadFileBytes(qmTestDataDir() + "/import/harbour.txt");
    const std::string notes = qmReadFileBytes(qmTestDataDir() + "/import/harbour-notes.txt");
    qmPlotweaveImportPreset preset("Script");
    preset.SetLoadScriptNotes(true);
    // The count is taken before the import because the check further down is for growth, whatever
    // records a new document already holds.
    const size_t charactersBefore = document->GetCharactersTable().GetRecordCount();
    ASSERT_TRUE(TextImportFromString(text, *document, preset, false, nullptr, &notes, qmImportProgress(),
                                     "/scripts/harbour.txt"));

    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_EQ(sheet->GetLevelCount(), 2);
    const qmLevelDefinition* sceneDefinition = sheet->GetStructureDefinition().GetLevel(1);
    ASSERT_TRUE(sceneDefinition);
    EXPECT_EQ(sceneDefinition->GetStartNumber(), 5);
    // The start number is stored in the level definition together with its format flag; both are
    // checked, since the number 5 alone would not show that the flag was set.
    EXPECT_TRUE(sceneDefinition->GetNumberingFormat() & qmLEVEL_FORMAT_START_NUMBER);
    EXPECT_EQ(sheet->GetStructureDefinition().GetLevel(0)->GetSectionName(), "Act");

    const std::vector<qmPlotweaveCard*> cards = TextImportCardsOf(sheet->GetLevel(1)->GetTrack(0));
    ASSERT_EQ(cards.size(), 3u);
    const qmNotes& carNotes = cards[2]->GetNotes();
    const int index = carNotes.FindNoteIndexByTitle("Script Notes");
    ASSERT_NE(index, wxNOT_FOUND);
    // Two notes for one scene end up as two paragraphs, in order, of a single note titled "Script
    // Notes".
    EXPECT_EQ(ImportTestReadTexts(carNotes.GetNoteText(index)),
              (std::vector<wxString>{"Check the car model.", "Music cue here."}));
    const int houseIndex = cards[0]->GetNotes().FindNoteIndexByTitle("Script Notes");
    ASSERT_NE(houseIndex, wxNOT_FOUND);
    EXPECT_EQ(ImportTestReadTexts(cards[0]->GetNotes().GetNoteText(houseIndex)),
              (std::vector<wxString>{"Kitchen light."}));
    // A scene without notes gets no empty "Script Notes" entry.
    EXPECT_EQ(cards[1]->GetNotes().FindNoteIndexByTitle("Script Notes"), wxNOT_FOUND);

    // The project is named "The Harbour" although the source is harbour.txt, so for a script the
    // title in the text wins over the file name. The folder still comes from the source.
    EXPECT_EQ(document->GetProjectName(), "The Harbour");
    EXPECT_EQ(document->GetFilename(), "/scripts/The Harbour.pvk");
    EXPECT_GT(document->GetCharactersTable().GetRecordCount(), charactersBefore);
    EXPECT_TRUE(document->GetUseHighlighting());
    EXPECT_TRUE(document->GetAutoFormatScript());
}

// Covers imports into a document that already has sheets. Each block builds its own document, so
// the undo history of one does not reach the next.
TEST(TextImport, ExistingSheetsNewSheetsRefusalsAndUndo)
{
    // A rozudivid that holds cards is refused before anything changes.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        // The initial sheet is removed so that the filled sheet takes index 0 and is the one the
        // import meets.
        document->GetSheets().RemoveSheet(document->GetSheets().GetSheet(0), true);
        TextImportAddFullSheet(*document, "Plot");
        // Building the sheet may have marked the document as modified. Clearing the flag here
        // makes the later check speak for the import alone.
        document->Modify(false);
        qmPlotweaveImportPreset preset = TextImportFreePreset(0);
        wxString message;
        EXPECT_FALSE(TextImportFromString("One.\n\nTwo.\n", *document, preset, true, &message));
        EXPECT_EQ(message, "Please delete all cards from this track or specify a different track or sheet.");
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->GetSheets().GetSheet(0)->GetLastLevel()->GetTrack(0)->GetCardCount(), 1);
    }
    // "Imported Sheet 2" after "Imported Sheet" and "Imported Sheet 1", added and removed by undo.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        document->GetSheets().AddSheet(new qmPlotweaveSheet("Imported Sheet"));
        document->GetSheets().AddSheet(new qmPlotweaveSheet("Imported Sheet 1"));
        // A new document already has a sheet, so the checks compare with this count and not with
        // fixed numbers.
        const int sheetsBefore = document->GetSheets().GetCount();
        qmPlotweaveImportPreset preset = TextImportFreePreset(0);
        preset.SetCreateNewSheet(true);
        ASSERT_TRUE(TextImportFromString("One.\n\nTwo.\n", *document, preset, true));
        ASSERT_EQ(document->GetSheets().GetCount(), sheetsBefore + 1);
        qmPlotweaveSheet* added = document->GetSheets().FindSheetByName("Imported Sheet 2");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->GetLevel(1)->GetTrack(0)->GetCardCount(), 2);
        wxCommandProcessor* processor = document->GetCommandProcessor();
        ASSERT_TRUE(processor && processor->CanUndo());
        EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Import New Sheet");
        // The cast relies on the import having submitted a qmPlotweaveCommand; its states are not
        // reachable through wxCommand.
        auto* command = static_cast<qmPlotweaveCommand*>(processor->GetCurrentCommand());
        // One recorded state of the sheet-added kind means the new sheet with its tracks and cards
        // goes and returns as a unit.
        ASSERT_EQ(command->GetStates().size(), 1u);
        EXPECT_EQ(command->GetStates()[0]->GetKind(), qmRECORD_SHEET_ADDED);
        ASSERT_TRUE(processor->Undo());
        EXPECT_EQ(document->GetSheets().GetCount(), sheetsBefore);
        EXPECT_FALSE(document->GetSheets().FindSheetByName("Imported Sheet 2"));
        ASSERT_TRUE(processor->Redo());
        // The sheet is looked up by name again after the redo, so the check does not depend on the
        // earlier pointer.
        EXPECT_TRUE(document->GetSheets().FindSheetByName("Imported Sheet 2"));
    }
    // An existing sheet's empty rozudivid takes the cards in one command; undo takes them back whole.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        auto* track = new qmPlotweaveTrack;
        track->SetName("Main");
        track->AssignNewId();
        sheet->GetFirstLevel()->AddTrack(track);
        auto* other = new qmPlotweaveTrack;
        other->SetName("Subplot");
        other->AssignNewId();
        // Puts Subplot in the row below Main, so the track wanted by the import is not the first
        // one.
        other->SetRow(1);
        sheet->GetFirstLevel()->AddTrack(other);
        // Empties the history, so the single undo further down can only be the import's own
        // command.
        document->GetCommandProcessor()->ClearCommands();
        document->SetProjectName("Mine");
        qmPlotweaveImportPreset preset = TextImportFreePreset(0);
        // Names the track that receives the cards. The checks on both tracks show that the name
        // decides and that the first track is left empty.
        preset.SetRozudivid("Subplot");
        ASSERT_TRUE(TextImportFromString("One.\n\nTwo.\n\nThree.\n", *document, preset, true));
        qmPlotweaveLevel* level = sheet->GetLastLevel();
        EXPECT_EQ(level->FindTrackByName("Subplot")->GetCardCount(), 3);
        EXPECT_EQ(level->FindTrackByName("Main")->GetCardCount(), 0);
        EXPECT_EQ(level->GetColumns().GetCount(), 3);
        // A project with a name keeps it.
        EXPECT_EQ(document->GetProjectName(), "Mine");
        wxCommandProcessor* processor = document->GetCommandProcessor();
        ASSERT_TRUE(processor->CanUndo());
        ASSERT_TRUE(processor->Undo());
        // The level is fetched again after the undo instead of reusing the old pointer, which need
        // not have survived the change.
        level = sheet->GetLastLevel();
        EXPECT_EQ(level->FindTrackByName("Subplot")->GetCardCount(), 0);
        // The undo takes back the columns as well as the cards: from three columns to none.
        EXPECT_EQ(level->GetColumns().GetCount(), 0);
    }
}

// Goes through the ways an import can end early, then through the file names given to projects.
// Refusals must return false and leave the document unmodified; the message tells a failure from a
// cancel.
TEST(TextImport, CancelUnreadableTextAndNamingLeaveNothingHalfDone)
{
    // Cancelled while the text is read: the document stays as it was.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        document->Modify(false);
        std::string text;
        // With interpretation 0 these paragraphs would make 450 cards, enough for progress to be
        // reported several times before the text ends.
        for (int i = 0; i < 450; i++)
            text += "Paragraph " + std::to_string(i) + "\n\n";
        std::vector<int> reported;
        // Records each reported card count and asks to go on while it is below 200. The call with
        // 100 returns true and the one with 200 returns false, so the list must be exactly 100,
        // 200; a later entry would mean the cancel was ignored.
        const qmImportProgress stopAt200 = [&reported](int cards) {
            reported.push_back(cards);
            return cards < 200;
        };
        wxString message;
        EXPECT_FALSE(TextImportFromString(text, *document, TextImportFreePreset(0), false, &message, nullptr, stopAt200));
        EXPECT_EQ(reported, (std::vector<int>{100, 200}));
        // A cancel is the user's own choice, so it returns false without a message.
        EXPECT_TRUE(message.empty());
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->GetSheets().GetSheet(0)->GetLevelCount(), 1);
        EXPECT_EQ(document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrackCount(), 0);
    }
    // Bytes that are not text in the preset's character set.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        qmPlotweaveImportPreset preset = TextImportFreePreset(0);
        preset.SetEncoding("UTF-8");
        wxString message;
        // The bytes FF and FE never occur in valid UTF-8, so decoding has to fail.
        EXPECT_FALSE(TextImportFromString("bad \xff\xfe bytes", *document, preset, false, &message));
        EXPECT_EQ(message, "Sorry, could not read this file in encoding UTF-8");
    }
    // A text the preset finds nothing in: a script laid out without the indentation the Script preset reads
    // its scenes by, an empty file. The writer is told, and the outline gets no empty act.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        document->Modify(false);
        wxString message;
        EXPECT_FALSE(TextImportFromString("The Long Walk\n\nINT. KITCHEN - DAY\n\nMara stirs the pot.\n\nMARA\n"
                                          "Not yet.\n\nEXT. GARDEN - NIGHT\n\nRain.\n",
                                          *document, qmPlotweaveImportPreset("Script"), false, &message));
        // The message must say what was not found and name the preset, so the writer can tell that
        // the choice of preset is at issue.
        EXPECT_NE(message.Find("no scenes were found"), wxNOT_FOUND) << message;
        EXPECT_NE(message.Find("Script"), wxNOT_FOUND) << message;
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->GetSheets().GetSheet(0)->GetLevelCount(), 1);
        EXPECT_EQ(document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrackCount(), 0);
        // Emptied so that the next check cannot be met by the text of the first refusal. The
        // document is used again as well, and its modified flag is still clear from before.
        message.clear();
        EXPECT_FALSE(TextImportFromString("\n\n", *document, TextImportFreePreset(0), true, &message));
        EXPECT_NE(message.Find("no cards could be made"), wxNOT_FOUND) << message;
        EXPECT_FALSE(document->IsModified());
    }
    // A title that names another folder stays one file name beside the text.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        qmPlotweaveImportPreset preset("Script");
        // The far-indented first line is read as the title, and the numbered line gives the import
        // a scene, without which it would be refused.
        const std::string text = std::string(30, ' ') + "../../etc/x\n\n      1.  INT. HOUSE - DAY\n\n"
                                 "          Quiet.\n";
        ASSERT_TRUE(TextImportFromString(text, *document, preset, false, nullptr, nullptr, qmImportProgress(),
                                         "/scripts/play.txt"));
        EXPECT_TRUE(document->GetFilename().StartsWith("/scripts/")) << document->GetFilename();
        // Cutting after the first slash twice turns "/scripts/name.pvk" into "name.pvk". A slash
        // left in that rest would mean that the title had added a folder.
        EXPECT_EQ(document->GetFilename().AfterFirst('/').AfterFirst('/').Find('/'), wxNOT_FOUND)
            << document->GetFilename();
    }
    // A saved project without a name takes the name but keeps its file.
    {
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        document->SetProjectName("");
        document->SetFilename("/projects/mine.pvk", false);
        // Marks the document as one that already has its file. The unsaved project in the
        // free-form test takes a file name from the text; this one takes just the project name.
        document->SetDocumentSaved(true);
        ASSERT_TRUE(TextImportFromString("One.\n", *document, TextImportFreePreset(0), true));
        EXPECT_EQ(document->GetProjectName(), "novel");
        EXPECT_EQ(document->GetFilename(), "/projects/mine.pvk");
    }
}

// A document that is not plain text (a word processor's, a PDF, a web page) is refused by its kind before
// the outline is touched, instead of becoming cards of its codes; plain text that only mentions such codes
// later on, or starts with a byte-order mark, is read as before.
TEST(TextImport, DocumentsThatAreNotPlainTextAreRefusedByTheirKind)
{
    // The bytes are kept in a std::string because several of the samples contain zero bytes.
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* kind;
    };
    // Samples with zero bytes pass their length, as the literal would otherwise end at the first
    // zero. The second RTF row shows that a byte-order mark, blanks and capitals do not hide the
    // kind. The two PK rows begin alike and are told apart by what follows: "mimetype" leads to
    // OpenDocument, "notes.txt" to a plain archive.
    const std::vector<Case> cases = {
        {"LibreOffice RTF", "{\\rtf1\\ansi\\deff3\\adeflang1025\n{\\fonttbl{\\f0 Times;}}\n\\par One.\n}\n",
         "Rich Text Format"},
        {"RTF after a mark and blanks", "\xEF\xBB\xBF\n  {\\RTF1 x}", "Rich Text Format"},
        {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj", "PDF"},
        {"zipped package", std::string("PK\x03\x04\x14\0\0\0", 8) + "mimetype", "OpenDocument"},
        {"Word 97", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), "Word 97-2003"},
        {"HTML page", "<!DOCTYPE html>\n<html><body><p>One.</p></body></html>\n", "HTML"},
        {"PNG picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "a picture (PNG)"},
        {"ZIP archive", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "notes.txt", "an archive (ZIP)"},
        {"WAV sound", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), "a sound file (WAV)"},
        {"gzip archive", std::string("\x1F\x8B\x08\0\0\0", 6), "gzip"},
    };
    for (const Case& refused : cases)
    {
        SCOPED_TRACE(refused.name);
        std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
        document->Modify(false);
        wxString message;
        EXPECT_FALSE(TextImportFromString(refused.bytes, *document, TextImportFreePreset(0), false, &message));
        EXPECT_TRUE(message.StartsWith("Sorry, this file is ")) << message;
        // The kind is searched for inside the message, so the wording around it may change without
        // touching the table.
        EXPECT_NE(message.Find(refused.kind), wxNOT_FOUND) << message;
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrackCount(), 0);
    }

    std::unique_ptr<qmPlotweaveDocument> document = TextImportFreshDocument();
    // The same code in the middle of a sentence is ordinary text. The exact summary check below
    // also shows that the byte-order mark was removed, since it would otherwise stand before
    // "Write".
    ASSERT_TRUE(TextImportFromString("\xEF\xBB\xBFWrite {\\rtf1 in a note.\n\nSecond.\n", *document,
                                     TextImportFreePreset(0), false));
    qmPlotweaveLevel* scenes = document->GetSheets().GetSheet(0)->GetLastLevel();
    const std::vector<qmPlotweaveCard*> cards = TextImportCardsOf(scenes->GetTrack(0));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->GetSummary(), "Write {\\rtf1 in a note.");
}

// Contrasts two templates that cannot be used: a missing one still yields a document, while one
// that exists but is no project yields null and a message.
TEST(TextImport, TemplatesOfNewProjects)
{
    qmTempDir dir;
    qmPlotweaveImportPreset preset = TextImportFreePreset(0);
    preset.SetInitialiseWithTemplate(true);
    preset.SetTemplateFilename(dir.File("missing.pvk"));
    std::unique_ptr<qmPlotweaveDocument> plain(CreateImportDocument(preset, nullptr));
    EXPECT_TRUE(plain);

    preset.SetTemplateFilename(dir.Write("broken.pvk", "not a project"));
    // Answers message boxes with OK, so the test does not wait for a user, and remembers what was
    // shown. It has to exist before the call that fails.
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    {
        // Captures log output during the failing call alone; the scope ends before the dialogs are
        // examined.
        qmLogCapture quiet;
        EXPECT_EQ(CreateImportDocument(preset, nullptr), nullptr);
    }
    // Looks through all the dialogs shown and not just the first, so another message beside the
    // expected one does not fail the test.
    bool told = false;
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
        told = told || shown.message.StartsWith("Sorry, there was a problem creating a document from\nthe template");
    EXPECT_TRUE(told);
}
