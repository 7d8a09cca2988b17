/*
 * Checks shortcut files, mounted drives, program lookup, command-line splitting and folder opening
 * against a real file system that each test builds in its own temporary folder. Process-wide
 * inputs are swapped through scoped objects: the mount table and label folder, environment
 * variables, and a launcher that records requests. These objects have to be alive before the
 * function under test is called, because nothing passes them to it. Most checks compare whole
 * returned strings, so separators, quotes and letter case count.
 */
#include "foundation/files/shell.h"
#include "foundation/files/fileurl.h"
#include "platform/desktoplink.h"
#include "platform/launcher.h"
#include "platform/mounts.h"

#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mount table and label folder are global settings, so they are set for the lifetime of this
// object and both handed an empty string at its end. Declare it after the temporary folder that
// holds the table: locals are destroyed in reverse order, so the settings are dropped before the
// files go.
class ScopedMountTable
{
public:
    ScopedMountTable(const wxString& table, const wxString& labels)
    {
        qmSetMountTableFile(table);
        qmSetDiskLabelFolder(labels);
    }
    ~ScopedMountTable()
    {
        qmSetMountTableFile(wxString());
        qmSetDiskLabelFolder(wxString());
    }
};
} // namespace

TEST(Shortcuts, ResolvesLinkFilesWithOrWithoutTheirExtension)
{
    qmTempDir dir;
    // The URL has to lose its scheme and its percent escapes: "my%20doc.txt" comes back as "my
    // doc.txt".
    dir.Write("doc.desktop", "[Desktop Entry]\nType=Link\nName=doc\nURL=file:///home/anna/my%20doc.txt\n");
    EXPECT_EQ(wxResolveShortcut(dir.File("doc")), "/home/anna/my doc.txt");
    EXPECT_EQ(wxResolveShortcut(dir.File("doc.desktop")), "/home/anna/my doc.txt");

    dir.Write("web.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/a\n");
    EXPECT_EQ(wxResolveShortcut(dir.File("web")), "https://example.org/a");

    // A program with arguments gives the target, one space and the arguments.
    dir.Write("app.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/editor --new \"a b\" %F\n");
    // The field code %F stands for files a desktop would fill in, so it is dropped along with the
    // space before it, while the quotes around "a b" stay.
    EXPECT_EQ(wxResolveShortcut(dir.File("app")), "/usr/bin/editor --new \"a b\"");
    dir.Write("bare.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/editor\n");
    EXPECT_EQ(wxResolveShortcut(dir.File("bare")), "/usr/bin/editor");

    // An entry that is neither a link nor an application gives the same empty result as a missing
    // file or an empty name, so a caller can't tell these apart by the string.
    dir.Write("dir.desktop", "[Desktop Entry]\nType=Directory\nName=x\n");
    EXPECT_EQ(wxResolveShortcut(dir.File("dir")), "");
    EXPECT_EQ(wxResolveShortcut(dir.File("missing")), "");
    EXPECT_EQ(wxResolveShortcut(""), "");
}

TEST(Shortcuts, FollowsSymbolicLinks)
{
    qmTempDir dir;
    const wxString target = dir.Write("real/file.txt", "x");
    // The link text is relative and is read from the folder holding the link, not from the working
    // directory. The result still has to be the absolute path.
    ASSERT_EQ(symlink("real/file.txt", dir.File("link").fn_str()), 0);
    EXPECT_EQ(wxResolveShortcut(dir.File("link")), wxFileName(target).GetFullPath());
}

TEST(Shortcuts, CreatedShortcutsResolveToTheirTarget)
{
    qmTempDir dir;
    // A space and a "#" are both special in URLs, where a raw "#" starts a fragment, so this name
    // shows whether a path survives being written and read back.
    const wxString target = dir.Write("Chapter 1#draft.txt", "x");
    ASSERT_TRUE(wxCreateShortcut(target, dir.File("chapter"), "The first chapter"));
    EXPECT_TRUE(wxFileName::FileExists(dir.File("chapter.desktop")));
    EXPECT_EQ(wxResolveShortcut(dir.File("chapter")), target);

    // A name that already ends in .desktop is used as it is, and a web address is accepted as the
    // target.
    ASSERT_TRUE(wxCreateShortcut("https://example.org/?q=1", dir.File("site.desktop"), ""));
    EXPECT_EQ(wxResolveShortcut(dir.File("site.desktop")), "https://example.org/?q=1");

    EXPECT_FALSE(wxCreateShortcut(target, dir.File("no/folder/x"), ""));
}

// The shown name of a shortcut is the name it was made under; only a link file's own ending is not part
// of it. Two versions of one program must not both be shown as "Quillmere 2".
TEST(Shortcuts, ShowTheNameTheyWereMadeUnder)
{
    qmTempDir dir;
    const wxString target = dir.Write("quillmere.exe", "x");
    const struct
    {
        // The name passed to wxCreateShortcut; it is also used for resolving afterwards. Cutting
        // at the last dot would turn "Quillmere 2.43" into "Quillmere 2", so only a final
        // .desktop, in either case, may be removed.
        const char* given;
        const char* file;
        const char* shown;
    } cases[] = {
        {"Quillmere 2.50 Mobile", "Quillmere 2.50 Mobile.desktop", "Quillmere 2.50 Mobile"},
        {"Quillmere 2.43", "Quillmere 2.43.desktop", "Quillmere 2.43"},
        {"Act 2. Draft", "Act 2. Draft.desktop", "Act 2. Draft"},
        {"Notes.desktop draft", "Notes.desktop draft.desktop", "Notes.desktop draft"},
        {"Harbour.v1.desktop", "Harbour.v1.desktop", "Harbour.v1"},
        {"Pier.DESKTOP", "Pier.DESKTOP", "Pier"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(wxCreateShortcut(target, dir.File(c.given), "description")) << c.given;
        qmDesktopLink link;
        ASSERT_TRUE(qmReadDesktopLink(dir.File(c.file), link)) << c.given;
        EXPECT_EQ(link.name, wxString::FromUTF8(c.shown)) << c.given;
        EXPECT_EQ(wxResolveShortcut(dir.File(c.given)), target) << c.given;
    }
}

TEST(Drives, ComeFromTheMountTable)
{
    qmTempDir dir;
    // A device that is not on this machine: the label link still names it.
    const wxString card = "/dev/qmtest-sdb1";
    const wxString table = dir.Write("mounts",
                                     "proc /proc proc rw 0 0\n"
                                     "/dev/sda1 / ext4 rw 0 0\n"
                                     "/dev/sda2 /home ext4 rw 0 0\n" +
                                         std::string(card.utf8_str()) +
                                         " /media/anna/CARD vfat rw 0 0\n"
                                         "/dev/sdc1 /run/media/anna/Stick vfat rw 0 0\n");
    const wxString labels = dir.File("labels");
    ASSERT_TRUE(wxMkdir(labels));
    // symlink() does not need its target to exist. The link's name is the label, and its target is
    // the device looked for in the mount table.
    ASSERT_EQ(symlink(card.fn_str(), (labels + "/Holiday").fn_str()), 0);
    ScopedMountTable scope(table, labels);

    wxArrayString paths, names;
    // The entries already present show that wxGetDrives appends to both arrays and keeps them in
    // step.
    paths.Add("kept");
    names.Add("kept");
    EXPECT_TRUE(wxGetDrives(paths, names, false));
    const wxString allPaths[] = {"kept", "/", "/home", "/media/anna/CARD", "/run/media/anna/Stick"};
    // The label wins over the folder name, so CARD becomes "Holiday". Without a label the last
    // path component is used, and the root stays "/". The proc line gives no drive.
    const wxString allNames[] = {"kept", "/", "home", "Holiday", "Stick"};
    ASSERT_EQ(paths.size(), 5u);
    ASSERT_EQ(names.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(paths[i], allPaths[i]);
        EXPECT_EQ(names[i], allNames[i]);
    }

    paths.clear();
    names.clear();
    // With true, only the two mounts under /media and /run/media remain.
    EXPECT_TRUE(wxGetDrives(paths, names, true));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "/media/anna/CARD");
    EXPECT_EQ(paths[1], "/run/media/anna/Stick");

    EXPECT_EQ(wxGetVolumeLabel("/media/anna/CARD/"), "Holiday");
    // Unlike the names from wxGetDrives, a mount without a label gives an empty string here, not
    // its folder name.
    EXPECT_EQ(wxGetVolumeLabel("/home"), "");
    EXPECT_EQ(wxGetVolumeLabel("/nowhere"), "");
}

TEST(Drives, VolumesOfPaths)
{
    qmTempDir dir;
    const wxString table = dir.Write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/anna/CARD vfat rw 0 0\n");
    ScopedMountTable scope(table, dir.File("nolabels"));

    struct Case
    {
        const char* path;
        const char* volume;
        const char* rest;
    };
    // A path that lies only on the root mount has no volume and is returned whole, while a drive
    // letter counts as a volume although the table does not list it.
    const Case cases[] = {
        {"/media/anna/CARD/photos/a.jpg", "/media/anna/CARD", "/photos/a.jpg"},
        {"/home/anna/a.txt", "", "/home/anna/a.txt"},
        {"C:\\Users\\a.txt", "C:", "\\Users\\a.txt"},
        {"relative/a.txt", "", "relative/a.txt"},
    };
    for (const Case& c : cases)
    {
        // The old value must be overwritten even when the path has no volume. wxSplitVolume
        // returns true in that case too, whereas wxGetPathVolume returns false.
        wxString volume = "stale", rest;
        EXPECT_TRUE(wxSplitVolume(c.path, rest, volume));
        EXPECT_EQ(volume, c.volume) << c.path;
        EXPECT_EQ(rest, c.rest) << c.path;
        EXPECT_EQ(wxGetPathVolume(c.path, volume), *c.volume != '\0') << c.path;
        EXPECT_EQ(volume, c.volume) << c.path;
    }
}

TEST(Programs, FindsFilesAndFoldersAlongPath)
{
    qmTempDir dir;
    const wxString tool = dir.Write("bin2/qmtool", "#!/bin/sh\n");
    dir.Write("bin1/other", "");
    // The double colon leaves an empty entry between the folders, and the search has to go on past
    // it to bin2.
    qmScopedEnv path("PATH", dir.File("bin1") + "::" + dir.File("bin2"));

    EXPECT_EQ(wxFindFileInPath("qmtool"), tool);
    // A path that leads nowhere is reduced to its file name, which is then looked for along PATH.
    EXPECT_EQ(wxFindFileInPath("/some/where/qmtool"), tool);
    EXPECT_EQ(wxFindFileInPath(tool), tool);
    EXPECT_EQ(wxFindFileInPath("qmnothing"), "");

    EXPECT_EQ(wxFindProgramFolder("qmtool", "", ""), dir.File("bin2"));
    EXPECT_EQ(wxFindProgramFolder("qmnothing", "", ""), "");
}

TEST(Programs, ProgramFolderInItsOrder)
{
    qmTempDir dir;
    const wxString real = dir.Write("opt/quillmere/quillmere", "");
    ASSERT_TRUE(wxMkdir(dir.File("bin")));
    ASSERT_EQ(symlink(real.fn_str(), dir.File("bin/quillmere").fn_str()), 0);
    qmScopedEnv path("PATH", dir.File("bin"));

    {
        qmScopedEnv var("QMTESTDIR", "/from/variable");
        // The named variable comes before the program path, even though that path is a real file.
        // Set but empty, as in the next block, it is passed over.
        EXPECT_EQ(wxFindProgramFolder(real, "", "QMTESTDIR"), "/from/variable");
    }
    {
        qmScopedEnv var("QMTESTDIR", "");
        EXPECT_EQ(wxFindProgramFolder(real, "", "QMTESTDIR"), dir.File("opt/quillmere"));
    }
    // An absolute path that is a link leads to the folder of the real program.
    EXPECT_EQ(wxFindProgramFolder(dir.File("bin/quillmere"), "", ""), dir.File("opt/quillmere"));
    // A relative path with a folder in it is taken from the directory given second. A bare name
    // not found there goes to PATH, where the link in bin leads on to opt/quillmere.
    EXPECT_EQ(wxFindProgramFolder("quillmere/quillmere", dir.File("opt"), ""), dir.File("opt/quillmere"));
    EXPECT_EQ(wxFindProgramFolder("quillmere", "/nonexistent", ""), dir.File("opt/quillmere"));
    EXPECT_EQ(FindAppPath("quillmere", "", "", "Quillmere"), dir.File("opt/quillmere"));
    // No program path at all: the running executable's own folder.
    EXPECT_FALSE(wxFindProgramFolder("", "", "").empty());
}

TEST(CommandLines, SplitIntoArguments)
{
    struct Case
    {
        const char* line;
        std::vector<const char*> args;
    };
    // Quotes group words and vanish, an empty pair still makes an argument, and a backslash keeps
    // the next character. A lone backslash at the end is dropped, and an unclosed quote runs to
    // the end of the line.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b  c", {"a", "b", "c"}},
        {"prog \"two words\" 'single q' end", {"prog", "two words", "single q", "end"}},
        {"\"say \\\"hi\\\"\"", {"say \"hi\""}},
        {"a\\ b c\\\\d", {"a b", "c\\d"}},
        {"x \"\" y", {"x", "", "y"}},
        {"first trailing\\", {"first"}},
        {"\"unclosed arg", {"unclosed arg"}},
    };
    for (const Case& c : cases)
    {
        const wxArrayString args = wxSplitCommandLine(c.line);
        ASSERT_EQ(args.size(), c.args.size()) << c.line;
        for (size_t i = 0; i < args.size(); ++i)
            EXPECT_EQ(args[i], c.args[i]) << c.line;
    }
}

TEST(CommandLines, SplitProgramFromArguments)
{
    struct Case
    {
        const char* line;
        const char* program;
        const char* arguments;
    };
    // The split falls after an .exe, .bat or .cmd ending in either case, and quotes are removed
    // from both parts. Without such an ending the whole line, quotes included, becomes the program
    // and the arguments stay empty.
    const Case cases[] = {
        {"\"C:\\Program Files\\App\\app.exe\" -x \"f.txt\"", "C:\\Program Files\\App\\app.exe", "-x f.txt"},
        {"TOOL.EXE /a", "TOOL.EXE", "/a"},
        {"run.bat x y", "run.bat", "x y"},
        {"script.cmd", "script.cmd", ""},
        {"\"/usr/bin/editor\" file", "\"/usr/bin/editor\" file", ""},
    };
    for (const Case& c : cases)
    {
        wxString program, arguments;
        EXPECT_TRUE(SplitProgramAndArguments(c.line, program, arguments));
        EXPECT_EQ(program, c.program) << c.line;
        EXPECT_EQ(arguments, c.arguments) << c.line;
    }
}

TEST(ShowFolder, OpensTheFolderThroughTheDesktop)
{
    qmRecordingDesktopLauncher launcher;
    EXPECT_TRUE(wxShowFolderInExplorer("/home/anna/My \"Books\""));
    EXPECT_FALSE(OpenFolderInExplorer(""));
    launcher.SetSucceeds(false);
    EXPECT_FALSE(ShowFolderInExplorer("/home"));

    // Three calls leave two requests: the empty path is turned down before it reaches the
    // launcher, while the launch made to fail is still recorded.
    ASSERT_EQ(launcher.GetRequests().size(), 2u);
    EXPECT_EQ(launcher.GetRequests()[0].kind, qmRecordingDesktopLauncher::Kind::Document);
    EXPECT_EQ(launcher.GetRequests()[0].args[0], "/home/anna/My \"Books\"");
}
