// The hook handler every collage shape carries in front of the shape: it holds the shape's label and
// turns the user's clicks and drags into the collage's undoable commands instead of letting the shape
// library change the shapes directly.
//
// Drags show their outlines and lines as feedback of the canvas, drawn over its kept image; a drag that
// loses the mouse applies nothing. Before a click opens a modal dialog the drag states are reset, so the
// dialog's own mouse handling cannot continue a drag.
#pragma once

#include "shapes/shapeevthandler.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxLabelShape;
class wxShapeCanvas;
class qmCollageDocument;
class qmCollageView;

class qmShapeEvtHandler : public wxShapeEvtHandler
{
public:
    explicit qmShapeEvtHandler(wxShapeEvtHandler* previous = nullptr, wxShape* shape = nullptr,
                               const wxString& label = wxEmptyString);

    void SetLabel(const wxString& label) { m_label = label; }
    const wxString& GetLabel() const { return m_label; }

    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndSize(double width, double height) override;
    void OnChangeAttachment(int attachment, wxLineShape* line, wxList& ordering) override;
    void CopyData(wxShapeEvtHandler& copy) override;

    // The shape properties dialog for the shape; true when a command was submitted.
    virtual bool EditProperties();

private:
    wxShapeCanvas* Canvas() const;
    qmCollageDocument* Document() const;
    qmCollageView* View() const;
    // Hands a left drag to the parent when the shape does not take left drags itself; true when it did.
    bool PassLeftDragToParent(int step, bool draw, double x, double y, int keys);
    // The outlines of the move: the shape at the snapped point, the other selected shapes by the same delta.
    void ShowMoveFeedback(double x, double y);
    void ShowLineFeedback(double x, double y);
    // The end of a drag of one of the line's handles: an inner point's move becomes a command.
    void EndLinePointDrag(wxLineShape* line, wxControlPoint* pt, double x, double y, int keys, int attachment);

    wxString m_label;
    int m_dragAttachment = 0;

    wxDECLARE_DYNAMIC_CLASS(qmShapeEvtHandler);
};

// The end of a drag of a line's label on a collage canvas: a command moves the line's text region that the
// label stands for. False, with nothing done, when the label is on no collage canvas (the label then moves
// as the library's label does).
bool qmCollageEndLabelDrag(wxLabelShape* label, double x, double y);
// Puts a new handler with label in front of shape (the shape keeps no other handler).
qmShapeEvtHandler* qmAttachShapeHandler(wxShape* shape, const wxString& label = wxEmptyString);
// The label of the shape's collage handler; empty when it has none.
wxString qmShapeLabel(wxShape* shape);
// The document whose diagram the canvas shows, or null.
qmCollageDocument* qmCanvasCollageDocument(wxShapeCanvas* canvas);
// Ends the canvas's drag as a lost mouse does: nothing of it is applied. Before modal dialogs.
void qmCollageResetCanvasDrag(wxShapeCanvas* canvas);
// A canvas position in window pixels: scaled, truncated, less the scroll position.
wxPoint qmCollageCanvasToWindow(wxShapeCanvas* canvas, double x, double y);
