/*
 * Replaces placeholders in a text by looking for each known name in turn and inserting its value.
 * Names come from a fixed table of metadata getters and, if set, a custom table, whose entries get
 * "%" signs around them.
 */
#include "ebook/writer/placeholders.h"

#include "ebook/model/metadata.h"
#include "values/stringtable.h"

namespace
{
using PlaceholderGetter = wxString (ebBasicInfo::*)() const;
const struct
{
    const char* name;
    PlaceholderGetter getter;
} PlaceholderRows[] = {
    {"%TITLE%", &ebBasicInfo::GetTitle},           {"%ID%", &ebBasicInfo::GetIdentifier},
    {"%LANGUAGE%", &ebBasicInfo::GetLanguage},     {"%AUTHOR%", &ebBasicInfo::GetAuthor},
    {"%CONTRIBUTORS%", &ebBasicInfo::GetContributors}, {"%PUBLISHER%", &ebBasicInfo::GetPublisher},
    {"%URL%", &ebBasicInfo::GetUrl},               {"%SUBJECT%", &ebBasicInfo::GetSubject},
    {"%DESCRIPTION%", &ebBasicInfo::GetDescription}, {"%DATE%", &ebBasicInfo::GetDate},
    {"%RIGHTS%", &ebBasicInfo::GetRights},         {"%COVERAGE%", &ebBasicInfo::GetCoverage},
    {"%TYPE%", &ebBasicInfo::GetType},             {"%FORMAT%", &ebBasicInfo::GetFormat},
    {"%SOURCE%", &ebBasicInfo::GetSource},         {"%RELATION%", &ebBasicInfo::GetRelation},
};
} // namespace

void ebPlaceholderResolver::GetPlaceholderNames(wxArrayString& names) const
{
    names.Clear();
    for (const auto& row : PlaceholderRows)
        names.Add(row.name);
    if (m_custom)
        for (const wxString& name : m_custom->GetNames())
            names.Add(wxS("%") + name + wxS("%"));
}

wxString ebPlaceholderResolver::GetPlaceholderValue(const wxString& name) const
{
    if (!m_metadata)
        return wxString();
    // Fixed names are tried first, so a custom entry of the same name never hides one.
    for (const auto& row : PlaceholderRows)
        if (name == row.name)
            return (m_metadata->*row.getter)();
    if (m_custom)
    {
        wxString stripped = name;
        stripped.Replace(wxS("%"), wxEmptyString);
        return m_custom->Lookup(stripped, true);
    }
    return wxString();
}

bool ebPlaceholderResolver::ReplacePlaceholders(wxString& text) const
{
    wxArrayString names;
    GetPlaceholderNames(names);
    // Each name gets one pass, so order matters for values that contain placeholders themselves. A
    // title "Tales by %AUTHOR%" is fully resolved, because "%AUTHOR%" comes later; an author
    // containing "%TITLE%" keeps it. Without metadata, found names are replaced by nothing.
    for (const wxString& name : names)
        if (text.Contains(name))
            text.Replace(name, GetPlaceholderValue(name));
    return true;
}
