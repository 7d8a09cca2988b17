// One-time set-up shared by the fuzz targets and their replay programs.
#include "fuzzsupport.h"
#include "foundation/files/archivefs.h"
#include "foundation/files/streamcopy.h"
#include "foundation/ui/htmlcheck.h"

#include <wx/debug.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {
// A reader that hands wxWidgets impossible values is at fault just as if it had crashed, so an
// assertion ends the run where the fuzzer records the input, instead of printing and going on.
void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    fprintf(stderr, "wx assertion failed: %s %s at %s:%d in %s\n", (const char*)cond.utf8_str(),
            (const char*)msg.utf8_str(), (const char*)file.utf8_str(), line, (const char*)func.utf8_str());
    abort();
}


wxInitializer* g_init = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Lives for the whole run (the readers use wx strings, streams, modules and image handlers) and is
    // taken down at exit, so that what the modules made is freed and the leak check at exit sees only
    // real leaks.
    g_init = new wxInitializer(*argc, *argv);
    if (!g_init->IsOk())
    {
        fprintf(stderr, "could not initialise wxWidgets\n");
        exit(2);
    }
    atexit([] {
        delete g_init;
        g_init = nullptr;
    });
    wxSetAssertHandler(AbortOnAssert);
    // Damaged input is expected to be reported in the log; millions of such lines only slow the search.
    wxLog::EnableLogging(false);
    // Archives and pictures read as in the program: through the handlers it registers, behind their checks.
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    qmProgramArchiveHandler();
    qmRegisterProgramImageHandlers();
    qmInstallHtmlChecks();
    return 0;
}
