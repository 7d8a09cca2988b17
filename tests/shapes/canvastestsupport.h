#pragma once

#include "shapetestsupport.h"

#include "shapes/diagram.h"
#include "shapes/shapecanvas.h"

#include <wx/frame.h>

#include <string>
#include <vector>

// A canvas that records its own hooks and renders a frame of what its paint handler shows.
class RecordingShapeCanvas : public wxShapeCanvas {
 public:
  explicit RecordingShapeCanvas(wxWindow* parent) : wxShapeCanvas(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300)) {}
  void OnLeftClick(double x, double y, int keys) override { calls.push_back("click"); }
  void OnBeginDragLeft(double x, double y, int keys) override { calls.push_back("begin"); }
  void OnDragLeft(bool draw, double x, double y, int keys) override { calls.push_back(draw ? "drag" : "erase"); }
  void OnEndDragLeft(double x, double y, int keys) override { calls.push_back("end"); }

  // What the next paint would show, drawn into a bitmap of the client size.
  wxBitmap RenderFrame() {
    const wxSize size = GetClientSize();
    wxBitmap frame(size.x, size.y, 24);
    wxMemoryDC dc(frame);
    DrawFrame(dc);
    dc.SelectObject(wxNullBitmap);
    return frame;
  }
  std::vector<std::string> calls;
};

// Records the shape hooks that reach it, then lets the shape handle them.
class RecordingCanvasShapeHandler : public wxShapeEvtHandler {
 public:
  explicit RecordingCanvasShapeHandler(wxShape* shape) : wxShapeEvtHandler(shape, shape) {
    shape->SetEventHandler(this);
  }
  void OnLeftClick(double x, double y, int keys, int attachment) override {
    calls.push_back("click");
    wxShapeEvtHandler::OnLeftClick(x, y, keys, attachment);
  }
  void OnBeginDragLeft(double x, double y, int keys, int attachment) override {
    calls.push_back("begin");
    wxShapeEvtHandler::OnBeginDragLeft(x, y, keys, attachment);
  }
  void OnDragLeft(bool draw, double x, double y, int keys, int attachment) override {
    calls.push_back(draw ? "drag" : "erase");
    wxShapeEvtHandler::OnDragLeft(draw, x, y, keys, attachment);
  }
  void OnEndDragLeft(double x, double y, int keys, int attachment) override {
    calls.push_back("end");
    wxShapeEvtHandler::OnEndDragLeft(x, y, keys, attachment);
  }
  std::vector<std::string> calls;
};

// A shown frame with a canvas and its diagram; the shapes added are deleted before the window.
class ShapeCanvasTest : public ShapeLibraryTest {
 protected:
  void SetUp() override {
    ShapeLibraryTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(420, 340));
    canvas = new RecordingShapeCanvas(frame);
    canvas->SetBackgroundColour(*wxWHITE);
    diagram.SetCanvas(canvas);
    canvas->SetDiagram(&diagram);
    frame->Show();
    frame->Raise();
    for (int i = 0; i < 50 && !canvas->IsShownOnScreen(); ++i) wxYield();
  }
  void TearDown() override {
    if (canvas->HasCapture()) canvas->ReleaseMouse();
    canvas->SetDiagram(&diagram);
    diagram.DeleteAllShapes();
    frame->Destroy();
    wxYield();
    ShapeLibraryTest::TearDown();
  }

  wxRectangleShape* AddRectangle(double x, double y, double w, double h, const wxColour& fill = *wxRED) {
    auto* shape = new wxRectangleShape(w, h);
    shape->SetBrush(wxTheBrushList->FindOrCreateBrush(fill));
    shape->SetX(x);
    shape->SetY(y);
    shape->Show(true);
    canvas->AddShape(shape);
    return shape;
  }

  // A mouse event at a client point, with the left button held as `leftHeld` says.
  void SendMouse(wxEventType type, double x, double y, bool leftHeld = false, bool rightHeld = false, int modifiers = 0) {
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.SetPosition(wxPoint(static_cast<int>(x), static_cast<int>(y)));
    event.m_leftDown = leftHeld || type == wxEVT_LEFT_DOWN;
    event.m_rightDown = rightHeld || type == wxEVT_RIGHT_DOWN;
    event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    canvas->GetEventHandler()->ProcessEvent(event);
  }
  // Press, move in steps, release: one whole left drag.
  void LeftDrag(double x1, double y1, double x2, double y2, int modifiers = 0) {
    SendMouse(wxEVT_LEFT_DOWN, x1, y1, true, false, modifiers);
    for (int step = 1; step <= 4; ++step)
      SendMouse(wxEVT_MOTION, x1 + (x2 - x1) * step / 4, y1 + (y2 - y1) * step / 4, true, false, modifiers);
    SendMouse(wxEVT_LEFT_UP, x2, y2, false, false, modifiers);
  }

  // Dark pixels of a frame along a column or a row.
  static int DarkPixelsInColumn(const wxBitmap& frame, int x, int y1, int y2) {
    const wxImage image = frame.ConvertToImage();
    int dark = 0;
    for (int y = y1; y <= y2; ++y)
      dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 384;
    return dark;
  }
  static wxColour FramePixel(const wxBitmap& frame, int x, int y) {
    const wxImage image = frame.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }

  wxDiagram diagram;
  wxFrame* frame = nullptr;
  RecordingShapeCanvas* canvas = nullptr;
};
