/*
 * Folds characters through a lookup table, escapes text for HTML, and cuts text down to usable
 * file names. The table lives for the whole run and is filled on the first wxStripAccents call.
 * wxMakeSafeFileName filters characters first, then folds what is left through that table, while
 * RemoveUnsafeFileNameCharacters shares only the list of unsafe characters.
 */
#include "foundation/encodings/accents.h"

#include <unordered_map>

namespace {
struct AccentEntry
{
    wxUint32 code;
    // Must be plain ASCII, because wxBuildAccentTable reads it with FromAscii.
    const char* replacement;
};

const AccentEntry kAccentEntries[] = {
#include "foundation/encodings/accenttable.inc"
};

std::unordered_map<wxUint32, wxString>& AccentTable()
{
    static std::unordered_map<wxUint32, wxString> table;
    return table;
}

bool IsControlChar(wxUint32 code)
{
    // The second range is DEL and 0x80 to 0x9F; the no-break space 0xA0 is not in it.
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// Characters replaced by "_" in safe names and removed by the older variant.
bool IsUnsafeNameChar(wxUint32 code)
{
    // Slashes, quotes, commas, blanks and dots are missing here because each caller decides on
    // them itself.
    switch (code)
    {
    case '(': case ')': case '*': case '?': case '%': case '$': case '!': case '{':
    case '}': case '[': case ']': case '+': case '~': case '#': case ':': case ';':
    case '@': case '<': case '>': case '|': case '&': case '^': case '`':
        return true;
    default:
        return false;
    }
}
} // namespace

void wxBuildAccentTable()
{
    std::unordered_map<wxUint32, wxString>& table = AccentTable();
    if (!table.empty())
        return;
    table.reserve(sizeof(kAccentEntries) / sizeof(kAccentEntries[0]));
    // A code listed twice keeps its later replacement and counts once.
    for (const AccentEntry& entry : kAccentEntries)
        table[entry.code] = wxString::FromAscii(entry.replacement);
}

size_t wxGetAccentTableCount()
{
    return AccentTable().size();
}

wxString wxStripAccents(const wxString& text, bool singleLettersOnly)
{
    std::unordered_map<wxUint32, wxString>& table = AccentTable();
    if (table.empty())
        wxBuildAccentTable();
    wxString result;
    result.reserve(text.length());
    bool changed = false;
    for (wxUniChar c : text)
    {
        const auto found = table.find(c.GetValue());
        // With singleLettersOnly, a character whose replacement is not exactly one letter stays as
        // it is.
        if (found != table.end() && (!singleLettersOnly || found->second.length() == 1))
        {
            result += found->second;
            changed = true;
        }
        else
            result += c;
    }
    return changed ? result : text;
}

void wxEscapeHtmlText(wxString& text)
{
    // The ampersand goes first: done after "<", it would turn the new "&lt;" into "&amp;lt;". Text
    // that is already escaped gets escaped again.
    text.Replace(wxT("&"), wxT("&amp;"));
    text.Replace(wxT("<"), wxT("&lt;"));
    text.Replace(wxT(">"), wxT("&gt;"));
    text.Replace(wxString(wxUniChar(0x201C)), wxT("\""));
    text.Replace(wxString(wxUniChar(0x201D)), wxT("\""));
    text.Replace(wxString(wxUniChar(0x2018)), wxT("'"));
    text.Replace(wxString(wxUniChar(0x2019)), wxT("'"));
    text.Replace(wxString(wxUniChar(0x2013)), wxT("-"));
}

wxString& wxAppendHtmlEscaped(wxString& html, const wxString& text)
{
    wxString copy = text;
    wxEscapeHtmlText(copy);
    html += copy;
    return html;
}

wxString wxMakeSafeFileName(const wxString& text, bool keepSpaces, bool keepDots,
                            bool keepNonAscii)
{
    wxString name;
    name.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        // These vanish without a "_", unlike the unsafe ones below: by default "a/b: c" becomes
        // "ab__c".
        if (IsControlChar(code) || code == '\\' || code == '/' || code == '"' || code == '\'' ||
            code == ',')
            continue;
        if ((code == ' ' && !keepSpaces) || (code == '.' && !keepDots) || IsUnsafeNameChar(code))
            name += wxT('_');
        else
            name += c;
    }
    if (!keepNonAscii)
    {
        // Folding comes before the non-ASCII test so that an accented letter can become a plain
        // one instead of "_".
        const wxString folded = wxStripAccents(name, false);
        name.clear();
        for (wxUniChar c : folded)
            name += c.GetValue() > 128 ? wxUniChar('_') : c;
    }
    // A name must stay a name: never nothing, and never the folder itself or its parent.
    if (name.empty())
        name = wxT("_");
    else if (name == wxT(".") || name == wxT(".."))
        name.Replace(wxT("."), wxT("_"));
    return name;
}

wxString RemoveUnsafeFileNameCharacters(const wxString& text, bool keepSpaces)
{
    wxString name;
    name.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        // The same "a/b: c" gives "abc" here. Text made only of removed characters comes back
        // empty.
        if (code == '\\' || code == '/' || code == '"' || code == '\'' || code == ',' ||
            (code == ' ' && !keepSpaces) || IsUnsafeNameChar(code))
            continue;
        name += c;
    }
    return name;
}
