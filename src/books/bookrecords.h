// The blocks that the header and the entry files share: a property ("property-name",
// "property-value-string", "END") and the check of a count against the input that is left.
#pragma once
#include <wx/string.h>

#include <functional>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;

// A count read from a book file is believed only when it is at most cap and the bytes left could hold
// that many blocks, so a damaged count never makes a reader loop or allocate past its input.
bool qmBookCountFits(wxInputStream& stream, long count, long cap);
// One property block; false when it broke off (name and value then unspecified).
bool qmReadBookPropertyBlock(wxDataInputStream& dataStream, bool utf8, wxString& name, wxString& value);
bool qmWriteBookPropertyBlock(wxDataOutputStream& dataStream, const wxString& name, const wxString& value);

// What became of a book file's save.
enum qmBookSaveResult
{
    qmBOOK_SAVE_WRITTEN,
    qmBOOK_SAVE_CONTINUED, // the writer chose "Continue anyway": nothing was written, keep it modified
    qmBOOK_SAVE_CANCELLED
};
// Runs write under a busy cursor until it succeeds, offering the file-save problem dialog (kind "Book"
// or "Book Page", another location disabled) after each failure.
qmBookSaveResult qmSaveBookFileWithRetry(const wxString& kind, const wxString& path, const std::function<bool()>& write);
