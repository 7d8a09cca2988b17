// The Home page's organizer keeps the width the writer gave it from one start to the next, whatever the
// names its pages list; each run is the built program in a home of its own, ended through File > Exit.
#include "support/programhome.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <string>

namespace
{
const int kOrganizerWidthShowHome = 3500;

long OrganizerWidthStored(const qmProgramHome& home)
{
    wxStringInputStream settings(wxString::FromUTF8(qmReadFileBytes(home.Config())));
    wxFileConfig config(settings);
    return config.ReadLong(wxT("Windows/OrganizerWidth"), -1);
}
} // namespace

// A workspace of a 200-letter name and an organizer 298 pixels wide: two starts, each showing Home and
// ending with File > Exit, keep the width (the name widened the pane to about 1,390 pixels at every start).
TEST(OrganizerWidth, ALongWorkspaceNameLeavesTheOrganizersWidthAsTheWriterSetIt)
{
    qmProgramHome home(QM_PROGRAM_PATH, QM_STAGE_DIR);
    home.Dir().Write(wxT("config/quillmere/settings.cnf"), "[Windows]\nShowOrganizer=1\nOrganizerWidth=298\n");
    std::string name;
    for (int i = 0; i < 20; ++i)
        name += "Saltmarsh ";
    name.resize(200, 'x');
    home.Dir().Write(wxT("data/quillmere/Configurations.cnf"), "[" + name + "]\nScrapbook=\nIsRelative=0\n");
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(kOrganizerWidthShowHome) + "," + std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no,no,no");
    for (int start = 1; start <= 2; ++start)
    {
        SCOPED_TRACE(start);
        const qmProgramRun run = home.RunToTheEnd({}, 120000);
        ASSERT_EQ(0, run.status) << run.err;
        EXPECT_EQ(298, OrganizerWidthStored(home)) << qmReadFileBytes(home.Config());
    }
    EXPECT_NE(std::string::npos, qmReadFileBytes(home.Dir().File(wxT("data/quillmere/Configurations.cnf"))).find(name))
        << "the workspace was kept";
}
