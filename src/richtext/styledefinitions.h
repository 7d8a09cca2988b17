// Helpers on the definitions of a style sheet: named properties kept in a definition's description, the two
// parts of a description, default fonts for a sheet, spacing inherited from base styles, list comparison, the
// application of a character style that ends in an automatic style, and the partial equality of attributes.
//
// A definition has no property list of its own: when its description begins with "object:" it is an object
// URL of type "definition" whose pairs are the definition's properties (for example "font-scale").
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextListStyleDefinition;

bool HasDefinitionProperty(const wxRichTextStyleDefinition* def, const wxString& name);
wxString GetDefinitionPropertyString(const wxRichTextStyleDefinition* def, const wxString& name);
double GetDefinitionPropertyDouble(const wxRichTextStyleDefinition* def, const wxString& name);
void SetDefinitionPropertyString(wxRichTextStyleDefinition* def, const wxString& name, const wxString& value);
void SetDefinitionPropertyDouble(wxRichTextStyleDefinition* def, const wxString& name, double value);

// The text before the last "|" (all of it without one) and after the first "|" (empty without one).
wxString GetDescriptionBeforeBar(const wxRichTextStyleDefinition* def);
wxString GetDescriptionAfterBar(const wxRichTextStyleDefinition* def);

// The face set by most paragraph styles (the first met of equal counts); else "Normal"'s face; else empty.
wxString MostCommonFontFace(const wxRichTextStyleSheet* sheet);
// Gives paragraph styles a face and size where neither they nor their bases set one. An empty face means
// the most common face, else "Times New Roman"; a size below 1 means 12.
bool EnsureFontFaceAndSize(wxRichTextStyleSheet* sheet, const wxString& faceName = wxEmptyString,
                           int pointSize = 0);
// A paragraph style with a base that sets only one of the spacings after and before takes the other from the
// first base that sets it.
void CompleteParagraphSpacingFromBase(wxRichTextStyleSheet* sheet);
inline void wxCompleteStyleSpacing(wxRichTextStyleSheet* sheet) { CompleteParagraphSpacingFromBase(sheet); }

// Whether b's attributes are met by a (with the weak test, b may have attributes a lacks).
bool AttributesEqualPartial(const wxRichTextAttr& a, const wxRichTextAttr& b, bool weakTest);
bool ListStyleLevelsEqual(const wxRichTextListStyleDefinition* a, const wxRichTextListStyleDefinition* b);

// Applies the named character style (merged with its bases; a font size already set is kept) over the
// attributes, then, when they held something before, makes them the automatic character style for the
// result. False without a sheet.
bool ApplyCharacterStyleAsAutomatic(wxRichTextObject* container, wxRichTextStyleSheet* sheet, wxRichTextAttr& attr,
                                    const wxString& characterStyleName);
inline bool wxApplyCharacterStyleToAttributes(wxRichTextObject* container, wxRichTextStyleSheet* sheet,
                                              wxRichTextAttr& attr, const wxString& characterStyleName)
{
    return ApplyCharacterStyleAsAutomatic(container, sheet, attr, characterStyleName);
}

// Sends the style-sheet-replaced event of the control's buffer to all handlers.
void NotifyStyleSheetReplaced(wxRichTextCtrl* ctrl);
