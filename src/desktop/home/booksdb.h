// The writer's own books on the bookshelf: help books (".htb") and any other documents, for which a
// small help book is generated (a page with the document's icon, a link that opens it and the book's
// description). The list lives in "quillbooks.db" in the user data folder.
#pragma once

#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class wxHtmlHelpController;

class qmBook : public wxObject
{
public:
    qmBook() = default;

    // Sets the book file from the location: the location itself for an ".htb" (any case), else a help
    // book generated under the "Books" folder. False after reporting a file that could not be written.
    bool CreateHelpBook();
    // Removes a generated help book (and its folder once empty). Always true.
    bool DeleteGeneratedFiles();
    // Adds the book file to the bookshelf now; false when there is no file or no bookshelf, or when the
    // book was refused as damaged (the reason, for the writer, in *problem when given).
    bool AddToBookshelf(wxString* problem = nullptr);
    // The generated page: charset the page's character set, basePath the files' path without extension.
    wxString MakeBookPageHtml(const wxString& charset, const wxString& basePath) const;
    // Opens the location with its program; false for an empty location.
    bool OpenLocation() const;

    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    // What the writer chose: an ".htb" help book or any document.
    const wxString& GetLocation() const { return m_location; }
    void SetLocation(const wxString& location) { m_location = location; }
    // What the bookshelf loads: the location for an ".htb", else the generated ".hhp".
    const wxString& GetBookFile() const { return m_bookFile; }
    void SetBookFile(const wxString& bookFile) { m_bookFile = bookFile; }
    bool GetShowInBookshelf() const { return m_showInBookshelf; }
    void SetShowInBookshelf(bool show) { m_showInBookshelf = show; }

private:
    wxString m_title;
    wxString m_description;
    wxString m_location;
    wxString m_bookFile;
    bool m_showInBookshelf = true;
};

WX_DECLARE_LIST(qmBook, qmBookList);

class qmBooksDB : public wxObject
{
public:
    qmBooksDB() = default;
    ~qmBooksDB() override { Clear(); }

    qmBook* GetBook(size_t index) const;
    size_t GetCount() const { return m_books.GetCount(); }
    // The list owns the books: an added book is deleted by Clear or a later read.
    void AddBook(qmBook* book) { m_books.Append(book); }
    // Takes the book out of the list without deleting it.
    bool RemoveBook(qmBook* book) { return m_books.DeleteObject(book); }
    // The first book of exactly that title (case-sensitive), or null.
    qmBook* FindBookByTitle(const wxString& title) const;
    void Clear();

    // "quillbooks.db" in the user data folder.
    static wxString GetBooksFilePath();
    // Reads the books file when it exists; false when it is missing or damaged.
    bool Load();
    bool Save();

    // The list from the file. False, with the list emptied, when the file is missing or unreadable; false
    // for a damaged file, which is left as it is (nothing of it is kept in the list).
    bool ReadBooks(const wxString& path);
    // The reader's entry point from bytes: shows nothing, false for damaged input (list emptied).
    bool ReadBooks(wxInputStream& input);
    bool WriteBooks(wxDataOutputStream& stream) const;
    // Writes the file through a temporary file beside it, keeping the previous one as path + ".bak";
    // false (the old file untouched) when it could not be written.
    bool SaveBooks(const wxString& path) const;

    // Adds the shown books whose book file is a help book ("htb" or "hhp") to the controller. A book that
    // is there but refused as damaged is no longer shown (the list is saved so) and the writer is told
    // once, so that it is not read again at every start. True.
    bool AddBooksToHelpController(wxHtmlHelpController& controller);
    // The same for callers holding the controller by pointer; nothing for null.
    bool AddBooksToHelpController(wxHtmlHelpController* controller)
    {
        return !controller || AddBooksToHelpController(*controller);
    }
    // A table of the shown books, two to a row.
    wxString GetBookshelfTableHtml() const;

private:
    qmBookList m_books;
    // The file that Load found damaged; the next save keeps it aside first.
    wxString m_damagedPath;
};

// The books database of the running program, loaded on first use.
qmBooksDB& qmGetBooksDB();
