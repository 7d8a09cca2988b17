// Checks that the e-book stream readers make before they believe a stated count: a block or record that
// the rest of the input cannot hold is not there, so a damaged or hostile count allocates nothing.
#pragma once

#include <wx/defs.h>
#include <wx/filefn.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;

// The bytes of an end record of the typed named-value stream: no block is shorter.
wxFileOffset ebStreamSmallestBlock();

// The fewest bytes any record of the typed stream takes: its type name and its name each begin with a
// 32-bit length.
constexpr wxFileOffset ebSTREAM_SMALLEST_RECORD = 8;

// Whether count items of at least smallest bytes each fit in what is left of the input, and count is at
// most cap. A count of 0 or less always fits; an input that does not know its length is only held to
// the cap.
bool ebStreamCountFits(wxInputStream* stream, long count, wxFileOffset smallest, long cap);
