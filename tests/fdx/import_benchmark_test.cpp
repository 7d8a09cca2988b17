// A measurement, not a test: how long reading a 120-page screenplay takes against a plain parse of the
// same bytes by wxXmlDocument, and how the time divides between the bounded parse and reading the tree
// into the model. Run by hand:
//   scripts/with-display build/tests/fdx/qm_fdx_tests --gtest_also_run_disabled_tests --gtest_filter='*ImportBenchmark*'
#include "fdx/document.h"
#include "fdx/xmlinput.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace
{
// The sample's content repeated to the length of a 120-page script (96 times its 23 paragraphs: 2,208).
std::string ImportBenchmarkScript()
{
    const std::string sample = qmReadFileBytes(qmTestDataDir() + "/fdx/scripttool-sample-06.fdx");
    const size_t open = sample.find("<Content>") + 9;
    const size_t close = sample.find("</Content>");
    std::string content;
    for (int i = 0; i < 96; ++i)
        content += sample.substr(open, close - open);
    return sample.substr(0, open) + content + sample.substr(close);
}

// The best of several runs, in milliseconds.
double ImportBenchmarkBest(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < 30; ++i)
    {
        wxStopWatch watch;
        run();
        best = std::min(best, watch.TimeInMicro().ToDouble() / 1000.0);
    }
    return best;
}
} // namespace

TEST(FDXImportBenchmark, DISABLED_ScriptOf120PagesAgainstAPlainParse)
{
    const std::string script = ImportBenchmarkScript();
    const double plain = ImportBenchmarkBest([&] {
        wxMemoryInputStream in(script.data(), script.size());
        wxXmlDocument xml;
        ASSERT_TRUE(xml.Load(in));
    });
    const double bounded = ImportBenchmarkBest([&] {
        wxXmlDocument xml;
        ASSERT_TRUE(FDXParseXmlBytes(script.data(), script.size(), xml));
    });
    size_t paragraphs = 0;
    const double load = ImportBenchmarkBest([&] {
        wxMemoryInputStream in(script.data(), script.size());
        FDXDocument document;
        ASSERT_TRUE(document.Load(in));
        paragraphs = document.Content.GetCount();
    });
    EXPECT_EQ(2208u, paragraphs);
    printf("%zu bytes, %zu paragraphs: plain parse %.1f ms, bounded parse %.1f ms (%.2f), "
           "load %.1f ms (%.2f of the plain parse; reading the tree %.2f)\n",
           script.size(), paragraphs, plain, bounded, bounded / plain, load, load / plain, (load - bounded) / plain);
}
