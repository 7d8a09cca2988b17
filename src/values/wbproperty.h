// Self-describing properties (a named value with what an editor needs to show it) and ordered sets of
// them, used both as the content of the property editor and as small typed key-value stores.
#pragma once

#include <wx/arrstr.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

// New properties take the current default category (empty when no scope is open). A scope sets it
// for its lifetime and restores the previous one when it ends; scopes nest. Not thread-safe: the
// property sets are built on the main thread.
class wbPropertyCategoryScope
{
public:
    explicit wbPropertyCategoryScope(const wxString& category);
    ~wbPropertyCategoryScope();

    static const wxString& GetCurrentCategory();

private:
    wxString m_previous;

    wxDECLARE_NO_COPY_CLASS(wbPropertyCategoryScope);
};

class wbProperty : public wxObject
{
public:
    // The value is copied with its name, which is the property's name.
    wbProperty(const wxString& help, const wxVariant& value, const wxString& editorKind = wxEmptyString,
               const wxString& flagGroup = wxEmptyString, const wxString& exclusiveGroup = wxEmptyString,
               int flagValue = 0);
    // A string property.
    wbProperty(const wxString& name, const wxString& text);
    // Literal texts would otherwise fit both constructors above.
    wbProperty(const wxString& name, const char* text) : wbProperty(name, wxString(text)) {}
    wbProperty(const wxString& name, const wchar_t* text) : wbProperty(name, wxString(text)) {}
    wbProperty(const wbProperty& other) : wxObject() { Copy(other); }
    wbProperty& operator=(const wbProperty& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Copy(const wbProperty& other);

    wxString GetName() const { return m_value.GetName(); }
    // The label, or the name when there is none.
    wxString GetLabel() const { return m_label.empty() ? GetName() : m_label; }
    wxVariant& GetValue() { return m_value; }
    const wxVariant& GetValue() const { return m_value; }
    wxString GetValueString() const { return m_value.MakeString(); }
    // The value becomes the text; the name stays.
    void SetStringValue(const wxString& text) { m_value = text; }

    const wxString& GetEditorKind() const { return m_editorKind; }
    void SetEditorKind(const wxString& kind) { m_editorKind = kind; }
    const wxArrayString& GetChoices() const { return m_choices; }
    wxArrayString& GetChoices() { return m_choices; }
    void SetChoices(const wxArrayString& choices) { m_choices = choices; }
    const wxString& GetCategory() const { return m_category; }
    const wxString& GetExclusiveGroup() const { return m_exclusiveGroup; }
    const wxString& GetFlagGroup() const { return m_flagGroup; }
    int GetFlagValue() const { return m_flagValue; }
    const wxString& GetMinVersion() const { return m_minVersion; }
    const wxString& GetMaxVersion() const { return m_maxVersion; }
    bool IsVisible() const { return m_visible; }
    const wxArrayString& GetLinkedProperties() const { return m_linkedProperties; }
    const wxString& GetHelp() const { return m_help; }

    // The fields without setters in the original interface; owners may also set the members directly.
    void SetLabel(const wxString& label) { m_label = label; }
    void SetHelp(const wxString& help) { m_help = help; }
    void SetCategory(const wxString& category) { m_category = category; }
    void SetMinVersion(const wxString& version) { m_minVersion = version; }
    void SetMaxVersion(const wxString& version) { m_maxVersion = version; }
    void SetVisible(bool visible) { m_visible = visible; }
    void SetLinkedProperties(const wxArrayString& names) { m_linkedProperties = names; }

    // Every field but the name is equal (values by the variant comparison).
    bool IsEqual(const wbProperty& other) const;
    bool IsAvailableForVersion(const wxString& version) const;

    wxVariant m_value;
    wxString m_label;
    wxString m_editorKind;
    wxString m_flagGroup;
    wxString m_category;
    wxString m_exclusiveGroup;
    int m_flagValue = 0;
    wxArrayString m_choices;
    wxString m_help;
    wxString m_minVersion;
    wxString m_maxVersion;
    bool m_visible = true;
    wxArrayString m_linkedProperties;

private:
    wxDECLARE_ABSTRACT_CLASS(wbProperty);
};

// An ordered set that owns its properties. Lookups walk the list and the first exact name wins.
class wbProperties : public wxObject
{
public:
    wbProperties() = default;
    wbProperties(const wbProperties& other);
    wbProperties& operator=(const wbProperties& other);
    ~wbProperties() override;

    size_t GetCount() const { return m_list.GetCount(); }
    wxList& GetList() { return m_list; }
    const wxList& GetList() const { return m_list; }

    // None for an index outside the list.
    wbProperty* GetNthProperty(int index) const;
    // The index must lie within the list.
    wxVariant& GetNthValue(int index) const;

    wbProperty* FindProperty(const wxString& name) const;
    // By label, a property without a label by its name.
    wbProperty* FindPropertyByLabel(const wxString& label) const;
    wxVariant* FindValue(const wxString& name) const;

    // Takes ownership. A property of the same name is replaced, its value carried over into the new one;
    // the new one goes right after insertAfter when that exists and is not last, else to the end.
    wbProperty* AddProperty(wbProperty* property, const wxString& insertAfter = wxEmptyString);
    wbProperty* FindOrAddProperty(const wxString& name);
    wxVariant& FindOrAddValue(const wxString& name);

    wxString GetPropertyString(const wxString& name) const;
    bool GetPropertyBool(const wxString& name) const;
    long GetPropertyLong(const wxString& name) const;
    double GetPropertyDouble(const wxString& name) const;
    // A copy, or an unnamed empty string variant when absent.
    wxVariant GetPropertyValue(const wxString& name) const;
    // A copy, or a null variant when absent.
    wxVariant GetValue(const wxString& name) const;

    void SetPropertyString(const wxString& name, const wxString& value);
    void SetPropertyLong(const wxString& name, long value);
    void SetPropertyDouble(const wxString& name, double value);
    void SetPropertyBool(const wxString& name, bool value);
    // Assigns the whole variant, its name included.
    void SetPropertyValue(const wxString& name, const wxVariant& value);
    void SetPropertyStringAndChoices(const wxString& name, const wxString& value, const wxArrayString& choices);

    // Appends copies of the other's properties; names are not checked.
    void Copy(const wbProperties& other);
    void Clear();

    void RemoveProperty(const wxString& name);
    void RemoveNthProperty(int index);
    void DeleteProperty(wbProperty* property);
    // Unlinks the property and hands it back to the caller.
    void DetachProperty(wbProperty* property);
    void RemoveHiddenProperties();

    wxArrayString GetPropertyNames() const;
    bool IsEqual(const wbProperties& other) const;
    bool ValuesEqual(const wbProperties& other) const;

    // Bitwise OR of the flag values of the group's true properties.
    int GetFlags(const wxString& group) const;
    // The group's true properties available for the version, joined by "|".
    wxString GetFlagString(const wxString& group, const wxString& version = wxEmptyString) const;

private:
    wxList m_list;

    wxDECLARE_ABSTRACT_CLASS(wbProperties);
};

// Version texts "major.minor.micro"; missing or unreadable parts are 0.
void wbParseVersion(const wxString& version, int& major, int& minor, int& micro);
bool wbVersionGreater(int major1, int minor1, int micro1, int major2, int minor2, int micro2);
bool wbVersionEqual(int major1, int minor1, int micro1, int major2, int minor2, int micro2);
bool wbVersionAtLeast(int major1, int minor1, int micro1, int major2, int minor2, int micro2);
bool wbVersionGreater(const wxString& version1, const wxString& version2);
bool wbVersionEqual(const wxString& version1, const wxString& version2);
bool wbVersionAtLeast(const wxString& version1, const wxString& version2);
// An empty text or "<Any>".
bool wbIsAnyVersion(const wxString& version);
