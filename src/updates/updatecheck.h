// The update check: the newer distributions of the update server for this computer, the writer's
// choice among them and its download. Nothing downloaded is run: the writer is told where the package
// is and installs it with the system's tools.
#pragma once

#include <wx/dialog.h>

class wxDistribution;
class wxDistributionArray;
class wxListBox;

// The platform and the running version the check compares with.
#define qmUPDATE_PLATFORM wxT("Linux")
const int qmRUNNING_VERSION = 243;
// The update server's base address: the setting "General/UpdateServer", the maker's address by default.
wxString qmGetUpdateServerAddress();

// Fetches the distributions, keeps those newer than lowestVersion (version × 100) for this platform,
// lets the writer choose one and downloads it with the progress dialog into a private folder that
// stays. True with the distribution's location set to the local package.
bool wxCheckForUpdates(int lowestVersion, const wxString& baseAddress, const wxString& indexName,
                       const wxString& acceptedKinds, wxDistribution& distribution, wxWindow* parent);
// Whether the distribution is newer than lowestVersion and built for this platform.
bool wxIsDistributionOffered(const wxDistribution& distribution, int lowestVersion);

// Lists the distributions for the writer to pick one.
class wxDownloadSelectionDialog : public wxDialog
{
public:
    enum
    {
        ID_DOWNLOAD_SELECTION_DIALOG = 30000,
        ID_UPDATES_LIST = 30001,
        ID_VIEW_RELEASE_NOTES = 30002
    };

    wxDownloadSelectionDialog() = default;
    wxDownloadSelectionDialog(wxDistributionArray* distributions, wxWindow* parent,
                              wxWindowID id = ID_DOWNLOAD_SELECTION_DIALOG, const wxString& title = _("Updates"),
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxDistributionArray* distributions, wxWindow* parent, wxWindowID id = ID_DOWNLOAD_SELECTION_DIALOG,
                const wxString& title = _("Updates"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The selected line, -1 when none.
    int GetSelection() const;

    // Opens the release notes in the web browser; only "http://" and "https://" addresses, since an
    // address from a downloaded description could otherwise name a local program.
    void OnViewReleaseNotes(wxCommandEvent& event);
    void OnUpdateViewReleaseNotes(wxUpdateUIEvent& event);
    void OnUpdateDownload(wxUpdateUIEvent& event);

    wxListBox* m_listBox = nullptr;
    wxDistributionArray* m_distributions = nullptr;

private:
    // The release notes of the selected line when they are a web address; empty otherwise.
    wxString GetSelectedReleaseNotes() const;

    wxDECLARE_DYNAMIC_CLASS(wxDownloadSelectionDialog);
    wxDECLARE_EVENT_TABLE();
};
