// The panel that edits a whole structure definition: optionally its name and description, and its list
// of levels, each edited, inserted, appended or deleted through the "Level Properties" dialog.
//
// Embedded in the new-project wizard, the sheet structure panel and the standard structure definitions
// dialog. It always works on its own copy: hosts hand a definition over with SetDefinition, call
// TransferDataFromWindow when they need the result, and read GetDefinition.
#pragma once

#include "outline/model/structuredefinition.h"

#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxBoxSizer;

enum
{
    qmLEVEL_STRUCTURE_SHOW_NAME = 0x1,
    qmLEVEL_STRUCTURE_SHOW_DESCRIPTION = 0x2
};

class qmLevelStructurePanel : public wxPanel
{
public:
    enum
    {
        ID_NAME = 8601,
        ID_DESCRIPTION = 8602,
        ID_LEVEL_LIST = 8603,
        ID_EDIT = 8604,
        ID_INSERT = 8605,
        ID_APPEND = 8606,
        ID_DELETE = 8607
    };

    qmLevelStructurePanel();
    qmLevelStructurePanel(int displayFlags, wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTAB_TRAVERSAL);

    void Init();
    bool Create(int displayFlags, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Works on a copy of the definition from now on; with refresh, the controls show it.
    void SetDefinition(const qmStructureDefinition& definition, bool refresh = true);
    // Not loaded any more; empties the controls. The working definition keeps its contents.
    void Clear();
    bool IsLoaded() const { return m_loaded; }
    qmLevelDefinition* GetLevel(int index) const { return m_definition.GetLevel(index); }
    qmStructureDefinition& GetDefinition() { return m_definition; }
    const qmStructureDefinition& GetDefinition() const { return m_definition; }
    int GetDisplayFlags() const { return m_displayFlags; }
    void RefreshLevelList();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();

    void OnEdit(wxCommandEvent& event);
    void OnUpdateEdit(wxUpdateUIEvent& event);
    void OnInsert(wxCommandEvent& event);
    void OnAppend(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);

private:
    // Opens the "Level Properties" dialog on the working level; true when it ended with OK.
    bool EditLevelInDialog(qmLevelDefinition& level);
    // Asks for a new level and adds it before `before` (appends when null).
    void AddNewLevel(qmLevelDefinition* before);
    int GetSelectedIndex() const;
    void ShowRows();

    wxBoxSizer* m_nameRow;
    wxTextCtrl* m_nameText;
    wxBoxSizer* m_descriptionRow;
    wxTextCtrl* m_descriptionText;
    wxListBox* m_levelList;
    qmStructureDefinition m_definition;
    int m_displayFlags;
    bool m_loaded;
    // The definition's name and description while the text boxes hold them.
    wxString m_nameValue;
    wxString m_descriptionValue;

    wxDECLARE_DYNAMIC_CLASS(qmLevelStructurePanel);
    wxDECLARE_EVENT_TABLE();
};
