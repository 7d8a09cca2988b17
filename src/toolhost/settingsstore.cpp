/*
 * Holds settings in memory as wxFileConfig does but replaces how they reach the disk: Flush
 * renders the whole store to text, saves that and then narrows the file's permissions.
 */
#include "toolhost/settingsstore.h"

#include "foundation/files/safesave.h"

#include <wx/sstream.h>

#include <sys/stat.h>

qmSettingsStore::qmSettingsStore(const wxString& path)
    : wxFileConfig(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE), m_path(path)
{
    SetExpandEnvVars(false);
}

qmSettingsStore::~qmSettingsStore()
{
    // The base destructor's own flush finds nothing left to write once Save has run.
    Flush();
}

void qmSettingsStore::KeepFileUnchanged()
{
    // The flag stops the Flush of this class, DisableAutoSave the one in the base destructor.
    m_keepFileUnchanged = true;
    DisableAutoSave();
}

bool qmSettingsStore::Flush(bool /*currentOnly*/)
{
    if (m_path.empty() || m_keepFileUnchanged)
        return true;
    wxString text;
    wxStringOutputStream out(&text);
    if (!Save(out))
        return false;
    if (!wxSaveTextFileSafely(m_path, text))
        return false;
    // Comes after the save, since the file that replaced the old one may carry other permissions.
    chmod(m_path.fn_str(), S_IRUSR | S_IWUSR);
    return true;
}
