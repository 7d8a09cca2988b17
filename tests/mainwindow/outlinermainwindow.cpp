/*
 * Opens a real, visible main frame over the inherited document manager, so tests can drive the
 * outliner through it.
 */
#include "outlinermainwindow.h"

#include "mainwindow/mainframe.h"

MainWindowWithOutliner::MainWindowWithOutliner()
{
    frame = new qmMainFrame(true, false, &manager, nullptr, qmID_MAIN_FRAME, "test", wxDefaultPosition,
                            wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
    ShowMainWindow(frame);
}
