// Feeds bytes as a tip book (a zip of HTML pages, ".htb"): its page list, a random tip and every listed
// page as the tip dialog shows them; a damaged book gives no pages or empty tips, never more pages than
// it lists.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "books/aids/tipfile.h"
#include "../tests/foundation/files/rawarchives.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string book = qmFuzzWorkFolder("tip-book") + "/tips.htb";
    qmFuzzWriteFile(book, data, size);
    qmHtmlTipFile file(1, wxString::FromUTF8(book));
    file.SetStartMarker(wxT("<!-- start -->"));
    file.SetEndMarker(wxT("<!-- end -->"));
    if (!file.LoadPageList())
    {
        if (!file.GetPageNames().IsEmpty())
            abort();
        return 0;
    }
    const int pages = int(file.GetPageNames().GetCount());
    int drawn = -1;
    file.GetRandomTip(&drawn);
    if (pages > 0 && (drawn < 0 || drawn >= pages))
        abort();
    for (int i = 0; i < pages && i < 32; ++i)
        file.GetTip(i);
    file.GetTip(pages);
    file.GetTip(-1);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("book", qmBuildZip({{"contents.htm", "<html>contents</html>"},
                                           {"tip001.htm", "<html><body>Write every day.<br><!-- start -->\nhidden\n"
                                                          "<!-- end -->\n<img src=\"pic.png\"></body></html>\n"},
                                           {"tip002.html", "<html><body>Read aloud.</body></html>"},
                                           {"pic.png", "not a picture"}}));
    seeds.emplace_back("no-pages", qmBuildZip({{"readme.txt", "none"}}));
    seeds.emplace_back("climbing", qmBuildZip({{"../tip.htm", "<html>up</html>"}}));
}
