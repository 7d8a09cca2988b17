// Substitutes the metadata placeholders ("%TITLE%", "%AUTHOR%" ...) and those of a custom table in a text.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class ebBasicInfo;
class wxStringTable;

class ebPlaceholderResolver
{
public:
    ebPlaceholderResolver(const ebBasicInfo* metadata = nullptr, const wxStringTable* custom = nullptr)
        : m_metadata(metadata), m_custom(custom)
    {
    }
    virtual ~ebPlaceholderResolver() = default;

    // The sixteen metadata placeholders in their fixed order, then "%name%" per custom table entry.
    virtual void GetPlaceholderNames(wxArrayString& names) const;
    // Empty without metadata; a custom name is looked up without its "%" signs.
    virtual wxString GetPlaceholderValue(const wxString& name) const;
    // Every placeholder replaced in name order. True.
    bool ReplacePlaceholders(wxString& text) const;

    void SetMetadata(const ebBasicInfo* metadata) { m_metadata = metadata; }
    void SetCustomTable(const wxStringTable* table) { m_custom = table; }

private:
    const ebBasicInfo* m_metadata;
    const wxStringTable* m_custom;
};
