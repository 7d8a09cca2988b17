/*
 * Works out where per-user files live and turns stored paths into usable ones, choosing between a
 * run from an external drive and an ordinary one. GetUserDataDir and GetDefaultImageFolder read
 * that situation from the settings host and pass it to the "For" functions, which take it as
 * arguments. The two drive functions are counterparts: one strips the mount point from a path, the
 * other puts a root back. The last functions turn a locale name into a sub-folder name and look
 * for files by it, with "en_GB" as the last resort.
 */
#include "toolhost/userfolders.h"

#include "toolhost/settingshost.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"

#include <wx/dir.h>

#include <wx/filefn.h>
#include <wx/filename.h>

wxString qmUserDataDirFor(bool runningFromExternalDrive, const wxString& settingsFilePath)
{
    // An external run whose settings path is still empty falls through to the per-user folder.
    if (runningFromExternalDrive && !settingsFilePath.empty())
    {
        const wxString path = wxNormalisePath(settingsFilePath);
        const size_t slash = path.find_last_of(wxT('/'));
        // "settings.ini" gives ".", "/settings.ini" gives "/", and "/media/usb/app/settings.ini"
        // gives "/media/usb/app".
        if (slash == wxString::npos)
            return wxT(".");
        return slash == 0 ? wxString(wxT("/")) : path.Left(slash);
    }
    wxString folder;
    wxGetUserDataFolder(folder, wxEmptyString, false, false);
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

wxString GetUserDataDir(const wxString& /*appName*/)
{
    const qmSettingsHost& host = qmGetSettingsHost();
    return qmUserDataDirFor(host.IsRunningFromExternalDrive(), host.GetSettingsFilePath());
}

wxString qmDefaultImageFolderFor(bool runningFromExternalDrive, const wxString& drive, const wxString& appDir)
{
    if (runningFromExternalDrive)
        return AppendPathComponent(drive.empty() ? appDir : drive, wxT("Documents"));
    return wxGetDocumentsFolderFromProfile();
}

wxString GetDefaultImageFolder()
{
    const qmSettingsHost& host = qmGetSettingsHost();
    return qmDefaultImageFolderFor(host.IsRunningFromExternalDrive(), host.GetExternalDrive(), host.GetAppDir());
}

wxString MakePathRelativeToDrive(const wxString& path, const wxString& drive)
{
    // The length test turns away an empty drive and a bare "/", which would make every absolute
    // path look as if it were on the drive.
    if (path.empty() || drive.length() < 2 || !path.StartsWith(wxT("/")))
        return path;
    wxString mount = drive;
    // The boundary test below expects the remainder to start with "/". With "/media/usb/" left
    // untrimmed, "/media/usb/x" would leave "x" and be refused.
    while (mount.length() > 1 && mount.EndsWith(wxT("/")))
        mount.RemoveLast();
    wxString rest;
    if (!path.StartsWith(mount, &rest))
        return path;
    // "/media/usb2/x" is not below "/media/usb".
    if (!rest.empty() && rest[0] != wxT('/') && mount != wxT("/"))
        return path;
    // "/media/usb/Pictures/a.png" on "/media/usb" becomes "Pictures/a.png"; the mount point itself
    // becomes an empty string.
    if (rest.StartsWith(wxT("/")))
        rest.erase(0, 1);
    return rest;
}

bool MakePathAbsoluteFromDrive(wxString& path, const wxString& drive, const wxString& lastDrive)
{
    // This comes before the test for a leading "/", so a path starting with a backslash counts as
    // absolute too.
    path.Replace(wxT("\\"), wxT("/"));
    if (path.empty() || path.StartsWith(wxT("/")))
        return true;
    const wxString root = !drive.empty() ? drive : !lastDrive.empty() ? lastDrive : GetDefaultImageFolder();
    path = AppendPathComponent(root, path);
    return true;
}

void qmFillUserDataFolder(const wxString& programFolder, const wxString& userDataFolder)
{
    if (!wxDirExists(userDataFolder))
        wxFileName::Mkdir(userDataFolder, 0700, wxPATH_MKDIR_FULL);
    const auto source = [&programFolder](const wxChar* name) { return AppendPathComponent(programFolder, name); };
    const auto target = [&userDataFolder](const wxChar* name) { return AppendPathComponent(userDataFolder, name); };

    for (const wxChar* folder : { wxT("Backgrounds"), wxT("Templates"), wxT("Icons") })
        wxCopyFolderFiles(source(folder), target(folder), true);
    wxCopyFolderFiles(source(wxT("Samples")), target(wxT("Samples")), true, wxT("*"), wxDIR_FILES | wxDIR_DIRS);

    // A user who changed the word lists keeps them, and then the folder of lists is left alone too.
    const wxString userWordLists = target(wxT("wordlists.txt"));
    const wxString programWordLists = source(wxT("wordlists.txt"));
    // Once a call has copied wordlists.txt, later calls stop here as well, so the lists are not
    // filled in again. If that copy fails, the next call tries again.
    if (wxFileExists(userWordLists) || !wxFileExists(programWordLists))
        return;
    wxCopyFileLogged(programWordLists, userWordLists, true);
    wxCopyFolderFiles(source(wxT("WordLists")), target(wxT("WordLists")), true, wxT("*.txt"));
}

wxString qmLanguageCodeFor(const wxString& canonicalName)
{
    if (canonicalName.empty())
        return wxT("en_GB");
    if (canonicalName == wxT("de") || canonicalName == wxT("de_DE"))
        return wxT("de_DE");
    return canonicalName;
}

// The plain file comes before the translated one here, the reverse of qmLocalisedFilePath; pass
// localisedOnly where a plain file must not hide the translation.
bool qmFindLocalisedFile(const wxString& folder, const wxString& name, const wxString& languageCode,
                         bool localisedOnly, wxString& path)
{
    if (folder.empty() || !wxDirExists(folder))
        return false;
    wxArrayString candidates;
    if (!localisedOnly)
        candidates.Add(AppendPathComponent(folder, name));
    candidates.Add(AppendPathComponent(AppendPathComponent(folder, languageCode), name));
    if (!localisedOnly && languageCode != wxT("en_GB"))
        candidates.Add(AppendPathComponent(AppendPathComponent(folder, wxT("en_GB")), name));
    for (const wxString& candidate : candidates)
    {
        if (wxFileExists(candidate))
        {
            path = candidate;
            return true;
        }
    }
    return false;
}

wxString qmLocalisedFilePath(const wxString& folder, const wxString& name, const wxString& languageCode)
{
    const wxString localised = AppendPathComponent(AppendPathComponent(folder, languageCode), name);
    if (wxFileExists(localised))
        return localised;
    const wxString plain = AppendPathComponent(folder, name);
    if (wxFileExists(plain))
        return plain;
    // This last path is not tested, so a caller must be ready for a file that does not exist.
    return AppendPathComponent(AppendPathComponent(folder, wxT("en_GB")), name);
}
