// Joining, normalising and relocating paths; special folders.
#include "foundation/files/paths.h"

#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <sys/stat.h>

// Pins the results of the path helpers, mostly with tables of inputs and expected strings compared
// in a loop. Many helpers have a form with a wx prefix and one without, and the tests mix the two,
// so both spellings stay covered. Joining and normalising work on the strings alone, while
// relocation also looks at the disk, so those tests build real files in a temporary folder. The
// special-folder test steers its lookups with environment variables set inside nested blocks, so
// that one block's settings do not reach the next.
TEST(JoinPath, AddsOneSeparatorOnlyWhereNeeded)
{
    // Separators are added but not trimmed: "/a" with "/b" needs none and gives "/a/b", while
    // "/a/" with "/b" keeps both of its own and gives "/a//b". A backslash at the end counts as a
    // separator as well.
    const struct
    {
        const char *folder, *name, *expected;
    } cases[] = {
        {"/a", "b", "/a/b"},   {"/a/", "b", "/a/b"}, {"/a", "/b", "/a/b"}, {"/a/", "/b", "/a//b"},
        {"", "b", "b"},        {"/a", "", "/a"},     {"", "", ""},         {"C:\\x\\", "y", "C:\\x\\y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.expected), wxJoinPath(c.folder, c.name)) << c.folder << " + " << c.name;
    // The third argument replaces the separator that is put between the parts.
    EXPECT_EQ("a\\b", JoinPath("a", "b", "\\"));
    EXPECT_EQ("/a/b", AppendPathComponent("/a", "b"));
    EXPECT_EQ("b", AppendPathComponent("", "b"));
}

TEST(AbsolutePaths, TestMakeAbsoluteAndRelative)
{
    // Windows forms count as absolute on this platform too, since stored paths may come from
    // there: a leading backslash, or a letter with a colon, even with nothing after it.
    for (const char* p : {"/", "/home/x", "\\stored\\path", "C:", "C:\\Docs", "d:/x"})
        EXPECT_TRUE(wxIsAbsolutePathNormalised(p)) << p;
    // A digit before the colon is no drive, and "~" is not taken as the home folder.
    for (const char* p : {"", "rel/x", "./x", "1:x", "~/x"})
        EXPECT_FALSE(IsAbsolutePathNormalised(p)) << p;

    // Backslashes in the path become slashes in the result.
    EXPECT_EQ("/base/sub/file.txt", wxMakeAbsolutePath("sub\\file.txt", "/base"));
    // The base is not trimmed first, so its closing slash stays beside the added one.
    EXPECT_EQ("/base//sub/f", wxMakeAbsolutePath("sub/f", "/base/"));
    EXPECT_EQ("/abs/f", wxMakeAbsolutePath("\\abs\\f", "/base"));
    EXPECT_EQ("", MakeAbsolutePath("", "/base"));

    // Below the base, the base and one separator are cut: "/docs/book/ch1.txt" loses the six
    // characters of "/docs/". Otherwise the path comes back whole, even when it equals the base.
    const struct
    {
        const char *path, *base, *expected;
    } relative[] = {
        {"/docs/book/ch1.txt", "/docs", "book/ch1.txt"},
        {"/docs/book/ch1.txt", "/docs/", "book/ch1.txt"},
        {"\\docs\\book\\ch1.txt", "\\docs", "book/ch1.txt"},
        {"/docs2/ch1.txt", "/docs", "/docs2/ch1.txt"}, // a sibling whose name begins with the base
        {"/docs", "/docs", "/docs"},
        {"/Docs/a", "/docs", "/Docs/a"}, // compared with case
        {"rel/a", "/docs", "rel/a"},
        {"", "/docs", ""},
    };
    for (const auto& r : relative)
        EXPECT_EQ(wxString(r.expected), wxMakeRelativePath(r.path, r.base)) << r.path << " from " << r.base;
}

TEST(RemoveTrailingSeparator, RemovesOneButKeepsTheRoot)
{
    const struct
    {
        const char *path, *expected;
    } cases[] = {{"/a/", "/a"}, {"/a//", "/a/"}, {"a\\", "a"}, {"/a", "/a"}, {"/", "/"}, {"", ""}};
    for (const auto& c : cases)
    {
        wxString p = c.path;
        // The result is true even where there was nothing to remove, so it does not tell whether
        // the string changed.
        EXPECT_TRUE(RemoveTrailingSeparator(p));
        EXPECT_EQ(wxString(c.expected), p) << c.path;
    }
}

TEST(RelocatePath, MovesBetweenRootsAtComponentBoundaries)
{
    qmTempDir dir;
    // Relocation succeeds when something exists at the new place, so the file and folder expected
    // there are made first.
    dir.Write("new/docs/a.txt", "a");
    ASSERT_TRUE(wxMkdir(dir.File("new/folder")));
    const wxString newRoot = dir.File("new");
    wxString out = "untouched";

    EXPECT_TRUE(wxRelocatePath("/media/usb/docs/a.txt", out, newRoot, "/media/usb"));
    EXPECT_EQ(newRoot + "/docs/a.txt", out);
    // Backslashes and a closing slash on either root make no difference to the result.
    EXPECT_TRUE(RelocatePath("\\media\\usb\\docs\\a.txt", out, newRoot + "/", "/media/usb/"));
    EXPECT_EQ(newRoot + "/docs/a.txt", out);
    EXPECT_TRUE(wxRelocatePath("E:\\docs\\a.txt", out, newRoot, "E:"));
    EXPECT_EQ(newRoot + "/docs/a.txt", out);
    wxString inPlace = "/media/usb/folder";
    // With false as the last argument a folder is good enough; the call at the end of this group
    // passes true and is refused for the same folder.
    EXPECT_TRUE(RebasePathOnDrive(inPlace, newRoot, "/media/usb", false));
    EXPECT_EQ(newRoot + "/folder", inPlace);
    inPlace = "/media/usb/none";
    EXPECT_FALSE(RebasePathOnDrive(inPlace, newRoot, "/media/usb", true));
    // A matched path is rewritten even though the call returned false, so callers must not take
    // false to mean "unchanged".
    EXPECT_EQ(newRoot + "/none", inPlace);
    inPlace = "/elsewhere/x";
    EXPECT_FALSE(RebasePathOnDrive(inPlace, newRoot, "/media/usb", true));
    EXPECT_EQ("/elsewhere/x", inPlace);
    EXPECT_FALSE(wxRelocatePath("/media/usb/folder", out, newRoot, "/media/usb", true)) << "not a file";
    EXPECT_EQ(newRoot + "/folder", out);

    // Matched, but nothing is there: false with the relocated path given all the same.
    EXPECT_FALSE(wxRelocatePath("/media/usb/docs/b.txt", out, newRoot, "/media/usb"));
    EXPECT_EQ(newRoot + "/docs/b.txt", out);

    // Reset so that a miss which wrote to the output would show.
    out = "untouched";
    const struct
    {
        const char *path, *oldRoot;
    } misses[] = {
        {"/media/usb2/docs/a.txt", "/media/usb"}, // only at a separator
        {"/Media/USB/docs/a.txt", "/media/usb"},  // with case
        {"relative/docs/a.txt", "relative"},
        {"", "/media/usb"},
        {"/media/usb/docs/a.txt", "/"}, // one character never matches
        {"/media/usb/docs/a.txt", ""},
    };
    for (const auto& m : misses)
    {
        EXPECT_FALSE(wxRelocatePath(m.path, out, newRoot, m.oldRoot)) << m.path << " / " << m.oldRoot;
        EXPECT_EQ("untouched", out);
    }
    EXPECT_FALSE(wxRelocatePath("/media/usb/docs/a.txt", out, "", "/media/usb"));
}

TEST(RelocateFileHistory, KeepsOrderRewritesMovedEntriesAndStopsAtTheFirstGap)
{
    qmTempDir dir;
    const wxString here = dir.Write("here.txt", "h");
    dir.Write("new/moved.txt", "m");
    // A config read from a stream lives in memory, so the test touches no settings file of the
    // user.
    wxStringInputStream empty("");
    wxFileConfig config(empty);
    config.Write("file1", "/old/moved.txt");
    config.Write("file2", "/old/gone.txt");
    config.Write("file3", here);
    config.Write("file4", "");
    config.Write("file5", here);
    wxFileHistory history(9);
    wxRelocateFileHistory(history, config, dir.File("new"), "/old");
    // file1 is found at its new place and file3 where it stands; file2 exists under neither root
    // and is left out.
    ASSERT_EQ(2u, history.GetCount());
    EXPECT_EQ(dir.File("new/moved.txt"), history.GetHistoryFile(0));
    EXPECT_EQ(here, history.GetHistoryFile(1));
    EXPECT_EQ(dir.File("new/moved.txt"), config.Read("file1", ""));
    // Dropping an entry from the history leaves its stored value as it was.
    EXPECT_EQ("/old/gone.txt", config.Read("file2", ""));
}

TEST(SpecialFolders, TemporaryDocumentsAndUserData)
{
    qmTempDir dir;
    {
        qmScopedEnv tmpdir("TMPDIR");
        qmScopedEnv tmp("TMP", dir.File("t"));
        EXPECT_EQ(dir.File("t"), wxGetTemporaryFolder());
    }
    const wxString system = GetSystemTempFolder();
    EXPECT_FALSE(system.empty());
    // No closing slash except for the root itself, so that a name can be joined on.
    EXPECT_TRUE(system == "/" || !system.EndsWith("/"));
    EXPECT_TRUE(wxIsAbsolutePathNormalised(system));

    {
        qmScopedEnv home("HOME", dir.File("home"));
        // Also moved below the test's home, so that the folder settings of whoever runs the tests
        // cannot decide the answer.
        qmScopedEnv config("XDG_CONFIG_HOME", dir.File("home/.config"));
        ASSERT_TRUE(wxMkdir(dir.File("home")));
        ASSERT_TRUE(wxMkdir(dir.File("home/Documents")));
        EXPECT_EQ(dir.File("home/Documents"), GetDocumentsFolderFromProfile());
    }
    {
        qmScopedEnv data("XDG_DATA_HOME", dir.File("data"));
        wxString folder;
        const wxString result = GetUserDataFolder(folder);
        // The folder comes back twice, as the result and through the argument.
        EXPECT_EQ(folder, result);
        EXPECT_EQ(dir.File("data") + "/" + wxTheApp->GetAppName(), folder);
        EXPECT_TRUE(wxDirExists(folder));
        wxString again;
        EXPECT_EQ(folder, wxGetUserDocumentsFolder(again, "ignored", true, false));
    }
    {
        qmScopedEnv cache("XDG_CACHE_HOME", dir.File("cache"));
        const wxString folder = wxGetUserCacheFolder();
        EXPECT_EQ(dir.File("cache") + "/" + wxTheApp->GetAppName(), folder);
        struct stat st;
        ASSERT_EQ(0, stat(folder.fn_str(), &st));
        // The mask drops the file type bits and leaves the permissions: the cache folder is
        // private to its owner.
        EXPECT_EQ(0700u, st.st_mode & 0777);
    }
}
