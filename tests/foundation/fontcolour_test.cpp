/*
 * Checks the conversions between toolkit colours or fonts and the text they are stored as. Colours
 * go to and from six hex digits, while fonts have two text forms: a compact one made of legacy
 * numbers and a longer description made of constant names, which may also refer to a system font.
 * The tests convert in both directions and feed in short, empty, oversized and unknown text to pin
 * down the fallbacks. Expectations that depend on the desktop, such as the GUI font and window
 * colours, are read from the system settings at run time.
 */
#include "foundation/text/fontcolour.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

TEST(ColourText, HexForms)
{
    // Each channel takes two uppercase digits with a leading zero where needed, so 10, 11, 12
    // gives 0A0B0C. Reading accepts either case.
    EXPECT_EQ("FF8000", wxColourToHexString(wxColour(255, 128, 0)));
    EXPECT_EQ("0A0B0C", ColourToHexString(wxColour(10, 11, 12)));
    EXPECT_EQ(wxColour(255, 128, 0), wxHexStringToColour("ff8000"));
    EXPECT_EQ(wxColour(255, 128, 0), HexStringToColour("FF8000"));
    // With five digits the last channel has only its high digit: 12, 34, then 5 read as 0x50, not
    // 0x05.
    EXPECT_EQ(wxColour(0x12, 0x34, 0x50), wxHexStringToColour("12345"));
    EXPECT_EQ(wxColour(0, 0, 0), wxHexStringToColour(""));
    EXPECT_EQ(255, wxHexStringToColour("123456").Alpha());
}

TEST(FontText, ShortFormKeepsLegacyNumbers)
{
    const wxFont bold(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
    // The fields are size, family, style, weight, underlined and face: 74 is swiss, 90 normal
    // style, 92 bold. These are the toolkit's old constants, so stored text depends on them
    // staying the same.
    EXPECT_EQ("12,74,90,92,0,Arial", wxFontToString(bold));
    const wxFont light(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_LIGHT, true, "");
    const wxString lightText = FontToString(light);
    // Only the start is compared, because the font was made without a face name and the toolkit
    // may report one of its own.
    EXPECT_TRUE(lightText.StartsWith("9,76,93,91,1,")) << lightText;
    EXPECT_EQ("", wxFontToString(wxFont()));

    // The row with weight 700 shows that a numeric weight is read as well as the legacy 92, both
    // giving bold. Empty text still yields a usable 12 point normal font, so an invalid font
    // written as "" does not come back invalid.
    struct Case
    {
        const char* text;
        int pointSize;
        wxFontStyle style;
        wxFontWeight weight;
        bool underlined;
        const char* face;
    } cases[] = {
        {"12,74,90,92,0,Arial", 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"},
        {"10,72,93,91,1,Serif", 10, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_LIGHT, true, "Serif"},
        {"11,74,94,90,0,", 11, wxFONTSTYLE_SLANT, wxFONTWEIGHT_NORMAL, false, ""},
        {"14,74,90,700,0,", 14, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, ""},
        {"", 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, ""},
    };
    for (const Case& c : cases)
    {
        const wxFont font = StringToFont(c.text);
        ASSERT_TRUE(font.IsOk()) << c.text;
        EXPECT_EQ(c.pointSize, font.GetPointSize()) << c.text;
        EXPECT_EQ(c.style, font.GetStyle()) << c.text;
        EXPECT_EQ(c.weight, font.GetWeight()) << c.text;
        EXPECT_EQ(c.underlined, font.GetUnderlined()) << c.text;
        // A row without a face leaves the choice to the toolkit, so there is no fixed name to
        // compare.
        if (*c.face)
        {
            EXPECT_EQ(c.face, font.GetFaceName()) << c.text;
        }
    }
    // Round trip.
    EXPECT_EQ("12,74,90,92,0,Arial", wxFontToString(wxStringToFont("12,74,90,92,0,Arial")));
    EXPECT_TRUE(wxStringToFont(wxFontToString(bold)) == bold);
}

// Sizes from damaged files and settings: the toolkit multiplies a point size into an int of its own, so a
// stored size of two million points or more would reach it out of range in the middle of loading.
TEST(FontText, StoredSizesStayWithinRange)
{
    // 2147483647 is the largest 32-bit int and 99999999999999 does not fit in one at all, yet both
    // must end at the cap instead of wrapping. The 1000 and 400 rows show that large sizes within
    // the limit pass unchanged.
    const struct
    {
        const char* text;
        int pointSize;
    } cases[] = {
        {"2097152,74,90,90,0,Sans", wxMAX_FONT_POINT_SIZE},
        {"2147483647,74,90,90,0,Sans", wxMAX_FONT_POINT_SIZE},
        {"99999999999999,74,90,90,0,Sans", wxMAX_FONT_POINT_SIZE},
        {"1000,74,90,90,0,Sans", 1000},
        {"400,74,90,90,0,Sans", 400},
    };
    for (const auto& c : cases)
    {
        const wxFont font = wxStringToFont(c.text);
        ASSERT_TRUE(font.IsOk()) << c.text;
        EXPECT_EQ(c.pointSize, font.GetPointSize()) << c.text;
    }

    // The description parser has to apply the same cap on each route to a size: a bare number, a
    // full description and a scaled system font. For the factor 1e300 the product must be limited
    // before it becomes an int, since converting an out-of-range double is undefined.
    int size, family, style, weight;
    bool underlined;
    wxString face, system;
    for (const char* description : {"3000000", "3000000,wxSWISS,wxNORMAL,wxNORMAL,false,Sans",
                                    "wxSYS_DEFAULT_GUI_FONT:*1e300,default,default,default,default,default"})
    {
        ASSERT_TRUE(wxParseFontDescription(description, size, family, style, weight, underlined, face, system))
            << description;
        EXPECT_EQ(wxMAX_FONT_POINT_SIZE, size) << description;
    }
    wxFont font;
    ASSERT_TRUE(wxFontFromDescription("3000000,wxSWISS,wxNORMAL,wxNORMAL,false,Sans", font));
    EXPECT_EQ(wxMAX_FONT_POINT_SIZE, font.GetPointSize());
}

TEST(FontText, NamesAndSystemFonts)
{
    // wxNORMAL is both a style and a weight, which is why each attribute has its own function.
    // Long names, "default" and unrecognised text come back unchanged.
    EXPECT_EQ("wxFONTFAMILY_SWISS", wxNormaliseFontFamilyName("wxSWISS"));
    EXPECT_EQ("wxFONTSTYLE_NORMAL", wxNormaliseFontStyleName("wxNORMAL"));
    EXPECT_EQ("wxFONTWEIGHT_NORMAL", wxNormaliseFontWeightName("wxNORMAL"));
    EXPECT_EQ("wxFONTFAMILY_ROMAN", wxNormaliseFontFamilyName("wxFONTFAMILY_ROMAN"));
    EXPECT_EQ("default", wxNormaliseFontFamilyName("default"));
    EXPECT_EQ("wxFont(1)", wxNormaliseFontFamilyName("wxFont(1)"));

    int id = 0;
    EXPECT_TRUE(wxGetSystemFontId("wxSYS_DEFAULT_GUI_FONT", &id));
    EXPECT_EQ(17, id);
    // The lookup is case sensitive, and a miss overwrites the earlier 17 with -1.
    EXPECT_FALSE(wxGetSystemFontId("wxsys_default_gui_font", &id));
    EXPECT_EQ(-1, id);
    EXPECT_TRUE(wxFontFromSystemFontName("wxSYS_ANSI_FIXED_FONT").IsOk());
    EXPECT_FALSE(wxFontFromSystemFontName("Arial").IsOk());
}

TEST(FontText, Descriptions)
{
    wxString description;
    EXPECT_FALSE(wxFontToDescription(wxFont(), description));
    EXPECT_EQ("", description);
    const wxFont bold(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
    ASSERT_TRUE(wxFontToDescription(bold, description));
    EXPECT_EQ("12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, Arial", description);

    int size, family, style, weight;
    bool underlined;
    wxString face, system;
    ASSERT_TRUE(wxParseFontDescription(description, size, family, style, weight, underlined, face, system));
    EXPECT_EQ(12, size);
    EXPECT_EQ(74, family);
    EXPECT_EQ(92, weight);
    EXPECT_EQ("Arial", face);

    // Short names, missing spaces and "Yes" for true are accepted too.
    ASSERT_TRUE(wxParseFontDescription("9,wxROMAN,wxITALIC,wxLIGHT,Yes,Times", size, family, style, weight,
                                       underlined, face, system));
    EXPECT_EQ(72, family);
    EXPECT_EQ(93, style);
    EXPECT_EQ(91, weight);
    EXPECT_TRUE(underlined);

    // Single words.
    EXPECT_FALSE(wxParseFontDescription("0", size, family, style, weight, underlined, face, system));
    // The parser returns false for "0" but still sets a size of 10, so a false result does not
    // mean the outputs were left alone.
    EXPECT_EQ(10, size);
    EXPECT_TRUE(wxParseFontDescription("-1", size, family, style, weight, underlined, face, system));
    EXPECT_EQ(-1, size);
    EXPECT_TRUE(wxParseFontDescription("14", size, family, style, weight, underlined, face, system));
    EXPECT_EQ(14, size);
    EXPECT_FALSE(wxParseFontDescription("", size, family, style, weight, underlined, face, system));

    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    system.clear();
    ASSERT_TRUE(wxParseFontDescription("wxSYS_DEFAULT_GUI_FONT", size, family, style, weight, underlined, face,
                                       system));
    EXPECT_EQ("wxSYS_DEFAULT_GUI_FONT", system);
    EXPECT_EQ(gui.GetPointSize(), size);
    EXPECT_EQ(gui.GetFaceName(), face);
    // The scaled size is truncated: an 11 point GUI font gives 16.5, hence 16. Trailing fields may
    // be left out.
    ASSERT_TRUE(wxParseFontDescription("wxSYS_DEFAULT_GUI_FONT:*1.5,default,default,wxBOLD", size, family, style,
                                       weight, underlined, face, system));
    EXPECT_EQ(static_cast<int>(gui.GetPointSize() * 1.5), size);
    EXPECT_EQ(wxGetFontFamilyNumber(gui), family);
    EXPECT_EQ(90, style);
    EXPECT_EQ(92, weight);
    // An unknown system font name does not fail the parse; it empties the name left by the
    // previous call.
    ASSERT_TRUE(wxParseFontDescription("NotAFont:12", size, family, style, weight, underlined, face, system));
    EXPECT_EQ("", system);

    // The long teletype name is not among the family names that are read back.
    const wxFont mono(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    ASSERT_TRUE(wxFontToDescription(mono, description));
    ASSERT_TRUE(wxParseFontDescription(description, size, family, style, weight, underlined, face, system));
    // 70 is the default family, so a teletype font loses its family here, while the short form
    // keeps it as 76.
    EXPECT_EQ(70, family);

    // Starting from a copy of bold shows that a failed conversion leaves the caller's font
    // untouched.
    wxFont font = bold;
    EXPECT_FALSE(wxFontFromDescription("", font));
    EXPECT_TRUE(font == bold);
    EXPECT_TRUE(wxDescriptionToFont("14, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, true, ", font));
    EXPECT_EQ(14, font.GetPointSize());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, font.GetStyle());
    EXPECT_TRUE(font.GetUnderlined());
    // Unlike the parser, this call reports success for "0" and builds a 10 point font.
    EXPECT_TRUE(wxFontFromDescription("0", font));
    EXPECT_EQ(10, font.GetPointSize());
}

TEST(FontText, DescriptionFieldsAndCode)
{
    wxString size, family, style, weight, underlined, face, system;
    ASSERT_TRUE(wxParseFontDescriptionFields("wxSYS_DEFAULT_GUI_FONT", size, family, style, weight, underlined,
                                             face, system));
    EXPECT_EQ("default", size);
    EXPECT_EQ("default", face);

    // A "default" field becomes a call on the named system font, or on wxNORMAL_FONT if none is
    // named. The factor 1.5 stays an expression in the generated code, and an empty last field
    // becomes an empty face, not the system font's.
    struct Case
    {
        const char* description;
        const char* code;
    } cases[] = {
        {"", "wxFont()"},
        {"12, wxSWISS, wxITALIC, wxBOLD, Yes, Arial",
         "wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, wxT(\"Arial\"))"},
        {"default, default, wxNORMAL, default, default, default",
         "wxFont(wxNORMAL_FONT->GetPointSize(), wxNORMAL_FONT->GetFamily(), wxFONTSTYLE_NORMAL, "
         "wxNORMAL_FONT->GetWeight(), wxNORMAL_FONT->GetUnderlined(), wxNORMAL_FONT->GetFaceName())"},
        {"wxSYS_DEFAULT_GUI_FONT:*1.5,default,default,wxBOLD,0,",
         "wxFont(int(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize()*1.5), "
         "wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFamily(), "
         "wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetStyle(), wxFONTWEIGHT_BOLD, false, wxT(\"\"))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, wxFontDescriptionToCode(c.description)) << c.description;
}

TEST(FontText, HtmlBodyColours)
{
    // The colours follow the desktop theme, so the expected text is built from the live settings.
    const wxString expected =
        "bgcolor=\"" + wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW).GetAsString(wxC2S_HTML_SYNTAX).Upper() +
        "\" text=\"" + wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT).GetAsString(wxC2S_HTML_SYNTAX).Upper() +
        "\"";
    EXPECT_EQ(expected, wxGetHtmlBodyColourAttributes());
    EXPECT_TRUE(wxGetHtmlBodyColourAttributes().StartsWith("bgcolor=\"#"));
}
