// What a plain start of the built program loads: the web engine (its libraries and, with them, its web
// and network processes) waits until a page needs it. The system's loader reports every library it
// loads, at start or later, when asked through LD_DEBUG.
#include "support/programhome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace
{
// A start takes a few seconds on a loaded machine; one that takes this long has hung.
const int kStartupEngineBound = 120000;
} // namespace

TEST(StartupEngine, AStartToTheMainWindowLoadsNoWebEngine)
{
    qmProgramHome home(QM_PROGRAM_PATH, QM_STAGE_DIR);
    home.SetEnv("LD_DEBUG", "files");
    const qmProgramRun run = home.RunToTheEnd({}, kStartupEngineBound, true);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(0, run.status) << run.err.substr(0, 2000);
    // The loader's report names the toolkit's own libraries, so the report itself is there.
    EXPECT_NE(std::string::npos, run.err.find("libwx_gtk3u_core")) << "no loader report";
    for (const char* engine : {"libwx_gtk3u_webview", "libwebkit2gtk", "libjavascriptcoregtk", "libqm_webengine"})
        EXPECT_EQ(std::string::npos, run.err.find(engine)) << engine << " was loaded at start-up";
}
