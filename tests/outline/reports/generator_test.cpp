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
