// The settings tests' host and fixture, shared with the tests of the outline's settings-backed services.
#pragma once

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>
#include <string>

class wxHtmlEasyPrinting;

// A host whose external drive, printing and notices a test sets and reads.
class SettingsTestHost : public qmSettingsHost
{
public:
    bool IsRunningFromExternalDrive() const override { return m_external; }
    wxString GetExternalDrive() const override { return m_drive; }
    wxString GetAppDir() const override { return m_appDir; }
    wxHtmlEasyPrinting* GetHtmlPrinting() override { return m_printing; }

    bool m_external = false;
    wxString m_drive;
    wxString m_appDir = wxT("/opt/quillmere");
    wxHtmlEasyPrinting* m_printing = nullptr;
};

// A private home: the user data folder and the documents folder live in the test's folder.
class SettingsFixture : public ::testing::Test
{
protected:
    SettingsFixture()
        : m_home(wxT("HOME"), m_dir.Path()), m_data(wxT("XDG_DATA_HOME"), m_dir.File("data")),
          m_config(wxT("XDG_CONFIG_HOME"), m_dir.File("config"))
    {
        wxMkdir(m_dir.File("Documents"));
        m_previousHost = qmSetSettingsHost(&m_host);
    }
    ~SettingsFixture() override { qmSetSettingsHost(m_previousHost); }

    std::unique_ptr<wxFileConfig> Store(const std::string& text = std::string())
    {
        wxStringInputStream input(wxString::FromUTF8(text));
        auto store = std::make_unique<wxFileConfig>(input);
        store->SetExpandEnvVars(false);
        return store;
    }

    std::unique_ptr<qmSettings> LoadedSettings(wxConfigBase& store)
    {
        auto settings = std::make_unique<qmSettings>();
        settings->Init();
        settings->Load(store);
        return settings;
    }

    qmTempDir m_dir;
    qmScopedEnv m_home;
    qmScopedEnv m_data;
    qmScopedEnv m_config;
    SettingsTestHost m_host;
    qmSettingsHost* m_previousHost = nullptr;
};
