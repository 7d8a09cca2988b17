// What the main window needs of the tools' own windows, whose classes come with the tools (outliner,
// journal and notebook, pinboard, home). Each tool answers through the one installed hooks object; until
// a tool is built the defaults answer "none" and the main window skips that tool's steps.
//
// Contract: install with qmSetToolWindowHooks (the caller keeps ownership and uninstalls it, with null,
// before destroying it). Every answer may be null.
#pragma once
#include <wx/string.h>

class wxDocManager;
class wxExternalControllerBook;
class wxMenuBar;
class wxView;
class wxWindow;
class qmMainFrame;

class qmToolWindowHooks
{
public:
    virtual ~qmToolWindowHooks() = default;

    // The outline view that the outliner window's card canvas shows, or null.
    virtual wxView* GetOutlineView(wxWindow* plotweaveWindow) { return nullptr; }
    // Lets the outline view commit the card editors' pending edits (without clearing them).
    virtual void CommitCardEdits(wxView* outlineView) {}
    // The document manager of a journal or notebook container, or of the pinboard container.
    virtual wxDocManager* GetToolDocManager(wxWindow* toolWindow) { return nullptr; }
    // The home window's desktop book, or null.
    virtual wxExternalControllerBook* GetDesktopBook(wxWindow* homeWindow) { return nullptr; }
    // The open document's title for the title bar (file name without folder, "*" when modified) of the
    // outliner window, a book container or the pinboard container; empty without one.
    virtual wxString GetToolDocumentTitle(wxWindow* toolWindow) { return wxString(); }
    // The outliner window's current inner window (card canvas or tree), or null.
    virtual wxWindow* GetPlotweaveInnerWindow(wxWindow* plotweaveWindow) { return nullptr; }
    // The pinboard window inside the pinboard container, or null.
    virtual wxWindow* GetPinboardWindow(wxWindow* pinboardContainer) { return nullptr; }

    // Construction steps of the main window that belong to the tools and the menus.
    virtual wxMenuBar* CreateMenuBar(qmMainFrame* frame) { return nullptr; }
    virtual void CreateToolWindows(qmMainFrame* frame) {}
    // Docked card-editor panes, card editing and the report page of the outliner (steps 13 to 15).
    virtual void AttachOutlinerPanes(qmMainFrame* frame) {}
    virtual void FillReportTemplateChoice(qmMainFrame* frame) {}
};

void qmSetToolWindowHooks(qmToolWindowHooks* hooks);
// The installed hooks, or defaults that answer none.
qmToolWindowHooks& qmGetToolWindowHooks();
