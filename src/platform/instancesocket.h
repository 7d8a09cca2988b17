// Where the running instance listens for a second start of the program: a Unix-domain socket named
// after the service in a folder only the user can enter, so only the user's own processes can hand a
// file over.
//
// The folder is $XDG_RUNTIME_DIR/quillmere, else the fallback folder the caller gives (the program's
// per-user cache folder). It is created 0700; an existing one is accepted only when it belongs to
// the user, and is narrowed to 0700 when it was wider.
#pragma once

#include <wx/string.h>

// The socket folder; empty when no private folder could be made.
wxString qmInstanceSocketFolder(const wxString& fallbackFolder);
// The folder joined with the service name; empty when there is no private folder.
wxString qmInstanceSocketPath(const wxString& service, const wxString& fallbackFolder);
