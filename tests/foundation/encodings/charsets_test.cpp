/*
 * Checks the charset and language tables, the lookups between their indexes, numbers and names,
 * and the list of encodings wxWidgets supports. The two tables are state shared by the whole
 * process: they are filled at library start, can be built again, and are emptied by the module's
 * exit. A test that empties them therefore has to fill them again before it ends. Rows are checked
 * by position, so inserting or reordering one breaks the expected indexes.
 */
#include <gtest/gtest.h>

#include "foundation/encodings/charsets.h"

#include <wx/fontmap.h>

// The module fills the tables when the library starts, before anything asks for them.
TEST(Charsets, FilledWhenTheLibraryStarts)
{
    // Nothing is built here on purpose of the check: a build call would hide a start that left the
    // tables empty.
    EXPECT_EQ(GetCharsetCount(), 16);
    EXPECT_EQ(GetLanguageCount(), 211);
}

TEST(Charsets, CharsetTable)
{
    // The tables are already full at this point, so a count of 16 shows that building again does
    // not append a second set. The assertion stops the test before fixed positions are read from a
    // table of another size.
    BuildCharsetAndLanguageTables();
    ASSERT_EQ(GetCharsetCount(), 16);
    EXPECT_EQ(GetCharsetDisplayNames().size(), 16u);
    EXPECT_EQ(GetFontCharsets().size(), 16u);
    EXPECT_EQ(GetCharsetDisplayName(0), "UTF-8");
    EXPECT_EQ(GetCharsetDisplayName(14), "GB2313");
    EXPECT_EQ(GetFontCharsetByIndex(3), 255);
    EXPECT_EQ(GetCharsetNumberByIndex(15), 136);

    EXPECT_EQ(GetCharsetIndexFromFontCharset(0), 0);
    EXPECT_EQ(GetCharsetNameFromFontCharset(0), "utf-8");
    EXPECT_EQ(GetCharsetNameFromFontCharset(1), "iso-8859-1");
    EXPECT_EQ(GetCharsetNameFromFontCharset(238), "cp1250");
    // No row has 77: a name lookup answers with empty text, an index lookup with -1.
    EXPECT_EQ(GetCharsetNameFromFontCharset(77), "");
    EXPECT_EQ(GetCharsetIndexFromNumber(77), -1);
    EXPECT_EQ(GetCharsetIndexFromDisplayName("ANSI"), 4);
    // Display names are matched with case.
    EXPECT_EQ(GetCharsetIndexFromDisplayName("ansi"), -1);
    EXPECT_EQ(GetDefaultFontCharset(), 0);
    EXPECT_EQ(GetDefaultChmEncoding(), 0);
}

TEST(Charsets, LanguageTable)
{
    BuildCharsetAndLanguageTables();
    ASSERT_EQ(GetLanguageCount(), 211);
    EXPECT_EQ(GetLanguageCodes().size(), 211u);
    EXPECT_EQ(GetLanguageIds().size(), 211u);
    EXPECT_EQ(GetLanguageIndexFromLCID(0x0809), 51);
    EXPECT_EQ(GetLanguageDisplayName(51), "English (United Kingdom)");
    EXPECT_EQ(GetLanguageIndexFromLCID(0x0800), 0);
    EXPECT_EQ(GetLanguageDisplayName(210), "Yoruba (Nigeria)");
    EXPECT_EQ(GetLanguageLCIDByIndex(210), 0x046A);
    EXPECT_EQ(GetLanguageNames()[41], "Corsican (France).");
    EXPECT_EQ(GetLanguageIndexFromDisplayName("Bashkir(Russia)"), 25);
    EXPECT_EQ(GetLanguageCode(0), "");
    EXPECT_EQ(GetLanguageCode(GetLanguageIndexFromDisplayName("Urdu (India)")), "tr-IN");
    EXPECT_EQ(GetDefaultLanguageId(), 0x0809);
    // The same language as the default id above: 0x0809 is 8 * 256 + 9 = 2057.
    EXPECT_EQ(GetDefaultChmLanguage(), 2057);

    const struct
    {
        const char* text;
        int id;
    } cases[] = {{"en-GB", 0x0809}, {"English (United Kingdom)", 0x0809}, {"en", 0x0409},
                 {"es", 0x040A}, {"zh", 0x0004}, {"sr", 0x0C1A}, {"", 0x0800},
                 {"xx-YY", -1}, {"EN-GB", -1}, {"Korean (Johab)", 0x0812}};
    // Codes and display names are both accepted, with case. A bare "en" gives 0x0409, not the
    // 0x0809 of "en-GB", and unknown text gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(GetLanguageIdFromNameOrCode(c.text), c.id) << c.text;
}

TEST(Charsets, ModuleEmptiesTablesOnExitAndRefillsOnInit)
{
    // This local object acts on the same tables the free functions read, so its exit empties them
    // for everyone.
    wxEncodingEnumeratorModule module;
    module.OnExit();
    EXPECT_EQ(GetCharsetCount(), 0);
    EXPECT_EQ(GetLanguageCount(), 0);
    EXPECT_EQ(GetCharsetIndexFromFontCharset(0), -1);
    // "en" finds 0x0409 when the tables are full; -1 here shows that a lookup does not refill
    // them.
    EXPECT_EQ(GetLanguageIdFromNameOrCode("en"), -1);
    EXPECT_EQ(GetCharsetDisplayName(0), "");
    // Also restores the shared tables for tests that run later in this process.
    EXPECT_TRUE(module.OnInit());
    EXPECT_EQ(GetCharsetCount(), 16);
    EXPECT_EQ(GetLanguageCount(), 211);
}

TEST(Charsets, SupportedEncodings)
{
    // Compared with the toolkit's own count, since the number of encodings belongs to wxWidgets.
    const int count = GetSupportedEncodingCount();
    ASSERT_EQ(count, static_cast<int>(wxFontMapperBase::GetSupportedEncodingsCount()));
    // Every entry has a name and a description, so chooser positions are list indexes.
    EXPECT_EQ(GetEncodingNames().size(), static_cast<size_t>(count));
    EXPECT_EQ(GetEncodingDescriptions().size(), static_cast<size_t>(count));

    const int utf8 = GetEncodingIndexFromName("utf-8");
    // Unlike the display names above, encoding names match whatever their case.
    EXPECT_EQ(GetEncodingIndexFromName("UTF-8"), utf8);
    EXPECT_EQ(GetEncodingNameByIndex(utf8), "UTF-8");
    EXPECT_EQ(GetEncodingNameFromDescription(GetEncodingDescriptionByIndex(utf8)), "UTF-8");
    EXPECT_EQ(GetEncodingDescriptionFromName("utf-8"), GetEncodingDescriptionByIndex(utf8));
    // An unknown name gives 0, itself a valid position, so the index alone cannot tell it from the
    // first entry; the description lookup gives empty text instead.
    EXPECT_EQ(GetEncodingIndexFromName("no-such-charset"), 0);
    EXPECT_EQ(GetEncodingDescriptionFromName("no-such-charset"), "");
    EXPECT_EQ(GetEncodingNameFromDescription("nothing like it"), "");
    EXPECT_EQ(wxFontMapperBase::GetEncoding(GetEncodingIndexFromName("default")), wxFONTENCODING_DEFAULT);
}
