// Styles for pasted rich text. Pasted content names paragraph, character and list styles of the document it
// came from; its automatic styles ("Normal + Bold") may clash with the receiver's own. These operations give
// pasted text a style sheet when it came without one, and bring the styles it uses into the receiving sheets,
// re-creating its automatic styles there and renaming the references in the pasted text.
//
// Contract for callers:
// - Every definition added to a sheet is a new copy owned by that sheet; the source sheet is not changed.
// - The rename lists are pairs of arrays kept in step: old name i becomes new name i; an old name occurs once.
// - Styles the source does not define are skipped; their references stay as they are.
#pragma once

#include <wx/arrstr.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;

// Fills newSheet with styles for the content, taken from its own attributes: the document sheet's "Normal"
// (else "Default") serves as the base of paragraphs that name no style. Paragraphs without a style name get
// an automatic style; named ones a paragraph style of that name; runs get character styles without their
// link (the link stays on the run). documentSheet must not be null. Answers true.
bool CreateStyleSheetFromContent(wxRichTextParagraphLayoutBox* content, wxRichTextStyleSheet* newSheet,
                                 wxRichTextStyleSheet* documentSheet);
inline bool BuildStyleSheetForContent(wxRichTextParagraphLayoutBox* content, wxRichTextStyleSheet* newSheet,
                                      wxRichTextStyleSheet* documentSheet)
{
    return CreateStyleSheetFromContent(content, newSheet, documentSheet);
}

// CopyUsedStyles, then ApplyStyleRenames. True when a style was added or a reference changed; false for a
// null source sheet (nothing touched) or when nothing changed.
bool ImportContentStyles(wxRichTextStyleSheet* sourceSheet, wxRichTextParagraphLayoutBox* content,
                         wxRichTextStyleSheet* documentSheet, wxRichTextStyleSheet* automaticSheet);

// Copies into the document sheet the named styles the content uses and it lacks, and into the automatic-style
// sheet the content's automatic styles with their base chains (a repeated base name ends a chain). An
// automatic style that arrives under another name is recorded in the rename lists. Automatic list style
// names are left alone. Answers the number of definitions added.
int CopyUsedStyles(wxRichTextStyleSheet* sourceSheet, wxRichTextParagraphLayoutBox* content,
                   wxRichTextStyleSheet* documentSheet, wxRichTextStyleSheet* automaticSheet,
                   wxArrayString& oldParagraphNames, wxArrayString& newParagraphNames,
                   wxArrayString& oldCharacterNames, wxArrayString& newCharacterNames);

// Renames the content's automatic paragraph and character style references found in the old lists. List style
// names are never changed. Answers the number of references changed.
int ApplyStyleRenames(wxRichTextParagraphLayoutBox* content, const wxArrayString& oldParagraphNames,
                      const wxArrayString& newParagraphNames, const wxArrayString& oldCharacterNames,
                      const wxArrayString& newCharacterNames);
