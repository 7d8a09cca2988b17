/*
 * Lets holders share variant data and get a private copy before a change. One function does this
 * for a whole wxVariant; the reference-counting data does it for a payload that several data
 * objects point to. The property list keeps its variants in order and finds them by name through
 * an index that is only a hint, checked against the list on use.
 */
#include "values/clonablevariant.h"

#include <wx/datetime.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxVariantRefData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxVariantProperties, wxObject);

// Call this before changing data in place, and fetch data pointers again afterwards, since the
// variant may then hold a new object. Null data and data with a single holder are left as they
// are.
void wxVariantAllocExclusive(wxVariant& variant)
{
    wxVariantData* data = variant.GetData();
    if (!data || data->GetRefCount() <= 1)
        return;

    if (const wxClonableVariantData* clonable = dynamic_cast<const wxClonableVariantData*>(data))
    {
        variant.SetData(clonable->Clone());
        return;
    }

    // wxVariant's assignment operators give fresh data once the shared data is released.
    const wxString type = variant.GetType();
    if (type == wxS("string"))
    {
        // The value is taken out before UnRef, which leaves the variant null; the branches below
        // keep the same order.
        const wxString value = variant.GetString();
        variant.UnRef();
        variant = value;
    }
    else if (type == wxS("long"))
    {
        const long value = variant.GetLong();
        variant.UnRef();
        variant = value;
    }
    else if (type == wxS("bool"))
    {
        const bool value = variant.GetBool();
        variant.UnRef();
        variant = value;
    }
    else if (type == wxS("double"))
    {
        const double value = variant.GetDouble();
        variant.UnRef();
        variant = value;
    }
    else if (type == wxS("char"))
    {
        const wxUniChar value = variant.GetChar();
        variant.UnRef();
        variant = value;
    }
    else if (type == wxS("void*"))
    {
        // Only the pointer is copied, so both variants still lead to the same object.
        void* value = variant.GetVoidPtr();
        variant.UnRef();
        variant = value;
    }
    else if (type == wxS("datetime"))
    {
        const wxDateTime value = variant.GetDateTime();
        variant.UnRef();
        variant = value;
    }
    else if (type == wxS("arrstring"))
    {
        const wxArrayString value = variant.GetArrayString();
        variant.UnRef();
        variant = value;
    }
    // Other types (lists among them) keep their shared data.
}

// ---------------------------------------------------------------------------------------------------

void wxVariantRefData::DecRef()
{
    // A payload starts with a count of 1, which belongs to its creator, so no IncRef follows
    // CreateRefData.
    if (--m_refCount <= 0)
        delete this;
}

// Compares which payload is held, not its content: two separate payloads with equal content
// differ, while two data objects without a payload are equal.
bool wxRefCountingVariantData::Eq(wxVariantData& data) const
{
    const wxRefCountingVariantData* other = dynamic_cast<const wxRefCountingVariantData*>(&data);
    return other && other->m_refData == m_refData;
}

bool wxRefCountingVariantData::Write(wxString& text) const
{
    return m_refData && m_refData->Write(text);
}

bool wxRefCountingVariantData::Read(wxString& text)
{
    return m_refData && m_refData->Read(text);
}

void wxRefCountingVariantData::Ref(const wxRefCountingVariantData& other)
{
    // Also covers a call on itself, where UnRef would clear the very pointer that is copied next.
    if (other.m_refData == m_refData)
        return;
    UnRef();
    m_refData = other.m_refData;
    if (m_refData)
        m_refData->IncRef();
}

void wxRefCountingVariantData::UnRef()
{
    if (m_refData)
    {
        wxVariantRefData* old = m_refData;
        m_refData = nullptr;
        old->DecRef();
    }
}

void wxRefCountingVariantData::AllocExclusive()
{
    if (!m_refData)
    {
        m_refData = CreateRefData();
        return;
    }
    // Example: with three holders the old payload drops to 2 and the fresh one starts at 1. The
    // base CopyTo copies nothing, so a payload class has to override it for its content to be
    // carried over.
    if (m_refData->GetRefCount() >= 2)
    {
        wxVariantRefData* old = m_refData;
        wxVariantRefData* fresh = CreateRefData();
        if (fresh)
            old->CopyTo(fresh);
        m_refData = fresh;
        old->DecRef();
    }
}

// ---------------------------------------------------------------------------------------------------

wxVariantProperties::wxVariantProperties(const wxVariantProperties& other)
    : wxObject(), m_properties(other.m_properties)
{
}

wxVariantProperties& wxVariantProperties::operator=(const wxVariantProperties& other)
{
    if (this != &other)
    {
        m_properties = other.m_properties;
        // An empty index differs in size from a filled list, which makes the next Find rebuild it.
        m_index.clear();
    }
    return *this;
}

void wxVariantProperties::Reindex() const
{
    m_index.clear();
    // emplace keeps the first position of a repeated name; the index is then smaller than the
    // list, and each Find rebuilds it.
    for (size_t i = 0; i < m_properties.size(); ++i)
        m_index.emplace(m_properties[i].GetName(), i);
}

// Example: the only property is renamed in place from "a" to "b". The sizes still agree, but "a"
// fails the name check and "b" is not in the index; after the rebuild they give -1 and 0.
int wxVariantProperties::Find(const wxString& name) const
{
    if (m_index.size() != m_properties.size())
        Reindex();
    auto it = m_index.find(name);
    if (it != m_index.end() && it->second < m_properties.size() && m_properties[it->second].GetName() == name)
        return static_cast<int>(it->second);
    // A name may have been changed through a reference; look again over a fresh index.
    Reindex();
    it = m_index.find(name);
    return it == m_index.end() ? -1 : static_cast<int>(it->second);
}

// The result may point into the list, so it must not be kept across a call that adds a property.
const wxVariant& wxVariantProperties::Get(const wxString& name) const
{
    static const wxVariant nullVariant;
    const int index = Find(name);
    return index < 0 ? nullVariant : m_properties[index];
}

// In the typed getters an absent property and one holding null give the same default; Find tells
// them apart.
wxString wxVariantProperties::GetString(const wxString& name) const
{
    const wxVariant& v = Get(name);
    return v.IsNull() ? wxString() : v.GetString();
}

long wxVariantProperties::GetLong(const wxString& name) const
{
    const wxVariant& v = Get(name);
    return v.IsNull() ? 0 : v.GetLong();
}

bool wxVariantProperties::GetBool(const wxString& name) const
{
    const wxVariant& v = Get(name);
    return v.IsNull() ? false : v.GetBool();
}

double wxVariantProperties::GetDouble(const wxString& name) const
{
    const wxVariant& v = Get(name);
    return v.IsNull() ? 0.0 : v.GetDouble();
}

void wxVariantProperties::Set(const wxVariant& variant)
{
    const int index = Find(variant.GetName());
    if (index >= 0)
        m_properties[index] = variant;
    else
    {
        m_properties.push_back(variant);
        m_index.emplace(variant.GetName(), m_properties.size() - 1);
    }
}

void wxVariantProperties::SetProperty(const wxString& name, const wxVariant& variant)
{
    wxVariant copy(variant);
    copy.SetName(name);
    Set(copy);
}

void wxVariantProperties::SetString(const wxString& name, const wxString& value)
{
    SetProperty(name, wxVariant(value));
}

void wxVariantProperties::SetLong(const wxString& name, long value)
{
    SetProperty(name, wxVariant(value));
}

void wxVariantProperties::SetDouble(const wxString& name, double value)
{
    SetProperty(name, wxVariant(value));
}

void wxVariantProperties::SetBool(const wxString& name, bool value)
{
    SetProperty(name, wxVariant(value));
}

wxVariant& wxVariantProperties::FindOrAdd(const wxString& name)
{
    const int index = Find(name);
    if (index >= 0)
        return m_properties[index];
    SetString(name, wxString());
    // Find has just missed, so the new property was appended and is the last one.
    return m_properties.back();
}

wxArrayString wxVariantProperties::GetNames() const
{
    wxArrayString names;
    for (const wxVariant& v : m_properties)
        names.push_back(v.GetName());
    return names;
}

// Order does not count: "a", "b" equals "b", "a" with the same values. The equal counts make a
// search in one direction enough as long as names are not repeated.
bool wxVariantProperties::Equals(const wxVariantProperties& other) const
{
    if (m_properties.size() != other.m_properties.size())
        return false;
    for (const wxVariant& v : m_properties)
    {
        const int index = other.Find(v.GetName());
        // wxWidgets compares values of one type only.
        if (index < 0 || other.m_properties[index].GetType() != v.GetType() || !(other.m_properties[index] == v))
            return false;
    }
    return true;
}
