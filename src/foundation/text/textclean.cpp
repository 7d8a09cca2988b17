/*
 * Cleans short texts, cuts tokens off command-style strings, parses decimals without consulting
 * the locale, and orders names by the digits in them. Most cleaning functions return a copy; those
 * taking a non-const reference change the caller's text, and the token readers consume what they
 * read so that repeated calls walk along it. The numbered ordering depends on two file-wide
 * settings, a mode and a paths flag, which must be set before sorting or comparing, as they are
 * read again at each comparison.
 */
#include "foundation/text/textclean.h"

#include <wx/filename.h>

#include <cmath>
#include <cstdlib>

namespace {
const wxChar kLineBreakChar = 29;
const wxChar kNoBreakSpace = 160;

int g_sortMode = 0;
bool g_sortNamesArePaths = false;

bool IsWhite(wxUniChar c, bool lineEndsOnly)
{
    if (c == wxT('\r') || c == wxT('\n'))
        return true;
    if (lineEndsOnly)
        return false;
    // The line-break character 29 does not count as white here, so trimming leaves it at the ends,
    // although wxWhitespaceToSpaces turns it into a space.
    return c == wxT('\t') || c == wxT(' ') || c == kNoBreakSpace;
}

bool IsAsciiDigit(wxUniChar c)
{
    return c >= wxT('0') && c <= wxT('9');
}

// The text the ordering looks at.
wxString SortName(const wxString& text)
{
    return g_sortNamesArePaths ? wxFileNameFromPath(text) : text;
}

// Expects digits only, as the two digit extractors deliver them. An empty text gives 0, and
// numbers too long for a long all give LONG_MAX and so compare equal.
long DigitsValue(const wxString& digits)
{
    long value = 0;
    for (wxUniChar c : digits)
    {
        // Long runs of digits saturate rather than overflow.
        if (value > (LONG_MAX - 9) / 10)
            return LONG_MAX;
        value = value * 10 + static_cast<long>(c.GetValue() - wxT('0'));
    }
    return value;
}

int CompareNumbers(long a, long b)
{
    // Compared rather than subtracted, because a difference of two longs may not fit the int
    // result and could change sign.
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace

wxString wxTrimWhitespace(const wxString& text, int sides, bool lineEndsOnly)
{
    size_t start = 0;
    size_t end = text.length();
    if (sides & wxTRIM_START)
    {
        while (start < end && IsWhite(text[start], lineEndsOnly))
            ++start;
    }
    if (sides & wxTRIM_END)
    {
        // Stopping at start, which has already moved, keeps the length from going below zero when
        // the text is all white.
        while (end > start && IsWhite(text[end - 1], lineEndsOnly))
            --end;
    }
    return text.substr(start, end - start);
}

wxString wxStripWhitespace(wxString& text, int sides)
{
    size_t start = 0;
    size_t end = text.length();
    if (sides & wxTRIM_START)
    {
        while (start < end && IsWhite(text[start], false))
            ++start;
    }
    if (sides & wxTRIM_END)
    {
        while (end > start && IsWhite(text[end - 1], false))
            --end;
    }
    // Taken before the text is overwritten. With both sides chosen, two spaces, "a" and a tab give
    // back the tab followed by the two spaces.
    const wxString removed = text.substr(end) + text.substr(0, start);
    text = text.substr(start, end - start);
    return removed;
}

wxString wxWhitespaceToSpaces(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar c : text)
    {
        if (c == wxT('\t') || c == wxT('\n') || c == wxT('\r') || c == kLineBreakChar ||
            c == kNoBreakSpace)
            result += wxT(' ');
        else
            result += c;
    }
    return result;
}

wxString qmSingleLineText(const wxString& text)
{
    auto isLineEnd = [](wxUniChar c) {
        return c == wxT('\n') || c == wxT('\r') || c == kLineBreakChar || c == wxUniChar(0x2028) ||
               c == wxUniChar(0x2029);
    };
    wxString result;
    result.reserve(text.length());
    bool inBreak = false;
    for (wxUniChar c : text)
    {
        if (isLineEnd(c))
        {
            // Only the first character of a run writes a space, so "a\r\nb" becomes "a b", where
            // wxWhitespaceToSpaces would give two spaces.
            if (!inBreak)
                result += wxT(' ');
            inBreak = true;
            continue;
        }
        inBreak = false;
        result += c;
    }
    return result;
}

void wxRemoveLineBreakChars(wxString& text)
{
    text.Replace(wxString(kLineBreakChar), wxEmptyString);
}

// A text of zeros alone becomes empty: "007" gives "7", but "000" gives "".
void wxStripLeadingZeros(wxString& text)
{
    size_t count = 0;
    while (count < text.length() && text[count] == wxT('0'))
        ++count;
    text.erase(0, count);
}

bool wxStripLeadingSpaces(wxString& text)
{
    size_t count = 0;
    while (count < text.length() && text[count] == wxT(' '))
        ++count;
    text.erase(0, count);
    return true;
}

wxChar wxTakeFirstChar(wxString& text)
{
    if (text.empty())
        return 0;
    const wxChar c = text[0];
    text.erase(0, 1);
    return c;
}

wxChar wxFirstChar(const wxString& text)
{
    return text.empty() ? wxChar(0) : wxChar(text[0]);
}

bool wxStartsWithChar(const wxString& text, wxChar ch)
{
    return !text.empty() && text[0] == ch;
}

wxString wxRemoveQuotesAndSeparators(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case ',':
        case ';':
        case '\'':
        case '"':
        case 187:
        case 171:
        case 8216:
        case 8217:
        case 8220:
        case 8221:
            break;
        default:
            result += c;
        }
    }
    return result;
}

namespace {
// Reads from text[pos], appending to token, and answers where reading stopped; the caller
// removes the consumed characters once, so long texts are not shifted character by character.
size_t ReadTokenChars(const wxString& text, size_t pos, wxString& token, const wxString& stop,
                      bool quoted, bool quotesEnd, bool consumeSpace)
{
    const size_t len = text.length();
    while (pos < len)
    {
        // Tested before quotes and spaces, so the stop text ends a token even inside quotes, and
        // it stays in the text for the caller.
        if (!stop.empty() && text.compare(pos, stop.length(), stop) == 0)
            return pos;
        const wxUniChar c = text[pos];
        if (quotesEnd && c == wxT('"'))
            return pos + 1;
        if (!quoted && c == wxT(' '))
            return consumeSpace ? pos + 1 : pos;
        // Only a backslash directly before a quote is an escape; others are kept as they are.
        // Skipping both characters keeps the quote from ending the token on the next round.
        if (c == wxT('\\') && pos + 1 < len && text[pos + 1] == wxT('"'))
        {
            token += wxT('"');
            pos += 2;
            continue;
        }
        token += c;
        ++pos;
    }
    return pos;
}
} // namespace

bool wxReadQuotedToken(wxString& text, wxString& token, const wxString& stop)
{
    token.clear();
    size_t pos = 0;
    bool quoted = false;
    if (!text.empty() && text[0] == wxT('"'))
    {
        quoted = true;
        pos = 1;
    }
    // The space that ends an unquoted token is left in place, so the caller has to strip it before
    // the next call, which would otherwise stop at once with an empty token. From "\"a b\" c" the
    // token is "a b" and " c" remains.
    pos = ReadTokenChars(text, pos, token, stop, quoted, true, false);
    text.erase(0, pos);
    return true;
}

bool wxReadToken(wxString& text, wxString& token, const wxString& stop)
{
    token.clear();
    size_t pos = 0;
    while (pos < text.length() && text[pos] == wxT(' '))
        ++pos;
    // One ending space is consumed here and further ones by the skipping loop of the next call:
    // "ab  cd" gives "ab" and leaves " cd".
    pos = ReadTokenChars(text, pos, token, stop, false, false, true);
    text.erase(0, pos);
    return true;
}

double wxParseDecimalNumber(const wxString& text)
{
    const wxString t = wxDecimalCommaToPoint(text);
    const size_t firstDot = t.find(wxT('.'));
    const wxString whole = firstDot == wxString::npos ? t : t.substr(0, firstDot);
    const double wholeValue = static_cast<double>(wcstol(whole.wc_str(), NULL, 10));
    double fraction = 0.0;
    if (firstDot != wxString::npos)
    {
        const wxString digits = t.substr(t.rfind(wxT('.')) + 1);
        double divisor = 10.0;
        for (wxUniChar c : digits)
        {
            // Skipped characters leave the divisor alone, so a unit after the number does no harm:
            // "2.5 mm" gives 2.5.
            if (!IsAsciiDigit(c))
                continue;
            fraction += static_cast<double>(c.GetValue() - wxT('0')) / divisor;
            divisor *= 10.0;
        }
    }
    // The sign is read from the text because "-0,5" has a whole part of 0, which carries no sign;
    // the fraction is then subtracted, giving -0.5. Leading white space is trimmed since wcstol
    // skips it too.
    wxString lead = whole;
    lead.Trim(false);
    if (lead.StartsWith(wxT("-")))
        return wholeValue - fraction;
    return wholeValue + fraction;
}

wxString wxDecimalCommaToPoint(const wxString& text)
{
    wxString result = text;
    result.Replace(wxT(","), wxT("."));
    return result;
}

double wxRoundToDecimals(double value, int decimals)
{
    double power = 1.0;
    for (int i = 0; i < decimals; ++i)
        power *= 10.0;
    // Halves go upwards, so with no decimals 2.5 gives 3 and -2.5 gives -2.
    return std::floor(value * power + 0.5) / power;
}

bool wxIsWithinTolerance(int a, int b, int tolerance)
{
    // Widened first, since the difference of two distant ints can overflow an int. A negative
    // tolerance matches nothing.
    const long long diff = static_cast<long long>(a) - static_cast<long long>(b);
    return (diff < 0 ? -diff : diff) <= tolerance;
}

wxString wxGetLeadingDigits(const wxString& text)
{
    const wxString name = SortName(text);
    size_t count = 0;
    while (count < name.length() && IsAsciiDigit(name[count]))
        ++count;
    return name.substr(0, count);
}

wxString wxGetTrailingDigits(const wxString& text)
{
    wxString name = SortName(text);
    // The part from the last point on is cut so that digits before an extension count: "img12.jpg"
    // gives "12".
    const size_t dot = name.rfind(wxT('.'));
    if (dot != wxString::npos)
        name.Truncate(dot);
    size_t start = name.length();
    while (start > 0 && IsAsciiDigit(name[start - 1]))
        --start;
    return name.substr(start);
}

int wxCompareByEmbeddedNumbers(const wxString& a, const wxString& b)
{
    // Plain mode compares the full texts, even when names are taken as paths.
    if (g_sortMode == 1)
        return a.Cmp(b);
    const wxString leadA = wxGetLeadingDigits(a), leadB = wxGetLeadingDigits(b);
    const wxString trailA = wxGetTrailingDigits(a), trailB = wxGetTrailingDigits(b);
    // In modes 2 and 3 a name without digits counts as 0, and equal numbers get no further
    // tie-break.
    if (g_sortMode == 2)
        return CompareNumbers(DigitsValue(leadA), DigitsValue(leadB));
    if (g_sortMode == 3)
        return CompareNumbers(DigitsValue(trailA), DigitsValue(trailB));
    // Mixed order uses leading numbers when both names have them, then trailing numbers, then the
    // plain texts. "2 b" thus precedes "10 a", which a plain comparison would reverse. A direct
    // call in mode 0 also ends up here.
    if (!leadA.empty() && !leadB.empty())
        return CompareNumbers(DigitsValue(leadA), DigitsValue(leadB));
    if (!trailA.empty() && !trailB.empty())
        return CompareNumbers(DigitsValue(trailA), DigitsValue(trailB));
    return a.Cmp(b);
}

void wxSortByEmbeddedNumbers(wxArrayString& list)
{
    if (g_sortMode != 0)
        list.Sort(wxCompareByEmbeddedNumbers);
}

bool wxGetSortNamesArePaths()
{
    return g_sortNamesArePaths;
}

void wxSetFileSortNamesOnly(bool namesArePaths)
{
    g_sortNamesArePaths = namesArePaths;
}

int wxGetEmbeddedNumberSortMode()
{
    return g_sortMode;
}

void wxSetEmbeddedNumberSortMode(int mode)
{
    // Stored unchecked, and lists sorted earlier are not reordered.
    g_sortMode = mode;
}
