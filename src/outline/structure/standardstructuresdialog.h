// The "Standard Structure Definitions" dialog: lists the application's standard structure definitions,
// adds, renames and deletes them, and edits the selected one's description and levels in an embedded
// level structure panel.
//
// It changes the set it is given in place. Every way of closing it (Close, the close box, Escape)
// applies the panel and saves the set to "StandardLevelDefinitions.levels"; a failed save asks whether
// to try again, and the set in memory keeps the edits either way.
#pragma once

#include "dialogs/scrollingdialog.h"

class WXDLLIMPEXP_FWD_CORE wxListBox;
class qmLevelStructurePanel;
class qmStructureTemplates;

class qmStandardLevelStructureDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_STANDARD_STRUCTURES_DIALOG = 8720,
        ID_DEFINITION_LIST = 8721,
        ID_ADD = 8722,
        ID_RENAME = 8723,
        ID_DELETE = 8724,
        ID_STRUCTURE_PANEL = 8725,
        HELP_TOPIC = 1077
    };

    qmStandardLevelStructureDialog();
    qmStandardLevelStructureDialog(qmStructureTemplates* templates, wxWindow* parent,
                                   wxWindowID id = ID_STANDARD_STRUCTURES_DIALOG,
                                   const wxString& caption = _("Standard Structure Definitions"),
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                                wxTAB_TRAVERSAL);
    bool Create(qmStructureTemplates* templates, wxWindow* parent, wxWindowID id = ID_STANDARD_STRUCTURES_DIALOG,
                const wxString& caption = _("Standard Structure Definitions"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    static bool ShowToolTips();

    // The panel's edits into the current definition of the set.
    void ApplyPanel();
    // Selects definition i and shows it in the panel.
    void ShowDefinition(int index);
    // Applies the panel, refills the list; shows the first definition when asked, else clears the panel.
    void RefreshList(bool selectFirst);

    wxListBox* GetDefinitionList() const { return m_definitionList; }
    qmLevelStructurePanel* GetStructurePanel() const { return m_structurePanel; }
    int GetCurrentIndex() const { return m_currentIndex; }

    void OnDefinitionSelected(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    // Saves the set, asking whether to try again while it cannot be written; false when the user gave up.
    bool SaveWithRetry();

    wxListBox* m_definitionList;
    qmLevelStructurePanel* m_structurePanel;
    qmStructureTemplates* m_templates;
    int m_currentIndex;

    wxDECLARE_DYNAMIC_CLASS(qmStandardLevelStructureDialog);
    wxDECLARE_EVENT_TABLE();
};
