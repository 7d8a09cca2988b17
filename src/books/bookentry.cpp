/*
 * Reads and writes the file of one book entry, turning a list of pages with named string values
 * into a tagged binary stream and back. Loading takes the whole file into memory, parses it into a
 * separate page list and swaps that in once the parse has succeeded. Saving runs the other way:
 * the stream is built in memory, then goes out in one write, either to a file of its own or into a
 * batch that the caller commits. The modified, loaded and damaged flags link the two directions,
 * since a failed load makes a later save ask before it replaces the file. The name comparison at
 * the top gives entries their order.
 */
#include "books/bookentry.h"

#include "books/bookdocument.h"
#include "books/bookrecords.h"
#include "dialogs/filesaveproblemdialog.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/filebatch.h"
#include "foundation/files/fileops.h"
#include "foundation/files/safeoutput.h"
#include "toolhost/accessors.h"
#include "values/binarystream.h"

#include <wx/datstrm.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmBookPage, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmBookPages, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmBookEntry, wxObject);

namespace
{
const char* const BookEntryTag = "qmjournalday-utf8";
const double BookEntryVersion = 2.43;
// One block up to its "END"; false when it broke off. The long of countName (0 when absent) in count.
bool BookEntryReadCountBlock(wxDataInputStream& dataStream, bool utf8, const wxString& countName, long& count)
{
    std::vector<wxVariant> records;
    if (wxReadVariantBinaryBlock(dataStream, utf8, records) != wxNAMEDVALUE_END)
        return false;
    // A block without a matching record is not an error and gives 0. A record with the right name
    // but another type is passed over, and of several matches the last one counts.
    count = 0;
    for (const wxVariant& record : records)
        if (record.GetName() == countName && record.GetType() == wxT("long"))
            count = record.GetLong();
    return true;
}

bool BookEntryReadProperty(wxDataInputStream& dataStream, bool utf8, qmBookPage& page)
{
    wxString name, value;
    if (!qmReadBookPropertyBlock(dataStream, utf8, name, value))
        return false;
    // A later property of the same name replaces the earlier one.
    page.GetProperties().GetOrAddProperty(name, value)->SetValue(value);
    return true;
}

wxWindow* BookEntryDialogParent()
{
    return qmMainFrameWindow(GetMainFrame());
}
} // namespace

int qmCompareBookEntryNames(const wxString& a, const wxString& b)
{
    // An empty name does not count as digits, so it sorts among the text names.
    const bool aDigits = !a.empty() && a.find_first_not_of(wxT("0123456789")) == wxString::npos;
    const bool bDigits = !b.empty() && b.find_first_not_of(wxT("0123456789")) == wxString::npos;
    // Names of digits come before all others, so the order stays total in a folder that mixes them.
    if (aDigits != bDigits)
        return aDigits ? -1 : 1;
    if (aDigits)
    {
        // Compared without their leading zeros: the longer number is the greater; equal numbers fall back
        // to the text, so "007" and "7" still have a fixed order.
        const size_t aStart = std::min(a.find_first_not_of(wxT('0')), a.length());
        // For a name of zeros alone the search finds nothing, and the minimum turns that into the
        // full length: "000" is left with length 0 and comes before "7", with length 1.
        const size_t bStart = std::min(b.find_first_not_of(wxT('0')), b.length());
        const size_t aLength = a.length() - aStart;
        const size_t bLength = b.length() - bStart;
        if (aLength != bLength)
            return aLength < bLength ? -1 : 1;
        // With equal lengths the text order of the digits is their numeric order, so no conversion
        // is needed and long names cannot overflow. "0012" against "9" was already settled by
        // length, 2 to 1; "12" against "15" is settled here by the second digit.
        const int byDigits = a.Mid(aStart).compare(b.Mid(bStart));
        if (byDigits != 0)
            return byDigits;
    }
    return a.compare(b);
}

qmBookPage* qmBookPages::FindPage(const wxString& name) const
{
    for (qmBookPage* page : m_pages)
        if (page->GetName() == name)
            return page;
    return nullptr;
}

void qmBookPages::Copy(const qmBookPages& other)
{
    // Without this test, copying a list onto itself would delete the pages before they are read.
    if (&other == this)
        return;
    Clear();
    for (const qmBookPage* page : other.m_pages)
        m_pages.push_back(new qmBookPage(*page));
}

void qmBookPages::Clear()
{
    // The list owns its pages, so pointers obtained earlier from GetPage, FindPage or FindProperty
    // are invalid after this.
    for (qmBookPage* page : m_pages)
        delete page;
    m_pages.clear();
}

void qmBookEntry::Copy(const qmBookEntry& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_pages.Copy(other.m_pages);
    m_modified = other.m_modified;
    m_loaded = other.m_loaded;
    m_fileDamaged = other.m_fileDamaged;
}

pvProperty* qmBookEntry::FindProperty(const wxString& name) const
{
    for (size_t i = 0; i < m_pages.GetCount(); ++i)
        if (pvProperty* property = m_pages.GetPage(i)->GetProperties().FindProperty(name))
            return property;
    return nullptr;
}

void qmBookEntry::AddDefaultPage()
{
    // With pages present nothing changes, the loaded flag included.
    if (m_pages.GetCount() > 0)
        return;
    qmBookPage* page = new qmBookPage;
    page->GetProperties().SetPropertyString(wxT("page-name"), wxT("journal-entry"));
    page->GetProperties().SetPropertyString(wxT("page-value"), wxEmptyString);
    m_pages.Append(page);
    m_loaded = false;
}

wxString qmBookEntry::GetFileName(const wxString& dataFolder) const
{
    return dataFolder + wxT("/page-") + m_name + wxT(".qmd");
}

wxString qmBookEntry::GetFilePath(const qmBookDocument* document) const
{
    return GetFileName(document->GetDataFolder());
}

bool qmBookEntry::ReadPages(wxInputStream& stream, wxDataInputStream& dataStream)
{
    wxString tag;
    if (!wxReadDataStreamStringChecked(dataStream, true, tag))
        return false;
    // The tag itself is read as UTF-8, because it decides how the strings after it are read. A
    // different tag does not end the reading; it passes utf8 as false to the blocks that follow.
    const bool utf8 = tag == BookEntryTag;
    // Read to move past it to the page count; the value is not compared with anything.
    double version = 0;
    if (!wxReadExtendedReal(dataStream, version))
        return false;
    long pageCount = 0;
    if (!BookEntryReadCountBlock(dataStream, utf8, wxT("page-count"), pageCount) ||
        !qmBookCountFits(stream, pageCount, qmBOOK_MAX_STORED_COUNT))
        return false;
    // This local list owns the pages while they are read. Each page is appended before its
    // properties are read, so an early return frees the half-read page with the rest and leaves
    // the entry's own pages untouched.
    qmBookPages pages;
    for (long i = 0; i < pageCount; ++i)
    {
        long propertyCount = 0;
        if (!BookEntryReadCountBlock(dataStream, utf8, wxT("page-property-count"), propertyCount) ||
            !qmBookCountFits(stream, propertyCount, qmBOOK_MAX_STORED_COUNT))
            return false;
        qmBookPage* page = new qmBookPage;
        pages.Append(page);
        for (long j = 0; j < propertyCount; ++j)
            if (!BookEntryReadProperty(dataStream, utf8, *page))
                return false;
    }
    // The previous pages move into the local list and are deleted when it goes out of scope.
    m_pages.Swap(pages);
    return true;
}

bool qmBookEntry::WritePages(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    dataStream.WriteString(BookEntryTag);
    wxWriteExtendedReal(dataStream, BookEntryVersion);
    // The order must match ReadPages. Two pages with 3 and 1 properties give: tag, version, page
    // count 2, end, property count 3, end, three property blocks, property count 1, end, one
    // property block.
    bool ok = wxWriteLongBinary(long(m_pages.GetCount()), wxT("page-count"), dataStream) &&
              wxWriteVariantBinaryEnd(dataStream);
    for (size_t i = 0; ok && i < m_pages.GetCount(); ++i)
    {
        const pvProperties& properties = m_pages.GetPage(i)->GetProperties();
        ok = wxWriteLongBinary(long(properties.GetCount()), wxT("page-property-count"), dataStream) &&
             wxWriteVariantBinaryEnd(dataStream);
        for (size_t j = 0; ok && j < properties.GetCount(); ++j)
        {
            const pvProperty* property = properties.GetProperty(j);
            ok = qmWriteBookPropertyBlock(dataStream, property->GetName(), property->GetValueString());
        }
    }
    return ok && stream.IsOk();
}

bool qmBookEntry::Load(const qmBookDocument* document)
{
    const wxString path = GetFilePath(document);
    if (!wxFileExists(path))
    {
        // The pages are left as they are, and no default page is added here.
        m_modified = false;
        m_loaded = true;
        return true;
    }
    bool ok = false;
    {
        // Log messages are held back just within this block, and logging resumes before the flags
        // are set.
        wxLogNull quiet;
        // Read whole into memory: the reader's many small reads and bounds checks then cost no system
        // calls (reading every entry of a long journal made tens of them per entry).
        std::string bytes;
        if (qmReadWholeFile(path, bytes))
        {
            // The memory stream reads directly from bytes without copying them, so bytes has to
            // outlive it.
            wxMemoryInputStream memory(bytes.data(), bytes.size());
            wxDataInputStream dataStream(memory, wxConvUTF8);
            ok = ReadPages(memory, dataStream);
        }
    }
    // A file that could not be opened counts as damaged just like one that broke off, so saving
    // over either asks first.
    m_fileDamaged = !ok;
    if (!ok)
        AddDefaultPage();
    // Must come after AddDefaultPage, which clears this flag when it adds its page.
    m_loaded = true;
    return ok;
}

bool qmBookEntry::SaveFile(const wxString& path)
{
    wxLogNull quiet;
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    qmSafeOutputFile output(path);
    if (!output.IsOk())
        return false;
    // Commit runs only after a complete write, so a partly written stream is not put in place of
    // the old file.
    return WriteBuffered(output.GetStream()) && output.Commit();
}

bool qmBookEntry::WriteBuffered(wxOutputStream& output)
{
    // The entry's many small records go to the file in one write.
    wxMemoryOutputStream memory;
    wxDataOutputStream dataStream(memory, wxConvUTF8);
    // A failure here returns before the output has received a single byte.
    if (!WritePages(memory, dataStream))
        return false;
    const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
    const size_t size = size_t(memory.GetLength());
    output.Write(buffer->GetBufferStart(), size);
    // A short write is caught by comparing the number of bytes accepted with the size.
    return output.LastWrite() == size && output.IsOk();
}

bool qmBookEntry::ConfirmReplacingDamagedFile(const wxString& path) const
{
    // No question is needed when the file has disappeared since, as there is nothing left to
    // replace. The flag is not cleared here, so if the write then fails the next save asks again.
    if (!m_fileDamaged || !wxFileExists(path))
        return true;
    const wxString question =
        wxString::Format(_("The page file %s could not be read when it was opened.\nReplace it with the page as it is now?"),
                         path);
    return wxMessageBox(question, _("Quillmere"), wxYES_NO | wxICON_QUESTION, BookEntryDialogParent()) == wxYES;
}

bool qmBookEntry::SaveInto(const qmBookDocument* document, qmFileBatch& batch, bool& written)
{
    written = false;
    if (!m_modified)
        return true;
    const wxString path = GetFilePath(document);
    if (!ConfirmReplacingDamagedFile(path))
        return false;
    const qmBookSaveResult result = qmSaveBookFileWithRetry(_("Book Page"), path, [&] {
        // The folder is made inside the attempt, so a repeated attempt also tries to make it
        // again.
        wxLogNull quiet;
        const wxString folder = wxFileName(path).GetPath();
        if (!folder.empty() && !wxDirExists(folder))
            wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        return batch.Add(path, [this](wxOutputStream& output) { return WriteBuffered(output); });
    });
    // Three outcomes: written gives true with written set, cancelled gives false, and continuing
    // without the file gives true with written false. The modified flag stays set in all of them,
    // because the file is not in place until the caller commits the batch and calls MarkSaved.
    written = result == qmBOOK_SAVE_WRITTEN;
    return result != qmBOOK_SAVE_CANCELLED;
}

bool qmBookEntry::Save(const qmBookDocument* document)
{
    if (!m_modified)
        return true;
    const wxString path = GetFilePath(document);
    if (!ConfirmReplacingDamagedFile(path))
        return false;
    const qmBookSaveResult result = qmSaveBookFileWithRetry(_("Book Page"), path, [&] { return SaveFile(path); });
    if (result == qmBOOK_SAVE_WRITTEN)
    {
        // Here the file is already in place, so both flags can be cleared at once, unlike in
        // SaveInto.
        m_modified = false;
        m_fileDamaged = false;
    }
    // After "Continue anyway" nothing was written: the entry stays modified, so a later save still has
    // its words.
    return result != qmBOOK_SAVE_CANCELLED;
}
