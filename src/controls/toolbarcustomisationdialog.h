// The dialog in which the user chooses, per registered toolbar, whether it is shown, whether it
// shows text labels (where its description allows them) and which of its tools it shows.
//
// The dialog edits the manager's descriptions directly and has no cancel: changes stay even
// when the window is closed with its close box. After ShowModal returns, the owner asks which
// toolbars changed and how (GetChangedToolBarNames and the Was/Were queries) and rebuilds,
// shows or hides those toolbars. Set the initial toolbar name and the tool-tips flag before
// Create; an empty or unknown name selects the first description.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dynarray.h>

class wxCheckBox;
class wxChoice;
class wxToolBarCustomisationManager;
class wxToolCheckListBox;
class wxUpdateUIEvent;

class wxToolBarCustomisationDialog : public wxDialog
{
public:
    enum
    {
        ID_SHOW_TOOLBAR = 10000,
        ID_SHOW_LABELS = 10001,
        ID_TOOLBAR_CHOICE = 10012,
        ID_TOOL_LIST = 10013
    };

    wxToolBarCustomisationDialog() = default;
    wxToolBarCustomisationDialog(wxToolBarCustomisationManager* manager, wxWindow* parent,
                                 wxWindowID id = wxID_ANY,
                                 const wxString& caption = _("Customise Toolbars"),
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxToolBarCustomisationManager* manager, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Customise Toolbars"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Shows the description at the position in the controls; nothing for an unknown position.
    void SelectToolBar(int position);

    // Which descriptions changed, by name in first-changed order, or by name or position.
    wxArrayString GetChangedToolBarNames() const;
    wxArrayString GetChangedToolBars() const { return GetChangedToolBarNames(); }
    bool WasToolBarChanged(const wxString& name) const { return HasPosition(m_changed, name); }
    bool WasToolBarChanged(int position) const { return m_changed.Index(position) != wxNOT_FOUND; }
    bool WasShownChanged(const wxString& name) const { return HasPosition(m_shownChanged, name); }
    bool WasShownChanged(int position) const { return m_shownChanged.Index(position) != wxNOT_FOUND; }
    bool WereLabelsChanged(const wxString& name) const { return HasPosition(m_labelsChanged, name); }
    bool WereLabelsChanged(int position) const { return m_labelsChanged.Index(position) != wxNOT_FOUND; }
    bool WereToolsChanged(const wxString& name) const { return HasPosition(m_toolsChanged, name); }
    bool WereToolsChanged(int position) const { return m_toolsChanged.Index(position) != wxNOT_FOUND; }
    bool HasShownChanged(const wxString& name) const { return WasShownChanged(name); }
    bool HasLabelsChanged(const wxString& name) const { return WereLabelsChanged(name); }
    bool HasToolsChanged(const wxString& name) const { return WereToolsChanged(name); }

    bool GetShowToolTips() const { return m_showToolTips; }
    void SetShowToolTips(bool show) { m_showToolTips = show; }
    const wxString& GetInitialToolBarName() const { return m_initialToolBarName; }
    void SetInitialToolBarName(const wxString& name) { m_initialToolBarName = name; }

    wxToolBarCustomisationManager* GetManager() const { return m_manager; }

    void OnToolBarChoice(wxCommandEvent& event);
    void OnShowToolBar(wxCommandEvent& event);
    void OnShowLabels(wxCommandEvent& event);
    void OnUpdateShowLabels(wxUpdateUIEvent& event);
    void OnToolToggled(wxCommandEvent& event);

protected:
    void CreateControls();

private:
    int GetSelectedPosition() const;
    bool SelectedAllowsLabels() const;
    // Adds the selected position to the changed record and to the specific one.
    void RecordChange(wxArrayInt& specific);
    bool HasPosition(const wxArrayInt& record, const wxString& name) const;

    wxChoice* m_toolBarChoice = nullptr;
    wxCheckBox* m_showToolBarCheck = nullptr;
    wxCheckBox* m_showLabelsCheck = nullptr;
    wxToolCheckListBox* m_toolList = nullptr;
    wxToolBarCustomisationManager* m_manager = nullptr;
    wxArrayInt m_changed;
    wxArrayInt m_shownChanged;
    wxArrayInt m_labelsChanged;
    wxArrayInt m_toolsChanged;
    bool m_showToolTips = false;
    wxString m_initialToolBarName;

    wxDECLARE_DYNAMIC_CLASS(wxToolBarCustomisationDialog);
    wxDECLARE_EVENT_TABLE();
};
