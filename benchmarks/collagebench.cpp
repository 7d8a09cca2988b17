// The collage canvas benchmark: a collage of 2,000 shapes and 1,000 lines on its canvas. It prints, as
// wall milliseconds per pointer move (best of a few runs), each move with the paint that follows it:
//   move  dragging one of 50 selected shapes, whose outlines all follow the pointer;
//   band  dragging a rubber band across the collage.
//
// Usage: scripts/with-display build/benchmarks/qm_collage_bench
#include "collage/collagecanvas.h"
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/collageview.h"
#include "collage/shapehandler.h"
#include "shapes/shapeutils.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Returns the fastest run in milliseconds for the whole of work, so a caller that loops inside
// work divides by its own count: a best run of 0.5 s gives 500, and over 200 moves that is 2.5 ms
// each.
double CollageBenchBest(int runs, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best * 1000.0;
}

// Stands in for the pointer and the screen: events go straight to the canvas's handler and the
// picture is drawn on request, so no event loop has to run between a move and its paint.
class CollageBenchCanvas : public qmCollageCanvas
{
public:
    CollageBenchCanvas(qmCollageView* view, wxWindow* parent)
        : qmCollageCanvas(view, parent, wxID_ANY, wxDefaultPosition, wxSize(1200, 900))
    {
    }
    // The memory DC lives only for this call, which frees the bitmap to be selected again by the
    // next one.
    void PaintOnce()
    {
        wxMemoryDC dc(m_frame);
        DrawFrame(dc);
    }
    // The held flag matters for motion, which counts as a drag only while the event says the left
    // button is down.
    void Mouse(wxEventType type, int x, int y, bool held)
    {
        wxMouseEvent event(type);
        event.SetEventObject(this);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = held;
        GetEventHandler()->ProcessEvent(event);
    }
    wxBitmap m_frame{1200, 900, 24};
};

void CollageBenchRun()
{
    // Must come before the first shape is made; CleanUpShapeLibrary ends the run once the shapes
    // are gone.
    InitializeShapeLibrary();
    auto document = std::make_unique<qmCollageDocument>(wxT("Bench"));
    document->SetLoaded(true);
    auto view = std::make_unique<qmCollageView>();
    view->SetDocument(document.get());
    document->SetView(view.get());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1220, 940));
    auto* canvas = new CollageBenchCanvas(view.get(), frame);
    canvas->SetScrollbars(0, 0, 0, 0);
    canvas->SetDiagram(document->GetDiagram());
    document->GetDiagram()->SetCanvas(canvas);
    document->GetDiagram()->SetSnapToGrid(false);
    frame->Show();

    std::vector<wxShape*> shapes;
    for (int i = 0; i < 2000; ++i)
    {
        auto* shape = new qmRectangleShape;
        shape->SetSize(20, 14);
        shape->AssignNewIds();
        qmAttachShapeHandler(shape);
        // Fifty columns by forty rows: the last shape, i = 1999, lands at x = 15 + 49 * 23 = 1142
        // and y = 15 + 39 * 21 = 834, inside the 1200 by 900 canvas.
        shape->SetX(15 + (i % 50) * 23);
        shape->SetY(15 + (i / 50) * 21);
        shape->Show(true);
        canvas->AddShape(shape);
        shapes.push_back(shape);
    }
    for (int i = 0; i < 1000; ++i)
    {
        wxShape* from = shapes[static_cast<size_t>(i)];
        wxShape* to = shapes[static_cast<size_t>((i * 37 + 500) % 2000)];
        qmLineShape* line = qmMakeCollageLine(document.get(), from, to, 0, 0);
        from->AddLine(line, to);
        line->Show(true);
        canvas->AddShape(line);
        line->GetEventHandler()->OnMoveLink(true);
    }
    for (int i = 0; i < 50; ++i)
    {
        // Takes shapes 1000 to 1343, spread over rows 20 to 26; the first of them is the one
        // dragged below.
        wxShape* shape = shapes[static_cast<size_t>(1000 + i * 7)];
        shape->Select(true);
        view->SelectShape(shape, true);
    }

    const int moves = 200;
    wxShape* dragged = shapes[1000];
    const int x0 = static_cast<int>(dragged->GetX()), y0 = static_cast<int>(dragged->GetY());
    canvas->Refresh();
    canvas->PaintOnce();
    canvas->Mouse(wxEVT_LEFT_DOWN, x0, y0, true);
    // Starts the drag before the clock does, so the timed moves are all continuations of it.
    canvas->Mouse(wxEVT_MOTION, x0 + 10, y0, true);
    const double move = CollageBenchBest(3, [&] {
                            for (int i = 0; i < moves; ++i)
                            {
                                // The two remainders change at every step, so no move repeats the
                                // position before it.
                                canvas->Mouse(wxEVT_MOTION, x0 + 10 + i % 100, y0 + i % 37, true);
                                canvas->PaintOnce();
                            }
                        }) / moves;
    // Released where it began, so the collage stays as it was for the band.
    canvas->Mouse(wxEVT_MOTION, x0, y0, true);
    canvas->Mouse(wxEVT_LEFT_UP, x0, y0, false);

    view->SelectAll(false);
    const int bx = 1185, by = 885;  // the empty corner below and right of every shape
    canvas->Refresh();
    canvas->PaintOnce();
    canvas->Mouse(wxEVT_LEFT_DOWN, bx, by, true);
    canvas->Mouse(wxEVT_MOTION, bx - 10, by - 10, true);
    const double band = CollageBenchBest(3, [&] {
                            for (int i = 0; i < moves; ++i)
                            {
                                // The band grows from 20 by 20 pixels to 1015 by 816 in each run,
                                // so the result averages small and large bands.
                                canvas->Mouse(wxEVT_MOTION, bx - 20 - i * 5, by - 20 - i * 4, true);
                                canvas->PaintOnce();
                            }
                        }) / moves;
    // Let go close to the start, the band covers only the empty corner and takes in no shape.
    canvas->Mouse(wxEVT_LEFT_UP, bx - 20, by - 20, false);

    std::printf("collage of 2000 shapes and 1000 lines: move of 50 selected %.3f ms per pointer move, "
                "band %.3f ms per pointer move\n",
                move, band);
    // A window must not be destroyed while it holds the mouse capture.
    if (canvas->HasCapture())
        canvas->ReleaseMouse();
    view->SelectAll(false);
    // Cleared while the shapes still exist, since stored commands may refer to them.
    document->GetCommandProcessor().ClearCommands();
    document->GetDiagram()->DeleteAllShapes();
    document->GetDiagram()->SetCanvas(nullptr);
    canvas->SetDiagram(nullptr);
    // Destroy only queues the frame for deletion, so the canvas outlives the document; hence the
    // links between canvas and diagram are cut first.
    frame->Destroy();
    document->SetView(nullptr);
    view.reset();
    document.reset();
    CleanUpShapeLibrary();
}
} // namespace

int main(int argc, char** argv)
{
    // wxEntryStart uses an application object that is already set, which replaces the usual
    // application macro.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    CollageBenchRun();
    wxEntryCleanup();
    return 0;
}
