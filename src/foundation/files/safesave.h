// Saving files so that a crash or a full disk never leaves a target half written, and the prompts
// that let the user try again when a file cannot be written.
//
// Every save writes a temporary file in the target's own folder, syncs it and renames it over the
// target, so the target always holds either its old or its new content. The target's permissions are
// kept; a target that is a symbolic link keeps the link and the file it points at gets the content.
#pragma once
#include <wx/string.h>

#include <type_traits>

class wxWindow;
class wxFileOutputStream;
class wxFFile;
class wxFile;

// Writes text to path through a temporary file. encoding: empty or "<System>" for UTF-8, else a
// character-set name (falls back to UTF-8 when the text does not fit it). lineEndMode: 0 unchanged,
// 1 and 3 CR LF, anything else LF. The byte-order mark is written only for UTF-8.
bool wxSaveTextFileSafely(const wxString& path, const wxString& text, const wxString& encoding = wxEmptyString,
                          int lineEndMode = 0, bool writeBOM = false);
inline bool SaveTextFileSafely(const wxString& path, const wxString& text, const wxString& encoding = wxEmptyString,
                               int lineEndMode = 0, bool writeBOM = false)
{
    return wxSaveTextFileSafely(path, text, encoding, lineEndMode, writeBOM);
}

// As wxSaveTextFileSafely, asking "Try again?" until it succeeds or the user answers No.
// The name of the encoding a page is written in, for its charset: the setting's own name, or "UTF-8" for
// the system's encoding, however the setting names it (empty, "<System>", "default"). A page once said
// "charset=default", which no browser or help viewer knows.
wxString qmHtmlEncodingName(const wxString& encodingSetting);
// The page with every character the encoding cannot hold written as a character reference ("&#8217;").
// Pages saved under an HTML ending (".htm", ".html", ".xhtml", ".hhc", ".hhk") get this when they are written.
// With plainPunctuation, curly quotes, dashes, the ellipsis, the no-break space and the euro sign become
// plain stand-ins and any other such character "?" instead: for a help book's contents and index, where the
// help viewer reads no references and shows an entry holding one with no name at all.
wxString qmHtmlWithCharacterReferences(const wxString& html, const wxString& encoding, bool plainPunctuation = false);

bool wxSaveTextFileWithRetry(const wxString& path, const wxString& text, wxWindow* parent = nullptr,
                             const wxString& encoding = wxEmptyString, int lineEndMode = 0, bool writeBOM = false);
inline bool SaveTextFileWithRetry(const wxString& path, const wxString& text, wxWindow* parent = nullptr,
                                  const wxString& encoding = wxEmptyString, int lineEndMode = 0,
                                  bool writeBOM = false)
{
    return wxSaveTextFileWithRetry(path, text, parent, encoding, lineEndMode, writeBOM);
}

// As wxSaveTextFileWithRetry, for a file of a private work folder that a later step packs into the real
// target, which that step syncs once: the file itself is not synced, which for the thousands of pages of
// a large export would cost far more than writing them. Never for a file the user keeps.
bool wxSaveWorkFileWithRetry(const wxString& path, const wxString& text, wxWindow* parent = nullptr,
                             const wxString& encoding = wxEmptyString, int lineEndMode = 0, bool writeBOM = false);

// Callers that give only an encoding (no window, line ends unchanged, no mark).
inline bool wxSaveTextFileWithRetry(const wxString& path, const wxString& text, const wxString& encoding)
{
    return wxSaveTextFileWithRetry(path, text, nullptr, encoding, 0, false);
}
inline bool SaveTextFileWithRetry(const wxString& path, const wxString& text, const wxString& encoding)
{
    return wxSaveTextFileWithRetry(path, text, nullptr, encoding, 0, false);
}

// Puts a finished temporary file in place of the target in one step. With keepBackup the old target is
// kept under backupPath (hard link or copy, made before the swap). Asks to try again on failure;
// false when the user gives up (the temporary file is then removed).
bool wxReplaceFileSafely(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                         bool keepBackup, wxWindow* parent = nullptr);
inline bool ReplaceFileSafely(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                              bool keepBackup, wxWindow* parent = nullptr)
{
    return wxReplaceFileSafely(tempPath, targetPath, backupPath, keepBackup, parent);
}
// The same replacement without the question: false at once when the temporary file cannot be put in place
// (it is then removed). For savers that ask the writer themselves after a failed save (the file-saving
// problem dialog), so that one failure gives one question.
bool wxReplaceFileOnce(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                       bool keepBackup);
// Callers that pass a second flag (always false) where the window goes: the top window is the parent.
// Only a real bool selects this form, so a NULL or 0 parent still means "no window" without ambiguity.
template <typename Flag, typename = std::enable_if_t<std::is_same<Flag, bool>::value>>
inline bool wxReplaceFileSafely(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                                bool keepBackup, Flag)
{
    return wxReplaceFileSafely(tempPath, targetPath, backupPath, keepBackup, static_cast<wxWindow*>(nullptr));
}
template <typename Flag, typename = std::enable_if_t<std::is_same<Flag, bool>::value>>
inline bool ReplaceFileSafely(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                              bool keepBackup, Flag)
{
    return wxReplaceFileSafely(tempPath, targetPath, backupPath, keepBackup, static_cast<wxWindow*>(nullptr));
}

// Open a file for writing, asking to try again while it cannot be opened. An empty prompt means
// "Sorry, could not write to %s.\nTry again?" (%s is the path), an empty caption "File Saving Problem".
// The caller owns the object it gets; it gets none when the user answers No.
bool wxOpenFileOutputStreamWithRetry(wxFileOutputStream*& stream, const wxString& path, wxWindow* parent = nullptr,
                                     const wxString& prompt = wxEmptyString,
                                     const wxString& caption = wxEmptyString);
bool wxCreateFileWithRetry(wxFFile*& file, const wxString& path, wxWindow* parent = nullptr,
                           const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString);
bool wxOpenFileWithRetry(wxFile*& file, const wxString& path, wxWindow* parent = nullptr,
                         const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString);

// The same for a file object the caller already has.
bool wxCreateFileWithRetry(wxFFile& file, const wxString& path, wxWindow* parent = nullptr,
                           const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString);
bool wxOpenFileWithRetry(wxFile& file, const wxString& path, wxWindow* parent = nullptr,
                         const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString);
inline bool CreateFileWithRetry(wxFFile& file, const wxString& path, wxWindow* parent = nullptr,
                                const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxCreateFileWithRetry(file, path, parent, prompt, caption);
}
inline bool OpenFileWithRetry(wxFile& file, const wxString& path, wxWindow* parent = nullptr,
                              const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxOpenFileWithRetry(file, path, parent, prompt, caption);
}

inline bool wxOpenFileOutputStreamWithRetry(wxFileOutputStream** stream, const wxString& path,
                                            wxWindow* parent = nullptr, const wxString& prompt = wxEmptyString,
                                            const wxString& caption = wxEmptyString)
{
    return wxOpenFileOutputStreamWithRetry(*stream, path, parent, prompt, caption);
}
inline bool wxCreateFileWithRetry(wxFFile** file, const wxString& path, wxWindow* parent = nullptr,
                                  const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxCreateFileWithRetry(*file, path, parent, prompt, caption);
}
inline bool wxOpenFileWithRetry(wxFile** file, const wxString& path, wxWindow* parent = nullptr,
                                const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxOpenFileWithRetry(*file, path, parent, prompt, caption);
}

inline bool OpenFileOutputStreamWithRetry(wxFileOutputStream*& stream, const wxString& path,
                                          wxWindow* parent = nullptr, const wxString& prompt = wxEmptyString,
                                          const wxString& caption = wxEmptyString)
{
    return wxOpenFileOutputStreamWithRetry(stream, path, parent, prompt, caption);
}
inline bool OpenFileOutputStreamWithRetry(wxFileOutputStream** stream, const wxString& path,
                                          wxWindow* parent = nullptr, const wxString& prompt = wxEmptyString,
                                          const wxString& caption = wxEmptyString)
{
    return wxOpenFileOutputStreamWithRetry(*stream, path, parent, prompt, caption);
}
inline bool CreateFileWithRetry(wxFFile*& file, const wxString& path, wxWindow* parent = nullptr,
                                const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxCreateFileWithRetry(file, path, parent, prompt, caption);
}
inline bool CreateFileWithRetry(wxFFile** file, const wxString& path, wxWindow* parent = nullptr,
                                const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxCreateFileWithRetry(*file, path, parent, prompt, caption);
}
inline bool OpenFileWithRetry(wxFile*& file, const wxString& path, wxWindow* parent = nullptr,
                              const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxOpenFileWithRetry(file, path, parent, prompt, caption);
}
inline bool OpenFileWithRetry(wxFile** file, const wxString& path, wxWindow* parent = nullptr,
                              const wxString& prompt = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxOpenFileWithRetry(*file, path, parent, prompt, caption);
}

// Copies a file (failing when the destination exists unless overwrite); logs the failure.
bool wxCopyFileLogged(const wxString& source, const wxString& destination, bool overwrite = true);

// Moves a file, copying when a rename is impossible; logs the failure.
bool wxRenameFileLogged(const wxString& source, const wxString& destination);

// Line ends as the save modes want them (see wxSaveTextFileSafely).
void wxConvertLineEndings(wxString& text, int lineEndMode);
int wxEffectiveLineEndMode(int lineEndMode);

// The temporary file a save writes before wxReplaceFileSafely puts it in place of target: hidden and
// beside the (link-resolved) target, ".<name>.tmp-XXXXXX", the one pattern of every save's temporary file,
// and held by this save until it is put in place or discarded. A successful save removes the temporary
// files of its target that no running save holds (those of a save that was killed). Empty (logged) when
// none could be made.
wxString wxMakeSaveTemporaryFile(const wxString& target);
// A save that gives up: removes its temporary file and lets go of it.
void wxDiscardSaveTemporaryFile(const wxString& temporary);

// Makes a new empty file named from prefix (its folder, or the temporary folder when it has none, and
// its name as the start of the file name). Empty when none could be made.
wxString wxMakeTempFileName(const wxString& prefix);
