// Where the program's own per-user data lives, the user's documents folder, and stored paths that
// travel with an external drive (kept relative to the drive's mount point in the settings and made
// absolute again on reading). Paths use "/"; callers join sub-folders with "/".
#pragma once

#include <wx/string.h>

// The folder for the program's own data files (templates, backgrounds, dictionaries ...). On an
// external drive, the folder of the settings file; otherwise the per-user data folder
// ($XDG_DATA_HOME/quillmere), made private (0700) when it has to be created. The name is not used.
wxString GetUserDataDir(const wxString& appName = wxEmptyString);
// The same for an explicit situation.
wxString qmUserDataDirFor(bool runningFromExternalDrive, const wxString& settingsFilePath);

// On an external drive, the drive (else the program folder) + "/Documents"; otherwise the user's
// documents folder.
wxString GetDefaultImageFolder();
wxString qmDefaultImageFolderFor(bool runningFromExternalDrive, const wxString& drive, const wxString& appDir);

// A path below the drive's mount point without the mount point and one leading "/"; every other path
// (empty, relative, on another drive, or a drive string shorter than two characters) unchanged.
wxString MakePathRelativeToDrive(const wxString& path, const wxString& drive);
// A relative path joined to the drive, else the last drive, else the default image folder; "\" becomes
// "/" in every path. Always true.
bool MakePathAbsoluteFromDrive(wxString& path, const wxString& drive, const wxString& lastDrive);

// Fills the user data folder from the program folder: the files of "Backgrounds", "Templates" and
// "Icons" and the whole of "Samples" (sub-folders included), never overwriting what is there; and,
// only while the user data folder has no "wordlists.txt" and the program folder has one, that file
// and the "*.txt" files of "WordLists". Each failed copy is logged and skipped; the folder is made
// (private) when missing.
void qmFillUserDataFolder(const wxString& programFolder, const wxString& userDataFolder);

// The language code for localised files from the locale's canonical name: "en_GB" without a locale
// (empty name); "de" and "de_DE" both "de_DE"; any other name as it is.
wxString qmLanguageCodeFor(const wxString& canonicalName);

// Looks for a file the program keeps in the folder (the program's per-user cache folder: never the
// shared temporary folder, where any account could plant one), trying in order: folder/name (unless
// localised only), folder/code/name, folder/en_GB/name (unless localised only or the code is en_GB).
// On a hit, path is set; otherwise it is left as it was.
bool qmFindLocalisedFile(const wxString& folder, const wxString& name, const wxString& languageCode,
                         bool localisedOnly, wxString& path);
// A localised file of the folder: folder/code/name when it exists, else folder/name when that exists,
// else folder/en_GB/name (also when missing).
wxString qmLocalisedFilePath(const wxString& folder, const wxString& name, const wxString& languageCode);
