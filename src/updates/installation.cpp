/*
 * Writes the small text files that a copy of the program on an external drive needs, and offers
 * the archive and copy helpers of the foundation layer as static methods of one class. The writers
 * collect their lines in an array and pass it to one helper, which saves them through a temporary
 * file; the two that produce something to start set its mode afterwards. The archive scan extends
 * two arrays in step and hands over the folder that holds its copies. No state is kept between
 * calls.
 */
#include "updates/installation.h"

#include "foundation/files/archives.h"
#include "foundation/files/fileops.h"
#include "foundation/files/safesave.h"
#include "foundation/files/streamcopy.h"
#include "foundation/files/workfolder.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <memory>

// Registers both classes with the run-time class information of wxWidgets, which creates objects
// by name and so needs the default constructor of each.
wxIMPLEMENT_DYNAMIC_CLASS(wxInstallation, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmInstallation, wxInstallation);

namespace
{
// UTF-8 without a byte-order mark, "\n" line ends, through a temporary file beside the target.
bool InstallationSaveLines(const wxString& path, const wxArrayString& lines)
{
    // Every line gets its "\n", the last one too, so the saved text ends with a line end; an empty
    // array gives an empty text.
    wxString text;
    for (const wxString& line : lines)
        text << line << wxT("\n");
    return wxSaveTextFileSafely(path, text, wxEmptyString, 2, false);
}

// The launchers are programs the writer starts; a file system without permissions ignores this.
void InstallationMakeExecutable(const wxString& path)
{
    ::chmod(path.fn_str(), 0755);
}

// Makes the folder that is to hold the file. A bare file name has no folder part and counts as
// ready. The writers ignore a false result, since the save that follows then fails by itself.
bool InstallationMakeFolderOf(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    return folder.empty() || wxDirExists(folder) || wxMakeFolderPath(folder);
}

// A text the shell takes literally: in single quotes, each quote inside closed, escaped and reopened.
wxString InstallationShellQuote(const wxString& text)
{
    // For example it's becomes 'it'\''s': the first quoted part ends, an escaped quote stands
    // alone, and a second quoted part begins. The inner quotes must be replaced before the outer
    // pair is added, or that pair would be escaped as well.
    wxString quoted = text;
    quoted.Replace(wxT("'"), wxT("'\\''"));
    return wxT("'") + quoted + wxT("'");
}

// Copies the entry of that name (when the archive holds it) to the path.
bool InstallationCopyVersionEntry(const wxString& archive, const wxArrayString& names, const wxString& target)
{
    // The order of the names decides, not the order of the entries: an entry with the second name
    // is taken only when no entry has the first.
    for (const wxString& name : names)
    {
        // Each name is looked for from the start of the archive, in the order the caller gives them.
        wxFFileInputStream in(archive);
        // An archive that cannot be opened ends the search at once, as the other names would meet
        // the same file.
        if (!in.IsOk())
            return false;
        wxZipInputStream zip(in, wxConvUTF8);
        std::unique_ptr<wxZipEntry> entry(wxFindZipEntry(zip, name));
        // The first name found settles the result. When its extraction fails the method returns
        // false and does not try the next name.
        if (entry)
            return wxExtractZipEntry(zip, target, entry.get());
    }
    return false;
}
} // namespace

bool wxInstallation::WriteStartupSettings(const wxString& path, const wxString& configLocation,
                                          bool runningFromExternalDrive, const wxString& externalDrive)
{
    // Silences the log until the method returns, so the return value is the only sign of a failed
    // save.
    wxLogNull quiet;
    wxArrayString lines;
    lines.Add(wxT("[Settings]"));
    lines.Add(wxT("ConfigLocation=") + configLocation);
    // The literal is wrapped in a wxString because two plain character pointers cannot be added.
    lines.Add(wxString(wxT("RunningFromExternalDrive=")) + (runningFromExternalDrive ? wxT("1") : wxT("0")));
    if (!externalDrive.empty())
        lines.Add(wxT("ExternalDrive=") + externalDrive);
    return InstallationSaveLines(path, lines);
}

// The values go in exactly as given, one to a line, so none may hold a line break. The header line
// is written even when all three are empty.
bool wxInstallation::WriteAutorunFile(const wxString& path, const wxString& openCommand, const wxString& icon,
                                      const wxString& label)
{
    wxArrayString lines;
    lines.Add(wxT("[autorun]"));
    if (!openCommand.empty())
        lines.Add(wxT("open=") + openCommand);
    if (!icon.empty())
        lines.Add(wxT("icon=") + icon);
    if (!label.empty())
        lines.Add(wxT("label=") + label);
    return InstallationSaveLines(path, lines);
}

bool wxInstallation::WriteLauncherScript(const wxString& scriptPath, const wxString& programPath,
                                         const wxString& description, const wxString& variableName)
{
    InstallationMakeFolderOf(scriptPath);
    const wxFileName program(programPath);
    // The folder is quoted and the arguments passed one by one, so a folder such as "Quillmere 2.43"
    // and arguments with blanks survive the shell.
    wxArrayString lines;
    lines.Add(wxT("#!/bin/sh"));
    lines.Add(wxT("# A script to run ") + description);
    // Gives a line such as export QUILLMEREDIR='/opt/Quillmere 2.43'. The variable name is not
    // quoted, so it has to be a valid shell name.
    lines.Add(wxT("export ") + variableName + wxT("=") + InstallationShellQuote(program.GetPath()));
    lines.Add(wxT("\"$") + variableName + wxT("/") + program.GetFullName() + wxT("\" \"$@\""));
    // The mode is set only after a successful save, because the save may put a new file in the
    // script's place.
    if (InstallationSaveLines(scriptPath, lines))
        InstallationMakeExecutable(scriptPath);
    return wxFileExists(scriptPath);
}

bool wxInstallation::WriteDesktopEntry(const wxString& path, const wxString& command, const wxString& iconPath,
                                       const wxString& name)
{
    InstallationMakeFolderOf(path);
    wxArrayString lines;
    lines.Add(wxT("[Desktop Entry]"));
    lines.Add(wxT("Encoding=UTF-8"));
    lines.Add(wxT("Version=1.0"));
    lines.Add(wxT("Type=Application"));
    lines.Add(wxT("Terminal=false"));
    // The command is written unchanged, so the caller must pass it already quoted as an Exec line
    // needs.
    lines.Add(wxT("Exec=") + command);
    lines.Add(wxT("Icon=") + iconPath);
    lines.Add(wxT("Name=") + name);
    if (InstallationSaveLines(path, lines))
        InstallationMakeExecutable(path);
    return wxFileExists(path);
}

int wxInstallation::GetZipEntryCount(const wxString& zipPath)
{
    return wxGetZipEntryCount(zipPath);
}

wxZipEntry* wxInstallation::FindZipEntry(wxZipInputStream& zip, const wxString& name)
{
    return wxFindZipEntry(zip, name);
}

bool wxInstallation::ExtractZip(const wxString& zipPath, const wxString& folder, wxProgressDialog* progress)
{
    return wxExtractZipArchive(zipPath, folder, progress);
}

bool wxInstallation::ExtractTar(const wxString& tarPath, const wxString& folder, wxProgressDialog* progress)
{
    return wxExtractTarArchive(tarPath, folder, progress);
}

bool wxInstallation::GunzipFile(const wxString& compressedPath, const wxString& outputPath)
{
    return wxDecompressFile(compressedPath, outputPath);
}

bool wxInstallation::CopyFilesTo(const wxString& sourceBase, const wxArrayString& files,
                                 const wxString& destination, wxProgressDialog* progress)
{
    return wxCopyFilesUnderFolder(sourceBase, files, destination, progress);
}

bool wxInstallation::RemoveFiles(const wxArrayString& files)
{
    return wxRemoveFiles(files);
}

bool wxInstallation::FindArchivesWithVersionFiles(const wxString& folder, wxArrayString& archives,
                                                  wxArrayString& versionFiles, const wxString& pattern,
                                                  const wxArrayString& versionFileNames)
{
    wxArrayString found;
    {
        wxLogNull quiet;
        wxDir dir(folder);
        wxString name;
        if (dir.IsOpened())
            for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name))
                found.Add(wxFileName(folder, name).GetFullPath());
    }
    // With nothing found the answer still depends on what the caller's array held before.
    if (found.empty())
        return !archives.empty();
    // A folder lists its files in no fixed order; sorting makes the numbers of the copies and the
    // order of the results repeatable.
    found.Sort();

    // The copies go to a folder of this scan's own, where no other user can plant a file or a link.
    qmReportWorkFolder work(wxT("quillmere-versions"));
    if (!work.IsOk())
        return !archives.empty();
    bool kept = false;
    for (size_t i = 0; i < found.size(); ++i)
    {
        const wxString& archive = found[i];
        // The number is the position among all archives found. If the second of three has no
        // version file, the copies are version_1.inf and version_3.inf.
        const wxString target = work.File(wxString::Format(wxT("version_%d.inf"), int(i + 1)));
        const wxString beside = archive + wxT(".inf");
        // A file beside the archive takes precedence. When it exists but cannot be copied, the
        // archive is left out without a look inside it.
        const bool copied = wxFileExists(beside) ? wxCopyFile(beside, target, true)
                                                 : InstallationCopyVersionEntry(archive, versionFileNames, target);
        if (copied)
        {
            // Both arrays grow together, so entry i of one belongs to entry i of the other if they
            // had equal lengths on entry. Callers rely on this pairing.
            archives.Add(archive);
            versionFiles.Add(target);
            kept = true;
        }
    }
    // The folder passes to the caller only when it holds at least one listed copy; otherwise the
    // caller would have no path by which to find it.
    if (kept)
        work.Release();
    return !archives.empty();
}

bool wxInstallation::CopyStreamBytes(wxInputStream& in, wxOutputStream& out, wxFileOffset count)
{
    return wxCopyStreamBytes(in, out, count);
}

bool wxInstallation::WriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count)
{
    return wxWriteStreamToFile(in, path, count);
}

bool wxInstallation::ExtractZipEntryToFile(wxZipInputStream& zip, const wxString& path, wxZipEntry* entry)
{
    return wxExtractZipEntry(zip, path, entry);
}
