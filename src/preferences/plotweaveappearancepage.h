// The "Appearance" tab of the outliner's preferences page: how outlines look (sheet and card backgrounds,
// six fonts, card size, how cards show text and pictures, card order), for new projects or for the
// project the dialog was opened for, and how the focused card is marked (program-wide).
//
// Contract: the controls edit a working copy taken from the chosen target; switching the target reloads
// the copy and discards the edits. OK writes the copy into the target only when it differs from it (a
// project is then marked modified) and applies the change to the open outliner windows: fonts, styles,
// background colours and repaint, and for a changed card order or size the current sheet's cards are
// reordered and laid out again. The focus display is written to the live settings on every OK, and a
// change repaints every card canvas. The transfers always report success.
#pragma once

#include "toolhost/plotweavevisualproperties.h"

#include <wx/panel.h>

class wxChoice;
class wxCheckBox;
class wxColourSwatch;
class wxFontSelectorCtrl;
class wxNotebook;
class wxRadioButton;
class wxScrolledWindow;
class wxSpinCtrl;
class wxTextCtrl;
class qmPlotweaveDocument;

class qmPlotweaveAppearanceSettingsPage : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveAppearanceSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2078,
        ID_APPLY_TO_NEW_PROJECTS = 2083,
        ID_APPLY_TO_CURRENT_PROJECT = 2084,
        ID_NOTEBOOK = 2085,
        ID_CARD_PANEL = 2086,
        ID_CARD_BACKGROUND_STYLE = 2087,
        ID_CARD_BACKGROUND_SWATCH = 2088,
        ID_SUMMARY_FONT = 2089,
        ID_CONTENT_FONT = 2090,
        ID_ANNOTATION_FONT = 2091,
        ID_CARD_LABEL_FONT = 2092,
        ID_CARD_WIDTH = 2093,
        ID_CARD_HEIGHT = 2094,
        ID_DISPLAY_POLICY = 2095,
        ID_MATCH_NAMES = 2096,
        ID_MATCHING_NAMES = 2097,
        ID_ORDER_POLICY = 2098,
        ID_FOCUS_DISPLAY = 2099,
        ID_WINDOW_PANEL = 2100,
        ID_BACKGROUND_STYLE = 2101,
        ID_BACKGROUND_SWATCH = 2102,
        ID_TRACK_LABEL_FONT = 2103,
        ID_COLUMN_LABEL_FONT = 2104
    };

    qmPlotweaveAppearanceSettingsPage();
    qmPlotweaveAppearanceSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                                      const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The working set from the chosen target, and the appearance controls bound to it.
    void LoadProperties();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnApplyToNewProjects(wxCommandEvent& event);
    void OnApplyToCurrentProject(wxCommandEvent& event);
    void OnUpdateApplyToCurrentProject(wxUpdateUIEvent& event);

    static bool ShowToolTips();

    bool AppliesToNewProjects() const { return m_applyToNewProjects; }
    bool AppliesToCurrentProject() const { return m_applyToCurrentProject; }
    const qmPlotweaveVisualProperties& GetWorkingProperties() const { return m_properties; }

private:
    void Init();
    // The target's set reaches the windows that show it: every main window for the defaults, the
    // document's own main window for a project.
    void ApplyToNewProjects();
    void ApplyToCurrentProject(qmPlotweaveDocument* document);

    wxRadioButton* m_newProjectsButton;
    wxRadioButton* m_currentProjectButton;
    wxNotebook* m_notebook;
    wxScrolledWindow* m_cardPanel;
    wxChoice* m_cardBackgroundStyle;
    wxColourSwatch* m_cardBackgroundSwatch;
    wxFontSelectorCtrl* m_summaryFont;
    wxFontSelectorCtrl* m_contentFont;
    wxFontSelectorCtrl* m_annotationFont;
    wxFontSelectorCtrl* m_cardLabelFont;
    wxSpinCtrl* m_cardWidth;
    wxSpinCtrl* m_cardHeight;
    wxChoice* m_displayPolicy;
    wxCheckBox* m_matchNames;
    wxTextCtrl* m_matchingNamesCtrl;
    wxChoice* m_orderPolicy;
    wxChoice* m_focusDisplay;
    wxScrolledWindow* m_windowPanel;
    wxChoice* m_backgroundStyle;
    wxColourSwatch* m_backgroundSwatch;
    wxFontSelectorCtrl* m_trackLabelFont;
    wxFontSelectorCtrl* m_columnLabelFont;
    bool m_applyToNewProjects;
    bool m_applyToCurrentProject;
    wxString m_matchingNames;
    qmPlotweaveVisualProperties m_properties;
};
