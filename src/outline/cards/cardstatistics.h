// The "Statistics" page of the card properties: words, pages and duration of the card shown, beside the
// same figures for its rozudivid, column, level, sheet and the whole document, and the running totals up
// to the card's column on its rozudivid and level.
//
// Contract: the figures are recomputed lazily. Invalidate (called by the card editor whenever the card's
// text or duration changes) only marks them stale; the panel recomputes on SetCard when it is shown, on
// Update (the notebook calls it when the page is selected) and in idle time once the user has paused for
// more than two seconds. Every recompute first commits the content pane's text into its card, and reuses
// the cards' cached word counts, so that only edited cards are counted again. The panel always works on
// the main window's outline document.
#pragma once

#include <wx/panel.h>

class qmPlotweaveCard;
class qmPlotweaveDocument;
class wxHtmlWindow;
class wxIdleEvent;

class qmCardStatisticsPropertiesPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(qmCardStatisticsPropertiesPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_HTML_WINDOW = 1701
    };
    // Seconds of quiet after the last change before idle time recomputes.
    static constexpr long RefreshDelaySeconds = 2;

    qmCardStatisticsPropertiesPanel();
    qmCardStatisticsPropertiesPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // A different card makes the figures stale; no card empties the page. With a card, a shown panel with
    // stale figures recomputes at once. The document argument is not used (see the contract above).
    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The figures are stale from now; idle time waits for a pause after this.
    void Invalidate();
    // Recomputes when stale or forced.
    void Update(bool force);
    using wxPanel::Update;
    // An empty page.
    void Clear();
    // The page for the card shown, on the main window's outline document; empty when there is none.
    wxString BuildHtml();

    bool IsUpToDate() const { return m_upToDate; }
    qmPlotweaveCard* GetCard() const { return m_card; }
    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

protected:
    void OnIdle(wxIdleEvent& event);
    // Commits the content pane, marks the figures up to date and shows the page.
    void Recompute();
    // Whether the panel can be seen (it and its parents shown).
    bool IsPanelShown() const;
    // Seconds of the local clock, or the test clock when one is set.
    long Now() const;

    void Init();

    wxHtmlWindow* m_htmlWindow;
    bool m_upToDate;
    qmPlotweaveCard* m_card;
    long m_lastChangeTime;

private:
    friend class qmCardStatisticsTestAccess;
    // Replace the local clock and the content pane's commit (tests); null restores each.
    static long (*sm_clock)();
    static void (*sm_contentCommitter)(qmCardStatisticsPropertiesPanel* panel);
};

// The card editor changed the text or the duration of the open card: the statistics page of the active
// pane set of the document's outline view is stale from now. Nothing happens without such a page.
void qmCardStatisticsInvalidate(qmPlotweaveDocument* document);

// The page for the card on the document, with the words per page (below 1: 600) and whether hidden
// rozudivids count; empty when there is no document or card or the card is on no sheet's level.
wxString qmCardStatisticsBuildHtml(qmPlotweaveDocument* document, qmPlotweaveCard* card, int wordsPerPage,
                                   bool includeHidden);
