/*
 * Checks the FDX export by reading its output back, either as a parsed screenplay or through the
 * importer into a fresh outline. The helpers build a document, then sheets with tracks and
 * columns, then cards; each test calls FillColumnCardLists after its last card and before
 * exporting. The first two tests pin down the exact paragraphs, scene numbers and fixed parts, the
 * next two compare content across export and import, and the last one stops an export halfway.
 */
#include "outline/importexport/fdxexport.h"
#include "outline/importexport/fdximport.h"

#include "fdx/document.h"
#include "outline/model/document.h"
#include "outline/model/objectstables.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "richtext/xmltext.h"
#include "support/tempdir.h"
#include "richtextreading.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/mstream.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Takes pairs of style name and text and builds card content from them in order. Each call gets
// the XML so far and returns it with one more paragraph, which is why the result replaces xml. The
// one-element array is there because the function takes a list of texts that share a style. An
// empty list gives an empty string, the same as a card without content.
wxString FDXExportTestXml(const std::vector<std::pair<wxString, wxString>>& paragraphs)
{
    wxString xml;
    for (const auto& paragraph : paragraphs)
        xml = AppendParagraphsToXML(xml, wxArrayString(1, &paragraph.second), paragraph.first, nullptr);
    return xml;
}

// A sheet of one level "Scene" with the named tracks (all shown in reports) and the number of columns.
qmPlotweaveSheet* FDXExportTestSheet(qmPlotweaveDocument& document, const wxString& name,
                                     std::initializer_list<const char*> tracks, int columns)
{
    // The sheet joins the document before it has cards, so the caller adds them through the
    // returned pointer and then fills the column card lists.
    auto* sheet = new qmPlotweaveSheet(name);
    sheet->GetStructureDefinition().AddLevel(new qmLevelDefinition(0, wxS("Scene"), 1));
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    for (const char* trackName : tracks)
    {
        auto* track = new qmPlotweaveTrack;
        track->SetName(trackName);
        track->SetShowInReport(true);
        level->AddTrack(track);
    }
    level->RenumberTracks();
    level->GetColumns().SetCount(columns);
    document.GetSheets().AddSheet(sheet);
    return sheet;
}

// The track index also serves as the card's row, so the two can't disagree. The track must already
// exist in the sheet's first level, and the column should lie within the count given to
// FDXExportTestSheet.
qmPlotweaveCard* FDXExportTestCard(qmPlotweaveSheet* sheet, int track, int column, const wxString& summary,
                                   const wxString& content = wxEmptyString)
{
    auto* card = new qmPlotweaveCard;
    card->SetColumn(column);
    card->SetRow(track);
    card->SetSummary(summary);
    card->SetContent(content);
    sheet->GetFirstLevel()->GetTrack(track)->AddCard(card);
    return card;
}

// Starts without sheets, so the tests export just what they add. The project name and author set
// here are the "Storm" and "A. Writer" expected on the title page.
std::unique_ptr<qmPlotweaveDocument> FDXExportTestDocument()
{
    std::unique_ptr<qmPlotweaveDocument> document(new qmPlotweaveDocument);
    document->GetSheets().DeleteAll();
    document->CreateDefaultSchemas();
    document->SetProjectName(wxS("Storm"));
    document->SetProjectAuthor(wxS("A. Writer"));
    document->GetComponentSelection().SetAllSelected(true);
    return document;
}

// The export read back as a screenplay.
bool FDXExportTestWrite(qmPlotweaveDocument& document, bool reset, FDXDocument& written)
{
    // Fails when either the export or the parsing fails, so a true result also means that the
    // output is readable FDX.
    wxMemoryOutputStream out;
    if (!ExportOutlineToFDX(out, &document, reset))
        return false;
    const size_t size = out.GetSize();
    std::string bytes(size, '\0');
    out.CopyTo(&bytes[0], size);
    // The input stream reads from the string's memory without copying it, so bytes has to outlive
    // the stream.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return written.Load(in);
}

// Gives one entry per paragraph and keeps empty ones as "", so positions in the result match
// positions in the content. Types and scene properties are dropped and need checks of their own.
std::vector<wxString> FDXExportTestTexts(const FDXContent& content)
{
    std::vector<wxString> texts;
    for (size_t i = 0; i < content.GetCount(); i++)
        texts.push_back(content.Item(i).GetPlainText());
    return texts;
}
} // namespace

// A new project of one sheet, one level and two cards: the title page, the header and footer, the six
// lists and the cards' paragraphs, with the fixed runs in the screenplay font.
TEST(FDXExport, ANewProjectGetsTheDefaultTitlePageHeaderListsAndItsCards)
{
    std::unique_ptr<qmPlotweaveDocument> document = FDXExportTestDocument();
    auto* hut = new qmObjectWithProperties;
    hut->SetProperty(wxS("location-name"), wxVariant(wxS("Hut")));
    document->GetLocationsTable().AddRecord(hut);
    // Added under the full name; the character list checked below holds just "Mary".
    document->AddCharacterByName(wxS("Mary Jones"));
    qmPlotweaveSheet* sheet = FDXExportTestSheet(*document, wxS("Main"), { "Plot" }, 2);
    FDXExportTestCard(sheet, 0, 0, wxEmptyString,
                      FDXExportTestXml({ { wxS("PW Scene Heading"), wxS("INT. HUT - DAY") },
                                         { wxS("PW Action"), wxS("Rain.") } }));
    // This card starts with an action paragraph, not a heading, which is the case that makes the
    // export add one.
    FDXExportTestCard(sheet, 0, 1, wxEmptyString, FDXExportTestXml({ { wxS("PW Action"), wxS("Thunder.") } }));
    sheet->FillColumnCardLists();

    FDXDocument written;
    ASSERT_TRUE(FDXExportTestWrite(*document, true, written));

    const std::vector<wxString> title = FDXExportTestTexts(written.TitlePage.Content);
    // Seven empty paragraphs put the project name at index 7, followed by "by" and the author;
    // four more come before the date at index 14. The date is worked out at run time in the
    // locale's own format, so it can't be written as a fixed text.
    const std::vector<wxString> expectedTitle = { "", "", "", "", "", "", "", "Storm", "by", "A. Writer", "", "", "", "",
                                                  wxDateTime::Today().Format(wxS("%x")) };
    EXPECT_EQ(title, expectedTitle);
    EXPECT_EQ(written.TitlePage.Content.Item(7).ParagraphSpec.Alignment, "Center");
    EXPECT_EQ(written.TitlePage.Content.Item(7).Texts.Item(0).TextStyle.Font, "Courier Final Draft");
    EXPECT_EQ(written.TitlePage.Content.Item(7).Texts.Item(0).TextStyle.Size, 12);
    EXPECT_EQ(written.TitlePage.Content.Item(0).ParagraphSpec.Alignment, "Left");
    const FDXHeaderAndFooter& titleHeader = written.TitlePage.HeaderAndFooter;
    EXPECT_FALSE(titleHeader.HeaderFirstPage);
    EXPECT_FALSE(titleHeader.FooterVisible);
    ASSERT_EQ(titleHeader.Header.GetCount(), 1u);
    EXPECT_EQ(titleHeader.Header.Item(0).ParagraphSpec.Alignment, "Right");
    ASSERT_EQ(titleHeader.Header.Item(0).Texts.GetCount(), 1u);
    // Kind is compared as an int, so the enumerator is converted to match.
    EXPECT_EQ(titleHeader.Header.Item(0).Texts.Item(0).Kind, int(FDX_TEXT_DYNAMIC_LABEL));

    const FDXHeaderAndFooter& header = written.HeaderAndFooter;
    ASSERT_EQ(header.Header.GetCount(), 1u);
    const FDXParagraph& line = header.Header.Item(0);
    EXPECT_EQ(line.ParagraphSpec.Alignment, "Full");
    EXPECT_DOUBLE_EQ(line.ParagraphSpec.LeftIndent, 1.25);
    EXPECT_DOUBLE_EQ(line.ParagraphSpec.RightIndent, -0.5);
    ASSERT_EQ(line.ParagraphSpec.TabStops.GetCount(), 2u);
    EXPECT_DOUBLE_EQ(line.ParagraphSpec.TabStops.Item(1).Position, 7.38);
    EXPECT_EQ(line.ParagraphSpec.TabStops.Item(1).Type, "Right");
    // The line is made of six runs. Those at 1 and 3 are not checked; the ones at 0, 2, 4 and 5
    // are the project name, two labels and the closing full stop.
    ASSERT_EQ(line.Texts.GetCount(), 6u);
    EXPECT_EQ(line.Texts.Item(0).Text, "Storm");
    EXPECT_EQ(line.Texts.Item(2).Kind, int(FDX_TEXT_DYNAMIC_LABEL));
    EXPECT_EQ(line.Texts.Item(2).Text, "Last Revised");
    EXPECT_EQ(line.Texts.Item(4).Text, "Page #");
    EXPECT_EQ(line.Texts.Item(5).Text, ".");
    ASSERT_EQ(header.Footer.GetCount(), 1u);
    // The footer is not empty: it has one paragraph holding a single space.
    EXPECT_EQ(header.Footer.Item(0).GetPlainText(), " ");

    const FDXSmartType& lists = written.SmartType;
    EXPECT_EQ(lists.Extensions, wxSplit("(V.O.)|(O.S.)|(O.C.)|(SUBTITLE)", '|'));
    EXPECT_EQ(lists.SceneIntros, wxSplit("INT|EXT|I/E", '|'));
    EXPECT_EQ(lists.TimesOfDay, wxSplit("DAY|NIGHT|MAGIC HOUR", '|'));
    EXPECT_EQ(lists.Transitions.GetCount(), 9u);
    EXPECT_EQ(lists.Transitions.Last(), "FADE TO BLACK:");
    // The location comes from the record added to the locations table and keeps its spelling
    // "Hut", not the "HUT" of the card's heading.
    EXPECT_EQ(lists.Locations, wxSplit("Hut", '|'));
    EXPECT_EQ(lists.Characters, wxSplit("Mary", '|'));

    // The second card has no heading of its own: an empty one makes it a scene.
    const std::vector<wxString> content = FDXExportTestTexts(written.Content);
    EXPECT_EQ(content, (std::vector<wxString>{ "INT. HUT - DAY", "Rain.", "", "Thunder." }));
    EXPECT_EQ(written.Content.Item(0).Type, "Scene Heading");
    // Numbers count scenes, not paragraphs: the heading at index 0 is scene 1 and the one at index
    // 2 is scene 2, with the action paragraph between them unnumbered in this count.
    EXPECT_EQ(written.Content.Item(0).Number, 1);
    // The card's summary is empty, so no summary is written at all, rather than an empty one.
    EXPECT_FALSE(written.Content.Item(0).SceneProperties.Summary);
    EXPECT_EQ(written.Content.Item(2).Type, "Scene Heading");
    EXPECT_EQ(written.Content.Item(2).Number, 2);
    EXPECT_FALSE(written.ElementSettings.IsEmpty());
}

// Labels and summaries ride on the first paragraph; an empty card gives one empty scene heading, with the
// label of its column when there is one; a deselected track's cards stay out; scene numbers restart in the
// second sheet.
TEST(FDXExport, SelectionLabelsSummariesAndSceneNumbersPerSheet)
{
    std::unique_ptr<qmPlotweaveDocument> document = FDXExportTestDocument();
    // Track 0 is "Plot" and track 1 is "Sub". Column 1 gets a card in each, so leaving out "Sub"
    // has to drop one card of a column and keep the other.
    qmPlotweaveSheet* first = FDXExportTestSheet(*document, wxS("One"), { "Plot", "Sub" }, 4);
    const wxString heading = FDXExportTestXml({ { wxS("PW Scene Heading"), wxS("EXT. ROAD - NIGHT") },
                                                { wxS("PW Action"), wxS("Cars.") } });
    first->GetFirstLevel()->GetColumns().SetColumnLabel(0, wxS("Opening"));
    first->GetFirstLevel()->GetColumns().SetColumnLabel(2, wxS("Pause"));
    FDXExportTestCard(first, 0, 0, wxS("They drive"), heading);
    FDXExportTestCard(first, 1, 1, wxS("Hidden"), FDXExportTestXml({ { wxS("PW Action"), wxS("Subplot.") } }));
    FDXExportTestCard(first, 0, 1, wxEmptyString, heading);
    // Columns 2 and 3 both get a card with neither summary nor content; they differ only in that
    // column 2 has the label "Pause".
    FDXExportTestCard(first, 0, 2, wxEmptyString);
    FDXExportTestCard(first, 0, 3, wxEmptyString);
    first->FillColumnCardLists();
    qmPlotweaveSheet* second = FDXExportTestSheet(*document, wxS("Two"), { "Plot" }, 1);
    FDXExportTestCard(second, 0, 0, wxEmptyString, heading);
    second->FillColumnCardLists();

    // Every part but the "Sub" track of the first sheet.
    qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    // The components are listed first and the all-parts flag is then turned off, so that the
    // selection of single components counts. The loop below deselects just "Sub", and the other
    // parts are expected to stay selected.
    selection.AddAllComponents(document.get());
    selection.SetAllSelected(false);
    for (qmPlotweaveDocumentComponent* component : selection.GetComponents())
        if (component->GetKind() == qmCOMPONENT_TRACK && component->GetTrackName() == wxS("Sub"))
            component->SetSelected(false);
    // Stops here if the track still counts as selected, since the paragraphs below would then
    // differ for a reason that has nothing to do with the export.
    ASSERT_FALSE(selection.IsTrackSelected(wxS("One"), wxS("Sub")));

    FDXDocument written;
    ASSERT_TRUE(FDXExportTestWrite(*document, true, written));
    const std::vector<wxString> content = FDXExportTestTexts(written.Content);
    // Columns 0 and 1 give two paragraphs each, the two empty cards one each, and the second sheet
    // two, which makes eight. If the "Sub" card got through, it would add "Subplot." and an empty
    // heading before it, making ten.
    EXPECT_EQ(content, (std::vector<wxString>{ "EXT. ROAD - NIGHT", "Cars.", "EXT. ROAD - NIGHT", "Cars.", "", "",
                                               "EXT. ROAD - NIGHT", "Cars." }));
    ASSERT_EQ(written.Content.GetCount(), 8u);
    const FDXParagraph& opening = written.Content.Item(0);
    EXPECT_EQ(opening.Number, 1);
    EXPECT_EQ(opening.SceneProperties.Title, "Opening");
    // The next line dereferences the summary, so a missing one must end the test here.
    ASSERT_TRUE(opening.SceneProperties.Summary);
    EXPECT_EQ(opening.SceneProperties.Summary->Item(0).GetPlainText(), "They drive");
    // No label and no summary: no scene properties.
    EXPECT_EQ(written.Content.Item(2).Number, 2);
    EXPECT_TRUE(written.Content.Item(2).SceneProperties.Title.empty());
    EXPECT_FALSE(written.Content.Item(2).SceneProperties.Summary);
    const FDXParagraph& pause = written.Content.Item(4);
    EXPECT_EQ(pause.Type, "Scene Heading");
    EXPECT_EQ(pause.Number, 3);
    EXPECT_EQ(pause.GetPlainText(), "");
    EXPECT_EQ(pause.SceneProperties.Title, "Pause");
    // An empty card in a column without a label still takes a scene number, so no card disappears
    // from the file.
    EXPECT_EQ(written.Content.Item(5).Type, "Scene Heading");
    EXPECT_EQ(written.Content.Item(5).Number, 4);
    EXPECT_TRUE(written.Content.Item(5).SceneProperties.Title.empty());
    // The second sheet counts from 1 again.
    EXPECT_EQ(written.Content.Item(6).Number, 1);

    // Nothing selected, without the all-parts flag: only the fixed parts are written.
    selection.Clear();
    // The same object is loaded again. It held eight paragraphs from the first export, so the
    // count of 0 also depends on Load dropping what was there before.
    ASSERT_TRUE(FDXExportTestWrite(*document, false, written));
    EXPECT_EQ(written.Content.GetCount(), 0u);
    EXPECT_GT(written.TitlePage.Content.GetCount(), 0u);
}

// A screenplay imported and written out again keeps its own title page and lists and gains what it
// lacked; its scenes come back as they went in, and a second round (export, import, export) keeps the
// title page, header, footer, lists and scenes unchanged.
TEST(FDXExport, AnImportedScriptKeepsItsOwnPartsThroughTwoRounds)
{
    const std::string bytes = qmReadFileBytes(qmTestDataDir() + "/import/scenes.fdx");
    ASSERT_FALSE(bytes.empty());
    std::unique_ptr<qmPlotweaveDocument> imported(new qmPlotweaveDocument);
    // The document is set up as a new one before the import fills it; the second import below does
    // the same.
    imported->InitNewContents(wxDOC_NEW);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(ImportFDXToOutline(in, "scenes.fdx", imported.get()));
    imported->GetComponentSelection().SetAllSelected(true);
    FDXDocument original;
    // The import has already read through the first stream, so the direct parse needs a stream of
    // its own over the same bytes.
    wxMemoryInputStream again(bytes.data(), bytes.size());
    ASSERT_TRUE(original.Load(again));

    FDXDocument firstRound;
    ASSERT_TRUE(FDXExportTestWrite(*imported, false, firstRound));
    // Its own title page stays; the header and the lists it lacks are filled.
    EXPECT_TRUE(firstRound.TitlePage == original.TitlePage);
    // Only the presence of a header is checked here; its exact form is covered by the first test.
    EXPECT_GT(firstRound.HeaderAndFooter.Header.GetCount(), 0u);
    EXPECT_EQ(firstRound.SmartType.Characters, original.SmartType.Characters);
    std::vector<wxString> originalTexts = FDXExportTestTexts(original.Content);
    EXPECT_EQ(FDXExportTestTexts(firstRound.Content), originalTexts);

    // The written file imported again and exported: the same scenes.
    wxMemoryOutputStream out;
    // This export passes true where the first round passed false. The comparisons below therefore
    // also expect both calls to give the same title page, lists and scenes for a fully selected
    // document.
    ASSERT_TRUE(ExportOutlineToFDX(out, imported.get(), true));
    std::string written(out.GetSize(), '\0');
    out.CopyTo(&written[0], written.size());
    // A fresh document makes sure that whatever the second round writes came through the file and
    // was not left over from the first import.
    std::unique_ptr<qmPlotweaveDocument> reread(new qmPlotweaveDocument);
    reread->InitNewContents(wxDOC_NEW);
    wxMemoryInputStream writtenIn(written.data(), written.size());
    // The import gets the same file name as before, so a difference between the rounds can't come
    // from the name.
    ASSERT_TRUE(ImportFDXToOutline(writtenIn, "scenes.fdx", reread.get()));
    reread->GetComponentSelection().SetAllSelected(true);
    FDXDocument secondRound;
    ASSERT_TRUE(FDXExportTestWrite(*reread, true, secondRound));
    EXPECT_EQ(FDXExportTestTexts(secondRound.Content), FDXExportTestTexts(firstRound.Content));
    // The first round may add parts the script lacked, so the second is compared with the first
    // and not with the original: what was added once must neither be added again nor change.
    EXPECT_TRUE(secondRound.TitlePage == firstRound.TitlePage);
    EXPECT_TRUE(secondRound.HeaderAndFooter == firstRound.HeaderAndFooter);
    EXPECT_TRUE(secondRound.SmartType == firstRound.SmartType);
    // The loop uses one index for both contents, so their lengths must agree first. Texts were
    // compared above; this adds the types and scene titles, and the index after each check names
    // the paragraph that failed.
    ASSERT_EQ(secondRound.Content.GetCount(), firstRound.Content.GetCount());
    for (size_t i = 0; i < secondRound.Content.GetCount(); i++)
    {
        EXPECT_EQ(secondRound.Content.Item(i).Type, firstRound.Content.Item(i).Type) << i;
        EXPECT_EQ(secondRound.Content.Item(i).SceneProperties.Title, firstRound.Content.Item(i).SceneProperties.Title)
            << i;
    }
}

// What the export writes, its import reads back card by card: a mixed outline of three tracks (cards with
// and without content, with and without a heading of their own, empty ones, labelled columns) comes back
// with every card in outline order, each with its summary, its content and its column's label, and every
// card of the file is a scene of its own for any reader.
TEST(FDXExport, AMixedOutlineComesBackCardByCard)
{
    // Seven cards over three tracks and four columns: three in column 0, two in column 1 and one
    // each in columns 2 and 3. Only the "EXT. SQUARE" and "INT. CAFÉ" cards bring a heading of
    // their own, so the export has to supply the other five.
    std::unique_ptr<qmPlotweaveDocument> document = FDXExportTestDocument();
    qmPlotweaveSheet* sheet = FDXExportTestSheet(*document, wxS("Main"), { "Zoë", "Max", "Town" }, 4);
    qmPlotweaveColumns& columns = sheet->GetFirstLevel()->GetColumns();
    columns.SetColumnLabel(0, wxS("Arrival"));
    columns.SetColumnLabel(2, wxS("Storm"));
    FDXExportTestCard(sheet, 0, 0, wxS("Zoë arrives at dusk"));
    FDXExportTestCard(sheet, 1, 0, wxS("Max waits"), FDXExportTestXml({ { wxS("PW Action"), wxS("Max waits.") },
                                                                      { wxS("PW Cue"), wxS("MAX") },
                                                                      { wxS("PW Dialogue"), wxS("Late again.") } }));
    FDXExportTestCard(sheet, 2, 0, wxEmptyString,
                      FDXExportTestXml({ { wxS("PW Scene Heading"), wxS("EXT. SQUARE - NIGHT") },
                                         { wxS("PW Action"), wxS("Lamps.") } }));
    FDXExportTestCard(sheet, 0, 1, wxS("The quarrel"),
                      FDXExportTestXml({ { wxS("PW Scene Heading"), wxS("INT. CAFÉ - NIGHT") },
                                         { wxS("PW Normal"), wxS("A plain note of prose.") } }));
    // Has neither summary nor content, and its column has no label, so nothing but its scene
    // heading can carry it through the file.
    FDXExportTestCard(sheet, 1, 1, wxEmptyString);
    FDXExportTestCard(sheet, 2, 2, wxS("Rain on the roofs"));
    // The empty style name checks that a paragraph without a style comes back as one, next to the
    // "PW Normal" paragraph above.
    FDXExportTestCard(sheet, 0, 3, wxS("Zoë leaves"), FDXExportTestXml({ { wxEmptyString, wxS("Unstyled.") } }));
    sheet->FillColumnCardLists();

    // The cards in the order the export writes them, with their column labels.
    std::vector<std::pair<qmPlotweaveCard*, wxString>> sent;
    // Walks column by column and takes each column's cards from the document, so the expected
    // order isn't written out by hand. The column's label is stored with every card in it:
    // "Arrival" three times, an empty label twice, then "Storm" and another empty one.
    for (int column = 0; column < columns.GetCount(); column++)
    {
        qmPlotweaveCardList cards;
        document->GetColumnCards(sheet->GetFirstLevel(), column, cards);
        for (qmPlotweaveCard* card : cards)
            sent.emplace_back(card, columns.GetColumnLabel(column));
    }
    ASSERT_EQ(sent.size(), 7u);

    wxMemoryOutputStream out;
    ASSERT_TRUE(ExportOutlineToFDX(out, document.get(), true));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());

    // Any reader sees seven scenes, numbered.
    FDXDocument written;
    wxMemoryInputStream writtenIn(bytes.data(), bytes.size());
    ASSERT_TRUE(written.Load(writtenIn));
    // Collects the numbers of scene headings only. A second heading put before a card that already
    // has one would show up here as an eighth number.
    std::vector<int> numbers;
    for (size_t i = 0; i < written.Content.GetCount(); i++)
        if (written.Content.Item(i).Type == wxS("Scene Heading"))
            numbers.push_back(written.Content.Item(i).Number);
    EXPECT_EQ(numbers, (std::vector<int>{ 1, 2, 3, 4, 5, 6, 7 }));

    std::unique_ptr<qmPlotweaveDocument> reread(new qmPlotweaveDocument);
    reread->InitNewContents(wxDOC_NEW);
    // The bytes already parsed above are read again through a new stream, so both checks look at
    // the same export.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(ImportFDXToOutline(in, "Zoë story.fdx", reread.get()));
    // The import is expected to put every scene on the first track of the first sheet, so the
    // cards of three tracks come back on one.
    qmPlotweaveLevel* level = reread->GetSheets().GetSheet(0)->GetFirstLevel();
    std::vector<qmPlotweaveCard*> back;
    for (qmPlotweaveCard* card : level->GetTrack(0)->GetCards())
        back.push_back(card);
    // The loop below indexes back with positions from sent, so a lost or extra card must stop the
    // test here.
    ASSERT_EQ(back.size(), sent.size());
    for (size_t i = 0; i < sent.size(); i++)
    {
        SCOPED_TRACE(i);
        const qmPlotweaveCard& before = *sent[i].first;
        const qmPlotweaveCard& after = *back[i];
        // Each scene gets a column of its own: the four columns become seven, and the card at
        // position i sits in column i. A label shared by several cards is therefore repeated, with
        // "Arrival" on columns 0 to 2.
        EXPECT_EQ(after.GetColumn(), int(i));
        // A card without a summary shows its scene heading instead.
        const ImportTestParagraphs content = ImportTestReadParagraphs(before.GetContent());
        const bool headed = !content.empty() && content[0].first == wxS("PW Scene Heading");
        // The "EXT. SQUARE - NIGHT" card has no summary and comes back with that heading as its
        // summary. The "INT. CAFÉ - NIGHT" card keeps "The quarrel", and the card with neither
        // summary nor content stays without a summary.
        EXPECT_EQ(after.GetSummary(), before.GetSummary().empty() && headed ? content[0].second : before.GetSummary());
        // Compares styles and texts as read from the content, not the raw XML. A heading that the
        // export supplied must not turn up here: the first card went out without content and has
        // to come back without it.
        EXPECT_EQ(ImportTestReadParagraphs(after.GetContent()), content);
        EXPECT_EQ(level->GetColumns().GetColumnLabel(int(i)), sent[i].second);
    }
}

// A cancelled export leaves the file as it was; a finished one replaces it.
TEST(FDXExport, ACancelledExportWritesNothing)
{
    std::unique_ptr<qmPlotweaveDocument> document = FDXExportTestDocument();
    qmPlotweaveSheet* sheet = FDXExportTestSheet(*document, wxS("Main"), { "Plot" }, 3);
    // One card per column gives three cards, the total that the progress callback expects.
    for (int c = 0; c < 3; c++)
        FDXExportTestCard(sheet, 0, c, wxS("Scene"));
    sheet->FillColumnCardLists();
    qmTempDir dir;
    // The file exists beforehand with known text, so a write that began before the cancel would be
    // noticed.
    const wxString path = dir.Write("script.fdx", "older");
    int calls = 0;
    // The callback returns true on its first call and false on its second, since ++calls < 2 holds
    // only for 1. The export is thus stopped after it has started, not before.
    EXPECT_FALSE(ExportOutlineToFDX(path, document.get(), nullptr, true, [&calls](int done, int total) {
        EXPECT_EQ(total, 3);
        return ++calls < 2;
    }));
    EXPECT_EQ(qmReadFileBytes(path), "older");
    // The same export without a callback runs to the end, which shows that it was the cancel and
    // not the path or the document that kept the file unchanged.
    EXPECT_TRUE(ExportOutlineToFDX(path, document.get(), nullptr, true));
    EXPECT_NE(qmReadFileBytes(path).find("<FinalDraft"), std::string::npos);
}
