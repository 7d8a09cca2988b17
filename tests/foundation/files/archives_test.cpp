/*
 * Exercises packing, unpacking and decompressing against real files in a temporary folder. Sound
 * archives must come back byte for byte; archives with entries that climb out, use absolute paths
 * or go through links must leave everything outside the target folder untouched. Failures are
 * checked from three sides: the return value, in several tests the captured log, and what is left
 * on disk. Archives with odd entries are built by hand with qmBuildZip and qmBuildTar.
 */
#include <gtest/gtest.h>

#include "foundation/files/archives.h"
#include "foundation/files/streamcopy.h"
#include "foundation/files/rawarchives.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "support/unreadablefile.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
wxArrayString Arr(std::initializer_list<wxString> items)
{
    wxArrayString a;
    for (const wxString& s : items)
        a.Add(s);
    return a;
}

// Every file below the folder, as paths relative to it.
wxArrayString FilesBelow(const wxString& folder)
{
    wxArrayString files;
    // Hidden files are included so that a leftover temporary file with a leading dot shows up too.
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (wxString& f : files)
        f = f.Mid(folder.length() + 1);
    // Directory listings come in no fixed order, and the tests compare whole arrays.
    files.Sort();
    return files;
}

bool IsLink(const wxString& path)
{
    // lstat looks at the link itself, where stat would follow it. A path that does not exist also
    // gives false.
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
} // namespace

TEST(Archives, ZipRoundTripWithUtf8NamesAndSubfolders)
{
    qmTempDir dir;
    const wxString a = dir.Write("a.txt", "alpha");
    const std::string big(300000, 'x');
    const wxString b = dir.Write("b.bin", big);
    const wxString zip = dir.File("out.zip");
    const wxString accented = wxString::FromUTF8("Kapitel/Übersicht.txt");
    // Sources and entry names pair up by position, so b.bin is stored under the accented name in a
    // subfolder.
    ASSERT_TRUE(wxCreateZipArchive(zip, Arr({a, b}), Arr({"a.txt", accented})));
    EXPECT_EQ(wxGetZipEntryCount(zip), 2);

    const wxString out = dir.File("unpacked");
    ASSERT_TRUE(wxExtractZipArchive(zip, out));
    EXPECT_EQ(qmReadFileBytes(out + "/a.txt"), "alpha");
    EXPECT_EQ(qmReadFileBytes(out + "/" + accented), big);

    // Names are marked as UTF-8 in the entry headers, so other programs read them as we do.
    const std::string bytes = qmReadFileBytes(zip);
    ASSERT_GT(bytes.size(), 8u);
    const size_t name = bytes.find("Kapitel/\xC3\x9C");
    ASSERT_NE(name, std::string::npos);
    // The fixed part of a zip entry's local header is 30 bytes with the name right behind it.
    // Without this check the subtraction below could wrap around.
    ASSERT_GE(name, 30u);
    const size_t header = name - 30;
    EXPECT_EQ(bytes.compare(header, 4, "PK\x03\x04"), 0);
    // The flags are bytes 6 and 7 of the header, low byte first. Bit 11, which marks the name as
    // UTF-8, is therefore 0x08 in byte 7.
    EXPECT_NE(static_cast<unsigned char>(bytes[header + 7]) & 0x08, 0);

    if (wxFileName::FileExists("/usr/bin/unzip"))
    {
        // The argument array holds a bare pointer into this string, so the string must live until
        // wxExecute returns.
        const std::string zipBytes(zip.fn_str());
        const char* args[] = {"/usr/bin/unzip", "-tqq", zipBytes.c_str(), NULL};
        EXPECT_EQ(wxExecute(const_cast<char**>(args), wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
    }
}

TEST(Archives, CreateReportsMissingFilesAndKeepsTheOldZipOnFailure)
{
    qmTempDir dir;
    const wxString a = dir.Write("a.txt", "alpha");
    const wxString zip = dir.File("out.zip");
    qmLogCapture log;
    EXPECT_FALSE(wxCreateZipArchive(zip, Arr({a, dir.File("missing.txt")}), Arr({"a.txt", "m.txt"})));
    EXPECT_TRUE(log.Contains("Could not add " + dir.File("missing.txt") + " to archive: No such file or directory"))
        << log.All();
    // What is zipped together is one piece of work: without one of its files there is no zip file at all.
    EXPECT_FALSE(wxFileExists(zip));
    {
        const wxString secret = dir.Write("secret.txt", "not yours");
        qmScopedUnreadableFile unreadable(secret);
        ASSERT_TRUE(unreadable.IsUnreadable());
        EXPECT_FALSE(wxCreateZipArchive(zip, Arr({a, secret}), Arr({"a.txt", "secret.txt"})));
        EXPECT_FALSE(wxFileExists(zip));
    }

    // A zip that cannot be written leaves the old file as it was.
    const wxString locked = dir.File("locked");
    ASSERT_TRUE(wxMkdir(locked));
    const wxString old = dir.Write("locked/old.zip", "old content");
    // Without write permission on the folder, no file can be created or replaced in it, which
    // makes the zip fail at writing rather than at reading its sources.
    chmod(locked.fn_str(), 0500);
    // Root is not bound by permission bits, so the call would succeed and the check would prove
    // nothing.
    if (geteuid() != 0)
    {
        EXPECT_FALSE(wxCreateZipArchive(old, Arr({a}), Arr({"a.txt"})));
        EXPECT_EQ(qmReadFileBytes(old), "old content");
    }
    // Write permission has to be back before the next zip is created here.
    chmod(locked.fn_str(), 0700);

    // Replacing an existing zip leaves no temporary files behind.
    ASSERT_TRUE(wxCreateZipArchive(old, Arr({a}), Arr({"a.txt"})));
    EXPECT_EQ(FilesBelow(locked), Arr({"old.zip"}));
    EXPECT_EQ(wxGetZipEntryCount(old), 1);
}

TEST(Archives, HostileZipWritesNothingOutsideItsFolder)
{
    qmTempDir dir;
    const wxString target = dir.File("target");
    const wxString outside = dir.File("outside");
    ASSERT_TRUE(wxMkdir(target));
    ASSERT_TRUE(wxMkdir(outside));
    // A link already inside the target that points outside must not be written through.
    ASSERT_EQ(symlink(outside.fn_str(), (target + "/escape").fn_str()), 0);

    const std::string absolute = std::string(outside.fn_str()) + "/abs.txt";
    // The names try different ways out: straight up, an absolute path, up again after a folder,
    // and backslashes. The flag on "link" makes it a symbolic link with its content as the target,
    // and "escape/through.txt" uses the link planted above.
    const std::string zip = qmBuildZip({
        {"../x.txt", "up"},
        {absolute, "abs"},
        {"ok/../../y.txt", "up2"},
        {"..\\z.txt", "back"},
        {"link", std::string(outside.fn_str()), true},
        {"escape/through.txt", "via link"},
        {"good/file.txt", "fine"},
    });
    const wxString zipPath = dir.Write("hostile.zip", zip);
    qmLogCapture log;
    // Refused entries make the result false but do not stop the run: good/file.txt comes last and
    // is still written.
    EXPECT_FALSE(wxExtractZipArchive(zipPath, target));
    EXPECT_TRUE(log.Contains("was not extracted"));
    EXPECT_EQ(FilesBelow(outside), wxArrayString());
    EXPECT_EQ(qmReadFileBytes(target + "/good/file.txt"), "fine");
    EXPECT_FALSE(IsLink(target + "/link"));
    EXPECT_FALSE(wxFileName::FileExists(dir.File("x.txt")));
    EXPECT_FALSE(wxFileName::FileExists(dir.File("y.txt")));
    EXPECT_FALSE(wxFileName::FileExists(dir.File("z.txt")));
}

TEST(Archives, HostileTarWritesNothingOutsideItsFolder)
{
    qmTempDir dir;
    const wxString target = dir.File("target");
    const wxString outside = dir.File("outside");
    ASSERT_TRUE(wxMkdir(target));
    ASSERT_TRUE(wxMkdir(outside));
    const std::string absolute = std::string(outside.fn_str()) + "/abs.txt";
    // The order matters: "sneaky" comes first as a link to the outside folder, and the next entry
    // tries to write through it. The last flag marks a folder entry.
    const std::string tar = qmBuildTar({
        {"../x.txt", "up"},
        {absolute, "abs"},
        {"sneaky", std::string(outside.fn_str()), true},
        {"sneaky/through.txt", "via link"},
        {"dir", "", false, true},
        {"dir/file.txt", "fine"},
    });
    const wxString tarPath = dir.Write("hostile.tar", tar);
    qmLogCapture log;
    EXPECT_FALSE(wxExtractTarArchive(tarPath, target));
    EXPECT_TRUE(log.Contains("was not extracted"));
    EXPECT_EQ(FilesBelow(outside), wxArrayString());
    EXPECT_FALSE(IsLink(target + "/sneaky"));
    EXPECT_EQ(qmReadFileBytes(target + "/dir/file.txt"), "fine");
    EXPECT_FALSE(wxFileName::FileExists(dir.File("x.txt")));
}

TEST(Archives, ExtractionResults)
{
    qmTempDir dir;
    qmLogCapture log;
    EXPECT_FALSE(wxExtractZipArchive(dir.File("missing.zip"), dir.File("t1")));
    EXPECT_FALSE(wxExtractTarArchive(dir.File("missing.tar"), dir.File("t2")));
    EXPECT_EQ(wxGetZipEntryCount(dir.File("missing.zip")), 0);
    // A missing file and one that is no zip both count as 0, so the count alone does not tell an
    // empty archive from a broken one.
    EXPECT_EQ(wxGetZipEntryCount(dir.Write("junk.zip", "not a zip at all")), 0);

    // A stored entry whose bytes do not match its checksum is reported, not kept.
    std::string zip = qmBuildZip({{"f.txt", "hello"}});
    // "hello" becomes "jello": the length stays right while the checksum in the header still
    // belongs to the old bytes. Searching for the text works because the entry is stored
    // uncompressed.
    zip[zip.find("hello")] = 'j';
    EXPECT_FALSE(wxExtractZipArchive(dir.Write("bad.zip", zip), dir.File("t3")));
    EXPECT_FALSE(wxFileName::FileExists(dir.File("t3/f.txt")));

    // Folder entries are passed over; files make their folders.
    const std::string tree = qmBuildZip({{"sub/", "", false, true}, {"sub/deeper/f.txt", "x"}});
    EXPECT_TRUE(wxExtractZipArchive(dir.Write("tree.zip", tree), dir.File("t4")));
    EXPECT_EQ(qmReadFileBytes(dir.File("t4/sub/deeper/f.txt")), "x");
}

TEST(Archives, ProgressCountsEveryEntryAndCanCancel)
{
    qmTempDir dir;
    const std::string tree = qmBuildZip({{"sub/", "", false, true}, {"sub/a.txt", "a"}, {"b.txt", "b"}});
    const wxString zip = dir.Write("tree.zip", tree);
    {
        wxProgressDialog progress("Unpacking", "", 3, NULL, wxPD_CAN_ABORT);
        EXPECT_TRUE(wxExtractZipArchive(zip, dir.File("t1"), &progress));
        // Progress is the entry's index from 0, and folder entries count: sub/ is 0, sub/a.txt is
        // 1 and b.txt is 2. The maximum of 3 is not reached.
        EXPECT_EQ(progress.GetValue(), 2);
        EXPECT_EQ(progress.GetMessage(), "Writing b.txt");
    }
    {
        wxProgressDialog progress("Unpacking", "", 3, NULL, wxPD_CAN_ABORT);
        // Answering the dialog's cancel button stops at the next report.
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        wxWindow* button = progress.FindWindow(wxID_CANCEL);
        ASSERT_NE(button, nullptr);
        cancel.SetEventObject(button);
        // The click is handed straight to the button's handler before extraction begins, so the
        // dialog is already cancelled when the first report comes.
        button->GetEventHandler()->ProcessEvent(cancel);
        EXPECT_FALSE(wxExtractZipArchive(zip, dir.File("t2"), &progress));
        EXPECT_FALSE(wxFileName::FileExists(dir.File("t2/b.txt")));
    }
}

TEST(Archives, SingleEntries)
{
    qmTempDir dir;
    const std::string zip = qmBuildZip({{"folder/one.txt", "first"}, {"two.txt", wxString::FromUTF8("zwei ü").ToStdString(wxConvUTF8)}});
    const wxString zipPath = dir.Write("e.zip", zip);
    {
        wxFFileInputStream in(zipPath);
        wxZipInputStream z(in, wxConvUTF8);
        // Entry names inside a zip use forward slashes, and the lookup does not match a backslash
        // to them.
        EXPECT_EQ(wxFindZipEntry(z, "folder\\one.txt"), nullptr);
    }
    {
        // A zip stream is read forwards and a search uses up its entries, so each lookup starts on
        // a fresh stream.
        wxFFileInputStream in(zipPath);
        wxZipInputStream z(in, wxConvUTF8);
        // The caller owns the entry that is found, hence the smart pointer.
        std::unique_ptr<wxZipEntry> entry(wxFindZipEntry(z, "two.txt"));
        ASSERT_TRUE(entry);
        // The entry's text is added to what the string already holds, not put in its place.
        wxString text = "> ";
        EXPECT_TRUE(wxReadZipEntryText(z, &text, entry.get()));
        EXPECT_EQ(text, wxString::FromUTF8("> zwei ü"));
    }
    {
        wxFFileInputStream in(zipPath);
        wxZipInputStream z(in, wxConvUTF8);
        std::unique_ptr<wxZipEntry> entry(wxFindZipEntry(z, "folder/one.txt"));
        ASSERT_TRUE(entry);
        EXPECT_TRUE(wxExtractZipEntry(z, dir.File("one.out"), entry.get()));
        EXPECT_EQ(qmReadFileBytes(dir.File("one.out")), "first");
    }
}

TEST(Archives, DecompressFile)
{
    qmTempDir dir;
    const std::string text(100000, 'q');
    // The function is given no hint of the format, so it has to recognise both the zlib and the
    // gzip header itself.
    for (int flags : {wxZLIB_ZLIB, wxZLIB_GZIP})
    {
        wxMemoryOutputStream packed;
        {
            // The inner scope matters: the stream writes its last compressed bytes when it is
            // destroyed, and measuring the length before that would cut the data short.
            wxZlibOutputStream z(packed, -1, flags);
            z.Write(text.data(), text.size());
        }
        std::string bytes(packed.GetLength(), '\0');
        packed.CopyTo(&bytes[0], bytes.size());
        const wxString source = dir.Write("packed", bytes);
        // The second round finds the first round's result here, so replacing an existing file is
        // covered as well.
        const wxString dest = dir.File("plain");
        EXPECT_TRUE(wxDecompressFile(source, dest)) << flags;
        EXPECT_EQ(qmReadFileBytes(dest), text);
    }

    qmLogCapture log;
    const wxString dest = dir.Write("keep.txt", "old");
    EXPECT_FALSE(wxDecompressFile(dir.File("missing"), dest));
    // This source opens and fails only in decompression, yet the old destination must survive that
    // too.
    EXPECT_FALSE(wxDecompressFile(dir.Write("garbage", "this is not compressed data"), dest));
    EXPECT_EQ(qmReadFileBytes(dest), "old");
}
