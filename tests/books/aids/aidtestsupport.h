// What the writing aids' tests share: a zip archive written by the test and a project manager whose
// settings live in a private file.
#pragma once

#include "projects/projectmanager.h"
#include "support/tempdir.h"

#include <wx/fileconf.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline wxArrayString qmAidTestArray(std::initializer_list<const char*> items)
{
    wxArrayString array;
    for (const char* item : items)
        array.Add(wxString::FromUTF8(item));
    return array;
}

// Writes the entries, in order, as a zip archive at the path; false when it could not be written.
inline bool qmWriteAidTestZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries)
{
    wxFFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    wxZipOutputStream zip(file);
    for (const auto& entry : entries)
    {
        zip.PutNextEntry(entry.first);
        zip.Write(entry.second.data(), entry.second.size());
    }
    return zip.Close() && file.Close();
}

// A project manager over a settings file of its own, the one the aids' settings go to.
class qmAidTestSettings
{
public:
    qmAidTestSettings()
        : m_config(std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, m_dir.File("settings.cnf"),
                                                  wxEmptyString, wxCONFIG_USE_LOCAL_FILE))
    {
        m_manager.SetConfig(m_config.get(), false);
    }
    ~qmAidTestSettings() { m_manager.SetConfig(nullptr, false); }

    wxConfigBase& Config() { return *m_config; }
    pmProjectManager& Manager() { return m_manager; }
    const qmTempDir& Dir() const { return m_dir; }

private:
    qmTempDir m_dir;
    std::unique_ptr<wxFileConfig> m_config;
    pmProjectManager m_manager;
};
