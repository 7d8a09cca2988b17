/*
 * Tests qmHtmlTipFile, which reads tip pages out of a zip book, and qmHtmlTipProvider, which
 * chooses among several such files. A book is either listed, with page names taken from the
 * archive and indexes from 0, or unlisted, with names built from a prefix and a number from 1.
 * Reading a page normalises its line ends, cuts a marked block and points pictures into the
 * archive. Failures show as empty text, so the tests damage, remove or misname books and expect
 * nothing back. Draws share one random generator, which the tests seed first.
 */
#include "books/aids/aidrandom.h"
#include "books/aids/tipfile.h"
#include "foundation/files/fileurl.h"
#include "aidtestsupport.h"

#include <gtest/gtest.h>

namespace
{
// The three spellings of the image tag differ on purpose: the all-lowercase and all-uppercase ones
// are rewritten, the mixed one is left alone.
const char* const kTipTestMarkedPage = "<html><body>\n"
                                       "<!-- BEGIN NAV -->\n"
                                       "one\ntwo\nthree\nfour\nfive\n"
                                       "<!-- END NAV -->\n"
                                       "<p>Kept <img src=\"p.png\"> and <IMG SRC=\"q.png\"> but <Img Src=\"r.png\"></p>\n"
                                       "</body></html>";

// A book of the layout the program ships, with the spellings the listing must tell apart.
class TipFileBook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_dir.File("book.htb");
        // Listing drops the picture and the exact names contents.htm and contents.html, but keeps
        // Contents.htm and a.HTML. That leaves index.htm at 0, a.HTML at 1, Contents.htm at 2 and
        // marked.htm at 3.
        ASSERT_TRUE(qmWriteAidTestZip(m_path, {{"index.htm", "<p>Index</p>"},
                                               {"contents.htm", "<p>Contents</p>"},
                                               {"a.HTML", "<p>A</p>\r\n<p>second line</p>"},
                                               {"pic.png", "PNG"},
                                               {"Contents.htm", "<p>Big C</p>"},
                                               {"contents.html", "<p>Contents too</p>"},
                                               {"marked.htm", kTipTestMarkedPage}}));
    }

    qmTempDir m_dir;
    wxString m_path;
};
} // namespace

TEST(TipFile, DefaultsAndCopies)
{
    qmHtmlTipFile file(7, "/books/x.htb");
    EXPECT_TRUE(file.m_enabled);
    EXPECT_EQ(7, file.m_id);
    EXPECT_EQ("/books/x.htb", file.m_bookPath);
    EXPECT_EQ(3, file.m_numberWidth);
    EXPECT_EQ(-1, file.m_lastIndex);
    EXPECT_FALSE(file.m_listed);
    EXPECT_FALSE(file.m_zeroBased);
    EXPECT_EQ(0, file.m_pageCount);

    file.m_pageNames.Add("a.htm");
    file.SetTitle("&Cookies");
    file.m_enabled = false;
    // The copy must carry the page names, the title and the cleared enabled flag, not the
    // defaults.
    const qmHtmlTipFile copy(file);
    EXPECT_EQ(file.m_pageNames, copy.m_pageNames);
    EXPECT_EQ("&Cookies", copy.m_title);
    EXPECT_FALSE(copy.m_enabled);
    // Init puts the object back to its empty state, id included: 7 becomes 0.
    file.Init();
    EXPECT_TRUE(file.m_pageNames.empty());
    EXPECT_EQ(0, file.m_id);
}

TEST(TipFile, NumberedPageNames)
{
    // The width is a minimum filled with zeros: 7 in four places gives 0007, while 12345 in three
    // places is not cut.
    EXPECT_EQ("cookie0007.htm", qmHtmlTipFile::FormatNumberedPageName("cookie", 4, 7));
    EXPECT_EQ("tip012.htm", qmHtmlTipFile::FormatNumberedPageName("tip", 3, 12));
    EXPECT_EQ("x12345.htm", qmHtmlTipFile::FormatNumberedPageName("x", 3, 12345));
}

TEST_F(TipFileBook, ListsPagesInArchiveOrderWithoutTheExactContentsPages)
{
    qmHtmlTipFile file(1, m_path);
    ASSERT_TRUE(file.LoadPageList());
    EXPECT_TRUE(file.m_listed);
    // The order is that of the archive, not alphabetical, and page indexes depend on it.
    const wxArrayString expected = qmAidTestArray({"index.htm", "a.HTML", "Contents.htm", "marked.htm"});
    EXPECT_EQ(expected, file.m_pageNames);
    EXPECT_EQ(4, file.m_pageCount);
}

TEST_F(TipFileBook, ABookThatIsNoArchiveKeepsNoPages)
{
    qmHtmlTipFile missing(1, m_dir.File("missing.htb"));
    EXPECT_FALSE(missing.LoadPageList());
    EXPECT_EQ(0, missing.m_pageCount);
    // A random draw must cope with a page count of zero and give empty text.
    EXPECT_TRUE(missing.GetRandomTip().empty());

    qmHtmlTipFile garbage(1, m_dir.Write("garbage.htb", "this is not a zip archive at all"));
    EXPECT_FALSE(garbage.LoadPageList());
    EXPECT_TRUE(garbage.m_pageNames.empty());
    EXPECT_TRUE(garbage.GetTip(0).empty());
}

TEST_F(TipFileBook, PagesComeBackLineByLineWithPicturesInsideTheBookAndTheMarkedBlockGone)
{
    qmHtmlTipFile file(1, m_path);
    ASSERT_TRUE(file.LoadPageList());
    // The stored CRLF comes back as a plain newline, and the last line gains one it did not have.
    EXPECT_EQ("<p>A</p>\n<p>second line</p>\n", file.GetTip(1));
    // With four pages, 4 is the first index past the end.
    EXPECT_EQ("", file.GetTip(4));
    EXPECT_EQ("", file.GetTip(-1));

    file.SetStartMarker("BEGIN NAV");
    file.SetEndMarker("END NAV");
    // Picture addresses become the book's file URL followed by the path inside the archive, so the
    // view can load them from the zip.
    const wxString inside = FilenameToFileURL(m_path) + "#zip:";
    EXPECT_EQ("<html><body>\n<p>Kept <img src=\"" + inside + "p.png\"> and <IMG SRC=\"" + inside +
                  "q.png\"> but <Img Src=\"r.png\"></p>\n</body></html>\n",
              file.GetTip(3));

    // Without an end marker everything from the start marker on goes.
    file.SetEndMarker("NEVER THERE");
    EXPECT_EQ("<html><body>\n", file.GetTip(3));
    // A page that disappeared, or a book that did, gives nothing.
    EXPECT_EQ("", file.ReadPage(m_path, "gone.htm"));
    // The page list stays in memory after the book is deleted, so index 0 is still valid and it is
    // the read that fails.
    ASSERT_TRUE(wxRemoveFile(m_path));
    EXPECT_EQ("", file.GetTip(0));
}

TEST(TipFile, RemovingMarkedLines)
{
    qmHtmlTipFile file;
    // A marker may stand anywhere in a line, and the whole line goes with it. From "START x" to "x
    // END" four lines vanish, and the remaining "d" is given a newline.
    wxString text = "a\nSTART x\nb\nc\nx END\nd";
    file.RemoveMarkedLines(text, "START", "END");
    EXPECT_EQ("a\nd\n", text);
    text = "a\nSTART\nb";
    file.RemoveMarkedLines(text, "START", "END");
    EXPECT_EQ("a\n", text);
}

TEST_F(TipFileBook, RandomDrawsNeverRepeatTheLastUnlessThereIsOnePage)
{
    qmSeedWritingAidRandom(11);
    qmHtmlTipFile file(1, m_path);
    ASSERT_TRUE(file.LoadPageList());
    // No index equals -1, so the first draw passes the comparison with the last one.
    int last = -1;
    for (int i = 0; i < 40; i++)
    {
        int index = -1;
        file.GetRandomTip(&index);
        EXPECT_NE(last, index);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 4);
        EXPECT_EQ(index, file.m_lastIndex);
        last = index;
    }

    const wxString single = m_dir.File("single.htb");
    // With a single page the rule against repeats has to give way, or no draw could ever succeed.
    ASSERT_TRUE(qmWriteAidTestZip(single, {{"only.htm", "only"}}));
    qmHtmlTipFile one(2, single);
    ASSERT_TRUE(one.LoadPageList());
    for (int i = 0; i < 3; i++)
    {
        int index = -1;
        EXPECT_EQ("only\n", one.GetRandomTip(&index));
        EXPECT_EQ(0, index);
    }
}

TEST_F(TipFileBook, UnlistedBooksDrawNumberedPagesFromOne)
{
    const wxString numbered = m_dir.File("numbered.htb");
    ASSERT_TRUE(qmWriteAidTestZip(numbered, {{"tip001.htm", "first"}, {"tip002.htm", "second"}}));
    qmHtmlTipFile file(1, numbered);
    // LoadPageList is not called here. The prefix, the default width of 3 and a count set by hand
    // lead to tip001.htm and tip002.htm.
    file.SetPagePrefix("tip");
    file.m_pageCount = 2;
    qmSeedWritingAidRandom(3);
    for (int i = 0; i < 10; i++)
    {
        int index = -1;
        const wxString text = file.GetRandomTip(&index);
        ASSERT_TRUE(index == 1 || index == 2) << index;
        EXPECT_EQ(index == 1 ? "first\n" : "second\n", text);
    }
    // No range check on numbered pages: a page that is not there is only empty.
    EXPECT_EQ("", file.GetTip(9));
}

TEST_F(TipFileBook, TheProviderDrawsFromEnabledFilesAndFindsPositions)
{
    qmHtmlTipProvider provider;
    for (int id = 1; id <= 3; id++)
    {
        const wxString path = m_dir.File(wxString::Format("b%d.htb", id));
        ASSERT_TRUE(qmWriteAidTestZip(path, {{"p0.htm", wxString::Format("book %d page 0", id).ToStdString()},
                                             {"p1.htm", wxString::Format("book %d page 1", id).ToStdString()}}));
        qmHtmlTipFile file(id, path);
        file.LoadPageList();
        provider.AddTipFile(file);
    }
    ASSERT_EQ(3u, provider.GetCount());
    // FindTipFile searches by id, whereas GetTipFile and the positions use the index from 0.
    EXPECT_EQ(2, provider.FindTipFile(2)->m_id);
    EXPECT_EQ(nullptr, provider.FindTipFile(9));

    // Three enabled files: the file is the next random number modulo 3, then the page is drawn in it.
    qmSeedWritingAidRandom(5);
    // A second generator with the same seed foretells which file the provider picks.
    std::mt19937 twin(5);
    for (int i = 0; i < 12; i++)
    {
        const size_t expectedFile = twin() % 3;
        wxString position;
        const wxString text = provider.GetRandomTip(-1, &position);
        EXPECT_TRUE(position.StartsWith(wxString::Format("%d:", int(expectedFile)))) << position;
        // The position must lead back to the same text, which is what lets a history store
        // positions alone.
        EXPECT_EQ(text, provider.GetTipAtPosition(position));
        // The draw inside the file may repeat until it differs from the last: keep the twin in step.
        twin = qmWritingAidRandom();
    }

    // An id asks that file, enabled or not.
    provider.FindTipFile(2)->m_enabled = false;
    wxString position;
    EXPECT_TRUE(provider.GetRandomTip(2, &position).StartsWith("book 2"));
    // Id 2 is the second file added, hence index 1 in the position.
    EXPECT_TRUE(position.StartsWith("1:"));

    for (size_t i = 0; i < provider.GetCount(); i++)
        provider.GetTipFile(i)->m_enabled = false;
    // A failed draw must leave the caller's string as it was, so it is filled with a recognisable
    // value first.
    position = "untouched";
    EXPECT_EQ("", provider.GetRandomTip(-1, &position));
    EXPECT_EQ("untouched", position);
    EXPECT_EQ("", provider.GetRandomTip(42, &position));

    // Text that holds no number counts as 0, so "x" and the empty string both mean file 0, page 0.
    // A file or page index out of range gives empty text.
    const struct
    {
        const char* position;
        const char* text;
    } positions[] = {{"1:1", "book 2 page 1\n"}, {"2:0", "book 3 page 0\n"}, {"7:0", ""},
                     {"x", "book 1 page 0\n"},   {"", "book 1 page 0\n"},   {"0:9", ""}};
    for (const auto& entry : positions)
        EXPECT_EQ(entry.text, provider.GetTipAtPosition(entry.position)) << entry.position;
}

TEST(TipFile, TheInstalledProviderStandsInForTheApplications)
{
    qmHtmlTipProvider mine;
    qmHtmlTipProvider* previous = qmSetTipProvider(&mine);
    EXPECT_EQ(&mine, &qmGetTipProvider());
    // The previous provider is put back before the local one goes out of scope, or the global
    // accessor would refer to a dead object.
    qmSetTipProvider(previous);
    // Without the application the provider has no books.
    EXPECT_EQ(0u, qmGetTipProvider().GetCount());
}

// A page stored with a compression method the archive reader does not know fails every read without ever
// reaching its end: the tip is empty at once, not a megabyte of empty lines read one failed byte at a time.
TEST_F(TipFileBook, APageThatCannotBeReadGivesAnEmptyTip)
{
    const wxString path = m_dir.File("damaged.htb");
    ASSERT_TRUE(qmWriteAidTestZip(path, {{"tip001.htm", "<p>Write every day.</p>"}}));
    std::string bytes = qmReadFileBytes(path);
    // Method 99 in the local header (offset 8) and in the central directory's entry (offset 10).
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // The method is a two-byte field with the low byte first, so 99 is written as 99 and then 0.
    bytes[8] = 99;
    bytes[9] = 0;
    // The archive has a single entry, so the first central directory signature found is the right
    // one.
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes[central + 10] = 99;
    bytes[central + 11] = 0;
    ASSERT_TRUE(qmWriteFileBytes(path, bytes));

    qmHtmlTipFile file(1, path);
    // Listing still succeeds because it needs only the names in the headers. The unknown method
    // matters once the page data is read.
    ASSERT_TRUE(file.LoadPageList());
    ASSERT_EQ(file.GetPageNames().GetCount(), 1u);
    EXPECT_EQ(file.GetTip(0), wxString());
}
