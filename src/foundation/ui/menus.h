// Copying menus, accelerator tables from the shortcuts in item labels, and small menu helpers.
#pragma once
#include <wx/accel.h>
#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <vector>

class wxFont;
class wxFrame;
class wxKeyEvent;
class wxWindow;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxUpdateUIEvent;

// A new menu holding copies of the items (ids, labels, help texts and kinds; submenus copied
// recursively). Items whose id is listed are left out, except items that carry a submenu.
// Check marks, enabled states, bitmaps and fonts are not copied. Null for a null menu.
wxMenu* wxCopyMenu(wxMenu* menu, const wxArrayInt& leaveOut = wxArrayInt());
inline wxMenu* CopyMenu(wxMenu* menu, const wxArrayInt& leaveOut = wxArrayInt())
{
    return wxCopyMenu(menu, leaveOut);
}

// A new menu with one submenu item (a copy) per title found in the bar; a title the bar lacks that
// equals extraTitle takes extraMenu instead. Titles are given untranslated.
wxMenu* wxMakeMenuFromMenuBar(wxMenuBar* menuBar, const wxArrayString& titles, const wxString& extraTitle,
                              wxMenu* extraMenu);

// Appends one entry for every item of the menu (and its submenus) whose label holds a shortcut after
// a tab; the entry's command is the item's id.
void wxCollectMenuAccelerators(std::vector<wxAcceleratorEntry>& entries, wxMenu* menu);

// The item of the bar (submenus included) whose shortcut is the key with those accelerator flags
// (wxACCEL_ALT, ...), or null.
wxMenuItem* qmFindMenuBarShortcut(wxMenuBar* menuBar, int keyCode, int flags);
// Controls take function keys and Alt with the arrows, Home, End and Return for their own editing, so a
// menu shortcut of that kind would never reach the menu while such a control has the keys (Alt+Enter would
// type a line break); a text editor also reads Ctrl+H, Ctrl+I, Ctrl+J and Ctrl+M as Backspace, Tab and
// Return. A key handler that comes before the control's hands the key here. When the frame's menu bar names
// the key (with its modifiers) as an item's shortcut and the frame enables that command now, the command
// runs as the menu would run it and the answer is true; otherwise false (the key goes on). Keys of other
// kinds are never taken.
bool qmRunMenuShortcut(wxFrame* frame, const wxKeyEvent& event);
// Whether the key is one of the letters that Control turns into an editing character (Ctrl+H, Ctrl+I, Ctrl+J
// and Ctrl+M, with or without Shift, not with Alt).
bool qmIsEditingControlLetter(const wxKeyEvent& event);
// The same for a key of any kind: the command of the enabled item of the frame's menu bar whose shortcut the
// key is runs, and the answer says whether one ran. The caller decides which keys its control gives up.
bool qmRunMenuShortcutOfFrame(wxFrame* frame, const wxKeyEvent& event);

// All shortcuts of the menu and its submenus; an empty (invalid) table when there are none.
wxAcceleratorTable wxMakeAcceleratorTableFromMenu(wxMenu* menu);

// All shortcuts of the named menus of the bar, each title tried untranslated, then translated: added to the
// entries, or made into a table.
void wxCollectMenusAccelerators(std::vector<wxAcceleratorEntry>& entries, wxMenuBar* menuBar,
                                const wxArrayString& titles);
wxAcceleratorTable wxMakeAcceleratorTableFromMenus(wxMenuBar* menuBar, const wxArrayString& titles);
inline wxAcceleratorTable MakeAcceleratorTableFromMenus(wxMenuBar* menuBar, const wxArrayString& titles)
{
    return wxMakeAcceleratorTableFromMenus(menuBar, titles);
}

// The key as a shortcut of the menus of the window's frame: runs the command of the enabled menu item whose
// shortcut is the key with its modifiers, as the menu would, and says whether one ran. For controls whose own
// key handling would otherwise swallow a menu's shortcut (the toolkit offers a key to the focused control
// before the menus). The item's state is asked of the frame first: a menu is only brought up to date when it
// opens, so it may still hold the state of another tool.
bool wxRunMenuShortcut(wxWindow* window, const wxKeyEvent& event);
// Whether the key is of the kind the menus' shortcuts use and a text field or a list never takes for itself:
// a function key, a key held with Alt, one held with Control and Shift, or a Control letter that a text field
// would read as Backspace, Tab or Return (qmIsEditingControlLetter).
bool wxIsMenuShortcutKey(const wxKeyEvent& event);

// Sets the font of every item, submenus included. Only toolkits with owner-drawn menu items can
// do this; on GTK the menus keep the theme's font.
void wxSetMenuItemsFont(wxMenu* menu, const wxFont& font);
// The same for every menu of a bar.
void wxSetMenuBarItemsFont(wxMenuBar* menuBar, const wxFont& font);

// The label followed by a tab and the shortcut, or the label alone for an empty shortcut.
wxString AppendAcceleratorText(const wxString& label, const wxString& shortcut);

// Sets the text of the item an update-UI event is for; the command id is not used.
void SetUpdateUIText(wxUpdateUIEvent& event, int id, const wxString& text);
