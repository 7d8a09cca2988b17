#include "foundation/files/safeoutput.h"

#include "foundation/files/fsutil.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

// Passes every write on until one fails; from then on it takes the bytes without writing them, keeping
// the positions a file would have, so the writer above goes on to its end in a state it knows.
class qmSafeOutputSink : public wxOutputStream
{
public:
    qmSafeOutputSink(wxOutputStream& stream, wxFile& file) : m_file(stream), m_descriptor(file) {}

    bool Failed() const { return m_failed; }
    int GetError() const { return m_error; }
    bool IsSeekable() const override { return m_file.IsSeekable(); }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (!m_failed)
        {
            m_descriptor.ClearLastError();
            // A disk that fills takes part of a write first and refuses the rest with its reason.
            const char* bytes = static_cast<const char*>(buffer);
            size_t written = 0;
            while (written < size && m_file.IsOk())
            {
                const size_t last = m_file.Write(bytes + written, size - written).LastWrite();
                if (last == 0)
                    break;
                written += last;
            }
            if (written != size || !m_file.IsOk())
                Fail();
        }
        m_position += wxFileOffset(size);
        m_end = std::max(m_end, m_position);
        return size;
    }
    wxFileOffset OnSysSeek(wxFileOffset position, wxSeekMode mode) override
    {
        if (!m_failed)
        {
            const wxFileOffset reached = m_file.SeekO(position, mode);
            if (reached != wxInvalidOffset)
            {
                m_position = reached;
                m_end = std::max(m_end, m_position);
                return reached;
            }
            Fail();
        }
        const wxFileOffset from = mode == wxFromStart ? 0 : mode == wxFromCurrent ? m_position : m_end;
        m_position = from + position;
        return m_position;
    }
    wxFileOffset OnSysTell() const override { return m_failed ? m_position : m_file.TellO(); }

private:
    void Fail()
    {
        m_failed = true;
        // The file's own error: the toolkit logs the failure before it returns, which may change errno.
        m_error = m_descriptor.GetLastError() != 0 ? m_descriptor.GetLastError() : EIO;
        const wxFileOffset at = m_file.TellO();
        if (at != wxInvalidOffset)
            m_position = at;
    }

    wxOutputStream& m_file;
    wxFile& m_descriptor;
    bool m_failed = false;
    int m_error = 0;
    wxFileOffset m_position = 0;
    wxFileOffset m_end = 0;
};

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
    m_sink.reset();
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

wxOutputStream& qmSafeOutputFile::GetArchiveStream()
{
    if (!m_sink)
        m_sink.reset(new qmSafeOutputSink(*m_stream, m_file));
    return *m_sink;
}

bool qmSafeOutputFile::WriteFailed() const
{
    return m_sink && m_sink->Failed();
}

wxString qmSafeOutputFile::GetWriteProblem() const
{
    return WriteFailed() ? wxSysErrorMsgStr(m_sink->GetError()) : wxString();
}

bool qmSafeOutputFile::Commit()
{
    if (!m_stream)
        return false;
    bool ok = m_stream->IsOk() && !WriteFailed();
    m_sink.reset();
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
