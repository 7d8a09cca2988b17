// A writer puts a document of their own on the bookshelf from the Books page of the preferences: the
// book is on the shelf at once (Help > Contents shows it in the bookshelf pane), in the books file for the
// next start, and gone from the file once deleted.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "desktop/home/booksdb.h"
#include "desktop/home/booksettings.h"
#include "desktop/home/bookshelfwindow.h"
#include "mainwindow/mainframe.h"
#include "preferences/preferencesdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/preferenceshost.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>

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

// Whether the bookshelf's contents tree lists a book of that title.
bool BookshelfScenarioListsBook(wxWindow* bookshelf, const wxString& title)
{
    auto* tree = bookshelf ? wxDynamicCast(bookshelf->FindWindow(wxID_HTML_TREECTRL), wxTreeCtrl) : nullptr;
    if (!tree)
        return false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        if (tree->GetItemText(item) == title)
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

    // Help > Contents opens the bookshelf pane, the desktop's bookshelf window, with the book listed.
    qmMainFrame& main = qmProgramMainFrame();
    auto* bookshelf = wxDynamicCast(main.m_bookshelfWindow, qmBookshelfWindow);
    ASSERT_NE(nullptr, bookshelf);
    EXPECT_EQ(shelf, bookshelf->GetController());
    ASSERT_FALSE(main.GetAuiManager().GetPane(wxT("Bookshelf")).IsShown());
    ASSERT_TRUE(qmProgramCommand(wxID_HELP));
    qmProgramSettleUntil([] { return true; }, 5);
    EXPECT_TRUE(main.GetAuiManager().GetPane(wxT("Bookshelf")).IsShown());
    EXPECT_TRUE(BookshelfScenarioListsBook(bookshelf, wxT("Harbour")));
    EXPECT_TRUE(bookshelf->IsNavigationPanelShown());
    // A topic shown without the navigation panel folds it away; the writer's panel button brings it back.
    qmProgramApp().ShowBookshelfSection(wxEmptyString, true);
    EXPECT_FALSE(bookshelf->IsNavigationPanelShown());
    bookshelf->ShowNavigationPanel(true);
    EXPECT_TRUE(bookshelf->IsNavigationPanelShown());
    ASSERT_TRUE(qmProgramCommand(wxID_HELP)) << "Help > Contents again closes the pane";
    EXPECT_FALSE(main.GetAuiManager().GetPane(wxT("Bookshelf")).IsShown());
    // A panel the writer folded away stays folded when Help > Contents or the Bookshelf button brings the
    // bookshelf back, and the window still records it as folded.
    bookshelf->ShowNavigationPanel(false);
    for (int command : {int(wxID_HELP), 1536})
    {
        ASSERT_TRUE(qmProgramCommand(command));
        EXPECT_TRUE(main.GetAuiManager().GetPane(wxT("Bookshelf")).IsShown()) << command;
        EXPECT_FALSE(bookshelf->IsNavigationPanelShown()) << command;
        EXPECT_FALSE(bookshelf->GetCfgData().navig_on) << command;
        ASSERT_TRUE(qmProgramCommand(command));
        EXPECT_FALSE(main.GetAuiManager().GetPane(wxT("Bookshelf")).IsShown()) << command;
    }
    qmProgramApp().RunToolCommand(wxT("tool:bookshelf")); // the desktop's Bookshelf icon
    EXPECT_TRUE(main.GetAuiManager().GetPane(wxT("Bookshelf")).IsShown());
    EXPECT_FALSE(bookshelf->IsNavigationPanelShown());
    ASSERT_TRUE(qmProgramCommand(wxID_HELP));
    bookshelf->ShowNavigationPanel(true);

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

// A help book from outside whose contents and index names hold a character reference beyond Unicode
// ("&#x110000;") joins the bookshelf from the Books page like any other: the help window lists its
// entries with the replacement character where the reference stood, and the toolkit does not assert.
TEST_F(WriterFirstHour, AHelpBookNamingNoUnicodeCharacterJoinsTheBookshelf)
{
    qmPreferencesPageMaker maker = qmFindPreferencesPageMaker(wxT("Books"));
    ASSERT_NE(nullptr, maker);
    const wxString book = qmProgramHomeDir().Write(
        wxT("Guide.htb"),
        qmReadFileBytes(qmTestDataDir() + wxT("/helpbooks/help-book-name-character-reference-beyond-unicode.htb")));
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Preferences"));
    auto* page = wxDynamicCast(maker(frame, qmBookSettings::ID_BOOKS_PAGE), qmBookSettings);
    ASSERT_NE(nullptr, page);
    page->TransferDataToWindow();
    // The bookshelf pane open, as the writer may have it, so that its lists take the book at once.
    qmMainFrame& main = qmProgramMainFrame();
    auto* bookshelf = wxDynamicCast(main.m_bookshelfWindow, qmBookshelfWindow);
    ASSERT_NE(nullptr, bookshelf);
    ASSERT_TRUE(qmProgramCommand(wxID_HELP));
    qmSettleWindows();

    qmDialogAnswerer answers;
    answers.Answer([&book](wxDialog* dialog) {
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_TITLE))->ChangeValue(wxT("Guide"));
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_LOCATION))->ChangeValue(book);
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_DESCRIPTION))
            ->ChangeValue(wxT("A guide from a friend."));
        static_cast<wxCheckBox*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_SHOW))->SetValue(true);
        qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
        return dialog->GetReturnCode();
    });
    qmClickButton(page, qmBookSettings::ID_BOOKS_ADD);
    qmSettleWindows();

    const wxString replaced = wxString(wxT("Beyond ")) + wxUniChar(0xFFFD) + wxT(" here");
    const wxHtmlHelpDataItems& contents = bookshelf->GetController()->GetHelpData()->GetContentsArray();
    bool listed = false;
    for (size_t i = 0; i < contents.size(); ++i)
        listed = listed || contents[i].name == replaced;
    EXPECT_TRUE(listed) << "the contents entry, its reference replaced";
    const wxHtmlHelpDataItems& index = bookshelf->GetController()->GetHelpData()->GetIndexArray();
    bool indexed = false;
    for (size_t i = 0; i < index.size(); ++i)
        indexed = indexed || index[i].name == wxString(wxT("Index ")) + wxUniChar(0xFFFD) + wxT(" here");
    EXPECT_TRUE(indexed) << "the index entry, its reference replaced";
    auto* tree = wxDynamicCast(bookshelf->FindWindow(wxID_HTML_TREECTRL), wxTreeCtrl);
    ASSERT_NE(nullptr, tree);
    bool shown = false;
    std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
        {
            shown = shown || tree->GetItemText(item) == replaced;
            walk(item);
        }
    };
    walk(tree->GetRootItem());
    EXPECT_TRUE(shown) << "the help window's tree lists it";
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    ASSERT_TRUE(qmProgramCommand(wxID_HELP));
    page->GetListBox()->SetSelection(int(page->GetListBox()->GetCount()) - 1);
    answers.Answer(wxID_YES);
    qmClickButton(page, qmBookSettings::ID_BOOKS_DELETE);
    frame->Destroy();
}

// The writer adds a document of their own to the bookshelf under a title holding "&", through the Books
// page of the preferences: the bookshelf lists it under that title, in its contents and in its search's
// list of books, not as "&amp;".
TEST_F(WriterFirstHour, ABookWhoseTitleHoldsAnAmpersandIsListedUnderItsOwnTitle)
{
    const wxString notes = qmProgramHomeDir().Write(wxT("Route notes.txt"), "gorse and cliffs");
    const wxString title = wxT("Route notes & co");
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("Books")));
        qmSettleWindows();
        qmClickWindow(dialog->FindWindow(qmBookSettings::ID_BOOKS_ADD));
        qmSettleWindows();
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
    qmAnswerWithRealEvents(answers, [&](wxDialog& properties) {
        wxWindow* titleBox = properties.FindWindow(qmBookPropertiesDialog::ID_BOOK_TITLE);
        ASSERT_TRUE(titleBox);
        qmClickWindow(titleBox);
        qmTypeText(title);
        static_cast<wxTextCtrl*>(properties.FindWindow(qmBookPropertiesDialog::ID_BOOK_LOCATION))->ChangeValue(notes);
        static_cast<wxTextCtrl*>(properties.FindWindow(qmBookPropertiesDialog::ID_BOOK_DESCRIPTION))
            ->ChangeValue(wxT("Walks along the coast."));
        qmClickWindow(properties.FindWindow(qmBookPropertiesDialog::ID_BOOK_OK));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(4602));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    ASSERT_NE(nullptr, qmGetBooksDB().FindBookByTitle(title)) << "the book was not added";

    qmMainFrame& main = qmProgramMainFrame();
    auto* bookshelf = wxDynamicCast(main.m_bookshelfWindow, qmBookshelfWindow);
    ASSERT_NE(nullptr, bookshelf);
    ASSERT_TRUE(qmProgramCommand(wxID_HELP));
    qmSettleWindows();
    EXPECT_TRUE(BookshelfScenarioListsBook(bookshelf, title)) << "the contents";
    auto* books = wxDynamicCast(bookshelf->FindWindow(wxID_HTML_SEARCHCHOICE), wxChoice);
    ASSERT_NE(nullptr, books);
    EXPECT_NE(wxNOT_FOUND, books->FindString(title)) << "the search's list of books";
    EXPECT_FALSE(BookshelfScenarioListsBook(bookshelf, wxT("Route notes &amp; co")));
    ASSERT_TRUE(qmProgramCommand(wxID_HELP));

    // Off the shelf again for the scenarios after this one.
    qmPreferencesPageMaker maker = qmFindPreferencesPageMaker(wxT("Books"));
    ASSERT_NE(nullptr, maker);
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Preferences"));
    auto* page = wxDynamicCast(maker(frame, qmBookSettings::ID_BOOKS_PAGE), qmBookSettings);
    ASSERT_NE(nullptr, page);
    page->TransferDataToWindow();
    page->GetListBox()->SetStringSelection(title);
    answers.Answer(wxID_YES);
    qmClickButton(page, qmBookSettings::ID_BOOKS_DELETE);
    frame->Destroy();
}

// A help book from outside whose zipped entries are damaged (its project does not inflate, and the index's
// header promises 134 MB where 164 bytes follow; reading it as the header says took 2.2 GB) is read within
// the limits of every archive and
// refused from the Books page with the reason: the book stays in the list, off the bookshelf, so the next
// start does not read it again, and says nothing more. A book that was whole when added and is damaged by
// the next start is refused then, once, with a word, and left off the shelf from then on.
TEST_F(WriterFirstHour, AHelpBookWithDamagedEntriesIsRefusedOnceWithAWord)
{
    qmPreferencesPageMaker maker = qmFindPreferencesPageMaker(wxT("Books"));
    ASSERT_NE(nullptr, maker);
    wxHtmlHelpController* shelf = qmProgramMainFrame().GetBookshelfHelpController();
    ASSERT_NE(nullptr, shelf);
    const std::string damaged = qmReadFileBytes(qmTestDataDir() + wxT("/helpbooks/help-book-damaged-entries.htb"));
    ASSERT_FALSE(damaged.empty());
    const wxString book = qmProgramHomeDir().Write(wxT("Broken guide.htb"), damaged);
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Preferences"));
    auto* page = wxDynamicCast(maker(frame, qmBookSettings::ID_BOOKS_PAGE), qmBookSettings);
    ASSERT_NE(nullptr, page);
    page->TransferDataToWindow();
    const unsigned before = page->GetListBox()->GetCount();
    const size_t booksBefore = shelf->GetHelpData()->GetBookRecArray().size();

    qmDialogAnswerer answers;
    answers.Answer([&book](wxDialog* dialog) {
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_TITLE))->ChangeValue(wxT("Broken"));
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_LOCATION))->ChangeValue(book);
        static_cast<wxTextCtrl*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_DESCRIPTION))
            ->ChangeValue(wxT("A guide that came damaged."));
        static_cast<wxCheckBox*>(dialog->FindWindow(qmBookPropertiesDialog::ID_BOOK_SHOW))->SetValue(true);
        qmClickButton(dialog, qmBookPropertiesDialog::ID_BOOK_OK);
        return dialog->GetReturnCode();
    });
    answers.Answer(wxID_OK);
    qmClickButton(page, qmBookSettings::ID_BOOKS_ADD);
    qmSettleWindows();
    ASSERT_EQ(2u, answers.GetShown().size()) << "the writer was not told why the book is not on the shelf";
    const wxString said = answers.GetShown()[1].message;
    EXPECT_NE(wxNOT_FOUND, said.Find(wxT("Broken"))) << said;
    EXPECT_NE(wxNOT_FOUND, said.Find(wxT("book.hhp"))) << said; // the first entry that does not inflate
    EXPECT_EQ(before + 1, page->GetListBox()->GetCount()) << "the book left the list";
    EXPECT_EQ(booksBefore, shelf->GetHelpData()->GetBookRecArray().size()) << "a part of the book is on the shelf";

    // The next start: the book is in the file, off the shelf, and not read again.
    {
        qmBooksDB reread;
        ASSERT_TRUE(reread.ReadBooks(qmBooksDB::GetBooksFilePath()));
        qmBook* kept = reread.FindBookByTitle(wxT("Broken"));
        ASSERT_NE(nullptr, kept);
        EXPECT_FALSE(kept->GetShowInBookshelf());
        wxHtmlHelpController nextStart;
        reread.AddBooksToHelpController(nextStart);
        EXPECT_FALSE(BookshelfScenarioHasBook(nextStart, wxT("Broken")));
        EXPECT_EQ(2u, answers.GetShown().size()) << "the refused book was spoken of again at the next start";
    }

    // Shown again and damaged only by then: refused at that start, with a word, and not at the one after.
    {
        qmBooksDB reread;
        ASSERT_TRUE(reread.ReadBooks(qmBooksDB::GetBooksFilePath()));
        reread.FindBookByTitle(wxT("Broken"))->SetShowInBookshelf(true);
        ASSERT_TRUE(reread.Save());
        wxHtmlHelpController nextStart;
        answers.Answer(wxID_OK);
        reread.AddBooksToHelpController(nextStart);
        qmSettleWindows();
        ASSERT_EQ(3u, answers.GetShown().size()) << "a book refused at the start was refused without a word";
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[2].message.Find(wxT("Broken"))) << answers.GetShown()[2].message;
        EXPECT_FALSE(BookshelfScenarioHasBook(nextStart, wxT("Broken")));
    }
    {
        qmBooksDB reread;
        ASSERT_TRUE(reread.ReadBooks(qmBooksDB::GetBooksFilePath()));
        EXPECT_FALSE(reread.FindBookByTitle(wxT("Broken"))->GetShowInBookshelf());
        wxHtmlHelpController nextStart;
        reread.AddBooksToHelpController(nextStart);
        EXPECT_EQ(3u, answers.GetShown().size()) << "refused again at every start";
    }
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    page->GetListBox()->SetSelection(int(before));
    answers.Answer(wxID_YES);
    qmClickButton(page, qmBookSettings::ID_BOOKS_DELETE);
    frame->Destroy();
}
