#pragma once
#include <wx/string.h>

class wxWindow;

// The steps of running a location, shared by the desktop's tools and its drops.

// True when the text before the first ":" (all of it without one) is exactly "tool".
bool qmIsToolCommandLocation(const wxString& location);
// A web location: an "htm" or "html" file (extension in any case) or an address holding "://".
bool qmIsWebLocation(const wxString& location);
// A location written as an address with a scheme, such as "mailto:someone@example.org".
bool qmHasAddressScheme(const wxString& location);

// Runs a location that is neither a tool command nor a web location, outside the program: an
// existing executable starts from its own folder; an existing file or folder opens with the
// desktop's program for it (never run), an address with a scheme with the desktop's handler; any other text is read as a program followed
// by its arguments (quoted words kept together, never through a shell), started when the program
// exists. True when something was started.
bool qmLaunchDesktopLocation(const wxString& location, wxWindow* parent);
