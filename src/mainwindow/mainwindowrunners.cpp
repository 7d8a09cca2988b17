/*
 * Registers functions with the outline code that open main-window dialogs or pass keyword changes
 * on to the main windows; each call looks up its frame when it runs, so no window is kept here.
 */
#include "mainwindow/mainwindowrunners.h"

#include "toolhost/accessors.h"
#include "mainwindow/mainframe.h"
#include "toolhost/toolhooks.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/maintab.h"
#include "outline/structure/scriptkeywordsdialog.h"

namespace
{
// Every main window's card panes offer the changed lists at once.
void MainWindowRunnersKeywordsChanged(const qmPlotweaveKeywords&)
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
        qmGetToolWindowHooks().RefreshScriptKeywords(static_cast<qmMainFrame*>(object));
}
} // namespace

void qmRunCardTimerDialog(wxWindow* owner, bool cardTiming)
{
    // An owner without a main window, or a null one, falls back to the primary window; when that
    // is missing too, no dialog opens.
    qmMainFrame* frame = owner ? FindMainFrame(owner) : nullptr;
    if (!frame)
        frame = GetMainFrame();
    if (!frame)
        return;
    if (cardTiming)
        frame->ShowCardTimingDialog();
    else
        frame->ShowTimerDialog();
}

void qmInstallMainWindowRunners(bool install)
{
    qmSetCardTimerDialogRunner(install ? &qmRunCardTimerDialog : nullptr);
    qmSetScriptKeywordsDialogRunner(install ? &qmRunScriptKeywordsDialog : nullptr);
    qmSetScriptKeywordsChangedHandler(install ? &MainWindowRunnersKeywordsChanged : nullptr);
}
