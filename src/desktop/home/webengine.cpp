#include "desktop/home/webengine.h"

#include <wx/dynlib.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <unistd.h>

namespace
{
const wxChar* const kWebEngineModuleName = wxT("libqm_webengine.so");

// The program's own file. The program's parts are installed before the application object exists, when
// the toolkit's standard paths cannot be asked yet.
wxString WebEngineExecutablePath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? wxString::FromUTF8(path, static_cast<size_t>(length)) : wxString();
}

// Beside the program first (a program folder carries its module), then where the build made it.
wxString WebEngineModulePath()
{
    const wxString executable = WebEngineExecutablePath();
    const wxString beside = executable.empty()
                                ? wxString()
                                : wxFileName(executable).GetPathWithSep() + kWebEngineModuleName;
    if (!beside.empty() && wxFileExists(beside))
        return beside;
#ifdef QM_WEB_ENGINE_MODULE
    const wxString built = wxString::FromUTF8(QM_WEB_ENGINE_MODULE);
    if (wxFileExists(built))
        return built;
#endif
    return wxString();
}

struct WebEngineModule
{
    bool tried = false;
    wxDynamicLibrary library;
    qmWebEngine* engine = nullptr;
};

WebEngineModule& TheWebEngineModule()
{
    // Deliberately never destroyed: the module stays loaded until the process ends.
    static WebEngineModule* module = new WebEngineModule;
    return *module;
}
} // namespace

bool qmWebEngineModuleFound()
{
    return !WebEngineModulePath().empty();
}

qmWebEngine* qmGetWebEngine()
{
    WebEngineModule& module = TheWebEngineModule();
    if (module.tried)
        return module.engine;
    module.tried = true;
    const wxString path = WebEngineModulePath();
    if (path.empty())
        return nullptr;
    // Before the engine starts: in its accelerated compositing mode a page does not paint again where a
    // window stood over it (a message box left a grey rectangle on a web link's page until it was
    // reloaded). The pages shown here need none of what that mode adds. A value the user set is kept.
    if (!wxGetEnv(wxT("WEBKIT_DISABLE_COMPOSITING_MODE"), nullptr))
        wxSetEnv(wxT("WEBKIT_DISABLE_COMPOSITING_MODE"), wxT("1"));
    {
        wxLogNull quiet;
        if (!module.library.Load(path, wxDL_NOW | wxDL_QUIET))
            return nullptr;
    }
    auto make = reinterpret_cast<qmWebEngineMaker>(module.library.GetSymbol(wxString(qmWEB_ENGINE_MAKER_NAME)));
    qmWebEngine* engine = make ? make() : nullptr;
    module.engine = engine && engine->IsAvailable() ? engine : nullptr;
    return module.engine;
}
