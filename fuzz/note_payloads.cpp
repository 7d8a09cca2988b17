// Feeds bytes to the readers of note payloads: web link records (UTF-8 from the start) and HTML page
// records (Latin-1 until an "encoding" record says "utf8").
#include "fuzzsupport.h"
#include "projects/namedvaluestream.h"
#include "projects/notepayload.h"

#include <wx/datstrm.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/variant.h>

#include <cstdlib>

namespace
{
void ReadNotePayload(const uint8_t* data, size_t size, bool utf8)
{
    wxMemoryInputStream in(data, size);
    std::vector<wxVariant> records;
    const pmNotePayloadRead result = pmReadNotePayloadRecords(in, utf8, records);
    // Every record takes at least its name count and type code; a whole read ends at the end record.
    if (records.size() > size / 8 + 1)
        abort();
    if (result != pmNOTE_PAYLOAD_READ && result != pmNOTE_PAYLOAD_DAMAGED)
        abort();
}

std::string NotePayloadSeed(const std::vector<wxVariant>& records)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream stream(out, wxConvUTF8);
    for (const wxVariant& record : records)
        pmWriteVariant(record, stream);
    pmWriteVariantEnd(stream);
    return qmFuzzCollect(out);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    ReadNotePayload(data, size, true);
    ReadNotePayload(data, size, false);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("link", NotePayloadSeed({wxVariant(wxString("utf8"), "encoding"),
                                                wxVariant(wxString::FromUTF8("Caf\xC3\xA9 notes"), "text"),
                                                wxVariant(wxString("url-document"), "type"),
                                                wxVariant(wxString("Arial"), "facename"), wxVariant(10L, "pointsize"),
                                                wxVariant(74L, "family"),
                                                wxVariant(wxString("https://example.org"), "url")}));
    seeds.emplace_back("page", NotePayloadSeed({wxVariant(wxString("utf8"), "encoding"),
                                                wxVariant(wxString("<html><b>page</b></html>"), "text"),
                                                wxVariant(wxString("html-document"), "type"),
                                                wxVariant(wxString("/home/me"), "cwd")}));
    // An older page: no "encoding" record, its text in Latin-1.
    const std::string latin1Text = qmFuzzU32(4) + "text" + qmFuzzU32(3) + qmFuzzU32(4) + "caf\xE9";
    const std::string end = qmFuzzU32(3) + "END" + qmFuzzU32(3) + qmFuzzU32(3) + "END";
    seeds.emplace_back("page-latin1", latin1Text + end);
}
