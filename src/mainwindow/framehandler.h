// The main window's router: the project framework's frame handler with the tool and frame stages
// replaced, so a command reaches the tool the writer is looking at.
//
// Tool stage: the selected tool page (its editor, its docked tool window, or the page itself; the home
// page's shown desktop page instead), asked with propagation switched off so the command cannot bubble
// back up to the main window; the scrapbook falls back to the framework's view-and-modules stage.
// Frame stage: the current tool's document manager (notebook, journal, pinboard) before the outline
// document manager and the main window's own table; the scrapbook's commands never reach the outline
// document manager.
#pragma once
#include "projects/frame.h"

class qmMainFrame;

class qmFrameEventHandler : public pmFrameEventHandler
{
public:
    explicit qmFrameEventHandler(wxFrame* frame = nullptr) : pmFrameEventHandler(frame) {}

    bool RouteToViewAndModules(wxEvent& event) override;
    bool ProcessOwnThenFrame(wxEvent& event) override;

private:
    qmMainFrame* GetOwningMainFrame() const;
    // The window of the selected page that gets the tool stage.
    wxWindow* GetToolTarget(qmMainFrame* frame) const;
    void OnExit(wxCommandEvent& event);
    void OnDeleteDocument(wxCommandEvent& event);
    void OnUpdateDeleteDocument(wxUpdateUIEvent& event);

    wxDECLARE_EVENT_TABLE();
};
