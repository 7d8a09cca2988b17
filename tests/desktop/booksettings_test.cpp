// The Books page of the preferences and the book properties dialog, driven through their buttons.
#include "desktop/home/booksdb.h"
#include "desktop/home/booksettings.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// The page works directly on m_books, so a test can change the list behind the page's back and
// then has to call RefillList. What the page itself changes is visible in m_books, in the list box
// and in the saved file, and the tests compare all three.
class BookSettingsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Books");
        m_page = new qmBookSettings(m_frame, qmBookSettings::ID_BOOKS_PAGE, wxDefaultPosition, wxDefaultSize,
                                    wxNO_BORDER | wxTAB_TRAVERSAL, &m_books);
        // Fills the controls by hand, as the page is never shown in a dialog that would do it.
        m_page->TransferDataToWindow();
    }
    // The page is a child of the frame and goes with it.
    void TearDown() override { m_frame->Destroy(); }

    // Asks the page the way wxWidgets does when idle, by sending an update event for the control's
    // id. A handler that sets nothing leaves the control usable, so that counts as enabled.
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(m_page);
        m_page->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }
    // An answer that fills the properties dialog and presses its OK.
    static std::function<int(wxDialog*)> Fill(const wxString& title, const wxString& location,
                                              const wxString& description, bool show = true)
    {
        // Captured by value, because the dialog appears only after Fill has returned and its
        // arguments are gone.
        return [=](wxDialog* dialog) {
            static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_TITLE))->ChangeValue(title);
            static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_LOCATION))
                ->ChangeValue(location);
            static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_DESCRIPTION))
                ->ChangeValue(description);
            static_cast<wxCheckBox*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_SHOW))->SetValue(show);
            qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
            // The dialog's return code tells whether its OK was accepted. If a field was refused,
            // the answer is Cancel, so the dialog still closes and the test goes on.
            return dialog->GetReturnCode() == wxID_OK ? int(wxID_OK) : int(wxID_CANCEL);
        };
    }
    wxArrayString Titles() const { return m_page->GetListBox()->GetStrings(); }
    size_t SavedCount() const
    {
        // Reads the file into a list of its own, so the count shows what was really saved and not
        // what m_books holds in memory.
        qmBooksDB saved;
        saved.ReadBooks(qmBooksDB::GetBooksFilePath());
        return saved.GetCount();
    }

    // Declared before m_data, which builds its value from this folder, and so destroyed after it.
    qmTempDir m_home;
    qmScopedEnv m_data{wxT("XDG_DATA_HOME"), m_home.File("data")};
    qmBooksDB m_books;
    wxFrame* m_frame = nullptr;
    qmBookSettings* m_page = nullptr;
};
} // namespace

TEST_F(BookSettingsFixture, AnEmptyListDisablesWhatNeedsASelection)
{
    EXPECT_EQ(0u, m_page->GetListBox()->GetCount());
    EXPECT_EQ(wxNOT_FOUND, m_page->GetListBox()->GetSelection());
    // These three act on the selected book, and an empty list has no selection. Adding needs none
    // and stays enabled.
    for (int id : {qmBookSettings::ID_BOOKS_DELETE, qmBookSettings::ID_BOOKS_EDIT, qmBookSettings::ID_BOOKS_DESCRIPTION})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(qmBookSettings::ID_BOOKS_ADD));
    EXPECT_TRUE(m_page->GetPreview()->ToText().empty());
    EXPECT_EQ("panel", m_page->GetName());
}

TEST_F(BookSettingsFixture, AddRefusesATakenTitleAndSavesEachChange)
{
    const wxString guide = m_home.Write("books/guide.htb", "not opened here");
    qmDialogAnswerer answers;
    // Empty fields keep the dialog open with a message, one field at a time.
    answers.Answer([](wxDialog* dialog) {
        // OK is pressed three times with one more field filled each time, so each press is stopped
        // by the next empty field. Cancel then closes the dialog.
        qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_TITLE))->ChangeValue("Guide");
        qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_LOCATION))->ChangeValue("x");
        qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
        return int(wxID_CANCEL);
    });
    // The three messages appear while the dialog's own answer is still running, so their answers
    // have to be queued before the button is clicked.
    answers.Answer(wxID_OK).Answer(wxID_OK).Answer(wxID_OK);
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_ADD);
    // Entry 0 is the dialog itself and entries 1 to 3 are the messages in the order they appeared.
    ASSERT_EQ(4u, answers.GetShownCount());
    EXPECT_EQ("Please enter a title.", answers.GetShown()[1].message);
    EXPECT_EQ("Please enter a location.", answers.GetShown()[2].message);
    EXPECT_EQ("Please enter a description.", answers.GetShown()[3].message);
    EXPECT_EQ("Book Properties", answers.GetShown()[3].title);
    EXPECT_EQ(0u, m_books.GetCount());

    // A help book is used as it is; the list, the preview and the file follow.
    answers.Answer(Fill("Guide", guide, "The <b>harbour</b> guide"));
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_ADD);
    ASSERT_EQ(1u, m_books.GetCount());
    EXPECT_EQ(guide, m_books.GetBook(0)->GetBookFile());
    EXPECT_EQ(wxArrayString(1, "Guide"), Titles());
    // The description is shown as HTML, so the bold tags are gone from the text.
    EXPECT_EQ("The harbour guide", m_page->GetPreview()->ToText());
    EXPECT_TRUE(Enabled(qmBookSettings::ID_BOOKS_EDIT));
    EXPECT_EQ(1u, SavedCount());

    // The same title is refused; one differing in case is not.
    answers.Answer(Fill("Guide", guide, "again")).Answer(wxID_OK);
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_ADD);
    EXPECT_EQ("Sorry, that title is already taken.", answers.GetShown().back().message);
    EXPECT_EQ("New Book", answers.GetShown().back().title);
    EXPECT_EQ(1u, m_books.GetCount());
    answers.Answer(Fill("guide", m_home.Write("docs/Notes.txt", "words"), "my notes"));
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_ADD);
    ASSERT_EQ(2u, m_books.GetCount());
    // A document, unlike the help book above, gets generated files, and the project file among
    // them becomes the book file.
    EXPECT_TRUE(m_books.GetBook(1)->GetBookFile().EndsWith("/Books/Notes/Notes.hhp"));
    EXPECT_EQ(2u, SavedCount());
    // Every dialog that came up had an answer waiting, so no extra message slipped in.
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

TEST_F(BookSettingsFixture, EditAndDelete)
{
    // Built and added without the page's buttons, so the page learns of it only through
    // RefillList.
    auto* book = new qmBook;
    book->SetTitle("Notes");
    book->SetDescription("first");
    book->SetLocation(m_home.Write("docs/Notes.txt", "words"));
    ASSERT_TRUE(book->CreateHelpBook());
    m_books.AddBook(book);
    m_page->RefillList();
    // Copied now, because editing replaces the book file's name and the old one is needed to check
    // that the file is gone.
    const wxString firstFile = book->GetBookFile();

    qmDialogAnswerer answers;
    // Cancel changes nothing, even after an OK that was refused for an emptied field.
    answers.Answer([](wxDialog* dialog) {
        dialog->InitDialog(); // the controls show the book, as when the dialog appears
        // The title is valid and the location is still the book's own, so the refusal can only be
        // about the description.
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_TITLE))->ChangeValue("Changed");
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_DESCRIPTION))->ChangeValue("");
        qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
        return int(wxID_CANCEL);
    });
    answers.Answer(wxID_OK);
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_EDIT);
    EXPECT_EQ("Please enter a description.", answers.GetShown().back().message);
    // The dialog's changes must not reach the book until OK is accepted; the refused OK had
    // already seen the new title.
    EXPECT_EQ("Notes", book->GetTitle());
    EXPECT_EQ("first", book->GetDescription());
    EXPECT_EQ(wxArrayString(1, "Notes"), Titles());
    // OK regenerates the help book and saves.
    answers.Answer(Fill("Harbour notes", book->GetLocation(), "second"));
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_EDIT);
    EXPECT_EQ("Harbour notes", book->GetTitle());
    EXPECT_EQ(wxArrayString(1, "Harbour notes"), Titles());
    EXPECT_FALSE(wxFileExists(firstFile));
    EXPECT_TRUE(wxFileExists(book->GetBookFile()));
    EXPECT_EQ(1u, SavedCount());

    // No keeps the book; Yes removes it and its generated files.
    answers.Answer(wxID_NO);
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_DELETE);
    EXPECT_EQ(1u, m_books.GetCount());
    EXPECT_EQ("Really remove link to Harbour notes?\nThe book will be removed from the bookshelf when the "
              "application is restarted.",
              answers.GetShown().back().message);
    // Taken before the deletion, since the book pointer must not be used once the book has been
    // removed from the list.
    const wxString generated = book->GetBookFile();
    answers.Answer(wxID_YES);
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_DELETE);
    EXPECT_EQ(0u, m_books.GetCount());
    EXPECT_EQ(0u, m_page->GetListBox()->GetCount());
    EXPECT_FALSE(wxFileExists(generated));
    EXPECT_EQ(0u, SavedCount());
}

TEST_F(BookSettingsFixture, EditingAHelpBookIntoADocumentKeepsTheFilesBesideIt)
{
    // A writer who makes help books keeps the project's sources beside the finished book.
    const wxString guide = m_home.Write("manuals/guide.htb", "book");
    // These have the same folder and base name as the finished book, with the extensions that
    // generated files use. A cleanup that went by the name of the book file alone would remove
    // them.
    const std::vector<wxString> sources = {m_home.Write("manuals/guide.hhp", "[OPTIONS]\n"),
                                   m_home.Write("manuals/guide.hhc", "<UL>\n"), m_home.Write("manuals/guide.htm", "<p>")};
    auto* book = new qmBook;
    book->SetTitle("Guide");
    book->SetDescription("the guide");
    book->SetLocation(guide);
    // For a help book this only takes the location as the book file, so nothing at this place was
    // generated and nothing here may be deleted later.
    ASSERT_TRUE(book->CreateHelpBook());
    m_books.AddBook(book);
    m_page->RefillList();

    qmDialogAnswerer answers;
    // The new location is a document, so the edit moves the book from a file used as it is to one
    // with generated files, which is when the old book's files would be cleaned up.
    answers.Answer(Fill("Guide", m_home.Write("docs/Notes.txt", "words"), "now my notes"));
    qmClickButton(m_page, qmBookSettings::ID_BOOKS_EDIT);
    EXPECT_TRUE(book->GetBookFile().EndsWith("/Books/Notes/Notes.hhp"));
    for (const wxString& source : sources)
        EXPECT_TRUE(wxFileExists(source)) << source;
    // The finished help book belongs to the writer as well and has to outlive the edit that stops
    // using it.
    EXPECT_TRUE(wxFileExists(guide));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}
