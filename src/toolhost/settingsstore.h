// The per-user settings store: wxFileConfig whose file is written the program's safe way (temporary
// file beside it, flushed to disk, renamed over it) and kept private to the user (0600), so that a
// crash or a full disk during a save never leaves a half-written settings file behind.
//
// Every Flush writes the whole store; the store flushes itself once more when it is destroyed.
#pragma once

#include <wx/fileconf.h>

class qmSettingsStore : public wxFileConfig
{
public:
    explicit qmSettingsStore(const wxString& path);
    ~qmSettingsStore() override;

    // False when the file could not be written (the store in memory stays as it is).
    bool Flush(bool currentOnly = false) override;

    const wxString& GetFilePath() const { return m_path; }
    // From now on nothing is written to the file, not even when the store is destroyed.
    void KeepFileUnchanged();

private:
    wxString m_path;
    bool m_keepFileUnchanged = false;
};
