// Fonts and colours as the short texts stored in configuration keys, file headers and property values.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

// Six upper-case hexadecimal digits RRGGBB, no "#".
wxString wxColourToHexString(const wxColour& colour);
// Reads RRGGBB leniently: no character is rejected, missing ones count as 0; alpha is 255.
wxColour wxHexStringToColour(const wxString& text);

// The largest point size a font read from a file or setting gets: a writer's font is at most a few hundred
// points, and the toolkit multiplies sizes into ints of its own, so larger stored sizes are cut to this.
constexpr int wxMAX_FONT_POINT_SIZE = 1000;

// "%d,%d,%d,%d,%d,%s": point size, family, style, weight (the numbers 90 normal, 91 light and 92 bold),
// underlined 0 or 1, face name. Empty for an invalid font. Reading cuts the size to wxMAX_FONT_POINT_SIZE.
wxString wxFontToString(const wxFont& font);
wxFont wxStringToFont(const wxString& text);

inline wxString ColourToHexString(const wxColour& colour) { return wxColourToHexString(colour); }
inline wxColour HexStringToColour(const wxString& text) { return wxHexStringToColour(text); }
inline wxString FontToString(const wxFont& font) { return wxFontToString(font); }
inline wxFont StringToFont(const wxString& text) { return wxStringToFont(text); }

// The stored numbers of a font: family 70-76, style 90/93/94, weight 90 normal, 91 light, 92 bold.
int wxGetFontFamilyNumber(const wxFont& font);
int wxGetFontWeightNumber(const wxFont& font);
// The stored weight number of a weight on wxWidgets' 100-900 scale (350 and below light, 600 and above bold).
int wxGetFontWeightNumber(int numericWeight);
wxFontFamily wxFontFamilyFromNumber(int family);
wxFontStyle wxFontStyleFromNumber(int style);
wxFontWeight wxFontWeightFromNumber(int weight);

// System font names ("wxSYS_DEFAULT_GUI_FONT" ...), matched exactly.
bool wxGetSystemFontId(const wxString& text, int* id = nullptr);
// The system font of that name; an empty (invalid) font for any other text.
wxFont wxFontFromSystemFontName(const wxString& text);

wxString wxNormaliseFontFamilyName(const wxString& name);
wxString wxNormaliseFontStyleName(const wxString& name);
wxString wxNormaliseFontWeightName(const wxString& name);

// "%d, %s, %s, %s, %s, %s" with the names wxFONTFAMILY_..., wxFONTSTYLE_..., wxFONTWEIGHT_..., "true" or
// "false" and the face name. False with an empty text for an invalid font.
bool wxFontToDescription(const wxFont& font, wxString& description);
// Reads a description, optionally "system font name:" followed by fields that may say "default" or, for
// the size, "*factor" of the system font. The system font name is not reset on entry.
bool wxParseFontDescription(const wxString& description, int& pointSize, int& family, int& style, int& weight,
                            bool& underlined, wxString& faceName, wxString& systemFontName);
bool wxParseFontDescriptionFields(const wxString& description, wxString& pointSize, wxString& family,
                                  wxString& style, wxString& weight, wxString& underlined, wxString& faceName,
                                  wxString& systemFontName);
// The font from the global font list; false (font unchanged) for an empty description, else its validity.
bool wxFontFromDescription(const wxString& description, wxFont& font);
inline bool wxDescriptionToFont(const wxString& description, wxFont& font)
{
    return wxFontFromDescription(description, font);
}
// The text of a font expression ("wxFont(...)") for generated source.
wxString wxFontDescriptionToCode(const wxString& description);

// bgcolor="#RRGGBB" text="#RRGGBB" from the system window and window-text colours.
wxString wxGetHtmlBodyColourAttributes();
inline wxString GetHtmlBodyColourAttributes()
{
    return wxGetHtmlBodyColourAttributes();
}
