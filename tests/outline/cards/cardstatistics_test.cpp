/*
 * Checks the card statistics panel in two settings: alone in a small window, and inside a full
 * outline window beside the card editor and the Players page. The standalone tests replace the
 * panel's clock and its commit of the content pane with functions that keep their state in file
 * globals, so each recompute can be counted and a pause is a matter of adding seconds.
 * StatisticsFixture resets those globals, installs both hooks before it makes the panel and
 * removes them at the end. The outline tests replace only the clock, so typed text travels through
 * the real content pane into the card before it is counted. Two further entries, a timing run and
 * a picture writer, are disabled by name.
 */
#include "cardfixtures.h"

#include "controls/durationctrl.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/cardstatistics.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/playerstab.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/editorfixtures.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/services.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/combobox.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <cstdio>
#include <map>

// Moves the panel's clock and sees its content-pane commits; reaches the idle handler as idle time does.
class qmCardStatisticsTestAccess
{
public:
    // The hook is a plain function pointer, so a test clock cannot capture anything and must read
    // its time from a global. The fixtures set it back to nullptr when they end, so no later test
    // runs on their time.
    static void SetClock(long (*clock)()) { qmCardStatisticsPropertiesPanel::sm_clock = clock; }
    static void SetCommitter(void (*committer)(qmCardStatisticsPropertiesPanel*))
    {
        qmCardStatisticsPropertiesPanel::sm_contentCommitter = committer;
    }
    // Calls the handler directly with a fresh event, so no event loop has to run and a test
    // chooses the exact moment at which idle time happens.
    static void Idle(qmCardStatisticsPropertiesPanel* panel)
    {
        wxIdleEvent event;
        panel->OnIdle(event);
    }
};

namespace
{
// Time in whole seconds, moved by hand. It never advances by itself, so a panel waiting for a
// pause waits until a test adds to it and then calls Idle.
long g_statisticsNow = 1000;
long StatisticsTestClock()
{
    return g_statisticsNow;
}

// Every recompute commits the content pane first: the commit stands in for the pane writing the text the
// user typed into the card, here a new word count.
int g_statisticsCommits = 0;
qmPlotweaveCard* g_statisticsCommitCard = nullptr;
// A negative value means that a commit is only counted and leaves the card alone. Zero would be
// written as a real word count.
int g_statisticsCommitWords = -1;
void StatisticsTestCommit(qmCardStatisticsPropertiesPanel*)
{
    g_statisticsCommits++;
    if (g_statisticsCommitCard && g_statisticsCommitWords >= 0)
        g_statisticsCommitCard->SetCachedWordCount(g_statisticsCommitWords);
}

// Settings by key for the model's services while the object lives; counts the reads of each key.
class StatisticsTestServices : public qmPlotweaveServices
{
public:
    // Installs itself and keeps whatever was installed before, which the destructor puts back.
    // Objects of this class must therefore end in the reverse order of their creation, or the
    // wrong services stay installed.
    StatisticsTestServices() { m_previous = qmSetPlotweaveServices(this); }
    ~StatisticsTestServices() override { qmSetPlotweaveServices(m_previous); }
    // The read is counted before the lookup, so asking for an absent key counts too. An absent key
    // yields the caller's own default, which lets a test tell "not set" from "set to false".
    bool ReadSettingBool(const wxString& key, bool defaultValue) const override
    {
        m_reads[key]++;
        auto found = m_bools.find(key);
        return found == m_bools.end() ? defaultValue : found->second;
    }
    long ReadSettingLong(const wxString& key, long defaultValue) const override
    {
        m_reads[key]++;
        auto found = m_longs.find(key);
        return found == m_longs.end() ? defaultValue : found->second;
    }
    std::map<wxString, bool> m_bools;
    std::map<wxString, long> m_longs;
    // Mutable because the read functions are const. Looking up a key that was never read creates
    // it with 0, so a test can compare the count without checking for the key first.
    mutable std::map<wxString, int> m_reads;

private:
    qmPlotweaveServices* m_previous;
};

const char* const HiddenSetting = "General/IncludeHiddenPlotweaveInStatistics";
const char* const WordsPerPageSetting = "General/WordsPerPage";

// The duration is in tenths of a second: 600 is one minute and 1205 is 2:00.5. Both counts are set
// beforehand, the characters simply as five per word, so the totals follow from these numbers and
// not from any card text.
qmPlotweaveCard* AddStatisticsCard(qmPlotweaveTrack* track, int column, int words, int tenths)
{
    auto* card = new qmPlotweaveCard;
    card->SetColumn(column);
    card->SetCachedWordCount(words);
    card->SetCachedCharacterCount(words * 5);
    card->SetDuration(tenths);
    track->AddCard(card);
    return card;
}

// The card pane fixture's document made into: sheet one, whose level has the shown rozudivid "Main" (the
// fixture's two cards, 300 and 200 words) and the hidden "Subplot" (one card of 100 words in the first
// column); and sheet two with one card of 1000 words. A statistics panel in the fixture's window, with the
// test's clock and commit.
struct StatisticsFixture
{
    // The word counts are picked so that each total has a different make-up. The shown rozudivid
    // has 300 + 200 = 500, the level 600 with the hidden card, and the document 1500 without it or
    // 1600 with it. Only the first card and the hidden one share a column, so that column holds
    // 300 or 400.
    StatisticsFixture()
    {
        qmPlotweaveLevel* level = fixture.level;
        first = fixture.first;
        second = fixture.second;
        first->SetCachedWordCount(300);
        first->SetDuration(600);
        second->SetCachedWordCount(200);
        second->SetDuration(1205);
        auto* subplot = new qmPlotweaveTrack;
        subplot->SetName("Subplot");
        level->AddTrack(subplot);
        subplot->SetShowInWindow(false);
        hidden = AddStatisticsCard(subplot, 0, 100, 50);
        level->RenumberTracks();

        auto* sheet = new qmPlotweaveSheet("Second");
        auto* track = new qmPlotweaveTrack;
        sheet->GetFirstLevel()->AddTrack(track);
        other = AddStatisticsCard(track, 0, 1000, 3000);
        fixture.document->GetSheets().AddSheet(sheet);

        // The globals outlive each test, so they are reset here, before the panel exists. A count
        // or a card pointer left by an earlier test would otherwise reach this one's first
        // recompute.
        g_statisticsNow = 1000;
        g_statisticsCommits = 0;
        g_statisticsCommitCard = nullptr;
        g_statisticsCommitWords = -1;
        qmCardStatisticsTestAccess::SetClock(&StatisticsTestClock);
        qmCardStatisticsTestAccess::SetCommitter(&StatisticsTestCommit);
        panel = new qmCardStatisticsPropertiesPanel(fixture.frame, wxID_ANY, wxPoint(400, 0), wxSize(400, 300));
    }
    ~StatisticsFixture()
    {
        qmCardStatisticsTestAccess::SetClock(nullptr);
        qmCardStatisticsTestAccess::SetCommitter(nullptr);
    }
    wxString Shown() const { return panel->GetHtmlWindow()->ToText(); }

    // Declared before the fixture, so the settings are in place before the document and window are
    // built and are withdrawn only after those are gone. Swapping the two members would let the
    // window outlive the settings it reads.
    StatisticsTestServices services;
    CardPaneFixture fixture;
    qmPlotweaveCard* first = nullptr;
    qmPlotweaveCard* second = nullptr;
    qmPlotweaveCard* hidden = nullptr;
    qmPlotweaveCard* other = nullptr;
    qmCardStatisticsPropertiesPanel* panel = nullptr;
};

// The page background is the system's window colour, so it is asked for here instead of being
// written as a constant; the expected text then fits whatever theme the tests run under. The table
// and heading colours are fixed.
wxString StatisticsPage(const wxString& rows)
{
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    return wxString::Format("<html><body bgcolor=\"#%02X%02X%02X\"><font size=-1><center>\n", window.Red(),
                            window.Green(), window.Blue()) +
           "<table border=1 cellspacing=0 bgcolor=\"#E7E8FF\">" + rows + "</table></center>\n</font></body></html>\n";
}

// The words per page appear in the heading itself, so a test sees from the page which value was
// really used after a bad or absent setting was replaced.
wxString StatisticsHeading(const wxString& title, int wordsPerPage)
{
    return "<tr><td colspan=4 bgcolor=\"#FFFFFF\" align=center><B>" + title + "</B></td></tr>\n" +
           wxString::Format("<tr><td></td><td><b>Words</b></td><td><b>Pages (about %d w.p.p.)</b></td>"
                            "<td><b>Duration</b></td></tr>\n",
                            wordsPerPage);
}

// Takes finished text for each cell, because the words cell of a running total also carries a
// share, as in "300 (60%)".
wxString StatisticsRow(const wxString& label, const wxString& words, const wxString& pages, const wxString& duration)
{
    return "<tr><td>" + label + ":</td><td align=right>" + words + "</td><td align=right>" + pages +
           "</td><td align=right>" + duration + "</td></tr>\n";
}
} // namespace

// Compares the whole page, markup included, so any change of the layout must be made here too. At
// 250 words per page, 300 words give 1.2 pages and 1500 give 6.0. The durations add up in tenths:
// 600 + 1205 = 1805, shown as 0:03:00.5, and the other sheet's 3000 make 4805, shown as 0:08:00.5.
// The first card is 300 of 500 words, hence 60%.
TEST(CardStatisticsPanel, ThePageHoldsTheTotalsAndRunningTotalsOfTheShownRozudivids)
{
    StatisticsFixture statistics;
    statistics.services.m_longs[WordsPerPageSetting] = 250;
    statistics.services.m_bools[HiddenSetting] = false;
    statistics.panel->SetCard(statistics.first, nullptr);

    const wxString expected = StatisticsPage(
        StatisticsHeading("TOTALS", 250) + StatisticsRow("Card", "300", "1.2", "0:01:00") +
        StatisticsRow("Rozudivid", "500", "2.0", "0:03:00.5") + StatisticsRow("Column", "300", "1.2", "0:01:00") +
        StatisticsRow("Level", "500", "2.0", "0:03:00.5") + StatisticsRow("Sheet", "500", "2.0", "0:03:00.5") +
        StatisticsRow("Document", "1500", "6.0", "0:08:00.5") + StatisticsHeading("RUNNING TOTALS", 250) +
        StatisticsRow("Rozudivid", "300 (60%)", "1.2", "0:01:00") + StatisticsRow("Level", "300 (60%)", "1.2", "0:01:00"));
    EXPECT_EQ(statistics.panel->BuildHtml(), expected);
}

// Follows one setting through every total. With the hidden card counted, the level's running total
// at the first column is 300 + 100 = 400 of 600, which rounds to 67%. With it left out and itself
// open, its rozudivid has a total of 0, and the share must come out as 0% although there is
// nothing to divide by.
TEST(CardStatisticsPanel, HiddenRozudividsCountEverywhereOrNowhere)
{
    struct Case
    {
        const char* name;
        bool includeHidden;
        bool openHidden;
        const char* card;
        const char* rozudivid;
        const char* column;
        const char* level;
        const char* document;
        const char* runningRozudivid;
        const char* runningLevel;
    };
    const Case cases[] = {
        {"shown card, hidden counted", true, false, "300", "500", "400", "600", "1600", "300 (60%)", "400 (67%)"},
        // The card's own words still show, but neither its rozudivid nor the running totals count it, so the
        // level's running share cannot pass 100 %.
        {"hidden card, hidden left out", false, true, "100", "0", "300", "500", "1500", "0 (0%)", "300 (60%)"},
        {"hidden card, hidden counted", true, true, "100", "100", "400", "600", "1600", "100 (100%)", "400 (67%)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatisticsFixture statistics;
        statistics.services.m_bools[HiddenSetting] = c.includeHidden;
        statistics.panel->SetCard(c.openHidden ? statistics.hidden : statistics.first, nullptr);
        const wxString html = statistics.panel->BuildHtml();
        // Finds the row with this label, counting from 0, and then compares the words cell at that
        // very place. "Rozudivid" and "Level" each occur twice, first under the totals and then
        // under the running totals, so occurrence 1 means the running one. The cell includes its
        // closing tag, so "300" does not match "300 (60%)".
        auto words = [&](const wxString& label, const wxString& value, int occurrence) {
            const wxString cell = "<tr><td>" + label + ":</td><td align=right>" + value + "</td>";
            size_t at = 0;
            for (int i = 0; i <= occurrence; ++i)
            {
                // Starting one character past the last match keeps the search from finding the
                // same row again.
                at = html.find("<tr><td>" + label + ":", i == 0 ? 0 : at + 1);
                if (at == wxString::npos)
                    return false;
            }
            return html.compare(at, cell.length(), cell) == 0;
        };
        EXPECT_TRUE(words("Card", c.card, 0)) << html;
        EXPECT_TRUE(words("Rozudivid", c.rozudivid, 0)) << html;
        EXPECT_TRUE(words("Column", c.column, 0)) << html;
        EXPECT_TRUE(words("Level", c.level, 0)) << html;
        EXPECT_TRUE(words("Document", c.document, 0)) << html;
        EXPECT_TRUE(words("Rozudivid", c.runningRozudivid, 1)) << html;
        EXPECT_TRUE(words("Level", c.runningLevel, 1)) << html;
    }
}

// The page must work from one answer for all its rows. Reading the setting once per rozudivid
// would raise the count here, since the level now has four hidden ones.
TEST(CardStatisticsPanel, TheVisibilitySettingIsReadOncePerPage)
{
    StatisticsFixture statistics;
    // More hidden rozudivids do not mean more reads.
    for (int i = 0; i < 3; ++i)
    {
        auto* track = new qmPlotweaveTrack;
        statistics.fixture.level->AddTrack(track);
        track->SetShowInWindow(false);
        AddStatisticsCard(track, 1, 10, 0);
    }
    statistics.fixture.level->RenumberTracks();
    statistics.panel->SetCard(statistics.first, nullptr);
    // Giving the visible panel a card has already built a page and read the settings, so the
    // counts are cleared to leave only the reads of the explicit call below.
    statistics.services.m_reads.clear();
    statistics.panel->BuildHtml();
    EXPECT_EQ(statistics.services.m_reads[HiddenSetting], 1);
    EXPECT_EQ(statistics.services.m_reads[WordsPerPageSetting], 1);
}

// A value that cannot serve as a divisor falls back to 600, as does an absent one. For the card's
// 500 words, 250 per page gives 2.0 pages and 600 gives 0.83, shown as 0.8.
TEST(CardStatisticsPanel, PagesFollowTheWordsPerPageSetting)
{
    struct Case
    {
        const char* name;
        long wordsPerPage; // -1: the setting is absent
        const char* heading;
        const char* pages;
    };
    const Case cases[] = {
        {"250 per page", 250, "Pages (about 250 w.p.p.)", "2.0"},
        {"absent", -1, "Pages (about 600 w.p.p.)", "0.8"},
        {"zero", 0, "Pages (about 600 w.p.p.)", "0.8"},
        {"negative", -5, "Pages (about 600 w.p.p.)", "0.8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatisticsFixture statistics;
        // The key is left out of the map for -1, so the services hand back the panel's own
        // default. The zero and negative cases do store their value and so test the panel's check
        // of it.
        if (c.wordsPerPage != -1)
            statistics.services.m_longs[WordsPerPageSetting] = c.wordsPerPage;
        statistics.first->SetCachedWordCount(500);
        statistics.panel->SetCard(statistics.first, nullptr);
        const wxString html = statistics.panel->BuildHtml();
        EXPECT_NE(html.find(c.heading), wxString::npos);
        EXPECT_NE(html.find(wxString("<tr><td>Card:</td><td align=right>500</td><td align=right>") + c.pages),
                  wxString::npos)
            << html;
    }
}

// A cached count of -1 means not yet counted. Building the page must then count the content and
// store the result in the card, so that later pages need not read the text again. The content has
// five words; had the summary's seven been added, the row would show 12.
TEST(CardStatisticsPanel, UncountedCardsAreCountedOnceFromTheirContent)
{
    StatisticsFixture statistics;
    statistics.first->SetContent(CardTestRichTextXml({{"PW Normal", "Rain on the harbour roofs"}}));
    statistics.first->SetCachedWordCount(-1);
    statistics.first->SetSummary("The summary does not count at all");
    statistics.panel->SetCard(statistics.first, nullptr);
    const wxString html = statistics.panel->BuildHtml();
    EXPECT_NE(html.find("<tr><td>Card:</td><td align=right>5</td>"), wxString::npos) << html;
    EXPECT_EQ(statistics.first->GetCachedWordCount(), 5);
    // The words hold 21 letters and the four spaces between them bring the text to 25. Only a
    // lower bound is checked, so a count that also takes in something like a paragraph end still
    // passes.
    EXPECT_GE(statistics.first->GetCachedCharacterCount(), 25);
}

// Three ways of having nothing to total: no card, a card that belongs to no sheet, and no document
// at all. Each must give an empty string, not a page of zeros.
TEST(CardStatisticsPanel, NoCardOrACardOutsideEverySheetGivesAnEmptyPage)
{
    StatisticsFixture statistics;
    EXPECT_EQ(statistics.panel->BuildHtml(), "");
    qmPlotweaveCard loose;
    statistics.panel->SetCard(&loose, nullptr);
    EXPECT_EQ(statistics.panel->BuildHtml(), "");
    EXPECT_EQ(qmCardStatisticsBuildHtml(nullptr, statistics.first, 600, false), "");
}

// Each recompute commits once, so the commit count stands for the number of recomputes. The steps
// depend on one another: the expected count runs from 1 through 3 over the whole test.
TEST(CardStatisticsPanel, RecomputesOnANewCardOnlyWhenShown)
{
    StatisticsFixture statistics;
    statistics.panel->SetCard(statistics.first, nullptr);
    EXPECT_EQ(g_statisticsCommits, 1);
    EXPECT_TRUE(statistics.panel->IsUpToDate());
    EXPECT_TRUE(statistics.Shown().Contains("300"));

    // The same card again: nothing to do.
    statistics.panel->SetCard(statistics.first, nullptr);
    EXPECT_EQ(g_statisticsCommits, 1);

    // Hidden, a new card only makes the figures stale; the previous card's page stays.
    statistics.panel->Hide();
    statistics.panel->SetCard(statistics.second, nullptr);
    EXPECT_EQ(g_statisticsCommits, 1);
    EXPECT_FALSE(statistics.panel->IsUpToDate());
    EXPECT_FALSE(statistics.Shown().IsEmpty());
    // Ten seconds is well past the pause the panel waits for, so only its being hidden can hold
    // the recompute back.
    g_statisticsNow += 10;
    qmCardStatisticsTestAccess::Idle(statistics.panel);
    EXPECT_EQ(g_statisticsCommits, 1);

    // Selecting the page brings it up to date once; selecting it again changes nothing.
    statistics.panel->Show();
    // With false, Update works only on stale figures, so the second call does nothing. With true
    // it recomputes even when they are up to date.
    statistics.panel->Update(false);
    EXPECT_EQ(g_statisticsCommits, 2);
    statistics.panel->Update(false);
    EXPECT_EQ(g_statisticsCommits, 2);
    statistics.panel->Update(true);
    EXPECT_EQ(g_statisticsCommits, 3);

    // No card: an empty page, stale, and idle time leaves it alone.
    statistics.panel->SetCard(nullptr, nullptr);
    EXPECT_FALSE(statistics.panel->IsUpToDate());
    EXPECT_TRUE(statistics.Shown().IsEmpty());
    g_statisticsNow += 10;
    qmCardStatisticsTestAccess::Idle(statistics.panel);
    EXPECT_EQ(g_statisticsCommits, 3);
}

// The wait runs from the latest Invalidate and must exceed two seconds. The last one here comes at
// 1103: idle time at 1105 sees a pause of exactly 2 and does nothing, and at 1106 it sees 3 and
// recomputes.
TEST(CardStatisticsPanel, IdleTimeRecomputesOnlyAfterAPauseOfMoreThanTwoSeconds)
{
    StatisticsFixture statistics;
    statistics.panel->SetCard(statistics.first, nullptr);
    ASSERT_EQ(g_statisticsCommits, 1);
    // Up to date: idle time has nothing to do however long the pause.
    g_statisticsNow += 100;
    qmCardStatisticsTestAccess::Idle(statistics.panel);
    EXPECT_EQ(g_statisticsCommits, 1);

    // Typing: every keystroke restarts the wait.
    g_statisticsCommitCard = statistics.first;
    g_statisticsCommitWords = 321;
    statistics.panel->Invalidate();
    // Three seconds pass in all, more than the limit, but each idle call sees only one second
    // since the last Invalidate. A panel that measured from the first Invalidate would recompute
    // in this loop.
    const int steps[] = {1, 1, 1};
    for (int step : steps)
    {
        g_statisticsNow += step;
        qmCardStatisticsTestAccess::Idle(statistics.panel);
        statistics.panel->Invalidate();
    }
    EXPECT_EQ(g_statisticsCommits, 1);
    g_statisticsNow += 2;
    qmCardStatisticsTestAccess::Idle(statistics.panel);
    EXPECT_EQ(g_statisticsCommits, 1);
    g_statisticsNow += 1;
    qmCardStatisticsTestAccess::Idle(statistics.panel);
    EXPECT_EQ(g_statisticsCommits, 2);
    EXPECT_TRUE(statistics.panel->IsUpToDate());
    // The commit came before the count: the page shows what the content pane wrote.
    EXPECT_TRUE(statistics.Shown().Contains("321")) << statistics.Shown();

    // A hidden panel waits however long the pause.
    statistics.panel->Invalidate();
    statistics.panel->Hide();
    g_statisticsNow += 100;
    qmCardStatisticsTestAccess::Idle(statistics.panel);
    EXPECT_EQ(g_statisticsCommits, 2);
    EXPECT_FALSE(statistics.panel->IsUpToDate());
}

// A writer who stops typing, or brings the page forward during the pause, and then touches nothing makes
// no event after the last one; the figures must still come up to date soon after the pause is over.
wxStopWatch* g_statisticsWatch = nullptr;
// Milliseconds on the watch at the latest recompute. It stays -1 if none happens, which fails the
// lower bound at the end of the test.
long g_statisticsRecomputedAt = -1;
long StatisticsWatchClock()
{
    // Whole seconds, starting from the same 1000 as the hand-moved clock, so time does not jump
    // back when this clock takes over. The division drops the remainder: 2999 ms still reads 1002
    // and 3000 ms reads 1003.
    return 1000 + g_statisticsWatch->Time() / 1000;
}

// Runs in real time, because what is tested is that the panel wakes itself. Nothing here calls
// Idle after Invalidate; the recompute has to come from the running event loop.
TEST(CardStatisticsPanel, APauseWithNoFurtherInputStillBringsTheFiguresUpToDate)
{
    StatisticsFixture statistics;
    statistics.panel->SetCard(statistics.first, nullptr);
    ASSERT_EQ(g_statisticsCommits, 1);
    // Works off the events and idle work left from building the window. Any of these still queued
    // could wake the panel later and hide the lack of a wake-up of its own.
    for (int i = 0; i < 20; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }

    wxStopWatch watch;
    g_statisticsWatch = &watch;
    g_statisticsRecomputedAt = -1;
    qmCardStatisticsTestAccess::SetClock(&StatisticsWatchClock);
    g_statisticsCommitCard = statistics.first;
    g_statisticsCommitWords = 654;
    statistics.panel->Invalidate();

    // A loop that only waits: the recompute's commit notes the time and ends it, else the deadline does.
    wxEventLoop loop;
    // The lambda captures nothing, because the hook is a plain function pointer, so it reaches the
    // watch through a global and the running loop through GetActive. Exit only asks the loop to
    // end: the handler in progress finishes first, so the new page is in place when Run returns.
    qmCardStatisticsTestAccess::SetCommitter([](qmCardStatisticsPropertiesPanel*) {
        StatisticsTestCommit(nullptr);
        g_statisticsRecomputedAt = g_statisticsWatch->Time();
        if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
            active->Exit();
    });
    wxTimer deadline;
    deadline.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    // Ends the loop if no recompute comes, so a failure does not hang the run. It lies beyond the
    // 8 seconds allowed below, so a late recompute can still be recorded and reported as late.
    deadline.StartOnce(12000);
    loop.Run();
    deadline.Stop();
    g_statisticsWatch = nullptr;
    EXPECT_TRUE(statistics.panel->IsUpToDate());
    // With a clock of whole seconds, a pause of more than two is first seen at about 3000 ms. The
    // bounds leave room on both sides for rounding and for a slow machine.
    EXPECT_GE(g_statisticsRecomputedAt, 2000);
    EXPECT_LT(g_statisticsRecomputedAt, 8000) << "the figures waited for an event after the pause";
    EXPECT_TRUE(statistics.Shown().Contains("654")) << statistics.Shown();
}

// A figure for the page's cost on a large document with every word count cached; not run by default.
TEST(CardStatisticsPanel, DISABLED_BenchmarkPageOfTenThousandCards)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    level->GetColumns().SetCount(1000);
    qmPlotweaveCard* middle = nullptr;
    for (int t = 0; t < 10; ++t)
    {
        auto* track = new qmPlotweaveTrack;
        level->AddTrack(track);
        // Hides rozudivids 0, 3, 6 and 9, so 4000 of the 10000 cards are hidden and the two timed
        // settings differ in how many cards they total. Number 4, which holds the open card, is
        // shown.
        track->SetShowInWindow(t % 3 != 0);
        for (int column = 0; column < 1000; ++column)
        {
            qmPlotweaveCard* card = AddStatisticsCard(track, column, 100 + column % 50, 600);
            if (t == 4 && column == 500)
                middle = card;
        }
    }
    level->RenumberTracks();
    // The first lookup after a change of the model's structure rebuilds the model's card index; the first
    // page also asks the system for the window colour.
    wxStopWatch indexWatch;
    // Done and timed separately, so that the cost of building the index does not fall into the
    // page figures that follow.
    document.GetSheets().FindLevelOfCard(middle);
    std::printf("card index of 10000 cards: %.3f ms\n", indexWatch.TimeInMicro().ToDouble() / 1000.0);
    wxStopWatch firstWatch;
    qmCardStatisticsBuildHtml(&document, middle, 250, false);
    std::printf("first statistics page of 10000 cards: %.3f ms\n", firstWatch.TimeInMicro().ToDouble() / 1000.0);
    const int runs = 50;
    for (bool includeHidden : {false, true})
    {
        wxStopWatch watch;
        size_t length = 0;
        for (int i = 0; i < runs; ++i)
            length += qmCardStatisticsBuildHtml(&document, middle, 250, includeHidden).length();
        // Microseconds to milliseconds, then the mean over the runs. The lengths are added up so
        // that each page's result is used, and the check proves that real pages were timed and not
        // empty ones.
        const double perPage = watch.TimeInMicro().ToDouble() / 1000.0 / runs;
        EXPECT_GT(length, 0u);
        std::printf("statistics page of 10000 cards (hidden rozudivids %s): %.3f ms\n",
                    includeHidden ? "counted" : "left out", perPage);
    }
}

// ---------------------------------------------------------------------------------------------------
// The pages in a real outline window: the card editor's edits reach the active pane set's statistics page,
// whose recompute commits the real content pane; a player change undone through the document shows at once.

namespace
{
class CardPropertiesPagesInOutline : public ::testing::Test
{
protected:
    // No committer is installed, so recomputes here write the real content pane into the card. The
    // clock is set before the window opens, so the panel never sees another time. A failed ASSERT
    // ends this function early and Google Test then skips the test body, but TearDown still runs;
    // it therefore touches none of the pointers, which may still be null.
    void SetUp() override
    {
        g_statisticsNow = 5000;
        qmCardStatisticsTestAccess::SetClock(&StatisticsTestClock);
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        BuildEditorTestSheet(sheet, {2}, 1);
        card = sheet->GetLevel(0)->GetTrack(0)->GetCards()[0];
        card->SetCachedWordCount(0);
        document->RecalcAllLevels();
        view = main.Open(document);
        ASSERT_NE(view, nullptr);
        panes = main.Windows().GetEditWindows();
        ASSERT_NE(panes, nullptr);
        ASSERT_NE(panes->GetPropertiesTab(), nullptr);
        ASSERT_TRUE(view->GetCurrentEditorWindow()->EditCard(card, false));
        ASSERT_EQ(panes->GetCard(), card);
        statistics = panes->GetPropertiesTab()->GetStatisticsPage();
        players = panes->GetPropertiesTab()->GetPlayersPage();
        ASSERT_NE(statistics, nullptr);
        ASSERT_NE(players, nullptr);
        // Clears the modified mark that setting up may have left, so each test starts from an
        // unmodified document.
        document->Modify(false);
    }
    void TearDown() override { qmCardStatisticsTestAccess::SetClock(nullptr); }

    // Brings the Statistics page to the front, as the writer's click on its tab does.
    void ShowStatistics()
    {
        main.Windows().SelectPage(wxS("Properties"));
        // Pages are chosen by position: 3 is Statistics and 2 is Players, as the picture writer
        // below also relies on. Adding a page before them means changing both places.
        panes->GetPropertiesTab()->GetNotebook()->SetSelection(3);
    }
    // Moves the time first and calls the handler afterwards, so the panel sees the pause as
    // already over.
    void Idle(long secondsLater)
    {
        g_statisticsNow += secondsLater;
        qmCardStatisticsTestAccess::Idle(statistics);
    }

    qmTempDir data;
    // The members are built in this order and destroyed in reverse. The directory exists before
    // the variable names it, and the variable is set before the settings and the main window are
    // made and until they are gone.
    qmScopedEnv dataHome{wxT("XDG_DATA_HOME"), data.Path()};
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveCard* card = nullptr;
    qmPlotweaveEditWindows* panes = nullptr;
    qmCardStatisticsPropertiesPanel* statistics = nullptr;
    qmCardEditorPlayersTab* players = nullptr;
};
} // namespace

// Each of the nine characters makes the figures stale, and the one second that follows is too
// short to recompute. After the last character the pause grows to 1 + 2 = 3 seconds, and the two
// words are counted.
TEST_F(CardPropertiesPagesInOutline, TypingMakesTheStatisticsStaleAndAPauseCountsTheTypedText)
{
    ShowStatistics();
    ASSERT_TRUE(statistics->IsShownOnScreen());
    EXPECT_TRUE(statistics->IsUpToDate());

    qmCardEditorRichTextCtrl* content = panes->GetContentWindow()->GetContentCtrl();
    content->SetInsertionPoint(0);
    for (wxChar typed : wxString("two words"))
    {
        CardTestTypeChar(content, typed);
        EXPECT_FALSE(statistics->IsUpToDate());
        Idle(1);
    }
    EXPECT_FALSE(statistics->IsUpToDate());
    Idle(2);
    EXPECT_TRUE(statistics->IsUpToDate());
    EXPECT_EQ(card->GetCachedWordCount(), 2);

    // Text the pane holds but has not yet written into the card is written before the count.
    content->ChangeValue("three little words");
    // ChangeValue sends no text event, so neither the changed mark nor the staleness follows from
    // it; both are set by hand. The recompute must then write the text, clear the mark and count
    // three words, in that order.
    qmCardViewSetContentChanged(document, true);
    statistics->Invalidate();
    Idle(3);
    EXPECT_TRUE(statistics->IsUpToDate());
    EXPECT_EQ(card->GetCachedWordCount(), 3);
    EXPECT_FALSE(qmCardViewIsContentChanged(document));
    EXPECT_TRUE(statistics->GetHtmlWindow()->ToText().Contains("Card:")) << statistics->GetHtmlWindow()->ToText();
}

// The summary's words are not part of any total, yet editing it still makes the figures stale,
// just as a new duration does.
TEST_F(CardPropertiesPagesInOutline, SummaryAndDurationEditsMakeTheStatisticsStale)
{
    ShowStatistics();
    ASSERT_TRUE(statistics->IsUpToDate());
    wxDurationCtrl* duration = panes->GetMainTab()->GetDurationCtrl();
    // ChangeValue sends no event, so the text event that typing would cause is sent separately.
    // "1:30" is 90 seconds, stored in the card as 900 tenths.
    duration->ChangeValue("1:30");
    wxCommandEvent text(wxEVT_TEXT, duration->GetId());
    text.SetEventObject(duration);
    duration->GetEventHandler()->ProcessEvent(text);
    EXPECT_EQ(card->GetDuration(), 900);
    EXPECT_FALSE(statistics->IsUpToDate());

    // Brings the figures up to date without waiting for a pause. Otherwise they would still be
    // stale from the duration, and the summary check would prove nothing.
    statistics->Update(false);
    ASSERT_TRUE(statistics->IsUpToDate());
    wxRichTextCtrl* summary = panes->GetSummaryCtrl();
    summary->SetInsertionPoint(0);
    CardTestTypeChar(summary, 'S');
    EXPECT_FALSE(statistics->IsUpToDate());
}

// The player list is compared after the add, the undo and the redo with no idle time or
// reselection between them, so the page must follow the document's commands directly.
TEST_F(CardPropertiesPagesInOutline, UndoingAPlayerChangeShowsThePreviousPlayersAtOnce)
{
    qmDialogAnswerer answers;
    players->GetPlayerToAddCombo()->ChangeValue("Mara");
    wxCommandEvent click(wxEVT_BUTTON, qmCardEditorPlayersTab::ID_ADD);
    click.SetEventObject(players->FindWindow(qmCardEditorPlayersTab::ID_ADD));
    players->FindWindow(qmCardEditorPlayersTab::ID_ADD)->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(wxJoin(card->GetPlayers(), ','), "Mara");
    EXPECT_EQ(players->GetPlayersList()->GetCount(), 1u);

    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(card->GetPlayers().empty());
    EXPECT_EQ(players->GetPlayersList()->GetCount(), 0u);
    ASSERT_TRUE(document->GetCommandProcessor()->Redo());
    EXPECT_EQ(wxJoin(players->GetPlayersList()->GetStrings(), ','), "Mara");
    // Adding a name that the document does not know as a character must not bring up any dialog,
    // nor may undo or redo.
    EXPECT_EQ(answers.GetShownCount(), 0u);
}

// Writes a picture of the Players or the Statistics page (QM_CARD_PAGES_PICTURE names the file, one page a
// run, Players unless QM_CARD_PAGES_PAGE is "Statistics"); for a look by eye, not run by default.
TEST_F(CardPropertiesPagesInOutline, DISABLED_WritePictures)
{
    wxString file;
    ASSERT_TRUE(wxGetEnv("QM_CARD_PAGES_PICTURE", &file));
    wxString page;
    const bool statisticsPage = wxGetEnv("QM_CARD_PAGES_PAGE", &page) && page == "Statistics";
    document->AddCharacterByName("Mara Holt");
    document->AddCharacterByName("Tomas");
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetLevel(0);
    int words = 420;
    for (qmPlotweaveCard* each : level->GetTrack(0)->GetCards())
    {
        // The first card gets 420 words and 1260 tenths, which is 2:06; the next gets 650 words
        // and 1950 tenths, which is 3:15. The cards thus show different figures in the picture.
        each->SetCachedWordCount(words);
        each->SetDuration(words * 3);
        words += 230;
    }
    card->SetPlayers(wxSplit("Mara,Tomas,The Ferryman", ','));
    // The card is already open, and choosing the same card again does not make the statistics
    // panel recompute. Going to the neighbour and back makes the pages take up the players and
    // counts set above.
    view->GetCurrentEditorWindow()->EditCard(level->GetTrack(0)->GetCards()[1], false);
    view->GetCurrentEditorWindow()->EditCard(card, false);
    main.frame->SetSize(1280, 900);
    main.Windows().SelectPage(wxS("Properties"));
    panes->GetPropertiesTab()->GetNotebook()->SetSelection(statisticsPage ? 3 : 2);
    ASSERT_TRUE(WriteWindowPicture(main.frame, file));
}
