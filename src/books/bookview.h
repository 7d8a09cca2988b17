// The base view of the journal and the notebook. It holds which entry and page the book window's page
// editor shows, runs the page switching between the book and the editor, and carries what works on the
// whole book: spell check, word count, printing the shown entry and the exports (bookexport.cpp).
//
// Contract:
// - The book window (bookwindow.h) attaches the view to itself; the view then shows at most one entry
//   and page there. Leaving a page stores the editor into it; entering one loads it into the editor.
// - The document reaches its first view through SaveCurrentEntry before it writes its header.
// - The exports save the whole book first and read every entry from its file, in the order of the
//   entry names; a selection (names in that order, flags 1 for chosen) admits a name only when it is
//   found there with flag 1. They write through a temporary file: a failed or cancelled export leaves
//   the old target whole.
#pragma once
#include <wx/arrstr.h>
#include <wx/docview.h>
#include <wx/dynarray.h>

class WXDLLIMPEXP_FWD_BASE wxTextOutputStream;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextXMLHandler;
class qmBookDocument;
class qmBookEntry;
class qmBookPage;
class qmBookWindow;

// Command ids of the book view's table besides the standard ones.
enum
{
    qmID_BOOK_REPLACE = 4801,
    qmID_BOOK_PRINT_ENTRY = 14007,
    qmID_BOOK_PREVIEW_ENTRY = 14008,
    qmID_BOOK_WORD_COUNT = 13201,
    qmID_BOOK_PREVIOUS_PAGE = 1527,
    qmID_BOOK_NEXT_PAGE = 1528,
    qmID_BOOK_INDEX_COMMAND = 4203,
    qmID_BOOK_JOURNAL_IN_BROWSER = 4202,
    qmID_BOOK_NOTEBOOK_IN_BROWSER = 4002,
    qmID_BOOK_PROPERTIES_COMMAND = 1255,
    qmID_BOOK_EXPORT_COMMAND = 4613
};

// Flags of the HTML writers: pictures embedded as base64 with CSS styling (the export wizard); without
// it pictures are written as files into the print folder (printing passes 1).
enum
{
    qmBOOK_HTML_PRINT = 1,
    qmBOOK_HTML_EMBED_PICTURES = 2
};

class qmBookView : public wxView
{
public:
    qmBookView();
    ~qmBookView() override;

    // ---- The book view's operations, in slot order ----
    // ShowEntryPage / ShowEntry with the view's own book window.
    virtual bool GoToEntryPage(qmBookEntry* entry, int pageIndex);
    virtual bool GoToEntry(qmBookEntry* entry);
    // Told the caption of the page now shown; does nothing in every view.
    virtual void OnPageCaptionChanged(const wxString& /*caption*/) {}
    // No page shown, the page editor empty.
    virtual void ClearPage();
    // The editor stored into the current page and the entry saved; true when no entry is shown, false
    // when the writer cancelled the save.
    virtual bool SaveCurrentEntry();
    // Everything that reads the book from its files (print and its selections, preview, export, the index,
    // search, word count, spelling) runs this first: the page in edit and every modified entry are saved,
    // as Save does, so that what the writer typed last is read too. False when the writer cancelled.
    bool CommitPageInEdit();
    virtual bool GoToPreviousPage() { return false; }
    virtual bool GoToNextPage() { return false; }
    virtual void EditSettings() {}
    // The tool's menu (the caller owns it); null in the base.
    virtual wxMenu* CreateMenu() { return nullptr; }
    // The caption of the shown page; empty without one.
    virtual wxString GetPageCaption() const { return wxString(); }
    // "Journal" or "Notebook"; empty in the base.
    virtual wxString GetToolName() const { return wxString(); }
    // Today's journal entry, or the notebook's last page.
    virtual void ShowInitialPage() {}
    virtual bool GoToEntryNamed(const wxString& /*name*/) { return false; }
    // The index page of the book: a link and the start of the text per entry (bookindex.cpp).
    virtual wxString GetContentsHtml() { return wxString(); }
    // Opens the entry index over the book window; false without a book or window, or while an index is
    // already open (which is left as it is). The parent is not used: the index floats on its own.
    virtual bool ShowIndex(wxWindow* parent);
    // Printing or previewing chosen entries: the installed print selections dialog asks which (unless
    // the writer turned it off, or none is installed: then every entry), Cancel prints nothing. A failed
    // print or preview is told. Always false.
    virtual bool PrintBook(bool preview);
    // The heading of an entry (journal: the long date; notebook: "Page" and the number); the name here.
    virtual wxString GetEntryTitle(const wxString& name) const { return name; }
    // The shown entry alone through the HTML printing object; always false.
    virtual bool PrintEntry(bool preview);
    // The admitted entries (all without a selection) written to the print file and printed or previewed
    // through the application's HTML printing object; false when nothing was printed.
    bool PrintSelection(const wxArrayString& names, const wxArrayInt& flags, bool preview);
    // The print file of the shown entry; empty until the first print.
    const wxString& GetPrintFile() const { return m_printFile; }
    // Every entry from the current one on, wrapping round; corrections go into the editor when given.
    virtual bool CheckSpelling(wxRichTextCtrl* editor);
    // The entry's page at the index (none beyond its pages) shown in the window.
    virtual bool ShowEntryPage(qmBookEntry* entry, int pageIndex, qmBookWindow* window);
    virtual bool ShowEntry(qmBookEntry* entry, qmBookWindow* window);
    // Leave the current page, forget it, enter the new one (unless it is the same), repaint the caption.
    virtual bool SetCurrentPage(qmBookEntry* entry, qmBookPage* page, qmBookWindow* window);
    virtual void OnEnterPage(qmBookEntry* entry, qmBookPage* page, qmBookEntry* previousEntry,
                             qmBookPage* previousPage, qmBookWindow* window);
    virtual void OnLeavePage(qmBookEntry* previousEntry, qmBookPage* previousPage, qmBookEntry* entry,
                             qmBookPage* page, qmBookWindow* window);

    // ---- wxView ----
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    bool OnClose(bool deleteWindow = true) override;
    void OnClosingDocument() override;
    void OnChangeFilename() override {}

    // ---- Whole-book operations ----
    // The word count message; nothing when the entry names cannot be listed. False then.
    bool ShowWordCount();
    // This page's and the whole book's words after saving the book; false when the names cannot be listed.
    bool CountBookWords(int& pageWords, int& totalWords);

    // ---- Exports (bookexport.cpp) ----
    // One HTML page of the admitted entries; flags as above. True when written.
    bool WriteBookHtml(const wxString& path, int flags, const wxArrayString& selectionNames,
                       const wxArrayInt& selectionFlags);
    // One entry's heading and text; true.
    bool WriteEntryHtml(wxTextOutputStream& stream, int flags, const wxString& entryName, qmBookEntry& scratch,
                        wxRichTextXMLHandler& xmlHandler, wxRichTextBuffer& buffer);
    bool ExportText(const wxString& path, const wxArrayString& selectionNames, const wxArrayInt& selectionFlags);
    // The OpenDocument text package; the number is not used.
    bool ExportOdt(const wxString& path, int unused, const wxArrayString& selectionNames,
                   const wxArrayInt& selectionFlags);
    // Other names of the exports.
    bool ExportHtml(const wxString& path, int flags, const wxArrayString& names, const wxArrayInt& checked)
    {
        return WriteBookHtml(path, flags, names, checked);
    }
    bool ExportOpenDocument(const wxString& path, const wxArrayString& names, const wxArrayInt& checked)
    {
        return ExportOdt(path, 0, names, checked);
    }
    // The admitted entries as a help book (a zip of the pages, contents and project; compiled false) or
    // as compiled help made by chmcmd. Everything is made in a private work folder and put in place of
    // the target only when whole: a failure (told in a "File Export Problem" message) or a Cancel in the
    // progress window keeps the old target. True when the target was written.
    bool ExportHelp(const wxString& path, bool compiled, int htmlFlags, const wxArrayString& selectionNames,
                    const wxArrayInt& selectionFlags);
    // Into the folder of basePath (its name N without extension): N1.htm, N2.htm ... one per admitted
    // entry with text, the default topic N.htm linking them, and the contents N.hhc. The number of entry
    // pages written; 0 when the names cannot be listed.
    int WriteHelpPages(const wxString& basePath, wxWindow* parent, bool compiled, int htmlFlags,
                       const wxArrayString& selectionNames, const wxArrayInt& selectionFlags);
    // The help project file naming the pages that exist beside it; false (told) when it cannot be written.
    bool WriteHelpProject(const wxString& projectPath, int pageCount, wxWindow* parent, bool compiled);
    // The picture files the last help pages use, in the work folder; emptied when an export ends.
    const wxArrayString& GetHelpPictureFiles() const { return m_helpPictureFiles; }

    // ---- Whole-book commands ----
    // The whole book as one HTML page in a private folder, opened in the browser; false when not written.
    bool ShowBookInBrowser();
    // The properties window of the book (title and full path); false without a book.
    bool ShowProperties();

    // ---- State ----
    qmBookDocument* GetBookDocument() const;
    qmBookEntry* GetCurrentEntry() const { return m_currentEntry; }
    qmBookPage* GetCurrentPage() const { return m_currentPage; }
    qmBookWindow* GetBookWindow() const { return m_bookWindow; }
    void SetBookWindow(qmBookWindow* window) { m_bookWindow = window; }
    wxWindow* GetIndexFrame() const { return m_indexFrame; }
    void SetIndexFrame(wxWindow* frame) { m_indexFrame = frame; }
    // The book's title for exports and printing: its file name without folder and extension.
    wxString GetBookTitle() const;
    // The name of the entry the caption or a link shows; the current entry's, empty without one.
    wxString GetCurrentEntryName() const;

    // Command handlers.
    void OnPrint(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnPrintSetup(wxCommandEvent& event);
    void OnFind(wxCommandEvent& event);
    void OnReplace(wxCommandEvent& event);
    void OnPrintEntry(wxCommandEvent& event);
    void OnPreviewEntry(wxCommandEvent& event);
    void OnUpdatePrintEntry(wxUpdateUIEvent& event);
    void OnWordCount(wxCommandEvent& event);
    void OnPreviousPage(wxCommandEvent& event);
    void OnNextPage(wxCommandEvent& event);
    void OnUpdateEnabled(wxUpdateUIEvent& event);
    void OnShowInBrowser(wxCommandEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnUpdateWithDocument(wxUpdateUIEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnUpdateExport(wxUpdateUIEvent& event);

protected:
    // Saves a modified current entry, then finds the entry of the name in the book (made with its default
    // page when the book has none yet) and reads it from its file when it was not read before. Null when
    // the writer cancelled the save: the caller stays on the current page.
    qmBookEntry* LeaveForEntry(const wxString& name);
    // The spelling dialog's location kind of this view: 2 notebook, 3 journal.
    int GetSpellingPlaceKind() const;
    // Opens the find dialog of the main window on the page editor.
    void ShowFindDialog(bool replace);
    // The index page with the title; journal: only entries with text, the empty days' files removed
    // (never the shown day's, nor one holding more than an empty page); else every entry listed.
    wxString MakeContentsHtml(const wxString& title, bool journal);

    qmBookEntry* m_currentEntry = nullptr;
    qmBookPage* m_currentPage = nullptr;
    qmBookWindow* m_bookWindow = nullptr;
    wxWindow* m_indexFrame = nullptr;
    // The print file of the shown entry, inside the print folder; empty until first used.
    wxString m_printFile;
    wxArrayString m_helpPictureFiles;
    // While help pages are written: the folder their pictures go to (empty otherwise), and whether the
    // writer cancelled.
    wxString m_helpPictureFolder;
    bool m_helpCancelled = false;

private:
    wxDECLARE_DYNAMIC_CLASS(qmBookView);
    wxDECLARE_EVENT_TABLE();
};

// Wraps text as a preformatted HTML page.
wxString WrapTextAsHtml(const wxString& text);

// The print files of the book tools: one private folder per run (made on first use, mode 0700), holding
// the HTML of the shown entry and its pictures. Adding lists a file; deleting removes the listed files;
// the folder goes with the program.
void AddTemporaryPrintFile(const wxString& path);
void DeleteTemporaryPrintFiles();
inline void DeleteBookTempFiles() { DeleteTemporaryPrintFiles(); }
// The folder (made now when needed); empty when it cannot be made.
wxString GetBookPrintFolder();
const wxArrayString& GetTemporaryPrintFiles();

// The print selections of the book tools, installed at start-up: fills the chosen entry names (in the
// book's order) with their flags and answers true on OK, false on Cancel.
using qmBookPrintSelectionsAsker = bool (*)(qmBookView& view, bool preview, const wxString& title,
                                            wxArrayString& names, wxArrayInt& flags);
// Installs the asker (null: none, every entry is printed); returns the previous one.
qmBookPrintSelectionsAsker qmSetBookPrintSelectionsAsker(qmBookPrintSelectionsAsker asker);

// How the book's export command reaches the export wizard, which the export tools install; until then
// the command is greyed. The view's shown entry is saved first; the path is the book's file.
using qmBookExportRunner = void (*)(qmBookView& view, wxWindow* parent, const wxString& bookPath,
                                    const wxString& title);
// Installs the runner (null: none); returns the previous one.
qmBookExportRunner qmSetBookExportRunner(qmBookExportRunner runner);

// Whether a selection admits the entry: no selection admits all; else the name must be found with flag 1.
bool qmBookSelectionAdmits(const wxArrayString& names, const wxArrayInt& flags, const wxString& name);

// What both tool views do when a book opens: the tool's book window (the one whose document manager keeps
// the document, else the main window's) enabled with its editor shown, the tool's font setting given to
// its container without marking the book, the view attached and activated.
void qmAttachBookViewToWindow(qmBookView* view, wxDocument* document, bool journal);
