// Bulk add: many labelled shapes placed on a collage in one step, in columns at the visible top left of
// the canvas, optionally linked, as one undoable "Add items".
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class qmCollageBulkAddDialog : public wxDialog
{
public:
    enum
    {
        ID_LABELS = 22001,
        ID_SHAPE = 22002,
        ID_LINKING = 22003
    };

    qmCollageBulkAddDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // One label per line; empty lines give no label, nothing else is removed.
    wxArrayString GetLabels() const;
    const wxString& GetShapeChoice() const { return m_shapeChoice; }
    const wxString& GetLinkingChoice() const { return m_linkingChoice; }
    void SetLabelsText(const wxString& text) { m_labelsText = text; }
    void SetShapeChoice(const wxString& text) { m_shapeChoice = text; }
    void SetLinkingChoice(const wxString& text) { m_linkingChoice = text; }

    static bool ShowToolTips();

private:
    void CreateControls();
    void OnHelp(wxCommandEvent& event);

    wxString m_linkingChoice;
    wxString m_shapeChoice;
    wxString m_labelsText;

    wxDECLARE_EVENT_TABLE();
};

// Labels split at line feeds, empty lines skipped.
wxArrayString qmCollageBulkAddLabels(const wxString& text);
