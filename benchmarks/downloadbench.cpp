// Downloads a large file from a loopback HTTP server through each owner of the download thread (the
// quiet handler and the progress dialog) and prints the time and rate of each.
// Usage (needs a display): scripts/with-display build/benchmarks/qm_download_bench [MEGABYTES]
#include "updates/downloaddialog.h"

#include "support/dialoganswerer.h"
#include "support/httpserver.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace
{
int g_downloadBenchMegabytes = 100;

void DownloadBenchReport(const char* owner, bool ok, long milliseconds)
{
    const double seconds = milliseconds / 1000.0;
    std::printf("%-8s %s %d MB in %.2f s (%.1f MB/s)\n", owner, ok ? "ok    " : "FAILED", g_downloadBenchMegabytes,
                seconds, seconds > 0 ? g_downloadBenchMegabytes / seconds : 0.0);
}
} // namespace

class DownloadBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        qmTestHttpServer server;
        server.Serve("big.bin", std::string(size_t(g_downloadBenchMegabytes) * 1024 * 1024, 'q'));
        char folder[] = "/tmp/qm-download-bench-XXXXXX";
        if (!mkdtemp(folder))
            return false;
        const wxString target = wxString(folder) + "/big.bin";

        wxStopWatch quiet;
        const bool quietOk = wxDownloadQuietlyToFile(server.GetUrl("big.bin"), target, nullptr, "bench");
        DownloadBenchReport("quiet", quietOk, quiet.Time());

        qmDialogAnswerer answers;
        answers.Answer(qmDialogAnswerer::SHOW_DIALOG);
        wxStopWatch dialog;
        const bool dialogOk = wxDownloadFileWithDialog(server.GetUrl("big.bin"), target, nullptr, "bench");
        DownloadBenchReport("dialog", dialogOk, dialog.Time());

        wxRemoveFile(target);
        wxRmdir(folder);
        return false;
    }
};

wxIMPLEMENT_APP_NO_MAIN(DownloadBenchApp);

int main(int argc, char** argv)
{
    if (argc > 1)
        g_downloadBenchMegabytes = std::max(1, std::atoi(argv[1]));
    return wxEntry(argc, argv);
}
