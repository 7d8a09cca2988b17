/*
 * Checks the functions that trim and clean text, read tokens and decimal numbers, and order names
 * by the numbers inside them. Many of them edit the string they are given, so a test looks at both
 * the returned value and what is left of the input. The ordering functions follow a sort mode and
 * a names-only switch that outlive a single call, so the ordering test holds a guard object that
 * sets both back when it ends.
 */
#include <gtest/gtest.h>

#include "foundation/text/textclean.h"

namespace {
const wxString kNbsp(wxUniChar(160));

// Resets to fixed values, not to those it found. Being a destructor, it also runs when a failed
// ASSERT leaves the test early, so later tests still start in mode 0.
struct SortModeGuard
{
    ~SortModeGuard()
    {
        wxSetEmbeddedNumberSortMode(0);
        wxSetFileSortNamesOnly(false);
    }
};
} // namespace

TEST(TextClean, WhiteSpace)
{
    // The last argument decides the fate of the no-break space: false trims it like other white
    // space, true keeps it while the line ending still goes.
    const wxString text = kNbsp + "word\r\n";
    EXPECT_EQ(wxTrimWhitespace(text, wxTRIM_BOTH, false), "word");
    EXPECT_EQ(wxTrimWhitespace(text, wxTRIM_BOTH, true), kNbsp + "word");
    EXPECT_EQ(wxTrimWhitespace(" a ", wxTRIM_START), "a ");
    EXPECT_EQ(wxTrimWhitespace(" a ", wxTRIM_END), " a");
    EXPECT_EQ(wxTrimWhitespace(" \t\n", wxTRIM_BOTH), "");

    wxString strip = " \tx \n";
    // The removed characters come back with the trailing run first: " \n" from the end, then " \t"
    // from the start.
    EXPECT_EQ(wxStripWhitespace(strip, wxTRIM_BOTH), " \n \t");
    EXPECT_EQ(strip, "x");

    EXPECT_EQ(wxWhitespaceToSpaces(wxString("a\tb\nc\rd") + wxUniChar(29) + "e" + kNbsp), "a b c d e ");
    wxString breaks = wxString("a") + wxUniChar(29) + "b" + wxUniChar(29);
    RemoveGroupSeparators(breaks);
    EXPECT_EQ(breaks, "ab");
}

TEST(TextClean, SmallEdits)
{
    wxString zeros = "007";
    wxStripLeadingZeros(zeros);
    EXPECT_EQ(zeros, "7");
    zeros = "000";
    // A text of nothing but zeros ends up empty, not "0".
    wxStripLeadingZeros(zeros);
    EXPECT_EQ(zeros, "");

    wxString spaces = "  \tx";
    // The tab stops the stripping, because it is not a space.
    EXPECT_TRUE(wxStripLeadingSpaces(spaces));
    EXPECT_EQ(spaces, "\tx");

    wxString take = "ab";
    EXPECT_EQ(wxTakeFirstChar(take), wxT('a'));
    EXPECT_EQ(take, "b");
    wxString empty;
    EXPECT_EQ(wxTakeFirstChar(empty), 0);
    EXPECT_EQ(wxFirstChar("xy"), wxT('x'));
    EXPECT_EQ(wxFirstChar(""), 0);
    EXPECT_TRUE(wxStartsWithChar("xy", 'x'));
    EXPECT_FALSE(wxStartsWithChar("", 'x'));

    const wxString quoted = wxString::FromUTF8("«a», ‘b’; “c” \"d\" 'e'");
    EXPECT_EQ(wxRemoveQuotesAndSeparators(quoted), "a b c d e");
    EXPECT_EQ(wxStripPunctuation("x,y"), "xy");
}

TEST(TextClean, Tokens)
{
    struct Case
    {
        const char* text;
        const char* stop;
        bool quotedReader;
        const char* token;
        const char* rest;
    };
    // The quoted reader leaves the space after a token in the text, while the plain reader
    // consumes it: "ab cd" leaves " cd" in one and "cd" in the other. Both leave a stop character
    // in place. A backslash escapes a quote but is kept before other letters, as in a\b.
    const Case cases[] = {
        {"\"a b\" c", "", true, "a b", " c"},
        {"a\\\"b", "", true, "a\"b", ""},
        {"ab>c", ">", true, "ab", ">c"},
        {"ab cd", "", true, "ab", " cd"},
        {"a\\b", "", true, "a\\b", ""},
        {"ab\"cd", "", true, "ab", "cd"},
        {"   ab cd", "", false, "ab", "cd"},
        {"a\"b c", "", false, "a\"b", "c"},
        {"ab>c", ">", false, "ab", ">c"},
        {"x\\\"y", "", false, "x\"y", ""},
    };
    for (const Case& c : cases)
    {
        wxString text = c.text;
        // The old content shows that a reader replaces the token and does not append to it.
        wxString token = "old";
        EXPECT_TRUE(c.quotedReader ? wxReadQuotedToken(text, token, c.stop) : wxReadToken(text, token, c.stop));
        EXPECT_EQ(token, c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TextClean, Numbers)
{
    // With two separators the middle part drops out, so "1.2.5" reads as 1.5. "-0.5" must keep its
    // sign although its whole part is zero.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"", 0}, {"3,25", 3.25}, {"3.25", 3.25}, {"1.2.5", 1.5}, {"-1.5", -1.5},
                 {"-0.5", -0.5}, {"-2,25", -2.25}, {" 12", 12}, {"7.x5", 7.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(wxParseDecimalNumber(c.text), c.value) << c.text;

    EXPECT_EQ(wxDecimalCommaToPoint("1,5,6"), "1.5.6");
    EXPECT_NEAR(wxRoundToDecimals(2.346, 2), 2.35, 1e-12);
    EXPECT_NEAR(wxRoundToDecimals(2.344, 2), 2.34, 1e-12);
    EXPECT_EQ(wxRoundToDecimals(2.346, 0), 2.0);
    // A negative count rounds to a whole number, not to tens.
    EXPECT_EQ(wxRoundToDecimals(2.5, -1), 3.0);
    EXPECT_TRUE(wxIsWithinTolerance(10, 13, 3));
    EXPECT_FALSE(wxIsNear(10, 14, 3));
}

TEST(TextClean, NumberedOrdering)
{
    SortModeGuard guard;
    EXPECT_EQ(wxGetLeadingDigits("12abc3"), "12");
    EXPECT_EQ(wxGetLeadingDigits("abc"), "");
    EXPECT_EQ(wxGetTrailingDigits("chapter10.htm"), "10");
    // The text after the last dot is left out as an extension, so "v2.1" yields the 2.
    EXPECT_EQ(wxGetTrailingDigits("v2.1"), "2");
    EXPECT_EQ(wxGetTrailingDigits("page7"), "7");

    wxArrayString list;
    list.Add("chapter10.htm");
    list.Add("chapter2.htm");
    list.Add("chapter1.htm");
    // This order is neither alphabetical nor numeric, so equality proves that mode 0 leaves the
    // list alone.
    wxArrayString unchanged = list;
    wxSortByEmbeddedNumbers(list);
    EXPECT_EQ(list, unchanged);

    wxSetEmbeddedNumberSortMode(3);
    EXPECT_LT(wxCompareByEmbeddedNumbers("chapter2.htm", "chapter10.htm"), 0);
    wxSortFileList(list);
    EXPECT_EQ(list[0], "chapter1.htm");
    EXPECT_EQ(list[2], "chapter10.htm");

    wxSetEmbeddedNumberSortMode(1);
    // Mode 1 puts 2 after 10, since the character '2' sorts after '1'.
    EXPECT_GT(wxCompareByEmbeddedNumbers("chapter2.htm", "chapter10.htm"), 0);

    // Mixed: leading numbers when both have them, else trailing, else plain.
    wxSetEmbeddedNumberSortMode(4);
    EXPECT_LT(wxCompareByEmbeddedNumbers("9 b", "10 a"), 0);
    EXPECT_LT(wxCompareByEmbeddedNumbers("b9", "a10"), 0);
    EXPECT_LT(wxCompareByEmbeddedNumbers("a", "b"), 0);

    // With paths, only the file name counts.
    wxSetEmbeddedNumberSortMode(2);
    // Compared as whole paths, neither text starts with a digit, so mode 2 finds no difference.
    // With names only, 5 is compared with 3.
    EXPECT_EQ(wxCompareByEmbeddedNumbers("/x/5a", "/y/3b"), 0);
    wxSetFileSortNamesOnly(true);
    EXPECT_TRUE(wxGetSortNamesArePaths());
    EXPECT_GT(wxCompareByEmbeddedNumbers("/x/5a", "/y/3b"), 0);
    EXPECT_EQ(wxGetLeadingDigits("/folder9/12.txt"), "12");
}
