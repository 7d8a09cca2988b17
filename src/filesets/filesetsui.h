// What the file sets' dialogs share: their help texts and tool tips, help topics, the settings they
// keep, the documents folder, folder choosing, and the rule that a file of a set or an archive is
// opened only as a document, never run.
#pragma once

#include <wx/string.h>

class wxDialog;
class wxWindow;

// Shows the help topic through the running application (nothing without one).
void qmFileSetsShowHelp(int topic, wxWindow* window);
// Shift+F1 starts context help in the dialog, as the title-bar help button does elsewhere.
void qmFileSetsAddContextHelp(wxDialog* dialog);

// Settings through the project manager's store, else the global configuration.
bool qmFileSetsReadBool(const wxString& key, bool defaultValue);
void qmFileSetsWriteBool(const wxString& key, bool value);
wxString qmFileSetsReadString(const wxString& key);
void qmFileSetsWriteString(const wxString& key, const wxString& value);

// The writer's default documents folder; empty when none is set.
wxString qmFileSetsDocumentDir();

// A folder dialog; the chosen folder, or an empty text on Cancel.
wxString qmFileSetsChooseFolder(wxWindow* parent, const wxString& message, const wxString& start,
                                const wxString& name = wxT("wxDirCtrl"));

// Whether the two paths name one file (the same device and inode), whatever their spelling or links.
bool qmFileSetsSameFile(const wxString& a, const wxString& b);

// Whether a name is that of a program or launcher ("exe", "bat", "cmd", "com", "sh", "desktop",
// "AppImage", ignoring case).
bool qmFileSetsIsProgramName(const wxString& name);
// The same for a file on disk, which also counts as a program when it carries the execute bit or
// starts as a script ("#!") or a compiled program does.
bool qmFileSetsIsProgramFile(const wxString& path);
