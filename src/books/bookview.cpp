/*
 * Keeps the page editor of the book window in step with one current entry and page, and carries
 * the commands that work on the whole book. Page switches funnel into SetCurrentPage, which stores
 * the editor into the page being left, swaps the current pointers and loads the new page. Spell
 * check, word count, printing and export read entries from their files, not from the editor, so
 * they call CommitPageInEdit first. Printing and the browser page both go through WriteBookHtml,
 * where empty selection arrays stand for the whole book. The print asker and the export runner are
 * function pointers shared by the views and null until installed.
 */
#include "books/bookview.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookindex.h"
#include "books/bookwindow.h"
#include "controls/documentpropertiesdialog.h"
#include "controls/pvhtmlwindow.h"
#include "foundation/files/workfolder.h"
#include "foundation/text/htmlbuilder.h"
#include "toolhost/fileopening.h"
#include "projects/htmlprinting.h"
#include "projects/projectmanager.h"
#include <wx/config.h>
#include "foundation/encodings/encodingdetect.h"
#include "foundation/kindcast.h"
#include "outline/structure/outlinespelling.h"
#include "outline/structure/outlinespellingdialog.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/xmltext.h"
#include "spelling/spellingengine.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settingshost.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/utils.h>

// wxWidgets creates objects of a dynamic class through the default constructor, so the view must
// stay constructible without arguments; window and document are attached later.
wxIMPLEMENT_DYNAMIC_CLASS(qmBookView, wxView);

// The journal and notebook browser ids share one handler, because the attached document decides
// what is shown. Events that find no entry here go on to wxView's own table.
wxBEGIN_EVENT_TABLE(qmBookView, wxView)
    EVT_MENU(wxID_PRINT, qmBookView::OnPrint)
    EVT_MENU(wxID_PREVIEW, qmBookView::OnPreview)
    EVT_MENU(wxID_PRINT_SETUP, qmBookView::OnPrintSetup)
    EVT_MENU(wxID_FIND, qmBookView::OnFind)
    EVT_MENU(qmID_BOOK_REPLACE, qmBookView::OnReplace)
    EVT_MENU(qmID_BOOK_PRINT_ENTRY, qmBookView::OnPrintEntry)
    EVT_MENU(qmID_BOOK_PREVIEW_ENTRY, qmBookView::OnPreviewEntry)
    EVT_MENU(qmID_BOOK_WORD_COUNT, qmBookView::OnWordCount)
    EVT_MENU(qmID_BOOK_PREVIOUS_PAGE, qmBookView::OnPreviousPage)
    EVT_MENU(qmID_BOOK_NEXT_PAGE, qmBookView::OnNextPage)
    EVT_UPDATE_UI(qmID_BOOK_PRINT_ENTRY, qmBookView::OnUpdatePrintEntry)
    EVT_UPDATE_UI(qmID_BOOK_PREVIEW_ENTRY, qmBookView::OnUpdatePrintEntry)
    EVT_UPDATE_UI(wxID_PRINT, qmBookView::OnUpdateEnabled)
    EVT_UPDATE_UI(wxID_PREVIEW, qmBookView::OnUpdateEnabled)
    EVT_UPDATE_UI(wxID_PRINT_SETUP, qmBookView::OnUpdateEnabled)
    EVT_UPDATE_UI(wxID_FIND, qmBookView::OnUpdateEnabled)
    EVT_UPDATE_UI(qmID_BOOK_REPLACE, qmBookView::OnUpdateEnabled)
    EVT_UPDATE_UI(qmID_BOOK_WORD_COUNT, qmBookView::OnUpdateEnabled)
    EVT_UPDATE_UI(qmID_BOOK_PREVIOUS_PAGE, qmBookView::OnUpdateEnabled)
    EVT_UPDATE_UI(qmID_BOOK_NEXT_PAGE, qmBookView::OnUpdateEnabled)
    EVT_MENU(qmID_BOOK_JOURNAL_IN_BROWSER, qmBookView::OnShowInBrowser)
    EVT_MENU(qmID_BOOK_NOTEBOOK_IN_BROWSER, qmBookView::OnShowInBrowser)
    EVT_MENU(qmID_BOOK_PROPERTIES_COMMAND, qmBookView::OnProperties)
    EVT_UPDATE_UI(qmID_BOOK_INDEX_COMMAND, qmBookView::OnUpdateWithDocument)
    EVT_UPDATE_UI(qmID_BOOK_JOURNAL_IN_BROWSER, qmBookView::OnUpdateWithDocument)
    EVT_UPDATE_UI(qmID_BOOK_NOTEBOOK_IN_BROWSER, qmBookView::OnUpdateWithDocument)
    EVT_UPDATE_UI(qmID_BOOK_PROPERTIES_COMMAND, qmBookView::OnUpdateEnabled)
    EVT_MENU(qmID_BOOK_EXPORT_COMMAND, qmBookView::OnExport)
    EVT_UPDATE_UI(qmID_BOOK_EXPORT_COMMAND, qmBookView::OnUpdateExport)
wxEND_EVENT_TABLE()

namespace
{
// The main window as a parent for the view's messages; null without one.
wxWindow* BookViewMessageParent()
{
    return qmMainFrameWindow(GetMainFrame());
}

// The first page's "page-value" of the named entry as its file holds it; empty when unreadable.
wxString BookViewReadEntryText(const qmBookDocument* document, const wxString& name)
{
    // The file is read into a scratch entry, so the entry objects held by the document, with their
    // unsaved changes, stay untouched. It also means that text not yet saved is not seen here.
    qmBookEntry entry(name);
    if (!entry.Load(document))
        return wxString();
    const qmBookPage* page = entry.GetPages().GetPage(0);
    return page ? page->GetProperties().GetPropertyString(wxT("page-value")) : wxString();
}
} // namespace

qmBookView::qmBookView() = default;

qmBookView::~qmBookView() = default;

// Null is a normal answer, for instance after the view lost its document, so callers test it
// before use.
qmBookDocument* qmBookView::GetBookDocument() const
{
    return qmDynamicCast<qmBookDocument>(GetDocument());
}

wxString qmBookView::GetBookTitle() const
{
    const wxDocument* document = GetDocument();
    // Only the last extension is cut off: a file named Trip.2.book gives the title Trip.2.
    return document ? wxFileName(document->GetFilename()).GetName() : wxString();
}

wxString qmBookView::GetCurrentEntryName() const
{
    return m_currentEntry ? m_currentEntry->GetName() : wxString();
}

// ---- Page switching ----

bool qmBookView::GoToEntryPage(qmBookEntry* entry, int pageIndex)
{
    return ShowEntryPage(entry, pageIndex, m_bookWindow);
}

bool qmBookView::GoToEntry(qmBookEntry* entry)
{
    return ShowEntry(entry, m_bookWindow);
}

bool qmBookView::ShowEntry(qmBookEntry* entry, qmBookWindow* window)
{
    return ShowEntryPage(entry, 0, window);
}

bool qmBookView::ShowEntryPage(qmBookEntry* entry, int pageIndex, qmBookWindow* window)
{
    qmBookPage* page = nullptr;
    // The index is tested before the cast, since a negative number would turn into a huge size_t.
    // A null entry or page still goes on to SetCurrentPage, which then leaves the old page and
    // shows none.
    if (entry && pageIndex >= 0)
        page = entry->GetPages().GetPage(size_t(pageIndex));
    return SetCurrentPage(entry, page, window);
}

// The true result does not say that a page is shown: a null entry or page is accepted too and
// leaves both current pointers null. The two are set together or not at all, so a current entry
// implies a current page.
bool qmBookView::SetCurrentPage(qmBookEntry* entry, qmBookPage* page, qmBookWindow* window)
{
    qmBookEntry* previousEntry = m_currentEntry;
    qmBookPage* previousPage = m_currentPage;
    // Leaving comes first, while the members still name the old page. The window's transfer takes
    // no page argument, so swapping the pointers earlier could put the old text into the new page.
    OnLeavePage(previousEntry, previousPage, entry, page, window);
    m_currentEntry = nullptr;
    m_currentPage = nullptr;
    if (entry && page)
    {
        m_currentEntry = entry;
        m_currentPage = page;
        // The new pointers are already in place when the page is entered, so the transfer into the
        // editor and any override see the new page as current.
        OnEnterPage(entry, page, previousEntry, previousPage, window);
    }
    // Done also when no page is shown any more, so the caption of the page just left does not
    // linger.
    if (window && !window->GetHeaderRect().IsEmpty())
        window->RefreshRect(window->GetHeaderRect());
    return true;
}

void qmBookView::OnLeavePage(qmBookEntry* previousEntry, qmBookPage* previousPage, qmBookEntry* /*entry*/,
                             qmBookPage* /*page*/, qmBookWindow* window)
{
    // Runs even when the same page is shown again: the editor is stored into the page, and
    // OnEnterPage then skips the reload. With no previous page there is nothing to store into.
    if (window && previousEntry && previousPage)
        window->TransferDataFromWindow();
}

void qmBookView::OnEnterPage(qmBookEntry* entry, qmBookPage* page, qmBookEntry* previousEntry,
                             qmBookPage* previousPage, qmBookWindow* window)
{
    // The same page again keeps the editor as it is (caret, undo history).
    if (window && !(entry == previousEntry && page == previousPage))
        window->TransferDataToWindow();
}

void qmBookView::ClearPage()
{
    // Goes through the normal switch so that the text in the editor reaches its page before the
    // editor is emptied below. In the other order the page would be overwritten with nothing.
    ShowEntryPage(nullptr, 0, m_bookWindow);
    m_currentEntry = nullptr;
    m_currentPage = nullptr;
    if (m_bookWindow)
        m_bookWindow->ClearEditor();
    OnPageCaptionChanged(wxString());
}

bool qmBookView::CommitPageInEdit()
{
    // The editor is not read here. The document's Save comes back to SaveCurrentEntry through its
    // first view, and that stores the editor. Without a document there is nothing to lose, so the
    // answer is true; callers that need a book test for it themselves.
    qmBookDocument* document = GetBookDocument();
    return !document || document->Save();
}

bool qmBookView::SaveCurrentEntry()
{
    if (!m_currentEntry)
        return true;
    // Save writes what the entry holds, so the editor must be stored into it first. Without a
    // window the entry is written as it stands.
    if (m_bookWindow)
        m_bookWindow->TransferDataFromWindow();
    return m_currentEntry->Save(GetBookDocument());
}

// Only prepares the target and does not switch to it: the caller shows the returned entry, and the
// current page stays until then. Null also comes back when the view has no book.
qmBookEntry* qmBookView::LeaveForEntry(const wxString& name)
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return nullptr;
    // Cancel in the saving problem keeps the writer on the page whose words did not reach the disk.
    if (m_currentEntry && m_currentEntry->IsModified() && !SaveCurrentEntry())
        return nullptr;
    qmBookEntry* entry = document->FindEntry(name);
    if (!entry)
    {
        // Only in memory until text is typed and saved.
        entry = new qmBookEntry(name);
        entry->AddDefaultPage();
        document->AddEntry(entry);
    }
    if (!entry->IsLoaded())
    {
        entry->Load(document);
        // An entry whose file gave no pages still gets one, so that page 0 exists for the switch
        // that follows.
        if (entry->GetPages().GetCount() == 0)
            entry->AddDefaultPage();
    }
    return entry;
}

bool qmBookView::ShowIndex(wxWindow* parent)
{
    if (m_indexFrame || !GetBookDocument() || !m_bookWindow)
        return false;
    // The pointer doubles as the mark that an index is open. Whoever closes the frame must reset
    // it through SetIndexFrame, otherwise ShowIndex keeps refusing and OnClose calls Destroy on a
    // window that is gone.
    m_indexFrame = new qmBookIndexFrame(this, parent, wxID_ANY);
    return true;
}

// ---- wxView ----

bool qmBookView::OnCreate(wxDocument* /*document*/, long /*flags*/)
{
    // The view makes no frame of its own, as the book window attaches it. The answer must be true,
    // because wxWidgets drops a view whose OnCreate fails.
    return true;
}

// Pure virtual in wxView, so it has to exist; the page is shown by the editor control and needs no
// drawing here.
void qmBookView::OnDraw(wxDC* /*dc*/) {}

void qmBookView::OnUpdate(wxView* /*sender*/, wxObject* /*hint*/)
{
    if (!m_bookWindow)
        return;
    qmBookDocument* document = GetBookDocument();
    // A book without a style sheet leaves the window's current styles alone.
    if (document && document->GetStyleSheet())
        m_bookWindow->ApplyDocumentStyleSheet(document->GetStyleSheet());
    m_bookWindow->Refresh();
}

bool qmBookView::OnClose(bool deleteWindow)
{
    // The base closes the document, which may ask about unsaved changes. It runs before anything
    // is torn down, so a refusal leaves view, window and index as they were.
    if (!wxView::OnClose(deleteWindow))
        return false;
    if (m_indexFrame)
    {
        m_indexFrame->Destroy();
        m_indexFrame = nullptr;
    }
    qmBookWindow* window = m_bookWindow;
    // Detaches only itself: if the window already belongs to another view, that link must stay.
    if (window && window->GetView() == this)
        window->SetView(nullptr);
    // The pointers are dropped before the editor is emptied below. With no current entry,
    // OnLeavePage and SaveCurrentEntry store nothing, so the emptied editor cannot end up in a
    // page.
    m_currentEntry = nullptr;
    m_currentPage = nullptr;
    m_bookWindow = nullptr;
    if (window)
    {
        window->ClearEditor();
        window->ShowPageEditor(false);
        window->Refresh();
    }
    Activate(false);
    return true;
}

void qmBookView::OnClosingDocument()
{
    // wxDocument tells its views about closing before it deletes its contents, so the pointers to
    // entry and page are let go while their objects still exist.
    ClearPage();
}

// ---- Spell check ----

int qmBookView::GetSpellingPlaceKind() const
{
    // The comparison uses the untranslated tool name. Any other name, the base's empty one
    // included, counts as a notebook.
    return GetToolName() == wxT("Journal") ? qmPlotweaveSpellingCheckDialog::LocationJournalEntry
                                           : qmPlotweaveSpellingCheckDialog::LocationNotebookPage;
}

bool qmBookView::CheckSpelling(wxRichTextCtrl* editor)
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    // The loop below reads each entry from its file, so what was typed last must be there before
    // the names are listed.
    CommitPageInEdit();
    wxArrayString names;
    if (!document->GetEntryNames(names) || names.empty())
        return false;
    int start = m_currentEntry ? names.Index(m_currentEntry->GetName()) : 0;
    // A current entry missing from the list makes the check start at the first name.
    if (start == wxNOT_FOUND)
        start = 0;

    wxWindow* parent = BookViewMessageParent();
    qmMySpellInterface* engine = qmGetApplicationSpellingEngine();
    // Saying "completed" when nothing could be checked would tell the writer the book is clean.
    if (!engine || !engine->IsInitialized())
    {
        wxMessageBox(_("Please select a dictionary in the Spelling preferences before trying to check spelling."),
                     _("Spell Check"), wxOK | wxICON_INFORMATION, parent);
        return false;
    }
    auto* dialog = new qmPlotweaveSpellingCheckDialog(
        parent, nullptr, qmPlotweaveSpellingCheckDialog::ID_PLOTWEAVE_SPELLING_DIALOG,
        _("Spelling:") + wxT(" ") + qmGetSettingsHost().GetDictionaryLanguage(), wxDefaultPosition, wxSize(267, 185));
    engine->SetUserInterface(dialog);
    const int kind = GetSpellingPlaceKind();
    // Walks the names as a ring from the start entry. With four names and start 2 the order is 2,
    // 3, 0, 1; the next step gives 2 again and ends the loop. A single name is checked once.
    for (int index = start;;)
    {
        const wxString& name = names[size_t(index)];
        dialog->SetPlaceLocation(kind, name);
        const wxString text = BookViewReadEntryText(document, name);
        if (!text.empty())
        {
            const wxString checked = engine->CheckSpelling(text);
            // Chooses where a correction goes. This is set only when the checked entry is the
            // shown one and the caller's editor is the book window's own; then the page is changed
            // and the editor reloaded from it. It is the entry's first page, the same one the text
            // was read from.
            qmBookPage* shownPage = m_currentEntry && m_currentEntry->GetName() == name && m_bookWindow &&
                                            editor == m_bookWindow->GetRichTextEditor()
                                        ? m_currentEntry->GetPages().GetPage(0)
                                        : nullptr;
            if (checked != text && shownPage)
            {
                // The corrected page is shown as every page is, at the window's zoom: loaded into the editor
                // as stored, it came up at the sizes of the file until the page was left.
                shownPage->GetProperties().SetPropertyString(wxT("page-value"), checked);
                m_bookWindow->TransferDataToWindow();
                // The correction is only in memory so far. Both marks are needed: LeaveForEntry
                // looks at the entry's mark to decide on saving, and the document's mark makes the
                // book count as changed.
                m_currentEntry->SetModified(true);
                document->Modify(true);
            }
            else if (checked != text && editor && m_currentEntry && m_currentEntry->GetName() == name)
            {
                // Here the editor is not the book window's, so the text is loaded into it
                // directly. Rich text XML has to go through the handler, as SetValue would show
                // the tags as words.
                if (IsXmlText(checked))
                {
                    editor->SetValue(wxEmptyString);
                    wxStringInputStream input(checked);
                    wxRichTextXMLHandler handler;
                    // Lets wxWidgets replace common font names with the platform's equivalents
                    // while loading.
                    handler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
                    wxLoadRichTextXmlChecked(handler, editor->GetBuffer(), input);
                    editor->Refresh();
                    // The handler fills the buffer behind the control's back, so the control is
                    // marked as changed by hand.
                    editor->MarkDirty();
                }
                else
                {
                    editor->Freeze();
                    editor->SetValue(checked);
                    editor->Thaw();
                }
                m_currentEntry->SetModified(true);
                document->Modify(true);
            }
            else if (checked != text)
            {
                // An entry that is not shown gets its correction straight into its file.
                qmBookEntry entry(name);
                // Loaded afresh instead of reusing the text read above, since the whole entry is
                // written back and only the first page's text may change. Saved at once, because
                // no later page switch would save this scratch entry.
                if (entry.Load(document))
                {
                    if (entry.GetPages().GetCount() == 0)
                        entry.AddDefaultPage();
                    entry.GetPages().GetPage(0)->GetProperties().SetPropertyString(wxT("page-value"), checked);
                    entry.SetModified(true);
                    entry.Save(document);
                }
            }
        }
        // Tested after the correction was stored, so closing the dialog keeps what the engine
        // returned for this entry.
        if (dialog->GetLastAction() == SpellActionClose)
            break;
        index = (index + 1) % int(names.size());
        if (index == start)
            break;
    }
    // The engine belongs to the application and outlives this call, so it must not keep pointing
    // at this dialog.
    engine->SetUserInterface(nullptr);
    wxMessageBox(_("Spelling check completed."), _("Spell Check"), wxOK | wxICON_INFORMATION, parent);
    return true;
}

// ---- Word count ----

bool qmBookView::CountBookWords(int& pageWords, int& totalWords)
{
    // Both counts are set before the first return, so they are defined on failure too. With
    // entries of 120, 80 and 50 words and the second one shown, the results are 80 for the page
    // and 250 in total.
    pageWords = 0;
    totalWords = 0;
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    const wxString current = GetCurrentEntryName();
    CommitPageInEdit();
    wxArrayString names;
    if (!document->GetEntryNames(names))
        return false;
    for (const wxString& name : names)
    {
        wxString text = BookViewReadEntryText(document, name);
        // Without this the XML tags and attributes would be counted as words.
        if (IsXmlText(text))
            text = RichTextXmlToPlainText(text);
        int characters = 0;
        const int words = CountWords(text, characters);
        totalWords += words;
        // Without a shown entry the page count stays 0 while the total is still complete.
        if (!current.empty() && name == current)
            pageWords += words;
    }
    return true;
}

bool qmBookView::ShowWordCount()
{
    int pageWords = 0;
    int totalWords = 0;
    if (!CountBookWords(pageWords, totalWords))
        return false;
    wxMessageBox(wxString::Format(_("Word count for %s\n\nThis page: %d\nTotal: %d"), GetBookTitle(), pageWords,
                                  totalWords),
                 _("Word Count"), wxOK | wxICON_INFORMATION, BookViewMessageParent());
    return true;
}

// ---- Printing ----

bool qmBookView::PrintEntry(bool preview)
{
    if (!GetBookDocument() || !m_currentEntry || !CommitPageInEdit())
        return false;
    // A selection of one name with flag 1 makes PrintSelection admit just this entry. Leaving the
    // arrays empty would print the whole book.
    wxArrayString names;
    names.Add(m_currentEntry->GetName());
    wxArrayInt flags;
    flags.Add(1);
    PrintSelection(names, flags, preview);
    return false;
}

namespace
{
qmBookPrintSelectionsAsker g_bookPrintSelectionsAsker = nullptr;

bool BookViewAskEveryTime()
{
    const wxString key = wxT("General/ShowBookAndScrapbookPrintSelectionsDialog");
    // The project settings come first and wxConfig is the fallback. Get(false) does not create a
    // config object, and without one the answer is to ask.
    if (pmProjectManager* projects = pmProjectManager::GetProjectManager())
        return projects->GetBoolSetting(key, true);
    wxConfigBase* config = wxConfigBase::Get(false);
    return !config || config->ReadBool(key, true);
}
} // namespace

qmBookExportRunner g_bookExportRunner = nullptr;

qmBookExportRunner qmSetBookExportRunner(qmBookExportRunner runner)
{
    qmBookExportRunner previous = g_bookExportRunner;
    g_bookExportRunner = runner;
    return previous;
}

void qmBookView::OnExport(wxCommandEvent&)
{
    qmBookDocument* book = GetBookDocument();
    if (!book || !g_bookExportRunner)
        return;
    // The export reads the entries from their files: what the writer typed goes in.
    if (!CommitPageInEdit())
        return;
    const wxString path = book->GetFilename();
    // The wizard gets the top-level window around the book as its parent, so it also fits a book
    // shown outside the main window.
    wxWindow* parent = m_bookWindow ? wxGetTopLevelParent(m_bookWindow) : BookViewMessageParent();
    g_bookExportRunner(*this, parent, path, _("Export ") + wxFileName(path).GetFullName());
}

void qmBookView::OnUpdateExport(wxUpdateUIEvent& event)
{
    event.Enable(g_bookExportRunner && GetBookDocument());
}

qmBookPrintSelectionsAsker qmSetBookPrintSelectionsAsker(qmBookPrintSelectionsAsker asker)
{
    qmBookPrintSelectionsAsker previous = g_bookPrintSelectionsAsker;
    g_bookPrintSelectionsAsker = asker;
    return previous;
}

bool qmBookView::PrintBook(bool preview)
{
    // The selections are listed, and previewed, from the files.
    if (!GetBookDocument() || !CommitPageInEdit())
        return false;
    // Left empty when nobody is asked, which PrintSelection takes as every entry.
    wxArrayString names;
    wxArrayInt flags;
    if (g_bookPrintSelectionsAsker && BookViewAskEveryTime())
    {
        const wxString title = (preview ? _("Preview") : _("Print")) + wxT(" ") + GetBookTitle();
        if (!g_bookPrintSelectionsAsker(*this, preview, title, names, flags))
            return false;
    }
    PrintSelection(names, flags, preview);
    return false;
}

bool qmBookView::PrintSelection(const wxArrayString& names, const wxArrayInt& flags, bool preview)
{
    if (!GetBookDocument())
        return false;
    // Clears the files of earlier prints before new ones are written. The new page is listed only
    // after it was written, so this call cannot remove it.
    DeleteTemporaryPrintFiles();
    const wxString folder = GetBookPrintFolder();
    if (folder.empty())
        return false;
    // One page file per view, in the run's private print folder; never a guessable name in the shared
    // temporary folder.
    if (m_printFile.empty())
        m_printFile = folder + wxT("/") + wxString::Format(wxT("quill%p.htm"), static_cast<void*>(this));
    if (!WriteBookHtml(m_printFile, qmBOOK_HTML_PRINT, names, flags))
        return false;
    AddTemporaryPrintFile(m_printFile);
    wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting();
    if (!printing)
        return false;
    // Set for each print, as the printing object is shared by the application and would otherwise
    // show the title of another book. wxWidgets fills in the page numbers: page 2 of 5 in Trip
    // reads Trip (2/5).
    printing->SetHeader(GetBookTitle() + wxT(" (@PAGENUM@/@PAGESCNT@)<hr>"), wxPAGE_ALL);
    const pmPrintOutcome outcome = pmSendHtmlFile(*printing, m_printFile, !preview);
    // Only a failure is told. An outcome that is neither Failed nor Done returns false in silence.
    if (outcome == pmPrintOutcome::Failed)
        wxMessageBox(pmPrintFailureText(!preview), pmPrintProblemCaption(), wxOK | wxICON_EXCLAMATION,
                     BookViewMessageParent());
    return outcome == pmPrintOutcome::Done;
}

// ---- Commands ----

void qmBookView::ShowFindDialog(bool replace)
{
    qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame());
    if (!frame)
        return;
    // The editor is null while no book window is attached, and the main window's dialog is then
    // opened without one.
    wxRichTextCtrl* editor = m_bookWindow ? m_bookWindow->GetRichTextEditor() : nullptr;
    frame->ShowFindReplaceDialog(m_bookWindow, replace, 2, editor);
}

void qmBookView::OnPrint(wxCommandEvent&)
{
    PrintBook(false);
}

void qmBookView::OnPreview(wxCommandEvent&)
{
    PrintBook(true);
}

void qmBookView::OnPrintSetup(wxCommandEvent&)
{
    wxBusyCursor busy;
    if (wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting())
        printing->PageSetup();
}

void qmBookView::OnFind(wxCommandEvent&)
{
    ShowFindDialog(false);
}

void qmBookView::OnReplace(wxCommandEvent&)
{
    ShowFindDialog(true);
}

void qmBookView::OnPrintEntry(wxCommandEvent&)
{
    PrintEntry(false);
}

void qmBookView::OnPreviewEntry(wxCommandEvent&)
{
    PrintEntry(true);
}

void qmBookView::OnUpdatePrintEntry(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() && m_currentEntry);
}

void qmBookView::OnWordCount(wxCommandEvent&)
{
    ShowWordCount();
}

void qmBookView::OnPreviousPage(wxCommandEvent&)
{
    GoToPreviousPage();
}

void qmBookView::OnNextPage(wxCommandEvent&)
{
    GoToNextPage();
}

void qmBookView::OnUpdateEnabled(wxUpdateUIEvent& event)
{
    // Enabled without looking at the book: PrintBook, CountBookWords and ShowProperties test for
    // it themselves and do nothing without one.
    event.Enable(true);
}

// ---- Whole-book commands ----

bool qmBookView::ShowBookInBrowser()
{
    if (!GetBookDocument())
        return false;
    // A private folder per page: the book's own folder may hold a file of the page's name that is not
    // ours to overwrite. The browser reads the page later, so the folder is kept until the next page.
    qmReportWorkFolder folder(wxT("quillmere-book"));
    if (!folder.IsOk())
        return false;
    wxString name = GetBookTitle();
    if (name.empty())
        name = GetToolName();
    const wxString path = folder.File(name + wxT(".htm"));
    // Embedded pictures make the page a single file that needs nothing beside it, and the empty
    // selection admits every entry.
    if (!WriteBookHtml(path, qmBOOK_HTML_EMBED_PICTURES, wxArrayString(), wxArrayInt()))
        return false;
    // The folder is released only once the page is written; on the earlier returns the local
    // object still owns it.
    qmHoldBrowserWorkFolder(folder.Release());
    ViewHtmlFile(path, m_bookWindow ? static_cast<wxWindow*>(m_bookWindow) : BookViewMessageParent());
    return true;
}

bool qmBookView::ShowProperties()
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    const wxString title = GetToolName() == wxT("Journal") ? _("Journal Properties") : _("Notebook Properties");
    pvDocumentPropertiesDialog dialog(BookViewMessageParent(), wxID_ANY, title, wxDefaultPosition,
                                      wxSize(500, 400), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    qmHtmlBuilder page;
    page.BeginHtml()
        .BeginBody(wxString())
        .BeginHeading(3)
        .AppendEscaped(title)
        .EndHeading(3)
        .AddRule()
        .BeginBold()
        .AppendEscaped(_("File name:"))
        .EndBold()
        .AddLineBreak()
        .AppendEscaped(document->GetFilename())
        .AddParagraph();
    if (dialog.GetHtmlWindow())
        dialog.GetHtmlWindow()->SetPage(page.GetText());
    dialog.ShowModal();
    return true;
}

void qmBookView::OnShowInBrowser(wxCommandEvent&)
{
    ShowBookInBrowser();
}

void qmBookView::OnProperties(wxCommandEvent&)
{
    ShowProperties();
}

void qmBookView::OnUpdateWithDocument(wxUpdateUIEvent& event)
{
    event.Enable(GetBookDocument() != nullptr);
}
