// Searches over the window tree: notebook pages, enclosing notebooks, ancestry, shown windows of a
// class, open modal dialogs and the window under a screen point.
#pragma once
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxAuiNotebook;
class wxBookCtrlBase;
class wxClassInfo;
class wxWindow;

// Page indexes from 0; -1 when no page qualifies. Labels compare exactly (case-sensitive).
int wxFindBookPageByText(wxBookCtrlBase* book, const wxString& text);
int wxFindBookPageById(wxBookCtrlBase* book, wxWindowID id);
int wxFindBookPageIndex(wxBookCtrlBase* book, wxWindow* window);
int wxFindAuiNotebookPageByText(wxAuiNotebook* notebook, const wxString& text);

// The nearest wxNotebook (or wxAuiNotebook) from the window itself upwards; null if none.
wxBookCtrlBase* wxFindParentBookCtrl(wxWindow* window);
wxAuiNotebook* wxFindParentAuiNotebook(wxWindow* window);

// Brings the window forward by selecting the page that holds it in every enclosing AUI notebook.
void wxShowWindowInNotebooks(wxWindow* window);

// True when the ancestor is the window itself or one of its parents; false for a null window.
bool wxIsAncestorOf(wxWindow* ancestor, wxWindow* window);

// Depth-first: the first window, the given one first, that is shown on screen and of the class.
wxWindow* wxFindShownWindowOfClass(wxWindow* window, wxClassInfo* classInfo);

// True when a modal dialog is open.
bool wxIsModalDialogShown();

// The deepest window under a screen point. A negative depth searches without limit, 0 does not look
// into children; hidden windows are skipped unless included.
wxWindow* wxFindWindowAtPointEx(const wxPoint& screenPoint, bool includeHidden, int depth);
wxWindow* wxFindChildWindowAtPoint(wxWindow* window, const wxPoint& screenPoint, bool includeHidden, int depth);

inline int FindBookPageByText(wxBookCtrlBase* book, const wxString& text)
{
    return wxFindBookPageByText(book, text);
}
inline int FindAuiNotebookPageByText(wxAuiNotebook* notebook, const wxString& text)
{
    return wxFindAuiNotebookPageByText(notebook, text);
}
inline int FindBookPageIndex(wxBookCtrlBase* book, wxWindow* window)
{
    return wxFindBookPageIndex(book, window);
}
inline wxBookCtrlBase* FindParentBookCtrl(wxWindow* window)
{
    return wxFindParentBookCtrl(window);
}
inline wxAuiNotebook* FindParentAuiNotebook(wxWindow* window)
{
    return wxFindParentAuiNotebook(window);
}
inline void ShowWindowInParentNotebooks(wxWindow* window)
{
    wxShowWindowInNotebooks(window);
}
inline void ShowWindowInNotebooks(wxWindow* window)
{
    wxShowWindowInNotebooks(window);
}
inline bool IsAncestorOf(wxWindow* ancestor, wxWindow* window)
{
    return wxIsAncestorOf(ancestor, window);
}
inline wxWindow* FindShownWindowOfClass(wxWindow* window, wxClassInfo* classInfo)
{
    return wxFindShownWindowOfClass(window, classInfo);
}
