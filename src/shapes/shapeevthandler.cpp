/*
 * Passes the events of a diagram shape down a chain of handlers, from the one an application put
 * in front to the shape itself at the end. A hook that is not overridden hands the call, arguments
 * unchanged, to the previous handler, so the call stops at the first override that does not call
 * its base. OnBeginSize, OnEndSize and CopyData are the exceptions: here they do nothing and pass
 * nothing on. The links are plain pointers that the destructor leaves alone, so whoever takes a
 * handler out must relink its neighbours.
 */
#include "shapes/shapeevthandler.h"
#include "foundation/kindcast.h"

#include "shapes/shape.h"

wxIMPLEMENT_ABSTRACT_CLASS(wxShapeEvtHandler, wxObject);

wxShapeEvtHandler::wxShapeEvtHandler(wxShapeEvtHandler* previous, wxShape* shape)
    : m_previousHandler(previous), m_handlerShape(shape) {}

wxShapeEvtHandler::~wxShapeEvtHandler() = default;

// A shape is a link of its own chain and must not delete itself here, hence the comparison. Every
// other handler does, even one with no shape set, so it must come from new, and the caller must
// fetch its previous handler before this call.
void wxShapeEvtHandler::OnDelete() {
  if (this != static_cast<wxShapeEvtHandler*>(GetShape())) delete this;
}

// Without a previous handler the call is dropped, so the end of a chain needs no special case.
#define QM_SHAPE_FORWARD(call) \
  if (m_previousHandler) m_previousHandler->call

void wxShapeEvtHandler::OnDraw(wxDC& dc) { QM_SHAPE_FORWARD(OnDraw(dc)); }
void wxShapeEvtHandler::OnDrawContents(wxDC& dc) { QM_SHAPE_FORWARD(OnDrawContents(dc)); }
void wxShapeEvtHandler::OnDrawBranches(wxDC& dc, bool erase) { QM_SHAPE_FORWARD(OnDrawBranches(dc, erase)); }
void wxShapeEvtHandler::OnMoveLinks() { QM_SHAPE_FORWARD(OnMoveLinks()); }
void wxShapeEvtHandler::OnErase(wxDC& dc) { QM_SHAPE_FORWARD(OnErase(dc)); }
void wxShapeEvtHandler::OnLeftClick(double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnLeftClick(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnLeftDoubleClick(double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnLeftDoubleClick(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnRightClick(double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnRightClick(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnSize(double x, double y) { QM_SHAPE_FORWARD(OnSize(x, y)); }
// Written out because the answer has to travel back up the chain, which the macro would lose.
bool wxShapeEvtHandler::OnBeforeMove(double x, double y, double oldX, double oldY, bool display) {
  if (m_previousHandler) return m_previousHandler->OnBeforeMove(x, y, oldX, oldY, display);
  return true;
}
void wxShapeEvtHandler::OnAfterMove(double x, double y, double oldX, double oldY, bool display) {
  QM_SHAPE_FORWARD(OnAfterMove(x, y, oldX, oldY, display));
}
void wxShapeEvtHandler::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnDragLeft(draw, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnBeginDragLeft(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnEndDragLeft(double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnEndDragLeft(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnDragRight(bool draw, double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnDragRight(draw, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnBeginDragRight(double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnBeginDragRight(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnEndDragRight(double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnEndDragRight(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnDrawOutline(wxDC& dc, double x, double y, double w, double h) {
  QM_SHAPE_FORWARD(OnDrawOutline(dc, x, y, w, h));
}
void wxShapeEvtHandler::OnDrawControlPoints(wxDC& dc) { QM_SHAPE_FORWARD(OnDrawControlPoints(dc)); }
void wxShapeEvtHandler::OnMoveLink(bool moveControlPoints) { QM_SHAPE_FORWARD(OnMoveLink(moveControlPoints)); }
void wxShapeEvtHandler::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys,
                                         int attachment) {
  QM_SHAPE_FORWARD(OnSizingDragLeft(pt, draw, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnSizingBeginDragLeft(pt, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  QM_SHAPE_FORWARD(OnSizingEndDragLeft(pt, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnBeginSize(double, double) {}
void wxShapeEvtHandler::OnEndSize(double, double) {}
void wxShapeEvtHandler::OnChangeAttachment(int attachment, wxLineShape* line, wxList& ordering) {
  QM_SHAPE_FORWARD(OnChangeAttachment(attachment, line, ordering));
}
void wxShapeEvtHandler::CopyData(wxShapeEvtHandler&) {}

#undef QM_SHAPE_FORWARD

// The run-time class information gives the copy this object's real class, even through a base
// pointer. A class that cannot be created that way yields null. The caller owns the result.
wxShapeEvtHandler* wxShapeEvtHandler::CreateNewCopy() {
  wxObject* object = GetClassInfo()->CreateObject();
  auto* handler = qmDynamicCast<wxShapeEvtHandler>(object);
  if (!handler) {
    delete object;
    return nullptr;
  }
  handler->SetPreviousHandler(handler);
  CopyData(*handler);
  return handler;
}
