// Counts read from stored records (schemas, records) are checked before anything is read for them: against
// a cap, and against the bytes that remain when the stream knows its length, so that a damaged count ends
// the read at once instead of driving a loop or an allocation.
#pragma once

#include <wx/defs.h>

#include <cstddef>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;

// The least a typed named-value record takes: the byte counts of its type name and name.
constexpr size_t wbSTORED_VALUE_RECORD_MIN_BYTES = 8;

// Reads a uint32 count. False, with the data stream marked damaged, when the input ends, the count exceeds
// the cap, or count times minBytesEach exceeds what the stream still holds.
bool wbReadStoredCount(wxInputStream& stream, wxDataInputStream& dataStream, unsigned cap, size_t minBytesEach,
                       wxUint32& count);
