/*
 * Writes texts and finished files into place so that a target changes only once its new content is
 * complete, and opens plain output files with a question to the user after each failure. A text
 * save resolves links, makes a temporary file beside the target, converts line ends and then
 * characters, writes the bytes and renames the temporary over the target. The replace functions do
 * only the last part, for a temporary file that a caller has filled, and can keep the old content
 * as a backup. A temporary file is held from its making until it is released, so each way out must
 * either place it or discard it. The opening functions share one retry loop and write straight to
 * the path they are given, with no temporary file.
 */
#include "foundation/files/safesave.h"

#include "foundation/files/fileops.h"
#include "foundation/files/fsutil.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
wxWindow* PromptParent(wxWindow* parent)
{
    // Without a window from the caller the question belongs to the application's top window; with
    // no application object either, the box gets no parent.
    if (parent)
        return parent;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

bool AskToRetry(const wxString& message, const wxString& caption, wxWindow* parent)
{
    // This shows a modal box, so whatever can reach it has to run on the GUI thread.
    return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, PromptParent(parent)) == wxYES;
}

// Puts the path into a caller's prompt. Done by hand rather than as a format string, so that a
// translated prompt with a stray or missing %s cannot misread the arguments.
wxString FillPrompt(const wxString& prompt, const wxString& path)
{
    // Only the first %s takes the path and "%%" becomes one "%"; anything else, a second %s
    // included, is copied as it stands. With the path /a/b, "50%% of %s, %s" gives "50% of /a/b,
    // %s".
    wxString out;
    bool used = false;
    for (size_t i = 0; i < prompt.length(); ++i)
    {
        const wxUniChar c = prompt[i];
        if (c == '%' && i + 1 < prompt.length())
        {
            const wxUniChar next = prompt[i + 1];
            if (next == '%')
            {
                out += '%';
                ++i;
                continue;
            }
            if (next == 's' && !used)
            {
                out += path;
                used = true;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

wxString RetryPrompt(const wxString& prompt, const wxString& path)
{
    return FillPrompt(prompt.empty() ? wxString(_("Sorry, could not write to %s.\nTry again?")) : prompt, path);
}

wxString RetryCaption(const wxString& caption)
{
    return caption.empty() ? wxString(_("File Saving Problem")) : caption;
}

// Hands a newly made file or stream to the caller when it opened, and deletes it when it did not.
template <typename T>
bool KeepIfOpened(T*& out, T* made, bool opened)
{
    // When the opening failed, out is not touched, so callers set it to null beforehand. After a
    // success the object belongs to the caller.
    if (opened)
        out = made;
    else
        delete made;
    return opened;
}

// Calls tryOpen until it succeeds or the user declines to try again.
template <typename TryOpen>
bool OpenWithRetry(TryOpen tryOpen, const wxString& path, wxWindow* parent, const wxString& prompt,
                   const wxString& caption)
{
    // Each round calls tryOpen from the start, so a failed attempt must leave nothing behind that
    // hinders the next one.
    while (!tryOpen())
        if (!AskToRetry(RetryPrompt(prompt, path), RetryCaption(caption), parent))
            return false;
    return true;
}

bool IsSystemEncoding(const wxString& encoding)
{
    // "default" matches in any letter case, but "<System>" must match exactly.
    return encoding.empty() || encoding == "<System>" || encoding.IsSameAs("default", false);
}

// A help book's contents or index, whose entry names the help viewer takes as they stand.
bool IsHelpContents(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    return extension == "hhc" || extension == "hhk";
}

bool IsHtmlPage(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    return extension == "htm" || extension == "html" || extension == "xhtml" || extension == "hhc" ||
           extension == "hhk";
}

// The bytes of the text in the encoding (UTF-8 for the system encoding); false when it cannot be converted.
bool Encode(const wxString& text, const wxString& encoding, wxCharBuffer& out)
{
    // An empty text is a success with no bytes. It is answered here because further down a length
    // of 0 counts as a failed conversion.
    if (text.empty())
    {
        out = wxCharBuffer(size_t(0));
        return true;
    }
    wxCSConv named(IsSystemEncoding(encoding) ? wxString("UTF-8") : encoding);
    const wxMBConv& conv = IsSystemEncoding(encoding) ? static_cast<const wxMBConv&>(wxConvUTF8) : named;
    if (!IsSystemEncoding(encoding) && !named.IsOk())
        return false;
    // The length is passed in and the byte count taken back, so neither side relies on a
    // terminating zero, which would cut a UTF-16 result short at its first zero byte.
    size_t len = 0;
    const wxCharBuffer converted = conv.cWC2MB(text.wc_str(), text.length(), &len);
    if (!converted.data() || len == 0 || len == wxCONV_FAILED)
        return false;
    // Every byte counts, the zero bytes of UTF-16 included.
    out = wxCharBuffer(len);
    // The copy has exactly len bytes as its length(), which is the count the save hands to
    // WriteAll.
    memcpy(out.data(), converted.data(), len);
    return true;
}

} // namespace

int wxEffectiveLineEndMode(int lineEndMode)
{
    // Modes 1 and 3 both mean CR LF, so code that compares modes needs to test for 3 alone.
    return lineEndMode == 1 ? 3 : lineEndMode;
}

void wxConvertLineEndings(wxString& text, int lineEndMode)
{
    if (lineEndMode == 0 || text.empty())
        return;
    const bool crlf = wxEffectiveLineEndMode(lineEndMode) == 3;
    wxString out;
    // The worst case is a text of nothing but LF in CR LF mode, which doubles in length.
    out.reserve(text.length() * 2);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        // Every CR is dropped and one is put back before each LF in CR LF mode, so existing CR LF
        // pairs are not doubled. "a\r\nb\n" becomes "a\r\nb\r\n" in mode 3 and "a\nb\n" in mode 2.
        const wxUniChar c = *it;
        if (c == '\r')
            continue;
        if (c == '\n' && crlf)
            out += '\r';
        out += c;
    }
    text.swap(out);
}

wxString wxMakeSaveTemporaryFile(const wxString& target)
{
    const wxString temp = qmfs::MakeSaveTemporary(qmfs::ResolveLinks(target), nullptr);
    if (temp.empty())
        wxLogSysError(_("Could not create a temporary file to write %s."), target);
    return temp;
}

void wxDiscardSaveTemporaryFile(const wxString& temporary)
{
    // An empty name, which wxMakeSaveTemporaryFile returns on failure, has no file to remove.
    if (!temporary.empty())
        unlink(qmfs::Bytes(temporary).c_str());
    qmfs::ReleaseSaveTemporary(temporary);
}

wxString wxMakeTempFileName(const wxString& prefix)
{
    wxString folder, name;
    const wxString normal = prefix;
    const size_t slash = normal.find_last_of('/');
    if (slash == wxString::npos)
    {
        folder = wxFileName::GetTempDir();
        name = normal;
    }
    else
    {
        // For "/abc" the slash is at 0 and Left(0) would be empty, so the root folder is named
        // outright. "/tmp/abc" splits into "/tmp" and "abc".
        folder = slash == 0 ? wxString("/") : normal.Left(slash);
        name = normal.Mid(slash + 1);
    }
    const wxString path = qmfs::MakeTempFile(qmfs::Join(folder, name), nullptr);
    if (path.empty())
        wxLogSysError("Failed to create a temporary file name");
    return path;
}

bool wxCopyFileLogged(const wxString& source, const wxString& destination, bool overwrite)
{
    if (qmfs::CopyFileData(source, destination, overwrite, false))
        return true;
    wxLogSysError(_("Failed to copy the file '%s' to '%s'"), source, destination);
    return false;
}

bool wxRenameFileLogged(const wxString& source, const wxString& destination)
{
    // rename() replaces the destination in one step, so it is not deleted first.
    if (rename(qmfs::Bytes(source).c_str(), qmfs::Bytes(destination).c_str()) == 0)
        return true;
    // A rename cannot cross file systems, so the content is copied instead. The source goes only
    // after the copy succeeded.
    if (wxCopyFileLogged(source, destination, true))
    {
        unlink(qmfs::Bytes(source).c_str());
        return true;
    }
    wxLogError(_("Could not rename %s to %s."), source, destination);
    return false;
}

namespace
{
// The text save; sync false leaves the file and its folder to the system's own pace.
bool SaveTextFileThroughTemporary(const wxString& path, const wxString& text, const wxString& encoding,
                                  int lineEndMode, bool writeBOM, bool sync)
{
    if (path.empty())
        return false;
    // A link keeps being a link: the file it points at gets the new content.
    const wxString target = qmfs::ResolveLinks(path);
    // A target that does not exist yet is no obstacle; only an existing one is tested for being
    // writable. Without this test the rename could replace a read-only file, since renaming needs
    // rights on the folder, not on the file.
    struct stat targetStat;
    const bool exists = stat(qmfs::Bytes(target).c_str(), &targetStat) == 0;
    if (exists && !qmfs::IsWritable(target))
    {
        wxLogError("%s is not writeable; not writing to this file.", path);
        return false;
    }

    const wxString backup = path + ".bak";
    if (qmfs::Exists(backup))
        unlink(qmfs::Bytes(backup).c_str());

    // On success this is the open descriptor of the temporary file, and this function has to close
    // it.
    int fd = -1;
    const wxString temp = qmfs::MakeSaveTemporary(target, &fd);
    if (temp.empty())
    {
        wxLogError("Temporary file %s is not writeable.\nNot replacing %s.",
                   qmfs::SaveTemporaryPrefix(target) + "XXXXXX", path);
        return false;
    }
    // Every failure after the temporary file was made leaves through here, so that the file is
    // removed and its hold released. closeFd is true only while the descriptor is still open:
    // closing it twice could hit a descriptor opened meanwhile by another thread.
    auto fail = [&](bool closeFd) {
        if (closeFd)
            close(fd);
        unlink(qmfs::Bytes(temp).c_str());
        qmfs::ReleaseSaveTemporary(temp);
        return false;
    };

    // Line ends are converted while the text is still characters, so that an added CR is encoded
    // like the rest, as two bytes in UTF-16 for instance.
    wxString converted = text;
    wxConvertLineEndings(converted, lineEndMode);

    wxString effective = encoding;
    wxCharBuffer bytes;
    // A web or help page names its encoding in its head: the characters the encoding lacks go in as
    // character references, so the page stays in the encoding it names (it once fell back to UTF-8 bytes
    // under a head that said ISO-8859-1, and every curly quote came out garbled).
    if (!IsSystemEncoding(encoding) && encoding.Lower() != "utf-8" && IsHtmlPage(path) &&
        !Encode(converted, encoding, bytes))
        converted = qmHtmlWithCharacterReferences(converted, encoding, IsHelpContents(path));
    // For a page that got references this is the second attempt, on the changed text. If the
    // encoding name is unknown the page came back unchanged, fails here again and goes on to the
    // UTF-8 fallback.
    if (!Encode(converted, encoding, bytes))
    {
        // The fallback is UTF-8 itself, so when that was the encoding asked for there is nothing
        // else to try.
        if (IsSystemEncoding(encoding) || encoding.Lower() == "utf-8")
        {
            wxLogError(_("There was a problem converting to encoding %s while writing to %s."),
                       IsSystemEncoding(encoding) ? wxString("UTF-8") : encoding, path);
            return fail(true);
        }
        wxLogError(_("There was a problem converting to encoding %s while writing to %s. Using UTF-8 instead."),
                   encoding, path);
        effective = "UTF-8";
        // The empty name selects UTF-8 in Encode, by way of IsSystemEncoding.
        if (!Encode(converted, wxEmptyString, bytes))
        {
            wxLogError(_("There was a problem converting to encoding %s while writing to %s."), effective, path);
            return fail(true);
        }
    }
    // The mark follows the name the caller gave: a text that fell back to UTF-8 gets none.
    const bool mark = writeBOM && (IsSystemEncoding(encoding) || encoding.Lower() == "utf-8");
    static const unsigned char bom[3] = {0xEF, 0xBB, 0xBF};

    // This comes before the rename, so the new file never stands under the target's name with the
    // temporary file's own permissions.
    qmfs::GiveTargetPermissions(fd, target);

    // From here the first failed step makes the later writes and the sync be skipped, while the
    // close still runs.
    bool ok = true;
    if (mark)
        ok = qmfs::WriteAll(fd, bom, sizeof bom);
    if (ok && bytes.length() > 0)
        ok = qmfs::WriteAll(fd, bytes.data(), bytes.length());
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose content was never stored.
    if (ok && sync)
        ok = fsync(fd) == 0;
    // Some file systems report a failed write only at the close, so its result counts as much as
    // that of the writes.
    if (close(fd) != 0)
        ok = false;
    if (!ok)
    {
        wxLogError("Could not write to %s.", path);
        return fail(false);
    }

    if (rename(qmfs::Bytes(temp).c_str(), qmfs::Bytes(target).c_str()) != 0)
    {
        wxLogError("Could not rename %s to %s.\nPlease do the renaming manually.", temp, path);
        return fail(false);
    }
    // The rename has used up the temporary name, so only the hold on it is left to give up; there
    // is nothing to unlink.
    qmfs::ReleaseSaveTemporary(temp);
    // Syncing the file does not store its new name. The folder entry made by the rename needs a
    // sync of its own.
    if (sync)
        qmfs::SyncFolder(qmfs::FolderOf(target));
    qmfs::RemoveStaleSaveTemporaries(target);
    return true;
}

bool SaveTextFileAskingToRetry(const wxString& path, const wxString& text, wxWindow* parent,
                               const wxString& encoding, int lineEndMode, bool writeBOM, bool sync)
{
    // A failed save has removed its temporary file, so each round builds a new one from the same
    // text.
    while (!SaveTextFileThroughTemporary(path, text, encoding, lineEndMode, writeBOM, sync))
    {
        if (!AskToRetry(wxString::Format(_("Could not save %s.\nTry again?"), path), _("File Save Problem"), parent))
            return false;
    }
    return true;
}
} // namespace

bool wxSaveTextFileSafely(const wxString& path, const wxString& text, const wxString& encoding, int lineEndMode,
                          bool writeBOM)
{
    return SaveTextFileThroughTemporary(path, text, encoding, lineEndMode, writeBOM, true);
}

bool wxSaveTextFileWithRetry(const wxString& path, const wxString& text, wxWindow* parent, const wxString& encoding,
                             int lineEndMode, bool writeBOM)
{
    return SaveTextFileAskingToRetry(path, text, parent, encoding, lineEndMode, writeBOM, true);
}

bool wxSaveWorkFileWithRetry(const wxString& path, const wxString& text, wxWindow* parent, const wxString& encoding,
                             int lineEndMode, bool writeBOM)
{
    // Without the sync the save still goes through a temporary file and a rename; only the two
    // syncs, of the file and of its folder, are left out.
    return SaveTextFileAskingToRetry(path, text, parent, encoding, lineEndMode, writeBOM, false);
}

namespace
{
// Makes the backup of a replacement and answers the target the temporary file goes to (links resolved).
wxString SafeSavePrepareReplacement(const wxString& targetPath, const wxString& backupPath, bool keepBackup)
{
    // link() fails when the new name already exists, so an old backup has to go first.
    if (!backupPath.empty() && qmfs::Exists(backupPath))
        unlink(qmfs::Bytes(backupPath).c_str());
    const wxString target = qmfs::ResolveLinks(targetPath);
    if (keepBackup && !backupPath.empty() && qmfs::IsRegularFile(target))
    {
        // The old content stays under the backup name while the target is replaced, never moved away
        // from the target itself.
        wxLogNull quiet;
        // The link gives the old file a second name without copying its data. This holds only
        // because the target is replaced by another file: writing into the old one in place would
        // change the backup too. Where the file system has no hard links, a copy is made.
        if (link(qmfs::Bytes(target).c_str(), qmfs::Bytes(backupPath).c_str()) != 0)
            wxCopyFileLogged(target, backupPath, true);
    }
    return target;
}

bool SafeSavePlaceReplacement(const wxString& tempPath, const wxString& target, const wxString& targetPath)
{
    // On failure the temporary file stays and remains held, so the caller can try again with it or
    // must discard it.
    if (qmfs::PlaceFile(tempPath, target))
    {
        qmfs::ReleaseSaveTemporary(tempPath);
        qmfs::RemoveStaleSaveTemporaries(target);
        return true;
    }
    wxLogSysError(_("Failed to copy the file '%s' to '%s'"), tempPath, targetPath);
    return false;
}
} // namespace

bool wxReplaceFileSafely(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                         bool keepBackup, wxWindow* parent)
{
    // The backup is made once, before the loop. The retries repeat only the placing, so they do
    // not remove and rebuild it.
    const wxString target = SafeSavePrepareReplacement(targetPath, backupPath, keepBackup);
    while (!SafeSavePlaceReplacement(tempPath, target, targetPath))
    {
        if (!AskToRetry(wxString::Format(_("Sorry, could not write to %s.\nTry again?"), targetPath), _("File Saving"),
                        parent))
        {
            wxDiscardSaveTemporaryFile(tempPath);
            return false;
        }
    }
    return true;
}

bool wxReplaceFileOnce(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                       bool keepBackup)
{
    // The preparation is an argument of the placing, so the backup exists before the target is
    // touched.
    if (SafeSavePlaceReplacement(tempPath, SafeSavePrepareReplacement(targetPath, backupPath, keepBackup), targetPath))
        return true;
    wxDiscardSaveTemporaryFile(tempPath);
    return false;
}

bool wxOpenFileOutputStreamWithRetry(wxFileOutputStream*& stream, const wxString& path, wxWindow* parent,
                                     const wxString& prompt, const wxString& caption)
{
    // KeepIfOpened sets the pointer only on success, so this null is what the caller finds when
    // the user answers No.
    stream = nullptr;
    return OpenWithRetry(
        [&] {
            // Logging is silenced only until this attempt returns, so the question that follows is
            // the one message the user gets.
            wxLogNull quiet;
            wxFileOutputStream* s = new wxFileOutputStream(path);
            return KeepIfOpened(stream, s, s->IsOk());
        },
        path, parent, prompt, caption);
}

bool wxCreateFileWithRetry(wxFFile*& file, const wxString& path, wxWindow* parent, const wxString& prompt,
                           const wxString& caption)
{
    file = nullptr;
    return OpenWithRetry(
        [&] {
            // Mode "w" empties an existing file as soon as it opens, so the old content is gone
            // before the caller writes anything.
            wxFFile* f = new wxFFile(path, "w");
            return KeepIfOpened(file, f, f->IsOpened());
        },
        path, parent, prompt, caption);
}

bool wxOpenFileWithRetry(wxFile*& file, const wxString& path, wxWindow* parent, const wxString& prompt,
                         const wxString& caption)
{
    file = nullptr;
    return OpenWithRetry(
        [&] {
            wxFile* f = new wxFile(path, wxFile::write);
            return KeepIfOpened(file, f, f->IsOpened());
        },
        path, parent, prompt, caption);
}

bool wxCreateFileWithRetry(wxFFile& file, const wxString& path, wxWindow* parent, const wxString& prompt,
                           const wxString& caption)
{
    return OpenWithRetry(
        [&] {
            // wxFFile expects to be closed before it is opened again, so a file still open from
            // earlier use is closed first.
            if (file.IsOpened())
                file.Close();
            return file.Open(path, "w");
        },
        path, parent, prompt, caption);
}

bool wxOpenFileWithRetry(wxFile& file, const wxString& path, wxWindow* parent, const wxString& prompt,
                         const wxString& caption)
{
    // If the user answers No, the object is left closed, even when it came in open on another
    // file.
    return OpenWithRetry(
        [&] {
            if (file.IsOpened())
                file.Close();
            return file.Open(path, wxFile::write);
        },
        path, parent, prompt, caption);
}

wxString qmHtmlEncodingName(const wxString& encodingSetting)
{
    // The test is the one Encode uses, so for the system encoding the name in the page and the
    // bytes on disk are both UTF-8.
    return IsSystemEncoding(encodingSetting) ? wxString("UTF-8") : encodingSetting;
}

wxString qmHtmlWithCharacterReferences(const wxString& html, const wxString& encoding, bool plainPunctuation)
{
    wxCSConv conv(encoding);
    // UTF-8 holds every character, and for an unknown encoding there is no telling which ones fit,
    // so in both cases the page stays as it is.
    if (IsSystemEncoding(encoding) || !conv.IsOk())
        return html;
    // The typographic marks a writer's text is full of, as plain ones.
    static const struct
    {
        wxUniChar::value_type code;
        const char* plain;
    } standIns[] = {{0x2018, "'"}, {0x2019, "'"}, {0x201A, ","}, {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},
                    {0x2013, "-"}, {0x2014, "--"}, {0x2026, "..."}, {0x00A0, " "}, {0x20AC, "EUR"}};
    wxString out;
    out.reserve(html.length());
    for (wxUniChar c : html)
    {
        const wxUniChar::value_type code = c.GetValue();
        // The single character has no terminating zero, so the conversion below is given its
        // length of 1.
        const wchar_t one[1] = {wchar_t(code)};
        // A null destination makes the converter only measure, which tells whether the encoding
        // has the character. ASCII is passed on unasked, so the markup itself is never altered. In
        // ISO-8859-1 an é fits and stays, while U+2019 becomes "&#8217;", or a plain apostrophe
        // with plainPunctuation.
        if (code < 0x80 || conv.FromWChar(nullptr, 0, one, 1) != wxCONV_FAILED)
        {
            out += c;
            continue;
        }
        const char* plain = nullptr;
        if (plainPunctuation)
            for (const auto& standIn : standIns)
                if (standIn.code == code)
                    plain = standIn.plain;
        if (plain)
            out += plain;
        else if (plainPunctuation)
            out += '?';
        else
            out += wxString::Format("&#%u;", static_cast<unsigned>(code));
    }
    return out;
}
