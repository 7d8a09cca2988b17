// Filters expanded over a real tree, and the root that a backup of the result gets.
#include "filesets/fileset.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <algorithm>
#include <unistd.h>

namespace
{
// root/Novels/{a.qmn, b.txt, .hidden.qmn, old.qmn/{c.qmn, d.txt}, deep/e.qmn}, root/Notes/f.txt
class FileSetExpansionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"Novels/a.qmn", "Novels/b.txt", "Novels/.hidden.qmn", "Novels/old.qmn/c.qmn",
                                 "Novels/old.qmn/d.txt", "Novels/deep/e.qmn", "Notes/f.txt"})
            m_dir.Write(name, "x");
    }

    // The expansion relative to the tree, sorted (a listing's order is the file system's).
    wxString Expand(std::initializer_list<const char*> filters, bool recurse)
    {
        qmFileSet set("s");
        for (const char* filter : filters)
            set.m_filters.Add(wxString(filter).StartsWith("/") ? wxString(filter) : m_dir.File(filter));
        wxArrayString paths;
        EXPECT_TRUE(set.GetFiles(paths, recurse));
        wxArrayString relative;
        for (const wxString& path : paths)
            relative.Add(path.Mid(m_dir.Path().length() + 1));
        std::sort(relative.begin(), relative.end());
        return wxJoin(relative, ' ', '\0');
    }

    qmTempDir m_dir;
};
}

TEST_F(FileSetExpansionTest, FiltersGiveTheirFilesAndFolders)
{
    struct Case
    {
        std::initializer_list<const char*> filters;
        bool recurse;
        const char* expected;
    };
    const Case cases[] = {
        // A wildcard lists matching files and folders, no hidden ones; a folder found is expanded.
        {{"Novels/*.qmn"}, false, "Novels/a.qmn Novels/old.qmn"},
        {{"Novels/*.qmn"}, true, "Novels/a.qmn Novels/old.qmn Novels/old.qmn/c.qmn Novels/old.qmn/d.txt"},
        // A folder adds itself, and with recursion its whole tree.
        {{"Novels"}, false, "Novels"},
        {{"Novels/"}, false, "Novels"},
        {{"Notes"}, true, "Notes Notes/f.txt"},
        {{"Novels/a.qmn"}, false, "Novels/a.qmn"},
        {{"Novels/missing.qmn", "Nowhere/*", "Nowhere"}, true, ""},
        // Two filters reaching one file give it once.
        {{"Novels/a.*", "Novels/a.qmn", "Novels/a.qmn"}, false, "Novels/a.qmn"},
        {{"Novels/b.txt", "Novels/*.txt", "Notes/../Notes/f.txt"}, false, "Notes/../Notes/f.txt Novels/b.txt"},
        // "*.*" is every file and folder, as the filter dialog's example for all files means it: names
        // without a dot and the subfolders' trees come in, hidden names stay out.
        {{"Novels/*.*"}, true,
         "Novels/a.qmn Novels/b.txt Novels/deep Novels/deep/e.qmn Novels/old.qmn Novels/old.qmn/c.qmn "
         "Novels/old.qmn/d.txt"},
        {{"Novels/*.*"}, false, "Novels/a.qmn Novels/b.txt Novels/deep Novels/old.qmn"},
        // "name.*" takes the name without an extension too.
        {{"Novels/deep.*"}, true, "Novels/deep Novels/deep/e.qmn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Expand(c.filters, c.recurse)) << *c.filters.begin() << " recurse " << c.recurse;
    EXPECT_EQ("Notes Notes/f.txt Novels Novels/a.qmn Novels/b.txt Novels/deep Novels/deep/e.qmn Novels/old.qmn "
              "Novels/old.qmn/c.qmn Novels/old.qmn/d.txt",
              Expand({"*"}, true));
}

// The folders a backup looks into without entering any of their subfolders, which the writer is told of:
// "*.qmn" enters old.qmn (its name matches), "*.txt" none; "*.*" and a folder alone enter them all.
TEST_F(FileSetExpansionTest, FoldersWhoseSubfoldersNoFilterEntersAreNamed)
{
    struct Case
    {
        std::initializer_list<const char*> filters;
        const char* expected;
    };
    const Case cases[] = {
        {{"Novels/*.txt"}, "Novels"},
        {{"Novels/*.txt", "Notes/*.txt"}, "Novels"},
        {{"Novels/*.qmn"}, ""},
        {{"Novels/*.*"}, ""},
        {{"Novels"}, ""},
        {{"Novels/*.txt", "Novels/deep"}, ""},
        {{"Nowhere/*.txt"}, ""},
    };
    for (const Case& c : cases)
    {
        qmFileSet set("s");
        for (const char* filter : c.filters)
            set.m_filters.Add(m_dir.File(filter));
        wxArrayString paths;
        set.GetFiles(paths, true);
        wxArrayString folders;
        EXPECT_EQ(*c.expected != 0, set.GetFoldersNotEntered(paths, folders)) << *c.filters.begin();
        wxArrayString relative;
        for (const wxString& folder : folders)
            relative.Add(folder.Mid(m_dir.Path().length() + 1));
        EXPECT_EQ(c.expected, wxJoin(relative, ' ', '\0')) << *c.filters.begin();
    }
}

// A link to a folder met in a listing is left out and named (a link back up the tree ends no walk in a
// loop); one given as a filter is followed, and the folder it leads to still comes in under its own name.
TEST_F(FileSetExpansionTest, LinksToFoldersInAListingAreLeftOutAndNamed)
{
    ASSERT_EQ(0, symlink(m_dir.File("Notes").fn_str(), m_dir.File("Notes/loop").fn_str()));
    ASSERT_EQ(0, symlink("Notes", m_dir.File("Linked").fn_str()));
    ASSERT_EQ(0, symlink("f.txt", m_dir.File("Notes/g.txt").fn_str()));
    EXPECT_EQ("Notes Notes/f.txt Notes/g.txt", Expand({"Notes"}, true)) << "a link to a file stays";
    EXPECT_EQ("Linked Linked/f.txt Linked/g.txt Notes Notes/f.txt Notes/g.txt", Expand({"Linked", "Notes"}, true));

    qmFileSet set("s");
    set.m_filters.Add(m_dir.Path());
    wxArrayString paths, links;
    set.GetFiles(paths, true, &links);
    links.Sort();
    EXPECT_EQ(m_dir.File("Linked") + " " + m_dir.File("Notes/loop"), wxJoin(links, ' ', '\0'));
    EXPECT_NE(wxNOT_FOUND, paths.Index(m_dir.File("Notes/f.txt")));
    EXPECT_EQ(wxNOT_FOUND, paths.Index(m_dir.File("Linked/f.txt")));
}

TEST(FileSetRoot, IsTheDeepestSharedFolder)
{
    qmTempDir dir;
    dir.Write("Docs/Novel/a.txt", "x");
    dir.Write("Docs/Notes/b.txt", "x");
    const wxString docs = dir.File("Docs");
    struct Case
    {
        std::vector<wxString> paths;
        wxString root;
    };
    const Case cases[] = {
        {{}, ""},
        {{docs + "/Novel/a.txt"}, docs + "/Novel"},
        {{docs + "/Novel/a.txt", docs + "/Notes/b.txt"}, docs},
        {{docs + "/Novel", docs + "/Novel/a.txt"}, docs + "/Novel"},
        {{docs + "/Novel/a.txt", docs + "/novel/a.txt"}, docs}, // case matters
        {{"/usr/a", "/home/b"}, "/"},
        {{"/a.txt"}, "/"},
    };
    for (const Case& c : cases)
    {
        wxArrayString paths;
        for (const wxString& path : c.paths)
            paths.Add(path);
        wxString root = "stale";
        EXPECT_EQ(c.root, qmFileSet::GetCommonRoot(root, paths));
        EXPECT_EQ(c.root, root);
    }
    EXPECT_EQ("[Index]\nRootPath=/Docs", qmFileSet::MakeArchiveIndexText("/Docs"));
    EXPECT_EQ("[Index]\nRootPath=", qmFileSet::MakeArchiveIndexText(""));
    EXPECT_EQ("[Index]\nRootPath=C:\\\\Docs", qmFileSet::MakeArchiveIndexText("C:\\Docs"));
}
