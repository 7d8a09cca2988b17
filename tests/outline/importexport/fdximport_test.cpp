/*
 * Feeds Final Draft XML to ImportFDXToOutline and checks the cards it puts on the first track of a
 * new outline document. The input is a test data file or an XML string built in the test, mostly
 * read through a memory stream. Two tests go further: they export the outline again and load the
 * result with FDXDocument, to compare types, scene numbers and indents with what went in. Every
 * import that has to start clean gets a document of its own, because an import adds to whatever
 * the document holds.
 */
#include "outline/importexport/fdximport.h"
#include "outline/importexport/fdxexport.h"

#include "fdx/document.h"
#include "outline/model/componentselection.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/objectstables.h"
#include "outline/model/outlinemodel.h"
#include "richtext/xmltext.h"
#include "support/tempdir.h"
#include "richtextreading.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
using FDXImportParagraphs = ImportTestParagraphs;

// The document has to go through InitNewContents before it is used, since the helpers and tests
// take sheet 0, its first level and track 0 from it. The stopped import below finds that track
// there even though no card was added.
std::unique_ptr<qmPlotweaveDocument> FDXImportFreshDocument()
{
    std::unique_ptr<qmPlotweaveDocument> document(new qmPlotweaveDocument);
    document->InitNewContents(wxDOC_NEW);
    return document;
}

// Returns the cards in track order as plain pointers that the caller must not delete. They are
// good only while the document lives and keeps those cards.
std::vector<qmPlotweaveCard*> FDXImportCards(qmPlotweaveDocument& document)
{
    std::vector<qmPlotweaveCard*> cards;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    for (qmPlotweaveCard* card : level->GetTrack(0)->GetCards())
        cards.push_back(card);
    return cards;
}
} // namespace

TEST(FDXImport, ScenesBecomeCardsWithNotesLabelsAndTableRecords)
{
    const std::string bytes = qmReadFileBytes(qmTestDataDir() + "/import/scenes.fdx");
    // A missing or empty data file stops the test here, so that it is not mistaken for a failed
    // import.
    ASSERT_FALSE(bytes.empty());
    std::unique_ptr<qmPlotweaveDocument> document = FDXImportFreshDocument();
    // Counted before the import, so the checks at the end are differences and do not depend on
    // records a new document may already have.
    const size_t charactersBefore = document->GetCharactersTable().GetRecordCount();
    const size_t locationsBefore = document->GetLocationsTable().GetRecordCount();
    // The stream reads straight from the string's memory without copying it, so the string must
    // outlive the stream and stay unchanged.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // The content comes from the stream and the path serves as a name. Its folder and last
    // extension are dropped: "/scripts/drafts/scenes.v2.fdx" gives the project name "scenes.v2",
    // with the inner dot kept.
    ASSERT_TRUE(ImportFDXToOutline(in, "/scripts/drafts/scenes.v2.fdx", document.get()));

    EXPECT_EQ(document->GetProjectName(), "scenes.v2");
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_EQ(sheet->GetLevelCount(), 1);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    ASSERT_GE(level->GetTracks().GetCount(), 1u);
    const std::vector<qmPlotweaveCard*> cards = FDXImportCards(*document);
    // Has to stop the test on a mismatch, because the loop below uses each card's index to read
    // the four expected entries.
    ASSERT_EQ(cards.size(), 4u);

    // What stands before the first heading is the first card; two headings in a row leave one alone.
    const std::vector<FDXImportParagraphs> expected = {
        {{"PW Action", "Waves roll."}},
        {{"PW Scene Heading", "INT. HOUSE - DAY"}, {"PW Cue", "JOHN"}, {"PW Dialogue", "Hello."}},
        {{"PW Scene Heading", "EXT. GARDEN - NIGHT"}},
        {{"PW Scene Heading", "INT. CAR - DAY"}, {"PW Action", "Driving."}},
    };
    for (size_t i = 0; i < cards.size(); i++)
    {
        SCOPED_TRACE(i);
        // Each card has a column of its own, in script order and without gaps, which is why column
        // labels can be checked by card index further down.
        EXPECT_EQ(cards[i]->GetColumn(), int(i));
        FDXImportParagraphs paragraphs = ImportTestReadParagraphs(cards[i]->GetContent());
        // Note pictures stand in the text as an object character.
        for (auto& paragraph : paragraphs)
            paragraph.second.Replace(wxString(wxUniChar(0xFFFC)), "");
        // Stops on a different paragraph count, since the inner loop would otherwise read past the
        // expected list.
        ASSERT_EQ(paragraphs.size(), expected[i].size());
        for (size_t p = 0; p < paragraphs.size(); p++)
        {
            EXPECT_EQ(paragraphs[p].first, expected[i][p].first);
            // Trim changes the string in place and by default takes white space off the right end
            // only. A blank left behind by a removed note picture is forgiven there, but a stray
            // one at the start still fails.
            EXPECT_EQ(paragraphs[p].second.Trim(), expected[i][p].second);
        }
    }

    // Scene properties give the summary and the column label; a scene without them shows its heading as
    // its summary and has no label; the opening before the first scene has neither.
    EXPECT_EQ(cards[1]->GetSummary(), "They meet.");
    EXPECT_EQ(level->GetColumns().GetColumnLabel(1), "Opening");
    EXPECT_EQ(cards[2]->GetSummary(), "EXT. GARDEN - NIGHT");
    EXPECT_EQ(level->GetColumns().GetColumnLabel(2), "");
    EXPECT_EQ(cards[0]->GetSummary(), "");

    // Notes are numbered over the whole import and linked from the text.
    ASSERT_EQ(cards[1]->GetNotes().GetCount(), 1);
    // Title and id come from the same count. The first note is 1 here, and the next one, two cards
    // later, is 2 instead of starting again at 1.
    EXPECT_EQ(cards[1]->GetNotes().GetNote(0)->GetTitle(), "Annotation #1");
    EXPECT_EQ(cards[1]->GetNotes().GetNote(0)->GetId(), 1);
    // Searches the stored XML of the card instead of its plain text, because the link target is
    // not part of the visible words.
    EXPECT_NE(cards[1]->GetContent().find("#note1"), wxString::npos);
    EXPECT_EQ(cards[0]->GetNotes().GetCount(), 0);
    ASSERT_EQ(cards[3]->GetNotes().GetCount(), 1);
    const qmNote* three = cards[3]->GetNotes().GetNote(0);
    EXPECT_EQ(three->GetTitle(), "Annotation #2");
    EXPECT_EQ(three->GetId(), 2);
    // A note's text is rich text XML like a card's content, so the same reader splits it into
    // paragraphs.
    const FDXImportParagraphs noteParagraphs = ImportTestReadParagraphs(three->GetText());
    ASSERT_EQ(noteParagraphs.size(), 3u);
    EXPECT_EQ(noteParagraphs[0].second, "First.");
    EXPECT_EQ(noteParagraphs[2].second, "Third.");

    // The screenplay stays without its content; SmartType names become records, duplicates kept.
    EXPECT_EQ(document->GetScreenplayDocument().Content.GetCount(), 0u);
    EXPECT_EQ(document->GetScreenplayDocument().TitlePage.Content.GetCount(), 1u);
    EXPECT_EQ(document->GetCharactersTable().GetRecordCount(), charactersBefore + 3);
    EXPECT_EQ(document->GetLocationsTable().GetRecordCount(), locationsBefore + 1);
}

// The first input is not XML at all. The second starts as XML but never closes its element, so it
// is not well formed. Both must give false instead of an empty outline.
TEST(FDXImport, WhatIsNotFinalDraftXmlIsRefused)
{
    for (const std::string& bytes : {std::string("plain text, not XML"), std::string("<?xml version=\"1.0\"?><a>")})
    {
        std::unique_ptr<qmPlotweaveDocument> document = FDXImportFreshDocument();
        wxMemoryInputStream in(bytes.data(), bytes.size());
        EXPECT_FALSE(ImportFDXToOutline(in, "x.fdx", document.get())) << bytes;
    }
    std::unique_ptr<qmPlotweaveDocument> document = FDXImportFreshDocument();
    qmTempDir dir;
    // This form takes a path and opens the file itself; the null last argument means no progress
    // callback. The failed call must leave the document fit for use, as the next line imports into
    // the same one.
    EXPECT_FALSE(ImportFDXToOutline(dir.File("missing.fdx"), document.get(), nullptr));
    EXPECT_TRUE(ImportFDXToOutline(qmTestDataDir() + "/import/scenes.fdx", document.get(), nullptr));
    EXPECT_EQ(document->GetProjectName(), "scenes");
}

// The callback gets the number of cards so far and returns true to go on or false to stop. A
// stopped import returns false and leaves the track empty, not partly filled.
TEST(FDXImport, AStoppedImportAddsNoCard)
{
    wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"1\"><Content>";
    // With 250 scenes the count passes 100 and 200 and leaves 50 over, which shows that no further
    // report comes at the end.
    for (int scene = 1; scene <= 250; scene++)
        xml += wxString::Format("<Paragraph Type=\"Scene Heading\"><Text>INT. ROOM %d - DAY</Text></Paragraph>", scene);
    xml += "</Content></FinalDraft>\n";
    // Depending on how wxWidgets was built, this buffer may point into the string itself, so the
    // string must not change while the buffer is in use.
    const wxScopedCharBuffer bytes = xml.utf8_str();
    for (bool stop : {false, true})
    {
        std::unique_ptr<qmPlotweaveDocument> document = FDXImportFreshDocument();
        std::vector<int> reported;
        wxMemoryInputStream in(bytes.data(), bytes.length());
        const bool imported = ImportFDXToOutline(in, "long.fdx", document.get(), [&](int cards) {
            reported.push_back(cards);
            return !stop;
        });
        EXPECT_EQ(imported, !stop);
        // Stopping at the first report leaves {100}; going on gives {100, 200}.
        EXPECT_EQ(reported, stop ? std::vector<int>{100} : (std::vector<int>{100, 200}));
        qmPlotweaveTrack* track = document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrack(0);
        ASSERT_TRUE(track);
        // The stop comes when 100 cards have been reported, yet the track must hold 0, so reported
        // cards do not count as added until the import has run through.
        EXPECT_EQ(track->GetCardCount(), stop ? 0 : 250);
    }
}

// A file without element settings (as hand-made ones are) keeps its paragraph types and scene numbers
// through an import and an export, with or without the export's reset of the settings.
TEST(FDXImport, AFileWithoutElementSettingsKeepsItsTypesAndNumbers)
{
    // The paragraphs carry neither element settings nor scene numbers, so types and numbers found
    // after the round trip cannot have been copied from such entries.
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" "
                              "Version=\"1\"><Content>"
                              "<Paragraph Type=\"Scene Heading\"><Text>INT. MILL - DAY</Text></Paragraph>"
                              "<Paragraph Type=\"Action\"><Text>Dust.</Text></Paragraph>"
                              "<Paragraph Type=\"Scene Heading\"><Text>EXT. RIVER - NIGHT</Text></Paragraph>"
                              "<Paragraph Type=\"Action\"><Text>Fog.</Text></Paragraph>"
                              "</Content></FinalDraft>\n";
    for (bool reset : {false, true})
    {
        SCOPED_TRACE(reset);
        std::unique_ptr<qmPlotweaveDocument> document = FDXImportFreshDocument();
        wxMemoryInputStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(ImportFDXToOutline(in, "mill.fdx", document.get()));
        const std::vector<qmPlotweaveCard*> cards = FDXImportCards(*document);
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(ImportTestReadParagraphs(cards[1]->GetContent()),
                  (FDXImportParagraphs{{"PW Scene Heading", "EXT. RIVER - NIGHT"}, {"PW Action", "Fog."}}));

        // The selection is kept in the document and is not an argument of the export, so it is set
        // beforehand.
        document->GetComponentSelection().SetAllSelected(true);
        wxMemoryOutputStream out;
        ASSERT_TRUE(ExportOutlineToFDX(out, document.get(), reset));
        // CopyTo fills memory the caller provides and does not allocate, so the string is first
        // made as long as the stream.
        std::string written(out.GetSize(), '\0');
        out.CopyTo(&written[0], written.size());
        FDXDocument again;
        wxMemoryInputStream writtenIn(written.data(), written.size());
        ASSERT_TRUE(again.Load(writtenIn));
        std::vector<std::pair<wxString, int>> typesAndNumbers;
        for (size_t i = 0; i < again.Content.GetCount(); i++)
            typesAndNumbers.emplace_back(again.Content.Item(i).Type, again.Content.Item(i).Number);
        // Only headings are counted: the two get 1 and 2, and the action paragraphs between them
        // have -1.
        EXPECT_EQ(typesAndNumbers, (std::vector<std::pair<wxString, int>>{
                                       {"Scene Heading", 1}, {"Action", -1}, {"Scene Heading", 2}, {"Action", -1}}));
    }
}

// Text that a file places left of the usual page margin starts at the card's edge instead of before it
// (where its first letters were cut off), and goes back out where it stood.
TEST(FDXImport, TextLeftOfTheUsualMarginIsNotCutOff)
{
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"3\"><Content>"
        "<Paragraph Type=\"Scene Heading\"><Text>INT. STUDIO APARTMENT - NIGHT</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>The AUTHOR sits at a desk.</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Again!</Text></Paragraph>"
        "</Content>"
        "<ElementSettings Type=\"Scene Heading\"><ParagraphSpec FirstIndent=\"0.00\" LeftIndent=\"1.25\" "
        "RightIndent=\"7.25\"/></ElementSettings>"
        "<ElementSettings Type=\"Action\"><ParagraphSpec FirstIndent=\"0.00\" LeftIndent=\"1.25\" "
        "RightIndent=\"7.25\"/></ElementSettings>"
        "<ElementSettings Type=\"Dialogue\"><ParagraphSpec FirstIndent=\"0.00\" LeftIndent=\"2.25\" "
        "RightIndent=\"5.75\"/></ElementSettings>"
        "</FinalDraft>\n";
    std::unique_ptr<qmPlotweaveDocument> document = FDXImportFreshDocument();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(ImportFDXToOutline(in, "studio.fdx", document.get()));
    const std::vector<qmPlotweaveCard*> cards = FDXImportCards(*document);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->GetSummary(), "INT. STUDIO APARTMENT - NIGHT");

    wxRichTextBuffer buffer;
    // Set before loading, so that the paragraph styles named in the card's XML have their
    // definitions at hand.
    buffer.SetStyleSheet(document->GetStyleSheet());
    ASSERT_TRUE(LoadBufferFromXMLString(buffer, cards[0]->GetContent()));
    std::vector<int> indents;
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        ASSERT_TRUE(paragraph);
        // wxWidgets gives this indent in tenths of a millimetre, while the file's indents are in
        // inches.
        indents.push_back(paragraph->GetCombinedAttributes().GetLeftIndent());
    }
    // The buffer only borrows the document's style sheet, so it lets go of it once the indents are
    // read.
    buffer.SetStyleSheet(nullptr);
    // The heading and the action at the card's edge, the dialogue an inch further in.
    ASSERT_EQ(indents.size(), 3u);
    EXPECT_EQ(indents[0], 0);
    EXPECT_EQ(indents[1], 0);
    // Indents are measured from 1.25, the leftmost in the file: 2.25 - 1.25 = 1 inch = 25.4 mm, or
    // 254 tenths. The tolerance of 1 allows for rounding to whole units.
    EXPECT_NEAR(indents[2], 254, 1);

    // Written back (without resetting the settings) the elements stand where they stood.
    document->GetComponentSelection().SetAllSelected(true);
    wxMemoryOutputStream out;
    ASSERT_TRUE(ExportOutlineToFDX(out, document.get(), false));
    std::string written(out.GetSize(), '\0');
    out.CopyTo(&written[0], written.size());
    FDXDocument again;
    wxMemoryInputStream writtenIn(written.data(), written.size());
    ASSERT_TRUE(again.Load(writtenIn));
    const FDXElementSettings* action = again.ElementSettings.FindByType("Action");
    ASSERT_TRUE(action);
    // An exact comparison is possible because 1.25 and 2.25 have exact binary values. The shift to
    // the card's edge must be fully undone, or this would come back as another indent.
    EXPECT_DOUBLE_EQ(action->ParagraphSpec.LeftIndent, 1.25);
    const FDXElementSettings* dialogue = again.ElementSettings.FindByType("Dialogue");
    ASSERT_TRUE(dialogue);
    EXPECT_DOUBLE_EQ(dialogue->ParagraphSpec.LeftIndent, 2.25);
}
