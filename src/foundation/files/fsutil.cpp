#include "foundation/files/fsutil.h"

#include <wx/log.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qmfs
{
namespace
{
// Keeps errno across cleanup calls so that the caller's system-error log names the real cause.
struct ErrnoKeeper
{
    int saved;
    ErrnoKeeper() : saved(errno) {}
    ~ErrnoKeeper() { errno = saved; }
};

} // namespace

std::string Bytes(const wxString& path)
{
    const wxCharBuffer buf = path.fn_str();
    return buf.data() ? std::string(buf.data()) : std::string();
}

bool IsSeparator(wxUniChar c)
{
    return c == '/' || c == '\\';
}

bool ListFolder(const wxString& folder, std::vector<Entry>& entries)
{
    const std::string base = Bytes(folder.empty() ? wxString(".") : folder);
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return false;
    const int dfd = dirfd(dir);
    while (dirent* de = readdir(dir))
    {
        const char* n = de->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        struct stat st;
        if (fstatat(dfd, n, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished while listing
        Entry e;
        e.name = wxString(n, *wxConvFileName);
        if (e.name.empty())
            e.name = wxString::FromUTF8(n);
        // A name that cannot be decoded could not be used as a path again; joined as empty it would
        // name the folder itself.
        if (e.name.empty())
            continue;
        e.hidden = n[0] == '.';
        e.folder = S_ISDIR(st.st_mode);
        e.link = S_ISLNK(st.st_mode);
        if (e.link)
        {
            struct stat target;
            e.linkToFolder = fstatat(dfd, n, &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        entries.push_back(e);
    }
    closedir(dir);
    return true;
}

wxString Join(const wxString& folder, const wxString& name)
{
    if (folder.empty())
        return name;
    if (folder.EndsWith("/"))
        return folder + name;
    return folder + "/" + name;
}

wxString FolderOf(const wxString& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == wxString::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.Left(slash);
}

wxString ResolveLinks(const wxString& path)
{
    wxString current = path;
    for (int hops = 0; hops < 40; ++hops)
    {
        const std::string bytes = Bytes(current);
        struct stat st;
        if (lstat(bytes.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buf(st.st_size > 0 ? size_t(st.st_size) + 1 : 4096);
        const ssize_t len = readlink(bytes.c_str(), buf.data(), buf.size());
        if (len <= 0 || size_t(len) >= buf.size())
            return current;
        const wxString target(std::string(buf.data(), size_t(len)).c_str(), *wxConvFileName);
        if (target.StartsWith("/"))
            current = target;
        else
            current = Join(FolderOf(current), target);
    }
    return current;
}

bool Exists(const wxString& path)
{
    struct stat st;
    return !path.empty() && lstat(Bytes(path).c_str(), &st) == 0;
}

bool IsRegularFile(const wxString& path)
{
    struct stat st;
    return !path.empty() && stat(Bytes(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsWritable(const wxString& path)
{
    const std::string bytes = Bytes(path);
    if (access(bytes.c_str(), W_OK) != 0)
        return false;
    if (geteuid() != 0)
        return true;
    struct stat st;
    return stat(bytes.c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
}

wxString MakeTempFile(const wxString& prefix, int* fdOut)
{
    std::string templ = Bytes(prefix) + "XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    const int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0)
        return wxString();
    if (fdOut)
        *fdOut = fd;
    else
        close(fd);
    return wxString(buf.data(), *wxConvFileName);
}

namespace
{
// The temporary files this process's saves hold: each with a descriptor of its own that keeps a lock
// on it, and the identity of the file, so that one renamed or removed since is let go.
struct HeldSaveTemporary
{
    int lockFd;
    dev_t device;
    ino_t inode;
};

std::mutex& HeldSaveTemporariesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, HeldSaveTemporary>& HeldSaveTemporaries()
{
    static std::map<std::string, HeldSaveTemporary> held;
    return held;
}

// Lets go of the held files no longer at their names (renamed into place or removed). The mutex is held.
void ForgetMovedSaveTemporaries()
{
    auto& held = HeldSaveTemporaries();
    for (auto it = held.begin(); it != held.end();)
    {
        struct stat now;
        if (lstat(it->first.c_str(), &now) != 0 || now.st_dev != it->second.device || now.st_ino != it->second.inode)
        {
            close(it->second.lockFd);
            it = held.erase(it);
        }
        else
            ++it;
    }
}

const int kStaleSaveTemporarySeconds = 10;
} // namespace

wxString SaveTemporaryPrefix(const wxString& target)
{
    wxString name = target.AfterLast('/');
    if (name.length() > 100)
        name.Truncate(100);
    return Join(FolderOf(target), "." + name + ".tmp-");
}

wxString MakeSaveTemporary(const wxString& target, int* fdOut)
{
    int fd = -1;
    const wxString temp = MakeTempFile(SaveTemporaryPrefix(target), &fd);
    if (temp.empty())
        return temp;
    const std::string bytes = Bytes(temp);
    // A descriptor of its own carries the lock, so that the caller may close its one whenever it likes.
    const int lockFd = open(bytes.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat made;
    if (lockFd >= 0 && flock(lockFd, LOCK_EX | LOCK_NB) == 0 && fstat(lockFd, &made) == 0)
    {
        std::lock_guard<std::mutex> lock(HeldSaveTemporariesMutex());
        ForgetMovedSaveTemporaries();
        HeldSaveTemporaries()[bytes] = HeldSaveTemporary{lockFd, made.st_dev, made.st_ino};
    }
    else if (lockFd >= 0)
        close(lockFd);
    if (fdOut)
        *fdOut = fd;
    else
        close(fd);
    return temp;
}

void ReleaseSaveTemporary(const wxString& temporary)
{
    std::lock_guard<std::mutex> lock(HeldSaveTemporariesMutex());
    auto& held = HeldSaveTemporaries();
    const auto found = held.find(Bytes(temporary));
    if (found != held.end())
    {
        close(found->second.lockFd);
        held.erase(found);
    }
    ForgetMovedSaveTemporaries();
}

namespace
{
// The folder's entries that have the form of a save's temporary file (".<name>.tmp-" and six letters or
// digits) for a name the test accepts.
std::vector<std::string> StaleSaveTemporaryCandidates(const std::string& folder,
                                                      const std::function<bool(const wxString& name)>& isTarget)
{
    std::vector<std::string> candidates;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return candidates;
    static const std::string marker = ".tmp-";
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.size() < 1 + marker.size() + 6 + 1 || name[0] != '.' ||
            name.compare(name.size() - 6 - marker.size(), marker.size(), marker) != 0)
            continue;
        bool random = true;
        for (size_t i = name.size() - 6; i < name.size(); ++i)
            random = random && std::isalnum(static_cast<unsigned char>(name[i]));
        const std::string target = name.substr(1, name.size() - 1 - marker.size() - 6);
        if (random && isTarget(wxString(target.c_str(), *wxConvFileName)))
            candidates.push_back(folder + "/" + name);
    }
    closedir(dir);
    return candidates;
}
} // namespace

int HoldFolderForBatch(const wxString& folder)
{
    const int fd = open(Bytes(folder.empty() ? wxString(".") : folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_SH) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

int RemoveStaleSaveTemporariesIn(const wxString& folderPath, const std::function<bool(const wxString& name)>& isTarget)
{
    const std::string folder = Bytes(folderPath.empty() ? wxString(".") : folderPath);
    // A batch writing into the folder holds it: its files, made long before its end, are not strays.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return 0;
    if (flock(folderFd, LOCK_EX | LOCK_NB) != 0)
    {
        close(folderFd);
        return 0;
    }
    int removed = 0;
    const time_t now = time(nullptr);
    for (const std::string& path : StaleSaveTemporaryCandidates(folder, isTarget))
    {
        // Never follows a link: a temporary file is a plain file this user made.
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat info;
        // A lock that cannot be had means a running save (of this process or another) holds the file.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime >= kStaleSaveTemporarySeconds &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
        {
            struct stat still;
            if (lstat(path.c_str(), &still) == 0 && still.st_ino == info.st_ino && still.st_dev == info.st_dev &&
                unlink(path.c_str()) == 0)
                ++removed;
        }
        close(fd);
    }
    close(folderFd);
    return removed;
}

int RemoveStaleSaveTemporaries(const wxString& target)
{
    const wxString name = SaveTemporaryPrefix(target).AfterLast('/').Mid(1).BeforeLast('.');
    return RemoveStaleSaveTemporariesIn(FolderOf(target), [&name](const wxString& candidate) { return candidate == name; });
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t n = write(fd, p, size);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
        {
            errno = EIO;
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

void SyncFolder(const wxString& folder)
{
    const int fd = open(Bytes(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

bool CopyFileData(const wxString& source, const wxString& destination, bool overwrite, bool sync)
{
    const int in = open(Bytes(source).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    if (fstat(in, &st) != 0)
    {
        ErrnoKeeper keep;
        close(in);
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        close(in);
        errno = EINVAL;
        return false;
    }
    const std::string dest = Bytes(destination);
    struct stat existing;
    if (stat(dest.c_str(), &existing) == 0 && existing.st_dev == st.st_dev && existing.st_ino == st.st_ino)
    {
        // Copying a file onto itself would truncate it before reading.
        close(in);
        errno = EINVAL;
        return false;
    }
    const int out = open(dest.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL),
                         st.st_mode & 07777);
    if (out < 0)
    {
        ErrnoKeeper keep;
        close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> buf(1 << 16);
    for (;;)
    {
        const ssize_t n = read(in, buf.data(), buf.size());
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(out, buf.data(), size_t(n)))
        {
            ok = false;
            break;
        }
    }
    if (ok)
        ok = fchmod(out, st.st_mode & 07777) == 0 || errno == EPERM;
    if (ok && sync)
        ok = fsync(out) == 0;
    if (close(out) != 0)
        ok = false;
    ErrnoKeeper keep;
    close(in);
    if (!ok)
        unlink(dest.c_str());
    return ok;
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void CopyPermissions(int fd, const struct stat& model)
{
    struct stat own;
    if (fstat(fd, &own) == 0 && (own.st_uid != model.st_uid || own.st_gid != model.st_gid))
    {
        // Only the superuser (or a member of the group) can do this; otherwise the file keeps ours.
        if (fchown(fd, model.st_uid, model.st_gid) != 0)
            (void)!fchown(fd, -1, model.st_gid);
    }
    fchmod(fd, model.st_mode & 07777);
}

void GiveTargetPermissions(int fd, const wxString& target)
{
    struct stat targetStat;
    if (stat(Bytes(target).c_str(), &targetStat) == 0)
        CopyPermissions(fd, targetStat);
    else
        fchmod(fd, NewFileMode());
}

bool PlaceFile(const wxString& source, const wxString& target)
{
    const std::string src = Bytes(source);
    const std::string dst = Bytes(target);
    const int fd = open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The source is usually a temporary file that mkstemp made private (0600); in place of the target it
    // must have the target's permissions, or those a new file gets, like any file the writer saves.
    GiveTargetPermissions(fd, target);
    // The data must be on disk before the name points at it, or a crash could leave an empty file.
    if (fsync(fd) != 0)
    {
        ErrnoKeeper keep;
        close(fd);
        return false;
    }
    close(fd);
    if (rename(src.c_str(), dst.c_str()) == 0)
    {
        SyncFolder(FolderOf(target));
        return true;
    }
    if (errno != EXDEV)
        return false;
    // Another file system: copy beside the target first, so that the target still changes in one step.
    int tfd = -1;
    const wxString temp = MakeSaveTemporary(target, &tfd);
    if (temp.empty())
        return false;
    close(tfd);
    if (!CopyFileData(source, temp, true, true))
    {
        ErrnoKeeper keep;
        unlink(Bytes(temp).c_str());
        return false;
    }
    const int t = open(Bytes(temp).c_str(), O_RDONLY | O_CLOEXEC);
    if (t >= 0)
    {
        GiveTargetPermissions(t, target);
        close(t);
    }
    if (rename(Bytes(temp).c_str(), dst.c_str()) != 0)
    {
        ErrnoKeeper keep;
        unlink(Bytes(temp).c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    unlink(src.c_str());
    return true;
}
} // namespace qmfs
