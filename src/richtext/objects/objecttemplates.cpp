/*
 * Implements the default behaviour of embedded object kinds and the registry that holds them. An
 * object's description is turned into one URL text, and by default the object is stored as the
 * kind's icon carrying that text in its URL attribute; editing reads the text back, lets the
 * kind's Edit change it and writes it over the range. The registry owns its kinds and finds them
 * by name. Setting objects reach a kind through the current registry, and can take their setting
 * away again when they are destroyed.
 */
#include "richtext/objects/objecttemplates.h"

#include "richtext/objects/specialobject.h"

#include <wx/richtext/richtextctrl.h>

wxIMPLEMENT_CLASS(wxRichTextSpecialObjectTemplate, wxObject);
wxIMPLEMENT_CLASS(wxRichTextSpecialObjectTemplates, wxObject);

// Set by the first registry that calls MakeCurrent and reset when that registry is destroyed.
wxRichTextSpecialObjectTemplates* wxRichTextSpecialObjectTemplates::sm_current = nullptr;

namespace {

void TemplateAddPlainProperty(wbProperties& properties, const wxString& name, const wxString& value,
                              const wxString& help)
{
    wxVariant variant(value, name);
    properties.AddProperty(new wbProperty(help, variant));
}

} // namespace

// Leaves the name, texts, icon and property lists alone; derived kinds call it first and then set
// those.
void wxRichTextSpecialObjectTemplate::Init()
{
    m_option = 0;
    m_attributes = wxRichTextAttr();
    m_attributes.SetBackgroundColour(wxColour(wxS("#D9DAFF")));
}

// The lists are emptied before they are filled, so other must be a different object. Members added
// by a derived kind have to be copied by that kind.
void wxRichTextSpecialObjectTemplate::Copy(const wxRichTextSpecialObjectTemplate& other)
{
    m_name = other.m_name;
    m_caption = other.m_caption;
    m_description = other.m_description;
    m_defaultProperties.Clear();
    m_defaultProperties.Copy(other.m_defaultProperties);
    m_settings.Clear();
    m_settings.Copy(other.m_settings);
    m_icon = other.m_icon;
    m_option = other.m_option;
    m_attributes = other.m_attributes;
}

wxRichTextObject* wxRichTextSpecialObjectTemplate::CreateObject(wxRichTextSpecialObject& obj, const wxRichTextAttr& attr)
{
    return CreateIconObject(obj, attr);
}

bool wxRichTextSpecialObjectTemplate::InsertObject(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, long pos,
                                                   const wxRichTextAttr& attr)
{
    return InsertIconAtCaret(ctrl, wxRichTextRange(pos, pos), obj);
}

bool wxRichTextSpecialObjectTemplate::InsertObjectAt(wxRichTextCtrl* ctrl, long placement,
                                                     wxRichTextSpecialObject& obj, const wxRichTextAttr& attr)
{
    return InsertObject(ctrl, obj, placement, attr);
}

bool wxRichTextSpecialObjectTemplate::InsertObjectAtCaret(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj,
                                                          const wxRichTextAttr& attr)
{
    return ctrl && InsertObject(ctrl, obj, ctrl->GetInsertionPoint(), attr);
}

bool wxRichTextSpecialObjectTemplate::Apply(wxRichTextCtrl* ctrl, const wxRichTextRange& range,
                                            wxRichTextSpecialObject& obj)
{
    // A kind that can be created through its editor overrides this; otherwise ApplyEditedObject
    // answers false for a new object.
    return false;
}

bool wxRichTextSpecialObjectTemplate::Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj,
                                           const wxRichTextRange& range, wxRichTextObject* object)
{
    return false;
}

void wxRichTextSpecialObjectTemplate::AddDefaultProperty(const wxString& name, const wxString& value,
                                                         const wxString& help)
{
    TemplateAddPlainProperty(m_defaultProperties, name, value, help);
}

void wxRichTextSpecialObjectTemplate::AddSetting(const wxString& name, const wxString& value, const wxString& help)
{
    TemplateAddPlainProperty(m_settings, name, value, help);
}

wxRichTextObject* wxRichTextSpecialObjectTemplate::CreateIconObject(wxRichTextSpecialObject& obj,
                                                                    const wxRichTextAttr& attr)
{
    // The checks come before the picture is allocated, so a failure leaves nothing to free. On
    // success the picture has no parent yet and belongs to the caller.
    if (!obj.IsValid() || !m_icon.IsOk())
        return nullptr;
    const wxString url = obj.MakeURL();
    if (url.empty())
        return nullptr;
    auto* picture = new wxRichTextImage(m_icon.ConvertToImage());
    wxRichTextAttr pictureAttr(attr);
    pictureAttr.SetURL(url);
    picture->SetAttributes(pictureAttr);
    return picture;
}

bool wxRichTextSpecialObjectTemplate::InsertIconAtCaret(wxRichTextCtrl* ctrl, const wxRichTextRange& range,
                                                        wxRichTextSpecialObject& obj)
{
    if (!ctrl || !obj.IsValid() || range == wxRichTextRange(-1, -1))
        return false;
    const wxString url = obj.MakeURL();
    if (url.empty())
        return false;
    ctrl->SelectNone();
    ctrl->SetInsertionPoint(range.GetStart());
    ctrl->WriteImage(m_icon, wxBITMAP_TYPE_PNG);
    wxRichTextAttr urlAttr;
    urlAttr.SetURL(url);
    // The picture takes one position and the control's ranges exclude their end, so a picture at
    // 12 is styled with 12..13. Only the URL is set in urlAttr, so other formatting stays.
    ctrl->SetStyle(range.GetStart(), range.GetStart() + 1, urlAttr);
    return true;
}

wxRichTextObject* wxRichTextSpecialObjectTemplate::AppendObject(wxRichTextParagraph* para,
                                                                wxRichTextSpecialObject& obj,
                                                                const wxRichTextAttr& attr)
{
    if (!para)
        return nullptr;
    // Prepare must run before CreateObject, because the description's URL is built there.
    Prepare(obj);
    wxRichTextObject* object = CreateObject(obj, attr);
    if (object)
        para->AppendChild(object);
    return object;
}

wxRichTextObject* wxRichTextSpecialObjectTemplate::InsertObjectBefore(wxRichTextCompositeObject* box,
                                                                      wxRichTextSpecialObject& obj,
                                                                      wxRichTextObject* before,
                                                                      const wxRichTextAttr& attr)
{
    if (!box)
        return nullptr;
    Prepare(obj);
    wxRichTextObject* object = CreateObject(obj, attr);
    if (object)
        box->InsertChild(object, before);
    return object;
}

// A new object has nothing in the text to rewrite, so it goes to Apply; for an existing one it is
// enough to replace the URL, which holds the description.
bool wxRichTextSpecialObjectTemplate::ApplyEditedObject(wxRichTextCtrl* ctrl, const wxRichTextRange& range,
                                                        wxRichTextSpecialObject& changed)
{
    Prepare(changed);
    if (changed.IsNewObject())
        return Apply(ctrl, range, changed);
    return SetURLOverRange(ctrl, range, changed);
}

bool wxRichTextSpecialObjectTemplate::SetURLOverRange(wxRichTextCtrl* ctrl, const wxRichTextRange& range,
                                                      wxRichTextSpecialObject& obj)
{
    const wxString url = obj.MakeURL();
    // Checked first so that an empty URL does not overwrite the description stored in the text.
    if (url.empty() || !ctrl)
        return false;
    wxRichTextAttr attr;
    attr.SetURL(url);
    ctrl->SetStyle(range, attr);
    return true;
}

bool wxRichTextSpecialObjectTemplate::EditURL(wxRichTextCtrl* ctrl, const wxString& url,
                                              const wxRichTextRange& range, wxRichTextObject* object)
{
    wxRichTextSpecialObject description;
    description.ApplyTemplate(this);
    // Text that is already an object description is parsed; a plain link such as chapter2.html
    // becomes the "URL" property instead. An empty text adds nothing and marks the description as
    // new below, which later sends ApplyEditedObject to Apply.
    if (IsSpecialObjectURL(url))
        description.ParseURL(url);
    else if (!url.empty())
        description.SetPropertyString(wxS("URL"), url);
    if (!description.IsValid())
        return false;
    if (url.empty())
        description.SetNewObject(true);
    return Edit(ctrl, description, range, object);
}

bool wxRichTextSpecialObjectTemplate::InsertObjectWithDefaultAttributes(wxRichTextCtrl* ctrl, long placement,
                                                                        wxRichTextSpecialObject& obj)
{
    return obj.IsValid() && InsertObjectAt(ctrl, placement, obj, wxRichTextAttr());
}

wxRichTextSpecialObjectTemplates::~wxRichTextSpecialObjectTemplates()
{
    Clear();
    if (sm_current == this)
        sm_current = nullptr;
}

// The registry takes ownership and deletes the kind in Clear, so the same pointer must not be
// added twice. While the index is filled, a new kind is found only after RebuildIndex.
void wxRichTextSpecialObjectTemplates::AddTemplate(wxRichTextSpecialObjectTemplate* objectTemplate)
{
    if (objectTemplate)
        m_templates.Add(objectTemplate);
}

wxRichTextSpecialObjectTemplate* wxRichTextSpecialObjectTemplates::FindTemplate(const wxString& name) const
{
    // A filled index gives the final answer, even when the name is absent; the scan below runs
    // only while the index is empty. A stored number past the end counts as not found.
    if (!m_index.empty())
    {
        const auto found = m_index.find(name);
        if (found == m_index.end() || found->second < 0 || static_cast<size_t>(found->second) >= GetCount())
            return nullptr;
        return GetTemplate(static_cast<size_t>(found->second));
    }
    for (size_t i = 0; i < GetCount(); ++i)
        if (GetTemplate(i)->GetName() == name)
            return GetTemplate(i);
    return nullptr;
}

void wxRichTextSpecialObjectTemplates::RebuildIndex()
{
    m_index.clear();
    // With duplicate names the last one wins here, while the scan in FindTemplate returns the
    // first.
    for (size_t i = 0; i < GetCount(); ++i)
        m_index[GetTemplate(i)->GetName()] = static_cast<int>(i);
}

void wxRichTextSpecialObjectTemplates::Clear()
{
    for (size_t i = 0; i < GetCount(); ++i)
        delete GetTemplate(i);
    m_templates.Clear();
}

void wxRichTextSpecialObjectTemplates::Copy(const wxRichTextSpecialObjectTemplates& other)
{
    // Without this test Clear would delete the kinds about to be cloned.
    if (&other == this)
        return;
    Clear();
    for (size_t i = 0; i < other.GetCount(); ++i)
        m_templates.Add(other.GetTemplate(i)->Clone());
}

void wxRichTextSpecialObjectTemplates::MakeCurrent()
{
    if (!sm_current)
        sm_current = this;
}

bool wxRichTextSpecialObjectTemplates::EditAtCaret(wxRichTextCtrl* ctrl, const wxString& type)
{
    wxRichTextSpecialObjectTemplate* objectTemplate = FindTemplate(type);
    if (!objectTemplate || !ctrl)
        return false;
    const wxRichTextRange range = ctrl->HasSelection()
                                      ? ctrl->GetSelectionRange()
                                      : wxRichTextRange(ctrl->GetInsertionPoint(), ctrl->GetInsertionPoint());
    wxRichTextSpecialObject description;
    description.ApplyTemplate(objectTemplate);
    wxRichTextAttr attr;
    // The link is looked up at the start of the range only.
    if (ctrl->GetStyle(range.GetStart(), attr) && attr.HasURL())
    {
        if (IsSpecialObjectURL(attr.GetURL()))
            description.ParseURL(attr.GetURL());
        else
            description.SetPropertyString(wxS("URL"), attr.GetURL());
    }
    // No object is at hand here, so an Edit must accept a null object.
    return objectTemplate->Edit(ctrl, description, range, nullptr);
}

namespace {

wxRichTextSpecialObjectTemplate* SettingFindKind(const wxString& type)
{
    wxRichTextSpecialObjectTemplates* templates = wxRichTextSpecialObjectTemplates::GetCurrent();
    return templates ? templates->FindTemplate(type) : nullptr;
}

} // namespace

wxRichTextSpecialObjectSetting::wxRichTextSpecialObjectSetting(const wxString& type, const wxString& name,
                                                               const wxString& value, bool remove)
    : m_type(type), m_name(name), m_remove(remove)
{
    // The value takes effect at once; without a current registry or the kind nothing is set, and
    // the constructor reports nothing.
    if (wxRichTextSpecialObjectTemplate* kind = SettingFindKind(type))
        kind->GetSettings().SetPropertyString(name, value);
}

wxRichTextSpecialObjectSetting::wxRichTextSpecialObjectSetting(const wxString& type, const wxString& name,
                                                               long value, bool remove)
    : m_type(type), m_name(name), m_remove(remove)
{
    if (wxRichTextSpecialObjectTemplate* kind = SettingFindKind(type))
        kind->GetSettings().SetPropertyLong(name, value);
}

wxRichTextSpecialObjectSetting::~wxRichTextSpecialObjectSetting()
{
    if (!m_remove)
        return;
    // The kind is looked up again instead of being remembered, since it may have been deleted
    // meanwhile. The setting is removed, not put back to an earlier value.
    if (wxRichTextSpecialObjectTemplate* kind = SettingFindKind(m_type))
        kind->GetSettings().RemoveProperty(m_name);
}
