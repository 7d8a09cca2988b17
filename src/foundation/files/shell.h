#pragma once
#include <wx/string.h>
#include <wx/arrstr.h>

// Shortcuts, drives, programs and showing folders.
//
// Shortcuts are freedesktop link files (".desktop") or symbolic links; drives and volumes come
// from the mount table; PATH is split at ":".

// The target of a shortcut: a symbolic link's target, or a link file's target (a path for a
// file URL, else the URL) or command, followed by a space and its arguments when there are
// any. The link file is the path with ".desktop" appended unless the path names one already.
// Empty when the shortcut cannot be read.
wxString wxResolveShortcut(const wxString& shortcutPath);
// Writes a link file to the target (a path or a URL); ".desktop" is appended to the file name
// unless it has it. True when the file was saved.
bool wxCreateShortcut(const wxString& target, const wxString& shortcutFile, const wxString& description);

// Appends the mounted volumes that hold files (the root first) to both lists: their mount
// points and their names (the volume's label, else the mount point's last folder).
// With removableOnly, only the removable media under /media and /run/media. Always true.
bool wxGetDrives(wxArrayString& paths, wxArrayString& names, bool removableOnly);
// The volume of a path: the mount point of the volume it lies on (none for the root volume),
// or the drive ("C:") or server of a Windows path. True when the path has a volume.
bool wxGetPathVolume(const wxString& path, wxString& volume);
// Splits a path into its volume (as wxGetPathVolume) and the rest. Always true.
bool wxSplitVolume(const wxString& path, wxString& rest, wxString& volume);
// The label of the volume mounted at the root path; empty when it has none or is not mounted.
wxString wxGetVolumeLabel(const wxString& root);

// The first existing file: the name itself, else its file name in each folder along PATH.
wxString wxFindFileInPath(const wxString& name);
// The program's folder: the environment variable's value when it is set, else the folder of the
// program path (absolute, below the current folder, or found along PATH), with symbolic links
// followed; for an empty program path, the folder of the running executable. Empty when not found.
wxString wxFindProgramFolder(const wxString& programPath, const wxString& currentFolder,
                             const wxString& variableName = wxEmptyString);

// Splits a command line into arguments: blanks separate, single or double quotes group, a
// backslash makes the next character literal. An empty pair of quotes gives an empty argument.
wxArrayString wxSplitCommandLine(const wxString& commandLine);
// Splits a line at the first ".exe ", ".com ", ".bat " or ".cmd " (any case) into the program
// and its arguments, after removing double quotes. Without one, the program is the whole line.
bool SplitProgramAndArguments(const wxString& commandLine, wxString& program, wxString& arguments);

// Opens the folder in the desktop's file manager. True when the opener started.
bool wxShowFolderInExplorer(const wxString& folder);

// Application-level names.
inline wxString ResolveShortcut(const wxString& path) { return wxResolveShortcut(path); }
inline wxString ResolveShortcutFile(const wxString& path) { return wxResolveShortcut(path); }
inline bool CreateShortcut(const wxString& target, const wxString& file, const wxString& description)
{
    return wxCreateShortcut(target, file, description);
}
inline bool GetDrives(wxArrayString& paths, wxArrayString& names, bool removableOnly)
{
    return wxGetDrives(paths, names, removableOnly);
}
inline bool GetPathVolume(const wxString& path, wxString& volume) { return wxGetPathVolume(path, volume); }
inline bool SplitVolume(const wxString& path, wxString& rest, wxString& volume)
{
    return wxSplitVolume(path, rest, volume);
}
inline wxString FindProgramFolder(const wxString& programPath, const wxString& currentFolder,
                                  const wxString& variableName = wxEmptyString)
{
    return wxFindProgramFolder(programPath, currentFolder, variableName);
}
// The application name is not needed to find the folder on this platform.
inline wxString FindAppPath(const wxString& programPath, const wxString& currentFolder,
                            const wxString& variableName = wxEmptyString, const wxString& /*appName*/ = wxString())
{
    return wxFindProgramFolder(programPath, currentFolder, variableName);
}
inline wxArrayString SplitCommandLine(const wxString& commandLine) { return wxSplitCommandLine(commandLine); }
inline bool ShowFolderInExplorer(const wxString& folder) { return wxShowFolderInExplorer(folder); }
inline bool OpenFolderInExplorer(const wxString& folder) { return wxShowFolderInExplorer(folder); }
