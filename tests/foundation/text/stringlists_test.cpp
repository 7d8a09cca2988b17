/*
 * Pins the edge cases of the string helpers, from splitting and joining to searching, wildcards
 * and letter case. The search tests build on each other: wxFindTextInString gives the exact
 * answer, and the lower-case UTF-8 form of a text is a quick filter that may let through too much
 * but must not miss a match. For some texts even that form need not be built, because their bytes
 * can be searched through a lower-casing table. wxLowerSearchFormIsInPlace decides which texts
 * those are, and has to be asked first.
 */
#include <gtest/gtest.h>

#include "foundation/text/stringlists.h"
#include "foundation/text/compacttext.h"

#include <clocale>

namespace {
// Decodes the items as UTF-8 whatever the locale, which wxString's plain constructor from char*
// would not do.
wxArrayString Arr(std::initializer_list<const char*> items)
{
    wxArrayString a;
    for (const char* s : items)
        a.Add(wxString::FromUTF8(s));
    return a;
}
} // namespace

TEST(StringLists, SplittingAndJoining)
{
    // Items are trimmed but an empty one between two commas is kept. With a space as separator, as
    // in the next check, the outer blanks yield no empty items.
    EXPECT_EQ(wxStringToArrayTrimmed(" a , b ,, c ", ","), Arr({"a", "b", "", "c"}));
    EXPECT_EQ(wxStringToArrayTrimmed(" a , b ,, c ", " "), Arr({"a", ",", "b", ",,", "c"}));

    EXPECT_EQ(wxJoinStrings(wxArrayString(), ","), "");
    // A separator is added only once the result has some text, so leading empty items vanish while
    // trailing ones leave their commas. Joining and splitting are thus not exact opposites.
    EXPECT_EQ(wxJoinStrings(Arr({"", "", "a"}), ","), "a");
    EXPECT_EQ(wxJoinStrings(Arr({"a", "", ""}), ","), "a,,");
    EXPECT_EQ(JoinStrings(Arr({"x", "y"}), "; "), "x; y");

    // A separator at the end closes the last item and does not open an empty one.
    EXPECT_EQ(wxSplitAtSeparator("a;b;", ";"), Arr({"a", "b"}));
    EXPECT_EQ(wxSplitAtSeparator("a;;b", ";"), Arr({"a", "", "b"}));
    EXPECT_EQ(wxSplitString("", ";"), wxArrayString());
    EXPECT_EQ(wxSplitLines("a\n\nb\n"), Arr({"a", "", "b"}));
    // Only the line feed splits, so the carriage return stays in the item.
    EXPECT_EQ(wxSplitLines("a\r\nb"), Arr({"a\r", "b"}));
}

TEST(StringLists, ListMaintenance)
{
    wxArrayString target = Arr({"a", "b"});
    // The comparison heeds case, so "A" is new beside "a". The second "c" is checked against the
    // list as already extended, and is left out.
    wxAddUniqueStrings(target, Arr({"b", "c", "A", "c"}));
    EXPECT_EQ(target, Arr({"a", "b", "c", "A"}));

    wxArrayString dupes = Arr({"x", "y", "x", "z", "y"});
    // The first of each stays in its place, so the order is kept.
    wxRemoveDuplicateStrings(dupes);
    EXPECT_EQ(dupes, Arr({"x", "y", "z"}));

    wxArrayString all = Arr({"a"});
    wxAppendStrings(all, Arr({"a", "b"}));
    EXPECT_EQ(all, Arr({"a", "a", "b"}));
    EXPECT_EQ(wxReversedStrings(Arr({"1", "2", "3"})), Arr({"3", "2", "1"}));

    // The result is an index into the list, not a position in the text. Here true means that case
    // is ignored, the reverse of the last flag of wxFindTextInString.
    EXPECT_EQ(wxIndexOfContainedString("Hello World", Arr({"xyz", "world"}), false), -1);
    EXPECT_EQ(wxIndexOfContainedString("Hello World", Arr({"xyz", "world"}), true), 1);
    // An empty item is contained in every text, so it matches at its index 1.
    EXPECT_EQ(FindFirstContainedString("abc", Arr({"q", ""}), false), 1);
}

TEST(StringLists, PartsAroundACharacter)
{
    EXPECT_EQ(wxTextBeforeFirst("a.b.c", '.'), "a");
    EXPECT_EQ(wxTextBeforeLast("a.b.c", '.'), "a.b");
    EXPECT_EQ(wxTextAfterFirst("a.b.c", '.'), "b.c");
    EXPECT_EQ(wxTextAfterLast("a.b.c", '.'), "c");
    // Without the character the whole text comes back, so a caller cannot tell its absence from
    // this result.
    EXPECT_EQ(wxTextAfterLast("abc", '.'), "abc");
    EXPECT_EQ(wxTextBeforeFirst("abc", '.'), "abc");
}

TEST(StringLists, FindTextInString)
{
    int pos = -1;
    // The hit at 3 follows an "n" and is no whole word, so the search goes on to the one at 7.
    EXPECT_TRUE(wxFindTextInString("concat cat", "cat", true, true, &pos));
    EXPECT_EQ(pos, 7);
    EXPECT_FALSE(wxFindTextInString("concat", "cat", true, true, &pos));
    EXPECT_TRUE(wxFindTextInString("concat", "cat", false, true, &pos));
    EXPECT_EQ(pos, 3);
    // The second "a" follows an "a", so neither is a whole word.
    EXPECT_FALSE(wxFindTextInString("xaa", "a", true, true));
    EXPECT_FALSE(wxFindTextInString("The CAT", "cat", false, true));
    EXPECT_TRUE(FindTextInString("The CAT sat", "cat", true, false, &pos));
    EXPECT_EQ(pos, 4);

    // Case is ignored beyond ASCII as the lower-cased texts would have it (which depends on the locale).
    const wxString school = wxString::FromUTF8("LA \xc3\x89" "COLE");
    const wxString word = wxString::FromUTF8("\xc3\xa9" "cole");
    // The expectation is computed, not fixed, so the test holds whether or not the locale lowers
    // the accented letter. A match can only be at 3, after "LA ".
    const bool lowerMatch = wxString(school).MakeLower().Find(wxString(word).MakeLower()) == 3;
    pos = -1;
    EXPECT_EQ(lowerMatch, wxFindTextInString(school, word, true, false, &pos));
    EXPECT_EQ(lowerMatch ? 3 : -1, pos);
    EXPECT_TRUE(wxFindTextInString("abc", "", false, false, &pos));
    EXPECT_EQ(pos, 0);
    EXPECT_FALSE(wxFindTextInString("ab", "abc", false, false));

    // From a start: the part from there on as if it were the whole text.
    const struct
    {
        const char* text;
        size_t start;
        const char* search;
        bool wholeWords;
        bool caseSensitive;
        // Counted from the start, not from the beginning of the text: in "cat concat cat" from 1
        // the rest is "at concat cat", so the hits are at 6 and 10. A start equal to the length
        // still finds the empty text; one past it finds nothing.
        int expected; // -1: not found
    } fromCases[] = {
        {"cat concat cat", 1, "cat", false, true, 6},
        {"cat concat cat", 1, "cat", true, true, 10},
        // The start is a word's beginning, even inside a word of the whole text.
        {"concat", 3, "cat", true, true, 0},
        {"xx The CAT", 2, "the cat", true, false, 1},
        {"abc", 3, "", false, true, 0},
        {"abc", 4, "", false, true, -1},
        {"abc", 1, "a", false, false, -1},
    };
    for (const auto& c : fromCases)
    {
        int at = -1;
        const bool found = wxFindTextInStringFrom(c.text, c.start, c.search, c.wholeWords, c.caseSensitive, &at);
        EXPECT_EQ(c.expected >= 0, found) << c.text << " from " << c.start << " " << c.search;
        if (found)
        {
            EXPECT_EQ(c.expected, at) << c.text << " from " << c.start << " " << c.search;
        }
    }

    // Unlike the function above, wxFindTextFrom counts positions from the beginning of the whole
    // text: the empty search from 1 gives 1, not 0.
    EXPECT_EQ(wxFindTextFrom("abc", 0, "c"), 2);
    EXPECT_EQ(wxFindTextFrom("abc", 3, "c"), -1);
    EXPECT_EQ(wxFindTextFrom("abc", 1, ""), 1);
    EXPECT_EQ(wxFindTextFrom("abc", -1, "a"), -1);
}

TEST(StringLists, LowerSearchFormsHoldEveryMatch)
{
    // Lowering letters beyond ASCII depends on LC_CTYPE, so it is set before any form is built.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // Wherever the search finds a text (any case and word mode), the lower forms hold the searched one.
    const wxString kelvin = wxString(wxUniChar(0x212A)) + wxT("elvin");
    wxString odd;
    odd += wxUniChar(0xD800);        // a lone surrogate
    odd += wxChar(wchar_t(0x10FFFF + 5)); // past the last code point
    const struct
    {
        wxString text;
        wxString search;
    } cases[] = {
        {wxT("The Harbour LAMP was lit"), wxT("harbour lamp")},
        {wxString::FromUTF8("LA \xc3\x89" "COLE"), wxString::FromUTF8("\xc3\xa9" "cole")},
        {kelvin, wxT("kelvin")},
        {wxT("plain") + odd + wxT("end"), odd + wxT("END")},
        {wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e text"), wxString::FromUTF8("\xe6\x9c\xac")},
        {wxT("abc"), wxString()},
    };
    for (const auto& c : cases)
    {
        std::string form;
        wxAppendLowerSearchForm(c.text, form);
        // Text held as UTF-8 gives the same form.
        std::string utf8;
        // Fails for the case with the odd characters, which UTF-8 cannot hold, so the two forms
        // are not compared there.
        if (wxEncodeUtf8(c.text, utf8))
        {
            std::string fromUtf8;
            wxAppendLowerSearchFormUtf8(utf8, fromUtf8);
            EXPECT_EQ(form, fromUtf8) << c.text.ToStdString(wxConvUTF8);
        }
        wxLowerSearchNeedle needle;
        // Only one direction is required: what the search finds, the form must hold. The reverse
        // need not be true, because the form knows neither case nor word limits.
        for (bool caseSensitive : {false, true})
            for (bool wholeWords : {false, true})
                if (wxFindTextInString(c.text, c.search, wholeWords, caseSensitive))
                    EXPECT_TRUE(wxLowerSearchFormMayHold(form, needle.FormOf(c.search)))
                        << c.text.ToStdString(wxConvUTF8) << " / " << c.search.ToStdString(wxConvUTF8);
        // Makes sure that each case matches in the loosest mode; without a match the loop above
        // would check nothing.
        EXPECT_TRUE(wxFindTextInString(c.text, c.search, false, false)) << c.text.ToStdString(wxConvUTF8);
    }

    // The form is lower-case UTF-8 and rules texts out; the needle follows a change of its text.
    std::string form;
    wxAppendLowerSearchForm(wxString::FromUTF8("Anna \xc3\x89" "COLE"), form);
    EXPECT_EQ(std::string("anna \xc3\xa9" "cole"), form);
    wxLowerSearchNeedle needle;
    EXPECT_FALSE(wxLowerSearchFormMayHold(form, needle.FormOf(wxT("harbour"))));
    EXPECT_TRUE(wxLowerSearchFormMayHold(form, needle.FormOf(wxT("ANNA"))));
    EXPECT_EQ("anna", needle.FormOf(wxT("ANNA")));
}

TEST(StringLists, TextReadInPlaceAnswersAsItsLowerForm)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // Read in place exactly when the lower form is the bytes with their ASCII capitals lowered; then a
    // search in place answers as one in the lower form.
    const struct
    {
        const char* utf8;
        bool inPlace;
    } cases[] = {
        {"The Harbour LAMP was lit, at 10:45.\nNext line", true},
        {"stra\xc3\x9f" "e caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x93\x9d end", true},
        {"\xcf\x83\xce\xaf\xcf\x83\xcf\x85\xcf\x86\xce\xbf\xcf\x82 ODYSSEY", true},
        {"L'\xc3\x89" "COLE", false},
        {"\xe2\x84\xaa" "elvin", false},
        {"\xc4\xb0stanbul", false},
        {"", true},
    };
    // Indexed by byte value, hence the cast to unsigned char below: a plain char may be negative
    // for bytes from 0x80 up.
    const unsigned char* lower = wxLowerSearchInPlaceBytes();
    // Chosen to include hits across a line break, a near miss ("Lines" against "line"), accented
    // text in both normal and bare form, and the empty search.
    const char* searches[] = {"harbour lamp", "LAMP WAS", "45.\nnext", "line", "Lines", "caf\xc3\xa9",
                              "\xc3\xa9" "cole", "kelvin", "istanbul", "odyssey", "\xcf\x83\xcf\x85", "e", ""};
    for (const auto& c : cases)
    {
        const std::string utf8(c.utf8);
        std::string form;
        wxAppendLowerSearchFormUtf8(utf8, form);
        std::string mapped;
        for (char byte : utf8)
            mapped += static_cast<char>(lower[static_cast<unsigned char>(byte)]);
        EXPECT_EQ(c.inPlace, wxLowerSearchFormIsInPlace(utf8)) << c.utf8;
        // The false cases are those a bytewise table cannot reproduce: the capital \xc3\x89 lowers
        // to \xc3\xa9, a change outside ASCII, and the Kelvin sign changes its length.
        EXPECT_EQ(c.inPlace, form == mapped) << c.utf8;
        // The search in place has no meaning for such a text, so there is nothing to compare.
        if (!c.inPlace)
            continue;
        wxLowerSearchNeedle needle;
        for (const char* search : searches)
        {
            const std::string& searchForm = needle.FormOf(wxString::FromUTF8(search));
            EXPECT_EQ(wxLowerSearchFormMayHold(form, searchForm),
                      wxLowerSearchFormInPlaceHolds(utf8.data(), utf8.size(), searchForm))
                << c.utf8 << " / " << search;
        }
    }
    // Bytes that are no UTF-8 of characters are never read in place.
    for (const char* damaged : {"\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"})
        EXPECT_FALSE(wxLowerSearchFormIsInPlace(damaged)) << damaged;
}

TEST(StringLists, EscapedWildcardsAndPatternLists)
{
    // The backslash makes the star literal, so only "a*" itself matches; unescaped, it matches any
    // ending.
    EXPECT_TRUE(wxMatchEscapedWildcard("a\\*", "a*"));
    EXPECT_FALSE(wxMatchEscapedWildcard("a\\*", "ab"));
    EXPECT_TRUE(wxMatchEscapedWildcard("a*", "a*"));
    EXPECT_TRUE(wxMatchEscapedWildcard("a*", "ab"));
    EXPECT_TRUE(wxMatchWildEscaped("what\\?", "what?"));
    EXPECT_FALSE(wxMatchWildEscaped("what\\?", "whats"));
    EXPECT_FALSE(wxMatchEscapedWildcard("A*", "ab"));

    wxStringMatch match("*.txt|*.htm", "|");
    EXPECT_TRUE(match.Matches("x.htm"));
    // A pattern must cover the whole text, so the extra "l" rules it out.
    EXPECT_FALSE(match.Matches("x.html"));
    EXPECT_TRUE(match.Matches("notes.txt"));

    // Each character of ",|" is a separator by itself, as the lone comma splits here. The patterns
    // come out trimmed, without which " *.a " could not match a name free of blanks.
    wxStringMatch spaced(" *.a , *.b ", ",|", true);
    EXPECT_EQ(spaced.GetPatterns(), Arr({"*.a", "*.b"}));
    EXPECT_TRUE(spaced.Matches("x.b"));
    // An empty list matches nothing, rather than everything.
    wxStringMatch none(wxEmptyString, "|");
    EXPECT_FALSE(none.Matches("x"));
}

TEST(StringLists, CharacterClassesAndCase)
{
    // Empty text passes, so a caller that needs a number must test for emptiness as well.
    EXPECT_TRUE(wxIsAllDigits(""));
    EXPECT_TRUE(wxIsAllDigits("0123"));
    EXPECT_FALSE(wxIsAllDigits("12a"));
    EXPECT_TRUE(wxIsAllLetters("abcXYZ"));
    EXPECT_FALSE(wxIsAllLetters("ab1"));
    EXPECT_TRUE(wxIsNameText("chapter-12"));
    EXPECT_FALSE(wxIsNameText("chapter 12"));

    // A word starts after a space, hyphen or slash but not after an apostrophe. The next check
    // shows that the remaining letters are lowered.
    EXPECT_EQ(wxCapitaliseWords("mary-jane o'neil/smith"), "Mary-Jane O'neil/Smith");
    EXPECT_EQ(CapitaliseWords("HELLO wORLD"), "Hello World");
    EXPECT_EQ(wxGetInitials("hello big world"), "HBW");
    // "(aside)" starts with a bracket and gives no initial, a digit counts as one, and repeated
    // blanks add nothing.
    EXPECT_EQ(wxGetInitials("  (aside) 2nd  act "), "2A");
}

TEST(StringLists, FindUntranslatedString)
{
    // A text already in the list is returned as it is; one that matches no name or translation
    // comes back unchanged, not empty.
    const wxArrayString names = Arr({"Chapter", "Scene"});
    EXPECT_EQ(FindUntranslatedString("Scene", names), "Scene");
    // No catalogue is loaded, so nothing translates to an unknown text.
    EXPECT_EQ(GetUntranslatedName("Kapitel", names), "Kapitel");
}
