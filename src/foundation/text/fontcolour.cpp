/*
 * Converts fonts and colours between toolkit objects and text: six hex digits, a comma-separated
 * row of numbers, a readable description and a C++ expression. Families, styles and weights travel
 * as small numbers (70 to 76, 90 to 94), which the name tables and the FromNumber functions
 * translate. wxParseFontDescription resolves a description against a base font for
 * wxFontFromDescription, while wxParseFontDescriptionFields keeps the fields as text for
 * wxFontDescriptionToCode. Both take a system font name, a bare size, a list of fields, or a
 * system font name, a colon and fields.
 */
#include "foundation/text/fontcolour.h"

#include "foundation/ui/displayscale.h"

#include <wx/gdicmn.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace
{
struct SystemFontName
{
    const char* name;
    // Cast to wxSystemFont by wxFontFromSystemFontName, so it must equal the toolkit's value for
    // the name beside it.
    int id;
};

const SystemFontName kSystemFonts[] = {
    {"wxSYS_OEM_FIXED_FONT", 10},
    {"wxSYS_ANSI_FIXED_FONT", 11},
    {"wxSYS_SYSTEM_FONT", 13},
    {"wxSYS_DEVICE_DEFAULT_FONT", 14},
    {"wxSYS_DEFAULT_GUI_FONT", 17},
};

// GTK reports no family for a font made with a face name, so the stored family of well-known faces
// (most files come from systems that use them) is taken from this list instead.
struct FaceFamily
{
    // In lower case, because wxGetFontFamilyNumber lowers the font's face name and compares whole
    // names; a capital here would match nothing.
    const char* face;
    int family;
};

const FaceFamily kFaceFamilies[] = {
    {"arial", 74}, {"helvetica", 74}, {"verdana", 74}, {"tahoma", 74}, {"segoe ui", 74},
    {"calibri", 74}, {"trebuchet ms", 74}, {"ms sans serif", 74}, {"microsoft sans serif", 74},
    {"sans", 74}, {"sans serif", 74}, {"dejavu sans", 74}, {"liberation sans", 74}, {"noto sans", 74},
    {"times new roman", 72}, {"times", 72}, {"georgia", 72}, {"cambria", 72}, {"garamond", 72},
    {"book antiqua", 72}, {"palatino linotype", 72}, {"serif", 72}, {"dejavu serif", 72},
    {"liberation serif", 72}, {"noto serif", 72},
    {"courier new", 76}, {"courier", 76}, {"consolas", 76}, {"lucida console", 76}, {"monospace", 76},
    {"dejavu sans mono", 76}, {"liberation mono", 76}, {"noto mono", 76},
    {"comic sans ms", 73}, {"brush script mt", 73}, {"segoe script", 73},
};

// Reduces any character to 0..15 without rejecting it. Lower-case digits come out right through
// the remainder: "a" is 97 - 55 = 42, and 42 % 16 = 10. Adding 16 before the second remainder
// keeps characters below "0" from giving a negative digit.
int HexDigit(wxUniChar c)
{
    const int code = static_cast<int>(c.GetValue());
    const int value = code >= 'A' ? code - 55 : code - 48;
    return ((value % 16) + 16) % 16;
}

// Digits past the end count as 0, so a short text reads no character out of range: "F" alone gives
// 15 * 16 + 0 = 240.
int HexPair(const wxString& text, size_t first)
{
    const int high = first < text.length() ? HexDigit(text[first]) : 0;
    const int low = first + 1 < text.length() ? HexDigit(text[first + 1]) : 0;
    return high * 16 + low;
}

// Turns an old short constant into its long form: "wxSWISS" with the prefix "wxFONTFAMILY" becomes
// "wxFONTFAMILY_SWISS". Names already long stay as they are, and so do words without "wx", such as
// "default", and anything with a parenthesis, which is taken for an expression.
wxString NormaliseName(const wxString& name, const wxString& longPrefix)
{
    if (name.Contains(wxS("(")) || !name.StartsWith(wxS("wx")) || name.Contains(longPrefix))
        return name;
    return longPrefix + wxS("_") + name.Mid(2);
}

wxArrayString SplitFields(const wxString& text)
{
    wxArrayString fields;
    // With a delimiter that is not white space, wxTOKEN_DEFAULT keeps empty fields between commas.
    // The callers go by position and depend on that: "12,,90" must leave 90 as the third field.
    wxStringTokenizer tokens(text, wxS(","), wxTOKEN_DEFAULT);
    while (tokens.HasMoreTokens())
        fields.push_back(tokens.GetNextToken());
    return fields;
}

const char* FamilyName(int family)
{
    switch (family)
    {
    case 71: return "wxFONTFAMILY_DECORATIVE";
    case 72: return "wxFONTFAMILY_ROMAN";
    case 73: return "wxFONTFAMILY_SCRIPT";
    case 74: return "wxFONTFAMILY_SWISS";
    case 75: return "wxFONTFAMILY_MODERN";
    case 76: return "wxFONTFAMILY_TELETYPE";
    default: return "wxFONTFAMILY_DEFAULT";
    }
}

const char* StyleName(int style)
{
    switch (style)
    {
    case 93: return "wxFONTSTYLE_ITALIC";
    case 94: return "wxFONTSTYLE_SLANT";
    default: return "wxFONTSTYLE_NORMAL";
    }
}

const char* WeightName(int weight)
{
    switch (weight)
    {
    case 91: return "wxFONTWEIGHT_LIGHT";
    case 92: return "wxFONTWEIGHT_BOLD";
    default: return "wxFONTWEIGHT_NORMAL";
    }
}

int ParseFamily(const wxString& field, int baseFamily)
{
    if (field == wxS("wxSWISS") || field == wxS("wxFONTFAMILY_SWISS")) return 74;
    if (field == wxS("wxDECORATIVE") || field == wxS("wxFONTFAMILY_DECORATIVE")) return 71;
    if (field == wxS("wxROMAN") || field == wxS("wxFONTFAMILY_ROMAN")) return 72;
    if (field == wxS("wxSCRIPT") || field == wxS("wxFONTFAMILY_SCRIPT")) return 73;
    if (field == wxS("wxMODERN") || field == wxS("wxFONTFAMILY_MODERN")) return 75;
    // The base is the system font named before the colon, or the normal font when there is none.
    if (field == wxS("default")) return baseFamily;
    return 70;
}

int ParseStyle(const wxString& field)
{
    if (field == wxS("wxSLANT") || field == wxS("wxFONTSTYLE_SLANT")) return 94;
    if (field == wxS("wxITALIC") || field == wxS("wxFONTSTYLE_ITALIC")) return 93;
    return 90;
}

int ParseWeight(const wxString& field, int baseWeight)
{
    if (field == wxS("wxLIGHT") || field == wxS("wxFONTWEIGHT_LIGHT")) return 91;
    if (field == wxS("wxBOLD") || field == wxS("wxFONTWEIGHT_BOLD")) return 92;
    if (field == wxS("default")) return baseWeight;
    return 90;
}

bool ParseFactor(const wxString& text, double& factor)
{
    // Read with a decimal point first, whatever the user's locale; the form with a comma is tried
    // in the current locale only when that fails.
    if (text.ToCDouble(&factor))
        return true;
    wxString commas(text);
    commas.Replace(wxS("."), wxS(","));
    return commas.ToDouble(&factor);
}

// A usable point size for creating a font: wxWidgets takes -1 as "default"; other values below 1 would
// make no font at all, and sizes from damaged files beyond wxMAX_FONT_POINT_SIZE would overflow the
// toolkit's own units.
int CreatablePointSize(int pointSize)
{
    if (pointSize == -1)
        return pointSize;
    if (pointSize > 0)
        return std::min(pointSize, wxMAX_FONT_POINT_SIZE);
    // Reached for 0 and for values below -1.
    return wxNORMAL_FONT->GetPointSize();
}
}

// ---------------------------------------------------------------------------------------------------

wxString wxColourToHexString(const wxColour& colour)
{
    // Invalid colours are written as black, so the result has six digits in every case.
    if (!colour.IsOk())
        return wxS("000000");
    // Alpha is not written; wxHexStringToColour makes the colour opaque again. Red 255, green 128,
    // blue 0 gives "FF8000".
    return wxString::Format(wxS("%02X%02X%02X"), colour.Red(), colour.Green(), colour.Blue());
}

// The first digit must be the first character, as no prefix is skipped. "FF8000" is read as the
// pairs at 0, 2 and 4: 255, 128, 0.
wxColour wxHexStringToColour(const wxString& text)
{
    return wxColour(static_cast<unsigned char>(HexPair(text, 0)), static_cast<unsigned char>(HexPair(text, 2)),
                    static_cast<unsigned char>(HexPair(text, 4)), 255);
}

int wxGetFontFamilyNumber(const wxFont& font)
{
    if (!font.IsOk())
        return 70;
    const int family = static_cast<int>(font.GetFamily());
    // The range leaves out 70, the default family, so that a font for which the toolkit knows no
    // real family goes on to the face list.
    if (family >= 71 && family <= 76)
        return family;
    const wxString face = font.GetFaceName().Lower();
    // Whole names only: "Arial" gives 74, while a face such as "Arial Narrow" is not in the list
    // and ends as 70.
    for (const FaceFamily& entry : kFaceFamilies)
        if (face == entry.face)
            return entry.family;
    return 70;
}

int wxGetFontWeightNumber(const wxFont& font)
{
    if (!font.IsOk())
        return 90;
    return wxGetFontWeightNumber(font.GetNumericWeight());
}

int wxGetFontWeightNumber(int numeric)
{
    // wxWidgets reports weights on the 100-900 scale; the stored forms keep the older three numbers.
    if (numeric <= 350)
        return 91;
    if (numeric >= 600)
        return 92;
    return 90;
}

wxFontFamily wxFontFamilyFromNumber(int family)
{
    // The stored numbers equal the toolkit's enumeration values, which is what makes the cast
    // right; numbers outside the range, as from a damaged text, become the default family.
    if (family >= 70 && family <= 76)
        return static_cast<wxFontFamily>(family);
    return wxFONTFAMILY_DEFAULT;
}

wxFontStyle wxFontStyleFromNumber(int style)
{
    if (style == 93)
        return wxFONTSTYLE_ITALIC;
    if (style == 94)
        return wxFONTSTYLE_SLANT;
    return wxFONTSTYLE_NORMAL;
}

wxFontWeight wxFontWeightFromNumber(int weight)
{
    switch (weight)
    {
    case 91: return wxFONTWEIGHT_LIGHT;
    case 92: return wxFONTWEIGHT_BOLD;
    case 90: return wxFONTWEIGHT_NORMAL;
    default:
        // Newer writers may store the 100-900 scale.
        if (weight >= 100 && weight <= 1000)
        {
            // Round to the nearest hundred, as the named weights are.
            const int hundreds = (weight + 50) / 100;
            // 650 becomes 700 / 100 = 7 and so 700, while 649 stays at 600. From 950 the rounding
            // gives 10, which the limit brings back to 900, the heaviest weight made here.
            return static_cast<wxFontWeight>(std::min(hundreds, 9) * 100);
        }
        return wxFONTWEIGHT_NORMAL;
    }
}

wxString wxFontToString(const wxFont& font)
{
    if (!font.IsOk())
        return wxString();
    // Size, family, style, weight, underline and face, in the order wxStringToFont reads them:
    // "12,74,90,92,0,Arial" is a bold 12-point Arial. The weight goes through
    // wxGetFontWeightNumber, so only its three numbers are written.
    return wxString::Format(wxS("%d,%d,%d,%d,%d,%s"), font.GetPointSize(), wxGetFontFamilyNumber(font),
                            static_cast<int>(font.GetStyle()), wxGetFontWeightNumber(font),
                            font.GetUnderlined() ? 1 : 0, font.GetFaceName());
}

wxFont wxStringToFont(const wxString& text)
{
    // Fields missing at the end keep these values. An empty text, which wxFontToString gives for
    // an invalid font, thus reads back as a 12-point font rather than an invalid one.
    int pointSize = 12, family = 74, style = 90, weight = 90;
    bool underlined = false;
    wxString face;
    const wxArrayString fields = SplitFields(text);
    for (size_t i = 0; i < fields.size() && i < 6; ++i)
    {
        // wxAtoi gives 0 for text that is no number. The conversions below take that in: a size of
        // 0 becomes the normal font's, and a family, style or weight of 0 the default or normal
        // one.
        const int value = wxAtoi(fields[i]);
        switch (i)
        {
        case 0: pointSize = value; break;
        case 1: family = value; break;
        case 2: style = value; break;
        case 3: weight = value; break;
        case 4: underlined = value != 0; break;
        case 5: face = fields[i]; break;
        }
    }
    return wxFont(CreatablePointSize(pointSize), wxFontFamilyFromNumber(family), wxFontStyleFromNumber(style),
                  wxFontWeightFromNumber(weight), underlined, face, wxFONTENCODING_DEFAULT);
}

// The name must match exactly, case included. The id pointer may be null when only the answer
// matters; otherwise it receives -1 for an unknown name.
bool wxGetSystemFontId(const wxString& text, int* id)
{
    for (const SystemFontName& entry : kSystemFonts)
    {
        if (text == entry.name)
        {
            if (id)
                *id = entry.id;
            return true;
        }
    }
    if (id)
        *id = -1;
    return false;
}

wxFont wxFontFromSystemFontName(const wxString& text)
{
    int id = -1;
    // An unknown name gives an invalid font, which callers can tell by IsOk.
    if (!wxGetSystemFontId(text, &id))
        return wxFont();
    return wxSystemSettings::GetFont(static_cast<wxSystemFont>(id));
}

wxString wxNormaliseFontFamilyName(const wxString& name)
{
    return NormaliseName(name, wxS("wxFONTFAMILY"));
}

wxString wxNormaliseFontStyleName(const wxString& name)
{
    return NormaliseName(name, wxS("wxFONTSTYLE"));
}

wxString wxNormaliseFontWeightName(const wxString& name)
{
    return NormaliseName(name, wxS("wxFONTWEIGHT"));
}

bool wxFontToDescription(const wxFont& font, wxString& description)
{
    // Cleared before the test, so an invalid font never leaves an earlier description behind.
    description.clear();
    if (!font.IsOk())
        return false;
    // Written with a space after each comma, as in "12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
    // wxFONTWEIGHT_BOLD, false, Arial"; the parsers trim their fields for this reason.
    description = wxString::Format(wxS("%d, %s, %s, %s, %s, %s"), font.GetPointSize(),
                                   FamilyName(wxGetFontFamilyNumber(font)),
                                   StyleName(static_cast<int>(font.GetStyle())),
                                   WeightName(wxGetFontWeightNumber(font)),
                                   font.GetUnderlined() ? wxS("true") : wxS("false"), font.GetFaceName());
    return true;
}

bool wxParseFontDescription(const wxString& description, int& pointSize, int& family, int& style, int& weight,
                            bool& underlined, wxString& faceName, wxString& systemFontName)
{
    // Set before anything can fail, because wxFontFromDescription ignores the result and uses
    // these values when the text cannot be read.
    pointSize = 10;
    family = 74;
    style = 90;
    weight = 90;
    underlined = false;
    faceName.clear();
    if (description.empty())
        return false;

    wxFont base = *wxNORMAL_FONT;
    wxString rest = description;
    if (!description.Contains(wxS(",")) && !description.Contains(wxS(":")))
    {
        // A system font name standing alone takes all six values from that font as it is on this
        // machine now.
        if (wxGetSystemFontId(description))
        {
            systemFontName = description;
            const wxFont font = wxFontFromSystemFontName(description);
            pointSize = font.GetPointSize();
            family = wxGetFontFamilyNumber(font);
            style = static_cast<int>(font.GetStyle());
            weight = wxGetFontWeightNumber(font);
            underlined = font.GetUnderlined();
            faceName = font.GetFaceName();
            return true;
        }
        const int value = wxAtoi(description);
        // A lone word such as "Arial" converts to 0 and is refused, leaving the size at 10; -1
        // passes as the toolkit's default size.
        if (value <= 0 && value != -1)
            return false;
        pointSize = std::min(value, wxMAX_FONT_POINT_SIZE);
        return true;
    }

    if (description.Contains(wxS(":")))
    {
        // With an unknown name before the colon, the fields after it are still read, against the
        // normal font.
        systemFontName = description.BeforeFirst(wxS(':'));
        if (wxGetSystemFontId(systemFontName))
            base = wxFontFromSystemFontName(systemFontName);
        else
            systemFontName.clear();
        rest = description.AfterFirst(wxS(':'));
    }

    const wxArrayString fields = SplitFields(rest);
    for (size_t i = 0; i < fields.size() && i < 6; ++i)
    {
        wxString field = fields[i];
        // Without the trim, " wxFONTFAMILY_ROMAN" would equal none of the names compared below.
        field.Trim(true).Trim(false);
        switch (i)
        {
        case 0:
            if (field == wxS("default"))
                pointSize = base.GetPointSize();
            else if (!systemFontName.empty() && field.StartsWith(wxS("*")))
            {
                // A size such as "*1.5" is relative to the system font: 9 points give 13.5, cut to
                // 13. A factor that cannot be read or is not above 0 leaves the size at 10.
                double factor = 0;
                // The factor comes from a stored text: bound it before it becomes an int.
                if (ParseFactor(field.Mid(1), factor) && factor > 0)
                    pointSize = static_cast<int>(
                        std::min(base.GetPointSize() * factor, static_cast<double>(wxMAX_FONT_POINT_SIZE)));
            }
            else
                pointSize = wxAtoi(field);
            break;
        case 1: family = ParseFamily(field, wxGetFontFamilyNumber(base)); break;
        case 2: style = ParseStyle(field); break;
        case 3: weight = ParseWeight(field, wxGetFontWeightNumber(base)); break;
        case 4:
        {
            // Lowered so that "True" and "YES" count too; words other than these and "default"
            // mean not underlined.
            const wxString lower = field.Lower();
            if (lower == wxS("default"))
                underlined = base.GetUnderlined();
            else
                underlined = lower == wxS("true") || lower == wxS("yes");
            break;
        }
        case 5: faceName = field == wxS("default") ? base.GetFaceName() : field; break;
        }
    }
    // Only the upper end is limited here. A size of 0 or less passes through, and
    // wxFontFromDescription replaces it.
    pointSize = std::min(pointSize, wxMAX_FONT_POINT_SIZE);
    return true;
}

// Splits a description as wxParseFontDescription does, but resolves nothing: "default" and "*1.2"
// stay as written, so that generated code can look the values up where it runs.
bool wxParseFontDescriptionFields(const wxString& description, wxString& pointSize, wxString& family,
                                  wxString& style, wxString& weight, wxString& underlined, wxString& faceName,
                                  wxString& systemFontName)
{
    family = wxS("wxFONTFAMILY_SWISS");
    style = wxS("wxFONTSTYLE_NORMAL");
    weight = wxS("wxFONTWEIGHT_NORMAL");
    faceName.clear();
    if (description.empty())
        return false;

    wxString rest = description;
    if (!description.Contains(wxS(",")) && !description.Contains(wxS(":")))
    {
        if (wxGetSystemFontId(description))
        {
            systemFontName = description;
            // The name alone stands for the whole font, so each field refers back to it.
            pointSize = family = style = weight = underlined = faceName = wxS("default");
            return true;
        }
        const int value = wxAtoi(description);
        if (value <= 0 && value != -1)
            return false;
        pointSize = description;
        return true;
    }

    if (description.Contains(wxS(":")))
    {
        systemFontName = description.BeforeFirst(wxS(':'));
        if (!wxGetSystemFontId(systemFontName))
            systemFontName.clear();
        rest = description.AfterFirst(wxS(':'));
    }

    const wxArrayString fields = SplitFields(rest);
    for (size_t i = 0; i < fields.size() && i < 6; ++i)
    {
        wxString field = fields[i];
        if (i == 0)
        {
            // Kept with its spaces, unlike the other fields; wxFontDescriptionToCode trims it
            // before use.
            pointSize = field;
            continue;
        }
        field.Trim(true).Trim(false);
        switch (i)
        {
        // Short names are brought to the long form here, while "default" and expressions with a
        // parenthesis pass unchanged.
        case 1: family = wxNormaliseFontFamilyName(field); break;
        case 2: style = wxNormaliseFontStyleName(field); break;
        case 3: weight = wxNormaliseFontWeightName(field); break;
        case 4: underlined = field.Lower(); break;
        case 5: faceName = field; break;
        }
    }
    return true;
}

bool wxFontFromDescription(const wxString& description, wxFont& font)
{
    if (description.empty())
        return false;
    int pointSize, family, style, weight;
    bool underlined;
    wxString faceName, systemFontName;
    // The result is not needed, since a refused text leaves the defaults: "Arial" alone gives a
    // 10-point Swiss font.
    wxParseFontDescription(description, pointSize, family, style, weight, underlined, faceName, systemFontName);
    // This also catches -1, so a description never asks the toolkit for its own default size.
    if (pointSize <= 0)
        pointSize = 10;
    pointSize = std::min(pointSize, wxMAX_FONT_POINT_SIZE);
    // The list keeps ownership of the font it returns, so the caller's font is assigned from it
    // and the pointer must not be deleted. When nothing is found, the caller's font stays
    // unchanged.
    const wxFont* found = wxTheFontList->FindOrCreateFont(pointSize, wxFontFamilyFromNumber(family),
                                                          wxFontStyleFromNumber(style),
                                                          wxFontWeightFromNumber(weight), underlined, faceName,
                                                          wxFONTENCODING_DEFAULT);
    if (found)
        font = *found;
    return found && found->IsOk();
}

wxString wxFontDescriptionToCode(const wxString& description)
{
    if (description.empty())
        return wxS("wxFont()");
    wxString size, family, style, weight, underlined, face, systemFontName;
    wxParseFontDescriptionFields(description, size, family, style, weight, underlined, face, systemFontName);

    // The start of each expression that asks the base font for a value, ready for a getter's name
    // to be appended.
    const wxString base = systemFontName.empty() ? wxString(wxS("wxNORMAL_FONT->"))
                                                 : wxS("wxSystemSettings::GetFont(") + systemFontName + wxS(").");
    wxString sizeCode = size;
    sizeCode.Trim(true).Trim(false);
    // With "wxSYS_SYSTEM_FONT:*1.2" the size becomes
    // "int(wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT).GetPointSize()*1.2)". A size of "0" is
    // treated like "default", and an empty one becomes -1, the toolkit's default.
    if (sizeCode == wxS("default") || sizeCode == wxS("0"))
        sizeCode = base + wxS("GetPointSize()");
    else if (!systemFontName.empty() && sizeCode.StartsWith(wxS("*")))
        sizeCode = wxS("int(") + base + wxS("GetPointSize()*") + sizeCode.Mid(1) + wxS(")");
    else if (sizeCode.empty())
        sizeCode = wxS("-1");

    const wxString familyCode = family == wxS("default") ? base + wxS("GetFamily()") : family;
    const wxString styleCode = style == wxS("default") ? base + wxS("GetStyle()") : style;
    const wxString weightCode = weight == wxS("default") ? base + wxS("GetWeight()") : weight;

    // Each branch brings its own trailing comma and space, because the final line appends the face
    // directly after this text.
    wxString underlinedCode;
    const wxString lower = underlined.Lower();
    if (underlined == wxS("default"))
        underlinedCode = base + wxS("GetUnderlined(), ");
    else if (lower == wxS("yes") || lower == wxS("true") || lower == wxS("1"))
        underlinedCode = wxS("true, ");
    else
        underlinedCode = wxS("false, ");

    // The word "default" becomes a call on the base font; other names are written as a string
    // literal, and a missing face as an empty one.
    const wxString faceCode = face == wxS("default") ? base + wxS("GetFaceName()")
                                                     : wxS("wxT(\"") + face + wxS("\")");
    return wxS("wxFont(") + sizeCode + wxS(", ") + familyCode + wxS(", ") + styleCode + wxS(", ") + weightCode +
           wxS(", ") + underlinedCode + faceCode + wxS(")");
}

wxString wxGetHtmlBodyColourAttributes()
{
    // Gives the two attributes alone, so the caller supplies the element around them and the space
    // before them.
    return wxS("bgcolor=\"") + wxGetWindowColourHtml().Upper() + wxS("\" text=\"") +
           wxGetWindowTextColourHtml().Upper() + wxS("\"");
}
