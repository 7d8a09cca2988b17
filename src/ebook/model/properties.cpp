/*
 * Keeps named, typed values in an ordered list that owns its property objects, and finds, edits,
 * merges and compares them. Lookups walk the list by name and return pointers to the held objects;
 * the typed getters and setters build on them, the setters adding a missing property first. When a
 * property is added or merged under a name already present, the present value survives and
 * everything else comes from the newcomer. Removing, clearing or replacing a property ends the
 * pointers and references handed out for it.
 */
#include "ebook/model/properties.h"

wxIMPLEMENT_CLASS(EpProperty, wxObject);
wxIMPLEMENT_CLASS(EpProperties, wxObject);

// Null equals only null. Otherwise the types must agree first, so the number 1 and the text "1"
// differ. The variants' names play no part.
bool ebVariantsEqual(const wxVariant& a, const wxVariant& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    return a.GetType() == b.GetType() && a == b;
}

// ---------------------------------------------------------------------------------------------------
// EpProperty

EpProperty::EpProperty(const wxString& name, const wxString& value) : m_value(value, name)
{
}

EpProperty::EpProperty(const EpProperty& other) : wxObject()
{
    Copy(other);
}

EpProperty& EpProperty::operator=(const EpProperty& other)
{
    // The check also preserves the working texts, which Copy would clear if the object were copied
    // onto itself.
    if (this != &other)
        Copy(other);
    return *this;
}

void EpProperty::Copy(const EpProperty& other)
{
    m_value = other.m_value;
    m_caption = other.m_caption;
    m_descriptor1 = other.m_descriptor1;
    m_group = other.m_group;
    m_descriptor2 = other.m_descriptor2;
    m_descriptor3 = other.m_descriptor3;
    m_flagValue = other.m_flagValue;
    m_choices = other.m_choices;
    m_descriptor4 = other.m_descriptor4;
    m_kept = other.m_kept;
    // The working texts belong to whoever is editing this object, not to the value it holds.
    m_workingText1.clear();
    m_workingText2.clear();
    m_workingText3.clear();
}

// The working texts are left out, so they cannot make a copy differ from its source.
bool EpProperty::operator==(const EpProperty& other) const
{
    return ebVariantsEqual(m_value, other.m_value) && m_group == other.m_group &&
           m_descriptor2 == other.m_descriptor2 && m_descriptor3 == other.m_descriptor3 &&
           m_flagValue == other.m_flagValue && m_descriptor1 == other.m_descriptor1 &&
           m_descriptor4 == other.m_descriptor4 && m_kept == other.m_kept && m_caption == other.m_caption &&
           m_choices == other.m_choices;
}

wxString EpProperty::GetLabel() const
{
    return m_caption.empty() ? m_value.GetName() : m_caption;
}

void EpProperty::SetValue(const wxString& text)
{
    // Assigning a whole variant replaces its name too, and the property's name is kept there, so
    // the old name is handed to the new variant. The value is a text afterwards, whatever type it
    // had.
    m_value = wxVariant(text, m_value.GetName());
}

// ---------------------------------------------------------------------------------------------------
// EpProperties: lookup

EpProperties::EpProperties(const EpProperties& other) : wxObject()
{
    Copy(other);
}

EpProperties& EpProperties::operator=(const EpProperties& other)
{
    if (this != &other)
    {
        // Copy merges and lets values already present win, so the old contents must go first.
        // Without the check above, this would delete the source of a self-assignment.
        Clear();
        Copy(other);
    }
    return *this;
}

EpProperties::~EpProperties()
{
    Clear();
}

// Compares addresses, not contents: an equal property that is another object is not found.
int EpProperties::IndexOf(const EpProperty* property) const
{
    for (size_t i = 0; i < m_properties.size(); ++i)
        if (m_properties[i] == property)
            return static_cast<int>(i);
    return -1;
}

int EpProperties::IndexOfName(const wxString& name) const
{
    for (size_t i = 0; i < m_properties.size(); ++i)
        if (m_properties[i]->GetName() == name)
            return static_cast<int>(i);
    return -1;
}

EpProperty* EpProperties::FindProperty(const wxString& name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? nullptr : m_properties[static_cast<size_t>(index)];
}

// A property with a caption is found by that caption, one without by its name.
EpProperty* EpProperties::FindPropertyByLabel(const wxString& label) const
{
    for (EpProperty* property : m_properties)
        if (property->GetLabel() == label)
            return property;
    return nullptr;
}

EpProperty* EpProperties::GetNthProperty(size_t index) const
{
    return index < m_properties.size() ? m_properties[index] : nullptr;
}

wxVariant* EpProperties::FindValue(const wxString& name) const
{
    EpProperty* property = FindProperty(name);
    return property ? &property->GetValue() : nullptr;
}

// The reference stays good while the list grows, because the list holds pointers and the property
// itself does not move.
wxVariant& EpProperties::FindOrAddValue(const wxString& name)
{
    return FindOrAddProperty(name)->GetValue();
}

// A missing property gives a null variant here but an empty text in GetPropertyValue. A property
// that holds null gives null in both.
wxVariant EpProperties::GetValue(const wxString& name) const
{
    const wxVariant* value = FindValue(name);
    return value ? *value : wxVariant();
}

wxVariant EpProperties::GetPropertyValue(const wxString& name) const
{
    const wxVariant* value = FindValue(name);
    return value ? *value : wxVariant(wxString());
}

wxString EpProperties::GetValueString(const wxString& name) const
{
    const wxVariant* value = FindValue(name);
    return value && !value->IsNull() ? value->MakeString() : wxString();
}

wxString EpProperties::GetPropertyString(const wxString& name) const
{
    return GetValueString(name);
}

// Texts count when they convert, so "yes" gives true. A missing, null or unconvertible value gives
// false.
bool EpProperties::GetPropertyBool(const wxString& name) const
{
    const wxVariant* value = FindValue(name);
    bool flag = false;
    if (!value || value->IsNull() || !value->Convert(&flag))
        return false;
    return flag;
}

// The answer 0 may mean a stored zero or a missing, null or unconvertible value; a caller that
// must tell them apart needs FindValue.
long EpProperties::GetPropertyLong(const wxString& name) const
{
    const wxVariant* value = FindValue(name);
    long number = 0;
    if (!value || value->IsNull() || !value->Convert(&number))
        return 0;
    return number;
}

double EpProperties::GetPropertyDouble(const wxString& name) const
{
    const wxVariant* value = FindValue(name);
    double number = 0.0;
    if (!value || value->IsNull() || !value->Convert(&number))
        return 0.0;
    return number;
}

wxString EpProperties::GetValueText() const
{
    return GetValueString(wxS("Value"));
}

// ---------------------------------------------------------------------------------------------------
// EpProperties: changes

EpProperty* EpProperties::AddProperty(EpProperty* property, const wxString& insertAfter)
{
    // Null changes nothing. Any other property belongs to the list from here on, and the caller
    // must not delete it.
    if (!property)
        return nullptr;

    // The namesake leaves the list before the insertion point is looked up, so that the index fits
    // the shortened list. Adding "b" after "a" to a, b, c leaves a, c, finds index 0 and inserts
    // at 1, giving a, b, c again.
    EpProperty* namesake = FindProperty(property->GetName());
    if (namesake)
        m_properties.erase(m_properties.begin() + IndexOf(namesake));

    // An empty or unknown name gives -1, and the property goes to the end.
    const int after = insertAfter.empty() ? -1 : IndexOfName(insertAfter);
    if (after >= 0 && static_cast<size_t>(after) + 1 < m_properties.size())
        m_properties.insert(m_properties.begin() + after + 1, property);
    else
        m_properties.push_back(property);

    // Adding a property the list already holds only moves it.
    if (namesake && namesake != property)
    {
        // The value already in the list wins over the one the new property brought; caption,
        // choices and flags remain the new one's.
        property->SetValue(namesake->GetValue());
        delete namesake;
    }
    return property;
}

EpProperty* EpProperties::FindOrAddProperty(const wxString& name)
{
    EpProperty* property = FindProperty(name);
    if (property)
        return property;
    // The lookup has just failed, so appending directly cannot create a second property of this
    // name.
    property = new EpProperty(name, wxEmptyString);
    m_properties.push_back(property);
    return property;
}

void EpProperties::SetPropertyString(const wxString& name, const wxString& value)
{
    // Assigning a plain value replaces the variant's content and type but leaves its name, which
    // SetValue has to pass along itself.
    FindOrAddProperty(name)->GetValue() = value;
}

void EpProperties::SetPropertyLong(const wxString& name, long value)
{
    FindOrAddProperty(name)->GetValue() = value;
}

void EpProperties::SetPropertyDouble(const wxString& name, double value)
{
    FindOrAddProperty(name)->GetValue() = value;
}

void EpProperties::SetPropertyBool(const wxString& name, bool value)
{
    FindOrAddProperty(name)->GetValue() = value;
}

void EpProperties::SetPropertyValue(const wxString& name, const wxVariant& value)
{
    FindOrAddProperty(name)->SetValue(value);
}

EpProperty* EpProperties::SetProperty(const wxString& name, const wxString& value, const wxArrayString& choices)
{
    EpProperty* property = FindProperty(name);
    if (property)
        property->SetValue(value);
    else
        property = AddProperty(new EpProperty(name, value));
    // An empty list leaves the present choices alone, so this call cannot be used to clear them.
    if (!choices.empty())
        property->SetChoices(choices);
    return property;
}

void EpProperties::SetValueText(const wxString& text)
{
    SetProperty(wxS("Value"), text);
}

bool EpProperties::DetachProperty(EpProperty* property)
{
    const int index = IndexOf(property);
    if (index < 0)
        return false;
    // Only the list entry goes. The object lives on, and deleting it is now up to the caller.
    m_properties.erase(m_properties.begin() + index);
    return true;
}

bool EpProperties::RemoveProperty(EpProperty* property)
{
    // The property is deleted even when the list did not hold it, so the pointer is dead after
    // either answer; the answer only tells whether it was held.
    const bool held = DetachProperty(property);
    delete property;
    return held;
}

bool EpProperties::RemoveProperty(const wxString& name)
{
    EpProperty* property = FindProperty(name);
    return property && RemoveProperty(property);
}

void EpProperties::RemovePropertyAt(size_t index)
{
    if (index < m_properties.size())
        RemoveProperty(m_properties[index]);
}

void EpProperties::Clear()
{
    for (EpProperty* property : m_properties)
        delete property;
    m_properties.clear();
}

void EpProperties::RemoveUnkeptProperties()
{
    // The survivors are gathered in their old order. Until the swap, m_properties still contains
    // pointers to deleted objects, so nothing may search the list in between.
    std::vector<EpProperty*> kept;
    kept.reserve(m_properties.size());
    for (EpProperty* property : m_properties)
    {
        if (property->IsKept())
            kept.push_back(property);
        else
            delete property;
    }
    m_properties.swap(kept);
}

// Merges instead of replacing: each copied property goes to the end, and one that displaces a
// namesake takes over its value. Merging a=9, c=3 into a=1, b=2 gives b=2, a=1, c=3.
void EpProperties::Copy(const EpProperties& other)
{
    if (this == &other)
        return; // merging a list with itself changes nothing
    for (const EpProperty* source : other.m_properties)
    {
        EpProperty* copy = new EpProperty(*source);
        EpProperty* namesake = FindProperty(copy->GetName());
        if (namesake)
            m_properties.erase(m_properties.begin() + IndexOf(namesake));
        m_properties.push_back(copy);
        if (namesake)
        {
            copy->SetValue(namesake->GetValue());
            delete namesake;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// EpProperties: groups and comparison

namespace
{
// Null and values that do not convert count as false, so such properties add nothing to the flags
// or the style text.
bool EpPropertyReadsTrue(const EpProperty& property)
{
    bool flag = false;
    return !property.GetValue().IsNull() && property.GetValue().Convert(&flag) && flag;
}
} // namespace

// Combines the flag values of the group's true properties bit by bit: 1 and 4 true with 2 false
// gives 5.
int EpProperties::GetFlags(const wxString& group) const
{
    int flags = 0;
    for (const EpProperty* property : m_properties)
        if (property->GetGroup() == group && EpPropertyReadsTrue(*property))
            flags |= property->GetFlagValue();
    return flags;
}

wxString EpProperties::GetStyleString(const wxString& group) const
{
    wxString style;
    // The bar is set only between texts, so a single style stands without one and two give "A|B".
    const auto append = [&style](const wxString& text) {
        if (!style.empty())
            style += wxS("|");
        style += text;
    };
    for (const EpProperty* property : m_properties)
        if (property->GetGroup() == group && EpPropertyReadsTrue(*property))
            append(property->GetName());
    // For this group the custom text is added as it stands, whatever group its own property is in;
    // if no other style is true, it forms the whole result.
    if (group == wxS("window-style"))
    {
        const wxString custom = GetValueString(wxS("Custom styles"));
        if (!custom.empty())
            append(custom);
    }
    return style;
}

bool EpProperties::operator==(const EpProperties& other) const
{
    // Checking the lengths first also keeps the index below valid for the other list.
    if (m_properties.size() != other.m_properties.size())
        return false;
    for (size_t i = 0; i < m_properties.size(); ++i)
        if (*m_properties[i] != *other.m_properties[i])
            return false;
    return true;
}

// Looser than the equality above: values are compared position by position, while captions,
// groups, flags and choices are ignored and names are not consulted.
bool EpProperties::EqualValues(const EpProperties& other) const
{
    if (m_properties.size() != other.m_properties.size())
        return false;
    for (size_t i = 0; i < m_properties.size(); ++i)
        if (!ebVariantsEqual(m_properties[i]->GetValue(), other.m_properties[i]->GetValue()))
            return false;
    return true;
}
