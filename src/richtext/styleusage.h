// Which styles content uses, and keeping sheets and the documents that use them consistent: name lists of a
// sheet, the names a buffer uses (footnote texts included), usage counts, the removal of styles nobody uses,
// and the renaming of references after styles were imported under new names.
//
// Name arrays keep insertion order unless said; membership is an exact, case-sensitive match. Renaming tables
// are pairs of arrays in step: old name i becomes new name i. Walks into footnote texts stop at
// wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH levels of notes inside notes.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>

class WXDLLIMPEXP_FWD_BASE wxList;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class wxRichTextFastStyleSheet;

// The automatic style names a text uses, each once, paragraph and character names apart.
class wxAutomaticStyleNames
{
public:
    // The name's index; appended when absent.
    int AddParagraphStyleName(const wxString& name);
    int AddCharacterStyleName(const wxString& name);
    void Clear();
    // Appends the automatic names of the container's paragraphs and their children (footnote texts are not
    // visited).
    void Collect(wxRichTextObject* container);
    void CollectFromControl(wxRichTextCtrl* ctrl);
    // Appends the other record's names missing here, in its order.
    void Merge(const wxAutomaticStyleNames& other);

    wxArrayString m_paragraphStyleNames;
    wxArrayString m_characterStyleNames;
};

// Counts each use of a style, once more for every style of its base chain (a chain that loops is cut where it
// repeats); footnote texts are counted. The arrays are extended in step.
void CountStyleUsage(wxRichTextObject* container, wxRichTextFastStyleSheet& lookup, wxArrayString& paragraphNames,
                     wxArrayInt& paragraphCounts, wxArrayString& characterNames, wxArrayInt& characterCounts);
// Removes the sheet's own paragraph and character styles that no buffer of the list uses, directly or as a
// base of a used style. List styles always stay. Entries that are no buffers are passed over. True.
bool RemoveStylesUnusedInBuffers(wxList& buffers, wxRichTextStyleSheet* sheet);
bool RemoveStylesUnusedInBuffer(wxRichTextBuffer* buffer, wxRichTextStyleSheet* sheet);

// Append the sheet's names of the kind and sort the whole array; true when it is not empty.
bool GetParagraphStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names);
bool GetCharacterStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names);
bool GetListStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names);
// Paragraph, then list, then character definitions (the sheet keeps owning them).
void GetAllStyleDefinitions(wxRichTextStyleSheet* sheet, wxList& definitions);
// Kind 1 paragraph, 2 character, 3 list: the number of definitions whose base was oldName and now is newName;
// 0 for other kinds.
int RenameBaseStyleReferences(wxRichTextStyleSheet* sheet, int kind, const wxString& oldName,
                              const wxString& newName);

// which: 0 all names, 1 only names that are not automatic, 2 only automatic names. Footnote texts included.
void CollectUsedStyleNames(wxRichTextObject* container, wxArrayString& paragraphNames,
                           wxArrayString& characterNames, wxArrayString& unused, wxArrayString& listNames,
                           int which = 0);
void CollectUsedAutomaticStyleNames(wxRichTextObject* container, wxArrayString& paragraphNames,
                                    wxArrayString& characterNames, wxArrayString& unused);
// The same, with the arrays sorted afterwards.
void CollectAutomaticStyleNames(wxRichTextObject* container, wxArrayString& paragraphNames,
                                wxArrayString& characterNames, wxArrayString& unused);

// Removes (and deletes) the first sheet's paragraph and character styles not among the used names (with
// automaticOnly, only automatic ones), and the second sheet's styles of the same names. Never list styles.
// Answers the number removed from the first sheet.
int RemoveStylesNotIn(wxRichTextStyleSheet* sheet, wxRichTextStyleSheet* secondSheet,
                      const wxArrayString& usedParagraphNames, const wxArrayString& usedCharacterNames,
                      const wxArrayString& unused, bool automaticOnly);
int RemoveUnusedAutomaticStylesNotIn(wxRichTextStyleSheet* sheet, wxRichTextStyleSheet* secondSheet,
                                     const wxArrayString& usedParagraphNames,
                                     const wxArrayString& usedCharacterNames, const wxArrayString& unused);
int RemoveUnusedStyles(wxRichTextStyleSheet* sheet, wxRichTextStyleSheet* secondSheet, wxRichTextObject* container,
                       bool automaticOnly);

// Applies the renaming tables to the container's paragraph, list and character style names, footnote texts
// included (written back into their marks). Nothing happens when the three old arrays are empty. True.
bool RenameStylesInBuffer(wxRichTextObject* container, const wxArrayString& oldParagraphNames,
                          const wxArrayString& newParagraphNames, const wxArrayString& oldCharacterNames,
                          const wxArrayString& newCharacterNames, const wxArrayString& oldOtherNames,
                          const wxArrayString& newOtherNames, const wxArrayString& oldListNames,
                          const wxArrayString& newListNames);
// Imports the source's styles into the target with renaming, then renames the references of the container
// (or of each container of the list). True.
bool ImportStylesIntoBuffer(wxRichTextObject* container, wxRichTextStyleSheet* target, wxRichTextStyleSheet* source,
                            bool automaticOnly, bool reuseNumbered);
bool ImportStylesIntoBuffers(wxList& containers, wxRichTextStyleSheet* target, wxRichTextStyleSheet* source,
                             bool automaticOnly, bool reuseNumbered);
