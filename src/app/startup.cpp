/*
 * Works out how the program was called, which folder it runs from, where its settings file lies,
 * and which language and resource archive it uses. One qmStoreLocation carries the storage
 * decisions: the local-settings switch and the startup file each rewrite it in place, starting
 * from the program folder it already holds. qmApplyStartupFile reads the raw values, expands them,
 * settles the drive and only then builds the settings path, because each step uses the result of
 * the one before. Questions to the user go through a chooser callback, and a cancelled question
 * comes back as false.
 */
#include "app/startup.h"

#include "foundation/files/configfile.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"

#include <wx/cmdline.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/utils.h>

#include <vector>

namespace
{
// Collects what the command-line parser would print, so that nothing reaches a dialog.
class StartupCapturedMessageOutput : public wxMessageOutput
{
public:
    // Appended to, so several outputs from one parse are all kept.
    wxString text;

protected:
    void Output(const wxString& str) override { text += str; }
};

// A relative path is resolved against the current working folder when flags include
// wxPATH_NORM_ABSOLUTE.
wxString StartupNormalisedPath(const wxString& path, int flags)
{
    wxFileName name(path);
    name.Normalize(flags);
    return name.GetFullPath();
}

// Every normalisation but case and environment variables.
constexpr int kStartupNormaliseFull = wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG;
}

void qmDescribeCommandLine(wxCmdLineParser& parser)
{
    // wxTRANSLATE only marks the texts for the message catalogue. The row with wxCMD_LINE_NONE
    // ends the table, since SetDesc is given no count. Without the optional flag on the input
    // file, a start with no arguments would be a parse error.
    static const wxCmdLineEntryDesc kStartupCommandLine[] = {
        { wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("displays help on the command line parameters"),
          wxCMD_LINE_VAL_NONE, 0 },
        { wxCMD_LINE_SWITCH, "v", "version", wxTRANSLATE("print version"), wxCMD_LINE_VAL_NONE, 0 },
        { wxCMD_LINE_SWITCH, "l", "local-settings",
          wxTRANSLATE("store application settings in the program installation directory"), wxCMD_LINE_VAL_NONE, 0 },
        { wxCMD_LINE_PARAM, nullptr, nullptr, wxTRANSLATE("input file"), wxCMD_LINE_VAL_STRING,
          wxCMD_LINE_PARAM_OPTIONAL },
        { wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0 }
    };
    parser.SetDesc(kStartupCommandLine);
}

qmCommandLine qmParseCommandLine(int argc, const wxString* argv)
{
    // The buffers own the characters that the pointers refer to, so they have to outlive every use
    // of the pointers.
    std::vector<wxWCharBuffer> buffers;
    std::vector<wxChar*> pointers;
    for (int i = 0; i < argc; ++i)
        buffers.push_back(argv[i].wc_str());
    for (wxWCharBuffer& buffer : buffers)
        pointers.push_back(buffer.data());
    // Ends the list as in main(): argc does not count this entry, so two arguments give three
    // pointers.
    pointers.push_back(nullptr);

    wxCmdLineParser parser(argc, pointers.data());
    qmDescribeCommandLine(parser);
    qmCommandLine result;
    // Taken before parsing, so the usage text is in the result even when the parse fails.
    result.usage = parser.GetUsageString();

    StartupCapturedMessageOutput captured;
    // Set returns the previous target. It must be put back before this function returns, because
    // captured lives on the stack.
    wxMessageOutput* previous = wxMessageOutput::Set(&captured);
    int parsed;
    {
        // Logging is silenced only to the end of this block. Passing false keeps the parser from
        // adding the usage text to its output.
        wxLogNull quiet;
        parsed = parser.Parse(false);
    }
    wxMessageOutput::Set(previous);

    // "h" is described as a plain switch without the parser's help flag, so a request for help
    // still parses with 0 and is found below. A failed parse leaves localSettings and inputFile at
    // their defaults.
    if (parsed != 0)
    {
        result.action = qmCommandLineAction::UsageAfterError;
        result.error = captured.text;
        return result;
    }
    // "h" wins when both "h" and "v" are given. The remaining fields are filled in whichever
    // action is chosen.
    if (parser.Found("h"))
        result.action = qmCommandLineAction::ShowUsage;
    else if (parser.Found("v"))
        result.action = qmCommandLineAction::ShowVersion;
    result.localSettings = parser.Found("l");
    // With /home/u as working folder, "notes.txt" becomes "/home/u/notes.txt". Variables are not
    // expanded, so a dollar sign in a file name stays as typed.
    if (parser.GetParamCount() > 0 && !parser.GetParam(0).empty())
        result.inputFile = StartupNormalisedPath(parser.GetParam(0), kStartupNormaliseFull);
    return result;
}

wxString qmVersionBanner()
{
    // The year is the last word of the build date: "Mar 4 2024" gives "2024". FromCDouble writes a
    // decimal point in every locale, so 3.5 appears as 3.50.
    const wxString date = qmPROGRAM_BUILD_DATE;
    return wxString::Format(wxT("Quillmere version %s, (c) %s Veltrane Software, built %s"),
                            wxString::FromCDouble(qmPROGRAM_VERSION, 2), date.AfterLast(wxT(' ')), date);
}

wxString qmStripBuildOutputFolder(const wxString& folder)
{
    static const wxChar* const kBuildOutputNames[] = {
        wxT("Release28"),          wxT("Debug28"),          wxT("Release28Unicode"), wxT("Debug28Unicode"),
        wxT("Release28EnhUnicode"), wxT("Debug28EnhUnicode"), wxT("Debug29Unicode"), wxT("Release29Unicode"),
    };
    wxString trimmed = folder;
    wxRemoveTrailingSeparator(trimmed);
    const wxString last = trimmed.AfterLast(wxT('/'));
    for (const wxChar* name : kBuildOutputNames)
    {
        // Only one level is removed: "/opt/q/Debug28" gives "/opt/q". For "/Debug28" the part
        // before the slash is empty, so the root is returned. A bare "Debug28" has no parent to
        // name and stays.
        if (last == name && trimmed.Contains(wxT("/")))
        {
            wxString parent = trimmed.BeforeLast(wxT('/'));
            return parent.empty() ? wxString(wxT("/")) : parent;
        }
    }
    return trimmed;
}

wxString qmFindProgramFolder(const wxString& programPath, const wxString& currentFolder,
                             const wxString& installedDataFolder)
{
    wxString folder;
    // A variable that is set but empty counts as not set.
    if (!qmGetEnvPath(qmPROGRAM_FOLDER_VARIABLE, &folder) || folder.empty())
    {
        if (!installedDataFolder.empty() && wxDirExists(installedDataFolder))
            folder = installedDataFolder;
        else
            folder = wxFindProgramFolder(programPath, currentFolder);
    }
    // A folder named relative to where the program was started stays that folder after the program
    // changes its working folder (the tip books and help are read later than the resources).
    wxFileName absolute = wxFileName::DirName(folder);
    // With "bin" as the folder and "/home/u" as currentFolder the result is "/home/u/bin".
    if (!absolute.IsAbsolute())
    {
        absolute.MakeAbsolute(currentFolder);
        folder = absolute.GetPath();
    }
    // Stripping comes last, so it applies to the folder whichever source supplied it, the
    // environment variable included.
    return qmStripBuildOutputFolder(folder);
}

void qmApplyLocalSettingsSwitch(qmStoreLocation& location)
{
    // The program folder must already be settled. When it is not writable, only the notice changes
    // and the settings path stays as the caller set it.
    if (!wxFileName::IsDirWritable(location.programFolder))
    {
        location.notice = wxString::Format(_("The program folder %s cannot be written, so the settings are kept "
                                             "in your own settings folder."),
                                           location.programFolder);
        return;
    }
    location.useLocalSettings = true;
    location.settingsFilePath = wxJoinPath(location.programFolder, qmSETTINGS_FILE_NAME);
}

bool StartupReadFile(const wxString& path, qmStoreLocation& location, StartupFileValues& values)
{
    wxString message;
    // On failure neither location nor values has been touched, so the caller can go on as if there
    // were no file.
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(path, &message);
    if (!config)
    {
        // The message goes through "%s" because a percent sign in it would otherwise be taken as a
        // format.
        wxLogWarning(wxT("%s"), message);
        return false;
    }
    // Read leaves its target unchanged when the key is absent, so missing keys keep the values
    // held before.
    config->Read(wxT("Settings/ConfigLocation"), &values.configLocation);
    config->Read(wxT("Settings/AppSupportFilesDir"), &values.supportFolder);
    config->Read(wxT("Settings/RunningFromExternalDrive"), &location.runningFromExternalDrive);
    config->Read(wxT("Settings/ExternalDrive"), &location.externalDrive);
    // The settling functions work on this copy and write the drive back to location once it is
    // decided.
    values.workingDrive = location.externalDrive;
    return true;
}

namespace
{
// The drive of a program that runs from a removable drive: the volume of "startup.cnf", else the
// part of the program folder before "/Applications/", else the user's choice.
bool StartupSettleExternalProgramDrive(const wxString& startupPath, qmStoreLocation& location,
                                       StartupFileValues& values, const qmDriveChooser& chooser)
{
    wxString volume;
    // For "/media/stick/Applications/Quill" the text is found at 12, and the first 12 characters
    // give "/media/stick".
    const int applications = location.programFolder.Find(wxT("/Applications/"));
    // The user is asked only when both paths give no drive, and "Not Required" is not on offer
    // then. Any answer but Chosen, or an empty chooser, abandons the start.
    if (wxGetPathVolume(startupPath, volume) && !volume.empty())
        values.workingDrive = volume;
    else if (applications != wxNOT_FOUND)
        values.workingDrive = location.programFolder.Left(static_cast<size_t>(applications));
    else if (!chooser || chooser(false, values.workingDrive) != qmDriveChoice::Chosen)
        return false;
    location.externalDrive = values.workingDrive;
    location.useLocalSettings = true;
    return true;
}

bool StartupSettleDataDrive(const wxString& startupPath, qmStoreLocation& location, StartupFileValues& values,
                            const qmDriveChooser& chooser)
{
    // A drive recorded in the startup file is taken without asking.
    if (values.workingDrive.empty())
    {
        // With no chooser the answer counts as Cancel.
        const qmDriveChoice choice = chooser ? chooser(true, values.workingDrive) : qmDriveChoice::Cancel;
        if (choice == qmDriveChoice::Cancel)
            return false;
        if (choice == qmDriveChoice::NotRequired)
        {
            // With the file gone, the next start does not ask again. A failed deletion only leaves
            // a notice, and this start goes on.
            if (!wxRemoveFile(startupPath))
                location.notice = wxString::Format(_("Could not delete %s from the program folder."), startupPath);
            location.useLocalSettings = false;
            location.externalDrive.clear();
            values.workingDrive.clear();
            // An empty configLocation makes qmApplyStartupFile skip its last step, so the settings
            // path is not moved to a drive.
            values.configLocation.clear();
        }
    }
    if (!values.workingDrive.empty())
    {
        location.externalDrive = values.workingDrive;
        location.useLocalSettings = true;
    }
    return true;
}
}

namespace
{
qmDriveChooser& StartupInstalledDriveChooser()
{
    // Built at the first call, so a chooser can be installed during static initialisation whatever
    // the order of the libraries.
    static qmDriveChooser s_chooser;
    return s_chooser;
}
} // namespace

void qmSetDriveChooser(const qmDriveChooser& chooser)
{
    StartupInstalledDriveChooser() = chooser;
}

const qmDriveChooser& qmGetDriveChooser()
{
    // The reference shows later installations too and may name an empty function, so test it
    // before calling.
    return StartupInstalledDriveChooser();
}

bool qmApplyStartupFile(qmStoreLocation& location, const qmDriveChooser& chooser)
{
    const wxString startupPath = wxJoinPath(location.programFolder, qmSTARTUP_FILE_NAME);
    if (!wxFileExists(startupPath))
        return true;
    StartupFileValues values;
    if (!StartupReadFile(startupPath, location, values))
        return true;

    // Both replacements come before the support folder takes the place of programFolder, so
    // "%APPDIR%" means the folder that holds the startup file.
    values.configLocation.Replace(wxT("%APPDIR%"), location.programFolder);
    values.supportFolder.Replace(wxT("%APPDIR%"), location.programFolder);
    // A relative location stays relative: it is put on the drive below.
    if (!values.configLocation.empty())
    {
        values.configLocation = wxNormalisePath(values.configLocation);
        // The full normalisation would tie a relative location to the working folder, so only an
        // absolute one gets it.
        if (wxIsAbsolutePathNormalised(values.configLocation))
            values.configLocation = StartupNormalisedPath(values.configLocation, kStartupNormaliseFull);
    }
    if (!values.supportFolder.empty())
    {
        // The support folder becomes the program folder for everything after this, including the
        // search for "/Applications/" below. startupPath was built earlier and still names the
        // original file.
        location.programFolder = StartupNormalisedPath(wxNormalisePath(values.supportFolder), kStartupNormaliseFull);
        wxRemoveTrailingSeparator(location.programFolder);
        location.settingsFilePath = wxJoinPath(location.programFolder, qmSETTINGS_FILE_NAME);
    }

    const bool settled = location.runningFromExternalDrive
                             ? StartupSettleExternalProgramDrive(startupPath, location, values, chooser)
                             : StartupSettleDataDrive(startupPath, location, values, chooser);
    // location may already hold changed values here, so a caller that gets false should not go on
    // with it.
    if (!settled)
        return false;

    if (!values.configLocation.empty())
    {
        // Drive "/media/stick" and location "Quill/settings.cnf" give
        // "/media/stick/Quill/settings.cnf".
        if (!wxIsAbsolutePathNormalised(values.configLocation) && !values.workingDrive.empty())
            values.configLocation = wxJoinPath(values.workingDrive, values.configLocation);
        const wxString folder = wxFileName(values.configLocation).GetPath();
        if (!folder.empty() && !wxDirExists(folder))
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // Replaces a path set from the support folder above.
        location.settingsFilePath = values.configLocation;
    }
    return true;
}

namespace
{
// Stored settings name English (United Kingdom) by the older toolkit's description; it stays the
// name the program offers and stores.
wxString StartupLanguageDescription(const wxLanguageInfo& info)
{
    return info.Language == wxLANGUAGE_ENGLISH_UK ? wxString(qmDEFAULT_LANGUAGE_NAME) : info.Description;
}
}

wxArrayString qmFindLanguages(const wxString& programFolder)
{
    wxArrayString languages;
    for (int language = wxLANGUAGE_UNKNOWN + 1; language < wxLANGUAGE_USER_DEFINED; ++language)
    {
        // Not every number in the range has a language, so gaps are skipped.
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
        if (!info || info->Description.empty())
            continue;
        const bool hasFolder =
            !info->CanonicalName.empty() && wxDirExists(wxJoinPath(programFolder, info->CanonicalName));
        const wxString description = StartupLanguageDescription(*info);
        // English (U.K.) is offered even without a folder. The Index test keeps a description
        // shared by several identifiers from being listed twice.
        if ((hasFolder || language == wxLANGUAGE_ENGLISH_UK) && languages.Index(description) == wxNOT_FOUND)
            languages.Add(description);
    }
    languages.Sort();
    return languages;
}

int qmChooseLanguage(const wxString& description, const wxArrayString& languages)
{
    if (languages.Index(description) != wxNOT_FOUND)
    {
        // This name is the program's own label, so it is matched here and not looked up in the
        // toolkit.
        if (description == qmDEFAULT_LANGUAGE_NAME)
            return wxLANGUAGE_ENGLISH_UK;
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(description);
        if (info && info->Language != wxLANGUAGE_UNKNOWN)
            return info->Language;
    }
    // The system language is not checked against the offered ones; qmChooseResourceArchive falls
    // back when it has no folder.
    const int system = wxLocale::GetSystemLanguage();
    if (system == wxLANGUAGE_UNKNOWN || system == wxLANGUAGE_DEFAULT)
        return wxLANGUAGE_ENGLISH_UK;
    return system;
}

wxString qmChooseResourceArchive(const wxString& programFolder, const wxString& languageFolder)
{
    wxString language = languageFolder;
    if (language.empty() || !wxDirExists(wxJoinPath(programFolder, language)))
        language = qmFALLBACK_LANGUAGE_FOLDER;
    const wxString archive = language + wxT("/") + qmRESOURCE_ARCHIVE_NAME;
    if (wxFileExists(wxJoinPath(programFolder, archive)))
        return archive;
    // Also reached when the language folder exists but lacks the archive. This last path is not
    // tested, so opening it can still fail.
    return wxString(qmFALLBACK_LANGUAGE_FOLDER) + wxT("/") + qmRESOURCE_ARCHIVE_NAME;
}
