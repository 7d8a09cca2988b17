#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;
class qmTool;

// Enters or changes one desktop tool: its title, location, description, large icon and whether
// the desktop shows it. The dialog edits the given tool in place; after wxID_OK the caller decides
// what to do with it. An OK stopped by a message may already have written the entries into the
// tool, so a caller that gets wxID_CANCEL must not rely on the tool being unchanged.
class qmToolPropertiesDialog : public wxDialog
{
public:
    enum
    {
        ID_TITLE = 11001,
        ID_LOCATION = 11002,
        ID_BROWSE_LOCATION = 11003,
        ID_DESCRIPTION = 11004,
        ID_ICON = 11007,
        ID_BROWSE_ICON = 11008,
        ID_SHOW = 11009
    };

    qmToolPropertiesDialog() = default;
    qmToolPropertiesDialog(qmTool* tool, wxWindow* parent, wxWindowID id = wxID_ANY,
                           const wxString& caption = _("Tool Properties"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(qmTool* tool, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Tool Properties"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    static bool ShowToolTips();

    void OnBrowseLocation(wxCommandEvent& event);
    void OnBrowseIcon(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    wxTextCtrl* m_titleCtrl = nullptr;
    wxTextCtrl* m_locationCtrl = nullptr;
    wxTextCtrl* m_descriptionCtrl = nullptr;
    wxTextCtrl* m_iconCtrl = nullptr;
    wxCheckBox* m_showCtrl = nullptr;
    qmTool* m_tool = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmToolPropertiesDialog);
    wxDECLARE_EVENT_TABLE();
};
