// Feeds bytes to the reader of the file types and their commands ("commands.dat"); a registry it
// accepts must write and read back to the same bytes, and input it refuses must leave the registry
// as it was.
#include "fuzzsupport.h"
#include "dialogs/editorcommandmanager.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <cstdlib>

namespace {

// Opening with the system always reports failure here, so a call through this manager starts no
// outside program during a run.
class FuzzEditorCommandManager : public wxEditorCommandManager
{
public:
    bool OpenWithSystem(const wxString&) override { return false; }
};

// Turns a registry into bytes for both the round-trip check and the seeds. A failed write aborts,
// so a caller never gets a partial result to compare or store.
std::string WriteFuzzRegistry(wxEditorCommandManager& manager)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvAuto());
    if (!manager.Write(data))
        abort();
    return qmFuzzCollect(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEditorCommandManager manager;
    // This one entry shows whether a refused load cleared, replaced or added to the list.
    manager.AddFileType(wxEditorCommands("Sentinel", "", "sentinel"));
    wxMemoryInputStream in(data, size);
    if (!manager.LoadFromStream(in))
    {
        // The count is tested first, so entry 0 is read only when it exists.
        if (manager.GetFileTypes().GetCount() != 1 || manager.GetFileTypes()[0].GetName() != "Sentinel")
            abort();
        return 0;
    }
    const std::string bytes = WriteFuzzRegistry(manager);
    FuzzEditorCommandManager reread;
    wxMemoryInputStream again(bytes.data(), bytes.size());
    // The second write is compared with the first, not with the input, which may be accepted
    // without being in the writer's own form. The reread registry is written only once its load
    // has succeeded.
    if (!reread.LoadFromStream(again) || WriteFuzzRegistry(reread) != bytes)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    FuzzEditorCommandManager manager;
    seeds.emplace_back("empty-registry", WriteFuzzRegistry(manager));

    wxEditorCommands html("HTML files", "Web pages", "html;htm;xhtml", wxEDITOR_MEDIA_EBOOK);
    html.ResetCommands("html", "htm", true);
    wxEditorCommand browser;
    browser.SetTitle("Browser");
    browser.SetCommand("/usr/bin/firefox --new-window");
    html.GetViewers().Add(browser);
    html.SetFallbackViewerExtensions("xhtml; htm");
    manager.AddFileType(html);
    // The two escaped bytes are UTF-8 for one letter, a with umlaut, so this seed carries a name
    // outside ASCII.
    wxEditorCommands images(wxString::FromUTF8("Bilder \xC3\xA4"), "", "jpg; jpeg;png", wxEDITOR_MEDIA_IMAGE);
    images.ResetCommands("jpg", "png", false);
    manager.AddFileType(images);
    seeds.emplace_back("two-types", WriteFuzzRegistry(manager));
}
