// Feeds bytes as a settings-style file to the readers of single settings values outside the settings
// object: the records of auto-saved copies, a toolbar's customisation, the startup file beside the program
// and the image browser's integer keys, which the project manager's store holds. The project manager needs
// GTK, which needs a display: without one that part is left out (./fuzz.sh gives every target a display).
#include "fuzzsupport.h"
#include "workfolder.h"
#include "toolhost/fileopening.h"
#include "app/startup.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/files/autosave.h"
#include "foundation/files/configfile.h"
#include "projects/projectmanager.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>


#include <cstdlib>
#include <memory>

namespace
{
std::unique_ptr<wxFileConfig> SettingsValuesFuzzStore(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    std::unique_ptr<wxFileConfig> config = qmReadConfigStream(in, "settings.cnf");
    if (config)
        config->SetExpandEnvVars(false);
    return config;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    std::unique_ptr<wxFileConfig> config = SettingsValuesFuzzStore(data, size);
    if (config)
    {
        wxArrayString paths, copies;
        LoadAutosaveRecords("AutoSave", *config, paths, copies);
        if (paths.size() != copies.size())
            abort();

        wxToolBarCustomisationInfo toolbar("Main");
        toolbar.AddControlItem(10, "Zoom");
        toolbar.AddSeparatorItem();
        toolbar.AddControlItem(11, "Style");
        toolbar.Load("Toolbars/Main", *config);
        toolbar.Load(wxEmptyString, *config);
    }

    static const std::string startupPath = qmFuzzWorkFolder("startup") + "/startup.cnf";
    if (qmFuzzWriteFile(startupPath, data, size))
    {
        qmStoreLocation location;
        StartupFileValues values;
        StartupReadFile(startupPath, location, values);
    }

    static const bool haveGtk = qmFuzzStartGtk();
    if (haveGtk && config)
    {
        static pmProjectManager* manager = new pmProjectManager;
        manager->SetConfig(config.get(), false);
        const wxRect rect = LoadImageBrowserGeometry();
        if (rect.width < 0 || rect.height < 0)
            abort();
        LoadImageBrowserSashSize();
        manager->SetConfig(nullptr, false);
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("autosave", "[AutoSave]\nFile1=/home/anna/Book.qms|/home/anna/.cache/Book.qms.autosave\n"
                                   "File2=/home/anna/Notes.pvk\nFile3=|\n");
    seeds.emplace_back("toolbar", "[Toolbars]\n[Toolbars/Main]\nEnabled=1\nUsingLabels=0\nZoom Enabled=0\n"
                                  "Style Enabled=1\n");
    seeds.emplace_back("startup", "[Settings]\nConfigLocation=%APPDIR%/settings.cnf\nAppSupportFilesDir=%APPDIR%\n"
                                  "RunningFromExternalDrive=1\nExternalDrive=/media/anna/CARD\n");
    seeds.emplace_back("image-browser", "[Windows]\nImageBrowserX=10\nImageBrowserY=-5\nImageBrowserWidth=99999999999\n"
                                        "ImageBrowserHeight=abc\nImageBrowserSashSize=2147483648\n");
}
