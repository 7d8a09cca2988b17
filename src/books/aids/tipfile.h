// Tips and writing quotations: HTML pages inside help books (zip archives, ".htb") shipped with the
// program. A tip file stands for one book: it lists the book's pages, draws one at random and reads a
// page into HTML ready to show. The tip provider holds the application's tip files and answers a random
// tip (from one file by id, or from any enabled file) and the tip at a remembered position.
//
// Positions are "<file index>:<page index>" strings; they live only in the tip dialog's history. Every
// failure (a book that cannot be read, a page that is missing) gives an empty text: callers show nothing
// new then. Everything runs on the user-interface thread.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class qmHtmlTipFile : public wxObject
{
public:
    qmHtmlTipFile() { Init(); }
    qmHtmlTipFile(int id, const wxString& bookPath);
    qmHtmlTipFile(const qmHtmlTipFile& other) : wxObject() { Copy(other); }
    qmHtmlTipFile& operator=(const qmHtmlTipFile& other)
    {
        Copy(other);
        return *this;
    }

    // Every field back to its default.
    void Init();
    void Copy(const qmHtmlTipFile& other);

    // Lists the book's pages (zip entries ending in htm or html, except contents.htm and contents.html)
    // in archive order; from then on pages are taken from the list. False, with no pages, when the book
    // cannot be read as an archive.
    virtual bool LoadPageList();
    // The page's lines, each followed by "\n"; empty when the page cannot be opened.
    virtual wxString ReadPage(const wxString& bookPath, const wxString& pageName);
    // Drops every line from one containing the start marker to one containing the end marker, both
    // included (plain substrings; a start with no end drops the rest).
    virtual void RemoveMarkedLines(wxString& text, const wxString& startMarker, const wxString& endMarker);
    // A page drawn at random, never the one drawn just before when the book has more than one; the page
    // index drawn goes to pageIndex when given. Empty for a book without pages.
    virtual wxString GetRandomTip(int* pageIndex = nullptr);
    // The tip text of one page, pictures pointing into the book and the marked block removed; empty
    // when there is no such page.
    virtual wxString GetTip(int pageIndex);

    // The name of a numbered page: the prefix and the number in width digits, then ".htm".
    static wxString FormatNumberedPageName(const wxString& prefix, int width, int number);

    void SetPagePrefix(const wxString& prefix) { m_pagePrefix = prefix; }
    void SetNumberWidth(int width) { m_numberWidth = width; }
    void SetZeroBased(bool zeroBased) { m_zeroBased = zeroBased; }
    void SetTitle(const wxString& title) { m_title = title; }
    void SetStartMarker(const wxString& marker) { m_startMarker = marker; }
    void SetEndMarker(const wxString& marker) { m_endMarker = marker; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    bool IsEnabled() const { return m_enabled; }
    const wxString& GetBookPath() const { return m_bookPath; }
    const wxString& GetPagePrefix() const { return m_pagePrefix; }
    int GetId() const { return m_id; }
    int GetPageCount() const { return m_pageCount; }
    int GetNumberWidth() const { return m_numberWidth; }
    bool IsZeroBased() const { return m_zeroBased; }
    int GetLastIndex() const { return m_lastIndex; }
    bool IsListed() const { return m_listed; }
    const wxString& GetStartMarker() const { return m_startMarker; }
    const wxString& GetEndMarker() const { return m_endMarker; }
    const wxArrayString& GetPageNames() const { return m_pageNames; }
    const wxString& GetTitle() const { return m_title; }

    // Bound to the tip dialog's check box of the book.
    bool m_enabled;
    wxString m_bookPath;
    wxString m_pagePrefix;
    int m_id;
    int m_pageCount;
    int m_numberWidth;
    bool m_zeroBased;
    int m_lastIndex;
    bool m_listed;
    wxString m_startMarker;
    wxString m_endMarker;
    wxArrayString m_pageNames;
    wxString m_title;

private:
    wxDECLARE_DYNAMIC_CLASS(qmHtmlTipFile);
};

class qmHtmlTipProvider : public wxObject
{
public:
    qmHtmlTipProvider() = default;
    ~qmHtmlTipProvider() override;
    qmHtmlTipProvider(const qmHtmlTipProvider&) = delete;
    qmHtmlTipProvider& operator=(const qmHtmlTipProvider&) = delete;

    // Keeps a copy of the file.
    void AddTipFile(const qmHtmlTipFile& file);
    // The first file with the id, or null.
    qmHtmlTipFile* FindTipFile(int id) const;
    size_t GetCount() const { return m_files.size(); }
    qmHtmlTipFile* GetTipFile(size_t index) const { return index < m_files.size() ? m_files[index] : nullptr; }

    // A random tip of the file with the id, or (id -1) of one enabled file picked at random. The position
    // ("file:page") is set whenever a file was asked, also when its text came back empty.
    wxString GetRandomTip(int id, wxString* position = nullptr);
    // The tip at a position given by GetRandomTip; the file's last drawn page is left alone.
    wxString GetTipAtPosition(const wxString& position);

private:
    std::vector<qmHtmlTipFile*> m_files;

    wxDECLARE_CLASS(qmHtmlTipProvider);
};

// The application's tip provider: the one installed, else one made at first use from the tip books the
// start-up found (its pages listed then, off the start's path). Never null.
qmHtmlTipProvider& qmGetTipProvider();
// Puts a provider in place (not owned; null goes back to the application's). Returns the previous one.
qmHtmlTipProvider* qmSetTipProvider(qmHtmlTipProvider* provider);
