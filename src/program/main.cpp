// The program's entry: the application object runs the start; a start that ended on purpose (usage
// text, version banner) reports success to the shell.
#include "app/mainwindowmaker.h"
#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"

wxIMPLEMENT_APP_NO_MAIN(qmQuillmereApp);

int main(int argc, char** argv)
{
    qmSetMainWindowMaker(&qmMakeMainFrame);
    const int status = wxEntry(argc, argv);
    return qmQuillmereApp::GetProcessExitStatus(status);
}
