// The C library's file-changing functions, replaced for the whole program: each checks its path against
// the armed folder and then calls the library's own function. The replacements are defined under their
// symbol names with asm labels, because the headers may already map `open` to `open64` and the like.
#include "pathguard.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Holds what realpath gave, so it has no trailing slash, no ".." and no links. Inside compares
// text with it and counts on that form.
std::string g_root;  // resolved; empty while disarmed
bool g_inside = false;  // set while a replacement runs, so a library function calling another is not checked twice

// Cuts a path at its slashes and drops empty parts, so leading, doubled and trailing slashes
// vanish: "/a//b/" gives "a" and "b", and "/" gives nothing. The loop runs while start is at most
// the size, and the last step moves start one past the size, which ends it. Parts "." and ".." are
// kept for Resolve to deal with.
std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The folder a relative path starts from: the working folder for AT_FDCWD, otherwise the folder
// open under the descriptor, read from its link in /proc. If neither can be found the answer is
// "/", so the path is then judged from the root.
std::string BaseFolder(int dirfd)
{
    char buf[PATH_MAX];
    if (dirfd == AT_FDCWD)
        return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
    std::string link = "/proc/self/fd/" + std::to_string(dirfd);
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string("/");
}

// Where the path really leads: absolute, ".." applied, symbolic links of the part that exists followed
// (the last one only when the call follows it). Parts that do not exist yet are taken as written.
std::string Resolve(int dirfd, const char* path, bool followLast)
{
    // An absolute path ignores dirfd, as the *at calls themselves do.
    std::string start = path[0] == '/' ? std::string() : BaseFolder(dirfd);
    std::vector<std::string> todo = Split(start + "/" + path);
    std::vector<std::string> done;
    int links = 0;
    size_t i = 0;
    while (i < todo.size())
    {
        const std::string part = todo[i++];
        if (part == ".")
            continue;
        // Applied only after earlier links were followed, so ".." leaves the folder a link led to,
        // not the folder the link lies in. With /tmp/x/l pointing to /var/d, the path
        // /tmp/x/l/../f becomes /var/f, as the kernel would read it. At the root ".." changes
        // nothing.
        if (part == "..")
        {
            if (!done.empty())
                done.pop_back();
            continue;
        }
        std::string candidate;
        for (const auto& d : done)
            candidate += "/" + d;
        candidate += "/" + part;
        struct stat st;
        // The index has already moved past this part, so equality with the size means that no part
        // follows. A link in the middle of a path is followed whatever followLast says, because
        // the kernel has to go through it to reach the rest.
        const bool last = i == todo.size();
        // A part that does not exist fails lstat and is taken as written, which is what a call
        // about to create it needs. The count of links ends the loop for links that point at each
        // other: once it reaches 40, further links are kept as plain names.
        if ((followLast || !last) && lstat(candidate.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ++links < 40)
        {
            char target[PATH_MAX];
            ssize_t n = readlink(candidate.c_str(), target, sizeof target - 1);
            if (n > 0)
            {
                std::string t(target, size_t(n));
                std::vector<std::string> rest = Split(t);
                // The link's target takes the place of the link, with the unread parts behind it.
                // The link itself is not added to done, so a relative target starts from the
                // folder holding it: with done at /tmp/x, a link to "../y" followed by "f" leads
                // to /tmp/y/f.
                rest.insert(rest.end(), todo.begin() + long(i), todo.end());
                // An absolute target starts again from the root, so the folders gathered so far no
                // longer count.
                if (t[0] == '/')
                    done.clear();
                todo = rest;
                // The new queue holds unread parts only, so reading starts at its beginning; parts
                // of the target may be links themselves.
                i = 0;
                continue;
            }
        }
        done.push_back(part);
    }
    std::string out;
    for (const auto& d : done)
        out += "/" + d;
    return out.empty() ? "/" : out;
}

// The slash is part of the comparison so that a sibling with a longer name does not match: for the
// root /tmp/x, /tmp/x/a is inside but /tmp/xy/a is not. The folder itself counts as inside. The
// argument must come from Resolve, as a ".." left in it would still match the prefix.
bool Inside(const std::string& resolved)
{
    return resolved == g_root || resolved.compare(0, g_root.size() + 1, g_root + "/") == 0;
}

// Called before every guarded change. Outside the folder the run ends here, before anything is written.
void Check(int dirfd, const char* path, bool followLast, const char* what)
{
    // Nothing is checked while disarmed or inside a guarded library call. A null path is left for
    // the library's own function to answer.
    if (g_root.empty() || g_inside || !path)
        return;
    const std::string resolved = Resolve(dirfd, path, followLast);
    if (!Inside(resolved))
    {
        fprintf(stderr, "\n%s outside the extraction folder %s: %s (as %s)\n", what, g_root.c_str(),
                resolved.c_str(), path);
        // The run is aborted rather than the call failed with an error, because a reader could
        // swallow an error and the escape would go unnoticed.
        abort();
    }
}

// Reading is O_RDONLY, which is zero on Linux, so it shows as none of these bits. O_CREAT and
// O_TRUNC count by themselves, since they change the disk even when the file is opened for
// reading.
bool Writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

// The letters may stand anywhere in the mode: "rb" only reads, while "r+", "rb+", "w" and "a" can
// write.
bool WritesMode(const char* mode)
{
    return mode && (strchr(mode, 'w') || strchr(mode, 'a') || strchr(mode, '+'));
}

// Finds the library's own function of that name. RTLD_NEXT searches only after the object this
// code is in; an ordinary lookup could find the replacement again, which would then call itself
// without end. Each replacement keeps the result in a static, so the lookup happens on its first
// call only.
template <typename F>
F Real(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
    {
        fprintf(stderr, "path guard: no %s in the C library\n", name);
        abort();
    }
    return reinterpret_cast<F>(f);
}

// Keeps the check from running again inside the library function it guards.
struct Busy
{
    // The value before this call, put back at the end instead of false: when a guarded function
    // calls another, the end of the inner one must not switch checking on while the outer one
    // still runs. Check has to come before Busy in a replacement, because with the flag set it
    // returns at once.
    bool was;
    Busy() : was(g_inside) { g_inside = true; }
    ~Busy() { g_inside = was; }
};

// The third argument of open exists only when a file may be created, and reading it otherwise is
// undefined. O_TMPFILE consists of several bits, one shared with O_DIRECTORY, so the whole pattern
// is compared; a plain O_DIRECTORY open must not read a mode. It is read as int, the type callers'
// small integers are promoted to.
mode_t ModeArg(int flags, va_list ap)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(ap, int)) : 0;
}
} // namespace

// Links in the folder's own path are resolved here because the checked paths are resolved too;
// with /tmp/l linking to /data/x, files below it resolve to /data/x and would not match /tmp/l.
// When realpath fails, the root set before stays in force.
bool qmFuzzGuardArm(const std::string& folder)
{
    char buf[PATH_MAX];
    if (!realpath(folder.c_str(), buf))
        return false;
    g_root = buf;
    return g_root != "/";
}

// An empty root is the disarmed state: Check then returns at once and qmFuzzGuardAllows says yes
// to every path.
void qmFuzzGuardDisarm()
{
    g_root.clear();
}

// Answers without aborting and follows a link in the last place, as an ordinary open for writing
// does. While armed the path must not be null, since Resolve reads its first character.
bool qmFuzzGuardAllows(const char* path)
{
    return g_root.empty() || Inside(Resolve(AT_FDCWD, path, true));
}

// The label is given in a separate declaration because a function definition cannot carry one. The
// mode is passed on in every case; it is 0 when the caller gave none, and the library does not use
// it then. With O_NOFOLLOW the last link is not followed here either, so the check looks at the
// same entry as the call.
#define QM_GUARD_OPEN(label, sym)                                                                        \
    extern "C" int label(const char* path, int flags, ...) __asm__(sym);                                  \
    extern "C" int label(const char* path, int flags, ...)                                                \
    {                                                                                                    \
        va_list ap;                                                                                      \
        va_start(ap, flags);                                                                             \
        mode_t mode = ModeArg(flags, ap);                                                                \
        va_end(ap);                                                                                      \
        static auto real = Real<int (*)(const char*, int, ...)>(sym);                                    \
        if (Writes(flags))                                                                               \
            Check(AT_FDCWD, path, !(flags & O_NOFOLLOW), sym);                                           \
        Busy busy;                                                                                       \
        return real(path, flags, mode);                                                                  \
    }
// The plain and the 64 names are separate symbols, and a caller may be bound to either, so each
// gets its own replacement and its own lookup.
QM_GUARD_OPEN(qm_guard_open, "open")
QM_GUARD_OPEN(qm_guard_open64, "open64")

#define QM_GUARD_OPENAT(label, sym)                                                                      \
    extern "C" int label(int dirfd, const char* path, int flags, ...) __asm__(sym);                       \
    extern "C" int label(int dirfd, const char* path, int flags, ...)                                     \
    {                                                                                                    \
        va_list ap;                                                                                      \
        va_start(ap, flags);                                                                             \
        mode_t mode = ModeArg(flags, ap);                                                                \
        va_end(ap);                                                                                      \
        static auto real = Real<int (*)(int, const char*, int, ...)>(sym);                               \
        if (Writes(flags))                                                                               \
            Check(dirfd, path, !(flags & O_NOFOLLOW), sym);                                              \
        Busy busy;                                                                                       \
        return real(dirfd, path, flags, mode);                                                           \
    }
QM_GUARD_OPENAT(qm_guard_openat, "openat")
QM_GUARD_OPENAT(qm_guard_openat64, "openat64")

#define QM_GUARD_CREAT(label, sym)                                                                       \
    extern "C" int label(const char* path, mode_t mode) __asm__(sym);                                     \
    extern "C" int label(const char* path, mode_t mode)                                                   \
    {                                                                                                    \
        static auto real = Real<int (*)(const char*, mode_t)>(sym);                                      \
        Check(AT_FDCWD, path, true, sym);                                                                \
        Busy busy;                                                                                       \
        return real(path, mode);                                                                         \
    }
QM_GUARD_CREAT(qm_guard_creat, "creat")
QM_GUARD_CREAT(qm_guard_creat64, "creat64")
QM_GUARD_CREAT(qm_guard_mkdir, "mkdir")
QM_GUARD_CREAT(qm_guard_chmod, "chmod")

#define QM_GUARD_FOPEN(label, sym)                                                                       \
    extern "C" FILE* label(const char* path, const char* mode) __asm__(sym);                              \
    extern "C" FILE* label(const char* path, const char* mode)                                            \
    {                                                                                                    \
        static auto real = Real<FILE* (*)(const char*, const char*)>(sym);                               \
        if (WritesMode(mode))                                                                            \
            Check(AT_FDCWD, path, true, sym);                                                            \
        Busy busy;                                                                                       \
        return real(path, mode);                                                                         \
    }
QM_GUARD_FOPEN(qm_guard_fopen, "fopen")
QM_GUARD_FOPEN(qm_guard_fopen64, "fopen64")

#define QM_GUARD_FREOPEN(label, sym)                                                                     \
    extern "C" FILE* label(const char* path, const char* mode, FILE* f) __asm__(sym);                     \
    extern "C" FILE* label(const char* path, const char* mode, FILE* f)                                   \
    {                                                                                                    \
        static auto real = Real<FILE* (*)(const char*, const char*, FILE*)>(sym);                        \
        if (WritesMode(mode))                                                                            \
            Check(AT_FDCWD, path, true, sym);                                                            \
        Busy busy;                                                                                       \
        return real(path, mode, f);                                                                      \
    }
QM_GUARD_FREOPEN(qm_guard_freopen, "freopen")
QM_GUARD_FREOPEN(qm_guard_freopen64, "freopen64")

// Calls that act on the named entry itself (not on what a link there points to).
#define QM_GUARD_ONE(label, sym)                                                                         \
    extern "C" int label(const char* path) __asm__(sym);                                                  \
    extern "C" int label(const char* path)                                                                \
    {                                                                                                    \
        static auto real = Real<int (*)(const char*)>(sym);                                              \
        Check(AT_FDCWD, path, false, sym);                                                               \
        Busy busy;                                                                                       \
        return real(path);                                                                               \
    }
QM_GUARD_ONE(qm_guard_unlink, "unlink")
QM_GUARD_ONE(qm_guard_rmdir, "rmdir")
QM_GUARD_ONE(qm_guard_remove, "remove")

#define QM_GUARD_TWO(label, sym)                                                                         \
    extern "C" int label(const char* from, const char* to) __asm__(sym);                                  \
    extern "C" int label(const char* from, const char* to)                                                \
    {                                                                                                    \
        static auto real = Real<int (*)(const char*, const char*)>(sym);                                 \
        Check(AT_FDCWD, from, false, sym);                                                               \
        Check(AT_FDCWD, to, false, sym);                                                                 \
        Busy busy;                                                                                       \
        return real(from, to);                                                                           \
    }
QM_GUARD_TWO(qm_guard_rename, "rename")
QM_GUARD_TWO(qm_guard_link, "link")

extern "C" int qm_guard_symlink(const char* target, const char* linkPath) __asm__("symlink");
// Two paths are checked before the link is made: where the link will lie, and where it will lead.
extern "C" int qm_guard_symlink(const char* target, const char* linkPath)
{
    static auto real = Real<int (*)(const char*, const char*)>("symlink");
    // Where the link points is checked as well: a link out of the folder is an escape waiting to happen.
    Check(AT_FDCWD, linkPath, false, "symlink");
    // The conditions of Check are repeated because this block resolves a path and builds a string
    // from target before Check is reached.
    if (!g_root.empty() && !g_inside && target)
    {
        std::string at = Resolve(AT_FDCWD, linkPath, false);
        // A relative target counts from the link's folder, not from the working folder. For a link
        // at /tmp/x/d/l the target "../a" leads to /tmp/x/a, inside /tmp/x, while "../../a" leads
        // to /tmp/a and ends the run.
        std::string from = target[0] == '/' ? std::string(target) : at.substr(0, at.rfind('/') + 1) + target;
        Check(AT_FDCWD, from.c_str(), true, "symlink target");
    }
    Busy busy;
    return real(target, linkPath);
}

// Like mkdir, with a relative path taken from the folder open as dirfd.
extern "C" int qm_guard_mkdirat(int dirfd, const char* path, mode_t mode) __asm__("mkdirat");
extern "C" int qm_guard_mkdirat(int dirfd, const char* path, mode_t mode)
{
    static auto real = Real<int (*)(int, const char*, mode_t)>("mkdirat");
    Check(dirfd, path, true, "mkdirat");
    Busy busy;
    return real(dirfd, path, mode);
}

// Removal takes away the named entry, so a link in the last place is judged by where it lies, not
// by where it points. The flags, which choose between file and folder, are only passed on.
extern "C" int qm_guard_unlinkat(int dirfd, const char* path, int flags) __asm__("unlinkat");
extern "C" int qm_guard_unlinkat(int dirfd, const char* path, int flags)
{
    static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    Check(dirfd, path, false, "unlinkat");
    Busy busy;
    return real(dirfd, path, flags);
}

// Each path is resolved against its own descriptor. Both are checked, because the old name
// disappears and the new one appears or is replaced.
extern "C" int qm_guard_renameat(int fromfd, const char* from, int tofd, const char* to) __asm__("renameat");
extern "C" int qm_guard_renameat(int fromfd, const char* from, int tofd, const char* to)
{
    static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    Check(fromfd, from, false, "renameat");
    Check(tofd, to, false, "renameat");
    Busy busy;
    return real(fromfd, from, tofd, to);
}

// The length changes in the file a link points to, so the last link is followed.
extern "C" int qm_guard_truncate(const char* path, off_t length) __asm__("truncate");
extern "C" int qm_guard_truncate(const char* path, off_t length)
{
    static auto real = Real<int (*)(const char*, off_t)>("truncate");
    Check(AT_FDCWD, path, true, "truncate");
    Busy busy;
    return real(path, length);
}

// The separate large-file symbol, guarded in the same way as truncate.
extern "C" int qm_guard_truncate64(const char* path, off_t length) __asm__("truncate64");
extern "C" int qm_guard_truncate64(const char* path, off_t length)
{
    static auto real = Real<int (*)(const char*, off_t)>("truncate64");
    Check(AT_FDCWD, path, true, "truncate64");
    Busy busy;
    return real(path, length);
}

// Naming the type is enough here, since only a pointer to it is passed through.
struct utimbuf;
extern "C" int qm_guard_utime(const char* path, const struct utimbuf* times) __asm__("utime");
extern "C" int qm_guard_utime(const char* path, const struct utimbuf* times)
{
    static auto real = Real<int (*)(const char*, const struct utimbuf*)>("utime");
    Check(AT_FDCWD, path, true, "utime");
    Busy busy;
    return real(path, times);
}

// Times are set on the file a link leads to, so the link is followed, as for utime.
extern "C" int qm_guard_utimes(const char* path, const struct timeval* times) __asm__("utimes");
extern "C" int qm_guard_utimes(const char* path, const struct timeval* times)
{
    static auto real = Real<int (*)(const char*, const struct timeval*)>("utimes");
    Check(AT_FDCWD, path, true, "utimes");
    Busy busy;
    return real(path, times);
}

// AT_SYMLINK_NOFOLLOW sets the times of the link itself; only then is the link's own place checked
// instead of its target's.
extern "C" int qm_guard_utimensat(int dirfd, const char* path, const struct timespec* times, int flags)
    __asm__("utimensat");
extern "C" int qm_guard_utimensat(int dirfd, const char* path, const struct timespec* times, int flags)
{
    static auto real = Real<int (*)(int, const char*, const struct timespec*, int)>("utimensat");
    Check(dirfd, path, !(flags & AT_SYMLINK_NOFOLLOW), "utimensat");
    Busy busy;
    return real(dirfd, path, times, flags);
}
