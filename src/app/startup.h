// The decisions of the program's start that need no window: the command line, the program folder,
// the portable-installation file "startup.cnf", the languages on offer and the resource archive.
// The application object (quillmereapp.h) runs them in order; tests run them alone.
#pragma once

#include "toolhost/programconstants.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class wxCmdLineParser;


// ---- Command line ----

enum class qmCommandLineAction
{
    Run,          // go on starting
    ShowUsage,    // "h": print the usage text and end
    ShowVersion,  // "v": print the version banner and end
    UsageAfterError // a parse error: print it with the usage text and end
};

struct qmCommandLine
{
    qmCommandLineAction action = qmCommandLineAction::Run;
    bool localSettings = false;
    wxString inputFile;  // made absolute
    wxString usage;      // the parser's usage text
    wxString error;      // what the parser refused
};

// Describes the switches "h"/"help", "v"/"version", "l"/"local-settings" and the optional "input file".
void qmDescribeCommandLine(wxCmdLineParser& parser);
// Parses the arguments (the program's name first) without logging or showing anything.
qmCommandLine qmParseCommandLine(int argc, const wxString* argv);
// One line with the build year, the version and the build date.
wxString qmVersionBanner();

// ---- Program folder ----

// QUILLMEREDIR when set, else the installed data folder when it exists, else the folder of the
// program (found from its path, the current folder and PATH); build-output folder names stripped.
wxString qmFindProgramFolder(const wxString& programPath, const wxString& currentFolder,
                             const wxString& installedDataFolder);
// The parent when the folder's last component is one of the build-output names, else the folder.
wxString qmStripBuildOutputFolder(const wxString& folder);

// ---- Where the settings live ----

enum class qmDriveChoice
{
    Cancel,      // the start is abandoned
    NotRequired, // no external drive: back to the per-user store
    Chosen       // the drive is in the string
};
// Asks for the drive that holds the user's data. allowNotRequired offers the "Not Required" answer.
using qmDriveChooser = std::function<qmDriveChoice(bool allowNotRequired, wxString& drive)>;

// The chooser the application asks at start-up; an empty one restores the built-in answer (a plain
// list of the mounted drives). The updates library installs its drive selection dialog here.
void qmSetDriveChooser(const qmDriveChooser& chooser);
const qmDriveChooser& qmGetDriveChooser();

struct qmStoreLocation
{
    wxString programFolder;
    bool useLocalSettings = false;
    wxString settingsFilePath;
    bool runningFromExternalDrive = false;
    wxString externalDrive;
    // A notice for the user when the program folder could not be written as asked; empty otherwise.
    wxString notice;
};

// Switch "l": the settings file beside the program, unless the program folder cannot be written.
void qmApplyLocalSettingsSwitch(qmStoreLocation& location);
// Reads "startup.cnf" of the program folder when it exists and settles the drive. False when the
// user cancelled the drive selection (the start is abandoned).
bool qmApplyStartupFile(qmStoreLocation& location, const qmDriveChooser& chooser);

// The values of a startup file, as written (before "%APPDIR%" and the drive are applied).
struct StartupFileValues
{
    wxString configLocation;
    wxString supportFolder;
    wxString workingDrive;
};
// Only reads the startup file at the path (its settings location, support folder and external drive);
// qmApplyStartupFile acts on what it gives. False, with a warning in the log, when it cannot be read.
bool StartupReadFile(const wxString& path, qmStoreLocation& location, StartupFileValues& values);

// ---- Language and resources ----

// Descriptions of the languages that have a folder in the program folder, and English (U.K.).
wxArrayString qmFindLanguages(const wxString& programFolder);
// The language identifier for the stored description: itself when offered and known, else the
// system language, else English (U.K.).
int qmChooseLanguage(const wxString& description, const wxArrayString& languages);
// The archive relative to the program folder: "<language>/quillmere.bin" when it exists there, else
// the one of "en_GB". An empty or missing language folder counts as "en_GB".
wxString qmChooseResourceArchive(const wxString& programFolder, const wxString& languageFolder);
