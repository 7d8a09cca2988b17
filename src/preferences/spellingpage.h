// The "Spelling" preferences page: the dictionary every spelling check uses, the folders searched for
// dictionaries, the personal dictionary and the import of a downloaded dictionary, and which parts of
// an outline card the outliner's check reads.
//
// Contract: the language takes effect at OK (the transfer from the window): a newly chosen dictionary is
// loaded into the engine, "<None>" leaves the engine without one. A stored language that is not installed
// at the moment shows no selection and OK keeps it. The import acts at once and is not undone by Cancel.
#pragma once

#include <wx/scrolwin.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class qmSpellingSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmSpellingSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2186,
        ID_LANGUAGE = 2187,
        ID_SEARCH_PATH = 2188,
        ID_EDIT_PERSONAL_DICTIONARY = 2189,
        ID_IMPORT_DICTIONARY = 2190,
        ID_CHECK_SUMMARY = 2191,
        ID_CHECK_CONTENT = 2192,
        ID_CHECK_ANNOTATIONS = 2193
    };

    qmSpellingSettingsPage();
    qmSpellingSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // "<None>", then the installed dictionaries in the manager's order; keeping the selection selects the
    // same text again when it is still listed.
    void FillLanguages(bool keepSelection);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnEditPersonalDictionary(wxCommandEvent& event);
    void OnImportDictionary(wxCommandEvent& event);

    static bool ShowToolTips();

    wxChoice* GetLanguageChoice() const { return m_languageChoice; }
    wxTextCtrl* GetSearchPathCtrl() const { return m_searchPathCtrl; }

private:
    void Init();
    // Selects the entry of that text, ignoring case; false (selection unchanged) when none has it.
    bool SelectLanguage(const wxString& name);

    wxChoice* m_languageChoice;
    wxTextCtrl* m_searchPathCtrl;
    wxCheckBox* m_checkSummary;
    wxCheckBox* m_checkContent;
    wxCheckBox* m_checkAnnotations;
    wxString m_languageAtLoad;
};
