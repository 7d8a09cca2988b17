// One journal day or notebook page of a book (an entry), its list of pages and the page: named string
// values ("page-name", "page-value", "page-position", "page-exists"), stored in the entry's own file in
// the book's data folder.
//
// Contract: an entry file that exists but cannot be read is never replaced silently. Load answers false
// for it, the entry keeps the pages it had (its default page), and Save asks before writing over it.
#pragma once
#include "values/pvproperties.h"

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class qmBookDocument;
class qmFileBatch;

// More pages or properties than this in one entry file are taken as damage.
constexpr long qmBOOK_MAX_STORED_COUNT = 1000000;

class qmBookPage : public wxObject
{
public:
    qmBookPage() = default;
    qmBookPage(const qmBookPage& other) : wxObject() { Copy(other); }
    qmBookPage& operator=(const qmBookPage&) = delete;

    // The "page-name" value, empty when absent.
    wxString GetName() const { return m_properties.GetPropertyString(wxT("page-name")); }
    // Adds copies of the other page's properties.
    void Copy(const qmBookPage& other) { m_properties.Copy(other.m_properties); }
    void Clear() { m_properties.Clear(); }

    pvProperties& GetProperties() { return m_properties; }
    const pvProperties& GetProperties() const { return m_properties; }

private:
    pvProperties m_properties;
    wxDECLARE_DYNAMIC_CLASS(qmBookPage);
};

class qmBookPages : public wxObject
{
public:
    qmBookPages() = default;
    ~qmBookPages() override { Clear(); }
    qmBookPages(const qmBookPages&) = delete;
    qmBookPages& operator=(const qmBookPages&) = delete;

    size_t GetCount() const { return m_pages.size(); }
    // None when the index is not below the number of pages.
    qmBookPage* GetPage(size_t index) const { return index < m_pages.size() ? m_pages[index] : nullptr; }
    // The first page whose "page-name" equals name, or none.
    qmBookPage* FindPage(const wxString& name) const;
    // Takes the page over.
    void Append(qmBookPage* page) { m_pages.push_back(page); }
    // Replaces the list by deep copies of the other list's pages.
    void Copy(const qmBookPages& other);
    void Clear();
    void Swap(qmBookPages& other) { m_pages.swap(other.m_pages); }

private:
    std::vector<qmBookPage*> m_pages;
    wxDECLARE_DYNAMIC_CLASS(qmBookPages);
};

class qmBookEntry : public wxObject
{
public:
    qmBookEntry() = default;
    explicit qmBookEntry(const wxString& name) : m_name(name) {}
    qmBookEntry(const qmBookEntry& other) : wxObject() { Copy(other); }
    qmBookEntry& operator=(const qmBookEntry&) = delete;

    // Pages deep-copied; name and flags copied.
    void Copy(const qmBookEntry& other);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    qmBookPages& GetPages() { return m_pages; }
    const qmBookPages& GetPages() const { return m_pages; }

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    // True after Load found the file damaged, until a save replaced it.
    bool IsFileDamaged() const { return m_fileDamaged; }

    // The first property of that name, searching the pages in order; none when no page has it.
    pvProperty* FindProperty(const wxString& name) const;
    // An entry without pages gets the default page ("journal-entry", empty text) and counts as not loaded.
    void AddDefaultPage();

    // data folder + "/page-" + name + ".qmd"
    wxString GetFileName(const wxString& dataFolder) const;
    wxString GetFilePath(const qmBookDocument* document) const;

    // The entry stream. The reader replaces the pages only when the whole stream read; false (pages
    // unchanged) when it broke off, held garbage or an implausible count. Shows nothing.
    bool ReadPages(wxInputStream& stream, wxDataInputStream& dataStream);
    // False when the stream reported a write error.
    bool WritePages(wxOutputStream& stream, wxDataOutputStream& dataStream);

    // Reads the entry file; a missing file is an empty entry (not modified). False when the file exists
    // but cannot be read or is damaged.
    bool Load(const qmBookDocument* document);
    // Writes the entry file safely (temporary file beside it, renamed over it); false when it could
    // not be written, the old file then being untouched.
    bool SaveFile(const wxString& path);
    // Saves a modified entry, offering to try again on failure. False only when the writer cancels (or
    // declines to replace a damaged file); after "Continue anyway" the entry stays modified.
    bool Save(const qmBookDocument* document);
    // As Save, writing the entry into the batch, which the caller commits: the file is in place only
    // then, and MarkSaved follows a successful commit. Written is set when the entry went into the batch.
    bool SaveInto(const qmBookDocument* document, qmFileBatch& batch, bool& written);
    void MarkSaved()
    {
        m_modified = false;
        m_fileDamaged = false;
    }

    void ClearPages() { m_pages.Clear(); }
    void ResetFlags()
    {
        m_modified = false;
        m_loaded = false;
    }

private:
    // Asks before writing over a file that could not be read when it was opened; true to go on.
    bool ConfirmReplacingDamagedFile(const wxString& path) const;
    // The entry stream written to the output in one piece.
    bool WriteBuffered(wxOutputStream& output);

    wxString m_name;
    qmBookPages m_pages;
    bool m_modified = false;
    bool m_loaded = false;
    bool m_fileDamaged = false;
    wxDECLARE_DYNAMIC_CLASS(qmBookEntry);
};

// Order of entry names: names of digits only compare as numbers (so notebook page 999 comes before 1000)
// and come before all other names, which compare as case-sensitive text (journal dates keep their
// order). Negative, zero or positive.
int qmCompareBookEntryNames(const wxString& a, const wxString& b);
