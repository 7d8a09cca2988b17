#include "updates/updatesinstall.h"

#include "app/crashreport.h"
#include "app/startup.h"
#include "toolhost/servicehooks.h"
#include "updates/debugreportdialogs.h"
#include "updates/distribution.h"
#include "updates/driveselectiondialog.h"
#include "updates/installation.h"
#include "updates/mobilepreferencesdialog.h"

namespace
{
// Asks with the drive selection dialog; its three ways out are the start-up's three choices.
qmDriveChoice UpdatesChooseDrive(bool allowNotRequired, wxString& drive)
{
    qmDriveSelectionDialog dialog(nullptr);
    dialog.m_allowNotRequired = allowNotRequired;
    const int result = dialog.ShowModal();
    if (result == wxID_OK)
    {
        drive = dialog.GetDrive();
        return qmDriveChoice::Chosen;
    }
    if (result == qmDriveSelectionDialog::ID_NOT_REQUIRED)
        return qmDriveChoice::NotRequired;
    return qmDriveChoice::Cancel;
}
// The main window's Mobile Preferences and Check for Updates. The check downloads the chosen package; the hand-over then only
// says where it is, and answers false so that the window never closes for an upgrade.
class UpdatesServiceHooks : public qmMainWindowServiceHooks
{
public:
    bool HasMobilePreferences() override { return true; }
    void ShowMobilePreferences(wxWindow* parent, int id, const wxString& title, const wxSize& size, long style) override
    {
        qmMobilePreferencesDialog dialog(parent, id, title, wxDefaultPosition, size, style);
        dialog.ShowModal();
    }
    bool HasUpdateCheck() override { return true; }
    bool CheckForUpdate(wxWindow* parent) override
    {
        m_downloaded = wxDistribution();
        if (qmInstallation::CheckForUpdates(m_downloaded, parent))
            return true;
        m_downloaded = wxDistribution();
        return false;
    }
    bool DownloadUpdate(wxWindow* parent, wxString& installerPath) override
    {
        installerPath.clear();
        if (!m_downloaded.m_location.empty())
            qmInstallation::ConfirmUpgrade(m_downloaded, parent);
        m_downloaded = wxDistribution();
        return false;
    }

private:
    wxDistribution m_downloaded;
};

UpdatesServiceHooks& UpdatesInstalledServiceHooks()
{
    static UpdatesServiceHooks s_hooks;
    return s_hooks;
}
} // namespace

void qmInstallUpdates(bool install)
{
    qmSetDriveChooser(install ? qmDriveChooser(&UpdatesChooseDrive) : qmDriveChooser());
    qmSetCrashReportPreview(install ? &qmPreviewSavedCrashReport : nullptr);
    if (install)
        qmAddMainWindowServiceHooks(&UpdatesInstalledServiceHooks());
    else
        qmRemoveMainWindowServiceHooks(&UpdatesInstalledServiceHooks());
}
