// The icon in the desktop's notification area: a click brings the main window back; its menu shows the
// program, pastes the clipboard into the scrapbook, opens a writing prompt, brings a tool forward,
// starts a desktop tool or ends the program; a double click repeats the last menu choice.
//
// Contract: the application owns at most one (qmQuillmereApp::ShowTaskBarIcon). While a modal dialog
// is shown every menu item but Show is disabled, and a double click repeats nothing but Show. Some
// desktops deliver no clicks, only the menu.
#pragma once

#include <wx/taskbar.h>

class wxMenu;

class qmTaskBarIcon : public wxTaskBarIcon
{
public:
    enum
    {
        ID_SHOW = 1550,
        ID_PASTE = 1552,
        ID_EXIT = 1553,
        ID_WRITING_PROMPT = 1554,
        ID_TOOLS_MENU = 3401,
        ID_FIRST_DESKTOP_TOOL = 3000,
        ID_LAST_DESKTOP_TOOL = 3400,
        ID_HOME = 3500,
        ID_PLOTWEAVE = 3501,
        ID_SCRAPBOOK = 3502,
        ID_JOURNAL = 3503,
        ID_NOTEBOOK = 3504,
        ID_WEB = 3507,
        ID_PINBOARD = 3510
    };

    qmTaskBarIcon() = default;
    ~qmTaskBarIcon() override;

    // Builds the menu afresh (the previous one deleted), keeps it and pops it up at the icon.
    void ShowMenu();
    int GetLastCommand() const { return m_lastCommand; }

    void OnShow(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnWritingPrompt(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnDesktopTool(wxCommandEvent& event);
    void OnToolPage(wxCommandEvent& event);
    void OnLeftDown(wxTaskBarIconEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void OnUpdateShow(wxUpdateUIEvent& event) { event.Enable(true); }
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnUpdateOthers(wxUpdateUIEvent& event);

protected:
    // The menu the toolkit pops up on a right click: built afresh, owned by the icon.
    wxMenu* GetPopupMenu() override;

private:
    wxMenu* BuildMenu();
    // Each item of the menu (its sub-menus' included) enabled as the update handlers below say. The
    // toolkit sends the icon's menu no update events of its own: the menu is built for each showing, so
    // its states are set as it is built.
    void UpdateMenuItems(wxMenu& menu);
    // Restores, shows and raises the main window, once more at the next idle time.
    void BringMainWindowBack();

    int m_lastCommand = 0;
    wxMenu* m_menu = nullptr;
    // The display's time of the last press that counted as a single click; 0 when the next press cannot
    // complete a double click.
    unsigned long m_lastClickTime = 0;

    wxDECLARE_EVENT_TABLE();
};
