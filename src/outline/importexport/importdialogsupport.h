// What the import dialogs share: their settings in the program's configuration store (through the
// project manager when there is one, else the global configuration), their help texts and headings.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class WXDLLIMPEXP_FWD_CORE wxDialog;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxWindow;

bool qmImportDialogReadBool(const wxString& key, bool defaultValue);
// A key the settings load gives a default ("Import/ImportToExistingProject"): read with that same default,
// so a store that lacks the key shows what a new writer's settings would.
bool qmImportDialogReadDefaultedBool(const wxString& key);
wxString qmImportDialogReadString(const wxString& key, const wxString& defaultValue);
void qmImportDialogWriteBool(const wxString& key, bool value);
void qmImportDialogWriteString(const wxString& key, const wxString& value);

// Whether controls get their help texts as tool tips too (the program's tool-tip setting).
bool qmImportDialogUseToolTips();
// The text as the window's context help, and as its tool tip when tips are on.
void qmImportDialogSetHelp(wxWindow* window, const wxString& text, bool toolTips);
// A static text in the default GUI font made bold.
wxStaticText* qmImportDialogHeading(wxWindow* parent, const wxString& text);
// The numbered help topic, when the program shows help.
void qmImportDialogShowHelp(int topic, wxWindow* window);

// The second step of the dialogs' two-step creation: recursive validation, blocked propagation and
// context help, the window named "dialog", the controls, then fitted to its sizer and centred.
bool qmImportDialogCreate(wxDialog* dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style, const std::function<void()>& createControls);
