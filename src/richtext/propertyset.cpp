/*
 * Asks HasProperty before calling the library's typed getter, so a getter runs only for a name the
 * set holds; no state is kept between calls, and the four functions differ only in type and
 * fallback value.
 */
#include "richtext/propertyset.h"

wxString wxRichTextPropertyString(const wxRichTextProperties& properties, const wxString& name)
{
    return properties.HasProperty(name) ? properties.GetPropertyString(name) : wxString();
}

long wxRichTextPropertyLong(const wxRichTextProperties& properties, const wxString& name)
{
    return properties.HasProperty(name) ? properties.GetPropertyLong(name) : 0;
}

bool wxRichTextPropertyBool(const wxRichTextProperties& properties, const wxString& name)
{
    return properties.HasProperty(name) && properties.GetPropertyBool(name);
}

double wxRichTextPropertyDouble(const wxRichTextProperties& properties, const wxString& name)
{
    return properties.HasProperty(name) ? properties.GetPropertyDouble(name) : 0.0;
}
