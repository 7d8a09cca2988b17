// Sets in the application tests what the application's start would have set: the settings, the
// external drive and data folder, the document manager, the timer.
#pragma once

#include "app/quillmereapp.h"
#include "controls/countdowntimer.h"

class qmQuillmereAppTestAccess
{
public:
    static qmSettings& InstallSettings(qmQuillmereApp& app)
    {
        app.m_settings.reset(new qmSettings);
        return *app.m_settings;
    }
    static void SetExternalDrive(qmQuillmereApp& app, const wxString& drive, bool localSettings)
    {
        app.m_externalDrive = drive;
        app.m_useLocalSettings = localSettings;
    }
    static void SetDocManager(qmQuillmereApp& app, qmPlotweaveDocManager* manager) { app.m_docManager = manager; }
    static wxCountdownTimer* CreateCountdownTimer(qmQuillmereApp& app)
    {
        app.m_countdownTimer = new wxCountdownTimer;
        return app.m_countdownTimer;
    }
    static bool WillRaiseAtIdle(const qmQuillmereApp& app) { return app.m_raiseMainWindowAtIdle; }
    // The user data folder becomes the folder of the settings file, as on an external drive.
    static void SetSettingsFileOnDrive(qmQuillmereApp& app, const wxString& settingsFile)
    {
        app.m_runningFromExternalDrive = true;
        app.m_settingsFilePath = settingsFile;
    }
};
