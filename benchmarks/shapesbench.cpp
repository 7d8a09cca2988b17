// The diagram benchmark: a canvas showing 2,000 rectangles and 1,000 lines between them. It prints, as
// wall milliseconds (best of a few runs):
//   repaint  one paint after a change that invalidates the whole canvas (all shapes drawn again);
//   drag     one pointer move while a shape is dragged, with the paint that follows it;
//   resize   one pointer move while a shape is resized by a handle, with the paint that follows it;
//   crossings finding and drawing the crossings of 1,000 lines of three points each.
//
// Usage: build/benchmarks/qm_shapes_bench (needs a display; ./bench-style: scripts/with-display ...)
#include "shapes/basicshapes.h"
#include "shapes/controlpoint.h"
#include "shapes/diagram.h"
#include "shapes/lineshape.h"
#include "shapes/shapecanvas.h"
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

namespace {
double ShapesBenchBest(int runs, const std::function<void()>& work) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best * 1000.0;
}

class BenchCanvas : public wxShapeCanvas {
 public:
  explicit BenchCanvas(wxWindow* parent) : wxShapeCanvas(parent, wxID_ANY, wxDefaultPosition, wxSize(1200, 900)) {}
  // One paint, as the paint handler does it, into a bitmap of the client size.
  void PaintOnce() {
    wxMemoryDC dc(m_frame);
    DrawFrame(dc);
  }
  void Mouse(wxEventType type, int x, int y, bool held) {
    wxMouseEvent event(type);
    event.SetEventObject(this);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = held;
    GetEventHandler()->ProcessEvent(event);
  }
  wxBitmap m_frame{1200, 900, 24};
};

void ShapesBenchRun() {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1220, 940));
  auto* canvas = new BenchCanvas(frame);
  wxDiagram diagram;
  diagram.SetCanvas(canvas);
  canvas->SetDiagram(&diagram);
  frame->Show();

  std::vector<wxShape*> shapes;
  for (int i = 0; i < 2000; ++i) {
    auto* shape = new wxRectangleShape(20, 14);
    shape->SetX(15 + (i % 50) * 23);
    shape->SetY(15 + (i / 50) * 21);
    shape->Show(true);
    canvas->AddShape(shape);
    shapes.push_back(shape);
  }
  for (int i = 0; i < 1000; ++i) {
    wxShape* from = shapes[static_cast<size_t>(i)];
    wxShape* to = shapes[static_cast<size_t>((i * 37 + 500) % 2000)];
    auto* line = new wxLineShape;
    line->CreateLinePoints(2);
    from->AddLine(line, to);
    line->Show(true);
    canvas->AddShape(line);
    line->GetEventHandler()->OnMoveLink(true);
  }

  const double repaint = ShapesBenchBest(5, [&] {
    canvas->Refresh();
    canvas->PaintOnce();
  });

  const int moves = 200;
  wxShape* dragged = shapes[1025];
  const int x0 = static_cast<int>(dragged->GetX()), y0 = static_cast<int>(dragged->GetY());
  canvas->Refresh();
  canvas->PaintOnce();
  canvas->Mouse(wxEVT_LEFT_DOWN, x0, y0, true);
  canvas->Mouse(wxEVT_MOTION, x0 + 10, y0, true);
  const double drag = ShapesBenchBest(3, [&] {
                        for (int i = 0; i < moves; ++i) {
                          canvas->Mouse(wxEVT_MOTION, x0 + 10 + i % 100, y0 + i % 37, true);
                          canvas->PaintOnce();
                        }
                      }) / moves;
  canvas->Mouse(wxEVT_LEFT_UP, x0 + 10, y0, false);

  wxShape* sized = shapes[1030];
  sized->Select(true);
  auto* handle = static_cast<wxControlPoint*>(sized->GetControlPoints().Item(4)->GetData());
  const int hx = static_cast<int>(handle->GetX() + 0.5), hy = static_cast<int>(handle->GetY() + 0.5);
  canvas->Refresh();
  canvas->PaintOnce();
  canvas->Mouse(wxEVT_LEFT_DOWN, hx, hy, true);
  canvas->Mouse(wxEVT_MOTION, hx + 10, hy + 10, true);
  const double resize = ShapesBenchBest(3, [&] {
                          for (int i = 0; i < moves; ++i) {
                            canvas->Mouse(wxEVT_MOTION, hx + 10 + i % 60, hy + 10 + i % 40, true);
                            canvas->PaintOnce();
                          }
                        }) / moves;
  canvas->Mouse(wxEVT_LEFT_UP, hx + 10, hy + 10, false);
  sized->Select(false);

  std::printf("2000 shapes, 1000 lines: repaint %.2f ms, drag move %.3f ms, resize move %.3f ms\n", repaint, drag,
              resize);

  // 1,000 lines of three points each, scattered over the canvas so that many cross.
  wxDiagram crossingDiagram;
  std::vector<std::unique_ptr<wxLineShape>> crossingLines;
  for (int i = 0; i < 1000; ++i) {
    auto* line = new wxLineShape;
    line->CreateLinePoints(3);
    const double x = (i * 97) % 1100, y = (i * 61) % 850;
    *line->GetLineControlPoints()->Item(0)->GetData() = wxRealPoint(x, y);
    *line->GetLineControlPoints()->Item(1)->GetData() = wxRealPoint(x + 60 - (i % 120), y + 45);
    *line->GetLineControlPoints()->Item(2)->GetData() = wxRealPoint(x + 20, y + 90 - (i % 180));
    crossingLines.emplace_back(line);
    crossingDiagram.AddShape(line);
  }
  size_t found = 0;
  wxBitmap picture(1200, 900, 24);
  const double crossings = ShapesBenchBest(5, [&] {
    wxMemoryDC dc(picture);
    wxLineCrossings lineCrossings;
    lineCrossings.FindCrossings(crossingDiagram);
    lineCrossings.DrawCrossings(dc);
    found = lineCrossings.GetCrossings().GetCount();
  });
  std::printf("1000 lines of 3 points: find and draw %zu crossing records %.2f ms\n", found, crossings);
  crossingDiagram.RemoveAllShapes();
  if (canvas->HasCapture()) canvas->ReleaseMouse();
  diagram.DeleteAllShapes();
  frame->Destroy();
}
}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
    return 2;
  }
  wxTheApp->CallOnInit();
  InitializeShapeLibrary();
  ShapesBenchRun();
  CleanUpShapeLibrary();
  wxEntryCleanup();
  return 0;
}
