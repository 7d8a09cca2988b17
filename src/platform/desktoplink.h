#pragma once
#include <wx/string.h>
#include <wx/arrstr.h>

#include <string>

// Shortcuts on Linux are freedesktop link files (".desktop"): a "[Desktop Entry]" group whose
// Type is "Link" (the target in URL=) or "Application" (a command in Exec=).

struct qmDesktopLink
{
    wxString type;    // "Link" or "Application"
    wxString name;    // Name=
    wxString comment; // Comment=
    wxString url;     // URL= of a link
    wxString exec;    // Exec= of an application, still quoted
};

// Reads the main group of a link file. False when the file cannot be read, is too large to be
// a link file, or has no "[Desktop Entry]" group.
bool qmReadDesktopLink(const wxString& path, qmDesktopLink& link);
// The same from the file's bytes.
bool qmParseDesktopLink(const std::string& bytes, qmDesktopLink& link);
// Writes a link file through a temporary file renamed over the target. False on any failure.
bool qmWriteDesktopLink(const wxString& path, const qmDesktopLink& link);

// Splits an Exec= value into its arguments by the freedesktop quoting rules and drops the
// field codes (%f, %U, ...) that a launcher would fill in; "%%" stays as "%".
wxArrayString qmSplitDesktopExec(const wxString& exec);
