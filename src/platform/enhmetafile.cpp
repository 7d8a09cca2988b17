/*
 * Recognises an enhanced metafile by its first 88 bytes and keeps its two rectangles. The
 * constructor does all the file work; the getters answer from the stored header once m_ok is set.
 */
#include "platform/enhmetafile.h"

#include <wx/log.h>
#include <wx/ffile.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxEnhMetaFile, wxObject);

namespace {

const size_t kHeaderSize = 88; // the fixed part of the header record
const unsigned long kSignature = 0x464D4520; // " EMF"

unsigned long U32(const unsigned char* p)
{
    // Little-endian on any host. The top byte is widened first so that its high bit does not shift
    // into an int's sign.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

int S32(const unsigned char* p)
{
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(U32(p))));
}

} // namespace

bool qmLooksLikeEnhancedMetafile(const unsigned char* bytes, size_t size)
{
    // The size test comes first because the others read as far as byte 43.
    return size >= kHeaderSize && U32(bytes) == 1 && U32(bytes + 40) == kSignature && U32(bytes + 4) >= kHeaderSize;
}

wxEnhMetaFile::wxEnhMetaFile(const wxString& file) : m_fileName(file)
{
    if (file.empty())
        return;
    wxFFile in;
    {
        // A file that cannot be opened just leaves m_ok false, without a logged error.
        wxLogNull quiet;
        if (!in.Open(file, "rb"))
            return;
    }
    unsigned char bytes[kHeaderSize];
    if (in.Read(bytes, kHeaderSize) != kHeaderSize || !qmLooksLikeEnhancedMetafile(bytes, kHeaderSize))
        return;
    m_header.boundsLeft = S32(bytes + 8);
    m_header.boundsTop = S32(bytes + 12);
    m_header.boundsRight = S32(bytes + 16);
    m_header.boundsBottom = S32(bytes + 20);
    m_header.frameLeft = S32(bytes + 24);
    m_header.frameTop = S32(bytes + 28);
    m_header.frameRight = S32(bytes + 32);
    m_header.frameBottom = S32(bytes + 36);
    m_ok = true;
}

bool wxEnhMetaFile::GetHeader(wxEnhMetaFileHeader& header) const
{
    if (!m_ok)
        return false;
    header = m_header;
    return true;
}

wxSize wxEnhMetaFile::GetSize() const
{
    if (!m_ok)
        return wxDefaultSize;
    // Both edges count: bounds from 0 to 99 are 100 pixels.
    return wxSize(m_header.boundsRight - m_header.boundsLeft + 1, m_header.boundsBottom - m_header.boundsTop + 1);
}

bool wxEnhMetaFile::Play(wxDC* WXUNUSED(dc), wxRect* WXUNUSED(rect))
{
    return false;
}
