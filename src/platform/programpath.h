#pragma once
#include <wx/string.h>
#include <wx/arrstr.h>

// The running program's own file, with symbolic links followed (empty when it cannot be told).
wxString qmGetExecutablePath();
// A file the running program can be read from, to copy it: its own path while a file is there, else the
// running image the system keeps for the process (the file was removed or replaced since the start, as a
// package update does). Empty when neither can be read.
wxString qmGetRunningProgramFile();
// The folders of the PATH environment variable, split at ":", in order. Empty entries (which a
// shell reads as the current folder) are left out, so that nothing is found by accident in
// whatever folder the program was started from.
wxArrayString qmGetSearchPathFolders();
// The path with every symbolic link followed; the path unchanged when it cannot be resolved.
wxString qmResolveLinks(const wxString& path);
