/*
 * Reads and writes desktop shortcuts, maps paths to mounted volumes, locates programs and splits
 * command lines on a Unix desktop. The platform calls do the raw work (parsing link files, reading
 * the mount table and PATH, following symbolic links), while the code here decides the order of
 * attempts and the fallbacks. Nothing is kept between calls: the volume functions that need the
 * mount table read it anew. Lookups report failure with an empty string. Some inputs may still be
 * Windows paths or command lines, which are told apart by their text alone.
 */
#include "foundation/files/shell.h"
#include "foundation/files/fileurl.h"
#include "platform/desktoplink.h"
#include "platform/launcher.h"
#include "platform/mounts.h"
#include "platform/programpath.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
bool IsSymbolicLink(const wxString& path)
{
    // lstat looks at the link itself, so a link whose target is gone still counts; stat would fail
    // on it.
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A target such as "https://..." or "mailto:..." rather than a path.
bool LooksLikeUrl(const wxString& target)
{
    const int colon = target.Find(':');
    // Find gives -1 when there is no colon, so this also turns away plain names.
    if (colon < 2) // one letter before the colon is a Windows drive
        return false;
    for (int i = 0; i < colon; ++i)
    {
        const wxUniChar c = target[i];
        // A slash ends the test, so "/tmp/a:b" stays a path although it holds a colon.
        if (!(c < 128 && (wxIsalnum(c) || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return wxIsalpha(target[0]);
}

wxString QuoteIfNeeded(const wxString& arg)
{
    // An empty argument is quoted so that it doesn't vanish from the joined line. A backslash also
    // forces quoting, because wxSplitCommandLine takes a bare one as an escape. For example, say
    // "hi" becomes "say \"hi\"".
    if (!arg.empty() && !arg.Contains(" ") && !arg.Contains("\t") && !arg.Contains("\"") && !arg.Contains("\\"))
        return arg;
    wxString quoted = "\"";
    for (const wxUniChar c : arg)
    {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

bool IsWindowsPath(const wxString& path)
{
    if (path.StartsWith("\\\\"))
        return true;
    return path.length() >= 2 && path[1] == ':' && path[0] < 128 && wxIsalpha(path[0]);
}

// Whether the path ends in the link file ending (".desktop", ".lnk"), in any case. A ".desktop" inside a
// name ("Notes.desktop draft") is part of the name.
bool IsLinkFileName(const wxString& path, const wxString& ending)
{
    // The ending must be passed in lower case, as only the path is lowered. A name that is nothing
    // but ".desktop" doesn't count, since no name would be left without it.
    return path.length() > ending.length() && path.Lower().EndsWith(ending);
}

wxString ShortcutShownName(const wxString& shortcutFile)
{
    wxString name = wxFileNameFromPath(shortcutFile);
    // At most one ending goes: "a.lnk.desktop" is shown as "a.lnk".
    for (const wxString ending : {wxString(".desktop"), wxString(".lnk")})
        if (IsLinkFileName(name, ending))
        {
            name.Truncate(name.length() - ending.length());
            break;
        }
    return name;
}

wxString FolderOfProgram(const wxString& program)
{
    // Links are followed before the folder is taken, so a link in a bin folder leads to the folder
    // of the real program.
    return wxFileName(qmResolveLinks(program)).GetPath();
}
} // namespace

wxString wxResolveShortcut(const wxString& shortcutPath)
{
    if (shortcutPath.empty())
        return wxString();
    // This comes before any parsing: a symbolic link named "x.desktop" gives its own target, not
    // the one written in the link file behind it.
    if (IsSymbolicLink(shortcutPath))
    {
        const wxString resolved = qmResolveLinks(shortcutPath);
        // An unchanged path is taken to mean that the link could not be followed.
        if (resolved != shortcutPath)
            return resolved;
        // A dangling link still names its target.
        wxFileName link(shortcutPath);
        if (link.ResolveLink().IsOk())
            return link.ResolveLink().GetFullPath();
        return wxString();
    }

    wxString file = shortcutPath;
    if (!IsLinkFileName(shortcutPath, ".desktop"))
    {
        file += ".desktop";
        // The name with ".desktop" added wins when both files exist; the path as given is read
        // only when it alone exists.
        if (!wxFileName::FileExists(file) && wxFileName::FileExists(shortcutPath))
            file = shortcutPath;
    }
    qmDesktopLink link;
    if (!qmReadDesktopLink(file, link))
        return wxString();

    if (link.type == "Link")
    {
        if (link.url.StartsWith("file:"))
            return wxFileURLToFilename(link.url);
        return link.url;
    }
    if (link.type == "Application")
    {
        const wxArrayString args = qmSplitDesktopExec(link.exec);
        if (args.empty())
            return wxString();
        wxString result = args[0];
        for (size_t i = 1; i < args.size(); ++i)
            result += " " + QuoteIfNeeded(args[i]);
        return result;
    }
    return wxString();
}

bool wxCreateShortcut(const wxString& target, const wxString& shortcutFile, const wxString& description)
{
    if (target.empty() || shortcutFile.empty())
        return false;
    wxString file = shortcutFile;
    // Only ".desktop" counts here, so "Notes.lnk" is saved as "Notes.lnk.desktop" yet shown as
    // "Notes".
    if (!IsLinkFileName(file, ".desktop"))
        file += ".desktop";

    qmDesktopLink link;
    link.type = "Link";
    // The shown name is the name the shortcut was given: only a link file's own ending goes, so that
    // "Quillmere 2.50 Mobile" is not shown as "Quillmere 2".
    link.name = ShortcutShownName(shortcutFile);
    // A shortcut path ending in a slash has no name part, so the target's last part is shown
    // instead.
    if (link.name.empty())
        link.name = wxFileName(target).GetFullName();
    link.comment = description;
    // Paths are stored as file URLs, which wxResolveShortcut turns back into paths.
    link.url = LooksLikeUrl(target) ? target : wxFilenameToFileURL(target);
    return qmWriteDesktopLink(file, link);
}

bool wxGetDrives(wxArrayString& paths, wxArrayString& names, bool removableOnly)
{
    const std::vector<qmMountEntry> mounts = qmReadMountTable();
    wxArrayString seen;
    // Adds to both lists together, so that an index means the same volume in each. Repeated mount
    // points are dropped, the first one winning, but only against this call's own entries: what
    // the caller's lists already held is not compared.
    auto add = [&](const wxString& path, const wxString& name) {
        if (seen.Index(path) != wxNOT_FOUND)
            return;
        seen.Add(path);
        paths.Add(path);
        names.Add(name);
    };
    if (!removableOnly)
        add("/", "/");
    for (const qmMountEntry& m : mounts)
    {
        // The root was either added above or is not wanted among removable media.
        if (!qmIsStorageMount(m) || m.mountPoint == "/")
            continue;
        if (removableOnly && !qmIsRemovableMountPoint(m.mountPoint))
            continue;
        wxString name = qmGetMountLabel(m);
        if (name.empty())
            name = wxFileName(m.mountPoint).GetFullName();
        add(m.mountPoint, name);
    }
    return true;
}

bool wxSplitVolume(const wxString& path, wxString& rest, wxString& volume)
{
    // volume must not be the same string as path, which would be emptied here before it is read.
    volume.clear();
    rest = path;
    if (IsWindowsPath(path))
    {
        wxString dosVolume, dosRest;
        wxFileName::SplitVolume(path, &dosVolume, &dosRest, wxPATH_DOS);
        // SplitVolume gives a drive as its bare letter: "C:\dir\a.txt" ends up as "C:" and
        // "\dir\a.txt".
        if (dosVolume.length() == 1)
            dosVolume += ":";
        volume = dosVolume;
        rest = dosRest;
        return true;
    }
    const wxString mountPoint = qmFindMountPoint(path, qmReadMountTable());
    if (!mountPoint.empty() && mountPoint != "/")
    {
        volume = mountPoint;
        // Cuts by length, so the mount point must be a prefix of the path as written:
        // "/media/usb/a.txt" on "/media/usb" leaves "/a.txt".
        rest = path.Mid(mountPoint.length());
    }
    return true;
}

bool wxGetPathVolume(const wxString& path, wxString& volume)
{
    wxString rest;
    wxSplitVolume(path, rest, volume);
    return !volume.empty();
}

wxString wxGetVolumeLabel(const wxString& root)
{
    wxString mountPoint = root;
    // Mount points are compared as exact text, so "/media/usb/" must lose its slash; the length
    // test keeps "/" itself.
    while (mountPoint.length() > 1 && mountPoint.EndsWith("/"))
        mountPoint.RemoveLast();
    for (const qmMountEntry& m : qmReadMountTable())
        if (m.mountPoint == mountPoint)
            return qmGetMountLabel(m);
    return wxString();
}

wxString wxFindFileInPath(const wxString& name)
{
    if (name.empty())
        return wxString();
    if (wxFileName::FileExists(name))
        return name;
    // Any folder in the name is dropped for the search: "bin/tool" is looked up as "tool".
    const wxString fileName = wxFileName(name).GetFullName();
    if (fileName.empty())
        return wxString();
    for (const wxString& folder : qmGetSearchPathFolders())
    {
        const wxString candidate = folder.EndsWith("/") ? folder + fileName : folder + "/" + fileName;
        if (wxFileName::FileExists(candidate))
            return candidate;
    }
    return wxString();
}

wxString wxFindProgramFolder(const wxString& programPath, const wxString& currentFolder,
                             const wxString& variableName)
{
    wxString value;
    // The variable's value overrides everything else and is returned as it stands, without a check
    // that the folder exists.
    if (!variableName.empty() && wxGetEnv(variableName, &value) && !value.empty())
        return value;
    if (programPath.empty())
    {
        const wxString self = qmGetExecutablePath();
        return self.empty() ? wxString() : wxFileName(self).GetPath();
    }
    if (wxFileName(programPath).IsAbsolute())
        return FolderOfProgram(programPath);
    if (!currentFolder.empty())
    {
        const wxString candidate =
            currentFolder.EndsWith("/") ? currentFolder + programPath : currentFolder + "/" + programPath;
        if (wxFileName::FileExists(candidate))
            return FolderOfProgram(candidate);
    }
    // As in a shell, a name with a slash is not looked up along PATH.
    if (!programPath.Contains("/"))
    {
        for (const wxString& folder : qmGetSearchPathFolders())
        {
            const wxString candidate = folder + "/" + programPath;
            if (wxFileName::FileExists(candidate))
            {
                // PATH may hold relative folders, so the match is made absolute before its links
                // are followed.
                wxFileName absolute(candidate);
                absolute.MakeAbsolute();
                return FolderOfProgram(absolute.GetFullPath());
            }
        }
    }
    return wxString();
}

wxArrayString wxSplitCommandLine(const wxString& commandLine)
{
    wxArrayString args;
    const size_t n = commandLine.length();
    size_t i = 0;
    while (i < n)
    {
        while (i < n && wxIsspace(commandLine[i]))
            ++i;
        if (i >= n)
            break;
        wxUniChar quote = 0;
        // A quote groups only where it opens an argument; further in, it is an ordinary character.
        // An unclosed one runs to the end of the line, and its argument is still kept.
        if (commandLine[i] == '"' || commandLine[i] == '\'')
            quote = commandLine[i++];
        wxString arg;
        for (;;)
        {
            if (i >= n)
                break;
            wxUniChar c = commandLine[i];
            if (quote != 0 ? c == quote : bool(wxIsspace(c)))
                break;
            if (c == '\\')
            {
                // A backslash at the very end leaves its argument unfinished.
                if (i + 1 >= n)
                    return args;
                c = commandLine[++i];
            }
            arg += c;
            ++i;
        }
        args.Add(arg);
        ++i; // the closing quote or the blank after the argument
    }
    return args;
}

bool SplitProgramAndArguments(const wxString& commandLine, wxString& program, wxString& arguments)
{
    // Without a known ending the program keeps the line as given, double quotes included.
    program = commandLine;
    arguments.clear();
    wxString line = commandLine;
    line.Replace("\"", wxEmptyString);
    const wxString lower = line.Lower();
    static const char* const extensions[] = {".exe ", ".com ", ".bat ", ".cmd "};
    for (const char* ext : extensions)
    {
        const size_t at = lower.find(ext);
        if (at != wxString::npos)
        {
            // The ending takes four characters and the blank a fifth. For "C:\My App\a.exe" /s the
            // quotes go first, the ending is found at 11, the program is the first 15 characters
            // and the arguments start at 16 with "/s".
            program = line.Left(at + 4);
            arguments = line.Mid(at + 5);
            return true;
        }
    }
    return true;
}

bool wxShowFolderInExplorer(const wxString& folder)
{
    if (folder.empty())
        return false;
    return qmGetDesktopLauncher().OpenDocument(folder);
}
