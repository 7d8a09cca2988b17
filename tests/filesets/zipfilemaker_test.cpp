// Backups written and read back entry by entry, the extraction's questions, and hostile archives.
#include "filesets/fileset.h"
#include "filesets/zipfilemaker.h"
#include "../foundation/files/rawarchives.h"
#include "support/dialoganswerer.h"
#include "support/fulldisk.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "support/unreadablefile.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <sys/stat.h>

namespace
{
struct ZipTestEntry
{
    wxString name;
    std::string data;
};

std::vector<ZipTestEntry> ZipTestReadAll(const wxString& archive)
{
    std::vector<ZipTestEntry> entries;
    wxFFileInputStream in(archive);
    wxZipInputStream zip(in, wxConvUTF8);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        wxMemoryOutputStream out;
        zip.Read(out);
        std::string data(out.GetLength(), '\0');
        out.CopyTo(data.data(), data.size());
        entries.push_back({entry->GetInternalName(), data});
    }
    return entries;
}

// The tree of a writer's novel, its backup made the way the backup command makes it.
class ZipFileMakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_src.Write("Docs/Novel/a.txt", "chapter one");
        m_src.Write("Docs/Novel/sub/b.qmn", std::string("bin\0ary", 7));
        m_src.Write(wxString::FromUTF8("Docs/Notes/\xC3\x9C" "bersicht.txt"), "notes");
        m_archive = m_out.File("backup.zip");
    }

    bool Backup(const wxArrayString& paths, wxString* root = nullptr)
    {
        wxString common;
        qmFileSet::GetCommonRoot(common, paths);
        if (root)
            *root = common;
        cnZipFileMaker maker;
        maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(common));
        return maker.CreateBackupArchive(m_archive, common, paths);
    }

    wxArrayString DocsFiles()
    {
        qmFileSet set("Docs");
        set.m_filters.Add(m_src.File("Docs"));
        wxArrayString paths;
        set.GetFiles(paths, true);
        return paths;
    }

    qmTempDir m_src, m_out;
    wxString m_archive;
};
}

TEST_F(ZipFileMakerTest, ABackupHoldsItsIndexFirstThenEveryFileUnderItsRoot)
{
    const wxArrayString paths = DocsFiles();
    wxString root;
    ASSERT_TRUE(Backup(paths, &root));
    EXPECT_EQ(m_src.File("Docs"), root);
    const std::vector<ZipTestEntry> entries = ZipTestReadAll(m_archive);
    ASSERT_EQ(4u, entries.size());
    EXPECT_EQ("_archive_index.ini", entries[0].name);
    EXPECT_EQ(std::string("[Index]\nRootPath=") + root.utf8_string(), entries[0].data);
    std::map<wxString, std::string> files;
    for (size_t i = 1; i < entries.size(); ++i)
        files[entries[i].name] = entries[i].data;
    EXPECT_EQ("chapter one", files["Novel/a.txt"]);
    EXPECT_EQ(std::string("bin\0ary", 7), files["Novel/sub/b.qmn"]);
    EXPECT_EQ("notes", files[wxString::FromUTF8("Notes/\xC3\x9C" "bersicht.txt")]);

    // Another zip reader agrees that the archive is sound and that the names are UTF-8.
    wxArrayString output;
    EXPECT_EQ(0, wxExecute(wxString::Format("unzip -t %s", m_archive), output, wxEXEC_SYNC));
    wxArrayString listing;
    ASSERT_EQ(0, wxExecute(wxString::Format("zipinfo -1 %s", m_archive), listing, wxEXEC_SYNC));
    ASSERT_FALSE(listing.empty());
    EXPECT_EQ("_archive_index.ini", listing[0]);
}

TEST_F(ZipFileMakerTest, AFileThatCannotBeOpenedIsLeftOutAndNamedAndTheOthersAreStillAdded)
{
    // A file gone since the listing, and one its reader may not read: neither leaves an entry (an empty one
    // would be written back over the original by a restore), the rest is backed up, each is named.
    const wxString secret = m_src.Write("Docs/Novel/secret.txt", "not yours");
    wxArrayString paths = DocsFiles();
    paths.Add(m_src.File("Docs/vanished.txt"));
    cnZipFileMaker maker;
    qmLogCapture log;
    {
        qmScopedUnreadableFile unreadable(secret);
        ASSERT_TRUE(unreadable.IsUnreadable());
        EXPECT_TRUE(maker.CreateBackupArchive(m_archive, m_src.File("Docs"), paths));
    }
    ASSERT_EQ(2u, maker.GetLeftOutFiles().size());
    EXPECT_EQ(secret + " (Permission denied)", maker.GetLeftOutFiles()[0]);
    EXPECT_EQ(m_src.File("Docs/vanished.txt") + " (No such file or directory)", maker.GetLeftOutFiles()[1]);
    EXPECT_TRUE(log.Contains("Could not add " + secret + " to archive: Permission denied")) << log.All();
    std::map<wxString, std::string> files;
    for (const ZipTestEntry& entry : ZipTestReadAll(m_archive))
        files[entry.name] = entry.data;
    EXPECT_EQ(3u, files.size()); // the three readable files; no index was asked for
    EXPECT_EQ(0u, files.count("Novel/secret.txt"));
    EXPECT_EQ("chapter one", files["Novel/a.txt"]);
}

TEST_F(ZipFileMakerTest, AFileWhoseReadingBreaksOffFailsTheBackupAndLeavesNoArchive)
{
    // The system's own file that opens but fails its first read: part of an entry would be in the archive.
    wxArrayString paths = DocsFiles();
    paths.Add(wxT("/proc/self/mem"));
    cnZipFileMaker maker;
    qmLogCapture log;
    EXPECT_FALSE(maker.CreateBackupArchive(m_archive, m_src.File("Docs"), paths));
    EXPECT_TRUE(maker.GetFailedFile().StartsWith("/proc/self/mem (")) << maker.GetFailedFile();
    EXPECT_FALSE(wxFileExists(m_archive));
    wxArrayString left;
    wxDir::GetAllFiles(m_out.Path(), &left);
    EXPECT_TRUE(left.empty()) << "a temporary file stayed behind";
}

namespace
{
// Pictures do not compress: nine of them fill a small disk part-way through the backup.
std::string ZipTestIncompressible(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& byte : bytes)
    {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

wxArrayString ZipTestFolderNames(const wxString& folder)
{
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (wxString& name : names)
        name = name.AfterLast('/');
    names.Sort();
    return names;
}

// The backup of the sketches to the archive, made in the child of a full-disk run: 0 when it failed
// saying that the archive could not be written (not that a picture could not be read), 1 when it claimed
// success, 2 when that was not said.
int ZipTestBackUpOnFullDisk(const wxString& archive, const wxString& root, const wxArrayString& paths)
{
    qmLogCapture log;
    cnZipFileMaker maker;
    maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(root));
    if (maker.CreateBackupArchive(archive, root, paths))
        return 1;
    return log.Contains("Could not write to " + archive + ": ") && !maker.GetWriteProblem().empty() &&
                   maker.GetFailedFile().empty()
               ? 0
               : 2;
}
} // namespace

// A backup to a disk that fills part-way (in the index, inside a picture, in the archive's directory at the
// end) fails with the writer's message, keeps the archive that was there, leaves no temporary file, and the
// program goes on: the zip stream that a failed write had left in the middle of an entry ended the
// program in its destructor.
TEST_F(ZipFileMakerTest, ABackupToADiskThatFillsPartWayFailsWithAMessageAndLeavesNoTrace)
{
    wxArrayString sketches;
    for (unsigned i = 0; i < 9; ++i)
        sketches.Add(m_src.Write(wxString::Format("Sketches/sketch%02u.jpg", i), ZipTestIncompressible(62000, i)));
    const wxString root = m_src.File("Sketches");
    const std::string old = "the backup of last week";
    ASSERT_TRUE(qmWriteFileBytes(m_archive, old));
    struct Case
    {
        const char* where;
        rlim_t room;
    };
    const Case cases[] = {{"in the index entry", 20},
                          {"inside the second picture", 100000},
                          {"inside the last picture", 9 * 62000 - 1000},
                          {"in the archive's directory", 9 * 62000 + 1200}};
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.where);
        const qmFullDiskRun run =
            qmRunWithFullDiskAfter(each.room, [&] { return ZipTestBackUpOnFullDisk(m_archive, root, sketches); });
        EXPECT_FALSE(run.Crashed()) << run.Describe();
        EXPECT_EQ(0, run.status) << "1: reported as made, 2: no message";
        EXPECT_EQ(old, qmReadFileBytes(m_archive));
        EXPECT_EQ("backup.zip", wxJoin(ZipTestFolderNames(m_out.Path()), ',')) << "a temporary file stayed behind";
    }

    // The same on a real filesystem that fills, where the test may mount one.
    qmSmallDisk stick(160 * 1024);
    if (!stick.IsMounted())
        GTEST_SKIP() << "no small filesystem could be mounted here";
    const wxString onStick = stick.File("Sketches.zip");
    const qmFullDiskRun run =
        qmRunWithFullDiskAfter(RLIM_INFINITY, [&] { return ZipTestBackUpOnFullDisk(onStick, root, sketches); });
    ASSERT_FALSE(run.Crashed()) << run.Describe();
    EXPECT_EQ(0, run.status) << "1: reported as made, 2: no message";
    EXPECT_TRUE(ZipTestFolderNames(stick.Path()).empty()) << "a temporary file stayed behind on the stick";
}

TEST_F(ZipFileMakerTest, TheArchiveLeavesItselfOutAndACancelledBackupKeepsTheOldOne)
{
    // A destination inside the backed-up folder.
    m_archive = m_src.File("Docs/backup.zip");
    ASSERT_TRUE(Backup(DocsFiles()));
    ASSERT_TRUE(Backup(DocsFiles()));
    const std::string first = qmReadFileBytes(m_archive);
    for (const ZipTestEntry& entry : ZipTestReadAll(m_archive))
        EXPECT_NE("backup.zip", entry.name);

    wxProgressDialog progress("Backup", "Adding", 10, nullptr, wxPD_CAN_ABORT);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
    ASSERT_NE(nullptr, cancel);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
    cnZipFileMaker maker;
    EXPECT_FALSE(maker.CreateBackupArchive(m_archive, m_src.File("Docs"), DocsFiles(), &progress));
    EXPECT_EQ(first, qmReadFileBytes(m_archive));
}

TEST_F(ZipFileMakerTest, ExtractionGoesBelowTheChosenFolderAndTheLookUpsFindEntries)
{
    ASSERT_TRUE(Backup(DocsFiles()));
    qmTempDir target;
    {
        cnZipFileMaker maker;
        maker.AddExcludedName(cnZipFileMaker::INDEX_ENTRY_NAME);
        wxFFileInputStream in(m_archive);
        wxZipInputStream zip(in, wxConvUTF8);
        ASSERT_TRUE(maker.ExtractBackupArchive(zip, target.Path(), false, nullptr));
    }
    EXPECT_EQ("chapter one", qmReadFileBytes(target.File("Novel/a.txt")));
    EXPECT_EQ(std::string("bin\0ary", 7), qmReadFileBytes(target.File("Novel/sub/b.qmn")));
    EXPECT_FALSE(wxFileExists(target.File("_archive_index.ini")));

    qmTempDir selected;
    cnZipFileMaker chooser;
    chooser.SetSelectedNames(wxSplit("Novel/a.txt,_archive_index.ini", ','));
    wxFFileInputStream in(m_archive);
    wxZipInputStream zip(in, wxConvUTF8);
    ASSERT_TRUE(chooser.ExtractBackupArchive(zip, selected.Path(), false, nullptr));
    EXPECT_TRUE(wxFileExists(selected.File("_archive_index.ini")));
    EXPECT_TRUE(wxFileExists(selected.File("Novel/a.txt")));
    EXPECT_FALSE(wxDirExists(selected.File("Novel/sub")));

    cnZipFileMaker maker;
    EXPECT_TRUE(maker.ArchiveFileHasEntry(m_archive, "Novel/sub/b.qmn"));
    EXPECT_FALSE(maker.ArchiveFileHasEntry(m_archive, "novel/sub/b.qmn"));
    EXPECT_FALSE(maker.ArchiveFileHasEntry(m_out.File("none.zip"), "Novel/a.txt"));
    const wxString one = m_out.File("one/copy.txt");
    EXPECT_TRUE(maker.ExtractArchiveFileEntry(m_archive, "Novel/a.txt", one));
    EXPECT_EQ("chapter one", qmReadFileBytes(one));
    EXPECT_FALSE(maker.ExtractArchiveFileEntry(m_archive, "Novel/none.txt", one));
}

TEST_F(ZipFileMakerTest, TheOverwriteQuestionIsAnsweredPerFileOrForAll)
{
    ASSERT_TRUE(Backup(DocsFiles()));
    struct Case
    {
        const char* name;
        std::vector<int> answers;
        bool result;
        const char* aText; // what Novel/a.txt holds afterwards
        const char* notesText;
    };
    // Existing: a.txt and the notes file; b.qmn is new and always written (unless cancelled first).
    const Case cases[] = {
        {"yes to all", {wxID_YESTOALL}, true, "chapter one", "notes"},
        {"no to all", {wxID_NOTOALL}, true, "old", "old"},
        {"yes then no", {wxID_YES, wxID_NO}, true, "chapter one", "old"},
        {"cancel", {wxID_CANCEL}, false, "old", "old"},
    };
    for (const Case& c : cases)
    {
        qmTempDir target;
        target.Write("Novel/a.txt", "old");
        const wxString notes = target.Write(wxString::FromUTF8("Notes/\xC3\x9C" "bersicht.txt"), "old");
        qmDialogAnswerer answerer;
        for (int answer : c.answers)
            answerer.Answer(answer);
        cnZipFileMaker maker;
        maker.AddExcludedName(cnZipFileMaker::INDEX_ENTRY_NAME);
        EXPECT_EQ(c.result, maker.ExtractArchiveFile(m_archive, target.Path())) << c.name;
        EXPECT_EQ(c.aText, qmReadFileBytes(target.File("Novel/a.txt"))) << c.name;
        EXPECT_EQ(c.notesText, qmReadFileBytes(notes)) << c.name;
        EXPECT_EQ(0, answerer.GetUnexpectedCount()) << c.name;
        ASSERT_FALSE(answerer.GetShown().empty()) << c.name;
        EXPECT_EQ("Unarchive", answerer.GetShown()[0].title);
        if (c.result)
            EXPECT_EQ(std::string("bin\0ary", 7), qmReadFileBytes(target.File("Novel/sub/b.qmn"))) << c.name;
    }
}

// No to All keeps every existing file that follows, but a file that does not exist yet is still written,
// also when it comes after the answer.
TEST_F(ZipFileMakerTest, NoToAllStillWritesTheFilesThatDoNotExistYet)
{
    ASSERT_TRUE(Backup(DocsFiles()));
    wxArrayString names;
    qmReadZipEntries(m_archive, &names);
    names.Remove(wxString(cnZipFileMaker::INDEX_ENTRY_NAME));
    ASSERT_GE(names.size(), 2u);
    qmTempDir target;
    for (size_t i = 0; i + 1 < names.size(); ++i)
        target.Write(names[i], "old");
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NOTOALL);
    cnZipFileMaker maker;
    maker.AddExcludedName(cnZipFileMaker::INDEX_ENTRY_NAME);
    EXPECT_TRUE(maker.ExtractArchiveFile(m_archive, target.Path()));
    EXPECT_EQ(1u, answerer.GetShownCount()) << "asked again after No to All";
    for (size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_EQ("old", qmReadFileBytes(target.File(names[i]))) << names[i];
    EXPECT_TRUE(wxFileName::FileExists(target.File(names.Last()))) << names.Last() << " was skipped";
}

TEST(ZipFileMakerHostile, RefusedEntriesWriteNothingOutsideAndAreReported)
{
    struct Case
    {
        const char* name;
        std::vector<qmRawEntry> entries;
    };
    const Case cases[] = {
        {"climbing", {{"ok.txt", "fine"}, {"../escaped.txt", "up"}}},
        {"climbing inside", {{"a/../../escaped.txt", "up"}}},
        {"backslash", {{"..\\escaped.txt", "up"}}},
        {"link then through it", {{"link", "..", true}, {"link/escaped.txt", "via"}}},
    };
    for (const Case& c : cases)
    {
        qmTempDir outer;
        const wxString inner = outer.File("inner");
        const wxString archive = outer.Write("hostile.zip", qmBuildZip(c.entries));
        qmLogCapture log;
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        cnZipFileMaker maker;
        EXPECT_FALSE(maker.ExtractArchiveFile(archive, inner)) << c.name;
        EXPECT_FALSE(wxFileExists(outer.File("escaped.txt"))) << c.name;
        EXPECT_FALSE(wxFileExists("/tmp/qm-filesets-absolute.txt")) << c.name;
        ASSERT_EQ(1u, answerer.GetShownCount()) << c.name;
        EXPECT_EQ("Archive Extraction", answerer.GetShown()[0].title);
    }
}

TEST(ZipFileMakerHostile, AnAbsoluteNameLandsInsideTheFolder)
{
    // The zip reader drops a leading "/" from every name, so such an entry stays below the folder.
    qmTempDir outer;
    const wxString archive = outer.Write("absolute.zip", qmBuildZip({{"/tmp/qm-filesets-absolute.txt", "abs"}}));
    cnZipFileMaker maker;
    wxFFileInputStream in(archive);
    wxZipInputStream zip(in, wxConvUTF8);
    EXPECT_TRUE(maker.ExtractBackupArchive(zip, outer.File("inner"), false, nullptr));
    EXPECT_FALSE(wxFileExists("/tmp/qm-filesets-absolute.txt"));
    EXPECT_EQ("abs", qmReadFileBytes(outer.File("inner/tmp/qm-filesets-absolute.txt")));
}

TEST(ZipFileMakerHostile, ADamagedEntryLeavesNoFileAndReportsFailure)
{
    qmTempDir dir;
    std::string zip = qmBuildZip({{"a.txt", "alpha alpha alpha"}});
    const size_t data = zip.find("alpha");
    zip[data] = 'X'; // the stored CRC no longer matches
    const wxString archive = dir.Write("damaged.zip", zip);
    const wxString target = dir.File("out");
    cnZipFileMaker maker;
    wxFFileInputStream in(archive);
    wxZipInputStream reader(in, wxConvUTF8);
    qmLogCapture log;
    EXPECT_FALSE(maker.ExtractBackupArchive(reader, target, false, nullptr));
    EXPECT_FALSE(wxFileExists(target + "/a.txt"));
    EXPECT_TRUE(log.Contains("Sorry, there was a problem extracting a.txt.")) << log.All();
    EXPECT_FALSE(maker.ExtractArchiveFileEntry(archive, "a.txt", dir.File("single.txt")));
    EXPECT_FALSE(wxFileExists(dir.File("single.txt")));
}
