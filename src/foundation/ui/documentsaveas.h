#pragma once
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxDocument;
class WXDLLIMPEXP_FWD_CORE wxDocTemplate;
class WXDLLIMPEXP_FWD_CORE wxFileDialog;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The path a save chooser answered, with the document kind's extension added when the name the writer
// typed does not end in a known kind of file (qmIsKnownFileKind: "Harbour", "Harbour.v1"): such a file is
// not recognised as the kind it holds when it is opened or offered as a favourite later. A name ending in
// a known kind is kept as typed.
wxString qmAddDefaultExtension(const wxString& path, const wxString& extension);
// qmAddDefaultExtension for the answer of a save chooser that asked before replacing a file: when the
// added extension names a file that exists, which the chooser did not ask about, asks over parent
// whether to replace it. Empty when the writer declined.
wxString qmChosenSavePath(const wxString& chosen, const wxString& extension, wxWindow* parent);

// The one extension the filter at index of a chooser's wildcard ("Text files (*.txt)|*.txt|...") names:
// "txt". Empty for a filter of several patterns or of any file ("*.*", "*").
wxString qmFilterExtension(const wxString& wildcard, int index);
// qmChosenSavePath for the path a save chooser answered (the chooser's own, or the one given when the
// chooser reports none), with the extension of the filter the writer left chosen.
wxString qmSaveChooserPath(const wxFileDialog& dialog, const wxString& chosen = wxString());

// Names the document after the file it has just been written to, everywhere Save As does: its title and
// file name (its views retitle their windows), the folder the next chooser starts in and, when its template
// opens such files, the top of its manager's recent files. For a save that went elsewhere than asked (a
// save problem answered with a new location): nothing may go on naming, writing or reopening the old path.
void qmDocumentTakeSavedName(wxDocument& document, const wxString& path);

// Save As for a document of the toolkit's document classes: asks for the new name in the file chooser
// with the filters of the document's templates (its own first, then the others of the same document
// and view classes), adds the chosen filter's template's extension where none was typed (asking
// before it replaces a file the chooser did not ask about), saves through OnSaveDocument and names the
// document after the file written. False when the writer cancelled or the save failed (the document
// keeps its old name).
bool qmDocumentSaveAs(wxDocument& document);
// The same, offering the given template's kind first (its filter chosen, the name given its extension) in
// place of the document's own; a null template is the document's own. The document takes the template of
// the kind it was saved as.
bool qmDocumentSaveAs(wxDocument& document, wxDocTemplate* preferred);
