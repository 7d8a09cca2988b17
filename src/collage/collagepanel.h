// The window a collage view puts into its container: a toolbar of editing commands with the point-size
// and zoom boxes, the shape palette and the canvas, laid out top to bottom on every size change.
#pragma once

#include <wx/panel.h>
#include <wx/toolbar.h>

class wxComboBox;
class wxToolBar;
class qmCollageCanvas;
class qmCollageView;

// The shape palette: one two-state tool per way of making a shape, at most one of them on.
class qmCollagePalette : public wxToolBar
{
public:
    qmCollagePalette() = default;
    qmCollagePalette(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxNO_BORDER);

    // Turns the current tool off when it is another one, then makes the id current and turns it on.
    void SelectTool(int id);
    int GetCurrentTool() const { return m_currentTool; }

    bool OnLeftClick(int id, bool toggleDown) override;
    // The status line stays as it is while the pointer is over the palette.
    void OnMouseEnter(int) override {}

private:
    int m_currentTool = -1;

    wxDECLARE_DYNAMIC_CLASS(qmCollagePalette);
};

class qmCollagePanel : public wxPanel
{
public:
    qmCollagePanel(qmCollageView* view, wxWindow* parent, wxWindowID id = wxID_ANY);

    qmCollageView* GetView() const { return m_view; }
    qmCollageCanvas* GetCanvas() const { return m_canvas; }
    qmCollagePalette* GetPalette() const { return m_palette; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    wxComboBox* GetPointSizeBox() const { return m_pointSizeBox; }
    wxComboBox* GetZoomBox() const { return m_zoomBox; }

    void LayoutChildren();

    // The scale of the zoom box's entry: 195 percent at index 0 down to 5 percent at index 38.
    static double ZoomScale(int index) { return ((38 - index) * 5 + 5) / 100.0; }

private:
    void CreatePalette();
    void CreateCommandToolBar();
    void OnSize(wxSizeEvent& event);

    qmCollageView* m_view;
    qmCollageCanvas* m_canvas = nullptr;
    qmCollagePalette* m_palette = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxComboBox* m_pointSizeBox = nullptr;
    wxComboBox* m_zoomBox = nullptr;

    wxDECLARE_EVENT_TABLE();
};
