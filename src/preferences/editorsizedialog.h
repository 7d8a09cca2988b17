// The small dialog that an editor window opens for itself ("Window Appearance Properties"): the width
// limit of its kind of window and the fill of the space beside it.
//
// Contract: the flag chooses the limit: true the limit of editor windows, false that of the report
// window; the fill is the one shared background either way. OK writes the live settings and re-applies
// the window appearance of every main window at once (the settings reach the store at exit); Cancel
// writes nothing.
#pragma once

#include "dialogs/scrollingdialog.h"

class wxCheckBox;
class wxChoice;
class wxColourSwatch;
class wxSpinCtrl;

class qmEditorSizePropertiesDialog : public wxScrollingDialog
{
    wxDECLARE_CLASS(qmEditorSizePropertiesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_MAX_WIDTH = 2079,
        ID_FILL_STYLE = 2080,
        ID_RESTRICT_WIDTH = 2081,
        ID_FILL_SWATCH = 2082
    };
    // The help topic of the dialog.
    static constexpr int HelpTopic = 1126;

    qmEditorSizePropertiesDialog();
    qmEditorSizePropertiesDialog(bool otherWindows, wxWindow* parent, wxWindowID id = wxID_ANY,
                                 const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = wxSize(400, 300),
                                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls();

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    static bool ShowToolTips();

    bool EditsOtherWindows() const { return m_otherWindows; }
    wxCheckBox* GetRestrictCheckBox() const { return m_restrictCheckBox; }
    wxSpinCtrl* GetWidthSpin() const { return m_widthSpin; }
    wxChoice* GetFillChoice() const { return m_fillChoice; }
    wxColourSwatch* GetFillSwatch() const { return m_fillSwatch; }

private:
    wxCheckBox* m_restrictCheckBox = nullptr;
    wxSpinCtrl* m_widthSpin = nullptr;
    wxChoice* m_fillChoice = nullptr;
    wxColourSwatch* m_fillSwatch = nullptr;
    bool m_otherWindows = true;
};
