/*
 * Lets the user name a folder by typing, picking from a list or browsing, and closes with OK only
 * once that folder exists. The combo box holds the text being edited and m_drive the accepted
 * copy; a validator moves the text between them. TransferDataToWindow refills the list and chooses
 * the text to show, and OnOK reads the text back, checks it and either ends the dialog or refills
 * it. Init has to run before Create, which builds the controls.
 */
#include "updates/driveselectiondialog.h"

#include "foundation/files/appfunctions.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "toolhost/settingshost.h"
#include "app/veltraneapp.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmDriveSelectionDialog, wxDialog);

// Cancel and the close box have no entry here; wxDialog's own handling ends the dialog with
// wxID_CANCEL.
wxBEGIN_EVENT_TABLE(qmDriveSelectionDialog, wxDialog)
    EVT_BUTTON(wxID_OK, qmDriveSelectionDialog::OnOK)
    EVT_BUTTON(qmDriveSelectionDialog::ID_NOT_REQUIRED, qmDriveSelectionDialog::OnNotRequired)
    EVT_UPDATE_UI(qmDriveSelectionDialog::ID_NOT_REQUIRED, qmDriveSelectionDialog::OnUpdateNotRequired)
    EVT_BUTTON(qmDriveSelectionDialog::ID_BROWSE, qmDriveSelectionDialog::OnBrowse)
wxEND_EVENT_TABLE()

namespace
{
void DriveSelectionSetHelp(wxWindow* control, const wxString& help)
{
    control->SetHelpText(help);
    if (qmDriveSelectionDialog::ShowToolTips())
        control->SetToolTip(help);
}
} // namespace

qmDriveSelectionDialog::qmDriveSelectionDialog()
{
    Init();
}

qmDriveSelectionDialog::qmDriveSelectionDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    // Init comes first because Create sets m_driveCtrl; the other way round the pointer would be
    // lost.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void qmDriveSelectionDialog::Init()
{
    m_drive.clear();
    m_allowNotRequired = true;
    m_driveCtrl = nullptr;
}

bool qmDriveSelectionDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    // The extra styles have to be set before the window is created, or the context-help button
    // would not appear in the title bar.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    CreateControls();
    // Fits the window to its controls and makes that its smallest size, so it must follow
    // CreateControls and come before centring.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // The program's icon from the resource archive ("quillmere_icn").
    if (auto* app = dynamic_cast<VeltraneApp*>(wxTheApp))
    {
        wxIcon icon;
        // A missing icon is no failure: the dialog keeps its default one and Create still returns
        // true.
        if (app->LoadResourceIcon(icon, wxT("Resources/quillmere_32.png"), wxBITMAP_TYPE_PNG))
            SetIcon(icon);
    }
    return true;
}

void qmDriveSelectionDialog::CreateControls()
{
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    wxStaticText* title = new wxStaticText(this, wxID_STATIC, _("Drive Selection"));
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(title, font);
    inner->Add(title, 0, wxALIGN_LEFT | wxALL, 5);

    wxStaticText* explanation = new wxStaticText(
        this, wxID_STATIC,
        _("Quillmere needs to know what drive to use for your work and settings.\n\nIf you no longer wish to use "
          "an external drive for these, press Not Required and Quillmere won't prompt you again. You can restore "
          "the behaviour later from Mobile Preferences, on the View menu."));
    // Without a wrap width the long sentences would stay on one line each and set the width of the
    // whole dialog.
    explanation->Wrap(400);
    inner->Add(explanation, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* driveRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(driveRow, 0, wxEXPAND | wxALL, 5);
    driveRow->Add(new wxStaticText(this, wxID_STATIC, _("&Drive:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // wxCB_DROPDOWN without the read-only style lets the user type a folder that is not in the
    // list.
    m_driveCtrl = new wxComboBox(this, ID_DRIVE, wxEmptyString, wxDefaultPosition, wxSize(140, -1),
                                 wxArrayString(), wxCB_DROPDOWN, wxDefaultValidator, wxT("comboBox"));
    DriveSelectionSetHelp(m_driveCtrl, _("The drive to use for settings and work."));
    driveRow->Add(m_driveCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* browse = new wxButton(this, ID_BROWSE, _("&Browse..."));
    DriveSelectionSetHelp(browse, _("Click to browse for a drive."));
    driveRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    wxButton* notRequired = new wxButton(this, ID_NOT_REQUIRED, _("Not Required"));
    DriveSelectionSetHelp(notRequired, _("Click to restore normal working without an external drive."));
    buttonRow->Add(notRequired, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    DriveSelectionSetHelp(cancel, _("Click to quit the program."));
    buttonRow->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* ok = new wxButton(this, wxID_OK, _("OK"));
    // Makes Enter act as OK, so a typed path goes through the check in OnOK.
    ok->SetDefault();
    DriveSelectionSetHelp(ok, _("Click to confirm your selection."));
    buttonRow->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The validator keeps a pointer to m_drive: the base TransferDataToWindow copies the member
    // into the field and TransferDataFromWindow copies it back.
    m_driveCtrl->SetValidator(wxGenericValidator(&m_drive));
}

bool qmDriveSelectionDialog::TransferDataToWindow()
{
    // The base call puts m_drive into the field first; that is how text stored by a refused OK
    // comes back as the typed value below.
    wxDialog::TransferDataToWindow();
    if (!m_driveCtrl)
        return true;
    const wxString typed = m_driveCtrl->GetValue();
    // Clear empties the text as well as the list, so the text has to be saved before it. The list
    // is built afresh, which lets a drive plugged in since the last call appear.
    m_driveCtrl->Clear();
    wxArrayString paths, names;
    wxGetDrives(paths, names, true);
    for (const wxString& path : paths)
        m_driveCtrl->Append(path);
    // The first drive is just the fallback: with drives A and B listed, nothing typed and B as the
    // external drive, A is selected here and B then replaces it.
    if (!m_driveCtrl->IsListEmpty())
        m_driveCtrl->SetSelection(0);
    if (!typed.empty())
        m_driveCtrl->SetValue(typed);
    else
    {
        const wxString external = qmGetSettingsHost().GetExternalDrive();
        if (!external.empty())
            m_driveCtrl->SetValue(external);
    }
    return true;
}

void qmDriveSelectionDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // Must come before the test, which looks at m_drive. Refused text stays in m_drive, so
    // GetDrive is to be relied on only after wxID_OK.
    TransferDataFromWindow();
    if (!m_drive.empty() && wxFolderExistsWithSeparator(m_drive))
    {
        EndModal(wxID_OK);
        return;
    }
    wxMessageBox(_("Sorry, this drive does not exist. Perhaps you forgot to plug it in."), _("Drive Selection"),
                 wxOK | wxICON_INFORMATION, this);
    // The event is not skipped, so the dialog stays open, with a new list and the refused text
    // ready to correct.
    TransferDataToWindow();
}

void qmDriveSelectionDialog::OnNotRequired(wxCommandEvent& WXUNUSED(event))
{
    EndModal(ID_NOT_REQUIRED);
}

void qmDriveSelectionDialog::OnUpdateNotRequired(wxUpdateUIEvent& event)
{
    // Applied through UI updates, so m_allowNotRequired may be changed after Create and still take
    // effect on the button.
    event.Enable(m_allowNotRequired);
}

void qmDriveSelectionDialog::OnBrowse(wxCommandEvent& WXUNUSED(event))
{
    const wxString current = m_driveCtrl->GetValue();
    wxDirDialog chooser(GetTopLevelParentWindow(this), _("Drive Path"), qmChooserStartFolder(current),
                        wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, wxT("wxDirCtrl"));
    // Changes the field alone; m_drive follows when OK is pressed, and a cancelled chooser leaves
    // the text as it was.
    if (chooser.ShowModal() == wxID_OK)
        m_driveCtrl->SetValue(chooser.GetPath());
}
