// What the outline's structure files and dialogs need of the application: the user data folder, the
// help topics and the tool-tip setting.
//
// The application installs a help handler at start-up; until then (and in tests, which install their
// own) asking for a topic does nothing. Tool tips follow the setting "Misc/ShowToolTips" (on by
// default), read through the outline's settings service; help texts always become context help.
#pragma once

#include <wx/string.h>

#include <initializer_list>

class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_CORE wxSizer;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxFont;
class WXDLLIMPEXP_FWD_CORE wxDialog;

// The full path of a file in the user's data folder for this program (the XDG data folder).
wxString qmGetStructureDataFilePath(const wxString& fileName);

class qmStructureHelpHandler
{
public:
    virtual ~qmStructureHelpHandler() = default;
    // Shows the numbered help topic for the calling window.
    virtual void ShowHelpTopic(int topic, wxWindow* window) = 0;
};

// Installs the handler, not owned; null removes it. Returns the previous one.
qmStructureHelpHandler* qmSetStructureHelpHandler(qmStructureHelpHandler* handler);
// Shows a help topic through the installed handler; nothing without one.
void qmShowStructureHelpTopic(int topic, wxWindow* window);
// Whether controls also show their help texts as tool tips ("Misc/ShowToolTips").
bool qmStructureUseToolTips();
// Gives a control its help text as context help and, while tool tips are on, as its tool tip.
void qmSetStructureControlHelp(wxWindow* control, const wxString& help);

// One button of a row or column of buttons: id, label and help text.
struct qmStructureButton
{
    int id;
    wxString label;
    wxString help;
};
// Creates the buttons in order, each with its help, and adds them to the sizer with the flags and border.
// In a dialog, OK becomes the default button (Cancel, when the dialog has no other), and Enter presses it
// wherever the focus is (qmEnterPressesDefault).
void qmAddStructureButtons(wxWindow* parent, wxSizer* sizer, std::initializer_list<qmStructureButton> buttons,
                           int sizerFlags, int border, long buttonStyle = 0);
// Adds a static text in the bold form of the font as a dialog's heading.
wxStaticText* qmAddStructureHeading(wxWindow* parent, wxSizer* sizer, const wxString& text, const wxFont& font);
// Fits a freshly built dialog to its sizer, makes that its minimum and centres it on both axes.
void qmFitStructureDialog(wxDialog* dialog);
// Makes the dialog's button with the id its default button; nothing when there is none.
void qmSetStructureDefaultButton(wxWindow* dialog, int id);
