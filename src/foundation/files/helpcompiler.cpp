#include "foundation/files/helpcompiler.h"

#include "foundation/files/paths.h"

#include <wx/log.h>
#include <wx/utils.h>

bool qmRunHelpCompiler(const wxString& compilerDir, const wxString& workFolder, const wxString& projectFile)
{
    const wxString program = wxJoinPath(compilerDir, wxS("chmcmd"));
    const wxScopedCharBuffer programBytes = program.utf8_str();
    const wxScopedCharBuffer argumentBytes = projectFile.utf8_str();
    const char* argv[] = {programBytes.data(), argumentBytes.data(), nullptr};
    wxExecuteEnv env;
    env.cwd = workFolder;
    wxGetEnvMap(&env.env);
    // Without events: nothing of the window may run (and reach the report) while the compiler works.
    const long status = wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS, nullptr, &env);
    if (status != 0)
        wxLogError(wxS("The help compiler %s ended with status %ld."), program, status);
    return status == 0;
}
