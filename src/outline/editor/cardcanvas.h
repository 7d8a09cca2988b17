// The card canvas of one sheet page, the track label window beside it and the splitter that holds both.
//
// The canvas shows one level of its sheet; the outline view tells it which (SetSheet, SetLevel) and asks
// it to end card editing, open cards and scroll. Every operation does nothing (or answers null, zero or
// false) while the outline window, its view or the view's document is missing. All geometry comes from
// the outline model; the canvas keeps no positions of its own.
#pragma once

#include "outline/editor/tracklabels.h"
#include "outline/model/services.h"

#include <wx/bitmap.h>
#include <wx/longlong.h>
#include <wx/region.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

class WXDLLIMPEXP_FWD_CORE wxMenu;
class qmCardEditorCtrl;
class qmPlotweaveDragImage;
class qmPlotweaveCard;
class qmPlotweaveContainerWindow;
class qmPlotweaveEditWindows;
class qmPlotweaveDocument;
class qmPlotweaveVisualProperties;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class qmPlotweaveView;
class qmPlotweaveWindow;

enum
{
    qmID_PLOTWEAVE_CANVAS = 4504,
    qmID_PLOTWEAVE_TRACK_LABELS = 4532,
    qmID_PLOTWEAVE_INPLACE_EDITOR = 4533
};

// Local time in milliseconds as the canvas's idle work reads it; tests install a clock of their own so
// that no test waits for time to pass.
typedef wxLongLong (*qmCardCanvasClock)();
// Installs the clock (null restores local time); returns the previous one.
qmCardCanvasClock qmSetCardCanvasClock(qmCardCanvasClock clock);
wxLongLong qmCardCanvasNow();

// Whether the spelling engine has a user interface attached (a spelling dialog is running over the text);
// the report refresh waits meanwhile. The spelling subsystem installs the answer; until then none is.
typedef bool (*qmSpellingInterfaceCheck)();
qmSpellingInterfaceCheck qmSetSpellingInterfaceCheck(qmSpellingInterfaceCheck check);

// Pops a canvas menu up at a window position (wxDefaultPosition: at the pointer) and answers whether it
// was shown. The default shows it with wxWindow::PopupMenu; tests install one that records the menu
// instead of waiting for a person to close it.
typedef bool (*qmCardCanvasMenuPopup)(wxWindow* window, wxMenu* menu, const wxPoint& position);
// Installs the popup (null restores the default); returns the previous one.
qmCardCanvasMenuPopup qmSetCardCanvasMenuPopup(qmCardCanvasMenuPopup popup);
bool qmPopupCardCanvasMenu(wxWindow* window, wxMenu* menu, const wxPoint& position);

// What the mouse is doing on a card canvas.
enum
{
    qmCANVAS_MOUSE_IDLE = 0,
    // Left button down on a card: a click, or a drag once the pointer leaves the threshold.
    qmCANVAS_MOUSE_CARD_PRESSED = 1,
    qmCANVAS_MOUSE_DRAGGING_CARDS = 2,
    // Left button down on the empty grid: a click, or the rubber band once the pointer leaves the threshold.
    qmCANVAS_MOUSE_BAND_ARMED = 3,
    qmCANVAS_MOUSE_BAND = 4,
    qmCANVAS_MOUSE_DIVIDER_PRESSED = 5,
    qmCANVAS_MOUSE_DIVIDER_MOVING = 6,
    // Left button down on a column's number or label box (the column label editor was opened).
    qmCANVAS_MOUSE_HEADER_PRESSED = 7
};

// Grows the back buffer of a window's paint handler to at least the size, keeping what covers both the
// old and the new size, so that alternating shapes do not reallocate; it never shrinks. True when the
// buffer was made anew (its content is then undefined); false for an empty size or a large enough buffer.
bool qmGrowBackBuffer(wxBitmap& buffer, const wxSize& size);

// The rectangle with a negative width or height turned round, so that it covers the same pixels from its
// top-left corner (a drag from right to left or bottom to top).
wxRect qmNormalisedRect(const wxRect& rect);

// The appearance the canvas and its label window draw with: the document's, else the settings' defaults
// for new documents, else the built-in one.
const qmPlotweaveVisualProperties& qmCanvasAppearance(qmPlotweaveDocument* document);

// The first index in [0, count) for which the test holds, when it holds for every index after the first
// one that passes; count when none passes. Drawing code finds the columns and tracks that reach into the
// visible part with it, since their positions never decrease from the first to the last.
template <typename Test>
int qmCanvasFirstPassing(int count, Test test)
{
    int low = 0;
    int high = count;
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (test(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

class qmPlotweaveEditorWindow : public wxScrolledWindow, public qmPlotweaveCanvasLink
{
public:
    qmPlotweaveEditorWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0);
    ~qmPlotweaveEditorWindow() override;

    // The canvas itself takes the focus, never one of its child editors: an open editor takes it by its
    // own call, a closed (hidden) one must never have it.
    void SetFocus() override;
    // The toolkit is told the canvas takes the focus even while it holds child editors: the toolkit's
    // container would otherwise mark it unfocusable from the first editor on, for as long as a closed
    // editor stays its child, and the canvas's keys would reach nothing.
    void SetCanFocus(bool canFocus) override;
    // After a vertical scroll the track label window follows at once.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    // Every refresh from outside (model changes, scrolling, the card editors) makes the content under
    // the rectangle stale in the back buffer; the drag feedback refreshes around that. A whole refresh
    // repaints the navigator strip too.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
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
    static wxColour CalcBackgroundColour(qmPlotweaveDocument* document);

    // ---- Geometry and scrolling
    // Width and height of the drawn area; (0, 0) without a document or level. The wrap layout scrolls
    // only vertically (width 0).
    wxSize CalcVirtualSize() const;
    // The advanced setting "Pixels per scroll increment", at least 1.
    static int GetScrollUnit();
    // The first shown column whose left edge is at or right of x, or whose next shown column's is; the
    // last shown column counts 1000 pixels wide; else the last column (0 without columns). Found by
    // bisection: column x values never decrease from left to right.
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
    // The view start in pixels (scroll units times pixels per unit).
    wxPoint GetViewStartInPixels() const { return GetScrollOrigin(); }

    // Unselects every selected card of the level but the given one (none: all), then repaints.
    void DeselectAllExcept(qmPlotweaveCard* card);

    // ---- The mouse (points in canvas coordinates unless said otherwise)
    // One of qmCANVAS_MOUSE_...
    int GetMouseMode() const { return m_mouseMode; }
    // Ends whatever the mouse was doing (a press, a drag, the band, a divider move) without a change to
    // the outline; the capture is released and the feedback cleared.
    void CancelMouseOperation(const wxPoint& point);
    // Keeps a dragged block of cards within the track rows (or within the master row when the press was
    // there); the horizontal position is free. Nothing in the wrap layout or without a pressed card.
    void ConstrainDragPoint(wxPoint& point) const;
    // The end of a card drag at the point: moves the dragged cards by the cell offset (with Shift, moves
    // their columns instead); a drop that moves nothing changes nothing.
    void DropCards(const wxPoint& point, const wxMouseEvent& event);
    // Hands the dragged cards to a pinboard shown beside the outline; false when none took them.
    bool DropOnPinboard(const wxPoint& point);
    // Moves the section divider at the left edge of column `divider` to the left edge of column `target`
    // as one undoable command; ignored unless both sections keep columns (see the contract in the .cpp).
    void MoveDivider(int divider, int target);
    // The auto-scroll direction of a window point during a drag: 1 left, 2 right, 3 up, 4 down (up to
    // 100 pixels outside the client area); false (direction 0) elsewhere.
    bool GetAutoScrollZone(const wxPoint& windowPoint, int& direction) const;
    void UpdateAutoScroll(const wxPoint& windowPoint);
    // Draws the feedback of the mouse operation (band, divider bar, drag image) on a DC prepared for
    // the scroll position.
    void DrawFeedback(wxDC& dc);
    // The paint handler's work on any DC in window coordinates: stale content is drawn into the back
    // buffer, the region is copied from it, and the feedback is drawn over that.
    void PaintWindow(wxDC& dc, const wxRegion& update);

    // ---- Menus
    // The card context menu with its labels brought up to date for the shown level (the canvas owns it).
    wxMenu* GetContextMenu();
    void UpdateContextMenuLabels();
    // The menu of the card's links ("Go to ..." items from id 7100), built anew for each call; null
    // without links.
    wxMenu* BuildLinkMenu(qmPlotweaveCard* card);

    // ---- Hit testing (points in canvas coordinates)
    // What a point of the column headers and dividers hits: 10 a collapsed section's bar, 8 a section
    // divider, 9 a column divider, 3 the number box, 5 the section-bar strip, 4 the label box, 0 nothing;
    // column gets the column hit (also for a collapsed bar's x range out of its band), else -1.
    int HitTestRegion(const wxPoint& point, int& column) const;
    // 6 with the track index when the point lies strictly within 20 pixels of a shown track's centre line
    // (in any wrapped row), else 0.
    int HitTestTrackLine(const wxPoint& point, int& track) const;
    // The first card under the point in its track row, or else in the master row (inMasterRow says which);
    // zone, when given, gets the card's hit zone (2 top strip, 7 links corner, 1 the rest). Null when none.
    qmPlotweaveCard* GetCardAtPoint(const wxPoint& point, bool& inMasterRow, int* zone = nullptr) const;
    // A press becomes a drag once the pointer moved more than 2 pixels across or at least 3 down or up.
    static bool IsBeyondDragThreshold(const wxPoint& press, const wxPoint& point);

    // ---- Painting (canvas coordinates on a DC prepared for the scroll position)
    // The back buffer of the paint handler: at least the size (the client size by default); it grows and
    // never shrinks.
    void EnsureBuffer(const wxSize& size = wxDefaultSize);
    const wxBitmap& GetBackBuffer() const { return m_backBuffer; }
    // Everything the paint handler draws: background, grid with headers, cards.
    void DrawContent(wxDC& dc, const wxRegion& update);
    void DrawBackground(wxDC& dc);
    void DrawGrid(wxDC& dc, const wxRect& visible, const wxRegion& update);
    void DrawColumnHeaders(wxDC& dc, const wxRect& visible, const wxRegion& update);
    void DrawCards(wxDC& dc, const wxRect& visible, const wxRegion& update);
    // Draws the cards of the drawn columns by way of the visible tracks' cards when that is allowed (no
    // master row, no wrapping) and they are fewer; false when the caller must go through the columns.
    bool DrawCardsOfVisibleTracks(const wxRect& visible, int firstColumn, int lastColumn,
                                  const std::function<void(qmPlotweaveCard*)>& drawCard);
    // Repaints the card where it lies in its track row and, when shown, in the master row.
    void RefreshCard(qmPlotweaveCard* card);

    // ---- Opening cards, the current card and navigation
    // Opens the card in place ("Misc/EditInPlace") or in the editor panes; true when the editor took it.
    bool EditCard(qmPlotweaveCard* card, bool focus);
    // Shows the card (or none) in the card editor panes; pending edits are committed first, and loading
    // the panes leaves the document's modified flag as it was.
    void OpenCardInEditor(qmPlotweaveCard* card, bool focus);
    // Opens an in-place editor (id 4533) over the card's track-row rectangle, or closes the open one.
    void ShowInPlaceEditor(bool open, qmPlotweaveCard* card = nullptr, bool focus = false);
    bool HasInPlaceEditor() const { return m_inPlaceEditor != nullptr; }
    qmCardEditorCtrl* GetInPlaceEditor() const { return m_inPlaceEditor; }
    // Direction 3 next, 4 previous, 5 first, 6 last card of the level; from null: the current card.
    bool NavigateCards(int direction, qmPlotweaveCard* fromCard = nullptr);
    // The neighbour in a grid direction (1 up, 2 down, 3 right, 4 left, 7 previous, 8 next), wrapping.
    bool MoveCurrentCard(int direction, qmPlotweaveCard* fromCard = nullptr);
    void RefreshNavigator();

    // ---- Idle work
    // The kept "Card update interval" (-1: read at the next use); the advanced settings set it again.
    static void SetCardUpdateInterval(long milliseconds) { sm_cardUpdateInterval = milliseconds; }
    static long GetCardUpdateInterval();
    // One step of scrolling while dragging: 0 none, 1 left, 2 right, 3 up, 4 down; 40 pixels at least
    // 25 milliseconds after the last step.
    void AutoScrollStep(int direction);
    void SetAutoScrollDirection(int direction) { m_autoScrollDirection = direction; }
    int GetAutoScrollDirection() const { return m_autoScrollDirection; }
    // The card pressed with the mouse (none: 0); the blink and the report refresh wait while one is.
    void SetPressedCard(qmPlotweaveCard* card) { m_pressedCard = card; }

    // ---- The column label editor
    // Opens a text field over the column's label box holding its label; an edit still open is committed
    // first. Needs the document and the shown level, and a column of the level.
    void StartColumnLabelEdit(int column);
    qmColumnLabelEditorCtrl* GetColumnLabelEditor() const { return m_columnLabelEditor; }

    // ---- Dragging cards (the mouse handlers fill it; the drag image and the paint handler read it)
    // The pressed card first, then the other selected cards of the level in selection order.
    const std::vector<qmPlotweaveCard*>& GetDraggedCards() const { return m_draggedCards; }
    // The union of the dragged cards' rectangles in canvas coordinates (master row when pressed there).
    const wxRect& GetDragRect() const { return m_dragRect; }
    bool IsPressedInMasterRow() const { return m_pressedInMasterRow; }

    // ---- What the view and the model ask of the canvas
    void UpdateScrollbars() override;
    wxPoint GetScrollOrigin() const override;
    // The rectangle is in window coordinates.
    void RefreshCardArea(const wxRect& rect, bool erase) override;
    void SetCurrentCard(qmPlotweaveCard* card, bool force, bool tellView, bool scroll) override;
    // The writer did something on the canvas: the current card blinks again for a while.
    void RestartBlinking();
    void EditCard(qmPlotweaveCard* card) override { EditCard(card, false); }
    void CloseCardEditors() override;
    void ReleaseCardEditors() override;
    // Commits the open column label edit (see StartColumnLabelEdit); nothing without one or without a
    // document. The editor stays open when its sheet (by name), level or column no longer exists.
    void CommitColumnLabelEdit() override;
    void UpdateEditorTrackChoice(qmPlotweaveCard* card) override;
    void EnsureCardVisible(qmPlotweaveCard* card) override;
    wxRect GetVisibleRect() const override;
    qmPlotweaveDocument* GetCanvasDocument() const override { return GetDocument(); }

private:
    friend struct qmCardCanvasTestAccess;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnWakeTimer(wxTimerEvent& event);
    // The card and column commands of the context menu: disabled without a document, else the view decides.
    void OnUpdateCommand(wxUpdateUIEvent& event);

    // ---- Mouse handling (cardcanvasmouse.cpp)
    void OnMouseEvent(wxMouseEvent& event);
    void OnLeftUp(const wxPoint& point, const wxPoint& previous, const wxMouseEvent& event);
    void OnLeftDown(const wxPoint& point, const wxPoint& previous, const wxMouseEvent& event);
    void OnRightDown(const wxPoint& point, const wxPoint& previous, const wxMouseEvent& event);
    // A menu is about to open at the point: the card there (or none) becomes the document's context card,
    // and a card there becomes current and opens in the panes unless cards are edited in place.
    void TakeContextCardAt(const wxPoint& point);
    void OnLeftDoubleClick(const wxPoint& point, const wxPoint& previous);
    void OnDrag(const wxPoint& point, const wxMouseEvent& event);
    void OnCaptureChanged(wxMouseCaptureChangedEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void ClickCard(const wxMouseEvent& event);
    void SelectCardsInBand();
    // True when the move was handed to the model.
    bool MoveDraggedCards(qmPlotweaveCard* pressed, int code, int track, int column);
    void MoveDraggedColumns(int column);
    // Captures the mouse unless this canvas already holds it; releases it when held.
    void CaptureMouseOnce();
    void ReleaseMouseIfCaptured();
    // The drag of cards ends: the cards are drawn again and the image goes.
    void EndCardDrag();
    // Feedback state; each change repaints the union of the old and new places only.
    void SetBandShown(bool shown);
    void SetDividerBar(bool shown, int x = 0);
    void SetDragImagePosition(bool shown, const wxPoint& windowPoint = wxPoint());
    wxRect GetBandWindowRect() const;
    wxRect GetDividerWindowRect() const;
    wxRect GetDragImageWindowRect() const;
    void RefreshFeedback(const wxRect& before, const wxRect& after);
    // Draws the stale part of the content into the back buffer.
    void RenderStaleContent();

    // ---- Menus (cardcanvasmenu.cpp)
    void BuildContextMenu();
    void AddMainMenuCopies(wxMenu* more);
    void OnContextMenu(wxContextMenuEvent& event);
    void PopupContextMenu(const wxPoint& point);

    // Steps of the idle work, in their order; each answers by itself whether it is due.
    void IdleRefreshReport(qmPlotweaveView* view, qmPlotweaveDocument* document, wxLongLong now);
    void IdleAnalyseScript(qmPlotweaveView* view, wxLongLong now);
    bool IdleBlink(qmPlotweaveDocument* document, wxLongLong now);
    bool IsBlinkingTimedOut(wxLongLong now) const;
    void IdleRedrawEditedCard(qmPlotweaveView* view, qmPlotweaveDocument* document, wxLongLong now, bool blinked);
    void IdleAutoSave(qmPlotweaveView* view, qmPlotweaveDocument* document, wxLongLong now);
    // Makes the text the global search reads, a slice at a time, so that the first search after opening
    // finds it ready; true while some is left.
    bool IdlePrepareSearch(qmPlotweaveDocument* document);
    // Milliseconds until the next idle work falls due, or -1 when none is pending.
    long CalcNextIdleWork(qmPlotweaveView* view, qmPlotweaveDocument* document, wxLongLong now) const;
    bool ShowsFirstSheet(qmPlotweaveDocument* document) const;
    // The first and last column index whose header, lines or cards can reach into the visible rectangle.
    bool GetDrawnColumns(const wxRect& visible, int& first, int& last) const;
    // The card editor panes that edit cards now, and the text control of the selected editor page.
    qmPlotweaveEditWindows* GetEditPanes() const;
    void FocusSelectedEditorPane(qmPlotweaveEditWindows* panes);
    // Makes the card current, scrolls it into view and opens it (navigation's common end).
    bool GoToCard(qmPlotweaveCard* card);

    qmPlotweaveWindow* m_outlineWindow;
    qmPlotweaveSheet* m_sheet = nullptr;
    qmPlotweaveLevel* m_level = nullptr;
    qmPlotweaveCard* m_pressedCard = nullptr;
    std::vector<qmPlotweaveCard*> m_draggedCards;
    wxRect m_dragRect;
    bool m_pressedInMasterRow = false;
    qmCardEditorCtrl* m_inPlaceEditor = nullptr;
    // Set while ReleaseCardEditors runs: the panes let the card go without closing the floating editor.
    bool m_keepFloatingEditor = false;
    qmColumnLabelEditorCtrl* m_columnLabelEditor = nullptr;
    // A committed column label editor stays hidden until the next edit starts (as the in-place editor
    // does), since the commit runs inside the editor's own key and focus handlers.
    qmColumnLabelEditorCtrl* m_closedColumnLabelEditor = nullptr;
    // A closed in-place editor stays hidden and disabled until the next one opens, so that closing it
    // from inside one of its own handlers never destroys a window that is still handling an event.
    qmCardEditorCtrl* m_closedInPlaceEditor = nullptr;
    wxLongLong m_lastBlinkTime = 0;
    // When the current card last started blinking: at the writer's last input, another current card or
    // text typed into it.
    wxLongLong m_blinkSince = 0;
    qmPlotweaveCard* m_blinkCard = nullptr;
    wxLongLong m_blinkTyped = 0;
    wxLongLong m_lastAutoScrollTime = 0;
    wxLongLong m_autoSaveRetryTime = 0;
    int m_autoScrollDirection = 0;
    wxBitmap m_backBuffer;
    // The part of the back buffer (window coordinates) that no longer shows the content.
    wxRegion m_staleContent;
    bool m_allContentStale = true;

    // The mouse operation.
    int m_mouseMode = qmCANVAS_MOUSE_IDLE;
    wxPoint m_pressPoint;
    wxPoint m_lastMousePoint;
    bool m_mouseCaptured = false;
    int m_dividerColumn = -1;
    // The press point relative to the drag rectangle's origin.
    wxPoint m_dragHotSpot;
    qmPlotweaveDragImage* m_dragImage = nullptr;
    // The feedback drawn over the content: band (the drag rectangle), divider bar (canvas x), drag
    // image (window position of the hot spot, so the image stays under the pointer while the view scrolls).
    bool m_bandShown = false;
    bool m_dividerShown = false;
    int m_dividerX = 0;
    bool m_dragImageShown = false;
    wxPoint m_dragImageWindowPoint;
    wxMenu* m_contextMenu = nullptr;
    wxMenu* m_linkMenu = nullptr;
    wxTimer m_wakeTimer;

    static long sm_cardUpdateInterval;

    wxDECLARE_EVENT_TABLE();
};
