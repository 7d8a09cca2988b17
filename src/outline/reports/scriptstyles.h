// Screenplay styling: each script element kind has a paragraph style "PW " + element name, an element name
// that keys the user's appearance record in the settings (italic, bold, underline, colour), and a default
// colour used when the settings have no record. These lay the appearance over a style sheet, give the fonts
// for the card content editor, and name the styles report elements write with.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxFont;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class qmElementStyle;

// By element kind (1 Dialogue ... 8 Comment): the element name ("Dialogue", "Cue" ...; empty for other
// kinds), the paragraph style ("PW Normal" for other kinds) and the default colour (black for others).
wxString GetScriptElementName(int kind);
wxString GetScriptElementStyleName(int kind);
wxColour GetScriptElementDefaultColour(int kind);

// Lays the settings' appearance of the element (italic, bold, underline where set, and its colour; without
// a record the default colour) over the sheet's style "PW " + elementName. A missing style changes nothing.
void ApplyScriptElementAppearance(wxRichTextStyleSheet* sheet, const wxColour& defaultColour,
                                  const wxString& elementName);
// All eight elements, Cue first (Cue, Action, Transition In, Transition Out, Scene Heading, Dialogue,
// Parenthetical, Comment). Always true.
bool ApplyScriptAppearanceToStyleSheet(wxRichTextStyleSheet* sheet);
// With a settings record of the element: the base font's size, family and face with the record's style,
// weight and underline, and the record's colour. Without one the base font, colour unchanged.
void GetScriptElementFont(const wxFont& baseFont, const wxString& elementName, wxFont& font, wxColour& colour);

// The style names a report element writes with: its options for a paragraph element, else "PW Heading 2",
// "PW Heading 4" and "PW Normal".
wxString GetElementHeadingStyle(const qmElementStyle* element);
wxString GetElementSubheadingStyle(const qmElementStyle* element);
wxString GetElementBodyStyle(const qmElementStyle* element);
