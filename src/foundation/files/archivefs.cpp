#include "foundation/files/archivefs.h"

#include "foundation/encodings/unicodeforms.h"
#include "foundation/files/streamcopy.h"

#include <wx/archive.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>
#include <set>

#include <sys/stat.h>

namespace
{
// The entry's bytes, owned by the stream that reads them.
class ArchiveFSEntryBytes
{
protected:
    explicit ArchiveFSEntryBytes(std::string&& bytes) : m_bytes(std::move(bytes)) {}
    std::string m_bytes;
};

class ArchiveFSEntryStream : private ArchiveFSEntryBytes, public wxMemoryInputStream
{
public:
    explicit ArchiveFSEntryStream(std::string&& bytes)
        : ArchiveFSEntryBytes(std::move(bytes)), wxMemoryInputStream(m_bytes.data(), m_bytes.size())
    {
    }
};

// The toolkit's own archive handler, which its file-system module registers at start-up, would open what
// the checked one refuses (the file system asks the next handler that can open a location): it goes (the
// list owns its handlers; the module keeps no other hold on it), and the checked one goes first.
class ArchiveFSHandlerList : public wxFileSystem
{
public:
    static void PutFirst(wxFileSystemHandler* checked)
    {
        for (wxList::compatibility_iterator node = m_Handlers.GetFirst(); node;)
        {
            wxList::compatibility_iterator next = node->GetNext();
            auto* handler = static_cast<wxFileSystemHandler*>(node->GetData());
            if (handler != checked && handler->IsKindOf(wxCLASSINFO(wxArchiveFSHandler)))
            {
                m_Handlers.Erase(node);
                delete handler;
            }
            node = next;
        }
        m_Handlers.Insert(checked);
    }
};

void ArchiveFSSetProblem(wxString* problem, const wxString& text)
{
    if (problem)
        *problem = text;
}

// The names under which the toolkit's handler files an archive's entries, checked one by one as they
// come: each must be a name (a name that is not UTF-8 is read as the empty one) that no entry before it
// had. Add returns false, with the reason for the writer in *problem, at the first that is not.
class ArchiveFSEntryNames
{
public:
    bool Add(const wxArchiveEntry& entry, wxString* problem)
    {
        const wxString name = entry.GetName(wxPATH_UNIX);
        if (name.empty())
        {
            ArchiveFSSetProblem(problem, _("the name of one of its entries cannot be read"));
            return false;
        }
        if (!m_seen.insert(name).second)
        {
            wxString shown = name;
            qmReplaceNonCharacters(shown);
            ArchiveFSSetProblem(problem, wxString::Format(_("it holds two entries named %s"), shown));
            return false;
        }
        return true;
    }

private:
    std::set<wxString> m_seen;
};

// The archive file of a location as it stands now: its path, time and size (empty for an archive that
// is not a local file, which is known by its location alone).
wxString ArchiveFSFileStamp(const wxString& archive)
{
    if (!archive.StartsWith(wxS("file:")) || archive.Contains(wxS("#")))
        return wxString();
    const wxString path = wxFileSystem::URLToFileName(archive).GetFullPath();
    struct stat info;
    if (::stat(path.fn_str(), &info) != 0)
        return wxString();
    return wxString::Format(wxS("|%lld.%ld|%lld"), static_cast<long long>(info.st_mtim.tv_sec),
                            static_cast<long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_size));
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmCheckedArchiveFSHandler, wxArchiveFSHandler);

bool qmCheckedArchiveFSHandler::HasDistinctNames(const wxString& location)
{
    const wxString protocol = GetProtocol(location);
    const wxString archive = GetLeftLocation(location);
    const wxString key = protocol + wxS(":") + archive + ArchiveFSFileStamp(archive);
    const auto known = m_namesChecked.find(key);
    if (known != m_namesChecked.end())
        return known->second;
    // What cannot be opened or is no archive of a known kind is left to the toolkit, which fails on it too.
    bool distinct = true;
    const wxArchiveClassFactory* factory = wxArchiveClassFactory::Find(protocol);
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(factory ? files.OpenFile(archive, wxFS_READ | wxFS_SEEKABLE) : nullptr);
    if (file && file->GetStream())
    {
        // The toolkit's own reading of the names: its factory, with its character conversion.
        std::unique_ptr<wxArchiveInputStream> entries(factory->NewStream(*file->GetStream()));
        ArchiveFSEntryNames names;
        wxString problem;
        size_t count = 0;
        for (std::unique_ptr<wxArchiveEntry> entry(entries->GetNextEntry()); entry && distinct;
             entry.reset(entries->GetNextEntry()))
        {
            if (++count > qmArchiveMostEntries)
            {
                problem = wxString::Format(_("it holds more than %zu entries"), qmArchiveMostEntries);
                distinct = false;
            }
            else
                distinct = names.Add(*entry, &problem);
        }
        if (!distinct)
            wxLogWarning(wxS("The archive %s was not read: %s."), archive, problem);
    }
    m_namesChecked[key] = distinct;
    return distinct;
}

wxString qmCheckedArchiveFSHandler::FindFirst(const wxString& spec, int flags)
{
    if (!HasDistinctNames(spec))
        return wxString();
    return wxArchiveFSHandler::FindFirst(spec, flags);
}

void qmCheckedArchiveFSHandler::Cleanup()
{
    m_namesChecked.clear();
    wxArchiveFSHandler::Cleanup();
}

wxFSFile* qmCheckedArchiveFSHandler::OpenFile(wxFileSystem& fs, const wxString& location)
{
    if (!HasDistinctNames(location))
        return nullptr;
    std::unique_ptr<wxFSFile> opened(wxArchiveFSHandler::OpenFile(fs, location));
    wxInputStream* entry = opened ? opened->GetStream() : nullptr;
    if (!entry)
        return nullptr;
    std::string bytes;
    if (wxReadStreamToEnd(*entry, qmArchiveEntryMostBytes, bytes) != qmStreamReadEnd::Whole)
    {
        wxLogWarning(wxS("The archive entry %s is damaged or larger than %zu bytes; it was not read."), location,
                     qmArchiveEntryMostBytes);
        return nullptr;
    }
    return new wxFSFile(new ArchiveFSEntryStream(std::move(bytes)), opened->GetLocation(), opened->GetMimeType(),
                        opened->GetAnchor(), opened->GetModificationTime());
}

qmCheckedArchiveFSHandler& qmProgramArchiveHandler()
{
    // The file system owns its handlers and deletes them at exit.
    static qmCheckedArchiveFSHandler* const handler = [] {
        auto* made = new qmCheckedArchiveFSHandler;
        ArchiveFSHandlerList::PutFirst(made);
        return made;
    }();
    return *handler;
}

bool qmCheckZipArchiveWhole(const wxString& path, wxString* problem)
{
    wxLogNull quiet;
    wxFFileInputStream file(path);
    if (!file.IsOk())
    {
        ArchiveFSSetProblem(problem, _("the file could not be opened"));
        return false;
    }
    wxZipInputStream zip(file, wxConvUTF8);
    if (!zip.IsOk())
    {
        ArchiveFSSetProblem(problem, _("it is not a zip archive"));
        return false;
    }
    size_t entries = 0;
    size_t total = 0;
    std::string bytes;
    ArchiveFSEntryNames names;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        if (++entries > qmArchiveMostEntries)
        {
            ArchiveFSSetProblem(problem, wxString::Format(_("it holds more than %zu entries"), qmArchiveMostEntries));
            return false;
        }
        if (!names.Add(*entry, problem))
            return false;
        if (entry->IsDir())
            continue;
        bytes.clear();
        const qmStreamReadEnd end = wxReadStreamToEnd(zip, qmArchiveEntryMostBytes, bytes);
        total += bytes.size();
        // The name goes into a message box: what in it names no character is shown as U+FFFD.
        wxString name = entry->GetName();
        qmReplaceNonCharacters(name);
        if (end == qmStreamReadEnd::TooLarge)
        {
            ArchiveFSSetProblem(problem, wxString::Format(_("its entry %s expands to more than the %zu MB allowed"),
                                                          name, size_t(qmArchiveEntryMostBytes >> 20)));
            return false;
        }
        if (end != qmStreamReadEnd::Whole)
        {
            ArchiveFSSetProblem(problem, wxString::Format(_("its entry %s is damaged"), name));
            return false;
        }
        if (total > qmArchiveMostBytes)
        {
            ArchiveFSSetProblem(problem, wxString::Format(_("it expands to more than the %zu MB allowed"),
                                                          size_t(qmArchiveMostBytes >> 20)));
            return false;
        }
    }
    if (zip.GetLastError() != wxSTREAM_EOF && zip.GetLastError() != wxSTREAM_NO_ERROR)
    {
        ArchiveFSSetProblem(problem, _("the archive is damaged"));
        return false;
    }
    if (entries == 0)
    {
        ArchiveFSSetProblem(problem, _("it holds no entry"));
        return false;
    }
    return true;
}
