// Feeds bytes to the report template reader, as start-up does with every ".pvt" file: a template that
// starts from the default elements. What it accepts must write, read back and write again to the same bytes.
#include "fuzzsupport.h"
#include "outline/reports/elementstyles.h"
#include "toolhost/paragraphstyle.h"
#include "outline/reports/report.h"
#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <memory>

namespace
{
// A report that is already in memory must be able to save, so a failure here aborts, while a
// failed load merely ends the run.
std::string ReportTemplateFuzzBytes(qmPlotweaveReport& report)
{
    qmGrowingMemoryOutputStream out;
    if (!report.SaveToStream(out))
        abort();
    return qmFuzzCollect(out);
}

// The report is returned even when loading fails and may then be half filled, so callers must
// check ok before using it.
std::unique_ptr<qmPlotweaveReport> ReportTemplateFuzzRead(const std::string& bytes, bool& ok)
{
    auto report = std::make_unique<qmPlotweaveReport>();
    // Comes before the load, and in both reads of a round trip, so that the two reports compared
    // start from the same elements.
    report->CreateDefaultElementStyles();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ok = report->LoadFromStream(in);
    return report;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool ok = false;
    auto report = ReportTemplateFuzzRead(std::string(reinterpret_cast<const char*>(data), size), ok);
    if (!ok)
        return 0;
    // This first writing is the reference, not the input: the input may be in an older layout, as
    // two of the seeds are, and need not match what SaveToStream writes.
    const std::string written = ReportTemplateFuzzBytes(*report);
    bool again = false;
    auto reread = ReportTemplateFuzzRead(written, again);
    // The reread report is saved only if its load succeeded; otherwise the check aborts without
    // touching it.
    if (!again || ReportTemplateFuzzBytes(*reread) != written)
        abort();
    return 0;
}

// Two seeds come from SaveToStream. The two older versions are put together record by record, so
// the order of the calls is the file layout and must stay as it is.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmPlotweaveReport standard(wxS("Default"), wxS("The standard report style."));
    standard.CreateDefaultParagraphStyles();
    standard.CreateDefaultElementStyles();
    seeds.emplace_back("default-template", ReportTemplateFuzzBytes(standard));

    qmPlotweaveReport small(wxS("Small"), wxS("Two elements"));
    auto* header = new qmHeaderFooterElementStyle;
    header->m_name = wxS("Use Header");
    header->DefineOptions();
    header->SetText(wxS("$PROJECT$ - $DATE$"));
    small.AddElementStyle(header);
    small.AddElementStyle(qmPlotweaveReport::CreateElementStyleForName(wxS("Show Card Content")));
    // The new element went straight into the list without a pointer kept here, so its name is set
    // through the last entry. This must follow the AddElementStyle call directly.
    small.GetElementStyles().back()->m_name = wxS("Show Card Content");
    seeds.emplace_back("small-template", ReportTemplateFuzzBytes(small));

    // Version 2.02: binary records, a legacy element name.
    {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        data.WriteString(qmREPORT_TEMPLATE_HEADER);
        // The version number comes right after the header string, ahead of the named records.
        wxWriteExtendedReal(data, 2.02);
        wxWriteStringBinary(wxS("Older"), wxS("name"), data);
        wxWriteStringBinary(wxString(), wxS("style-sheet"), data);
        wxWriteStringBinary(wxString(), wxS("sheet-name"), data);
        // A count of zero means that no sheet styles are written before the element count.
        wxWriteLongBinary(0, wxS("sheet-style-count"), data);
        wxWriteVariantBinaryEnd(data);
        // The count must agree with the elements written below: one, made of a name and an enable
        // flag.
        wxWriteLongBinary(1, wxS("element-style-count"), data);
        wxWriteStringBinary(wxS("Show Card Description"), wxS("element-style-name"), data);
        wxWriteBoolBinary(false, wxS("element-style-enable"), data);
        // Two end marks stand in a row here, whereas the version 1 block below writes a single one
        // after its element.
        wxWriteVariantBinaryEnd(data);
        wxWriteVariantBinaryEnd(data);
        seeds.emplace_back("version-2.02", qmFuzzCollect(out));
    }
    // Version 1.x: legacy paragraph styles and margin records.
    {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        data.WriteString(qmREPORT_TEMPLATE_HEADER);
        wxWriteExtendedReal(data, 1.5);
        wxWriteStringBinary(wxS("Ancient"), wxS("name"), data);
        // In this layout both counts come before the first end mark, and the items follow in the
        // same order: two paragraph styles, then one element. Changing a count means changing the
        // items written below as well.
        wxWriteLongBinary(2, wxS("paragraph-style-count"), data);
        wxWriteLongBinary(1, wxS("element-style-count"), data);
        wxWriteVariantBinaryEnd(data);
        qmParagraphStyle first;
        first.m_name = wxS("Legacy A");
        first.m_bold = true;
        // The style appends its own fields to the same stream, so it lands right after the end
        // mark and before the second style.
        first.Write(data);
        qmParagraphStyle second;
        second.m_name = wxS("Legacy B");
        second.m_alignment = wxS("Centred");
        second.Write(data);
        wxWriteStringBinary(wxS("Use Page Margins"), wxS("element-style-name"), data);
        // This element carries a left margin where the 2.02 seed has an enable flag, so the two
        // seeds hold different element records.
        wxWriteLongBinary(25, wxS("element-style-left-margin"), data);
        wxWriteVariantBinaryEnd(data);
        seeds.emplace_back("version-1", qmFuzzCollect(out));
    }
}
