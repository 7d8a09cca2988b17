/*
 * Finds newer packages on the update server, lets the writer pick one and downloads it.
 * qmInstallation::CheckForUpdates supplies the server address and the lowest version to
 * wxCheckForUpdates, which fetches the index, filters it, runs the selection dialog and stores the
 * package in a work folder. The chosen wxDistribution carries the result: its location starts as
 * the server address and is replaced by the local path after a successful download. ConfirmUpgrade
 * relies on that path, so it belongs after a check that returned true. The dialog works on the
 * caller's array, and its list positions are used as indexes into it.
 */
#include "updates/updatecheck.h"

#include "app/quillmereapp.h"
#include "foundation/files/shell.h"
#include "foundation/files/workfolder.h"
#include "platform/launcher.h"
#include "updates/distribution.h"
#include "updates/downloaddialog.h"
#include "updates/installation.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxDownloadSelectionDialog, wxDialog);

// The Download button has only an update handler here; the click itself goes to the wxDialog
// default, which ends the dialog with wxID_OK.
wxBEGIN_EVENT_TABLE(wxDownloadSelectionDialog, wxDialog)
    EVT_BUTTON(wxDownloadSelectionDialog::ID_VIEW_RELEASE_NOTES, wxDownloadSelectionDialog::OnViewReleaseNotes)
    EVT_UPDATE_UI(wxDownloadSelectionDialog::ID_VIEW_RELEASE_NOTES, wxDownloadSelectionDialog::OnUpdateViewReleaseNotes)
    EVT_UPDATE_UI(wxID_OK, wxDownloadSelectionDialog::OnUpdateDownload)
wxEND_EVENT_TABLE()

namespace
{
const wxChar* const kUpdateServerDefault = wxT("http://www.veltrane.com/quillmere/updates");
const wxChar* const kUpdateIndexName = wxT("distributions_v2.inf");
const wxChar* const kUpdatePackageKinds = wxT("exe;tar.gz;dmg;deb;rpm");

// The configuration store of the running program, else the global one (tests set it).
wxConfigBase* UpdateCheckConfig()
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        if (wxConfigBase* config = app->GetConfig())
            return config;
    // The argument false keeps wxWidgets from creating a store on demand, so the result can be
    // null and callers test it.
    return wxConfigBase::Get(false);
}

wxString UpdateCheckAppName()
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        return app->GetProductName();
    return _("Quillmere");
}

// The extended text, when given, says below the message what the writer can do about it.
void UpdateCheckWarn(const wxString& message, wxWindow* parent, const wxString& extended = wxString())
{
    wxMessageDialog box(parent, message, UpdateCheckAppName(), wxOK | wxICON_EXCLAMATION);
    if (!extended.empty())
        box.SetExtendedMessage(extended);
    box.ShowModal();
}

bool UpdateCheckIsWebAddress(const wxString& address)
{
    const wxString lower = address.Lower();
    return lower.StartsWith(wxT("http://")) || lower.StartsWith(wxT("https://"));
}
} // namespace

wxString qmGetUpdateServerAddress()
{
    wxString address;
    if (wxConfigBase* config = UpdateCheckConfig())
        config->Read(wxT("General/UpdateServer"), &address);
    // Blanks go first, since a trailing blank would hide a slash from EndsWith. For example "
    // a/b// " becomes "a/b". A missing setting, or one made only of blanks or slashes, ends up
    // empty and yields the default.
    address.Trim().Trim(false);
    while (address.EndsWith(wxT("/")))
        address.RemoveLast();
    return address.empty() ? wxString(kUpdateServerDefault) : address;
}

bool wxIsDistributionOffered(const wxDistribution& distribution, int lowestVersion)
{
    // Turns the version into a whole number of hundredths. A value such as 2.43 has no exact
    // binary form and its product may fall just below 243; adding 0.5 before cutting off the
    // fraction still gives 243.
    const long version = long(std::trunc(distribution.GetVersionNumber() * 100 + 0.5));
    // Every Linux build is a Unicode build.
    return version > lowestVersion && distribution.m_platform == qmUPDATE_PLATFORM && distribution.m_unicode;
}

// Use the distribution only after a true result. It is assigned as soon as the writer has chosen,
// so a later failure leaves it holding the chosen entry with its server address.
bool wxCheckForUpdates(int lowestVersion, const wxString& baseAddress, const wxString& indexName,
                       const wxString& acceptedKinds, wxDistribution& distribution, wxWindow* parent)
{
    wxDistributionArray all;
    if (!wxGetAvailableDistributions(baseAddress, indexName, acceptedKinds, all, parent))
    {
        UpdateCheckWarn(_("Sorry, could not download the index of distributions."), parent,
                        _("Please check that this computer is connected to the internet, then try again."));
        return false;
    }
    // An empty index and an index without anything newer are told apart, so the writer gets a
    // different message for each.
    if (all.IsEmpty())
    {
        UpdateCheckWarn(_("Sorry, could not find any updates to download."), parent);
        return false;
    }
    // Holds just the entries that are shown, so a selected line is an index into this array and
    // not into the full list. It has to outlive the dialog, which keeps a pointer to it.
    wxDistributionArray offered;
    for (size_t i = 0; i < all.GetCount(); ++i)
        if (wxIsDistributionOffered(all[i], lowestVersion))
            offered.Add(all[i]);
    if (offered.IsEmpty())
    {
        UpdateCheckWarn(_("There are currently no upgrades available."), parent);
        return false;
    }
    // The inner block destroys the selection dialog before the download dialog opens; only the
    // index is carried out of it.
    int selection = -1;
    {
        wxDownloadSelectionDialog dialog(&offered, parent);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        selection = dialog.GetSelection();
    }
    // No selection is -1, which is tested before the cast to an unsigned type.
    if (selection < 0 || size_t(selection) >= offered.GetCount())
        return false;
    distribution = offered[size_t(selection)];

    // The package goes to a private folder that stays for the writer.
    const wxString fileName = distribution.m_location.AfterLast(wxT('/'));
    if (!wxIsPlainPackageName(fileName))
        return false;
    qmReportWorkFolder folder(wxT("quillmere-update"));
    if (!folder.IsOk())
        return false;
    const wxString localPath = folder.File(fileName);
    if (!wxDownloadFileWithDialog(distribution.m_location, localPath, parent, _("Downloading File")))
        return false;
    // Keep is called only here, after the download has succeeded; the earlier returns leave
    // without it. From now on the location is a local path, no longer an address.
    distribution.m_location = wxFileName(folder.Keep(), fileName).GetFullPath();
    return true;
}

// ---- qmInstallation ----

bool qmInstallation::CheckForUpdates(wxDistribution& distribution, wxWindow* parent)
{
    // Any value other than 0 lowers the limit from the running version to 0, so the running and
    // older versions are offered too, provided that they fit the platform. Without a configuration
    // store testing stays 0.
    long testing = 0;
    if (wxConfigBase* config = UpdateCheckConfig())
        config->Read(wxT("General/TestingUpdate"), &testing, 0L);
    return wxCheckForUpdates(testing == 0 ? qmRUNNING_VERSION : 0, qmGetUpdateServerAddress(), kUpdateIndexName,
                             kUpdatePackageKinds, distribution, parent);
}

// Returns false for either answer; Yes only opens the folder as well. The location must already be
// the local package path, because the folder is cut from it.
bool qmInstallation::ConfirmUpgrade(const wxDistribution& distribution, wxWindow* parent)
{
    // Nothing downloaded is run by the program: the writer is told where the package is.
    const wxString message = distribution.m_name + wxT(" ") + _("was downloaded to") + wxT(" ") +
                             distribution.m_location + wxT(".\n") +
                             _("Quillmere does not install updates itself. Please close Quillmere and install the "
                               "package with your system's software tools.\n\nOpen the folder that holds it now?");
    if (wxMessageBox(message, UpdateCheckAppName(), wxYES_NO | wxICON_INFORMATION, parent) == wxYES)
        wxShowFolderInExplorer(wxFileName(distribution.m_location).GetPath());
    return false;
}

bool qmInstallation::FindDistributionArchives(const wxString& folder, wxArrayString& archives,
                                              wxArrayString& versionFiles)
{
    // The places inside a zip where the version file may lie: at the top, in a program folder, or
    // in a macOS bundle, with or without the outer bundle folder.
    wxArrayString names;
    names.Add(wxT("version.inf"));
    names.Add(wxT("Quillmere/version.inf"));
    names.Add(wxT("Quillmere.app/Contents/MacOS/version.inf"));
    names.Add(wxT("Contents/MacOS/version.inf"));
    return FindArchivesWithVersionFiles(folder, archives, versionFiles, wxT("*.zip"), names);
}

// ---- wxDownloadSelectionDialog ----

wxDownloadSelectionDialog::wxDownloadSelectionDialog(wxDistributionArray* distributions, wxWindow* parent,
                                                     wxWindowID id, const wxString& title, const wxPoint& pos,
                                                     const wxSize& size, long style)
{
    Create(distributions, parent, id, title, pos, size, style);
}

bool wxDownloadSelectionDialog::Create(wxDistributionArray* distributions, wxWindow* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    // Only the pointer is stored, so the array must live as long as the dialog. It is set before
    // CreateControls, which fills the list from it.
    m_distributions = distributions;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style, wxT("dialog")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void wxDownloadSelectionDialog::CreateControls()
{
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    // Dialog units follow the font, so this margin and the list height below grow with the text
    // size.
    outer->Add(inner, 1, wxEXPAND | wxALL, ConvertDialogToPixels(wxSize(3, 0)).x);
    inner->Add(new wxStaticText(this, wxID_STATIC,
                                _("The following updates were found. Please select one and press Download,\nand "
                                  "then follow the instructions for updating your software.")),
               0, wxALL, 5);
    inner->Add(new wxStaticText(this, wxID_STATIC, _("Available &updates:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_listBox = new wxListBox(this, ID_UPDATES_LIST, wxDefaultPosition,
                              wxSize(-1, ConvertDialogToPixels(wxSize(0, 86)).y), 0, nullptr, wxLB_SINGLE);
    inner->Add(m_listBox, 1, wxEXPAND | wxALL, 5);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxEXPAND | wxALL, 5);
    wxButton* notes = new wxButton(this, ID_VIEW_RELEASE_NOTES, _("&View Release Notes"));
    notes->SetToolTip(_("Click to view the release notes in your default browser."));
    notes->SetHelpText(_("Click to view the release notes in your default browser."));
    buttons->Add(notes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->AddStretchSpacer();
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    cancel->SetToolTip(_("Cancel without downloading."));
    cancel->SetHelpText(_("Cancel without downloading."));
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* download = new wxButton(this, wxID_OK, _("Download"));
    // Enter presses Download, and together with the preselected first line this accepts the first
    // entry.
    download->SetDefault();
    download->SetToolTip(_("Click to download and install the selection."));
    download->SetHelpText(_("Click to download and install the selection."));
    buttons->Add(download, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Lines are added in array order and the list box is not sorted, so line n is entry n. A
    // sorted style would make the selection point to the wrong distribution.
    if (m_distributions)
        for (size_t i = 0; i < m_distributions->GetCount(); ++i)
            m_listBox->Append(m_distributions->Item(i).GetDescription(0x0136));
    if (m_listBox->GetCount() > 0)
        m_listBox->SetSelection(0);
}

// Gives -1 before the controls exist as well as when no line is selected.
int wxDownloadSelectionDialog::GetSelection() const
{
    return m_listBox ? m_listBox->GetSelection() : -1;
}

wxString wxDownloadSelectionDialog::GetSelectedReleaseNotes() const
{
    const int selection = GetSelection();
    // The index is checked against the array before use, so a missing array, no selection or a
    // line beyond the end gives an empty result.
    if (!m_distributions || selection < 0 || size_t(selection) >= m_distributions->GetCount())
        return wxEmptyString;
    const wxString& address = m_distributions->Item(size_t(selection)).m_releaseNotesUrl;
    return UpdateCheckIsWebAddress(address) ? address : wxString();
}

void wxDownloadSelectionDialog::OnViewReleaseNotes(wxCommandEvent& WXUNUSED(event))
{
    // Asks through the same method that enables the button, so the click and the button state
    // follow one rule and an empty address opens nothing.
    const wxString address = GetSelectedReleaseNotes();
    if (!address.empty())
        qmGetDesktopLauncher().OpenUrl(address);
}

void wxDownloadSelectionDialog::OnUpdateViewReleaseNotes(wxUpdateUIEvent& event)
{
    event.Enable(!GetSelectedReleaseNotes().empty());
}

void wxDownloadSelectionDialog::OnUpdateDownload(wxUpdateUIEvent& event)
{
    // With an empty list nothing can be selected, so Download stays greyed out.
    event.Enable(GetSelection() >= 0);
}
