// Feeds bytes as a help book (".htb", a zip of a project file, contents, index and pages) added the way the
// program adds one to the bookshelf and the help viewer: qmAddHelpBook. Then contents entries' pages are
// looked up as the help window looks them up. The toolkit asserting (the fuzz set-up aborts on any
// assertion) is a fault, as is a contents or index name or page left with a character that is no Unicode
// character, which the help window's lists assert on (they need an application's windows, which the
// targets do not make; the running program's test lists them).
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/files/archivefs.h"
#include "foundation/files/helpcompiler.h"
#include "../tests/foundation/files/rawarchives.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace
{
void HelpBooksCheckNames(const wxHtmlHelpDataItems& items)
{
    for (size_t i = 0; i < items.size(); ++i)
        for (const wxString* text : {&items[i].name, &items[i].page})
            for (wxString::const_iterator at = text->begin(); at != text->end(); ++at)
            {
                const wxUint32 c = (*at).GetValue();
                if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                {
                    fprintf(stderr, "a help book entry kept the character %#x\n", unsigned(c));
                    abort();
                }
            }
}

void HelpBooksAdd(wxHtmlHelpController& controller, const wxFileName& book)
{
    qmAddHelpBook(controller, book, false);
    wxHtmlHelpData* data = controller.GetHelpData();
    HelpBooksCheckNames(data->GetContentsArray());
    HelpBooksCheckNames(data->GetIndexArray());
    for (size_t i = 0; i < data->GetContentsArray().size() && i < 64; ++i)
        data->FindPageByName(data->GetContentsArray()[i].page);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Adding a book shows the busy cursor, as in the program: with a display where there is one.
    static const bool haveGtk = qmFuzzStartGtk();
    (void)haveGtk;
    static const std::string path = qmFuzzWorkFolder("help-books") + "/book.htb";
    if (!qmFuzzWriteFile(path, data, size))
        return 0;
    wxLogNull quiet;
    const wxFileName book(wxString::FromUTF8(path));
    {
        wxHtmlHelpController controller(wxHF_DEFAULT_STYLE | wxHF_EMBEDDED, nullptr);
        HelpBooksAdd(controller, book);
    }
    // The book is read through the program's archive handler, which keeps every archive it opened until
    // told to forget them; the book changes with every input.
    qmProgramArchiveHandler().Cleanup();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string project = "[OPTIONS]\r\nContents file=toc.hhc\r\nIndex file=index.hhk\r\nTitle=Guide\r\n"
                                "Default topic=page1.html\r\n\r\n[FILES]\r\npage1.html\r\npage2.html\r\n";
    const auto entry = [](const std::string& name, const std::string& page) {
        return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
               "\"><param name=\"Local\" value=\"" + page + "\"></OBJECT>";
    };
    const std::string contents = "<HTML><BODY><UL>" + entry("Start &amp; more", "page1.html") + "<UL>" +
                                 entry("Caf&eacute; &#233; &#x1F600;", "page2.html") + "</UL></UL></BODY></HTML>";
    const std::string index = "<HTML><BODY><UL>" + entry("start", "page1.html") + entry("second", "page2.html#a") +
                              "</UL></BODY></HTML>";
    seeds.emplace_back("book", qmBuildZip({{"book.hhp", project},
                                           {"toc.hhc", contents},
                                           {"index.hhk", index},
                                           {"page1.html", "<html><body>one</body></html>"},
                                           {"page2.html", "<html><body><a name=\"a\">two</a></body></html>"}}));
    // Contents that open a list with no entry above it, as scrapbook help books of earlier versions did.
    seeds.emplace_back("list-before-its-entry",
                       qmBuildZip({{"book.hhp", project},
                                   {"toc.hhc", "<HTML><BODY><UL><UL>" + entry("deep", "page1.html") +
                                                   "</UL></UL></BODY></HTML>"},
                                   {"page1.html", "<html>one</html>"}}));
    seeds.emplace_back("no-project", qmBuildZip({{"page1.html", "<html>one</html>"}}));
}
