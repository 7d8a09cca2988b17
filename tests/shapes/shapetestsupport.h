#pragma once

#include "shapes/basicshapes.h"
#include "shapes/lineshape.h"
#include "shapes/shapeutils.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

// Starts and ends the shape library around each test.
class ShapeLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializeShapeLibrary(); }
  void TearDown() override { CleanUpShapeLibrary(); }
};

// A memory bitmap with a device context on it, white, with the library's normal font.
struct ShapeTestCanvasBitmap {
  explicit ShapeTestCanvasBitmap(int w = 200, int h = 200) : bitmap(w, h, 24), dc(bitmap) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (g_oglNormalFont) dc.SetFont(*g_oglNormalFont);
  }
  wxColour PixelAt(int x, int y) {
    wxColour c;
    dc.GetPixel(x, y, &c);
    return c;
  }
  // True when a pixel within `radius` of (x, y) is darker than mid grey: the toolkit may place a
  // one-pixel line half a pixel to either side.
  bool DarkNear(int x, int y, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const wxColour c = PixelAt(x + dx, y + dy);
        if (c.Red() + c.Green() + c.Blue() < 384) return true;
      }
    return false;
  }
  wxBitmap bitmap;
  wxMemoryDC dc;
};
