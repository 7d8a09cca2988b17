#include "program/programparts.h"

#include "app/mainwindowmaker.h"
#include "toolhost/toolbardefaults.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowrunners.h"
#include "outline/editor/editorhooks.h"

void qmInstallProgramParts(bool install)
{
    if (install)
    {
        qmSetMainWindowMaker(&qmMakeMainFrame);
        qmInstallPlotweaveEditor(true);
        qmInstallMainWindowRunners(true);
        qmSetToolBarDefaultItems(wxT("Main Toolbar"),
                                 [](wxToolBarCustomisationInfo& info) { qmMainFrame::DescribeMainToolBar(info); });
        return;
    }
    qmInstallMainWindowRunners(false);
    qmInstallPlotweaveEditor(false);
}
