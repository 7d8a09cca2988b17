/*
 * Reads a four-byte count and accepts it only when it is within the cap and the bytes left could
 * hold that many items; a stream that cannot tell its length skips the second test.
 */
#include "recorddb/storedcounts.h"

#include "foundation/files/datastreams.h"

#include <wx/datstrm.h>
#include <wx/stream.h>

namespace
{
// -1 when the stream cannot tell its length or position.
wxFileOffset StoredCountsBytesLeft(wxInputStream& stream)
{
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset position = stream.TellI();
    if (length == wxInvalidOffset || position == wxInvalidOffset || position > length)
        return -1;
    return length - position;
}
} // namespace

bool wbReadStoredCount(wxInputStream& stream, wxDataInputStream& dataStream, unsigned cap, size_t minBytesEach,
                       wxUint32& count)
{
    wxUint64 raw = 0;
    count = 0;
    if (!wxReadDataStreamUInt(dataStream, 4, raw))
        return false;
    const wxFileOffset left = StoredCountsBytesLeft(stream);
    // With 100 bytes left and 8 per item, 12 passes (96) and 13 fails (104).
    if (raw > cap || (left >= 0 && raw * minBytesEach > static_cast<wxUint64>(left)))
    {
        wxMarkDataStreamDamaged(dataStream);
        return false;
    }
    count = static_cast<wxUint32>(raw);
    return true;
}
