/*
 * Checks the EPUB writer one step at a time against real files in a temporary folder, from its log
 * and copying to the module that fills the semantic tables. Most tests start from a GeneratorBook,
 * whose working folder and output file are relative until PrepareFolders resolves them, so that
 * call comes before the write steps. A write step puts a file below project/work and records its
 * archive name and disk path in two parallel arrays. A step that fails returns false and logs a
 * line, which the tests compare in full.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/texthelpers.h"

#include "support/tempdir.h"
#include "values/stringtable.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

namespace
{
// A generator for a book in a fresh project folder with one XHTML chapter.
struct GeneratorBook
{
    // Declared before the writer, so the folder is there when the constructor body runs and is
    // destroyed after the writer.
    qmTempDir dir;
    ebEpubWriter writer;

    GeneratorBook()
    {
        // PrepareFolders refuses a project folder that does not exist, so a chapter is written
        // below it before the writer is told about it.
        dir.Write(wxS("project/chapter1.xhtml"), "<html/>");
        ebFileLocations& locations = writer.GetFileLocations();
        locations.SetProjectFolder(dir.File(wxS("project")));
        // Left relative on purpose: PrepareFolders turns this into project/work and the output
        // file into project/book.epub.
        locations.SetWorkingFolder(wxS("work"));
        locations.SetOutputFile(wxS("book.epub"));
        locations.GetFiles().Add(ebHtmlFile(wxS("chapter1.xhtml")));
    }
    // Gives the absolute path a working file must end up at, built from the temporary folder and
    // not from the writer's own answer.
    wxString Work(const wxString& name) const { return dir.File(wxS("project/work/") + name); }
};

TEST(EpubWriterTest, InitCopyLogAndTranslate)
{
    ebEpubWriter writer;
    EXPECT_EQ(2, writer.GetVerbosity());
    EXPECT_EQ(nullptr, writer.GetStringTable());
    EXPECT_EQ(nullptr, writer.GetProgressReporter());
    EXPECT_EQ(0, writer.GetStepCounter());

    // A message is kept when its level is not above the verbosity. At 2, levels 0 and 2 go in and
    // 3 is dropped; after the verbosity falls to 0, level 1 is dropped too. Each kept message ends
    // in a newline.
    writer.Log(wxS("error"), 0);
    writer.Log(wxS("chatter"), 2);
    writer.Log(wxS("too chatty"), 3);
    writer.SetVerbosity(0);
    writer.Log(wxS("warning"), 1);
    EXPECT_EQ(wxS("error\nchatter\n"), writer.GetLog());
    writer.AddConverterOutput(wxS("line"));
    EXPECT_EQ(wxS("line\n"), writer.GetConverterOutput());

    // Translate returns the text unchanged both without a table and when the table has no entry
    // for it, as "Published by" shows below.
    EXPECT_EQ(wxS("Cover Page"), writer.Translate(wxS("Cover Page")));
    wxStringTable table;
    table.SetValue(wxS("Cover Page"), wxS("Titelseite"));
    writer.SetStringTable(&table);
    EXPECT_EQ(wxS("Titelseite"), writer.Translate(wxS("Cover Page")));
    EXPECT_EQ(wxS("Published by"), writer.Translate(wxS("Published by")));

    // Set to something other than 0, so that the 0 found in the copy proves the outcome is not
    // carried over. Converter output and the string table pointer stay behind as well, while the
    // log, verbosity, command, archive names and navigation maps are copied.
    writer.SetOutcome(2);
    writer.SetKindleGenCommand(wxS("/opt/kindlegen"));
    writer.AddArchiveEntry(wxS("mimetype"), wxS("/w/mimetype"));
    writer.GetNavMaps().Add(ebNavMap());
    ebEpubWriter copy;
    copy.Copy(writer);
    EXPECT_EQ(writer.GetLog(), copy.GetLog());
    EXPECT_EQ(0, copy.GetVerbosity());
    EXPECT_EQ(wxS("/opt/kindlegen"), copy.GetKindleGenCommand());
    EXPECT_EQ(1u, copy.GetArchiveNames().GetCount());
    EXPECT_EQ(1u, copy.GetNavMaps().GetCount());
    EXPECT_TRUE(copy.GetConverterOutput().empty());
    EXPECT_EQ(0, copy.GetOutcome());
    EXPECT_EQ(nullptr, copy.GetStringTable());

    // Archive names and paths belong together by index, so both have to be emptied in the same
    // call.
    writer.ClearOutput();
    EXPECT_TRUE(writer.GetLog().empty());
    EXPECT_TRUE(writer.GetConverterOutput().empty());
    EXPECT_TRUE(writer.GetArchiveNames().IsEmpty());
    EXPECT_TRUE(writer.GetArchivePaths().IsEmpty());

    // A slash already at the end is not doubled, and when either side is empty the other comes
    // back without a separator.
    EXPECT_EQ(wxS("a/b"), ebEpubWriter::JoinPath(wxS("a/"), wxS("b")));
    EXPECT_EQ(wxS("b"), ebEpubWriter::JoinPath(wxS(""), wxS("b")));
    EXPECT_EQ(wxS("a"), ebEpubWriter::JoinPath(wxS("a"), wxS("")));
    EXPECT_EQ(wxS("CoverPage.xhtml"), writer.GetDefaultCoverPageName());
}

TEST(EpubWriterTest, PrepareFoldersRefusesBadProjects)
{
    struct Case
    {
        // Null stands for the existing temporary folder, whose path is known only at run time.
        const char* project;
        const char* working;
        const char* message;
    };
    qmTempDir dir;
    const wxString existing = dir.Path();
    // "." exists but is relative, so it gets past the existence check and must be stopped by the
    // one for absolute paths. The last case has a good project, which leaves the working folder as
    // the sole reason to refuse.
    const Case cases[] = {
        {"", "work", "Missing project folder.\n"},
        {"/no/such/project/folder", "work", "Missing project folder.\n"},
        {".", "work", "Project folder must be an absolute path.\n"},
        {nullptr, "", "Missing working folder.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        ebEpubWriter writer;
        writer.GetFileLocations().SetProjectFolder(c.project ? wxString(c.project) : existing);
        writer.GetFileLocations().SetWorkingFolder(c.working);
        // With a content file present, the message about missing XHTML files cannot be what makes
        // the call fail.
        writer.GetFileLocations().GetFiles().Add(ebHtmlFile(wxS("a.xhtml")));
        EXPECT_FALSE(writer.PrepareFolders());
        EXPECT_EQ(wxString(c.message), writer.GetLog());
    }
    EXPECT_FALSE(wxDirExists(dir.File(wxS("work"))));
}

TEST(EpubWriterTest, PrepareFoldersMakesWorkingAndContentFolders)
{
    GeneratorBook book;
    ebEpubWriter& writer = book.writer;
    // No such file is on disk: PrepareFolders resolves the path of the style sheet without needing
    // the sheet itself.
    writer.GetFileLocations().SetStyleSheet(wxS("styles/book.css"));
    ASSERT_TRUE(writer.PrepareFolders()) << writer.GetLog();
    const ebFileLocations& locations = writer.GetFileLocations();
    EXPECT_EQ(book.dir.File(wxS("project/work")), locations.GetWorkingFolder());
    EXPECT_TRUE(wxDirExists(book.Work(wxS("OPS"))));
    EXPECT_EQ(book.dir.File(wxS("project/book.epub")), locations.GetOutputFile());
    EXPECT_EQ(book.dir.File(wxS("project/styles/book.css")), locations.GetStyleSheet());
    // The cover-page option without a picture names the generated cover page.
    EXPECT_EQ(book.dir.File(wxS("project/CoverPage.xhtml")), locations.GetCoverImage());
    EXPECT_EQ(book.dir.File(wxS("project/work/OPS")), writer.GetContentFolder());

    struct stat info;
    ASSERT_EQ(0, stat(book.Work(wxS("OPS")).fn_str(), &info));
    // umask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // folder must have mode 0755.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(0777 & ~mask, info.st_mode & 0777);

    // No content files: the folders are made, then the run stops.
    GeneratorBook empty;
    empty.writer.GetFileLocations().GetFiles().Clear();
    EXPECT_FALSE(empty.writer.PrepareFolders());
    EXPECT_EQ(wxS("There are no content XHTML files.\n"), empty.writer.GetLog());
    EXPECT_TRUE(wxDirExists(empty.Work(wxS("OPS"))));
}

TEST(EpubWriterTest, MimetypeAndContainer)
{
    struct Case
    {
        const char* subfolder;
        const char* rootPath;
    };
    // An empty content folder puts the package file at the root of the archive, so the path must
    // come out without a leading slash.
    const Case cases[] = {{"OPS", "OPS/content.opf"}, {"OEBPS", "OEBPS/content.opf"}, {"", "content.opf"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subfolder);
        GeneratorBook book;
        ebEpubWriter& writer = book.writer;
        writer.GetFileLocations().SetContentFolder(c.subfolder);
        ASSERT_TRUE(writer.PrepareFolders());
        ASSERT_TRUE(writer.WriteMimetype());
        // The comparison is byte for byte because the EPUB container format allows no newline or
        // byte order mark around this text.
        EXPECT_EQ("application/epub+zip", qmReadFileBytes(book.Work(wxS("mimetype"))));
        ASSERT_TRUE(writer.WriteContainer());
        // The second call must rewrite the file without adding another archive entry; the count of
        // 2 below is the mimetype and one container.
        ASSERT_TRUE(writer.WriteContainer());
        const std::string expected = std::string("<?xml version=\"1.0\" ?>\n"
                                                 "<container version=\"1.0\" "
                                                 "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
                                                 "   <rootfiles>\n"
                                                 "      <rootfile full-path=\"") +
                                     c.rootPath +
                                     "\" media-type=\"application/oebps-package+xml\"/>\n"
                                     "   </rootfiles>\n"
                                     "</container>\n";
        EXPECT_EQ(expected, qmReadFileBytes(book.Work(wxS("META-INF/container.xml"))));
        ASSERT_EQ(2u, writer.GetArchiveNames().GetCount());
        // The EPUB container format wants the mimetype first in the archive, so the order of these
        // entries matters.
        EXPECT_EQ(wxS("mimetype"), writer.GetArchiveNames()[0]);
        EXPECT_EQ(wxS("META-INF/container.xml"), writer.GetArchiveNames()[1]);
        EXPECT_EQ(book.Work(wxS("META-INF/container.xml")), writer.GetArchivePaths()[1]);
    }
}

TEST(EpubWriterTest, FailedFileCreationIsLogged)
{
    GeneratorBook book;
    ebEpubWriter& writer = book.writer;
    ASSERT_TRUE(writer.PrepareFolders());
    // A folder where the file should be makes the creation fail.
    ASSERT_TRUE(wxMkdir(book.Work(wxS("META-INF"))));
    // wxMkdir makes one level at a time, so META-INF has to exist before this folder.
    ASSERT_TRUE(wxMkdir(book.Work(wxS("META-INF/container.xml"))));
    EXPECT_FALSE(writer.WriteContainer());
    EXPECT_EQ(wxS("Could not create ") + book.Work(wxS("META-INF/container.xml")) + wxS(".\n"), writer.GetLog());
    // An entry for a file that was never created would send the archive step after a missing path.
    EXPECT_TRUE(writer.GetArchiveNames().IsEmpty());
}

TEST(EpubWriterTest, DisplayOptions)
{
    struct Case
    {
        const char* orientation;
        bool fixed;
        bool fonts;
        bool spread;
        const char* lines;
    };
    // The orientation is matched without regard to case, and "auto" writes no lock line. The fonts
    // line appears with true or false in each case, while the fixed-layout and spread lines appear
    // only when switched on.
    const Case cases[] = {
        {"Portrait", false, true, false,
         "      <option name=\"specified-fonts\">true</option>\n"
         "      <option name=\"orientation-lock\">portrait-only</option>\n"},
        {"auto", true, false, true,
         "      <option name=\"specified-fonts\">false</option>\n"
         "      <option name=\"fixed-layout\">true</option>\n"
         "      <option name=\"open-to-spread\">true</option>\n"},
        {"LANDSCAPE", false, false, false,
         "      <option name=\"specified-fonts\">false</option>\n"
         "      <option name=\"orientation-lock\">landscape-only</option>\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        GeneratorBook book;
        ebEpubWriter& writer = book.writer;
        ebEpubOptions& options = writer.GetOptions();
        ASSERT_TRUE(writer.PrepareFolders());
        // With the option still off, the step counts as a success but writes no entry.
        EXPECT_TRUE(writer.WriteDisplayOptions());
        EXPECT_TRUE(writer.GetArchiveNames().IsEmpty());
        options.SetGenerateDisplayOptions(true);
        options.SetOrientationLock(c.orientation);
        options.SetFixedLayout(c.fixed);
        options.SetIBooksSpecifiedFonts(c.fonts);
        options.SetOpenToSpread(c.spread);
        // PrepareFolders does not make META-INF; writing the container does, so the folder is
        // there for the display options.
        ASSERT_TRUE(writer.WriteContainer());
        ASSERT_TRUE(writer.WriteDisplayOptions());
        EXPECT_EQ(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<display_options>\n"
                              "    <platform name=\"*\">\n") +
                      c.lines + "    </platform>\n</display_options>\n",
                  qmReadFileBytes(book.Work(wxS("META-INF/com.apple.ibooks.display-options.xml"))));
        EXPECT_EQ(wxS("META-INF/com.apple.ibooks.display-options.xml"), writer.GetArchiveNames().Last());
    }
}

TEST(EpubWriterTest, CoverImageAndTextFileCounts)
{
    GeneratorBook book;
    ebEpubWriter& writer = book.writer;
    writer.GetFileLocations().GetFiles().Add(ebHtmlFile(wxS("notes.txt")));
    writer.GetFileLocations().GetFiles().Add(ebHtmlFile(wxS("more.TXT")));
    ebHtmlFile resource(wxS("data.txt"));
    resource.SetResource(true);
    writer.GetFileLocations().GetFiles().Add(resource);
    // notes.txt and more.TXT count, as the extension is compared without regard to case. The XHTML
    // chapter does not, nor does data.txt, which is marked as a resource.
    EXPECT_EQ(2, writer.CountTextFiles());

    EXPECT_FALSE(writer.HasCoverImage());
    writer.GetFileLocations().SetCoverImage(wxS("cover.jpg"));
    // A name alone is not enough: the picture must exist. It is found once written below the
    // project folder, although the stored path is still relative.
    EXPECT_FALSE(writer.HasCoverImage());
    book.dir.Write(wxS("project/cover.jpg"), "jpeg");
    EXPECT_TRUE(writer.HasCoverImage());
    writer.GetOptions().SetGenerateCoverPage(false);
    EXPECT_FALSE(writer.HasCoverImage());
}

TEST(EpubWriterTest, ModuleBuildsAndEmptiesTheSemanticTables)
{
    // The tables are global and may already be filled, so they are emptied first; otherwise the
    // checks after OnInit would prove nothing.
    ebClearSemanticTypeTables();
    ebEpubModule module;
    ASSERT_TRUE(module.OnInit());
    EXPECT_FALSE(ebGuideTypes.IsEmpty());
    EXPECT_FALSE(ebEpubTypes.IsEmpty());
    module.OnExit();
    EXPECT_TRUE(ebGuideTypes.IsEmpty());
    EXPECT_TRUE(ebSemanticTypeEquivalents.guideTypes.IsEmpty());
    // Filled again because OnExit emptied tables that other tests in the same process may read.
    ebBuildSemanticTypeTables();
    // wxWidgets creates modules through their class information, so the class has to be declared
    // to it under this name.
    EXPECT_STREQ("ebEpubModule", wxString(module.GetClassInfo()->GetClassName()).utf8_str().data());
}
} // namespace
