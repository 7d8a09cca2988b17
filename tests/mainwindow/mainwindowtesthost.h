// The settings a main window reads in the tests: the configuration store (through the project manager,
// filled from the given text), a document manager, the settings object and the toolbar descriptions.
// Installed as the settings host while it lives.
#pragma once
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/toolbarcustomisation.h"
#include "projects/projectmanager.h"

#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

class qmMainWindowTestHost : public qmSettingsHost
{
public:
    explicit qmMainWindowTestHost(const char* storeText = "")
    {
        wxStringInputStream stream(wxString::FromUTF8(storeText));
        manager.SetConfig(new wxFileConfig(stream));
        m_previous = qmSetSettingsHost(this);
        // The tests build their windows in tabs mode unless they ask for the page selector.
        settings.m_useToolTabs = true;
    }
    ~qmMainWindowTestHost() override { qmSetSettingsHost(m_previous); }

    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }
    wxToolBarCustomisationManager* GetToolBarCustomisationManager() override { return &toolbars; }
    // With a settings file set, the user data folder is the file's folder (as on an external drive).
    bool IsRunningFromExternalDrive() const override { return !settingsFile.empty(); }
    wxString GetSettingsFilePath() const override { return settingsFile; }

    pmProjectManager manager;
    wxDocManager docManager{0, false};
    qmSettings settings;
    wxToolBarCustomisationManager toolbars;
    wxString settingsFile;

private:
    qmSettingsHost* m_previous = nullptr;
};
