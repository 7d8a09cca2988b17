// The screenplay elements of a card's stored content. Current content is rich-text XML (it begins
// "<?xml"): its elements are the paragraphs in the element kind's "PW ..." style. Older plain-text
// content is read in the script line notation (qmDialogue).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The texts of the elements of that kind (qmScriptElementKind), in order; none when XML content cannot be
// read.
wxArrayString GetCardScriptElementTexts(const wxString& content, int kind);
