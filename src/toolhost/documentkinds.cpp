/*
 * Sorts files into the tools' kinds, first by extension and then, where that tells nothing, by the
 * tag in their first bytes. The name tests look at the string alone. qmDocumentKindOfFile adds the
 * content, and the tests for loose text and for outlines build on it.
 */
#include "toolhost/documentkinds.h"

#include "foundation/files/fileops.h"

#include <wx/ffile.h>

#include <algorithm>

namespace
{
wxString DocumentKindExtension(const wxString& name)
{
    return wxGetFileExtension(name).Lower();
}
// The format tag a file of ours begins with: a 32-bit little-endian byte count, then the tag's bytes.
wxString DocumentKindFileTag(const wxString& path)
{
    wxFFile file;
    if (!wxFileExists(path) || !file.Open(path, wxT("rb")))
        return wxString();
    unsigned char count[4] = {};
    if (file.Read(count, sizeof count) != sizeof count)
        return wxString();
    // Bytes 9, 0, 0, 0 give 9, the length of "plotweave". The top byte is widened before its
    // shift, because as an int a value of 128 or more would reach the sign bit.
    const size_t length = count[0] | (count[1] << 8) | (count[2] << 16) | (size_t(count[3]) << 24);
    // No tag of ours is longer; anything else is not one of our files.
    char tag[32] = {};
    // The length is checked before the read, so the buffer cannot overrun. Plain text starting
    // "Once" gives a count of over a billion and stops here.
    if (length == 0 || length >= sizeof tag || file.Read(tag, length) != length)
        return wxString();
    return wxString::FromUTF8(tag, length);
}
} // namespace

bool IsPlotweaveFileName(const wxString& name)
{
    const wxString extension = DocumentKindExtension(name);
    return extension == wxT("pvk") || extension == wxT("fdx");
}

bool IsScrapbookFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qms");
}

bool IsNotebookFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qmn");
}

bool IsJournalFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qmj");
}

bool IsPinboardFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qmp");
}

int IsQuillmereDocumentFile(const wxString& name)
{
    const wxString extension = DocumentKindExtension(name);
    if (extension == wxT("qms"))
        return qmDOCUMENT_KIND_SCRAPBOOK;
    if (extension == wxT("pvk") || extension == wxT("xml") || extension == wxT("fdx"))
        return qmDOCUMENT_KIND_OUTLINE;
    if (extension == wxT("qmn"))
        return qmDOCUMENT_KIND_NOTEBOOK;
    if (extension == wxT("qmj"))
        return qmDOCUMENT_KIND_JOURNAL;
    if (extension == wxT("qmp"))
        return qmDOCUMENT_KIND_PINBOARD;
    return qmDOCUMENT_KIND_NONE;
}

int qmDocumentKindOfFile(const wxString& path)
{
    // A name of another kind ("notes.txt") never holds a tag of ours, so only the content is asked.
    const int byName = IsQuillmereDocumentFile(path);
    if (byName != qmDOCUMENT_KIND_NONE)
        return byName;
    const wxString tag = DocumentKindFileTag(path);
    if (tag == wxT("plotweave-utf8") || tag == wxT("plotweave") || tag == wxT("cuetrail"))
        return qmDOCUMENT_KIND_OUTLINE;
    if (tag == wxT("pinboard-utf8") || tag == wxT("pinboard"))
        return qmDOCUMENT_KIND_PINBOARD;
    return qmDOCUMENT_KIND_NONE;
}

bool qmIsTextOfNoTool(const wxString& path)
{
    // The name settles it: the file is not opened and need not exist.
    if (DocumentKindExtension(path) == wxT("txt"))
        return true;
    wxFFile file;
    if (qmDocumentKindOfFile(path) != qmDOCUMENT_KIND_NONE || !wxFileExists(path) || !file.Open(path, wxT("rb")))
        return false;
    char head[4096];
    const size_t got = file.Read(head, sizeof head);
    // An empty file is refused. Only the first 4096 bytes count, and UTF-16 text in Latin letters
    // fails because every second byte is zero.
    return got > 0 && std::find(head, head + got, '\0') == head + got;
}

bool qmIsPlotweaveFile(const wxString& path)
{
    // An ".xml" name fails both halves: it is no project name, yet its kind is already outline, so
    // its content is not asked.
    return IsPlotweaveFileName(path) ||
           (IsQuillmereDocumentFile(path) == qmDOCUMENT_KIND_NONE && qmDocumentKindOfFile(path) == qmDOCUMENT_KIND_OUTLINE);
}

wxString qmPlotweaveFileStem(const wxString& path)
{
    return qmDocumentStem(path, wxGetFileExtension(path).IsSameAs(wxT("fdx"), false) ? wxT("fdx") : wxT("pvk"));
}
