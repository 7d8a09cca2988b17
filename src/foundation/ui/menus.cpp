/*
 * Copies menus, builds accelerator entries from the shortcuts in item labels, and runs the menu
 * command that belongs to a key pressed in a control. Key handlers come in through
 * qmRunMenuShortcut, which takes only some kinds of key, or through wxRunMenuShortcut, which
 * starts from a window. Both end in qmRunMenuShortcutOfFrame, which finds the item in the menu
 * bar, asks the frame whether it is enabled and sends the command. The walks that copy, collect
 * and find go down into submenus and never treat an item that carries one as a command.
 */
#include "foundation/ui/menus.h"

#include <wx/event.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <memory>

wxMenu* wxCopyMenu(wxMenu* menu, const wxArrayInt& leaveOut)
{
    if (!menu)
        return nullptr;
    wxMenu* copy = new wxMenu(0L);
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (wxMenu* sub = item->GetSubMenu())
        {
            // The new item takes over the copied submenu. If leaveOut names everything in that
            // submenu, the item stays with an empty menu.
            copy->Append(new wxMenuItem(copy, item->GetId(), item->GetItemLabel(), wxString(), wxITEM_NORMAL,
                                        wxCopyMenu(sub, leaveOut)));
            continue;
        }
        if (leaveOut.Index(item->GetId()) != wxNOT_FOUND)
            continue;
        // GetItemLabel keeps the mnemonic and the shortcut after the tab, so accelerators can be
        // collected from the copy as well.
        copy->Append(new wxMenuItem(copy, item->GetId(), item->GetItemLabel(), item->GetHelp(), item->GetKind()));
    }
    return copy;
}

wxMenu* wxMakeMenuFromMenuBar(wxMenuBar* menuBar, const wxArrayString& titles, const wxString& extraTitle,
                              wxMenu* extraMenu)
{
    wxMenu* result = new wxMenu(0L);
    for (const wxString& title : titles)
    {
        const wxString translated = wxGetTranslation(title);
        wxMenu* found = nullptr;
        if (menuBar)
        {
            const int index = menuBar->FindMenu(translated);
            if (index != wxNOT_FOUND)
                found = menuBar->GetMenu(index);
        }
        // The bar's own menu comes first, and extraMenu only fills a gap. The comparison uses the
        // untranslated title, and a null extraMenu means the title is skipped.
        if (!found && title == extraTitle)
            found = extraMenu;
        if (!found)
            continue;
        // What is found is copied, so the bar and the caller keep their own menus.
        result->Append(new wxMenuItem(result, wxID_ANY, translated, wxString(), wxITEM_NORMAL,
                                      wxCopyMenu(found, wxArrayInt())));
    }
    return result;
}

void wxCollectMenuAccelerators(std::vector<wxAcceleratorEntry>& entries, wxMenu* menu)
{
    if (!menu)
        return;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (wxMenu* sub = item->GetSubMenu())
        {
            wxCollectMenuAccelerators(entries, sub);
            continue;
        }
        const wxString label = item->GetItemLabel();
        if (label.empty())
            continue;
        // Create hands over a new entry, or null when the label has no shortcut.
        std::unique_ptr<wxAcceleratorEntry> entry(wxAcceleratorEntry::Create(label));
        if (!entry)
            continue;
        // The label yields only the key and its modifiers: "Save\tCtrl+S" gives wxACCEL_CTRL and
        // 'S'. The command has to be filled in from the item.
        entry->Set(entry->GetFlags(), entry->GetKeyCode(), item->GetId());
        entries.push_back(*entry);
    }
}

namespace {

wxAcceleratorTable MakeTable(const std::vector<wxAcceleratorEntry>& entries)
{
    if (entries.empty())
        return wxAcceleratorTable();
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

} // namespace

wxAcceleratorTable wxMakeAcceleratorTableFromMenu(wxMenu* menu)
{
    std::vector<wxAcceleratorEntry> entries;
    wxCollectMenuAccelerators(entries, menu);
    return MakeTable(entries);
}

// Entries are added behind those already in the vector, in the order of the titles. A title found
// under neither form is passed over.
void wxCollectMenusAccelerators(std::vector<wxAcceleratorEntry>& entries, wxMenuBar* menuBar,
                                const wxArrayString& titles)
{
    if (!menuBar)
        return;
    for (const wxString& title : titles)
    {
        int index = menuBar->FindMenu(title);
        if (index == wxNOT_FOUND)
            index = menuBar->FindMenu(wxGetTranslation(title));
        if (index == wxNOT_FOUND)
            continue;
        if (wxMenu* menu = menuBar->GetMenu(index))
            wxCollectMenuAccelerators(entries, menu);
    }
}

wxAcceleratorTable wxMakeAcceleratorTableFromMenus(wxMenuBar* menuBar, const wxArrayString& titles)
{
    std::vector<wxAcceleratorEntry> entries;
    wxCollectMenusAccelerators(entries, menuBar, titles);
    return MakeTable(entries);
}

void wxSetMenuItemsFont(wxMenu* menu, const wxFont& font)
{
    if (!menu)
        return;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
#if wxUSE_OWNER_DRAWN
        // The font takes effect only on an item that is drawn by its owner, so the two calls
        // belong together.
        item->SetFont(font);
        item->SetOwnerDrawn(true);
#endif
        if (wxMenu* sub = item->GetSubMenu())
            wxSetMenuItemsFont(sub, font);
    }
}

void wxSetMenuBarItemsFont(wxMenuBar* menuBar, const wxFont& font)
{
    if (!menuBar)
        return;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        wxSetMenuItemsFont(menuBar->GetMenu(i), font);
}

wxString AppendAcceleratorText(const wxString& label, const wxString& shortcut)
{
    if (shortcut.empty())
        return label;
    // "Save" and "Ctrl+S" become "Save\tCtrl+S", the form from which wxCollectMenuAccelerators
    // reads a shortcut.
    return label + wxT("\t") + shortcut;
}

void SetUpdateUIText(wxUpdateUIEvent& event, int WXUNUSED(id), const wxString& text)
{
    event.SetText(text);
}

namespace
{
// Searches depth first and answers the first match in menu order, enabled or not. The menu must
// not be null. Flags have to be equal, not merely contained: Ctrl+Shift+S does not find an item
// with Ctrl+S.
wxMenuItem* MenusFindShortcutItem(wxMenu* menu, int keyCode, int flags)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (wxMenu* submenu = item->GetSubMenu())
        {
            if (wxMenuItem* found = MenusFindShortcutItem(submenu, keyCode, flags))
                return found;
            continue;
        }
        // GetAccel gives a new object that the caller must delete.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && accel->GetKeyCode() == keyCode && accel->GetFlags() == flags)
            return item;
    }
    return nullptr;
}
} // namespace

wxMenuItem* qmFindMenuBarShortcut(wxMenuBar* menuBar, int keyCode, int flags)
{
    if (!menuBar)
        return nullptr;
    for (size_t index = 0; index < menuBar->GetMenuCount(); ++index)
        if (wxMenuItem* item = MenusFindShortcutItem(menuBar->GetMenu(index), keyCode, flags))
            return item;
    return nullptr;
}

bool wxIsMenuShortcutKey(const wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode();
    // Ctrl+Shift+S passes, plain Ctrl+S does not, and Ctrl+H passes through the last test.
    return (keyCode >= WXK_F1 && keyCode <= WXK_F24) || event.AltDown() ||
           (event.ControlDown() && event.ShiftDown()) || qmIsEditingControlLetter(event);
}

bool wxRunMenuShortcut(wxWindow* window, const wxKeyEvent& event)
{
    // The cast gives null when the top-level window is no frame, a dialog for instance; the answer
    // is then false.
    return qmRunMenuShortcutOfFrame(window ? wxDynamicCast(wxGetTopLevelParent(window), wxFrame) : nullptr, event);
}

bool qmIsEditingControlLetter(const wxKeyEvent& event)
{
    // Control with a letter arrives at a control as that letter's control character; these four are the
    // characters of Backspace, Tab, Line Feed and Return, which a text editor acts on (Ctrl+H deletes a
    // word, Ctrl+M starts a paragraph). Backspace, Tab and Return themselves have key codes of their own.
    if (!event.ControlDown() || event.AltDown())
        return false;
    // These are the codes of key-down events, which give a letter as its capital whether or not
    // Shift is held.
    switch (event.GetKeyCode())
    {
    case 'H':
    case 'I':
    case 'J':
    case 'M':
        return true;
    default:
        return false;
    }
}

bool qmRunMenuShortcut(wxFrame* frame, const wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode();
    // Narrower than wxIsMenuShortcutKey: Ctrl+Shift+S is turned away here even if a menu item has
    // it, while Ctrl+Shift+H passes as an editing letter.
    if (!((keyCode >= WXK_F1 && keyCode <= WXK_F24) || event.AltDown() || qmIsEditingControlLetter(event)))
        return false;
    return qmRunMenuShortcutOfFrame(frame, event);
}

bool qmRunMenuShortcutOfFrame(wxFrame* frame, const wxKeyEvent& event)
{
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return false;
    const int flags = (event.AltDown() ? wxACCEL_ALT : 0) | (event.ControlDown() ? wxACCEL_CTRL : 0) |
                      (event.ShiftDown() ? wxACCEL_SHIFT : 0);
    wxMenuItem* item = qmFindMenuBarShortcut(bar, event.GetKeyCode(), flags);
    if (!item)
        return false;
    // The menu's own state is brought up to date only when it opens (and was last set while another tool
    // was in front, say): the frame is asked as the menu would ask it, and the frame refuses a command
    // whose item is off.
    wxUpdateUIEvent update(item->GetId());
    update.SetEventObject(frame);
    // The event is handled before this returns, so its answer can be read straight away.
    frame->ProcessWindowEvent(update);
    // GetSetEnabled tells whether a handler gave an answer at all. If none did, the state stored
    // in the item decides.
    if (!(update.GetSetEnabled() ? update.GetEnabled() : item->IsEnabled()))
        return false;
    // The item may still be off from earlier although the frame has just allowed the command;
    // ProcessCommand would then refuse it.
    bar->Enable(item->GetId(), true);
    frame->ProcessCommand(item->GetId());
    // The key counts as taken once the command has been handed over, whatever ProcessCommand
    // answers.
    return true;
}
