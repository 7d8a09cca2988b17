/*
 * Checks how the program's shipped files reach the user's data folder, how a localised file is
 * chosen and how the editor command registry gets its defaults. The folder tests build a program
 * folder and a home folder on disk, run the fill and read the results back. The language test adds
 * files one by one to a single folder, so each step shows which candidate wins next. The registry
 * test passes one file through saving, loading, damage and recovery, so its steps depend on each
 * other's order.
 */
#include "app/appeditorcommands.h"
#include "toolhost/userfolders.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

// The first fill meets a template that already exists; the second shows what is restored and what
// is left alone.
TEST(UserDataFolderTest, FillingCopiesOnceAndKeepsTheUsersFiles)
{
    qmTempDir program, home;
    program.Write("Backgrounds/paper.png", "paper");
    program.Write("Templates/report.xml", "shipped");
    program.Write("Icons/star.png", "star");
    // Icons are taken from the top level only, while the picture below Samples is copied with its
    // subfolder; the checks after the first fill hold both rules.
    program.Write("Icons/sub/skip.png", "not copied");
    program.Write("Samples/Vidoruda.pvk", "sample");
    program.Write("Samples/Pictures/one.jpg", "one");
    program.Write("wordlists.txt", "lists");
    program.Write("WordLists/names.txt", "names");
    program.Write("WordLists/readme.md", "not a list");
    const wxString user = home.File("data/quillmere");
    // Written before the fill, with text unlike the shipped "shipped", so an overwrite would show
    // in the contents.
    home.Write("data/quillmere/Templates/report.xml", "edited by the writer");

    qmFillUserDataFolder(program.Path(), user);
    EXPECT_EQ("paper", qmReadFileBytes(user + "/Backgrounds/paper.png"));
    EXPECT_EQ("edited by the writer", qmReadFileBytes(user + "/Templates/report.xml"));
    EXPECT_TRUE(wxFileExists(user + "/Icons/star.png"));
    EXPECT_FALSE(wxFileExists(user + "/Icons/sub/skip.png"));
    EXPECT_EQ("one", qmReadFileBytes(user + "/Samples/Pictures/one.jpg"));
    EXPECT_EQ("lists", qmReadFileBytes(user + "/wordlists.txt"));
    EXPECT_TRUE(wxFileExists(user + "/WordLists/names.txt"));
    // Of the WordLists folder only the .txt file is carried over.
    EXPECT_FALSE(wxFileExists(user + "/WordLists/readme.md"));

    // A deleted sample comes back; customised word lists stay, and then the folder of lists is not
    // refreshed either.
    wxRemoveFile(user + "/Samples/Vidoruda.pvk");
    // "mine" differs from the shipped "lists", which makes this a customised file.
    qmWriteFileBytes(user + "/wordlists.txt", "mine");
    // A list the user does not have yet: it would appear after the second fill if the folder were
    // still refreshed.
    program.Write("WordLists/places.txt", "places");
    qmFillUserDataFolder(program.Path(), user);
    EXPECT_EQ("sample", qmReadFileBytes(user + "/Samples/Vidoruda.pvk"));
    EXPECT_EQ("mine", qmReadFileBytes(user + "/wordlists.txt"));
    EXPECT_FALSE(wxFileExists(user + "/WordLists/places.txt"));
}

// The failure is provoked with folder permissions: a folder that may be read and entered but not
// written to cannot take a.png.
TEST(UserDataFolderTest, AFailedCopyIsLoggedAndTheOthersGoOn)
{
    qmTempDir program, home;
    program.Write("Backgrounds/a.png", "a");
    program.Write("Templates/t.xml", "t");
    const wxString user = home.File("data");
    ASSERT_TRUE(wxFileName::Mkdir(user + "/Backgrounds", 0500, wxPATH_MKDIR_FULL));

    qmLogCapture log;
    qmFillUserDataFolder(program.Path(), user);
    // Entries cannot be removed from a folder without write permission, so the bits are put back
    // before the temporary folder goes.
    chmod(user.fn_str(), 0700);
    chmod((user + "/Backgrounds").fn_str(), 0700);
    // Permission bits do not stop the root user, for whom the copy succeeds and no message is
    // logged.
    if (geteuid() != 0)
    {
        EXPECT_TRUE(log.Contains("Failed to copy the file")) << log.All();
    }
    // The template belongs to another folder than the failed picture, so its presence shows that
    // the fill did not stop at the error.
    EXPECT_TRUE(wxFileExists(user + "/Templates/t.xml"));
}

// An empty code falls back to en_GB, a bare language such as "de" gets its country, and a full
// code passes through unchanged.
TEST(LanguageCodeTest, CodesAndLocalisedFileCandidates)
{
    EXPECT_EQ("en_GB", qmLanguageCodeFor(""));
    EXPECT_EQ("de_DE", qmLanguageCodeFor("de"));
    EXPECT_EQ("de_DE", qmLanguageCodeFor("de_DE"));
    EXPECT_EQ("fr_FR", qmLanguageCodeFor("fr_FR"));

    qmTempDir cache;
    wxString path = "unchanged";
    // A folder that does not exist and one that is empty both give false, and the output path
    // keeps its old value.
    EXPECT_FALSE(qmFindLocalisedFile(cache.File("missing"), "guide.pdf", "en_GB", false, path));
    EXPECT_FALSE(qmFindLocalisedFile(cache.Path(), "guide.pdf", "en_GB", false, path));
    EXPECT_EQ("unchanged", path);

    // Candidates in order: plain, the language's, then en_GB's (not for en_GB itself, not when only
    // localised files count).
    cache.Write("en_GB/guide.pdf", "en");
    EXPECT_TRUE(qmFindLocalisedFile(cache.Path(), "guide.pdf", "fr_FR", false, path));
    EXPECT_EQ(cache.File("en_GB/guide.pdf"), path);
    // With the fourth argument true neither the plain file nor en_GB's counts, so the only file
    // present so far is refused for fr_FR.
    EXPECT_FALSE(qmFindLocalisedFile(cache.Path(), "guide.pdf", "fr_FR", true, path));
    cache.Write("fr_FR/guide.pdf", "fr");
    EXPECT_TRUE(qmFindLocalisedFile(cache.Path(), "guide.pdf", "fr_FR", true, path));
    EXPECT_EQ(cache.File("fr_FR/guide.pdf"), path);
    cache.Write("guide.pdf", "plain");
    EXPECT_TRUE(qmFindLocalisedFile(cache.Path(), "guide.pdf", "fr_FR", false, path));
    EXPECT_EQ(cache.File("guide.pdf"), path);
    // The plain file now exists and wins the call above, yet is passed over here because only
    // localised files count.
    EXPECT_TRUE(qmFindLocalisedFile(cache.Path(), "guide.pdf", "fr_FR", true, path));
    EXPECT_EQ(cache.File("fr_FR/guide.pdf"), path);
}

// Starts from an empty registry, then from a stored one and last from a damaged file.
TEST(EditorCommandDefaultsTest, MissingDefaultsAreAddedAndStoredTypesKept)
{
    qmEditorCommandManager fresh;
    qmAddDefaultFileTypes(fresh);
    const wxEditorCommandsArray& types = fresh.GetFileTypes();
    // Stops the test on a wrong count, because the loop below indexes four entries. The table also
    // fixes their order.
    ASSERT_EQ(4u, types.size());
    struct
    {
        const char* name;
        const char* extensions;
        int media;
        const char* viewing;
        const char* editing;
    } const expected[] = {
        { "HTML files", "html;htm;xhtml", 1, "html", "txt" },
        { "Text files", "txt", 1, "txt", "txt" },
        { "Image files", "jpg;jpeg;png;bmp;gif;tif;tiff", 4, "png", "png" },
        { "PDF files", "pdf", 5, "pdf", "pdf" },
    };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i].name, types[i].GetName());
        EXPECT_EQ("", types[i].GetDescription());
        EXPECT_EQ(expected[i].extensions, types[i].GetExtensions());
        EXPECT_EQ(expected[i].media, types[i].GetMediaType());
        EXPECT_EQ(expected[i].viewing, types[i].GetExtensionForDefaultViewing());
        EXPECT_EQ(expected[i].editing, types[i].GetExtensionForDefaultEditing());
        // Stops before the next line would follow a null pointer.
        ASSERT_NE(nullptr, types[i].GetDefaultViewer());
        EXPECT_EQ(wxEDITOR_COMMAND_DEFAULT, types[i].GetDefaultViewer()->GetType());
    }
    EXPECT_EQ(16000, fresh.GetFirstMenuId());
    EXPECT_EQ(16100, fresh.GetLastMenuId());

    // A stored "Image files" keeps its own definition; the other three are added after it.
    qmTempDir dir;
    qmEditorCommandManager stored;
    // Shares its name with a default but has another description and extension list, so a replaced
    // definition would be noticed.
    stored.AddFileType(wxEditorCommands("Image files", "mine", "png"));
    const wxString path = dir.File("commands.dat");
    ASSERT_TRUE(stored.SaveFile(path));
    qmEditorCommandManager loaded;
    qmLoadEditorCommandsFrom(loaded, path);
    ASSERT_EQ(4u, loaded.GetFileTypes().size());
    // Stored types come first: one stored plus three added makes four, with "HTML files" moving
    // from index 0 to 1.
    EXPECT_EQ("Image files", loaded.GetFileTypes()[0].GetName());
    EXPECT_EQ("mine", loaded.GetFileTypes()[0].GetDescription());
    EXPECT_EQ("HTML files", loaded.GetFileTypes()[1].GetName());

    // A damaged file leaves the defaults only, says so, and is not written over by the save at exit:
    // it is kept beside the new file.
    qmWriteFileBytes(path, "garbage that is no registry");
    qmEditorCommandManager damaged;
    {
        qmLogCapture log;
        qmLoadEditorCommandsFrom(damaged, path);
        EXPECT_TRUE(log.Contains("could not be read; the standard editor commands are used"));
    }
    EXPECT_EQ(4u, damaged.GetFileTypes().size());
    // The manager that met the damage does the saving; the old bytes must then be found under the
    // name with ".damaged" added.
    ASSERT_TRUE(damaged.SaveFile(path));
    EXPECT_EQ("garbage that is no registry", qmReadFileBytes(path + ".damaged"));
    qmEditorCommandManager again;
    qmLoadEditorCommandsFrom(again, path);
    EXPECT_EQ(4u, again.GetFileTypes().size());
    // Once saved, the file is the program's own again and is saved over as ever.
    ASSERT_TRUE(again.SaveFile(path));
    // The second save follows a good load, so no further file may be set aside.
    EXPECT_FALSE(wxFileExists(path + ".damaged2"));
}
