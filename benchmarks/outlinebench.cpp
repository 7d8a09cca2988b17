// The large-outline benchmark: outlines of 1,000, 10,000 and 100,000 cards in 50 columns (20, 200 and
// 2,000 tracks), each card about 100 words of deterministic pseudo-text, written through the document's own
// save path. For each size it prints, as wall and CPU seconds (best of a few runs):
//   open    reading the project file into a fresh document (headless), in this process after other
//           opens, and in a fresh process of its own, as the program opens (with that process's peak
//           memory);
//   show    putting the opened outline into the program's outline window and painting it once;
//   settle  the first idle time after that, until it asks for no more (the outline tree lays out its
//           items then, and the search text of the cards is made, a slice at a time);
//   save    saving after one edit of one card, as the program saves (temporary file, backup, rename), in
//           this process and in a fresh process of its own;
//   search  the global search for a word held by one card, run to its end: the first one after opening
//           without any idle time (headless; in this process, and in the fresh process of the open, where
//           all its memory is new to the process), the first one after the search text was made in idle-time
//           slices (headless, with the time of those slices), the first one in the program's window
//           once its idle time had run (which includes showing the hits there), the usual one, and one
//           after another card was changed;
//   filter  the outline's own text filter over the level;
//   paint   a full repaint of the canvas (1200 x 800) at the start and at the far end of the outline;
//   idle    the CPU the shown outline takes while nothing happens (the focus card blinking), and again
//           once the focus card has stopped blinking;
// and the growth of each figure from one size to the next. The fresh-process opens and saves run in rounds,
// every size once in each, and their growth is also given within a round.
//
// Usage: ./bench [--runs N] [--idle SECONDS] [CARDS...]   (run on a display; ./bench provides one)
//        qm_outline_bench --write CARDS PATH  only writes the outline, for profiling its open with
//                                             qm_outline_bench --open-once PATH
//                                             or its save after an edit with
//                                             qm_outline_bench --save-once PATH
#include "editorfixtures.h"

#include "mainwindow/plotweavesearch.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "platform/heappages.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

class QmBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(QmBenchApp);

namespace
{
const int kBenchColumns = 50;
const int kBenchWordsPerCard = 100;
// The word the search and the filter look for: only the edited card holds it.
const wxChar* const kBenchRareWord = wxT("quillmerebench");

double BenchCpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double BenchWallNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The best wall and CPU time of the runs of one operation.
struct BenchFigure
{
    double wall = -1;
    double cpu = -1;

    void Take(double w, double c)
    {
        if (wall < 0 || w < wall)
            wall = w;
        if (cpu < 0 || c < cpu)
            cpu = c;
    }
};

class BenchStopwatch
{
public:
    BenchStopwatch() : m_wall(BenchWallNow()), m_cpu(BenchCpuNow()) {}
    void StopInto(BenchFigure& figure) const { figure.Take(BenchWallNow() - m_wall, BenchCpuNow() - m_cpu); }

private:
    double m_wall;
    double m_cpu;
};

// Deterministic pseudo-text of plain words with a full stop now and then.
wxString BenchPseudoText(unsigned seed, int words)
{
    static const char* const kWords[] = {
        "the",    "harbour", "lamp",   "storm",   "letter",  "keeper", "night",  "ferry",  "anna",    "walked",
        "slowly", "towards", "light",  "under",   "cold",    "wind",   "sea",    "old",    "house",   "door",
        "she",    "found",   "nothing", "waited", "again",   "before", "dawn",   "boats",  "town",    "quiet",
        "never",  "spoke",   "of",     "it",      "and",     "then",   "a",      "voice",  "called",  "from",
        "below",  "rocks",   "gulls",  "rain",    "stairs",  "window", "shadow", "bright", "distant", "memory",
        "salt",   "rope",    "bell",   "tide",    "morning", "hands",  "paper",  "ink",    "secret",  "long",
        "road",   "hill",    "fire",   "smoke"};
    const unsigned count = sizeof(kWords) / sizeof(kWords[0]);
    unsigned state = seed * 2654435761u + 12345u;
    std::string text;
    text.reserve(size_t(words) * 7);
    for (int i = 0; i < words; ++i)
    {
        state = state * 1103515245u + 12345u;
        if (i > 0)
            text += ' ';
        text += kWords[(state >> 16) % count];
        if ((state >> 8) % 11 == 0)
            text += '.';
    }
    text += '.';
    return wxString::FromUTF8(text.data(), text.size());
}

// Writes an outline of the given number of cards (a multiple of the columns) through the document's save.
bool BenchWriteOutline(const wxString& path, int cards)
{
    std::unique_ptr<qmPlotweaveDocument> document(new qmPlotweaveDocument);
    document->InitNewContents(wxDOC_NEW);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    // One level of scenes, as the new sheet's dialog makes it: opened in the program, the outline passes
    // the structure check every command makes.
    sheet->GetStructureDefinition().SetName(wxS("Scene"));
    sheet->GetStructureDefinition().AddLevel(new qmLevelDefinition(0, wxS("Scene"), 0));
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    level->GetColumns().SetCount(kBenchColumns);
    const int tracks = cards / kBenchColumns;
    for (int t = 0; t < tracks; ++t)
    {
        auto* track = new qmPlotweaveTrack;
        track->SetName(wxString::Format("Rozudivid %d", t + 1));
        track->SetColour(wxColour((t * 53) % 256, (t * 101) % 256, (t * 197) % 256));
        level->AddTrack(track);
        for (int c = 0; c < kBenchColumns; ++c)
        {
            auto* card = new qmPlotweaveCard;
            card->SetColumn(c);
            card->SetSummary(wxString::Format("Scene %d of thread %d", c + 1, t + 1));
            card->SetContent(BenchPseudoText(unsigned(t * kBenchColumns + c), kBenchWordsPerCard));
            track->AddCard(card);
        }
    }
    level->RenumberTracks();
    level->SetFocusCard(level->GetTrack(0)->GetCards().GetFirst()->GetData());
    document->RecalcAllLevels();
    return document->SaveFileSafely(path, false);
}

wxString BenchOutlinePath(const wxString& folder, int cards)
{
    return wxFileName(folder, wxString::Format("outline-%d.pvk", cards)).GetFullPath();
}

qmPlotweaveDocument* BenchOpen(const wxString& path, BenchFigure& figure)
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    BenchStopwatch watch;
    const bool loaded = document->LoadFile(path) && !document->IsLoadedDamaged();
    watch.StopInto(figure);
    if (!loaded)
    {
        delete document;
        return nullptr;
    }
    // As the program does after reading: the columns' card lists, which the filter and the canvas use.
    document->RecalcAllLevels();
    return document;
}

// Runs this program again with the option and the file, as the program runs with a heap of its own, and
// reads the numbers it prints.
bool BenchRunSelf(const char* option, const wxString& path, std::vector<double>& values)
{
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return false;
    const std::string command =
        std::string(self) + " " + option + " '" + std::string(path.utf8_str()) + "'";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    size_t read = 0;
    while (read < values.size() && std::fscanf(child, "%lf", &values[read]) == 1)
        ++read;
    return pclose(child) == 0 && read == values.size();
}

// Opens the file in a fresh process (with --open-once), as the program opens it; takes its wall and CPU
// time and its peak memory, and the time of a search right after it.
bool BenchOpenFresh(const wxString& path, BenchFigure& figure, double& peakMiB, BenchFigure& search)
{
    std::vector<double> values(5);
    if (!BenchRunSelf("--open-once", path, values))
        return false;
    figure.Take(values[0], values[1]);
    if (peakMiB < 0 || values[2] < peakMiB)
        peakMiB = values[2];
    search.Take(values[3], values[4]);
    return true;
}

// Opens, edits and saves the file in a fresh process (with --save-once); takes the best of its saves.
bool BenchSaveFresh(const wxString& path, BenchFigure& figure)
{
    std::vector<double> values(2);
    if (!BenchRunSelf("--save-once", path, values))
        return false;
    figure.Take(values[0], values[1]);
    return true;
}

qmPlotweaveCard* BenchMiddleCard(qmPlotweaveDocument* document)
{
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    qmPlotweaveTrack* track = level->GetTrack(level->GetTrackCount() / 2);
    return track ? track->GetCards().Item(kBenchColumns / 2)->GetData() : nullptr;
}

// Opens the file, then edits its middle card and saves it (keeping a backup, as the program does) a few
// times; prints the best wall and CPU seconds of the saves.
int BenchSaveOnce(const char* path)
{
    wxInitializer init;
    EditorTestSettings settings;
    BenchFigure opened;
    const wxString file = wxString::FromUTF8(path);
    std::unique_ptr<qmPlotweaveDocument> document(BenchOpen(file, opened));
    qmPlotweaveCard* edited = document ? BenchMiddleCard(document.get()) : nullptr;
    if (!edited)
        return 1;
    BenchFigure figure;
    for (int run = 0; run < 3; ++run)
    {
        edited->SetContent(edited->GetContent() + wxT(" ") + kBenchRareWord);
        document->Modify(true);
        BenchStopwatch watch;
        if (!document->SaveFileSafely(file, true))
            return 1;
        watch.StopInto(figure);
    }
    std::printf("%f %f\n", figure.wall, figure.cpu);
    return 0;
}

class BenchSearchHandler : public qmPlotweaveSearchHandler
{
public:
    explicit BenchSearchHandler(qmPlotweaveDocument* document) : m_benchDocument(document) {}

protected:
    qmPlotweaveDocument* GetSearchDocument() const override { return m_benchDocument; }

private:
    qmPlotweaveDocument* m_benchDocument;
};

int BenchSearch(qmPlotweaveDocument* document, BenchFigure& figure)
{
    BenchSearchHandler handler(document);
    handler.InitCategories();
    int hits = 0;
    BenchStopwatch watch;
    handler.BeginSearch();
    wxGlobalSearchItem item;
    while (handler.FindNext(kBenchRareWord, wxArrayString(), 0, item))
        hits++;
    watch.StopInto(figure);
    return hits;
}

// The other side of BenchOpenFresh: opens once and prints wall and CPU seconds and the peak memory (MiB)
// of the open, then the wall and CPU seconds of a search right after it, before any idle time.
int BenchOpenOnce(const char* path)
{
    wxInitializer init;
    EditorTestSettings settings;
    BenchFigure figure;
    std::unique_ptr<qmPlotweaveDocument> document(BenchOpen(wxString::FromUTF8(path), figure));
    if (!document)
        return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    BenchFigure search;
    BenchSearch(document.get(), search);
    std::printf("%f %f %f %f %f\n", figure.wall, figure.cpu, double(usage.ru_maxrss) / 1024.0, search.wall,
                search.cpu);
    return 0;
}

int BenchFilter(qmPlotweaveDocument* document, BenchFigure& figure)
{
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    document->SetTagSearchMode(qmTAG_SEARCH_TEXT);
    // A new text each run, so that no card may answer from what it kept of the last run.
    document->SetTagSearchText(wxString(kBenchRareWord));
    BenchStopwatch watch;
    document->ApplyTagSearch(level);
    watch.StopInto(figure);
    int shown = 0;
    for (qmPlotweaveTrack* track : level->GetTracks())
        for (qmPlotweaveCard* card : track->GetCards())
            shown += card->GetShown() ? 1 : 0;
    document->SetTagSearchText(wxString());
    document->ApplyTagSearch(level);
    return shown;
}

// Milliseconds of one full repaint of the canvas into a bitmap, best of the frames.
double BenchRepaint(qmPlotweaveEditorWindow* canvas, int frames)
{
    wxBitmap bitmap(canvas->GetClientSize());
    double best = -1;
    for (int i = 0; i < frames; ++i)
    {
        const double start = BenchWallNow();
        wxMemoryDC dc(bitmap);
        const wxPoint origin = canvas->GetViewStartInPixels();
        dc.SetDeviceOrigin(-origin.x, -origin.y);
        canvas->DrawContent(dc, wxRegion());
        const double ms = (BenchWallNow() - start) * 1000;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

// Runs the event loop for the seconds given.
void BenchRunEvents(double seconds)
{
    wxEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    timer.StartOnce(int(seconds * 1000));
    loop.Run();
}

// The share of one core the process uses while the event loop runs for the seconds given, once the
// window has finished what showing it left to do: the toolkit's own layout after showing (measuring a
// choice of 2,000 track names, for one) can take more than a second, so the event loop runs in slices
// of a second until one of them stays under a tenth of a core (twenty slices at most).
double BenchIdleShare(double seconds)
{
    for (int slice = 0; slice < 20; ++slice)
    {
        const double cpu = BenchCpuNow();
        BenchRunEvents(1);
        if (BenchCpuNow() - cpu < 0.1)
            break;
    }
    const double wall = BenchWallNow();
    const double cpu = BenchCpuNow();
    BenchRunEvents(seconds);
    return (BenchCpuNow() - cpu) / (BenchWallNow() - wall);
}

struct BenchResults
{
    BenchFigure write, open, freshOpen, freshSave, freshSearch, show, settle, save, firstSearch, idleText;
    BenchFigure firstSearchAfterIdle, firstSearchShown, search, searchAfterEdit, filter;
    double paintStart = -1;
    double paintEnd = -1;
    double idle = -1;
    double idleStill = -1;
    double freshPeakMiB = -1;
    // CPU seconds of each round of the fresh-process runs, for the growth within a round.
    std::vector<double> freshOpenRounds, freshSaveRounds, freshSearchRounds;
    bool textMadeInIdle = false;
    int hits = 0;
    int filtered = 0;
};

// Opening and saving in processes of their own, as the program does, every size in turn in each round: the
// host's load drifts over a run by more than the growth sought (the same open took from 0.72 to 1.4 s
// minutes apart), so sizes measured one after the other compare different hosts; within a round they
// meet the same one. The saves work on a copy, so the file the other figures use stays as written.
bool BenchFreshRounds(const std::vector<int>& sizes, int rounds, const wxString& folder,
                      std::map<int, BenchResults>& all)
{
    for (int round = 0; round < rounds; ++round)
    {
        for (int cards : sizes)
        {
            BenchResults& results = all[cards];
            const wxString path = BenchOutlinePath(folder, cards);
            const wxString copy = path + ".copy.pvk";
            BenchFigure open, search, save;
            if (!BenchOpenFresh(path, open, results.freshPeakMiB, search) || !wxCopyFile(path, copy) ||
                !BenchSaveFresh(copy, save))
                return false;
            wxRemoveFile(copy);
            wxRemoveFile(copy + ".bak");
            results.freshOpen.Take(open.wall, open.cpu);
            results.freshSave.Take(save.wall, save.cpu);
            results.freshSearch.Take(search.wall, search.cpu);
            results.freshOpenRounds.push_back(open.cpu);
            results.freshSearchRounds.push_back(search.cpu);
            results.freshSaveRounds.push_back(save.cpu);
        }
    }
    return true;
}

bool BenchOneSize(int cards, int runs, double idleSeconds, const wxString& folder, BenchResults& results)
{
    const wxString path = BenchOutlinePath(folder, cards);
    for (int run = 0; run < runs; ++run)
    {
        std::unique_ptr<qmPlotweaveDocument> document(BenchOpen(path, results.open));
        if (!document)
            return false;
    }

    std::unique_ptr<qmPlotweaveDocument> document(BenchOpen(path, results.open));
    if (!document)
        return false;
    qmPlotweaveCard* edited = BenchMiddleCard(document.get());
    if (!edited)
        return false;
    for (int run = 0; run < runs; ++run)
    {
        edited->SetContent(edited->GetContent() + wxT(" ") + kBenchRareWord);
        document->Modify(true);
        BenchStopwatch watch;
        if (!document->SaveFileSafely(path, true))
            return false;
        watch.StopInto(results.save);
    }
    // The first search of an opened outline makes the searched text of every card.
    BenchSearch(document.get(), results.firstSearch);
    {
        // As the program does once the outline is shown: the search text made in idle time, a slice of
        // cards at a time, then the writer's first search.
        std::unique_ptr<qmPlotweaveDocument> fresh(BenchOpen(path, results.open));
        if (!fresh)
            return false;
        const qmPlotweaveLevel* level = fresh->GetSheets().GetSheet(0)->GetFirstLevel();
        BenchStopwatch idleWatch;
        while (!level->GetSearchIndex().MakeTextInSteps(1000))
        {
        }
        idleWatch.StopInto(results.idleText);
        BenchSearch(fresh.get(), results.firstSearchAfterIdle);
    }
    for (int run = 0; run < runs; ++run)
    {
        results.hits = BenchSearch(document.get(), results.search);
        results.filtered = BenchFilter(document.get(), results.filter);
    }
    // A search after the writer changed one card (another than the one the search word is in).
    qmPlotweaveCard* other = document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrack(0)->GetCards().GetFirst()->GetData();
    for (int run = 0; run < runs; ++run)
    {
        other->SetSummary(other->GetSummary() + wxT("!"));
        BenchSearch(document.get(), results.searchAfterEdit);
    }
    document.reset();

    // The program's window: the outline opened from the saved file, shown and painted once.
    EditorTestMainWindow main;
    qmPlotweaveDocument* shown = BenchOpen(path, results.open);
    if (!shown)
        return false;
    BenchStopwatch watch;
    if (!main.Open(shown))
        return false;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    SelectEditorTestPagesAbove(canvas);
    canvas->SetClientSize(wxSize(1200, 800));
    canvas->GetLevel()->LayoutColumns(shown, canvas, false);
    canvas->UpdateScrollbars();
    canvas->Refresh();
    canvas->Update();
    watch.StopInto(results.show);
    {
        // What showing left to idle time, as the event loop would run it before waiting for the writer.
        BenchStopwatch settleWatch;
        for (int pass = 0; pass < 10000 && wxTheApp->ProcessIdle(); ++pass)
        {
        }
        settleWatch.StopInto(results.settle);
    }
    results.textMadeInIdle = shown->GetSheets().GetSheet(0)->GetFirstLevel()->GetSearchIndex().MakeTextInSteps(0);
    BenchSearch(shown, results.firstSearchShown);
    const double shownAt = BenchWallNow();

    const wxSize area = canvas->CalcVirtualSize();
    canvas->Scroll(0, 0);
    results.paintStart = BenchRepaint(canvas, 5 * runs);
    canvas->Scroll(area.GetWidth(), area.GetHeight());
    results.paintEnd = BenchRepaint(canvas, 5 * runs);
    canvas->Scroll(0, 0);
    if (idleSeconds > 0)
    {
        results.idle = BenchIdleShare(idleSeconds);
        // The current card stops blinking ten seconds after it started; what is left is the outline at rest.
        const double sinceShown = BenchWallNow() - shownAt;
        if (sinceShown < 10.5)
            BenchRunEvents(10.5 - sinceShown);
        results.idleStill = BenchIdleShare(idleSeconds);
    }
    main.Close(shown);
    return true;
}

void BenchPrintFigure(const char* name, const BenchFigure& figure)
{
    std::printf("  %-28s wall %9.4f s   cpu %9.4f s\n", name, figure.wall, figure.cpu);
}

void BenchPrintGrowth(const char* name, double from, double to)
{
    if (from > 0 && to >= 0)
        std::printf("  %-28s x%.1f\n", name, to / from);
}

// The growth of the best runs, and the median of the growth within each round of fresh processes.
void BenchPrintRoundGrowth(const char* name, double from, double to, const std::vector<double>& fromRounds,
                           const std::vector<double>& toRounds)
{
    std::vector<double> ratios;
    for (size_t round = 0; round < fromRounds.size() && round < toRounds.size(); ++round)
        if (fromRounds[round] > 0)
            ratios.push_back(toRounds[round] / fromRounds[round]);
    if (from <= 0 || to < 0 || ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    const double median = ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    std::printf("  %-28s x%.1f   (within a round: median x%.1f, x%.1f to x%.1f)\n", name, to / from, median,
                ratios.front(), ratios.back());
}
} // namespace

int main(int argc, char** argv)
{
    // As the program starts: the outline's memory in large pages where the system gives them.
    qmStartWithLargeHeapPages(argv);
    int runs = 3;
    double idleSeconds = 3;
    std::vector<int> sizes;
    int writeOnlyCards = 0;
    const char* writeOnlyPath = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--open-once" && i + 1 < argc)
            return BenchOpenOnce(argv[i + 1]);
        if (argument == "--save-once" && i + 1 < argc)
            return BenchSaveOnce(argv[i + 1]);
        if (argument == "--write" && i + 2 < argc)
        {
            writeOnlyCards = std::atoi(argv[++i]) / kBenchColumns * kBenchColumns;
            writeOnlyPath = argv[++i];
            if (writeOnlyCards <= 0)
                return 2;
            continue;
        }
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--idle" && i + 1 < argc)
            idleSeconds = std::atof(argv[++i]);
        else if (std::atoi(argument.c_str()) >= kBenchColumns)
            sizes.push_back(std::atoi(argument.c_str()) / kBenchColumns * kBenchColumns);
        else
        {
            std::fprintf(stderr, "usage: %s [--runs N] [--idle SECONDS] [CARDS...]\n", argv[0]);
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    std::setlocale(LC_ALL, "C.UTF-8");
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
    {
        std::fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();

    int status = 0;
    if (writeOnlyPath)
    {
        EditorTestSettings settings;
        status = BenchWriteOutline(wxString::FromUTF8(writeOnlyPath), writeOnlyCards) ? 0 : 1;
    }
    else
    {
        EditorTestSettings settings;
        EditorTestToolbarHost toolbar;
        const wxString folder = wxFileName::CreateTempFileName("qm-outline-bench");
        wxRemoveFile(folder);
        wxMkdir(folder, 0700);

        std::map<int, BenchResults> all;
        for (int cards : sizes)
        {
            BenchStopwatch watch;
            if (!BenchWriteOutline(BenchOutlinePath(folder, cards), cards))
            {
                std::printf("%d cards: FAILED to write\n", cards);
                status = 1;
                break;
            }
            watch.StopInto(all[cards].write);
        }
        if (status == 0)
        {
            std::printf("opening and saving in fresh processes, %d rounds of every size...\n", 2 * runs);
            std::fflush(stdout);
        }
        if (status == 0 && !BenchFreshRounds(sizes, 2 * runs, folder, all))
        {
            std::printf("  FAILED\n");
            status = 1;
        }
        for (int cards : sizes)
        {
            if (status != 0)
                break;
            std::printf("%d cards (%d tracks x %d columns), best of %d (of %d in fresh processes):\n", cards,
                        cards / kBenchColumns, kBenchColumns, runs, 2 * runs);
            std::fflush(stdout);
            BenchResults& results = all[cards];
            if (!BenchOneSize(cards, runs, idleSeconds, folder, results))
            {
                std::printf("  FAILED\n");
                status = 1;
                break;
            }
            BenchPrintFigure("write (generate and save)", results.write);
            BenchPrintFigure("open in a fresh process", results.freshOpen);
            std::printf("  %-28s %9.1f MiB\n", "peak memory of that process", results.freshPeakMiB);
            BenchPrintFigure("save in a fresh process", results.freshSave);
            BenchPrintFigure("first search there, no idle", results.freshSearch);
            BenchPrintFigure("open again in this process", results.open);
            BenchPrintFigure("show in the window", results.show);
            BenchPrintFigure("first idle after showing", results.settle);
            BenchPrintFigure("save after an edit", results.save);
            BenchPrintFigure("first search, no idle yet", results.firstSearch);
            BenchPrintFigure("search text in idle slices", results.idleText);
            BenchPrintFigure("first search after those", results.firstSearchAfterIdle);
            BenchPrintFigure("first search in the window", results.firstSearchShown);
            BenchPrintFigure("global search", results.search);
            BenchPrintFigure("search after editing a card", results.searchAfterEdit);
            BenchPrintFigure("outline text filter", results.filter);
            std::printf("  %-28s %8.2f ms at the start, %8.2f ms at the far end\n", "full canvas repaint",
                        results.paintStart, results.paintEnd);
            if (results.idle >= 0)
                std::printf("  %-28s %6.1f %% of a core\n", "idle CPU while shown", results.idle * 100);
            if (results.idleStill >= 0)
                std::printf("  %-28s %6.1f %% of a core\n", "idle CPU once still", results.idleStill * 100);
            std::printf("  (search hits %d, cards left by the filter %d, search text made in idle time: %s)\n",
                        results.hits, results.filtered, results.textMadeInIdle ? "yes" : "no");
            std::fflush(stdout);
        }
        for (size_t i = 1; i < sizes.size() && status == 0; ++i)
        {
            const BenchResults& a = all[sizes[i - 1]];
            const BenchResults& b = all[sizes[i]];
            std::printf("growth from %d to %d cards (CPU):\n", sizes[i - 1], sizes[i]);
            BenchPrintRoundGrowth("open in a fresh process", a.freshOpen.cpu, b.freshOpen.cpu, a.freshOpenRounds,
                                  b.freshOpenRounds);
            BenchPrintRoundGrowth("save in a fresh process", a.freshSave.cpu, b.freshSave.cpu, a.freshSaveRounds,
                                  b.freshSaveRounds);
            BenchPrintRoundGrowth("first search there, no idle", a.freshSearch.cpu, b.freshSearch.cpu,
                                  a.freshSearchRounds, b.freshSearchRounds);
            BenchPrintGrowth("open again in this process", a.open.cpu, b.open.cpu);
            BenchPrintGrowth("show in the window", a.show.cpu, b.show.cpu);
            BenchPrintGrowth("first idle after showing", a.settle.cpu, b.settle.cpu);
            BenchPrintGrowth("save after an edit", a.save.cpu, b.save.cpu);
            BenchPrintGrowth("first search, no idle yet", a.firstSearch.cpu, b.firstSearch.cpu);
            BenchPrintGrowth("search text in idle slices", a.idleText.cpu, b.idleText.cpu);
            BenchPrintGrowth("first search after those", a.firstSearchAfterIdle.cpu, b.firstSearchAfterIdle.cpu);
            BenchPrintGrowth("first search in the window", a.firstSearchShown.cpu, b.firstSearchShown.cpu);
            BenchPrintGrowth("global search", a.search.cpu, b.search.cpu);
            BenchPrintGrowth("search after editing a card", a.searchAfterEdit.cpu, b.searchAfterEdit.cpu);
            BenchPrintGrowth("outline text filter", a.filter.cpu, b.filter.cpu);
            BenchPrintGrowth("repaint at the start", a.paintStart, b.paintStart);
            BenchPrintGrowth("repaint at the far end", a.paintEnd, b.paintEnd);
        }
        for (int cards : sizes)
        {
            const wxString path = BenchOutlinePath(folder, cards);
            for (const wxString& left : {path, path + ".bak", path + ".copy.pvk", path + ".copy.pvk.bak"})
                if (wxFileExists(left))
                    wxRemoveFile(left);
        }
        wxRmdir(folder);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
