// Feeds bytes to the project framework's readers: named-value blocks in both string forms, text
// decoding with its fallback list, and the web-page title and meta reader.
#include "fuzzsupport.h"
#include "projects/frameworkfiles.h"
#include "projects/frameworkutils.h"
#include "projects/namedvaluestream.h"

#include <wx/datstrm.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/variant.h>

#include <cstdlib>

namespace
{
// Reads records until pmReadVariant first returns false. The status it fills is not looked at,
// since only the number of records is checked here.
void ReadWholeBlock(const uint8_t* data, size_t size, bool currentForm)
{
    wxMemoryInputStream in(data, size);
    wxDataInputStream stream(in, wxConvUTF8);
    wxVariant value;
    wxNamedValueRead status = wxNAMEDVALUE_RECORD;
    size_t records = 0;
    // The bound allows one record for each 8 input bytes, plus one. With 20 bytes that is 20 / 8 +
    // 1 = 3, so a fourth record aborts: a reader that keeps returning records without consuming
    // input is caught instead of looping on.
    while (pmReadVariant(value, stream, currentForm, &status))
    {
        // Every record takes at least its name count and type code.
        if (++records > size / 8 + 1)
            abort();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    ReadWholeBlock(data, size, true);
    ReadWholeBlock(data, size, false);

    wxString text;
    pmDecodeText(reinterpret_cast<const char*>(data), size, wxEmptyString, text, "fuzz", true);

    // The explicit length keeps zero bytes inside the input, where a plain C string would stop at
    // the first one.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxString title, description;
    pmGetWebPageInfoFromBytes(bytes, title, description);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream stream(out, wxConvUTF8);
    pmWriteVariant(wxVariant(wxString::FromUTF8("Caf\xC3\xA9"), "title"), stream);
    pmWriteVariant(wxVariant(42L, "id"), stream);
    pmWriteVariant(wxVariant(true, "open"), stream);
    pmWriteVariant(wxVariant(-2.5, "zoom"), stream);
    pmWriteVariantEnd(stream);
    const std::string block = qmFuzzCollect(out);
    seeds.emplace_back("block", block);
    // Cut at half its size, the block loses its end mark, so the reader meets the end of the data
    // instead.
    seeds.emplace_back("block-truncated", block.substr(0, block.size() / 2));
    // The byte E9 is an accented e in ISO-8859-1 but not valid UTF-8 here, so the title depends on
    // the declared charset. The title also holds a line break, and the last meta tag has unquoted
    // attributes.
    seeds.emplace_back("page",
                       "<html><head><meta charset=\"iso-8859-1\"><title>Caf\xE9\n notes</title>"
                       "<meta name=\"description\" content=\"About\"><meta name=keywords content=a,b></head></html>");
    // The length is given because the text holds zero bytes: two for the byte-order mark and two
    // for each letter make 6. The literal is split so that the "a" is not taken as another hex
    // digit of the escape before it.
    seeds.emplace_back("utf16", std::string("\xFF\xFE" "a\0b\0", 6));
}
