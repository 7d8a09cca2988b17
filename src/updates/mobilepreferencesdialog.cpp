/*
 * Shows how the program keeps its settings and lets the writer change the external drive, the data
 * option and the place of all settings. Init loads the current values, CreateControls builds the
 * window and ties two controls to members through validators, and TransferDataFromWindow hands
 * those members to the application and the settings. OnOK then compares the all-settings box with
 * the mode in force and writes or deletes startup.cnf. Init has to run before Create, because the
 * controls are filled from what it loaded. The application and the settings may both be absent, so
 * their pointers are tested before use.
 */
#include "updates/mobilepreferencesdialog.h"

#include "app/quillmereapp.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "updates/installation.h"
#include "updates/installerwizard.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Creation by class name goes through the default constructor, which runs Init but not Create, so
// Create has to follow before the dialog is shown.
wxIMPLEMENT_DYNAMIC_CLASS(qmMobilePreferencesDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(qmMobilePreferencesDialog, wxScrollingDialog)
    EVT_BUTTON(qmMobilePreferencesDialog::ID_INSTALL, qmMobilePreferencesDialog::OnInstall)
    EVT_UPDATE_UI(qmMobilePreferencesDialog::ID_INSTALL, qmMobilePreferencesDialog::OnUpdateInstall)
    EVT_UPDATE_UI(qmMobilePreferencesDialog::ID_USE_DRIVE_FOR_DATA, qmMobilePreferencesDialog::OnUpdateDriveOptions)
    EVT_UPDATE_UI(qmMobilePreferencesDialog::ID_DRIVE, qmMobilePreferencesDialog::OnUpdateDriveOptions)
    EVT_UPDATE_UI(qmMobilePreferencesDialog::ID_REMEMBER_DRIVE, qmMobilePreferencesDialog::OnUpdateDriveOptions)
    EVT_BUTTON(wxID_OK, qmMobilePreferencesDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmMobilePreferencesDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
// In pixels. Wrap puts line breaks into the label once, so the notes keep this width and do not
// flow again when the dialog is resized.
const int kMobilePreferencesWrap = 470;

// May return null, so callers test the result before they read or write a setting.
qmSettings* MobilePreferencesSettings()
{
    return qmGetSettingsHost().GetSettings();
}

// Portable settings are in use exactly when the settings come from a file ("startup.cnf"'s location or
// the local-settings switch) rather than the per-user store.
bool MobilePreferencesPortable()
{
    return !qmGetSettingsHost().GetSettingsFilePath().empty();
}

// A section's heading: bold text, then a line across the rest of the row.
void MobilePreferencesHeading(wxWindow* parent, wxSizer* sizer, const wxString& title)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    wxStaticText* heading = new wxStaticText(parent, wxID_STATIC, title);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, font);
    row->Add(heading, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticLine(parent, wxID_STATIC), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// An indented column below a heading.
wxBoxSizer* MobilePreferencesColumn(wxSizer* sizer)
{
    // The 5 pixel spacer makes the indent and the column takes the remaining width. Calls can be
    // nested: a column made inside another one starts 5 pixels further right, as the check boxes
    // do below the drive row. The parent sizer owns the result.
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND);
    row->AddSpacer(5);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND);
    return column;
}

// Returns the text so that a caller can still change it; the introduction is kept this way because
// it may be hidden later.
wxStaticText* MobilePreferencesNote(wxWindow* parent, wxSizer* sizer, const wxString& text)
{
    wxStaticText* note = new wxStaticText(parent, wxID_STATIC, text);
    note->Wrap(kMobilePreferencesWrap);
    sizer->Add(note, 0, wxALL, 5);
    return note;
}
} // namespace

qmMobilePreferencesDialog::qmMobilePreferencesDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                     const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Clears the control pointers, which stay null until CreateControls, and loads the two values the
// validators will show. Without settings the data option starts as false.
void qmMobilePreferencesDialog::Init()
{
    m_innerSizer = nullptr;
    m_introText = nullptr;
    m_driveCtrl = nullptr;
    m_rememberCtrl = nullptr;
    m_statusText = nullptr;
    m_allSettingsCtrl = nullptr;
    m_externalDrive = qmGetSettingsHost().GetExternalDrive();
    qmSettings* settings = MobilePreferencesSettings();
    m_useExternalDriveForData = settings && settings->m_useExternalDriveForData;
}

bool qmMobilePreferencesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    // Set before the base Create, since the context help style has to be in place when the window
    // is made.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // The order matters: SetSizeHints fits the window to the finished controls, replacing the size
    // passed in, and Centre needs that final size.
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

bool qmMobilePreferencesDialog::ShowToolTips()
{
    return GetToolTipsSetting();
}

// Takes all its facts as arguments, so it works without a dialog. Portable settings decide first,
// and runningFromExternalDrive is looked at only in that case. With portable settings, not running
// from a drive and an empty drive name, the result is "Quillmere is using settings on an external
// drive (unknown)."
wxString qmMobilePreferencesDialog::GetStatusText(bool portableSettings, bool runningFromExternalDrive,
                                                  const wxString& externalDrive, const wxString& programFolder)
{
    if (portableSettings)
    {
        const wxString drive = externalDrive.empty() ? _("unknown") : externalDrive;
        return wxString::Format(runningFromExternalDrive ? _("Quillmere is currently running from an external drive (%s).")
                                                         : _("Quillmere is using settings on an external drive (%s)."),
                                drive);
    }
    // The drive of the program folder is the mount point it lies on; the root volume has none.
    wxString volume;
    // A failed lookup and an empty volume both become "/", which gives "Quillmere is currently
    // running conventionally, from drive /."
    if (!wxGetPathVolume(programFolder, volume) || volume.empty())
        volume = wxT("/");
    return wxString::Format(_("Quillmere is currently running conventionally%s."),
                            wxString::Format(_(", from drive %s"), volume));
}

void qmMobilePreferencesDialog::CreateControls()
{
    // The dialog owns this sizer and, through it, the nested ones, so m_innerSizer is only a
    // borrowed pointer and must not be deleted.
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    m_innerSizer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_innerSizer, 1, wxEXPAND | wxALL, 5);

    MobilePreferencesHeading(this, m_innerSizer, _("Mobile Preferences"));
    m_introText = MobilePreferencesNote(
        this, m_innerSizer,
        _("Quillmere can access data from an external drive, and it can also run from the external drive so all "
          "settings and files are portable. For maximum portability, install Quillmere onto an external drive and "
          "define workspaces to load files relative to the drive."));
    wxBoxSizer* drive = MobilePreferencesColumn(m_innerSizer);
    wxBoxSizer* driveRow = new wxBoxSizer(wxHORIZONTAL);
    drive->Add(driveRow, 0, wxEXPAND);
    driveRow->Add(new wxStaticText(this, wxID_STATIC, _("Current mobile drive:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Created empty on purpose: the validator set further down fills it when the dialog transfers
    // its data to the window.
    m_driveCtrl = new wxTextCtrl(this, ID_DRIVE, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
    qmSetControlHelp(m_driveCtrl, _("The current mobile drive."));
    driveRow->Add(m_driveCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxBoxSizer* checks = MobilePreferencesColumn(drive);
    wxCheckBox* data = new wxCheckBox(this, ID_USE_DRIVE_FOR_DATA, _("Store your &data on the external drive"));
    data->SetValue(false);
    qmSetControlHelp(data, _("Check to store data on an external drive even if settings are not."));
    checks->Add(data, 0, wxALL, 5);
    // Has no validator and so starts unticked each time the dialog is built. OnOK reads it
    // straight from the control when it writes startup.cnf.
    m_rememberCtrl = new wxCheckBox(this, ID_REMEMBER_DRIVE, _("&Remember between sessions"));
    m_rememberCtrl->SetValue(false);
    qmSetControlHelp(m_rememberCtrl, _("Check to remember this drive between sessions."));
    checks->Add(m_rememberCtrl, 0, wxALL, 5);
    MobilePreferencesNote(this, drive,
                          _("Only check the option to remember the drive location between sessions if you are sure it "
                            "won't change. Otherwise, you will be prompted for the drive if necessary.\n\nThe drive "
                            "field will be disabled if Quillmere is already running from an external drive."));

    m_innerSizer->AddSpacer(5);
    MobilePreferencesHeading(this, m_innerSizer, _("Running From External Drive"));
    wxBoxSizer* running = MobilePreferencesColumn(m_innerSizer);
    // Left empty here and filled at the end of this method, once the host has been asked for the
    // mode.
    m_statusText = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    running->Add(m_statusText, 0, wxALL, 5);
    wxButton* install = new wxButton(this, ID_INSTALL, _("&Install Quillmere on External Drive"));
    qmSetControlHelp(install, _("Installs the application on an external drive."));
    running->Add(install, 0, wxALL, 5);
    MobilePreferencesNote(this, running,
                          _("Note: You can only install on an external drive when running Quillmere conventionally from "
                            "your computer's main drive."));

    m_innerSizer->AddSpacer(5);
    MobilePreferencesHeading(this, m_innerSizer, _("Portable Settings"));
    wxBoxSizer* portable = MobilePreferencesColumn(m_innerSizer);
    MobilePreferencesNote(this, portable,
                          _("Check this option so that all Quillmere settings are stored on a mobile drive, even when "
                            "running conventionally from your computer's main drive. You will be asked to restart "
                            "Quillmere if you change this option. Don't check this if already installing on external "
                            "drive (above)."));
    m_allSettingsCtrl = new wxCheckBox(this, ID_ALL_SETTINGS, _("Store all settings on an e&xternal drive"));
    m_allSettingsCtrl->SetValue(false);
    qmSetControlHelp(m_allSettingsCtrl, _("Check to store settings on a mobile drive."));
    portable->Add(m_allSettingsCtrl, 0, wxALL, 5);

    // The standard buttons carry wxID_OK, wxID_CANCEL and wxID_HELP. OK and Help reach the
    // handlers in the event table, while Cancel is left to the wxDialog default.
    outer->Add(CreateButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, 5);

    // The validators keep pointers to the members, so a transfer to the window shows their current
    // values and a transfer from it overwrites them.
    m_driveCtrl->SetValidator(wxGenericValidator(&m_externalDrive));
    data->SetValidator(wxGenericValidator(&m_useExternalDriveForData));
    // Hiding it here, before Create fits the window, means the sizer reserves no room for the
    // text.
    if (IsSmallDisplay(600))
        m_introText->Hide();

    // The box starts out equal to the mode in force. OnOK acts on a difference between the two, so
    // an untouched box changes nothing.
    const bool portableSettings = MobilePreferencesPortable();
    if (portableSettings)
        m_allSettingsCtrl->SetValue(true);
    const qmSettingsHost& host = qmGetSettingsHost();
    // SetLabelText shows an "&" in a drive or folder name literally instead of taking it as a
    // shortcut mark.
    m_statusText->SetLabelText(GetStatusText(portableSettings, host.IsRunningFromExternalDrive(), host.GetExternalDrive(),
                                         host.GetAppDir()));
}

bool qmMobilePreferencesDialog::TransferDataFromWindow()
{
    // The base call runs the validators and so updates both members. It has to come first, or the
    // old values would be passed on; if it fails, nothing is passed on.
    if (!wxScrollingDialog::TransferDataFromWindow())
        return false;
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->SetExternalDrive(m_externalDrive);
    if (qmSettings* settings = MobilePreferencesSettings())
        settings->m_useExternalDriveForData = m_useExternalDriveForData;
    return true;
}

// Serves the drive field and both check boxes below it. While the program runs from an external
// drive these are greyed out.
void qmMobilePreferencesDialog::OnUpdateDriveOptions(wxUpdateUIEvent& event)
{
    event.Enable(!qmGetSettingsHost().IsRunningFromExternalDrive());
}

void qmMobilePreferencesDialog::OnUpdateInstall(wxUpdateUIEvent& event)
{
    // A copy already running from a drive does not install itself again.
    event.Enable(!qmGetSettingsHost().IsRunningFromExternalDrive());
}

void qmMobilePreferencesDialog::OnInstall(wxCommandEvent& WXUNUSED(event))
{
    // Brings the typed drive into m_externalDrive first, so that the application has it before the
    // wizard starts and the test for an empty drive below sees the current text.
    TransferDataFromWindow();
    qmInstallerWizard wizard(this, qmInstallerWizard::ID_INSTALLER_WIZARD);
    if (wizard.RunFromFirstPage() && m_externalDrive.empty())
    {
        // Only a writer who had given no drive gets the one chosen in the wizard; a typed drive is
        // kept. The value is shown in the field now and reaches the application with the next
        // transfer from the window.
        m_externalDrive = wizard.m_destinationPage->m_drivePath;
        TransferDataToWindow();
    }
}

// Replaces the default OK handling of wxDialog, so it has to transfer the data and end the modal
// loop itself.
void qmMobilePreferencesDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    TransferDataFromWindow();
    const qmSettingsHost& host = qmGetSettingsHost();
    // When the program runs from an external drive, startup.cnf is left alone whatever the
    // all-settings box says.
    if (!host.IsRunningFromExternalDrive())
    {
        const bool portable = MobilePreferencesPortable();
        const bool allSettings = m_allSettingsCtrl->GetValue();
        const wxString startupPath = wxJoinPath(host.GetAppDir(), wxT("startup.cnf"));
        bool changed = false;
        // Two of the four combinations mean a switch: portable with the box cleared goes back to
        // the per-user store, and not portable with the box ticked goes to a file. When both agree
        // there is nothing to do and no restart message.
        if (portable && !allSettings)
        {
            // Portable settings can also come from the local-settings switch, so the file need not
            // exist.
            if (wxFileExists(startupPath))
                wxRemoveFile(startupPath);
            changed = true;
        }
        else if (!portable && allSettings)
        {
            // Without the remember option an empty drive is passed. The settings path in the next
            // call is relative, so it does not reveal the drive either.
            const wxString drive = m_rememberCtrl->GetValue() ? m_externalDrive : wxString();
            // Only a successful write counts as a change, so the writer sees either the error or
            // the request to restart, not both.
            if (wxInstallation::WriteStartupSettings(startupPath, wxT("Application Data/Quillmere/settings.cnf"), false,
                                                     drive))
                changed = true;
            else
                wxMessageBox(wxString::Format(_("Sorry, could not write settings to %s.\n\nThis may be a permissions "
                                                "error.\nOr, install the program on your external drive.\n\nYour "
                                                "settings location has not been changed."),
                                              startupPath),
                             wxT("Message"), wxOK, nullptr);
        }
        if (changed)
            wxMessageBox(_("Settings changed: please restart Quillmere."), _("Quillmere"), wxOK, this);
    }
    // Reached on each path above, also after a failed write. EndModal requires that the dialog was
    // opened with ShowModal.
    EndModal(wxID_OK);
}

void qmMobilePreferencesDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpTopic(1110, this);
}
