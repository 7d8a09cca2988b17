// The plain property list: an ordered set of uniquely named values of any variant type.
#pragma once

#include <wx/object.h>
#include <wx/variant.h>
#include <wx/hashmap.h>

#include <unordered_map>
#include <vector>

class pvProperty : public wxObject
{
public:
    pvProperty() = default;
    explicit pvProperty(const wxVariant& variant) : m_variant(variant) {}
    pvProperty(const wxString& name, const wxString& value) : m_variant(value, name) {}
    pvProperty(const pvProperty& other) : wxObject(), m_variant(other.m_variant) {}
    ~pvProperty() override = default;

    pvProperty& operator=(const pvProperty& other)
    {
        m_variant = other.m_variant;
        m_variant.SetName(other.m_variant.GetName());
        return *this;
    }

    wxString GetName() const { return m_variant.GetName(); }
    wxString GetValueString() const { return m_variant.IsNull() ? wxString() : m_variant.MakeString(); }
    wxVariant& GetVariant() { return m_variant; }
    const wxVariant& GetVariant() const { return m_variant; }
    // The value becomes that text (of type string); the name stays.
    void SetValue(const wxString& value);

    // The outline tables' names for the same operations.
    const wxVariant& GetValue() const { return m_variant; }
    void SetValueString(const wxString& value) { SetValue(value); }
    void Assign(const pvProperty& other) { *this = other; }

private:
    wxVariant m_variant;

    wxDECLARE_CLASS(pvProperty);
};

class pvProperties : public wxObject
{
public:
    pvProperties() = default;
    ~pvProperties() override;
    pvProperties(const pvProperties&) = delete;
    pvProperties& operator=(const pvProperties&) = delete;

    size_t GetCount() const { return m_properties.size(); }
    // The property at a position in insertion order; the index must be below the count.
    pvProperty* GetProperty(size_t index) const { return m_properties[index]; }
    pvProperty* FindProperty(const wxString& name) const;
    wxString GetPropertyString(const wxString& name) const;

    // Appends the property and takes it over, unless its name is already present: then nothing changes,
    // the caller keeps the property and the result is false.
    bool AddProperty(pvProperty* property);
    pvProperty* GetOrAddProperty(const wxString& name, const wxString& value);
    pvProperty* SetProperty(const wxVariant& variant);
    pvProperty* SetVariant(const wxVariant& variant) { return SetProperty(variant); }
    pvProperty* SetPropertyString(const wxString& name, const wxString& value);
    // Unlinks that very property without deleting it; the caller owns it again.
    bool RemoveProperty(pvProperty* property);

    // Adds a copy of every property of the other set whose name is not present yet.
    void Copy(const pvProperties& other);
    void Assign(const pvProperties& other);
    void Clear();
    // Same names with equal texts of their values; types are not compared.
    bool Equals(const pvProperties& other) const;
    bool IsEqual(const pvProperties& other) const { return Equals(other); }

private:
    void Reindex() const;

    std::vector<pvProperty*> m_properties;
    // Name to property; checked on use and rebuilt when a name was changed through GetVariant.
    mutable std::unordered_map<wxString, pvProperty*, wxStringHash, wxStringEqual> m_index;

    wxDECLARE_CLASS(pvProperties);
};
