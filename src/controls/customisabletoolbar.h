// Toolbars filled from a customisation description (controls/toolbarcustomisation.h).
//
// A right click offers one shared menu item, "Customise..."; choosing it sends a menu command
// event with id wxID_CUSTOMISE_TOOLBARS (815) whose string is the toolbar's customisation
// name, processed by the toolbar's own handler so that it travels up to the parent windows.
// The owner sets the customisation name after creating the toolbar; while it is empty the
// toolbar offers no menu. The owner of the main toolbar may set the stretch flag, which keeps
// the toolbar as wide as its parent's client area whenever it is given an explicit width.
#pragma once

#include <wx/aui/auibar.h>
#include <wx/module.h>
#include <wx/toolbar.h>

class wxMenu;

// The command a customisable toolbar sends to ask for the customisation dialog.
#define wxID_CUSTOMISE_TOOLBARS 815

class wxCustomisableToolBar : public wxToolBar
{
public:
    wxCustomisableToolBar() { Init(); }
    wxCustomisableToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxNO_BORDER);
    ~wxCustomisableToolBar() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxNO_BORDER);

    const wxString& GetCustomisationName() const { return m_customisationName; }
    void SetCustomisationName(const wxString& name) { m_customisationName = name; }
    bool GetStretchToParentWidth() const { return m_stretchToParentWidth; }
    void SetStretchToParentWidth(bool stretch) { m_stretchToParentWidth = stretch; }

    bool Realize() override;

    // The width the toolbar needs to show every tool: 4, plus bitmap width + 7 per button, 8
    // per separator and width + 2 per control; the current height.
    virtual wxSize EstimateFullSize();

    // The class-wide id of the "Customise..." item: -1 until the first toolbar, then 30501.
    static int GetCustomiseCommandId() { return sm_customiseCommandId; }
    // The shared menu, made on first use (its text is translated once, then kept).
    static wxMenu* GetContextMenu();
    static bool HasContextMenu() { return sm_contextMenu != nullptr; }
    static void DeleteContextMenu();

    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCustomise(wxCommandEvent& event);

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    void Init();
    void ShowContextMenuAt(const wxPoint& screenPoint);

    wxString m_customisationName;
    bool m_stretchToParentWidth = false;

    static int sm_customiseCommandId;
    static wxMenu* sm_contextMenu;

    wxDECLARE_CLASS(wxCustomisableToolBar);
    wxDECLARE_NO_COPY_CLASS(wxCustomisableToolBar);
    wxDECLARE_EVENT_TABLE();
};

// The same for an AUI toolbar, with a menu and command id of its own.
class wxCustomisableAuiToolBar : public wxAuiToolBar
{
public:
    wxCustomisableAuiToolBar() { Init(); }
    wxCustomisableAuiToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxAUI_TB_DEFAULT_STYLE);
    ~wxCustomisableAuiToolBar() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxAUI_TB_DEFAULT_STYLE);

    const wxString& GetCustomisationName() const { return m_customisationName; }
    void SetCustomisationName(const wxString& name) { m_customisationName = name; }

    // The window's minimum size.
    virtual wxSize EstimateFullSize();

    static int GetCustomiseCommandId() { return sm_customiseCommandId; }
    static wxMenu* GetContextMenu();
    static bool HasContextMenu() { return sm_contextMenu != nullptr; }
    static void DeleteContextMenu();

    void OnRightClick(wxAuiToolBarEvent& event);
    void OnCustomise(wxCommandEvent& event);

private:
    void Init();

    wxString m_customisationName;

    static int sm_customiseCommandId;
    static wxMenu* sm_contextMenu;

    wxDECLARE_CLASS(wxCustomisableAuiToolBar);
    wxDECLARE_NO_COPY_CLASS(wxCustomisableAuiToolBar);
    wxDECLARE_EVENT_TABLE();
};

// Deletes both shared menus when the library shuts down.
class wxCustomisableToolBarModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxCustomisableToolBarModule);
};
