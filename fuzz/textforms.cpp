// Feeds bytes as the short texts kept in settings and file headers: colours ("RRGGBB"), fonts in their
// stored form and in their description form, and the token readers that take commands and lists apart.
#include "fuzzsupport.h"
#include "foundation/text/fontcolour.h"
#include "foundation/text/textclean.h"

#include <wx/gdicmn.h>

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size).empty() && size
                              ? wxString(reinterpret_cast<const char*>(data), wxConvISO8859_1, size)
                              : wxString::FromUTF8(reinterpret_cast<const char*>(data), size);

    const wxColour colour = wxHexStringToColour(text);
    if (!colour.IsOk() || colour.Alpha() != 255)
        abort();

    static const bool haveFonts = qmFuzzStartGtk();
    if (haveFonts)
    {
        wxFont font = wxStringToFont(text);
        if (font.IsOk())
            wxFontToString(font);
        // The font list belongs to a full application, which a fuzz target is not.
        wxFont described;
        if (wxTheFontList)
            wxFontFromDescription(text, described);
    }

    int pointSize = 0, family = 0, style = 0, weight = 0;
    bool underlined = false;
    wxString faceName, systemFontName;
    wxString fields[7];
    wxParseFontDescriptionFields(text, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]);
    if (haveFonts)
        wxParseFontDescription(text, pointSize, family, style, weight, underlined, faceName, systemFontName);

    // Reads tokens off the front until the text is used up or a read takes nothing (a stop text at the front).
    for (const bool quoted : {false, true})
    {
        wxString rest = text;
        while (!rest.empty())
        {
            wxString token;
            const size_t before = rest.length();
            if (quoted)
                wxReadQuotedToken(rest, token, ",");
            else
                wxReadToken(rest, token, ";");
            if (rest.length() > before)
                abort();
            if (rest.length() == before)
                break;
        }
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("colour", "FF8000");
    seeds.emplace_back("font", "12,74,90,92,0,Arial");
    seeds.emplace_back("font-default", "10,,90");
    seeds.emplace_back("description", "wxSYS_DEFAULT_GUI_FONT:*1.5, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, "
                                      "wxFONTWEIGHT_BOLD, true, DejaVu Sans");
    seeds.emplace_back("tokens", "first \"second token\" third,\"with \\\" quote\";last");
}
