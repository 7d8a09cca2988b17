// What the main window asks of the outline tool: its window in the tool book, the outline view it shows,
// and the outline document templates.
//
// Contract: the program calls qmInstallPlotweaveEditor once before the application starts (and with
// false before it ends). Hooks installed earlier by other tools keep answering for everything that is not
// the outliner's. While no other outline document services are installed, the document's requests of its
// view (show a level after opening, commit the panes before saving) reach the view through services
// installed here; services the application installs later must pass those two on to the view.
// The main window's creation registers the outline document templates and the toolbar description
// "Plotweave" when the application has not.
#pragma once

class wxDocManager;

void qmInstallPlotweaveEditor(bool install);

// The three document templates of outline documents (outline projects, text files, Final Draft files),
// each making a qmPlotweaveDocument with a qmPlotweaveView; nothing when the manager already has them.
// Without "Misc/UseMultipleWindows" the manager keeps one document open at a time.
void qmRegisterOutlineDocumentTemplates(wxDocManager* manager);
