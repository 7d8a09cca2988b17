// The "General" preferences page: what opens at start-up, tool tips, tool tabs, the picture format, the
// documents folder and the display language.
//
// Contract: the controls are bound to the live settings and to configuration keys; OK (the transfer from
// the window) stores them, applies tool tips, the outline document limit, tool tabs and the picture
// format at once, and tells the writer, once per change, when the language or the Plotweave-only choice
// needs a restart. Nothing is stored before OK. The transfers always report success.
#pragma once

#include <wx/scrolwin.h>

class wxChoice;
class wxTextCtrl;

class qmGeneralSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmGeneralSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2001,
        ID_SHOW_SPLASH_SCREEN = 2002,
        ID_LOAD_LAST_PLOTWEAVE = 2003,
        ID_LOAD_LAST_SCRAPBOOK = 2004,
        ID_LOAD_LAST_NOTEBOOK = 2005,
        ID_LOAD_LAST_JOURNAL = 2006,
        ID_LOAD_LAST_PINBOARD = 2007,
        ID_SHOW_TIP = 2008,
        ID_SHOW_COOKIE = 2009,
        ID_SHOW_TECH_TIP = 2010,
        ID_SHOW_WRITING_TIP = 2011,
        ID_SHOW_TOOL_TIPS = 2012,
        ID_SHOW_TASKBAR_ICON = 2013,
        ID_PLOTWEAVE_ONLY = 2014,
        ID_ADD_TO_FAVOURITES = 2015,
        ID_USE_TOOL_TABS = 2016,
        ID_CUSTOMISE_TOOLBARS = 2017,
        ID_IMAGE_FORMAT = 2019,
        ID_DOCUMENT_DIR = 2020,
        ID_BROWSE_DOCUMENT_DIR = 2021,
        ID_LANGUAGE = 2022
    };

    qmGeneralSettingsPage();
    qmGeneralSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnCustomiseToolbars(wxCommandEvent& event);
    void OnUpdateCustomiseToolbars(wxUpdateUIEvent& event);
    void OnBrowseDocuments(wxCommandEvent& event);

    static bool ShowToolTips();

    wxTextCtrl* GetDocumentDirCtrl() const { return m_documentDirCtrl; }
    wxChoice* GetLanguageChoice() const { return m_languageChoice; }

private:
    void Init();

    wxTextCtrl* m_documentDirCtrl;
    wxChoice* m_languageChoice;
};
