// Feeds bytes to the advanced settings' record reader, as a document with typed settings of every
// stored kind; a block it accepts must write again.
#include "fuzzsupport.h"
#include "dialogs/advancedsettings.h"

#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Puts one input block through the settings document: fill it with fixed settings, read the block
// over them, then write the result. The seed is written from a document filled by the same
// function, so a change to that list changes both the starting state of each run and the seed.
void FuzzAddAdvancedSetting(wxAdvancedSettingsDocument& document, const wxVariant& value)
{
    auto* setting = new wbProperty(wxEmptyString, value);
    // The label travels as the variant's name, so a caller passes a value and its label in one
    // wxVariant.
    setting->SetLabel(value.GetName());
    document.GetSettings().AddProperty(setting);
}

void FuzzFillAdvancedSettings(wxAdvancedSettingsDocument& document)
{
    // One setting each of string, long, bool and double.
    FuzzAddAdvancedSetting(document, wxVariant(wxString("FF8000"), "Card label text colour"));
    FuzzAddAdvancedSetting(document, wxVariant(100L, "Card update interval"));
    FuzzAddAdvancedSetting(document, wxVariant(true, "Smooth scrolling"));
    FuzzAddAdvancedSetting(document, wxVariant(0.5, "Zoom step"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxAdvancedSettingsDocument document;
    FuzzFillAdvancedSettings(document);
    if (document.Read(in))
    {
        // Only the success of the write is checked; the bytes are dropped, not compared with the
        // input.
        qmGrowingMemoryOutputStream out;
        if (!document.Write(out))
        {
            fprintf(stderr, "settings read from a block do not write again\n");
            abort();
        }
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxAdvancedSettingsDocument document;
    FuzzFillAdvancedSettings(document);
    qmGrowingMemoryOutputStream out;
    // A failed write leaves the seed out instead of aborting.
    if (document.Write(out))
        seeds.emplace_back("settings", qmFuzzCollect(out));
}
