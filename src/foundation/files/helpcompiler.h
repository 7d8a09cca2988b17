// The help compiler ("chmcmd") that turns a help project into compiled help, run the way every export
// to compiled help runs it.
#pragma once

#include <wx/string.h>

// Runs the compiler of compilerDir in the work folder with the project file as its one argument; true
// only when it ran to the end with status 0 (other statuses are logged). The program's own working
// directory and search path are left alone, and no event is handled while the compiler works.
bool qmRunHelpCompiler(const wxString& compilerDir, const wxString& workFolder, const wxString& projectFile);
