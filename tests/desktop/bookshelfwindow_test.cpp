// The bookshelf window the main window docks: the books it is given (the program's help books and the
// writer's shown books), its navigation panel kept in the settings across windows, and its help popup.
#include "desktop/home/booksdb.h"
#include "desktop/home/bookshelfinstall.h"
#include "desktop/home/bookshelfwindow.h"
#include "projects/projectmanager.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/cshelp.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <memory>

namespace
{
struct BookshelfWindowFixture : ::testing::Test
{
    BookshelfWindowFixture()
    {
        manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, home.File("settings.cnf"), wxEmptyString,
                                           wxCONFIG_USE_LOCAL_FILE),
                          true);
        qmInstallBookshelf(true);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Bookshelf test"), wxDefaultPosition, wxSize(900, 600));
        frame->Show();
    }
    ~BookshelfWindowFixture() override
    {
        // Now, while the settings the windows write into are still there.
        delete frame;
        qmInstallBookshelf(false);
    }

    // The bookshelf as the main window asks for it.
    qmBookshelfWindow* MakeBookshelf()
    {
        wxHtmlHelpWindow* window =
            qmGetToolWindowHooks().CreateBookshelfWindow(frame, 3509, wxTAB_TRAVERSAL, wxHF_DEFAULT_STYLE | wxHF_OPEN_FILES);
        auto* bookshelf = wxDynamicCast(window, qmBookshelfWindow);
        if (bookshelf)
            bookshelf->SetSize(frame->GetClientSize());
        return bookshelf;
    }

    // A generated help book for a document of that title.
    qmBook* MakeBook(const wxString& title, bool shown)
    {
        auto* book = new qmBook;
        book->SetTitle(title);
        book->SetDescription(title + wxT(" described"));
        book->SetLocation(home.Write(wxT("docs/") + title + wxT(".txt"), "words"));
        book->SetShowInBookshelf(shown);
        EXPECT_TRUE(book->CreateHelpBook());
        return book;
    }

    qmTempDir home;
    qmScopedEnv data{wxT("XDG_DATA_HOME"), home.File("data")};
    pmProjectManager manager;
    wxFrame* frame = nullptr;
};

// The books' titles at the top of the contents tree.
wxArrayString BookshelfContentsTitles(qmBookshelfWindow& bookshelf)
{
    wxArrayString titles;
    auto* tree = wxDynamicCast(bookshelf.FindWindow(wxID_HTML_TREECTRL), wxTreeCtrl);
    if (!tree)
        return titles;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        titles.Add(tree->GetItemText(item));
    return titles;
}
} // namespace

TEST_F(BookshelfWindowFixture, ShowsTheHelpBooksAndTheWritersShownBooks)
{
    qmBookshelfWindow* bookshelf = MakeBookshelf();
    ASSERT_NE(nullptr, bookshelf);
    EXPECT_EQ(3509, bookshelf->GetId());
    wxHtmlHelpController* controller = bookshelf->GetController();
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(bookshelf, controller->GetHelpWindow());

    // The program's own help book first, then the writer's books from the books database.
    std::unique_ptr<qmBook> manual(MakeBook(wxT("Manual"), true));
    ASSERT_TRUE(controller->AddBook(wxFileName(manual->GetBookFile()), false));
    qmBooksDB& books = qmGetBooksDB();
    qmBook* own = MakeBook(wxT("Harbour"), true);
    qmBook* hidden = MakeBook(wxT("Attic"), false);
    books.AddBook(own);
    books.AddBook(hidden);
    qmGetToolWindowHooks().AddBookshelfBooks(*controller);
    books.RemoveBook(own);
    books.RemoveBook(hidden);
    delete own;
    delete hidden;

    ASSERT_TRUE(controller->DisplayContents());
    wxArrayString titles = BookshelfContentsTitles(*bookshelf);
    titles.Sort();
    EXPECT_EQ(wxT("Harbour Manual"), wxJoin(titles, ' ')) << "shown books only, the writer's beside the program's";
}

TEST_F(BookshelfWindowFixture, KeepsTheNavigationPanelChoiceForTheNextWindow)
{
    wxConfigBase* config = manager.GetConfig();
    qmBookshelfWindow* bookshelf = MakeBookshelf();
    ASSERT_NE(nullptr, bookshelf);
    ASSERT_TRUE(bookshelf->GetSplitterWindow());
    EXPECT_TRUE(bookshelf->IsNavigationPanelShown()) << "shown until the writer hides it";
    bookshelf->GetSplitterWindow()->SetSashPosition(230);
    const int sash = bookshelf->GetSplitterWindow()->GetSashPosition();

    // Hiding through the hook the main window uses; a window of another kind is not the desktop's.
    EXPECT_TRUE(qmGetToolWindowHooks().ShowBookshelfNavigationPanel(bookshelf, false));
    EXPECT_FALSE(bookshelf->IsNavigationPanelShown());
    bookshelf->ShowNavigationPanel(false);
    EXPECT_FALSE(bookshelf->IsNavigationPanelShown()) << "hiding twice changes nothing";
    EXPECT_FALSE(qmGetToolWindowHooks().ShowBookshelfNavigationPanel(frame, false));
    delete bookshelf;
    EXPECT_FALSE(config->ReadBool(wxT("/EmbeddedHelp/hcNavigPanel"), true));

    // A new window opens with the panel hidden, and shows it again where the sash was.
    bookshelf = MakeBookshelf();
    ASSERT_NE(nullptr, bookshelf);
    EXPECT_FALSE(bookshelf->IsNavigationPanelShown()) << "the choice is kept under EmbeddedHelp";
    bookshelf->ShowNavigationPanel(true);
    ASSERT_TRUE(bookshelf->IsNavigationPanelShown());
    EXPECT_EQ(sash, bookshelf->GetSplitterWindow()->GetSashPosition());
    EXPECT_EQ(bookshelf->GetSplitterWindow()->GetWindow2(), bookshelf->GetHtmlWindow());
    delete bookshelf;
    EXPECT_TRUE(config->ReadBool(wxT("/EmbeddedHelp/hcNavigPanel"), false));
    bookshelf = MakeBookshelf();
    ASSERT_NE(nullptr, bookshelf);
    EXPECT_TRUE(bookshelf->IsNavigationPanelShown());
}

TEST_F(BookshelfWindowFixture, HelpPopupNamesTheBookshelfAndLinksItsTopic)
{
    wxSimpleHelpProvider provider;
    wxHelpProvider* previous = wxHelpProvider::Set(&provider);
    qmBookshelfWindow* bookshelf = MakeBookshelf();
    wxHelpProvider::Set(previous);
    ASSERT_NE(nullptr, bookshelf);
    const wxString help = provider.GetHelp(bookshelf);
    EXPECT_NE(wxNOT_FOUND, help.Find(wxT("<a href=\"cancel\">"))) << "a title row with a close link";
    EXPECT_NE(wxNOT_FOUND, help.Find(wxT("<b>Bookshelf</b>")));
    EXPECT_NE(wxNOT_FOUND, help.Find(wxT("Read the Quillmere manual and e-books here.")));
    EXPECT_NE(wxNOT_FOUND, help.Find(wxT("<a href=\"helpid:1031\">")));
}
