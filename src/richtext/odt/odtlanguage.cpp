#include "richtext/odt/odtlanguage.h"

wxString qmOdtMetaLanguage(const wxString& languageCode)
{
    wxString language = languageCode;
    language.Replace(wxS("_"), wxS("-"));
    // Whole codes only: "de-CH" is a language of its own and stays.
    if (language == wxS("en-GB"))
        return wxS("en-US");
    if (language == wxS("de"))
        return wxS("de-DE");
    return language;
}
