// Zip and tar archives: writing zip files from lists of files, unpacking archives into folders,
// and reading single zip entries. Entry names are UTF-8 in zip files.
//
// Unpacking never writes outside the target folder: entries whose names climb out of it ("..")
// or are absolute, and links, are refused with a message.
#pragma once

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/string.h>

class wxInputStream;
class wxProgressDialog;
class wxZipEntry;
class wxZipInputStream;
class wxZipOutputStream;
class qmFileBatch;

// How adding one file to a zip went.
enum class qmZipAddResult
{
    Added,
    // The file could not be opened (or is no regular file): no entry was begun, so the archive holds
    // nothing of it, never an empty entry; the reason is the system's.
    Unreadable,
    // A read or a write failed once the entry was begun: the archive is not whole.
    Failed
};
// Adds the file under the entry (taken over) after opening it; the reason for Unreadable or Failed goes
// to *reason when given ("Permission denied", ...).
qmZipAddResult wxAddFileToZip(wxZipOutputStream& zip, wxZipEntry* entry, const wxString& path,
                              wxString* reason = nullptr);

// Writes a zip file holding each existing file of the list under the entry name at the same
// index. The old zip file is replaced only once the new one is complete; a file missing or not
// added leaves no zip file behind (the old one stays). False (logged) then, or when the zip file
// could not be written.
bool wxCreateZipArchive(const wxString& zipPath, const wxArrayString& files,
                        const wxArrayString& entryNames);
inline bool CreateZipArchive(const wxString& zipPath, const wxArrayString& files,
                             const wxArrayString& entryNames)
{
    return wxCreateZipArchive(zipPath, files, entryNames);
}

// Unpacks every file entry below the folder, making subfolders as needed; progress (when given)
// shows "Writing %s" for each entry and can cancel. False when the archive cannot be read, when
// cancelled, when an entry is refused or damaged, or when a file cannot be written.
bool wxExtractZipArchive(const wxString& zipPath, const wxString& folder,
                         wxProgressDialog* progress = NULL);
// The same for a tar archive; only regular files are written.
bool wxExtractTarArchive(const wxString& tarPath, const wxString& folder,
                         wxProgressDialog* progress = NULL);

// Reads entries until one with exactly this internal name ("/" separators); the caller owns it.
wxZipEntry* wxFindZipEntry(wxZipInputStream& zip, const wxString& name);
// Writes the entry's bytes to the path; a damaged entry leaves an existing file whole.
bool wxExtractZipEntry(wxZipInputStream& zip, const wxString& path, wxZipEntry* entry);
// The same, failing (and writing nothing) once the entry holds more than maxBytes (negative: no cap).
bool wxExtractZipEntryCapped(wxZipInputStream& zip, const wxString& path, wxZipEntry* entry, wxFileOffset maxBytes);
// Appends the entry's bytes, decoded as UTF-8, to the text (when given).
bool wxReadZipEntryText(wxZipInputStream& zip, wxString* text, wxZipEntry* entry);
// Number of entries in the zip file's central directory; 0 when it cannot be read.
int wxGetZipEntryCount(const wxString& zipPath);

// The checks of unpacking, for readers that walk an archive themselves.
// The path below the target folder that an entry name stands for ("\\" counts as a separator, "."
// parts drop out); false for an empty or absolute name, a drive name, or one with "..".
bool wxArchiveEntryRelativePath(const wxString& entryName, wxString& relative);
// Whether a zip entry made on Unix is a symbolic link.
bool wxIsZipLinkEntry(const wxZipEntry& entry);
// Makes the target folder and gives its real path (links resolved), which the entry writer needs;
// false (logged) when it cannot be made.
bool wxPrepareExtractionFolder(const wxString& folder, wxString& realRoot);
enum wxArchiveEntryResult
{
    wxARCHIVE_ENTRY_WRITTEN,
    wxARCHIVE_ENTRY_REFUSED, // its name or a link leads outside the folder, or something else is in its place
    wxARCHIVE_ENTRY_FAILED   // not writable, damaged, or larger than maxBytes; nothing of it is left
};
// Writes an open entry's bytes below the folder whose real path realRoot is, through a temporary file
// so that an existing file stays whole on failure. Refusals and failures are logged. A negative
// maxBytes sets no cap. With a batch, a file that does not exist yet is written into the batch, and is
// in place (and on disk) only once the caller commits the batch; an existing file is still replaced
// on its own.
wxArchiveEntryResult wxExtractArchiveEntryBelow(wxInputStream& entryStream, const wxString& entryName,
                                                const wxString& folder, const wxString& realRoot,
                                                wxFileOffset maxBytes = -1, qmFileBatch* batch = nullptr);

// Unpacks zlib or gzip data from source into destination; false when the source cannot be read
// or is damaged, or when the destination cannot be written (it is then left unchanged).
bool wxDecompressFile(const wxString& source, const wxString& destination);
