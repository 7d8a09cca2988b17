// Small text helpers: file-dialog filter entries and reading a whole stream into a string.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxInputStream;

// "Text (*.txt;*.rtf)|*.txt;*.rtf" from the description Text and the extensions txt and rtf.
wxString wxMakeFileDialogFilter(const wxString& description, const wxArrayString& extensions);

// Reads the stream to its end, each byte becoming the character of the same code (ISO 8859-1); the
// characters end at the first zero byte. When the stream knows its length the text is replaced,
// otherwise the characters are appended to it. False when the stream reports a read error.
bool wxReadStreamToString(wxString& text, wxInputStream& stream);
