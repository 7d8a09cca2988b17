// The language that an OpenDocument package's metadata names, for every writer of packages.
#pragma once

#include <wx/string.h>

// The language of an OpenDocument package's metadata for an interface language code: "_" becomes "-";
// the whole codes "en-GB" and "de" become "en-US" and "de-DE" (other codes keep their form).
wxString qmOdtMetaLanguage(const wxString& languageCode);
