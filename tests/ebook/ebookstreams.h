// Byte helpers shared by the tests of the e-book stream readers and writers.
#pragma once

#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <functional>
#include <string>

inline std::string ebTestBytes(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// What the record's own Write puts out.
template <class Record>
std::string ebTestWritten(Record&& record)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(record.Write(out));
    return ebTestBytes(out);
}

template <class Record>
bool ebTestRead(Record& record, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return record.Read(in);
}

// A stream written record by record.
inline std::string ebTestRecords(const std::function<void(wxNamedVariantStream&)>& write)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvAuto());
    wxNamedVariantStream records(&out, &data);
    write(records);
    return ebTestBytes(out);
}
