/*
 * Counts words and duration for the edited card and the groups it belongs to, and shows them as an
 * HTML table. Changes only mark the page stale: Invalidate clears m_upToDate and notes the time,
 * and the rebuild waits until the page is on screen and a pause has passed, or until Update or
 * SetCard asks for it. Every rebuild goes through Recompute, which first saves the content pane to
 * its card and then walks the document once to fill all sums. The page finds its document through
 * the window it sits in rather than keeping a pointer.
 */
#include "outline/cards/cardstatistics.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "controls/durationctrl.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/idlewake.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/cardviewseam.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/objectstables.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"

#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/time.h>

#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(qmCardStatisticsPropertiesPanel, wxPanel);

wxBEGIN_EVENT_TABLE(qmCardStatisticsPropertiesPanel, wxPanel)
    EVT_IDLE(qmCardStatisticsPropertiesPanel::OnIdle)
wxEND_EVENT_TABLE()

long (*qmCardStatisticsPropertiesPanel::sm_clock)() = nullptr;
// When set, Recompute calls this in place of CardStatisticsCommitActiveContent; sm_clock likewise
// replaces the system time in Now.
void (*qmCardStatisticsPropertiesPanel::sm_contentCommitter)(qmCardStatisticsPropertiesPanel*) = nullptr;

namespace
{
constexpr int CardStatisticsHelpTopic = 1019;

// Words and duration (tenths of a second) of a set of cards.
struct CardStatisticsSum
{
    // Sums are wider than the int figures of one card, so adding up a large document does not
    // overflow.
    long long words = 0;
    long long tenths = 0;

    void Add(long long w, long long d)
    {
        words += w;
        tenths += d;
    }
};

// The counting function fills in both figures; only the words are used here.
int CardStatisticsWords(qmPlotweaveCard& card)
{
    int words = 0;
    int characters = 0;
    qmCountCardContent(card, words, characters);
    return words;
}

// Narrows a sum to int by stopping at the limits instead of wrapping: with a 32-bit int,
// 3000000000 becomes 2147483647.
int CardStatisticsClampInt(long long value)
{
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

// Rounded percentage of part in whole; 0 when the whole is not above 0.
int CardStatisticsPercent(long long part, long long whole)
{
    if (whole <= 0)
        return 0;
    // Adding 0.5 before the cast cuts off the fraction rounds to the nearest whole number: 1 of 3
    // gives 33.83 and so 33, 2 of 3 gives 67.17 and so 67. This holds for parts that are not
    // negative.
    return static_cast<int>(static_cast<double>(part) * 100.0 / static_cast<double>(whole) + 0.5);
}

wxString CardStatisticsTitleRow(const wxString& title)
{
    return wxS("<tr><td colspan=4 bgcolor=\"#FFFFFF\" align=center><B>") + title + wxS("</B></td></tr>\n");
}

// Four cells, the first empty above the row labels. The title row spans the same four, so a column
// added here must be added there and in CardStatisticsRow as well.
wxString CardStatisticsHeadingRow(int wordsPerPage)
{
    return wxS("<tr><td></td><td><b>") + _("Words") + wxS("</b></td><td><b>") +
           wxString::Format(_("Pages (about %d w.p.p.)"), wordsPerPage) + wxS("</b></td><td><b>") + _("Duration") +
           wxS("</b></td></tr>\n");
}

// One figure row; the words cell is given whole, since the running rows add a percentage to it.
wxString CardStatisticsRow(const wxString& label, const wxString& wordsCell, long long words, long long tenths,
                           int wordsPerPage)
{
    // Pages are words divided by words per page, with one decimal: 1500 words at 600 give 2.5. The
    // divisor must not be 0, which qmCardStatisticsBuildHtml ensures before it builds any row.
    return wxS("<tr><td>") + label + wxS(":</td><td align=right>") + wordsCell + wxS("</td><td align=right>") +
           wxString::Format(wxS("%.1f"), static_cast<double>(words) / wordsPerPage) + wxS("</td><td align=right>") +
           wxDurationCtrl::FormatDuration(CardStatisticsClampInt(tenths)) + wxS("</td></tr>\n");
}

wxString CardStatisticsPlainRow(const wxString& label, const CardStatisticsSum& sum, int wordsPerPage)
{
    return CardStatisticsRow(label, wxString::Format(wxS("%lld"), sum.words), sum.words, sum.tenths, wordsPerPage);
}

wxString CardStatisticsRunningRow(const wxString& label, const CardStatisticsSum& running, long long total,
                                  int wordsPerPage)
{
    // The share is of words only; 1200 running words in a total of 3000 show as "1200 (40%)".
    const wxString cell =
        wxString::Format(wxS("%lld (%d%%)"), running.words, CardStatisticsPercent(running.words, total));
    return CardStatisticsRow(label, cell, running.words, running.tenths, wordsPerPage);
}

// The default commit: the content pane of the outline window set's active card editor pane set.
void CardStatisticsCommitActiveContent(qmCardStatisticsPropertiesPanel* panel)
{
    // Walks from the panel to the document, its first view, the view's windows and their edit
    // windows. A missing link anywhere ends the walk, and nothing is saved.
    qmPlotweaveDocument* document = qmCardPaneFindDocument(panel);
    auto* view = document ? qmDynamicCast<qmPlotweaveView>(document->GetFirstView()) : nullptr;
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    if (qmCardEditorContentWindow* content = panes ? panes->GetContentWindow() : nullptr)
        content->SaveContentToCard();
}
}

// Marks the statistics page of the document's first view as stale, if there is such a page.
// Nothing is counted here, so frequent calls cost little.
void qmCardStatisticsInvalidate(qmPlotweaveDocument* document)
{
    auto* view = document ? qmDynamicCast<qmPlotweaveView>(document->GetFirstView()) : nullptr;
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    qmCardPropertiesTab* tab = panes ? panes->GetPropertiesTab() : nullptr;
    if (qmCardStatisticsPropertiesPanel* page = tab ? tab->GetStatisticsPage() : nullptr)
        page->Invalidate();
}

// The page for the card on the document; the settings are read once by the caller.
wxString qmCardStatisticsBuildHtml(qmPlotweaveDocument* document, qmPlotweaveCard* card, int wordsPerPage,
                                   bool includeHidden)
{
    if (!document || !card)
        return wxString();
    // The level is looked up from the card, and the sheet from the level. A card that is on no
    // sheet of this document gives an empty page rather than a table of zeros.
    qmPlotweaveLevel* cardLevel = document->GetSheets().FindLevelOfCard(card);
    qmPlotweaveSheet* cardSheet = cardLevel ? cardLevel->GetSheet() : nullptr;
    if (!cardSheet)
        return wxString();
    // Covers both a setting that was never stored, which BuildHtml reads as 0, and a negative one.
    // The heading row then shows 600 too.
    if (wordsPerPage < 1)
        wordsPerPage = 600;
    const qmPlotweaveTrack* cardTrack = card->GetTrack(cardLevel);
    const int cardColumn = card->GetColumn();
    const int cardRow = card->GetRow();
    const long long cardWords = CardStatisticsWords(*card);

    // One pass fills all seven sums, so each card's words are counted once there however many
    // groups it belongs to.
    CardStatisticsSum documentSum, sheetSum, levelSum, trackSum, columnSum, levelRunning, trackRunning;
    const qmPlotweaveSheetList& sheets = document->GetSheets().GetSheets();
    for (qmPlotweaveSheetList::compatibility_iterator s = sheets.GetFirst(); s; s = s->GetNext())
    {
        qmPlotweaveSheet* sheet = s->GetData();
        for (qmPlotweaveLevelList::compatibility_iterator l = sheet->GetLevels().GetFirst(); l; l = l->GetNext())
        {
            qmPlotweaveLevel* level = l->GetData();
            const bool onCardLevel = level == cardLevel;
            for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
            {
                qmPlotweaveTrack* track = t->GetData();
                // Hidden rozudivids are left out of the totals and the running totals alike, so that the
                // running figures never exceed the totals they are a share of.
                if (!track->GetShowInWindow() && !includeHidden)
                    continue;
                const qmPlotweaveCardList& cards = track->GetCards();
                for (qmPlotweaveCardList::compatibility_iterator c = cards.GetFirst(); c; c = c->GetNext())
                {
                    qmPlotweaveCard* other = c->GetData();
                    const long long w = CardStatisticsWords(*other);
                    const long long d = other->GetDuration();
                    documentSum.Add(w, d);
                    // The tests narrow step by step: every counted card goes into the document
                    // sum, those on the card's sheet go further, and only those on its level reach
                    // the track, column and running sums.
                    if (sheet != cardSheet)
                        continue;
                    sheetSum.Add(w, d);
                    if (!onCardLevel)
                        continue;
                    levelSum.Add(w, d);
                    if (track == cardTrack)
                        trackSum.Add(w, d);
                    if (other->GetColumn() == cardColumn)
                        columnSum.Add(w, d);
                    // Running sums take the columns up to and including the card's own. With 100,
                    // 200 and 300 words in columns 0, 1 and 2 and the card in column 1, the level
                    // shows 300 of 600, or 50%.
                    if (other->GetColumn() <= cardColumn)
                    {
                        levelRunning.Add(w, d);
                        // Here the card's row number decides, while trackSum goes by the track
                        // itself; the percentage relies on the cards of a track carrying its row.
                        if (other->GetRow() == cardRow)
                            trackRunning.Add(w, d);
                    }
                }
            }
        }
    }

    // The page takes the system's window colour, written as a hex triple, so white becomes
    // #FFFFFF.
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    wxString html;
    html << wxS("<html><body bgcolor=\"")
         << wxString::Format(wxS("#%02X%02X%02X"), window.Red(), window.Green(), window.Blue())
         << wxS("\"><font size=-1>") << wxS("<center>\n")
         << wxS("<table border=1 cellspacing=0 bgcolor=\"#E7E8FF\">");
    html << CardStatisticsTitleRow(_("TOTALS")) << CardStatisticsHeadingRow(wordsPerPage);
    // The card's own row is filled apart from the loop. A card on a hidden track therefore still
    // shows its figures when hidden tracks are left out, while its track's total stays 0 and the
    // running share shows 0%.
    CardStatisticsSum cardSum;
    cardSum.Add(cardWords, card->GetDuration());
    html << CardStatisticsPlainRow(_("Card"), cardSum, wordsPerPage)
         << CardStatisticsPlainRow(_("Rozudivid"), trackSum, wordsPerPage)
         << CardStatisticsPlainRow(_("Column"), columnSum, wordsPerPage)
         << CardStatisticsPlainRow(_("Level"), levelSum, wordsPerPage)
         << CardStatisticsPlainRow(_("Sheet"), sheetSum, wordsPerPage)
         << CardStatisticsPlainRow(_("Document"), documentSum, wordsPerPage);
    html << CardStatisticsTitleRow(_("RUNNING TOTALS")) << CardStatisticsHeadingRow(wordsPerPage);
    // Each running sum is set against the total of the same group, gathered under the same
    // hidden-track rule.
    html << CardStatisticsRunningRow(_("Rozudivid"), trackRunning, trackSum.words, wordsPerPage)
         << CardStatisticsRunningRow(_("Level"), levelRunning, levelSum.words, wordsPerPage);
    html << wxS("</table>") << wxS("</center>\n") << wxS("</font></body></html>\n");
    return html;
}

qmCardStatisticsPropertiesPanel::qmCardStatisticsPropertiesPanel()
{
    Init();
}

qmCardStatisticsPropertiesPanel::qmCardStatisticsPropertiesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Must run before Create, which sets m_htmlWindow through CreateControls. With no card stored,
// OnIdle does nothing.
void qmCardStatisticsPropertiesPanel::Init()
{
    m_htmlWindow = nullptr;
    m_upToDate = false;
    m_card = nullptr;
    m_lastChangeTime = 0;
}

bool qmCardStatisticsPropertiesPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    m_card = nullptr;
    m_lastChangeTime = 0;
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    CreateControls();
    // The size hints come from the sizer, so they can be set only after CreateControls has filled
    // it.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

void qmCardStatisticsPropertiesPanel::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);
    m_htmlWindow = new wxHtmlWindow(this, ID_HTML_WINDOW, wxDefaultPosition, wxSize(200, 150),
                                    GetThemedBorderStyle() | wxHW_SCROLLBAR_AUTO, wxS("htmlWindow"));
    inner->Add(m_htmlWindow, 1, wxEXPAND | wxALL, 5);

    m_htmlWindow->SetHelpText(_("Card statistics."));
    qmApplicationServices* app = qmFindApplicationServices();
    // The tool tip needs the application services to say that tips are wanted; without them there
    // is none.
    if (app && app->UseToolTips())
        m_htmlWindow->SetToolTip(_("Card statistics."));
    qmHelpPopupText help(_("Plotweave Statistics"), 1);
    help.SetBody(_("View card and document statistics here."));
    help.AddHelpLink(CardStatisticsHelpTopic, wxString());
    SetHelpText(help.ToHtml());
    m_htmlWindow->SetHelpText(help.ToHtml());
}

long qmCardStatisticsPropertiesPanel::Now() const
{
    // Whole seconds either way, as the pause in OnIdle is counted in seconds.
    return sm_clock ? sm_clock() : wxGetLocalTime();
}

bool qmCardStatisticsPropertiesPanel::IsPanelShown() const
{
    // True only when every parent is shown as well, so a page behind another tab counts as hidden
    // and is not computed.
    return IsShownOnScreen();
}

void qmCardStatisticsPropertiesPanel::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* WXUNUSED(document))
{
    // Setting the same card again leaves an up-to-date page alone. A different card makes the page
    // stale, but while it is hidden the counting is put off until Update or an idle event finds
    // it.
    if (card != m_card)
        m_upToDate = false;
    m_card = card;
    if (!card)
    {
        m_upToDate = false;
        Clear();
        return;
    }
    if (IsPanelShown() && !m_upToDate)
        Recompute();
}

void qmCardStatisticsPropertiesPanel::Invalidate()
{
    // Each call restarts the pause, so steady typing keeps putting the rebuild off.
    m_upToDate = false;
    m_lastChangeTime = Now();
    // A writer who stops typing, or brings the page forward during the pause, and then touches nothing
    // makes no event after it. Whole seconds: one more than the pause is always past it.
    qmWakeIdleAfter((RefreshDelaySeconds + 1) * 1000);
}

void qmCardStatisticsPropertiesPanel::Update(bool force)
{
    // Without force, a page that is up to date is not counted again; with force, the document is
    // walked in any case.
    if (force || !m_upToDate)
        Recompute();
}

void qmCardStatisticsPropertiesPanel::Clear()
{
    if (m_htmlWindow)
        m_htmlWindow->SetPage(wxString());
}

wxString qmCardStatisticsPropertiesPanel::BuildHtml()
{
    // The settings are read afresh for each build, so a changed value shows at the next rebuild.
    // If no document is found or no card is set, the result is empty and the page goes blank.
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    const int wordsPerPage = static_cast<int>(services.ReadSettingLong(wxS("General/WordsPerPage"), 0));
    const bool includeHidden = services.ReadSettingBool(wxS("General/IncludeHiddenPlotweaveInStatistics"), false);
    return qmCardStatisticsBuildHtml(qmCardPaneFindDocument(this), m_card, wordsPerPage, includeHidden);
}

void qmCardStatisticsPropertiesPanel::Recompute()
{
    // The save comes first, so that the figures include text still held only in the content pane.
    if (sm_contentCommitter)
        sm_contentCommitter(this);
    else
        CardStatisticsCommitActiveContent(this);
    // Set after the save, not before: an Invalidate raised while saving would otherwise leave the
    // page stale and lead to another rebuild.
    m_upToDate = true;
    m_lastChangeTime = Now();
    if (m_htmlWindow)
        m_htmlWindow->SetPage(BuildHtml());
}

void qmCardStatisticsPropertiesPanel::OnIdle(wxIdleEvent& event)
{
    // Skipping keeps the other idle handling going.
    event.Skip();
    // The comparison is strict. With a pause of 2 seconds, say, a change at second 100 is still
    // waiting at 102 and is counted at 103, which is when the wake-up set by Invalidate falls due.
    if (m_card && !m_upToDate && IsPanelShown() && Now() > m_lastChangeTime + RefreshDelaySeconds)
        Recompute();
}
