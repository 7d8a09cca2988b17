// What the writing aids' windows share: the settings store they bind to, help texts that become tool
// tips when the writer wants them, and the numbered help topics.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxConfigBase;
class wxDialog;
class wxSpinCtrl;
class wxWindow;

// The project manager's configuration store, else the program's global one; null in a program with none.
wxConfigBase* qmWritingAidConfig();
// The application's tool-tip setting ("Misc/ShowToolTips"; on without the application's settings).
bool qmWritingAidUseToolTips();
// The help text of a control, also its tool tip while tool tips are on.
void qmWritingAidSetHelp(wxWindow* control, const wxString& help);
// A numbered help topic for the window; nothing without the application.
void qmWritingAidShowHelpTopic(int topic, wxWindow* window);
// The minutes of a timed writing period (1 to maximum, arrow keys on), 60 pixels wide unless GTK needs
// more to show its buttons beside the number.
wxSpinCtrl* qmWritingAidMakeMinutesSpin(wxWindow* parent, int id, int maximum);
// The aids' dialogs are made in two steps alike: children validated with it, command events kept in,
// a context-help button; the window made, its controls built, fitted to them and centred (on the
// parent when onParent is set). False when the window could not be made.
bool qmWritingAidCreateDialog(wxDialog* dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style, bool onParent,
                              const std::function<void()>& createControls);
