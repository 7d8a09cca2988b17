// The sample story the program folder ships, over three starts of the built program in a home of its own,
// each ended through File > Exit: the first start lists it among the Home page's favourites and keeps that
// it did, the next lists it no second time, and once the writer removed it a later start leaves it out.
#include "support/programhome.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

namespace
{
const int kSampleFavouriteShowHome = 3500;

std::vector<wxString> SampleFavouriteStoredStories(const qmProgramHome& home, bool& added)
{
    wxStringInputStream settings(wxString::FromUTF8(qmReadFileBytes(home.Config())));
    wxFileConfig config(settings);
    added = config.ReadBool(wxT("General/AddedSampleFile"), false);
    std::vector<wxString> stories;
    for (int number = 1; number <= 9; ++number)
    {
        const wxString path = config.Read(wxString::Format(wxT("OrganizerStoryFiles/file%d"), number), wxString());
        if (!path.empty())
            stories.push_back(path);
    }
    return stories;
}

int SampleFavouriteCount(const std::vector<wxString>& stories)
{
    int count = 0;
    for (const wxString& path : stories)
        if (path.EndsWith(wxT("/Samples/Vidoruda.pvk")))
            ++count;
    return count;
}
} // namespace

TEST(SampleFavourite, TheFirstStartListsTheSampleOnceAndARemovedOneStaysAway)
{
    qmProgramHome home(QM_PROGRAM_PATH, QM_STAGE_DIR);
    ASSERT_TRUE(wxFileName::Mkdir(home.Program() + "/Samples", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxCopyFile(wxString(QM_STAGE_DIR) + "/Samples/Vidoruda.pvk", home.Program() + "/Samples/Vidoruda.pvk"));
    home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(kSampleFavouriteShowHome) + "," + std::to_string(wxID_EXIT));
    home.SetEnv("QUILLMERE_TEST_ANSWERS", "no,no,no");

    const struct
    {
        const char* start;
        bool removedBefore; // the writer removed it from the favourites before this start
        int listed;
    } rows[] = {{"the first start", false, 1}, {"the next start", false, 1}, {"a start after its removal", true, 0}};
    wxString sample;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.start);
        if (row.removedBefore)
        {
            // What Remove Favourite writes at once: the entry emptied.
            std::string settings = qmReadFileBytes(home.Config());
            const std::string entry = "file1=" + std::string(sample.utf8_str());
            const size_t at = settings.find(entry);
            ASSERT_NE(std::string::npos, at) << settings;
            settings.replace(at, entry.size(), "file1=");
            home.Dir().Write(wxT("config/quillmere/settings.cnf"), settings);
        }
        const qmProgramRun run = home.RunToTheEnd({}, 120000);
        ASSERT_EQ(0, run.status) << run.err;
        bool added = false;
        const std::vector<wxString> stories = SampleFavouriteStoredStories(home, added);
        EXPECT_EQ(row.listed, SampleFavouriteCount(stories)) << qmReadFileBytes(home.Config());
        EXPECT_TRUE(added) << "the start forgot that it added the sample";
        if (sample.empty() && !stories.empty())
            sample = stories.front();
    }
    // The favourite names the writer's own copy, which the start made from the program folder's.
    EXPECT_TRUE(sample.EndsWith(wxT("/Samples/Vidoruda.pvk")));
    EXPECT_FALSE(sample.StartsWith(home.Program())) << sample;
    EXPECT_TRUE(wxFileExists(sample)) << sample;
}
