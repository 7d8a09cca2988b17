// Reads bytes as each of the e-book documents an import meets: a package document, an NCX, a navigation
// document and an XHTML page whose title is wanted.
#include "ebookseedbook.h"
#include "fuzzsupport.h"
#include "workfolder.h"

#include "ebook/model/navmap.h"
#include "ebook/reader/navreaders.h"
#include "ebook/reader/packagereader.h"

#include <wx/mstream.h>

// Runs one input through the e-book readers in the order package, NCX, navigation document,
// labels, page title and element text. Some take a stream or a string and others a path, so the
// bytes are also stored as files in a work folder. Results are not compared; the run is there to
// exercise the readers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = qmFuzzWorkFolder("ebook-package");
    static const std::string path = folder + "/OPS/doc.xml";
    static const std::string package = folder + "/OPS/content.opf";
    // create_directories returns false when the folder already exists, so its result is
    // overridden; the static makes the call happen once per process.
    static const bool made = std::filesystem::create_directories(folder + "/OPS") || true;
    (void)made;
    // The same bytes serve as the document and as the package beside it, and each run overwrites
    // both files.
    if (!qmFuzzWriteFile(path, data, size) || !qmFuzzWriteFile(package, data, size))
        return 0;

    ebEpubWriter writer;
    wxString cover, guideCover;
    wxMemoryInputStream in(data, size);
    ebReadPackageDocument(in, writer, cover, guideCover);
    // This second read goes into the same writer and cover strings, so it meets whatever the
    // stream read left there.
    ebReadPackageFile(package, writer, cover, guideCover);

    ebNavMap map;
    ebLoadNcxNavMap(path, package, map);
    ebNavMapArray maps;
    ebLoadNavDocument(path, package, maps);
    // The first navigation map is passed only if there is one, since maps[0] does not exist in an
    // empty array.
    ebApplyNavigationLabels(writer.GetFileLocations(), map, maps.GetCount() ? &maps[0] : nullptr);
    ebGetHtmlTitle(path, false);
    ebGetHtmlTitle(path, true);
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    ebGetElementPlainText(text, wxS("title"));
    ebGetElementText(text, wxS("h1"));
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    for (const char* version : {"2", "3"})
    {
        std::string work, archive;
        if (!qmFuzzMakeSeedBook("ebook-package-seeds", version, work, archive))
            continue;
        const std::string tag = std::string("epub") + version + "-";
        seeds.emplace_back(tag + "package", qmFuzzReadFile(work + "/OPS/content.opf"));
        seeds.emplace_back(tag + "ncx", qmFuzzReadFile(work + "/OPS/toc.ncx"));
        seeds.emplace_back(tag + "page", qmFuzzReadFile(work + "/OPS/chapter1.xhtml"));
        if (std::string(version) == "3")
            seeds.emplace_back(tag + "nav", qmFuzzReadFile(work + "/OPS/navtoc.xhtml"));
    }
    seeds.emplace_back("deep-nesting", std::string(5000, '<') + "x");
    std::string nested = "<ncx><navMap>";
    // No navPoint is closed, so each one nests in the one before, 300 levels deep.
    for (int i = 0; i < 300; ++i)
        nested += "<navPoint><content src=\"a.xhtml\"/>";
    seeds.emplace_back("deep-navpoints", nested);
}
