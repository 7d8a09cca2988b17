// The records in which every tool stores a rich-text style sheet, its definitions and their attributes
// inside its own files, in the binary named-value form (closed by "END") or the typed form (closed by
// "*END*"). Tools write their sheet with WriteStyleSheet right after a marker record of their own and read
// it back with ReadStyleSheet; the binary rich-text stream carries the same records in the typed form.
//
// Contract for callers:
// - Writers answer false when a record could not be written (the stream is then in an error state).
// - Readers answer false when the block broke off, held an unknown type code or an implausible count;
//   what was read before stays in the target, so the caller can decide whether to keep it. A document
//   whose sheet did not read whole must not be saved back over its file without asking.
// - ReadStyleSheet and ReadStyleSheetRecords replace the target sheet's styles: they empty it first.
// - The font table, where given, maps face names that are not installed to substitutes (see MapFontName).
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class WXDLLIMPEXP_FWD_BASE wxVariant;
class wxStringTable;

// The attribute flag bits that the records carry. wxWidgets 3.2's further bits (pixel size,
// strikethrough, encoding, family, avoid page break) have no records and stay out of "attr-flags", so that
// a written sheet reads back equal.
constexpr long wxRICHTEXT_STORED_ATTR_FLAGS = 0x01FFFFFF;

// Caps on the counts of a block; larger counts are taken as damage.
constexpr long wxRICHTEXT_MAX_STORED_STYLES = 100000;
constexpr long wxRICHTEXT_MAX_STORED_LEVELS = 64;
constexpr long wxRICHTEXT_MAX_STORED_TABS = 256;

// The style-sheet block in binary form: the entry the tools' files use.
bool WriteStyleSheet(wxRichTextStyleSheet* sheet, wxOutputStream& stream, wxDataOutputStream& dataStream);
bool ReadStyleSheet(wxRichTextStyleSheet* sheet, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8 = true, const wxStringTable* fontTable = nullptr);

bool WriteStyleSheetRecords(wxRichTextStyleSheet* sheet, wxOutputStream& stream, wxDataOutputStream& dataStream,
                            bool typed);
bool ReadStyleSheetRecords(wxRichTextStyleSheet* sheet, wxInputStream& stream, wxDataInputStream& dataStream,
                           bool utf8, bool typed, const wxStringTable* fontTable = nullptr);

// One definition block. The reader answers a new definition owned by the caller, or null when the block
// named no known kind or broke off; damaged, when given, tells the two apart.
bool WriteStyleDefinition(wxRichTextStyleDefinition* def, wxOutputStream& stream, wxDataOutputStream& dataStream,
                          bool typed);
wxRichTextStyleDefinition* ReadStyleDefinition(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8,
                                               bool typed, const wxStringTable* fontTable = nullptr,
                                               bool* damaged = nullptr);

// The records of one attribute block, without a terminator (the writer of the block adds one).
bool WriteAttributeRecords(const wxRichTextAttr& attr, wxOutputStream& stream, wxDataOutputStream& dataStream,
                           bool typed);
// Reads records up to and including a terminator and applies each; false when the block broke off.
bool ReadAttributeRecords(wxRichTextAttr& attr, wxInputStream& stream, wxDataInputStream& dataStream, bool utf8,
                          bool typed, const wxStringTable* fontTable = nullptr);
// Applies one record; false for a name it does not know. A tab count whose values are missing marks the
// data stream damaged (wxIsDataStreamDamaged).
bool ApplyAttributeRecord(wxRichTextAttr& attr, const wxVariant& record, wxInputStream& stream,
                          wxDataInputStream& dataStream, const wxStringTable* fontTable = nullptr);

// Binary-form shorthands: strings UTF-8, no font table.
bool WriteStyleDefinitionBinary(wxRichTextStyleDefinition* def, wxOutputStream& stream,
                                wxDataOutputStream& dataStream);
wxRichTextStyleDefinition* ReadStyleDefinitionBinary(wxInputStream& stream, wxDataInputStream& dataStream);
bool WriteAttributeRecordsBinary(const wxRichTextAttr& attr, wxOutputStream& stream,
                                 wxDataOutputStream& dataStream);
bool ReadAttributeRecordsBinary(wxRichTextAttr& attr, wxInputStream& stream, wxDataInputStream& dataStream);

// Reads and discards binary records up to the terminator; false when the input broke off first.
bool SkipRecordsBinary(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8 = true);

// The face name to use: the name itself when installed (or when no substitute is installed), else the first
// installed candidate of the table's comma-separated entry for it.
wxString MapFontName(const wxStringTable* fontTable, const wxString& faceName);

// Names, descriptions and the definitions position by position (paragraph, character, list), each equal by
// wxWidgets' comparison and by description.
bool StyleSheetsEqual(const wxRichTextStyleSheet* sheet1, const wxRichTextStyleSheet* sheet2);
// True when a definition's name changes under wxStripAccents.
bool StyleSheetHasAccentedNames(const wxRichTextStyleSheet* sheet);
