// The short wizard that sets up a new installation: the default folder for documents, the language
// of the program and two start-up choices, then a page of closing advice.
//
// Contract: made with id 25700 by the application's setup-wizard runner (qmQuillmereApp::RunSetupWizard
// at the first start and from the View menu); Run answers whether the writer finished it. The settings
// take effect as the pages are left (Cancel keeps what was already written). While a wizard exists,
// qmGetSetupWizard names it.
#pragma once

#include "dialogs/scrollingwizard.h"

#include <wx/wizard.h>

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

class qmSetupWizard : public wxScrollingWizard
{
    wxDECLARE_DYNAMIC_CLASS(qmSetupWizard);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_SETUP_WIZARD = 25700,
        ID_FOLDER_TEXT = 25706,
        ID_BROWSE_BUTTON = 25707,
        ID_LANGUAGE_COMBO = 25708,
        ID_TIPS_CHECKBOX = 25709,
        ID_BROWSER_CHECKBOX = 25710
    };

    qmSetupWizard() { Init(); }
    qmSetupWizard(wxWindow* parent, wxWindowID id = ID_SETUP_WIZARD, const wxPoint& pos = wxDefaultPosition);
    ~qmSetupWizard() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_SETUP_WIZARD, const wxPoint& pos = wxDefaultPosition);
    void CreateControls();
    // Runs from the first page; whether the writer finished.
    bool Run();

    const wxString& GetLanguageNameAtStart() const { return m_languageNameAtStart; }
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

private:
    void OnHelp(wxWizardEvent& event);

    wxWizardPage* m_firstPage = nullptr;
    wxString m_languageNameAtStart;
};

// The wizard that exists at the moment, or null.
qmSetupWizard* qmGetSetupWizard();

// The settings page: documents folder, language, start-up tips, internal browser.
class qmSetupWizardLocationPage : public wxWizardPageSimple
{
    wxDECLARE_DYNAMIC_CLASS(qmSetupWizardLocationPage);
    wxDECLARE_EVENT_TABLE();

public:
    qmSetupWizardLocationPage() = default;
    explicit qmSetupWizardLocationPage(wxWizard* wizard);

    bool Create(wxWizard* wizard);
    void CreateControls();
    // The controls' values written to the settings; a documents folder that does not exist is made
    // with its missing parents. Always true.
    bool TransferDataFromWindow() override;
    void OnBrowse(wxCommandEvent& event);

    static bool ShowToolTips() { return qmSetupWizard::ShowToolTips(); }
    wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

private:
    wxTextCtrl* m_folderText = nullptr;
    wxComboBox* m_languageCombo = nullptr;
};

// The closing advice, with a note to restart when the language was changed.
class qmSetupWizardFinishPage : public wxWizardPageSimple
{
    wxDECLARE_DYNAMIC_CLASS(qmSetupWizardFinishPage);

public:
    qmSetupWizardFinishPage() = default;
    explicit qmSetupWizardFinishPage(wxWizard* wizard);

    bool Create(wxWizard* wizard);
    void CreateControls();
    bool TransferDataToWindow() override;

    static bool ShowToolTips() { return qmSetupWizard::ShowToolTips(); }
    wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

private:
    wxStaticText* m_languageNote = nullptr;
};
