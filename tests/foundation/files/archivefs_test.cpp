#include <gtest/gtest.h>

#include "foundation/files/archivefs.h"
#include "foundation/files/helpcompiler.h"
#include "foundation/files/rawarchives.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>

#include <memory>

namespace
{
std::unique_ptr<wxFSFile> ArchiveFSTestOpen(const wxString& archive, const wxString& entry)
{
    qmProgramArchiveHandler();
    wxFileSystem fs;
    return std::unique_ptr<wxFSFile>(
        fs.OpenFile(wxFileSystem::FileNameToURL(wxFileName(archive)) + wxS("#zip:") + entry));
}
} // namespace

// A help book whose entries are damaged: its project does not inflate, and its index's header promises
// 134 MB where 164 bytes follow (the toolkit's handler hands that size on, and a reader that sizes its
// buffer from it took 2.2 GB). Through the program's archive handler neither opens; a whole entry opens
// with exactly its bytes. The whole-archive check names the first damaged entry; a whole book passes it.
TEST(ArchiveFileSystem, EntriesAreReadWithinTheLimitsAndDamageIsNamed)
{
    qmLogCapture quiet;
    const wxString damaged = qmTestDataDir() + wxS("/helpbooks/help-book-damaged-entries.htb");
    EXPECT_EQ(nullptr, ArchiveFSTestOpen(damaged, wxS("index.hhk"))) << "an entry of a false size opened";
    EXPECT_EQ(nullptr, ArchiveFSTestOpen(damaged, wxS("book.hhp"))) << "an entry that does not inflate opened";
    wxString problem;
    EXPECT_FALSE(qmCheckZipArchiveWhole(damaged, &problem));
    EXPECT_NE(wxNOT_FOUND, problem.Find(wxS("book.hhp"))) << problem;

    qmTempDir dir;
    const wxString whole = dir.Write("whole.htb", qmBuildZip({{"book.hhp", "[OPTIONS]\r\nTitle=Guide\r\n"},
                                                              {"page.html", "<html>one</html>"}}));
    EXPECT_TRUE(qmCheckZipArchiveWhole(whole, &problem)) << problem;
    std::unique_ptr<wxFSFile> page = ArchiveFSTestOpen(whole, wxS("page.html"));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(16u, page->GetStream()->GetSize());
    EXPECT_FALSE(qmCheckZipArchiveWhole(dir.Write("not.htb", "plain words"), &problem));
    EXPECT_FALSE(problem.empty());
    qmProgramArchiveHandler().Cleanup();
}

// The toolkit's handler files an archive's entries by name and loses (never frees) an entry whose name an
// entry before it had: a help book with two entries of one name, or with names that are not UTF-8 (each
// read as the empty name), leaked at every reading. Such a book is refused on every road into it, by its
// name for the writer; a book whose names are each its own opens as before.
TEST(ArchiveFileSystem, AnArchiveWhoseEntryNamesRepeatOrAreNotUtf8IsRefused)
{
    qmLogCapture log;
    qmTempDir dir;
    const std::string project = "[OPTIONS]\r\nContents file=toc.hhc\r\nTitle=Guide\r\n\r\n[FILES]\r\npage.html\r\n";
    const std::string contents = "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"One\">"
                                 "<param name=\"Local\" value=\"page.html\"></OBJECT></UL>";
    struct Case
    {
        const char* what;
        std::vector<qmRawEntry> entries;
        const char* problem;
    };
    const Case cases[] = {
        {"two entries of one name",
         {{"book.hhp", project}, {"toc.hhc", contents}, {"page.html", "one"}, {"page.html", "two"}},
         "it holds two entries named page.html"},
        {"names that are not UTF-8",
         {{"book.h\x93\x8f", project}, {"to\x9e.hhc", contents}, {"page.html", "one"}},
         "the name of one of its entries cannot be read"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        const wxString book = dir.Write(wxString(each.what).Lower() + ".htb", qmBuildZip(each.entries));
        EXPECT_EQ(nullptr, ArchiveFSTestOpen(book, wxS("page.html"))) << "an entry of the book opened";
        EXPECT_EQ(nullptr, ArchiveFSTestOpen(book, wxS("toc.hhc")));
        {
            wxFileSystem fs;
            EXPECT_EQ("", fs.FindFirst(wxFileSystem::FileNameToURL(wxFileName(book)) + wxS("#zip:*.hhp"), wxFILE))
                << "the book's entries were listed";
        }
        wxString problem;
        EXPECT_FALSE(qmCheckZipArchiveWhole(book, &problem));
        EXPECT_EQ(each.problem, problem);

        wxHtmlHelpController controller(wxHF_DEFAULT_STYLE | wxHF_EMBEDDED, nullptr);
        problem.clear();
        EXPECT_FALSE(qmAddHelpBook(controller, wxFileName(book), false, &problem));
        EXPECT_EQ(each.problem, problem);
        EXPECT_TRUE(controller.GetHelpData()->GetBookRecArray().empty());
        qmProgramArchiveHandler().Cleanup();
    }

    // A book whose names are each its own is read, its pages open; the refusal is of the archive as it
    // stood, so the same file written anew as a sound book opens.
    const wxString book = dir.Write("two entries of one name.htb",
                                    qmBuildZip({{"book.hhp", project}, {"toc.hhc", contents}, {"page.html", "one"}}));
    std::unique_ptr<wxFSFile> page = ArchiveFSTestOpen(book, wxS("page.html"));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(3u, page->GetStream()->GetSize());
    wxHtmlHelpController controller(wxHF_DEFAULT_STYLE | wxHF_EMBEDDED, nullptr);
    wxString problem;
    EXPECT_TRUE(qmAddHelpBook(controller, wxFileName(book), false, &problem)) << problem;
    EXPECT_EQ(1u, controller.GetHelpData()->GetBookRecArray().size());
    qmProgramArchiveHandler().Cleanup();
}
