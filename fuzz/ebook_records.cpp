// Feeds bytes to the stream readers of the e-book records (options and navigation map), and checks that
// a record they accepted writes out and reads back as an equal record.
#include "fuzzsupport.h"
#include "ebook/model/epuboptions.h"
#include "ebook/model/navmap.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>

#include <wx/mstream.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
template <class Record>
bool EbookRecordsRoundTrip(const Record& record, Record& again)
{
    wxMemoryOutputStream out;
    if (!record.Write(out))
        return false;
    const std::string bytes = qmFuzzCollect(out);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return again.Read(in);
}

void EbookRecordsCheckOptions(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    ebEpubOptions options;
    if (!options.Read(in))
        return;
    ebEpubOptions again;
    if (!EbookRecordsRoundTrip(options, again))
        abort();
    // "(none)" is not written, and a NaN equals nothing, not even itself.
    if (options.GetFontObfuscation() == wxS("(none)"))
        again.SetFontObfuscation(options.GetFontObfuscation());
    if (std::isnan(options.GetEmMmScaleFactor()) || std::isnan(options.GetEmPointScaleFactor()))
        return;
    if (again != options)
        abort();
}

void EbookRecordsCheckNavMap(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    ebNavMap map;
    if (!map.Read(in))
        return;
    ebNavMap again;
    if (!EbookRecordsRoundTrip(map, again) || again != map)
        abort();
    map.SortByTitle();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EbookRecordsCheckOptions(data, size);
    EbookRecordsCheckNavMap(data, size);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    {
        wxMemoryOutputStream out;
        ebEpubOptions().Write(out);
        seeds.emplace_back("options-default", qmFuzzCollect(out));
    }
    {
        ebEpubOptions options;
        options.SetEpubVersionText(wxS("3"));
        options.SetFontObfuscation(wxS("idpf"));
        options.SetCoverSize(wxSize(1200, 1800));
        options.SetEmMmScaleFactor(0.25);
        options.SetGenerateTitlePage(true);
        options.SetNamespace(wxString::FromUTF8("xmlns=\"urn:\xC3\xA9\""));
        wxMemoryOutputStream out;
        options.Write(out);
        seeds.emplace_back("options-changed", qmFuzzCollect(out));
    }
    {
        wxMemoryOutputStream out;
        ebNavMap().Write(out);
        seeds.emplace_back("navmap-empty", qmFuzzCollect(out));
    }
    {
        ebNavMap map;
        map.SetId(wxS("toc"));
        map.SetType(wxS("landmarks"));
        map.SetTitle(wxS("Contents"));
        map.GetItems().Add(ebNavMapItem(1, wxS("Zebra"), wxS("ch1.xhtml"), wxS("n1")));
        ebNavMapItem second(2, wxString::FromUTF8("\xC3\x89" "clair"), wxS("ch2.xhtml#part"), wxS("n2"));
        second.SetShowInContents(false);
        map.GetItems().Add(second);
        wxMemoryOutputStream out;
        map.Write(out);
        seeds.emplace_back("navmap-two-items", qmFuzzCollect(out));
    }
    {
        // A header promising far more entries than follow.
        wxMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvAuto());
        wxNamedVariantStream records(&out, &data);
        records.WriteLong(2147483647L, wxS("navmap-item-count"));
        records.WriteEnd();
        records.WriteString(wxS("Only"), wxS("navmap-item-title"));
        records.WriteEnd();
        seeds.emplace_back("navmap-huge-count", qmFuzzCollect(out));
    }
}
