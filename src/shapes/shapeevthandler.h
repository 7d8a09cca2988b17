// The hook chain of a diagram shape. A shape is the last link of its own chain; an application puts
// a handler in front of it to change its behaviour without subclassing it. Every hook of the base
// forwards to the previous handler, so a handler overrides only what it changes.
#pragma once

#include <wx/clntdata.h>
#include <wx/list.h>
#include <wx/object.h>

class wxDC;
class wxShape;
class wxLineShape;
class wxControlPoint;

class wxShapeEvtHandler : public wxObject, public wxClientDataContainer {
  wxDECLARE_CLASS(wxShapeEvtHandler);

 public:
  explicit wxShapeEvtHandler(wxShapeEvtHandler* previous = nullptr, wxShape* shape = nullptr);
  ~wxShapeEvtHandler() override;

  void SetShape(wxShape* shape) { m_handlerShape = shape; }
  wxShape* GetShape() const { return m_handlerShape; }
  void SetPreviousHandler(wxShapeEvtHandler* handler) { m_previousHandler = handler; }
  wxShapeEvtHandler* GetPreviousHandler() const { return m_previousHandler; }

  virtual void OnDelete();
  virtual void OnDraw(wxDC& dc);
  virtual void OnDrawContents(wxDC& dc);
  virtual void OnDrawBranches(wxDC& dc, bool erase = false);
  virtual void OnMoveLinks();
  virtual void OnErase(wxDC& dc);
  virtual void OnLeftClick(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnRightClick(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnSize(double x, double y);
  virtual bool OnBeforeMove(double x, double y, double oldX, double oldY, bool display = true);
  virtual void OnAfterMove(double x, double y, double oldX, double oldY, bool display = true);
  virtual void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0);
  virtual void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0);
  virtual void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnDrawOutline(wxDC& dc, double x, double y, double w, double h);
  virtual void OnDrawControlPoints(wxDC& dc);
  virtual void OnMoveLink(bool moveControlPoints = true);
  virtual void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0);
  virtual void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0);
  virtual void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0);
  virtual void OnBeginSize(double w, double h);
  virtual void OnEndSize(double w, double h);
  virtual void OnChangeAttachment(int attachment, wxLineShape* line, wxList& ordering);
  virtual void CopyData(wxShapeEvtHandler& copy);

  // A new handler of this handler's own class, with this handler's data copied by CopyData.
  wxShapeEvtHandler* CreateNewCopy();

 private:
  wxShapeEvtHandler* m_previousHandler;
  wxShape* m_handlerShape;
};
