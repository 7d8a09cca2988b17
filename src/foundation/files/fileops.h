// Copying, creating and deleting folder trees, testing files and folders, and file-name extensions.
// Paths use "/"; where a path may come from a stored file, "\" is accepted as a separator too.
// Walks through folder trees never follow symbolic links: a link is copied or removed as a link.
#pragma once
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>

class wxFileHistory;
class wxProgressDialog;

// Copies a folder's files and subfolders (hidden ones left out) below destination. On failure the
// error text, when given, says what failed ("Could not create folder %s", "Could not open folder %s",
// "Could not copy %s").
bool wxCopyFolderTree(const wxString& source, const wxString& destination, wxString* error = nullptr);
inline bool CopyFolderTree(const wxString& source, const wxString& destination, wxString* error = nullptr)
{
    return wxCopyFolderTree(source, destination, error);
}

// Copies the files of source matching pattern into destination, keeping existing files when
// skipExisting; flags as wxDir's (wxDIR_DIRS takes subfolders too, wxDIR_HIDDEN hidden entries).
// Goes on after a failed copy; true when every copy succeeded.
bool wxCopyFolderFiles(const wxString& source, const wxString& destination, bool skipExisting,
                       const wxString& pattern = "*", int flags = wxDIR_FILES);
inline bool CopyFolderFiles(const wxString& source, const wxString& destination, bool skipExisting,
                            const wxString& pattern = "*", int flags = wxDIR_FILES)
{
    return wxCopyFolderFiles(source, destination, skipExisting, pattern, flags);
}

// Copies files that lie below base to the same relative places below destination, updating the
// progress dialog when one is given; false when a copy failed or the user cancelled.
bool wxCopyFilesUnderFolder(const wxString& base, const wxArrayString& files, const wxString& destination,
                            wxProgressDialog* progress = nullptr);

// Deletes a folder with its files and subfolders. Hidden entries are left where they are; the result
// is false when the folder could not be listed or does not disappear (callers clearing a working
// folder may treat a remaining folder as harmless).
bool wxDeleteFolderTree(const wxString& folder);
inline bool wxRemoveFolderTree(const wxString& folder)
{
    return wxDeleteFolderTree(folder);
}

// Reads a whole file into bytes, silently; false when it cannot be opened, is larger than maxBytes or
// cannot be read to its end (a reader never works on part of a file).
bool qmReadWholeFile(const wxString& path, std::string& bytes,
                     size_t maxBytes = std::numeric_limits<size_t>::max());

// Deletes each listed file that exists; failures are ignored. Always true.
bool wxRemoveFiles(const wxArrayString& paths);

// Creates every missing level of a folder path; true when the folder exists afterwards.
bool wxMakeFolderPath(const wxString& path);
inline bool MakeFolderPath(const wxString& path)
{
    return wxMakeFolderPath(path);
}
inline bool CreateFolderPath(const wxString& path)
{
    return wxMakeFolderPath(path);
}

// Folder tests; trailing separators are ignored.
bool wxFolderExists(const wxString& path);
bool wxFolderExistsWithSeparator(const wxString& path);
inline bool FolderExistsWithSeparator(const wxString& path)
{
    return wxFolderExistsWithSeparator(path);
}
bool wxIsFolderWritable(const wxString& path);
bool wxIsFolderReadOnly(const wxString& path);

// True when the file exists and cannot be written (for the superuser: has no write permission bit).
bool wxIsFileReadOnly(const wxString& path);
inline bool IsFileReadOnly(const wxString& path)
{
    return wxIsFileReadOnly(path);
}

// The characters a portable file name may not hold: * ? \ / : " < > | and U+0001 to U+001F.
wxString wxGetInvalidFileNameChars();
bool wxHasInvalidFileNameChars(const wxString& name);

bool wxHasWildcards(const wxString& text);
inline bool HasWildcards(const wxString& text)
{
    return wxHasWildcards(text);
}

// True when both files open and hold the same bytes.
bool wxFilesAreIdentical(const wxString& path1, const wxString& path2);

// Appends the source file's bytes to the destination (created when missing); false when either file
// cannot be opened or a read or write fails.
bool wxAppendFile(const wxString& source, const wxString& destination);

// Appends the names of the folder's subfolders matching pattern; false when it cannot be listed.
bool wxGetSubfolderNames(const wxString& folder, wxArrayString& names, const wxString& pattern = "*");

// True when a file of exactly that name lies anywhere in the tree, hidden places included.
bool wxFolderTreeHasFile(const wxString& folder, const wxString& name);

// The extension: the text after the last dot of the file name, without the dot; empty when the name
// has no dot or only a leading one.
wxString wxGetFileExtension(const wxString& path);
inline wxString GetFileExtension(const wxString& path)
{
    return wxGetFileExtension(path);
}
inline wxString GetFilenameExtension(const wxString& path)
{
    return wxGetFileExtension(path);
}

// True when the path's extension is the given one, ignoring case.
bool wxFileHasExtension(const wxString& path, const wxString& extension);
inline bool FileHasExtension(const wxString& path, const wxString& extension)
{
    return wxFileHasExtension(path, extension);
}

// Cuts the extension and its dot from the path. With a list (a text such as "txt,rtf" or "*.txt;*.rtf"),
// only an extension that stands in it as a whole word (case matters) is cut. True when one was cut.
bool wxRemoveFileExtension(wxString& path, const wxString& extensions = wxEmptyString);
inline bool RemoveFileExtension(wxString& path, const wxString& extensions = wxEmptyString)
{
    return wxRemoveFileExtension(path, extensions);
}

// Whether the extension (without its dot) names a kind of file: one of the program's own kinds or a common
// kind of text, document, web page, picture or archive; case ignored. What follows the last dot of
// "Harbour.v1", "Notes.final" or "Act 2. Draft" names none: it is part of the name.
bool qmIsKnownFileKind(const wxString& extension);
// The path without the extension that names its kind; a path whose ending names no kind of file stays
// whole. With the document's own extension given, only that one is cut ("Story.fdx" stays whole for a
// "pvk" document, so that its copies differ from those of "Story.pvk"). Copies, backups, work files and
// exports named after a document are named from this, so that two documents whose names differ only after
// the last dot ("Harbour.v1", "Harbour.v2") never share one.
wxString qmDocumentStem(const wxString& path, const wxString& ownExtension = wxString());
// The name a file is shown under: its file name without folder and without the extension that names its
// kind, so that "Quillmere 2.50 Mobile", "Harbour.v1" and "Act 2. Draft" are shown whole and "Harbour.pvk"
// as "Harbour". With the document's own extension given, only that one goes, as for qmDocumentStem.
wxString qmShownFileName(const wxString& path, const wxString& ownExtension = wxString());
// The path with the kind's extension: as it is when it has it (case ignored), else its stem and the
// extension ("Harbour.v1" -> "Harbour.v1.pvk", "Harbour.txt" -> "Harbour.pvk", "Harbour" -> "Harbour.pvk").
// A spelling of the kind counts as having it ("Notes.html" for "htm").
wxString qmWithKindExtension(const wxString& path, const wxString& extension);
// The file that a name typed for a new file stands for in the folder: the name joined as typed ("Silk/Road
// notes" is "Road notes" in the folder "Silk" there, never "Road notes" in the folder itself), with the
// kind's extension as qmWithKindExtension gives it. Empty when the name ends in a separator and so names
// no file.
wxString qmTypedFilePath(const wxString& folder, const wxString& name, const wxString& extension);
// Whether a new file can be made at the path: its folder exists and takes a file of that name (tried with
// the name itself when no such file exists, else with a file of our own beside it). Nothing is left behind
// and nothing is logged.
bool qmCanCreateFileAt(const wxString& path);
// True when both extensions name the same kind of file: equal but for case, or two spellings of one kind
// ("htm" and "html", "jpg" and "jpeg"). Never for an empty extension.
bool qmIsSameFileKind(const wxString& extension, const wxString& other);

// Gives the path the extension, unless its own extension lower-cased already equals it.
void wxSetFileExtension(wxString& path, const wxString& extension);
inline void SetFileExtension(wxString& path, const wxString& extension)
{
    wxSetFileExtension(path, extension);
}
inline void ForceFileExtension(wxString& path, const wxString& extension)
{
    wxSetFileExtension(path, extension);
}
inline void wxReplaceFileExtension(wxString& path, const wxString& extension)
{
    wxSetFileExtension(path, extension);
}

// Splits a path as wxFileName does (the folder includes the volume); an "extension" holding a double
// quote, a space or a hyphen is no extension and comes back empty.
bool wxSplitFilePath(const wxString& path, wxString* folder, wxString* name = nullptr, wxString* extension = nullptr,
                     wxPathFormat format = wxPATH_NATIVE);

// Empties a file history.
bool wxClearFileHistory(wxFileHistory& history);
inline bool wxClearFileHistory(wxFileHistory* history)
{
    return history ? wxClearFileHistory(*history) : true;
}
inline bool ClearFileHistory(wxFileHistory& history)
{
    return wxClearFileHistory(history);
}
inline bool ClearFileHistory(wxFileHistory* history)
{
    return wxClearFileHistory(history);
}
// Removes every entry of the history that names path.
void wxRemoveFromFileHistory(wxFileHistory& history, const wxString& path);
// Puts a file that was found damaged or unreadable aside before a new one is saved in its place:
// renamed (or, when that fails, copied) to "<path>.damaged", or "<path>.damaged2" and onwards so that
// an earlier kept file is never overwritten. The name it was kept under; empty when it could not be
// kept, and then the caller must not write over the file.
wxString qmKeepDamagedFile(const wxString& path);
// The road of every list the program loads and saves again: a load that found its file damaged or
// unreadable remembers the path in damagedPath, and the save calls this first. When path is the
// damaged file and still there, it is kept aside (qmKeepDamagedFile, logged) and damagedPath
// cleared; true then, or when nothing was damaged. False when the file could not be kept: the writer
// is told, and the caller must not write over it.
bool qmKeepDamagedFileBeforeSave(wxString& damagedPath, const wxString& path);

// The file of a recent-files entry the writer chose, when it is still there. A file gone since (deleted,
// moved, on a drive no longer mounted) leaves the list and the writer is told so: empty then, and the
// caller opens nothing. Every recent list of the program takes its entries through here; a list kept by
// a document manager removes the entry through it (remove), so that the kept list forgets it too. A
// list the writer knows by another name than the recent files (the home window's favourites) gives the
// sentence that says where the entry was removed from (removedFrom).
wxString qmTakeRecentFile(wxFileHistory& history, size_t index, const std::function<void(size_t)>& remove = {},
                          const wxString& removedFrom = wxString());
