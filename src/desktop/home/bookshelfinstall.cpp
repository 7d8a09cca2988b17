#include "desktop/home/bookshelfinstall.h"

#include "desktop/home/booksdb.h"
#include "desktop/home/booksettings.h"
#include "desktop/home/plainlinks.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/toolhooks.h"

namespace
{
class BookshelfToolWindowHooks : public qmToolWindowHooks
{
public:
    void AddBookshelfBooks(wxHtmlHelpController& controller) override
    {
        qmGetBooksDB().AddBooksToHelpController(controller);
        qmToolWindowHooks::AddBookshelfBooks(controller);
    }
};

BookshelfToolWindowHooks g_bookshelfToolWindowHooks;
} // namespace

void qmInstallBookshelf(bool install)
{
    qmKeepPlainLinksModule();
    qmRegisterPreferencesPage(wxT("Books"), install ? &qmMakeBookSettingsPage : nullptr);
    if (install)
        qmAddToolWindowHooks(&g_bookshelfToolWindowHooks);
    else
        qmRemoveToolWindowHooks(&g_bookshelfToolWindowHooks);
}
