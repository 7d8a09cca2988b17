// The wizard that installs the program onto an external drive (a USB stick, say): where from (the update
// server, the running copy, or mobile archives kept on the computer), which distributions, which drive;
// then the installation itself, which puts each distribution into a folder of its own on the drive with
// the start-up file that keeps all settings on the drive and a launcher at the drive's root.
//
// Version files and archives come from outside (the update index carries no checksum or signature):
// names are accepted only as plain folder names, archives are unpacked refusing unsafe entries, and
// nothing installed or downloaded is ever run by the program.
#pragma once

#include "dialogs/scrollingwizard.h"
#include "updates/distribution.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/wizard.h>

#include <functional>
#include <vector>

class wxCheckListBox;
class wxComboBox;
class wxProgressDialog;
class wxRadioButton;
class wxTextCtrl;
class qmInstallerWizardSourcePage;
class qmInstallerWizardLocationPage;
class qmInstallerWizardDestinationPage;
class qmInstallerWizardFinalPage;

enum qmDriveInstallSource
{
    qmINSTALL_FROM_WEB,
    qmINSTALL_FROM_ARCHIVE,
    qmINSTALL_FROM_RUNNING
};

// Everything the installation reads from the wizard's pages.
struct qmDriveInstallRequest
{
    wxString drive;
    bool iconAndLabel = true;
    qmDriveInstallSource source = qmINSTALL_FROM_RUNNING;
    wxDistributionArray distributions;
    std::vector<bool> checked; // item i stands for distribution i
    // The running program's file, copied as "quillmere" beside the program folder's files.
    wxString executablePath;
    // Makes the progress dialog of a distribution's files (tests give one that aborts); none: the standard one.
    std::function<wxProgressDialog*(int maximum, wxWindow* parent)> makeProgress;
};

// Installs the checked distributions onto the drive, with every message over the parent; true when the
// wizard may move on, false when a message refused it. What was written before a failure stays.
bool qmInstallOntoDrive(const qmDriveInstallRequest& request, wxWindow* parent);

// Whether a Platform or Name may be used as one folder name and inside the launcher: letters, digits,
// blanks and . , - _ + ( ), not beginning with ".".
bool qmIsUsableDistributionFolderName(const wxString& name);

// The text of the launcher that runs the distribution in the folder (relative to the drive's root).
wxString qmDriveLauncherText(const wxString& relativeFolder);

// The one distribution of the running copy: the program's version for Linux and the build's bits, a
// "version.inf" in the program folder read on top, the program folder as its location.
wxDistribution qmRunningCopyDistribution(const wxString& programFolder);

// Gathers the distributions of a folder of mobile archives into the array (emptied first); false when
// none was found.
bool qmGatherArchiveDistributions(const wxString& folder, wxDistributionArray& distributions);

class qmInstallerWizard : public wxScrollingWizard
{
    wxDECLARE_DYNAMIC_CLASS(qmInstallerWizard);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_INSTALLER_WIZARD = 20400
    };

    qmInstallerWizard();
    qmInstallerWizard(wxWindow* parent, wxWindowID id = ID_INSTALLER_WIZARD, const wxPoint& pos = wxDefaultPosition);
    ~qmInstallerWizard() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_INSTALLER_WIZARD, const wxPoint& pos = wxDefaultPosition);
    void CreateControls();
    bool RunFromFirstPage();

    void OnHelp(wxWizardEvent& event);
    // The help topic of the page.
    int GetHelpTopic(wxWizardPage* page) const;

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    static qmInstallerWizard* GetInstallerWizard() { return sm_installerWizard; }

    qmInstallerWizardSourcePage* m_sourcePage;
    qmInstallerWizardLocationPage* m_locationPage;
    qmInstallerWizardDestinationPage* m_destinationPage;
    qmInstallerWizardFinalPage* m_finalPage;
    wxDistributionArray m_distributions;

private:
    static qmInstallerWizard* sm_installerWizard;
};

class qmInstallerWizardSourcePage : public wxWizardPageSimple
{
    wxDECLARE_DYNAMIC_CLASS(qmInstallerWizardSourcePage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_FROM_WEB = 20402,
        ID_FROM_ARCHIVE = 20403,
        ID_ARCHIVE_FOLDER = 20404,
        ID_BROWSE_ARCHIVE = 20405,
        ID_FROM_RUNNING = 20406
    };

    qmInstallerWizardSourcePage();
    explicit qmInstallerWizardSourcePage(wxWizard* parent);
    void Init();
    bool Create(wxWizard* parent);
    void CreateControls();

    void OnPageChanging(wxWizardEvent& event);
    void OnUpdateArchiveControls(wxUpdateUIEvent& event);
    void OnUpdateWeb(wxUpdateUIEvent& event);
    void OnBrowseClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool m_fromWeb;
    bool m_fromRunning;
    bool m_fromArchive;
    wxString m_archiveFolder;
    wxRadioButton* m_runningCtrl;
    wxRadioButton* m_archiveCtrl;
    wxTextCtrl* m_archiveFolderCtrl;
};

class qmInstallerWizardLocationPage : public wxWizardPageSimple
{
    wxDECLARE_DYNAMIC_CLASS(qmInstallerWizardLocationPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DISTRIBUTION_LIST = 20408
    };

    qmInstallerWizardLocationPage();
    explicit qmInstallerWizardLocationPage(wxWizard* parent);
    void Init();
    bool Create(wxWizard* parent);
    void CreateControls();
    bool TransferDataToWindow() override;

    void OnPageChanging(wxWizardEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    wxCheckListBox* m_distributionList;
};

class qmInstallerWizardDestinationPage : public wxWizardPageSimple
{
    wxDECLARE_DYNAMIC_CLASS(qmInstallerWizardDestinationPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DRIVE = 20410,
        ID_BROWSE_DRIVE = 20411,
        ID_ICON_AND_LABEL = 20412
    };

    qmInstallerWizardDestinationPage();
    explicit qmInstallerWizardDestinationPage(wxWizard* parent);
    void Init();
    bool Create(wxWizard* parent);
    void CreateControls();
    bool TransferDataToWindow() override;
    wxWizardPage* GetNext() const override;

    // The installation.
    void OnPageChanging(wxWizardEvent& event);
    void OnBrowseClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    wxComboBox* m_driveCtrl;
    wxString m_drivePath;
    bool m_iconAndLabel;
};

class qmInstallerWizardFinalPage : public wxWizardPageSimple
{
    wxDECLARE_DYNAMIC_CLASS(qmInstallerWizardFinalPage);

public:
    qmInstallerWizardFinalPage();
    explicit qmInstallerWizardFinalPage(wxWizard* parent);
    void Init() {}
    bool Create(wxWizard* parent);
    void CreateControls();
    wxWizardPage* GetNext() const override { return nullptr; }

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();
};
