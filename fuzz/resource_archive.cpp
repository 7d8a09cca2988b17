// Feeds bytes as the language's resource archive to the resource reader: text, lines and the copy of an
// entry to a file, for the entries the archive names and for one it does not hold.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/files/archivefs.h"
#include "foundation/files/archives.h"
#include "foundation/text/appresources.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <memory>

namespace {
wxAppResources& Resources()
{
    static wxAppResources* resources = [] {
        const std::string work = qmFuzzWorkFolder("resources");
        std::error_code ec;
        std::filesystem::create_directories(work + "/en_GB", ec);
        wxAppResources* made = new wxAppResources;
        made->Init(wxString(work), "en_GB/quillmere.bin");
        return made;
    }();
    return *resources;
}

// Names that the file-system location syntax reads as its own ("#" separates locations) are never used
// by the program for its resources.
bool UsableName(const wxString& name)
{
    return !name.empty() && name.find_first_of("#:%") == wxString::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxAppResources& resources = Resources();
    const std::string work = qmFuzzWorkFolder("resources");
    if (!qmFuzzWriteFile(work + "/en_GB/quillmere.bin", data, size))
        abort();

    wxArrayString names;
    names.Add("Resources/missing.txt");
    wxMemoryInputStream in(data, size);
    wxZipInputStream zip(in, wxConvUTF8);
    for (int i = 0; i < 8; ++i)
    {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        if (!entry->IsDir() && UsableName(entry->GetInternalName()))
            names.Add(entry->GetInternalName());
    }

    const wxString copy = wxString(work + "/copy.out");
    for (const wxString& name : names)
    {
        wxString text;
        resources.LoadText(text, name);
        wxArrayString lines;
        resources.LoadLines(name, lines);
        for (const wxString& line : lines)
            if (line.empty())
                abort();  // empty lines are dropped
        resources.ExtractToFile(name, copy);
    }
    // The archive handler keeps every archive it opened, with its file, until told to forget them; the
    // archive changes with every input.
    qmProgramArchiveHandler().Cleanup();
    return 0;
}

// Seeds: resource archives made by the zip writer, with texts in UTF-8 (blank lines, a line of spaces,
// CR LF ends), in Latin-1, in UTF-16 with a byte-order mark, an empty entry and a folder entry.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string work = qmFuzzWorkFolder("resource-seeds");
    const std::pair<const char*, std::string> entries[] = {
        {"Resources/tips.txt", "First tip\n\nSecond tip\r\n   \r\nCaf\xC3\xA9 tip\n"},
        {"Resources/latin1.txt", "Caf\xE9\nna\xEFve\n"},
        {"Resources/words16.txt", std::string("\xFF\xFE" "a\0\n\0b\0\n\0", 10)},
        {"Resources/empty.txt", ""},
        {"Resources/templates/page.html", "<html><body>$TITLE</body></html>\n"},
    };
    wxArrayString files, names;
    int i = 0;
    for (const auto& [name, bytes] : entries)
    {
        const std::string file = work + "/f" + std::to_string(i++);
        qmFuzzWriteFile(file, bytes);
        files.Add(file);
        names.Add(name);
    }
    if (wxCreateZipArchive(work + "/quillmere.bin", files, names))
    {
        std::string zip = qmFuzzReadFile(work + "/quillmere.bin");
        qmFuzzFixZipTimes(zip);
        seeds.emplace_back("texts", zip);
    }
}
