#pragma once
#include <wx/string.h>

// File URLs and percent escapes.
//
// A path becomes a URL through the wxWidgets file system; the way back is our own and decodes
// escaped bytes as UTF-8, so URLs holding escaped non-ASCII letters give the right path.

// The "file:" URL of a path (made absolute, "." and ".." resolved, "~" expanded), its path escaped
// with wxEscapeUrlPath. Every road that turns a path into a URL or a file-system location goes
// through here, so that every name a dialog accepts can be read back.
wxString wxFilenameToFileURL(const wxString& path);
// A path (absolute or relative) as it stands in a URL: each byte of its UTF-8 form other than a
// letter, a digit, "-", ".", "_", "~" or "/" becomes a "%XX" escape. Left bare, a ":" reads as the
// end of a protocol ("Keeper: notes/x.jpg"), a "#" as an anchor or an archive's inside, a "?" as a
// query and a "%" as an escape, so a page would show a broken picture for a name the writer chose.
wxString wxEscapeUrlPath(const wxString& path);
// The path a "file:" URL names: file:///home/anna/a%20b.txt gives /home/anna/a b.txt.
// Empty when the URL holds a broken escape.
wxString wxFileURLToFilename(const wxString& url);

// Undoes "%XX" escapes and decodes the bytes as UTF-8 (ISO-8859-1 when they are not UTF-8).
// Empty on a broken escape: a "%" without two digits or letters after it, or an escaped zero
// byte, which no path or name may hold.
wxString wxUnescapeFileUrl(const wxString& text);
// The value of one character of a percent escape: digits their value, ASCII letters 10 for A
// up to 35 for Z (either case), -1 for anything else. Only the low eight bits are looked at.
int wxEscapedDigitValue(wxUniChar c);
// The text that zero-terminated UTF-8 bytes encode; empty for null or bytes that are not UTF-8.
wxString wxStringFromUtf8(const char* bytes);
// Repairs text whose UTF-8 bytes were read as single Latin-1 characters ("Ã©" back to "é").
// Text holding any character above U+00FF, or that does not decode, comes back unchanged.
wxString wxFixDoubleEncodedUtf8(const wxString& text);
// Replaces "%" escapes whose first character is a decimal digit by the character they name;
// every other "%" is copied. An escape naming the character 0 is copied as it stands.
wxString wxUnescapeUrlText(const wxString& text);
// Splits a URL at its last "#" into the part before and the anchor; true when split. A last
// "#" that follows "&" (a numeric character reference such as "&#233;") splits nothing.
bool wxSplitUrlAnchor(const wxString& url, wxString& before, wxString& anchor);

// Application-level names.
inline wxString FilenameToFileURL(const wxString& path) { return wxFilenameToFileURL(path); }
inline wxString FileURLToFilename(const wxString& url) { return wxFileURLToFilename(url); }
