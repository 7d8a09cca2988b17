/*
 * Reads a stream into memory up to a limit and turns such bytes into text, choosing the decoder by
 * the byte-order mark.
 */
#include "spelling/spellingtext.h"

#include "foundation/encodings/unicodeforms.h"
#include "foundation/files/streamcopy.h"

#include <wx/convauto.h>
#include <wx/stream.h>

wxString qmDecodeSpellingText(const std::string& bytes, bool* damaged)
{
    bool broken = false;
    wxString text;
    size_t markLength = 0;
    const wxBOM mark = wxConvAuto::DetectBOM(bytes.data(), bytes.size());
    // GetBOMChars accepts only a real mark; otherwise markLength stays 0. For the bytes EF BB BF
    // 61 it gives 3, leaving one byte to decode.
    if (mark != wxBOM_None && mark != wxBOM_Unknown)
        wxConvAuto::GetBOMChars(mark, &markLength);
    switch (mark)
    {
    case wxBOM_UTF32BE:
    case wxBOM_UTF32LE:
        text = qmDecodeUtf32(bytes.data() + markLength, bytes.size() - markLength, mark == wxBOM_UTF32BE, &broken);
        break;
    case wxBOM_UTF16BE:
    case wxBOM_UTF16LE:
        text = qmDecodeUtf16(bytes.data() + markLength, bytes.size() - markLength, mark == wxBOM_UTF16BE, &broken);
        break;
    default:
    {
        const char* start = bytes.data() + markLength;
        const size_t length = bytes.size() - markLength;
        // Latin-1 has a character for every byte, so this second decoding cannot fail; it replaces
        // whatever text held.
        if (!qmDecodeUtf8(start, length, text, &broken))
            text = wxString(start, wxConvISO8859_1, length);
        break;
    }
    }
    if (damaged)
        *damaged = broken;
    return text;
}

bool qmReadSpellingBytes(wxInputStream& in, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    return wxReadStreamToEnd(in, maxBytes, bytes) == qmStreamReadEnd::Whole;
}
