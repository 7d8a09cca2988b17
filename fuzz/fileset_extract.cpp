// Unpacks bytes as a backup archive through the file sets' extraction into a private folder and checks
// that nothing landed outside it; then looks entries up by name and writes one to a file of our choosing.
#include "archiveextract.h"
#include "fuzzsupport.h"
#include "workfolder.h"
#include "filesets/fileset.h"
#include "filesets/zipfilemaker.h"
#include "../tests/foundation/files/rawarchives.h"

#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qmFuzzExtractChecked(data, size, "backup.zip", [](const wxString& archive, const wxString& folder) {
        wxFFileInputStream in(archive);
        wxZipInputStream zip(in, wxConvUTF8);
        cnZipFileMaker maker;
        maker.AddExcludedName(cnZipFileMaker::INDEX_ENTRY_NAME);
        return maker.ExtractBackupArchive(zip, folder, false, nullptr);
    });

    cnZipFileMaker maker;
    {
        wxMemoryInputStream in(data, size);
        wxZipInputStream zip(in, wxConvUTF8);
        maker.HasEntry(zip, "sub/b.txt");
    }
    static const std::string target = qmFuzzWorkFolder("fileset-entry") + "/entry";
    wxMemoryInputStream in(data, size);
    wxZipInputStream zip(in, wxConvUTF8);
    maker.ExtractNamedEntry(zip, cnZipFileMaker::INDEX_ENTRY_NAME, target);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.push_back({"foreign", qmBuildZip({{"a.txt", "alpha"}, {"sub/", "", false, true}, {"sub/b.txt", "beta"}})});
    seeds.push_back({"climbing", qmBuildZip({{"../x.txt", "up"}, {"ok/../../../y.txt", "up"}, {"..\\z.txt", "up"}})});
    seeds.push_back({"link", qmBuildZip({{"link", "..", true}, {"link/through.txt", "via"}})});

    // A backup made the way the backup command makes one.
    const std::string work = qmFuzzWorkFolder("fileset-seeds");
    qmFuzzWriteFile(work + "/Novel/a.txt", "chapter one\n");
    qmFuzzWriteFile(work + "/Novel/sub/b.txt", "second\n");
    qmFileSet set("seed");
    set.m_filters.Add(wxString(work + "/Novel"));
    wxArrayString paths;
    set.GetFiles(paths, true);
    wxString root;
    qmFileSet::GetCommonRoot(root, paths);
    cnZipFileMaker maker;
    maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(wxT("/home/writer/Novel")));
    if (maker.CreateBackupArchive(work + "/backup.zip", root, paths))
    {
        std::string zip = qmFuzzReadFile(work + "/backup.zip");
        qmFuzzFixZipTimes(zip);
        seeds.push_back({"backup", zip});
    }
}
