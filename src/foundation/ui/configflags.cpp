/*
 * Reads and writes yes/no flags below a group path; without a configuration object reads give true
 * and writes do nothing.
 */
#include "foundation/ui/configflags.h"

#include <wx/config.h>

wxConfigFlagSet::wxConfigFlagSet(wxConfigBase* config, const wxString& groupPath)
    : m_config(config), m_groupPath(groupPath)
{
}

void wxConfigFlagSet::AddKey(const wxString& key)
{
    // Keeps each key once, so WriteAllFlags writes it once.
    if (m_keys.Index(key) == wxNOT_FOUND)
        m_keys.Add(key);
}

bool wxConfigFlagSet::ReadFlag(const wxString& key) const
{
    if (!m_config)
        return true;
    bool value = true;
    m_config->Read(PathOf(key), &value, true);
    return value;
}

void wxConfigFlagSet::WriteFlag(const wxString& key, bool value)
{
    if (m_config)
        m_config->Write(PathOf(key), value);
}

void wxConfigFlagSet::WriteAllFlags(bool value)
{
    if (!m_config)
        return;
    // Covers only keys registered with AddKey; ReadFlag and WriteFlag accept others but do not add
    // them.
    for (const wxString& key : m_keys)
        m_config->Write(PathOf(key), value);
}
