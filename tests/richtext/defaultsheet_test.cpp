/*
 * Checks the built-in paragraph and list styles and the table of standard bullet symbols.
 * CreateDefaultStyleSheet fills a sheet the test owns, which is then searched by name or index.
 * The bullet tests follow wxBulletInfo through filling, lookup, clearing and its stream form, with
 * expected bytes built from the record helpers in recordbytes.h. Truncated and oversized streams
 * are read too, to show that Read reports failure.
 */
#include "richtext/bulletinfo.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"

#include "recordbytes.h"

#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

namespace {

TEST(DefaultStyleSheet, SizesFollowTheBaseOnlyForNormal)
{
    struct SizeCase
    {
        int base;
        bool normalHasSize;
        int normalSize;
    };
    // A base of -1 leaves "Normal" without a size, whereas 10 and 12 are taken over as they are.
    // The heading and title sizes below are the same for the three bases.
    for (const SizeCase& c : {SizeCase{12, true, 12}, SizeCase{10, true, 10}, SizeCase{-1, false, 0}})
    {
        SCOPED_TRACE(c.base);
        wxRichTextStyleSheet sheet;
        CreateDefaultStyleSheet(&sheet, c.base);
        ASSERT_EQ(sheet.GetParagraphStyleCount(), 10u);
        ASSERT_EQ(sheet.GetListStyleCount(), 3u);
        EXPECT_EQ(sheet.GetCharacterStyleCount(), 0u);
        const wxRichTextAttr& normal = sheet.FindParagraphStyle("Normal")->GetStyle();
        EXPECT_EQ(normal.HasFontPointSize(), c.normalHasSize);
        if (c.normalHasSize)
        {
            EXPECT_EQ(normal.GetFontSize(), c.normalSize);
        }
        EXPECT_EQ(normal.GetParagraphSpacingAfter(), 40);
        EXPECT_EQ(sheet.FindParagraphStyle("Heading 3")->GetStyle().GetFontSize(), 12);
        EXPECT_EQ(sheet.FindParagraphStyle("Title")->GetStyle().GetFontSize(), 16);
    }
}

TEST(DefaultStyleSheet, StylesAppendAndCarryTheirDetails)
{
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    // A second call adds to the sheet instead of replacing its contents: 10 paragraph styles
    // become 20, and 3 list styles become 6. The order repeats, so style i must equal style i +
    // 10.
    CreateDefaultStyleSheet(&sheet, 12);
    ASSERT_EQ(sheet.GetParagraphStyleCount(), 20u);
    ASSERT_EQ(sheet.GetListStyleCount(), 6u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(*sheet.GetParagraphStyle(i) == *sheet.GetParagraphStyle(i + 10));

    for (size_t i = 0; i < 10; ++i)
    {
        const auto* def = sheet.GetParagraphStyle(i);
        // "Comment" is followed by itself; the other styles name no next style. The second
        // argument's message tells which style failed.
        EXPECT_EQ(def->GetNextStyle(), def->GetName() == "Comment" ? "Comment" : "") << def->GetName();
        EXPECT_EQ(def->GetBaseStyle(), def->GetName() == "Normal" ? "" : "Normal");
        EXPECT_FALSE(def->GetStyle().HasFontFaceName());
    }
    EXPECT_FALSE(sheet.FindParagraphStyle("Headers")->GetStyle().HasParagraphSpacingAfter());
    EXPECT_EQ(sheet.FindParagraphStyle("Footers")->GetStyle().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
    EXPECT_EQ(sheet.FindParagraphStyle("Heading 2")->GetStyle().GetOutlineLevel(), 3);

    const wxRichTextListStyleDefinition* outline = sheet.FindListStyle("Outline List 1");
    // Levels count from 0, so 9 is the tenth and deepest level.
    EXPECT_EQ(outline->GetLevelAttributes(9)->GetLeftIndent(), 1200);
    EXPECT_EQ(outline->GetLevelAttributes(9)->GetLeftSubIndent(), 120);
    const wxRichTextListStyleDefinition* bullets = sheet.FindListStyle("Bullet List 1");
    EXPECT_EQ(bullets->GetLevelAttributes(0)->GetLeftIndent(), 60);
    EXPECT_EQ(bullets->GetLevelAttributes(3)->GetBulletName(), "standard/square");
    EXPECT_EQ(bullets->GetLevelAttributes(4)->GetBulletName(), "standard/circle");
    EXPECT_EQ(sheet.FindListStyle("Numbered List 1")->GetLevelAttributes(2)->GetBulletStyle(), 0x10 | 0x80 | 0x1000);
}

TEST(BulletInfo, StandardSymbolsAndLookups)
{
    wxBulletInfo info;
    EXPECT_EQ(info.GetCount(), 5u);
    EXPECT_EQ(info.GetBulletFont(), "Times New Roman");
    EXPECT_EQ(info.GetSymbol("standard/square"), wxString(wxUniChar(0x25AA)));
    EXPECT_EQ(info.GetSymbolNames()[4], "standard/triangle");
    EXPECT_EQ(info.GetSymbol("standard/star"), "");
    // Adding a name that is present already does not replace it: 5 symbols, this one and 5 more
    // standard ones make 11. The lookup returns the earliest entry, the bullet character and not
    // "o".
    info.Add("standard/circle", "o");
    info.InitStandardSymbols();
    EXPECT_EQ(info.GetCount(), 11u);
    EXPECT_EQ(info.GetBulletSymbol("standard/circle"), wxString(wxUniChar(0x2022)));
    // Clearing drops the symbols but keeps the font.
    info.Clear();
    EXPECT_EQ(info.GetCount(), 0u);
    EXPECT_EQ(info.GetBulletFont(), "Times New Roman");
}

TEST(BulletInfo, StreamFormRoundTripsAndRefusesShortInput)
{
    wxBulletInfo info;
    wxMemoryOutputStream out;
    ASSERT_TRUE(info.Write(out));
    const std::string bytes = qmMemoryBytes(out);
    // The stream holds one header group with the count and the font, then a name and value group
    // per symbol, each group closed by an end record.
    std::vector<qmRecord> expected = {qmLong("symbol-count", 5), qmStr("bullet-font", "Times New Roman"), qmEnd()};
    for (size_t i = 0; i < 5; ++i)
        qmAppend(expected, {qmStr("symbol-name", info.GetSymbolNames()[i]),
                            qmStr("symbol-value", info.GetSymbolValues()[i]), qmEnd()});
    EXPECT_EQ(bytes, qmEncodeRecords(expected, true));

    wxBulletInfo read;
    // Emptied and given another font, so equality after reading can only come from the stream and
    // not from the constructor's defaults.
    read.Clear();
    read.SetBulletFont("x");
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read.Read(in));
    EXPECT_TRUE(read == info);
    EXPECT_EQ(read.GetSymbolNames(), info.GetSymbolNames());

    // Cuts the stream at each length short of the whole, the empty stream included. A fresh object
    // per cut keeps one failed read from influencing the next.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        wxMemoryInputStream short_(bytes.data(), cut);
        wxBulletInfo partial;
        ASSERT_FALSE(partial.Read(short_)) << cut;
    }
    // The header promises 2147483647 symbols and none follow. The read must fail, and the five
    // symbols left from the round trip must be gone.
    const std::string huge = qmEncodeRecords({qmLong("symbol-count", 0x7FFFFFFF), qmEnd()}, true);
    wxMemoryInputStream hugeIn(huge.data(), huge.size());
    EXPECT_FALSE(read.Read(hugeIn));
    EXPECT_EQ(read.GetCount(), 0u);

    // Compares lists of different length from both sides, since a comparison that walks only the
    // left-hand list would find its single entry matched.
    wxBulletInfo shorter;
    shorter.Clear();
    shorter.Add("standard/circle", wxString(wxUniChar(0x2022)));
    EXPECT_FALSE(shorter == info);
    EXPECT_FALSE(info == shorter);
}

} // namespace
