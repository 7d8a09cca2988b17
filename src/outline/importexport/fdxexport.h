// An outline project written as a Final Draft XML screenplay: the cards of the selected sheets (their last
// level), columns, tracks and cards in outline order, each card's rich text as screenplay paragraphs, the
// column label and card summary as the scene properties of the card's first paragraph (what the import
// reads back).
//
// The document's own screenplay object is the container: a script that came in through the import keeps
// its title page, header and footer, element settings and SmartType lists; what is missing is filled with
// fixed defaults. Those changes stay in the document, so a second export finds them in place.
//
// Which parts are written is the document's component selection as it stands at the call (the export
// wizard sets it): a part goes out when the selection's all-parts flag is on or its component is selected.
#pragma once

#include <wx/string.h>

#include <functional>

class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmPlotweaveDocument;

// Told after each card written, with the number done and the number to do; answering false cancels the
// export, and then nothing is written.
using qmFDXExportProgress = std::function<bool(int done, int total)>;

// Writes the file (replaced only when everything was written); the result of the write. With reset the
// element settings are derived from the document's style sheet and the default screenplay elements are
// written over the standard types. The parent is not used; nothing is shown.
bool ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent, bool reset,
                        const qmFDXExportProgress& progress = qmFDXExportProgress());
// The same into a stream.
bool ExportOutlineToFDX(wxOutputStream& stream, qmPlotweaveDocument* document, bool reset,
                        const qmFDXExportProgress& progress = qmFDXExportProgress());
