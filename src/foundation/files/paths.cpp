/*
 * Turns path text into the forms the program works with and finds the folders it keeps its own
 * files in. The path helpers first bring separators to "/" and then compare plain text, so a match
 * between folders rests on spelling and not on links or ".." being resolved. The folder getters
 * read the environment through one decoding routine, fall back to the home folder or the toolkit's
 * answer, and in several cases create what they return. The chooser's start folder depends on a
 * callback held in a file-wide pointer, which has to be installed before the program's own setting
 * can count.
 */
#include "foundation/files/paths.h"

#include "foundation/files/fsutil.h"

#include "foundation/files/fileops.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace
{
// Expects a path whose "\" have already become "/", so callers normalise first. "C:", "C:/x" and
// "C:x" all count as absolute; the letter must be ASCII.
bool IsAbsoluteNormal(const wxString& p)
{
    if (p.empty())
        return false;
    if (p[0] == '/')
        return true;
    // A drive as stored by another system: "C:" with or without a separator after it.
    return p.length() >= 2 && p[1] == ':' && wxIsalpha(p[0]) && p[0] < 128;
}

// The layout is set on the toolkit's one shared object, so it holds for other users of
// wxStandardPaths in the process too. Setting it on each call means no separate start-up step is
// needed.
wxStandardPathsBase& XdgPaths()
{
    wxStandardPathsBase& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPathsBase::FileLayout_XDG);
    return paths;
}

wxString AppFolderName()
{
    // A console application (tools, fuzzing) has a name too; wxTheApp would take it for a GUI one.
    wxAppConsole* app = wxAppConsole::GetInstance();
    wxString name = app ? app->GetAppName() : wxString();
    return name.empty() ? wxString("quillmere") : name;
}

// A relative value is ignored like an unset one, because it would make the folder depend on the
// current working directory.
wxString EnvOr(const char* var, const wxString& fallback)
{
    wxString value;
    if (qmGetEnvPath(var, &value) && !value.empty() && value.StartsWith("/"))
        return value;
    return fallback;
}

// A mode of 0 or more is applied on every call, so a folder that already existed gets it as well;
// a negative mode leaves the permissions alone.
wxString MadeFolder(const wxString& folder, int mode)
{
    if (!wxFolderExists(folder))
        wxMakeFolderPath(folder);
    if (mode >= 0)
        chmod(folder.fn_str(), mode);
    return folder;
}
} // namespace

bool qmGetEnvPath(const wxString& name, wxString* value)
{
    const char* bytes = std::getenv(name.utf8_str());
    if (!bytes)
        return false;
    const size_t length = std::strlen(bytes);
    // Set but empty is a success with an empty value, which keeps it apart from the false given
    // for an unset or undecodable variable.
    if (length == 0)
    {
        if (value)
            value->clear();
        return true;
    }
    // wxString's own constructor from bytes uses the locale alone and gives an empty text when a
    // byte does not fit it.
    const wxMBConv* const converters[] = {wxConvFileName, &wxConvUTF8, wxConvLibc.IsUTF8() ? nullptr : &wxConvLibc};
    // The order decides which reading wins when several would fit. The locale's converter is left
    // out as null when it is UTF-8 itself, since that has just been tried.
    for (const wxMBConv* converter : converters)
    {
        if (!converter)
            continue;
        const wxString decoded(bytes, *converter, length);
        // The length is not zero here, so an empty result can only mean that the bytes do not fit
        // this encoding.
        if (!decoded.empty())
        {
            if (value)
                *value = decoded;
            return true;
        }
    }
    return false;
}

wxString wxNormalisePath(const wxString& path)
{
    wxString p = path;
    p.Replace("\\", "/");
    return p;
}

wxString wxJoinPath(const wxString& folder, const wxString& name, const wxString& separator)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    // One separator at the joint is enough, and none is taken away: "a/" and "b" give "a/b", while
    // "a/" and "/b" keep both.
    if (qmfs::IsSeparator(folder.Last()) || qmfs::IsSeparator(name[0]))
        return folder + name;
    return folder + separator + name;
}

wxString AppendPathComponent(const wxString& folder, const wxString& name, const wxString& separator)
{
    return wxJoinPath(folder, name, separator);
}

wxString ResolveWorkspacePath(const wxString& path, const wxString& baseFolder)
{
    const wxString normal = wxNormalisePath(path);
    if (normal.empty() || normal.StartsWith(wxT("/")) || baseFolder.empty())
        return normal;
    return wxJoinPath(baseFolder, normal);
}

bool wxIsAbsolutePathNormalised(const wxString& path)
{
    return IsAbsoluteNormal(wxNormalisePath(path));
}

wxString wxMakeAbsolutePath(const wxString& path, const wxString& base)
{
    const wxString p = wxNormalisePath(path);
    if (p.empty() || IsAbsoluteNormal(p))
        return p;
    return base + "/" + p;
}

wxString wxMakeRelativePath(const wxString& path, const wxString& base)
{
    const wxString p = wxNormalisePath(path);
    if (p.empty() || !IsAbsoluteNormal(p))
        return p;
    const wxString b = wxNormalisePath(base);
    // The base must end at a component boundary: for base "/a/b", "/a/b/c.txt" gives "c.txt" but
    // "/a/bc/d" comes back whole. The length test keeps the index inside the path, and a path
    // equal to the base is also returned unchanged.
    if (!b.empty() && b.length() < p.length() && p.StartsWith(b) && (b.EndsWith("/") || p[b.length()] == '/'))
    {
        wxString rest = p.Mid(b.length());
        if (rest.StartsWith("/"))
            rest.Remove(0, 1);
        return rest;
    }
    return p;
}

bool wxRemoveTrailingSeparator(wxString& path)
{
    if (path.length() > 1 && qmfs::IsSeparator(path.Last()))
        path.RemoveLast();
    return true;
}

bool wxRelocatePath(const wxString& path, wxString& relocated, const wxString& newRoot, const wxString& oldRoot,
                    bool testFile)
{
    const wxString p = wxNormalisePath(path);
    if (!IsAbsoluteNormal(p) || newRoot.empty() || oldRoot.length() <= 1)
        return false;
    wxString root = wxNormalisePath(oldRoot);
    // Trailing separators go first so that the boundary test below finds the "/" just after the
    // root. A root made only of separators shrinks to "/", which would match every path and is
    // refused.
    while (root.length() > 1 && root.EndsWith("/"))
        root.RemoveLast();
    if (root == "/")
        return false;
    // Whole path components only: the root must be followed by a separator or end the path.
    if (!p.StartsWith(root) || (p.length() > root.length() && p[root.length()] != '/'))
        return false;
    // With old root "/media/a/" and new root "/mnt/b", "/media/a/x.txt" leaves "x.txt" and becomes
    // "/mnt/b/x.txt". A path equal to the old root leaves nothing, and the join then gives the new
    // root alone.
    wxString rest = p.Mid(root.length());
    if (rest.StartsWith("/"))
        rest.Remove(0, 1);
    relocated = wxNormalisePath(wxJoinPath(newRoot, rest, "/"));
    return testFile ? wxFileExists(relocated) : wxDirExists(relocated);
}

void wxRelocateFileHistory(wxFileHistory& history, wxConfigBase& config, const wxString& newRoot,
                           const wxString& oldRoot)
{
    wxArrayString kept;
    const int maxFiles = int(history.GetMaxFiles());
    for (int i = 1; i <= maxFiles; ++i)
    {
        const wxString key = wxString::Format("file%d", i);
        wxString value;
        // The first missing or empty key ends the list, so entries after a gap are not read.
        if (!config.Read(key, &value) || value.empty())
            break;
        if (wxFileExists(value))
        {
            kept.push_back(value);
            continue;
        }
        wxString moved;
        // A file found in neither place is left out of the history, but its key in the store stays
        // as it was.
        if (wxRelocatePath(value, moved, newRoot, oldRoot, true))
        {
            kept.push_back(moved);
            config.Write(key, moved);
        }
    }
    // Adding puts each entry on top, so the last read goes in first.
    for (size_t i = kept.size(); i-- > 0;)
        history.AddFileToHistory(kept[i]);
}

wxString wxGetTemporaryFolder()
{
    // The first variable with a value wins, whether or not that folder exists.
    for (const char* var : {"TMPDIR", "TMP", "TEMP"})
    {
        wxString value;
        if (qmGetEnvPath(var, &value) && !value.empty())
            return value;
    }
    return wxFileName::GetTempDir();
}

wxString GetSystemTempFolder()
{
    wxString folder = wxFileName::GetTempDir();
    while (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    return folder.empty() ? wxString("/tmp") : folder;
}

wxString wxGetDocumentsFolderFromProfile()
{
    const wxString home = wxGetHomeDir();
    // Without an XDG user-dirs entry wxWidgets answers the home folder itself; a Documents folder in it
    // is then the better answer.
    const wxString documents = XdgPaths().GetDocumentsDir();
    if (!documents.empty() && documents != home)
        return documents;
    wxString profile;
    // Once HOME has a value the answer is settled in this block, without creating anything; the
    // steps below serve only when it is unset, empty or undecodable.
    if (qmGetEnvPath("HOME", &profile) && !profile.empty())
    {
        if (wxDirExists(profile + "/Documents"))
            return profile + "/Documents";
        if (wxDirExists(profile + "/My Documents"))
            return profile + "/My Documents";
        return profile;
    }
    if (wxDirExists(home + "/My Documents"))
        return home + "/My Documents";
    // The one place here that makes a folder: wxMkdir runs only if Documents is missing, and if it
    // fails the home folder is used.
    if (wxDirExists(home + "/Documents") || wxMkdir(home + "/Documents"))
        return home + "/Documents";
    return home;
}

namespace
{
// Null until a source is installed, and tested before each call.
wxString (*g_chooserDocumentsFolderSource)() = nullptr;
}

void qmSetChooserDocumentsFolderSource(wxString (*source)())
{
    g_chooserDocumentsFolderSource = source;
}

wxString qmChooserStartFolder(const wxString& preferred)
{
    // A relative path would be taken from the working folder, the very folder to keep away from.
    if (preferred.StartsWith(wxS("/")))
    {
        if (wxDirExists(preferred))
            return preferred;
        // For a file path, even of a file not yet saved, the folder part is tried:
        // "/home/a/new.txt" opens in "/home/a" if that exists.
        const wxString folder = wxPathOnly(preferred);
        if (!folder.empty() && wxDirExists(folder))
            return folder;
    }
    if (g_chooserDocumentsFolderSource)
    {
        // Asked anew each time, so a changed setting counts from the next chooser on.
        const wxString documents = g_chooserDocumentsFolderSource();
        if (!documents.empty() && wxDirExists(documents))
            return documents;
    }
    return wxGetDocumentsFolderFromProfile();
}

wxString wxGetUserDataFolder(wxString& folder, const wxString& name, bool flag, bool create)
{
    // wxWidgets 3.2 keeps the data folder in the home folder ("~/.name") whatever the layout; the XDG
    // place is built here.
    const wxString home = wxGetHomeDir();
    // Empty only when there is neither a home folder nor XDG_DATA_HOME; the documents folder then
    // stands in, without the application's name added. Otherwise a home of "/home/a" with no
    // override gives "/home/a/.local/share/" plus that name.
    folder = home.empty() && !wxGetEnv("XDG_DATA_HOME", nullptr)
                 ? wxString()
                 : EnvOr("XDG_DATA_HOME", home + "/.local/share") + "/" + AppFolderName();
    if (folder.empty())
        folder = wxGetDocumentsFolderFromProfile();
    if (create && !wxFolderExists(folder))
        wxMakeFolderPath(folder);
    return folder;
}

wxString wxGetUserConfigFolder()
{
    return MadeFolder(XdgPaths().GetUserConfigDir() + "/" + AppFolderName(), -1);
}

wxString wxGetUserCacheFolder()
{
    const wxString base = EnvOr("XDG_CACHE_HOME", wxGetHomeDir() + "/.cache");
    // Mode 0700 is set again at each call, so permissions loosened in between are narrowed back to
    // the user alone.
    return MadeFolder(base + "/" + AppFolderName(), 0700);
}

wxString wxGetUserStateFolder()
{
    const wxString base = EnvOr("XDG_STATE_HOME", wxGetHomeDir() + "/.local/state");
    return MadeFolder(base + "/" + AppFolderName(), -1);
}
