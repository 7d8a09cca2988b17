// The outliner's page of the preferences dialog ("Plotweave"): a notebook of four tabs, "General",
// "Appearance", "Report" and "Formatting", which the dialog selects by tab title. The General tab edits
// how outline projects open, auto-save and print, the switches of the outliner's windows and the
// statistics estimates.
//
// Contract: the tabs are bound to the live settings and to configuration keys; values reach the controls
// when the dialog initialises and go back on OK, tab by tab in tab order. OK on the General tab applies
// what changed to every open main window at once (card editor rows, outline tree, print size) and sets
// the outline document limit on every OK; the other values take effect where they are next read.
// Nothing is stored or applied before OK. The transfers always report success.
#pragma once

#include <wx/scrolwin.h>

class qmFormattingSettingsPage;
class qmPlotweaveAppearanceSettingsPage;
class qmPlotweaveReportSettingsPage;
class wxNotebook;

class qmPlotweaveSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveSettingsPage);

public:
    enum
    {
        ID_PAGE = 2060,
        ID_NOTEBOOK = 2061,
        ID_GENERAL_TAB = 2062,
        ID_APPEARANCE_TAB = 2078,
        ID_REPORT_TAB = 2105,
        ID_FORMATTING_TAB = 2129
    };

    qmPlotweaveSettingsPage();
    qmPlotweaveSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    static bool ShowToolTips();

    wxNotebook* GetNotebook() const { return m_notebook; }
    qmPlotweaveAppearanceSettingsPage* GetAppearancePage() const { return m_appearancePage; }
    qmPlotweaveReportSettingsPage* GetReportPage() const { return m_reportPage; }
    qmFormattingSettingsPage* GetFormattingPage() const { return m_formattingPage; }

private:
    wxNotebook* m_notebook;
    qmPlotweaveAppearanceSettingsPage* m_appearancePage;
    qmPlotweaveReportSettingsPage* m_reportPage;
    qmFormattingSettingsPage* m_formattingPage;
};

class qmPlotweaveGeneralSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveGeneralSettingsPage);

public:
    enum
    {
        ID_PAGE = 2062,
        ID_MULTIPLE_WINDOWS = 2063,
        ID_AUTO_SAVE = 2064,
        ID_AUTO_SAVE_MINUTES = 2065,
        ID_PRINT_SELECTIONS = 2066,
        ID_PRINT_SIZE = 2067,
        ID_SHOW_WELCOME = 2068,
        ID_SHOW_NEW_PROJECT_WIZARD = 2069,
        ID_SHOW_EXPORT_WIZARD = 2070,
        ID_SHOW_TRACK_SELECTOR = 2071,
        ID_SHOW_SCREENPLAY_CONTROLS = 2072,
        ID_FLATTEN_SCENES = 2073,
        ID_MOVE_WHOLE_COLUMN = 2074,
        ID_SCENE_TIMING_PRECISION = 2075,
        ID_WORDS_PER_PAGE = 2076,
        ID_INCLUDE_HIDDEN_TRACKS = 2077
    };

    qmPlotweaveGeneralSettingsPage();
    qmPlotweaveGeneralSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();
};

// The page's maker for the preferences dialog (registered under "Plotweave").
wxWindow* qmMakePlotweaveSettingsPage(wxWindow* parent, wxWindowID id);
