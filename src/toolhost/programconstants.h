// The program's fixed names and numbers: its title and version, the files and variables of its start,
// the id of its main window. The start uses them, and the tools write the version into what they
// export.
#pragma once

#include <wx/string.h>

// The program's name as the writer sees it in captions; the title with the version names only what must
// differ between major versions (the single-instance lock).
#define qmAPP_TITLE wxT("Quillmere")
#define qmAPP_TITLE_WITH_VERSION wxT("Quillmere 2")
#define qmPROGRAM_FOLDER_VARIABLE wxT("QUILLMEREDIR")
#define qmSETTINGS_FILE_NAME wxT("settings.cnf")
#define qmSTARTUP_FILE_NAME wxT("startup.cnf")
#define qmRESOURCE_ARCHIVE_NAME wxT("quillmere.bin")
#define qmFALLBACK_LANGUAGE_FOLDER wxT("en_GB")
#define qmDEFAULT_LANGUAGE_NAME wxT("English (U.K.)")
#define qmLOG_FILE_NAME wxT("quillmere.log")
constexpr double qmPROGRAM_VERSION = 2.43;
// The number after the version in the full version text ("2.43.2").
constexpr int qmPROGRAM_VERSION_BUILD = 2;
// The day the program was built, as "Dec 5 2026" (month in English); the build writes it.
const char* qmProgramBuildDateText();
#define qmPROGRAM_BUILD_DATE wxString::FromAscii(qmProgramBuildDateText())
constexpr int qmMAIN_WINDOW_ID = 4501;
