// The report template manager: look through the loaded templates, read each one's description, see a
// preview, choose the current one, add a template based on another, edit one and delete one.
//
// Contract for callers: show it modally and, on wxID_OK, take GetChosenName. Templates added or deleted
// stay added or deleted whatever the answer (the list and the templates folder change at once), so callers
// refill their own template lists after the dialog in every case. "General/UseProjectForPlotweavePreview"
// is written only on OK. Deleting is refused for the only template; "Misc/ReportStyle" moves to the first
// remaining template only when the deleted one was the current one.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_HTML wxHtmlWindow;
class wxConfigBase;
class qmPlotweaveDocument;
class qmPlotweaveReport;
class qmPlotweaveReportWindow;

class qmPlotweaveReportDialog : public wxDialog
{
public:
    enum
    {
        ID_REPORT_DIALOG = 4580,
        ID_REPORT_TEMPLATE_LIST = 4581,
        ID_REPORT_DESCRIPTION = 4582,
        ID_REPORT_PREVIEW = 4583,
        ID_REPORT_USE_PROJECT = 4584,
        ID_REPORT_ADD = 4587,
        ID_REPORT_EDIT = 4588,
        ID_REPORT_DELETE = 4589,
        ID_REPORT_OK = 5100,
        ID_REPORT_CANCEL = 5101,
        ID_REPORT_HELP = 5009,
        HELP_TOPIC = 1069
    };

    qmPlotweaveReportDialog();
    qmPlotweaveReportDialog(qmPlotweaveDocument* document, wxWindow* parent, const wxString& currentName,
                            const wxString& title);
    bool Create(qmPlotweaveDocument* document, wxWindow* parent, const wxString& currentName, const wxString& title);
    void CreateControls();
    void FillTemplateList();
    void UpdatePreview(const wxString& name);
    void ClearPreview();

    bool TransferDataToWindow() override { return wxDialog::TransferDataToWindow(); }
    bool TransferDataFromWindow() override { return wxDialog::TransferDataFromWindow(); }

    const wxString& GetChosenName() const { return m_chosenName; }
    qmPlotweaveReportWindow* GetPreviewWindow() const { return m_previewWindow; }
    wxHtmlWindow* GetDescriptionWindow() const { return m_descriptionWindow; }
    // The configuration store the check box is bound to (the project manager's, else the global one).
    static wxConfigBase* GetConfig();
    // The page shown when a template has no preview file.
    static wxString GetNoPreviewPage();

    void OnTemplateSelected(wxCommandEvent& event);
    void OnUseProjectClick(wxCommandEvent& event);
    void OnUpdateUseProject(wxUpdateUIEvent& event);
    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnUpdateEdit(wxUpdateUIEvent& event);
    void OnDeleteClick(wxCommandEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnHelpClick(wxCommandEvent& event);

private:
    // Runs the template editor on the template; true when it ended with OK.
    bool RunTemplateEditor(qmPlotweaveReport* report);
    // Saves the template, telling the writer when that failed.
    void SaveOrReport(qmPlotweaveReport* report);
    void SelectTemplate(const wxString& name);

    qmPlotweaveDocument* m_document = nullptr;
    wxHtmlWindow* m_descriptionWindow = nullptr;
    qmPlotweaveReportWindow* m_previewWindow = nullptr;
    wxString m_chosenName;
    wxListBox* m_templateList = nullptr;
    wxCheckBox* m_useProject = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveReportDialog);
    wxDECLARE_EVENT_TABLE();
};
