// Folder trees, file tests and extensions.
#include "foundation/files/fileops.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Every path below a folder (relative, sorted, folders with a trailing "/", links as "name->target").
wxString TreeOf(const wxString& folder, const wxString& prefix = wxEmptyString)
{
    // Each folder level gathers its own entries. A subfolder adds two strings, its own name and
    // then its whole subtree already joined into one text.
    wxArrayString out;
    wxDir dir(folder);
    wxString name;
    // Without wxDIR_DOTDOT the walk never yields "." or "..", so the recursion below ends. Hidden
    // entries are asked for, so a test can see them copied or left behind.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
         more; more = dir.GetNext(&name))
    {
        const wxString path = folder + "/" + name;
        struct stat st;
        // lstat looks at the link itself. With stat, a link to a folder would count as a folder
        // and the listing would run on into its target.
        lstat(path.fn_str(), &st);
        if (S_ISLNK(st.st_mode))
        {
            char buf[512];
            // readlink writes no closing zero, so one byte of the buffer is held back for it. The
            // next line also covers a result of -1, which gives an empty target.
            const ssize_t n = readlink(path.fn_str(), buf, sizeof buf - 1);
            buf[n > 0 ? n : 0] = 0;
            out.push_back(prefix + name + "->" + buf);
        }
        else if (S_ISDIR(st.st_mode))
        {
            out.push_back(prefix + name + "/");
            const wxString inner = TreeOf(path, prefix + name + "/");
            if (!inner.empty())
                out.push_back(inner);
        }
        else
            out.push_back(prefix + name);
    }
    // A joined subtree begins with its folder's name and "/", so it sorts right behind that
    // folder: "sub/" and then "sub/b.txt sub/deeper/". Siblings cannot fall between the two.
    out.Sort();
    // The escape character 0 turns escaping off. With wxJoin's default backslash, the spaces
    // inside subtrees already joined would be escaped again at each level.
    return wxJoin(out, ' ', 0);
}
} // namespace

TEST(CopyFolderTree, CopiesNestedTreeWithoutHiddenEntriesAndLinksAsLinks)
{
    qmTempDir dir;
    dir.Write("src/a.txt", "A");
    dir.Write("src/.hidden", "H");
    dir.Write("src/.cache/x", "X");
    dir.Write("src/sub/b.txt", "B");
    dir.Write("src/sub/deeper/c.txt", "C");
    dir.Write("outside/secret", "S");
    // The target is a relative text. The expected tree shows that same text under dst, so the link
    // has to be made anew and neither resolved nor followed.
    ASSERT_EQ(0, symlink("../outside", dir.File("src/sub/away").fn_str()));
    // A marker value: a copy that succeeds must leave the caller's string alone, not clear it.
    wxString error = "untouched";
    ASSERT_TRUE(wxCopyFolderTree(dir.File("src"), dir.File("dst"), &error));
    EXPECT_EQ("untouched", error);
    EXPECT_EQ("a.txt sub/ sub/away->../outside sub/b.txt sub/deeper/ sub/deeper/c.txt", TreeOf(dir.File("dst")));
    EXPECT_EQ("C", qmReadFileBytes(dir.File("dst/sub/deeper/c.txt")));
}

TEST(CopyFolderTree, IntoItsOwnSubfolderEnds)
{
    qmTempDir dir;
    dir.Write("src/a.txt", "A");
    dir.Write("src/sub/b.txt", "B");
    // The target lies inside the source, so a walk that picked up its own output would nest
    // copy/copy/... without end. The listing below allows exactly one level.
    ASSERT_TRUE(wxCopyFolderTree(dir.File("src"), dir.File("src/copy")));
    EXPECT_EQ("a.txt copy/ copy/a.txt copy/sub/ copy/sub/b.txt sub/ sub/b.txt", TreeOf(dir.File("src")));
    // The same rule holds for the function that takes a pattern and flags. Here wxDIR_DIRS makes
    // it enter subfolders, so "again" could be met as a source.
    EXPECT_TRUE(wxCopyFolderFiles(dir.File("src/sub"), dir.File("src/sub/again"), false, "*", wxDIR_FILES | wxDIR_DIRS));
    EXPECT_EQ("again/ again/b.txt b.txt", TreeOf(dir.File("src/sub")));
}

TEST(CopyFolderTree, ReportsWhatFailed)
{
    qmTempDir dir;
    wxString error;
    EXPECT_FALSE(wxCopyFolderTree(dir.File("none"), dir.File("dst"), &error));
    EXPECT_EQ("Could not open folder " + dir.File("none"), error);
    dir.Write("src/a.txt", "A");
    // Neither x nor x/y exists. The tree copy makes the target folder itself but not its missing
    // parents, so this fails before any file is copied.
    EXPECT_FALSE(wxCopyFolderTree(dir.File("src"), dir.File("x/y/z"), &error));
    EXPECT_EQ("Could not create folder " + dir.File("x/y/z"), error);
    // A file standing where a copied file must go, as a folder, makes the copy fail.
    ASSERT_TRUE(wxMkdir(dir.File("dst2")));
    ASSERT_TRUE(wxMkdir(dir.File("dst2/a.txt")));
    // Catches what the failing copy logs, so that the wording can be checked below apart from the
    // error string.
    qmLogCapture log;
    EXPECT_FALSE(wxCopyFolderTree(dir.File("src"), dir.File("dst2"), &error));
    EXPECT_EQ("Could not copy " + dir.File("src/a.txt"), error);
    EXPECT_TRUE(log.Contains("Failed to copy the file"));
    // The error pointer is optional, and a failure must not write through a null one.
    EXPECT_FALSE(wxCopyFolderTree(dir.File("none"), dir.File("dst3"), nullptr));
}

TEST(CopyFolderFiles, SkipsExistingPatternsAndGoesOnAfterAFailure)
{
    // The calls below share dst and build on each other: b.rtf from the first call is still
    // expected after the second, so their order matters.
    qmTempDir dir;
    dir.Write("src/a.txt", "new A");
    dir.Write("src/b.rtf", "new B");
    dir.Write("src/.h.txt", "H");
    dir.Write("src/one/c.txt", "C");
    dir.Write("src/two/d.txt", "D");
    dir.Write("dst/a.txt", "old A");

    // With true as the third argument an existing file is kept, hence "old A" below. Without
    // wxDIR_DIRS and wxDIR_HIDDEN, the folders one and two and the file .h.txt are left out.
    EXPECT_TRUE(wxCopyFolderFiles(dir.File("src"), dir.File("dst"), true, "*", wxDIR_FILES));
    EXPECT_EQ("a.txt b.rtf", TreeOf(dir.File("dst")));
    EXPECT_EQ("old A", qmReadFileBytes(dir.File("dst/a.txt")));

    // The pattern picks files only: "one" and "two" do not match "*.txt" and are still entered.
    // With false, a.txt is now overwritten.
    EXPECT_TRUE(wxCopyFolderFiles(dir.File("src"), dir.File("dst"), false, "*.txt", wxDIR_FILES | wxDIR_DIRS));
    EXPECT_EQ("a.txt b.rtf one/ one/c.txt two/ two/d.txt", TreeOf(dir.File("dst")));
    EXPECT_EQ("new A", qmReadFileBytes(dir.File("dst/a.txt")));

    // The folder hid does not exist yet and is made by the call. wxDIR_HIDDEN is what lets .h.txt
    // through.
    EXPECT_TRUE(wxCopyFolderFiles(dir.File("src"), dir.File("hid"), false, "*", wxDIR_FILES | wxDIR_HIDDEN));
    EXPECT_EQ(".h.txt a.txt b.rtf", TreeOf(dir.File("hid")));

    // A missing source copies nothing and is no failure.
    EXPECT_TRUE(wxCopyFolderFiles(dir.File("none"), dir.File("dst"), false, "*", wxDIR_FILES));

    // The first subfolder fails (a folder blocks its file); the second still gets copied.
    ASSERT_TRUE(wxMkdir(dir.File("fail")));
    ASSERT_TRUE(wxMkdir(dir.File("fail/one")));
    ASSERT_TRUE(wxMkdir(dir.File("fail/one/c.txt")));
    qmLogCapture log;
    // One failure makes the whole result false but does not stop the walk, so a caller that gets
    // false may still find a partly filled target.
    EXPECT_FALSE(wxCopyFolderFiles(dir.File("src"), dir.File("fail"), false, "*", wxDIR_FILES | wxDIR_DIRS));
    EXPECT_EQ("D", qmReadFileBytes(dir.File("fail/two/d.txt")));
    EXPECT_TRUE(log.Contains("Failed to copy the file '" + dir.File("src/one/c.txt") + "'"));
}

TEST(CopyFilesUnderFolder, KeepsRelativePlaces)
{
    qmTempDir dir;
    wxArrayString files;
    // Write hands back the full path of the file, which is the form the list takes.
    files.push_back(dir.Write("base/x.txt", "X"));
    files.push_back(dir.Write("base/deep/er/y.txt", "Y"));
    EXPECT_TRUE(wxCopyFilesUnderFolder(dir.File("base"), files, dir.File("out")));
    EXPECT_EQ("deep/ deep/er/ deep/er/y.txt x.txt", TreeOf(dir.File("out")));
    // An empty list has nothing that can fail, so it counts as success.
    EXPECT_TRUE(wxCopyFilesUnderFolder(dir.File("base"), wxArrayString(), dir.File("out")));
    files.push_back(dir.File("base/missing.txt"));
    qmLogCapture log;
    EXPECT_FALSE(wxCopyFilesUnderFolder(dir.File("base"), files, dir.File("out2")));
}

TEST(DeleteFolderTree, RemovesTreeButNotThroughLinksAndReportsWhatRemains)
{
    qmTempDir dir;
    dir.Write("tree/a.txt", "A");
    dir.Write("tree/sub/b.txt", "B");
    dir.Write("keep/precious.txt", "P");
    ASSERT_EQ(0, symlink(dir.File("keep").fn_str(), dir.File("tree/sub/link").fn_str()));
    // The link inside the tree points to a folder with a file in it. Deleting has to remove the
    // link alone, which the check on precious.txt proves.
    EXPECT_TRUE(wxDeleteFolderTree(dir.File("tree")));
    EXPECT_FALSE(wxDirExists(dir.File("tree")));
    EXPECT_EQ("P", qmReadFileBytes(dir.File("keep/precious.txt")));

    // Hidden entries stay, and so the folder stays: that is no success.
    dir.Write("tree2/.hidden", "H");
    dir.Write("tree2/plain", "P");
    // Deleting is not all or nothing: "plain" is gone although the call reports failure, as the
    // listing below shows.
    EXPECT_FALSE(wxRemoveFolderTree(dir.File("tree2")));
    EXPECT_EQ(".hidden", TreeOf(dir.File("tree2")));

    EXPECT_FALSE(wxDeleteFolderTree(dir.File("never")));
}

TEST(MakeFolderPath, CreatesMissingLevels)
{
    qmTempDir dir;
    ASSERT_TRUE(wxMkdir(dir.File("one")));
    EXPECT_TRUE(wxMakeFolderPath(dir.File("one/two/three")));
    EXPECT_TRUE(wxDirExists(dir.File("one/two/three")));
    // A path that is already there in full is a success, so callers need not test for it first.
    EXPECT_TRUE(MakeFolderPath(dir.File("one/two/three")));
    // Stored paths with backslashes are read with "/".
    EXPECT_TRUE(CreateFolderPath(dir.File("one\\four\\five")));
    EXPECT_TRUE(wxDirExists(dir.File("one/four/five")));
    EXPECT_FALSE(wxMakeFolderPath(""));

    // A relative path whose first piece is missing is not made.
    const wxString cwd = wxGetCwd();
    // The working folder belongs to the whole process. It is saved before this step and put back
    // afterwards, or later tests would resolve relative paths in a temporary folder.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    qmLogCapture log;
    EXPECT_FALSE(wxMakeFolderPath("missing/child"));
    EXPECT_TRUE(log.Contains("couldn't be created"));
    EXPECT_FALSE(wxDirExists("missing"));
    wxSetWorkingDirectory(cwd);

    dir.Write("file", "x");
    // A plain file stands where a folder level is needed, so the path cannot be made.
    EXPECT_FALSE(wxMakeFolderPath(dir.File("file/sub")));
}

TEST(FolderAndFileTests, ExistenceWritabilityAndReadOnly)
{
    qmTempDir dir;
    ASSERT_TRUE(wxMkdir(dir.File("f")));
    // One or more trailing separators of either kind are ignored. The root must survive that: cut
    // down to an empty string, it would fail like the empty path below.
    for (const wxString& p : {dir.File("f"), dir.File("f/"), dir.File("f//"), dir.File("f\\"), wxString("/")})
        EXPECT_TRUE(wxFolderExists(p)) << p;
    EXPECT_FALSE(wxFolderExists(""));
    EXPECT_FALSE(wxFolderExists(dir.File("g")));
    // Despite the name, the path handed in here has no separator at its end and is still accepted.
    EXPECT_TRUE(wxFolderExistsWithSeparator(dir.File("f")));
    EXPECT_FALSE(wxFolderExistsWithSeparator(""));
    const wxString file = dir.Write("file.txt", "x");
    EXPECT_FALSE(wxFolderExists(file));
    EXPECT_FALSE(wxFolderExistsWithSeparator(file));

    EXPECT_TRUE(wxIsFolderWritable(dir.File("f")));
    EXPECT_FALSE(wxIsFolderReadOnly(dir.File("f")));
    EXPECT_FALSE(wxIsFileReadOnly(file));
    chmod(file.fn_str(), 0444);
    // Mode 0555 drops the write permission for everyone but keeps reading and entering, so only
    // the writability answers should change.
    chmod(dir.File("f").fn_str(), 0555);
    EXPECT_TRUE(IsFileReadOnly(file));
    EXPECT_TRUE(wxIsFolderReadOnly(dir.File("f")));
    EXPECT_FALSE(wxIsFolderWritable(dir.File("f")));
    // A missing path is not read-only, so a false answer here does not mean that the path can be
    // written.
    EXPECT_FALSE(wxIsFileReadOnly(dir.File("missing")));
    EXPECT_FALSE(wxIsFolderReadOnly(dir.File("missing")));
    chmod(dir.File("f").fn_str(), 0755);
}

TEST(FileNameChars, InvalidCharactersAndWildcards)
{
    // Nine are the printable characters that the loop below tries one by one. The tab stands for
    // the other 31.
    EXPECT_EQ(9u + 31u, wxGetInvalidFileNameChars().length());
    for (const char* bad : {"a*b", "a?", "a\\b", "a/b", "c:", "\"q\"", "<", ">", "|", "tab\there"})
        EXPECT_TRUE(wxHasInvalidFileNameChars(bad)) << bad;
    for (const char* good : {"plain name.txt", "", "dots...and-dashes_"})
        EXPECT_FALSE(wxHasInvalidFileNameChars(good)) << good;
    EXPECT_TRUE(HasWildcards("*.txt"));
    EXPECT_TRUE(wxHasWildcards("a?c"));
    EXPECT_FALSE(wxHasWildcards("abc"));
}

TEST(FilesAreIdentical, ComparesEveryByte)
{
    qmTempDir dir;
    std::string big(5000, 'x');
    std::string other = big;
    // The difference sits at index 4000 of 5000, so comparing only the sizes or the first few
    // bytes would miss it.
    other[4000] = 'y';
    const wxString a = dir.Write("a", big);
    EXPECT_TRUE(wxFilesAreIdentical(a, dir.Write("b", big)));
    EXPECT_FALSE(wxFilesAreIdentical(a, dir.Write("c", other)));
    // The first 5000 bytes agree and the second file has one more, so reaching the end of the
    // shorter file is not enough for a match.
    EXPECT_FALSE(wxFilesAreIdentical(a, dir.Write("d", big + "z")));
    // The explicit length keeps the zero byte and what follows it. A comparison as C strings would
    // stop after "ab" and call the two files equal.
    EXPECT_FALSE(wxFilesAreIdentical(dir.Write("z1", std::string("ab\0cd", 5)), dir.Write("z2", std::string("ab\0ce", 5))));
    EXPECT_TRUE(wxFilesAreIdentical(dir.Write("e1", ""), dir.Write("e2", "")));
    EXPECT_FALSE(wxFilesAreIdentical(a, dir.File("missing")));
    // Two files that cannot be opened are not identical, even under one and the same path.
    EXPECT_FALSE(wxFilesAreIdentical(dir.File("missing"), dir.File("missing")));
}

TEST(AppendFile, AppendsAndReportsFilesThatDoNotOpen)
{
    qmTempDir dir;
    const wxString src = dir.Write("src", std::string(10000, 's'));
    const wxString dst = dir.Write("dst", "head:");
    EXPECT_TRUE(wxAppendFile(src, dst));
    EXPECT_EQ("head:" + std::string(10000, 's'), qmReadFileBytes(dst));
    // A target that does not exist is created, but its missing folders are not, as the
    // "no/such/dst" case shows.
    EXPECT_TRUE(wxAppendFile(src, dir.File("new")));
    EXPECT_EQ(std::string(10000, 's'), qmReadFileBytes(dir.File("new")));
    EXPECT_FALSE(wxAppendFile(dir.File("missing"), dst));
    EXPECT_FALSE(wxAppendFile(src, dir.File("no/such/dst")));
    // A file appended to itself doubles once and the call ends.
    const wxString self = dir.Write("self", "abc");
    // Reading until the end of the file would keep meeting the bytes just written, so the amount
    // to copy has to be bounded by the length at the start.
    EXPECT_TRUE(wxAppendFile(self, self));
    EXPECT_EQ("abcabc", qmReadFileBytes(self));
}

TEST(SubfoldersAndSearch, NamesOfSubfoldersAndFilesAnywhereInTheTree)
{
    qmTempDir dir;
    dir.Write("root/alpha/x.txt", "x");
    dir.Write("root/beta/.deep/target.dat", "t");
    dir.Write("root/.hidden/y", "y");
    dir.Write("root/file", "f");
    wxArrayString names;
    names.push_back("kept");
    // Found names are added behind what the array already holds, so a caller who wants only the
    // new ones must clear it first. Hidden folders are left out.
    EXPECT_TRUE(wxGetSubfolderNames(dir.File("root"), names, "*"));
    EXPECT_EQ("kept,alpha,beta", wxJoin(names, ','));
    names.clear();
    EXPECT_TRUE(wxGetSubfolderNames(dir.File("root"), names, "b*"));
    EXPECT_EQ("beta", wxJoin(names, ','));
    EXPECT_FALSE(wxGetSubfolderNames(dir.File("none"), names, "*"));

    // The search does enter hidden folders, unlike the listing of names above: the file lies in
    // beta/.deep.
    EXPECT_TRUE(wxFolderTreeHasFile(dir.File("root"), "target.dat"));
    EXPECT_FALSE(wxFolderTreeHasFile(dir.File("root"), "TARGET.dat"));
    EXPECT_FALSE(wxFolderTreeHasFile(dir.File("root"), "alpha")) << "a folder is not a file";
    EXPECT_FALSE(wxFolderTreeHasFile(dir.File("none"), "x.txt"));
}

TEST(FileExtensions, GetTestAndRemove)
{
    // Only the last dot of the last path piece counts, with "/" and "\" both ending a piece, and
    // not when it leads the name. So ".profile" has no extension, while ".rc.bak" has "bak".
    const struct
    {
        const char* path;
        const char* ext;
    } cases[] = {
        {"/a/b/notes.txt", "txt"}, {"archive.tar.gz", "gz"}, {".profile", ""}, {"/x.y/name", ""},
        {"stored\\x.y\\name", ""}, {"noext", ""},           {"trailing.", ""}, {"/dir/.rc.bak", "bak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.ext), wxGetFileExtension(c.path)) << c.path;
    EXPECT_EQ("TXT", GetFilenameExtension("a.TXT"));
    EXPECT_TRUE(wxFileHasExtension("a.TXT", "txt"));
    EXPECT_FALSE(FileHasExtension("a.txt", "tx"));

    const struct
    {
        const char* path;
        // Extensions that may be removed, split by "," or ";" and with or without "*.". An empty
        // list allows any.
        const char* list;
        bool removed;
        const char* after;
    } removals[] = {
        {"doc.txt", "", true, "doc"},
        {"doc.tar.gz", "", true, "doc.tar"},
        {"doc.txt", "txt,rtf", true, "doc"},
        {"doc.txt", "*.rtf;*.txt", true, "doc"},
        {"doc.txt", "doc", false, "doc.txt"},
        {"doc.tx", "txt,rtf", false, "doc.tx"},   // a part of a listed extension is not a listed extension
        {"doc.xt", "txt", false, "doc.xt"},
        {"doc.TXT", "txt", false, "doc.TXT"},     // the list is compared with case
        {".bashrc", "", false, ".bashrc"},
        {"plain", "txt", false, "plain"},
    };
    for (const auto& r : removals)
    {
        // The function changes its argument in place, so each case works on its own copy.
        wxString path = r.path;
        EXPECT_EQ(r.removed, wxRemoveFileExtension(path, r.list)) << r.path << " / " << r.list;
        EXPECT_EQ(wxString(r.after), path) << r.path << " / " << r.list;
    }
}

TEST(FileExtensions, SetReplacesUnlessAlreadyThere)
{
    // Letter case counts in one direction only: "a.TXT" is left alone when "txt" is asked for, but
    // "a.txt" becomes "a.TXT" when "TXT" is. An empty path stays empty and does not turn into
    // ".txt".
    const struct
    {
        const char* path;
        const char* ext;
        const char* after;
    } cases[] = {
        {"a.TXT", "txt", "a.TXT"}, {"a.txt", "TXT", "a.TXT"}, {"a.rtf", "txt", "a.txt"},
        {"dir.d/a", "txt", "dir.d/a.txt"}, {"", "txt", ""},
    };
    for (const auto& c : cases)
    {
        wxString path = c.path;
        wxSetFileExtension(path, c.ext);
        EXPECT_EQ(wxString(c.after), path) << c.path;
    }
    // Each of the three calls must replace the extension left by the one before. If one of them
    // appended, the result would be something like "x.odt.pdf".
    wxString p = "x.doc";
    SetFileExtension(p, "odt");
    ForceFileExtension(p, "pdf");
    wxReplaceFileExtension(p, "html");
    EXPECT_EQ("x.html", p);
}

// Names that differ only after the last dot keep that difference in everything named after them.
TEST(FileExtensions, DocumentStemsAndKindExtensionsKeepTheWholeName)
{
    const struct
    {
        const char* path;
        // The document's own extension; empty when the caller names none, and then any known kind
        // is cut from the stem.
        const char* own;
        const char* stem;
        const char* withPvk;
    } cases[] = {
        {"/w/Harbour.pvk", "", "/w/Harbour", "/w/Harbour.pvk"},
        {"/w/Harbour.PVK", "pvk", "/w/Harbour", "/w/Harbour.PVK"},
        {"/w/Harbour.v1", "", "/w/Harbour.v1", "/w/Harbour.v1.pvk"},
        {"/w/Harbour.v2", "pvk", "/w/Harbour.v2", "/w/Harbour.v2.pvk"},
        {"/w/Act 2. Draft", "", "/w/Act 2. Draft", "/w/Act 2. Draft.pvk"},
        {"/w/Story.txt", "", "/w/Story", "/w/Story.pvk"},
        // With the document's own extension given, another kind is part of the name.
        {"/w/Story.fdx", "pvk", "/w/Story.fdx", "/w/Story.pvk"},
        {"/w.d/Story", "", "/w.d/Story", "/w.d/Story.pvk"},
        {"/w/.hidden", "", "/w/.hidden", "/w/.hidden.pvk"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(wxString(c.stem), qmDocumentStem(c.path, c.own)) << c.path;
        // The name it is shown under is that stem without its folder.
        EXPECT_EQ(wxString(c.stem).AfterLast('/'), qmShownFileName(c.path, c.own)) << c.path;
        // "v1" and "v2" are no known kinds, so they stay in the name and give Harbour.v1.pvk and
        // Harbour.v2.pvk. Cut off, both would end up as Harbour.pvk and share one file.
        EXPECT_EQ(wxString(c.withPvk), qmWithKindExtension(c.path, "pvk")) << c.path;
    }
    EXPECT_TRUE(qmIsKnownFileKind("QMJ"));
    EXPECT_FALSE(qmIsKnownFileKind(""));
    EXPECT_FALSE(qmIsKnownFileKind("v1"));
    EXPECT_EQ(wxString(), qmWithKindExtension("", "pvk"));
}

// A file written as one kind gets that kind's extension in place of another kind's, but a second spelling
// of its own kind is left as the writer typed it.
TEST(FileExtensions, AnotherKindsExtensionIsReplacedAnotherSpellingKept)
{
    const struct
    {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/w/r2.htm", "odt", "/w/r2.odt"},
        {"/w/x.TXT", "odt", "/w/x.odt"},
        {"/w/Notes.html", "htm", "/w/Notes.html"},
        {"/w/Notes.HTM", "html", "/w/Notes.HTM"},
        {"/w/List.text", "txt", "/w/List.text"},
        {"/w/Pier.jpeg", "jpg", "/w/Pier.jpeg"},
        {"/w/Pier.tif", "jpg", "/w/Pier.jpg"},
        {"/w/Act 2. Draft", "htm", "/w/Act 2. Draft.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.expected), qmWithKindExtension(c.path, c.extension)) << c.path;
    // Two missing extensions do not make a match: no extension means no kind.
    EXPECT_FALSE(qmIsSameFileKind("", ""));
    EXPECT_FALSE(qmIsSameFileKind("htm", "txt"));
    EXPECT_TRUE(qmIsSameFileKind("JPG", "jpeg"));
}

// A name typed for a new file is joined to the folder as typed: a separator in it names a folder below,
// and the file is made there or refused, never made under the rest of the name beside it.
TEST(TypedNewFiles, TheTypedNameIsTheFileOrItIsRefused)
{
    qmTempDir dir;
    dir.Write(wxT("Maps/old.txt"), "kept");
    const wxString folder = dir.Path();
    const struct
    {
        const char* name;
        wxString path; // the file the name stands for
        // Also the expected answer for a missing folder: Silk does not exist, so the file is
        // refused and the folder is not made for it.
        bool canMake;
    } cases[] = {
        {"Road notes", folder + wxT("/Road notes.qms"), true},
        {"Maps/Pamir & Wakhan", folder + wxT("/Maps/Pamir & Wakhan.qms"), true},
        {"Silk/Road notes", folder + wxT("/Silk/Road notes.qms"), false},
        {"Silk/", wxString(), false},
        {"Maps/old.txt", folder + wxT("/Maps/old.qms"), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // "Silk/" has no file name behind the separator and yields an empty path, which the check
        // below then refuses. For "Maps/old.txt" the known extension is replaced, giving old.qms.
        const wxString path = qmTypedFilePath(folder, wxString::FromUTF8(c.name), wxT("qms"));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.canMake, qmCanCreateFileAt(path));
    }
    EXPECT_EQ(folder + wxT("/Road notes.qms"), qmTypedFilePath(folder + wxT("/"), wxT("Road notes"), wxT("qms")));
    // A file of a name too long for the file system is refused, and an existing file may be replaced.
    EXPECT_FALSE(qmCanCreateFileAt(folder + wxT("/") + wxString(wxT('x'), 300) + wxT(".htm")));
    EXPECT_TRUE(qmCanCreateFileAt(folder + wxT("/Maps/old.txt")));
    // Nothing is left behind by the checks.
    wxArrayString files;
    // wxDIR_DIRS makes the walk go into subfolders and wxDIR_HIDDEN shows hidden leftovers too.
    // Only old.txt may turn up, with its content unchanged by the check that said it can be
    // replaced.
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    ASSERT_EQ(1u, files.GetCount());
    EXPECT_EQ("kept", qmReadFileBytes(files[0]));
}

TEST(SplitFilePath, RejectsExtensionsWithQuoteSpaceOrHyphen)
{
    wxString folder, name, ext;
    EXPECT_TRUE(wxSplitFilePath("/home/me/file.txt", &folder, &name, &ext));
    EXPECT_EQ("/home/me", folder);
    EXPECT_EQ("file", name);
    EXPECT_EQ("txt", ext);
    // The hyphen makes "draft-two" no extension, yet the name still ends at the dot. Name and
    // extension together therefore do not always give back the file name.
    EXPECT_TRUE(wxSplitFilePath("/home/me/Chapter 1.draft-two", &folder, &name, &ext));
    EXPECT_EQ("Chapter 1", name);
    EXPECT_EQ("", ext);
    EXPECT_TRUE(wxSplitFilePath("stored\\dir\\v1.final version", &folder, &name, &ext));
    EXPECT_EQ("stored/dir", folder);
    EXPECT_EQ("v1", name);
    EXPECT_EQ("", ext);
    // With wxPATH_DOS the drive and the backslashes are kept, whereas the call before returned its
    // folder with "/". A null pointer skips a part that is not wanted.
    EXPECT_TRUE(wxSplitFilePath("C:\\Docs\\a.txt", &folder, nullptr, &ext, wxPATH_DOS));
    EXPECT_EQ("C:\\Docs", folder);
    EXPECT_EQ("txt", ext);
}

TEST(ClearFileHistory, EmptiesTheHistory)
{
    wxFileHistory history;
    history.AddFileToHistory("/a");
    history.AddFileToHistory("/b");
    EXPECT_TRUE(ClearFileHistory(history));
    EXPECT_EQ(0u, history.GetCount());
    // Clearing a history that is already empty succeeds as well.
    EXPECT_TRUE(wxClearFileHistory(history));
}

TEST(ReadWholeFile, ReadsEveryByteOrNothing)
{
    qmTempDir dir;
    // The length 8 is given because the text holds a zero byte, at which a plain literal would
    // end. The "\r\n" shows that line ends are not converted.
    const std::string content("a\0b\r\nend", 8);
    qmWriteFileBytes(dir.File("data.bin"), content);
    qmWriteFileBytes(dir.File("empty.bin"), "");

    std::string bytes = "stale";
    EXPECT_TRUE(qmReadWholeFile(dir.File("data.bin"), bytes));
    EXPECT_EQ(content, bytes);
    EXPECT_TRUE(qmReadWholeFile(dir.File("data.bin"), bytes, content.size())) << "a file exactly at the cap";
    EXPECT_TRUE(qmReadWholeFile(dir.File("empty.bin"), bytes));
    EXPECT_EQ("", bytes);

    bytes = "stale";
    // The cap is one byte below the file's 8, so the file is refused whole and not cut to 7 bytes.
    // The old content of the string is cleared too.
    EXPECT_FALSE(qmReadWholeFile(dir.File("data.bin"), bytes, content.size() - 1)) << "larger than the cap";
    EXPECT_EQ("", bytes) << "nothing of a refused file is handed on";
    EXPECT_FALSE(qmReadWholeFile(dir.File("missing.bin"), bytes));
    // On Linux a folder can be opened for reading, so a successful open alone does not prove that
    // there is a file to read.
    EXPECT_FALSE(qmReadWholeFile(dir.Path(), bytes)) << "a folder is no file";
}
