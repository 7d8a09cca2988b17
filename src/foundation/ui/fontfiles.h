// The files that hold a font face's styles, and the name stored in a font file.
#pragma once
#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

// Appends the full path of each installed TrueType (or OpenType) file of the face and its style
// code: 0 regular, 1 bold, 2 italic, 3 bold italic, in that order. True when the file list is not
// empty afterwards (entries it held before count).
bool wxGetFontFilesForFace(const wxString& faceName, wxArrayString& files, wxArrayInt& styles);

// The name a font file gives itself ("DejaVu Sans Bold"); empty when the file is no readable font.
wxString wxGetFontResourceName(const wxString& fontFile);
