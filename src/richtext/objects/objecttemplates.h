// The kinds of embedded objects and their registry.
//
// A kind (wxRichTextSpecialObjectTemplate and its subclasses) knows its name (the "type" of its objects), its
// default properties and how to create, insert, edit and output its objects. An application may create a
// registry, add kinds to it, index it and make it current; this program creates none, so every caller of
// wxRichTextSpecialObjectTemplates::GetCurrent must work with a null answer (embedded objects are then only
// read and written through their URLs).
#pragma once

#include "values/wbproperty.h"

#include <wx/bitmap.h>
#include <wx/dynarray.h>
#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/richtext/richtextbuffer.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class wxRichTextODTHandler;
class wxRichTextSpecialObject;

class wxRichTextSpecialObjectTemplate : public wxObject
{
public:
    wxRichTextSpecialObjectTemplate() { Init(); }
    wxRichTextSpecialObjectTemplate(const wxRichTextSpecialObjectTemplate& other) : wxObject() { Copy(other); }
    wxRichTextSpecialObjectTemplate& operator=(const wxRichTextSpecialObjectTemplate& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    // Option 0 and the kind's default character attributes (a light blue-violet background).
    void Init();

    virtual wxRichTextSpecialObjectTemplate* Clone() const { return new wxRichTextSpecialObjectTemplate(*this); }
    // The base makes a picture of the icon (CreateIconObject).
    virtual wxRichTextObject* CreateObject(wxRichTextSpecialObject& obj, const wxRichTextAttr& attr);
    // The base puts the icon at the position.
    virtual bool InsertObject(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, long pos, const wxRichTextAttr& attr);
    // placement is passed through from the caller; the base takes it as a position.
    virtual bool InsertObjectAt(wxRichTextCtrl* ctrl, long placement, wxRichTextSpecialObject& obj,
                                const wxRichTextAttr& attr);
    virtual bool InsertObjectAtCaret(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, const wxRichTextAttr& attr);
    // Puts the description's object into the text over the range; the base does nothing.
    virtual bool Apply(wxRichTextCtrl* ctrl, const wxRichTextRange& range, wxRichTextSpecialObject& obj);
    // True when the text changed; the base changes nothing.
    virtual bool Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, const wxRichTextRange& range,
                      wxRichTextObject* object);
    virtual bool UsesCharacterStyle(wxRichTextObject* object) { return true; }
    virtual bool HasOwnBuffer(wxRichTextObject* object) { return false; }
    // Format 1 is HTML, 4 OpenDocument.
    virtual int GetOutputFlags(wxRichTextSpecialObject& obj, wxRichTextObject* object, int format) { return 0; }
    virtual bool CanWriteODT(wxRichTextSpecialObject& obj, wxRichTextObject* object) { return false; }
    virtual wxString GetODTStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                                 wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer)
    {
        return wxString();
    }
    virtual wxString GetODTEnd(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags) { return wxString(); }
    // Brings the properties up to date before a URL is made or the object applied.
    virtual void Prepare(wxRichTextSpecialObject& obj) {}
    virtual wxString GetHTMLStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                                  wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer)
    {
        return wxString();
    }
    virtual wxString GetHTMLEnd(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags) { return wxString(); }
    virtual wxString GetText(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                             wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer)
    {
        return wxString();
    }
    // Adds the names of the properties that hold bookmark names.
    virtual bool GetBookmarkPropertyNames(wxArrayString& names) { return false; }
    // Adds the bookmark names the object defines.
    virtual bool GetBookmarks(wxRichTextSpecialObject& obj, wxArrayString& bookmarks) { return false; }
    virtual void Copy(const wxRichTextSpecialObjectTemplate& other);

    // Both replace a property of the same name.
    void AddDefaultProperty(const wxString& name, const wxString& value, const wxString& help);
    void AddSetting(const wxString& name, const wxString& value, const wxString& help);

    // A picture of the icon carrying the attributes and the description's URL; null when the description
    // is not valid, the icon is missing or the URL comes out empty.
    wxRichTextObject* CreateIconObject(wxRichTextSpecialObject& obj, const wxRichTextAttr& attr);
    // Writes the icon at the range start with the URL over it, as undoable steps of the control.
    bool InsertIconAtCaret(wxRichTextCtrl* ctrl, const wxRichTextRange& range, wxRichTextSpecialObject& obj);
    // Prepare, CreateObject, then add the new object (null when none was made).
    wxRichTextObject* AppendObject(wxRichTextParagraph* para, wxRichTextSpecialObject& obj, const wxRichTextAttr& attr);
    wxRichTextObject* InsertObjectBefore(wxRichTextCompositeObject* box, wxRichTextSpecialObject& obj,
                                         wxRichTextObject* before, const wxRichTextAttr& attr);
    // The end of an edit: Prepare the changed description, then Apply it when it describes a new object,
    // else write its URL over the range (SetURLOverRange).
    bool ApplyEditedObject(wxRichTextCtrl* ctrl, const wxRichTextRange& range, wxRichTextSpecialObject& changed);
    // Sets character attributes holding only the description's URL over the range (control form), one
    // undoable step of the control. False without a control or for an empty URL.
    static bool SetURLOverRange(wxRichTextCtrl* ctrl, const wxRichTextRange& range, wxRichTextSpecialObject& obj);
    // Edits a description of this kind read from the URL ("object:" URL) or holding it as its link.
    bool EditURL(wxRichTextCtrl* ctrl, const wxString& url, const wxRichTextRange& range, wxRichTextObject* object);
    bool InsertObjectWithDefaultAttributes(wxRichTextCtrl* ctrl, long placement, wxRichTextSpecialObject& obj);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetCaption() const { return m_caption; }
    void SetCaption(const wxString& caption) { m_caption = caption; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    wbProperties& GetDefaultProperties() { return m_defaultProperties; }
    const wbProperties& GetDefaultProperties() const { return m_defaultProperties; }
    wbProperties& GetSettings() { return m_settings; }
    const wbProperties& GetSettings() const { return m_settings; }
    const wxBitmap& GetIcon() const { return m_icon; }
    void SetIcon(const wxBitmap& icon) { m_icon = icon; }
    int GetOption() const { return m_option; }
    void SetOption(int option) { m_option = option; }
    const wxRichTextAttr& GetAttributes() const { return m_attributes; }
    void SetAttributes(const wxRichTextAttr& attr) { m_attributes = attr; }

private:
    wxString m_name;
    wxString m_caption;
    wxString m_description;
    wbProperties m_defaultProperties;
    wbProperties m_settings;
    wxBitmap m_icon;
    int m_option = 0;
    wxRichTextAttr m_attributes;

    wxDECLARE_CLASS(wxRichTextSpecialObjectTemplate);
};

WX_DECLARE_STRING_HASH_MAP(int, wxRichTextSpecialObjectTemplateIndex);

class wxRichTextSpecialObjectTemplates : public wxObject
{
public:
    wxRichTextSpecialObjectTemplates() = default;
    wxRichTextSpecialObjectTemplates(const wxRichTextSpecialObjectTemplates&) = delete;
    wxRichTextSpecialObjectTemplates& operator=(const wxRichTextSpecialObjectTemplates&) = delete;
    // When this is the current registry, there is none afterwards.
    ~wxRichTextSpecialObjectTemplates() override;

    // The registry owns the template from now on.
    void AddTemplate(wxRichTextSpecialObjectTemplate* objectTemplate);
    // Through the name index when it holds entries (a template added since the last RebuildIndex is then
    // not found), else the first template of that name.
    wxRichTextSpecialObjectTemplate* FindTemplate(const wxString& name) const;
    // Two templates of one name leave the later one in the index.
    void RebuildIndex();
    void Clear();
    // Clones the other's templates; the index is not rebuilt.
    void Copy(const wxRichTextSpecialObjectTemplates& other);
    size_t GetCount() const { return m_templates.GetCount(); }
    wxRichTextSpecialObjectTemplate* GetTemplate(size_t index) const
    {
        return static_cast<wxRichTextSpecialObjectTemplate*>(m_templates[index]);
    }

    // The first registry made current stays current until it is destroyed.
    void MakeCurrent();
    static wxRichTextSpecialObjectTemplates* GetCurrent() { return sm_current; }

    // Edits the object at the caret (or a new one there) with the kind of that name; false without it.
    bool EditAtCaret(wxRichTextCtrl* ctrl, const wxString& type);

    // Hooks for applications; the defaults are neutral.
    virtual wxString GetHookText(const wxString& arg) { return wxString(); }
    virtual int GetHookNumber(const wxString& arg) { return 0; }
    virtual bool HookTest(const wxString& arg) { return false; }
    virtual bool HookAction(const wxString& arg) { return false; }
    virtual wxString GetHookLabel(const wxString& arg) { return wxString(); }

private:
    wxArrayPtrVoid m_templates;
    wxRichTextSpecialObjectTemplateIndex m_index;

    static wxRichTextSpecialObjectTemplates* sm_current;

    wxDECLARE_CLASS(wxRichTextSpecialObjectTemplates);
};

inline wxRichTextSpecialObjectTemplates* wxGetRichTextSpecialObjectTemplates()
{
    return wxRichTextSpecialObjectTemplates::GetCurrent();
}

// Pushes a value into a setting of a kind of the current registry for the record's lifetime (with remove),
// or for good. Nothing happens without a current registry holding the kind.
class wxRichTextSpecialObjectSetting
{
public:
    wxRichTextSpecialObjectSetting(const wxString& type, const wxString& name, const wxString& value, bool remove);
    wxRichTextSpecialObjectSetting(const wxString& type, const wxString& name, long value, bool remove);
    wxRichTextSpecialObjectSetting(const wxRichTextSpecialObjectSetting&) = delete;
    wxRichTextSpecialObjectSetting& operator=(const wxRichTextSpecialObjectSetting&) = delete;
    ~wxRichTextSpecialObjectSetting();

private:
    wxString m_type;
    wxString m_name;
    bool m_remove;
};
