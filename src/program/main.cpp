// The program's entry: the application object runs the start; a start that ended on purpose (usage
// text, version banner) reports success to the shell.
#include "app/quillmereapp.h"
#include "platform/heappages.h"
#include "program/programparts.h"

wxIMPLEMENT_APP_NO_MAIN(qmQuillmereApp);

int main(int argc, char** argv)
{
    qmStartWithLargeHeapPages(argv);
    qmInstallProgramParts(true);
    const int status = wxEntry(argc, argv);
    qmInstallProgramParts(false);
    return qmQuillmereApp::GetProcessExitStatus(status);
}
