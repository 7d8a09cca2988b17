/*
 * Exercises the helpers that install the program: writing small settings and launcher files,
 * unpacking zip, tar and gzip archives, copying and removing files, and finding version files in
 * archives. Each test builds its input in a temporary folder, calls the static functions and
 * compares the resulting files byte by byte or by their names and modes. A recording progress
 * dialog shows how often an operation reports and can ask it to stop at a chosen step.
 */
#include "updates/installation.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/progdlg.h>
#include <wx/tarstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace
{
// Describes an entry for both archive writers below, so one table can hold zip and tar cases.
struct InstallationArchiveEntry
{
    const char* name;
    const char* content; // null: a folder (zip) or, with a link target, a link (tar)
    const char* linkTarget = nullptr;
};

// Writes a zip with the entries in the given order and the names in UTF-8. An empty list gives a
// valid archive without entries.
void InstallationWriteZip(const wxString& path, const std::vector<InstallationArchiveEntry>& entries)
{
    wxFFileOutputStream out(path);
    wxZipOutputStream zip(out, -1, wxConvUTF8);
    for (const InstallationArchiveEntry& e : entries)
    {
        if (!e.content)
        {
            zip.PutNextDirEntry(wxString::FromUTF8(e.name));
            continue;
        }
        zip.PutNextEntry(wxString::FromUTF8(e.name));
        zip.Write(e.content, strlen(e.content));
    }
    // Closing writes the directory at the end of the zip, without which it could not be read. It
    // has to happen while the file stream below it is still open.
    zip.Close();
}

// Like the zip writer, but a tar header carries the size and stands before the data, so the size
// must be set before the entry is put into the stream.
void InstallationWriteTar(const wxString& path, const std::vector<InstallationArchiveEntry>& entries)
{
    wxFFileOutputStream out(path);
    wxTarOutputStream tar(out);
    for (const InstallationArchiveEntry& e : entries)
    {
        wxTarEntry* entry = new wxTarEntry(wxString::FromUTF8(e.name));
        // Tested before the content, because a link has no content either and would otherwise be
        // written as a folder.
        if (e.linkTarget)
        {
            entry->SetTypeFlag(wxTAR_SYMTYPE);
            entry->SetLinkName(wxString::FromUTF8(e.linkTarget));
            entry->SetSize(0);
        }
        else if (!e.content)
        {
            entry->SetTypeFlag(wxTAR_DIRTYPE);
            entry->SetSize(0);
        }
        else
            entry->SetSize(strlen(e.content));
        // The stream takes ownership of the entry, so it is not deleted here.
        tar.PutNextEntry(entry);
        if (e.content)
            tar.Write(e.content, strlen(e.content));
    }
    tar.Close();
}

// Records the progress steps and answers "stop" at the given step.
class InstallationRecordingProgress : public wxProgressDialog
{
public:
    explicit InstallationRecordingProgress(int stopAt = -1)
        : wxProgressDialog(wxT("Installing"), wxT("Installing"), 100, nullptr, wxPD_CAN_ABORT), m_stopAt(stopAt)
    {
    }
    // Counts steps by the messages recorded, including the current one. With stopAt 2 the first
    // call returns true and the second false; the default of -1 matches no count, so it never
    // stops. The answer of the base class is ignored.
    bool Update(int value, const wxString& message = wxEmptyString, bool* skip = nullptr) override
    {
        messages.push_back(message);
        wxProgressDialog::Update(value, message, skip);
        return int(messages.size()) != m_stopAt;
    }
    std::vector<wxString> messages;

private:
    int m_stopAt;
};

// Finds files that an entry such as "../escape.txt" would have left beside the target folder. The
// slash added to inner matters: without it a neighbour named "out2" would pass as part of "out".
bool InstallationNothingOutside(const wxString& outer, const wxString& inner)
{
    // Only the archive and the target folder may be in the outer folder.
    wxArrayString all;
    wxDir::GetAllFiles(outer, &all, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& path : all)
        if (!path.StartsWith(inner + wxT("/")) && !path.EndsWith(wxT(".zip")) && !path.EndsWith(wxT(".tar")))
            return false;
    return true;
}
} // namespace

// Compares whole files, so the order of the lines, the line ends and the encoding all count.
TEST(InstallationFiles, WritersGiveTheirExactLines)
{
    qmTempDir dir;
    struct Case
    {
        const char* what;
        std::function<bool(const wxString&)> write;
        const char* expected;
    };
    // An empty drive, program, icon or label leaves out its line, while an empty ConfigLocation
    // keeps its key. In the launcher the path is split: its folder goes into the variable and the
    // program name is added when the script runs. The quote in Anna's becomes '\'' in the shell:
    // end the quoted text, add an escaped quote, start again.
    const Case cases[] = {
        {"startup with drive",
         [](const wxString& p) { return wxInstallation::WriteStartupSettings(p, wxT("Application Data/Quillmere/settings.cnf"), true, wxT("/media/anna/STICK")); },
         "[Settings]\nConfigLocation=Application Data/Quillmere/settings.cnf\nRunningFromExternalDrive=1\n"
         "ExternalDrive=/media/anna/STICK\n"},
        {"startup without drive, flag off",
         [](const wxString& p) { return wxInstallation::WriteStartupSettings(p, wxT("s.cnf"), false, wxEmptyString); },
         "[Settings]\nConfigLocation=s.cnf\nRunningFromExternalDrive=0\n"},
        {"startup empty location",
         [](const wxString& p) { return wxInstallation::WriteStartupSettings(p, wxEmptyString, false, wxEmptyString); },
         "[Settings]\nConfigLocation=\nRunningFromExternalDrive=0\n"},
        {"autorun all", [](const wxString& p) { return wxInstallation::WriteAutorunFile(p, wxT("q.exe"), wxT("quillmere.ico"), wxT("Quillmere 2.43")); },
         "[autorun]\nopen=q.exe\nicon=quillmere.ico\nlabel=Quillmere 2.43\n"},
        {"autorun icon only", [](const wxString& p) { return wxInstallation::WriteAutorunFile(p, wxEmptyString, wxT("a.ico"), wxEmptyString); },
         "[autorun]\nicon=a.ico\n"},
        {"autorun empty", [](const wxString& p) { return wxInstallation::WriteAutorunFile(p, wxEmptyString, wxEmptyString, wxEmptyString); },
         "[autorun]\n"},
        {"desktop entry",
         [](const wxString& p) { return wxInstallation::WriteDesktopEntry(p, wxT("quillmere %F"), wxT("/opt/q/q.png"), wxString::FromUTF8("Quillmere Ü")); },
         "[Desktop Entry]\nEncoding=UTF-8\nVersion=1.0\nType=Application\nTerminal=false\nExec=quillmere %F\n"
         "Icon=/opt/q/q.png\nName=Quillmere \xc3\x9c\n"},
        {"launcher with blank and quote",
         [](const wxString& p) { return wxInstallation::WriteLauncherScript(p, wxT("/media/s/Quillmere 2.43/Anna's/quillmere"), wxT("Quillmere"), wxT("QUILLMEREDIR")); },
         "#!/bin/sh\n# A script to run Quillmere\nexport QUILLMEREDIR='/media/s/Quillmere 2.43/Anna'\\''s'\n"
         "\"$QUILLMEREDIR/quillmere\" \"$@\"\n"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(wxString::Format(wxT("sub%d/out.txt"), n++));
        // Made here because not every writer creates a missing folder; the startup writer fails
        // without one.
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(c.write(path));
        // Read as bytes, so the Ü of the desktop entry must come out as the two UTF-8 bytes c3 9c.
        EXPECT_EQ(qmReadFileBytes(path), c.expected);
    }
}

TEST(InstallationFiles, LaunchersAreExecutableAndMakeTheirFolder)
{
    qmTempDir dir;
    // Neither a nor b exists yet, so the writer has to create both levels.
    const wxString script = dir.File("a/b/quillmere-linux");
    ASSERT_TRUE(wxInstallation::WriteLauncherScript(script, wxT("/x/quillmere"), wxT("Q"), wxT("QUILLMEREDIR")));
    const wxString entry = dir.File("c/q.desktop");
    ASSERT_TRUE(wxInstallation::WriteDesktopEntry(entry, wxT("q"), wxT("i"), wxT("n")));
    for (const wxString& path : {script, entry})
    {
        struct stat st;
        ASSERT_EQ(::stat(path.fn_str(), &st), 0);
        // The mask removes the file type bits. 0755 lets everyone read and run the file but only
        // its owner change it.
        EXPECT_EQ(st.st_mode & 0777, 0755u);
    }
}

TEST(InstallationFiles, UnwritableTargetsFailQuietly)
{
    qmTempDir dir;
    {
        // The failure must be reported by the return value alone, without a log entry. The block
        // ends the capture before logging is switched off for the second writer, where only the
        // result is checked.
        qmLogCapture log;
        EXPECT_FALSE(wxInstallation::WriteStartupSettings(dir.File("missing/startup.cnf"), wxT("x"), true, wxT("d")));
        EXPECT_TRUE(log.GetEntries().empty()) << log.All();
    }
    wxLogNull quiet;
    EXPECT_FALSE(wxInstallation::WriteAutorunFile(dir.File("missing/autorun.inf"), wxT("x"), wxT("y"), wxT("z")));
}

// Unpacks each archive into a folder of its own and checks the result, the files, the number of
// progress steps and that nothing landed outside.
TEST(InstallationArchives, ExtractsSafelyWithProgress)
{
    struct Case
    {
        const char* what;
        bool tar;
        std::vector<InstallationArchiveEntry> entries;
        bool ok;
        std::vector<const char*> written; // relative to the target
        size_t progressSteps;
    };
    // Folders do not count as steps, but refused entries do: the zip with "../escape.txt" has
    // three steps for two written files. A refused entry makes the result false without ending the
    // work, so late.txt is still written. A link in a tar is refused in the same way.
    const std::vector<Case> cases = {
        {"zip normal", false, {{"a.txt", "A"}, {"b.txt", "BB"}}, true, {"a.txt", "b.txt"}, 2},
        {"zip folders only", false, {{"d1/", nullptr}, {"d1/d2/", nullptr}}, true, {}, 0},
        {"zip nested", false, {{"x/", nullptr}, {"x/y/z.txt", "Z"}}, true, {"x/y/z.txt"}, 1},
        {"zip escape", false, {{"ok.txt", "1"}, {"../escape.txt", "E"}, {"late.txt", "2"}}, false, {"ok.txt", "late.txt"}, 3},
        // The archive readers drop the leading "/" of an absolute name, so it lands inside the folder.
        {"zip absolute", false, {{"/abs-zip.txt", "E"}}, true, {"abs-zip.txt"}, 1},
        {"tar normal", true, {{"a.txt", "A"}, {"d/", nullptr}, {"d/b.txt", "B"}}, true, {"a.txt", "d/b.txt"}, 2},
        {"tar folders only", true, {{"d/", nullptr}, {"d/e/", nullptr}}, true, {}, 0},
        {"tar escape", true, {{"../escape.txt", "E"}, {"ok.txt", "1"}}, false, {"ok.txt"}, 2},
        {"tar absolute", true, {{"/abs-tar.txt", "E"}}, true, {"abs-tar.txt"}, 1},
        {"tar link", true, {{"link", nullptr, "/etc/passwd"}, {"ok.txt", "1"}}, false, {"ok.txt"}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a stray file cannot be blamed on the wrong archive.
        qmTempDir dir;
        const wxString archive = dir.File(c.tar ? "in.tar" : "in.zip");
        c.tar ? InstallationWriteTar(archive, c.entries) : InstallationWriteZip(archive, c.entries);
        const wxString target = dir.File("out");
        InstallationRecordingProgress progress;
        wxLogNull quiet;
        const bool ok = c.tar ? wxInstallation::ExtractTar(archive, target, &progress)
                              : wxInstallation::ExtractZip(archive, target, &progress);
        EXPECT_EQ(ok, c.ok);
        for (const char* name : c.written)
            EXPECT_TRUE(wxFileExists(target + wxT("/") + name)) << name;
        EXPECT_EQ(progress.messages.size(), c.progressSteps);
        // Looks only inside the temporary folder; the two checks below cover the root of the file
        // system, where absolute names would lead.
        EXPECT_TRUE(InstallationNothingOutside(dir.Path(), target));
        EXPECT_FALSE(wxFileExists(wxT("/abs-zip.txt")));
        EXPECT_FALSE(wxFileExists(wxT("/abs-tar.txt")));
    }
}

TEST(InstallationArchives, ProgressNamesEntriesAndCancelStops)
{
    qmTempDir dir;
    const wxString archive = dir.File("in.zip");
    InstallationWriteZip(archive, {{"one.txt", "1"}, {"two.txt", "2"}, {"three.txt", "3"}});
    // Stops at the second step. The step is reported before its file is written, so one.txt exists
    // and two.txt does not, and the third entry is not reported at all.
    InstallationRecordingProgress progress(2);
    EXPECT_FALSE(wxInstallation::ExtractZip(archive, dir.File("out"), &progress));
    ASSERT_EQ(progress.messages.size(), 2u);
    EXPECT_EQ(progress.messages[0], wxT("Writing one.txt"));
    EXPECT_TRUE(wxFileExists(dir.File("out/one.txt")));
    EXPECT_FALSE(wxFileExists(dir.File("out/two.txt")));

    wxLogNull quiet;
    EXPECT_FALSE(wxInstallation::ExtractZip(dir.File("missing.zip"), dir.File("out2")));
    // An archive that cannot be opened counts as empty and not as a negative number.
    EXPECT_EQ(wxInstallation::GetZipEntryCount(dir.File("missing.zip")), 0);
    EXPECT_EQ(wxInstallation::GetZipEntryCount(archive), 3);
}

// The part of the path below src is kept, so src/sub/b.txt becomes dest/sub/b.txt, with the
// missing folder created on the way.
TEST(InstallationArchives, CopiesFilesBelowTheirBase)
{
    qmTempDir dir;
    wxArrayString files;
    files.Add(dir.Write("src/a.txt", "A"));
    files.Add(dir.Write("src/sub/b.txt", "B"));
    // Already in place, so the copy has to overwrite it.
    dir.Write("dest/a.txt", "old");
    InstallationRecordingProgress progress;
    EXPECT_TRUE(wxInstallation::CopyFilesTo(dir.File("src"), files, dir.File("dest"), &progress));
    EXPECT_EQ(qmReadFileBytes(dir.File("dest/a.txt")), "A");
    EXPECT_EQ(qmReadFileBytes(dir.File("dest/sub/b.txt")), "B");
    EXPECT_EQ(progress.messages.back(), wxT("Writing sub/b.txt"));
    // With nothing to copy the call succeeds and does not even create the target folder.
    EXPECT_TRUE(wxInstallation::CopyFilesTo(dir.File("src"), wxArrayString(), dir.File("none"), nullptr));
    EXPECT_FALSE(wxDirExists(dir.File("none")));

    // Removes the sources; the copies are separate files.
    EXPECT_TRUE(wxInstallation::RemoveFiles(files));
    EXPECT_FALSE(wxFileExists(files[0]));
}

// Looks for a version file for each zip in a folder, either beside it or inside it under one of
// several names, and checks which one is used.
TEST(InstallationArchives, FindsVersionFiles)
{
    struct Archive
    {
        const char* name;
        std::vector<InstallationArchiveEntry> entries;
        const char* beside; // content of name + ".inf", or null
    };
    struct Case
    {
        const char* what;
        std::vector<Archive> archives;
        std::vector<std::pair<const char*, const char*>> expected; // archive name, version file content
        std::vector<const char*> expectedFileNames;
    };
    // The order of the wanted names decides, not the order in the archive: version.inf wins
    // although it is stored second. The number in the result is the position of the archive among
    // those looked at, so the third of three gives version_3.inf even when the first two have
    // none.
    const std::vector<Case> cases = {
        {"beside wins, archive not opened",
         {{"a.zip", {}, "[Info]\nName=Beside\n"}},
         {{"a.zip", "[Info]\nName=Beside\n"}}, {"version_1.inf"}},
        {"first name wins",
         {{"a.zip", {{"Quillmere/version.inf", "second"}, {"version.inf", "first"}}, nullptr}},
         {{"a.zip", "first"}}, {"version_1.inf"}},
        {"later name used when first absent",
         {{"a.zip", {{"Quillmere/version.inf", "second"}}, nullptr}},
         {{"a.zip", "second"}}, {"version_1.inf"}},
        {"only the third",
         {{"a.zip", {{"x.txt", "x"}}, nullptr}, {"b.zip", {}, nullptr}, {"c.zip", {{"version.inf", "third"}}, nullptr}},
         {{"c.zip", "third"}}, {"version_3.inf"}},
    };
    wxArrayString names;
    names.Add(wxT("version.inf"));
    names.Add(wxT("Quillmere/version.inf"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qmTempDir dir;
        for (const Archive& a : c.archives)
        {
            if (a.beside)
            {
                // Not a zip at all: only the file beside it can give the version.
                dir.Write(a.name, "not a zip");
                dir.Write(wxString(a.name) + wxT(".inf"), a.beside);
            }
            else
                InstallationWriteZip(dir.File(a.name), a.entries);
        }
        // Neither the hidden zip nor the one in the subfolder may turn up, so the expected lists
        // leave them out.
        dir.Write(".hidden.zip", "x");
        dir.Write("sub/d.zip", "x");
        wxArrayString archives, versions;
        wxLogNull quiet;
        EXPECT_TRUE(wxInstallation::FindArchivesWithVersionFiles(dir.Path(), archives, versions, wxT("*.zip"), names));
        // Must hold before the loop, which uses the expected positions to index both result lists.
        ASSERT_EQ(archives.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(archives[i], dir.File(c.expected[i].first));
            EXPECT_EQ(qmReadFileBytes(versions[i]), c.expected[i].second);
            EXPECT_EQ(wxFileName(versions[i]).GetFullName(), c.expectedFileNames[i]);
        }
        // The copies sit in a private folder handed to the caller.
        const wxString folder = wxFileName(versions[0]).GetPath();
        struct stat st;
        ASSERT_EQ(::stat(folder.fn_str(), &st), 0);
        // 0700 gives access to the owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // The caller has to clean up, in this order: wxRmdir removes only an empty folder.
        wxInstallation::RemoveFiles(versions);
        wxRmdir(folder);
    }
}

// The result tells whether the list holds anything after the call, not whether this call found
// something.
TEST(InstallationArchives, NoVersionFilesGivesFalseUnlessEarlierCallsFoundSome)
{
    qmTempDir dir;
    InstallationWriteZip(dir.File("a.zip"), {{"x.txt", "x"}});
    wxArrayString archives, versions, names;
    names.Add(wxT("version.inf"));
    EXPECT_FALSE(wxInstallation::FindArchivesWithVersionFiles(dir.Path(), archives, versions, wxT("*.zip"), names));
    // An entry left by an earlier call is enough for true, though the folder still has no version
    // file. The list must keep that entry and gain none.
    archives.Add(wxT("/earlier.zip"));
    EXPECT_TRUE(wxInstallation::FindArchivesWithVersionFiles(dir.Path(), archives, versions, wxT("*.zip"), names));
    EXPECT_EQ(archives.size(), 1u);
}

TEST(InstallationArchives, GunzipChecksItsInput)
{
    qmTempDir dir;
    const wxString gz = dir.File("a.gz");
    {
        wxFFileOutputStream out(gz);
        wxZlibOutputStream z(out, -1, wxZLIB_GZIP);
        z.Write("hello", 5);
        // Writes out the remaining compressed data and the gzip trailer. The end of the block then
        // closes the file, so it is complete before it is read.
        z.Close();
    }
    EXPECT_TRUE(wxInstallation::GunzipFile(gz, dir.File("a.txt")));
    EXPECT_EQ(qmReadFileBytes(dir.File("a.txt")), "hello");
    // Starts with the two bytes that mark a gzip file, so a check of those alone would let it
    // through; the failure has to come from what follows them.
    dir.Write("bad.gz", "\x1f\x8b garbage");
    wxLogNull quiet;
    EXPECT_FALSE(wxInstallation::GunzipFile(dir.File("bad.gz"), dir.File("b.txt")));
}
