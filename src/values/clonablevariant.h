// Variant data is no wxObject in wxWidgets, so the data classes here are told apart with the
// language's own type information rather than wxWidgets class information.

// Variant data that can copy itself, copy-on-write of variants, and a small named list of variants.
#pragma once

#include <wx/object.h>
#include <wx/variant.h>
#include <wx/hashmap.h>

#include <unordered_map>
#include <vector>

// Variant data whose value can be copied, so that one holder can get a private copy before a change.
class wxClonableVariantData : public wxVariantData
{
public:
    // A new data object of the same class holding an independent copy of the value.
    wxVariantData* Clone() const override = 0;
};

// Makes the variant's data private to it before it is changed in place; see the source for the types
// that can be separated.
void wxVariantAllocExclusive(wxVariant& variant);

// A payload with a holder count.
class wxVariantRefData : public wxObject
{
public:
    wxVariantRefData() = default;
    ~wxVariantRefData() override = default;

    int GetRefCount() const { return m_refCount; }
    void IncRef() { ++m_refCount; }
    // Drops one holder; deletes the payload when none is left.
    void DecRef();

    // Copies this payload's content into another of the same kind.
    virtual void CopyTo(wxVariantRefData* WXUNUSED(other)) const {}
    virtual bool Write(wxString& WXUNUSED(text)) const { return false; }
    virtual bool Read(const wxString& WXUNUSED(text)) { return false; }

private:
    int m_refCount = 1;

    wxDECLARE_ABSTRACT_CLASS(wxVariantRefData);
};

// Variant data that shares a wxVariantRefData payload.
class wxRefCountingVariantData : public wxVariantData
{
public:
    wxRefCountingVariantData() = default;
    ~wxRefCountingVariantData() override { UnRef(); }

    bool Eq(wxVariantData& data) const override;
    bool Write(wxString& text) const override;
    bool Read(wxString& text) override;

    // Shares the other's payload in place of its own.
    void Ref(const wxRefCountingVariantData& other);
    // Drops its share of the payload.
    void UnRef();
    // Makes the payload private to this data, creating it when there is none.
    void AllocExclusive();

    wxVariantRefData* GetRefData() const { return m_refData; }
    void SetRefData(wxVariantRefData* data) { m_refData = data; }

protected:
    // A new, empty payload of the right kind.
    virtual wxVariantRefData* CreateRefData() const = 0;

    wxVariantRefData* m_refData = nullptr;
};

// An ordered list of variants named by their property names.
class wxVariantProperties : public wxObject
{
public:
    wxVariantProperties() = default;
    wxVariantProperties(const wxVariantProperties& other);
    wxVariantProperties& operator=(const wxVariantProperties& other);

    int Find(const wxString& name) const;
    // The property, or a shared null variant when absent.
    const wxVariant& Get(const wxString& name) const;
    wxString GetString(const wxString& name) const;
    long GetLong(const wxString& name) const;
    bool GetBool(const wxString& name) const;
    double GetDouble(const wxString& name) const;

    // The property of the variant's name takes its value, or a copy is appended.
    void Set(const wxVariant& variant);
    // A copy of the variant, named by the name, replaces the property of that name or is appended.
    void SetProperty(const wxString& name, const wxVariant& variant);
    void SetString(const wxString& name, const wxString& value);
    void SetLong(const wxString& name, long value);
    void SetDouble(const wxString& name, double value);
    void SetBool(const wxString& name, bool value);
    // The property, adding an empty text property first when absent.
    wxVariant& FindOrAdd(const wxString& name);

    wxArrayString GetNames() const;
    bool Equals(const wxVariantProperties& other) const;

    size_t GetCount() const { return m_properties.size(); }
    wxVariant& operator[](size_t index) { return m_properties[index]; }
    const wxVariant& operator[](size_t index) const { return m_properties[index]; }

private:
    void Reindex() const;

    std::vector<wxVariant> m_properties;
    // Name to first position; checked on use and rebuilt when a name was changed in place.
    mutable std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> m_index;

    wxDECLARE_DYNAMIC_CLASS(wxVariantProperties);
};
