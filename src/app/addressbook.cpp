/*
 * Keeps an ordered list of names and addresses in memory and converts it to and from lines of
 * text. Lines read from a file go through the same AddEntry as entries added by callers, so
 * cleaning and the rule against duplicate names hold for both. LoadFile and SaveFile share two
 * flags: one says the book differs from its file, the other bars overwriting a file that could not
 * be read. The tool access class holds no entries itself and reaches the book by index; an index
 * stays valid until the book is cleared or loaded again, since entries are otherwise only
 * appended.
 */
#include "app/addressbook.h"

#include "toolhost/userfolders.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/ui/writermessage.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

wxIMPLEMENT_CLASS(qmAddressBookEntry, wxObject);
wxIMPLEMENT_CLASS(qmAddressBook, wxObject);

namespace
{
// An address book of many thousands of lines is still far below this; larger files are not ours.
const size_t kAddressBookLargestFile = 16 * 1024 * 1024;

bool AddressBookIsOnlyByteOrderMark(const std::string& bytes)
{
    static const char* const kMarks[] = { "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF" };
    for (const char* mark : kMarks)
    {
        if (bytes == mark)
            return true;
    }
    // These marks contain zero bytes, which would end a C string early, so their length is given
    // explicitly.
    return bytes == std::string("\xFF\xFE\0\0", 4) || bytes == std::string("\0\0\xFE\xFF", 4);
}

wxString AddressBookField(const wxString& text)
{
    wxString field = text;
    // CR LF comes before the single characters so that a Windows line break becomes one space, not
    // two.
    for (const wxChar* separator : { wxT("|"), wxT("\r\n"), wxT("\r"), wxT("\n") })
        field.Replace(separator, wxT(" "));
    // A leading zero-width no-break space would read back as a byte-order mark at the file's start.
    while (!field.empty() && field[0] == wxChar(0xFEFF))
        field.erase(0, 1);
    return field;
}
}

void qmAddressBook::AddEntry(const wxString& name, const wxString& address)
{
    const wxString storedName = AddressBookField(name);
    // The check uses the cleaned name, so "Ann|Lee" is refused when "Ann Lee" is there. The first
    // entry wins: a duplicate's address is dropped.
    if (storedName.empty() || FindEntry(storedName))
        return;
    m_entries.push_back(std::make_unique<qmAddressBookEntry>(storedName, AddressBookField(address)));
    m_modified = true;
}

qmAddressBookEntry* qmAddressBook::FindEntry(const wxString& name) const
{
    for (const auto& entry : m_entries)
    {
        if (entry->GetName() == name)
            return entry.get();
    }
    return nullptr;
}

qmAddressBookEntry* qmAddressBook::FindEntryByName(const wxString& name) const
{
    for (const auto& entry : m_entries)
    {
        if (entry->GetName().IsSameAs(name, false))
            return entry.get();
    }
    return nullptr;
}

qmAddressBookEntry* qmAddressBook::FindEntryByAddress(const wxString& address) const
{
    for (const auto& entry : m_entries)
    {
        if (entry->GetAddress() == address)
            return entry.get();
    }
    return nullptr;
}

void qmAddressBook::SetEntryAddress(qmAddressBookEntry* entry, const wxString& address)
{
    if (!entry)
        return;
    const wxString stored = AddressBookField(address);
    if (entry->m_address == stored)
        return;
    entry->m_address = stored;
    m_modified = true;
}

qmAddressBookEntry* qmAddressBook::GetEntry(size_t index) const
{
    return index < m_entries.size() ? m_entries[index].get() : nullptr;
}

void qmAddressBook::Clear()
{
    // The book owns its entries, so pointers handed out by the Find methods and GetEntry dangle
    // after this. Adding entries leaves them valid.
    m_entries.clear();
    m_modified = true;
}

wxString qmAddressBook::GetFilename()
{
    return AppendPathComponent(GetUserDataDir(), wxT("Addresses.dat"));
}

bool qmAddressBook::Load()
{
    return LoadFile(GetFilename());
}

bool qmAddressBook::LoadFile(const wxString& path)
{
    Clear();
    m_keepUnreadableFile = false;
    if (!wxFileExists(path))
        return false;
    std::string bytes;
    const bool read = qmReadWholeFile(path, bytes, kAddressBookLargestFile);
    if (!read || !LoadFromBytes(bytes))
    {
        qmTellWriterWarning(
            wxString::Format(_("Sorry, the address book %s could not be read; it is left as it is."), path));
        m_keepUnreadableFile = true;
        // Clear and LoadFromBytes both leave the book marked modified on this path; without the
        // reset an empty book would look worth saving.
        m_modified = false;
        return false;
    }
    return true;
}

bool qmAddressBook::LoadFromBytes(const std::string& bytes)
{
    m_entries.clear();
    m_modified = true;
    // wxFONTENCODING_MAX turns off the fallback encoding, so bytes that are not valid Unicode give
    // an empty text instead of being read as some 8-bit character set.
    const wxString text(bytes.data(), wxConvAuto(wxFONTENCODING_MAX), bytes.size());
    // Bytes that are no text decode to nothing; a file holding only a byte-order mark is empty.
    if (text.empty() && !AddressBookIsOnlyByteOrderMark(bytes))
        return false;
    // A wide form may carry numbers that are no characters; such a book could never be written back.
    for (wxUniChar ch : text)
    {
        const wxUint32 code = ch.GetValue();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    // Entries are added only after the whole text has passed the check above, so a refused book
    // stays empty.
    wxStringTokenizer lines(text, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens())
    {
        wxString line = lines.GetNextToken();
        // A CR left here would end up as a trailing space in the last field.
        if (line.EndsWith(wxT("\r")))
            line.RemoveLast();
        // Empty fields are kept at the front, so "|b" has an empty name and is skipped instead of
        // taking "b" as the name. "Bob|" gives one field and so an empty address; in "Bob|b|c" the
        // third field is ignored.
        const wxArrayString fields = wxStringTokenize(line, wxT("|"), wxTOKEN_RET_EMPTY);
        if (fields.empty() || fields[0].empty())
            continue;
        AddEntry(fields[0], fields.size() > 1 ? fields[1] : wxString());
    }
    // Each AddEntry has set the flag, so it is cleared last. Skipped or duplicate lines therefore
    // do not mark the book modified.
    m_modified = false;
    return true;
}

wxString qmAddressBook::ToText() const
{
    wxString text;
    for (const auto& entry : m_entries)
        text << entry->GetName() << wxT("|") << entry->GetAddress() << wxT("\r\n");
    return text;
}

bool qmAddressBook::Save()
{
    return SaveFile(GetFilename());
}

bool qmAddressBook::SaveFile(const wxString& path)
{
    // Once the unreadable file has been moved away, a save may create a new one.
    if (m_keepUnreadableFile && wxFileExists(path))
    {
        wxLogWarning(_("The address book %s was not saved, so that the file that could not be read is kept."),
                     path);
        return false;
    }
    // A failed write leaves both flags as they were, so the book still counts as modified.
    if (!wxSaveTextFileSafely(path, ToText()))
        return false;
    m_keepUnreadableFile = false;
    m_modified = false;
    return true;
}

wxString qmAddressBookToolAccess::GetName(size_t index) const
{
    const qmAddressBookEntry* entry = m_book.GetEntry(index);
    return entry ? entry->GetName() : wxString();
}

wxString qmAddressBookToolAccess::GetAddress(size_t index) const
{
    const qmAddressBookEntry* entry = m_book.GetEntry(index);
    return entry ? entry->GetAddress() : wxString();
}

int qmAddressBookToolAccess::FindName(const wxString& name) const
{
    // The book picks the entry and the loop only turns its pointer into an index, so both lookups
    // agree when names differ just in case. A null result skips the loop and gives -1.
    const qmAddressBookEntry* found = m_book.FindEntryByName(name);
    for (size_t i = 0; found && i < m_book.GetCount(); i++)
        if (m_book.GetEntry(i) == found)
            return static_cast<int>(i);
    return -1;
}

int qmAddressBookToolAccess::FindAddress(const wxString& address) const
{
    for (size_t i = 0; i < m_book.GetCount(); i++)
        if (m_book.GetEntry(i)->GetAddress() == address)
            return static_cast<int>(i);
    return -1;
}

void qmAddressBookToolAccess::SetAddress(size_t index, const wxString& address)
{
    // An index past the end gives a null entry, which SetEntryAddress ignores.
    m_book.SetEntryAddress(m_book.GetEntry(index), address);
}
