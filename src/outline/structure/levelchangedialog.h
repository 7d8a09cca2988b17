// The "Level Structure Change" dialog: when a sheet's new structure definition has another number of
// levels, asks where levels are deleted from (the first level or a chosen level) or where new ones go
// (before the first level, after the last level or before a chosen level).
//
// After wxID_OK, GetLevel gives the 1-based level from which levels are deleted or before which they are
// added; the caller changes the sheet from level GetLevel() - 1. Cancel abandons the change.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxRadioButton;
class WXDLLIMPEXP_FWD_CORE wxSpinCtrl;
class WXDLLIMPEXP_FWD_CORE wxBoxSizer;

class qmLevelChangeDialog : public wxDialog
{
public:
    enum
    {
        ID_LEVEL_CHANGE_DIALOG = 8700,
        ID_FIRST_CHOICE = 8701,
        ID_SECOND_CHOICE = 8702,
        ID_THIRD_CHOICE = 8703,
        ID_LEVEL = 8704,
        ID_MESSAGE = 8705,
        HELP_TOPIC = 1078
    };

    qmLevelChangeDialog();
    // levelDifference: the new level count minus levelCount (negative when levels are deleted).
    qmLevelChangeDialog(int levelDifference, int levelCount, wxWindow* parent, wxWindowID id = ID_LEVEL_CHANGE_DIALOG,
                        const wxString& caption = _("Level Structure Change"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    bool Create(int levelDifference, int levelCount, wxWindow* parent, wxWindowID id = ID_LEVEL_CHANGE_DIALOG,
                const wxString& caption = _("Level Structure Change"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataFromWindow() override;

    int GetLevel() const { return m_level; }
    int GetLevelDifference() const { return m_levelDifference; }
    int GetLevelCount() const { return m_levelCount; }
    static bool ShowToolTips();

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    // The texts, the second choice's visibility and the level box's range for the difference and count.
    void ApplyLevelDifference();

    wxStaticText* m_messageText;
    wxBoxSizer* m_choiceSizer;
    wxRadioButton* m_firstChoice;
    wxRadioButton* m_secondChoice;
    wxRadioButton* m_thirdChoice;
    wxSpinCtrl* m_levelBox;
    bool m_thirdChosen;
    bool m_firstChosen;
    bool m_secondChosen;
    int m_level;
    int m_levelDifference;
    int m_levelCount;

    wxDECLARE_DYNAMIC_CLASS(qmLevelChangeDialog);
    wxDECLARE_EVENT_TABLE();
};
