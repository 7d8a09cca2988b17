// The "Annotations" page of the sheet properties dialog: the titles of the text annotations that every card
// of a sheet should have, in the order cards get them.
//
// Contract: the panel edits its own list box only, never the sheet. The dialog that holds it reads the
// titles with GetAnnotationTitles after OK and builds the undoable "Edit Annotations" command from them.
// The titles are kept unique ignoring letter case; an empty title is never added.
#pragma once

#include <wx/arrstr.h>
#include <wx/panel.h>

class qmPlotweaveSheet;
class WXDLLIMPEXP_FWD_CORE wxListBox;

class qmDefaultAnnotationProperties : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(qmDefaultAnnotationProperties);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DEFAULT_ANNOTATIONS_PAGE = 9300,
        ID_ANNOTATION_LIST = 9301,
        ID_ADD_ANNOTATION = 9302,
        ID_EDIT_ANNOTATION = 9303,
        ID_DELETE_ANNOTATION = 9304,
        ID_MOVE_ANNOTATION_UP = 9305,
        ID_MOVE_ANNOTATION_DOWN = 9306
    };

    qmDefaultAnnotationProperties() = default;
    // The list starts with the sheet's titles (none without a sheet).
    qmDefaultAnnotationProperties(qmPlotweaveSheet* sheet, wxWindow* parent, wxWindowID id = ID_DEFAULT_ANNOTATIONS_PAGE,
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                  long style = wxTAB_TRAVERSAL);

    bool Create(qmPlotweaveSheet* sheet, wxWindow* parent, wxWindowID id = ID_DEFAULT_ANNOTATIONS_PAGE,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // The titles as the list shows them now, in order.
    wxArrayString GetAnnotationTitles() const;
    qmPlotweaveSheet* GetSheet() const { return m_sheet; }
    wxListBox* GetTitleList() const { return m_titleList; }

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnUpdateMoveUp(wxUpdateUIEvent& event);
    void OnUpdateMoveDown(wxUpdateUIEvent& event);

private:
    // Asks for a title; empty after Cancel or an empty answer.
    wxString AskTitle(const wxString& caption, const wxString& initial);
    // True when the list holds the title ignoring case; then the writer has been told so under the caption.
    bool RefuseDuplicate(const wxString& title, const wxString& caption);
    // Moves the selected title by one place (-1 up, +1 down), keeping it selected.
    void MoveSelection(int step);

    qmPlotweaveSheet* m_sheet = nullptr;
    wxListBox* m_titleList = nullptr;
};
