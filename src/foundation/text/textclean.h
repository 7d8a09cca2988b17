// Cleaning texts, reading command-line style tokens, locale-independent decimal numbers and
// ordering names by the numbers embedded in them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Sides for the trimming functions.
enum
{
    wxTRIM_START = 1,
    wxTRIM_END = 2,
    wxTRIM_BOTH = 3
};

// Copy without white space (CR, LF, tab, space, no-break space; only CR and LF when
// lineEndsOnly) at the chosen sides.
wxString wxTrimWhitespace(const wxString& text, int sides, bool lineEndsOnly = false);
// Removes white space at the chosen sides and answers what was removed: the end's characters
// in their order, followed by the start's.
wxString wxStripWhitespace(wxString& text, int sides);
// Tab, LF, CR, the rich-text line break (29) and no-break space become spaces.
wxString wxWhitespaceToSpaces(const wxString& text);
// The text on one line, as a tree row or a list shows a title: each run of line ends (CR, LF, the
// rich-text line break 29, the line and paragraph separators U+2028 and U+2029) becomes one space. A
// title of several lines would make the row, and with it every row of a tree, that many lines high.
wxString qmSingleLineText(const wxString& text);
// Removes every rich-text line-break character (code 29).
void wxRemoveLineBreakChars(wxString& text);
inline void RemoveGroupSeparators(wxString& text) { wxRemoveLineBreakChars(text); }
void wxStripLeadingZeros(wxString& text);
bool wxStripLeadingSpaces(wxString& text);
// Removes and answers the first character; 0 for an empty text.
wxChar wxTakeFirstChar(wxString& text);
wxChar wxFirstChar(const wxString& text);
bool wxStartsWithChar(const wxString& text, wxChar ch);
// Copy without commas, semicolons, apostrophes, quotes, guillemets and typographic quotes.
wxString wxRemoveQuotesAndSeparators(const wxString& text);
inline wxString wxStripPunctuation(const wxString& text) { return wxRemoveQuotesAndSeparators(text); }

// Reads one token, which may be in double quotes, from the front of the text; stops before the
// stop text when one is given.
bool wxReadQuotedToken(wxString& text, wxString& token, const wxString& stop = wxEmptyString);
// Reads one space-delimited token after skipping leading spaces; quotes are ordinary.
bool wxReadToken(wxString& text, wxString& token, const wxString& stop = wxEmptyString);

// A decimal number written with "." or "," whatever the locale.
double wxParseDecimalNumber(const wxString& text);
wxString wxDecimalCommaToPoint(const wxString& text);
double wxRoundToDecimals(double value, int decimals);
bool wxIsWithinTolerance(int a, int b, int tolerance);
inline bool wxIsNear(int a, int b, int tolerance) { return wxIsWithinTolerance(a, b, tolerance); }

// Numbered ordering.
wxString wxGetLeadingDigits(const wxString& text);
wxString wxGetTrailingDigits(const wxString& text);
int wxCompareByEmbeddedNumbers(const wxString& a, const wxString& b);
// Sorts by wxCompareByEmbeddedNumbers unless the sort mode is 0 (the mode the system runs with).
void wxSortByEmbeddedNumbers(wxArrayString& list);
inline void wxSortFileList(wxArrayString& list) { wxSortByEmbeddedNumbers(list); }

// When set, only the file-name part of each text counts for the numbered ordering.
bool wxGetSortNamesArePaths();
void wxSetFileSortNamesOnly(bool namesArePaths);

// The sort mode: 0 leaves lists unchanged, 1 plain, 2 leading number, 3 trailing number, any
// other value mixed.
int wxGetEmbeddedNumberSortMode();
void wxSetEmbeddedNumberSortMode(int mode);
