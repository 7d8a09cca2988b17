#pragma once
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxDocument;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The path a save chooser answered, with the document kind's extension added when the writer typed a
// name without any: a file saved under a bare name is not recognised as the kind it holds when it is
// opened or offered as a favourite later. A name with an extension of its own is kept as typed.
wxString qmAddDefaultExtension(const wxString& path, const wxString& extension);
// qmAddDefaultExtension for the answer of a save chooser that asked before replacing a file: when the
// added extension names a file that exists, which the chooser did not ask about, asks over parent
// whether to replace it. Empty when the writer declined.
wxString qmChosenSavePath(const wxString& chosen, const wxString& extension, wxWindow* parent);

// Save As for a document of the toolkit's document classes: asks for the new name in the file chooser
// with the document template's filter, adds the template's extension where none was typed (asking
// before it replaces a file the chooser did not ask about), saves through OnSaveDocument and names the
// document after the file written. False when the writer cancelled or the save failed (the document
// keeps its old name).
bool qmDocumentSaveAs(wxDocument& document);
