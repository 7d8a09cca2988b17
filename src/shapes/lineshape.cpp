#include "shapes/lineshape.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxLineShape, wxShape);

wxLineShape::wxLineShape()
    : m_from(nullptr), m_to(nullptr), m_attachmentFrom(0), m_attachmentTo(0), m_lineControlPoints(nullptr),
      m_alignmentStart(0), m_alignmentEnd(0) {
  m_sensitivity = OP_CLICK_LEFT | OP_CLICK_RIGHT;
  m_draggable = false;
}

wxLineShape::~wxLineShape() {
  if (m_lineControlPoints) {
    ClearPointList(*m_lineControlPoints);
    delete m_lineControlPoints;
  }
}

void wxLineShape::GetBoundingBoxSize(double* width, double* height) {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  if (m_lineControlPoints) {
    for (wxRealPointList::compatibility_iterator node = m_lineControlPoints->GetFirst(); node; node = node->GetNext()) {
      auto* p = node->GetData();
      if (first) {
        minX = maxX = p->x;
        minY = maxY = p->y;
        first = false;
      }
      minX = std::min(minX, p->x);
      maxX = std::max(maxX, p->x);
      minY = std::min(minY, p->y);
      maxY = std::max(maxY, p->y);
    }
  }
  *width = maxX - minX;
  *height = maxY - minY;
}

void wxLineShape::CreateLinePoints(int count) {
  if (m_lineControlPoints) {
    ClearPointList(*m_lineControlPoints);
    delete m_lineControlPoints;
  }
  m_lineControlPoints = new wxRealPointList;
  for (int i = 0; i < count; ++i) m_lineControlPoints->Append(new wxRealPoint(-999, -999));
}

void wxLineShape::SetEndPositions(double x1, double y1, double x2, double y2) {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) return;
  auto* first = m_lineControlPoints->GetFirst()->GetData();
  auto* last = m_lineControlPoints->GetLast()->GetData();
  first->x = x1;
  first->y = y1;
  last->x = x2;
  last->y = y2;
  m_xpos = (x1 + x2) / 2;
  m_ypos = (y1 + y2) / 2;
}

void wxLineShape::GetEndPositions(double* x1, double* y1, double* x2, double* y2) {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) {
    *x1 = *y1 = *x2 = *y2 = 0;
    return;
  }
  auto* first = m_lineControlPoints->GetFirst()->GetData();
  auto* last = m_lineControlPoints->GetLast()->GetData();
  *x1 = first->x;
  *y1 = first->y;
  *x2 = last->x;
  *y2 = last->y;
}

wxRealPoint* wxLineShape::GetPointNextToEnd(wxShape* shape) {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() < 2) return nullptr;
  wxRealPointList::compatibility_iterator node = (shape == m_to) ? m_lineControlPoints->GetLast()->GetPrevious()
                                                                  : m_lineControlPoints->GetFirst()->GetNext();
  return node ? node->GetData() : nullptr;
}

void wxLineShape::SetEndAlignmentHorizontal(bool isEnd, bool horizontal) {
  int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
  alignment = horizontal ? (alignment | 1) : (alignment & ~1);
}

bool wxLineShape::IsEndAlignmentHorizontal(bool isEnd) const {
  return ((isEnd ? m_alignmentEnd : m_alignmentStart) & 1) != 0;
}

void wxLineShape::SetEndAlignmentType(bool isEnd, int type) {
  int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
  alignment = (type == 2) ? (alignment | 2) : (alignment & ~2);
}

int wxLineShape::GetEndAlignmentType(bool isEnd) const { return (isEnd ? m_alignmentEnd : m_alignmentStart) & 2; }
