/*
 * Turns an "object:" URL into a type and a property list and back, and gives link code one way to
 * read and set a link target whether a URL is plain or such a description. ParseURL fills the
 * properties, callers change them, and MakeURL writes them out again with the escaping that the
 * quoted value reader undoes. A template adds defaults without replacing values already read, so
 * an object's own values win whether it is read before or after the template is joined. The free
 * functions keep no state; those needing a type or link parse the URL anew.
 */
#include "richtext/objects/specialobject.h"

#include "richtext/objects/objecttemplates.h"
#include "richtext/objects/richtexthelpers.h"

#include <wx/richtext/richtextbuffer.h>

wxIMPLEMENT_CLASS(wxRichTextSpecialObject, wxObject);

namespace {

// Built on the first call, so code running during static initialization can use it too.
const wxString& SpecialObjectURLPrefix()
{
    static const wxString prefix = wxS("object:");
    return prefix;
}

bool SpecialObjectIsNameChar(wxUniChar c)
{
    return c == '_' || IsWordCharOrHyphen(static_cast<wxChar>(c.GetValue()));
}

// Reads a quoted value whose opening apostrophe stands before pos. A missing closing apostrophe runs to the
// end; one ";" right after the closing apostrophe is skipped.
wxString SpecialObjectReadQuotedValue(const wxString& text, size_t& pos)
{
    wxString value;
    const size_t length = text.length();
    while (pos < length)
    {
        const wxUniChar c = text[pos];
        if (c == '\'')
        {
            ++pos;
            if (pos < length && text[pos] == ';')
                ++pos;
            break;
        }
        // Undoes SpecialObjectEscapeValue: a backslash before a backslash or apostrophe is
        // dropped, before anything else it stays. So it\'s gives it's, while a\b stays a\b. A lone
        // backslash at the very end is kept as text.
        if (c == '\\' && pos + 1 < length)
        {
            const wxUniChar next = text[pos + 1];
            if (next != '\\' && next != '\'')
                value += c;
            value += next;
            pos += 2;
            continue;
        }
        value += c;
        ++pos;
    }
    return value;
}

wxString SpecialObjectEscapeValue(const wxString& value)
{
    wxString escaped(value);
    // Backslashes must be doubled before apostrophes are escaped. The other way round, it's would
    // become it\'s and then it\\'s, which the reader takes as "it\" followed by the closing
    // apostrophe.
    escaped.Replace(wxS("\\"), wxS("\\\\"));
    escaped.Replace(wxS("'"), wxS("\\'"));
    return escaped;
}

void SpecialObjectSkipSpaces(const wxString& text, size_t& pos)
{
    while (pos < text.length() && text[pos] == ' ')
        ++pos;
}

bool SpecialObjectIsTextRun(const wxRichTextObject* obj)
{
    return dynamic_cast<const wxRichTextPlainText*>(obj) != nullptr;
}

bool SpecialObjectHasURL(const wxTextAttr& attr)
{
    return (attr.GetFlags() & wxRICHTEXT_SPECIAL_OBJECT_URL_FLAG) != 0;
}

void SpecialObjectSetURL(wxRichTextObject* obj, const wxString& url)
{
    obj->GetAttributes().SetURL(url);
    obj->GetAttributes().AddFlag(wxRICHTEXT_SPECIAL_OBJECT_URL_FLAG);
}

} // namespace

wxRichTextSpecialObject::wxRichTextSpecialObject(const wxString& url)
{
    Init();
    m_url = url;
    ParseURL();
}

wxRichTextSpecialObject::wxRichTextSpecialObject(wxRichTextObject* obj, const wxString& type)
{
    Init();
    m_type = type;
    ReadFromObject(obj);
}

wxRichTextSpecialObject::wxRichTextSpecialObject(const wxString& type, wxRichTextSpecialObjectTemplates* templates)
{
    Init();
    m_type = type;
    InitFromRegistry(templates, type);
}

wxRichTextSpecialObject::wxRichTextSpecialObject(wxRichTextSpecialObjectTemplate* objectTemplate, wxRichTextObject* obj)
{
    Init();
    m_template = objectTemplate;
    // The defaults go in first and the object's values replace them. If the object carries a plain
    // link, ParseURL clears the valid flag that ApplyTemplate has just set.
    if (objectTemplate)
        ApplyTemplate(objectTemplate);
    if (obj)
        ReadFromObject(obj);
}

wxRichTextSpecialObject::wxRichTextSpecialObject(wxRichTextSpecialObjectTemplates* templates, wxRichTextObject* obj)
{
    Init();
    ReadFromObject(obj);
    // The empty type makes InitFromRegistry look up the type that was just read from the object,
    // so the reading has to come first.
    InitFromRegistry(templates, wxEmptyString);
}

void wxRichTextSpecialObject::Init()
{
    m_template = nullptr;
    m_valid = true;
    m_newObject = true;
}

void wxRichTextSpecialObject::Copy(const wxRichTextSpecialObject& other)
{
    m_valid = other.m_valid;
    m_newObject = other.m_newObject;
    m_url = other.m_url;
    m_type = other.m_type;
    m_caption = other.m_caption;
    m_description = other.m_description;
    m_template = other.m_template;
    m_properties.Clear();
    m_properties.Copy(other.m_properties);
}

bool wxRichTextSpecialObject::ParseURL(const wxString& url)
{
    // A url passed in is parsed but not stored, so GetURL still answers the old m_url after
    // ReadFromObject.
    const wxString text = url.empty() ? m_url : url;
    if (text.empty())
        return false;
    if (!IsSpecialObjectURL(text))
    {
        m_valid = false;
        return false;
    }

    size_t pos = SpecialObjectURLPrefix().length();
    const size_t length = text.length();
    // Each round takes one pair and moves past at least one name character, so the loop ends. For
    // a;b='1' the first round stores a with an empty value and steps over the ";", the second
    // stores b as 1, and the third finds the end.
    while (true)
    {
        SpecialObjectSkipSpaces(text, pos);
        if (pos >= length)
            break;
        const size_t nameStart = pos;
        while (pos < length && SpecialObjectIsNameChar(text[pos]))
            ++pos;
        if (pos == nameStart)
        {
            m_valid = false;
            return false;
        }
        const wxString name = text.Mid(nameStart, pos - nameStart);

        SpecialObjectSkipSpaces(text, pos);
        if (pos < length && text[pos] == '=')
            ++pos;
        SpecialObjectSkipSpaces(text, pos);

        wxString value;
        // The reader expects pos behind the opening apostrophe and, taking it by reference, leaves
        // it behind the closing one and its ";".
        if (pos < length && text[pos] == '\'')
            value = SpecialObjectReadQuotedValue(text, ++pos);
        else if (pos < length && text[pos] == ';')
            ++pos;

        // When a name occurs twice in the URL the later value wins, and m_type follows the last
        // "type" pair in the same way.
        m_properties.SetPropertyString(name, value);
        if (name == wxS("type"))
            m_type = value;
    }
    m_valid = true;
    m_newObject = false;
    return true;
}

wxString wxRichTextSpecialObject::MakeURL()
{
    // A "type" property already in the list takes precedence over m_type, so after a parse SetType
    // alone does not change the URL built here.
    if (!m_type.empty() && !m_properties.FindProperty(wxS("type")))
        m_properties.SetPropertyString(wxS("type"), m_type);

    wxString url = SpecialObjectURLPrefix();
    const size_t count = m_properties.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        const wbProperty* property = m_properties.GetNthProperty(static_cast<int>(i));
        // Values are escaped but names are written as they are, so a name must consist of
        // characters that SpecialObjectIsNameChar accepts or ParseURL will reject the result.
        url << property->GetName() << wxS("='") << SpecialObjectEscapeValue(property->GetValueString()) << wxS("'");
        if (i + 1 < count)
            url << wxS(";");
    }
    return url;
}

bool wxRichTextSpecialObject::ReadFromObject(wxRichTextObject* obj)
{
    return obj && ParseURL(obj->GetAttributes().GetURL());
}

bool wxRichTextSpecialObject::WriteToObject(wxRichTextObject* obj)
{
    if (obj)
        SpecialObjectSetURL(obj, MakeURL());
    return true;
}

bool wxRichTextSpecialObject::WriteToObjectWithLink(wxRichTextObject* obj, const wxString& link)
{
    if (!link.empty())
        m_properties.SetPropertyString(wxS("URL"), link);
    return WriteToObject(obj);
}

long wxRichTextSpecialObject::GetPropertyLong(const wxString& name) const
{
    return wxRichTextLeadingInteger(GetPropertyString(name));
}

void wxRichTextSpecialObject::SetPropertyLong(const wxString& name, long value)
{
    m_properties.SetPropertyString(name, wxString::Format(wxS("%ld"), value));
}

bool wxRichTextSpecialObject::ApplyTemplate(wxRichTextSpecialObjectTemplate* objectTemplate)
{
    if (!objectTemplate)
        return false;
    const wbProperties& defaults = objectTemplate->GetDefaultProperties();
    for (size_t i = 0; i < defaults.GetCount(); ++i)
    {
        const wbProperty* defaultProperty = defaults.GetNthProperty(static_cast<int>(i));
        // Properties the kind does not know are left in the list. Those it knows take over its
        // details around their own value, which is saved first because Copy overwrites it. Missing
        // ones are added as copies, so later edits do not reach the kind's defaults.
        wbProperty* own = m_properties.FindProperty(defaultProperty->GetName());
        if (own)
        {
            // Everything the kind says about the property, but the description's own value.
            const wxVariant value = own->GetValue();
            own->Copy(*defaultProperty);
            own->GetValue() = value;
        }
        else
            m_properties.AddProperty(new wbProperty(*defaultProperty));
    }
    m_type = objectTemplate->GetName();
    m_caption = objectTemplate->GetCaption();
    m_description = objectTemplate->GetDescription();
    m_template = objectTemplate;
    m_valid = true;
    return true;
}

bool wxRichTextSpecialObject::InitFromRegistry(wxRichTextSpecialObjectTemplates* templates, const wxString& type)
{
    const wxString lookup = type.empty() ? m_type : type;
    if (lookup.empty())
        return false;
    // lookup was taken beforehand because an empty type wipes m_type here; ApplyTemplate then
    // fills it with the name of the kind found.
    m_type = type;
    wxRichTextSpecialObjectTemplate* objectTemplate = templates ? templates->FindTemplate(lookup) : nullptr;
    if (!objectTemplate)
    {
        m_valid = false;
        return false;
    }
    return ApplyTemplate(objectTemplate);
}

bool IsSpecialObjectURL(const wxString& text)
{
    return text.StartsWith(SpecialObjectURLPrefix());
}

bool IsSpecialObjectOfType(wxRichTextObject* obj, const wxString& type)
{
    if (!obj || SpecialObjectIsTextRun(obj) || !IsSpecialObjectAttr(obj->GetAttributes()))
        return false;
    if (type.empty())
        return true;
    // The valid flag is not asked, so a type read before a malformed part of the URL still counts.
    wxRichTextSpecialObject description(obj, wxEmptyString);
    return description.GetType() == type;
}

bool IsSpecialObjectAttr(const wxTextAttr& attr)
{
    return SpecialObjectHasURL(attr) && IsSpecialObjectURL(attr.GetURL());
}

bool IsSpecialObjectAttr(const wxRichTextAttr& attr)
{
    // The cast picks the wxTextAttr overload; without it this function would call itself without
    // end.
    return IsSpecialObjectAttr(static_cast<const wxTextAttr&>(attr));
}

bool SpecialObjectHasOwnBuffer(wxRichTextObject* obj)
{
    wxRichTextSpecialObjectTemplates* templates = wxRichTextSpecialObjectTemplates::GetCurrent();
    if (!templates || !IsSpecialObjectOfType(obj))
        return false;
    wxRichTextSpecialObject description(obj, wxEmptyString);
    wxRichTextSpecialObjectTemplate* objectTemplate = templates->FindTemplate(description.GetType());
    return objectTemplate && objectTemplate->HasOwnBuffer(obj);
}

wxString GetEffectiveURL(wxRichTextObject* obj)
{
    if (!obj || !SpecialObjectHasURL(obj->GetAttributes()))
        return wxString();
    return GetEffectiveURLFromString(obj->GetAttributes().GetURL());
}

wxString GetEffectiveURLFromString(const wxString& url)
{
    if (!IsSpecialObjectURL(url))
        return url;
    return wxRichTextSpecialObject(url).GetPropertyString(wxS("URL"));
}

wxString SetEffectiveURLInString(const wxString& url, const wxString& link)
{
    if (!IsSpecialObjectURL(url))
        return link;
    wxRichTextSpecialObject description(url);
    // The other properties keep their order, and a new "URL" goes last: object:type='x' with the
    // link a.html becomes object:type='x';URL='a.html'.
    description.SetPropertyString(wxS("URL"), link);
    return description.MakeURL();
}

bool SetEffectiveURL(wxRichTextObject* obj, const wxString& link)
{
    if (!obj)
        return true;
    const wxRichTextAttr& attr = obj->GetAttributes();
    // Without the presence flag the stored text does not count as a URL, so even an "object:" text
    // is replaced by the plain link.
    if (!SpecialObjectHasURL(attr) || !IsSpecialObjectURL(attr.GetURL()))
        SpecialObjectSetURL(obj, link);
    else
        SpecialObjectSetURL(obj, SetEffectiveURLInString(attr.GetURL(), link));
    return true;
}

bool ReplaceObjectURLByLink(wxRichTextObject* obj, bool keepLink)
{
    if (!obj)
        return true;
    // The link is read before the URL is overwritten. When it is empty the URL goes away even with
    // keepLink, so no empty link stays behind.
    const wxString link = GetEffectiveURLFromString(obj->GetAttributes().GetURL());
    if (!link.empty() && keepLink)
        SpecialObjectSetURL(obj, link);
    else
    {
        obj->GetAttributes().SetURL(wxString());
        obj->GetAttributes().RemoveFlag(wxRICHTEXT_SPECIAL_OBJECT_URL_FLAG);
    }
    return true;
}
