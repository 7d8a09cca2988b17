// The program's entry: the application object runs the start; a start that ended on purpose (usage
// text, version banner) reports success to the shell.
#include "app/mainwindowmaker.h"
#include "app/quillmereapp.h"
#include "toolhost/toolbardefaults.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowrunners.h"
#include "outline/editor/editorhooks.h"

wxIMPLEMENT_APP_NO_MAIN(qmQuillmereApp);

int main(int argc, char** argv)
{
    qmSetMainWindowMaker(&qmMakeMainFrame);
    qmInstallPlotweaveEditor(true);
    qmInstallMainWindowRunners(true);
    qmSetToolBarDefaultItems(wxT("Main Toolbar"),
                             [](wxToolBarCustomisationInfo& info) { qmMainFrame::DescribeMainToolBar(info); });
    const int status = wxEntry(argc, argv);
    qmInstallMainWindowRunners(false);
    qmInstallPlotweaveEditor(false);
    return qmQuillmereApp::GetProcessExitStatus(status);
}
