// The last steps of a generator run: obfuscated fonts and their encryption document, the content files
// copied, the EPUB zipped, the Mobi converters, the comic information, and whole runs checked by epubcheck.
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/sha1.h"
#include "ebook/writer/xhtmlpages.h"
#include "foundation/files/shell.h"
#include "foundation/ui/metafile.h"

#include "ebooktestbook.h"
#include "support/fulldisk.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <algorithm>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Gives the digest as 40 lowercase hex digits, the form in which the vectors below are written.
// The buffer has 21 bytes because ebSha1Digest puts a zero after the 20 bytes of the digest, and
// that zero is checked here on every call.
std::string OutputSha1Hex(const std::string& data)
{
    unsigned char digest[21];
    ebSha1Digest(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EXPECT_EQ(0, digest[20]);
    std::string hex;
    for (int i = 0; i < 20; ++i)
    {
        static const char digits[] = "0123456789abcdef";
        // The high half of each byte comes first, so the byte 0xa9 becomes "a9", as in the digest
        // of "abc".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

// The entry names of a zip in their order.
std::vector<std::string> OutputZipNames(const wxString& path)
{
    // GetNextEntry hands each entry over to the caller. The unique_ptr declared in the loop
    // condition frees it at the end of its pass, and the null pointer after the last entry ends
    // the loop. Names are asked for in Unix form, so the tests can compare with forward slashes on
    // any platform.
    std::vector<std::string> names;
    wxFFileInputStream in(path);
    wxZipInputStream zip(in);
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
        names.push_back(entry->GetName(wxPATH_UNIX).utf8_string());
    return names;
}

} // namespace

TEST(EpubOutputTest, Sha1Vectors)
{
    // The lengths matter as much as the texts. SHA-1 works on blocks of 64 bytes and adds at least
    // 9 bytes of padding. The empty text is padding alone, the 56-byte text no longer leaves room
    // for it (56 + 9 = 65) and spills into a second block, and the 112-byte text fills one block
    // and ends in the next (48 + 9 = 57).
    const struct
    {
        std::string text;
        const char* digest;
    } cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopq"
         "rstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.digest, OutputSha1Hex(c.text)) << c.text;

    // Fed in uneven pieces, a text of several blocks gives the digest of the whole.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    ebSha1Context context;
    ebSha1Init(&context);
    // The pieces are 1, 4, 13, 40, 24, 73, 26, 79 and 40 bytes long. The fifth runs from 58 to 82
    // and so crosses the block end at 64, and the eighth, from 181 to 260, crosses two. The last
    // would be 44 bytes, but std::min cuts it to the 40 that are left, so nothing is read past the
    // text.
    for (size_t at = 0, piece = 1; at < text.size(); at += piece, piece = piece * 3 % 97 + 1)
        ebSha1Update(&context, reinterpret_cast<const unsigned char*>(text.data()) + at,
                     std::min(piece, text.size() - at));
    // Twenty bytes are enough for ebSha1Final, while ebSha1Digest below needs the 21st for its
    // closing zero. The comparison therefore covers the first 20 bytes of both.
    unsigned char digest[20];
    ebSha1Final(digest, &context);
    unsigned char whole[21];
    ebSha1Digest(whole, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    EXPECT_EQ(0, std::memcmp(digest, whole, 20));
}

TEST(EpubOutputTest, ObfuscationTwiceGivesTheFontBack)
{
    qmTempDir dir;
    const wxString once = dir.File(wxS("once.ttf"));
    const wxString twice = dir.File(wxS("twice.ttf"));
    const wxString id = wxS("urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427");
    ASSERT_TRUE(ebObfuscateFont(kEbookTestFont, once, id));
    const std::string font = qmReadFileBytes(kEbookTestFont);
    const std::string obfuscated = qmReadFileBytes(once);
    // The sizes are compared first, as a fatal check, because the substr calls below need both
    // files to hold at least 1040 bytes; a shorter string would make substr(1040) throw.
    ASSERT_EQ(font.size(), obfuscated.size());
    EXPECT_NE(font.substr(0, 1040), obfuscated.substr(0, 1040));
    // Only the first 1040 bytes are changed, which is 52 rounds of the 20-byte key. The rest of
    // the font must come through byte for byte.
    EXPECT_EQ(font.substr(1040), obfuscated.substr(1040));
    ASSERT_TRUE(ebObfuscateFont(once, twice, id));
    EXPECT_EQ(font, qmReadFileBytes(twice));

    // A font shorter than 1040 bytes is combined over its whole length with the key repeating.
    const std::string small(100, '\0');
    // A font of zero bytes makes the key visible: zero combined with a key byte is the key byte
    // itself. Byte 0 and byte 20 of the output must both be key[0], and byte 99 must be key[19].
    const wxString shortFont = dir.Write(wxS("short.ttf"), small);
    ASSERT_TRUE(ebObfuscateFont(shortFont, dir.File(wxS("short.out")), wxS("key")));
    const std::string out = qmReadFileBytes(dir.File(wxS("short.out")));
    ASSERT_EQ(100u, out.size());
    // The key is worked out here independently, as the SHA-1 digest of the three characters of the
    // identifier, and i % 20 starts it again after each 20 bytes.
    unsigned char key[21];
    ebSha1Digest(key, reinterpret_cast<const unsigned char*>("key"), 3);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(key[i % 20], static_cast<unsigned char>(out[i])) << i;
    EXPECT_FALSE(ebObfuscateFont(dir.File(wxS("missing.ttf")), dir.File(wxS("x.ttf")), wxS("key")));
}

TEST(EpubOutputTest, EncryptionDocument)
{
    for (const char* option : {"(none)", "", "IDPF"})
    {
        SCOPED_TRACE(option);
        qmTempDir dir;
        ebEpubWriter writer;
        ebFileLocations& locations = writer.GetFileLocations();
        locations.SetProjectFolder(dir.File(wxS("project")));
        locations.SetWorkingFolder(dir.File(wxS("project/work")));
        locations.SetContentFolder(wxS("OPS"));
        for (const char* name : {"fonts/a.otf", "chapter.xhtml", "fonts/b & c.otf"})
        {
            ebHtmlFile file(name);
            // Only names that begin with "fonts" are marked, so chapter.xhtml stands between the
            // two fonts as a file that must get no block.
            file.SetObfuscation(std::string(name).find("fonts") == 0);
            locations.GetFiles().Add(file);
        }
        writer.GetOptions().SetFontObfuscation(option);
        // The project folder does not exist yet, so wxPATH_MKDIR_FULL is needed to make it along
        // with the working folder. META-INF is not made here: WriteEncryption has to see to that
        // itself.
        ASSERT_TRUE(wxFileName::Mkdir(locations.GetWorkingFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(writer.WriteEncryption());
        const wxString path = dir.File(wxS("project/work/META-INF/encryption.xml"));
        if (std::string(option) != "IDPF")
        {
            EXPECT_FALSE(wxFileExists(path));
            EXPECT_EQ(0u, writer.GetArchiveNames().GetCount());
            continue;
        }
        const std::string block = "    <enc:EncryptedData>\n"
                                  "        <enc:EncryptionMethod Algorithm=\"http://www.idpf.org/2008/embedding\"/>\n"
                                  "        <enc:CipherData>\n"
                                  "            <enc:CipherReference URI=\"%s\"/>\n"
                                  "        </enc:CipherData>\n"
                                  "    </enc:EncryptedData>\n";
        std::string expected = "<?xml version=\"1.0\" ?>\n"
                               "<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
                               "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\">\n";
        // The addresses count from the root of the archive, so the content folder OPS stands in
        // front of each name. The ampersand is escaped for XML, while the blanks stay as they are.
        for (const char* uri : {"OPS/fonts/a.otf", "OPS/fonts/b &amp; c.otf"})
        {
            // Each font starts from a fresh copy of the block, whose two characters "%s" are
            // replaced by its address. The comparison below is for the exact bytes, so the order
            // of the files and the indentation count too.
            std::string one = block;
            one.replace(one.find("%s"), 2, uri);
            expected += one;
        }
        expected += "</encryption>\n";
        EXPECT_EQ(expected, qmReadFileBytes(path));
        // The document has to be in the archive list as well as on disk, since the list is what
        // decides what goes into the zip.
        ASSERT_EQ(1u, writer.GetArchiveNames().GetCount());
        EXPECT_EQ(wxS("META-INF/encryption.xml"), writer.GetArchiveNames()[0]);
    }
}

// The EPUB goes to the output path itself when it is wanted. When it is made only for the
// converter, it gets a name of its own: an ending of .epub or .mobi in either case is dropped and
// "_mobitemp.epub" is added, so book.MOBI gives book_mobitemp.epub, while another ending such as
// .txt stays. The dot in the folder /b.d is not taken for an ending. With neither option the path
// is empty.
TEST(EpubOutputTest, ArchivePaths)
{
    const struct
    {
        const char* output;
        bool epub;
        bool forMobi;
        const char* archive;
    } cases[] = {
        {"/b/book.epub", true, false, "/b/book.epub"},     {"/b/book.epub", false, true, "/b/book_mobitemp.epub"},
        {"/b/book.MOBI", false, true, "/b/book_mobitemp.epub"}, {"/b/book.txt", false, true, "/b/book.txt_mobitemp.epub"},
        {"/b.d/book", false, true, "/b.d/book_mobitemp.epub"}, {"/b/book.epub", false, false, ""},
    };
    for (const auto& c : cases)
    {
        ebEpubWriter writer;
        writer.GetFileLocations().SetOutputFile(c.output);
        writer.GetOptions().SetGenerateEpub(c.epub);
        writer.GetOptions().SetGenerateEpubForMobipocket(c.forMobi);
        EXPECT_EQ(wxString(c.archive), writer.GetEpubArchivePath()) << c.output;
    }
}

// Only the images among the content files become pages. The notes in second place are left out and
// use up no number, so the count is 3 and the pictures after them are numbered 1 and 2.
TEST(EpubOutputTest, ComicInfo)
{
    qmTempDir dir;
    ebEpubWriter writer;
    writer.GetBasicInfo().SetAuthor(wxS("Ann & Bo"));
    writer.GetBasicInfo().SetPublisher(wxS("Harbour Press"));
    ebHtmlFileArray& files = writer.GetFileLocations().GetFiles();
    ebHtmlFile cover(wxS("images/cover.jpg"));
    // The guide type "cover" is what gives a page the FrontCover type. The title is separate from
    // it and becomes the bookmark; page1.png has none and so gets no Bookmark attribute at all.
    cover.SetGuideType(wxS("cover"));
    cover.SetTitle(wxS("Cover"));
    files.Add(cover);
    files.Add(ebHtmlFile(wxS("notes.xhtml")));
    files.Add(ebHtmlFile(wxS("images/page1.png")));
    ebHtmlFile second(wxS("images/page2.png"));
    second.SetTitle(wxS("Night <1>"));
    files.Add(second);
    const wxString path = dir.File(wxS("ComicInfo.xml"));
    ASSERT_TRUE(writer.WriteComicInfo(path));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n"
              "<ComicInfo xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "  <Writer>Ann &amp; Bo</Writer>\n"
              "  <Publisher>Harbour Press</Publisher>\n"
              "  <PageCount>3</PageCount>\n"
              "  <Pages>\n"
              "    <Page Image=\"0\" Type=\"FrontCover\" Bookmark=\"Cover\"/>\n"
              "    <Page Image=\"1\"/>\n"
              "    <Page Image=\"2\" Bookmark=\"Night &lt;1&gt;\"/>\n"
              "  </Pages>\n"
              "</ComicInfo>\n",
              qmReadFileBytes(path));
    // The folder is missing, so the file cannot be made, and the failure must come back as false.
    EXPECT_FALSE(writer.WriteComicInfo(dir.File(wxS("no/such/folder/ComicInfo.xml"))));
}

// Checks the raw bytes of the first entry, because EPUB readers recognise a book by finding its
// media type at a fixed place near the start. Then checks that a failed archive leaves an existing
// book alone.
TEST(EpubOutputTest, ZipFilesByteFormAndFailures)
{
    qmTempDir dir;
    ebEpubWriter writer;
    wxArrayString paths, names;
    paths.Add(dir.Write(wxS("w/mimetype"), "application/epub+zip"));
    names.Add(wxS("mimetype"));
    paths.Add(dir.Write(wxS("w/META-INF/container.xml"), "<container/>"));
    names.Add(wxS("META-INF/container.xml"));
    // Five thousand equal bytes compress well, so this entry shows that files after the mimetype
    // are deflated. The name has a blank and a letter outside ASCII, which must come back
    // unchanged from the zip.
    paths.Add(dir.Write(wxS("w/OPS/Kapitel \xC3\xBC.xhtml"), std::string(5000, 'x')));
    names.Add(wxString::FromUTF8("OPS/Kapitel \xC3\xBC.xhtml"));
    const wxString book = dir.File(wxS("book.epub"));
    ASSERT_TRUE(writer.ZipFiles(book, paths, names, -1)) << writer.GetLog();
    const std::string bytes = qmReadFileBytes(book);
    // The checks below read fixed places up to byte 58, so a shorter file has to stop the test
    // here.
    ASSERT_GT(bytes.size(), 60u);
    // A local zip header is 30 bytes long, followed by the name and any extra field, then the
    // data. The 8 letters of "mimetype" and the 20 of the media type can stand side by side at
    // byte 30 only if the extra field is empty and the data is stored uncompressed.
    EXPECT_EQ("mimetypeapplication/epub+zip", bytes.substr(30, 28));
    EXPECT_EQ(std::string("PK\x03\x04", 4), bytes.substr(0, 4));
    EXPECT_EQ(0, bytes[6] & 0x08) << "no data descriptor";
    EXPECT_EQ(0, bytes[8]) << "stored";
    EXPECT_EQ(0, bytes[28] | bytes[29]) << "no extra field";
    // Bytes 18 and 22 begin the compressed and the full size, lowest byte first. Both are 20, the
    // length of "application/epub+zip", because the entry is stored. With a data descriptor the
    // sizes could be left to follow the data, so they must be filled in here.
    EXPECT_EQ(20, static_cast<unsigned char>(bytes[18]));
    EXPECT_EQ(20, static_cast<unsigned char>(bytes[22]));
    EXPECT_EQ((std::vector<std::string>{"mimetype", "META-INF/container.xml", "OPS/Kapitel \xC3\xBC.xhtml"}),
              OutputZipNames(book));
    {
        wxFFileInputStream in(book);
        wxZipInputStream zip(in);
        std::unique_ptr<wxZipEntry> entry;
        // The comma expression takes the next entry and then tests it, so the loop stops at the
        // first name under OPS or, with a null pointer, at the end of the archive. The assertion
        // after it tells the two apart.
        while ((entry.reset(zip.GetNextEntry()), entry) && !entry->GetName().StartsWith(wxS("OPS")))
        {
        }
        ASSERT_TRUE(entry);
        EXPECT_EQ(wxZIP_METHOD_DEFLATE, entry->GetMethod());
    }

    // A listed file gone by zip time, or a name that leaves the folder, fails the archive and the last
    // good book stays.
    const struct
    {
        const char* what;
        const char* name;
        bool remove;
    } failures[] = {{"missing", "OPS/gone.xhtml", true}, {"climbing", "OPS/../../evil.xhtml", false},
                    {"absolute", "/tmp/evil.xhtml", false}};
    for (const auto& f : failures)
    {
        SCOPED_TRACE(f.what);
        // Each case starts from the three good files and adds its bad one last, so nothing before
        // that entry can be the cause of the failure.
        wxArrayString morePaths = paths, moreNames = names;
        // The file is written anew for each case. For the climbing and the absolute name it is
        // there and readable, which leaves the name as the only reason to refuse it.
        const wxString extra = dir.Write(wxS("w/extra.xhtml"), "x");
        if (f.remove)
            wxRemoveFile(extra);
        morePaths.Add(extra);
        moreNames.Add(f.name);
        writer.ClearLog();
        EXPECT_FALSE(writer.ZipFiles(book, morePaths, moreNames, -1));
        // The message gives the path of the source file and not the name in the archive. The log
        // was cleared just before, so it must hold this line and nothing else.
        EXPECT_EQ(wxString::Format(wxS("Could not add %s to epub archive.\n"), extra), writer.GetLog());
        EXPECT_EQ(bytes, qmReadFileBytes(book));
    }
}

// A book written to a disk that fills part-way (a picture of the book does not compress): the writer's log
// says why, the last good book stays, no temporary file is left, and the program goes on (the zip stream,
// left in an entry by the failed write, crashed in its destructor).
TEST(EpubOutputTest, ZipFilesOnADiskThatFillsPartWay)
{
    qmTempDir dir;
    wxArrayString paths, names;
    paths.Add(dir.Write(wxS("w/mimetype"), "application/epub+zip"));
    names.Add(wxS("mimetype"));
    // Bytes from a simple generator stand in for a compressed picture. Deflate cannot shrink them,
    // so the 80000 bytes are sure to run past the limit of 40000. A run of equal bytes would fit
    // and the write would succeed.
    std::string picture(80000, '\0');
    unsigned state = 5;
    for (char& byte : picture)
    {
        // The unsigned product wraps round by design. From 5 the first state is 1222621274, and
        // the byte taken from its upper half is 0xDF; the low bits of such a generator repeat too
        // soon to be used.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    paths.Add(dir.Write(wxS("w/OPS/cover.jpg"), picture));
    names.Add(wxS("OPS/cover.jpg"));
    // The book gets a folder apart from its sources, so that the count of files at the end sees
    // the book and whatever the writer left beside it.
    qmTempDir out;
    const wxString book = out.Write(wxS("book.epub"), "the last good book");
    // The block answers with a number that comes back as run.status: 0 when ZipFiles failed and
    // the log says why, 1 when it claimed success, 2 when it failed without the message.
    const qmFullDiskRun run = qmRunWithFullDiskAfter(40000, [&] {
        ebEpubWriter writer;
        if (writer.ZipFiles(book, paths, names, -1))
            return 1;
        return writer.GetLog().Contains(wxS("Could not write to ") + book + wxS(": ")) ? 0 : 2;
    });
    // A crash is ruled out first, since the status of a run that crashed would say nothing about
    // the writer.
    ASSERT_FALSE(run.Crashed()) << run.Describe();
    EXPECT_EQ(0, run.status) << "1: reported as made, 2: no message";
    EXPECT_EQ("the last good book", qmReadFileBytes(book));
    wxArrayString left;
    // Hidden files are included, because a temporary file may have a name that starts with a dot.
    // The one file expected is the book itself.
    wxDir::GetAllFiles(out.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(1u, left.size()) << "a temporary file stayed behind";
}

// CopyContentFiles is called after PrepareFolders and ConvertTextFiles, in the order of a real
// run. It fills two lists that go together by index, the names in the archive and the paths on
// disk, and ZipFiles takes such a pair.
TEST(EpubOutputTest, CopyContentFilesRefusesMissingAndEscapingFiles)
{
    EbookTestBook book("2");
    ebEpubWriter& writer = book.writer;
    ASSERT_TRUE(writer.PrepareFolders());
    ASSERT_TRUE(writer.ConvertTextFiles(0, wxS("UTF-8")));
    ASSERT_TRUE(writer.CopyContentFiles(false)) << writer.GetLog();
    EXPECT_EQ((std::vector<wxString>{wxS("OPS/chapter1.xhtml"), wxS("OPS/chapter2.xhtml"),
                                     wxS("OPS/fonts/DejaVuSans.ttf")}),
              std::vector<wxString>(writer.GetArchiveNames().begin(), writer.GetArchiveNames().end()));
    // The font is stored obfuscated with the book's identifier.
    const wxString stored = writer.GetArchivePaths()[2];
    const wxString restored = book.dir.File(wxS("restored.ttf"));
    ASSERT_TRUE(ebObfuscateFont(stored, restored, wxS("urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427")));
    EXPECT_EQ(qmReadFileBytes(kEbookTestFont), qmReadFileBytes(restored));

    // A source deleted since: told, and its old copy in the working folder is not listed.
    writer.ClearOutput();
    // The converted copy from the first pass may still lie in the working folder. The missing
    // source must decide, or a chapter the author has deleted would go on appearing in the book.
    wxRemoveFile(book.dir.File(wxS("project/chapter2.xhtml")));
    EXPECT_FALSE(writer.CopyContentFiles(false));
    EXPECT_EQ(wxS("Could not find the content file ") + book.dir.File(wxS("project/chapter2.xhtml")) + wxS(".\n"),
              writer.GetLog());
    EXPECT_EQ(wxNOT_FOUND, writer.GetArchiveNames().Index(wxS("OPS/chapter2.xhtml")));

    // Names that climb out of the book are refused before anything is copied; remote ones are passed by.
    for (const char* name : {"../outside.css", "/etc/passwd.css", "a/../../b.css"})
    {
        SCOPED_TRACE(name);
        EbookTestBook hostile("2");
        // Only the remote sheet and the bad name are left in the list. The remote one is neither
        // copied nor listed, so the count of archive names must be 0.
        hostile.writer.GetFileLocations().GetFiles().Clear();
        hostile.writer.GetFileLocations().GetFiles().Add(ebHtmlFile(wxS("https://example.org/x.css")));
        hostile.writer.GetFileLocations().GetFiles().Add(ebHtmlFile(name));
        ASSERT_TRUE(hostile.writer.PrepareFolders());
        hostile.writer.ClearLog();
        EXPECT_FALSE(hostile.writer.CopyContentFiles(false));
        EXPECT_EQ(0u, hostile.writer.GetArchiveNames().GetCount());
        EXPECT_FALSE(wxFileExists(hostile.dir.File(wxS("project/outside.css"))));
        EXPECT_FALSE(wxFileExists(hostile.dir.File(wxS("b.css"))));
    }
}

// Makes a whole book for each EPUB version and looks at it twice: at the order and the first bytes
// of the archive, which a reader depends on, and through epubcheck for everything else.
TEST(EpubOutputTest, GeneratedBooksPassEpubCheck)
{
    for (const char* version : {"2", "3"})
    {
        SCOPED_TRACE(version);
        EbookTestBook book(version);
        ASSERT_TRUE(book.Generate()) << book.writer.GetLog();
        const std::vector<std::string> names = OutputZipNames(book.Output());
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ("mimetype", names[0]);
        EXPECT_EQ("META-INF/container.xml", names[1]);
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "META-INF/encryption.xml"));
        EXPECT_EQ("mimetypeapplication/epub+zip", qmReadFileBytes(book.Output()).substr(30, 28));
        EXPECT_EQ(1, book.writer.GetOutcome());

        wxArrayString report;
        const long status = EbookTestEpubCheck(book.Output(), report);
        // A status of -1 means that the checker could not be run. It is a fatal failure, so that a
        // machine without epubcheck does not pass the test by finding no messages.
        ASSERT_NE(-1, status) << "epubcheck is installed by ./test through scripts/install-deps";
        EXPECT_EQ(0, status) << wxJoin(report, '\n');
        // The lines are looked at one by one as well, so that a failure names the message. Lines
        // with other beginnings, such as warnings, do not fail this loop.
        for (const wxString& line : report)
            EXPECT_FALSE(line.StartsWith(wxS("ERROR")) || line.StartsWith(wxS("FATAL"))) << line;
    }
}

TEST(EpubOutputTest, GeneratedRulesJoinTheAuthorsSheetInTheBook)
{
    // The sheet is the book's style sheet and one of its content files too: the copy step must not put
    // the author's file back over the book's copy that holds the generated rules.
    EbookTestBook book("3");
    book.writer.GetOptions().SetGenerateCss(true);
    book.writer.GetFileLocations().GetFiles().Add(ebHtmlFile(wxS("style.css")));
    const std::string own = qmReadFileBytes(book.dir.File(wxS("project/style.css")));
    // The second run meets a working folder in which the sheet already holds generated rules. It
    // must again begin with the author's text, and the author's own file must not have changed.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        ASSERT_TRUE(book.Generate()) << book.writer.GetLog();
        const std::string copy = qmReadFileBytes(book.dir.File(wxS("project/work/OPS/style.css")));
        // Position 0 means that the author's sheet comes first and whole, with the generated rules
        // after it. In CSS later rules win over earlier ones of the same weight, so the order
        // matters.
        EXPECT_EQ(0u, copy.find(own)) << copy;
        EXPECT_NE(std::string::npos, copy.find(".p_normal { text-indent: 10mm;")) << copy;
        EXPECT_EQ(qmReadFileBytes(book.dir.File(wxS("project/style.css"))), own);
        const std::vector<std::string> names = OutputZipNames(book.Output());
        // The sheet reaches the writer by two ways, as style sheet and as content file, yet may
        // have only one entry in the zip.
        EXPECT_EQ(1, std::count(names.begin(), names.end(), "OPS/style.css"));
    }
}

TEST(EpubOutputTest, FixedLayoutBooksDeclareEveryPrefixAndOnlySpreadsThatHaveAValue)
{
    // An empty spread setting and the iBooks binding hidden: the checker finds no empty rendition value
    // and no undeclared prefix. The pages have no viewports, which a fixed-layout book would need; those
    // messages are not what is looked at here.
    for (const char* spread : {"", "Landscape"})
    {
        SCOPED_TRACE(spread);
        EbookTestBook book("3");
        ebEpubOptions& options = book.writer.GetOptions();
        options.SetFixedLayout(true);
        options.SetSynthesizeSpreads(spread);
        options.SetIBooks(true);
        options.SetShowBinding(false);
        ASSERT_TRUE(book.Generate()) << book.writer.GetLog();
        wxArrayString report;
        const long status = EbookTestEpubCheck(book.Output(), report);
        ASSERT_NE(-1, status) << "epubcheck is installed by ./test through scripts/install-deps";
        // Only errors that name content.opf count here, since the rendition values and the
        // prefixes stand in that file. The status is not compared with 0, because the missing
        // viewports are reported as well.
        for (const wxString& line : report)
            if (line.StartsWith(wxS("ERROR")) || line.StartsWith(wxS("FATAL")))
                EXPECT_TRUE(line.Find(wxS("content.opf")) == wxNOT_FOUND) << line;
    }
}

TEST(EpubOutputTest, AnEpub2BookWithAnAdobePageMapIsMade)
{
    // The page map is written into the working folder by the run itself: it has no source in the project
    // folder, yet the book is made and lists it once; running again gives the same.
    EbookTestBook book("2");
    book.writer.GetOptions().SetGenerateAdobePageMap(true);
    // Names and targets are two lists joined by index: the page "1" points to chapter1.xhtml,
    // which gives the page element looked for at the end of the test.
    book.writer.GetPageMap().GetPageNames().Add(wxS("1"));
    book.writer.GetPageMap().GetPageTargets().Add(wxS("chapter1.xhtml"));
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        // Cleared on each pass, so that the search for "Could not" sees the messages of this run
        // alone.
        book.writer.ClearLog();
        ASSERT_TRUE(book.Generate()) << book.writer.GetLog();
        EXPECT_EQ(wxNOT_FOUND, book.writer.GetLog().Find(wxS("Could not"))) << book.writer.GetLog();
        const std::vector<std::string> names = OutputZipNames(book.Output());
        EXPECT_EQ(1, std::count(names.begin(), names.end(), "OPS/pageMap.xml"));
        wxArrayString report;
        const long status = EbookTestEpubCheck(book.Output(), report);
        ASSERT_NE(-1, status) << "epubcheck is installed by ./test through scripts/install-deps";
        // The spine's reference to the map is Adobe's extension, which the checker does not know; nothing
        // else may be wrong.
        for (const wxString& line : report)
            if (line.StartsWith(wxS("ERROR")) || line.StartsWith(wxS("FATAL")))
                EXPECT_NE(wxNOT_FOUND, line.Find(wxS("attribute \"page-map\" not allowed"))) << line;
    }
    const std::string map = qmReadFileBytes(book.dir.File(wxS("project/work/OPS/pageMap.xml")));
    EXPECT_NE(std::string::npos, map.find("<page name=\"1\" href=\"chapter1.xhtml\" />")) << map;
}

TEST(EpubOutputTest, ACancelledRunWritesNothingAndKeepsTheLastBook)
{
    // Answers false at the first question, which asks the generator to stop. The message is noted
    // before that, so the list shows how often the generator asked: exactly once, before any work.
    struct CancelAtOnce : ebProgressReporter
    {
        bool Update(int, const wxString& message, bool*) override
        {
            messages.Add(message);
            return false;
        }
        wxArrayString messages;
    };
    EbookTestBook book("2");
    ASSERT_TRUE(book.Generate());
    const std::string earlier = qmReadFileBytes(book.Output());
    // The file was made by the first run. With it gone, its return would show that the cancelled
    // run had written something.
    wxRemoveFile(book.dir.File(wxS("project/work/mimetype")));
    CancelAtOnce reporter;
    // The writer is given the address of the reporter, so the object has to outlive each run that
    // uses it.
    book.writer.SetProgressReporter(&reporter);
    book.writer.ClearLog();
    EXPECT_FALSE(book.writer.Generate());
    ASSERT_EQ(1u, reporter.messages.GetCount());
    EXPECT_EQ(wxS("Creating content for book.epub..."), reporter.messages[0]);
    // A cancelled run returns false like a failed one but leaves the log empty: stopping at the
    // user's wish is not reported as an error.
    EXPECT_TRUE(book.writer.GetLog().empty());
    EXPECT_FALSE(wxFileExists(book.dir.File(wxS("project/work/mimetype"))));
    EXPECT_EQ(earlier, qmReadFileBytes(book.Output()));

    // A run that fails at the archive (a listed page deleted before zipping) keeps the earlier book too.
    struct DeleteAtArchive : ebProgressReporter
    {
        bool Update(int step, const wxString& message, bool*) override
        {
            steps.push_back(step);
            // This message comes when the content is already written and listed but not yet
            // zipped. Deleting the page now makes the archive step fail; earlier, the run could
            // simply have written it again.
            if (message.StartsWith(wxS("Creating book")))
                wxRemoveFile(page);
            return true;
        }
        wxString page;
        std::vector<int> steps;
    } deleting;
    deleting.page = book.dir.File(wxS("project/work/OPS/chapter2.xhtml"));
    book.writer.SetProgressReporter(&deleting);
    EXPECT_FALSE(book.writer.Generate());
    EXPECT_NE(wxNOT_FOUND, book.writer.GetLog().Find(wxS("Could not add ") + deleting.page));
    EXPECT_EQ(earlier, qmReadFileBytes(book.Output()));
    // The step counter goes on from the cancelled run.
    EXPECT_EQ((std::vector<int>{0, 1}), deleting.steps);
}

TEST(EpubOutputTest, MobiConverters)
{
    // Converters the test writes: each prints its lines and makes (or not) the file it was asked for.
    struct Case
    {
        const char* what;
        bool calibre;
        const char* script; // run by /bin/sh with the arguments
        bool made;
    };
    // The line "for last; do :; done" leaves the last argument in $last. For kindlegen that is the
    // package file, and the book appears beside it, content.opf giving content.mobi; for calibre
    // it is the output file itself. Both failing scripts end with a successful echo and so exit
    // with 0, which means that the exit status alone cannot show the failure.
    const Case cases[] = {
        {"kindlegen succeeds", false,
         "echo 'Info(prcgen): building'\necho 'Warning(prcgen): no cover' >&2\n"
         "for last; do :; done\ncp \"$last\" \"${last%.opf}.mobi\"\n",
         true},
        {"kindlegen errs", false, "echo 'Error(prcgen): bad package'\n", false},
        {"calibre succeeds", true, "for last; do :; done\necho converted > \"$last\"\n", true},
        {"calibre makes nothing", true, "echo 'nothing to do'\n", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EbookTestBook book("2");
        book.writer.GetOptions().SetGenerateMobipocket(true);
        book.writer.GetOptions().SetUseCalibreConvert(c.calibre);
        book.writer.GetOptions().SetKindleGenLocale(wxS("en"));
        const wxString script = book.dir.Write(wxS("bin/convert tool"), std::string("#!/bin/sh\n") + c.script);
        // A freshly written file is not executable, and the command names the script itself and
        // not a shell, so it needs the permission.
        ASSERT_EQ(0, chmod(script.fn_str(), 0755));
        // The command holds the program's path with a blank, quoted, and a fixed argument.
        const wxString command = wxS("'") + script + wxS("' --quiet");
        if (c.calibre)
            book.writer.SetCalibreCommand(command);
        else
            book.writer.SetKindleGenCommand(command);
        const wxString mobi = book.dir.File(wxS("out/book.mobi"));
        // An older Mobi file lies in place before each run. A conversion that works must replace
        // it, one that fails must leave it as it was, and in neither case may a .bak file remain.
        book.dir.Write(wxS("out/book.mobi"), "earlier");
        EXPECT_EQ(c.made, book.Generate()) << book.writer.GetLog();
        EXPECT_FALSE(wxFileExists(mobi + wxS(".bak")));
        const wxString log = book.writer.GetLog();
        if (c.made)
        {
            EXPECT_NE("earlier", qmReadFileBytes(mobi));
            EXPECT_NE(wxNOT_FOUND, log.Find(wxS("Created ") + mobi + wxS(".")));
            EXPECT_EQ(1, book.writer.GetOutcome());
        }
        else
        {
            EXPECT_EQ("earlier", qmReadFileBytes(mobi));
            EXPECT_NE(wxNOT_FOUND, log.Find(wxS("Sorry, could not create MobiPocket file.")));
            EXPECT_NE(wxNOT_FOUND, log.Find(wxS("In particular, the command ") + command + wxS(" does not exist.")))
                << "a command with arguments is no file";
            // The outcome tells the two ends apart: 2 here, where the Mobi file could not be made,
            // and 1 above, where it was.
            EXPECT_EQ(2, book.writer.GetOutcome());
        }
        if (std::string(c.what) == "kindlegen succeeds")
        {
            // The script writes its first line to standard output and its second to standard
            // error. Both must be collected, with the output before the errors.
            EXPECT_EQ(wxS("Info(prcgen): building\nWarning(prcgen): no cover\n"), book.writer.GetConverterOutput());
            // The locale option follows the command's own fixed argument, and the quotation mark
            // after it opens the path of the package file.
            EXPECT_NE(wxNOT_FOUND, log.Find(wxS("Running ") + command + wxS(" -locale en \"")));
            // The converter made its file among the book's content, and it must not be left there
            // once the result is in the output folder.
            EXPECT_FALSE(wxFileExists(book.dir.File(wxS("project/work/OPS/content.mobi"))));
        }
    }

    // A missing program, and an empty command.
    EbookTestBook missing("2");
    missing.writer.GetOptions().SetGenerateMobipocket(true);
    // This command is a plain path to a program that does not exist, so the log must point to the
    // Kindlegen settings, and the earlier Mobi file must survive the attempt.
    missing.writer.SetKindleGenCommand(missing.dir.File(wxS("no/kindlegen")));
    missing.dir.Write(wxS("out/book.mobi"), "earlier");
    EXPECT_FALSE(missing.Generate());
    EXPECT_NE(wxNOT_FOUND, missing.writer.GetLog().Find(wxS("Could not run ") + missing.dir.File(wxS("no/kindlegen")) +
                                                        wxS(". Please check your Kindlegen settings.")));
    EXPECT_EQ("earlier", qmReadFileBytes(missing.dir.File(wxS("out/book.mobi"))));
    // An empty command is a case of its own with its own message. The log is searched and not
    // compared whole, since the same writer has already made one run.
    missing.writer.SetKindleGenCommand(wxEmptyString);
    EXPECT_FALSE(missing.Generate());
    EXPECT_NE(wxNOT_FOUND,
              missing.writer.GetLog().Find(wxS("The kindlegen command was empty. MobiPocket file not generated.")));
}
