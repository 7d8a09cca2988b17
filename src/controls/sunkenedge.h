// A sunken edge one pixel wide around a rectangle, as picture frames in previews draw it.
#pragma once

class wxDC;
class wxRect;

// Shadow along the top and left, highlight along the bottom and right; leaves the brush transparent.
void qmDrawSunkenEdge(wxDC& dc, const wxRect& frame);
