#pragma once
#include <wx/string.h>
#include <wx/arrstr.h>
#include <ctime>

class wxWindow;
class wxListCtrl;
class wxSplitterWindow;
class wxRichTextCtrl;
class wxTextEntryBase;
class wxMenu;
#include <wx/defs.h>

// Small functions the tools share that have no library counterpart.

// Splits a duration into whole hours, minutes and seconds (every division truncates). True.
bool SplitMilliseconds(long milliseconds, int& hours, int& minutes, int& seconds);

// Selects the item at index, first deselecting every other selected item when asked.
void SelectListItem(wxListCtrl* list, long index, bool deselectOthers);
// The first selected item, -1 when none is.
long GetFirstSelectedListItem(wxListCtrl* list);
// The column that holds the horizontal position x, counting the widths of the first
// columnCount columns from the left; 0 when the position lies beyond them.
int GetListColumnAtPosition(wxListCtrl* list, int columnCount, int x);

// Shows both windows split at sashPosition, or only the one(s) asked for, unsplitting the
// splitter. sashPosition keeps its value across the unsplit, so that handlers that follow the
// sash while it goes do not change it.
void ShowSplitterWindows(wxSplitterWindow* splitter, bool vertical, wxWindow* first, wxWindow* second,
                         bool showFirst, bool showSecond, int& sashPosition);

// Whether the desktop draws controls with its visual theme (always, with GTK).
bool AreVisualThemesAvailable();

// Starts (true) or ends (false) suppressing undo records on the control's buffer, which counts
// nested starts. False when there is no control.
bool SuppressRichTextUndo(wxRichTextCtrl* control, bool suppress);
inline bool SuspendUndo(wxRichTextCtrl* control, bool suppress) { return SuppressRichTextUndo(control, suppress); }

// Splits text at any of the delimiter characters into an emptied array and returns it. When
// every delimiter is white space, runs of them count as one; otherwise two delimiters in a row
// give an empty element, while a delimiter at the very end gives none.
wxArrayString& StringToArray(wxArrayString& array, const wxString& text, const wxString& delimiters);
inline wxArrayString StringToArray(const wxString& text, const wxString& delimiters)
{
    wxArrayString array;
    return StringToArray(array, text, delimiters);
}

// The window when it is a text control, plain or rich text, else null (also for null). Given
// as the editing interface both kinds share (value, selection, clipboard, undo).
wxTextEntryBase* AsTextCtrl(wxWindow* window);

// Appends an item with the id, label and help text, of the check kind when checkable.
void AppendMenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help, bool checkable);
void AppendMenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help, wxItemKind kind);

// The window itself when it is a top-level window, else its nearest top-level ancestor;
// null for null.
wxWindow* GetTopLevelParentWindow(wxWindow* window);

// One moment in local time, in seconds, to ask later whether some minutes have passed.
struct ElapsedTimeMark
{
    time_t seconds = 0;

    ElapsedTimeMark() = default;
    explicit ElapsedTimeMark(time_t at) : seconds(at) {}

    // Sets the mark to now.
    void Start();
    // True when more than that many minutes have passed since the mark; false for 0 or less.
    bool HasElapsed(int minutes) const;
};
