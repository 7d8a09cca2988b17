// Feeds bytes to the binary named-value block reader, with and without UTF-8 strings, and checks that
// whatever it accepted writes and reads back the same.
#include "fuzzsupport.h"
#include "values/binarystream.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/variant.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// Tries the same bytes twice, as UTF-8 strings and then as 8-bit ones, with fresh streams and
// lists for each pass so neither affects the other.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool utf8 : {true, false})
    {
        wxMemoryInputStream in(data, size);
        wxDataInputStream dataIn(in, wxConvUTF8);
        std::vector<wxVariant> records;
        // A block that breaks off before its end record is no failure. The continue, rather than a
        // return, keeps the 8-bit pass running when the UTF-8 pass rejects the input.
        if (wxReadVariantBinaryBlock(dataIn, utf8, records) != wxNAMEDVALUE_END)
            continue;

        qmGrowingMemoryOutputStream out;
        wxDataOutputStream dataOut(out, wxConvUTF8);
        for (const wxVariant& record : records)
            if (!wxWriteVariantBinary(record, dataOut))
                abort();
        wxWriteVariantBinaryEnd(dataOut);

        const std::string bytes = qmFuzzCollect(out);
        wxMemoryInputStream again(bytes.data(), bytes.size());
        wxDataInputStream dataAgain(again, wxConvUTF8);
        std::vector<wxVariant> reread;
        // The second read asks for UTF-8 in both passes, because the writing stream uses
        // wxConvUTF8 whatever the strings were read as. The size check also keeps reread[i] in
        // range in the loop below.
        if (wxReadVariantBinaryBlock(dataAgain, true, reread) != wxNAMEDVALUE_END || reread.size() != records.size())
            abort();
        // wxVariant's == compares type and value but not the name, so the names need their own
        // test.
        for (size_t i = 0; i < records.size(); ++i)
            if (!(reread[i] == records[i]) || reread[i].GetName() != records[i].GetName())
                abort();
    }
    return 0;
}

namespace
{
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        wxWriteVariantBinaryEnd(data);
        seeds.emplace_back("empty-block", qmFuzzCollect(out));
    }
    {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        wxWriteStringBinary(wxString::FromUTF8("Caf\xC3\xA9 scene"), "title", data);
        wxWriteLongBinary(-1, "level", data);
        wxWriteIntBinary(2147483647, "max", data);
        wxWriteDoubleBinary(1.0, "one", data);
        wxWriteDoubleBinary(-0.1, "tenth", data);
        wxWriteBoolBinary(true, "visible", data);
        wxWriteStringBinary("", "", data);
        wxWriteVariantBinaryEnd(data);
        seeds.emplace_back("all-types", qmFuzzCollect(out));
    }
    {
        // An older file: 8-bit strings, and two blocks one after the other.
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        data.WriteString("name");
        data.Write32(3);
        data.Write32(4);
        // The explicit length carries the zero byte, at which a C string would end. The literal is
        // split because "\xE9C" would be read as one longer hex escape. The four bytes are 41 00
        // E9 43, which are not valid UTF-8, so the two passes see this string differently.
        out.Write("A\0\xE9" "C", 4);
        wxWriteVariantBinaryEnd(data);
        wxWriteLongBinary(5, "second", data);
        wxWriteVariantBinaryEnd(data);
        seeds.emplace_back("legacy-strings", qmFuzzCollect(out));
    }
}
