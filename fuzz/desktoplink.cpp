// Feeds bytes to the shortcut (".desktop" link file) reader, then takes the link apart the way
// resolving a shortcut does: the command split into arguments, the file URL turned into a path.
#include "fuzzsupport.h"
#include "foundation/files/fileurl.h"
#include "platform/desktoplink.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qmDesktopLink link;
    if (!qmParseDesktopLink(std::string(reinterpret_cast<const char*>(data), size), link))
        return 0;
    const wxArrayString args = qmSplitDesktopExec(link.exec);
    for (const wxString& arg : args)
        if (arg.empty())
            abort(); // empty arguments are dropped
    const wxString path = wxFileURLToFilename(link.url);
    if (path.Find(wxUniChar(0)) != wxNOT_FOUND)
        abort(); // a path never holds a zero character
    wxString before, anchor;
    wxSplitUrlAnchor(link.url, before, anchor);
    wxUnescapeUrlText(link.comment);
    wxFixDoubleEncodedUtf8(link.name);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("link", "[Desktop Entry]\nVersion=1.0\nType=Link\nName=Chapter\\sone\n"
                               "Name[de]=Kapitel\nComment=Two\\nlines\nURL=file:///home/anna/a%20b%C3%A9.txt\n");
    seeds.emplace_back("application", "# launcher\n[Desktop Entry]\nType=Application\nName=Editor\n"
                                      "Exec=\"/opt/My App/run\" --open \"a \\\"b\\\"\" %f 100%%\n"
                                      "[Desktop Action New]\nExec=other\n");
    seeds.emplace_back("network", "[Desktop Entry]\nType=Link\nURL=file://server/share/x%2\n");
}
