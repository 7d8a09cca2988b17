/*
 * Pins down how attribute text turns into numbers, flags, strings and colours and back, and how
 * the owning object list copies and frees its items. The conversions are driven by tables, one row
 * for each input with its expected results, and a trace names the row that failed. The writing
 * tests compare exact text, since the output has to match the form of real files in whatever
 * locale is set. The list test counts living objects, so a leak or a double delete shows up as a
 * wrong total.
 */
#include "fdx/values.h"
#include "foundation/text/textclean.h"
#include "fdxtestsupport.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <clocale>

namespace
{
// One text read as three kinds. The rows show that a number is taken from the front of the text,
// so "12pt" gives 12, and that text without one gives 0. Whole numbers are clamped to the range of
// int: "99999999999" reads as 2147483647. A comma serves as the decimal sign, so "2,5" is 2.5 as a
// real but 2 as an int.
struct FDXValueReadCase
{
    const char* text;
    int asInt;
    double asReal;
    // Only "Yes" and "1" are true; the comparison is case-sensitive, so "yes" and "YES" are false.
    bool asFlag;
};

// Attribute text to field, for each kind at once.
const FDXValueReadCase kFDXValueReadCases[] = {
    {"12", 12, 12.0, false},
    {"12pt", 12, 12.0, false},
    {"abc", 0, 0.0, false},
    {"  -7", -7, -7.0, false},
    {"+3", 3, 3.0, false},
    {"2,5", 2, 2.5, false},
    {"2.56", 2, 2.56, false},
    {"-0.10", 0, -0.1, false},
    {"99999999999", 2147483647, 99999999999.0, false},
    {"-99999999999", -2147483647 - 1, -99999999999.0, false},
    {"Yes", 0, 0.0, true},
    {"1", 1, 1.0, true},
    {"yes", 0, 0.0, false},
    {"YES", 0, 0.0, false},
    {"true", 0, 0.0, false},
    {"", 0, 0.0, false},
};

TEST(FDXValues, AttributeTextReadsIntoEachKind)
{
    for (const FDXValueReadCase& c : kFDXValueReadCases)
    {
        SCOPED_TRACE(c.text);
        wxXmlNode element(wxXML_ELEMENT_NODE, "E");
        element.AddAttribute("V", c.text);
        // The fields start at values that no row expects, and the flag at the opposite of its
        // expected value, so a reader that returns true without storing anything is caught.
        int i = -99;
        double r = -99.0;
        bool f = !c.asFlag;
        wxString s;
        EXPECT_TRUE(FDXReadIntAttribute(&element, "V", i));
        EXPECT_TRUE(FDXReadRealAttribute(&element, "V", r));
        EXPECT_TRUE(FDXReadBoolAttribute(&element, "V", f));
        EXPECT_TRUE(FDXReadStringAttribute(&element, "V", s));
        EXPECT_EQ(i, c.asInt);
        EXPECT_NEAR(r, c.asReal, 1e-9);
        EXPECT_EQ(f, c.asFlag);
        EXPECT_EQ(s, c.text);
    }
}

TEST(FDXValues, MissingAttributeLeavesEveryFieldAlone)
{
    // The element has an attribute, but under another name. Each reader must return false and
    // leave the field as it was, which is what lets a model keep its defaults for attributes a
    // file omits.
    wxXmlNode element(wxXML_ELEMENT_NODE, "E");
    element.AddAttribute("Other", "5");
    int i = 42;
    double r = 4.2;
    bool f = true;
    wxString s = "kept";
    EXPECT_FALSE(FDXReadIntAttribute(&element, "V", i));
    EXPECT_FALSE(FDXReadRealAttribute(&element, "V", r));
    EXPECT_FALSE(FDXReadBoolAttribute(&element, "V", f));
    EXPECT_FALSE(FDXReadStringAttribute(&element, "V", s));
    EXPECT_EQ(i, 42);
    EXPECT_EQ(r, 4.2);
    EXPECT_TRUE(f);
    EXPECT_EQ(s, "kept");
}

// One value with both of its written forms. The float 7.3f is not exactly 7.3 once widened to
// double, yet must be written as "7.3" without stray digits. Both -0.001 and -0.0 must come out
// without a minus sign.
struct FDXRealWriteCase
{
    double value;
    const char* inches;
    const char* shortForm;
};

// The forms real files use: inches with two decimals, spacing and version without trailing zeros.
const FDXRealWriteCase kFDXRealWriteCases[] = {
    {0.0, "0.00", "0"},
    {1.0, "1.00", "1"},
    {1.5, "1.50", "1.5"},
    {1.25, "1.25", "1.25"},
    {2.5, "2.50", "2.5"},
    {-0.1, "-0.10", "-0.1"},
    {7.38, "7.38", "7.38"},
    {7.75, "7.75", "7.75"},
    {100.0, "100.00", "100"},
    {static_cast<double>(7.3f), "7.30", "7.3"},
    {-0.001, "0.00", "0"},
    {-0.0, "0.00", "0"},
    {12.0, "12.00", "12"},
};

TEST(FDXValues, RealsAreWrittenInTheFormsOfRealFilesInEveryLocale)
{
    // A locale with a decimal comma must not leak into the file.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // When the locale is not installed, setlocale returns null and changes nothing, so the loop
    // below still runs, only in the locale that was already set.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const FDXRealWriteCase& c : kFDXRealWriteCases)
    {
        SCOPED_TRACE(c.inches);
        EXPECT_EQ(FDXFormatInches(c.value), c.inches);
        EXPECT_EQ(FDXFormatShortReal(c.value), c.shortForm);
        // What is written reads back as the value it stands for.
        EXPECT_EQ(FDXFormatInches(wxParseDecimalNumber(c.inches)), c.inches);
    }
    // The locale belongs to the whole process and would affect later tests. Its name was copied
    // into a string because the pointer setlocale returns may be overwritten by the next call.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!german)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; checked in the C locale only";
}

TEST(FDXValues, WrittenAttributesKeepTheOrderTheyWereAdded)
{
    // The names are deliberately not in alphabetical order, so sorting would show. The real 2.56
    // keeps two decimals while the short real 1.0 becomes "1", and the ampersand and angle
    // brackets are escaped on the way out.
    const std::string xml = FDXTestWriteOne("E", [](wxXmlNode* e) {
        FDXAddStringAttribute(e, "Zed", "a & b");
        FDXAddIntAttribute(e, "Alpha", -3);
        FDXAddRealAttribute(e, "Mid", 2.56);
        FDXAddShortRealAttribute(e, "Spacing", 1.0);
        FDXAddBoolAttribute(e, "On", true);
        FDXAddBoolAttribute(e, "Off", false);
        FDXAddChildElement(e, wxXML_ELEMENT_NODE, "Second");
        FDXAddChildElement(e, wxXML_ELEMENT_NODE, "First", "text <1>");
    });
    EXPECT_NE(xml.find("<E Zed=\"a &amp; b\" Alpha=\"-3\" Mid=\"2.56\" Spacing=\"1\" On=\"Yes\" Off=\"No\">\n"
                       "  <Second/>\n  <First>text &lt;1&gt;</First>\n"),
              std::string::npos)
        << xml;
    auto document = FDXTestParse(xml);
    ASSERT_TRUE(document);
    wxString back;
    EXPECT_TRUE(FDXReadStringAttribute(FDXTestFirstElement(*document), "Zed", back));
    EXPECT_EQ(back, "a & b");
}

TEST(FDXValues, TextListsTakeElementChildrenOnlyWhateverTheirNames)
{
    // The list already holds an entry, and reading appends after it: 1 + 3 = 4. The comment and
    // the line breaks add nothing, the spaces inside " two " are kept, and the empty W still gives
    // an empty entry.
    auto document = FDXTestParse("<L>\n  <Word>one</Word>\n  <Other> two </Other><!-- c --><W/>\n</L>");
    ASSERT_TRUE(document);
    wxArrayString list;
    list.Add("before");
    FDXReadTextList(document->GetRoot(), list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], "one");
    EXPECT_EQ(list[2], " two ");
    EXPECT_EQ(list[3], "");
}

// A colour text, the bytes it should give and the text written back. With two bytes for each
// channel only the first is used, so "#FF00FF00FF00" reads as 255, 255, 255 and is written as
// "#FFFFFFFFFFFF". The leading "#" may be missing, and channels that a short text lacks are 0.
struct FDXColourCase
{
    const char* text;
    unsigned char r, g, b;
    const char* written;
};

const FDXColourCase kFDXColourCases[] = {
    {"#FFFFFFFFFFFF", 255, 255, 255, "#FFFFFFFFFFFF"},
    {"#000000000000", 0, 0, 0, "#000000000000"},
    {"#0000FFFF0000", 0, 255, 0, "#0000FFFF0000"},
    {"0000ffff0000", 0, 255, 0, "#0000FFFF0000"},
    {"#808080808080", 128, 128, 128, "#808080808080"},
    {"#CCCC7F7F3232", 0xCC, 0x7F, 0x32, "#CCCC7F7F3232"},
    {"#FF00FF00FF00", 255, 255, 255, "#FFFFFFFFFFFF"},
    {"#FFFF", 255, 0, 0, "#FFFF00000000"},
    {"", 0, 0, 0, "#000000000000"},
};

TEST(FDXValues, ColoursReadTheHighByteAndWriteItTwice)
{
    for (const FDXColourCase& c : kFDXColourCases)
    {
        SCOPED_TRACE(c.text);
        const wxColour colour = FDXColourFromString(c.text);
        EXPECT_EQ(colour.Red(), c.r);
        EXPECT_EQ(colour.Green(), c.g);
        EXPECT_EQ(colour.Blue(), c.b);
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
        EXPECT_EQ(FDXColourToString(colour), c.written);
    }
}

// A counted item, to see that the list copies and deletes what it should.
struct FDXCountedItem
{
    // Raised by both constructors and lowered by the destructor, so it equals the number of items
    // in existence at any moment.
    static int alive;
    int value;
    explicit FDXCountedItem(int v = 0) : value(v) { ++alive; }
    FDXCountedItem(const FDXCountedItem& o) : value(o.value) { ++alive; }
    ~FDXCountedItem() { --alive; }
    bool operator==(const FDXCountedItem& o) const { return value == o.value; }
};
int FDXCountedItem::alive = 0;

TEST(FDXObjectArray, StoresCopiesAndOwnsThem)
{
    {
        // The inner scope ends the lists and the item before the last check, which expects a total
        // of 0. Adding with a count of 0 stores nothing. Changing item afterwards leaves the
        // stored 7 alone because the list holds copies.
        FDXObjectArray<FDXCountedItem> list;
        FDXCountedItem item(7);
        list.Add(item, 3);
        list.Add(item, 0);
        ASSERT_EQ(list.GetCount(), 3u);
        EXPECT_NE(&list.Item(0), &item);
        EXPECT_NE(&list.Item(0), &list.Item(1));
        item.value = 8;
        EXPECT_EQ(list.Item(2).value, 7);

        // The values go from 7 7 7 to 1 7 7 7, then to 1 7 2 2 7 7. The temporaries passed in are
        // gone by the end of each statement and do not enter the total checked below.
        list.Insert(FDXCountedItem(1), 0);
        list.Insert(FDXCountedItem(2), 2, 2);
        ASSERT_EQ(list.GetCount(), 6u);
        EXPECT_EQ(list[0].value, 1);
        EXPECT_EQ(list[2].value, 2);
        EXPECT_EQ(list[3].value, 2);

        FDXObjectArray<FDXCountedItem> copy(list);
        copy.Item(0).value = 100;
        EXPECT_EQ(list[0].value, 1);
        EXPECT_EQ(FDXCountedItem::alive, 1 + 6 + 6);

        // Positions at or past the end are ignored. Removing two from position 1 leaves 1 2 7 7,
        // and a count that runs past the end is cut short, leaving 1 2.
        list.RemoveAt(6);
        list.RemoveAt(60, 2);
        EXPECT_EQ(list.GetCount(), 6u);
        list.RemoveAt(1, 2);
        ASSERT_EQ(list.GetCount(), 4u);
        EXPECT_EQ(list[1].value, 2);
        list.RemoveAt(2, 10);
        EXPECT_EQ(list.GetCount(), 2u);

        // Assignment must free the six items copy held: one local item and two in each list make
        // 5.
        copy = list;
        EXPECT_TRUE(copy == list);
        EXPECT_EQ(FDXCountedItem::alive, 1 + 2 + 2);

        // DeleteAll leaves the count at 2, and only Clear brings it to 0. What then remains alive
        // is the local item and the two in copy.
        list.DeleteAll();
        EXPECT_EQ(list.GetCount(), 2u);
        list.Clear();
        EXPECT_EQ(list.GetCount(), 0u);
        EXPECT_EQ(FDXCountedItem::alive, 1 + 2);
    }
    EXPECT_EQ(FDXCountedItem::alive, 0);
}
} // namespace
