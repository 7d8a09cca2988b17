/*
 * Checks how resource bytes reach a caller of wxAppResources: Init fixes a folder and an archive,
 * and a load looks in the archive first, then for most calls at a loose file of the same name. The
 * fixture writes a real archive and loose files to a temporary directory, so the name asked for
 * decides which source a test exercises. Outcomes are read from three places: the return value,
 * the output argument, and a log capture created before the calls it watches. The DPI override and
 * wxWidgets' file system handlers are process-wide, so the tests that use them reset or guard
 * them.
 */
#include "foundation/text/appresources.h"
#include "platform/display.h"
#include "testarchive.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace {
// A resource folder with an archive "en_GB/quillmere.bin" and a few loose files beside it.
class AppResourcesTest : public ::testing::Test
{
protected:
    // A fatal assertion in here ends the set-up, and gtest then skips the test body.
    void SetUp() override
    {
        // The folder must exist before the archive is written, because a file output stream
        // creates no directories.
        ASSERT_TRUE(wxMkdir(dir.File("en_GB")));
        // The entries reach one path each: bad.png is present but does not decode, latin1.txt ends
        // in a lone 0xE9 and so is not valid UTF-8, names.txt has an empty line and one of two
        // spaces, and bom.txt has a byte order mark and CRLF line ends.
        ASSERT_TRUE(qmWriteTestArchive(dir.File("en_GB/quillmere.bin"),
                                       {
                                           {"Resources/red16.png", qmTestPng(16, 16, *wxRED)},
                                           {"Resources/bad.png", "not a picture"},
                                           {"Resources/about.htm", "<p>caf\xc3\xa9</p>"},
                                           {"Resources/latin1.txt", "caf\xe9"},
                                           {"Resources/empty.txt", ""},
                                           {"Resources/names.txt", "anna\n\nbob\n  \ncarl"},
                                           {"Resources/bom.txt", "\xef\xbb\xbf" "first\r\nsecond\r\n"},
                                       }));
        // None of these names is in the archive, so a load that succeeds can only have used the
        // loose copy. The 8 by 8 size also tells this picture from the 16 by 16 one.
        dir.Write("Resources/loose.png", qmTestPng(8, 8, *wxBLUE));
        dir.Write("Resources/loose-latin1.txt", "caf\xe9");
        dir.Write("Resources/loose.txt", "loose text");
        // Init comes after the archive is written, since the archive path that results depends on
        // what exists on disk.
        ASSERT_TRUE(res.Init(dir.Path(), "en_GB/quillmere.bin"));
    }

    // Declared before res and therefore destroyed after it.
    qmTempDir dir;
    wxAppResources res;
};

// Overrides the screen DPI for one scope, even if an ASSERT leaves it early, so that the value
// does not leak into later tests. Scopes must not be nested: the destructor sets 0, not the
// previous override.
struct ScopedDPI
{
    explicit ScopedDPI(int dpi) { qmSetScreenDPIOverride(dpi); }
    ~ScopedDPI() { qmSetScreenDPIOverride(0); }
};
} // namespace

TEST(AppResourcesPaths, LooseFilesAndArchive)
{
    wxAppResources res;
    // The backslash in the archive name comes back as a slash in the path below.
    res.Init("/opt/app", "en_GB\\quillmere.bin");
    EXPECT_EQ(res.GetResourceFolder(), "/opt/app");
    EXPECT_EQ(res.GetLooseFilePath("Resources/splash.png"), "/opt/app/Resources/splash.png");
    // The joining slash is added only when the name lacks one at its start.
    EXPECT_EQ(res.GetLooseFilePath("/x.png"), "/opt/app/x.png");
    EXPECT_EQ(res.GetArchivePath(), "/opt/app/en_GB/quillmere.bin");
    EXPECT_EQ(res.GetArchiveURL(), "file:///opt/app/en_GB/quillmere.bin");
    // "#zip:" is the wxFileSystem notation for an entry inside an archive.
    EXPECT_EQ(res.GetResourceLocation("Resources/a.png"), "file:///opt/app/en_GB/quillmere.bin#zip:Resources/a.png");

    // No separator is ever removed.
    res.Init("/opt/app/", "/elsewhere/quillmere.bin");
    EXPECT_EQ(res.GetLooseFilePath("/x.png"), "/opt/app//x.png");
    // An absolute archive name is taken as it is and not joined to the folder.
    EXPECT_EQ(res.GetArchivePath(), "/elsewhere/quillmere.bin");

    res.Init("", "a.bin");
    EXPECT_EQ(res.GetLooseFilePath("x.png"), "/x.png");

    // SetArchive replaces both folder and archive. In the URL the space has to be escaped as %20.
    res.SetArchive("/my app", "en_GB/quillmere.bin");
    EXPECT_EQ(res.GetArchiveURL(), "file:///my%20app/en_GB/quillmere.bin");
}

TEST_F(AppResourcesTest, LanguagesWithoutAnArchiveUseBritishEnglish)
{
    wxAppResources french;
    french.Init(dir.Path(), "fr_FR/quillmere.bin");
    // Only the language folder is swapped: fr_FR/quillmere.bin is absent, so en_GB/quillmere.bin
    // under the same root is used.
    EXPECT_EQ(french.GetArchivePath(), dir.File("en_GB/quillmere.bin"));
    wxString text;
    EXPECT_TRUE(french.LoadText(text, "Resources/about.htm"));
    EXPECT_FALSE(text.empty());

    // For an absolute name the substitute is the neighbouring en_GB folder, and "/elsewhere" plays
    // no part.
    wxAppResources absolute;
    absolute.Init("/elsewhere", dir.File("de_DE/quillmere.bin"));
    EXPECT_EQ(absolute.GetArchivePath(), dir.File("en_GB/quillmere.bin"));

    // With its own archive a language keeps it; with none anywhere the name stays as given.
    ASSERT_TRUE(wxMkdir(dir.File("fr_FR")));
    ASSERT_TRUE(qmWriteTestArchive(dir.File("fr_FR/quillmere.bin"), {{"Resources/about.htm", "fr"}}));
    // Init is repeated on the same object now that the French archive exists.
    french.Init(dir.Path(), "fr_FR/quillmere.bin");
    EXPECT_EQ(french.GetArchivePath(), dir.File("fr_FR/quillmere.bin"));
    wxAppResources none;
    none.Init(dir.File("nowhere"), "it_IT/quillmere.bin");
    EXPECT_EQ(none.GetArchivePath(), dir.File("nowhere/it_IT/quillmere.bin"));
}

TEST_F(AppResourcesTest, LoadsPicturesFromTheArchive)
{
    qmLogCapture log;
    wxBitmap bitmap;
    ASSERT_TRUE(res.LoadBitmap(bitmap, "Resources/red16.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
    // A pixel is read as well, since the right size alone would not show that the colours were
    // decoded.
    EXPECT_EQ(bitmap.ConvertToImage().GetRed(3, 3), 255);

    wxImage image;
    ASSERT_TRUE(res.LoadImage(image, "Resources/red16.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), 16);
    wxIcon icon;
    ASSERT_TRUE(res.LoadIcon(icon, "Resources/red16.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(icon.GetWidth(), 16);
    // A load served by the archive is silent, so a single log entry fails the test.
    EXPECT_TRUE(log.GetEntries().empty()) << log.All();
}

TEST_F(AppResourcesTest, LooseFilesStandInAndTheFailureIsStillReported)
{
    qmLogCapture log;
    wxBitmap bitmap;
    ASSERT_TRUE(res.LoadBitmap(bitmap, "Resources/loose.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(bitmap.GetSize(), wxSize(8, 8));
    // The miss in the archive is logged before the loose file is used, so a return of true can go
    // together with one message.
    ASSERT_EQ(log.GetEntries().size(), 1u);
    EXPECT_EQ(log.GetEntries()[0].text,
              "Failed to load bitmap from resources: " + res.GetResourceLocation("Resources/loose.png"));

    wxImage image;
    EXPECT_TRUE(res.LoadImage(image, "Resources/loose.png", wxBITMAP_TYPE_PNG));
    wxIcon icon;
    EXPECT_TRUE(res.LoadIcon(icon, "Resources/loose.png", wxBITMAP_TYPE_PNG));

    // Nowhere at all, or not a picture: not valid, and said so.
    log.Clear();
    // Stays invalid after the first failure, so the second load starts from the same state.
    wxBitmap missing;
    EXPECT_FALSE(res.LoadBitmap(missing, "Resources/none.png", wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(missing.IsOk());
    EXPECT_FALSE(res.LoadBitmap(missing, "Resources/bad.png", wxBITMAP_TYPE_PNG));
    // One message for each failed load; the vain look for a loose file adds none.
    EXPECT_EQ(log.GetEntries().size(), 2u);
    // Emptied first, because the load above left it valid, and a valid picture passed in can count
    // as success, as the next test shows for a bitmap.
    EXPECT_FALSE(res.LoadImage(image = wxImage(), "Resources/none.png", wxBITMAP_TYPE_PNG));
}

TEST_F(AppResourcesTest, ValidPicturesPassedInStayWhenTheEntryIsMissing)
{
    qmLogCapture log;
    wxBitmap bitmap(5, 5);
    // The result says whether the bitmap is usable afterwards, not whether the entry was found, so
    // a caller can pass in a default picture.
    EXPECT_TRUE(res.LoadBitmap(bitmap, "Resources/none.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(bitmap.GetSize(), wxSize(5, 5));
    EXPECT_TRUE(log.GetEntries().empty());
}

TEST_F(AppResourcesTest, ScaledBitmaps)
{
    {
        // 144 DPI is 1.5 times the 96 DPI of the second block, so 16 pixels become 16 * 1.5 = 24.
        // Each block ends its override before the next begins.
        ScopedDPI dpi(144);
        wxBitmap bitmap;
        ASSERT_TRUE(res.LoadScaledBitmap(bitmap, "Resources/red16.png", wxBITMAP_TYPE_PNG, 1.0));
        EXPECT_EQ(bitmap.GetSize(), wxSize(24, 24));

        // A loose file is never rescaled.
        wxLogNull quiet;
        // The wxLogNull silences the report of the archive miss until the block ends.
        wxBitmap loose;
        ASSERT_TRUE(res.LoadScaledBitmap(loose, "Resources/loose.png", wxBITMAP_TYPE_PNG, 1.0));
        EXPECT_EQ(loose.GetSize(), wxSize(8, 8));

        // A bitmap that is already valid is left as it is.
        wxBitmap given(3, 3);
        EXPECT_TRUE(res.LoadScaledBitmap(given, "Resources/red16.png", wxBITMAP_TYPE_PNG, 1.0));
        EXPECT_EQ(given.GetSize(), wxSize(3, 3));
    }
    {
        ScopedDPI dpi(96);
        wxBitmap bitmap;
        ASSERT_TRUE(res.LoadScaledBitmap(bitmap, "Resources/red16.png", wxBITMAP_TYPE_PNG, 1.0));
        EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
    }
}

TEST_F(AppResourcesTest, Texts)
{
    wxString text;
    ASSERT_TRUE(res.LoadText(text, "Resources/about.htm"));
    EXPECT_EQ(text, wxString::FromUTF8("<p>caf\xc3\xa9</p>"));
    // The lone 0xE9 fails as UTF-8, and the archive text is then read as Latin-1.
    ASSERT_TRUE(res.LoadText(text, "Resources/latin1.txt"));
    EXPECT_EQ(text, wxString("caf\xe9", wxConvISO8859_1));
    // Preset so that the empty entry must overwrite it; an empty text is a success, unlike a
    // missing one.
    text = "old";
    ASSERT_TRUE(res.LoadText(text, "Resources/empty.txt"));
    EXPECT_EQ(text, "");

    // Loose files are UTF-8 only: Latin-1 bytes give an empty text, still a success.
    ASSERT_TRUE(res.LoadText(text, "Resources/loose.txt"));
    EXPECT_EQ(text, "loose text");
    text = "old";
    ASSERT_TRUE(res.LoadText(text, "Resources/loose-latin1.txt"));
    EXPECT_EQ(text, "");

    // A miss leaves the argument alone. The overload that returns the text gives "" instead, so
    // its caller cannot tell missing from empty.
    text = "unchanged";
    EXPECT_FALSE(res.LoadText(text, "Resources/none.txt"));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(res.LoadText("Resources/loose.txt"), "loose text");
    EXPECT_EQ(res.LoadText("Resources/none.txt"), "");
}

TEST_F(AppResourcesTest, Lines)
{
    wxArrayString lines;
    ASSERT_TRUE(res.LoadLines("Resources/names.txt", lines));
    // Five lines become four: the empty one is dropped, while the one of two spaces stays,
    // untrimmed.
    const wxString expected[] = {"anna", "bob", "  ", "carl"};
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i], expected[i]);

    // The array still holds the four names, so a size of 2 also shows that it is replaced and not
    // appended to.
    ASSERT_TRUE(res.LoadLines("Resources/bom.txt", lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "second");

    // Unlike LoadText, a failed LoadLines empties its output.
    lines.Add("stale");
    EXPECT_FALSE(res.LoadLines("Resources/loose.txt", lines)); // no loose-file fall-back
    EXPECT_TRUE(lines.empty());
}

TEST_F(AppResourcesTest, ExtractToFile)
{
    const wxString target = dir.File("out/red.png");
    // The target folder must exist beforehand; the last check here shows that extraction into a
    // missing one fails.
    ASSERT_TRUE(wxMkdir(dir.File("out")));
    ASSERT_TRUE(res.ExtractToFile("Resources/red16.png", target));
    // Comparing bytes shows that the entry is copied as stored. It relies on the PNG writer giving
    // the same bytes for the same picture.
    EXPECT_EQ(qmReadFileBytes(target), qmTestPng(16, 16, *wxRED));

    // A missing entry creates nothing, and no loose file is copied.
    EXPECT_FALSE(res.ExtractToFile("Resources/none.png", dir.File("out/none.png")));
    EXPECT_FALSE(res.ExtractToFile("Resources/loose.png", dir.File("out/loose.png")));
    EXPECT_FALSE(wxFileExists(dir.File("out/none.png")));
    EXPECT_FALSE(wxFileExists(dir.File("out/loose.png")));
    // A target that cannot be written fails and leaves nothing behind.
    EXPECT_FALSE(res.ExtractToFile("Resources/red16.png", dir.File("no/such/folder/x.png")));
}

TEST_F(AppResourcesTest, RegistersInTheMemoryFileSystem)
{
    // Handlers are registered for the whole process, so the flag keeps a repeated run of this test
    // from adding a second one. wxFileSystem takes ownership of the handler.
    static bool handlerAdded = false;
    if (!handlerAdded)
    {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        handlerAdded = true;
    }
    wxBitmap bitmap;
    // The last argument also stores the loaded entry in the memory file system, under its own
    // name.
    ASSERT_TRUE(res.LoadBitmap(bitmap, "Resources/red16.png", wxBITMAP_TYPE_PNG, true));
    wxString text;
    ASSERT_TRUE(res.LoadText(text, "Resources/about.htm", true));

    wxFileSystem fs;
    // OpenFile hands the caller a new object to delete; its stream lives only as long as that
    // object.
    std::unique_ptr<wxFSFile> picture(fs.OpenFile("memory:Resources/red16.png"));
    ASSERT_TRUE(picture);
    wxImage image(*picture->GetStream(), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(image.GetWidth(), 16);
    std::unique_ptr<wxFSFile> page(fs.OpenFile("memory:Resources/about.htm"));
    ASSERT_TRUE(page);
    // Memory files outlive the test, and adding a name twice is an error, so both are removed.
    wxMemoryFSHandler::RemoveFile("Resources/red16.png");
    wxMemoryFSHandler::RemoveFile("Resources/about.htm");
}
