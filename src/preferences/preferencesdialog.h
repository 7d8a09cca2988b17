// The preferences dialog: every preference of the suite in one modal window, a tree of twelve pages
// beside the selected page, with OK, Cancel and Help below.
//
// Contract: the pages edit the application's live settings object directly, and configuration keys
// through their validators; the dialog copies the live settings when it is created and assigns the copy
// back on Cancel (Escape and the close box included). There is no OK handler: OK validates and
// transfers every page in tree order, each page applying what changed, and a page whose transfer fails
// keeps the dialog open. Keys that page buttons already wrote, and effects they already applied, stay
// on Cancel. One dialog exists at a time; pages reach its documents through the static accessors.
#pragma once

#include <functional>

#include "dialogs/scrollingpropertysheet.h"

class qmGeneralSettingsPage;
class qmGlobalAppearanceSettingsPage;
class qmPinboardDocument;
class qmPlotweaveDocument;
class qmSettings;
class qmSpellingSettingsPage;
class wxAdvancedSettingsPanel;
class wxBookCtrlBase;

class qmSettingsDialog : public wxScrollingPropertySheetDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmSettingsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // Window ids of the dialog and its pages; the help topic of each page is in the page table.
    enum
    {
        ID_PREFERENCES_DIALOG = 2000,
        ID_GENERAL_PAGE = 2001,
        ID_APPEARANCE_PAGE = 2023,
        ID_DESKTOP_PAGE = 2039,
        ID_PLOTWEAVE_PAGE = 2060,
        ID_SCRAPBOOKS_PAGE = 2145,
        ID_PINBOARDS_PAGE = 2158,
        ID_BOOKS_PAGE = 2180,
        ID_SPELLING_PAGE = 2186,
        ID_BROWSER_PAGE = 2194,
        ID_PRIVACY_PAGE = 2198,
        ID_HELPERS_PAGE = 2205,
        ID_ADVANCED_PAGE = 2208,
        ID_ADVANCED_SETTINGS_PANEL = 2209
    };

    qmSettingsDialog();
    qmSettingsDialog(qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id = ID_PREFERENCES_DIALOG,
                     const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~qmSettingsDialog() override;

    // An empty title gives "Quillmere Preferences". False only when the program has no live settings.
    bool Create(qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id = ID_PREFERENCES_DIALOG,
                const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreatePages();

    // Selects the page of exactly that (translated) title; false, selection unchanged, when none has it.
    bool SelectPage(const wxString& title);
    // Selects the tab of exactly that title in the Plotweave page's notebook, whichever page is shown.
    bool SelectSubPage(const wxString& title);
    // The help topic of the selected page (and tab); 0 for none.
    int GetSelectedHelpTopic() const;

    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    // Shift+F1: the help text of the control clicked next.
    void OnContextHelp(wxCommandEvent& event);

    static bool ShowToolTips();
    // The open dialog's documents; null without a dialog or without the document.
    static qmPlotweaveDocument* GetOutlineDocument();
    static qmPinboardDocument* GetPinboardDocument();
    // The settings as they were when the open dialog was shown (what Cancel puts back); null without one.
    static const qmSettings* GetSettingsWhenShown();

    qmGeneralSettingsPage* GetGeneralPage() const { return m_generalPage; }
    qmGlobalAppearanceSettingsPage* GetAppearancePage() const { return m_appearancePage; }
    wxAdvancedSettingsPanel* GetAdvancedSettingsPanel() const { return m_advancedSettingsPanel; }

private:
    void Init();
    wxWindow* CreateToolPage(const wxString& title, wxWindowID id);
    void CreateAdvancedPage();

    qmGeneralSettingsPage* m_generalPage;
    qmGlobalAppearanceSettingsPage* m_appearancePage;
    // Pages that other libraries bring (registered by title); an empty page until their tool lands.
    wxWindow* m_desktopPage;
    wxWindow* m_plotweavePage;
    wxWindow* m_scrapbookPage;
    wxWindow* m_pinboardPage;
    wxWindow* m_booksPage;
    qmSpellingSettingsPage* m_spellingPage;
    wxWindow* m_browserPage;
    wxWindow* m_privacyPage;
    wxWindow* m_helpersPage;
    wxWindow* m_advancedPage;
    wxAdvancedSettingsPanel* m_advancedSettingsPanel;
    qmPlotweaveDocument* m_outlineDocument;
    qmPinboardDocument* m_pinboardDocument;
    qmSettings* m_backupSettings;

    // Changes the copy Cancel puts back as well as the live settings.
    friend void qmPreferencesChangeForGood(const std::function<void(qmSettings&)>& change);
};

// Opens the dialog as qmSettings::ShowPreferencesDialog promises: the page of that title when one has it,
// the Plotweave page's tab of the sub-page title, shown modally and destroyed. The pages edit the live
// settings, which the settings given must be.
void qmRunPreferencesDialog(qmSettings& settings, const wxString& pageName, const wxString& subPageName,
                            wxObject* document, wxWindow* parent);
// Installs (or removes) the preferences dialog and the editor size dialog as the program's runners.
void qmInstallPreferences(bool install);
