// The outline tool's report pane: the template choice, the scope choice, the preferences button and the
// report window, whose links lead back to cards and columns of the outline.
//
// Contract: the window set creates the pane once ("Report") and keeps its report window and template
// choice; the view fills the report window (qmPlotweaveView::UpdateReportPane). Report windows anywhere in
// the program decide their links through qmReportPaneFollowLink, which qmInstallReportPane installs; the
// outline editor installs it at start-up. UpdateAllReportWindows refreshes every main window's report.
#pragma once

#include "toolhost/editorpanes.h"

#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxBitmapButton;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_HTML wxHtmlLinkInfo;
class qmPlotweaveReportWindow;
class qmPlotweaveView;

enum
{
    qmID_REPORT_TEMPLATE_CHOICE = 3101,
    qmID_REPORT_PREFERENCES = 3102,
    qmID_REPORT_WINDOW = 3103,
    qmID_REPORT_SCOPE_CHOICE = 3104,
    qmID_REPORT_EDIT_ELEMENTS = 3110,
    qmID_REPORT_EDIT_PARAGRAPHS = 3111,
    qmREPORT_PANE_HELP_TOPIC = 1020
};

// The editor container around the report window, with the template menu as its context menu.
class qmReportContainerWindow : public qmEditorContainerWindow
{
public:
    qmReportContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    ~qmReportContainerWindow() override;

    // The menu for the current template ("Misc/ReportStyle"); null when there is none. The container keeps
    // it until the next request.
    wxMenu* BuildContextMenu();
    wxMenu* GetContextMenu() const { return m_contextMenu; }

    void OnContextMenu(wxContextMenuEvent& event);

private:
    wxMenu* m_contextMenu = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveReportPanel : public wxPanel
{
public:
    qmPlotweaveReportPanel() { Init(); }
    qmPlotweaveReportPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Init();
        Create(parent, id, pos, size, style);
    }

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Selects the scope without its handler storing or regenerating anything.
    void SetScopeSelection(int index);
    void ApplyAppearance(bool refresh);
    // The view of the current card canvas of the outline tool in the main window holding the panel.
    qmPlotweaveView* GetView() const;
    static bool ShowToolTips();

    wxChoice* GetTemplateChoice() const { return m_templateChoice; }
    wxChoice* GetScopeChoice() const { return m_scopeChoice; }
    wxBitmapButton* GetPreferencesButton() const { return m_preferencesButton; }
    qmPlotweaveReportWindow* GetReportWindow() const { return m_reportWindow; }
    qmReportContainerWindow* GetContainer() const { return m_container; }

    void OnTemplateSelected(wxCommandEvent& event);
    void OnScopeSelected(wxCommandEvent& event);
    void OnReportPreferences(wxCommandEvent& event);
    void OnUpdateReportPreferences(wxUpdateUIEvent& event);
    void OnEditTemplateElements(wxCommandEvent& event);
    void OnEditTemplateParagraphs(wxCommandEvent& event);

private:
    // Opens the current template's editor on the page; saves and refreshes after OK.
    void EditCurrentTemplate(int page);

    wxChoice* m_templateChoice;
    wxChoice* m_scopeChoice;
    wxBitmapButton* m_preferencesButton;
    qmPlotweaveReportWindow* m_reportWindow;
    qmReportContainerWindow* m_container;
    bool m_scopeChangeSuppressed;

    wxDECLARE_CLASS(qmPlotweaveReportPanel);
    wxDECLARE_EVENT_TABLE();
};

// Refreshes the report of every main window (not dialogs or floating editors).
void UpdateAllReportWindows(bool setFontSize, bool invalidateCache);

// Decides a link clicked in a report window: cards and columns of the outline, web addresses outside the
// program, anything else loaded as a page. Nothing at all without a main window holding a card canvas.
void qmReportPaneFollowLink(qmPlotweaveReportWindow* window, const wxHtmlLinkInfo& link);
// Installs (or removes) qmReportPaneFollowLink as the report windows' link handler.
void qmInstallReportPane(bool install);
