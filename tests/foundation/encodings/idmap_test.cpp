// Identifier maps read from lists of "#define NAME number" lines in resource archives.
#include "foundation/encodings/idmap.h"
#include "foundation/text/testarchive.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

TEST(IdMap, ParseIdLine)
{
    // The name is filled in even when the line is refused for lack of a number, as with ID_HALF. A
    // word in the number's place is accepted but leaves the number alone, and "12abc" is read as
    // far as its digits go.
    const struct { const char* line; bool ok; const char* name; int number; } cases[] = {
        {"#define ID_OK 5100", true, "ID_OK", 5100},
        {"  #define   ID_CANCEL    -7   trailing words", true, "ID_CANCEL", -7},
        {"#define ID_HALF", false, "ID_HALF", 99},
        {"#define ID_TEXT abc", true, "ID_TEXT", 99},
        {"#define ID_MIXED 12abc", true, "ID_MIXED", 12},
        {"justoneword", false, "", 99},
        {"", false, "", 99},
    };
    for (const auto& k : cases)
    {
        wxString name;
        // The starting value shows whether the parser wrote a number: 99 afterwards means it did
        // not.
        int number = 99;
        EXPECT_EQ(k.ok, wxIdMap::ParseIdLine(k.line, name, number)) << k.line;
        EXPECT_EQ(k.name, name) << k.line;
        EXPECT_EQ(k.number, number) << k.line;
    }
}

namespace {

// Two archives whose ids.h lists disagree on purpose. ID_SAVE occurs twice in the first, each list
// has one name the other lacks, and the shared names come in a different order, so matching by
// position would give wrong pairs.
struct Archives
{
    Archives()
    {
        qmWriteTestArchive(dir.File("first.bin"),
                           {{"ids.h", "#define ID_OPEN 100\n#define ID_SAVE 101\nnot a definition\n"
                                      "#define ID_ONLY_FIRST 102\n#define ID_SAVE 150\n"},
                            {"empty.h", ""}});
        qmWriteTestArchive(dir.File("second.bin"),
                           {{"ids.h", "#define ID_SAVE 201\n#define ID_OPEN 200\n#define ID_ONLY_SECOND 202\n"},
                            {"empty.h", "\n\n"}});
    }
    qmTempDir dir;
};

} // namespace

TEST(IdMap, FirstListAloneFillsTheNameMap)
{
    Archives a;
    wxIdMap map;
    ASSERT_TRUE(map.LoadIdMaps(a.dir.Path(), "first.bin", wxString(), "ids.h", "ids.h"));
    EXPECT_EQ(100, map.GetId("ID_OPEN"));
    EXPECT_EQ(150, map.GetId("ID_SAVE")); // a later line overwrites an earlier one
    EXPECT_EQ(102, map.GetId("ID_ONLY_FIRST"));
    // Names are matched by case, and an unknown name gives -1.
    EXPECT_EQ(-1, map.GetId("id_open"));
    EXPECT_TRUE(map.GetNumberMap().empty());
    // While the number map is empty, a number translates to itself.
    EXPECT_EQ(7, map.TranslateId(7));
}

TEST(IdMap, SecondListReplacesNamesAndMapsNumbers)
{
    Archives a;
    wxIdMap map;
    // With two lists, the names come from the second, and the number map links old to new through
    // the shared name: 100 is ID_OPEN in the first list, which is 200 in the second.
    ASSERT_TRUE(map.LoadIdMaps(a.dir.Path(), "first.bin", "second.bin", "ids.h", "ids.h"));
    EXPECT_EQ(200, map.GetId("ID_OPEN"));
    EXPECT_EQ(201, map.GetId("ID_SAVE"));
    EXPECT_EQ(202, map.GetId("ID_ONLY_SECOND"));
    EXPECT_EQ(-1, map.GetId("ID_ONLY_FIRST"));
    EXPECT_EQ(200, map.TranslateId(100));
    EXPECT_EQ(201, map.TranslateId(101)); // the first occurrence of ID_SAVE in the first list
    // 150 comes from the repeated ID_SAVE line and 102 from a name the second list lacks. Once the
    // number map has entries, numbers without a partner give -1 instead of themselves.
    EXPECT_EQ(-1, map.TranslateId(150));
    EXPECT_EQ(-1, map.TranslateId(102));
    EXPECT_EQ(2u, map.GetNumberMap().size());

    map.Clear();
    EXPECT_EQ(-1, map.GetId("ID_OPEN"));
    EXPECT_EQ(5, map.TranslateId(5));
}

TEST(IdMap, MissingOrEmptySecondListActsAsNone)
{
    Archives a;
    // A list without definitions, a missing entry and a missing archive are treated alike: loading
    // succeeds with the first list's names.
    const struct { const char* archive; const char* entry; } seconds[] = {
        {"second.bin", "empty.h"}, {"second.bin", "missing.h"}, {"missing.bin", "ids.h"}};
    for (const auto& s : seconds)
    {
        wxIdMap map;
        ASSERT_TRUE(map.LoadIdMaps(a.dir.Path(), "first.bin", s.archive, "ids.h", s.entry)) << s.archive << s.entry;
        EXPECT_EQ(100, map.GetId("ID_OPEN"));
        EXPECT_TRUE(map.GetNumberMap().empty());
    }
}

TEST(IdMap, MissingFirstListTouchesNothing)
{
    Archives a;
    wxIdMap map;
    // This load gives the map contents to lose. Had a failed load below applied the second list,
    // ID_OPEN would be 200 and the number map would be filled.
    ASSERT_TRUE(map.LoadIdMaps(a.dir.Path(), "first.bin", wxString(), "ids.h", wxString()));
    EXPECT_FALSE(map.LoadIdMaps(a.dir.Path(), "missing.bin", "second.bin", "ids.h", "ids.h"));
    EXPECT_FALSE(map.LoadIdMaps(a.dir.Path(), "first.bin", "second.bin", "missing.h", "ids.h"));
    EXPECT_EQ(100, map.GetId("ID_OPEN"));
    EXPECT_TRUE(map.GetNumberMap().empty());
}
