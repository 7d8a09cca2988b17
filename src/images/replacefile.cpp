#include "images/replacefile.h"

#include "foundation/files/safesave.h"

#include <wx/wxcrt.h>
#include <wx/filefn.h>

#include <unistd.h>

qmReplacingFile::~qmReplacingFile()
{
    Discard();
}

void qmReplacingFile::Discard()
{
    if (m_file)
    {
        fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty())
    {
        wxDiscardSaveTemporaryFile(m_temp);
        m_temp.clear();
    }
}

bool qmReplacingFile::Open(const wxString& target)
{
    Discard();
    m_target = target;
    // Beside the target, so that putting it in place is a rename within one folder.
    m_temp = wxMakeSaveTemporaryFile(target);
    if (m_temp.empty())
        return false;
    m_file = wxFopen(m_temp, wxT("wb"));
    if (!m_file)
    {
        Discard();
        return false;
    }
    // Putting it in place gives it the target's permissions, or a new file's (qmfs::PlaceFile).
    return true;
}

bool qmReplacingFile::Commit()
{
    if (!m_file)
        return false;
    bool ok = fflush(m_file) == 0 && !ferror(m_file) && fsync(fileno(m_file)) == 0;
    ok = (fclose(m_file) == 0) && ok;
    m_file = nullptr;
    if (!ok)
    {
        Discard();
        return false;
    }
    // The safe-saving helper removes the temporary file itself when it gives up.
    const bool placed = wxReplaceFileSafely(m_temp, m_target, wxEmptyString, false, nullptr);
    if (!placed && wxFileExists(m_temp))
        wxRemoveFile(m_temp);
    m_temp.clear();
    return placed;
}

bool qmSaveBytesReplacing(const wxString& target, const void* data, size_t size)
{
    qmReplacingFile file;
    if (!file.Open(target))
        return false;
    if (size && fwrite(data, 1, size, file.GetFile()) != size)
        return false;
    return file.Commit();
}
