// Ordered lists of named, typed values. The e-book model keeps one list per occurrence of a metadata
// element: the property named "Value" holds the element's text, every other property is one attribute
// of the element under its qualified attribute name. Names are compared exactly, letter case counting.
#pragma once

#include "ebook/model/owningarray.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

// Variant equality that never asks one type's data to compare itself with another type's (which
// asserts): two null values are equal, a null and a non-null value are not, values of different types
// are not. Names are not compared.
bool ebVariantsEqual(const wxVariant& a, const wxVariant& b);

// One named value with the fields used when it is edited (caption, offered choices) and when a group of
// boolean properties is folded into a flag word or a style text.
class EpProperty : public wxObject
{
public:
    // A text value named after the property.
    explicit EpProperty(const wxString& name = wxEmptyString, const wxString& value = wxEmptyString);
    // A copy starts with empty working texts.
    EpProperty(const EpProperty& other);
    EpProperty& operator=(const EpProperty& other);
    void Copy(const EpProperty& other);

    // Every copied field except the variant's name; the working texts do not count.
    bool operator==(const EpProperty& other) const;
    bool operator!=(const EpProperty& other) const { return !(*this == other); }

    wxString GetName() const { return m_value.GetName(); }
    // Renames the property in place (its value stays).
    void SetName(const wxString& name) { m_value.SetName(name); }
    // The caption when there is one, else the name.
    wxString GetLabel() const;

    const wxVariant& GetValue() const { return m_value; }
    wxVariant& GetValue() { return m_value; }
    // Makes the value a text, keeping the name.
    void SetValue(const wxString& text);
    // Takes a copy of the variant, its name included.
    void SetValue(const wxVariant& value) { m_value = value; }

    const wxString& GetCaption() const { return m_caption; }
    void SetCaption(const wxString& caption) { m_caption = caption; }
    const wxString& GetGroup() const { return m_group; }
    void SetGroup(const wxString& group) { m_group = group; }
    int GetFlagValue() const { return m_flagValue; }
    void SetFlagValue(int flagValue) { m_flagValue = flagValue; }
    const wxArrayString& GetChoices() const { return m_choices; }
    void SetChoices(const wxArrayString& choices) { m_choices = choices; }
    bool IsKept() const { return m_kept; }
    void SetKept(bool kept) { m_kept = kept; }

    // Descriptive texts that are stored, copied and compared, and read nowhere in this program.
    const wxString& GetDescriptor1() const { return m_descriptor1; }
    void SetDescriptor1(const wxString& text) { m_descriptor1 = text; }
    const wxString& GetDescriptor2() const { return m_descriptor2; }
    void SetDescriptor2(const wxString& text) { m_descriptor2 = text; }
    const wxString& GetDescriptor3() const { return m_descriptor3; }
    void SetDescriptor3(const wxString& text) { m_descriptor3 = text; }
    const wxString& GetDescriptor4() const { return m_descriptor4; }
    void SetDescriptor4(const wxString& text) { m_descriptor4 = text; }

    // Scratch texts of an editor: neither copied nor compared.
    const wxString& GetWorkingText1() const { return m_workingText1; }
    void SetWorkingText1(const wxString& text) { m_workingText1 = text; }
    const wxString& GetWorkingText2() const { return m_workingText2; }
    void SetWorkingText2(const wxString& text) { m_workingText2 = text; }
    const wxString& GetWorkingText3() const { return m_workingText3; }
    void SetWorkingText3(const wxString& text) { m_workingText3 = text; }

private:
    wxVariant m_value;
    wxString m_caption;
    wxString m_descriptor1;
    wxString m_group;
    wxString m_descriptor2;
    wxString m_descriptor3;
    int m_flagValue = 0;
    wxArrayString m_choices;
    wxString m_descriptor4;
    wxString m_workingText1;
    wxString m_workingText2;
    wxString m_workingText3;
    bool m_kept = true;

    wxDECLARE_CLASS(EpProperty);
};

// An owning, ordered list of properties. Adding through AddProperty (and what is built on it) keeps each
// name once. References and pointers handed out stay valid until that property is removed or replaced.
class EpProperties : public wxObject
{
public:
    EpProperties() = default;
    // An empty list merged with the other: an exact copy.
    EpProperties(const EpProperties& other);
    // Clears, then merges: an exact copy.
    EpProperties& operator=(const EpProperties& other);
    ~EpProperties() override;

    // Lookup.
    size_t GetCount() const { return m_properties.size(); }
    EpProperty* FindProperty(const wxString& name) const;
    EpProperty* FindPropertyByLabel(const wxString& label) const;
    // None when the index is not below the count.
    EpProperty* GetNthProperty(size_t index) const;
    // The caller keeps the index below the count.
    wxVariant& GetNthValue(size_t index) const { return m_properties[index]->GetValue(); }
    // A reference into the list, or none.
    wxVariant* FindValue(const wxString& name) const;
    // Appends a property holding empty text when the name is absent.
    wxVariant& FindOrAddValue(const wxString& name);
    // A copy; a null variant when absent.
    wxVariant GetValue(const wxString& name) const;
    // A copy; an unnamed empty text when absent.
    wxVariant GetPropertyValue(const wxString& name) const;
    // Empty when absent or null.
    wxString GetValueString(const wxString& name) const;
    // The value converted as the variant converts; empty, false, 0 and 0.0 when absent or unconvertible.
    wxString GetPropertyString(const wxString& name) const;
    bool GetPropertyBool(const wxString& name) const;
    long GetPropertyLong(const wxString& name) const;
    double GetPropertyDouble(const wxString& name) const;
    // The text of the property named "Value"; empty when absent.
    wxString GetValueText() const;

    // Changes.
    // Takes ownership. A property of an existing name replaces that one's definition but keeps the value
    // the list held; the new property goes directly after insertAfter when that is found and not last,
    // else at the end. Answers the property.
    EpProperty* AddProperty(EpProperty* property, const wxString& insertAfter = wxEmptyString);
    EpProperty* FindOrAddProperty(const wxString& name);
    void SetPropertyString(const wxString& name, const wxString& value);
    void SetPropertyLong(const wxString& name, long value);
    void SetPropertyDouble(const wxString& name, double value);
    void SetPropertyBool(const wxString& name, bool value);
    // The value becomes a copy of the variant, its name included: pass a variant named like the property.
    void SetPropertyValue(const wxString& name, const wxVariant& value);
    // Sets the text of an existing property or adds one; a non-empty choice list replaces its choices.
    EpProperty* SetProperty(const wxString& name, const wxString& value, const wxArrayString& choices = wxArrayString());
    void SetValueText(const wxString& text);
    // Unlinks without deleting; the caller owns the property afterwards. False when not in the list.
    bool DetachProperty(EpProperty* property);
    // Unlinks the property when the list holds it and deletes it either way: the list takes ownership.
    bool RemoveProperty(EpProperty* property);
    bool RemoveProperty(const wxString& name);
    void RemovePropertyAt(size_t index);
    void Clear();
    void RemoveUnkeptProperties();

    // Merges the other list in: this list's names that the other lacks, in their order, then copies of
    // the other's properties in its order; a name present in both keeps this list's value.
    void Copy(const EpProperties& other);

    // Folding a group: the OR of the flag values of the group's properties that read true; the names
    // of those properties joined by "|" (with the "Custom styles" text for the "window-style" group).
    int GetFlags(const wxString& group) const;
    wxString GetStyleString(const wxString& group) const;

    // Pairwise equality of the properties in order.
    bool operator==(const EpProperties& other) const;
    bool operator!=(const EpProperties& other) const { return !(*this == other); }
    // Pairwise equality of the values alone, in order.
    bool EqualValues(const EpProperties& other) const;

private:
    // The position of the property object, or -1.
    int IndexOf(const EpProperty* property) const;
    int IndexOfName(const wxString& name) const;

    std::vector<EpProperty*> m_properties;

    wxDECLARE_CLASS(EpProperties);
};

// The instances of a metadata element.
class EpPropertiesArray : public ebOwningArray<EpProperties>
{
};
