/*
 * Pins down how accented letters fold to plain ones, how text is escaped for HTML and how text
 * becomes a file name. The file names show the folding too: Résumé turns into Resume unless
 * non-ASCII characters are kept. Non-ASCII input is built from UTF-8 or from code points, so it
 * does not depend on how the locale converts narrow strings.
 */
#include <gtest/gtest.h>

#include "foundation/encodings/accents.h"

namespace {
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}
wxString Ch(wxUint32 code)
{
    return wxString(wxUniChar(code));
}
} // namespace

TEST(Accents, TableHoldsEveryListedCharacter)
{
    // Folding something first means the count is taken from a table already in use. The second
    // build must leave 922 entries, not add the list again and reach 1844.
    wxStripAccents("x");
    EXPECT_EQ(wxGetAccentTableCount(), 922u);
    wxBuildAccentTable();
    EXPECT_EQ(wxGetAccentTableCount(), 922u);

    // One sample from the ends and the odd corners of the list.
    const struct
    {
        wxUint32 code;
        const char* folded;
    } cases[] = {{0x00E9, "e"}, {0x0104, "A"}, {0x01FB, "a"}, {0x0142, "l"}, {0x00F8, "o"},
                 {0x0253, "b"}, {0x1D05, "d"}, {0x207F, "n"}, {0x0259, "e"}, {0x0263, "g"},
                 {0x0283, "s"}, {0x014B, "n"}, {0x0138, "k"}, {0x00C6, "AE"}, {0x00DF, "ss"},
                 {0x01C5, "Dz"}, {0x02A3, "dz"}, {0x024D, "r"}, {0x025F, "j"}, {0x1DA1, "j"},
                 {0x0130, "i"}, {0x0131, "i"}, {0x0067, "g"}, {0xA737, "au"}, {0xA7FF, "M"},
                 {0x2C7F, "Z"}, {0x1EFA, "LL"}, {0x1E9A, "a"}};
    // Case normally survives (U+0104 gives A), but the capital U+0130 gives a small i.
    for (const auto& c : cases)
        EXPECT_EQ(wxStripAccents(Ch(c.code)), c.folded) << std::hex << c.code;

    // Characters the table leaves alone.
    const wxUint32 unchanged[] = {0x00F4, 0x010C, 0x011D, 0x0260, 0x00D0, 0x00F0, 0x00DE, 0x00FE, 0x0416};
    for (wxUint32 code : unchanged)
        EXPECT_EQ(wxStripAccents(Ch(code)), Ch(code)) << std::hex << code;
}

TEST(Accents, StripAccents)
{
    EXPECT_EQ(wxStripAccents(U("Crème Brûlée")), "Creme Brulee");
    EXPECT_EQ(wxStripAccents(U("Straße")), "Strasse");
    // With true, ß and Œ stay, while é and à in the same text still fold.
    EXPECT_EQ(wxStripAccents(U("Straße"), true), U("Straße"));
    EXPECT_EQ(wxStripAccents(U("Œuvre déjà"), true), U("Œuvre deja"));
    EXPECT_EQ(wxStripAccents(U("côte")), U("côte"));
    EXPECT_EQ(wxStripAccents(""), "");
}

TEST(Accents, HtmlEscaping)
{
    // The ampersand must be escaped before the brackets, or &lt; would end up as &amp;lt;.
    wxString text = U("A & B – it’s <b>");
    wxEscapeHtmlText(text);
    EXPECT_EQ(text, "A &amp; B - it's &lt;b&gt;");

    wxString quoted = U("“word” — ‘x’");
    wxEscapeHtmlText(quoted);
    EXPECT_EQ(quoted, U("\"word\" — 'x'"));

    wxString html = "<p>";
    // The call returns the target string, so calls nest. Only the appended text is escaped; the
    // <p> already there stays markup.
    wxAppendHtmlEscaped(wxAppendHtmlEscaped(html, "a<b"), " & c") += "</p>";
    EXPECT_EQ(html, "<p>a&lt;b &amp; c</p>");
}

TEST(Accents, SafeFileNames)
{
    const struct
    {
        const char* text;
        bool spaces, dots, nonAscii;
        const char* safe;
    } cases[] = {
        {"Résumé (1).png", true, true, false, "Resume _1_.png"},
        {"Résumé (1).png", false, false, false, "Resume__1__png"},
        {"Résumé.png", false, true, true, "Résumé.png"},
        {"a/b\\c\"d'e,f", false, false, false, "abcdef"},
        {"x=y+z~#", false, false, false, "x=y_z__"},
        {"Жук", false, false, false, "___"},
        {"Straße", false, false, false, "Strasse"},
        // Never empty, never the folder itself or its parent.
        {"", false, false, false, "_"},
        {"//", false, false, false, "_"},
        {".", true, true, false, "_"},
        {"..", true, true, false, "__"},
        {"...", true, true, false, "..."},
    };
    // A true flag keeps that kind of character. With all false, the space, both brackets and the
    // dot of "Résumé (1).png" each become an underscore, whereas slashes, quotes and commas
    // vanish.
    for (const auto& c : cases)
        EXPECT_EQ(wxMakeSafeFileName(U(c.text), c.spaces, c.dots, c.nonAscii), U(c.safe)) << c.text;

    // Control characters are dropped, whatever the flags.
    EXPECT_EQ(wxMakeSafeFileName(wxString("a") + Ch(1) + "b\tc" + Ch(0x7F) + Ch(0x80) + Ch(0x81), true, true, true),
              "abc");
    EXPECT_EQ(wxMakeSafeFileName(Ch(0x2603) + "x"), "_x");
    EXPECT_EQ(wxMakeValidFileName("a b=c"), "a_b=c");

    // Here unwanted characters are removed, not replaced, and é is kept unfolded.
    EXPECT_EQ(RemoveUnsafeFileNameCharacters("a/b (c).txt"), "abc.txt");
    EXPECT_EQ(RemoveUnsafeFileNameCharacters("a/b (c).txt", true), "ab c.txt");
    EXPECT_EQ(RemoveUnsafeFileNameCharacters(U("é?")), U("é"));
}
