/*
 * Exports a small scrapbook as help and checks both the bytes of the result and what wxWidgets'
 * own help reader makes of it. Each test starts from one fixture, which puts a settings object in
 * place, builds a tree of five scraps in a temporary folder and keeps the project and its last
 * scrap at hand. ExportScrapsToHelp is then run with format 0 for the zipped book or 1 for
 * compiled help. A cancelled export has to leave the old file's bytes alone, and compiled help is
 * made only where a help compiler is found.
 */
#include "scrapbooktestsupport.h"

#include "projects/imagenote.h"
#include "projects/projectroots.h"
#include "scrapbook/scrapprogress.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpdata.h>
#include <wx/image.h>
#include <wx/progdlg.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>

namespace
{
// A settings object for the export (encodings, language, where the help compiler is).
class ScrapHelpSettingsHost : public qmSettingsHost
{
public:
    // qmSetSettingsHost returns the host it replaces, which the destructor puts back, so nested
    // hosts have to be destroyed in the reverse order of their making.
    ScrapHelpSettingsHost() { m_previous = qmSetSettingsHost(this); }
    ~ScrapHelpSettingsHost() override { qmSetSettingsHost(m_previous); }
    qmSettings* GetSettings() const override { return &m_settings; }
    // GetSettings is const but returns a pointer to settings that may be changed, which compiles
    // only with a mutable member.
    mutable qmSettings m_settings;

private:
    qmSettingsHost* m_previous = nullptr;
};

// Top -> {A "quoted", B -> {B1, B2 (a picture)}, C}: pages project0 to project4 in that order.
struct ScrapHelpFixture
{
    // Declared before the world: members are built in this order and destroyed in the reverse, so
    // the settings are there for the world's whole life.
    ScrapHelpSettingsHost host;
    ScrapbookTestWorld world;
    pmProject* project = nullptr;
    pmDocument* c = nullptr;

    ScrapHelpFixture()
    {
        project = world.NewScrapbook(wxT("Book.qms"));
        project->SetTitle(wxT("Field notes"));
        pmDocument* root = project->GetRootNode();
        // Quotes and angle brackets in the title show whether the contents file escapes them.
        world.AddTextScrap(root, wxT("A \"quoted\" <one>"), wxT("alpha"));
        pmDocument* b = world.m_module->NewFolderScrap(wxT("B"), root);
        world.AddTextScrap(b, wxT("B1"), wxT("beta one"));
        const wxString picture = world.m_dir.File(wxT("gull.png"));
        wxImage image(16, 8);
        image.SetRGB(wxRect(0, 0, 16, 8), 90, 90, 200);
        // EXPECT and not ASSERT, since gtest's fatal assertions return from the function in a way
        // a constructor does not allow.
        EXPECT_TRUE(image.SaveFile(picture, wxBITMAP_TYPE_PNG));
        world.m_manager.ClearExportedFiles();
        EXPECT_TRUE(world.m_module->AddImageFileScrap(picture, project));
        // The import put the picture at the top: it goes under B as the second child.
        pmDocument* gull = root->GetChildren().GetLast()->GetData();
        root->RemoveChild(gull);
        b->AddChild(gull);
        // Added only after the move, because GetLast above has to find the picture and C has to
        // follow B.
        c = world.AddTextScrap(root, wxT("C"), wxT("gamma"));
        // Numbered once the tree has its final shape, as the picture was moved by hand.
        project->NumberDocuments();
    }
};

} // namespace

TEST(ScrapbookHelpExport, AHelpBookHoldsAPagePerScrapInPreOrderWithNestedContents)
{
    ScrapHelpFixture f;
    const wxString book = f.world.m_dir.File(wxT("notes.htb"));
    ASSERT_TRUE(f.world.m_module->ExportScrapsToHelp(f.project, book, wxArrayInt(), 0));
    wxArrayString names;
    auto parts = qmReadZipEntries(book, &names);
    // The joined names check which entries there are, their count and their order at once: three
    // files of the book itself, five pages counted from 0, then the picture.
    EXPECT_EQ("project.hhc,project.hhp,project.htm,project0.htm,project1.htm,project2.htm,project3.htm,"
              "project4.htm,gull.png",
              wxJoin(names, ','));
    // The page number is the place in pre-order: A is 0, the folder B is 1, B1 is 2, the picture
    // is 3 and C is 4.
    EXPECT_NE(std::string::npos, parts["project0.htm"].find("alpha"));
    EXPECT_NE(std::string::npos, parts["project2.htm"].find("beta one"));
    EXPECT_NE(std::string::npos, parts["project3.htm"].find("<img src=\"gull.png\"")) << "the picture by its name";
    EXPECT_NE(std::string::npos, parts["project4.htm"].find("gamma"));

    // Contents: the top list holds the root's children, B's children a list of their own below B; each
    // closed. No list opens without an entry above it, which the help viewer would not show.
    const std::string& contents = parts["project.hhc"];
    EXPECT_NE(std::string::npos, contents.find("<meta name=\"GENERATOR\" content=\"Quillmere\">"));
    EXPECT_EQ(std::string::npos, contents.find("charset=")) << "compiled help only";
    EXPECT_EQ(2u, ScrapbookTestCount(contents, "<UL>\n"));
    EXPECT_EQ(2u, ScrapbookTestCount(contents, "</UL>\n"));
    EXPECT_EQ(std::string::npos, contents.find("<UL>\n<UL>"));
    // One entry for each of the five scraps, the folder B included.
    EXPECT_EQ(5u, ScrapbookTestCount(contents, "<LI><OBJECT type=\"text/sitemap\">\n"));
    EXPECT_NE(std::string::npos,
              contents.find("<LI><OBJECT type=\"text/sitemap\">\n<param name=\"Local\" value=\"project0.htm\">\n"
                            "<param name=\"Name\" value=\"A &quot;quoted&quot; &lt;one&gt;\">\n</OBJECT>\n"));
    // The search for the list starts at B's entry, so it finds the list opened below B and not the
    // outer one.
    const size_t b = contents.find("value=\"B\"");
    const size_t nested = contents.find("<UL>\n", b);
    EXPECT_LT(nested, contents.find("value=\"B1\""));
    EXPECT_LT(contents.find("</UL>\n", nested), contents.find("value=\"C\""));
    // The list's end takes 6 characters with its line end and the two closing tags 14, so the last
    // 20 must be exactly these.
    EXPECT_EQ("</UL>\n</BODY></HTML>", contents.substr(contents.size() - 20));

    const std::string& projectFile = parts["project.hhp"];
    EXPECT_NE(std::string::npos, projectFile.find("Default topic=project0.htm\n"));
    EXPECT_NE(std::string::npos, projectFile.find("Charset=utf-8\n"));
    // Language and font belong to the project file of compiled help, which the last test checks
    // the other way round.
    EXPECT_EQ(std::string::npos, projectFile.find("Language="));
    EXPECT_EQ(std::string::npos, projectFile.find("Default Font="));
    EXPECT_NE(std::string::npos, projectFile.find("Title=Field notes\n\n"));
    EXPECT_NE(std::string::npos, projectFile.find("[FILES]\nproject.htm\nproject0.htm\nproject1.htm\nproject2.htm\n"
                                                  "project3.htm\nproject4.htm\n"));
    // The home page links the pages in contents order.
    const std::string& home = parts["project.htm"];
    EXPECT_LT(home.find("project0.htm"), home.find("project4.htm"));
    EXPECT_EQ(5u, ScrapbookTestCount(home, "<LI><A HREF="));
    // Nothing is left behind for the next export.
    EXPECT_TRUE(f.world.m_manager.GetExportedFiles().IsEmpty());

    // The help viewer reads the book with its contents.
    if (!wxFileSystem::HasHandlerForPath(book + wxT("#zip:project.hhp")))
        wxFileSystem::AddHandler(new wxZipFSHandler);
    // AddBook reads the zipped book through wxFileSystem, so the zip handler must be registered by
    // now; wxFileSystem owns the handler it is given.
    wxHtmlHelpData help;
    ASSERT_TRUE(help.AddBook(book));
    // The book itself, then its five pages.
    ASSERT_EQ(6u, help.GetContentsArray().size());
    // Entry 0 is the book, 1 is A, 2 is B and 3 is B1.
    EXPECT_EQ("B1", help.GetContentsArray()[3].name);
    // The head's list, the root's list, B's list.
    EXPECT_EQ(help.GetContentsArray()[1].level + 1, help.GetContentsArray()[3].level);
}

// An empty list of ids means the whole scrapbook, as in the other tests. Pages are numbered as
// they are written, so C is project0 here although it is project4 in the full book.
TEST(ScrapbookHelpExport, AChosenScrapIsWrittenAloneAndTheRootNeverCounts)
{
    ScrapHelpFixture f;
    const wxString book = f.world.m_dir.File(wxT("c.htb"));
    wxArrayInt chosen;
    chosen.Add(int(f.c->GetFileId()));
    ASSERT_TRUE(f.world.m_module->ExportScrapsToHelp(f.project, book, chosen, 0));
    wxArrayString names;
    auto parts = qmReadZipEntries(book, &names);
    EXPECT_EQ("project.hhc,project.hhp,project.htm,project0.htm", wxJoin(names, ','));
    EXPECT_NE(std::string::npos, parts["project0.htm"].find("gamma"));
}

// Both cases return false, but a cancel shows no message while a target that cannot be made shows
// one.
TEST(ScrapbookHelpExport, ACancelOrAFailureLeavesTheOldFile)
{
    ScrapHelpFixture f;
    const wxString book = f.world.m_dir.File(wxT("old.htb"));
    // The temporary wxFFile closes at the end of the statement, so the text is on disk before the
    // export starts.
    wxFFile(book, "w").Write(wxT("old book"));
    qmDialogAnswerer answers;
    {
        // The cancel lasts as long as this object, so the block ends it before the next export,
        // which has to fail for its folder alone.
        qmScrapProgressTestAccess cancel = qmScrapProgressTestAccess::CancelAt(2);
        EXPECT_FALSE(f.world.m_module->ExportScrapsToHelp(f.project, book, wxArrayInt(), 0));
    }
    EXPECT_EQ("old book", qmReadFileBytes(book));
    EXPECT_EQ(0u, answers.GetShownCount());

    // A target in a folder that does not exist: reported, nothing made.
    answers.Answer(wxID_OK);
    EXPECT_FALSE(f.world.m_module->ExportScrapsToHelp(f.project, f.world.m_dir.File(wxT("no/such.htb")), wxArrayInt(), 0));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Sorry, could not create HTB file.", answers.GetShown()[0].message);
    EXPECT_EQ("File Export Problem", answers.GetShown()[0].title);
}

TEST(ScrapbookHelpExport, CompiledHelpIsMadeByTheHelpCompiler)
{
    ScrapHelpFixture f;
    // The project file of compiled help names the language and font instead of the character set.
    const wxString projectFile = f.world.m_dir.File(wxT("project.hhp"));
    // The project file can be written without a help compiler, so this part is checked wherever
    // the test runs.
    ASSERT_TRUE(f.world.m_module->WriteHelpProject(f.project, 0, projectFile, wxT("Notes"), wxT("project0.htm"), 1));
    const std::string text = qmReadFileBytes(projectFile);
    EXPECT_NE(std::string::npos, text.find("Language=0x809 "));
    EXPECT_NE(std::string::npos, text.find("Default Font=MS Sans Serif,8,0\n"));
    EXPECT_EQ(std::string::npos, text.find("Charset="));

    // GTEST_SKIP leaves the test here; the checks above have already counted.
    if (f.host.m_settings.FindHtmlHelpWorkshopDir().empty())
        GTEST_SKIP() << "the help compiler chmcmd is not installed";
    const wxString compiled = f.world.m_dir.File(wxT("notes.chm"));
    qmDialogAnswerer answers;
    ASSERT_TRUE(f.world.m_module->ExportScrapsToHelp(f.project, compiled, wxArrayInt(), 1));
    EXPECT_EQ(0u, answers.GetShownCount());
    // Compiled help files begin with these four letters, so the file is more than an empty target.
    EXPECT_EQ("ITSF", qmReadFileBytes(compiled).substr(0, 4));
}
