// Grid geometry: recalculating a level's columns from its cards, the tag search that decides which cards
// and columns are shown, where columns, track rows and cards lie in pixels, and what lies under a point.
#include "outline/model/document.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/checkedxml.h"
#include "foundation/text/stringlists.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace
{
const int GeometryLeftMargin = 10;
const int GeometryPitchExtra = 14;
const int GeometryColumnEdge = 7;
const int GeometryCollapsedWidth = 30;
const int GeometryWrapSlack = 7;
const int GeometryRowExtra = 10;
const int GeometryFirstRowTop = 60;
const int GeometryMasterGap = 20;
const int GeometryTopStrip = 5;
const int GeometryLinkCornerWidth = 12;
const int GeometryLinkCornerHeight = 11;

bool GeometryWraps(const qmPlotweaveDocument* document)
{
    return (document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP) != 0;
}

// The width a column takes in the layout: collapsed, shown or hidden.
int GeometryLayoutWidth(const qmPlotweaveDocument* document, const qmPlotweaveColumn* column)
{
    if (column->GetCollapsedMarker() != -1)
        return GeometryCollapsedWidth;
    if (!column->IsShown())
        return 0;
    return (document->GetVisualProperties().GetCardWidth() + GeometryPitchExtra) * column->GetSubcolumns();
}

int GeometryRowBottom(const qmPlotweaveDocument* document, int visualRow)
{
    const int H = document->GetVisualProperties().GetCardHeight();
    return visualRow * (H + GeometryRowExtra) + GeometryFirstRowTop + 2 * (H / 2);
}

// A column's rectangle: in the wrapping layout its layout row's band, else a tall strip.
wxRect GeometryColumnRect(const qmPlotweaveDocument* document, const qmPlotweaveColumn* column, int tracksHeight)
{
    const int width = GeometryLayoutWidth(document, column);
    if (GeometryWraps(document))
        return wxRect(column->GetX() - GeometryColumnEdge, column->GetYOffset(), width, tracksHeight);
    return wxRect(column->GetX() - GeometryColumnEdge, 0, width, 100000);
}

bool GeometryFindInList(const wxArrayString& list, const wxString& text, bool wholeWords, bool matchCase)
{
    for (const wxString& item : list)
        if (FindTextInString(item, text, wholeWords, matchCase))
            return true;
    return false;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Settings

bool qmPlotweaveDocument::ShowMasterTrack()
{
    return qmGetPlotweaveServices().ReadSettingBool("Misc/ShowMasterTrack", false);
}

// ---------------------------------------------------------------------------------------------------
// Recalculation and tag search

void qmPlotweaveLevel::RecalcColumns(qmPlotweaveDocument* document)
{
    if (m_columns.GetCount() == 0)
        m_columns.SetCount(1);
    for (int i = 0; i < m_columns.GetCount(); i++)
        m_columns.GetColumn(i)->SetSubcolumns(0);
    const bool master = qmPlotweaveDocument::ShowMasterTrack();
    // The cards' columns from the index's arrays, not card by card through the tracks' lists.
    const qmCardSearchIndex& index = GetSearchIndex();
    const std::vector<int>& columns = index.GetColumns();
    for (size_t t = 0; t < index.GetTracks().size(); ++t)
    {
        if (!index.GetTracks()[t]->GetShowInWindow())
            continue;
        for (size_t i = index.GetTrackStart(t); i < index.GetTrackStart(t + 1); ++i)
        {
            const int column = columns[i];
            if (column < 0)
                continue;
            if (column >= m_columns.GetCount())
            {
                const int old = m_columns.GetCount();
                m_columns.SetCount(column + 1);
                for (int i = old; i < m_columns.GetCount(); i++)
                    m_columns.GetColumn(i)->SetSubcolumns(0);
            }
            if (master)
                m_columns.GetColumn(column)->SetSubcolumns(m_columns.GetColumn(column)->GetSubcolumns() + 1);
        }
    }
    for (int i = 0; i < m_columns.GetCount(); i++)
        if (m_columns.GetColumn(i)->GetSubcolumns() == 0)
            m_columns.GetColumn(i)->SetSubcolumns(1);
    if (document)
        ApplyTagSearch(document);
    m_columns.FillCardLists(this);
}

void qmPlotweaveColumns::FillCardLists(qmPlotweaveLevel* level)
{
    for (qmPlotweaveColumn* column : m_columns)
        column->GetCards().Clear();
    if (!level)
        return;
    // In the tracks' order, each track's cards in their order, as the index lists them.
    const qmCardSearchIndex& index = level->GetSearchIndex();
    const std::vector<qmPlotweaveCard*>& cards = index.GetCards();
    const std::vector<int>& columns = index.GetColumns();
    for (size_t i = 0; i < cards.size(); ++i)
        if (columns[i] >= 0 && columns[i] < m_count)
            m_columns[columns[i]]->GetCards().Append(cards[i]);
}

void qmPlotweaveSheet::RecalcLevels(qmPlotweaveDocument* document)
{
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        node->GetData()->RecalcColumns(document);
}

void qmPlotweaveSheet::FillColumnCardLists()
{
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        node->GetData()->GetColumns().FillCardLists(node->GetData());
}

void qmPlotweaveDocument::RecalcLevel(qmPlotweaveLevel* level)
{
    if (level)
        level->RecalcColumns(this);
}

void qmPlotweaveDocument::RecalcAllLevels()
{
    for (qmPlotweaveSheetList::compatibility_iterator node = m_sheets.GetSheets().GetFirst(); node; node = node->GetNext())
        node->GetData()->RecalcLevels(this);
}

void qmPlotweaveDocument::ApplyTagSearch(qmPlotweaveLevel* level)
{
    if (level)
        level->ApplyTagSearch(this);
}

int qmPlotweaveCard::CountMatchingTags(qmPlotweaveDocument* document, const std::vector<const qmCardTag*>& tags) const
{
    const unsigned long searchRevision = document->GetSearchRevision();
    SearchCache& cache = GetSearchCache();
    if (cache.matchDocument == document && cache.matchSearchRevision == searchRevision &&
        cache.matchTextRevision == m_textRevision)
        return cache.matchCount;
    int count = 0;
    if (document->GetTagSearchMode() == qmTAG_SEARCH_TEXT)
        count = ContainsText(document->GetTagSearchText(), document->GetTagSearchOptions()) ? 1 : 0;
    else
        for (const qmCardTag* tag : tags)
        {
            if (!tag)
                continue;
            const bool matched = (tag->GetStyle() & qmCARD_TAG_VIRTUAL)
                                     ? ContainsText(tag->GetSearchText(), tag->GetSearchOptions())
                                     : HasTag(tag->GetName());
            if (matched)
                count++;
        }
    cache.matchDocument = document;
    cache.matchSearchRevision = searchRevision;
    cache.matchTextRevision = m_textRevision;
    cache.matchCount = count;
    return count;
}

void qmPlotweaveLevel::ApplyTagSearch(qmPlotweaveDocument* document)
{
    const int mode = document->GetTagSearchMode();
    const wxArrayString& active = document->GetActiveTags();
    const bool tagMode = mode == qmTAG_SEARCH_MATCH_ALL || mode == qmTAG_SEARCH_MATCH_ANY || mode == qmTAG_SEARCH_MATCH_NONE;
    const bool searching = (tagMode && !active.IsEmpty()) || (mode == qmTAG_SEARCH_TEXT && !document->GetTagSearchText().empty());
    // Read through a const document: asking for the tag list to change it would count as a new search.
    const qmCardTagList& tagList = static_cast<const qmPlotweaveDocument*>(document)->GetCardTags();
    std::vector<const qmCardTag*> tags;
    if (searching && tagMode)
        for (const wxString& name : active)
            tags.push_back(tagList.GetTag(tagList.IndexOf(name)));
    // The cards are walked in the index's array, not from list link to list link. A text search asks
    // only the cards the index lists: the others hold the text in none of their fields.
    const qmCardSearchIndex& index = GetSearchIndex();
    const bool textSearch = searching && mode == qmTAG_SEARCH_TEXT;
    std::vector<const qmPlotweaveCard*> mayMatch;
    if (textSearch)
    {
        wxLowerSearchNeedle needle;
        index.ListCardsThatMayHold(needle.FormOf(document->GetTagSearchText()), mayMatch);
    }
    // Per column in use: 0 without cards, 1 with cards of which none matches, 2 with a match.
    const int columnCount = m_columns.GetCount();
    std::vector<unsigned char> columnMatches(size_t(std::max(0, columnCount)), 0);
    const std::vector<qmPlotweaveCard*>& cards = index.GetCards();
    const std::vector<int>& columns = index.GetColumns();
    // The flags are worked out first and written after, the writes started a few cards ahead.
    std::vector<signed char> shownFlags(cards.size(), searching ? -1 : 1);
    for (size_t i = 0; i < cards.size() && searching; ++i)
    {
        qmPlotweaveCard* card = cards[i];
        const int column = columns[i];
        if (column < 0 || column >= columnCount)
            continue;
        const int j = textSearch && !std::binary_search(mayMatch.begin(), mayMatch.end(), card)
                          ? 0
                          : card->CountMatchingTags(document, tags);
        bool shown = false, match = false;
        switch (mode)
        {
        case qmTAG_SEARCH_TEXT:
        case qmTAG_SEARCH_MATCH_ANY:
            shown = match = j > 0;
            break;
        case qmTAG_SEARCH_MATCH_ALL:
            shown = j > 0;
            match = j == static_cast<int>(tags.size());
            break;
        default:
            shown = match = j == 0;
            break;
        }
        shownFlags[i] = shown ? 1 : 0;
        columnMatches[column] = std::max<unsigned char>(columnMatches[column], match ? 2 : 1);
    }

    index.SetShown(shownFlags);
    const qmPlotweaveLevel* parentLevel =
        m_levelNumber > 0 && m_sheet ? m_sheet->GetLevel(m_levelNumber - 1) : nullptr;
    for (int i = 0; i < columnCount; i++)
    {
        qmPlotweaveColumn* column = m_columns.GetColumn(i);
        if (searching && columnMatches[i] == 1)
        {
            column->SetShown(false);
            column->SetCollapsedMarker(-1);
            continue;
        }
        const int parentIndex = parentLevel ? parentLevel->GetColumns().FindColumnForChild(i, false) : -1;
        const qmPlotweaveColumn* parent = parentIndex >= 0 ? parentLevel->GetColumns().GetColumn(parentIndex) : nullptr;
        if (parent && !parent->IsExpanded())
        {
            column->SetShown(false);
            if (i == parent->GetRange().GetLow())
                column->SetCollapsedMarker(parentLevel->GetLevelNumber());
            continue;
        }
        column->SetShown(true);
        column->SetCollapsedMarker(-1);
    }
}

bool qmPlotweaveCard::IsContentTooDeep() const
{
    if (!IsContentXml())
        return false;
    if (const std::string* utf8 = m_content.GetUtf8())
        return wxXmlNestsTooDeeply(utf8->data(), utf8->size());
    return wxXmlNestsTooDeeply(m_content.Get());
}

wxString qmPlotweaveCard::GetPlainContent() const
{
    // Plain content is its own plain text; rich content is converted once per change of the summary or
    // content, which every setter of them marks.
    if (!IsContentXml())
        return m_content.Get();
    RareFields& rare = Rare();
    if (!rare.plainContentValid || rare.plainContentRevision != m_wordsRevision)
    {
        rare.plainContent = RichTextXmlToPlainText(m_content.Get());
        rare.plainContentRevision = m_wordsRevision;
        rare.plainContentValid = true;
    }
    return rare.plainContent;
}

void qmPlotweaveCard::AppendLowerSummary(std::string& text) const
{
    if (const std::string* summary = m_summary.GetUtf8())
        wxAppendLowerSearchFormUtf8(*summary, text);
    else
        wxAppendLowerSearchForm(m_summary.Get(), text);
}

void qmPlotweaveCard::AppendLowerSearchText(std::string& text) const
{
    AppendLowerSummary(text);
    text += '\n';
    // Plain content held as UTF-8 is lowered as it is, without a wide copy.
    if (const std::string* utf8 = GetPlainContentUtf8())
        wxAppendLowerSearchFormUtf8(*utf8, text);
    else
        wxAppendLowerSearchForm(GetPlainContent(), text);
}

const std::string* qmPlotweaveCard::GetPlainContentUtf8() const
{
    return IsContentXml() ? nullptr : m_content.GetUtf8();
}

const std::string& qmPlotweaveCard::GetLowerSearchText() const
{
    SearchCache& cache = GetSearchCache();
    if (!cache.lowerSearchValid || cache.lowerSearchRevision != m_wordsRevision)
    {
        // Sized once for what the lower form mostly takes (as many bytes as UTF-8 content): grown in steps
        // and trimmed after, every card's text was copied three times.
        const std::string* utf8 = m_content.GetUtf8();
        const std::string* summary = m_summary.GetUtf8();
        std::string lower;
        lower.reserve((summary ? summary->size() : 0) + 1 + (utf8 ? utf8->size() : 0));
        AppendLowerSearchText(lower);
        // Kept for the card's life: no more room than the text needs.
        if (lower.capacity() > lower.size() + lower.size() / 8)
            lower.shrink_to_fit();
        cache.lowerSearchText.swap(lower);
        cache.lowerSearchRevision = m_wordsRevision;
        cache.lowerSearchValid = true;
    }
    return cache.lowerSearchText;
}

bool qmPlotweaveCard::MayHoldInSummaryOrContent(const std::string& lowerForm) const
{
    return wxLowerSearchFormMayHold(GetLowerSearchText(), lowerForm);
}

bool qmPlotweaveCard::ContainsText(const wxString& text, int options) const
{
    const bool matchCase = (options & qmCARD_TEXT_MATCH_CASE) != 0;
    const bool wholeWords = (options & qmCARD_TEXT_WHOLE_WORDS) != 0;
    // The filter asks every card of a level for one text in turn: its lower form is made once.
    static thread_local wxLowerSearchNeedle needle;
    const bool mayHold = (options & (qmCARD_TEXT_SUMMARY | qmCARD_TEXT_CONTENT)) != 0 &&
                         MayHoldInSummaryOrContent(needle.FormOf(text));
    if (mayHold && (options & qmCARD_TEXT_SUMMARY) && FindTextInString(m_summary.Get(), text, wholeWords, matchCase))
        return true;
    // The content's words, not the markup it is stored in.
    if (mayHold && (options & qmCARD_TEXT_CONTENT) && FindTextInString(GetPlainContent(), text, wholeWords, matchCase))
        return true;
    if ((options & qmCARD_TEXT_SETTING) &&
        (FindTextInString(m_location, text, wholeWords, matchCase) || FindTextInString(m_time, text, wholeWords, matchCase) ||
         FindTextInString(m_locationDetails, text, wholeWords, matchCase)))
        return true;
    if ((options & qmCARD_TEXT_ANNOTATIONS) && GetNotes().FindNoteContainingText(text, wholeWords, matchCase) != -1)
        return true;
    if ((options & qmCARD_TEXT_PLAYERS) && GeometryFindInList(GetPlayers(), text, wholeWords, matchCase))
        return true;
    if ((options & qmCARD_TEXT_TAGS) && GeometryFindInList(GetTags(), text, wholeWords, matchCase))
        return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Layout

int qmPlotweaveLevel::GetVisualRow(int row) const
{
    EnsureVisualRows();
    if (row < 0 || row >= static_cast<int>(m_visualRows.size()))
        return row < 0 ? -1 : m_shownTrackCount - 1;
    return m_visualRows[row];
}

const qmCardSearchIndex& qmPlotweaveLevel::GetSearchIndex() const
{
    m_searchIndex.Update(*this);
    return m_searchIndex;
}

int qmPlotweaveLevel::GetShownTrackCount() const
{
    EnsureVisualRows();
    return m_shownTrackCount;
}

void qmPlotweaveLevel::EnsureVisualRows() const
{
    if (m_visualRowsGeneration == qmGetOutlineModelGeneration() && m_visualRows.size() == m_tracks.GetCount())
        return;
    m_visualRows.clear();
    m_lastShownTrackIndex = -1;
    int shown = 0;
    for (qmPlotweaveTrackList::compatibility_iterator t = m_tracks.GetFirst(); t; t = t->GetNext())
    {
        if (t->GetData()->GetShowInWindow())
        {
            shown++;
            m_lastShownTrackIndex = static_cast<int>(m_visualRows.size());
        }
        m_visualRows.push_back(shown - 1);
    }
    m_shownTrackCount = shown;
    m_visualRowsGeneration = qmGetOutlineModelGeneration();
}

bool qmPlotweaveLevel::LayoutColumns(qmPlotweaveDocument* document, wxWindow* window, bool refresh)
{
    RecalcColumns(document);
    if (!window)
    {
        m_layoutRows = 1;
        return true;
    }
    int x = GeometryLeftMargin;
    if (!GeometryWraps(document))
    {
        for (int i = 0; i < m_columns.GetCount(); i++)
        {
            qmPlotweaveColumn* column = m_columns.GetColumn(i);
            column->SetX(x);
            column->SetYOffset(0);
            column->SetLayoutRow(0);
            x += GeometryLayoutWidth(document, column);
        }
        m_layoutRows = 1;
    }
    else
    {
        const int clientWidth = window->GetClientSize().GetWidth();
        const int tracksHeight = CalcTracksHeight(document);
        int row = 0, yOffset = 0;
        for (int i = 0; i < m_columns.GetCount(); i++)
        {
            qmPlotweaveColumn* column = m_columns.GetColumn(i);
            const int width = GeometryLayoutWidth(document, column);
            if (x > GeometryLeftMargin && x + width + GeometryWrapSlack > clientWidth)
            {
                row++;
                x = GeometryLeftMargin;
                yOffset = (tracksHeight + 4) * row;
            }
            column->SetX(x);
            column->SetLayoutRow(row);
            column->SetYOffset(yOffset);
            x += width;
        }
        m_layoutRows = row + 1;
    }
    if (refresh)
    {
        if (qmPlotweaveCanvasLink* canvas = qmGetCanvasLink(window))
            canvas->UpdateScrollbars();
        window->Refresh();
        if (m_sheet && m_sheet->GetPageWindow())
            if (qmPlotweaveViewLink* view = document->GetViewLink())
                view->RefreshSheetLabels(m_sheet);
    }
    return true;
}

int qmPlotweaveDocument::CalcTrackY(const qmPlotweaveLevel* level, int row, bool master) const
{
    const int H = m_visualProperties.GetCardHeight();
    const int v = master ? level->GetShownTrackCount() : level->GetVisualRow(row);
    return v * (H + GeometryRowExtra) + H / 2 + GeometryFirstRowTop + (master ? GeometryMasterGap : 0);
}

int qmPlotweaveTrack::CalcY(qmPlotweaveDocument* document, const qmPlotweaveLevel* level) const
{
    return document->CalcTrackY(level, m_row, false);
}

int qmPlotweaveLevel::CalcTracksHeight(qmPlotweaveDocument* document) const
{
    const int H = document->GetVisualProperties().GetCardHeight();
    if (qmPlotweaveDocument::ShowMasterTrack())
        return GetShownTrackCount() * (H + GeometryRowExtra) + H / 2 + 80 + H / 2;
    int v = -1;
    if (GetShownTrackCount() > 0)
        v = GetVisualRow(GetLastShownTrackRow());
    return v * (H + GeometryRowExtra) + H / 2 + GeometryFirstRowTop + H / 2;
}

int qmPlotweaveDocument::GetSubcolumnX(const qmPlotweaveLevel* level, int column, int subcolumn) const
{
    const qmPlotweaveColumn* col = level->GetColumns().GetColumn(column);
    return (col ? col->GetX() : 0) + subcolumn * (m_visualProperties.GetCardWidth() + GeometryPitchExtra);
}

int qmPlotweaveDocument::GetColumnWidth(const qmPlotweaveLevel* level, int column) const
{
    if (column < 0 || column >= level->GetColumns().GetCount())
        return -1;
    return (m_visualProperties.GetCardWidth() + GeometryPitchExtra) * level->GetColumns().GetSubcolumnCount(column);
}

int qmPlotweaveDocument::GetColumnEdgeX(const qmPlotweaveLevel* level, int column, bool right) const
{
    const qmPlotweaveColumn* col = level->GetColumns().GetColumn(column);
    if (!col)
        return 0;
    if (!right)
        return col->GetX() - GeometryColumnEdge;
    return col->GetX() + GeometryLayoutWidth(this, col) - GeometryColumnEdge;
}

int qmPlotweaveDocument::FindColumnAtX(const qmPlotweaveLevel* level, int x) const
{
    int boundary = GeometryLeftMargin;
    for (int i = 0; i < level->GetColumns().GetCount(); i++)
    {
        const qmPlotweaveColumn* column = level->GetColumns().GetColumn(i);
        if (x <= boundary)
            return i;
        if (column->GetCollapsedMarker() != -1)
            boundary += GeometryCollapsedWidth;
        else if (column->IsShown())
        {
            const int width = GeometryLayoutWidth(this, column);
            if (x < boundary + width / 2)
                return i;
            boundary += width;
        }
    }
    return 0;
}

wxRect qmPlotweaveLevel::GetColumnRect(int column, qmPlotweaveDocument* document) const
{
    const qmPlotweaveColumn* col = m_columns.GetColumn(column);
    if (!col)
        return wxRect();
    return GeometryColumnRect(document, col, GeometryWraps(document) ? CalcTracksHeight(document) : 0);
}

qmPlotweaveTrack* qmPlotweaveDocument::GetLevelTrack(const qmPlotweaveLevel* level, int index) const
{
    return level ? level->GetTrack(index) : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Cards in the grid

bool qmPlotweaveCard::IsShown(const qmPlotweaveLevel* level) const
{
    if (!m_shown)
        return false;
    if (!level || m_column < 0 || m_column >= level->GetColumns().GetCount())
        return true;
    return level->GetColumns().GetColumn(m_column)->IsShown();
}

wxPoint qmPlotweaveCard::GetPosition(qmPlotweaveDocument* document, const qmPlotweaveLevel* level, bool master) const
{
    const qmPlotweaveColumn* column = m_column >= 0 && m_column < level->GetColumns().GetCount()
                                          ? level->GetColumns().GetColumn(m_column)
                                          : nullptr;
    const int W = document->GetVisualProperties().GetCardWidth();
    const int H = document->GetVisualProperties().GetCardHeight();
    int x = column ? column->GetX() : 0;
    if (master)
        x += m_subcolumn * (W + GeometryPitchExtra);
    int y = document->CalcTrackY(level, m_row, master) - H / 2;
    if (column && GeometryWraps(document))
        y += column->GetYOffset();
    return wxPoint(x, y);
}

wxRect qmPlotweaveCard::GetRect(qmPlotweaveDocument* document, const qmPlotweaveLevel* level, bool master) const
{
    return wxRect(GetPosition(document, level, master),
                  wxSize(document->GetVisualProperties().GetCardWidth(), document->GetVisualProperties().GetCardHeight()));
}

int qmPlotweaveCard::HitTest(const wxPoint& point, qmPlotweaveDocument* document, const qmPlotweaveLevel* level,
                             bool master) const
{
    if (master && !qmPlotweaveDocument::ShowMasterTrack())
        return qmCARD_HIT_NONE;
    if (m_column >= 0 && m_column < level->GetColumns().GetCount() && !level->GetColumns().GetColumn(m_column)->IsShown())
        return qmCARD_HIT_NONE;
    const wxPoint p = GetPosition(document, level, master);
    const int W = document->GetVisualProperties().GetCardWidth();
    const int H = document->GetVisualProperties().GetCardHeight();
    if (point.x < p.x || point.x > p.x + W || point.y < p.y || point.y > p.y + H)
        return qmCARD_HIT_NONE;
    if (HasLinks() && point.y >= p.y + H - GeometryLinkCornerHeight && point.x >= p.x + W - GeometryLinkCornerWidth)
        return qmCARD_HIT_LINK;
    if (point.y <= p.y + GeometryTopStrip)
        return qmCARD_HIT_TOP;
    return qmCARD_HIT_BODY;
}

void qmPlotweaveCard::Refresh(qmPlotweaveDocument* document, qmPlotweaveLevel* level, bool erase)
{
    if (!document)
        return;
    if (!level)
        level = document->GetSheets().FindLevelOfCard(this);
    qmPlotweaveViewLink* view = document->GetViewLink();
    if (!level || !view)
        return;
    qmPlotweaveCanvasLink* canvas = qmGetCanvasLink(view->GetSheetCanvas(level->GetSheet()));
    if (!canvas)
        return;
    const qmPlotweaveColumn* column = level->GetColumns().GetColumn(m_column);
    const int W = document->GetVisualProperties().GetCardWidth();
    const int H = document->GetVisualProperties().GetCardHeight();
    const int x = column ? column->GetX() : 0;
    const int yOffset = column && GeometryWraps(document) ? column->GetYOffset() : 0;
    const wxPoint origin = canvas->GetScrollOrigin();
    const int v = level->GetVisualRow(m_row);
    canvas->RefreshCardArea(wxRect(x - origin.x, v * (H + GeometryRowExtra) + GeometryFirstRowTop + yOffset - origin.y, W, H),
                            erase);
    if (qmPlotweaveDocument::ShowMasterTrack())
    {
        const int n = level->GetShownTrackCount();
        canvas->RefreshCardArea(wxRect(x + m_subcolumn * (W + GeometryPitchExtra) - origin.x,
                                       n * (H + GeometryRowExtra) + 80 + yOffset - origin.y, W, H),
                                erase);
    }
}

// ---------------------------------------------------------------------------------------------------
// Hits and cells

int qmPlotweaveDocument::HitTest(const qmPlotweaveLevel* level, const wxPoint& point, int& row, int& column,
                                 bool strict, int margin) const
{
    if (strict && (point.x <= 0 || point.y <= 0))
    {
        row = column = 0;
        return qmGRID_HIT_NOTHING;
    }
    const qmPlotweaveColumns& columns = level->GetColumns();
    auto firstTrackAbove = [&](int y, int yOffset) {
        int t = 0;
        for (qmPlotweaveTrackList::compatibility_iterator node = level->GetTracks().GetFirst(); node;
             node = node->GetNext(), t++)
            if (node->GetData()->GetShowInWindow() && GeometryRowBottom(this, level->GetVisualRow(t)) + yOffset > y)
                return t;
        return -1;
    };
    if (!GeometryWraps(this))
    {
        int result = qmGRID_HIT_COLUMN;
        column = columns.GetCount();
        for (int i = 0; i < columns.GetCount(); i++)
        {
            const qmPlotweaveColumn* col = columns.GetColumn(i);
            if (col->GetX() + GeometryLayoutWidth(this, col) - GeometryColumnEdge - margin > point.x)
            {
                column = i;
                break;
            }
        }
        if (column == columns.GetCount())
            result = qmGRID_HIT_RIGHT;
        const int track = firstTrackAbove(point.y, 0);
        if (track >= 0)
            row = track;
        else if (strict)
        {
            row = column = 0;
            return qmGRID_HIT_NOTHING;
        }
        else
        {
            row = level->GetShownTrackCount();
            result |= qmGRID_HIT_BELOW;
        }
        return result;
    }
    if (columns.GetCount() == 0)
        return qmGRID_HIT_NOTHING;
    int result = qmGRID_HIT_NOTHING;
    bool rowFound = false;
    const int tracksHeight = level->CalcTracksHeight(const_cast<qmPlotweaveDocument*>(this));
    for (int i = 0; i < columns.GetCount(); i++)
    {
        if (!GeometryColumnRect(this, columns.GetColumn(i), tracksHeight).Contains(point))
            continue;
        column = i;
        const int track = firstTrackAbove(point.y, columns.GetColumn(i)->GetYOffset());
        if (track >= 0)
        {
            row = track;
            rowFound = true;
            result = qmGRID_HIT_COLUMN;
        }
        else if (rowFound)
            result = qmGRID_HIT_COLUMN;
        else if (strict)
        {
            row = column = 0;
            result = qmGRID_HIT_NOTHING;
        }
        else
        {
            row = level->GetShownTrackCount();
            result = qmGRID_HIT_COLUMN | qmGRID_HIT_BELOW;
        }
    }
    return result;
}

qmPlotweaveCard* qmPlotweaveDocument::GetCardAt(const qmPlotweaveLevel* level, int row, int column, bool anyTrack) const
{
    const qmPlotweaveColumn* col = column >= 0 && column < level->GetColumns().GetCount()
                                       ? level->GetColumns().GetColumn(column)
                                       : nullptr;
    if (!col || !col->IsShown())
        return nullptr;
    if (anyTrack)
    {
        for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
            if (t->GetData()->GetShowInWindow())
                if (qmPlotweaveCard* card = t->GetData()->FindCardInColumn(column))
                    return card;
        return nullptr;
    }
    const qmPlotweaveTrack* track = level->GetTrack(row);
    if (!track || !track->GetShowInWindow())
        return nullptr;
    return track->FindCardInColumn(column);
}

bool qmPlotweaveDocument::CanMoveCardsBy(const qmPlotweaveLevel* level, const qmPlotweaveCardList& cards,
                                         int columnOffset, int rowOffset) const
{
    std::unordered_set<const qmPlotweaveCard*> moving;
    for (qmPlotweaveCardList::compatibility_iterator c = cards.GetFirst(); c; c = c->GetNext())
        moving.insert(c->GetData());
    // Many cards ask about many cells: one pass over the level answers them all.
    const bool useIndex = cards.GetCount() > 8;
    std::unordered_map<long long, qmPlotweaveCard*> cells;
    if (useIndex)
    {
        int t = 0;
        for (qmPlotweaveTrackList::compatibility_iterator node = level->GetTracks().GetFirst(); node;
             node = node->GetNext(), t++)
            for (qmPlotweaveCardList::compatibility_iterator c = node->GetData()->GetCards().GetFirst(); c; c = c->GetNext())
                cells.emplace((static_cast<long long>(t) << 32) | static_cast<unsigned int>(c->GetData()->GetColumn()),
                              c->GetData());
    }
    for (qmPlotweaveCardList::compatibility_iterator c = cards.GetFirst(); c; c = c->GetNext())
    {
        const int row = c->GetData()->GetRow() + rowOffset;
        const int column = c->GetData()->GetColumn() + columnOffset;
        if (row < 0 || row >= level->GetTrackCount() || column < 0 || column >= level->GetColumns().GetCount())
            return false;
        const qmPlotweaveCard* occupant = nullptr;
        if (!useIndex)
            occupant = GetCardAt(level, row, column, false);
        else if (level->GetColumns().GetColumn(column)->IsShown() && level->GetTrack(row)->GetShowInWindow())
        {
            auto found = cells.find((static_cast<long long>(row) << 32) | static_cast<unsigned int>(column));
            occupant = found == cells.end() ? nullptr : found->second;
        }
        if (occupant && !moving.count(occupant))
            return false;
    }
    return true;
}
