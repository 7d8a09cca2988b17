// The header of an outline project file (".pvk"): a 32-bit byte count and the UTF-8 format tag
// ("plotweave-utf8"; "plotweave" and "cuetrail" mark older files whose texts are in the Windows code
// page), then the format version as a 10-byte extended real. The document's SaveToStream and
// LoadFromStream write and read the whole file; this is the check that decides whether a file is one of
// ours before it is opened for reading, from a byte stream and without a dialog.
#pragma once

#include <wx/defs.h>

#include <cstddef>

class WXDLLIMPEXP_FWD_BASE wxInputStream;

// A longer tag is refused unread: no file of ours has one.
constexpr size_t qmPROJECT_MAX_TAG_BYTES = 64;

enum
{
    qmPROJECT_HEADER_OK,         // a file of ours, version 3.0 or below
    qmPROJECT_HEADER_NEWER,      // a file of ours from a newer version
    qmPROJECT_HEADER_NOT_OURS,   // another tag, or a header that breaks off
    qmPROJECT_HEADER_UNREADABLE  // not even the tag's length could be read
};

// Reads the tag and the version. codePage becomes true for "plotweave-utf8", false for the older tags.
int qmReadProjectFileHeader(wxInputStream& stream, bool& codePage, double& version);
