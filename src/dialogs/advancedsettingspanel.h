// The "Advanced" preferences page: every advanced setting in one property grid, a description of
// the selected one, and a search box with previous and next result buttons.
//
// The panel holds no copy: edits go straight into the document's settings (the document must
// outlive the panel or be replaced with SetDocument(nullptr)), and the document's hooks hear of
// each change. Transfers from the window commit the edit in progress first.
#pragma once

#include <wx/panel.h>

class wxAdvancedSettingsDocument;
class wxFixedSearchCtrl;
class wxPropertyEditorCtrl;
class wxPropertyGridEvent;
class wxStaticText;
class wxTextCtrl;

class wxAdvancedSettingsPanel : public wxPanel
{
public:
    enum
    {
        ID_ADVANCED_SETTINGS_EDITOR = 26801,
        ID_ADVANCED_SETTINGS_DESCRIPTION = 26802,
        ID_ADVANCED_SETTINGS_SEARCH = 26803,
        ID_ADVANCED_SETTINGS_PREVIOUS = 26804,
        ID_ADVANCED_SETTINGS_NEXT = 26805
    };

    wxAdvancedSettingsPanel() { Init(); }
    wxAdvancedSettingsPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Init();
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    // Shows the document's settings (not owned); none empties the page.
    void SetDocument(wxAdvancedSettingsDocument* document);
    wxAdvancedSettingsDocument* GetDocument() const { return m_document; }
    // Commits the current edit and shows the same document again.
    void Reload();
    // Selects the setting with the label in the grid.
    void SelectSetting(const wxString& label, bool focus);
    // A label to select at the next transfer to the window (without focusing the grid).
    void SetPendingSelection(const wxString& label) { m_pendingSelection = label; }
    const wxString& GetPendingSelection() const { return m_pendingSelection; }

    wxPropertyEditorCtrl* GetPropertyEditor() const { return m_editor; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // Finds the settings whose labels contain the search box's text (ignoring case) or match it as
    // a wildcard pattern, and selects the first.
    void Search();
    const wxArrayString& GetSearchResults() const { return m_searchResults; }
    int GetSearchPosition() const { return m_searchPosition; }

    // "../bitmaps/smallarrowleft.xpm" and "../bitmaps/smallarrowright.xpm": the left and right
    // arrows at 9 x 10 for this panel's display; an empty bitmap for other names.
    wxBitmap GetBitmapResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    void OnSettingSelected(wxPropertyGridEvent& event);
    void OnSettingChanged(wxPropertyGridEvent& event);
    void OnSearchText(wxCommandEvent& event);
    void OnSearchEnter(wxCommandEvent& event);
    void OnPreviousResult(wxCommandEvent& event);
    void OnNextResult(wxCommandEvent& event);
    void OnUpdatePreviousResult(wxUpdateUIEvent& event);
    void OnUpdateNextResult(wxUpdateUIEvent& event);

private:
    // Moves the current result by the step and selects it, focusing the grid; nothing at the ends.
    void StepSearchResult(int step);
    // The translated help of the setting with the label in the description box (empty for none).
    void ShowSettingHelp(const wxString& label);

    wxStaticText* m_headerCtrl;
    wxPropertyEditorCtrl* m_editor;
    wxTextCtrl* m_descriptionCtrl;
    wxAdvancedSettingsDocument* m_document;
    wxFixedSearchCtrl* m_searchCtrl;
    int m_searchPosition;
    wxArrayString m_searchResults;
    wxString m_pendingSelection;

    wxDECLARE_DYNAMIC_CLASS(wxAdvancedSettingsPanel);
    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxAdvancedSettingsPanel);
};
