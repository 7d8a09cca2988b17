// The journal and the notebook as tools of the program: their pages in the main window's tool book, the
// answers to the main window's book commands, the documents the application opens in them and the
// spelling dialog's way to the place of a word.
//
// Contract: the program calls qmInstallBookTools(true) once before the application starts, after the
// outline editor's installation, and with false before it ends, in the reverse order. Hooks installed
// earlier by other tools keep answering for every window that is not a book container.
#pragma once

class wxWindow;
class qmBookContainerWindow;

void qmInstallBookTools(bool install);

// The container with its journal (journal true) or notebook window, made as a child of parent with the
// tool page's id; what the main window's tool book shows.
qmBookContainerWindow* qmCreateBookToolPage(wxWindow* parent, bool journal);
