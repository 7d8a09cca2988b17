// A writer opens files whose XML was damaged or made to harm: an outline whose card holds rich text nested
// far too deeply opens with a word about that card and survives the work its window does while idle; a
// card whose text colour is no colour opens and is searched and counted without a toolkit assertion; a
// scrapbook project in XML form nested far too deeply is refused in plain words.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "outline/model/objectstables.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <string>

namespace
{
const char* const kHostileXmlRichStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                                         "xmlns=\"http://www.wxwidgets.org\">";

// An outline project of one track whose cards hold the given contents, as the outliner saves it.
std::string HostileXmlOutlineBytes(const std::vector<std::string>& contents)
{
    qmPlotweaveDocument document;
    document.InitNewContents(0);
    document.SetProjectName("Hostile");
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    auto* track = new qmPlotweaveTrack;
    track->SetName("Main");
    level->AddTrack(track);
    level->GetColumns().SetCount(int(contents.size()) + 1);
    for (size_t i = 0; i < contents.size(); ++i)
    {
        auto* card = new qmPlotweaveCard;
        card->SetColumn(int(i));
        card->SetSummary(wxString::Format("Card %d", int(i) + 1));
        card->SetContent(wxString::FromUTF8(contents[i].data(), contents[i].size()));
        track->AddCard(card);
    }
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    document.SaveToStream(out, data);
    std::string bytes(size_t(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string HostileXmlRichText(const std::string& paragraph)
{
    return std::string(kHostileXmlRichStart) + "<paragraphlayout textcolor=\"#000000\">" + paragraph +
           "</paragraphlayout></richtext>";
}

// Opens the project as File > Recent does, answering every message with OK.
qmPlotweaveDocument* HostileXmlOpenOutline(const wxString& path, qmDialogAnswerer& answers)
{
    answers.SetFallback(wxID_OK);
    qmMainFrame& frame = qmProgramMainFrame();
    frame.GetFileHistory().AddFileToHistory(path);
    qmProgramCommand(frame.GetFileHistory().GetBaseId());
    return qmProgramOutline();
}

// Lets the opened window do its idle work (the search text of every level among it) until it is done.
void HostileXmlSettleIdleWork(qmPlotweaveDocument* document)
{
    qmProgramSettleUntil([document] {
        const qmPlotweaveSheets& sheets = document->GetSheets();
        for (int s = 0; s < sheets.GetCount(); ++s)
            for (int l = 0; l < sheets.GetSheet(s)->GetLevelCount(); ++l)
                if (!sheets.GetSheet(s)->GetLevel(l)->GetSearchIndex().MakeTextInSteps(0))
                    return false;
        return true;
    });
}

const qmPlotweaveCard* HostileXmlCard(qmPlotweaveDocument* document, int index)
{
    const qmPlotweaveTrack* track = document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrack(0);
    const qmPlotweaveCardList& cards = track->GetCards();
    return index < int(cards.GetCount()) ? cards.Item(size_t(index))->GetData() : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, AnOutlineWithACardNestedTooDeeplyOpensAndSaysWhichCard)
{
    // The content nests 200,000 boxes deep: the toolkit's reader alone would exhaust the stack.
    std::string deep = kHostileXmlRichStart;
    for (int i = 0; i < 200000; ++i)
        deep += "<paragraphlayout>";
    deep += "<paragraph><text>lost in boxes</text></paragraph>";
    for (int i = 0; i < 200000; ++i)
        deep += "</paragraphlayout>";
    deep += "</richtext>";
    const std::string whole = HostileXmlRichText("<paragraph><text>harbour lights</text></paragraph>");
    const wxString path = qmProgramHomeDir().File("Deep.pvk");
    const std::string bytes = HostileXmlOutlineBytes({whole, deep});
    ASSERT_TRUE(qmWriteFileBytes(path, bytes));

    qmDialogAnswerer answers;
    qmPlotweaveDocument* document = HostileXmlOpenOutline(path, answers);
    ASSERT_TRUE(document);
    ASSERT_EQ(path, document->GetFilename());
    ASSERT_EQ(1u, answers.GetShownCount());
    const wxString message = answers.GetShown()[0].message;
    EXPECT_TRUE(message.StartsWith("Sorry, the text of 1 card of the Plotweave file")) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find("Card 2")) << message;
    EXPECT_EQ(wxNOT_FOUND, message.Find("Card 1")) << message;

    HostileXmlSettleIdleWork(document);
    qmPlotweaveStatistics statistics;
    statistics.Compute(document);
    EXPECT_EQ(2, statistics.GetContentWords()) << "only the whole card's words count";
    EXPECT_EQ(wxT("harbour lights"), HostileXmlCard(document, 0)->GetPlainContent().Strip(wxString::both));
    EXPECT_TRUE(HostileXmlCard(document, 1)->GetPlainContent().empty());
    EXPECT_EQ(deep, std::string(HostileXmlCard(document, 1)->GetContent().utf8_str())) << "the content is kept";
    EXPECT_EQ(bytes, qmReadFileBytes(path));
}

TEST_F(WriterFirstHour, ACardWhoseTextColourIsNoColourOpensAndIsSearched)
{
    // "#000000" changed to "#一000", as a damaged or crafted file may hold.
    const std::string odd = std::string(kHostileXmlRichStart) + "<paragraphlayout textcolor=\"#\xE4\xB8\x80" "000\">"
                            "<paragraph><text>harbour</text></paragraph></paragraphlayout></richtext>";
    const std::string whole = HostileXmlRichText("<paragraph><text>harbour lights</text></paragraph>");
    const wxString path = qmProgramHomeDir().File("Colour.pvk");
    ASSERT_TRUE(qmWriteFileBytes(path, HostileXmlOutlineBytes({whole, odd})));

    qmDialogAnswerer answers;
    qmPlotweaveDocument* document = HostileXmlOpenOutline(path, answers);
    ASSERT_TRUE(document);
    ASSERT_EQ(path, document->GetFilename());
    HostileXmlSettleIdleWork(document);

    // The search lists the whole card for its words; the damaged one is read as empty.
    std::vector<const qmPlotweaveCard*> found;
    document->GetSheets().GetSheet(0)->GetFirstLevel()->GetSearchIndex().ListCardsThatMayHold("lights", found);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(HostileXmlCard(document, 0), found[0]);
    EXPECT_TRUE(HostileXmlCard(document, 1)->GetPlainContent().empty());
    qmPlotweaveStatistics statistics;
    statistics.Compute(document);
    EXPECT_EQ(2, statistics.GetContentWords());
}

TEST_F(WriterFirstHour, AScrapbookInXmlNestedTooDeeplyIsRefusedInPlainWords)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<veltrane-project><header/><documents>";
    for (int i = 0; i < 200000; ++i)
        xml += "<document>";
    for (int i = 0; i < 200000; ++i)
        xml += "</document>";
    xml += "</documents></veltrane-project>";
    const wxString path = qmProgramHomeDir().File("Deep.qms");
    ASSERT_TRUE(qmWriteFileBytes(path, xml));

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(nullptr, manager->OpenProject(path, false));
    ASSERT_GE(answers.GetShownCount(), 1u);
    EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find("An error occurred loading the"))
        << answers.GetShown()[0].message;
    EXPECT_EQ(xml, qmReadFileBytes(path)) << "the refused file is left as it was";
}
