// The beginning every generated page shares: XML declaration, document type, html element and head,
// chosen by the options (EPUB 2 or 3, XHTML or plain HTML, right-to-left).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxTextOutputStream;
class wxTextFile;
class ebEpubOptions;

// Page flags.
enum
{
    ebPAGE_TITLE_FROM_FIRST_LINE = 1,
    ebPAGE_DROP_REPEATED_TITLE = 2,
    ebPAGE_TEXT_HOLDS_HTML = 4,
    ebPAGE_RTL = 8
};

// Writes everything up to the end of the head. The title is written as passed: callers escape it.
bool ebWriteXhtmlHead(wxTextOutputStream& stream, const wxString& title, const wxString& styleSheet, int flags,
                      const ebEpubOptions* options, const wxString* inlineStyle = nullptr,
                      const wxString* viewport = nullptr);

// The generated style sheet: the classes the generated and converted pages use.
wxString ebGenerateStyleSheetText(const ebEpubOptions& options);

// The line at the index trimmed at both ends, without a byte-order mark on line 0; empty past the end.
wxString ebGetTextLine(const wxArrayString& lines, size_t index);
wxString ebGetTextLine(const wxTextFile& file, size_t index);
// True and the first non-empty line (trimmed) when another line follows it; false for a missing or
// unreadable file or when there is no such line.
bool ebGetTitleFromFirstLine(const wxString& sourcePath, wxString& title, const wxString& encoding);
// Writes a page with the title as an h3 heading and a paragraph per non-empty line. title: the plain
// title in, the title used out. False when the source is missing or cannot be read in the encoding.
bool ebConvertTextToXhtml(const wxString& sourcePath, const wxString& targetPath, wxString& title,
                          const wxString& styleSheet, const ebEpubOptions& options, int flags,
                          const wxString& encoding);
