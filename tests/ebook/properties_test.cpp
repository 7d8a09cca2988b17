/*
 * Pins down the property list behind the metadata: the order of entries, which value wins when
 * names meet, who owns the entries, and what lookups return for absent names. PropertiesOf builds
 * a list from name and value pairs, and PropertiesText turns it back into one line, so a single
 * comparison checks names, values and order together. Single properties are tested first, then
 * adding, merging, flags, lookups, removal and comparison of lists.
 */
#include "ebook/model/properties.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// A list of text properties, "name=value" each.
EpProperties PropertiesOf(const std::vector<std::pair<const char*, const char*>>& entries)
{
    EpProperties list;
    // The list takes ownership of the new property, so nothing is deleted here.
    for (const auto& [name, value] : entries)
        list.AddProperty(new EpProperty(name, value));
    return list;
}

// "name=value" of every property in order, joined by blanks.
wxString PropertiesText(const EpProperties& list)
{
    wxString text;
    for (size_t i = 0; i < list.GetCount(); ++i)
    {
        const EpProperty* p = list.GetNthProperty(i);
        // The blank goes before each entry but the first, so an empty list gives empty text and no
        // trailing blank has to be trimmed.
        text += (i ? wxS(" ") : wxS("")) + p->GetName() + wxS("=") + p->GetValue().MakeString();
    }
    return text;
}

TEST(EpPropertyTest, CopyAndEqualityLeaveOutWorkingTexts)
{
    EpProperty property(wxS("role"), wxS("aut"));
    property.SetCaption(wxS("Role"));
    property.SetGroup(wxS("g"));
    property.SetFlagValue(4);
    property.SetChoices(wxArrayString(1, wxS("aut")));
    property.SetDescriptor4(wxS("d4"));
    property.SetKept(false);
    // The one field expected to get lost in the copy. Copy and original still compare equal, so
    // equality ignores it as well.
    property.SetWorkingText2(wxS("scratch"));

    EpProperty copy(property);
    EXPECT_EQ(wxS("role"), copy.GetName());
    EXPECT_TRUE(copy.GetWorkingText2().empty());
    EXPECT_TRUE(copy == property);
    EXPECT_EQ(wxS("Role"), copy.GetLabel());
    // Without a caption the label falls back to the name. The caption does take part in equality,
    // so the copy now differs.
    copy.SetCaption(wxString());
    EXPECT_EQ(wxS("role"), copy.GetLabel());
    EXPECT_FALSE(copy == property);

    // Values of different types are unequal (and compared without asserting); null equals only null.
    EpProperty number(wxS("n"));
    number.SetValue(wxVariant(1L, wxS("n")));
    EpProperty text(wxS("n"), wxS("1"));
    EXPECT_FALSE(number == text);
    EpProperty nullA(wxS("x")), nullB(wxS("x"));
    // Only one side is null at first, and a null value does not equal the initial value of the
    // other property.
    nullA.SetValue(wxVariant());
    EXPECT_FALSE(nullA == nullB);
    nullB.SetValue(wxVariant());
    EXPECT_TRUE(nullA == nullB);
}

TEST(EpPropertiesTest, AddProperty)
{
    struct Case
    {
        const char* what;
        const char* name;
        const char* after;
        const char* expected;
    };
    // A property with the same name is taken out before the anchor is looked up, and its value
    // passes to the newcomer, so "new" appears only for names the list lacks. Adding "b" after "b"
    // thus finds no anchor and appends: a=1 c=3 b=2. Adding "c" after "a" still finds "a" and
    // lands right behind it.
    const Case cases[] = {
        {"new name, no anchor, appends", "d", "", "a=1 b=2 c=3 d=new"},
        {"after the first", "d", "a", "a=1 d=new b=2 c=3"},
        {"after the last appends", "d", "c", "a=1 b=2 c=3 d=new"},
        {"after a missing name appends", "d", "zz", "a=1 b=2 c=3 d=new"},
        {"namesake keeps the list's value, moves to the end", "a", "", "b=2 c=3 a=1"},
        {"namesake placed after another", "c", "a", "a=1 c=3 b=2"},
        {"namesake after itself: looked up once it is gone", "b", "b", "a=1 c=3 b=2"},
    };
    for (const Case& c : cases)
    {
        EpProperties list = PropertiesOf({{"a", "1"}, {"b", "2"}, {"c", "3"}});
        list.AddProperty(new EpProperty(c.name, "new"), c.after);
        EXPECT_EQ(wxString(c.expected), PropertiesText(list)) << c.what;
    }

    // The definition is replaced, the value kept.
    EpProperties list = PropertiesOf({{"id", "x"}});
    EpProperty* replacement = new EpProperty(wxS("id"), wxS("y"));
    replacement->SetCaption(wxS("Identifier"));
    replacement->SetChoices(wxArrayString(1, wxS("BookId")));
    // The list keeps the very object it was given, not a copy, so the pointer remains usable while
    // the list holds it. The property it replaces must not be used after this call.
    EXPECT_EQ(replacement, list.AddProperty(replacement));
    ASSERT_EQ(1u, list.GetCount());
    EXPECT_EQ(wxS("Identifier"), list.FindProperty(wxS("id"))->GetCaption());
    EXPECT_EQ(1u, list.FindProperty(wxS("id"))->GetChoices().size());
    EXPECT_EQ(wxS("x"), list.GetValueString(wxS("id")));
    // The value that was carried over still bears the property's name.
    EXPECT_EQ(wxS("id"), list.FindProperty(wxS("id"))->GetValue().GetName());
    // Adding a property the list already holds keeps it alive.
    list.AddProperty(replacement);
    EXPECT_EQ(wxS("x"), list.GetValueString(wxS("id")));
}

TEST(EpPropertiesTest, CopyMergesAssignmentCopiesExactly)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> target;
        std::vector<std::pair<const char*, const char*>> source;
        const char* merged;
    };
    // In the first case the list starts as b=5 c=7. Copying "a" appends it, giving b=5 c=7 a=1;
    // copying "b" then moves the existing entry to the end with its own value, giving c=7 a=1 b=5.
    // So the source decides the order of the shared names and the target decides their values.
    const Case cases[] = {
        {"shared name keeps this list's value", {{"b", "5"}, {"c", "7"}}, {{"a", "1"}, {"b", "2"}}, "c=7 a=1 b=5"},
        {"into an empty list", {}, {{"a", "1"}, {"b", "2"}}, "a=1 b=2"},
        {"from an empty list", {{"a", "1"}}, {}, "a=1"},
    };
    for (const Case& c : cases)
    {
        const EpProperties source = PropertiesOf(c.source);
        EpProperties merged = PropertiesOf(c.target);
        merged.Copy(source);
        EXPECT_EQ(wxString(c.merged), PropertiesText(merged)) << c.what;
        EpProperties assigned = PropertiesOf(c.target);
        // Assignment, unlike Copy, drops what the target held, including names the source lacks.
        assigned = source;
        EXPECT_EQ(PropertiesText(source), PropertiesText(assigned)) << c.what;
        EXPECT_TRUE(assigned == source) << c.what;
    }
    EpProperties self = PropertiesOf({{"a", "1"}});
    // Both operations must survive having the list as its own source, without losing entries or
    // reading deleted ones.
    self.Copy(self);
    self = self;
    EXPECT_EQ(wxS("a=1"), PropertiesText(self));
}

TEST(EpPropertiesTest, FlagsAndStyleString)
{
    EpProperties list;
    // Adds a boolean property with its group and flag bit. The variant is created under the same
    // name as the property.
    const auto flag = [&list](const char* name, const char* group, bool on, int value) {
        EpProperty* p = list.AddProperty(new EpProperty(name));
        p->SetValue(wxVariant(on, name));
        p->SetGroup(group);
        p->SetFlagValue(value);
    };
    flag("A", "window-style", true, 1);
    flag("B", "window-style", true, 4);
    flag("C", "window-style", false, 2);
    flag("D", "other", true, 8);
    list.SetPropertyString(wxS("Custom styles"), wxS("X"));
    // A text reading "1" counts as true, one reading "maybe" does not.
    list.AddProperty(new EpProperty(wxS("E"), wxS("1")))->SetGroup(wxS("other"));
    list.FindProperty(wxS("E"))->SetFlagValue(16);
    list.AddProperty(new EpProperty(wxS("F"), wxS("maybe")))->SetGroup(wxS("other"));

    // Only entries of the group that are true count: A and B give 1 + 4 = 5, while C is off. In
    // "other", D and the text "1" of E give 8 + 16 = 24.
    EXPECT_EQ(5, list.GetFlags(wxS("window-style")));
    EXPECT_EQ(24, list.GetFlags(wxS("other")));
    EXPECT_EQ(0, list.GetFlags(wxS("none")));
    // The text of "Custom styles" is appended for the window-style group only, so "other" ends
    // without the X.
    EXPECT_EQ(wxS("A|B|X"), list.GetStyleString(wxS("window-style")));
    EXPECT_EQ(wxS("D|E"), list.GetStyleString(wxS("other")));

    list.SetPropertyBool(wxS("A"), false);
    list.SetPropertyBool(wxS("B"), false);
    // With no flag left on, the custom text stands alone, without a leading bar.
    EXPECT_EQ(wxS("X"), list.GetStyleString(wxS("window-style")));
    list.SetPropertyString(wxS("Custom styles"), wxString());
    EXPECT_EQ(wxString(), list.GetStyleString(wxS("window-style")));
}

TEST(EpPropertiesTest, LookupsOfAbsentAndPresentNames)
{
    EpProperties list;
    list.SetPropertyLong(wxS("n"), 42);
    list.SetPropertyDouble(wxS("d"), 2.5);
    list.SetValueText(wxS("The Book"));

    // The two getters differ for an absent name: GetValue gives a null variant, GetPropertyValue
    // an unnamed variant of type string.
    EXPECT_TRUE(list.GetValue(wxS("missing")).IsNull());
    const wxVariant unnamed = list.GetPropertyValue(wxS("missing"));
    EXPECT_EQ(wxS("string"), unnamed.GetType());
    EXPECT_TRUE(unnamed.GetName().empty());
    EXPECT_TRUE(list.GetValueString(wxS("missing")).empty());
    EXPECT_EQ(nullptr, list.FindValue(wxS("missing")));
    // The list holds three entries, so index 3 is the first one past the end and gives null.
    EXPECT_EQ(nullptr, list.GetNthProperty(3));
    EXPECT_EQ(0, list.GetPropertyLong(wxS("missing")));
    EXPECT_FALSE(list.GetPropertyBool(wxS("missing")));

    EXPECT_EQ(42, list.GetPropertyLong(wxS("n")));
    EXPECT_EQ(wxS("42"), list.GetPropertyString(wxS("n")));
    EXPECT_DOUBLE_EQ(2.5, list.GetPropertyDouble(wxS("d")));
    // The value text is kept under the name "Value", so the lookup of "value" below finds nothing.
    EXPECT_EQ(wxS("The Book"), list.GetValueText());
    EXPECT_EQ(wxS("n"), list.GetNthValue(0).GetName());
    // Lookups are case-sensitive.
    EXPECT_EQ(nullptr, list.FindProperty(wxS("value")));

    // A null value reads as empty text.
    list.SetPropertyValue(wxS("nothing"), wxVariant());
    EXPECT_TRUE(list.GetValue(wxS("nothing")).IsNull());
    EXPECT_TRUE(list.GetValueString(wxS("nothing")).empty());

    wxVariant& added = list.FindOrAddValue(wxS("fresh"));
    EXPECT_EQ(wxS("fresh"), added.GetName());
    // The entries are n, d, Value, nothing and fresh. The earlier lookups of "missing" added none;
    // only FindOrAddValue creates an entry.
    EXPECT_EQ(5u, list.GetCount());
}

TEST(EpPropertiesTest, SetPropertyChoicesAndRemoval)
{
    EpProperties list;
    wxArrayString roles;
    roles.push_back(wxS("aut"));
    roles.push_back(wxS("ill"));
    list.SetProperty(wxS("opf:role"), wxS("aut"), roles);
    // Setting only the value leaves the choices from the first call in place.
    list.SetProperty(wxS("opf:role"), wxS("ill"));
    EXPECT_EQ(roles, list.FindProperty(wxS("opf:role"))->GetChoices());
    EXPECT_EQ(wxS("ill"), list.GetValueString(wxS("opf:role")));

    list.SetProperty(wxS("a"), wxS("1"));
    list.SetProperty(wxS("b"), wxS("2"));
    // Entries are kept by default, so this is the only one that RemoveUnkeptProperties drops.
    list.FindProperty(wxS("a"))->SetKept(false);
    list.FindProperty(wxS("a"))->SetCaption(wxS("Shown"));
    EXPECT_EQ(list.FindProperty(wxS("a")), list.FindPropertyByLabel(wxS("Shown")));
    list.RemoveUnkeptProperties();
    EXPECT_EQ(wxS("opf:role=ill b=2"), PropertiesText(list));

    EpProperty* detached = list.FindProperty(wxS("b"));
    // Detaching hands ownership back to the caller, hence the delete below. The second call finds
    // nothing to detach and reports false; it comes before the delete, while the pointer is still
    // valid.
    EXPECT_TRUE(list.DetachProperty(detached));
    EXPECT_FALSE(list.DetachProperty(detached));
    delete detached;
    EXPECT_FALSE(list.RemoveProperty(wxS("zz")));
    // An index past the end is ignored: the one remaining entry is still there for the next call
    // to remove.
    list.RemovePropertyAt(7);
    EXPECT_TRUE(list.RemoveProperty(wxS("opf:role")));
    EXPECT_EQ(0u, list.GetCount());
}

TEST(EpPropertiesTest, EqualValuesIgnoresEverythingButTheValues)
{
    EpProperties first = PropertiesOf({{"a", "1"}, {"b", "2"}});
    EpProperties second = PropertiesOf({{"x", "1"}, {"y", "2"}});
    second.FindProperty(wxS("x"))->SetCaption(wxS("Other"));
    // Values are compared by position, so different names and captions do not matter.
    EXPECT_TRUE(first.EqualValues(second));
    EXPECT_FALSE(first == second);
    second.SetPropertyString(wxS("y"), wxS("3"));
    EXPECT_FALSE(first.EqualValues(second));
    // The number of entries counts too: a list matching only the first value is not equal.
    EXPECT_FALSE(first.EqualValues(PropertiesOf({{"a", "1"}})));
}
} // namespace
