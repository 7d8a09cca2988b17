/*
 * Carries named variants to and from binary streams and a configuration group. The stream
 * functions hand their arguments straight to the shared binary record code, so the format is
 * decided there. The configuration functions do their work here: reading picks the variant type
 * from the type the store reports, and writing picks the store's call from the variant's type
 * name.
 */
#include "projects/namedvaluestream.h"

#include "foundation/files/datastreams.h"

#include <wx/config.h>
#include <wx/datstrm.h>
#include <wx/list.h>
#include <wx/variant.h>

bool pmWriteVariant(const wxVariant& value, wxDataOutputStream& stream)
{
    return wxWriteVariantBinary(value, stream);
}

bool pmWriteVariantEnd(wxDataOutputStream& stream)
{
    return wxWriteVariantBinaryEnd(stream);
}

bool pmReadVariant(wxVariant& value, wxDataInputStream& stream, bool currentForm, wxNamedValueRead* status)
{
    return wxReadVariantBinary(value, stream, currentForm, status);
}

wxString pmReadStreamString(wxDataInputStream& stream, bool currentForm)
{
    return wxReadDataStreamString(stream, currentForm);
}

namespace
{
// The caller's value is assigned only after a successful read, and the entry's name becomes the
// variant's name.
template <typename T>
bool ReadNamedValueConfigEntryAs(wxConfigBase& config, const wxString& name, wxVariant& value)
{
    T read{};
    if (!config.Read(name, &read))
        return false;
    value = wxVariant(read, name);
    return true;
}

// Reads one entry of the current group as the named value its stored type calls for.
bool ReadNamedValueConfigEntry(wxConfigBase& config, const wxString& name, wxVariant& value)
{
    // The store decides the type, not the earlier writer: a text-based store such as wxFileConfig
    // reports a written long 5 as a string, so it comes back as "5".
    switch (config.GetEntryType(name))
    {
    case wxConfigBase::Type_String: return ReadNamedValueConfigEntryAs<wxString>(config, name, value);
    case wxConfigBase::Type_Boolean: return ReadNamedValueConfigEntryAs<bool>(config, name, value);
    case wxConfigBase::Type_Integer: return ReadNamedValueConfigEntryAs<long>(config, name, value);
    case wxConfigBase::Type_Float: return ReadNamedValueConfigEntryAs<double>(config, name, value);
    default: return false;
    }
}
}

bool pmReadVariantsFromConfig(wxList& values, wxConfigBase& config)
{
    wxString name;
    long cookie = 0;
    // Only entries directly in the current group are visited, not its subgroups. Values appended
    // before a failure remain in the list.
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
    {
        wxVariant value;
        if (!ReadNamedValueConfigEntry(config, name, value))
            return false;
        values.Append(new wxVariant(value));
    }
    return true;
}

bool pmWriteVariantToConfig(const wxVariant& value, wxConfigBase& config)
{
    const wxString type = value.GetType();
    // The name serves as the key, so a slash in it is taken as a path into a subgroup.
    const wxString& name = value.GetName();
    if (type == wxT("string"))
        return config.Write(name, value.GetString());
    if (type == wxT("long"))
        return config.Write(name, value.GetLong());
    if (type == wxT("bool"))
        return config.Write(name, value.GetBool());
    if (type == wxT("double"))
        return config.Write(name, value.GetDouble());
    return false;
}
