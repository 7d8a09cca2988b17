// Turning texts and numbers into other textual forms: XML escapes, URL encodings, hexadecimal
// digits, list-numbering letters and Roman numerals, random identifiers and date texts.
#pragma once

#include <wx/string.h>

class wxDateTime;

// "&", "<" and ">" become entities, in that order; quotes are left alone.
void wxEscapeXmlText(wxString& text);
inline void EscapeXmlText(wxString& text) { wxEscapeXmlText(text); }
// An escaped copy, by the same rules.
wxString EscapedXmlText(const wxString& text);
// The reverse: true, with the text that escapes to it, when the text is what EscapedXmlText makes of some
// text; false (plain untouched) for one holding a bare "&", "<" or ">" or another entity.
bool UnescapeXmlText(const wxString& escaped, wxString& plain);

// Percent-encodes the characters reserved in URLs ("%" first, so nothing is encoded twice).
wxString wxEscapeURLReserved(const wxString& text);
// ASCII letters and digits stay; every other character becomes its UTF-8 bytes as "%XX".
wxString wxPercentEncodeText(const wxString& text);

// Two upper-case hexadecimal digits of a byte, written without a terminator.
void wxByteToHexChars(int value, char* buffer);
inline void wxByteToHexChars(int value, unsigned char* buffer)
{
    wxByteToHexChars(value, reinterpret_cast<char*>(buffer));
}
// Four upper-case hexadecimal digits of a 16-bit value.
wxString wxWordToHex(int value);
// Value of one to four hexadecimal digits; 0 for any other length.
int wxHexToNumber(const wxString& text);

// A random version-4 identifier, xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx in lower case.
wxString wxNewGUIDText();
// 4 x count upper-case hexadecimal digits from the C library generator.
wxString wxRandomHexText(int count);

// "a" to "z" for 1 to 26; an empty text otherwise.
wxString wxLetterForIndex(int index);
inline wxString LetterForIndex(int index) { return wxLetterForIndex(index); }
inline wxString NumberToLetter(int index) { return wxLetterForIndex(index); }
inline wxString wxNumberToLetter(int index) { return wxLetterForIndex(index); }

// Upper-case Roman numeral; "0" for 0 or less. The argument -1 releases the cached table and
// answers an empty text.
wxString wxRomanNumerals(int number);
inline wxString RomanNumerals(int number) { return wxRomanNumerals(number); }
inline wxString NumberToRoman(int number) { return wxRomanNumerals(number); }
inline wxString wxNumberToRomanNumerals(int number) { return wxRomanNumerals(number); }

// The operating system description with Windows version numbers given their names and any
// " (build ..." tail cut off.
wxString wxFriendlyOSDescription(const wxString& description);

// "YYYY-MM-DD HH:MM:SS" in local time.
wxString wxDateTimeToText(const wxDateTime& dateTime);
