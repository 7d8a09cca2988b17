// The Structure page of the sheet properties dialog: picks the sheet's levels from the standard
// structure definitions, copies the structure of another sheet of the document, or edits the levels
// in the embedded level structure panel.
//
// The page never writes into the sheet: the edited definition stays in GetLevelStructurePanel(), where
// the sheet properties dialog loads the sheet's own definition and reads the result on OK.
#pragma once

#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxComboBox;
class qmLevelStructurePanel;
class qmPlotweaveDocument;
class qmPlotweaveSheet;

class qmSheetStructurePanel : public wxPanel
{
public:
    enum
    {
        ID_SHEET_STRUCTURE_PANEL = 8650,
        ID_STANDARD_DEFINITIONS = 8651,
        ID_LEVEL_STRUCTURE = 8652,
        ID_IMPORT = 8653
    };

    qmSheetStructurePanel();
    qmSheetStructurePanel(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                          wxWindowID id = ID_SHEET_STRUCTURE_PANEL, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    bool Create(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                wxWindowID id = ID_SHEET_STRUCTURE_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    void CreateControls();

    qmLevelStructurePanel* GetLevelStructurePanel() const { return m_levelPanel; }
    wxComboBox* GetStandardDefinitionList() const { return m_standardList; }

    void OnStandardDefinitionSelected(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnUpdateImport(wxUpdateUIEvent& event);

private:
    // The names of the document's sheets other than the edited one, in document order.
    wxArrayString GetOtherSheetNames() const;

    wxComboBox* m_standardList;
    qmLevelStructurePanel* m_levelPanel;
    qmPlotweaveSheet* m_sheet;
    qmPlotweaveDocument* m_document;

    wxDECLARE_DYNAMIC_CLASS(qmSheetStructurePanel);
    wxDECLARE_EVENT_TABLE();
};
