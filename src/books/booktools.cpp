/*
 * Connects the journal and notebook windows to the rest of the program through static hook
 * objects, which qmInstallBookTools registers and removes. A call arrives with a window, a frame
 * or a document kind; helpers resolve that to a book tool window, and the work is passed on to its
 * view, document or container. Where a window or frame leads to no book window, the hooks
 * generally hand the call to their base class. The hook objects hold no data of their own, so the
 * current book is looked up anew on every call.
 */
#include "books/booktools.h"

#include "books/bookcontainer.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "foundation/kindcast.h"
#include "outline/structure/outlinespellingdialog.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/booksearchhooks.h"
#include "toolhost/writingaidhooks.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/toolbardefaults.h"
#include "toolhost/tooldocuments.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolwindows.h"
#include "foundation/ui/windowlookup.h"

#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
// The document kinds of the journal and the notebook (the application's numbering).
constexpr int kBookToolsNotebookKind = 2;
constexpr int kBookToolsJournalKind = 3;

// A cast that doubles as the test for ownership: null means the window is no book container and
// the call belongs to someone else.
qmBookContainerWindow* BookToolsContainer(wxWindow* window)
{
    return qmDynamicCast<qmBookContainerWindow>(window);
}

// Takes two steps, from the container to the book window inside it and then to the tool window
// type. Null comes back if either step fails, so a container whose book window is of another type
// is treated like a foreign window.
qmBookToolWindow* BookToolsWindowOf(wxWindow* window)
{
    qmBookContainerWindow* container = BookToolsContainer(window);
    return container ? qmDynamicCast<qmBookToolWindow>(container->GetBookWindow()) : nullptr;
}

// The tool window of the kind in the program's main window, else the first made.
qmBookToolWindow* BookToolsWindowOfKind(bool journal)
{
    // Falls through to FindTool when there is no main frame, or when its container for this kind
    // leads to no tool window.
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
        if (qmBookToolWindow* window =
                BookToolsWindowOf(journal ? frame->GetJournalContainer() : frame->GetNotebookContainer()))
            return window;
    return qmBookToolWindow::FindTool(journal);
}

// Passed by address as the default items of the "Desktop Text Editor" tool bar; the same address
// later tells the uninstall whether the entry is still this one.
void BookToolsDesktopTextEditorTools(wxToolBarCustomisationInfo& info)
{
    AppendRichTextFormattingTools(info);
}

// Overrides that need the tool window go through BookToolsWindowOf, while those concerned with
// looks or layout need only the container. A window that does not resolve goes to the base class
// with its arguments unchanged, so keep that branch when adding an override. UpdateToolBars
// differs in that it calls the base class in every case.
class BookToolWindowHooks : public qmToolWindowHooks
{
public:

    wxDocManager* GetToolDocManager(wxWindow* toolWindow) override
    {
        if (qmBookToolWindow* window = BookToolsWindowOf(toolWindow))
            return window->GetDocManager();
        return qmToolWindowHooks::GetToolDocManager(toolWindow);
    }
    wxString GetToolDocumentTitle(wxWindow* toolWindow) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(toolWindow);
        if (!window)
            return qmToolWindowHooks::GetToolDocumentTitle(toolWindow);
        // A book window without a document is still ours, so it gets an empty title and not the
        // base class's answer.
        qmBookDocument* document = window->GetBookDocument();
        if (!document)
            return wxString();
        // The title is the file name with its extension but without its folder, and a star marks
        // unsaved changes, as in "diary.dat*".
        wxString title = wxFileName(document->GetFilename()).GetFullName();
        if (document->IsModified())
            title += wxT("*");
        return title;
    }
    wxWindow* GetBookWindow(wxWindow* bookContainer) override
    {
        if (qmBookContainerWindow* container = BookToolsContainer(bookContainer))
            return container->GetBookWindow();
        return qmToolWindowHooks::GetBookWindow(bookContainer);
    }
    bool GoToJournalDate(wxWindow* journalContainer, const wxDateTime& date) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(journalContainer);
        if (!window)
            return qmToolWindowHooks::GoToJournalDate(journalContainer, date);
        // The cast fails for a missing view and for a view that is not a journal's, and both give
        // false.
        auto* view = qmDynamicCast<qmJournalView>(window->GetView());
        return view && view->GoToDate(date);
    }
    bool HasNotebookView(wxWindow* notebookContainer) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(notebookContainer);
        if (!window)
            return qmToolWindowHooks::HasNotebookView(notebookContainer);
        // Asks for the type of the view, not just for a window: a notebook window with no view
        // open answers false.
        return qmDynamicCast<qmNotebookView>(window->GetView()) != nullptr;
    }
    bool GoToNotebookPage(wxWindow* notebookContainer, int page) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(notebookContainer);
        if (!window)
            return qmToolWindowHooks::GoToNotebookPage(notebookContainer, page);
        auto* view = qmDynamicCast<qmNotebookView>(window->GetView());
        // A failed move returns before the focus is touched, so the keys stay where they were.
        if (!view || !view->GoToPage(page))
            return false;
        // The writer asked for the page to write on it: the keys go there, not back to the number prompt's
        // parent.
        if (wxRichTextCtrl* editor = window->GetRichTextEditor())
            editor->SetFocus();
        return true;
    }
    bool NewBook(wxWindow* bookContainer, wxWindow* dialogParent) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(bookContainer);
        if (!window)
            return qmToolWindowHooks::NewBook(bookContainer, dialogParent);
        // The caller learns only whether something was made; the pointer itself is not passed on.
        return window->NewBook(dialogParent) != nullptr;
    }
    bool CloseToolDocuments(wxWindow* toolWindow, bool force) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(toolWindow);
        if (!window)
            return qmToolWindowHooks::CloseToolDocuments(toolWindow, force);
        // The history is saved before the close is tried, so it is written even if CloseBook then
        // returns false.
        window->SaveFileHistory();
        return window->CloseBook(force);
    }
    bool GoToAdjacentEntry(wxWindow* bookContainer, bool next) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(bookContainer);
        if (!window)
            return qmToolWindowHooks::GoToAdjacentEntry(bookContainer, next);
        qmBookView* view = window->GetView();
        // Without a view there is no entry to move from, so the request fails here and is not
        // passed to the base class.
        if (!view)
            return false;
        return next ? view->GoToNextPage() : view->GoToPreviousPage();
    }
    void ApplyEditorSettings(wxWindow* toolWindow) override
    {
        // Works on the container alone, so it also reaches one whose book window is not a tool
        // window.
        if (qmBookContainerWindow* container = BookToolsContainer(toolWindow))
            container->UpdateAppearance(true);
        else
            qmToolWindowHooks::ApplyEditorSettings(toolWindow);
    }
    void SetBookFont(wxWindow* bookContainer, const wxFont& font) override
    {
        qmBookContainerWindow* container = BookToolsContainer(bookContainer);
        if (!container)
        {
            qmToolWindowHooks::SetBookFont(bookContainer, font);
            return;
        }
        // The page stays loaded, its sizes following the new zoom: reloading it would end its undo history.
        qmBookWindow* window = container->GetBookWindow();
        // The offset has to be read before SetEditorFont, since FollowZoomChange is given the
        // earlier value. Read afterwards, it could already be the new one and the page would see
        // no change. The 0 stands in when there is no book window and is then not used.
        const int zoomBefore = window ? window->GetZoomOffset() : 0;
        container->SetEditorFont(font, true);
        if (window)
            window->FollowZoomChange(zoomBefore);
    }
    void SetDesktopPage(wxWindow* toolWindow, bool onDesktop) override
    {
        if (qmBookContainerWindow* container = BookToolsContainer(toolWindow))
            container->SetOnDesktop(onDesktop);
        else
            qmToolWindowHooks::SetDesktopPage(toolWindow, onDesktop);
    }
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        // The two identifiers share one factory, and the comparison in the call picks the journal;
        // the notebook is what remains. The frame is not needed for these pages, as book is the
        // parent window.
        if (toolId == qmID_JOURNAL_WINDOW || toolId == qmID_NOTEBOOK_WINDOW)
            return qmCreateBookToolPage(book, toolId == qmID_JOURNAL_WINDOW);
        return qmToolWindowHooks::CreateToolPage(frame, toolId, book);
    }
    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild) override
    {
        // Compares the whole value, so a request that combines this one with other windows does
        // not enter the branch.
        if (windows == qmTOOLBAR_WINDOWS_BOOK_CONTAINERS)
        {
            if (qmMainFrameInterface* main = qmMainFrameAccess(frame))
                for (wxWindow* page : {main->GetJournalContainer(), main->GetNotebookContainer()})
                    if (qmBookContainerWindow* container = BookToolsContainer(page))
                    {
                        // The order matters: the bar is rebuilt if asked for, then shown or
                        // hidden, and the layout comes last so that it works with the bar's final
                        // state.
                        if (rebuild)
                            container->ApplyToolBarCustomisation(wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN |
                                                                 wxBORDER_NONE);
                        container->UpdateToolBarShown();
                        container->LayoutWindows();
                    }
        }
        // Reached in every case, even after the book containers were updated above.
        qmToolWindowHooks::UpdateToolBars(frame, windows, descriptionName, rebuild);
    }

};
// Registered by address in qmInstallBookTools. Being static, it needs no owner and is not deleted
// on removal.
BookToolWindowHooks g_bookToolWindowHooks;

// The application's openings of journals and notebooks.
class BookToolDocumentHandler : public qmToolDocumentHandler
{
public:
    bool ClaimsDocumentKind(int kind) const override
    {
        // This test guards the methods below, which treat every kind other than the journal's as
        // the notebook's. A kind of 5, for example, is refused here but would reach the notebook
        // window if it were passed straight to OpenToolDocument.
        return kind == kBookToolsJournalKind || kind == kBookToolsNotebookKind;
    }
    bool HasToolDocument(int kind) const override
    {
        const qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind);
        // A window alone is not enough; it must have a document at the moment.
        return window && window->GetBookDocument();
    }
    bool OpenToolDocument(int kind, const wxString& path) override
    {
        qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind);
        // The second argument is what separates opening from creating: false here, true in
        // CreateToolDocument. With no tool window of the kind the result is false and nothing is
        // opened.
        return window && window->OpenBook(path, false) != nullptr;
    }
    bool CreateToolDocument(int kind, const wxString& path) override
    {
        qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind);
        return window && window->OpenBook(path, true) != nullptr;
    }
    void ClearToolHistory(int kind) override
    {
        // With no tool window of the kind this does nothing, and the caller is not told.
        if (qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind))
            window->ClearFileHistory();
    }
    bool CloseToolDocument(int kind) override
    {
        qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind);
        // Closes without force, unlike CloseToolDocuments, where the caller decides. False means
        // either that the close did not go through or that there was no window to close.
        return window && window->CloseBook(false);
    }
};
BookToolDocumentHandler g_bookToolDocumentHandler;

// The tool window of the kind in the frame, or null.
qmBookToolWindow* BookToolsWindowInFrame(qmMainFrame* frame, bool journal)
{
    // Looks only in the given frame and, unlike BookToolsWindowOfKind, does not fall back to
    // FindTool, so a search in one frame does not pick up a book window from elsewhere.
    qmMainFrameInterface* main = qmMainFrameAccess(frame);
    return main ? BookToolsWindowOf(journal ? main->GetJournalContainer() : main->GetNotebookContainer()) : nullptr;
}

void BookToolsShowWindow(qmBookToolWindow* window)
{
    if (!window)
        return;
    // The application is asked first and is given the window's parent, which is the container for
    // pages made by qmCreateBookToolPage. Only when there are no application services, or they
    // decline, are the notebooks around the window switched directly.
    qmApplicationServices* app = qmFindApplicationServices();
    if (!app || !app->ShowToolWindow(window->GetParent()))
        ShowWindowInParentNotebooks(window);
}

// The global search reads the open books' entries from their files.
class BookToolSearchHooks : public qmBookSearchHooks
{
public:
    wxString GetOpenBookPath(qmMainFrame* frame, bool journal) override
    {
        qmBookToolWindow* window = BookToolsWindowInFrame(frame, journal);
        if (!window)
            return qmBookSearchHooks::GetOpenBookPath(frame, journal);
        qmBookDocument* document = window->GetBookDocument();
        // An empty path tells the search that the window is there but has no book open.
        return document ? document->GetFilename() : wxString();
    }
    bool GetEntryNames(qmMainFrame* frame, bool journal, wxArrayString& names) override
    {
        qmBookToolWindow* window = BookToolsWindowInFrame(frame, journal);
        if (!window)
            return qmBookSearchHooks::GetEntryNames(frame, journal, names);
        qmBookDocument* document = window->GetBookDocument();
        // The search reads the entries from their files: the page in edit goes there first.
        if (qmBookView* view = window->GetView())
            view->CommitPageInEdit();
        // False when no book is open, in which case names is left as it came.
        return document && document->GetEntryNames(names);
    }
    bool ReadEntryPage(qmMainFrame* frame, bool journal, const wxString& entryName, wxString& page) override
    {
        qmBookToolWindow* window = BookToolsWindowInFrame(frame, journal);
        if (!window)
            return qmBookSearchHooks::ReadEntryPage(frame, journal, entryName, page);
        qmBookDocument* document = window->GetBookDocument();
        // Uses an entry of its own, filled from the file, so the page shown in the view is not
        // disturbed. Text still being edited is seen only if it was committed before, which
        // GetEntryNames does; ask for the names before reading pages.
        qmBookEntry entry(entryName);
        if (!document || !entry.Load(document))
            return false;
        // An entry without this property still counts as read and gives an empty page. False is
        // kept for a closed book or an entry that fails to load.
        const pvProperty* value = entry.FindProperty(wxT("page-value"));
        page = value ? value->GetValueString() : wxString();
        return true;
    }
    wxTextEntryBase* ShowEntry(qmMainFrame* frame, bool journal, const wxString& entryName) override
    {
        qmBookToolWindow* window = BookToolsWindowInFrame(frame, journal);
        if (!window)
            return qmBookSearchHooks::ShowEntry(frame, journal, entryName);
        qmBookView* view = window->GetView();
        // Null tells the caller that the entry is not on show, so it has no editor in which to
        // mark a match. The editor is fetched only after the move.
        if (!view || !view->GoToEntryNamed(entryName))
            return nullptr;
        return window->GetRichTextEditor();
    }
    void ShowBookWindow(qmMainFrame* frame, bool journal) override
    {
        qmBookToolWindow* window = BookToolsWindowInFrame(frame, journal);
        // Returns nothing, so a frame without a book window of this kind is simply left to the
        // base class.
        if (!window)
            qmBookSearchHooks::ShowBookWindow(frame, journal);
        else
            BookToolsShowWindow(window);
    }
};
BookToolSearchHooks g_bookToolSearchHooks;

// The writing prompt inserts its subject into the open book's page editor.
class BookToolWritingAidHooks : public qmWritingAidHooks
{
public:
    wxRichTextCtrl* GetOpenBookEditor(qmMainFrame* frame, int book) override
    {
        // The value is compared with the journal's constant alone, so any other value selects the
        // notebook.
        qmBookToolWindow* window = BookToolsWindowInFrame(frame, book == qmWRITING_PROMPT_INSERT_JOURNAL);
        if (!window)
            return qmWritingAidHooks::GetOpenBookEditor(frame, book);
        // The editor is handed out only while a view exists, so that the prompt is not inserted
        // where no book is open.
        return window->GetView() ? window->GetRichTextEditor() : nullptr;
    }
    void ShowBookWindow(qmMainFrame* frame, int book) override
    {
        qmBookToolWindow* window = BookToolsWindowInFrame(frame, book == qmWRITING_PROMPT_INSERT_JOURNAL);
        if (!window)
            qmWritingAidHooks::ShowBookWindow(frame, book);
        else
            BookToolsShowWindow(window);
    }
};
BookToolWritingAidHooks g_bookToolWritingAidHooks;

// The spelling dialog brings the entry holding a word into view.
void BookToolsShowNotebookPlace(const qmPlotweaveSpellingCheckDialog& dialog)
{
    // The place text is used as an entry name. The view moves only if another entry is on show, so
    // several misspelt words in one entry cause a single page change.
    qmBookToolWindow* window = BookToolsWindowOfKind(false);
    if (auto* view = window ? qmDynamicCast<qmNotebookView>(window->GetView()) : nullptr)
        if (view->GetCurrentEntryName() != dialog.GetPlaceText())
            view->GoToEntryNamed(dialog.GetPlaceText());
}

// Does the same for the journal, where the place text is a day's key: with "2010-05-03" already on
// show, a second word from that day leaves the page alone.
void BookToolsShowJournalPlace(const qmPlotweaveSpellingCheckDialog& dialog)
{
    qmBookToolWindow* window = BookToolsWindowOfKind(true);
    if (auto* view = window ? qmDynamicCast<qmJournalView>(window->GetView()) : nullptr)
        if (view->GetCurrentEntryName() != dialog.GetPlaceText())
            view->GoToEntryNamed(dialog.GetPlaceText());
}
} // namespace

qmBookContainerWindow* qmCreateBookToolPage(wxWindow* parent, bool journal)
{
    // The container is made first because it is the parent of the book window. Its identifier is
    // the one by which CreateToolPage tells journal from notebook.
    auto* container = new qmBookContainerWindow(wxT("Desktop Text Editor"), nullptr, parent,
                                                journal ? qmID_JOURNAL_WINDOW : qmID_NOTEBOOK_WINDOW);
    qmBookWindow* window = nullptr;
    if (journal)
        window = new qmJournalWindow(nullptr, container);
    else
        window = new qmNotebookWindow(nullptr, container);
    // Until this call the container does not know its window, and the lookups through
    // BookToolsWindowOf depend on GetBookWindow returning it.
    container->SetBookWindow(window);
    return container;
}

// Call with true to register everything and with false to undo it. Both halves must list the same
// hooks, so an addition to one needs its counterpart in the other.
void qmInstallBookTools(bool install)
{
    if (install)
    {
        qmAddToolWindowHooks(&g_bookToolWindowHooks);
        qmAddBookSearchHooks(&g_bookToolSearchHooks);
        qmAddWritingAidHooks(&g_bookToolWritingAidHooks);
        qmAddToolDocumentHandler(&g_bookToolDocumentHandler);
        qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationNotebookPage, BookToolsShowNotebookPlace);
        qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationJournalEntry, BookToolsShowJournalPlace);
        // Items registered earlier for this tool bar are kept; ours go in only when there are
        // none.
        if (!qmGetToolBarDefaultItems(wxT("Desktop Text Editor")))
            qmSetToolBarDefaultItems(wxT("Desktop Text Editor"), &BookToolsDesktopTextEditorTools);
        return;
    }
    // Clears the entry only if it is still ours, so items that another part registered under the
    // same name survive.
    if (qmGetToolBarDefaultItems(wxT("Desktop Text Editor")) == &BookToolsDesktopTextEditorTools)
        qmSetToolBarDefaultItems(wxT("Desktop Text Editor"), nullptr);
    // From here the removal runs in the reverse order of the registration. The spelling dialog's
    // functions are reset to null, whoever set them last.
    qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationJournalEntry, nullptr);
    qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationNotebookPage, nullptr);
    qmRemoveToolDocumentHandler(&g_bookToolDocumentHandler);
    qmRemoveWritingAidHooks(&g_bookToolWritingAidHooks);
    qmRemoveBookSearchHooks(&g_bookToolSearchHooks);
    qmRemoveToolWindowHooks(&g_bookToolWindowHooks);
}
