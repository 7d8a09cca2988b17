/*
 * Builds the four-page notebook of the card editor and passes each card, enable state and reload
 * on to its pages. The tab's constructor creates the notebook and pages, puts the notebook in the
 * pane, applies the editor appearance and registers a hook through which the tags page can be
 * reloaded from outside. SetCard then drives everything else: it hands the card to the pages and
 * enables or disables them to match. The notebook class vetoes page closing, because the tab holds
 * plain pointers to the pages for its whole life.
 */
#include "outline/cards/cardproperties.h"

#include "toolhost/editorpanes.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "outline/cards/cardlinkspanel.h"
#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardstatistics.h"
#include "outline/cards/cardtagproperties.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/playerstab.h"
#include "outline/cards/tagsearchpane.h"
#include "projects/projectmanager.h"


#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace
{
// The four tab pictures, drawn here so that they need no file or icon theme: a luggage tag, two chain
// links, a figure and a bar chart, on white made transparent.
enum CardPropertiesPicture
{
    CardPropertiesPictureTag,
    CardPropertiesPictureLink,
    CardPropertiesPicturePlayers,
    CardPropertiesPictureStatistics
};

// Draws a 16 by 16 picture through a memory DC and then masks out white. Whatever is left white,
// such as the hole in the tag, therefore shows the tab behind it.
wxBitmap CardPropertiesPageBitmap(CardPropertiesPicture picture)
{
    wxBitmap bitmap(16, 16, 24);
    {
        // The DC lives in its own block so that it has let go of the bitmap before the mask is
        // built from it; a bitmap should not be selected into a DC while it is used elsewhere.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        switch (picture)
        {
        case CardPropertiesPictureTag:
        {
            const wxPoint outline[] = {{1, 8}, {6, 3}, {14, 3}, {14, 13}, {6, 13}};
            dc.SetPen(wxPen(wxColour(120, 80, 20)));
            dc.SetBrush(wxBrush(wxColour(240, 200, 90)));
            dc.DrawPolygon(5, outline);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(6, 8, 1);
            break;
        }
        case CardPropertiesPictureLink:
            dc.SetPen(wxPen(wxColour(40, 80, 160), 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            // The two outlines overlap: the first covers x 1 to 9, the second 6 to 14. The
            // transparent brush keeps the second from painting over the first.
            dc.DrawRoundedRectangle(1, 5, 9, 6, 3);
            dc.DrawRoundedRectangle(6, 5, 9, 6, 3);
            break;
        case CardPropertiesPicturePlayers:
            dc.SetPen(wxPen(wxColour(60, 110, 60)));
            dc.SetBrush(wxBrush(wxColour(110, 180, 110)));
            dc.DrawCircle(8, 4, 3);
            // Angles 0 to 180 give the upper half of the ellipse, which makes the shoulders below
            // the head.
            dc.DrawEllipticArc(2, 8, 12, 12, 0, 180);
            break;
        case CardPropertiesPictureStatistics:
            dc.SetPen(wxPen(wxColour(90, 40, 40)));
            dc.SetBrush(wxBrush(wxColour(200, 90, 80)));
            // The bars share one base line: top plus height is 15 for each (9 + 6, 5 + 10, 2 +
            // 13).
            dc.DrawRectangle(2, 9, 3, 6);
            dc.DrawRectangle(7, 5, 3, 10);
            dc.DrawRectangle(12, 2, 3, 13);
            break;
        }
        dc.SelectObject(wxNullBitmap);
    }
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

// Reloads the Tags page of a pane set after the document's tag list changed in the tag search pane.
void CardPropertiesRefreshTagsPage(qmPlotweaveEditWindows* editWindows)
{
    // A pane set, properties tab or tags page that does not exist ends the call quietly, so the
    // hook may run when no card editor is open.
    qmCardPropertiesTab* tab = editWindows ? editWindows->GetPropertiesTab() : nullptr;
    if (qmCardTagProperties* tags = tab ? tab->GetTagsPage() : nullptr)
        tags->RefreshTags();
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Notebook

wxIMPLEMENT_DYNAMIC_CLASS(qmCardPropertiesNotebook, pvDropTargetNotebook);

wxBEGIN_EVENT_TABLE(qmCardPropertiesNotebook, pvDropTargetNotebook)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, qmCardPropertiesNotebook::OnPageClose)
wxEND_EVENT_TABLE()

bool qmCardPropertiesNotebook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style)
{
    if (!pvDropTargetNotebook::Create(parent, id, pos, size, style))
        return false;
    // The tab art is set on a notebook window that already exists, so this follows the successful
    // base Create.
    pmApplyThemeTabArt(this);
    return true;
}

void qmCardPropertiesNotebook::OnPageClose(wxAuiNotebookEvent& event)
{
    event.Veto();
}

// ---------------------------------------------------------------------------------------------------
// Tab

wxBEGIN_EVENT_TABLE(qmCardPropertiesTab, wxEditorContainerWindow)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, qmCardPropertiesTab::OnPageChanged)
wxEND_EVENT_TABLE()

qmCardPropertiesTab::qmCardPropertiesTab(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxEditorContainerWindow(parent, id, pos, size, style, 0)
{
    // The notebook fills the pane; the pages inside it follow the editor width setting themselves.
    SetNeverCentre(true);
    m_notebook = new qmCardPropertiesNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, NOTEBOOK_STYLE);
    // The pages must exist before ApplyEditorSettings, which walks over their containers. No
    // relayout is asked for at this point.
    CreatePages();
    SetEditorWindow(m_notebook);
    ApplyEditorSettings(false);
    // The tag search pane reloads this page through the hook after it changed the document's tags.
    qmSetTagsPageRefresher(&CardPropertiesRefreshTagsPage);
}

// Adds the pages in the order of the PAGE_ constants. OnPageChanged compares the event's page
// index with PAGE_STATISTICS, so a page inserted or moved here needs the constants changed with
// it.
void qmCardPropertiesTab::CreatePages()
{
    // Holds back repainting while the pages are added. It must be matched by the Thaw at the end,
    // or the notebook stays unpainted.
    m_notebook->Freeze();

    // Tags and links are each wrapped in an editor container, and the container, not the panel
    // inside it, becomes the notebook page. The panel is created as the container's child and then
    // named as its editor window.
    m_tagsContainer = new qmEditorContainerWindow(wxS("Tags"), m_notebook, wxID_ANY, wxDefaultPosition,
                                                  wxDefaultSize, 0);
    m_tagsPage = new qmCardTagProperties(m_tagsContainer, qmCardTagProperties::ID_CARD_TAG_PROPERTIES,
                                         wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    m_tagsContainer->SetEditorWindow(m_tagsPage);
    m_tagsContainer->InitBorderStyle();
    // The container repeats its panel's help text, so that context help over the area around the
    // panel gives the same answer.
    m_tagsContainer->SetHelpText(m_tagsPage->GetHelpText());
    m_notebook->AddPage(m_tagsContainer, _("Tags"), true, CardPropertiesPageBitmap(CardPropertiesPictureTag));

    m_linksContainer = new qmEditorContainerWindow(wxS("Links"), m_notebook, wxID_ANY, wxDefaultPosition,
                                                   wxDefaultSize, 0);
    m_linksPage = new qmCardLinksPanel(m_linksContainer, qmCardLinksPanel::ID_CARD_LINKS_PANEL, wxDefaultPosition,
                                       wxSize(400, 300), wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    m_linksContainer->SetEditorWindow(m_linksPage);
    m_linksContainer->InitBorderStyle();
    m_linksContainer->SetHelpText(m_linksPage->GetHelpText());
    m_notebook->AddPage(m_linksContainer, _("Links"), false, CardPropertiesPageBitmap(CardPropertiesPictureLink));

    m_playersPage = new qmCardEditorPlayersTab(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                               wxTAB_TRAVERSAL | wxNO_BORDER);
    m_playersWindow = m_playersPage;
    m_notebook->AddPage(m_playersWindow, _("Players"), false, CardPropertiesPageBitmap(CardPropertiesPicturePlayers));

    m_statisticsPage = new qmCardStatisticsPropertiesPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                                           wxTAB_TRAVERSAL);
    m_statisticsWindow = m_statisticsPage;
    m_notebook->AddPage(m_statisticsWindow, _("Statistics"), false,
                        CardPropertiesPageBitmap(CardPropertiesPictureStatistics));

    // The pages' ids are collected only now because several pages were created with wxID_ANY and
    // got their real ids on creation. Clearing first leaves these four as the only accepted ones.
    wxArrayInt& movable = m_notebook->GetAcceptedIds();
    movable.Clear();
    for (wxWindow* page : {static_cast<wxWindow*>(m_tagsContainer), static_cast<wxWindow*>(m_linksContainer),
                           m_playersWindow, m_statisticsWindow})
        movable.Add(page->GetId());

    m_notebook->Thaw();
}

// Gives the window that is the notebook page itself: for tags and links that is the container,
// whereas GetTagsPage and GetLinksPage give the panel inside. An index outside 0 to 3 gives null.
wxWindow* qmCardPropertiesTab::GetPageWindow(int page) const
{
    switch (page)
    {
    case PAGE_TAGS: return m_tagsContainer;
    case PAGE_LINKS: return m_linksContainer;
    case PAGE_PLAYERS: return m_playersWindow;
    case PAGE_STATISTICS: return m_statisticsWindow;
    default: return nullptr;
    }
}

// A null card goes through the same path: each page is told to drop its card first, and then the
// pane is disabled.
void qmCardPropertiesTab::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    if (m_playersPage)
        m_playersPage->SetCard(card, document);
    if (m_tagsPage)
        m_tagsPage->SetCard(card, document);
    if (m_linksPage)
        m_linksPage->SetCard(card, document);
    if (m_statisticsPage)
        m_statisticsPage->SetCard(card, document);
    EnablePanes(card != nullptr);
}

void qmCardPropertiesTab::EnablePanes(bool enable)
{
    if (enable)
        Enable(true);
    // Tags and links are switched at the inner panel, so their containers are affected only
    // through the pane itself. The pane is enabled before this loop because a child of a disabled
    // window does not count as enabled.
    for (wxWindow* page : {m_playersWindow, static_cast<wxWindow*>(m_tagsPage), static_cast<wxWindow*>(m_linksPage),
                           m_statisticsWindow})
    {
        if (!page)
            continue;
        page->Enable(enable);
        // The toolkit draws the page's labels afresh only when told: without this they stayed grey
        // after the pages came back into use, until something else redrew them.
        if (enable)
        {
            for (wxWindow* child : page->GetChildren())
                child->Refresh();
            page->Refresh();
        }
    }
    if (!enable)
        Enable(false);
}

// The statistics page is left out: it keeps its own stale flag and rebuilds its figures by that.
void qmCardPropertiesTab::RefreshPages()
{
    if (m_tagsPage)
        m_tagsPage->RefreshTags();
    if (m_linksPage)
        m_linksPage->Refresh();
    if (m_playersPage)
        m_playersPage->Refresh();
}

void qmCardPropertiesTab::ApplyEditorSettings(bool relayout)
{
    for (wxWindow* pane : {static_cast<wxWindow*>(m_tagsContainer), static_cast<wxWindow*>(m_linksContainer),
                           m_playersWindow})
    {
        // A page that is no editor container, or does not exist, is passed over. The statistics
        // page is not in the list, so the width limit does not reach it.
        auto* container = qmDynamicCast<wxEditorContainerWindow>(pane);
        if (!container)
            continue;
        qmCardPaneApplyEditorAppearance(container);
        // The layout comes after the settings are applied, so that it works with the new width
        // limit.
        if (relayout)
        {
            container->LayoutWindows();
            container->Refresh();
        }
    }
}

void qmCardPropertiesTab::OnPageChanged(wxAuiNotebookEvent& event)
{
    // Nested or foreign notebooks' changes belong to their owners; a split notebook's tab rows are the
    // notebook's children.
    auto* source = qmDynamicCast<wxWindow>(event.GetEventObject());
    if (!source || (source != m_notebook && source->GetParent() != m_notebook))
    {
        event.Skip();
        return;
    }
    if (event.GetSelection() == PAGE_STATISTICS && m_statisticsPage)
        m_statisticsPage->Update(false);
}
