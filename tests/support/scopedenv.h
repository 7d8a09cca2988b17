#pragma once
#include <wx/string.h>
#include <wx/utils.h>

// Sets an environment variable (or, given only its name, removes it) for one test, and puts the old
// state back when the object goes out of scope.
class qmScopedEnv
{
public:
    qmScopedEnv(const wxString& name, const wxString& value) : m_name(name)
    {
        m_had = wxGetEnv(name, &m_old);
        wxSetEnv(name, value);
    }
    explicit qmScopedEnv(const wxString& name) : m_name(name)
    {
        m_had = wxGetEnv(name, &m_old);
        wxUnsetEnv(name);
    }
    ~qmScopedEnv()
    {
        if (m_had)
            wxSetEnv(m_name, m_old);
        else
            wxUnsetEnv(m_name);
    }
    qmScopedEnv(const qmScopedEnv&) = delete;
    qmScopedEnv& operator=(const qmScopedEnv&) = delete;

private:
    wxString m_name, m_old;
    bool m_had;
};
