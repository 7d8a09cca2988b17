// The lists of a help window (contents tree, index and search results) and its page view are made a few
// pixels square, and a page of its navigation panel is laid out only once it has been shown: at the first
// showing of any help window GTK places them at that size before the layout reaches them, and complains
// of a negative size ("gtk_box_gadget_distribute"), as it cannot draw their scroll bars there.
#pragma once

class wxWindow;

// Gives every such list and page view below the window a size, and a minimum, its scroll bars fit in.
// Called on a help window once it is made (the bookshelf pane, a help viewer's frame or dialog).
void qmKeepHelpListsDrawable(wxWindow* window);
