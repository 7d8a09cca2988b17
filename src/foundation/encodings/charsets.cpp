/*
 * Holds the charset and language rows in arrays filled from compiled-in data, and answers lookups
 * by position, name or number from them. The module fills the arrays at library start and empties
 * them at exit; in between, the lookups only read them. Before the fill, counts are 0 and searches
 * find nothing. The encoding functions keep no state of their own: each call asks the font mapper
 * again and walks its list by position.
 */
#include "foundation/encodings/charsets.h"

#include <wx/fontenc.h>
#include <wx/fontmap.h>

namespace {
struct CharsetRow
{
    const char* displayName;
    int fontCharset;
    const char* charsetId;
};

// Row order is part of the behaviour: a row's position is the index the getters take, and searches
// by number return the first row that matches.
const CharsetRow kCharsetRows[] = {
#include "foundation/encodings/charsettable.inc"
};

struct LanguageRow
{
    const char* displayName;
    const char* code;
    int id;
};

const LanguageRow kLanguageRows[] = {
#include "foundation/encodings/languagetable.inc"
};

// Parallel arrays: one position describes the same row in all three charset arrays, and likewise
// in the three language arrays. Adding to or sorting just one of them would pair names with the
// wrong numbers.
wxArrayString g_charsetNames;
wxArrayInt g_fontCharsets;
wxArrayString g_charsetIds;
wxArrayString g_languageNames;
wxArrayString g_languageCodes;
wxArrayInt g_languageIds;

// Negative positions are refused, so a wxNOT_FOUND from a search can go straight into a getter and
// yields its empty text or -1.
bool InRange(int index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}

size_t EncodingCount()
{
    return wxFontMapperBase::GetSupportedEncodingsCount();
}

// Does no range check; callers test the index with InRange or stay below EncodingCount in a loop.
wxFontEncoding EncodingAt(int index)
{
    return wxFontMapperBase::GetEncoding(static_cast<size_t>(index));
}
} // namespace

// Registers the class with wxWidgets' class information, through which the library finds modules
// and creates them at start; without it OnInit would not be called.
wxIMPLEMENT_DYNAMIC_CLASS(wxEncodingEnumeratorModule, wxModule);

bool wxEncodingEnumeratorModule::OnInit()
{
    BuildCharsetAndLanguageTables();
    // A false result here would make the start of the library fail.
    return true;
}

void wxEncodingEnumeratorModule::OnExit()
{
    // Emptying the names also resets the test in BuildCharsetAndLanguageTables, so a later start
    // fills the arrays afresh.
    g_charsetNames.clear();
    g_fontCharsets.clear();
    g_charsetIds.clear();
    g_languageNames.clear();
    g_languageCodes.clear();
    g_languageIds.clear();
}

void BuildCharsetAndLanguageTables()
{
    // The charset names double as the "already filled" mark; without this test a second call would
    // append every row again.
    if (!g_charsetNames.empty())
        return;
    for (const CharsetRow& row : kCharsetRows)
    {
        g_charsetNames.Add(wxString::FromUTF8(row.displayName));
        g_fontCharsets.Add(row.fontCharset);
        g_charsetIds.Add(wxString::FromUTF8(row.charsetId));
    }
    for (const LanguageRow& row : kLanguageRows)
    {
        g_languageNames.Add(wxString::FromUTF8(row.displayName));
        g_languageCodes.Add(wxString::FromUTF8(row.code));
        g_languageIds.Add(row.id);
    }
}

int GetCharsetCount()
{
    return static_cast<int>(g_charsetNames.size());
}

wxArrayString GetCharsetDisplayNames()
{
    return g_charsetNames;
}

wxString GetCharsetDisplayName(int index)
{
    return InRange(index, g_charsetNames.size()) ? g_charsetNames[index] : wxString();
}

wxArrayInt GetFontCharsets()
{
    return g_fontCharsets;
}

int GetFontCharsetByIndex(int index)
{
    return InRange(index, g_fontCharsets.size()) ? g_fontCharsets[index] : -1;
}

int GetCharsetIndexFromDisplayName(const wxString& name)
{
    // The comparison is case-sensitive; a name not in the table gives wxNOT_FOUND.
    return g_charsetNames.Index(name, true);
}

int GetCharsetIndexFromFontCharset(int fontCharset)
{
    return g_fontCharsets.Index(fontCharset);
}

wxString GetCharsetNameFromFontCharset(int fontCharset)
{
    const int index = GetCharsetIndexFromFontCharset(fontCharset);
    // The text returned is the row's charset id, not its display name. Indexing without a range
    // check works because the arrays have equal length.
    return index == wxNOT_FOUND ? wxString() : g_charsetIds[index];
}

int GetDefaultFontCharset()
{
    return 0;
}

int GetLanguageCount()
{
    return static_cast<int>(g_languageNames.size());
}

wxArrayString GetLanguageDisplayNames()
{
    return g_languageNames;
}

wxString GetLanguageDisplayName(int index)
{
    return InRange(index, g_languageNames.size()) ? g_languageNames[index] : wxString();
}

wxArrayString GetLanguageCodes()
{
    return g_languageCodes;
}

wxString GetLanguageCode(int index)
{
    return InRange(index, g_languageCodes.size()) ? g_languageCodes[index] : wxString();
}

wxArrayInt GetLanguageIds()
{
    return g_languageIds;
}

int GetLanguageIdByIndex(int index)
{
    return InRange(index, g_languageIds.size()) ? g_languageIds[index] : -1;
}

int GetLanguageIndexFromDisplayName(const wxString& name)
{
    return g_languageNames.Index(name, true);
}

int GetLanguageIndexFromLCID(int id)
{
    return g_languageIds.Index(id);
}

int GetLanguageIdFromNameOrCode(const wxString& text)
{
    // Exact matches on name or code are tried over the whole table first, so a row that fits
    // exactly wins over an earlier one that fits only by language.
    for (size_t i = 0; i < g_languageNames.size(); ++i)
    {
        if (g_languageNames[i] == text || g_languageCodes[i] == text)
            return g_languageIds[i];
    }
    // A text with a hyphen already names a region and is not widened: an unlisted region gives -1
    // instead of another region's number. For "en" the pattern is "en-*", and the first such code
    // in table order decides.
    if (!text.Contains(wxT("-")))
    {
        const wxString pattern = text + wxT("-*");
        for (size_t i = 0; i < g_languageCodes.size(); ++i)
        {
            if (g_languageCodes[i].Matches(pattern))
                return g_languageIds[i];
        }
    }
    return -1;
}

int GetDefaultLanguageId()
{
    return 0x0809;
}

int GetSupportedEncodingCount()
{
    return static_cast<int>(EncodingCount());
}

wxArrayString GetEncodingNames()
{
    wxArrayString names;
    for (size_t i = 0; i < EncodingCount(); ++i)
    {
        const wxString name = wxFontMapperBase::GetEncodingName(EncodingAt(static_cast<int>(i)));
        // Encodings without a name are left out, so a position in this array matches the encoding
        // index only as long as none was skipped.
        if (!name.empty())
            names.Add(name);
    }
    return names;
}

wxArrayString GetEncodingDescriptions()
{
    wxArrayString descriptions;
    for (size_t i = 0; i < EncodingCount(); ++i)
    {
        const wxString description =
            wxFontMapperBase::GetEncodingDescription(EncodingAt(static_cast<int>(i)));
        if (!description.empty())
            descriptions.Add(description);
    }
    return descriptions;
}

wxString GetEncodingNameByIndex(int index)
{
    if (!InRange(index, EncodingCount()))
        return wxString();
    return wxFontMapperBase::GetEncodingName(EncodingAt(index));
}

wxString GetEncodingDescriptionByIndex(int index)
{
    if (!InRange(index, EncodingCount()))
        return wxString();
    return wxFontMapperBase::GetEncodingDescription(EncodingAt(index));
}

int GetEncodingIndexFromName(const wxString& name)
{
    wxFontEncoding encoding = wxFontMapperBase::GetEncodingFromName(name);
    // "default" in exactly this spelling stands for wxFONTENCODING_DEFAULT, whatever the mapper
    // answered for it.
    if (name == wxT("default"))
        encoding = wxFONTENCODING_DEFAULT;
    for (size_t i = 0; i < EncodingCount(); ++i)
    {
        if (EncodingAt(static_cast<int>(i)) == encoding)
            return static_cast<int>(i);
    }
    // Also reached when the encoding is known but not in the supported list. Since 0 is a valid
    // index too, a caller cannot tell a failed search from a hit on the first entry.
    return 0;
}

wxString GetEncodingDescriptionFromName(const wxString& name)
{
    const wxFontEncoding encoding = wxFontMapperBase::GetEncodingFromName(name);
    // wxFONTENCODING_MAX is the mapper's answer for an unknown name, so no description is asked
    // for.
    if (encoding == wxFONTENCODING_MAX)
        return wxString();
    return wxFontMapperBase::GetEncodingDescription(encoding);
}

// Searches by comparing the mapper's description of each supported encoding exactly with the given
// text; the first equal one supplies the name.
wxString GetEncodingNameFromDescription(const wxString& description)
{
    for (size_t i = 0; i < EncodingCount(); ++i)
    {
        const wxFontEncoding encoding = EncodingAt(static_cast<int>(i));
        const wxString text = wxFontMapperBase::GetEncodingDescription(encoding);
        if (!text.empty() && text == description)
            return wxFontMapperBase::GetEncodingName(encoding);
    }
    return wxString();
}
