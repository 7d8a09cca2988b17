/*
 * Splits, joins, searches and matches texts and lists of texts. Searches that ignore case follow
 * one of two paths: wxFindTextInString compares the characters of a wxString directly, while the
 * search forms are lower-cased UTF-8 bytes that are searched as plain memory. Text for which
 * wxLowerSearchFormIsInPlace is true can skip building its form and be searched by
 * wxLowerSearchFormInPlaceHolds, with a needle from wxLowerSearchNeedle. Lower-casing goes through
 * one ASCII table for the common characters, and character classes follow the C library's locale.
 */
#include "foundation/text/stringlists.h"

#include "foundation/text/compacttext.h"

#include <wx/hashmap.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <wctype.h>

namespace {
typedef std::unordered_set<wxString, wxStringHash, wxStringEqual> StringSet;

bool IsAlnum(wxUniChar c)
{
    return iswalnum(static_cast<wint_t>(c.GetValue())) != 0;
}
} // namespace

// The tokenizer's default mode depends on the delimiters. With only white space among them, runs
// count as one; otherwise empty fields in the middle are kept and trailing ones dropped, so "a,
// ,b," split at commas gives "a", "" and "b".
wxArrayString wxStringToArrayTrimmed(const wxString& text, const wxString& delimiters)
{
    wxArrayString result;
    wxStringTokenizer tokens(text, delimiters);
    while (tokens.HasMoreTokens())
    {
        wxString field = tokens.GetNextToken();
        field.Trim(true).Trim(false);
        result.Add(field);
    }
    return result;
}

wxString wxJoinStrings(const wxArrayString& list, const wxString& separator)
{
    wxString result;
    for (const wxString& item : list)
    {
        // Tests the text built so far, not the position in the list, so empty items at the front
        // leave no separator: "", "a", "", "b" joined with commas is "a,,b".
        if (!result.empty())
            result += separator;
        result += item;
    }
    return result;
}

// A separator at the very end adds no empty last item, while one at the front gives an empty first
// item: ";a;" gives "" and "a". An empty text gives an empty list.
wxArrayString wxSplitAtSeparator(const wxString& text, const wxString& separator)
{
    wxArrayString result;
    if (separator.empty())
    {
        if (!text.empty())
            result.Add(text);
        return result;
    }
    size_t start = 0;
    const size_t len = text.length();
    while (start < len)
    {
        const size_t found = text.find(separator, start);
        if (found == wxString::npos)
        {
            result.Add(text.substr(start));
            break;
        }
        result.Add(text.substr(start, found - start));
        // Continue after the match's first character: for the one-character separators the
        // system passes this is simply after the separator.
        start = found + 1;
    }
    return result;
}

// Only the line feed is a separator, so a carriage return before it stays at the end of its line.
wxArrayString wxSplitLines(const wxString& text)
{
    return wxSplitAtSeparator(text, wxT("\n"));
}

// Items repeated within the source are added once, as each insertion also enters the set; repeats
// already in the target stay.
void wxAddUniqueStrings(wxArrayString& target, const wxArrayString& source)
{
    StringSet present(target.begin(), target.end());
    for (const wxString& item : source)
    {
        if (present.insert(item).second)
            target.Add(item);
    }
}

// The first of equal strings stays, in its place: a, b, a becomes a, b.
void wxRemoveDuplicateStrings(wxArrayString& list)
{
    StringSet seen;
    wxArrayString kept;
    kept.reserve(list.size());
    for (const wxString& item : list)
    {
        if (seen.insert(item).second)
            kept.Add(item);
    }
    list.swap(kept);
}

void wxAppendStrings(wxArrayString& target, const wxArrayString& source)
{
    for (const wxString& item : source)
        target.Add(item);
}

wxArrayString wxReversedStrings(const wxArrayString& list)
{
    wxArrayString result;
    result.reserve(list.size());
    // Counts from the size down to 1 and subtracts inside, because an unsigned index could not go
    // below 0 to end the loop.
    for (size_t i = list.size(); i > 0; --i)
        result.Add(list[i - 1]);
    return result;
}

// Gives the index of the first entry that occurs anywhere in the text, or -1. An empty entry
// occurs in every text and so ends the search.
int wxIndexOfContainedString(const wxString& text, const wxArrayString& list, bool ignoreCase)
{
    const wxString haystack = ignoreCase ? text.Lower() : text;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const wxString needle = ignoreCase ? list[i].Lower() : list[i];
        if (haystack.find(needle) != wxString::npos)
            return static_cast<int>(i);
    }
    return -1;
}

// This and the next three functions return the whole text when the character is absent, unlike
// wxString's BeforeLast and AfterFirst, which then give an empty one. For "a.b.c" and a dot they
// give "a", "a.b", "b.c" and "c" in turn.
wxString wxTextBeforeFirst(const wxString& text, wxChar ch)
{
    const size_t pos = text.find(ch);
    return pos == wxString::npos ? text : text.substr(0, pos);
}

wxString wxTextBeforeLast(const wxString& text, wxChar ch)
{
    const size_t pos = text.rfind(ch);
    return pos == wxString::npos ? text : text.substr(0, pos);
}

wxString wxTextAfterFirst(const wxString& text, wxChar ch)
{
    const size_t pos = text.find(ch);
    return pos == wxString::npos ? text : text.substr(pos + 1);
}

wxString wxTextAfterLast(const wxString& text, wxChar ch)
{
    const size_t pos = text.rfind(ch);
    return pos == wxString::npos ? text : text.substr(pos + 1);
}

namespace
{
// The lower case of the ASCII characters as wxString::MakeLower gives it, from a table made once, because
// a search ignoring case asks for every character of every card.
const wchar_t* StringListsAsciiLower()
{
    // Built on the first call, so the locale in force then decides its contents for the rest of
    // the run.
    static const struct AsciiLower
    {
        AsciiLower()
        {
            for (int i = 0; i < 128; ++i)
                lower[i] = static_cast<wchar_t>(wxTolower(static_cast<wxChar>(i)));
        }
        wchar_t lower[128];
    } table;
    return table.lower;
}

// The lower case of any character as wxString::MakeLower gives it.
inline wchar_t StringListsLower(const wchar_t* asciiLower, wchar_t c)
{
    // The cast turns a negative wchar_t into a large number, which keeps it from indexing before
    // the table.
    return static_cast<unsigned>(c) < 128 ? asciiLower[c] : static_cast<wchar_t>(wxTolower(c));
}

// The first position at or after from where the needle (lower-cased already when case is ignored)
// occurs in the text, compared character by character without a lower-cased copy of the text.
size_t StringListsFindFrom(const wxString& text, const wxString& needle, size_t from, bool caseSensitive)
{
    if (caseSensitive)
        return text.find(needle, from);
    const size_t length = text.length();
    const size_t count = needle.length();
    // Checking from first keeps length - from from wrapping, and the second test keeps the loop's
    // last start from doing so.
    if (from > length || count > length - from)
        return wxString::npos;
    if (count == 0)
        return from;
    const wchar_t* hay = text.wc_str();
    const wchar_t* key = needle.wc_str();
    const wchar_t* lower = StringListsAsciiLower();
    const wchar_t first = key[0];
    // The last start is the last place where the whole needle still fits: 7 for a needle of 3 in a
    // text of 10.
    for (size_t i = from, last = length - count; i <= last; ++i)
    {
        if (StringListsLower(lower, hay[i]) != first)
            continue;
        size_t j = 1;
        while (j < count && StringListsLower(lower, hay[i + j]) == key[j])
            ++j;
        if (j == count)
            return i;
    }
    return wxString::npos;
}

// The search of wxFindTextInString in the text from start on, as if the text began there.
bool StringListsFindText(const wxString& text, size_t start, const wxString& search, bool wholeWords,
                         bool caseSensitive, int* pos)
{
    wxString needle = search;
    if (!caseSensitive)
        needle.MakeLower();
    const wchar_t* lower = StringListsAsciiLower();
    auto at = [&](size_t i) {
        const wchar_t c = static_cast<wchar_t>(text[i].GetValue());
        return caseSensitive ? c : StringListsLower(lower, c);
    };
    size_t from = start;
    const size_t len = text.length();
    // The end itself is a valid place to look, since an empty needle can be found there.
    while (from <= len)
    {
        const size_t found = StringListsFindFrom(text, needle, from, caseSensitive);
        if (found == wxString::npos)
            return false;
        const size_t end = found + needle.length();
        // A match at start counts as the beginning of a word whatever stands before it. Looking
        // for the whole word "cat" in "concat cat" from 0, the hit at 3 fails because of the "n"
        // before it, and the one at 7 passes.
        const bool startOk = !wholeWords || found == start || !IsAlnum(at(found - 1));
        const bool endOk = !wholeWords || end >= len || !IsAlnum(at(end));
        if (startOk && endOk)
        {
            // Counted from start, not from the beginning of the text, and written only on success.
            if (pos)
                *pos = static_cast<int>(found - start);
            return true;
        }
        // Moves on by one character rather than past the rejected hit, so an overlapping
        // occurrence is still tried.
        from = found + 1;
    }
    return false;
}
} // namespace

bool wxFindTextInString(const wxString& text, const wxString& search, bool wholeWords,
                        bool caseSensitive, int* pos)
{
    return StringListsFindText(text, 0, search, wholeWords, caseSensitive, pos);
}

bool wxFindTextInStringFrom(const wxString& text, size_t start, const wxString& search, bool wholeWords,
                            bool caseSensitive, int* pos)
{
    // A start equal to the length is let through, so that an empty search text is still found
    // there.
    if (start > text.length())
        return false;
    return StringListsFindText(text, start, search, wholeWords, caseSensitive, pos);
}

namespace
{
void StringListsAppendLowered(const wchar_t* lower, wchar_t original, std::string& form)
{
    // Lowered first: some characters beyond ASCII lower to ASCII ones (the Kelvin sign to "k").
    const wchar_t c = StringListsLower(lower, original);
    if (static_cast<unsigned>(c) < 128)
    {
        form += static_cast<char>(c);
        return;
    }
    // The lead byte says how many continuation bytes of six bits follow; 31 bits fit in six bytes.
    const unsigned long value = static_cast<unsigned long>(c) & 0x7FFFFFFFul;
    // U+00E9 needs one further byte: the lead is 0xC0 with 0xE9 >> 6 = 3 added, 0xC3, and the low
    // six bits, 0x29, make the second byte 0xA9.
    int more = value < 0x800ul ? 1 : value < 0x10000ul ? 2 : value < 0x200000ul ? 3 : value < 0x4000000ul ? 4 : 5;
    static const unsigned char kLeads[] = {0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    form += static_cast<char>(kLeads[more] | (value >> (6 * more)));
    while (more-- > 0)
        form += static_cast<char>(0x80 | ((value >> (6 * more)) & 0x3F));
}
} // namespace

// Adds to the form without clearing it, so several texts can be gathered in one. The reservation
// counts one byte for each character, and those beyond ASCII make the string grow further.
void wxAppendLowerSearchForm(const wxString& text, std::string& form)
{
    const wchar_t* lower = StringListsAsciiLower();
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    form.reserve(form.size() + length);
    for (size_t i = 0; i < length; ++i)
        StringListsAppendLowered(lower, chars[i], form);
}

// Decodes the UTF-8 itself, with no wxString in between. The lead byte alone decides how long a
// sequence is and the continuation bytes are not checked, so the input should be valid UTF-8.
void wxAppendLowerSearchFormUtf8(const std::string& utf8, std::string& form)
{
    const wchar_t* lower = StringListsAsciiLower();
    form.reserve(form.size() + utf8.size());
    const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = at + utf8.size();
    while (at < end)
    {
        const unsigned char lead = *at;
        if (lead < 0x80)
        {
            form += static_cast<char>(lower[lead]);
            ++at;
            continue;
        }
        // Limited to the bytes left, so that a sequence cut off at the end is not read beyond the
        // string.
        const size_t more = std::min<size_t>(lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1, end - at - 1);
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
        // further bytes. 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        wxUint32 code = lead & (0x3F >> more);
        for (size_t i = 1; i <= more; ++i)
            code = (code << 6) | (at[i] & 0x3F);
        at += more + 1;
        StringListsAppendLowered(lower, static_cast<wchar_t>(code), form);
    }
}

// The form no longer shows the original case or where a match was asked to be a whole word, so a
// hit only makes the text a candidate for such a search.
bool wxLowerSearchFormMayHold(const std::string& form, const std::string& searchForm)
{
    if (searchForm.empty())
        return true;
    return memmem(form.data(), form.size(), searchForm.data(), searchForm.size()) != nullptr;
}

// True when lower-casing changes nothing but ASCII capitals, each into another ASCII character, so
// that every byte keeps its place. U+00C9 fails where the locale lowers it to U+00E9, while U+00E9
// itself passes.
bool wxLowerSearchFormIsInPlace(const std::string& utf8)
{
    const wchar_t* lower = StringListsAsciiLower();
    // Only characters in their one shortest form are written back as the bytes they came in.
    return wxVisitUtf8Characters(utf8.data(), utf8.size(), [lower](wxUint32 code) {
        // Some locales lower an ASCII capital to a letter beyond ASCII, written in more bytes.
        if (code < 0x80)
            return static_cast<unsigned>(lower[code]) < 0x80;
        // Lowered to another character, its lower form differs beyond ASCII.
        return StringListsLower(lower, static_cast<wchar_t>(code)) == static_cast<wchar_t>(code);
    });
}

const unsigned char* wxLowerSearchInPlaceBytes()
{
    static const struct InPlaceBytes
    {
        InPlaceBytes()
        {
            const wchar_t* lower = StringListsAsciiLower();
            for (unsigned i = 0; i < 256; ++i)
            {
                const bool lowered = i < 0x80 && static_cast<unsigned>(lower[i]) < 0x80;
                // Bytes from 0x80 up belong to longer UTF-8 sequences and map to themselves;
                // lowering them singly would break the character.
                bytes[i] = static_cast<unsigned char>(lowered ? lower[i] : i);
            }
        }
        unsigned char bytes[256];
    } table;
    return table.bytes;
}

// Gives the answer of a search in the lowered form only for text that passed
// wxLowerSearchFormIsInPlace. Only the text's bytes are lowered while comparing, so searchForm
// must be lower-cased already.
bool wxLowerSearchFormInPlaceHolds(const char* utf8, size_t size, const std::string& searchForm)
{
    const size_t count = searchForm.size();
    if (count == 0)
        return true;
    // Also keeps size - count below from wrapping.
    if (count > size)
        return false;
    const unsigned char* lower = wxLowerSearchInPlaceBytes();
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    const auto* key = reinterpret_cast<const unsigned char*>(searchForm.data());
    const unsigned char first = key[0];
    for (size_t i = 0, last = size - count; i <= last; ++i)
    {
        if (lower[text[i]] != first)
            continue;
        size_t j = 1;
        while (j < count && lower[text[i + j]] == key[j])
            ++j;
        if (j == count)
            return true;
    }
    return false;
}

// Remembers the form of the last text, so asking again with the same search text for each item
// costs one comparison. The returned reference is to the member, whose contents change when
// another text is asked for.
const std::string& wxLowerSearchNeedle::FormOf(const wxString& text)
{
    if (!m_made || text != m_text)
    {
        m_text = text;
        m_form.clear();
        wxAppendLowerSearchForm(text, m_form);
        m_made = true;
    }
    return m_form;
}

// The position counts from the beginning of the text, not from start as in wxFindTextInStringFrom.
// A start at the end gives -1 even for an empty search text.
int wxFindTextFrom(const wxString& text, int start, const wxString& search)
{
    if (start < 0 || static_cast<size_t>(start) >= text.length())
        return -1;
    if (search.empty())
        return start;
    const size_t found = text.find(search, static_cast<size_t>(start));
    return found == wxString::npos ? -1 : static_cast<int>(found);
}

bool wxMatchEscapedWildcard(const wxString& pattern, const wxString& text)
{
    // Escaped wildcards and the text's own wildcard characters both become control codes that
    // the matcher treats as ordinary characters, so they can only match each other.
    wxString pat = pattern;
    pat.Replace(wxT("\\*"), wxString(wxChar(1)));
    pat.Replace(wxT("\\?"), wxString(wxChar(2)));
    wxString txt = text;
    txt.Replace(wxT("*"), wxString(wxChar(1)));
    txt.Replace(wxT("?"), wxString(wxChar(2)));
    // The whole text must match. The pattern a\*b* finds "a*bc": both literal stars have become
    // code 1, and the unescaped star takes the "c".
    return txt.Matches(pat);
}

wxIMPLEMENT_DYNAMIC_CLASS(wxStringMatch, wxObject);

wxStringMatch::wxStringMatch(const wxString& patterns, const wxString& separators, bool trim)
    : m_separators(separators)
{
    SetPatterns(patterns, trim);
}

// Replaces the former patterns, splitting at the separators given to the constructor. If those are
// not all white space, an empty field in the middle stays as a pattern, which matches only an
// empty text.
bool wxStringMatch::SetPatterns(const wxString& patterns, bool trim)
{
    m_patterns.clear();
    wxStringTokenizer tokens(patterns, m_separators);
    while (tokens.HasMoreTokens())
    {
        wxString field = tokens.GetNextToken();
        if (trim)
            field.Trim(true).Trim(false);
        m_patterns.Add(field);
    }
    return true;
}

// One matching pattern is enough; with no patterns nothing matches.
bool wxStringMatch::Matches(const wxString& text) const
{
    for (const wxString& pattern : m_patterns)
    {
        if (wxMatchEscapedWildcard(pattern, text))
            return true;
    }
    return false;
}

// An empty text passes, here and in the two tests below, so a caller that needs content must check
// for that itself.
bool wxIsAllDigits(const wxString& text)
{
    for (wxUniChar c : text)
    {
        if (!iswdigit(static_cast<wint_t>(c.GetValue())))
            return false;
    }
    return true;
}

bool wxIsAllLetters(const wxString& text)
{
    for (wxUniChar c : text)
    {
        if (!iswalpha(static_cast<wint_t>(c.GetValue())))
            return false;
    }
    return true;
}

bool wxIsNameText(const wxString& text)
{
    for (wxUniChar c : text)
    {
        if (c != wxT('-') && !IsAlnum(c))
            return false;
    }
    return true;
}

wxString wxCapitaliseWords(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    bool wordStart = true;
    for (wxUniChar c : text)
    {
        const wint_t code = static_cast<wint_t>(c.GetValue());
        if (iswalpha(code))
            result += wxUniChar(static_cast<wxUint32>(wordStart ? towupper(code) : towlower(code)));
        else
            result += c;
        // Only a space, hyphen or slash starts a new word, so "jean-PAUL o'neil" becomes
        // "Jean-Paul O'neil".
        wordStart = c == wxT(' ') || c == wxT('-') || c == wxT('/');
    }
    return result;
}

// Words are split at spaces alone, and one that starts with neither a letter nor a digit is
// skipped: "anna-maria (x) 3d" gives "A3".
wxString wxGetInitials(const wxString& text)
{
    wxString result;
    for (const wxString& word : wxStringToArrayTrimmed(text, wxT(" ")))
    {
        // A word made only of other white space, such as a tab, is trimmed to nothing and has no
        // first character to read.
        if (!word.empty() && IsAlnum(word[0]))
            result += wxUniChar(static_cast<wxUint32>(towupper(static_cast<wint_t>(word[0].GetValue()))));
    }
    return result;
}

// Goes back from a translation by translating each candidate and comparing. If two candidates
// share a translation the earlier one wins, and a text that fits none is returned as it came.
wxString FindUntranslatedString(const wxString& translated, const wxArrayString& untranslated)
{
    // A text that is already one of the untranslated strings is taken as it is, before any
    // translation could match another entry.
    if (untranslated.Index(translated, true) != wxNOT_FOUND)
        return translated;
    for (const wxString& item : untranslated)
    {
        if (wxGetTranslation(item) == translated)
            return item;
    }
    return translated;
}
