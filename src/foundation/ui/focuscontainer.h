// A window that only holds other windows (a pane, a page, a tool's frame inside the main window) must not
// take the keyboard focus itself. Under GTK a window that can take the focus and has children gets the
// focus whenever Tab moves through it, so Tab in a field deep inside left the field for that window and
// the writer's next keys went nowhere. Panels manage this on their own; windows made directly from
// wxWindow do not, and call this once they are created.
#pragma once

class wxWindow;

void qmFocusPassesToChildren(wxWindow* container);
