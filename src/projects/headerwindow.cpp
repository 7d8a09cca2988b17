/*
 * Paints the title bar of a document and turns mouse input on it into either an in-place title
 * edit or a drag of the document. The mouse handlers share one drag record: the press fills it,
 * motion feeds it, and the release asks it which of the two gestures took place. A click shows a
 * child text control that is otherwise hidden; its Enter and focus-loss handlers call back into
 * the header, which passes the new text to the view. View and container are looked up through the
 * parent windows at each use, so nothing here has to be updated when they change.
 */
#include "projects/headerwindow.h"

#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "projects/containers.h"
#include "projects/document.h"
#include "projects/projectmanager.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(pmTitleTextCtrl, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(pmHeaderWindow, wxPanel);

wxBEGIN_EVENT_TABLE(pmTitleTextCtrl, wxTextCtrl)
    EVT_KILL_FOCUS(pmTitleTextCtrl::OnKillFocus)
    EVT_TEXT_ENTER(pmID_TITLE_EDITOR, pmTitleTextCtrl::OnEnter)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(pmHeaderWindow, wxPanel)
    EVT_PAINT(pmHeaderWindow::OnPaint)
    EVT_LEFT_DOWN(pmHeaderWindow::OnLeftDown)
    EVT_MOTION(pmHeaderWindow::OnMotion)
    EVT_LEFT_UP(pmHeaderWindow::OnLeftUp)
    EVT_SIZE(pmHeaderWindow::OnSize)
wxEND_EVENT_TABLE()

// ---------------------------------------------------------------------------------------------------
// pmTitleTextCtrl

pmTitleTextCtrl::pmTitleTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, "text")
{
}

void pmTitleTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    // Under any other kind of parent the cast gives null and the text is simply not committed.
    if (auto* header = qmDynamicCast<pmHeaderWindow>(GetParent()))
        header->CommitTitleEdit();
    // Skipped so that the native text control also sees the focus change, which wxWidgets requires
    // of focus handlers.
    event.Skip();
}

// The commit hides the editor, so a focus loss that follows finds it hidden and does not commit a
// second time.
void pmTitleTextCtrl::OnEnter(wxCommandEvent&)
{
    if (auto* header = qmDynamicCast<pmHeaderWindow>(GetParent()))
        header->CommitTitleEdit();
}

// ---------------------------------------------------------------------------------------------------
// pmHeaderWindow

pmHeaderWindow::pmHeaderWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Without a project manager the style is 0, which takes the non-plain branch with the system
    // face colour.
    const int headerStyle = manager ? manager->GetHeaderStyle() : 0;
    if (!(headerStyle & pmHEADER_PLAIN))
    {
        if (manager && manager->GetTheme() && manager->GetTheme()->IsEnabled())
            SetBackgroundColour(manager->GetTheme()->GetColour(15));
        else
            SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
        // OnPaint fills the whole client area itself in this mode, so a separate background erase
        // would only cause flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    // The zero size does not matter, because LayoutTitleEdit places the editor whenever it is
    // shown. Without wxTE_PROCESS_ENTER the control would send no text-enter event and OnEnter
    // would not run.
    m_titleEditor = new pmTitleTextCtrl(this, pmID_TITLE_EDITOR, wxEmptyString, wxPoint(0, 0), wxSize(0, 0),
                                        wxTE_PROCESS_ENTER | wxBORDER_SUNKEN);
    m_titleEditor->Hide();
    m_titleEditor->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    SetHelpText(_("Click to edit this title."));
}

// Only the direct parent is tried; the result is null when that is not a view container, so
// callers must check it.
pmView* pmHeaderWindow::GetView() const
{
    auto* panel = qmDynamicCast<pmViewContainerWindow>(GetParent());
    return panel ? panel->GetView() : nullptr;
}

// Climbs from the parent upwards and returns the nearest container, or null when the chain of
// windows ends without one.
pmContainerWindow* pmHeaderWindow::FindContainer() const
{
    for (wxWindow* walk = GetParent(); walk; walk = walk->GetParent())
        if (auto* container = qmDynamicCast<pmContainerWindow>(walk))
            return container;
    return nullptr;
}

void pmHeaderWindow::StartTitleEdit()
{
    // Reloaded on each edit, since the control may still hold text from an earlier edit whose
    // rename was refused.
    m_titleEditor->SetValue(m_title);
    m_titleEditor->Show();
    m_titleEditor->SetFocus();
    m_titleEditor->SetInsertionPointEnd();
    m_titleEditor->SelectAll();
    // Has to follow Show, as the layout returns at once for a hidden editor.
    LayoutTitleEdit();
}

void pmHeaderWindow::LayoutTitleEdit()
{
    // The pointer is null in a header made by the default constructor. A hidden editor needs no
    // layout because StartTitleEdit does it on showing.
    if (!m_titleEditor || !m_titleEditor->IsShown())
        return;
    int width = 0, height = 0;
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // An empty title has no useful height, so a single letter stands in for it when measuring.
    GetTextExtent(m_title.empty() ? wxString("X") : m_title, &width, &height, nullptr, nullptr, &font);
    // Text 16 pixels high gives an editor of 28 (28.8 cut down); in a bar 40 high its top is (40 -
    // 28) / 2 = 6. In a bar lower than the editor the top is held at 0.
    const int editorHeight = static_cast<int>(height * 1.8);
    const wxSize client = GetClientSize();
    m_titleEditor->SetSize(0, std::max(0, (client.y - editorHeight) / 2), client.x, editorHeight);
}

void pmHeaderWindow::CommitTitleEdit()
{
    // The shown state doubles as the "edit in progress" flag, which makes repeated calls harmless.
    if (!m_titleEditor || !m_titleEditor->IsShown() || !qmDynamicCast<pmViewContainerWindow>(GetParent()))
        return;
    // Hidden first: the rename may show a message box, which takes the focus and commits again.
    m_titleEditor->Hide();
    pmView* view = GetView();
    const wxString text = m_titleEditor->GetValue();
    if (view)
    {
        // The displayed title follows only an accepted rename; focus goes back to the view's
        // editor in both cases.
        if (view->Rename(text))
            m_title = text;
        view->FocusEditor();
    }
    Refresh();
}

void pmHeaderWindow::OnSize(wxSizeEvent& event)
{
    LayoutTitleEdit();
    // Skipped so that the panel's own size handling still runs.
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// Painting

void pmHeaderWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const int style = manager ? manager->GetHeaderStyle() : 0;
    const wxSize client = GetClientSize();
    const int w = client.x, h = client.y;
    if (!(style & pmHEADER_PLAIN))
    {
        // The first rectangle covers the bar up to its edges, the second leaves a 2-pixel margin
        // at the left, top and bottom. In a bar of 100 by 24 the fill spans x 2 to 99 and y 2 to
        // 21.
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.SetPen(wxPen(GetBackgroundColour()));
        dc.DrawRectangle(0, 0, w, h);
        wxColour fill = manager ? manager->GetHeaderColour() : GetBackgroundColour();
        // An enabled theme overrides the header colour set in the manager.
        if (manager && manager->GetTheme() && manager->GetTheme()->IsEnabled())
            fill = manager->GetTheme()->GetColour(15);
        dc.SetBrush(wxBrush(fill));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(2, 2, w - 2, h - 4);
    }
    wxFont font = manager ? manager->GetDefaultFont() : GetFont();
    if (style & pmHEADER_BOLD)
        font.MakeBold();
    dc.SetFont(font);
    dc.SetBackgroundMode(wxTRANSPARENT);
    const wxSize extent = dc.GetTextExtent(m_title);
    // In a bar 200 wide, a centred title of 80 starts at 60; one of 198 would start at 1 and is
    // held at 3, so a long title loses its end rather than its beginning.
    const int x = (style & pmHEADER_CENTRED) ? std::max(3, (w - extent.x) / 2) : 7;
    const int y = std::max(3, (h - extent.y) / 2);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // The copy shifted by one pixel must be drawn first, so that it shows only as a shadow behind
    // the second.
    if (style & pmHEADER_RAISED)
    {
        dc.SetTextForeground(text);
        dc.DrawText(m_title, x + 1, y + 1);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
        dc.DrawText(m_title, x, y);
    }
    else
    {
        dc.SetTextForeground(text);
        dc.DrawText(m_title, x, y);
    }
    // Two nested outlines, dark at the left and top and light at the right and bottom, make the
    // bar look sunken. DrawLine leaves out its end point, which is why the ends lie one pixel
    // further than the last one painted.
    if (style & pmHEADER_SUNKEN_FRAME)
    {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawLine(2, 2, 2, h - 3);
        dc.DrawLine(2, 2, w - 1, 2);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
        dc.DrawLine(3, 3, 3, h - 4);
        dc.DrawLine(3, 3, w - 2, 3);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
        dc.DrawLine(2, h - 3, w, h - 3);
        dc.DrawLine(w - 1, 2, w - 1, h - 2);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)));
        dc.DrawLine(3, h - 4, w - 2, h - 4);
        dc.DrawLine(w - 2, 3, w - 2, h - 3);
    }
}

// ---------------------------------------------------------------------------------------------------
// Click to edit, drag to undock

bool pmHeaderWindow::DragAllowed() const
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmView* view = GetView();
    return manager && view && manager->GetHeaderDragUndocks() && manager->CanUndock(view);
}

void pmHeaderWindow::OnLeftDown(wxMouseEvent& event)
{
    pmContainerWindow* container = FindContainer();
    pmView* view = GetView();
    // Leaving here records no press, so the motion and release that follow find drag state 0 and
    // do nothing.
    if (!container || !container->GetCurrentView() || !view)
        return;
    m_drag.Press(event.GetPosition(), pmDocumentDragRect(view, GetParent()));
    // Capture keeps motion and release coming when the pointer leaves the bar. A second capture by
    // the same window is avoided, since each needs its own release.
    if (!HasCapture() && IsShownOnScreen())
        CaptureMouse();
}

void pmHeaderWindow::OnMotion(wxMouseEvent& event)
{
    if (m_drag.GetState() == 0 || !DragAllowed())
        return;
    m_drag.Move(event.GetPosition(), 2, this);
}

void pmHeaderWindow::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    // These values are read before Release ends the gesture; the code below works from the copies.
    const wxPoint press = m_drag.GetPressPosition();
    const wxRect dropped = m_drag.DroppedRect(event.GetPosition());
    const bool moved = m_drag.MovedBeyondThreshold(event.GetPosition());
    // A result of 0 is a release without a recorded press, which must neither drop nor edit.
    if (m_drag.Release(this) == 0)
        return;
    const wxPoint position = event.GetPosition();
    if (DragAllowed() && moved)
    {
        // The offset is relative to the press: from (10, 5) to (60, 25) it is (50, 20). The
        // pointer goes along in screen coordinates, which do not depend on this window.
        pmDropDraggedDocument(GetView(), position - press, dropped, ClientToScreen(position));
        return;
    }
    pmView* view = GetView();
    pmDocument* document = view ? view->GetDocument() : nullptr;
    if (document && !document->IsLocked() && !(document->GetTitleMode() & pmTITLE_NOT_EDITABLE))
        StartTitleEdit();
}
