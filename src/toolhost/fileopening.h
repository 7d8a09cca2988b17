// Opening files and folders through the writer's viewer commands or the desktop, the image browser's
// remembered state, and loading the recent-files lists.
//
// Opening never runs a program a file names: the desktop's opener (xdg-open) takes documents and
// folders, and only a command line the writer set up in the editor commands starts a program, from
// an argument list. The editor commands are those of the running application's settings host; where
// there are none (a program without the application), the opening goes straight to the desktop.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxCachedImageBrowserDialog;
class wxConfigBase;
class wxEditorCommandManager;
class wxFileHistory;
class wxHtmlHelpController;
class wxWindow;

// ---- Image browser state (integer keys in the "Windows" group of the project manager's store) ----

void SaveImageBrowserGeometry(const wxRect& rect);
// (-1, -1, 500, 400) unless "Windows/ImageBrowserX" exists; then the four keys (a missing one reads
// as 0), each outside 0..100000 replaced by its default.
wxRect LoadImageBrowserGeometry();
void SaveImageBrowserSashSize(int size);
// The stored splitter position; 180 for a stored 0 or a missing key.
int LoadImageBrowserSashSize();
// Kept in the settings object, saved with it as "Files/ImageBrowserPath".
void SetImageBrowserFolder(const wxString& folder);
// The stored folder, else the default image folder.
wxString GetImageBrowserFolder();
void SaveImageBrowserState(wxCachedImageBrowserDialog* dialog);
void PrepareImageBrowser(wxCachedImageBrowserDialog* dialog);

// ---- Recent-files lists ----

// Reads "file1", "file2" ... of the store's current group into the history: on an external drive
// the stored paths are re-rooted onto it; otherwise reading stops at the first failed read or empty
// value or after the history's maximum, files that no longer exist are dropped, and "file1" ends up
// most recent.
void LoadFileHistory(wxFileHistory& history, wxConfigBase& config);

// ---- Opening ----

// Through the viewer commands chosen for the file's extension; when the writer dismissed the choice,
// true without opening anything; without a chosen command, a folder opens in the file browser, a help
// book (".htb") in the program's help viewer, and anything else with its associated program. The
// outcome of the step that handled it.
bool LaunchFile(const wxString& fileName, wxWindow* parent);
// Opens a help book file in a help viewer of the program's own (one at a time: a second book replaces
// the first); false, with the reason logged, when the book cannot be read. Over a modal dialog the
// viewer is a modal dialog and this returns when the writer has closed it.
bool qmShowHelpBookFile(const wxString& fileName, wxWindow* parent = nullptr);
// The viewer of the help book opened last; null before the first.
wxHtmlHelpController* qmGetHelpBookFileViewer();
// The same with the "HTML files" viewers; the desktop's default action when none is chosen.
bool ViewHtmlFile(const wxString& fileName, wxWindow* parent);
// The same with the "PDF files" viewers; the associated PDF viewer when none is chosen.
bool ViewPdfFile(const wxString& fileName, wxWindow* parent);
// The same three with an explicit command registry (null: no commands, straight to the fallback).
bool qmLaunchFileWith(wxEditorCommandManager* manager, const wxString& fileName, wxWindow* parent);
bool qmViewHtmlFileWith(wxEditorCommandManager* manager, const wxString& fileName, wxWindow* parent);
bool qmViewPdfFileWith(wxEditorCommandManager* manager, const wxString& fileName, wxWindow* parent);

// The desktop's open command for the extension, without the empty quoted file-name argument. An
// unregistered extension gives the default command and true; a registered one without an open
// command gives the default and false.
bool GetOpenCommandForExtension(const wxString& extension, wxString& result, const wxString& defaultCommand);
