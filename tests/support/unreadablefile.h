// A file the test cannot read, also when the tests run as root: its permissions are taken away and, for
// the calling thread only (in the in-process tests the program's own), the capabilities that let root
// read past permissions are lowered. Both come back when it goes. Reading the file then fails with
// "Permission denied" on every road, as it does for a writer whose file is not theirs to read.
#pragma once

#include <wx/string.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

class qmScopedUnreadableFile
{
public:
    explicit qmScopedUnreadableFile(const wxString& path) : m_path(path)
    {
        struct stat info;
        if (::stat(m_path.fn_str(), &info) == 0)
            m_mode = info.st_mode & 07777;
        ::chmod(m_path.fn_str(), 0);
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~qmScopedUnreadableFile()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
        ::chmod(m_path.fn_str(), m_mode);
    }
    qmScopedUnreadableFile(const qmScopedUnreadableFile&) = delete;
    qmScopedUnreadableFile& operator=(const qmScopedUnreadableFile&) = delete;

    // Whether opening the file for reading fails now with "Permission denied".
    bool IsUnreadable() const
    {
        const int fd = ::open(m_path.fn_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
        {
            ::close(fd);
            return false;
        }
        return errno == EACCES;
    }

private:
    wxString m_path;
    mode_t m_mode = 0644;
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};
