// Feeds bytes as a saved crash report opened in the report preview: unpacked into a private folder and
// listed in a report, as the preview does before it shows anything. Every file the report lists must lie
// in that folder, and the folder must be gone with its object.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/files/workfolder.h"
#include "updates/debugreportdialogs.h"
#include "../tests/foundation/files/rawarchives.h"

#include <wx/debugrpt.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string report = qmFuzzWorkFolder("crash-report") + "/report.zip";
    qmFuzzWriteFile(report, data, size);
    wxString unpackedPath;
    {
        qmReportWorkFolder unpacked(wxT("quillmere-crash"));
        unpackedPath = unpacked.GetPath();
        wxDebugReport listed;
        if (qmUnpackSavedCrashReport(wxString::FromUTF8(report), unpacked, listed))
            for (size_t n = 0; n < listed.GetFilesCount(); ++n)
            {
                wxString name, description;
                if (!listed.GetFile(n, &name, &description))
                    continue;
                const wxFileName where(listed.GetDirectory(), name);
                if (!where.FileExists())
                    abort();
            }
    }
    if (!unpackedPath.empty() && wxDirExists(unpackedPath))
        abort(); // the private folder outlived its object
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("report", qmBuildZip({{"crashlog.xml", "<report><context/></report>"},
                                             {"notes.txt", "it stopped"},
                                             {"quillmere.log", "line\n"}}));
    seeds.emplace_back("folders", qmBuildZip({{"sub/", "", false, true}, {"sub/deep.txt", "x"}, {"top.log", "y"}}));
    seeds.emplace_back("climbing", qmBuildZip({{"../escape.txt", "up"}, {"notes.txt", "n"}}));
    seeds.emplace_back("link", qmBuildZip({{"link", "/etc/passwd", true}, {"notes.txt", "n"}}));
    seeds.emplace_back("empty", qmBuildZip({}));
}
