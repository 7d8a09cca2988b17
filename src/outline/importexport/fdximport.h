// Final Draft XML screenplays into an outline project: one card per scene with the scene's rich text,
// script notes as card annotations, SmartType characters and locations as table records. The document keeps
// the screenplay object without its content paragraphs, for a later export to reuse its title page and
// settings.
#pragma once

#include "outline/importexport/importprogress.h"

#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmPlotweaveDocument;

// Imports the file into a fresh document; false when it cannot be read, is not Final Draft XML or the
// writer cancelled (cancelled then set, when given); the caller then discards the document. Shows no
// message; a long import shows its progress over the parent.
bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent,
                        bool* cancelled = nullptr);
// The same from a stream, within the screenplay reader's bounds, showing nothing. The source name (may be
// empty) only names the project: its name without folder and extension. The progress function hears of
// every 100 cards; when it answers false the import stops and answers false.
bool ImportFDXToOutline(wxInputStream& stream, const wxString& sourceName, qmPlotweaveDocument* document,
                        const qmImportProgress& progress = qmImportProgress());
