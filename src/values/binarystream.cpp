/*
 * Turns named variants into binary records and back. A record is a name, a 32-bit type code and a
 * value; the typed writers wrap their argument in a variant and go through one function, so the
 * layout is decided in one place. A block has to be closed with the end record, or its reader
 * reports damage. Reals take ten bytes, through a pair of conversions that mirror each other.
 */
#include "values/binarystream.h"

#include "foundation/files/datastreams.h"

#include <wx/datstrm.h>
#include <wx/variant.h>

#include <cmath>
#include <cstdint>

namespace
{
// The reader compares names with its own "END" literal, so the two have to change together.
const char kEndName[] = "END";

void SetStatus(wxNamedValueRead* status, wxNamedValueRead value)
{
    if (status)
        *status = value;
}
}

// Example: -2.5 is -0.625 times 2 to the power 2, so the exponent is 2 + 16382 = 0x4000, the sign
// bit makes it 0xC000 and the significand is 0xA000000000000000; the bytes are C0 00 A0 and seven
// zeros.
void wxDoubleToExtendedBytes(double value, unsigned char bytes[10])
{
    for (int i = 0; i < 10; ++i)
        bytes[i] = 0;
    // Negative zero compares equal to 0.0 too, so its sign is not stored.
    if (value == 0.0)
        return;

    unsigned exponent = 0;
    uint64_t significand = 0;
    const bool negative = std::signbit(value);
    if (std::isinf(value) || std::isnan(value))
    {
        // A NaN cannot be kept; it is stored as an infinity of its sign.
        exponent = 0x7FFF;
    }
    else
    {
        int e = 0;
        const double f = std::frexp(std::fabs(value), &e);  // 0.5 <= f < 1
        // The stored form has its leading 1 before the binary point, one place higher than frexp's
        // fraction, so the bias 16383 becomes 16382.
        exponent = static_cast<unsigned>(e + 16382);
        // With f below 1 the product stays under 2 to the power 64, and with f at least 0.5 the
        // top bit is set.
        significand = static_cast<uint64_t>(std::ldexp(f, 64));
    }
    const unsigned top = exponent | (negative ? 0x8000u : 0u);
    bytes[0] = static_cast<unsigned char>(top >> 8);
    bytes[1] = static_cast<unsigned char>(top & 0xFF);
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = static_cast<unsigned char>(significand >> (56 - 8 * i));
}

double wxExtendedBytesToDouble(const unsigned char bytes[10])
{
    const unsigned top = (static_cast<unsigned>(bytes[0]) << 8) | bytes[1];
    const bool negative = (top & 0x8000u) != 0;
    const int exponent = static_cast<int>(top & 0x7FFFu);
    // Each 32-bit half converts to a double exactly, which a single 64-bit number might not.
    uint32_t upper = 0, lower = 0;
    for (int i = 0; i < 4; ++i)
    {
        upper = (upper << 8) | bytes[2 + i];
        lower = (lower << 8) | bytes[6 + i];
    }
    double value;
    if (exponent == 0x7FFF)
        value = HUGE_VAL;
    else if (exponent == 0 && upper == 0 && lower == 0)
        value = 0.0;
    else
        value = std::ldexp(static_cast<double>(upper), exponent - 16383 - 31) +
                std::ldexp(static_cast<double>(lower), exponent - 16383 - 63);
    return negative ? -value : value;
}

void wxWriteExtendedReal(wxDataOutputStream& stream, double value)
{
    unsigned char bytes[10];
    wxDoubleToExtendedBytes(value, bytes);
    stream.Write8(bytes, 10);
}

bool wxReadExtendedReal(wxDataInputStream& stream, double& value)
{
    value = 0.0;
    std::string bytes;
    if (!wxReadDataStreamBytes(stream, 10, bytes))
        return false;
    value = wxExtendedBytesToDouble(reinterpret_cast<const unsigned char*>(bytes.data()));
    return true;
}

bool wxWriteVariantBinary(const wxVariant& variant, wxDataOutputStream& stream)
{
    const wxString type = variant.GetType();
    if (type == wxS("string"))
    {
        stream.WriteString(variant.GetName());
        stream.Write32(wxBINARY_VARIANT_STRING);
        stream.WriteString(variant.MakeString());
    }
    else if (type == wxS("long"))
    {
        const long value = variant.GetLong();
        // The record holds 32 bits; a wider value would come back as another number.
        if (!wxFitsStoredLong(value))
            return false;
        stream.WriteString(variant.GetName());
        stream.Write32(wxBINARY_VARIANT_LONG);
        // The casts keep the bits: -1 is stored as 0xFFFFFFFF, which the reader turns back into -1
        // even where long has 64 bits.
        stream.Write32(static_cast<wxUint32>(static_cast<wxInt32>(value)));
    }
    else if (type == wxS("bool"))
    {
        stream.WriteString(variant.GetName());
        stream.Write32(wxBINARY_VARIANT_BOOL);
        stream.Write32(variant.GetBool() ? 1 : 0);
    }
    else if (type == wxS("double"))
    {
        stream.WriteString(variant.GetName());
        stream.Write32(wxBINARY_VARIANT_DOUBLE);
        wxWriteExtendedReal(stream, variant.GetDouble());
    }
    else
        return false;
    // A write error shows only here, when part of the record may already be in the stream.
    return stream.IsOk();
}

bool wxWriteVariantBinaryEnd(wxDataOutputStream& stream)
{
    return wxWriteVariantBinary(wxVariant(wxString(kEndName), wxString(kEndName)), stream);
}

bool wxWriteStringBinary(const wxString& value, const wxString& name, wxDataOutputStream& stream)
{
    return wxWriteVariantBinary(wxVariant(value, name), stream);
}

bool wxWriteLongBinary(long value, const wxString& name, wxDataOutputStream& stream)
{
    return wxWriteVariantBinary(wxVariant(value, name), stream);
}

bool wxWriteIntBinary(int value, const wxString& name, wxDataOutputStream& stream)
{
    return wxWriteVariantBinary(wxVariant(static_cast<long>(value), name), stream);
}

bool wxWriteDoubleBinary(double value, const wxString& name, wxDataOutputStream& stream)
{
    return wxWriteVariantBinary(wxVariant(value, name), stream);
}

bool wxWriteBoolBinary(bool value, const wxString& name, wxDataOutputStream& stream)
{
    return wxWriteVariantBinary(wxVariant(value, name), stream);
}

bool wxReadVariantBinary(wxVariant& variant, wxDataInputStream& stream, bool utf8Strings,
                         wxNamedValueRead* status)
{
    // Damage is assumed until a whole record has been read, so the early returns need not set the
    // status.
    SetStatus(status, wxNAMEDVALUE_DAMAGED);
    wxString name;
    wxUint64 code = 0;
    // The name is read with the UTF-8 flag on, whatever utf8Strings says; that argument governs
    // only string values.
    if (!wxReadDataStreamStringChecked(stream, true, name) || !wxReadDataStreamUInt(stream, 4, code))
        return false;

    wxVariant value;
    switch (code)
    {
    case wxBINARY_VARIANT_LONG:
    {
        wxUint64 raw = 0;
        if (!wxReadDataStreamUInt(stream, 4, raw))
            return false;
        value = wxVariant(static_cast<long>(static_cast<wxInt32>(static_cast<wxUint32>(raw))), name);
        break;
    }
    case wxBINARY_VARIANT_DOUBLE:
    {
        double d = 0;
        if (!wxReadExtendedReal(stream, d))
            return false;
        value = wxVariant(d, name);
        break;
    }
    case wxBINARY_VARIANT_STRING:
    {
        wxString text;
        if (!wxReadDataStreamStringChecked(stream, utf8Strings, text))
            return false;
        value = wxVariant(text, name);
        break;
    }
    case wxBINARY_VARIANT_BOOL:
    {
        wxUint64 raw = 0;
        if (!wxReadDataStreamUInt(stream, 4, raw))
            return false;
        value = wxVariant(raw != 0, name);
        break;
    }
    default:
        // The value's length is unknown, so nothing after this record can be read in step.
        wxMarkDataStreamDamaged(stream);
        return false;
    }

    variant = value;
    // Tested after the value has been read, so the stream then stands just behind the end record.
    if (name == wxS("END"))
    {
        SetStatus(status, wxNAMEDVALUE_END);
        return false;
    }
    SetStatus(status, wxNAMEDVALUE_RECORD);
    return true;
}

// The loop stops on the first false, and the status of that last call is the result. Records read
// before damage stay in the vector, so a caller has to check the result before taking them as the
// whole block.
wxNamedValueRead wxReadVariantBinaryBlock(wxDataInputStream& stream, bool utf8Strings,
                                          std::vector<wxVariant>& records)
{
    records.clear();
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    wxVariant record;
    while (wxReadVariantBinary(record, stream, utf8Strings, &status))
        records.push_back(record);
    return status;
}
