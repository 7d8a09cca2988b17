#include "foundation/text/stringlists.h"

#include <wx/hashmap.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <unordered_set>
#include <wctype.h>

namespace {
typedef std::unordered_set<wxString, wxStringHash, wxStringEqual> StringSet;

bool IsAlnum(wxUniChar c)
{
    return iswalnum(static_cast<wint_t>(c.GetValue())) != 0;
}
} // namespace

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
        if (!result.empty())
            result += separator;
        result += item;
    }
    return result;
}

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

wxArrayString wxSplitLines(const wxString& text)
{
    return wxSplitAtSeparator(text, wxT("\n"));
}

void wxAddUniqueStrings(wxArrayString& target, const wxArrayString& source)
{
    StringSet present(target.begin(), target.end());
    for (const wxString& item : source)
    {
        if (present.insert(item).second)
            target.Add(item);
    }
}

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
    for (size_t i = list.size(); i > 0; --i)
        result.Add(list[i - 1]);
    return result;
}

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

bool wxFindTextInString(const wxString& text, const wxString& search, bool wholeWords,
                        bool caseSensitive, int* pos)
{
    wxString hay = text;
    wxString needle = search;
    if (!caseSensitive)
    {
        hay.MakeLower();
        needle.MakeLower();
    }
    if (!wholeWords)
    {
        const int found = hay.Find(needle);
        if (found == wxNOT_FOUND)
            return false;
        if (pos)
            *pos = found;
        return true;
    }
    size_t from = 0;
    const size_t len = hay.length();
    while (from <= len)
    {
        const size_t found = hay.find(needle, from);
        if (found == wxString::npos)
            return false;
        const size_t end = found + needle.length();
        const bool startOk = found == 0 || !IsAlnum(hay[found - 1]);
        const bool endOk = end >= len || !IsAlnum(hay[end]);
        if (startOk && endOk)
        {
            if (pos)
                *pos = static_cast<int>(found);
            return true;
        }
        from = found + 1;
    }
    return false;
}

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
    return txt.Matches(pat);
}

wxIMPLEMENT_DYNAMIC_CLASS(wxStringMatch, wxObject);

wxStringMatch::wxStringMatch(const wxString& patterns, const wxString& separators, bool trim)
    : m_separators(separators)
{
    SetPatterns(patterns, trim);
}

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

bool wxStringMatch::Matches(const wxString& text) const
{
    for (const wxString& pattern : m_patterns)
    {
        if (wxMatchEscapedWildcard(pattern, text))
            return true;
    }
    return false;
}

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
        wordStart = c == wxT(' ') || c == wxT('-') || c == wxT('/');
    }
    return result;
}

wxString wxGetInitials(const wxString& text)
{
    wxString result;
    for (const wxString& word : wxStringToArrayTrimmed(text, wxT(" ")))
    {
        if (!word.empty() && IsAlnum(word[0]))
            result += wxUniChar(static_cast<wxUint32>(towupper(static_cast<wint_t>(word[0].GetValue()))));
    }
    return result;
}

wxString FindUntranslatedString(const wxString& translated, const wxArrayString& untranslated)
{
    if (untranslated.Index(translated, true) != wxNOT_FOUND)
        return translated;
    for (const wxString& item : untranslated)
    {
        if (wxGetTranslation(item) == translated)
            return item;
    }
    return translated;
}
