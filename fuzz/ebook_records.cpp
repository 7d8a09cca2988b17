// Feeds bytes to the stream readers of the e-book records (options, navigation map and book metadata),
// and checks that a record they accepted writes out and reads back as an equal record.
#include "fuzzsupport.h"
#include "ebook/model/epuboptions.h"
#include "ebook/model/metadata.h"
#include "ebook/model/navmap.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>

#include <wx/mstream.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
// Tests that options, navigation maps and book metadata read from bytes come back equal after
// being written and read again. Each kind has its own check, which reads the input, passes the
// record through this shared round trip and compares the two. Input a reader refuses is skipped,
// but once a record is accepted, a failed write, a failed second read or a difference aborts.
// Before comparing, the checks level out the values that are known not to be stored.
template <class Record>
bool EbookRecordsRoundTrip(Record& record, Record& again)
{
    qmGrowingMemoryOutputStream out;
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
    // Leaving here skips just the comparison; the write and the second read have already been
    // checked.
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
    // The comparison runs only when the round trip succeeded, so a half-read map is never
    // compared.
    if (!EbookRecordsRoundTrip(map, again) || again != map)
        abort();
    // Sorting waits until the comparison is over, because it works on map alone and again would
    // keep its old order.
    map.SortByTitle();
}

// Choice lists are not stored: the reader gives them back only where the role set-up attaches them, so
// the comparison is made after the same set-up on both sides.
void EbookRecordsRefreshRoles(ebBasicInfo& info)
{
    ebSetUpCreatorElement(info.m_author, true);
    ebSetUpContributorElement(info.m_contributors, true);
    ebSetUpIdentifierElement(info.m_identifier, true);
    ebSetUpDateElement(info.m_date, true);
    ebSetUpLanguageElement(info.m_language, true);
}

void EbookRecordsCheckMetadata(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    ebBasicInfo info;
    if (!info.Read(in))
        return;
    ebBasicInfo again;
    if (!EbookRecordsRoundTrip(info, again))
        abort();
    // Both records get the set-up after the round trip, so the bytes written are those of the
    // record as it was read.
    EbookRecordsRefreshRoles(info);
    EbookRecordsRefreshRoles(again);
    // A series whose text is empty is not written, so the second reader keeps its own.
    if (info.GetSeries().empty())
        again.m_series = info.m_series;
    // The index is judged apart from the series, since either can be empty while the other has
    // text.
    if (info.GetSeriesIndex().empty())
        again.m_seriesIndex = info.m_seriesIndex;
    if (again != info)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each check opens its own stream on the whole input, so a refusal by one reader does not keep
    // the others from seeing the bytes.
    EbookRecordsCheckOptions(data, size);
    EbookRecordsCheckNavMap(data, size);
    EbookRecordsCheckMetadata(data, size);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    {
        qmGrowingMemoryOutputStream out;
        ebEpubOptions().Write(out);
        seeds.emplace_back("options-default", qmFuzzCollect(out));
    }
    {
        ebEpubOptions options;
        options.SetEpubVersionText(wxS("3"));
        options.SetFontObfuscation(wxS("idpf"));
        options.SetCoverSize(wxSize(1200, 1800));
        // 0.25 is a power of two and so is held exactly in binary floating point.
        options.SetEmMmScaleFactor(0.25);
        options.SetGenerateTitlePage(true);
        options.SetNamespace(wxString::FromUTF8("xmlns=\"urn:\xC3\xA9\""));
        qmGrowingMemoryOutputStream out;
        options.Write(out);
        seeds.emplace_back("options-changed", qmFuzzCollect(out));
    }
    {
        qmGrowingMemoryOutputStream out;
        ebNavMap().Write(out);
        seeds.emplace_back("navmap-empty", qmFuzzCollect(out));
    }
    {
        ebNavMap map;
        map.SetId(wxS("toc"));
        map.SetType(wxS("landmarks"));
        map.SetTitle(wxS("Contents"));
        // Zebra goes in before the accented Eclair, so the two orders that sorting could give
        // differ: by code point Z (U+005A) comes before the accented E (U+00C9), by alphabet after
        // it.
        map.GetItems().Add(ebNavMapItem(1, wxS("Zebra"), wxS("ch1.xhtml"), wxS("n1")));
        // The literal is split after \x89 because the c that follows is a hex digit and would be
        // taken into the escape.
        ebNavMapItem second(2, wxString::FromUTF8("\xC3\x89" "clair"), wxS("ch2.xhtml#part"), wxS("n2"));
        second.SetShowInContents(false);
        map.GetItems().Add(second);
        qmGrowingMemoryOutputStream out;
        map.Write(out);
        seeds.emplace_back("navmap-two-items", qmFuzzCollect(out));
    }
    {
        // A header promising far more entries than follow.
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvAuto());
        wxNamedVariantStream records(&out, &data);
        // 2147483647 is the largest signed 32-bit value, so the count passes as a valid number
        // although a single title follows it.
        records.WriteLong(2147483647L, wxS("navmap-item-count"));
        records.WriteEnd();
        records.WriteString(wxS("Only"), wxS("navmap-item-title"));
        records.WriteEnd();
        seeds.emplace_back("navmap-huge-count", qmFuzzCollect(out));
    }
    {
        qmGrowingMemoryOutputStream out;
        ebBasicInfo().Write(out);
        seeds.emplace_back("metadata-default", qmFuzzCollect(out));
    }
    {
        ebBasicInfo info;
        info.SetTitle(wxS("The Book"));
        ebSetUpCreatorElement(info.m_author);
        info.SetAuthor(wxS("Jane Doe"));
        // With both series and index filled in, this seed takes neither of the exceptions for
        // empty text in the metadata check.
        info.SetSeries(wxS("Saga"));
        info.SetSeriesIndex(wxS("2"));
        ebMetadataElement custom(wxS("meta"));
        custom.SetDisplayName(wxS("Custom"));
        custom.SetAttribute(wxS("property"), wxS("belongs-to-collection"));
        info.GetCustomElements().Add(custom);
        qmGrowingMemoryOutputStream out;
        info.Write(out);
        seeds.emplace_back("metadata-rich", qmFuzzCollect(out));
    }
    {
        // The plain form of earlier versions.
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvAuto());
        wxNamedVariantStream records(&out, &data);
        // The records are written by hand, not through ebBasicInfo, because its own Write is what
        // the other metadata seeds use.
        records.WriteString(wxS("Jane Doe"), wxS("book-author"));
        records.WriteString(wxS("Plain Title"), wxS("book-title"));
        records.WriteEnd();
        seeds.emplace_back("metadata-plain", qmFuzzCollect(out));
    }
}
