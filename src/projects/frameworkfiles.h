// Writing and reading whole files for the project framework: opening for writing with a "Try
// again?" question, committing a temporary file over its target, read-only tests, temporary names,
// loading text in a chosen encoding with a fallback list, and copying between streams and files.
//
// The writers are the foundation's safe-saving helpers under the framework's names: a target is
// never deleted before its new content is in place, and the retry questions are
// "Sorry, could not write to %s.\nTry again?" under "File Saving Problem" ("File Saving" when a
// finished temporary file cannot be put in place).
#pragma once

#include "foundation/files/fileops.h"
#include "foundation/files/safesave.h"
#include "foundation/files/streamcopy.h"

#include <wx/log.h>
#include <wx/string.h>

#include <cstddef>

class wxFFile;
class wxFile;
class wxFileOutputStream;
class wxWindow;

// An empty message or caption means the default texts above; a null parent the top window. The
// caller owns the object it gets; it gets none when the user answers No.
inline bool pmOpenOutputStreamWithRetry(wxFileOutputStream*& stream, const wxString& path,
                                        wxWindow* parent = nullptr, const wxString& message = wxEmptyString,
                                        const wxString& caption = wxEmptyString)
{
    // A failed open is reported by the question alone.
    wxLogNull quiet;
    return wxOpenFileOutputStreamWithRetry(stream, path, parent, message, caption);
}
inline bool pmOpenFileWithRetry(wxFile*& file, const wxString& path, wxWindow* parent = nullptr,
                                const wxString& message = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxOpenFileWithRetry(file, path, parent, message, caption);
}
// The C-library form: the file opens with mode "w".
inline bool pmOpenCFileWithRetry(wxFFile*& file, const wxString& path, wxWindow* parent = nullptr,
                                 const wxString& message = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return wxCreateFileWithRetry(file, path, parent, message, caption);
}
inline bool pmOpenFileOutputStream(wxFileOutputStream*& stream, const wxString& path, wxWindow* parent = nullptr,
                                   const wxString& message = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return pmOpenOutputStreamWithRetry(stream, path, parent, message, caption);
}
inline bool pmOpenFileForWriting(wxFile*& file, const wxString& path, wxWindow* parent = nullptr,
                                 const wxString& message = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return pmOpenFileWithRetry(file, path, parent, message, caption);
}
inline bool pmOpenFileForWrite(wxFile*& file, const wxString& path, wxWindow* parent = nullptr,
                               const wxString& message = wxEmptyString, const wxString& caption = wxEmptyString)
{
    return pmOpenFileWithRetry(file, path, parent, message, caption);
}

// Puts the finished temporary file in place of the target, keeping the old target as the backup when
// asked. False when the user gives up.
inline bool pmSafeReplaceFile(const wxString& tempPath, const wxString& targetPath, const wxString& backupPath,
                              bool keepBackup, wxWindow* parent = nullptr)
{
    return wxReplaceFileSafely(tempPath, targetPath, backupPath, keepBackup, parent);
}

inline bool pmIsFileReadOnly(const wxString& path)
{
    return wxIsFileReadOnly(path);
}

// A new, empty file whose name begins with the prefix, in the temporary folder (or in the prefix's
// own folder when it names one). Empty when none could be made.
inline wxString pmCreateTempFileName(const wxString& prefix)
{
    return wxMakeTempFileName(prefix);
}

// Copies count bytes (to the end for a negative count); false when a read or a write fell short.
inline bool pmCopyStream(wxInputStream& in, wxOutputStream& out, wxFileOffset count)
{
    return wxCopyStreamBytes(in, out, count);
}
inline bool pmCopyFileToStream(wxOutputStream& out, const wxString& path)
{
    return wxCopyFileToStream(out, path);
}
inline bool pmCopyStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count)
{
    return wxWriteStreamToFile(in, path, count);
}

// Loads the whole file and decodes it with pmDecodeText. False, text unchanged, when the file cannot
// be read.
bool pmLoadTextFile(const wxString& path, wxString& text, const wxString& encoding = wxEmptyString,
                    bool quiet = false);

// Decodes all count bytes (a zero byte does not end the text). A byte-order mark chooses UTF-8 or
// UTF-16 and is dropped. Otherwise the named character set (empty or "<System>": UTF-8) is tried,
// then the fallback list; a fallback that worked is logged unless quiet, and a total failure always.
// True with no bytes (text unchanged) and when some character set decoded them.
bool pmDecodeText(const char* bytes, size_t count, const wxString& encoding, wxString& text,
                  const wxString& fileName, bool quiet = false);

// The character sets tried after the requested one, in order, ending with "<local>".
wxArrayString pmGetFallbackEncodings();
