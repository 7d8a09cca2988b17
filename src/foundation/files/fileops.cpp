/*
 * Does the file and folder work that the rest of the program asks for by path: copying, deleting
 * and creating trees, comparing and appending files, judging names and extensions, and setting a
 * damaged file aside before a save. Small helpers answer questions about one path or entry, and
 * the public functions build on them and on qmfs, which turns a path into native bytes and lists
 * folders. The extension functions stack up: one finds the extension, others decide whether it is
 * a real file kind, and the save-path functions use that answer to strip or add one. No state is
 * kept between calls apart from constant tables, and most failures come back as a result.
 */
#include "foundation/files/fileops.h"

#include "foundation/files/fsutil.h"
#include "foundation/files/safesave.h"
#include "foundation/ui/writermessage.h"

#include <wx/ffile.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Uses stat, which follows links, so a link to a folder counts as a folder; a broken link or an
// empty path does not.
bool IsFolder(const wxString& path)
{
    struct stat st;
    return !path.empty() && stat(qmfs::Bytes(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A copy of a tree holds its links as links, pointing where they pointed.
bool CopyLink(const wxString& source, const wxString& destination)
{
    const std::string src = qmfs::Bytes(source);
    std::vector<char> buf(4096);
    // readlink writes no terminating zero, so one byte of the buffer is held back: at most 4095
    // bytes are read, and the zero set below always has room.
    const ssize_t len = readlink(src.c_str(), buf.data(), buf.size() - 1);
    if (len < 0)
        return false;
    buf[size_t(len)] = 0;
    const std::string dst = qmfs::Bytes(destination);
    struct stat st;
    // symlink refuses a name that is taken, so an old file or link goes first. lstat looks at the
    // entry itself, so a link to a folder is removed as a link; a real folder stays and makes the
    // copy fail.
    if (lstat(dst.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        unlink(dst.c_str());
    return symlink(buf.data(), dst.c_str()) == 0;
}

// Copies one listed entry (a file or a link) and logs a failure.
bool CopyEntry(const qmfs::Entry& entry, const wxString& source, const wxString& destination)
{
    if (!entry.link)
        return wxCopyFileLogged(source, destination, true);
    if (CopyLink(source, destination))
        return true;
    wxLogSysError(_("Failed to copy the file '%s' to '%s'"), source, destination);
    return false;
}

// Regular files and links count as files of a folder; sockets, pipes and devices are not copied.
bool IsFileEntry(const wxString& folder, const qmfs::Entry& entry)
{
    if (entry.folder)
        return false;
    if (entry.link)
        return true;
    // Opening a pipe to copy it could wait for a writer that never comes, so the type is looked up
    // before anything is opened.
    struct stat st;
    return lstat(qmfs::Bytes(qmfs::Join(folder, entry.name)).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A destination inside the source shows up in the source's listing; copying it into itself would
// never end.
bool IsSameFolder(const wxString& a, const wxString& b)
{
    struct stat sa, sb;
    // Device and inode together identify a folder however its path is spelled or linked. If either
    // path cannot be looked up the answer is false.
    return stat(qmfs::Bytes(a).c_str(), &sa) == 0 && stat(qmfs::Bytes(b).c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Makes one level only, so the parent must exist. mkdir also fails when the name is taken, and the
// second test turns that into success if a folder is there, even one made by another process a
// moment ago.
bool MakeOneFolder(const wxString& path)
{
    return mkdir(qmfs::Bytes(path).c_str(), 0777) == 0 || IsFolder(path);
}

// A path that ends in a separator gives an empty name, and one without separators comes back
// whole.
wxString FileNameOf(const wxString& path)
{
    size_t i = path.length();
    while (i > 0 && !qmfs::IsSeparator(path[i - 1]))
        --i;
    return path.Mid(i);
}

bool IsWordChar(wxUniChar c)
{
    return wxIsalnum(c) || c == '_';
}

// True when word stands in text with no letter or digit joined to either side.
bool ContainsWholeWord(const wxString& text, const wxString& word)
{
    // The word must not be empty, as its first and last characters are looked at. Looking for
    // "htm" in "html;htm" finds it at 0, where the "l" after it rules it out, then at 5, between
    // the semicolon and the end, where it counts.
    size_t from = 0;
    for (;;)
    {
        const size_t at = text.find(word, from);
        if (at == wxString::npos)
            return false;
        const size_t end = at + word.length();
        const bool startOk = at == 0 || !IsWordChar(text[at - 1]) || !IsWordChar(word[0]);
        const bool endOk = end == text.length() || !IsWordChar(text[end]) || !IsWordChar(word[word.length() - 1]);
        if (startOk && endOk)
            return true;
        // Moves on by one character, not by the word's length, so that an overlapping occurrence
        // is tried too.
        from = at + 1;
    }
}
} // namespace

// Copies the files of a level before going into its subfolders, and leaves hidden entries out. The
// first failure ends the whole copy; what was copied by then stays in the destination. Only the
// last level of the destination is created, so its parent must exist.
bool wxCopyFolderTree(const wxString& source, const wxString& destination, wxString* error)
{
    if (!IsFolder(destination) && !MakeOneFolder(destination))
    {
        if (error)
            *error = wxString::Format(_("Could not create folder %s"), destination);
        return false;
    }
    std::vector<qmfs::Entry> entries;
    if (!qmfs::ListFolder(source, entries))
    {
        if (error)
            *error = wxString::Format(_("Could not open folder %s"), source);
        return false;
    }
    for (const qmfs::Entry& e : entries)
    {
        if (e.hidden || !IsFileEntry(source, e))
            continue;
        const wxString from = qmfs::Join(source, e.name);
        if (!CopyEntry(e, from, qmfs::Join(destination, e.name)))
        {
            if (error)
                *error = wxString::Format(_("Could not copy %s"), from);
            return false;
        }
    }
    for (const qmfs::Entry& e : entries)
    {
        if (e.hidden || !e.folder || IsSameFolder(qmfs::Join(source, e.name), destination))
            continue;
        // The same error pointer goes down, so the message names the path that failed deep in the
        // tree, and nothing on the way back up overwrites it.
        if (!wxCopyFolderTree(qmfs::Join(source, e.name), qmfs::Join(destination, e.name), error))
            return false;
    }
    return true;
}

// Unlike wxCopyFolderTree, carries on after a failed entry and reports it in the result at the
// end. A source that is not a folder counts as nothing to copy and gives true. The pattern is
// matched against file names only, without regard to case; subfolders are entered whatever they
// are called.
bool wxCopyFolderFiles(const wxString& source, const wxString& destination, bool skipExisting,
                       const wxString& pattern, int flags)
{
    if (!IsFolder(destination) && !MakeOneFolder(destination))
        wxLogSysError(_("Directory '%s' couldn't be created"), destination);
    if (!IsFolder(source))
        return true;
    std::vector<qmfs::Entry> entries;
    if (!qmfs::ListFolder(source, entries))
        return false;
    const bool hidden = (flags & wxDIR_HIDDEN) != 0;
    const bool subfolders = (flags & wxDIR_DIRS) != 0;
    bool ok = true;
    // Without wxDIR_FILES but with wxDIR_DIRS, only the folders are made, since each recursive
    // call creates its own destination first.
    if (flags & wxDIR_FILES)
    {
        for (const qmfs::Entry& e : entries)
        {
            if ((e.hidden && !hidden) || !IsFileEntry(source, e) || !wxMatchWild(pattern, e.name, false))
                continue;
            const wxString target = qmfs::Join(destination, e.name);
            if (skipExisting && qmfs::Exists(target))
                continue;
            // The attempt at the top makes a single level; this one also makes missing parents,
            // and only when there is a file to put there.
            if (subfolders && !IsFolder(destination))
                wxMakeFolderPath(destination);
            if (!CopyEntry(e, qmfs::Join(source, e.name), target))
                ok = false;
        }
    }
    if (subfolders)
    {
        for (const qmfs::Entry& e : entries)
        {
            if ((e.hidden && !hidden) || !e.folder || IsSameFolder(qmfs::Join(source, e.name), destination))
                continue;
            if (!wxCopyFolderFiles(qmfs::Join(source, e.name), qmfs::Join(destination, e.name), skipExisting, pattern,
                                   flags))
                ok = false;
        }
    }
    return ok;
}

// Keeps each file's place below base: with base "/a" and destination "/d", "/a/b/c.txt" is written
// to "/d/b/c.txt". Stops at the first failed copy or when the user cancels, and files already
// copied stay.
bool wxCopyFilesUnderFolder(const wxString& base, const wxArrayString& files, const wxString& destination,
                            wxProgressDialog* progress)
{
    for (size_t i = 0; i < files.size(); ++i)
    {
        wxFileName name(files[i]);
        name.MakeRelativeTo(base);
        const wxString relative = name.GetFullPath();
        const wxString target = qmfs::Join(destination, relative);
        // Update answers false once the user has cancelled. The value passed is the index of the
        // file about to be copied, so it ends at one less than the number of files.
        if (progress && !progress->Update(int(i), wxString::Format(_("Writing %s"), relative)))
            return false;
        const wxString folder = qmfs::FolderOf(target);
        if (!IsFolder(folder))
            wxMakeFolderPath(folder);
        if (!wxCopyFileLogged(files[i], target, true))
            return false;
    }
    return true;
}

// Missing paths are passed over, and the result is true whether or not a removal worked.
bool wxRemoveFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths)
        if (wxFileExists(path))
            wxRemoveFile(path);
    return true;
}

bool wxDeleteFolderTree(const wxString& folder)
{
    struct stat st;
    // lstat, not stat, so that a link given as the folder is seen as a link and its target's
    // content is never listed for deletion.
    if (folder.empty() || lstat(qmfs::Bytes(folder).c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode))
    {
        // A link to a folder goes, the folder it points at stays untouched.
        return unlink(qmfs::Bytes(folder).c_str()) == 0;
    }
    std::vector<qmfs::Entry> entries;
    if (!qmfs::ListFolder(folder, entries))
        return false;
    // The results of the inner calls and of each unlink are not collected: anything left behind
    // keeps rmdir from removing the folder, and the last check reports that. Hidden entries are
    // not deleted, so a folder that holds one stays and the answer is false.
    for (const qmfs::Entry& e : entries)
        if (e.folder && !e.hidden)
            wxDeleteFolderTree(qmfs::Join(folder, e.name));
    for (const qmfs::Entry& e : entries)
        if (!e.folder && !e.hidden)
            unlink(qmfs::Bytes(qmfs::Join(folder, e.name)).c_str());
    rmdir(qmfs::Bytes(folder).c_str());
    return !qmfs::Exists(folder);
}

bool wxMakeFolderPath(const wxString& path)
{
    if (path.empty())
        return false;
    if (IsFolder(path))
        return true;
    wxArrayString pieces;
    wxString piece;
    for (wxUniChar c : path)
    {
        if (qmfs::IsSeparator(c))
        {
            pieces.push_back(piece);
            piece.clear();
        }
        else
            piece += c;
    }
    pieces.push_back(piece);
    // The first piece (empty for an absolute path, the root) is taken as it is, never created.
    wxString current = pieces[0];
    // For "/a/b" the pieces are "", "a" and "b", so "/a" and then "/a/b" are checked and made if
    // missing. A path of a single piece never enters this loop and gives false, as it was found
    // not to exist above.
    for (size_t i = 1; i < pieces.size(); ++i)
    {
        current += "/" + pieces[i];
        if (IsFolder(current))
            continue;
        // The second test accepts a folder that something else created between the check above and
        // this mkdir.
        if (mkdir(qmfs::Bytes(current).c_str(), 0777) != 0 && !IsFolder(current))
        {
            wxLogSysError(_("Directory '%s' couldn't be created"), current);
            return false;
        }
    }
    return IsFolder(current);
}

bool wxFolderExists(const wxString& path)
{
    wxString p = path;
    p.Replace("\\", "/");
    // Stops at one character so that the root "/" is not stripped to an empty path.
    while (p.length() > 1 && p.EndsWith("/"))
        p.RemoveLast();
    return IsFolder(p);
}

bool wxFolderExistsWithSeparator(const wxString& path)
{
    if (path.empty())
        return false;
    return wxFolderExists(qmfs::IsSeparator(path.Last()) ? path : path + "/");
}

bool wxIsFolderWritable(const wxString& path)
{
    return wxFolderExists(path) && qmfs::IsWritable(path);
}

// Not the opposite of wxIsFolderWritable: both answer false for a path that is not a folder.
bool wxIsFolderReadOnly(const wxString& path)
{
    return wxFolderExists(path) && !qmfs::IsWritable(path);
}

// A missing path and a folder give false too, so false alone does not mean that a file can be
// written.
bool wxIsFileReadOnly(const wxString& path)
{
    struct stat st;
    if (path.empty() || stat(qmfs::Bytes(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return !qmfs::IsWritable(path);
}

wxString wxGetInvalidFileNameChars()
{
    // Nine printable characters and the codes 1 to 31, 40 in all. Both separators are among them,
    // so the set suits a single name, not a whole path.
    wxString chars = "*?\\/:\"<>|";
    for (int c = 1; c < 32; ++c)
        chars += wxUniChar(c);
    return chars;
}

bool wxHasInvalidFileNameChars(const wxString& name)
{
    // Built at the first call and kept, as the set never changes.
    static const wxString invalid = wxGetInvalidFileNameChars();
    for (wxUniChar c : name)
        if (invalid.Find(c) != wxNOT_FOUND)
            return true;
    return false;
}

bool wxHasWildcards(const wxString& text)
{
    return text.find_first_of("*?") != wxString::npos;
}

bool wxFilesAreIdentical(const wxString& path1, const wxString& path2)
{
    FILE* a = fopen(qmfs::Bytes(path1).c_str(), "rb");
    // The second file is opened only if the first could be; a file that cannot be opened makes the
    // answer false.
    FILE* b = a ? fopen(qmfs::Bytes(path2).c_str(), "rb") : nullptr;
    bool same = a && b;
    if (same)
    {
        // Files of different sizes are told apart here without reading them.
        struct stat sa, sb;
        same = fstat(fileno(a), &sa) == 0 && fstat(fileno(b), &sb) == 0 && sa.st_size == sb.st_size;
    }
    if (same)
    {
        char ba[1024], bb[1024];
        for (;;)
        {
            const size_t na = fread(ba, 1, sizeof ba, a);
            const size_t nb = fread(bb, 1, sizeof bb, b);
            // The counts are compared before memcmp, so it only looks at bytes that both reads
            // delivered. A file may change after its size was taken, so equal sizes alone do not
            // settle this.
            if (na != nb || memcmp(ba, bb, na) != 0 || ferror(a) || ferror(b))
            {
                same = false;
                break;
            }
            // Both files ended together with no difference found; two empty files get here in the
            // first round.
            if (na == 0)
                break;
        }
    }
    if (a)
        fclose(a);
    if (b)
        fclose(b);
    return same;
}

bool wxAppendFile(const wxString& source, const wxString& destination)
{
    FILE* out = fopen(qmfs::Bytes(destination).c_str(), "ab");
    FILE* in = fopen(qmfs::Bytes(source).c_str(), "rb");
    if (!out || !in)
    {
        if (out)
            fclose(out);
        if (in)
            fclose(in);
        return false;
    }
    bool ok = fseek(out, 0, SEEK_END) == 0;
    // Only the bytes the source has now: appending a file to itself must end.
    struct stat st;
    long long remaining = fstat(fileno(in), &st) == 0 ? (long long)st.st_size : 0;
    char buf[4096];
    while (ok && remaining > 0)
    {
        // The last piece is cut to what is left: a source of 5000 bytes is read as 4096 and then
        // 904.
        const size_t want = remaining < (long long)sizeof buf ? size_t(remaining) : sizeof buf;
        const size_t n = fread(buf, 1, want, in);
        // The source ended before its recorded size, perhaps shortened meanwhile. That is a
        // failure only if the read itself reported an error.
        if (n == 0)
        {
            ok = !ferror(in);
            break;
        }
        if (fwrite(buf, 1, n, out) != n)
            ok = false;
        remaining -= (long long)n;
    }
    if (ferror(in))
        ok = false;
    fclose(in);
    // fclose writes out what is still buffered, so a full disk may show up only here.
    if (fclose(out) != 0)
        ok = false;
    return ok;
}

bool wxGetSubfolderNames(const wxString& folder, wxArrayString& names, const wxString& pattern)
{
    std::vector<qmfs::Entry> entries;
    if (!IsFolder(folder) || !qmfs::ListFolder(folder, entries))
        return false;
    // Sorted in an array of its own, so that names the caller already had keep their places and
    // the new ones follow them.
    wxArrayString found;
    for (const qmfs::Entry& e : entries)
        if (!e.hidden && (e.folder || e.linkToFolder) && wxMatchWild(pattern.empty() ? "*" : pattern, e.name, false))
            found.push_back(e.name);
    found.Sort();
    for (const wxString& n : found)
        names.push_back(n);
    return true;
}

bool wxFolderTreeHasFile(const wxString& folder, const wxString& name)
{
    // Folders still to be searched wait in this list instead of in recursive calls. One that
    // cannot be listed is skipped, and hidden entries are searched like the others.
    std::vector<wxString> pending{folder};
    while (!pending.empty())
    {
        const wxString current = pending.back();
        pending.pop_back();
        std::vector<qmfs::Entry> entries;
        if (!qmfs::ListFolder(current, entries))
            continue;
        for (const qmfs::Entry& e : entries)
        {
            const wxString path = qmfs::Join(current, e.name);
            if (e.folder)
                pending.push_back(path);
            else if (e.name == name && qmfs::IsRegularFile(path))
                return true;
        }
    }
    return false;
}

wxString wxGetFileExtension(const wxString& path)
{
    const wxString name = FileNameOf(path);
    const size_t dot = name.find_last_of('.');
    // A leading dot marks a hidden file, so ".profile" has no extension. "a.tar.gz" gives "gz",
    // and "name." gives an empty one.
    if (dot == wxString::npos || dot == 0)
        return wxString();
    return name.Mid(dot + 1);
}

bool wxFileHasExtension(const wxString& path, const wxString& extension)
{
    return wxGetFileExtension(path).IsSameAs(extension, false);
}

bool wxRemoveFileExtension(wxString& path, const wxString& extensions)
{
    const wxString ext = wxGetFileExtension(path);
    if (ext.empty())
        return false;
    // The list is plain text in which the extension must stand as a whole word, in the same case,
    // so "htm" is not accepted because of "html". An empty list accepts every extension.
    if (!extensions.empty() && !ContainsWholeWord(extensions, ext))
        return false;
    // The extra one is the dot: "/a/b.txt" has 8 characters, and 8 - 3 - 1 leaves the 4 of "/a/b".
    path.Truncate(path.length() - ext.length() - 1);
    return true;
}

bool qmIsKnownFileKind(const wxString& extension)
{
    // The program's own kinds first, then what writers keep beside them. A fixed list, not the desktop's
    // type database: the name a file is saved under must not depend on the machine it is saved on.
    static const char* const kKnownFileKinds[] = {
        "pvk", "pvt", "fdx", "qmj", "qmn", "qmd", "qms", "qmp", "clg", "htb", "chm", "levels", "cnf", "db",
        "dic", "aff", "bak", "txt", "text", "md", "csv", "rtf", "odt", "ott", "doc", "docx", "pdf", "xml",
        "htm", "html", "xhtml", "css", "js", "epub", "cbz", "mobi", "zip", "jpg", "jpeg", "png", "gif", "bmp",
        "tif", "tiff", "pcx", "xpm", "ico", "svg", "wmf", "emf", "wav", "mp3", "ogg", "desktop", "url", "lnk"};
    if (extension.empty())
        return false;
    for (const char* known : kKnownFileKinds)
        if (extension.IsSameAs(known, false))
            return true;
    return false;
}

wxString qmDocumentStem(const wxString& path, const wxString& ownExtension)
{
    const wxString extension = wxGetFileExtension(path);
    wxString stem = path;
    // With no extension of its own given, only a known kind is cut off: "Draft.txt" becomes
    // "Draft", but "Vol. 2" stays whole because " 2" is no file kind. With "qmj" given, "Plan.qmj"
    // loses its ending and "Plan.txt" keeps it.
    if (ownExtension.empty() ? qmIsKnownFileKind(extension) : extension.IsSameAs(ownExtension, false))
        wxRemoveFileExtension(stem);
    return stem;
}

wxString qmShownFileName(const wxString& path, const wxString& ownExtension)
{
    return FileNameOf(qmDocumentStem(path, ownExtension));
}

bool qmIsSameFileKind(const wxString& extension, const wxString& other)
{
    // Two empty extensions are equal but name no kind, so they give false.
    if (extension.IsSameAs(other, false))
        return !extension.empty();
    // Two spellings of one kind: a file named either way holds the same thing.
    static const char* const kSpellings[][2] = {{"htm", "html"}, {"txt", "text"}, {"jpg", "jpeg"}, {"tif", "tiff"}};
    for (const auto& pair : kSpellings)
        if ((extension.IsSameAs(pair[0], false) && other.IsSameAs(pair[1], false)) ||
            (extension.IsSameAs(pair[1], false) && other.IsSameAs(pair[0], false)))
            return true;
    return false;
}

wxString qmWithKindExtension(const wxString& path, const wxString& extension)
{
    // A path ending in a separator names a folder, not a file: with the extension it would be a hidden
    // file there that nobody asked for.
    if (path.empty() || extension.empty() || path.EndsWith(wxT("/")) ||
        qmIsSameFileKind(wxGetFileExtension(path), extension))
        return path;
    // A known kind is replaced and any other ending is kept as part of the name: with "pdf",
    // "Draft.txt" becomes "Draft.pdf" and "Vol. 2" becomes "Vol. 2.pdf".
    return qmDocumentStem(path) + "." + extension;
}

wxString qmTypedFilePath(const wxString& folder, const wxString& name, const wxString& extension)
{
    // An empty result tells the caller that no file was named.
    if (name.empty() || name.EndsWith(wxT("/")))
        return wxString();
    const wxString joined = folder.empty() || folder.EndsWith(wxT("/")) ? folder + name : folder + wxT("/") + name;
    return qmWithKindExtension(joined, extension);
}

// Finds out by really creating a file and removing it again, which covers permissions, read-only
// disks and refused names in one go. A path without a folder part is refused.
bool qmCanCreateFileAt(const wxString& path)
{
    const wxString folder = wxPathOnly(path);
    const wxString name = wxFileNameFromPath(path);
    if (name.empty() || name == wxT(".") || name == wxT("..") || folder.empty() || !wxDirExists(folder))
        return false;
    wxLogNull quiet;
    if (wxFileExists(path))
    {
        // The file is replaced later, whole: only whether the folder takes a new file is asked here.
        const wxString probe = wxMakeTempFileName(folder + wxT("/.qm-probe"));
        if (probe.empty())
            return false;
        wxRemoveFile(probe);
        return true;
    }
    const wxCharBuffer native = path.fn_str();
    // The name has no form in the file system's encoding, so no file can be made under it.
    if (!native.data())
        return false;
    // Made with the name itself, so that a name the file system refuses (too long, say) is refused here.
    const int fd = ::open(native.data(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // O_EXCL makes the open fail if something took the name since the check above, so the unlink
    // below can only follow a file created here.
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(native.data());
    return true;
}

void wxSetFileExtension(wxString& path, const wxString& extension)
{
    if (path.empty())
        return;
    // Only the path's side is lowered, so extension is expected in lower case; "A.TXT" is then
    // left alone for "txt". Any other ending is replaced, known kind or not: "Vol.2" becomes
    // "Vol.txt".
    if (wxGetFileExtension(path).Lower() == extension)
        return;
    wxRemoveFileExtension(path);
    path += "." + extension;
}

bool wxSplitFilePath(const wxString& path, wxString* folder, wxString* name, wxString* extension, wxPathFormat format)
{
    wxString p = path;
    // A backslash separates folders only in the DOS format; for the others it is turned into a
    // slash so that such paths split as well.
    if (wxFileName::GetFormat(format) != wxPATH_DOS)
        p.Replace("\\", "/");
    wxString f, n, e;
    wxFileName::SplitPath(p, &f, &n, &e, format);
    if (e.find_first_of("\" -") != wxString::npos)
        e.clear();
    if (folder)
        *folder = f;
    if (name)
        *name = n;
    if (extension)
        *extension = e;
    return true;
}

bool wxClearFileHistory(wxFileHistory& history)
{
    // The entries behind a removed one move up, so the first is taken until none is left.
    while (history.GetCount() > 0)
        history.RemoveFileFromHistory(0);
    return true;
}

void wxRemoveFromFileHistory(wxFileHistory& history, const wxString& path)
{
    // Runs from the end, so a removal does not shift the entries still to be looked at, and
    // repeated entries all go.
    for (size_t i = history.GetCount(); i-- > 0;)
        if (history.GetHistoryFile(i) == path)
            history.RemoveFileFromHistory(i);
}

wxString qmKeepDamagedFile(const wxString& path)
{
    wxString keptAs = path + wxT(".damaged");
    // Tries ".damaged", then ".damaged2" up to ".damaged999", so an earlier kept file is not
    // replaced. If all are taken the result is empty.
    for (int n = 2; (wxFileExists(keptAs) || wxDirExists(keptAs)) && n < 1000; ++n)
        keptAs = wxString::Format(wxT("%s.damaged%d"), path, n);
    if (wxFileExists(keptAs) || wxDirExists(keptAs))
        return wxString();
    wxLogNull quiet;
    // A rename moves the file away; if it fails, a copy is made and the original stays where it
    // was. Neither overwrites an existing file.
    if (wxRenameFile(path, keptAs, false) || wxCopyFile(path, keptAs, false))
        return keptAs;
    return wxString();
}

bool qmKeepDamagedFileBeforeSave(wxString& damagedPath, const wxString& path)
{
    // damagedPath names the file that could not be read. Saving to any other path does not
    // endanger it, so the save may go ahead.
    if (damagedPath.empty() || damagedPath != path)
        return true;
    if (!wxFileExists(path))
    {
        damagedPath.clear();
        return true;
    }
    const wxString keptAs = qmKeepDamagedFile(path);
    // damagedPath stays set here, so the next attempt to save tries again to keep the file before
    // writing over it.
    if (keptAs.empty())
    {
        qmTellWriterError(wxString::Format(
            _("The file %s could not be read, and it could not be kept aside either, so it was not saved over."),
            path));
        return false;
    }
    wxLogWarning(_("The damaged file %s was kept as %s before it was saved again."), path, keptAs);
    damagedPath.clear();
    return true;
}

wxString qmTakeRecentFile(wxFileHistory& history, size_t index, const std::function<void(size_t)>& remove,
                          const wxString& removedFrom)
{
    if (index >= history.GetCount())
        return wxString();
    const wxString path = history.GetHistoryFile(index);
    if (path.empty() || wxFileExists(path))
        return path;
    // A caller with its own way of removing entries passes remove, and the history is then not
    // touched here.
    if (remove)
        remove(index);
    else
        history.RemoveFileFromHistory(index);
    qmTellWriterError(wxString::Format(_("The file '%s' doesn't exist and couldn't be opened."), path) + wxT("\n") +
                      (removedFrom.empty() ? wxString(_("It has been removed from the most recently used files list."))
                                           : removedFrom));
    return wxString();
}

bool qmReadWholeFile(const wxString& path, std::string& bytes, size_t maxBytes)
{
    bytes.clear();
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    // The negative length of a failed query is ruled out before the casts, which would turn it
    // into a huge number. A file of exactly maxBytes is accepted.
    if (length < 0 || static_cast<unsigned long long>(length) > maxBytes ||
        static_cast<unsigned long long>(length) > bytes.max_size())
        return false;
    bytes.resize(static_cast<size_t>(length));
    // An empty file is a success without a read. A short read counts as failure and clears the
    // buffer, so the caller never gets part of a file.
    if (length == 0 || file.Read(&bytes[0], bytes.size()) == bytes.size())
        return true;
    bytes.clear();
    return false;
}
