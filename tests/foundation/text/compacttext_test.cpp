// Text kept as UTF-8 gives back exactly what was put in; text UTF-8 cannot hold is kept as it came.
#include "foundation/text/compacttext.h"

#include <gtest/gtest.h>

TEST(CompactText, GivesBackWhatWasPutIn)
{
    wxString noCharacter = wxString::FromUTF8("before ");
    noCharacter += wxUniChar(0xD800);
    noCharacter += wxString(" after");
    const struct
    {
        wxString text;
        bool utf8;
    } cases[] = {
        {wxString(), true},
        {wxString("<?xml version=\"1.0\"?>"), true},
        {wxString::FromUTF8("caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE6\x9B\xB8 \xF0\x9F\x93\x9D"), true},
        {wxString(wxT('x'), 100000), true},
        {noCharacter, false},
    };
    for (const auto& c : cases)
    {
        qmCompactText text(c.text);
        EXPECT_EQ(c.text, text.Get());
        EXPECT_EQ(c.text.empty(), text.empty());
        ASSERT_EQ(c.utf8, text.GetUtf8() != nullptr);
        if (c.utf8)
        {
            EXPECT_EQ(std::string(c.text.utf8_str()), *text.GetUtf8());
        }
        EXPECT_EQ(c.text.StartsWith("<?xml"), text.StartsWithAscii("<?xml"));
        // Set again with another text, then cleared: nothing of the first remains.
        text.Set(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));
        EXPECT_EQ(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), text.Get());
        text.clear();
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(wxString(), text.Get());
    }
}
