/*
 * Keeps an ordered, owning list of named variants in m_properties, with m_index as a lookup cache
 * over the same pointers. A name can change through GetVariant without the list being told, so
 * FindProperty checks what the index gives and rebuilds it when in doubt. Adding, setting and
 * comparing all rely on that lookup.
 */
#include "values/pvproperties.h"

wxIMPLEMENT_CLASS(pvProperty, wxObject);
wxIMPLEMENT_CLASS(pvProperties, wxObject);

void pvProperty::SetValue(const wxString& value)
{
    // Saved first, because the assignment replaces the whole variant, name included.
    const wxString name = m_variant.GetName();
    m_variant = wxVariant(value, name);
}

pvProperties::~pvProperties()
{
    Clear();
}

void pvProperties::Reindex() const
{
    // The emplace below keeps the first of two equal names, so after a rename into a duplicate the
    // earlier property is the one found.
    m_index.clear();
    for (pvProperty* property : m_properties)
        m_index.emplace(property->GetName(), property);
}

pvProperty* pvProperties::FindProperty(const wxString& name) const
{
    if (m_index.size() != m_properties.size())
        Reindex();
    auto it = m_index.find(name);
    if (it != m_index.end() && it->second->GetName() == name)
        return it->second;
    // A miss or a stale hit can come from a rename, so the index is rebuilt once before the answer
    // counts.
    Reindex();
    it = m_index.find(name);
    return it == m_index.end() ? nullptr : it->second;
}

wxString pvProperties::GetPropertyString(const wxString& name) const
{
    const pvProperty* property = FindProperty(name);
    return property ? property->GetValueString() : wxString();
}

bool pvProperties::AddProperty(pvProperty* property)
{
    if (!property || FindProperty(property->GetName()))
        return false;
    m_properties.push_back(property);
    m_index.emplace(property->GetName(), property);
    return true;
}

pvProperty* pvProperties::GetOrAddProperty(const wxString& name, const wxString& value)
{
    if (pvProperty* existing = FindProperty(name))
        return existing;
    pvProperty* property = new pvProperty(name, value);
    AddProperty(property);
    return property;
}

pvProperty* pvProperties::SetProperty(const wxVariant& variant)
{
    if (pvProperty* existing = FindProperty(variant.GetName()))
    {
        existing->GetVariant() = variant;
        existing->GetVariant().SetName(variant.GetName());
        return existing;
    }
    pvProperty* property = new pvProperty(variant);
    AddProperty(property);
    return property;
}

pvProperty* pvProperties::SetPropertyString(const wxString& name, const wxString& value)
{
    // An existing property ignores the text passed here, so SetValue has to follow.
    pvProperty* property = GetOrAddProperty(name, wxString());
    property->SetValue(value);
    return property;
}

bool pvProperties::RemoveProperty(pvProperty* property)
{
    auto it = std::find(m_properties.begin(), m_properties.end(), property);
    if (it == m_properties.end())
        return false;
    m_properties.erase(it);
    // Unless the list is now empty too, the sizes differ and the next FindProperty rebuilds the
    // index without the removed pointer.
    m_index.clear();
    return true;
}

void pvProperties::Copy(const pvProperties& other)
{
    if (&other == this)
        return;
    for (const pvProperty* property : other.m_properties)
    {
        pvProperty* copy = new pvProperty(*property);
        // A refused copy still belongs to this loop.
        if (!AddProperty(copy))
            delete copy;
    }
}

void pvProperties::Assign(const pvProperties& other)
{
    if (&other == this)
        return;
    Clear();
    Copy(other);
}

void pvProperties::Clear()
{
    for (pvProperty* property : m_properties)
        delete property;
    m_properties.clear();
    m_index.clear();
}

bool pvProperties::Equals(const pvProperties& other) const
{
    // With equal counts and unique names, checking one direction is enough; order plays no part.
    if (m_properties.size() != other.m_properties.size())
        return false;
    for (const pvProperty* property : m_properties)
    {
        const pvProperty* match = other.FindProperty(property->GetName());
        if (!match || match->GetValueString() != property->GetValueString())
            return false;
    }
    return true;
}
