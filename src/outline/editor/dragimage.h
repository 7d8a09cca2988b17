// The picture of the cards being dragged on a card canvas.
//
// The canvas owns the drag state (the dragged cards, the drag rectangle, whether the press was in the
// master row); the image only draws it. On GTK nothing may draw on a client or screen DC outside a paint
// handler, so the canvas keeps the image's position as state and calls DoDrawImage with its paint DC
// after the buffered content; the wxGenericDragImage machinery (BeginDrag, Move, Show) is not needed for
// that and may stay unused.
#pragma once

// The generic drag image header names wxMemoryDC without including it.
#include <wx/dcmemory.h>
#include <wx/generic/dragimgg.h>

class qmPlotweaveEditorWindow;

class qmPlotweaveDragImage : public wxGenericDragImage
{
public:
    explicit qmPlotweaveDragImage(qmPlotweaveEditorWindow* canvas);

    qmPlotweaveEditorWindow* GetCanvas() const { return m_canvas; }

    // (position, size of the canvas's drag rectangle).
    wxRect GetImageRect(const wxPoint& position) const override;
    // Draws every dragged card moved by (position - the drag rectangle's origin): a position equal to that
    // origin draws the cards where they lie. Both are in the DC's coordinates. The cards' drawn flags are
    // turned on for the drawing and put back. Always true.
    bool DoDrawImage(wxDC& dc, const wxPoint& position) const override;

private:
    qmPlotweaveEditorWindow* m_canvas;
    // Stays empty: the image is drawn, never blitted from a bitmap.
    wxBitmap m_bitmap;
};
