/*
 * Builds a modal form for a new scrapbook and turns what is typed into a checked file path,
 * without creating the file itself. The constructor takes a default folder from the settings and
 * builds the controls; validators tie the name, folder and author fields to the members, filling
 * the fields when the dialog is shown. OnOK copies the fields back, works out the path in
 * m_fileName and runs the checks in order, and the first that fails leaves the dialog open. As
 * m_fileName is set before the later checks, it counts only once the dialog has ended with OK.
 */
#include "scrapbook/newscrapbookdialog.h"
#include "foundation/files/fileops.h"

#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/kindcast.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmNewScrapbookProjectDialog, wxDialog);

// Cancel has no entry because wxDialog's own handling closes the dialog.
wxBEGIN_EVENT_TABLE(qmNewScrapbookProjectDialog, wxDialog)
    EVT_BUTTON(wxID_OK, qmNewScrapbookProjectDialog::OnOK)
    EVT_BUTTON(qmNewScrapbookProjectDialog::ID_BROWSE, qmNewScrapbookProjectDialog::OnBrowse)
    EVT_BUTTON(wxID_HELP, qmNewScrapbookProjectDialog::OnHelp)
wxEND_EVENT_TABLE()

qmNewScrapbookProjectDialog::qmNewScrapbookProjectDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                         const wxPoint& pos, const wxSize& size, long style)
{
    // The context help style must be set before Create, as it takes effect when the window is
    // made. Blocking events keeps this dialog's command events from travelling on to the parent's
    // handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    // Without settings the folder stays empty, and OnOK refuses until one is entered. A SetFolder
    // call made before the dialog is shown replaces this default.
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        m_folder = settings->m_documentDir;
    CreateControls();
    // Fits the dialog to its controls and makes that its minimum size; centring follows because it
    // depends on the final size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void qmNewScrapbookProjectDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* title = new wxStaticText(this, 5105, _("New Scrapbook"));
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(title, bold);
    column->Add(title, 0, wxALL, 5);
    column->Add(new wxStaticText(this, 5105, _("Please enter some details for your new scrapbook.")), 0, wxALL, 5);
    column->Add(new wxStaticText(this, 5105, _("Scrapbook name:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The validator keeps a pointer to m_name, so a name given through SetScrapbookName before
    // showing appears here, and the typed text reaches the member only at a transfer.
    column->Add(new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&m_name)),
                0, wxEXPAND | wxALL, 5);
    column->Add(new wxStaticText(this, 5105, _("Folder:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    // The proportion of 1 gives this field the row's spare width, while the Browse button keeps
    // its own size.
    folderRow->Add(new wxTextCtrl(this, ID_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                                  wxGenericValidator(&m_folder)),
                   1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    folderRow->Add(new wxButton(this, ID_BROWSE, _("&Browse...")), 0, wxALIGN_CENTER_VERTICAL);
    column->Add(folderRow, 0, wxEXPAND | wxALL, 5);
    column->Add(new wxStaticText(this, 5105, _("Your name. This is optional.")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(new wxTextCtrl(this, ID_AUTHOR, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&m_author)),
                0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_HELP, _("&Help")), 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);

    // Help texts are attached by control ID, so this block comes after the controls are made.
    SetWindowHelpAndTip(this, ID_NAME, _("The name of the new scrapbook."), wxEmptyString);
    SetWindowHelpAndTip(this, ID_FOLDER, _("The folder that will contain the new scrapbook."), wxEmptyString);
    SetWindowHelpAndTip(this, ID_BROWSE, _("Click to browse for a folder."), wxEmptyString);
    SetWindowHelpAndTip(this, ID_AUTHOR, _("Your name."), wxEmptyString);
    SetWindowHelpAndTip(this, wxID_OK, _("Click to create the scrapbook."), wxEmptyString);
    SetWindowHelpAndTip(this, wxID_CANCEL, _("Click to cancel this operation."), wxEmptyString);
    SetWindowHelpAndTip(this, wxID_HELP, _("Click for more help."), wxEmptyString);
}

void qmNewScrapbookProjectDialog::Refuse(const wxString& message)
{
    wxMessageBox(message, _("Create Scrapbook"), wxOK | wxICON_INFORMATION, this);
}

void qmNewScrapbookProjectDialog::OnOK(wxCommandEvent& event)
{
    // The members still hold the old values until this transfer, so it must come before the
    // checks.
    TransferDataFromWindow();
    if (m_name.empty())
    {
        Refuse(_("Please enter a name for the scrapbook."));
        return;
    }
    if (m_folder.empty())
    {
        Refuse(_("Please enter a folder for the scrapbook."));
        return;
    }
    // The name is joined to the folder as typed: "Silk/Road notes" is made in the folder "Silk" there or
    // refused below, never made as "Road notes" beside it. "Harbour.v1" is a name, not a kind: it becomes
    // "Harbour.v1.qms", never the "Harbour.qms" of another.
    m_fileName = qmTypedFilePath(m_folder, m_name, wxT("qms"));
    if (m_fileName.empty())
    {
        Refuse(_("Sorry, this file could not be created. Please try another."));
        return;
    }
    // Only a path from the root passes: "/home/notes/Silk.qms" does, "notes/Silk.qms" does not.
    if (!m_fileName.StartsWith(wxT("/")))
    {
        Refuse(_("Please enter an absolute filename."));
        return;
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Checked before the overwrite question, so the writer is never asked to replace a scrapbook
    // that is open. Without a manager this check is skipped.
    if (manager && manager->IsProjectOpen(m_fileName))
    {
        Refuse(_("Sorry, this project is already in use.\nPlease choose another project."));
        return;
    }
    if (wxFileExists(m_fileName) && wxMessageBox(_("This file exists. Overwrite?"), _("Create Scrapbook"),
                                                 wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // An existing scrapbook stays until the creation replaces it.
    if (!qmCanCreateFileAt(m_fileName))
    {
        Refuse(_("Sorry, this file could not be created. Please try another."));
        return;
    }
    // The standard handling transfers the fields once more and ends the dialog with OK.
    SetReturnCode(wxID_OK);
    // Without Skip the event would end here and the dialog would stay open.
    event.Skip();
}

void qmNewScrapbookProjectDialog::OnBrowse(wxCommandEvent&)
{
    wxTextCtrl* folder = qmDynamicCast<wxTextCtrl>(FindWindow(ID_FOLDER));
    wxDirDialog dialog(this, _("Choose a scrapbook folder"),
                       qmChooserStartFolder(folder ? folder->GetValue() : wxString()),
                       wxDD_DEFAULT_STYLE | wxRESIZE_BORDER, wxDefaultPosition, wxDefaultSize, wxT("wxDirCtrl"));
    // The choice goes into the field, not m_folder; OnOK's transfer picks it up. Cancelling leaves
    // the typed folder as it was.
    if (dialog.ShowModal() == wxID_OK && folder)
        folder->SetValue(dialog.GetPath());
}

void qmNewScrapbookProjectDialog::OnHelp(wxCommandEvent&)
{
    // Help does nothing when no application services are found.
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(1059, this);
}
