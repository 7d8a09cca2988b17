/*
 * Runs one set of tests over two array types that own their elements, one of contents items and
 * one of HTML files. OwningArrayTraits hides how an element is made, named and renamed, so the
 * test bodies deal only in short names. Of() builds an array from such names and Names() turns it
 * back into a text to compare.
 */
#include "ebook/model/htmlfile.h"
#include "ebook/model/navmap.h"

#include <gtest/gtest.h>

namespace
{
// How the generic test makes and tells apart the elements of each array type.
template <class Array>
struct OwningArrayTraits;

// The title serves as the name; Rename() leaves the target made from the old name as it is.
template <>
struct OwningArrayTraits<ebNavMapItemArray>
{
    using Element = ebNavMapItem;
    static Element Make(const wxString& name) { return ebNavMapItem(1, name, name + wxS(".xhtml")); }
    static wxString Name(const Element& e) { return e.GetTitle(); }
    static void Rename(Element& e, const wxString& name) { e.SetTitle(name); }
};

template <>
struct OwningArrayTraits<ebHtmlFileArray>
{
    using Element = ebHtmlFile;
    static Element Make(const wxString& name) { return ebHtmlFile(name); }
    static wxString Name(const Element& e) { return e.GetFileName(); }
    static void Rename(Element& e, const wxString& name) { e.SetFileName(name); }
};

template <class Array>
class OwningArrayTest : public ::testing::Test
{
protected:
    using T = OwningArrayTraits<Array>;

    Array Of(std::initializer_list<const char*> names)
    {
        Array array;
        for (const char* name : names)
            array.Add(T::Make(name));
        return array;
    }

    // Joins the names with commas, so one comparison checks count, order and content together.
    wxString Names(const Array& array)
    {
        wxString names;
        for (size_t i = 0; i < array.GetCount(); ++i)
            names += (i ? wxS(",") : wxS("")) + T::Name(array[i]);
        return names;
    }
};

using OwningArrayTypes = ::testing::Types<ebNavMapItemArray, ebHtmlFileArray>;
TYPED_TEST_SUITE(OwningArrayTest, OwningArrayTypes);

TYPED_TEST(OwningArrayTest, AddAndInsertStoreDistinctCopies)
{
    using T = typename TestFixture::T;
    auto original = T::Make("a");
    TypeParam array;
    array.Add(original, 3);
    // Adding zero copies is allowed and changes nothing.
    array.Add(original, 0);
    ASSERT_EQ(3u, array.GetCount());
    T::Rename(array[1], "changed");
    // Only the middle element changed, so the three copies are separate objects. Names() needs
    // this-> because the base class depends on a template parameter.
    EXPECT_EQ("a,changed,a", this->Names(array));
    EXPECT_EQ("a", T::Name(original));

    array.Insert(T::Make("x"), 1, 2);
    EXPECT_EQ("a,x,x,changed,a", this->Names(array));
    // An element of the array itself may be added again.
    array.Add(array[3]);
    EXPECT_EQ("a,x,x,changed,a,changed", this->Names(array));
}

// Index() looks for the object itself, not an equal one: a copy of the first "a" gives -1, and the
// second "a" gives 2. Searching from the end changes no result.
TYPED_TEST(OwningArrayTest, IndexComparesIdentityFromEitherEnd)
{
    using T = typename TestFixture::T;
    TypeParam array = this->Of({"a", "b", "a"});
    const auto copy = array[0];
    EXPECT_EQ(-1, array.Index(copy));
    EXPECT_EQ(0, array.Index(array[0]));
    EXPECT_EQ(2, array.Index(array[2], true));
    EXPECT_EQ(1, array.Index(array[1], true));
    (void)sizeof(T);
}

TYPED_TEST(OwningArrayTest, RemoveClearAndOutOfRange)
{
    TypeParam array = this->Of({"a", "b", "c", "d"});
    // With four elements, positions 5 and 4 both lie past the last one and are ignored.
    array.RemoveAt(5);
    array.RemoveAt(4);
    EXPECT_EQ("a,b,c,d", this->Names(array));
    array.RemoveAt(1, 2);
    EXPECT_EQ("a,d", this->Names(array));
    // The count is cut to what is there: ten are asked for from position 1, and only "d" goes.
    array.RemoveAt(1, 10);
    EXPECT_EQ("a", this->Names(array));
    array.Clear();
    EXPECT_TRUE(array.IsEmpty());
}

TYPED_TEST(OwningArrayTest, CopyAppendsAssignmentReplaces)
{
    using T = typename TestFixture::T;
    TypeParam two = this->Of({"b", "c"});
    TypeParam one = this->Of({"a"});
    // Copy() on an array appends, while the assignment below drops the old elements first.
    one.Copy(two);
    EXPECT_EQ("a,b,c", this->Names(one));
    T::Rename(one[1], "changed");
    EXPECT_EQ("b,c", this->Names(two));

    TypeParam longer = this->Of({"x", "y", "z"});
    longer = two;
    EXPECT_EQ("b,c", this->Names(longer));
    TypeParam constructed(longer);
    EXPECT_EQ("b,c", this->Names(constructed));
    EXPECT_NE(&constructed[0], &longer[0]);
    // Self-assignment must not clear the elements before they are copied.
    longer = longer;
    EXPECT_EQ("b,c", this->Names(longer));
}

// The first form gets pointers to element pointers and returns a signed int; the second gets
// references and returns true when the first belongs before the second, so > sorts downwards.
TYPED_TEST(OwningArrayTest, SortTakesEitherComparisonForm)
{
    using T = typename TestFixture::T;
    using Element = typename T::Element;
    TypeParam array = this->Of({"c", "a", "b"});
    array.Sort([](Element** first, Element** second) -> int { return T::Name(**first).Cmp(T::Name(**second)); });
    EXPECT_EQ("a,b,c", this->Names(array));
    array.Sort([](const Element& first, const Element& second) { return T::Name(first) > T::Name(second); });
    EXPECT_EQ("c,b,a", this->Names(array));
}
} // namespace
