/*
 * Chooses a folder, makes sure it is private, and only then joins the service name to it. A
 * runtime folder that fails the check is not replaced by the fallback; the result is then empty.
 */
#include "platform/instancesocket.h"

#include <wx/utils.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A folder of the user's own, entered by nobody else: made 0700 when missing, narrowed when wider.
bool InstanceSocketPrivateFolder(const wxString& folder)
{
    const wxCharBuffer path = folder.fn_str();
    if (mkdir(path, 0700) != 0 && errno != EEXIST)
        return false;
    // EEXIST says only that the name is taken. With lstat a symbolic link fails the folder test
    // instead of being followed.
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    if ((info.st_mode & 077) != 0 && chmod(path, 0700) != 0)
        return false;
    return true;
}
}

wxString qmInstanceSocketFolder(const wxString& fallbackFolder)
{
    wxString runtime, folder;
    if (wxGetEnv(wxT("XDG_RUNTIME_DIR"), &runtime) && !runtime.empty())
        folder = runtime + wxT("/quillmere");
    else
        folder = fallbackFolder;
    // A trailing slash would make lstat follow a link.
    while (folder.length() > 1 && folder.EndsWith(wxT("/")))
        folder.RemoveLast();
    if (folder.empty())
        return wxString();
    return InstanceSocketPrivateFolder(folder) ? folder : wxString();
}

wxString qmInstanceSocketPath(const wxString& service, const wxString& fallbackFolder)
{
    const wxString folder = qmInstanceSocketFolder(fallbackFolder);
    return folder.empty() ? wxString() : folder + wxT("/") + service;
}
