// The application's viewer and editor commands: which program views or edits which kind of file.
//
// The application owns one qmEditorCommandManager (toolhost/editorcommands.h); it is loaded at start-up
// from "commands.dat" in the user data folder, completed with the program's four default file types,
// and written back there at the end of a run.
#pragma once

#include "toolhost/editorcommands.h"

// Adds, in order, each of "HTML files", "Text files", "Image files" and "PDF files" the manager has no
// type of that name for, with its extensions, media type and default viewer and editor.
void qmAddDefaultFileTypes(wxEditorCommandManager& manager);
// Loads the file when it exists (a damaged file leaves the manager as it was), then adds the missing
// defaults.
void qmLoadEditorCommandsFrom(wxEditorCommandManager& manager, const wxString& path);
