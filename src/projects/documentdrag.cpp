/*
 * Turns a press, mouse moves and a release into a drag that shows a dashed rectangle, then applies
 * the drop to a document's view. Press records the start, Move goes from state 1 to 2 once the
 * threshold is passed and repositions the outline, and Release hides it, returns to state 0 and
 * answers the state it found. The press position and drag rectangle survive Release, so
 * DroppedRect still works afterwards. pmDropDraggedDocument is a separate step that takes the
 * computed rectangle, offset and drop point.
 */
#include "projects/documentdrag.h"

#include "projects/document.h"
#include "projects/projectmanager.h"

#include <wx/frame.h>
#include <wx/region.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// A long dash of the outline and the gap after it, in pixels.
const int DocumentDragDash = 9;
const int DocumentDragGap = 4;
const int DocumentDragPen = 2;

// Dashes along one edge (horizontal when width runs along x) added to the region.
void DocumentDragAddDashes(wxRegion& region, int x, int y, int length, bool horizontal)
{
    // Steps by 13 pixels and cuts the last dash to fit: a length of 30 gives dashes at 0, 13 and
    // 26, the last only 4 long.
    for (int at = 0; at < length; at += DocumentDragDash + DocumentDragGap)
    {
        const int dash = std::min(DocumentDragDash, length - at);
        if (horizontal)
            region.Union(x + at, y, dash, DocumentDragPen);
        else
            region.Union(x, y + at, DocumentDragPen, dash);
    }
}

wxRegion DocumentDragOutlineShape(const wxSize& size)
{
    wxRegion region;
    DocumentDragAddDashes(region, 0, 0, size.x, true);
    // The far edges start one pen width inside the size, so a height of 100 uses rows 98 and 99.
    DocumentDragAddDashes(region, 0, size.y - DocumentDragPen, size.x, true);
    DocumentDragAddDashes(region, 0, 0, size.y, false);
    DocumentDragAddDashes(region, size.x - DocumentDragPen, 0, size.y, false);
    return region;
}
} // namespace

pmDragOutline::~pmDragOutline()
{
    if (m_window)
        m_window->Destroy();
}

void pmDragOutline::ShowAt(const wxRect& rect)
{
    // Two opposite edges take 4 pixels, so a rectangle 4 wide or high is ignored and leaves the
    // window and m_rect as they were.
    if (rect.width <= 2 * DocumentDragPen || rect.height <= 2 * DocumentDragPen)
        return;
    // Must be worked out before m_rect is overwritten. A plain move keeps the size, and with it
    // the shape already set.
    const bool resized = !m_window || rect.GetSize() != m_rect.GetSize();
    m_rect = rect;
    if (!m_window)
    {
        m_window = new wxFrame(nullptr, wxID_ANY, wxEmptyString, rect.GetPosition(), rect.GetSize(),
                               wxFRAME_SHAPED | wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW);
        m_window->SetBackgroundColour(*wxBLACK);
    }
    m_window->SetSize(rect);
    if (resized)
        m_window->SetShape(DocumentDragOutlineShape(rect.GetSize()));
    if (!m_window->IsShown())
        m_window->Show();
}

void pmDragOutline::Hide()
{
    if (m_window)
        m_window->Hide();
}

bool pmDragOutline::IsShown() const
{
    return m_window && m_window->IsShown();
}

void pmDocumentDrag::Press(const wxPoint& position, const wxRect& dragRect)
{
    m_state = 1;
    m_pressPosition = m_lastPosition = position;
    m_dragRect = dragRect;
}

bool pmDocumentDrag::MovedBeyondThreshold(const wxPoint& position) const
{
    return std::abs(position.x - m_pressPosition.x) > 2 || std::abs(position.y - m_pressPosition.y) > 2;
}

wxRect pmDocumentDrag::DroppedRect(const wxPoint& position) const
{
    wxRect dropped = m_dragRect;
    // Only the difference of the two points counts: a press at (10, 10) and a position of (25, 4)
    // shift the rectangle by (15, -6).
    dropped.Offset(position - m_pressPosition);
    return dropped;
}

void pmDocumentDrag::Move(const wxPoint& position, int startThreshold, wxWindow* window)
{
    if (m_state == 0)
        return;
    // The threshold is tested only in state 1; once dragging, a return to the press position does
    // not end the drag.
    if (m_state == 1)
    {
        const bool beyond = std::abs(position.x - m_pressPosition.x) > startThreshold ||
                            std::abs(position.y - m_pressPosition.y) > startThreshold;
        if (!beyond)
            return;
        if (window)
            window->SetCursor(wxCursor(wxCURSOR_SIZING));
        m_state = 2;
    }
    m_lastPosition = position;
    m_outline.ShowAt(DroppedRect(position));
}

int pmDocumentDrag::Release(wxWindow* window)
{
    // Kept before the reset so the caller can tell a plain click (1) from a drag (2).
    const int state = m_state;
    if (state == 2 && window)
        window->SetCursor(wxNullCursor);
    m_outline.Hide();
    m_state = 0;
    return state;
}

wxRect pmDocumentDragRect(pmView* view, wxWindow* window)
{
    if (view && !view->IsInMainFrame() && view->GetFrame())
        return view->GetFrame()->GetRect();
    if (!window)
        return wxRect();
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetSize());
}

void pmDropDraggedDocument(pmView* view, const wxPoint& offset, const wxRect& dropped, const wxPoint& screenDropPoint)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* document = view ? view->GetDocument() : nullptr;
    if (!manager || !document)
        return;
    // Undocking places the new frame by the dropped rectangle; the offset and the drop point
    // matter only for a view in its own frame.
    if (view->IsInMainFrame())
    {
        manager->UndockDocument(document, &dropped);
        return;
    }
    if (wxFrame* frame = view->GetFrame())
        frame->Move(frame->GetPosition() + offset);
    // The main frame's client area stands for its client window.
    wxFrame* mainFrame = manager->GetFrame();
    if (mainFrame && wxRect(mainFrame->ClientToScreen(wxPoint(0, 0)), mainFrame->GetClientSize()).Contains(screenDropPoint))
        manager->DockDocument(document);
}
