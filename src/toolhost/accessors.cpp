/*
 * Keeps a list that pairs each registered main frame with its wxFrame, and answers the accessors
 * from it. Lookups from a window climb the parents until one matches a record; lookups from a main
 * frame go the other way, to its window and from there to the interface that window implements.
 * Three function pointers, null until set, let other code supply the outline document, the format
 * menu and the outline frame. The list and the pointers are plain shared state without locks.
 */
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"

#include "controls/dockcontainer.h"
#include "foundation/kindcast.h"
#include "projects/projectmanager.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace
{
struct AccessorsMainFrameRecord
{
    qmMainFrame* mainFrame;
    wxFrame* window;
};

std::vector<AccessorsMainFrameRecord>& AccessorsMainFrames()
{
    // Built on first use, so a registration during the static initialisation of another source
    // file still finds a constructed list.
    static std::vector<AccessorsMainFrameRecord> s_records;
    return s_records;
}

qmPlotweaveDocumentFinder g_accessorsDocumentFinder = nullptr;
qmFormatMenuMaker g_accessorsFormatMenuMaker = nullptr;
qmPlotweaveFrameMaker g_accessorsPlotweaveFrameMaker = nullptr;
}


void qmRegisterMainFrame(qmMainFrame* mainFrame, wxFrame* window)
{
    if (!mainFrame || !window)
        return;
    // Dropping the old record first keeps one per frame and lets a repeated call change the
    // window; the frame then moves to the end of the list.
    qmUnregisterMainFrame(mainFrame);
    AccessorsMainFrames().push_back({ mainFrame, window });
}

void qmUnregisterMainFrame(qmMainFrame* mainFrame)
{
    auto& records = AccessorsMainFrames();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [mainFrame](const AccessorsMainFrameRecord& r) { return r.mainFrame == mainFrame; }),
                  records.end());
}

qmMainFrame* qmMainFrameOfWindow(const wxWindow* window)
{
    // Tool pages, docked panes and their controls sit deep inside the main window; the walk up stops at
    // the first top-level window, so a dialog or floating editor of the main window is not part of it,
    // but an undocked pane's frame leads back through its container, which stays in the main window.
    while (window)
    {
        for (const AccessorsMainFrameRecord& record : AccessorsMainFrames())
        {
            // Tested before IsTopLevel below, because the main window is itself top-level and
            // would otherwise give null.
            if (record.window == window)
                return record.mainFrame;
        }
        if (const auto* floating = qmDynamicCast<wxDockContainerFrame>(window))
        {
            // A null container ends the loop, and the answer is null.
            window = floating->GetContainer();
            continue;
        }
        if (window->IsTopLevel())
            return nullptr;
        window = window->GetParent();
    }
    return nullptr;
}

wxFrame* qmMainFrameWindow(const qmMainFrame* mainFrame)
{
    if (!mainFrame)
        return nullptr;
    for (const AccessorsMainFrameRecord& record : AccessorsMainFrames())
    {
        if (record.mainFrame == mainFrame)
            return record.window;
    }
    return nullptr;
}

qmMainFrame* GetMainFrame()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? qmMainFrameOfWindow(manager->GetFrame()) : nullptr;
}

qmMainFrame* FindMainFrame(wxWindow* window)
{
    while (window)
    {
        // An undocked pane's frame is a top-level window of its own: the way back to the main window
        // goes through the pane's container, which stays in the main window.
        if (wxDockContainerFrame* floating = qmDynamicCast<wxDockContainerFrame>(window))
        {
            window = floating->GetContainer();
            continue;
        }
        // Unlike in qmMainFrameOfWindow, the climb goes on past a dialog: for a button in a dialog
        // whose parent is the main window, the button and the dialog give null, then the dialog's
        // parent matches.
        if (qmMainFrame* mainFrame = qmMainFrameOfWindow(window))
            return mainFrame;
        window = window->GetParent();
    }
    // Reached with a null window or when no ancestor matched.
    return wxTheApp ? qmMainFrameOfWindow(wxTheApp->GetTopWindow()) : nullptr;
}

wxWindow* GetDialogParent(wxWindow* window)
{
    // FindFocus gives null when the focus is in no window of this program; the given window is
    // tried next.
    if (wxWindow* focused = wxWindow::FindFocus())
    {
        if (wxWindow* topLevel = wxGetTopLevelParent(focused))
            return topLevel;
    }
    if (window)
    {
        if (wxWindow* topLevel = wxGetTopLevelParent(window))
            return topLevel;
    }
    return qmMainFrameWindow(GetMainFrame());
}

qmPlotweaveDocument* FindPlotweaveDocument(wxWindow* window)
{
    qmMainFrame* mainFrame = FindMainFrame(window);
    if (!mainFrame || !g_accessorsDocumentFinder)
        return nullptr;
    return g_accessorsDocumentFinder(mainFrame);
}

void qmSetPlotweaveDocumentFinder(qmPlotweaveDocumentFinder finder)
{
    g_accessorsDocumentFinder = finder;
}

qmMainFrameInterface* qmMainFrameAccess(qmMainFrame* mainFrame)
{
    // An unregistered frame gives a null window, and dynamic_cast of null is null, so callers need
    // to test only this one result.
    return dynamic_cast<qmMainFrameInterface*>(qmMainFrameWindow(mainFrame));
}

wxWindow* qmMainFramePlotweaveWindow(qmMainFrame* mainFrame)
{
    qmMainFrameInterface* access = qmMainFrameAccess(mainFrame);
    return access ? access->GetPlotweaveWindow() : nullptr;
}

qmPlotweaveDocument* qmMainFramePlotweaveDocument(qmMainFrame* mainFrame)
{
    qmMainFrameInterface* access = qmMainFrameAccess(mainFrame);
    return access ? access->GetPlotweaveDocument() : nullptr;
}

std::vector<qmMainFrame*> qmGetMainFrames()
{
    std::vector<qmMainFrame*> frames;
    // The result is a copy in registration order, so frames may register or unregister while a
    // caller loops over it.
    for (const AccessorsMainFrameRecord& record : AccessorsMainFrames())
        frames.push_back(record.mainFrame);
    return frames;
}

void qmSetFormatMenuMaker(qmFormatMenuMaker maker)
{
    g_accessorsFormatMenuMaker = maker;
}

wxMenu* qmMakeFormatMenu()
{
    return g_accessorsFormatMenuMaker ? g_accessorsFormatMenuMaker() : nullptr;
}

void qmSetPlotweaveFrameMaker(qmPlotweaveFrameMaker maker)
{
    g_accessorsPlotweaveFrameMaker = maker;
}

qmMainFrame* qmFindOrCreatePlotweaveFrame(bool plotweaveOnly)
{
    return g_accessorsPlotweaveFrameMaker ? g_accessorsPlotweaveFrameMaker(plotweaveOnly) : nullptr;
}
