// Paper-size lookups for the page settings of exported documents. Sizes are in tenths of a millimetre,
// identifiers those of the wxWidgets paper database (wxPaperSize).
//
// Contract: each lookup asks the standard paper database only when includeStandard is true; the program
// keeps no paper database of its own, so with the flag false nothing is found.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxPrintPaperType;

// The paper type with the identifier, or null.
wxPrintPaperType* FindPaperType(int paperId, bool includeStandard = true);
// The identifier of the paper type with the name, or 0 (wxPAPER_NONE).
int ConvertPaperNameToId(const wxString& name, bool includeStandard = true);
// The first paper type whose width and height each differ from the given ones by less than 10 (one
// millimetre), or null.
wxPrintPaperType* FindPaperTypeBySize(int width, int height, bool includeStandard = true);
// Appends the translated name and the identifier of every paper type not named in the array yet.
void GetPaperNames(wxArrayString& names, wxArrayInt& ids, bool includeStandard = true);
// Removes from both arrays, at the same positions, every name containing "envelope" or "postcard" in
// any mix of cases.
void RemoveEnvelopesAndPostcards(wxArrayString& names, wxArrayInt& ids);
