#include "outline/importexport/fdximport.h"

#include "fdx/document.h"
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

std::unique_ptr<qmPlotweaveDocument> FDXImportFreshDocument()
{
    std::unique_ptr<qmPlotweaveDocument> document(new qmPlotweaveDocument);
    document->InitNewContents(wxDOC_NEW);
    return document;
}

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
    ASSERT_FALSE(bytes.empty());
    std::unique_ptr<qmPlotweaveDocument> document = FDXImportFreshDocument();
    const size_t charactersBefore = document->GetCharactersTable().GetRecordCount();
    const size_t locationsBefore = document->GetLocationsTable().GetRecordCount();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(ImportFDXToOutline(in, "/scripts/drafts/scenes.v2.fdx", document.get()));

    EXPECT_EQ(document->GetProjectName(), "scenes.v2");
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_EQ(sheet->GetLevelCount(), 1);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    ASSERT_GE(level->GetTracks().GetCount(), 1u);
    const std::vector<qmPlotweaveCard*> cards = FDXImportCards(*document);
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
        EXPECT_EQ(cards[i]->GetColumn(), int(i));
        FDXImportParagraphs paragraphs = ImportTestReadParagraphs(cards[i]->GetContent());
        // Note pictures stand in the text as an object character.
        for (auto& paragraph : paragraphs)
            paragraph.second.Replace(wxString(wxUniChar(0xFFFC)), "");
        ASSERT_EQ(paragraphs.size(), expected[i].size());
        for (size_t p = 0; p < paragraphs.size(); p++)
        {
            EXPECT_EQ(paragraphs[p].first, expected[i][p].first);
            EXPECT_EQ(paragraphs[p].second.Trim(), expected[i][p].second);
        }
    }

    // Scene properties give the summary and the column label; a scene without them neither.
    EXPECT_EQ(cards[1]->GetSummary(), "They meet.");
    EXPECT_EQ(level->GetColumns().GetColumnLabel(1), "Opening");
    EXPECT_EQ(cards[2]->GetSummary(), "");
    EXPECT_EQ(level->GetColumns().GetColumnLabel(2), "");

    // Notes are numbered over the whole import and linked from the text.
    ASSERT_EQ(cards[1]->GetNotes().GetCount(), 1);
    EXPECT_EQ(cards[1]->GetNotes().GetNote(0)->GetTitle(), "Annotation #1");
    EXPECT_EQ(cards[1]->GetNotes().GetNote(0)->GetId(), 1);
    EXPECT_NE(cards[1]->GetContent().find("#note1"), wxString::npos);
    EXPECT_EQ(cards[0]->GetNotes().GetCount(), 0);
    ASSERT_EQ(cards[3]->GetNotes().GetCount(), 1);
    const qmNote* three = cards[3]->GetNotes().GetNote(0);
    EXPECT_EQ(three->GetTitle(), "Annotation #2");
    EXPECT_EQ(three->GetId(), 2);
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
    EXPECT_FALSE(ImportFDXToOutline(dir.File("missing.fdx"), document.get(), nullptr));
    EXPECT_TRUE(ImportFDXToOutline(qmTestDataDir() + "/import/scenes.fdx", document.get(), nullptr));
    EXPECT_EQ(document->GetProjectName(), "scenes");
}

TEST(FDXImport, AStoppedImportAddsNoCard)
{
    wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"1\"><Content>";
    for (int scene = 1; scene <= 250; scene++)
        xml += wxString::Format("<Paragraph Type=\"Scene Heading\"><Text>INT. ROOM %d - DAY</Text></Paragraph>", scene);
    xml += "</Content></FinalDraft>\n";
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
        EXPECT_EQ(reported, stop ? std::vector<int>{100} : (std::vector<int>{100, 200}));
        qmPlotweaveTrack* track = document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrack(0);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->GetCardCount(), stop ? 0 : 250);
    }
}
