/*
 * Parses and builds "object:" URLs, which hold a type and named properties as name=value pairs
 * split by semicolons. One pair scanner serves both reading functions, which differ only in what
 * their callback does with a pair. The builder quotes values with the escapes that the scanner
 * undoes, so the two must change together. The last function uses the same format to test an
 * object's URL attribute.
 */
#include "richtext/specialobjecttype.h"

#include "values/wbproperty.h"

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
        // A backslash escapes only itself or an apostrophe; before another character it is kept as
        // text. So a\'b gives a'b, while a\nb stays unchanged.
        if (c == '\\' && pos < text.length() && (text[pos] == '\\' || text[pos] == '\''))
            value += text[pos++];
        else
            value += c;
    }
    return value;
}

// Calls take(name, value) for each pair of an "object:" URL; false for any other text.
template <typename TakePair>
bool SpecialTypeForEachPair(const wxString& url, TakePair take)
{
    static const wxString prefix = wxS("object:");
    if (!url.StartsWith(prefix))
        return false;
    size_t pos = prefix.length();
    while (pos < url.length())
    {
        // For object:type=box;id='a;b' the first pass yields type and box, this loop skips the
        // semicolon, and the second yields id and a;b, as quotes protect the separator.
        while (pos < url.length() && (url[pos] == ' ' || url[pos] == ';'))
            ++pos;
        const size_t nameStart = pos;
        while (pos < url.length() && url[pos] != '=' && url[pos] != ' ' && url[pos] != '\'' && url[pos] != ';')
            ++pos;
        const wxString name = url.Mid(nameStart, pos - nameStart);
        while (pos < url.length() && (url[pos] == ' ' || url[pos] == '='))
            ++pos;
        wxString value;
        // The increment steps over the opening apostrophe, and the reader moves pos past the
        // closing one.
        if (pos < url.length() && url[pos] == '\'')
            value = SpecialTypeReadQuoted(url, ++pos);
        else
        {
            const size_t valueStart = pos;
            while (pos < url.length() && url[pos] != ';' && url[pos] != ' ')
                ++pos;
            value = url.Mid(valueStart, pos - valueStart);
        }
        // A value without a name, as in ='x', is read past but not handed on.
        if (!name.empty())
            take(name, value);
        else if (value.empty() && pos < url.length())
            ++pos;
    }
    return true;
}

wxString SpecialTypeQuote(const wxString& value)
{
    wxString quoted(value);
    // Backslashes are doubled first; in the other order the ones added before apostrophes would be
    // doubled too. The text a'b\c becomes 'a\'b\\c'.
    quoted.Replace(wxS("\\"), wxS("\\\\"));
    quoted.Replace(wxS("'"), wxS("\\'"));
    return wxS("'") + quoted + wxS("'");
}

} // namespace

wxString wxRichTextSpecialObjectTypeOfURL(const wxString& url)
{
    wxString type;
    SpecialTypeForEachPair(url, [&type](const wxString& name, const wxString& value) {
        // With several type pairs the last one wins; with none the result stays empty.
        if (name == wxS("type"))
            type = value;
    });
    return type;
}

bool wxRichTextReadObjectURLPairs(const wxString& url, wxString& type, wbProperties& properties)
{
    // Without the prefix the callback never runs, so type and properties keep what the caller had
    // in them. Type also stays as it was when the URL has no type pair.
    return SpecialTypeForEachPair(url, [&](const wxString& name, const wxString& value) {
        if (name == wxS("type"))
            type = value;
        else
            properties.SetPropertyString(name, value);
    });
}

wxString wxRichTextMakeObjectURL(const wxString& type, const wbProperties& properties)
{
    wxString url = wxS("object:");
    bool first = true;
    bool hasType = false;
    for (size_t i = 0; i < properties.GetCount(); ++i)
    {
        const wxString name = properties.GetNthProperty(static_cast<int>(i))->GetName();
        // A property named type takes precedence over the type argument, which is added at the end
        // only when there is none.
        hasType = hasType || name == wxS("type");
        url << (first ? wxS("") : wxS(";")) << name << wxS("=")
            << SpecialTypeQuote(properties.GetPropertyString(name));
        first = false;
    }
    if (!hasType && !type.empty())
        url << (first ? wxS("") : wxS(";")) << wxS("type=") << SpecialTypeQuote(type);
    return url;
}

bool wxRichTextIsObjectOfSpecialType(const wxRichTextObject* obj, const wxString& type)
{
    if (!obj || obj->GetClassInfo() == wxCLASSINFO(wxRichTextPlainText))
        return false;
    const wxRichTextAttr& attr = obj->GetAttributes();
    // The prefix is tested here because an empty type accepts any such URL below without parsing
    // it.
    if (!attr.HasURL() || !attr.GetURL().StartsWith(wxS("object:")))
        return false;
    return type.empty() || wxRichTextSpecialObjectTypeOfURL(attr.GetURL()) == type;
}
