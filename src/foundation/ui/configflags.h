// A group of yes/no flags kept in the configuration store, each under "<group>/<key>".
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

class wxConfigFlagSet
{
public:
    explicit wxConfigFlagSet(wxConfigBase* config = nullptr, const wxString& groupPath = wxString());

    void SetConfig(wxConfigBase* config) { m_config = config; }
    wxConfigBase* GetConfig() const { return m_config; }
    void SetGroupPath(const wxString& path) { m_groupPath = path; }
    const wxString& GetGroupPath() const { return m_groupPath; }
    void AddKey(const wxString& key);
    const wxSortedArrayString& GetKeys() const { return m_keys; }

    // True when there is no configuration object or nothing is stored yet.
    bool ReadFlag(const wxString& key) const;
    void WriteFlag(const wxString& key, bool value);
    // Stores the value under every key of the set.
    void WriteAllFlags(bool value);

private:
    wxString PathOf(const wxString& key) const { return m_groupPath + wxT("/") + key; }

    wxConfigBase* m_config; // not owned, may be null
    wxSortedArrayString m_keys;
    wxString m_groupPath;
};
