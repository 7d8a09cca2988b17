// The file operations that a copy of the program kept on an external drive needs: the start-up
// settings file "startup.cnf" that tells the program where its settings live, the AutoPlay file and the
// launchers of the drive, and unpacking or copying the program's files there with progress.
//
// Archives are hostile input: unpacking refuses entries that would land outside the target folder
// (absolute names, ".." parts, links) and reports the archive as failed, after writing the others.
#pragma once

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/object.h>
#include <wx/string.h>

class wxDistribution;
class wxInputStream;
class wxWindow;
class wxOutputStream;
class wxProgressDialog;
class wxZipEntry;
class wxZipInputStream;

// Every operation is static and needs no instance; callers may call them through one.
class wxInstallation : public wxObject
{
public:
    wxInstallation() = default;

    // "[Settings]", "ConfigLocation=", "RunningFromExternalDrive=" 1 or 0, and "ExternalDrive=" when the
    // drive is not empty, saved through a temporary file so a crash never leaves half a file. False,
    // without a log message, when the file cannot be written.
    static bool WriteStartupSettings(const wxString& path, const wxString& configLocation,
                                     bool runningFromExternalDrive, const wxString& externalDrive);
    // "[autorun]" and "open=", "icon=", "label=" for each value that is not empty; false when the file
    // cannot be written.
    static bool WriteAutorunFile(const wxString& path, const wxString& openCommand, const wxString& icon,
                                 const wxString& label);
    // A shell script that exports the program's folder in the variable and runs the program with the
    // script's own arguments; the folder is made when missing, the script gets mode 0755. True when the
    // script exists afterwards.
    static bool WriteLauncherScript(const wxString& scriptPath, const wxString& programPath,
                                    const wxString& description, const wxString& variableName);
    // A desktop entry of type Application; the folder is made when missing, mode 0755. True when the
    // file exists afterwards.
    static bool WriteDesktopEntry(const wxString& path, const wxString& command, const wxString& iconPath,
                                  const wxString& name);

    // The number of entries in the zip file's directory; 0 when it cannot be read.
    static int GetZipEntryCount(const wxString& zipPath);
    // The first entry whose name equals the given one exactly (case matters); the caller owns it.
    static wxZipEntry* FindZipEntry(wxZipInputStream& zip, const wxString& name);
    // Unpack every file entry below the folder; the progress dialog (when given) shows "Writing %s" per
    // file and can stop the work. False when the archive cannot be read, is damaged, holds a refused
    // entry, a file cannot be written or the user stopped it; what was written stays.
    static bool ExtractZip(const wxString& zipPath, const wxString& folder, wxProgressDialog* progress = NULL);
    static bool ExtractTar(const wxString& tarPath, const wxString& folder, wxProgressDialog* progress = NULL);
    // Unpacks zlib or gzip data; false when the input is damaged or the output cannot be written.
    static bool GunzipFile(const wxString& compressedPath, const wxString& outputPath);
    // Copies each file to the same place relative to sourceBase below destination, overwriting.
    static bool CopyFilesTo(const wxString& sourceBase, const wxArrayString& files, const wxString& destination,
                            wxProgressDialog* progress = NULL);
    // Deletes each file; failures are ignored. Always true.
    static bool RemoveFiles(const wxArrayString& files);

    // Lists the archives of the folder (its own files matching the pattern, no hidden ones) that carry a
    // version file: a file named like the archive plus ".inf" beside it, else the first of the names
    // found as an entry. Each version file is copied as "version_<n>.inf" (n the archive's position
    // from 1) into a new private folder that is handed to the caller, who removes it with the files.
    // True when the archive list is not empty (entries of earlier calls count).
    static bool FindArchivesWithVersionFiles(const wxString& folder, wxArrayString& archives,
                                             wxArrayString& versionFiles, const wxString& pattern,
                                             const wxArrayString& versionFileNames);

    static bool CopyStreamBytes(wxInputStream& in, wxOutputStream& out, wxFileOffset count);
    static bool WriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count);
    // Writes the entry (opened in the stream) to the file, to its real end; false on a read error or a
    // bad checksum.
    static bool ExtractZipEntryToFile(wxZipInputStream& zip, const wxString& path, wxZipEntry* entry);

private:
    wxDECLARE_DYNAMIC_CLASS(wxInstallation);
};

// The program's own installation record: the file operations above with the program's values, and the
// update check.
class qmInstallation : public wxInstallation
{
public:
    qmInstallation() = default;

    // The update check against the update server (every version counts as newer while the setting
    // "General/TestingUpdate" is non-zero); true when a newer package was chosen and downloaded, with
    // its local path as the distribution's location.
    static bool CheckForUpdates(wxDistribution& distribution, wxWindow* parent);
    // Tells the writer where the package is and offers to open its folder. The program never runs what
    // it downloaded, so this is false in every case: nothing quits for an upgrade.
    static bool ConfirmUpgrade(const wxDistribution& distribution, wxWindow* parent);
    // The zip archives of the folder that carry one of the program's version files.
    static bool FindDistributionArchives(const wxString& folder, wxArrayString& archives, wxArrayString& versionFiles);

private:
    wxDECLARE_DYNAMIC_CLASS(qmInstallation);
};
