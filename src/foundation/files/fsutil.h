// Small POSIX helpers shared by the file functions: exact control over what is followed, synced and
// logged, which the wxWidgets file functions do not give.
#pragma once
#include <wx/string.h>

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

namespace qmfs
{
// One entry of a folder, classified without following symbolic links.
struct Entry
{
    wxString name;
    bool folder = false;       // a real folder (never a link to one)
    bool link = false;         // a symbolic link
    bool linkToFolder = false; // a symbolic link whose target is a folder
    bool hidden = false;       // name begins with a dot
};

// The path as the system's file functions take it (empty when it cannot be encoded).
std::string Bytes(const wxString& path);

// "/" or a "\\" from a path stored on Windows.
bool IsSeparator(wxUniChar c);

// Lists a folder's entries except "." and ".." in the order the system gives; false when it cannot be read.
bool ListFolder(const wxString& folder, std::vector<Entry>& entries);

// Joins a folder and a name with one "/" (none added when the folder already ends with one).
wxString Join(const wxString& folder, const wxString& name);

// The folder part of a path ("." when there is none).
wxString FolderOf(const wxString& path);

// Follows a chain of symbolic links to the path it finally names, which need not exist yet.
// A path that is not a link is returned unchanged.
wxString ResolveLinks(const wxString& path);

// lstat-based tests.
bool Exists(const wxString& path);       // anything at the path, a dangling link included
bool IsRegularFile(const wxString& path); // follows links

// Write access as a user would understand it: the system's access test, and for the superuser
// (whom the system lets write anything) at least one write permission bit.
bool IsWritable(const wxString& path);

// Creates a new empty file named prefix + six random characters with mkstemp. Returns its path and,
// when fd is given, leaves it open there; empty (errno set) on failure.
wxString MakeTempFile(const wxString& prefix, int* fd);

// The temporary file of a save of target, always of one pattern: hidden and beside the target
// (".<name>.tmp-" and six random characters, the name cut to 100 characters), so that the final rename
// stays on one file system and file lists do not show it. The file is held (locked) by this process until
// ReleaseSaveTemporary, or until it is renamed or removed, so that the clean-up of another save leaves it
// alone. Returns its path and, when fd is given, leaves it open there; empty on failure.
wxString SaveTemporaryPrefix(const wxString& target);
wxString MakeSaveTemporary(const wxString& target, int* fd);
void ReleaseSaveTemporary(const wxString& temporary);
// Removes the temporary files of target's saves that no running save holds: those of saves that were
// killed or crashed. Files of the pattern younger than a few seconds are left, in case a save has just
// made one and not yet taken hold of it, and nothing is removed from a folder while a batch of files is
// being written into it (HoldFolderForBatch). The count of files removed.
int RemoveStaleSaveTemporaries(const wxString& target);
// The same for every target in one folder whose plain name the test accepts (a name of more than 100
// characters comes cut to its first 100), in one pass over the folder.
int RemoveStaleSaveTemporariesIn(const wxString& folder, const std::function<bool(const wxString& name)>& isTarget);
// A batch writing many temporary files into a folder holds the folder (a shared lock on it) until the
// batch ends, so that no clean-up takes those files for a killed save's; the answer is a descriptor to
// close when done, -1 when the folder could not be opened.
int HoldFolderForBatch(const wxString& folder);

// Writes every byte, retrying short writes; false on error.
bool WriteAll(int fd, const void* data, size_t size);

// Flushes a folder's entries to disk so that a rename in it survives a crash.
void SyncFolder(const wxString& folder);

// Copies a regular file's bytes and permission bits. Without overwrite an existing destination fails.
// A partly written destination is removed. errno tells what failed.
bool CopyFileData(const wxString& source, const wxString& destination, bool overwrite, bool sync);

// The permission bits a newly created file gets (0666 less the umask).
mode_t NewFileMode();

// Gives the file at path the permissions (and, where allowed, owner) of the file described by model.
void CopyPermissions(int fd, const struct stat& model);

// Gives the open file the permissions of the file at target, or those of a new file when there is none
// (a save's temporary file, made private by mkstemp, is about to take the target's place).
void GiveTargetPermissions(int fd, const wxString& target);

// Puts the file at source in place of target atomically: keeps the target's permissions (a new target
// gets those of a newly created file, whatever the source had), syncs the data, renames (or, across
// file systems, copies to a temporary file beside the target and renames that). The target must
// already be resolved past symbolic links.
bool PlaceFile(const wxString& source, const wxString& target);
} // namespace qmfs
