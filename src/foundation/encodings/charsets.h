// The character-set and language tables offered in choosers and written into generated help
// projects, and the text encodings the font mapper can convert.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/module.h>
#include <wx/string.h>

// Fills the tables when the library starts and empties them when it ends.
class wxEncodingEnumeratorModule : public wxModule
{
public:
    wxEncodingEnumeratorModule() {}
    bool OnInit() override;
    void OnExit() override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxEncodingEnumeratorModule);
};

// Fills both tables once; later calls change nothing.
void BuildCharsetAndLanguageTables();

// Charset table: display name, Windows font charset and charset id of 16 rows.
int GetCharsetCount();
wxArrayString GetCharsetDisplayNames();
wxString GetCharsetDisplayName(int index);
wxArrayInt GetFontCharsets();
int GetFontCharsetByIndex(int index);
inline int GetCharsetNumberByIndex(int index) { return GetFontCharsetByIndex(index); }
int GetCharsetIndexFromDisplayName(const wxString& name);
// The first row with the font charset (0 finds "UTF-8", never "ANSI"); -1 when none.
int GetCharsetIndexFromFontCharset(int fontCharset);
inline int GetCharsetIndexFromNumber(int fontCharset)
{
    return GetCharsetIndexFromFontCharset(fontCharset);
}
wxString GetCharsetNameFromFontCharset(int fontCharset);
int GetDefaultFontCharset();
inline int GetDefaultChmEncoding() { return GetDefaultFontCharset(); }

// Language table: display name, code and Windows language identifier of 211 rows.
int GetLanguageCount();
wxArrayString GetLanguageDisplayNames();
inline wxArrayString GetLanguageNames() { return GetLanguageDisplayNames(); }
wxString GetLanguageDisplayName(int index);
wxArrayString GetLanguageCodes();
wxString GetLanguageCode(int index);
wxArrayInt GetLanguageIds();
int GetLanguageIdByIndex(int index);
inline int GetLanguageLCIDByIndex(int index) { return GetLanguageIdByIndex(index); }
int GetLanguageIndexFromDisplayName(const wxString& name);
int GetLanguageIndexFromLCID(int id);
// The identifier for a display name or a code; a bare language ("en") finds its first region.
int GetLanguageIdFromNameOrCode(const wxString& text);
int GetDefaultLanguageId();
inline int GetDefaultChmLanguage() { return GetDefaultLanguageId(); }

// The font mapper's supported encodings, in its order.
int GetSupportedEncodingCount();
wxArrayString GetEncodingNames();
wxArrayString GetEncodingDescriptions();
wxString GetEncodingNameByIndex(int index);
wxString GetEncodingDescriptionByIndex(int index);
// Index of the named encoding in the list; 0 for a name the font mapper does not know.
int GetEncodingIndexFromName(const wxString& name);
wxString GetEncodingDescriptionFromName(const wxString& name);
wxString GetEncodingNameFromDescription(const wxString& description);
