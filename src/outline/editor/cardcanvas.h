// The card canvas of one sheet page, the track label window beside it and the splitter that holds both.
//
// The canvas shows one level of its sheet; the outline view tells it which (SetSheet, SetLevel) and asks
// it to end card editing, open cards and scroll. Every operation does nothing (or answers null, zero or
// false) while the outline window, its view or the view's document is missing. All geometry comes from
// the outline model; the canvas keeps no positions of its own.
#pragma once

#include "outline/model/services.h"

#include <wx/scrolwin.h>
#include <wx/region.h>
#include <wx/splitter.h>

class qmPlotweaveCard;
class qmPlotweaveContainerWindow;
class qmPlotweaveDocument;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class qmPlotweaveView;
class qmPlotweaveWindow;
class qmPlotweaveTracksLabelWindow;

enum
{
    qmID_PLOTWEAVE_CANVAS = 4504,
    qmID_PLOTWEAVE_TRACK_LABELS = 4532
};

class qmPlotweaveEditorWindow : public wxScrolledWindow, public qmPlotweaveCanvasLink
{
public:
    qmPlotweaveEditorWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0);
    ~qmPlotweaveEditorWindow() override;

    bool AcceptsFocus() const override { return true; }

    // Records the sheet and shows its first level (null: neither).
    void SetSheet(qmPlotweaveSheet* sheet);
    qmPlotweaveSheet* GetSheet() const { return m_sheet; }
    // Shows the level, laid out for this window.
    void SetLevel(qmPlotweaveLevel* level);
    qmPlotweaveLevel* GetLevel() const { return m_level; }

    qmPlotweaveWindow* GetOutlineWindow() const { return m_outlineWindow; }
    qmPlotweaveView* GetView() const;
    qmPlotweaveDocument* GetDocument() const;
    qmPlotweaveTracksLabelWindow* GetTracksLabelWindow() const;
    qmPlotweaveContainerWindow* GetContainerWindow() const;
    // The document's "background-colour", or the default outline background without a document.
    void ApplyBackgroundColour();

    // ---- Geometry and scrolling
    // Width and height of the drawn area; (0, 0) without a document or level. The wrap layout scrolls
    // only vertically (width 0).
    wxSize CalcVirtualSize() const;
    // The advanced setting "Pixels per scroll increment", at least 1.
    static int GetScrollUnit();
    // The first shown column whose left edge is at or right of x, or whose next shown column's is; the
    // last shown column counts 1000 pixels wide; else the last column (0 without columns).
    int FindVisibleColumn(int x) const;
    // The rectangle (canvas coordinates) lies partly in the update region (window coordinates) or
    // intersects the visible rectangle.
    static bool IsRectVisible(const wxRegion& update, const wxRect& rect, const wxRect& visible);
    // The view's left edge 14 pixels left of the column (at most the farthest position); the wrap layout
    // keeps its vertical position only.
    void ScrollToColumn(int column);
    // To the start or the end horizontally, and to the top.
    void ScrollToEdge(bool toStart);
    // Scrolls so that the card's rectangle in its track row (or the master row) is wholly visible.
    void EnsureCardVisible(qmPlotweaveCard* card, bool inMasterRow);

    // ---- What the view and the model ask of the canvas
    void UpdateScrollbars() override;
    wxPoint GetScrollOrigin() const override;
    void RefreshCardArea(const wxRect& rect, bool erase) override;
    void SetCurrentCard(qmPlotweaveCard* card, bool force, bool tellView, bool scroll) override;
    void EditCard(qmPlotweaveCard* card) override;
    void CloseCardEditors() override;
    void CommitColumnLabelEdit() override {}
    void EnsureCardVisible(qmPlotweaveCard* card) override;
    wxRect GetVisibleRect() const override;
    // The in-place title editor comes with card editing; the canvas has none until then.
    bool HasInPlaceEditor() const { return m_inPlaceEditor != nullptr; }
    void ShowInPlaceEditor(bool show);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    // The card (or none) in the card editor panes that edit cards.
    void LoadEditorPanes(qmPlotweaveCard* card);
    // The shown level's cards over the background, in logical (scrolled) coordinates.
    void DrawLevel(wxDC& dc);

    qmPlotweaveWindow* m_outlineWindow;
    qmPlotweaveSheet* m_sheet = nullptr;
    qmPlotweaveLevel* m_level = nullptr;
    wxWindow* m_inPlaceEditor = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The track names beside the canvas; follows the canvas's vertical scrolling.
class qmPlotweaveTracksLabelWindow : public wxWindow
{
public:
    qmPlotweaveTracksLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = 0);

    // The canvas beside it: the other pane of the parent splitter, or null.
    qmPlotweaveEditorWindow* GetEditorWindow() const;
    void ApplyBackgroundColour();

private:
    void OnPaint(wxPaintEvent& event);

    qmPlotweaveWindow* m_outlineWindow;

    wxDECLARE_EVENT_TABLE();
};

// One sheet page's splitter: track labels on the left, the canvas on the right.
class qmPlotweaveEditorAndLabelWindow : public wxSplitterWindow
{
public:
    qmPlotweaveEditorAndLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    long style = wxSP_3D);

    qmPlotweaveEditorWindow* GetEditorWindow() const { return m_editorWindow; }
    qmPlotweaveTracksLabelWindow* GetLabelWindow() const { return m_labelWindow; }

private:
    void OnSashChanged(wxSplitterEvent& event);

    qmPlotweaveTracksLabelWindow* m_labelWindow = nullptr;
    qmPlotweaveEditorWindow* m_editorWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
