// Small helpers that the application's dialogs and panes share: a message box never hidden behind
// the splash screen, translations with a fallback wording, the small-screen test, the theme's panel
// colour, selecting the notebook pages that show a window, help text with tool tip, and setting the
// text of an editor's control (plain or rich-text XML) without its change handlers reacting.
//
// The search for a shown window of a class is the foundation's wxFindShownWindowOfClass
// (foundation/ui/windowlookup.h); the themed border is GetThemedBorderStyle (controls/uitheme.h).
#pragma once

#include <wx/string.h>

class wxRichTextCtrlEx;
class wxWindow;

// Closes the splash screen first, then shows the toolkit's message box with the same arguments.
int qmMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent);
// Gives a dialog's control its help text, which is also its tool tip when the writer wants tool tips.
void qmSetControlHelp(wxWindow* control, const wxString& help);

// The translation of the text; when the catalogue has none and the interface language is neither
// British English nor unknown, the translation of the alternative (an earlier wording) instead.
wxString TranslateWithAlternative(const wxString& text, const wxString& alternative);
// The same decision for an explicit interface language (a wxLanguage value).
wxString qmTranslateWithAlternativeFor(int languageId, const wxString& text, const wxString& alternative);

// Whether the primary display is at most this many pixels high.
bool IsSmallDisplay(int height);

// Gives the window the panel colour of the project manager's theme when that theme is on; otherwise
// leaves it alone.
void ApplyThemePanelColour(wxWindow* window);

// From the window up to its top-level window: every notebook, book control or external-controller
// book on the way that holds the current window as a page not selected selects that page.
void SelectPagesShowingWindow(wxWindow* window);

// The window with the id among the parent and its descendants (the parent first) gets the help text
// and, while tool tips are on, the tool tip (the help text when the tip is empty). Nothing happens
// when no window has the id.
void SetWindowHelpAndTip(wxWindow* parent, int id, const wxString& helpText, const wxString& toolTip);
// "Misc/ShowToolTips" of the settings (on while there are no settings).
bool GetToolTipsSetting();

// An editor of a value that shows it in a text control and sets the updating flag while it changes
// the control itself, so its change handlers can tell such changes from the writer's typing.
class qmTextControlEditor
{
public:
    virtual ~qmTextControlEditor() = default;
    // The control showing the value: a wxTextCtrl or a wxRichTextCtrl; may be null.
    virtual wxWindow* GetTextControl() const = 0;

    bool IsUpdating() const { return m_updating; }
    void SetUpdating(bool updating) { m_updating = updating; }

private:
    bool m_updating = false;
};

// Empties the editor's control under the updating flag; false without a text control.
bool ClearTextControl(qmTextControlEditor& editor);
// Sets the value under the updating flag with drawing frozen. A rich-text control given a value that
// starts with "<?xml" loads it as rich-text XML (plain text when that fails); every other control or
// value gets plain text. False without a text control.
bool SetTextControlValue(qmTextControlEditor& editor, const wxString& value);
// The editor's control when it is the program's rich-text control, else null.
wxRichTextCtrlEx* GetRichTextCtrlOf(const qmTextControlEditor& editor);
