// Moving style definitions between style sheets while keeping the names content refers to consistent:
// copying and merging sheets, importing styles with renaming of clashing names ("Heading" arriving as
// "Heading_1"), bringing the styles a text uses from one sheet into another, and a map of old and new names.
//
// Every definition added to a target is a new copy owned by the target; copying onto an existing definition
// overwrites its fields. Rename lists are pairs of arrays in step: old name i became new name i.
#pragma once

#include <wx/arrstr.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraph;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class wxRichTextFastStyleSheet;

// Paragraph, list, then character styles of the source into the target: missing ones added, existing ones
// overwritten only with overwrite; automaticOnly passes over named styles; emptyFirst removes all the
// target's styles first. False when either sheet is null.
bool MergeStyleSheet(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target, bool overwrite,
                     bool automaticOnly, bool emptyFirst);
// MergeStyleSheet with overwrite, all styles, the target emptied first.
bool CopyStyleSheet(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target);
// Automatic styles when withAutomatic, the others when withNamed; nothing is emptied.
bool CopySelectedStyles(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target, bool overwrite,
                        bool withAutomatic, bool withNamed);

// Adds the source's styles (with automaticOnly only automatic ones, else only named ones) to the target: an
// equal style already there is reused (paragraph styles compare without the face, list styles also by their
// ten levels); a clash is added as "stem_n", the stem being the name without a trailing "_" and digits. With
// reuseNumbered, an equal "stem_n" already in the target is reused. Every change of name is recorded; styles
// new to the target then name renamed bases by their new names. The other pair is kept for callers and not
// used. True.
bool ImportStylesWithRenaming(wxRichTextStyleSheet* target, wxRichTextStyleSheet* source,
                              wxArrayString& oldParagraphNames, wxArrayString& newParagraphNames,
                              wxArrayString& oldCharacterNames, wxArrayString& newCharacterNames,
                              wxArrayString& oldOtherNames, wxArrayString& newOtherNames,
                              wxArrayString& oldListNames, wxArrayString& newListNames, bool automaticOnly,
                              bool reuseNumbered);

// Brings the named styles the content uses (paragraph, list and character), with their base chains, from sheet
// A, which defines the content's names, into sheet B. A style B lacks is copied into B. A style both have is
// made equal once: with bWins, B's definition is copied onto A's and the chain goes on from B's; otherwise A's
// onto B's. Automatic names are not copied, but their chains are followed; a repeated name ends a chain.
// Answers the number of definitions added or overwritten.
int MergeUsedStyles(wxRichTextParagraphLayoutBox* content, wxRichTextStyleSheet* sheetA, wxRichTextStyleSheet* sheetB,
                    bool bWins);

// Turns a paragraph's automatic style back into its named base style plus direct character formatting: the
// paragraph keeps the style's paragraph attributes (as an automatic style on the same base when there are
// any, else the base itself) and its text gets the style's character attributes; children that had colours,
// a font or effects of their own get them back. characterMask -1 (or one sharing a bit with the style's
// character attributes) keeps those children's formatting. buffer is formatted (it needs its style sheet);
// rangeBuffer's ranges are brought up to date. False when the paragraph's style is not automatic, not found,
// has no named base or no character attributes.
bool ConvertAutomaticParagraphStyle(wxRichTextParagraph* para, wxRichTextFastStyleSheet& lookup,
                                    wxRichTextParagraphLayoutBox* buffer, wxRichTextParagraphLayoutBox* rangeBuffer,
                                    long characterMask = -1);

// Old and new style names read from a text such as "Body:Text; Title : Heading", applied to base-style names in
// a sheet and to style references in content. Names compare exactly.
class wxRichTextStyleNameMap
{
public:
    // Pieces split at ";" and "|", each "old:new" trimmed; pairs with both names non-empty are appended.
    // False for an empty text.
    bool ParseRenames(const wxString& text);
    // False when the map is empty.
    bool RenameBaseParagraphStyles(wxRichTextStyleSheet* sheet) const;
    bool RenameBaseCharacterStyles(wxRichTextStyleSheet* sheet) const;
    bool RenameParagraphStyleReferences(wxRichTextObject* content) const;
    bool RenameCharacterStyleReferences(wxRichTextObject* content) const;

    wxArrayString m_oldNames;
    wxArrayString m_newNames;
};
