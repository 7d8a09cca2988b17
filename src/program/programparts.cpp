/*
 * Registers the program's parts and takes them out again, one function for both directions. In
 * main it runs with true before wxEntry and with false after it, so at both times no application
 * object exists. The part installers are called with false in the opposite order to their install.
 */
#include "program/programparts.h"

#include "app/mainwindowmaker.h"
#include "toolhost/toolbardefaults.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowrunners.h"
#include "books/aids/aidhooks.h"
#include "books/booktools.h"
#include "desktop/desktopinstall.h"
#include "outline/editor/editorhooks.h"
#include "outline/importexport/importservices.h"
#include "preferences/preferencesdialog.h"
#include "scrapbook/scrapbookinstall.h"
#include "filesets/filesetsinstall.h"
#include "pinboard/tool/pinboardinstall.h"
#include "updates/updatesinstall.h"

void qmInstallProgramParts(bool install)
{
    if (install)
    {
        qmSetMainWindowMaker(&qmMakeMainFrame);
        qmInstallPlotweaveEditor(true);
        qmInstallBookTools(true);
        qmInstallWritingAids(true);
        qmInstallOutlineImportExport(true);
        qmInstallMainWindowRunners(true);
        qmInstallPreferences(true);
        qmInstallScrapbook(true);
        qmInstallFileSets(true);
        qmInstallDesktop(true);
        qmInstallPinboardTool(true);
        qmInstallUpdates(true);
        // The lambda captures nothing and fills in the info object it is handed, so the items are
        // described when it is called.
        qmSetToolBarDefaultItems(wxT("Main Toolbar"),
                                 [](wxToolBarCustomisationInfo& info) { qmMainFrame::DescribeMainToolBar(info); });
        return;
    }
    // Mirrors the list above: a part added there needs its line here at the mirrored place.
    qmInstallUpdates(false);
    qmInstallPinboardTool(false);
    qmInstallDesktop(false);
    qmInstallFileSets(false);
    qmInstallScrapbook(false);
    qmInstallPreferences(false);
    qmInstallMainWindowRunners(false);
    qmInstallOutlineImportExport(false);
    qmInstallWritingAids(false);
    qmInstallBookTools(false);
    qmInstallPlotweaveEditor(false);
}
