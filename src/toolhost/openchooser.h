// The Open chooser of a tool's document manager, shared by every tool page's File > Open.
//
// A writer who picks a file of another tool (a project while the pinboard is in front, say) gets it
// opened in that tool, as the Home page's Open does, instead of the toolkit's "format unknown". Files of
// the manager's own kinds go on as the toolkit's chooser would send them; a file of no tool goes to the
// program's way for such files (qmApplicationServices::OpenFileOfNoTool).
#pragma once

#include <wx/string.h>

class wxDocManager;
class wxDocTemplate;

// Shows the chooser over the templates' filters. Returns the template to open path with; null when the
// writer cancelled, when the file was handed to its own tool (path is then empty), or when no template
// fits (the writer has been told).
wxDocTemplate* qmChooseDocumentToOpen(wxDocManager& manager, wxDocTemplate** templates, int count, wxString& path);

// When the file at path belongs to a tool other than the one asking (ownKind, a qmDOCUMENT_KIND_ value),
// opens it there and answers true; a file that cannot be opened is named on screen. False for a file of
// the asking tool's own kind or of no tool's.
bool qmOpenInItsOwnTool(const wxString& path, int ownKind);
