#pragma once

// Font files through fontconfig, which stands in for the font list Windows keeps in its registry.

#include <wx/string.h>

// Style codes: 0 regular, 1 bold, 2 italic, 3 bold italic.
// The installed TrueType or OpenType file of that style of the face (the family name must match
// exactly; condensed and other widths are not counted); false when there is none.
bool qmFindFontFileForStyle(const wxString& faceName, int style, wxString& path);

// The full name a font file gives itself ("DejaVu Sans Bold"), read with FreeType; empty when the
// file is no font.
wxString qmGetFontFileFullName(const wxString& fontFile);
