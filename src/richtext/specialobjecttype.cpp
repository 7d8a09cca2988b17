#include "richtext/specialobjecttype.h"

#include <wx/richtext/richtextbuffer.h>

namespace {

// Reads a quoted value starting after its opening apostrophe; a missing closing apostrophe runs to the end.
wxString SpecialTypeReadQuoted(const wxString& text, size_t& pos)
{
    wxString value;
    while (pos < text.length())
    {
        const wxUniChar c = text[pos++];
        if (c == '\'')
            break;
        if (c == '\\' && pos < text.length() && (text[pos] == '\\' || text[pos] == '\''))
            value += text[pos++];
        else
            value += c;
    }
    return value;
}

} // namespace

wxString wxRichTextSpecialObjectTypeOfURL(const wxString& url)
{
    static const wxString prefix = wxS("object:");
    if (!url.StartsWith(prefix))
        return wxString();
    wxString type;
    size_t pos = prefix.length();
    while (pos < url.length())
    {
        while (pos < url.length() && (url[pos] == ' ' || url[pos] == ';'))
            ++pos;
        const size_t nameStart = pos;
        while (pos < url.length() && url[pos] != '=' && url[pos] != ' ' && url[pos] != '\'' && url[pos] != ';')
            ++pos;
        const wxString name = url.Mid(nameStart, pos - nameStart);
        while (pos < url.length() && (url[pos] == ' ' || url[pos] == '='))
            ++pos;
        wxString value;
        if (pos < url.length() && url[pos] == '\'')
            value = SpecialTypeReadQuoted(url, ++pos);
        else
        {
            const size_t valueStart = pos;
            while (pos < url.length() && url[pos] != ';' && url[pos] != ' ')
                ++pos;
            value = url.Mid(valueStart, pos - valueStart);
        }
        if (name == wxS("type"))
            type = value;
        if (name.empty() && value.empty() && pos < url.length())
            ++pos;
    }
    return type;
}

bool wxRichTextIsObjectOfSpecialType(const wxRichTextObject* obj, const wxString& type)
{
    if (!obj || obj->GetClassInfo() == wxCLASSINFO(wxRichTextPlainText))
        return false;
    const wxRichTextAttr& attr = obj->GetAttributes();
    if (!attr.HasURL() || !attr.GetURL().StartsWith(wxS("object:")))
        return false;
    return type.empty() || wxRichTextSpecialObjectTypeOfURL(attr.GetURL()) == type;
}
