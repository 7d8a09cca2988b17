/*
 * Keeps an ordered collection of variants, usually lists of named properties, as the value of a
 * single variant of type "objectset". The data class owns its objects, while the accessor works on
 * a variant that belongs to someone else and reads it without copying. Before a change the
 * accessor separates what is shared, level by level: first the set, then the object's property
 * list, then a picture inside it. Pointers fetched before a change may therefore lead to the old,
 * shared copy. A handler stores the set as a count followed by its objects, and a module registers
 * that handler at start-up.
 */
#include "values/objectset.h"

#include "values/picturevariant.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/streamcopy.h"

#include <wx/datstrm.h>
#include <wx/log.h>
#include <wx/module.h>

#include <algorithm>

int wxObjectSetVariantLinkAnchor = 0;

wxIMPLEMENT_DYNAMIC_CLASS(wxObjectSetVariantHandler, wxVariantHandler);

// ---------------------------------------------------------------------------------------------------
// Deep copies and comparison

wxVariant wxDeepCopyVariant(const wxVariant& variant)
{
    // A null variant has no data to copy, but its name still has to survive.
    if (variant.IsNull())
    {
        wxVariant copy;
        copy.SetName(variant.GetName());
        return copy;
    }
    if (variant.GetType() == wxS("list"))
    {
        // A plain wxVariant copy would share the list, so a new one is built item by item; the
        // recursion covers lists within lists, and each copy brings its item's name along.
        wxVariant copy(wxVariantList(), variant.GetName());
        for (wxVariantList::compatibility_iterator node = variant.GetList().GetFirst(); node; node = node->GetNext())
            copy.Append(wxDeepCopyVariant(*node->GetData()));
        return copy;
    }
    // The name belongs to the variant and not to its data, so it is passed on beside the clone.
    if (const wxClonableVariantData* clonable = dynamic_cast<const wxClonableVariantData*>(variant.GetData()))
        return wxVariant(clonable->Clone(), variant.GetName());
    // Other wxWidgets values are replaced, never changed in place, while they are shared.
    return variant;
}

bool wxVariantsDeepEqual(const wxVariant& a, const wxVariant& b)
{
    // wxVariant's own comparison ignores names, so they are checked here, at each level of nested
    // lists.
    if (a.GetName() != b.GetName() || a.IsNull() != b.IsNull())
        return false;
    if (a.IsNull())
        return true;
    if (a.GetType() != b.GetType())
        return false;
    if (a.GetType() == wxS("list"))
    {
        if (a.GetCount() != b.GetCount())
            return false;
        // The items are compared in order: the same properties in another order make the lists
        // differ.
        wxVariantList::compatibility_iterator x = a.GetList().GetFirst(), y = b.GetList().GetFirst();
        for (; x && y; x = x->GetNext(), y = y->GetNext())
            if (!wxVariantsDeepEqual(*x->GetData(), *y->GetData()))
                return false;
        return true;
    }
    return a == b;
}

// ---------------------------------------------------------------------------------------------------
// Set data

bool wxVariantObjectSetData::Eq(wxVariantData& data) const
{
    const wxVariantObjectSetData* other = dynamic_cast<const wxVariantObjectSetData*>(&data);
    // The objects are compared, so an edited set never looks unchanged to saving or undo.
    if (!other || other->m_objects.size() != m_objects.size())
        return false;
    // Position counts here too, so moving an object within the set makes it unequal.
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (!wxVariantsDeepEqual(*m_objects[i], *other->m_objects[i]))
            return false;
    return true;
}

wxVariantData* wxVariantObjectSetData::Clone() const
{
    wxVariantObjectSetData* copy = new wxVariantObjectSetData;
    // Copying just the outer wxVariant would leave both sets sharing one property list, and a
    // change through one would show in the other.
    for (const wxVariant* object : m_objects)
        copy->AddObject(new wxVariant(wxDeepCopyVariant(*object)));
    return copy;
}

void wxVariantObjectSetData::AddObject(wxVariant* object)
{
    // The set takes ownership of the object. Null is dropped, so the loops over the objects can
    // dereference each pointer without a test.
    if (object)
        m_objects.push_back(object);
}

bool wxVariantObjectSetData::RemoveObject(size_t index)
{
    if (index >= m_objects.size())
        return false;
    delete m_objects[index];
    // Later objects move down by one: after removing index 1 of three, the old index 2 is index 1.
    // Pointers to the remaining objects stay valid, because only the pointers move.
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void wxVariantObjectSetData::Clear()
{
    for (wxVariant* object : m_objects)
        delete object;
    m_objects.clear();
}

// Returns the first match. Values are compared as text, so a long property of 5 is found by "5";
// an object that is no property list is passed over.
wxVariant* wxVariantObjectSetData::FindObject(const wxString& propertyName, const wxString& text) const
{
    for (wxVariant* object : m_objects)
    {
        const wxVariant* property = wxFindVariantListProperty(*object, propertyName);
        if (property && property->MakeString() == text)
            return object;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Free functions

bool wxIsObjectSetVariant(const wxVariant& variant)
{
    return variant.GetType() == wxS("objectset");
}

// The data stays owned by the variant and may be shared with copies of it, even though it can be
// changed through this pointer. Call wxVariantAllocExclusive before a change and fetch the pointer
// again.
wxVariantObjectSetData* wxGetObjectSetVariantData(const wxVariant& variant)
{
    if (!variant.GetData() || variant.GetType() != wxS("objectset"))
        return nullptr;
    return dynamic_cast<wxVariantObjectSetData*>(variant.GetData());
}

void wxMakeObjectSetVariant(wxVariant& variant)
{
    variant.SetData(new wxVariantObjectSetData);
    // The old name is dropped along with the old value, so a caller that needs a name sets it
    // afterwards.
    variant.SetName(wxEmptyString);
}

// Gives the first property of that name, or null when there is none or the variant is no list. The
// pointer leads to the item inside the list, not to a copy, and the list keeps ownership.
wxVariant* wxFindVariantListProperty(const wxVariant& list, const wxString& name)
{
    if (list.GetType() != wxS("list"))
        return nullptr;
    for (wxVariantList::compatibility_iterator node = list.GetList().GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetName() == name)
            return node->GetData();
    return nullptr;
}

wxVariant wxGetVariantListProperty(const wxVariant& list, const wxString& name)
{
    const wxVariant* property = wxFindVariantListProperty(list, name);
    return property ? *property : wxVariant();
}

wxString wxGetVariantListPropertyString(const wxVariant& list, const wxString& name)
{
    const wxVariant* property = wxFindVariantListProperty(list, name);
    return property ? property->MakeString() : wxString();
}

void wxSetVariantListProperty(wxVariant& list, const wxString& name, const wxVariant& value)
{
    if (list.IsNull())
    {
        // The assignment replaces the variant's name as well, so the old name is handed to the new
        // list.
        const wxString listName = list.GetName();
        list = wxVariant(wxVariantList(), listName);
    }
    // Any other type is left unchanged without a report; SetObjectProperty checks the type
    // beforehand for this reason.
    if (list.GetType() != wxS("list"))
        return;
    if (wxVariant* property = wxFindVariantListProperty(list, name))
    {
        *property = value;
        return;
    }
    // The new item has to carry the property name or later searches would miss it; the caller's
    // value is const, so a copy is named.
    wxVariant copy(value);
    copy.SetName(name);
    list.Append(copy);
}

void wxSetVariantListPropertyString(wxVariant& list, const wxString& name, const wxString& text)
{
    // The value is named here because replacing an existing property assigns the whole variant,
    // name included.
    wxSetVariantListProperty(list, name, wxVariant(text, name));
}

wxVariant* wxGetVariantListItemPtr(const wxVariant& list, int index)
{
    if (list.GetType() != wxS("list") || index < 0 || static_cast<size_t>(index) >= list.GetCount())
        return nullptr;
    return list.GetList()[static_cast<size_t>(index)];
}

wxVariant wxGetVariantListItem(const wxVariant& list, int index)
{
    const wxVariant* item = wxGetVariantListItemPtr(list, index);
    return item ? *item : wxVariant();
}

void wxSetVariantListItem(wxVariant& list, int index, const wxVariant& value)
{
    if (wxVariant* item = wxGetVariantListItemPtr(list, index))
    {
        // Assignment brings the value's name along, so the item's own name is kept aside and put
        // back; otherwise replacing a value would rename the property.
        const wxString name = item->GetName();
        *item = value;
        item->SetName(name);
    }
}

void wxSetVariantListItemString(wxVariant& list, int index, const wxString& text)
{
    wxSetVariantListItem(list, index, wxVariant(text));
}

// ---------------------------------------------------------------------------------------------------
// Accessor

bool wxObjectSetVariant::MakeObjectSetIfNull()
{
    if (!m_variant)
        return false;
    // Only a null value becomes a set; any other value is kept. True therefore means that a
    // variant is attached, not that it holds a set.
    if (m_variant->IsNull())
        m_variant->SetData(new wxVariantObjectSetData);
    return true;
}

// Run before each change to the set. A value of another type is thrown away and replaced by an
// empty set. If two variants share one set, this one gets its own clone and the other keeps the
// original, so object pointers have to be fetched after this call, not before it.
void wxObjectSetVariant::EnsureObjectSet()
{
    if (!m_variant)
        return;
    if (!wxGetObjectSetVariantData(*m_variant))
        m_variant->SetData(new wxVariantObjectSetData);
    wxVariantAllocExclusive(*m_variant);
}

bool wxObjectSetVariant::IsObjectSet() const
{
    return GetData() != nullptr;
}

wxVariantObjectSetData* wxObjectSetVariant::GetData() const
{
    return m_variant ? wxGetObjectSetVariantData(*m_variant) : nullptr;
}

int wxObjectSetVariant::GetCount() const
{
    const wxVariantObjectSetData* data = GetData();
    return data ? static_cast<int>(data->GetCount()) : 0;
}

wxVariant* wxObjectSetVariant::GetObject(int index) const
{
    const wxVariantObjectSetData* data = GetData();
    // A negative index is refused before the cast, which would turn it into a huge position.
    return data && index >= 0 ? data->GetObject(static_cast<size_t>(index)) : nullptr;
}

wxVariant wxObjectSetVariant::GetObjectCopy(int index) const
{
    const wxVariant* object = GetObject(index);
    // This copy still shares its property list with the object in the set; GetObjectForChange
    // separates the two when the set is edited.
    return object ? *object : wxVariant();
}

void wxObjectSetVariant::AddObject(wxVariant* object)
{
    if (!m_variant)
    {
        // Ownership passes to this method in either case, so the object is deleted when there is
        // no set to put it in.
        delete object;
        return;
    }
    EnsureObjectSet();
    GetData()->AddObject(object);
}

bool wxObjectSetVariant::RemoveObject(int index)
{
    if (!m_variant || index < 0)
        return false;
    EnsureObjectSet();
    return GetData()->RemoveObject(static_cast<size_t>(index));
}

bool wxObjectSetVariant::Clear()
{
    // Checked before EnsureObjectSet, which would replace a value of another type with an empty
    // set.
    if (!GetData())
        return true;
    // Other copies of the set keep their objects.
    EnsureObjectSet();
    GetData()->Clear();
    return true;
}

void wxObjectSetVariant::SetObject(int index, const wxVariant& value)
{
    if (!m_variant)
        return;
    EnsureObjectSet();
    // An index outside the set changes no object and is not reported. The pointer is fetched after
    // the separation, so it belongs to this variant's own set.
    if (wxVariant* object = GetObject(index))
        *object = value;
}

int wxObjectSetVariant::IndexOfObject(const wxVariant* object) const
{
    const wxVariantObjectSetData* data = GetData();
    if (!data)
        return -1;
    const auto& objects = data->GetObjects();
    // Looks for the same pointer, not an equal value: an object fetched before the set was
    // separated is no longer found and gives -1.
    const auto it = std::find(objects.begin(), objects.end(), object);
    return it == objects.end() ? -1 : static_cast<int>(it - objects.begin());
}

wxVariant* wxObjectSetVariant::FindObject(const wxString& propertyName, const wxString& text) const
{
    const wxVariantObjectSetData* data = GetData();
    return data ? data->FindObject(propertyName, text) : nullptr;
}

wxVariant* wxObjectSetVariant::FindObjectByValue(const wxString& propertyName, const wxVariant& value) const
{
    // The type of the value plays no part: a long 1 and the string "1" find the same object.
    return FindObject(propertyName, value.MakeString());
}

// Meant for reading: nothing is separated here, so a change through the pointer could reach copies
// that share the list. SetObjectProperty makes the separation first.
wxVariant* wxObjectSetVariant::GetObjectProperty(int objectIndex, const wxString& name) const
{
    const wxVariant* object = GetObject(objectIndex);
    return object ? wxFindVariantListProperty(*object, name) : nullptr;
}

wxVariant* wxObjectSetVariant::GetObjectPropertyAt(int objectIndex, int propertyIndex) const
{
    const wxVariant* object = GetObject(objectIndex);
    return object ? wxGetVariantListItemPtr(*object, propertyIndex) : nullptr;
}

int wxObjectSetVariant::IndexOfObjectProperty(int objectIndex, const wxString& name) const
{
    const wxVariant* object = GetObject(objectIndex);
    // A null object has the type "null" and ends here too, so GetList is called on real lists
    // only.
    if (!object || object->GetType() != wxS("list"))
        return -1;
    int index = 0;
    for (wxVariantList::compatibility_iterator node = object->GetList().GetFirst(); node; node = node->GetNext(), ++index)
        if (node->GetData()->GetName() == name)
            return index;
    return -1;
}

// Separates the set and then the object itself. Example: after GetObjectCopy the property list has
// two holders; the deep copy gives the object in the set a list of its own, and the earlier copy
// keeps the old values. wxVariantAllocExclusive cannot do this second step, because it leaves
// lists shared. Property pointers have to be looked up again in the result.
wxVariant* wxObjectSetVariant::GetObjectForChange(int objectIndex)
{
    if (!m_variant)
        return nullptr;
    EnsureObjectSet();
    wxVariant* object = GetObject(objectIndex);
    // A property list shared with a copy taken earlier is separated before it is changed.
    if (object && object->GetData() && object->GetData()->GetRefCount() > 1)
        *object = wxDeepCopyVariant(*object);
    return object;
}

bool wxObjectSetVariant::SetObjectProperty(int objectIndex, const wxString& name, const wxVariant& value)
{
    wxVariant* object = GetObjectForChange(objectIndex);
    // A null object is accepted because wxSetVariantListProperty turns it into a list. Other types
    // would be ignored there, and true would be returned for a change that never happened.
    if (!object || !(object->IsNull() || object->GetType() == wxS("list")))
        return false;
    wxSetVariantListProperty(*object, name, value);
    return true;
}

bool wxObjectSetVariant::SetObjectPropertyString(int objectIndex, const wxString& name, const wxString& text)
{
    return SetObjectProperty(objectIndex, name, wxVariant(text, name));
}

bool wxObjectSetVariant::SetObjectPropertyAt(int objectIndex, int propertyIndex, const wxVariant& value)
{
    // Tested on the unchanged data, so a wrong index does not cause a copy, and GetObjectForChange
    // can be dereferenced below.
    if (!GetObjectPropertyAt(objectIndex, propertyIndex))
        return false;
    // The pointer found by the test may lie in a shared list, so the property is looked up again
    // in the separated object.
    wxVariant* property = wxGetVariantListItemPtr(*GetObjectForChange(objectIndex), propertyIndex);
    *property = value;
    return true;
}

bool wxObjectSetVariant::SetObjectPropertyStringAt(int objectIndex, int propertyIndex, const wxString& text)
{
    if (!GetObjectPropertyAt(objectIndex, propertyIndex))
        return false;
    // Unlike a plain assignment, this keeps the property's name.
    wxSetVariantListItemString(*GetObjectForChange(objectIndex), propertyIndex, text);
    return true;
}

namespace
{
// The picture data of a property, made private to it before it is changed.
wxPictureVariantData* PrivatePicture(wxVariant* property)
{
    // Tested first, so that a property of another type is neither copied nor changed.
    if (!property || !wxGetPictureVariantData(*property))
        return nullptr;
    wxVariantAllocExclusive(*property);
    // Fetched again, because the separation may have given the property a new data object.
    return wxGetPictureVariantData(*property);
}

wxImage LoadAnyImage(const wxString& filename)
{
    wxImage image;
    // The format is taken from the file itself; the imageType of the callers goes only to
    // SetImage.
    wxLoadImageFileChecked(filename, image, wxBITMAP_TYPE_ANY);
    return image;
}
}

bool wxObjectSetVariant::SetObjectPropertyFromImage(int objectIndex, const wxString& name, const wxImage& image,
                                                    wxBitmapType imageType)
{
    wxVariant* object = GetObjectForChange(objectIndex);
    if (!object)
        return false;
    // A missing property is added as an empty picture, which SetImage then fills. An existing
    // property of another type is not converted: PrivatePicture gives null for it and the call
    // returns false.
    if (!wxFindVariantListProperty(*object, name))
    {
        wxVariant picture;
        wxMakeEmptyPictureVariant(picture, name);
        wxSetVariantListProperty(*object, name, picture);
    }
    wxPictureVariantData* data = PrivatePicture(wxFindVariantListProperty(*object, name));
    if (!data)
        return false;
    data->SetImage(image, imageType);
    return true;
}

bool wxObjectSetVariant::SetObjectPropertyImage(int objectIndex, const wxString& name, const wxString& filename,
                                                wxBitmapType imageType)
{
    return SetObjectPropertyFromImage(objectIndex, name, LoadAnyImage(filename), imageType);
}

bool wxObjectSetVariant::SetObjectPropertyFromImageAt(int objectIndex, int propertyIndex, const wxImage& image,
                                                      wxBitmapType imageType)
{
    // As in SetObjectPropertyAt, this test comes before any copying and keeps the dereference
    // below from meeting a null object. No property is added by index.
    if (!GetObjectPropertyAt(objectIndex, propertyIndex))
        return false;
    wxPictureVariantData* data =
        PrivatePicture(wxGetVariantListItemPtr(*GetObjectForChange(objectIndex), propertyIndex));
    if (!data)
        return false;
    data->SetImage(image, imageType);
    return true;
}

bool wxObjectSetVariant::SetObjectPropertyImageAt(int objectIndex, int propertyIndex, const wxString& filename,
                                                  wxBitmapType imageType)
{
    return SetObjectPropertyFromImageAt(objectIndex, propertyIndex, LoadAnyImage(filename), imageType);
}

// Null when the property is absent or no picture. The image belongs to the picture data, which may
// be shared with other copies, and this method does not itself ask for it to be loaded.
wxImage* wxObjectSetVariant::GetObjectPropertyPicture(int objectIndex, const wxString& name) const
{
    const wxVariant* property = GetObjectProperty(objectIndex, name);
    wxPictureVariantData* data = property ? wxGetPictureVariantData(*property) : nullptr;
    return data ? &data->GetImage() : nullptr;
}

wxImage* wxObjectSetVariant::GetObjectPropertyPictureAt(int objectIndex, int propertyIndex) const
{
    const wxVariant* property = GetObjectPropertyAt(objectIndex, propertyIndex);
    wxPictureVariantData* data = property ? wxGetPictureVariantData(*property) : nullptr;
    return data ? &data->GetImage() : nullptr;
}

// The block comes from the picture data in place, without separating it first.
wxImageBlock* wxObjectSetVariant::GetObjectPropertyImageBlock(int objectIndex, const wxString& name) const
{
    const wxVariant* property = GetObjectProperty(objectIndex, name);
    wxPictureVariantData* data = property ? wxGetPictureVariantData(*property) : nullptr;
    return data ? &data->GetImageBlock() : nullptr;
}

wxImageBlock* wxObjectSetVariant::GetObjectPropertyImageBlockAt(int objectIndex, int propertyIndex) const
{
    const wxVariant* property = GetObjectPropertyAt(objectIndex, propertyIndex);
    wxPictureVariantData* data = property ? wxGetPictureVariantData(*property) : nullptr;
    return data ? &data->GetImageBlock() : nullptr;
}

// Returns no image in spite of its name: it asks the picture data to load and reports the result.
// The image itself comes from GetObjectPropertyPicture.
bool wxObjectSetVariant::GetObjectPropertyImage(int objectIndex, const wxString& name, bool force) const
{
    const wxVariant* property = GetObjectProperty(objectIndex, name);
    wxPictureVariantData* data = property ? wxGetPictureVariantData(*property) : nullptr;
    return data && data->LoadImage(force);
}

bool wxObjectSetVariant::GetObjectPropertyImageAt(int objectIndex, int propertyIndex, bool force) const
{
    const wxVariant* property = GetObjectPropertyAt(objectIndex, propertyIndex);
    wxPictureVariantData* data = property ? wxGetPictureVariantData(*property) : nullptr;
    return data && data->LoadImage(force);
}

// ---------------------------------------------------------------------------------------------------
// Handler

wxVariant wxObjectSetVariantHandler::CreateVariant(const wxString& WXUNUSED(typeName)) const
{
    wxVariant variant;
    wxMakeObjectSetVariant(variant);
    return variant;
}

bool wxObjectSetVariantHandler::WriteValue(const wxVariant& variant, wxOutputStream& stream,
                                           wxDataOutputStream& dataStream)
{
    if (variant.GetType() != wxS("objectset"))
        return false;
    const wxVariantObjectSetData* data = wxGetObjectSetVariantData(variant);
    const size_t count = data ? data->GetCount() : 0;
    // The stored count has 16 bits; a larger set would be cut short without a word.
    if (count > 0xFFFF)
        return false;
    // Example: 65535 objects are the most that can be stored; 65536 would be written as 0 and its
    // objects taken for whatever follows the set.
    dataStream.Write16(static_cast<wxUint16>(count));
    for (size_t i = 0; i < count; ++i)
        if (!wxWriteTypedVariant(*data->GetObject(i), stream, dataStream))
            return false;
    return true;
}

bool wxObjectSetVariantHandler::ReadValue(const wxString& typeName, wxVariant& variant, wxInputStream& stream,
                                          wxDataInputStream& dataStream)
{
    if (typeName != wxS("objectset"))
        return false;
    // The variant takes the new data before anything is read, so an early return leaks nothing;
    // the objects read up to then stay in the variant, and the caller has to heed the false
    // result.
    wxVariantObjectSetData* data = new wxVariantObjectSetData;
    const wxString name = variant.GetName();
    variant.SetData(data);
    variant.SetName(name);
    wxUint64 count = 0;
    if (!wxReadDataStreamUInt(dataStream, 2, count))
        return false;
    for (wxUint64 i = 0; i < count; ++i)
    {
        wxVariant* object = new wxVariant;
        // The result is not used: an object that could not be read still takes its place, so the
        // later objects keep their positions. Only damage to the stream ends the loop.
        wxReadTypedVariant(*object, stream, dataStream);
        data->AddObject(object);
        // Without this test a broken stream would go on adding objects up to the stored count.
        if (wxIsDataStreamDamaged(dataStream))
            return false;
    }
    return true;
}

// Appends the object-set handler at start-up, after the standard one.
wxObjectSetVariantHandlerModule::wxObjectSetVariantHandlerModule()
{
    // wxWidgets initialises the modules a module depends on first, which is what gives the order.
    AddDependency(wxCLASSINFO(wxVariantHandlersModule));
}

bool wxObjectSetVariantHandlerModule::OnInit()
{
    wxAddVariantHandler(new wxObjectSetVariantHandler);
    return true;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxObjectSetVariantHandlerModule, wxModule);
