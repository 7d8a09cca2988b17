// Asks at start-up which drive (any folder) holds the writer's work and settings, when the portable
// settings need one the program does not know. The dialog reads no file and no setting; its result tells
// the start-up what to do:
//   wxID_OK        GetDrive() is an existing folder to use;
//   ID_NOT_REQUIRED the writer gives the external drive up;
//   wxID_CANCEL    the writer wants to quit (also the close box).
#pragma once

#include <wx/dialog.h>

class wxComboBox;

class qmDriveSelectionDialog : public wxDialog
{
public:
    enum
    {
        ID_DRIVE_SELECTION_DIALOG = 20500,
        ID_DRIVE = 20501,
        ID_NOT_REQUIRED = 20502,
        ID_BROWSE = 20503
    };

    qmDriveSelectionDialog();
    qmDriveSelectionDialog(wxWindow* parent, wxWindowID id = ID_DRIVE_SELECTION_DIALOG,
                           const wxString& caption = _("Drive Selection"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_DRIVE_SELECTION_DIALOG,
                const wxString& caption = _("Drive Selection"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    // Lists the removable drives and puts back the typed text, else the application's external drive,
    // else the first drive listed.
    bool TransferDataToWindow() override;

    void OnOK(wxCommandEvent& event);
    void OnNotRequired(wxCommandEvent& event);
    void OnUpdateNotRequired(wxUpdateUIEvent& event);
    void OnBrowse(wxCommandEvent& event);

    wxString GetDrive() const { return m_drive; }
    static bool ShowToolTips() { return true; }

    wxString m_drive;
    // False before showing when giving the external drive up is not allowed.
    bool m_allowNotRequired;
    wxComboBox* m_driveCtrl;

private:
    wxDECLARE_DYNAMIC_CLASS(qmDriveSelectionDialog);
    wxDECLARE_EVENT_TABLE();
};
