#include "foundation/files/filebatch.h"

#include "foundation/files/fsutil.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// One open folder for each file system the batch touched: syncing a file system through it writes every
// file of the batch on it in one go, where a sync for each file would cost a disk round trip each.
class FileBatchSyncer
{
public:
    ~FileBatchSyncer()
    {
        for (const auto& device : m_devices)
            close(device.second);
    }

    bool AddFolder(const wxString& folder)
    {
        const int fd = open(qmfs::Bytes(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        if (fstat(fd, &st) != 0 || m_devices.count(st.st_dev))
        {
            close(fd);
            return true;
        }
        m_devices[st.st_dev] = fd;
        return true;
    }

    bool SyncAll() const
    {
        for (const auto& device : m_devices)
            if (syncfs(device.second) != 0)
                return false;
        return true;
    }

private:
    std::map<dev_t, int> m_devices;
};
} // namespace

namespace
{
// From this size on, a file's writing to the disk is started as soon as the file is written.
const size_t kStartWritingBytes = size_t(1) << 20;

// Writes to a file descriptor through a buffer of its own. The toolkit's file streams sync the file to
// disk whenever they are flushed (a buffered stream flushes at its end), which is the very cost the
// batch saves.
class FileBatchStream : public wxOutputStream
{
public:
    explicit FileBatchStream(int fd) : m_fd(fd) { m_buffer.reserve(kSize); }

    // The bytes written through the stream so far.
    size_t GetWrittenBytes() const { return m_written; }

    // Writes what is buffered; false when a write failed.
    bool Drain()
    {
        if (!m_failed && !m_buffer.empty() && !qmfs::WriteAll(m_fd, m_buffer.data(), m_buffer.size()))
            m_failed = true;
        m_buffer.clear();
        if (m_failed)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return !m_failed;
    }

protected:
    size_t OnSysWrite(const void* data, size_t size) override
    {
        if (m_failed)
        {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        const char* bytes = static_cast<const char*>(data);
        m_written += size;
        if (m_buffer.size() + size > kSize && !Drain())
            return 0;
        if (size >= kSize)
        {
            if (!qmfs::WriteAll(m_fd, bytes, size))
            {
                m_failed = true;
                m_lasterror = wxSTREAM_WRITE_ERROR;
                return 0;
            }
            return size;
        }
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
        return size;
    }

private:
    static constexpr size_t kSize = 1 << 16;
    int m_fd;
    std::vector<char> m_buffer;
    bool m_failed = false;
    size_t m_written = 0;
};
} // namespace

qmFileBatch::~qmFileBatch()
{
    for (const Pending& pending : m_pending)
        unlink(qmfs::Bytes(pending.temp).c_str());
    ReleaseFolders();
}

bool qmFileBatch::HoldFolder(const wxString& folder)
{
    if (m_heldFolders.count(folder))
        return true;
    const int fd = qmfs::HoldFolderForBatch(folder);
    if (fd < 0)
        return false;
    m_heldFolders[folder] = fd;
    return true;
}

void qmFileBatch::ReleaseFolders()
{
    for (const auto& held : m_heldFolders)
        close(held.second);
    m_heldFolders.clear();
}

void qmFileBatch::RemoveStaleTemporaries(const std::vector<Pending>& committed)
{
    std::map<wxString, std::set<wxString>> namesByFolder;
    for (const Pending& pending : committed)
    {
        // The name as the temporary file's pattern has it (cut to 100 characters).
        const wxString name = qmfs::SaveTemporaryPrefix(pending.target).AfterLast('/').Mid(1).BeforeLast('.');
        namesByFolder[qmfs::FolderOf(pending.target)].insert(name);
    }
    for (const auto& folder : namesByFolder)
        qmfs::RemoveStaleSaveTemporariesIn(folder.first, [&folder](const wxString& name) {
            return folder.second.count(name) > 0;
        });
}

bool qmFileBatch::Add(const wxString& target, const std::function<bool(wxOutputStream&)>& write)
{
    const wxString resolved = qmfs::ResolveLinks(target);
    int fd = -1;
    // The pattern of every save's temporary file, in a folder the batch holds until it ends.
    const wxString temp = HoldFolder(qmfs::FolderOf(resolved))
                              ? qmfs::MakeTempFile(qmfs::SaveTemporaryPrefix(resolved), &fd)
                              : wxString();
    if (temp.empty())
    {
        wxLogError(_("Could not create a temporary file to write %s."), target);
        return false;
    }
    // The file takes the target's permissions now, so that the rename is the only step left for it.
    qmfs::GiveTargetPermissions(fd, resolved);
    bool ok = false;
    size_t written = 0;
    {
        FileBatchStream stream(fd);
        ok = write(stream) && stream.IsOk();
        ok = stream.Drain() && ok;
        written = stream.GetWrittenBytes();
    }
    // A large file's bytes start for the disk now, while the next files are made, instead of all at the
    // commit's sync (which still waits for them). Small files are left to the commit: asking for each of
    // thousands of them cost more than the sync it saved.
    if (ok && written >= kStartWritingBytes)
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ok = close(fd) == 0 && ok;
    if (!ok)
    {
        unlink(qmfs::Bytes(temp).c_str());
        wxLogError(_("Could not write to %s."), target);
        return false;
    }
    m_pending.push_back({temp, resolved});
    return true;
}

bool qmFileBatch::Commit()
{
    if (m_pending.empty())
    {
        ReleaseFolders();
        return true;
    }
    FileBatchSyncer syncer;
    std::set<wxString> folders;
    wxString lastFolder;
    for (const Pending& pending : m_pending)
    {
        const wxString folder = qmfs::FolderOf(pending.target);
        if (folder == lastFolder || !folders.insert(folder).second)
            continue;
        lastFolder = folder;
        if (!syncer.AddFolder(folder))
        {
            wxLogSysError(_("Could not write to %s."), pending.target);
            return false;
        }
    }
    // The bytes first: a name never points at a file whose data could still be lost.
    if (!syncer.SyncAll())
    {
        wxLogSysError(_("Could not write to %s."), m_pending.front().target);
        return false;
    }
    for (size_t i = 0; i < m_pending.size(); ++i)
    {
        const Pending& pending = m_pending[i];
        if (rename(qmfs::Bytes(pending.temp).c_str(), qmfs::Bytes(pending.target).c_str()) != 0)
        {
            wxLogSysError(_("Could not replace %s."), pending.target);
            // The renames done so far are still made durable before the failure is reported; the
            // temporary files left go with the batch.
            m_pending.erase(m_pending.begin(), m_pending.begin() + long(i));
            syncer.SyncAll();
            return false;
        }
    }
    const std::vector<Pending> committed = std::move(m_pending);
    m_pending.clear();
    if (!syncer.SyncAll())
    {
        wxLogSysError(_("Could not write to %s."), lastFolder);
        return false;
    }
    // Let go first: the clean-up leaves alone every folder that a batch (this one included) holds.
    ReleaseFolders();
    RemoveStaleTemporaries(committed);
    return true;
}
