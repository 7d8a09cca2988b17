#include "images/replacefile.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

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
        unlink(m_temp.fn_str());
        m_temp.clear();
    }
}

bool qmReplacingFile::Open(const wxString& target)
{
    Discard();
    m_target = target;
    const std::string base((target + wxT(".XXXXXX")).fn_str());
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
    {
        wxLogSysError(_("Could not create a temporary file beside %s"), target);
        return false;
    }
    m_temp = wxString(name.data(), *wxConvFileName);
    // mkstemp makes the file private; give it the target's permissions, or those of a new file.
    struct stat st;
    mode_t mode;
    if (stat(target.fn_str(), &st) == 0)
        mode = st.st_mode & 07777;
    else
    {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    m_file = fdopen(fd, "wb");
    if (!m_file)
    {
        close(fd);
        Discard();
        return false;
    }
    return true;
}

bool qmReplacingFile::Commit()
{
    if (!m_file)
        return false;
    bool ok = fflush(m_file) == 0 && !ferror(m_file) && fsync(fileno(m_file)) == 0;
    ok = (fclose(m_file) == 0) && ok;
    m_file = nullptr;
    if (ok && rename(m_temp.fn_str(), m_target.fn_str()) != 0)
    {
        wxLogSysError(_("Could not replace %s"), m_target);
        ok = false;
    }
    if (ok)
        m_temp.clear();
    else
        Discard();
    return ok;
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
