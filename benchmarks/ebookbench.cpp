// A whole e-book generator run over N small XHTML pages (EPUB 3 with NCX, navigation document, contents
// page and style sheet); prints the wall time of the first run and the best of three more for each size and the growth between
// sizes, so that a step that grows faster than the book shows.
//
// Usage: build/benchmarks/qm_ebook_bench [PAGES...]   (default 500 2000)
#include "bookbenchsupport.h"
#include "ebook/writer/epubwriter.h"
#include "foundation/files/workfolder.h"

#include <wx/ffile.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    wxInitializer init;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {500, 2000};
    double previous = 0;
    int previousSize = 0;
    for (int pages : sizes)
    {
        qmReportWorkFolder folder(wxT("quillmere-ebook-bench"));
        if (!folder.IsOk())
            return 1;
        ebEpubWriter writer;
        ebFileLocations& locations = writer.GetFileLocations();
        locations.SetProjectFolder(folder.GetPath());
        locations.SetWorkingFolder(wxT("work"));
        locations.SetOutputFile(wxT("book.epub"));
        locations.SetStyleSheet(wxT("style.css"));
        for (int i = 0; i < pages; ++i)
        {
            const wxString name = wxString::Format(wxT("page%05d.xhtml"), i);
            wxFFile file(folder.File(name), wxT("wb"));
            file.Write(wxT("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/"
                           "xhtml\"><head><title>P</title></head><body><p>") +
                       qmBookBenchText(i) + wxT("</p></body></html>\n"));
            ebHtmlFile page(name);
            page.SetTitle(wxString::Format(wxT("Page %d"), i + 1));
            page.SetLevel(1 + i % 2);
            locations.GetFiles().Add(page);
        }
        writer.GetOptions().SetEpubVersionText(wxT("3"));
        writer.GetOptions().SetGenerateEpub(true);
        writer.GetOptions().SetGenerateCss(true);
        writer.GetBasicInfo().SetTitle(wxT("Benchmark"));
        bool ok = true;
        // The first run copies every page into an empty working folder; later runs find most in place.
        const double first = qmBookBenchBest(1, [&] { ok = writer.Generate() && ok; });
        const double seconds = qmBookBenchBest(3, [&] { ok = writer.Generate() && ok; });
        std::printf("%6d pages: first run %.3f s, then %.3f s%s", pages, first, seconds, ok ? "" : " (FAILED)");
        if (previousSize)
            std::printf("  (x%.1f for x%.1f pages)", seconds / previous, double(pages) / previousSize);
        std::printf("\n");
        previous = seconds;
        previousSize = pages;
    }
    return 0;
}
