/*
 * Chooses the folders for the writer's data and pictures, and converts paths between absolute and
 * relative to an external drive. GetUserDataDir and GetDefaultImageFolder ask the settings host
 * how the program runs and pass the answers to the two functions ending in "For", which take that
 * state as arguments. The two path functions are counterparts, so a stored path can follow a drive
 * to another mount point.
 */
#include "app/userfolders.h"

#include "app/settingshost.h"
#include "foundation/files/paths.h"

#include <wx/filefn.h>
#include <wx/filename.h>

wxString qmUserDataDirFor(bool runningFromExternalDrive, const wxString& settingsFilePath)
{
    if (runningFromExternalDrive && !settingsFilePath.empty())
    {
        const wxString path = wxNormalisePath(settingsFilePath);
        // "/media/usb/q/settings.ini" gives "/media/usb/q", "/settings.ini" gives "/", and a bare
        // file name gives the current folder.
        const size_t slash = path.find_last_of(wxT('/'));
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
    // A drive of "" or "/" is too short to count, and the path stays absolute.
    if (path.empty() || drive.length() < 2 || !path.StartsWith(wxT("/")))
        return path;
    wxString mount = drive;
    // With the drive "/media/usb/" the mount becomes "/media/usb", and "/media/usb/a/b.png" ends
    // as "a/b.png". The drive's own path gives an empty string.
    while (mount.length() > 1 && mount.EndsWith(wxT("/")))
        mount.RemoveLast();
    wxString rest;
    if (!path.StartsWith(mount, &rest))
        return path;
    // "/media/usb2/x" is not below "/media/usb".
    if (!rest.empty() && rest[0] != wxT('/') && mount != wxT("/"))
        return path;
    if (rest.StartsWith(wxT("/")))
        rest.erase(0, 1);
    return rest;
}

bool MakePathAbsoluteFromDrive(wxString& path, const wxString& drive, const wxString& lastDrive)
{
    path.Replace(wxT("\\"), wxT("/"));
    if (path.empty() || path.StartsWith(wxT("/")))
        return true;
    // The present drive comes first, then the last known one, then the default folder.
    const wxString root = !drive.empty() ? drive : !lastDrive.empty() ? lastDrive : GetDefaultImageFolder();
    path = AppendPathComponent(root, path);
    return true;
}
