// The drawing surface of a collage view. Clicks and drags on shapes go to their handlers; on the empty
// background a left click inserts what the palette's tool makes (a text box, a picture, a symbol's
// shape) or clears the selection, a right click pops up the collage menu and a left drag selects the
// shapes inside a rubber band, drawn as feedback of the canvas.
#pragma once

#include "shapes/shapecanvas.h"

class wxShape;
class qmCollageView;
class qmCollageDocument;

// The largest side of a picture inserted from a file: larger pictures are scaled down to it.
constexpr int qmCOLLAGE_INSERTED_PICTURE_SIDE = 300;

class qmCollageCanvas : public wxShapeCanvas
{
public:
    qmCollageCanvas() = default;
    qmCollageCanvas(qmCollageView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxBORDER_SIMPLE);

    qmCollageView* GetView() const { return m_view; }
    void SetView(qmCollageView* view) { m_view = view; }

    void OnLeftClick(double x, double y, int keys = 0) override;
    void OnRightClick(double x, double y, int keys = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0) override;
    void OnBeginDragRight(double, double, int = 0) override {}
    void OnDragRight(bool, double, double, int = 0) override {}
    void OnEndDragRight(double, double, int = 0) override {}

    // A new text box at (x, y) through the properties dialog; false when cancelled.
    bool InsertTextBox(double x, double y);
    // The picture chooser, then the chosen picture at (x, y).
    bool InsertPictureFromChooser(double x, double y);
    // The picture of the file at (x, y), scaled to fit; false (with a message when the toolkit cannot
    // read it) when it is not inserted.
    bool InsertPictureFile(const wxString& path, double x, double y);
    // A copy of the symbol's shape with the collage's defaults at (x, y); false without such a symbol.
    bool InsertSymbol(int symbolId, double x, double y);
    // Selects the top-level shapes whose centres lie in the band between the two corners.
    void SelectInBand(double x1, double y1, double x2, double y2);

private:
    qmCollageDocument* Document() const;
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // The shape a palette tool makes where it was dragged out, sized to the band; false when the tool
    // makes nothing of a size (the pointer, no tool) and the drag is a rubber band instead.
    bool InsertWithToolInBand(int tool, double x1, double y1, double x2, double y2);
    bool InsertTextBoxSized(double x, double y, int width, int height);
    bool InsertSymbolSized(int symbolId, double x, double y, int width, int height);

    qmCollageView* m_view = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmCollageCanvas);
    wxDECLARE_EVENT_TABLE();
};

// The size a picture is inserted at: both sides kept when neither exceeds the limit, else the larger
// side becomes the limit and the other is scaled in proportion and truncated.
wxSize qmCollageFitPicture(const wxSize& size, int limit = qmCOLLAGE_INSERTED_PICTURE_SIDE);
