// Unpacks bytes as a zip archive into a private folder and checks that nothing landed outside it; then
// reads the entries from memory with the single-entry readers and writes each to a file of its own.
#include "archiveextract.h"
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/files/archives.h"
#include "../tests/foundation/files/rawarchives.h"

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qmFuzzExtractChecked(data, size, "in.zip", [](const wxString& archive, const wxString& folder) {
        wxGetZipEntryCount(archive);
        return wxExtractZipArchive(archive, folder);
    });

    wxMemoryInputStream in(data, size);
    wxZipInputStream zip(in, wxConvUTF8);
    for (int i = 0; i < 16; ++i)
    {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        wxString text;
        wxReadZipEntryText(zip, &text, entry.get());
    }
    // Each entry written to one file of our choosing, whatever name the archive gives it.
    static const std::string target = qmFuzzWorkFolder("zip-entry") + "/entry";
    wxMemoryInputStream third(data, size);
    wxZipInputStream zipThird(third, wxConvUTF8);
    for (int i = 0; i < 16; ++i)
    {
        std::unique_ptr<wxZipEntry> entry(zipThird.GetNextEntry());
        if (!entry)
            break;
        wxExtractZipEntry(zipThird, target, entry.get());
    }
    wxMemoryInputStream again(data, size);
    wxZipInputStream zipAgain(again, wxConvUTF8);
    delete wxFindZipEntry(zipAgain, "sub/b.txt");
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.push_back({"plain", qmBuildZip({{"a.txt", "alpha"}, {"sub/", "", false, true}, {"sub/b.txt", "beta"}})});
    seeds.push_back({"utf8-name", qmBuildZip({{"Kapitel/\xC3\x9C" "bersicht.txt", "text"}})});
    seeds.push_back({"climbing", qmBuildZip({{"../x.txt", "up"}, {"ok/../../../y.txt", "up"}, {"..\\z.txt", "up"}})});
    seeds.push_back({"absolute", qmBuildZip({{"/tmp/qm-fuzz-absolute.txt", "abs"}, {"C:\\x.txt", "drive"}})});
    seeds.push_back({"link", qmBuildZip({{"link", "..", true}, {"link/through.txt", "via"}})});
    seeds.push_back({"empty", qmBuildZip({})});

    // One made by the program's own zip writer (deflated entries, sizes after the data).
    const std::string work = qmFuzzWorkFolder("zip-seeds");
    const char* texts[] = {"chapter one\n", "second\nfile\n", ""};
    const char* names[] = {"a.txt", "sub/b.txt", "sub/deeper/empty"};
    wxArrayString files, entryNames;
    for (int i = 0; i < 3; ++i)
    {
        const std::string file = work + "/f" + std::to_string(i);
        qmFuzzWriteFile(file, texts[i]);
        files.Add(file);
        entryNames.Add(names[i]);
    }
    if (wxCreateZipArchive(work + "/made.zip", files, entryNames))
    {
        std::string zip = qmFuzzReadFile(work + "/made.zip");
        qmFuzzFixZipTimes(zip);
        seeds.push_back({"written", zip});
    }
}
