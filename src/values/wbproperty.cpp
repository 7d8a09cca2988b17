/*
 * Implements named properties, the ordered set that owns them, and the version comparisons that
 * decide which of them apply. A property takes its label and category when it is built; the set
 * then finds it by walking its list and comparing names. Typed setters create a missing property,
 * while typed getters fall back to an empty, false or zero value. The flag methods gather a
 * group's true properties into a number or a text of names, the text also being filtered by
 * version. The current category is one shared value, so category scopes must end in the reverse
 * order of their start.
 */
#include "values/wbproperty.h"

#include <wx/intl.h>
#include <wx/translation.h>

wxIMPLEMENT_ABSTRACT_CLASS(wbProperty, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(wbProperties, wxObject);

namespace
{
// The catalogues may not be loaded at all (tests, tools); the name then stands for itself.
wxString TranslateName(const wxString& name)
{
    // In gettext catalogues the empty text is the key of the header entry, so an empty name is not
    // looked up.
    return name.empty() ? wxString() : wxString(wxGetTranslation(name));
}

wbProperty* PropertyOf(wxList::compatibility_iterator node)
{
    // The cast is unchecked: whoever adds to the list through GetList() must put in wbProperty
    // objects only.
    return static_cast<wbProperty*>(node->GetData());
}

// The data of two variants, names aside. The variant data comparisons assert on a foreign type, so the
// types are compared first.
bool SameValue(const wxVariant& a, const wxVariant& b)
{
    // A null variant has no data to compare, so this test must come before the GetData() calls
    // below. Two nulls are equal, a null and a value are not.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    return a.GetType() == b.GetType() && a.GetData()->Eq(*b.GetData());
}
} // namespace

wbProperty::wbProperty(const wxString& help, const wxVariant& value, const wxString& editorKind,
                       const wxString& flagGroup, const wxString& exclusiveGroup, int flagValue)
    : m_value(value), m_editorKind(editorKind), m_flagGroup(flagGroup), m_exclusiveGroup(exclusiveGroup),
      m_flagValue(flagValue), m_help(help)
{
    // The translation is made once, here. A later change of language does not alter the label, and
    // Copy() carries it over as it is.
    m_label = TranslateName(value.GetName());
    m_category = wbPropertyCategoryScope::GetCurrentCategory();
}

wbProperty::wbProperty(const wxString& name, const wxString& text) : m_value(text, name)
{
    m_label = TranslateName(name);
    m_category = wbPropertyCategoryScope::GetCurrentCategory();
}

static wxString& PropertyCurrentCategoryStorage()
{
    // A local static is built on first use, so properties created during static initialisation
    // also find a valid category.
    static wxString category;
    return category;
}

// The old category is saved in the initialiser, before the body overwrites it. With "A" open and
// "B" nested in it, the end of "B" brings back "A" and the end of "A" brings back what was there
// before.
wbPropertyCategoryScope::wbPropertyCategoryScope(const wxString& category)
    : m_previous(PropertyCurrentCategoryStorage())
{
    PropertyCurrentCategoryStorage() = category;
}

wbPropertyCategoryScope::~wbPropertyCategoryScope()
{
    PropertyCurrentCategoryStorage() = m_previous;
}

const wxString& wbPropertyCategoryScope::GetCurrentCategory()
{
    return PropertyCurrentCategoryStorage();
}

// The copy constructor and the assignment both go through here, so a new field has to be added
// here, and in IsEqual() as well. Assigning the variant copies its name too, so the target takes
// the other property's name.
void wbProperty::Copy(const wbProperty& other)
{
    m_value = other.m_value;
    m_label = other.m_label;
    m_editorKind = other.m_editorKind;
    m_flagGroup = other.m_flagGroup;
    m_category = other.m_category;
    m_exclusiveGroup = other.m_exclusiveGroup;
    m_flagValue = other.m_flagValue;
    m_choices = other.m_choices;
    m_help = other.m_help;
    m_minVersion = other.m_minVersion;
    m_maxVersion = other.m_maxVersion;
    m_visible = other.m_visible;
    m_linkedProperties = other.m_linkedProperties;
}

// The stored labels are compared, not GetLabel(): an empty label differs from one that spells out
// the name, though both display alike.
bool wbProperty::IsEqual(const wbProperty& other) const
{
    return SameValue(m_value, other.m_value) && m_label == other.m_label && m_editorKind == other.m_editorKind &&
           m_flagGroup == other.m_flagGroup && m_category == other.m_category &&
           m_exclusiveGroup == other.m_exclusiveGroup && m_flagValue == other.m_flagValue &&
           m_choices == other.m_choices && m_help == other.m_help && m_minVersion == other.m_minVersion &&
           m_maxVersion == other.m_maxVersion && m_visible == other.m_visible &&
           m_linkedProperties == other.m_linkedProperties;
}

bool wbProperty::IsAvailableForVersion(const wxString& version) const
{
    // A caller that names no version gets every property, whatever its range.
    if (wbIsAnyVersion(version))
        return true;
    // Both ends of the range are inclusive, and an open end is skipped. Missing parts count as 0,
    // so a minimum of "2.8" admits "2.8.0", but a maximum of "2.8" shuts out "2.8.1".
    if (!wbIsAnyVersion(m_minVersion) && !wbVersionAtLeast(version, m_minVersion))
        return false;
    if (!wbIsAnyVersion(m_maxVersion) && wbVersionGreater(version, m_maxVersion))
        return false;
    return true;
}

wbProperties::wbProperties(const wbProperties& other) : wxObject()
{
    Copy(other);
}

wbProperties& wbProperties::operator=(const wbProperties& other)
{
    // Without this test a self-assignment would clear the set before copying from it.
    if (this != &other)
    {
        Clear();
        Copy(other);
    }
    return *this;
}

wbProperties::~wbProperties()
{
    Clear();
}

wbProperty* wbProperties::GetNthProperty(int index) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    // Item() walks the list from its start, so loops over many properties are cheaper by node.
    if (index < 0 || static_cast<size_t>(index) >= m_list.GetCount())
        return nullptr;
    return PropertyOf(m_list.Item(index));
}

wxVariant& wbProperties::GetNthValue(int index) const
{
    return PropertyOf(m_list.Item(index))->GetValue();
}

wbProperty* wbProperties::FindProperty(const wxString& name) const
{
    for (auto node = m_list.GetFirst(); node; node = node->GetNext())
    {
        wbProperty* property = PropertyOf(node);
        if (property->GetValue().GetName() == name)
            return property;
    }
    return nullptr;
}

wbProperty* wbProperties::FindPropertyByLabel(const wxString& label) const
{
    for (auto node = m_list.GetFirst(); node; node = node->GetNext())
    {
        wbProperty* property = PropertyOf(node);
        if (property->GetLabel() == label)
            return property;
    }
    return nullptr;
}

wxVariant* wbProperties::FindValue(const wxString& name) const
{
    wbProperty* property = FindProperty(name);
    // The pointer leads into the property itself and ends with it, for instance when AddProperty()
    // replaces that property.
    return property ? &property->GetValue() : nullptr;
}

wbProperty* wbProperties::AddProperty(wbProperty* property, const wxString& insertAfter)
{
    if (!property)
        return nullptr;
    // The old entry is unlinked before the position is sought; DeleteObject() drops only the node,
    // not the property. With a, b, c, a new b after "a" gives a, b, c, and after "c" gives a, c,
    // b. Only the first property of the name is replaced, should there be several.
    wbProperty* old = FindProperty(property->GetName());
    if (old == property)
    {
        // Adding a property that is already here only moves it.
        m_list.DeleteObject(property);
        // Cleared so that the block at the end does not delete the very property being added.
        old = nullptr;
    }
    else if (old)
        m_list.DeleteObject(old);

    wxList::compatibility_iterator after;
    if (!insertAfter.empty())
    {
        for (auto node = m_list.GetFirst(); node; node = node->GetNext())
            if (PropertyOf(node)->GetName() == insertAfter)
            {
                after = node;
                break;
            }
    }
    // Insert() places the property before the given node, hence the successor is passed. A last
    // node has none, and appending gives the same order.
    if (after && after->GetNext())
        m_list.Insert(after->GetNext(), property);
    else
        m_list.Append(property);

    if (old)
    {
        // The stored value survives a new description; the name is the same anyway.
        property->GetValue() = old->GetValue();
        // Deleted last because its value was still needed above. Pointers to the old property or
        // its value are invalid from here on.
        delete old;
    }
    return property;
}

wbProperty* wbProperties::FindOrAddProperty(const wxString& name)
{
    wbProperty* property = FindProperty(name);
    if (!property)
    {
        // The name is known to be absent, so the property is appended directly, without
        // AddProperty()'s search for one to replace. It starts as an empty string.
        property = new wbProperty(name, wxString());
        m_list.Append(property);
    }
    return property;
}

wxVariant& wbProperties::FindOrAddValue(const wxString& name)
{
    return FindOrAddProperty(name)->GetValue();
}

wxString wbProperties::GetPropertyString(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    return property ? property->GetValue().MakeString() : wxString();
}

bool wbProperties::GetPropertyBool(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    // This preset is what the caller gets when the property is absent, null or not convertible.
    // The long and double getters work the same way.
    bool value = false;
    if (property && !property->GetValue().IsNull())
        property->GetValue().Convert(&value);
    return value;
}

long wbProperties::GetPropertyLong(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    long value = 0;
    if (property && !property->GetValue().IsNull())
        property->GetValue().Convert(&value);
    return value;
}

double wbProperties::GetPropertyDouble(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    double value = 0.0;
    if (property && !property->GetValue().IsNull())
        property->GetValue().Convert(&value);
    return value;
}

wxVariant wbProperties::GetPropertyValue(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    return property ? property->GetValue() : wxVariant(wxString());
}

wxVariant wbProperties::GetValue(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    return property ? property->GetValue() : wxVariant();
}

void wbProperties::SetPropertyString(const wxString& name, const wxString& value)
{
    // Assigning a plain value changes the variant's data but keeps its name, so the property can
    // still be found. The type follows the value: a string property set by SetPropertyLong()
    // becomes a "long" one.
    FindOrAddValue(name) = value;
}

void wbProperties::SetPropertyLong(const wxString& name, long value)
{
    FindOrAddValue(name) = value;
}

void wbProperties::SetPropertyDouble(const wxString& name, double value)
{
    FindOrAddValue(name) = value;
}

void wbProperties::SetPropertyBool(const wxString& name, bool value)
{
    FindOrAddValue(name) = value;
}

void wbProperties::SetPropertyValue(const wxString& name, const wxVariant& value)
{
    // Here the name is replaced too: later lookups find the property under the name that value
    // carries, so that should equal the name argument.
    FindOrAddValue(name) = value;
}

void wbProperties::SetPropertyStringAndChoices(const wxString& name, const wxString& value,
                                               const wxArrayString& choices)
{
    wbProperty* property = FindProperty(name);
    if (property)
        property->GetValue() = value;
    else
        property = AddProperty(new wbProperty(name, value));
    // An empty array leaves earlier choices in place, so this method cannot be used to clear them.
    if (!choices.empty())
        property->SetChoices(choices);
}

void wbProperties::Copy(const wbProperties& other)
{
    if (&other == this)
    {
        // Appending while walking the same list would never reach its end.
        wbProperties copy(other);
        // The temporary is another object, so this call takes the loop below and recurses no
        // further. The set ends up doubled: a, b becomes a, b, a, b, and lookups by name still
        // find the first ones.
        Copy(copy);
        return;
    }
    for (auto node = other.m_list.GetFirst(); node; node = node->GetNext())
        m_list.Append(new wbProperty(*PropertyOf(node)));
}

void wbProperties::Clear()
{
    // Only the properties are freed in the loop; the nodes stay intact for GetNext() until the
    // list is cleared afterwards.
    for (auto node = m_list.GetFirst(); node; node = node->GetNext())
        delete PropertyOf(node);
    m_list.Clear();
}

void wbProperties::RemoveProperty(const wxString& name)
{
    if (wbProperty* property = FindProperty(name))
        DeleteProperty(property);
}

void wbProperties::RemoveNthProperty(int index)
{
    if (wbProperty* property = GetNthProperty(index))
        DeleteProperty(property);
}

void wbProperties::DeleteProperty(wbProperty* property)
{
    // The property is deleted only if this list held it, so one that belongs to another set or was
    // detached is left alone.
    if (property && m_list.DeleteObject(property))
        delete property;
}

void wbProperties::DetachProperty(wbProperty* property)
{
    if (property)
        m_list.DeleteObject(property);
}

void wbProperties::RemoveHiddenProperties()
{
    auto node = m_list.GetFirst();
    while (node)
    {
        // The successor is fetched first because Erase() destroys the node.
        auto next = node->GetNext();
        wbProperty* property = PropertyOf(node);
        if (!property->IsVisible())
        {
            m_list.Erase(node);
            delete property;
        }
        node = next;
    }
}

wxArrayString wbProperties::GetPropertyNames() const
{
    wxArrayString names;
    names.reserve(m_list.GetCount());
    for (auto node = m_list.GetFirst(); node; node = node->GetNext())
        names.push_back(PropertyOf(node)->GetName());
    return names;
}

bool wbProperties::IsEqual(const wbProperties& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    // Properties are paired by position, so the same ones in another order compare as different.
    for (auto a = m_list.GetFirst(), b = other.m_list.GetFirst(); a && b; a = a->GetNext(), b = b->GetNext())
        if (!PropertyOf(a)->IsEqual(*PropertyOf(b)))
            return false;
    return true;
}

bool wbProperties::ValuesEqual(const wbProperties& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    // Names play no part: a=1, b=2 matches x=1, y=2, but not b=2, a=1.
    for (auto a = m_list.GetFirst(), b = other.m_list.GetFirst(); a && b; a = a->GetNext(), b = b->GetNext())
        if (!SameValue(PropertyOf(a)->GetValue(), PropertyOf(b)->GetValue()))
            return false;
    return true;
}

namespace
{
bool ReadsAsTrue(const wxVariant& value)
{
    // Null and unconvertible values count as false, so such properties add no flag.
    bool result = false;
    return !value.IsNull() && value.Convert(&result) && result;
}
} // namespace

int wbProperties::GetFlags(const wxString& group) const
{
    // With values 1, 2 and 4 in the group and the second property false, the result is 1 | 4 = 5.
    // An empty group selects the properties that have no group.
    int flags = 0;
    for (auto node = m_list.GetFirst(); node; node = node->GetNext())
    {
        const wbProperty* property = PropertyOf(node);
        if (property->GetFlagGroup() == group && ReadsAsTrue(property->GetValue()))
            flags |= property->GetFlagValue();
    }
    return flags;
}

wxString wbProperties::GetFlagString(const wxString& group, const wxString& version) const
{
    wxString result;
    for (auto node = m_list.GetFirst(); node; node = node->GetNext())
    {
        const wbProperty* property = PropertyOf(node);
        // The default empty version passes the availability test for every property, so it lists
        // the whole group.
        if (property->GetFlagGroup() != group || !ReadsAsTrue(property->GetValue()) ||
            !property->IsAvailableForVersion(version))
            continue;
        // A dialog's modality is not a style unless a version range says otherwise.
        if (property->GetName() == wxS("wxDIALOG_MODAL") && property->GetMinVersion().empty() &&
            property->GetMaxVersion().empty())
            continue;
        // The bar is added only between entries. The text uses names, not the translated labels.
        if (!result.empty())
            result += wxS("|");
        result += property->GetName();
    }
    // Free text from the "Custom styles" property is appended for this group only, with no version
    // filter. True wxA and wxB with the custom text "wxC" give "wxA|wxB|wxC"; the custom text
    // alone gets no leading bar.
    if (group == wxS("window-style"))
    {
        const wxString custom = GetPropertyString(wxS("Custom styles"));
        if (!custom.empty())
        {
            if (!result.empty())
                result += wxS("|");
            result += custom;
        }
    }
    return result;
}

void wbParseVersion(const wxString& version, int& major, int& minor, int& micro)
{
    auto number = [](const wxString& text) {
        long value = 0;
        return text.ToLong(&value) ? static_cast<int>(value) : 0;
    };
    const wxString rest = version.AfterFirst('.');
    major = number(version.BeforeFirst('.'));
    minor = number(rest.BeforeFirst('.'));
    micro = number(rest.AfterFirst('.'));
}

bool wbVersionGreater(int major1, int minor1, int micro1, int major2, int minor2, int micro2)
{
    // The first part that differs decides. Parts compare as numbers, so 2.10.0 is greater than
    // 2.9.5, which a text comparison would get wrong.
    if (major1 != major2)
        return major1 > major2;
    if (minor1 != minor2)
        return minor1 > minor2;
    return micro1 > micro2;
}

bool wbVersionEqual(int major1, int minor1, int micro1, int major2, int minor2, int micro2)
{
    return major1 == major2 && minor1 == minor2 && micro1 == micro2;
}

bool wbVersionAtLeast(int major1, int minor1, int micro1, int major2, int minor2, int micro2)
{
    // At least means that the second version is not greater than the first, hence the swapped
    // arguments.
    return !wbVersionGreater(major2, minor2, micro2, major1, minor1, micro1);
}

bool wbVersionGreater(const wxString& version1, const wxString& version2)
{
    int a1, b1, c1, a2, b2, c2;
    // "<Any>" and an empty text both parse as 0.0.0 and would rank as the oldest version. Callers
    // for whom they mean no limit must test wbIsAnyVersion() first, as IsAvailableForVersion()
    // does.
    wbParseVersion(version1, a1, b1, c1);
    wbParseVersion(version2, a2, b2, c2);
    return wbVersionGreater(a1, b1, c1, a2, b2, c2);
}

bool wbVersionEqual(const wxString& version1, const wxString& version2)
{
    int a1, b1, c1, a2, b2, c2;
    wbParseVersion(version1, a1, b1, c1);
    wbParseVersion(version2, a2, b2, c2);
    // The parsed numbers are compared, so "2.8" equals "2.8.0".
    return wbVersionEqual(a1, b1, c1, a2, b2, c2);
}

bool wbVersionAtLeast(const wxString& version1, const wxString& version2)
{
    int a1, b1, c1, a2, b2, c2;
    wbParseVersion(version1, a1, b1, c1);
    wbParseVersion(version2, a2, b2, c2);
    return wbVersionAtLeast(a1, b1, c1, a2, b2, c2);
}

bool wbIsAnyVersion(const wxString& version)
{
    // The match is exact, case included.
    return version.empty() || version == wxS("<Any>");
}
