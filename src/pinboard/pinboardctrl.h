// The scrollable window that shows one board and lets the writer arrange its notes: painting through one
// off-screen buffer, the selection and the current note, moving and resizing notes with the mouse (each
// recorded as one command), rubber-band selection, drag to scroll, the Delete key, context menus, the
// colour and font of notes, tool tips and dropped picture files. The pinboard tool and the desktop derive
// their boards from it. The control never owns its board.
#pragma once

#include "toolhost/pinboardvisualproperties.h"
#include "pinboard/shape.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

class WXDLLIMPEXP_FWD_CORE wxMenu;
class wxPinboardData;
class wxPinboardCommand;
class wxPinboardCommandState;
class wxPinboardToolTip;

// The picture note's slideshow command, in picture notes' own context menus.
constexpr int wxID_PINBOARD_SLIDESHOW = 13116;

// The one-line editor laid over a caption while it is edited.
class wxPinboardCaptionTextCtrl : public wxTextCtrl
{
public:
    wxPinboardCaptionTextCtrl() = default;
    wxPinboardCaptionTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                              const wxSize& size, long style);

    void SetBoardData(wxPinboardData* board) { m_board = board; }
    wxPinboardData* GetBoardData() const { return m_board; }
    void SetShape(wxPinboardShape* shape) { m_shape = shape; }
    wxPinboardShape* GetShape() const { return m_shape; }

private:
    // Return commits and the Cancel key (not Escape) cancels; leaving the editor commits.
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // Typing marks the board changed at once, as typing in a note does, so Save is offered (and Ctrl+S
    // acts) while the caption is still being edited; saving ends the edit and keeps the words.
    void OnTextChanged(wxCommandEvent& event);

    wxPinboardData* m_board = nullptr;
    wxPinboardShape* m_shape = nullptr;

    wxDECLARE_CLASS(wxPinboardCaptionTextCtrl);
};

// Mouse interaction modes.
enum
{
    wxPINBOARD_DRAG_NONE = 0,
    wxPINBOARD_DRAG_PRESSED_NOTE = 1,
    wxPINBOARD_DRAG_MOVING = 2,
    wxPINBOARD_DRAG_PRESSED_BOARD = 3,
    wxPINBOARD_DRAG_BAND = 4,
    wxPINBOARD_DRAG_RESIZING = 5,
    wxPINBOARD_DRAG_PRESSED_SCROLL = 6,
    wxPINBOARD_DRAG_SCROLLING = 7
};

class wxPinboardCtrl : public wxScrolledWindow
{
public:
    wxPinboardCtrl() { Init(); }
    wxPinboardCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);
    ~wxPinboardCtrl() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);
    void CreateDropTarget();

    void SetBoard(wxPinboardData* board) { m_board = board; }
    wxPinboardData* GetBoard() const { return m_board; }
    // The board's look, or the control's own while no board is attached.
    wxPinboardVisualProperties& GetVisualProperties();

    virtual bool EndDrag(const wxPoint& pt, wxMouseEvent& event);
    virtual void CancelDrag();
    virtual bool MoveShapes(wxPinboardShapes& shapes, const wxPoint& pt);
    // The board's colour or tiles and the logo; prepared tells whether the context already follows the
    // scroll position.
    virtual void DrawBackground(wxDC& dc, bool prepared);
    virtual void DrawShapes(wxDC& dc);
    virtual bool ActivateShape(wxPinboardShape* shape);
    virtual bool EndTextEdit(wxPinboardShape* shape, bool cancel);
    bool EndTextEdit(bool cancel) { return EndTextEdit(m_editedShape, cancel); }
    virtual bool BeginCaptionEdit(wxPinboardShape* shape);
    virtual bool EndCaptionEdit(wxPinboardShape* shape, bool cancel);
    bool EndCaptionEdit(bool cancel);
    // Ends an open caption edit and an open text edit, committing both.
    virtual void EndEdits();
    // The note being edited keeps what was typed so far as its content, and stays in edit; false when
    // no note is edited or nothing new was typed.
    bool KeepEditedNoteText();
    virtual bool IsEditingNote() const;
    virtual wxRect GetVisibleRect() const;
    virtual void ApplyBackgroundColour();
    virtual wxRect GetShapesExtent() const;
    virtual void AdjustScrollbars(int pixelsPerUnit = 5);
    // Scrolling moves the shown children (an open editor) with the board and draws the board again;
    // hidden children (the editors kept between edits) are placed when they are shown next.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    virtual void DeselectAll(wxPinboardShape* except = nullptr);
    virtual void SelectAll();
    virtual void BringToFront(wxPinboardShape* shape, bool refresh);
    virtual void SendToBack(wxPinboardShape* shape, bool refresh);
    virtual void UpdateShapesLayout();
    virtual void DetachShapes();
    virtual wxRect GetShapesRect(const wxPinboardShapes& shapes) const;
    virtual void SetCurrentShape(wxPinboardShape* shape);
    virtual wxPinboardShape* GetCurrentShape() const;
    virtual void EnsureShapeVisible(wxPinboardShape* shape);
    virtual void OnShapeHook(void* WXUNUSED(arg)) {}
    virtual void ScrollToStart(bool left);
    virtual bool OnDoubleClick(wxPinboardShape* shape, const wxPoint& pt);
    // Told after each record of a command was done (true) or undone (false).
    virtual void OnStateDone(bool WXUNUSED(done), wxPinboardCommandState* WXUNUSED(state)) {}
    // Told once a command's records were all done (true) or undone (false); not for the first do of a
    // command submitted as already done, whose caller has finished the change itself.
    virtual void OnCommandDone(bool WXUNUSED(done), wxPinboardCommand* WXUNUSED(command)) {}
    virtual wxPoint GetNewShapePosition();
    virtual bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames);
    virtual void ShowToolTip(const wxString& text, const wxRect& screenRect);
    virtual void HideToolTip();
    virtual wxString MakeToolTipHtml(const wxString& text) const;

    // A dropped picture file becomes a picture note at the new-note position; false when it made none.
    virtual bool AddPictureFromFile(const wxString& filename);

    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }
    // The board takes the keys itself whatever children it holds: as a panel it would hand them to its
    // first focusable child instead, and the note editors it keeps hidden between edits are its children,
    // so after the first edit a click on the board would leave the keys nowhere.
    void SetFocus() override { SetFocusIgnoringChildren(); }
    void SetCanFocus(bool canFocus) override;

    // The topmost shown note at a board point, or null.
    wxPinboardShape* HitTest(const wxPoint& pt) const;
    bool GetShapesToActOn(wxPinboardShapes& shapes) const;
    void ToggleCaptions();
    bool AreCaptionsShown() const;
    bool ChooseBackgroundColour();
    bool ChooseFont();
    wxPoint GetViewStartInPixels() const;
    void ScrollToPosition(const wxPoint& pt);
    void ShowToolTipForShape(wxPinboardShape* shape);
    // A tip beside the note that goes with it: it is hidden when the note leaves the board or is moved,
    // when the board scrolls under it, and when the note it was shown for as the current one stops being
    // current or the board loses the keys.
    void ShowToolTipBesideShape(wxPinboardShape* shape, const wxString& text);
    // The note whose tip shows, or null (no tip, or one that belongs to no note).
    wxPinboardShape* GetToolTipShape() const { return IsToolTipShown() ? m_toolTipShape : nullptr; }
    // Hides the tip when its note has gone, moved or is out of sight; run after every command and in idle
    // time, so that no road that moves or removes a note leaves its tip over another.
    void KeepToolTipWithItsShape();
    bool IsToolTipShown() const;

    void SetBackgroundMenu(wxMenu* menu);
    void SetShapeMenu(wxMenu* menu);
    wxMenu* GetBackgroundMenu() const { return m_backgroundMenu; }
    wxMenu* GetShapeMenu() const { return m_shapeMenu; }
    wxPinboardCaptionTextCtrl* GetCaptionEditor() const { return m_captionEditor; }
    void SetCaptionEditor(wxPinboardCaptionTextCtrl* editor) { m_captionEditor = editor; }
    bool IsEditingCaption() const { return m_editingCaption; }
    wxPinboardShape* GetEditedShape() const { return m_editedShape; }
    // The note editor window laid over an edited note; one per control, kept between edits.
    wxWindow* GetTextEditor() const { return m_textEditor; }
    void SetEditedShape(wxPinboardShape* shape, wxWindow* editor)
    {
        m_editedShape = shape;
        m_textEditor = editor;
    }
    void SetMenuPoint(const wxPoint& pt) { m_menuPoint = pt; }
    const wxPoint& GetMenuPoint() const { return m_menuPoint; }
    wxPinboardShape* GetContextMenuShape() const { return m_contextMenuShape; }
    void SetContextMenuShape(wxPinboardShape* shape) { m_contextMenuShape = shape; }
    int GetDragMode() const { return m_dragMode; }
    void SetDragToScroll(bool on) { m_dragToScroll = on; }
    bool GetDragToScroll() const { return m_dragToScroll; }
    // Every note of the board measures its caption again from the board's caption font.
    void UpdateCaptionHeights();
    void SetFitScrollbars(bool on) { m_fitScrollbars = on; }
    bool GetFitScrollbars() const { return m_fitScrollbars; }
    void SetDefaultCaptionState(bool shown) { m_defaultCaptionState = shown; }
    bool GetDefaultCaptionState() const { return m_defaultCaptionState; }
    void EnableToolTips(bool on) { m_toolTipsEnabled = on; }
    void SetHoverDelay(int milliseconds) { m_hoverDelay = milliseconds; }
    wxPinboardToolTip* GetToolTipWindow() const { return m_toolTip; }
    void ForgetToolTipWindow() { m_toolTip = nullptr; }
    const wxBitmap& GetBuffer() const { return m_buffer; }
    wxTimer& GetHoverTimer() { return m_hoverTimer; }

protected:
    void OnMouseEvent(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMouseCaptureChanged(wxMouseCaptureChangedEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnUpdateProperties(wxUpdateUIEvent& event);
    void OnToggleSlideshow(wxCommandEvent& event);
    void OnUpdateToggleSlideshow(wxUpdateUIEvent& event);

    // Steps of the mouse handler, one per kind of event.
    void HandleLeftDown(wxMouseEvent& event, const wxPoint& pt, wxPinboardShape* shape);
    void HandleDragMotion(const wxPoint& pt);
    void HandleFreeMotion(const wxPoint& pt, wxPinboardShape* shape);
    bool PassedDragThreshold(const wxPoint& from, const wxPoint& to) const;
    // The band dragged out over the board is state that the paint handler draws over the notes.
    wxRect GetBandClientRect() const;
    void RefreshBandArea(const wxRect& before);
    void SetBandCorner(const wxPoint& pt);
    void DrawBand(wxDC& dc) const;
    void EnsureBuffer();
    void CaptureTheMouse();
    void ReleaseTheMouse();
    // A change made outside the history (a note's own switch): the board is marked modified as a command
    // marks it, so the title shows it, Save is offered and the exit asks.
    void MarkBoardChanged();
    void SubmitNoteChanges(const wxString& name, const wxPinboardShapes& shapes, const wxColour* colour,
                           const wxFont* font);

    wxPinboardData* m_board;
    wxPinboardVisualProperties m_ownLook;
    wxPinboardShapes m_draggedShapes;
    int m_dragMode;
    wxPoint m_dragStart;
    wxRect m_dragRect;
    wxPoint m_scrollStartClient;
    wxPoint m_scrollStartView;
    wxPoint m_lastMousePoint;
    wxPinboardShape* m_draggedShape;
    bool m_pressedShapeWasSelected = false;
    wxPinboardShape* m_editedShape;
    wxWindow* m_textEditor;
    wxPinboardCaptionTextCtrl* m_captionEditor;
    bool m_mouseCaptured;
    wxMenu* m_backgroundMenu;
    wxMenu* m_shapeMenu;
    wxPinboardShape* m_contextMenuShape;
    wxPinboardShape* m_previousCurrentShape;
    wxPoint m_menuPoint;
    bool m_editingCaption;
    bool m_dragToScroll;
    bool m_fitScrollbars;
    bool m_defaultCaptionState;
    wxPinboardToolTip* m_toolTip;
    // The note the tip was shown beside, where it lay then (board coordinates) and the view start then;
    // only compared, never followed, once the note may have left the board.
    wxPinboardShape* m_toolTipShape = nullptr;
    wxRect m_toolTipShapeRect;
    wxPoint m_toolTipViewStart;
    int m_hoverDelay;
    bool m_toolTipsEnabled;
    wxTimer m_hoverTimer;
    wxPinboardShape* m_hoverShape;
    // Set by a double click until its button is let go: that release is no click of its own.
    bool m_releaseEndsDoubleClick = false;
    wxPoint m_nextShapePosition;
    wxCursor m_cursor;
    wxBitmap m_buffer;
    // While painting: the part of the board to draw again, in board coordinates (null: all of it).
    const wxRegion* m_paintUpdate = nullptr;

private:
    wxDECLARE_CLASS(wxPinboardCtrl);
    wxDECLARE_EVENT_TABLE();
};
