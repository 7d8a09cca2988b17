#include "foundation/files/fileurl.h"

#include "foundation/files/archivefs.h"
#include "foundation/files/rawarchives.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/stream.h>

#include <memory>

TEST(FileUrl, LinuxPathsRoundTrip)
{
    const wxString paths[] = {
        "/home/anna/notes.txt",
        "/home/anna/a b/x.txt",
        "/tmp/100% sure#2: draft.txt",
        wxString::FromUTF8("/home/anna/caf\xc3\xa9/\xe4\xb8\xad.txt"),
    };
    for (const wxString& path : paths)
    {
        const wxString url = wxFilenameToFileURL(path);
        EXPECT_TRUE(url.StartsWith("file:///")) << url;
        EXPECT_FALSE(url.Contains("#")) << url;
        EXPECT_EQ(wxFileURLToFilename(url), path) << url;
    }
    // Relative paths and ".." become absolute before they become URLs.
    qmTempDir dir;
    const wxString url = wxFilenameToFileURL(dir.Path() + "/sub/../x.txt");
    EXPECT_EQ(wxFileURLToFilename(url), dir.Path() + "/x.txt");
}

// A folder named as a scrapbook the writer called "Keeper: notes", and its siblings: the toolkit's file
// system reads the URL of each file (and of a help book's page inside it) as the file itself, not as a
// protocol, anchor or query found in the name.
TEST(FileUrl, TheFileSystemOpensEveryNameThroughItsUrl)
{
    qmProgramArchiveHandler();
    qmTempDir dir;
    const char* const folders[] = {"Keeper: notes", "Take #2", "What? 100%", "a:b#c?d%e f", "plain"};
    for (const char* folder : folders)
    {
        const wxString picture = dir.Write(wxString::FromUTF8(folder) + "/thumb: 1.jpg", "picture bytes");
        const wxString book = dir.Write(wxString::FromUTF8(folder) + "/Keeper: notes.htb",
                                        qmBuildZip({{"book.hhp", "[OPTIONS]\r\nTitle=Guide\r\n"},
                                                    {"page one.html", "<html>one</html>"}}));
        wxFileSystem fs;
        const wxString url = wxFilenameToFileURL(picture);
        std::unique_ptr<wxFSFile> file(fs.OpenFile(url));
        ASSERT_NE(nullptr, file) << url;
        char bytes[32] = {};
        file->GetStream()->Read(bytes, sizeof bytes - 1);
        EXPECT_STREQ("picture bytes", bytes) << url;
        EXPECT_EQ(picture, wxFileSystem::URLToFileName(url).GetFullPath()) << url;

        // The names inside a book are the exporter's own plain names, taken by the archive as they stand.
        const wxString inside = wxFilenameToFileURL(book) + "#zip:page one.html";
        std::unique_ptr<wxFSFile> page(fs.OpenFile(inside));
        ASSERT_NE(nullptr, page) << inside;
        char text[32] = {};
        page->GetStream()->Read(text, sizeof text - 1);
        EXPECT_STREQ("<html>one</html>", text) << inside;
    }
    EXPECT_EQ("Keeper%3A%20notes/a%23b%3Fc%25d.jpg", wxEscapeUrlPath(wxT("Keeper: notes/a#b?c%d.jpg")));
}

TEST(FileUrl, UrlsToPaths)
{
    struct Case
    {
        const char* url;
        const char* path;
    };
    const Case cases[] = {
        {"file:///home/x", "/home/x"},
        {"file:/home/x", "/home/x"},
        {"file://localhost/home/a%20b", "/home/a b"},
        {"file:///C:/a%20b/x.txt", "C:/a b/x.txt"},
        {"file://server/share/x.txt", "//server/share/x.txt"},
        {"file:///home/caf%C3%A9", "/home/caf\xc3\xa9"},
        {"file:///home/caf%E9", "/home/caf\xc3\xa9"}, // Latin-1 when the bytes are not UTF-8
        {"file:///home/x%", ""},
        {"file:///home/x%2", ""},
        {"file:///home/x%00y", ""},
        {"file:///home/x%2/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxFileURLToFilename(c.url), wxString::FromUTF8(c.path)) << c.url;
}

TEST(FileUrl, EscapeDigitsAndUnescaping)
{
    EXPECT_EQ(wxEscapedDigitValue('0'), 0);
    EXPECT_EQ(wxEscapedDigitValue('9'), 9);
    EXPECT_EQ(wxEscapedDigitValue('a'), 10);
    EXPECT_EQ(wxEscapedDigitValue('F'), 15);
    EXPECT_EQ(wxEscapedDigitValue('z'), 35);
    EXPECT_EQ(wxEscapedDigitValue('-'), -1);
    EXPECT_EQ(wxEscapedDigitValue(wxUniChar(0x141)), 10); // low byte 0x41 is "A"

    EXPECT_EQ(wxUnescapeFileUrl("a%20b"), "a b");
    EXPECT_EQ(wxUnescapeFileUrl("%C3%A9"), wxString::FromUTF8("\xc3\xa9"));
    EXPECT_EQ(wxUnescapeFileUrl("%1K"), "\x14"); // letters beyond F overlap the bits
    EXPECT_EQ(wxUnescapeFileUrl("x%-1"), "");
    EXPECT_EQ(wxUnescapeFileUrl("%"), "");
    EXPECT_EQ(wxUnescapeFileUrl("ab%4"), "");
    EXPECT_EQ(wxUnescapeFileUrl("a%00"), "");
    // A raw zero character (a damaged link file) would cut the path short just the same.
    EXPECT_EQ(wxUnescapeFileUrl(wxString("a\0b", 3)), "");
    EXPECT_EQ(wxFileURLToFilename(wxString("fi\0//home/x", 12)), "");
    // Raw letters of any script come through whole, not cut to their low byte.
    const wxString raw = wxString::FromUTF8("\xe4\xb8\xad%20\xc3\xa9");
    EXPECT_EQ(wxUnescapeFileUrl(raw), wxString::FromUTF8("\xe4\xb8\xad \xc3\xa9"));
}

TEST(FileUrl, Utf8Repairs)
{
    EXPECT_EQ(wxStringFromUtf8("caf\xc3\xa9"), wxString::FromUTF8("caf\xc3\xa9"));
    EXPECT_EQ(wxStringFromUtf8("caf\xe9"), "");
    EXPECT_EQ(wxStringFromUtf8(nullptr), "");

    const wxString doubled = wxString("caf\xc3\xa9", wxConvISO8859_1);
    EXPECT_EQ(wxFixDoubleEncodedUtf8(doubled), wxString::FromUTF8("caf\xc3\xa9"));
    const wxString wide = wxString::FromUTF8("\xc3\x83\xc2\xa9 \xe4\xb8\xad");
    EXPECT_EQ(wxFixDoubleEncodedUtf8(wide), wide);
    const wxString latin = wxString("caf\xe9", wxConvISO8859_1);
    EXPECT_EQ(wxFixDoubleEncodedUtf8(latin), latin);
}

TEST(FileUrl, UrlTextUnescaping)
{
    struct Case
    {
        const char* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {"plain", L"plain"},
        {"a%20b", L"a b"},
        {"%41%4a%4A", L"AJJ"},
        {"%E9", L"%E9"},      // the first character must be a decimal digit
        {"100%", L"100%"},    // too short to be an escape
        {"50%2", L"50%2"},
        {"%00x", L"%00x"},    // never a zero character
        {"%3c%3E", L"<>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxUnescapeUrlText(c.in), wxString(c.out)) << c.in;
}

TEST(FileUrl, SplitsAnchors)
{
    wxString before, anchor;
    EXPECT_TRUE(wxSplitUrlAnchor("page.htm#top", before, anchor));
    EXPECT_EQ(before, "page.htm");
    EXPECT_EQ(anchor, "top");

    EXPECT_TRUE(wxSplitUrlAnchor("a#b#c", before, anchor));
    EXPECT_EQ(before, "a#b");
    EXPECT_EQ(anchor, "c");

    // The last "#" belongs to a character reference: no split, even with an earlier "#".
    EXPECT_FALSE(wxSplitUrlAnchor("x.htm#s?q=caf&#233", before, anchor));
    EXPECT_EQ(before, "x.htm#s?q=caf&#233");
    EXPECT_EQ(anchor, "");

    EXPECT_FALSE(wxSplitUrlAnchor("none", before, anchor));
    EXPECT_EQ(before, "none");
}
