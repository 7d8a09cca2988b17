// The screenplay elements of a card's stored content. Current content is rich-text XML (it begins
// "<?xml"): its elements are the paragraphs in the element kind's "PW ..." style. Older plain-text
// content is read in the script line notation (qmDialogue).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The texts of the elements of that kind (qmScriptElementKind), in order; none when XML content cannot be
// read.
wxArrayString GetCardScriptElementTexts(const wxString& content, int kind);
// The cue and scene heading texts, reading the content once.
void GetCardCuesAndSceneHeadings(const wxString& content, wxArrayString& cues, wxArrayString& sceneHeadings);

class qmPlotweaveCard;
// The card's players, then the characters named in the cues (full name, else last, else first name found
// in the cue, ignoring case), each character once; the name lists are the document's GetCharacterNames.
wxArrayString GetCardPlayersFromCues(const qmPlotweaveCard* card, const wxArrayString& cues,
                                     const wxArrayString& firstNames, const wxArrayString& lastNames,
                                     const wxArrayString& fullNames);
// The used location values found in the scene headings, each once.
wxArrayString GetCardLocationsFromSceneHeadings(const wxArrayString& sceneHeadings, const wxArrayString& used);
