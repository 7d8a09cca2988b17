#include "desktop/toolrunning.h"

#include "foundation/files/fileops.h"
#include "foundation/files/shell.h"
#include "foundation/ui/shellopen.h"
#include "platform/launcher.h"
#include "toolhost/fileopening.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <unistd.h>

namespace
{
bool IsExecutableDesktopFile(const wxString& path)
{
    return wxFileName::FileExists(path) && access(path.fn_str(), X_OK) == 0;
}

// A program starts in its own folder, given to that process alone: the program's working folder
// is never changed for it.
bool StartDesktopProgram(const wxArrayString& argv)
{
    if (argv.empty() || argv[0].empty())
        return false;
    return qmGetDesktopLauncher().RunProgram(argv, wxPathOnly(argv[0])) != 0;
}
} // namespace

bool qmIsToolCommandLocation(const wxString& location)
{
    return location.BeforeFirst(wxT(':')) == wxT("tool");
}

bool qmIsWebLocation(const wxString& location)
{
    const wxString extension = GetFilenameExtension(location).Lower();
    return extension == wxT("html") || extension == wxT("htm") || location.Contains(wxT("://"));
}

bool qmHasAddressScheme(const wxString& location)
{
    // RFC 3986: a letter, then letters, digits, "+", "-" or "."; then ":" and something after it.
    const size_t colon = location.find(wxT(':'));
    if (colon == wxString::npos || colon == 0 || colon + 1 >= location.length())
        return false;
    for (size_t at = 0; at < colon; ++at)
    {
        const wxUniChar c = location[at];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && (at == 0 || !other))
            return false;
    }
    return true;
}

bool qmLaunchDesktopLocation(const wxString& location, wxWindow* parent)
{
    if (location.empty())
        return false;
    if (IsExecutableDesktopFile(location))
        return StartDesktopProgram(wxArrayString(1, &location));
    if (wxFileName::FileExists(location) || wxFileName::DirExists(location))
        return LaunchFile(location, parent);
    // An address such as "mailto:" goes to the desktop's handler of its scheme.
    if (qmHasAddressScheme(location))
        return wxShellOpen(location);

    // A program followed by its arguments: the words go to the program as they stand.
    wxArrayString argv = wxSplitCommandLine(location);
    if (argv.empty() || argv[0].empty())
        return false;
    const wxString program = wxFindFileInPath(argv[0]);
    if (program.empty() || !IsExecutableDesktopFile(program))
        return false;
    argv[0] = program;
    return StartDesktopProgram(argv);
}
