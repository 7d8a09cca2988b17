// Lists bytes as an archive the way the archive viewer does: every entry's name and row columns, and the
// root read from a backup's index. A listing is whole or reported as damaged.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "filesets/zipfilemaker.h"
#include "../tests/foundation/files/rawarchives.h"

#include <wx/mstream.h>

#include <cstdlib>
#include <filesystem>

// Lists the input from memory and aborts when the listing breaks a rule: a failure leaves no names
// and no root, names and folder flags stay the same length, the index entry is not among the
// names, and types are in upper case. The seeds give it a small hand-built zip, one with a
// malformed index text, and a backup made by the zip maker from real files on disk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    qmArchiveListing listing;
    const bool ok = qmListArchiveStream(in, listing);
    if (!ok && (!listing.entryNames.empty() || !listing.rootPath.empty()))
        abort(); // a damaged archive lists nothing
    // Checked after a failure too: the names are empty then, so the flags must be empty as well.
    if (listing.entryNames.size() != listing.isFolder.size())
        abort();
    for (const wxString& entryName : listing.entryNames)
    {
        if (entryName == cnZipFileMaker::INDEX_ENTRY_NAME)
            abort();
        wxString name, type, folder;
        qmSplitArchiveEntryName(entryName, name, type, folder);
        // The type must not change when upper-cased: TXT and an empty type pass, txt aborts.
        if (type != type.Upper())
            abort();
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.push_back({"foreign", qmBuildZip({{"docs/", "", false, true}, {"docs/a.txt", "alpha"}, {"top.md", "t"}})});
    // The index text repeats its section with two different roots, /a and /b, and ends with a line
    // that has no key.
    seeds.push_back({"damaged-index",
                     qmBuildZip({{"_archive_index.ini", "[Index]\nRootPath=/a\n[Index]\nRootPath=/b\n=x\n"},
                                 {"kept.qmn", "n"}})});

    const std::string work = qmFuzzWorkFolder("archive-listing-seeds");
    std::error_code made;
    // Makes Novel and Story.dat in one call; both must exist before the files below are written
    // into them.
    std::filesystem::create_directories(work + "/Novel/Story.dat", made);
    qmFuzzWriteFile(work + "/Novel/Story.qmn", "notebook\n");
    qmFuzzWriteFile(work + "/Novel/Story.dat/page.txt", "page\n");
    qmFileSet set("seed");
    set.m_filters.Add(wxString(work + "/Novel"));
    wxArrayString paths;
    set.GetFiles(paths, true);
    wxString root;
    qmFileSet::GetCommonRoot(root, paths);
    cnZipFileMaker maker;
    // The index gets a fixed root instead of the work folder, so its text does not depend on where
    // the seeds are made.
    maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(wxT("/home/writer/Novel")));
    if (maker.CreateBackupArchive(work + "/backup.zip", root, paths))
    {
        std::string zip = qmFuzzReadFile(work + "/backup.zip");
        qmFuzzFixZipTimes(zip);
        seeds.push_back({"backup", zip});
    }
}
