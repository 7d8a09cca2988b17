// Joining, normalising and relocating paths, and the special folders of the user and the system.
// Paths are written with "/"; stored paths that use "\" are read as if they used "/".
// A path is absolute when it begins with "/" or with a drive ("C:"), the latter only so that paths
// stored on another system are not glued onto a base folder.
#pragma once
#include <wx/string.h>

class wxFileHistory;
class wxConfigBase;

// The value of an environment variable that names a path or a list of paths. The value is bytes;
// they are decoded the way file names are (so the path names the same file again), else as UTF-8,
// else in the locale's encoding, so that a folder with letters outside ASCII is not lost when the
// locale cannot spell them. False when the variable is not set or its bytes decode in none of these.
bool qmGetEnvPath(const wxString& name, wxString* value);

// Joins folder and name with the separator unless one of them already has a separator at the joint.
wxString wxJoinPath(const wxString& folder, const wxString& name, const wxString& separator = "/");
inline wxString JoinPath(const wxString& folder, const wxString& name, const wxString& separator = "/")
{
    return wxJoinPath(folder, name, separator);
}
// The same join; an empty folder gives the name.
wxString AppendPathComponent(const wxString& folder, const wxString& name, const wxString& separator = "/");

// A copy of the path with every "\" turned into "/".
wxString wxNormalisePath(const wxString& path);

// True for a non-empty absolute path (after normalising).
bool wxIsAbsolutePathNormalised(const wxString& path);
inline bool IsAbsolutePathNormalised(const wxString& path)
{
    return wxIsAbsolutePathNormalised(path);
}

// A stored workspace member as a path to open ("\\" read as "/"): empty stays empty, a path that does not
// begin with "/" is put below a non-empty base, anything else comes back as it is. Unlike the rule
// above, a drive name ("C:") is an ordinary relative name here.
wxString ResolveWorkspacePath(const wxString& path, const wxString& baseFolder);

// The normalised path, put below base when it is relative; empty for an empty path.
wxString wxMakeAbsolutePath(const wxString& path, const wxString& base);
inline wxString MakeAbsolutePath(const wxString& path, const wxString& base)
{
    return wxMakeAbsolutePath(path, base);
}

// The path relative to base when it lies below it (compared with case), else the normalised path.
wxString wxMakeRelativePath(const wxString& path, const wxString& base);
inline wxString MakeRelativePath(const wxString& path, const wxString& base)
{
    return wxMakeRelativePath(path, base);
}

// Removes one trailing separator; the root folder "/" stays as it is. Always true.
bool wxRemoveTrailingSeparator(wxString& path);
inline bool RemoveTrailingSeparator(wxString& path)
{
    return wxRemoveTrailingSeparator(path);
}

// Moves a path from oldRoot to newRoot (for programs and documents carried to another mount point).
// The old root matches only as whole path components ("/media/usb" does not match "/media/usb2"),
// with case. True when it matched and the relocated file (or folder, with testFile false) exists;
// relocated is set whenever the root matched.
bool wxRelocatePath(const wxString& path, wxString& relocated, const wxString& newRoot, const wxString& oldRoot,
                    bool testFile = true);
inline bool RelocatePath(const wxString& path, wxString& relocated, const wxString& newRoot, const wxString& oldRoot,
                         bool testFile = true)
{
    return wxRelocatePath(path, relocated, newRoot, oldRoot, testFile);
}
// The same move with the path changed in place (whenever the old root matched); true when the
// relocated file (or folder) exists.
inline bool RebasePathOnDrive(wxString& path, const wxString& newRoot, const wxString& oldRoot, bool testFile = true)
{
    wxString relocated;
    const bool exists = wxRelocatePath(path, relocated, newRoot, oldRoot, testFile);
    if (!relocated.empty())
        path = relocated;
    return exists;
}

// Repairs a recent-file list whose files moved from oldRoot to newRoot. The store must be positioned
// in the list's group ("file1", "file2", ...); relocated entries are written back, the history is
// filled in the store's order.
void wxRelocateFileHistory(wxFileHistory& history, wxConfigBase& config, const wxString& newRoot,
                           const wxString& oldRoot);
inline void wxRelocateFileHistory(wxFileHistory* history, wxConfigBase* config, const wxString& newRoot,
                                  const wxString& oldRoot)
{
    if (history && config)
        wxRelocateFileHistory(*history, *config, newRoot, oldRoot);
}
inline void RelocateFileHistory(wxFileHistory& history, wxConfigBase& config, const wxString& newRoot,
                                const wxString& oldRoot)
{
    wxRelocateFileHistory(history, config, newRoot, oldRoot);
}
inline void RelocateFileHistory(wxFileHistory* history, wxConfigBase* config, const wxString& newRoot,
                                const wxString& oldRoot)
{
    wxRelocateFileHistory(history, config, newRoot, oldRoot);
}

// The temporary folder: TMPDIR, TMP or TEMP, else the system's (normally "/tmp").
wxString wxGetTemporaryFolder();
inline wxString GetTemporaryFolder()
{
    return wxGetTemporaryFolder();
}
// The system temporary folder without a trailing separator; "/tmp" when there is none.
wxString GetSystemTempFolder();

// The user's documents folder (XDG documents folder, else a Documents folder in the home folder,
// else the home folder).
wxString wxGetDocumentsFolderFromProfile();
inline wxString GetDocumentsFolderFromProfile()
{
    return wxGetDocumentsFolderFromProfile();
}

// The folder a file or folder chooser opens in: the preferred folder when it exists (a file's path
// counts as its folder), else the writer's documents folder as the program's settings name it, else the
// desktop's documents folder. A chooser given no folder opens in the working folder, which is the
// program's own, and what the writer saves there lands among the program's files.
wxString qmChooserStartFolder(const wxString& preferred = wxString());
// Where the program's setting of the writer's documents folder is read (installed by the application at
// start; null, the default, leaves only the desktop's documents folder).
void qmSetChooserDocumentsFolderSource(wxString (*source)());

// The application's per-user data folder (XDG data folder plus the application's name), made when
// create is true and it is missing. name and flag are not used. Returns the folder and sets it.
wxString wxGetUserDataFolder(wxString& folder, const wxString& name = wxEmptyString, bool flag = false,
                             bool create = true);
inline wxString GetUserDataFolder(wxString& folder, const wxString& name = wxEmptyString)
{
    return wxGetUserDataFolder(folder, name, false, true);
}
// Despite its name this is the application data folder.
inline wxString wxGetUserDocumentsFolder(wxString& folder, const wxString& name = wxEmptyString, bool flag = false,
                                         bool create = true)
{
    return wxGetUserDataFolder(folder, name, flag, create);
}

// The user's configuration, cache and state folders for this application (XDG), made when missing;
// the cache folder is private to the user (mode 0700).
wxString wxGetUserConfigFolder();
wxString wxGetUserCacheFolder();
wxString wxGetUserStateFolder();
