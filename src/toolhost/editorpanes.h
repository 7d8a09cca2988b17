// The application's editor panes: the plain pane of the outline's side panes (summary, players, report) with
// the window appearance menu, and the companions every pane shares.
//
// Contract: a right click on a pane pops up "Window Appearance..." (20000), which runs the window appearance
// dialog for report panes when the pane's settings name is exactly "Report" and for editor panes otherwise.
// The dialog lives in the preferences library, which installs its runner with
// qmSetWindowAppearanceDialogRunner; until then the command does nothing.
#pragma once

#include "controls/editorcontainer.h"

class wxImageCache;
class wxMenu;

// The application's image cache; null in a program without the application.
wxImageCache* qmGetImageCache();

// Command ids of the panes' menus.
enum
{
    ID_QM_TEXT_SIZE_TOOL = 4913,
    ID_QM_TEXT_SIZE_LARGER = 4914,
    ID_QM_TEXT_SIZE_SMALLER = 4915,
    ID_QM_TEXT_SIZE_MORE = 4916,
    ID_QM_WINDOW_APPEARANCE = 20000
};

// Shows the window appearance dialog modally over the parent: editorPanes chooses between the width and
// background settings of editor panes (true) and of report panes (false).
using qmWindowAppearanceDialogRunner = void (*)(bool editorPanes, wxWindow* parent);
// Returns the previous runner; null removes it.
qmWindowAppearanceDialogRunner qmSetWindowAppearanceDialogRunner(qmWindowAppearanceDialogRunner runner);
// Runs the installed dialog over the top-level window holding the pane; false when none is installed.
bool qmShowWindowAppearanceDialog(bool editorPanes, wxWindow* pane);
// The appearance menu of every pane: the one item 20000.
wxMenu* qmCreateAppearanceMenu();

class qmEditorContainerWindow : public wxEditorContainerWindow
{
    wxDECLARE_CLASS(qmEditorContainerWindow);
    wxDECLARE_EVENT_TABLE();

public:
    qmEditorContainerWindow(const wxString& settingsName, wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxTAB_TRAVERSAL, int containerFlags = 0);
    ~qmEditorContainerWindow() override;

    bool Create(const wxString& settingsName, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, int containerFlags = 0);
    void CreateAppearanceMenu();

    const wxString& GetSettingsName() const { return m_settingsName; }
    void SetSettingsName(const wxString& name) { m_settingsName = name; }
    wxMenu* GetAppearanceMenu() const { return m_appearanceMenu; }
    // False only for the report pane (settings name exactly "Report").
    bool IsEditorPaneAppearance() const { return m_settingsName != wxS("Report"); }

    // Runs the window appearance dialog; subclasses with their own event tables reuse it for 20000.
    void OnWindowAppearance(wxCommandEvent& event);

protected:
    void OnContextMenu(wxContextMenuEvent& event);

    wxString m_settingsName;
    wxMenu* m_appearanceMenu = nullptr;
};
