// Object sets: a variant of type "objectset" holding an ordered list of objects, each object a "list"
// variant of named properties (texts, numbers, pictures).
#pragma once

#include "values/clonablevariant.h"
#include "values/typedstream.h"

#include <wx/image.h>

#include <vector>

class wxImageBlock;

class wxVariantObjectSetData : public wxClonableVariantData
{
public:
    wxVariantObjectSetData() = default;
    ~wxVariantObjectSetData() override { Clear(); }

    // Equal when the other is a set of objects with the same names and values, in the same order.
    bool Eq(wxVariantData& data) const override;
    wxString GetType() const override { return wxS("objectset"); }
    bool Write(wxString& WXUNUSED(text)) const override { return false; }
    bool Read(wxString& WXUNUSED(text)) override { return false; }
    // A deep copy: no object or property list is shared with the source.
    wxVariantData* Clone() const override;

    size_t GetCount() const { return m_objects.size(); }
    wxVariant* GetObject(size_t index) const { return index < m_objects.size() ? m_objects[index] : nullptr; }
    // The set takes the object over.
    void AddObject(wxVariant* object);
    bool RemoveObject(size_t index);
    void Clear();
    // The first object whose property of that name has exactly that text.
    wxVariant* FindObject(const wxString& propertyName, const wxString& text) const;
    const std::vector<wxVariant*>& GetObjects() const { return m_objects; }

private:
    std::vector<wxVariant*> m_objects;
};

// A copy of a variant in which no list or clonable value is shared with the original.
wxVariant wxDeepCopyVariant(const wxVariant& variant);
// Names, types and values equal, lists element by element.
bool wxVariantsDeepEqual(const wxVariant& a, const wxVariant& b);

bool wxIsObjectSetVariant(const wxVariant& variant);
wxVariantObjectSetData* wxGetObjectSetVariantData(const wxVariant& variant);
void wxMakeObjectSetVariant(wxVariant& variant);

// Property lists: a "list" variant seen as an object.
wxVariant* wxFindVariantListProperty(const wxVariant& list, const wxString& name);
wxVariant wxGetVariantListProperty(const wxVariant& list, const wxString& name);
wxString wxGetVariantListPropertyString(const wxVariant& list, const wxString& name);
void wxSetVariantListProperty(wxVariant& list, const wxString& name, const wxVariant& value);
void wxSetVariantListPropertyString(wxVariant& list, const wxString& name, const wxString& text);
wxVariant wxGetVariantListItem(const wxVariant& list, int index);
wxVariant* wxGetVariantListItemPtr(const wxVariant& list, int index);
void wxSetVariantListItem(wxVariant& list, int index, const wxVariant& value);
void wxSetVariantListItemString(wxVariant& list, int index, const wxString& text);

// Reads and changes the object set held by a variant (not owned). Changes first make the set private to
// this variant, so they never show through other copies of it.
class wxObjectSetVariant
{
public:
    explicit wxObjectSetVariant(wxVariant* variant = nullptr) : m_variant(variant) {}

    void SetVariant(wxVariant* variant) { m_variant = variant; }
    wxVariant* GetVariant() const { return m_variant; }

    bool MakeObjectSetIfNull();
    void EnsureObjectSet();
    bool IsObjectSet() const;
    wxVariantObjectSetData* GetData() const;
    int GetCount() const;
    wxVariant* GetObject(int index) const;
    wxVariant GetObjectCopy(int index) const;
    void AddObject(wxVariant* object);
    void AddObject(wxVariant* object, bool WXUNUSED(ignored)) { AddObject(object); }
    bool RemoveObject(int index);
    bool Clear();
    void SetObject(int index, const wxVariant& value);
    int IndexOfObject(const wxVariant* object) const;
    wxVariant* FindObject(const wxString& propertyName, const wxString& text) const;
    wxVariant* FindObjectByValue(const wxString& propertyName, const wxVariant& value) const;

    wxVariant* GetObjectProperty(int objectIndex, const wxString& name) const;
    wxVariant* GetObjectPropertyAt(int objectIndex, int propertyIndex) const;
    int IndexOfObjectProperty(int objectIndex, const wxString& name) const;
    bool SetObjectProperty(int objectIndex, const wxString& name, const wxVariant& value);
    bool SetObjectPropertyString(int objectIndex, const wxString& name, const wxString& text);
    bool SetObjectPropertyAt(int objectIndex, int propertyIndex, const wxVariant& value);
    bool SetObjectPropertyStringAt(int objectIndex, int propertyIndex, const wxString& text);

    bool SetObjectPropertyFromImage(int objectIndex, const wxString& name, const wxImage& image,
                                    wxBitmapType imageType);
    bool SetObjectPropertyImage(int objectIndex, const wxString& name, const wxString& filename,
                                wxBitmapType imageType);
    bool SetObjectPropertyFromImageAt(int objectIndex, int propertyIndex, const wxImage& image,
                                      wxBitmapType imageType);
    bool SetObjectPropertyImageAt(int objectIndex, int propertyIndex, const wxString& filename,
                                  wxBitmapType imageType);
    wxImage* GetObjectPropertyPicture(int objectIndex, const wxString& name) const;
    wxImage* GetObjectPropertyPictureAt(int objectIndex, int propertyIndex) const;
    wxImageBlock* GetObjectPropertyImageBlock(int objectIndex, const wxString& name) const;
    wxImageBlock* GetObjectPropertyImageBlockAt(int objectIndex, int propertyIndex) const;
    bool GetObjectPropertyImage(int objectIndex, const wxString& name, bool force = false) const;
    bool GetObjectPropertyImageAt(int objectIndex, int propertyIndex, bool force = false) const;

private:
    // The object at the index, made private to this set before it is changed.
    wxVariant* GetObjectForChange(int objectIndex);

    wxVariant* m_variant;
};

// Stores object sets in the typed stream: uint16 object count, then each object as a nested record.
class wxObjectSetVariantHandler : public wxVariantHandler
{
public:
    wxObjectSetVariantHandler() : wxVariantHandler(wxEmptyString) {}
    using wxVariantHandler::CanHandle;
    using wxVariantHandler::CreateVariant;

    bool ReadValue(const wxString& typeName, wxVariant& variant, wxInputStream& stream,
                   wxDataInputStream& dataStream) override;
    bool WriteValue(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool CanHandle(const wxString& typeName) const override { return typeName == wxS("objectset"); }
    wxVariant CreateVariant(const wxString& typeName) const override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxObjectSetVariantHandler);
};

// Appends the handler at start-up, after the standard one; the standard module deletes it at exit.
class wxObjectSetVariantHandlerModule : public wxModule
{
public:
    wxObjectSetVariantHandlerModule();
    bool OnInit() override;
    void OnExit() override {}

private:
    wxDECLARE_DYNAMIC_CLASS(wxObjectSetVariantHandlerModule);
};
