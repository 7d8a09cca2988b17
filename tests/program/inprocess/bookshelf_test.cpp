// A writer puts a document of their own on the bookshelf from the Books page of the preferences: the
// book is on the shelf at once, in the books file for the next start, and gone from the file once deleted.
#include "inprocess/programsession.h"

#include "desktop/home/booksdb.h"
#include "desktop/home/booksettings.h"
#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "toolhost/preferenceshost.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace
{
bool BookshelfScenarioHasBook(wxHtmlHelpController& controller, const wxString& title)
{
    const wxHtmlBookRecArray& books = controller.GetHelpData()->GetBookRecArray();
    for (size_t i = 0; i < books.size(); ++i)
        if (books[i].GetTitle() == title)
            return true;
    return false;
}
} // namespace

TEST_F(WriterFirstHour, AWritersOwnDocumentJoinsTheBookshelf)
{
    qmPreferencesPageMaker maker = qmFindPreferencesPageMaker(wxT("Books"));
    ASSERT_NE(nullptr, maker);
    wxHtmlHelpController* shelf = qmProgramMainFrame().GetBookshelfHelpController();
    ASSERT_NE(nullptr, shelf);
    const wxString notes = qmProgramHomeDir().Write(wxT("Harbour notes.txt"), "tides and boats");

    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Preferences"));
    auto* page = wxDynamicCast(maker(frame, qmBookSettings::ID_BOOKS_PAGE), qmBookSettings);
    ASSERT_NE(nullptr, page);
    page->TransferDataToWindow();
    const unsigned before = page->GetListBox()->GetCount();

    qmDialogAnswerer answers;
    answers.Answer([&notes](wxDialog* dialog) {
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_TITLE))->ChangeValue(wxT("Harbour"));
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_LOCATION))->ChangeValue(notes);
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_DESCRIPTION))
            ->ChangeValue(wxT("What I saw at the quay."));
        static_cast<wxCheckBox*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_SHOW))->SetValue(true);
        qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
        return dialog->GetReturnCode();
    });
    qmClickButton(page, qmBookSettings::ID_BOOKS_ADD);
    ASSERT_EQ(before + 1, page->GetListBox()->GetCount());
    EXPECT_TRUE(BookshelfScenarioHasBook(*shelf, wxT("Harbour"))) << "on the shelf at once";

    // The next start reads the file and shows the book again.
    qmBooksDB reread;
    ASSERT_TRUE(reread.ReadBooks(qmBooksDB::GetBooksFilePath()));
    qmBook* book = reread.FindBookByTitle(wxT("Harbour"));
    ASSERT_NE(nullptr, book);
    EXPECT_EQ(notes, book->GetLocation());
    wxHtmlHelpController nextStart;
    reread.AddBooksToHelpController(nextStart);
    EXPECT_TRUE(BookshelfScenarioHasBook(nextStart, wxT("Harbour")));

    // Deleted: gone from the file (the shelf keeps it until the program starts again).
    page->GetListBox()->SetSelection(int(before));
    answers.Answer(wxID_YES);
    qmClickButton(page, qmBookSettings::ID_BOOKS_DELETE);
    EXPECT_EQ(before, page->GetListBox()->GetCount());
    reread.ReadBooks(qmBooksDB::GetBooksFilePath());
    EXPECT_EQ(nullptr, reread.FindBookByTitle(wxT("Harbour")));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    frame->Destroy();
}
