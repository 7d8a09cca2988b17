#pragma once
#include <wx/string.h>
#include <wx/arrstr.h>
#include <cstddef>
#include <ctime>
#include <ostream>
#include <type_traits>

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
// The same for callers that hold the control itself.
inline void SelectListItem(wxListCtrl& list, long index, bool deselectOthers)
{
    SelectListItem(&list, index, deselectOthers);
}
inline long GetFirstSelectedListItem(wxListCtrl& list) { return GetFirstSelectedListItem(&list); }
inline int GetListColumnAtPosition(wxListCtrl& list, int columnCount, int x)
{
    return GetListColumnAtPosition(&list, columnCount, x);
}

// Shows both windows split at sashPosition, or only the one(s) asked for, unsplitting the
// splitter. sashPosition keeps its value across the unsplit, so that handlers that follow the
// sash while it goes do not change it.
void ShowSplitterWindows(wxSplitterWindow* splitter, bool vertical, wxWindow* first, wxWindow* second,
                         bool showFirst, bool showSecond, int& sashPosition);
inline void ShowSplitterWindows(wxSplitterWindow& splitter, bool vertical, wxWindow* first, wxWindow* second,
                                bool showFirst, bool showSecond, int& sashPosition)
{
    ShowSplitterWindows(&splitter, vertical, first, second, showFirst, showSecond, sashPosition);
}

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

// What AsTextCtrl answers: a text control of either kind, or null. It stands in for a pointer:
// "->" reaches the editing interface both kinds share (value, selection, clipboard, undo); it
// converts to whatever pointer the caller holds (the window, wxTextCtrl, wxRichTextCtrl, the
// editing interface) and compares with such pointers and with null, so callers can keep the
// text control's own type although the rich-text control is not one.
class wxTextCtrlPtr
{
public:
    wxTextCtrlPtr() = default;
    wxTextCtrlPtr(wxWindow* window, wxTextEntryBase* entry) : m_window(entry ? window : nullptr), m_entry(entry) {}

    wxTextEntryBase* operator->() const { return m_entry; }
    wxTextEntryBase& operator*() const { return *m_entry; }
    explicit operator bool() const { return m_entry != nullptr; }
    wxTextEntryBase* GetEntry() const { return m_entry; }
    wxWindow* GetWindow() const { return m_window; }

    template <typename T, typename = std::enable_if_t<!std::is_void<T>::value>>
    operator T*() const
    {
        return m_window ? dynamic_cast<T*>(m_window) : nullptr;
    }

    template <typename T, typename = std::enable_if_t<!std::is_void<T>::value>>
    friend bool operator==(const wxTextCtrlPtr& a, T* b)
    {
        return a.Is(b);
    }
    template <typename T, typename = std::enable_if_t<!std::is_void<T>::value>>
    friend bool operator==(T* b, const wxTextCtrlPtr& a)
    {
        return a.Is(b);
    }
    template <typename T, typename = std::enable_if_t<!std::is_void<T>::value>>
    friend bool operator!=(const wxTextCtrlPtr& a, T* b)
    {
        return !a.Is(b);
    }
    template <typename T, typename = std::enable_if_t<!std::is_void<T>::value>>
    friend bool operator!=(T* b, const wxTextCtrlPtr& a)
    {
        return !a.Is(b);
    }
    friend bool operator==(const wxTextCtrlPtr& a, std::nullptr_t) { return !a.m_entry; }
    friend bool operator==(std::nullptr_t, const wxTextCtrlPtr& a) { return !a.m_entry; }
    friend bool operator!=(const wxTextCtrlPtr& a, std::nullptr_t) { return a.m_entry != nullptr; }
    friend bool operator!=(std::nullptr_t, const wxTextCtrlPtr& a) { return a.m_entry != nullptr; }
    // A literal 0 or NULL stands for null, as it does beside a pointer.
    template <typename I, typename = std::enable_if_t<std::is_integral<I>::value>>
    friend bool operator==(I zero, const wxTextCtrlPtr& a)
    {
        return zero == 0 && !a.m_entry;
    }
    template <typename I, typename = std::enable_if_t<std::is_integral<I>::value>>
    friend bool operator==(const wxTextCtrlPtr& a, I zero)
    {
        return zero == 0 && !a.m_entry;
    }
    friend bool operator==(const wxTextCtrlPtr& a, const wxTextCtrlPtr& b) { return a.m_entry == b.m_entry; }
    friend bool operator!=(const wxTextCtrlPtr& a, const wxTextCtrlPtr& b) { return a.m_entry != b.m_entry; }
    friend std::ostream& operator<<(std::ostream& out, const wxTextCtrlPtr& p)
    {
        return out << static_cast<const void*>(p.m_window);
    }

private:
    template <typename T>
    bool Is(T* p) const
    {
        if (!p || !m_window)
            return !p && !m_window;
        return dynamic_cast<T*>(m_window) == p;
    }

    wxWindow* m_window = nullptr;
    wxTextEntryBase* m_entry = nullptr;
};

// The window when it is a text control, plain or rich text, else null (also for null).
wxTextCtrlPtr AsTextCtrl(wxWindow* window);

// Appends an item with the id, label and help text, of the check kind when checkable.
void AppendMenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help, bool checkable);
void AppendMenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help, wxItemKind kind);
inline void AppendMenuItem(wxMenu& menu, int id, const wxString& label, const wxString& help, bool checkable)
{
    AppendMenuItem(&menu, id, label, help, checkable);
}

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
