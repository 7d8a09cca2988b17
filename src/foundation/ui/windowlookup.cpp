/*
 * Walks the wxWidgets window tree by plain loops and recursion: page searches go through a book's
 * pages in index order, ancestor searches follow GetParent upwards, and the class and point
 * searches go down through GetChildren. The point search starts from the top-level windows, front
 * one first, and hands each to a recursive search that asks children before their parent. Nothing
 * is cached, and apart from wxShowWindowInNotebooks, which changes selections, the functions only
 * read.
 */
#include "foundation/ui/windowlookup.h"
#include "foundation/kindcast.h"
#include "platform/windowstack.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/mdi.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <vector>

int wxFindBookPageByText(wxBookCtrlBase* book, const wxString& text)
{
    if (!book)
        return -1;
    const size_t count = book->GetPageCount();
    for (size_t i = 0; i < count; ++i)
    {
        if (book->GetPageText(i) == text)
            return static_cast<int>(i);
    }
    return -1;
}

int wxFindBookPageById(wxBookCtrlBase* book, wxWindowID id)
{
    if (!book)
        return -1;
    const size_t count = book->GetPageCount();
    for (size_t i = 0; i < count; ++i)
    {
        wxWindow* page = book->GetPage(i);
        if (page && page->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

int wxFindBookPageIndex(wxBookCtrlBase* book, wxWindow* window)
{
    if (!book)
        return -1;
    const size_t count = book->GetPageCount();
    for (size_t i = 0; i < count; ++i)
    {
        if (book->GetPage(i) == window)
            return static_cast<int>(i);
    }
    return -1;
}

int wxFindAuiNotebookPageByText(wxAuiNotebook* notebook, const wxString& text)
{
    if (!notebook)
        return -1;
    const size_t count = notebook->GetPageCount();
    for (size_t i = 0; i < count; ++i)
    {
        if (notebook->GetPageText(i) == text)
            return static_cast<int>(i);
    }
    return -1;
}

wxBookCtrlBase* wxFindParentBookCtrl(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
    {
        // Other book controls, wxAuiNotebook among them, are passed over and the walk goes on to
        // their parents.
        if (w->IsKindOf(wxCLASSINFO(wxNotebook)))
            return static_cast<wxBookCtrlBase*>(w);
    }
    return nullptr;
}

wxAuiNotebook* wxFindParentAuiNotebook(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
    {
        if (w->IsKindOf(wxCLASSINFO(wxAuiNotebook)))
            return static_cast<wxAuiNotebook*>(w);
    }
    return nullptr;
}

void wxShowWindowInNotebooks(wxWindow* window)
{
    // Goes from the inside out and ends at the enclosing frame or dialog, so a notebook outside
    // that window is not touched.
    for (wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent())
    {
        wxWindow* parent = w->GetParent();
        if (!parent || !parent->IsKindOf(wxCLASSINFO(wxAuiNotebook)))
            continue;
        wxAuiNotebook* notebook = static_cast<wxAuiNotebook*>(parent);
        const int index = notebook->GetPageIndex(w);
        // A page that is already selected is left alone, so no needless page change is set off.
        if (index != wxNOT_FOUND && index != notebook->GetSelection())
            notebook->SetSelection(index);
    }
}

bool wxIsAncestorOf(wxWindow* ancestor, wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
    {
        if (w == ancestor)
            return true;
    }
    return false;
}

wxWindow* wxFindShownWindowOfClass(wxWindow* window, wxClassInfo* classInfo)
{
    if (!window)
        return nullptr;
    if (window->IsShownOnScreen() && window->IsKindOf(classInfo))
        return window;
    // Children are searched even when the window itself is hidden: a dialog among them is a
    // top-level window and can be on screen on its own.
    for (wxWindow* child : window->GetChildren())
    {
        if (wxWindow* found = wxFindShownWindowOfClass(child, classInfo))
            return found;
    }
    return nullptr;
}

bool wxIsModalDialogShown()
{
    for (wxWindow* w : wxTopLevelWindows)
    {
        wxDialog* dialog = qmDynamicCast<wxDialog>(w);
        if (dialog && dialog->IsModal())
            return true;
    }
    return false;
}

namespace {

// An MDI child frame counts only while it is the active child of its nearest wxMDIParentFrame,
// even if IsShown is true for it; other windows go by IsShown alone.
bool CountsAsVisible(wxWindow* window)
{
    if (!window->IsShown())
        return false;
#if wxUSE_MDI
    if (wxMDIChildFrame* child = qmDynamicCast<wxMDIChildFrame>(window))
    {
        for (wxWindow* w = window->GetParent(); w; w = w->GetParent())
        {
            if (wxMDIParentFrame* parent = qmDynamicCast<wxMDIParentFrame>(w))
                return parent->GetActiveChild() == child;
        }
    }
#endif
    return true;
}

} // namespace

wxWindow* wxFindChildWindowAtPoint(wxWindow* window, const wxPoint& screenPoint, bool includeHidden, int depth)
{
    if (!window)
        return nullptr;
    // Rejects the whole subtree, so children of a hidden window are not asked either.
    if (!includeHidden && !CountsAsVisible(window))
        return nullptr;
    if (depth != 0)
    {
        // A limit counts down to 0 and a negative depth stays as it is: 2 gives 1, then 0, while
        // -1 stays -1.
        const int childDepth = depth > 0 ? depth - 1 : depth;
        if (wxNotebook* notebook = qmDynamicCast<wxNotebook>(window))
        {
            // The selected page is asked first because, with hidden windows included, the other
            // pages lie on the same spot and could answer for the point.
            const int selection = notebook->GetSelection();
            if (selection != wxNOT_FOUND)
            {
                if (wxWindow* found =
                        wxFindChildWindowAtPoint(notebook->GetPage(selection), screenPoint, includeHidden, childDepth))
                    return found;
            }
        }
        const wxWindowList& children = window->GetChildren();
        // Last child first, so of overlapping siblings the one later in the list is found.
        for (wxWindowList::compatibility_iterator node = children.GetLast(); node; node = node->GetPrevious())
        {
            if (wxWindow* found = wxFindChildWindowAtPoint(node->GetData(), screenPoint, includeHidden, childDepth))
                return found;
        }
    }
    wxPoint position = window->GetPosition();
    const wxSize size = window->GetSize();
    // A child's position is relative to its parent's client area; a top-level window's is already
    // in screen coordinates.
    if (!window->IsTopLevel() && window->GetParent())
        position = window->GetParent()->ClientToScreen(position);
    // wxRect leaves out the far edges: at x 10 with width 100, points 10 to 109 are inside.
    if (wxRect(position, size).Contains(screenPoint))
        return window;
    return nullptr;
}

wxWindow* wxFindWindowAtPointEx(const wxPoint& screenPoint, bool includeHidden, int depth)
{
    // Newest first, then as the screen stacks them: the window in front answers for the point, and among
    // windows the screen does not stack the newest one does.
    std::vector<wxWindow*> windows;
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious())
        windows.push_back(node->GetData());
    for (wxWindow* window : qmStackTopLevelWindowsFrontFirst(windows))
    {
        if (wxWindow* found = wxFindChildWindowAtPoint(window, screenPoint, includeHidden, depth))
            return found;
    }
    return nullptr;
}
