// The "Mobile Preferences": how the program runs (conventionally, with its settings on an external
// drive, or wholly from one), the external drive that holds the writer's data, and switching all
// settings to a file on that drive or back, which writes or deletes "startup.cnf" in the program folder
// and takes effect after a restart. The dialog always ends with wxID_OK after OK, also when
// "startup.cnf" could not be written (the writer was told); Cancel changes nothing.
#pragma once

#include "dialogs/scrollingdialog.h"

class wxBoxSizer;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class qmMobilePreferencesDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_MOBILE_PREFERENCES_DIALOG = 20300,
        ID_INSTALL = 20301,
        ID_USE_DRIVE_FOR_DATA = 20302,
        ID_DRIVE = 20303,
        ID_REMEMBER_DRIVE = 20304,
        ID_ALL_SETTINGS = 20305
    };

    qmMobilePreferencesDialog() { Init(); }
    qmMobilePreferencesDialog(wxWindow* parent, wxWindowID id = ID_MOBILE_PREFERENCES_DIALOG,
                              const wxString& caption = _("Mobile Preferences"), const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxSize(400, 300),
                              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_MOBILE_PREFERENCES_DIALOG,
                const wxString& caption = _("Mobile Preferences"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    bool TransferDataFromWindow() override;

    // The status line for the way the program runs.
    static wxString GetStatusText(bool portableSettings, bool runningFromExternalDrive, const wxString& externalDrive,
                                  const wxString& programFolder);
    static bool ShowToolTips();

    void OnInstall(wxCommandEvent& event);
    void OnUpdateDriveOptions(wxUpdateUIEvent& event);
    void OnUpdateInstall(wxUpdateUIEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    wxBoxSizer* m_innerSizer;
    wxStaticText* m_introText;
    wxTextCtrl* m_driveCtrl;
    wxCheckBox* m_rememberCtrl;
    wxStaticText* m_statusText;
    wxCheckBox* m_allSettingsCtrl;

private:
    // What the validators edit; the drive goes back to the application on transfer.
    wxString m_externalDrive;
    bool m_useExternalDriveForData = false;

    wxDECLARE_DYNAMIC_CLASS(qmMobilePreferencesDialog);
    wxDECLARE_EVENT_TABLE();
};
