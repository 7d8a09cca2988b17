// The diagram clipboard: a diagram shown nowhere that holds copies of shapes. It copies the selected
// shapes of a diagram into itself with the lines between them, and copies its shapes back into a
// diagram at an offset with fresh ids. The collage's clipboard turns a paste into one undoable
// "Paste" command. Also here: a diagram drawn into a picture, for the system clipboard and the
// collage's picture file.
#pragma once

#include "shapes/diagram.h"

#include <wx/gdicmn.h>

class wxBitmap;
class qmCollageCommand;

// The largest picture a diagram is drawn into: a collage whose shapes span more is refused as a
// picture that cannot be made, so that coordinates from a file cannot ask for a bitmap of any size.
constexpr int qmCOLLAGE_MAX_PICTURE_EXTENT = 16000;
constexpr long long qmCOLLAGE_MAX_PICTURE_PIXELS = 64LL * 1000 * 1000;

class wxDiagramClipboard : public wxDiagram
{
public:
    wxDiagramClipboard() = default;
    // The shapes held go with the clipboard.
    ~wxDiagramClipboard() override;

    // Replaces what the clipboard holds by copies of the source's selected shapes.
    bool Copy(wxDiagram* source);
    // Copies what the clipboard holds into the target, with fresh ids, moved by the offset.
    bool Paste(wxDiagram* target, double offsetX = 0.0, double offsetY = 0.0);
    // A wanted shape: every shape of the clipboard itself, else a selected one; a line of another
    // diagram only with itself and both its ends selected. Copies keep their handlers, lose their line
    // lists and are moved by the offset with their lines' points; lines are joined between the copies.
    bool DoCopy(wxDiagram* source, wxDiagram* target, bool newIds, double offsetX, double offsetY);

    virtual bool OnStartCopy(wxDiagram* target);
    virtual bool OnEndCopy(wxDiagram* target);
    virtual bool OnAddShape(wxDiagram* target, wxShape* shape);

    // A white picture of the held shapes, one pixel of margin around them, on the system clipboard.
    bool CopyToClipboard(double scale);
    // Unites the rectangles of the held shapes into rect.
    void GetBoundingRect(wxRect& rect);
    bool HasShapes() const { return GetCount() > 0; }

private:
    wxDECLARE_DYNAMIC_CLASS(wxDiagramClipboard);
};

class qmCollageClipboard : public wxDiagramClipboard
{
public:
    qmCollageClipboard() = default;

    bool OnStartCopy(wxDiagram* target) override;
    bool OnEndCopy(wxDiagram* target) override;
    bool OnAddShape(wxDiagram* target, wxShape* shape) override;

private:
    qmCollageCommand* m_pendingCommand = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmCollageClipboard);
};

// The integer rectangle of a shape: its box with shadow, edges truncated.
wxRect qmCollageShapeRect(wxShape* shape);
// Unites the rectangles of the diagram's drawn shapes (not handles, not line labels) into rect; an empty
// rect takes the first shape's rectangle.
void qmCollageUniteShapeRects(wxDiagram* diagram, wxRect& rect);
// Draws the diagram into a bitmap of exactly its bounds, white, with no shape drawn as selected and no
// handles or line labels. False for a diagram without shapes, and, with the message
// "Sorry, could not allocate clipboard bitmap (%dx%d)", for a picture that cannot be made.
bool RenderDiagramToBitmap(wxDiagram* diagram, wxBitmap& bitmap, double scale);
