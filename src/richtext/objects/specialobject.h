// Objects embedded in rich text whose meaning travels in their link attribute: an "object:" URL naming the
// object's kind ("type") and its other properties as name='value' pairs, for example
//     object:Citation='1';Bookmark1='fn1';type='footnote'
// Because the whole description is an ordinary character attribute, embedded objects survive the XML files,
// the clipboard, undo and redo unchanged.
//
// wxRichTextSpecialObject is the short-lived description: build it on the stack from an object, a URL or a
// kind, change its properties, write it back (WriteToObject, no undo; callers wanting undo set the URL over
// the object's range through the control) and drop it. Nothing else keeps the state.
//
// The effective URL functions let link code treat plain links and embedded objects alike: an embedded object
// that is also a link keeps its link target in its "URL" property.
#pragma once

#include "richtext/objects/ownedarray.h"
#include "values/wbproperty.h"

#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_CORE wxTextAttr;
class wxRichTextSpecialObjectTemplate;
class wxRichTextSpecialObjectTemplates;

// The URL attribute's presence flag (wxTEXT_ATTR_URL).
constexpr long wxRICHTEXT_SPECIAL_OBJECT_URL_FLAG = 0x200000;

class wxRichTextSpecialObject : public wxObject
{
public:
    wxRichTextSpecialObject() { Init(); }
    // Stores the URL and parses it.
    explicit wxRichTextSpecialObject(const wxString& url);
    // Sets the type, then reads the object's URL (a "type" pair there overrides the given one).
    wxRichTextSpecialObject(wxRichTextObject* obj, const wxString& type);
    // Sets the type, then joins the registry's kind of that name (the valid flag tells whether it exists).
    wxRichTextSpecialObject(const wxString& type, wxRichTextSpecialObjectTemplates* templates);
    // Joins the kind, then reads the object's URL over the kind's defaults when an object is given.
    explicit wxRichTextSpecialObject(wxRichTextSpecialObjectTemplate* objectTemplate, wxRichTextObject* obj = nullptr);
    // Reads the object's URL, then joins the registry's kind for the type read. Without a registry (or
    // without that kind) the properties read stay, the type is emptied and the valid flag cleared.
    wxRichTextSpecialObject(wxRichTextSpecialObjectTemplates* templates, wxRichTextObject* obj);
    wxRichTextSpecialObject(const wxRichTextSpecialObject& other) : wxObject() { Init(); Copy(other); }
    wxRichTextSpecialObject& operator=(const wxRichTextSpecialObject& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wxRichTextSpecialObject() override { m_properties.Clear(); }

    // Template null, both flags true; the texts and properties are left alone.
    void Init();
    void Copy(const wxRichTextSpecialObject& other);

    // Reads the URL (the stored one when url is empty) into the type and properties. An empty URL answers
    // false and changes nothing; a text that is no "object:" URL, or a character where a name is expected,
    // clears the valid flag and answers false (pairs read before stay). The list is never emptied first:
    // values of names present in the URL are replaced in place, the others are kept, new ones appended.
    bool ParseURL(const wxString& url = wxEmptyString);
    // "object:" and the properties as name='value' pairs, ";" between them. Adds a "type" property (last)
    // when the list has none and the type is set, so it is not const.
    wxString MakeURL();

    bool ReadFromObject(wxRichTextObject* obj);
    // Sets the object's URL attribute and its presence flag; no undo record.
    bool WriteToObject(wxRichTextObject* obj);
    // Sets the "URL" property first when link is not empty.
    bool WriteToObjectWithLink(wxRichTextObject* obj, const wxString& link);

    bool ApplyTemplate(wxRichTextSpecialObjectTemplate* objectTemplate);
    // Joins the kind named type (the type field when type is empty); false without a registry or kind.
    bool InitFromRegistry(wxRichTextSpecialObjectTemplates* templates, const wxString& type);

    wxString GetPropertyString(const wxString& name) const { return m_properties.GetPropertyString(name); }
    void SetPropertyString(const wxString& name, const wxString& value) { m_properties.SetPropertyString(name, value); }
    // The leading decimal integer of the value's text; 0 when absent, empty or not a number.
    long GetPropertyLong(const wxString& name) const;
    // Stored as decimal text.
    void SetPropertyLong(const wxString& name, long value);
    bool HasProperty(const wxString& name) const { return m_properties.FindProperty(name) != nullptr; }

    wbProperties& GetProperties() { return m_properties; }
    const wbProperties& GetProperties() const { return m_properties; }

    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    bool IsNewObject() const { return m_newObject; }
    void SetNewObject(bool newObject) { m_newObject = newObject; }
    const wxString& GetURL() const { return m_url; }
    void SetURL(const wxString& url) { m_url = url; }
    const wxString& GetType() const { return m_type; }
    void SetType(const wxString& type) { m_type = type; }
    const wxString& GetCaption() const { return m_caption; }
    void SetCaption(const wxString& caption) { m_caption = caption; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    wxRichTextSpecialObjectTemplate* GetTemplate() const { return m_template; }
    void SetTemplate(wxRichTextSpecialObjectTemplate* objectTemplate) { m_template = objectTemplate; }

    // Other names of the caption and description (the kind's name and label as copied from its template).
    const wxString& GetTemplateName() const { return GetCaption(); }
    const wxString& GetTemplateLabel() const { return GetDescription(); }

private:
    bool m_valid = true;
    bool m_newObject = true;
    wxString m_url;
    wxString m_type;
    wxString m_caption;
    wxString m_description;
    wbProperties m_properties;
    wxRichTextSpecialObjectTemplate* m_template = nullptr;

    wxDECLARE_CLASS(wxRichTextSpecialObject);
};

// Owns its descriptions; copies are deep.
class wxRichTextSpecialObjectArray : public wxRichTextOwnedArray<wxRichTextSpecialObject>
{
public:
    wxRichTextSpecialObject* Item(size_t index) const { return RecordAt(index); }
    wxRichTextSpecialObject* operator[](size_t index) const { return RecordAt(index); }
    // Takes ownership.
    void Add(wxRichTextSpecialObject* obj) { AddOwned(obj); }
};

// True when the text begins with "object:".
bool IsSpecialObjectURL(const wxString& text);
// False for text runs and objects without an "object:" URL; true for any such object when type is empty;
// else whether the URL's type is exactly type.
bool IsSpecialObjectOfType(wxRichTextObject* obj, const wxString& type = wxEmptyString);
bool IsSpecialObjectAttr(const wxRichTextAttr& attr);
bool IsSpecialObjectAttr(const wxTextAttr& attr);
// True only when a current registry holds the object's kind and the kind carries rich text of its own.
bool SpecialObjectHasOwnBuffer(wxRichTextObject* obj);
inline bool HasEmbeddedText(wxRichTextObject* obj) { return SpecialObjectHasOwnBuffer(obj); }

// The link target of an object: empty without a URL, a plain URL as it is, an embedded object's "URL"
// property.
wxString GetEffectiveURL(wxRichTextObject* obj);
wxString GetEffectiveURLFromString(const wxString& url);
// A plain URL is replaced by the link target; an "object:" URL gets its "URL" property set.
wxString SetEffectiveURLInString(const wxString& url, const wxString& link);
inline wxString SetSpecialObjectURLProperty(const wxString& url, const wxString& link)
{
    return SetEffectiveURLInString(url, link);
}
// Sets the object's URL (no undo record).
bool SetEffectiveURL(wxRichTextObject* obj, const wxString& link);
// Leaves only the link target as the object's URL (keepLink), or removes the URL altogether.
bool ReplaceObjectURLByLink(wxRichTextObject* obj, bool keepLink);
