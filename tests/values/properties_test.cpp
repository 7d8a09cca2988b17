/*
 * Checks how variant data is shared and separated, and how two property collections find, compare
 * and copy their entries. wxVariantAllocExclusive separates the data of a whole wxVariant, while
 * the AllocExclusive method works a level lower, on a payload that several data objects can point
 * to. The small classes here supply the type-specific overrides for both paths. The collection
 * tests then cover name lookup, equality regardless of order, and who owns a property before it is
 * added and after it is removed.
 */
#include "values/clonablevariant.h"
#include "values/pvproperties.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

namespace
{
// A clonable value: a number held in data of our own.
class NumberData : public wxClonableVariantData
{
public:
    explicit NumberData(int value) : m_value(value) {}
    bool Eq(wxVariantData& other) const override
    {
        // The cast gives null for data of another class, so such a comparison is false and never
        // reads a foreign object.
        NumberData* o = dynamic_cast<NumberData*>(&other);
        return o && o->m_value == m_value;
    }
    wxString GetType() const override { return "number"; }
    // The clone starts with a reference count of its own. wxVariantAllocExclusive can separate
    // this type through it without knowing the class.
    wxVariantData* Clone() const override { return new NumberData(m_value); }
    int m_value;
};
}

TEST(VariantAllocExclusive, SeparatesSharedValuesOfEveryCopyableType)
{
    wxArrayString strings;
    strings.push_back("a");
    const wxVariant values[] = {wxVariant(wxString("text"), "n"), wxVariant(5L, "n"), wxVariant(true, "n"),
                                wxVariant(1.5, "n"), wxVariant(wxUniChar('x'), "n"),
                                wxVariant(wxDateTime(1, wxDateTime::Jan, 2020), "n"), wxVariant(strings, "n")};
    for (const wxVariant& original : values)
    {
        wxVariant first(original);
        wxVariant copy(first);
        // Makes sure that the two really share their data first; otherwise the different pointers
        // after the call would prove nothing.
        ASSERT_EQ(first.GetData(), copy.GetData());
        wxVariantAllocExclusive(copy);
        EXPECT_NE(first.GetData(), copy.GetData()) << original.GetType();
        EXPECT_TRUE(copy == first) << original.GetType();
        EXPECT_EQ("n", copy.GetName());
        EXPECT_EQ(original.GetType(), copy.GetType());
    }

    wxVariant first(wxString("before"));
    wxVariant copy(first);
    wxVariantAllocExclusive(copy);
    copy = wxString("after");
    EXPECT_EQ("before", first.GetString());

    // Data nobody else holds stays where it is; lists keep sharing.
    wxVariant alone(wxString("only"));
    // With a single holder there is nothing to separate, so the pointer must stay the same.
    wxVariantData* data = alone.GetData();
    wxVariantAllocExclusive(alone);
    EXPECT_EQ(data, alone.GetData());
    wxVariant list{wxVariantList()};
    wxVariant listCopy(list);
    wxVariantAllocExclusive(listCopy);
    // A list changed in place after this call therefore changes for both holders.
    EXPECT_EQ(list.GetData(), listCopy.GetData());
}

TEST(VariantAllocExclusive, ClonesClonableData)
{
    wxVariant first(new NumberData(3), "num");
    wxVariant copy(first);
    wxVariantAllocExclusive(copy);
    ASSERT_NE(first.GetData(), copy.GetData());
    // Writes straight into the data, past wxVariant's own assignment, so nothing but the
    // separation above keeps the 3 in the first variant.
    static_cast<NumberData*>(copy.GetData())->m_value = 4;
    EXPECT_EQ(3, static_cast<NumberData*>(first.GetData())->m_value);
    EXPECT_EQ("num", copy.GetName());
}

namespace
{
class CountedPayload : public wxVariantRefData
{
public:
    // The target must be a CountedPayload, since the cast is not checked.
    void CopyTo(wxVariantRefData* other) const override { static_cast<CountedPayload*>(other)->text = text; }
    bool Write(wxString& out) const override
    {
        out = text;
        return true;
    }
    wxString text;
};

// Supplies the type name and a fresh payload; counting and sharing are left to the base class.
class CountedData : public wxRefCountingVariantData
{
public:
    wxString GetType() const override { return "counted"; }

protected:
    wxVariantRefData* CreateRefData() const override { return new CountedPayload; }
};
}

// Object a starts without a payload, so writing fails until AllocExclusive creates one. Ref raises
// the count to 2, and AllocExclusive on b copies the text and brings the count of a back to 1.
TEST(RefCountingVariantData, SharesAndSeparatesPayloads)
{
    CountedData a, b;
    wxString text;
    EXPECT_FALSE(a.Write(text));
    a.AllocExclusive();
    static_cast<CountedPayload*>(a.GetRefData())->text = "shared";
    b.Ref(a);
    EXPECT_EQ(2, a.GetRefData()->GetRefCount());
    EXPECT_TRUE(a.Eq(b));
    b.AllocExclusive();
    // Both payloads hold "shared" by now, yet Eq is false: it asks for the same payload and not
    // for equal contents.
    EXPECT_FALSE(a.Eq(b));
    EXPECT_EQ(1, a.GetRefData()->GetRefCount());
    ASSERT_TRUE(b.Write(text));
    EXPECT_EQ("shared", text);
    b.UnRef();
    EXPECT_EQ(nullptr, b.GetRefData());
}

TEST(VariantProperties, LookupSetAndEquality)
{
    wxVariantProperties props;
    // Reading a missing name gives a null variant, zero or an empty string and adds nothing, as
    // the count of 4 below confirms.
    EXPECT_TRUE(props.Get("missing").IsNull());
    EXPECT_EQ(0, props.GetLong("missing"));
    EXPECT_EQ("", props.GetString("missing"));
    EXPECT_EQ(-1, props.Find("missing"));

    props.SetString("name", "first");
    props.SetString("name", "second");
    props.SetLong("count", 3);
    props.SetBool("flag", true);
    props.SetDouble("ratio", 0.25);
    EXPECT_EQ(4u, props.GetCount());
    EXPECT_EQ("second", props.GetString("name"));
    EXPECT_EQ(3, props.GetLong("count"));
    EXPECT_TRUE(props.GetBool("flag"));
    EXPECT_EQ(0.25, props.GetDouble("ratio"));
    EXPECT_EQ(-1, props.Find("Name"));

    // The new entry lands at index 4, behind the four set above. The result is a reference into
    // the collection, so a second call gives the same address.
    wxVariant& added = props.FindOrAdd("new");
    EXPECT_EQ("string", added.GetType());
    EXPECT_EQ(4, props.Find("new"));
    EXPECT_EQ(&added, &props.FindOrAdd("new"));

    // A name changed in place is found under its new name.
    props[0].SetName("renamed");
    EXPECT_EQ(0, props.Find("renamed"));
    EXPECT_EQ(-1, props.Find("name"));

    wxVariantProperties reversed;
    const wxArrayString names = props.GetNames();
    // The index is tested before it is lowered, so for five names the body sees 4 down to 0 and
    // the wrapped value is not used.
    for (size_t i = names.size(); i-- > 0;)
        reversed.Set(props.Get(names[i]));
    EXPECT_TRUE(props.Equals(reversed));
    reversed.SetLong("count", 4);
    EXPECT_FALSE(props.Equals(reversed));

    wxVariantProperties copy(props);
    copy.SetString("renamed", "changed");
    EXPECT_EQ("second", props.GetString("renamed"));
}

TEST(PvProperties, UniqueNamesOwnershipAndEquality)
{
    pvProperties set;
    EXPECT_EQ("", set.GetPropertyString("missing"));
    EXPECT_EQ(0u, set.GetCount());
    // For a name that exists, the existing property comes back and the second argument is ignored,
    // so the value stays "1".
    pvProperty* added = set.GetOrAddProperty("a", "1");
    EXPECT_EQ(added, set.GetOrAddProperty("a", "other"));
    EXPECT_EQ(1u, set.GetCount());
    EXPECT_EQ("1", set.GetPropertyString("a"));

    // A refused property still belongs to the caller, who has to delete it.
    pvProperty* duplicate = new pvProperty("a", "dup");
    EXPECT_FALSE(set.AddProperty(duplicate));
    delete duplicate;

    set.SetProperty(wxVariant(5L, "n"));
    EXPECT_EQ("long", set.FindProperty("n")->GetVariant().GetType());
    set.SetPropertyString("n", "five");
    EXPECT_EQ("string", set.FindProperty("n")->GetVariant().GetType());
    EXPECT_EQ("five", set.GetPropertyString("n"));
    set.SetVariant(wxVariant(2.5, "d"));
    EXPECT_EQ("a", set.GetProperty(0)->GetName());
    EXPECT_EQ("d", set.GetProperty(2)->GetName());
    EXPECT_EQ(nullptr, set.FindProperty("A"));

    pvProperties other;
    other.SetPropertyString("d", "new value");
    other.SetPropertyString("z", "last");
    other.SetPropertyString("y", "later");
    // Copy adds the names that are missing and leaves existing values alone: "d" stays 2.5, while
    // "z" and "y" are appended in their order, giving 3 + 2 = 5.
    set.Copy(other);
    EXPECT_EQ(set.GetPropertyString("d"), wxVariant(2.5).MakeString());
    ASSERT_EQ(5u, set.GetCount());
    EXPECT_EQ("z", set.GetProperty(3)->GetName());
    EXPECT_EQ("y", set.GetProperty(4)->GetName());

    pvProperties assigned;
    assigned.SetPropertyString("gone", "x");
    // Assign, in contrast to Copy, drops what the target held before.
    assigned.Assign(other);
    EXPECT_TRUE(assigned.Equals(other));
    EXPECT_EQ(nullptr, assigned.FindProperty("gone"));

    // Values compare as text, whatever their types; order does not matter.
    pvProperties texts, numbers;
    texts.SetPropertyString("a", "5");
    texts.SetPropertyString("b", "x");
    numbers.SetPropertyString("b", "x");
    numbers.SetProperty(wxVariant(5L, "a"));
    EXPECT_TRUE(texts.Equals(numbers));
    numbers.SetPropertyString("c", "");
    EXPECT_FALSE(texts.Equals(numbers));

    // Has the same name and text as a member but is another object, and removal goes by address.
    pvProperty stranger("a", "5");
    EXPECT_FALSE(texts.RemoveProperty(&stranger));
    pvProperty* taken = texts.FindProperty("a");
    // Removal hands the property back to the caller, hence the delete at the end.
    EXPECT_TRUE(texts.RemoveProperty(taken));
    EXPECT_EQ(nullptr, texts.FindProperty("a"));
    EXPECT_EQ(1u, texts.GetCount());
    delete taken;
}
