#include "foundation/files/safedatafile.h"

#include "foundation/files/safesave.h"

#include <wx/datstrm.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <unistd.h>

namespace
{
// The data written to a new temporary file beside the target (so the final rename never crosses file
// systems) and synced; its name, or empty when it could not be written (nothing is left behind then).
wxString SafeDataFileWriteTemporary(const wxString& path,
                                    const std::function<bool(wxOutputStream&, wxDataOutputStream&)>& write)
{
    const wxString temporary = wxMakeSaveTemporaryFile(path);
    if (temporary.empty())
        return wxString();
    bool written = false;
    {
        wxLogNull quiet;
        wxFile file;
        if (file.Open(temporary, wxFile::write))
        {
            wxFileOutputStream output(file);
            wxDataOutputStream dataStream(output, wxConvUTF8);
            written = write(output, dataStream) && output.Close() && file.Flush() && ::fsync(file.fd()) == 0;
            written = file.Close() && written;
        }
    }
    if (!written)
    {
        wxDiscardSaveTemporaryFile(temporary);
        return wxString();
    }
    return temporary;
}
} // namespace

bool qmSaveDataFileSafely(const wxString& path,
                          const std::function<bool(wxOutputStream&, wxDataOutputStream&)>& write, wxWindow* parent)
{
    const wxString temporary = SafeDataFileWriteTemporary(path, write);
    return !temporary.empty() && wxReplaceFileSafely(temporary, path, path + wxT(".bak"), true, parent);
}

bool qmSaveDataFileOnce(const wxString& path, const std::function<bool(wxOutputStream&, wxDataOutputStream&)>& write)
{
    const wxString temporary = SafeDataFileWriteTemporary(path, write);
    return !temporary.empty() && wxReplaceFileOnce(temporary, path, path + wxT(".bak"), true);
}
