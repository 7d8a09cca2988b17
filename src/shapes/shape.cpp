/*
 * Implements the behaviour shared by the shapes on a canvas: copying, the tree of parents and
 * children, selection, drawing, moving, dragging, hit testing and text regions. Drawing, moves and
 * mouse events go through GetEventHandler(), which is the shape itself unless another handler has
 * been put in front. FormatText wraps text into a region's lines and lays them out, and
 * OnDrawContents draws them, doing the layout first if m_formatted is false. A left drag keeps its
 * offset in state shared by all shapes from begin to end, and the final position goes through
 * Move.
 */
#include "shapes/shape.h"
#include "foundation/kindcast.h"

#include "shapes/lineshape.h"
#include "shapes/shapecanvas.h"
#include "shapes/shapedragstate.h"
#include "shapes/shapekinds.h"
#include "shapes/shapeutils.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

#include <cmath>

#include <wx/listimpl.cpp>
// The macro gets its list implementation from wx/listimpl.cpp, so that include must stay directly
// before it.
WX_DEFINE_LIST(wxRealPointList);

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeTextLine, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxShapeRegion, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxAttachmentPoint, wxObject);
// Declared abstract, so wxWidgets cannot create a plain wxShape by class. CreateNewCopy needs a
// derived class with dynamic creation.
wxIMPLEMENT_ABSTRACT_CLASS(wxShape, wxShapeEvtHandler);

namespace {
// Raised while a size-to-contents pass resizes a shape inside a composite.
bool g_shapeSizeToContentsRunning = false;

const double kShapeTwoPi = 6.283185307179586;
}  // namespace

// Also true for classes derived from the named one. A null shape or a name unknown to wxWidgets
// gives false.
bool qmShapeIsOfClass(const wxShape* shape, const char* className) {
  if (!shape) return false;
  const wxClassInfo* info = wxClassInfo::FindClass(className);
  return info && shape->IsKindOf(info);
}

// One state serves all shapes, which is enough because a single mouse drag runs at a time.
// OnBeginDragLeft fills it, and the later drag steps read it.
qmShapeDragState& qmCurrentShapeDrag() {
  static qmShapeDragState state;
  return state;
}

// The map lives for the whole run, so its pointers may outlast the shapes. CreateNewCopy empties
// it when resetMapping is true; passing false keeps the entries across several related copies.
std::unordered_map<wxShape*, wxShape*>& ShapeCopyMapping() {
  static std::unordered_map<wxShape*, wxShape*> mapping;
  return mapping;
}

// For lists that own their points: the points are deleted, and the emptied list itself can be used
// again.
void ClearPointList(wxRealPointList& list) {
  for (wxRealPointList::compatibility_iterator node = list.GetFirst(); node; node = node->GetNext())
    delete node->GetData();
  list.Clear();
}

// ---------------------------------------------------------------------------------------------
// wxShapeRegion

wxShapeRegion::wxShapeRegion()
    : m_font(g_oglNormalFont), m_minHeight(5.0), m_minWidth(5.0), m_width(0.0), m_height(0.0), m_x(0.0), m_y(0.0),
      m_regionProportionX(-1.0), m_regionProportionY(-1.0), m_formatMode(FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT),
      m_textColour(wxT("BLACK")), m_penColour(wxT("BLACK")), m_penStyle(wxPENSTYLE_SOLID),
      m_actualPenObject(nullptr) {}

// The colour is resolved through the source, which may fill the source's cache, hence the cast.
// The pen is not carried over; GetActualPen finds it again when asked. The text lines are
// duplicated because each region deletes its own.
wxShapeRegion::wxShapeRegion(const wxShapeRegion& region)
    : wxObject(), m_regionText(region.m_regionText), m_font(region.m_font), m_minHeight(region.m_minHeight),
      m_minWidth(region.m_minWidth), m_width(region.m_width), m_height(region.m_height), m_x(region.m_x),
      m_y(region.m_y), m_regionProportionX(region.m_regionProportionX),
      m_regionProportionY(region.m_regionProportionY), m_formatMode(region.m_formatMode),
      m_regionName(region.m_regionName), m_textColour(region.m_textColour),
      m_actualColourObject(const_cast<wxShapeRegion&>(region).GetActualColourObject()),
      m_penColour(region.m_penColour), m_penStyle(region.m_penStyle), m_actualPenObject(nullptr) {
  for (wxNode* node = region.m_formattedText.GetFirst(); node; node = node->GetNext()) {
    auto* line = static_cast<wxShapeTextLine*>(node->GetData());
    m_formattedText.Append(new wxShapeTextLine(line->GetX(), line->GetY(), line->GetText()));
  }
}

wxShapeRegion::~wxShapeRegion() { ClearText(); }

void wxShapeRegion::ClearText() {
  for (wxNode* node = m_formattedText.GetFirst(); node; node = node->GetNext())
    delete static_cast<wxShapeTextLine*>(node->GetData());
  m_formattedText.Clear();
}

void wxShapeRegion::SetColour(const wxString& name) {
  m_textColour = name;
  // Dropping the cached colour makes GetActualColourObject look the new name up. Without this the
  // old colour would stay in use.
  m_actualColourObject = wxColour();
}

// Looks the name up once and caches the result. A name the colour database does not know becomes
// black, so callers get a valid colour.
wxColour wxShapeRegion::GetActualColourObject() {
  if (!m_actualColourObject.IsOk()) {
    m_actualColourObject = wxTheColourDatabase->Find(m_textColour);
    if (!m_actualColourObject.IsOk()) m_actualColourObject = *wxBLACK;
  }
  return m_actualColourObject;
}

void wxShapeRegion::SetPenColour(const wxString& name) {
  m_penColour = name;
  // Forgets the cached pen without deleting it, because it belongs to wxThePenList.
  m_actualPenObject = nullptr;
}

// Returns null when the colour name is empty or "Invisible", meaning that no frame is wanted, so
// callers must test the result.
wxPen* wxShapeRegion::GetActualPen() {
  if (m_actualPenObject) return m_actualPenObject;
  if (m_penColour.empty() || m_penColour == wxT("Invisible")) return nullptr;
  m_actualPenObject = wxThePenList->FindOrCreatePen(wxColour(m_penColour), 1, static_cast<wxPenStyle>(m_penStyle));
  return m_actualPenObject;
}

// ---------------------------------------------------------------------------------------------
// wxShape: construction, copying, hierarchy

wxShape::wxShape(wxShapeCanvas* canvas)
    : m_eventHandler(this), m_formatted(false), m_xpos(0.0), m_ypos(0.0), m_pen(g_oglBlackPen),
      m_brush(const_cast<wxBrush*>(wxWHITE_BRUSH)), m_font(g_oglNormalFont), m_textColour(*wxBLACK),
      m_textColourName(wxT("BLACK")), m_canvas(canvas), m_visible(false), m_disableLabel(false), m_id(0),
      m_selected(false), m_highlighted(false), m_rotation(0.0), m_sensitivity(OP_ALL), m_draggable(true),
      m_attachmentMode(ATTACHMENT_MODE_NONE), m_spaceAttachments(true), m_fixedWidth(false), m_fixedHeight(false),
      m_centreResize(true), m_drawHandles(true), m_parent(nullptr), m_formatMode(FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT),
      m_shadowMode(SHADOW_NONE), m_shadowBrush(const_cast<wxBrush*>(wxBLACK_BRUSH)), m_shadowOffsetX(6),
      m_shadowOffsetY(6), m_textMarginX(5), m_textMarginY(5), m_regionName(wxT("0")),
      m_maintainAspectRatio(false), m_branchNeckLength(10), m_branchStemLength(10), m_branchSpacing(10),
      m_branchStyle(BRANCHING_ATTACHMENT_NORMAL) {
  // The shape starts as its own event handler, and the handler part needs to know which shape it
  // serves.
  SetShape(this);
  // Region 0 holds the default text: AddText, OnDrawContents and SetDefaultRegionSize all work on
  // it and do nothing when it is absent.
  auto* region = new wxShapeRegion;
  region->SetName(wxT("0"));
  region->SetFont(g_oglNormalFont);
  region->SetFormatMode(FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT);
  region->SetColour(wxT("BLACK"));
  m_regions.Append(region);
}

// The shape leaves its parent's list and the canvas so that neither keeps a dangling pointer. The
// handler is told last, once everything else has been undone.
wxShape::~wxShape() {
  if (m_parent) m_parent->GetChildren().DeleteObject(this);
  ClearText();
  ClearRegions();
  ClearAttachments();
  if (m_canvas) m_canvas->RemoveShape(this);
  if (m_eventHandler) m_eventHandler->OnDelete();
}

// Copy duplicates m_id, so a copied tree needs this to be told apart from its source.
void wxShape::AssignNewIds() {
  m_id = NewShapeId();
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->AssignNewIds();
}

// Copies appearance, behaviour flags, regions and attachment points. The target keeps its own
// canvas, parent, children, selection state and event handler.
void wxShape::Copy(wxShape& copy) {
  copy.m_id = m_id;
  copy.m_xpos = m_xpos;
  copy.m_ypos = m_ypos;
  copy.m_pen = m_pen;
  copy.m_brush = m_brush;
  copy.m_textColour = m_textColour;
  copy.m_centreResize = m_centreResize;
  copy.m_maintainAspectRatio = m_maintainAspectRatio;
  copy.m_attachmentMode = m_attachmentMode;
  copy.m_spaceAttachments = m_spaceAttachments;
  copy.m_highlighted = m_highlighted;
  copy.m_rotation = m_rotation;
  copy.m_textColourName = m_textColourName;
  copy.m_regionName = m_regionName;
  copy.m_sensitivity = m_sensitivity;
  copy.m_draggable = m_draggable;
  copy.m_fixedWidth = m_fixedWidth;
  copy.m_fixedHeight = m_fixedHeight;
  copy.m_formatMode = m_formatMode;
  copy.m_drawHandles = m_drawHandles;
  copy.m_visible = m_visible;
  copy.m_shadowMode = m_shadowMode;
  copy.m_shadowOffsetX = m_shadowOffsetX;
  copy.m_shadowOffsetY = m_shadowOffsetY;
  copy.m_shadowBrush = m_shadowBrush;
  copy.m_branchNeckLength = m_branchNeckLength;
  copy.m_branchStemLength = m_branchStemLength;
  copy.m_branchSpacing = m_branchSpacing;

  // The target's old regions are deleted first, then each region is duplicated, because a shape
  // deletes its regions when it is destroyed.
  copy.ClearRegions();
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext())
    copy.m_regions.Append(new wxShapeRegion(*static_cast<wxShapeRegion*>(node->GetData())));

  copy.ClearAttachments();
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext()) {
    auto* point = static_cast<wxAttachmentPoint*>(node->GetData());
    copy.m_attachmentPoints.Append(new wxAttachmentPoint(point->m_id, point->m_x, point->m_y));
  }

  // The attached lines are shared, not duplicated: both shapes now list the same line objects.
  copy.m_lines.Clear();
  for (wxNode* node = m_lines.GetFirst(); node; node = node->GetNext()) copy.m_lines.Append(node->GetData());
}

// Handler data is copied only when a separate handler is installed; a shape that handles its own
// events has already been covered by Copy.
void wxShape::CopyWithHandler(wxShape& copy) {
  Copy(copy);
  if (GetEventHandler() != this && copy.GetEventHandler())
    GetEventHandler()->CopyData(*copy.GetEventHandler());
}

wxShape* wxShape::CreateNewCopy(bool resetMapping, bool recompute) {
  if (resetMapping) ShapeCopyMapping().clear();
  // The class information is that of the actual derived class, so the new object has the same kind
  // as this one. If it cannot be created or is not a shape, the result is null.
  wxObject* object = GetClassInfo()->CreateObject();
  auto* newShape = qmDynamicCast<wxShape>(object);
  if (!newShape) {
    delete object;
    return nullptr;
  }
  Copy(*newShape);
  // A separate handler is copied too and placed in front of the new shape: events reach the new
  // handler first, and its previous handler is the shape. If the handler gives no copy, the new
  // shape goes on handling its own events.
  if (GetEventHandler() != this) {
    wxShapeEvtHandler* newHandler = GetEventHandler()->CreateNewCopy();
    if (newHandler) {
      newShape->SetEventHandler(newHandler);
      newShape->SetPreviousHandler(nullptr);
      newHandler->SetPreviousHandler(newShape);
      newHandler->SetShape(newShape);
    }
  }
  if (recompute) newShape->Recompute();
  return newShape;
}

// Climbs to the outermost parent but stops below a division. For a leaf in composite A inside
// division D the result is A.
wxShape* wxShape::GetTopAncestor() {
  wxShape* shape = this;
  while (shape->GetParent()) {
    if (qmShapeIsDivision(shape->GetParent())) return shape;
    shape = shape->GetParent();
  }
  return shape;
}

// A shape counts as its own descendant, so a test against itself is true.
bool wxShape::HasDescendant(wxShape* image) {
  if (image == this) return true;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    if (static_cast<wxShape*>(node->GetData())->HasDescendant(image)) return true;
  return false;
}

void wxShape::SetCanvas(wxShapeCanvas* canvas) {
  m_canvas = canvas;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->SetCanvas(canvas);
}

// The parent goes in first, then each child is added with its previous sibling as the place to
// follow. For children c1 and c2, c1 is added after the parent and c2 after c1.
void wxShape::AddToCanvas(wxShapeCanvas* canvas, wxShape* addAfter) {
  canvas->AddShape(this, addAfter);
  wxShape* previous = this;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    child->AddToCanvas(canvas, previous);
    previous = child;
  }
}

void wxShape::InsertInCanvas(wxShapeCanvas* canvas) {
  // Only the top shape is inserted; its children are then added relative to it, just as
  // AddToCanvas does.
  canvas->InsertShape(this);
  wxShape* previous = this;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    child->AddToCanvas(canvas, previous);
    previous = child;
  }
}

void wxShape::RemoveFromCanvas(wxShapeCanvas* canvas) {
  // Deselecting comes first, while the shape is still on the canvas, so that its control points
  // are deleted along with the selection.
  if (IsSelected()) Select(false);
  canvas->RemoveShape(this);
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->RemoveFromCanvas(canvas);
}

// ---------------------------------------------------------------------------------------------
// Appearance and state

void wxShape::SetShadowMode(int mode, bool redraw) {
  // The shadow is part of the refreshed box, so the area is invalidated both before and after the
  // change. When a shadow is turned off, only the first refresh still covers it.
  if (redraw && m_canvas) {
    Refresh();
    m_shadowMode = mode;
    Refresh();
  } else {
    m_shadowMode = mode;
  }
}

void wxShape::Show(bool show) {
  m_visible = show;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->Show(show);
}

void wxShape::SetHighlight(bool highlight, bool recurse) {
  m_highlighted = highlight;
  if (!recurse) return;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->SetHighlight(highlight, recurse);
}

// m_draggable must match the OP_DRAG_LEFT bit of m_sensitivity. SetDraggable keeps the same rule
// from the other side.
void wxShape::SetSensitivityFilter(int sens, bool recursive) {
  m_sensitivity = sens;
  m_draggable = (sens & OP_DRAG_LEFT) != 0;
  if (!recursive) return;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->SetSensitivityFilter(sens, true);
}

void wxShape::SetDraggable(bool drag, bool recursive) {
  m_draggable = drag;
  if (drag)
    m_sensitivity |= OP_DRAG_LEFT;
  else
    m_sensitivity &= ~OP_DRAG_LEFT;
  if (!recursive) return;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->SetDraggable(drag, true);
}

void wxShape::SetDrawHandles(bool drawH) {
  m_drawHandles = drawH;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->SetDrawHandles(drawH);
}

// Returned by value, so it follows the canvas colour at the time of the call. Without a canvas the
// shared white pen is used, or a new one if that does not exist.
wxPen wxShape::GetBackgroundPen() {
  if (m_canvas) return wxPen(m_canvas->GetBackgroundColour(), 1, wxPENSTYLE_SOLID);
  return g_oglWhiteBackgroundPen ? *g_oglWhiteBackgroundPen : wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID);
}

wxBrush wxShape::GetBackgroundBrush() {
  if (m_canvas) return wxBrush(m_canvas->GetBackgroundColour(), wxBRUSHSTYLE_SOLID);
  return g_oglWhiteBackgroundBrush ? *g_oglWhiteBackgroundBrush : wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
}

// theta is the new absolute angle. A single turn is added or taken off, so -1 is stored as about
// 5.28; callers should stay within one turn of the range from 0 to two pi. The centre (x, y) is
// not used at this level.
void wxShape::Rotate(double x, double y, double theta) {
  m_rotation = theta;
  if (m_rotation < 0.0)
    m_rotation += kShapeTwoPi;
  else if (m_rotation > kShapeTwoPi)
    m_rotation -= kShapeTwoPi;
}

// The base class knows no outline: it reports no point and leaves *x3 and *y3 untouched.
bool wxShape::GetPerimeterPoint(double, double, double, double, double*, double*) { return false; }

// Gives the area to repaint and to outline in a drag. With the default offsets of 6, a 100 by 50
// shape with a shadow reports 106 by 56.
void wxShape::GetBoundingBoxSizeWithShadow(double* width, double* height) {
  GetBoundingBoxSize(width, height);
  if (m_shadowMode != SHADOW_NONE) {
    *width += m_shadowOffsetX;
    *height += m_shadowOffsetY;
  }
}

// The region size is read from GetBoundingBoxSize, so an override that calls this must store its
// own new size first.
void wxShape::SetSize(double x, double y, bool recursive) {
  SetAttachmentSize(x, y);
  SetDefaultRegionSize();
}

bool wxShape::IsAncestorSelected() const {
  for (const wxShape* shape = this; shape; shape = shape->GetParent())
    if (shape->IsSelected()) return true;
  return false;
}

// Selecting creates the shape's handles and asks the children for the ones they require, except
// below a division, whose children are left alone. The refresh comes last so that the handles
// appear or vanish on the next paint.
void wxShape::Select(bool select, wxDC* dc) {
  m_selected = select;
  if (select) {
    MakeControlPoints();
    if (!qmShapeIsDivision(this)) {
      for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
        static_cast<wxShape*>(node->GetData())->MakeRequiredControlPoints();
    }
  } else {
    DeleteControlPoints(dc);
  }
  Refresh();
}

// At this level the call just travels down the tree, so that a descendant which overrides it can
// act.
void wxShape::MakeRequiredControlPoints() {
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->MakeRequiredControlPoints();
}

void wxShape::ResetRequiredControlPoints() {
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->ResetRequiredControlPoints();
}

// ---------------------------------------------------------------------------------------------
// Drawing, refreshing and moving

void wxShape::Draw(wxDC& dc) {
  // A hidden shape draws nothing. The order matters: the text goes over the body and the control
  // points over both. The calls go through the handler so that an installed one can replace any
  // step.
  if (!m_visible) return;
  GetEventHandler()->OnDraw(dc);
  GetEventHandler()->OnDrawContents(dc);
  GetEventHandler()->OnDrawControlPoints(dc);
  GetEventHandler()->OnDrawBranches(dc, false);
}

void wxShape::DrawContents(wxDC& dc) { GetEventHandler()->OnDrawContents(dc); }

// A canvas passed in takes precedence over the shape's own; with neither, nothing happens. The
// absolute values keep the rectangle the right way round if a size is negative.
void wxShape::Refresh(wxShapeCanvas* canvas) {
  wxShapeCanvas* target = canvas ? canvas : m_canvas;
  if (!target) return;
  double w, h;
  GetBoundingBoxSizeWithShadow(&w, &h);
  // The canvas redraws its image only where it is invalidated, so the whole box counts.
  target->RefreshDiagramArea(m_xpos - std::fabs(w) / 2, m_ypos - std::fabs(h) / 2, m_xpos + std::fabs(w) / 2,
                             m_ypos + std::fabs(h) / 2);
}

void wxShape::Erase() { Refresh(); }

void wxShape::Flash() {
  // Inverting on a client device context does nothing on GTK 3 and cannot draw outside the paint
  // handler under Wayland; a repaint of the shape's area is the portable flash.
  Refresh();
}

// (x, y) is the centre. Around (50, 50) with a size of 20 by 10 the corners are (40, 45) and (60,
// 55). Five points are needed because DrawLines does not close the figure.
void wxShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h) {
  const double left = x - w / 2, top = y - h / 2, right = x + w / 2, bottom = y + h / 2;
  wxPoint points[5] = {
      wxPoint(static_cast<int>(left + 0.5), static_cast<int>(top + 0.5)),
      wxPoint(static_cast<int>(right + 0.5), static_cast<int>(top + 0.5)),
      wxPoint(static_cast<int>(right + 0.5), static_cast<int>(bottom + 0.5)),
      wxPoint(static_cast<int>(left + 0.5), static_cast<int>(bottom + 0.5)),
      wxPoint(static_cast<int>(left + 0.5), static_cast<int>(top + 0.5)),
  };
  dc.DrawLines(5, points);
}

void wxShape::Move(double x, double y, bool display) {
  const double oldX = m_xpos, oldY = m_ypos;
  // The old place is repainted too: the canvas redraws only what is invalidated.
  if (display) Refresh();
  // The handler can refuse the move, in which case the position, control points and links stay as
  // they were.
  if (!GetEventHandler()->OnBeforeMove(x, y, oldX, oldY, display)) return;
  m_xpos = x;
  m_ypos = y;
  // Control points and links are updated only after the new position is stored, because they are
  // placed from it. OnAfterMove runs last and sees the finished state.
  ResetControlPoints();
  if (display) Refresh();
  MoveLinks();
  GetEventHandler()->OnAfterMove(x, y, oldX, oldY, display);
}

void wxShape::MoveLinks() { GetEventHandler()->OnMoveLinks(); }

void wxShape::OnMoveLinks() {
  // The shape's position must already be updated, as each attached line is asked through its own
  // handler to adjust to it.
  for (wxNode* node = m_lines.GetFirst(); node; node = node->GetNext())
    static_cast<wxLineShape*>(node->GetData())->GetEventHandler()->OnMoveLink(true);
}

// ---------------------------------------------------------------------------------------------
// Mouse hooks

// Kinds of PassMouseToParent.
enum { kShapeMouseLeftClick, kShapeMouseRightClick, kShapeMouseDragLeft, kShapeMouseBeginDragLeft,
       kShapeMouseEndDragLeft, kShapeMouseDragRight, kShapeMouseBeginDragRight, kShapeMouseEndDragRight };

// Hands an event this shape does not accept to its parent's handler, which may pass it up in turn.
// Without a parent the event is dropped.
void wxShape::PassMouseToParent(int kind, bool draw, double x, double y, int keys) {
  if (!m_parent) return;
  int attachment = 0;
  double dist = 0;
  // The caller's attachment belongs to the child, so the parent is hit-tested for its own. If the
  // point misses the parent, the base HitTest leaves the value at 0.
  m_parent->HitTest(x, y, &attachment, &dist);
  wxShapeEvtHandler* handler = m_parent->GetEventHandler();
  switch (kind) {
    case kShapeMouseLeftClick: handler->OnLeftClick(x, y, keys, attachment); break;
    case kShapeMouseRightClick: handler->OnRightClick(x, y, keys, attachment); break;
    case kShapeMouseDragLeft: handler->OnDragLeft(draw, x, y, keys, attachment); break;
    case kShapeMouseBeginDragLeft: handler->OnBeginDragLeft(x, y, keys, attachment); break;
    case kShapeMouseEndDragLeft: handler->OnEndDragLeft(x, y, keys, attachment); break;
    case kShapeMouseDragRight: handler->OnDragRight(draw, x, y, keys, attachment); break;
    case kShapeMouseBeginDragRight: handler->OnBeginDragRight(x, y, keys, attachment); break;
    case kShapeMouseEndDragRight: handler->OnEndDragRight(x, y, keys, attachment); break;
  }
}

// An accepted click does nothing here; a handler or derived class supplies the action. The right
// click and right drag methods follow the same pattern with their own sensitivity bits.
void wxShape::OnLeftClick(double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_CLICK_LEFT)) PassMouseToParent(kShapeMouseLeftClick, false, x, y, keys);
}

void wxShape::OnRightClick(double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_CLICK_RIGHT)) PassMouseToParent(kShapeMouseRightClick, false, x, y, keys);
}

void wxShape::OnDragRight(bool draw, double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_DRAG_RIGHT)) PassMouseToParent(kShapeMouseDragRight, draw, x, y, keys);
}

void wxShape::OnBeginDragRight(double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_DRAG_RIGHT)) PassMouseToParent(kShapeMouseBeginDragRight, false, x, y, keys);
}

void wxShape::OnEndDragRight(double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_DRAG_RIGHT)) PassMouseToParent(kShapeMouseEndDragRight, false, x, y, keys);
}

void wxShape::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_DRAG_LEFT)) {
    PassMouseToParent(kShapeMouseBeginDragLeft, false, x, y, keys);
    return;
  }
  // Remembers where the centre lies relative to the mouse, so the shape does not jump to the
  // pointer. Pressed at 90 with the centre at 100 the offset is 10, and a release at 140 puts the
  // centre at 150 before snapping.
  qmCurrentShapeDrag().offsetX = m_xpos - x;
  qmCurrentShapeDrag().offsetY = m_ypos - y;
  if (!m_canvas) return;
  // The outline that follows the mouse is state of the canvas, drawn by its paint handler.
  m_canvas->ClearDragFeedback();
  ShowDragOutline(x, y);
  // The capture keeps drag events coming when the mouse leaves the canvas. The test avoids
  // capturing twice, since OnEndDragLeft releases once.
  if (!m_canvas->HasCapture()) m_canvas->CaptureMouse();
}

void wxShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_DRAG_LEFT)) {
    PassMouseToParent(kShapeMouseDragLeft, draw, x, y, keys);
    return;
  }
  if (!m_canvas) return;
  // draw is false when the outline is to disappear, so that call clears the feedback instead of
  // showing it at the new place.
  if (draw)
    ShowDragOutline(x, y);
  else
    m_canvas->ClearDragFeedback();
}

void wxShape::OnEndDragLeft(double x, double y, int keys, int attachment) {
  // The mouse is released before the sensitivity test, so the capture also ends when the event
  // goes on to the parent.
  if (m_canvas && m_canvas->HasCapture()) m_canvas->ReleaseMouse();
  if (!(m_sensitivity & OP_DRAG_LEFT)) {
    PassMouseToParent(kShapeMouseEndDragLeft, false, x, y, keys);
    return;
  }
  if (m_canvas) m_canvas->ClearDragFeedback();
  // Uses the same offset and snapping as ShowDragOutline, so the shape lands where its outline was
  // last shown for this mouse position. Move may still be refused by the handler.
  double xx = x + qmCurrentShapeDrag().offsetX, yy = y + qmCurrentShapeDrag().offsetY;
  if (m_canvas) m_canvas->Snap(&xx, &yy);
  Move(xx, yy, true);
  if (m_canvas) m_canvas->Refresh(true);
}

// Needs a canvas; both drag methods that call it check for one first.
void wxShape::ShowDragOutline(double x, double y) {
  double xx = x + qmCurrentShapeDrag().offsetX, yy = y + qmCurrentShapeDrag().offsetY;
  m_canvas->Snap(&xx, &yy);
  double w, h;
  GetBoundingBoxSizeWithShadow(&w, &h);
  m_canvas->AddOutlineFeedback(this, xx, yy, w, h);
}

// ---------------------------------------------------------------------------------------------
// Hit testing

bool wxShape::HitTest(double x, double y, int* attachment, double* distance) {
  double w, h;
  GetBoundingBoxSize(&w, &h);
  // Very thin shapes are widened to 4 and then every box gains 4 in total, so that small or flat
  // shapes can still be hit. A width of 0 becomes 8, which is 4 on each side, and a width of 100
  // becomes 104.
  if (std::fabs(w) < 4.0) w = 4.0;
  if (std::fabs(h) < 4.0) h = 4.0;
  w += 4.0;
  h += 4.0;
  const double left = m_xpos - w / 2, right = m_xpos + w / 2, top = m_ypos - h / 2, bottom = m_ypos + h / 2;
  // On a miss *attachment and *distance are not written, so callers must set them beforehand if
  // they read them anyway.
  if (x < left || x > right || y < top || y > bottom) return false;
  // Finds the attachment closest to the point; the first one wins a tie. With no usable attachment
  // the hit still counts and reports attachment 0 at a distance of 999999.
  int nearest = 0;
  double nearestDist = 999999.0;
  for (int i : ExistingAttachments()) {
    double xp, yp;
    if (GetAttachmentPositionEdge(i, &xp, &yp)) {
      const double d = std::sqrt((xp - x) * (xp - x) + (yp - y) * (yp - y));
      if (d < nearestDist) {
        nearestDist = d;
        nearest = i;
      }
    }
  }
  *attachment = nearest;
  *distance = nearestDist;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Text regions

namespace {
// Checks the range before asking the list, so the text methods below can take any region number: a
// bad one is ignored or gives an empty result.
wxShapeRegion* ShapeRegionAt(const wxList& regions, int regionId) {
  if (regionId < 0 || static_cast<size_t>(regionId) >= regions.GetCount()) return nullptr;
  wxNode* node = regions.Item(static_cast<size_t>(regionId));
  return node ? static_cast<wxShapeRegion*>(node->GetData()) : nullptr;
}
}  // namespace

void wxShape::ClearRegions() {
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext())
    delete static_cast<wxShapeRegion*>(node->GetData());
  m_regions.Clear();
}

void wxShape::ClearText(int regionId) {
  if (wxShapeRegion* region = ShapeRegionAt(m_regions, regionId)) region->ClearText();
}

// Replaces the text of region 0 with a single unwrapped line. Its position is only a placeholder,
// and clearing m_formatted makes the next OnDrawContents lay it out.
void wxShape::AddText(const wxString& text) {
  wxShapeRegion* region = ShapeRegionAt(m_regions, 0);
  if (!region) return;
  region->ClearText();
  region->GetFormattedText().Append(new wxShapeTextLine(0.0, 0.0, text));
  m_formatted = false;
}

void wxShape::SetDefaultRegionSize() {
  wxShapeRegion* region = ShapeRegionAt(m_regions, 0);
  if (!region) return;
  double w, h;
  GetBoundingBoxSize(&w, &h);
  region->SetSize(w, h);
}

void wxShape::FormatText(wxDC& dc, const wxString& text, int regionId) {
  ClearText(regionId);
  wxShapeRegion* region = ShapeRegionAt(m_regions, regionId);
  if (!region) return;
  region->SetText(text);
  // The font has to be set before wrapping, because the text is measured with the font of the
  // device context.
  if (region->GetFont()) dc.SetFont(*region->GetFont());

  // The margin is taken off on both sides: a region 100 wide with the default margin of 5 leaves
  // 90 for the text.
  const double boxW = region->GetWidth() - 2 * m_textMarginX;
  const double boxH = region->GetHeight() - 2 * m_textMarginY;
  wxStringList* lines = WrapText(dc, text, boxW, boxH, region->GetFormatMode());
  for (wxStringList::compatibility_iterator node = lines->GetFirst(); node; node = node->GetNext())
    region->GetFormattedText().Append(new wxShapeTextLine(0.0, 0.0, wxString(node->GetData())));
  // The list returned by WrapText belongs to this method; its strings have already been copied
  // into the region's lines.
  delete lines;

  // Fitting the shape to its text is limited to shapes with a single region, since the shape's
  // size then follows from that text alone. The flag stops a resize already running in a composite
  // from starting another.
  if ((region->GetFormatMode() & FORMAT_SIZE_TO_CONTENTS) && region->GetFormattedText().GetCount() > 0 &&
      m_regions.GetCount() == 1 && !g_shapeSizeToContentsRunning) {
    double actualW, actualH;
    MeasureTextLines(dc, &region->GetFormattedText(), m_xpos, m_ypos, boxW, boxH, &actualW, &actualH);
    // The margins are added back, so text 60 wide asks for a shape 70 wide. If nothing changes,
    // the resize and its repaint are skipped.
    const double newW = actualW + 2 * m_textMarginX, newH = actualH + 2 * m_textMarginY;
    if (newW != region->GetWidth() || newH != region->GetHeight()) {
      wxShape* top = GetTopAncestor();
      if (top == this) {
        SetSize(newW, newH, true);
        // Moving to the current position changes no coordinates, but it resets the control points,
        // repaints and updates the attached lines for the new size.
        Move(m_xpos, m_ypos, true);
      } else {
        // Inside a composite the top ancestor must recompute its size and redraw as well. The flag
        // stays up until that is done, so text formatted along the way cannot trigger a nested
        // resize.
        g_shapeSizeToContentsRunning = true;
        SetSize(newW, newH, true);
        Move(m_xpos, m_ypos, true);
        top->CalculateSize();
        // The handles of a selected ancestor were placed for its old size, so they are deleted and
        // built again.
        if (top->IsSelected()) {
          top->DeleteControlPoints();
          top->MakeControlPoints();
          top->MakeRequiredControlPoints();
        }
        top->Draw(dc);
        g_shapeSizeToContentsRunning = false;
      }
    }
  }
  // The region's size is read again instead of reusing boxW and boxH, because SetSize may have
  // changed it above.
  LayoutTextLines(dc, &region->GetFormattedText(), m_xpos, m_ypos, region->GetWidth() - 2 * m_textMarginX,
                  region->GetHeight() - 2 * m_textMarginY, region->GetFormatMode());
  m_formatted = true;
}

void wxShape::Recentre(wxDC& dc) {
  double w, h;
  GetBoundingBoxSize(&w, &h);
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext()) {
    auto* region = static_cast<wxShapeRegion*>(node->GetData());
    LayoutTextLines(dc, &region->GetFormattedText(), m_xpos, m_ypos, w - 2 * m_textMarginX, h - 2 * m_textMarginY,
                    region->GetFormatMode());
  }
}

// Draws region 0 alone, inside the bounding box less the margins. The layout is done here when
// AddText has left it pending, and then kept until m_formatted is cleared again.
void wxShape::OnDrawContents(wxDC& dc) {
  double w, h;
  GetBoundingBoxSize(&w, &h);
  wxShapeRegion* region = ShapeRegionAt(m_regions, 0);
  if (!region) return;
  if (m_pen) dc.SetPen(*m_pen);
  if (region->GetFont()) dc.SetFont(*region->GetFont());
  dc.SetTextForeground(region->GetActualColourObject());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const double boxW = w - 2 * m_textMarginX, boxH = h - 2 * m_textMarginY;
  if (!m_formatted) {
    LayoutTextLines(dc, &region->GetFormattedText(), m_xpos, m_ypos, boxW, boxH, region->GetFormatMode());
    m_formatted = true;
  }
  // A disabled label is still laid out but not drawn, so it can be shown later without further
  // work.
  if (!m_disableLabel)
    DrawTextLines(dc, &region->GetFormattedText(), m_xpos, m_ypos, boxW, boxH, region->GetFormatMode());
}

void wxShape::SetFormatMode(int mode, int regionId) {
  if (wxShapeRegion* region = ShapeRegionAt(m_regions, regionId)) region->SetFormatMode(mode);
}

int wxShape::GetFormatMode(int regionId) const {
  wxShapeRegion* region = ShapeRegionAt(m_regions, regionId);
  return region ? region->GetFormatMode() : 0;
}

// The shape's own font is set even if the region does not exist. Drawing and wrapping use the
// region's font.
void wxShape::SetFont(wxFont* font, int regionId) {
  m_font = font;
  if (wxShapeRegion* region = ShapeRegionAt(m_regions, regionId)) region->SetFont(font);
}

wxFont* wxShape::GetFont(int regionId) const {
  wxShapeRegion* region = ShapeRegionAt(m_regions, regionId);
  return region ? region->GetFont() : nullptr;
}

// The colour is kept both in the shape and in the region, and drawing uses the region's. The
// region resolves the name itself, with black for an unknown one.
void wxShape::SetTextColour(const wxString& colour, int regionId) {
  m_textColour = wxTheColourDatabase->Find(colour);
  m_textColourName = colour;
  if (wxShapeRegion* region = ShapeRegionAt(m_regions, regionId)) region->SetColour(colour);
}

// Changes just the colour object of the region; the stored colour names stay as they were.
void wxShape::SetTextColourObject(const wxColour& colour, int regionId) {
  if (wxShapeRegion* region = ShapeRegionAt(m_regions, regionId)) region->SetActualColourObject(colour);
}

wxString wxShape::GetTextColour(int regionId) const {
  wxShapeRegion* region = ShapeRegionAt(m_regions, regionId);
  return region ? region->GetColour() : wxString();
}

wxColour wxShape::GetTextColourObject(int regionId) const {
  wxShapeRegion* region = ShapeRegionAt(m_regions, regionId);
  return region ? region->GetActualColourObject() : wxColour();
}

void wxShape::SetRegionName(const wxString& name, int regionId) {
  if (wxShapeRegion* region = ShapeRegionAt(m_regions, regionId)) region->SetName(name);
}

wxString wxShape::GetRegionName(int regionId) {
  wxShapeRegion* region = ShapeRegionAt(m_regions, regionId);
  return region ? region->GetName() : wxString();
}

// Returns the position of the first region with this name, so duplicates after it are not found,
// or -1 if there is none.
int wxShape::GetRegionId(const wxString& name) {
  int i = 0;
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext(), ++i)
    if (static_cast<wxShapeRegion*>(node->GetData())->GetName() == name) return i;
  return -1;
}

void wxShape::NameRegions(const wxString& parentName) {
  int i = 0;
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext(), ++i) {
    const wxString name = parentName.empty() ? wxString::Format("%d", i) : wxString::Format("%s.%d", parentName, i);
    static_cast<wxShapeRegion*>(node->GetData())->SetName(name);
  }
  int j = 0;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext(), ++j) {
    const wxString name = parentName.empty() ? wxString::Format("%d", j) : wxString::Format("%s.%d", parentName, j);
    static_cast<wxShape*>(node->GetData())->NameRegions(name);
  }
}

// Searches this shape first and then its children, depth first. The number written to *regionId
// belongs to the returned shape, not to the one asked, and it is left untouched when nothing is
// found.
wxShape* wxShape::FindRegion(const wxString& name, int* regionId) {
  const int id = GetRegionId(name);
  if (id > -1) {
    *regionId = id;
    return this;
  }
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    if (wxShape* found = static_cast<wxShape*>(node->GetData())->FindRegion(name, regionId)) return found;
  return nullptr;
}

// Appends to the list without clearing it, in the order FindRegion searches: own regions first,
// then each child's.
void wxShape::FindRegionNames(wxStringList& list) {
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext())
    list.Add(static_cast<wxShapeRegion*>(node->GetData())->GetName().wc_str());
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->FindRegionNames(list);
}
