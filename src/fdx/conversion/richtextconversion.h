// Conversion between Final Draft XML paragraphs and the rich text of cards, one paragraph at a time.
//
// Screenplay paragraphs in cards carry the "PW ..." paragraph styles; an element type maps to a style name
// and back (FDXStyleNameFromType, FDXTypeFromStyleName). Rich-text lengths are tenths of a millimetre
// measured from the left page margin (FDXPageMargins::Left) and, for the right indent, from the right edge
// of a page 2100 wide; FDX lengths are inches from the left edge of the page.
//
// Script notes travel as small note pictures whose URL is "#note" and a number: on import each note gets
// the next number of a counter the caller keeps for the whole import and is handed back as an
// FDXScriptNote with that URL as its ID, for the importer to make a card annotation of; on export a note
// picture brings the text of the card annotation it names.
//
// A typed paragraph's look comes from its element's style, but the layout attributes it sets itself (a
// scene heading that starts a new page, a centred line) travel with it both ways. Only those count as its
// own on the way back: the ones that differ from its style in the buffer's sheet, or, for a paragraph
// without one, those its FDX paragraph carried and that changed its look, which the import records on the
// rich-text paragraph (property "fdx-own-layout"). FirstIndent and LeftIndent go together: a paragraph that
// sets one of them takes the other from its style.
//
// Nothing here fails or reports: every operation returns true.
#pragma once

#include "fdx/document.h"

class wxImage;
class wxRichTextAttr;
class wxRichTextParagraph;
class wxRichTextStyleSheet;
class qmNotes;

using FDXScriptNoteList = FDXObjectArray<FDXScriptNote>;

// The size of the note picture in card content.
constexpr int FDX_NOTE_PICTURE_WIDTH = 22;
constexpr int FDX_NOTE_PICTURE_HEIGHT = 16;

// Fills the rich-text paragraph (its attributes and children) from the FDX paragraph. Script notes become
// note pictures only when both a note list and a counter are given and the note has content; dynamic
// labels are dropped.
bool FDXToRichText(const FDXParagraph& fdxParagraph, wxRichTextParagraph& paragraph, const FDXPageMargins& margins,
                   wxRichTextStyleSheet* styleSheet, FDXScriptNoteList* scriptNotes = nullptr, int* noteCounter = nullptr);
// Fills the FDX paragraph from the rich-text paragraph. Note pictures become script notes only when the
// card's notes are given; other objects are dropped, and so are control characters other than tab, line
// feed and carriage return. Number and SceneProperties are left alone.
bool FDXFromRichText(wxRichTextParagraph& paragraph, FDXParagraph& fdxParagraph, const FDXPageMargins& margins,
                     qmNotes* cardNotes = nullptr);

// The eight standard element settings: assigned over the first entry of each type, or appended.
void FDXCreateDefaultElementSettings(FDXElementSettingsList& settings);
// Appends one entry per paragraph style of the sheet, in the sheet's order, taking PaginateAs, Shortcut
// and a missing ReturnKey from the first entry of the same type in the earlier list.
bool FDXElementSettingsFromStyleSheet(wxRichTextStyleSheet* styleSheet, FDXElementSettingsList& settings,
                                      const FDXElementSettingsList& earlierSettings, const FDXPageMargins& margins);
// Creates or updates one paragraph style per entry, named after its type.
bool FDXStyleSheetFromElementSettings(const FDXElementSettingsList& settings, wxRichTextStyleSheet* styleSheet,
                                      const FDXPageMargins& margins);

wxString FDXStyleNameFromType(const wxString& type);
wxString FDXTypeFromStyleName(const wxString& styleName);

bool FDXParagraphSpecToAttr(const FDXParagraphStyle& spec, wxRichTextAttr& attr, const FDXPageMargins& margins);
bool FDXParagraphSpecFromAttr(const wxRichTextAttr& attr, FDXParagraphStyle& spec, const FDXPageMargins& margins);
bool FDXFontSpecToAttr(const FDXTextStyle& spec, wxRichTextAttr& attr);
bool FDXFontSpecFromAttr(const wxRichTextAttr& attr, FDXTextStyle& spec);

// The picture that stands for a script note in card content.
wxImage FDXMakeNotePicture();
