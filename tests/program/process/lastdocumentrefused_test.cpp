// A document of each kind recorded as the one to open at the start, damaged since: the first start says it
// could not be opened (the writer answers the box), and the start after neither tries it nor says so again. The
// built program runs to its end twice in one home; questions are answered through QUILLMERE_TEST_ANSWERS,
// File > Exit sent through QUILLMERE_TEST_COMMANDS.
#include "support/programhome.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/filename.h>

#include <string>

namespace
{
// A start and an end take a few seconds on a loaded machine; a run that takes this long has hung.
const int kLastDocumentRefusedBound = 120000;

class LastDocumentRefusedHome : public qmProgramHome
{
public:
    LastDocumentRefusedHome() : qmProgramHome(QM_PROGRAM_PATH, QM_STAGE_DIR)
    {
        wxFileName::Mkdir(Dir().File("Documents/Quillmere Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
};

// The boxes the run's answers went to whose first line says the text.
int LastDocumentRefusedBoxesSaying(const std::string& err, const std::string& text)
{
    int count = 0;
    for (size_t at = err.find("Test answer"); at != std::string::npos; at = err.find("Test answer", at + 1))
        if (err.substr(at, err.find('\n', at) - at).find(text) != std::string::npos)
            ++count;
    return count;
}
} // namespace

TEST(LastDocumentRefused, ADocumentThatCouldNotBeOpenedIsNotOpenedAgainAtTheNextStart)
{
    const struct
    {
        const char* kind;
        const char* name;     // the damaged file, in the documents folder
        const char* settings; // the record naming it ("%s" the path; the tool's default file needs none) and the
                              // choice to open it at the start
        const char* said;     // what the tool's box about it says
    } kinds[] = {
        {"pinboard", "Broken board.qmp", "[Misc]\nLoadLastPinboard=1\n[Pinboard]\nLastFile=%s\n", "not a valid pinboard"},
        {"journal", "Broken journal.qmj", "[Misc]\nLoadLastJournal=1\n[Journal]\nLastFile=%s\n", "not a valid book file"},
        {"notebook", "Broken notebook.qmn", "[Misc]\nLoadLastNotebook=1\n[Notebook]\nLastFile=%s\n",
         "not a valid book file"},
        {"outline", "Broken story.pvk", "[Misc]\nLoadLastDocument=1\n[FileHistory]\nfile1=%s\n", "not a valid Plotweave file"},
        {"default pinboard", "Pinboard.qmp", "[Misc]\nLoadLastPinboard=1\n[Pinboard]\nCreatedDefaultFile=1\n",
         "not a valid pinboard"},
        {"scrapbook", "Broken scraps.qms", "[Misc]\nLoadLastScrapbook=1\n[ScrapbookFileHistory]\nfile1=%s\n",
         "cannot open this scrapbook file"},
    };
    for (const auto& entry : kinds)
    {
        SCOPED_TRACE(entry.kind);
        LastDocumentRefusedHome home;
        const wxString path = home.Dir().Write(wxString("Documents/Quillmere Documents/") + entry.name,
                                               "not a document of any kind, damaged past reading");
        std::string settings = entry.settings;
        if (settings.find("%s") != std::string::npos)
            settings.replace(settings.find("%s"), 2, path.ToStdString());
        home.Dir().Write("config/quillmere/settings.cnf", settings);
        home.SetEnv("QUILLMERE_TEST_COMMANDS", std::to_string(wxID_EXIT));
        home.SetEnv("QUILLMERE_TEST_ANSWERS", "ok,ok,ok,ok,ok,no,no,no");

        const qmProgramRun first = home.RunToTheEnd({}, kLastDocumentRefusedBound);
        EXPECT_EQ(0, first.status) << first.err;
        EXPECT_GE(LastDocumentRefusedBoxesSaying(first.err, entry.said), 1) << "the first start said nothing of it\n"
                                                                            << first.err;
        const qmProgramRun second = home.RunToTheEnd({}, kLastDocumentRefusedBound);
        EXPECT_EQ(0, second.status) << second.err;
        EXPECT_EQ(0, LastDocumentRefusedBoxesSaying(second.err, entry.said)) << "the second start said it again\n"
                                                                             << second.err;
        EXPECT_EQ("not a document of any kind, damaged past reading", qmReadFileBytes(path)) << "the file was changed";
    }
}
