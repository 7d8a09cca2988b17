/*
 * Checks the HTML help export of the report template, both as a zipped help book and as compiled
 * help. The tests run it on a small fixture project, then read back the archive, the numbered
 * pages, the contents and project files, or the message shown on failure. The compiler is found
 * through the global report services, so a test that compiles installs its own services for its
 * scope and points them to a shell script or to the real chmcmd. BeginGeneration comes before each
 * call that writes pages. TMPDIR leads into the test's folder, which lets a test see whether a run
 * cleaned up after itself.
 */
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"

#include "reportfixture.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <utility>
#include <vector>
#include <sys/stat.h>

namespace
{
// The help compiler's folder the tests choose.
class HelpTestReportServices : public qmReportServices
{
public:
    // Installs itself as the global services and keeps the ones it replaced, so these objects must
    // be destroyed in the reverse order of their creation. The tests declare one after the
    // fixture, and it is therefore gone before the fixture is.
    explicit HelpTestReportServices(const wxString& compilerDir) : m_compilerDir(compilerDir)
    {
        m_previous = qmSetReportServices(this);
    }
    ~HelpTestReportServices() override { qmSetReportServices(m_previous); }
    // An empty folder name stands for a machine without the compiler.
    wxString FindHtmlHelpWorkshopDir() const override { return m_compilerDir; }

private:
    wxString m_compilerDir;
    // Not owned, only put back by the destructor; it has to outlive this object.
    qmReportServices* m_previous;
};

// The fixture's project with the temporary folder pointed into the test's own folder, so that leftover
// work folders can be seen.
struct HelpFixture : ReportFixture
{
    // The body runs after the member tmp is set, so TMPDIR names this folder shortly before it
    // exists. It is there by the time a test body starts.
    HelpFixture() { wxFileName::Mkdir(folder.File(wxS("tmp")), 0700); }

    wxString Output(const wxString& name) const { return folder.File(name); }
    // What is left in the temporary folder after a run.
    size_t LeftInTemp() const
    {
        wxArrayString left;
        // Walks the whole tree but collects files only, so an empty folder left behind adds
        // nothing here.
        wxDir::GetAllFiles(folder.File(wxS("tmp")), &left, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        wxDir dir(folder.File(wxS("tmp")));
        wxString name;
        // Adds one when the folder holds any entry at all, which catches empty folders too. One
        // leftover folder with two files gives 2 + 1 = 3, an empty one 0 + 1 = 1; only zero has an
        // exact meaning.
        return left.size() + (dir.IsOpened() && dir.GetFirst(&name) ? 1 : 0);
    }

    // Initialised after the ReportFixture base, whose folder it needs, and destroyed before it, so
    // the variable is restored while the base still exists.
    qmScopedEnv tmp{ wxS("TMPDIR"), folder.File(wxS("tmp")) };
};

// Gives the names in the order they are stored, with forward slashes on any platform. GetNextEntry
// hands over a new entry each time and null at the end; the comma expression stores it and then
// tests it.
wxArrayString ZipEntryNames(const wxString& path)
{
    wxArrayString names;
    wxFileInputStream file(path);
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry)
        names.Add(entry->GetName(wxPATH_UNIX));
    return names;
}

// Returns the first entry of that name as raw bytes. An absent entry and an empty one both give an
// empty string, so a golden comparison fails on a missing file only because its expected text is
// not empty.
std::string ZipEntryText(const wxString& path, const wxString& name)
{
    wxFileInputStream file(path);
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry)
        if (entry->GetName(wxPATH_UNIX) == name)
        {
            std::string bytes;
            char buffer[4096];
            // The stream is placed at the data of the entry just fetched, so it must be read
            // before the next GetNextEntry. LastRead gives 0 at the end of this entry, not of the
            // archive.
            while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                bytes.append(buffer, zip.LastRead());
            return bytes;
        }
    return std::string();
}

// The name carries its own extension here. With the update variable set, the file is written and
// nothing is compared, so such a run proves nothing about the output. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void ExpectHelpGolden(const wxString& name, const std::string& actual)
{
    const wxString path = qmTestDataDir() + wxS("/reports/help/") + name;
    wxString update;
    if (wxGetEnv(wxS("QM_UPDATE_REPORT_GOLDEN"), &update))
    {
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(qmWriteFileBytes(path, actual));
        return;
    }
    EXPECT_EQ(qmReadFileBytes(path), actual) << "golden output " << name;
}

// A stand-in compiler: a shell script named chmcmd in its own folder.
wxString MakeFakeCompiler(const qmTempDir& folder, const char* script)
{
    const wxString path = folder.Write(wxS("bin/chmcmd"), std::string("#!/bin/sh\n") + script);
    // The script needs its execute bit to be started as a program.
    chmod(path.utf8_str(), 0700);
    // The folder is returned, not the script, because that is what FindHtmlHelpWorkshopDir has to
    // answer.
    return wxFileName(path).GetPath();
}

// Returns what it wrote so that the caller can check later that a failed export left the file as
// it was.
std::string WithOldContent(const wxString& path)
{
    const std::string old = "old content";
    qmWriteFileBytes(path, old);
    return old;
}
} // namespace

TEST(HelpOutputTest, HelpBookZipsEveryPartInListOrder)
{
    HelpFixture fixture;
    // No answer is prepared, since a successful export should show no dialog; the count below
    // confirms it.
    qmDialogAnswerer answerer;
    const wxString book = fixture.Output(wxS("story.htb"));
    fixture.report.BeginGeneration(&fixture.document, false);
    ASSERT_TRUE(fixture.report.GenerateHtmlHelp(book, &fixture.document, nullptr, false, 0));
    EXPECT_EQ(0u, answerer.GetShownCount());

    const wxArrayString entries = ZipEntryNames(book);
    // Two sheets: a sheet page each, two act pages and the cards of each sheet.
    ASSERT_GE(entries.size(), 4u);
    // The positions are fixed: the top page, the contents and the project file come first, so page
    // n is at index n + 2.
    EXPECT_EQ(wxS("story.htm"), entries[0]);
    EXPECT_EQ(wxS("story.hhc"), entries[1]);
    EXPECT_EQ(wxS("story.hhp"), entries[2]);
    size_t pages = 0;
    while (3 + pages < entries.size() && entries[3 + pages] == wxString::Format(wxS("story%d.htm"), int(pages + 1)))
        pages++;
    // The sum is 13, so the book has 3 + 13 + 2 = 18 entries with the two pictures. The loop above
    // stops at the first name out of sequence, and a gap or a swapped page therefore shows up as a
    // smaller count.
    EXPECT_EQ(2u + 2u + 2u + 4u + 1u + 1u + 1u, pages) << "sheet, act and card pages";
    // Then the pictures: the card's picture note and the tag icon.
    EXPECT_EQ(entries.size(), 3 + pages + 2) << wxJoin(entries, ' ');

    ExpectHelpGolden(wxS("book.hhp"), ZipEntryText(book, wxS("story.hhp")));
    ExpectHelpGolden(wxS("book.hhc"), ZipEntryText(book, wxS("story.hhc")));
    EXPECT_EQ(0u, fixture.LeftInTemp()) << "the work folder is removed";
}

TEST(HelpOutputTest, PageListsOfOneAndThreeSheets)
{
    // One sheet: no sheet pages; the first page is the first act's.
    {
        HelpFixture fixture;
        fixture.document.GetSheets().RemoveSheet(fixture.second, true);
        const wxString base = fixture.folder.File(wxS("one"));
        fixture.report.BeginGeneration(&fixture.document, false);
        const int pages = fixture.report.WriteHelpPages(base, &fixture.document, nullptr, false, 0);
        // Two acts and five cards. With a second sheet the same seven pages would follow a sheet
        // page.
        EXPECT_EQ(2 + 5, pages);
        const std::string first = qmReadFileBytes(base + wxS("1.htm"));
        // The first numbered page has no page before it, so its Previous link leads to the top
        // page, one.htm.
        EXPECT_NE(std::string::npos, first.find("<a href=\"one.htm\">Previous</a> | <a href=\"one2.htm\">Next</a>"));
        EXPECT_EQ(std::string::npos, first.find("Main")) << "no sheet page";
        const std::string contents = qmReadFileBytes(base + wxS(".hhc"));
        EXPECT_EQ(std::string::npos, contents.find("value=\"Main\""));
    }
    // Three sheets: each sheet page is followed by its own sections and cards, and its contents entry holds them.
    {
        HelpFixture fixture;
        auto* third = new qmPlotweaveSheet(wxS("Third"));
        third->GetLevel(0)->AddTrack(new qmPlotweaveTrack);
        third->GetLevel(0)->GetColumns().SetCount(1);
        ReportTestCard(third->GetLevel(0), 0, 0, wxS("Only \"card\" <here>"));
        third->FillColumnCardLists();
        fixture.document.GetSheets().AddSheet(third);
        const wxString base = fixture.folder.File(wxS("three"));
        fixture.report.BeginGeneration(&fixture.document, false);
        const int pages = fixture.report.WriteHelpPages(base, &fixture.document, nullptr, false, 0);
        // Fifteen pages: sheet page 1 with pages 2 to 8, sheet page 9 with pages 10 to 13, and
        // sheet page 14 with its single card on page 15. The page numbers checked below follow
        // from this.
        EXPECT_EQ(1 + 7 + 1 + 4 + 1 + 1, pages);
        EXPECT_NE(std::string::npos, qmReadFileBytes(base + wxS("1.htm")).find("\nMain</p>"));
        EXPECT_NE(std::string::npos, qmReadFileBytes(base + wxS("9.htm")).find("\nPart: Two</p>"));
        EXPECT_NE(std::string::npos, qmReadFileBytes(base + wxS("14.htm")).find("\nThird</p>"));
        const std::string last = qmReadFileBytes(base + wxS("15.htm"));
        EXPECT_NE(std::string::npos, last.find("<a href=\"three14.htm\">Previous</a> | <a href=\"three.htm\">Top</a>"))
            << "the last page has no Next link";
        EXPECT_EQ(std::string::npos, last.find("Next"));
        EXPECT_FALSE(wxFileExists(base + wxS("16.htm")));

        const std::string contents = qmReadFileBytes(base + wxS(".hhc"));
        const size_t thirdEntry = contents.find("value=\"Third\"");
        ASSERT_NE(std::string::npos, thirdEntry);
        // Searching on from the sheet's entry shows that the card is listed after it.
        const size_t cardEntry = contents.find("Only ", thirdEntry);
        ASSERT_NE(std::string::npos, cardEntry);
        // The expected text is 36 characters long, up to the quote and bracket that close the tag,
        // so nothing may stand between the name and the end of the attribute.
        EXPECT_EQ("Only &quot;card&quot; &lt;here&gt;\">", contents.substr(cardEntry, 36))
            << "names are escaped for the attribute";
        EXPECT_EQ(std::string::npos, contents.find("Only \"card\""));
    }
}

TEST(HelpOutputTest, ProjectFilesOfBothModes)
{
    HelpFixture fixture;
    const wxString base = fixture.folder.File(wxS("proj"));
    qmWriteFileBytes(base + wxS("1.htm"), "x");
    qmWriteFileBytes(base + wxS("2.htm"), "x");
    // Page 3 was never written (the user gave up saving it): it is not listed.
    ASSERT_TRUE(fixture.report.WriteHelpProject(base + wxS(".hhp"), &fixture.document, 3, nullptr, false));
    ExpectHelpGolden(wxS("book-project.hhp"), qmReadFileBytes(base + wxS(".hhp")));
    // Writes over the same project file, which is why the first golden check has to come before
    // this call.
    ASSERT_TRUE(fixture.report.WriteHelpProject(base + wxS(".hhp"), &fixture.document, 3, nullptr, true));
    ExpectHelpGolden(wxS("compiled-project.hhp"), qmReadFileBytes(base + wxS(".hhp")));

    fixture.report.BeginGeneration(&fixture.document, false);
    // Replaces the two stub pages with real ones and writes the contents file that is compared
    // next.
    fixture.report.WriteHelpPages(base, &fixture.document, nullptr, true, 0);
    ExpectHelpGolden(wxS("compiled.hhc"), qmReadFileBytes(base + wxS(".hhc")));
}

TEST(HelpOutputTest, FailuresKeepTheOldFileAndSayWhy)
{
    struct Case
    {
        const char* what;
        bool compile;
        const char* compilerScript; // null: no compiler installed
        bool targetIsFolder;
        // The shown message has to start with this text, while the reasons may stand anywhere in
        // it.
        const char* message;
        // What the message goes on to say of the cause, when it says more.
        std::vector<const char*> reasons = {};
    };
    // The last row's compiler succeeds without writing a file, yet the expected message is about
    // the target: a target that cannot be written is reported ahead of the missing output. The
    // book row needs no compiler, so its script is null.
    const Case cases[] = {
        { "no compiler", true, nullptr, false, "Sorry, could not find the help compiler chmcmd." },
        { "compiler fails", true, "exit 3\n", false, "Sorry, could not create Microsoft HTML Help file.",
          { "status 3" } },
        { "compiler says why", true,
          "echo 'chmcmd, a CHM compiler.' >&2\necho 'Error: Cannot find TOC file story.hhc'\n"
          "echo 'EFOpenError: Unable to open file \"Zo? story.htm\"' >&2\nexit 217\n",
          false, "Sorry, could not create Microsoft HTML Help file.",
          { "status 217", "Error: Cannot find TOC file story.hhc", "EFOpenError: Unable to open file" } },
        { "compiler leaves no file", true, "exit 0\n", false, "Sorry, could not create Microsoft HTML Help file.",
          { "wrote no file" } },
        { "book over a folder", false, nullptr, true, "Sorry, could not write to this file; you may be editing it." },
        { "compiled over a folder", true, "exit 0\n", true,
          "Sorry, could not write to this file; you may be editing it." },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HelpFixture fixture;
        const wxString compilerDir = c.compilerScript ? MakeFakeCompiler(fixture.folder, c.compilerScript) : wxString();
        HelpTestReportServices services(compilerDir);
        // The extension follows the mode, .chm for compiled help and .htb for the zipped book.
        const wxString target = fixture.Output(c.compile ? wxS("story.chm") : wxS("story.htb"));
        std::string old;
        // A folder in the target's place makes writing there fail whatever rights the user running
        // the test has.
        if (c.targetIsFolder)
            wxFileName::Mkdir(target, 0700);
        else
            old = WithOldContent(target);
        qmDialogAnswerer answerer;
        // One prepared answer closes the one message box that each case expects.
        answerer.Answer(wxID_OK);
        fixture.report.BeginGeneration(&fixture.document, false);
        EXPECT_FALSE(fixture.report.GenerateHtmlHelp(target, &fixture.document, nullptr, c.compile, 0));
        // Has to be an ASSERT, because the lines below read the first shown dialog.
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_TRUE(answerer.GetShown()[0].message.StartsWith(c.message)) << answerer.GetShown()[0].message;
        for (const char* reason : c.reasons)
            EXPECT_NE(wxNOT_FOUND, answerer.GetShown()[0].message.Find(reason)) << answerer.GetShown()[0].message;
        EXPECT_EQ(wxS("File Export Problem"), answerer.GetShown()[0].title);
        if (c.targetIsFolder)
            EXPECT_TRUE(wxDirExists(target));
        else
            EXPECT_EQ(old, qmReadFileBytes(target));
        EXPECT_EQ(0u, fixture.LeftInTemp()) << "the work folder is removed";
        // A failed run must also give back the busy count, or the program would go on believing
        // that a report is being made.
        EXPECT_EQ(0, qmGetReportBusyCount());
    }
}

TEST(HelpOutputTest, CompilerRunsInTheWorkFolderWithTheProjectFile)
{
    HelpFixture fixture;
    // The stand-in checks its argument and working folder, then leaves the compiled file.
    const wxString compilerDir = MakeFakeCompiler(
        fixture.folder, "[ \"$1\" = story.hhp ] && [ -f story.hhp ] && [ $# = 1 ] || exit 9\n"
                        "echo compiled > story.chm\n");
    HelpTestReportServices services(compilerDir);
    const wxString target = fixture.Output(wxS("story.chm"));
    WithOldContent(target);
    // Taken before the run, as the compiler has to start in the work folder without the program
    // itself moving there.
    const wxString cwd = wxGetCwd();
    qmDialogAnswerer answerer;
    fixture.report.BeginGeneration(&fixture.document, false);
    EXPECT_TRUE(fixture.report.GenerateHtmlHelp(target, &fixture.document, nullptr, true, 0));
    EXPECT_EQ(0u, answerer.GetShownCount());
    // The script writes to a relative path in its own working folder, so this text in the target
    // shows that the result was brought over and replaced the old content. The line break comes
    // from echo.
    EXPECT_EQ("compiled\n", qmReadFileBytes(target));
    EXPECT_EQ(cwd, wxGetCwd()) << "the program's working folder stays";
    EXPECT_EQ(0u, fixture.LeftInTemp());
}

TEST(HelpOutputTest, RealCompilerMakesCompiledHelp)
{
    wxString compilerDir;
    // The loop does not stop at a hit, so /usr/local/bin wins when both folders have the compiler.
    for (const wxChar* folder : { wxS("/usr/bin"), wxS("/usr/local/bin") })
        if (wxFileExists(wxString(folder) + wxS("/chmcmd")))
            compilerDir = folder;
    if (compilerDir.empty())
        GTEST_SKIP() << "chmcmd (package fp-utils) is not installed";
    // A project that was never named gives pages with no title of their own, on which the compiler used to
    // stop; a file name with letters beyond ASCII reached the compiler mangled, which then found no pages.
    const std::pair<wxString, wxString> projects[] = { { wxS("The <Lost> Key"), wxS("story.chm") },
                                                       { wxString(), wxS("story.chm") },
                                                       { wxS("Zoë story"), wxS("Zoë story.chm") },
                                                       { wxS("Ærø"), wxS("Ærø – ß.chm") } };
    for (const auto& project : projects)
    {
        const wxString& projectName = project.first;
        SCOPED_TRACE(project.second);
        HelpFixture fixture;
        fixture.document.SetProjectName(projectName);
        HelpTestReportServices services(compilerDir);
        const wxString target = fixture.Output(project.second);
        qmDialogAnswerer answerer;
        fixture.report.BeginGeneration(&fixture.document, false);
        EXPECT_TRUE(fixture.report.GenerateHtmlHelp(target, &fixture.document, nullptr, true, 0));
        EXPECT_EQ(0u, answerer.GetShownCount());
        // Compiled help files begin with the signature ITSF. Checking only these four bytes shows
        // that a real one was made without tying the test to the compiler's exact output.
        EXPECT_EQ("ITSF", qmReadFileBytes(target).substr(0, 4));
    }
}
