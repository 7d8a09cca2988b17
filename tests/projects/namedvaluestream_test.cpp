#include "projects/namedvaluestream.h"

#include "../values/streambytes.h"
#include "foundation/files/datastreams.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/variant.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
struct PmGoldenRecord
{
    const char* what;
    wxVariant value;
    std::string bytes;
};

wxVariant PmReadBack(const std::string& bytes, bool currentForm, bool* more, wxNamedValueRead* status)
{
    ByteReader reader(bytes);
    wxVariant value;
    *more = pmReadVariant(value, reader.data, currentForm, status);
    return value;
}
}

TEST(PmNamedValueStream, GoldenBytesOfEveryRecordTypeBothWays)
{
    const PmGoldenRecord records[] = {
        {"long -1", wxVariant(-1L, "n"), Bytes("01 00 00 00 'n' 01 00 00 00 FF FF FF FF")},
        {"bool true", wxVariant(true, "b"), Bytes("01 00 00 00 'b' 04 00 00 00 01 00 00 00")},
        {"double 1", wxVariant(1.0, "d"), Bytes("01 00 00 00 'd' 02 00 00 00 3F FF 80 00 00 00 00 00 00 00")},
        {"double -2.5", wxVariant(-2.5, "d"), Bytes("01 00 00 00 'd' 02 00 00 00 C0 00 A0 00 00 00 00 00 00 00")},
        {"string", wxVariant(wxString("ab"), "s"), Bytes("01 00 00 00 's' 03 00 00 00 02 00 00 00 'ab'")},
        {"empty string", wxVariant(wxString(), "s"), Bytes("01 00 00 00 's' 03 00 00 00 00 00 00 00")},
    };
    for (const PmGoldenRecord& golden : records)
    {
        SCOPED_TRACE(golden.what);
        ByteWriter writer;
        ASSERT_TRUE(pmWriteVariant(golden.value, writer.data));
        EXPECT_EQ(Hex(golden.bytes), Hex(writer.Bytes()));

        bool more = false;
        wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
        const wxVariant read = PmReadBack(golden.bytes, true, &more, &status);
        EXPECT_TRUE(more);
        EXPECT_EQ(wxNAMEDVALUE_RECORD, status);
        EXPECT_EQ(golden.value.GetName(), read.GetName());
        EXPECT_EQ(golden.value.GetType(), read.GetType());
        EXPECT_TRUE(golden.value == read);
    }
}

TEST(PmNamedValueStream, EndRecordAndNotANumber)
{
    ByteWriter end;
    ASSERT_TRUE(pmWriteVariantEnd(end.data));
    EXPECT_EQ("03 00 00 00 45 4E 44 03 00 00 00 03 00 00 00 45 4E 44", Hex(end.Bytes()));

    ByteWriter nan;
    ASSERT_TRUE(pmWriteVariant(wxVariant(std::numeric_limits<double>::quiet_NaN(), "x"), nan.data));
    EXPECT_EQ("01 00 00 00 78 02 00 00 00 7F FF 00 00 00 00 00 00 00 00", Hex(nan.Bytes()));
    bool more = false;
    wxNamedValueRead status;
    const wxVariant read = PmReadBack(nan.Bytes(), true, &more, &status);
    EXPECT_TRUE(std::isinf(read.GetDouble()));

    // Any record named "END" ends the block, whatever its type.
    const wxVariant endLong = PmReadBack(Bytes("03 00 00 00 'END' 01 00 00 00 05 00 00 00"), true, &more, &status);
    EXPECT_FALSE(more);
    EXPECT_EQ(wxNAMEDVALUE_END, status);
    EXPECT_EQ(5, endLong.GetLong());
}

TEST(PmNamedValueStream, LegacyFormReadsValuesAsLatin1AndNamesAsUtf8)
{
    const std::string bytes = Bytes("02 00 00 00 C3 A9 03 00 00 00 03 00 00 00 E9 74 E9");
    bool more = false;
    wxNamedValueRead status;
    const wxVariant legacy = PmReadBack(bytes, false, &more, &status);
    ASSERT_TRUE(more);
    EXPECT_EQ(wxString::FromUTF8("\xC3\xA9"), legacy.GetName());
    EXPECT_EQ(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), legacy.GetString());

    ByteReader reader(Bytes("03 00 00 00 E9 74 E9"));
    EXPECT_EQ(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), pmReadStreamString(reader.data, false));
}

TEST(PmNamedValueStream, UnsupportedTypesWriteNothing)
{
    const wxVariant values[] = {wxVariant(), wxVariant(wxDateTime::Now(), "d"), wxVariant(wxArrayString(), "l")};
    for (const wxVariant& value : values)
    {
        ByteWriter writer;
        EXPECT_FALSE(pmWriteVariant(value, writer.data)) << value.GetType();
        EXPECT_TRUE(writer.Bytes().empty());
    }
}

TEST(PmNamedValueStream, DamagedInputIsNeverTakenForAnEnd)
{
    ByteWriter writer;
    pmWriteVariant(wxVariant(wxString("value"), "name"), writer.data);
    pmWriteVariant(wxVariant(2.0, "d"), writer.data);
    pmWriteVariantEnd(writer.data);
    const std::string whole = writer.Bytes();

    // Cut short at every byte: a reader stops with DAMAGED, never with END and never past the input.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        ByteReader reader(whole.substr(0, cut));
        wxVariant value;
        wxNamedValueRead status = wxNAMEDVALUE_RECORD;
        int records = 0;
        while (pmReadVariant(value, reader.data, true, &status))
            ASSERT_LT(++records, 3);
        EXPECT_EQ(wxNAMEDVALUE_DAMAGED, status) << "cut at " << cut;
        EXPECT_TRUE(wxIsDataStreamDamaged(reader.data));
    }

    const struct
    {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"unknown type code", Bytes("01 00 00 00 'n' 09 00 00 00 01 00 00 00")},
        {"huge name count", Bytes("FF FF FF 7F 'n'")},
        {"huge value count", Bytes("01 00 00 00 'n' 03 00 00 00 FF FF FF FF 'abc'")},
    };
    for (const auto& d : damaged)
    {
        bool more = true;
        wxNamedValueRead status = wxNAMEDVALUE_RECORD;
        PmReadBack(d.bytes, true, &more, &status);
        EXPECT_FALSE(more) << d.what;
        EXPECT_EQ(wxNAMEDVALUE_DAMAGED, status) << d.what;
    }
}

TEST(PmNamedValueStream, ConfigGroupRoundTrip)
{
    qmTempDir dir;
    wxFileConfig config(wxEmptyString, wxEmptyString, dir.File("values.cnf"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.SetPath("/Document");
    EXPECT_TRUE(pmWriteVariantToConfig(wxVariant(wxString("Chapter"), "Title"), config));
    EXPECT_TRUE(pmWriteVariantToConfig(wxVariant(7L, "Number"), config));
    EXPECT_TRUE(pmWriteVariantToConfig(wxVariant(true, "Open"), config));
    EXPECT_FALSE(pmWriteVariantToConfig(wxVariant(wxDateTime::Now(), "When"), config));

    wxList values;
    values.DeleteContents(true);
    ASSERT_TRUE(pmReadVariantsFromConfig(values, config));
    ASSERT_EQ(3u, values.GetCount());
    bool foundTitle = false;
    for (wxObject* object : values)
    {
        const wxVariant* value = wxDynamicCast(object, wxVariant);
        ASSERT_TRUE(value);
        if (value->GetName() == "Title")
        {
            foundTitle = true;
            EXPECT_EQ("Chapter", value->GetString());
        }
    }
    EXPECT_TRUE(foundTitle);
}
