/*
 * Shows a book of numbered pages, with the page number as the only position it works from.
 * Previous, next, named and initial moves are all turned into a number for GoToPage, which formats
 * the entry key, leaves the current entry and shows the new one. The number is not stored in the
 * view but read back from the current entry's name. GoToPage also notes it in the document's
 * properties, where ShowInitialPage finds it when the book is opened again.
 */
#include "books/notebookview.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookkeys.h"
#include "books/bookwindow.h"
#include "books/journalview.h"
#include "projects/projectmanager.h"
#include "projects/settingsdialog.h"

#include <wx/intl.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmNotebookView, qmBookView);

wxBEGIN_EVENT_TABLE(qmNotebookView, qmBookView)
    EVT_MENU(qmID_BOOK_SPELLING, qmNotebookView::OnSpelling)
    EVT_UPDATE_UI(qmID_BOOK_SPELLING, qmNotebookView::OnUpdateSpelling)
wxEND_EVENT_TABLE()

bool qmNotebookView::OnCreate(wxDocument* document, long /*flags*/)
{
    qmAttachBookViewToWindow(this, document, false);
    return true;
}

wxString qmNotebookView::FormatPageKey(int page)
{
    return qmFormatNotebookKey(page);
}

int qmNotebookView::GetCurrentPageNumber() const
{
    // Derived from the key at each call, so it cannot differ from the shown entry: "012" gives 12.
    return m_currentEntry ? qmParseNotebookKey(m_currentEntry->GetName()) : 0;
}

wxString qmNotebookView::GetBookName() const
{
    return GetDocument() ? GetBookTitle() : wxString(wxT("Notebook"));
}

bool qmNotebookView::GoToPage(int page)
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    // A null entry means the current page was not left; "last-page" then keeps its old value, as
    // it is written only after the move.
    qmBookEntry* entry = LeaveForEntry(FormatPageKey(page));
    if (!entry)
        return false;
    GoToEntry(entry);
    // Noted without marking the book: it reaches the file with the next save of the header.
    document->GetProperties().SetPropertyString(wxT("last-page"), wxString::Format(wxT("%d"), page));
    return true;
}

bool qmNotebookView::GoToPreviousPage()
{
    const int page = GetCurrentPageNumber();
    // Page 1 is the lower end. The test for an entry comes first in meaning too: without one the
    // number is 0 and there is no page to count from.
    return m_currentEntry && page > 1 && GoToPage(page - 1);
}

bool qmNotebookView::GoToNextPage()
{
    // No upper end is tested: from page 12 this asks for 13 whether or not it was written on.
    return m_currentEntry && GoToPage(GetCurrentPageNumber() + 1);
}

void qmNotebookView::ShowInitialPage()
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return;
    const wxString last = document->GetProperties().GetPropertyString(wxT("last-page"));
    // GoToPage stores the plain number, "12" and not "012", and the key parser reads it back. A
    // book without the property starts at page 1.
    const int page = last.empty() ? 1 : qmParseNotebookKey(last);
    GoToPage(page);
}

bool qmNotebookView::GoToEntryNamed(const wxString& name)
{
    return GoToPage(qmParseNotebookKey(name));
}

wxString qmNotebookView::GetContentsHtml()
{
    return MakeContentsHtml(_("Notebook Contents"), false);
}

wxString qmNotebookView::GetEntryTitle(const wxString& name) const
{
    return qmNotebookHeadingForKey(name);
}

wxString qmNotebookView::GetPageCaption() const
{
    if (!m_currentEntry)
        return wxString();
    return wxString::Format(wxT("%s, %s %d"), GetBookName(), _("Page"), GetCurrentPageNumber());
}

wxMenu* qmNotebookView::CreateMenu()
{
    auto* menu = new wxMenu;
    menu->Append(wxID_OPEN, _("Open Notebook..."));
    menu->Append(wxID_NEW, _("New Notebook..."));
    menu->Append(qmID_NOTEBOOK_SHOW_IN_BROWSER, _("Show Notebook in Browser"));
    menu->AppendSeparator();
    menu->Append(qmID_BOOK_PREVIOUS_PAGE, _("Previous Page\tCtrl+PgUp"), _("Goes to the previous notebook page"));
    menu->Append(qmID_BOOK_NEXT_PAGE, _("Next Page\tCtrl+PgDn"), _("Goes to the next notebook page"));
    menu->AppendSeparator();
    menu->Append(qmID_BOOK_INDEX, _("Index"), _("Shows an index of notebook pages"));
    menu->Append(qmID_NOTEBOOK_GO_TO_PAGE, _("Go To Page..."), _("Prompts for a page to show"));
    menu->Append(qmID_BOOK_WORD_COUNT, _("Word Count"), _("Shows a word count for this page and the whole notebook"));
    return menu;
}

void qmNotebookView::EditSettings()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Without a project manager the dialog simply has no parent.
    wxWindow* parent = manager ? manager->GetActiveFrame() : nullptr;
    pmSettingsDialog dialog(parent, wxID_ANY, _("Settings"), wxDefaultPosition, wxDefaultSize,
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // The dialog opens at its first page while it has no "Notebook" page.
    dialog.SelectPage(wxT("Notebook"));
    dialog.ShowModal();
}

void qmNotebookView::OnSpelling(wxCommandEvent&)
{
    CheckSpelling(m_bookWindow ? m_bookWindow->GetRichTextEditor() : nullptr);
}

void qmNotebookView::OnUpdateSpelling(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}
