// Hearing of changes to the desktop's clipboard on GTK.
//
// X11 keeps no list of clipboard viewers: GTK reports each new owner of the CLIPBOARD selection
// (through the display's XFixes extension), and a new owner is a new copy. The notices arrive
// from the event loop, so a change is heard only while events are processed.
#pragma once

#include <functional>

// Waits until the display has handled every request sent so far, so that the events those
// requests cause (clipboard notices among them) are queued for the event loop.
void qmSyncDisplay();

class qmClipboardWatch
{
public:
    qmClipboardWatch() = default;
    ~qmClipboardWatch() { Stop(); }
    qmClipboardWatch(const qmClipboardWatch&) = delete;
    qmClipboardWatch& operator=(const qmClipboardWatch&) = delete;

    // Calls the function once for each new content of the clipboard until Stop; the clipboard
    // being emptied (its owner leaving) is not a new content. False, watching nothing, when there
    // is no display or the display cannot report clipboard changes.
    bool Start(std::function<void()> onChange);
    // Harmless when not watching. No call follows it.
    void Stop();
    bool IsWatching() const { return m_handler != 0; }

private:
    static void OnOwnerChange(void* clipboard, void* event, void* watch);

    void* m_clipboard = nullptr; // the GtkClipboard, kept alive by GTK for the display
    unsigned long m_handler = 0;
    std::function<void()> m_onChange;
};
