// Asked before an outline project is printed or previewed: the report template to print with and the
// parts of the project to include. "Show next time" switches "General/ShowPrintSelectionsDialog" of the
// program's configuration store, which decides whether the print command asks at all.
//
// After OK the print command copies GetSelection into the document's selection (all-parts flag off) and
// prints with GetTemplateName; after Cancel it prints nothing.
#pragma once

#include "dialogs/scrollingdialog.h"
#include "outline/model/componentselection.h"

class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class qmExportComponentSelectionPanel;
class qmPlotweaveDocument;

class qmPrintSelectionsDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_TEMPLATE = 24601,
        ID_SELECTIONS = 24602,
        ID_SHOW_NEXT_TIME = 24603,
        ID_EDIT_TEMPLATE = 24604
    };

    qmPrintSelectionsDialog() { Init(); }
    qmPrintSelectionsDialog(bool preview, qmPlotweaveDocument* document, const qmPlotweaveComponentSelection& selection,
                            wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void Init();
    // The template name member is set before this.
    bool Create(bool preview, qmPlotweaveDocument* document, const qmPlotweaveComponentSelection& selection,
                wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls(const qmPlotweaveComponentSelection& selection);

    qmPlotweaveComponentSelection& GetSelection();
    void SetSelection(const qmPlotweaveComponentSelection& selection);
    bool BuildTree(qmPlotweaveDocument* document);
    // The stored name of the template chosen in the combo box; empty when none is chosen.
    wxString GetTemplateName() const;
    void SetTemplateName(const wxString& name) { m_templateName = name; }

    void OnTemplateSelected(wxCommandEvent& event);
    void OnEditTemplate(wxCommandEvent& event);
    void OnEditTemplateUpdate(wxUpdateUIEvent& event);
    void OnHelp(wxCommandEvent& event);
    static bool ShowToolTips();

    wxComboBox* GetTemplateCombo() const { return m_templateCombo; }
    qmExportComponentSelectionPanel* GetSelectionPanel() const { return m_selectionPanel; }
    wxStaticText* GetTitleText() const { return m_titleText; }

private:
    wxStaticText* m_titleText;
    wxStaticText* m_descriptionText;
    wxComboBox* m_templateCombo;
    qmExportComponentSelectionPanel* m_selectionPanel;
    wxString m_templateName;
    qmPlotweaveDocument* m_document;
    bool m_preview;

    wxDECLARE_DYNAMIC_CLASS(qmPrintSelectionsDialog);
    wxDECLARE_EVENT_TABLE();
};
