// Folding accented Latin letters to plain ones, escaping text for HTML, and names that are safe
// in file names and URLs.
#pragma once

#include <wx/string.h>

// Fills the accent table (done by wxStripAccents on first use).
void wxBuildAccentTable();
// Number of characters the accent table folds; 0 until it is built.
size_t wxGetAccentTableCount();

// The text with every character of the accent table replaced by its plain letters; with
// singleLettersOnly, two-letter replacements (ß, œ ...) are not made, so the length stays.
wxString wxStripAccents(const wxString& text, bool singleLettersOnly = false);

// Escapes "&", "<" and ">" for element content and turns typographic quotes and the en dash
// into plain characters.
void wxEscapeHtmlText(wxString& text);
// Appends the escaped text to the HTML and answers the HTML, so that calls can be chained.
wxString& wxAppendHtmlEscaped(wxString& html, const wxString& text);

// A copy reduced to characters that are safe in file names and URLs. Never empty, "." or "..";
// control characters are dropped.
wxString wxMakeSafeFileName(const wxString& text, bool keepSpaces = false, bool keepDots = false,
                            bool keepNonAscii = false);
inline wxString wxMakeValidFileName(const wxString& text, bool keepSpaces = false,
                                    bool keepDots = false, bool keepNonAscii = false)
{
    return wxMakeSafeFileName(text, keepSpaces, keepDots, keepNonAscii);
}

// The older variant: removes the unsafe characters (and blanks unless keepSpaces) instead of
// replacing them; dots stay and nothing is folded.
wxString RemoveUnsafeFileNameCharacters(const wxString& text, bool keepSpaces = false);
