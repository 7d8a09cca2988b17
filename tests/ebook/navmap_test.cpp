/*
 * Tests the navigation map, its items and the page map as plain data: defaults, copying,
 * comparing, sorting and storage in a stream. A stored map is a header block with the item count
 * and any texts, followed by one block for each item, each closed by an end record.
 * ebTestWritten() gives the bytes of a map and ebTestRead() loads bytes into one and tells whether
 * that worked. ebTestRecords() builds streams by hand, which lets the tests form headers and items
 * that the writer itself would not produce.
 */
#include "ebook/model/navmap.h"
#include "ebookstreams.h"

#include <gtest/gtest.h>

namespace
{
// Sets every text of the map, and turns off both flags of the second item. Those flags are on by
// default, so a round trip that lost them would give a different map.
ebNavMap TwoItemMap()
{
    ebNavMap map;
    map.SetId(wxS("toc"));
    map.SetType(wxS("landmarks"));
    map.SetTitle(wxS("Contents"));
    map.GetItems().Add(ebNavMapItem(1, wxS("One"), wxS("ch1.xhtml"), wxS("n1")));
    ebNavMapItem second(2, wxS("Two"), wxS("ch2.xhtml#a"), wxS("n2"));
    second.SetShowInContents(false);
    second.SetShowInNavMap(false);
    map.GetItems().Add(second);
    return map;
}

TEST(NavMapTest, ItemsAndMapsCopyDeeply)
{
    ebNavMapItem item;
    EXPECT_EQ(0, item.GetLevel());
    EXPECT_TRUE(item.GetShowInContents());
    EXPECT_TRUE(item.GetShowInNavMap());
    item.SetLevel(3);
    item.SetShowInNavMap(false);
    item.SetTitle(wxS("kept"));
    // Init() puts the level back from 3 to 0 but leaves the title alone.
    item.Init();
    EXPECT_EQ(ebNavMapItem(0, wxS("kept"), wxString()), item);

    const ebNavMap map = TwoItemMap();
    ebNavMap copy(map);
    EXPECT_EQ(map, copy);
    // Changing an item of the copy must leave the source at level 1, which would fail if the two
    // maps shared their items.
    copy.GetItems()[0].SetLevel(5);
    EXPECT_NE(map, copy);
    EXPECT_EQ(1, map.GetItems()[0].GetLevel());
    copy = map;
    copy.SetType(wxS("other"));
    EXPECT_NE(map, copy);
    copy.Copy(map);
    copy.GetItems().RemoveAt(1);
    EXPECT_NE(map, copy);
}

TEST(NavMapTest, StreamRoundTripsAndHeaderTexts)
{
    const ebNavMap map = TwoItemMap();
    ebNavMap read;
    // This item must be gone afterwards: reading replaces the items a map already holds instead of
    // adding to them.
    read.GetItems().Add(ebNavMapItem(1, wxS("stale"), wxS("x.xhtml")));
    ASSERT_TRUE(ebTestRead(read, ebTestWritten(map)));
    EXPECT_EQ(map, read);

    // Empty texts are not written; reading keeps the reader's texts.
    ebNavMap plain;
    plain.GetItems().Add(ebNavMapItem(1, wxS("Only"), wxS("a.xhtml")));
    const std::string bytes = ebTestWritten(plain);
    // For a map without id, type or title the header is just the count and the end record. Only
    // the start of the bytes is compared, as the item block follows.
    const std::string header = ebTestRecords([](wxNamedVariantStream& r) {
        r.WriteLong(1, wxS("navmap-item-count"));
        r.WriteEnd();
    });
    EXPECT_EQ(header, bytes.substr(0, header.size()));
    ebNavMap titled;
    titled.SetTitle(wxS("Kept"));
    ASSERT_TRUE(ebTestRead(titled, bytes));
    EXPECT_EQ(wxS("Kept"), titled.GetTitle());
    ASSERT_EQ(1u, titled.GetItems().GetCount());
    EXPECT_EQ(wxS("Only"), titled.GetItems()[0].GetTitle());
}

// A count of zero or below reads as an empty map and is no error, even with a further block in the
// stream.
TEST(NavMapTest, CountsAndUnknownRecords)
{
    struct Case
    {
        const char* what;
        long count;
        size_t items;
    };
    for (const Case& c : {Case{"zero", 0, 0}, Case{"negative", -4, 0}})
    {
        ebNavMap map;
        EXPECT_TRUE(ebTestRead(map, ebTestRecords([&c](wxNamedVariantStream& r) {
            r.WriteLong(c.count, wxS("navmap-item-count"));
            r.WriteEnd();
            r.WriteString(wxS("never read"), wxS("navmap-item-title"));
            r.WriteEnd();
        }))) << c.what;
        EXPECT_EQ(c.items, map.GetItems().GetCount()) << c.what;
    }

    // Unknown names are skipped; a missing field keeps the item's default.
    ebNavMap map;
    // There is an unknown text in the header and an unknown flag in the item, so skipping has to
    // work in both blocks and must step over the value to reach the next record.
    ASSERT_TRUE(ebTestRead(map, ebTestRecords([](wxNamedVariantStream& r) {
        r.WriteLong(1, wxS("navmap-item-count"));
        r.WriteString(wxS("x"), wxS("navmap-unknown"));
        r.WriteEnd();
        r.WriteString(wxS("T"), wxS("navmap-item-title"));
        r.WriteBool(true, wxS("navmap-item-extra"));
        r.WriteBool(false, wxS("navmap-item-show-in-navmap"));
        r.WriteEnd();
    })));
    ASSERT_EQ(1u, map.GetItems().GetCount());
    // No level was in the stream, so the item keeps level 0, and its title and cleared flag come
    // from the known records.
    ebNavMapItem expected(0, wxS("T"), wxString());
    expected.SetShowInNavMap(false);
    EXPECT_EQ(expected, map.GetItems()[0]);
}

// A failed read keeps what was complete before the damage. Cutting one byte off the header still
// leaves the title set but gives no items; cutting one byte off the whole stream loses the second
// item and keeps the first.
TEST(NavMapTest, DamagedStreamsKeepCompleteItemsOnly)
{
    const std::string whole = ebTestWritten(TwoItemMap());
    const std::string firstTwoBlocks = ebTestRecords([](wxNamedVariantStream& r) {
        r.WriteLong(2, wxS("navmap-item-count"));
        r.WriteString(wxS("toc"), wxS("navmap-id"));
        r.WriteString(wxS("landmarks"), wxS("navmap-type"));
        r.WriteString(wxS("Contents"), wxS("navmap-title"));
        r.WriteEnd();
    });
    // Cut inside the header, after the header, after the first item and inside the second.
    struct Case
    {
        size_t length;
        size_t items;
        bool titleRead;
    };
    for (const Case& c : {Case{0, 0, false}, Case{10, 0, false}, Case{firstTwoBlocks.size() - 1, 0, true},
                          Case{firstTwoBlocks.size(), 0, true}, Case{whole.size() - 1, 1, true}})
    {
        ebNavMap map;
        EXPECT_FALSE(ebTestRead(map, whole.substr(0, c.length))) << c.length;
        EXPECT_EQ(c.items, map.GetItems().GetCount()) << c.length;
        EXPECT_EQ(c.titleRead, map.GetTitle() == wxS("Contents")) << c.length;
    }

    // A count far beyond what the input holds makes nothing and is reported at once.
    for (long count : {3L, 100000L, 2147483647L})
    {
        ebNavMap map;
        EXPECT_FALSE(ebTestRead(map, ebTestRecords([count](wxNamedVariantStream& r) {
            r.WriteLong(count, wxS("navmap-item-count"));
            r.WriteEnd();
            r.WriteString(wxS("One"), wxS("navmap-item-title"));
            r.WriteEnd();
        }))) << count;
        EXPECT_EQ(0u, map.GetItems().GetCount()) << count;
    }

    // Garbage in place of the first item's type name.
    std::string garbage = whole;
    // Six bytes replace six, so the length stays the same and the read fails on content, not on a
    // short stream.
    garbage.replace(firstTwoBlocks.size() + 4, 6, "zzzzzz");
    ebNavMap map;
    EXPECT_FALSE(ebTestRead(map, garbage));
    EXPECT_EQ(0u, map.GetItems().GetCount());
}

// Plain code order would put "Zebra" before "apple" and the quoted and accented titles last. Here
// the quoted Bee sorts as "bee" and the accented title as "eclair", between "cat;" and "Zebra",
// while the titles themselves stay unchanged. The literals are split because a hex escape would
// otherwise take in the following c or B as another digit.
TEST(NavMapTest, SortByTitleIgnoresAccentsPunctuationAndCase)
{
    ebNavMap map;
    for (const char* title : {"Zebra", "apple", "\xC3\x89" "clair", "\xE2\x80\x9C" "Bee\xE2\x80\x9D", "cat;"})
        map.GetItems().Add(ebNavMapItem(1, wxString::FromUTF8(title), wxS("x.xhtml")));
    map.SortByTitle();
    wxString order;
    for (size_t i = 0; i < map.GetItems().GetCount(); ++i)
        order += map.GetItems()[i].GetTitle() + wxS("|");
    EXPECT_EQ(wxString::FromUTF8("apple|\xE2\x80\x9C" "Bee\xE2\x80\x9D|cat;|\xC3\x89" "clair|Zebra|"), order);
}

// Names decide the count: two names and one target make two pages, and the page without a target
// gives an empty text.
TEST(PageMapTest, CountIsTheNumberOfNames)
{
    ebPageMap pages;
    EXPECT_TRUE(pages.IsEmpty());
    pages.GetPageNames().push_back(wxS("i"));
    pages.GetPageNames().push_back(wxS("ii"));
    pages.GetPageTargets().push_back(wxS("ch1.xhtml#p1"));
    EXPECT_EQ(2u, pages.GetCount());
    EXPECT_EQ(wxS("ii"), pages.GetPageName(1));
    EXPECT_EQ(wxS("ch1.xhtml#p1"), pages.GetPageTarget(0));
    EXPECT_TRUE(pages.GetPageTarget(1).empty());

    ebPageMap copy(pages);
    EXPECT_EQ(pages, copy);
    // The number of names is unchanged, so the difference found next shows that targets are
    // compared too.
    copy.GetPageTargets().push_back(wxS("ch1.xhtml#p2"));
    EXPECT_NE(pages, copy);
    copy = pages;
    EXPECT_EQ(pages, copy);
}
} // namespace
