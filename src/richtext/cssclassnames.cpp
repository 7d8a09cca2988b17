/*
 * Turns style names into CSS class names and checks whether a selector from a style sheet belongs
 * to a style. MakeCSSClassName spells out common punctuation, strips accents and then replaces
 * whatever IsCSSClassNameChar rejects. MatchCSSSelector builds its selector from that result, so
 * both sides of a comparison depend on the same mapping.
 */
#include "richtext/cssclassnames.h"

#include "foundation/encodings/accents.h"

namespace {

// Letters, digits, "-" and "_" may stand in a class name. Characters from U+00C0 on are CSS name
// characters, except the general punctuation block (spaces, dashes, quotation marks).
bool IsCSSClassNameChar(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    if (code < 0x80)
        return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
               code == '-' || code == '_';
    // Rejects the range 0x80 to 0xBF and the multiplication and division signs, which stand among
    // the accented Latin letters.
    if (code < 0xC0 || code == 0xD7 || code == 0xF7)
        return false;
    return !(code >= 0x2000 && code <= 0x206F) && code != 0x3000 && code != 0xFEFF;
}

} // namespace

wxString MakeCSSClassName(const wxString& styleName)
{
    static const wxChar* const kCSSReplacements[][2] = {
        {wxS(" "), wxS("_")},
        {wxS("+"), wxS("_And_")},
        {wxS(","), wxS("_COMMA_")},
        {wxS("."), wxS("_STOP_")},
        {wxS(";"), wxS("_SEMICOLON_")},
        {wxS(":"), wxS("_COLON_")},
        {wxS("#"), wxS("_HASH_")},
        {wxS("("), wxS("_OPENPAR_")},
        {wxS(")"), wxS("_CLOSEPAR_")},
        {wxS("["), wxS("_OPENSQ_")},
        {wxS("]"), wxS("_CLOSESQ_")},
        {wxS("{"), wxS("_OPENCURLY_")},
        {wxS("}"), wxS("_CLOSECURLY_")},
        {wxS("|"), wxS("_PIPE_")},
        {wxS("%"), wxS("_PERCENT_")},
        {wxS("*"), wxS("_STAR_")},
        {wxS("$"), wxS("_DOLLAR_")},
        {wxS("&"), wxS("_AMPERSAND_")},
        {wxS("\""), wxS("_DOUBLEQUOTE_")},
        {wxS("'"), wxS("_SINGLEQUOTE_")},
        {wxS("/"), wxS("_SLASH_")},
        {wxS("\\"), wxS("_BACKSLASH_")},
        {wxS("@"), wxS("_AT_")},
        {wxS("~"), wxS("_TILDE_")},
        {wxS("<"), wxS("_LT_")},
        {wxS(">"), wxS("_GT_")},
        {wxS("?"), wxS("_QUERY_")},
        {wxS("!"), wxS("_EXCLAMATION_")},
    };
    wxString name = styleName;
    // The inserted texts consist of letters and underscores, which no entry replaces, so the order
    // of the table does not matter. "Note 1.2" becomes "Note_1_STOP_2".
    for (const auto& replacement : kCSSReplacements)
        name.Replace(replacement[0], replacement[1]);
    name = wxStripAccents(name, false);

    // Characters outside the table ("=", "^", "`", control characters) would end the selector early.
    wxString result;
    result.reserve(name.length());
    for (wxUniChar ch : name)
        result += IsCSSClassNameChar(ch) ? ch : wxUniChar('_');
    return result;
}

// For "@media" the answer is true and classSelector stays untouched; otherwise it is set even when
// the answer is false. Style "Body Text" with prefix "P_" gives ".P_Body_Text", and
// "p.P_Body_Text" matches as well.
bool MatchCSSSelector(const wxString& styleName, const wxString& selector, const wxString& prefix,
                      wxString& classSelector)
{
    if (selector == wxS("@media"))
        return true;
    classSelector = wxS(".") + prefix + MakeCSSClassName(styleName);
    if (selector == classSelector)
        return true;
    return prefix == wxS("P_") && selector == wxS("p") + classSelector;
}
