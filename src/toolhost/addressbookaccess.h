// The writer's address book as the tools reach it (the mail wizard): the application owns the book and
// installs an access to it at start-up; without one the tools see an empty book that keeps nothing.
// A name is looked up ignoring letter case (a recipient typed "bob reader" is the entry "Bob Reader");
// addresses compare exactly.
#pragma once

#include <wx/string.h>

class qmAddressBookAccess
{
public:
    virtual ~qmAddressBookAccess() = default;

    virtual size_t GetCount() const { return 0; }
    virtual wxString GetName(size_t index) const { return wxString(); }
    virtual wxString GetAddress(size_t index) const { return wxString(); }
    // The index of the first entry with that name, ignoring letter case; -1 when none.
    virtual int FindName(const wxString& name) const { return -1; }
    // The index of the first entry with exactly that address; -1 when none.
    virtual int FindAddress(const wxString& address) const { return -1; }
    virtual void SetAddress(size_t index, const wxString& address) {}
    // Adds nothing when an entry has exactly that name or the name is empty.
    virtual void AddEntry(const wxString& name, const wxString& address) {}
    // Removes every entry; the book is written without them at the end of the run.
    virtual void Clear() {}
};

qmAddressBookAccess& qmGetAddressBookAccess();
// Installs an access, not owned; null restores the empty book. Returns the previous installation.
qmAddressBookAccess* qmSetAddressBookAccess(qmAddressBookAccess* access);
