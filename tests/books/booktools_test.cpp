// The journal and notebook tools without the program: entry names and headings, the exports of a fixture
// book, the selection panel, the page window's geometry and hits, the page stored and loaded back, the
// idle commit, and the tool windows' open, create and history flows.
#include "bookrichxml.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookkeys.h"
#include "books/bookselectionpanel.h"
#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "books/bookcontainer.h"
#include "dialogs/filesaveproblemdialog.h"
#include "outline/structure/outlinespelling.h"
#include "outline/structure/outlinespellingdialog.h"
#include "spelling/spellingengine.h"
#include "spelling/spellingfixtures.h"
#include "support/dialoganswerer.h"
#include "foundation/text/fontcolour.h"
#include "foundation/ui/writermessage.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/wfstream.h>
#include <wx/ffile.h>

#include <sys/time.h>
#include <wx/zipstrm.h>

#include <memory>

#include <sys/stat.h>

namespace
{
// ---- Names and headings ----

TEST(BookKeys, JournalAndNotebookNamesAndHeadings)
{
    // A one-digit day and month show both formats: padded with zeros in the key, where they keep
    // text order equal to date order, and unpadded in the long heading.
    const wxDateTime may3(3, wxDateTime::May, 2010);
    EXPECT_EQ(wxT("2010-05-03"), qmFormatJournalKey(may3));
    EXPECT_EQ(wxT("Monday 3 May, 2010"), qmFormatLongJournalDate(may3));
    EXPECT_EQ(wxT("Saturday 14 March, 2009"), qmJournalHeadingForKey(wxT("2009-03-14")));
    wxDateTime parsed;
    EXPECT_TRUE(qmParseJournalKey(wxT("2009-12-31"), parsed));
    // Adding a day to the last of December checks that the parsed value is a real date that
    // carries over into the next year.
    EXPECT_EQ(wxT("2010-01-01"), qmFormatJournalKey(parsed + wxDateSpan::Days(1)));
    EXPECT_FALSE(qmParseJournalKey(wxT("007"), parsed));
    // The whole string has to be a date; one character left over is enough to refuse it.
    EXPECT_FALSE(qmParseJournalKey(wxT("2009-12-31x"), parsed));

    // Numbers are padded to at least three digits and grow beyond that, so 7 gives "007" and 1234
    // stays "1234". Each row is also parsed back.
    const struct
    {
        int page;
        const char* key;
    } pages[] = {{7, "007"}, {42, "042"}, {123, "123"}, {1234, "1234"}, {0, "000"}};
    for (const auto& row : pages)
    {
        EXPECT_EQ(wxString(row.key), qmFormatNotebookKey(row.page));
        EXPECT_EQ(row.page, qmParseNotebookKey(row.key));
    }
    // Text that isn't a number gives 0, the same answer as for "000", so a caller can't tell the
    // two apart by the result.
    EXPECT_EQ(0, qmParseNotebookKey(wxT("notes")));
    EXPECT_EQ(wxT("Page 12"), qmNotebookHeadingForKey(wxT("012")));
}

TEST(BookKeys, CalendarPlacement)
{
    // The numbers, with a calendar 200 wide: 500 - 200 = 300 fits on the left; from x = 0 the
    // right side starts at 0 + 600 = 600; for the widest window 1300 + 200 = 1500 runs past the
    // display's 1400.
    const wxRect display(0, 0, 1400, 900);
    // Room on the left: the calendar goes there.
    EXPECT_EQ(300, qmPlaceJournalCalendar(wxRect(500, 100, 600, 500), 200, display));
    // At the left edge: to the right of the window.
    EXPECT_EQ(600, qmPlaceJournalCalendar(wxRect(0, 100, 600, 500), 200, display));
    // Neither side fits: at x = 0.
    EXPECT_EQ(0, qmPlaceJournalCalendar(wxRect(0, 100, 1300, 500), 200, display));
}

// ---- A fixture book on disk ----

class BookFixtureView : public qmBookView
{
public:
    wxString GetToolName() const override { return wxT("Notebook"); }
    // Supplies the headings the export tests look for: "001" turns into "Page 1" in HTML, text and
    // OpenDocument alike.
    wxString GetEntryTitle(const wxString& name) const override { return qmNotebookHeadingForKey(name); }

private:
    // The document template makes the view from its class info at run time, which needs the class
    // to be declared dynamic here and implemented below.
    wxDECLARE_DYNAMIC_CLASS(BookFixtureView);
};
wxIMPLEMENT_DYNAMIC_CLASS(BookFixtureView, qmBookView);

// The ampersand is stored escaped, as XML requires. Readers of the page see "Rich & bold words",
// and each export has to escape it again, or not, as its own format demands.
const char* const kBookFixtureXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
    "xmlns=\"http://www.wxwidgets.org\">\n  <paragraphlayout textcolor=\"#000000\">\n    <paragraph>\n"
    "      <text>Rich &amp; bold words</text>\n    </paragraph>\n  </paragraphlayout>\n</richtext>\n";

// A rich-text page holding a small picture, as the editor writes it.
std::string BookFixturePictureXml()
{
    return qmBookTestRichXml("Picture below", true);
}

// Gives each test a saved book of four pages: rich text, plain text with an empty line and angle
// brackets, nothing at all, and rich text with a picture. Expected strings and word counts further
// down are built on exactly these pages.
class BookExportFixture : public ::testing::Test
{
protected:
    // A fatal failure in here keeps the test body from running, while TearDown still runs.
    void SetUp() override
    {
        // Set returns the configuration that was active, which is kept for TearDown. The
        // replacement writes into the temporary folder, so the settings of the person running the
        // tests stay untouched.
        m_previousConfig = wxConfigBase::Set(new wxFileConfig("", "", m_folder.File("settings.ini"), "",
                                                              wxCONFIG_USE_LOCAL_FILE));
        m_manager = std::make_unique<wxDocManager>();
        // No variable holds the template because it registers itself with the manager, which
        // deletes it later.
        new wxDocTemplate(m_manager.get(), "Notebook", "*.qmn", "", "qmn", "Notebook Doc", "Fixture View",
                          CLASSINFO(qmBookDocument), CLASSINFO(BookFixtureView));
        // The angle brackets in the file name reach the exports as the book's title, where HTML
        // must escape them and plain text must not.
        m_book = wxDynamicCast(m_manager->CreateDocument(m_folder.File("Ideas <1>.qmn"), wxDOC_NEW | wxDOC_SILENT),
                               qmBookDocument);
        ASSERT_TRUE(m_book);
        AddEntry("001", kBookFixtureXml);
        AddEntry("002", "Plain line one\n\nline <two>");
        AddEntry("003", "");
        AddEntry("004", BookFixturePictureXml());
        // Saved so that the pages exist as files: the exports list the book's entry folder, as the
        // test of failing exports shows by removing it.
        ASSERT_TRUE(m_book->Save());
        m_view = wxDynamicCast(m_book->GetFirstView(), qmBookView);
    }
    void TearDown() override
    {
        // Documents are closed by force and the manager goes while the temporary configuration is
        // still active. Set then hands that one back, and it is deleted once the previous one is
        // in place.
        m_manager->CloseDocuments(true);
        m_manager.reset();
        delete wxConfigBase::Set(m_previousConfig);
    }
    // The book takes the entry by pointer and the fixture keeps no hold on it. Nothing reaches the
    // disk until the caller saves the book.
    void AddEntry(const char* name, const std::string& text)
    {
        auto* entry = new qmBookEntry(name);
        entry->AddDefaultPage();
        entry->GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", wxString::FromUTF8(text.c_str()));
        // Marks the page as changed, so that the Save that follows has it to write.
        entry->SetModified(true);
        m_book->AddEntry(entry);
    }

    qmTempDir m_folder;
    std::unique_ptr<wxDocManager> m_manager;
    // Borrowed, like the view below: closing the documents in TearDown ends both, so neither may
    // be used after that.
    qmBookDocument* m_book = nullptr;
    qmBookView* m_view = nullptr;
    wxConfigBase* m_previousConfig = nullptr;
};

TEST_F(BookExportFixture, HtmlAndTextOfTheWholeBookAndOfASelection)
{
    ASSERT_TRUE(m_view);
    const wxString html = m_folder.File("book.html");
    // Empty name and flag arrays mean the whole book, not an empty selection.
    ASSERT_TRUE(m_view->WriteBookHtml(html, qmBOOK_HTML_EMBED_PICTURES, wxArrayString(), wxArrayInt()));
    const std::string page = qmReadFileBytes(html);
    // Position 0 pins the very start of the file, down to the first heading.
    EXPECT_EQ(0u, page.find("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
                            "<TITLE>Ideas &lt;1&gt;</TITLE></HEAD>\n<BODY>\n<FONT FACE=\"Arial, Lucida Sans, "
                            "Helvetica\">\n<H3>Page 1</H3>\n"))
        << page;
    // A rich entry's text is escaped like a plain one's.
    EXPECT_NE(std::string::npos, page.find("Rich &amp; bold words")) << page;
    EXPECT_EQ(std::string::npos, page.find("Rich & bold")) << page;
    // The empty line between two plain lines becomes a single <P>, and the angle brackets of the
    // text are escaped.
    EXPECT_NE(std::string::npos, page.find("<H3>Page 2</H3>\nPlain line one<P>\nline &lt;two&gt;\n"));
    EXPECT_EQ(std::string::npos, page.find("Page 3")) << "an empty entry is skipped";
    EXPECT_NE(std::string::npos, page.find("data:image/png;base64,")) << "the wizard's HTML embeds pictures";
    // The closing tags are three times seven characters, 21 in all, and must be the last thing in
    // the file, with no newline behind them.
    EXPECT_EQ(page.size() - 21, page.rfind("</FONT></BODY></HTML>"));

    const wxString text = m_folder.File("book.txt");
    ASSERT_TRUE(m_view->ExportText(text, wxArrayString(), wxArrayInt()));
    // Plain text shows the decoded ampersand and brackets, skips page 3 just as the HTML does, and
    // leaves only line ends where page 4 has its picture.
    EXPECT_EQ("Ideas <1>\n\nPage 1\n\nRich & bold words\nPage 2\n\nPlain line one\n\nline <two>\nPage 4\n\n"
              "Picture below\n\n",
              qmReadFileBytes(text));

    // A selection admits only names found with flag 1.
    wxArrayString names;
    names.Add("001");
    names.Add("002");
    // Flags run parallel to the names: "001" gets 0 and "002" gets 1. Pages 3 and 4 aren't named
    // at all, which shuts them out too.
    wxArrayInt flags;
    flags.Add(0);
    flags.Add(1);
    ASSERT_TRUE(m_view->ExportText(text, names, flags));
    EXPECT_EQ("Ideas <1>\n\nPage 2\n\nPlain line one\n\nline <two>\n", qmReadFileBytes(text));
    // Names with no flag set leave just the title, unlike empty arrays, which would export the
    // whole book again.
    flags[1] = 0;
    ASSERT_TRUE(m_view->ExportText(text, names, flags));
    EXPECT_EQ("Ideas <1>\n\n", qmReadFileBytes(text));
}

// A failed export leaves the target as it was and tells the writer once, in the words of that export (the
// export wizard and the print and browser commands add nothing of their own).
TEST_F(BookExportFixture, AFailedExportLeavesTheOldFileAndIsToldOnce)
{
    ASSERT_TRUE(m_view);
    // Each row holds an export, wrapped so that it only needs a target path, and the exact
    // sentence it must show on failure.
    const struct
    {
        const char* name;
        std::function<bool(const wxString&)> run;
        const char* message;
    } exports[] = {
        { "text", [this](const wxString& path) { return m_view->ExportText(path, wxArrayString(), wxArrayInt()); },
          "Sorry, could not export these pages to text." },
        { "HTML",
          [this](const wxString& path) {
              return m_view->WriteBookHtml(path, qmBOOK_HTML_EMBED_PICTURES, wxArrayString(), wxArrayInt());
          },
          "Sorry, could not export these pages to HTML." },
        { "HTML for printing",
          [this](const wxString& path) {
              return m_view->WriteBookHtml(path, qmBOOK_HTML_PRINT, wxArrayString(), wxArrayInt());
          },
          "Sorry, could not prepare these pages for printing." },
        { "OpenDocument",
          [this](const wxString& path) { return m_view->ExportOdt(path, 0, wxArrayString(), wxArrayInt()); },
          "Sorry, could not archive OpenDocument file." },
    };
    // A target in a folder that is not there, then a book whose entry folder cannot be listed.
    const wxString old = m_folder.File("old.txt");
    qmWriteFileBytes(old, "old words");
    // The missing folder comes first because the second round destroys the fixture's pages and
    // can't be undone.
    for (const bool unlisted : { false, true })
    {
        if (unlisted)
        {
            ASSERT_TRUE(wxFileName::Rmdir(m_book->GetDataFolder(), wxPATH_RMDIR_RECURSIVE));
            // Without this the entries still held in memory could stand in for the folder that was
            // just removed.
            m_book->ClearEntries();
        }
        // The second round aims at the file that already exists, so its old words show whether a
        // failing export touched it.
        const wxString target = unlisted ? old : m_folder.File("no-such-folder/book.out");
        for (const auto& row : exports)
        {
            SCOPED_TRACE(wxString(row.name) + (unlisted ? " of an unlisted book" : " into a missing folder"));
            // A new answerer for each export, so a shown count of 1 belongs to that export alone;
            // a second message would raise it.
            qmDialogAnswerer answers;
            answers.Answer(wxID_OK);
            EXPECT_FALSE(row.run(target));
            ASSERT_EQ(1u, answers.GetShownCount());
            EXPECT_EQ(row.message, answers.GetShown()[0].message);
            EXPECT_EQ("File Export Problem", answers.GetShown()[0].title);
            EXPECT_EQ(0, answers.GetUnexpectedCount());
        }
    }
    // Checked after all four exports have failed on this path, so none of them may have emptied or
    // replaced it.
    EXPECT_EQ("old words", qmReadFileBytes(old));
    EXPECT_FALSE(wxDirExists(m_folder.File("no-such-folder")));
}

TEST_F(BookExportFixture, OpenDocumentPackage)
{
    ASSERT_TRUE(m_view);
    const wxString odt = m_folder.File("book.odt");
    ASSERT_TRUE(m_view->ExportOdt(odt, 0, wxArrayString(), wxArrayInt()));
    wxFileInputStream file(odt);
    wxZipInputStream zip(file);
    wxArrayString entries;
    std::string content;
    std::string meta;
    // GetNextEntry gives up ownership of each entry, so the unique pointer frees it at the end of
    // the round; null ends the loop.
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
    {
        // Asking for Unix separators keeps names such as "META-INF/manifest.xml" the same on any
        // platform.
        entries.Add(entry->GetName(wxPATH_UNIX));
        std::string bytes;
        char buffer[4096];
        // Reads the current member in pieces of up to 4096 bytes; a read of zero marks the end of
        // that member, not of the package.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        if (entry->GetName() == "content.xml")
            content = bytes;
        if (entry->GetName() == "meta.xml")
            meta = bytes;
    }
    ASSERT_FALSE(entries.empty());
    // OpenDocument wants the mimetype member first in the package, so that the file type can be
    // recognised from the opening bytes.
    EXPECT_EQ("mimetype", entries[0]);
    for (const char* part : {"content.xml", "meta.xml", "settings.xml", "styles.xml", "META-INF/manifest.xml"})
        EXPECT_NE(wxNOT_FOUND, entries.Index(part)) << part;
    EXPECT_NE(std::string::npos, content.find("Page 1"));
    // The content member is XML itself, so the ampersand of page 1 must be escaped there.
    EXPECT_NE(std::string::npos, content.find("Rich &amp; bold words"));
    EXPECT_NE(std::string::npos, content.find("Page 2")) << "plain text entries keep their heading";
    // The program's name and version are matched literally here and have to be changed together
    // with the version the export writes.
    EXPECT_NE(std::string::npos, meta.find("Veltrane Quillmere 2.43"));
    bool picture = false;
    for (const wxString& entry : entries)
        picture = picture || entry.StartsWith("Pictures/");
    EXPECT_TRUE(picture) << "the picture of page 4 is packed";
    // Packing the picture isn't enough; the text has to refer to it as well.
    EXPECT_NE(std::string::npos, content.find("Pictures/"));
}

TEST_F(BookExportFixture, SelectionPanelListsEntriesWithText)
{
    wxFrame frame(nullptr, wxID_ANY, "panel");
    auto* panel = new qmBookSelectionPanel(&frame);
    // The panel needs its document and the journal switch before Populate, which reads the entries
    // and chooses their titles.
    panel->m_document = m_book;
    panel->m_isJournal = false;
    panel->Populate();
    // Page 3 is empty and left out, so a row in the list isn't the page number less one: row 2 is
    // page 4.
    ASSERT_EQ(3u, panel->m_entryNames.size());
    EXPECT_EQ(wxT("001"), panel->m_entryNames[0]);
    // The list shows headings while m_entryNames keeps the raw names; row, name and flag share one
    // index.
    EXPECT_EQ(wxT("Page 2"), panel->GetCheckList()->GetString(1));
    EXPECT_EQ(1, panel->m_checkedFlags[0]);
    // After filling, the preview already shows the first entry, decoded from its XML.
    EXPECT_NE(wxNOT_FOUND, panel->GetPreview()->GetValue().Find(wxT("Rich & bold words")));

    wxCommandEvent none(wxEVT_BUTTON, qmBookSelectionPanel::ID_BOOK_SELECTION_NONE);
    // The event goes straight to the handler, so the test needs neither a visible window nor a
    // mouse.
    panel->GetEventHandler()->ProcessEvent(none);
    EXPECT_EQ(0, panel->m_checkedFlags[0]);
    EXPECT_EQ(0, panel->m_checkedFlags[1]);
    EXPECT_EQ(0, panel->m_checkedFlags[2]);
    panel->GetCheckList()->Check(1, true);
    // Ticking a box from code sends no event, so the notification a real click would cause is made
    // by hand, with the row as its number.
    wxCommandEvent toggle(wxEVT_CHECKLISTBOX, qmBookSelectionPanel::ID_BOOK_SELECTION_LIST);
    toggle.SetInt(1);
    panel->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_EQ(1, panel->m_checkedFlags[1]);

    const wxString text = m_folder.File("chosen.txt");
    // The panel's arrays go into the export unchanged, which holds the two to the same meaning of
    // names and flags.
    ASSERT_TRUE(m_view->ExportText(text, panel->m_entryNames, panel->m_checkedFlags));
    EXPECT_EQ("Ideas <1>\n\nPage 2\n\nPlain line one\n\nline <two>\n", qmReadFileBytes(text));
}

TEST_F(BookExportFixture, WordCountOfThePageAndTheBook)
{
    ASSERT_TRUE(m_view);
    // Starting from -1 makes a count that was not filled in differ from a true zero.
    int page = -1;
    int total = -1;
    ASSERT_TRUE(m_view->CountBookWords(page, total));
    EXPECT_EQ(0, page) << "no entry shown";
    // Page 1 counts 4 because the lone ampersand is a word of its own, page 2 counts 5, page 4
    // counts 2, and the empty page adds nothing.
    EXPECT_EQ(4 + 5 + 2, total);
}


TEST_F(BookExportFixture, PageSwitchingWithoutAWindow)
{
    ASSERT_TRUE(m_view);
    qmBookEntry* entry = m_book->FindEntry("002");
    ASSERT_TRUE(entry);
    // The null window lets the view keep track of entry and page with no editor to fill.
    EXPECT_TRUE(m_view->ShowEntryPage(entry, 0, nullptr));
    EXPECT_EQ(entry, m_view->GetCurrentEntry());
    EXPECT_EQ(entry->GetPages().GetPage(0), m_view->GetCurrentPage());
    // An index beyond the entry's pages shows no page.
    EXPECT_TRUE(m_view->ShowEntryPage(entry, 5, nullptr));
    // The call above still answers true, so a caller has to look at the current entry to learn
    // that nothing is shown.
    EXPECT_EQ(nullptr, m_view->GetCurrentEntry());
    EXPECT_EQ(nullptr, m_view->GetCurrentPage());
    m_view->ShowEntry(entry, nullptr);
    // Clearing right after showing an entry must also drop the entry, or a later save would write
    // a page nobody sees.
    m_view->ClearPage();
    EXPECT_EQ(nullptr, m_view->GetCurrentEntry());
    EXPECT_TRUE(m_view->SaveCurrentEntry()) << "nothing shown, nothing to save";
}

TEST_F(BookExportFixture, PrintFilesStayInThePrivateFolder)
{
    ASSERT_TRUE(m_view);
    m_view->ShowEntry(m_book->FindEntry("002"), nullptr);
    // The false result says nothing about the file: the page has been written out all the same, as
    // the lines below check.
    EXPECT_FALSE(m_view->PrintEntry(false)) << "printing always answers false";
    const wxString folder = GetBookPrintFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_FALSE(m_view->GetPrintFile().empty());
    EXPECT_TRUE(m_view->GetPrintFile().StartsWith(folder + "/"));
    EXPECT_TRUE(wxFileExists(m_view->GetPrintFile()));
    EXPECT_NE(std::string::npos, qmReadFileBytes(m_view->GetPrintFile()).find("Plain line one"));
    struct stat info{};
    ASSERT_EQ(0, ::stat(folder.fn_str(), &info));
    // The folder must be open to its owner alone, because the printed pages hold private writing.
    EXPECT_EQ(0700u, info.st_mode & 0777u);
    // Deletes the file but leaves its name in the view, which is why the name can still be used to
    // check that it is gone.
    DeleteTemporaryPrintFiles();
    EXPECT_FALSE(wxFileExists(m_view->GetPrintFile()));
}

// Answers the spelling dialog as the writer would: the replacement typed, the button pressed.
std::function<int(wxDialog*)> BookSpellingPress(int button, const wxString& replacement)
{
    // Captures by value: the function is kept and run later, when the caller's arguments may be
    // gone.
    return [=](wxDialog* dialog) {
        auto* spelling = dynamic_cast<qmPlotweaveSpellingCheckDialog*>(dialog);
        // Some other dialog in this place gets a cancel instead of a blind cast.
        if (!spelling)
            return wxID_CANCEL;
        if (auto* box = wxDynamicCast(spelling->FindWindow(pvSpellingCheckDialog::ID_SPELLING_REPLACEMENT), wxTextCtrl))
            box->SetValue(replacement);
        // The button comes after the text, since pressing it makes the dialog act on what the box
        // holds.
        qmClickButton(spelling, button);
        return wxID_OK;
    };
}

TEST_F(BookExportFixture, SpellCheckWalksEveryEntryAndSaysWhenNoDictionaryIsReady)
{
    ASSERT_TRUE(m_view);
    {
        // Lives in a scope of its own, so that it is gone before the second answerer takes over.
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_FALSE(m_view->CheckSpelling(nullptr));
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find("Please select a dictionary"));
    }
    qmTempDir dictionaries;
    qmMySpellInterface engine;
    qmLoadDictionary(engine, qmWriteTinyDictionary(dictionaries));
    ASSERT_TRUE(engine.IsInitialized());
    // The engine is a local object and the program keeps only its address, so the address has to
    // be taken back before the test ends.
    qmSetApplicationSpellingEngine(&engine);
    AddEntry("004", "the cta");
    ASSERT_TRUE(m_book->Save());
    // Starting on the last entry, the check wraps round to the first.
    m_view->ShowEntry(m_book->FindEntry("004"), nullptr);
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    // One answer for each word the small dictionary doesn't know, in the order of the walk: "cta"
    // on page 4, then Rich, bold and words on page 1, then the five words of page 2. "Rich" is
    // replaced by "cat"; the seven after it are typed back as they were.
    for (const char* word : {"cat", "cat", "bold", "words", "Plain", "line", "one", "line", "two"})
        answers.Answer(BookSpellingPress(pvSpellingCheckDialog::ID_SPELLING_REPLACE, word));
    EXPECT_TRUE(m_view->CheckSpelling(nullptr));
    // The check above is an EXPECT, not an ASSERT, so this line runs even if it fails and no later
    // test meets a dead engine.
    qmSetApplicationSpellingEngine(nullptr);
    ASSERT_FALSE(answers.GetShown().empty());
    EXPECT_EQ("Spell Check", answers.GetShown().back().title);
    EXPECT_EQ("Spelling check completed.", answers.GetShown().back().message);
    // A new entry read from disk, so the corrected word must have been saved and not just changed
    // in memory.
    qmBookEntry checked("004");
    ASSERT_TRUE(checked.Load(m_book));
    EXPECT_EQ(wxT("the cat"), checked.FindProperty("page-value")->GetValueString());
}

// ---- The tool windows ----

class BookToolFixture : public ::testing::Test
{
protected:
    // Puts both tools side by side in one frame, 0 to 440 and 450 to 890 of its 900, each without
    // a book. Tests open what they need in the temporary folder.
    void SetUp() override
    {
        m_previousConfig = wxConfigBase::Set(new wxFileConfig("", "", m_folder.File("settings.ini"), "",
                                                              wxCONFIG_USE_LOCAL_FILE));
        m_frame = new wxFrame(nullptr, wxID_ANY, "books", wxDefaultPosition, wxSize(900, 700));
        m_journal = new qmJournalWindow(nullptr, m_frame, wxID_ANY, wxPoint(0, 0), wxSize(440, 600));
        m_notebook = new qmNotebookWindow(nullptr, m_frame, wxID_ANY, wxPoint(450, 0), wxSize(440, 600));
        m_frame->Show();
    }
    // Books are closed by force first, while their windows still exist. Destroying the frame only
    // schedules it; the idle call carries that out, and just then is the configuration it may
    // still read exchanged.
    void TearDown() override
    {
        m_journal->CloseBook(true);
        m_notebook->CloseBook(true);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        delete wxConfigBase::Set(m_previousConfig);
    }

    qmTempDir m_folder;
    wxFrame* m_frame = nullptr;
    // Child of the frame, like the notebook below, and destroyed along with it.
    qmJournalWindow* m_journal = nullptr;
    qmNotebookWindow* m_notebook = nullptr;
    wxConfigBase* m_previousConfig = nullptr;
};

TEST_F(BookToolFixture, OpenCreateMissingAndHistory)
{
    // A missing book without the flag is reported and nothing opens.
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    // The name is given without an extension; the message checked below shows that the tool adds
    // its own before looking.
    EXPECT_FALSE(m_journal->OpenBook(m_folder.File("none"), false));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(m_folder.File("none.qmj")));

    // With the flag, in an existing folder, the book is made silently; in a missing folder nothing.
    EXPECT_FALSE(m_journal->OpenBook(m_folder.File("no/such/folder/diary"), true));
    qmBookDocument* book = m_journal->OpenBook(m_folder.File("diary"), true);
    ASSERT_TRUE(book);
    EXPECT_TRUE(wxFileExists(m_folder.File("diary.qmj")));
    auto* view = wxDynamicCast(m_journal->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    // A new journal opens on today's page.
    EXPECT_EQ(qmFormatJournalKey(wxDateTime::Now()), view->GetCurrentEntryName());

    // Typing, closing, opening again: the words are there; the history names the file.
    m_journal->GetPageEditor()->WriteText("Dear diary");
    // Entry and book are both marked by hand, so that closing has something to write.
    view->GetCurrentEntry()->SetModified(true);
    book->Modify(true);
    // Closing without force saves the words and asks nothing; the last line of the test would
    // count an unexpected dialog.
    ASSERT_TRUE(m_journal->CloseBook(false));
    book = m_journal->OpenBook(m_folder.File("diary"), false);
    ASSERT_TRUE(book);
    EXPECT_NE(wxNOT_FOUND, m_journal->GetPageEditor()->GetValue().Find("Dear diary"));
    ASSERT_TRUE(m_journal->GetFileHistory());
    EXPECT_EQ(m_folder.File("diary.qmj"), m_journal->GetFileHistory()->GetHistoryFile(0));
    // Both tools write to the same configuration, so a shared place there would make the journal's
    // file turn up here.
    EXPECT_EQ(0u, m_notebook->GetFileHistory()->GetCount()) << "the tools keep separate histories";
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

TEST_F(BookToolFixture, JournalDaysAndCalendarMarks)
{
    ASSERT_TRUE(m_journal->OpenBook(m_folder.File("days"), true));
    auto* view = wxDynamicCast(m_journal->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    const wxDateTime last(31, wxDateTime::Dec, 2009);
    ASSERT_TRUE(view->GoToDate(last));
    m_journal->GetPageEditor()->WriteText("Last day");
    // Needed so that moving on to the next day saves this page; the mark checked below depends on
    // that.
    view->GetCurrentEntry()->SetModified(true);
    ASSERT_TRUE(view->GoToNextPage());
    EXPECT_EQ(wxT("2010-01-01"), view->GetCurrentEntryName());
    // The caption is the book's name and the heading of the day, put together anew after the year
    // changes.
    EXPECT_EQ(wxT("days, Friday 1 January, 2010"), view->GetPageCaption());
    EXPECT_TRUE(view->HasEntryForDate(last)) << "the saved day is marked";
    // The day now on show has no words, and looking at it must not mark it.
    EXPECT_FALSE(view->HasEntryForDate(wxDateTime(1, wxDateTime::Jan, 2010)));
    // Counts how often the entry files were read to find the marked days; the loop below must
    // leave it alone.
    const size_t reads = view->GetDaySetReads();
    // 42 days are six weeks of seven, as many as a month page of a calendar can show.
    for (int i = 0; i < 42; ++i)
        view->HasEntryForDate(last + wxDateSpan::Days(i));
    EXPECT_EQ(reads, view->GetDaySetReads()) << "a repaint reads no entry file";
    ASSERT_TRUE(view->GoToPreviousPage());
    EXPECT_NE(wxNOT_FOUND, m_journal->GetPageEditor()->GetValue().Find("Last day"));

    // A day whose file says "page-exists" "no" is not marked even with formatted XML.
    qmBookEntry empty(wxT("2009-12-30"));
    empty.AddDefaultPage();
    empty.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", kBookFixtureXml);
    empty.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-exists", "no");
    // The flag outweighs the content: the XML holds words, yet "no" means the day has no writing.
    // Changing only the flag then turns the answer round.
    EXPECT_FALSE(qmJournalView::EntryHasWriting(empty));
    empty.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-exists", "yes");
    EXPECT_TRUE(qmJournalView::EntryHasWriting(empty));
}

TEST_F(BookToolFixture, NotebookPagesAndTheIdleCommit)
{
    qmBookDocument* book = m_notebook->OpenBook(m_folder.File("Ideas"), true);
    ASSERT_TRUE(book);
    auto* view = wxDynamicCast(m_notebook->GetView(), qmNotebookView);
    ASSERT_TRUE(view);
    EXPECT_EQ(wxT("001"), view->GetCurrentEntryName());
    EXPECT_FALSE(view->GoToPreviousPage()) << "page 1 is the first";
    // Opening a new book may leave it marked, so the mark is cleared to let the check after
    // GoToPage see that move alone.
    book->Modify(false);
    ASSERT_TRUE(view->GoToPage(3));
    EXPECT_EQ(wxT("Ideas, Page 3"), view->GetPageCaption());
    // The property holds the plain number, not the padded entry name "003".
    EXPECT_EQ(wxT("3"), book->GetProperties().GetPropertyString("last-page"));
    EXPECT_FALSE(book->IsModified()) << "noting the last page does not mark the book";

    // An edit older than a minute is saved at idle time; a newer one is not yet.
    m_notebook->GetPageEditor()->WriteText("An idea");
    qmBookEntry* entry = view->GetCurrentEntry();
    entry->SetModified(true);
    const long now = wxGetLocalTime();
    // Times are whole seconds and the test passes its own clock: 30 seconds is too short, and 61
    // is the first whole second beyond a minute.
    m_notebook->SetLastEditTime(now - 30);
    EXPECT_FALSE(m_notebook->CommitIdleEdits(now));
    EXPECT_TRUE(entry->IsModified());
    m_notebook->SetLastEditTime(now - 61);
    EXPECT_TRUE(m_notebook->CommitIdleEdits(now));
    // A successful commit clears the entry's mark, so the next idle event finds nothing to do.
    EXPECT_FALSE(entry->IsModified());
    EXPECT_TRUE(wxFileExists(entry->GetFilePath(book)));
    const qmBookPage* page = entry->GetPages().GetPage(0);
    EXPECT_EQ(wxT("yes"), page->GetProperties().GetPropertyString("page-exists"));
    // The words were typed plain, but the editor's content is stored as XML.
    EXPECT_TRUE(page->GetProperties().GetPropertyString("page-value").StartsWith("<?xml"));
}

// A writer who types on without a pause of a minute: the page still reaches its file a minute after its
// first unsaved edit, so a crash loses at most that minute; the next minute starts with the next edit.
TEST_F(BookToolFixture, APageTypedOnWithoutAPauseIsSavedAMinuteAfterItsFirstUnsavedEdit)
{
    qmBookDocument* book = m_notebook->OpenBook(m_folder.File("Steady"), true);
    ASSERT_TRUE(book);
    qmBookView* view = m_notebook->GetView();
    qmBookEntry* entry = view->GetCurrentEntry();
    ASSERT_TRUE(entry);
    // The loop below counts from this moment instead of waiting, so a minute and a half of typing
    // passes at once.
    const long start = wxGetLocalTime();
    // A key every ten seconds for a minute and a half.
    bool saved = false;
    long savedAt = 0;
    // Each check comes one second after the latest key, so the rule about a pause can't apply.
    // What grows is the age of the first unsaved edit: 1, 11, 21 and so on, until it passes 60 at
    // the check of start + 61.
    for (long t = start; t <= start + 90 && !saved; t += 10)
    {
        m_notebook->GetPageEditor()->WriteText("word ");
        entry->SetModified(true);
        m_notebook->SetLastEditTime(t);
        if (m_notebook->CommitIdleEdits(t + 1))
        {
            saved = true;
            savedAt = t + 1;
        }
    }
    ASSERT_TRUE(saved);
    EXPECT_GT(savedAt, start + 60);
    // Typing also notes the real clock, which may tick over during the test. The save then falls
    // to the next check, ten seconds later, so 71 is allowed.
    EXPECT_LE(savedAt, start + 71);
    EXPECT_FALSE(entry->IsModified());
    EXPECT_NE(std::string::npos, qmReadFileBytes(entry->GetFilePath(book)).find("word"));
    // The next edit starts a new minute (typing notes the clock's own time).
    m_notebook->GetPageEditor()->WriteText("more ");
    entry->SetModified(true);
    // Read back after typing, because the new minute runs from this edit and not from the time of
    // the last save.
    const long typed = m_notebook->GetLastEditTime();
    EXPECT_FALSE(m_notebook->CommitIdleEdits(typed + 50));
    EXPECT_TRUE(m_notebook->CommitIdleEdits(typed + 61));
}

// Page temporaries left by a save that was killed: the next save of the book removes them, whichever
// pages it writes, and leaves files that are not page temporaries of the pattern.
TEST_F(BookToolFixture, TheNextSaveOfABookRemovesThePageTemporariesAKilledSaveLeft)
{
    qmBookDocument* book = m_journal->OpenBook(m_folder.File("Kept"), true);
    ASSERT_TRUE(book);
    const wxString folder = book->GetDataFolder();
    // The folder may not exist before the first page is saved; it is made only if the first half
    // of the condition fails.
    ASSERT_TRUE(wxDirExists(folder) || wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    // The form to be removed: a dot, the page's file name, then ".tmp-" and six characters.
    const wxString left[] = {folder + "/.page-2026-03-01.qmd.tmp-a1B2c3", folder + "/.page-2026-03-02.qmd.tmp-Zz09yy"};
    // Each of these misses one part of the form: the first has no leading dot, the second isn't
    // named after a page.
    const wxString others[] = {folder + "/page-2026-03-03.qmd.tmp-a1B2c3", folder + "/.notes.txt.tmp-a1B2c3"};
    // Access and modification time, both ten minutes back, so the files look left behind and not
    // like part of a save under way.
    const timeval past[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
    for (const wxString& path : left)
        ASSERT_TRUE(wxFFile(path, "wb").Write("half a page", 11));
    for (const wxString& path : others)
        ASSERT_TRUE(wxFFile(path, "wb").Write("not a page temporary", 20));
    // Dated only now, when the temporary file objects above have closed their files; a later write
    // would set the time to the present again.
    for (const wxString& path : {left[0], left[1], others[0], others[1]})
        ASSERT_EQ(0, utimes(path.fn_str(), past));

    m_journal->GetPageEditor()->WriteText("Dear diary");
    m_journal->GetView()->GetCurrentEntry()->SetModified(true);
    book->Modify(true);
    // Only today's page is written, so the leftovers of the two other days must be found by
    // looking through the folder.
    ASSERT_TRUE(book->Save());
    for (const wxString& path : left)
        EXPECT_FALSE(wxFileExists(path)) << path;
    for (const wxString& path : others)
        EXPECT_TRUE(wxFileExists(path)) << path;
}

TEST_F(BookToolFixture, PagesStoredAndLoadedBack)
{
    ASSERT_TRUE(m_notebook->OpenBook(m_folder.File("Store"), true));
    qmBookView* view = m_notebook->GetView();
    ASSERT_TRUE(view);
    // The same page object is used throughout, so each transfer can be checked from both ends: its
    // properties and the editor.
    qmBookPage* page = view->GetCurrentEntry()->GetPages().GetPage(0);
    // Plain text with an empty line between lines is shown without it.
    page->GetProperties().SetPropertyString("page-value", "one\n\ntwo");
    m_notebook->TransferDataToWindow();
    EXPECT_EQ(wxT("one\ntwo"), m_notebook->GetPageEditor()->GetValue());
    // An empty page is stored as not existing.
    m_notebook->ClearEditor();
    // Storing an empty editor keeps the page and only turns its flag to "no".
    m_notebook->TransferDataFromWindow();
    EXPECT_EQ(wxT("no"), page->GetProperties().GetPropertyString("page-exists"));
    m_notebook->GetPageEditor()->WriteText("x");
    m_notebook->TransferDataFromWindow();
    EXPECT_EQ(wxT("yes"), page->GetProperties().GetPropertyString("page-exists"));
    // Fills the editor again from the stored value, which proves that the XML written a moment ago
    // can be read back.
    m_notebook->TransferDataToWindow();
    EXPECT_EQ(wxT("x"), m_notebook->GetPageEditor()->GetValue());
}

TEST_F(BookToolFixture, AFailingIdleSaveAsksOnceAndIsNotStartedAgainMeanwhile)
{
    qmBookDocument* book = m_notebook->OpenBook(m_folder.File("Stuck"), true);
    ASSERT_TRUE(book);
    qmBookView* view = m_notebook->GetView();
    qmBookEntry* entry = view->GetCurrentEntry();
    ASSERT_TRUE(entry);
    // A folder where the page file should go: every write fails.
    ASSERT_TRUE(wxFileName::Mkdir(entry->GetFilePath(book), 0700, wxPATH_MKDIR_FULL));
    m_notebook->GetPageEditor()->WriteText("Unsaved idea");
    entry->SetModified(true);
    const long now = wxGetLocalTime();
    m_notebook->SetLastEditTime(now - 61);
    // Starts as true so that only an answer from the nested call can make it false.
    bool startedAgain = true;
    qmDialogAnswerer answers;
    // Runs while the problem dialog is open, that is, in the middle of the first commit.
    answers.Answer([&](wxDialog* dialog) {
        // Idle events reach the window while the problem dialog runs its loop.
        startedAgain = m_notebook->CommitIdleEdits(now + 200);
        // Picks the choice to carry on without the file; closing the dialog with OK then lets the
        // commit finish.
        if (auto* button = wxDynamicCast(dialog->FindWindow(wxFileSaveProblemDialog::ID_CONTINUE), wxRadioButton))
            button->SetValue(true);
        return wxID_OK;
    });
    // True means that a save was tried, not that it worked; the entry's mark tells whether the
    // words reached the disk.
    EXPECT_TRUE(m_notebook->CommitIdleEdits(now));
    EXPECT_FALSE(startedAgain);
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(entry->IsModified()) << "the words stay for a later save";
    // The clock starts afresh at the try, so the next one comes a minute later and the writer
    // isn't asked again with each idle event.
    EXPECT_FALSE(m_notebook->CommitIdleEdits(now + 30)) << "the time was reset before the save";
    // Takes the folder away again, so that closing the book in TearDown doesn't run into the same
    // obstacle.
    wxFileName::Rmdir(entry->GetFilePath(book));
}

TEST_F(BookToolFixture, OverallFontStartsFromTheJournalsAndWritesBoth)
{
    // The test makes a container of its own, since the fixture's windows sit directly in the
    // frame. It is a child of that frame and goes with it.
    auto* container = new qmBookContainerWindow("Desktop Text Editor", nullptr, m_frame);
    auto* window = new qmNotebookWindow(nullptr, container);
    container->SetBookWindow(window);
    // The container has to hand out the editor of the window it was given, as its font commands
    // act on that one.
    EXPECT_EQ(window->GetPageEditor(), container->GetPageEditor());
    wxConfigBase* config = wxConfigBase::Get();
    // Without the journal's key nothing changes.
    container->ChangeOverallFont(1);
    EXPECT_FALSE(config->HasEntry("Aesthetics/NotebookFont"));

    const wxFont start(wxFontInfo(12).FaceName("DejaVu Sans"));
    // Only the journal's font is written. The notebook's size of 13 below can therefore only have
    // been derived from it.
    config->Write("Aesthetics/JournalFont", FontToString(start));
    container->ChangeOverallFont(1);
    EXPECT_EQ(13, StringToFont(config->Read("Aesthetics/JournalFont")).GetPointSize());
    EXPECT_EQ(13, StringToFont(config->Read("Aesthetics/NotebookFont")).GetPointSize());
    // The argument is a step in points: 12 + 1 = 13, and -1 leads back to 12. Zero isn't a step
    // but opens the font chooser.
    container->ChangeOverallFont(-1);
    EXPECT_EQ(12, StringToFont(config->Read("Aesthetics/NotebookFont")).GetPointSize());
    // "More..." cancelled changes nothing; chosen, both keys take the choice.
    qmBookContainerWindow::SetFontChooser([](wxWindow*, wxFont&) { return false; });
    container->ChangeOverallFont(0);
    EXPECT_EQ(12, StringToFont(config->Read("Aesthetics/JournalFont")).GetPointSize());
    // Stands in for the font dialog: it changes the font it is handed and returns true for OK.
    qmBookContainerWindow::SetFontChooser([](wxWindow*, wxFont& font) {
        font.SetPointSize(20);
        return true;
    });
    container->ChangeOverallFont(0);
    // The chooser belongs to the class and not to this container, so it would stay in force for
    // later tests.
    qmBookContainerWindow::SetFontChooser(nullptr);
    EXPECT_EQ(20, StringToFont(config->Read("Aesthetics/JournalFont")).GetPointSize());
    EXPECT_EQ(20, StringToFont(config->Read("Aesthetics/NotebookFont")).GetPointSize());

    // Giving the editor a font while a book is open does not mark the book.
    qmBookDocument* book = window->OpenBook(m_folder.File("Fonts"), true);
    ASSERT_TRUE(book);
    book->Modify(false);
    container->SetEditorFont(start, true);
    EXPECT_FALSE(book->IsModified());
    // The fixture closes only its own two windows, so a book opened in this one has to be closed
    // here.
    window->CloseBook(true);
}

TEST_F(BookToolFixture, NewBookFromTheDialogAndCancelKeepsTheOpenBook)
{
    qmBookDocument* first = m_journal->OpenBook(m_folder.File("First"), true);
    ASSERT_TRUE(first);
    {
        // The scope ends the answerer before the second part, which must get by without a dialog.
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        EXPECT_FALSE(m_journal->NewBook(m_frame));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    // The open book must not be closed until the dialog has been accepted.
    EXPECT_EQ(first, m_journal->GetBookDocument()) << "cancelling leaves the open book open";

    // What the dialog's OK leads to.
    qmBookDocument* second = m_journal->CreateBook(m_folder.File("Second"));
    ASSERT_TRUE(second);
    EXPECT_EQ(m_folder.File("Second.qmj"), second->GetFilename()) << "the tool's extension is given";
    EXPECT_TRUE(wxFileExists(m_folder.File("Second.qmj")));
    // The page folder is there as soon as the book is created, so the first page has somewhere to
    // go.
    EXPECT_TRUE(wxDirExists(m_folder.File("Second.dat")));
    // Creating a book also opens it in place of the first; that pointer must not be used from here
    // on.
    EXPECT_EQ(second, m_journal->GetBookDocument());
    ASSERT_TRUE(m_journal->GetView());
    EXPECT_EQ(qmFormatJournalKey(wxDateTime::Now()), m_journal->GetView()->GetCurrentEntryName());
}

TEST_F(BookToolFixture, RecentBooksAndTheOpeningGuard)
{
    // Makes and closes two books in turn, so both have files on disk and the later one leads the
    // history.
    for (const char* name : {"Kept", "Gone"})
    {
        ASSERT_TRUE(m_journal->OpenBook(m_folder.File(name), true));
        ASSERT_TRUE(m_journal->CloseBook(false));
    }
    // A book made where a missing file was asked for (the tool's default one) is a recent book at once.
    ASSERT_EQ(2u, m_journal->GetFileHistory()->GetCount());
    EXPECT_EQ(m_folder.File("Gone.qmj"), m_journal->GetFileHistory()->GetHistoryFile(0));
    // Opened, they are the recent books, the last first.
    for (const char* name : {"Kept", "Gone"})
        ASSERT_TRUE(m_journal->OpenBook(m_folder.File(name), false));
    // The history object stays the same while books open and close, so this pointer serves to the
    // end of the test.
    wxFileHistory* history = m_journal->GetFileHistory();
    ASSERT_EQ(2u, history->GetCount());
    EXPECT_EQ(m_folder.File("Gone.qmj"), history->GetHistoryFile(0));

    // The recent-book command opens the book of its place in the history.
    wxCommandEvent kept(wxEVT_MENU, 4301);
    // The list reads Gone, Kept at this point, and the command stands for its second place, which
    // is why Kept opens.
    m_journal->GetEventHandler()->ProcessEvent(kept);
    ASSERT_TRUE(m_journal->GetBookDocument());
    EXPECT_EQ(m_folder.File("Kept.qmj"), m_journal->GetBookDocument()->GetFilename());

    // A recent book that is gone says so, leaves the list and leaves the open book open.
    ASSERT_TRUE(wxRemoveFile(m_folder.File("Gone.qmj")));
    // Opening put "Kept" first; "Gone" is now second.
    ASSERT_EQ(m_folder.File("Gone.qmj"), history->GetHistoryFile(1));
    wxArrayString told;
    // Collects the messages instead of showing them. The function refers to the local array, so it
    // is taken out again right after the command.
    qmSetWriterMessageShower([&told](qmWriterMessageKind, const wxString& message) { told.Add(message); });
    wxCommandEvent gone(wxEVT_MENU, 4301);
    // The same command number as before, but the list has turned round and its second place is now
    // the deleted book.
    m_journal->GetEventHandler()->ProcessEvent(gone);
    qmSetWriterMessageShower(nullptr);
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(wxNOT_FOUND, told[0].Find(wxT("'") + m_folder.File("Gone.qmj") + wxT("' doesn't exist"))) << told[0];
    // Two books less the missing one; the open book keeps its place.
    EXPECT_EQ(1u, history->GetCount());
    ASSERT_TRUE(m_journal->GetBookDocument());
    EXPECT_EQ(m_folder.File("Kept.qmj"), m_journal->GetBookDocument()->GetFilename());

    // An open that starts while another runs (events during its message) is refused.
    qmDialogAnswerer answers;
    // Starts out as an open book so that the null checked at the end must come from the refused
    // call.
    qmBookDocument* nested = m_journal->GetBookDocument();
    // The outer call fails because its file was deleted, and its message is the moment at which
    // the nested one tries to open a book that does exist.
    answers.Answer([&](wxDialog*) {
        nested = m_journal->OpenBook(m_folder.File("Kept"), false);
        return wxID_OK;
    });
    EXPECT_EQ(nullptr, m_journal->OpenBook(m_folder.File("Gone"), false));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Journal File Open", answers.GetShown()[0].title);
    EXPECT_EQ(nullptr, nested);
    ASSERT_TRUE(m_journal->GetBookDocument());
    // After two failed opens the window still has the book it started with.
    EXPECT_EQ(m_folder.File("Kept.qmj"), m_journal->GetBookDocument()->GetFilename());
}

TEST_F(BookToolFixture, PageEditorMenuAndStyleEdits)
{
    wxMenu menu;
    // The menu is filled without being shown, so its items can be looked up by their ids.
    m_notebook->GetPageEditor()->AddCustomContextMenuItems(&menu);
    for (int id : {qmID_BOOK_FONT_LARGER, qmID_BOOK_FONT_SMALLER, qmID_BOOK_FONT_MORE, qmID_BOOK_WINDOW_APPEARANCE})
        EXPECT_TRUE(menu.FindItem(id)) << id;

    auto* container = new qmBookContainerWindow("Desktop Text Editor", nullptr, m_frame);
    auto* window = new qmNotebookWindow(nullptr, container);
    container->SetBookWindow(window);
    qmBookDocument* book = window->OpenBook(m_folder.File("Styled"), true);
    ASSERT_TRUE(book);
    // A new book comes with a style sheet, without which there would be nothing for the style
    // manager to edit.
    ASSERT_TRUE(book->GetStyleSheet());
    // Cleared first, so the mark tested below can come only from the edit.
    book->Modify(false);
    container->OnStyleSheetEdited(book->GetStyleSheet());
    EXPECT_TRUE(book->IsModified()) << "an edit in the style manager marks the book";
    window->CloseBook(true);
}

// The bitmaps decide where the hit zones lie: 90 pixels make three buttons of 30 for the notebook,
// 120 make four for the journal. The checks compare positions with sizes set here and don't look
// at what is drawn.
TEST_F(BookToolFixture, GeometryAndHits)
{
    wxBitmap navigation(90, 16);
    wxBitmap menu(16, 16);
    m_notebook->SetNavigationBitmap(navigation);
    m_notebook->SetMenuBitmap(menu);
    m_journal->SetNavigationBitmap(wxBitmap(120, 16));
    m_journal->SetMenuBitmap(menu);
    // One client below the widest page and one above it. At 300 the page is 300 - 8 = 292 wide and
    // starts at 4; at 800 it stops at 500 and starts at 150.
    for (const wxSize client : {wxSize(300, 400), wxSize(800, 600)})
    {
        m_notebook->SetClientSize(client);
        const wxRect page = m_notebook->GetPageRect();
        // The page is as wide as the client less twice the margin, or the widest editor page, centred.
        EXPECT_EQ(std::min(500, client.x - 8), page.width);
        EXPECT_EQ((client.x - page.width) / 2, page.x);
        const wxRect header = m_notebook->GetHeaderRect();
        // For the narrow client this gives x = 4 + 35 = 39 and a width of 292 - 50 = 242.
        EXPECT_EQ(wxRect(page.x + 35, page.y + 10, page.width - 50, 22), header);
        const wxRect buttons = m_notebook->GetNavigationButtonsRect();
        // Placed from the page's right edge: 4 + 292 - 90 - 16 = 190 in the narrow client and 544
        // in the wide one.
        EXPECT_EQ(page.x + page.width - 90 - 16, buttons.x);
        // The offsets 5, 45 and 85 fall into the zones 0 to 30, 30 to 60 and 60 to 90.
        EXPECT_EQ(qmBOOK_HIT_INDEX, m_notebook->HitTest(wxPoint(buttons.x + 5, buttons.y + 5)));
        EXPECT_EQ(qmBOOK_HIT_PREVIOUS, m_notebook->HitTest(wxPoint(buttons.x + 45, buttons.y + 5)));
        EXPECT_EQ(qmBOOK_HIT_NEXT, m_notebook->HitTest(wxPoint(buttons.x + 85, buttons.y + 5)));
        const wxRect menuRect = m_notebook->GetMenuButtonRect();
        EXPECT_EQ(qmBOOK_HIT_MENU, m_notebook->HitTest(menuRect.GetPosition() + wxPoint(2, 2)));
        // The middle of the header lies left of the buttons in both sizes, at 160 against 190 and
        // at 410 against 544, so no button can claim the point.
        EXPECT_EQ(qmBOOK_HIT_HEADER, m_notebook->HitTest(wxPoint(header.x + header.width / 2, header.y + 1)));
        EXPECT_EQ(qmBOOK_HIT_NOWHERE, m_notebook->HitTest(wxPoint(page.x + 1, page.y + page.height - 2)));

        m_journal->SetClientSize(client);
        // Asked for after the resize, since the buttons move with the page.
        const wxRect quarters = m_journal->GetNavigationButtonsRect();
        // The journal has the calendar as its first button, which shifts the three others by one
        // zone. The points lie at 15, 45, 75 and 105, the middle of each.
        const int hits[] = {qmBOOK_HIT_CALENDAR, qmBOOK_HIT_INDEX, qmBOOK_HIT_PREVIOUS, qmBOOK_HIT_NEXT};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(hits[i], m_journal->HitTest(wxPoint(quarters.x + 15 + 30 * i, quarters.y + 5)));
    }
}
} // namespace
