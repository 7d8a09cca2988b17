#include "foundation/files/safeoutput.h"

#include "foundation/files/fsutil.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <unistd.h>

qmSafeOutputFile::qmSafeOutputFile(const wxString& target)
    : m_target(target), m_committed(false)
{
    m_resolved = qmfs::ResolveLinks(target);
    int fd = -1;
    m_temp = qmfs::MakeSaveTemporary(m_resolved, &fd);
    if (m_temp.empty())
    {
        wxLogError(_("Could not create a temporary file to write %s."), target);
        return;
    }
    // Committing gives the file the target's permissions, or a new file's (qmfs::PlaceFile).
    m_file.Attach(fd);
    m_stream.reset(new wxFileOutputStream(m_file));
}

qmSafeOutputFile::~qmSafeOutputFile()
{
    m_stream.reset();
    if (m_file.IsOpened())
        m_file.Close();
    if (!m_committed && !m_temp.empty())
        unlink(qmfs::Bytes(m_temp).c_str());
    if (!m_temp.empty())
        qmfs::ReleaseSaveTemporary(m_temp);
}

wxOutputStream& qmSafeOutputFile::GetStream()
{
    return *m_stream;
}

bool qmSafeOutputFile::Commit()
{
    if (!m_stream)
        return false;
    bool ok = m_stream->IsOk();
    m_stream.reset();
    if (!m_file.Close())
        ok = false;
    if (!ok)
    {
        wxLogError(_("Could not write to %s."), m_target);
        return false;
    }
    if (!qmfs::PlaceFile(m_temp, m_resolved))
    {
        wxLogSysError(_("Could not replace %s."), m_target);
        return false;
    }
    m_committed = true;
    qmfs::ReleaseSaveTemporary(m_temp);
    qmfs::RemoveStaleSaveTemporaries(m_resolved);
    return true;
}
