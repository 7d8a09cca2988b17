// The "Report" tab of the outliner's preferences page: the report template and the folder templates are
// loaded from, what the report pane shows and how, the text sizes of HTML reports, the file encodings of
// exported reports and the folder of the compiled-help compiler.
//
// Contract: two things act at once and are not undone by Cancel: a new template folder (the setting is
// written, the templates reloaded, the report panes regenerated) and the template manager, which saves
// what it creates or edits. Everything else is written on OK, which regenerates the report panes only
// when the template manager ran or something they show changed. The transfers always report success.
#pragma once

#include <wx/scrolwin.h>

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class qmPlotweaveReportSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveReportSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2105,
        ID_TEMPLATE = 2106,
        ID_BROWSE_AND_EDIT = 2107,
        ID_FOLDER = 2108,
        ID_BROWSE_FOLDER = 2109,
        ID_RESET_FOLDER = 2110,
        ID_SCOPE = 2111,
        ID_AUTO_REGENERATE = 2112,
        ID_PLAIN_TEXT = 2113,
        ID_INVOKE_APPLICATION = 2115,
        ID_DISPLAYED_SIZE_FIRST = 2116,
        ID_EXPORTED_SIZE_FIRST = 2121,
        ID_EDIT_ENCODINGS = 2126,
        ID_HELP_WORKSHOP = 2127,
        ID_BROWSE_HELP_WORKSHOP = 2128,
        ID_ENCODINGS_DIALOG = 3400
    };
    // Text sizes 0 ("Tiny") to 4 ("Huge").
    static constexpr int SizeCount = 5;

    qmPlotweaveReportSettingsPage();
    qmPlotweaveReportSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                                  const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The loaded templates' names (translated) into the choice, the first selected.
    void FillTemplateChoice();
    // A new template folder, at once: an exactly equal folder (letter case counts) changes nothing; the
    // default folder is stored as no custom folder; the templates are reloaded, the stored template (else
    // "Default", else the first) selected again and the report panes regenerated.
    void SetTemplateFolder(const wxString& folder);

    void OnBrowseAndEditTemplates(wxCommandEvent& event);
    void OnBrowseTemplateFolder(wxCommandEvent& event);
    void OnResetTemplateFolder(wxCommandEvent& event);
    void OnEditEncodings(wxCommandEvent& event);
    void OnBrowseHelpWorkshop(wxCommandEvent& event);

    static bool ShowToolTips();

    wxChoice* GetTemplateChoice() const { return m_templateChoice; }
    wxTextCtrl* GetFolderCtrl() const { return m_folderCtrl; }
    wxRadioButton* GetDisplayedSizeButton(int size) const { return m_displayedSize[size]; }
    wxRadioButton* GetExportedSizeButton(int size) const { return m_exportedSize[size]; }
    bool WereTemplatesEdited() const { return m_templatesEdited; }

private:
    void Init();
    // Selects the template of that name in the choice; false (selection unchanged) when none has it.
    bool SelectTemplateByName(const wxString& name);
    // The remembered template again, else "Default"; entry 0 only when neither is listed.
    void ReselectTemplate(const wxString& name);

    wxChoice* m_templateChoice;
    wxTextCtrl* m_folderCtrl;
    wxRadioButton* m_displayedSize[SizeCount];
    wxRadioButton* m_exportedSize[SizeCount];
    wxTextCtrl* m_helpWorkshopCtrl;
    wxString m_templateFolder;
    bool m_templatesEdited;
    int m_templateIndex;
};
