/*
 * Pins down how a set of named, typed properties behaves: ordering, lookup, typed access, copying,
 * comparison, style flags with version bounds, and storage. Each test builds its own wbProperties,
 * mixing two ways in: AddProperty for a fully described record and the SetProperty calls for a
 * bare value. Many checks concern where these meet, since a value must survive a new description
 * and a description must survive a new value. The stream test sends only values through memory and
 * merges them by name into a set that already describes one of them. The last test covers the
 * current category, which is shared state that scopes change and put back.
 */
#include "values/typedstream.h"
#include "values/wbproperty.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

namespace
{
// The name travels inside the wxVariant, not as a separate argument. The result is a raw heap
// pointer meant for AddProperty; these tests delete a property themselves only after
// DetachProperty.
wbProperty* BoolProperty(const wxString& name, bool value, const wxString& group = wxString(), int flag = 0)
{
    return new wbProperty(wxString(), wxVariant(value, name), wxS("bool"), group, wxString(), flag);
}

// Builds the expected side of name comparisons. wxArrayString equality depends on order, so each
// such check pins the sequence as well as the names.
wxArrayString PropertyStrings(std::initializer_list<const char*> items)
{
    wxArrayString result;
    for (const char* item : items)
        result.push_back(item);
    return result;
}
} // namespace

TEST(wbProperties, AddingAKnownNameMovesTheRecordAndKeepsTheValue)
{
    wbProperties set;
    set.SetPropertyString("a", "1");
    set.SetPropertyString("b", "2");
    set.SetPropertyString("c", "3");

    // Re-adding "a" after "b" puts the new description between b and c, with a's stored value.
    wbProperty* described = set.AddProperty(new wbProperty("help", wxVariant(wxString("default"), "a"), "multiline"), "b");
    EXPECT_EQ(PropertyStrings({"b", "a", "c"}), set.GetPropertyNames());
    EXPECT_EQ(described, set.FindProperty("a"));
    EXPECT_EQ("1", set.GetPropertyString("a"));
    EXPECT_EQ("multiline", described->GetEditorKind());
    EXPECT_EQ("help", described->GetHelp());

    // Empty, missing and last insert-after names all append.
    for (const char* after : {"", "missing", "c"})
    {
        // The first pass turns b, a, c into a, c, b, and the later passes leave that order alone.
        // The value "new" is dropped each time because the set already holds "2" under this name.
        set.AddProperty(new wbProperty("b", "new"), after);
        EXPECT_EQ("b", set.GetNthProperty(2)->GetName()) << after;
        EXPECT_EQ("2", set.GetPropertyString("b")) << after;
        EXPECT_EQ(3u, set.GetCount());
    }
}

TEST(wbProperties, TypedGettersOnAbsentNamesAddNothingAndSettersAppendOnce)
{
    wbProperties set;
    EXPECT_EQ("", set.GetPropertyString("x"));
    EXPECT_FALSE(set.GetPropertyBool("x"));
    EXPECT_EQ(0, set.GetPropertyLong("x"));
    EXPECT_EQ(0.0, set.GetPropertyDouble("x"));
    EXPECT_TRUE(set.GetValue("x").IsNull());
    // Unlike GetValue, which gives a null variant for an absent name, GetPropertyValue gives an
    // unnamed empty string, so IsNull cannot be used on it to detect absence.
    const wxVariant fallback = set.GetPropertyValue("x");
    EXPECT_EQ("string", fallback.GetType());
    EXPECT_EQ("", fallback.GetName());
    EXPECT_EQ(0u, set.GetCount());

    set.SetPropertyString("s", "text");
    set.SetPropertyLong("l", 42);
    set.SetPropertyDouble("d", 2.5);
    set.SetPropertyBool("b", true);
    set.SetPropertyValue("v", wxVariant(7L, "v"));
    EXPECT_EQ(PropertyStrings({"s", "l", "d", "b", "v"}), set.GetPropertyNames());
    EXPECT_EQ("string", set.GetValue("s").GetType());
    EXPECT_EQ("long", set.GetValue("l").GetType());
    EXPECT_EQ("double", set.GetValue("d").GetType());
    EXPECT_EQ("bool", set.GetValue("b").GetType());
    EXPECT_EQ(7, set.GetPropertyLong("v"));

    // A setter of another type changes the type in place and keeps the name and position.
    set.SetPropertyLong("s", 5);
    EXPECT_EQ("long", set.GetValue("s").GetType());
    EXPECT_EQ("s", set.GetNthProperty(0)->GetName());
    EXPECT_EQ(5u, set.GetCount());
    // Conversions by the variant's own rules.
    EXPECT_EQ("42", set.GetPropertyString("l"));
    // The stored long 42 reads as true because it is nonzero; reading it leaves the stored type
    // alone.
    EXPECT_TRUE(set.GetPropertyBool("l"));
}

TEST(wbProperties, LookupsByLabelAndPosition)
{
    wbProperties set;
    wbProperty* first = set.AddProperty(new wbProperty("first", "1"));
    wbProperty* second = set.AddProperty(new wbProperty("second", "2"));
    wbProperty* third = set.AddProperty(new wbProperty("third", "3"));
    first->SetLabel("Same");
    third->SetLabel("Same");
    // Two records now share this label, and the earlier one in set order wins.
    EXPECT_EQ(first, set.FindPropertyByLabel("Same"));
    EXPECT_EQ(second, set.FindPropertyByLabel("second"));
    EXPECT_EQ(nullptr, set.FindPropertyByLabel("first")); // the label hides the name
    EXPECT_EQ(nullptr, set.GetNthProperty(3));
    // Positions outside 0 to 2 yield null at both ends, so callers can probe an index without
    // checking the count first.
    EXPECT_EQ(nullptr, set.GetNthProperty(-1));
    EXPECT_EQ(third, set.GetNthProperty(2));
    EXPECT_EQ(nullptr, set.FindProperty("Second")); // case-sensitive
}

TEST(wbProperties, RemovingCopyingAndComparing)
{
    wbProperties set;
    set.SetPropertyString("a", "1");
    set.SetPropertyString("b", "2");
    wbProperty* hidden = set.AddProperty(new wbProperty("c", "3"));
    hidden->SetVisible(false);

    wbProperties copy(set);
    EXPECT_TRUE(copy.IsEqual(set));
    EXPECT_TRUE(copy.ValuesEqual(set));
    // The copy holds its own property objects, which is why removing the hidden one from it below
    // leaves the source with three.
    EXPECT_NE(copy.FindProperty("a"), set.FindProperty("a"));

    copy.RemoveHiddenProperties();
    EXPECT_EQ(PropertyStrings({"a", "b"}), copy.GetPropertyNames());
    EXPECT_FALSE(copy.IsEqual(set));

    // The same records in another order are not equal.
    wbProperties reordered;
    reordered.SetPropertyString("b", "2");
    reordered.SetPropertyString("a", "1");
    EXPECT_FALSE(reordered.IsEqual(copy));

    // Values of different types are unequal without tripping the variant comparison.
    wbProperties typed;
    // Only "a" differs here, long 1 against string "1"; "b" matches, so the type alone decides the
    // result.
    typed.SetPropertyLong("a", 1);
    typed.SetPropertyString("b", "2");
    EXPECT_FALSE(typed.ValuesEqual(copy));

    wbProperty* detached = set.FindProperty("b");
    // Detaching takes the record out of the set without destroying it, so the caller must delete
    // it.
    set.DetachProperty(detached);
    EXPECT_EQ(nullptr, set.FindProperty("b"));
    delete detached;
    // An unknown name and an index past the end are both ignored. Only the removal at 0 takes
    // effect, dropping "a" from a, c.
    set.RemoveProperty("missing");
    set.RemoveNthProperty(5);
    set.RemoveNthProperty(0);
    EXPECT_EQ(PropertyStrings({"c"}), set.GetPropertyNames());

    // Copy appends without checking names; lookups see the first.
    set.Copy(set);
    // Copying a set into itself has to stop at the original end: the single "c" becomes two, not
    // an endless list.
    EXPECT_EQ(2u, set.GetCount());
    // Assignment replaces the contents, unlike Copy: the two "c" records go and a, b take their
    // place.
    set = copy;
    EXPECT_TRUE(set.IsEqual(copy));

    wbProperties choices;
    choices.SetPropertyStringAndChoices("mode", "fast", PropertyStrings({"fast", "slow"}));
    // An empty choice list changes the value but keeps the choices stored earlier.
    choices.SetPropertyStringAndChoices("mode", "slow", wxArrayString());
    EXPECT_EQ("slow", choices.GetPropertyString("mode"));
    EXPECT_EQ(PropertyStrings({"fast", "slow"}), choices.FindProperty("mode")->GetChoices());
}

TEST(wbProperty, EqualityIgnoresOnlyTheName)
{
    wbProperty a("help", wxVariant(3L, "one"), "integer", "group", "excl", 4);
    wbProperty b("help", wxVariant(3L, "two"), "integer", "group", "excl", 4);
    // Evens out the labels, which take part in equality, so that the name is the one remaining
    // difference.
    b.SetLabel(a.m_label);
    EXPECT_TRUE(a.IsEqual(b));
    b.m_linkedProperties.push_back("x");
    EXPECT_FALSE(a.IsEqual(b));
    wbProperty c(a);
    // Changes the value from 3 to 4 and nothing else, and Copy then brings it back.
    c.m_value = 4L;
    EXPECT_FALSE(a.IsEqual(c));
    c.Copy(a);
    EXPECT_TRUE(a.IsEqual(c));
    EXPECT_EQ("one", c.GetName());
    EXPECT_EQ("one", c.GetLabel()); // no catalogue: the name itself
}

TEST(wbProperties, FlagStringsAndVersions)
{
    wbProperties set;
    set.AddProperty(BoolProperty("wxCAPTION", true, "window-style", 0x20000000));
    set.AddProperty(BoolProperty("wxRESIZE_BORDER", false, "window-style", 0x40));
    // This one is true, yet it stays out of the flag string while it has no version bound, and its
    // flag of 0 adds nothing to GetFlags.
    set.AddProperty(BoolProperty("wxDIALOG_MODAL", true, "window-style", 0));
    wbProperty* newer = set.AddProperty(BoolProperty("wxNEWER", true, "window-style", 0x2));
    newer->SetMinVersion("2.8.1");
    set.AddProperty(BoolProperty("wxOTHER", true, "other-style", 0x100));
    // The text of this property is appended to the "window-style" string as it stands; other
    // groups do not receive it.
    set.SetPropertyString("Custom styles", "wxMY_STYLE");

    // 0x20000000 | 0x2 gives 0x20000002. The false property and the one in the other group are
    // left out, and no version is asked for, so wxNEWER counts.
    EXPECT_EQ(0x20000002, set.GetFlags("window-style"));
    EXPECT_EQ("wxCAPTION|wxNEWER|wxMY_STYLE", set.GetFlagString("window-style", ""));
    EXPECT_EQ("wxCAPTION|wxNEWER|wxMY_STYLE", set.GetFlagString("window-style", "<Any>"));
    // "2.8" reads as 2.8.0, below the 2.8.1 minimum, so wxNEWER drops out. The empty and "<Any>"
    // versions above apply no such bound.
    EXPECT_EQ("wxCAPTION|wxMY_STYLE", set.GetFlagString("window-style", "2.8"));
    EXPECT_EQ("wxOTHER", set.GetFlagString("other-style", "2.8"));

    // Modal counts once it has a version bound.
    set.FindProperty("wxDIALOG_MODAL")->SetMaxVersion("2.6");
    // 2.4 lies within the 2.6 maximum, so the modal style appears, in set order, while wxNEWER is
    // still too new.
    EXPECT_EQ("wxCAPTION|wxDIALOG_MODAL|wxMY_STYLE", set.GetFlagString("window-style", "2.4"));

    wbProperties customOnly;
    customOnly.SetPropertyString("Custom styles", "wxX");
    // With no flag before it, the custom text comes without a leading separator.
    EXPECT_EQ("wxX", customOnly.GetFlagString("window-style", ""));
    EXPECT_EQ("", customOnly.GetFlagString("other", ""));

    int major, minor, micro;
    wbParseVersion("2.8", major, minor, micro);
    EXPECT_EQ(2, major);
    EXPECT_EQ(8, minor);
    EXPECT_EQ(0, micro);
    wbParseVersion("3", major, minor, micro);
    EXPECT_EQ(3, major);
    EXPECT_EQ(0, minor);
    // A part that is not a number becomes 0 and the parts after it are still parsed.
    wbParseVersion("x.9.1", major, minor, micro);
    EXPECT_EQ(0, major);
    EXPECT_EQ(9, minor);
    EXPECT_EQ(1, micro);
    EXPECT_TRUE(wbVersionAtLeast("2.8", "2.8.0"));
    EXPECT_FALSE(wbVersionAtLeast("2.8", "2.8.1"));
    // Parts compare as numbers: 10 exceeds 9, though as text "2.10" would sort before "2.9.9".
    EXPECT_TRUE(wbVersionGreater("2.10", "2.9.9"));
    EXPECT_TRUE(wbVersionEqual("2.8", "2.8.0"));
    EXPECT_TRUE(wbIsAnyVersion(""));
    EXPECT_TRUE(wbIsAnyVersion("<Any>"));
    EXPECT_FALSE(wbIsAnyVersion("1.0"));
}

// Owners store a set as its values in the typed stream and read them back by name.
TEST(wbProperties, ValuesRoundTripThroughTheTypedStream)
{
    wbProperties set;
    // The line break here and the empty string below check that text comes back exactly, including
    // when there is none.
    set.SetPropertyString("title", "Line one\nline two");
    set.SetPropertyLong("count", -12);
    set.SetPropertyDouble("scale", 1.25);
    set.SetPropertyBool("enabled", true);
    set.SetPropertyString("empty", "");

    wxMemoryOutputStream out;
    {
        wxDataOutputStream data(out);
        for (auto node = set.GetList().GetFirst(); node; node = node->GetNext())
            ASSERT_TRUE(wxWriteVariant(static_cast<wbProperty*>(node->GetData())->GetValue(), out, data));
        // The end marker is what lets the reader tell a finished sequence from one that merely
        // stopped.
        ASSERT_TRUE(wxWriteVariantEnd(out, data));
    }

    // The reader's set describes the properties; the stream brings their values.
    wbProperties read;
    // Only "title" is described beforehand. Its "default" gives way to the stored text, while the
    // other names are appended as they arrive, which reproduces the writer's order.
    read.AddProperty(new wbProperty("help", wxVariant(wxString("default"), "title"), "multiline"));
    wxMemoryInputStream in(out);
    wxDataInputStream data(in);
    wxNamedVariantStream stream(&in, &data);
    wxVariant record;
    while (stream.Read(record))
        read.SetPropertyValue(record.GetName(), record);
    // Read returning false ends the loop; this confirms that it stopped at the end marker.
    EXPECT_TRUE(stream.ReachedEnd());

    EXPECT_TRUE(read.ValuesEqual(set));
    EXPECT_EQ(set.GetPropertyNames(), read.GetPropertyNames());
    // Setting the value by name left the description in place.
    EXPECT_EQ("multiline", read.FindProperty("title")->GetEditorKind());
    EXPECT_EQ("double", read.GetValue("scale").GetType());
    EXPECT_EQ(-12, read.GetPropertyLong("count"));
}

TEST(wbPropertyCategoryScopeTest, NewPropertiesTakeTheInnermostCategoryAndScopesRestoreTheirPrevious)
{
    // Built with no scope active, so its category is empty; it later serves as the copy source.
    wbProperty outside(wxT("help"), wxVariant(1L, wxT("Before")));
    EXPECT_TRUE(outside.GetCategory().empty());
    {
        // The category is taken when a property is constructed, so it applies to those created
        // while this object lives. Its destructor restores the previous category, hence scopes
        // must end in reverse order of creation.
        wbPropertyCategoryScope colours(wxT("Colours"));
        wbProperty first(wxT("help"), wxVariant(wxT(""), wxT("First")));
        EXPECT_EQ(first.GetCategory(), wxT("Colours"));
        {
            wbPropertyCategoryScope scrolling(wxT("Scrolling"));
            wbProperty inner(wxT("Inner"), wxT("text"));
            EXPECT_EQ(inner.GetCategory(), wxT("Scrolling"));
        }
        // The inner scope has ended, so the category is back to the enclosing one, not to empty.
        wbProperty second(wxT("help"), wxVariant(true, wxT("Second")));
        EXPECT_EQ(second.GetCategory(), wxT("Colours"));
        // A copy keeps the category of its source, not the scope's.
        wbProperty copy(outside);
        EXPECT_TRUE(copy.GetCategory().empty());
    }
    EXPECT_TRUE(wbPropertyCategoryScope::GetCurrentCategory().empty());
}
