/*
 * Turns the bytes of a text import into lines and recognises, by the markers at their start, files
 * that are not plain text. The recogniser tries a table of binary markers, then the document
 * formats, and gives a translated kind that the refusal message takes in. Peeking puts the bytes
 * it took back into the stream, so it has to come before the line reader, which uses the stream
 * up. The line reader does not ask for the kind itself. It decodes the whole file before it adds
 * the first line, so a failure leaves the buffer empty.
 */
#include "outline/importexport/textlines.h"

#include "foundation/encodings/unicodeforms.h"
#include "foundation/files/streamcopy.h"
#include "foundation/files/textfiles.h"

#include <wx/intl.h>
#include <wx/strconv.h>
#include <wx/stream.h>
#include <wx/textbuf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace
{
void TextLinesSetMessage(wxString* message, const wxString& text)
{
    if (message)
        *message = text;
}

bool TextLinesReadAll(wxInputStream& stream, std::string& bytes)
{
    // Any end other than Whole counts as failure, so a text cut short by a read error is not
    // imported as if it were complete.
    return wxReadStreamToEnd(stream, bytes.max_size(), bytes) == qmStreamReadEnd::Whole;
}
bool TextLinesStartsWith(const char* bytes, size_t size, const char* prefix)
{
    // The size test comes first so that memcmp stays inside the bytes. strlen stops at a zero
    // byte, so a marker that holds one has to go through TextLinesHasAt with its length.
    const size_t length = std::strlen(prefix);
    return size >= length && std::memcmp(bytes, prefix, length) == 0;
}

// The bytes from the first that is not a byte-order mark or white space, lowered, up to a short length.
std::string TextLinesLoweredHead(const char* bytes, size_t size)
{
    size_t start = 0;
    if (TextLinesStartsWith(bytes, size, "\xEF\xBB\xBF"))
        start = 3;
    // The cast matters: isspace and tolower are undefined for negative values, which bytes above
    // 0x7F are where char is signed.
    while (start < size && std::isspace(static_cast<unsigned char>(bytes[start])))
        start++;
    // The 256 bytes count from the first one kept, so white space before the markup does not use
    // up the limit. A head of "  <HTML>" comes out as "<html>".
    std::string head(bytes + start, std::min<size_t>(size - start, 256));
    for (char& c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head;
}
} // namespace

namespace
{
bool TextLinesHasAt(const char* bytes, size_t size, size_t offset, const char* marker, size_t length)
{
    // A file too short for the marker simply does not match: "ustar" at 257 needs at least 262
    // bytes.
    return size >= offset + length && std::memcmp(bytes + offset, marker, length) == 0;
}

// A zipped package holding a document names its parts in the first entries; anything else zipped is an
// archive.
bool TextLinesZippedDocument(const char* bytes, size_t size)
{
    // Built with a length, because zip headers contain zero bytes. The part names stand behind
    // those headers, so they are searched for anywhere in the head and not at a fixed place.
    const std::string head(bytes, std::min<size_t>(size, 512));
    for (const char* part : {"mimetype", "[Content_Types].xml", "_rels/", "word/", "docProps/", "META-INF/"})
        if (head.find(part) != std::string::npos)
            return true;
    return false;
}

// Files a writer may pick by mistake (pictures, sounds, videos, archives, programs), known by the marker
// their formats begin with.
wxString TextLinesDescribeBinaryFile(const char* bytes, size_t size)
{
    // The first matching row wins. Some literals are split in two because a hex escape would
    // otherwise swallow a following hex digit, as the 7 after \xFD.
    const struct
    {
        // Offset 8 also means "inside a RIFF file": the loop below then demands "RIFF" at byte 0,
        // so a format of another family with its marker at 8 would not be found.
        size_t offset;
        const char* marker;
        // Given by hand because markers may hold zero bytes. The 16 for SQLite takes in the zero
        // that ends the literal.
        size_t length;
        // Only marked for translation here; the lookup happens when a row matches.
        const char* kind;
    } kMarkers[] = {
        {0, "\x89PNG\r\n\x1A\n", 8, wxTRANSLATE("a picture (PNG)")},
        {0, "\xFF\xD8\xFF", 3, wxTRANSLATE("a picture (JPEG)")},
        {0, "GIF87a", 6, wxTRANSLATE("a picture (GIF)")},
        {0, "GIF89a", 6, wxTRANSLATE("a picture (GIF)")},
        {0, "II*\0", 4, wxTRANSLATE("a picture (TIFF)")},
        {0, "MM\0*", 4, wxTRANSLATE("a picture (TIFF)")},
        {8, "WEBP", 4, wxTRANSLATE("a picture (WebP)")},
        {8, "WAVE", 4, wxTRANSLATE("a sound file (WAV)")},
        {8, "AVI ", 4, wxTRANSLATE("a video (AVI)")},
        {0, "ID3", 3, wxTRANSLATE("a sound file (MP3)")},
        {0, "\xFF\xFB", 2, wxTRANSLATE("a sound file (MP3)")},
        {0, "\xFF\xF3", 2, wxTRANSLATE("a sound file (MP3)")},
        {0, "\xFF\xF2", 2, wxTRANSLATE("a sound file (MP3)")},
        {0, "OggS", 4, wxTRANSLATE("a sound file (Ogg)")},
        {0, "fLaC", 4, wxTRANSLATE("a sound file (FLAC)")},
        {4, "ftyp", 4, wxTRANSLATE("a sound or video file (MP4)")},
        {0, "\x1A\x45\xDF\xA3", 4, wxTRANSLATE("a video (Matroska or WebM)")},
        {0, "\x1F\x8B", 2, wxTRANSLATE("a compressed archive (gzip)")},
        {0, "BZh", 3, wxTRANSLATE("a compressed archive (bzip2)")},
        {0, "\xFD" "7zXZ\0", 6, wxTRANSLATE("a compressed archive (xz)")},
        {0, "7z\xBC\xAF\x27\x1C", 6, wxTRANSLATE("a compressed archive (7-Zip)")},
        {0, "Rar!\x1A\x07", 6, wxTRANSLATE("a compressed archive (RAR)")},
        {257, "ustar", 5, wxTRANSLATE("an archive (tar)")},
        {0, "\x7F" "ELF", 4, wxTRANSLATE("a program")},
        {0, "SQLite format 3", 16, wxTRANSLATE("a database (SQLite)")},
    };
    // "RIFF" files say what they hold at byte 8.
    for (const auto& marker : kMarkers)
        if ((marker.offset != 8 || TextLinesStartsWith(bytes, size, "RIFF")) &&
            TextLinesHasAt(bytes, size, marker.offset, marker.marker, marker.length))
            return wxGetTranslation(marker.kind);
    // A bitmap's two reserved words are zero: a text that begins with "BM" has no such bytes.
    if (TextLinesStartsWith(bytes, size, "BM") && TextLinesHasAt(bytes, size, 6, "\0\0\0\0", 4))
        return _("a picture (BMP)");
    // A package with document parts is let through, and qmDescribeNonTextDocument names it later.
    if (TextLinesStartsWith(bytes, size, "PK\x03\x04") && !TextLinesZippedDocument(bytes, size))
        return _("an archive (ZIP)");
    return wxString();
}
} // namespace

wxString qmDescribeNonTextDocument(const char* bytes, size_t size)
{
    if (!bytes)
        return wxString();
    // Has to precede the "PK" test below: plain archives are answered here, so what is still
    // zipped there is a document package.
    const wxString binary = TextLinesDescribeBinaryFile(bytes, size);
    if (!binary.empty())
        return binary;
    const std::string head = TextLinesLoweredHead(bytes, size);
    if (head.compare(0, 5, "{\\rtf") == 0)
        return _("a Rich Text Format (.rtf) document");
    if (TextLinesStartsWith(bytes, size, "%PDF-"))
        return _("a PDF document");
    if (TextLinesStartsWith(bytes, size, "PK\x03\x04"))
        return _("a word-processor document (OpenDocument .odt, Word .docx or another zipped package)");
    if (TextLinesStartsWith(bytes, size, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return _("a Word 97-2003 (.doc) document");
    if (head.compare(0, 14, "<!doctype html") == 0 || head.compare(0, 5, "<html") == 0)
        return _("an HTML page");
    // XHTML may open with an XML declaration, so the root element is looked for further on in the
    // head.
    if (head.compare(0, 5, "<?xml") == 0 && head.find("<html") != std::string::npos)
        return _("an HTML page");
    // Tested after HTML, so a page with an embedded drawing is still called a page.
    if (head.compare(0, 4, "<svg") == 0 || (head.compare(0, 5, "<?xml") == 0 && head.find("<svg") != std::string::npos))
        return _("a picture (SVG)");
    return wxString();
}

wxString qmNonTextDocumentMessage(const wxString& kind)
{
    return wxString::Format(_("Sorry, this file is %s, which the text import cannot read: it reads plain text "
                              "only.\n\nPlease choose a plain text file (.txt). A document made in another "
                              "program can be saved there as plain text, and imported."),
                            kind);
}

wxString qmPeekNonTextDocument(wxInputStream& stream)
{
    // Long enough for the farthest marker in the table, which ends at byte 262.
    char head[512];
    stream.Read(head, sizeof head);
    // May be less than the array for a short file; only this many bytes are put back and examined,
    // as the rest of the array is not set.
    const size_t got = stream.LastRead();
    if (got > 0)
        stream.Ungetch(head, got);
    return qmDescribeNonTextDocument(head, got);
}

bool qmReadTextLines(wxInputStream& stream, const wxString& encoding, wxTextBuffer& lines, wxString* message)
{
    // Emptied before anything can fail, so every failing return leaves no old lines behind.
    lines.Clear();
    std::unique_ptr<wxCSConv> named;
    if (!encoding.empty())
    {
        named.reset(new wxCSConv(encoding));
        if (!named->IsOk())
        {
            TextLinesSetMessage(message, wxString::Format(_("Sorry, the character set %s is not known."), encoding));
            return false;
        }
    }

    std::string bytes;
    if (!TextLinesReadAll(stream, bytes))
    {
        TextLinesSetMessage(message, _("Sorry, the file could not be read."));
        return false;
    }
    if (bytes.empty())
        return true;

    // The length is given, so bytes of value 0 stay in the text instead of ending it. A number that
    // names no character (a damaged UTF-16 pair, one beyond U+10FFFF) becomes U+FFFD.
    wxString text;
    bool decoded = false;
    if (!named)
        decoded = wxDecodeMarkedTextBytes(bytes.data(), bytes.size(), text);
    else
    {
        // The first call only counts the wide characters and reports bytes that do not fit the
        // character set; the second fills a buffer of exactly that length.
        const size_t length = named->ToWChar(nullptr, 0, bytes.data(), bytes.size());
        if (length != wxCONV_FAILED)
        {
            wxWCharBuffer wide(length);
            named->ToWChar(wide.data(), length, bytes.data(), bytes.size());
            text.assign(wide.data(), length);
            qmReplaceNonCharacters(text);
            decoded = true;
        }
    }
    // Swapping with an empty string frees the memory, which clear() need not do, so the raw bytes
    // are not held beside the text and its lines.
    std::string().swap(bytes);
    if (!decoded)
    {
        TextLinesSetMessage(message, wxString::Format(_("Sorry, the file is not text in the character set %s."),
                                                      encoding.empty() ? wxString(wxS("UTF-8")) : encoding));
        return false;
    }

    size_t start = 0;
    const size_t size = text.length();
    // The iterator moves in step with the index because indexing a wxString can cost a walk from
    // its start in builds that store UTF-8.
    wxString::const_iterator it = text.begin();
    for (size_t i = 0; i < size; ++i, ++it)
    {
        const wxUniChar c = *it;
        if (c != '\n' && c != '\r')
            continue;
        wxTextFileType type = wxTextFileType_Unix;
        const size_t lineLength = i - start;
        if (c == '\r')
        {
            type = wxTextFileType_Mac;
            wxString::const_iterator next = it;
            ++next;
            // The bound is checked before the iterator is read, so a "\r" as the last character
            // stays a line end of its own.
            if (i + 1 < size && *next == '\n')
            {
                type = wxTextFileType_Dos;
                // Steps over the "\n" so that it does not make an extra empty line. With "a\r\nb"
                // the line "a" is added, start becomes 3 and "b" follows after the loop.
                ++i;
                ++it;
            }
        }
        lines.AddLine(text.substr(start, lineLength), type);
        start = i + 1;
    }
    // A text that ends with a line end gets no empty line after it: for "a\n" start is 2, equal to
    // the size.
    if (start < size)
        lines.AddLine(text.substr(start), wxTextFileType_None);
    return true;
}
