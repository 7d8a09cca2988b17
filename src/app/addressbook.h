// The writer's small address book of names and e-mail addresses, offered when an export is mailed and
// edited in the preferences. The application owns one; start-up loads it from "Addresses.dat" in the
// user data folder and the end of a run saves it back when it was modified.
//
// The file holds one "name|address" line per entry, ended by CR LF, in UTF-8 (read with a byte-order
// mark, else as UTF-8). Nothing is escaped, so a "|" or a line break inside a name or an address
// becomes a space when the entry is added. A file that exists but cannot be read is never written
// over: Save refuses until a later Load succeeds.
#pragma once

#include "toolhost/addressbookaccess.h"

#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class qmAddressBookEntry : public wxObject
{
public:
    qmAddressBookEntry(const wxString& name, const wxString& address) : m_name(name), m_address(address) {}

    const wxString& GetName() const { return m_name; }
    const wxString& GetAddress() const { return m_address; }

private:
    friend class qmAddressBook;

    wxString m_name;
    wxString m_address;

    wxDECLARE_CLASS(qmAddressBookEntry);
};

class qmAddressBook : public wxObject
{
public:
    qmAddressBook() = default;
    qmAddressBook(const qmAddressBook&) = delete;
    qmAddressBook& operator=(const qmAddressBook&) = delete;

    // Appends the entry and marks the book modified, unless an entry has exactly that name or the name
    // is empty.
    void AddEntry(const wxString& name, const wxString& address);
    // The first entry with exactly that name or address; null when none.
    qmAddressBookEntry* FindEntry(const wxString& name) const;
    qmAddressBookEntry* FindEntryByAddress(const wxString& address) const;
    // The first entry whose name matches ignoring letter case; null when none. The mail wizard looks a
    // typed recipient up this way: "bob reader" is the writer's "Bob Reader", not a second person.
    qmAddressBookEntry* FindEntryByName(const wxString& name) const;
    // Gives the entry of this book another address (stored as AddEntry stores it) and marks the book
    // modified when it changed.
    void SetEntryAddress(qmAddressBookEntry* entry, const wxString& address);
    // Null for an index not below the count.
    qmAddressBookEntry* GetEntry(size_t index) const;
    size_t GetCount() const { return m_entries.size(); }
    // Deletes every entry and marks the book modified.
    void Clear();

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // "Addresses.dat" in the user data folder.
    static wxString GetFilename();
    // The book from its file. False for a missing file (the book empty and modified, so that the next
    // save creates it) and for a file that cannot be read or is damaged (the book empty, not modified,
    // the file kept from being saved over).
    bool Load();
    bool LoadFile(const wxString& path);
    // The entries from a file's bytes, shown nowhere; false, the book empty, when the bytes are not text.
    bool LoadFromBytes(const std::string& bytes);
    // Writes every entry through a temporary file that replaces the old one; clears the modified flag.
    bool Save();
    bool SaveFile(const wxString& path);
    // The file's content for the entries.
    wxString ToText() const;

private:
    std::vector<std::unique_ptr<qmAddressBookEntry>> m_entries;
    bool m_modified = false;
    // Set when an existing file could not be read: saving over it would lose the writer's addresses.
    bool m_keepUnreadableFile = false;

    wxDECLARE_CLASS(qmAddressBook);
};

// The book as the tools reach it; the application installs one over its book at start-up.
class qmAddressBookToolAccess : public qmAddressBookAccess
{
public:
    explicit qmAddressBookToolAccess(qmAddressBook& book) : m_book(book) {}

    size_t GetCount() const override { return m_book.GetCount(); }
    wxString GetName(size_t index) const override;
    wxString GetAddress(size_t index) const override;
    int FindName(const wxString& name) const override;
    int FindAddress(const wxString& address) const override;
    void SetAddress(size_t index, const wxString& address) override;
    void AddEntry(const wxString& name, const wxString& address) override { m_book.AddEntry(name, address); }
    void Clear() override { m_book.Clear(); }

private:
    qmAddressBook& m_book;
};
