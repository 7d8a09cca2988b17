// The writer's books: the books file, the help books generated for documents, and the bookshelf table.
#include "desktop/home/booksdb.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/userfolders.h"
#include "values/binarystream.h"

#include <gtest/gtest.h>
#include <functional>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/html/helpdata.h>
#include <wx/image.h>
#include <wx/html/helpctrl.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

namespace
{
// A user data folder of the test's own, where "quillbooks.db" and "Books" go.
struct BooksFixture
{
    // The order of these two members matters: the variable's value is built from the folder, so
    // the folder is constructed first and destroyed last.
    qmTempDir home;
    qmScopedEnv data{wxT("XDG_DATA_HOME"), home.File("data")};

    // The book file is set to the location directly, as for a finished help book, so no files are
    // generated. The result is a bare pointer which the tests hand to AddBook.
    static qmBook* MakeBook(const wxString& title, const wxString& location, bool shown = true)
    {
        auto* book = new qmBook;
        book->SetTitle(title);
        book->SetDescription(title + " described");
        book->SetLocation(location);
        book->SetBookFile(location);
        book->SetShowInBookshelf(shown);
        return book;
    }
};

// Builds file contents in memory from whatever the callback writes, so a test can compose records,
// right or wrong, without touching the disk.
std::string BooksBytes(const std::function<void(wxDataOutputStream&)>& write)
{
    wxMemoryOutputStream out;
    {
        wxDataOutputStream data(out);
        write(data);
    }
    // The string is sized before CopyTo, which fills an existing buffer and does not grow it.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The input stream reads the string's own memory without copying it, so the bytes have to outlive
// the read; here the read ends before the function returns.
bool BooksReadBytes(qmBooksDB& books, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return books.ReadBooks(in);
}
} // namespace

TEST(BooksFile, RoundTripAndHeaderBytes)
{
    BooksFixture f;
    qmBooksDB books;
    // The letter e is written as \x65 because a plain e is a hex digit and would be taken into the
    // escape before it.
    books.AddBook(BooksFixture::MakeBook(wxString::FromUTF8("Z\xC3\xB6\x65's book"), "/books/z.htb"));
    books.AddBook(BooksFixture::MakeBook("Hidden", "/docs/hidden.odt", false));
    const wxString path = f.home.File("quillbooks.db");
    ASSERT_TRUE(books.SaveBooks(path));

    const std::string bytes = qmReadFileBytes(path);
    // The tag as a counted string, then 2.43 as a big-endian extended real.
    const std::string header("\x0f\x00\x00\x00quillbooks-utf8\x40\x00\x9b\x85\x1e\xb8\x51\xeb\x88\x00", 29);
    EXPECT_EQ(header, bytes.substr(0, header.size()));

    qmBooksDB reread;
    ASSERT_TRUE(reread.ReadBooks(path));
    ASSERT_EQ(2u, reread.GetCount());
    for (size_t i = 0; i < 2; ++i)
    {
        const qmBook& a = *books.GetBook(i);
        const qmBook& b = *reread.GetBook(i);
        EXPECT_EQ(a.GetTitle(), b.GetTitle());
        EXPECT_EQ(a.GetDescription(), b.GetDescription());
        EXPECT_EQ(a.GetLocation(), b.GetLocation());
        EXPECT_EQ(a.GetBookFile(), b.GetBookFile());
        EXPECT_EQ(a.GetShowInBookshelf(), b.GetShowInBookshelf());
    }
    // An index past the end gives null, and so does a title that is not found. Titles are matched
    // with case, as the two lookups below show.
    EXPECT_FALSE(reread.GetBook(2));
    EXPECT_EQ(reread.GetBook(1), reread.FindBookByTitle("Hidden"));
    EXPECT_FALSE(reread.FindBookByTitle("hidden"));

    // A second save keeps the first file as the backup and leaves no temporary file.
    reread.Clear();
    // Saving the emptied list makes the new file differ from the old one, so the backup can be
    // told apart by its bytes.
    ASSERT_TRUE(reread.SaveBooks(path));
    EXPECT_EQ(bytes, qmReadFileBytes(path + ".bak"));
    wxArrayString left;
    // With files alone asked for, the search does not go into subfolders. The two left are the
    // books file and its backup.
    wxDir::GetAllFiles(f.home.Path(), &left, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(2u, left.size());
}

TEST(BooksFile, RecordSetsAsReadAndDamage)
{
    // Writes what comes before the records: the tag, the version number, a set of keys holding the
    // book count, and the marker that ends the set. Each book after it is another set of keys
    // closed by the same marker.
    const auto header = [](wxDataOutputStream& data, const char* tag, long count) {
        data.WriteString(tag);
        wxWriteExtendedReal(data, 2.43);
        wxWriteLongBinary(count, "book-count", data);
        wxWriteVariantBinaryEnd(data);
    };
    qmBooksDB books;
    // No books.
    EXPECT_TRUE(BooksReadBytes(books, BooksBytes([&](wxDataOutputStream& d) { header(d, "quillbooks-utf8", 0); })));
    EXPECT_EQ(0u, books.GetCount());

    // A record set without the shown flag, and an unknown key: a shown book.
    const std::string partial = BooksBytes([&](wxDataOutputStream& d) {
        header(d, "quillbooks-utf8", 1);
        wxWriteStringBinary("Only a title", "book-title", d);
        wxWriteLongBinary(7, "book-colour", d);
        wxWriteVariantBinaryEnd(d);
    });
    ASSERT_TRUE(BooksReadBytes(books, partial));
    ASSERT_EQ(1u, books.GetCount());
    EXPECT_EQ("Only a title", books.GetBook(0)->GetTitle());
    EXPECT_TRUE(books.GetBook(0)->GetShowInBookshelf());

    // Another tag: strings are 8-bit.
    const std::string legacy = BooksBytes([&](wxDataOutputStream& d) {
        header(d, "quillbooks", 1);
        d.WriteString("book-title");
        d.Write32(wxBINARY_VARIANT_STRING);
        d.Write32(4);
        // The four bytes are C, a, f and 0xE9, which is an accented e in Latin-1. As UTF-8 that
        // last byte would be an unfinished sequence, so the expected title comes out only if the
        // tag switches the decoding.
        d.Write8(0x43), d.Write8(0x61), d.Write8(0x66), d.Write8(0xE9);
        wxWriteVariantBinaryEnd(d);
    });
    ASSERT_TRUE(BooksReadBytes(books, legacy));
    // Index 0 is now this book, not the one read before it: a read replaces the list and does not
    // add to it.
    EXPECT_EQ(wxString::FromUTF8("Caf\xC3\xA9"), books.GetBook(0)->GetTitle());

    // Damage: a count beyond the input, a book cut off, a cut header. Nothing is kept.
    const struct
    {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"huge count", BooksBytes([&](wxDataOutputStream& d) { header(d, "quillbooks-utf8", 2000000000); })},
        {"cut book", partial.substr(0, partial.size() - 3)},
        {"cut header", partial.substr(0, 20)},
        {"empty", std::string()},
    };
    for (const auto& row : damaged)
    {
        SCOPED_TRACE(row.what);
        // A good book is loaded first, so that a count of 0 afterwards shows that the failed read
        // emptied the list.
        ASSERT_TRUE(BooksReadBytes(books, partial));
        EXPECT_FALSE(BooksReadBytes(books, row.bytes));
        EXPECT_EQ(0u, books.GetCount());
    }
}

TEST(BooksFile, ADamagedFileIsLeftAsItIs)
{
    BooksFixture f;
    const wxString path = qmBooksDB::GetBooksFilePath();
    // Asserted before anything is written, since the rest of the test would otherwise put garbage
    // into a real user folder.
    ASSERT_TRUE(path.StartsWith(f.home.File("data")));
    qmBooksDB books;
    EXPECT_FALSE(books.Load()) << "no file yet";
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    // The 26 bytes are a valid 19-byte counted tag and 7 more where a 10-byte number belongs, so
    // the damage is met only after the tag has been accepted.
    const std::string garbage("\x0f\x00\x00\x00quillbooks-utf8garbage", 26);
    ASSERT_TRUE(qmWriteFileBytes(path, garbage));
    EXPECT_FALSE(books.Load());
    // Loading must not repair or overwrite the file, as its contents may still be of use to the
    // writer.
    EXPECT_EQ(garbage, qmReadFileBytes(path));
    // A folder where the file should go: the save fails and says so.
    qmTempDir other;
    const wxString blocked = other.File("blocked");
    wxMkdir(blocked);
    qmDialogAnswerer answers;
    // Gives an answer to any message shown during the save, so that the test does not wait for a
    // user.
    answers.SetFallback(wxID_NO);
    EXPECT_FALSE(books.SaveBooks(blocked + "/no/such/folder/quillbooks.db"));
}

TEST(GeneratedHelpBook, FilesOfADocument)
{
    BooksFixture f;
    qmBook book;
    book.SetTitle("A<b>");
    // Holds both kinds of break: the empty line between A and B becomes a paragraph, and the
    // single newline before C becomes a line break. The expected end of the page below shows both.
    book.SetDescription("A\r\n\r\nB\nC");
    book.SetLocation(f.home.Write("docs/Notes.txt", "words"));
    ASSERT_TRUE(book.CreateHelpBook());
    const wxString folder = GetUserDataDir() + "/Books/Notes";
    ASSERT_TRUE(wxDirExists(folder)) << folder;
    // The project file stands for the whole generated book, and its name comes from the document's
    // name without the extension, not from the title.
    EXPECT_EQ(folder + "/Notes.hhp", book.GetBookFile());

    EXPECT_EQ("<meta name=\"GENERATOR\" content=\"Quillmere\">\n<!-- Sitemap 1.0 -->\n</HEAD><BODY>\n"
              "<OBJECT type=\"text/site properties\">\n <param name=\"ImageType\" value=\"Folder\">\n</OBJECT>\n<UL>\n"
              "    <LI><OBJECT type=\"text/sitemap\">\n        <param name=\"Name\" value=\"Contents\">\n"
              "        <param name=\"Local\" value=\"Notes.htm\">\n        </OBJECT>\n</UL>\n</BODY></HTML>\n",
              qmReadFileBytes(folder + "/Notes.hhc"));
    // The title keeps its angle brackets here because a project file is not HTML, while the page
    // below has them escaped.
    EXPECT_EQ("[OPTIONS]\nCompatibility=1.1\nFull-text search=Yes\nContents file=Notes.hhc\n"
              "Default topic=Notes.htm\nCharset=UTF-8\nTitle=A<b>\n\n[FILES]\nNotes.htm\n",
              qmReadFileBytes(folder + "/Notes.hhp"));
    EXPECT_TRUE(wxFileExists(folder + "/Notes.png"));
    // An icon theme's large picture of the type would fill the page: icon size at most.
    wxImage icon(folder + "/Notes.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_LE(icon.GetWidth(), 32);
    EXPECT_LE(icon.GetHeight(), 32);
    const std::string page = qmReadFileBytes(folder + "/Notes.htm");
    // Finding the text at position 0 makes this a check of how the page begins. It stops at the
    // link, whose address depends on the temporary folder.
    EXPECT_EQ(0u, page.find("<HTML><HEAD>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
                            "<TITLE>A&lt;b&gt;</TITLE></HEAD>\n<BODY LEFTMARGIN=10 RIGHTMARGIN=10>\n"
                            "<H3>A&lt;b&gt;</H3>\n<table><tr><td valign=center><a href=\"launch://"));
    EXPECT_NE(std::string::npos, page.find("<img border=0 src=\"file://"));
    const std::string tail = "</td></tr></table><p>A<P>B<BR>\nC</BODY></HTML>\n";
    // The last match must start exactly one tail length before the end, which makes it a check of
    // how the page ends.
    EXPECT_EQ(page.size() - tail.size(), page.rfind(tail));

    // The same name again goes into the next folder; deleting removes the texts, the picture keeps
    // the folder.
    qmBook second;
    // The extension and folder differ, but the base name Notes is the same, so the number goes on
    // the folder while the files in it keep their names.
    second.SetLocation(f.home.Write("other/Notes.odt", "x"));
    ASSERT_TRUE(second.CreateHelpBook());
    EXPECT_EQ(folder + "1/Notes.hhp", second.GetBookFile());
    EXPECT_TRUE(second.DeleteGeneratedFiles());
    EXPECT_FALSE(wxFileExists(folder + "1/Notes.hhp"));
    EXPECT_FALSE(wxFileExists(folder + "1/Notes.htm"));

    // A help book is used as it is, whatever the case of its extension.
    qmBook htb;
    // The file is never created, so the choice is made from the extension alone. With nothing
    // generated, deleting has nothing to do and still succeeds.
    htb.SetLocation(f.home.File("docs/Guide.HTB"));
    ASSERT_TRUE(htb.CreateHelpBook());
    EXPECT_EQ(htb.GetLocation(), htb.GetBookFile());
    EXPECT_FALSE(wxDirExists(GetUserDataDir() + "/Books/Guide"));
    EXPECT_TRUE(htb.DeleteGeneratedFiles());
}

TEST(GeneratedHelpBook, PageTextIsEscapedAndAnEmptyTitleHasNoHeading)
{
    qmBook book;
    book.SetLocation("/docs/a \"quoted\" <name>.txt");
    book.SetTitle("Line one\nline two \"q\"");
    const wxString page = book.MakeBookPageHtml("UTF-8", "/nowhere/at/all");
    // Inside the attribute the quotes have to be escaped, or the first one would end the address.
    // The visible text of the link, checked next, needs only the angle brackets escaped. The third
    // slash is the start of the path itself.
    EXPECT_NE(wxNOT_FOUND, page.Find("href=\"launch:///docs/a &quot;quoted&quot; &lt;name&gt;.txt\""));
    EXPECT_NE(wxNOT_FOUND, page.Find(">/docs/a \"quoted\" &lt;name&gt;.txt</a>"));
    EXPECT_NE(wxNOT_FOUND, page.Find("<TITLE>Line one\nline two &quot;q&quot;</TITLE>"));
    // The folder does not exist, so no picture is found there and the page leaves out its image
    // tag.
    EXPECT_EQ(wxNOT_FOUND, page.Find("<img")) << "no picture file";
    // What a click on the link hands on is the location itself, the escapes undone by the page's parser.
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Page");
        auto* window = new wxHtmlWindow(frame);
        window->SetPage(page);
        wxString href;
        // The lambda calls itself for child cells, so it needs a named std::function captured by
        // reference. It walks the siblings and goes down into each one's children, stopping once
        // an address is found; a cell without children passes null and ends the loop at once.
        std::function<void(const wxHtmlCell*)> findLink = [&](const wxHtmlCell* cell) {
            for (; cell && href.empty(); cell = cell->GetNext())
            {
                if (cell->GetLink())
                    href = cell->GetLink()->GetHref();
                findLink(cell->GetFirstChild());
            }
        };
        findLink(window->GetInternalRepresentation());
        EXPECT_EQ("launch:///docs/a \"quoted\" <name>.txt", href);
        frame->Destroy();
    }
    book.SetTitle(wxEmptyString);
    EXPECT_EQ(wxNOT_FOUND, book.MakeBookPageHtml("UTF-8", "/nowhere/at/all").Find("<H3>"));
}

TEST(GeneratedHelpBook, AnUnwritableFolderIsReported)
{
    BooksFixture f;
    // "Books" is a file, so neither it nor a folder under it can be made: the home folder is used, and
    // where that cannot take a folder either, the failure is reported.
    const wxString data = GetUserDataDir();
    // The data folder has to exist before a plain file can take the name that the Books folder
    // would need.
    wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL);
    qmWriteFileBytes(data + "/Books", "in the way");
    // HOME names a path beneath something that the next line makes a regular file, so no folder
    // can be created there.
    qmScopedEnv home(wxT("HOME"), f.home.File("missing-home/file"));
    qmWriteFileBytes(f.home.File("missing-home"), "a file, not a folder");
    qmBook book;
    book.SetLocation(f.home.Write("docs/Notes.txt", "words"));
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    EXPECT_FALSE(book.CreateHelpBook());
    // Two places are tried, but one message is expected, shown after the second has failed too.
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Book Creation Problem", answers.GetShown()[0].title);
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith("Sorry, could not open "));
}

TEST(Bookshelf, ShownHelpBooksAndTheTable)
{
    BooksFixture f;
    qmBooksDB books;
    books.AddBook(BooksFixture::MakeBook("One", "/b/one.htb"));
    books.AddBook(BooksFixture::MakeBook("Two", "/b/two.chm"));
    books.AddBook(BooksFixture::MakeBook("Three", "/b/three.HHP"));
    books.AddBook(BooksFixture::MakeBook("Hidden", "/b/hidden.htb", false));
    // Two books go in a row. The third is alone in its row, so two empty cells fill the other
    // half, and the hidden book takes no cell at all. The .chm book is listed here although the
    // controller further down is not given that type.
    EXPECT_EQ("<font size=-1><table>\n<---- ROW ----->\n<tr>\n"
              "<td width=54 valign=center align=center>\n</td><td width=150 align=left valign=center>\n"
              "<a href=\"One\">One</a>. One described\n</td>\n"
              "<td width=54 valign=center align=center>\n</td><td width=150 align=left valign=center>\n"
              "<a href=\"Two\">Two</a>. Two described\n</td>\n</tr>\n<---- ROW ----->\n<tr>\n"
              "<td width=54 valign=center align=center>\n</td><td width=150 align=left valign=center>\n"
              "<a href=\"Three\">Three</a>. Three described\n</td>\n<td></td><td></td>\n</tr>\n</table></font>\n",
              books.GetBookshelfTableHtml());

    // Only shown help books ("htb", "hhp") go to the controller.
    qmBooksDB shelf;
    // Both books get real generated files, so the shown flag is the only thing that can keep the
    // second from the controller.
    for (const char* name : {"One", "Hidden"})
    {
        qmBook* book = BooksFixture::MakeBook(name, f.home.Write(wxString("docs/") + name + ".txt", "x"),
                                              wxString(name) == "One");
        ASSERT_TRUE(book->CreateHelpBook());
        shelf.AddBook(book);
    }
    // This book is shown, but its type is not one the controller gets. Skipping it does not count
    // as a failure, as the result is still true.
    qmBook* compiled = BooksFixture::MakeBook("Compiled", f.home.Write("docs/c.chm", "x"));
    shelf.AddBook(compiled);
    wxHtmlHelpController controller;
    EXPECT_TRUE(shelf.AddBooksToHelpController(controller));
    const wxHtmlBookRecArray& added = controller.GetHelpData()->GetBookRecArray();
    // Asserted before the record is read by index; of the three books on the shelf only the first
    // meets both conditions.
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ("One", added[0].GetTitle());
}
