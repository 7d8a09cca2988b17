/*
 * Connects the bookshelf to its host through one hooks object and one preferences page, both
 * switched by a single install flag. Once added, the hooks create the reader window, fill its help
 * controller and fold its navigation panel, deferring to the base hooks where they don't handle a
 * request themselves.
 */
#include "desktop/home/bookshelfinstall.h"

#include "desktop/home/booksdb.h"
#include "desktop/home/booksettings.h"
#include "desktop/home/bookshelfwindow.h"
#include "desktop/home/plainlinks.h"
#include "foundation/kindcast.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/toolhooks.h"

namespace
{
class BookshelfToolWindowHooks : public qmToolWindowHooks
{
public:
    void AddBookshelfBooks(wxHtmlHelpController& controller) override
    {
        // The writer's books go in before whatever the base hooks add.
        qmGetBooksDB().AddBooksToHelpController(controller);
        qmToolWindowHooks::AddBookshelfBooks(controller);
    }

    wxHtmlHelpWindow* CreateBookshelfWindow(wxWindow* parent, int id, long style, int helpStyle) override
    {
        return new qmBookshelfWindow(parent, id, wxDefaultPosition, wxDefaultSize, int(style), helpStyle);
    }

    bool ShowBookshelfNavigationPanel(wxWindow* bookshelfWindow, bool show) override
    {
        auto* bookshelf = qmDynamicCast<qmBookshelfWindow>(bookshelfWindow);
        // A null pointer or another kind of window fails the cast, so the base hooks decide the
        // result.
        if (!bookshelf)
            return qmToolWindowHooks::ShowBookshelfNavigationPanel(bookshelfWindow, show);
        bookshelf->ShowNavigationPanel(show);
        return true;
    }
};

BookshelfToolWindowHooks g_bookshelfToolWindowHooks;
} // namespace

void qmInstallBookshelf(bool install)
{
    qmKeepPlainLinksModule();
    // Removal passes a null maker under the same page name.
    qmRegisterPreferencesPage(wxT("Books"), install ? &qmMakeBookSettingsPage : nullptr);
    if (install)
        qmAddToolWindowHooks(&g_bookshelfToolWindowHooks);
    else
        qmRemoveToolWindowHooks(&g_bookshelfToolWindowHooks);
}
