// Splitting, joining, searching and matching of texts and text lists.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <string>

// Fields of the text between the delimiter characters (tokenizer default mode), each trimmed of
// white space at both ends; fields that become empty are kept.
wxArrayString wxStringToArrayTrimmed(const wxString& text, const wxString& delimiters);

// The items joined with the separator; an empty text built so far gets no separator, so leading
// empty items leave none.
wxString wxJoinStrings(const wxArrayString& list, const wxString& separator);
inline wxString JoinStrings(const wxArrayString& list, const wxString& separator)
{
    return wxJoinStrings(list, separator);
}

// Splits at each occurrence of the separator; a trailing separator gives no empty last part.
wxArrayString wxSplitAtSeparator(const wxString& text, const wxString& separator);
inline wxArrayString wxSplitString(const wxString& text, const wxString& separator)
{
    return wxSplitAtSeparator(text, separator);
}

// Splits at line feeds; carriage returns stay with their lines, a final line feed adds no part.
wxArrayString wxSplitLines(const wxString& text);
inline wxArrayString SplitLines(const wxString& text) { return wxSplitLines(text); }

// Appends each source item the target does not hold yet (exact comparison), in source order.
void wxAddUniqueStrings(wxArrayString& target, const wxArrayString& source);
inline void wxAppendUniqueStrings(wxArrayString& target, const wxArrayString& source)
{
    wxAddUniqueStrings(target, source);
}

// Keeps the first occurrence of each item, in order.
void wxRemoveDuplicateStrings(wxArrayString& list);
// Appends every source item, duplicates included.
void wxAppendStrings(wxArrayString& target, const wxArrayString& source);
wxArrayString wxReversedStrings(const wxArrayString& list);

// Index of the first item that occurs inside the text, -1 when none; an empty item occurs in
// every text.
int wxIndexOfContainedString(const wxString& text, const wxArrayString& list, bool ignoreCase);
inline int IndexOfContainedString(const wxString& text, const wxArrayString& list, bool ignoreCase)
{
    return wxIndexOfContainedString(text, list, ignoreCase);
}
inline int FindFirstContainedString(const wxString& text, const wxArrayString& list, bool ignoreCase)
{
    return wxIndexOfContainedString(text, list, ignoreCase);
}

// Parts of a text around a character; the whole text when the character does not occur.
wxString wxTextBeforeFirst(const wxString& text, wxChar ch);
wxString wxTextBeforeLast(const wxString& text, wxChar ch);
wxString wxTextAfterFirst(const wxString& text, wxChar ch);
wxString wxTextAfterLast(const wxString& text, wxChar ch);

// Finds the search text, optionally as a whole word (not touching letters or digits) and
// optionally ignoring case; the position of the match goes to pos when given.
bool wxFindTextInString(const wxString& text, const wxString& search, bool wholeWords,
                        bool caseSensitive, int* pos = NULL);
inline bool FindTextInString(const wxString& text, const wxString& search, bool wholeWords,
                             bool caseSensitive, int* pos = NULL)
{
    return wxFindTextInString(text, search, wholeWords, caseSensitive, pos);
}
// The same search in the part of the text from start on, as if that part were the whole text (pos counts
// from start), without copying it out.
bool wxFindTextInStringFrom(const wxString& text, size_t start, const wxString& search, bool wholeWords,
                            bool caseSensitive, int* pos = NULL);

// A compact lower-case copy of a text, for a quick first test of whether a search can find anything in it:
// each character lowered as the case-blind search above lowers it, written as UTF-8 (values UTF-8 leaves
// out, lone surrogates and those past U+10FFFF, are written by the same rule, so no text is refused). Where
// wxFindTextInString finds a search text, matching case or not, whole words or not, the text's lower form
// holds the search text's lower form as bytes; the converse need not hold.
void wxAppendLowerSearchForm(const wxString& text, std::string& form);
// The same form of a text held as UTF-8 of characters (wxIsUtf8OfCharacters), without widening it first.
void wxAppendLowerSearchFormUtf8(const std::string& utf8, std::string& form);
// Whether the lower form may hold a search text, given that text's lower form (true when it is empty).
bool wxLowerSearchFormMayHold(const std::string& form, const std::string& searchForm);
// Whether the lower form of text held as UTF-8 of characters is the bytes themselves with only their ASCII
// capitals lowered (as most text is): a search may then read the bytes where they are, through the table
// below, instead of a lowered copy of them.
bool wxLowerSearchFormIsInPlace(const std::string& utf8);
// For each byte of such text, the byte its lower form has in its place.
const unsigned char* wxLowerSearchInPlaceBytes();
// Whether such text's lower form holds a search text of the given lower form (true when it is empty).
bool wxLowerSearchFormInPlaceHolds(const char* utf8, size_t size, const std::string& searchForm);

// A search text's lower form, made again only when the text changes: a search over many texts asks for
// the same form once per text.
class wxLowerSearchNeedle
{
public:
    const std::string& FormOf(const wxString& text);

private:
    wxString m_text;
    std::string m_form;
    bool m_made = false;
};

// First position at or after start where the search text occurs; -1 when none or when start
// is not inside the text. An empty search text gives start.
int wxFindTextFrom(const wxString& text, int start, const wxString& search);

// Whole-text wildcard match in which "\*" and "\?" in the pattern stand for the characters
// themselves.
bool wxMatchEscapedWildcard(const wxString& pattern, const wxString& text);
inline bool wxMatchWildEscaped(const wxString& pattern, const wxString& text)
{
    return wxMatchEscapedWildcard(pattern, text);
}

// A list of wildcard patterns read from a text such as "*.txt|*.htm".
class wxStringMatch : public wxObject
{
public:
    wxStringMatch(const wxString& patterns = wxEmptyString, const wxString& separators = wxT("|"),
                  bool trim = true);

    bool SetPatterns(const wxString& patterns, bool trim = true);
    // True when the text matches at least one pattern.
    bool Matches(const wxString& text) const;

    const wxArrayString& GetPatterns() const { return m_patterns; }
    const wxString& GetSeparators() const { return m_separators; }
    void SetSeparators(const wxString& separators) { m_separators = separators; }
    void SetDefaultSeparators() { m_separators = wxT("|"); }

private:
    wxArrayString m_patterns;
    wxString m_separators;

    wxDECLARE_DYNAMIC_CLASS(wxStringMatch);
};

// Character classes; all true for an empty text.
bool wxIsAllDigits(const wxString& text);
bool wxIsAllLetters(const wxString& text);
bool wxIsNameText(const wxString& text);

// Upper-cases the first letter of each word (after a space, "-" or "/"), lower-cases the rest.
wxString wxCapitaliseWords(const wxString& text);
inline wxString CapitaliseWords(const wxString& text) { return wxCapitaliseWords(text); }

// First characters of the words that begin with a letter or digit, upper-cased.
wxString wxGetInitials(const wxString& text);

// The untranslated text whose translation is the given text; the text itself when it is in the
// list already or when no item translates to it.
wxString FindUntranslatedString(const wxString& translated, const wxArrayString& untranslated);
inline wxString GetUntranslatedName(const wxString& translated, const wxArrayString& untranslated)
{
    return FindUntranslatedString(translated, untranslated);
}
