// Sets in the application tests what the application's start would have set: the settings, the
// external drive and data folder, the document manager, the timer.
#pragma once

#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "controls/countdowntimer.h"
#include "projects/projectmanager.h"

#include <wx/frame.h>

#include <memory>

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
    static void SetSplashScreen(qmQuillmereApp& app, qmSplashScreen* splash) { app.m_splash = splash; }
    // An application object made beside the test program's, which stays the running one.
    static std::unique_ptr<qmQuillmereApp> MakeBesideTestProgram()
    {
        wxAppConsole* running = wxApp::GetInstance();
        std::unique_ptr<qmQuillmereApp> app(new qmQuillmereApp);
        wxApp::SetInstance(running);
        return app;
    }
    // Destroying an application object takes the toolkit's instance pointer with it.
    static void DestroyBesideTestProgram(std::unique_ptr<qmQuillmereApp>& app)
    {
        SetDocManager(*app, nullptr);
        wxAppConsole* running = wxApp::GetInstance();
        app.reset();
        wxApp::SetInstance(running);
    }
    // A plain frame registered as the main window, the manager's frame.
    static wxFrame* RegisterMainWindow(pmProjectManager& manager, const wxString& name)
    {
        wxFrame* main = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxDefaultSize,
                                    wxDEFAULT_FRAME_STYLE, name);
        manager.SetFrame(main);
        qmRegisterMainFrame(reinterpret_cast<qmMainFrame*>(main), main);
        return main;
    }
    static void DestroyMainWindow(wxFrame* main)
    {
        qmUnregisterMainFrame(reinterpret_cast<qmMainFrame*>(main));
        main->Destroy();
    }
    // The start's last steps as the program runs them: recovered copies, the last documents, the notice of
    // an abnormal end, the tool shown.
    static void OpenStartDocuments(qmQuillmereApp& app, const wxString& inputFile) { app.OpenStartDocuments(inputFile); }
    static void SetLanguages(qmQuillmereApp& app, const wxArrayString& languages) { app.m_languages = languages; }
    // The user data folder becomes the folder of the settings file, as on an external drive.
    static void SetSettingsFileOnDrive(qmQuillmereApp& app, const wxString& settingsFile)
    {
        app.m_runningFromExternalDrive = true;
        app.m_settingsFilePath = settingsFile;
    }
};
