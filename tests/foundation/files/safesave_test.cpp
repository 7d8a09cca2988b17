// Safe saving: what reaches the disk (line ends, encodings, marks), what happens to the old file and
// its permissions and links, and the prompts that offer another try.
#include "foundation/files/safesave.h"

#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Every name in a folder, hidden ones included (to see left-over temporary files), sorted and joined by commas.
wxString FolderNames(const wxString& folder)
{
    wxArrayString names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    // A folder is read in no fixed order, so sorting is what makes the joined text comparable.
    names.Sort();
    return wxJoin(names, ',');
}

// Gives the permission bits, following links to the file behind them. A missing file gives 0, so a
// comparison with a real mode fails instead of reading an unset structure.
mode_t ModeOf(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}
} // namespace

TEST(LineEndings, ModesTreatCrLfLoneCrAndLoneLf)
{
    // Holds one of each kind: a CR LF pair, a lone CR and a lone LF.
    const wxString text = "a\r\nb\rc\nd";
    // Mode 0 leaves the text alone. Modes 1 and 3 keep the pair, drop the lone CR, so that "b" and
    // "c" join, and turn the lone LF into a pair. The other values tried, even -1, drop the lone
    // CR too and end lines with a bare LF.
    const struct
    {
        int mode;
        const char* expected;
    } cases[] = {
        {0, "a\r\nb\rc\nd"}, {1, "a\r\nbc\r\nd"}, {3, "a\r\nbc\r\nd"},
        {2, "a\nbc\nd"},     {7, "a\nbc\nd"},     {-1, "a\nbc\nd"},
    };
    for (const auto& c : cases)
    {
        wxString t = text;
        wxConvertLineEndings(t, c.mode);
        EXPECT_EQ(wxString(c.expected), t) << "mode " << c.mode;
    }
    // Mode 1 is resolved to 3 here, which is why both gave the same text above; 2 and 5 come back
    // as they are.
    EXPECT_EQ(3, wxEffectiveLineEndMode(1));
    EXPECT_EQ(2, wxEffectiveLineEndMode(2));
    EXPECT_EQ(5, wxEffectiveLineEndMode(5));
}

TEST(SaveTextFileSafely, WritesLineEndsAndEncodingsAsAsked)
{
    qmTempDir dir;
    const wxString target = dir.File("out.txt");
    const std::string bom = "\xEF\xBB\xBF";
    // The mark is written for UTF-8, under the system name too and in either case, but asking for
    // it with ISO-8859-1 has no effect. The UTF-16LE text needs its length spelled out because it
    // holds zero bytes: six characters at two bytes make 12.
    const struct
    {
        const char* encoding;
        int mode;
        bool mark;
        std::string expected;
    } cases[] = {
        {"", 2, false, "a\nbc\nd"},
        {"<System>", 3, true, bom + "a\r\nbc\r\nd"},
        {"UTF-8", 0, true, bom + "a\r\nb\rc\nd"},
        {"utf-8", 2, true, bom + "a\nbc\nd"},
        {"ISO-8859-1", 2, true, "a\nbc\nd"},
        {"UTF-16LE", 2, false, std::string("a\0\n\0b\0c\0\n\0d\0", 12)},
    };
    // The same target is used throughout, so from the second case on the save also replaces an
    // existing file.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(wxSaveTextFileSafely(target, "a\r\nb\rc\nd", c.encoding, c.mode, c.mark)) << c.encoding;
        EXPECT_EQ(c.expected, qmReadFileBytes(target)) << c.encoding;
    }
    // Characters outside Latin-1 in UTF-8.
    ASSERT_TRUE(wxSaveTextFileSafely(target, wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC"), "", 0, false));
    EXPECT_EQ("\xC3\xA9\xE2\x82\xAC", qmReadFileBytes(target));
    ASSERT_TRUE(wxSaveTextFileSafely(target, wxString::FromUTF8("\xC3\xA9"), "ISO-8859-1", 0, false));
    // One byte where UTF-8 needs two, which shows that the text was really converted.
    EXPECT_EQ("\xE9", qmReadFileBytes(target));
    // After this run of saves the target is alone in the folder: no temporary file and no backup.
    EXPECT_EQ(target.AfterLast('/'), FolderNames(dir.Path()));
}

TEST(SaveTextFileSafely, FallsBackToUtf8WithoutMarkWhenTheEncodingCannotHoldTheText)
{
    qmTempDir dir;
    const wxString target = dir.File("euro.txt");
    qmLogCapture log;
    // ISO-8859-1 has no euro sign. The text is not cut or altered; the whole file goes out as
    // UTF-8, and the requested mark is left off.
    ASSERT_TRUE(wxSaveTextFileSafely(target, wxString::FromUTF8("x\xE2\x82\xAC"), "ISO-8859-1", 0, true));
    EXPECT_EQ("x\xE2\x82\xAC", qmReadFileBytes(target));
    EXPECT_TRUE(log.Contains("Using UTF-8 instead."));
    // "<system>" in lower case is not the system name but an unknown character set.
    log.Clear();
    // The text is plain ASCII, so the fallback here comes from the name and not from a character
    // that does not fit.
    ASSERT_TRUE(wxSaveTextFileSafely(target, "plain", "<system>", 0, true));
    EXPECT_EQ("plain", qmReadFileBytes(target));
    EXPECT_TRUE(log.Contains("Using UTF-8 instead."));
}

// A page keeps the encoding its head names: the characters the encoding lacks are written as character
// references (a page that said ISO-8859-1 once held UTF-8 bytes, and its curly quotes came out garbled).
TEST(SaveTextFileSafely, APageKeepsItsEncodingWithReferencesForWhatItCannotHold)
{
    qmTempDir dir;
    const wxString words = wxString::FromUTF8("Mirela\xE2\x80\x99s caf\xC3\xA9 \xE2\x82\xAC");
    // A help book's contents names its entries as they stand (the help viewer reads no references there): its
    // quotes, dashes and euro signs are plain stand-ins.
    const struct
    {
        const char* name;
        const char* written;
    } pages[] = {{"page.htm", "Mirela&#8217;s caf\xE9 &#8364;"},
                 {"page.HTML", "Mirela&#8217;s caf\xE9 &#8364;"},
                 {"contents.hhc", "Mirela's caf\xE9 EUR"}};
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.name);
        const wxString target = dir.File(page.name);
        // A fresh capture per page, so that a message from one cannot count for the next.
        qmLogCapture log;
        ASSERT_TRUE(wxSaveTextFileSafely(target, words, "ISO-8859-1", 0, false));
        EXPECT_EQ(page.written, qmReadFileBytes(target));
        EXPECT_FALSE(log.Contains("Using UTF-8 instead."));
    }
    // Windows Western holds the quote and the euro itself.
    const wxString target = dir.File("page.htm");
    ASSERT_TRUE(wxSaveTextFileSafely(target, words, "windows-1252", 0, false));
    // A hex escape runs on for as long as hex digits follow, so "\x92s" works because "s" is not
    // one. Split the literal if the next letter is ever a to f.
    EXPECT_EQ("Mirela\x92s caf\xE9 \x80", qmReadFileBytes(target));
}

TEST(SaveTextFileSafely, RefusesEmptyPathReadOnlyTargetAndMissingFolder)
{
    qmTempDir dir;
    EXPECT_FALSE(wxSaveTextFileSafely("", "x", "", 0, false));

    const wxString locked = dir.Write("locked.txt", "old");
    // Write permission is taken from the file alone; its folder stays writable. Replacing by
    // rename would therefore still succeed, so the refusal has to come from a check of the target
    // itself.
    chmod(locked.fn_str(), 0444);
    qmLogCapture log;
    EXPECT_FALSE(wxSaveTextFileSafely(locked, "new", "", 0, false));
    EXPECT_TRUE(log.Contains("is not writeable; not writing to this file."));
    EXPECT_EQ("old", qmReadFileBytes(locked));

    log.Clear();
    EXPECT_FALSE(wxSaveTextFileSafely(dir.File("missing/sub.txt"), "new", "", 0, false));
    EXPECT_FALSE(log.GetEntries().empty());
    // Saving does not create missing folders, and the retry test further down relies on that.
    EXPECT_FALSE(wxDirExists(dir.File("missing")));
    // Neither refusal left a temporary file behind.
    EXPECT_EQ(wxString("locked.txt"), FolderNames(dir.Path()));
}

TEST(SaveTextFileSafely, ReplacesTheOldFileKeepingPermissionsAndNoBackup)
{
    qmTempDir dir;
    const wxString target = dir.Write("notes.txt", "old");
    // A backup from some earlier save, under the name a save would use. The folder listing at the
    // end shows that it is removed as well.
    dir.Write("notes.txt.bak", "stale backup");
    // Differs from the 0644 a new file gets under a common umask, so a mode that was not carried
    // over would show.
    chmod(target.fn_str(), 0640);
    ASSERT_TRUE(wxSaveTextFileSafely(target, "new", "", 0, false));
    EXPECT_EQ("new", qmReadFileBytes(target));
    EXPECT_EQ(0640u, ModeOf(target));
    EXPECT_EQ(wxString("notes.txt"), FolderNames(dir.Path()));
}

TEST(SaveTextFileSafely, NewFileGetsTheUsualPermissions)
{
    qmTempDir dir;
    // Fixed for the test, since the expected mode depends on it: 0666 without the bits of 022 is
    // 0644.
    const mode_t mask = umask(022);
    const wxString target = dir.File("fresh.txt");
    ASSERT_TRUE(wxSaveTextFileSafely(target, "x", "", 0, false));
    umask(mask);
    EXPECT_EQ(0644u, ModeOf(target));
}

TEST(SaveTextFileSafely, WritesThroughSymbolicLinks)
{
    qmTempDir dir;
    const wxString real = dir.Write("data/real.txt", "old");
    // The link's text is relative, so it is resolved from the folder holding the link and not from
    // the working directory.
    ASSERT_EQ(0, symlink("data/real.txt", dir.File("link.txt").fn_str()));
    ASSERT_TRUE(wxSaveTextFileSafely(dir.File("link.txt"), "new", "", 0, false));
    struct stat st;
    // lstat looks at the link itself, where stat would report the file behind it. Had the save
    // renamed its new file onto the link's path, a regular file would be found here.
    ASSERT_EQ(0, lstat(dir.File("link.txt").fn_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ("new", qmReadFileBytes(real));
    // A link whose file does not exist yet gets it made.
    ASSERT_EQ(0, symlink("data/later.txt", dir.File("dangling.txt").fn_str()));
    ASSERT_TRUE(wxSaveTextFileSafely(dir.File("dangling.txt"), "made", "", 0, false));
    EXPECT_EQ("made", qmReadFileBytes(dir.File("data/later.txt")));
}

TEST(SaveTextFileSafely, FailedWriteLeavesTargetAndNoTemporaryFile)
{
    // A child process whose file size limit makes the write fail part-way, as a full disk would.
    qmTempDir dir;
    const wxString target = dir.Write("full.txt", "old content");
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Passing the size limit raises this signal, which ends the process by default. Ignored,
        // it lets the write fail with an error that the save can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, RLIM_INFINITY};
        // Reads the present limits so that the hard one is kept and just the soft one is lowered.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        qmLogCapture log;
        // 100000 characters in UTF-16LE make 200000 bytes, far beyond the 4096 allowed, so the
        // write is cut short after some data may already be on disk.
        const bool saved = wxSaveTextFileSafely(target, wxString('x', 100000), "UTF-16LE", 0, false);
        // _exit runs no destructors or exit handlers. The child has copies of the parent's
        // objects, the temporary folder among them, and must not clean up or report on the
        // parent's behalf.
        _exit(saved ? 1 : log.Contains("Could not write to " + target + ".") ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // Fails if a signal ended the child, in which case the exit status below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "1: reported as saved, 2: message missing";
    EXPECT_EQ("old content", qmReadFileBytes(target));
    EXPECT_EQ("full.txt", FolderNames(dir.Path()));
}

TEST(SaveTextFileWithRetry, AsksUntilTheUserGivesUpOrItWorks)
{
    qmTempDir dir;
    // The folder "later" does not exist yet, and that is what makes the first saves fail.
    const wxString target = dir.File("later/file.txt");
    {
        qmDialogAnswerer answers;
        // Yes leads to another try, which fails as well and asks again; No ends the loop with
        // false. Hence two prompts for two answers.
        answers.Answer(wxID_YES).Answer(wxID_NO);
        EXPECT_FALSE(wxSaveTextFileWithRetry(target, "x", nullptr, "", 0, false));
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_EQ("Could not save " + target + ".\nTry again?", answers.GetShown()[0].message);
        EXPECT_EQ("File Save Problem", answers.GetShown()[0].title);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    {
        // The user makes the folder before answering Yes.
        qmDialogAnswerer answers;
        // Runs when the prompt appears, between the failed save and the next one, so the second
        // try finds the folder and no further prompt is needed.
        answers.Answer([&](wxDialog*) {
            wxMkdir(dir.File("later"));
            return wxID_YES;
        });
        EXPECT_TRUE(SaveTextFileWithRetry(target, "x", "ISO-8859-1"));
        EXPECT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("x", qmReadFileBytes(target));
    }
}

TEST(ReplaceFileSafely, KeepsTheOldContentAsBackupOnlyWhenAsked)
{
    qmTempDir dir;
    const wxString target = dir.Write("book.qm", "old");
    // Set on the old target, not on the temporary file: the mode checked after the replacement
    // must have come from the file that was replaced.
    chmod(target.fn_str(), 0600);
    dir.Write("book.qm.tmp", "new");
    ASSERT_TRUE(wxReplaceFileSafely(dir.File("book.qm.tmp"), target, dir.File("book.qm.bak"), true, nullptr));
    EXPECT_EQ("new", qmReadFileBytes(target));
    EXPECT_EQ("old", qmReadFileBytes(dir.File("book.qm.bak")));
    EXPECT_EQ(0600u, ModeOf(target));
    // The temporary file is used up by a successful replacement, which is why it is written anew
    // before the later calls.
    EXPECT_FALSE(wxFileExists(dir.File("book.qm.tmp")));

    // Without keeping, a stale backup goes and no new one is made.
    dir.Write("book.qm.tmp", "newer");
    ASSERT_TRUE(wxReplaceFileSafely(dir.File("book.qm.tmp"), target, dir.File("book.qm.bak"), false, nullptr));
    EXPECT_EQ("newer", qmReadFileBytes(target));
    EXPECT_FALSE(wxFileExists(dir.File("book.qm.bak")));

    // An empty backup name with keep true makes no backup either (here through the form with a flag).
    dir.Write("book.qm.tmp", "newest");
    ASSERT_TRUE(ReplaceFileSafely(dir.File("book.qm.tmp"), target, "", true, false));
    EXPECT_EQ("newest", qmReadFileBytes(target));
    EXPECT_EQ(wxString("book.qm"), FolderNames(dir.Path()));

    // A parent written as NULL or 0 is "no window", not the flag form.
    dir.Write("book.qm.tmp", "last");
    ASSERT_TRUE(wxReplaceFileSafely(dir.File("book.qm.tmp"), target, dir.File("book.qm.bak"), true, NULL));
    // The backup holds what the target contained just before this call, not the content from the
    // start of the test.
    EXPECT_EQ("newest", qmReadFileBytes(dir.File("book.qm.bak")));
    dir.Write("book.qm.tmp", "final");
    ASSERT_TRUE(ReplaceFileSafely(dir.File("book.qm.tmp"), target, "", false, 0));
    EXPECT_EQ("final", qmReadFileBytes(target));
}

// The temporary files of saves come from mkstemp, private to the writer; what they become must not be.
TEST(ReplaceFileSafely, TargetGetsTheUmaskModeWhenNewAndKeepsItsOwnOtherwise)
{
    // A new target gets 0666 without the umask bits, so 027 gives 0640. An existing one keeps its
    // mode: 0664 stays 0664 under umask 022, although a new file would get 0644.
    const struct
    {
        mode_t umaskBits;
        int existingMode; // -1: no target yet
        mode_t expected;
    } cases[] = {
        { 022, -1, 0644 },
        { 027, -1, 0640 },
        { 077, -1, 0600 },
        { 022, 0600, 0600 },
        { 022, 0664, 0664 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umaskBits << " existing " << c.existingMode);
        qmTempDir dir;
        const wxString target = dir.File("story.pvk");
        if (c.existingMode >= 0)
        {
            dir.Write("story.pvk", "old");
            chmod(target.fn_str(), mode_t(c.existingMode));
        }
        const mode_t previous = umask(c.umaskBits);
        const wxString temp = wxMakeTempFileName(target);
        ASSERT_FALSE(temp.empty());
        // Checks the starting point: the temporary file is private, so a plain rename would hand
        // 0600 to the target.
        ASSERT_EQ(0600u, ModeOf(temp));
        ASSERT_TRUE(qmWriteFileBytes(temp, "new"));
        // The outcome is kept in a variable so that the umask is put back before the assertion on
        // it, which leaves the test at once on failure.
        const bool replaced = wxReplaceFileSafely(temp, target, target + ".bak", true, nullptr);
        umask(previous);
        ASSERT_TRUE(replaced);
        EXPECT_EQ("new", qmReadFileBytes(target));
        EXPECT_EQ(c.expected, ModeOf(target));
    }
}

TEST(ReplaceFileSafely, MovesAcrossFoldersAndPromptsWhenItCannot)
{
    qmTempDir dir;
    // The temporary file need not lie beside its target.
    const wxString temp = dir.Write("elsewhere/x.tmp", "content");
    ASSERT_TRUE(wxReplaceFileSafely(temp, dir.File("x.qm"), "", false, nullptr));
    EXPECT_EQ("content", qmReadFileBytes(dir.File("x.qm")));

    const wxString temp2 = dir.Write("y.tmp", "content");
    qmDialogAnswerer answers;
    // Yes repeats the attempt, and since the target's folder is still missing the prompt comes a
    // second time, where No gives up.
    answers.Answer(wxID_YES).Answer(wxID_NO);
    qmLogCapture log;
    EXPECT_FALSE(wxReplaceFileSafely(temp2, dir.File("no/such/y.qm"), "", false, nullptr));
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Sorry, could not write to " + dir.File("no/such/y.qm") + ".\nTry again?", answers.GetShown()[1].message);
    EXPECT_EQ("File Saving", answers.GetShown()[1].title);
    EXPECT_TRUE(log.Contains("Failed to copy the file '" + temp2 + "'"));
    // Giving up also deletes the temporary file, so a caller cannot try again later with the same
    // one.
    EXPECT_FALSE(wxFileExists(temp2));
}

TEST(OpenWithRetry, OpensOrAsksWithTheGivenOrDefaultPrompt)
{
    qmTempDir dir;
    // A pointer that is neither null nor valid, so that the check after the call proves the
    // function stored its own. It must not be used before then.
    wxFileOutputStream* stream = reinterpret_cast<wxFileOutputStream*>(1);
    ASSERT_TRUE(wxOpenFileOutputStreamWithRetry(stream, dir.File("a.bin"), nullptr, "", ""));
    ASSERT_NE(nullptr, stream);
    EXPECT_TRUE(stream->IsOk());
    // The opened object belongs to the caller, who has to delete it.
    delete stream;

    const wxString bad = dir.File("none/a.bin");
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        EXPECT_FALSE(wxOpenFileOutputStreamWithRetry(stream, bad, nullptr, "", ""));
        // The argument still held the address of the deleted stream; a failed open sets it to
        // null, so no stale pointer is left to the caller.
        EXPECT_EQ(nullptr, stream);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Sorry, could not write to " + bad + ".\nTry again?", answers.GetShown()[0].message);
        EXPECT_EQ("File Saving Problem", answers.GetShown()[0].title);
    }
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        wxFFile* file = nullptr;
        // The prompt is a format string: %s takes the path, and a literal percent sign must be
        // doubled, so "(100%%)" is shown as "(100%)".
        EXPECT_FALSE(wxCreateFileWithRetry(file, bad, nullptr, "Cannot write %s (100%%)", "Mine"));
        EXPECT_EQ(nullptr, file);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Cannot write " + bad + " (100%)", answers.GetShown()[0].message);
        EXPECT_EQ("Mine", answers.GetShown()[0].title);
    }
    wxFile* file = nullptr;
    // This form takes the address of the pointer, where the others take a reference to it.
    ASSERT_TRUE(OpenFileWithRetry(&file, dir.File("b.bin")));
    ASSERT_NE(nullptr, file);
    EXPECT_TRUE(file->IsOpened());
    delete file;
    wxFFile* ffile = nullptr;
    ASSERT_TRUE(wxCreateFileWithRetry(ffile, dir.File("c.txt"), nullptr, "", ""));
    // The write is checked through the file itself, but its content is read back after the delete,
    // which closes the file and flushes its buffer.
    EXPECT_TRUE(ffile->Write("text"));
    delete ffile;
    EXPECT_EQ("text", qmReadFileBytes(dir.File("c.txt")));

    // The forms that open an object the caller already has.
    wxFFile own;
    ASSERT_TRUE(CreateFileWithRetry(own, dir.File("d.txt")));
    EXPECT_TRUE(own.IsOpened());
    wxFile plain;
    qmDialogAnswerer answers;
    answers.Answer(wxID_NO);
    EXPECT_FALSE(OpenFileWithRetry(plain, bad));
    // After a refusal the caller's own object is simply left closed.
    EXPECT_FALSE(plain.IsOpened());
    EXPECT_EQ(1u, answers.GetShownCount());
}

TEST(CopyAndRenameLogged, CopyHonoursOverwriteAndRenameReplaces)
{
    qmTempDir dir;
    const wxString a = dir.Write("a", "AAA");
    const wxString b = dir.Write("b", "BBB");
    qmLogCapture log;
    // Without the overwrite flag an existing target makes the copy fail, and the failure is logged
    // with both names.
    EXPECT_FALSE(wxCopyFileLogged(a, b, false));
    EXPECT_TRUE(log.Contains("Failed to copy the file '" + a + "' to '" + b + "'"));
    EXPECT_EQ("BBB", qmReadFileBytes(b));
    EXPECT_TRUE(wxCopyFileLogged(a, b, true));
    EXPECT_EQ("AAA", qmReadFileBytes(b));
    EXPECT_FALSE(wxCopyFileLogged(a, a, true)) << "copying a file onto itself must not empty it";
    EXPECT_EQ("AAA", qmReadFileBytes(a));

    dir.Write("c", "CCC");
    // Renaming takes no overwrite flag and replaces an existing target.
    EXPECT_TRUE(wxRenameFileLogged(dir.File("c"), b));
    EXPECT_EQ("CCC", qmReadFileBytes(b));
    EXPECT_FALSE(wxFileExists(dir.File("c")));
    log.Clear();
    // The source went with the rename before, so this one fails; the target must survive the
    // attempt.
    EXPECT_FALSE(wxRenameFileLogged(dir.File("c"), b));
    EXPECT_TRUE(log.Contains("Could not rename"));
    EXPECT_EQ("CCC", qmReadFileBytes(b));
}

TEST(MakeTempFileName, MakesANewEmptyFileFromThePrefix)
{
    qmTempDir dir;
    // The call creates the file as well as naming it, so the name is already taken when the second
    // call looks for one.
    const wxString one = wxMakeTempFileName(dir.File("pre"));
    const wxString two = wxMakeTempFileName(dir.File("pre"));
    ASSERT_FALSE(one.empty());
    EXPECT_NE(one, two);
    EXPECT_TRUE(one.StartsWith(dir.File("pre")));
    EXPECT_EQ("", qmReadFileBytes(one));
    qmLogCapture log;
    // Failure is reported by an empty name plus a log message, so callers must test the name
    // before using it.
    EXPECT_EQ("", wxMakeTempFileName(dir.File("none/pre")));
    EXPECT_TRUE(log.Contains("Failed to create a temporary file name"));
}

TEST(SafeSave, TheSystemEncodingIsNamedUtf8ForAPagesCharset)
{
    // Several spellings stand for the system encoding, "default" with either a small or a capital
    // first letter. A page has to name a real character set, so they become UTF-8.
    for (const char* system : {"", "<System>", "default", "Default"})
        EXPECT_EQ("UTF-8", qmHtmlEncodingName(system)) << system;
    // The name of a real character set passes through unchanged.
    EXPECT_EQ("ISO-8859-1", qmHtmlEncodingName("ISO-8859-1"));
}
