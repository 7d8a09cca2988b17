// The navigator strip below a sheet page: a miniature of the level its canvas shows (column bands with
// numbers, a line per track, a rectangle per card in its track's colour, the current card's column
// highlighted). Hovering shows a card's summary in a popup; clicking a card brings it into view, makes it
// current and opens it; clicking or dragging elsewhere scrolls the canvas to the column.
//
// The strip reads the model afresh at every paint and keeps no copy. A level without tracks or columns
// keeps the previous geometry, so the strip then shows the background and whatever exists.
#pragma once

#include <wx/bitmap.h>
#include <wx/popupwin.h>
#include <wx/scrolwin.h>

class WXDLLIMPEXP_FWD_HTML wxHtmlWindow;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveEditorWindow;
class qmPlotweaveLevel;
class qmPlotweaveNavigatorWindow;
class qmPlotweaveSheet;
class qmPlotweaveView;
class qmPlotweaveWindow;

// The strip's geometry for a level, computed without windows.
struct qmNavigatorGeometry
{
    int columnGap = 10;
    int rowGap = 10;
    int columnWidth = 100;
    int rowHeight = 50;
    int lineThickness = 2;
    int desiredHeight = 100;

    // Recomputes the geometry for the track and column counts and the client width. False (nothing
    // changed) when either count is 0.
    bool Update(int trackCount, int columnCount, int clientWidth);

    wxRect CardRect(int column, int trackRow) const;
    int TrackLineY(int trackPosition) const;
    int SeparatorX(int column) const;
    int ColumnCentreX(int column) const;
    // The area where a click picks the column (overlapping the neighbours' by the gap).
    bool ColumnHitContains(int column, int x) const;
};

// The popup with a card's number and summary.
class qmNavigatorToolTip : public wxPopupWindow
{
public:
    explicit qmNavigatorToolTip(qmPlotweaveNavigatorWindow* owner);
    ~qmNavigatorToolTip() override;

    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }
    // The strip is going away before the popup.
    void DetachOwner() { m_owner = nullptr; }
    // The popup's page: "<b>N.</b> " and the summary, XML characters escaped, one paragraph per line.
    static wxString MakeHtml(int sectionNumber, const wxString& summary);

private:
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);

    wxHtmlWindow* m_htmlWindow = nullptr;
    qmPlotweaveNavigatorWindow* m_owner;

    wxDECLARE_CLASS(qmNavigatorToolTip);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveNavigatorWindow : public wxScrolledWindow
{
public:
    enum
    {
        TIP_WIDTH = 150,
        TIP_MAX_HEIGHT = 100,
        HELP_TOPIC = 1012
    };

    qmPlotweaveNavigatorWindow(qmPlotweaveWindow* owner, wxWindow* parent, wxWindowID id,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(100, 100),
                               long style = wxSUNKEN_BORDER | wxFULL_REPAINT_ON_RESIZE);
    ~qmPlotweaveNavigatorWindow() override;

    bool AcceptsFocus() const override { return true; }

    // Recomputes the geometry for the shown level; asks the sheet page to lay out again (after the current
    // event) when the height it wants changed.
    void UpdateLayout();
    // Grows the back buffer to cover the size (the client size by default); false for an empty size.
    bool EnsureBuffer(const wxSize& size = wxDefaultSize);
    qmPlotweaveCard* HitTestCard(const wxPoint& point) const;
    bool HitTestColumn(const wxPoint& point, int& column) const;
    void ShowCardTip(qmPlotweaveCard* card);
    void HideTip();
    // Paints the strip into the DC (the whole client area).
    void PaintStrip(wxDC& dc);

    qmPlotweaveWindow* GetOwner() const { return m_owner; }
    qmPlotweaveView* GetView() const;
    qmPlotweaveEditorWindow* GetCanvas() const;
    qmPlotweaveSheet* GetSheet() const;
    qmPlotweaveLevel* GetLevel() const;
    qmPlotweaveDocument* GetDocument() const;
    const qmNavigatorGeometry& GetGeometry() const { return m_geometry; }
    const wxBitmap& GetBuffer() const { return m_buffer; }
    qmNavigatorToolTip* GetToolTipWindow() const { return m_toolTipWindow; }
    qmPlotweaveCard* GetToolTipCard() const { return m_toolTipCard; }
    void ForgetToolTipWindow() { m_toolTipWindow = nullptr; }
    // Where the popup goes for a card in the column: one step right of the card, or to its left when it
    // would pass the display's right edge. The origin is the client area's screen position.
    static wxRect TipRect(const wxPoint& origin, int cardLeft, int step, int height, int displayWidth);

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event);

    qmPlotweaveWindow* m_owner;
    wxBitmap m_buffer;
    qmNavigatorGeometry m_geometry;
    qmNavigatorToolTip* m_toolTipWindow = nullptr;
    qmPlotweaveCard* m_toolTipCard = nullptr;
    bool m_relayoutPosted = false;

    wxDECLARE_EVENT_TABLE();
};
