/*
 * Small helpers around wxWidgets controls, menus and times, independent of one another. A null
 * list, splitter, rich-text control or menu is accepted and ends the call early. State lives in
 * the controls and in the caller's variables, apart from the start time that ElapsedTimeMark
 * keeps.
 */
#include "foundation/files/appfunctions.h"
#include "platform/display.h"

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

bool SplitMilliseconds(long milliseconds, int& hours, int& minutes, int& seconds)
{
    // Each step divides what the larger units left over: 3725999 gives 1 hour, 2 minutes and 5
    // seconds, and the last 999 ms are dropped. Hours are not wrapped at 24.
    const long h = milliseconds / 3600000L;
    const long m = (milliseconds - h * 3600000L) / 60000L;
    const long s = (milliseconds - (h * 60 + m) * 60000L) / 1000L;
    hours = int(h);
    minutes = int(m);
    seconds = int(s);
    return true;
}

void SelectListItem(wxListCtrl* list, long index, bool deselectOthers)
{
    if (!list)
        return;
    if (deselectOthers)
    {
        for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
             i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        {
            // The target item is passed over, so it does not lose and regain its selection if it
            // was already selected.
            if (i != index)
                list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        }
    }
    list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

long GetFirstSelectedListItem(wxListCtrl* list)
{
    if (!list)
        return -1;
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

int GetListColumnAtPosition(wxListCtrl* list, int columnCount, int x)
{
    if (!list)
        return 0;
    int sum = 0;
    for (int i = 0; i < columnCount; ++i)
    {
        sum += list->GetColumnWidth(i);
        // Compares with the right edge of each column: with widths 50 and 80, x = 60 falls in
        // column 1 and x = 50 still in column 0. A position beyond the last column gives 0, as the
        // first column does.
        if (sum >= x)
            return i;
    }
    return 0;
}

void ShowSplitterWindows(wxSplitterWindow* splitter, bool vertical, wxWindow* first, wxWindow* second,
                         bool showFirst, bool showSecond, int& sashPosition)
{
    if (!splitter)
        return;
    if (showFirst && showSecond)
    {
        // wxWidgets refuses to split a window that is already split, so it is undone first.
        // Unsplitting hides a pane, hence the Show calls afterwards. Both panes must be non-null
        // in this branch.
        if (splitter->IsSplit())
            splitter->Unsplit();
        first->Show();
        second->Show();
        if (vertical)
            splitter->SplitVertically(first, second, sashPosition);
        else
            splitter->SplitHorizontally(first, second, sashPosition);
        first->Refresh();
        second->Refresh();
        return;
    }
    // sashPosition refers to the caller's variable, which code running during Unsplit could
    // change; putting the old value back keeps it for the next split.
    const int remembered = sashPosition;
    if (splitter->IsSplit())
        splitter->Unsplit(showFirst ? second : first);
    if (first)
        first->Show(showFirst);
    if (second)
        second->Show(showSecond);
    sashPosition = remembered;
}

bool AreVisualThemesAvailable()
{
    return qmAreVisualThemesActive();
}

bool SuppressRichTextUndo(wxRichTextCtrl* control, bool suppress)
{
    if (!control)
        return false;
    // Suppression is counted in the buffer, so each call with true needs a matching call with
    // false before undo works again.
    if (suppress)
        control->GetBuffer().BeginSuppressUndo();
    else
        control->GetBuffer().EndSuppressUndo();
    return true;
}

wxArrayString& StringToArray(wxArrayString& array, const wxString& text, const wxString& delimiters)
{
    // The array is emptied before the text is read, so text must not refer to one of its elements.
    array.Clear();
    // Most lists read from a file are empty: no tokenizer (and its copies of both texts) for those.
    if (text.empty())
        return array;
    // The default mode depends on the delimiters: with only whitespace, empty pieces are dropped;
    // with others they are kept between delimiters, so "a,,b" split at "," gives "a", "" and "b".
    wxStringTokenizer tok(text, delimiters, wxTOKEN_DEFAULT);
    while (tok.HasMoreTokens())
        array.Add(tok.GetNextToken());
    return array;
}

wxTextCtrlPtr AsTextCtrl(wxWindow* window)
{
    // The GTK text control is registered under wxControl in wxWidgets' class information, and
    // the rich-text control shares only an interface with it, so the language's type
    // information decides. Combo boxes edit text too but are no text controls.
    if (wxTextCtrlBase* text = dynamic_cast<wxTextCtrlBase*>(window))
        return wxTextCtrlPtr(window, text);
    // A window of another kind, or null, yields a null text interface here.
    return wxTextCtrlPtr(window, dynamic_cast<wxTextCtrlIface*>(window));
}

void AppendMenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help, bool checkable)
{
    if (!menu)
        return;
    // The menu takes ownership of the new item and deletes it.
    menu->Append(new wxMenuItem(menu, id, label, help, checkable ? wxITEM_CHECK : wxITEM_NORMAL));
}

void AppendMenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help, wxItemKind kind)
{
    if (!menu)
        return;
    menu->Append(new wxMenuItem(menu, id, label, help, kind));
}

wxWindow* GetTopLevelParentWindow(wxWindow* window)
{
    return window ? wxGetTopLevelParent(window) : nullptr;
}

void ElapsedTimeMark::Start()
{
    seconds = wxGetLocalTime();
}

bool ElapsedTimeMark::HasElapsed(int minutes) const
{
    // Zero or a negative number of minutes never elapses.
    if (minutes <= 0)
        return false;
    // The comparison is strict: started at 1000 with 5 minutes, it turns true at 1301. The cast
    // makes the multiplication run in time_t instead of int.
    return static_cast<time_t>(wxGetLocalTime()) > seconds + 60 * static_cast<time_t>(minutes);
}
