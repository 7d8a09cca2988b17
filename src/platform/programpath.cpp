/*
 * Finds the running program's file, resolves symbolic links and splits the program search path,
 * all by asking the system afresh on each call. Failures give empty results. Link resolution
 * differs: it hands back its input, so a caller sees failure only as an unchanged path.
 */
#include "platform/programpath.h"

#include <wx/utils.h>
#include <wx/tokenzr.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

wxString qmResolveLinks(const wxString& path)
{
    if (path.empty())
        return path;
    // Given a null buffer, realpath allocates the result, which is freed once copied.
    char* resolved = realpath(path.fn_str(), nullptr);
    if (!resolved)
        return path;
    wxString result(resolved, wxConvFile);
    free(resolved);
    return result.empty() ? path : result;
}

wxString qmGetExecutablePath()
{
    char buffer[PATH_MAX + 1];
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return wxString();
    buffer[n] = '\0';
    return wxString(buffer, wxConvFile);
}

wxString qmGetRunningProgramFile()
{
    const wxString path = qmGetExecutablePath();
    if (!path.empty() && access(path.fn_str(), R_OK) == 0)
        return path;
    // Once the file is gone the link reads "<path> (deleted)", but the image stays readable through it.
    if (access("/proc/self/exe", R_OK) == 0)
        return wxT("/proc/self/exe");
    return wxString();
}

wxArrayString qmGetSearchPathFolders()
{
    wxArrayString folders;
    wxString path;
    if (!wxGetEnv("PATH", &path))
        return folders;
    // The value /usr/bin::/bin yields three tokens, the middle one empty, and so two folders.
    wxStringTokenizer tok(path, ":", wxTOKEN_RET_EMPTY_ALL);
    while (tok.HasMoreTokens())
    {
        const wxString folder = tok.GetNextToken();
        if (!folder.empty())
            folders.Add(folder);
    }
    return folders;
}
