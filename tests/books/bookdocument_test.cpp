// The book document's create, open and save flows on disk, with dialogs answered by the test hook.
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookview.h"
#include "dialogs/filesaveproblemdialog.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "bookbytes.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <memory>

namespace
{
// A view without a real page, registered with the template in SetUp. The document manager builds
// views itself through the class info, so a test cannot hand one a counter; the calls to
// ShowInitialPage are therefore counted in a static that the tests read directly.
class BookTestView : public qmBookView
{
public:
    wxString GetToolName() const override { return "Journal"; }
    void ShowInitialPage() override { ++s_initialPages; }
    static int s_initialPages;

private:
    wxDECLARE_DYNAMIC_CLASS(BookTestView);
};
// Shared by all views in the process, so SetUp sets it back to zero; otherwise a count such as the
// 1 expected after NewBook would depend on which tests ran before.
int BookTestView::s_initialPages = 0;

// A document manager with the journal's template and a private configuration store.
class BookFlowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = std::make_unique<wxDocManager>();
        // The template adds itself to the manager and is deleted along with it, so no pointer is
        // kept here.
        new wxDocTemplate(m_manager.get(), "Journal", "*.qmj", "", "qmj", "Book Doc", "Book View",
                          CLASSINFO(qmBookDocument), CLASSINFO(BookTestView));
        // Set returns the configuration that was active; it is kept for TearDown. The new store
        // writes into the temporary folder, so settings such as the last opened file do not reach
        // the user's own configuration.
        m_previousConfig = wxConfigBase::Set(new wxFileConfig("", "", m_folder.File("settings.ini"), "",
                                                              wxCONFIG_USE_LOCAL_FILE));
        BookTestView::s_initialPages = 0;
    }
    void TearDown() override
    {
        // The order matters: documents close while their manager, templates and the test
        // configuration still exist. The argument true closes a document even when its own Close
        // refuses.
        m_manager->CloseDocuments(true);
        m_manager.reset();
        // Set puts the former configuration back and returns the test's store, which is then
        // deleted. Its destructor can still write settings.ini, because m_folder outlives
        // TearDown.
        delete wxConfigBase::Set(m_previousConfig);
    }
    // Runs the whole creation flow: the manager makes the document and its view and then calls
    // OnCreate. The manager owns the result, which is null when creation fails, so callers check
    // it first.
    qmBookDocument* NewBook(const wxString& path)
    {
        return wxDynamicCast(m_manager->CreateDocument(path, wxDOC_NEW), qmBookDocument);
    }
    // Opens without asking for a document type; wxDOC_SILENT lets the extension pick the template.
    // The other flag leaves the first page to the caller, so s_initialPages must not grow here.
    qmBookDocument* OpenBook(const wxString& path)
    {
        return wxDynamicCast(m_manager->CreateDocument(path, wxDOC_SILENT | qmBOOK_DOC_SHOW_INITIAL_PAGE_LATER),
                             qmBookDocument);
    }
    // Builds a one-page entry in memory and adds it to the book, marked modified so that the next
    // save has something to write. No file exists until then. The returned pointer is for looking
    // at the entry; callers do not delete it.
    static qmBookEntry* AddTextEntry(qmBookDocument* book, const wxString& name, const wxString& text)
    {
        auto* entry = new qmBookEntry(name);
        entry->AddDefaultPage();
        entry->GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", text);
        entry->SetModified(true);
        book->AddEntry(entry);
        return entry;
    }

    qmTempDir m_folder;
    std::unique_ptr<wxDocManager> m_manager;
    wxConfigBase* m_previousConfig = nullptr;
};

// Answers the save problem dialog the way a user would: select the radio button with the id in
// choice, then press OK. The decision lies in the button and not in the return value, which is
// wxID_OK for Continue and for Cancel alike.
int BookFlowChoose(wxDialog* dialog, int choice)
{
    if (auto* button = wxDynamicCast(dialog->FindWindow(choice), wxRadioButton))
        button->SetValue(true);
    return wxID_OK;
}

using BookNameList = std::vector<wxString>;

BookNameList BookNamesOf(const wxArrayString& names)
{
    return BookNameList(names.begin(), names.end());
}

// Lists the bare names of the files directly in the folder. Without wxDIR_DIRS the search does not
// descend, so Ideas.dat and its pages do not show up beside Ideas.qmj. Directory order is
// unspecified, hence the sort before comparing.
BookNameList BookFolderFiles(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES);
    for (wxString& file : files)
        file = wxFileName(file).GetFullName();
    files.Sort();
    return BookNamesOf(files);
}
} // namespace

// Gives the class info a factory, which the template needs to create the view by class.
wxIMPLEMENT_DYNAMIC_CLASS(BookTestView, qmBookView);

TEST_F(BookFlowFixture, NewBookSavesAndReopensWithItsEntries)
{
    const wxString path = m_folder.File("Ideas.qmj");
    qmBookDocument* book = NewBook(path);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(wxDirExists(m_folder.File("Ideas.dat")));
    EXPECT_EQ(BookTestView::s_initialPages, 1);
    EXPECT_EQ(wxConfigBase::Get()->Read("Journal/LastFile"), path);
    EXPECT_TRUE(book->IsModified());
    EXPECT_TRUE(book->IsJournal());
    ASSERT_NE(book->GetStyleSheet(), nullptr);

    book->SetBookName("Ideas");
    book->GetProperties().SetPropertyString("last-page", "003");
    AddTextEntry(book, "2009-03-14", "Rain all day");
    ASSERT_TRUE(book->Save());
    EXPECT_FALSE(book->IsModified());
    EXPECT_TRUE(book->Save()) << "nothing to do";
    ASSERT_TRUE(book->OnSaveDocument(path));  // a second write keeps the previous header as ".bak"
    BookNameList files = BookFolderFiles(m_folder.Path());
    // The configuration store shares this folder and may or may not have been written yet, so its
    // file is dropped if present.
    files.erase(std::remove(files.begin(), files.end(), "settings.ini"), files.end());
    EXPECT_EQ(files, (BookNameList{"Ideas.qmj", "Ideas.qmj.bak"})) << "no temporary file is left";
    EXPECT_EQ(BookFolderFiles(m_folder.File("Ideas.dat")), BookNameList{"page-2009-03-14.qmd"});
    // Closing destroys the first document, so the checks below can only see what reached the disk.
    // The book pointer must not be used after this.
    m_manager->CloseDocuments(true);

    qmBookDocument* again = OpenBook(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(BookTestView::s_initialPages, 1) << "the opening window shows the first page itself";
    EXPECT_EQ(again->GetBookName(), "Ideas");
    EXPECT_EQ(again->GetProperties().GetPropertyString("last-page"), "003");
    EXPECT_FALSE(again->IsModified());
    wxArrayString names;
    ASSERT_TRUE(again->GetEntryNames(names));
    EXPECT_EQ(BookNamesOf(names), BookNameList{"2009-03-14"});
    // An entry outside the book's own list: its name and the book's path together give the file
    // page-2009-03-14.qmd, which Load reads afresh.
    qmBookEntry entry("2009-03-14");
    ASSERT_TRUE(entry.Load(again));
    EXPECT_EQ(entry.FindProperty("page-value")->GetValueString(), "Rain all day");
    EXPECT_EQ(qmBookDocument::GetLastBookFile(), path);
}

TEST_F(BookFlowFixture, OpenFailuresSayWhatWentWrong)
{
    const wxString missing = m_folder.File("missing.qmj");
    // Well formed as bytes: a count of 11, the 11 letters and the 10 version bytes, 25 in all.
    // Only the tag differs from a book's, so this reaches the second message and not the one for a
    // file that cannot be opened.
    const wxString foreign = m_folder.Write("foreign.qmj", bookbytes::Str("qmscrapbook") + bookbytes::Version());
    const struct
    {
        wxString path;
        wxString message;
    } cases[] = {
        {missing, "Sorry, cannot open this book file.\n" + missing},
        {foreign, "Sorry, this is not a valid book file.\n" + foreign},
    };
    for (const auto& c : cases)
    {
        // A new answerer for each case, so the shown count starts from zero.
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        qmBookDocument book;
        EXPECT_FALSE(book.OnOpenDocument(c.path));
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].message, c.message);
        EXPECT_EQ(answerer.GetShown()[0].title, "Quillmere");
    }
}

TEST_F(BookFlowFixture, DamagedHeaderOpensWhatWasReadAndAsksBeforeReplacingIt)
{
    using namespace bookbytes;
    // One whole record, then a name with neither type nor value behind it, so the data ends inside
    // the second record after 58 bytes. The name "Half" has been read by then and must survive.
    const std::string broken = Str("qmjournal-utf8") + Version() + Text("name", "Half") + Str("author");
    const wxString path = m_folder.Write("Half.qmj", broken);
    qmBookDocument book;
    book.SetFilename(path, false);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        ASSERT_TRUE(book.OnOpenDocument(path));
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_TRUE(answerer.GetShown()[0].message.StartsWith("Sorry, the book file"));
    }
    EXPECT_EQ(book.GetBookName(), "Half");
    EXPECT_TRUE(book.IsHeaderDamaged());
    // OnSaveDocument is called directly and needs no modified mark; it is set so that the refusal
    // below can be seen to leave it alone.
    book.Modify(true);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        EXPECT_FALSE(book.OnSaveDocument(path));
        EXPECT_EQ(qmReadFileBytes(path), broken);
        EXPECT_TRUE(book.IsModified());
    }
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_YES);
    EXPECT_TRUE(book.OnSaveDocument(path));
    // Agreeing to replace the header does not lose the damaged bytes; they move to the backup.
    EXPECT_EQ(qmReadFileBytes(path + ".bak"), broken);
    qmBookDocument reread;
    EXPECT_TRUE(reread.OnOpenDocument(path));
    EXPECT_FALSE(reread.IsHeaderDamaged());
}

TEST_F(BookFlowFixture, ContinueAnywayKeepsTheTextForALaterSave)
{
    const wxString path = m_folder.File("Notes.qmj");
    qmBookDocument* book = NewBook(path);
    ASSERT_NE(book, nullptr);
    qmBookEntry* entry = AddTextEntry(book, "001", "Words to keep");
    // A folder where the entry file belongs makes its write fail.
    ASSERT_TRUE(wxFileName::Mkdir(entry->GetFilePath(book), 0777, wxPATH_MKDIR_FULL));
    {
        qmDialogAnswerer answerer;
        // Continue lets Save return true although the entry was not written. The marks checked
        // below are what keep the text due for a later save.
        answerer.Answer([](wxDialog* d) { return BookFlowChoose(d, wxFileSaveProblemDialog::ID_CONTINUE); });
        EXPECT_TRUE(book->Save());
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].className, "wxFileSaveProblemDialog");
    }
    EXPECT_TRUE(entry->IsModified());
    EXPECT_TRUE(book->IsModified());

    {
        qmDialogAnswerer answerer;
        answerer.Answer([](wxDialog* d) { return BookFlowChoose(d, wxFileSaveProblemDialog::ID_CANCEL); });
        EXPECT_FALSE(book->OnSaveModified()) << "cancel stops the close";
    }
    ASSERT_TRUE(wxFileName::Rmdir(entry->GetFilePath(book)));
    // No answer is queued, and the count of zero shows that closing saves the changes without a
    // question once the obstacle is gone.
    qmDialogAnswerer none;
    EXPECT_TRUE(book->OnSaveModified());
    EXPECT_EQ(none.GetShownCount(), 0u);
    EXPECT_FALSE(entry->IsModified());
    EXPECT_FALSE(book->IsModified());
    qmBookEntry reread("001");
    ASSERT_TRUE(reread.Load(book));
    EXPECT_EQ(reread.FindProperty("page-value")->GetValueString(), "Words to keep");
}

TEST_F(BookFlowFixture, DamagedEntryFileIsNotOverwrittenWithoutAsking)
{
    const wxString path = m_folder.File("Days.qmj");
    qmBookDocument book;
    // The header file itself is not written in this test; an entry needs the book only for its
    // path, which leads to Days.dat.
    book.SetFilename(path, false);
    const std::string garbage = bookbytes::Str("qmjournalday-utf8") + "\x01\x02";
    const wxString entryPath = m_folder.Write("Days.dat/page-2010-01-01.qmd", garbage);

    qmBookEntry entry("2010-01-01");
    entry.AddDefaultPage();
    // Load reports the failure yet counts the entry as loaded and keeps the default page added
    // before. The damage mark is what makes the later Save ask.
    EXPECT_FALSE(entry.Load(&book));
    EXPECT_TRUE(entry.IsLoaded());
    ASSERT_EQ(entry.GetPages().GetCount(), 1u) << "the view can still show the default page";
    EXPECT_TRUE(entry.IsFileDamaged());

    entry.SetModified(true);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        EXPECT_FALSE(entry.Save(&book));
        EXPECT_EQ(qmReadFileBytes(entryPath), garbage);
        EXPECT_TRUE(entry.IsModified());
    }
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_YES);
    EXPECT_TRUE(entry.Save(&book));
    qmBookEntry reread("2010-01-01");
    EXPECT_TRUE(reread.Load(&book));

    // Having no file is not an error: Load succeeds, the default page stays and the modified mark
    // set before is cleared.
    qmBookEntry missing("2011-01-01");
    missing.AddDefaultPage();
    missing.SetModified(true);
    EXPECT_TRUE(missing.Load(&book));
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_FALSE(missing.IsModified());
}

TEST_F(BookFlowFixture, NewBookWhoseFolderCannotBeMadeIsNotCreated)
{
    // A plain file stands where a parent folder would be, so making the folder fails whatever the
    // user's rights.
    m_folder.Write("plain-file", "x");
    const wxString path = m_folder.File("plain-file/Book.qmj");
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    qmBookDocument book;
    EXPECT_FALSE(book.OnCreate(path, wxDOC_NEW));
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].title, "Folder Creation Problem");
    EXPECT_EQ(answerer.GetShown()[0].message,
              "Sorry, could not create the folder " + m_folder.File("plain-file/Book.dat") + ".");
}

TEST_F(BookFlowFixture, EntryNamesOnDiskAreListedInOrder)
{
    // Three names do not count: one without a key after the dash, one without the prefix and one
    // with another extension. Plain text order would put 1000 before 999, so the expected list
    // shows that numbers compare by value.
    for (const char* name : {"page-1000.qmd", "page-999.qmd", "page-.qmd", "nodash.qmd", "page-042.txt",
                             "page-2009-03-14.qmd"})
        m_folder.Write(wxString("Book.dat/") + name, "");
    qmBookDocument book;
    book.SetFilename(m_folder.File("Book.qmn"), false);
    wxArrayString names;
    ASSERT_TRUE(book.GetEntryNames(names));
    EXPECT_EQ(BookNamesOf(names), (BookNameList{"999", "1000", "2009-03-14"}));

    qmBookDocument nowhere;
    nowhere.SetFilename(m_folder.File("None.qmn"), false);
    wxArrayString untouched;
    // The false result must also leave the caller's list as it was.
    untouched.Add("kept");
    EXPECT_FALSE(nowhere.GetEntryNames(untouched));
    EXPECT_EQ(BookNamesOf(untouched), BookNameList{"kept"});
}

TEST_F(BookFlowFixture, UniqueJournalNamesAndAutosaveCopies)
{
    // The folder of the last book is where new journal names are placed; Old.qmj itself need not
    // exist.
    qmBookDocument::SetLastBookFile(m_folder.File("Old.qmj"));
    const wxString first = MakeUniqueJournalFileName("My: \"Day\"?");
    EXPECT_EQ(first, m_folder.File("My Day.qmj"));
    m_folder.Write("My Day.qmj", "");
    // The name is taken, so a number follows it directly. The call also stores its result as the
    // last book, as the next check shows.
    EXPECT_EQ(MakeUniqueJournalFileName("My Day"), m_folder.File("My Day1.qmj"));
    EXPECT_EQ(qmBookDocument::GetLastBookFile(), m_folder.File("My Day1.qmj"));

    const wxString path = m_folder.File("Ideas.qmj");
    qmBookDocument* book = NewBook(path);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetAutoSaveFileName(), m_folder.File("Ideas-autosave.qmj"));
    ASSERT_TRUE(book->AutoSave(true));
    EXPECT_TRUE(wxFileExists(m_folder.File("Ideas-autosave.qmj")));
    // Two settings belong together: the copy's path and the path of the book it was made from.
    EXPECT_EQ(wxConfigBase::Get()->Read("Files/AutoSaveFileJournal"), m_folder.File("Ideas-autosave.qmj"));
    EXPECT_EQ(wxConfigBase::Get()->Read("Files/AutoSaveForJournal"), path);
    EXPECT_TRUE(book->DeleteAutoSaveFile());
    EXPECT_FALSE(wxFileExists(m_folder.File("Ideas-autosave.qmj")));
}

TEST_F(BookFlowFixture, SavingOverAnotherBooksPagesAsksFirst)
{
    const wxString path = m_folder.File("Mine.qmj");
    qmBookDocument* book = NewBook(path);
    ASSERT_NE(book, nullptr);
    AddTextEntry(book, "001", "mine");
    const wxString other = m_folder.File("Theirs.qmj");
    // Only the other book's page exists, not its header, so the page files alone are enough to
    // bring up the question.
    const wxString theirPage = m_folder.Write("Theirs.dat/page-001.qmd", "theirs");
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        EXPECT_FALSE(book->OnSaveDocument(other));
        EXPECT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_FALSE(wxFileExists(other));
        EXPECT_EQ(qmReadFileBytes(theirPage), "theirs");
    }
    // The entry files follow the book into the other folder, this book's version winning.
    ASSERT_TRUE(book->Save());
    // Only the path changes here, which moves the data folder to Theirs.dat; the pages are still
    // in Mine.dat until CopyEntryFiles brings them over.
    book->SetFilename(other, false);
    ASSERT_TRUE(book->CopyEntryFiles(m_folder.File("Mine.dat")));
    EXPECT_EQ(qmReadFileBytes(theirPage), qmReadFileBytes(m_folder.File("Mine.dat/page-001.qmd")));
}
