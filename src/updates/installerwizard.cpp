/*
 * Installs Quillmere onto an external drive through a wizard of four pages. The first page fills
 * the wizard's list of distributions from the web index, a folder of archives or the running copy,
 * and the second shows that list with check boxes. The third gathers the choices into a request
 * and runs the whole install while Next is being handled; the last page reports the end. The pages
 * find each other through the wizard's static pointer, and row i of the check list stands for
 * distribution i, so the list must stay unchanged between those pages.
 */
#include "updates/installerwizard.h"

#include "app/quillmereapp.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/files/shell.h"
#include "foundation/files/workfolder.h"
#include "foundation/kindcast.h"
#include "platform/mounts.h"
#include "platform/programpath.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "updates/downloaddialog.h"
#include "updates/installation.h"
#include "updates/updatecheck.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Creation by class name uses the default constructors below. They only run Init, so such an
// object still needs its Create call.
wxIMPLEMENT_DYNAMIC_CLASS(qmInstallerWizard, wxScrollingWizard);
wxIMPLEMENT_DYNAMIC_CLASS(qmInstallerWizardSourcePage, wxWizardPageSimple);
wxIMPLEMENT_DYNAMIC_CLASS(qmInstallerWizardLocationPage, wxWizardPageSimple);
wxIMPLEMENT_DYNAMIC_CLASS(qmInstallerWizardDestinationPage, wxWizardPageSimple);
wxIMPLEMENT_DYNAMIC_CLASS(qmInstallerWizardFinalPage, wxWizardPageSimple);

// The page tables below use wxID_ANY for the page-changing event: the wizard sends it to the page
// being left, so each handler sees the departure from its own page.
wxBEGIN_EVENT_TABLE(qmInstallerWizard, wxScrollingWizard)
    EVT_WIZARD_HELP(qmInstallerWizard::ID_INSTALLER_WIZARD, qmInstallerWizard::OnHelp)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmInstallerWizardSourcePage, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmInstallerWizardSourcePage::OnPageChanging)
    EVT_UPDATE_UI(qmInstallerWizardSourcePage::ID_FROM_WEB, qmInstallerWizardSourcePage::OnUpdateWeb)
    EVT_UPDATE_UI(qmInstallerWizardSourcePage::ID_ARCHIVE_FOLDER, qmInstallerWizardSourcePage::OnUpdateArchiveControls)
    EVT_UPDATE_UI(qmInstallerWizardSourcePage::ID_BROWSE_ARCHIVE, qmInstallerWizardSourcePage::OnUpdateArchiveControls)
    EVT_BUTTON(qmInstallerWizardSourcePage::ID_BROWSE_ARCHIVE, qmInstallerWizardSourcePage::OnBrowseClick)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmInstallerWizardLocationPage, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmInstallerWizardLocationPage::OnPageChanging)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmInstallerWizardDestinationPage, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmInstallerWizardDestinationPage::OnPageChanging)
    EVT_BUTTON(qmInstallerWizardDestinationPage::ID_BROWSE_DRIVE, qmInstallerWizardDestinationPage::OnBrowseClick)
wxEND_EVENT_TABLE()

qmInstallerWizard* qmInstallerWizard::sm_installerWizard = nullptr;

namespace
{
// The width in pixels at which the page texts wrap; unwrapped, one long paragraph would set the
// width of the whole wizard.
const int kInstallerWrap = 340;
// Describes the running copy when its folder has no readable version.inf. It is printed with two
// decimals and becomes part of a folder name on the drive.
const double kInstallerProgramVersion = 2.43;

// The style carries only the icon, as the OK button is added here.
void InstallerMessage(const wxString& text, long style, wxWindow* parent)
{
    wxMessageBox(text, _("Mobile Install"), wxOK | style, parent);
}

void InstallerHeading(wxWindow* parent, wxSizer* sizer, const wxString& text)
{
    wxStaticText* heading = new wxStaticText(parent, wxID_STATIC, text);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, font);
    sizer->Add(heading, 0, wxALIGN_LEFT | wxALL, 5);
}

// Wraps before the label goes into the sizer, so the sizer measures the wrapped height.
wxStaticText* InstallerText(wxWindow* parent, wxSizer* sizer, const wxString& text, int border = wxALL)
{
    wxStaticText* label = new wxStaticText(parent, wxID_STATIC, text);
    label->Wrap(kInstallerWrap);
    sizer->Add(label, 0, wxALIGN_LEFT | border, 5);
    return label;
}

// The page owns the outer sizer and, through it, the inner one that is returned. Controls added to
// the inner sizer keep a margin of 5 pixels from the page's edge.
wxBoxSizer* InstallerPageSizer(wxWizardPageSimple* page)
{
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(outer);
    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);
    return inner;
}

// Creates the window of a page without links. qmInstallerWizard::CreateControls sets them with
// Chain once all four pages exist. The recursive style lets validation and data transfer reach
// controls nested in child windows, and is set before the window is made.
void InstallerCreatePage(wxWizardPageSimple* page, wxWizard* parent)
{
    page->SetExtraStyle(page->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    page->SetPrev(nullptr);
    page->SetNext(nullptr);
    page->wxWizardPage::Create(parent, wxNullBitmap);
}

// Must follow the creation of the controls, since the smallest size of the page is computed from
// what its sizer holds.
void InstallerFitPage(wxWizardPageSimple* page)
{
    if (page->GetSizer())
        page->GetSizer()->SetSizeHints(page);
}

// Shared system folders are never copied whole: only the program itself then.
bool InstallerIsSharedSystemFolder(const wxString& folder)
{
    // Brings the path to one form before the comparison: "/usr/lib/../bin/" becomes "/usr/bin",
    // without the closing separator, just as the table spells it.
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString path = name.GetPath(wxPATH_GET_VOLUME);
    // Only the folder itself matches. "/usr/share/quillmere" lies below "/usr" but is not in the
    // table, so it is copied whole.
    static const char* const shared[] = {"/", "/bin", "/sbin", "/usr/bin", "/usr/sbin", "/usr/local/bin", "/usr", "/opt"};
    for (const char* item : shared)
        if (path == item)
            return true;
    return false;
}

// Returns an absolute path that always ends in a separator. The test for a drive inside the
// program folder depends on that ending, because it compares the beginnings of two such paths.
wxString InstallerAbsolute(const wxString& path)
{
    wxFileName name = wxFileName::DirName(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

// The caller owns the dialog and must hide and delete it. A request can bring its own maker, whose
// result is used without a null test, so it has to return a dialog.
wxProgressDialog* InstallerMakeProgress(const qmDriveInstallRequest& request, int maximum, wxWindow* parent)
{
    if (request.makeProgress)
        return request.makeProgress(maximum, parent);
    // The box goes by itself when the work is done: one that stayed at its end turned Cancel into Close
    // and waited for it, while the writer took it for still at work.
    return new wxProgressDialog(_("Installing Mobile Quillmere"), _("Installing mobile Quillmere to external drive..."),
                                maximum, parent, wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_REMAINING_TIME | wxPD_AUTO_HIDE);
}

// The running copy's files and the program, with the progress in bytes: the program alone is tens of
// megabytes, and a bar counting files stood still over it.
class InstallerByteCopy
{
public:
    // The bar has a fixed number of steps whatever the size of the copy, so the byte counts need
    // not fit the int that the dialog takes.
    static constexpr int kSteps = 1000;

    InstallerByteCopy(wxProgressDialog* progress, uint64_t total) : m_progress(progress), m_total(total) {}

    // Copies the file in pieces, keeping its permissions; false when it failed or the writer aborted.
    bool Copy(const wxString& source, const wxString& target, const wxString& shown)
    {
        // The name is shown before the files are opened, so a Cancel pressed during the previous
        // file stops the work before this target is emptied.
        const wxString message = wxString::Format(_("Writing %s"), shown);
        if (!Tell(message))
            return false;
        // Failures are reported once, by the message of InstallerPutFiles, and not by log messages
        // for each file as well.
        wxLogNull quiet;
        wxFile in(source, wxFile::read);
        wxFile out(target, wxFile::write);
        if (!in.IsOpened() || !out.IsOpened())
            return false;
        // One piece is 1,048,576 bytes. After each piece the bar moves and Cancel is noticed, so a
        // large program file cannot block the dialog for its whole length.
        std::vector<char> buffer(1 << 20);
        while (true)
        {
            // The result is signed: an error gives wxInvalidOffset and the end of the file gives
            // 0. The error has to be tested before the value is turned into a size.
            const ssize_t got = in.Read(buffer.data(), buffer.size());
            if (got == wxInvalidOffset)
                return false;
            if (got == 0)
                break;
            // A short write, as on a full drive, counts as a failure. What was written so far
            // stays in the target.
            if (out.Write(buffer.data(), size_t(got)) != size_t(got))
                return false;
            m_done += uint64_t(got);
            if (!Tell(message))
                return false;
        }
        // Closed by hand because some file systems report a failed write only at this point, and
        // the destructor could not pass that on.
        if (!out.Close())
            return false;
        // The mask keeps the permission bits and drops the file type: 0100755 gives 0755. The
        // result of chmod is ignored, so a drive that stores no permissions does not fail the
        // copy.
        struct stat info;
        if (stat(source.fn_str(), &info) == 0)
            chmod(target.fn_str(), info.st_mode & 07777);
        return true;
    }
    // The end: the box reaches its maximum only now.
    bool Finish() { return m_progress->Update(kSteps, _("Done.")); }

private:
    // The share done so far, below the maximum until Finish.
    bool Tell(const wxString& message)
    {
        // The lower of the two counts keeps the value within 0 to 999. With 4,000,000 bytes in all
        // and 1,000,000 done it is 1,000,000 * 999 / 4,000,000 = 249. Reaching 1000 here would
        // hide the box while files are still to come.
        const uint64_t done = std::min(m_done, m_total);
        // A total of 0, when every file is empty or no size could be read, leaves the bar at 0 and
        // avoids a division by zero.
        const int value = m_total > 0 ? int(done * (kSteps - 1) / m_total) : 0;
        return m_progress->Update(value, message);
    }

    // Borrowed: InstallerCopyRunningCopy owns the dialog and keeps it alive longer than this
    // object.
    wxProgressDialog* m_progress;
    uint64_t m_total;
    uint64_t m_done = 0;
};

// Copies the running copy's files (relative to its folder) and then the program into the folder.
bool InstallerCopyRunningCopy(const qmDriveInstallRequest& request, const wxString& base, const wxArrayString& files,
                              const wxString& folder, wxWindow* parent)
{
    // A file that grows while it is copied only holds the bar just short of its end.
    uint64_t total = 0;
    // A file whose size cannot be read is left out of the sum, as wxInvalidSize is a huge number
    // that would hold the bar near 0.
    for (const wxString& file : files)
    {
        const wxULongLong size = wxFileName::GetSize(file);
        if (size != wxInvalidSize)
            total += size.GetValue();
    }
    // A program file that also lies in the copied folder is counted twice, which fits the work: it
    // is copied with the folder and then once more under its fixed name.
    const wxULongLong programSize = wxFileName::GetSize(request.executablePath);
    if (programSize != wxInvalidSize)
        total += programSize.GetValue();
    std::unique_ptr<wxProgressDialog> progress(InstallerMakeProgress(request, InstallerByteCopy::kSteps, parent));
    InstallerByteCopy copy(progress.get(), total);
    bool ok = true;
    // The first failure or Cancel clears ok, which ends the loop and also skips the program and
    // the final step.
    for (size_t i = 0; ok && i < files.size(); ++i)
    {
        // The path below the base is kept: with the base "/home/q" the file
        // "/home/q/Resources/a.png" becomes "Resources/a.png", which is both the place below the
        // target folder and the text in the box.
        wxFileName name(files[i]);
        name.MakeRelativeTo(base);
        const wxString relative = name.GetFullPath();
        const wxString target = wxJoinPath(folder, relative);
        // The folder comes first, since opening a file for writing does not create its parents.
        ok = wxMakeFolderPath(wxPathOnly(target)) && copy.Copy(files[i], target, relative);
    }
    if (ok)
    {
        // The program gets this name whatever the running file is called, because the launcher of
        // qmDriveLauncherText starts "quillmere".
        const wxString target = wxJoinPath(folder, wxT("quillmere"));
        ok = copy.Copy(request.executablePath, target, wxT("quillmere"));
        if (ok)
            wxFileName(target).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE |
                                              wxPOSIX_GROUP_READ | wxPOSIX_GROUP_EXECUTE | wxPOSIX_OTHERS_READ |
                                              wxPOSIX_OTHERS_EXECUTE);
    }
    if (ok)
        copy.Finish();
    // Hidden on success and failure alike, so the box is gone before the caller shows its message.
    progress->Hide();
    return ok;
}

// Puts the distribution's files into its folder; false (after its message) when the installation must stop.
bool InstallerPutFiles(const qmDriveInstallRequest& request, const wxDistribution& d, const wxString& archive,
                       const wxString& folder, bool& installed, wxWindow* parent)
{
    // Existing folders are accepted here, so an install onto a drive that already has this version
    // writes over its files.
    if (!wxMakeFolderPath(folder))
    {
        InstallerMessage(wxString::Format(_("Sorry, could not make folder %s."), folder), wxICON_ERROR, parent);
        return false;
    }
    if (request.source != qmINSTALL_FROM_RUNNING)
    {
        // The bar counts archive entries here, not bytes. A count of 0 means the archive could not
        // be read or is empty, and 100 then gives the dialog a usable maximum until ExtractZip
        // reports the result.
        const int count = wxInstallation::GetZipEntryCount(archive);
        wxProgressDialog* progress = InstallerMakeProgress(request, count > 0 ? count : 100, parent);
        const bool ok = wxInstallation::ExtractZip(archive, folder, progress);
        progress->Hide();
        if (!ok)
            InstallerMessage(wxString::Format(_("Sorry, could not unarchive from %s to %s."), archive, folder),
                             wxICON_ERROR, parent);
        delete progress;
        installed = ok;
        return ok;
    }
    // The list stays empty for a shared system folder or a missing one, and then only the program
    // file is copied. The search includes hidden files and goes into subfolders, but lists files
    // alone, so an empty folder is not recreated on the drive.
    wxArrayString files;
    if (!InstallerIsSharedSystemFolder(d.m_location) && wxDirExists(d.m_location))
        wxDir::GetAllFiles(d.m_location, &files, wxT("*"), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    // The running copy is nothing without its program: a drive without it would not start.
    if (request.executablePath.empty() || !wxFileExists(request.executablePath))
    {
        InstallerMessage(_("Sorry, the running program's file could not be read, so Quillmere cannot be copied "
                           "to the drive."),
                         wxICON_ERROR, parent);
        return false;
    }
    const bool ok = InstallerCopyRunningCopy(request, d.m_location, files, folder, parent);
    if (!ok)
        InstallerMessage(wxString::Format(_("Sorry, could not unarchive from %s to %s."), d.m_location, folder),
                         wxICON_ERROR, parent);
    installed = ok;
    return ok;
}
} // namespace

// Accepts letters, digits and the characters " .,-_+()", with no dot in front. "Quillmere 2.43"
// passes; "a/b" fails at the slash and ".." at its first character, so a name is always one folder
// level. The quote, "$", backquote and backslash are refused too, which qmDriveLauncherText needs.
bool qmIsUsableDistributionFolderName(const wxString& name)
{
    if (name.empty() || name[0] == '.')
        return false;
    for (wxUniChar c : name)
    {
        if (wxIsalnum(c) && c.GetValue() >= 0x20)
            continue;
        if (wxString(wxT(" .,-_+()")).Find(c) == wxNOT_FOUND)
            return false;
    }
    return true;
}

// The script finds its own folder when it starts, so it works wherever the drive is mounted: at
// "/media/stick" with "Applications/Quillmere/Linux/Quillmere 2.43" the variable holds the two
// joined by a slash. The relative folder goes between double quotes without escaping, so its parts
// must first pass qmIsUsableDistributionFolderName. The exec replaces the shell with the program,
// and "$@" passes arguments with blanks unchanged.
wxString qmDriveLauncherText(const wxString& relativeFolder)
{
    return wxT("#!/bin/sh\n# A script to run Quillmere\nQUILLMEREDIR=\"$(cd \"$(dirname \"$0\")\" && pwd)/") +
           relativeFolder + wxT("\"\nexport QUILLMEREDIR\nexec \"$QUILLMEREDIR/quillmere\" \"$@\"\n");
}

// Starts from built-in values, such as the name "Quillmere 2.43" and 64 bits for a 64-bit program,
// which stand when version.inf is missing or cannot be loaded.
wxDistribution qmRunningCopyDistribution(const wxString& programFolder)
{
    wxDistribution d;
    d.m_version = wxString::Format(wxT("%.2f"), kInstallerProgramVersion);
    d.m_name = wxT("Quillmere ") + d.m_version;
    d.m_platform = wxT("Linux");
    d.m_bits = sizeof(void*) * 8;
    const wxString versionFile = wxJoinPath(programFolder, wxT("version.inf"));
    if (wxFileExists(versionFile))
    {
        // The file is loaded into a copy, so a load that fails half-way leaves the built-in values
        // whole.
        wxDistribution fromFile = d;
        if (fromFile.LoadFromFile(versionFile, wxT("Info")))
            d = fromFile;
    }
    // Set last, so that a location read from the file cannot replace the folder that is really to
    // be copied.
    d.m_location = programFolder;
    return d;
}

// Replaces the list by one distribution for each archive whose version file loads. Archives with a
// damaged version file are skipped, and the result is false when none is left.
bool qmGatherArchiveDistributions(const wxString& folder, wxDistributionArray& distributions)
{
    distributions.Clear();
    // Both arrays must start empty: the scan appends to them in step, and the loop pairs them by
    // position.
    wxArrayString archives, versionFiles;
    qmInstallation::FindDistributionArchives(folder, archives, versionFiles);
    for (size_t i = 0; i < archives.size() && i < versionFiles.size(); ++i)
    {
        wxDistribution d;
        if (d.LoadFromFile(versionFiles[i], wxT("Info")))
        {
            // The archive's own path becomes the location, and qmInstallOntoDrive later unpacks
            // from it.
            d.m_location = archives[i];
            distributions.Add(d);
        }
    }
    // The scan hands its private folder to this method. The files have to go first, because Rmdir
    // removes only an empty folder.
    wxInstallation::RemoveFiles(versionFiles);
    if (!versionFiles.empty())
        wxFileName::Rmdir(wxFileName(versionFiles[0]).GetPath());
    return !distributions.IsEmpty();
}

// Works in stages: check the drive and every chosen distribution, put the files in place, write
// settings and launchers, and last add the Windows extras. Each failure shows its own message
// before false is returned, except when the writer declines the question about the drive.
bool qmInstallOntoDrive(const qmDriveInstallRequest& request, wxWindow* parent)
{
    const wxString& drive = request.drive;
    if (drive.empty() || !wxFolderExistsWithSeparator(drive))
    {
        InstallerMessage(_("Please select a drive and make sure it is plugged in."), wxICON_EXCLAMATION, parent);
        return false;
    }
    // No mount point found is treated like a drive that is not removable: the writer is asked and
    // may go on, for instance to fill an ordinary folder.
    const wxString mountPoint = qmFindMountPoint(InstallerAbsolute(drive), qmReadMountTable());
    if (mountPoint.empty() || !qmIsRemovableMountPoint(mountPoint))
    {
        if (wxMessageBox(wxString::Format(_("Are you sure you want to install to %s?\nIt's not on a removable drive."),
                                          drive),
                         _("Mobile Install"), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return false;
    }
    const size_t count = request.distributions.GetCount();
    // The checked list may be shorter than the distributions; a position beyond its end counts as
    // not chosen.
    auto isChecked = [&request](size_t i) { return i < request.checked.size() && request.checked[i]; };
    // This pass only checks. Everything it can refuse is refused before the first file is written,
    // so a bad third name does not leave two finished copies behind.
    for (size_t i = 0; i < count; ++i)
    {
        if (!isChecked(i))
            continue;
        const wxDistribution& d = request.distributions[i];
        if (request.source == qmINSTALL_FROM_RUNNING)
        {
            // Copying the program folder into a folder inside it would never end.
            const wxString program = InstallerAbsolute(d.m_location);
            // Both paths end in a separator, so whole folder names are compared: with the program
            // in "/opt/quillmere/" the drive "/opt/quillmere/stick/" is refused, while
            // "/opt/quillmere2/" is not. The program folder itself is refused as well.
            if (InstallerAbsolute(drive).StartsWith(program))
            {
                InstallerMessage(_("Please choose a folder outside the program folder."), wxICON_EXCLAMATION, parent);
                return false;
            }
        }
        // Both texts can come from a version file or the web index, and both become folder names
        // below.
        for (const wxString& name : {d.m_platform, d.m_name})
            if (!qmIsUsableDistributionFolderName(name))
            {
                InstallerMessage(wxString::Format(_("Sorry, the distribution name %s cannot be used as a folder name."),
                                                  name),
                                 wxICON_ERROR, parent);
                return false;
            }
    }

    // The one place that builds the path of a copy, such as
    // "Applications/Quillmere/Linux/Quillmere 2.43". Copying, settings, launcher and shortcut all
    // use it and so agree. It stays relative because the launcher has to work at any mount point.
    auto relativeFolder = [](const wxDistribution& d)
    { return wxT("Applications/Quillmere/") + d.m_platform + wxT("/") + d.m_name; };
    bool refused = false;
    // The position of the last Windows copy that was installed, or -1 for none. The drive has one
    // icon and one autorun file, so only one copy can supply them.
    int windowsIndex = -1;
    // Downloads go to a private folder of this run; the archives stay there afterwards.
    wxString downloadFolder;
    for (size_t i = 0; i < count; ++i)
    {
        if (!isChecked(i))
            continue;
        const wxDistribution& d = request.distributions[i];
        const wxString folder = wxJoinPath(drive, relativeFolder(d));
        // For an archive the location is already the local file. For the web it is replaced below
        // by the path of the download, and for the running copy it is not used.
        wxString archive = d.m_location;
        if (request.source == qmINSTALL_FROM_WEB)
        {
            // Made at the first download and shared by the later ones, so an install from another
            // source creates no such folder.
            if (downloadFolder.empty())
            {
                // The downloaded archives stay for the writer after the install, this run or a later one.
                qmReportWorkFolder work(wxT("quillmere-mobile"));
                downloadFolder = work.Keep();
            }
            // The part after the last slash: a location that ends in "/mobile.zip" gives
            // "mobile.zip". A location without a slash is taken whole.
            const wxString fileName = d.m_location.AfterLast('/');
            archive = wxJoinPath(downloadFolder, fileName);
            // The order matters: the download starts only when there is a folder to write to and
            // the name has passed the check, since the name comes from the index and becomes part
            // of a local path.
            if (downloadFolder.empty() || !wxIsPlainPackageName(fileName) ||
                !wxDownloadFileWithDialog(d.m_location, archive, parent, _("Downloading File")))
            {
                InstallerMessage(wxString::Format(_("Sorry, could not download %s."), d.m_location), wxICON_ERROR,
                                 parent);
                // A failed download ends the copying but not the method. Copies already on the
                // drive still get their settings below, and the result is false at the end.
                refused = true;
                break;
            }
        }
        bool installed = false;
        // A copy that cannot be completed ends the install at once, so the later stages do not
        // run, not even for distributions copied before it.
        if (!InstallerPutFiles(request, d, archive, folder, installed, parent))
            return false;
        if (installed && d.m_platform == wxT("Windows"))
            windowsIndex = int(i);
    }

    // All copies on the drive share this folder: every startup.cnf written below names the
    // settings file inside it, by a path without the drive.
    wxMakeFolderPath(wxJoinPath(drive, wxT("Application Data/Quillmere")));
    for (size_t i = 0; i < count; ++i)
    {
        if (!isChecked(i))
            continue;
        const wxDistribution& d = request.distributions[i];
        const wxString folder = wxJoinPath(drive, relativeFolder(d));
        wxString startup = folder;
        // On a Mac the settings file goes beside the program inside the application bundle, not at
        // the top of the copy.
        if (d.m_platform == wxT("Mac"))
            startup = wxJoinPath(startup, wxT("Quillmere.app/Contents/MacOS"));
        startup = wxJoinPath(startup, wxT("startup.cnf"));
        // WriteStartupSettings makes no folders, so this test skips a distribution that has not
        // been unpacked or is laid out differently.
        if (wxDirExists(wxFileName(startup).GetPath()))
            wxInstallation::WriteStartupSettings(startup, wxT("Application Data/Quillmere/settings.cnf"), true,
                                                 wxString());
        if (d.m_platform != wxT("Windows") && d.m_platform != wxT("Mac"))
        {
            // The platform "Linux" gives "quillmere-linux"; blanks are dropped and capitals
            // lowered. The version is not part of the name, so of two chosen copies for one
            // platform the later one gets the launcher.
            wxString launcherName = wxT("quillmere-") + d.m_platform;
            launcherName.Replace(wxT(" "), wxEmptyString);
            launcherName.MakeLower();
            const wxString launcher = wxJoinPath(drive, launcherName);
            // The old launcher goes first, so the test after the save normally finds a file only
            // when the new one was written.
            if (wxFileExists(launcher))
                wxRemoveFile(launcher);
            wxSaveTextFileSafely(launcher, qmDriveLauncherText(relativeFolder(d)));
            if (wxFileExists(launcher))
                wxFileName(launcher).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE |
                                                    wxPOSIX_GROUP_READ | wxPOSIX_GROUP_EXECUTE | wxPOSIX_OTHERS_READ |
                                                    wxPOSIX_OTHERS_EXECUTE);
        }
    }
    if (windowsIndex >= 0)
    {
        // The shortcut lies at the top of the drive under the distribution's name, while the
        // program stays in its own folder.
        const wxDistribution& w = request.distributions[size_t(windowsIndex)];
        const wxString folder = wxJoinPath(drive, relativeFolder(w));
        wxCreateShortcut(wxJoinPath(folder, wxT("quillmere.exe")), wxJoinPath(drive, w.m_name), w.m_name);
        if (request.iconAndLabel)
        {
            // The icon is copied to the top of the drive because autorun.inf, in the same place,
            // names it without a folder.
            wxCopyFile(wxJoinPath(folder, wxT("quillmere.ico")), wxJoinPath(drive, wxT("quillmere.ico")), true);
            wxInstallation::WriteAutorunFile(wxJoinPath(drive, wxT("autorun.inf")), wxString(), wxT("quillmere.ico"),
                                             w.m_name);
        }
    }
    return !refused;
}

// ---------------------------------------------------------------------------------------------------------------

qmInstallerWizard::qmInstallerWizard()
{
    Init();
}

// Init comes first: it sets the static pointer and clears the page pointers that Create then
// fills. The colour and placement of the bitmap are set before Create, which builds the window
// with them.
qmInstallerWizard::qmInstallerWizard(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    Init();
    SetBitmapBackgroundColour(wxColour(90, 148, 222));
    SetBitmapPlacement(wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE);
    Create(parent, id, pos);
}

// The pointer is cleared only while it still names this wizard, because a wizard made later may
// have taken it over.
qmInstallerWizard::~qmInstallerWizard()
{
    if (sm_installerWizard == this)
        sm_installerWizard = nullptr;
    m_distributions.Clear();
}

// The latest wizard constructed becomes the one that all pages find, so only one should be in use
// at a time.
void qmInstallerWizard::Init()
{
    sm_installerWizard = this;
    m_sourcePage = nullptr;
    m_locationPage = nullptr;
    m_destinationPage = nullptr;
    m_finalPage = nullptr;
}

bool qmInstallerWizard::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    // The help button has to be asked for before the window is created, since the row of buttons
    // is built during Create. Blocking keeps command events from travelling on to the parent
    // window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS | wxWIZARD_EX_HELPBUTTON | wxWS_EX_CONTEXTHELP);
    const wxBitmap bitmap = GetBitmapResource(wxT("wizard.png"));
    if (!wxScrollingWizard::Create(parent, id, _("Mobile Installation"), bitmap, pos,
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    CreateControls();
    return true;
}

// The source page has to be created first, because RunFromFirstPage starts with the first page
// among the children. Adding each page to the sizer lets the wizard reserve room for the largest,
// and Chain sets the links in both directions.
void qmInstallerWizard::CreateControls()
{
    m_sourcePage = new qmInstallerWizardSourcePage(this);
    GetPageAreaSizer()->Add(m_sourcePage);
    m_locationPage = new qmInstallerWizardLocationPage(this);
    GetPageAreaSizer()->Add(m_locationPage);
    m_destinationPage = new qmInstallerWizardDestinationPage(this);
    GetPageAreaSizer()->Add(m_destinationPage);
    m_finalPage = new qmInstallerWizardFinalPage(this);
    GetPageAreaSizer()->Add(m_finalPage);
    wxWizardPageSimple::Chain(m_sourcePage, m_locationPage);
    wxWizardPageSimple::Chain(m_locationPage, m_destinationPage);
    wxWizardPageSimple::Chain(m_destinationPage, m_finalPage);
}

// The children also include the buttons and the picture, hence the cast. The result is that of
// RunWizard: true when the writer finishes, false on Cancel. It is also false when Create failed
// and there are no pages.
bool qmInstallerWizard::RunFromFirstPage()
{
    for (wxWindow* child : GetChildren())
        if (wxWizardPage* page = qmDynamicCast<wxWizardPage>(child))
            return RunWizard(page);
    return false;
}

// Each page has its own help topic, and 1113 serves when no page is current. The test of page
// matters because the members are null before CreateControls, and a null page would otherwise
// match the first of them.
int qmInstallerWizard::GetHelpTopic(wxWizardPage* page) const
{
    if (page && page == m_sourcePage)
        return 1114;
    if (page && page == m_locationPage)
        return 1115;
    if (page && page == m_destinationPage)
        return 1116;
    if (page && page == m_finalPage)
        return 1118;
    return 1113;
}

void qmInstallerWizard::OnHelp(wxWizardEvent& WXUNUSED(event))
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpTopic(GetHelpTopic(GetCurrentPage()), this);
}

// The name "wizard.png" is mapped to a differently named resource of the program. For another
// name, or without the application object, the bitmap stays empty and the wizard is created
// without a picture.
wxBitmap qmInstallerWizard::GetBitmapResource(const wxString& name)
{
    wxBitmap bitmap;
    if (name == wxT("wizard.png"))
        if (qmQuillmereApp* app = qmFindQuillmereApp())
            app->LoadResourceBitmap(bitmap, wxJoinPath(wxT("Resources"), wxT("newprojwizard.png")), wxBITMAP_TYPE_PNG);
    return bitmap;
}

wxIcon qmInstallerWizard::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}

bool qmInstallerWizard::ShowToolTips()
{
    return GetToolTipsSetting();
}

// ---------------------------------------------------------------------------------------------------------------

qmInstallerWizardSourcePage::qmInstallerWizardSourcePage()
{
    Init();
}

qmInstallerWizardSourcePage::qmInstallerWizardSourcePage(wxWizard* parent)
{
    Init();
    Create(parent);
}

// Exactly one of the three flags is set, and it decides which radio button is selected at first.
// Init has to run before Create, or it would clear the control pointers again.
void qmInstallerWizardSourcePage::Init()
{
    m_fromWeb = false;
    m_fromRunning = true;
    m_fromArchive = false;
    m_runningCtrl = nullptr;
    m_archiveCtrl = nullptr;
    m_archiveFolderCtrl = nullptr;
}

// The order is fixed: the window must exist before its controls, and the controls before the page
// is measured. The other pages follow the same order.
bool qmInstallerWizardSourcePage::Create(wxWizard* parent)
{
    InstallerCreatePage(this, parent);
    CreateControls();
    InstallerFitPage(this);
    return true;
}

void qmInstallerWizardSourcePage::CreateControls()
{
    wxBoxSizer* sizer = InstallerPageSizer(this);
    InstallerHeading(this, sizer, _("Install to External Drive"));
    InstallerText(this, sizer,
                  _("This wizard will help you install Quillmere onto an external drive, such as a USB memory disk, "
                    "for running directly.\n\nAll your settings will be stored on the drive.\n\nFirst, choose where "
                    "you will install Quillmere from."));
    // The group style opens a new group, which the two radio buttons created after it join, so
    // selecting one clears the others.
    wxRadioButton* web = new wxRadioButton(this, ID_FROM_WEB, _("Latest version from the &Web"), wxDefaultPosition,
                                           wxDefaultSize, wxRB_GROUP);
    sizer->Add(web, 0, wxALIGN_LEFT | wxALL, 5);
    wxBoxSizer* webRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(webRow, 0, wxALIGN_LEFT);
    webRow->AddSpacer(5);
    InstallerText(this, webRow, _("The latest version will be downloaded from the Quillmere web site."));
    m_runningCtrl = new wxRadioButton(this, ID_FROM_RUNNING, _("The version of Quillmere you are running now."));
    sizer->Add(m_runningCtrl, 0, wxALIGN_LEFT | wxALL, 5);
    m_archiveCtrl =
        new wxRadioButton(this, ID_FROM_ARCHIVE, _("A mobile version of Quillmere already stored on your computer."));
    sizer->Add(m_archiveCtrl, 0, wxALIGN_LEFT | wxALL, 5);
    wxBoxSizer* archiveRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(archiveRow, 0, wxALIGN_LEFT);
    archiveRow->AddSpacer(5);
    InstallerText(this, archiveRow,
                  _("If you already have an archive of Mobile Quillmere on your computer, you can use that. Mobile "
                    "Quillmere is simply an archive of Quillmere prepared for easy installation onto an external "
                    "drive."));
    wxBoxSizer* folderRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(folderRow, 0, wxEXPAND);
    folderRow->AddSpacer(5);
    m_archiveFolderCtrl = new wxTextCtrl(this, ID_ARCHIVE_FOLDER);
    qmSetControlHelp(m_archiveFolderCtrl, _("The folder containing one or more mobile versions."));
    folderRow->Add(m_archiveFolderCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* browse = new wxButton(this, ID_BROWSE_ARCHIVE, _("Browse..."));
    qmSetControlHelp(browse, _("Click to browse for a folder containing the mobile versions (zip files)."));
    folderRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Each validator holds the address of a member: it fills the control when the page is shown
    // and stores the choice when Next is pressed, before OnPageChanging. That handler can
    // therefore read the members instead of the controls.
    web->SetValidator(wxGenericValidator(&m_fromWeb));
    m_runningCtrl->SetValidator(wxGenericValidator(&m_fromRunning));
    m_archiveCtrl->SetValidator(wxGenericValidator(&m_fromArchive));
    m_archiveFolderCtrl->SetValidator(wxGenericValidator(&m_archiveFolder));
}

void qmInstallerWizardSourcePage::OnUpdateWeb(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// Called repeatedly in idle time, so the folder field and its button follow the radio button
// without a handler for the click. The pointer is null until CreateControls has run.
void qmInstallerWizardSourcePage::OnUpdateArchiveControls(wxUpdateUIEvent& event)
{
    event.Enable(m_archiveCtrl && m_archiveCtrl->GetValue());
}

void qmInstallerWizardSourcePage::OnBrowseClick(wxCommandEvent& WXUNUSED(event))
{
    wxDirDialog dialog(GetParent(), _("Archive Folder"), qmChooserStartFolder(m_archiveFolderCtrl->GetValue()),
                       wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        m_archiveFolderCtrl->SetValue(dialog.GetPath());
}

// Fills the wizard's list for the next page. It runs on the way forward only and replaces the list
// each time, so a changed choice never mixes two sources. A veto keeps the writer on this page
// after the message.
void qmInstallerWizardSourcePage::OnPageChanging(wxWizardEvent& event)
{
    if (!event.GetDirection())
        return;
    qmInstallerWizard* wizard = qmInstallerWizard::GetInstallerWizard();
    if (!wizard)
        return;
    wxDistributionArray& list = wizard->m_distributions;
    if (m_fromWeb)
    {
        list.Clear();
        // Two results are told apart: false means the index could not be fetched, while true with
        // an empty list means that it offered no suitable archive.
        if (!wxGetAvailableDistributions(qmGetUpdateServerAddress(), wxT("distributions_v2.inf"), wxT("zip"), list,
                                         wizard))
        {
            InstallerMessage(_("Sorry, could not download the index of Quillmere distributions.\n\nPlease try "
                               "installing from your current distribution."),
                             wxICON_EXCLAMATION, wizard);
            event.Veto();
        }
        else if (list.IsEmpty())
        {
            InstallerMessage(_("Sorry, could not find any archives to download."), wxICON_EXCLAMATION, wizard);
            event.Veto();
        }
    }
    else if (m_fromArchive)
    {
        // Tested before the scan, so a mistyped folder gets a message of its own instead of the
        // one about finding no mobile version.
        if (m_archiveFolder.empty() || !wxDirExists(m_archiveFolder))
        {
            InstallerMessage(_("Please enter a valid source folder."), wxICON_EXCLAMATION, wizard);
            event.Veto();
        }
        else if (!qmGatherArchiveDistributions(m_archiveFolder, list))
        {
            InstallerMessage(_("Sorry, no mobile version of Quillmere was found in this folder."), wxICON_EXCLAMATION,
                             wizard);
            event.Veto();
        }
    }
    else
    {
        list.Clear();
        // The running copy always gives a list of exactly one entry, so the next page has
        // something to show and nothing needs a veto.
        wxString programFolder;
        if (qmQuillmereApp* app = qmFindQuillmereApp())
            programFolder = app->GetAppDir();
        list.Add(qmRunningCopyDistribution(programFolder));
    }
}

wxBitmap qmInstallerWizardSourcePage::GetBitmapResource(const wxString& WXUNUSED(name))
{
    return wxNullBitmap;
}

wxIcon qmInstallerWizardSourcePage::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}

bool qmInstallerWizardSourcePage::ShowToolTips()
{
    return GetToolTipsSetting();
}

// ---------------------------------------------------------------------------------------------------------------

qmInstallerWizardLocationPage::qmInstallerWizardLocationPage()
{
    Init();
}

qmInstallerWizardLocationPage::qmInstallerWizardLocationPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmInstallerWizardLocationPage::Init()
{
    m_distributionList = nullptr;
}

bool qmInstallerWizardLocationPage::Create(wxWizard* parent)
{
    InstallerCreatePage(this, parent);
    CreateControls();
    InstallerFitPage(this);
    return true;
}

void qmInstallerWizardLocationPage::CreateControls()
{
    wxBoxSizer* sizer = InstallerPageSizer(this);
    InstallerHeading(this, sizer, _("Quillmere Downloads"));
    InstallerText(this, sizer,
                  _("The following versions of Quillmere were found. Check those you wish to install, and click "
                    "Next."));
    m_distributionList = new wxCheckListBox(this, ID_DISTRIBUTION_LIST, wxDefaultPosition, wxSize(-1, 140),
                                            wxArrayString(), wxLB_SINGLE);
    qmSetControlHelp(m_distributionList, _("Check the versions you wish to install to the external drive."));
    sizer->Add(m_distributionList, 1, wxEXPAND | wxALL, 5);
}

// Rebuilds the rows from the wizard's list with every box checked, so ticks the writer removed
// earlier are not kept.
bool qmInstallerWizardLocationPage::TransferDataToWindow()
{
    wxWizardPageSimple::TransferDataToWindow();
    m_distributionList->Clear();
    if (qmInstallerWizard* wizard = qmInstallerWizard::GetInstallerWizard())
        for (size_t i = 0; i < wizard->m_distributions.GetCount(); ++i)
        {
            wxString text = wizard->m_distributions[i].GetDescription(0x0136);
            text.Replace(wxT(" Zip"), wxEmptyString);
            // The list box is not sorted, so the row returned equals i. The later pages use the
            // row number as an index into the distributions.
            const int item = m_distributionList->Append(text);
            m_distributionList->Check(item, true);
        }
    return true;
}

// Next needs at least one checked row, and the loop returns at the first it finds. Without this
// the install would copy nothing and still report success.
void qmInstallerWizardLocationPage::OnPageChanging(wxWizardEvent& event)
{
    if (!event.GetDirection())
        return;
    for (unsigned int i = 0; i < m_distributionList->GetCount(); ++i)
        if (m_distributionList->IsChecked(i))
            return;
    InstallerMessage(_("Please select one or more distributions to install."), wxICON_EXCLAMATION, GetParent());
    event.Veto();
}

wxBitmap qmInstallerWizardLocationPage::GetBitmapResource(const wxString& WXUNUSED(name))
{
    return wxNullBitmap;
}

wxIcon qmInstallerWizardLocationPage::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}

bool qmInstallerWizardLocationPage::ShowToolTips()
{
    return GetToolTipsSetting();
}

// ---------------------------------------------------------------------------------------------------------------

qmInstallerWizardDestinationPage::qmInstallerWizardDestinationPage()
{
    Init();
}

qmInstallerWizardDestinationPage::qmInstallerWizardDestinationPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

// The icon and label are on by default. This has an effect only when a Windows copy is installed.
void qmInstallerWizardDestinationPage::Init()
{
    m_driveCtrl = nullptr;
    m_iconAndLabel = true;
}

bool qmInstallerWizardDestinationPage::Create(wxWizard* parent)
{
    InstallerCreatePage(this, parent);
    CreateControls();
    InstallerFitPage(this);
    return true;
}

void qmInstallerWizardDestinationPage::CreateControls()
{
    wxBoxSizer* sizer = InstallerPageSizer(this);
    InstallerHeading(this, sizer, _("External Drive"));
    InstallerText(this, sizer,
                  _("Please choose an external drive for installing Quillmere to. Connect your drive now if you have "
                    "not already done so."));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALIGN_LEFT);
    m_driveCtrl = new wxComboBox(this, ID_DRIVE, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxArrayString(),
                                 wxCB_DROPDOWN);
    qmSetControlHelp(m_driveCtrl, _("Type or select a drive location."));
    row->Add(m_driveCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* browse = new wxButton(this, ID_BROWSE_DRIVE, _("Browse..."));
    qmSetControlHelp(browse, _("Click to browse for the drive location."));
    row->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxCheckBox* iconAndLabel =
        new wxCheckBox(this, ID_ICON_AND_LABEL, _("Give the drive a Quillmere icon and label (Windows only)"));
    qmSetControlHelp(iconAndLabel, _("Check to show the drive with an icon and label under Windows."));
    sizer->Add(iconAndLabel, 0, wxALIGN_LEFT | wxALL, 5);
    InstallerText(this, sizer, _("When you press Next, the drive will be detected and Quillmere copied to it."));

    m_driveCtrl->SetValidator(wxGenericValidator(&m_drivePath));
    iconAndLabel->SetValidator(wxGenericValidator(&m_iconAndLabel));
}

// The base call loads the stored values through the validators, and the code after it then
// replaces the drive. The application's own external drive wins if set, then the first drive
// found, and the path stored earlier only when no drive was found.
bool qmInstallerWizardDestinationPage::TransferDataToWindow()
{
    wxWizardPageSimple::TransferDataToWindow();
    m_driveCtrl->Clear();
    wxArrayString paths, names;
    wxGetDrives(paths, names, true);
    for (const wxString& path : paths)
        m_driveCtrl->Append(path);
    if (!paths.empty())
    {
        // The selection marks the row and SetValue sets the text that OnPageChanging reads.
        m_driveCtrl->SetSelection(0);
        m_driveCtrl->SetValue(paths[0]);
    }
    else
        m_driveCtrl->SetValue(m_drivePath);
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        if (!app->GetExternalDrive().empty())
            m_driveCtrl->SetValue(app->GetExternalDrive());
    // The icon and label are written for a Windows copy only: for the Linux copies this program installs
    // the choice would do nothing, so it shows only when a Windows distribution is to be installed.
    if (wxWindow* iconAndLabel = FindWindow(ID_ICON_AND_LABEL))
    {
        // True when at least one checked row is a Windows distribution. The comparison with the
        // row count guards IsChecked against an index beyond the list.
        bool forWindows = false;
        if (qmInstallerWizard* wizard = qmInstallerWizard::GetInstallerWizard())
            for (size_t i = 0; i < wizard->m_distributions.GetCount(); ++i)
                forWindows = forWindows || (wizard->m_distributions[i].m_platform == wxT("Windows") &&
                                            i < wizard->m_locationPage->m_distributionList->GetCount() &&
                                            wizard->m_locationPage->m_distributionList->IsChecked(i));
        // The layout is redone only when the visibility changes, so that hiding the box leaves no
        // gap and showing it finds room.
        if (iconAndLabel->IsShown() != forWindows)
        {
            iconAndLabel->Show(forWindows);
            Layout();
        }
    }
    return true;
}

// Asks the wizard for its last page, and uses the link set by Chain only when no wizard is
// registered.
wxWizardPage* qmInstallerWizardDestinationPage::GetNext() const
{
    qmInstallerWizard* wizard = qmInstallerWizard::GetInstallerWizard();
    return wizard ? wizard->m_finalPage : wxWizardPageSimple::GetNext();
}

void qmInstallerWizardDestinationPage::OnBrowseClick(wxCommandEvent& WXUNUSED(event))
{
    wxDirDialog dialog(GetParent(), _("Drive Path"), qmChooserStartFolder(m_driveCtrl->GetValue()),
                       wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        m_driveCtrl->SetValue(dialog.GetPath());
}

// The whole install runs inside this handler, before the wizard changes the page. Going back skips
// it.
void qmInstallerWizardDestinationPage::OnPageChanging(wxWizardEvent& event)
{
    if (!event.GetDirection())
        return;
    qmInstallerWizard* wizard = qmInstallerWizard::GetInstallerWizard();
    if (!wizard)
        return;
    qmDriveInstallRequest request;
    request.drive = m_driveCtrl->GetValue();
    request.iconAndLabel = m_iconAndLabel;
    const qmInstallerWizardSourcePage* source = wizard->m_sourcePage;
    // The flags exclude each other, so the order of the tests does not matter; with neither set,
    // the running copy is the source.
    request.source = source->m_fromWeb       ? qmINSTALL_FROM_WEB
                     : source->m_fromArchive ? qmINSTALL_FROM_ARCHIVE
                                             : qmINSTALL_FROM_RUNNING;
    request.distributions = wizard->m_distributions;
    // Builds one flag for each distribution at the same index, as qmInstallOntoDrive expects. A
    // distribution without a row gets false.
    for (size_t i = 0; i < wizard->m_distributions.GetCount(); ++i)
        request.checked.push_back(i < wizard->m_locationPage->m_distributionList->GetCount() &&
                                  wizard->m_locationPage->m_distributionList->IsChecked(i));
    // Only the running copy needs this path. InstallerPutFiles refuses to go on when it is empty
    // or names no file.
    if (request.source == qmINSTALL_FROM_RUNNING)
        request.executablePath = qmGetRunningProgramFile();
    // A failed or declined install vetoes the change, so the writer stays here and can choose
    // another drive and press Next again.
    if (!qmInstallOntoDrive(request, wizard))
        event.Veto();
}

wxBitmap qmInstallerWizardDestinationPage::GetBitmapResource(const wxString& WXUNUSED(name))
{
    return wxNullBitmap;
}

wxIcon qmInstallerWizardDestinationPage::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}

bool qmInstallerWizardDestinationPage::ShowToolTips()
{
    return GetToolTipsSetting();
}

// ---------------------------------------------------------------------------------------------------------------

qmInstallerWizardFinalPage::qmInstallerWizardFinalPage() {}

qmInstallerWizardFinalPage::qmInstallerWizardFinalPage(wxWizard* parent)
{
    Create(parent);
}

// Has no Init, validators or handler for leaving, as this page holds no choices and does no work.
bool qmInstallerWizardFinalPage::Create(wxWizard* parent)
{
    InstallerCreatePage(this, parent);
    CreateControls();
    InstallerFitPage(this);
    return true;
}

// The text can state success without a test, because the destination page vetoes the step here
// whenever qmInstallOntoDrive returns false.
void qmInstallerWizardFinalPage::CreateControls()
{
    wxBoxSizer* sizer = InstallerPageSizer(this);
    InstallerHeading(this, sizer, _("Finished Installing to External Drive"));
    InstallerText(this, sizer,
                  _("Quillmere has been installed to the external drive.\n\nYou can now exit Quillmere and launch it "
                    "from the external drive.\n\nWhen running Quillmere in this way, please remember to exit the "
                    "application before removing the drive."));
}

wxBitmap qmInstallerWizardFinalPage::GetBitmapResource(const wxString& WXUNUSED(name))
{
    return wxNullBitmap;
}

wxIcon qmInstallerWizardFinalPage::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}

bool qmInstallerWizardFinalPage::ShowToolTips()
{
    return GetToolTipsSetting();
}
