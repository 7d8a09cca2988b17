// The binary named-value stream: records of a name, a type code and a value, closed by "END".
#pragma once

#include <wx/string.h>
#include <wx/defs.h>

class WXDLLIMPEXP_FWD_BASE wxVariant;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_BASE wxInputStream;

#include <vector>

// What a record read found. Readers return false both at the end record and when the input broke
// off; this tells the two apart, so a truncated file is not taken for a complete, shorter one.
enum wxNamedValueRead
{
    wxNAMEDVALUE_RECORD,  // an ordinary record was read
    wxNAMEDVALUE_END,     // the block's end record was read
    wxNAMEDVALUE_DAMAGED  // the input ended early, held garbage or an unknown type
};

// Type codes of the binary records.
enum
{
    wxBINARY_VARIANT_LONG = 1,
    wxBINARY_VARIANT_DOUBLE = 2,
    wxBINARY_VARIANT_STRING = 3,
    wxBINARY_VARIANT_BOOL = 4
};

// The 80-bit extended real, most significant byte first, converted with our own code so the bytes do
// not depend on the compiler's long double.
void wxDoubleToExtendedBytes(double value, unsigned char bytes[10]);
double wxExtendedBytesToDouble(const unsigned char bytes[10]);
void wxWriteExtendedReal(wxDataOutputStream& stream, double value);
// False (value 0) when the input ends first.
bool wxReadExtendedReal(wxDataInputStream& stream, double& value);

// True when the value fits the 32-bit "long" of the stored formats.
inline bool wxFitsStoredLong(long long value) { return value >= -2147483648LL && value <= 2147483647LL; }

// Writes one record for a variant of type "string", "long", "double" or "bool"; false, with nothing
// written, for any other type and for a long outside the 32-bit range. Also false when the stream
// reports a write error.
bool wxWriteVariantBinary(const wxVariant& variant, wxDataOutputStream& stream);
bool wxWriteVariantBinaryEnd(wxDataOutputStream& stream);
bool wxWriteStringBinary(const wxString& value, const wxString& name, wxDataOutputStream& stream);
bool wxWriteLongBinary(long value, const wxString& name, wxDataOutputStream& stream);
bool wxWriteIntBinary(int value, const wxString& name, wxDataOutputStream& stream);
bool wxWriteDoubleBinary(double value, const wxString& name, wxDataOutputStream& stream);
bool wxWriteBoolBinary(bool value, const wxString& name, wxDataOutputStream& stream);

// Reads one record. True for an ordinary record; false at the end record (any record named "END", whose
// value is then in the variant) and when the record cannot be read (the variant keeps what it held).
// status, when given, tells which; after damage the stream also reports wxIsDataStreamDamaged.
bool wxReadVariantBinary(wxVariant& variant, wxDataInputStream& stream, bool utf8Strings,
                         wxNamedValueRead* status = nullptr);

// Reads records up to and including the end record into records (the end record itself is not kept).
// The entry point for readers of whole blocks and for checks of untrusted input; shows nothing.
wxNamedValueRead wxReadVariantBinaryBlock(wxDataInputStream& stream, bool utf8Strings,
                                          std::vector<wxVariant>& records);
