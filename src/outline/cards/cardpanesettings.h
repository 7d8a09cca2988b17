// What every card editor pane reads of the program's settings and how it presents itself: the editor
// appearance (background and width limit), the context help pop-up and the "Choose an overall font"
// dialog. Without the program's settings (a test program) the appearance is left as it is.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

class qmSettings;
class wxEditorContainerWindow;
class wxWindow;

// The loaded settings, or null.
qmSettings* qmCardPaneSettings();
// Applies the settings' editor background and width limit to the container.
void qmCardPaneApplyEditorAppearance(wxEditorContainerWindow* container);
// Registers a help pop-up (title, one-line body, a link to the help topic) as the window's context help.
void qmCardPaneSetHelpPopup(wxWindow* window, const wxString& title, const wxString& body, int helpTopic);
// The font dialog titled "Choose an overall font", starting at the font; true with the chosen font after
// OK, false (font untouched) after Cancel.
bool qmCardPaneChooseOverallFont(wxWindow* parent, wxFont& font);
