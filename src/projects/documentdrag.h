// The gesture that pulls a document's view out of the main frame into a frame of its own (or moves such
// a frame, and puts the view back when it is dropped over the main frame), started on the document
// header or on the navigation bar below tabbed documents; and the outline that follows the mouse.
//
// Contract: the owner window forwards its left-button and motion events; the drop is handed to the
// project manager (UndockDocument / DockDocument). The outline is a borderless shaped window (a dashed
// 2-pixel frame) because desktops that composite windows ignore drawing on the screen itself.
#pragma once
#include <wx/gdicmn.h>

class wxFrame;
class wxWindow;
class pmView;

// A dashed frame on the screen at a rectangle, above the other windows.
class pmDragOutline
{
public:
    pmDragOutline() = default;
    ~pmDragOutline();
    pmDragOutline(const pmDragOutline&) = delete;
    pmDragOutline& operator=(const pmDragOutline&) = delete;

    // Shows the outline at the screen rectangle (moving it when it is shown already).
    void ShowAt(const wxRect& rect);
    void Hide();
    bool IsShown() const;
    wxRect GetRect() const { return m_rect; }

private:
    wxFrame* m_window = nullptr;
    wxRect m_rect;
};

class pmDocumentDrag
{
public:
    // 0 idle, 1 button pressed, 2 dragging.
    int GetState() const { return m_state; }
    const wxPoint& GetPressPosition() const { return m_pressPosition; }
    const wxPoint& GetLastPosition() const { return m_lastPosition; }
    const wxRect& GetDragRect() const { return m_dragRect; }
    const pmDragOutline& GetOutline() const { return m_outline; }

    // The button went down at position (window coordinates); dragRect is the screen rectangle that moves.
    void Press(const wxPoint& position, const wxRect& dragRect);
    // The mouse moved: a pressed gesture starts dragging once it moved more than startThreshold pixels
    // (horizontally or vertically); the outline follows. The window gets the sizing cursor.
    void Move(const wxPoint& position, int startThreshold, wxWindow* window);
    // The button went up: the outline goes, the cursor comes back; answers the state before.
    int Release(wxWindow* window);
    // Whether position lies more than 2 pixels from the press, horizontally or vertically.
    bool MovedBeyondThreshold(const wxPoint& position) const;
    // The drag rectangle moved by the mouse offset since the press.
    wxRect DroppedRect(const wxPoint& position) const;

private:
    int m_state = 0;
    wxPoint m_pressPosition;
    wxPoint m_lastPosition;
    wxRect m_dragRect;
    pmDragOutline m_outline;
};

// The screen rectangle a drag of the view moves: its own frame, or the given window's area on the screen.
wxRect pmDocumentDragRect(pmView* view, wxWindow* window);

// Hands a finished drag to the manager: a view in the main frame goes into a frame of its own at the
// dropped rectangle; a view in its own frame has that frame moved by the offset and goes back into the
// main frame when the screen drop point lies inside the main frame's client area.
void pmDropDraggedDocument(pmView* view, const wxPoint& offset, const wxRect& dropped, const wxPoint& screenDropPoint);
