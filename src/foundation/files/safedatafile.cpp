#include "foundation/files/safedatafile.h"

#include "foundation/files/safesave.h"

#include <wx/datstrm.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <unistd.h>

bool qmSaveDataFileSafely(const wxString& path,
                          const std::function<bool(wxOutputStream&, wxDataOutputStream&)>& write, wxWindow* parent)
{
    // Beside the target, so the final rename never crosses file systems.
    const wxString temporary = wxMakeSaveTemporaryFile(path);
    if (temporary.empty())
        return false;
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
        return false;
    }
    return wxReplaceFileSafely(temporary, path, path + wxT(".bak"), true, parent);
}
