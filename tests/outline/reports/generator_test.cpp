#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"
#include "richtext/xmltext.h"

#include "reportfixture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Compares with the checked-in output, or writes it with QM_UPDATE_REPORT_GOLDEN set.
void ExpectGolden(const wxString& name, const wxString& actual)
{
    const wxString path = qmTestDataDir() + wxS("/reports/") + name + wxS(".txt");
    const std::string bytes(actual.utf8_str());
    wxString update;
    if (wxGetEnv(wxS("QM_UPDATE_REPORT_GOLDEN"), &update))
    {
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(qmWriteFileBytes(path, bytes));
        return;
    }
    EXPECT_EQ(qmReadFileBytes(path), bytes) << "golden output " << name;
}
} // namespace

TEST(ReportGeneratorTest, GoldenOutputsForEachKindAndScope)
{
    for (int kind : { 1, 2, 3 })
        for (int flags : { 0, 0x30, 0x230, 0x430 })
        {
            ReportFixture fixture;
            ExpectGolden(wxString::Format(wxS("chronological-%d-%x"), kind, flags),
                         fixture.Normalised(fixture.Generate(kind, flags)));
        }
}

TEST(ReportGeneratorTest, GoldenOutputsInTabularAndByTrackOrder)
{
    for (int kind : { 1, 2, 3 })
    {
        ReportFixture tabular;
        tabular.report.FindElementStyle(wxS("Show in Tabular Format"))->Enable(true);
        ExpectGolden(wxString::Format(wxS("tabular-%d"), kind), tabular.Normalised(tabular.Generate(kind, 0x30)));

        ReportFixture byTrack;
        dynamic_cast<qmCardOrderingElementStyle*>(byTrack.report.FindElementStyle(wxS("Specify Card Layout")))
            ->SetByTrack(true);
        ExpectGolden(wxString::Format(wxS("bytrack-%d"), kind), byTrack.Normalised(byTrack.Generate(kind, 0x30)));
    }
}

namespace
{
// Records the busy count the run holds and tries a second run of the same template from inside it.
class ReportReentryServices : public ReportTestServices
{
public:
    wxString FindIconFileName(const wxString& iconName) const override
    {
        m_busyInside = qmGetReportBusyCount();
        if (m_report && m_nested.empty())
            m_nested = m_report->Generate(wxEmptyString, m_document, nullptr, wxEmptyString, 2, 0) + wxS("(ran)");
        return ReportTestServices::FindIconFileName(iconName);
    }

    qmPlotweaveReport* m_report = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
    mutable int m_busyInside = -1;
    mutable wxString m_nested;
};
} // namespace

TEST(ReportGeneratorTest, RunsHoldTheBusyCountAndAreNotReentered)
{
    ReportFixture fixture;
    ReportReentryServices services;
    services.m_report = &fixture.report;
    services.m_document = &fixture.document;
    EXPECT_FALSE(qmIsReportBusy());
    EXPECT_FALSE(fixture.Generate(1, 0).empty());
    EXPECT_EQ(services.m_busyInside, 1);
    EXPECT_EQ(services.m_nested, wxS("(ran)")) << "a run inside a run of the same template gives nothing";
    EXPECT_FALSE(qmIsReportBusy());
}

TEST(ReportGeneratorTest, UntitledReportsGetPrivateFoldersOfTheirOwn)
{
    ReportFixture fixture;
    fixture.Generate(1, 0x30);
    const wxString first = fixture.report.GetReportFile();
    fixture.Generate(1, 0x30);
    const wxString second = fixture.report.GetReportFile();
    EXPECT_NE(fixture.report.GetImagesFolder(0x20), wxString());
    EXPECT_NE(first, second);
    const long number = wxAtol(wxFileName(first).GetName().AfterLast('-'));
    EXPECT_EQ(wxFileName(second).GetName(), wxString::Format(wxS("image-%ld"), number + 1));
    const wxString folder = wxFileName(first).GetPath();
    EXPECT_TRUE(folder.StartsWith(fixture.folder.File(wxS("cache")))) << folder;
    EXPECT_TRUE(wxDirExists(fixture.report.GetImagesFolder(0x20)));

    // A named report file is used as it is.
    fixture.Generate(1, 0);
    EXPECT_NE(fixture.report.GetReportFile(), first);
    fixture.report.Generate(fixture.folder.File(wxS("mine.htm")), &fixture.document, nullptr, wxEmptyString, 1, 0);
    EXPECT_EQ(fixture.report.GetReportFile(), fixture.folder.File(wxS("mine.htm")));
}

TEST(ReportGeneratorTest, ScopesAndSelection)
{
    ReportFixture fixture;
    const int noFrontMatter = 0x2000 | 0x4000;
    // The current level of an unselected selection: an empty body.
    fixture.document.GetComponentSelection().SetAllSelected(false);
    EXPECT_EQ(fixture.Generate(2, 0x400 | noFrontMatter), wxS(""));
    const wxString header = fixture.Generate(1, 0x400 | noFrontMatter);
    EXPECT_TRUE(header.Contains(wxS("<font face=\"Courier New\" size=\"+0\">\n</font>\n</body>"))) << header;
    EXPECT_FALSE(header.Contains(wxS("<p>"))) << header;
    fixture.document.GetComponentSelection().SetAllSelected(true);

    // The current level scope without a level walks the sheets; with the sheet scope as well, none.
    const wxString project = fixture.report.Generate(wxEmptyString, &fixture.document, nullptr, wxEmptyString, 2,
                                                     0x400 | noFrontMatter);
    EXPECT_TRUE(project.Contains(wxS("Second act"))) << project;
    EXPECT_EQ(fixture.report.Generate(wxEmptyString, &fixture.document, nullptr, wxEmptyString, 2, 0x200 | noFrontMatter),
              wxS(""));

    // Collated notes follow the scope: a report of the first sheet carries none of the second's.
    fixture.report.FindElementStyle(wxS("Show Card Annotations"))->GetOptions().SetPropertyBool(wxS("Collate"), true);
    ReportTestCard(fixture.second->GetLevel(1), 0, 1, wxS("With a note"))->GetNotes().AddTextNote(wxS("Far"), wxS("away"));
    fixture.second->FillColumnCardLists();
    const wxString sheet = fixture.Generate(2, 0x230 | 0x2000);
    EXPECT_TRUE(sheet.Contains(wxS("Notes for Main"))) << sheet;
    EXPECT_TRUE(sheet.Contains(wxS("Scene 2: Idea"))) << sheet;
    EXPECT_FALSE(sheet.Contains(wxS("Notes for Part: Two"))) << sheet;
    EXPECT_FALSE(sheet.Contains(wxS("Second scene"))) << sheet;
    const wxString whole = fixture.Generate(2, 0x30 | 0x2000);
    EXPECT_TRUE(whole.Contains(wxS("Notes for Part: Two"))) << whole;
    EXPECT_TRUE(whole.Contains(wxS("Far"))) << whole;
}

TEST(ReportGeneratorTest, EveryCardHasAnAnchorTheReportPaneCanScrollTo)
{
    for (bool byTrack : { false, true })
    {
        ReportFixture fixture;
        dynamic_cast<qmCardOrderingElementStyle*>(fixture.report.FindElementStyle(wxS("Specify Card Layout")))
            ->SetByTrack(byTrack);
        const wxString html = fixture.Generate(1, 0x30);
        for (qmPlotweaveCard* card : { fixture.script, fixture.notes })
            EXPECT_TRUE(html.Contains(wxString::Format(wxS("<a name=\"card%d\"></a>"), card->GetCardId())))
                << (byTrack ? "by track" : "chronological");
    }
}

// A web page is titled with the project's name; a project made in the program may have none yet, and then
// the name of its file stands for it; only a project with neither is "Untitled".
TEST(ReportGeneratorTest, PagesAreTitledWithTheProjectsName)
{
    struct Case
    {
        const char* projectName;
        const char* fileName;
        const char* title;
    };
    const Case cases[] = {
        { "Storm & Stress", "/projects/other.pvk", "<title>Storm &amp; Stress</title>" },
        { "", "/projects/Zoë story.pvk", "<title>Zoë story</title>" },
        { " ", "", "<title>Untitled</title>" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fileName);
        ReportFixture fixture;
        fixture.document.SetProjectName(wxString::FromUTF8(c.projectName));
        fixture.document.SetFilename(wxString::FromUTF8(c.fileName), false);
        wxString header;
        fixture.report.WriteDocumentHeader(header, 1, 0, &fixture.document);
        EXPECT_NE(wxNOT_FOUND, header.Find(wxString::FromUTF8(c.title))) << header;
    }
}

// A page names the encoding it is written in: the setting's own name, or UTF-8 when the writer chose the
// system's default (a page once said "charset=default", which the help viewer did not know).
TEST(ReportGeneratorTest, APageNamesTheEncodingItIsWrittenIn)
{
    const struct
    {
        const char* setting;
        const char* charset;
    } cases[] = {{"default", "charset=UTF-8"}, {"<System>", "charset=UTF-8"}, {"ISO-8859-1", "charset=ISO-8859-1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        ReportFixture fixture;
        fixture.services.m_htmlEncoding = c.setting;
        for (const int flags : {0, int(qmREPORT_FLAG_XHTML)})
        {
            wxString header;
            fixture.report.WriteDocumentHeader(header, 1, flags, &fixture.document);
            EXPECT_NE(wxNOT_FOUND, header.Find(c.charset)) << header;
            EXPECT_EQ(wxNOT_FOUND, header.Lower().Find("default")) << header;
        }
    }
}

// Every frame of an OpenDocument report has a name of its own, whatever writes it: the tag icon of each card
// ("Graphic" and a number, the report's frame counter), the pictures of the notes, and the pictures inside
// several cards' content, each written by a writer of its own. Tag icons were all "drawFrame1".
TEST(ReportGeneratorTest, EveryFrameOfAnOpenDocumentReportHasANameOfItsOwn)
{
    ReportFixture fixture;
    fixture.notes->GetTags().Add(wxS("Urgent"));
    wxImage map(12, 8);
    map.SetRGB(wxRect(0, 0, 12, 8), 40, 160, 40);
    for (qmPlotweaveCard* card : { fixture.script, fixture.notes })
    {
        wxRichTextBuffer buffer;
        buffer.AddParagraph(card->GetSummary());
        auto* paragraph = new wxRichTextParagraph(wxEmptyString, &buffer);
        wxRichTextImageBlock block;
        ASSERT_TRUE(block.MakeImageBlockDefaultQuality(map, wxBITMAP_TYPE_PNG));
        paragraph->AppendChild(new wxRichTextImage(block, paragraph));
        buffer.AppendChild(paragraph);
        buffer.UpdateRanges();
        wxString xml;
        ASSERT_TRUE(SaveBufferToXMLString(buffer, xml));
        card->SetContent(xml);
    }

    const wxString content = fixture.Generate(3, 0x30);
    wxRegEx frame(wxS("draw:name=\"([^\"]*)\"[^>]*><draw:image xlink:href=\"([^\"]*)\""), wxRE_ADVANCED);
    ASSERT_TRUE(frame.IsValid());
    std::vector<wxString> names;
    int icons = 0;
    int contentPictures = 0;
    wxString rest = content;
    size_t start = 0;
    size_t length = 0;
    while (frame.Matches(rest) && frame.GetMatch(&start, &length, 0))
    {
        const wxString name = frame.GetMatch(rest, 1);
        const wxString href = frame.GetMatch(rest, 2);
        SCOPED_TRACE(href.ToStdString());
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) == names.end()) << "two frames are named " << name;
        names.push_back(name);
        if (href == wxS("Pictures/star.png"))
        {
            ++icons;
            EXPECT_TRUE(wxRegEx(wxS("^Graphic[0-9]+$")).Matches(name)) << name;
        }
        else if (href.StartsWith(wxS("Pictures/Image")))
            ++contentPictures;
        rest = rest.Mid(start + length);
    }
    EXPECT_EQ(2, icons) << "a tagged card's icon is missing";
    EXPECT_EQ(2, contentPictures) << "a picture in a card's content is missing";
}
