// Test main: starts a real (GUI) wxWidgets application so that tests can create windows under Xvfb.
#include "support/endwatch.h"
#include "foundation/files/streamcopy.h"
#include "foundation/ui/htmlcheck.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

// Outside an anonymous namespace: the application macro defines wxGetApp() for this class, which
// nothing here calls.
class QmTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
    // A failed assertion must end the run, not wait for a person to close a box.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func,
                         const wxChar* cond, const wxChar* msg) override
    {
        ADD_FAILURE() << "wx assertion: " << wxString(cond) << " " << wxString(msg)
                      << " at " << wxString(file) << ":" << line << " in " << wxString(func);
    }
};

wxIMPLEMENT_APP_NO_MAIN(QmTestApp);

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    // The GUI log target would collect messages into boxes shown at idle time; tests want them on stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetTimestamp(wxString());
    // Pictures decode as in the program: only behind the checks.
    qmInitAllImageHandlersChecked();
    qmInstallHtmlChecks();
    const int rc = RUN_ALL_TESTS();
    qmLimitTheEnd(60, "the test program to end after its tests (something a test started still runs)");
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
