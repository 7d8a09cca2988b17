/*
 * Holds the table that names the constraint types and works out where a constraint puts its
 * shapes. Evaluate sends the three centring types to EvaluateStacking, which must add up all the
 * sizes before it can place the first shape, and places the shapes of the other types one at a
 * time. The constraining shape is only measured, while the constrained ones are moved. The result
 * tells whether anything moved, so a caller can evaluate again until a pass changes nothing.
 */
#include "shapes/composite.h"

#include <wx/intl.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxOGLConstraintType, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxOGLConstraint, wxObject);

// ---------------------------------------------------------------------------------------------
// The constraint-type table

wxList& OGLConstraintTypes() {
  static wxList types;
  return types;
}

// The row stays the property of the table: the next initialisation or clean-up deletes it, so the
// pointer must not be kept across either. Null means that no row has this type.
const wxOGLConstraintType* OGLFindConstraintType(int type) {
  for (wxNode* node = OGLConstraintTypes().GetFirst(); node; node = node->GetNext()) {
    auto* row = static_cast<wxOGLConstraintType*>(node->GetData());
    if (row->m_type == type) return row;
  }
  return nullptr;
}

void OGLInitializeConstraintTypes() {
  // Emptying the table first lets this run twice without doubling the rows.
  OGLCleanUpConstraintTypes();
  struct Row {
    int type;
    const char* name;
    const char* phrase;
  };
  static const Row rows[] = {
      {gyCONSTRAINT_CENTRED_VERTICALLY, wxTRANSLATE("Centre vertically"), wxTRANSLATE("centred vertically w.r.t.")},
      {gyCONSTRAINT_CENTRED_HORIZONTALLY, wxTRANSLATE("Centre horizontally"),
       wxTRANSLATE("centred horizontally w.r.t.")},
      {gyCONSTRAINT_CENTRED_BOTH, wxTRANSLATE("Centre"), wxTRANSLATE("centred w.r.t.")},
      {gyCONSTRAINT_LEFT_OF, wxTRANSLATE("Left of"), wxTRANSLATE("left of")},
      {gyCONSTRAINT_RIGHT_OF, wxTRANSLATE("Right of"), wxTRANSLATE("right of")},
      {gyCONSTRAINT_ABOVE, wxTRANSLATE("Above"), wxTRANSLATE("above")},
      {gyCONSTRAINT_BELOW, wxTRANSLATE("Below"), wxTRANSLATE("below")},
      {gyCONSTRAINT_ALIGNED_TOP, wxTRANSLATE("Top-aligned"), wxTRANSLATE("aligned to the top of")},
      {gyCONSTRAINT_ALIGNED_BOTTOM, wxTRANSLATE("Bottom-aligned"), wxTRANSLATE("aligned to the bottom of")},
      {gyCONSTRAINT_ALIGNED_LEFT, wxTRANSLATE("Left-aligned"), wxTRANSLATE("aligned to the left of")},
      {gyCONSTRAINT_ALIGNED_RIGHT, wxTRANSLATE("Right-aligned"), wxTRANSLATE("aligned to the right of")},
      {gyCONSTRAINT_MIDALIGNED_TOP, wxTRANSLATE("Top-midaligned"), wxTRANSLATE("centred on the top of")},
      {gyCONSTRAINT_MIDALIGNED_BOTTOM, wxTRANSLATE("Bottom-midaligned"), wxTRANSLATE("centred on the bottom of")},
      {gyCONSTRAINT_MIDALIGNED_LEFT, wxTRANSLATE("Left-midaligned"), wxTRANSLATE("centred on the left of")},
      {gyCONSTRAINT_MIDALIGNED_RIGHT, wxTRANSLATE("Right-midaligned"), wxTRANSLATE("centred on the right of")},
  };
  // wxTRANSLATE above only marks the strings for extraction; the lookup happens here. The rows
  // therefore keep the language in force at this call, and a later change of language shows only
  // after another initialisation.
  for (const Row& row : rows)
    OGLConstraintTypes().Append(new wxOGLConstraintType(row.type, wxGetTranslation(row.name),
                                                         wxGetTranslation(row.phrase)));
}

void OGLCleanUpConstraintTypes() {
  // The list does not own its data, so the rows are deleted by hand before the nodes go.
  for (wxNode* node = OGLConstraintTypes().GetFirst(); node; node = node->GetNext())
    delete static_cast<wxOGLConstraintType*>(node->GetData());
  OGLConstraintTypes().Clear();
}

// ---------------------------------------------------------------------------------------------
// wxOGLConstraint

wxOGLConstraint::wxOGLConstraint(int type, wxShape* constraining, wxList& constrained)
    : m_constraintType(type), m_constraintName(wxT("noname")), m_constrainingObject(constraining) {
  // Copies the pointers, so the caller's list may be a temporary. The shapes themselves are not
  // owned.
  for (wxNode* node = constrained.GetFirst(); node; node = node->GetNext())
    m_constrainedObjects.Append(node->GetData());
}

bool wxOGLConstraint::Equals(double a, double b) const { return std::fabs(a - b) <= 0.5; }

// Types 1 to 3: the shapes share the constraining shape's span evenly when they fit in it, and are
// stacked at the spacing around its centre when they do not.
bool wxOGLConstraint::EvaluateStacking(bool alongX, bool alongY) {
  double W, H;
  m_constrainingObject->GetBoundingBoxSize(&W, &H);
  const double cx = m_constrainingObject->GetX(), cy = m_constrainingObject->GetY();
  const double n = static_cast<double>(m_constrainedObjects.GetCount());
  double sumW = 0.0, sumH = 0.0;
  for (wxNode* node = m_constrainedObjects.GetFirst(); node; node = node->GetNext()) {
    double w, h;
    static_cast<wxShape*>(node->GetData())->GetBoundingBoxSizeWithShadow(&w, &h);
    sumW += w;
    sumH += h;
  }
  // The space needed is the sizes plus a spacing before, between and after the n shapes. Three
  // shapes of 20 with spacing 5 need 60 + 4 * 5 = 80. A span of 100 holds them with gaps of (100 -
  // 60) / 4 = 10; a span of 60 does not, so the gaps stay 5 and the row starts 40 before the
  // centre, sticking out at both ends.
  const auto layout = [n](double span, double sum, double spacing, double centre, double* gap, double* edge) {
    const double needed = sum + (n + 1) * spacing;
    const double used = span >= needed ? span : needed;
    *gap = span >= needed ? (span - sum) / (n + 1) : spacing;
    *edge = centre - used / 2;
  };
  double gapX = 0.0, edgeX = 0.0, gapY = 0.0, edgeY = 0.0;
  layout(W, sumW, m_xSpacing, cx, &gapX, &edgeX);
  layout(H, sumH, m_ySpacing, cy, &gapY, &edgeY);

  bool changed = false;
  for (wxNode* node = m_constrainedObjects.GetFirst(); node; node = node->GetNext()) {
    auto* shape = static_cast<wxShape*>(node->GetData());
    double w, h;
    shape->GetBoundingBoxSizeWithShadow(&w, &h);
    double x = shape->GetX(), y = shape->GetY();
    if (alongX) {
      // The running edge follows the computed position, not the shape's own, so a shape the
      // tolerance leaves in place does not shift those after it. With the centre at 0 and the span
      // of 100 above, the edge starts at -50 and the shapes land at -30, 0 and 30.
      x = edgeX + gapX + w / 2;
      edgeX = x + w / 2;
    }
    if (alongY) {
      y = edgeY + gapY + h / 2;
      edgeY = y + h / 2;
    }
    if (!Equals(x, shape->GetX()) || !Equals(y, shape->GetY())) {
      shape->Move(alongX ? x : shape->GetX(), alongY ? y : shape->GetY(), false);
      changed = true;
    }
  }
  return changed;
}

bool wxOGLConstraint::Evaluate() {
  if (!m_constrainingObject) return false;
  switch (m_constraintType) {
    case gyCONSTRAINT_CENTRED_VERTICALLY: return EvaluateStacking(false, true);
    case gyCONSTRAINT_CENTRED_HORIZONTALLY: return EvaluateStacking(true, false);
    case gyCONSTRAINT_CENTRED_BOTH: return EvaluateStacking(true, true);
    default: break;
  }
  double W, H;
  m_constrainingObject->GetBoundingBoxSize(&W, &H);
  const double cx = m_constrainingObject->GetX(), cy = m_constrainingObject->GetY();
  bool changed = false;
  for (wxNode* node = m_constrainedObjects.GetFirst(); node; node = node->GetNext()) {
    auto* shape = static_cast<wxShape*>(node->GetData());
    double w, h;
    shape->GetBoundingBoxSizeWithShadow(&w, &h);
    double x = shape->GetX(), y = shape->GetY();
    switch (m_constraintType) {
      // Positions are centres, hence the half sizes: with cx 100, W 40, w 20 and spacing 10 this
      // gives 60, so the shape's right edge at 70 is 10 short of the side at 80.
      case gyCONSTRAINT_LEFT_OF: x = cx - W / 2 - w / 2 - m_xSpacing; break;
      case gyCONSTRAINT_RIGHT_OF: x = cx + W / 2 + w / 2 + m_xSpacing; break;
      case gyCONSTRAINT_ABOVE: y = cy - H / 2 - h / 2 - m_ySpacing; break;
      case gyCONSTRAINT_BELOW: y = cy + H / 2 + h / 2 + m_ySpacing; break;
      case gyCONSTRAINT_ALIGNED_TOP: y = cy - H / 2 + h / 2 + m_ySpacing; break;
      case gyCONSTRAINT_ALIGNED_BOTTOM: y = cy + H / 2 - h / 2 - m_ySpacing; break;
      case gyCONSTRAINT_ALIGNED_LEFT: x = cx - W / 2 + w / 2 + m_xSpacing; break;
      case gyCONSTRAINT_ALIGNED_RIGHT: x = cx + W / 2 - w / 2 - m_xSpacing; break;
      // The midaligned types put the shape's centre on the edge itself, so neither its size nor
      // the spacing enters.
      case gyCONSTRAINT_MIDALIGNED_TOP: y = cy - H / 2; break;
      case gyCONSTRAINT_MIDALIGNED_BOTTOM: y = cy + H / 2; break;
      case gyCONSTRAINT_MIDALIGNED_LEFT: x = cx - W / 2; break;
      case gyCONSTRAINT_MIDALIGNED_RIGHT: x = cx + W / 2; break;
      // An unknown type moves nothing and reports no change.
      default: return false;
    }
    if (!Equals(x, shape->GetX()) || !Equals(y, shape->GetY())) {
      shape->Move(x, y, false);
      changed = true;
    }
  }
  return changed;
}
