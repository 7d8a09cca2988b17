// Feeds bytes as the captured output of EpubCheck and of KindleGen to the two line parsers, the size
// report and the explanation lookup, and checks what the parsers promise: a count that matches the
// messages added and every message in the form "<KIND> (<tool>)...".
#include "fuzzsupport.h"
#include "ebook/check/epuberrors.h"

#include <wx/tokenzr.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    const wxArrayString lines = wxStringTokenize(text, wxT("\r\n"), wxTOKEN_RET_EMPTY_ALL);
    ebEpubErrors errors;
    errors.InitHints();
    const size_t fromCheck = errors.AddEpubCheckOutput(lines, wxT("book.epub"), true);
    const size_t fromKindle = errors.AddKindleGenOutput(lines, wxT("book.mobi"), false);
    if (errors.GetCount() != fromCheck + fromKindle)
        abort();
    for (size_t i = 0; i < errors.GetCount(); ++i)
    {
        ebEpubError& message = errors.Item(i);
        const wxString& shown = message.GetMessage();
        if (!shown.StartsWith(wxT("ERROR (")) && !shown.StartsWith(wxT("WARNING (")))
            abort();
        // The last row of the table takes every EpubCheck text.
        if (i < fromCheck && errors.FindHint(message, 1).empty())
            abort();
        message.AddKindPrefix();
    }
    errors.SortErrors();
    ebMobiSizeReport sizes;
    ebParseMobiSizes(sizes, lines);
    return 0;
}

// Seeds: the lines the checkers write, as the parsers' own tests use them, and a captured run of
// EpubCheck on a damaged book.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("epubcheck-lines",
                       "ERROR: /books/My Book.epub/OEBPS/ch1.xhtml(12,34): element foo not allowed here\n"
                       "ERROR(RSC-005): /books/My Book.epub/OEBPS/ch1.xhtml(12,34): element foo not allowed here\n"
                       "WARNING: /x/b.epub/OEBPS/a.xhtml: some text\n"
                       "ERROR: /x/b.epub: could not parse OEBPS/toc.ncx: some reason\n"
                       "ERROR: could not start the checker\n");
    seeds.emplace_back("kindlegen-lines",
                       "Info(prcgen):I1047: Added metadata dc:Title\n"
                       "Warning(prcgen):W14010: media file not found file :\n"
                       "C:\\book\\OPS\\images\\a.jpg\n"
                       "Error(prcgen):E23006: Language not recognized in metadata.\n"
                       "Approximate Standard Mobi Deliverable file size : 0000370KB\n"
                       "Info(prcgen):I1041: Approximate KF8 Deliverable file size : 0000512KB\n"
                       "Warning(prcgen):W14010: media file not found file :");
    seeds.emplace_back("epubcheck-run",
                       "Validating using EPUB version 2.0.1 rules.\n"
                       "ERROR(OPF-054): checksample.epub/OEBPS/content.opf(7,34): Date value \"2026-13-45\" is not "
                       "valid as per http://www.w3.org/TR/NOTE-datetime:2026-13-45 class "
                       "java.lang.IllegalArgumentException MONTH.\n"
                       "ERROR(RSC-005): checksample.epub/OEBPS/content.opf(11,73): Error while parsing file: The "
                       "\"id\" attribute does not have a unique value\n"
                       "FATAL(RSC-016): checksample.epub/OEBPS/toc.ncx(6,1): Fatal Error while parsing file: XML "
                       "document structures must start and end within the same entity.\n"
                       "ERROR(RSC-001): checksample.epub(-1,-1): File \"OEBPS/ch2.xhtml\" could not be found.\n"
                       "WARNING(OPF-003): checksample.epub(-1,-1): Item \"OEBPS/ch1.xhtml\" exists in the EPUB, but "
                       "is not declared in the OPF manifest.\n\n"
                       "Check finished with errors\n"
                       "Messages: 1 fatal / 7 errors / 1 warning / 0 infos\n");
}
