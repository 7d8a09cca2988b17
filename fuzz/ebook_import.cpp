// Imports bytes as an EPUB, a comic and a TextPack archive into a project folder with the path guard
// armed on it, so that any write outside the folder ends the run; the import's private unpack folders
// are made inside it too (TMPDIR).
#include "archiveextract.h"
#include "ebookseedbook.h"
#include "fuzzsupport.h"
#include "workfolder.h"
#include "../tests/foundation/files/rawarchives.h"

#include <wx/utils.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* name : {"in.epub", "in.cbz", "in.textpack"})
        qmFuzzExtractChecked(data, size, name, [](const wxString& archive, const wxString& folder) {
            const wxString temporary = folder + wxS("/tmp");
            wxMkdir(temporary);
            wxMkdir(folder + wxS("/project"));
            const wxString previous = wxGetenv(wxS("TMPDIR"));
            wxSetEnv(wxS("TMPDIR"), temporary);
            ebEpubWriter writer;
            writer.GetFileLocations().SetProjectFolder(folder + wxS("/project"));
            wxArrayString messages;
            const bool imported = writer.ImportBook(archive, wxEmptyString, messages);
            if (previous.empty())
                wxUnsetEnv(wxS("TMPDIR"));
            else
                wxSetEnv(wxS("TMPDIR"), previous);
            return imported;
        });
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    for (const char* version : {"2", "3"})
    {
        std::string work, archive;
        if (qmFuzzMakeSeedBook("ebook-import-seeds", version, work, archive))
        {
            std::string bytes = qmFuzzReadFile(archive);
            qmFuzzFixZipTimes(bytes);
            seeds.emplace_back(std::string("epub") + version, bytes);
        }
    }
    // Hrefs and entries that try to leave the book, and pages of one name in different folders.
    const std::string opf = "<package version=\"2.0\"><metadata/><manifest>"
                            "<item id=\"a\" href=\"../../../x.xhtml\"/><item id=\"b\" href=\"/tmp/y.xhtml\"/>"
                            "<item id=\"c\" href=\"file:///tmp/z.css\"/><item id=\"d\" href=\"ok.xhtml\"/>"
                            "</manifest><spine><itemref idref=\"d\"/><itemref idref=\"a\"/></spine></package>";
    seeds.emplace_back("hostile-hrefs", qmBuildZip({{"mimetype", "application/epub+zip"},
                                                    {"OEBPS/content.opf", opf},
                                                    {"OEBPS/ok.xhtml", "<html><title>t</title></html>"}}));
    seeds.emplace_back("hostile-entries", qmBuildZip({{"../up.opf", opf}, {"a/01.jpg", "1"}, {"b/01.jpg", "2"},
                                                      {"link", "..", true}, {"link/x.txt", "x"}}));
}
