// The panel every editing pane is built on: one editor window, bars stacked above or below it
// (or inside the editor), and, when the pane is wider than a page, the editor shown as a centred
// page with a frame or drop shadow on a coloured or tiled surround. Laid out by its own rules.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/panel.h>

class wxDropShadowRenderer;

// Container flags, given to Create.
enum
{
    // Without it the window is created with wxFULL_REPAINT_ON_RESIZE.
    wxEDITOR_CONTAINER_NO_FULL_REPAINT = 0x01,
    // A separator line between the container's bars and the editor area while the page is centred.
    wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED = 0x02,
    // That separator line always.
    wxEDITOR_CONTAINER_SEPARATOR = 0x04,
    // The container's bars stack from the bottom up (the first bar lowest).
    wxEDITOR_CONTAINER_BARS_AT_BOTTOM = 0x08
};

// Border style bits.
enum
{
    // Either one frames a centred page with a one-pixel line in the border colour.
    wxEDITOR_CONTAINER_BORDER_SIMPLE = 0x01,
    wxEDITOR_CONTAINER_BORDER_THEME = 0x02,
    // Frames the whole area beside the bars in the separator colour and insets the editor by one.
    wxEDITOR_CONTAINER_BORDER_OUTER = 0x04
};

class wxEditorContainerWindow : public wxPanel
{
    wxDECLARE_CLASS(wxEditorContainerWindow);
    wxDECLARE_EVENT_TABLE();

public:
    wxEditorContainerWindow() { Init(); }
    wxEditorContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                            int containerFlags = 0)
    {
        Init();
        Create(parent, id, pos, size, style, containerFlags);
    }
    ~wxEditorContainerWindow() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, int containerFlags = 0);
    void Init();

    // Frames centred pages in the themed border colour.
    void InitBorderStyle();

    // Appends the bar unless it is already there and gives it at least the height its content needs
    // (call it again after refilling a bar); lays out when asked. Always true.
    bool AddBar(wxWindow* bar, bool layoutNow = false);
    // False when the window is not a bar; destroys it when asked. Lays out only when asked.
    bool RemoveBar(wxWindow* bar, bool destroy = false, bool layoutNow = false);
    bool ClearBars(bool destroy = false);
    bool HasBar(wxWindow* bar) const;
    int GetBarCount() const { return int(m_bars.GetCount()); }
    // The height the shown bars above (or below) the editor take, those inside the editor left out.
    int GetShownBarsHeight() const;
    // None for an index out of range.
    wxWindow* GetBar(int index) const;

    // Shows or hides the editor window, then lays out.
    void ShowEditor(bool show);

    // The editor window: a child of the container, not owned by it otherwise.
    void SetEditorWindow(wxWindow* editor) { m_editorWindow = editor; }
    wxWindow* GetEditorWindow() const { return m_editorWindow; }

    void SetNeverCentre(bool never) { m_neverCentre = never; }
    bool GetNeverCentre() const { return m_neverCentre; }
    void SetUseBestSize(bool use) { m_useBestSize = use; }
    bool GetUseBestSize() const { return m_useBestSize; }
    void SetPageGaps(int horizontal, int vertical)
    {
        m_horizontalPageGap = horizontal;
        m_verticalPageGap = vertical;
    }
    void SetMaxPageWidth(int width) { m_maxPageWidth = width; }
    int GetMaxPageWidth() const { return m_maxPageWidth; }

    // The surround of a centred page: a colour, or (without the colour) a tiled picture.
    void SetSurroundColour(const wxColour& colour) { m_backgroundColour = colour; }
    const wxColour& GetSurroundColour() const { return m_backgroundColour; }
    void SetUseBackgroundColour(bool use) { m_useBackgroundColour = use; }
    bool GetUseBackgroundColour() const { return m_useBackgroundColour; }
    void SetBackgroundBitmap(const wxBitmap& bitmap) { m_backgroundBitmap = bitmap; }
    const wxBitmap& GetBackgroundBitmap() const { return m_backgroundBitmap; }

    // Not owned; drawn instead of the page frame while it is ready.
    void SetDropShadowRenderer(wxDropShadowRenderer* renderer) { m_dropShadowRenderer = renderer; }
    wxDropShadowRenderer* GetDropShadowRenderer() const { return m_dropShadowRenderer; }

    void SetBorderStyle(int style) { m_borderStyle = style; }
    int GetBorderStyle() const { return m_borderStyle; }
    void SetBorderColour(const wxColour& colour) { m_borderColour = colour; }
    const wxColour& GetBorderColour() const { return m_borderColour; }
    void SetSeparatorColour(const wxColour& colour) { m_separatorColour = colour; }
    const wxColour& GetSeparatorColour() const { return m_separatorColour; }
    int GetContainerFlags() const { return m_containerFlags; }
    void SetContainerFlags(int flags) { m_containerFlags = flags; }

    // The rectangle the last layout gave the editor, and whether it filled the area.
    const wxRect& GetEditorRect() const { return m_editorRect; }
    bool IsFilled() const { return m_filled; }

    // The editor's best size, measured from its scroll origin. Requires an editor window.
    virtual wxSize GetEditorBestSize();
    virtual wxSize GetEditorMinSize();
    // Room a derived pane wants to the left of a centred editor: (width, height of that area).
    virtual wxSize GetEditorMargins();
    // Told where the side area went once a centred editor is placed.
    virtual void OnEditorPositioned(wxRect& sideArea);
    virtual void LayoutWindows();

    void SetFocus() override;
    bool AcceptsFocus() const override { return false; }
    void Update() override;

protected:
    // Everything OnPaint draws, on any device context.
    void PaintContainer(wxDC& dc);
    // Bars that are children of the editor lie across its top, below one another.
    bool IsBarInsideEditor(const wxWindow* bar) const;
    void PlaceBarsInsideEditor();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxBitmap m_backgroundBitmap;
    wxDropShadowRenderer* m_dropShadowRenderer;
    wxColour m_backgroundColour;
    bool m_useBackgroundColour;
    wxWindow* m_editorWindow;
    wxWindowList m_bars;
    int m_horizontalPageGap;
    int m_verticalPageGap;
    int m_maxPageWidth;
    wxRect m_editorRect;
    bool m_neverCentre;
    bool m_useBestSize;
    bool m_filled;
    int m_containerFlags;
    int m_borderStyle;
    wxColour m_borderColour;
    wxColour m_separatorColour;
};
