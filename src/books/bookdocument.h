// One open journal or notebook: a header file (".qmj" journal, ".qmn" notebook) beside a data folder
// of the same name with ".dat" in place of the extension, holding one "page-<name>.qmd" file per entry.
//
// Contract:
// - Entries are read when a view first visits them and are written when modified; the document keeps
//   only the visited ones, in entry-name order (qmCompareBookEntryNames).
// - Saving the book (or closing it) writes every modified entry of the list, then the header; when a
//   write fails the writer may try again, continue (the book and the entry stay modified, so nothing
//   is lost at close) or cancel.
// - A header that did not read whole is opened with what was read, reported, and replaced only after
//   the writer agreed; the ".bak" beside it keeps the previous header after every save.
#pragma once
#include "values/pvproperties.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/docview.h>

#include <vector>

class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class qmBookEntry;
class qmBookView;

// Our own flag for OnCreate: the window that opens the book shows its initial page itself, after the
// file was read. (wxDOC_NEW is 1 and wxDOC_SILENT 2 in wxWidgets 3.2.)
constexpr long qmBOOK_DOC_SHOW_INITIAL_PAGE_LATER = 0x10;
// More document properties than this in one header are taken as damage.
constexpr long qmBOOK_MAX_HEADER_PROPERTIES = 1000000;

class qmBookDocument : public wxDocument
{
public:
    qmBookDocument();
    ~qmBookDocument() override;

    // ---- wxDocument ----
    bool OnCreate(const wxString& path, long flags) override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    bool Save() override;
    bool SaveAs() override;
    bool OnSaveModified() override;
    bool OnNewDocument() override;
    bool OnCloseDocument() override;
    bool DeleteContents() override;

    // ---- The header stream ----
    // Reads the header: true only when the whole header read. What was read before damage is kept.
    // Shows nothing; the stream entry point for callers and checks.
    bool ReadHeader(wxInputStream& stream, wxDataInputStream& dataStream);
    // False when a record could not be written.
    bool WriteHeader(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Saves the modified entries and writes the header safely; false when a write failed or the writer
    // cancelled, the old header then being whole.
    bool WriteHeaderFile(const wxString& path);
    // True when the last header read broke off.
    bool IsHeaderDamaged() const { return m_headerDamaged; }

    // ---- Files and entries ----
    wxString GetDataFolder() const;
    // Adds the names of the entry files on disk, sorted; false (array unchanged) without a readable folder.
    bool GetEntryNames(wxArrayString& names) const;
    void AddEntry(qmBookEntry* entry);
    qmBookEntry* FindEntry(const wxString& name) const;
    void ClearEntries();
    const std::vector<qmBookEntry*>& GetEntries() const { return m_entries; }
    // Copies the file of every listed entry from the other data folder into ours (overwriting).
    bool CopyEntryFiles(const wxString& otherDataFolder);
    bool IsJournal() const;
    qmBookView* GetFirstBookView() const;

    // ---- Autosave ----
    wxString GetAutoSaveFileName() const;
    bool AutoSave(bool recordIt);
    bool DeleteAutoSaveFile();

    // ---- Header fields ----
    const wxString& GetBookName() const { return m_bookName; }
    void SetBookName(const wxString& value) { m_bookName = value; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& value) { m_description = value; }
    const wxString& GetCopyright() const { return m_copyright; }
    void SetCopyright(const wxString& value) { m_copyright = value; }
    const wxString& GetAuthor() const { return m_author; }
    void SetAuthor(const wxString& value) { m_author = value; }
    const wxString& GetAddress() const { return m_address; }
    void SetAddress(const wxString& value) { m_address = value; }
    const wxString& GetBackgroundStyle() const { return m_backgroundStyle; }
    void SetBackgroundStyle(const wxString& value) { m_backgroundStyle = value; }
    const wxString& GetBackgroundFilename() const { return m_backgroundFilename; }
    void SetBackgroundFilename(const wxString& value) { m_backgroundFilename = value; }
    const wxBitmap& GetBackgroundBitmap() const { return m_backgroundBitmap; }
    void SetBackgroundBitmap(const wxBitmap& bitmap) { m_backgroundBitmap = bitmap; }
    const wxColour& GetBackgroundColour() const { return m_backgroundColour; }
    void SetBackgroundColour(const wxColour& colour) { m_backgroundColour = colour; }
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& value) { m_text = value; }
    bool GetUseHighlighting() const { return m_useHighlighting; }
    void SetUseHighlighting(bool value) { m_useHighlighting = value; }
    pvProperties& GetProperties() { return m_properties; }
    const pvProperties& GetProperties() const { return m_properties; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }
    // Takes the sheet over (the old one is deleted).
    void SetStyleSheet(wxRichTextStyleSheet* sheet);

    // Whether the file at the path can be opened as a book (it exists, opens and begins with a book's
    // tag); when not, the writer is told why, with the path, in a message box over the parent. Asked before
    // anything is changed for the file: the open book is closed, and the file's data folder made, only for
    // a file that passed.
    static bool CheckBookFile(const wxString& path, wxWindow* parent);
    // Whether a new book can be made at the path: its data folder is there (made now when missing) and the
    // header can be written beside it; when not, the writer is told why in a message box over the parent.
    // Asked before the open book is closed for the new one, so that a book that cannot be made leaves the
    // open one open.
    static bool PrepareNewBook(const wxString& path, wxWindow* parent);
    // The data folder of the book at the path, made when missing; false, with a message, when it cannot be.
    static bool MakeDataFolderFor(const wxString& path, wxWindow* parent);

    // The last book file opened or saved in this process.
    static const wxString& GetLastBookFile();
    static void SetLastBookFile(const wxString& path);

private:
    // The book is open (or made) at the path: the tool's "LastFile" key names it for the next start.
    void RecordAsToolsLastFile(const wxString& path);
    bool SaveModifiedEntries();
    bool WriteHeaderOnly(const wxString& path);
    bool HasModifiedEntries() const;
    bool ConfirmReplacingDamagedHeader(const wxString& path);
    bool ConfirmSaveOverOtherBook(const wxString& path);
    void AfterSaved(const wxString& path);

    wxString m_bookName;
    wxString m_description;
    wxString m_copyright;
    wxString m_author;
    wxString m_address;
    wxString m_backgroundStyle;
    wxString m_backgroundFilename;
    wxBitmap m_backgroundBitmap;
    wxColour m_backgroundColour;
    wxString m_text;
    bool m_useHighlighting = false;
    bool m_headerDamaged = false;
    pvProperties m_properties;
    std::vector<qmBookEntry*> m_entries;
    wxRichTextStyleSheet* m_styleSheet = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qmBookDocument);
};

// The data folder of a header path: without its extension, plus ".dat". An auto-saved copy
// ("name-autosave.ext") shares the book's own folder.
wxString qmBookDataFolderFor(const wxString& headerPath);

// A journal header path that no file has yet, in the folder of the last book file (else the documents
// folder), made of the title without unsafe characters, a number when needed, and ".qmj".
wxString MakeUniqueJournalFileName(const wxString& title);
