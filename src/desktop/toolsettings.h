// The "Desktop" page of the preferences: the desktop's look (background colour or tiled picture, logo,
// the font, colour and size of new notes, the icon caption font), its minimum size, three options, the
// list of tools (add, delete, edit) and a reset of the whole desktop.
//
// Contract: the look is edited on a copy taken when the page is made and reaches the desktop board only
// when the preferences are confirmed (TransferDataFromWindow), and then only as far as it changed: the
// pictures are read again only when their files changed, the notes restyled or re-laid only when their
// fonts changed. Tool additions, deletions, edits and the reset change the desktop and save "Desktop.db"
// at once, whatever the preferences dialog does afterwards. The page works on the program's desktop
// database (qmDesktopToolsDB) and reaches the desktop on screen through qmGetDesktopCtrl; without one,
// a confirmed look change still marks the board modified so that it is saved.
#pragma once

#include "toolhost/pinboardvisualproperties.h"

#include <wx/scrolwin.h>

class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxSpinCtrl;
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;
class wxFontSelectorCtrl;
class wxHtmlWindow;
class qmColourSwatch;
class qmDesktopCtrl;
class qmToolsDB;

class qmToolSettings : public wxScrolledWindow
{
public:
    enum
    {
        ID_DESKTOP_STYLE = 2040,
        ID_BACKGROUND_SWATCH = 2041,
        ID_USE_LOGO = 2042,
        ID_LOGO_SWATCH = 2043,
        ID_NOTE_FONT = 2044,
        ID_NOTE_COLOUR = 2045,
        ID_CAPTION_FONT = 2046,
        ID_NOTE_WIDTH = 2047,
        ID_NOTE_HEIGHT = 2048,
        ID_MIN_WIDTH = 2049,
        ID_MIN_HEIGHT = 2050,
        ID_SHOW_TOOLTIPS = 2051,
        ID_SHOW_CLOCK = 2052,
        ID_SHOW_CLOSE_BUTTON = 2053,
        ID_RESET_DESKTOP = 2054,
        ID_TOOL_LIST = 2055,
        ID_ADD_TOOL = 2056,
        ID_DELETE_TOOL = 2057,
        ID_EDIT_TOOL = 2058,
        ID_DESCRIPTION = 2059
    };

    qmToolSettings();
    qmToolSettings(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    // Applies what changed to the desktop; always true.
    bool TransferDataFromWindow() override;

    // Fills the list in board order and selects the index (-1: the current selection), else the first.
    void RefreshToolList(int index = -1);
    // The tool's description in the preview (-1: the selected tool; nothing selected empties it).
    void ShowToolDescription(int index = -1);
    void ClearToolDescription();
    // The notes of the desktop on screen brought up to date and arranged, and the Tools menu rebuilt.
    void UpdateDesktop();

    static bool ShowToolTips();

    void OnResetDesktop(wxCommandEvent& event);
    void OnSelectTool(wxCommandEvent& event);
    void OnAddTool(wxCommandEvent& event);
    void OnDeleteTool(wxCommandEvent& event);
    void OnEditTool(wxCommandEvent& event);
    void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);

    wxListBox* GetToolList() const { return m_toolList; }
    wxHtmlWindow* GetPreview() const { return m_preview; }
    const wxPinboardVisualProperties& GetLook() const { return m_look; }
    bool GetShowClock() const { return m_showClock; }
    bool GetUseLogo() const { return m_useLogo; }

private:
    void Init();
    // The desktop's look into the copy the controls edit, with fonts where missing.
    void TakeDesktopLook();
    // The program's desktop database, and the desktop on screen that shows its board (null when none).
    qmToolsDB* ToolsDB() const;
    qmDesktopCtrl* DesktopCtrl() const;

    wxChoice* m_styleChoice;
    qmColourSwatch* m_backgroundSwatch;
    qmColourSwatch* m_logoSwatch;
    wxFontSelectorCtrl* m_noteFont;
    qmColourSwatch* m_noteColour;
    wxFontSelectorCtrl* m_captionFont;
    wxSpinCtrl* m_noteWidth;
    wxSpinCtrl* m_noteHeight;
    wxSpinCtrl* m_minWidth;
    wxSpinCtrl* m_minHeight;
    wxListBox* m_toolList;
    wxHtmlWindow* m_preview;
    bool m_showClock;
    bool m_useLogo;
    wxPinboardVisualProperties m_look;

    wxDECLARE_DYNAMIC_CLASS(qmToolSettings);
    wxDECLARE_EVENT_TABLE();
};

// The page as the preferences dialog makes it.
wxWindow* qmMakeToolSettingsPage(wxWindow* parent, wxWindowID id);
