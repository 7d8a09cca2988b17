// The properties pane of the card editor: a notebook of four pages about the card being edited, in this order
// Tags, Links, Players and Statistics. The pane passes the card on to every page, enables and disables them
// together, applies the editor appearance to them and reloads them after an undo or redo.
//
// Contract: the pane keeps its four pages for its whole life, so no page can be closed or dragged out of the
// notebook; tabs may be reordered and split within it, and only these four pages may come back into it.
// Without a card the pane and its pages are disabled and empty. Selecting the Statistics page (index 3)
// brings its figures up to date only when they are stale.
#pragma once

#include "controls/droptargetnotebook.h"
#include "controls/editorcontainer.h"

class qmCardLinksPanel;
class qmCardTagProperties;
class qmEditorContainerWindow;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmCardEditorPlayersTab;
class qmCardStatisticsPropertiesPanel;

class qmCardPropertiesNotebook : public pvDropTargetNotebook
{
public:
    qmCardPropertiesNotebook() = default;
    qmCardPropertiesNotebook(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE)
    {
        Create(parent, id, pos, size, style);
    }

    // The drop-target notebook with the tab art of the program's theme while that theme is on.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);

    // Vetoes every close: the pane keeps pointers to its pages.
    void OnPageClose(wxAuiNotebookEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmCardPropertiesNotebook);
    wxDECLARE_EVENT_TABLE();
};

class qmCardPropertiesTab : public wxEditorContainerWindow
{
public:
    enum
    {
        PAGE_TAGS = 0,
        PAGE_LINKS = 1,
        PAGE_PLAYERS = 2,
        PAGE_STATISTICS = 3
    };
    // Tabs on top, split and reordered within the notebook, scroll buttons, no close buttons, no border.
    static constexpr long NOTEBOOK_STYLE =
        wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxBORDER_NONE;

    qmCardPropertiesTab(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreatePages();
    // Players, tags, links and statistics pages in this order; then enabled for a card, disabled without.
    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // Enabling enables the pane first, disabling disables it last.
    void EnablePanes(bool enable);
    // Tags, links and players reloaded from the card they show.
    void RefreshPages();
    void ApplyEditorSettings(bool relayout);

    void OnPageChanged(wxAuiNotebookEvent& event);

    qmCardPropertiesNotebook* GetNotebook() const { return m_notebook; }
    qmEditorContainerWindow* GetTagsContainer() const { return m_tagsContainer; }
    qmCardTagProperties* GetTagsPage() const { return m_tagsPage; }
    qmEditorContainerWindow* GetLinksContainer() const { return m_linksContainer; }
    qmCardLinksPanel* GetLinksPage() const { return m_linksPage; }
    qmCardEditorPlayersTab* GetPlayersPage() const { return m_playersPage; }
    qmCardStatisticsPropertiesPanel* GetStatisticsPage() const { return m_statisticsPage; }
    wxWindow* GetPageWindow(int page) const;

private:
    qmCardPropertiesNotebook* m_notebook = nullptr;
    qmEditorContainerWindow* m_tagsContainer = nullptr;
    qmCardTagProperties* m_tagsPage = nullptr;
    qmEditorContainerWindow* m_linksContainer = nullptr;
    qmCardLinksPanel* m_linksPage = nullptr;
    qmCardEditorPlayersTab* m_playersPage = nullptr;
    qmCardStatisticsPropertiesPanel* m_statisticsPage = nullptr;
    // The windows of pages 2 and 3, for the loops over all pages.
    wxWindow* m_playersWindow = nullptr;
    wxWindow* m_statisticsWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
