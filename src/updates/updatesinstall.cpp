#include "updates/updatesinstall.h"

#include "app/startup.h"
#include "updates/driveselectiondialog.h"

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
} // namespace

void qmInstallUpdates(bool install)
{
    qmSetDriveChooser(install ? qmDriveChooser(&UpdatesChooseDrive) : qmDriveChooser());
}
