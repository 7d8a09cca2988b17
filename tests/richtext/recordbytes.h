// Builds expected record bytes for the rich-text store tests from plain lists of records, through the
// named-value writers of the values library rather than the code under test.
#pragma once

#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/variant.h>

#include <string>
#include <vector>

// One record; kind 'E' is a terminator, 'R' raw 32-bit values (tab stops) or raw bytes.
struct qmRecord
{
    char kind; // 'S' string, 'L' long, 'B' bool, 'E' end, 'T' raw int32, 'X' raw bytes
    wxString name;
    wxString text;
    long number = 0;
    std::string raw;
};

inline qmRecord qmStr(const wxString& name, const wxString& value) { return {'S', name, value, 0, {}}; }
inline qmRecord qmLong(const wxString& name, long value) { return {'L', name, wxString(), value, {}}; }
inline qmRecord qmBool(const wxString& name, bool value) { return {'B', name, wxString(), value ? 1 : 0, {}}; }
inline qmRecord qmEnd() { return {'E', wxString(), wxString(), 0, {}}; }
inline qmRecord qmRawInt(long value) { return {'T', wxString(), wxString(), value, {}}; }
inline qmRecord qmRawBytes(const std::string& bytes) { return {'X', wxString(), wxString(), 0, bytes}; }

inline std::string qmMemoryBytes(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

inline std::string qmEncodeRecords(const std::vector<qmRecord>& records, bool typed)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    for (const qmRecord& r : records)
    {
        wxVariant v;
        switch (r.kind)
        {
        case 'S': v = wxVariant(r.text, r.name); break;
        case 'L': v = wxVariant(r.number, r.name); break;
        case 'B': v = wxVariant(r.number != 0, r.name); break;
        case 'E':
            if (typed)
                wxWriteVariantEnd(out, data);
            else
                wxWriteVariantBinaryEnd(data);
            continue;
        case 'T': data.Write32(static_cast<wxUint32>(r.number)); continue;
        case 'X': out.Write(r.raw.data(), r.raw.size()); continue;
        }
        if (typed)
            wxWriteTypedVariant(v, out, data);
        else
            wxWriteVariantBinary(v, data);
    }
    return qmMemoryBytes(out);
}

// The encoded length of the records before each record, and of all of them: every place a reader can be
// cut off between two records.
inline std::vector<size_t> qmRecordBoundaries(const std::vector<qmRecord>& records, bool typed)
{
    std::vector<size_t> boundaries{0};
    for (const qmRecord& r : records)
        boundaries.push_back(boundaries.back() + qmEncodeRecords({r}, typed).size());
    return boundaries;
}

inline void qmAppend(std::vector<qmRecord>& to, const std::vector<qmRecord>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}
