/*
 * Checks that a whole locale code maps to a language tag, that en_GB becomes en-US and that an
 * empty code stays empty.
 */
#include "richtext/odt/odtlanguage.h"

#include <gtest/gtest.h>

TEST(OdtMetaLanguage, MapsWholeCodesOnly)
{
    const struct
    {
        const char* code;
        const char* expected;
    } cases[] = {
        { "en_GB", "en-US" }, { "de", "de-DE" },  { "de_CH", "de-CH" },
        { "fr_FR", "fr-FR" }, { "en_US", "en-US" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.expected), qmOdtMetaLanguage(c.code)) << c.code;
}
