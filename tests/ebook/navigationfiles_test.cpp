/*
 * Checks the navigation output of an EPUB writer: page heads, the NCX, the EPUB 3 navigation
 * document and the page map. Apart from the page head test, which writes into a string, the tests
 * fill a NavigationBook with files, contents items or pages, call PrepareFolders(), then a Write
 * method, and read the result back from a temporary folder. Larger outputs go to
 * NavigationGolden(), which compares them with stored files and parses them as XML. Smaller rules
 * are checked by searching the text. The writer's log and its list of archive names are compared
 * as well, because the Write methods change both.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/texthelpers.h"
#include "ebook/writer/xhtmlpages.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/xml/xml.h>

#include <cstdlib>

namespace
{
// A writer set up on a temporary project folder of its own, so each test or loop pass starts with
// an empty log, file list and contents. The folder is declared before the writer, so it is
// destroyed after it.
struct NavigationBook
{
    qmTempDir dir;
    ebEpubWriter writer;

    explicit NavigationBook(const char* version = "2")
    {
        ebBuildSemanticTypeTables();
        writer.GetFileLocations().SetProjectFolder(dir.File(wxS("project")));
        writer.GetFileLocations().SetWorkingFolder(wxS("work"));
        writer.GetOptions().SetEpubVersionText(version);
        // The ampersand is deliberate test data: if it were written unescaped, the XML parse in
        // NavigationGolden() would fail.
        writer.GetBasicInfo().SetTitle(wxS("Tom & Jerry"));
        writer.GetBasicInfo().SetIdentifier(wxS("id-1"));
        // Golden files are compared byte for byte, so any text taken from the clock has to be the
        // same in each run.
        writer.SetFixedTime(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9));
    }
    // Registers a content file and, when it has a name, puts a one-byte file of that name in the
    // project folder. An empty name makes an entry with nothing on disk, used for a heading such
    // as "Part One". The reference returned is to the entry in the writer's list and not to the
    // local object, so a caller can go on to change it, as with SetGuideType().
    ebHtmlFile& AddFile(const wxString& name, const wxString& title, int level)
    {
        if (!name.empty())
            dir.Write(wxS("project/") + name, "x");
        ebHtmlFile file(name);
        file.SetTitle(title);
        file.SetLevel(level);
        writer.GetFileLocations().GetFiles().Add(file);
        return writer.GetFileLocations().GetFiles().Last();
    }
    // Adds one contents item for each level, numbered from 1. With {1, 3} that gives "Section 1"
    // at level 1 for "c1.xhtml#Part 1" and "Section 2" at level 3 for "c2.xhtml#Part 2". The items
    // don't depend on AddFile(): the tests register only c1.xhtml. The space in the fragment is
    // there because a space can't stand in an XML identifier.
    void AddItems(std::initializer_list<int> levels)
    {
        int n = 1;
        for (const int level : levels)
        {
            const wxString name = wxString::Format(wxS("c%d.xhtml"), n);
            writer.GetTableOfContents().GetItems().Add(
                ebNavMapItem(level, wxString::Format(wxS("Section %d"), n), wxString::Format(wxS("%s#Part %d"), name, n)));
            ++n;
        }
    }
    // Takes a bare file name and reads it from the OPS folder under the working folder, so it is
    // of use only after PrepareFolders() and the matching Write call.
    std::string Read(const char* name) { return qmReadFileBytes(dir.File(wxS("project/work/OPS/")) + name); }
};

// Compares text with a golden file and then checks that it parses as XML, so a wrong golden file
// can't hide broken markup. It returns void because ASSERT_TRUE leaves a function by a plain
// return; that ends this helper only, and the calling test goes on.
void NavigationGolden(const char* name, const std::string& text)
{
    const wxString path = qmTestDataDir() + wxS("/ebook/") + name;
    // Only the exact value "1" rewrites the golden file. The comparison below then reads back what
    // was just written, so such a run says nothing about whether the output is right; the changed
    // files have to be looked at by hand.
    if (const char* write = std::getenv("QM_WRITE_GOLDEN"); write && std::string(write) == "1")
        ASSERT_TRUE(qmWriteFileBytes(path, text));
    EXPECT_EQ(qmReadFileBytes(path), text) << name;
    wxStringInputStream in(wxString::FromUTF8(text));
    wxXmlDocument document;
    // Keeps the parser's own messages out of the test output; a failure is still reported by the
    // expectation below, with the file name.
    wxLogNull quiet;
    EXPECT_TRUE(document.Load(in)) << name << " is not well-formed";
}

// Writes a page head into memory and returns it as UTF-8. Unix line ends are forced so that the
// expected texts hold on every platform, and the stream is flushed before the string is read. The
// title is handed over already escaped and is expected back unchanged, so escaping it is the
// caller's task.
std::string NavigationHead(const ebEpubOptions* options, const wxString& styleSheet, int flags)
{
    wxString text;
    wxStringOutputStream out(&text, wxConvUTF8);
    wxTextOutputStream stream(out, wxEOL_UNIX, wxConvUTF8);
    ebWriteXhtmlHead(stream, wxS("T &amp; J"), styleSheet, flags, options);
    stream.Flush();
    return std::string(text.utf8_str());
}

// Three sets of options lead to three heads. With the default options, the sheet path
// "/book/css/style.css" is reduced to "style.css".
TEST(NavigationFilesTest, PageHeads)
{
    ebEpubOptions epub2;
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
              "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
              "<head>\n"
              "<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=utf-8\" />\n"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\" />\n"
              "<title>T &amp; J</title>\n"
              "</head>\n",
              NavigationHead(&epub2, wxS("/book/css/style.css"), 0));
    // Version "3" brings the short document type and the epub namespace. The relative sheet path
    // "css/style.css" keeps its folder here, unlike the absolute one above, and ebPAGE_RTL shows
    // up as dir="rtl".
    ebEpubOptions epub3;
    epub3.SetEpubVersionText(wxS("3"));
    epub3.SetXmlLanguage(wxS("de"));
    epub3.SetViewportContent(wxS("width=600, height=800"));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<!DOCTYPE html>\n"
              "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" dir=\"rtl\" "
              "xml:lang=\"de\">\n"
              "<head>\n"
              "<meta charset=\"utf-8\" />\n"
              "<meta name=\"viewport\" content=\"width=600, height=800\" />\n"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/style.css\" />\n"
              "<title>T &amp; J</title>\n"
              "</head>\n",
              NavigationHead(&epub3, wxS("css/style.css"), ebPAGE_RTL));
    // With HTML version 1 the content type becomes text/html and no stylesheet link is written,
    // even though a sheet name is passed.
    ebEpubOptions html1;
    html1.SetHtmlVersion(1);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
              "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
              "<head>\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
              "<title>T &amp; J</title>\n"
              "</head>\n",
              NavigationHead(&html1, wxS("style.css"), 0));
}

// An item may be at most one level deeper than the one before it. In {1, 3} the second item would
// need level 2 or less, so Section 2 is logged; {1, 2, 2, 1} goes down one step and back up
// without a message.
TEST(NavigationFilesTest, NcxFromNavigationMaps)
{
    struct Case
    {
        const char* golden;
        std::initializer_list<int> levels;
        const char* log;
    };
    const Case cases[] = {
        {"ncx-1-3.ncx", {1, 3},
         "In NavMap (contents), section Section 2 has a level greater than the previous level plus one. Ignoring.\n"},
        {"ncx-1-2-2-1.ncx", {1, 2, 2, 1}, ""},
        {"ncx-1-3-2.ncx", {1, 3, 2},
         "In NavMap (contents), section Section 2 has a level greater than the previous level plus one. Ignoring.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.golden);
        NavigationBook book;
        book.AddFile(wxS("c1.xhtml"), wxS("One"), 1);
        book.AddItems(c.levels);
        ASSERT_TRUE(book.writer.PrepareFolders());
        ASSERT_TRUE(book.writer.WriteNcx());
        NavigationGolden(c.golden, book.Read("toc.ncx"));
        // The whole log is compared, so for {1, 3, 2} this also shows that Section 3 at level 2
        // draws no message of its own.
        EXPECT_EQ(wxString(c.log), book.writer.GetLog());
        // Writing the NCX also appends its path to the archive names, with a forward slash and
        // relative to the working folder.
        EXPECT_EQ(wxS("OPS/toc.ncx"), book.writer.GetArchiveNames().Last());
    }
}

// Five items cover the numbering rules. "Part <One>" has no target and becomes an escaped comment.
// "A" and "A again" share play order 1, since the fragment "x y" is turned into "x_y". "B" keeps
// its own id and takes play order 2, the next new target. The last item has neither title nor
// target and must not leave an empty comment.
TEST(NavigationFilesTest, NcxPlayOrderCommentsAndEpub3Head)
{
    NavigationBook book("3.0");
    book.AddFile(wxS("c1.xhtml"), wxS("One"), 1);
    ebNavMapItemArray& items = book.writer.GetTableOfContents().GetItems();
    items.Add(ebNavMapItem(1, wxS("Part <One>"), wxEmptyString));
    items.Add(ebNavMapItem(1, wxS("A"), wxS("c1.xhtml#x y")));
    items.Add(ebNavMapItem(2, wxS("A again"), wxS("c1.xhtml#x_y")));
    items.Add(ebNavMapItem(1, wxS("B"), wxS("c2.xhtml"), wxS("own-id")));
    items.Add(ebNavMapItem(1, wxEmptyString, wxEmptyString));
    ASSERT_TRUE(book.writer.PrepareFolders());
    ASSERT_TRUE(book.writer.WriteNcx());
    const std::string ncx = book.Read("toc.ncx");
    // "3.0" is EPUB 3: no document type.
    EXPECT_EQ(std::string::npos, ncx.find("<!DOCTYPE"));
    EXPECT_NE(std::string::npos, ncx.find("        <!-- Part &lt;One&gt; -->\n"));
    // Numbered ids count every item without an id of its own, the comment included.
    EXPECT_NE(std::string::npos, ncx.find("<navPoint id=\"navPoint-2\" playOrder=\"1\">"));
    EXPECT_NE(std::string::npos, ncx.find("<navPoint id=\"navPoint-3\" playOrder=\"1\">"))
        << "the same target after making its fragment an identifier keeps the play order";
    EXPECT_NE(std::string::npos, ncx.find("<navPoint id=\"own-id\" playOrder=\"2\">"));
    EXPECT_EQ(std::string::npos, ncx.find("<!--  -->"));
}

// No contents items are added, so the NCX has to come from the content files. They include a
// heading without a file, a level 0 chapter, a level 3 chapter and a picture, with markup
// characters in the author and in one title to exercise escaping.
TEST(NavigationFilesTest, NcxFromContentFilesWithPageList)
{
    NavigationBook book;
    book.writer.GetOptions().SetGeneratePageList(true);
    book.writer.GetOptions().SetTalkingBookVersionText(wxS("3"));
    book.writer.GetBasicInfo().SetAuthor(wxS("Jane <Doe>"));
    book.AddFile(wxEmptyString, wxS("Part One"), 1);
    book.AddFile(wxS("c1.xhtml"), wxS("Chapter & One"), 0);
    book.AddFile(wxS("c2.xhtml"), wxS("Deep"), 3);
    book.AddFile(wxS("pic.jpg"), wxS("Picture"), 1);
    for (const char* page : {"i", "ii", "iii"})
    {
        // Names and targets are two lists matched by position, so both have to be added in the
        // same order.
        book.writer.GetPageMap().GetPageNames().Add(page);
        book.writer.GetPageMap().GetPageTargets().Add(wxString(wxS("c1.xhtml#p")) + page);
    }
    ASSERT_TRUE(book.writer.PrepareFolders());
    ASSERT_TRUE(book.writer.WriteNcx());
    NavigationGolden("ncx-files.ncx", book.Read("toc.ncx"));
    // The level 3 file straight after a level 0 one is not reported here, whereas the same kind of
    // jump between contents items is.
    EXPECT_TRUE(book.writer.GetLog().empty());
}

// Covers contents taken from items, then landmarks, then contents built from the file list. The
// level jumps are those of the NCX test, but the message begins with "In table of contents".
TEST(NavigationFilesTest, NavigationDocuments)
{
    struct Case
    {
        const char* golden;
        std::initializer_list<int> levels;
    };
    const Case cases[] = {{"nav-1-3.xhtml", {1, 3}}, {"nav-1-2-2-1.xhtml", {1, 2, 2, 1}}, {"nav-1-3-2.xhtml", {1, 3, 2}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.golden);
        NavigationBook book("3");
        book.AddFile(wxS("c1.xhtml"), wxS("One"), 1).SetGuideType(wxS("text"));
        book.AddItems(c.levels);
        ASSERT_TRUE(book.writer.PrepareFolders());
        ASSERT_TRUE(book.writer.WriteNavigationDocument());
        NavigationGolden(c.golden, book.Read("navtoc.xhtml"));
        // The cast to std::string makes this compare characters; comparing the two literals
        // directly would compare pointers.
        EXPECT_EQ(std::string(c.golden) == "nav-1-2-2-1.xhtml"
                      ? wxString()
                      : wxString(wxS("In table of contents, section Section 2 has a level greater than the previous "
                                     "level plus one. Ignoring.\n")),
                  book.writer.GetLog());
    }

    // Three items into one chapter make one landmark.
    NavigationBook landmarks("3");
    landmarks.AddFile(wxS("c1.xhtml"), wxS("One"), 1).SetGuideType(wxS("text"));
    ebNavMapItemArray& items = landmarks.writer.GetTableOfContents().GetItems();
    for (const char* fragment : {"", "#a", "#b"})
        items.Add(ebNavMapItem(1, wxS("One"), wxString(wxS("c1.xhtml")) + fragment));
    // The count covers matching items, not links written: it is 3 here, although the document gets
    // a single bodymatter link.
    EXPECT_EQ(3, landmarks.writer.CountLandmarks(landmarks.writer.GetTableOfContents()));
    ASSERT_TRUE(landmarks.writer.PrepareFolders());
    ASSERT_TRUE(landmarks.writer.WriteNavigationDocument());
    const std::string nav = landmarks.Read("navtoc.xhtml");
    // The searches that follow start at this position, so links in the table of contents before it
    // can't satisfy them.
    const size_t guide = nav.find("epub:type=\"landmarks\"");
    ASSERT_NE(std::string::npos, guide);
    EXPECT_NE(std::string::npos, nav.find("<a epub:type=\"bodymatter\" href=\"c1.xhtml\">One</a>", guide));
    // The inner search finds the first bodymatter and the outer one starts a character later, so
    // npos means there is no second. This relies on the expectation above: with no first match,
    // npos + 1 wraps to 0 and the whole document would be searched.
    EXPECT_EQ(std::string::npos, nav.find("bodymatter", nav.find("bodymatter", guide) + 1));

    NavigationBook built("3");
    built.AddFile(wxS("c1.xhtml"), wxS("One"), 1).SetGuideType(wxS("text"));
    built.AddFile(wxS("c2.xhtml"), wxS("Two"), 2);
    for (const char* page : {"i", "ii", "iii"})
    {
        built.writer.GetPageMap().GetPageNames().Add(page);
        built.writer.GetPageMap().GetPageTargets().Add(wxString(wxS("c1.xhtml#p")) + page);
    }
    ASSERT_TRUE(built.writer.PrepareFolders());
    ASSERT_TRUE(built.writer.WriteNavigationDocument());
    NavigationGolden("nav-built.xhtml", built.Read("navtoc.xhtml"));
}

// An empty page map counts as success but writes no entry, so the file list still holds only
// c1.xhtml. Once there is a page, the page map joins the list as a file with its own media type
// and manifest id, hidden from the contents page.
TEST(NavigationFilesTest, PageMapJoinsTheContentFiles)
{
    NavigationBook book;
    book.AddFile(wxS("c1.xhtml"), wxS("One"), 1);
    ASSERT_TRUE(book.writer.PrepareFolders());
    EXPECT_TRUE(book.writer.WritePageMap());
    EXPECT_EQ(1u, book.writer.GetFileLocations().GetFiles().GetCount());
    book.writer.GetPageMap().GetPageNames().Add(wxS("1"));
    book.writer.GetPageMap().GetPageTargets().Add(wxS("c1.xhtml#p1"));
    ASSERT_TRUE(book.writer.WritePageMap());
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<page-map xmlns=\"http://www.idpf.org/2007/opf\">\n"
              "  <page name=\"1\" href=\"c1.xhtml#p1\" />\n"
              "</page-map>\n",
              book.Read("pageMap.xml"));
    const ebHtmlFile& file = book.writer.GetFileLocations().GetFiles().Last();
    EXPECT_EQ(wxS("pageMap.xml"), file.GetFileName());
    EXPECT_EQ(wxS("application/oebps-page-map+xml"), file.GetMediaType());
    EXPECT_EQ(wxS("pageMap"), file.GetManifestId());
    EXPECT_FALSE(file.GetShowInContentsPage());
    EXPECT_EQ(wxS("OPS/pageMap.xml"), book.writer.GetArchiveNames().Last());
}
} // namespace
