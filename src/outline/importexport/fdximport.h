// Final Draft XML screenplays into an outline project: one card per scene with the scene's rich text,
// script notes as card annotations, SmartType characters and locations as table records. The document keeps
// the screenplay object without its content paragraphs, for a later export to reuse its title page and
// settings.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmPlotweaveDocument;

// Imports the file into a fresh document; false when it cannot be read or is not Final Draft XML (the
// caller then discards the document). Shows nothing; the parent is not used.
bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent);
// The same from a stream, within the screenplay reader's bounds. The source name (may be empty) only
// names the project: its name without folder and extension.
bool ImportFDXToOutline(wxInputStream& stream, const wxString& sourceName, qmPlotweaveDocument* document);
