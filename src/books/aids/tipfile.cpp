/*
 * Finds tips inside zipped help books and hands them out by chance or by position. A qmHtmlTipFile
 * stands for one book: LoadPageList collects its page names, GetRandomTip picks an index, and
 * GetTip reads that page and prepares its HTML. The qmHtmlTipProvider owns a set of books, picks
 * one of them and names each tip by a "file:page" text that GetTipAtPosition can resolve later.
 * Failures come back as empty text, not as errors. qmGetTipProvider supplies the shared provider,
 * unless another has been installed with qmSetTipProvider.
 */
#include "books/aids/tipfile.h"

#include "books/aids/aidrandom.h"
#include "foundation/files/archivefs.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/streamcopy.h"
#include "toolhost/applicationservices.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmHtmlTipFile, wxObject);
wxIMPLEMENT_CLASS(qmHtmlTipProvider, wxObject);

namespace
{
// A page of a help book is a few kilobytes; a larger one is not a tip.
const size_t kTipPageMaxBytes = 4 * 1024 * 1024;

// Every line of the stream followed by "\n", as the tip pages are read and re-read; empty for a page that
// cannot be read to its end (a damaged entry fails every read without ever reaching its end) or is too large.
wxString TipFileReadLines(wxInputStream& stream)
{
    wxArrayString lines;
    // Anything but a whole read gives up the lines already collected, so half a page is never
    // shown as a tip.
    if (qmReadStreamLines(stream, kTipPageMaxBytes, lines) != qmStreamReadEnd::Whole)
        return wxString();
    wxString result;
    for (const wxString& line : lines)
        result << line << wxT("\n");
    return result;
}

// Pages are read through the program's checked archive handler; programs that did not add it get it here.
void TipFileEnsureArchiveHandler()
{
    qmProgramArchiveHandler();
}

qmHtmlTipProvider* g_installedTipProvider = nullptr;
} // namespace

qmHtmlTipFile::qmHtmlTipFile(int id, const wxString& bookPath)
{
    Init();
    m_id = id;
    m_bookPath = bookPath;
}

void qmHtmlTipFile::Init()
{
    m_enabled = true;
    m_bookPath.clear();
    m_pagePrefix.clear();
    m_id = 0;
    m_pageCount = 0;
    m_numberWidth = 3;
    m_zeroBased = false;
    // No draw can give -1, so the first random page is never taken for a repeat.
    m_lastIndex = -1;
    m_listed = false;
    m_startMarker.clear();
    m_endMarker.clear();
    m_pageNames.clear();
    m_title.clear();
}

void qmHtmlTipFile::Copy(const qmHtmlTipFile& other)
{
    // Copied field by field: a field left out here would keep the target's old value.
    m_enabled = other.m_enabled;
    m_bookPath = other.m_bookPath;
    m_pagePrefix = other.m_pagePrefix;
    m_id = other.m_id;
    m_pageCount = other.m_pageCount;
    m_numberWidth = other.m_numberWidth;
    m_zeroBased = other.m_zeroBased;
    m_lastIndex = other.m_lastIndex;
    m_listed = other.m_listed;
    m_startMarker = other.m_startMarker;
    m_endMarker = other.m_endMarker;
    m_pageNames = other.m_pageNames;
    m_title = other.m_title;
}

bool qmHtmlTipFile::LoadPageList()
{
    m_pageNames.clear();
    wxFFileInputStream file(m_bookPath);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    if (!zip.IsOk())
    {
        m_pageCount = 0;
        return false;
    }
    // Only the entries' names are read here, never the pages themselves.
    std::unique_ptr<wxZipEntry> entry;
    // The comma expression takes ownership of the next entry and then tests it. A null entry ends
    // the loop both at the end of the archive and on an error, so the last error is checked
    // afterwards.
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        const wxString name = entry->GetInternalName();
        const wxString extension = GetFileExtension(name).Lower();
        // The extension is compared in lower case, but the name as it stands and with its folder:
        // "contents.htm" is skipped, while "help/contents.htm" is kept as a page.
        if ((extension == wxT("htm") || extension == wxT("html")) && name != wxT("contents.") + extension)
            m_pageNames.Add(name);
    }
    // An archive that ends in damage is no book: the pages named before the damage are not trusted.
    if (zip.GetLastError() != wxSTREAM_EOF && zip.GetLastError() != wxSTREAM_NO_ERROR)
    {
        m_pageNames.clear();
        m_pageCount = 0;
        return false;
    }
    m_pageCount = int(m_pageNames.size());
    // From here on GetTip takes an index as a place in m_pageNames and no longer as the number in
    // a page name.
    m_listed = true;
    return true;
}

wxString qmHtmlTipFile::ReadPage(const wxString& bookPath, const wxString& pageName)
{
    // The pictures of the page load later through the file system's zip handler; the page itself is read
    // from the archive directly, outside the handler's cache of opened archives (which a damaged book
    // leaves holding memory it never frees).
    TipFileEnsureArchiveHandler();
    wxFFileInputStream file(bookPath);
    if (!file.IsOk())
        return wxString();
    // The zip stream reads through the file stream, so the file has to be declared first and
    // destroyed last.
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    // Walks the entries in archive order up to the first one whose internal name matches exactly,
    // the same form of name that LoadPageList stored.
    while (entry.reset(zip.GetNextEntry()), entry && entry->GetInternalName() != pageName)
    {
    }
    if (!entry || entry->IsDir() || !zip.OpenEntry(*entry))
        return wxString();
    return TipFileReadLines(zip);
}

// Drops each block from a start line to the next end line, both marker lines included: A, start,
// B, end, C becomes A, C. Without an end line, everything after the start goes. Both markers must
// be non-empty, since every line contains the empty string; GetTip checks this.
void qmHtmlTipFile::RemoveMarkedLines(wxString& text, const wxString& startMarker, const wxString& endMarker)
{
    // The memory stream reads this buffer without copying it, so the buffer has to stay alive as
    // long as the stream.
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxMemoryInputStream stream(bytes.data(), bytes.length());
    wxArrayString lines;
    qmReadStreamLines(stream, bytes.length(), lines);
    wxString result;
    bool copying = true;
    for (const wxString& line : lines)
    {
        if (line.Contains(startMarker))
            copying = false;
        else if (line.Contains(endMarker))
            copying = true;
        else if (copying)
            result << line << wxT("\n");
    }
    text = result;
}

wxString qmHtmlTipFile::FormatNumberedPageName(const wxString& prefix, int width, int number)
{
    // The width is formatted into the pattern first. Width 3 gives "%s%03d.htm", so prefix "tip"
    // and number 7 make "tip007.htm"; a number with more digits is not cut.
    return wxString::Format(wxT("%s%0") + wxString::Format(wxT("%d"), width) + wxT("d.htm"), prefix, number);
}

wxString qmHtmlTipFile::GetTip(int pageIndex)
{
    wxString page;
    if (m_listed)
    {
        if (m_pageCount == 0 || pageIndex < 0 || pageIndex >= m_pageCount || size_t(pageIndex) >= m_pageNames.size())
            return wxString();
        page = m_pageNames[size_t(pageIndex)];
    }
    else
        page = FormatNumberedPageName(m_pagePrefix, m_numberWidth, pageIndex);
    if (!wxFileExists(m_bookPath))
        return wxString();
    wxString text = ReadPage(m_bookPath, page);
    if (text.empty())
        return text;
    // Pictures named relative to the page load from inside the book.
    const wxString inside = FilenameToFileURL(m_bookPath) + wxT("#zip:");
    // A source of "a.png" becomes the book's URL followed by "#zip:a.png". Only these two exact
    // spellings of the tag are changed.
    text.Replace(wxT("<img src=\""), wxT("<img src=\"") + inside);
    text.Replace(wxT("<IMG SRC=\""), wxT("<IMG SRC=\"") + inside);
    if (!m_startMarker.empty() && !m_endMarker.empty())
        RemoveMarkedLines(text, m_startMarker, m_endMarker);
    return text;
}

wxString qmHtmlTipFile::GetRandomTip(int* pageIndex)
{
    // Also keeps the remainder below from dividing by zero.
    if (m_pageCount == 0)
        return wxString();
    int index = 0;
    // Draws again while the page equals the last one shown. The limit ends the loop for a book of
    // one page, which can only repeat itself.
    for (int draw = 0; draw < 101; draw++)
    {
        index = int(qmWritingAidRandomNumber() % (unsigned long)m_pageCount);
        // Without a list the index is the number in the page name, which starts at 1 here: ten
        // pages give 1 to 10 instead of 0 to 9.
        if (!m_listed && !m_zeroBased)
            index++;
        if (index != m_lastIndex)
            break;
    }
    m_lastIndex = index;
    if (pageIndex)
        *pageIndex = index;
    return GetTip(index);
}

qmHtmlTipProvider::~qmHtmlTipProvider()
{
    for (qmHtmlTipFile* file : m_files)
        delete file;
}

void qmHtmlTipProvider::AddTipFile(const qmHtmlTipFile& file)
{
    // The provider keeps its own copy and deletes it in its destructor, so later changes to the
    // caller's object do not reach it.
    m_files.push_back(new qmHtmlTipFile(file));
}

qmHtmlTipFile* qmHtmlTipProvider::FindTipFile(int id) const
{
    for (qmHtmlTipFile* file : m_files)
        if (file->m_id == id)
            return file;
    return nullptr;
}

wxString qmHtmlTipProvider::GetRandomTip(int id, wxString* position)
{
    std::vector<size_t> candidates;
    for (size_t i = 0; i < m_files.size(); i++)
    {
        // An id of -1 admits the enabled books. A specific id takes the first book that has it,
        // even if that book is disabled.
        if (id == -1 ? m_files[i]->m_enabled : m_files[i]->m_id == id)
        {
            candidates.push_back(i);
            if (id != -1)
                break;
        }
    }
    if (candidates.empty())
        return wxString();
    // Books are equally likely whatever their size, so a page of a small book turns up more often
    // than one of a large book.
    const size_t fileIndex =
        candidates.size() == 1 ? candidates[0] : candidates[qmWritingAidRandomNumber() % candidates.size()];
    int pageIndex = 0;
    const wxString text = m_files[fileIndex]->GetRandomTip(&pageIndex);
    // The first number is the book's place in m_files, not its id: "2:14" is index 14 in the third
    // book. It is written even when the text is empty, so callers must test the text.
    if (position)
        *position = wxString::Format(wxT("%d:%d"), int(fileIndex), pageIndex);
    return text;
}

wxString qmHtmlTipProvider::GetTipAtPosition(const wxString& position)
{
    const wxString fileText = position.BeforeFirst(wxT(':'));
    // Without a colon the page text is empty and converts to 0, which asks for index 0.
    const wxString pageText = position.Find(wxT(':')) == wxNOT_FOUND ? wxString() : position.AfterFirst(wxT(':'));
    const long fileIndex = wxAtol(fileText);
    const long pageIndex = wxAtol(pageText);
    if (fileIndex < 0 || size_t(fileIndex) >= m_files.size())
        return wxString();
    return m_files[size_t(fileIndex)]->GetTip(int(pageIndex));
}

qmHtmlTipProvider& qmGetTipProvider()
{
    if (g_installedTipProvider)
        return *g_installedTipProvider;
    // Built on first use and kept until the program ends. If the application services are not
    // there at that moment, the provider stays empty for later calls too.
    static std::unique_ptr<qmHtmlTipProvider> provider;
    if (!provider)
    {
        provider = std::make_unique<qmHtmlTipProvider>();
        if (const qmApplicationServices* app = qmFindApplicationServices())
            for (const qmTipBookRecord& book : app->GetTipBooks())
            {
                qmHtmlTipFile file(book.id, book.path);
                // The book record carries the digit width in its type field and the page prefix in
                // kindName.
                file.SetNumberWidth(book.type);
                file.SetPagePrefix(book.kindName);
                file.SetZeroBased(false);
                file.SetTitle(book.menuLabel);
                file.SetStartMarker(book.navigationStart);
                file.SetEndMarker(book.navigationEnd);
                // The result is not needed: a book that cannot be listed is still added, with a
                // page count of 0, and its random draws give empty text.
                file.LoadPageList();
                provider->AddTipFile(file);
            }
    }
    return *provider;
}

qmHtmlTipProvider* qmSetTipProvider(qmHtmlTipProvider* provider)
{
    // Ownership does not pass to this function. The caller gets the former pointer back to restore
    // it later, and null brings back the built-in provider.
    qmHtmlTipProvider* previous = g_installedTipProvider;
    g_installedTipProvider = provider;
    return previous;
}
