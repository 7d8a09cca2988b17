/*
 * Checks that dates become zero-padded year-month-day text: year 999 gives "0999", and an invalid
 * date gives empty text.
 */
#include "foundation/text/dateformat.h"

#include <gtest/gtest.h>

namespace
{
TEST(DateFormatTest, YearMonthDayInLocalTime)
{
    EXPECT_EQ(wxS("2024-03-05"), FormatDateAsYMD(wxDateTime(5, wxDateTime::Mar, 2024, 23, 59, 59)));
    EXPECT_EQ(wxS("0999-12-01"), FormatDateAsYMD(wxDateTime(1, wxDateTime::Dec, 999)));
    EXPECT_EQ(wxS(""), FormatDateAsYMD(wxDateTime()));
}
} // namespace
