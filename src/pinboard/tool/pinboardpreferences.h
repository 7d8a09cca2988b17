// The "Pinboards" page of the preferences dialog: a notebook of three tabs, the pinboard's general
// switches (auto-save, saving on exit, what a drag on the background does, how new pictures are scaled),
// the look of new pinboards or of the open one, and the word lists behind the word tiles.
//
// Contract: the General tab binds its controls straight to the live settings and to configuration keys
// and keeps nothing of its own; on OK it also gives the board on screen the drag setting at once. The
// Appearance tab edits a working copy of the chosen target's look; switching the target reloads the copy
// and drops the edits, and OK writes the copy into the target only when it differs (a pinboard document
// is then marked modified and its notes follow a changed note font, text colour or caption font). Every
// transfer reports success. Some tabs share ids with the page and the notebook with a check box, as the
// program has always numbered them: the code reaches its controls through members, never by id.
#pragma once

#include "toolhost/pinboardvisualproperties.h"

#include <wx/scrolwin.h>

class qmPinboardAppearanceSettingsPage;
class qmPinboardGeneralSettingsPage;
class qmPinboardWindow;
class wtWordListSettingsDialog;
class wxChoice;
class wxColourSwatch;
class wxFontSelectorCtrl;
class wxNotebook;
class wxRadioButton;
class wxSpinCtrl;
class wxUpdateUIEvent;

class qmPinboardSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPinboardSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2158,
        ID_NOTEBOOK = 2159,
        ID_GENERAL_TAB = 2158,
        ID_APPEARANCE_TAB = 2169,
        ID_WORD_LISTS_TAB = 2179
    };

    qmPinboardSettingsPage() = default;
    qmPinboardSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    ~qmPinboardSettingsPage() override = default;
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    wxNotebook* GetNotebook() const { return m_notebook; }
    qmPinboardGeneralSettingsPage* GetGeneralPage() const { return m_generalPage; }
    qmPinboardAppearanceSettingsPage* GetAppearancePage() const { return m_appearancePage; }
    wtWordListSettingsDialog* GetWordListsPage() const { return m_wordListsPage; }

    static bool ShowToolTips();

private:
    wxNotebook* m_notebook = nullptr;
    qmPinboardGeneralSettingsPage* m_generalPage = nullptr;
    qmPinboardAppearanceSettingsPage* m_appearancePage = nullptr;
    wtWordListSettingsDialog* m_wordListsPage = nullptr;
};

class qmPinboardGeneralSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPinboardGeneralSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2158,
        ID_AUTO_SAVE = 2159,
        ID_AUTO_SAVE_DURATION = 2160,
        ID_SAVE_ON_EXIT = 2161,
        ID_DRAG_TO_SCROLL = 2162,
        ID_SCALE_PICTURE_MAX = 2163,
        ID_SCALE_NEVER = 2164,
        ID_SCALE_ALWAYS = 2165,
        ID_SCALE_ASK = 2166
    };

    qmPinboardGeneralSettingsPage() = default;
    qmPinboardGeneralSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                                  const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    ~qmPinboardGeneralSettingsPage() override = default;
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The settings and keys from the controls; the board on screen takes the drag setting at once.
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();
};

class qmPinboardAppearanceSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPinboardAppearanceSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2169,
        ID_APPLY_TO_NEW_PROJECTS = 2170,
        ID_APPLY_TO_CURRENT_PROJECT = 2171,
        ID_BACKGROUND_STYLE = 2172,
        ID_BACKGROUND_SWATCH = 2173,
        ID_NOTE_BACKGROUND = 2174,
        ID_DEFAULT_FONT = 2175,
        ID_CAPTION_FONT = 2176,
        ID_NOTE_WIDTH = 2177,
        ID_NOTE_HEIGHT = 2178
    };

    qmPinboardAppearanceSettingsPage();
    qmPinboardAppearanceSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                                     const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    ~qmPinboardAppearanceSettingsPage() override = default;
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The working look from the target (the built-in look under it), and the look controls bound to it.
    void LoadFromTarget();

    bool TransferDataFromWindow() override;

    void OnApplyToNewProjects(wxCommandEvent& event);
    void OnApplyToCurrentProject(wxCommandEvent& event);
    void OnUpdateApplyToCurrentProject(wxUpdateUIEvent& event);

    static bool ShowToolTips();

    bool AppliesToNewProjects() const { return m_applyToNewProjects; }
    bool AppliesToCurrentProject() const { return m_applyToCurrentProject; }
    const wxPinboardVisualProperties& GetWorkingLook() const { return m_look; }

private:
    void Init();
    void ApplyToNewProjects();
    void ApplyToCurrentProject();

    wxRadioButton* m_newProjectsButton;
    wxRadioButton* m_currentProjectButton;
    wxChoice* m_backgroundStyle;
    wxColourSwatch* m_backgroundSwatch;
    wxColourSwatch* m_noteBackgroundSwatch;
    wxFontSelectorCtrl* m_defaultFont;
    wxFontSelectorCtrl* m_captionFont;
    wxSpinCtrl* m_noteWidth;
    wxSpinCtrl* m_noteHeight;
    bool m_applyToNewProjects;
    bool m_applyToCurrentProject;
    // The note size of the working look, as the spin controls' validators need it.
    int m_noteWidthValue;
    int m_noteHeightValue;
    wxPinboardVisualProperties m_look;
};

// The pinboard tool's window in the program's main window, or null before the tool made it.
qmPinboardWindow* qmFindPinboardPreferencesWindow();

// The page as the preferences dialog makes it.
wxWindow* qmMakePinboardSettingsPage(wxWindow* parent, wxWindowID id);
