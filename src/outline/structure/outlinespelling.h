// The application's spelling engine as the outline uses it: the dictionary engine over Hunspell, plus a
// list of names that count as correctly spelt (the story's character and location names and a few
// screenplay words) and a check that walks rich-text XML word by word, so that a replaced word keeps
// the formatting around it.
//
// Contract: the outline's spelling check calls BuildNameList before each run. CheckSpelling takes
// plain text (handed to the base check) or rich-text XML (a text beginning with "<?xml"); the text comes
// back exactly as given when nothing was replaced or the XML cannot be read or written.
#pragma once

#include "spelling/myspellinterface.h"
#include "spelling/spellingengine.h"

#include <wx/arrstr.h>

class qmPlotweaveDocument;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextRange;

class qmMySpellInterface : public MySpellInterface
{
public:
    explicit qmMySpellInterface(wxSpellCheckUserInterface* ui = nullptr) : MySpellInterface(ui) {}

    // The base's dictionaries first; then the word's name-list form in the name list, or the whole word
    // when it holds an apostrophe of its own (a name such as "O'Hara").
    bool IsWordInDictionary(const wxString& word) override;
    wxString CheckSpelling(const wxString& text) override;

    // Empties the name list and fills it from the document's "Characters" records (first name, then a
    // non-empty last name) and "Locations" records, then the scene-heading words.
    void BuildNameList(qmPlotweaveDocument* document);
    // Each blank-separated word of the text, in lower case with straight apostrophes, unless the list
    // already holds it.
    void AddNameWords(const wxString& text);
    // Lower case, cut before the first apostrophe, straight or typographic: "Anna's" and "Anna’s" are
    // looked up as "anna".
    static wxString NameListForm(const wxString& word);

    const wxArrayString& GetNameList() const { return m_nameList; }

private:
    wxString CheckRichTextSpelling(const wxString& xml);
    // Deletes the range and puts the replacement at its start in the character style found there.
    static void ReplaceRichTextWord(wxRichTextBuffer& buffer, const wxRichTextRange& range,
                                    const wxString& replacement);

    wxArrayString m_nameList;
};

