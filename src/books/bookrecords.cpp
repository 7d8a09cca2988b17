#include "books/bookrecords.h"

#include "values/binarystream.h"

#include <wx/stream.h>
#include <wx/variant.h>

#include <vector>

namespace
{
// The smallest block on disk: an "END" record alone (its name's count and bytes, its type code).
const long BookRecordsSmallestBlock = 11;
} // namespace

bool qmBookCountFits(wxInputStream& stream, long count, long cap)
{
    if (count < 0 || count > cap)
        return false;
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset position = stream.TellI();
    if (length == wxInvalidOffset || position == wxInvalidOffset)
        return true;
    return count <= (length - position) / BookRecordsSmallestBlock;
}

bool qmReadBookPropertyBlock(wxDataInputStream& dataStream, bool utf8, wxString& name, wxString& value)
{
    std::vector<wxVariant> records;
    if (wxReadVariantBinaryBlock(dataStream, utf8, records) != wxNAMEDVALUE_END)
        return false;
    name.clear();
    value.clear();
    for (const wxVariant& record : records)
    {
        if (record.GetName() == wxT("property-name"))
            name = record.MakeString();
        else if (record.GetName() == wxT("property-value-string"))
            value = record.MakeString();
    }
    return true;
}

bool qmWriteBookPropertyBlock(wxDataOutputStream& dataStream, const wxString& name, const wxString& value)
{
    return wxWriteStringBinary(name, wxT("property-name"), dataStream) &&
           wxWriteStringBinary(value, wxT("property-value-string"), dataStream) && wxWriteVariantBinaryEnd(dataStream);
}
