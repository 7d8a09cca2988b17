// The entry index, the whole-book commands and the help export of the journal and the notebook.
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookindex.h"
#include "books/bookkeys.h"
#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "books/bookwindow.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "controls/documentpropertiesdialog.h"
#include "controls/pvhtmlwindow.h"
#include "foundation/files/workfolder.h"
#include "platform/launcher.h"
#include "bookrichxml.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_zip.h>
#include <wx/html/helpdata.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>

namespace
{
// A notebook view whose headings hold the characters HTML escapes.
class BookHelpFixtureView : public qmNotebookView
{
public:
    // For the key 001 this gives "Notes & <001>", which must appear in HTML as "Notes &amp;
    // &lt;001&gt;". A title escaped twice or not at all then fails the comparisons.
    wxString GetEntryTitle(const wxString& name) const override { return wxT("Notes & <") + name + wxT(">"); }

private:
    wxDECLARE_DYNAMIC_CLASS(BookHelpFixtureView);
};
wxIMPLEMENT_DYNAMIC_CLASS(BookHelpFixtureView, qmNotebookView);

// Settings whose help compiler is found on PATH.
class BookHelpSettingsHost : public qmSettingsHost
{
public:
    // Registers itself for as long as it lives and remembers the host before it. Hosts may nest if
    // they are destroyed in reverse order, as locals are.
    BookHelpSettingsHost() { m_previous = qmSetSettingsHost(this); }
    ~BookHelpSettingsHost() override { qmSetSettingsHost(m_previous); }
    // The interface asks for a changeable object from a const method, hence the cast on the
    // object's own member.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }

private:
    qmSettings m_settings;
    qmSettingsHost* m_previous = nullptr;
};

// A journal and a notebook on disk, made through document managers with the real views.
class BookContentsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any book is made, so that what the books store goes to the temporary
        // folder; the former configuration is kept for TearDown.
        m_previousConfig = wxConfigBase::Set(new wxFileConfig("", "", m_folder.File("settings.ini"), "",
                                                              wxCONFIG_USE_LOCAL_FILE));
        m_manager = std::make_unique<wxDocManager>();
        new wxDocTemplate(m_manager.get(), "Journal", "*.qmj", "", "qmj", "Journal Doc", "Journal View",
                          CLASSINFO(qmBookDocument), CLASSINFO(qmJournalView));
        // The fixture view replaces the plain notebook view here, so each notebook in these tests
        // has headings with characters to escape.
        new wxDocTemplate(m_manager.get(), "Notebook", "*.qmn", "", "qmn", "Notebook Doc", "Notebook View",
                          CLASSINFO(qmBookDocument), CLASSINFO(BookHelpFixtureView));
    }
    void TearDown() override
    {
        // Books close first, while the manager and the test configuration are still there; the
        // configuration goes last.
        m_manager->CloseDocuments(true);
        m_manager.reset();
        delete wxConfigBase::Set(m_previousConfig);
    }
    // With two templates registered, wxDOC_SILENT keeps the manager from asking which to use: the
    // extension decides, .qmj for a journal and .qmn for a notebook. The manager owns the
    // document; null means it was not created.
    qmBookDocument* MakeBook(const wxString& name)
    {
        return wxDynamicCast(m_manager->CreateDocument(m_folder.File(name), wxDOC_NEW | wxDOC_SILENT), qmBookDocument);
    }
    // An entry file with one page per value; the page's "page-exists" mark when given.
    void WriteEntry(qmBookDocument* book, const wxString& name, const std::vector<std::string>& values,
                    const wxString& exists = wxString())
    {
        qmBookEntry entry(name);
        for (const std::string& value : values)
        {
            // Handed over to the entry's page list by Append, so it is not deleted here.
            auto* page = new qmBookPage;
            page->GetProperties().SetPropertyString("page-name", "journal-entry");
            page->GetProperties().SetPropertyString("page-value", wxString::FromUTF8(value.c_str()));
            // Without a value the property is left out altogether, which is not the same as
            // storing an empty one.
            if (!exists.empty())
                page->GetProperties().SetPropertyString("page-exists", exists);
            entry.GetPages().Append(page);
        }
        // Written straight to the entry's file, past the book's entries in memory, so the views
        // must find it on disk. A failed assertion here leaves only this helper; the test goes on.
        ASSERT_TRUE(entry.SaveFile(entry.GetFilePath(book)));
    }

    qmTempDir m_folder;
    std::unique_ptr<wxDocManager> m_manager;
    wxConfigBase* m_previousConfig = nullptr;
};

// The constant text before the title. An index page is this, the title, kBookIndexTitleTail, the
// entries and the closing tags, so the tests can compare whole pages.
const char* const kBookIndexHead =
    "<html><body BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" VLINK=\"#000000\" LINK=\"#000000\" ALINK=\"#000000\">\n"
    "<table colspacing=0 cellpadding=0 width=\"90%\"><tr><td><font size=+2><b>";
// Ends the title row. Its "close" link is the one the index window treats as a command and not as
// an entry name.
const char* const kBookIndexTitleTail =
    "</b></font></td><td align=right><font size=+2></font><a href=\"close\">Close</a></td></tr></table><p>";
} // namespace

// Reading the contents does two things at once: it builds the list and deletes the files of empty
// days. The six days below cover the cases, and only the first and fifth have text to list.
TEST_F(BookContentsFixture, JournalContentsListsDaysWithTextAndRemovesOnlyPlainlyEmptyDays)
{
    qmBookDocument* book = MakeBook("Diary.qmj");
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(book->GetFirstView(), qmJournalView);
    ASSERT_TRUE(view);
    // 230 letters and then the special characters, so the cut at 200 falls before them and the
    // excerpt is 200 times x with nothing to escape.
    const wxString longText = wxString('x', 230) + "&<>";
    WriteEntry(book, "2010-05-01", {"Walk & talk <early>"});
    // The one file that is to be removed: a single page without text or picture, on a day that is
    // not shown.
    WriteEntry(book, "2010-05-02", {""}, "no");
    WriteEntry(book, "2010-05-03", {qmBookTestRichXml("", true)}, "yes");
    // Two pages, both empty. The day is not listed, but its file stays because there is more than
    // one page.
    WriteEntry(book, "2010-05-04", {"", ""});
    WriteEntry(book, "2010-05-05", {qmBookTestRichXml(longText, false)});
    WriteEntry(book, "2010-05-06", {""});
    // The shown day stays even when empty.
    ASSERT_TRUE(view->GoToDate(wxDateTime(6, wxDateTime::May, 2010)));

    // Days three, four and six are absent although their files stay: being kept and being listed
    // are separate decisions.
    const wxString expected =
        wxString(kBookIndexHead) + "Journal Contents" + kBookIndexTitleTail + "<a href=\"2010-05-01\">" +
        qmJournalHeadingForKey("2010-05-01") + "</a><br>\n" +
        "<table><tr><td width=50></td><td>Walk &amp; talk &lt;early&gt;</td></tr></table><p>" +
        "<a href=\"2010-05-05\">" + qmJournalHeadingForKey("2010-05-05") + "</a><br>\n" +
        "<table><tr><td width=50></td><td>" + wxString('x', 200) + "</td></tr></table><p>" + "</body></html>";
    EXPECT_EQ(expected, view->GetContentsHtml());

    // One entry object serves for all days, since the file path follows from its current name and
    // nothing has to be loaded.
    qmBookEntry probe;
    auto exists = [&](const char* name) {
        probe.SetName(name);
        return wxFileExists(probe.GetFilePath(book));
    };
    EXPECT_FALSE(exists("2010-05-02")) << "an empty day goes";
    EXPECT_TRUE(exists("2010-05-03")) << "a day holding only a picture stays";
    EXPECT_TRUE(exists("2010-05-04")) << "a day with further pages stays";
    EXPECT_TRUE(exists("2010-05-06")) << "the shown day is never removed";
    EXPECT_EQ(expected, view->GetContentsHtml()) << "opening it again lists the same entries";
}

// Unlike the journal, the notebook lists empty pages as well and deletes no files while it builds
// the list.
TEST_F(BookContentsFixture, NotebookContentsListsEveryPageAndEscapesNames)
{
    qmBookDocument* book = MakeBook("Ideas.qmn");
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(book->GetFirstView(), qmNotebookView);
    ASSERT_TRUE(view);
    WriteEntry(book, "001", {"First idea"});
    WriteEntry(book, "002", {""});
    const wxString html = view->GetContentsHtml();
    EXPECT_TRUE(html.StartsWith(wxString(kBookIndexHead) + "Notebook Contents" + kBookIndexTitleTail));
    // The link target is the bare key while the visible text is the escaped title, so following
    // the link gives back the entry name.
    EXPECT_NE(wxNOT_FOUND, html.Find("<a href=\"001\">Notes &amp; &lt;001&gt;</a><br>\n<table><tr><td width=50>"
                                     "</td><td>First idea</td></tr></table><p>"));
    // The closing tags follow the line break directly, which shows both that no excerpt table was
    // written and that this is the last entry.
    EXPECT_NE(wxNOT_FOUND, html.Find("<a href=\"002\">Notes &amp; &lt;002&gt;</a><br>\n</body></html>"))
        << "an empty page is listed without an excerpt";
    qmBookEntry empty("002");
    EXPECT_TRUE(wxFileExists(empty.GetFilePath(book))) << "the notebook removes nothing";

    // Without a data folder there are no names: the title row alone.
    qmBookDocument* bare = MakeBook("Bare.qmn");
    ASSERT_TRUE(bare);
    // MakeBook has created the folder, so it is taken away again to get a book without names.
    wxFileName::Rmdir(bare->GetDataFolder(), wxPATH_RMDIR_RECURSIVE);
    EXPECT_EQ(wxString(kBookIndexHead) + "Notebook Contents" + kBookIndexTitleTail + "</body></html>",
              wxDynamicCast(bare->GetFirstView(), qmBookView)->GetContentsHtml());
}

// Exports a help book without compiling it and checks it from both sides: the exact text of the
// files inside, and what the wxWidgets help reader makes of them.
TEST_F(BookContentsFixture, HelpBookHoldsPagesContentsProjectAndPictures)
{
    qmBookDocument* book = MakeBook("Ideas.qmn");
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(book->GetFirstView(), qmBookView);
    ASSERT_TRUE(view);
    WriteEntry(book, "001", {"First idea"});
    // An empty page between two with content, to show that numbering follows the pages exported
    // and not the keys: 001 becomes Ideas1.htm and 003 becomes Ideas2.htm.
    WriteEntry(book, "002", {""});
    WriteEntry(book, "003", {qmBookTestRichXml("Picture below", true)});
    const wxString target = m_folder.File("Ideas.htb");
    ASSERT_TRUE(view->ExportHelp(target, false, 0, wxArrayString(), wxArrayInt()));
    EXPECT_TRUE(view->GetHelpPictureFiles().empty());

    // The help book is a zip archive; this maps each name in it to its content. The names take
    // their stem from the target, Ideas.
    const auto entries = qmReadZipEntries(target);
    ASSERT_EQ(1u, entries.count("Ideas.hhc"));
    ASSERT_EQ(1u, entries.count("Ideas.hhp"));
    ASSERT_EQ(1u, entries.count("Ideas.htm"));
    ASSERT_EQ(1u, entries.count("Ideas1.htm"));
    ASSERT_EQ(1u, entries.count("Ideas2.htm")) << "the empty page uses no number";
    EXPECT_EQ(0u, entries.count("Ideas3.htm"));
    // Compared in full, with each local file beside its title, so a shift in the numbering or a
    // wrong order shows here.
    EXPECT_EQ(
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n"
        "<meta name=\"GENERATOR\" content=\"Plotweave\">\n<!-- Sitemap 1.0 -->\n</HEAD><BODY>\n"
        "<OBJECT type=\"text/site properties\">\n</OBJECT>\n<UL>\n"
        "<LI><OBJECT type=\"text/sitemap\">\n<param name=\"Local\" value=\"Ideas1.htm\">\n"
        "<param name=\"Name\" value=\"Notes &amp; &lt;001&gt;\">\n</OBJECT>\n"
        "<LI><OBJECT type=\"text/sitemap\">\n<param name=\"Local\" value=\"Ideas2.htm\">\n"
        "<param name=\"Name\" value=\"Notes &amp; &lt;003&gt;\">\n</OBJECT>\n</UL>\n</BODY></HTML>",
        entries.at("Ideas.hhc"));
    // The files section must name the front page and both numbered pages. The pages are counted
    // after empty ones are left out, as in the contents file.
    EXPECT_EQ("[OPTIONS]\nCompatibility=1.1\nFull-text search=Yes\nContents file=Ideas.hhc\nCompiled file=Ideas.chm\n"
              "Default Window=IdeasHelp\nDefault topic=Ideas.htm\nCharset=utf-8\nTitle=Ideas\n\n[WINDOWS]\n"
              "IdeasHelp=,\"Ideas.hhc\",,\"Ideas.htm\",,,,,,0x2420,,0x380e,,,,,0,,,\n\n"
              "[FILES]\nIdeas.htm\nIdeas1.htm\nIdeas2.htm\n",
              entries.at("Ideas.hhp"));
    // The heading is escaped once in the title and once in the page's own heading.
    const std::string& first = entries.at("Ideas1.htm");
    EXPECT_NE(std::string::npos, first.find("<TITLE>Notes &amp; &lt;001&gt;</TITLE>"));
    EXPECT_NE(std::string::npos, first.find("<H3>Notes &amp; &lt;001&gt;</H3>"));
    EXPECT_NE(std::string::npos, first.find("First idea"));
    EXPECT_NE(std::string::npos, entries.at("Ideas.htm").find("<A HREF=\"Ideas2.htm\">Notes &amp; &lt;003&gt;</A>"));

    // The picture travels under its bare name, and the page names it so.
    wxString picture;
    // The picture's name is not fixed, so it is looked up by its extension; what matters is that
    // the page refers to the same name.
    for (const auto& entry : entries)
        if (entry.first.EndsWith(".png"))
            picture = entry.first;
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(wxNOT_FOUND, picture.Find('/'));
    const std::string& second = entries.at("Ideas2.htm");
    EXPECT_NE(std::string::npos, second.find("src=\"" + std::string(picture.utf8_str()) + "\""));
    EXPECT_EQ(std::string::npos, second.find("/tmp")) << "no reference to the work folder";

    // The help viewer reads the book.
    if (!wxFileSystem::HasHandlerForPath("file.zip#zip:x"))
        wxFileSystem::AddHandler(new wxZipFSHandler);
    wxHtmlHelpData help;
    ASSERT_TRUE(help.AddBook(target));
    // The book's own entry, then its two pages.
    ASSERT_EQ(3u, help.GetContentsArray().size());
    // Index 0 is the book and 1 is the page for 001, so 2 is the page for 003. The reader undoes
    // one level of escaping, and getting the plain title back proves there was only one.
    EXPECT_EQ("Notes & <003>", help.GetContentsArray()[2].name);
}

// Covers the least an export can hold, then two failures that must be told to the user without
// harming a file that is already there.
TEST_F(BookContentsFixture, EmptyBookAndAFailedCompileKeepingTheOldFile)
{
    qmBookDocument* book = MakeBook("Empty.qmn");
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(book->GetFirstView(), qmBookView);
    ASSERT_TRUE(view);
    // The only entry is empty, so no numbered page is made: the contents list has no items and the
    // project names the front page alone.
    WriteEntry(book, "001", {""});
    const wxString target = m_folder.File("Empty.htb");
    ASSERT_TRUE(view->ExportHelp(target, false, 0, wxArrayString(), wxArrayInt()));
    const auto entries = qmReadZipEntries(target);
    EXPECT_NE(std::string::npos, entries.at("Empty.hhc").find("<UL>\n</UL>\n"));
    EXPECT_TRUE(wxString::FromUTF8(entries.at("Empty.hhp").c_str()).EndsWith("[FILES]\nEmpty.htm\n"));

    // Compiled help without a compiler: told, and the old file stays.
    const wxString chm = m_folder.Write("Empty.chm", "old help");
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    // This test installs no BookHelpSettingsHost. The search for the compiler fails, and the old
    // content checked below shows that the target was not touched first.
    EXPECT_FALSE(view->ExportHelp(chm, true, 0, wxArrayString(), wxArrayInt()));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("File Export Problem", answers.GetShown()[0].title);
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith("Sorry, could not find the help compiler chmcmd."));
    EXPECT_EQ("old help", qmReadFileBytes(chm));

    // A target in a missing folder cannot be written.
    answers.Answer(wxID_OK);
    // The same answerer is still in use, so this message is the second one and is read at index 1.
    EXPECT_FALSE(view->ExportHelp(m_folder.File("no/such/Empty.htb"), false, 0, wxArrayString(), wxArrayInt()));
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Sorry, could not write to this file; you may be editing it.", answers.GetShown()[1].message);
}

// Runs the real compiler when there is one. Three names are tried, one of plain letters and two
// with characters beyond ASCII, each with its own book and target.
TEST_F(BookContentsFixture, CompiledHelpWithChmcmd)
{
    BookHelpSettingsHost host;
    // An empty result means no compiler was found, so the test is skipped and does not count as a
    // failure.
    if (host.GetSettings()->FindHtmlHelpWorkshopDir().empty())
        GTEST_SKIP() << "chmcmd is not installed";
    // Names beyond ASCII used to reach the compiler mangled, which then found none of the pages.
    for (const wxString name : {wxString("Ideas"), wxString::FromUTF8("Zoë"), wxString::FromUTF8("Ærø – ß")})
    {
        // Adds the book's name to each failure message, as all rounds run the same checks.
        SCOPED_TRACE(name.utf8_string());
        qmBookDocument* book = MakeBook(name + ".qmn");
        ASSERT_TRUE(book);
        auto* view = wxDynamicCast(book->GetFirstView(), qmBookView);
        ASSERT_TRUE(view);
        WriteEntry(book, "001", {"First idea"});
        // The target starts with other content, so the final check cannot pass unless the export
        // really replaced it.
        const wxString target = m_folder.Write(name + ".chm", "old help");
        qmDialogAnswerer answers;
        // An answer is queued although no dialog is expected: a problem then shows up as a failure
        // with the dialog's own text in the loop below.
        answers.Answer(wxID_OK);
        EXPECT_TRUE(view->ExportHelp(target, true, 0, wxArrayString(), wxArrayInt()));
        for (const auto& shown : answers.GetShown())
            ADD_FAILURE() << shown.message;
        EXPECT_EQ(0, qmReadFileBytes(target).compare(0, 4, "ITSF")) << "a compiled help file replaced the old one";
    }
}

// A stand-in compiler on PATH for one test: its script runs in the work folder with the project file.
class BookFakeHelpCompiler
{
public:
    // Writes the script as an executable named chmcmd in a folder of its own and puts that folder
    // first on PATH, ahead of an installed compiler. The rest of PATH stays, since the scripts
    // call tools such as cp. dirName must differ between instances in one test, or the second
    // script would overwrite the first.
    BookFakeHelpCompiler(const qmTempDir& folder, const wxString& dirName, const char* script)
    {
        const wxString compiler = folder.Write(dirName + "/chmcmd", std::string("#!/bin/sh\n") + script);
        const wxString dir = wxFileName(compiler).GetPath();
        // A file without the execute right could not be run as a program.
        wxFileName(compiler).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);
        wxGetEnv("PATH", &m_path);
        wxSetEnv("PATH", dir + ":" + m_path);
    }
    // Puts back the value found at construction. With two instances alive, reverse destruction
    // restores first the PATH with the earlier script and then the original one.
    ~BookFakeHelpCompiler() { wxSetEnv("PATH", m_path); }

private:
    wxString m_path;
};

TEST_F(BookContentsFixture, CompiledHelpWorkFilesTakePlainNamesAndTheHelpTheBooksTitle)
{
    // The stand-in hands back the project it was given as the compiled file, so the test reads what the
    // compiler was asked to do.
    BookFakeHelpCompiler fake(m_folder, "copying", "[ $# = 1 ] && [ -f \"$1\" ] || exit 9\ncp \"$1\" \"${1%.hhp}.chm\"\n");
    BookHelpSettingsHost host;
    // Has a letter beyond ASCII, an apostrophe and a space, so that plain work file names cannot
    // come from the title by chance.
    const wxString name = wxString::FromUTF8("Zoë's notes");
    qmBookDocument* book = MakeBook(name + ".qmn");
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(book->GetFirstView(), qmBookView);
    ASSERT_TRUE(view);
    WriteEntry(book, "001", {"First idea"});
    const wxString target = m_folder.File(name + ".chm");
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    ASSERT_TRUE(view->ExportHelp(target, true, 0, wxArrayString(), wxArrayInt()));
    EXPECT_EQ(0u, answers.GetShownCount());
    const std::string project = qmReadFileBytes(target);
    // The letter ë is the single byte EB here, not the two bytes of UTF-8, so this project is
    // written in a one-byte character set.
    EXPECT_NE(std::string::npos, project.find("Title=Zo\xEB's notes\n")) << "the title keeps the book's name";
    // The search for bytes beyond ASCII starts at this section, because the title before it
    // rightly contains one.
    const size_t files = project.find("[FILES]\n");
    ASSERT_NE(std::string::npos, files);
    for (const char byte : project.substr(files))
        EXPECT_TRUE(static_cast<unsigned char>(byte) < 0x80) << project.substr(files);
    EXPECT_NE(std::string::npos, project.find("1.htm\n", files));

    // A compiler that fails says why in the message, and the file written before stays.
    BookFakeHelpCompiler failing(m_folder, "failing", "echo 'Error: Cannot find TOC file' >&2\nexit 217\n");
    BookHelpSettingsHost failingHost;
    answers.Answer(wxID_OK);
    EXPECT_FALSE(view->ExportHelp(target, true, 0, wxArrayString(), wxArrayInt()));
    ASSERT_EQ(1u, answers.GetShownCount());
    const wxString message = answers.GetShown()[0].message;
    EXPECT_TRUE(message.StartsWith("Sorry, could not create Microsoft HTML Help file.")) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find("Cannot find TOC file")) << message;
    // The target still holds the project text from the first export, byte for byte, so a failed
    // run does not replace it.
    EXPECT_EQ(project, qmReadFileBytes(target));
}

// The angle brackets in the book's name are legal in a file name here but would be read as a tag
// if put into HTML unescaped.
TEST_F(BookContentsFixture, PropertiesAndBrowserPage)
{
    qmBookDocument* book = MakeBook("Diary <A>.qmj");
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(book->GetFirstView(), qmBookView);
    ASSERT_TRUE(view);
    WriteEntry(book, "2011-01-02", {"Snow"});

    qmDialogAnswerer answers;
    wxString page;
    wxSize size;
    // Runs while the dialog is open. The text is copied out at this point because the window is
    // gone once ShowProperties returns.
    answers.Answer([&](wxDialog* dialog) {
        auto* properties = dynamic_cast<pvDocumentPropertiesDialog*>(dialog);
        // If another kind of dialog appears, the cast gives null and page stays empty, so the
        // checks below fail without a crash.
        if (properties && properties->GetHtmlWindow())
            page = properties->GetHtmlWindow()->ToText();
        size = dialog->GetSize();
        return wxID_CANCEL;
    });
    // Returns true although the dialog was cancelled.
    EXPECT_TRUE(view->ShowProperties());
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Journal Properties", answers.GetShown()[0].title);
    EXPECT_NE(wxNOT_FOUND, page.Find("File name:"));
    EXPECT_NE(wxNOT_FOUND, page.Find(book->GetFilename())) << "the path, with its <A>, is shown as text";

    // The browser page goes to a private folder, never beside the book.
    const wxString beside = m_folder.Write("Diary <A>.htm", "mine");
    qmRecordingDesktopLauncher launcher;
    ASSERT_TRUE(view->ShowBookInBrowser());
    // The folder is still there after the call has returned, with the page in it. The path is
    // copied, as the second call below changes which folder is held.
    const wxString folder = qmGetHeldBrowserWorkFolder();
    ASSERT_FALSE(folder.empty());
    const wxString shown = folder + "/Diary <A>.htm";
    EXPECT_NE(std::string::npos, qmReadFileBytes(shown).find("Snow"));
    EXPECT_EQ("mine", qmReadFileBytes(beside));
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_NE(wxNOT_FOUND, launcher.GetRequests()[0].args[0].Find("Diary"));
    // The next page replaces the folder of the one before.
    ASSERT_TRUE(view->ShowBookInBrowser());
    EXPECT_FALSE(wxDirExists(folder));
}

// ---- The index window over the tool windows ----

class BookIndexWindowFixture : public ::testing::Test
{
protected:
    // Builds the tool window inside a shown frame, without a document manager of the test's own;
    // the books come from the journal window's OpenBook.
    void SetUp() override
    {
        m_previousConfig = wxConfigBase::Set(new wxFileConfig("", "", m_folder.File("settings.ini"), "",
                                                              wxCONFIG_USE_LOCAL_FILE));
        m_frame = new wxFrame(nullptr, wxID_ANY, "books", wxDefaultPosition, wxSize(900, 700));
        m_journal = new qmJournalWindow(nullptr, m_frame, wxID_ANY, wxPoint(0, 0), wxSize(800, 600));
        m_frame->Show();
    }
    void TearDown() override
    {
        // The book is closed while its window still exists, and only then is the frame destroyed.
        m_journal->CloseBook(true);
        m_frame->Destroy();
        // Destroy on a frame only schedules the deletion. Idle processing carries it out now,
        // while the test's configuration is still installed.
        wxTheApp->ProcessIdle();
        delete wxConfigBase::Set(m_previousConfig);
    }

    qmTempDir m_folder;
    wxFrame* m_frame = nullptr;
    qmJournalWindow* m_journal = nullptr;
    wxConfigBase* m_previousConfig = nullptr;
};

// Opens the index four times in one session, once for each way it can close: its Close link, an
// entry's link, losing the activation, and closing the book.
TEST_F(BookIndexWindowFixture, IndexOverThePageFollowsALinkAndCloses)
{
    qmBookDocument* book = m_journal->OpenBook(m_folder.File("diary"), true);
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(m_journal->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->GoToDate(wxDateTime(3, wxDateTime::Mar, 2012)));
    m_journal->GetPageEditor()->WriteText("Spring is near");
    // Marks the day as changed so that its text is kept when the view moves on to the next day;
    // the index must then list it.
    view->GetCurrentEntry()->SetModified(true);
    ASSERT_TRUE(view->GoToDate(wxDateTime(4, wxDateTime::Mar, 2012)));

    // The menu command is live once a book is open.
    wxUpdateUIEvent update(qmID_BOOK_INDEX_COMMAND);
    update.SetEventObject(m_journal);
    // The event is sent by hand, so the check does not have to wait for the menu to be updated.
    view->ProcessEvent(update);
    EXPECT_TRUE(update.GetEnabled());

    ASSERT_TRUE(view->ShowIndex(nullptr));
    auto* index = wxDynamicCast(view->GetIndexFrame(), qmBookIndexFrame);
    ASSERT_TRUE(index);
    EXPECT_FALSE(view->ShowIndex(nullptr)) << "one index per view";
    EXPECT_EQ("frame", index->GetName());
    EXPECT_TRUE(index->HasFlag(wxSTAY_ON_TOP));
    EXPECT_FALSE(index->GetParent());
    EXPECT_EQ("htmlWindow", index->GetHtmlWindow()->GetName());
    const wxRect page = m_journal->GetPageRect();
    const wxPoint origin = m_journal->ClientToScreen(wxPoint(0, 0));
    // The index starts 26 pixels in and 1 down. For a page of 800 by 600 it measures 773 by 598
    // and ends at 799 and 599, one pixel short of the right and bottom edges.
    EXPECT_EQ(wxRect(origin.x + 26, origin.y + 1, page.width - 27, page.height - 2),
              qmBookIndexFrame::PlaceOverPage(origin, page));
    EXPECT_EQ(wxSize(page.width - 27, page.height - 2), index->GetSize());
    EXPECT_NE(wxNOT_FOUND, index->GetHtmlWindow()->ToText().Find("Spring is near"));

    // "Close" leaves the page as it is.
    index->GetHtmlWindow()->OnLinkClicked(wxHtmlLinkInfo("close"));
    // Closing the frame leaves it to be deleted later; idle processing finishes that, and only
    // then is the view's pointer expected to be null.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(view->GetIndexFrame());
    EXPECT_EQ("2012-03-04", view->GetCurrentEntryName());

    // An entry's link shows it and closes the index.
    ASSERT_TRUE(view->ShowIndex(nullptr));
    // Fetched again each time, because the earlier pointer refers to a frame that has been
    // deleted.
    index = wxDynamicCast(view->GetIndexFrame(), qmBookIndexFrame);
    ASSERT_TRUE(index);
    // The link carries the entry name, as written into the contents page, and not the heading the
    // user sees.
    index->GetHtmlWindow()->OnLinkClicked(wxHtmlLinkInfo("2012-03-03"));
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(view->GetIndexFrame());
    EXPECT_EQ("2012-03-03", view->GetCurrentEntryName());
    EXPECT_NE(wxNOT_FOUND, m_journal->GetPageEditor()->GetValue().Find("Spring is near"));

    // Losing the activation closes it too.
    ASSERT_TRUE(view->ShowIndex(nullptr));
    index = wxDynamicCast(view->GetIndexFrame(), qmBookIndexFrame);
    ASSERT_TRUE(index);
    // An activation event with false says that the window has lost the activation. It is made by
    // hand so that this step does not depend on the window manager.
    wxActivateEvent deactivate(wxEVT_ACTIVATE, false, index->GetId());
    deactivate.SetEventObject(index);
    index->GetEventHandler()->ProcessEvent(deactivate);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(view->GetIndexFrame());

    // Closing the book closes an open index.
    ASSERT_TRUE(view->ShowIndex(nullptr));
    EXPECT_TRUE(m_journal->CloseBook(true));
    // Lets the index that was open be deleted before TearDown takes the windows apart.
    wxTheApp->ProcessIdle();
}

// The index closes when it loses the activation, so it takes the activation when it opens: shown without
// it, a click outside never closed it and it stayed floating over whatever came next.
TEST_F(BookIndexWindowFixture, TheIndexIsTheActiveWindowOnceOpen)
{
    qmBookDocument* book = m_journal->OpenBook(m_folder.File("diary"), true);
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(m_journal->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    // Gives the main frame the activation first, so the index has to take it over and does not
    // have it by chance.
    m_frame->Raise();
    qmSettleWindows();
    ASSERT_TRUE(view->ShowIndex(nullptr));
    auto* index = wxDynamicCast(view->GetIndexFrame(), qmBookIndexFrame);
    ASSERT_TRUE(index);
    // The window manager hands over the activation in its own time, so this waits in short steps
    // and stops as soon as it has arrived; after 50 rounds the check below fails.
    for (int round = 0; round < 50 && !index->IsActive(); ++round)
        qmSettleWindows(1);
    EXPECT_TRUE(index->IsActive());
    EXPECT_FALSE(m_frame->IsActive());
    index->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(view->GetIndexFrame());
}
