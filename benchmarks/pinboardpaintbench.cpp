// Painting a board of 5,000 label notes in a 1400 x 900 window: every note, a whole-window repaint, a repaint of a
// small area, and one step of dragging a note (the mouse event and the repaint of what it asks to draw
// again). Prints the best CPU time of three runs for each, in milliseconds per operation.
//
// Usage (needs a display): scripts/with-display build/benchmarks/qm_pinboard_paint_bench [NOTES]
#include "pinboard/pinboardctrl.h"
#include "pinboardbenchsupport.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace
{
// The control with its paint step reachable: the notes drawn for a given board area, and the window
// areas it asks to draw again.
class PaintBenchPinboardCtrl : public wxPinboardCtrl
{
public:
    using wxPinboardCtrl::wxPinboardCtrl;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        if (rect)
            asked.Union(*rect);
        else
            asked.Union(wxRect(wxPoint(0, 0), GetClientSize()));
        wxPinboardCtrl::Refresh(eraseBackground, rect);
    }
    // What a paint of the given board area does (an empty region: the whole window, no skipping).
    void PaintArea(wxMemoryDC& dc, const wxRegion& update)
    {
        if (!update.IsEmpty())
            dc.SetDeviceClippingRegion(update);
        DrawBackground(dc, true);
        m_paintUpdate = update.IsEmpty() ? nullptr : &update;
        DrawShapes(dc);
        m_paintUpdate = nullptr;
        dc.DestroyClippingRegion();
    }
    wxRegion asked;
};

// Best CPU time of three runs, in milliseconds per operation (each run repeats the work `reps` times).
double PaintBenchBestCpuMs(int reps, const std::function<void()>& work)
{
    double best = 1e12;
    for (int run = 0; run < 3; ++run)
    {
        const std::clock_t start = std::clock();
        for (int i = 0; i < reps; ++i)
            work();
        best = std::min(best, 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC / reps);
    }
    return best;
}

void PaintBenchMouse(wxPinboardCtrl* ctrl, wxEventType type, const wxPoint& at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(ctrl);
    event.m_leftDown = type != wxEVT_LEFT_UP;
    ctrl->GetEventHandler()->ProcessEvent(event);
}

void PaintBenchRun(int notes)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("board"));
    auto* ctrl = new PaintBenchPinboardCtrl(frame);
    frame->SetClientSize(1400, 900);
    frame->Show();
    wxPinboardData board;
    qmFillPinboardBenchBoard(board, notes);
    ctrl->SetBoard(&board);
    board.SetCtrl(ctrl);
    ctrl->AdjustScrollbars();

    wxBitmap bitmap(1400, 900);
    wxMemoryDC dc(bitmap);
    const double full = PaintBenchBestCpuMs(5, [&] { ctrl->PaintArea(dc, wxRegion()); });
    const wxRegion window(wxRect(0, 0, 1400, 900));
    const double visible = PaintBenchBestCpuMs(5, [&] { ctrl->PaintArea(dc, window); });
    const wxRegion small(wxRect(300, 300, 120, 60));
    const double part = PaintBenchBestCpuMs(200, [&] { ctrl->PaintArea(dc, small); });

    // A note in the middle of the window dragged back and forth, one pixel step at a time.
    const wxPoint grip(10 * 60 + 20, 15 * 30 + 10);
    PaintBenchMouse(ctrl, wxEVT_LEFT_DOWN, grip);
    PaintBenchMouse(ctrl, wxEVT_MOTION, grip + wxPoint(20, 20));
    int step = 0;
    const double drag = PaintBenchBestCpuMs(200, [&] {
        ctrl->asked.Clear();
        PaintBenchMouse(ctrl, wxEVT_MOTION, grip + wxPoint(20 + (step++ % 40), 20));
        ctrl->PaintArea(dc, ctrl->asked);
    });
    const wxRect askedBox = ctrl->asked.GetBox();
    PaintBenchMouse(ctrl, wxEVT_LEFT_UP, grip + wxPoint(20, 20));

    std::printf("%d notes, window 1400 x 900 (CPU ms per operation, best of 3)\n", notes);
    std::printf("  every note drawn         %8.3f ms   (no update area: as before the skipping)\n", full);
    std::printf("  whole-window repaint     %8.3f ms   (notes outside the window skipped)\n", visible);
    std::printf("  120 x 60 area repaint    %8.3f ms\n", part);
    std::printf("  one drag step + repaint  %8.3f ms   (area asked: %d x %d)\n", drag, askedBox.width,
                askedBox.height);

    board.SetCtrl(nullptr);
    ctrl->SetBoard(nullptr);
    frame->Destroy();
}
} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    PaintBenchRun(argc > 1 ? std::atoi(argv[1]) : 5000);
    wxEntryCleanup();
    return 0;
}
