/*
 * Checks the helpers that turn formats such as "$hour$:$minute$" into dates, tokens and
 * OpenDocument XML. The first test pins down the placeholder list and the standard templates;
 * later ones feed literal formats to expansion, field detection, splitting, tokenising and number
 * styles, and compare whole strings. Tables of cases print the format on failure. No state passes
 * between the tests, and dates are fixed, so results do not depend on the clock.
 */
#include "richtext/datetimetemplates.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

namespace {

// Brackets make token boundaries visible, so "a" followed by "b" cannot be mistaken for "ab", and
// an empty token would show as "[]".
wxString Joined(const wxArrayString& tokens)
{
    wxString text;
    for (const wxString& token : tokens)
        text += "[" + token + "]";
    return text;
}

TEST(DateTimeTemplates, PlaceholdersAndStandardTemplates)
{
    wxArrayString placeholders;
    GetDateTimePlaceholders(placeholders);
    ASSERT_EQ(placeholders.GetCount(), 21u);
    EXPECT_EQ(placeholders[0], "$weekday$");
    EXPECT_EQ(placeholders[7], "$year$");
    EXPECT_EQ(placeholders[20], "$am-pm$");

    wxArrayString formats, examples;
    GetStandardDateTimeFormats(formats, examples);
    // The arrays run in parallel: an example belongs to the format at the same index. The counts
    // are asserted first because the lines below index into both.
    ASSERT_EQ(formats.GetCount(), 8u);
    ASSERT_EQ(examples.GetCount(), 8u);
    EXPECT_EQ(formats[3], "$year$-$month-number-zero-padded$");
    EXPECT_EQ(examples[3], "2012-02");
    EXPECT_EQ(examples[5], "Wed, 23 March 2012");
    EXPECT_EQ(examples[7], "2012-02-25 10:10 PM");
}

TEST(DateTimeTemplates, Expansion)
{
    // The presence of $am-pm$ switches $hour$ to the 12-hour clock: hour 22 gives "10" beside it
    // and "22" without it.
    const struct
    {
        const char* format;
        int day, hour, minute;
        const char* expected;
    } cases[] = {
        {"$hour$:$minute-zero-padded$ $am-pm$", 25, 22, 5, "10:05 PM"},
        // A 12-hour clock reads 12 at midnight and at noon.
        {"$hour$:$minute-zero-padded$ $am-pm$", 25, 0, 5, "12:05 AM"},
        {"$hour$:$minute-zero-padded$ $am-pm$", 25, 12, 30, "12:30 PM"},
        {"$hour$:$minute-zero-padded$", 25, 22, 5, "22:05"},
        {"$hour-zero-padded$:$minute-space-padded$", 25, 7, 5, "07: 5"},
        {"$day-space-padded$", 5, 1, 0, " 5"},
        {"$day-zero-padded$.$month-number-zero-padded$.$year$", 5, 1, 0, "05.02.2012"},
        {"$month-number$/$month-number-space-padded$/$day$", 5, 1, 0, "2/ 2/5"},
        {"no fields", 5, 1, 0, "no fields"},
    };
    for (const auto& c : cases)
    {
        const wxDateTime when(c.day, wxDateTime::Feb, 2012, c.hour, c.minute, 9);
        EXPECT_EQ(ExpandDateTimeFormat(when, c.format), c.expected) << c.format;
    }
    const wxDateTime when(25, wxDateTime::Feb, 2012, 22, 10, 9);
    EXPECT_EQ(ExpandDateTimeFormat(when, "$second$ $second-zero-padded$"), "9 09");
    // Names are compared with wxDateTime's own output instead of English words, so the check holds
    // in whatever locale the tests run.
    EXPECT_EQ(ExpandDateTimeFormat(when, "$weekday$ $month-name$ $weekday-abbrev$ $month-name-abbrev$"),
              when.Format("%A %B %a %b"));
}

TEST(DateTimeTemplates, FieldsSplitAndTokens)
{
    EXPECT_TRUE(HasDateField("$weekday$"));
    EXPECT_FALSE(HasTimeField("$am-pm$"));
    EXPECT_TRUE(HasTimeField("x $second$"));
    EXPECT_FALSE(HasDateField("$hour$"));

    wxArrayString tokens;
    TokeniseDateTimeFormat("no dollar here", tokens);
    EXPECT_EQ(Joined(tokens), "[no dollar here]");
    tokens.Clear();
    TokeniseDateTimeFormat("$year$ and $day$", tokens);
    EXPECT_EQ(Joined(tokens), "[$year$][ and ][$day$]");
    tokens.Clear();
    // An opening dollar sign without a partner keeps the rest of the text as one token, so nothing
    // is lost.
    TokeniseDateTimeFormat("$year$-$unclosed", tokens);
    EXPECT_EQ(Joined(tokens), "[$year$][-][$unclosed]");

    const struct
    {
        const char* format;
        const char* date;
        const char* time;
    } splits[] = {
        {"$hour$:$minute$ on $day$ $month-name$", "$day$ $month-name$", "$hour$:$minute$ on "},
        {"$year$-$month-number$ $hour$:$minute$", "$year$-$month-number$ ", "$hour$:$minute$"},
        {"$year$", "$year$", ""},
        {"at $am-pm$", "", "at $am-pm$"},
    };
    for (const auto& s : splits)
    {
        // Starts non-empty so that the check below proves the call clears it.
        wxString date, time, separator = "x";
        SplitDateTimeFormat(s.format, date, time, separator);
        EXPECT_EQ(date, s.date) << s.format;
        EXPECT_EQ(time, s.time) << s.format;
        EXPECT_EQ(separator, "");
    }
}

TEST(DateTimeTemplates, OpenDocumentNumberStyle)
{
    // The padded month becomes the "long" style, and the year is written long as well; literal
    // text between fields gets its own element.
    EXPECT_EQ(MakeODTNumberStyle("$year$-$month-number-zero-padded$", "date-style", "N1"),
              "<number:date-style style:name=\"N1\"><number:year number:style=\"long\"/>"
              "<number:text>-</number:text><number:month number:style=\"long\"/></number:date-style>");
    // Texts and the style name are escaped, the name's quotation marks included.
    EXPECT_EQ(MakeODTNumberStyle("$hour$ <&> $am-pm$", "time-style", "a\"b<c"),
              "<number:time-style style:name=\"a&quot;b&lt;c\"><number:hours/>"
              "<number:text> &lt;&amp;&gt; </number:text><number:am-pm/></number:time-style>");
}

} // namespace
