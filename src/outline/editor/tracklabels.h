// The track label window beside a card canvas, the splitter that makes up one sheet page, and the text
// field that edits a column's label in place.
#pragma once

#include <wx/bitmap.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/window.h>

class wxMenu;
class qmPlotweaveDocument;
class qmPlotweaveEditorWindow;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class qmPlotweaveTrack;
class qmPlotweaveWindow;

enum
{
    // The track menu: one check item per track (index = id - first), then "Edit Sheet". Only ids up to
    // the last are routed to the show-or-hide handler, so tracks after index 100 are not listed.
    qmID_TRACK_MENU_FIRST_TRACK = 1300,
    qmID_TRACK_MENU_LAST_TRACK = 1400,
    qmID_TRACK_MENU_EDIT_SHEET = 1401,
    qmID_COLUMN_LABEL_EDITOR = 4585
};

// The level's name and a label box per shown track (and the master row), following the canvas's
// vertical scrolling. Selecting a track and showing or hiding tracks happen here; everything it shows
// belongs to the sheet and its tracks, so it keeps no state of its own but its menu and back buffer.
class qmPlotweaveTracksLabelWindow : public wxWindow
{
public:
    qmPlotweaveTracksLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = 0);
    ~qmPlotweaveTracksLabelWindow() override;

    // The canvas beside it: the other pane of the parent splitter, or null.
    qmPlotweaveEditorWindow* GetEditorWindow() const;
    qmPlotweaveWindow* GetOutlineWindow() const { return m_outlineWindow; }
    // The canvas's background colour for the outline window's document.
    void ApplyBackgroundColour();
    // The back buffer: at least the size (the client size by default); it grows and never shrinks.
    void EnsureBuffer(const wxSize& size = wxDefaultSize);

    // ---- Drawing (window coordinates; the labels move with the canvas's rows)
    // Everything the paint handler draws: background, then the labels when the canvas shows a level.
    void DrawContent(wxDC& dc);
    void DrawBackground(wxDC& dc);
    // Needs the canvas's document, sheet and level; the DC's origin is moved to the canvas's rows.
    void DrawLabels(wxDC& dc);
    // One label box in wrapped row `row`; no track means the master row. The index is the track's index
    // (the last shown track's index + 1 for the master row) and decides the selection mark.
    void DrawTrackLabel(wxDC& dc, int row, const qmPlotweaveTrack* track, const wxString& text, int index);

    // The index of the shown track whose label box holds the point (window coordinates), or -1. The
    // master row's box gives -1.
    int HitTestTrack(const wxPoint& point) const;

    // Builds the menu anew: a check item per track of the shown level (checked when shown), a separator
    // and "Edit Sheet". Nothing without a document or level.
    void BuildTrackMenu();
    wxMenu* GetTrackMenu() const { return m_trackMenu; }

private:
    // What the labels show: the canvas beside the window, its document, sheet and shown level.
    struct ShownLevel
    {
        qmPlotweaveEditorWindow* canvas = nullptr;
        qmPlotweaveDocument* document = nullptr;
        qmPlotweaveSheet* sheet = nullptr;
        qmPlotweaveLevel* level = nullptr;
    };
    // False when any of them is missing.
    bool GetShownLevel(ShownLevel& shown) const;
    // The wrapped rows of the level (1 without wrap).
    static int CalcRowCount(const ShownLevel& shown);
    // The label box of the track at the index, or of the master row, in wrapped row `row` (the canvas's
    // coordinates).
    wxRect CalcLabelBox(const ShownLevel& shown, int row, int index, bool master) const;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // Shows or hides the track at (id - first id) on every level of the sheet, as one undoable command.
    void OnToggleTrack(wxCommandEvent& event);
    void OnEditSheet(wxCommandEvent& event);

    qmPlotweaveWindow* m_outlineWindow;
    wxMenu* m_trackMenu = nullptr;
    wxBitmap m_backBuffer;

    wxDECLARE_EVENT_TABLE();
};

// One sheet page's splitter: track labels on the left, the canvas on the right. The sash position and
// whether the labels show come from the settings "Windows/TrackLabelSashSize" and
// "Windows/ShowLabelWindow"; moving the sash stores its position.
class qmPlotweaveEditorAndLabelWindow : public wxSplitterWindow
{
public:
    qmPlotweaveEditorAndLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    long style = wxSP_3D);

    qmPlotweaveEditorWindow* GetEditorWindow() const { return m_editorWindow; }
    qmPlotweaveTracksLabelWindow* GetLabelWindow() const { return m_labelWindow; }

    // Passes to the splitter's own implementation (kept so the sash can be watched from one place).
    bool OnSashPositionChange(int newSashPosition) override;

private:
    void OnSashChanged(wxSplitterEvent& event);

    qmPlotweaveTracksLabelWindow* m_labelWindow = nullptr;
    qmPlotweaveEditorWindow* m_editorWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The text field over a column's label box (a child of the canvas). Enter, Escape and losing the focus
// all commit the edit through the outline window's current canvas: Escape keeps the text typed. The
// edit is addressed by sheet name, level index and column index, so that a sheet renamed or a column
// deleted meanwhile is noticed at commit time (the edit is then not made and the field stays).
class qmColumnLabelEditorCtrl : public wxTextCtrl
{
public:
    qmColumnLabelEditorCtrl(qmPlotweaveWindow* outlineWindow, wxWindow* parent, const wxString& sheetName,
                            int levelIndex, int column, wxWindowID id, const wxString& text,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    const wxString& GetSheetName() const { return m_sheetName; }
    int GetLevelIndex() const { return m_levelIndex; }
    int GetColumn() const { return m_column; }

private:
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    // The outline window's current canvas commits the open edit.
    void CommitThroughCanvas();

    qmPlotweaveWindow* m_outlineWindow;
    wxString m_sheetName;
    int m_levelIndex = -1;
    int m_column = -1;

    wxDECLARE_EVENT_TABLE();
};
