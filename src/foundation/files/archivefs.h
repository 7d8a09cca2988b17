// The one archive handler of the program's virtual file system, and the limits within which every archive
// from outside is read.
//
// The toolkit's archive handler trusts an entry's header: a damaged entry whose header claims a huge size
// had readers that size their buffer from the stream allocate gigabytes (a help book of 778 bytes asked
// for 2.2 GB). Here each entry is read to its end within the entry limit first, checked as it is read,
// and handed on as bytes of exactly their size; a damaged or oversized entry does not open.
//
// The toolkit's handler also keeps the entries of an archive it opened by name, and loses (never frees)
// an entry whose name an earlier entry of the archive already had: two entries of one name, or names that
// are not UTF-8 (each read as the empty name), leaked at every reading. An archive whose entry names are
// not each one name of their own is refused before the toolkit reads it.
#pragma once

#include <wx/fs_arc.h>
#include <wx/string.h>

#include <cstddef>
#include <map>

// What one entry of an archive from outside may expand to, and all its entries together.
constexpr size_t qmArchiveEntryMostBytes = size_t(64) << 20;
constexpr size_t qmArchiveMostBytes = size_t(256) << 20;
// How many entries an archive from outside may hold.
constexpr size_t qmArchiveMostEntries = 65536;

class qmCheckedArchiveFSHandler : public wxArchiveFSHandler
{
public:
    wxFSFile* OpenFile(wxFileSystem& fs, const wxString& location) override;
    wxString FindFirst(const wxString& spec, int flags = 0) override;
    // Forgets the archives the handler keeps open, and what it found of their entry names.
    void Cleanup();

private:
    // Whether the archive of a location (the part before its last "#protocol:") has entry names that are
    // each one name of its own; checked once per archive file as it stands (its time and size).
    bool HasDistinctNames(const wxString& location);

    std::map<wxString, bool> m_namesChecked;

    // Each wxFileSystem makes its own handler of the registered one's class (for the state of FindFirst),
    // so the class information must be this class's own.
    wxDECLARE_DYNAMIC_CLASS(qmCheckedArchiveFSHandler);
};

// Puts the checked handler first in the file system (once), in place of the archive handler the toolkit
// registers itself when it starts, and returns it: every reader, the program's and the fuzz targets',
// reaches archive entries through it. Cleanup() forgets the archives it keeps open.
qmCheckedArchiveFSHandler& qmProgramArchiveHandler();

// Reads every entry of the zip file to its end within the limits above, each checked against its
// checksum. False, with the reason in *problem (translated, for the writer), when the file does not
// open as a zip, holds too many entries or bytes, has an entry that is damaged, or has two entries of
// one name or a name that is not UTF-8 (the program's archive handler would refuse to read it).
bool qmCheckZipArchiveWhole(const wxString& path, wxString* problem = nullptr);
